/*
 * Writes the style text of labels, of tool buttons with the caption below the picture, and of
 * buttons with an icon and a caption into the context's Lines through a StyleTextWriter. Each
 * object's properties are written while its guard is in scope. The entry points return with no
 * output when the face or label is null. The two button writers set the context's LookupName from
 * the face bitmap before any picture lines, so those lines take their SourceLookup from it.
 * CaptionHeight turns a font size into the caption row height that the bottom-caption form uses.
 */
#include "fmx-export/TextButtonStyles.h"

#include "fmx-export/ButtonParts.h"
#include "fmx-export/ExportContext.h"
#include "fmx-export/ExportDriver.h"
#include "fmx-export/Formatters.h"
#include "fmx-export/ScaledLines.h"
#include "fmx-export/StyleTextWriter.h"
#include "graphics/Font.h"
#include "style-engine/StyleBitmap.h"
#include "style-engine/StyleObjects.h"
#include "style-engine/StyleSource.h"
#include "style-engine/StyleTables.h"

#include <algorithm>
#include <cstdint>
#include <limits>

using namespace ButtonParts;
using ExportDriver::Find;

namespace {

// Null when the style has no such object; callers pass the result on unchecked as a glow.
TSeStyleObject* SpeedButtonGlyphGlow(const ExportContext& c)
{
    return c.StyleSource.GetObjectByName(QStringLiteral("SpeedButton\\GlyphGlow"));
}

} // namespace

