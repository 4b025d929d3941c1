// Colours and fonts of a style for Qt: the application palette from the style's system-colour
// and colour tables, fonts from its font table.
#pragma once

#include "graphics/Colors.h"
#include "style-engine/StyleTables.h"

#include <QColor>
#include <QFont>
#include <QPalette>

class TSeStyleSource;

// A colour value as the style shows it: a system colour through the style's system-colour
// table (the platform's value when the table leaves it 0), any other value as it is.
QColor StyleQColor(const TSeStyleSource& style, TColor color);
QColor StyleQColor(const TSeStyleSource& style, TSeStyleColor color);

// The font of a slot of the font table, sized at 96 dots per inch, and its colour.
QFont StyleQFont(const TSeStyleSource& style, TSeStyleFont font);
QColor StyleFontColor(const TSeStyleSource& style, TSeStyleFont font);

// The application palette of a style: window, base, text, highlight, tool tip and the
// disabled texts from the system colours, the alternate rows from the colour table; the
// shades of buttons derived from the button face.
QPalette StylePalette(const TSeStyleSource& style);

// The fonts of the style by widget class ("QMenu", "QPushButton" ...), the application's
// font first (class name empty).
struct TStyleClassFont {
    const char* ClassName;
    TSeStyleFont Font;
};
const std::vector<TStyleClassFont>& StyleClassFonts();
