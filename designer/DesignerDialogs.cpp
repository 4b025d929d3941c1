/*
 * Adapts the designer's dialog interface to Qt. Filter strings of the form
 * "description|patterns|..." are turned into Qt name filters. File, folder, colour, font and modal
 * dialogs run with the given parent. The file dialog carries the 1-based FilterIndex both in and
 * out, and keeps the default suffix in step with the chosen filter.
 */
#include "designer/DesignerDialogs.h"

#include "graphics/Font.h"
#include "inspector/VCLEditorDialogs.h"
#include "vcl/Dialogs.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QStringList>
#include <QUrl>

QStringList QtNameFilters(const QString& Filter)
{
    const QStringList parts = Filter.split(u'|');
    QStringList result;
    // The string is read in description/pattern pairs, and an odd element left at the end is
    // ignored. "Style (*.vsf)|*.vsf" gives "Style (*.vsf)" once rather than "Style (*.vsf)
    // (*.vsf)".
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        // Qt separates patterns with spaces, so semicolons become spaces.
        const QString patterns = QString(parts[i + 1]).replace(u';', u' ').simplified();
        // A description that shows its patterns already shows them once.
        const qsizetype open = description.lastIndexOf(u'(');
        if (open >= 0 && description.endsWith(u')') &&
            description.mid(open + 1, description.size() - open - 2).replace(u';', u' ').simplified() == patterns)
            description = description.left(open).trimmed();
        result << QStringLiteral("%1 (%2)").arg(description, patterns);
    }
    return result;
}

QString FilterDefaultSuffix(const QString& Filter, int Index, const QString& DefaultExt)
{
    const QStringList parts = Filter.split(u'|');
    // Index is 1-based, and filter N's patterns sit at 2N-1. For "A|*.vsf;*.x|B|*.*", Index 1
    // gives "vsf", and Index 2 finds "*" and falls back to DefaultExt.
    const qsizetype at = qsizetype(Index) * 2 - 1;
    if (Index < 1 || at >= parts.size())
        return DefaultExt;
    const QString first = parts[at].split(u';').first().trimmed();
    if (!first.startsWith(QLatin1String("*.")))
        return DefaultExt;
    const QString extension = first.mid(2);
    if (extension.isEmpty() || extension.contains(u'*') || extension.contains(u'?'))
        return DefaultExt;
    return extension;
}

namespace {

class TQtDesignerDialogs : public IDesignerDialogs {
public:
    explicit TQtDesignerDialogs(QWidget* parent) : FParent(parent) {}

    bool ExecuteOpen(TFileDialog& Dialog) override { return Run(Dialog, QFileDialog::AcceptOpen); }
    bool ExecuteSave(TFileDialog& Dialog) override { return Run(Dialog, QFileDialog::AcceptSave); }
    // The inspector's dialogs: one QColorDialog and one QFontDialog for the whole program.
    bool ExecuteColor(TColor& Color) override { return ExecuteColorDialog(Color); }
    bool ExecuteFont(TFont& Font) override { return ExecuteFontDialog(Font); }
    // A rejected dialog counts as mrCancel.
    int ExecuteModal(QDialog& Dialog) override { return Dialog.exec() == QDialog::Accepted ? mrOk : mrCancel; }
    bool ExecuteFolder(const QString& Title, QString& Folder) override
    {
        const QString chosen = QFileDialog::getExistingDirectory(FParent, Title);
        // An empty result means cancel, and Folder is left unchanged.
        if (chosen.isEmpty())
            return false;
        Folder = chosen;
        return true;
    }
    bool OpenUrl(const QUrl& Url) override { return QDesktopServices::openUrl(Url); }

private:
    bool Run(TFileDialog& d, QFileDialog::AcceptMode mode)
    {
        QFileDialog dialog(FParent, d.Title);
        dialog.setAcceptMode(mode);
        dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
        const QStringList filters = QtNameFilters(d.Filter);
        dialog.setNameFilters(filters);
        if (d.FilterIndex >= 1 && d.FilterIndex <= filters.size())
            dialog.selectNameFilter(filters[d.FilterIndex - 1]);
        // The suffix added to a name typed without one follows the chosen type.
        dialog.setDefaultSuffix(FilterDefaultSuffix(d.Filter, d.FilterIndex, d.DefaultExt));
        // The lambda holds dialog, d and filters by reference, which stay alive because exec runs
        // inside this call. An unknown filter gives index 0, which falls back to DefaultExt.
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& chosen) {
            dialog.setDefaultSuffix(FilterDefaultSuffix(d.Filter, int(filters.indexOf(chosen)) + 1, d.DefaultExt));
        });
        if (!d.InitialDir.isEmpty())
            dialog.setDirectory(d.InitialDir);
        if (!d.FileName.isEmpty())
            dialog.selectFile(d.FileName);
        if (mode == QFileDialog::AcceptSave) {
            // The program asks before replacing the file it writes; a native dialog would ask on
            // its own, about the name chosen.
            dialog.setOption(QFileDialog::DontConfirmOverwrite);
            dialog.setOption(QFileDialog::DontUseNativeDialog);
        }
        // Cancelling leaves d unchanged.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return false;
        d.FileName = dialog.selectedFiles().first();
        // A selected filter not in the list gives 0, which is raised to 1.
        d.FilterIndex = int(filters.indexOf(dialog.selectedNameFilter())) + 1;
        if (d.FilterIndex < 1)
            d.FilterIndex = 1;
        return true;
    }

    QWidget* FParent;
};

} // namespace

std::unique_ptr<IDesignerDialogs> CreateQtDesignerDialogs(QWidget* Parent)
{
    return std::make_unique<TQtDesignerDialogs>(Parent);
}
