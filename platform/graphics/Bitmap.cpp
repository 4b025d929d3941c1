/*
 * Keeps a bitmap as 32-bit pixels, four bytes each in blue, green, red, alpha order, with rows
 * stored bottom-up. It moves pixels to and from QImage and encoded PNG or BMP data. Allocate
 * refuses any size ValidSize rejects, and file and stream loads cap the byte count at
 * MaxPixelBytes before decoding. The alpha format records whether alpha is ignored, straight or
 * premultiplied. SetAlphaFormat rewrites the pixels only when entering or leaving premultiplied,
 * and the encoders divide premultiplied colours back. Type information for the class and its three
 * enumerations is built once, on first request.
 */
#include "graphics/Bitmap.h"

#include "graphics/Canvas.h"
#include "rtl/Classes.h"
#include "rtl/SaveFileStream.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <algorithm>
#include <cassert>
#include <cstring>

namespace {

// Rounded x / 255 for x in 0 .. 255 * 255.
inline uint32_t Div255(uint32_t x)
{
    // Adding the high byte before the last shift stands in for a division. For example, 255 * 255
    // = 65025 becomes 65153; 65153 >> 8 = 254, and (65153 + 254) >> 8 = 255.
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// A premultiplied colour byte divided back by its alpha (1 .. 255), rounded.
inline uint8_t Unpremultiply(uint32_t c, uint32_t a) { return uint8_t(std::min<uint32_t>(255, (c * 255u + a / 2) / a)); }

// The colour bytes of N bytes of pixels divided back by their alpha.
void UnpremultiplyBytes(uint8_t* p, int64_t n)
{
    // Alpha 255 leaves colours as they are, and alpha 0 is skipped, which keeps Unpremultiply from
    // dividing by zero. Colour 64 at alpha 128 becomes (16320 + 64) / 128 = 128, and colours above
    // their alpha are capped at 255.
    for (int64_t i = 0; i < n; i += 4) {
        const uint32_t a = p[i + 3];
        if (a == 255 || a == 0)
            continue;
        for (int c = 0; c < 3; ++c)
            p[i + c] = Unpremultiply(p[i + c], a);
    }
}

} // namespace

template <> PTypeInfo TypeInfoOf<TPixelFormat>()
{
    static const auto t = MakeEnumType("TPixelFormat", {"pfDevice", "pf1bit", "pf4bit", "pf8bit", "pf15bit", "pf16bit",
                                                        "pf24bit", "pf32bit", "pfCustom"});
    return t.get();
}

template <> PTypeInfo TypeInfoOf<TAlphaFormat>()
{
    static const auto t = MakeEnumType("TAlphaFormat", {"afIgnored", "afDefined", "afPremultiplied"});
    return t.get();
}

template <> PTypeInfo TypeInfoOf<TTransparentMode>()
{
    static const auto t = MakeEnumType("TTransparentMode", {"tmAuto", "tmFixed"});
    return t.get();
}

const TClassInfo* TBitmap::StaticClassInfo()
{
    static const TClassInfo* info = TClassInfoBuilder<TBitmap>("TBitmap", TPersistent::StaticClassInfo()).Build();
    return info;
}

bool TBitmap::ValidSize(int64_t width, int64_t height)
{
    // The product is formed in 64 bits, so a large width times height is compared against
    // MaxPixelBytes rather than wrapping; negative sizes fail.
    return width >= 0 && height >= 0 && width <= MaxDimension && height <= MaxDimension &&
        width * height * 4 <= MaxPixelBytes;
}

TBitmap::TBitmap() = default;

TBitmap::TBitmap(int32_t width, int32_t height) { SetSize(width, height); }

TBitmap::~TBitmap() = default;

void TBitmap::Assign(const TPersistent* source)
{
    // Pixels, formats and transparency settings are copied, but the canvas is not. Assigning a
    // bitmap to itself returns at once, and a source that is not a bitmap goes to the base class.
    if (const TBitmap* b = DynamicCast<TBitmap>(source)) {
        if (b == this)
            return;
        FWidth = b->FWidth;
        FHeight = b->FHeight;
        FPixels = b->FPixels;
        FPixelFormat = b->FPixelFormat;
        FAlphaFormat = b->FAlphaFormat;
        FTransparent = b->FTransparent;
        FTransparentMode = b->FTransparentMode;
        FTransparentColor = b->FTransparentColor;
        return;
    }
    TPersistent::Assign(source);
}

void TBitmap::Allocate(int32_t width, int32_t height)
{
    if (!ValidSize(width, height))
        throw EInvalidGraphicOperation(QString("Invalid bitmap size %1 x %2").arg(width).arg(height));
    std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4, 0);
    FPixels.swap(pixels);
    FWidth = width;
    FHeight = height;
}

