// Bounds, the layout of children by their Align rules, and hit testing.
#include "style-engine/StyleAPI.h"
#include "style-engine/StyleUtils.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace {

// Kind skTranparent lets a point pass through to whatever lies behind the object. While
// DesignTimeMode() is true, the object stays pickable.
bool IsHitTransparent(const TSeStyleObject* o)
{
    return o->Kind() == TSeKind::skTranparent && !DesignTimeMode();
}

// Kinds that are never the answer of FindObjectByPointAll.
bool IsMaskKind(TSeKind k)
{
    return k == TSeKind::skTranparentOnly || k == TSeKind::skRoundMask || k == TSeKind::skMaskOnly;
}

// Width of Text in Font, as measured on the screen.
int32_t MeasureTextWidth(const TFont& font, const QString& text)
{
    // The one-pixel bitmap only hosts a canvas that carries Font for measuring. Nothing is drawn
    // on it.
    TBitmap screen(1, 1);
    TCanvas canvas(&screen);
    canvas.SetFont(font);
    return GetTextWidth(canvas, text, 0);
}

} // namespace

// Returns at once when the rectangle equals the current bounds, so Aligning does not run again for
// a child placed where it already is. The FOld* fields keep the previous bounds while Aligning
// runs, so the anchored rules can see the move. Afterwards they are set to the new bounds, so the
// next change is measured from here. Example: moving from left 10 to 20 gives Aligning FOldLeft 10
// and FLeft 20, and both are 20 on return.
void TSeStyleObject::SetBoundsRect(const TRect& r)
{
    if (r.Left == FLeft && r.Top == FTop && FLeft + FWidth == r.Right && FTop + FHeight == r.Bottom)
        return;
    FOldLeft = FLeft;
    FOldTop = FTop;
    FOldWidth = FWidth;
    FOldHeight = FHeight;
    FLeft = r.Left;
    FTop = r.Top;
    // Extents stay within the 32-bit range, so Left + Width never overflows.
    FWidth = int32_t(std::clamp<int64_t>(int64_t(r.Right) - r.Left, 0, int64_t(INT32_MAX) - std::max(r.Left, 0)));
    // Height is clamped the same way as width. Top 10 and Bottom 5 give 0, and a Top of -20 keeps
    // the cap at INT32_MAX because max(Top, 0) is 0.
    FHeight = int32_t(std::clamp<int64_t>(int64_t(r.Bottom) - r.Top, 0, int64_t(INT32_MAX) - std::max(r.Top, 0)));
    // Runs while FOld* still hold the previous bounds, which the anchored rules compare against.
    Aligning();
    FOldLeft = FLeft;
    FOldTop = FTop;
    FOldWidth = FWidth;
    FOldHeight = FHeight;
}

