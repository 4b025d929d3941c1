// The system look: Qt's Fusion, but for marquee progress bars. Fusion animates a busy bar on its
// own, repainting it (and all it lies on) sixty times a second for as long as it shows; here a
// marquee is a block that moves with the clock each time its owner repaints it, as in a style.
#pragma once

#include <QProxyStyle>
#include <optional>

// The block of a marquee progress bar within its Contents at a time in milliseconds: a quarter of
// the bar running along it (upwards when vertical), then coming in again.
QRect MarqueeBlock(const QRect& contents, bool horizontal, qint64 msecs);
// The time marquee blocks are drawn at, in milliseconds: the clock's, or the one fixed here (for
// pictures that come out the same each time); none given, the clock's again.
qint64 MarqueeTime();
void FixMarqueeTime(std::optional<qint64> msecs);

class TSystemPainter : public QProxyStyle {
public:
    TSystemPainter();

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    // A track bar's groove, tick marks and thumb each on a painter state of their own: Fusion
    // draws the ticks with what its groove left on the painter, which differs the first time a
    // groove of a size is drawn (the ticks of the first track bar came out in the highlight's
    // colour once, and grey afterwards).
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
};
