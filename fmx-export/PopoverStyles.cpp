/*
 * Writes the FireMonkey style text for the popover and for the multiview drawer, push panel and
 * drop line. Each uses a StyleTextWriter over the context's Lines. Every object is opened with
 * w.Object and held in a local, and later properties and objects go into it while that local
 * lives. The braces and the order of declarations therefore decide the nesting. Pictures write
 * their SourceLookup from c.LookupName, so SetLookupName must run for a picture's bitmap before
 * that picture is written. AddPopoverStyle and WriteArrow both do so.
 */
#include "fmx-export/PopoverStyles.h"

#include "fmx-export/ExportContext.h"
#include "fmx-export/Formatters.h"
#include "fmx-export/ParameterObjects.h"
#include "fmx-export/PictureLines.h"
#include "fmx-export/ScaledLines.h"
#include "style-engine/StyleBitmap.h"
#include "style-engine/StyleSource.h"
#include "style-engine/StyleTables.h"

namespace {

// ---------------------------------------------------------------------------------------------
// Popover

void WriteContentInsets(StyleTextWriter& w, const ExportContext& c)
{
    // A "Popover\Content" element supplies the padding from its four margins. Without it, every
    // side gets 2.
    if (const TSeStyleObject* content = GetStyleObject(c, "Popover\\Content")) {
        w.Int("Padding.Left", content->MarginLeft());
        w.Int("Padding.Top", content->MarginTop());
        w.Int("Padding.Right", content->MarginRight());
        w.Int("Padding.Bottom", content->MarginBottom());
        return;
    }
    for (const char* side : {"Padding.Left", "Padding.Top", "Padding.Right", "Padding.Bottom"})
        w.Int(side, 2);
}

struct ShadowValue {
    const char* Name;
    const char* Default;
};
// The table gives both the order of the written values and the fallback for each one.
const ShadowValue ShadowValues[] = {
    {"Distance", "4"},
    {"Direction", "90"},
    {"Softness", "0.200000017881393400"},
    {"Opacity", "0.400000000000000000"},
};

// The shadow of "Popover\Shadow": each value from the Params of its element of that name when
// they hold a number, else the default; a fixed shadow when the frame is the popup menu's.
void WriteShadow(StyleTextWriter& w, const ExportContext& c)
{
    // Each value comes from a child of the shadow named like the value. For example, a child
    // "Distance" whose Params hold no number writes "4". A missing child also falls back to the
    // default.
    if (const TSeStyleObject* shadow = GetStyleObject(c, "Popover\\Shadow")) {
        auto effect = w.Object("TShadowEffect");
        for (const ShadowValue& value : ShadowValues) {
            const TSeStyleObject* element = ExportDriver::Find(shadow, value.Name);
            const QString number = element ? ParamsNumberValue(element->Params()) : QString();
            w.Ident(value.Name, number.isEmpty() ? QLatin1String(value.Default) : number);
        }
        w.Ident("ShadowColor", ColorToAlphaIdent(shadow->Color()));
        return;
    }
    // A "Popover\Frame" without a "Popover\Shadow" gets no shadow at all. The fixed shadow below
    // is reached only when the popover was built from "PopupMenu\Frame".
    if (GetStyleObject(c, "Popover\\Frame"))
        return;
    auto effect = w.Object("TShadowEffect");
    w.Int("Distance", 4);
    // Mobile targets cast the shadow straight down at 90; all others use 45.
    w.Int("Direction", IsAndroidPlatform(c) || IsIOSPlatform(c) ? 90 : 45);
    w.Ident("Softness", "0.200000017881393400");
    w.Ident("Opacity", "0.400000000000000000");
    w.Ident("ShadowColor", "claBlack");
}

// A nine-slice picture with its scaled margins and the tint parts of its sibling TintName.
void WriteTintablePicture(StyleTextWriter& w, const ExportContext& c, const TSeBitmapObject& picture,
                          const QString& tintName)
{
    // Reads c.LookupName, so the caller must have called SetLookupName for this picture's bitmap.
    w.RectText("BitmapMargins", MarginsToStr(&picture));
    w.Str("SourceLookup", c.LookupName);
    w.Rect("SourceRect", picture.Bitmap()->Rect());
    w.Ident("WrapMode", TileStyleToWrapMode(picture));
    w.Ident("MarginWrapMode", BorderTileStyleToWrapMode(picture));
    WriteScaledMargins(&picture, w.Lines());
    WriteTintRects(&picture, tintName, w.Lines());
}

const char* TintedClass(const TSeBitmapObject& picture, const QString& tintName)
{
    // The class and WriteTintRects agree. Without the tint sibling the object is a plain
    // TStyleObject, and the tint search finds no parts, so it writes no tint lines.
    return FindSiblingByName(&picture, tintName) ? "TTintedStyleObject" : "TStyleObject";
}

enum class Side { Top, Left, Right, Bottom };

struct Arrow {
    Side Where;
    const char* Path;
    const char* ContentName;
    const char* Align;
    const char* OverlapProperty;
    const char* TintName;
    const char* ArrowName;
};
// Top, left, right, bottom order fixes the order of the arrow layouts. Each side names the margin
// on the opposite edge, the one facing the frame.
const Arrow Arrows[] = {
    {Side::Top, "Popover\\TopArrow", "arrow-content-top", "Top", "Margins.Bottom", "TopArrowTint", "arrow-top"},
    {Side::Left, "Popover\\LeftArrow", "arrow-content-left", "Left", "Margins.Right", "LeftArrowTint", "arrow-left"},
    {Side::Right, "Popover\\RightArrow", "arrow-content-right", "Right", "Margins.Left", "RightArrowTint",
     "arrow-right"},
    {Side::Bottom, "Popover\\BottomArrow", "arrow-content-bottom", "Bottom", "Margins.Top", "BottomArrowTint",
     "arrow-bottom"},
};

// How far an arrow reaches over the frame: the margin of "Popover\ArrowMargins" on its side,
// else 1.
int64_t Overlap(const TSeStyleObject* margins, Side side)
{
    // With no "Popover\ArrowMargins" element, every arrow overlaps by 1.
    if (!margins)
        return 1;
    // Bottom breaks out to the final return, so every path returns a value.
    switch (side) {
    case Side::Top:
        return margins->MarginTop();
    case Side::Left:
        return margins->MarginLeft();
    case Side::Right:
        return margins->MarginRight();
    case Side::Bottom:
        break;
    }
    return margins->MarginBottom();
}

void WriteArrow(StyleTextWriter& w, ExportContext& c, const Arrow& arrow, const TSeStyleObject* margins)
{
    // A missing or non-bitmap arrow element writes nothing for that side; the other sides still
    // get theirs.
    const auto* picture = DynamicCast<TSeBitmapObject>(GetStyleObject(c, arrow.Path));
    if (!picture)
        return;
    const TseBitmapLink& link = *picture->Bitmap();
    const bool vertical = arrow.Where == Side::Top || arrow.Where == Side::Bottom;
    // Must come before WriteTintablePicture, which writes SourceLookup from c.LookupName.
    SetLookupName(c, link);
    auto content = w.Object("TLayout");
    w.Str("StyleName", QLatin1String(arrow.ContentName));
    w.Ident("Align", arrow.Align);
    // Only the top arrow starts visible; the other three are written hidden.
    if (arrow.Where != Side::Top)
        w.Bool("Visible", false);
    // Top and bottom arrows size their layout by the picture's height, left and right ones by its
    // width.
    if (vertical)
        w.Int("Height", LinkHeight(link));
    else
        w.Int("Width", LinkWidth(link));
    // Example: left arrow, ArrowMargins with MarginLeft 3, writes Margins.Right = -3. The arrow's
    // layout then reaches 3 units over the frame.
    w.Int(arrow.OverlapProperty, -Overlap(margins, arrow.Where)); // negated as a number
    const QString tintName = QLatin1String(arrow.TintName);
    // Opened while content is still alive, so the arrow picture is written inside its layout.
    auto object = w.Object(TintedClass(*picture, tintName));
    w.Str("StyleName", QLatin1String(arrow.ArrowName));
    w.Int("Width", LinkWidth(link));
    w.Int("Height", LinkHeight(link));
    w.Bool("HitTest", false);
    WriteTintablePicture(w, c, *picture, tintName);
}

// ---------------------------------------------------------------------------------------------
// Multiview

// The drawer's colour from a frame without a picture: its Params when they name a colour,
// else its Color.
QString FrameColor(const TSeStyleObject& frame)
{
    // A colour named in Params wins over the element's Color.
    const QString color = ParamsColorValue(frame.Params());
    return color.isEmpty() ? ColorToAlphaIdent(frame.Color()) : color;
}

void WritePlainRectangle(StyleTextWriter& w, const char* styleName, const QString& color)
{
    w.Str("StyleName", QLatin1String(styleName));
    w.Bool("HitTest", false);
    w.Ident("Stroke.Kind", "None");
    w.Ident("Fill.Color", color);
}

} // namespace

