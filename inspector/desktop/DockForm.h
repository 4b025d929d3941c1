// Dockable tool windows: a desktop form that floats as a tool window or docks into a dock
// host, remembers its docked sizes and stay-on-top state, and shows a translucent preview
// while it is dragged; the common base of the dock hosts and the join host that tiles its
// clients with the percentage dock tree.
#pragma once

#include "inspector/desktop/DesktopForm.h"
#include "inspector/desktop/PercentageDockTree.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <array>
#include <functional>
#include <memory>
#include <utility>

class QMenu;
class TBaseDockHostForm;
class TIDEDragDockObject;
class TTabDockHostForm;

enum class TIDEDockType : uint8_t { dtJoin, dtTab };
enum class TDragKind : uint8_t { dkDrag, dkDock };
enum class TDragMode : uint8_t { dmManual, dmAutomatic };
enum class TFormStyle : uint8_t { fsNormal, fsStayOnTop };

// The tab drop rectangle of a client area: inset by a seventh of the width and a fifth of the
// height on each side.
TRect TabDockRect(const TRect& Client);
// The half of R on Edge (alTop, alBottom, alLeft, alRight); R for other edges.
TRect DockEdgeRect(const TRect& R, TAlign Edge);
// The edge of R nearest to P (relative to R's size).
TAlign DockEdgeFor(const TRect& R, TPoint P);

class TDockableForm : public TDesktopForm {
    Q_OBJECT
public:
    explicit TDockableForm(QWidget* AOwner = nullptr);
    ~TDockableForm() override;

    bool IsDockableForm() const override { return true; }
    TDesktopForm* HostDockSite() const override;
    bool AboutToDestroy() const { return FAboutToDestroy; }
    bool Dockable() const { return FDockable; }
    virtual void SetDockable(bool Value);
    bool ToggleDockable();
    bool VisibleOnUndock() const { return FVisibleOnUndock; }
    void SetVisibleOnUndock(bool V) { FVisibleOnUndock = V; }
    TIDEDockType IDEDockType() const { return FIDEDockType; }
    TAlign DockEdge() const { return FDockEdge; }
    bool SupportsIDETitlebar() const { return FSupportsIDETitlebar; }
    bool DockSite() const { return FDockSite; }
    void SetDockSite(bool Value) { FDockSite = Value; }
    TDragKind DragKind() const { return FDragKind; }
    TDragMode DragMode() const { return FDragMode; }
    TFormStyle FormStyle() const { return FFormStyle; }
    void SetFormStyle(TFormStyle Value);
    // The dock sizes; until something sets them, the undocked size.
    int LRDockWidth() const { return FLRDockWidth > 0 ? FLRDockWidth : UndockWidth(); }
    void SetLRDockWidth(int V) { FLRDockWidth = V; }
    int TBDockHeight() const { return FTBDockHeight > 0 ? FTBDockHeight : UndockHeight(); }
    void SetTBDockHeight(int V) { FTBDockHeight = V; }
    // The size the form floats with; until it first docks, its own size.
    int UndockWidth() const { return FUndockWidth > 0 ? FUndockWidth : width(); }
    int UndockHeight() const { return FUndockHeight > 0 ? FUndockHeight : height(); }

    // Docks the form into NewDockSite (floats it where it is with nil: a floating form stays as
    // it is), leaving its current host first.
    void ManualDock(TDesktopForm* NewDockSite, QWidget* DropControl = nullptr, TAlign ControlSide = TAlign::alNone);
    // Leaves its host, if any, and floats at a screen position with its undocked size, visible
    // as it was.
    void ManualFloat(const QPoint& TopLeft);
    // Leaves the current host (when docked) for another place, remembering whether the form was
    // visible and, when it floated, its floating size.
    void LeaveHost();
    // This form takes Control's place in Control's host (its zone or its tab); Control then
    // docks into NewDockSite beside DropControl on ControlSide, or floats with nil. False when
    // Control is not docked.
    bool ReplaceDockedControl(TDockableForm* Control, TBaseDockHostForm* NewDockSite, QWidget* DropControl,
                              TAlign ControlSide);
    // The tab drop rectangle in screen coordinates.
    TRect GetTabDockRect() const;
    void ForceShow();
    void SetStayOnTop(bool Value);

