// Tool button styles: the image buttons of tool bars. Each style holds a glyph placeholder
// ("glyphstyle") and the icon ("icon"); the bordered, big and multiview master buttons put a face
// picture ("background") under them, the glow buttons a picture inside the icon that shows while
// pressed, and the master button a text ("text") beside the icon.
#pragma once

#include <QString>

struct ExportContext;
class TSeBitmapObject;
class TSeButtonObject;
class TSeTextObject;

// The master button of a multiview: Button's face, Glyph as the icon at the left (with states
// whenever it has a pressed picture) and the caption from Text, else from the tool-item fonts.
void AddMasterButtonStyle(ExportContext& context, TSeButtonObject* button, TSeButtonObject* glyph,
                          TSeTextObject* text, const QString& styleName);

// The face as a plain icon filling the button, the glow of "ToolButtonGlow\Face" while pressed;
// fixed to the face's size.
void AddFixedGlowButtonStyle(ExportContext& context, TSeBitmapObject* face, const QString& styleName);
// The same with the icon centred at its own size, the button square at the height of
// "ToolBar\Frame" (else of the face).
void AddGlowButtonStyle(ExportContext& context, TSeBitmapObject* face, const QString& styleName);

// Face as the icon on a bordered face: "SpeedButton\BorderedFace" (else "SpeedButton\Face") for
// both sides; for Side 1 the left end ("ToolButtonBorderedLeft\Face", else "ToolButtonLeft\Face"),
// for Side 2 the right end, each else "SpeedButton\Face". Width (0: none) fixes the width on
// iOS and Android targets. Nothing is written without a face.
void AddBorderedButtonStyle(ExportContext& context, TSeButtonObject* face, const QString& styleName, int side,
                            int width);
// Face as the icon on "BigToolButton\Face", its glyph placeholder 48 high; nothing without that face.
void AddBigToolButtonStyle(ExportContext& context, TSeButtonObject* face, const QString& styleName);
