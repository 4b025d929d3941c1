#include "rtl/Classes.h"
#include "rtl/SaveFileStream.h"

#include "FileSizeLimit.h"
#include "SpecialFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <unistd.h>

TEST(Streams, LittleEndianHelpersAndExactReads)
{
    TMemoryStream s;
    s.WriteUInt8(0x01);
    s.WriteUInt16(0x0302);
    s.WriteInt32(-2);
    s.WriteUInt64(0x0807060504030201ull);
    EXPECT_EQ(s.Data().toHex(), QByteArray("010203feffffff0102030405060708"));
    s.SetPosition(0);
    EXPECT_EQ(s.ReadUInt8(), 1);
    EXPECT_EQ(s.ReadUInt16(), 0x0302);
    EXPECT_EQ(s.ReadInt32(), -2);
    EXPECT_EQ(s.ReadUInt64(), 0x0807060504030201ull);
    EXPECT_THROW(s.ReadUInt8(), EReadError);
    s.SetPosition(13);
    EXPECT_THROW(s.ReadUInt32(), EReadError); // two bytes left
    s.SetPosition(0);
    EXPECT_THROW(s.ReadBytes(1 << 30), EReadError); // no allocation beyond what is there
}

TEST(Streams, FileCreateTruncatesAndOpenFailsClearly)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.bin");
    {
        TFileStream f(path, fmCreate);
        f.WriteBytes("hello world");
    }
    {
        TFileStream f(path, fmCreate);
        f.WriteBytes("hi");
    }
    TFileStream r(path, fmOpenRead | fmShareDenyWrite);
    EXPECT_EQ(r.Size(), 2);
    EXPECT_EQ(r.ReadBytes(2), QByteArray("hi"));
    EXPECT_THROW(TFileStream(dir.filePath("missing"), fmOpenRead), EFOpenError);
    EXPECT_THROW(TFileStream(dir.filePath("no/such/dir/x"), fmCreate), EFCreateError);
}

