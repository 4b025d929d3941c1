#include "graphics/ImageFile.h"
#include "rtl/SysUtils.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <sys/resource.h>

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

// Files of this process may not grow past Limit bytes while it lives: a write beyond fails with
// the system's "File too large", as on a disk that fills.
class TFileSizeLimit {
public:
    explicit TFileSizeLimit(rlim_t limit)
    {
        getrlimit(RLIMIT_FSIZE, &FOld);
        FOldSignal = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit size{limit, FOld.rlim_max};
        setrlimit(RLIMIT_FSIZE, &size);
    }
    ~TFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &FOld);
        std::signal(SIGXFSZ, FOldSignal);
    }

private:
    rlimit FOld{};
    void (*FOldSignal)(int) = nullptr;
};

} // namespace

// A picture is written whole or not at all: a write that fails part-way leaves the earlier file
// as it was and no temporary file, and answers the system's reason.
TEST(ImageFile, WritesWholeOrKeepsTheEarlierFileAndSaysWhy)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("picture.png");
    QImage small(4, 3, QImage::Format_RGB32);
    small.fill(Qt::red);
    EXPECT_EQ(SaveImageWhole(small, file), QString());
    const QByteArray earlier = Bytes(file);
    EXPECT_EQ(QImage::fromData(earlier, "PNG").convertToFormat(QImage::Format_RGB32), small);

    // One larger than a write buffer, and one that fits in it (its bytes reach the file only
    // when the file is closed).
    const QImage large = Noise(200), medium = Noise(40);
    {
        const TFileSizeLimit limit(4096);
        EXPECT_EQ(SaveImageWhole(large, file), qt_error_string(EFBIG));
        EXPECT_EQ(SaveImageWhole(medium, file), qt_error_string(EFBIG));
        EXPECT_THROW(SaveImageWholeOrRaise(large, file), EWriteError);
        try {
            SaveImageWholeOrRaise(large, file);
        } catch (const EWriteError& e) {
            EXPECT_EQ(e.Message(), QString("Cannot write \"%1\": %2").arg(file, qt_error_string(EFBIG)));
        }
    }
    EXPECT_EQ(Bytes(file), earlier);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"picture.png"});

    // Without the limit the larger picture replaces it; the format follows the suffix unless named.
    EXPECT_EQ(SaveImageWhole(large, file), QString());
    EXPECT_EQ(QImage(file).convertToFormat(QImage::Format_RGB32), large);
    EXPECT_EQ(SaveImageWhole(small, dir.filePath("picture.bmp")), QString());
    EXPECT_TRUE(Bytes(dir.filePath("picture.bmp")).startsWith("BM"));
    EXPECT_EQ(SaveImageWhole(small, dir.filePath("named"), "PNG"), QString());
    EXPECT_TRUE(Bytes(dir.filePath("named")).startsWith("\x89PNG"));
}

TEST(ImageFile, RefusesWhatCannotBeWritten)
{
    QTemporaryDir dir;
    QImage small(4, 3, QImage::Format_RGB32);
    small.fill(Qt::blue);
    EXPECT_EQ(SaveImageWhole(small, dir.filePath("missing/picture.png")), qt_error_string(ENOENT));
    EXPECT_EQ(SaveImageWhole(small, dir.filePath("picture.unknown")), "no picture format is named \"unknown\"");
    EXPECT_EQ(SaveImageWhole(QImage(), dir.filePath("empty.png")), "the picture is empty");
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
}
