#include "style-engine/SaveFileStream.h"

#include <QSaveFile>

struct TSaveFileStream::Impl {
    QSaveFile File;
};

TSaveFileStream::TSaveFileStream(const QString& fileName) : FFileName(fileName), FImpl(std::make_unique<Impl>())
{
    FImpl->File.setFileName(fileName);
    if (!FImpl->File.open(QIODevice::WriteOnly))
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
    // A short write is tried again for the rest: the attempt that fails tells the reason.
    const char* data = static_cast<const char*>(buffer);
    for (int64_t left = count; left > 0;) {
        const qint64 n = FImpl->File.write(data, left);
        if (n <= 0)
            throw EWriteError(QString("Cannot write file \"%1\". %2").arg(FFileName, FImpl->File.errorString()));
        data += n;
        left -= n;
    }
    return count;
}

int64_t TSaveFileStream::Seek(int64_t offset, TSeekOrigin origin)
{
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

int64_t TSaveFileStream::Size() { return FImpl->File.size(); }

void TSaveFileStream::Commit()
{
    if (!FImpl->File.commit())
        throw EWriteError(QString("Cannot save file \"%1\". %2").arg(FFileName, FImpl->File.errorString()));
}
