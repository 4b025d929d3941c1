// Group boxes, panels, category buttons and panels: the parts of the VCL's own controls.
#include "styles/StyledPainter.h"

#include "vcl/StyleHooks.h"

#include <QPainter>
#include <QStyleOption>

namespace {
using E = TStyleElement;
} // namespace

bool TStyledPainter::DrawPanelPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                        const QWidget*) const
{
    // The frames show only enabled or disabled; buttons, headers and chevrons use StateOf instead.
    const TSeState disabled = option->state & State_Enabled ? TSeState::ssNormal : TSeState::ssDisabled;
    // As an integer: the VCL's own elements lie beyond the enumeration (PE_CustomBase + n).
    switch (int(element)) {
    case PE_FrameGroupBox: return FElements.Draw(painter, E::GroupBoxFrame, option->rect, disabled);
    case PE_VclPanel: return FElements.Draw(painter, E::PanelFrame, option->rect, disabled);
    case PE_VclToolBar: return FElements.Draw(painter, E::ToolBarFrame, option->rect, disabled);
    case PE_VclCategoryButton:
        // State_On is passed as the pressed flag, so a down category button draws pressed.
        return FElements.Draw(painter, E::CategoryButton, option->rect, StateOf(option, option->state & State_On));
    case PE_VclCategoryPanelHeader:
        return FElements.Draw(painter, E::CategoryPanelHeader, option->rect, StateOf(option));
    case PE_VclChevron: {
        // An open category panel (State_On) shows the opened chevron.
        const E part = option->state & State_On ? E::CategoryPanelChevronOpened : E::CategoryPanelChevronClosed;
        return FElements.Draw(painter, part, option->rect, StateOf(option));
    }
    // The VCL arrow buttons reuse the scroll bar's arrow pictures.
    case PE_VclArrowButtonUp: return FElements.Draw(painter, E::ScrollBarUpButton, option->rect, StateOf(option));
    case PE_VclArrowButtonDown: return FElements.Draw(painter, E::ScrollBarDownButton, option->rect, StateOf(option));
    case PE_VclArrowButtonLeft: return FElements.Draw(painter, E::ScrollBarLeftButton, option->rect, StateOf(option));
    case PE_VclArrowButtonRight:
        return FElements.Draw(painter, E::ScrollBarRightButton, option->rect, StateOf(option));
    default: return false;
    }
}

bool TStyledPainter::DrawPanelComplex(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                      const QWidget* widget) const
{
    // Only group boxes are handled here; every other complex control falls back to the base style.
    if (control != CC_GroupBox)
        return false;
    const auto* group = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
    if (!group || !FElements.Has(E::GroupBoxFrame))
        return false;
    QStyleOptionGroupBox copy(*group);
    // The style's font colour goes into both the palette and the option's own text colour, so the
    // title is drawn in it whichever of the two the base drawing reads.
    const QColor text = FElements.TextColor(E::GroupBoxFrame, StateOf(option));
    copy.palette = WithTextColor(group->palette, text);
    copy.textColor = text;
    QProxyStyle::drawComplexControl(control, &copy, painter, widget);
    return true;
}
