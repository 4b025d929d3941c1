#include "inspector/desktop/DesktopForm.h"

#include "inspector/desktop/WaitDialog.h"
#include "rtl/SysUtils.h"
#include "vcl/ExceptionGuard.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScopedValueRollback>
#include <QScreen>
#include <QTextBoundaryFinder>
#include <QSet>
#include <QSettings>
#include <QWindow>
#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

// ---------------------------------------------------------------------------------------
// Desktop file

TDesktopFile::TDesktopFile(const QString& FileName)
    : FSettings(std::make_unique<QSettings>(FileName, QSettings::IniFormat))
{
}

TDesktopFile::~TDesktopFile() = default;

QString TDesktopFile::FileName() const { return FSettings->fileName(); }

namespace {
QString Key(const QString& Section, const QString& Ident) { return Section + '/' + Ident; }
} // namespace

bool TDesktopFile::ValueExists(const QString& Section, const QString& Ident) const
{
    return FSettings->contains(Key(Section, Ident));
}

QString TDesktopFile::ReadString(const QString& Section, const QString& Ident, const QString& Default) const
{
    const QVariant v = FSettings->value(Key(Section, Ident));
    return v.isValid() ? v.toString() : Default;
}

int TDesktopFile::ReadInteger(const QString& Section, const QString& Ident, int Default) const
{
    bool ok = false;
    const int v = ReadString(Section, Ident, QString()).trimmed().toInt(&ok);
    return ok ? v : Default;
}

bool TDesktopFile::ReadBool(const QString& Section, const QString& Ident, bool Default) const
{
    const QString s = ReadString(Section, Ident, QString()).trimmed();
    if (s == "1" || s.compare("True", Qt::CaseInsensitive) == 0)
        return true;
    if (s == "0" || s.compare("False", Qt::CaseInsensitive) == 0)
        return false;
    return Default;
}

void TDesktopFile::WriteString(const QString& Section, const QString& Ident, const QString& Value)
{
    FSettings->setValue(Key(Section, Ident), Value);
}

void TDesktopFile::WriteInteger(const QString& Section, const QString& Ident, int Value)
{
    WriteString(Section, Ident, QString::number(Value));
}

void TDesktopFile::WriteBool(const QString& Section, const QString& Ident, bool Value)
{
    WriteString(Section, Ident, Value ? "1" : "0");
}

void TDesktopFile::EraseSection(const QString& Section) { FSettings->remove(Section); }

void TDesktopFile::UpdateFile() { FSettings->sync(); }

// ---------------------------------------------------------------------------------------
// Desktop service

namespace {

// What went wrong in a desktop load, kept for the one report of its desktop file: the file, the host
// window it concerns (its name), and the problem as a line of a list and as the only one.
struct TLoadProblem {
    QString File;
    QString HostName;
    bool Refusal = false; // a name the host's list gives that does not dock there
    QString Line;
    QString Alone;
};

struct TDesktopState {
    int UpdateCount = 0;
    int DrawingLockCount = 0;
    bool UpdatesDisabled = false;
    std::vector<QPointer<TDesktopForm>> LockedForms;
    QPointer<TDesktopForm> MainForm;
    QPointer<QWidget> LastFocused;
    QMetaObject::Connection FocusHook;
    // The running desktop load: the hosts loading their state (outermost first), the operations
    // holding it open and what waits for its end.
    std::vector<QPointer<TDesktopForm>> Loading;
    int Holds = 0;
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> AfterLoad;
    // The hosts that loaded their state in the outermost host's load, with the file they loaded from.
    std::vector<std::pair<QPointer<TDesktopForm>, QString>> Loaded;
    // What the loads met, each once, in order, until the program returns to the event loop (or the
    // application ends), which reports it.
    std::vector<TLoadProblem> Problems;
    QSet<QString> ProblemKeys;
    // A load's end releasing what it locked: what arrives meanwhile (a window's release running the
    // event loop) waits for the end, as it would for the load.
    bool Ending = false;
    bool ReportPosted = false;
    bool ReportAtEnd = false; // the application's end gives the report if nothing did before
    QMetaObject::Connection QuitHook;
};

TDesktopState& State()
{
    static TDesktopState s;
    return s;
}

void RemoveLockedForm(TDesktopForm* Form)
{
    auto& list = State().LockedForms;
    list.erase(std::remove_if(list.begin(), list.end(), [Form](const QPointer<TDesktopForm>& f) { return !f || f == Form; }),
               list.end());
}

// Numerator / Denominator rounded to nearest, halves to even, computed exactly.
int DivRoundEven(int64_t Numerator, int64_t Denominator)
{
    if (Denominator < 0) {
        Numerator = -Numerator;
        Denominator = -Denominator;
    }
    int64_t q = Numerator / Denominator, r = Numerator % Denominator;
    if (r < 0) {
        --q;
        r += Denominator;
    }
    if (2 * r > Denominator || (2 * r == Denominator && (q & 1)))
        ++q;
    return int(std::clamp<int64_t>(q, INT32_MIN, INT32_MAX));
}

std::vector<TDesktopForm*> DrawingLockForms()
{
    std::vector<TDesktopForm*> forms;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<TDesktopForm*>(w); f && f->isVisible() && !f->parentWidget() && !f->IsDockableForm())
            forms.push_back(f);
    return forms;
}

QScreen* ScreenAt(TPoint p)
{
    QScreen* s = QGuiApplication::screenAt(QPoint(p.X, p.Y));
    return s ? s : QGuiApplication::primaryScreen();
}

TMonitorSource& MonitorSource()
{
    static TMonitorSource source;
    return source;
}

// No monitor reaches this far: a window place or size beyond it in a desktop file is bad data.
constexpr int MaxWindowExtent = 1 << 20;

} // namespace

namespace {

// A character that would break the message's lines or its order: control characters (line breaks,
// NUL), the line and paragraph separators and the embeddings, overrides and isolates of bidirectional
// text.
bool BreaksTheMessage(QChar C)
{
    const char16_t u = C.unicode();
    return C.category() == QChar::Other_Control || u == 0x2028 || u == 0x2029 || (u >= 0x202A && u <= 0x202E) ||
        (u >= 0x2066 && u <= 0x2069);
}

// The most UTF-16 units a name keeps in a report: whole characters of many units (combining marks
// without end) are left out rather than cut.
constexpr qsizetype MaxReportedNameUnits = MaxReportedNameLength * 16;

} // namespace

