#include "PageArea.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGroupBox>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWindow>

int FollowSpan(int start, int view, TSpan wanted, TSpan least)
{
    const TSpan span = wanted.Length <= view ? wanted : least;
    if (span.Length > view || span.Start < start)
        return span.Start;
    if (span.Start + span.Length > start + view)
        return span.Start + span.Length - view;
    return start;
}

namespace {

// Where Widget lies in the coordinates of its ancestor Ancestor.
QRect RectIn(const QWidget* widget, const QWidget* ancestor)
{
    return QRect(widget->mapTo(ancestor, QPoint(0, 0)), widget->size());
}

// Scrolls Area so that Wanted, or failing that Least, of its widget shows.
void Follow(QScrollArea* area, const QRect& wanted, const QRect& least)
{
    const QRect view(-area->widget()->pos(), area->viewport()->size());
    const int x = FollowSpan(view.x(), view.width(), {wanted.x(), wanted.width()}, {least.x(), least.width()});
    const int y = FollowSpan(view.y(), view.height(), {wanted.y(), wanted.height()}, {least.y(), least.height()});
    // A right-to-left area counts its horizontal scroll from the right.
    QScrollBar* across = area->horizontalScrollBar();
    across->setValue(across->value() + (area->isRightToLeft() ? view.x() - x : x - view.x()));
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->value() + y - view.y());
}

// The keyboard's moves of the focus and the wheel, for every widget of the application: a
// filter of the application sees a wheel event before Qt gives the focus to the widget under
// the pointer (a spin box, a combo box or a text edit take it by the wheel).
class TPageAreaInput : public QObject {
public:
    explicit TPageAreaInput(TPageArea* area) : QObject(area), FArea(area) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn && watched->isWidgetType()) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            auto* focus = static_cast<QWidget*>(watched);
            const bool byKeys = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                                reason == Qt::ShortcutFocusReason;
            if (byKeys && FArea->widget() && FArea->widget()->isAncestorOf(focus))
                FArea->ScrollIntoView(FArea->ControlOf(focus));
        } else if (event->type() == QEvent::Wheel && watched->isWindowType() &&
                   watched == FArea->window()->windowHandle()) {
            return WheelToPage(static_cast<QWheelEvent*>(event));
        }
        return false;
    }

private:
    // Hands the wheel over the page to the area where no control under the pointer has the focus;
    // answers whether it did.
    bool WheelToPage(QWheelEvent* wheel) const
    {
        QWidget* page = FArea->widget();
        // An open popup takes the wheel wherever it turns.
        if (!page || !FArea->Scrolls() || QApplication::activePopupWidget())
            return false;
        QWidget* top = FArea->window();
        QWidget* under = top->childAt(wheel->position().toPoint());
        if (!under || !page->isAncestorOf(under))
            return false;
        for (QWidget* w = under; w != page; w = w->parentWidget())
            if (w->hasFocus())
                return false;
        QWidget* viewport = FArea->viewport();
        QWheelEvent toPage(viewport->mapFrom(top, wheel->position()), wheel->globalPosition(), wheel->pixelDelta(),
                           wheel->angleDelta(), wheel->buttons(), wheel->modifiers(), wheel->phase(), wheel->inverted(),
                           wheel->source(), wheel->pointingDevice());
        QCoreApplication::sendEvent(viewport, &toPage);
        return true;
    }

    TPageArea* FArea;
};

} // namespace

TPageArea::TPageArea(QWidget* parent) : QScrollArea(parent) { new TPageAreaInput(this); }

bool TPageArea::Scrolls() const
{
    return horizontalScrollBar()->maximum() > horizontalScrollBar()->minimum() ||
           verticalScrollBar()->maximum() > verticalScrollBar()->minimum();
}

QWidget* TPageArea::ControlOf(QWidget* focus) const
{
    QWidget* control = focus;
    for (QWidget* p = focus->parentWidget(); p && p != widget(); p = p->parentWidget()) {
        QWidget* taker = p;
        while (taker->focusProxy())
            taker = taker->focusProxy();
        if (taker == focus)
            control = p;
    }
    return control;
}

void TPageArea::ScrollIntoView(QWidget* control)
{
    QWidget* page = widget();
    if (!page || !page->isAncestorOf(control))
        return;
    // The scroll areas within the page show the control first, the innermost first.
    for (QWidget* p = control->parentWidget(); p != page; p = p->parentWidget())
        if (auto* inner = qobject_cast<QScrollArea*>(p); inner && inner->widget() && inner->widget()->isAncestorOf(control)) {
            const QRect rect = RectIn(control, inner->widget());
            Follow(inner, rect, rect);
        }
    // Then this area: the control as far as the scroll areas it is in show it, with the group box
    // around it (outside them) where that fits.
    QRect shown = RectIn(control, page);
    QRect group;
    bool inGroup = false;
    for (QWidget* p = control->parentWidget(); p != page; p = p->parentWidget()) {
        if (auto* inner = qobject_cast<QAbstractScrollArea*>(p)) {
            shown &= RectIn(inner->viewport(), page);
            inGroup = false;
        } else if (!inGroup && qobject_cast<QGroupBox*>(p)) {
            group = RectIn(p, page);
            inGroup = true;
        }
    }
    if (shown.isEmpty())
        return;
    Follow(this, inGroup ? group : shown, shown);
}
