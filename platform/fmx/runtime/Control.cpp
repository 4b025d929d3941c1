/*
 * Keeps a tree of controls in which only the root holds the host, the dirty flag and the placing
 * count; each upward walk through FParent finds that root. Setters return early when the value is
 * unchanged. Otherwise they either mark the whole tree for placing through RealignParent or ask
 * for a paint through Repaint. Placing is lazy: BoundsRect, AbsoluteRect and Realign call
 * EnsureLayout, which runs AlignChildren from the root down. Destruction removes the control and
 * everything inside it from the host's hover, capture and focus before deleting the children.
 */
#include "fmx/runtime/Control.h"

#include "fmx/runtime/ControlHost.h"

#include <algorithm>
#include <cmath>

// --- TFmxControl

TFmxControl::TFmxControl(TFmxControl* parent) : FParent(parent)
{
    // Appending puts the new control after its siblings, so it is painted over them and hit first.
    // Both calls reach the same root.
    if (parent) {
        parent->FControls.push_back(this);
        parent->RealignParent();
        RealignParent();
    }
}

TFmxControl::~TFmxControl()
{
    // The host lets go of this control and of everything in it while they can still be
    // reached; the children go without a parent.
    if (FParent)
        if (TControlHost* host = FParent->Host())
            host->Forget(this);
    // Swapping the list out first leaves each child with a null FParent. Its destructor then skips
    // the host lookup and Detach on this half-destroyed parent; the ancestor's Forget already
    // covered it.
    std::vector<TFmxControl*> children;
    children.swap(FControls);
    for (TFmxControl* c : children) {
        c->FParent = nullptr;
        delete c;
    }
    if (FParent)
        FParent->Detach(this);
}

void TFmxControl::Detach(TFmxControl* child)
{
    FControls.erase(std::remove(FControls.begin(), FControls.end(), child), FControls.end());
    RealignParent();
}

TFmxControl* TFmxControl::Root()
{
    TFmxControl* c = this;
    while (c->FParent)
        c = c->FParent;
    return c;
}

TControlHost* TFmxControl::Host() const
{
    const TFmxControl* c = this;
    while (c->FParent)
        c = c->FParent;
    return c->FHost;
}

TFmxForm* TFmxControl::Form() const
{
    const TFmxControl* c = this;
    while (c->FParent)
        c = c->FParent;
    // Yields nullptr when the root is a control but not a TFmxForm.
    return dynamic_cast<TFmxForm*>(const_cast<TFmxControl*>(c));
}

void ForEachControl(TFmxControl& root, const std::function<void(TFmxControl&)>& f)
{
    f(root);
    for (int i = 0; i < root.ControlCount(); ++i)
        ForEachControl(*root.Control(i), f);
}

void TFmxControl::SetAlign(TAlignLayout align)
{
    if (FAlign.Align == align)
        return;
    FAlign.Align = align;
    RealignParent();
}

void TFmxControl::SetMargins(double left, double top, double right, double bottom)
{
    const TBoundsF margins{left, top, right, bottom};
    if (FAlign.Margins == margins)
        return;
    FAlign.Margins = margins;
    RealignParent();
}

void TFmxControl::SetPadding(double left, double top, double right, double bottom)
{
    const TBoundsF padding{left, top, right, bottom};
    if (FPadding == padding)
        return;
    FPadding = padding;
    RealignParent();
}

void TFmxControl::SetPosition(double x, double y)
{
    if (FAlign.Bounds.topLeft() == QPointF(x, y))
        return;
    FAlign.Bounds.moveTo(x, y);
    RealignParent();
}

void TFmxControl::SetSize(double width, double height)
{
    // Negative sizes clamp to zero: SetSize(-5, 10) stores 0 by 10.
    const QSizeF size(std::max(0.0, width), std::max(0.0, height));
    if (FAlign.Bounds.size() == size)
        return;
    FAlign.Bounds.setSize(size);
    RealignParent();
}

void TFmxControl::SetVisible(bool visible)
{
    if (FAlign.Visible == visible)
        return;
    FAlign.Visible = visible;
    // Hiding clears the host's focus when it is on this control or any control inside it.
    if (!visible)
        if (TControlHost* host = Host())
            ForEachControl(*this, [&](TFmxControl& c) {
                if (host->Focused() == &c)
                    host->SetFocused(nullptr);
            });
    RealignParent();
}

bool TFmxControl::IsShowing() const
{
    for (const TFmxControl* c = this; c; c = c->FParent)
        if (!c->FAlign.Visible)
            return false;
    return true;
}

void TFmxControl::SetEnabled(bool enabled)
{
    if (FEnabled == enabled)
        return;
    FEnabled = enabled;
    Repaint();
}

void TFmxControl::SetClipChildren(bool clip)
{
    if (FClipChildren == clip)
        return;
    FClipChildren = clip;
    Repaint();
}

