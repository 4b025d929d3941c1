// Groups of lines that several standard styles share: the image lines of a bitmap element, the
// background that switches images on focus, the scroll bars of scrolled controls, the size
// grip, and the edit text block that ends the text-editing styles.
#pragma once

#include "fmx-export/ExportContext.h"
#include "fmx-export/Formatters.h"
#include "fmx-export/StyleTextWriter.h"
#include "rtl/Types.h"
#include "style-engine/StyleObjects.h"

#include <QString>
#include <cstdint>

class TFont;
enum class TSeStyleFont : uint8_t;

// The document's font of the index.
const TFont& StyleFont(const ExportContext& context, TSeStyleFont index);

// ColorFilling: the top-level "ListBox" has "[COLORFILLING]" (case counts) in its Params.
void SetColorFilling(ExportContext& context);

// LookupName := the image resource that the element's image link names.
void SetLookupName(ExportContext& context, const TSeBitmapObject& element);

// Width and height of a rectangle, without overflow for rectangles read from a file.
int64_t RectWidth64(const TRect& rect);
int64_t RectHeight64(const TRect& rect);

// The image lines of an element: "BitmapMargins", "Opaque" (when asked and WriteOpaque finds no
// transparent pixels), "SourceLookup" (LookupName), "SourceRect" (Source, else the element's
// image rectangle), "WrapMode" and "MarginWrapMode".
enum class OpaqueLine { Omit, Write };
void WriteImageLines(StyleTextWriter& w, const ExportContext& context, const TSeBitmapObject& element,
                     OpaqueLine opaque);
void WriteImageLines(StyleTextWriter& w, const ExportContext& context, const TSeBitmapObject& element,
                     OpaqueLine opaque, const TRect& source);

// Calls Write(sibling, suffix) for each scaled sibling of the element ("15x", "20x", "30x" in
// this order) that is of class T; a sibling of another class has not the links to write.
template <class T, class Write> void ForEachScaledSibling(const TSeStyleObject* element, Write write)
{
    for (const char* suffix : {"15x", "20x", "30x"}) {
        TSeStyleObject* sibling = nullptr;
        if (FindScaledSibling(element, QLatin1String(suffix), sibling))
            if (T* scaled = DynamicCast<T>(sibling))
                write(*scaled, QLatin1String(suffix));
    }
}

// The open "background" of an edit-like style: a TActiveStyleObject that shows the focused
// image while focused when the element is a button element with a usable focused link, else
// a TStyleObject; with "Padding.Rect = '(2,2,2,2)'" when asked. Sets LookupName.
enum class BackgroundPadding { None, Two };
StyleTextWriter::ObjectScope OpenFocusBackground(StyleTextWriter& w, ExportContext& context,
                                                 const TSeBitmapObject& element, BackgroundPadding padding,
                                                 OpaqueLine opaque);

// "vscrollbar", "hscrollbar" and, in an unnamed layout, the hidden small scroll bars; with
// "Cursor = crArrow" on each when asked.
enum class ScrollBarCursor { Default, Arrow };
void WriteScrollBarBlock(StyleTextWriter& w, const ExportContext& context, ScrollBarCursor cursor);

// A layout over the whole control holding the size grip at the bottom right.
void WriteSizeGripBlock(StyleTextWriter& w);

// The caret colour, the "foreground" and "selection" brushes and the "font" object of an edit
// style (selection points are the caller's).
void WriteEditTextBlock(StyleTextWriter& w, ExportContext& context, TSeStyleFont foreground, TSeStyleFont text);

// A frameless list: the "AlternatingRowBackground" brush, then a "background" holding the
// clipped "content" (with ContentMargins when not empty, and the "selection" of
// WriteListSelection), the scroll bars and, when asked, hidden "header" and "footer" layouts.
struct ListLikeStyle {
    QString StyleName;
    QString ContentMargins;
    bool HonourRectAnimation;
    bool HeaderAndFooter;
};
void WriteListLikeStyle(StyleTextWriter& w, ExportContext& context, const ListLikeStyle& style);
