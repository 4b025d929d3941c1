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
    for (int i = 0; i + 1 < parts.size(); i += 2)
        result << QStringLiteral("%1 (%2)").arg(parts[i].trimmed(), QString(parts[i + 1]).replace(u';', u' '));
    return result;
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
    int ExecuteModal(QDialog& Dialog) override { return Dialog.exec() == QDialog::Accepted ? mrOk : mrCancel; }
    bool ExecuteFolder(const QString& Title, QString& Folder) override
    {
        const QString chosen = QFileDialog::getExistingDirectory(FParent, Title);
        if (chosen.isEmpty())
            return false;
        Folder = chosen;
        return true;
    }
    void OpenUrl(const QString& Url) override { QDesktopServices::openUrl(QUrl(Url)); }

private:
    bool Run(TFileDialog& d, QFileDialog::AcceptMode mode)
    {
        QFileDialog dialog(FParent, d.Title);
        dialog.setAcceptMode(mode);
        dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
        dialog.setDefaultSuffix(d.DefaultExt);
        const QStringList filters = QtNameFilters(d.Filter);
        dialog.setNameFilters(filters);
        if (d.FilterIndex >= 1 && d.FilterIndex <= filters.size())
            dialog.selectNameFilter(filters[d.FilterIndex - 1]);
        if (!d.FileName.isEmpty())
            dialog.selectFile(d.FileName);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return false;
        d.FileName = dialog.selectedFiles().first();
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
