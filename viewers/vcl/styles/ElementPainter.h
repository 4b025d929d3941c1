// Draws the elements of the map with the style engine's own drawing: the element's object is
// laid out at the size asked for, put in the state asked for and drawn into an image, which is
// kept in a cache so that a repaint of the same part costs one blit.
#pragma once

#include "styles/StyleElements.h"

#include <QCache>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QMargins>
#include <QRect>
#include <array>

class QPainter;
class TSeStyleSource;

class TStyleElementPainter {
public:
    // Style is not owned; it outlives the painter.
    explicit TStyleElementPainter(TSeStyleSource& style);

    TSeStyleSource& Style() const { return FStyle; }
    bool Has(TStyleElement element) const { return Object(element) != nullptr; }
    TSeStyleObject* Object(TStyleElement element) const { return FObjects[size_t(element)]; }

    // Draws the element over Rect; Active picks the active picture of active bitmaps (the
    // selected item). False, drawing nothing, when the style lacks the element or it cannot be
    // drawn at that size.
    bool Draw(QPainter* painter, TStyleElement element, const QRect& rect, TSeState state = TSeState::ssNormal,
              bool active = false) const;
    // The picture Draw blits (null when it cannot be drawn).
    QImage Render(TStyleElement element, QSize size, TSeState state, bool active) const;

    // The size the style gives the element; empty when it lacks it.
    QSize NaturalSize(TStyleElement element) const { return FNaturalSizes[size_t(element)]; }
    // The element's nine-slice margins: the part of it that is border.
    QMargins Margins(TStyleElement element) const;

    // The text font and colour of the element in a state (the application's when it has none).
    QFont Font(TStyleElement element, TSeState state) const;
    QColor TextColor(TStyleElement element, TSeState state) const;

private:
    QImage RenderObject(TSeStyleObject& object, QSize size, TSeState state, bool active, bool children) const;

    TSeStyleSource& FStyle;
    std::array<TSeStyleObject*, StyleElementCount> FObjects{};
    std::array<QSize, StyleElementCount> FNaturalSizes{};
    mutable QCache<quint64, QImage> FCache;
};
