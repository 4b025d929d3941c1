#include "fmx/runtime/ControlHost.h"

#include "fmx/runtime/Controls.h"
#include "vcl/ExceptionGuard.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QStyleHints>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

// --- TControlHost

TControlHost::TControlHost(TFmxControl& root) : FRoot(root) { root.FHost = this; }

TControlHost::~TControlHost() { FRoot.FHost = nullptr; }

void TControlHost::SetClientSize(const QSizeF& size)
{
    if (FClientSize == size)
        return;
    FClientSize = size;
    FRoot.RealignParent();
}

void TControlHost::SetScale(double scale)
{
    scale = scale > 0 && std::isfinite(scale) ? scale : 1;
    if (FScale == scale)
        return;
    FScale = scale;
    FRoot.RealignParent();
}

void TControlHost::Invalidate(const QRectF& rect) const
{
    if (OnInvalidate)
        OnInvalidate(rect);
}

namespace {

// Paints C at Origin (root logical coordinates) and its children; a control whose paint does
// not reach Dirty (empty: everything) leaves its own painting out.
void PaintControl(QPainter& p, TFmxControl& c, const QPointF& origin, const QRectF& dirty, int depth)
{
    if (!c.IsVisible() || c.Opacity() <= 0 || depth > 256)
        return;
    const QRectF b = c.BoundsRect();
    const QPointF at = depth > 0 ? origin + b.topLeft() : origin;
    p.save();
    if (depth > 0)
        p.translate(b.topLeft());
    // A disabled control and what lies in it show faded.
    p.setOpacity(p.opacity() * c.Opacity() * (c.Enabled() ? 1 : 0.6));
    if (dirty.isEmpty() || c.PaintRect().translated(at).intersects(dirty))
        Guarded([&] { c.Paint(p); });
    QRectF inner = dirty;
    if (c.ClipChildren()) {
        const QRectF clip = c.ClipRect();
        p.setClipRect(clip, Qt::IntersectClip);
        inner = dirty.isEmpty() ? dirty : dirty.intersected(clip.translated(at));
    }
    if (dirty.isEmpty() || !inner.isEmpty())
        for (int i = 0; i < c.ControlCount(); ++i)
            PaintControl(p, *c.Control(i), at, inner, depth + 1);
    p.restore();
}

TFmxControl* Hit(TFmxControl& c, const QPointF& point, bool isRoot)
{
    if (!c.IsVisible() || !c.Enabled() || c.Opacity() <= 0)
        return nullptr;
    const QPointF local = isRoot ? point : point - c.BoundsRect().topLeft();
    const bool inside = c.PointInObject(local);
    if (c.ClipChildren() && !c.ClipRect().contains(local))
        return inside && c.HitTest() ? &c : nullptr;
    for (int i = c.ControlCount() - 1; i >= 0; --i)
        if (TFmxControl* hit = Hit(*c.Control(i), local, false))
            return hit;
    return inside && c.HitTest() ? &c : nullptr;
}

} // namespace

// The layout pass over the shown controls, parents before their children.
void TControlHost::UpdateLooks(TFmxControl& c, int depth)
{
    if (!c.IsVisible() || depth > 256)
        return;
    Guarded([&] { c.UpdateLook(); });
    for (int i = 0; i < c.ControlCount(); ++i)
        UpdateLooks(*c.Control(i), depth + 1);
}

void TControlHost::UpdateLayout()
{
    if (FPainting)
        return;
    // A look laid out anew may place the tree again (a list's scroll range); that settles in a
    // round or two, and a tree that keeps asking stops here.
    for (int round = 0; round < 4; ++round) {
        FRoot.EnsureLayout();
        UpdateLooks(FRoot, 0);
        if (!FRoot.FLayoutDirty)
            break;
    }
    FRoot.EnsureLayout();
}

void TControlHost::Paint(QPainter& painter, const QRectF& dirty)
{
    UpdateLayout();
    FPainting = true;
    painter.save();
    painter.scale(FScale, FScale);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::TextAntialiasing);
    PaintControl(painter, FRoot, QPointF(), dirty, 0);
    painter.restore();
    FPainting = false;
}

