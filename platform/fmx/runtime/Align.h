// The alignment of FireMonkey controls, shared by the style scene and the controls of a form:
// each child takes its place in its parent by Align, Margins, Position, size and fixed size.
#pragma once

#include "fmx/StyleValue.h"

#include <QRectF>
#include <vector>

// In the order of the style schema's TAlignLayout members.
enum class TAlignLayout {
    None, Top, Left, Right, Bottom, MostTop, MostBottom, MostLeft, MostRight, Client, Contents, Center,
    VertCenter, HorzCenter, Horizontal, Vertical, Scale, Fit, FitLeft, FitRight
};

// "Client" -> TAlignLayout::Client; None for an unknown name.
TAlignLayout AlignLayoutFromName(const QString& name);

// One child as its parent aligns it. Bounds holds the child's own place (Position, Width,
// Height) on input and its aligned place on output.
struct TAlignItem {
    TAlignLayout Align = TAlignLayout::None;
    TBoundsF Margins;
    QRectF Bounds;
    double FixedWidth = 0;  // > 0: the width stays this, centred in the space the align gives
    double FixedHeight = 0;
    // The size the item shows at where it has none of its own (a picture's size): taken for a
    // width or height of 0 that the alignment keeps (None and Center keep both, VertCenter the
    // height, HorzCenter the width).
    QSizeF NaturalSize;
    bool Visible = true;
};

// Places the visible items in a parent whose own rectangle is Local and whose Padding insets
// it: first the Most* sides, then Top, Bottom, Left and Right, each in item order, taking
// their strip off the remaining space; then Client, Center, VertCenter, HorzCenter,
// Horizontal, Vertical and the Fit forms in what remains; Contents fills Local whole. Margins
// inset each item's space; None keeps the item where it is. An item without a size of its own
// takes its NaturalSize where its alignment keeps its size.
void AlignItems(const QRectF& local, const TBoundsF& padding, const std::vector<TAlignItem*>& items);
