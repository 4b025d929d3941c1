#include "inspector/desktop/WaitDialog.h"

#include "inspector/IDEThemeUtils.h"
#include "inspector/desktop/DesktopForm.h"
#include "vcl/ExceptionGuard.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSettings>
#include <QTimer>
#include <cmath>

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
    if (s.Enabled && !IsSplashActive())
        dlg->setVisible(true);
    else if (LockDrawing && !TIDEDesktopService::IsDrawingLocked())
        TIDEDesktopService::LockDrawing();
}

void TIDEWaitDialog::Show()
{
    if (TIDEWaitDialog* d = Current())
        d->setVisible(true);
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
    // Only the indicator's timer and the waiting paints of every window; every other timer,
    // queued call and input event stays queued for the event loop, so nothing re-enters the
    // operation that is waited for. (Mouse input reaches the dialog through the event loop.)
    FIndicator->StepIfDue();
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
