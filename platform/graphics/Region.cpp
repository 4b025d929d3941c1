/*
 * Builds pixel regions from lists of rectangles and from rounded rectangles, and lists a region's
 * rectangles back out. Lists are united pairwise in halves. A rounded rectangle becomes one
 * rectangle per pixel row, inset where the row crosses a corner ellipse.
 */
#include "graphics/Region.h"

#include <algorithm>
#include <cmath>

namespace {

// Union of Rects[first, last), halved recursively so that large sets stay fast.
QRegion UniteRange(const std::vector<TRect>& rects, size_t first, size_t last)
{
    // Needs a non-empty range; the constructor skips the call for an empty vector. An empty
    // rectangle adds nothing to the union.
    if (last - first == 1)
        return rects[first].IsEmpty() ? QRegion() : QRegion(rects[first].ToQRect());
    // Five rectangles split as [0,2) and [2,5), so each union joins two halves of similar size.
    const size_t mid = first + (last - first) / 2;
    return UniteRange(rects, first, mid).united(UniteRange(rects, mid, last));
}

} // namespace

TRegion::TRegion(const std::vector<TRect>& rects)
{
    if (!rects.empty())
        FRegion = UniteRange(rects, 0, rects.size());
}

TRegion TRegion::FromRect(const TRect& rect)
{
    return rect.IsEmpty() ? TRegion() : TRegion(QRegion(rect.ToQRect()));
}

TRegion TRegion::FromRoundRect(const TRect& rect, int32_t ellipseWidth, int32_t ellipseHeight)
{
    if (rect.IsEmpty())
        return TRegion();
    // Radii are half the ellipse size, clamped to [0, width] and [0, height]; a width under 1
    // gives a radius under 0.5 and a plain rectangle.
    const double rx = std::min(std::max(ellipseWidth, 0), rect.Width()) / 2.0;
    const double ry = std::min(std::max(ellipseHeight, 0), rect.Height()) / 2.0;
    if (rx < 0.5 || ry < 0.5)
        return FromRect(rect);
    std::vector<TRect> rows;
    for (int32_t y = rect.Top; y < rect.Bottom; ++y) {
        // Each row is sampled at its pixel centre; dy is how far that centre lies into the top or
        // bottom corner band, and middle rows keep dy 0 and no inset.
        const double yc = y + 0.5;
        double dy = 0;
        if (yc < rect.Top + ry)
            dy = rect.Top + ry - yc;
        else if (yc > rect.Bottom - ry)
            dy = yc - (rect.Bottom - ry);
        // For TRect(0,0,20,10) with 8 x 8, rx = ry = 4 and row 0 has dy = 3.5, so inset = 4 - 4 *
        // sqrt(1 - 0.765625) = 2.06, rounded to 2: row 0 spans x 2 to 18.
        const double inset = rx - rx * std::sqrt(std::max(0.0, 1.0 - (dy / ry) * (dy / ry)));
        const int32_t i = int32_t(std::lround(inset));
        rows.push_back(TRect(rect.Left + i, y, rect.Right - i, y + 1));
    }
    return TRegion(rows);
}

std::vector<TRect> TRegion::Rects() const
{
    std::vector<TRect> out;
    // The rectangles come in the order QRegion stores them.
    for (const QRect& r : FRegion)
        out.push_back(TRect::FromQRect(r));
    return out;
}
