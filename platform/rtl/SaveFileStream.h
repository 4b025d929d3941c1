// A file written through a temporary file in the same folder: the target is replaced only by
// Commit, so a failed or abandoned write leaves the file that was there.
#pragma once

#include "rtl/Classes.h"

#include <QByteArrayView>
#include <QString>
#include <memory>

class TSaveFileStream : public TStream {
public:
    // Raises EFCreateError with the system's reason when the temporary file cannot be created.
    explicit TSaveFileStream(const QString& fileName);
    // Without Commit the temporary file is removed and the target stays as it was.
    ~TSaveFileStream() override;
    TSaveFileStream(const TSaveFileStream&) = delete;
    TSaveFileStream& operator=(const TSaveFileStream&) = delete;

    int64_t Read(void* buffer, int64_t count) override; // raises EStreamError: write only
    // Raises EWriteError with the system's reason when the write fails (a full disk, a file size
    // limit); writes are gathered, so the failure may also come with a later Write or Commit.
    int64_t Write(const void* buffer, int64_t count) override;
    int64_t Seek(int64_t offset, TSeekOrigin origin) override;
    int64_t Size() override;

    // Writes what is gathered and puts the file in place of the target; raises EWriteError with
    // the system's reason when any of that fails or a write failed before.
    void Commit();
    const QString& FileName() const { return FFileName; }

private:
    QString FFileName;
    struct Impl;
    std::unique_ptr<Impl> FImpl;
};

// Writes Bytes to FileName whole or not at all, through TSaveFileStream: raises EFCreateError or
// EWriteError with the system's reason, the earlier file of that name staying as it was.
void WriteFileWhole(const QString& fileName, QByteArrayView bytes);