QString ReportedName(const QString& Name)
{
    // Characters are grapheme clusters (a flag, a letter with its marks), found within the units the
    // report may keep (and one more, to see where the last one ends).
    const QString head = Name.left(MaxReportedNameUnits + 1);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, head);
    std::vector<qsizetype> ends; // of the first characters, up to one more than a name may have
    while (int(ends.size()) <= MaxReportedNameLength) {
        const qsizetype end = finder.toNextBoundary();
        if (end < 0)
            break;
        ends.push_back(end);
    }
    const bool whole = Name.size() <= MaxReportedNameUnits && int(ends.size()) <= MaxReportedNameLength &&
        (ends.empty() || ends.back() == Name.size());
    QString shown;
    if (whole) {
        shown = Name;
    } else {
        qsizetype cut = 0;
        for (int i = 0; i < int(ends.size()) && i < MaxReportedNameLength - 1 && ends[size_t(i)] <= MaxReportedNameUnits; ++i)
            cut = ends[size_t(i)];
        shown = Name.left(cut) + QChar(0x2026);
    }
    for (QChar& c : shown)
        if (BreaksTheMessage(c))
            c = QChar(' ');
    return shown;
}

namespace {

// What the loads met, one report per desktop file: the first MaxRefusalsReported problems, and how
// many more; the header counts the hosts.
void ReportProblems(const std::vector<TLoadProblem>& Problems) noexcept
{
    QStringList files;
    for (const TLoadProblem& p : Problems)
        if (!files.contains(p.File))
            files << p.File;
    for (const QString& file : files) {
        std::vector<const TLoadProblem*> list;
        QSet<QString> hosts;
        for (const TLoadProblem& p : Problems)
            if (p.File == file) {
                list.push_back(&p);
                hosts.insert(p.HostName);
            }
        const bool refusals = std::all_of(list.begin(), list.end(), [](const TLoadProblem* p) { return p->Refusal; });
        QStringList lines;
        for (size_t i = 0; i < list.size() && i < size_t(MaxRefusalsReported); ++i)
            lines << (refusals ? list[i]->Line : list[i]->Alone);
        const int count = int(list.size());
        QString message;
        if (count == 1)
            message = list[0]->Alone;
        else {
            message = (refusals ? QString("EInvalidOperation: %1 windows cannot dock into the hosts that name them:\r\n")
                                : QString("%1 problems:\r\n"))
                          .arg(count) +
                lines.join("\r\n");
            if (count > MaxRefusalsReported)
                message += QString("\r\n... and %1 more").arg(count - MaxRefusalsReported);
        }
        const QString host = hosts.size() == 1 ? QString("dock host window \"%1\"").arg(ReportedName(list[0]->HostName))
                                               : QString("%1 dock host windows").arg(hosts.size());
        Guarded([&] {
            HandleException(
                QString("Loading the desktop from \"%1\" for %2 failed with message: \r\n\r\n\"%3\"").arg(file, host, message));
        });
    }
}

// Gives the report of what the loads met, once.
void GiveReport() noexcept
{
    auto& s = State();
    const auto problems = std::move(s.Problems);
    s.Problems.clear();
    s.ProblemKeys.clear();
    ReportProblems(problems);
}

void GiveReportAtEnd()
{
    State().ReportAtEnd = false;
    GiveReport();
}

// The report waits for the program to return to the event loop, and, should it never do so, for
// the application's end; a load running then (the event loop ran inside it) gives it when it ends.
void PostReport() noexcept
{
    auto& s = State();
    if (s.Problems.empty() || s.ReportPosted)
        return;
    auto* app = QCoreApplication::instance();
    if (!app) {
        GiveReport();
        return;
    }
    s.ReportPosted = true;
    QMetaObject::invokeMethod(
        app,
        [] {
            State().ReportPosted = false;
            if (!DesktopLoadRunning())
                GiveReport();
        },
        Qt::QueuedConnection);
    // The event loop quit before the report's turn, or never ran: whichever comes first.
    if (!s.QuitHook)
        s.QuitHook = QObject::connect(app, &QCoreApplication::aboutToQuit, app, [] { GiveReport(); });
    if (!std::exchange(s.ReportAtEnd, true))
        qAddPostRoutine(GiveReportAtEnd);
}

// Keeps a problem for the report (a list naming a window many times gives one line for it).
void AddProblem(TLoadProblem Problem) noexcept
{
    auto& s = State();
    const QString key = QStringList{Problem.File, Problem.HostName, Problem.Alone}.join(QChar(0));
    if (!s.ProblemKeys.contains(key)) {
        s.ProblemKeys.insert(key);
        s.Problems.push_back(std::move(Problem));
    }
    if (!DesktopLoadRunning())
        PostReport();
}

// A window that locks itself again on every release stops here.
constexpr int MaxReleaseRounds = 16;

// Releases the updates of every locked form, the active window kept. What arrives while they are
// released waits for the end of the load (a release running the event loop runs releases of hosts
// and the report), also a load run meanwhile, whose windows are released here too.
void ReleaseLockedForms() noexcept
{
    auto& s = State();
    const QScopedValueRollback ending(s.Ending, true);
    for (int round = 0; round < MaxReleaseRounds && !s.LockedForms.empty(); ++round) {
        QPointer<QWidget> active = QApplication::activeWindow();
        const auto forms = std::move(s.LockedForms);
        s.LockedForms.clear();
        for (const auto& f : forms)
            if (f)
                Guarded([&] { f->ReleaseUpdates(); });
        if (active)
            Guarded([&] { active->activateWindow(); });
    }
}

// Ends the desktop load when nothing holds it any more: what it locked is released (without a
// desktop update, or with updates disabled, nothing else would), what waited for the end runs, and
// what it met is reported when the program returns to the event loop.
void EndLoadWhenOver() noexcept
{
    auto& s = State();
    if (s.UpdateCount > 0 || !s.Loading.empty() || s.Holds > 0 || s.Ending)
        return;
    ReleaseLockedForms();
    if (s.UpdateCount > 0 || !s.Loading.empty() || s.Holds > 0)
        return; // a load began and goes on: its end does the rest
    while (!s.AfterLoad.empty()) {
        const auto actions = std::move(s.AfterLoad);
        s.AfterLoad.clear();
        for (const auto& [context, action] : actions)
            if (context)
                Guarded(action);
    }
    PostReport();
}

} // namespace

void ReportDesktopLoadFailure(TDesktopFile* Desktop, const QString& Window, const QString& ClassName, const QString& Message)
{
    if (!Desktop)
        return;
    const QString text = ClassName + ": " + Message;
    AddProblem({Desktop->FileName(), Window, false, text, text});
}

bool HoldsForm(const QWidget* Outer, const QWidget* Inner)
{
    if (!Outer || !Inner)
        return false;
    for (const QWidget* w = Inner; w; w = w->parentWidget())
        if (w == Outer)
            return true;
    if (auto* form = qobject_cast<const TDesktopForm*>(Inner))
        for (const TDesktopForm* h = form->HostDockSite(); h; h = h->HostDockSite())
            if (h == Outer)
                return true;
    return false;
}