    // Dragging another dockable form over this one: the preview rectangle (screen
    // coordinates) for the mouse at ScreenPos; sets the dock type and edge.
    virtual TRect DockOver(TPoint ScreenPos);
    // Whether DockClient may be dropped here with the mouse at MousePos (screen coordinates).
    virtual bool FormGetSiteInfo(TDesktopForm* DockClient, TPoint MousePos);
    // Drops Dragged on this form: a new host of the dock type takes both (in this form's place when
    // it is docked) and gets the focus. Returns the host; nil, with nothing changed, when Dragged
    // is this form or holds it (as ManualDock refuses a site inside the form).
    virtual TBaseDockHostForm* DockIntoNewHost(TDockableForm* Dragged);

    void SaveWindowState(TDesktopFile* Desktop, bool isProject) override;
    void LoadWindowState(TDesktopFile* Desktop) override;

    QAction* DockableCmd() const { return FDockableCmd; }
    QAction* StayOnTopCmd() const { return FStayOnTopCmd; }
    QAction* ZoomWindowCmd() const { return FZoomWindowCmd; }
    QAction* CloseUndockedWindowCmd() const { return FCloseUndockedWindowCmd; }
    QAction* LocalMenuCmd() const { return FLocalMenuCmd; }
    QMenu* PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(QMenu* Menu) { FPopupMenu = Menu; }

    // A docking drag of this form, started from its caption strip, a zone caption or its tab
    // (GrabWidget takes the mouse meanwhile); the mouse in screen coordinates. Over another
    // tool window the preview shows where the form would dock; elsewhere it shows where it
    // would float. EndDockDrag drops (or, with Drop false, cancels). While the drag runs it holds
    // the keyboard: Escape cancels it wherever the focus is, other keys go nowhere.
    void BeginDockDrag(QWidget* GrabWidget, QPoint ScreenPos);
    void DockDragMove(QPoint ScreenPos);
    void EndDockDrag(QPoint ScreenPos, bool Drop = true);
    TIDEDragDockObject* DragObject() const { return FDragObject.get(); }
    // The caption strip of the floating form (hidden while docked).
    QWidget* CaptionStrip() const { return FCaptionStrip; }
    // Called by a host when it takes or releases the form.
    void SetHost(TBaseDockHostForm* Host);
    // The host hears of the form's caption, showing and hiding (TBaseDockHostForm::ClientNotice).
    void SetHostListens(bool Value) { FHostListens = Value; }
    // Makes the form a child of Parent, the place it is docked at; false when the form's own hide
    // handler moved it elsewhere first (see HideBeforeMove).
    bool SetDockParent(QWidget* Parent);
    // Takes the form out of the page or zone it is a child of (it becomes a window of its own, until
    // it is placed); false when its hide handler moved it elsewhere first.
    bool Unparent();
    // Qt hides a shown form it re-parents, inside the move: the form's hide handler would run in its
    // middle. The form is hidden before the move instead; false when its handler moved it elsewhere
    // meanwhile (the move that asked is then void).
    bool HideBeforeMove();
    // Whether the form was visible when its last docking move began.
    bool DockVisible() const { return FDockVisible; }
    // Where the form last floated (the top left of its frame) before it docked.
    QPoint FloatPlace() const { return FFloatPlace; }
    // Whether the form has been on screen since it docked, so that its host gave it its place.
    bool ShownInHost() const { return FShownInHost; }

protected:
    void closeEvent(QCloseEvent* e) override;
    bool event(QEvent* e) override;
    void UpdateWindowFlags();
    // Shows the caption strip while the form floats.
    void UpdateCaptionStrip();
    // After a move to another parent (or none): the form draws when its new place does.
    void DrawAsItsPlace();
    TIDEDockType FIDEDockType = TIDEDockType::dtJoin;
    TAlign FDockEdge = TAlign::alNone;
    bool FAboutToDestroy = false;
    bool FVisibleOnUndock = true;
    bool FSupportsIDETitlebar = false;
    bool FDockable = true;
    bool FDockSite = true;
    TDragKind FDragKind = TDragKind::dkDock;
    TDragMode FDragMode = TDragMode::dmAutomatic;
    TFormStyle FFormStyle = TFormStyle::fsNormal;
    int FLRDockWidth = 0;
    int FTBDockHeight = 0;
    int FUndockWidth = 0;
    int FUndockHeight = 0;
    QPointer<TBaseDockHostForm> FHost;
    TRect FDockRect;
    bool FDockVisible = true;
    QPoint FFloatPlace;
    bool FShownInHost = false;
    bool FHostListens = false;

private:
    bool HandleEvent(QEvent* e);
    QAction* FDockableCmd;
    QAction* FStayOnTopCmd;
    QAction* FZoomWindowCmd;
    QAction* FCloseUndockedWindowCmd;
    QAction* FLocalMenuCmd;
    QMenu* FPopupMenu = nullptr;
    QWidget* FCaptionStrip = nullptr;
    std::unique_ptr<TIDEDragDockObject> FDragObject;
    QPointer<QWidget> FParentDrag;
    int FPlaceMoves = 0; // counts ManualDock and ManualFloat: a handler's move within another shows
};

