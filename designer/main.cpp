// Quorlin, the style designer.
#include "designer/Startup.h"

int main(int argc, char** argv) { return QuorlinMain(argc, argv); }
