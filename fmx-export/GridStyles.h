// Standard styles of grids: the grid itself and its header sections.
#pragma once

struct Driver;

// "gridstyle", "headeritemstyle".
void WriteGridStyles(Driver& d);
