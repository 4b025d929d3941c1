/*
 * Paints a tree of style scene nodes with a QPainter. PaintScene sets the render hints and hands
 * the root to PaintNode, which skips hidden or fully transparent nodes, moves and rotates the
 * painter into the node's place, then draws outer effects, the body and inner glow in that order.
 * PaintBody picks a painter by node kind (picture, shape, text, image, switch) and then recurses
 * into the children. Pictures are chosen per control state by ChoosePicture, cut into nine-slice
 * patches, and snapped to device pixels before drawing. Effects render the node offscreen, blur
 * its alpha and tint it; CurrentUnderlay is shared state set only for the length of one underlay
 * PaintScene call.
 */
#include "fmx/runtime/ScenePainter.h"

#include "rtl/SysUtils.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRegion>
#include <QScopedValueRollback>
#include <QTextLayout>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstring>

// QColor::fromRgba reads the value as 0xAARRGGBB, so a TAlphaColor is passed through bit for bit.
QColor ToQColor(TAlphaColor c) { return QColor::fromRgba(c); }

// --- nine-slice

std::vector<TSlicePatch> NineSlice(const QRectF& target, const QRectF& source, const TBoundsF& margins,
                                   double imageScale, TImageWrapMode wrap, TImageWrapMode marginWrap)
{
    // Cuts target and source into up to nine patches: four corners, four edges and a centre. An
    // empty target or source yields no patches. When all margins are zero, the result is a single
    // patch.
    std::vector<TSlicePatch> out;
    if (target.isEmpty() || source.isEmpty())
        return out;
    // A zero or negative scale would divide by zero or flip the margins below, so it falls back to
    // 1.
    if (imageScale <= 0)
        imageScale = 1;
    // Margins in source pixels, kept inside the source.
    double sl = std::clamp(margins.Left, 0.0, source.width()), sr = std::clamp(margins.Right, 0.0, source.width() - sl);
    double st = std::clamp(margins.Top, 0.0, source.height()), sb = std::clamp(margins.Bottom, 0.0, source.height() - st);
    // With no margins there is nothing to protect, so the whole picture is one patch using the
    // centre's wrap mode.
    if (sl + sr + st + sb == 0) {
        out.push_back({target, source, wrap});
        return out;
    }
    // The same margins in logical units, shrunk when the target is narrower than them.
    double tl = sl / imageScale, tr = sr / imageScale, tt = st / imageScale, tb = sb / imageScale;
    // Margins wider than the target shrink in proportion. For example, 30-pixel margins at scale 2
    // give 15+15 units; a 24-wide target gives k=0.8, so each becomes 12.
    if (tl + tr > target.width()) {
        const double k = target.width() / (tl + tr);
        tl *= k;
        tr *= k;
    }
    if (tt + tb > target.height()) {
        const double k = target.height() / (tt + tb);
        tt *= k;
        tb *= k;
    }
    // Four cut positions per axis. Column c spans sx[c]..sx[c+1], and rows likewise, so
    // neighbouring patches share exact edges.
    const double sx[4] = {source.left(), source.left() + sl, source.right() - sr, source.right()};
    const double sy[4] = {source.top(), source.top() + st, source.bottom() - sb, source.bottom()};
    const double tx[4] = {target.left(), target.left() + tl, target.right() - tr, target.right()};
    const double ty[4] = {target.top(), target.top() + tt, target.bottom() - tb, target.bottom()};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const QRectF s(QPointF(sx[col], sy[row]), QPointF(sx[col + 1], sy[row + 1]));
            const QRectF t(QPointF(tx[col], ty[row]), QPointF(tx[col + 1], ty[row + 1]));
            // A zero margin gives a zero-width row or column, which is skipped, e.g. no left
            // column when Left is 0.
            if (s.width() <= 0 || s.height() <= 0 || t.width() <= 0 || t.height() <= 0)
                continue;
            const bool centre = row == 1 && col == 1;
            const bool corner = row != 1 && col != 1;
            // Corners always stretch so they keep their drawn shape. Edges use marginWrap and the
            // centre uses wrap.
            out.push_back({t, s, centre ? wrap : corner ? TImageWrapMode::Stretch : marginWrap});
        }
    return out;
}

