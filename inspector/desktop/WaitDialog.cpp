#include "inspector/desktop/WaitDialog.h"

#include "inspector/IDEThemeUtils.h"
#include "inspector/desktop/DesktopForm.h"
#include "vcl/ExceptionGuard.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPainter>
#include <QSettings>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <cmath>
#include <qpa/qwindowsysteminterface.h>
#ifdef QUORLIN_HAVE_XCB
#include <QGuiApplication>
#include <cstdlib>
#include <xcb/xcb.h>
#endif

// ---------------------------------------------------------------------------------------
// Activity indicator

namespace {
constexpr int IndicatorDots = 8;
constexpr int IndicatorSize = 32;
} // namespace

TActivityIndicator::TActivityIndicator(QWidget* Parent) : QWidget(Parent), FTimer(new QTimer(this))
{
    setFixedSize(IndicatorSize, IndicatorSize);
    FTimer->setInterval(FrameInterval);
    connect(FTimer, &QTimer::timeout, this, &TActivityIndicator::NextFrame);
}

bool TActivityIndicator::Animate() const { return FTimer->isActive(); }

void TActivityIndicator::SetAnimate(bool Value)
{
    if (Value) {
        FTimer->start();
        FSinceFrame.start();
    } else {
        FTimer->stop();
    }
}

void TActivityIndicator::NextFrame()
{
    FFrame = (FFrame + 1) % IndicatorDots;
    FSinceFrame.start();
    update();
}

void TActivityIndicator::StepIfDue()
{
    if (Animate() && FSinceFrame.isValid() && FSinceFrame.elapsed() >= FrameInterval) {
        FTimer->start(); // the next timeout counts from this frame
        NextFrame();
    }
}

void TActivityIndicator::paintEvent(QPaintEvent*)
{
    Guarded([this] {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        const QColor base = FColor.isValid() ? FColor : palette().color(QPalette::WindowText);
        const double r = width() / 2.0 - 4;
        for (int i = 0; i < IndicatorDots; ++i) {
            const double a = 2 * M_PI * i / IndicatorDots - M_PI / 2;
            QColor c = base;
            // The dot at the current frame is solid; the ones behind it fade.
            const int age = (FFrame - i + IndicatorDots) % IndicatorDots;
            c.setAlphaF(age == 0 ? 1.0 : std::max(0.15, 0.8 - 0.15 * age));
            p.setBrush(c);
            p.drawEllipse(QPointF(width() / 2.0 + r * std::cos(a), height() / 2.0 + r * std::sin(a)), 3, 3);
        }
    });
}

// ---------------------------------------------------------------------------------------
// Disabled windows

TDisabledWindows::TDisabledWindows(QWidget* Except)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != Except && w->isVisible() && w->isEnabled()) {
            w->setEnabled(false);
            FWindows.emplace_back(w);
        }
}

TDisabledWindows::~TDisabledWindows()
{
    for (const auto& w : FWindows)
        if (w)
            w->setEnabled(true);
}

// ---------------------------------------------------------------------------------------
// Wait dialog

