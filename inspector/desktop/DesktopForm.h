// The environment's desktop layer: forms that keep their window state in a desktop file
// section, the process-wide desktop update and drawing locks, and the registry of desktop
// form classes with the show-and-focus operation.
#pragma once

#include "inspector/DesignIntf.h"
#include "inspector/Events.h"

#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QSettings;
class QScreen;

// The silent exception: aborts an operation without an error box.
class EAbort : public Exception {
public:
    using Exception::Exception;
};

enum class TWindowState : uint8_t { wsNormal, wsMinimized, wsMaximized };
enum class TAlign : uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };

struct TDeskRuntimeInfo {
    bool IsFilled = false;
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    TWindowState WindowState = TWindowState::wsMaximized;
};

// The platform's window placement record: show command 0 hidden, 1 normal, 6 minimized,
// 3 maximized; positions in screen coordinates.
struct TWindowPlacement {
    uint32_t Length = 44;
    uint32_t Flags = 0;
    uint32_t ShowCmd = 0;
    TPoint MinPosition{-1, -1};
    TPoint MaxPosition{-1, -1};
    TRect NormalPosition;
};

// A desktop file: sections of named values, kept in an INI-format QSettings file.
class TDesktopFile {
public:
    explicit TDesktopFile(const QString& FileName);
    ~TDesktopFile();
    TDesktopFile(const TDesktopFile&) = delete;
    TDesktopFile& operator=(const TDesktopFile&) = delete;

    QString FileName() const;
    bool ValueExists(const QString& Section, const QString& Ident) const;
    QString ReadString(const QString& Section, const QString& Ident, const QString& Default) const;
    // Default when the value is missing or not a decimal integer.
    int ReadInteger(const QString& Section, const QString& Ident, int Default) const;
    // "1"/"True" are True, "0"/"False" False; Default otherwise.
    bool ReadBool(const QString& Section, const QString& Ident, bool Default) const;
    void WriteString(const QString& Section, const QString& Ident, const QString& Value);
    void WriteInteger(const QString& Section, const QString& Ident, int Value);
    void WriteBool(const QString& Section, const QString& Ident, bool Value);
    void EraseSection(const QString& Section);
    // Writes pending changes to the file.
    void UpdateFile();

private:
    std::unique_ptr<QSettings> FSettings;
};

class TDesktopForm;
class TDockableForm;

// The process-wide desktop update and drawing locks and the size conversions.
class TIDEDesktopService {
public:
    // Counts an update unless the "UD" switch is set; SuppressRedraw is not used.
    static void BeginUpdate(bool SuppressRedraw = false);
    // At the last EndUpdate every locked form releases its updates.
    static void EndUpdate();
    static bool IsLocked();
    static bool IsDrawingLocked();
    // Locks (unlocks) the drawing of every visible top-level desktop form that is not a
    // dockable form.
    static void LockDrawing();
    static void UnLockDrawing();
    // Value / Size in units of 1/10000 and back, rounded to nearest with halves to even; a
    // size of 0 gives 0.
    static int ActualToRelative(int Value, int Size);
    static int RelativeToActual(int Value, int Size);
    static int AdjustWidth(int Width, int Default, bool PercentageSizes);
    static int AdjustHeight(int Height, int Default, bool PercentageSizes);

    // The "UD" switch (set at start-up from the command line).
    static bool UpdatesDisabled();
    static void SetUpdatesDisabled(bool Value);
    // Forms whose updates are locked, in locking order.
    static int LockedFormCount();
};

// A monitor as the desktop sees it: its whole area and its work area (without panels).
struct TMonitorInfo {
    QRect Geometry;
    QRect WorkArea;
};
// The monitors, the primary one first, from the screens; tests inject their own (an empty
// function restores the screens). Returns the previous source.
using TMonitorSource = std::function<std::vector<TMonitorInfo>()>;
TMonitorSource SetMonitorSource(TMonitorSource Source);
std::vector<TMonitorInfo> Monitors();
TMonitorInfo PrimaryMonitor();
// The monitor a window with bounds R is on: the one holding its top left, else the one it
// overlaps most, else the primary one.
TMonitorInfo MonitorOf(const TRect& R);
// The primary monitor's work area (logical pixels); (0, 0, 0, 0) without a screen.
QRect PrimaryWorkArea();
// The union of the monitors' areas.
QRect VirtualDesktop();
// R limited to the size of the virtual desktop and moved into it (R without monitors).
TRect FitIntoVirtualDesktop(const TRect& R);
// R moved onto a monitor: kept where its top left or top right corner lies on one, else moved to
// (0, 0) and the first monitor; with LimitSize also limited to that monitor's size and kept on it.
TRect PlaceOnAMonitor(const TRect& R, bool LimitSize);

