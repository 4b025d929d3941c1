/*
 * Writes 'tabdotstyle' in one of two forms, chosen by AddTabDotStyle. One is an active-style
 * picture that swaps from the normal to the active rectangle of "Tabs\Dot" when selected. The
 * other is a rectangle whose colour animation runs from the button shadow colour to the highlight
 * colour. Each call writes exactly one of the two.
 */
#include "fmx-export/TabDotStyle.h"

#include "fmx-export/ExportContext.h"
#include "fmx-export/Formatters.h"
#include "fmx-export/ImageResources.h"
#include "fmx-export/PictureLines.h"
#include "style-engine/StyleBitmap.h"
#include "style-engine/StyleSource.h"

namespace {

void WritePictureDot(ExportContext& c, const TSeActiveBitmap& dot)
{
    // Must precede the SourceLookup line, which writes the name this call leaves in the context.
    SetLookupName(c, *dot.Bitmap());
    StyleTextWriter w(c.Lines);
    auto style = w.Object("TActiveStyleObject");
    w.Str("StyleName", "tabdotstyle");
    WriteFixedSize(c.Lines, dot);
    w.Ident("Align", "Contents");
    w.Bool("HitTest", false);
    w.RectText("BitmapMargins", MarginsToStr(&dot));
    WriteOpaque(c.Lines, &dot);
    w.Str("SourceLookup", c.LookupName);
    w.Rect("SourceRect", dot.Bitmap()->Rect());
    w.Rect("ActiveRect", dot.ActiveBitmap()->Rect());
    w.Ident("WrapMode", TileStyleToWrapMode(dot));
    w.Ident("MarginWrapMode", BorderTileStyleToWrapMode(dot));
    w.Ident("ActiveTrigger", "Selected");
    // Each scaled sibling repeats margins, source and active rectangles with its suffix; the
    // trigger line stays single.
    ForEachScaledSibling<TSeActiveBitmap>(&dot, [&](const TSeActiveBitmap& scaled, const QString& s) {
        w.RectText(QStringLiteral("BitmapMargins") + s, MarginsToStr(&scaled));
        w.Rect(QStringLiteral("SourceRect") + s, scaled.Bitmap()->Rect());
        w.Rect(QStringLiteral("ActiveRect") + s, scaled.ActiveBitmap()->Rect());
    });
}

void WriteRectangleDot(ExportContext& c)
{
    // Computed once because it is both the resting fill and the animation's start value.
    const QString shadow = SysColorToAlphaIdent(c.StyleSource, clBtnShadow, 1.0f);
    StyleTextWriter w(c.Lines);
    auto style = w.Object("TRectangle");
    w.Str("StyleName", "tabdotstyle");
    w.Bool("HitTest", false);
    w.Ident("Stroke.Kind", "None");
    w.Ident("Fill.Color", shadow);
    // The animation is a child of the rectangle, since both scopes stay open to the end of the
    // function. It runs on selection and back on deselection.
    auto animation = w.Object("TColorAnimation");
    w.Ident("Duration", "0.000200000009499490");
    w.Str("Trigger", "IsSelected=true");
    w.Str("TriggerInverse", "IsSelected=false");
    w.Ident("StartValue", shadow);
    w.Ident("StopValue", SysColorToAlphaIdent(c.StyleSource, clHighlight, 1.0f));
    w.Str("PropertyName", "Fill.Color");
}

} // namespace

void AddTabDotStyle(ExportContext& context)
{
    // A missing "Tabs\Dot", or one of another class, falls back to the rectangle.
    if (const auto* dot = DynamicCast<TSeActiveBitmap>(GetStyleObject(context, "Tabs\\Dot")))
        WritePictureDot(context, *dot);
    else
        WriteRectangleDot(context);
}
