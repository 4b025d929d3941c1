// Drawing shared by the designer's image views.
#pragma once

#include <QImage>

class TBitmap;

// 8 x 8 cells: opaque white where (x div 8 + y div 8) is even, opaque grey 176 elsewhere.
QImage Checkerboard(int Width, int Height);
// A style image as Qt draws it: its colour bytes taken as premultiplied by its alpha, the way
// the style engine blends images.
QImage BlendedImage(const TBitmap& Image);
// The image over a checkerboard of its size.
QImage OverCheckerboard(const TBitmap& Image);
