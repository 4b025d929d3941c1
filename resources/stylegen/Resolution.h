// Objects for 1.5x, 2.0x and 3.0x graphics, derived from a style's base objects by the
// designer's rules: a sibling named with the suffix whose links point at the same rectangles,
// scaled, of the image named with the suffix, and whose margins are scaled.
#pragma once

#include <QString>

class TSeStyleSource;

namespace stylegen {

// "style.png" with "15x" gives "style15x.png"; a name without a dot gives the name, the
// suffix and the name again.
QString SuffixedImageName(const QString& name, const QString& suffix);

// Adds (or leaves) the variants of Factor (1.5, 2.0 or 3.0) of every base object of Doc. The
// images named with the suffix must be in Doc already. A variant keeps its base's place: one
// whose base is aligned to an edge is not aligned itself, so that it takes no room from its
// siblings at the resolutions where it is not drawn.
void AddResolutionObjects(TSeStyleSource& doc, double factor);

} // namespace stylegen
