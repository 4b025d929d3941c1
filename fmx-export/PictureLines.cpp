/*
 * Helpers that every style writer shares: finding style objects, naming styles, and writing a
 * picture's image lines through a StyleTextWriter. WriteSourceLines, also reached through
 * WritePictureLines, writes context.LookupName, so SetLookupName must run first for the image in
 * use. The focus writers add the focused link's rectangles, scaled siblings included.
 */
#include "fmx-export/PictureLines.h"

#include "fmx-export/ExportContext.h"
#include "fmx-export/ImageResources.h"
#include "fmx-export/ScaledLines.h"
#include "rtl/SysUtils.h"
#include "style-engine/StyleBitmap.h"
#include "style-engine/StyleSource.h"

TSeStyleObject* GetStyleObject(const ExportContext& context, const char* path)
{
    return context.StyleSource.GetObjectByName(QLatin1String(path));
}

TSeStyleObject* GetFirstStyleObject(const ExportContext& context, std::initializer_list<const char*> paths)
{
    // The paths are tried in the given order, and the first object found wins.
    for (const char* path : paths)
        if (TSeStyleObject* object = GetStyleObject(context, path))
            return object;
    return nullptr;
}

QString StyleNameOr(const QString& styleName, const TSeStyleObject& object)
{
    return SysUtils::LowerCase(styleName.isEmpty() ? object.Name() : styleName);
}

void SetLookupName(ExportContext& context, const TseBitmapLink& link)
{
    context.LookupName = GetSourceLookupName(context.StyleSource, link.Name());
}

// Computed in 64 bits, so the difference of two extreme int coordinates cannot overflow.
int64_t LinkWidth(const TseBitmapLink& link) { return int64_t(link.Right()) - link.Left(); }

int64_t LinkHeight(const TseBitmapLink& link) { return int64_t(link.Bottom()) - link.Top(); }

void WritePictureLines(StyleTextWriter& w, const ExportContext& context, const TSeBitmapObject& picture,
                       OpaqueLine opaque, const TseBitmapLink* source)
{
    w.RectText("BitmapMargins", MarginsToStr(&picture));
    if (opaque == OpaqueLine::Write)
        WriteOpaque(w.Lines(), &picture);
    WriteSourceLines(w, context, picture, source);
}

void WriteSourceLines(StyleTextWriter& w, const ExportContext& context, const TSeBitmapObject& picture,
                      const TseBitmapLink* source)
{
    w.Str("SourceLookup", context.LookupName);
    // Without Source, the picture's own image link gives the rectangle.
    w.Rect("SourceRect", (source ? source : picture.Bitmap())->Rect());
    w.Ident("WrapMode", TileStyleToWrapMode(picture));
    w.Ident("MarginWrapMode", BorderTileStyleToWrapMode(picture));
}

bool HasFocusedPicture(const TSeBitmapObject& picture)
{
    const auto* button = DynamicCast<TSeButtonObject>(&picture);
    return button && IsUsableLink(button->BitmapFocused());
}

void WriteScaledFocusedLines(StyleTextWriter& w, const TSeBitmapObject& picture)
{
    ForEachScaledSibling<TSeButtonObject>(&picture, [&](const TSeButtonObject& sibling, const QString& s) {
        w.RectText(QStringLiteral("BitmapMargins") + s, MarginsToStr(&sibling));
        w.Rect(QStringLiteral("SourceRect") + s, sibling.Bitmap()->Rect());
        w.Rect(QStringLiteral("ActiveRect") + s, sibling.BitmapFocused()->Rect());
    });
}

void WriteFocusLines(StyleTextWriter& w, const TSeBitmapObject& picture)
{
    // A picture with no usable focused link gets only its scaled margins, with no ActiveTrigger.
    if (!HasFocusedPicture(picture)) {
        WriteScaledMargins(&picture, w.Lines());
        return;
    }
    w.Ident("ActiveTrigger", "Focused");
    // The cast holds because HasFocusedPicture answers true only for a TSeButtonObject.
    w.Rect("ActiveRect", static_cast<const TSeButtonObject&>(picture).BitmapFocused()->Rect());
    WriteScaledFocusedLines(w, picture);
}

void WriteGlow(StyleTextWriter& w, const char* trigger, const QString& color, const char* softness)
{
    auto glow = w.Object("TGlowEffect");
    w.Str("Trigger", QLatin1String(trigger));
    // Starts disabled, so the glow shows only while Trigger holds.
    w.Bool("Enabled", false);
    w.Ident("Softness", softness);
    w.Ident("GlowColor", color);
    w.Int("Opacity", 1);
}
