// The icons of the FireMonkey tool buttons (stop, next, search, camera, ...): line drawings in
// one colour, made at any scale, that the built-in styles draw in their own glyph colours.
#pragma once

#include <QColor>
#include <QRectF>
#include <QString>

class QPainter;

namespace stylegen {

// The icon's side at 1x.
constexpr int ToolIconSize = 24;

// Draws the icon Name ("stop", "arrowleft", "deleteitem", ...; see ToolButtonElements) into the
// square centred in R, in Colour. An unknown name draws a dot.
void DrawToolIcon(QPainter& p, const QRectF& r, const QString& name, const QColor& colour);

} // namespace stylegen
