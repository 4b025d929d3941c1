/*
 * Implements the font value together with the type information used to stream it: setters,
 * conversion to a Qt font, and the types for charset, pitch, quality and styles that the class
 * info names. Each setter stores a value only when it differs from the current one and then calls
 * Changed, which fires OnChange, so listeners hear only of real changes; Assign copies every field
 * and fires once. Size is not stored in a field but is derived from Height through MulDiv at 96
 * dots per inch in both directions.
 */
#include "graphics/Font.h"

#include <array>
#include <cstdlib>

namespace {

struct CharsetIdent {
    int Value;
    const char* Name;
};

// Charset names by value; a value that is not listed (for example 3) has no identifier, and
// IntToIdent answers false for it.
constexpr std::array<CharsetIdent, 19> CharsetIdents = {{
    {0, "ANSI_CHARSET"}, {1, "DEFAULT_CHARSET"}, {2, "SYMBOL_CHARSET"}, {77, "MAC_CHARSET"},
    {128, "SHIFTJIS_CHARSET"}, {129, "HANGEUL_CHARSET"}, {130, "JOHAB_CHARSET"},
    {134, "GB2312_CHARSET"}, {136, "CHINESEBIG5_CHARSET"}, {161, "GREEK_CHARSET"},
    {162, "TURKISH_CHARSET"}, {163, "VIETNAMESE_CHARSET"}, {177, "HEBREW_CHARSET"},
    {178, "ARABIC_CHARSET"}, {186, "BALTIC_CHARSET"}, {204, "RUSSIAN_CHARSET"},
    {222, "THAI_CHARSET"}, {238, "EASTEUROPE_CHARSET"}, {255, "OEM_CHARSET"},
}};

} // namespace

template <> PTypeInfo TypeInfoOf<TFontPitch>()
{
    static const auto t = MakeEnumType("TFontPitch", {"fpDefault", "fpVariable", "fpFixed"});
    return t.get();
}

template <> PTypeInfo TypeInfoOf<TFontQuality>()
{
    static const auto t = MakeEnumType("TFontQuality", {"fqDefault", "fqDraft", "fqProof", "fqNonAntialiased",
                                                        "fqAntialiased", "fqClearType", "fqClearTypeNatural"});
    return t.get();
}

PTypeInfo TypeInfoTFontName()
{
    static const auto t = MakeStringType("TFontName");
    return t.get();
}

PTypeInfo TypeInfoTFontCharset()
{
    static const auto t = [] {
        // The range 0..255 matches TFontCharset being a uint8_t.
        auto info = MakeIntegerType("TFontCharset", 0, 255);
        info->IntToIdent = [](int64_t v, QString& ident) {
            for (const CharsetIdent& c : CharsetIdents)
                if (c.Value == v) {
                    ident = QString::fromLatin1(c.Name);
                    return true;
                }
            return false;
        };
        info->IdentToInt = [](const QString& ident, int64_t& v) {
            for (const CharsetIdent& c : CharsetIdents)
                if (SysUtils::SameText(ident, QLatin1String(c.Name))) {
                    v = c.Value;
                    return true;
                }
            return false;
        };
        return info;
    }();
    return t.get();
}

void GetCharsetValues(const std::function<void(const QString&)>& proc)
{
    for (const CharsetIdent& c : CharsetIdents)
        proc(QString::fromLatin1(c.Name));
}

