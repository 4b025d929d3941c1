// zlib (RFC 1950) compression and decompression streams over another stream.
#pragma once

#include "rtl/Classes.h"

#include <memory>

// Compresses what is written into Dest as it goes. Finish() ends the zlib stream and raises
// on failure; the destructor finishes a stream not yet finished and swallows errors.
class TZCompressionStream : public TStream {
public:
    static constexpr int DefaultLevel = -1; // zlib's default level (header 78 9C)

    explicit TZCompressionStream(TStream& dest, int level = DefaultLevel);
    ~TZCompressionStream() override;
    TZCompressionStream(const TZCompressionStream&) = delete;
    TZCompressionStream& operator=(const TZCompressionStream&) = delete;

    int64_t Read(void* buffer, int64_t count) override; // raises EZCompressionError
    int64_t Write(const void* buffer, int64_t count) override;
    // Only the current position (uncompressed bytes written) can be asked for.
    int64_t Seek(int64_t offset, TSeekOrigin origin) override;
    int64_t Size() override;

    void Finish();
    bool Finished() const { return FFinished; }

private:
    void Deflate(int flush);

    struct Impl;
    std::unique_ptr<Impl> FImpl;
    TStream& FDest;
    bool FFinished = false;
};

// Decompresses a zlib stream that starts at Source's position when created. Reading stops
// at the end of the zlib stream, and Source is left just after it. Damaged data raises
// EZDecompressionError; so does a stream that ends before its end marker. Size() is unknown
// (-1). Seeking forward skips; seeking backward starts again from the beginning.
class TZDecompressionStream : public TStream {
public:
    explicit TZDecompressionStream(TStream& source);
    ~TZDecompressionStream() override;
    TZDecompressionStream(const TZDecompressionStream&) = delete;
    TZDecompressionStream& operator=(const TZDecompressionStream&) = delete;

    int64_t Read(void* buffer, int64_t count) override;
    int64_t Write(const void* buffer, int64_t count) override; // raises EZDecompressionError
    int64_t Seek(int64_t offset, TSeekOrigin origin) override;
    int64_t Size() override { return -1; }

    bool AtEnd() const { return FEnded; }

private:
    void Restart();

    struct Impl;
    std::unique_ptr<Impl> FImpl;
    TStream& FSource;
    int64_t FSourceStart = 0;
    int64_t FPosition = 0;
    bool FEnded = false;
};
