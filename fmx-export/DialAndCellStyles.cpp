/*
 * Writes the arc dial, the desktop corner button and five grid cell styles (text, check, progress,
 * popup and image), appending the style text to the context's Lines. The dial and the corner
 * button draw vector shapes filled with a gradient from the context's parameter colours, or from
 * system button colours when none are given. The cell styles take images from grid elements first,
 * then from the list or plain control's elements. WriteGridCellStyles writes the cells in a fixed
 * order through one writer. The check and progress cells return without writing when their base
 * image is missing.
 */
#include "fmx-export/DialAndCellStyles.h"

#include "fmx-export/ComboStyles.h"
#include "fmx-export/ExportDriver.h"
#include "fmx-export/Formatters.h"
#include "fmx-export/ParameterObjects.h"
#include "fmx-export/ScaledLines.h"
#include "fmx-export/StandardStyleLines.h"
#include "style-engine/StyleSource.h"
#include "style-engine/StyleTables.h"

using namespace ExportDriver;
using namespace StandardLines;

namespace {

// The gradient's points from the parameter object, else highlight, face and shadow.
void WriteGradientList(StyleTextWriter& w, const ExportContext& c, const ColorItems& items, int count)
{
    // With a count of zero, three fixed points are written instead: highlight at 0 with no Offset
    // line, face at 0.5 and shadow at 1.
    if (count != 0) {
        w.Line(QStringLiteral("Fill.Gradient.Points = < "));
        WriteGradientPoints(w.Lines(), items, count);
        return;
    }
    const TSeStyleSource& s = c.StyleSource;
    w.Line(QStringLiteral("Fill.Gradient.Points = <"));
    w.Line(QStringLiteral("  item"));
    w.Line(QStringLiteral("    Color = ") + SysColorToAlphaIdent(s, clBtnHighlight, 1.0f));
    w.Line(QStringLiteral("  end"));
    w.Line(QStringLiteral("  item"));
    w.Line(QStringLiteral("    Color = ") + SysColorToAlphaIdent(s, clBtnFace, 1.0f));
    w.Line(QStringLiteral("    Offset = 0.500000000000000000"));
    w.Line(QStringLiteral("  end"));
    w.Line(QStringLiteral("  item"));
    w.Line(QStringLiteral("    Color = ") + SysColorToAlphaIdent(s, clBtnShadow, 1.0f));
    w.Line(QStringLiteral("    Offset = 1"));
    w.Line(QStringLiteral("  end>"));
}

QString OrBtnShadow(const ExportContext& c, const QString& color)
{
    // An empty parameter colour falls back to the opaque system button shadow.
    return color.isEmpty() ? SysColorToAlphaIdent(c.StyleSource, clBtnShadow, 1.0f) : color;
}

void WriteInnerGlow(StyleTextWriter& w, const char* softness, const QString& color)
{
    auto glow = w.Object("TInnerGlowEffect");
    w.Str("Trigger", QStringLiteral("IsPressed=true"));
    w.Bool("Enabled", false);
    w.Ident("Softness", softness);
    w.Ident("GlowColor", color);
    w.Ident("Opacity", "0.899999976158142100");
}

// The "text" fills the client area. The track text is a 10-high strip aligned to the bottom, which
// its -10 bottom margin pushes below the dial.
void WriteDialText(StyleTextWriter& w, const ExportContext& c, const char* name, bool track)
{
    auto text = w.Object("TText");
    w.Str("StyleName", QLatin1String(name));
    w.Ident("Align", track ? "Bottom" : "Client");
    w.Bool("Locked", true);
    if (track) {
        w.Int("Height", 10);
        w.RectText("Margins", QStringLiteral("(0,0,0,-10)"));
    }
    w.Bool("HitTest", false);
    w.Ident("FontColor", FontColorToIdent(c.StyleSource, TSeStyleFont::ktfButtonTextNormal));
    w.Int("Font.Size", 9);
    w.Bool("WordWrap", false);
}

void WriteTextCellStyle(Driver& d, StyleTextWriter& w)
{
    auto style = w.Object("TLayout");
    w.Str("StyleName", QStringLiteral("textcellstyle"));
    {
        auto content = w.Object("TLayout");
        w.Str("StyleName", QStringLiteral("content"));
        w.Ident("Align", "Contents");
        w.Bool("Locked", true);
        w.Int("Width", 83);
        w.Int("Height", 16);
        w.RectText("Margins", QStringLiteral("(4,4,4,4)"));
    }
    WriteEditTextBlock(w, d.C, TSeStyleFont::ktfGridItemNormal, TSeStyleFont::ktfGridItemNormal);
}

// A check image of the grid's own elements; only when the grid has no such element, that of
// the list's or the plain check box's. An element that is not a bitmap element gives none (it
// does not send the look-up on to the other check boxes).
TSeBitmapObject* CheckImage(Driver& d, const char* grid, const char* list, const char* plain)
{
    TSeStyleObject* element = d.Get(grid);
    if (!element) {
        // The list check box look applies only when a list check box style name is set and the
        // platform is not iOS.
        const bool listLook = !d.C.ListCheckBoxStyle.isEmpty() && !IsIOSPlatform(d.C);
        element = d.Get(listLook ? list : plain);
    }
    return As<TSeBitmapObject>(element);
}

// The hot image of a check element; one that is no button element has none.
const TRect* HotRect(const TSeBitmapObject& element)
{
    const auto* button = DynamicCast<TSeButtonObject>(&element);
    return button ? &button->BitmapHot()->Rect() : nullptr;
}

void WriteCheckCellStyle(Driver& d, StyleTextWriter& w)
{
    ExportContext& c = d.C;
    TSeBitmapObject* unchecked = CheckImage(d, "GridCheckbox\\Unchecked", "ListCheckbox\\Unchecked", "Checkbox\\Unchecked");
    // Without an unchecked image nothing is written; the checked image is optional.
    if (!unchecked)
        return;
    TSeBitmapObject* checked = CheckImage(d, "GridCheckbox\\Checked", "ListCheckbox\\Checked", "Checkbox\\Checked");
    SetLookupName(c, *unchecked->Bitmap());
    auto style = w.Object("TLayout");
    w.Str("StyleName", QStringLiteral("checkcellstyle"));
    w.Bool("DesignVisible", false);
    {
        auto column = w.Object("TLayout");
        w.Ident("Align", "Left");
        // The left column is fixed at 20 by 21, whatever the image size.
        w.Int("Width", 20);
        w.Int("Height", 21);
        auto check = w.Object("TCheckStyleObject");
        w.Str("StyleName", QStringLiteral("background"));
        w.Ident("Align", "Center");
        w.Bool("Locked", true);
        w.Bool("HitTest", false);
        w.Ident("ActiveTrigger", "Checked");
        const TRect& r = unchecked->Bitmap()->Rect();
        w.Int("Width", LinkWidth(*unchecked->Bitmap()));
        w.Int("Height", LinkHeight(*unchecked->Bitmap()));
        w.Str("SourceLookup", c.LookupName);
        w.Rect("SourceRect", r);
        w.Ident("WrapMode", TileStyleToWrapMode(*unchecked));
        w.Ident("MarginWrapMode", BorderTileStyleToWrapMode(*unchecked));
        if (const TRect* hot = HotRect(*unchecked))
            w.Rect("HotRect", *hot);
        // Scaled siblings of the element's own class carry the same images.
        const auto scaled = [&](const TSeBitmapObject& element, const char* normal, const char* hotName) {
            ForEachScaledSibling<TSeBitmapObject>(&element, [&](const TSeBitmapObject& s, const QString& suffix) {
                w.Rect(QLatin1String(normal) + suffix, s.Bitmap()->Rect());
                if (const TRect* hot = HotRect(s))
                    w.Rect(QLatin1String(hotName) + suffix, *hot);
            });
        };
        // The unchecked siblings write "SourceRect" and "HotRect" with the suffix appended; the
        // checked ones below write "ActiveRect" and "ActiveHotRect" with the suffix appended.
        scaled(*unchecked, "SourceRect", "HotRect");
        if (checked) {
            // From the same image as the unchecked one: there is one image resource per style object.
            w.Rect("ActiveRect", checked->Bitmap()->Rect());
            if (const TRect* hot = HotRect(*checked))
                w.Rect("ActiveHotRect", *hot);
            scaled(*checked, "ActiveRect", "ActiveHotRect");
        }
    }
    {
        auto text = w.Object("TText");
        w.Str("StyleName", QStringLiteral("text"));
        w.Ident("Align", "Client");
        w.Bool("Locked", true);
        w.RectText("Margins", QStringLiteral("(1,2,1,0)"));
        w.Bool("HitTest", false);
        WriteFontLines(c, StyleFont(c, TSeStyleFont::ktfCheckBoxTextNormal), w.Indent());
        // The text uses the check box font with the grid item colour.
        w.Ident("FontColor", FontColorToIdent(c.StyleSource, TSeStyleFont::ktfGridItemNormal));
    }
    d.G.WriteCheckBoxImages(c);
}

// The element of the grid's progress bar, else the progress bar's.
TSeStyleObject* ProgressElement(Driver& d, const char* grid, const char* plain)
{
    TSeStyleObject* element = d.Get(grid);
    return element ? element : d.Get(plain);
}

void WriteIndicator(StyleTextWriter& w, ExportContext& c, TSeStyleObject* element, const char* name, const char* align)
{
    // An indicator element that is not a bitmap element is skipped, but the track is still
    // written.
    auto* bar = As<TSeBitmapObject>(element);
    if (!bar)
        return;
    SetLookupName(c, *bar->Bitmap());
    auto indicator = w.Object("TStyleObject");
    w.Str("StyleName", QLatin1String(name));
    w.Ident("Align", align);
    w.Bool("Locked", true);
    w.RectText("Margins", QStringLiteral("(1,1,1,1)"));
    w.Bool("HitTest", false);
    WriteImageLines(w, c, *bar, OpaqueLine::Write);
    WriteScaledMargins(bar, w.Lines());
}

// The frame decides whether the style is written and is the track the indicators fill, so
// that a cell shows its value against the whole extent.
void WriteProgressCellStyle(Driver& d, StyleTextWriter& w)
{
    ExportContext& c = d.C;
    auto* frame = As<TSeBitmapObject>(ProgressElement(d, "GridProgressbar\\Frame", "Progressbar\\Frame"));
    if (!frame)
        return;
    auto style = w.Object("TLayout");
    w.Str("StyleName", QStringLiteral("progresscellstyle"));
    auto track = w.Object("TStyleObject");
    w.Str("StyleName", QStringLiteral("track"));
    w.Ident("Align", "Contents");
    w.RectText("Padding", QStringLiteral("(1,1,1,1)"));
    w.Bool("HitTest", false);
    WriteImageBlock(w, c, *frame);
    // The horizontal indicator is aligned left and the vertical one to the bottom. Each takes the
    // grid's bar when present, else the progress bar's.
    WriteIndicator(w, c, ProgressElement(d, "GridProgressbar\\BarHorz", "Progressbar\\BarHorz"), "hindicator", "Left");
    WriteIndicator(w, c, ProgressElement(d, "GridProgressbar\\BarVert", "Progressbar\\BarVert"), "vindicator", "Bottom");
}

void WritePopupCellStyle(Driver& d, StyleTextWriter& w)
{
    ExportContext& c = d.C;
    // One colour serves both the arrows and the text.
    const QString color = FontColorToIdent(c.StyleSource, TSeStyleFont::ktfGridItemNormal);
    auto style = w.Object("TLayout");
    w.Str("StyleName", QStringLiteral("popupcellstyle"));
    // The triangles are written without animation in this cell.
    WriteUpDownArrows(w, c, color, false);
    auto text = w.Object("TText");
    w.Str("StyleName", QStringLiteral("text"));
    w.Ident("Align", "Client");
    w.Bool("Locked", true);
    w.RectText("Margins", QStringLiteral("(5,2,5,2)"));
    w.Bool("HitTest", false);
    w.Ident("FontColor", color);
    WriteFontLines(c, StyleFont(c, TSeStyleFont::ktfGridItemNormal), w.Indent());
}

// An empty image holder that uses no picture of the source.
void WriteImageCellStyle(StyleTextWriter& w)
{
    auto style = w.Object("TLayout");
    w.Str("StyleName", QStringLiteral("imagecellstyle"));
    auto image = w.Object("TImage");
    w.Str("StyleName", QStringLiteral("image"));
    w.Ident("Align", "Client");
    w.Bool("Locked", true);
    w.RectText("Margins", QStringLiteral("(1,1,1,1)"));
    w.Bool("HitTest", false);
}

} // namespace

