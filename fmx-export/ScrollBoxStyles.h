// Standard styles of scrolled controls: the small scroll bar, the scroll boxes, the memo and
// the image control; and the drop target.
#pragma once

struct Driver;

// "smallscrollbarstyle", "scrollboxstyle", "framedscrollboxstyle", "memostyle",
// "imagecontrolstyle".
void WriteScrollBoxStyles(Driver& d);
// "droptargetstyle".
void WriteDropTargetStyle(Driver& d);
