/*
 * Implements the stream classes. TStream builds buffer reads and writes, little-endian integers,
 * byte arrays and copying on its derived Read, Write and Seek. TMemoryStream keeps its bytes and
 * position in a QByteArray; TFileStream maps open modes onto a QFile and checks the kind of file
 * first. TStringStream encodes text into its bytes, and TResourceStream fills them from a Qt
 * resource found by name.
 */
#include "rtl/Classes.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <cstring>

int64_t TStream::Size()
{
    // The size is found by seeking to the end and back, so the position is kept; streams that know
    // their size override this.
    const int64_t pos = Seek(0, TSeekOrigin::soCurrent);
    const int64_t size = Seek(0, TSeekOrigin::soEnd);
    Seek(pos, TSeekOrigin::soBeginning);
    return size;
}

void TStream::SetSize(int64_t) { throw EStreamError("Stream size cannot be changed"); }

int64_t TStream::Remaining()
{
    const int64_t size = Size();
    // A negative size stands for an unknown size, and Remaining passes it on as -1.
    if (size < 0)
        return -1;
    // A position past the end gives 0, not a negative count.
    return std::max<int64_t>(0, size - Position());
}

void TStream::ReadBuffer(void* buffer, int64_t count)
{
    if (count < 0)
        throw EReadError("Stream read error");
    // A short read raises, so callers never see partial data; a count of 0 does not call Read.
    if (count > 0 && Read(buffer, count) != count)
        throw EReadError("Stream read error");
}

void TStream::WriteBuffer(const void* buffer, int64_t count)
{
    if (count < 0)
        throw EWriteError("Stream write error");
    if (count > 0 && Write(buffer, count) != count)
        throw EWriteError("Stream write error");
}

QByteArray TStream::ReadBytes(int64_t count)
{
    // Counts above INT32_MAX are refused so that the byte array size fits in 32 bits.
    if (count < 0 || count > INT32_MAX)
        throw EReadError("Stream read error");
    const int64_t left = Remaining();
    // With a known size, a count beyond the remaining bytes raises before anything is allocated.
    if (left >= 0 && count > left)
        throw EReadError("Stream read error");
    QByteArray bytes;
    if (left >= 0) {
        bytes.resize(qsizetype(count));
        ReadBuffer(bytes.data(), count);
        return bytes;
    }
    // Unknown size: grow in chunks so that a huge count cannot allocate before data arrives.
    constexpr int64_t Chunk = 1 << 20;
    // A count of 3 MiB is read as three 1 MiB pieces; a short piece raises from ReadBuffer.
    while (bytes.size() < count) {
        const int64_t n = std::min<int64_t>(Chunk, count - bytes.size());
        const qsizetype at = bytes.size();
        bytes.resize(at + qsizetype(n));
        ReadBuffer(bytes.data() + at, n);
    }
    return bytes;
}

QByteArray TStream::ReadToEnd()
{
    const int64_t left = Remaining();
    if (left >= 0)
        return ReadBytes(left);
    QByteArray bytes;
    char buffer[65536];
    // Without a known size, reading stops at the first Read that returns 0 or less.
    for (;;) {
        const int64_t n = Read(buffer, sizeof buffer);
        if (n <= 0)
            return bytes;
        if (bytes.size() + n > INT32_MAX)
            throw EReadError("Stream read error");
        bytes.append(buffer, qsizetype(n));
    }
}

uint8_t TStream::ReadUInt8()
{
    uint8_t v;
    ReadBuffer(&v, 1);
    return v;
}

uint16_t TStream::ReadUInt16()
{
    uint8_t b[2];
    ReadBuffer(b, 2);
    // Low byte first: bytes 0x34, 0x12 give 0x1234.
    return uint16_t(b[0] | (b[1] << 8));
}

uint32_t TStream::ReadUInt32()
{
    uint8_t b[4];
    ReadBuffer(b, 4);
    return uint32_t(b[0]) | (uint32_t(b[1]) << 8) | (uint32_t(b[2]) << 16) | (uint32_t(b[3]) << 24);
}

uint64_t TStream::ReadUInt64()
{
    // The low 32 bits come first in the stream, as the writer puts them.
    const uint64_t lo = ReadUInt32();
    const uint64_t hi = ReadUInt32();
    return lo | (hi << 32);
}

void TStream::WriteUInt8(uint8_t v) { WriteBuffer(&v, 1); }

void TStream::WriteUInt16(uint16_t v)
{
    const uint8_t b[2] = {uint8_t(v), uint8_t(v >> 8)};
    WriteBuffer(b, 2);
}

void TStream::WriteUInt32(uint32_t v)
{
    const uint8_t b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
    WriteBuffer(b, 4);
}

