// The tabbed dock host: docked tool windows stacked as pages behind a tab set, with tab
// re-ordering by dragging, hiding a tab, a choice of tab position and the set of docked
// windows kept in the desktop file.
#pragma once

#include "inspector/desktop/DockForm.h"

#include <QIcon>
#include <QTabBar>
#include <memory>
#include <vector>

class QBoxLayout;
class QMenu;
class TTabDockHostForm;

// The bookkeeping of one docked client: its tab, its page and its tab icon.
class TTabDockInfo {
public:
    TTabDockInfo(TTabDockHostForm* Form, QWidget* DockClient, QWidget* PageControl, QTabBar* TabSet);
    ~TTabDockInfo();
    TTabDockInfo(const TTabDockInfo&) = delete;
    TTabDockInfo& operator=(const TTabDockInfo&) = delete;

    void CreateTab();
    void CreateTabSheet();
    void RemoveTab();
    void RemoveImage();
    void RemoveDockClient();
    void SetTabIndex(int Value);
    void BeginDragging() { FOriginalIndex = FTabIndex; }
    void EndDragging();
    void ShowClient();
    void SetActive();

    QWidget* DockClient() const { return FDockClient; }
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int V) { FImageIndex = V; }
    int TabIndex() const { return FTabIndex; }
    void SetTabIndexField(int V) { FTabIndex = V; }
    QWidget* TabSheet() const { return FTabSheet.get(); }

private:
    int FTabIndex = -1;
    int FImageIndex = -1;
    QPointer<QWidget> FDockClient;
    QWidget* FPageControl;
    QTabBar* FTabSet;
    std::unique_ptr<QWidget> FTabSheet;
    TTabDockHostForm* FForm;
    int FOriginalIndex = -1;
};

// The tab set of a tab host: tabs of a set height (across the row for tabs on the sides).
class TDockTabSet : public QTabBar {
    Q_OBJECT
public:
    using QTabBar::QTabBar;
    int TabHeight() const { return FTabHeight; }
    void SetTabHeight(int Value);

protected:
    QSize tabSizeHint(int Index) const override;

private:
    int FTabHeight = 24;
};

class TTabDockHostForm : public TBaseDockHostForm {
    Q_OBJECT
public:
    explicit TTabDockHostForm(QWidget* AOwner = nullptr);
    ~TTabDockHostForm() override;

    bool IsTabDockHost() const override { return true; }
    QWidget* DockSiteControl() override { return FDockPanel; }
    TDockTabSet* Tabs() const { return FDockTab; }
    QWidget* DockPanel() const { return FDockPanel; }
    QMenu* TabPosPopupMenu() const { return FTabPosPopupMenu; }
    // In tab order, a hidden window (without a tab) at its place among the tabs.
    const std::vector<std::unique_ptr<TTabDockInfo>>& DockInfos() const { return FDockInfos; }
    QWidget* ActivePage() const { return FActivePage; }
    TTabDockInfo* DraggingInfo() const { return FDraggingInfo; }
    // The icons of the tabs, by image index.
    const std::vector<QIcon>& DockImageList() const { return FDockImageList; }
    std::vector<QIcon>& DockImages() { return FDockImageList; }

    TTabDockInfo* FindDockInfo(QWidget* Client) const;
    TTabDockInfo* DockInfoOfTab(int Index) const;
    void ShowDockClient(QWidget* Control) override;
    QSize DockedSizeOf(const TDesktopForm* Client) const override;
    int AddIconToImageList(QWidget* Client);
    QString GetClientCaption(QWidget* Client) const;
    void ResetCaption() override;
    // Tab positions 0 top, 1 bottom, 2 left, 3 right; other values are ignored.
    void PlaceTabs(int Position);
    int TabPosition() const { return FTabPosition; }
    // The tab height from the form's font: its line height x 1.2, at least 24, rounded up to a
    // multiple of 4; the tab set is 4 more.
    void UpdateTabFont();
    // Shows Page and hides the one shown before. Asked for while windows are shown or hidden (by a
    // client's show or hide handler), the switch waits for that to end.
    void ActivatePage(QWidget* Page);
    void ShowScopeEnded() override;

    void AddDockClient(TDockableForm* Client, QWidget* DropControl, TAlign ControlSide) override;
    void RemoveDockClient(TDockableForm* Client) override;
    // New takes Old's tab.
    void ExchangeClient(TDockableForm* Old, TDockableForm* New) override;
    // Replaces Client (which goes to NewDockSite) by Replacement in its tab.
    bool DockReplaceDockClient(TDockableForm* Client, TDesktopForm* NewDockSite, TDockableForm* Replacement);
    bool FormGetSiteInfo(TDesktopForm* DockClient, TPoint MousePos) override;

    // Where a tab dropped at P (tab-set coordinates) goes, for tabs at TabRects, the dragged
    // tab at DraggedTab (-1: none) and tabs on the sides when SideTabs.
    static int TabDropIndex(const std::vector<QRect>& TabRects, int DraggedTab, QPoint P, bool SideTabs);
    // Tab drag within the tab set.
    void DockTabDragEnter(QWidget* Control, QPoint P);
    void DockTabDragMove(QPoint P);
    void DockTabDragLeave();
    void DockTabDragDrop(QWidget* Control);

    void DockTabClick();
    int DockTabGetImageIndex(int TabIndex) const;
    // The tab-position menu before it opens, for the mouse at P (tab-set coordinates).
    void TabPosPopupMenuPopup(QPoint P);
    void HideTab(int Index);

    void SaveWindowState(TDesktopFile* Desktop, bool isProject) override;
    void LoadWindowState(TDesktopFile* Desktop) override;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void ClientChanged(TDockableForm* Client, QEvent::Type Change) override;
    void changeEvent(QEvent* Event) override;

private:
    // ActivatePage's switch, within a show scope.
    void SwitchPage(QWidget* Page);
    // Whether Page is the page of a client (not of one that left).
    bool IsClientPage(const QWidget* Page) const;
    // A page switch waits for the end of the show scopes: then the current tab's page shows.
    void SettleLater();
    void UpdateTabSetVisibility();
    // Where Info's tab goes when it gets one: after the tabs of the windows before it.
    int TabPlaceOf(const TTabDockInfo* Info) const;
    // The infos in the order of their tabs, those without a tab (hidden windows) keeping their
    // places among them: the tab order that a hidden window comes back to.
    void SortInfosByTab();

    void RefreshTabIcons();
    std::vector<QRect> TabRects() const;
    bool SideTabs() const { return FTabPosition >= 2; }

    QWidget* FDockPanel;
    TDockTabSet* FDockTab;
    QBoxLayout* FLayout;
    QMenu* FTabPosPopupMenu;
    std::vector<QAction*> FPositionItems;
    QAction* FMnuHideTab;
    std::vector<QIcon> FDockImageList;
    QWidget* FActivePage = nullptr;
    std::vector<std::unique_ptr<TTabDockInfo>> FDockInfos;
    // The infos of clients that left while windows were shown or hidden, with their pages: deleted
    // when Qt is done with those pages (at the end of the show scopes).
    std::vector<std::unique_ptr<TTabDockInfo>> FLeftInfos;
    bool FSettlePages = false;
    TDockDragTracker FTabDrag; // a tab pressed: dragging it drags its client
    int FItemToHide = -1;
    TTabDockInfo* FDraggingInfo = nullptr;
    std::unique_ptr<TTabDockInfo> FTemporaryInfo;
    int FOriginalIndex = -1;
    int FTabPosition = 1;
    bool FDestroying = false;
    friend class TTabDockInfo;
};
