// Scrolling shared by every control whose content moves under a viewport (list boxes, trees,
// memos, the grid) and by the scroll bar itself: a position from 0 to a range, moved by the
// wheel, the keys and the style's scroll bar (thumb drag, track click, the bar's buttons).
#pragma once

#include "fmx/runtime/Scene.h"

#include <QPointF>

class TScroller {
public:
    double Position() const { return FPosition; }
    double Range() const { return FRange; }
    double Viewport() const { return FViewport; }
    // The position's share of the range, 0 to 1.
    double Fraction() const { return FRange > 0 ? FPosition / FRange : 0; }
    // The content beyond the viewport and the viewport's length; the position stays in range.
    // Answers whether the position moved.
    bool SetRange(double range, double viewport);
    // Answers whether the position moved.
    bool SetPosition(double position);
    // Moves the least that brings From to To (positions in the content) into view, From first
    // where they do not fit; answers whether the position moved.
    bool ShowRange(double from, double to);
    // How far a line moves (the arrow keys, the bar's buttons; the wheel moves three lines a notch).
    void SetLineSize(double size) { FLineSize = size; }
    double LineSize() const { return FLineSize; }

    bool Wheel(int delta);
    // Up, Down, PageUp, PageDown, Home and End (Left, Right and so on for a horizontal one).
    bool Key(int key, bool horizontal = false);

    // A press at At (the control's local coordinates) on the scroll bar whose style is Bar (the
    // scene of the bar, laid out in the control's scene): the thumb starts a drag, the track
    // pages toward the press, the bar's buttons move a line. Answers whether it was on the bar.
    bool BarMouseDown(const TSceneNode* bar, bool horizontal, const QPointF& at);
    // Moves the dragged thumb; answers whether the position moved.
    bool BarMouseMove(const QPointF& at);
    // Ends a drag; answers whether one was going on.
    bool BarMouseUp();
    bool Dragging() const { return FDragging; }

private:
    double FPosition = 0, FRange = 0, FViewport = 0, FLineSize = 16;
    bool FDragging = false, FHorizontal = false;
    double FPressAt = 0, FPressPosition = 0, FTravel = 0; // the thumb's travel along the track
};

// The style of a scrolling control's bar ('vscrollbar' or 'hscrollbar') when it shows; the
// scene of the bar's own style.
TSceneNode* ShownScrollBar(const TSceneNode& root, bool horizontal);

// The thumb and the track it moves along in a scroll bar's style (nullptr without a thumb).
const TSceneNode* ScrollThumb(const TSceneNode& bar, bool horizontal);