TDesktopLoadScope::TDesktopLoadScope(TDesktopForm* Host, TDesktopFile* Desktop)
{
    auto& s = State();
    if (!Host || !Desktop)
        return;
    const QString file = Desktop->FileName();
    if (std::find(s.Loading.begin(), s.Loading.end(), Host) != s.Loading.end())
        return;
    // A host the desktop names twice loads once in the outermost host's load.
    for (const auto& [form, loadedFrom] : s.Loaded)
        if (form == Host && loadedFrom == file)
            return;
    FEntered = true;
    s.Loading.emplace_back(Host);
    s.Loaded.emplace_back(Host, file);
    Host->TakenByLoad();
}

TDesktopLoadScope::~TDesktopLoadScope()
{
    if (!FEntered)
        return;
    auto& s = State();
    s.Loading.pop_back();
    // The next load the program asks for reads the file anew.
    if (s.Loading.empty())
        s.Loaded.clear();
    EndLoadWhenOver();
}

TDesktopLoadHold::TDesktopLoadHold() { ++State().Holds; }

TDesktopLoadHold::~TDesktopLoadHold()
{
    --State().Holds;
    EndLoadWhenOver();
}

bool DesktopLoadRunning()
{
    const auto& s = State();
    return s.UpdateCount > 0 || !s.Loading.empty() || s.Holds > 0 || s.Ending;
}

void AfterDesktopLoad(QObject* Context, std::function<void()> Action)
{
    if (!DesktopLoadRunning()) {
        if (Context)
            Action();
        return;
    }
    State().AfterLoad.emplace_back(Context, std::move(Action));
}

bool AcceptDockClient(TDesktopFile* Desktop, TDesktopForm* DockSite, TDesktopForm* Client, bool Report)
{
    if (!Desktop || !DockSite || !Client)
        return false;
    const auto& loading = State().Loading;
    const auto& loaded = State().Loaded;
    const char* why = Client == DockSite ? "it is that window"
        : HoldsForm(Client, DockSite)    ? "it holds that window"
        : std::find(loading.begin(), loading.end(), Client) != loading.end() ? "it is loading its own windows"
        : std::any_of(loaded.begin(), loaded.end(), [&](const auto& l) { return l.first == Client && l.second == Desktop->FileName(); })
        ? "its own section placed it already"
        : nullptr;
    if (!why)
        return true;
    if (Report)
        ReportRefusedDockClient(Desktop, DockSite, Client, QString::fromLatin1(why));
    return false;
}

void ReportRefusedDockClient(TDesktopFile* Desktop, TDesktopForm* DockSite, TDesktopForm* Client, const QString& Why)
{
    if (!Desktop || !DockSite || !Client)
        return;
    const QString window = ReportedName(Client->DeskSection()), host = ReportedName(DockSite->DeskSection());
    AddProblem({Desktop->FileName(), DockSite->objectName(), true, QString("\"%1\" into \"%2\": %3").arg(window, host, Why),
                QString("EInvalidOperation: Window \"%1\" cannot dock into \"%2\": %3").arg(window, host, Why)});
}

QRect VirtualDesktop()
{
    QRect r;
    for (const TMonitorInfo& m : Monitors())
        r = r.united(m.Geometry);
    return r;
}

TRect FitIntoVirtualDesktop(const TRect& R)
{
    const QRect virt = VirtualDesktop();
    if (virt.isEmpty())
        return R;
    const int w = std::min(R.Width(), virt.width()), h = std::min(R.Height(), virt.height());
    return Bounds(std::clamp(R.Left, virt.left(), virt.left() + virt.width() - w),
                  std::clamp(R.Top, virt.top(), virt.top() + virt.height() - h), w, h);
}

TRect PlaceOnAMonitor(const TRect& R, bool LimitSize)
{
    const auto monitors = Monitors();
    if (monitors.empty())
        return R;
    TRect r = R;
    const TMonitorInfo* found = nullptr;
    for (const TMonitorInfo& m : monitors) {
        const TRect g = TRect::FromQRect(m.Geometry);
        if (g.Contains(TPoint{r.Left, r.Top}) || g.Contains(TPoint{r.Right - 1, r.Top})) {
            found = &m;
            break;
        }
    }
    if (!found) {
        r = Bounds(0, 0, r.Width(), r.Height());
        found = &monitors.front();
    }
    if (!LimitSize)
        return r;
    // Limited to the monitor's size, kept on the monitor.
    const TRect g = TRect::FromQRect(found->Geometry);
    const int w = std::min(r.Width(), g.Width()), h = std::min(r.Height(), g.Height());
    return Bounds(std::clamp(r.Left, g.Left, g.Right - w), std::clamp(r.Top, g.Top, g.Bottom - h), w, h);
}

TMonitorSource SetMonitorSource(TMonitorSource Source)
{
    std::swap(MonitorSource(), Source);
    return Source;
}

std::vector<TMonitorInfo> Monitors()
{
    if (MonitorSource())
        return MonitorSource()();
    std::vector<TMonitorInfo> list;
    QScreen* primary = QGuiApplication::primaryScreen();
    if (primary)
        list.push_back({primary->geometry(), primary->availableGeometry()});
    for (QScreen* s : QGuiApplication::screens())
        if (s != primary)
            list.push_back({s->geometry(), s->availableGeometry()});
    return list;
}

TMonitorInfo PrimaryMonitor()
{
    const auto list = Monitors();
    return list.empty() ? TMonitorInfo() : list.front();
}

TMonitorInfo MonitorOf(const TRect& R)
{
    const auto list = Monitors();
    if (list.empty())
        return TMonitorInfo();
    const QRect r = R.ToQRect();
    const TMonitorInfo* best = nullptr;
    int64_t bestArea = 0;
    for (const TMonitorInfo& m : list) {
        if (m.Geometry.contains(r.topLeft()))
            return m;
        const QRect common = m.Geometry.intersected(r);
        const int64_t area = common.isEmpty() ? 0 : int64_t(common.width()) * common.height();
        if (area > bestArea) {
            best = &m;
            bestArea = area;
        }
    }
    return best ? *best : list.front();
}

QRect PrimaryWorkArea() { return PrimaryMonitor().WorkArea; }

void TIDEDesktopService::BeginUpdate(bool)
{
    if (!State().UpdatesDisabled)
        ++State().UpdateCount;
}

void TIDEDesktopService::EndUpdate()
{
    auto& s = State();
    if (s.UpdateCount <= 0)
        return;
    if (--s.UpdateCount > 0)
        return;
    ReleaseLockedForms();
    EndLoadWhenOver();
}

