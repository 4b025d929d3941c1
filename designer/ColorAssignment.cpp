/*
 * Converts colours between RGB and an integer hue, luminance and saturation scale of 0..240, and
 * lightens or darkens colours by moving their luminance on that scale. GetPartPixel reads one
 * pixel from an image link on a named part of a style object. AssignStyleColors uses it first to
 * find the window colour, which it writes with lighter and darker variants into the system and
 * style colour tables. It then walks the Samples table, writing each pixel it reads into that
 * row's entries. The font helpers apply one name or size through the style's ForEachFont.
 */
#include "designer/ColorAssignment.h"

#include "style-engine/StyleAPI.h"
#include "style-engine/StyleBitmap.h"
#include "style-engine/StyleObjects.h"
#include "style-engine/StyleSource.h"
#include "style-engine/StyleTables.h"

#include <algorithm>
#include <functional>
#include <initializer_list>

namespace {

// HLSMAX is the range of H, L and S and RGBMAX the range of a channel; UndefinedHue works out to
// 160, the hue given to greys.
constexpr int HLSMAX = 240;
constexpr int RGBMAX = 255;
constexpr int UndefinedHue = HLSMAX * 2 / 3;

// A piecewise ramp over a hue circle of 240. It rises from n1 to n2 over hues 0..40, holds n2 up
// to 120, falls back to n1 by 160, then stays n1. One wrap first lets callers pass H plus or minus
// 80, and adding 20 before dividing by 40 rounds the result: n1=0, n2=240, hue=20 gives
// (4800+20)/40 = 120.
int HueToRGB(int n1, int n2, int hue)
{
    if (hue < 0)
        hue += HLSMAX;
    if (hue > HLSMAX)
        hue -= HLSMAX;
    if (hue < HLSMAX / 6)
        return n1 + ((n2 - n1) * hue + HLSMAX / 12) / (HLSMAX / 6);
    if (hue < HLSMAX / 2)
        return n2;
    if (hue < HLSMAX * 2 / 3)
        return n1 + ((n2 - n1) * (HLSMAX * 2 / 3 - hue) + HLSMAX / 12) / (HLSMAX / 6);
    return n1;
}

// clNone and clDefault pass through untouched; any other colour goes through ColorToRGB first. Hue
// and saturation are kept, so white moved by +19 stays white after the clamp.
TColor MoveLuminance(TColor color, int luminance)
{
    if (color == clNone || color == clDefault)
        return color;
    THLS hls = ColorRGBToHLS(ColorToRGB(color));
    hls.L = std::clamp(hls.L + luminance, 0, HLSMAX);
    return ColorHLSToRGB(hls);
}

} // namespace

THLS ColorRGBToHLS(TColor color)
{
    const int r = GetRValue(color), g = GetGValue(color), b = GetBValue(color);
    const int cMax = std::max({r, g, b}), cMin = std::min({r, g, b});
    THLS hls;
    // The midpoint of the largest and smallest channel, rescaled with rounding: pure red gives
    // (255*240+255)/510 = 120.
    hls.L = ((cMax + cMin) * HLSMAX + RGBMAX) / (2 * RGBMAX);
    if (cMax == cMin) {
        hls.S = 0;
        hls.H = UndefinedHue;
        return hls;
    }
    const int d = cMax - cMin;
    // Saturation is the spread divided by the room available: cMax+cMin in the dark half, 510
    // minus that in the light half. For pure red, d=255 and L=120, giving (61200+127)/255 = 240.
    if (hls.L <= HLSMAX / 2)
        hls.S = (d * HLSMAX + (cMax + cMin) / 2) / (cMax + cMin);
    else
        hls.S = (d * HLSMAX + (2 * RGBMAX - cMax - cMin) / 2) / (2 * RGBMAX - cMax - cMin);
    // Each channel's distance below the maximum, scaled to 0..40. For pure red rd=0, gd=40 and
    // bd=40, so H = bd-gd = 0.
    const int rd = ((cMax - r) * (HLSMAX / 6) + d / 2) / d;
    const int gd = ((cMax - g) * (HLSMAX / 6) + d / 2) / d;
    const int bd = ((cMax - b) * (HLSMAX / 6) + d / 2) / d;
    if (r == cMax)
        hls.H = bd - gd;
    else if (g == cMax)
        hls.H = HLSMAX / 3 + rd - bd;
    else
        hls.H = HLSMAX * 2 / 3 + gd - rd;
    if (hls.H < 0)
        hls.H += HLSMAX;
    if (hls.H > HLSMAX)
        hls.H -= HLSMAX;
    return hls;
}

