/*
 * Turns style bitmaps into Qt images for the designer's views. BlendedImage copies the pixel rows
 * unchanged into a premultiplied ARGB image, and OverCheckerboard paints that copy over a
 * checkerboard of the same size so transparent parts show the cells.
 */
#include "designer/DesignerPaint.h"

#include "graphics/Bitmap.h"

#include <QPainter>
#include <cstring>

QImage Checkerboard(int Width, int Height)
{
    // Negative sizes clamp to zero, giving an empty image whose loops never run.
    QImage board(std::max(0, Width), std::max(0, Height), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < board.height(); ++y) {
        auto* row = reinterpret_cast<uint32_t*>(board.scanLine(y));
        for (int x = 0; x < board.width(); ++x)
            row[x] = ((x / 8 + y / 8) % 2 == 0) ? 0xFFFFFFFFu : 0xFFB0B0B0u;
    }
    return board;
}

QImage BlendedImage(const TBitmap& Image)
{
    if (Image.Empty())
        return QImage();
    QImage image(Image.Width(), Image.Height(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < Image.Height(); ++y)
        std::memcpy(image.scanLine(y), Image.ScanLine(y), size_t(Image.Width()) * 4);
    return image;
}

QImage OverCheckerboard(const TBitmap& Image)
{
    QImage board = Checkerboard(Image.Width(), Image.Height());
    if (!Image.Empty()) {
        QPainter p(&board);
        // QPainter's default source-over mode blends the premultiplied pixels onto the cells.
        p.drawImage(0, 0, BlendedImage(Image));
    }
    return board;
}
