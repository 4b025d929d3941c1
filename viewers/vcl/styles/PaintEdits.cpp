// Edits, memos, spin boxes and combo boxes.
#include "styles/StyledPainter.h"

#include <QAbstractSpinBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStyleOption>
#include <QTextEdit>

namespace {
using E = TStyleElement;

bool IsMemo(const QWidget* widget)
{
    // True for both rich and plain text editors; they get the edit frame instead of the list
    // frame.
    return dynamic_cast<const QTextEdit*>(widget) || dynamic_cast<const QPlainTextEdit*>(widget);
}

} // namespace

bool TStyledPainter::DrawEditPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                       const QWidget* widget) const
{
    switch (element) {
    case PE_PanelLineEdit:
    // Returning true for an embedded line edit draws nothing, so the base style cannot paint over
    // the parent's frame.
    case PE_FrameLineEdit: {
        // A line edit inside a spin box or combo box lies on their frame.
        if (widget && widget->parentWidget() &&
            (widget->parentWidget()->inherits("QAbstractSpinBox") || widget->parentWidget()->inherits("QComboBox")))
            return true;
        // A frameless line edit (line width zero or less) leaves its panel to the base style,
        // while the frame primitive still draws the edit frame.
        const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
        if (element == PE_PanelLineEdit && frame && frame->lineWidth <= 0)
            return false;
        return FElements.Draw(painter, E::EditFrame, option->rect, StateOf(option));
    }
    case PE_Frame:
        // Memos have the edit's frame; lists, trees, grids and scroll boxes the list's.
        if (IsMemo(widget))
            return FElements.Draw(painter, E::EditFrame, option->rect, StateOf(option));
        // The list frame shows only normal or disabled; hot and focus are not shown.
        return FElements.Draw(painter, E::ListFrame, option->rect,
                              option->state & State_Enabled ? TSeState::ssNormal : TSeState::ssDisabled);
    default:
        return false;
    }
}

bool TStyledPainter::DrawEditComplex(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                     const QWidget* widget) const
{
    if (control == CC_ComboBox) {
        const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option);
        if (!combo || !FElements.Has(E::ComboBoxFrame))
            return false;
        // State_On marks an open popup, which draws the frame pressed.
        const TSeState state = StateOf(option, option->state & State_On);
        FElements.Draw(painter, E::ComboBoxFrame, option->rect, state);
        QRect button = subControlRect(CC_ComboBox, option, SC_ComboBoxArrow, widget);
        const QMargins m = FElements.Margins(E::ComboBoxFrame);
        // The arrow button from the base geometry is stretched to the frame's inner edges, with
        // each inset capped at 3 pixels. With top, bottom and right margins of 5, 2 and 5, it sits
        // 3 in from the top, 2 from the bottom and 3 from the right.
        button.setTop(option->rect.top() + std::min(m.top(), 3));
        button.setBottom(option->rect.bottom() - std::min(m.bottom(), 3));
        button.setRight(option->rect.right() - std::min(m.right(), 3));
        // The button is hot only when the mouse is over the arrow itself, not elsewhere on the
        // combo.
        const bool overButton = option->activeSubControls & SC_ComboBoxArrow;
        FElements.Draw(painter, E::ComboBoxButton, button,
                       ElementState(option->state & State_Enabled, option->state & State_On,
                                    overButton && (option->state & State_MouseOver), false));
        // Reported as handled whatever the two draws returned.
        return true;
    }
    if (control == CC_SpinBox) {
        const auto* spin = qstyleoption_cast<const QStyleOptionSpinBox*>(option);
        if (!spin || !FElements.Has(E::EditFrame))
            return false;
        if (spin->frame)
            FElements.Draw(painter, E::EditFrame, option->rect, StateOf(option));
        const bool enabled = option->state & State_Enabled;
        // The spin buttons reuse the scroll bar's up and down arrow pictures.
        const struct { SubControl sc; E part; QAbstractSpinBox::StepEnabledFlag step; } buttons[] = {
            {SC_SpinBoxUp, E::ScrollBarUpButton, QAbstractSpinBox::StepUpEnabled},
            {SC_SpinBoxDown, E::ScrollBarDownButton, QAbstractSpinBox::StepDownEnabled}};
        for (const auto& b : buttons) {
            // A button missing from the option's sub-controls is skipped, and so is every button
            // when the symbols are off.
            if (!(spin->subControls & b.sc) || spin->buttonSymbols == QAbstractSpinBox::NoButtons)
                continue;
            const bool active = option->activeSubControls & b.sc;
            FElements.Draw(painter, b.part, subControlRect(CC_SpinBox, option, b.sc, widget),
                           ElementState(enabled && (spin->stepEnabled & b.step), active && (option->state & State_Sunken),
                                        active && (option->state & State_MouseOver), false));
        }
        return true;
    }
    return false;
}

bool TStyledPainter::DrawEditControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                     const QWidget* widget) const
{
    if (element != CE_ComboBoxLabel || !FElements.Has(E::ComboBoxFrame))
        return false;
    const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option);
    if (!combo)
        return false;
    // The proxy draws the label in the combo frame's font colour for the state.
    QStyleOptionComboBox copy(*combo);
    copy.palette = WithTextColor(combo->palette, FElements.TextColor(E::ComboBoxFrame, StateOf(option)));
    QProxyStyle::drawControl(element, &copy, painter, widget);
    return true;
}
