// A region of pixels made of rectangles: the stand-in of a window region handle.
#pragma once

#include "rtl/Types.h"

#include <QRegion>
#include <vector>

class TRegion {
public:
    TRegion() = default;
    explicit TRegion(const QRegion& region) : FRegion(region) {}
    // The rectangles as given (right and bottom exclusive), united.
    explicit TRegion(const std::vector<TRect>& rects);

    static TRegion FromRect(const TRect& rect);
    // A rectangle from (Left, Top) to (Right, Bottom) with corners cut by an ellipse of
    // EllipseWidth x EllipseHeight.
    static TRegion FromRoundRect(const TRect& rect, int32_t ellipseWidth, int32_t ellipseHeight);

    bool IsEmpty() const { return FRegion.isEmpty(); }
    bool Contains(const TPoint& p) const { return FRegion.contains(QPoint(p.X, p.Y)); }
    TRect BoundingRect() const { return TRect::FromQRect(FRegion.boundingRect()); }
    // The rectangles in y-x banded order.
    std::vector<TRect> Rects() const;

    void Unite(const TRegion& other) { FRegion = FRegion.united(other.FRegion); }
    void Offset(int32_t dx, int32_t dy) { FRegion.translate(dx, dy); }

    const QRegion& ToQRegion() const { return FRegion; }
    friend bool operator==(const TRegion& a, const TRegion& b) { return a.FRegion == b.FRegion; }

private:
    QRegion FRegion;
};
