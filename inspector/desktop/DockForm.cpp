#include "inspector/desktop/DockForm.h"

#include "inspector/IDEThemeUtils.h"
#include "inspector/desktop/TabDock.h"
#include "graphics/Colors.h"
#include "vcl/ExceptionGuard.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QOperatingSystemVersion>
#include <QPainter>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <climits>

// ---------------------------------------------------------------------------------------
// Dock geometry

TRect TabDockRect(const TRect& Client)
{
    const int dx = Client.Width() / 7, dy = Client.Height() / 5;
    return TRect(Client.Left + dx, Client.Top + dy, Client.Right - dx, Client.Bottom - dy);
}

TRect DockEdgeRect(const TRect& R, TAlign Edge)
{
    TRect r = R;
    switch (Edge) {
    case TAlign::alTop: r.Bottom -= r.Height() / 2; break;
    case TAlign::alBottom: r.Top += r.Height() / 2; break;
    case TAlign::alLeft: r.Right -= r.Width() / 2; break;
    case TAlign::alRight: r.Left += r.Width() / 2; break;
    default: break;
    }
    return r;
}

TAlign DockEdgeFor(const TRect& R, TPoint P)
{
    if (R.Width() <= 0 || R.Height() <= 0)
        return TAlign::alNone;
    const double x = double(P.X - R.Left) / R.Width(), y = double(P.Y - R.Top) / R.Height();
    const double left = x, right = 1 - x, top = y, bottom = 1 - y;
    const double m = std::min({left, right, top, bottom});
    if (m == left)
        return TAlign::alLeft;
    if (m == right)
        return TAlign::alRight;
    if (m == top)
        return TAlign::alTop;
    return TAlign::alBottom;
}

// ---------------------------------------------------------------------------------------
// Caption strip of a floating tool window: shows the caption, and dragging it docks the form.

namespace {

const QEvent::Type ClientDeactivatedEvent = QEvent::Type(QEvent::User + 0xB001);

class TDockCaptionStrip : public QWidget {
public:
    explicit TDockCaptionStrip(TDockableForm* Form) : QWidget(Form), FForm(Form)
    {
        setObjectName("CaptionStrip");
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        Guarded([this] {
            QPainter p(this);
            p.fillRect(rect(), palette().color(QPalette::Button).darker(112));
            p.setPen(palette().color(QPalette::ButtonText));
            // A grip of dots, then the caption.
            for (int y = height() / 2 - 4; y <= height() / 2 + 4; y += 4)
                for (int x = 6; x <= 10; x += 4)
                    p.fillRect(x, y, 2, 2, palette().color(QPalette::ButtonText));
            const QRect text = rect().adjusted(18, 0, -6, 0);
            p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                       fontMetrics().elidedText(FForm->windowTitle(), Qt::ElideRight, text.width()));
        });
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton)
            FDrag.Press(FForm, e->globalPosition().toPoint());
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        Guarded([&] { FDrag.Move(this, e->globalPosition().toPoint()); });
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton)
            Guarded([&] { FDrag.Release(e->globalPosition().toPoint()); });
    }

private:
    TDockableForm* FForm;
    TDockDragTracker FDrag;
};

// Holds the keyboard for a docking drag: Escape cancels the drag wherever the focus is, other
// keys reach no one while it runs.
class TDockDragKeys : public QObject {
public:
    explicit TDockDragKeys(TDockableForm* Form) : FForm(Form) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::ShortcutOverride: // no shortcut takes the key from the drag
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            break;
        default:
            return false;
        }
        e->accept();
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
            // Ends the drag, and with it this filter: nothing of it is touched afterwards.
            const QPointer<TDockableForm> form = FForm;
            Guarded([&] {
                if (form)
                    form->EndDockDrag(QCursor::pos(), false);
            });
        }
        return true;
    }

private:
    QPointer<TDockableForm> FForm;
};

// The tool window under the mouse that accepts Dragged: the innermost dock site up from the
// widget under the mouse (the dragged form and the preview excluded).
TDockableForm* FindDockTarget(TDockableForm* Dragged, QPoint P, const QWidget* Preview)
{
    auto candidate = [&](QWidget* w) {
        return w && w->isVisible() && w != Preview && w != Dragged && !Dragged->isAncestorOf(w) &&
            w->frameGeometry().contains(P);
    };
    QWidget* top = QApplication::topLevelAt(P);
    if (!candidate(top)) {
        // The preview (or the dragged form) lies on top there: the topmost desktop form below it, in
        // the order the platform stacks the windows (the last on top).
        top = nullptr;
        const QWindowList windows = QGuiApplication::topLevelWindows();
        const QWidgetList widgets = QApplication::topLevelWidgets();
        for (auto it = windows.crbegin(); it != windows.crend() && !top; ++it)
            for (QWidget* w : widgets)
                if (w->windowHandle() == *it && candidate(w) && qobject_cast<TDesktopForm*>(w)) {
                    top = w;
                    break;
                }
    }
    if (!top)
        return nullptr;
    QWidget* w = top->childAt(top->mapFromGlobal(P));
    for (w = w ? w : top; w; w = w->parentWidget()) {
        if (w == Dragged || Dragged->isAncestorOf(w))
            continue;
        auto* d = qobject_cast<TDockableForm*>(w);
        if (d && d->DockSite() && d->FormGetSiteInfo(Dragged, TPoint{P.x(), P.y()}))
            return d;
    }
    return nullptr;
}

// Moves a floating window to TopLeft, never above the top of the monitor there.
void MoveBelowMonitorTop(QWidget* Form, QPoint TopLeft)
{
    QScreen* screen = QGuiApplication::screenAt(TopLeft);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen && TopLeft.y() < screen->geometry().top())
        TopLeft.setY(screen->geometry().top());
    Form->move(TopLeft);
}

} // namespace

// ---------------------------------------------------------------------------------------
// Dockable form

TDockableForm::TDockableForm(QWidget* AOwner) : TDesktopForm(AOwner)
{
    setObjectName("DockableForm");
    setWindowTitle("DockableForm");
    resize(193, 82);
    // The environment title bar exists on newer Windows versions only.
    FSupportsIDETitlebar = QOperatingSystemVersion::current().type() == QOperatingSystemVersion::Windows &&
        QOperatingSystemVersion::current().majorVersion() > 9;
    FDockable = true;
    auto makeAction = [this](const QString& text, bool visible) {
        auto* a = new QAction(text, this);
        a->setVisible(visible);
        addAction(a);
        return a;
    };
    FDockableCmd = makeAction(tr("&Dockable"), true);
    FDockableCmd->setCheckable(true);
    FDockableCmd->setChecked(true);
    FStayOnTopCmd = makeAction(tr("&Stay on Top"), true);
    FStayOnTopCmd->setCheckable(true);
    FZoomWindowCmd = makeAction(tr("Zoom Window"), false);
    FCloseUndockedWindowCmd = makeAction(tr("Close"), false);
    FLocalMenuCmd = makeAction(tr("Local Menu"), false);
    connect(FDockableCmd, &QAction::triggered, this, [this] { Guarded([this] { ToggleDockable(); }); });
    connect(FStayOnTopCmd, &QAction::triggered, this,
            [this] { Guarded([this] { SetStayOnTop(FFormStyle != TFormStyle::fsStayOnTop); }); });
    connect(FZoomWindowCmd, &QAction::triggered, this, [this] { Guarded([this] { ZoomWindow(); }); });
    connect(FCloseUndockedWindowCmd, &QAction::triggered, this, [this] {
        Guarded([this] {
            if (!HostDockSite())
                close();
        });
    });
    connect(FLocalMenuCmd, &QAction::triggered, this, [this] {
        Guarded([this] {
            if (FPopupMenu)
                FPopupMenu->popup(mapToGlobal(QPoint(width() / 3, height() / 3)));
        });
    });
    FCaptionStrip = new TDockCaptionStrip(this);
    UpdateWindowFlags();
}

