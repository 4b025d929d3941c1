// Items of lists, trees and grids, header sections and tabs.
#include "styles/StyledPainter.h"

#include <QPainter>
#include <QStyleOption>
#include <QTabBar>
#include <QTransform>

namespace {
using E = TStyleElement;

// How a tab of a given shape turns the picture of a tab on top.
enum class TTurn { None, FlipVertical, Left, Right };

// Bottom tabs flip, left tabs turn counter-clockwise and right tabs turn clockwise; top tabs and
// any other shape are drawn as they are.
TTurn TurnOf(QTabBar::Shape shape)
{
    switch (shape) {
    case QTabBar::RoundedSouth:
    case QTabBar::TriangularSouth: return TTurn::FlipVertical;
    case QTabBar::RoundedWest:
    case QTabBar::TriangularWest: return TTurn::Left;
    case QTabBar::RoundedEast:
    case QTabBar::TriangularEast: return TTurn::Right;
    default: return TTurn::None;
    }
}

// Draws Part over Rect as a tab on top would be drawn, turned for the tab's side.
bool DrawTurned(const TStyleElementPainter& elements, QPainter* painter, E part, const QRect& rect, TSeState state,
                TTurn turn)
{
    const bool sideways = turn == TTurn::Left || turn == TTurn::Right;
    // Sideways tabs are rendered at the transposed size so that turning brings them back to the
    // rectangle's size: a 30x80 left tab is rendered 80x30, then rotated by -90 degrees to 30x80.
    const QSize size = sideways ? rect.size().transposed() : rect.size();
    QImage image = elements.Render(part, size, state, false);
    if (image.isNull())
        return false;
    switch (turn) {
    case TTurn::None: break;
    // The turned copy is made on every draw; the painter caches only the upright render.
    case TTurn::FlipVertical: image = image.mirrored(false, true); break;
    case TTurn::Left: image = image.transformed(QTransform().rotate(-90)); break;
    case TTurn::Right: image = image.transformed(QTransform().rotate(90)); break;
    }
    painter->drawImage(rect.topLeft(), image);
    return true;
}

} // namespace

// As with the other drawing hooks, true means handled and false leaves the element to the base
// style.
bool TStyledPainter::DrawItemPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                       const QWidget*) const
{
    switch (element) {
    case PE_PanelItemViewItem: {
        const auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(option);
        if (!item || !FElements.Has(E::ListItem))
            return false;
        const bool selected = option->state & State_Selected;
        const bool hot = (option->state & State_MouseOver) && (option->state & State_Enabled);
        // Rows that are neither selected nor hovered keep the base background.
        if (!selected && !hot)
            return false;
        // Cells of one row share one picture: each draws its slice of it.
        const QMargins m = FElements.Margins(E::ListItem);
        QRect r = option->rect;
        const auto position = item->viewItemPosition;
        // Cells after the first move their left edge out by the picture's left margin plus one,
        // and cells before the last move their right edge out by the right margin plus one. This
        // puts the borders of inner cells outside the clip: with a left margin of 4, a middle cell
        // starting at 100 is drawn from 95.
        if (position == QStyleOptionViewItem::Middle || position == QStyleOptionViewItem::End)
            r.setLeft(r.left() - m.left() - 1);
        if (position == QStyleOptionViewItem::Middle || position == QStyleOptionViewItem::Beginning)
            r.setRight(r.right() + m.right() + 1);
        painter->save();
        // The clip keeps each cell to its own slice; save and restore undo both the clip and the
        // opacity for the next drawing.
        painter->setClipRect(option->rect, Qt::IntersectClip);
        if (!selected)
            painter->setOpacity(0.45);
        // Active picks the selected item's picture.
        const bool drawn = FElements.Draw(painter, E::ListItem, r, TSeState::ssNormal, true);
        painter->restore();
        return drawn;
    }
    case PE_FrameTabWidget:
        return FElements.Draw(painter, E::TabPane, option->rect,
                              option->state & State_Enabled ? TSeState::ssNormal : TSeState::ssDisabled);
    case PE_FrameTabBarBase:
        // The tab pane already draws the edge under the tabs, so the base tab bar base is
        // suppressed whenever the style has a pane.
        return FElements.Has(E::TabPane);
    default:
        return false;
    }
}

