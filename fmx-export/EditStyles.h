// Edit box styles: the plain edit, its time and date variants, and the stand-alone pair of
// spin buttons 'spineditbutton'.
#pragma once

#include <QString>

struct ExportContext;
class StyleTextWriter;
class TSeStyleObject;
class TSeBitmapObject;

// One edit style: the picture background (focused form when Bitmap is a button element with a
// usable focused link), 'content' inset by Frame's margins, 'buttons' (left when the object
// named OwnerName has "[BUTTONSFROMLEFT]"), the caret colour, brushes, font, selection points
// and the prompt. StyleName is written lower-cased; empty, Bitmap's name serves. The focus glow
// and the buttons' side come from the object named OwnerName. Sets LookupName.
void AddEditStyle(ExportContext& context, TSeStyleObject* frame, TSeBitmapObject* bitmap, const QString& styleName,
                  const QString& ownerName);
// The time edit: spin buttons on desktop targets, the clear button, the text, a hidden check box.
void AddTimeEditStyle(ExportContext& context, TSeStyleObject* frame, TSeBitmapObject* bitmap,
                      const QString& styleName, const QString& ownerName);
// The date edit: a drop-down arrow on desktop targets, the clear button, the text, a hidden
// check box.
void AddDateEditStyle(ExportContext& context, TSeStyleObject* frame, TSeBitmapObject* bitmap,
                      const QString& styleName, const QString& ownerName);
// 'spineditbutton': a vertical grid of the up and down buttons.
void AddSpinEditButtonStyle(ExportContext& context);