TDockableForm::~TDockableForm()
{
    FAboutToDestroy = true;
    if (FHost)
        FHost->RemoveDockClient(this);
}

TDesktopForm* TDockableForm::HostDockSite() const { return FHost.data(); }

void TDockableForm::SetHost(TBaseDockHostForm* Host)
{
    FHost = Host;
    UpdateCaptionStrip();
}

bool TDockableForm::HideBeforeMove()
{
    if (isHidden())
        return true;
    const int moves = FPlaceMoves;
    // Hidden only for the move: the form still counts as shown (a desktop saved by its hide handler
    // keeps it shown, a move the handler makes shows it where it goes).
    const QPointer<TDockableForm> self = this;
    FHiddenForMove = true;
    hide();
    if (!self)
        return false;
    FHiddenForMove = false;
    return moves == FPlaceMoves;
}

bool TDockableForm::Unparent()
{
    if (!HideBeforeMove())
        return false;
    setParent(nullptr);
    return true;
}

bool TDockableForm::SetDockParent(QWidget* Parent)
{
    // Its hide handler may have moved it elsewhere, or deleted the place it goes to.
    const QPointer<QWidget> parent = Parent;
    if (!HideBeforeMove() || !parent)
        return false;
    // A window has its native window object from its first move or resize on. Qt destroys it when
    // the window becomes a child only if the window was shown since it was last re-parented or had
    // its flags changed (floated while hidden, say); otherwise Qt hangs it under the new parent's
    // native window, which deletes it with itself while the form still refers to it, and showing
    // or floating the form later reaches the freed window. So it goes first.
    if (isWindow() && windowHandle() && !testAttribute(Qt::WA_WState_Created))
        destroy();
    setParent(Parent, Qt::Widget);
    FShownInHost = false;
    DrawAsItsPlace();
    return true;
}

void TDockableForm::DrawAsItsPlace()
{
    // Qt keeps the updates a widget had switched off with its old parent: a form that left a host
    // while the host's drawing was locked would never draw again. It draws when its new place does
    // (the lock of a locked new parent reaches it when that lock ends).
    if (!updatesEnabled())
        setUpdatesEnabled(true);
}

void TDockableForm::UpdateCaptionStrip()
{
    if (!FCaptionStrip)
        return;
    const bool shown = !FHost && FDockable && !IsJoinDockHost();
    const int g = shown ? TPercentageDockTree::GrabberSizeFor(this) : 0;
    FCaptionStrip->setGeometry(0, 0, width(), g);
    FCaptionStrip->setVisible(shown);
    if (shown)
        FCaptionStrip->raise();
    setContentsMargins(0, g, 0, 0);
}

bool TDockableForm::event(QEvent* e)
{
    if ((e->type() == QEvent::Show || e->type() == QEvent::Hide) && e->spontaneous() && !TDockShowScope::Running()) {
        bool result = false;
        TDockShowScope::Untracked([&] { result = HandleEvent(e); });
        return result;
    }
    return HandleEvent(e);
}

bool TDockableForm::HandleEvent(QEvent* e)
{
    // On screen in its host, the form has the place the host gives it.
    const QEvent::Type t = e->type();
    if (t == QEvent::Show && parentWidget())
        FShownInHost = true;
    if (t == QEvent::Resize && FCaptionStrip)
        FCaptionStrip->resize(width(), FCaptionStrip->height());
    else if (t == QEvent::WindowTitleChange && FCaptionStrip)
        FCaptionStrip->update();
    const bool notice = FHostListens && FHost && (t == QEvent::WindowTitleChange || t == QEvent::ShowToParent || t == QEvent::HideToParent);
    const QPointer<TBaseDockHostForm> host = notice ? FHost.data() : nullptr;
    const QPointer<TDockableForm> self = this;
    const bool result = TDesktopForm::event(e);
    // The host hears of a change once Qt is done telling the form: the windows it shows or hides on the
    // way run handlers that may delete this form (closed, say, and hidden by Qt).
    if (host && self)
        host->ClientNotice(this, t);
    return result;
}

void TDockableForm::UpdateWindowFlags()
{
    UpdateCaptionStrip();
    if (FHost)
        return;
    Qt::WindowFlags f = Qt::Tool;
    if (FFormStyle == TFormStyle::fsStayOnTop)
        f |= Qt::WindowStaysOnTopHint;
    const bool wasVisible = isVisible();
    setWindowFlags(f);
    if (wasVisible)
        show();
}

void TDockableForm::SetFormStyle(TFormStyle Value)
{
    if (Value == FFormStyle)
        return;
    FFormStyle = Value;
    UpdateWindowFlags();
}

void TDockableForm::SetDockable(bool Value)
{
    if (Value == FDockable)
        return;
    FDockable = Value;
    if (Value) {
        FDockSite = true;
        FDragMode = TDragMode::dmAutomatic;
        FDragKind = TDragKind::dkDock;
    } else {
        if (FHost)
            ManualDock(nullptr, nullptr, TAlign::alTop);
        FDockSite = false;
        FDragMode = TDragMode::dmManual;
        FDragKind = TDragKind::dkDrag;
    }
    FDockableCmd->setChecked(FDockable);
    UpdateCaptionStrip();
}

bool TDockableForm::ToggleDockable()
{
    SetDockable(!FDockable);
    return FDockable;
}

void TDockableForm::ManualDock(TDesktopForm* NewDockSite, QWidget* DropControl, TAlign ControlSide)
{
    auto* newHost = qobject_cast<TBaseDockHostForm*>(NewDockSite);
    // A form docks only into a dock host (a form that is none, itself included, is refused), never into
    // itself or a site inside it, nor into a host that is being deleted: nothing changes.
    if ((NewDockSite && !newHost) || (newHost && (HoldsForm(this, newHost) || newHost->Going())))
        return;
    if (newHost == FHost && newHost) {
        if (DropControl && DropControl != this)
            newHost->RedockClient(this, DropControl, ControlSide);
        return;
    }
    if (!newHost) {
        // A window floating already stays as it is, where it is, shown or hidden.
        if (FHost || !isWindow())
            ManualFloat(FHost ? FHost->FloatPosOf(this) : pos());
        return;
    }
    // The handlers that run as it leaves and arrives may delete it, the new host or the drop control.
    const QPointer<TDockableForm> self = this;
    const QPointer<TBaseDockHostForm> host = newHost;
    const QPointer<QWidget> drop = DropControl;
    const int move = ++FPlaceMoves;
    LeaveHost();
    // Its handlers (it may hide as it leaves) moved it elsewhere meanwhile: their move stands.
    if (!self || move != FPlaceMoves)
        return;
    if (host)
        host->AddDockClient(this, drop, ControlSide);
    // The new host went meanwhile, before it held the form: the form floats where it is, as it was.
    if (self && !host && move == FPlaceMoves && !FHost)
        ManualFloat(isWindow() ? pos() : mapToGlobal(QPoint(0, 0)));
}

void TDockableForm::LeaveHost()
{
    // Hidden only for a move under way (its hide handler moves it elsewhere), it stays visible.
    FDockVisible = !isHidden() || FHiddenForMove;
    if (FHost) {
        FHost->RemoveDockClient(this);
    } else {
        FUndockWidth = width();
        FUndockHeight = height();
        if (isWindow())
            FFloatPlace = pos();
    }
}

bool TDockableForm::ReplaceDockedControl(TDockableForm* Control, TBaseDockHostForm* NewDockSite, QWidget* DropControl,
                                         TAlign ControlSide)
{
    if (!Control || Control == this || !Control->FHost)
        return false;
    TBaseDockHostForm* site = Control->FHost;
    // Neither form may end inside itself.
    if (HoldsForm(this, site) || HoldsForm(Control, NewDockSite))
        return false;
    const QPoint floatAt = site->FloatPosOf(Control);
    Control->FDockVisible = !Control->isHidden();
    // The handlers that run may delete either form or the new site.
    const QPointer<TDockableForm> control = Control;
    const QPointer<TBaseDockHostForm> newSite = NewDockSite;
    const QPointer<QWidget> drop = DropControl;
    site->ExchangeClient(Control, this);
    if (!control)
        return true;
    if (newSite && newSite != control)
        newSite->AddDockClient(control, drop, ControlSide);
    else
        control->ManualFloat(floatAt);
    return true;
}

