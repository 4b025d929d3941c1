/*
 * Draws Qt's Fusion look, except for busy progress bars and track bars with tick marks. A busy bar
 * (minimum equal to maximum) is drawn as a full bar the size of the MarqueeBlock at MarqueeTime,
 * so its position follows the clock only when its owner repaints it. A track bar with ticks is
 * drawn one part at a time so each part starts from the same painter state. FixMarqueeTime pins
 * the time for repeatable pictures.
 */
#include "styles/SystemPainter.h"

#include <QDateTime>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>
#include <algorithm>

QRect MarqueeBlock(const QRect& contents, bool horizontal, qint64 msecs)
{
    const int length = horizontal ? contents.width() : contents.height();
    const int block = std::max(8, length / 4);
    // The block advances one pixel every 15 ms, from wholly before the start (pos -block) to the
    // end, then wraps. For a width of 100, block is 25, the cycle is 125 px (1875 ms), and at 750
    // ms pos is 25.
    const int pos = int(msecs / 15 % (length + block)) - block;
    const QRect r = horizontal ? QRect(contents.left() + pos, contents.top(), block, contents.height())
                               : QRect(contents.left(), contents.bottom() - pos - block, contents.width(), block);
    // Cutting to the contents shrinks the block at either end of its run and empties it while it
    // lies wholly outside.
    return r.intersected(contents);
}

namespace {
// A function-local static, so it is created on first use rather than at static initialisation.
std::optional<qint64>& FixedMarqueeTime()
{
    static std::optional<qint64> fixed;
    return fixed;
}
} // namespace

qint64 MarqueeTime() { return FixedMarqueeTime().value_or(QDateTime::currentMSecsSinceEpoch()); }

void FixMarqueeTime(std::optional<qint64> msecs) { FixedMarqueeTime() = msecs; }

TSystemPainter::TSystemPainter() : QProxyStyle(QStyleFactory::create("Fusion")) {}

void TSystemPainter::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const
{
    const auto* bar = qstyleoption_cast<const QStyleOptionProgressBar*>(option);
    // Only a busy bar, whose minimum equals its maximum, is drawn as a moving block; every other
    // element goes to Fusion unchanged.
    if (element != CE_ProgressBarContents || !bar || bar->minimum != bar->maximum) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    const QRect block = MarqueeBlock(option->rect, option->state & State_Horizontal, MarqueeTime());
    if (block.isEmpty())
        return;
    // The block is a full bar of its size, drawn at the origin: Fusion turns a vertical bar about it.
    QStyleOptionProgressBar full(*bar);
    full.rect = QRect(QPoint(), block.size());
    full.minimum = 0;
    // A range of 0 to 1 at progress 1 makes Fusion fill the whole of the smaller rect.
    full.maximum = 1;
    full.progress = 1;
    painter->save();
    painter->translate(block.topLeft());
    QProxyStyle::drawControl(element, &full, painter, widget);
    painter->restore();
}

void TSystemPainter::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                        const QWidget* widget) const
{
    const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_Slider || !slider || !(slider->subControls & SC_SliderTickmarks)) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    // In Fusion's order: groove, ticks, then the thumb over them.
    for (SubControls part : {SubControls(SC_SliderGroove), SubControls(SC_SliderTickmarks),
                             slider->subControls & ~SubControls(SC_SliderGroove | SC_SliderTickmarks)}) {
        // Parts the caller did not ask for are skipped, so the third set may be empty or hold only
        // the handle.
        if (!(slider->subControls & part))
            continue;
        QStyleOptionSlider one(*slider);
        one.subControls = slider->subControls & part;
        // Saving and restoring around each part keeps one part's pens and brushes from reaching
        // the next.
        painter->save();
        QProxyStyle::drawComplexControl(control, &one, painter, widget);
        painter->restore();
    }
}
