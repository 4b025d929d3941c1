// The image view of the images panel.
#include "designer/MainWindow.h"

#include "style-engine/StyleBitmap.h"
#include "vcl/ExceptionGuard.h"

#include <QPaintEvent>
#include <QPainter>

void TfrmMain::ImageViewPaint(QPainter& Painter, const QRect& Clip)
{
    // A checkerboard of 8-pixel squares shows through transparent pixels.
    constexpr int cell = 8;
    for (int y = Clip.top() / cell * cell; y <= Clip.bottom(); y += cell)
        for (int x = Clip.left() / cell * cell; x <= Clip.right(); x += cell)
            Painter.fillRect(x, y, cell, cell, ((x + y) / cell) % 2 ? QColor(0xCC, 0xCC, 0xCC) : Qt::white);
    if (FSelectedBitmap && !FSelectedBitmap->Empty())
        Painter.drawImage(0, 0, FSelectedBitmap->ToQImage());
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
