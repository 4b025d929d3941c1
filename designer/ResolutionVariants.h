// Objects for 1.5x, 2.0x and 3.0x graphics: siblings named with the resolution's suffix whose
// image links point into the suffixed images with scaled rectangles and margins.
#pragma once

#include "rtl/Types.h"

#include <QString>

class TSeStyleObject;
class TSeStyleSource;

struct TResolution {
    const char* Suffix; // "15x"
    const char* Label;  // "1.5x"
    double Factor;
};
inline constexpr TResolution Resolutions[] = {{"15x", "1.5x", 1.5}, {"20x", "2.0x", 2.0}, {"30x", "3.0x", 3.0}};

// The name of an image's variant: the suffix before the last dot, or appended when there is
// none ("x.png" -> "x15x.png", "a.icon.png" -> "a.icon15x.png", "bg" -> "bg15x"); empty for
// an empty name.
QString SuffixedImageName(const QString& Name, const QString& Suffix);
// Each edge position and each size scaled and rounded half to even.
TRect ScaleRect(const TRect& R, double Factor);

// The first base image (no suffix in its name) that has no variant of Suffix; empty when every
// one has.
QString FirstImageWithoutVariant(const TSeStyleSource& Style, const QString& Suffix);

// Adds or updates the variants of Suffix below StyleObject (a top-level object or any other).
void AddResolutionObject(TSeStyleSource& Style, TSeStyleObject& StyleObject, const TResolution& Resolution);
// Takes every non-top-level bitmap object whose name holds Suffix out of the style and frees it;
// answers how many were taken out.
int RemoveResolutionObjects(TSeStyleObject& StyleObject, const QString& Suffix);
