// Menu bars, popup menus, status bars, tool bars and hints.
#include "styles/StyledPainter.h"

#include <QPainter>
#include <QStyleOption>
#include <QWidget>

namespace {
using E = TStyleElement;

// The state of a menu item's text: disabled, selected (pressed) or normal.
TSeState MenuTextState(const QStyleOption* option)
{
    // Hot has no text colour of its own here: only disabled, selected and normal.
    if (!(option->state & QStyle::State_Enabled))
        return TSeState::ssDisabled;
    return option->state & QStyle::State_Selected ? TSeState::ssPressed : TSeState::ssNormal;
}

} // namespace

bool TStyledPainter::DrawMenuPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                       const QWidget*) const
{
    // Every panel in this hook is drawn only as normal or disabled.
    const TSeState state = option->state & State_Enabled ? TSeState::ssNormal : TSeState::ssDisabled;
    switch (element) {
    case PE_PanelMenuBar: return FElements.Draw(painter, E::MenuBarFrame, option->rect, state);
    case PE_PanelMenu: return FElements.Draw(painter, E::PopupMenuFrame, option->rect, state);
    // The popup panel's picture already covers the frame, so the base frame is suppressed whenever
    // the style has one.
    case PE_FrameMenu: return FElements.Has(E::PopupMenuFrame);
    case PE_PanelStatusBar: return FElements.Draw(painter, E::StatusBarFrame, option->rect, state);
    case PE_FrameStatusBarItem: return FElements.Draw(painter, E::StatusBarPanel, option->rect, state);
    case PE_PanelToolBar: return FElements.Draw(painter, E::ToolBarFrame, option->rect, state);
    case PE_PanelTipLabel: return FElements.Draw(painter, E::HintFrame, option->rect, state);
    default: return false;
    }
}

bool TStyledPainter::DrawMenuControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                     const QWidget* widget) const
{
    switch (element) {
    case CE_MenuBarEmptyArea:
        // When there is a widget, the bar picture spans the whole menu bar, so the empty area and
        // the items show parts of one picture.
        return FElements.Draw(painter, E::MenuBarFrame, widget ? widget->rect() : option->rect);
    case CE_MenuBarItem: {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (!item || !FElements.Has(E::MenuBarItem))
            return false;
        // The bar's picture behind the item, then the item's own when it is selected.
        painter->save();
        // The clip limits the full-bar picture to this item, which keeps the bar continuous behind
        // the items.
        painter->setClipRect(option->rect, Qt::IntersectClip);
        FElements.Draw(painter, E::MenuBarFrame, widget ? widget->rect() : option->rect);
        painter->restore();
        const bool enabled = option->state & State_Enabled;
        // Sunken covers an item whose menu is open; both cases show the active picture.
        if (enabled && (option->state & (State_Selected | State_Sunken)))
            FElements.Draw(painter, E::MenuBarItem, option->rect, TSeState::ssNormal, true);
        const QPalette palette = WithTextColor(item->palette, FElements.TextColor(E::MenuBarItem, MenuTextState(option)));
        // The text is drawn here, not by the base style: centred, on one line and with the
        // mnemonic shown, in the menu bar item's colour. The enabled flag makes disabled items use
        // the palette's disabled group.
        drawItemText(painter, option->rect, Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextDontClip | Qt::TextSingleLine,
                     palette, enabled, item->text, QPalette::ButtonText);
        return true;
    }
    case CE_MenuItem: {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (!item || !FElements.Has(E::PopupMenuItem))
            return false;
        if (item->menuItemType == QStyleOptionMenuItem::Separator) {
            const QSize natural = FElements.NaturalSize(E::PopupMenuSeparator);
            QRect r = option->rect;
            // A separator thinner than the row is centred at its natural height: in a 9-pixel row
            // starting at 0, a 3-pixel separator covers rows 3 to 5. A style without a natural
            // height, or with one too tall, gets the separator stretched over the row.
            if (natural.height() > 0 && natural.height() < r.height())
                r = QRect(r.left(), r.center().y() - natural.height() / 2, r.width(), natural.height());
            return FElements.Draw(painter, E::PopupMenuSeparator, r);
        }
        const bool enabled = option->state & State_Enabled;
        if (enabled && (option->state & State_Selected))
            FElements.Draw(painter, E::PopupMenuItem, option->rect, TSeState::ssNormal, true);
        // Fusion draws the check, icon, text, shortcut and arrow, without its highlight.
        QStyleOptionMenuItem copy(*item);
        // Selection is cleared on the copy so the base style paints no highlight over the style's
        // picture.
        copy.state &= ~State_Selected;
        copy.palette = WithTextColor(item->palette, FElements.TextColor(E::PopupMenuItem, MenuTextState(option)));
        QProxyStyle::drawControl(element, &copy, painter, widget);
        return true;
    }
    case CE_ToolBar:
        return FElements.Draw(painter, E::ToolBarFrame, option->rect);
    case CE_SizeGrip: {
        const QSize natural = FElements.NaturalSize(E::StatusBarGripper);
        // An element the style lacks has an empty natural size, which leaves the grip to the base
        // style.
        if (natural.isEmpty())
            return false;
        // The grip keeps its natural size, shrunk to fit the option's rectangle, and sits in its
        // bottom right corner: a 12x12 grip in a 16x20 rectangle fills the bottom right 12x12.
        QRect r(QPoint(), natural.boundedTo(option->rect.size()));
        r.moveBottomRight(option->rect.bottomRight());
        return FElements.Draw(painter, E::StatusBarGripper, r);
    }
    default:
        return false;
    }
}
