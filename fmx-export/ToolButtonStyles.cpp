/*
 * Writes the tool-bar button styles into the context's Lines. Bordered and big buttons share
 * WriteBorderedButton, the two glow forms share WriteGlowButton, and the multiview master button
 * is written on its own. Faces are found by fixed names in the style source through Get. The entry
 * points choose fallbacks before writing anything, so a missing face ends the call with no output.
 * Each writer sets LookupName from the face bitmap before any picture; the pressed glow then
 * replaces it with the glow's bitmap, so after a glow button with a glow, LookupName names the
 * glow.
 */
#include "fmx-export/ToolButtonStyles.h"

#include "fmx-export/ButtonParts.h"
#include "fmx-export/ExportContext.h"
#include "fmx-export/ExportDriver.h"
#include "fmx-export/Formatters.h"
#include "fmx-export/ScaledLines.h"
#include "fmx-export/StyleTextWriter.h"
#include "style-engine/StyleBitmap.h"
#include "style-engine/StyleObjects.h"
#include "style-engine/StyleSource.h"

using namespace ButtonParts;
using ExportDriver::Find;
using ExportDriver::HasTag;
using ExportDriver::As;
using ExportDriver::FirstButton;

namespace {

TSeStyleObject* Get(const ExportContext& c, const char* path)
{
    return c.StyleSource.GetObjectByName(QLatin1String(path));
}

// The tag is matched by HasTag in the face's Params. A tagged face is not drawn under icons and,
// for bordered buttons, gives its width when none is passed.
bool NotForBorderedIcons(const TSeStyleObject& face) { return HasTag(face.Params(), "[NOTFORBORDEREDICONS]"); }

// The bordered and big tool buttons: Face under the icon, Margins (the content margins, or nil)
// around it.
struct BorderedButton {
    TSeButtonObject& Face;
    TSeStyleObject* Margins;
    TSeButtonObject* Icon;
    QString Name;
    // Read only on mobile targets, where it goes to WriteFixedSizeOrDefault; desktop targets size
    // the button from the face alone.
    int Width;
    int GlyphHeight;
    // This glow is used only by the glyph placeholder; the icon's glow is always the speed
    // button's.
    TSeStyleObject* GlyphGlow;
};

void WriteBorderedButton(ExportContext& c, const BorderedButton& b)
{
    c.LookupName = GetSourceLookupName(c.StyleSource, b.Face.Bitmap()->Name());
    const bool fades = FadesWhenPressed(b.Face);
    StyleTextWriter w(c.Lines);
    auto root = WriteRoot(w, fades, b.Name);
    if (IsMobileTarget(c))
        WriteFixedSizeOrDefault(w.Lines(), b.Face, b.Width, 0);
    else
        WriteFixedSize(w.Lines(), b.Face);
    // Faces tagged [NOTFORBORDEREDICONS] get no face picture, which leaves only the placeholder
    // and the icon on the root.
    if (!NotForBorderedIcons(b.Face))
        WriteFacePicture(w, c, b.Face, {.AndroidLMargins = true});
    WriteCenteredGlyphPlaceholder(w, c, b.GlyphHeight, b.GlyphGlow);
    if (!b.Icon)
        return;
    IconPicture icon;
    // States need both a pressed picture on the icon and a face that does not fade; when the face
    // fades, the icon shows a single picture.
    icon.Stateful = HasStates(*b.Icon) && !fades;
    icon.Align = [&] { w.Ident("Align", "Client"); };
    icon.Margins = [&] {
        if (b.Margins)
            WriteContentMargins(w, *b.Margins);
        else
            w.RectText("Margins", QStringLiteral("(2,2,2,2)"));
    };
    icon.Where = MarginsAt::AtEnd;
    auto picture = WriteIconPicture(w, c, *b.Icon, icon);
    WriteGlowPair(w, c, Get(c, "SpeedButton\\GlyphGlow"), "0.3");
}

enum class GlowButton { Fixed, Centred };

// The pressed glow: nothing while normal, the glow picture (and its siblings') while pressed.
void WritePressedGlow(StyleTextWriter& w, ExportContext& c, TSeBitmapObject& glow)
{
    // This replaces the face's LookupName. The caller has already written the icon's SourceLookup,
    // so only the glow's lines and later writers see the glow's name.
    c.LookupName = GetSourceLookupName(c.StyleSource, glow.Bitmap()->Name());
    const QString nothing = QStringLiteral("(0, 0, 0, 0)");
    auto object = w.Object("TActiveStyleObject");
    w.Bool("HitTest", false);
    w.Bool("Locked", true);
    w.Ident("Align", "Center");
    w.Int("Width", LinkWidth(*glow.Bitmap()));
    w.Int("Height", LinkHeight(*glow.Bitmap()));
    w.Ident("WrapMode", TileStyleToWrapMode(glow));
    w.Ident("MarginWrapMode", BorderTileStyleToWrapMode(glow));
    w.Str("SourceLookup", c.LookupName);
    w.Ident("ActiveTrigger", "Pressed");
    w.RectText("BitmapMargins", MarginsToStr(&glow));
    // The empty source rect shows nothing while the button is normal; the Pressed trigger shows
    // the ActiveRect, which is the whole glow bitmap.
    w.RectText("SourceRect", nothing);
    w.Rect("ActiveRect", glow.Bitmap()->Rect());
    // Each scaled sibling that exists adds lines with a suffix, for example BitmapMargins15x.
    // Missing siblings, and siblings that are not bitmap objects, add no lines.
    for (const char* suffix : {"15x", "20x", "30x"}) {
        TSeStyleObject* found = nullptr;
        FindScaledSibling(&glow, QLatin1String(suffix), found);
        if (const auto* sibling = As<TSeBitmapObject>(found)) {
            const QString s = QLatin1String(suffix);
            w.RectText(QStringLiteral("BitmapMargins") + s, MarginsToStr(sibling));
            w.RectText(QStringLiteral("SourceRect") + s, nothing);
            w.Rect(QStringLiteral("ActiveRect") + s, sibling->Bitmap()->Rect());
        }
    }
}

void WriteGlowButton(ExportContext& c, TSeBitmapObject* face, const QString& styleName, GlowButton form)
{
    if (!face)
        return;
    // May be null; the icon is then written with no pressed glow.
    auto* glow = As<TSeBitmapObject>(Get(c, "ToolButtonGlow\\Face"));
    c.LookupName = GetSourceLookupName(c.StyleSource, face->Bitmap()->Name());
    StyleTextWriter w(c.Lines);
    auto root = w.Object("TLayout");
    w.Str("StyleName", StyleNameOr(styleName, *face));
    if (form == GlowButton::Fixed) {
        WriteFixedSize(w.Lines(), *face);
    } else {
        auto* toolBar = As<TSeBitmapObject>(Get(c, "ToolBar\\Frame"));
        // The centred form sizes the root from the height of the tool bar frame when the style has
        // one, and from the face otherwise.
        WriteFixedSizeFromHeight(w.Lines(), toolBar ? *toolBar : *face);
    }
    WriteCenteredGlyphPlaceholder(w, c, ToolGlyphHeight(c), nullptr);

    // Tries "Tint" first, then "GlyphTint". When neither sibling exists, tinted is false and the
    // icon is a plain TStyleObject.
    QString tintName = QStringLiteral("Tint");
    if (!FindSiblingByName(face, tintName))
        tintName = QStringLiteral("GlyphTint");
    const bool tinted = FindSiblingByName(face, tintName) != nullptr;
    auto icon = w.Object(tinted ? "TTintedStyleObject" : "TStyleObject");
    w.Str("StyleName", QStringLiteral("icon"));
    w.Bool("HitTest", false);
    if (form == GlowButton::Fixed) {
        w.Ident("Align", "Contents");
    } else {
        w.Ident("Align", "Center");
        WriteFixedSize(w.Lines(), *face);
    }
    w.Ident("WrapMode", TileStyleToWrapMode(*face));
    w.Ident("MarginWrapMode", BorderTileStyleToWrapMode(*face));
    w.Str("SourceLookup", c.LookupName);
    w.RectText("BitmapMargins", MarginsToStr(face));
    w.Rect("SourceRect", face->Bitmap()->Rect());
    WriteScaledMargins(face, w.Lines());
    if (tinted)
        WriteTintRects(face, tintName, w.Lines());
    // Written while the icon object is still open, so the glow is placed inside the icon.
    if (glow)
        WritePressedGlow(w, c, *glow);
}

} // namespace