namespace {

// Cap on tiles per patch; more than this falls back to a single stretched draw.
constexpr int MaxTiles = 4096;

// R with its edges on the nearest whole device pixels (R itself where the painter rotates or
// shears); empty where R covers no whole pixel.
QRectF DeviceSnapped(const QPainter& p, const QRectF& r)
{
    // deviceTransform includes the device pixel ratio, so rounding lands on physical pixels rather
    // than logical units.
    const QTransform t = p.deviceTransform(); // with the device's own pixel ratio
    // Types above TxScale rotate, shear or project, where axis-aligned snapping means nothing. A
    // singular transform cannot be mapped back.
    if (t.type() > QTransform::TxScale || !t.isInvertible())
        return r;
    const QRectF device = t.mapRect(r);
    const QRectF snapped(QPointF(std::round(device.left()), std::round(device.top())),
                         QPointF(std::round(device.right()), std::round(device.bottom())));
    // Each edge rounds separately. Device x 10.4..10.6 becomes 10..11, one pixel wide; 10.2..10.4
    // becomes 10..10, which is empty, so QRectF() is returned.
    return snapped.isEmpty() ? QRectF() : t.inverted().mapRect(snapped);
}

// A picture's place with its edges on whole device pixels, as its slices are cut from whole
// image pixels: an edge between two device pixels smears the slice's border over both, a seam
// in a bar whose length is a share of its track. A place smaller than a pixel stays as it is.
QRectF OnDevicePixels(const QPainter& p, const QRectF& r)
{
    // Unlike DeviceSnapped, this never drops a place: an empty snap falls back to the unsnapped
    // rectangle.
    const QRectF snapped = DeviceSnapped(p, r);
    return snapped.isEmpty() ? r : snapped;
}

// Draws one patch in its wrap mode. natural is the source size in logical units; a 40-pixel source
// at image scale 2 is 20 units.
void DrawPatch(QPainter& p, const QImage& image, double imageScale, const TSlicePatch& patch)
{
    const QRectF& t = patch.Target;
    const QRectF& s = patch.Source;
    const QSizeF natural(s.width() / imageScale, s.height() / imageScale);
    switch (patch.Wrap) {
    case TImageWrapMode::Stretch:
        p.drawImage(t, image, s);
        return;
    case TImageWrapMode::Tile: {
        // Guards the divisions below against a degenerate source.
        if (natural.width() <= 0 || natural.height() <= 0)
            return;
        // A 50-unit target with 20-unit tiles needs ceil(2.5)=3 columns. The clip set below trims
        // the third tile to the target.
        const double cols = std::ceil(t.width() / natural.width()), rows = std::ceil(t.height() / natural.height());
        // Past MaxTiles, stretching avoids thousands of draw calls for a tiny source.
        if (cols * rows > MaxTiles) {
            p.drawImage(t, image, s);
            return;
        }
        // save/restore keeps the clip local to this patch.
        p.save();
        p.setClipRect(t, Qt::IntersectClip);
        // Each tile on whole device pixels too: tiles meeting between two pixels leave seams.
        for (int r = 0; r < int(rows); ++r)
            for (int c = 0; c < int(cols); ++c)
                p.drawImage(OnDevicePixels(p, QRectF(t.left() + c * natural.width(), t.top() + r * natural.height(),
                                                     natural.width(), natural.height())),
                            image, s);
        p.restore();
        return;
    }
    case TImageWrapMode::Fit:
    case TImageWrapMode::Place: {
        // Fit scales uniformly to the tighter side; Place does the same but never enlarges. With
        // natural 20x10 in 60x60, k=min(3,6)=3: Fit draws 60x30 centred, Place stays 20x10.
        double k = std::min(t.width() / natural.width(), t.height() / natural.height());
        if (patch.Wrap == TImageWrapMode::Place)
            k = std::min(k, 1.0);
        const QSizeF size = natural * k;
        p.drawImage(QRectF(t.center() - QPointF(size.width() / 2, size.height() / 2), size), image, s);
        return;
    }
    case TImageWrapMode::Center:
    case TImageWrapMode::Original: {
        // Both draw at natural size, clipped to the target. Center centres the picture, and
        // Original pins it to the top left.
        p.save();
        p.setClipRect(t, Qt::IntersectClip);
        const QPointF at = patch.Wrap == TImageWrapMode::Center
                               ? t.center() - QPointF(natural.width() / 2, natural.height() / 2)
                               : t.topLeft();
        p.drawImage(QRectF(at, natural), image, s);
        p.restore();
        return;
    }
    }
}

// The parts of a nine-slice picture, each on whole device pixels (unless the painter rotates or
// shears): parts meeting between two pixels would each half cover it, a seam lighter than
// either part. Neighbours share their edge, so they meet without gap or overlap at any scale;
// a part that covers no whole pixel is left out.
void DrawSlices(QPainter& p, const QImage& image, double imageScale, const std::vector<TSlicePatch>& patches)
{
    // Taken by value so snapping leaves the caller's vector unchanged. Because neighbours share
    // edges before snapping, they also share rounded edges after it.
    for (TSlicePatch patch : patches) {
        patch.Target = DeviceSnapped(p, patch.Target);
        if (!patch.Target.isEmpty())
            DrawPatch(p, image, imageScale, patch);
    }
}

// Enum indices outside 0..Place, including a negative one, read as Stretch.
TImageWrapMode WrapOf(const TSceneNode& n, const QString& name)
{
    const int i = n.EnumIndex(name);
    return i >= 0 && i <= int(TImageWrapMode::Place) ? TImageWrapMode(i) : TImageWrapMode::Stretch;
}

// Builds the rectangle from its four edges, so a right edge left of the left edge yields an empty
// rectangle.
QRectF RectOf(const TBoundsF& b) { return QRectF(QPointF(b.Left, b.Top), QPointF(b.Right, b.Bottom)); }

// Maps an ActiveTrigger index to the state flag it watches. Any other index, including a negative
// one, is never active.
bool StateOfTrigger(const TControlState& s, int trigger)
{
    switch (trigger) { // MouseOver, Pressed, Selected, Focused, Checked, Active
    case 0: return s.IsMouseOver;
    case 1: return s.IsPressed;
    case 2: return s.IsSelected;
    case 3: return s.IsFocused;
    case 4: return s.IsChecked;
    case 5: return s.IsActive;
    default: return false;
    }
}

// True when the state flag named by the node's ActiveTrigger is on.
bool ActiveOf(const TSceneNode& n, const TControlState& s) { return StateOfTrigger(s, n.EnumIndex("ActiveTrigger")); }

// The rectangle properties tried for a picture in a state, best first.
QStringList StateRects(const TSceneNode& n, const TControlState& s)
{
    // Checks the class before the state. A tab or check class matching first never reaches the
    // active or button branches.
    const TStyleClass& c = n.Source().Class();
    QStringList names;
    if (c.InheritsFrom("TTabStyleObject") || c.InheritsFrom("TCheckStyleObject")) {
        // Active names come before plain hot and focused ones, so an active, hovered tab prefers
        // ActiveHotRect, then ActiveRect, before HotRect.
        if (ActiveOf(n, s)) {
            if (s.IsMouseOver)
                names << "ActiveHotRect";
            if (s.IsFocused)
                names << "ActiveFocusedRect";
            names << "ActiveRect";
        }
        if (s.IsMouseOver)
            names << "HotRect";
        if (s.IsFocused)
            names << "FocusedRect";
    } else if (c.InheritsFrom("TActiveStyleObject")) {
        if (ActiveOf(n, s))
            names << "ActiveRect";
    } else if (c.InheritsFrom("TButtonStyleObject")) {
        if (s.IsPressed)
            names << "PressedRect";
        if (s.IsMouseOver)
            names << "HotRect";
        if (s.IsFocused)
            names << "FocusedRect";
    }
    // SourceRect is always the last fallback, whatever the class or state.
    names << "SourceRect";
    return names;
}

} // namespace

// Walks the state's rectangle names, best first. For each name it tries the scaled property before
// the unscaled one, and returns on the first non-empty rectangle. With no match, the default-built
// choice is returned, so callers must check its bitmap.
TPictureChoice ChoosePicture(const TSceneNode& n, const TControlState& state, double scale)
{
    TPictureChoice out;
    const TStyleBook* book = n.Book();
    const QString lookup = n.String("SourceLookup");
    const QString suffix = ScaleSuffix(scale);
    // The item scale comes from the suffix's first two characters over 10. A suffix starting with
    // 15 would give 1.5; no suffix means 1.
    const double itemScale = suffix.isEmpty() ? 1 : suffix.left(2).toDouble() / 10;
    // A scaled name is tried only if the book really holds a bitmap at that scale. Otherwise the
    // scaled rectangle would index the wrong image.
    const bool scaled = !suffix.isEmpty() && book && book->HasBitmapScale(lookup, itemScale);
    for (const QString& name : StateRects(n, state)) {
        if (scaled) {
            const QRectF r = RectOf(n.Bounds(name + suffix));
            if (!r.isEmpty()) {
                // A scaled hit takes the scaled margins and bitmap, so the rectangle, margins and
                // image always share one scale.
                out = {name, r, n.Bounds("BitmapMargins" + suffix), book->Bitmap(lookup, itemScale)};
                return out;
            }
        }
        const QRectF r = RectOf(n.Bounds(name));
        if (!r.isEmpty()) {
            // The unscaled fallback uses the scale-1 bitmap. Without a book the bitmap is empty,
            // which PaintPicture treats as nothing to draw.
            out = {name, r, n.Bounds("BitmapMargins"), book ? book->Bitmap(lookup, 1) : TStyleBitmap{}};
            return out;
        }
    }
    return out;
}

// --- path data

