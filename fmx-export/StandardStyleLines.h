// Line groups that the standard styles share: the image block of a bitmap element, scaled
// lines limited to what the written object holds, the edit text block, font lines and glows.
#pragma once

#include "fmx-export/ExportDriver.h"
#include "fmx-export/Formatters.h"
#include "fmx-export/StyleTextWriter.h"

#include <QString>

class TseBitmapLink;
enum class TSeStyleFont : uint8_t;

namespace StandardLines {

// LookupName := the image resource that Link cuts its picture from.
void UseImageOf(ExportContext& c, const TseBitmapLink& link);

// "SourceLookup" (LookupName), "SourceRect" (Source, the element's image link by default),
// "WrapMode" and "MarginWrapMode" of the element.
void WriteSource(StyleTextWriter& w, const ExportContext& c, const TSeBitmapObject& e,
                 const TseBitmapLink* source = nullptr);

// The image block: sets LookupName from the element's image link, then "BitmapMargins", the
// "Opaque" line when the element's links allow it, the source lines and the 1.5x, 2.0x and
// 3.0x margins and rectangles. WriteImageLines leaves out the scaled lines; its "SourceRect"
// is Source's when given.
void WriteImageLines(StyleTextWriter& w, ExportContext& c, const TSeBitmapObject& e,
                     const TseBitmapLink* source = nullptr);
void WriteImageBlock(StyleTextWriter& w, ExportContext& c, const TSeBitmapObject& e);

// The lines that Write adds (a scaled-line helper of ScaledLines.h) less those that an object
// of ClassName has no property for: a sibling of another class than its element writes the
// rectangles of its own class, which the object may not hold.
template <class Write> void WriteScaledLinesFor(StyleTextWriter& w, const char* className, Write write);
void KeepLinesFor(StyleTextWriter& w, const char* className, const TStringList& lines);

// Calls Visit(sibling, suffix) for the element's 1.5x, 2.0x and 3.0x siblings of class T;
// a sibling of another class is skipped, as the scaled-line helpers do.
template <class T, class Visit> void ForEachScaledSibling(const TSeStyleObject& e, Visit visit)
{
    for (const char* suffix : {"15x", "20x", "30x"}) {
        TSeStyleObject* sibling = nullptr;
        if (FindScaledSibling(&e, QLatin1String(suffix), sibling))
            if (const T* s = ExportDriver::As<T>(sibling))
                visit(*s, QLatin1String(suffix));
    }
}

// The colour of one of the style's fonts, and its font lines at the writer's indentation.
QString FontColor(const ExportContext& c, TSeStyleFont font);
void WriteFont(StyleTextWriter& w, ExportContext& c, TSeStyleFont font);

// A TGlowEffect that shows on Trigger, in Color, at the given softness.
void WriteGlow(StyleTextWriter& w, const char* trigger, const QString& color, const char* softness = "0.2");

// A TPath's "Data.Path" from lines of path data in hexadecimal, the last one closing with "}".
void WritePathData(StyleTextWriter& w, std::initializer_list<const char*> hexLines);

// The last children of the text-editing styles: the caret colour, the "foreground" and
// "selection" brushes, the "font" object and, when asked, the selection points.
void WriteEditTextBlock(StyleTextWriter& w, Driver& d, TSeStyleFont foreground, TSeStyleFont text,
                        bool selectionPoints);

} // namespace StandardLines

template <class Write> void StandardLines::WriteScaledLinesFor(StyleTextWriter& w, const char* className, Write write)
{
    TStringList lines;
    write(lines);
    KeepLinesFor(w, className, lines);
}
