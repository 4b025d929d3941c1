#include "inspector/desktop/TabDock.h"

#include "graphics/Font.h"
#include "inspector/IDEThemeUtils.h"
#include "vcl/ExceptionGuard.h"

#include <QActionGroup>
#include <QApplication>
#include <QBoxLayout>
#include <QContextMenuEvent>
#include <QFontInfo>
#include <QGridLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QSet>
#include <algorithm>
#include <utility>

namespace {

TTabDockInfo* InfoFromData(const QVariant& v) { return reinterpret_cast<TTabDockInfo*>(v.value<quintptr>()); }
QVariant DataOf(TTabDockInfo* info) { return QVariant::fromValue(reinterpret_cast<quintptr>(info)); }

constexpr int MinTabHeight = 24;

} // namespace

// ---------------------------------------------------------------------------------------
// Dock info

TTabDockInfo::TTabDockInfo(TTabDockHostForm* Form, QWidget* DockClient, QWidget* PageControl, QTabBar* TabSet)
    : FDockClient(DockClient), FPageControl(PageControl), FTabSet(TabSet), FForm(Form)
{
}

TTabDockInfo::~TTabDockInfo()
{
    if (!FForm->FDestroying) {
        RemoveTab();
        RemoveImage();
    }
    if (FDockClient && FTabSheet && FDockClient->parentWidget() == FTabSheet.get())
        FDockClient->setParent(nullptr);
    FTabSheet.reset();
}

void TTabDockInfo::CreateTab()
{
    if (FTabIndex >= 0)
        return;
    if (FImageIndex < 0)
        FImageIndex = FForm->AddIconToImageList(FDockClient);
    // A window shown again gets its tab back at its place among the others.
    const int index = FForm->TabPlaceOf(this);
    for (const auto& info : FForm->FDockInfos)
        if (info.get() != this && info->FTabIndex >= index)
            ++info->FTabIndex;
    if (FForm->FTemporaryInfo && FForm->FTemporaryInfo.get() != this && FForm->FTemporaryInfo->FTabIndex >= index)
        ++FForm->FTemporaryInfo->FTabIndex;
    const QSignalBlocker block(FTabSet);
    FTabIndex = FTabSet->insertTab(index, FForm->GetClientCaption(FDockClient));
    FTabSet->setTabData(FTabIndex, DataOf(this));
    FTabSet->setVisible(true);
    FForm->RefreshTabIcons();
}

void TTabDockInfo::CreateTabSheet()
{
    if (FTabSheet)
        return;
    FTabSheet = std::make_unique<QWidget>(FPageControl);
    FTabSheet->hide();
    auto* layout = new QVBoxLayout(FTabSheet.get());
    layout->setContentsMargins(0, 0, 0, 0);
    static_cast<QGridLayout*>(FPageControl->layout())->addWidget(FTabSheet.get(), 0, 0);
    if (FDockClient) {
        if (auto* form = qobject_cast<TDockableForm*>(FDockClient.data())) {
            // Moved elsewhere by its own hide handler: it has no page here.
            if (!form->SetDockParent(FTabSheet.get()) || FDockClient != form)
                return;
        } else {
            FDockClient->setParent(FTabSheet.get(), Qt::Widget);
        }
        layout->addWidget(FDockClient);
    }
}

void TTabDockInfo::RemoveTab()
{
    if (FTabIndex < 0)
        return;
    for (const auto& info : FForm->FDockInfos)
        if (info.get() != this && info->FTabIndex > FTabIndex)
            --info->FTabIndex;
    if (FForm->FTemporaryInfo && FForm->FTemporaryInfo.get() != this && FForm->FTemporaryInfo->FTabIndex > FTabIndex)
        --FForm->FTemporaryInfo->FTabIndex;
    const QSignalBlocker block(FTabSet);
    if (FTabIndex < FTabSet->count())
        FTabSet->removeTab(FTabIndex);
    FTabIndex = -1;
}

void TTabDockInfo::RemoveImage()
{
    if (FImageIndex < 0)
        return;
    auto& images = FForm->DockImages();
    if (FImageIndex < int(images.size()))
        images.erase(images.begin() + FImageIndex);
    for (const auto& info : FForm->FDockInfos)
        if (info.get() != this && info->FImageIndex > FImageIndex)
            --info->FImageIndex;
    FImageIndex = -1;
    FForm->RefreshTabIcons();
}

void TTabDockInfo::RemoveDockClient()
{
    RemoveTab();
    RemoveImage();
    const QPointer<QWidget> client = std::exchange(FDockClient, nullptr);
    if (client && FTabSheet && client->parentWidget() == FTabSheet.get()) {
        if (auto* form = qobject_cast<TDockableForm*>(client.data()))
            form->Unparent();
        else
            client->setParent(nullptr);
    }
    // The page goes with the info: Qt may still be showing or hiding it.
}

