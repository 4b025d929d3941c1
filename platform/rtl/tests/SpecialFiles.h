// Names that are no regular files, made for a test: a FIFO watched for readers, and a socket.
// A program that opened the FIFO for reading would wait for a writer for ever; the watch is that
// writer: it notices the reader, so the test fails saying so instead of hanging.
#pragma once

#include <QFile>
#include <QString>

#include <atomic>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

class TWatchedFifo {
public:
    explicit TWatchedFifo(const QString& path) : FPath(path)
    {
        FMade = ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
        if (FMade)
            FWatch = std::thread([this] { Watch(); });
    }
    ~TWatchedFifo()
    {
        FStop = true;
        if (FWatch.joinable())
            FWatch.join();
        if (FMade)
            QFile::remove(FPath);
    }
    TWatchedFifo(const TWatchedFifo&) = delete;
    TWatchedFifo& operator=(const TWatchedFifo&) = delete;

    bool Made() const { return FMade; }
    const QString& Path() const { return FPath; }
    // Whether anything opened the FIFO for reading (the watch then opened its writing end and
    // closed it again, so the reader went on and found it empty).
    bool Opened() const { return FOpened; }

private:
    void Watch()
    {
        const QByteArray name = QFile::encodeName(FPath);
        while (!FStop) {
            // Opening the writing end without waiting succeeds only while a reader has it open.
            if (const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK); fd >= 0) {
                FOpened = true;
                ::close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    QString FPath;
    bool FMade = false;
    std::atomic<bool> FOpened{false};
    std::atomic<bool> FStop{false};
    std::thread FWatch;
};

// A bound local socket at Path while it lives.
class TSocketFile {
public:
    explicit TSocketFile(const QString& path) : FPath(path)
    {
        const QByteArray name = QFile::encodeName(path);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (size_t(name.size()) >= sizeof address.sun_path)
            return;
        std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
        FSocket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        FMade = FSocket >= 0 && ::bind(FSocket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }
    ~TSocketFile()
    {
        if (FSocket >= 0)
            ::close(FSocket);
        if (FMade)
            QFile::remove(FPath);
    }
    TSocketFile(const TSocketFile&) = delete;
    TSocketFile& operator=(const TSocketFile&) = delete;

    bool Made() const { return FMade; }

private:
    QString FPath;
    int FSocket = -1;
    bool FMade = false;
};
