// The control tree of the FireMonkey runtime: controls are the runtime's own objects, not
// widgets. A tree of them is placed by FireMonkey's alignment in logical units; its host
// (ControlHost.h) paints it on one canvas and dispatches input to it.
#pragma once

#include "fmx/runtime/Align.h"

#include <QPainter>
#include <QRectF>
#include <functional>
#include <vector>

class TControlHost;
class TFmxForm;

// A control placed by Align, Margins, Position and size in its parent's logical units; it
// owns its children and aligns them the same way. Children lie over their parent and over
// earlier siblings; a control clips its children only when ClipChildren is set.
class TFmxControl {
public:
    explicit TFmxControl(TFmxControl* parent = nullptr);
    virtual ~TFmxControl();
    TFmxControl(const TFmxControl&) = delete;
    TFmxControl& operator=(const TFmxControl&) = delete;

    TFmxControl* Parent() const { return FParent; }
    int ControlCount() const { return int(FControls.size()); }
    TFmxControl* Control(int index) const { return FControls[size_t(index)]; }
    // The topmost control of the tree, the host that paints it (nullptr without one) and the
    // form it lies on (nullptr without one).
    TFmxControl* Root();
    TControlHost* Host() const;
    TFmxForm* Form() const;

    TAlignLayout Align() const { return FAlign.Align; }
    void SetAlign(TAlignLayout align);
    void SetMargins(double left, double top, double right, double bottom);
    const TBoundsF& Margins() const { return FAlign.Margins; }
    void SetPadding(double left, double top, double right, double bottom);
    void SetPosition(double x, double y);
    void SetSize(double width, double height);
    // The place the control asked for (Position, Width, Height), before alignment.
    QRectF LogicalBounds() const { return FAlign.Bounds; }
    bool IsVisible() const { return FAlign.Visible; }
    void SetVisible(bool visible);
    // Whether the control and every parent is visible.
    bool IsShowing() const;

    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool enabled);
    bool HitTest() const { return FHitTest; }
    void SetHitTest(bool hitTest) { FHitTest = hitTest; }
    bool CanFocus() const { return FCanFocus; }
    void SetCanFocus(bool canFocus) { FCanFocus = canFocus; }
    bool ClipChildren() const { return FClipChildren; }
    void SetClipChildren(bool clip);
    double Opacity() const { return FOpacity; }
    void SetOpacity(double opacity);
    bool IsFocused() const;

    // The aligned place in the parent's logical coordinates, and in the root's.
    QRectF BoundsRect() const;
    QRectF AbsoluteRect() const;
    QPointF LocalToAbsolute(const QPointF& p) const { return p + AbsoluteRect().topLeft(); }
    QPointF AbsoluteToLocal(const QPointF& p) const { return p - AbsoluteRect().topLeft(); }

    // The scale of the form the control lies on (1 without one).
    double Scale() const;
    // Places the whole tree now (it is otherwise placed on demand, before painting and hit
    // testing and when a place is asked for).
    void Realign();
    // Counts the placings of the whole tree: what was laid out for another count may stand
    // elsewhere now.
    unsigned LayoutGeneration() const;
    // Asks the host to paint again what the control paints (nothing while it is hidden), and
    // Before too (local: where it painted before a change of its look).
    void Repaint() const;
    void Repaint(const QRectF& before) const;
    // What the control paints, in its local logical coordinates: its rectangle, and where
    // its look reaches outside it (parts placed beyond it, glows and shadows).
    virtual QRectF PaintRect() const;
    // Moves the control after its siblings: it is painted over them and hit first.
    void BringToFront();

    // Draws the control itself in its local logical coordinates; its children follow.
    virtual void Paint(QPainter&) {}
    // Whether a local point lies on the control (its rectangle).
    virtual bool PointInObject(const QPointF& local) const;
    // Where ClipChildren cuts the children (local; the control's rectangle, a scrolling
    // control's viewport).
    virtual QRectF ClipRect() const;

    // Input in local logical coordinates, dispatched by the host.
    virtual void MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, const QPointF&) {}
    virtual void MouseMove(Qt::KeyboardModifiers, const QPointF&) {}
    virtual void MouseUp(Qt::MouseButton, Qt::KeyboardModifiers, const QPointF&) {}
    // The pressed control lost the mouse (its window hid or went inactive, another window took
    // the mouse): by default released off itself, so that nothing is clicked.
    virtual void MouseLost(Qt::MouseButton button) { MouseUp(button, {}, QPointF(-1, -1)); }
    // The second press of a double click, after its MouseDown.
    virtual void DblClick(const QPointF&) {}
    // Answers whether the wheel was used; otherwise the parent is asked.
    virtual bool MouseWheel(Qt::KeyboardModifiers, int) { return false; }
    // The same for a wheel turned sideways (a horizontal wheel, or Shift with the wheel);
    // a positive delta moves the content's left part into view.
    virtual bool MouseHWheel(Qt::KeyboardModifiers, int) { return false; }
    // Answers whether the key was used.
    virtual bool KeyDown(int, const QString&, Qt::KeyboardModifiers) { return false; }
    // The mouse pointer's shape over a local point (or while the control holds the mouse).
    virtual Qt::CursorShape CursorAt(const QPointF&) { return Qt::ArrowCursor; }
    virtual void MouseEnter() {}
    virtual void MouseLeave() {}
    virtual void DoEnter() {}
    virtual void DoExit() {}

protected:
    // The children's space in local coordinates (a scrolling control moves it).
    virtual QRectF ContentRect() const;
    // Called before the children are aligned (a list box sizes its items here).
    virtual void BeforeAlign() {}
    // The layout pass before a paint, on every shown control once the tree is placed: brings
    // what the control paints up to date with its values (a styled control lays out its
    // scene when something it depends on changed).
    virtual void UpdateLook() {}
    void RealignParent();

private:
    friend class TControlHost;
    friend class TFmxForm;
    void EnsureLayout() const;
    void AlignChildren();
    void Detach(TFmxControl* child);

    TFmxControl* FParent = nullptr;
    std::vector<TFmxControl*> FControls; // owned
    TControlHost* FHost = nullptr;       // set on the root only
    TAlignItem FAlign;
    TBoundsF FPadding;
    QRectF FBoundsRect;
    unsigned FLayoutGeneration = 0; // on the root: the placings so far
    bool FLayoutDirty = true; // on the root: the tree must be placed again
    bool FAligning = false;
    bool FEnabled = true;
    bool FHitTest = true;
    bool FCanFocus = false;
    bool FClipChildren = false;
    double FOpacity = 1;
};

// Calls F for Root and every control below it, in tree order.
void ForEachControl(TFmxControl& root, const std::function<void(TFmxControl&)>& f);
