/*
 * Writes the tab item styles whose frames come from "Tabs\Tab" and "Tabs\TabBottom": the style of
 * a tab-image object, and the desktop and mobile 'tabitemcustom' layouts. Each public function
 * opens a TLayout and writes one TTabStyleObject per frame through WriteFrame. WriteFrame returns
 * the open frame, so the caller can put the padding animation, text and icon or glyph inside it.
 * Frame and icon writers store the context's LookupName from their own picture just before it is
 * read, because the context holds only the last name set. Margins and text sizes are picked from
 * small tables indexed by PlatformColumn.
 */
#include "fmx-export/TabItemStyles.h"

#include "fmx-export/ExportContext.h"
#include "fmx-export/ExportDriver.h"
#include "fmx-export/Formatters.h"
#include "fmx-export/PictureLines.h"
#include "graphics/Font.h"
#include "style-engine/StyleBitmap.h"
#include "style-engine/StyleSource.h"
#include "style-engine/StyleTables.h"

#include <algorithm>
#include <limits>

using ExportDriver::HasTag;

namespace {

// Which style is being written. It picks the text placement, whether "Tabs\ImageText" is used, and
// whether [UPPERCASE] applies.
enum class Generator { TabImage, Custom, MobileCustom };
enum class Frame { Top, Bottom };

// The columns of the platform tables: the desktop alternate look, Android, every other target.
int PlatformColumn(const ExportContext& c)
{
    // Checked first, so the desktop alternate look wins over the Android column when both hold.
    if (IsDesktopAlternatePlatform(c))
        return 0;
    return IsAndroidPlatform(c) ? 1 : 2;
}

// Moved in by one pixel on every side, whatever the rectangle's size (held to the 32-bit range).
TRect Shrunk(const TRect& r)
{
    // The sum is done in 64 bits and clamped, so a Right of INT32_MIN stays INT32_MIN instead of
    // wrapping. Example: (0,0,20,20) becomes (1,1,19,19).
    const auto by = [](int32_t v, int64_t delta) {
        return int32_t(std::clamp<int64_t>(int64_t(v) + delta, std::numeric_limits<int32_t>::min(),
                                           std::numeric_limits<int32_t>::max()));
    };
    return TRect(by(r.Left, 1), by(r.Top, 1), by(r.Right, -1), by(r.Bottom, -1));
}

const TRect& HotOrNormal(const TSeButtonObject& tab)
{
    // Falls back to the normal picture, so a HotRect line is written even for a tab with no usable
    // hot picture.
    return IsUsableLink(tab.BitmapHot()) ? tab.BitmapHot()->Rect() : tab.Bitmap()->Rect();
}

// ---------------------------------------------------------------------------------------------
// Frames

struct FrameBlock {
    const char* StyleName = nullptr; // none for the rotated copy
    // Set only for the top frames of the desktop and mobile custom styles.
    bool ClipChildren = false;
    // Turns the frame by 180 degrees unless the tab carries [NOROTATION].
    bool Rotated = false;
    bool ActiveFocused = false; // the selected and focused picture, desktop only
};

// The frame of a tab; the caller writes its children and closes it.
StyleTextWriter::ObjectScope WriteFrame(StyleTextWriter& w, const ExportContext& c, const TSeButtonObject& tab,
                                        const FrameBlock& f)
{
    // The returned scope keeps the frame open, so the scaled lines below are the frame's last own
    // lines before any child the caller adds.
    auto frame = w.Object("TTabStyleObject");
    if (f.StyleName)
        w.Str("StyleName", QLatin1String(f.StyleName));
    w.Ident("Align", "Contents");
    if (f.ClipChildren)
        w.Bool("ClipChildren", true);
    w.Bool("Locked", true);
    w.Bool("HitTest", false);
    WritePictureLines(w, c, tab);
    if (f.Rotated && !HasTag(tab.Params(), "[NOROTATION]"))
        w.Int("RotationAngle", 180);
    // ActiveRect is always written from the focused picture. ActiveFocusedRect is written only
    // when asked for and the pressed link is usable.
    w.Rect("ActiveRect", tab.BitmapFocused()->Rect());
    if (f.ActiveFocused && IsUsableLink(tab.BitmapPressed()))
        w.Rect("ActiveFocusedRect", tab.BitmapPressed()->Rect());
    w.Rect("HotRect", HotOrNormal(tab));
    w.Ident("ActiveTrigger", "Selected");
    // The base scale writes no BitmapMargins or SourceRect here; each scaled sibling writes both
    // with its suffix.
    ForEachScaledSibling<TSeButtonObject>(&tab, [&](const TSeButtonObject& scaled, const QString& s) {
        w.RectText(QStringLiteral("BitmapMargins") + s, MarginsToStr(&scaled));
        w.Rect(QStringLiteral("SourceRect") + s, scaled.Bitmap()->Rect());
        w.Rect(QStringLiteral("ActiveRect") + s, scaled.BitmapFocused()->Rect());
        if (f.ActiveFocused && IsUsableLink(scaled.BitmapPressed()))
            w.Rect(QStringLiteral("ActiveFocusedRect") + s, scaled.BitmapPressed()->Rect());
        w.Rect(QStringLiteral("HotRect") + s, HotOrNormal(scaled));
    });
    return frame;
}

// Form A moves a selected tab up, form B (the bottom tabs of desktop targets) down.
enum class Padding { A, B };

void WritePaddingAnimation(StyleTextWriter& w, const ExportContext& c, const TSeStyleObject& tab, Padding form)
{
    // Nothing is written on mobile platforms or for a tab tagged [NOPADDINGANIMATION]. The two
    // forms mirror each other: form A moves the margins from (-1,2,-1,0) to (-1,0,-1,-2).
    if (c.StyleSource.MobilePlatform() || HasTag(tab.Params(), "[NOPADDINGANIMATION]"))
        return;
    auto animation = w.Object("TRectAnimation");
    w.Ident("Duration", "0.000009999999747379");
    w.RectText("StartValue", form == Padding::A ? QStringLiteral("(-1,2,-1,0)") : QStringLiteral("(-1,0,-1,2)"));
    w.RectText("StopValue", form == Padding::A ? QStringLiteral("(-1,0,-1,-2)") : QStringLiteral("(-1,-2,-1,0)"));
    w.Str("Trigger", "IsSelected=True");
    w.Str("TriggerInverse", "IsSelected=false");
    w.Str("PropertyName", "Margins");
}

// The glow of icons and glyphs, from the "ImageGlow" of "Tabs\Tab".
void WriteImageGlow(StyleTextWriter& w, const ExportContext& c)
{
    // Written inside whichever object is open, so each icon or glyph gets its own copy. Nothing is
    // written without "Tabs\Tab" or its ImageGlow.
    if (const TSeStyleObject* glow = ExportDriver::Find(GetStyleObject(c, "Tabs\\Tab"), "ImageGlow"))
        WriteGlow(w, "IsSelected=true", ColorToAlphaIdent(glow->Color()), "0.2");
}

// ---------------------------------------------------------------------------------------------
// Text

struct TextPlace {
    int Height; // 0: no Height line
    const char* Margins;
};

TextPlace TextPlaceOf(const ExportContext& c, Generator g, Frame frame)
{
    static const TextPlace imageTop[] = {{14, "(2,0,2,1)"}, {14, "(2,0,2,5)"}, {10, "(2,0,2,2)"}};
    static const TextPlace imageBottom[] = {{14, "(2,0,2,1)"}, {14, "(2,0,2,0)"}, {10, "(2,0,2,2)"}};
    static const TextPlace mobile[] = {{14, "(2,0,2,1)"}, {16, "(2,0,2,0)"}, {10, "(2,0,2,2)"}};
    // Rows are indexed by platform column. Example: an Android bottom tab image takes
    // imageBottom[1], height 14 and margins (2,0,2,0).
    const int column = PlatformColumn(c);
    switch (g) {
    case Generator::TabImage:
        return frame == Frame::Top ? imageTop[column] : imageBottom[column];
    case Generator::MobileCustom:
        return mobile[column];
    case Generator::Custom:
        break;
    }
    // The desktop custom text fills the client area, so it gets no Height line and wider margins.
    return {0, "(8,2,8,2)"};
}

// "Tabs\ImageText" when it is a text element; the desktop custom style always uses the fonts.
const TSeTextObject* ImageText(const ExportContext& c, Generator g)
{
    if (g == Generator::Custom)
        return nullptr;
    return DynamicCast<TSeTextObject>(GetStyleObject(c, "Tabs\\ImageText"));
}

void WriteTabText(StyleTextWriter& w, const ExportContext& c, const TSeButtonObject& tab, Generator g, Frame frame)
{
    const TSeStyleSource& s = c.StyleSource;
    // The fallback font when no text element is used, and always the source of Font.Family.
    const TFont& activeFont = *s.Fonts()->GetFont(TSeStyleFont::ktfTabTextActiveNormal);
    const TSeTextObject* text = ImageText(c, g);
    const TextPlace place = TextPlaceOf(c, g, frame);

    auto object = w.Object("TTabStyleTextObject");
    w.Str("StyleName", "text");
    w.Ident("Align", g == Generator::Custom ? "Client" : "Bottom");
    if (place.Height)
        w.Int("Height", place.Height);
    w.Bool("Locked", true);
    w.RectText("Margins", QLatin1String(place.Margins));
    const TFont& font = text ? *text->Font() : activeFont;
    // Without a text element the colours come from the style fonts: inactive normal for Color,
    // active normal for ActiveColor, inactive hot for HotColor.
    w.Ident("Color", text ? ColorToAlphaIdent(font.Color()) : FontColorToIdent(s, TSeStyleFont::ktfTabTextInactiveNormal));
    w.Ident("Font.Size", FontSizeToStr(c, font));
    if (HasPlatformTag(s, QStringLiteral("[DEFINEFONTS]")))
        w.Str("Font.Family", activeFont.Name()); // the style font's family also beside a text element
    // A text element's font style is always written; the style font's only when the platform asks
    // for font styles.
    if (text || HasPlatformTag(s, QStringLiteral("[DEFINEFONTSTYLES]")))
        w.Ident("Font.Style", FontStyleToStr(font));
    w.Ident("ActiveColor", text ? ColorToAlphaIdent(text->FontFocused()->Color())
                                : FontColorToIdent(s, TSeStyleFont::ktfTabTextActiveNormal));
    w.Ident("HotColor", text ? ColorToAlphaIdent(text->FontHot()->Color())
                             : FontColorToIdent(s, TSeStyleFont::ktfTabTextInactiveHot));
    w.Bool("HitTest", false);
    w.Bool("WordWrap", false);
    w.Ident("ActiveTrigger", "Selected");
    // Tab-image styles get no CharCase line whatever the tab's tags.
    if (g != Generator::TabImage && HasTag(tab.Params(), "[UPPERCASE]"))
        w.Ident("CharCase", "ecUpperCase");
    // The glow comes from the tab's own TextGlow element and is written inside the text object.
    if (const TSeStyleObject* glow = ExportDriver::Find(&tab, "TextGlow"))
        WriteGlow(w, "IsSelected=true", ColorToAlphaIdent(glow->Color()), "0.3");
}

// ---------------------------------------------------------------------------------------------
// Icons and glyphs

void WriteImageIcon(StyleTextWriter& w, ExportContext& c, const TSeStyleObject& tabObject, Frame frame)
{
    const auto* image = DynamicCast<TSeButtonObject>(ExportDriver::Find(&tabObject, "Image"));
    if (!image)
        return;
    // Margins of the icon by platform column, one table for top frames and one for bottom frames.
    static const char* const top[] = {"(0,2,0,0)", "(1,3,1,0)", "(1,6,1,1)"};
    static const char* const bottom[] = {"(0,0,2,0)", "(1,8,1,1)", "(1,6,1,1)"};
    const int column = PlatformColumn(c);
    // Leaves this image's name in the context; the next frame has to set its own before writing.
    SetLookupName(c, *image->Bitmap());
    auto icon = w.Object("TActiveStyleObject");
    w.Bool("HitTest", false);
    w.Ident("Align", "Center");
    w.RectText("Margins", QLatin1String(frame == Frame::Top ? top[column] : bottom[column]));
    w.Str("SourceLookup", c.LookupName);
    w.Ident("WrapMode", TileStyleToWrapMode(*image));
    w.Ident("MarginWrapMode", BorderTileStyleToWrapMode(*image));
    w.Int("Width", LinkWidth(*image->Bitmap()));
    w.Int("Height", LinkHeight(*image->Bitmap()));
    // Both rectangles lose a one-pixel border at every scale, while Width and Height keep the full
    // picture size.
    w.Rect("SourceRect", Shrunk(image->Bitmap()->Rect()));
    w.Rect("ActiveRect", Shrunk(image->BitmapHot()->Rect()));
    w.Ident("ActiveTrigger", "Selected");
    ForEachScaledSibling<TSeButtonObject>(image, [&](const TSeButtonObject& scaled, const QString& s) {
        w.Rect(QStringLiteral("SourceRect") + s, Shrunk(scaled.Bitmap()->Rect()));
        w.Rect(QStringLiteral("ActiveRect") + s, Shrunk(scaled.BitmapHot()->Rect()));
    });
    // The glow is the icon's child.
    WriteImageGlow(w, c);
}

// Desktop: an icon and a glyph slot side by side, then the text.
void WriteIconLayout(StyleTextWriter& w, const ExportContext& c, const TSeButtonObject& tab, Frame frame)
{
    // The text is also written inside this layout, after the icon and glyph, with the desktop
    // custom placement.
    auto layout = w.Object("TLayout");
    w.Str("StyleName", "layoutstyle");
    w.Ident("Align", "HorzCenter");
    {
        // The braces close the TImage before the TGlyph opens, so the two are siblings inside the
        // layout.
        auto icon = w.Object("TImage");
        w.Str("StyleName", "icon");
        w.Int("Width", 16);
        w.Ident("Align", "Left");
        w.Bool("HitTest", false);
        w.Int("Margins.Left", 4);
        w.Int("Margins.Right", -4);
        WriteImageGlow(w, c);
    }
    {
        auto glyph = w.Object("TGlyph");
        w.Str("StyleName", "glyphstyle");
        w.Int("Margins.Left", 4);
        w.Int("Margins.Right", -4);
        w.Ident("Align", "Left");
        w.Int("Width", 16);
        WriteImageGlow(w, c);
    }
    WriteTabText(w, c, tab, Generator::Custom, frame);
}

// Touch targets: the glyph, then the icon drawn through the mask picture.
void WriteMaskedGlyph(StyleTextWriter& w, ExportContext& c, const TSeActiveBitmap& mask, Frame frame)
{
    static const char* const top[] = {"(0,0,2,0)", "(1,2,1,0)", "(1,6,1,1)"};
    static const char* const bottom[] = {"(0,0,2,0)", "(1,4,1,1)", "(1,6,1,1)"};
    // Glyph and masked icon take the same margins, so they cover the same area.
    const QString margins = QLatin1String(frame == Frame::Top ? top[PlatformColumn(c)] : bottom[PlatformColumn(c)]);
    {
        auto glyph = w.Object("TGlyph");
        w.Str("StyleName", "glyphstyle");
        w.RectText("Margins", margins);
        w.Ident("Align", "Client");
        WriteImageGlow(w, c);
    }
    // Set after the glyph is closed, just before the masked image reads it.
    SetLookupName(c, *mask.Bitmap());
    auto icon = w.Object("TActiveMaskedImage");
    w.Str("StyleName", "icon");
    w.Bool("HitTest", false);
    w.Ident("Align", "Client");
    w.Bool("Locked", true);
    w.RectText("Margins", margins);
    w.RectText("BitmapMargins", MarginsToStr(&mask));
    w.Str("SourceLookup", c.LookupName);
    w.Rect("SourceRect", mask.Bitmap()->Rect());
    w.Rect("ActiveRect", mask.ActiveBitmap()->Rect());
    w.Ident("WrapMode", "Center");
    w.Ident("SourceWrapMode", TileStyleToWrapMode(mask));
    w.Ident("SourceMarginWrapMode", BorderTileStyleToWrapMode(mask));
    w.Ident("ActiveTrigger", "Selected");
    ForEachScaledSibling<TSeActiveBitmap>(&mask, [&](const TSeActiveBitmap& scaled, const QString& s) {
        w.RectText(QStringLiteral("BitmapMargins") + s, MarginsToStr(&scaled));
        w.Rect(QStringLiteral("SourceRect") + s, scaled.Bitmap()->Rect());
        w.Rect(QStringLiteral("ActiveRect") + s, scaled.ActiveBitmap()->Rect());
    });
    WriteImageGlow(w, c);
}

TSeButtonObject* Tab(const ExportContext& c) { return DynamicCast<TSeButtonObject>(GetStyleObject(c, "Tabs\\Tab")); }

TSeButtonObject* TabBottom(const ExportContext& c)
{
    return DynamicCast<TSeButtonObject>(GetStyleObject(c, "Tabs\\TabBottom"));
}

} // namespace