void TBitmap::SetSize(int32_t width, int32_t height)
{
    if (width == FWidth && height == FHeight)
        return;
    if (!ValidSize(width, height))
        throw EInvalidGraphicOperation(QString("Invalid bitmap size %1 x %2").arg(width).arg(height));
    std::vector<uint8_t> old;
    old.swap(FPixels);
    const int32_t oldWidth = FWidth;
    const int32_t oldHeight = FHeight;
    Allocate(width, height);
    // Only the overlap is copied, aligned at the top left. Old row y sits at storage row oldHeight
    // - 1 - y because rows are stored bottom-up. Growing 2 x 2 to 3 x 4 keeps the first two pixels
    // of the top two rows; every other byte is zero.
    const int32_t w = std::min(width, oldWidth);
    const int32_t h = std::min(height, oldHeight);
    for (int32_t y = 0; y < h; ++y)
        std::memcpy(ScanLine(y), old.data() + size_t(oldHeight - 1 - y) * size_t(oldWidth) * 4, size_t(w) * 4);
}

void TBitmap::SetAlphaFormat(TAlphaFormat format)
{
    if (format == FAlphaFormat)
        return;
    // Only changes to or from afPremultiplied touch the pixels; switching between afIgnored and
    // afDefined changes the flag alone.
    if (format == TAlphaFormat::afPremultiplied)
        PremultiplyPixels(*this);
    else if (FAlphaFormat == TAlphaFormat::afPremultiplied)
        UnpremultiplyPixels(*this);
    FAlphaFormat = format;
}

TColor TBitmap::TransparentColor() const
{
    // In tmAuto the colour comes from x 0 of the last row, which is the first row in storage. Its
    // bytes 2, 1 and 0 become red, green and blue.
    if (FTransparentMode == TTransparentMode::tmFixed)
        return FTransparentColor;
    if (Empty())
        return clDefault;
    const uint32_t p = Pixel(0, FHeight - 1);
    return RGB(uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p));
}

void TBitmap::SetTransparentColor(TColor color)
{
    FTransparentColor = color;
    FTransparentMode = TTransparentMode::tmFixed;
}

uint8_t* TBitmap::ScanLine(int32_t y)
{
    // With height 3, row 0 starts at byte offset 2 * width * 4. Rows out of range and zero-width
    // bitmaps throw instead of yielding a pointer.
    if (y < 0 || y >= FHeight || FWidth <= 0)
        throw EInvalidGraphicOperation(QString("Scan line index out of range"));
    return FPixels.data() + size_t(FHeight - 1 - y) * size_t(FWidth) * 4;
}

const uint8_t* TBitmap::ScanLine(int32_t y) const { return const_cast<TBitmap*>(this)->ScanLine(y); }

