// Line groups that the styles share, on top of PictureLines.h: document fonts and colours, the
// image lines of a bitmap element, scaled lines limited to what the written object holds, path
// data, the background that switches images on focus, the scroll bars of scrolled controls, the
// size grip, hidden layouts, the edit text block, the list selection and the frameless list.
#pragma once

#include "fmx-export/ExportContext.h"
#include "fmx-export/ExportDriver.h"
#include "fmx-export/Formatters.h"
#include "fmx-export/PictureLines.h"
#include "fmx-export/StyleTextWriter.h"
#include "rtl/Types.h"
#include "style-engine/StyleObjects.h"

#include <QString>
#include <cstdint>
#include <initializer_list>

class TFont;
class TseBitmapLink;
enum class TSeStyleFont : uint8_t;

namespace StandardLines {

// The document's font of the index, its colour, and its font lines at the writer's indentation.
const TFont& StyleFont(const ExportContext& c, TSeStyleFont font);
QString FontColor(const ExportContext& c, TSeStyleFont font);
void WriteFont(StyleTextWriter& w, ExportContext& c, TSeStyleFont font);

// ColorFilling: the top-level "ListBox" has "[COLORFILLING]" (case counts) in its Params.
void SetColorFilling(ExportContext& c);

// The image lines: sets LookupName from the element's image link, then its picture lines
// (WritePictureLines). WriteImageBlock adds the 1.5x, 2.0x and 3.0x margins.
void WriteImageLines(StyleTextWriter& w, ExportContext& c, const TSeBitmapObject& e,
                     OpaqueLine opaque = OpaqueLine::Write, const TseBitmapLink* source = nullptr);
void WriteImageBlock(StyleTextWriter& w, ExportContext& c, const TSeBitmapObject& e);

// The lines that Write adds (a scaled-line helper of ScaledLines.h) less those that an object
// of ClassName has no property for: a sibling of another class than its element writes the
// rectangles of its own class, which the object may not hold.
template <class Write> void WriteScaledLinesFor(StyleTextWriter& w, const char* className, Write write);
void KeepLinesFor(StyleTextWriter& w, const char* className, const TStringList& lines);

// A TPath's "Data.Path" from lines of path data in hexadecimal, the last one closing with "}".
void WritePathData(StyleTextWriter& w, std::initializer_list<const char*> hexLines);

// The open "background" of an edit-like style: a TActiveStyleObject that shows the focused
// image while focused when the element is a button element with a usable focused link, else
// a TStyleObject; with "Padding.Rect = '(2,2,2,2)'" when asked. Sets LookupName.
enum class BackgroundPadding { None, Two };
StyleTextWriter::ObjectScope OpenFocusBackground(StyleTextWriter& w, ExportContext& c, const TSeBitmapObject& e,
                                                 BackgroundPadding padding, OpaqueLine opaque);

// "vscrollbar", "hscrollbar" and, in an unnamed layout, the hidden small scroll bars; with
// "Cursor = crArrow" on each when asked.
enum class ScrollBarCursor { Default, Arrow };
void WriteScrollBarBlock(StyleTextWriter& w, const ExportContext& c, ScrollBarCursor cursor);

// A hidden 50 by 50 layout named Name with the given alignment.
void WriteHiddenLayout(StyleTextWriter& w, const char* name, const char* align);

// A layout over the whole control holding the size grip at the bottom right.
void WriteSizeGripBlock(StyleTextWriter& w);

// The "selection" brush of a text: the highlight colour at half opacity.
void WriteSelectionBrush(StyleTextWriter& w, const ExportContext& c);

// The last children of the text-editing styles: the caret colour, the "foreground" and
// "selection" brushes and the "font" object (selection points are the caller's).
void WriteEditTextBlock(StyleTextWriter& w, ExportContext& c, TSeStyleFont foreground, TSeStyleFont text);

// The selected image of a list's Item when it is an active bitmap, else a rectangle in the
// highlight colour at HighlightAlpha; nothing for an item whose Params hold "[RECTANIMATION]"
// (case counts) when that tag is honoured.
void WriteListSelection(StyleTextWriter& w, ExportContext& c, const TSeStyleObject* item, float highlightAlpha,
                        bool honourRectAnimation);

// A frameless list: the "AlternatingRowBackground" brush, then a "background" holding the
// clipped "content" (with ContentMargins when not empty, and the "selection" of the list
// items), the scroll bars and, when asked, hidden "header" and "footer" layouts.
struct ListLikeStyle {
    QString StyleName;
    QString ContentMargins;
    bool HonourRectAnimation;
    bool HeaderAndFooter;
};
void WriteListLikeStyle(StyleTextWriter& w, ExportContext& c, const ListLikeStyle& style);

} // namespace StandardLines

template <class Write> void StandardLines::WriteScaledLinesFor(StyleTextWriter& w, const char* className, Write write)
{
    TStringList lines;
    write(lines);
    KeepLinesFor(w, className, lines);
}