void AddMasterButtonStyle(ExportContext& c, TSeButtonObject* button, TSeButtonObject* glyph, TSeTextObject* text,
                          const QString& styleName)
{
    if (!button)
        return;
    const CaptionLook look = ToolItemLook(c, text);
    TSeStyleObject* margins = Find(button, "ContentMargins");
    c.LookupName = GetSourceLookupName(c.StyleSource, button->Bitmap()->Name());
    StyleTextWriter w(c.Lines);
    auto root = WriteContentsRoot(w, *button, StyleNameOr(styleName, *button));
    WriteFacePicture(w, c, *button);
    // The placeholder's margins and its 32-pixel size are fixed, and it has no glow, unlike the
    // glyph-text button.
    WriteLeftGlyphPlaceholder(w, c, "(9,9,0,9)", 32, nullptr);
    if (glyph) {
        const bool stateful = HasStates(*glyph);
        IconPicture icon;
        icon.Stateful = stateful;
        icon.Align = [&] {
            w.Ident("Align", "Left");
            // A stateful glyph takes a 50-pixel column, which matches the caption's 50-pixel left
            // margin below; otherwise the column is the glyph's own width.
            w.Int("Width", stateful ? 50 : LinkWidth(*glyph->Bitmap()));
        };
        icon.Margins = [&] {
            if (margins)
                WriteContentMargins(w, *margins, {}, 2);
        };
        icon.Where = stateful ? MarginsAt::AfterLookup : MarginsAt::Nowhere;
        auto picture = WriteIconPicture(w, c, *glyph, icon);
    }
    auto caption = w.Object("TButtonStyleTextObject");
    w.Str("StyleName", QStringLiteral("text"));
    w.Ident("Align", "Contents");
    w.Bool("Locked", true);
    w.Ident("HorzTextAlign", "Leading");
    w.Bool("HitTest", false);
    // 50 is the caption's left margin past the icon column. Without content margins, only that
    // left margin is written.
    if (margins)
        WriteContentMargins(w, *margins, 50);
    else
        w.Int("Margins.Left", 50);
    WriteCaptionColors(w, look);
    WriteTargetFont(w, c, *look.Font);
}

