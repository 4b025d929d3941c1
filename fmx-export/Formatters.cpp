/*
 * Turns values of the document's style (strings, colours, fonts, rectangles, margins, tile styles,
 * image sizes) into the value texts of the FireMonkey style text, and appends small fixed groups
 * of lines to a TStringList or to the context's Lines. Colours pass from TColor through
 * ColorToRGB, a red-blue swap and a forced opaque alpha byte, then ScaleAlpha, before
 * AlphaColorToIdent names them. The fixed-size writers read the element's image link and margins,
 * and the focus and caret writers search the style's object tree by name. The functions keep no
 * state of their own; WriteCaretColor alone changes the context beyond its Lines.
 */
#include "fmx-export/Formatters.h"

#include "fmx-export/ExportContext.h"
#include "graphics/Font.h"
#include "rtl/SysUtils.h"
#include "style-engine/StyleObjects.h"
#include "style-engine/StyleSource.h"
#include "style-engine/StyleTables.h"

#include <algorithm>
#include <cmath>

using SysUtils::IntToStr;

QString QuoteStyleText(const QString& text)
{
    // Two characters more than the text covers the opening and closing quote of a plain run;
    // doubled quotes and #nn codes can grow it further.
    QString out;
    out.reserve(text.size() + 2);
    // True while a quoted run is open; a control code must stand outside quotes, so each one
    // closes the run first. Example: "\tx" gives #9'x', and "a\tb" gives 'a'#9'b'.
    bool quoted = false;
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c < 0x20 || c == 0x7F) {
            if (quoted) {
                out += QLatin1Char('\'');
                quoted = false;
            }
            // The code is written in decimal, so a tab (0x09) gives #9 and a carriage return #13.
            out += QLatin1Char('#') + QString::number(int(c));
            continue;
        }
        if (!quoted) {
            out += QLatin1Char('\'');
            quoted = true;
        }
        // A quote inside the text is doubled: "it's" gives 'it''s'.
        if (c == '\'')
            out += QLatin1Char('\'');
        out += ch;
    }
    // Text made only of control codes ends unquoted ("\r\n" gives #13#10); only an empty text
    // reaches the '' case.
    if (quoted)
        out += QLatin1Char('\'');
    else if (out.isEmpty())
        out = QStringLiteral("''");
    return out;
}

// Widening to 64 bits before negating keeps the lowest int32 value from overflowing: -2147483648
// gives "2147483648".
QString NegatedIntToStr(int32_t value) { return IntToStr(-int64_t(value)); }

QString GetBitmapBaseName(const QString& imageName)
{
    QString name = imageName;
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    // QString::remove clips the count at the string's end, so a short extension such as ".png"
    // goes without error.
    if (dot >= 0)
        name.remove(dot, 7);
    return name;
}

QString GetSourceLookupName(const TSeStyleSource& styleSource, const QString& imageName)
{
    return styleSource.Name() + imageName;
}

TAlphaColor ColorToAlphaColor(uint32_t color)
{
    // Bytes 0 and 2 swap and bytes 1 and 3 stay: 0x00112233 becomes 0x00332211.
    return (color & 0xFF00FF00u) | ((color & 0xFFu) << 16) | ((color >> 16) & 0xFFu);
}

TAlphaColor ScaleAlpha(TAlphaColor color, float opacity)
{
    // Opacity 1.0 or above returns the colour untouched, and so does a NaN opacity, since the
    // comparison is false for it.
    if (!(opacity < 1.0f))
        return color;
    // Example: opacity 0.5 on alpha 0xFF gives trunc(127.5) = 127, alpha 0x7F.
    const double alpha = std::trunc(double(opacity) * double(color >> 24));
    const uint32_t a = alpha > 0 ? uint32_t(alpha) : 0u; // a negative opacity gives 0
    return (color & 0x00FFFFFFu) | (a << 24);
}

namespace {

TAlphaColor OpaqueAlphaColor(TColor color)
{
    // ColorToRGB turns a system colour into its RGB value first; the alpha byte is then forced to
    // 0xFF whatever the high byte held.
    return ColorToAlphaColor(uint32_t(ColorToRGB(color))) | 0xFF000000u;
}

} // namespace

QString ColorToAlphaIdent(TColor color) { return AlphaColorToIdent(OpaqueAlphaColor(color)); }

QString FontColorToIdent(const TSeStyleSource& styleSource, TSeStyleFont fontIndex)
{
    return ColorToAlphaIdent(styleSource.Fonts()->GetFont(fontIndex)->Color());
}

QString SysColorToAlphaIdent(const TSeStyleSource& styleSource, TColor sysColor, float opacity)
{
    // The colour comes from the document's SysColors table rather than from ColorToRGB's palette,
    // is made opaque, and only then scaled by Opacity.
    return AlphaColorToIdent(ScaleAlpha(OpaqueAlphaColor(styleSource.SysColors()->GetColor(sysColor)), opacity));
}