TFmxControl* TControlHost::ObjectAtPoint(const QPointF& point) const
{
    FRoot.EnsureLayout();
    return Hit(FRoot, point, true);
}

void TControlHost::SetHovered(TFmxControl* control)
{
    if (control == FHovered)
        return;
    TFmxControl* old = FHovered;
    FHovered = control;
    if (auto* styled = dynamic_cast<TStyledControl*>(old))
        styled->TrackInnerControl(TStyledControl::TMouseEvent::Leave, {});
    if (old)
        old->MouseLeave();
    if (control)
        control->MouseEnter();
}

void TControlHost::SetFocused(TFmxControl* control)
{
    if (control == FFocused)
        return;
    TFmxControl* old = FFocused;
    FFocused = control;
    if (old)
        old->DoExit();
    if (control)
        control->DoEnter();
}

void TControlHost::MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers mods, const QPointF& point, quint64 time)
{
    const TDoubleClick last = std::exchange(FDoubleClick, TDoubleClick{});
    const bool third = time != 0 && button == last.Button && time >= last.Time &&
                       time - last.Time <= quint64(QGuiApplication::styleHints()->mouseDoubleClickInterval()) &&
                       (point - last.Point).manhattanLength() <= 4;
    FClickCount = third ? 3 : 1;
    TFmxControl* target = ObjectAtPoint(point);
    SetHovered(target);
    // The focus goes to the control pressed, or the nearest parent that takes it; where none
    // does (a speed button on a tool bar, the form's background) it stays where it was.
    TFmxControl* focus = target;
    while (focus && !focus->CanFocus())
        focus = focus->Parent();
    if (focus)
        SetFocused(focus);
    if (!target || FHovered != target)
        return;
    FCaptured = target;
    FCaptureButton = button;
    target->MouseDown(button, mods, target->AbsoluteToLocal(point));
    if (auto* styled = dynamic_cast<TStyledControl*>(target); styled && button == Qt::LeftButton && FCaptured == target)
        styled->TrackInnerControl(TStyledControl::TMouseEvent::Down, target->AbsoluteToLocal(point));
}

void TControlHost::MouseMove(Qt::KeyboardModifiers mods, const QPointF& point)
{
    TFmxControl* target = FCaptured;
    if (!target) {
        target = ObjectAtPoint(point);
        SetHovered(target);
    }
    if (!target)
        return;
    target->MouseMove(mods, target->AbsoluteToLocal(point));
    if (auto* styled = dynamic_cast<TStyledControl*>(target); styled && (target == FCaptured || target == FHovered))
        styled->TrackInnerControl(TStyledControl::TMouseEvent::Move, target->AbsoluteToLocal(point));
}

Qt::CursorShape TControlHost::CursorAt(const QPointF& point) const
{
    TFmxControl* target = FCaptured ? FCaptured : ObjectAtPoint(point);
    return target ? target->CursorAt(target->AbsoluteToLocal(point)) : Qt::ArrowCursor;
}

void TControlHost::MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers mods, const QPointF& point)
{
    TFmxControl* target = FCaptured;
    FCaptured = nullptr;
    const unsigned losses = FMouseLosses;
    if (target)
        target->MouseUp(button, mods, target->AbsoluteToLocal(point));
    if (auto* styled = dynamic_cast<TStyledControl*>(target); styled && target == FHovered)
        styled->TrackInnerControl(TStyledControl::TMouseEvent::Up, target->AbsoluteToLocal(point));
    if (FMouseLosses == losses) // not where the click gave the mouse to a popup
        SetHovered(ObjectAtPoint(point));
}

void TControlHost::MouseDoubleClick(Qt::MouseButton button, Qt::KeyboardModifiers mods, const QPointF& point, quint64 time)
{
    MouseDown(button, mods, point);
    FClickCount = 2;
    if (time != 0)
        FDoubleClick = {button, time, point};
    if (FCaptured && button == Qt::LeftButton)
        FCaptured->DblClick(FCaptured->AbsoluteToLocal(point));
}

