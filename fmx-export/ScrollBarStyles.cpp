/*
 * Writes the scrollbar style text when the style has a "Scrollbar" element. WriteBar writes the
 * bar layout first. It refers by StyleLookup to the names the later styles write:
 * "scrollbar"+side+"button", "scrollbar"+track+"trackstyle", and inside the tracks "hthumbstyle"
 * and "vthumbstyle". Each later part is written only when its element exists with the expected
 * class, so a lookup may name a style that is never written. Every picture calls SetLookupName
 * before writing its SourceLookup from the context.
 */
#include "fmx-export/ScrollBarStyles.h"

#include "fmx-export/ImageResources.h"
#include "fmx-export/ScaledLines.h"
#include "fmx-export/StandardStyleLines.h"
#include "rtl/SysUtils.h"
#include "style-engine/StyleBitmap.h"

using namespace ExportDriver;
using namespace StandardLines;

namespace {

// One row drives both the bar's arrow buttons and the names of the arrow-button and spin-button
// styles.
struct ArrowButton {
    const char* Side;      // "left": the button "leftbutton", aligned Left, looking up "scrollbarleftbutton"
    const char* Align;
    const char* Size;      // "Width" or "Height"
    const char* Face;      // "Scrollbar\LeftButton"
    const char* SpinObject; // "SpinLeftButton"
};
constexpr ArrowButton ArrowButtons[] = {
    {"left", "Left", "Width", "Scrollbar\\LeftButton", "SpinLeftButton"},
    {"right", "Right", "Width", "Scrollbar\\RightButton", "SpinRightButton"},
    {"top", "Top", "Height", "Scrollbar\\TopButton", "SpinTopButton"},
    {"bottom", "Bottom", "Height", "Scrollbar\\BottomButton", "SpinBottomButton"},
};

void WriteBar(StyleTextWriter& w, const Driver& d)
{
    auto layout = w.Object("TLayout");
    w.Str("StyleName", QStringLiteral("scrollbarstyle"));
    // Small-scrollbar styles leave the arrow buttons out of the bar. WriteScrollBarStyles still
    // writes the arrow-button styles.
    if (!d.C.SmallScrollBarStyle)
        for (const ArrowButton& b : ArrowButtons) {
            auto button = w.Object("TButton");
            w.Str("StyleName", QLatin1String(b.Side) + QStringLiteral("button"));
            w.Ident("Align", b.Align);
            w.Bool("Locked", true);
            // Modern Windows targets get 11-unit arrow buttons; all others get 16.
            w.Int(b.Size, IsWindowsModernPlatform(d.C) ? 11 : 16);
            w.Str("StyleLookup", QStringLiteral("scrollbar") + QLatin1String(b.Side) + QStringLiteral("button"));
        }
    // Both tracks go into the same layout, after the arrow buttons.
    for (const char* track : {"h", "v"}) {
        auto object = w.Object("TTrack");
        w.Str("StyleName", QLatin1String(track) + QStringLiteral("track"));
        w.Ident("Align", "Client");
        w.Bool("Locked", true);
        w.Str("StyleLookup", QStringLiteral("scrollbar") + QLatin1String(track) + QStringLiteral("trackstyle"));
    }
}

// The face's picture: the focused state shows the normal image.
void WriteButtonPicture(StyleTextWriter& w, ExportContext& c, TSeButtonObject& face)
{
    // Must come first: SourceLookup below is written from c.LookupName.
    SetLookupName(c, *face.Bitmap());
    w.Ident("WrapMode", TileStyleToWrapMode(face));
    w.Ident("MarginWrapMode", BorderTileStyleToWrapMode(face));
    w.Str("SourceLookup", c.LookupName);
    w.RectText("BitmapMargins", MarginsToStr(&face));
    WriteOpaque(w.Lines(), &face);
    w.Rect("SourceRect", face.Bitmap()->Rect());
    w.Rect("HotRect", face.BitmapHot()->Rect());
    w.Rect("FocusedRect", face.Bitmap()->Rect());
    w.Rect("PressedRect", face.BitmapPressed()->Rect());
}

// A glyph centred on its owner's picture, without margins.
void WriteImageGlyph(StyleTextWriter& w, ExportContext& c, TSeStyleObject& owner, TSeBitmapObject& glyph)
{
    SetLookupName(c, *glyph.Bitmap());
    auto picture = w.Object("TStyleObject");
    w.Ident("Align", "Center");
    w.Int("Width", LinkWidth(*glyph.Bitmap()));
    w.Int("Height", LinkHeight(*glyph.Bitmap()));
    w.Bool("HitTest", false);
    WriteSourceLines(w, c, glyph);
    // The glyph's scaled margins are searched by its name inside the owner's 15x, 20x and 30x
    // siblings.
    WriteScaledPartMargins(&owner, &glyph, w.Lines());
}

void WriteArrow(StyleTextWriter& w, ExportContext& c, TSeButtonObject& face)
{
    TSeStyleObject* element = Find(&face, "Arrow");
    auto* button = As<TSeButtonObject>(element);
    // An arrow written as a button picture needs a usable pressed link. Otherwise a bitmap arrow
    // element becomes a static glyph. Without an "Arrow" child, or when the child fits neither
    // case, no arrow is written.
    if (button && IsUsableLink(button->BitmapPressed())) {
        auto arrow = w.Object("TButtonStyleObject");
        w.Bool("HitTest", false);
        w.Ident("Align", "Center");
        w.Int("Width", LinkWidth(*button->Bitmap()));
        w.Int("Height", LinkHeight(*button->Bitmap()));
        WriteButtonPicture(w, c, *button);
        // The arrow's scaled rectangles come from the elements named like it inside the face's
        // scaled siblings.
        WriteScaledLinesFor(w, "TButtonStyleObject",
                            [&](TStringList& lines) { WriteScaledPartRects(&face, button, lines); });
    } else if (auto* image = As<TSeBitmapObject>(element)) {
        WriteImageGlyph(w, c, face, *image);
    }
}

void WriteArrowButtonStyle(StyleTextWriter& w, ExportContext& c, TSeButtonObject& face, const QString& name)
{
    auto style = w.Object("TButtonStyleObject");
    w.Str("StyleName", name);
    w.Bool("HitTest", false);
    WriteButtonPicture(w, c, face);
    WriteScaledLinesFor(w, "TButtonStyleObject", [&](TStringList& lines) {
        WriteScaledBitmapRects(&face, lines);
        // Touch animation lines share the face's scaled block, written after its scaled
        // rectangles.
        WriteTouchAnimationRects(c.StyleSource, &face, lines);
    });
    WriteArrow(w, c, face);
    // The tag adds an animation to 0.2 opacity while pressed and back to 1 when released.
    if (HasTag(face.Params(), "[CHANGEPRESSEDOPACITY]")) {
        auto fade = w.Object("TFloatAnimation");
        w.Ident("Duration", "0.000200000009499490");
        w.Str("Trigger", QStringLiteral("IsPressed=true"));
        w.Str("TriggerInverse", QStringLiteral("IsPressed=false"));
        w.Int("StartValue", 1);
        w.Ident("StopValue", "0.2");
        w.Str("PropertyName", QStringLiteral("Opacity"));
    }
}

void WriteTrackStyle(StyleTextWriter& w, ExportContext& c, TSeBitmapObject& frame, bool horizontal)
{
    auto style = w.Object("TStyleObject");
    w.Str("StyleName", QLatin1String(horizontal ? "scrollbarhtrackstyle" : "scrollbarvtrackstyle"));
    w.Bool("HitTest", false);
    WriteImageBlock(w, c, frame);
    auto thumb = w.Object("TThumb");
    w.Str("StyleName", QStringLiteral("thumb"));
    w.Bool("Locked", true);
    // The thumb's thickness across the track is fixed at 16.
    w.Int(horizontal ? "Height" : "Width", 16);
    w.Str("StyleLookup", QLatin1String(horizontal ? "hthumbstyle" : "vthumbstyle"));
}

void WriteThumbStyle(StyleTextWriter& w, ExportContext& c, TSeButtonObject& slider, const char* name)
{
    auto style = w.Object("TButtonStyleObject");
    w.Str("StyleName", QLatin1String(name));
    w.Bool("HitTest", false);
    WriteButtonPicture(w, c, slider);
    WriteScaledLinesFor(w, "TButtonStyleObject", [&](TStringList& lines) { WriteScaledBitmapRects(&slider, lines); });
    if (auto* grip = As<TSeBitmapObject>(Find(&slider, "Grip")))
        WriteImageGlyph(w, c, slider, *grip);
}

} // namespace