class TDesktopForm : public QWidget, public IEditHandler {
    Q_OBJECT
public:
    explicit TDesktopForm(QWidget* AOwner = nullptr);
    ~TDesktopForm() override;

    bool AutoSave() const { return FAutoSave; }
    void SetAutoSave(bool Value) { FAutoSave = Value; }
    const QString& DeskSection() const { return FDeskSection; }
    void SetDeskSection(const QString& Value) { FDeskSection = Value; }
    bool LoadedFromDesktop() const { return FLoadedFromDesktop; }
    bool SaveStateNecessary() const { return FSaveStateNecessary; }
    const TRect& LastLoadedBounds() const { return FLastLoadedBounds; }
    const TWindowPlacement& WindowPlacement() const { return FWindowPlacement; }
    bool WindowPlacementDirty() const { return FWindowPlacementDirty; }
    bool Locked() const { return FLocked; }
    int FontPointSize() const { return FFontPointSize; }
    int DrawingLockCount() const { return FDrawingLockCount; }
    bool DockingTouched() const { return FDockingTouched; }
    void SetDockingTouched(bool Value) { FDockingTouched = Value; }
    // The form's own visibility, as the desktop file keeps it: shown (or to be shown once its
    // updates are released) by itself, whether or not its host, its page or its parent is
    // showing; a form hidden only for its own move (see HiddenForMove) counts as shown.
    bool Visible() const { return FShowPending || FHiddenForMove || !isHidden(); }
    // The form is hidden only while it moves to another place (docks, floats, leaves a page), to show
    // there again: its hide handler runs meanwhile.
    bool HiddenForMove() const { return FHiddenForMove; }
    // The main form of the program (loads its state whatever its "Create" value says).
    bool IsMainForm() const;
    static void SetMainForm(TDesktopForm* Form);

    TWindowState WindowState() const;
    void SetWindowState(TWindowState Value);

    virtual void ZoomWindow();
    virtual TDeskRuntimeInfo DefaultRuntimeInfo();
    virtual void BoundsLoaded() {}
    bool EditAction(TEditAction Action) override;
    TEditState GetEditState() override;
    virtual void SaveWindowRuntimeInfo(TDeskRuntimeInfo& Info);
    virtual void SaveWindowState(TDesktopFile* Desktop, bool isProject);
    virtual void LoadWindowState(TDesktopFile* Desktop);
    virtual void SaveDockClients(TDesktopFile* Desktop, bool IsProject, const QString& Section, TDesktopForm* DockSite);
    virtual void SaveDockStream(TDesktopFile* Desktop, const QString& Section, TDesktopForm* DockSite);
    virtual bool LoadDockClients(TDesktopFile* Desktop, const QString& Section, TDesktopForm* DockSite);
    virtual void LoadDockStream(TDesktopFile* Desktop, const QString& Section, TDesktopForm* DockSite);
    virtual void EnvironmentFontChanged() {}
    virtual void ReleaseUpdates();
    virtual void LockUpdates();
    virtual bool ShouldAutoHide() { return true; }

    // The form's drawing lock: updates of its visible child windows are off until the last
    // unlock, which posts the redraw.
    void LockFormDrawing();
    void UnLockFormDrawing();
    bool UnlockMessagePosted() const { return FUnlockMessagePosted; }