void TDockableForm::ManualFloat(const QPoint& TopLeft)
{
    const QPointer<TDockableForm> self = this;
    const int move = ++FPlaceMoves;
    if (FHost)
        LeaveHost();
    // Its handlers (it may hide as it leaves) moved it elsewhere meanwhile, or deleted it: their move
    // stands.
    if (!self || move != FPlaceMoves)
        return;
    FHost = nullptr;
    // Hidden as it leaves, a host whose windows' handlers left it nothing to show stays hidden.
    if (!Unparent())
        return;
    const bool visible = FVisibleOnUndock && FDockVisible;
    DrawAsItsPlace();
    UpdateWindowFlags();
    if (FUndockWidth > 0 && FUndockHeight > 0)
        resize(FUndockWidth, FUndockHeight);
    // A floating form never starts above the top of its monitor, and it floats on one: where it
    // floats out, a place its host had near the edge of the screens, it is moved (and limited) onto
    // the monitor, as a loaded window is.
    MoveBelowMonitorTop(this, TopLeft);
    KeepOnAMonitor();
    setVisible(visible);
}

TRect TDockableForm::GetTabDockRect() const
{
    const QPoint o = mapToGlobal(QPoint(0, 0));
    return TabDockRect(Bounds(o.x(), o.y(), width(), height()));
}

void TDockableForm::ForceShow()
{
    for (QWidget* w = this; w; w = w->parentWidget())
        w->show();
}

void TDockableForm::SetStayOnTop(bool Value)
{
    FStayOnTopCmd->setChecked(Value);
    SetFormStyle(Value ? TFormStyle::fsStayOnTop : TFormStyle::fsNormal);
    if (FHost)
        FHost->ResetStayOnTop();
}

TRect TDockableForm::DockOver(TPoint ScreenPos)
{
    if (GetTabDockRect().Contains(ScreenPos)) {
        FIDEDockType = TIDEDockType::dtTab;
        FDockRect = GetTabDockRect();
        return FDockRect;
    }
    FIDEDockType = TIDEDockType::dtJoin;
    const QRect g = frameGeometry();
    const QPoint o = mapToGlobal(QPoint(0, 0)) - (geometry().topLeft() - g.topLeft());
    const TRect window = Bounds(o.x(), o.y(), g.width(), g.height());
    FDockEdge = DockEdgeFor(window, ScreenPos);
    FDockRect = DockEdgeRect(window, FDockEdge);
    return FDockRect;
}

bool TDockableForm::FormGetSiteInfo(TDesktopForm* DockClient, TPoint MousePos)
{
    auto* client = qobject_cast<TDockableForm*>(DockClient);
    if (!client || client->IsJoinDockHost())
        return false;
    if (client->HostDockSite() && client->HostDockSite() == HostDockSite())
        return false;
    if (HostDockSite())
        return GetTabDockRect().Contains(MousePos);
    return true;
}

TBaseDockHostForm* TDockableForm::DockIntoNewHost(TDockableForm* Dragged)
{
    const TDockHostFactory& factory = DockHostClasses[size_t(FIDEDockType)];
    // As ManualDock: a form never docks into a host inside it. Refused, nothing changes.
    if (!factory || !Dragged || HoldsForm(Dragged, this))
        return nullptr;
    // The handlers that run as the forms move may delete either of them or the new host.
    const QPointer<TBaseDockHostForm> host = factory(nullptr);
    const QPointer<TDockableForm> dragged = Dragged;
    if (!FHost)
        host->setGeometry(geometry());
    try {
        // Docked, the new host takes this form's place in its host.
        host->ManualDockClient(this, nullptr, FDockEdge, FHost != nullptr);
        if (host && dragged)
            host->ManualDockClient(dragged, nullptr, FDockEdge, false);
    } catch (...) {
        if (host)
            host->show();
        throw;
    }
    if (!host)
        return nullptr;
    // A handler deleted one of the forms (or took it elsewhere) on the way: the host gives way.
    if (host->DockClients().size() <= 1)
        host->PostRelease(nullptr);
    host->show();
    if (host)
        BringDesktopWindowToFront(host);
    return host;
}

void TDockableForm::BeginDockDrag(QWidget* GrabWidget, QPoint ScreenPos)
{
    if (FDragObject || !FDockable)
        return;
    FParentDrag = parentWidget();
    FDragObject = std::make_unique<TIDEDragDockObject>(this);
    TIDEDragDockObject& o = *FDragObject;
    o.FControl = this;
    o.FGrabWidget = GrabWidget;
    o.FStartPos = ScreenPos;
    if (!FHost) {
        o.FStartFrame = frameGeometry();
    } else {
        // A docked form floats with its undocked size, its caption under the mouse.
        const QSize size(FUndockWidth > 0 ? FUndockWidth : width(), FUndockHeight > 0 ? FUndockHeight : height());
        const int g = TPercentageDockTree::GrabberSizeFor(this);
        o.FStartFrame = QRect(ScreenPos - QPoint(std::min(24, size.width() / 2), g / 2), size);
    }
    if (GrabWidget)
        GrabWidget->grabMouse();
    o.FKeys = std::make_unique<TDockDragKeys>(this);
    DockDragMove(ScreenPos);
}

void TDockableForm::DockDragMove(QPoint ScreenPos)
{
    if (!FDragObject)
        return;
    TIDEDragDockObject& o = *FDragObject;
    // Dropped away from every dock site the form floats there, on a monitor however far past the
    // screens the mouse goes: the preview shows where it lands.
    o.FFloatRect =
        PlaceOnAMonitor(FitIntoVirtualDesktop(TRect::FromQRect(o.FStartFrame.translated(ScreenPos - o.FStartPos))), true);
    TDockableForm* target = FindDockTarget(this, ScreenPos, o.BlendForm());
    auto* tabHost = qobject_cast<TTabDockHostForm*>(target);
    if (tabHost && !tabHost->Tabs()->isVisible())
        tabHost = nullptr;
    if (o.FTabTarget && o.FTabTarget != tabHost) {
        o.FTabTarget->DockTabDragLeave();
        o.FTabTarget = nullptr;
    }
    o.FDragTarget = target;
    if (tabHost) {
        // Over a tab row: the tab moves to its place, no preview.
        const QPoint p = tabHost->Tabs()->mapFromGlobal(ScreenPos);
        if (!o.FTabTarget) {
            o.FTabTarget = tabHost;
            tabHost->DockTabDragEnter(this, p);
        }
        tabHost->DockTabDragMove(p);
        o.FDockRect = TRect();
    } else if (target) {
        o.FDockRect = target->DockOver(TPoint{ScreenPos.x(), ScreenPos.y()});
    } else {
        o.FDockRect = o.FFloatRect;
    }
    o.DrawDragDockImage(o.FDockRect);
}

void TDockableForm::EndDockDrag(QPoint ScreenPos, bool Drop)
{
    if (!FDragObject)
        return;
    if (Drop)
        DockDragMove(ScreenPos);
    const std::unique_ptr<TIDEDragDockObject> o = std::move(FDragObject);
    o->FKeys.reset();
    if (o->FGrabWidget)
        o->FGrabWidget->releaseMouse();
    o->EraseDragDockImage();
    if (!Drop) {
        if (o->FTabTarget)
            o->FTabTarget->DockTabDragLeave();
        return;
    }
    if (o->FTabTarget) {
        o->FTabTarget->DockTabDragDrop(this);
    } else if (TDockableForm* target = o->FDragTarget) {
        if (auto* join = qobject_cast<TJoinDockForm*>(target)) {
            if (join->DockDropControl() != this)
                join->ManualDockClient(this, join->DockDropControl(), join->DockEdge(), false);
        } else if (auto* host = qobject_cast<TBaseDockHostForm*>(target)) {
            host->ManualDockClient(this, nullptr, TAlign::alNone, false);
        } else {
            target->DockIntoNewHost(this);
        }
    } else {
        // Dropped away from every dock site: the form floats there (unless its handlers deleted it).
        const QPointer<TDockableForm> self = this;
        if (FHost)
            ManualDock(nullptr);
        if (!self)
            return;
        MoveBelowMonitorTop(this, QPoint(o->FFloatRect.Left, o->FFloatRect.Top));
        if (isHidden() && FVisibleOnUndock)
            show();
    }
}

