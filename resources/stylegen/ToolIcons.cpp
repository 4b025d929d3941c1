/*
 * Draws named toolbar icons with QPainter on a square grid of ToolIconSize units. DrawToolIcon
 * centres the largest square in the target rectangle and builds a Grid that maps units to pixels.
 * It then runs the drawing function stored under the name, or draws a small dot for an unknown
 * name. Each function first picks Stroke or Fill, which set the pen and brush used by the
 * following shapes, then draws in grid units through the Grid's helpers. The painter is saved and
 * restored around the call, so the caller's pen, brush and hints come back unchanged.
 */
#include "stylegen/ToolIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>

namespace stylegen {

namespace {

// Drawing on a grid of ToolIconSize units laid over the icon's square.
struct Grid {
    QPainter& p;
    QRectF r;
    double s; // pixels a unit
    QColor c;

    // Maps grid units to pixels. For example, with the square at (10, 20) and s = 2, P(3, 4) is
    // (16, 28).
    QPointF P(double x, double y) const { return QPointF(r.left() + x * s, r.top() + y * s); }
    QRectF R(double x, double y, double w, double h) const { return QRectF(P(x, y), QSizeF(w * s, h * s)); }
    void Stroke(double width = 2) const
    {
        // The pen width is given in units and scaled by s, so lines thicken as the icon grows.
        // Round caps and joins soften line ends and corners.
        p.setPen(QPen(c, width * s, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // With no brush, closed shapes drawn after Stroke are outlines only.
        p.setBrush(Qt::NoBrush);
    }
    void Fill() const
    {
        p.setPen(Qt::NoPen);
        p.setBrush(c);
    }
    void Line(double x1, double y1, double x2, double y2) const { p.drawLine(P(x1, y1), P(x2, y2)); }
    // Lines draws an open polyline. Polygon closes the shape and fills it with the current brush.
    void Lines(std::initializer_list<QPointF> points) const
    {
        QPolygonF poly;
        for (const QPointF& q : points)
            poly << P(q.x(), q.y());
        p.drawPolyline(poly);
    }
    void Polygon(std::initializer_list<QPointF> points) const
    {
        QPolygonF poly;
        for (const QPointF& q : points)
            poly << P(q.x(), q.y());
        p.drawPolygon(poly);
    }
    // Three rows of a list, from Left to 20 (drawer, details).
    void Rows(double left) const
    {
        // Draws three lines at heights 6, 12 and 18, ending at 20.
        for (double y : {6.0, 12.0, 18.0})
            Line(left, y, 20, y);
    }
    // A filled disc with a white minus, or plus, sign (an item's delete and add buttons).
    void RoundSign(bool plus) const
    {
        Fill();
        p.drawEllipse(R(3, 3, 18, 18));
        // The sign uses a white pen whatever the icon colour, so it stays visible on the filled
        // disc.
        p.setPen(QPen(Qt::white, 2.4 * s, Qt::SolidLine, Qt::RoundCap));
        Line(8, 12, 16, 12);
        if (plus)
            Line(12, 8, 12, 16);
    }
    // An arrow along a line with its head at the end.
    void Arrow(double x1, double y1, double x2, double y2) const
    {
        Stroke();
        Line(x1, y1, x2, y2);
        // Each head arm runs 6 units back from the tip, 0.7 radians off the line. For arrowdown,
        // (12, 4) to (12, 20), the left arm starts near (8.13, 15.41).
        const double a = std::atan2(y2 - y1, x2 - x1), head = 6;
        Lines({QPointF(x2 - head * std::cos(a - 0.7), y2 - head * std::sin(a - 0.7)), QPointF(x2, y2),
               QPointF(x2 - head * std::cos(a + 0.7), y2 - head * std::sin(a + 0.7))});
    }
};

using Icon = std::function<void(const Grid&)>;

const std::map<QString, Icon>& Icons()
{
    // Built once. Lookup matches the whole name with case taken into account.
    static const std::map<QString, Icon> icons = {
        {"stop", [](const Grid& g) { g.Stroke(2.2); g.Line(6, 6, 18, 18); g.Line(18, 6, 6, 18); }},
        {"prior", [](const Grid& g) { g.Stroke(2.2); g.Lines({{15, 5}, {8, 12}, {15, 19}}); }},
        {"next", [](const Grid& g) { g.Stroke(2.2); g.Lines({{9, 5}, {16, 12}, {9, 19}}); }},
        {"search",
         [](const Grid& g) {
             g.Stroke();
             g.p.drawEllipse(g.R(4, 4, 11, 11));
             // The handle is drawn thicker than the lens ring.
             g.Stroke(2.6);
             g.Line(13.5, 13.5, 19.5, 19.5);
         }},
        {"info",
         [](const Grid& g) {
             g.Stroke(1.6);
             g.p.drawEllipse(g.R(3, 3, 18, 18));
             g.Fill();
             // The dot and the stem are filled inside the outlined circle.
             g.p.drawEllipse(g.R(10.8, 6.5, 2.4, 2.4));
             g.p.drawRect(g.R(11, 10.5, 2, 7));
         }},
        {"action",
         [](const Grid& g) {
             g.Stroke(1.8);
             // The box is drawn open at the top around the arrow's shaft, which rises out of it.
             g.Lines({{9, 9}, {6, 9}, {6, 21}, {18, 21}, {18, 9}, {15, 9}});
             g.Arrow(12, 15, 12, 3);
         }},
        {"refresh",
         [](const Grid& g) {
             g.Stroke();
             // Qt arc angles are in sixteenths of a degree. The arc starts at 100° and sweeps
             // 290°, leaving a 70° gap where the filled arrowhead sits.
             g.p.drawArc(g.R(5, 5, 14, 14), 100 * 16, 290 * 16);
             g.Fill();
             g.Polygon({{9.5, 2.5}, {14.5, 5.5}, {9.5, 8.8}});
         }},
        {"play", [](const Grid& g) { g.Fill(); g.Polygon({{7, 4}, {19, 12}, {7, 20}}); }},
        {"add", [](const Grid& g) { g.Stroke(2.2); g.Line(12, 4, 12, 20); g.Line(4, 12, 20, 12); }},
        {"pause",
         [](const Grid& g) {
             g.Fill();
             g.p.drawRect(g.R(6, 5, 4, 14));
             g.p.drawRect(g.R(14, 5, 4, 14));
         }},
        {"forward",
         [](const Grid& g) {
             g.Fill();
             g.Polygon({{3, 6}, {12, 12}, {3, 18}});
             g.Polygon({{12, 6}, {21, 12}, {12, 18}});
         }},
        {"rewind",
         [](const Grid& g) {
             g.Fill();
             g.Polygon({{21, 6}, {12, 12}, {21, 18}});
             g.Polygon({{12, 6}, {3, 12}, {12, 18}});
         }},
        {"escape",
         [](const Grid& g) {
             g.Stroke(1.8);
             g.Lines({{13, 4}, {4, 4}, {4, 20}, {13, 20}});
             g.Arrow(9, 12, 20, 12);
         }},
        {"drawer",
         [](const Grid& g) {
             g.Stroke(2.2);
             g.Rows(4);
         }},
        {"camera",
         [](const Grid& g) {
             g.Stroke(1.8);
             // drawRoundedRect takes its corner radii in pixels, so the 2 units are scaled by
             // hand.
             g.p.drawRoundedRect(g.R(3, 7, 18, 13), 2 * g.s, 2 * g.s);
             g.Lines({{8, 7}, {9.5, 4}, {14.5, 4}, {16, 7}});
             g.p.drawEllipse(g.R(8.5, 9.5, 7, 7));
         }},
        {"compose",
         [](const Grid& g) {
             g.Stroke(1.8);
             g.Lines({{12, 5}, {4, 5}, {4, 20}, {19, 20}, {19, 12}});
             g.Stroke(2.2);
             g.Line(10, 14, 20, 4);
         }},
        {"arrowdown", [](const Grid& g) { g.Arrow(12, 4, 12, 20); }},
        {"arrowup", [](const Grid& g) { g.Arrow(12, 20, 12, 4); }},
        {"arrowleft", [](const Grid& g) { g.Arrow(20, 12, 4, 12); }},
        {"arrowright", [](const Grid& g) { g.Arrow(4, 12, 20, 12); }},
        {"organize",
         [](const Grid& g) {
             g.Stroke(1.8);
             g.Lines({{3, 19}, {3, 6}, {9, 6}, {11, 8}, {21, 8}, {21, 19}, {3, 19}});
             g.Line(3, 11, 21, 11);
         }},
        {"bookmarks",
         [](const Grid& g) {
             g.Stroke(1.8);
             g.Lines({{12, 7}, {7, 5}, {3, 5}, {3, 18}, {7, 18}, {12, 20}, {17, 18}, {21, 18}, {21, 5}, {17, 5}, {12, 7}});
             g.Line(12, 7, 12, 20);
         }},
        {"reply",
         [](const Grid& g) {
             g.Stroke();
             // The path is built in pixel coordinates through P, since QPainterPath does not go
             // through the Grid's helpers.
             QPainterPath path(g.P(5, 11));
             path.cubicTo(g.P(11, 11), g.P(19, 11), g.P(20, 19));
             g.p.drawPath(path);
             g.Lines({{10, 6}, {5, 11}, {10, 16}});
         }},
        {"trash",
         [](const Grid& g) {
             g.Stroke(1.8);
             g.Line(4, 6, 20, 6);
             g.Lines({{9, 6}, {9.5, 3.5}, {14.5, 3.5}, {15, 6}});
             g.Lines({{6, 6}, {7, 21}, {17, 21}, {18, 6}});
             g.Line(10, 10, 10, 17);
             g.Line(14, 10, 14, 17);
         }},
        {"details",
         [](const Grid& g) {
             g.Fill();
             // Filled dots mark each row. The rows then start at x = 9 to leave room for them.
             for (double y : {6.0, 12.0, 18.0})
                 g.p.drawEllipse(g.R(3, y - 1.5, 3, 3));
             g.Stroke(2);
             g.Rows(9);
         }},
        {"settings",
         [](const Grid& g) {
             g.Stroke(3);
             // Eight spokes, 45° apart, run from radius 6 to radius 9 around (12, 12). The first
             // runs from (18, 12) to (21, 12).
             for (int i = 0; i < 8; ++i) {
                 const double a = i * std::numbers::pi / 4;
                 g.Line(12 + 6 * std::cos(a), 12 + 6 * std::sin(a), 12 + 9 * std::cos(a), 12 + 9 * std::sin(a));
             }
             g.Stroke(2.4);
             g.p.drawEllipse(g.R(6.5, 6.5, 11, 11));
             g.Fill();
             g.p.drawEllipse(g.R(10.5, 10.5, 3, 3));
         }},
        {"pagecurl",
         [](const Grid& g) {
             g.Stroke(1.8);
             g.Lines({{5, 3}, {19, 3}, {19, 14}, {13, 21}, {5, 21}, {5, 3}});
             // The folded corner: an inner L from the cut edge back to the bottom.
             g.Lines({{19, 14}, {13, 14}, {13, 21}});
         }},
        {"deleteitem", [](const Grid& g) { g.RoundSign(false); }},
        {"additem", [](const Grid& g) { g.RoundSign(true); }},
    };
    return icons;
}

} // namespace

void DrawToolIcon(QPainter& p, const QRectF& r, const QString& name, const QColor& colour)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // For example, a 40 × 24 rectangle at (0, 0) gives side 24 and a square starting at (8, 0).
    const double side = std::min(r.width(), r.height());
    const QRectF square(r.center() - QPointF(side, side) / 2, QSizeF(side, side));
    const Grid g{p, square, side / ToolIconSize, colour};
    const auto it = Icons().find(name);
    if (it != Icons().end()) {
        it->second(g);
    } else {
        g.Fill();
        p.drawEllipse(g.R(9, 9, 6, 6));
    }
    p.restore();
}

} // namespace stylegen
