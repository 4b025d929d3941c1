/*
 * Tests the style catalogue helpers: where a text goes in a sorted list, how catalogue entries
 * become a style menu, how folders are scanned for style files, and which folders are searched.
 * Captions and Entry build and read the test data. The menu tests expect one submenu per author,
 * except with a single author, whose styles are laid out flat in columns.
 */
#include "StyleCatalogue.h"
#include "styles/tests/VclStyleFixtures.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Gathers the captions in menu order, so a whole item list compares against one QStringList.
QStringList Captions(const std::vector<TStyleMenuItem>& items)
{
    QStringList captions;
    for (const TStyleMenuItem& i : items)
        captions << i.Caption;
    return captions;
}

// Only the path, name and author are set; every other field of the entry keeps its default.
TCatalogueEntry Entry(const QString& path, const QString& name, const QString& author)
{
    TCatalogueEntry e;
    e.Path = path;
    e.Info.Name = name;
    e.Info.Author = author;
    return e;
}

// Case is ignored and a new text goes after every equal one: "ALPHA" into {"Alpha", "beta"} gives
// 1, just after "Alpha". An empty list gives 0.
TEST(StyleCatalogue, SortedInsertKeepsEqualTextsInTheirOrder)
{
    const struct {
        QStringList sorted;
        QString text;
        int index;
    } cases[] = {
        {{}, "a", 0},
        {{"Alpha", "beta"}, "ALPHA", 1},
        {{"Alpha", "alpha", "beta"}, "Beta", 3},
        {{"b", "c"}, "A", 0},
        {{"a", "c"}, "B", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SortedInsertIndex(c.sorted, c.text), c.index) << c.text.toStdString();
}

// Authors differing only in case ("Alpha" and "alpha") stay as separate submenus, with the
// upper-case one first. Items sort by name without regard to case, so "able" comes before "Zed".
// Only a flat menu uses column breaks.
TEST(StyleCatalogue, AuthorsAreSortedWithoutRegardToCase)
{
    const TStyleCatalogue catalogue = {Entry("/s/1.vsf", "Two", "beta"), Entry("/s/2.vsf", "Zed", "Alpha"),
                                       Entry("/s/3.vsf", "One", "alpha"), Entry("/s/4.vsf", "able", "Alpha"),
                                       Entry("/s/5.vsf", "One", "beta")};
    const TStyleMenuModel model = BuildStyleMenu(catalogue);
    EXPECT_FALSE(model.Flat);
    ASSERT_EQ(model.Authors.size(), 3u);
    EXPECT_EQ(model.Authors[0].Author, "Alpha");
    EXPECT_EQ(model.Authors[1].Author, "alpha");
    EXPECT_EQ(model.Authors[2].Author, "beta");
    EXPECT_EQ(Captions(model.Authors[0].Items), (QStringList{"able", "Zed"}));
    EXPECT_EQ(Captions(model.Authors[2].Items), (QStringList{"One", "Two"}));
    for (const TStyleAuthorMenu& a : model.Authors)
        for (const TStyleMenuItem& i : a.Items)
            EXPECT_FALSE(i.Break);
    EXPECT_TRUE(BuildStyleMenu({}).Authors.empty());
}

TEST(StyleCatalogue, OneAuthorIsFlattenedInColumnsOfFifteen)
{
    TStyleCatalogue catalogue;
    // Zero-padded numbers make text order match number order, so the 15th item is "Style 15".
    for (int i = 1; i <= 31; ++i)
        catalogue.push_back(Entry(QString("/s/%1.vsf").arg(i), QString("Style %1").arg(i, 2, 10, QChar('0')), "Me"));
    const TStyleMenuModel model = BuildStyleMenu(catalogue);
    ASSERT_TRUE(model.Flat);
    const auto& items = model.Authors.front().Items;
    ASSERT_EQ(items.size(), 31u);
    // Columns of 14, 15 and 2 items: the 15th and 30th items start new columns.
    std::vector<int> columns{0};
    // A Break item opens a new column and is counted in that column.
    for (const TStyleMenuItem& i : items) {
        if (i.Break)
            columns.push_back(0);
        ++columns.back();
    }
    EXPECT_EQ(columns, (std::vector<int>{14, 15, 2}));
    EXPECT_EQ(items[14].Caption, "Style 15");
}

// The two "Slate" entries are told apart by their folders in native separators. The caption keeps
// a single ampersand; MenuCaption doubles it for the menu.
TEST(StyleCatalogue, SameNamesAreToldApartByFolderAndAmpersandsShowAsThemselves)
{
    const TStyleMenuModel model = BuildStyleMenu(
        {Entry("/a/x.vsf", "Slate", "Me"), Entry("/b/x.vsf", "Slate", "Me"), Entry("/c/y.vsf", "Salt & Pepper", "Me")});
    const QStringList captions = Captions(model.Authors.front().Items);
    EXPECT_EQ(captions.size(), 3);
    EXPECT_TRUE(captions.contains("Salt & Pepper"));
    EXPECT_TRUE(captions.contains(QString("Slate (%1)").arg(QDir::toNativeSeparators("/a"))));
    EXPECT_TRUE(captions.contains(QString("Slate (%1)").arg(QDir::toNativeSeparators("/b"))));
    EXPECT_EQ(MenuCaption("Salt & Pepper"), "Salt && Pepper");
}

// Nested folders are searched, while a truncated style file, a non-.vsf file and a missing folder
// add nothing. A second scan adds no duplicates, paths are made absolute, and scanning registers
// no style with the style manager.
TEST(StyleCatalogue, FoldersAreSearchedDeepSkippingWhatIsNotAStyle)
{
    TStyleManagerReset reset;
    QTemporaryDir dir;
    const QString root = dir.filePath("Styles");
    WriteStyleFile(root + "/a.vsf", "Ash", "Alder");
    WriteStyleFile(root + "/deep/er/b.vsf", "Birch", "Rowan");
    WriteTextFile(root + "/broken.vsf", "VCL_STYLE 2.0 and then nothing");
    WriteTextFile(root + "/c.txt", "not even named like one");
    TStyleCatalogue catalogue;
    AddStylesFromFolder(root, catalogue);
    AddStylesFromFolder(dir.filePath("missing"), catalogue);
    AddStylesFromFolder(root, catalogue); // a file is listed once
    ASSERT_EQ(catalogue.size(), 2u);
    EXPECT_EQ(catalogue[0].Info.Name, "Ash");
    EXPECT_EQ(catalogue[1].Info.Name, "Birch");
    EXPECT_EQ(catalogue[1].Info.Author, "Rowan");
    EXPECT_EQ(catalogue[1].Path, QFileInfo(root + "/deep/er/b.vsf").absoluteFilePath());
    EXPECT_EQ(TStyleManager::StyleNames(), QStringList{"Windows"});
}

TEST(StyleCatalogue, FoldersOfTheSystem)
{
    // Every data folder gives its versioned path first, then every data folder gives its
    // unversioned path, and the documents folder comes last.
    EXPECT_EQ(StyleFolders({"/usr/share", "/opt/share"}, "/home/u/Documents"),
              (QStringList{"/usr/share/Corvane/Kestrum/18.0/Styles", "/opt/share/Corvane/Kestrum/18.0/Styles",
                           "/usr/share/Corvane/Kestrum/Styles", "/opt/share/Corvane/Kestrum/Styles",
                           "/home/u/Documents/Corvane/Kestrum/Styles"}));
    EXPECT_EQ(StyleFolders({}, ""), QStringList());
}

} // namespace