void AddTabImageStyle(ExportContext& context, TSeStyleObject* tabObject)
{
    // Needs both the tab element and the object; the object supplies the style name and the Image
    // icon.
    const TSeButtonObject* tab = Tab(context);
    if (!tab || !tabObject)
        return;
    ExportContext& c = context;
    StyleTextWriter w(c.Lines);
    auto layout = w.Object("TLayout");
    w.Str("StyleName", StyleNameOr(QString(), *tabObject));
    w.Ident("Align", "Contents");
    // Each frame sets its own LookupName first, because WriteImageIcon inside the previous frame
    // left the icon's name in the context.
    const auto writeFrame = [&](const TSeButtonObject& frameTab, const char* name, Frame frame) {
        SetLookupName(c, *frameTab.Bitmap());
        FrameBlock block;
        block.StyleName = name;
        auto object = WriteFrame(w, c, frameTab, block);
        // Form A also for the bottom frame.
        WritePaddingAnimation(w, c, frameTab, Padding::A);
        WriteTabText(w, c, frameTab, Generator::TabImage, frame);
        WriteImageIcon(w, c, *tabObject, frame);
    };
    writeFrame(*tab, "top", Frame::Top);
    // Without a button element "Tabs\TabBottom" the style has only the top frame.
    if (const TSeButtonObject* bottom = TabBottom(c))
        writeFrame(*bottom, "bottom", Frame::Bottom);
}