bool TIDEDesktopService::IsLocked() { return State().UpdateCount > 0; }
bool TIDEDesktopService::IsDrawingLocked() { return State().DrawingLockCount > 0; }

void TIDEDesktopService::LockDrawing()
{
    for (TDesktopForm* f : DrawingLockForms())
        f->LockFormDrawing();
    ++State().DrawingLockCount;
}

void TIDEDesktopService::UnLockDrawing()
{
    if (State().DrawingLockCount == 0)
        return;
    --State().DrawingLockCount;
    for (TDesktopForm* f : DrawingLockForms())
        f->UnLockFormDrawing();
}

int TIDEDesktopService::ActualToRelative(int Value, int Size)
{
    return Size == 0 ? 0 : DivRoundEven(int64_t(Value) * 10000, Size);
}

int TIDEDesktopService::RelativeToActual(int Value, int Size) { return DivRoundEven(int64_t(Value) * Size, 10000); }

int TIDEDesktopService::AdjustWidth(int Width, int Default, bool PercentageSizes)
{
    if (Width <= 0)
        return Default;
    return PercentageSizes ? RelativeToActual(Width, PrimaryWorkArea().width()) : Width;
}

int TIDEDesktopService::AdjustHeight(int Height, int Default, bool PercentageSizes)
{
    if (Height <= 0)
        return Default;
    return PercentageSizes ? RelativeToActual(Height, PrimaryWorkArea().height()) : Height;
}

bool TIDEDesktopService::UpdatesDisabled() { return State().UpdatesDisabled; }
void TIDEDesktopService::SetUpdatesDisabled(bool Value) { State().UpdatesDisabled = Value; }
int TIDEDesktopService::LockedFormCount() { return int(State().LockedForms.size()); }

// ---------------------------------------------------------------------------------------
// Desktop form

namespace {
// The form's own unlock message.
const QEvent::Type UnlockEventType = QEvent::Type(QEvent::User + 0x051B);
} // namespace

TDesktopForm::TDesktopForm(QWidget* AOwner) : QWidget(AOwner)
{
    FLocked = TIDEDesktopService::IsLocked();
    setObjectName("DesktopForm");
    setWindowTitle("DesktopForm");
    resize(216, 63);
    // FormCreate
    FAutoSave = true;
    if (TIDEDesktopService::IsLocked())
        LockUpdates();
    FFontPointSize = QFontMetrics(font()).height();
}

TDesktopForm::~TDesktopForm()
{
    const QString instance = FindDesktopInstanceName(nullptr, FDeskSection);
    if (!instance.isEmpty() && InstanceVariableFinder)
        if (QPointer<TDesktopForm>* var = InstanceVariableFinder(instance); var && *var == this)
            *var = nullptr;
    RemoveLockedForm(this);
    if (State().MainForm == this)
        State().MainForm = nullptr;
}

bool TDesktopForm::IsMainForm() const { return State().MainForm == this; }
void TDesktopForm::SetMainForm(TDesktopForm* Form) { State().MainForm = Form; }

TWindowState TDesktopForm::WindowState() const
{
    const Qt::WindowStates s = windowState();
    if (s & Qt::WindowMinimized)
        return TWindowState::wsMinimized;
    if (s & Qt::WindowMaximized)
        return TWindowState::wsMaximized;
    return TWindowState::wsNormal;
}

void TDesktopForm::SetWindowState(TWindowState Value)
{
    Qt::WindowStates s = windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
    if (Value == TWindowState::wsMinimized)
        s |= Qt::WindowMinimized;
    else if (Value == TWindowState::wsMaximized)
        s |= Qt::WindowMaximized;
    setWindowState(s);
}

void TDesktopForm::ZoomWindow()
{
    if (TDesktopForm* host = HostDockSite()) {
        host->ZoomWindow();
        return;
    }
    if (WindowState() == TWindowState::wsNormal)
        SetWindowState(TWindowState::wsMaximized);
    else if (WindowState() == TWindowState::wsMaximized)
        SetWindowState(TWindowState::wsNormal);
}

TDeskRuntimeInfo TDesktopForm::DefaultRuntimeInfo() { return TDeskRuntimeInfo(); }

bool TDesktopForm::EditAction(TEditAction Action)
{
    for (QWidget* w = QApplication::focusWidget(); w && isAncestorOf(w); w = w->parentWidget())
        if (auto* f = qobject_cast<TDesktopForm*>(w)) {
            if (f != this)
                return f->EditAction(Action);
            break;
        }
    return false;
}

TEditState TDesktopForm::GetEditState()
{
    for (QWidget* w = QApplication::focusWidget(); w && isAncestorOf(w); w = w->parentWidget())
        if (auto* f = qobject_cast<TDesktopForm*>(w)) {
            if (f != this)
                return f->GetEditState();
            break;
        }
    return TEditState{esCanUndo, esCanRedo, esCanCut, esCanCopy, esCanPaste, esCanDelete};
}

TRect TDesktopForm::NormalRect() const
{
    const QRect r = (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)) && normalGeometry().isValid()
        ? normalGeometry()
        : geometry();
    if (parentWidget())
        return TRect::FromQRect(r);
    return TRect::FromQRect(r);
}

TRect TDesktopForm::SavedRect() const
{
    const TRect r = NormalRect();
    const TDesktopForm* host = HostDockSite();
    if (!host)
        return r;
    const QSize size = host->DockedSizeOf(this);
    return Bounds(r.Left, r.Top, size.width(), size.height());
}

bool TDesktopForm::IsToolWindow() const { return (windowFlags() & Qt::WindowType_Mask) == Qt::Tool; }

void TDesktopForm::WriteRelativePosition(TDesktopFile* Desktop, const QString& LeftIdent, const QString& TopIdent,
                                         TPoint P, bool Docked, const TMonitorInfo& Monitor)
{
    if (!Docked) {
        const QRect& work = Monitor.WorkArea;
        P.X = TIDEDesktopService::ActualToRelative(P.X - work.left(), work.width());
        P.Y = TIDEDesktopService::ActualToRelative(P.Y - work.top(), work.height());
    }
    Desktop->WriteInteger(FDeskSection, LeftIdent, P.X);
    Desktop->WriteInteger(FDeskSection, TopIdent, P.Y);
}