void TTabDockInfo::SetTabIndex(int Value)
{
    if (Value == FTabIndex)
        return;
    // Bounded by the tabs and clients there are, so a saved index never appends without end; a
    // tab that exists only moves among the tabs (no empty tab is left behind).
    const int last = FTabIndex >= 0 ? FTabSet->count() - 1
                                    : std::max<int>(int(FForm->FDockInfos.size()), FTabSet->count()) - 1;
    Value = std::clamp(Value, 0, std::max(last, 0));
    if (Value == FTabIndex)
        return;
    const int old = FTabIndex;
    const QSignalBlocker block(FTabSet);
    if (old >= 0)
        for (const auto& info : FForm->FDockInfos) {
            if (info.get() == this || info->FTabIndex < 0)
                continue;
            if (info->FTabIndex > old && info->FTabIndex <= Value)
                --info->FTabIndex;
            else if (info->FTabIndex >= Value && info->FTabIndex < old)
                ++info->FTabIndex;
        }
    while (Value >= FTabSet->count())
        FTabSet->addTab(QString());
    if (old >= 0) {
        FTabSet->moveTab(old, Value);
    } else {
        FTabSet->setTabText(Value, FForm->GetClientCaption(FDockClient));
        FTabSet->setTabData(Value, DataOf(this));
    }
    FTabIndex = Value;
    FForm->SortInfosByTab();
    FForm->RefreshTabIcons();
}

void TTabDockInfo::EndDragging()
{
    if (FOriginalIndex >= 0)
        SetTabIndex(FOriginalIndex);
}

void TTabDockInfo::ShowClient()
{
    // The client may leave in its show handler: this info stays until the scope ends.
    const TDockShowScope scope;
    if (FTabIndex < 0) {
        CreateTab();
        if (FDockClient && FDockClient->focusPolicy() != Qt::NoFocus)
            FDockClient->setFocus();
    }
    FTabSet->setCurrentIndex(FTabIndex);
    // The page comes with its tab, also when the tab was current already (the first tab of an
    // empty row is current from the start, without a change to hear of).
    FForm->DockTabClick();
}

void TTabDockInfo::SetActive()
{
    if (!FTabSheet)
        return;
    if (TDockShowScope::Running()) {
        FForm->SettleLater();
        return;
    }
    TTabDockHostForm* form = FForm;
    QWidget* page = FTabSheet.get();
    const TDockShowScope scope;
    page->setVisible(true);
    // The client's show handler took it out of the host: the host settles when the scope ends.
    if (form->IsClientPage(page))
        form->SwitchPage(page);
}

// ---------------------------------------------------------------------------------------
// Tab dock host

TTabDockHostForm::TTabDockHostForm(QWidget* AOwner) : TBaseDockHostForm(AOwner)
{
    setObjectName("TabDockHostForm");
    setWindowTitle(tr("Tool Windows"));
    resize(433, 339);
    FLayout = new QBoxLayout(QBoxLayout::TopToBottom, this);
    FLayout->setContentsMargins(0, 0, 0, 0);
    FLayout->setSpacing(0);
    FDockPanel = new QWidget(this);
    FDockPanel->setObjectName("DockPanel");
    auto* pages = new QGridLayout(FDockPanel);
    pages->setContentsMargins(0, 0, 0, 0);
    FDockTab = new TDockTabSet(this);
    FDockTab->setObjectName("DockTab");
    FDockTab->setShape(QTabBar::RoundedSouth);
    FDockTab->setExpanding(false);
    FDockTab->setElideMode(Qt::ElideRight);
    FDockTab->setContextMenuPolicy(Qt::CustomContextMenu);
    FDockTab->installEventFilter(this);
    FLayout->addWidget(FDockPanel, 1);
    FLayout->addWidget(FDockTab);
    connect(FDockTab, &QTabBar::currentChanged, this, [this](int) { Guarded([this] { DockTabClick(); }); });

    FTabPosPopupMenu = new QMenu(this);
    auto* group = new QActionGroup(this);
    const char* names[] = {"&Top", "&Bottom", "&Left", "&Right"};
    for (int tag = 0; tag < 4; ++tag) {
        QAction* a = FTabPosPopupMenu->addAction(tr(names[tag]));
        a->setCheckable(true);
        a->setData(tag);
        group->addAction(a);
        connect(a, &QAction::triggered, this, [this, a] {
            Guarded([this, a] {
                a->setChecked(true);
                PlaceTabs(a->data().toInt());
            });
        });
        FPositionItems.push_back(a);
    }
    FPositionItems[0]->setChecked(true);
    FTabPosPopupMenu->addSeparator();
    FMnuHideTab = FTabPosPopupMenu->addAction(tr("&Hide"));
    connect(FMnuHideTab, &QAction::triggered, this, [this] { Guarded([this] { HideTab(FItemToHide); }); });
    connect(FDockTab, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        Guarded([this, p] {
            TabPosPopupMenuPopup(p);
            FTabPosPopupMenu->popup(FDockTab->mapToGlobal(p));
        });
    });
    DockHostForms().push_back(this);
    UpdateTabFont();
    PlaceTabs(1);
    FDockTab->setVisible(false);
}