void AddCustomTabItemStyle(ExportContext& context)
{
    const TSeButtonObject* tab = Tab(context);
    if (!tab)
        return;
    ExportContext& c = context;
    StyleTextWriter w(c.Lines);
    auto layout = w.Object("TLayout");
    w.Str("StyleName", "tabitemcustom");
    FrameBlock block;
    // Shared by every frame written below; only the style name, clipping and rotation change.
    block.ActiveFocused = true;
    {
        SetLookupName(c, *tab->Bitmap());
        block.StyleName = "top";
        block.ClipChildren = true;
        // The enclosing braces close the top frame before any bottom frame opens.
        auto frame = WriteFrame(w, c, *tab, block);
        WritePaddingAnimation(w, c, *tab, Padding::A);
        WriteIconLayout(w, c, *tab, Frame::Top);
    }
    block.ClipChildren = false;
    if (const TSeButtonObject* bottom = TabBottom(c)) {
        SetLookupName(c, *bottom->Bitmap());
        block.StyleName = "bottom";
        auto frame = WriteFrame(w, c, *bottom, block);
        WritePaddingAnimation(w, c, *bottom, Padding::B);
        WriteIconLayout(w, c, *bottom, Frame::Bottom);
        // A real bottom frame ends the style here; the rotated form below is written only without
        // one.
        return;
    }
    // The top tab turned upside down.
    auto rotated = w.Object("TLayout");
    w.Str("StyleName", "bottom");
    w.Ident("Align", "Contents");
    w.Bool("Locked", true);
    // The animation is a child of the rotated layout, not of the frame, so it moves the frame and
    // the icon layout together.
    WritePaddingAnimation(w, c, *tab, Padding::B);
    SetLookupName(c, *tab->Bitmap());
    block.StyleName = nullptr;
    block.Rotated = true;
    // Closed at once so the icon layout below is the frame's sibling and is not turned with it.
    WriteFrame(w, c, *tab, block).Close();
    WriteIconLayout(w, c, *tab, Frame::Bottom);
}

