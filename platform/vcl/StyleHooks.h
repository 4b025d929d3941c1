// Parts of the VCL controls that Qt has no element of its own for. A styled QStyle draws them
// from its style and answers 1 to StyleHookStyled; under any other QStyle the controls draw
// their plain look themselves.
#pragma once

#include <QStyle>

class QWidget;

constexpr QStyle::StyleHint StyleHookStyled = QStyle::StyleHint(QStyle::SH_CustomBase + 1);

// The option's rect is the part's; its state the control's (enabled, hot, pressed, on).
constexpr QStyle::PrimitiveElement PE_VclPanel = QStyle::PrimitiveElement(QStyle::PE_CustomBase + 1);
constexpr QStyle::PrimitiveElement PE_VclCategoryButton = QStyle::PrimitiveElement(QStyle::PE_CustomBase + 2);
constexpr QStyle::PrimitiveElement PE_VclCategoryPanelHeader = QStyle::PrimitiveElement(QStyle::PE_CustomBase + 3);
// The chevron of a category panel: State_On when the panel is expanded.
constexpr QStyle::PrimitiveElement PE_VclChevron = QStyle::PrimitiveElement(QStyle::PE_CustomBase + 4);
constexpr QStyle::PrimitiveElement PE_VclToolBar = QStyle::PrimitiveElement(QStyle::PE_CustomBase + 5);
// The arrow buttons of up-down controls.
constexpr QStyle::PrimitiveElement PE_VclArrowButtonUp = QStyle::PrimitiveElement(QStyle::PE_CustomBase + 6);
constexpr QStyle::PrimitiveElement PE_VclArrowButtonDown = QStyle::PrimitiveElement(QStyle::PE_CustomBase + 7);
constexpr QStyle::PrimitiveElement PE_VclArrowButtonLeft = QStyle::PrimitiveElement(QStyle::PE_CustomBase + 8);
constexpr QStyle::PrimitiveElement PE_VclArrowButtonRight = QStyle::PrimitiveElement(QStyle::PE_CustomBase + 9);

// Whether Widget's style draws the parts above.
bool IsStyleHooked(const QWidget* widget);

class QPainter;
class QStyleOption;
// Draws a part through Widget's style when it draws them, else the plain look: a panel or tool
// bar as a shaded panel, category buttons and headers as command buttons, the chevron and the
// arrow buttons as buttons with an arrow.
void DrawStyleHook(QStyle::PrimitiveElement element, const QStyleOption& option, QPainter& painter,
                   const QWidget* widget);