void AddPopoverStyle(ExportContext& context)
{
    ExportContext& c = context;
    // Prefers the popover frame over the popup menu frame. A frame that is not a bitmap element
    // gives no style at all.
    const auto* frame = DynamicCast<TSeBitmapObject>(GetFirstStyleObject(c, {"Popover\\Frame", "PopupMenu\\Frame"}));
    if (!frame)
        return;
    SetLookupName(c, *frame->Bitmap());
    StyleTextWriter w(c.Lines);
    auto style = w.Object("TLayout");
    w.Str("StyleName", "popoverstyle");
    w.Bool("DesignVisible", false);
    {
        const QString tintName = QStringLiteral("Tint");
        auto background = w.Object(TintedClass(*frame, tintName));
        w.Str("StyleName", "bg");
        w.Ident("Align", "Client");
        w.Bool("HitTest", false);
        WriteTintablePicture(w, c, *frame, tintName);
        // Insets and shadow go into the background object, before the content layout opens inside
        // it.
        WriteContentInsets(w, c);
        WriteShadow(w, c);
        auto content = w.Object("TLayout");
        w.Str("StyleName", "content");
        w.Ident("Align", "Client");
    }
    // Looked up once and passed to every arrow; it may be null.
    const TSeStyleObject* margins = GetStyleObject(c, "Popover\\ArrowMargins");
    for (const Arrow& arrow : Arrows)
        WriteArrow(w, c, arrow, margins);
}