// The mouse side of a docking drag, shared by caption strips, zone captions and tabs: a press
// that then moves at least the drag distance across or down starts the form's drag, moves
// follow it and the release drops it. After Escape has cancelled the drag the rest of the press
// is ignored.
class TDockDragTracker {
public:
    void Press(TDockableForm* Form, QPoint Global);
    // Starts or follows the drag; true while the move belongs to a drag.
    bool Move(QWidget* GrabWidget, QPoint Global);
    // Ends the press: drops a running drag. True when a drag ran during the press (dropped or
    // cancelled), so the release is no click.
    bool Release(QPoint Global);

private:
    QPointer<TDockableForm> FForm;
    QPoint FDownPos;
    bool FDown = false;
    bool FStarted = false;
};

// The drag preview: a borderless, translucent stay-on-top window the mouse passes through.
class TBlendForm : public QWidget {
    Q_OBJECT
public:
    explicit TBlendForm(QWidget* Dragged);
    QLabel* CaptionLabel() const { return FLabel; }
    QColor AccentColor() const { return FAccent; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QLabel* FLabel;
    QColor FAccent;
};

// The drag object of a docking drag: finds the tool window under the mouse, drives the preview
// and remembers where the form would go.
class TIDEDragDockObject {
public:
    explicit TIDEDragDockObject(QWidget* AControl);
    ~TIDEDragDockObject();
    TIDEDragDockObject(const TIDEDragDockObject&) = delete;
    TIDEDragDockObject& operator=(const TIDEDragDockObject&) = delete;
    // Shows the preview at R (screen coordinates); an empty rectangle hides it.
    void DrawDragDockImage(const TRect& R);
    void EraseDragDockImage();
    TBlendForm* BlendForm() const { return FBlendForm.get(); }

    // The dock site under the mouse for the dragged form, nil when none.
    TDockableForm* DragTarget() const { return FDragTarget; }
    // The preview rectangle (screen coordinates): the dock rectangle over a target, else the
    // floating rectangle; empty while a tab is moved within a tab row.
    const TRect& DockRect() const { return FDockRect; }
    // The rectangle the form floats at when dropped away from any target.
    const TRect& FloatRect() const { return FFloatRect; }

private:
    friend class TDockableForm;
    std::unique_ptr<TBlendForm> FBlendForm;
    QPointer<TDockableForm> FControl;
    QPointer<QWidget> FGrabWidget;
    QPointer<TDockableForm> FDragTarget;
    QPointer<TTabDockHostForm> FTabTarget; // a tab host whose tab row the form is over
    std::unique_ptr<QObject> FKeys;       // holds the keyboard while the drag runs
    TRect FDockRect;
    TRect FFloatRect;
    QPoint FStartPos;   // mouse at the start
    QRect FStartFrame;  // the form's frame (floating) or its floating rectangle at the start
};

// Qt showing or hiding the windows of dock hosts (a host, a tab host's page) runs the clients' own show
// and hide handlers, and walks the pages again after them. While such a scope lasts no host deletes a
// page, switches pages or goes: a client that leaves meanwhile leaves its page behind, and what the
// handlers asked for is done when the outermost scope ends.
class TDockShowScope {
public:
    TDockShowScope();
    ~TDockShowScope();
    TDockShowScope(const TDockShowScope&) = delete;
    TDockShowScope& operator=(const TDockShowScope&) = delete;
    static bool Running();
    // Host has work for the end of the scopes (TBaseDockHostForm::ShowScopeEnded).
    static void Wait(TBaseDockHostForm* Host);
    // Qt shows or hides a window by itself (restored from its icon): the pages it walks after a
    // client's handler are unknown, so what waits is done when the program returns to the event loop.
    static void Untracked(const std::function<void()>& Delivery);
};

// Sets Flag, a member of Owner, to Value for the scope, and back at its end unless a handler deleted
// Owner meanwhile.
class TFlagScope {
public:
    TFlagScope(QObject* Owner, bool& Flag, bool Value = true) : FOwner(Owner), FFlag(Flag), FOld(std::exchange(Flag, Value)) {}
    ~TFlagScope()
    {
        if (FOwner)
            FFlag = FOld;
    }
    TFlagScope(const TFlagScope&) = delete;
    TFlagScope& operator=(const TFlagScope&) = delete;

private:
    QPointer<QObject> FOwner;
    bool& FFlag;
    bool FOld;
};

class TBaseDockHostForm : public TDockableForm {
    Q_OBJECT
public:
    explicit TBaseDockHostForm(QWidget* AOwner = nullptr);
    ~TBaseDockHostForm() override;