void TFmxControl::SetOpacity(double opacity)
{
    // NaN or infinity becomes 1, and finite values clamp: 1.5 gives 1, -0.2 gives 0.
    opacity = std::isfinite(opacity) ? std::clamp(opacity, 0.0, 1.0) : 1;
    if (FOpacity == opacity)
        return;
    FOpacity = opacity;
    Repaint();
}

bool TFmxControl::IsFocused() const
{
    const TControlHost* host = Host();
    return host && host->Focused() == this;
}

double TFmxControl::Scale() const
{
    const TControlHost* host = Host();
    return host ? host->Scale() : 1;
}

void TFmxControl::RealignParent()
{
    TFmxControl* root = Root();
    // Only the root's flag counts; the actual placing waits for the next EnsureLayout.
    root->FLayoutDirty = true;
    if (const TControlHost* host = root->FHost)
        host->Invalidate(); // places change: all of it
}

void TFmxControl::BringToFront()
{
    // The parent's list holds this control, so back() never reads an empty list; a control that is
    // already last has nothing to move.
    if (!FParent || FParent->FControls.back() == this)
        return;
    auto& siblings = FParent->FControls;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    siblings.push_back(this);
    RealignParent();
}

void TFmxControl::Repaint() const { Repaint(QRectF()); }

void TFmxControl::Repaint(const QRectF& before) const
{
    const TFmxControl* root = this;
    while (root->FParent)
        root = root->FParent;
    const TControlHost* host = root->FHost;
    if (!host || !host->OnInvalidate || !IsShowing())
        return;
    // The rectangles are not settled during or before a placing, so the host repaints everything
    // rather than a region.
    if (root->FLayoutDirty || root->FAligning) {
        host->Invalidate();
        return;
    }
    // The paint area and the earlier area are united in local coordinates, then shifted by the
    // control's place in the root.
    host->Invalidate((PaintRect() | before).translated(AbsoluteRect().topLeft()));
}

unsigned TFmxControl::LayoutGeneration() const
{
    const TFmxControl* root = this;
    while (root->FParent)
        root = root->FParent;
    return root->FLayoutGeneration;
}

QRectF TFmxControl::PaintRect() const { return QRectF(0, 0, FBoundsRect.width(), FBoundsRect.height()); }

void TFmxControl::EnsureLayout() const
{
    auto* root = const_cast<TFmxControl*>(this);
    while (root->FParent)
        root = root->FParent;
    // Sizing items while aligning may ask once more; a tree that keeps asking stops here.
    for (int round = 0; round < 4 && root->FLayoutDirty && !root->FAligning; ++round) {
        root->FLayoutDirty = false;
        root->FAligning = true;
        // With a host, the root fills its client size at the origin; without one, it keeps the
        // bounds it asked for.
        if (root->FHost)
            root->FBoundsRect = QRectF(QPointF(), root->FHost->ClientSize());
        else
            root->FBoundsRect = root->FAlign.Bounds;
        root->AlignChildren();
        root->FAligning = false;
        ++root->FLayoutGeneration; // what was laid out while aligning is laid out again
    }
}

void TFmxControl::Realign() { EnsureLayout(); }

void TFmxControl::AlignChildren()
{
    BeforeAlign();
    // Copies are aligned, so FAlign keeps the asked bounds for the next placing. items[i] matches
    // FControls[i] by index.
    std::vector<TAlignItem> items;
    items.reserve(FControls.size());
    for (TFmxControl* c : FControls)
        items.push_back(c->FAlign);
    std::vector<TAlignItem*> pointers;
    for (TAlignItem& i : items)
        pointers.push_back(&i);
    AlignItems(ContentRect(), FPadding, pointers);
    for (size_t i = 0; i < FControls.size(); ++i) {
        FControls[i]->FBoundsRect = items[i].Bounds;
        // Each child then aligns its own children inside its new rectangle, top down.
        FControls[i]->AlignChildren();
    }
}

QRectF TFmxControl::BoundsRect() const
{
    EnsureLayout();
    return FBoundsRect;
}

QRectF TFmxControl::AbsoluteRect() const
{
    EnsureLayout();
    if (!FParent)
        return QRectF(QPointF(), FBoundsRect.size());
    QRectF r = FBoundsRect;
    // The root's own offset is skipped because the root sits at the origin. A child at (10,5) in a
    // panel at (20,30) under the root gives (30,35).
    for (const TFmxControl* p = FParent; p; p = p->FParent)
        if (p->FParent)
            r.translate(p->FBoundsRect.topLeft());
    return r;
}

QRectF TFmxControl::ContentRect() const { return QRectF(0, 0, FBoundsRect.width(), FBoundsRect.height()); }

QRectF TFmxControl::ClipRect() const { return QRectF(0, 0, FBoundsRect.width(), FBoundsRect.height()); }

bool TFmxControl::PointInObject(const QPointF& local) const
{
    return QRectF(0, 0, FBoundsRect.width(), FBoundsRect.height()).contains(local);
}