uint32_t TBitmap::Pixel(int32_t x, int32_t y) const
{
    // Only an assertion checks x and y, so callers must keep them in range. The bytes are joined
    // low byte first on any host.
    assert(x >= 0 && x < FWidth && y >= 0 && y < FHeight);
    const uint8_t* p = FPixels.data() + (size_t(FHeight - 1 - y) * size_t(FWidth) + size_t(x)) * 4;
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

void TBitmap::SetPixel(int32_t x, int32_t y, uint32_t value)
{
    assert(x >= 0 && x < FWidth && y >= 0 && y < FHeight);
    uint8_t* p = FPixels.data() + (size_t(FHeight - 1 - y) * size_t(FWidth) + size_t(x)) * 4;
    p[0] = uint8_t(value);
    p[1] = uint8_t(value >> 8);
    p[2] = uint8_t(value >> 16);
    p[3] = uint8_t(value >> 24);
}

TCanvas* TBitmap::Canvas()
{
    if (!FCanvas)
        FCanvas = std::make_unique<TCanvas>(this);
    return FCanvas.get();
}

QImage TBitmap::ToQImage() const
{
    // afIgnored maps to Format_RGB32, which expects alpha 255, so the copy loop below overwrites
    // each alpha byte.
    QImage::Format format = QImage::Format_RGB32;
    if (FAlphaFormat == TAlphaFormat::afDefined)
        format = QImage::Format_ARGB32;
    else if (FAlphaFormat == TAlphaFormat::afPremultiplied)
        format = QImage::Format_ARGB32_Premultiplied;
    if (Empty())
        return QImage();
    QImage image(FWidth, FHeight, format);
    for (int32_t y = 0; y < FHeight; ++y) {
        uint8_t* d = image.scanLine(y);
        std::memcpy(d, ScanLine(y), size_t(FWidth) * 4);
        if (format == QImage::Format_RGB32)
            for (int32_t x = 0; x < FWidth; ++x)
                d[x * 4 + 3] = 255;
    }
    return image;
}

void TBitmap::FromQImage(const QImage& image)
{
    if (!ValidSize(image.width(), image.height()))
        throw EInvalidGraphic(QString("Image too large: %1 x %2").arg(image.width()).arg(image.height()));
    const bool hasAlpha = image.hasAlphaChannel();
    // Converting to Format_ARGB32 gives rows the same four-byte layout the bitmap stores, so they
    // copy as they are. Whether the source had alpha is read before the conversion adds a channel.
    const QImage src = image.convertToFormat(QImage::Format_ARGB32);
    Allocate(src.width(), src.height());
    for (int32_t y = 0; y < FHeight; ++y)
        std::memcpy(ScanLine(y), src.constScanLine(y), size_t(FWidth) * 4);
    FPixelFormat = TPixelFormat::pf32bit;
    FAlphaFormat = hasAlpha ? TAlphaFormat::afDefined : TAlphaFormat::afIgnored;
}

namespace {

QImage DecodeImage(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The size from the header is checked before decoding, so an oversized image is refused
    // undecoded. A format that reports no size is decoded and then checked by FromQImage.
    const QSize size = reader.size();
    if (size.isValid() && !TBitmap::ValidSize(size.width(), size.height()))
        throw EInvalidGraphic(QString("Image too large: %1 x %2").arg(size.width()).arg(size.height()));
    QImage image = reader.read();
    if (image.isNull())
        throw EInvalidGraphic(QString("Unsupported or damaged image data: %1").arg(reader.errorString()));
    return image;
}

QByteArray EncodeQImage(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (!writer.write(image))
        throw EInvalidGraphic(QString("Cannot encode image: %1").arg(writer.errorString()));
    return bytes;
}

QByteArray EncodeImage(const TBitmap& bitmap, bool png)
{
    if (bitmap.Empty())
        throw EInvalidGraphic(QString("Cannot save an empty image"));
    QImage image(bitmap.Width(), bitmap.Height(), QImage::Format_ARGB32);
    const bool premultiplied = bitmap.AlphaFormat() == TAlphaFormat::afPremultiplied;
    // PNG keeps alpha. BMP keeps it unless the bitmap ignores alpha; in that case every alpha byte
    // becomes 255 and the image is reduced to Format_RGB32.
    const bool keepAlpha = png || bitmap.AlphaFormat() != TAlphaFormat::afIgnored;
    for (int32_t y = 0; y < bitmap.Height(); ++y) {
        uint8_t* d = image.scanLine(y);
        const uint8_t* s = bitmap.ScanLine(y);
        for (int32_t x = 0; x < bitmap.Width(); ++x, d += 4, s += 4) {
            const uint8_t a = s[3];
            for (int c = 0; c < 3; ++c)
                d[c] = premultiplied && a != 0 ? Unpremultiply(s[c], a) : s[c];
            d[3] = keepAlpha ? a : 255;
        }
    }
    if (!keepAlpha)
        image = image.convertToFormat(QImage::Format_RGB32);
    return EncodeQImage(image, png ? "png" : "bmp");
}

} // namespace

void TBitmap::LoadFromFile(const QString& fileName)
{
    TFileStream stream(fileName, fmOpenRead | fmShareDenyWrite);
    // The file's size is checked before the whole file is read into memory.
    if (stream.Size() > MaxPixelBytes)
        throw EInvalidGraphic(QString("Image file too large: %1").arg(fileName));
    FromQImage(DecodeImage(stream.ReadBytes(stream.Size())));
}

void TBitmap::SaveToFile(const QString& fileName) const
{
    // A .png extension in any case selects PNG; any other name gets BMP.
    WriteFileWhole(fileName, EncodeImage(*this, fileName.endsWith(".png", Qt::CaseInsensitive)));
}

void TBitmap::LoadFromStream(TStream& stream)
{
    QByteArray bytes;
    const int64_t remaining = stream.Remaining();
    if (remaining > MaxPixelBytes)
        throw EInvalidGraphic(QString("Image data too large"));
    // A negative Remaining is taken as an unknown length. The stream is then read in 64 KiB chunks
    // from its current position until Read returns zero or less, with the total checked before
    // each append.
    if (remaining >= 0) {
        bytes = stream.ReadBytes(remaining);
    } else {
        char chunk[65536];
        for (int64_t n; (n = stream.Read(chunk, sizeof chunk)) > 0;) {
            if (bytes.size() + n > MaxPixelBytes)
                throw EInvalidGraphic(QString("Image data too large"));
            bytes.append(chunk, n);
        }
    }
    FromQImage(DecodeImage(bytes));
}

void TBitmap::SaveToStream(TStream& stream) const { SaveToStreamAs(stream, false); }

void TBitmap::SaveToStreamAs(TStream& stream, bool png) const { stream.WriteBytes(EncodeImage(*this, png)); }

void PremultiplyPixels(TBitmap& bitmap)
{
    uint8_t* p = bitmap.Bits();
    for (int64_t i = 0, n = bitmap.ByteCount(); i < n; i += 4) {
        const uint32_t a = p[i + 3];
        // Opaque pixels stay as they are, and alpha 0 zeroes the colours. Colour 200 at alpha 128
        // gives Div255(25600) = 100.
        if (a == 255)
            continue;
        p[i] = uint8_t(Div255(p[i] * a));
        p[i + 1] = uint8_t(Div255(p[i + 1] * a));
        p[i + 2] = uint8_t(Div255(p[i + 2] * a));
    }
}

void UnpremultiplyPixels(TBitmap& bitmap) { UnpremultiplyBytes(bitmap.Bits(), bitmap.ByteCount()); }

bool CanBePremultiplied(const TBitmap& bitmap)
{
    const uint8_t* p = bitmap.Bits();
    for (int64_t i = 0, n = bitmap.ByteCount(); i < n; i += 4) {
        const uint8_t a = p[i + 3];
        // Premultiplied data never has a colour byte above its alpha, so one such pixel rules it
        // out. An empty bitmap returns true.
        if (p[i] > a || p[i + 1] > a || p[i + 2] > a)
            return false;
    }
    return true;
}

QImage StraightAlphaImage(const TBitmap& bitmap)
{
    if (bitmap.Empty())
        return QImage();
    QImage image(bitmap.Width(), bitmap.Height(), QImage::Format_ARGB32);
    if (image.isNull())
        throw EInvalidGraphic(QString("Not enough memory for an image of %1 x %2").arg(bitmap.Width()).arg(bitmap.Height()));
    // Colours are divided back only when the bitmap does not declare straight alpha and its bytes
    // fit premultiplied data. afDefined bitmaps are copied unchanged.
    const bool divide = bitmap.AlphaFormat() != TAlphaFormat::afDefined && CanBePremultiplied(bitmap);
    const size_t rowBytes = size_t(bitmap.BytesPerLine());
    // Format_ARGB32 keeps each pixel as one 32-bit $AARRGGBB value, as the bitmap does.
    for (int32_t y = 0; y < bitmap.Height(); ++y) {
        uint8_t* d = image.scanLine(y);
        std::memcpy(d, bitmap.ScanLine(y), rowBytes);
        if (divide)
            UnpremultiplyBytes(d, int64_t(rowBytes));
    }
    return image;
}

void SaveImageFile(const QImage& image, const QString& fileName, const char* format)
{
    if (image.isNull())
        throw EInvalidGraphic(QString("Cannot save an empty image"));
    WriteFileWhole(fileName, EncodeQImage(image, format));
}
