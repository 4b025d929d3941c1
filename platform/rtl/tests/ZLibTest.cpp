/*
 * Tests the zlib streams over in-memory streams. TZCompressionStream writes a zlib stream into a
 * destination and completes it on Finish or on destruction. TZDecompressionStream reads that
 * stream back, stops at its end, and supports forward and backward seeks. Helpers make repeatable
 * sample data, compress it in one go and drain a decompressor in odd-sized chunks. The tests check
 * the header bytes, round trips, trailing bytes left unread, damaged and truncated input, and
 * where write errors are reported.
 */
#include "rtl/ZLib.h"

#include <gtest/gtest.h>

namespace {

QByteArray SampleData(int size)
{
    QByteArray data;
    data.reserve(size);
    // A fixed seed for a linear congruential generator makes every run produce the same bytes.
    uint32_t x = 12345;
    for (int i = 0; i < size; ++i) {
        x = x * 1103515245u + 12345u;
        // Half compressible text, half noise, so that several output buffers fill up.
        data.append(i % 2048 < 1024 ? char('a' + i % 7) : char(x >> 24));
    }
    return data;
}

QByteArray Compress(const QByteArray& data)
{
    TMemoryStream out;
    {
        TZCompressionStream z(out);
        z.WriteBytes(data);
    }
    return out.Data();
}

QByteArray DecompressAll(TStream& source)
{
    TZDecompressionStream z(source);
    QByteArray out;
    char buffer[777]; // odd size: reads end in the middle of inflate's output
    for (;;) {
        const int64_t n = z.Read(buffer, sizeof buffer);
        // A read of zero or fewer bytes ends the data, and the bytes collected so far are the
        // result.
        if (n <= 0)
            return out;
        out.append(buffer, qsizetype(n));
    }
}

// A destination that refuses every write.
class TFullStream : public TStream {
public:
    int64_t Read(void*, int64_t) override { return 0; }
    int64_t Write(const void*, int64_t) override { return 0; }
    int64_t Seek(int64_t, TSeekOrigin) override { return 0; }
};

} // namespace

TEST(ZLib, DefaultLevelHeaderAndRoundTrip)
{
    const QByteArray data = SampleData(300000);
    const QByteArray packed = Compress(data);
    ASSERT_GE(packed.size(), 2);
    // 0x78 0x9C is the standard zlib header for the default level with a 32K window.
    EXPECT_EQ(uint8_t(packed[0]), 0x78);
    EXPECT_EQ(uint8_t(packed[1]), 0x9C);
    EXPECT_LT(packed.size(), data.size());
    TMemoryStream source(packed);
    EXPECT_EQ(DecompressAll(source), data);

    // Nothing written still makes a complete (empty) zlib stream.
    TMemoryStream empty(Compress(QByteArray()));
    EXPECT_EQ(DecompressAll(empty), QByteArray());
}

TEST(ZLib, DecompressionStopsAtTheEndOfTheZlibStream)
{
    const QByteArray data = SampleData(5000);
    const QByteArray packed = Compress(data);
    TMemoryStream source(QByteArray("HEAD") + packed + QByteArray("TAIL"));
    // Starts just past "HEAD", so the decompressor must begin at the stream's current position.
    source.SetPosition(4);
    {
        TZDecompressionStream z(source);
        // The decompressed size is not known in advance, so both report -1.
        EXPECT_EQ(z.Size(), -1);
        EXPECT_EQ(z.Remaining(), -1);
        EXPECT_EQ(z.ReadBytes(data.size()), data);
        char c;
        // Past the end, Read returns 0, but ReadUInt8 needs an exact byte and throws EReadError.
        EXPECT_EQ(z.Read(&c, 1), 0);
        EXPECT_THROW(z.ReadUInt8(), EReadError);
    }
    // The source is left exactly after the zlib stream, so the decompressor did not consume the
    // bytes that follow.
    EXPECT_EQ(source.Position(), 4 + packed.size());
    EXPECT_EQ(source.ReadBytes(4), QByteArray("TAIL"));
}

TEST(ZLib, SeekForwardSkipsAndBackwardStartsAgain)
{
    const QByteArray data = SampleData(20000);
    TMemoryStream source(Compress(data));
    TZDecompressionStream z(source);
    // A forward seek decompresses and discards up to the target. A seek back starts again from the
    // beginning. A seek from the end is refused because the size is unknown.
    EXPECT_EQ(z.Seek(15000, TSeekOrigin::soBeginning), 15000);
    EXPECT_EQ(z.ReadBytes(10), data.mid(15000, 10));
    EXPECT_EQ(z.Seek(100, TSeekOrigin::soBeginning), 100);
    EXPECT_EQ(z.ReadBytes(10), data.mid(100, 10));
    EXPECT_THROW(z.Seek(0, TSeekOrigin::soEnd), EZDecompressionError);
}

TEST(ZLib, DamagedDataRaises)
{
    const QByteArray packed = Compress(SampleData(5000));
    const qsizetype offsets[] = {0, 1, packed.size() / 2, packed.size() - 2};
    for (qsizetype at : offsets) {
        QByteArray bad = packed;
        // XOR with 0x55 changes the header bytes, a middle byte and a byte near the trailer's
        // checksum. Each of these must raise.
        bad[at] = char(bad[at] ^ 0x55);
        TMemoryStream source(bad);
        EXPECT_THROW(DecompressAll(source), EZDecompressionError) << "flipped byte " << at;
    }
}

TEST(ZLib, TruncatedDataRaisesOnExactReads)
{
    const QByteArray data = SampleData(3000);
    const QByteArray packed = Compress(data);
    // Tries every prefix shorter than the whole stream, including the empty one.
    for (qsizetype n = 0; n < packed.size(); ++n) {
        TMemoryStream source(packed.left(n));
        TZDecompressionStream z(source);
        try {
            // Cut in the trailer, all data arrives; looking for the end finds the cut.
            z.ReadBytes(data.size());
            char c;
            // All data may still arrive when the cut falls in the trailer, so this one-byte read
            // must hit the cut. ADD_FAILURE runs only if nothing threw.
            z.Read(&c, 1);
            ADD_FAILURE() << "no error at length " << n;
        } catch (const EZDecompressionError&) {
        } catch (const EReadError&) {
        }
    }
}

TEST(ZLib, WriteFailuresSurfaceInFinishNotInTheDestructor)
{
    TFullStream full;
    auto z = std::make_unique<TZCompressionStream>(full);
    z->WriteBytes(QByteArray(10, 'x')); // stays in zlib's buffer
    // Finish reports the failed write. Destroying the stream afterwards does not raise again.
    EXPECT_THROW(z->Finish(), EWriteError);
    EXPECT_NO_THROW(z.reset());

    TFullStream full2;
    auto quiet = std::make_unique<TZCompressionStream>(full2);
    quiet->WriteBytes(QByteArray(10, 'x'));
    EXPECT_NO_THROW(quiet.reset()); // finishing in the destructor swallows the error

    TMemoryStream out;
    TZCompressionStream done(out);
    done.Finish();
    // After Finish, both writes and reads are rejected with EZCompressionError.
    EXPECT_THROW(done.WriteBytes("x"), EZCompressionError);
    EXPECT_THROW(done.ReadUInt8(), EZCompressionError);
}