void TControlHost::MouseWheel(Qt::KeyboardModifiers mods, int delta, const QPointF& point, int sideways)
{
    // Shift turns the wheel sideways, as a tilted wheel does.
    if ((mods & Qt::ShiftModifier) && sideways == 0)
        std::swap(delta, sideways);
    TFmxControl* target = ObjectAtPoint(point);
    if (delta != 0)
        for (TFmxControl* c = target; c; c = c->Parent())
            if (c->MouseWheel(mods, delta))
                break;
    if (sideways != 0)
        for (TFmxControl* c = target; c; c = c->Parent())
            if (c->MouseHWheel(mods, sideways))
                break;
}

void TControlHost::LoseMouse()
{
    ++FMouseLosses;
    if (TFmxControl* target = std::exchange(FCaptured, nullptr)) {
        target->MouseLost(FCaptureButton);
        if (auto* styled = dynamic_cast<TStyledControl*>(target))
            styled->TrackInnerControl(TStyledControl::TMouseEvent::Up, QPointF(-1, -1)); // off the control
    }
    SetHovered(nullptr);
}

void TControlHost::MouseLeave()
{
    if (!FCaptured)
        SetHovered(nullptr);
}

bool TControlHost::KeyDown(int key, const QString& text, Qt::KeyboardModifiers mods)
{
    if (FFocused && FFocused->KeyDown(key, text, mods))
        return true;
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        FocusNext(key == Qt::Key_Tab && !(mods & Qt::ShiftModifier));
        return true;
    }
    return false;
}

void TControlHost::FocusNext(bool forward)
{
    std::vector<TFmxControl*> order;
    ForEachControl(FRoot, [&](TFmxControl& c) {
        if (c.CanFocus() && c.IsShowing() && c.Enabled())
            order.push_back(&c);
    });
    if (order.empty())
        return;
    auto at = std::find(order.begin(), order.end(), FFocused);
    int i = at == order.end() ? (forward ? -1 : 0) : int(at - order.begin());
    i = (i + (forward ? 1 : -1) + int(order.size())) % int(order.size());
    SetFocused(order[size_t(i)]);
}

void TControlHost::Forget(TFmxControl* control)
{
    ForEachControl(*control, [&](TFmxControl& c) {
        if (FHovered == &c)
            FHovered = nullptr;
        if (FCaptured == &c)
            FCaptured = nullptr;
        if (FFocused == &c)
            FFocused = nullptr;
    });
}

// --- TFmxForm

TFmxForm::TFmxForm(QWidget* parent) : QWidget(parent), TFmxControl(nullptr), FControlHost(*this)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    FControlHost.SetScale(ScreenScale());
    FControlHost.OnInvalidate = [this](const QRectF& r) {
        if (r.isEmpty())
            update();
        else
            update(WidgetRect(r));
    };
    FFrameTimer = new QTimer(this);
    FFrameTimer->setSingleShot(true);
    FFrameTimer->setInterval(FrameMilliseconds);
    connect(FFrameTimer, &QTimer::timeout, this, [this] {
        const QRectF r = FAnimationRect;
        FAnimationRect = {};
        if (r.isEmpty())
            update();
        else
            update(WidgetRect(r));
    });
    FControlHost.OnAnimationFrame = [this](const QRectF& r) {
        FAnimationRect |= r;
        if (!FFrameTimer->isActive())
            FFrameTimer->start();
    };
}

TFmxForm::~TFmxForm()
{
    FControlHost.OnInvalidate = nullptr;
    FControlHost.OnAnimationFrame = nullptr;
    while (ControlCount() > 0)
        delete Control(ControlCount() - 1);
}

void TFmxForm::SetClientSize(double width, double height)
{
    FClientWidth = width;
    FClientHeight = height;
    FAskedClient = QSizeF(width, height);
    const double ratio = DrawScale() / ScreenScale();
    FAskedSize = QSize(int(std::lround(width * ratio)), int(std::lround(height * ratio)));
    resize(FAskedSize);
    FControlHost.SetClientSize(QSizeF(width, height));
}

