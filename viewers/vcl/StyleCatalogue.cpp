/*
 * Gathers valid style files from an ordered list of folders into a catalogue, then turns that
 * catalogue into a Styles menu model. StyleFolders and SystemStyleFolders fix the search order.
 * AddStylesFromFolder appends only paths not yet catalogued, so earlier folders keep their
 * entries. BuildStyleMenu groups entries into author submenus by stable, case-insensitive
 * insertion, names the folder of repeated captions, and marks column breaks when there is a single
 * author.
 */
#include "StyleCatalogue.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>

namespace {

// Columns of a flattened Styles menu.
constexpr int ItemsPerColumn = 15;

// Captions that occur more than once in a menu name their folder.
void TellApartDuplicates(std::vector<TStyleMenuItem>& items)
{
    // Every item is marked before any caption changes, so the comparisons see only the bare names
    // and both members of a pair get marked.
    std::vector<bool> duplicate(items.size());
    for (size_t i = 0; i < items.size(); ++i)
        for (size_t j = 0; j < items.size(); ++j)
            if (i != j && items[i].Caption == items[j].Caption)
                duplicate[i] = true;
    for (size_t i = 0; i < items.size(); ++i)
        if (duplicate[i])
            items[i].Caption += QString(" (%1)").arg(QDir::toNativeSeparators(QFileInfo(items[i].Path).absolutePath()));
}

} // namespace

QStringList StyleFolders(const QStringList& publicFolders, const QString& personalFolder)
{
    QStringList folders;
    for (const QString& p : publicFolders)
        folders << QDir(p).filePath("Corvane/Kestrum/18.0/Styles");
    for (const QString& p : publicFolders)
        folders << QDir(p).filePath("Corvane/Kestrum/Styles");
    if (!personalFolder.isEmpty())
        folders << QDir(personalFolder).filePath("Corvane/Kestrum/Styles");
    return folders;
}

QStringList SystemStyleFolders()
{
    QStringList publicFolders = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    // Dropping the writable data folder leaves only system folders as public ones.
    publicFolders.removeAll(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    return StyleFolders(publicFolders, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

void AddStylesFromFolder(const QString& folder, TStyleCatalogue& catalogue)
{
    if (!QFileInfo(folder).isDir())
        return;
    QStringList files;
    QDirIterator it(folder, {"*.vsf"}, QDir::Files, QDirIterator::Subdirectories | QDirIterator::FollowSymlinks);
    while (it.hasNext())
        files << QFileInfo(it.next()).absoluteFilePath();
    // Sorting makes the catalogue order independent of the order the iterator visits files.
    files.sort();
    for (const QString& file : files) {
        // A path already catalogued, for example by an earlier folder that contains this one, is
        // skipped.
        const bool known = std::any_of(catalogue.begin(), catalogue.end(),
                                       [&file](const TCatalogueEntry& e) { return e.Path == file; });
        TStyleInfo info;
        if (!known && TStyleManager::IsValidStyle(file, info))
            catalogue.push_back({file, info});
    }
}

int SortedInsertIndex(const QStringList& sorted, const QString& text)
{
    // Scanning from the end finds the last entry not greater than the text. For example, with
    // ["alpha", "Beta"] and "beta", "Beta" compares equal, so the result is 2.
    for (int i = int(sorted.size()) - 1; i >= 0; --i)
        if (QString::compare(sorted[i], text, Qt::CaseInsensitive) <= 0)
            return i + 1;
    return 0;
}

TStyleMenuModel BuildStyleMenu(const TStyleCatalogue& catalogue)
{
    TStyleMenuModel model;
    QStringList authors;
    std::vector<QStringList> captions;
    for (const TCatalogueEntry& entry : catalogue) {
        // The submenu whose caption is the author exactly; a new one goes in sorted order.
        int a = int(authors.indexOf(entry.Info.Author));
        // The lookup is case-sensitive, so "Acme" and "acme" get separate submenus, inserted next
        // to each other.
        if (a < 0) {
            a = SortedInsertIndex(authors, entry.Info.Author);
            authors.insert(a, entry.Info.Author);
            // authors, captions and model.Authors stay in step at the same index.
            captions.insert(captions.begin() + a, QStringList());
            model.Authors.insert(model.Authors.begin() + a, TStyleAuthorMenu{entry.Info.Author, {}});
        }
        TStyleAuthorMenu& menu = model.Authors[size_t(a)];
        const int i = SortedInsertIndex(captions[size_t(a)], entry.Info.Name);
        captions[size_t(a)].insert(i, entry.Info.Name);
        menu.Items.insert(menu.Items.begin() + i, TStyleMenuItem{entry.Info.Name, entry.Path, false});
    }
    for (TStyleAuthorMenu& menu : model.Authors)
        TellApartDuplicates(menu.Items);
    // With no entries there are no authors, so the model is not flat and stays empty.
    model.Flat = model.Authors.size() == 1;
    if (model.Flat) {
        std::vector<TStyleMenuItem>& items = model.Authors.front().Items;
        // Items at i = 14, 29, and so on (the 15th, 30th, ...) get Break set.
        for (size_t i = 0; i < items.size(); ++i)
            items[i].Break = (i + 1) % ItemsPerColumn == 0;
    }
    return model;
}

QString MenuCaption(const QString& text)
{
    QString caption = text;
    return caption.replace("&", "&&");
}