// ---------------------------------------------------------------------------------------
// Drag tracking

void TDockDragTracker::Press(TDockableForm* Form, QPoint Global)
{
    FForm = Form;
    FDownPos = Global;
    FDown = Form != nullptr;
    FStarted = false;
}

bool TDockDragTracker::Move(QWidget* GrabWidget, QPoint Global)
{
    if (!FDown || !FForm)
        return false;
    if (!FStarted) {
        const QPoint d = Global - FDownPos;
        const int distance = QApplication::startDragDistance();
        if (std::abs(d.x()) < distance && std::abs(d.y()) < distance)
            return false;
        FForm->BeginDockDrag(GrabWidget, FDownPos);
        FStarted = true;
    }
    if (!FForm->DragObject()) {
        FDown = false; // cancelled (or not dockable): the rest of the press is ignored
        return false;
    }
    FForm->DockDragMove(Global);
    return true;
}

bool TDockDragTracker::Release(QPoint Global)
{
    const bool ran = FStarted;
    FDown = false;
    FStarted = false;
    if (ran && FForm && FForm->DragObject())
        FForm->EndDockDrag(Global);
    return ran;
}

void TDockableForm::SaveWindowState(TDesktopFile* Desktop, bool isProject)
{
    TDesktopForm::SaveWindowState(Desktop, isProject);
    if (!SaveStateNecessary() || !Desktop)
        return;
    const QRect work = PrimaryWorkArea();
    Desktop->WriteInteger(DeskSection(), "TBDockHeight", TIDEDesktopService::ActualToRelative(TBDockHeight(), work.height()));
    Desktop->WriteInteger(DeskSection(), "LRDockWidth", TIDEDesktopService::ActualToRelative(LRDockWidth(), work.width()));
    Desktop->WriteBool(DeskSection(), "Dockable", FDockable);
    Desktop->WriteBool(DeskSection(), "StayOnTop", FStayOnTopCmd->isChecked());
}

void TDockableForm::LoadWindowState(TDesktopFile* Desktop)
{
    // Handlers run on the way (floated as no longer dockable, shown again with a new style): one that
    // deletes the form ends its load.
    const QPointer<TDockableForm> self = this;
    if (Desktop) {
        const QString& s = DeskSection();
        SetDockable(Desktop->ReadBool(s, "Dockable", true));
        if (!self)
            return;
        const QRect work = PrimaryWorkArea();
        // No size that a file gives goes beyond the screens.
        const QRect desktop = VirtualDesktop();
        const QSize screen = desktop.isEmpty() ? QSize(INT_MAX, INT_MAX) : desktop.size();
        if (Desktop->ReadBool(s, "PercentageSizes", false)) {
            // A size of 0 or less (a file written before the sizes fell back) counts as none.
            int dockWidth = width(), dockHeight = height();
            if (Desktop->ValueExists(s, "LRDockWidth") && Desktop->ValueExists(s, "TBDockHeight")) {
                const int w = TIDEDesktopService::RelativeToActual(Desktop->ReadInteger(s, "LRDockWidth", -1), work.width());
                const int h = TIDEDesktopService::RelativeToActual(Desktop->ReadInteger(s, "TBDockHeight", -1), work.height());
                if (w > 0 && h > 0) {
                    dockWidth = w;
                    dockHeight = h;
                }
            }
            FLRDockWidth = std::min(dockWidth, screen.width());
            FTBDockHeight = std::min(dockHeight, screen.height());
            if (Desktop->ReadBool(s, "Docked", false)) {
                // A docked form's saved size is its zone's: it floats no smaller than it did
                // before it docked, so that it never shrinks from one desktop load to the next.
                const int oldWidth = UndockWidth(), oldHeight = UndockHeight();
                const int w = TIDEDesktopService::AdjustWidth(Desktop->ReadInteger(s, "Width", -1), oldWidth, true);
                const int h = TIDEDesktopService::AdjustHeight(Desktop->ReadInteger(s, "Height", -1), oldHeight, true);
                FUndockWidth = std::min(std::max(w, oldWidth), screen.width());
                FUndockHeight = std::min(std::max(h, oldHeight), screen.height());
                if (!Desktop->ReadBool(s, "Visible", false))
                    resize(FLRDockWidth, FTBDockHeight);
            }
        } else {
            const int h = Desktop->ReadInteger(s, "TBDockHeight", height());
            const int w = Desktop->ReadInteger(s, "LRDockWidth", width());
            FTBDockHeight = std::min(h > 0 ? h : height(), screen.height());
            FLRDockWidth = std::min(w > 0 ? w : width(), screen.width());
        }
        SetStayOnTop(Desktop->ReadBool(s, "StayOnTop", false));
        if (!self)
            return;
    }
    TDesktopForm::LoadWindowState(Desktop);
}

void TDockableForm::closeEvent(QCloseEvent* e) { TDesktopForm::closeEvent(e); }

// ---------------------------------------------------------------------------------------
// Drag preview

TBlendForm::TBlendForm(QWidget* Dragged)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowTransparentForInput)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The platform's style: the window and window-text colours of the palette.
    const QColor window = palette().color(QPalette::Base);
    const bool bright = window.lightness() > 127;
    setWindowOpacity(bright ? 220 / 255.0 : 200 / 255.0);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, window);
    setPalette(pal);
    setAutoFillBackground(true);
    // The first palette colour of the theme (the light one without a theme), the window text on a
    // bright window.
    FAccent = bright ? palette().color(QPalette::Text) : ToQColor(GetThemePaletteColor(0));
    auto* dockable = qobject_cast<TDockableForm*>(Dragged);
    if (dockable)
        setFont(dockable->font());
    FLabel = new QLabel(dockable ? dockable->windowTitle() : tr("Windows"), this);
    QFont bold = font();
    bold.setBold(true);
    FLabel->setFont(bold);
    QPalette lp = FLabel->palette();
    lp.setColor(QPalette::WindowText, FAccent);
    FLabel->setPalette(lp);
    FLabel->move(8, 8);
}

void TBlendForm::paintEvent(QPaintEvent*)
{
    Guarded([this] {
        QPainter p(this);
        p.setPen(FAccent);
        p.drawLine(0, 28, width() - 1, 28);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    });
}

TIDEDragDockObject::TIDEDragDockObject(QWidget* AControl) : FBlendForm(std::make_unique<TBlendForm>(AControl)) {}

TIDEDragDockObject::~TIDEDragDockObject() = default;

void TIDEDragDockObject::DrawDragDockImage(const TRect& R)
{
    if (R.IsEmpty()) {
        FBlendForm->hide();
        return;
    }
    FBlendForm->setGeometry(R.ToQRect());
    FBlendForm->show();
}

void TIDEDragDockObject::EraseDragDockImage() { FBlendForm->hide(); }

// ---------------------------------------------------------------------------------------
// Show scopes

