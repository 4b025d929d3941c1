// The styled painter: a QStyle over the system look (Fusion) that draws Qt's controls from the
// objects of a VCL style through the element map, by state, and gives the application the style's
// palette. Each concern is drawn in a file of its own (PaintButtons, PaintEdits, PaintScrollBars,
// PaintItems, PaintMenus, PaintPanels); what a part does not cover falls to the system look.
#pragma once

#include "styles/ElementPainter.h"
#include "styles/SystemPainter.h"

#include <QHash>
#include <QPair>
#include <QSet>
#include <functional>

class TSeStyleSource;

class TStyledPainter : public TSystemPainter {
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
    using TSystemPainter::polish;

    // The state of the style object for a control's option state.
    static TSeState StateOf(const QStyleOption* option, bool pressed = false);

    // Draws Part for Widget in State. With the style manager's AnimationOnControls on, a change
    // of a widget's part between the normal, hot, pressed and focused states fades from the old
    // picture to the new one over FadeMilliseconds.
    bool DrawFading(QPainter* painter, TStyleElement part, const QRect& rect, TSeState state,
                    const QWidget* widget) const;
    static constexpr int FadeMilliseconds = 150;
    // Whether a part of Widget is fading now.
    bool IsFading(const QWidget* widget) const;
    // Tests: the clock of the fades, in milliseconds (nil: the real one).
    static void SetFadeClockForTesting(std::function<qint64()> clock);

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
    // The state each widget's part showed last, and since when it fades from the one before.
    struct TFade {
        TSeState From, To;
        qint64 Start;
    };
    mutable QHash<QPair<const QWidget*, int>, TFade> FFades;
    mutable QSet<const QWidget*> FWatched;
};

// The palette with every text role of every colour group set to Color (the colour a style
// font gives a part in its current state).
QPalette WithTextColor(QPalette palette, const QColor& color);
