// The first standard styles of a full export: the form background, the plain label, the colour
// button, the edit with a clear button, the spin box and the splitter.
#pragma once

struct Driver;

// "backgroundstyle", from the form's client element (and "FormBackground").
void WriteBackgroundStyle(Driver& d);
// "labelstyle", always.
void WriteStandardLabelStyle(Driver& d);
// "colorbuttonstyle", from the push button's face.
void WriteColorButtonStyle(Driver& d);
// "clearingeditstyle" and "spinboxstyle" from the edit frame's "bitmap" element, the spin
// buttons' style names (always), and "splitterstyle" (always).
void WriteEditBoxAndSplitterStyles(Driver& d);
