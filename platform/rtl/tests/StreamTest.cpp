#include "rtl/Classes.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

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

TEST(Streams, StringStreamEncodings)
{
    TStringStream utf8(QString::fromUtf8("a\xc3\xa9"));
    EXPECT_EQ(utf8.Data(), QByteArray("a\xc3\xa9"));
    TStringStream ansi(QString::fromUtf8("\xe2\x82\xac"), TStringStream::Encoding::ANSI);
    EXPECT_EQ(ansi.Data(), QByteArray("\x80"));
    EXPECT_EQ(ansi.DataString(), QString::fromUtf8("\xe2\x82\xac"));
}
