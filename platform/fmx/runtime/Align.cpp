/*
 * Maps alignment names to TAlignLayout and lays out the children of one parent. AlignItems works
 * on one shrinking rectangle, space. It starts as Local inset by Padding. The Most* sides, and
 * then the plain sides, each cut a strip from it in item order, and the fill, centre and fit
 * alignments all share what is left after both passes. Hidden items are skipped and keep their
 * Bounds. Every item placed here ends with ApplyFixedSize, so a fixed width or height overrides
 * what the alignment gave while keeping its centre.
 */
#include "fmx/runtime/Align.h"

#include "rtl/SysUtils.h"

#include <algorithm>
#include <array>

TAlignLayout AlignLayoutFromName(const QString& name)
{
    // The array index is the enum value, so this order must match TAlignLayout's declaration.
    // SameText ignores case, so "client" finds index 9, which is Client.
    static const std::array<const char*, 20> names = {
        "None", "Top", "Left", "Right", "Bottom", "MostTop", "MostBottom", "MostLeft", "MostRight", "Client",
        "Contents", "Center", "VertCenter", "HorzCenter", "Horizontal", "Vertical", "Scale", "Fit", "FitLeft", "FitRight"};
    for (size_t i = 0; i < names.size(); ++i)
        if (SysUtils::SameText(name, QLatin1String(names[i])))
            return TAlignLayout(i);
    return TAlignLayout::None;
}

namespace {

QRectF Inset(const QRectF& r, const TBoundsF& m)
{
    // Margins come off each side. When they exceed the size, the width or height clamps to 0 but
    // left and top keep their inset place: width 10 with left 8 and right 8 gives width 0 at left
    // + 8.
    QRectF out = r.adjusted(m.Left, m.Top, -m.Right, -m.Bottom);
    if (out.width() < 0)
        out.setWidth(0);
    if (out.height() < 0)
        out.setHeight(0);
    return out;
}

double Clamped(double v) { return std::max(0.0, v); }

// The item's outer size (its own size plus margins).
double OuterWidth(const TAlignItem& i) { return i.Bounds.width() + i.Margins.Left + i.Margins.Right; }
double OuterHeight(const TAlignItem& i) { return i.Bounds.height() + i.Margins.Top + i.Margins.Bottom; }

// Keeps a fixed size, centred in the space the alignment gave.
void ApplyFixedSize(TAlignItem& item)
{
    QRectF& b = item.Bounds;
    // The width is compared exactly, so an item already at its fixed width stays put. Bounds x
    // 0..100 with FixedWidth 40 become x 30..70.
    if (item.FixedWidth > 0 && b.width() != item.FixedWidth)
        b = QRectF(b.center().x() - item.FixedWidth / 2, b.top(), item.FixedWidth, b.height());
    if (item.FixedHeight > 0 && b.height() != item.FixedHeight)
        b = QRectF(b.left(), b.center().y() - item.FixedHeight / 2, b.width(), item.FixedHeight);
}

// The largest rectangle of the item's aspect ratio that fits Space; Side -1 left, 0 centre, 1 right.
QRectF FitInto(const QRectF& space, const QRectF& own, int side)
{
    // A zero or negative own size gives no aspect ratio, so the item fills the whole space.
    if (own.width() <= 0 || own.height() <= 0)
        return space;
    // The smaller scale factor keeps both sides inside, and it can enlarge as well as shrink.
    // Space 200×100 with own 50×50 gives ratio 2, a 100×100 box, centred at left + 50.
    const double ratio = std::min(space.width() / own.width(), space.height() / own.height());
    const double w = own.width() * ratio, h = own.height() * ratio;
    const double x = side < 0 ? space.left() : side > 0 ? space.right() - w : space.left() + (space.width() - w) / 2;
    return QRectF(x, space.top() + (space.height() - h) / 2, w, h);
}

// A width or height of 0 that the alignment keeps becomes the natural one.
void TakeNaturalSize(TAlignItem& item)
{
    const TAlignLayout a = item.Align;
    const bool both = a == TAlignLayout::None || a == TAlignLayout::Center;
    QRectF& b = item.Bounds;
    if ((both || a == TAlignLayout::HorzCenter) && b.width() <= 0 && item.NaturalSize.width() > 0)
        b.setWidth(item.NaturalSize.width());
    if ((both || a == TAlignLayout::VertCenter) && b.height() <= 0 && item.NaturalSize.height() > 0)
        b.setHeight(item.NaturalSize.height());
}

} // namespace

