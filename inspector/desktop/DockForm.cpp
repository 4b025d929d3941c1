#include "inspector/desktop/DockForm.h"

#include "inspector/desktop/TabDock.h"
#include "vcl/ExceptionGuard.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QOperatingSystemVersion>
#include <QPainter>
#include <QScreen>
#include <algorithm>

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
    UpdateWindowFlags();
}

TDockableForm::~TDockableForm()
{
    FAboutToDestroy = true;
    if (FHost)
        FHost->RemoveDockClient(this);
}

TDesktopForm* TDockableForm::HostDockSite() const { return FHost.data(); }

void TDockableForm::SetHost(TBaseDockHostForm* Host) { FHost = Host; }

void TDockableForm::UpdateWindowFlags()
{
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
}

bool TDockableForm::ToggleDockable()
{
    SetDockable(!FDockable);
    return FDockable;
}

void TDockableForm::ManualDock(TDesktopForm* NewDockSite, QWidget* DropControl, TAlign ControlSide)
{
    auto* newHost = qobject_cast<TBaseDockHostForm*>(NewDockSite);
    if (newHost == FHost && newHost)
        return;
    FDockVisible = !isHidden();
    if (FHost) {
        TBaseDockHostForm* old = FHost;
        old->RemoveDockClient(this);
    }
    if (!newHost) {
        ManualFloat(pos());
        return;
    }
    if (!FHost) {
        FUndockWidth = width();
        FUndockHeight = height();
    }
    newHost->AddDockClient(this, DropControl, ControlSide);
}

void TDockableForm::ManualFloat(const QPoint& TopLeft)
{
    FHost = nullptr;
    const bool visible = FVisibleOnUndock && FDockVisible;
    setParent(nullptr);
    UpdateWindowFlags();
    if (FUndockWidth > 0 && FUndockHeight > 0)
        resize(FUndockWidth, FUndockHeight);
    // A floating form never starts above the top of its monitor.
    QPoint at = TopLeft;
    QScreen* screen = QGuiApplication::screenAt(TopLeft);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen && at.y() < screen->geometry().top())
        at.setY(screen->geometry().top());
    move(at);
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
    if (!factory || !Dragged)
        return nullptr;
    TBaseDockHostForm* host = factory(nullptr);
    TBaseDockHostForm* oldHost = FHost;
    if (!oldHost)
        host->setGeometry(geometry());
    try {
        if (oldHost) {
            // The new host takes this form's place in its host.
            host->ManualDock(oldHost);
            host->show();
        }
        host->ManualDockClient(this, nullptr, FDockEdge, FIDEDockType == TIDEDockType::dtTab);
        host->ManualDockClient(Dragged, nullptr, FDockEdge, false);
    } catch (...) {
        host->show();
        throw;
    }
    host->show();
    ShowDesktopForm(host);
    return host;
}

void TDockableForm::SaveWindowState(TDesktopFile* Desktop, bool isProject)
{
    TDesktopForm::SaveWindowState(Desktop, isProject);
    if (!SaveStateNecessary() || !Desktop)
        return;
    const QRect work = PrimaryWorkArea();
    Desktop->WriteInteger(DeskSection(), "TBDockHeight", TIDEDesktopService::ActualToRelative(FTBDockHeight, work.height()));
    Desktop->WriteInteger(DeskSection(), "LRDockWidth", TIDEDesktopService::ActualToRelative(FLRDockWidth, work.width()));
    Desktop->WriteBool(DeskSection(), "Dockable", FDockable);
    Desktop->WriteBool(DeskSection(), "StayOnTop", FStayOnTopCmd->isChecked());
}

void TDockableForm::LoadWindowState(TDesktopFile* Desktop)
{
    if (Desktop) {
        const QString& s = DeskSection();
        SetDockable(Desktop->ReadBool(s, "Dockable", true));
        const QRect work = PrimaryWorkArea();
        if (Desktop->ReadBool(s, "PercentageSizes", false)) {
            int dockWidth = width(), dockHeight = height();
            if (Desktop->ValueExists(s, "LRDockWidth") && Desktop->ValueExists(s, "TBDockHeight")) {
                dockWidth = TIDEDesktopService::RelativeToActual(Desktop->ReadInteger(s, "LRDockWidth", -1), work.width());
                dockHeight = TIDEDesktopService::RelativeToActual(Desktop->ReadInteger(s, "TBDockHeight", -1), work.height());
            }
            FLRDockWidth = dockWidth;
            FTBDockHeight = dockHeight;
            if (Desktop->ReadBool(s, "Docked", false)) {
                FUndockWidth = TIDEDesktopService::AdjustWidth(Desktop->ReadInteger(s, "Width", -1), width(), true);
                FUndockHeight = TIDEDesktopService::AdjustHeight(Desktop->ReadInteger(s, "Height", -1), height(), true);
                if (!Desktop->ReadBool(s, "Visible", false))
                    resize(std::max(dockWidth, 1), std::max(dockHeight, 1));
            }
        } else {
            FTBDockHeight = Desktop->ReadInteger(s, "TBDockHeight", height());
            FLRDockWidth = Desktop->ReadInteger(s, "LRDockWidth", width());
        }
        SetStayOnTop(Desktop->ReadBool(s, "StayOnTop", false));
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
    const QColor window = palette().color(QPalette::Base);
    const bool bright = window.lightness() > 127;
    setWindowOpacity(bright ? 220 / 255.0 : 200 / 255.0);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, window);
    setPalette(pal);
    setAutoFillBackground(true);
    FAccent = bright ? palette().color(QPalette::Text) : QColor(0x8C, 0xB6, 0xDF);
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
// Dock hosts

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
}

