// The styled painter: a QStyle over Fusion that draws Qt's controls from the objects of a VCL
// style through the element map, by state, and gives the application the style's palette.
// Each concern is drawn in a file of its own (PaintButtons, PaintEdits, PaintScrollBars,
// PaintItems, PaintMenus, PaintPanels); what a part does not cover falls to Fusion.
#pragma once

#include "styles/ElementPainter.h"

#include <QProxyStyle>

class TSeStyleSource;

class TStyledPainter : public QProxyStyle {
public:
    // Style is not owned; it outlives the painter.
    explicit TStyledPainter(TSeStyleSource& style);

    TStyleElementPainter& Elements() const { return FElements; }
    TSeStyleSource& Style() const { return FElements.Style(); }
    // The styled painter of the application, nil while the application is unstyled.
    static TStyledPainter* Current();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
    QPalette standardPalette() const override;
    void polish(QWidget* widget) override;
    void polish(QPalette& palette) override;
    using QProxyStyle::polish;

    // The state of the style object for a control's option state.
    static TSeState StateOf(const QStyleOption* option, bool pressed = false);

private:
    // Each answers whether it drew the part; the rest goes to Fusion.
    bool DrawButtonPrimitive(PrimitiveElement, const QStyleOption*, QPainter*, const QWidget*) const;
    bool DrawButtonControl(ControlElement, const QStyleOption*, QPainter*, const QWidget*) const;
    bool DrawEditPrimitive(PrimitiveElement, const QStyleOption*, QPainter*, const QWidget*) const;
    bool DrawEditComplex(ComplexControl, const QStyleOptionComplex*, QPainter*, const QWidget*) const;
    bool DrawEditControl(ControlElement, const QStyleOption*, QPainter*, const QWidget*) const;
    bool DrawRangeComplex(ComplexControl, const QStyleOptionComplex*, QPainter*, const QWidget*) const;
    bool DrawRangeControl(ControlElement, const QStyleOption*, QPainter*, const QWidget*) const;
    bool DrawItemPrimitive(PrimitiveElement, const QStyleOption*, QPainter*, const QWidget*) const;
    bool DrawItemControl(ControlElement, const QStyleOption*, QPainter*, const QWidget*) const;
    bool DrawMenuPrimitive(PrimitiveElement, const QStyleOption*, QPainter*, const QWidget*) const;
    bool DrawMenuControl(ControlElement, const QStyleOption*, QPainter*, const QWidget*) const;
    bool DrawPanelPrimitive(PrimitiveElement, const QStyleOption*, QPainter*, const QWidget*) const;
    bool DrawPanelComplex(ComplexControl, const QStyleOptionComplex*, QPainter*, const QWidget*) const;

    mutable TStyleElementPainter FElements;
};

// The palette with every text role of every colour group set to Color (the colour a style
// font gives a part in its current state).
QPalette WithTextColor(QPalette palette, const QColor& color);
