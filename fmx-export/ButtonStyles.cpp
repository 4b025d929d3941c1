#include "fmx-export/ButtonStyles.h"

#include "fmx-export/ButtonParts.h"
#include "fmx-export/ExportContext.h"
#include "fmx-export/Formatters.h"
#include "fmx-export/ScaledLines.h"
#include "rtl/SysUtils.h"
#include "style-engine/StyleBitmap.h"
#include "style-engine/StyleObjects.h"
#include "style-engine/StyleSource.h"
#include "style-engine/StyleTables.h"

using ButtonParts::HasPicture;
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

bool HasTag(const QString& params, const char* tag)
{
    return SysUtils::UpperCase(params).contains(QLatin1String(tag));
}

QString Quoted(const char* property, const QString& text)
{
    return QLatin1String(property) + QuoteStyleText(text);
}

QString RectLine(const char* property, const TRect& rect)
{
    return QLatin1String(property) + QStringLiteral(".Rect = '") + RectToStr(rect) + QLatin1Char('\'');
}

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
void WriteGlowPair(TStringList& lines, const QString& color, const char* softness, bool mobile)
{
    const auto glow = [&](const char* trigger, const char* soft) {
        lines.Add(QStringLiteral("      object TGlowEffect"));
        lines.Add(QStringLiteral("        Trigger = '") + QLatin1String(trigger) + QLatin1Char('\''));
        lines.Add(QStringLiteral("        Enabled = False"));
        lines.Add(QStringLiteral("        Softness = ") + QLatin1String(soft));
        lines.Add(QStringLiteral("        GlowColor = ") + color);
        lines.Add(QStringLiteral("        Opacity = 1"));
        lines.Add(QStringLiteral("      end"));
    };
    glow(mobile ? "IsPressed=true" : "IsMouseOver=true", softness);
    if (!mobile)
        glow("IsPressed=true", "0.2");
}

void WriteRoot(ExportContext& c, const ButtonStyle& b, const Look& look)
{
    TStringList& lines = c.Lines;
    const TSeStyleObject* owner = b.Face.Parent();
    if (owner && HasTag(owner->Params(), "[CHANGEPRESSEDOPACITY]")) {
        lines.Add(QStringLiteral("  object TActiveOpacityObject"));
        lines.Add(QStringLiteral("    ActiveTrigger = Pressed"));
        lines.Add(QStringLiteral("    ActiveOpacity = 0.2"));
    } else {
        lines.Add(QStringLiteral("  object TLayout"));
    }
    lines.Add(Quoted("    StyleName = ", look.Name));
    lines.Add(QStringLiteral("    Align = Contents"));
    WriteFixedSize(lines, b.Face);
    if (b.Kind == ButtonKind::Push)
        WriteFocusEffect(c.StyleSource, lines, c.StyleSource.GetObjectByName(b.OwnerName), &b.Face);
}

void WriteFacePicture(ExportContext& c, const ButtonStyle& b, const Look& look)
{
    TSeButtonObject& face = b.Face;
    if (!HasPicture(*face.Bitmap()))
        return;
    TStringList& lines = c.Lines;
    const bool push = b.Kind == ButtonKind::Push;
    lines.Add(FindSiblingByName(&face, QStringLiteral("Tint")) ? QStringLiteral("    object TTintedButtonStyleObject")
                                                               : QStringLiteral("    object TButtonStyleObject"));
    lines.Add(QStringLiteral("      StyleName = 'background'"));
    lines.Add(QStringLiteral("      HitTest = False"));
    lines.Add(QStringLiteral("      Align = Contents"));
    if (!push && IsAndroidLPlatform(c)) {
        const QString styleName = SysUtils::LowerCase(b.StyleName);
        if (styleName == QLatin1String("speedbuttonstyle") || styleName == QLatin1String("toolbutton"))
            lines.Add(QStringLiteral("      Margins.Rect = '(-5,0,-5,0)'"));
    }
    lines.Add(QStringLiteral("      WrapMode = ") + TileStyleToWrapMode(face));
    lines.Add(QStringLiteral("      MarginWrapMode = ") + BorderTileStyleToWrapMode(face));
    lines.Add(Quoted("      SourceLookup = ", c.LookupName));
    lines.Add(QStringLiteral("      BitmapMargins.Rect = '") + MarginsToStr(&face) + QLatin1Char('\''));
    lines.Add(RectLine("      SourceRect", face.Bitmap()->Rect()));
    lines.Add(RectLine("      HotRect", face.BitmapHot()->Rect()));
    const bool focusedFromNormal = !push || look.Mobile;
    lines.Add(RectLine("      FocusedRect", focusedFromNormal ? face.Bitmap()->Rect() : face.BitmapFocused()->Rect()));
    lines.Add(RectLine("      PressedRect", face.BitmapPressed()->Rect()));
    if (push && !look.Mobile)
        WriteScaledButtonRects(&face, lines);
    else
        WriteScaledBitmapRects(&face, lines);
    WriteTouchAnimationRects(c.StyleSource, &face, lines);
    WriteStateTintRects(&face, QStringLiteral("Tint"), lines);
    lines.Add(QStringLiteral("    end"));
}