namespace {

struct TShowScopeState {
    int Depth = 0;
    int Untracked = 0;
    bool Ending = false;
    bool EndPosted = false;
    std::vector<QPointer<TBaseDockHostForm>> Waiting;
};

TShowScopeState& ShowScopes()
{
    static TShowScopeState s;
    return s;
}

// A handler that asks for more on every turn (docks itself back where it is shown) stops here.
constexpr int MaxShowScopeRounds = 16;

void EndShowScopes()
{
    auto& s = ShowScopes();
    if (s.Depth > 0 || s.Untracked > 0 || s.Ending)
        return;
    const QScopedValueRollback ending(s.Ending, true);
    for (int round = 0; round < MaxShowScopeRounds && !s.Waiting.empty(); ++round) {
        const auto hosts = std::move(s.Waiting);
        s.Waiting.clear();
        for (const auto& h : hosts)
            if (h)
                Guarded([&] { h->ShowScopeEnded(); });
    }
}

void PostEndShowScopes()
{
    auto& s = ShowScopes();
    if (std::exchange(s.EndPosted, true))
        return;
    QMetaObject::invokeMethod(
        qApp,
        [] {
            ShowScopes().EndPosted = false;
            EndShowScopes();
        },
        Qt::QueuedConnection);
}

} // namespace

TDockShowScope::TDockShowScope() { ++ShowScopes().Depth; }

TDockShowScope::~TDockShowScope()
{
    if (--ShowScopes().Depth == 0)
        EndShowScopes();
}

bool TDockShowScope::Running() { return ShowScopes().Depth > 0 || ShowScopes().Untracked > 0; }

void TDockShowScope::Wait(TBaseDockHostForm* Host)
{
    auto& s = ShowScopes();
    if (std::find(s.Waiting.begin(), s.Waiting.end(), Host) == s.Waiting.end())
        s.Waiting.emplace_back(Host);
    if (s.Depth == 0 && s.Untracked == 0 && !s.Ending)
        PostEndShowScopes(); // called outside a scope: nothing else would end it
}

void TDockShowScope::Untracked(const std::function<void()>& Delivery)
{
    auto& s = ShowScopes();
    ++s.Untracked;
    const auto done = qScopeGuard([&s] {
        if (--s.Untracked == 0 && s.Depth == 0 && !s.Waiting.empty())
            PostEndShowScopes();
    });
    Delivery();
}

// ---------------------------------------------------------------------------------------
// Dock hosts

// Lets a doomed host go when the event loop's turn comes: its deletion, as deleteLater's, waits for
// the code that posted it to return (an event loop started meanwhile does not run it).
class THostReaper : public QObject {
public:
    explicit THostReaper(TBaseDockHostForm* Host) : FHost(Host) {}
    ~THostReaper() override
    {
        if (!FHost)
            return;
        FHost->FReaperPending = false;
        Guarded([this] { FHost->GoIfDoomed(); });
    }

private:
    QPointer<TBaseDockHostForm> FHost;
};

std::array<TDockHostFactory, 2> DockHostClasses;

std::vector<TBaseDockHostForm*>& DockHostForms()
{
    static std::vector<TBaseDockHostForm*> list;
    return list;
}

TBaseDockHostForm::TBaseDockHostForm(QWidget* AOwner) : TDockableForm(AOwner)
{
    setObjectName("BaseDockHostForm");
    setWindowTitle("BaseDockHostForm");
    FHostDockNumber = -1;
    SetAutoSave(false);
    // Focus tracking: the client that holds the focus is the host's last focused client.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (!now)
            return;
        for (const auto& c : FClients)
            if (c && (c == now || c->isAncestorOf(now))) {
                Guarded([&] { ClientActivated(c); });
                return;
            }
    });
}

void TBaseDockHostForm::ClientActivated(TDockableForm* Client)
{
    if (!Client || Client->HostDockSite() != this || FLastFocusedClient == Client)
        return;
    if (FLastFocusedClient) {
        QEvent deactivated(ClientDeactivatedEvent);
        QCoreApplication::sendEvent(FLastFocusedClient, &deactivated);
    }
    FLastFocusedClient = Client;
}

TBaseDockHostForm::~TBaseDockHostForm()
{
    FGoing = true;
    std::erase(DockHostForms(), this);
    FloatClients();
    LetGoOfWindows();
}

void TBaseDockHostForm::LetGoOfWindows()
{
    // A window on its way out (no longer a client, its move under way: its hide handler deleted the
    // host) is not deleted with the host; windows inside it go with it. Set free, a window hides and
    // its handler may delete others.
    std::vector<QPointer<TDockableForm>> outermost;
    for (TDockableForm* f : findChildren<TDockableForm*>()) {
        QWidget* p = f->parentWidget();
        while (p && p != this && !qobject_cast<TDockableForm*>(p))
            p = p->parentWidget();
        if (p == this)
            outermost.emplace_back(f);
    }
    for (const QPointer<TDockableForm>& f : outermost)
        if (f && isAncestorOf(f))
            f->setParent(nullptr);
}

std::vector<TDockableForm*> TBaseDockHostForm::LiveClients() const
{
    std::vector<TDockableForm*> list;
    for (const auto& c : FClients)
        if (c)
            list.push_back(c);
    return list;
}

bool TBaseDockHostForm::FloatClients()
{
    FReleasing = true;
    // Each client's handlers may delete other clients, move them elsewhere (their move stands) or
    // delete the host; a host being deleted takes none.
    const QPointer<TBaseDockHostForm> self = this;
    const std::vector<QPointer<TDockableForm>> clients = FClients;
    for (const QPointer<TDockableForm>& c : clients) {
        if (c && c->HostDockSite() == this)
            c->ManualFloat(FloatPosOf(c));
        if (!self)
            return false;
    }
    FClients.clear();
    return true;
}

std::vector<TDesktopForm*> TBaseDockHostForm::DockClients() const
{
    const auto clients = LiveClients();
    return std::vector<TDesktopForm*>(clients.begin(), clients.end());
}

void TBaseDockHostForm::DockClientInto(TDesktopForm* Client)
{
    if (auto* d = qobject_cast<TDockableForm*>(Client))
        d->ManualDock(this);
}

void TBaseDockHostForm::UndockClient(TDesktopForm* Client)
{
    if (auto* d = qobject_cast<TDockableForm*>(Client))
        d->ManualDock(nullptr);
}

void TBaseDockHostForm::ManualDockClient(TDockableForm* Client, QWidget* DropControl, TAlign ControlSide, bool Replace)
{
    if (!Client)
        return;
    // Replacing, this host takes the client's place in its old host, then the client comes here.
    if (!Replace || Client->HostDockSite() == this || !ReplaceDockedControl(Client, this, DropControl, ControlSide))
        Client->ManualDock(this, DropControl, ControlSide);
}

void TBaseDockHostForm::AddDockClient(TDockableForm* Client, QWidget*, TAlign)
{
    Revive();
    // The window's own handlers may move it elsewhere as it moves here or shows (their move stands), or
    // delete it or this host.
    const QPointer<TBaseDockHostForm> self = this;
    const QPointer<TDockableForm> client = Client;
    if (!Client->SetDockParent(DockSiteControl()) || !self || !client)
        return;
    Client->SetHost(this);
    Client->setVisible(Client->DockVisible());
    if (!self || !client || Client->HostDockSite() != this || Client->parentWidget() != DockSiteControl())
        return;
    FClients.emplace_back(Client);
    Client->SetHostListens(true);
    ResetCaption();
    ResetStayOnTop();
}

bool TBaseDockHostForm::DetachClient(TDockableForm* Client)
{
    const auto it = std::find(FClients.begin(), FClients.end(), Client);
    if (it == FClients.end())
        return false;
    FClients.erase(it);
    Client->SetHostListens(false);
    Client->SetHost(nullptr);
    if (FLastFocusedClient == Client)
        FLastFocusedClient = nullptr;
    return true;
}

void TBaseDockHostForm::RemoveDockClient(TDockableForm* Client)
{
    if (!DetachClient(Client))
        return;
    if (FClients.size() > 1) {
        ResetCaption();
        ResetStayOnTop();
    }
}

void TBaseDockHostForm::ExchangeClient(TDockableForm* Old, TDockableForm* New)
{
    if (!New || New == Old)
        return;
    New->LeaveHost();
    AddDockClient(New, Old, TAlign::alNone);
    DetachClient(Old);
    ResetCaption();
}

