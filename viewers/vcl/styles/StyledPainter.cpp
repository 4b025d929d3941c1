#include "styles/StyledPainter.h"

#include "styles/StyleColors.h"
#include "vcl/StyleHooks.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenuBar>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTabBar>

TStyledPainter::TStyledPainter(TSeStyleSource& style)
    : QProxyStyle(QStyleFactory::create("Fusion")), FElements(style)
{
}

TStyledPainter* TStyledPainter::Current() { return dynamic_cast<TStyledPainter*>(QApplication::style()); }

TSeState TStyledPainter::StateOf(const QStyleOption* option, bool pressed)
{
    const State s = option->state;
    return ElementState(s & State_Enabled, pressed || (s & State_Sunken), s & State_MouseOver, s & State_HasFocus);
}

QPalette WithTextColor(QPalette palette, const QColor& color)
{
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        for (QPalette::ColorRole role :
             {QPalette::WindowText, QPalette::ButtonText, QPalette::Text, QPalette::HighlightedText})
            palette.setColor(group, role, color);
    return palette;
}

void TStyledPainter::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                   const QWidget* widget) const
{
    if (DrawButtonPrimitive(element, option, painter, widget) || DrawEditPrimitive(element, option, painter, widget) ||
        DrawItemPrimitive(element, option, painter, widget) || DrawMenuPrimitive(element, option, painter, widget) ||
        DrawPanelPrimitive(element, option, painter, widget))
        return;
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void TStyledPainter::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const
{
    if (DrawButtonControl(element, option, painter, widget) || DrawEditControl(element, option, painter, widget) ||
        DrawRangeControl(element, option, painter, widget) || DrawItemControl(element, option, painter, widget) ||
        DrawMenuControl(element, option, painter, widget))
        return;
    QProxyStyle::drawControl(element, option, painter, widget);
}

void TStyledPainter::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                        QPainter* painter, const QWidget* widget) const
{
    if (DrawEditComplex(control, option, painter, widget) || DrawRangeComplex(control, option, painter, widget) ||
        DrawPanelComplex(control, option, painter, widget))
        return;
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

int TStyledPainter::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    using E = TStyleElement;
    auto natural = [this](E e) { return FElements.NaturalSize(e); };
    switch (metric) {
    case PM_ScrollBarExtent:
        if (const int w = natural(E::ScrollBarVertTrack).width(); w > 0)
            return w;
        break;
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
        if (const int w = natural(E::CheckBoxUnchecked).width(); w > 0)
            return w;
        break;
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
        if (const int w = natural(E::RadioButtonUnchecked).width(); w > 0)
            return w;
        break;
    case PM_SliderThickness:
    case PM_SliderControlThickness:
        if (const int h = natural(E::TrackBarHorzThumb).height(); h > 0)
            return h;
        break;
    case PM_SliderLength:
        if (const int w = natural(E::TrackBarHorzThumb).width(); w > 0)
            return w;
        break;
    case PM_MenuPanelWidth:
        if (FElements.Has(E::PopupMenuFrame))
            return std::max(1, FElements.Margins(E::PopupMenuFrame).left() - 1);
        break;
    case PM_MenuBarPanelWidth:
        return 0;
    default:
        break;
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}

QSize TStyledPainter::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                       const QWidget* widget) const
{
    QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
    // Separators of menus are as high as the style's separator.
    if (type == CT_MenuItem)
        if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
            item && item->menuItemType == QStyleOptionMenuItem::Separator)
            if (const int h = FElements.NaturalSize(TStyleElement::PopupMenuSeparator).height(); h > 0)
                result.setHeight(h);
    return result;
}

int TStyledPainter::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                              QStyleHintReturn* returnData) const
{
    if (hint == StyleHookStyled)
        return 1;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

QPalette TStyledPainter::standardPalette() const { return StylePalette(Style()); }

void TStyledPainter::polish(QPalette& palette) { palette = StylePalette(Style()); }

void TStyledPainter::polish(QWidget* widget)
{
    QProxyStyle::polish(widget);
    // Hot pictures need hover events.
    if (dynamic_cast<QTabBar*>(widget) || dynamic_cast<QHeaderView*>(widget) || dynamic_cast<QLineEdit*>(widget) ||
        dynamic_cast<QMenuBar*>(widget) || dynamic_cast<QComboBox*>(widget) ||
        dynamic_cast<QAbstractSpinBox*>(widget) || widget->inherits("QAbstractButton") ||
        widget->inherits("QAbstractSlider"))
        widget->setAttribute(Qt::WA_Hover);
    if (auto* view = dynamic_cast<QAbstractItemView*>(widget))
        view->viewport()->setAttribute(Qt::WA_Hover);
}
