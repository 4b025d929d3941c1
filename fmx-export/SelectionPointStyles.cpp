/*
 * Writes the selection point children of edit styles and the stand-alone selection point and
 * magnifier styles into the context's lines. WriteSelectionPoints adds point objects only for
 * Android or iOS and only when a selection dot element exists. The Android points look up the
 * styles that AddSelectionPointStyles writes from a four-row table, one layout per dot found, with
 * the picture offset on each axis. AddMagnifierGlassStyles writes a round glass (or, on iOS, a
 * rectangular one standing in for it), a rectangular glass and a static loupe. Each glass uses the
 * loupe picture when the picture and its "Content" element both exist, and otherwise a form drawn
 * in style colours.
 */
#include "fmx-export/SelectionPointStyles.h"

#include "fmx-export/ExportContext.h"
#include "fmx-export/Formatters.h"
#include "fmx-export/PictureLines.h"
#include "fmx-export/ScaledLines.h"
#include "style-engine/StyleBitmap.h"
#include "style-engine/StyleSource.h"
#include "style-engine/StyleTables.h"

namespace {

// ---------------------------------------------------------------------------------------------
// Selection points

void WriteAndroidSelectionPoints(StyleTextWriter& w)
{
    {
        // All three Android points start hidden and refer by StyleLookup to the styles in the
        // selection point table. The right point's GripCenter.X of -10 mirrors the left one's 10.
        auto left = w.Object("TSelectionPoint");
        w.Str("StyleName", "leftselectionpoint");
        w.Str("StyleLookup", "leftselectionpointstyle");
        w.Int("GripCenter.X", 10);
        w.Int("GripCenter.Y", 0);
        w.Int("Height", 20);
        w.Int("Width", 20);
        w.Bool("Visible", false);
        w.Bool("AutodetectPointLocation", true);
    }
    {
        auto right = w.Object("TSelectionPoint");
        w.Str("StyleName", "rightselectionpoint");
        w.Str("StyleLookup", "rightselectionpointstyle");
        w.Int("GripCenter.X", -10);
        w.Bool("AutodetectPointLocation", true);
        w.Int("GripSize", 3);
        w.Int("Height", 6);
        w.Int("Width", 6);
        w.Bool("Visible", false);
    }
    auto caret = w.Object("TSelectionPoint");
    w.Str("StyleName", "caretpoint");
    w.Str("StyleLookup", "cursorselectionpointstyle");
    w.Int("GripCenter.X", 0);
    w.Int("GripCenter.Y", 0);
    w.Int("GripSize", 3);
    w.Int("Height", 24);
    w.Int("Width", 20);
    w.Bool("Visible", false);
    w.Bool("AutodetectPointLocation", true);
}

// The left point stays visible on iOS; the right one is hidden.
void WriteIOSSelectionPoints(StyleTextWriter& w)
{
    {
        // Unlike Android, the iOS points set no StyleLookup or AutodetectPointLocation, and the
        // left one writes no Visible line.
        auto left = w.Object("TSelectionPoint");
        w.Str("StyleName", "leftselectionpoint");
        w.Int("GripSize", 3);
        w.Int("Height", 6);
        w.Int("Width", 6);
    }
    auto right = w.Object("TSelectionPoint");
    w.Str("StyleName", "rightselectionpoint");
    w.Int("GripSize", 3);
    w.Int("Height", 6);
    w.Int("Width", 6);
    w.Bool("Visible", false);
}

// Where a selection point style puts its picture relative to the point.
enum class Offset { None, Half, Whole };

int64_t OffsetOf(Offset offset, int64_t size)
{
    // With integer division a size of 21 gives -10 for Half and -21 for Whole; None gives 0.
    switch (offset) {
    case Offset::Half:
        return -(size / 2); // negated as a number: an inverted rectangle gives a positive offset
    case Offset::Whole:
        return -size;
    case Offset::None:
        break;
    }
    return 0;
}

// One row of the table: the style to write, the element that supplies its picture, and the offset
// rule for each axis.
struct SelectionPointStyle {
    const char* StyleName;
    const char* Path;
    Offset X, Y;
};

// The plain dot is centred on both axes, the left dot lies wholly to the left of the point, and
// the cursor dot is centred only horizontally.
const SelectionPointStyle SelectionPointStyleTable[] = {
    {"selectionpointstyle", "Selection\\Dot", Offset::Half, Offset::Half},
    {"leftselectionpointstyle", "Selection\\LeftDot", Offset::Whole, Offset::None},
    {"rightselectionpointstyle", "Selection\\RightDot", Offset::None, Offset::None},
    {"cursorselectionpointstyle", "Selection\\CursorDot", Offset::Half, Offset::None},
};

void WriteSelectionPointStyle(ExportContext& c, const SelectionPointStyle& row)
{
    // Nothing is written when the element is missing or is not a button element.
    const auto* dot = DynamicCast<TSeButtonObject>(GetStyleObject(c, row.Path));
    if (!dot)
        return;
    SetLookupName(c, *dot->Bitmap());
    const int64_t width = LinkWidth(*dot->Bitmap());
    const int64_t height = LinkHeight(*dot->Bitmap());
    StyleTextWriter w(c.Lines);
    auto layout = w.Object("TLayout");
    w.Str("StyleName", QLatin1String(row.StyleName));
    WriteFixedSize(c.Lines, *dot);
    auto picture = w.Object("TStyleObject");
    w.Str("StyleName", "background");
    w.Bool("HitTest", false);
    WritePictureLines(w, c, *dot);
    w.Int("Width", width);
    w.Int("Height", height);
    // For example, the plain "Selection\Dot" with a 16 by 16 picture is placed at -8, -8.
    w.Int("Position.X", OffsetOf(row.X, width));
    w.Int("Position.Y", OffsetOf(row.Y, height));
    WriteScaledMargins(dot, c.Lines);
}

// ---------------------------------------------------------------------------------------------
// Magnifier

// A loupe picture with the "Content" element that places the magnified content in it; the
// drawn form stands in when either is missing.
struct Loupe {
    const TSeBitmapObject* Picture = nullptr;
    const TSeStyleObject* Content = nullptr;
    // Both parts are needed; with either missing, callers write the drawn form instead.
    explicit operator bool() const { return Picture && Content; }
};

Loupe FindLoupe(TSeStyleObject* object)
{
    // The picture is the element itself when it is a bitmap element. Content is the element's
    // "Content" child.
    return {DynamicCast<TSeBitmapObject>(object), ExportDriver::Find(object, "Content")};
}

void WriteContentMargins(StyleTextWriter& w, const TSeStyleObject& content)
{
    // Each side comes from the content element's own margin and is written as a literal
    // "Margins.Side= n" line.
    w.Line(QStringLiteral("Margins.Left= ") + QString::number(content.MarginLeft()));
    w.Line(QStringLiteral("Margins.Top= ") + QString::number(content.MarginTop()));
    w.Line(QStringLiteral("Margins.Right= ") + QString::number(content.MarginRight()));
    w.Line(QStringLiteral("Margins.Bottom= ") + QString::number(content.MarginBottom()));
}

void WriteUniformMargins(StyleTextWriter& w, int margin)
{
    for (const char* side : {"Margins.Left= ", "Margins.Top= ", "Margins.Right= ", "Margins.Bottom= "})
        w.Line(QLatin1String(side) + QString::number(margin));
}

// The loupe's picture over the magnified content: its lines from BitmapMargins on.
void WriteMaskPicture(StyleTextWriter& w, const ExportContext& c, const TSeBitmapObject& picture)
{
    // The mask takes its size from the loupe picture's bitmap.
    WritePictureLines(w, c, picture);
    w.Int("Width", LinkWidth(*picture.Bitmap()));
    w.Int("Height", LinkHeight(*picture.Bitmap()));
    WriteScaledMargins(&picture, w.Lines());
}

// One of the three rings (or frames) of a drawn loupe, counted from the outside.
void WriteRingLines(StyleTextWriter& w, const ExportContext& c, int ring)
{
    w.Ident("Align", "Client");
    w.Bool("HitTest", false);
    const TSeStyleSource& s = c.StyleSource;
    // Ring 1 is a full border stroke. Ring 2 is inset 1 with a button face stroke of 2. Any other
    // value is inset 3 with a half-alpha border stroke, starting where ring 2's stroke ends (1 +
    // 2).
    switch (ring) {
    case 1:
        w.Ident("Stroke.Color", StyleColorToAlphaIdent(s, TSeStyleColor::ktcBorder, 1.0f));
        w.Int("Stroke.Thickness", 1);
        break;
    case 2:
        WriteUniformMargins(w, 1);
        w.Ident("Stroke.Color", SysColorToAlphaIdent(s, clBtnFace, 1.0f));
        w.Int("Stroke.Thickness", 2);
        break;
    default:
        WriteUniformMargins(w, 3);
        w.Ident("Stroke.Color", StyleColorToAlphaIdent(s, TSeStyleColor::ktcBorder, 0.5f));
        w.Int("Stroke.Thickness", 1);
        break;
    }
    w.Ident("Fill.Kind", "None");
}

void WriteMagnifiedContentLines(StyleTextWriter& w)
{
    w.Str("StyleName", "content");
    w.Ident("Align", "Client");
    w.Ident("Fill.Bitmap.WrapMode", "Tile");
    w.Ident("Fill.Kind", "Bitmap");
    w.Bool("HitTest", false);
}

void WritePictureGlass(ExportContext& c, const Loupe& loupe, bool rectangle)
{
    // The caller has checked the loupe, so both the picture and the content are present.
    const TSeStyleObject& content = *loupe.Content;
    SetLookupName(c, *loupe.Picture->Bitmap());
    StyleTextWriter w(c.Lines);
    auto layout = w.Object("TLayout");
    w.Str("StyleName", "magnifierglassstyle");
    w.Bool("DesignVisible", false);
    WriteFixedSize(c.Lines, *loupe.Picture);
    {
        // The shape is fixed at 116 by 116 whatever the picture's size, and sits at the content's
        // left and top margins. Only the rectangle gets corner radii.
        auto shape = w.Object(rectangle ? "TRectangle" : "TCircle");
        WriteMagnifiedContentLines(w);
        w.Int("Height", 116);
        WriteContentMargins(w, content);
        w.Int("Position.X", content.MarginLeft());
        w.Int("Position.Y", content.MarginTop());
        if (rectangle) {
            w.Int("XRadius", content.CornerRadius());
            w.Int("YRadius", content.CornerRadius());
        }
        w.Ident("Stroke.Kind", "None");
        w.Int("Width", 116);
    }
    auto mask = w.Object("TStyleObject");
    w.Ident("Align", "Client");
    w.Str("StyleName", "mask");
    w.Bool("HitTest", false);
    WriteMaskPicture(w, c, *loupe.Picture);
}

// A circle of 150 by 150 with three rings.
void WriteDrawnGlass(ExportContext& c)
{
    StyleTextWriter w(c.Lines);
    auto layout = w.Object("TLayout");
    w.Str("StyleName", "magnifierglassstyle");
    w.Bool("DesignVisible", false);
    w.Int("FixedHeight", 150);
    w.Int("FixedWidth", 150);
    {
        auto circle = w.Object("TCircle");
        WriteMagnifiedContentLines(w);
        // The inset of 3 keeps the magnified content inside the third ring.
        WriteUniformMargins(w, 3);
        w.Ident("Stroke.Kind", "None");
    }
    auto mask = w.Object("TLayout");
    w.Str("StyleName", "mask");
    w.Ident("Align", "Client");
    for (int ring = 1; ring <= 3; ++ring) {
        auto ellipse = w.Object("TEllipse");
        WriteRingLines(w, c, ring);
    }
}

void WriteMagnifierGlassStyle(ExportContext& c)
{
    TSeStyleObject* object = GetStyleObject(c, "Loupe\\Circle");
    bool rectangle = false;
    // The rectangle is tried only on iOS, and only when there is no circle element; the style name
    // stays "magnifierglassstyle" either way.
    if (!object && IsIOSPlatform(c)) {
        object = GetStyleObject(c, "Loupe\\Rectangle");
        rectangle = true;
    }
    // A found element without a bitmap picture or without a "Content" child also falls back to the
    // drawn glass.
    if (const Loupe loupe = FindLoupe(object))
        WritePictureGlass(c, loupe, rectangle);
    else
        WriteDrawnGlass(c);
}

void WritePictureRectangleGlass(ExportContext& c, const Loupe& loupe)
{
    const TSeStyleObject& content = *loupe.Content;
    const TseBitmapLink& link = *loupe.Picture->Bitmap();
    const int64_t width = LinkWidth(link);
    const int64_t height = LinkHeight(link);
    SetLookupName(c, link);
    StyleTextWriter w(c.Lines);
    auto layout = w.Object("TLayout");
    w.Str("StyleName", "magnifierglassrectanglestyle");
    w.Bool("DesignVisible", false);
    WriteFixedSize(c.Lines, *loupe.Picture);
    auto inner = w.Object("TLayout");
    w.Str("StyleName", "innercontent");
    w.Int("Width", width);
    w.Int("Height", height);
    w.Ident("Align", "Top");
    {
        auto rectangle = w.Object("TRectangle");
        w.Str("StyleName", "content");
        w.Ident("Align", "Top");
        w.Ident("Fill.Bitmap.WrapMode", "Tile");
        w.Ident("Fill.Kind", "Bitmap");
        w.Bool("HitTest", false);
        WriteContentMargins(w, content);
        w.Int("Position.X", content.MarginLeft());
        w.Int("Position.Y", content.MarginTop());
        w.Ident("Stroke.Kind", "None");
        w.Int("XRadius", content.CornerRadius());
        w.Int("YRadius", content.CornerRadius());
        // The content rectangle fills the picture less the content margins; for example, a 120 by
        // 60 picture with margins of 10, 5, 10 and 5 gives 100 by 50.
        w.Int("Width", width - content.MarginLeft() - content.MarginRight());
        w.Int("Height", height - content.MarginTop() - content.MarginBottom());
    }
    auto mask = w.Object("TStyleObject");
    w.Str("StyleName", "mask");
    w.Ident("Align", "Contents");
    w.Bool("HitTest", false);
    WriteMaskPicture(w, c, *loupe.Picture);
}

// A rounded square of 50 by 50 with three frames.
void WriteDrawnRectangleGlass(ExportContext& c)
{
    StyleTextWriter w(c.Lines);
    auto layout = w.Object("TLayout");
    w.Str("StyleName", "magnifierglassrectanglestyle");
    w.Bool("DesignVisible", false);
    w.Int("Height", 50);
    w.Int("Width", 50);
    {
        auto rectangle = w.Object("TRectangle");
        WriteMagnifiedContentLines(w);
        // As for the round glass, the inset of 3 keeps the content inside the innermost frame.
        WriteUniformMargins(w, 3);
        w.Ident("Stroke.Kind", "None");
        w.Int("XRadius", 3);
        w.Int("YRadius", 3);
    }
    auto mask = w.Object("TLayout");
    w.Str("StyleName", "mask");
    w.Ident("Align", "Client");
    for (int frame = 1; frame <= 3; ++frame) {
        auto rectangle = w.Object("TRectangle");
        WriteRingLines(w, c, frame);
        const int radius = 6 - frame; // 5, 4, 3 from the outside in
        w.Int("XRadius", radius);
        w.Int("YRadius", radius);
    }
}

// Written in every case, with no element lookup: a 50 by 50 rectangle with a border stroke of 2.
void WriteStaticLoupe(ExportContext& c)
{
    StyleTextWriter w(c.Lines);
    auto layout = w.Object("TLayout");
    w.Str("StyleName", "rectanglestaticLoupe");
    w.Bool("DesignVisible", false);
    w.Int("Height", 50);
    w.Int("Width", 50);
    auto rectangle = w.Object("TRectangle");
    w.Str("StyleName", "content");
    w.Ident("Align", "Client");
    w.Int("Height", 50);
    w.Ident("Stroke.Color", StyleColorToAlphaIdent(c.StyleSource, TSeStyleColor::ktcBorder, 1.0f));
    w.Int("Stroke.Thickness", 2);
    w.Int("Width", 50);
}

} // namespace