namespace {

struct TWaitState {
    QPointer<TIDEWaitDialog> Current;
    bool LockDrawing = false;
    bool Enabled = true;
    bool SettingRead = false;
    QString SettingsFile;
};

TWaitState& WaitState()
{
    static TWaitState s;
    return s;
}

void ReadSetting()
{
    auto& s = WaitState();
    if (s.SettingRead)
        return;
    s.SettingRead = true;
    s.Enabled = true;
    if (s.SettingsFile.isEmpty())
        return;
    QSettings settings(s.SettingsFile, QSettings::IniFormat);
    const QVariant v = settings.value("IDEWaitDlg/Enabled");
    if (v.isValid())
        s.Enabled = v.toString() == "1" || v.toString().compare("True", Qt::CaseInsensitive) == 0;
}

constexpr int CaptionStripHeight = 24;
// How long Show waits for the window system to put the dialog on screen.
constexpr int ExposeTimeout = 1000; // milliseconds

// Delivers the window system's waiting events other than input: exposure (which paints what it
// exposes), geometry, activation. Input (mouse, keys, close requests), timers and posted events
// stay queued.
void DeliverWindowSystemEvents()
{
    QWindowSystemInterface::sendWindowSystemEvents(QEventLoop::ExcludeUserInputEvents);
}

#ifdef QUORLIN_HAVE_XCB
// The X server's events reach Qt only through the event loop; whether a window is on screen can
// be asked of the server directly. Null elsewhere.
xcb_connection_t* X11Connection()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

bool X11Viewable(xcb_connection_t* Connection, QWindow* Window)
{
    const xcb_get_window_attributes_cookie_t cookie =
        xcb_get_window_attributes(Connection, xcb_window_t(Window->winId()));
    xcb_get_window_attributes_reply_t* reply = xcb_get_window_attributes_reply(Connection, cookie, nullptr);
    const bool viewable = reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(reply);
    return viewable;
}
#endif

// Puts a window that has just been shown on screen without running the event loop, as a splash
// screen is: waits (a bounded time) until the window system has exposed it, delivering only its
// non-input events. On X11 a window the server reports mapped counts as exposed. Then paints it.
void ExposeAndPaint(QWidget* Widget)
{
    QWindow* window = Widget->windowHandle();
    if (!window)
        return;
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        DeliverWindowSystemEvents();
        if (window->isExposed())
            break;
#ifdef QUORLIN_HAVE_XCB
        if (xcb_connection_t* x11 = X11Connection()) {
            if (X11Viewable(x11, window)) {
                // The server's expose waits in the event loop; painting goes to the screen now.
                Widget->setAttribute(Qt::WA_Mapped);
                break;
            }
            if (clock.elapsed() < ExposeTimeout) {
                QThread::msleep(2);
                continue;
            }
        }
#endif
        break; // elsewhere nothing more arrives before the event loop runs
    }
    Widget->repaint();
}

} // namespace

TIDEWaitDialog::TIDEWaitDialog(QWidget* Owner)
    : QWidget(Owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), FIndicator(new TActivityIndicator(this))
{
    setObjectName("IDEWaitDialog");
    setWindowTitle("Wait Dialog");
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(300, 90);
    move(358, 294);
    FIndicator->move(8, 36);
    // FormCreate: the colours of the theme's style, else of the platform's.
    const TThemeStyleServices& style = GetThemeStyleServices();
    BGColor = ToQColor(style.GetSystemColor(clWindow));
    NCColor = ToQColor(TIDEStyleUtilsService::GetGrayBlendColor(style, false));
    FGColor = ToQColor(style.GetSystemColor(clWindowText));
    FIndicator->SetIndicatorColor(TIDEStyleUtilsService::DarkThemeActive() ? QColor(Qt::white) : FGColor);
}

TIDEWaitDialog::~TIDEWaitDialog() = default;

TIDEWaitDialog* TIDEWaitDialog::Current() { return WaitState().Current; }

void TIDEWaitDialog::SetSettingsFile(const QString& FileName)
{
    WaitState().SettingsFile = FileName;
    WaitState().SettingRead = false;
}

void TIDEWaitDialog::SetTitleMessage(const QString& Value)
{
    FTitle = Value;
    update();
}

void TIDEWaitDialog::Show(const QString& Caption, const QString& TitleMessage, bool LockDrawing)
{
    ReadSetting();
    auto& s = WaitState();
    s.LockDrawing = LockDrawing;
    delete s.Current.data();
    auto* dlg = new TIDEWaitDialog(nullptr);
    s.Current = dlg;
    dlg->setWindowTitle(Caption);
    QWidget* main = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<TDesktopForm*>(w); f && f->IsMainForm())
            main = f;
    if (main)
        dlg->move(main->x() + (main->width() - dlg->width()) / 2, main->y() + (main->height() - dlg->height()) / 2);
    dlg->SetTitleMessage(TitleMessage);
    if (s.Enabled && !IsSplashActive()) {
        dlg->setVisible(true);
        ExposeAndPaint(dlg);
    } else if (LockDrawing && !TIDEDesktopService::IsDrawingLocked())
        TIDEDesktopService::LockDrawing();
}

void TIDEWaitDialog::Show()
{
    if (TIDEWaitDialog* d = Current(); d && !d->isVisible()) {
        d->setVisible(true);
        ExposeAndPaint(d);
    }
}

void TIDEWaitDialog::HideDialog()
{
    if (IsVisible())
        Current()->hide();
}

