/*
 * Draws custom VCL parts. When a widget's style answers 1 to StyleHookStyled, the part goes
 * straight to that style's drawPrimitive; otherwise DrawStyleHook builds it from standard Qt
 * primitives and qDrawShadePanel.
 */
#include "vcl/StyleHooks.h"

#include <QPainter>
#include <QStyleOption>
#include <QWidget>
#include <qdrawutil.h>

bool IsStyleHooked(const QWidget* widget)
{
    // A null widget counts as not hooked.
    return widget && widget->style()->styleHint(StyleHookStyled, nullptr, widget) == 1;
}

void DrawStyleHook(QStyle::PrimitiveElement element, const QStyleOption& option, QPainter& painter,
                   const QWidget* widget)
{
    QStyle* style = widget->style();
    if (IsStyleHooked(widget)) {
        style->drawPrimitive(element, &option, &painter, widget);
        return;
    }
    auto arrow = [&](QStyle::PrimitiveElement arrow, const QRect& rect) {
        QStyleOption a(option);
        a.rect = rect;
        style->drawPrimitive(arrow, &a, &painter, widget);
    };
    const QRect r = option.rect;
    if (element == PE_VclPanel || element == PE_VclToolBar) {
        // Panels and tool bars get a one-pixel shaded frame, sunken when State_Sunken is set; only
        // tool bars are filled with the button brush.
        qDrawShadePanel(&painter, r, option.palette, option.state & QStyle::State_Sunken, 1,
                        element == PE_VclToolBar ? &option.palette.button() : nullptr);
    } else if (element == PE_VclCategoryButton || element == PE_VclCategoryPanelHeader) {
        QStyleOptionButton b;
        // Only the base option part is copied into the button option, and a checked state draws as
        // pressed.
        b.QStyleOption::operator=(option);
        if (option.state & QStyle::State_On)
            b.state |= QStyle::State_Sunken;
        style->drawPrimitive(QStyle::PE_PanelButtonCommand, &b, &painter, widget);
    } else if (element == PE_VclChevron) {
        arrow(option.state & QStyle::State_On ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown, r);
    } else {
        QStyleOptionButton b;
        b.QStyleOption::operator=(option);
        style->drawPrimitive(QStyle::PE_PanelButtonCommand, &b, &painter, widget);
        const QStyle::PrimitiveElement arrows[] = {QStyle::PE_IndicatorArrowUp, QStyle::PE_IndicatorArrowDown,
                                                   QStyle::PE_IndicatorArrowLeft, QStyle::PE_IndicatorArrowRight};
        // The arrow follows the element's offset from PE_VclArrowButtonUp: up, down, left and
        // right at 0 to 3, inset 2 pixels. Any other element gets only the button face.
        const int index = int(element) - int(PE_VclArrowButtonUp);
        if (index >= 0 && index < 4)
            arrow(arrows[index], r.adjusted(2, 2, -2, -2));
    }
}