void TStream::WriteUInt64(uint64_t v)
{
    WriteUInt32(uint32_t(v));
    WriteUInt32(uint32_t(v >> 32));
}

int64_t TStream::CopyFrom(TStream& source, int64_t count)
{
    // A count of 0 copies the whole source from its start, not from its current position.
    if (count == 0) {
        source.SetPosition(0);
        count = source.Size();
    }
    char buffer[65536];
    int64_t left = count;
    // A negative count copies nothing and is returned as given; a short source raises from
    // ReadBuffer.
    while (left > 0) {
        const int64_t n = std::min<int64_t>(left, sizeof buffer);
        source.ReadBuffer(buffer, n);
        WriteBuffer(buffer, n);
        left -= n;
    }
    return count;
}

// --- TMemoryStream

int64_t TMemoryStream::Read(void* buffer, int64_t count)
{
    // Seek can leave the position past the data, where a read gives 0.
    if (count <= 0 || FPosition >= FData.size())
        return 0;
    const int64_t n = std::min<int64_t>(count, FData.size() - FPosition);
    std::memcpy(buffer, FData.constData() + FPosition, size_t(n));
    FPosition += n;
    return n;
}

int64_t TMemoryStream::Write(const void* buffer, int64_t count)
{
    if (count <= 0)
        return 0;
    const int64_t end = FPosition + count;
    // The end is checked before resizing, as the byte array cannot hold more than INT32_MAX bytes.
    if (end > INT32_MAX)
        throw EWriteError("Out of memory while expanding memory stream");
    if (end > FData.size())
        FData.resize(qsizetype(end));
    std::memcpy(FData.data() + FPosition, buffer, size_t(count));
    FPosition = end;
    return count;
}

int64_t TMemoryStream::Seek(int64_t offset, TSeekOrigin origin)
{
    switch (origin) {
    case TSeekOrigin::soBeginning: FPosition = offset; break;
    case TSeekOrigin::soCurrent: FPosition += offset; break;
    case TSeekOrigin::soEnd: FPosition = FData.size() + offset; break;
    }
    // Only the start is clamped; the position may lie beyond the end.
    if (FPosition < 0)
        FPosition = 0;
    return FPosition;
}

void TMemoryStream::SetSize(int64_t size)
{
    if (size < 0 || size > INT32_MAX)
        throw EStreamError("Invalid stream size");
    FData.resize(qsizetype(size));
    // A shrink pulls the position back to the new end.
    if (FPosition > size)
        FPosition = size;
}

void TMemoryStream::Clear()
{
    FData.clear();
    FPosition = 0;
}

void TMemoryStream::LoadFromStream(TStream& stream)
{
    // The whole source is read from its start, whatever its position was.
    stream.SetPosition(0);
    const int64_t size = stream.Size();
    FData = stream.ReadBytes(size);
    FPosition = 0;
}

void TMemoryStream::SaveToStream(TStream& stream) { stream.WriteBytes(FData); }