    std::vector<TDesktopForm*> DockClients() const override;
    void DockClientInto(TDesktopForm* Client) override;
    void UndockClient(TDesktopForm* Client) override;
    TBaseDockHostForm* DockIntoNewHost(TDockableForm*) override { return nullptr; }
    void SetDockable(bool) override {}

    virtual QWidget* DockSiteControl() { return this; }
    virtual void ManualDockClient(TDockableForm* Client, QWidget* DropControl, TAlign ControlSide, bool Replace);
    virtual void ResetCaption();
    void ResetStayOnTop();
    int VisibleClientCount() const;
    void UndockAllClientsAndSelf();
    int HostDockNumber() const { return FHostDockNumber; }
    void SetHostDockNumber(int V) { FHostDockNumber = V; }
    bool DontReleaseForm() const { return FDontReleaseForm; }
    void SetDontReleaseForm(bool V) { FDontReleaseForm = V; }
    TDockableForm* LastFocusedClient() const { return FLastFocusedClient; }
    // A client got the focus: the previously focused client hears of it, the new one is kept.
    void ClientActivated(TDockableForm* Client);
    // Moves a client of this host beside DropControl on Side (the join host; others ignore it).
    virtual void RedockClient(TDockableForm* Client, QWidget* DropControl, TAlign Side)
    {
        (void)Client;
        (void)DropControl;
        (void)Side;
    }

    // The platform's add and remove steps of a dock client.
    virtual void AddDockClient(TDockableForm* Client, QWidget* DropControl, TAlign ControlSide);
    virtual void RemoveDockClient(TDockableForm* Client);
    // New, leaving its own host, takes Old's place among the clients (its zone or its tab); Old
    // is no longer a client but keeps its parent until it docks elsewhere.
    virtual void ExchangeClient(TDockableForm* Old, TDockableForm* New);
    // Where a client floats when it leaves: its place on the screen (the top of its zone, with
    // the caption, in a join host); for a client the host never had on screen, where it floated
    // before it docked. ManualFloat keeps it on a monitor.
    virtual QPoint FloatPosOf(TDockableForm* Client) const;
    // Posts the release of a host that keeps one client or none; Leaving is the client
    // that left (nil when it is being destroyed). While a desktop load runs, the release is decided
    // when the load ends, by the clients the host holds then.
    void PostRelease(TDockableForm* Leaving);
    // The release: when it still applies, every client takes the host's place (the first visible
    // one in the host's position, the others beside it as they were, docked or floating, visible
    // as they were), then the host goes. A host never takes a client with it. Called while a
    // desktop load runs, it waits for the load's end as a posted release does.
    void ReleaseHost(TDockableForm* Leaving);
    bool ReleasePosted() const { return FReleasePosted; }
    // Whether a posted release still applies: one client or none left.
    virtual bool ReleaseApplies() const;
    // The host's clients are loaded from a desktop: it shows as the file says while it has a
    // window to show, and a host left with one client or none gives way.
    void ClientsLoaded(bool ToBeVisible, bool AnyShown);
    // Released, or closed without windows: the host goes when the event loop's turn comes (as
    // deleteLater), unless a load takes it back first.
    bool Doomed() const { return FDoomed; }
    // A load loads the host's state or a window docks into it: a doomed host is no longer doomed, and
    // its release is decided again (when the load ends) by the clients it holds then.
    void Revive();
    // Not while it releases itself (its clients are leaving), nor once the program deleted it.
    bool OfferedToLoads() const override { return !FDeleteRequested && (!FReleasing || FDoomed); }
    // Being deleted, now or once the running load ends: it takes no new client.
    bool Going() const { return FGoing || FDeleteRequested; }
    void TakenByLoad() override { Revive(); }
    // Shown and hidden within a TDockShowScope.
    void setVisible(bool visible) override;
    void ReleaseUpdates() override;
    // Work that waited for the end of the show scopes: a release that arrived meanwhile.
    virtual void ShowScopeEnded();
    // Client's caption changed, or it was shown or hidden (Change): told once Qt is done telling it.
    void ClientNotice(TDockableForm* Client, QEvent::Type Change);

protected:
    void closeEvent(QCloseEvent* e) override;
    bool event(QEvent* e) override;
    // Marks the host doomed and lets it go when its turn comes (see Doomed).
    void Doom();
    // The host's turn comes when the event loop's does (as deleteLater's).
    void PostReaper();
    // Hides the host, left with no window to show.
    void HideWithNothingToShow();
    // A client's visibility or caption changed.
    virtual void ClientChanged(TDockableForm* Client, QEvent::Type Change);
    // Takes Client off the list of clients, stops watching it and clears its host; false when it
    // was not a client.
    bool DetachClient(TDockableForm* Client);
    // Floats every client where it is (a host going away); false when a client's handler deleted the
    // host meanwhile.
    bool FloatClients();
    // Being deleted: the windows still inside that are no clients (on their way out) leave first.
    void LetGoOfWindows();
    std::vector<TDockableForm*> LiveClients() const;
    // A release that arrives while a desktop load runs waits for its end.
    void DeferRelease(TDockableForm* Leaving);