void TDesktopForm::SaveWindowRuntimeInfo(TDeskRuntimeInfo& Info)
{
    const QRect work = PrimaryWorkArea();
    const TRect r = SavedRect();
    Info.IsFilled = true;
    Info.Left = HostDockSite() ? r.Left : TIDEDesktopService::ActualToRelative(r.Left - work.left(), work.width());
    Info.Top = HostDockSite() ? r.Top : TIDEDesktopService::ActualToRelative(r.Top - work.top(), work.height());
    Info.Width = TIDEDesktopService::ActualToRelative(r.Width(), work.width());
    Info.Height = TIDEDesktopService::ActualToRelative(r.Height(), work.height());
    Info.WindowState = WindowState();
}

void TDesktopForm::SaveWindowState(TDesktopFile* Desktop, bool)
{
    if (!Desktop)
        return;
    const QString& s = FDeskSection;
    FSaveStateNecessary = true;
    Desktop->WriteBool(s, "PercentageSizes", true);
    Desktop->WriteBool(s, "Create", true);
    Desktop->WriteBool(s, "Visible", Visible());
    const bool docked = HostDockSite() != nullptr;
    Desktop->WriteBool(s, "Docked", docked);
    Desktop->WriteInteger(s, "State", int(WindowState()));
    const TRect r = SavedRect();
    // A floating form's position is kept against the work area of its monitor, which is saved
    // with it (the geometry here is in screen coordinates, whatever the kind of window).
    const TMonitorInfo monitor = MonitorOf(r);
    Desktop->WriteInteger(s, "MonitorLeft", monitor.Geometry.left());
    Desktop->WriteInteger(s, "MonitorTop", monitor.Geometry.top());
    const QRect work = PrimaryWorkArea();
    WriteRelativePosition(Desktop, "Left", "Top", TPoint{r.Left, r.Top}, docked, monitor);
    Desktop->WriteInteger(s, "Width", TIDEDesktopService::ActualToRelative(r.Width(), work.width()));
    Desktop->WriteInteger(s, "Height", TIDEDesktopService::ActualToRelative(r.Height(), work.height()));
    const QPoint maxAt = monitor.WorkArea.topLeft();
    WriteRelativePosition(Desktop, "MaxLeft", "MaxTop", TPoint{maxAt.x(), maxAt.y()}, docked, monitor);
    if (WindowState() == TWindowState::wsMaximized) {
        Desktop->WriteInteger(s, "MaxWidth", TIDEDesktopService::ActualToRelative(r.Width(), work.width()));
        Desktop->WriteInteger(s, "MaxHeight", TIDEDesktopService::ActualToRelative(r.Height(), work.height()));
    }
    Desktop->WriteInteger(s, "ClientWidth", TIDEDesktopService::ActualToRelative(r.Width(), work.width()));
    Desktop->WriteInteger(s, "ClientHeight", TIDEDesktopService::ActualToRelative(r.Height(), work.height()));
}

void TDesktopForm::LoadWindowState(TDesktopFile* Desktop)
{
    if (!Desktop)
        return;
    const QString& s = FDeskSection;
    if (!FLocked && TIDEDesktopService::IsLocked())
        LockUpdates();
    if (!IsMainForm() && !Desktop->ReadBool(s, "Create", false))
        return;
    const bool toBeVisible = Desktop->ReadBool(s, "Visible", false);
    const bool docked = Desktop->ReadBool(s, "Docked", false);
    // Handlers run on the way (hidden, undocked, shown): one that deletes the form ends its load.
    const QPointer<TDesktopForm> self = this;
    if (!docked)
        if (TDesktopForm* host = HostDockSite()) {
            host->UndockClient(this);
            if (!self)
                return;
        }

    // Bounds
    TRect b;
    const TDeskRuntimeInfo info = DefaultRuntimeInfo();
    if (info.IsFilled) {
        b = Bounds(info.Left, info.Top, info.Width, info.Height);
    } else {
        const bool percentage = Desktop->ReadBool(s, "PercentageSizes", false);
        // Against the work area of the monitor it was saved on; the primary one when that monitor
        // is gone or the file does not say.
        QRect work = PrimaryWorkArea();
        if (percentage && Desktop->ValueExists(s, "MonitorLeft") && Desktop->ValueExists(s, "MonitorTop")) {
            const QPoint origin(Desktop->ReadInteger(s, "MonitorLeft", 0), Desktop->ReadInteger(s, "MonitorTop", 0));
            for (const TMonitorInfo& m : Monitors())
                if (m.Geometry.topLeft() == origin)
                    work = m.WorkArea;
        }
        // A value that cannot be a window's place (a negative size, a place or size no monitor
        // reaches) is bad layout data: reported, the current one kept instead.
        bool bad = false;
        const auto read = [&](const char* Ident, int& Value) {
            bool ok = false;
            Value = Desktop->ReadString(s, Ident, QString()).trimmed().toInt(&ok);
            return ok;
        };
        const auto position = [&](const char* Ident, int Current, int Origin, int Size) {
            int v = 0;
            if (!read(Ident, v))
                return Current;
            const int64_t pixels = percentage ? int64_t(Origin) + TIDEDesktopService::RelativeToActual(v, Size) : v;
            if (pixels < -MaxWindowExtent || pixels > MaxWindowExtent) {
                bad = true;
                return Current;
            }
            return int(pixels);
        };
        const auto extent = [&](const char* Ident, int Current, int Size) {
            int v = 0;
            if (!read(Ident, v))
                return Current;
            const int pixels = percentage && v > 0 ? TIDEDesktopService::RelativeToActual(v, Size) : v;
            if (v < 0 || pixels > MaxWindowExtent) {
                bad = true;
                return Current;
            }
            return pixels > 0 ? pixels : Current;
        };
        const int left = position("Left", geometry().x(), work.left(), work.width());
        const int top = position("Top", geometry().y(), work.top(), work.height());
        const QRect primary = PrimaryWorkArea();
        b = Bounds(left, top, extent("Width", width(), primary.width()), extent("Height", height(), primary.height()));
        if (bad)
            ReportDesktopLoadFailure(Desktop, HostDockSite() ? HostDockSite()->objectName() : objectName(), "EReadError",
                                     QString("Invalid window bounds in section \"%1\"").arg(ReportedName(s)));
    }
    // A floating form ends on the screen with its caption reachable, whatever the file says; so
    // does the window system's frame around it, as far as it is known (once the form was shown).
    if (!docked)
        b = OnAMonitor(b);
    FLastLoadedBounds = b;
    BoundsLoaded();

    int stateValue = info.IsFilled ? int(info.WindowState) : Desktop->ReadInteger(s, "State", 0);
    if (stateValue < 0 || stateValue > 2)
        stateValue = 0;
    const auto state = TWindowState(stateValue);
    if (state != WindowState() ||
        (state == TWindowState::wsMaximized && ScreenAt(TPoint{b.Left, b.Top}) != screen()))
        SetWindowState(TWindowState::wsNormal);

    FWindowPlacement = TWindowPlacement();
    FWindowPlacement.NormalPosition = FLastLoadedBounds;
    if (toBeVisible || IsMainForm())
        FWindowPlacement.ShowCmd = state == TWindowState::wsMinimized ? 6 : state == TWindowState::wsMaximized ? 3 : 1;

    if (!docked) {
        // A shown form to be hidden takes its bounds first: the window system's answer to a change
        // made while it showed (a window floated out of a host just before) never comes after them.
        const bool hiding = isVisible() && !toBeVisible;
        if (hiding && state != TWindowState::wsMaximized)
            setGeometry(FLastLoadedBounds.ToQRect());
        if (hiding)
            hide();
        if (!self)
            return;
        FWindowPlacementDirty = !isVisible();
        if (state != TWindowState::wsMaximized)
            setGeometry(FLastLoadedBounds.ToQRect());
        if (isVisible()) {
            ApplyPlacement();
            if (self && state == TWindowState::wsNormal)
                SetWindowState(TWindowState::wsNormal);
            if (!self)
                return;
        }
    }
    // Docked or not, the form is visible as saved. A floating form loaded hidden was placed for the
    // size the file gave; it shows with the size it has then (on X it may still take the size it had
    // when last shown): shown, it is kept on a monitor with that size.
    FPlaceWhenShown = !docked && !toBeVisible && !IsMainForm();
    setVisible(toBeVisible || IsMainForm());
    if (self)
        FLoadedFromDesktop = true;
}

