// The standard check box and radio button styles: an unchecked and a checked image in one
// check object on the left, the caption filling the rest.
#pragma once

struct Driver;

// "checkboxstyle" and "radiobuttonstyle", each when its unchecked element is a button element.
void WriteCheckBoxStyles(Driver& d);
