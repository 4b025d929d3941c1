// Scroll bars, track bars and progress bars.
#include "styles/StyledPainter.h"

#include <algorithm>
#include <QPainter>
#include <QStyleOption>

namespace {
using E = TStyleElement;

// A part of a complex control: pressed while the mouse holds it, hot while over it.
TSeState SubState(const QStyleOptionComplex* option, QStyle::SubControl sc)
{
    const bool active = option->activeSubControls & sc;
    return ElementState(option->state & QStyle::State_Enabled, active && (option->state & QStyle::State_Sunken),
                        active && (option->state & QStyle::State_MouseOver), false);
}

// A thin track of its natural thickness centred in Rect across the orientation.
QRect CenteredTrack(const QRect& rect, QSize natural, bool horizontal)
{
    QRect r = rect;
    if (horizontal) {
        const int h = natural.height() > 0 ? std::min(natural.height(), rect.height()) : rect.height();
        r.setHeight(h);
        r.moveTop(rect.top() + (rect.height() - h) / 2);
    } else {
        const int w = natural.width() > 0 ? std::min(natural.width(), rect.width()) : rect.width();
        r.setWidth(w);
        r.moveLeft(rect.left() + (rect.width() - w) / 2);
    }
    return r;
}

} // namespace

bool TStyledPainter::DrawRangeComplex(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                      const QWidget* widget) const
{
    if (control == CC_ScrollBar) {
        const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
        if (!bar || !FElements.Has(E::ScrollBarVertTrack))
            return false;
        const bool horizontal = bar->orientation == Qt::Horizontal;
        const TSeState disabled = option->state & State_Enabled ? TSeState::ssNormal : TSeState::ssDisabled;
        FElements.Draw(painter, horizontal ? E::ScrollBarHorzTrack : E::ScrollBarVertTrack, option->rect, disabled);
        const struct { SubControl sc; E part; } parts[] = {
            {SC_ScrollBarSubLine, horizontal ? E::ScrollBarLeftButton : E::ScrollBarUpButton},
            {SC_ScrollBarAddLine, horizontal ? E::ScrollBarRightButton : E::ScrollBarDownButton},
            {SC_ScrollBarSlider, horizontal ? E::ScrollBarHorzThumb : E::ScrollBarVertThumb}};
        for (const auto& p : parts) {
            if (!(bar->subControls & p.sc))
                continue;
            const QRect r = subControlRect(control, option, p.sc, widget);
            if (p.sc == SC_ScrollBarSlider && (bar->minimum == bar->maximum || !(option->state & State_Enabled)))
                continue;
            FElements.Draw(painter, p.part, r, SubState(option, p.sc));
        }
        return true;
    }
    if (control == CC_Slider) {
        const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option);
        if (!slider || !FElements.Has(E::TrackBarHorzTrack))
            return false;
        const bool horizontal = slider->orientation == Qt::Horizontal;
        const QRect groove = subControlRect(control, option, SC_SliderGroove, widget);
        const QRect handle = subControlRect(control, option, SC_SliderHandle, widget);
        const E track = horizontal ? E::TrackBarHorzTrack : E::TrackBarVertTrack;
        const E hot = horizontal ? E::TrackBarHorzTrackHot : E::TrackBarVertTrackHot;
        const TSeState disabled = option->state & State_Enabled ? TSeState::ssNormal : TSeState::ssDisabled;
        if (slider->subControls & SC_SliderGroove) {
            const QRect t = CenteredTrack(groove, FElements.NaturalSize(track), horizontal);
            FElements.Draw(painter, track, t, disabled);
            // The part from the minimum to the thumb is filled.
            QRect filled = t;
            const bool upsideDown = slider->upsideDown != !horizontal;
            if (horizontal) {
                if (upsideDown)
                    filled.setLeft(handle.center().x());
                else
                    filled.setRight(handle.center().x());
            } else if (upsideDown) {
                filled.setTop(handle.center().y());
            } else {
                filled.setBottom(handle.center().y());
            }
            if (option->state & State_Enabled)
                FElements.Draw(painter, hot, filled, disabled);
        }
        if (slider->subControls & SC_SliderTickmarks) {
            QStyleOptionSlider ticks(*slider);
            ticks.subControls = SC_SliderTickmarks;
            QProxyStyle::drawComplexControl(control, &ticks, painter, widget);
        }
        if (slider->subControls & SC_SliderHandle)
            FElements.Draw(painter, horizontal ? E::TrackBarHorzThumb : E::TrackBarVertThumb, handle,
                           ElementState(option->state & State_Enabled,
                                        (option->activeSubControls & SC_SliderHandle) && (option->state & State_Sunken),
                                        (option->activeSubControls & SC_SliderHandle) && (option->state & State_MouseOver),
                                        option->state & State_HasFocus));
        return true;
    }
    return false;
}

bool TStyledPainter::DrawRangeControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                      const QWidget*) const
{
    const auto* bar = qstyleoption_cast<const QStyleOptionProgressBar*>(option);
    if (!bar || !FElements.Has(E::ProgressBarHorzFrame))
        return false;
    const bool horizontal = option->state & State_Horizontal;
    const TSeState state = option->state & State_Enabled ? TSeState::ssNormal : TSeState::ssDisabled;
    switch (element) {
    case CE_ProgressBarGroove:
        return FElements.Draw(painter, horizontal ? E::ProgressBarHorzFrame : E::ProgressBarVertFrame, option->rect,
                              state);
    case CE_ProgressBarContents: {
        const E frame = horizontal ? E::ProgressBarHorzFrame : E::ProgressBarVertFrame;
        const QMargins m = FElements.Margins(frame);
        const int inset = std::max(1, std::min({m.left(), m.top(), 2}) - 1);
        const QRect inner = option->rect.adjusted(inset, inset, -inset, -inset);
        const int length = horizontal ? inner.width() : inner.height();
        QRect fill = inner;
        if (bar->minimum == bar->maximum) {
            fill = MarqueeBlock(inner, horizontal, MarqueeTime());
        } else {
            const qint64 range = qint64(bar->maximum) - bar->minimum;
            const int done = int(std::clamp<qint64>(length * (qint64(bar->progress) - bar->minimum) / range, 0, length));
            if (horizontal) {
                if (bar->invertedAppearance)
                    fill.setLeft(inner.right() - done + 1);
                else
                    fill.setWidth(done);
            } else if (bar->invertedAppearance) {
                fill.setHeight(done);
            } else {
                fill.setTop(inner.bottom() - done + 1);
            }
        }
        if (fill.width() > 0 && fill.height() > 0)
            FElements.Draw(painter, horizontal ? E::ProgressBarHorzBar : E::ProgressBarVertBar, fill, state);
        return true;
    }
    default:
        return false;
    }
}