TTabDockHostForm::~TTabDockHostForm()
{
    FDestroying = true;
    FGoing = true;
    FloatClients();
    LetGoOfWindows();
    const QSignalBlocker block(FDockTab);
    for (int i = 0; i < FDockTab->count(); ++i)
        FDockTab->setTabData(i, QVariant());
    FTemporaryInfo.reset();
    auto infos = std::move(FDockInfos);
    infos.clear();
    auto left = std::move(FLeftInfos);
    left.clear();
}

TTabDockInfo* TTabDockHostForm::FindDockInfo(QWidget* Client) const
{
    for (const auto& info : FDockInfos)
        if (info->DockClient() == Client)
            return info.get();
    return nullptr;
}

TTabDockInfo* TTabDockHostForm::DockInfoOfTab(int Index) const
{
    return Index < 0 || Index >= FDockTab->count() ? nullptr : InfoFromData(FDockTab->tabData(Index));
}

QSize TTabDockHostForm::DockedSizeOf(const TDesktopForm*) const
{
    // Every page fills the panel, also one never shown yet. A host off screen has not laid its
    // pages out (never, or not since it changed): they get what its own size leaves beside the
    // tab row.
    if (isVisible())
        return FDockPanel->size();
    QSize page = contentsRect().size();
    if (!FDockTab->isHidden()) {
        if (SideTabs())
            page.rwidth() -= FDockTab->minimumWidth();
        else
            page.rheight() -= FDockTab->minimumHeight();
    }
    return page.expandedTo(QSize(0, 0));
}

void TTabDockHostForm::ShowDockClient(QWidget* Control)
{
    if (TTabDockInfo* info = FindDockInfo(Control))
        info->ShowClient();
}

int TTabDockHostForm::AddIconToImageList(QWidget* Client)
{
    if (!qobject_cast<TDesktopForm*>(Client) || !Client->testAttribute(Qt::WA_SetWindowIcon) ||
        Client->windowIcon().isNull())
        return -1;
    FDockImageList.push_back(Client->windowIcon());
    return int(FDockImageList.size()) - 1;
}

QString TTabDockHostForm::GetClientCaption(QWidget* Client) const
{
    const QString caption = qobject_cast<TDesktopForm*>(Client) ? Client->windowTitle() : QString();
    return caption.isEmpty() ? tr("Untitled Window") : caption;
}

void TTabDockHostForm::ResetCaption()
{
    const int i = FDockTab ? FDockTab->currentIndex() : -1;
    if (i < 0) {
        setWindowTitle(QString());
        setWindowIcon(QIcon());
        return;
    }
    setWindowTitle(FDockTab->tabText(i));
    TTabDockInfo* info = DockInfoOfTab(i);
    if (info && qobject_cast<TDesktopForm*>(info->DockClient()) &&
        info->DockClient()->testAttribute(Qt::WA_SetWindowIcon))
        setWindowIcon(info->DockClient()->windowIcon());
}

