// Standard styles of the arc dial, the desktop corner button and the grid cells.
#pragma once

struct Driver;

// "arcdialstyle".
void WriteArcDialStyle(Driver& d);
// "cornerbuttonstyle" of desktop targets: a gradient-filled rectangle with glyph and caption.
void WriteDesktopCornerButtonStyle(Driver& d);
// "textcellstyle", "checkcellstyle", "progresscellstyle", "popupcellstyle", "imagecellstyle".
void WriteGridCellStyles(Driver& d);
