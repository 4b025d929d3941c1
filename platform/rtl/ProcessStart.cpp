/*
 * Sets SIGXFSZ to be ignored, where the platform defines that signal.
 */
#include "rtl/ProcessStart.h"

#include <csignal>

void IgnoreFileSizeSignal()
{
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}
