/*
 * Checks picture sizes against two caps and words the refusal: a side cap of TBitmap::MaxDimension
 * and a byte cap, at four bytes a pixel, that is the smaller of TBitmap::MaxPixelBytes and Qt's
 * image reader allocation limit. PictureLimits reads both on each call, so PictureFits and
 * PictureTooLargeMessage quote the same limits the check used.
 */
#include "designer/PictureLimits.h"

#include "graphics/Bitmap.h"

#include <QImageReader>
#include <algorithm>

namespace {

struct TPictureLimits {
    qint64 Side;  // pixels, wide and high
    qint64 Bytes; // at four bytes a pixel
};

TPictureLimits PictureLimits()
{
    qint64 bytes = TBitmap::MaxPixelBytes;
    // A positive reader limit is in megabytes and is shifted into bytes, so 256 becomes 268435456;
    // when the reader has no limit, only the bitmap cap applies.
    if (const int reader = QImageReader::allocationLimit(); reader > 0) // MB; 0: none
        bytes = std::min(bytes, qint64(reader) << 20);
    return {TBitmap::MaxDimension, bytes};
}

} // namespace

// Adds one byte short of a megabyte before shifting, so 1 byte gives 1 and 1048577 bytes give 2.
QString MegaBytes(qint64 Bytes) { return QString::number((Bytes + (1 << 20) - 1) >> 20); }

bool PictureFits(qint64 Width, qint64 Height)
{
    const TPictureLimits limits = PictureLimits();
    Width = std::max<qint64>(Width, 0);
    Height = std::max<qint64>(Height, 0);
    // After negative sides are clamped to 0, a 1000 x 1000 picture needs 4000000 bytes and fits
    // when that is within the byte cap and each side is within the side cap.
    return Width <= limits.Side && Height <= limits.Side && Width * Height * 4 <= limits.Bytes;
}

bool PictureSizeAllowed(qint64 OldWidth, qint64 OldHeight, qint64 NewWidth, qint64 NewHeight)
{
    return PictureFits(NewWidth, NewHeight) || (NewWidth <= OldWidth && NewHeight <= OldHeight);
}

QString PictureTooLargeMessage(const QString& Subject, qint64 Width, qint64 Height, const QString& Detail)
{
    const TPictureLimits limits = PictureLimits();
    return QStringLiteral("%1 is too large: %2 x %3 pixels%4; a picture may be at most %5 pixels wide and high and "
                          "take at most %6 MB.")
        .arg(Subject)
        .arg(Width)
        .arg(Height)
        .arg(Detail)
        .arg(limits.Side)
        .arg(MegaBytes(limits.Bytes));
}