TRect TDesktopForm::OnAMonitor(const TRect& R) const
{
    const QRect g = geometry(), f = frameGeometry();
    const QMargins frame(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
    // Placed with the size the window takes: its own limits hold over the file's.
    const QRect r(QPoint(R.Left, R.Top), QSize(R.Width(), R.Height()).expandedTo(minimumSize()).boundedTo(maximumSize()));
    const TRect placed = PlaceOnAMonitor(FitIntoVirtualDesktop(TRect::FromQRect(r.marginsAdded(frame))), true);
    return TRect::FromQRect(placed.ToQRect().marginsRemoved(frame));
}

void TDesktopForm::KeepOnAMonitor()
{
    if (!isWindow() || (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)))
        return;
    const TRect placed = OnAMonitor(TRect::FromQRect(geometry()));
    if (placed.ToQRect() != geometry())
        setGeometry(placed.ToQRect());
}

void TDesktopForm::ApplyPlacement()
{
    const TWindowPlacement& p = FWindowPlacement;
    if (p.ShowCmd == 0) {
        hide();
        return;
    }
    setGeometry(p.NormalPosition.ToQRect());
    SetWindowState(p.ShowCmd == 3 ? TWindowState::wsMaximized
                                  : p.ShowCmd == 6 ? TWindowState::wsMinimized : TWindowState::wsNormal);
}

void TDesktopForm::SaveDockClients(TDesktopFile* Desktop, bool, const QString& Section, TDesktopForm* DockSite)
{
    if (!Desktop || !DockSite)
        return;
    QStringList sections;
    for (TDesktopForm* c : DockSite->DockClients())
        sections << c->DeskSection();
    const QString value = sections.join(',');
    if (!value.isEmpty())
        Desktop->WriteString(FDeskSection, Section, value);
}

namespace {

// Two hexadecimal digits per byte; an odd length or another character is refused.
bool HexToBytes(const QString& Text, QByteArray& Bytes)
{
    if (Text.size() % 2 != 0)
        return false;
    Bytes.clear();
    Bytes.reserve(Text.size() / 2);
    for (int i = 0; i < Text.size(); i += 2) {
        bool ok = false;
        const uint v = QStringView(Text).mid(i, 2).toUInt(&ok, 16);
        if (!ok || !isxdigit(Text[i].toLatin1()) || !isxdigit(Text[i + 1].toLatin1()))
            return false;
        Bytes.append(char(v));
    }
    return true;
}

// The dock clients of Site, guarded: a client's handler may delete another.
std::vector<QPointer<TDesktopForm>> GuardedClients(const TDesktopForm* Site)
{
    std::vector<QPointer<TDesktopForm>> clients;
    if (Site)
        for (TDesktopForm* c : Site->DockClients())
            clients.emplace_back(c);
    return clients;
}

} // namespace

TDesktopForm* FindOpenDesktopForm(const QString& Section)
{
    if (Section.isEmpty())
        return nullptr;
    for (QWidget* w : QApplication::allWidgets())
        if (auto* f = qobject_cast<TDesktopForm*>(w); f && f->DeskSection() == Section && f->OfferedToLoads())
            return f;
    return nullptr;
}

void TDesktopForm::SaveDockStream(TDesktopFile* Desktop, const QString& Section, TDesktopForm* DockSite)
{
    if (!Desktop || !DockSite || !DockSite->UsesDockManager() || DockSite->DockClients().empty())
        return;
    Desktop->WriteString(FDeskSection, Section, QString::fromLatin1(DockSite->SaveDockLayout().toHex().toUpper()));
}

void TDesktopForm::LoadDockStream(TDesktopFile* Desktop, const QString& Section, TDesktopForm* DockSite)
{
    if (!Desktop || !DockSite || !Desktop->ValueExists(FDeskSection, Section))
        return;
    QByteArray bytes;
    if (!HexToBytes(Desktop->ReadString(FDeskSection, Section, QString()), bytes)) {
        ReportDesktopLoadFailure(Desktop, objectName(), "EReadError", "Invalid dock layout data");
        return;
    }
    // Each window's load runs the program's handlers: they may delete windows, the site or this form,
    // or move a window out of the site (it is not loaded here then).
    const QPointer<TDesktopForm> self = this, site = DockSite;
    const QString name = objectName();
    const auto clients = GuardedClients(DockSite);
    for (const QPointer<TDesktopForm>& c : clients) {
        if (!self || !site)
            return;
        if (!c || c->HostDockSite() != site || !c->DockingTouched())
            continue;
        c->SetLoadingFromDesktop(true);
        try {
            c->LoadWindowState(Desktop);
        } catch (const EAbort&) {
        } catch (...) {
            ReportDesktopLoadFailure(Desktop, name, "Exception", CurrentExceptionMessage());
        }
        if (c)
            c->SetLoadingFromDesktop(false);
    }
    if (!self || !site)
        return;
    for (const QPointer<TDesktopForm>& c : clients)
        if (c)
            c->SetDockingTouched(false);
    for (TDesktopForm* c : DockSite->DockClients())
        c->SetDockingTouched(false);
    try {
        DockSite->LoadDockLayout(bytes);
    } catch (const EReadError&) {
        ReportDesktopLoadFailure(Desktop, objectName(), "EReadError", CurrentExceptionMessage());
    } catch (...) {
        ReportDesktopLoadFailure(Desktop, objectName(), "Exception", CurrentExceptionMessage());
    }
}