void AddMultiViewStyles(ExportContext& context)
{
    ExportContext& c = context;
    StyleTextWriter w(c.Lines);
    {
        // The MultiView frame is preferred over the DropPanel frame. The frame may be a non-bitmap
        // element, which still gives the colour below.
        TSeStyleObject* frame = GetFirstStyleObject(c, {"MultiView\\Frame", "DropPanel\\Frame"});
        const auto* picture = DynamicCast<TSeBitmapObject>(frame);
        if (picture)
            SetLookupName(c, *picture->Bitmap());
        // A bitmap frame gives a picture object; anything else gives a coloured rectangle.
        auto drawer = w.Object(picture ? "TStyleObject" : "TRectangle");
        if (picture) {
            w.Str("StyleName", "multiviewstyle");
            w.Bool("HitTest", false);
            w.RectText("BitmapMargins", MarginsToStr(picture));
            w.Str("SourceLookup", c.LookupName);
            w.Rect("SourceRect", picture->Bitmap()->Rect());
            w.Ident("WrapMode", TileStyleToWrapMode(*picture));
            w.Ident("MarginWrapMode", BorderTileStyleToWrapMode(*picture));
            WriteScaledMargins(picture, c.Lines);
        } else {
            // Without any frame, the system button-face colour is used.
            WritePlainRectangle(w, "multiviewstyle",
                                frame ? FrameColor(*frame) : SysColorToAlphaIdent(c.StyleSource, clBtnFace, 1.0f));
        }
        const TSeStyleObject* line = GetFirstStyleObject(c, {"MultiView\\Line", "DropPanel\\Line"});
        // Opened inside the drawer object. The block ends both before the push panel, so
        // 'pushpanel' is not nested in the drawer.
        auto brush = w.Object("TBrushObject");
        w.Str("StyleName", "dropline");
        // The line element's Color, else the style's border colour.
        w.Ident("Brush.Color", line ? ColorToAlphaIdent(line->Color())
                                    : StyleColorToAlphaIdent(c.StyleSource, TSeStyleColor::ktcBorder, 1.0f));
    }
    auto pushPanel = w.Object("TRectangle");
    WritePlainRectangle(w, "pushpanel", SysColorToAlphaIdent(c.StyleSource, clBtnFace, 1.0f));
}
