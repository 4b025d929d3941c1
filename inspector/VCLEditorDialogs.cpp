/*
 * Connects the inspector's colour and font editors to Qt dialogs: colours go through QColorDialog
 * and return as plain RGB, fonts through TFontDialogForm. InstallVCLEditorDialogs must run first,
 * or the editors' Edit buttons do nothing.
 */
#include "inspector/VCLEditorDialogs.h"

#include "inspector/FontDialog.h"
#include "inspector/VCLEditors.h"

#include <QApplication>
#include <QColorDialog>

bool ExecuteColorDialog(TColor& Color)
{
    const QColor chosen = QColorDialog::getColor(ToQColor(ColorToRGB(Color)), QApplication::activeWindow());
    if (!chosen.isValid())
        return false;
    // Only red, green and blue come back, so an accepted system colour is stored as its plain RGB
    // value.
    Color = RGB(uint8_t(chosen.red()), uint8_t(chosen.green()), uint8_t(chosen.blue()));
    return true;
}

void AssignQFont(TFont& Font, const QFont& Source)
{
    Font.SetName(Source.family());
    // Point size is used first; a font sized only in pixels is stored as a negative height, so 16
    // pixels gives SetHeight(-16).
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
    TFontDialogForm dialog(Font, QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    dialog.AssignTo(Font);
    return true;
}

void InstallVCLEditorDialogs()
{
    TColorProperty::DialogFunc() = ExecuteColorDialog;
    TFontProperty::DialogFunc() = ExecuteFontDialog;
}
