/*
 * Compresses bytes written to a TZCompressionStream into a destination TStream, and inflates bytes
 * read from a TZDecompressionStream out of a source TStream, each through a 64 KiB buffer. The
 * compressor hands deflate the caller's data in chunks and writes its output buffer to the
 * destination whenever it fills. Finish drains what zlib still holds; errors from that step only
 * reach a caller who calls Finish, because the destructor swallows them. The decompressor refills
 * its input buffer from the source and inflates straight into the caller's buffer. It remembers
 * where the source started, so a backward seek can re-inflate from the beginning.
 */
#include "rtl/ZLib.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr size_t BufferSize = 64 * 1024;

// zlib's own message on the stream is preferred, being more specific than the generic text for the
// return code.
QString ZMessage(const z_stream& z, int code)
{
    if (z.msg)
        return QString::fromLatin1(z.msg);
    return QString::fromLatin1(zError(code));
}

} // namespace

// --- TZCompressionStream

struct TZCompressionStream::Impl {
    z_stream Z{};
    std::vector<Bytef> Out = std::vector<Bytef>(BufferSize);
    bool Initialised = false;
};

TZCompressionStream::TZCompressionStream(TStream& dest, int level) : FImpl(std::make_unique<Impl>()), FDest(dest)
{
    const int rc = deflateInit(&FImpl->Z, level);
    if (rc != Z_OK)
        throw EZCompressionError(QString("Compression error: %1").arg(ZMessage(FImpl->Z, rc)));
    FImpl->Initialised = true;
    // The output window is set once here; Deflate resets it after each write to the destination.
    FImpl->Z.next_out = FImpl->Out.data();
    FImpl->Z.avail_out = uInt(FImpl->Out.size());
}

TZCompressionStream::~TZCompressionStream()
{
    if (!FFinished) {
        try {
            Finish();
        } catch (...) {
            // Finish() is where a caller learns of failures; a destructor must not throw.
        }
    }
    // deflateEnd is called only when deflateInit succeeded.
    if (FImpl->Initialised)
        deflateEnd(&FImpl->Z);
}

void TZCompressionStream::Deflate(int flush)
{
    z_stream& z = FImpl->Z;
    for (;;) {
        const int rc = deflate(&z, flush);
        // Z_BUF_ERROR only means no progress was possible this call, for example with no input
        // left under Z_NO_FLUSH, so it is not an error.
        if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR)
            throw EZCompressionError(QString("Compression error: %1").arg(ZMessage(z, rc)));
        // The buffer goes out when full, or at stream end when it holds anything: with 100 bytes
        // pending, avail_out is 65436 < 65536, so 100 bytes are written.
        if (z.avail_out == 0 || (rc == Z_STREAM_END && z.avail_out < FImpl->Out.size())) {
            const int64_t n = int64_t(FImpl->Out.size() - z.avail_out);
            z.next_out = FImpl->Out.data();
            z.avail_out = uInt(FImpl->Out.size());
            FDest.WriteBuffer(FImpl->Out.data(), n);
        }
        if (rc == Z_STREAM_END)
            return;
        // Without a flush, consumed input ends the call; output zlib keeps back stays inside it
        // until Finish.
        if (flush == Z_NO_FLUSH && z.avail_in == 0)
            return;
    }
}

int64_t TZCompressionStream::Read(void*, int64_t) { throw EZCompressionError("Invalid stream operation"); }

int64_t TZCompressionStream::Write(const void* buffer, int64_t count)
{
    if (FFinished)
        throw EZCompressionError("Invalid stream operation");
    if (count <= 0)
        return 0;
    const auto* p = static_cast<const Bytef*>(buffer);
    int64_t left = count;
    while (left > 0) {
        // avail_in is a uInt, so input is fed in chunks of at most 1 << 30 bytes: a 3 GiB write
        // takes three chunks.
        const uInt n = uInt(std::min<int64_t>(left, 1 << 30));
        FImpl->Z.next_in = const_cast<Bytef*>(p);
        FImpl->Z.avail_in = n;
        Deflate(Z_NO_FLUSH);
        p += n;
        left -= n;
    }
    // After this, zlib keeps no pointer into the caller's buffer.
    FImpl->Z.next_in = nullptr;
    return count;
}

int64_t TZCompressionStream::Seek(int64_t offset, TSeekOrigin origin)
{
    // Only asking for the position is allowed; it answers the count of uncompressed bytes taken so
    // far.
    if (offset == 0 && origin == TSeekOrigin::soCurrent)
        return int64_t(FImpl->Z.total_in);
    throw EZCompressionError("Invalid stream operation");
}

