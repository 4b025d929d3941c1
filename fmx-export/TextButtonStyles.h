// Styles of objects that carry text of their own: labels (a text, with a shadow when the label
// has one), tool buttons with their caption below the picture, and buttons with an icon at the
// left and a caption beside it.
#pragma once

#include <QString>

struct ExportContext;
class TSeStyleObject;
class TSeButtonObject;
class TSeTextObject;

// A TText, or a TStyleTextObject with shadow lines when the label holds a "TextShadow" element
// (left in the context's TextShadowObject, nil without one). The family is always that of the
// static-text font of the style; the font style is written when the target defines font styles
// or the label's Params hold "[DEFINEFONTSTYLE]" (in capitals).
void AddLabelStyle(ExportContext& context, TSeStyleObject* label, const QString& styleName);

// A picture with its caption below it, 2.7 times the font size high; the style is fixed to the
// caption, the picture and 4 pixels. Sets LookupName.
void AddBottomTextButtonStyle(ExportContext& context, TSeButtonObject* face, TSeTextObject* text,
                              const QString& styleName);

// A face, a glyph placeholder, the icon at the left (with states when it has a pressed picture)
// and the caption; on desktop targets a text-only label style can follow. Sets LookupName (to
// the icon's image when there is an icon).
void AddGlyphTextButtonStyle(ExportContext& context, TSeButtonObject* face, TSeButtonObject* glyph,
                             TSeTextObject* text, TSeTextObject* shadow, TSeStyleObject* glow,
                             TSeStyleObject* glyphGlow, const QString& styleName, bool writeLabelStyle,
                             bool showText);

// The caption height of a font size: Size times 2.7, rounded half to even.
int CaptionHeight(int fontSize);
