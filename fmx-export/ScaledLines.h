// Lines of the 1.5x, 2.0x and 3.0x siblings of an element, of touch animations and of tinted
// objects. A sibling for the suffix s ("15x", "20x", "30x", visited in this order) is the
// owner's element named exactly like the element followed by s (FindScaledSibling).
#pragma once

#include "rtl/StringList.h"

#include <QString>

class TSeStyleSource;
class TSeStyleObject;

// "    " Property s ".Rect='" and the sibling's image rectangle, for each bitmap sibling.
void WriteScaledRectProperty(const TSeStyleObject* element, const QString& propertyName, TStringList& lines);

// Per sibling, by its class: "BitmapMargins" s and "SourceRect" s for a bitmap element, then
// "ActiveRect" s for an active bitmap, or "HotRect" s, "FocusedRect" s (the normal rectangle)
// and "PressedRect" s for a button element.
void WriteScaledBitmapRects(const TSeStyleObject* element, TStringList& lines);
// The same for the element named like Part within each of Owner's siblings.
void WriteScaledPartRects(const TSeStyleObject* owner, const TSeStyleObject* part, TStringList& lines);
// As WriteScaledBitmapRects, with "FocusedRect" s from the focused link when it is usable,
// else from the hot link.
void WriteScaledButtonRects(const TSeStyleObject* element, TStringList& lines);
// Only "BitmapMargins" s and "SourceRect" s, for bitmap siblings.
void WriteScaledMargins(const TSeStyleObject* element, TStringList& lines);
void WriteScaledPartMargins(const TSeStyleObject* owner, const TSeStyleObject* part, TStringList& lines);

// The element named Name within the element's owner (the owner itself when it has that name);
// nil for a top-level element.
TSeStyleObject* FindSiblingByName(const TSeStyleObject* element, const QString& name);
inline TSeStyleObject* GetSiblingByName(const TSeStyleObject* element, const QString& name)
{
    return FindSiblingByName(element, name);
}

// The rectangles of the touch animation (the sibling "TouchAnimation", else the top-level one)
// and the margins of a sibling "TouchAnimationPadding"; nothing when the owner's Params hold
// "[NOTOUCHANIMATION]" (case counts).
void WriteTouchAnimationRects(const TSeStyleSource& styleSource, const TSeStyleObject* element, TStringList& lines);

// Shadow, mask and shine rectangles (each also at 15x, 20x, 30x) from the parts of the
// sibling named TintName: "Tint" part ".Rect = '..'".
void WriteTintRects(const TSeStyleObject* element, const QString& tintName, TStringList& lines);
// Parts that are button elements, with their normal rectangle.
void WriteButtonTintRects(const TSeStyleObject* element, const QString& tintName, TStringList& lines);
// Parts that are button elements, with their pressed rectangle.
void WritePressedTintRects(const TSeStyleObject* element, const QString& tintName, TStringList& lines);
// Per part up to four lines "NormalTint", "HotTint", "PressedTint", "FocusedTint" part.
void WriteStateTintRects(const TSeStyleObject* element, const QString& tintName, TStringList& lines);