void WriteGlyphPlaceholder(ExportContext& c, const Look& look)
{
    TStringList& lines = c.Lines;
    lines.Add(QStringLiteral("    object TGlyph"));
    lines.Add(QStringLiteral("      StyleName = 'glyphstyle'"));
    lines.Add(QStringLiteral("      Margins.Rect = '(3,2,1,2)'"));
    lines.Add(look.Mobile ? QStringLiteral("      Width = 32") : QStringLiteral("      Width = 16"));
    lines.Add(QStringLiteral("      Align = Left"));
    if (const TSeStyleObject* glyphGlow = c.StyleSource.GetObjectByName(QStringLiteral("SpeedButton\\GlyphGlow")))
        WriteGlowPair(lines, ColorToAlphaIdent(glyphGlow->Color()), "0.3", look.Mobile);
    lines.Add(QStringLiteral("    end"));
}

// The resting shadow and the pressed shadow lie on opposite sides of the caption.
void WriteShadow(TStringList& lines, const ButtonStyle& b, const Look& look)
{
    const TSeTextObject& shadow = *b.Shadow;
    const QString normal = ColorToAlphaIdent(shadow.Font()->Color());
    lines.Add(QStringLiteral("      ShadowVisible = True"));
    lines.Add(QStringLiteral("      Shadow.Color = ") + normal);
    lines.Add(QStringLiteral("      HotShadow.Color = ") + ColorToAlphaIdent(shadow.FontHot()->Color()));
    if (b.Kind == ButtonKind::Push)
        lines.Add(QStringLiteral("      FocusedShadow.Color = ")
                  + (look.Mobile ? normal : ColorToAlphaIdent(shadow.FontFocused()->Color())));
    lines.Add(QStringLiteral("      PressedShadow.Color = ") + ColorToAlphaIdent(shadow.FontPressed()->Color()));
    const bool bottom
        = shadow.TextAlign() == TSeTextAlign::taBottomCenter || shadow.TextAlign() == TSeTextAlign::taBottomRight;
    const auto offset = [](int32_t value, bool negate) { return negate ? NegatedIntToStr(value) : IntToStr(value); };
    if (HasTag(shadow.Params(), "[PADDINGANIMATION]")) {
        lines.Add(QStringLiteral("      PressedShadow.Offset.Y = ") + offset(shadow.MarginTop(), bottom));
        lines.Add(QStringLiteral("      PressedShadow.Offset.X = ") + offset(shadow.MarginLeft(), bottom));
    }
    lines.Add(QStringLiteral("      Shadow.Offset.Y = ") + offset(shadow.MarginTop(), !bottom));
    lines.Add(QStringLiteral("      Shadow.Offset.X = ") + offset(shadow.MarginLeft(), !bottom));
}