QPainterPath PathFromData(const QByteArray& data)
{
    // Reads a 32-bit little-endian record count, then 12-byte records of kind, x and y, with x and
    // y as 32-bit floats.
    QPainterPath path;
    auto u32 = [&](qsizetype at) { return qFromLittleEndian<quint32>(data.constData() + at); };
    auto f32 = [&](qsizetype at) {
        const quint32 bits = u32(at);
        float f;
        std::memcpy(&f, &bits, 4);
        // NaN or infinite coordinates become 0, and others are clamped to ±1e6, so malformed data
        // stays in a bounded box.
        return std::isfinite(f) ? std::clamp(double(f), -1e6, 1e6) : 0.0;
    };
    if (data.size() < 4)
        return path;
    // The count is capped by the bytes present. 40 bytes hold (40-4)/12 = 3 records, so a larger
    // stored count still reads 3.
    const qint64 count = std::min<qint64>(u32(0), (data.size() - 4) / 12);
    QPointF curve[3];
    int inCurve = 0;
    for (qint64 i = 0; i < count; ++i) {
        const qsizetype at = 4 + qsizetype(i) * 12;
        const quint32 kind = u32(at);
        const QPointF pt(f32(at + 4), f32(at + 8));
        // Kind 2 gathers points; every third one emits a cubic with the two before it as control
        // points.
        if (kind == 2) {
            curve[inCurve++] = pt;
            if (inCurve == 3) {
                path.cubicTo(curve[0], curve[1], curve[2]);
                inCurve = 0;
            }
            continue;
        }
        // Any other kind drops a half-gathered curve. Kind 3 closes the subpath, and unknown kinds
        // are otherwise ignored.
        inCurve = 0;
        if (kind == 0)
            path.moveTo(pt);
        else if (kind == 1)
            path.lineTo(pt);
        else if (kind == 3)
            path.closeSubpath();
    }
    return path;
}

// --- painting

