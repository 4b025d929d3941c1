/*
 * Attaches one event filter to a list of widgets and reruns a measuring function on font, style,
 * polish and show or hide events. The filter is a child of the first widget, so it and the
 * function are deleted with that widget.
 */
#include "vcl/FontFollower.h"

#include <QEvent>
#include <QWidget>

namespace {

class TFontFollower : public QObject {
public:
    TFontFollower(std::initializer_list<QWidget*> watched, std::function<void()> measure)
        : QObject(*watched.begin()), FMeasure(std::move(measure))
    {
        for (QWidget* w : watched)
            w->installEventFilter(this);
        Measure();
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::FontChange:
        case QEvent::StyleChange:
        case QEvent::Polish:
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
            Measure();
            break;
        default:
            break;
        }
        // Returning false lets every event go on to its widget.
        return false;
    }

private:
    void Measure()
    {
        // A measure that changes a font or shows a widget sends events back here while it runs;
        // those are dropped instead of recursing.
        if (FMeasuring)
            return;
        FMeasuring = true;
        FMeasure();
        FMeasuring = false;
    }

    std::function<void()> FMeasure;
    bool FMeasuring = false;
};

} // namespace

void FollowFont(std::initializer_list<QWidget*> watched, std::function<void()> measure)
{
    // The constructor takes the first widget as parent, so an empty list must not reach it.
    if (watched.size() == 0)
        return;
    new TFontFollower(watched, std::move(measure));
}
