// What every style writer shares: look-ups of the document's objects, style names, the image
// resource and size of an image link, the lines of a nine-slice picture and of its 1.5x, 2.0x
// and 3.0x siblings, the lines that switch a picture on focus and glows, all written with a
// StyleTextWriter.
#pragma once

#include "fmx-export/ExportDriver.h"
#include "fmx-export/Formatters.h"
#include "fmx-export/StyleTextWriter.h"
#include "rtl/Types.h"
#include "style-engine/StyleObjects.h"

#include <QString>
#include <initializer_list>

struct ExportContext;
class TseBitmapLink;

// The suffixes of the scaled siblings, in the order their lines are written.
inline constexpr const char* ScaleSuffixes[] = {"15x", "20x", "30x"};

// The document's object at Path ("Tabs\\Tab"); nil when missing.
TSeStyleObject* GetStyleObject(const ExportContext& context, const char* path);
// The first of the paths that names an object; nil when none does.
TSeStyleObject* GetFirstStyleObject(const ExportContext& context, std::initializer_list<const char*> paths);

// The style name written for a style: the given name lower-cased, else the object's name.
QString StyleNameOr(const QString& styleName, const TSeStyleObject& object);

// Sets LookupName to the image resource of the link's image.
void SetLookupName(ExportContext& context, const TseBitmapLink& link);

// Width and height of a link's rectangle, in range for any rectangle read from a file.
int64_t LinkWidth(const TseBitmapLink& link);
int64_t LinkHeight(const TseBitmapLink& link);

// A picture's nine-slice lines: "BitmapMargins.Rect", "Opaque" (when asked and WriteOpaque finds
// no transparent pixels), then the source lines: "SourceLookup" (LookupName), "SourceRect.Rect"
// (Source, the picture's image link by default), "WrapMode" and "MarginWrapMode".
enum class OpaqueLine { Omit, Write };
void WritePictureLines(StyleTextWriter& w, const ExportContext& context, const TSeBitmapObject& picture,
                       OpaqueLine opaque = OpaqueLine::Write, const TseBitmapLink* source = nullptr);
void WriteSourceLines(StyleTextWriter& w, const ExportContext& context, const TSeBitmapObject& picture,
                      const TseBitmapLink* source = nullptr);

// Calls Visit(sibling, suffix) for each scaled sibling of the element that is a T, in the
// order 15x, 20x, 30x. A sibling of another class lacks the links the caller reads: skipped.
template <class T, class Visit> void ForEachScaledSibling(const TSeStyleObject* element, Visit visit)
{
    for (const char* suffix : ScaleSuffixes) {
        TSeStyleObject* sibling = nullptr;
        FindScaledSibling(element, QLatin1String(suffix), sibling);
        if (auto* scaled = DynamicCast<T>(sibling))
            visit(*scaled, QLatin1String(suffix));
    }
}

// An edit picture shows its focused state when it is a button element whose focused link is
// usable.
bool HasFocusedPicture(const TSeBitmapObject& picture);
// Per button sibling: "BitmapMargins" s, "SourceRect" s and "ActiveRect" s (its focused link).
void WriteScaledFocusedLines(StyleTextWriter& w, const TSeBitmapObject& picture);
// What follows a picture's lines in an object that switches on focus: for a focused picture,
// "ActiveTrigger = Focused", its "ActiveRect" and the scaled focused lines; else the scaled margins.
void WriteFocusLines(StyleTextWriter& w, const TSeBitmapObject& picture);

// A TGlowEffect that shows on Trigger, in Color, at the given softness.
void WriteGlow(StyleTextWriter& w, const char* trigger, const QString& color, const char* softness = "0.2");