TColor ColorHLSToRGB(const THLS& hls)
{
    // With no saturation the result is a grey of L*255/240 in each channel.
    if (hls.S == 0) {
        const int v = hls.L * RGBMAX / HLSMAX;
        return RGB(uint8_t(v), uint8_t(v), uint8_t(v));
    }
    // m2 and m1 are the upper and lower channel levels on the 0..240 scale. Red reads the ramp at
    // H+80, green at H and blue at H-80. For H=0, L=120, S=240: m2=240 and m1=0, red at hue 80
    // gives 255, green 0 and blue 0.
    const int m2 = hls.L <= HLSMAX / 2 ? (hls.L * (HLSMAX + hls.S) + HLSMAX / 2) / HLSMAX
                                       : hls.L + hls.S - (hls.L * hls.S + HLSMAX / 2) / HLSMAX;
    const int m1 = 2 * hls.L - m2;
    auto channel = [&](int hue) {
        return uint8_t(std::clamp((HueToRGB(m1, m2, hue) * RGBMAX + HLSMAX / 2) / HLSMAX, 0, RGBMAX));
    };
    return RGB(channel(hls.H + HLSMAX / 3), channel(hls.H), channel(hls.H - HLSMAX / 3));
}

// The two are the same move; the sign of Luminance decides lighter or darker.
TColor GetHighLightColor(TColor Color, int Luminance) { return MoveLuminance(Color, Luminance); }
TColor GetShadowColor(TColor Color, int Luminance) { return MoveLuminance(Color, Luminance); }

TColor SafeShadowColor(TColor Color, int Luminance)
{
    const TColor c = GetShadowColor(Color, Luminance);
    return c == TColor(0xFFFFFF) ? TColor(0) : c;
}

TColor GetPartPixel(const TSeStyleSource& Style, const QString& ObjectPath, const QString& PartName,
                    const QString& LinkProperty, std::optional<TPoint> Offset, const TClassInfo* Class)
{
    TSeStyleObject* object = Style.GetObjectByName(ObjectPath);
    if (!object || !Class)
        return NoPartColor;
    TSeStyleObject* part = object->FindObjectByName(PartName);
    if (!part || !part->InheritsFrom(Class))
        return NoPartColor;
    const PPropInfo prop = Class->FindProperty(LinkProperty);
    if (!prop || !prop->GetObj)
        return NoPartColor;
    // The part must inherit Class and the property must be object-typed before its value is cast
    // to an image link.
    const auto* link = DynamicCast<TseBitmapLink>(GetObjectProp(part, prop));
    if (!link)
        return NoPartColor;
    const TRect r = link->Rect();
    int x, y;
    // A negative offset counts back from Right or Bottom. With Left 10 and Right 30, X=-2 gives
    // 28, X=2 gives 12, and no offset gives the centre, 20.
    if (Offset) {
        x = (Offset->X < 0 ? r.Right : r.Left) + Offset->X;
        y = (Offset->Y < 0 ? r.Bottom : r.Top) + Offset->Y;
    } else {
        x = r.Left + (r.Right - r.Left) / 2;
        y = r.Top + (r.Bottom - r.Top) / 2;
    }
    TseBitmap* image = link->Image();
    // A point outside the pixels has no colour, nor has one where the picture is fully
    // transparent (its colour bytes are whatever was left there, often black).
    if (!image || x < 0 || y < 0 || x >= image->Width() || y >= image->Height() || (image->Pixel(x, y) >> 24) == 0)
        return NoPartColor;
    // The mask keeps 24 colour bits, so a read colour can never equal NoPartColor.
    return TColor(image->Canvas()->Pixel(x, y)) & 0x00FFFFFF;
}

namespace {

using C = TSeStyleColor;
// Each row gives a path, part, link property, class getter, optional offset, system colours and
// style colours. The two SpeedButton rows read 2 pixels in from the left edge, one 2 below the top
// and one 2 above the bottom.
const TColorSample Samples[] = {
    {"Edit\\Frame", "Bitmap", "Bitmap", &TSeBitmapObject::StaticClassInfo, std::nullopt, {clWindow},
     {C::ktcComboBox, C::ktcComboBoxDisabled, C::ktcGrid, C::ktcEdit, C::ktcEditDisabled, C::ktcListBox,
      C::ktcListBoxDisabled, C::ktcListView, C::ktcTreeView, C::ktcCategoryButtons, C::ktcCategoryPanelGroup}},
    {"Form\\Image", "LeftBorder", "ActiveBitmap", &TSeActiveBitmap::StaticClassInfo, std::nullopt, {clActiveBorder, clWindowFrame}, {}},
    {"Form\\Image", "LeftBorder", "Bitmap", &TSeActiveBitmap::StaticClassInfo, std::nullopt, {clInactiveBorder}, {}},
    {"Form\\Image", "Title", "Bitmap", &TSeActiveBitmap::StaticClassInfo, std::nullopt, {clInactiveCaption}, {}},
    {"Form\\Image", "Title", "ActiveBitmap", &TSeActiveBitmap::StaticClassInfo, std::nullopt, {clActiveCaption}, {}},
    {"SpeedButton", "Face", "Bitmap", &TSeButtonObject::StaticClassInfo, TPoint{2, 2}, {}, {C::ktcGenericGradientBase}},
    {"SpeedButton", "Face", "Bitmap", &TSeButtonObject::StaticClassInfo, TPoint{2, -2}, {}, {C::ktcGenericGradientEnd}},
    {"Button", "Face", "Bitmap", &TSeButtonObject::StaticClassInfo, std::nullopt, {}, {C::ktcButton}},
    {"Button", "Face", "BitmapDisabled", &TSeButtonObject::StaticClassInfo, std::nullopt, {}, {C::ktcButtonDisabled}},
    {"Button", "Face", "BitmapFocused", &TSeButtonObject::StaticClassInfo, std::nullopt, {}, {C::ktcButtonFocused}},
    {"Button", "Face", "BitmapHot", &TSeButtonObject::StaticClassInfo, std::nullopt, {}, {C::ktcButtonHot, C::ktcSplitter}},
    {"Button", "Face", "BitmapPressed", &TSeButtonObject::StaticClassInfo, std::nullopt, {}, {C::ktcButtonPressed}},
    {"MenuBar", "Frame", "Bitmap", &TSeButtonObject::StaticClassInfo, std::nullopt, {clMenu}, {}},
    {"MenuBar", "Item", "ActiveBitmap", &TSeActiveBitmap::StaticClassInfo, std::nullopt, {clHighlight}, {}},
    {"ScrollBar", "VertSlider", "Bitmap", &TSeButtonObject::StaticClassInfo, std::nullopt, {clScrollBar}, {}},
};

} // namespace