    std::vector<QPointer<TDockableForm>> FClients;
    QPointer<TDockableForm> FLastFocusedClient;
    int FHostDockNumber = -1;
    bool FDontReleaseForm = false;
    bool FReleasePosted = false;
    bool FReleasing = false; // clients are leaving: no new release
    bool FReleaseDeferred = false; // a release waits for the end of a desktop load
    bool FReleaseByCount = false;  // the posted release goes by the number of clients alone
    QPointer<TDockableForm> FReleaseLeaving;
    bool FLoadingClients = false; // LoadWindowState is loading the clients
    bool FGoing = false;          // being deleted
    bool FDeleteRequested = false; // a deleteLater arrived while a load ran: the host goes after it
    bool FDoomed = false;
    bool FReaperPending = false;
    bool FReleaseAfterShow = false; // a release arrived while windows were shown or hidden
    bool FHideAfterShow = false;
    QPointer<TDockableForm> FReleaseAfterShowLeaving;

private:
    friend class THostReaper;
    // The doomed host's turn: it goes, or waits for a running load or show scope.
    void GoIfDoomed();
};

class TJoinDockForm : public TBaseDockHostForm {
    Q_OBJECT
public:
    explicit TJoinDockForm(QWidget* AOwner = nullptr);
    ~TJoinDockForm() override;
    bool IsJoinDockHost() const override { return true; }
    bool UsesDockManager() const override { return true; }
    QByteArray SaveDockLayout() const override { return FDockManager->SaveToStream(); }
    void LoadDockLayout(const QByteArray& Data) override { FDockManager->LoadFromStream(Data); }
    TPercentageDockTree* DockManager() const { return FDockManager.get(); }

    void AddDockClient(TDockableForm* Client, QWidget* DropControl, TAlign ControlSide) override;
    void RemoveDockClient(TDockableForm* Client) override;
    void ExchangeClient(TDockableForm* Old, TDockableForm* New) override;
    QPoint FloatPosOf(TDockableForm* Client) const override;
    // Also with two clients of which one is visible.
    bool ReleaseApplies() const override;
    void RedockClient(TDockableForm* Client, QWidget* DropControl, TAlign Side) override;
    void SaveWindowState(TDesktopFile* Desktop, bool isProject) override;
    void LoadWindowState(TDesktopFile* Desktop) override;
    // Dragging over the host: the zone under the mouse and the edge of that zone; the
    // preview is the zone's half on that edge.
    TRect DockOver(TPoint ScreenPos) override;
    QWidget* DockDropControl() const { return FDropControl; }

protected:
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    // Zone captions in the platform's colours: the client's caption and a close button.
    void paintEvent(QPaintEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void leaveEvent(QEvent*) override;
    void ClientChanged(TDockableForm* Client, QEvent::Type Change) override;

private:
    std::unique_ptr<TPercentageDockTree> FDockManager;
    QPointer<QWidget> FDropControl;
    int FSplitterId = -1;        // splitter being moved
    int FSplitterGrab = 0;       // mouse offset into its bar
    TDockDragTracker FCaptionDrag; // a zone caption pressed
};

// Host classes by dock type, filled at start-up.
using TDockHostFactory = std::function<TBaseDockHostForm*(QWidget* Owner)>;
extern std::array<TDockHostFactory, 2> DockHostClasses;
// Live tab and join hosts.
std::vector<TBaseDockHostForm*>& DockHostForms();

TDesktopFormClass BaseDockHostFormClass();

// Start-up of the docking units: host classes, the "DockSite" registration, the host list.
void InitializeDockForms();
void FinalizeDockForms();
