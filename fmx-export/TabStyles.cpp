/*
 * Writes the panel styles and the tab control styles from the driver's "Tabs" group.
 * WriteTabStyles first writes 'tabcontrolstyle': mobile size tags, the scroll background brush,
 * and a picture or rectangle background from "Tabs\Frame". It then writes 'tabitemstyle', a layout
 * holding a top and a bottom form, each with its picture lines, margin animation, glyph and
 * caption. When "Tabs\TabBottom" is not a button element, the bottom form reuses the top images
 * turned over. Each caption also leaves the tab's TextGlow element, or null, in the context's
 * TextGlowObject.
 */
#include "fmx-export/TabStyles.h"

#include "fmx-export/ImageResources.h"
#include "fmx-export/ParameterObjects.h"
#include "fmx-export/ScaledLines.h"
#include "fmx-export/StandardStyleLines.h"
#include "style-engine/StyleBitmap.h"
#include "style-engine/StyleTables.h"

using namespace ExportDriver;
using namespace StandardLines;

namespace {

void WritePanelColors(StyleTextWriter& w, const ExportContext& c, bool stroke)
{
    w.Bool("HitTest", false);
    if (stroke)
        w.Ident("Stroke.Color", c.PanelBorderColor);
    else
        w.Ident("Stroke.Kind", "None");
    w.Ident("Fill.Color", c.PanelColor);
    // Rounded corners only with a stroke and a non-zero radius; a panel without a stroke keeps
    // square corners.
    if (stroke && c.StyleCornerRadius != 0) {
        w.Float("XRadius", double(c.StyleCornerRadius));
        w.Float("YRadius", double(c.StyleCornerRadius));
    }
}

void WriteTabControlBackground(StyleTextWriter& w, ExportContext& c, TSeStyleObject* frame)
{
    if (!frame)
        return;
    // A "bitmap" element of another class than a bitmap element counts as missing.
    TSeStyleObject* child = Find(frame, "bitmap");
    // Find can return frame itself, which counts as no child.
    if (auto* bitmap = child != frame ? As<TSeBitmapObject>(child) : nullptr) {
        auto picture = w.Object("TStyleObject");
        w.Ident("Align", "Contents");
        w.Bool("HitTest", false);
        WriteImageBlock(w, c, *bitmap);
        return;
    }
    const TSeStyleObject* colorChild = Find(frame, "Color");
    // The Color child's parameter colour wins. When that child is missing, or its value is empty,
    // the frame's own colour fills the rectangle.
    const QString color = colorChild && colorChild != frame ? ParamsColorValue(colorChild->Params()) : QString();
    auto rectangle = w.Object("TRectangle");
    w.Bool("HitTest", false);
    w.Ident("Align", "Contents");
    w.Ident("Fill.Color", color.isEmpty() ? ColorToAlphaIdent(frame->Color()) : color);
    w.Ident("Stroke.Kind", "None");
}

// The picture lines of a tab: Active is the selected tab, ActiveFocused the selected tab with
// focus, Hot the hot tab (the normal image without one); each at every scale.
void WriteTabImageLines(StyleTextWriter& w, ExportContext& c, TSeButtonObject& tab)
{
    WriteImageLines(w, c, tab);
    // With the empty suffix of the base scale, no BitmapMargins or SourceRect is written here;
    // each scaled sibling writes both with its suffix.
    const auto rects = [&](const TSeButtonObject& e, const QString& suffix) {
        if (!suffix.isEmpty()) {
            w.RectText(QStringLiteral("BitmapMargins") + suffix, MarginsToStr(&e));
            w.Rect(QStringLiteral("SourceRect") + suffix, e.Bitmap()->Rect());
        }
        w.Rect(QStringLiteral("ActiveRect") + suffix, e.BitmapFocused()->Rect());
        if (IsUsableLink(e.BitmapPressed()))
            w.Rect(QStringLiteral("ActiveFocusedRect") + suffix, e.BitmapPressed()->Rect());
        w.Rect(QStringLiteral("HotRect") + suffix, (IsUsableLink(e.BitmapHot()) ? e.BitmapHot() : e.Bitmap())->Rect());
    };
    rects(tab, QString());
    // Lies between the base rectangles and the scaled ones.
    w.Ident("ActiveTrigger", "Selected");
    ForEachScaledSibling<TSeButtonObject>(&tab, rects);
}

// A selected tab rises by 2 pixels: up in the top form, down in the bottom one.
void WriteMarginAnimation(StyleTextWriter& w, const ExportContext& c, const TSeButtonObject& tab, bool bottom)
{
    // The bottom form moves the margins from (-1,0,-1,2) to (-1,-2,-1,0), the top form from
    // (-1,2,-1,0) to (-1,0,-1,-2). Nothing is written on mobile platforms or with
    // [NOPADDINGANIMATION].
    if (c.StyleSource.MobilePlatform() || HasTag(tab.Params(), "[NOPADDINGANIMATION]"))
        return;
    auto animation = w.Object("TRectAnimation");
    w.Ident("Duration", "0.000009999999747379");
    w.RectText("StartValue", bottom ? QStringLiteral("(-1, 0,-1, 2)") : QStringLiteral("(-1,2,-1,0)"));
    w.RectText("StopValue", bottom ? QStringLiteral("(-1, -2,-1, 0)") : QStringLiteral("(-1,0,-1,-2)"));
    w.Str("Trigger", QStringLiteral("IsSelected=True"));
    w.Str("TriggerInverse", QStringLiteral("IsSelected=false"));
    w.Str("PropertyName", QStringLiteral("Margins"));
}

void WriteTabGlyph(StyleTextWriter& w, Driver& d)
{
    const ExportContext& c = d.C;
    auto glyph = w.Object("TGlyph");
    w.Str("StyleName", QStringLiteral("glyphstyle"));
    // Mobile glyphs sit on top, 32 high, with margins per target. Desktop glyphs are 16 wide at
    // the left.
    if (d.Mobile()) {
        w.Int("Height", 32);
        w.Ident("Align", "Top");
        w.RectText("Margins", QLatin1String(IsDesktopAlternatePlatform(c) ? "(0,0,2,0)"
                                            : IsAndroidPlatform(c)        ? "(1,2,1,0)"
                                                                          : "(1,6,1,-3)"));
    } else {
        w.RectText("Margins", QStringLiteral("(4,0,-4,0)"));
        w.Int("Width", 16);
        w.Ident("Align", "Left");
    }
    if (const TSeStyleObject* glow = Find(d.Get("Tabs\\Tab"), "ImageGlow"))
        WriteGlow(w, "IsSelected=true", ColorToAlphaIdent(glow->Color()));
}

void WriteTabCaption(StyleTextWriter& w, Driver& d, TSeButtonObject& tab)
{
    ExportContext& c = d.C;
    auto text = w.Object("TTabStyleTextObject");
    w.Str("StyleName", QStringLiteral("text"));
    w.Ident("Align", "Client");
    w.Bool("Locked", true);
    w.RectText("Margins", d.Mobile() ? QStringLiteral("(2,0,2,0)") : QStringLiteral("(8,4,8,4)"));
    if (HasTag(tab.Params(), "[UPPERCASE]"))
        w.Ident("CharCase", "ecUpperCase");
    w.Ident("Color", FontColor(c, TSeStyleFont::ktfTabTextInactiveNormal));
    WriteFont(w, c, TSeStyleFont::ktfTabTextActiveNormal);
    w.Bool("HitTest", false);
    w.Bool("WordWrap", false);
    w.Ident("ActiveColor", FontColor(c, TSeStyleFont::ktfTabTextActiveNormal));
    w.Ident("HotColor", FontColor(c, TSeStyleFont::ktfTabTextInactiveHot));
    w.Ident("ActiveTrigger", "Selected");
    // Stays in the context after return. A lookup that yields the tab itself counts as no glow.
    c.TextGlowObject = Find(&tab, "TextGlow");
    if (c.TextGlowObject == &tab)
        c.TextGlowObject = nullptr;
    if (c.TextGlowObject)
        WriteGlow(w, "IsSelected=true", ColorToAlphaIdent(c.TextGlowObject->Color()));
}

// The tab form of Tab, its picture holding the icon and the caption.
void WriteTabForm(StyleTextWriter& w, Driver& d, TSeButtonObject& tab, const char* name, bool bottom)
{
    auto form = w.Object("TTabStyleObject");
    w.Str("StyleName", QLatin1String(name));
    w.Ident("Align", "Contents");
    w.Bool("Locked", true);
    w.Bool("HitTest", false);
    w.Bool("ClipChildren", true);
    WriteTabImageLines(w, d.C, tab);
    WriteMarginAnimation(w, d.C, tab, bottom);
    WriteTabGlyph(w, d);
    WriteTabCaption(w, d, tab);
}

// The bottom form made of the top images turned over (unless the tab says "[NOROTATION]");
// the icon and the caption are not turned.
void WriteTurnedBottomForm(StyleTextWriter& w, Driver& d, TSeButtonObject& tab)
{
    auto layout = w.Object("TLayout");
    w.Str("StyleName", QStringLiteral("bottom"));
    w.Bool("ClipChildren", true);
    w.Ident("Align", "Contents");
    w.Bool("Locked", true);
    // The animation belongs to the layout, so it moves the turned picture together with the
    // unturned glyph and caption.
    WriteMarginAnimation(w, d.C, tab, true);
    {
        auto picture = w.Object("TTabStyleObject");
        w.Ident("Align", "Contents");
        w.Bool("Locked", true);
        w.Bool("HitTest", false);
        WriteTabImageLines(w, d.C, tab);
        if (!HasTag(tab.Params(), "[NOROTATION]"))
            w.Int("RotationAngle", 180);
    }
    WriteTabGlyph(w, d);
    WriteTabCaption(w, d, tab);
}

void WriteTabControlStyle(StyleTextWriter& w, Driver& d)
{
    ExportContext& c = d.C;
    auto layout = w.Object("TLayout");
    w.Str("StyleName", QStringLiteral("tabcontrolstyle"));
    // Written only for mobile platforms; the FullSize tag is closed before TabHeight opens.
    if (c.StyleSource.MobilePlatform()) {
        {
            auto tag = w.Object("TStyleTag");
            w.Str("StyleName", QStringLiteral("FullSize"));
        }
        auto tag = w.Object("TStyleTag");
        w.Str("StyleName", QStringLiteral("TabHeight"));
        w.Int("TagFloat", 49);
    }
    {
        auto brush = w.Object("TBrushObject");
        w.Str("StyleName", QStringLiteral("scrollbackground"));
        w.Ident("Brush.Color", SysColorToAlphaIdent(c.StyleSource, clBtnFace, 1.0f));
    }
    WriteTabControlBackground(w, c, d.Get("Tabs\\Frame"));
}

} // namespace