void TIDEWaitDialog::CloseDialog()
{
    auto& s = WaitState();
    if (IsVisible())
        Current()->close();
    delete s.Current.data();
    s.Current = nullptr;
    if (s.LockDrawing && TIDEDesktopService::IsDrawingLocked())
        TIDEDesktopService::UnLockDrawing();
}

void TIDEWaitDialog::StepIt()
{
    if (!IsVisible())
        return;
    Current()->repaint();
    Current()->PumpMessages();
}

void TIDEWaitDialog::UpdateMessage(const QString& AMessage)
{
    if (!IsVisible())
        return;
    Current()->FSubText = AMessage;
    Current()->update();
    Current()->PumpMessages();
}

void TIDEWaitDialog::UpdateTitleMessage(const QString& TitleMessage)
{
    if (!IsVisible())
        return;
    Current()->SetTitleMessage(TitleMessage);
    Current()->PumpMessages();
}

bool TIDEWaitDialog::IsVisible() { return Current() && Current()->isVisible(); }

bool TIDEWaitDialog::IsInputEnabled() { return Current() && !Current()->FDisabledWindows; }

bool TIDEWaitDialog::IsSplashActive()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowTitle().compare("SplashScreen", Qt::CaseInsensitive) == 0)
            return w->isVisible();
    return false;
}

void TIDEWaitDialog::PumpMessages()
{
    // Only the indicator's timer, the window system's events other than input (exposures, and
    // geometry, activation and screen changes, whose handlers run here) and the waiting paints of
    // every window; every other timer, queued call and input event stays queued for the event
    // loop, so no command re-enters the operation that is waited for. (Mouse input reaches the
    // dialog through the event loop.)
    FIndicator->StepIfDue();
    DeliverWindowSystemEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
}

void TIDEWaitDialog::showEvent(QShowEvent*)
{
    Guarded([this] {
        FIndicator->SetAnimate(true);
        if (WaitState().LockDrawing && !TIDEDesktopService::IsDrawingLocked())
            TIDEDesktopService::LockDrawing();
        if (!FDisabledWindows)
            FDisabledWindows = std::make_unique<TDisabledWindows>(this);
    });
}

void TIDEWaitDialog::closeEvent(QCloseEvent* e)
{
    Guarded([this] {
        if (OnClosing)
            OnClosing(nullptr);
    });
    // The close action only hides the dialog.
    e->ignore();
    hide();
}

void TIDEWaitDialog::mousePressEvent(QMouseEvent* e)
{
    // Any point drags the dialog, as its caption would.
    FDragOffset = e->globalPosition().toPoint() - pos();
}

void TIDEWaitDialog::mouseMoveEvent(QMouseEvent* e)
{
    if (e->buttons() & Qt::LeftButton)
        move(e->globalPosition().toPoint() - FDragOffset);
}

void TIDEWaitDialog::paintEvent(QPaintEvent*)
{
    Guarded([this] {
        QPainter p(this);
        const QRect r = rect();
        p.setBrush(BGColor);
        p.setPen(NCColor);
        p.drawRect(r.adjusted(0, 0, -1, -1));
        // The caption strip takes the theme's title-bar colours; without a theme it stays on
        // the window colour.
        const QRect strip(r.left() + 1, r.top() + 1, r.width() - 2, CaptionStripHeight);
        QColor captionText = FGColor;
        if (const IIDEThemeProperties* theme = GetActiveThemeProperties()) {
            p.fillRect(strip, ToQColor(ColorToRGB(theme->TitleBarActiveBackground())));
            captionText = ToQColor(ColorToRGB(theme->TitleBarActiveText()));
        }
        p.setPen(captionText);
        p.drawText(strip.adjusted(4, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, windowTitle());
        p.setPen(FGColor);
        const QFontMetrics fm(font());
        const int lineHeight = fm.height() + 4;
        const QRect title(53, 34, width() - 53 - 8, lineHeight);
        p.drawText(title, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                   fm.elidedText(FTitle, Qt::ElideRight, title.width()));
        const QRect sub(53, title.bottom() + 1 + 4, title.width(), lineHeight);
        p.drawText(sub, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                   fm.elidedText(FSubText, Qt::ElideRight, sub.width()));
    });
}
