// Alpha colours of FireMonkey ($AARRGGBB) and their identifiers: "cla" and a colour name for
// the named colours, else "x" and eight hexadecimal digits.
#pragma once

#include <QString>
#include <cstdint>

using TAlphaColor = uint32_t;

constexpr TAlphaColor claNull = 0x00000000;
constexpr TAlphaColor claBlack = 0xFF000000;
constexpr TAlphaColor claWhite = 0xFFFFFFFF;
constexpr TAlphaColor claGold = 0xFFFFD700;

// "claWhite" for a named colour (the first name in alphabetical order where two names share
// a value, as claAqua and claCyan), else "x" and eight upper-case hexadecimal digits.
QString AlphaColorToIdent(TAlphaColor color);
// "cla" and a colour name, or "x" and one to eight hexadecimal digits; case ignored.
bool IdentToAlphaColor(const QString& ident, TAlphaColor& color);

// Cursor identifiers of the class library: crDefault (0), crArrow (-2), ...
bool CursorToIdent(int32_t cursor, QString& ident);
bool IdentToCursor(const QString& ident, int32_t& cursor); // case ignored
