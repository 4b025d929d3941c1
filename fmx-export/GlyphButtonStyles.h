// Buttons that show an icon on a face and no text: the document's glyph buttons and the arrow
// button of drop-down edits. A root named after the style holds the face picture
// ("background"), a glyph placeholder ("glyphstyle") and the icon ("icon"), with glow effects
// on the placeholder and the icon.
#pragma once

#include <QString>

struct ExportContext;
class TSeStyleObject;
class TSeButtonObject;

// The icon fills the button; it has states when it has a pressed picture and the face's owner
// does not fade the whole button. The glow is GlyphGlow's colour, else "SpeedButton\GlyphGlow"'s.
// Sets LookupName (to the icon's image when there is an icon).
void AddGlyphButtonStyle(ExportContext& context, TSeButtonObject* face, TSeButtonObject* glyph,
                         TSeStyleObject* glyphGlow, const QString& styleName);
// The same with a stateful icon centred at its own size, and its 1.5x, 2.0x and 3.0x rectangles
// taken from the element named like the icon inside each scaled copy of the button.
void AddDropDownEditButtonStyle(ExportContext& context, TSeButtonObject* button, TSeButtonObject* glyph,
                                TSeStyleObject* glyphGlow, const QString& styleName);