std::span<const TColorSample> ColorSamples() { return Samples; }

void AssignStyleColors(TSeStyleSource& Style)
{
    TSeStyleColors& colors = *Style.Colors();
    TSeStyleSysColors& sys = *Style.SysColors();
    const TClassInfo* bitmapObject = TSeBitmapObject::StaticClassInfo();

    // The window colour and what derives from it.
    TColor w = NoPartColor;
    // The window colour is the Client's Color. When the client has a child named "bitmap", the
    // pixel at (1,1) of the Client bitmap replaces it, even when that read gives NoPartColor,
    // which then skips the whole block below.
    if (TSeStyleObject* image = Style.GetObjectByName(QStringLiteral("Form\\Image")))
        if (TSeStyleObject* client = image->FindObjectByName(QStringLiteral("Client"))) {
            w = client->Color();
            if (client->FindObjectByName(QStringLiteral("bitmap")))
                w = GetPartPixel(Style, QStringLiteral("Form\\Image"), QStringLiteral("Client"), QStringLiteral("Bitmap"),
                                 TPoint{1, 1}, bitmapObject);
        }
    if (w != NoPartColor) {
        for (TColor c : {clBtnFace, clBackground, clAppWorkSpace})
            sys.SetColor(c, w);
        for (TSeStyleColor c : {TSeStyleColor::ktcWindow, TSeStyleColor::ktcPanel, TSeStyleColor::ktcPanelDisabled})
            colors.SetColor(c, w);
        // Highlights lighten by 19 and 28 and shadows darken by 50 and 75. SafeShadowColor turns a
        // white shadow into black.
        sys.SetColor(clBtnHighlight, GetHighLightColor(w, 19));
        sys.SetColor(clBtnShadow, SafeShadowColor(w, -50));
        sys.SetColor(cl3DDkShadow, SafeShadowColor(w, -75));
        colors.SetColor(TSeStyleColor::ktcCategoryButtonsGradientEnd, SafeShadowColor(w, -50));
        colors.SetColor(TSeStyleColor::ktcToolBarGradientEnd, SafeShadowColor(w, -50));
        const TColor l = GetHighLightColor(w, 28);
        sys.SetColor(cl3DLight, l);
        for (TSeStyleColor c : {TSeStyleColor::ktcCategoryButtonsGradientBase, TSeStyleColor::ktcToolBarGradientBase,
                                TSeStyleColor::ktcHintGradientBase})
            colors.SetColor(c, l);
        sys.SetColor(clInfoBk, l);
        colors.SetColor(TSeStyleColor::ktcHintGradientEnd, GetHighLightColor(w, 28));
    }

    // Runs after the window block; a sample that reads NoPartColor is skipped and leaves its
    // entries as they were.
    for (const TColorSample& row : ColorSamples()) {
        const TColor c = GetPartPixel(Style, QString::fromUtf8(row.ObjectPath), QString::fromUtf8(row.PartName),
                                      QString::fromUtf8(row.LinkProperty), row.Offset, row.Class());
        if (c == NoPartColor)
            continue;
        for (TColor s : row.SysColors)
            sys.SetColor(s, c);
        for (TSeStyleColor s : row.Colors)
            colors.SetColor(s, c);
    }
}

void AssignFontName(TSeStyleSource& Style, const QString& Name)
{
    Style.ForEachFont([&](TFont& f) { f.SetName(Name); });
}

void AssignFontSize(TSeStyleSource& Style, int Size)
{
    Style.ForEachFont([&](TFont& f) { f.SetSize(Size); });
}
