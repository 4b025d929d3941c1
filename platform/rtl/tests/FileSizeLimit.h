// A file size limit on this process while it lives: a write that would take a file beyond Bytes
// is cut there and the next one fails with the system's "File too large" (EFBIG), as on a full
// disk, without a file system of its own. The soft RLIMIT_FSIZE is lowered and SIGXFSZ ignored;
// both come back as they were.
#pragma once

#include <QString>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>

class TFileSizeLimit {
public:
    explicit TFileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &FOld);
        FOldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = FOld;
        limit.rlim_cur = FOld.rlim_max == RLIM_INFINITY ? bytes : std::min(bytes, FOld.rlim_max);
        FSet = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~TFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &FOld);
        std::signal(SIGXFSZ, FOldHandler);
    }
    TFileSizeLimit(const TFileSizeLimit&) = delete;
    TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

    bool Set() const { return FSet; }
    // What the system says of a write beyond the limit.
    static QString Reason() { return QString::fromLocal8Bit(std::strerror(EFBIG)); }

private:
    rlimit FOld{};
    void (*FOldHandler)(int) = nullptr;
    bool FSet = false;
};