namespace {

QBrush FillBrush(const TSceneNode& n, const QString& prefix, const QRectF& r)
{
    // Only Solid and Gradient produce a brush; None, Bitmap, Resource and unknown kinds fill
    // nothing.
    switch (n.EnumIndex(prefix + ".Kind")) { // None, Solid, Gradient, Bitmap, Resource
    case 1:
        return QBrush(ToQColor(n.Color(prefix + ".Color")));
    case 2: {
        const auto& points = n.Value(prefix + ".Gradient.Points").Items();
        const TPointF a = n.Value(prefix + ".Gradient.StartPosition").AsPoint();
        const TPointF b = n.Value(prefix + ".Gradient.StopPosition").AsPoint();
        QGradientStops stops;
        for (const TCollectionItem& item : points)
            stops.append({std::clamp(item.GetFloat("Offset"), 0.0, 1.0), ToQColor(item.GetColor("Color"))});
        std::stable_sort(stops.begin(), stops.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
        // A gradient with no stops would paint nothing useful, so there is no fill.
        if (stops.isEmpty())
            return Qt::NoBrush;
        // Positions are fractions of r: (0.5,1) is the middle of the bottom edge.
        auto at = [&](const TPointF& p) { return QPointF(r.left() + p.X * r.width(), r.top() + p.Y * r.height()); };
        // Style 1 is radial, centred in r with a radius of half the larger side. It ignores the
        // start and stop positions.
        if (n.EnumIndex(prefix + ".Gradient.Style") == 1) {
            QRadialGradient g(r.center(), std::max(r.width(), r.height()) / 2);
            g.setStops(stops);
            return QBrush(g);
        }
        // Unset positions read as (0,0)-(0,0): FireMonkey's default runs top to bottom.
        QLinearGradient g(a == b ? r.topLeft() : at(a), a == b ? r.bottomLeft() : at(b));
        g.setStops(stops);
        return QBrush(g);
    }
    default:
        return Qt::NoBrush;
    }
}

QPen StrokePen(const TSceneNode& n)
{
    // Only stroke kind 1 draws, matching Solid in the fill kinds.
    if (n.EnumIndex("Stroke.Kind") != 1)
        return Qt::NoPen;
    // Thickness is clamped to 0..1000; zero means no stroke at all, rather than Qt's cosmetic
    // one-pixel pen.
    const double thickness = std::clamp(n.Float("Stroke.Thickness"), 0.0, 1000.0);
    if (thickness <= 0)
        return Qt::NoPen;
    QPen pen(ToQColor(n.Color("Stroke.Color")), thickness);
    static const Qt::PenStyle dashes[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine, Qt::DashDotDotLine, Qt::SolidLine};
    const int dash = n.EnumIndex("Stroke.Dash");
    // Index 5 and unknown dash values draw solid.
    pen.setStyle(dash >= 0 && dash < 6 ? dashes[dash] : Qt::SolidLine);
    pen.setCapStyle(n.EnumIndex("Stroke.Cap") == 1 ? Qt::RoundCap : Qt::FlatCap);
    const int join = n.EnumIndex("Stroke.Join");
    pen.setJoinStyle(join == 1 ? Qt::RoundJoin : join == 2 ? Qt::BevelJoin : Qt::MiterJoin);
    return pen;
}

// A NoPen still has a width in Qt, so this reports 0 for it; shapes then skip the stroke inset.
double StrokeWidth(const QPen& pen) { return pen.style() == Qt::NoPen ? 0 : pen.widthF(); }

// Corners is a bitmask: 1 top left, 2 top right, 4 bottom left, 8 bottom right. A missing property
// or zero radius gives a plain rectangle.
QPainterPath RoundedRect(const TSceneNode& n, const QRectF& r)
{
    QPainterPath path;
    // Radii are capped at half the side. In a 100x40 rectangle with both radii 30, rx stays 30 but
    // ry becomes 20.
    const double rx = std::clamp(n.Float("XRadius"), 0.0, r.width() / 2), ry = std::clamp(n.Float("YRadius"), 0.0, r.height() / 2);
    const int64_t corners = n.Has("Corners") ? n.Value("Corners").Int() : 0;
    if (rx <= 0 || ry <= 0 || corners == 0) {
        path.addRect(r);
        return path;
    }
    const bool tl = corners & 1, tr = corners & 2, bl = corners & 4, br = corners & 8;
    // The path starts after the top-left corner and runs clockwise. Each rounded corner is a
    // quarter arc swept negatively, so the edges and arcs join without gaps.
    path.moveTo(r.left() + (tl ? rx : 0), r.top());
    path.lineTo(r.right() - (tr ? rx : 0), r.top());
    if (tr)
        path.arcTo(QRectF(r.right() - 2 * rx, r.top(), 2 * rx, 2 * ry), 90, -90);
    path.lineTo(r.right(), r.bottom() - (br ? ry : 0));
    if (br)
        path.arcTo(QRectF(r.right() - 2 * rx, r.bottom() - 2 * ry, 2 * rx, 2 * ry), 0, -90);
    path.lineTo(r.left() + (bl ? rx : 0), r.bottom());
    if (bl)
        path.arcTo(QRectF(r.left(), r.bottom() - 2 * ry, 2 * rx, 2 * ry), 270, -90);
    path.lineTo(r.left(), r.top() + (tl ? ry : 0));
    if (tl)
        path.arcTo(QRectF(r.left(), r.top(), 2 * rx, 2 * ry), 180, -90);
    path.closeSubpath();
    return path;
}

QPainterPath CalloutPath(const TSceneNode& n, const QRectF& outer)
{
    // Length and width are clamped to 0..1e4, and half is half the pointer's base.
    const double len = std::clamp(n.Float("CalloutLength"), 0.0, 1e4), half = std::clamp(n.Float("CalloutWidth"), 0.0, 1e4) / 2;
    const double offset = n.Float("CalloutOffset");
    const int pos = n.EnumIndex("CalloutPosition"); // Top, Left, Bottom, Right
    // The body gives up the pointer's length on the pointer's side. A position outside 0..2 is
    // treated as Right.
    QRectF body = outer;
    if (pos == 0)
        body.setTop(outer.top() + len);
    else if (pos == 1)
        body.setLeft(outer.left() + len);
    else if (pos == 2)
        body.setBottom(outer.bottom() - len);
    else
        body.setRight(outer.right() - len);
    QPainterPath path = RoundedRect(n, body);
    const bool horizontal = pos == 0 || pos == 2;
    const double extent = horizontal ? body.width() : body.height();
    const double start = horizontal ? body.left() : body.top();
    // An offset of 0 centres the pointer; a positive one counts from the start, a negative one from the end.
    const double centre = offset == 0 ? start + extent / 2 : offset > 0 ? start + offset + half : start + extent + offset - half;
    QPolygonF tip;
    if (pos == 0)
        tip << QPointF(centre - half, body.top()) << QPointF(centre, outer.top()) << QPointF(centre + half, body.top());
    else if (pos == 2)
        tip << QPointF(centre - half, body.bottom()) << QPointF(centre, outer.bottom()) << QPointF(centre + half, body.bottom());
    else if (pos == 1)
        tip << QPointF(body.left(), centre - half) << QPointF(outer.left(), centre) << QPointF(body.left(), centre + half);
    else
        tip << QPointF(body.right(), centre - half) << QPointF(outer.right(), centre) << QPointF(body.right(), centre + half);
    QPainterPath pointer;
    pointer.addPolygon(tip);
    pointer.closeSubpath();
    // The triangle runs from the body's edge out to the outer edge, and the union merges it with
    // the body into one outline for fill and stroke.
    return path.united(pointer);
}

// The outline a shape node fills and strokes, inset by half its stroke.
QPainterPath ShapePath(const TSceneNode& n, const QRectF& local, double stroke)
{
    // Insetting by half the stroke keeps a centred pen inside local: a 2-unit stroke in 0..10
    // draws at 1..9.
    const QRectF r = local.adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2);
    QPainterPath path;
    switch (n.Kind()) {
    case TNodeKind::Rectangle:
        return RoundedRect(n, r);
    case TNodeKind::Callout:
        return CalloutPath(n, r);
    case TNodeKind::Ellipse:
        path.addEllipse(r);
        return path;
    case TNodeKind::Circle: {
        const double d = std::min(r.width(), r.height());
        path.addEllipse(QRectF(r.center() - QPointF(d / 2, d / 2), QSizeF(d, d)));
        return path;
    }
    case TNodeKind::Path: {
        const QPainterPath data = PathFromData(n.Value("Data.Path").Bytes());
        const QRectF b = data.boundingRect();
        // Data with zero extent on either axis cannot be scaled, so it is returned as stored.
        if (data.isEmpty() || b.width() <= 0 || b.height() <= 0)
            return data;
        QTransform t;
        switch (n.EnumIndex("WrapMode")) { // Original, Fit, Stretch, Tile
        // Original and Tile draw the data at its stored coordinates.
        case 0:
        case 3:
            return data;
        case 1: {
            // Fit scales uniformly and centres. Data 20x20 in 100x50 gives k=min(5,2.5)=2.5, a
            // 50x50 shape centred horizontally.
            const double k = std::min(r.width() / b.width(), r.height() / b.height());
            t.translate(r.center().x() - b.width() * k / 2, r.center().y() - b.height() * k / 2);
            t.scale(k, k);
            break;
        }
        default:
            t.translate(r.left(), r.top());
            t.scale(r.width() / b.width(), r.height() / b.height());
            break;
        }
        // QTransform applies the last call first, so points are moved to the origin by -b, then
        // scaled, then translated into r.
        t.translate(-b.left(), -b.top());
        return t.map(data);
    }
    default:
        path.addRect(r);
        return path;
    }
}

void PaintShape(QPainter& p, const TSceneNode& n, const QRectF& local)
{
    // The pen is built once; its width drives both the inset and whether a stroke is drawn.
    const QPen pen = StrokePen(n);
    const double stroke = StrokeWidth(pen);
    if (n.Kind() == TNodeKind::Line) {
        p.setPen(pen);
        // An edge line is moved in by half the stroke so its full width stays inside the node.
        // Diagonal and unknown types run corner to corner.
        const double h = stroke / 2;
        switch (n.EnumIndex("LineType")) { // Diagonal, Top, Left, Bottom, Right
        case 1: p.drawLine(QPointF(local.left(), local.top() + h), QPointF(local.right(), local.top() + h)); break;
        case 2: p.drawLine(QPointF(local.left() + h, local.top()), QPointF(local.left() + h, local.bottom())); break;
        case 3: p.drawLine(QPointF(local.left(), local.bottom() - h), QPointF(local.right(), local.bottom() - h)); break;
        case 4: p.drawLine(QPointF(local.right() - h, local.top()), QPointF(local.right() - h, local.bottom())); break;
        default: p.drawLine(local.topLeft(), local.bottomRight()); break;
        }
        return;
    }
    const QPainterPath path = ShapePath(n, local, stroke);
    // The fill brush is mapped over local, not the inset path, so gradient positions ignore the
    // stroke.
    p.fillPath(path, FillBrush(n, "Fill", local));
    if (stroke <= 0)
        return;
    // Only rectangles read Sides (bits: 1 top, 2 left, 4 bottom, 8 right); other shapes always
    // stroke their whole outline.
    const int64_t sides = n.Kind() == TNodeKind::Rectangle ? n.Value("Sides").Int() : 0xF;
    if ((sides & 0xF) == 0xF) {
        p.strokePath(path, pen);
        return;
    }
    // Only some sides (Top, Left, Bottom, Right): straight lines along them.
    const QRectF r = local.adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2);
    p.setPen(pen);
    if (sides & 1) p.drawLine(r.topLeft(), r.topRight());
    if (sides & 2) p.drawLine(r.topLeft(), r.bottomLeft());
    if (sides & 4) p.drawLine(r.bottomLeft(), r.bottomRight());
    if (sides & 8) p.drawLine(r.topRight(), r.bottomRight());
}

