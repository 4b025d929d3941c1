// Drawing helpers for the pieces of the built-in styles: boxes with crisp borders, bevels,
// gradients and the small glyphs (marks, arrows, caption button symbols).
#pragma once

#include <QBrush>
#include <QColor>
#include <QPainter>
#include <QRectF>

namespace stylegen {

enum class Dir : uint8_t { Left, Right, Up, Down };
enum class CaptionGlyph : uint8_t { Close, Maximize, Restore, Minimize };

// A colour with its alpha scaled by Opacity.
QColor Fade(const QColor& c, double opacity);
// Between A and B, T from 0 (A) to 1 (B).
QColor Mix(const QColor& a, const QColor& b, double t);
// The contrast ratio of two opaque colours, from 1 (alike) to 21 (black on white).
double Contrast(const QColor& a, const QColor& b);
// Top-to-bottom gradient from Top to Bottom over R.
QBrush VGradient(const QRectF& r, const QColor& top, const QColor& bottom);

// A rounded box: Fill inside, a Line-wide border (scaled) of Border inside R; a transparent
// Border draws no line.
void Box(QPainter& p, const QRectF& r, double radius, const QBrush& fill, const QColor& border, double line);

// A check mark filling R.
void CheckMark(QPainter& p, const QRectF& r, const QColor& color, double width);
// A filled triangle pointing Dir, centred in R.
void Triangle(QPainter& p, const QRectF& r, Dir dir, const QColor& color);
// An open chevron pointing Dir, centred in R.
void Chevron(QPainter& p, const QRectF& r, Dir dir, const QColor& color, double width);
// The symbol of a caption button, drawn in a square of Size centred in R.
void CaptionSymbol(QPainter& p, const QRectF& r, CaptionGlyph glyph, const QColor& color, double size, double width);

} // namespace stylegen