void WriteArcDialStyle(Driver& d)
{
    const ExportContext& c = d.C;
    StyleTextWriter w(d.C.Lines);
    auto style = w.Object("TLayout");
    w.Str("StyleName", QStringLiteral("arcdialstyle"));
    {
        auto dial = w.Object("TEllipse");
        w.Str("StyleName", QStringLiteral("background"));
        w.Ident("Align", "Fit");
        w.Bool("Locked", true);
        w.Int("Width", 26);
        w.Int("Height", 26);
        w.Bool("HitTest", false);
        w.Ident("Fill.Kind", "Gradient");
        // The gradient comes from the dial's parameter colours, or from the system fallback when
        // their count is zero.
        WriteGradientList(w, c, c.ArcDialGradient, c.ArcDialGradientCount);
        w.Ident("Stroke.Color", OrBtnShadow(c, c.ArcDialBorderColor));
        WriteInnerGlow(w, "0.400000005960464400", QStringLiteral("xFF4F4848"));
        // The tick: a small dot at the right edge that turns with the dial.
        auto tick = w.Object("TLayout");
        w.Str("StyleName", QStringLiteral("tick"));
        w.Ident("Align", "Client");
        w.Bool("Locked", true);
        w.RectText("Margins", QStringLiteral("(2,2,2,2)"));
        auto edge = w.Object("TLayout");
        w.Ident("Align", "Right");
        w.Int("Width", 5);
        auto dot = w.Object("TEllipse");
        w.Ident("Align", "Center");
        w.Bool("Locked", true);
        w.Int("Width", 5);
        w.Int("Height", 5);
        w.Bool("HitTest", false);
        w.Ident("Fill.Color", SysColorToAlphaIdent(c.StyleSource, clBtnText, 1.0f));
        // The dot's outline uses the panel border colour as it stands, with no fallback.
        w.Ident("Stroke.Color", c.PanelBorderColor);
    }
    WriteDialText(w, c, "text", false);
    WriteDialText(w, c, "tracktext", true);
}