QString StyleColorToAlphaIdent(const TSeStyleSource& styleSource, TSeStyleColor colorIndex, float opacity)
{
    return AlphaColorToIdent(ScaleAlpha(OpaqueAlphaColor(styleSource.Colors()->GetColor(colorIndex)), opacity));
}

QString FontStyleToStr(const TFont& font)
{
    // The table fixes the order of the names, so a bold italic font gives "[fsBold,fsItalic]"
    // however the set was built.
    static const struct {
        TFontStyles Bit;
        const char* Name;
    } members[] = {{fsBold, "fsBold"}, {fsItalic, "fsItalic"}, {fsUnderline, "fsUnderline"}, {fsStrikeOut, "fsStrikeOut"}};
    QStringList set;
    for (const auto& m : members)
        if (font.Style() & m.Bit)
            set << QLatin1String(m.Name);
    return QLatin1Char('[') + set.join(QLatin1Char(',')) + QLatin1Char(']');
}

QString RectToStr(const TRect& rect)
{
    // Right and Bottom are written as stored, not as width and height: TRect(1,2,30,40) gives
    // "(1,2,30,40)".
    return QLatin1Char('(') + IntToStr(rect.Left) + QLatin1Char(',') + IntToStr(rect.Top) + QLatin1Char(',')
           + IntToStr(rect.Right) + QLatin1Char(',') + IntToStr(rect.Bottom) + QLatin1Char(')');
}

QString MarginsToStr(const TSeStyleObject* element)
{
    if (!element)
        return QString();
    // The four margins fill the rectangle's fields in left, top, right, bottom order: margins 3,
    // 4, 5, 6 give "(3,4,5,6)".
    return RectToStr(TRect(element->MarginLeft(), element->MarginTop(), element->MarginRight(), element->MarginBottom()));
}

QString FontSizeToStr(const ExportContext& context, const TFont& font)
{
    // Example: size 15 with FontSizeDivisor 2 gives 7.5, which rounds to "8".
    return IntToStr(SysUtils::Round(double(font.Size()) / context.FontSizeDivisor));
}

void WriteFontLines(ExportContext& context, const TFont& font, const QString& indent)
{
    context.Lines.Add(indent + QStringLiteral("Font.Size = ") + FontSizeToStr(context, font));
    if (HasPlatformTag(context.StyleSource, QStringLiteral("[DEFINEFONTS]")))
        context.Lines.Add(indent + QStringLiteral("Font.Family = ") + QuoteStyleText(font.Name()));
    if (HasPlatformTag(context.StyleSource, QStringLiteral("[DEFINEFONTSTYLES]")))
        context.Lines.Add(indent + QStringLiteral("Font.Style = ") + FontStyleToStr(font));
}

namespace {

bool IsTiled(TscTileStyle style)
{
    // Three tile styles count as tiled; tsCenter is not among them.
    return style == TscTileStyle::tsTile || style == TscTileStyle::tsVertCenterTile
           || style == TscTileStyle::tsHorzCenterTile;
}

// Width and height of a link's rectangle, kept in range for rectangles read from a file.
int64_t LinkWidth(const TseBitmapLink& link) { return int64_t(link.Right()) - link.Left(); }
int64_t LinkHeight(const TseBitmapLink& link) { return int64_t(link.Bottom()) - link.Top(); }

// Returns the first argument that is not zero, else the last, which may itself be zero: (0, 16,
// 20) gives 16.
int64_t FirstNonZero(int64_t a, int64_t b, int64_t c) { return a != 0 ? a : b != 0 ? b : c; }

} // namespace

QString TileStyleToWrapMode(const TSeBitmapObject& element)
{
    // tsCenter is tested after the tiled styles; any other tile style stretches.
    if (IsTiled(element.TileStyle()))
        return QStringLiteral("Tile");
    if (element.TileStyle() == TscTileStyle::tsCenter)
        return QStringLiteral("Center");
    return QStringLiteral("Stretch");
}

QString BorderTileStyleToWrapMode(const TSeBitmapObject& element)
{
    return IsTiled(element.BorderTileStyle()) ? QStringLiteral("Tile") : QStringLiteral("Stretch");
}

QString BorderTileStyleToCapMode(const TSeBitmapObject& element) { return BorderTileStyleToWrapMode(element); }

bool IsUsableLink(const TseBitmapLink* link) { return link && link->Assigned() && !link->Rect().IsEmpty(); }