int64_t TZCompressionStream::Size() { return int64_t(FImpl->Z.total_in); }

void TZCompressionStream::Finish()
{
    if (FFinished)
        return;
    FFinished = true; // a failed finish is not tried again by the destructor
    FImpl->Z.next_in = nullptr;
    FImpl->Z.avail_in = 0;
    // Under Z_FINISH, Deflate loops until zlib reports stream end, writing every remaining byte.
    Deflate(Z_FINISH);
}

// --- TZDecompressionStream

struct TZDecompressionStream::Impl {
    z_stream Z{};
    std::vector<Bytef> In = std::vector<Bytef>(BufferSize);
    bool Initialised = false;
};

TZDecompressionStream::TZDecompressionStream(TStream& source)
    : FImpl(std::make_unique<Impl>()), FSource(source), FSourceStart(source.Position())
{
    const int rc = inflateInit(&FImpl->Z);
    if (rc != Z_OK)
        throw EZDecompressionError(QString("Decompression error: %1").arg(ZMessage(FImpl->Z, rc)));
    FImpl->Initialised = true;
}

TZDecompressionStream::~TZDecompressionStream()
{
    if (FImpl->Initialised)
        inflateEnd(&FImpl->Z);
}

int64_t TZDecompressionStream::Read(void* buffer, int64_t count)
{
    if (count <= 0 || FEnded)
        return 0;
    z_stream& z = FImpl->Z;
    auto* out = static_cast<Bytef*>(buffer);
    int64_t done = 0;
    while (done < count && !FEnded) {
        if (z.avail_in == 0) {
            // zlib keeps input between calls; the source is read again only once avail_in reaches
            // 0.
            const int64_t n = FSource.Read(FImpl->In.data(), int64_t(FImpl->In.size()));
            if (n <= 0) {
                if (done > 0)
                    break; // the caller gets what there is; the next read reports the end
                throw EZDecompressionError("Decompression error: unexpected end of compressed data");
            }
            z.next_in = FImpl->In.data();
            z.avail_in = uInt(n);
        }
        // avail_out is a uInt, so each inflate step gives at most 1 << 30 bytes.
        const uInt want = uInt(std::min<int64_t>(count - done, 1 << 30));
        z.next_out = out + done;
        z.avail_out = want;
        const int rc = inflate(&z, Z_NO_FLUSH);
        // This step produced exactly as many bytes as avail_out dropped.
        done += want - z.avail_out;
        if (rc == Z_STREAM_END) {
            FEnded = true;
            // Give back what was read beyond the end of the zlib stream.
            if (z.avail_in > 0)
                FSource.Seek(-int64_t(z.avail_in), TSeekOrigin::soCurrent);
            z.avail_in = 0;
        } else if (rc != Z_OK && rc != Z_BUF_ERROR) {
            throw EZDecompressionError(QString("Decompression error: %1").arg(ZMessage(z, rc)));
        }
    }
    z.next_out = nullptr;
    z.avail_out = 0;
    FPosition += done;
    return done;
}

int64_t TZDecompressionStream::Write(const void*, int64_t) { throw EZDecompressionError("Invalid stream operation"); }

void TZDecompressionStream::Restart()
{
    // Both the zlib state and the source go back to the start of the compressed data.
    inflateReset(&FImpl->Z);
    FImpl->Z.avail_in = 0;
    FImpl->Z.next_in = nullptr;
    FSource.SetPosition(FSourceStart);
    FPosition = 0;
    FEnded = false;
}

int64_t TZDecompressionStream::Seek(int64_t offset, TSeekOrigin origin)
{
    int64_t target;
    switch (origin) {
    case TSeekOrigin::soBeginning: target = offset; break;
    case TSeekOrigin::soCurrent: target = FPosition + offset; break;
    default: throw EZDecompressionError("Invalid stream operation");
    }
    if (target < 0)
        throw EZDecompressionError("Invalid stream operation");
    // Moving back re-inflates from the start, moving forward reads and throws bytes away: from
    // 1000 to 200, Restart runs, then 200 bytes are read through the skip buffer.
    if (target < FPosition)
        Restart();
    char skip[8192];
    while (FPosition < target) {
        const int64_t n = Read(skip, std::min<int64_t>(target - FPosition, sizeof skip));
        // A target past the end of the data stops there, and the position reached is returned.
        if (n <= 0)
            break;
    }
    return FPosition;
}