int CaptionHeight(int fontSize)
{
    // Size * 2.7 in tenths, so that halves are exact: 5 gives 13.5 -> 14, 15 gives 40.5 -> 40.
    const int64_t tenths = int64_t(fontSize) * 27;
    // Integer division truncates toward zero, so whole is the magnitude rounded down and rest
    // holds the tenths left over.
    int64_t whole = tenths / 10;
    const int64_t rest = tenths % 10; // carries the sign of Size
    const int64_t away = rest < 0 ? -1 : 1;
    // Rounds away from zero above a half, and on an exact half only when that makes whole even: -5
    // gives -135, whole -13, rest -5, away -1, and -13 is odd, so the result is -14.
    if (rest * away > 5 || (rest * away == 5 && whole % 2 != 0))
        whole += away;
    // A height beyond the 32-bit range is held at its edge, not wrapped.
    return int(std::clamp<int64_t>(whole, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

void AddLabelStyle(ExportContext& c, TSeStyleObject* label, const QString& styleName)
{
    // Without a label nothing is written and TextShadowObject keeps its earlier value.
    if (!label)
        return;
    StyleTextWriter w(c.Lines);
    auto root = w.Object("TLayout");
    w.Str("StyleName", StyleNameOr(styleName, *label));
    TSeStyleObject* shadow = Find(label, "TextShadow");
    // A label without a shadow stores null here, which clears any shadow left from an earlier
    // label.
    c.TextShadowObject = shadow;
    auto text = w.Object(shadow ? "TStyleTextObject" : "TText");
    w.Str("StyleName", QStringLiteral("text"));
    w.Ident("Align", "Client");
    w.Bool("Locked", true);
    w.Bool("HitTest", false);
    const TFont& font = *label->Font();
    w.Ident("Font.Size", FontSizeToStr(c, font));
    // The family is taken from the style's static-text font, not from the label's own font, and
    // only when the target defines fonts.
    if (DefinesFonts(c))
        w.Str("Font.Family", c.StyleSource.Fonts()->GetFont(TSeStyleFont::ktfStaticTextNormal)->Name());
    if (DefinesFontStyles(c) || label->Params().contains(QLatin1String("[DEFINEFONTSTYLE]")))
        w.Ident("Font.Style", FontStyleToStr(font));
    w.Ident("FontColor", ColorToAlphaIdent(font.Color()));
    if (shadow) {
        w.Bool("ShadowVisible", true);
        w.Ident("Shadow.Color", ColorToAlphaIdent(shadow->Font()->Color()));
        // The last argument is true when ShadowBelow is false, so the offset direction follows
        // where the shadow sits.
        WriteShadowOffset(w, "Shadow", *shadow, !ShadowBelow(*shadow));
    }
}

void AddBottomTextButtonStyle(ExportContext& c, TSeButtonObject* face, TSeTextObject* text, const QString& styleName)
{
    if (!face)
        return;
    const CaptionLook look = ToolItemLook(c, text);
    const int captionHeight = CaptionHeight(look.Font->Size());
    c.LookupName = GetSourceLookupName(c.StyleSource, face->Bitmap()->Name());
    StyleTextWriter w(c.Lines);
    auto root = w.Object("TLayout");
    w.Str("StyleName", StyleNameOr(styleName, *face));
    // The fixed height covers the caption, the picture and 4 pixels: font size 8 gives 21.6,
    // rounded to 22, and a 32-pixel picture makes 58.
    w.Int("FixedHeight", captionHeight + LinkHeight(*face->Bitmap()) + 4);
    {
        // The background's block closes before the caption opens, so the caption is written beside
        // the background, not inside it.
        auto background = w.Object("TButtonStyleObject");
        w.Str("StyleName", QStringLiteral("background"));
        w.Bool("HitTest", false);
        w.Ident("Align", "Client");
        WriteStatePictureLines(w, c, *face, false);
    }
    auto caption = w.Object("TButtonStyleTextObject");
    w.Str("StyleName", QStringLiteral("text"));
    w.Ident("Align", "Bottom");
    w.Bool("HitTest", false);
    w.Bool("Locked", true);
    w.Int("Height", captionHeight);
    w.RectText("Margins", QStringLiteral("(5,2,5,2)"));
    WriteTargetFont(w, c, *look.Font);
    WriteCaptionColors(w, look);
}

void AddGlyphTextButtonStyle(ExportContext& c, TSeButtonObject* face, TSeButtonObject* glyph, TSeTextObject* text,
                             TSeTextObject* shadow, TSeStyleObject* glow, TSeStyleObject* glyphGlow,
                             const QString& styleName, bool writeLabelStyle, bool showText)
{
    if (!face)
        return;
    const CaptionLook look = ToolItemLook(c, text);
    // Computed once because both the root and the desktop label style take this name.
    const QString name = StyleNameOr(styleName, *face);
    TSeStyleObject* margins = Find(face, "ContentMargins");
    c.LookupName = GetSourceLookupName(c.StyleSource, face->Bitmap()->Name());
    StyleTextWriter w(c.Lines);
    {
        auto root = WriteContentsRoot(w, *face, name);
        WriteFacePicture(w, c, *face);
        // The placeholder is 32 pixels on mobile targets and 16 elsewhere. Its glow is always the
        // speed button's, whatever glyphGlow holds.
        WriteLeftGlyphPlaceholder(w, c, "(3,1,1,1)", IsMobileTarget(c) ? 32 : 16, SpeedButtonGlyphGlow(c));
        if (glyph) {
            const bool stateful = HasStates(*glyph);
            IconPicture icon;
            icon.Stateful = stateful;
            icon.Align = [&] {
                w.Ident("Align", "Left");
                w.Int("Width", LinkWidth(*glyph->Bitmap()));
            };
            icon.Margins = [&] {
                if (margins)
                    WriteContentMargins(w, *margins, {}, 2);
            };
            icon.Where = stateful ? MarginsAt::AfterLookup : MarginsAt::Nowhere;
            auto picture = WriteIconPicture(w, c, *glyph, icon);
            // Falls back to the speed button's glyph glow when none is given, at 0.3 against the
            // caption's 0.2.
            WriteGlowPair(w, c, glyphGlow ? glyphGlow : SpeedButtonGlyphGlow(c), "0.3");
        }
        if (showText) {
            auto caption = w.Object("TButtonStyleTextObject");
            w.Str("StyleName", QStringLiteral("text"));
            w.Ident("Align", "Client");
            w.Bool("Locked", true);
            w.Bool("HitTest", false);
            if (margins)
                WriteContentMargins(w, *margins, 0);
            WriteCaptionColors(w, look);
            if (shadow)
                WriteCaptionShadow(w, *shadow);
            WriteTargetFont(w, c, *look.Font);
            WriteGlowPair(w, c, glow, "0.2");
        }
    }
    // Runs after the root block closes, so the label style is written as a separate object after
    // the button style, and never on mobile targets.
    if (!IsMobileTarget(c) && (text || writeLabelStyle))
        WriteLabelStyle(w, c, name, look);
}
