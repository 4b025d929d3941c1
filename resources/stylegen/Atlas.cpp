/*
 * Packs pieces left to right into rows of the 1x packing width, recording each piece's rectangle
 * by key along with its draw function. Rendering scales every rectangle with half-to-even rounding
 * and lets each piece draw clipped to its scaled box, so every scale shares one layout. The image
 * height comes from the packing cursor, so all Add calls must come before Render or RenderBitmap.
 */
#include "stylegen/Atlas.h"

#include "rtl/SysUtils.h"
#include "style-engine/StyleBitmap.h"

#include <QPainter>
#include <cmath>
#include <cstring>

namespace stylegen {

namespace {
// Round half to even, as the run-time library does.
int RoundEven(double v) { return int(std::nearbyint(v)); }
constexpr int Gap = 2; // free pixels around every piece, so scaled rectangles never touch
} // namespace

TRect ScaleRect(const TRect& r, double factor)
{
    const int left = RoundEven(r.Left * factor);
    const int top = RoundEven(r.Top * factor);
    // Width and height are rounded on their own, not taken from a scaled right edge, so equal
    // pieces stay equal: a 3-wide piece at 1.5 is 4 wide whether it starts at 2 (left 3) or at 3
    // (left 4).
    return TRect(left, top, left + RoundEven((r.Right - r.Left) * factor),
                 top + RoundEven((r.Bottom - r.Top) * factor));
}

QString ScaleSuffix(double scale)
{
    if (scale == 1.5)
        return "15x";
    if (scale == 2.0)
        return "20x";
    if (scale == 3.0)
        return "30x";
    return QString();
}

Atlas::Atlas(QString stem, int width) : FStem(std::move(stem)), FWidth(width) {}

TRect Atlas::Add(const QString& key, int width, int height, PieceDraw draw)
{
    // Wraps when the piece plus its gap overflows, e.g. width 100, FX 60, piece 40 gives 102; the
    // FX > 1 test keeps a too-wide piece at the start of a fresh row instead of wrapping again.
    if (FX + width + Gap > FWidth && FX > 1) {
        FX = 1;
        FY += FRowHeight + Gap;
        FRowHeight = 0;
    }
    const TRect r(FX, FY, FX + width, FY + height);
    FX += width + Gap;
    FRowHeight = std::max(FRowHeight, height);
    FPieces.push_back({r, std::move(draw)});
    FRects[key] = r;
    return r;
}

TRect Atlas::RectOf(const QString& key) const
{
    auto it = FRects.find(key);
    if (it == FRects.end())
        throw Exception(QString("No piece %1 in %2").arg(key, FStem));
    return it->second;
}

QString Atlas::ImageName(double scale) const { return FStem + ScaleSuffix(scale) + ".png"; }

QImage Atlas::Render(double scale) const
{
    const int height = FY + FRowHeight + 1;
    // Rounds up so a fractional scaled size keeps its last partial pixel.
    QImage image(int(std::ceil(FWidth * scale)), int(std::ceil(height * scale)), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    for (const Piece& piece : FPieces) {
        const TRect r = ScaleRect(piece.rect, scale);
        const QRectF target(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
        p.save();
        p.setClipRect(target);
        piece.draw(p, target, scale);
        p.restore();
    }
    p.end();
    return image;
}

std::unique_ptr<TseBitmap> Atlas::RenderBitmap(double scale) const
{
    const QImage image = Render(scale);
    auto bitmap = std::make_unique<TseBitmap>();
    bitmap->SetSize(image.width(), image.height());
    // Both hold blue, green, red, alpha bytes, premultiplied; the style image counts rows from
    // the top through ScanLine.
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(bitmap->ScanLine(y), image.constScanLine(y), size_t(image.width()) * 4);
    bitmap->SetName(ImageName(scale));
    return bitmap;
}

} // namespace stylegen
