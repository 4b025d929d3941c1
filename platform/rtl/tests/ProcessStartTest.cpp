#include "rtl/ProcessStart.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// A process started as a shell starts it after "ulimit -f" (SIGXFSZ at its default) calls
// IgnoreFileSizeSignal, then writes past the limit: the write stops at the limit, the next one
// fails with EFBIG, and the process goes on to its own end.
TEST(ProcessStart, AWritePastAFileSizeLimitFailsAndTheProcessGoesOn)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray path = QFile::encodeName(dir.filePath("limited"));
    constexpr rlim_t Limit = 4096;
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // Only async-signal-safe calls in the child. Exit codes: 0 as it should be, 1-4 a
        // step that went otherwise.
        std::signal(SIGXFSZ, SIG_DFL);
        const rlimit limit{Limit, Limit};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            _exit(1);
        IgnoreFileSizeSignal();
        const int fd = open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0)
            _exit(2);
        static char bytes[2 * Limit] = {};
        if (write(fd, bytes, sizeof bytes) != ssize_t(Limit))
            _exit(3);
        if (write(fd, bytes, 1) != -1 || errno != EFBIG)
            _exit(4);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}
