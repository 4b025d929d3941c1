/*
 * Steps an integer position within a range and provides the arrow-half widget that does it by
 * mouse. UpDownStep does the arithmetic alone. Click feeds it the widget's position, range,
 * increment and wrap, and SetPosition clamps the result, writes it into the associated edit and
 * repaints. A press records the half under the cursor in FPressed, painting shows that half
 * sunken, and a release over the same half makes the click. Any exception thrown while painting or
 * handling the mouse is caught by Guarded and reported.
 */
#include "vcl/UpDown.h"

#include "vcl/ExceptionGuard.h"
#include "vcl/StyleHooks.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>
#include <algorithm>

int UpDownStep(int position, int min, int max, int increment, bool up, bool wrap)
{
    // The sum is done in long long so a step past the int range still compares. For example,
    // 2147483647 + 5 is above a max of 2147483647 and gives max, not a wrapped negative value.
    const long long next = (long long)position + (up ? increment : -(long long)increment);
    if (next > max)
        return wrap ? min : max;
    if (next < min)
        return wrap ? max : min;
    return int(next);
}

TUpDown::TUpDown(Qt::Orientation orientation, QWidget* parent) : QWidget(parent), FOrientation(orientation)
{
    setAttribute(Qt::WA_Hover);
}

void TUpDown::SetPosition(int position)
{
    // The upper bound std::max(FMin, FMax) keeps the clamp bounds in order when max is set below
    // min; the position then becomes min.
    FPosition = std::clamp(position, FMin, std::max(FMin, FMax));
    if (FAssociate)
        FAssociate->setText(QString::number(FPosition));
    update();
}

void TUpDown::SetRange(int min, int max)
{
    FMin = min;
    FMax = max;
    // Re-clamps the current position to the new range and refreshes the edit with it.
    SetPosition(FPosition);
}

void TUpDown::SetAssociate(QLineEdit* edit)
{
    FAssociate = edit;
    if (edit)
        QObject::connect(edit, &QObject::destroyed, this, [this] { FAssociate = nullptr; });
    // Shows the current position in the newly associated edit at once.
    SetPosition(FPosition);
}

void TUpDown::Click(bool up) { SetPosition(UpDownStep(FPosition, FMin, FMax, FIncrement, up, FWrap)); }

QSize TUpDown::sizeHint() const { return FOrientation == Qt::Vertical ? QSize(17, 22) : QSize(34, 17); }

QRect TUpDown::HalfRect(int half) const
{
    if (FOrientation == Qt::Vertical) {
        // For a height of 22 the first half covers rows 0 to 10 and the second rows 11 to 21; an
        // odd pixel always goes to the second half.
        const int h = height() / 2;
        return half == 0 ? QRect(0, 0, width(), h) : QRect(0, h, width(), height() - h);
    }
    const int w = width() / 2;
    return half == 0 ? QRect(0, 0, w, height()) : QRect(w, 0, width() - w, height());
}

int TUpDown::HalfAt(QPoint point) const
{
    for (int half : {0, 1})
        if (HalfRect(half).contains(point))
            return half;
    return -1;
}

void TUpDown::paintEvent(QPaintEvent*)
{
    Guarded([this] {
        QPainter painter(this);
        const QPoint mouse = mapFromGlobal(QCursor::pos());
        for (int half : {0, 1}) {
            QStyleOption option;
            option.initFrom(this);
            option.rect = HalfRect(half);
            // initFrom marks the whole widget as hovered, so the flag is cleared here and set
            // again only on the half under the cursor.
            option.state &= ~QStyle::State_MouseOver;
            if (underMouse() && option.rect.contains(mouse))
                option.state |= QStyle::State_MouseOver;
            if (FPressed == half)
                option.state |= QStyle::State_Sunken;
            const QStyle::PrimitiveElement element =
                FOrientation == Qt::Vertical ? (half == 0 ? PE_VclArrowButtonUp : PE_VclArrowButtonDown)
                                             : (half == 0 ? PE_VclArrowButtonLeft : PE_VclArrowButtonRight);
            DrawStyleHook(element, option, painter, this);
        }
    });
}

void TUpDown::mousePressEvent(QMouseEvent* event)
{
    Guarded([this, event] {
        if (event->button() == Qt::LeftButton && isEnabled()) {
            FPressed = HalfAt(event->position().toPoint());
            update();
        }
    });
}

void TUpDown::mouseReleaseEvent(QMouseEvent* event)
{
    Guarded([this, event] {
        // FPressed is reset on every release, so a press that ends outside its half leaves nothing
        // sunken and clicks nothing.
        const int pressed = FPressed;
        FPressed = -1;
        update();
        if (pressed >= 0 && HalfAt(event->position().toPoint()) == pressed)
            // Vertical: the upper half goes up; horizontal: the right half does.
            Click(FOrientation == Qt::Vertical ? pressed == 0 : pressed == 1);
    });
}