QPoint TBaseDockHostForm::FloatPosOf(TDockableForm* Client) const
{
    if (!Client->parentWidget())
        return Client->pos();
    // A window the host never had on screen (docked while hidden, a page never shown) was never
    // placed in it: it floats where it floated before it docked.
    if (!Client->ShownInHost())
        return Client->FloatPlace();
    return Client->mapToGlobal(QPoint(0, 0));
}

void TBaseDockHostForm::ResetCaption()
{
    QStringList captions;
    for (const auto& c : FClients)
        if (c && !c->isHidden())
            captions << c->windowTitle();
    setWindowTitle(captions.join(", "));
}

void TBaseDockHostForm::ResetStayOnTop()
{
    const bool onTop = std::any_of(FClients.begin(), FClients.end(), [](const auto& c) {
        return c && !c->isHidden() && c->FormStyle() == TFormStyle::fsStayOnTop;
    });
    SetFormStyle(onTop ? TFormStyle::fsStayOnTop : TFormStyle::fsNormal);
    if (auto* host = qobject_cast<TBaseDockHostForm*>(HostDockSite()))
        host->ResetStayOnTop();
}

int TBaseDockHostForm::VisibleClientCount() const
{
    return int(std::count_if(FClients.begin(), FClients.end(), [](const auto& c) { return c && !c->isHidden(); }));
}

void TBaseDockHostForm::UndockAllClientsAndSelf()
{
    // What this locks is released when it ends (or with the desktop update it runs in).
    const TDesktopLoadHold hold;
    // The clients' handlers may delete windows or the host, or move a client elsewhere (it stays there).
    const QPointer<TBaseDockHostForm> self = this;
    const auto clients = FClients;
    for (auto it = clients.rbegin(); it != clients.rend(); ++it)
        if (*it && (*it)->HostDockSite() == this) {
            (*it)->LockUpdates();
            (*it)->ManualDock(nullptr);
            if (!self)
                return;
        }
    if (HostDockSite()) {
        LockUpdates();
        ManualDock(nullptr);
    }
}

void TBaseDockHostForm::DeferRelease(TDockableForm* Leaving)
{
    // Decided when the load ends, by the clients the host holds then: the file may fill it again.
    FReleaseLeaving = Leaving;
    if (!std::exchange(FReleaseDeferred, true))
        AfterDesktopLoad(this, [this] {
            FReleaseDeferred = false;
            if (TBaseDockHostForm::ReleaseApplies()) {
                FReleaseByCount = true;
                PostRelease(FReleaseLeaving);
            }
        });
}

void TBaseDockHostForm::PostRelease(TDockableForm* Leaving)
{
    if (FDontReleaseForm || FReleasing)
        return;
    if (DesktopLoadRunning()) {
        DeferRelease(Leaving);
        return;
    }
    FReleasePosted = true;
    QPointer<TDockableForm> leaving = Leaving;
    QPointer<TBaseDockHostForm> self = this;
    QMetaObject::invokeMethod(
        this,
        [self, leaving] {
            if (self)
                Guarded([&] { self->ReleaseHost(leaving); });
        },
        Qt::QueuedConnection);
}

bool TBaseDockHostForm::ReleaseApplies() const { return LiveClients().size() <= 1; }

void TBaseDockHostForm::ClientsLoaded(bool ToBeVisible, bool AnyShown)
{
    setVisible(ToBeVisible && AnyShown);
    // A release posted before the load is decided by the clients the load left too.
    if (FReleasePosted)
        FReleaseByCount = true;
    if (LiveClients().size() <= 1 && !FReleasePosted)
        PostRelease(nullptr);
}

namespace {

// The side of First on which Other lies.
TAlign SideOf(const QWidget* Other, const QWidget* First)
{
    const QRect o = Other->geometry(), f = First->geometry();
    if (o.left() >= f.right())
        return TAlign::alRight;
    if (o.right() <= f.left())
        return TAlign::alLeft;
    return o.top() < f.top() ? TAlign::alTop : TAlign::alBottom;
}

} // namespace

void TBaseDockHostForm::ReleaseHost(TDockableForm* Leaving)
{
    FReleasePosted = false;
    if (TDockShowScope::Running()) {
        // Arrived while windows are shown or hidden (a client's handler ran the event loop): posted
        // again when that is over.
        if (!FDontReleaseForm && !FReleasing) {
            FReleaseAfterShow = true;
            FReleaseAfterShowLeaving = Leaving;
            TDockShowScope::Wait(this);
        }
        return;
    }
    if (DesktopLoadRunning()) {
        // Arrived while a load runs (the event loop ran inside it, or a program called it): no host
        // goes while a load holds it.
        FReleaseByCount = false;
        if (!FDontReleaseForm && !FReleasing)
            DeferRelease(Leaving);
        return;
    }
    // Something may have changed since it was posted: another client docked, a hidden one shown.
    // A release that a desktop load decided goes by the number of clients alone.
    const bool applies = std::exchange(FReleaseByCount, false) ? TBaseDockHostForm::ReleaseApplies() : ReleaseApplies();
    if (FDontReleaseForm || FReleasing || !applies)
        return;
    FReleasing = true;
    // The clients' handlers run as they leave: they may delete windows, this host or the outer one, or
    // move a client elsewhere, where it stays.
    const QPointer<TBaseDockHostForm> self = this;
    const QPointer<TDockableForm> leaving = Leaving;
    const std::vector<TDockableForm*> clients = LiveClients();
    const auto visible = std::find_if(clients.begin(), clients.end(), [](TDockableForm* c) { return !c->isHidden(); });
    const QPointer<TDockableForm> first = visible != clients.end() ? *visible : clients.empty() ? nullptr : clients.front();
    std::vector<std::pair<QPointer<TDockableForm>, TAlign>> rest;
    for (TDockableForm* c : clients)
        if (c != first)
            rest.emplace_back(c, SideOf(c, first));
    const auto ours = [this](const QPointer<TDockableForm>& c) { return c && c->HostDockSite() == this; };
    if (const QPointer<TBaseDockHostForm> outer = qobject_cast<TBaseDockHostForm*>(HostDockSite())) {
        // Docked: the first takes the host's zone, the others go beside it. The outer host, which saw
        // none of this host's windows leave, hides if it has nothing left to show.
        if (ours(first))
            outer->ExchangeClient(this, first);
        for (const auto& [c, side] : rest) {
            if (!self)
                return;
            if (ours(c) && outer)
                c->ManualDock(outer, first, side);
        }
        if (outer && !outer->FLoadingClients && !outer->DockClients().empty() && outer->VisibleClientCount() == 0)
            outer->HideWithNothingToShow();
        if (!self)
            return;
    } else {
        // Floating: the first floats in the host's place, the others where they are.
        const QPoint at = pos();
        for (const auto& [c, side] : rest) {
            if (!self)
                return;
            if (ours(c))
                c->ManualFloat(FloatPosOf(c));
        }
        if (self && ours(first)) {
            first->ManualFloat(at);
            if (first && leaving && leaving->isWindow() && leaving != first)
                first->stackUnder(leaving);
        }
    }
    if (!self || !FloatClients()) // none should be left
        return;
    hide();
    if (self)
        Doom();
}

void TBaseDockHostForm::Doom()
{
    FDoomed = true;
    PostReaper();
}

void TBaseDockHostForm::PostReaper()
{
    if (std::exchange(FReaperPending, true))
        return;
    (new THostReaper(this))->deleteLater();
}

void TBaseDockHostForm::GoIfDoomed()
{
    if (!FDoomed && !FDeleteRequested)
        return; // a load took it back
    // Not while a load or a client's handler holds it: its turn comes again when they are over.
    if (DesktopLoadRunning()) {
        AfterDesktopLoad(this, [this] {
            if (FDoomed || FDeleteRequested)
                PostReaper();
        });
        return;
    }
    if (TDockShowScope::Running()) {
        TDockShowScope::Wait(this);
        return;
    }
    delete this;
}

void TBaseDockHostForm::Revive()
{
    if (!FDoomed)
        return;
    FDoomed = false;
    FReleasing = false;
    // Decided again by the clients it holds when the load ends (at once without one).
    PostRelease(nullptr);
}

