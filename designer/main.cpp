// Quorlin, the style designer.
#include "designer/Startup.h"
#include "rtl/ProcessStart.h"

int main(int argc, char** argv)
{
    IgnoreFileSizeSignal();
    return QuorlinMain(argc, argv);
}
