// The styles of the list box itself: the list check box, and a list box style with the item
// style that goes with it.
#pragma once

#include <QString>

struct ExportContext;
class TSeStyleObject;
class TSeTextObject;

// "listcheckbox" from the pictures of "ListCheckbox\Unchecked" and "ListCheckbox\Checked".
// ListCheckBoxStyle becomes "listcheckbox" when it is written, else empty. Sets LookupName.
void AddListCheckBoxStyle(ExportContext& context);

// A list box style (a picture or colour background holding the content with its selection,
// the scroll bars, a header and a footer) and right after it its item style (selection picture,
// glyph, text, check box and three accessories). Colours from Text, else the list item fonts.
// StyleName and ItemStyleName are written lower-cased; empty, ListBox's name serves (followed
// by "item" for the item style). Nothing without a frame picture unless the list box is
// colour-filled. Sets ColorFilling and LookupName.
void AddListBoxStyle(ExportContext& context, TSeStyleObject* listBox, TSeTextObject* text, const QString& styleName,
                     const QString& itemStyleName);