void TFmxForm::SetForcedScale(double scale)
{
    FForcedScale = scale > 1 && std::isfinite(scale) ? scale : 0;
    UpdateScale();
}

QSizeF TFmxForm::MaxClientSize() const
{
    const QScreen* on = screen();
    if (!isWindow() || !on)
        return {std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
    const QRect area = on->availableGeometry();
    const QRect frame = frameGeometry();
    const QSize decoration = frame.size() - size();
    const int width = area.right() + 1 - std::max(frame.left(), area.left()) - decoration.width();
    const int height = area.bottom() + 1 - std::max(frame.top(), area.top()) - decoration.height();
    const QPointF most = FromWidget(QPointF(std::max(0, width), std::max(0, height)));
    return {most.x(), most.y()};
}

double TFmxForm::DrawScale() const { return FForcedScale > 0 ? FForcedScale : ScreenScale(); }

void TFmxForm::UpdateScale()
{
    const double scale = DrawScale();
    if (scale != FControlHost.Scale())
        FControlHost.SetScale(scale);
    SetClientSize(FClientWidth, FClientHeight);
}

void TFmxForm::KeepLeastSize()
{
    if (!isWindow() || (LayoutGeneration() == FLeastGeneration && FormScale() / ScreenScale() == FLeastScale))
        return;
    const QSizeF least = LeastClientSize();
    FLeastGeneration = LayoutGeneration();
    FLeastScale = FormScale() / ScreenScale();
    // Whole widget points round it (a rounding's hair less), never more than its screen's
    // available area holds.
    const QPointF points = ToWidget(QPointF(least.width(), least.height()));
    auto whole = [](double v) { return std::isfinite(v) ? int(std::ceil(std::clamp(v, 0.0, 1e6) - 1e-6)) : 0; };
    QSize size(whole(points.x()), whole(points.y()));
    if (const QScreen* on = screen())
        size = size.boundedTo(on->availableGeometry().size() - (frameGeometry().size() - this->size())).expandedTo(QSize(0, 0));
    if (size != minimumSize())
        setMinimumSize(size);
}

QRect TFmxForm::WidgetRect(const QRectF& logical) const
{
    // Whole pixels around it: antialiased edges reach into the next one.
    return QRectF(ToWidget(logical.topLeft()), ToWidget(logical.bottomRight())).toAlignedRect().adjusted(-1, -1, 1, 1);
}

bool TFmxForm::event(QEvent* e)
{
    // What changed is placed before the paint it asks for, so that what the layout moves
    // paints in the same frame.
    if (e->type() == QEvent::UpdateRequest)
        Guarded([&] {
            FControlHost.UpdateLayout();
            KeepLeastSize();
        });
    if (e->type() == QEvent::Show)
        if (QWindow* window = windowHandle(); window && !FScreenWatched) {
            // A form moved to a screen of another pixel ratio paints at that one (or keeps its
            // forced scale and its size in device pixels).
            FScreenWatched = true;
            // Once the move that brought it there has been handled.
            connect(window, &QWindow::screenChanged, this, [this] { Guarded([&] { UpdateScale(); }); }, Qt::QueuedConnection);
            // Its exposure tells an unmap, which leaves the widget visible.
            window->installEventFilter(this);
            Guarded([&] { UpdateScale(); });
        }
    // Where the mouse can no longer come back with the release, what it holds lets go (a held
    // drag's timer stops with it): the window hidden, minimised or inactive, or the mouse grab
    // taken by another window (a widget's grab, a popup), which the window sees as the mouse
    // leaving it while the button is held.
    switch (e->type()) {
    case QEvent::Hide:
    case QEvent::WindowDeactivate: LoseHeldMouse(); break;
    case QEvent::Leave: {
        const QWidget* grabber = QWidget::mouseGrabber();
        const QWidget* popup = QApplication::activePopupWidget();
        if ((grabber && grabber->window() != this) || (popup && popup != this))
            LoseHeldMouse();
        break;
    }
    case QEvent::WindowStateChange:
        if (isMinimized())
            LoseHeldMouse();
        break;
    default: break;
    }
    return QWidget::event(e);
}

bool TFmxForm::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::Expose && watched == windowHandle() && !windowHandle()->isExposed())
        LoseHeldMouse();
    return QWidget::eventFilter(watched, e);
}