// Lays out the direct children only, in a fixed order of passes. The order decides who gets the
// edges: most-top and most-bottom strips come first, then most-left and most-right, then plain
// top/bottom and left/right. A saMostTop child therefore spans the full width above a saMostLeft
// child. Text sizing, centring, client, all and the anchored rules follow.
void TSeStyleObject::Aligning()
{
    // Takes a snapshot of the non-nil children, so every pass below skips nil entries without
    // checking again.
    std::vector<TSeStyleObject*> children;
    children.reserve(size_t(Count()));
    for (int i = 0; i < Count(); ++i)
        if (TSeStyleObject* child = GetObject(i))
            children.push_back(child);
    if (children.empty())
        return;

    // f starts as this object's own bounds and shrinks as each edge-aligned child takes a strip
    // from it.
    TRect f = BoundsRect();
    // A top child gets f's full width and keeps its own height, then f.Top moves down by that
    // height. A bottom child does the same from f.Bottom. Example: with f from 0 to 100 and a top
    // child 20 high, the child gets 0..20 and f.Top becomes 20.
    auto placeVertical = [&f](TSeStyleObject* c, bool top) {
        if (top) {
            c->SetBoundsRect(TRect(f.Left, f.Top, f.Right, f.Top + c->Height()));
            f.Top += c->Height();
        } else {
            c->SetBoundsRect(TRect(f.Left, f.Bottom - c->Height(), f.Right, f.Bottom));
            f.Bottom -= c->Height();
        }
    };
    auto placeHorizontal = [&f](TSeStyleObject* c, bool left) {
        if (left) {
            c->SetBoundsRect(TRect(f.Left, f.Top, f.Left + c->Width(), f.Bottom));
            f.Left += c->Width();
        } else {
            c->SetBoundsRect(TRect(f.Right - c->Width(), f.Top, f.Right, f.Bottom));
            f.Right -= c->Width();
        }
    };

    // Each pass visits children in list order, so two saTop children stack in that order from the
    // top.
    for (TSeStyleObject* c : children)
        if (c->Visible() && (c->Align() == TSeAlign::saMostTop || c->Align() == TSeAlign::saMostBottom))
            placeVertical(c, c->Align() == TSeAlign::saMostTop);
    for (TSeStyleObject* c : children)
        if (c->Visible() && (c->Align() == TSeAlign::saMostLeft || c->Align() == TSeAlign::saMostRight))
            placeHorizontal(c, c->Align() == TSeAlign::saMostLeft);
    for (TSeStyleObject* c : children)
        if (c->Visible() && (c->Align() == TSeAlign::saTop || c->Align() == TSeAlign::saBottom))
            placeVertical(c, c->Align() == TSeAlign::saTop);
    for (TSeStyleObject* c : children)
        if (c->Visible() && (c->Align() == TSeAlign::saLeft || c->Align() == TSeAlign::saRight))
            placeHorizontal(c, c->Align() == TSeAlign::saLeft);

    // The text and centre passes walk the children in reverse. A saText child keeps its position
    // and height, and its width becomes the measured text plus both text margins. Example: text 40
    // wide with margins 3 and 5 gives a width of 48.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        TSeStyleObject* c = *it;
        if (!c->Visible() || c->Align() != TSeAlign::saText)
            continue;
        const int32_t w = MeasureTextWidth(*c->Font(), c->Text()) + c->TextMarginLeft() + c->TextMarginRight();
        c->SetBoundsRect(Bounds(c->Left(), c->Top(), w, c->Height()));
    }
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        TSeStyleObject* c = *it;
        if (!c->Visible() || c->Align() != TSeAlign::saCenter)
            continue;
        // Centres the child in whatever f remains after the edge passes. Example: f from 0 to 100
        // and a width of 30 give a left of 35. A child wider than f starts left of f.Left.
        const int32_t left = f.Left + (f.Right - f.Left - c->Width()) / 2;
        const int32_t top = f.Top + (f.Bottom - f.Top - c->Height()) / 2;
        c->SetBoundsRect(Bounds(left, top, c->Width(), c->Height()));
    }
    // A saClient child takes everything of f that the edge-aligned children left over.
    for (TSeStyleObject* c : children)
        if (c->Visible() && c->Align() == TSeAlign::saClient)
            c->SetBoundsRect(f);
    // A saAll child gets a rectangle at the origin with this object's size, ignoring both f and
    // this object's position.
    for (TSeStyleObject* c : children)
        if (c->Visible() && c->Align() == TSeAlign::saAll)
            c->SetBoundsRect(TRect(0, 0, FWidth, FHeight));

    // Rules that follow the object's own move or resize; a layout that runs without a bounds
    // change leaves their children alone.
    const bool changed = FOldLeft != FLeft || FOldTop != FTop || FOldWidth != FWidth || FOldHeight != FHeight;
    // The anchored rules run for every child, visible or not. saTopRightAngle pins the child to
    // the top-right corner of the local rectangle. saTopLeft shifts the child by this object's own
    // move and is skipped while FOldWidth is 0. Example: the parent's left moves from 10 to 25, so
    // a child at 12 moves to 27.
    for (TSeStyleObject* c : children) {
        switch (c->Align()) {
        case TSeAlign::saTopRightAngle:
            c->SetBoundsRect(TRect(FWidth - c->Width(), 0, FWidth, c->Height()));
            break;
        case TSeAlign::saTopLeft:
            if (FOldWidth > 0)
                c->SetBoundsRect(
                    Bounds(FLeft + c->Left() - FOldLeft, FTop + c->Top() - FOldTop, c->Width(), c->Height()));
            break;
        case TSeAlign::saTopRight:
            // The child follows the right edge and shifts by the change in Left + Width. Example:
            // old left 0 and width 100, new width 120, so a child at 90 moves to 110.
            if (FOldWidth > 0)
                c->SetBoundsRect(Bounds(FLeft + FWidth + c->Left() - FOldLeft - FOldWidth,
                                        FTop + c->Top() - FOldTop, c->Width(), c->Height()));
            break;
        case TSeAlign::saBottomLeft:
            // Shifts by the change in height, which is 0 when the height did not change. The field
            // is written directly, so the child's own Aligning is not run.
            c->FTop += FHeight - FOldHeight;
            break;
        case TSeAlign::saBottomRight:
            // Writes the child's fields directly, bypassing SetBoundsRect, and only when this
            // object's bounds changed.
            if (changed) {
                c->FLeft = FWidth - c->FLeft;
                c->FTop = FHeight - c->FTop;
            }
            break;
        default:
            break;
        }
    }
}

// Lays out this object first and then each child recursively. Children are laid out even when
// their bounds did not change, which SetBoundsRect alone would skip.
void TSeStyleObject::AligningAll()
{
    Aligning();
    for (int i = 0; i < Count(); ++i)
        if (TSeStyleObject* child = GetObject(i))
            child->AligningAll();
}

// An invisible object, a point outside the bounds or a hit-transparent object answers nil. A leaf
// answers itself whether or not it matches the DPI, because the DPI filter in the parent's loop is
// what drops a non-matching answer. Among the children, the last one in list order whose answer
// matches wins. With no such child the object answers itself.
TSeStyleObject* TSeStyleObject::FindObjectByPoint(TPoint point, int dpi)
{
    if (!FVisible || !BoundsRect().Contains(point) || IsHitTransparent(this))
        return nullptr;
    if (Count() == 0 && MatchesDPI(dpi))
        return this;
    TSeStyleObject* hit = nullptr;
    for (int i = 0; i < Count(); ++i)
        if (TSeStyleObject* child = GetObject(i))
            if (TSeStyleObject* found = child->FindObjectByPoint(point, dpi); found && found->MatchesDPI(dpi))
                hit = found;
    return hit ? hit : this;
}

// Ignores Visible and DPI. A mask kind never answers for itself, but one of its children may still
// be the answer.
TSeStyleObject* TSeStyleObject::FindObjectByPointAll(TPoint point)
{
    if (!BoundsRect().Contains(point) || IsHitTransparent(this))
        return nullptr;
    TSeStyleObject* hit = nullptr;
    for (int i = 0; i < Count(); ++i)
        if (TSeStyleObject* child = GetObject(i))
            if (TSeStyleObject* found = child->FindObjectByPointAll(point))
                hit = found;
    if (hit)
        return hit;
    return IsMaskKind(FKind) ? nullptr : this;
}
