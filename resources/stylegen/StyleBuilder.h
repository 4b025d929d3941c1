// Builds a built-in style from its look: draws its pieces into the "form" and "controls"
// images, creates the style objects that link to them, fills the colour, system-colour and font
// tables and, for scaled looks, adds the 1.5x, 2.0x and 3.0x images and objects.
#pragma once

#include "stylegen/Look.h"

class TSeStyleSource;

namespace stylegen {

// Fills Doc (a new, empty document) with the style of Look.
void BuildStyle(const Look& look, TSeStyleSource& doc);

// Fills Doc with the object templates: for each platform prefix, copies of the elements of that
// platform's built-in style, so that a template added to a style of the same platform links to
// the image names and rectangles of its pieces. The document holds no images.
void BuildTemplates(TSeStyleSource& doc);

} // namespace stylegen
