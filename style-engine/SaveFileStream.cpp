#include "style-engine/SaveFileStream.h"

#include <QSaveFile>

namespace {
// What is kept before it goes to the file.
constexpr qsizetype PendingLimit = 64 * 1024;
} // namespace

// The file is unbuffered and the stream keeps its own buffer: QSaveFile's commit does not report a
// buffered tail that the file takes only in part, and the cut file would take the name.
struct TSaveFileStream::Impl {
    QSaveFile File;
    QByteArray Pending;
};

TSaveFileStream::TSaveFileStream(const QString& fileName) : FFileName(fileName), FImpl(std::make_unique<Impl>())
{
    FImpl->File.setFileName(fileName);
    if (!FImpl->File.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw EFCreateError(QString("Cannot create file \"%1\". %2").arg(fileName, FImpl->File.errorString()));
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
    FImpl->Pending.append(static_cast<const char*>(buffer), qsizetype(count));
    if (FImpl->Pending.size() >= PendingLimit)
        WritePending();
    return count;
}

void TSaveFileStream::WritePending()
{
    // A short write is tried again for the rest: the attempt that fails tells the reason.
    QByteArray& pending = FImpl->Pending;
    for (qsizetype done = 0; done < pending.size();) {
        const qint64 n = FImpl->File.write(pending.constData() + done, pending.size() - done);
        if (n <= 0) {
            pending.clear();
            throw EWriteError(QString("Cannot write file \"%1\". %2").arg(FFileName, FImpl->File.errorString()));
        }
        done += qsizetype(n);
    }
    pending.clear();
}

int64_t TSaveFileStream::Seek(int64_t offset, TSeekOrigin origin)
{
    WritePending();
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
    WritePending();
    return FImpl->File.size();
}

void TSaveFileStream::Commit()
{
    WritePending();
    if (!FImpl->File.commit())
        throw EWriteError(QString("Cannot save file \"%1\". %2").arg(FFileName, FImpl->File.errorString()));
}