    // Docking as far as the desktop layer needs it (the dockable forms fill it in).
    // The host form the form is docked in, nil when it floats.
    virtual TDesktopForm* HostDockSite() const { return nullptr; }
    // The forms docked in this one, in dock order.
    virtual std::vector<TDesktopForm*> DockClients() const { return {}; }
    // Docks Client into this form (undocking it from another host first); floats it with nil.
    virtual void DockClientInto(TDesktopForm* Client) { (void)Client; }
    virtual void UndockClient(TDesktopForm* Client) { (void)Client; }
    // Makes Client the shown page where the form shows one client at a time.
    virtual void ShowDockClient(QWidget* Client) { (void)Client; }
    // The size Client, docked here, has in its place (in a tab host also while its page is not
    // shown).
    virtual QSize DockedSizeOf(const TDesktopForm* Client) const { return Client->size(); }
    // The form lays its clients out as pages (tabs) or side by side (join).
    virtual bool IsTabDockHost() const { return false; }
    virtual bool IsJoinDockHost() const { return false; }
    virtual bool IsDockableForm() const { return false; }
    // The layout of the clients as bytes (nil: the form has no dock manager).
    virtual QByteArray SaveDockLayout() const { return QByteArray(); }
    virtual void LoadDockLayout(const QByteArray& Data) { (void)Data; }
    virtual bool UsesDockManager() const { return false; }
    // Whether a load may find the form by its name (a dock host releasing itself is not).
    virtual bool OfferedToLoads() const { return true; }
    // A load takes the form: loads its state, or docks it where a host's list names it.
    virtual void TakenByLoad() {}
    // A dock host form is told that the desktop is loading it.
    virtual void SetLoadingFromDesktop(bool Value) { (void)Value; }

protected:
    bool FHiddenForMove = false;
    // The rectangle of the form as the window manager places it (the normal rectangle).
    TRect NormalRect() const;
    // The normal rectangle as the desktop file keeps it: docked, the size of its place.
    TRect SavedRect() const;
    bool IsToolWindow() const;
    void ApplyPlacement();
    // R (the form's bounds) moved and limited onto a monitor, the form's frame, once known, with it.
    TRect OnAMonitor(const TRect& R) const;
    // A floating form's bounds onto a monitor.
    void KeepOnAMonitor();
    void SetFontPointSize(int Value) { FFontPointSize = Value; }
    void showEvent(QShowEvent* e) override;
    bool event(QEvent* e) override;

public:
    // A floating form shown while its updates are locked shows when they are released.
    void setVisible(bool visible) override;
    bool ShowPending() const { return FShowPending; }

protected:

private:
    void HandleUnlockMessage();
    // P in 1/10000 of the monitor's work area from its origin (undocked), else as it is.
    void WriteRelativePosition(TDesktopFile* Desktop, const QString& LeftIdent, const QString& TopIdent, TPoint P,
                               bool Docked, const TMonitorInfo& Monitor);

    bool FAutoSave = true;
    QString FDeskSection;
    int FFontPointSize = 0;
    bool FLocked = false;
    int FDrawingLockCount = 0;
    bool FUnlockMessagePosted = false;
    bool FLoadedFromDesktop = false;
    bool FSaveStateNecessary = false;
    TWindowPlacement FWindowPlacement;
    bool FWindowPlacementDirty = false;
    TRect FLastLoadedBounds;
    bool FDockingTouched = false;
    bool FShowPending = false;
    bool FPlaceWhenShown = false; // loaded hidden: kept on a monitor when it shows
    bool FUpdatesLockDrawing = false; // LockUpdates holds the form's drawing lock
    std::vector<QPointer<QWidget>> FRedrawOff;
};

// ---------------------------------------------------------------------------------------
// Desktop utilities

using TDesktopFormFactory = std::function<TDesktopForm*(QWidget* Owner)>;

// A desktop form class: its name, its factory and the classes it derives from.
struct TDesktopFormClassInfo {
    QString ClassName;
    const TDesktopFormClassInfo* Parent = nullptr;
    TDesktopFormFactory Create;
    bool InheritsFrom(const TDesktopFormClassInfo* Other) const
    {
        for (auto* c = this; c; c = c->Parent)
            if (c == Other)
                return true;
        return false;
    }
};
using TDesktopFormClass = const TDesktopFormClassInfo*;

// Registry entry: a desktop form class, its section and the name of the variable holding its
// instance. Items enter the registry when created and leave it when destroyed.
class TDesktopFormClassItem {
public:
    TDesktopFormClassItem(TDesktopFormClass AFormClass, const QString& ADeskSection, const QString& AInstanceName);
    ~TDesktopFormClassItem();
    TDesktopFormClassItem(const TDesktopFormClassItem&) = delete;
    TDesktopFormClassItem& operator=(const TDesktopFormClassItem&) = delete;

    TDesktopFormClass FormClass() const { return FFormClass; }
    const QString& DeskSection() const { return FDeskSection; }
    const QString& InstanceName() const { return FInstanceName; }

    void HideWindow();
    void LoadWindow(TDesktopFile* Desktop);
    void SaveWindow(TDesktopFile* Desktop, bool IsProject);

private:
    QString FDeskSection;
    QString FInstanceName;
    TDesktopFormClass FFormClass;
};

// The host's finder of the variable that holds a registered form (none in this system); an
// operation that needs it does nothing while it is unset.
using TInstanceVariableFinder = std::function<QPointer<TDesktopForm>*(const QString& InstanceName)>;
extern TInstanceVariableFinder InstanceVariableFinder;

