/*
 * Implements the colour arithmetic and QPainter drawing helpers declared in Paint.h. Each drawing
 * function brackets its work in save and restore, so the caller's pen, brush and render hints come
 * back unchanged. Triangle and Chevron share one private vertex builder, Pointing, so a filled
 * arrow and an open chevron for the same direction and rectangle outline the same shape.
 */
#include "stylegen/Paint.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <cmath>
#include <algorithm>

namespace stylegen {

QColor Fade(const QColor& c, double opacity)
{
    QColor r = c;
    // Scales the existing alpha instead of replacing it: alpha 0.8 at opacity 0.5 gives 0.4, and
    // opacity 2 gives 1.6, clamped to 1.
    r.setAlphaF(std::clamp(c.alphaF() * opacity, 0.0, 1.0));
    return r;
}

QColor Mix(const QColor& a, const QColor& b, double t)
{
    // Interpolates each channel, alpha included, linearly in RGB; t = 0.5 gives the per-channel
    // average, and t itself is not clamped.
    auto lerp = [t](double x, double y) { return x + (y - x) * t; };
    return QColor::fromRgbF(float(lerp(a.redF(), b.redF())), float(lerp(a.greenF(), b.greenF())),
                            float(lerp(a.blueF(), b.blueF())), float(lerp(a.alphaF(), b.alphaF())));
}

double Contrast(const QColor& a, const QColor& b)
{
    auto luminance = [](const QColor& c) {
        // Relative luminance as in the WCAG contrast ratio: each channel is linearised, then
        // weighted, with green counting most; alpha is ignored.
        auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    // Lighter over darker, each offset by 0.05, so argument order does not matter; two equal
    // colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QBrush VGradient(const QRectF& r, const QColor& top, const QColor& bottom)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    return QBrush(g);
}

void Box(QPainter& p, const QRectF& r, double radius, const QBrush& fill, const QColor& border, double line)
{
    p.save();
    // A fully transparent border or a zero width draws no outline and leaves r uninset.
    const bool stroke = border.alpha() > 0 && line > 0;
    const QRectF inner = stroke ? r.adjusted(line / 2, line / 2, -line / 2, -line / 2) : r;
    p.setPen(stroke ? QPen(border, line) : QPen(Qt::NoPen));
    p.setBrush(fill);
    if (radius > 0)
        p.drawRoundedRect(inner, radius, radius);
    else
        p.drawRect(inner);
    p.restore();
}

void CheckMark(QPainter& p, const QRectF& r, const QColor& color, double width)
{
    p.save();
    QPen pen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    QPainterPath path;
    // Three fractional points of r, so the mark scales with its box; the round caps reach half the
    // pen width beyond them.
    path.moveTo(r.left() + r.width() * 0.12, r.top() + r.height() * 0.52);
    path.lineTo(r.left() + r.width() * 0.40, r.top() + r.height() * 0.80);
    path.lineTo(r.left() + r.width() * 0.88, r.top() + r.height() * 0.18);
    p.drawPath(path);
    p.restore();
}

namespace {
// The vertices span all of r: the tip sits mid-side on the side Dir names, and the base lies along
// the opposite side.
QPolygonF Pointing(const QRectF& r, Dir dir)
{
    const QPointF c = r.center();
    const double w = r.width() / 2, h = r.height() / 2;
    switch (dir) {
    case Dir::Left: return QPolygonF({QPointF(c.x() + w, c.y() - h), QPointF(c.x() - w, c.y()), QPointF(c.x() + w, c.y() + h)});
    case Dir::Right: return QPolygonF({QPointF(c.x() - w, c.y() - h), QPointF(c.x() + w, c.y()), QPointF(c.x() - w, c.y() + h)});
    case Dir::Up: return QPolygonF({QPointF(c.x() - w, c.y() + h), QPointF(c.x(), c.y() - h), QPointF(c.x() + w, c.y() + h)});
    case Dir::Down: return QPolygonF({QPointF(c.x() - w, c.y() - h), QPointF(c.x(), c.y() + h), QPointF(c.x() + w, c.y() - h)});
    }
    return {};
}
} // namespace

void Triangle(QPainter& p, const QRectF& r, Dir dir, const QColor& color)
{
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPolygon(Pointing(r, dir));
    p.restore();
}

void Chevron(QPainter& p, const QRectF& r, Dir dir, const QColor& color, double width)
{
    p.save();
    p.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    // Inset by half the pen width so the round caps and joins stay inside r; drawn as a polyline,
    // the base stays open.
    const QRectF inner = r.adjusted(width / 2, width / 2, -width / 2, -width / 2);
    p.drawPolyline(Pointing(inner, dir));
    p.restore();
}

void CaptionSymbol(QPainter& p, const QRectF& r, CaptionGlyph glyph, const QColor& color, double size, double width)
{
    p.save();
    QRectF s(0, 0, size, size);
    s.moveCenter(r.center());
    // Snap to the pixel grid so that thin lines stay sharp.
    s.moveTopLeft(QPointF(std::round(s.left()) + width / 2, std::round(s.top()) + width / 2));
    s.setSize(QSizeF(size - width, size - width));
    QPen pen(color, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    switch (glyph) {
    case CaptionGlyph::Close:
        // Diagonals need antialiasing; the other glyphs turn it off so their axis-aligned lines
        // stay one pixel sharp.
        p.setRenderHint(QPainter::Antialiasing, true);
        p.drawLine(s.topLeft(), s.bottomRight());
        p.drawLine(s.topRight(), s.bottomLeft());
        break;
    case CaptionGlyph::Maximize:
        p.setRenderHint(QPainter::Antialiasing, false);
        p.drawRect(s);
        break;
    case CaptionGlyph::Restore: {
        p.setRenderHint(QPainter::Antialiasing, false);
        // Offset between the two overlapping windows; size 10 gives round(2.5) = 3. The back
        // rectangle is drawn only as its segments outside the front one, so the front one reads as
        // lying on top.
        const double d = std::round(size * 0.25);
        const QRectF back = s.adjusted(d, 0, 0, -d);
        const QRectF front = s.adjusted(0, d, -d, 0);
        p.drawRect(front);
        p.drawLine(QPointF(back.left(), front.top()), QPointF(back.left(), back.top()));
        p.drawLine(back.topLeft(), back.topRight());
        p.drawLine(back.topRight(), QPointF(back.right(), back.bottom()));
        p.drawLine(QPointF(back.right(), back.bottom()), QPointF(front.right(), back.bottom()));
        break;
    }
    case CaptionGlyph::Minimize:
        p.setRenderHint(QPainter::Antialiasing, false);
        p.drawLine(QPointF(s.left(), s.center().y()), QPointF(s.right(), s.center().y()));
        break;
    }
    p.restore();
}

} // namespace stylegen
