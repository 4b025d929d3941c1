// Colours sampled from the style's own images (Assign Colors), the lightening and darkening
// of colours on the 0..240 luminance scale, and the font name and size given to every font of
// a style.
#pragma once

#include "graphics/Colors.h"
#include "rtl/Types.h"

#include <QString>
#include <optional>

class TClassInfo;
class TSeStyleSource;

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

// Fills the colour and system-colour tables from the style's images.
void AssignStyleColors(TSeStyleSource& Style);
// Every font of the table, every object's font and the state fonts of text objects.
void AssignFontName(TSeStyleSource& Style, const QString& Name);
void AssignFontSize(TSeStyleSource& Style, int Size);
