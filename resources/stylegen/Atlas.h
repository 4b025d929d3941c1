// Pieces of a style drawn into a few images: each piece has a size at 96 dots per inch and a
// painter function that draws it into any scale, so one description gives the 1x image and its
// 1.5x, 2.0x and 3.0x copies with matching rectangles.
#pragma once

#include "rtl/Types.h"

#include <QImage>
#include <QRectF>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QPainter;
class TseBitmap;

namespace stylegen {

// Draws a piece into Rect (already scaled and placed) at Scale.
using PieceDraw = std::function<void(QPainter& p, const QRectF& rect, double scale)>;

// The rectangle of a rectangle of the 1x image in a copy of the given scale, rounded as the
// designer rounds its variants (half to even), so the scaled links match the scaled images.
TRect ScaleRect(const TRect& r, double factor);

class Atlas {
public:
    // Stem is the image name without ".png"; Width is the packing width at 1x.
    Atlas(QString stem, int width);

    // Adds a piece of Width x Height pixels at 1x; answers its rectangle in the 1x image.
    TRect Add(const QString& key, int width, int height, PieceDraw draw);
    bool Has(const QString& key) const { return FRects.count(key) != 0; }
    TRect RectOf(const QString& key) const; // raises when unknown

    const QString& Stem() const { return FStem; }
    QString ImageName(double scale) const; // "controls.png", "controls15x.png", ...
    // The image at Scale, premultiplied ARGB.
    QImage Render(double scale) const;
    // The same as a style image named ImageName(Scale).
    std::unique_ptr<TseBitmap> RenderBitmap(double scale) const;

private:
    struct Piece {
        TRect rect;
        PieceDraw draw;
    };
    QString FStem;
    int FWidth;
    int FX = 1, FY = 1, FRowHeight = 0;
    std::vector<Piece> FPieces;
    std::map<QString, TRect> FRects;
};

// The suffix of a scale: "" for 1, "15x", "20x", "30x".
QString ScaleSuffix(double scale);

} // namespace stylegen