void AddFixedGlowButtonStyle(ExportContext& c, TSeBitmapObject* face, const QString& styleName)
{
    WriteGlowButton(c, face, styleName, GlowButton::Fixed);
}

void AddGlowButtonStyle(ExportContext& c, TSeBitmapObject* face, const QString& styleName)
{
    WriteGlowButton(c, face, styleName, GlowButton::Centred);
}

void AddBorderedButtonStyle(ExportContext& c, TSeButtonObject* face, const QString& styleName, int side, int width)
{
    // This is the middle face. If neither name exists, no bordered style is written for any side.
    TSeButtonObject* both = FirstButton({Get(c, "SpeedButton\\BorderedFace"), Get(c, "SpeedButton\\Face")});
    if (!both)
        return;
    // Example: width 0 and a tagged BorderedFace 24 wide give width 24; an untagged face keeps 0.
    if (width == 0 && NotForBorderedIcons(*both))
        width = both->Width();
    TSeButtonObject* bordered = both;
    // Side 1 picks the left end face and side 2 the right end face, each falling back to the speed
    // button's face; any other side keeps the middle face.
    if (side == 1)
        bordered = FirstButton({Get(c, "ToolButtonBorderedLeft\\Face"), Get(c, "ToolButtonLeft\\Face"),
                                Get(c, "SpeedButton\\Face")});
    else if (side == 2)
        bordered = FirstButton({Get(c, "ToolButtonBorderedRight\\Face"), Get(c, "ToolButtonRight\\Face"),
                                Get(c, "SpeedButton\\Face")});
    if (!bordered)
        return;
    // The content margins always come from the middle face, while the name and picture come from
    // the chosen end face.
    WriteBorderedButton(c, {*bordered, Find(both, "ContentMargins"), face, StyleNameOr(styleName, *bordered), width,
                            ToolGlyphHeight(c), Get(c, "SpeedButton\\GlyphGlow")});
}

void AddBigToolButtonStyle(ExportContext& c, TSeButtonObject* face, const QString& styleName)
{
    auto* big = As<TSeButtonObject>(Get(c, "BigToolButton\\Face"));
    if (!big)
        return;
    // The big face's own width, a 48-pixel placeholder and the big button's glyph glow take the
    // place of the bordered button's values.
    WriteBorderedButton(c, {*big, Find(big, "ContentMargins"), face, StyleNameOr(styleName, *big), big->Width(), 48,
                            Get(c, "BigToolButton\\GlyphGlow")});
}