// The tint layers of a tinted picture over its face: the shadow, the mask in the tint colour,
// then the shine, each cut by the face's margins; a tinted button has them per state.
void PaintTintLayers(QPainter& p, const TSceneNode& n, const TControlState& s, double scale, const QRectF& local,
                     const TPictureChoice& face)
{
    // A tinted button picks its state in the order Pressed, Hot, Focused, Normal. A plain tinted
    // object has an empty state, so its names are just TintShadow, TintMask and TintShine. Other
    // classes draw no layers.
    const TStyleClass& c = n.Source().Class();
    QString state;
    if (c.InheritsFrom("TTintedButtonStyleObject"))
        state = s.IsPressed ? "Pressed" : s.IsMouseOver ? "Hot" : s.IsFocused ? "Focused" : "Normal";
    else if (!c.InheritsFrom("TTintedStyleObject"))
        return;
    const QString suffix = ScaleSuffix(scale);
    // Scaled layer names are used only when the face bitmap itself is scaled, so layer rectangles
    // match the face image.
    const bool scaled = !suffix.isEmpty() && face.Bitmap.Scale > 1;
    for (const char* layer : {"Shadow", "Mask", "Shine"}) {
        QString name = state + "Tint" + QLatin1String(layer);
        QRectF r = RectOf(n.Bounds(name + (scaled ? suffix : QString())));
        // A state with no layer of its own borrows the Normal one.
        if (r.isEmpty() && !state.isEmpty() && state != "Normal")
            r = RectOf(n.Bounds("NormalTint" + QLatin1String(layer) + (scaled ? suffix : QString())));
        // The rectangle is kept inside the face image. The face's image must be non-null;
        // PaintPicture returns before calling when it is not.
        r = r.intersected(QRectF(face.Bitmap.Image->rect()));
        if (r.isEmpty())
            continue;
        QImage part = face.Bitmap.Image->copy(r.toAlignedRect()).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        if (QLatin1String(layer) == QLatin1String("Mask")) {
            // SourceIn keeps the mask's alpha and replaces its colour with TintColor.
            QPainter tint(&part);
            tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
            tint.fillRect(part.rect(), QColor::fromRgba(TintColor));
        }
        const QRectF source(QPointF(), part.size());
        // Each layer is cut with the face's margins and wrap modes, so it lines up with the face
        // slice for slice.
        DrawSlices(p, part, face.Bitmap.Scale,
                   NineSlice(local, source, face.Margins, face.Bitmap.Scale, WrapOf(n, "WrapMode"), WrapOf(n, "MarginWrapMode")));
    }
}

void PaintPicture(QPainter& p, const TSceneNode& n, const TControlState& s, double scale, const QRectF& place)
{
    // ChoosePicture may find nothing, giving a null image.
    const TPictureChoice c = ChoosePicture(n, s, scale);
    if (!c.Bitmap.Image)
        return;
    // The source is clipped to the image so a property reaching past the bitmap's edge cannot
    // sample outside it.
    const QRectF source = c.Source.intersected(QRectF(c.Bitmap.Image->rect()));
    if (source.isEmpty())
        return;
    // The place is snapped once here so the tint layers reuse exactly the face's rectangle.
    const QRectF local = OnDevicePixels(p, place);
    DrawSlices(p, *c.Bitmap.Image, c.Bitmap.Scale,
               NineSlice(local, source, c.Margins, c.Bitmap.Scale, WrapOf(n, "WrapMode"), WrapOf(n, "MarginWrapMode")));
    PaintTintLayers(p, n, s, scale, local, c);
}

// The bitmap list animation that steps an image's frames; nullptr for none.
const TSceneNode* FrameAnimation(const TSceneNode& n)
{
    // Takes the first animation child of the bitmap list class with a positive AnimationCount;
    // later ones are ignored.
    for (int i = 0; i < n.ChildCount(); ++i) {
        const TSceneNode& c = n.Child(i);
        if (c.Kind() == TNodeKind::Animation && c.Source().Class().InheritsFrom("TBitmapListAnimation") &&
            c.Value("AnimationCount").Int() > 0)
            return &c;
    }
    return nullptr;
}

// An image stepped through frames: the frame for the time of the state, cut from the
// animation's picture of AnimationCount frames in AnimationRowCount rows.
bool PaintFrame(QPainter& p, const TSceneNode& n, const TControlState& s, double scale, const QRectF& local)
{
    // Returns false only when there is no animation or no book, so PaintImage can fall back to the
    // static image.
    const TSceneNode* animation = FrameAnimation(n);
    const TStyleBook* book = n.Book();
    if (!animation || !book)
        return false;
    const TStyleBitmap b = book->Bitmap(animation->String("AnimationBitmap.StyleLookup"), scale);
    // An animation with a missing bitmap still returns true: the image shows nothing rather than
    // its static picture.
    if (!b.Image)
        return true;
    const int count = int(std::clamp<int64_t>(animation->Value("AnimationCount").Int(), 1, 10000));
    const int rows = int(std::clamp<int64_t>(animation->Value("AnimationRowCount").Int(), 1, count));
    // Frames fill rows first: 8 frames in 2 rows gives 4 columns.
    const int columns = (count + rows - 1) / rows;
    const double duration = std::max(0.01, animation->Float("Duration"));
    // With duration 1 and 8 frames, a time of 0.6 gives floor(4.8)=4, which is column 0 of row 1.
    // The 1e-6 keeps an exact step boundary from rounding down a frame, and fmod wraps the count
    // back to frame 0.
    const double steps = std::floor(std::clamp(s.AnimationTime, 0.0, 1e9) / duration * count + 1e-6);
    const int frame = int(std::fmod(steps, count));
    const double w = double(b.Image->width()) / columns, h = double(b.Image->height()) / rows;
    const QRectF source((frame % columns) * w, (frame / columns) * h, w, h);
    DrawPatch(p, *b.Image, b.Scale, {local, source, WrapOf(n, "WrapMode")});
    return true;
}

void PaintImage(QPainter& p, const TSceneNode& n, const TControlState& s, double scale, const QRectF& local)
{
    const TStyleBook* book = n.Book();
    // Without a book nothing is drawn. An animated image paints its frame and stops here.
    if (!book || PaintFrame(p, n, s, scale, local))
        return;
    const TStyleBitmap b = book->BitmapOf(&n.Source(), scale);
    if (!b.Image)
        return;
    DrawPatch(p, *b.Image, b.Scale, {local, QRectF(b.Image->rect()), WrapOf(n, "WrapMode")});
}