PTypeInfo TypeInfoTFontStyle()
{
    static const auto t = MakeEnumType("TFontStyle", {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"});
    return t.get();
}

PTypeInfo TypeInfoTFontStyles()
{
    static const auto t = MakeSetType("TFontStyles", TypeInfoTFontStyle());
    return t.get();
}

const TClassInfo* TFont::StaticClassInfo()
{
    // Built once, on the first call. Size is marked NotStored because Height carries the same
    // value.
    static const TClassInfo* info =
        TClassInfoBuilder<TFont>("TFont", TPersistent::StaticClassInfo())
            .Prop("Charset", TypeInfoTFontCharset(), &TFont::Charset, &TFont::SetCharset)
            .Prop("Color", TypeInfoTColor(), &TFont::Color, &TFont::SetColor)
            .Prop("Height", TypeInfoInteger(), &TFont::Height, &TFont::SetHeight)
            .Prop("Name", TypeInfoTFontName(), &TFont::Name, &TFont::SetName)
            .Prop("Orientation", TypeInfoInteger(), &TFont::Orientation, &TFont::SetOrientation)
            .Default(0)
            .Prop("Pitch", TypeInfoOf<TFontPitch>(), &TFont::Pitch, &TFont::SetPitch)
            .Default(0)
            .Prop("Size", TypeInfoInteger(), &TFont::Size, &TFont::SetSize)
            .NotStored()
            .Prop("Style", TypeInfoTFontStyles(), &TFont::Style, &TFont::SetStyle)
            .Prop("Quality", TypeInfoOf<TFontQuality>(), &TFont::Quality, &TFont::SetQuality)
            .Default(0)
            .Build();
    return info;
}

int32_t MulDiv(int32_t a, int32_t b, int32_t c)
{
    if (c == 0)
        return -1;
    const int64_t p = int64_t(a) * b;
    // Works on magnitudes in 64 bits, so a*b cannot overflow; a remainder of at least half the
    // divisor rounds up. For MulDiv(-11, 72, 96): p = -792, 792/96 = 8 remainder 24, and 48 < 96,
    // so q stays 8 and the result is -8.
    int64_t q = std::llabs(p) / std::llabs(c);
    if (2 * (std::llabs(p) % std::llabs(c)) >= std::llabs(c))
        ++q;
    // The result is negative when exactly one of p and c is negative.
    return int32_t(((p < 0) != (c < 0)) ? -q : q);
}

void TFont::Assign(const TPersistent* source)
{
    // Only a TFont source is copied here; any other source goes to TPersistent::Assign.
    if (const TFont* f = DynamicCast<TFont>(source)) {
        FName = f->FName;
        FHeight = f->FHeight;
        FCharset = f->FCharset;
        FColor = f->FColor;
        FStyle = f->FStyle;
        FPitch = f->FPitch;
        FOrientation = f->FOrientation;
        FQuality = f->FQuality;
        // One Changed call for the whole copy rather than one per field.
        Changed();
        return;
    }
    TPersistent::Assign(source);
}

void TFont::Changed()
{
    // OnChange may be empty, so it is tested first.
    if (OnChange)
        OnChange();
}

void TFont::SetName(const QString& name)
{
    // An empty name is ignored and leaves the current name in place.
    if (!name.isEmpty() && name != FName) {
        FName = name;
        Changed();
    }
}

void TFont::SetHeight(int32_t height)
{
    if (height != FHeight) {
        FHeight = height;
        Changed();
    }
}

// Height -11 gives Size 8: MulDiv(-11, 72, 96) = -8, which is negated to 8.
int32_t TFont::Size() const { return -MulDiv(FHeight, 72, PixelsPerInch); }

// Size 8 gives MulDiv(8, 96, 72): 768/72 = 10 remainder 48, and 96 >= 72 rounds it up to 11, so
// Height becomes -11 and reading Size back answers 8.
void TFont::SetSize(int32_t size) { SetHeight(-MulDiv(size, PixelsPerInch, 72)); }

void TFont::SetCharset(TFontCharset charset)
{
    if (charset != FCharset) {
        FCharset = charset;
        Changed();
    }
}

void TFont::SetColor(TColor color)
{
    if (color != FColor) {
        FColor = color;
        Changed();
    }
}

void TFont::SetStyle(TFontStyles style)
{
    // Bits above the four styles are dropped before the comparison, so setting only extra bits
    // fires no change.
    style &= 0xF;
    if (style != FStyle) {
        FStyle = style;
        Changed();
    }
}

void TFont::SetPitch(TFontPitch pitch)
{
    if (pitch != FPitch) {
        FPitch = pitch;
        Changed();
    }
}

void TFont::SetOrientation(int32_t o)
{
    if (o != FOrientation) {
        FOrientation = o;
        Changed();
    }
}

void TFont::SetQuality(TFontQuality q)
{
    if (q != FQuality) {
        FQuality = q;
        Changed();
    }
}

bool TFont::operator==(const TFont& o) const
{
    return FName == o.FName && FHeight == o.FHeight && FCharset == o.FCharset && FColor == o.FColor &&
           FStyle == o.FStyle && FPitch == o.FPitch && FOrientation == o.FOrientation && FQuality == o.FQuality;
}

QFont TFont::ToQFont() const
{
    // Pitch, charset, orientation and colour do not reach the QFont; a Height of 0 gives a pixel
    // size of 1.
    QFont f(FName);
    // Positive heights are cell heights, negative ones character heights; both are pixels here.
    f.setPixelSize(std::max(1, std::abs(FHeight)));
    f.setBold(FStyle & fsBold);
    f.setItalic(FStyle & fsItalic);
    f.setUnderline(FStyle & fsUnderline);
    f.setStrikeOut(FStyle & fsStrikeOut);
    // Only fqNonAntialiased changes rendering; every other quality leaves Qt's default.
    f.setStyleStrategy(FQuality == TFontQuality::fqNonAntialiased ? QFont::NoAntialias : QFont::PreferDefault);
    return f;
}