void WriteDesktopCornerButtonStyle(Driver& d)
{
    ExportContext& c = d.C;
    // On the modern Windows platform the focus effect is left out and the pressed glow uses
    // softness 0.1.
    const bool modern = IsWindowsModernPlatform(c);
    StyleTextWriter w(c.Lines);
    auto style = w.Object("TLayout");
    w.Str("StyleName", QStringLiteral("cornerbuttonstyle"));
    if (!modern)
        WriteFocusEffect(c.StyleSource, w.Lines(), d.Get("Button"), nullptr);
    {
        auto background = w.Object("TRectangle");
        w.Str("StyleName", QStringLiteral("background"));
        w.Ident("Align", "Contents");
        w.Bool("Locked", true);
        w.Int("Width", 26);
        w.Int("Height", 26);
        w.Bool("HitTest", false);
        w.Ident("Fill.Kind", "Gradient");
        WriteGradientList(w, c, c.CornerButtonGradient, c.CornerButtonGradientCount);
        w.Ident("Stroke.Color", OrBtnShadow(c, c.CornerButtonBorderColor));
        // An empty pressed colour falls back to the same fixed glow colour the arc dial uses.
        WriteInnerGlow(w, modern ? "0.1" : "0.400000005960464400",
                       c.CornerButtonPressedColor.isEmpty() ? QStringLiteral("xFF4F4848") : c.CornerButtonPressedColor);
    }
    {
        auto glyph = w.Object("TGlyph");
        w.Str("StyleName", QStringLiteral("glyphstyle"));
        w.RectText("Margins", QStringLiteral("(2,4,2,2)"));
        w.Int("Width", 16);
        w.Ident("Align", "Left");
    }
    auto text = w.Object("TText");
    w.Str("StyleName", QStringLiteral("text"));
    w.Ident("Align", "Client");
    w.Bool("Locked", true);
    w.Bool("HitTest", false);
    w.RectText("Margins", QStringLiteral("(5,2,5,2)"));
    WriteFontLines(c, StyleFont(c, TSeStyleFont::ktfButtonTextNormal), w.Indent());
    w.Ident("FontColor", FontColorToIdent(c.StyleSource, TSeStyleFont::ktfButtonTextNormal));
    w.Bool("WordWrap", false);
    // With a "TextGlow" element, one glow colour serves focus and mouse-over; without it the
    // caption has no glow.
    if (const TSeStyleObject* glow = d.Get("CornerButton\\TextGlow")) {
        const QString color = ColorToAlphaIdent(glow->Color());
        WriteGlow(w, "IsFocused=true", color);
        WriteGlow(w, "IsMouseOver=true", color);
    }
}

// Text, check, progress, popup and image cells, in that order. A missing base image skips only its
// own cell style.
void WriteGridCellStyles(Driver& d)
{
    StyleTextWriter w(d.C.Lines);
    WriteTextCellStyle(d, w);
    WriteCheckCellStyle(d, w);
    WriteProgressCellStyle(d, w);
    WritePopupCellStyle(d, w);
    WriteImageCellStyle(w);
}
