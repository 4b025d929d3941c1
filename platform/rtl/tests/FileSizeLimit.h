// A file size limit on this process while it lives: a write that would take a file beyond Bytes
// is cut there and the next one fails with the system's "File too large" (EFBIG), as on a full
// disk, without a file system of its own. The soft RLIMIT_FSIZE is lowered and comes back as it
// was. The test program, as every program of the project, ignores SIGXFSZ from its start
// (IgnoreFileSizeSignal); without that the first write past the limit would end it.
#pragma once

#include <QString>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/resource.h>

class TFileSizeLimit {
public:
    explicit TFileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &FOld);
        rlimit limit = FOld;
        limit.rlim_cur = FOld.rlim_max == RLIM_INFINITY ? bytes : std::min(bytes, FOld.rlim_max);
        FSet = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~TFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &FOld);
    }
    TFileSizeLimit(const TFileSizeLimit&) = delete;
    TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

    bool Set() const { return FSet; }
    // What the system says of a write beyond the limit.
    static QString Reason() { return QString::fromLocal8Bit(std::strerror(EFBIG)); }

private:
    rlimit FOld{};
    bool FSet = false;
};
