// 32-bit device-independent bitmaps with alpha: one block of pixel memory, bottom row first,
// each pixel the bytes blue, green, red, alpha.
#pragma once

#include "graphics/Colors.h"
#include "rtl/Component.h"
#include "rtl/SysUtils.h"
#include "rtl/Types.h"

#include <QImage>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class TCanvas;
class TStream;

class EInvalidGraphic : public Exception {
public:
    using Exception::Exception;
};
class EInvalidGraphicOperation : public Exception {
public:
    using Exception::Exception;
};

enum class TPixelFormat : uint8_t { pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit, pfCustom };
// How the alpha byte is read when the bitmap is drawn: not at all, as straight alpha, or with the
// colour bytes already multiplied by it.
enum class TAlphaFormat : uint8_t { afIgnored, afDefined, afPremultiplied };
// tmAuto: the transparent colour is the bottom-left pixel; tmFixed: TransparentColor as set.
enum class TTransparentMode : uint8_t { tmAuto, tmFixed };

template <> PTypeInfo TypeInfoOf<TPixelFormat>();
template <> PTypeInfo TypeInfoOf<TAlphaFormat>();
template <> PTypeInfo TypeInfoOf<TTransparentMode>();

class TBitmap : public TPersistent {
    RTL_CLASS_INFO
public:
    // Largest side, and largest pixel block, that a bitmap may have.
    static constexpr int32_t MaxDimension = 16384;
    static constexpr int64_t MaxPixelBytes = int64_t(256) * 1024 * 1024;
    // Whether Width x Height is a size SetSize accepts (both >= 0, within the caps above).
    static bool ValidSize(int64_t width, int64_t height);

    TBitmap();
    TBitmap(int32_t width, int32_t height);
    ~TBitmap() override;
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    // From another TBitmap: size, pixels, pixel and alpha format, transparency settings.
    void Assign(const TPersistent* source) override;

    int32_t Width() const { return FWidth; }
    int32_t Height() const { return FHeight; }
    void SetWidth(int32_t width) { SetSize(width, FHeight); }
    void SetHeight(int32_t height) { SetSize(FWidth, height); }
    // Keeps the pixels the old and new sizes share (anchored top-left); new pixels are 0.
    // Raises EInvalidGraphicOperation for a negative size or one beyond the caps.
    void SetSize(int32_t width, int32_t height);
    bool Empty() const { return FWidth <= 0 || FHeight <= 0; }

    // Only 32-bit memory is kept; other formats are recorded so that callers can ask.
    TPixelFormat PixelFormat() const { return FPixelFormat; }
    void SetPixelFormat(TPixelFormat format) { FPixelFormat = format; }
    TAlphaFormat AlphaFormat() const { return FAlphaFormat; }
    // Switching to afPremultiplied multiplies the colour bytes by alpha; switching from it to
    // another format divides them back (rounded), as the class library does.
    void SetAlphaFormat(TAlphaFormat format);

    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value) { FTransparent = value; }
    TTransparentMode TransparentMode() const { return FTransparentMode; }
    void SetTransparentMode(TTransparentMode mode) { FTransparentMode = mode; }
    // tmAuto: the colour of the bottom-left pixel (clDefault when empty). Setting it turns the
    // mode to tmFixed.
    TColor TransparentColor() const;
    void SetTransparentColor(TColor color);

    // Row y counted from the top, pointing into the pixel block; raises EInvalidGraphicOperation
    // when y is outside 0 .. Height - 1.
    uint8_t* ScanLine(int32_t y);
    const uint8_t* ScanLine(int32_t y) const;
    // The start of the block (the bottom row); nil when empty.
    uint8_t* Bits() { return FPixels.empty() ? nullptr : FPixels.data(); }
    const uint8_t* Bits() const { return FPixels.empty() ? nullptr : FPixels.data(); }
    int64_t ByteCount() const { return int64_t(FPixels.size()); }
    int32_t BytesPerLine() const { return FWidth * 4; }
    // The pixel at (x, y), y from the top, as a 32-bit value $AARRGGBB (bytes B, G, R, A in
    // memory); no range check beyond the assert.
    uint32_t Pixel(int32_t x, int32_t y) const;
    void SetPixel(int32_t x, int32_t y, uint32_t value);

    // The canvas that draws into this bitmap, created on first use and owned by it.
    TCanvas* Canvas();

    // A copy as a Qt image: afPremultiplied gives Format_ARGB32_Premultiplied, afDefined
    // Format_ARGB32, afIgnored Format_RGB32 (alpha shown as 255).
    QImage ToQImage() const;
    // Takes size and pixels of Image (converted to straight ARGB32); pixel format pf32bit, alpha
    // format afDefined when the image has an alpha channel, else afIgnored with alpha 255.
    // Raises EInvalidGraphic when the image is beyond the size caps.
    void FromQImage(const QImage& image);

    // Image files through Qt's codecs. Saving: ".png" writes a PNG whose alpha is the fourth byte
    // of each pixel (straight; premultiplied pixels are divided back first); any other name
    // writes a BMP, whole or not at all (as SaveImageFile). Loading reads any format Qt knows.
    // Failures raise EInvalidGraphic (unreadable data), EFOpenError, EFCreateError or EWriteError.
    void LoadFromFile(const QString& fileName);
    void SaveToFile(const QString& fileName) const;
    // The same on streams: Load reads the rest of the stream as an image file; Save writes a
    // BMP file (or a PNG when Png is true).
    virtual void LoadFromStream(TStream& stream);
    virtual void SaveToStream(TStream& stream) const;
    void SaveToStreamAs(TStream& stream, bool png) const;

protected:
    // Replaces size and memory without keeping pixels (the memory is zeroed).
    void Allocate(int32_t width, int32_t height);

private:
    int32_t FWidth = 0;
    int32_t FHeight = 0;
    std::vector<uint8_t> FPixels;
    TPixelFormat FPixelFormat = TPixelFormat::pf32bit;
    TAlphaFormat FAlphaFormat = TAlphaFormat::afIgnored;
    bool FTransparent = false;
    TTransparentMode FTransparentMode = TTransparentMode::tmAuto;
    TColor FTransparentColor = clDefault;
    std::unique_ptr<TCanvas> FCanvas;
};

// Multiplies (or divides back) the colour bytes of every pixel by its alpha; no format change.
void PremultiplyPixels(TBitmap& bitmap);
void UnpremultiplyPixels(TBitmap& bitmap);

// Whether the colour bytes can be premultiplied by alpha: none exceeds its pixel's alpha.
bool CanBePremultiplied(const TBitmap& bitmap);
// The pixels with straight colour, as image files carry them (Format_ARGB32, rows from the top;
// a null image when the bitmap is empty). An image whose alpha format is afDefined goes as
// stored; any other is taken as premultiplied, as the style engine draws it (a style file
// keeps no alpha format), and divided back, unless a colour byte exceeds its alpha somewhere:
// such pixels cannot be premultiplied, and the image goes as stored.
QImage StraightAlphaImage(const TBitmap& bitmap);

// Writes Image in Format ("PNG", "BMP", any format Qt writes) to FileName whole or not at all:
// through a temporary file in the same folder that takes the file's place once written whole
// (TSaveFileStream). Raises EFCreateError or EWriteError with the system's reason ("No space
// left on device", "Read-only file system"), the earlier file of that name staying as it was,
// and EInvalidGraphic for an image that cannot be encoded.
void SaveImageFile(const QImage& image, const QString& fileName, const char* format);
