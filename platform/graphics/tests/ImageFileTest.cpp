#include "graphics/Bitmap.h"
#include "rtl/SysUtils.h"
#include "rtl/tests/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>

namespace {

QByteArray Bytes(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A picture whose PNG takes some 3 x Side x Side bytes: noise does not compress.
QImage Noise(int side)
{
    QImage image(side, side, QImage::Format_RGB32);
    uint32_t seed = 12345;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            seed = seed * 1103515245u + 12345u;
            image.setPixel(x, y, seed >> 8);
        }
    return image;
}

// What SaveImageFile raised, or an empty text.
QString SaveError(const QImage& image, const QString& file)
{
    try {
        SaveImageFile(image, file, "PNG");
    } catch (const Exception& e) {
        return e.Message();
    }
    return {};
}

} // namespace

// A picture is written whole or not at all, also where only its last bytes do not fit (they
// reach the file when it is closed): the earlier file stays as it was, no temporary file is
// left, and the message gives the file and the system's reason.
TEST(ImageFile, WritesWholeOrKeepsTheEarlierFileAndSaysWhy)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("picture.png");
    QImage small(4, 3, QImage::Format_RGB32);
    small.fill(Qt::red);
    EXPECT_EQ(SaveError(small, file), QString());
    const QByteArray earlier = Bytes(file);
    EXPECT_EQ(QImage::fromData(earlier, "PNG").convertToFormat(QImage::Format_RGB32), small);

    // One larger than a write buffer, and one that fits in it.
    const QImage large = Noise(200), medium = Noise(40);
    {
        const TFileSizeLimit limit(4096);
        ASSERT_TRUE(limit.Set());
        for (const QImage* image : {&large, &medium}) {
            const QString error = SaveError(*image, file);
            EXPECT_TRUE(error.contains(file) && error.endsWith(TFileSizeLimit::Reason())) << error.toStdString();
        }
    }
    EXPECT_EQ(Bytes(file), earlier);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"picture.png"});

    // Without the limit the larger picture replaces it.
    EXPECT_EQ(SaveError(large, file), QString());
    EXPECT_EQ(QImage(file).convertToFormat(QImage::Format_RGB32), large);
}

TEST(ImageFile, RefusesWhatCannotBeWritten)
{
    QTemporaryDir dir;
    QImage small(4, 3, QImage::Format_RGB32);
    small.fill(Qt::blue);
    EXPECT_TRUE(SaveError(small, dir.filePath("missing/picture.png")).endsWith(qt_error_string(ENOENT)));
    EXPECT_THROW(SaveImageFile(small, dir.filePath("picture.x"), "NoSuchFormat"), EInvalidGraphic);
    EXPECT_THROW(SaveImageFile(QImage(), dir.filePath("empty.png"), "PNG"), EInvalidGraphic);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
}
