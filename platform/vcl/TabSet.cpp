#include "vcl/TabSet.h"

#include <QPainter>
#include <QStyleOption>
#include <QToolButton>

TTabSet::TTabSet(TTabSetStyle style, QWidget* parent) : QTabBar(parent), FStyle(style)
{
    setShape(style == TTabSetStyle::tsStandard ? QTabBar::TriangularSouth : QTabBar::RoundedSouth);
    setUsesScrollButtons(true);
    setDrawBase(false);
    setExpanding(false);
    // The scroll arrows are no tab stops: the arrow keys choose the tabs and scroll them.
    for (QToolButton* arrow : findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
        arrow->setFocusPolicy(Qt::NoFocus);
}

void TTabSet::paintEvent(QPaintEvent* event)
{
    if (FStyle == TTabSetStyle::tsStandard) {
        QTabBar::paintEvent(event);
        return;
    }
    QPainter painter(this);
    const int current = currentIndex();
    // Tabs of the bottom row hang from the pane at their top edge.
    if (FStyle == TTabSetStyle::tsModernTabs) {
        painter.fillRect(rect(), palette().color(QPalette::Button));
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawLine(rect().topLeft(), rect().topRight());
    }
    auto drawTab = [&](int i) {
        QStyleOptionTab option;
        initStyleOption(&option, i);
        if (!option.rect.intersects(rect()))
            return;
        const bool selected = i == current;
        if (FStyle == TTabSetStyle::tsModernTabs) {
            if (selected) {
                style()->drawControl(QStyle::CE_TabBarTabShape, &option, &painter, this);
            } else {
                // Flat: the caption between two separators.
                painter.setPen(palette().color(QPalette::Mid));
                painter.drawLine(option.rect.topRight() + QPoint(0, 4), option.rect.bottomRight() - QPoint(0, 4));
            }
        } else if (selected) {
            // The selected tab pops out over its neighbours, with a shadow at its foot and side.
            option.rect = option.rect.adjusted(-PopoutInset + 1, 0, PopoutInset - 1, 0) & rect();
            painter.fillRect(option.rect.translated(2, 2) & rect(), palette().color(QPalette::Shadow));
            style()->drawControl(QStyle::CE_TabBarTabShape, &option, &painter, this);
        } else {
            // The others stand back: shorter, without a face of their own.
            option.rect.setBottom(option.rect.bottom() - PopoutInset);
        }
        style()->drawControl(QStyle::CE_TabBarTabLabel, &option, &painter, this);
    };
    for (int i = 0; i < count(); ++i)
        if (i != current)
            drawTab(i);
    if (current >= 0)
        drawTab(current);
}