// The switch: its track over the whole place, its thumb at the left (off) or right (on).
void PaintSwitch(QPainter& p, const TSceneNode& n, const TControlState& s, double scale, const QRectF& local)
{
    // Track and thumb both come from the one bitmap named by SourceLookup, with the same scale
    // choice as ChoosePicture.
    const TStyleBook* book = n.Book();
    if (!book)
        return;
    const QString lookup = n.String("SourceLookup");
    const QString suffix = ScaleSuffix(scale);
    const double itemScale = suffix.isEmpty() ? 1 : suffix.left(2).toDouble() / 10;
    const bool scaled = !suffix.isEmpty() && book->HasBitmapScale(lookup, itemScale);
    const TStyleBitmap bitmap = book->Bitmap(lookup, scaled ? itemScale : 1);
    if (!bitmap.Image)
        return;
    // Tries names in order, filling r with the first non-empty rectangle. When none is found, r
    // holds the last, empty one.
    auto pick = [&](QStringList names, QRectF& r) {
        for (const QString& name : names) {
            r = RectOf(n.Bounds(name + (scaled ? suffix : QString())));
            if (!r.isEmpty())
                return true;
        }
        return false;
    };
    const bool on = s.IsChecked, hot = s.IsMouseOver;
    const QString sfx = scaled ? suffix : QString();
    QRectF track, thumb;
    // The track lists fall back from hot-and-on towards plain TrackRect. A missing track skips
    // only the track; the thumb still draws.
    if (pick(on ? (hot ? QStringList{"TrackHotOnRect", "TrackOnRect", "TrackRect"} : QStringList{"TrackOnRect", "TrackRect"})
                : (hot ? QStringList{"TrackHotRect", "TrackRect"} : QStringList{"TrackRect"}),
             track))
        DrawSlices(p, *bitmap.Image, bitmap.Scale,
                   NineSlice(local, track, n.Bounds("TrackMargins" + sfx), bitmap.Scale, WrapOf(n, "TrackWrapMode"),
                             WrapOf(n, "TrackCapMode")));
    // A pressed thumb comes before every other name, whether the switch is on or hovered.
    QStringList thumbs;
    if (s.IsPressed)
        thumbs << "ThumbPressedRect";
    thumbs << (on ? (hot ? QStringList{"ThumbHotOnRect", "ThumbOnRect", "ThumbRect"} : QStringList{"ThumbOnRect", "ThumbRect"})
                  : (hot ? QStringList{"ThumbHotRect", "ThumbRect"} : QStringList{"ThumbRect"}));
    if (!pick(thumbs, thumb))
        return;
    // A zero or negative ThumbLength takes the picture's logical width, e.g. 40 pixels at scale 2
    // gives 20. It is capped at the switch's width.
    double length = n.Float("ThumbLength");
    if (length <= 0)
        length = thumb.width() / bitmap.Scale;
    length = std::min(length, local.width());
    // A thumb picture higher than the switch keeps its height, centred: it is not flattened.
    const double height = std::max(local.height(), thumb.height() / bitmap.Scale);
    // The thumb sits flush right when on and flush left when off. A 48-pixel-high thumb at scale 2
    // in a 20-high switch is 24 high, so it reaches 2 above and 2 below.
    const QRectF place(on ? local.right() - length : local.left(), local.center().y() - height / 2, length, height);
    DrawSlices(p, *bitmap.Image, bitmap.Scale,
               NineSlice(place, thumb, n.Bounds("ThumbMargins" + sfx), bitmap.Scale, WrapOf(n, "ThumbWrapMode"),
                         WrapOf(n, "ThumbCapMode")));
}

} // namespace

// Chooses a text colour from the node's class and the control state, with FontColor as the default
// at the end.
TAlphaColor TextColor(const TSceneNode& n, const TControlState& s)
{
    const TStyleClass& c = n.Source().Class();
    // Button text tries Pressed, Hot and Focused in that order, each only if its flag is on and
    // its colour is set.
    if (c.InheritsFrom("TButtonStyleTextObject")) {
        // The colour of the state, as its picture: one the style does not name gives way to the
        // next state's, at last the normal one (a speed button's style names no focused colour).
        for (const auto& [on, name] : {std::pair{s.IsPressed, "PressedColor"}, {s.IsMouseOver, "HotColor"}, {s.IsFocused, "FocusedColor"}})
            if (on && n.IsSet(QLatin1String(name)))
                return n.Color(QLatin1String(name));
        return n.Color("NormalColor");
    }
    if (c.InheritsFrom("TActiveStyleTextObject")) {
        // Active text takes ActiveColor. Only a tab's text also turns to HotColor when hovered;
        // others fall through to the plain colours below.
        if (ActiveOf(n, s))
            return n.Color("ActiveColor");
        if (c.InheritsFrom("TTabStyleTextObject") && s.IsMouseOver)
            return n.Color("HotColor");
    }
    // 'Color' and 'FontColor' are one colour of a text: what an animation shows for the state
    // wins (a menu row's text turning white when selected), then the style's 'FontColor'.
    if (n.IsAnimated("Color") != n.IsAnimated("FontColor"))
        return n.IsAnimated("Color") ? n.Color("Color") : n.Color("FontColor");
    // FontColor wins when it is set, or when Color is also unset. Color is used only when it alone
    // is set.
    return n.IsSet("FontColor") || !n.IsSet("Color") ? n.Color("FontColor") : n.Color("Color");
}

