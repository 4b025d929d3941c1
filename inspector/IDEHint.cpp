/*
 * Shows a frameless tool-tip window that never takes focus. The constructor gives it the tool-tip
 * font and the theme's info colours. ActivateHint stores the text, sets the widget font from the
 * virtual HintFont, sizes the window through CalcHintRect and shows it at a screen point.
 * paintEvent fills the window, outlines it and draws the wrapped text inside a DPI-scaled margin,
 * so a subclass's HintFont changes both the measured size and the drawn text.
 */
#include "inspector/IDEHint.h"

#include "graphics/Colors.h"
#include "inspector/BrandingAPI.h"
#include "inspector/IDEThemeUtils.h"
#include "vcl/ExceptionGuard.h"

#include <QApplication>
#include <QPainter>
#include <QToolTip>

namespace {
constexpr int HintMargin = 4;
// Measuring and drawing use the same flags, so CalcHintRect and paintEvent wrap the text at the
// same points.
constexpr int HintTextFlags = Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop;
} // namespace

TIDEHintWindow::TIDEHintWindow(QWidget* Parent)
    : QWidget(Parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFont(QToolTip::font());
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ToQColor(GetThemeStyleServices().GetSystemColor(clInfoBk)));
    pal.setColor(QPalette::WindowText, ToQColor(GetThemeStyleServices().GetSystemColor(clInfoText)));
    setPalette(pal);
    // Deactivating the application hides the hint.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive)
            hide();
    });
}

QFont TIDEHintWindow::HintFont() const
{
    QFont f = QToolTip::font();
    // The stored environment size replaces the tool-tip font's own size only while some window of
    // the application is active.
    if (QApplication::activeWindow())
        f.setPointSize(TIDEThemeMetrics::Font::StoredSize());
    return f;
}

QRect TIDEHintWindow::CalcHintRect(int MaxWidth, const QString& AHint) const
{
    const QRect text = QFontMetrics(HintFont()).boundingRect(QRect(0, 0, MaxWidth, 0), HintTextFlags, AHint);
    // The margin counts twice, once for each side: if the scaled margin is 6, the window is 12
    // pixels wider and taller than the text.
    const int margin = 2 * ScaleForDPI(HintMargin, TIDEHighDPIService::GetFormDPI(const_cast<TIDEHintWindow*>(this)));
    return QRect(0, 0, text.width() + margin, text.height() + margin);
}

void TIDEHintWindow::ActivateHint(const QPoint& Pos, const QString& AHint, int MaxWidth)
{
    FHint = AHint;
    setFont(HintFont());
    const QRect r = CalcHintRect(MaxWidth, AHint);
    setGeometry(QRect(Pos, r.size()));
    show();
    update();
}

void TIDEHintWindow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    Guarded([&] {
        p.fillRect(rect(), palette().color(QPalette::Window));
        p.setPen(ToQColor(GetThemeStyleServices().GetSystemColor(clBtnShadow)));
        // The outline is shrunk by one pixel at the right and bottom so that it stays inside the
        // widget.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        const int m = ScaleForDPI(HintMargin, TIDEHighDPIService::GetFormDPI(this));
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(rect().adjusted(m, m, -m, -m), HintTextFlags, FHint);
    });
}