void TFmxForm::LoseHeldMouse()
{
    if (FControlHost.Captured())
        Guarded([&] { FControlHost.LoseMouse(); });
}

void TFmxForm::paintEvent(QPaintEvent* e)
{
    Guarded([&] {
        QPainter p(this);
        // The form's own fill; the style's background lies on it where a page asks for one.
        PaintBackground(p, e->rect());
        // Device pixels: the tree paints at the form's scale in them.
        const double ratio = p.device()->devicePixelRatioF();
        if (FForcedScale <= 0 && ratio != FControlHost.Scale())
            FControlHost.SetScale(ratio);
        p.scale(1 / ratio, 1 / ratio);
        const QPointF from = FromWidget(e->rect().topLeft()), to = FromWidget(e->rect().bottomRight() + QPoint(1, 1));
        FControlHost.Paint(p, e->rect() == rect() ? QRectF() : QRectF(from, to));
    });
}

void TFmxForm::resizeEvent(QResizeEvent*)
{
    Guarded([&] {
        // The size asked for keeps its exact logical size (also where it reaches a window on
        // another screen before the form takes that screen's scale), also when the window
        // comes back to it; another one (the user's, or a resize alone) is measured at the
        // scale the form draws at on this screen, and kept: a move to another screen sizes
        // the window for it.
        if (size() == FAskedSize) {
            FClientWidth = FAskedClient.width();
            FClientHeight = FAskedClient.height();
        } else {
            const double ratio = ScreenScale() / DrawScale();
            FClientWidth = width() * ratio;
            FClientHeight = height() * ratio;
        }
        FControlHost.SetClientSize(QSizeF(FClientWidth, FClientHeight));
    });
}

void TFmxForm::mousePressEvent(QMouseEvent* e)
{
    Guarded([&] {
        FControlHost.MouseDown(e->button(), e->modifiers(), FromWidget(e->position()), e->timestamp());
        UpdateCursor(e->position());
    });
}

void TFmxForm::mouseDoubleClickEvent(QMouseEvent* e)
{
    Guarded([&] { FControlHost.MouseDoubleClick(e->button(), e->modifiers(), FromWidget(e->position()), e->timestamp()); });
}

void TFmxForm::mouseMoveEvent(QMouseEvent* e)
{
    Guarded([&] {
        // A move without the button that pressed: its release went to another window.
        if (FControlHost.Captured() && !(e->buttons() & FControlHost.CaptureButton()))
            FControlHost.LoseMouse();
        FControlHost.MouseMove(e->modifiers(), FromWidget(e->position()));
        UpdateCursor(e->position());
    });
}

void TFmxForm::mouseReleaseEvent(QMouseEvent* e)
{
    Guarded([&] {
        FControlHost.MouseUp(e->button(), e->modifiers(), FromWidget(e->position()));
        UpdateCursor(e->position());
    });
}

void TFmxForm::UpdateCursor(const QPointF& point)
{
    const Qt::CursorShape shape = FControlHost.CursorAt(FromWidget(point));
    if (cursor().shape() == shape)
        return;
    if (shape == Qt::ArrowCursor)
        unsetCursor();
    else
        setCursor(shape);
}

void TFmxForm::wheelEvent(QWheelEvent* e)
{
    Guarded([&] {
        FControlHost.MouseWheel(e->modifiers(), e->angleDelta().y(), FromWidget(e->position()), e->angleDelta().x());
    });
}

void TFmxForm::keyPressEvent(QKeyEvent* e)
{
    bool used = false;
    Guarded([&] { used = FControlHost.KeyDown(e->key(), e->text(), e->modifiers()); });
    if (!used)
        QWidget::keyPressEvent(e);
}

void TFmxForm::leaveEvent(QEvent*)
{
    Guarded([&] { FControlHost.MouseLeave(); });
}
