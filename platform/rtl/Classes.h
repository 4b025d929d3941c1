// Streams of the run-time library.
#pragma once

#include "rtl/SysUtils.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

enum class TSeekOrigin { soBeginning, soCurrent, soEnd };

// A byte stream with a position. Read/Write may move fewer bytes than asked; the
// ReadBuffer/WriteBuffer forms move exactly Count bytes or raise (EReadError on a short
// read, EWriteError on a short write).
class TStream {
public:
    virtual ~TStream() = default;

    virtual int64_t Read(void* buffer, int64_t count) = 0;
    virtual int64_t Write(const void* buffer, int64_t count) = 0;
    virtual int64_t Seek(int64_t offset, TSeekOrigin origin) = 0;

    int64_t Position() { return Seek(0, TSeekOrigin::soCurrent); }
    void SetPosition(int64_t pos) { Seek(pos, TSeekOrigin::soBeginning); }
    virtual int64_t Size();
    virtual void SetSize(int64_t size);
    // Bytes left between the position and the end; streams without a known size answer -1.
    int64_t Remaining();

    void ReadBuffer(void* buffer, int64_t count);
    void WriteBuffer(const void* buffer, int64_t count);
    QByteArray ReadBytes(int64_t count); // exact; count is checked against Remaining() when known
    // Everything from the position to the end; streams of unknown size are read until they
    // give no more.
    QByteArray ReadToEnd();
    void WriteBytes(const QByteArray& bytes) { WriteBuffer(bytes.constData(), bytes.size()); }

    // Little-endian integers, exact.
    uint8_t ReadUInt8();
    uint16_t ReadUInt16();
    uint32_t ReadUInt32();
    uint64_t ReadUInt64();
    int8_t ReadInt8() { return int8_t(ReadUInt8()); }
    int16_t ReadInt16() { return int16_t(ReadUInt16()); }
    int32_t ReadInt32() { return int32_t(ReadUInt32()); }
    int64_t ReadInt64() { return int64_t(ReadUInt64()); }
    void WriteUInt8(uint8_t v);
    void WriteUInt16(uint16_t v);
    void WriteUInt32(uint32_t v);
    void WriteUInt64(uint64_t v);
    void WriteInt8(int8_t v) { WriteUInt8(uint8_t(v)); }
    void WriteInt16(int16_t v) { WriteUInt16(uint16_t(v)); }
    void WriteInt32(int32_t v) { WriteUInt32(uint32_t(v)); }
    void WriteInt64(int64_t v) { WriteUInt64(uint64_t(v)); }

    // Copies Count bytes from Source (all of it from its start when Count is 0); answers the count.
    int64_t CopyFrom(TStream& source, int64_t count);
};

// A growable block of memory.
class TMemoryStream : public TStream {
public:
    TMemoryStream() = default;
    explicit TMemoryStream(QByteArray data) : FData(std::move(data)) {}

    int64_t Read(void* buffer, int64_t count) override;
    int64_t Write(const void* buffer, int64_t count) override;
    int64_t Seek(int64_t offset, TSeekOrigin origin) override;
    int64_t Size() override { return FData.size(); }
    void SetSize(int64_t size) override;
    void Clear();

    const QByteArray& Data() const { return FData; }
    QByteArray& Data() { return FData; }
    char* Memory() { return FData.data(); }

    void LoadFromStream(TStream& stream);
    void SaveToStream(TStream& stream);
    void LoadFromFile(const QString& fileName);
    void SaveToFile(const QString& fileName);

private:
    QByteArray FData;
    int64_t FPosition = 0;
};

enum TFileMode : uint16_t {
    fmOpenRead = 0x0000,
    fmOpenWrite = 0x0001,
    fmOpenReadWrite = 0x0002,
    fmShareDenyWrite = 0x0020,
    fmShareDenyNone = 0x0040,
    fmCreate = 0xFF00, // create or truncate, then read and write
};

// What a file name stands for, links followed, found without opening it (opening a FIFO for
// reading waits for a writer; a device may never end).
enum class TFileKind { fkMissing, fkRegular, fkFolder, fkOther };
TFileKind FileKindOf(const QString& fileName);
// Why a file to be read is none: Subject followed by "not found", "is a folder" or "is not a
// regular file" (a FIFO, a socket, a device), as in "Style file is a folder"; empty for a
// regular file (or a link to one). Every program says these cases in these words.
QString FileKindProblem(const QString& fileName, const QString& subject);

// A file. fmCreate creates the file or truncates it; opening failures raise EFOpenError /
// EFCreateError with the file name in the message. Any other mode opens only a regular file:
// anything else is refused before it is opened ("File is not a regular file").
class TFileStream : public TStream {
public:
    TFileStream(const QString& fileName, uint16_t mode);
    ~TFileStream() override;

    int64_t Read(void* buffer, int64_t count) override;
    int64_t Write(const void* buffer, int64_t count) override;
    int64_t Seek(int64_t offset, TSeekOrigin origin) override;
    int64_t Size() override;
    void SetSize(int64_t size) override;
    const QString& FileName() const { return FFileName; }

private:
    QString FFileName;
    struct Impl;
    std::unique_ptr<Impl> FImpl;
};

// Text held as bytes in a given encoding; the default is UTF-8 (what the run-time library's
// string stream created without arguments uses for this system's texts).
class TStringStream : public TMemoryStream {
public:
    enum class Encoding { UTF8, ANSI, UTF16LE };
    explicit TStringStream(const QString& text = QString(), Encoding encoding = Encoding::UTF8);
    QString DataString() const;
    void WriteString(const QString& text);
    Encoding GetEncoding() const { return FEncoding; }

private:
    Encoding FEncoding;
};

// A read-only stream over a Qt resource (":/..." path or a name under a prefix). The name is
// matched without regard to case. Raises EFOpenError when the resource does not exist.
class TResourceStream : public TMemoryStream {
public:
    TResourceStream(const QString& prefix, const QString& name);
    static bool Exists(const QString& prefix, const QString& name);
    static QString FindResource(const QString& prefix, const QString& name); // empty when missing
};

// Keys and mouse buttons held during an input event.
enum TShiftStateFlag : uint32_t {
    ssShift = 1u << 0,
    ssAlt = 1u << 1,
    ssCtrl = 1u << 2,
    ssLeft = 1u << 3,
    ssRight = 1u << 4,
    ssMiddle = 1u << 5,
    ssDouble = 1u << 6,
};
using TShiftState = uint32_t;

enum class TMouseButton : uint8_t { mbLeft, mbRight, mbMiddle };