TBaseDockHostForm::~TBaseDockHostForm()
{
    std::erase(DockHostForms(), this);
    for (const auto& c : FClients)
        if (c) {
            c->removeEventFilter(this);
            c->SetHost(nullptr);
        }
}

std::vector<TDesktopForm*> TBaseDockHostForm::DockClients() const
{
    std::vector<TDesktopForm*> list;
    for (const auto& c : FClients)
        if (c)
            list.push_back(c);
    return list;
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
    if (Replace && Client->HostDockSite()) {
        // This host takes the client's place in its old host, then the client comes here.
        auto* old = qobject_cast<TBaseDockHostForm*>(Client->HostDockSite());
        Client->ManualDock(nullptr);
        if (old && old != this)
            ManualDock(old);
    }
    Client->ManualDock(this, DropControl, ControlSide);
}

void TBaseDockHostForm::AddDockClient(TDockableForm* Client, QWidget*, TAlign)
{
    Client->setParent(DockSiteControl(), Qt::Widget);
    Client->SetHost(this);
    Client->setVisible(Client->DockVisible());
    FClients.emplace_back(Client);
    Client->installEventFilter(this);
    ResetCaption();
    ResetStayOnTop();
}

bool TBaseDockHostForm::DetachClient(TDockableForm* Client)
{
    const auto it = std::find(FClients.begin(), FClients.end(), Client);
    if (it == FClients.end())
        return false;
    FClients.erase(it);
    Client->removeEventFilter(this);
    Client->SetHost(nullptr);
    return true;
}

void TBaseDockHostForm::RemoveDockClient(TDockableForm* Client)
{
    if (!DetachClient(Client))
        return;
    if (FLastFocusedClient == Client)
        FLastFocusedClient = nullptr;
    if (FClients.size() > 1) {
        ResetCaption();
        ResetStayOnTop();
    }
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
    const auto clients = FClients;
    for (auto it = clients.rbegin(); it != clients.rend(); ++it)
        if (*it) {
            (*it)->LockUpdates();
            (*it)->ManualDock(nullptr);
        }
    if (HostDockSite()) {
        LockUpdates();
        ManualDock(nullptr);
    }
}

void TBaseDockHostForm::PostRelease(TDockableForm* Leaving)
{
    if (FDontReleaseForm)
        return;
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

void TBaseDockHostForm::ReleaseHost(TDockableForm* Leaving)
{
    FReleasePosted = false;
    if (FDontReleaseForm)
        return;
    if (!FClients.empty() && FClients.front()) {
        TDockableForm* first = FClients.front();
        if (auto* outer = qobject_cast<TBaseDockHostForm*>(HostDockSite())) {
            first->ManualDock(outer);
        } else {
            const QPoint at = pos();
            first->ManualDock(nullptr);
            first->ManualFloat(at);
            if (Leaving && Leaving->isWindow())
                first->stackUnder(Leaving);
        }
    }
    hide();
    deleteLater();
}

void TBaseDockHostForm::closeEvent(QCloseEvent* e)
{
    if (!FClients.empty() || FDontReleaseForm) {
        e->accept();
        return; // hidden
    }
    e->accept();
    deleteLater();
}

bool TBaseDockHostForm::eventFilter(QObject* Watched, QEvent* Event)
{
    auto* client = qobject_cast<TDockableForm*>(Watched);
    if (client && std::find(FClients.begin(), FClients.end(), client) != FClients.end()) {
        const QEvent::Type t = Event->type();
        if (t == QEvent::WindowTitleChange || t == QEvent::ShowToParent || t == QEvent::HideToParent)
            Guarded([&] { ClientChanged(client, t); });
    }
    return TDockableForm::eventFilter(Watched, Event);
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
    DockHostForms().push_back(this);
}

TJoinDockForm::~TJoinDockForm() = default;

void TJoinDockForm::AddDockClient(TDockableForm* Client, QWidget* DropControl, TAlign ControlSide)
{
    TBaseDockHostForm::AddDockClient(Client, DropControl, ControlSide);
    int at = -1;
    if (DropControl)
        for (int i = 0; i < FDockManager->ControlCount(); ++i)
            if (FDockManager->Control(i) == DropControl)
                at = ControlSide == TAlign::alTop || ControlSide == TAlign::alLeft ? i : i + 1;
    FDockManager->InsertControl(Client, at);
    FDockManager->ResetBounds();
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

void TJoinDockForm::mouseMoveEvent(QMouseEvent* e)
{
    Guarded([&] { FDockManager->MouseMove(TPoint{int(e->position().x()), int(e->position().y())}); });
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
    if (Change == QEvent::WindowTitleChange) {
        ResetCaption();
        return;
    }
    ResetCaption();
    ResetStayOnTop();
    FDockManager->ResetBounds();
    const int visible = VisibleClientCount();
    if (visible == 1 && FClients.size() == 2)
        PostRelease(nullptr);
    if (visible == 0)
        hide();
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
    TBaseDockHostForm::LoadWindowState(Desktop);
    if (!LoadDockClients(Desktop, "DockClients", this))
        throw EAbort("Operation aborted");
    LoadDockStream(Desktop, "DockSiteData", this);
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