void TBaseDockHostForm::HideWithNothingToShow()
{
    // A host releasing itself hides when its windows have taken its place: hidden before, it would hide
    // the host it is docked in, which they go to, for a moment with nothing to show.
    if (FReleasing)
        return;
    // Hidden for its own move (its windows' hide handlers run meanwhile), it stays hidden where it goes.
    if (FHiddenForMove) {
        FDockVisible = false;
        return;
    }
    // Not in the middle of Qt showing or hiding it (a client left in its show handler): the host
    // hides when that is over, if it still has nothing to show then.
    if (TDockShowScope::Running()) {
        FHideAfterShow = true;
        TDockShowScope::Wait(this);
        return;
    }
    hide();
}

void TBaseDockHostForm::ShowScopeEnded()
{
    if (std::exchange(FHideAfterShow, false) && !FLoadingClients && VisibleClientCount() == 0)
        hide();
    if (std::exchange(FReleaseAfterShow, false))
        PostRelease(FReleaseAfterShowLeaving);
    if ((FDoomed || FDeleteRequested) && !FReaperPending)
        PostReaper();
}

void TBaseDockHostForm::setVisible(bool visible)
{
    const TDockShowScope scope;
    TDockableForm::setVisible(visible);
}

void TBaseDockHostForm::ReleaseUpdates()
{
    // Shows the host when its showing was deferred.
    const TDockShowScope scope;
    TDockableForm::ReleaseUpdates();
}

bool TBaseDockHostForm::event(QEvent* e)
{
    // A deleteLater delivered while a desktop load runs (by the event loop of a dialog a handler opened
    // in the load, before the application's loop ran), or while Qt shows or hides the windows of hosts,
    // waits for that to end: the load may hold the host, its LoadWindowState on the stack, and Qt may be
    // in the middle of hiding it. (Qt drops a second deleteLater of an object that had one: the host
    // goes as a doomed one does.)
    if (e->type() == QEvent::DeferredDelete && (DesktopLoadRunning() || TDockShowScope::Running())) {
        FDeleteRequested = true;
        PostReaper();
        return true;
    }
    // Minimized or restored, the window hides or shows its pages with the clients' handlers.
    if (e->type() == QEvent::WindowStateChange) {
        const TDockShowScope scope;
        return TDockableForm::event(e);
    }
    return TDockableForm::event(e);
}

void TBaseDockHostForm::closeEvent(QCloseEvent* e)
{
    e->accept();
    if (!FClients.empty() || FDontReleaseForm)
        return; // hidden
    if (!DesktopLoadRunning()) {
        Doom();
        return;
    }
    // Closed while a load runs: it goes when the load is over, if it is still empty and closed then.
    AfterDesktopLoad(this, [this] {
        if (FClients.empty() && !FDontReleaseForm && isHidden())
            Doom();
    });
}

void TBaseDockHostForm::ClientNotice(TDockableForm* Client, QEvent::Type Change)
{
    if (std::find(FClients.begin(), FClients.end(), Client) == FClients.end())
        return;
    // Qt tells of a hide after the window's hide handler ran (and of a show after its show handler): a
    // handler that docked the window here and showed it (hid it) meanwhile made the news stale.
    if ((Change == QEvent::HideToParent && !Client->isHidden()) || (Change == QEvent::ShowToParent && Client->isHidden()))
        return;
    Guarded([&] { ClientChanged(Client, Change); });
}

void TBaseDockHostForm::ClientChanged(TDockableForm*, QEvent::Type) {}

// ---------------------------------------------------------------------------------------
// Join host

TJoinDockForm::TJoinDockForm(QWidget* AOwner)
    : TBaseDockHostForm(AOwner), FDockManager(std::make_unique<TPercentageDockTree>(this))
{
    setObjectName("JoinDockForm");
    setWindowTitle(tr("Tool Windows"));
    setMouseTracking(true);
    UpdateCaptionStrip(); // zone captions serve instead of a caption strip
    DockHostForms().push_back(this);
}

TJoinDockForm::~TJoinDockForm()
{
    FGoing = true;
    FloatClients();
    LetGoOfWindows();
}

void TJoinDockForm::AddDockClient(TDockableForm* Client, QWidget* DropControl, TAlign ControlSide)
{
    const QPointer<TJoinDockForm> self = this;
    const QPointer<QWidget> drop = DropControl;
    TBaseDockHostForm::AddDockClient(Client, DropControl, ControlSide);
    // Moved elsewhere or deleted by the handlers, with this host perhaps.
    if (!self || std::find(FClients.begin(), FClients.end(), Client) == FClients.end())
        return;
    FDockManager->InsertControl(Client, drop, ControlSide);
    FDockManager->ResetBounds();
    update();
}

void TJoinDockForm::ExchangeClient(TDockableForm* Old, TDockableForm* New)
{
    if (!New || New == Old || !FDockManager->Info(Old)) {
        TBaseDockHostForm::ExchangeClient(Old, New);
        return;
    }
    New->LeaveHost();
    // The zone keeps its place, orientation and size.
    FDockManager->ReplaceControl(Old, New);
    DetachClient(Old);
    TBaseDockHostForm::AddDockClient(New, nullptr, TAlign::alNone);
    FDockManager->ResetBounds();
    update();
}

QPoint TJoinDockForm::FloatPosOf(TDockableForm* Client) const
{
    if (Client->parentWidget() != this || !Client->ShownInHost())
        return TBaseDockHostForm::FloatPosOf(Client);
    // The zone's top left, so that the floating form's caption comes where the zone's was.
    const int g = FDockManager->GrabberSize();
    return Client->mapToGlobal(FDockManager->Orientation() == TDockCaptionOrientation::dcoVertical ? QPoint(-g, 0)
                                                                                                 : QPoint(0, -g));
}

bool TJoinDockForm::ReleaseApplies() const
{
    return TBaseDockHostForm::ReleaseApplies() || (LiveClients().size() == 2 && VisibleClientCount() == 1);
}

void TJoinDockForm::RedockClient(TDockableForm* Client, QWidget* DropControl, TAlign Side)
{
    if (!FDockManager->Info(Client) || !FDockManager->Info(DropControl) || Client == DropControl)
        return;
    FDockManager->RemoveControl(Client);
    FDockManager->InsertControl(Client, DropControl, Side);
    FDockManager->ResetBounds();
    update();
}

TRect TJoinDockForm::DockOver(TPoint ScreenPos)
{
    FIDEDockType = TIDEDockType::dtJoin;
    const QPoint local = mapFromGlobal(QPoint(ScreenPos.X, ScreenPos.Y));
    FDropControl = FDockManager->ControlAt(TPoint{local.x(), local.y()});
    TRect zone = TRect::FromQRect(contentsRect());
    if (FDropControl) {
        const auto rects = FDockManager->ZoneRects();
        for (int i = 0; i < FDockManager->ControlCount(); ++i)
            if (FDockManager->Control(i) == FDropControl)
                zone = rects[size_t(i)];
    }
    const QPoint o = mapToGlobal(QPoint(zone.Left, zone.Top));
    const TRect screenZone = Bounds(o.x(), o.y(), zone.Width(), zone.Height());
    FDockEdge = DockEdgeFor(screenZone, ScreenPos);
    FDockRect = DockEdgeRect(screenZone, FDockEdge);
    return FDockRect;
}

void TJoinDockForm::RemoveDockClient(TDockableForm* Client)
{
    const bool known = std::find(FClients.begin(), FClients.end(), Client) != FClients.end();
    TBaseDockHostForm::RemoveDockClient(Client);
    if (!known)
        return;
    FDockManager->RemoveControl(Client);
    FDockManager->ResetBounds();
    // Exactly two clients before: the last one takes the host's place.
    if (FClients.size() == 1)
        PostRelease(Client->AboutToDestroy() ? nullptr : Client);
    // The last shown window left: the others are hidden, and so is the host (one loading its
    // clients shows or hides once they are all loaded).
    if (!FClients.empty() && VisibleClientCount() == 0 && !FLoadingClients)
        HideWithNothingToShow();
}

