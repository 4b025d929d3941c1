// Standard styles of styled form borders: the normal window with its four system buttons, the
// tool window with its close button, and the title bar of the mac border.
#pragma once

struct Driver;

// "windowborderstyle", "minbtnstyle", "maxbtnstyle", "resbtnstyle", "closebtnstyle",
// "toolwindowstyle", "toolclosebtnstyle", "macborderstyle".
void WriteWindowBorderStyles(Driver& d);
