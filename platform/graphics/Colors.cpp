/*
 * Maps colour values to and from their cl identifiers and text, and resolves system colours to
 * fixed RGB values. Idents drives ColorToIdent, IdentToColor and GetColorValues by linear search,
 * and the TColor type info routes its identifier conversions through those same two functions, so
 * streaming and ColorToString/StringToColor agree on names. ColorToRGB turns a colour whose high
 * byte is $FF into an entry of SystemPalette, and ToQColor builds on it, so a colour handed to Qt
 * through ToQColor is resolved first.
 */
#include "graphics/Colors.h"

#include <array>

namespace {

// One name for one colour value; Name points at a static Latin-1 literal.
struct ColorIdent {
    TColor Value;
    const char* Name;
};

// Identifier table; the first entry of a value names it.
constexpr std::array<ColorIdent, 52> Idents = {{
    {clBlack, "clBlack"}, {clMaroon, "clMaroon"}, {clGreen, "clGreen"}, {clOlive, "clOlive"},
    {clNavy, "clNavy"}, {clPurple, "clPurple"}, {clTeal, "clTeal"}, {clGray, "clGray"},
    {clSilver, "clSilver"}, {clRed, "clRed"}, {clLime, "clLime"}, {clYellow, "clYellow"},
    {clBlue, "clBlue"}, {clFuchsia, "clFuchsia"}, {clAqua, "clAqua"}, {clWhite, "clWhite"},
    {clMoneyGreen, "clMoneyGreen"}, {clSkyBlue, "clSkyBlue"}, {clCream, "clCream"},
    {clMedGray, "clMedGray"}, {clActiveBorder, "clActiveBorder"},
    {clActiveCaption, "clActiveCaption"}, {clAppWorkSpace, "clAppWorkSpace"},
    {clBackground, "clBackground"}, {clBtnFace, "clBtnFace"}, {clBtnHighlight, "clBtnHighlight"},
    {clBtnShadow, "clBtnShadow"}, {clBtnText, "clBtnText"}, {clCaptionText, "clCaptionText"},
    {clDefault, "clDefault"}, {clGradientActiveCaption, "clGradientActiveCaption"},
    {clGradientInactiveCaption, "clGradientInactiveCaption"}, {clGrayText, "clGrayText"},
    {clHighlight, "clHighlight"}, {clHighlightText, "clHighlightText"}, {clHotLight, "clHotLight"},
    {clInactiveBorder, "clInactiveBorder"}, {clInactiveCaption, "clInactiveCaption"},
    {clInactiveCaptionText, "clInactiveCaptionText"}, {clInfoBk, "clInfoBk"},
    {clInfoText, "clInfoText"}, {clMenu, "clMenu"}, {clMenuBar, "clMenuBar"},
    {clMenuHighlight, "clMenuHighlight"}, {clMenuText, "clMenuText"}, {clNone, "clNone"},
    {clScrollBar, "clScrollBar"}, {cl3DDkShadow, "cl3DDkShadow"}, {cl3DLight, "cl3DLight"},
    {clWindow, "clWindow"}, {clWindowFrame, "clWindowFrame"}, {clWindowText, "clWindowText"},
}};

// Fixed palette of the system colours, indexed by system colour number, as $00BBGGRR.
constexpr std::array<TColor, 31> SystemPalette = {
    0xC8C8C8, // scroll bar
    0x000000, // background
    0xD1B499, // active caption
    0xDBCDBF, // inactive caption
    0xF0F0F0, // menu
    0xFFFFFF, // window
    0x646464, // window frame
    0x000000, // menu text
    0x000000, // window text
    0x000000, // caption text
    0xB4B4B4, // active border
    0xFCF7F4, // inactive border
    0xABABAB, // application workspace
    0xD77800, // highlight
    0xFFFFFF, // highlight text
    0xF0F0F0, // button face
    0xA0A0A0, // button shadow
    0x6D6D6D, // grey text
    0x000000, // button text
    0x000000, // inactive caption text
    0xFFFFFF, // button highlight
    0x696969, // 3D dark shadow
    0xE3E3E3, // 3D light
    0x000000, // info text
    0xE1FFFF, // info background
    0x000000, // (unused)
    0xCC6600, // hot light
    0xEAD1B9, // gradient active caption
    0xF2E4D7, // gradient inactive caption
    0xFF9933, // menu highlight
    0xF0F0F0, // menu bar
};

} // namespace

PTypeInfo TypeInfoTColor()
{
    // Built once, on the first call; release() hands the object to the static pointer, which keeps
    // it for the rest of the program.
    static const PTypeInfo t = [] {
        auto info = MakeIntegerType("TColor", INT32_MIN, INT32_MAX);
        // A colour with no entry in Idents answers false here, exactly as ColorToIdent does.
        info->IntToIdent = [](int64_t v, QString& ident) { return ColorToIdent(TColor(v), ident); };
        info->IdentToInt = [](const QString& ident, int64_t& v) {
            TColor c;
            if (!IdentToColor(ident, c))
                return false;
            v = c;
            return true;
        };
        return info.release();
    }();
    return t;
}

void GetColorValues(const std::function<void(const QString&)>& proc)
{
    for (const ColorIdent& c : Idents)
        proc(QString::fromLatin1(c.Name));
}

bool ColorToIdent(TColor color, QString& ident)
{
    for (const ColorIdent& c : Idents)
        if (c.Value == color) {
            ident = QString::fromLatin1(c.Name);
            return true;
        }
    return false;
}

bool IdentToColor(const QString& ident, TColor& color)
{
    // SameText compares without regard to case, so "CLRED" finds clRed.
    for (const ColorIdent& c : Idents)
        if (SysUtils::SameText(ident, QLatin1String(c.Name))) {
            color = c.Value;
            return true;
        }
    return false;
}

QString ColorToString(TColor color)
{
    QString ident;
    if (ColorToIdent(color, ident))
        return ident;
    // A colour with no identifier comes out as '$' followed by eight hex digits of its unsigned
    // value.
    return '$' + SysUtils::IntToHex(uint32_t(color), 8);
}

TColor StringToColor(const QString& text)
{
    TColor color;
    if (IdentToColor(SysUtils::Trim(text), color))
        return color;
    const auto v = SysUtils::TryStrToInt64(text);
    // Anything from INT32_MIN to UINT32_MAX is accepted, so both the signed and the unsigned
    // reading of a 32-bit colour work: -1 and 4294967295 both give the bits $FFFFFFFF.
    if (!v || *v < INT32_MIN || *v > int64_t(UINT32_MAX))
        throw EConvertError(QString("'%1' is not a valid integer value").arg(text));
    return TColor(uint32_t(*v));
}

// A system colour carries $FF in its high byte, and its low byte is the palette index.
bool IsSystemColor(TColor color) { return (uint32_t(color) & 0xFF000000u) == 0xFF000000u; }

TColor ColorToRGB(TColor color)
{
    if (IsSystemColor(color)) {
        // Only the low byte indexes the palette and the middle bytes are ignored: $FF00000F and
        // $FF12340F both give entry 15 (button face), while indexes 31 and up give clBlack.
        const uint32_t index = uint32_t(color) & 0xFF;
        return index < SystemPalette.size() ? SystemPalette[index] : clBlack;
    }
    return color;
}

QColor ToQColor(TColor color, int alpha)
{
    // Resolved first, so a system colour reaches Qt as its palette RGB; alpha comes from the
    // caller, not from the colour's high byte.
    const TColor c = ColorToRGB(color);
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c), alpha);
}