void AlignItems(const QRectF& local, const TBoundsF& padding, const std::vector<TAlignItem*>& items)
{
    QRectF space = Inset(local, padding);
    // Natural sizes must be set before any strip is cut, because OuterWidth, OuterHeight and the
    // centring below all read Bounds.
    for (TAlignItem* item : items)
        if (item->Visible)
            TakeNaturalSize(*item);

    auto sides = [&](TAlignLayout top, TAlignLayout bottom, TAlignLayout left, TAlignLayout right) {
        for (TAlignItem* item : items) {
            if (!item->Visible)
                continue;
            const TBoundsF& m = item->Margins;
            const TAlignLayout a = item->Align;
            if (a == top || a == bottom) {
                // A strip is the item's outer size capped at what remains. With 100 high left and
                // two Top items of outer height 60, the first gets 60, the second 40, and Client
                // then gets a height of 0.
                const double h = std::min(OuterHeight(*item), space.height());
                // Bottom strips are taken from the current bottom, so each later Bottom item sits
                // above the earlier ones.
                const QRectF strip(space.left(), a == top ? space.top() : space.bottom() - h, space.width(), h);
                item->Bounds = Inset(strip, m);
                if (a == top)
                    space.setTop(space.top() + h);
                else
                    space.setBottom(space.bottom() - h);
            } else if (a == left || a == right) {
                const double w = std::min(OuterWidth(*item), space.width());
                const QRectF strip(a == left ? space.left() : space.right() - w, space.top(), w, space.height());
                item->Bounds = Inset(strip, m);
                if (a == left)
                    space.setLeft(space.left() + w);
                else
                    space.setRight(space.right() - w);
            } else {
                // Other alignments wait for the last pass, and ApplyFixedSize is not run for them
                // here.
                continue;
            }
            ApplyFixedSize(*item);
        }
    };
    // The Most* strips are cut first so they run along the full edge; plain sides get only what
    // remains.
    sides(TAlignLayout::MostTop, TAlignLayout::MostBottom, TAlignLayout::MostLeft, TAlignLayout::MostRight);
    sides(TAlignLayout::Top, TAlignLayout::Bottom, TAlignLayout::Left, TAlignLayout::Right);

    for (TAlignItem* item : items) {
        if (!item->Visible)
            continue;
        const TBoundsF& m = item->Margins;
        const QRectF inner = Inset(space, m);
        QRectF& b = item->Bounds;
        switch (item->Align) {
        case TAlignLayout::Client:
            b = inner;
            break;
        case TAlignLayout::Contents:
            // Contents ignores Padding and the strips cut by other items, and uses only Local and
            // the item's margins.
            b = Inset(local, m);
            break;
        case TAlignLayout::Center:
            // Only the position changes. An item wider than inner gets a negative offset and
            // overhangs both sides equally. Inner 100 wide with an item 40 wide gives left + 30.
            b = QRectF(inner.left() + (inner.width() - b.width()) / 2, inner.top() + (inner.height() - b.height()) / 2,
                       b.width(), b.height());
            break;
        case TAlignLayout::VertCenter:
            b = QRectF(inner.left(), inner.top() + (inner.height() - b.height()) / 2, inner.width(), b.height());
            break;
        case TAlignLayout::HorzCenter:
            b = QRectF(inner.left() + (inner.width() - b.width()) / 2, inner.top(), b.width(), inner.height());
            break;
        case TAlignLayout::Horizontal:
            // Horizontal keeps the item's top and height and stretches only across; Vertical is
            // the same with the axes swapped.
            b = QRectF(inner.left(), b.top(), inner.width(), b.height());
            break;
        case TAlignLayout::Vertical:
            b = QRectF(b.left(), inner.top(), b.width(), inner.height());
            break;
        case TAlignLayout::Fit:
            b = FitInto(inner, b, 0);
            break;
        case TAlignLayout::FitLeft:
            b = FitInto(inner, b, -1);
            break;
        case TAlignLayout::FitRight:
            b = FitInto(inner, b, 1);
            break;
        default:
            // None, Scale and the side alignments already placed skip clamping and a second
            // ApplyFixedSize.
            continue;
        }
        // Clamping runs after placement, so a negative size from the item's own Bounds (Center,
        // Horizontal, Vertical) becomes 0 without moving its corner.
        b.setWidth(Clamped(b.width()));
        b.setHeight(Clamped(b.height()));
        ApplyFixedSize(*item);
    }
}
