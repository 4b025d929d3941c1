/*
 * Writes one push-button or speed-button style into the context's lines. Both public entry points
 * check the face pointer, pack their arguments into a ButtonStyle and hand it to WriteButtonStyle.
 * That function first works out a Look (name, mobile flag, caption colours and font) and sets the
 * context's LookupName from the face image. Inside the root's scope it then writes the face
 * picture, the glyph placeholder and the caption, in that order. The optional label style follows
 * after the root's scope has closed. ButtonKind decides the focus effect, the focused colours and
 * picture, and which style fonts fill in when there is no text element.
 */
#include "fmx-export/ButtonStyles.h"

#include "fmx-export/ButtonParts.h"
#include "fmx-export/ExportContext.h"
#include "fmx-export/Formatters.h"
#include "fmx-export/StyleTextWriter.h"
#include "rtl/SysUtils.h"
#include "style-engine/StyleBitmap.h"
#include "style-engine/StyleObjects.h"
#include "style-engine/StyleSource.h"
#include "style-engine/StyleTables.h"


namespace {

// Push buttons get the focus effect, focused caption and shadow colours, the focused face picture
// on desktop targets and always a caption; speed buttons get the Android L margin check and a
// caption only when ShowText.
enum class ButtonKind { Push, Speed };

// Where the caption's colours and font come from when the button has no text element.
struct StyleFonts {
    TSeStyleFont Normal, Hot, Pressed, Focused;
};
constexpr StyleFonts PushFonts {TSeStyleFont::ktfButtonTextNormal, TSeStyleFont::ktfButtonTextHot,
                                TSeStyleFont::ktfButtonTextPressed, TSeStyleFont::ktfButtonTextFocused};
// Speed buttons take their state colours from the tool-item fonts, and their focused entry repeats
// the normal font.
constexpr StyleFonts SpeedFonts {TSeStyleFont::ktfToolItemTextNormal, TSeStyleFont::ktfToolItemTextHot,
                                 TSeStyleFont::ktfToolItemTextSelected, TSeStyleFont::ktfToolItemTextNormal};

// Face is a reference, so an instance is only built after the entry point has checked the face
// pointer; Text, Shadow and Glow may be null.
struct ButtonStyle {
    ButtonKind Kind;
    TSeButtonObject& Face;
    TSeTextObject* Text;
    TSeTextObject* Shadow;
    TSeStyleObject* Glow;
    QString StyleName;
    // Only push buttons read it, to find the object the focus effect comes from; speed buttons
    // pass an empty string.
    QString OwnerName;
    bool WriteLabelStyle;
    bool ShowText;
};

// Values worked out before anything is written.
struct Look {
    QString Name;
    bool Mobile;
    ButtonParts::CaptionLook Caption; // normal, hot and pressed colours; the caption's font
    QString Focused;
};

// With a text element the colours come from that element's own state fonts; without one they come
// from the style's font table for the button kind, and the caption font is that table's normal
// font.
Look MakeLook(const ExportContext& c, const ButtonStyle& b)
{
    Look look;
    look.Name = StyleNameOr(b.StyleName, b.Face);
    look.Mobile = IsMobileTarget(c);
    if (b.Text) {
        look.Caption = {ColorToAlphaIdent(b.Text->Font()->Color()), ColorToAlphaIdent(b.Text->FontHot()->Color()),
                        ColorToAlphaIdent(b.Text->FontPressed()->Color()), b.Text->Font()};
        look.Focused = ColorToAlphaIdent(b.Text->FontFocused()->Color());
    } else {
        const StyleFonts& fonts = b.Kind == ButtonKind::Push ? PushFonts : SpeedFonts;
        look.Caption = {FontColorToIdent(c.StyleSource, fonts.Normal), FontColorToIdent(c.StyleSource, fonts.Hot),
                        FontColorToIdent(c.StyleSource, fonts.Pressed), c.StyleSource.Fonts()->GetFont(fonts.Normal)};
        look.Focused = FontColorToIdent(c.StyleSource, fonts.Focused);
    }
    return look;
}

// Returns the root's scope so the caller keeps the root open while writing its children; the focus
// effect lines land right after the root's own lines, before any child.
StyleTextWriter::ObjectScope OpenRoot(StyleTextWriter& w, ExportContext& c, const ButtonStyle& b, const Look& look)
{
    auto root = ButtonParts::WriteContentsRoot(w, b.Face, look.Name);
    if (b.Kind == ButtonKind::Push)
        WriteFocusEffect(c.StyleSource, w.Lines(), c.StyleSource.GetObjectByName(b.OwnerName), &b.Face);
    return root;
}

void WriteFacePicture(StyleTextWriter& w, ExportContext& c, const ButtonStyle& b, const Look& look)
{
    const bool push = b.Kind == ButtonKind::Push;
    ButtonParts::FacePicture how;
    // The comparison ignores case: a style name of "ToolButton" lowercases to "toolbutton" and
    // gets the Android L margins; push buttons never do.
    if (!push) {
        const QString styleName = SysUtils::LowerCase(b.StyleName);
        how.AndroidLMargins
            = styleName == QLatin1String("speedbuttonstyle") || styleName == QLatin1String("toolbutton");
    }
    // Only desktop push buttons show the focused picture; mobile push buttons and all speed
    // buttons show the normal one.
    how.FocusedPicture = push && !look.Mobile;
    ButtonParts::WriteFacePicture(w, c, b.Face, how);
}

// The focused colour of a push button's caption or shadow: the normal one on mobile targets.
QString FocusedColor(const ButtonStyle& b, const Look& look, const QString& normal, const QString& focused)
{
    // Speed buttons get an empty string, which the callers take as "write no focused colour".
    if (b.Kind != ButtonKind::Push)
        return QString();
    return look.Mobile ? normal : focused;
}

void WriteCaption(StyleTextWriter& w, ExportContext& c, const ButtonStyle& b, const Look& look)
{
    auto text = w.Object("TButtonStyleTextObject");
    w.Str("StyleName", QStringLiteral("text"));
    w.Ident("Align", "Client");
    w.Bool("Locked", true);
    if (const TSeStyleObject* margins = b.Face.FindObjectByName(QStringLiteral("ContentMargins")))
        ButtonParts::WriteContentMargins(w, *margins);
    else
        w.RectText("Margins", QStringLiteral("(1,2,1,2)"));
    w.Bool("HitTest", false);
    ButtonParts::WriteCaptionColors(w, look.Caption);
    const QString focused = FocusedColor(b, look, look.Caption.Normal, look.Focused);
    if (!focused.isEmpty())
        w.Ident("FocusedColor", focused);
    if (b.Shadow)
        ButtonParts::WriteCaptionShadow(w, *b.Shadow,
                                        FocusedColor(b, look, ColorToAlphaIdent(b.Shadow->Font()->Color()),
                                                     ColorToAlphaIdent(b.Shadow->FontFocused()->Color())));
    // Font.Style is written whenever the button has its own text element, otherwise only when the
    // target asks for font styles.
    ButtonParts::WriteFont(w, c, *look.Caption.Font, b.Text || ButtonParts::DefinesFontStyles(c));
    ButtonParts::WriteGlowPair(w, c, b.Glow, "0.2");
}

void WriteButtonStyle(ExportContext& c, const ButtonStyle& b)
{
    const Look look = MakeLook(c, b);
    // Set before the root opens, so the face picture written inside the root can use it as its
    // source lookup.
    c.LookupName = GetSourceLookupName(c.StyleSource, b.Face.Bitmap()->Name());
    StyleTextWriter w(c.Lines);
    {
        auto root = OpenRoot(w, c, b, look);
        WriteFacePicture(w, c, b, look);
        // The placeholder is 32 wide on mobile targets and 16 elsewhere, and it always takes its
        // glow from SpeedButton\GlyphGlow, for push buttons too.
        ButtonParts::WriteLeftGlyphPlaceholder(
            w, c, "(3,2,1,2)", look.Mobile ? 32 : 16,
            c.StyleSource.GetObjectByName(QStringLiteral("SpeedButton\\GlyphGlow")));
        if (b.Kind == ButtonKind::Push || b.ShowText)
            WriteCaption(w, c, b, look);
    }
    // Desktop targets only: written when asked for, or when the button has a text element on
    // Metropolis UI; only push buttons pass a focused colour.
    if (!look.Mobile && (b.WriteLabelStyle || (b.Text && IsMetropolisUIPlatform(c))))
        ButtonParts::WriteLabelStyle(w, c, look.Name, look.Caption,
                                     b.Kind == ButtonKind::Push ? look.Focused : QString());
}

} // namespace

void AddButtonStyle(ExportContext& context, TSeButtonObject* face, TSeTextObject* text, TSeTextObject* shadow,
                    TSeStyleObject* glow, const QString& styleName, const QString& ownerName, bool writeLabelStyle)
{
    // A null face writes nothing and leaves LookupName as it was.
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
