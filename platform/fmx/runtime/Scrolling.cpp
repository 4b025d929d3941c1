/*
 * Keeps TScroller's position within 0 to its range and maps scroll input onto it, and finds a
 * scroll bar and its thumb in a style scene. SetRange and every input method go through
 * SetPosition, which clamps and answers whether the position changed. A press on the bar steps a
 * line (its buttons), pages by a viewport (the track on either side of the thumb), or records
 * where the press was, the starting position and the thumb's travel. BarMouseMove uses those
 * values to turn pointer motion into positions until BarMouseUp ends the drag.
 */
#include "fmx/runtime/Scrolling.h"

#include "fmx/runtime/Controls.h"

#include <algorithm>
#include <cmath>

namespace {

// The coordinate along the scroll axis: x when horizontal, y when vertical.
double Along(const QPointF& p, bool horizontal) { return horizontal ? p.x() : p.y(); }

} // namespace

bool TScroller::SetRange(double range, double viewport)
{
    // Non-finite or negative lengths become 0, so a NaN range leaves nothing to scroll.
    FRange = std::isfinite(range) ? std::max(0.0, range) : 0;
    FViewport = std::isfinite(viewport) ? std::max(0.0, viewport) : 0;
    // Re-clamps the current position: at position 300, a new range of 200 moves it to 200 and
    // answers true.
    return SetPosition(FPosition);
}

bool TScroller::SetPosition(double position)
{
    // NaN or infinite positions go to 0; the clamp relies on FRange never being negative, which
    // SetRange keeps.
    const double to = std::clamp(std::isfinite(position) ? position : 0, 0.0, FRange);
    if (to == FPosition)
        return false;
    FPosition = to;
    return true;
}

bool TScroller::ShowRange(double from, double to)
{
    if (from < FPosition)
        return SetPosition(from);
    // Scrolls so To sits at the bottom edge but never past From: at position 0 with viewport 100,
    // showing 150..400 gives min(150, 300) = 150, so From lands at the top.
    if (to > FPosition + FViewport)
        return SetPosition(std::min(from, to - FViewport));
    return false;
}

// One notch is 120 units and moves three lines: +120 with line size 16 lowers the position by 48.
bool TScroller::Wheel(int delta) { return SetPosition(FPosition - delta / 120.0 * 3 * FLineSize); }

bool TScroller::Key(int key, bool horizontal)
{
    const double page = std::max(FLineSize, FViewport - FLineSize);
    switch (key) {
    // Arrow keys of the other axis answer false without moving.
    case Qt::Key_Up: return !horizontal && SetPosition(FPosition - FLineSize);
    case Qt::Key_Down: return !horizontal && SetPosition(FPosition + FLineSize);
    case Qt::Key_Left: return horizontal && SetPosition(FPosition - FLineSize);
    case Qt::Key_Right: return horizontal && SetPosition(FPosition + FLineSize);
    case Qt::Key_PageUp: return SetPosition(FPosition - page);
    case Qt::Key_PageDown: return SetPosition(FPosition + page);
    case Qt::Key_Home: return SetPosition(0);
    case Qt::Key_End: return SetPosition(FRange);
    default: return false;
    }
}

bool TScroller::BarMouseDown(const TSceneNode* bar, bool horizontal, const QPointF& at)
{
    // Any drag in progress ends before the press is looked at.
    FDragging = false;
    if (!bar || !SceneRect(*bar).contains(at))
        return false;
    FHorizontal = horizontal;
    for (const auto& [name, step] : {std::pair{horizontal ? "leftbutton" : "topbutton", -1}, std::pair{horizontal ? "rightbutton" : "bottombutton", 1}})
        if (PartShowsAt(bar->FindStyleResource(name), at)) {
            SetPosition(FPosition + step * FLineSize);
            return true;
        }
    const TSceneNode* thumb = ScrollThumb(*bar, horizontal);
    // A bar without a thumb or track still takes the press.
    if (!thumb || !thumb->Parent())
        return true;
    const QRectF t = SceneRect(*thumb), track = SceneRect(*thumb->Parent());
    const double at1 = Along(at, horizontal);
    // Before the thumb pages back a viewport, at or past its end pages forward, and on the thumb a
    // drag starts.
    if (at1 < Along(t.topLeft(), horizontal)) {
        SetPosition(FPosition - FViewport);
    } else if (at1 >= Along(t.bottomRight(), horizontal)) {
        SetPosition(FPosition + FViewport);
    } else {
        FDragging = true;
        FPressAt = at1;
        FPressPosition = FPosition;
        // How far the thumb can move: a 200-long track with a 50-long thumb gives 150.
        FTravel = horizontal ? track.width() - t.width() : track.height() - t.height();
    }
    return true;
}

bool TScroller::BarMouseMove(const QPointF& at)
{
    if (!FDragging)
        return false;
    const double moved = Along(at, FHorizontal) - FPressAt;
    // Motion is scaled by range over travel: range 600 and travel 150 turn 30 units of motion into
    // 120; zero travel holds the position where the drag began.
    return SetPosition(FTravel > 0 ? FPressPosition + moved * FRange / FTravel : FPressPosition);
}

bool TScroller::BarMouseUp()
{
    const bool was = FDragging;
    FDragging = false;
    return was;
}

TSceneNode* ShownScrollBar(const TSceneNode& root, bool horizontal)
{
    TSceneNode* bar = root.FindStyleResource(horizontal ? "hscrollbar" : "vscrollbar");
    // Null when the bar does not show or has no child; otherwise its first child.
    if (!PartShows(bar) || bar->ChildCount() == 0)
        return nullptr;
    return &bar->Child(0);
}

const TSceneNode* ScrollThumb(const TSceneNode& bar, bool horizontal)
{
    const TSceneNode* track = bar.FindStyleResource(horizontal ? "htrack" : "vtrack");
    // Falls back to a generic 'track', then to the bar itself.
    if (!track)
        track = bar.FindStyleResource("track");
    return (track ? *track : bar).FindStyleResource("thumb", true);
}