void WriteSelectionPoints(ExportContext& context)
{
    const bool android = IsAndroidPlatform(context);
    // Only Android and iOS get selection points.
    if (!android && !IsIOSPlatform(context))
        return;
    // One of the two dot elements must exist, else no points are written.
    if (!GetFirstStyleObject(context, {"Selection\\Dot", "Selection\\LeftDot"}))
        return;
    StyleTextWriter w(context.Lines, 2);
    if (android)
        WriteAndroidSelectionPoints(w);
    else
        WriteIOSSelectionPoints(w);
}

void AddSelectionPointStyles(ExportContext& context)
{
    // Each row is written independently; a row whose element is missing adds nothing.
    for (const SelectionPointStyle& row : SelectionPointStyleTable)
        WriteSelectionPointStyle(context, row);
}

void AddMagnifierGlassStyles(ExportContext& context)
{
    // The round or iOS glass comes first, then the rectangle glass from "Loupe\Rectangle" on any
    // platform, then the static loupe.
    WriteMagnifierGlassStyle(context);
    if (const Loupe loupe = FindLoupe(GetStyleObject(context, "Loupe\\Rectangle")))
        WritePictureRectangleGlass(context, loupe);
    else
        WriteDrawnRectangleGlass(context);
    WriteStaticLoupe(context);
}