void TMemoryStream::LoadFromFile(const QString& fileName)
{
    TFileStream f(fileName, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(f);
}

void TMemoryStream::SaveToFile(const QString& fileName)
{
    // fmCreate truncates an existing file.
    TFileStream f(fileName, fmCreate);
    SaveToStream(f);
}

// --- TFileStream

TFileKind FileKindOf(const QString& fileName)
{
    // An empty name counts as missing without asking the file system.
    if (fileName.isEmpty())
        return TFileKind::fkMissing;
    const QFileInfo info(fileName); // stat only: nothing is opened
    if (!info.exists())
        return TFileKind::fkMissing;
    if (info.isDir())
        return TFileKind::fkFolder;
    // fkOther is something that exists but is neither folder nor regular file, such as a device.
    return info.isFile() ? TFileKind::fkRegular : TFileKind::fkOther;
}

QString FileKindProblem(const QString& fileName, const QString& subject)
{
    // An empty text means a regular file; any other text is the reason to refuse.
    switch (FileKindOf(fileName)) {
    case TFileKind::fkRegular: return {};
    case TFileKind::fkMissing: return subject + QStringLiteral(" not found");
    case TFileKind::fkFolder: return subject + QStringLiteral(" is a folder");
    case TFileKind::fkOther: break;
    }
    return subject + QStringLiteral(" is not a regular file");
}

struct TFileStream::Impl {
    QFile file;
};

TFileStream::TFileStream(const QString& fileName, uint16_t mode) : FFileName(fileName), FImpl(std::make_unique<Impl>())
{
    FImpl->file.setFileName(fileName);
    // fmCreate is taken either as the whole mode or as its high byte, and always opens for reading
    // and writing.
    if (mode == fmCreate || (mode & 0xFF00) == fmCreate) {
        if (!FImpl->file.open(QIODevice::ReadWrite | QIODevice::Truncate))
            throw EFCreateError(QString("Cannot create file \"%1\". %2").arg(fileName, FImpl->file.errorString()));
        return;
    }
    QIODevice::OpenMode m;
    // The low two bits select the access; any other value opens read-only.
    switch (mode & 0x3) {
    case fmOpenWrite: m = QIODevice::WriteOnly | QIODevice::Append; break;
    case fmOpenReadWrite: m = QIODevice::ReadWrite; break;
    default: m = QIODevice::ReadOnly; break;
    }
    // The kind is checked first, so a folder or a missing file gets that reason rather than the
    // QFile error text.
    if (const QString problem = FileKindProblem(fileName, QStringLiteral("File")); !problem.isEmpty())
        throw EFOpenError(QString("Cannot open file \"%1\". %2").arg(fileName, problem));
    if (!FImpl->file.open(m))
        throw EFOpenError(QString("Cannot open file \"%1\". %2").arg(fileName, FImpl->file.errorString()));
    if ((mode & 0x3) == fmOpenWrite)
        FImpl->file.seek(0);
}

TFileStream::~TFileStream() = default;

int64_t TFileStream::Read(void* buffer, int64_t count)
{
    if (count <= 0)
        return 0;
    const qint64 n = FImpl->file.read(static_cast<char*>(buffer), count);
    // A failed read counts as 0 bytes, so ReadBuffer raises.
    return n < 0 ? 0 : n;
}

int64_t TFileStream::Write(const void* buffer, int64_t count)
{
    if (count <= 0)
        return 0;
    const qint64 n = FImpl->file.write(static_cast<const char*>(buffer), count);
    return n < 0 ? 0 : n;
}

int64_t TFileStream::Seek(int64_t offset, TSeekOrigin origin)
{
    int64_t target = offset;
    if (origin == TSeekOrigin::soCurrent)
        target += FImpl->file.pos();
    else if (origin == TSeekOrigin::soEnd)
        target += FImpl->file.size();
    // A target before the start is clamped to 0; the position returned is the one the file ended
    // at.
    if (target < 0)
        target = 0;
    FImpl->file.seek(target);
    return FImpl->file.pos();
}

// The file knows its size, so the seeks of TStream::Size are not needed.
int64_t TFileStream::Size() { return FImpl->file.size(); }

void TFileStream::SetSize(int64_t size)
{
    if (!FImpl->file.resize(size))
        throw EStreamError(QString("Cannot resize file \"%1\"").arg(FFileName));
}

// --- TStringStream

TStringStream::TStringStream(const QString& text, Encoding encoding) : FEncoding(encoding)
{
    WriteString(text);
    // Rewinding lets the text be read back from the start.
    SetPosition(0);
}

QString TStringStream::DataString() const
{
    switch (FEncoding) {
    case Encoding::ANSI: return SysUtils::FromAnsi(Data());
    case Encoding::UTF16LE:
        // The bytes are taken as QChar units in host order; an odd last byte is dropped.
        return QString(reinterpret_cast<const QChar*>(Data().constData()), Data().size() / 2);
    case Encoding::UTF8: break;
    }
    return QString::fromUtf8(Data());
}

void TStringStream::WriteString(const QString& text)
{
    switch (FEncoding) {
    case Encoding::ANSI: WriteBytes(SysUtils::ToAnsi(text)); break;
    case Encoding::UTF16LE: WriteBuffer(text.constData(), int64_t(text.size()) * 2); break;
    case Encoding::UTF8: WriteBytes(text.toUtf8()); break;
    }
}

// --- TResourceStream

QString TResourceStream::FindResource(const QString& prefix, const QString& name)
{
    // The exact resource path is tried first, then a case-insensitive match among the files
    // directly in that resource folder.
    const QString root = ":/" + prefix;
    const QString exact = root + '/' + name;
    if (QFileInfo(exact).isFile())
        return exact;
    QDirIterator it(root, QDir::Files);
    while (it.hasNext()) {
        const QString path = it.next();
        if (SysUtils::SameText(QFileInfo(path).fileName(), name))
            return path;
    }
    return QString();
}

bool TResourceStream::Exists(const QString& prefix, const QString& name) { return !FindResource(prefix, name).isEmpty(); }

TResourceStream::TResourceStream(const QString& prefix, const QString& name)
{
    const QString path = FindResource(prefix, name);
    QFile f(path);
    // An empty path means no resource matched, and raises without opening anything.
    if (path.isEmpty() || !f.open(QIODevice::ReadOnly))
        throw EFOpenError(QString("Resource %1 not found").arg(name));
    Data() = f.readAll();
}
