// The painting layer of the FireMonkey runtime: draws a laid-out scene with QPainter in
// logical units (the painter carries the scale), choosing pictures by state and scale.
#pragma once

#include "fmx/runtime/Scene.h"

#include <QPainter>
#include <QPainterPath>
#include <functional>
#include <vector>

// How a picture part fills its place; the members of the style schema's TImageWrapMode.
enum class TImageWrapMode { Original, Fit, Stretch, Tile, Center, Place };

// One of the nine parts of a picture: where it goes (logical units), what it shows (pixels of
// the image) and how it fills its place.
struct TSlicePatch {
    QRectF Target;
    QRectF Source;
    TImageWrapMode Wrap;
};

// The parts of a nine-slice picture: Source cut by Margins (pixels of an image made for
// ImageScale) into corners drawn at their size, edges drawn with MarginWrap and the centre
// drawn with Wrap. Margins wider than the target shrink in proportion. Empty parts are left
// out; without margins the picture is one part.
std::vector<TSlicePatch> NineSlice(const QRectF& target, const QRectF& source, const TBoundsF& margins,
                                   double imageScale, TImageWrapMode wrap, TImageWrapMode marginWrap);

// The picture a picture node shows in a state at a scale: the rectangle's property name
// ("HotRect", "ActiveRect", ... "SourceRect" when the state has none), the rectangle and
// margins of the scale when the image has a picture of that scale, else those of 1x.
struct TPictureChoice {
    QString RectName;
    QRectF Source;
    TBoundsF Margins;
    TStyleBitmap Bitmap;
};
TPictureChoice ChoosePicture(const TSceneNode& node, const TControlState& state, double scale);

// Paints Node (at its BoundsRect in the painter's coordinates) and its descendants.
void PaintScene(QPainter& painter, const TSceneNode& node, const TControlState& state, double scale);

// A layer of the control's own within its scene: painted over what the scene paints before
// Node and under Node (shown or not), in the coordinates of Node's parent.
struct TSceneUnderlay {
    const TSceneNode* Node = nullptr;
    std::function<void(QPainter&)> Paint;
};
void PaintScene(QPainter& painter, const TSceneNode& node, const TControlState& state, double scale,
                const TSceneUnderlay& underlay);

// The path of FireMonkey's stored path data (a 32-bit count, then per point a 32-bit kind
// -- 0 move, 1 line, 2 curve (three points), 3 close -- and two 32-bit floats); data that is
// cut short ends the path there.
QPainterPath PathFromData(const QByteArray& data);

QColor ToQColor(TAlphaColor c);

// The colour a text node draws its text in for a state (a button text's state colours, where
// its style names them, else its normal colour; an active text's active colour; else its own).
TAlphaColor TextColor(const TSceneNode& node, const TControlState& state);

// The colour the mask layer of a tinted picture is drawn in.
constexpr TAlphaColor TintColor = 0xFF007AFF;

// Whether an image below Node is stepped through frames by a bitmap list animation.
bool HasFrameAnimation(const TSceneNode& node);
