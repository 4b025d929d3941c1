#include "fmx-export/ButtonStyles.h"

#include "fmx-export/ButtonParts.h"
#include "fmx-export/ExportContext.h"
#include "fmx-export/Formatters.h"
#include "fmx-export/ScaledLines.h"
#include "fmx-export/StandardStyleLines.h"
#include "fmx-export/StyleTextWriter.h"
#include "rtl/SysUtils.h"
#include "style-engine/StyleBitmap.h"
#include "style-engine/StyleObjects.h"
#include "style-engine/StyleSource.h"
#include "style-engine/StyleTables.h"

using ButtonParts::HasPicture;
using ExportDriver::HasTag;
using SysUtils::IntToStr;

namespace {

enum class ButtonKind { Push, Speed };

// Where the caption's colours and font come from when the button has no text element.
struct StyleFonts {
    TSeStyleFont Normal, Hot, Pressed, Focused;
};
constexpr StyleFonts PushFonts {TSeStyleFont::ktfButtonTextNormal, TSeStyleFont::ktfButtonTextHot,
                                TSeStyleFont::ktfButtonTextPressed, TSeStyleFont::ktfButtonTextFocused};
constexpr StyleFonts SpeedFonts {TSeStyleFont::ktfToolItemTextNormal, TSeStyleFont::ktfToolItemTextHot,
                                 TSeStyleFont::ktfToolItemTextSelected, TSeStyleFont::ktfToolItemTextNormal};

struct ButtonStyle {
    ButtonKind Kind;
    TSeButtonObject& Face;
    TSeTextObject* Text;
    TSeTextObject* Shadow;
    TSeStyleObject* Glow;
    QString StyleName;
    QString OwnerName;
    bool WriteLabelStyle;
    bool ShowText;
};

// Values worked out before anything is written.
struct Look {
    QString Name;
    bool Mobile;
    QString Normal, Hot, Pressed, Focused; // caption colours
    const TFont* Font; // size, family and style of the caption
};

Look MakeLook(const ExportContext& c, const ButtonStyle& b)
{
    Look look;
    look.Name = SysUtils::LowerCase(b.StyleName.isEmpty() ? b.Face.Name() : b.StyleName);
    look.Mobile = IsIOSPlatform(c) || IsAndroidPlatform(c);
    if (b.Text) {
        look.Normal = ColorToAlphaIdent(b.Text->Font()->Color());
        look.Hot = ColorToAlphaIdent(b.Text->FontHot()->Color());
        look.Pressed = ColorToAlphaIdent(b.Text->FontPressed()->Color());
        look.Focused = ColorToAlphaIdent(b.Text->FontFocused()->Color());
        look.Font = b.Text->Font();
    } else {
        const StyleFonts& fonts = b.Kind == ButtonKind::Push ? PushFonts : SpeedFonts;
        look.Normal = FontColorToIdent(c.StyleSource, fonts.Normal);
        look.Hot = FontColorToIdent(c.StyleSource, fonts.Hot);
        look.Pressed = FontColorToIdent(c.StyleSource, fonts.Pressed);
        look.Focused = FontColorToIdent(c.StyleSource, fonts.Focused);
        look.Font = c.StyleSource.Fonts()->GetFont(fonts.Normal);
    }
    return look;
}

// A glow that shows while the mouse is over (pressed on mobile targets), and on other targets a
// second one that shows while pressed.
void WriteGlowPair(StyleTextWriter& w, const QString& color, const char* softness, bool mobile)
{
    StandardLines::WriteGlow(w, mobile ? "IsPressed=true" : "IsMouseOver=true", color, softness);
    if (!mobile)
        StandardLines::WriteGlow(w, "IsPressed=true", color, "0.2");
}

StyleTextWriter::ObjectScope OpenRoot(StyleTextWriter& w, ExportContext& c, const ButtonStyle& b, const Look& look)
{
    const TSeStyleObject* owner = b.Face.Parent();
    const bool fading = owner && HasTag(owner->Params(), "[CHANGEPRESSEDOPACITY]");
    auto root = w.Object(fading ? "TActiveOpacityObject" : "TLayout");
    if (fading) {
        w.Ident("ActiveTrigger", "Pressed");
        w.Ident("ActiveOpacity", "0.2");
    }
    w.Str("StyleName", look.Name);
    w.Ident("Align", "Contents");
    WriteFixedSize(w.Lines(), b.Face);
    if (b.Kind == ButtonKind::Push)
        WriteFocusEffect(c.StyleSource, w.Lines(), c.StyleSource.GetObjectByName(b.OwnerName), &b.Face);
    return root;
}

void WriteFacePicture(StyleTextWriter& w, ExportContext& c, const ButtonStyle& b, const Look& look)
{
    TSeButtonObject& face = b.Face;
    if (!HasPicture(*face.Bitmap()))
        return;
    const bool push = b.Kind == ButtonKind::Push;
    const char* className = FindSiblingByName(&face, QStringLiteral("Tint")) ? "TTintedButtonStyleObject"
                                                                             : "TButtonStyleObject";
    auto picture = w.Object(className);
    w.Str("StyleName", QStringLiteral("background"));
    w.Bool("HitTest", false);
    w.Ident("Align", "Contents");
    if (!push && IsAndroidLPlatform(c)) {
        const QString styleName = SysUtils::LowerCase(b.StyleName);
        if (styleName == QLatin1String("speedbuttonstyle") || styleName == QLatin1String("toolbutton"))
            w.RectText("Margins", QStringLiteral("(-5,0,-5,0)"));
    }
    w.Ident("WrapMode", TileStyleToWrapMode(face));
    w.Ident("MarginWrapMode", BorderTileStyleToWrapMode(face));
    w.Str("SourceLookup", c.LookupName);
    w.RectText("BitmapMargins", MarginsToStr(&face));
    w.Rect("SourceRect", face.Bitmap()->Rect());
    w.Rect("HotRect", face.BitmapHot()->Rect());
    const bool focusedFromNormal = !push || look.Mobile;
    w.Rect("FocusedRect", focusedFromNormal ? face.Bitmap()->Rect() : face.BitmapFocused()->Rect());
    w.Rect("PressedRect", face.BitmapPressed()->Rect());
    StandardLines::WriteScaledLinesFor(w, className, [&](TStringList& lines) {
        if (push && !look.Mobile)
            WriteScaledButtonRects(&face, lines);
        else
            WriteScaledBitmapRects(&face, lines);
        WriteTouchAnimationRects(c.StyleSource, &face, lines);
        WriteStateTintRects(&face, QStringLiteral("Tint"), lines);
    });
}

void WriteGlyphPlaceholder(StyleTextWriter& w, ExportContext& c, const Look& look)
{
    auto glyph = w.Object("TGlyph");
    w.Str("StyleName", QStringLiteral("glyphstyle"));
    w.RectText("Margins", QStringLiteral("(3,2,1,2)"));
    w.Int("Width", look.Mobile ? 32 : 16);
    w.Ident("Align", "Left");
    if (const TSeStyleObject* glyphGlow = c.StyleSource.GetObjectByName(QStringLiteral("SpeedButton\\GlyphGlow")))
        WriteGlowPair(w, ColorToAlphaIdent(glyphGlow->Color()), "0.3", look.Mobile);
}

// The resting shadow and the pressed shadow lie on opposite sides of the caption.
void WriteShadow(StyleTextWriter& w, const ButtonStyle& b, const Look& look)
{
    const TSeTextObject& shadow = *b.Shadow;
    const QString normal = ColorToAlphaIdent(shadow.Font()->Color());
    w.Bool("ShadowVisible", true);
    w.Ident("Shadow.Color", normal);
    w.Ident("HotShadow.Color", ColorToAlphaIdent(shadow.FontHot()->Color()));
    if (b.Kind == ButtonKind::Push)
        w.Ident("FocusedShadow.Color", look.Mobile ? normal : ColorToAlphaIdent(shadow.FontFocused()->Color()));
    w.Ident("PressedShadow.Color", ColorToAlphaIdent(shadow.FontPressed()->Color()));
    const bool bottom
        = shadow.TextAlign() == TSeTextAlign::taBottomCenter || shadow.TextAlign() == TSeTextAlign::taBottomRight;
    const auto offset = [](int32_t value, bool negate) { return negate ? NegatedIntToStr(value) : IntToStr(value); };
    if (HasTag(shadow.Params(), "[PADDINGANIMATION]")) {
        w.Ident("PressedShadow.Offset.Y", offset(shadow.MarginTop(), bottom));
        w.Ident("PressedShadow.Offset.X", offset(shadow.MarginLeft(), bottom));
    }
    w.Ident("Shadow.Offset.Y", offset(shadow.MarginTop(), !bottom));
    w.Ident("Shadow.Offset.X", offset(shadow.MarginLeft(), !bottom));
}

void WriteCaption(StyleTextWriter& w, ExportContext& c, const ButtonStyle& b, const Look& look)
{
    auto text = w.Object("TButtonStyleTextObject");
    w.Str("StyleName", QStringLiteral("text"));
    w.Ident("Align", "Client");
    w.Bool("Locked", true);
    if (const TSeStyleObject* margins = b.Face.FindObjectByName(QStringLiteral("ContentMargins"))) {
        w.Int("Margins.Left", margins->MarginLeft());
        w.Int("Margins.Top", margins->MarginTop());
        w.Int("Margins.Right", margins->MarginRight());
        w.Int("Margins.Bottom", margins->MarginBottom());
    } else {
        w.RectText("Margins", QStringLiteral("(1,2,1,2)"));
    }
    w.Bool("HitTest", false);
    w.Ident("NormalColor", look.Normal);
    w.Ident("HotColor", look.Hot);
    w.Ident("PressedColor", look.Pressed);
    if (b.Kind == ButtonKind::Push)
        w.Ident("FocusedColor", look.Mobile ? look.Normal : look.Focused);
    if (b.Shadow)
        WriteShadow(w, b, look);
    w.Ident("Font.Size", FontSizeToStr(c, *look.Font));
    if (HasPlatformTag(c.StyleSource, QStringLiteral("[DEFINEFONTS]")))
        w.Str("Font.Family", look.Font->Name());
    if (b.Text || HasPlatformTag(c.StyleSource, QStringLiteral("[DEFINEFONTSTYLES]")))
        w.Ident("Font.Style", FontStyleToStr(*look.Font));
    if (b.Glow)
        WriteGlowPair(w, ColorToAlphaIdent(b.Glow->Color()), "0.2", look.Mobile);
}

// A text-only style for desktop targets; no margins, shadow or glow.
void WriteLabelStyle(StyleTextWriter& w, ExportContext& c, const ButtonStyle& b, const Look& look)
{
    auto layout = w.Object("TLayout");
    w.Str("StyleName", look.Name + QStringLiteral("label"));
    auto text = w.Object("TButtonStyleTextObject");
    w.Str("StyleName", QStringLiteral("text"));
    w.Ident("Align", "Client");
    w.Bool("HitTest", false);
    w.Bool("Locked", true);
    WriteFontLines(c, *look.Font, w.Indent());
    w.Ident("NormalColor", look.Normal);
    w.Ident("HotColor", look.Hot);
    w.Ident("PressedColor", look.Pressed);
    if (b.Kind == ButtonKind::Push)
        w.Ident("FocusedColor", look.Focused);
}

void WriteButtonStyle(ExportContext& c, const ButtonStyle& b)
{
    const Look look = MakeLook(c, b);
    c.LookupName = GetSourceLookupName(c.StyleSource, b.Face.Bitmap()->Name());
    StyleTextWriter w(c.Lines);
    {
        auto root = OpenRoot(w, c, b, look);
        WriteFacePicture(w, c, b, look);
        WriteGlyphPlaceholder(w, c, look);
        if (b.Kind == ButtonKind::Push || b.ShowText)
            WriteCaption(w, c, b, look);
    }
    if (!look.Mobile && (b.WriteLabelStyle || (b.Text && IsMetropolisUIPlatform(c))))
        WriteLabelStyle(w, c, b, look);
}

} // namespace

void AddButtonStyle(ExportContext& context, TSeButtonObject* face, TSeTextObject* text, TSeTextObject* shadow,
                    TSeStyleObject* glow, const QString& styleName, const QString& ownerName, bool writeLabelStyle)
{
    if (face)
        WriteButtonStyle(context,
                         {ButtonKind::Push, *face, text, shadow, glow, styleName, ownerName, writeLabelStyle, true});
}

void AddSpeedButtonStyle(ExportContext& context, TSeButtonObject* face, TSeTextObject* text, TSeTextObject* shadow,
                         TSeStyleObject* glow, const QString& styleName, bool writeLabelStyle, bool showText)
{
    if (face)
        WriteButtonStyle(
            context, {ButtonKind::Speed, *face, text, shadow, glow, styleName, QString(), writeLabelStyle, showText});
}
