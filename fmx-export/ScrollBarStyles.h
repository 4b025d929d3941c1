// The scroll bar's styles: the bar, its arrow buttons (also serving as spin buttons), its two
// tracks and their thumbs. They refer to each other by name only.
#pragma once

struct Driver;

// All of them when the style has a top-level "Scrollbar"; each part only when its element
// has the class it needs.
void WriteScrollBarStyles(Driver& d);
