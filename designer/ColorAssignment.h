// Colours sampled from the style's own images (Assign Colors), the lightening and darkening
// of colours on the 0..240 luminance scale, and the font name and size given to every font of
// a style.
#pragma once

#include "graphics/Colors.h"
#include "rtl/Types.h"

#include <QString>
#include <initializer_list>
#include <optional>
#include <span>

class TClassInfo;
class TSeStyleSource;
enum class TSeStyleColor : uint8_t;

// "No colour".
constexpr TColor NoPartColor = TColor(0x1FFFFFFF);

// Hue, luminance and saturation, each 0..240 (hue 160 for greys).
struct THLS {
    int H = 0, L = 0, S = 0;
};
THLS ColorRGBToHLS(TColor Color);
TColor ColorHLSToRGB(const THLS& Hls);
// The colour with its luminance moved by Luminance, kept within 0..240.
TColor GetHighLightColor(TColor Color, int Luminance);
TColor GetShadowColor(TColor Color, int Luminance);
// GetShadowColor, with a white result replaced by black.
TColor SafeShadowColor(TColor Color, int Luminance);

// The pixel of the image link LinkProperty (declared by Class) of the part PartName inside
// the object ObjectPath: at the offset from the link's near edges (from Right or Bottom for a
// negative offset), or at its centre without one. NoPartColor when anything is missing, the
// link has no image, the point lies outside the image or the pixel there has alpha 0.
TColor GetPartPixel(const TSeStyleSource& Style, const QString& ObjectPath, const QString& PartName,
                    const QString& LinkProperty, std::optional<TPoint> Offset, const TClassInfo* Class);

// One sample of Assign Colors: the pixel GetPartPixel reads (the link property LinkProperty of
// Class on the part PartName of ObjectPath, at Offset) and the table entries it sets.
struct TColorSample {
    const char* ObjectPath;
    const char* PartName;
    const char* LinkProperty;
    const TClassInfo* (*Class)();
    std::optional<TPoint> Offset;
    std::initializer_list<TColor> SysColors;
    std::initializer_list<TSeStyleColor> Colors;
};
// The samples after the window colour, in the order they are taken.
std::span<const TColorSample> ColorSamples();

// Fills the colour and system-colour tables from the style's images: the window colour and
// what derives from it, then every sample with a colour (one that reads none leaves its entries).
void AssignStyleColors(TSeStyleSource& Style);
// Every font of the table, every object's font and the state fonts of text objects.
void AssignFontName(TSeStyleSource& Style, const QString& Name);
void AssignFontSize(TSeStyleSource& Style, int Size);