void AddMobileCustomTabItemStyle(ExportContext& context)
{
    ExportContext& c = context;
    // Both the mask and the tab are required; if either is missing nothing is written.
    const auto* mask = DynamicCast<TSeActiveBitmap>(GetStyleObject(c, "Tabs\\GlyphMask"));
    const TSeButtonObject* tab = Tab(c);
    if (!mask || !tab)
        return;
    StyleTextWriter w(c.Lines);
    auto layout = w.Object("TLayout");
    w.Str("StyleName", "tabitemcustom");
    const auto writeFrame = [&](const TSeButtonObject& frameTab, const char* name, Frame frame) {
        SetLookupName(c, *frameTab.Bitmap());
        FrameBlock block;
        block.StyleName = name;
        block.ClipChildren = frame == Frame::Top;
        auto object = WriteFrame(w, c, frameTab, block);
        // Form A for both frames, unlike the desktop custom style, which uses form B at the
        // bottom.
        WritePaddingAnimation(w, c, frameTab, Padding::A);
        WriteMaskedGlyph(w, c, *mask, frame);
        WriteTabText(w, c, frameTab, Generator::MobileCustom, frame);
    };
    writeFrame(*tab, "top", Frame::Top);
    if (const TSeButtonObject* bottom = TabBottom(c))
        writeFrame(*bottom, "bottom", Frame::Bottom);
}