void TTabDockHostForm::PlaceTabs(int Position)
{
    if (Position < 0 || Position > 3)
        return;
    FTabPosition = Position;
    static const QTabBar::Shape shapes[] = {QTabBar::RoundedNorth, QTabBar::RoundedSouth, QTabBar::RoundedWest,
                                            QTabBar::RoundedEast};
    FDockTab->setShape(shapes[Position]);
    FLayout->removeWidget(FDockPanel);
    FLayout->removeWidget(FDockTab);
    FLayout->setDirection(Position >= 2 ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    const bool tabFirst = Position == 0 || Position == 2;
    if (tabFirst)
        FLayout->addWidget(FDockTab);
    FLayout->addWidget(FDockPanel, 1);
    if (!tabFirst)
        FLayout->addWidget(FDockTab);
    FPositionItems[size_t(Position)]->setChecked(true);
    UpdateTabFont();
}

void TTabDockHostForm::UpdateTabFont()
{
    TFont measured;
    measured.SetName(font().family());
    measured.SetHeight(-QFontInfo(font()).pixelSize());
    const int fontHeight = TIDEFontUtilsService::CalcFontHeightSize(measured, false);
    SetFontPointSize(fontHeight);
    const int tabHeight = TIDEThemeMetrics::AdjustSize(std::max(fontHeight, MinTabHeight));
    FDockTab->SetTabHeight(tabHeight);
    // The tab set is 4 more across its row.
    if (SideTabs()) {
        FDockTab->setMinimumHeight(0);
        FDockTab->setMaximumHeight(QWIDGETSIZE_MAX);
        FDockTab->setFixedWidth(tabHeight + 4);
    } else {
        FDockTab->setMinimumWidth(0);
        FDockTab->setMaximumWidth(QWIDGETSIZE_MAX);
        FDockTab->setFixedHeight(tabHeight + 4);
    }
}

void TTabDockHostForm::changeEvent(QEvent* Event)
{
    TBaseDockHostForm::changeEvent(Event);
    if (Event->type() == QEvent::FontChange)
        Guarded([this] { UpdateTabFont(); });
}

// ---------------------------------------------------------------------------------------
// Tab set

void TDockTabSet::SetTabHeight(int Value)
{
    if (Value == FTabHeight)
        return;
    FTabHeight = Value;
    updateGeometry();
    update();
}

QSize TDockTabSet::tabSizeHint(int Index) const
{
    QSize size = QTabBar::tabSizeHint(Index);
    if (shape() == RoundedWest || shape() == RoundedEast || shape() == TriangularWest || shape() == TriangularEast)
        size.setWidth(FTabHeight);
    else
        size.setHeight(FTabHeight);
    return size;
}

void TTabDockHostForm::ActivatePage(QWidget* Page)
{
    if (Page == FActivePage)
        return;
    if (TDockShowScope::Running()) {
        SettleLater();
        return;
    }
    const TDockShowScope scope;
    SwitchPage(Page);
}

void TTabDockHostForm::SwitchPage(QWidget* Page)
{
    if (Page == FActivePage)
        return;
    QWidget* focus = QApplication::focusWidget();
    const bool focusInOld = FActivePage && focus && FActivePage->isAncestorOf(focus);
    QWidget* old = FActivePage;
    if (Page) {
        Page->raise();
        Page->show();
        // Its client left in its show handler: decided again when the scope ends.
        if (!IsClientPage(Page)) {
            SettleLater();
            return;
        }
        if (focusInOld) {
            if (Page->focusPolicy() != Qt::NoFocus || Page->focusProxy())
                Page->setFocus();
            else
                setFocus();
        }
    }
    if (old)
        old->hide();
    FActivePage = Page;
}

bool TTabDockHostForm::IsClientPage(const QWidget* Page) const
{
    return Page && std::any_of(FDockInfos.begin(), FDockInfos.end(), [Page](const auto& i) { return i->TabSheet() == Page; });
}

void TTabDockHostForm::SettleLater()
{
    FSettlePages = true;
    TDockShowScope::Wait(this);
}

void TTabDockHostForm::ShowScopeEnded()
{
    if (!FDestroying) {
        // Qt is done with the pages of the clients that left: they go. The current tab's page shows.
        if (!IsClientPage(FActivePage))
            FActivePage = nullptr;
        auto left = std::move(FLeftInfos);
        left.clear();
        if (std::exchange(FSettlePages, false))
            DockTabClick();
    }
    TBaseDockHostForm::ShowScopeEnded();
}

void TTabDockHostForm::UpdateTabSetVisibility() { FDockTab->setVisible(FDockTab->count() > 1); }

int TTabDockHostForm::TabPlaceOf(const TTabDockInfo* Info) const
{
    int place = 0;
    for (const auto& info : FDockInfos) {
        if (info.get() == Info)
            return place;
        if (info->TabIndex() >= 0)
            place = std::max(place, info->TabIndex() + 1);
    }
    return FDockTab->count(); // not a client yet (a tab dragged in): at the end
}

void TTabDockHostForm::SortInfosByTab()
{
    std::vector<size_t> places;
    std::vector<std::unique_ptr<TTabDockInfo>> tabbed;
    for (size_t i = 0; i < FDockInfos.size(); ++i)
        if (FDockInfos[i]->TabIndex() >= 0) {
            places.push_back(i);
            tabbed.push_back(std::move(FDockInfos[i]));
        }
    std::stable_sort(tabbed.begin(), tabbed.end(), [](const auto& a, const auto& b) { return a->TabIndex() < b->TabIndex(); });
    for (size_t k = 0; k < places.size(); ++k)
        FDockInfos[places[k]] = std::move(tabbed[k]);
}

void TTabDockHostForm::RefreshTabIcons()
{
    for (int i = 0; i < FDockTab->count(); ++i) {
        const int image = DockTabGetImageIndex(i);
        FDockTab->setTabIcon(i, image >= 0 && image < int(FDockImageList.size()) ? FDockImageList[size_t(image)] : QIcon());
    }
}

void TTabDockHostForm::AddDockClient(TDockableForm* Client, QWidget*, TAlign)
{
    const TDockShowScope scope;
    Revive();
    if (auto* other = qobject_cast<TTabDockHostForm*>(Client)) {
        // A tab host dropped on the tab row: its windows come instead of it, so the tab its drag
        // made goes.
        if (FDraggingInfo && FDraggingInfo->DockClient() == Client) {
            FDraggingInfo = nullptr;
            FTemporaryInfo.reset();
        }
        // The windows' handlers run as they move: they may delete windows or either host, or take a
        // window elsewhere (where it stays).
        const QPointer<TTabDockHostForm> self = this, from = other;
        other->hide();
        std::vector<QPointer<TDockableForm>> clients;
        if (from)
            for (TDesktopForm* c : from->DockClients())
                clients.emplace_back(qobject_cast<TDockableForm*>(c));
        for (auto it = clients.rbegin(); it != clients.rend(); ++it) {
            if (!self)
                return;
            if (*it && from && (*it)->HostDockSite() == from)
                (*it)->ManualDock(this);
        }
        if (!self)
            return;
        // Left without windows (a desktop may name an empty host), it goes all the same; so does this
        // host if that leaves it one window (the others' handlers took them elsewhere).
        if (from && from->DockClients().empty())
            from->PostRelease(nullptr);
        if (LiveClients().size() <= 1)
            PostRelease(nullptr);
        return;
    }
    TTabDockInfo* info = nullptr;
    if (FDraggingInfo && FDraggingInfo->DockClient() == Client && Client->DockVisible()) {
        info = FDraggingInfo;
        FDraggingInfo = nullptr;
        if (FTemporaryInfo.get() == info) {
            FDockInfos.push_back(std::move(FTemporaryInfo));
            SortInfosByTab();
        }
    } else {
        FDockInfos.push_back(std::make_unique<TTabDockInfo>(this, Client, FDockPanel, FDockTab));
        info = FDockInfos.back().get();
    }
    Client->SetHost(this);
    Client->SetDockSite(false);
    FClients.emplace_back(Client);
    info->CreateTabSheet();
    // The window's own handlers may move it elsewhere as it moves into its page or shows: their
    // move stands.
    if (Client->HostDockSite() != this || FindDockInfo(Client) != info)
        return;
    Client->setVisible(Client->DockVisible());
    if (Client->HostDockSite() != this || FindDockInfo(Client) != info)
        return;
    Client->SetHostListens(true);
    if (Client->DockVisible()) {
        info->ShowClient();
        info->SetActive();
    }
    UpdateTabSetVisibility();
    ResetCaption();
    ResetStayOnTop();
}

void TTabDockHostForm::RemoveDockClient(TDockableForm* Client)
{
    if (!DetachClient(Client))
        return;
    const TDockShowScope scope;
    if (!Client->AboutToDestroy() && Client->Dockable())
        Client->SetDockSite(true);
    if (TTabDockInfo* info = FindDockInfo(Client)) {
        if (info->TabSheet() && info->TabSheet() == FActivePage)
            ActivatePage(nullptr);
        info->RemoveDockClient();
        const auto it = std::find_if(FDockInfos.begin(), FDockInfos.end(), [info](const auto& i) { return i.get() == info; });
        std::unique_ptr<TTabDockInfo> left = std::move(*it);
        FDockInfos.erase(it);
        if (!FDestroying) {
            // Its page goes when Qt is done with it: the client may be leaving from its own show or
            // hide handler, inside Qt's showing or hiding of that page.
            FLeftInfos.push_back(std::move(left));
            TDockShowScope::Wait(this);
            DockTabClick();
        }
    }
    if (FDestroying)
        return;
    if (FDockTab->count() > 1) {
        ResetCaption();
        ResetStayOnTop();
    } else {
        if (FDockInfos.size() <= 1)
            PostRelease(Client->AboutToDestroy() ? nullptr : Client);
        FDockTab->setVisible(false);
        // The last shown window left: nothing is left to show (the hidden ones come back with
        // their host when shown).
        if (FDockTab->count() == 0 && !FLoadingClients)
            HideWithNothingToShow();
    }
}

bool TTabDockHostForm::DockReplaceDockClient(TDockableForm* Client, TDesktopForm* NewDockSite, TDockableForm* Replacement)
{
    if (!FindDockInfo(Client) || !Replacement)
        return false;
    return Replacement->ReplaceDockedControl(Client, qobject_cast<TBaseDockHostForm*>(NewDockSite), nullptr,
                                             TAlign::alNone);
}

void TTabDockHostForm::ExchangeClient(TDockableForm* Old, TDockableForm* New)
{
    const TDockShowScope scope;
    TTabDockInfo* info = FindDockInfo(Old);
    if (!info || !New || New == Old) {
        TBaseDockHostForm::ExchangeClient(Old, New);
        return;
    }
    const auto place = std::find_if(FDockInfos.begin(), FDockInfos.end(), [info](const auto& i) { return i.get() == info; }) -
        FDockInfos.begin();
    New->LeaveHost();
    // Old leaves with a replacement here: no release.
    const bool releasing = std::exchange(FReleasing, true);
    AddDockClient(New, nullptr, TAlign::alNone);
    RemoveDockClient(Old);
    FReleasing = releasing;
    // New takes Old's place among the tabs.
    const auto it = std::find_if(FDockInfos.begin(), FDockInfos.end(), [New](const auto& i) { return i->DockClient() == New; });
    if (it == FDockInfos.end())
        return;
    std::unique_ptr<TTabDockInfo> r = std::move(*it);
    FDockInfos.erase(it);
    TTabDockInfo* replacement = r.get();
    FDockInfos.insert(FDockInfos.begin() + std::min<ptrdiff_t>(place, ptrdiff_t(FDockInfos.size())), std::move(r));
    if (replacement->TabIndex() >= 0)
        replacement->SetTabIndex(TabPlaceOf(replacement));
}

bool TTabDockHostForm::FormGetSiteInfo(TDesktopForm* DockClient, TPoint MousePos)
{
    bool canDock = TBaseDockHostForm::FormGetSiteInfo(DockClient, MousePos);
    const bool editWindow = DockClient && DockClient->metaObject()->className() == QByteArray("TEditWindow");
    if (FDockTab->isVisible()) {
        const QPoint p = FDockTab->mapFromGlobal(QPoint(MousePos.X, MousePos.Y));
        canDock = FDockTab->rect().contains(p) && !editWindow;
    } else if (canDock && editWindow) {
        canDock = false;
    }
    return canDock;
}

std::vector<QRect> TTabDockHostForm::TabRects() const
{
    std::vector<QRect> rects;
    for (int i = 0; i < FDockTab->count(); ++i)
        rects.push_back(FDockTab->tabRect(i));
    return rects;
}

int TTabDockHostForm::TabDropIndex(const std::vector<QRect>& TabRects, int DraggedTab, QPoint P, bool SideTabs)
{
    int hit = -1;
    for (size_t i = 0; i < TabRects.size(); ++i)
        if (TabRects[i].contains(P)) {
            hit = int(i);
            break;
        }
    if (hit < 0)
        return (SideTabs ? P.y() : P.x()) <= 4 ? 0 : int(TabRects.size());
    if (hit == DraggedTab)
        return hit;
    int index = hit;
    if (DraggedTab >= 0 && DraggedTab < hit)
        --index;
    const QRect& r = TabRects[size_t(hit)];
    const bool pastMiddle = SideTabs ? P.y() > r.top() + r.height() / 2 : P.x() > r.left() + r.width() / 2;
    if (pastMiddle)
        ++index;
    return index;
}

void TTabDockHostForm::DockTabDragEnter(QWidget* Control, QPoint P)
{
    FOriginalIndex = FDockTab->currentIndex();
    // A window not on screen (docked by a program) has no tab to move and makes none.
    if (!Control || Control->isHidden())
        return;
    FDraggingInfo = FindDockInfo(Control);
    if (!FDraggingInfo) {
        // The place among the tabs there are; the new tab goes there.
        const int target = TabDropIndex(TabRects(), -1, P, SideTabs());
        FTemporaryInfo = std::make_unique<TTabDockInfo>(this, Control, FDockPanel, FDockTab);
        FTemporaryInfo->CreateTab();
        FDraggingInfo = FTemporaryInfo.get();
        FDraggingInfo->SetTabIndex(target);
    }
    FDraggingInfo->BeginDragging();
}

void TTabDockHostForm::DockTabDragMove(QPoint P)
{
    if (!FDraggingInfo)
        return;
    const int target = std::min(TabDropIndex(TabRects(), FDraggingInfo->TabIndex(), P, SideTabs()), FDockTab->count() - 1);
    FDraggingInfo->SetTabIndex(target);
    const QSignalBlocker block(FDockTab);
    FDockTab->setCurrentIndex(FDraggingInfo->TabIndex());
}

void TTabDockHostForm::DockTabDragLeave()
{
    if (!FDraggingInfo)
        return;
    FDraggingInfo->EndDragging();
    FTemporaryInfo.reset();
    FDraggingInfo = nullptr;
    const QSignalBlocker block(FDockTab);
    FDockTab->setCurrentIndex(FOriginalIndex);
    FDockTab->repaint();
}

void TTabDockHostForm::DockTabDragDrop(QWidget* Control)
{
    auto* d = qobject_cast<TDockableForm*>(Control);
    if (!d)
        return;
    if (FDraggingInfo && FDraggingInfo->DockClient() == Control && FindDockInfo(Control)) {
        // Re-ordered within this host.
        FDraggingInfo = nullptr;
        DockTabClick();
        return;
    }
    d->ManualDock(this);
}

void TTabDockHostForm::DockTabClick()
{
    if (FDraggingInfo)
        return;
    TTabDockInfo* info = DockInfoOfTab(FDockTab->currentIndex());
    if (info)
        info->SetActive();
    else
        ActivatePage(nullptr);
    ResetCaption();
}

int TTabDockHostForm::DockTabGetImageIndex(int TabIndex) const
{
    if (FDraggingInfo && FDraggingInfo->TabIndex() == TabIndex)
        return FDraggingInfo->ImageIndex();
    TTabDockInfo* info = DockInfoOfTab(TabIndex);
    return info ? info->ImageIndex() : -1;
}

void TTabDockHostForm::TabPosPopupMenuPopup(QPoint P)
{
    FItemToHide = FDockTab->tabAt(P);
    FMnuHideTab->setEnabled(FItemToHide >= 0);
    if (FItemToHide >= 0)
        FDockTab->setCurrentIndex(FItemToHide);
    FPositionItems[size_t(FTabPosition)]->setChecked(true);
}

void TTabDockHostForm::HideTab(int Index)
{
    const TDockShowScope scope;
    TTabDockInfo* info = DockInfoOfTab(Index);
    if (!info || !info->DockClient())
        return;
    info->DockClient()->hide();
    if (FDockTab->count() == 1)
        FDockTab->setVisible(false);
    else if (FDockTab->count() == 0)
        HideWithNothingToShow();
}

void TTabDockHostForm::ClientChanged(TDockableForm* Client, QEvent::Type Change)
{
    const TDockShowScope scope;
    TTabDockInfo* info = FindDockInfo(Client);
    if (!info)
        return;
    if (Change == QEvent::WindowTitleChange) {
        if (info->TabIndex() >= 0) {
            FDockTab->setTabText(info->TabIndex(), GetClientCaption(Client));
            if (info->TabIndex() == FDockTab->currentIndex())
                ResetCaption();
        }
        return;
    }
    // While the host loads its clients, it shows or hides once they are all loaded.
    if (Change == QEvent::ShowToParent) {
        if (!TIDEDesktopService::IsLocked() && !FLoadingClients)
            show();
        info->ShowClient();
    } else {
        info->RemoveTab();
        DockTabClick();
    }
    UpdateTabSetVisibility();
    if (FDockTab->count() == 0 && !FLoadingClients)
        HideWithNothingToShow();
}

bool TTabDockHostForm::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched == FDockTab) {
        bool consumed = false;
        Guarded([&] {
            switch (Event->type()) {
            case QEvent::MouseButtonPress: {
                auto* e = static_cast<QMouseEvent*>(Event);
                const int tab = FDockTab->tabAt(e->position().toPoint());
                const TTabDockInfo* info = tab >= 0 && e->button() == Qt::LeftButton ? DockInfoOfTab(tab) : nullptr;
                FTabDrag.Press(info ? qobject_cast<TDockableForm*>(info->DockClient()) : nullptr, e->globalPosition().toPoint());
                break;
            }
            case QEvent::MouseMove:
                // Past the drag distance the client starts a docking drag: within the tab row its
                // tab moves, dropped outside it the client leaves the host.
                consumed = FTabDrag.Move(FDockTab, static_cast<QMouseEvent*>(Event)->globalPosition().toPoint());
                break;
            case QEvent::MouseButtonRelease:
                if (static_cast<QMouseEvent*>(Event)->button() == Qt::LeftButton)
                    FTabDrag.Release(static_cast<QMouseEvent*>(Event)->globalPosition().toPoint());
                break;
            default: break;
            }
        });
        return consumed;
    }
    return TBaseDockHostForm::eventFilter(Watched, Event);
}

