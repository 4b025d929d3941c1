// Push, tool, check and radio buttons and their labels.
#include "styles/StyledPainter.h"

#include <QPainter>
#include <QStyleOption>

namespace {
using E = TStyleElement;

// The state of a button: on (checked, down) draws pressed.
TSeState ButtonState(const QStyleOption* option)
{
    // State_On (checked or held down) is passed as the pressed flag, so a toggled speed button
    // draws with the pressed picture.
    return TStyledPainter::StateOf(option, option->state & QStyle::State_On);
}

} // namespace

// Returns true when the style handles the primitive, whether it draws it or deliberately leaves it
// blank; false lets the caller use the base drawing.
bool TStyledPainter::DrawButtonPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                         const QWidget* widget) const
{
    switch (element) {
    case PE_PanelButtonCommand:
    case PE_PanelButtonBevel:
        return DrawFading(painter, E::PushButton, option->rect, ButtonState(option), widget);
    case PE_FrameDefaultButton:
    case PE_FrameButtonBevel:
        // The push button picture carries its own border, so the base default or bevel frame is
        // suppressed whenever the style has a push button.
        return FElements.Has(E::PushButton);
    case PE_PanelButtonTool:
    case PE_IndicatorButtonDropDown: {
        const State s = option->state;
        // Flat (auto-raise) tool buttons show the tool face only when hot, down or checked;
        // the others are speed buttons with a button's face.
        if (!(s & State_AutoRaise))
            return DrawFading(painter, E::PushButton, option->rect, ButtonState(option), widget);
        if (!(s & (State_MouseOver | State_Sunken | State_On)))
            return FElements.Has(E::ToolButton);
        return DrawFading(painter, E::ToolButton, option->rect, ButtonState(option), widget);
    }
    case PE_IndicatorCheckBox:
    case PE_IndicatorItemViewItemCheck: {
        const bool on = option->state & State_On;
        const TSeState state = StateOf(option);
        // Item-view checks pass no widget to DrawFading. A failed draw returns false, so the base
        // style draws the whole indicator.
        if (!DrawFading(painter, on ? E::CheckBoxChecked : E::CheckBoxUnchecked, option->rect, state,
                        element == PE_IndicatorCheckBox ? widget : nullptr))
            return false;
        if (option->state & State_NoChange) {
            // The grayed state: the unchecked box with a square mark in its middle.
            const int side = std::max(2, std::min(option->rect.width(), option->rect.height()) / 3);
            QRect mark(0, 0, side, side);
            mark.moveCenter(option->rect.center());
            painter->fillRect(mark, option->palette.color(state == TSeState::ssDisabled ? QPalette::Disabled
                                                                                         : QPalette::Active,
                                                          QPalette::Highlight));
        }
        return true;
    }
    case PE_IndicatorRadioButton:
        return DrawFading(painter, option->state & State_On ? E::RadioButtonChecked : E::RadioButtonUnchecked,
                          option->rect, StateOf(option), widget);
    default:
        return false;
    }
}

bool TStyledPainter::DrawButtonControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                       const QWidget* widget) const
{
    // Each label takes the text colour of its button's element. Check and radio labels use the
    // unchecked picture's font colour in every state.
    E part;
    switch (element) {
    case CE_PushButtonLabel: part = E::PushButton; break;
    case CE_ToolButtonLabel: part = E::ToolButton; break;
    case CE_CheckBoxLabel: part = E::CheckBoxUnchecked; break;
    case CE_RadioButtonLabel: part = E::RadioButtonUnchecked; break;
    default: return false;
    }
    // Without the element, the label keeps the base style's colours.
    if (!FElements.Has(part))
        return false;
    // The label in the colour of the style's font for the state.
    const TSeState state = part == E::PushButton || part == E::ToolButton ? ButtonState(option) : StateOf(option);
    // Only button and tool button options are recoloured and drawn by the proxy; any other option
    // type returns false for the base drawing.
    if (const auto* o = qstyleoption_cast<const QStyleOptionButton*>(option)) {
        QStyleOptionButton copy(*o);
        copy.palette = WithTextColor(o->palette, FElements.TextColor(part, state));
        QProxyStyle::drawControl(element, &copy, painter, widget);
        return true;
    }
    if (const auto* o = qstyleoption_cast<const QStyleOptionToolButton*>(option)) {
        QStyleOptionToolButton copy(*o);
        copy.palette = WithTextColor(o->palette, FElements.TextColor(part, state));
        QProxyStyle::drawControl(element, &copy, painter, widget);
        return true;
    }
    return false;
}