bool TDesktopForm::LoadDockClients(TDesktopFile* Desktop, const QString& Section, TDesktopForm* DockSite)
{
    if (!Desktop || !DockSite)
        return false;
    for (TDesktopForm* c : DockSite->DockClients())
        c->SetDockingTouched(false);
    if (!Desktop->ValueExists(FDeskSection, Section))
        return false;
    // Called on its own, the clients' loading is a load of its own: what it locks it releases.
    const TDesktopLoadHold hold;
    const QStringList names = Desktop->ReadString(FDeskSection, Section, QString()).split(',', Qt::SkipEmptyParts);
    // The windows' handlers run as they dock and leave: they may delete windows or the site, or move a
    // window elsewhere (where it stays).
    const QPointer<TDesktopForm> site = DockSite;
    std::vector<QPointer<TDesktopForm>> named;
    for (const QString& name : names) {
        if (!site)
            return true;
        const QPointer<TDesktopForm> f = FindOpenDesktopForm(name);
        // A window named again is placed already; a name refused is left alone.
        if (!f || std::find(named.begin(), named.end(), f) != named.end())
            continue;
        named.push_back(f);
        if (!AcceptDockClient(Desktop, DockSite, f))
            continue;
        f->TakenByLoad();
        f->LockUpdates();
        f->SetWindowState(TWindowState::wsNormal);
        if (f && site && f->HostDockSite() != site)
            site->DockClientInto(f);
        if (f && site && f->HostDockSite() == site)
            f->SetDockingTouched(true);
    }
    const auto clients = GuardedClients(site);
    for (auto it = clients.rbegin(); it != clients.rend(); ++it)
        if (*it && site && (*it)->HostDockSite() == site && !(*it)->DockingTouched()) {
            (*it)->LockUpdates();
            site->UndockClient(*it);
        }
    return true;
}

void TDesktopForm::setVisible(bool visible)
{
    if (visible && FLocked && !parentWidget() && !isVisible()) {
        FShowPending = true;
        return;
    }
    if (!visible)
        FShowPending = false;
    if (visible && FPlaceWhenShown && !isVisible())
        KeepOnAMonitor();
    QWidget::setVisible(visible);
}

void TDesktopForm::LockUpdates()
{
    FLocked = true;
    auto& list = State().LockedForms;
    if (std::find(list.begin(), list.end(), this) == list.end())
        list.emplace_back(this);
    // Locked again before the release (a dock host loading its clients locks them more than
    // once): the drawing stays locked once, so that the one release unlocks it.
    if (!FUpdatesLockDrawing) {
        FUpdatesLockDrawing = true;
        LockFormDrawing();
    }
}

void TDesktopForm::ReleaseUpdates()
{
    FLocked = false;
    if (FWindowPlacementDirty) {
        if (!HostDockSite() && !parentWidget())
            FWindowPlacement.NormalPosition = PlaceOnAMonitor(FWindowPlacement.NormalPosition, FWindowPlacement.ShowCmd != 3);
        FWindowPlacementDirty = false;
        ApplyPlacement();
    }
    if (FShowPending) {
        FShowPending = false;
        QWidget::setVisible(true);
    }
    if (FUpdatesLockDrawing) {
        FUpdatesLockDrawing = false;
        UnLockFormDrawing();
    }
}

void TDesktopForm::LockFormDrawing()
{
    // The list holds every child switched off since the last unlock message ran: locked again
    // while that message is pending, a child the earlier lock switched off and hidden since stays
    // on it, so that the message switches it on.
    if (FDrawingLockCount == 0)
        for (QObject* o : children())
            if (auto* w = qobject_cast<QWidget*>(o); w && w->isVisible() && !w->isWindow()) {
                w->setUpdatesEnabled(false);
                if (std::find(FRedrawOff.begin(), FRedrawOff.end(), w) == FRedrawOff.end())
                    FRedrawOff.emplace_back(w);
            }
    ++FDrawingLockCount;
}

void TDesktopForm::UnLockFormDrawing()
{
    if (FDrawingLockCount == 0)
        return;
    if (--FDrawingLockCount == 0 && !FUnlockMessagePosted) {
        FUnlockMessagePosted = true;
        QCoreApplication::postEvent(this, new QEvent(UnlockEventType));
    }
}

void TDesktopForm::HandleUnlockMessage()
{
    FDrawingLockCount = 0;
    FUnlockMessagePosted = false;
    for (const auto& w : FRedrawOff)
        if (w) {
            w->setUpdatesEnabled(true);
            w->update();
        }
    FRedrawOff.clear();
    update();
}

bool TDesktopForm::event(QEvent* e)
{
    if (e->type() == UnlockEventType) {
        Guarded([this] { HandleUnlockMessage(); });
        return true;
    }
    // Loaded hidden: the size the window system gives it keeps it on a monitor, also a late answer to
    // a change made while it last showed (it floated out of a host and hid again before the load), and,
    // once shown, until it first paints.
    if (FPlaceWhenShown) {
        if (e->type() == QEvent::Resize || e->type() == QEvent::Move)
            Guarded([this] { KeepOnAMonitor(); });
        else if (e->type() == QEvent::Paint && isVisible())
            FPlaceWhenShown = false;
    }
    return QWidget::event(e);
}

void TDesktopForm::showEvent(QShowEvent* e)
{
    // The showing change is handled only while the form is not locked.
    if (!FLocked)
        QWidget::showEvent(e);
}

// ---------------------------------------------------------------------------------------
// Desktop utilities

TInstanceVariableFinder InstanceVariableFinder;

namespace {

// The registry and the items it owns; the owned items go first, while the list they leave
// still exists.
struct TFormClassRegistry {
    std::vector<TDesktopFormClassItem*> Items;
    std::vector<std::unique_ptr<TDesktopFormClassItem>> Owned;
    ~TFormClassRegistry()
    {
        auto owned = std::move(Owned);
        owned.clear();
    }
};

TFormClassRegistry& FormClassRegistry()
{
    static TFormClassRegistry r;
    return r;
}
std::vector<TDesktopFormClassItem*>& Registry() { return FormClassRegistry().Items; }
std::vector<std::unique_ptr<TDesktopFormClassItem>>& OwnedItems() { return FormClassRegistry().Owned; }

} // namespace

TDesktopFormClassItem::TDesktopFormClassItem(TDesktopFormClass AFormClass, const QString& ADeskSection,
                                             const QString& AInstanceName)
    : FDeskSection(ADeskSection), FInstanceName(AInstanceName), FFormClass(AFormClass)
{
    Registry().push_back(this);
}