void TJoinDockForm::resizeEvent(QResizeEvent*)
{
    Guarded([this] { FDockManager->ResetBounds(); });
}

void TJoinDockForm::paintEvent(QPaintEvent*)
{
    Guarded([this] {
        FDockManager->PaintDockFrame();
        QPainter p(this);
        const TDockCaptionOrientation o = FDockManager->Orientation();
        for (int i = 0; i < FDockManager->ControlCount(); ++i) {
            QWidget* c = FDockManager->Control(i);
            TDockTreeInfo* info = FDockManager->Info(c);
            const TRect cap = info->CaptionRect();
            if (!c || c->isHidden() || cap.IsEmpty() || FDockManager->GrabberSize() == 0)
                continue;
            p.fillRect(cap.ToQRect(), palette().color(QPalette::Button).darker(112));
            const TRect close = TPercentageDockTree::CloseButtonRect(cap, o);
            if (info->HotButton() == HTCLOSE)
                p.fillRect(close.ToQRect(), palette().color(QPalette::Button).darker(135));
            p.setPen(palette().color(QPalette::ButtonText));
            const QRect cr = close.ToQRect().adjusted(6, 6, -6, -6);
            p.drawLine(cr.topLeft(), cr.bottomRight());
            p.drawLine(cr.topRight(), cr.bottomLeft());
            if (o == TDockCaptionOrientation::dcoHorizontal)
                p.drawText(QRect(cap.Left + 6, cap.Top, close.Left - cap.Left - 6, cap.Height()),
                           Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                           fontMetrics().elidedText(c->windowTitle(), Qt::ElideRight, close.Left - cap.Left - 6));
        }
    });
}

void TJoinDockForm::mousePressEvent(QMouseEvent* e)
{
    Guarded([&] {
        FCaptionDrag.Press(nullptr, {});
        if (e->button() != Qt::LeftButton)
            return;
        const TPoint p{int(e->position().x()), int(e->position().y())};
        const TPercentageDockTree::TSplitterHit bar = FDockManager->SplitterAt(p);
        if (bar.Id >= 0) {
            FSplitterId = bar.Id;
            FSplitterGrab = bar.Split == TZoneSplit::zsHorizontal ? p.X - bar.Bar.Left : p.Y - bar.Bar.Top;
            return;
        }
        for (int i = 0; i < FDockManager->ControlCount(); ++i) {
            auto* c = qobject_cast<TDockableForm*>(FDockManager->Control(i));
            const TRect cap = c ? FDockManager->Info(c)->CaptionRect() : TRect();
            if (c && cap.Contains(p) &&
                TPercentageDockTree::CaptionHitTest(cap, p, FDockManager->Orientation()) == HTNOWHERE) {
                // Pressing a zone caption focuses its client; dragging it moves the client.
                FCaptionDrag.Press(c, e->globalPosition().toPoint());
                ClientActivated(c);
                return;
            }
        }
    });
}

void TJoinDockForm::mouseMoveEvent(QMouseEvent* e)
{
    Guarded([&] {
        const TPoint p{int(e->position().x()), int(e->position().y())};
        const QPoint global = e->globalPosition().toPoint();
        if (FSplitterId >= 0) {
            const auto bars = FDockManager->Splitters();
            if (FSplitterId < int(bars.size())) {
                const bool across = bars[size_t(FSplitterId)].Split == TZoneSplit::zsHorizontal;
                FDockManager->MoveSplitter(FSplitterId, (across ? p.X : p.Y) - FSplitterGrab);
            }
            return;
        }
        if (FCaptionDrag.Move(this, global))
            return;
        const TPercentageDockTree::TSplitterHit bar = FDockManager->SplitterAt(p);
        if (bar.Id >= 0)
            setCursor(bar.Split == TZoneSplit::zsHorizontal ? Qt::SplitHCursor : Qt::SplitVCursor);
        else
            unsetCursor();
        FDockManager->MouseMove(p);
    });
}

void TJoinDockForm::leaveEvent(QEvent*)
{
    Guarded([this] { FDockManager->MouseLeave(); });
}

void TJoinDockForm::mouseReleaseEvent(QMouseEvent* e)
{
    Guarded([&] {
        if (e->button() != Qt::LeftButton)
            return;
        if (FSplitterId >= 0) {
            FSplitterId = -1;
            return;
        }
        if (FCaptionDrag.Release(e->globalPosition().toPoint()))
            return;
        const TPoint p{int(e->position().x()), int(e->position().y())};
        for (int i = 0; i < FDockManager->ControlCount(); ++i) {
            QWidget* c = FDockManager->Control(i);
            const TRect cap = FDockManager->Info(c)->CaptionRect();
            if (c && cap.Contains(p) &&
                TPercentageDockTree::CaptionHitTest(cap, p, FDockManager->Orientation()) == HTCLOSE) {
                // The close button hides the client, with the desktop drawing locked meanwhile.
                const bool lock = !TIDEDesktopService::IsDrawingLocked();
                if (lock)
                    TIDEDesktopService::LockDrawing();
                c->hide();
                if (lock)
                    TIDEDesktopService::UnLockDrawing();
                return;
            }
        }
    });
}

void TJoinDockForm::ClientChanged(TDockableForm*, QEvent::Type Change)
{
    ResetCaption();
    update(); // the zone captions
    if (Change == QEvent::WindowTitleChange)
        return;
    ResetStayOnTop();
    FDockManager->ResetBounds();
    // While the host loads its clients, a client shown or hidden on its way neither releases nor
    // hides the host: the desktop it loads may join a hidden window with a shown one.
    if (FLoadingClients)
        return;
    const int visible = VisibleClientCount();
    if (visible == 1 && FClients.size() == 2)
        PostRelease(nullptr);
    if (visible == 0)
        HideWithNothingToShow();
}

void TJoinDockForm::SaveWindowState(TDesktopFile* Desktop, bool isProject)
{
    if (FClients.empty())
        return;
    TBaseDockHostForm::SaveWindowState(Desktop, isProject);
    SaveDockClients(Desktop, isProject, "DockClients", this);
    SaveDockStream(Desktop, "DockSiteData", this);
}

void TJoinDockForm::LoadWindowState(TDesktopFile* Desktop)
{
    const TDesktopLoadScope scope(this, Desktop);
    if (!scope.Entered())
        return;
    // The windows' handlers run in the load; one that deletes the host ends it.
    const QPointer<TJoinDockForm> self = this;
    TBaseDockHostForm::LoadWindowState(Desktop);
    if (!self)
        return;
    const bool toBeVisible = Visible();
    bool loaded = false;
    {
        const TFlagScope loading(this, FLoadingClients);
        loaded = LoadDockClients(Desktop, "DockClients", this);
        if (loaded && self)
            LoadDockStream(Desktop, "DockSiteData", this);
    }
    if (!self)
        return;
    // Also when the file names no clients, the host's own state is loaded.
    ClientsLoaded(toBeVisible, VisibleClientCount() > 0);
    if (!loaded && self)
        throw EAbort("Operation aborted");
}

// ---------------------------------------------------------------------------------------
// Start-up

TDesktopFormClass BaseDockHostFormClass()
{
    static const TDesktopFormClassInfo info{"TBaseDockHostForm", nullptr, {}};
    return &info;
}

void InitializeDockForms()
{
    DockHostClasses[size_t(TIDEDockType::dtJoin)] = [](QWidget* Owner) -> TBaseDockHostForm* {
        return new TJoinDockForm(Owner);
    };
    DockHostClasses[size_t(TIDEDockType::dtTab)] = [](QWidget* Owner) -> TBaseDockHostForm* {
        return new TTabDockHostForm(Owner);
    };
    EnlistDesktopFormClass(BaseDockHostFormClass(), "DockSite", QString());
    DockHostForms().clear();
}

void FinalizeDockForms()
{
    DockHostClasses = {};
    DockHostForms().clear();
}
