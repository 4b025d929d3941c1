#include "rtl/SaveFileStream.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstring>
#include <utility>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

// QSaveFile is opened unbuffered and the stream gathers the writes itself: Qt's own buffer, when
// it is written only in part at the end, loses the system's reason and may even let commit()
// put a cut-off file in place. Each write here is repeated for what a short write left, so the
// attempt that fails tells why.
struct TSaveFileStream::Impl {
    static constexpr qsizetype Gather = 64 * 1024;
    QSaveFile File;
    QByteArray Pending;
    bool Failed = false;

    void WriteOut(const QString& fileName, const char* data, int64_t count)
    {
        while (count > 0) {
            const qint64 n = File.write(data, count);
            if (n <= 0) {
                Failed = true;
                throw EWriteError(QString("Cannot write file \"%1\". %2").arg(fileName, File.errorString()));
            }
            data += n;
            count -= n;
        }
    }
    void Flush(const QString& fileName)
    {
        if (Pending.isEmpty())
            return;
        const QByteArray data = std::exchange(Pending, QByteArray());
        WriteOut(fileName, data.constData(), data.size());
    }
};

TSaveFileStream::TSaveFileStream(const QString& fileName) : FFileName(fileName), FImpl(std::make_unique<Impl>())
{
    FImpl->File.setFileName(fileName);
    if (FImpl->File.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return;
    QString reason = FImpl->File.errorString();
#ifdef Q_OS_UNIX
    // Of a file that is there but may not be written, the system's reason ("Read-only file
    // system", "Permission denied") rather than that it is not writable.
    if (QFileInfo::exists(fileName) && ::access(QFile::encodeName(fileName).constData(), W_OK) != 0)
        reason = QString::fromLocal8Bit(std::strerror(errno));
#endif
    throw EFCreateError(QString("Cannot create file \"%1\". %2").arg(fileName, reason));
}

TSaveFileStream::~TSaveFileStream()
{
    if (FImpl->File.isOpen())
        FImpl->File.cancelWriting();
}

int64_t TSaveFileStream::Read(void*, int64_t) { throw EStreamError("Invalid stream operation"); }

int64_t TSaveFileStream::Write(const void* buffer, int64_t count)
{
    if (count <= 0)
        return 0;
    if (FImpl->Failed)
        throw EWriteError(QString("Cannot write file \"%1\". %2").arg(FFileName, FImpl->File.errorString()));
    const char* data = static_cast<const char*>(buffer);
    if (FImpl->Pending.size() + count > Impl::Gather)
        FImpl->Flush(FFileName);
    if (count >= Impl::Gather)
        FImpl->WriteOut(FFileName, data, count);
    else
        FImpl->Pending.append(data, qsizetype(count));
    return count;
}

int64_t TSaveFileStream::Seek(int64_t offset, TSeekOrigin origin)
{
    // Asking for the position writes nothing out.
    if (origin == TSeekOrigin::soCurrent && offset == 0)
        return FImpl->File.pos() + FImpl->Pending.size();
    FImpl->Flush(FFileName);
    QSaveFile& f = FImpl->File;
    int64_t target = offset;
    if (origin == TSeekOrigin::soCurrent)
        target += f.pos();
    else if (origin == TSeekOrigin::soEnd)
        target += f.size();
    if (target != f.pos() && !f.seek(target))
        throw EStreamError(QString("Cannot seek in \"%1\"").arg(FFileName));
    return f.pos();
}

int64_t TSaveFileStream::Size()
{
    FImpl->Flush(FFileName);
    return FImpl->File.size();
}

void TSaveFileStream::Commit()
{
    FImpl->Flush(FFileName);
    if (FImpl->Failed || !FImpl->File.commit())
        throw EWriteError(QString("Cannot save file \"%1\". %2").arg(FFileName, FImpl->File.errorString()));
}

void WriteFileWhole(const QString& fileName, QByteArrayView bytes)
{
    TSaveFileStream stream(fileName);
    stream.WriteBuffer(bytes.data(), bytes.size());
    stream.Commit();
}