void TTabDockHostForm::SaveWindowState(TDesktopFile* Desktop, bool isProject)
{
    if (FClients.empty() || !Desktop)
        return;
    TBaseDockHostForm::SaveWindowState(Desktop, isProject);
    const QString& s = DeskSection();
    Desktop->WriteInteger(s, "TabPosition", FTabPosition);
    if (TTabDockInfo* selected = DockInfoOfTab(FDockTab->currentIndex()))
        if (auto* f = qobject_cast<TDesktopForm*>(selected->DockClient()))
            Desktop->WriteString(s, "ActiveTabID", f->DeskSection());
    // In tab order, a hidden window at its place among the tabs.
    QStringList sections;
    for (const auto& i : FDockInfos)
        if (auto* f = qobject_cast<TDesktopForm*>(i->DockClient()))
            sections << f->DeskSection();
    Desktop->WriteString(s, "TabDockClients", sections.join(','));
}

void TTabDockHostForm::LoadWindowState(TDesktopFile* Desktop)
{
    const TDesktopLoadScope scope(this, Desktop);
    if (!scope.Entered())
        return;
    // The pages show once the clients are loaded, before the load ends.
    const TDockShowScope showing;
    // The windows' handlers run in the load; one that deletes the host ends it.
    const QPointer<TTabDockHostForm> self = this;
    TBaseDockHostForm::LoadWindowState(Desktop);
    if (!Desktop || !self)
        return;
    const bool toBeVisible = Visible();
    const QString& s = DeskSection();
    PlaceTabs(Desktop->ReadInteger(s, "TabPosition", 1));
    const QString value = Desktop->ReadString(s, "TabDockClients", QString());
    const QStringList names = value.split(',', Qt::SkipEmptyParts);
    if (value.isEmpty() || (names.isEmpty() && !FDontReleaseForm)) {
        // Without clients to load, the host's own state is loaded all the same.
        ClientsLoaded(toBeVisible, FDockTab->count() > 0);
        if (!self)
            return;
        throw EAbort("Operation aborted");
    }
    for (TDesktopForm* c : DockClients())
        c->LockUpdates();
    for (const auto& info : FDockInfos)
        info->RemoveTab();
    // The windows named, each once in the file's order; those that may dock here lock their
    // updates before any docks. A name refused is left alone (and reported when it comes).
    std::vector<QPointer<TDockableForm>> forms;
    QSet<TDesktopForm*> named;
    for (const QString& name : names) {
        TDesktopForm* f = FindOpenDesktopForm(name);
        if (!f || named.contains(f))
            continue;
        named.insert(f);
        if (auto* d = qobject_cast<TDockableForm*>(f)) {
            forms.emplace_back(d);
            if (AcceptDockClient(Desktop, this, d, false)) {
                d->TakenByLoad();
                d->LockUpdates();
            }
        }
    }
    {
        // A client loaded hidden loses its tab but never hides the host on its way: another
        // client may still come, and the host's own state is loaded already.
        const TFlagScope loading(this, FLoadingClients);
        const QString name = objectName();
        for (const QPointer<TDockableForm>& d : forms) {
            if (!self)
                return;
            if (!d || !AcceptDockClient(Desktop, this, d))
                continue;
            d->LockUpdates();
            if (d->HostDockSite() != this)
                d->ManualDock(this);
            if (!d || d->HostDockSite() != this)
                continue;
            // A host named here whose own load aborts (its section lists no windows: it docks here
            // with the windows it holds, silently) or fails stops only its own load; the list goes on.
            try {
                d->LoadWindowState(Desktop);
            } catch (const EAbort&) {
            } catch (...) {
                ReportDesktopLoadFailure(Desktop, name, "Exception", CurrentExceptionMessage());
            }
        }
    }
    if (!self)
        return;
    // The windows in the file's order (the others after them), every shown one with its tab, also
    // one that was shown before the load and kept its state.
    const auto rank = [&](const std::unique_ptr<TTabDockInfo>& info) {
        const auto* f = qobject_cast<TDesktopForm*>(info->DockClient());
        const qsizetype i = f ? names.indexOf(f->DeskSection()) : -1;
        return i < 0 ? names.size() : i;
    };
    std::stable_sort(FDockInfos.begin(), FDockInfos.end(), [&](const auto& a, const auto& b) { return rank(a) < rank(b); });
    for (const auto& info : FDockInfos)
        info->RemoveTab();
    for (const auto& info : FDockInfos)
        if (info->DockClient() && !info->DockClient()->isHidden())
            info->CreateTab();
    UpdateTabSetVisibility();
    const QString activeId = Desktop->ReadString(s, "ActiveTabID", QString());
    for (int i = 0; i < FDockTab->count(); ++i) {
        TTabDockInfo* info = DockInfoOfTab(i);
        auto* f = info ? qobject_cast<TDesktopForm*>(info->DockClient()) : nullptr;
        const bool match = activeId.isEmpty()
            ? FDockTab->tabText(i).compare(Desktop->ReadString(s, "ActiveTab", QString()), Qt::CaseInsensitive) == 0
            : (f && f->DeskSection() == activeId);
        if (match) {
            FDockTab->setCurrentIndex(i);
            break;
        }
    }
    // The current tab's page shows.
    DockTabClick();
    if (self)
        ClientsLoaded(toBeVisible, FDockTab->count() > 0);
}