namespace {

constexpr int MaxTextLength = 4096;

void DrawText(QPainter& p, const TSceneNode& n, const QRectF& r, const QString& text, const QColor& color)
{
    const QFont font = FontOf(n);
    p.setFont(font);
    p.setPen(color);
    int flags = 0;
    // Both alignments map index 1 to the leading edge and 2 to the trailing edge, with anything
    // else centred.
    const int h = n.EnumIndex("HorzTextAlign"), v = n.EnumIndex("VertTextAlign"); // Center, Leading, Trailing
    flags |= h == 1 ? Qt::AlignLeft : h == 2 ? Qt::AlignRight : Qt::AlignHCenter;
    flags |= v == 1 ? Qt::AlignTop : v == 2 ? Qt::AlignBottom : Qt::AlignVCenter;
    const bool wrap = n.Has("WordWrap") && n.Boolean("WordWrap");
    const int trimming = n.EnumIndex("Trimming");
    QString shown = text;
    // Eliding applies only to single-line text. Any positive Trimming elides at the right to the
    // rectangle's width.
    if (!wrap && trimming > 0)
        shown = QFontMetricsF(font).elidedText(text, trimming == 2 ? Qt::ElideRight : Qt::ElideRight, r.width());
    if (wrap)
        flags |= Qt::TextWordWrap;
    p.drawText(r, flags, shown);
}

void PaintText(QPainter& p, const TSceneNode& n, const TControlState& s, const QRectF& local)
{
    // Text is cut to MaxTextLength characters before any case change or layout.
    QString text = n.String("Text").left(MaxTextLength);
    if (text.isEmpty())
        return;
    // CharCase 1 upper-cases and 2 lower-cases; other values leave the text as written.
    const int charCase = n.EnumIndex("CharCase");
    if (charCase == 1)
        text = text.toUpper();
    else if (charCase == 2)
        text = text.toLower();
    // The shadow is drawn first, offset by at most 100 units each way, so the text covers it.
    if (n.Has("ShadowVisible") && n.Boolean("ShadowVisible")) {
        const TPointF o = n.Value("Shadow.Offset").AsPoint();
        DrawText(p, n, local.translated(std::clamp(o.X, -100.0, 100.0), std::clamp(o.Y, -100.0, 100.0)), text,
                 ToQColor(n.Color("Shadow.Color")));
    }
    DrawText(p, n, local, text, ToQColor(TextColor(n, s)));
}

// A box blur of an alpha channel (three passes across and down: nearly a Gaussian).
void BlurAlpha(std::vector<int>& a, int w, int h, int radius)
{
    // A zero radius or an empty image leaves the alpha untouched.
    if (radius <= 0 || w <= 0 || h <= 0)
        return;
    std::vector<int> line(size_t(std::max(w, h)));
    // One pass is a running-sum box filter along count lines of length items, spaced step apart,
    // with stride between lines. Each line is copied first because results overwrite it in place.
    // Samples past either end count as 0, so alpha fades at the borders. With radius 1, the values
    // 0,255,0 become 85,85,85.
    auto pass = [&](int count, int length, int step, int stride) {
        for (int i = 0; i < count; ++i) {
            int* base = a.data() + size_t(i) * size_t(stride);
            for (int k = 0; k < length; ++k)
                line[size_t(k)] = base[size_t(k) * size_t(step)];
            int sum = 0;
            const int window = 2 * radius + 1;
            for (int k = -radius; k <= radius; ++k)
                sum += k >= 0 && k < length ? line[size_t(k)] : 0;
            for (int k = 0; k < length; ++k) {
                base[size_t(k) * size_t(step)] = sum / window;
                const int out = k - radius, in = k + radius + 1;
                sum += (in < length ? line[size_t(in)] : 0) - (out >= 0 ? line[size_t(out)] : 0);
            }
        }
    };
    // Three rounds of rows then columns make each pixel a weighted sum over a window of 6*radius+1
    // per axis.
    for (int round = 0; round < 3; ++round) {
        pass(h, w, 1, w);
        pass(w, h, w, 1);
    }
}

std::vector<int> AlphaOf(const QImage& image)
{
    // Alpha is stored row-major, width times height. The image is read as 32-bit pixels, which
    // RenderNode's premultiplied images are.
    std::vector<int> a(size_t(image.width()) * size_t(image.height()));
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            a[size_t(y) * size_t(image.width()) + size_t(x)] = qAlpha(row[x]);
    }
    return a;
}

// An image of Colour whose alpha is A (0..255, times Gain).
QImage Tinted(const std::vector<int>& a, int w, int h, const QColor& colour, double gain)
{
    // Alpha is scaled by gain and the colour's own alpha, then clamped. For example, 200 at gain 2
    // gives 255. Colour channels are premultiplied by the result to match the format.
    QImage out(w, h, QImage::Format_ARGB32_Premultiplied);
    const QRgb c = colour.rgba();
    for (int y = 0; y < h; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const int alpha = std::min(255, int(a[size_t(y) * size_t(w) + size_t(x)] * gain * qAlpha(c) / 255));
            row[x] = qRgba(qRed(c) * alpha / 255, qGreen(c) * alpha / 255, qBlue(c) * alpha / 255, alpha);
        }
    }
    return out;
}

void PaintBody(QPainter& p, const TSceneNode& n, const TControlState& s, double scale, int depth, const QRectF& local);

// The layer of the scene being painted (nullptr: none).
const TSceneUnderlay* CurrentUnderlay = nullptr;

// The node's drawing (its own and its children's) as an image Pad logical units larger on
// each side, at the painter's resolution; null when it would be too large.
QImage RenderNode(const QPainter& p, const TSceneNode& n, const TControlState& s, double scale, int depth,
                  const QRectF& local, double pad, double& device)
{
    // The square root of the determinant is the world transform's average scale: a 2x zoom has
    // determinant 4, giving 2. It is clamped to 0.25..8.
    device = std::clamp(std::sqrt(std::abs(p.worldTransform().determinant())), 0.25, 8.0);
    // A 40x20 node with pad 10 at device 2 gives a 120x80 image. Anything over 4096 on a side
    // returns a null image.
    const int w = int(std::ceil((local.width() + 2 * pad) * device)), h = int(std::ceil((local.height() + 2 * pad) * device));
    if (w <= 0 || h <= 0 || w > 4096 || h > 4096)
        return {};
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(0);
    QPainter ip(&image);
    ip.setRenderHints(p.renderHints());
    // Scale first and then pad, so the node's origin sits pad logical units inside the image. The
    // caller draws the image back at -pad.
    ip.scale(device, device);
    ip.translate(pad, pad);
    // Only the body and children are rendered, so the node's own effects never render themselves.
    PaintBody(ip, n, s, scale, depth, local);
    return image;
}

// Glow and shadow behind the node: its own alpha blurred, tinted and, for a shadow, moved;
// they reach outside the node as far as they are soft.
void PaintOuterEffects(QPainter& p, const TSceneNode& n, const TControlState& s, double scale, int depth, const QRectF& local)
{
    // Each enabled Glow or Shadow child adds one layer, drawn in child order before the body.
    for (int i = 0; i < n.ChildCount(); ++i) {
        const TSceneNode& e = n.Child(i);
        if (!e.EffectOn || (e.Kind() != TNodeKind::Glow && e.Kind() != TNodeKind::Shadow))
            continue;
        const bool glow = e.Kind() == TNodeKind::Glow;
        QColor color = ToQColor(glow ? e.Color("GlowColor") : e.Color("ShadowColor"));
        color.setAlphaF(float(color.alphaF() * std::clamp(e.Float("Opacity"), 0.0, 1.0)));
        // Glows reach further: Softness 0.5 gives 0.5*12+2 = 8 units for a glow and 0.5*8+2 = 6
        // for a shadow. The result doubles as the image padding.
        const double radius = std::clamp(e.Float("Softness"), 0.0, 9.0) * (glow ? 12 : 8) + 2;
        QPointF offset;
        if (!glow) {
            const double d = std::clamp(e.Float("Distance"), -100.0, 100.0);
            // Direction is in degrees. With distance 5 and direction 90, the shadow moves 5 units
            // down.
            const double a = e.Float("Direction") * M_PI / 180;
            offset = QPointF(d * std::cos(a), d * std::sin(a));
        }
        double device = 1;
        const QImage body = RenderNode(p, n, s, scale, depth, local, radius, device);
        if (body.isNull())
            continue;
        std::vector<int> alpha = AlphaOf(body);
        // The blur radius is half the pad in device pixels, at least 1.
        BlurAlpha(alpha, body.width(), body.height(), std::max(1, int(std::lround(radius * device / 2))));
        // A glow's alpha is doubled, so its core reaches full strength.
        const QImage effect = Tinted(alpha, body.width(), body.height(), color, glow ? 2.0 : 1.0);
        // The image is drawn back at -radius, undoing the padding, plus the shadow's offset.
        p.drawImage(QRectF(QPointF(-radius, -radius) + offset, QSizeF(body.width() / device, body.height() / device)), effect);
    }
}