void WriteCaption(ExportContext& c, const ButtonStyle& b, const Look& look)
{
    TStringList& lines = c.Lines;
    lines.Add(QStringLiteral("    object TButtonStyleTextObject"));
    lines.Add(QStringLiteral("      StyleName = 'text'"));
    lines.Add(QStringLiteral("      Align = Client"));
    lines.Add(QStringLiteral("      Locked = True"));
    if (const TSeStyleObject* margins = b.Face.FindObjectByName(QStringLiteral("ContentMargins"))) {
        lines.Add(QStringLiteral("      Margins.Left= ") + IntToStr(margins->MarginLeft()));
        lines.Add(QStringLiteral("      Margins.Top= ") + IntToStr(margins->MarginTop()));
        lines.Add(QStringLiteral("      Margins.Right= ") + IntToStr(margins->MarginRight()));
        lines.Add(QStringLiteral("      Margins.Bottom= ") + IntToStr(margins->MarginBottom()));
    } else {
        lines.Add(QStringLiteral("      Margins.Rect = '(1,2,1,2)'"));
    }
    lines.Add(QStringLiteral("      HitTest = False"));
    lines.Add(QStringLiteral("      NormalColor = ") + look.Normal);
    lines.Add(QStringLiteral("      HotColor = ") + look.Hot);
    lines.Add(QStringLiteral("      PressedColor = ") + look.Pressed);
    if (b.Kind == ButtonKind::Push)
        lines.Add(QStringLiteral("      FocusedColor = ") + (look.Mobile ? look.Normal : look.Focused));
    if (b.Shadow)
        WriteShadow(lines, b, look);
    lines.Add(QStringLiteral("      Font.Size = ") + FontSizeToStr(c, *look.Font));
    if (HasPlatformTag(c.StyleSource, QStringLiteral("[DEFINEFONTS]")))
        lines.Add(Quoted("      Font.Family = ", look.Font->Name()));
    if (b.Text || HasPlatformTag(c.StyleSource, QStringLiteral("[DEFINEFONTSTYLES]")))
        lines.Add(QStringLiteral("      Font.Style = ") + FontStyleToStr(*look.Font));
    if (b.Glow)
        WriteGlowPair(lines, ColorToAlphaIdent(b.Glow->Color()), "0.2", look.Mobile);
    lines.Add(QStringLiteral("    end"));
}

// A text-only style for desktop targets; no margins, shadow or glow.
void WriteLabelStyle(ExportContext& c, const ButtonStyle& b, const Look& look)
{
    TStringList& lines = c.Lines;
    lines.Add(QStringLiteral("  object TLayout"));
    lines.Add(Quoted("    StyleName = ", look.Name + QStringLiteral("label")));
    lines.Add(QStringLiteral("    object TButtonStyleTextObject"));
    lines.Add(QStringLiteral("      StyleName = 'text'"));
    lines.Add(QStringLiteral("      Align = Client"));
    lines.Add(QStringLiteral("      HitTest = False"));
    lines.Add(QStringLiteral("      Locked = True"));
    WriteFontLines(c, *look.Font, QStringLiteral("      "));
    lines.Add(QStringLiteral("      NormalColor = ") + look.Normal);
    lines.Add(QStringLiteral("      HotColor = ") + look.Hot);
    lines.Add(QStringLiteral("      PressedColor = ") + look.Pressed);
    if (b.Kind == ButtonKind::Push)
        lines.Add(QStringLiteral("      FocusedColor = ") + look.Focused);
    lines.Add(QStringLiteral("    end"));
    lines.Add(QStringLiteral("  end"));
}

void WriteButtonStyle(ExportContext& c, const ButtonStyle& b)
{
    const Look look = MakeLook(c, b);
    c.LookupName = GetSourceLookupName(c.StyleSource, b.Face.Bitmap()->Name());
    WriteRoot(c, b, look);
    WriteFacePicture(c, b, look);
    WriteGlyphPlaceholder(c, look);
    if (b.Kind == ButtonKind::Push || b.ShowText)
        WriteCaption(c, b, look);
    c.Lines.Add(QStringLiteral("  end"));
    if (!look.Mobile && (b.WriteLabelStyle || (b.Text && IsMetropolisUIPlatform(c))))
        WriteLabelStyle(c, b, look);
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
