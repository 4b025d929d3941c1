// A file written through a temporary file in the same folder: the target is replaced only by
// Commit, so a failed or abandoned write leaves the file that was there.
#pragma once

#include "rtl/Classes.h"

#include <QString>
#include <memory>

class TSaveFileStream : public TStream {
public:
    // Raises EFCreateError when the temporary file cannot be created.
    explicit TSaveFileStream(const QString& fileName);
    // Without Commit the temporary file is removed and the target stays as it was.
    ~TSaveFileStream() override;
    TSaveFileStream(const TSaveFileStream&) = delete;
    TSaveFileStream& operator=(const TSaveFileStream&) = delete;

    int64_t Read(void* buffer, int64_t count) override; // raises EStreamError: write only
    // Raises EWriteError with the system's reason when the write fails (a full disk), here or,
    // for what the stream still keeps, at a later Write, Seek, Size or Commit.
    int64_t Write(const void* buffer, int64_t count) override;
    int64_t Seek(int64_t offset, TSeekOrigin origin) override;
    int64_t Size() override;

    // Puts the written file in place of the target; raises EWriteError when that fails or
    // when a write failed before.
    void Commit();
    const QString& FileName() const { return FFileName; }

private:
    // Hands what was written so far to the file; raises EWriteError with the system's reason.
    void WritePending();

    QString FFileName;
    struct Impl;
    std::unique_ptr<Impl> FImpl;
};
