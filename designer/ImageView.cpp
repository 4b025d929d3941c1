// The image view of the images panel.
#include "designer/MainWindow.h"

#include "designer/DesignerPaint.h"
#include "style-engine/StyleBitmap.h"
#include "vcl/ExceptionGuard.h"

#include <QPaintEvent>
#include <QPainter>

void TfrmMain::ImageViewPaint(QPainter& Painter, const QRect& Clip)
{
    Painter.fillRect(Clip, palette().color(QPalette::Window));
    // The image blended over a checkerboard; its own flags stay as they are.
    if (FSelectedBitmap && !FSelectedBitmap->Empty())
        Painter.drawImage(0, 0, OverCheckerboard(*FSelectedBitmap));
}

TImageView::TImageView(TfrmMain& Owner, QWidget* Parent) : QWidget(Parent), FOwner(Owner)
{
    setObjectName(QStringLiteral("ImageView"));
    resize(100, 100);
}

void TImageView::paintEvent(QPaintEvent* Event)
{
    Guarded([&] {
        QPainter painter(this);
        FOwner.ImageViewPaint(painter, Event->rect());
    });
}
