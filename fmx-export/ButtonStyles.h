// Push-button and speed-button styles: a root that holds the face picture ("background"), a
// glyph placeholder ("glyphstyle") and the caption ("text"), and on desktop targets an optional
// text-only style named after the first with "label" appended.
#pragma once

#include <QString>

struct ExportContext;
class TSeStyleObject;
class TSeButtonObject;
class TSeTextObject;

// A push button: focusable, with a focus glow from the object named OwnerName and a focused
// text colour. Without Text the colours and font come from the button fonts of the style.
// StyleName is written lower-cased; empty, the face's name serves. Sets LookupName.
void AddButtonStyle(ExportContext& context, TSeButtonObject* face, TSeTextObject* text, TSeTextObject* shadow,
                    TSeStyleObject* glow, const QString& styleName, const QString& ownerName, bool writeLabelStyle);

// A speed or tool button: never focused, the caption only when ShowText; without Text the
// colours and font come from the tool-item fonts of the style. Sets LookupName.
void AddSpeedButtonStyle(ExportContext& context, TSeButtonObject* face, TSeTextObject* text, TSeTextObject* shadow,
                         TSeStyleObject* glow, const QString& styleName, bool writeLabelStyle, bool showText);