void WriteFixedSizeFromHeight(TStringList& lines, const TSeBitmapObject& element)
{
    // The height serves both lines, so the fixed size is a square as tall as the image rectangle:
    // a rectangle 40 wide and 16 high gives 16 by 16. The element's Bitmap link must be non-null.
    const QString h = IntToStr(LinkHeight(*element.Bitmap()));
    lines.Add(QStringLiteral("    FixedWidth = ") + h);
    lines.Add(QStringLiteral("    FixedHeight = ") + h);
}

void WriteFixedSizeOrDefault(TStringList& lines, const TSeBitmapObject& element, int32_t width, int32_t height)
{
    const TseBitmapLink& link = *element.Bitmap();
    // Example: width 0, link width 24 and element Width 30 give FixedWidth = 24; with a zero-width
    // link it would be 30.
    lines.Add(QStringLiteral("    FixedWidth = ") + IntToStr(FirstNonZero(width, LinkWidth(link), element.Width())));
    lines.Add(QStringLiteral("    FixedHeight = ") + IntToStr(FirstNonZero(height, LinkHeight(link), element.Height())));
}

void WriteFixedSize(TStringList& lines, const TSeBitmapObject& element)
{
    // Zero left and right margins mean no horizontal stretch region, so the width can be fixed;
    // zero top and bottom margins do the same for the height.
    const bool noSides = element.MarginLeft() == 0 && element.MarginRight() == 0;
    const bool noEnds = element.MarginTop() == 0 && element.MarginBottom() == 0;
    const TseBitmapLink& link = *element.Bitmap();
    if (noSides && noEnds) {
        // No margins at all: both sizes, from the link's rectangle or else the element's size.
        WriteFixedSizeOrDefault(lines, element, 0, 0);
    } else if (noEnds) {
        // Margins such as (4,0,4,0): the height is fixed while the width stretches; when both the
        // link height and Height are 0 the line says 0.
        lines.Add(QStringLiteral("    FixedHeight = ") + IntToStr(FirstNonZero(LinkHeight(link), element.Height(), 0)));
    } else if (noSides) {
        // With non-zero margins on both axes neither line is written.
        lines.Add(QStringLiteral("    FixedWidth = ") + IntToStr(FirstNonZero(LinkWidth(link), element.Width(), 0)));
    }
}

void WriteFocusEffect(const TSeStyleSource& styleSource, TStringList& lines, const TSeStyleObject* owner,
                      TSeStyleObject* part)
{
    const QString name = QStringLiteral("FocusEffect");
    QString color;
    // The search goes from the part's own children to its parent's, then to the owner's
    // FocusEffect flag; a found element's colour is used at full opacity.
    TSeStyleObject* effect = part ? part->FindObjectByName(name) : nullptr;
    if (!effect && part)
        if (TSeStyleObject* partOwner = part->Parent())
            effect = partOwner->FindObjectByName(name);
    if (effect)
        color = ColorToAlphaIdent(effect->Color());
    else if (owner && owner->FocusEffect())
        color = StyleColorToAlphaIdent(styleSource, TSeStyleColor::ktcFocusEffect, 1.0f);
    else
        return;
    // Two-space indent for the object and four for its properties, the depth of a direct child of
    // a style root.
    lines.Add(QStringLiteral("  object TGlowEffect"));
    lines.Add(QStringLiteral("    Trigger = 'IsFocused=true'"));
    lines.Add(QStringLiteral("    Enabled = False"));
    lines.Add(QStringLiteral("    Softness = 0.200000002980232200"));
    lines.Add(QStringLiteral("    GlowColor = ") + color);
    lines.Add(QStringLiteral("    Opacity = 1"));
    lines.Add(QStringLiteral("  end"));
}

void WriteCaretColor(ExportContext& context)
{
    TSeStyleObject* caret = context.StyleSource.GetObjectByName(QStringLiteral("Caret"));
    // Stored before the null test, so a style without "Caret" leaves PartElement null rather than
    // an earlier element.
    context.PartElement = caret;
    if (!caret)
        return;
    context.Lines.Add(QStringLiteral("   object TColorObject"));
    context.Lines.Add(QStringLiteral("     StyleName = 'caretcolor'"));
    context.Lines.Add(QStringLiteral("     Color = ") + ColorToAlphaIdent(caret->Color()));
    context.Lines.Add(QStringLiteral("   end"));
}

bool FindScaledSibling(const TSeStyleObject* element, const QString& suffix, TSeStyleObject*& sibling)
{
    sibling = nullptr;
    const TSeStyleObject* owner = element ? element->Parent() : nullptr;
    if (!owner)
        return false;
    // Example: an element named "Button" with suffix "15x" looks for "Button15x" among its owner's
    // direct components.
    const QString name = element->Name() + suffix;
    for (int i = 0; i < owner->ComponentCount(); ++i)
        if (owner->Components(i)->Name() == name) {
            sibling = DynamicCast<TSeStyleObject>(owner->Components(i));
            return sibling != nullptr;
        }
    return false;
}
