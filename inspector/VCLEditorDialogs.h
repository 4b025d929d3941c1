// The colour and font dialogs of the graphics editors, on QColorDialog and our own font dialog. The
// editors reach them through TColorProperty::DialogFunc and TFontProperty::DialogFunc, which
// tests replace with scripted answers.
#pragma once

#include "graphics/Colors.h"
#include "graphics/Font.h"

#include <QFont>

// Runs QColorDialog from Color (system colours start from their palette value).
bool ExecuteColorDialog(TColor& Color);
// Runs the font dialog (TFontDialogForm) from Font; an accepted choice's face, size and style
// are stored in Font, each only when the user changed it.
bool ExecuteFontDialog(TFont& Font);

// The class library's font of a Qt font: family, size in points at 96 dots per inch, style.
void AssignQFont(TFont& Font, const QFont& Source);

// Installs both dialogs as the editors' Edit hooks (the program's start-up).
void InstallVCLEditorDialogs();