TDesktopFormClassItem* EnlistDesktopFormClass(TDesktopFormClass AFormClass, const QString& ADeskSection,
                                              const QString& AInstanceName);
QString FindDesktopInstanceName(TDesktopFormClass FormClass, const QString& DeskSection);
// The registry, in registration order.
const std::vector<TDesktopFormClassItem*>& DesktopFormClassItems();

// The open desktop form of a desk section (the host's registry of desktop forms by name);
// nil when none.
TDesktopForm* FindOpenDesktopForm(const QString& Section);

// Whether Inner is Outer or lies inside it: docked in it at any depth, or a child of it.
bool HoldsForm(const QWidget* Outer, const QWidget* Inner);

// A desktop load: from the first host loading its state from a desktop file to the end of the
// desktop update it runs in (without one, to the end of that host's loading). Every window locked
// while a load runs is released when it ends, and a dock host's release that arrives meanwhile
// waits for its end. Within the outermost host's loading a host loads its state from a file at most
// once (Entered() is false when it did already, or is loading now); each load the program asks for
// reads its file anew. Nothing a load meets is reported while it runs: see ReportDesktopLoadFailure.
class TDesktopLoadScope {
public:
    TDesktopLoadScope(TDesktopForm* Host, TDesktopFile* Desktop);
    ~TDesktopLoadScope();
    TDesktopLoadScope(const TDesktopLoadScope&) = delete;
    TDesktopLoadScope& operator=(const TDesktopLoadScope&) = delete;
    bool Entered() const { return FEntered; }

private:
    bool FEntered = false;
};
// Holds a desktop load open for an operation that locks windows without being a host's load (a
// host's clients loaded on their own, a host undocking all its clients): what it locks is released
// when it ends, unless a desktop update or a host's load goes on.
class TDesktopLoadHold {
public:
    TDesktopLoadHold();
    ~TDesktopLoadHold();
    TDesktopLoadHold(const TDesktopLoadHold&) = delete;
    TDesktopLoadHold& operator=(const TDesktopLoadHold&) = delete;
};
// Whether a desktop load runs: a desktop update, a host loading its state, or a hold.
bool DesktopLoadRunning();
// Runs Action when the running desktop load ends (at once without one), unless Context is gone
// by then.
void AfterDesktopLoad(QObject* Context, std::function<void()> Action);
// Whether a desktop file may dock Client into DockSite: never the site itself, a form that holds
// the site (at any depth) or a host that loads or loaded its state in this load. With Report, a
// refusal is reported (ReportRefusedDockClient) and the load goes on.
bool AcceptDockClient(TDesktopFile* Desktop, TDesktopForm* DockSite, TDesktopForm* Client, bool Report = true);
// Reports that loading the desktop for the dock host Window failed with an exception of ClassName
// and Message (the desktop's load message). What loads meet (these failures and the names refused)
// is reported when the program returns to the event loop, or when the application ends if it never
// does: one report per desktop file, each problem once, after every running load has ended.
void ReportDesktopLoadFailure(TDesktopFile* Desktop, const QString& Window, const QString& ClassName, const QString& Message);
// Reports, with the load's other problems, that the desktop file's list of DockSite names Client,
// which does not dock there for the reason Why.
void ReportRefusedDockClient(TDesktopFile* Desktop, TDesktopForm* DockSite, TDesktopForm* Client, const QString& Why);
// The most problems one report lists; it counts the others.
constexpr int MaxRefusalsReported = 10;
// A name as a report shows it: longer than MaxReportedNameLength characters (grapheme clusters: a flag
// or a letter with its marks is one), cut after whole characters with an ellipsis; line breaks, NUL and
// other control characters shown as spaces.
constexpr int MaxReportedNameLength = 32;
QString ReportedName(const QString& Name);

TDesktopForm* ShowDesktopForm(TDesktopForm* Form);
QWidget* BringDesktopWindowToFront(QWidget* Control);

// Created on first use; sent when the environment hides or shows its windows.
TEvent& HideWindowsEvent();
TEvent& ShowWindowsEvent();

// The last focused top-level window other than the main form, tracked through the
// application's focus changes.
QWidget* LastFocusedTopLevelWindow();

// Whether the command line holds the switch Name after "-" or "/", case ignored.
bool FindCmdLineSwitch(const QStringList& Arguments, const QString& Name);

// Start-up and shutdown of the desktop units: the "UD" switch from Arguments, the focus
// tracking; shutdown frees the registry.
void InitializeDesktop(const QStringList& Arguments);
void FinalizeDesktop();
