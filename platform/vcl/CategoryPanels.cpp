/*
 * Implements a collapsible panel and a group that stacks panels. TCategoryPanel reserves the
 * header's height as its layout's top margin, so the client widget sits below the header that the
 * panel paints itself. It measures the header again through FollowFont, repaints only the header
 * strip on hover changes, and toggles the client on left clicks in the header. TCategoryPanelGroup
 * keeps a stretch at the end of its vertical layout, inserts each new panel before it, and draws a
 * sunken frame around them.
 */
#include "vcl/CategoryPanels.h"

#include "vcl/ExceptionGuard.h"
#include "vcl/FontFollower.h"
#include "vcl/StyleHooks.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>
#include <QVBoxLayout>

TCategoryPanel::TCategoryPanel(const QString& caption, TCategoryHeaderStyle headerStyle, QWidget* parent)
    : QWidget(parent), FCaption(caption), FHeaderStyle(headerStyle), FClient(new QWidget(this))
{
    setAttribute(Qt::WA_Hover);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FClient);
    // FollowFont is handed this widget and a callback that measures the header again.
    FollowFont({this}, [this] { MeasureHeader(); });
}

QFont TCategoryPanel::CaptionFont() const
{
    QFont font = this->font();
    font.setBold(true);
    return font;
}

void TCategoryPanel::MeasureHeader()
{
    // A line of the caption with room for the header's edges above and below.
    FHeaderHeight = std::max(24, QFontMetrics(CaptionFont()).height() + 8);
    // The top margin equals the header height, so the layout places the client just below the
    // header.
    layout()->setContentsMargins(0, FHeaderHeight, 0, 0);
    updateGeometry();
    update();
}

void TCategoryPanel::SetCollapsed(bool collapsed)
{
    FCollapsed = collapsed;
    // Hiding the client leaves only the header's margin in the layout, and updateGeometry lets the
    // parent layout shrink the panel to it.
    FClient->setVisible(!collapsed);
    updateGeometry();
    update();
}

bool TCategoryPanel::event(QEvent* event)
{
    // Only the header reacts to the mouse, so hover changes repaint just the header strip.
    if (event->type() == QEvent::HoverEnter || event->type() == QEvent::HoverLeave || event->type() == QEvent::HoverMove)
        update(0, 0, width(), HeaderHeight());
    return QWidget::event(event);
}

void TCategoryPanel::paintEvent(QPaintEvent*)
{
    Guarded([this] {
        QPainter painter(this);
        const QRect header(0, 0, width(), HeaderHeight());
        QStyleOption option;
        option.initFrom(this);
        option.rect = header;
        // initFrom marks the whole widget as hovered, so the flag is cleared unless the cursor is
        // over the header.
        if (!header.contains(mapFromGlobal(QCursor::pos())))
            option.state &= ~QStyle::State_MouseOver;
        // The gradient is used only when the style is not hooked; otherwise the hook draws the
        // header.
        if (FHeaderStyle == TCategoryHeaderStyle::hsGradient && !IsStyleHooked(this)) {
            QLinearGradient gradient(header.topLeft(), header.bottomLeft());
            gradient.setColorAt(0, palette().color(QPalette::Light));
            gradient.setColorAt(1, palette().color(QPalette::Mid));
            painter.fillRect(header, gradient);
        } else {
            DrawStyleHook(PE_VclCategoryPanelHeader, option, painter, this);
        }
        QStyleOption chevron = option;
        // The chevron is 18 pixels wide, 2 in from the right, and On while the panel is expanded.
        // The caption stops 24 pixels short of the edge to clear it.
        chevron.rect = QRect(header.right() - 20, header.top(), 18, header.height());
        if (!FCollapsed)
            chevron.state |= QStyle::State_On;
        DrawStyleHook(PE_VclChevron, chevron, painter, this);
        painter.setFont(CaptionFont());
        style()->drawItemText(&painter, header.adjusted(6, 0, -24, 0), Qt::AlignLeft | Qt::AlignVCenter, palette(),
                              isEnabled(), FCaption, QPalette::ButtonText);
    });
}

void TCategoryPanel::mousePressEvent(QMouseEvent* event)
{
    Guarded([this, event] {
        // Only left clicks above the header's bottom edge toggle the panel; clicks in the client
        // area do nothing here.
        if (event->button() == Qt::LeftButton && event->position().y() < HeaderHeight())
            SetCollapsed(!FCollapsed);
    });
}

TCategoryPanelGroup::TCategoryPanelGroup(TCategoryHeaderStyle headerStyle, QWidget* parent)
    : QWidget(parent), FHeaderStyle(headerStyle), FLayout(new QVBoxLayout(this))
{
    FLayout->setContentsMargins(2, 2, 2, 2);
    FLayout->setSpacing(1);
    // The trailing stretch takes the spare height, so the panels stay packed at the top.
    FLayout->addStretch(1);
}

TCategoryPanel* TCategoryPanelGroup::AddPanel(const QString& caption)
{
    auto* panel = new TCategoryPanel(caption, FHeaderStyle);
    // The panel goes before the last layout item, the stretch, and the layout reparents it into
    // the group.
    FLayout->insertWidget(FLayout->count() - 1, panel);
    return panel;
}

void TCategoryPanelGroup::paintEvent(QPaintEvent*)
{
    Guarded([this] {
        QPainter painter(this);
        QStyleOption option;
        option.initFrom(this);
        option.state |= QStyle::State_Sunken;
        style()->drawPrimitive(QStyle::PE_Frame, &option, &painter, this);
    });
}
