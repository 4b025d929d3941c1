#include "inspector/VCLEditorDialogs.h"

#include "inspector/VCLEditors.h"

#include <QApplication>
#include <QColorDialog>
#include <QFontDialog>

bool ExecuteColorDialog(TColor& Color)
{
    const QColor chosen = QColorDialog::getColor(ToQColor(ColorToRGB(Color)), QApplication::activeWindow());
    if (!chosen.isValid())
        return false;
    Color = RGB(uint8_t(chosen.red()), uint8_t(chosen.green()), uint8_t(chosen.blue()));
    return true;
}

void AssignQFont(TFont& Font, const QFont& Source)
{
    Font.SetName(Source.family());
    if (Source.pointSize() > 0)
        Font.SetSize(Source.pointSize());
    else if (Source.pixelSize() > 0)
        Font.SetHeight(-Source.pixelSize());
    TFontStyles style = 0;
    if (Source.bold())
        style |= fsBold;
    if (Source.italic())
        style |= fsItalic;
    if (Source.underline())
        style |= fsUnderline;
    if (Source.strikeOut())
        style |= fsStrikeOut;
    Font.SetStyle(style);
}

bool ExecuteFontDialog(TFont& Font)
{
    QFont initial = Font.ToQFont();
    initial.setPointSize(std::max(1, int(Font.Size())));
    QFontDialog dialog(initial, QApplication::activeWindow());
    // A face that is not installed opens on a stand-in; unless another face is picked, the
    // font keeps its own name.
    const QString shown = dialog.currentFont().family();
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QString name = Font.Name();
    AssignQFont(Font, dialog.selectedFont());
    if (dialog.selectedFont().family() == shown)
        Font.SetName(name);
    return true;
}

void InstallVCLEditorDialogs()
{
    TColorProperty::DialogFunc() = ExecuteColorDialog;
    TFontProperty::DialogFunc() = ExecuteFontDialog;
}