void WritePanelStyles(Driver& d)
{
    const ExportContext& c = d.C;
    StyleTextWriter w(d.C.Lines);
    {
        auto panel = w.Object("TRectangle");
        w.Str("StyleName", QStringLiteral("panelstyle"));
        // Desktop panels and the desktop alternate look get a border, other mobile panels none;
        // the callout always has one.
        WritePanelColors(w, c, !d.Mobile() || IsDesktopAlternatePlatform(c));
    }
    auto callout = w.Object("TCalloutRectangle");
    w.Str("StyleName", QStringLiteral("calloutpanelstyle"));
    WritePanelColors(w, c, true);
}

void WriteTabStyles(Driver& d)
{
    // Without a "Tabs" group nothing at all is written.
    if (!d.Get("Tabs"))
        return;
    StyleTextWriter w(d.C.Lines);
    WriteTabControlStyle(w, d);
    // 'tabcontrolstyle' is already written by now; a missing or non-button Tab only skips
    // 'tabitemstyle'.
    auto* tab = As<TSeButtonObject>(d.Get("Tabs\\Tab"));
    if (!tab)
        return;
    auto layout = w.Object("TLayout");
    w.Str("StyleName", QStringLiteral("tabitemstyle"));
    WriteTabForm(w, d, *tab, "top", false);
    // A bottom tab of another class than a button element counts as missing.
    if (auto* bottom = As<TSeButtonObject>(d.Get("Tabs\\TabBottom")))
        WriteTabForm(w, d, *bottom, "bottom", true);
    else
        WriteTurnedBottomForm(w, d, *tab);
}