// What is no regular file is said as what it is, and a file stream refuses it without opening
// it: a FIFO's open for reading would wait for a writer for ever.
TEST(Streams, NamesThatAreNoRegularFilesAreSaidAsWhatTheyAreAndNeverOpened)
{
    QTemporaryDir dir;
    QFile(dir.filePath("plain.txt")).open(QIODevice::WriteOnly);
    QDir(dir.path()).mkdir("folder");
    TWatchedFifo fifo(dir.filePath("fifo"));
    ASSERT_TRUE(fifo.Made());
    TSocketFile socket(dir.filePath("socket"));
    ASSERT_TRUE(socket.Made());
    ASSERT_TRUE(QFile::link(dir.filePath("fifo"), dir.filePath("link-to-fifo")));
    ASSERT_TRUE(QFile::link(dir.filePath("plain.txt"), dir.filePath("link-to-plain")));
    ASSERT_TRUE(QFile::link(dir.filePath("missing"), dir.filePath("dangling")));
    const struct {
        QString Name;
        TFileKind Kind;
        QString Problem;
    } cases[] = {
        {dir.filePath("plain.txt"), TFileKind::fkRegular, ""},
        {dir.filePath("link-to-plain"), TFileKind::fkRegular, ""},
        {dir.filePath("missing"), TFileKind::fkMissing, "Style file not found"},
        {dir.filePath("dangling"), TFileKind::fkMissing, "Style file not found"},
        {"", TFileKind::fkMissing, "Style file not found"},
        {dir.filePath("folder"), TFileKind::fkFolder, "Style file is a folder"},
        {dir.filePath("fifo"), TFileKind::fkOther, "Style file is not a regular file"},
        {dir.filePath("link-to-fifo"), TFileKind::fkOther, "Style file is not a regular file"},
        {dir.filePath("socket"), TFileKind::fkOther, "Style file is not a regular file"},
        {"/dev/null", TFileKind::fkOther, "Style file is not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name.toStdString());
        EXPECT_EQ(FileKindOf(c.Name), c.Kind);
        EXPECT_EQ(FileKindProblem(c.Name, "Style file"), c.Problem);
        if (c.Kind == TFileKind::fkRegular)
            continue;
        for (const uint16_t mode : {uint16_t(fmOpenRead), uint16_t(fmOpenReadWrite), uint16_t(fmOpenWrite)}) {
            try {
                TFileStream f(c.Name, mode);
                ADD_FAILURE() << "opened";
            } catch (const EFOpenError& e) {
                QString problem = c.Problem;
                problem.replace("Style file", "File");
                EXPECT_EQ(e.Message(), QString("Cannot open file \"%1\". %2").arg(c.Name, problem));
            }
        }
    }
    EXPECT_FALSE(fifo.Opened());
}

TEST(Streams, StringStreamEncodings)
{
    TStringStream utf8(QString::fromUtf8("a\xc3\xa9"));
    EXPECT_EQ(utf8.Data(), QByteArray("a\xc3\xa9"));
    TStringStream ansi(QString::fromUtf8("\xe2\x82\xac"), TStringStream::Encoding::ANSI);
    EXPECT_EQ(ansi.Data(), QByteArray("\x80"));
    EXPECT_EQ(ansi.DataString(), QString::fromUtf8("\xe2\x82\xac"));
}

// A save that cannot be written whole (here under a file size limit, as on a full disk) says why,
// with the file's name, and leaves the earlier file as it was and no other file behind, whatever
// the sizes of the writes, also where only the last few bytes do not fit.
TEST(Streams, SaveFileStreamReplacesTheFileOnlyWhenWrittenWhole)
{
    struct Case {
        const char* Name;
        rlim_t Limit;
        int64_t Total;
        int64_t Piece;
    };
    const Case cases[] = {
        {"small writes, the last ones beyond", 65536, 65636, 1000},
        {"small writes, one byte beyond", 65536, 65537, 7},
        {"a short tail beyond", 61440, 61500, 1000},
        {"one write beyond", 65536, 131072, 131072},
        {"exactly the limit", 65536, 65536, 4096},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        QTemporaryDir dir;
        const QString path = dir.filePath("a.bin");
        {
            QFile earlier(path);
            ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
            earlier.write("earlier");
        }
        const QByteArray data(c.Total, 'x');
        QString error;
        {
            TFileSizeLimit limit(c.Limit);
            ASSERT_TRUE(limit.Set());
            try {
                TSaveFileStream stream(path);
                for (int64_t at = 0; at < c.Total; at += c.Piece)
                    stream.Write(data.constData() + at, std::min(c.Piece, c.Total - at));
                stream.Commit();
            } catch (const EWriteError& e) {
                error = e.Message();
            }
        }
        const bool fits = c.Total <= int64_t(c.Limit);
        QFile written(path);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_EQ(written.readAll(), fits ? data : QByteArray("earlier"));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList({"a.bin"}));
        if (fits)
            EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        else
            EXPECT_TRUE(error.contains(path) && error.contains(TFileSizeLimit::Reason())) << error.toStdString();
    }
}

// A file that is there but may not be written is refused with the system's reason. (Root may
// write any file, so this runs for other users only; a read-only file system says "Read-only
// file system" the same way.)
TEST(Streams, SaveFileStreamGivesTheSystemsReasonForAFileThatMayNotBeWritten)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root may write any file";
    QTemporaryDir dir;
    const QString path = dir.filePath("kept.bin");
    {
        QFile kept(path);
        ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
        kept.write("kept");
    }
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner));
    try {
        TSaveFileStream stream(path);
        ADD_FAILURE() << "opened a file that may not be written";
    } catch (const EFCreateError& e) {
        EXPECT_EQ(e.Message(), QString("Cannot create file \"%1\". %2").arg(path, QString::fromLocal8Bit(std::strerror(EACCES))));
    }
    QFile kept(path);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("kept"));
}
