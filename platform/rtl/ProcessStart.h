// What every program of the project does first in main.
#pragma once

// A write past a file-size limit (a shell's "ulimit -f", an fsize limit of the login) fails with
// "File too large" and is reported as any failed write, rather than the system ending the
// process with SIGXFSZ. Programs started from here inherit the signal ignored.
void IgnoreFileSizeSignal();