bool TStyledPainter::DrawItemControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                     const QWidget* widget) const
{
    switch (element) {
    case CE_ItemViewItem: {
        const auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(option);
        if (!item || !FElements.Has(E::ListItem))
            return false;
        QStyleOptionViewItem copy(*item);
        const bool enabled = option->state & State_Enabled;
        // Selected items use the pressed font colour and hovered ones the hot colour.
        const TSeState state = !enabled                             ? TSeState::ssDisabled
                               : (option->state & State_Selected)  ? TSeState::ssPressed
                               : (option->state & State_MouseOver) ? TSeState::ssHot
                                                                   : TSeState::ssNormal;
        const QColor text = FElements.TextColor(E::ListItem, state);
        // The same colour goes into every colour group, for both Text and HighlightedText, so a
        // selected cell's text is not painted in the base highlight colour over the style's
        // picture.
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            copy.palette.setColor(group, QPalette::Text, text);
            copy.palette.setColor(group, QPalette::HighlightedText, text);
        }
        QProxyStyle::drawControl(element, &copy, painter, widget);
        return true;
    }
    case CE_HeaderSection:
    case CE_HeaderEmptyArea: {
        // The empty area beyond the last section is never pressed or hot.
        const bool pressed = element == CE_HeaderSection && (option->state & State_Sunken);
        const bool hot = element == CE_HeaderSection && (option->state & State_MouseOver);
        return FElements.Draw(painter, E::HeaderSection, option->rect,
                              ElementState(option->state & State_Enabled, pressed, hot, false));
    }
    case CE_HeaderLabel: {
        const auto* header = qstyleoption_cast<const QStyleOptionHeader*>(option);
        if (!header || !FElements.Has(E::HeaderSection))
            return false;
        QStyleOptionHeader copy(*header);
        copy.palette = WithTextColor(header->palette, FElements.TextColor(E::HeaderSection, StateOf(option)));
        QProxyStyle::drawControl(element, &copy, painter, widget);
        return true;
    }
    case CE_TabBarTabShape: {
        const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option);
        if (!tab || !FElements.Has(E::Tab))
            return false;
        const bool selected = option->state & State_Selected;
        const TTurn turn = TurnOf(tab->shape);
        QRect r = option->rect;
        // Tabs that are not selected stand back from the pane by two pixels.
        if (!selected) {
            switch (turn) {
            case TTurn::None: r.setTop(r.top() + 2); break;
            case TTurn::FlipVertical: r.setBottom(r.bottom() - 2); break;
            case TTurn::Left: r.setLeft(r.left() + 2); break;
            case TTurn::Right: r.setRight(r.right() - 2); break;
            }
        }
        // Selected tabs show their focused picture, pressed when the bar has the focus.
        const TSeState state = !(option->state & State_Enabled) ? TSeState::ssDisabled
                               : selected ? (option->state & State_HasFocus ? TSeState::ssPressed : TSeState::ssFocused)
                               : (option->state & State_MouseOver) ? TSeState::ssHot
                                                                   : TSeState::ssNormal;
        return DrawTurned(FElements, painter, E::Tab, r, state, turn);
    }
    case CE_TabBarTabLabel: {
        const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option);
        if (!tab || !FElements.Has(E::Tab))
            return false;
        // Labels use the pressed colour for every selected tab, with or without focus, whereas the
        // shape shows the focused picture when the bar lacks focus.
        const TSeState state = !(option->state & State_Enabled)     ? TSeState::ssDisabled
                               : (option->state & State_Selected)  ? TSeState::ssPressed
                               : (option->state & State_MouseOver) ? TSeState::ssHot
                                                                   : TSeState::ssNormal;
        QStyleOptionTab copy(*tab);
        copy.palette = WithTextColor(tab->palette, FElements.TextColor(E::Tab, state));
        QProxyStyle::drawControl(element, &copy, painter, widget);
        return true;
    }
    default:
        return false;
    }
}
