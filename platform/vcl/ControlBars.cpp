/*
 * Stacks bands in a box layout, each wrapped in a holder widget whose left margin leaves room for
 * a grip. The bar paints a background and then dotted grips in those margins. Bands go in before
 * the trailing stretch, so they pack toward the start. FBands counts them, and it is also the
 * stretch's index.
 */
#include "vcl/ControlBars.h"

#include "vcl/ExceptionGuard.h"
#include "vcl/StyleHooks.h"

#include <QBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QStyleOption>

namespace {
constexpr int GripWidth = 8;
} // namespace

TBandBar::TBandBar(Qt::Orientation orientation, bool gradient, QWidget* parent)
    : QWidget(parent),
      FLayout(new QBoxLayout(orientation == Qt::Horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, this)),
      FGradient(gradient)
{
    FLayout->setContentsMargins(2, 2, 2, 2);
    FLayout->setSpacing(2);
    // The stretch takes the spare room after the bands.
    FLayout->addStretch(1);
}

void TBandBar::AddBand(QWidget* band)
{
    // Each band sits right of its grip.
    auto* holder = new QWidget;
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(GripWidth, 0, 0, 0);
    row->addWidget(band);
    // Inserting at index FBands puts the band after earlier bands but before the stretch.
    FLayout->insertWidget(FBands++, holder);
}

void TBandBar::paintEvent(QPaintEvent*)
{
    Guarded([this] {
        QPainter painter(this);
        QStyleOption option;
        option.initFrom(this);
        // The gradient is drawn only when asked for and the widget's style is not hooked.
        // Otherwise the style hook draws the tool bar background.
        if (FGradient && !IsStyleHooked(this)) {
            QLinearGradient gradient(rect().topLeft(), rect().bottomLeft());
            gradient.setColorAt(0, palette().color(QPalette::Light));
            gradient.setColorAt(1, palette().color(QPalette::Button));
            painter.fillRect(rect(), gradient);
        } else {
            DrawStyleHook(PE_VclToolBar, option, painter, this);
        }
        // The grips: two dotted lines left of each band.
        for (int i = 0; i < FBands; ++i) {
            // Layout items 0 to FBands-1 are the holders. Dots every 3 px at x offsets 2 and 5
            // fall inside the 8 px grip margin.
            const QRect band = FLayout->itemAt(i)->geometry();
            painter.setPen(palette().color(QPalette::Mid));
            for (int y = band.top() + 3; y < band.bottom() - 2; y += 3) {
                painter.drawPoint(band.left() + 2, y);
                painter.drawPoint(band.left() + 5, y);
            }
        }
    });
}
