#include "designer/DesignerDialogs.h"

#include "graphics/Font.h"
#include "vcl/Dialogs.h"

#include <QColorDialog>
#include <QDesktopServices>
#include <QUrl>
#include <QFileDialog>
#include <QFontDialog>
#include <QStringList>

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
    bool ExecuteColor(TColor& Color) override
    {
        const QColor c = QColorDialog::getColor(ToQColor(Color), FParent);
        if (!c.isValid())
            return false;
        Color = RGB(uint8_t(c.red()), uint8_t(c.green()), uint8_t(c.blue()));
        return true;
    }
    bool ExecuteFont(TFont& Font) override
    {
        bool ok = false;
        const QFont f = QFontDialog::getFont(&ok, Font.ToQFont(), FParent);
        if (!ok)
            return false;
        Font.SetName(f.family());
        if (f.pointSize() > 0)
            Font.SetSize(f.pointSize());
        else if (f.pixelSize() > 0)
            Font.SetHeight(-f.pixelSize());
        Font.SetStyle((f.bold() ? fsBold : 0) | (f.italic() ? fsItalic : 0) | (f.underline() ? fsUnderline : 0) |
                      (f.strikeOut() ? fsStrikeOut : 0));
        return true;
    }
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