// Inner glow: the outside of the node's alpha blurred into it and tinted, kept inside it.
void PaintInnerGlow(QPainter& p, const TSceneNode& n, const TControlState& s, double scale, int depth, const QRectF& local)
{
    for (int i = 0; i < n.ChildCount(); ++i) {
        const TSceneNode& e = n.Child(i);
        if (!e.EffectOn || e.Kind() != TNodeKind::InnerGlow)
            continue;
        QColor color = ToQColor(e.Color("GlowColor"));
        color.setAlphaF(float(color.alphaF() * std::clamp(e.Float("Opacity"), 0.0, 1.0)));
        // The pad is only 1 unit. The glow works from the node's own edges inward, so it needs no
        // room outside.
        const double radius = std::clamp(e.Float("Softness"), 0.0, 9.0) * 8 + 2;
        double device = 1;
        const QImage body = RenderNode(p, n, s, scale, depth, local, 1, device);
        if (body.isNull())
            continue;
        const std::vector<int> inside = AlphaOf(body);
        std::vector<int> outside(inside.size());
        // Inverting the alpha makes the surroundings solid, so blurring spreads them inward across
        // the edge.
        for (size_t k = 0; k < inside.size(); ++k)
            outside[k] = 255 - inside[k];
        BlurAlpha(outside, body.width(), body.height(), std::max(1, int(std::lround(radius * device / 2))));
        for (size_t k = 0; k < inside.size(); ++k)
            outside[k] = std::min(255, outside[k] * 2) * inside[k] / 255;
        const QImage effect = Tinted(outside, body.width(), body.height(), color, 1.0);
        // Drawn at -1 to undo the one-unit pad.
        p.drawImage(QRectF(QPointF(-1, -1), QSizeF(body.width() / device, body.height() / device)), effect);
    }
}

void PaintNode(QPainter& p, const TSceneNode& n, const TControlState& outer, double scale, int depth)
{
    // The depth cap stops runaway nesting after 256 levels.
    if (!n.IsVisual() || !n.Boolean("Visible") || depth > 256)
        return;
    // A node with its own state passes it to its children instead of the inherited one.
    const TControlState& s = n.OwnState() ? *n.OwnState() : outer;
    double opacity = std::clamp(n.Float("Opacity"), 0.0, 1.0);
    if (n.Kind() == TNodeKind::ActiveOpacity && ActiveOf(n, s))
        opacity = std::clamp(n.Float("ActiveOpacity"), 0.0, 1.0);
    // A fully transparent node skips its effects and children too.
    if (opacity <= 0)
        return;
    const QRectF& b = n.BoundsRect;
    const QRectF local(0, 0, b.width(), b.height());
    p.save();
    p.translate(b.topLeft());
    const double angle = n.Float("RotationAngle");
    if (angle != 0 && std::isfinite(angle)) {
        // Rotation turns about the node's centre, in its own coordinates after the move to its
        // top-left.
        p.translate(local.center());
        p.rotate(std::fmod(angle, 360.0));
        p.translate(-local.center());
    }
    // Opacity multiplies with the parent's, so a 0.5 node inside a 0.5 parent draws at 0.25.
    p.setOpacity(p.opacity() * opacity);
    // Outer effects go first so the body covers them, and the inner glow goes last, over it.
    PaintOuterEffects(p, n, s, scale, depth, local);
    PaintBody(p, n, s, scale, depth, local);
    PaintInnerGlow(p, n, s, scale, depth, local);
    p.restore();
}

void PaintBody(QPainter& p, const TSceneNode& n, const TControlState& s, double scale, int depth, const QRectF& local)
{
    // Children with ClipParent cut their place out of this node's own drawing (a group box's
    // caption over its frame).
    p.save();
    // The cut collects every visible ClipParent child's place in this node's coordinates.
    QRegion cut;
    for (int i = 0; i < n.ChildCount(); ++i) {
        const TSceneNode& c = n.Child(i);
        if (c.IsVisual() && c.Boolean("Visible") && c.Boolean("ClipParent"))
            cut += c.BoundsRect.toAlignedRect();
    }
    if (!cut.isEmpty())
        p.setClipRegion(QRegion(local.toAlignedRect().adjusted(-1, -1, 1, 1)).subtracted(cut), Qt::IntersectClip);
    switch (n.Kind()) {
    case TNodeKind::Picture:
        PaintPicture(p, n, s, scale, local);
        break;
    case TNodeKind::Rectangle:
    case TNodeKind::Callout:
    case TNodeKind::Ellipse:
    case TNodeKind::Circle:
    case TNodeKind::Line:
    case TNodeKind::Path:
        PaintShape(p, n, local);
        break;
    case TNodeKind::Text:
        PaintText(p, n, s, local);
        break;
    case TNodeKind::Image:
        PaintImage(p, n, s, scale, local);
        break;
    case TNodeKind::BitmapSwitch:
        PaintSwitch(p, n, s, scale, local);
        break;
    default:
        break;
    }
    p.restore();
    // A second save, so ClipChildren applies only to the children loop.
    p.save();
    if (n.Boolean("ClipChildren"))
        p.setClipRect(local, Qt::IntersectClip);
    for (int i = 0; i < n.ChildCount(); ++i) {
        // The underlay paints just before the child it names. It lies above earlier siblings and
        // beneath that child, with its own saved painter state.
        if (CurrentUnderlay && &n.Child(i) == CurrentUnderlay->Node && CurrentUnderlay->Paint) {
            p.save();
            CurrentUnderlay->Paint(p);
            p.restore();
        }
        PaintNode(p, n.Child(i), s, scale, depth + 1);
    }
    p.restore();
}

} // namespace

// Looks only below node. It reports a frame-animated image among the children, descending through
// every child that is not a Control.
bool HasFrameAnimation(const TSceneNode& node)
{
    for (int i = 0; i < node.ChildCount(); ++i) {
        const TSceneNode& c = node.Child(i);
        if ((c.Kind() == TNodeKind::Image && FrameAnimation(c)) || (c.Kind() != TNodeKind::Control && HasFrameAnimation(c)))
            return true;
    }
    return false;
}

void PaintScene(QPainter& painter, const TSceneNode& node, const TControlState& state, double scale)
{
    // Antialiasing, smooth scaling and antialiased text are switched on before the tree is walked.
    // RenderNode's offscreen painters copy these hints.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::TextAntialiasing);
    PaintNode(painter, node, state, scale, 0);
}

void PaintScene(QPainter& painter, const TSceneNode& node, const TControlState& state, double scale,
                const TSceneUnderlay& underlay)
{
    // The rollback restores the previous underlay on return, so nested or repeated calls do not
    // leak it into later painting.
    const QScopedValueRollback scope(CurrentUnderlay, &underlay);
    PaintScene(painter, node, state, scale);
}