void WriteScrollBarStyles(Driver& d)
{
    ExportContext& c = d.C;
    // Without the "Scrollbar" element, nothing is written, not even the bar layout.
    if (!d.Get("Scrollbar"))
        return;
    StyleTextWriter w(c.Lines);
    WriteBar(w, d);
    for (const ArrowButton& b : ArrowButtons) {
        // A side whose face is missing or is not a button element gets no arrow-button or
        // spin-button style.
        auto* face = As<TSeButtonObject>(d.Get(b.Face));
        if (!face)
            continue;
        WriteArrowButtonStyle(w, c, *face, QStringLiteral("scrollbar") + QLatin1String(b.Side) + QStringLiteral("button"));
        // The same face is written again as the spin button when the side's spin element is not a
        // glyph or speed button.
        if (!IsGlyphOrSpeedButton(d.Get(b.SpinObject)))
            WriteArrowButtonStyle(w, c, *face, QStringLiteral("spin") + QLatin1String(b.Side) + QStringLiteral("button"));
    }
    // Track and thumb styles are written only for frames that are bitmap elements and sliders that
    // are button elements.
    if (auto* frame = As<TSeBitmapObject>(d.Get("Scrollbar\\HorzFrame")))
        WriteTrackStyle(w, c, *frame, true);
    if (auto* frame = As<TSeBitmapObject>(d.Get("Scrollbar\\VertFrame")))
        WriteTrackStyle(w, c, *frame, false);
    if (auto* slider = As<TSeButtonObject>(d.Get("Scrollbar\\HorzSlider")))
        WriteThumbStyle(w, c, *slider, "hthumbstyle");
    if (auto* slider = As<TSeButtonObject>(d.Get("Scrollbar\\VertSlider")))
        WriteThumbStyle(w, c, *slider, "vthumbstyle");
}
