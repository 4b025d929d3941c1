// The style of a list box item object of the document.
#pragma once

#include <QString>

struct ExportContext;
class TSeButtonObject;
class TSeTextObject;

// A layout holding a selectable background cut from Item (its normal picture, the hot one when
// selected) and a text whose colour switches on selection. Without Text the colours come from
// the list item fonts and the font from the button font. The focus glow comes from the
// FocusEffect of the object named OwnerName. StyleName is written lower-cased; empty, Item's
// name serves. Sets LookupName.
void AddListBoxItemStyle(ExportContext& context, TSeButtonObject* item, TSeTextObject* text,
                         const QString& styleName, const QString& ownerName);