TDesktopFormClassItem::~TDesktopFormClassItem()
{
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

void TDesktopFormClassItem::HideWindow()
{
    if (!InstanceVariableFinder)
        return;
    if (QPointer<TDesktopForm>* var = InstanceVariableFinder(FInstanceName); var && *var)
        (*var)->hide();
}

void TDesktopFormClassItem::LoadWindow(TDesktopFile* Desktop)
{
    if (!InstanceVariableFinder || !Desktop)
        return;
    QPointer<TDesktopForm>* var = InstanceVariableFinder(FInstanceName);
    if (!var)
        return;
    const bool create = Desktop->ReadBool(FDeskSection, "Create", false);
    if (create && !*var && FFormClass && FFormClass->Create)
        *var = FFormClass->Create(nullptr);
    if (!*var)
        return;
    (*var)->SetDeskSection(FDeskSection);
    if (!Desktop->ReadBool(FDeskSection, "Docked", false))
        (*var)->LoadWindowState(Desktop);
    if (!create)
        (*var)->hide();
}

void TDesktopFormClassItem::SaveWindow(TDesktopFile* Desktop, bool IsProject)
{
    if (!InstanceVariableFinder)
        return;
    if (QPointer<TDesktopForm>* var = InstanceVariableFinder(FInstanceName); var && *var && (*var)->AutoSave())
        (*var)->SaveWindowState(Desktop, IsProject);
}

TDesktopFormClassItem* EnlistDesktopFormClass(TDesktopFormClass AFormClass, const QString& ADeskSection,
                                              const QString& AInstanceName)
{
    OwnedItems().push_back(std::make_unique<TDesktopFormClassItem>(AFormClass, ADeskSection, AInstanceName));
    return OwnedItems().back().get();
}

QString FindDesktopInstanceName(TDesktopFormClass FormClass, const QString& DeskSection)
{
    for (TDesktopFormClassItem* item : Registry())
        if ((!FormClass || item->FormClass() == FormClass) && (DeskSection.isEmpty() || item->DeskSection() == DeskSection))
            return item->InstanceName();
    return QString();
}

const std::vector<TDesktopFormClassItem*>& DesktopFormClassItems() { return Registry(); }

namespace {
// A form whose show handler moves it on every show is followed this often.
constexpr int MaxShowMoves = 8;
} // namespace

TDesktopForm* ShowDesktopForm(TDesktopForm* Form)
{
    if (!Form)
        return nullptr;
    // The form that holds Form is shown by the call that returns it (showing it again would undo
    // what the clients' show handlers did meanwhile: a host they left with nothing to show hides).
    // Form's own show handler may move it (float it, dock it elsewhere): its new place shows.
    // The handlers that run may delete the form or its host (nothing is shown then).
    const QPointer<TDesktopForm> form = Form;
    for (int move = 0; move < MaxShowMoves; ++move) {
        const QPointer<TDesktopForm> host = form->IsDockableForm() ? form->HostDockSite() : nullptr;
        if (!host)
            break;
        form->setVisible(true);
        if (!form)
            return nullptr;
        if (form->HostDockSite() != host)
            continue;
        if (host->IsTabDockHost())
            host->ShowDockClient(form);
        if (!form)
            return nullptr;
        if (form->HostDockSite() != host)
            continue;
        return ShowDesktopForm(host);
    }
    if (form->parentWidget())
        for (QWidget* p = form->parentWidget(); p; p = p->parentWidget())
            if (auto* f = qobject_cast<TDesktopForm*>(p))
                return ShowDesktopForm(f);
    form->setVisible(true);
    return form;
}

QWidget* BringDesktopWindowToFront(QWidget* Control)
{
    if (!Control)
        return nullptr;
    const bool lock = !TIDEDesktopService::IsDrawingLocked();
    if (lock)
        TIDEDesktopService::LockDrawing();
    struct Unlock {
        bool On;
        ~Unlock()
        {
            if (On)
                TIDEDesktopService::UnLockDrawing();
        }
    } unlock{lock};
    TDesktopForm* form = nullptr;
    for (QWidget* w = Control; w && !form; w = w->parentWidget())
        form = qobject_cast<TDesktopForm*>(w);
    // Shown, a window's handlers may delete it (or the one shown for it).
    const QPointer<QWidget> control = Control;
    if (form)
        form = ShowDesktopForm(form);
    if (!control)
        return nullptr;
    if (form) {
        if (form->WindowState() == TWindowState::wsMinimized)
            form->SetWindowState(TWindowState::wsNormal);
        QWidget* top = form->window();
        top->raise();
        top->activateWindow();
        // A window docked while it was active hands the platform's focus to its new top-level
        // window without the widgets hearing of it: they are told here.
        if (top->windowHandle() && QGuiApplication::focusWindow() == top->windowHandle() &&
            QApplication::activeWindow() != top)
            QApplication::setActiveWindow(top);
    }
    if (Control->parentWidget()) {
        for (QWidget* child : Control->findChildren<QWidget*>())
            if ((child->focusPolicy() & Qt::TabFocus) && !child->isWindow() && child->isVisibleTo(Control) &&
                child->isEnabled()) {
                child->setFocus();
                return Control;
            }
    }
    Control->setFocus();
    return Control;
}

TEvent& HideWindowsEvent()
{
    static TEvent e;
    return e;
}

TEvent& ShowWindowsEvent()
{
    static TEvent e;
    return e;
}

QWidget* LastFocusedTopLevelWindow() { return State().LastFocused; }

bool FindCmdLineSwitch(const QStringList& Arguments, const QString& Name)
{
    for (int i = 1; i < Arguments.size(); ++i) {
        const QString& a = Arguments[i];
        if (a.size() > 1 && (a[0] == '-' || a[0] == '/') && SysUtils::SameText(a.mid(1), Name))
            return true;
    }
    return false;
}

void InitializeDesktop(const QStringList& Arguments)
{
    auto& s = State();
    s.UpdatesDisabled = FindCmdLineSwitch(Arguments, "UD");
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()); app && !s.FocusHook)
        s.FocusHook = QObject::connect(app, &QApplication::focusChanged, app, [](QWidget*, QWidget* now) {
            auto& st = State();
            if (!now || !st.MainForm)
                return;
            QWidget* top = now->window();
            if (top != st.MainForm)
                st.LastFocused = top;
        });
}

void FinalizeDesktop()
{
    auto& s = State();
    if (s.FocusHook)
        QObject::disconnect(s.FocusHook);
    s.FocusHook = {};
    OwnedItems().clear();
    Registry().clear();
}
