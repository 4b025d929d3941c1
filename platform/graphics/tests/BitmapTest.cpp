/*
 * Tests for TBitmap: bottom-up pixel storage under top-down scan lines, size caps, changes of
 * alpha format, the transparent colour, conversion to and from QImage, and loading and saving PNG
 * and BMP files. They also cover StraightAlphaImage and CanBePremultiplied, image files that are
 * written whole or not at all, and TRegion. Pixels are written as Px(B, G, R, A), the byte order
 * in memory.
 */
#include "graphics/Graphics.h"
#include "rtl/Classes.h"
#include "rtl/tests/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Bytes B, G, R, A as one pixel value.
constexpr uint32_t Px(uint8_t b, uint8_t g, uint8_t r, uint8_t a) { return b | (g << 8) | (r << 16) | (uint32_t(a) << 24); }

} // namespace

TEST(Bitmap, PixelBlockRunsFromTheBottomRow)
{
    // Rows are 2 pixels of 4 bytes, so each scan line is 8 bytes.
    TBitmap bmp(2, 2);
    // Top row: (1,2,3,4) (5,6,7,8); bottom row: (9,10,11,12) (13,14,15,16), through ScanLine.
    const uint8_t top[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    const uint8_t bottom[8] = {9, 10, 11, 12, 13, 14, 15, 16};
    std::memcpy(bmp.ScanLine(0), top, 8);
    std::memcpy(bmp.ScanLine(1), bottom, 8);
    ASSERT_EQ(bmp.ByteCount(), 16);
    // Bits holds the bottom row first, so ScanLine(1) is the start of the block.
    const uint8_t expected[16] = {9, 10, 11, 12, 13, 14, 15, 16, 1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(std::memcmp(bmp.Bits(), expected, 16), 0);
    EXPECT_EQ(bmp.ScanLine(1), bmp.Bits());
    // The four bytes of a pixel read as one little-endian value, so bytes 5..8 give Px(5, 6, 7,
    // 8).
    EXPECT_EQ(bmp.Pixel(1, 0), Px(5, 6, 7, 8));
    EXPECT_EQ(bmp.Pixel(0, 1), Px(9, 10, 11, 12));
    // Rows outside [0, Height) raise instead of pointing outside the block.
    EXPECT_THROW(bmp.ScanLine(2), EInvalidGraphicOperation);
    EXPECT_THROW(bmp.ScanLine(-1), EInvalidGraphicOperation);
}

TEST(Bitmap, SetSizeKeepsTheTopLeftPixelsAndEnforcesCaps)
{
    TBitmap bmp(2, 2);
    bmp.SetPixel(0, 0, Px(1, 1, 1, 1));
    bmp.SetPixel(1, 1, Px(2, 2, 2, 2));
    // The new size keeps the top-left pixels; (1, 1) falls outside a 3 x 1 bitmap and is lost.
    bmp.SetSize(3, 1);
    EXPECT_EQ(bmp.Pixel(0, 0), Px(1, 1, 1, 1));
    // Pixels never set read as 0, both the kept (1, 0) and the new (2, 0).
    EXPECT_EQ(bmp.Pixel(1, 0), 0u);
    EXPECT_EQ(bmp.Pixel(2, 0), 0u);
    EXPECT_THROW(bmp.SetSize(-1, 4), EInvalidGraphicOperation);
    EXPECT_THROW(bmp.SetSize(TBitmap::MaxDimension + 1, 1), EInvalidGraphicOperation);
    // Each side is within the cap, so the area is refused on its own.
    EXPECT_THROW(bmp.SetSize(TBitmap::MaxDimension, TBitmap::MaxDimension), EInvalidGraphicOperation);
    EXPECT_EQ(bmp.Width(), 3); // unchanged after a refused size
    bmp.SetSize(0, 0);
    EXPECT_TRUE(bmp.Empty());
    // A zero size leaves no pixel block at all.
    EXPECT_EQ(bmp.Bits(), nullptr);
}

TEST(Bitmap, PremultipliedFormatConvertsThePixels)
{
    TBitmap bmp(2, 1);
    bmp.SetAlphaFormat(TAlphaFormat::afDefined);
    bmp.SetPixel(0, 0, Px(50, 100, 200, 128));
    bmp.SetPixel(1, 0, Px(7, 8, 9, 255));
    // Each colour byte is scaled by alpha / 255: 200 * 128 / 255 = 100.4 gives 100, and alpha 255
    // changes nothing.
    bmp.SetAlphaFormat(TAlphaFormat::afPremultiplied);
    EXPECT_EQ(bmp.Pixel(0, 0), Px(25, 50, 100, 128));
    EXPECT_EQ(bmp.Pixel(1, 0), Px(7, 8, 9, 255));
    // Leaving premultiplied divides back: 25 * 255 / 128 = 49.8 gives 50.
    bmp.SetAlphaFormat(TAlphaFormat::afIgnored);
    EXPECT_EQ(bmp.Pixel(0, 0), Px(50, 100, 199, 128)); // 100 * 255 / 128 rounds to 199
}

TEST(Bitmap, TransparentColourFollowsTheMode)
{
    TBitmap bmp(2, 2);
    // In tmAuto the transparent colour is the bottom-left pixel, read back as a TColor with red in
    // the low byte.
    bmp.SetPixel(0, 1, Px(0x30, 0x20, 0x10, 0xFF)); // bottom-left
    EXPECT_EQ(bmp.TransparentMode(), TTransparentMode::tmAuto);
    EXPECT_EQ(bmp.TransparentColor(), RGB(0x10, 0x20, 0x30));
    bmp.SetTransparentColor(clRed);
    EXPECT_EQ(bmp.TransparentMode(), TTransparentMode::tmFixed);
    EXPECT_EQ(bmp.TransparentColor(), clRed);
}

TEST(Bitmap, QtImagesBothWays)
{
    TBitmap bmp(2, 1);
    bmp.SetPixel(0, 0, Px(10, 20, 30, 0));
    bmp.SetPixel(1, 0, Px(40, 50, 60, 128));
    // With afIgnored the image is RGB32 and alpha reads as 0xFF whatever the stored byte.
    QImage ignored = bmp.ToQImage();
    EXPECT_EQ(ignored.format(), QImage::Format_RGB32);
    EXPECT_EQ(ignored.pixel(0, 0), 0xFF1E140Au);
    bmp.SetAlphaFormat(TAlphaFormat::afDefined);
    const QImage straight = bmp.ToQImage();
    EXPECT_EQ(straight.format(), QImage::Format_ARGB32);
    // With afDefined the stored alpha 128 is kept as 0x80 over the colour 60, 50, 40.
    EXPECT_EQ(straight.pixel(1, 0), 0x803C3228u);

    QImage rgb(3, 2, QImage::Format_RGB888);
    rgb.fill(QColor(1, 2, 3));
    rgb.setPixelColor(2, 1, QColor(200, 100, 50));
    TBitmap back;
    back.FromQImage(rgb);
    EXPECT_EQ(back.Width(), 3);
    EXPECT_EQ(back.AlphaFormat(), TAlphaFormat::afIgnored);
    // QColor(1, 2, 3) is red 1, green 2, blue 3, stored as B, G, R bytes 3, 2, 1 with full alpha.
    EXPECT_EQ(back.Pixel(0, 0), Px(3, 2, 1, 255));
    EXPECT_EQ(back.Pixel(2, 1), Px(50, 100, 200, 255));
    // An ARGB32 image marks the bitmap afDefined and keeps its alpha.
    back.FromQImage(straight);
    EXPECT_EQ(back.AlphaFormat(), TAlphaFormat::afDefined);
    EXPECT_EQ(back.Pixel(1, 0), Px(40, 50, 60, 128));
}

TEST(Bitmap, PngKeepsStraightAlphaAndBmpLoads)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TBitmap bmp(2, 1);
    bmp.SetAlphaFormat(TAlphaFormat::afDefined);
    bmp.SetPixel(0, 0, Px(50, 100, 200, 128));
    bmp.SetPixel(1, 0, Px(1, 2, 3, 255));
    // Premultiplied here, so the file gets the pixels divided back, with the rounding loss on the
    // red byte.
    bmp.SetAlphaFormat(TAlphaFormat::afPremultiplied);
    const QString png = dir.filePath("a.png");
    bmp.SaveToFile(png);
    TBitmap back;
    back.LoadFromFile(png);
    EXPECT_EQ(back.AlphaFormat(), TAlphaFormat::afDefined);
    EXPECT_EQ(back.Pixel(0, 0), Px(50, 100, 199, 128)); // divided back on save
    EXPECT_EQ(back.Pixel(1, 0), Px(1, 2, 3, 255));

    const QString bmpFile = dir.filePath("b.bmp");
    TBitmap opaque(1, 2);
    opaque.SetPixel(0, 1, Px(9, 8, 7, 0));
    opaque.SaveToFile(bmpFile);
    back.LoadFromFile(bmpFile);
    EXPECT_EQ(back.Height(), 2);
    // Only the colour bytes are compared; the alpha read back from a BMP is left unchecked.
    EXPECT_EQ(back.Pixel(0, 1) & 0xFFFFFFu, Px(9, 8, 7, 0));
}

// Image files get straight colour: a bitmap not marked straight (afDefined) is taken as
// premultiplied, as the style engine draws it, unless a colour byte exceeds its alpha.
TEST(Bitmap, StraightAlphaImageDividesBackWhatCanBePremultiplied)
{
    struct Case {
        const char* Name;
        TAlphaFormat Format; // afIgnored or afDefined: the stored pixels stay as given
        std::vector<uint32_t> Stored;
        bool Premultipliable;
        std::vector<uint32_t> Written;
    };
    // Px(0, 0, 128, 128) is red 128 under alpha 128: premultiplied from full red, and straight as
    // stored.
    const uint32_t half = Px(0, 0, 128, 128), opaque = Px(30, 20, 10, 255), clear = 0;
    // In the first case 128 * 255 / 128 gives 255 and 98 * 255 / 117 = 213.6 gives 214; a pixel
    // with any colour byte above its alpha makes the whole bitmap stay as stored, and opaque
    // pixels divide by 255 unchanged.
    const Case cases[] = {
        {"premultiplied", TAlphaFormat::afIgnored, {half, Px(98, 98, 98, 117), opaque, clear}, true,
         {Px(0, 0, 255, 128), Px(214, 214, 214, 117), opaque, clear}},
        {"marked straight", TAlphaFormat::afDefined, {half, opaque}, true, {half, opaque}},
        {"mask colour under alpha 0", TAlphaFormat::afIgnored, {half, Px(127, 0, 127, 0), opaque}, false,
         {half, Px(127, 0, 127, 0), opaque}},
        {"one colour byte above its alpha", TAlphaFormat::afIgnored, {half, Px(0, 129, 0, 128)}, false,
         {half, Px(0, 129, 0, 128)}},
        {"opaque", TAlphaFormat::afIgnored, {opaque, Px(255, 255, 255, 255)}, true, {opaque, Px(255, 255, 255, 255)}},
    };
    for (const Case& c : cases) {
        TBitmap bmp(int32_t(c.Stored.size()), 1);
        for (size_t x = 0; x < c.Stored.size(); ++x)
            bmp.SetPixel(int32_t(x), 0, c.Stored[x]);
        bmp.SetAlphaFormat(c.Format);
        EXPECT_EQ(CanBePremultiplied(bmp), c.Premultipliable) << c.Name;
        const QImage image = StraightAlphaImage(bmp);
        ASSERT_EQ(image.format(), QImage::Format_ARGB32) << c.Name;
        ASSERT_EQ(image.size(), QSize(int(c.Stored.size()), 1)) << c.Name;
        for (size_t x = 0; x < c.Written.size(); ++x)
            EXPECT_EQ(image.pixel(int(x), 0), c.Written[x]) << c.Name << " pixel " << x;
    }
    // Marked premultiplied: divided back as well.
    TBitmap marked(1, 1);
    // Marking as premultiplied converts the stored pixel: 255 * 128 / 255 gives 128, the pixel
    // half.
    marked.SetPixel(0, 0, Px(0, 0, 255, 128));
    marked.SetAlphaFormat(TAlphaFormat::afPremultiplied);
    EXPECT_EQ(marked.Pixel(0, 0), half);
    EXPECT_EQ(StraightAlphaImage(marked).pixel(0, 0), Px(0, 0, 255, 128));
    // An empty bitmap gives a null image rather than raising.
    EXPECT_TRUE(StraightAlphaImage(TBitmap()).isNull());
}

TEST(Bitmap, BadImageFilesRaise)
{
    QTemporaryDir dir;
    EXPECT_THROW(TBitmap().LoadFromFile(dir.filePath("missing.png")), EFOpenError);
    const QString junk = dir.filePath("junk.png");
    {
        TFileStream f(junk, fmCreate);
        // A PNG signature followed by bytes that are no valid PNG.
        f.WriteBytes(QByteArray("\x89PNG\r\n\x1a\n garbage", 17));
    }
    TBitmap bmp(1, 1);
    EXPECT_THROW(bmp.LoadFromFile(junk), EInvalidGraphic);
    // A failed load keeps the earlier pixels and size.
    EXPECT_EQ(bmp.Width(), 1);
    EXPECT_THROW(TBitmap().SaveToFile(dir.filePath("empty.png")), EInvalidGraphic);
}

// Image files, through SaveImageFile and TBitmap::SaveToFile, PNG and BMP alike, are written
// whole or not at all: a write that fails part way (under a file size limit, as on a full disk)
// or a file that cannot be created says why and leaves the earlier file as it was, and no
// other file behind.
TEST(Bitmap, ImageFilesAreWrittenWholeOrNotAtAll)
{
    // Noise, so that neither format can make it small.
    QImage noise(160, 160, QImage::Format_ARGB32);
    // A fixed seed, so every run writes the same noise; 160 x 160 pixels of noise stay well above
    // the 32 KiB limit in both formats.
    QRandomGenerator random(7);
    for (int y = 0; y < noise.height(); ++y)
        random.fillRange(reinterpret_cast<quint32*>(noise.scanLine(y)), noise.width());
    TBitmap bitmap;
    bitmap.FromQImage(noise);
    bitmap.SetAlphaFormat(TAlphaFormat::afIgnored);
    struct Case {
        const char* File;
        std::function<void(const QString&)> Save;
    };
    const Case cases[] = {
        {"a.png", [&](const QString& path) { SaveImageFile(noise, path, "PNG"); }},
        {"a.bmp", [&](const QString& path) { SaveImageFile(noise, path, "BMP"); }},
        {"b.png", [&](const QString& path) { bitmap.SaveToFile(path); }},
        {"b.bmp", [&](const QString& path) { bitmap.SaveToFile(path); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.File);
        QTemporaryDir dir;
        const QString path = dir.filePath(c.File);
        {
            QFile earlier(path);
            ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
            earlier.write("earlier");
        }
        QString error;
        {
            // The limit holds only inside this block, so the later saves run without it.
            TFileSizeLimit limit(32 * 1024);
            ASSERT_TRUE(limit.Set());
            try {
                c.Save(path);
            } catch (const EWriteError& e) {
                error = e.Message();
            }
        }
        EXPECT_TRUE(error.contains(path) && error.contains(TFileSizeLimit::Reason())) << error.toStdString();
        QFile kept(path);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), QByteArray("earlier"));
        kept.close();
        // No temporary or partial file is left next to the kept one.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList({QString::fromUtf8(c.File)}));

        // Without the limit the file is replaced.
        c.Save(path);
        const QImage read(path);
        ASSERT_EQ(read.size(), noise.size());
        // Only colour is compared, so the cases may differ in the alpha they write.
        EXPECT_EQ(read.pixel(3, 5) & 0xFFFFFF, noise.pixel(3, 5) & 0xFFFFFF);

        // A folder that is not there: the reason, and nothing made.
        try {
            c.Save(dir.filePath("missing/") + c.File);
            ADD_FAILURE() << "saved into a missing folder";
        } catch (const EFCreateError& e) {
            // The message carries the system's text for a missing path.
            EXPECT_TRUE(e.Message().contains(QString::fromLocal8Bit(std::strerror(ENOENT)))) << e.Message().toStdString();
        }
        EXPECT_FALSE(QDir(dir.filePath("missing")).exists());
    }
    EXPECT_THROW(SaveImageFile(QImage(), QDir::temp().filePath("never.png"), "PNG"), EInvalidGraphic);
}

TEST(Region, RoundRectCutsItsCorners)
{
    const TRegion r = TRegion::FromRoundRect(TRect(0, 0, 20, 10), 8, 8);
    EXPECT_FALSE(r.Contains(TPoint{0, 0}));
    EXPECT_FALSE(r.Contains(TPoint{19, 9}));
    EXPECT_TRUE(r.Contains(TPoint{10, 0}));
    EXPECT_TRUE(r.Contains(TPoint{0, 5}));
    // Rows 0 and 9 lose 2 pixels at each end and the middle rows none, so the bounding box is
    // still the whole rectangle.
    EXPECT_EQ(r.BoundingRect(), TRect(0, 0, 20, 10));
    const TRegion u(std::vector<TRect>{TRect(0, 0, 2, 1), TRect(5, 0, 6, 1), TRect(0, 1, 2, 2)});
    // Rectangles on the same row with a gap, and a lower row of another width, stay separate.
    EXPECT_EQ(u.Rects(), (std::vector<TRect>{TRect(0, 0, 2, 1), TRect(5, 0, 6, 1), TRect(0, 1, 2, 2)}));
}
