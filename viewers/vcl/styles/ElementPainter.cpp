/*
 * Turns the style engine's objects into cached images and blits them. The constructor looks up
 * each map element's object and natural size once. Render lays the shared object out at the asked
 * size, state and active flag, draws it into a bitmap and keeps the result in a QCache keyed by
 * those values, so the engine draws a given part at a given size only once until it is evicted. A
 * null image is the failure signal: Draw then returns false and draws nothing. Font and TextColor
 * read the element's font from the style, or use the application's defaults when the element has
 * none.
 */
#include "styles/ElementPainter.h"

#include "styles/StyleColors.h"

#include "graphics/Canvas.h"
#include "style-engine/StyleSource.h"

#include <QApplication>
#include <QPainter>
#include <vector>

namespace {

// Sizes beyond this are not cached (a whole window's background): they are drawn each time.
constexpr int MaxCachedSide = 4096;
// Total cost limit of the cache, counted in image bytes (see the insert in Render).
constexpr int CacheBytes = 48 * 1024 * 1024;

quint64 CacheKey(TStyleElement element, QSize size, TSeState state, bool active)
{
    // Packs the parts into one key: element in the low bits, state from bit 8, active at bit 12,
    // width from bit 16 and height from bit 32. Sides are masked to 16 bits, but only sides up to
    // MaxCachedSide are ever cached, so two cached sizes never share a key.
    return quint64(element) | quint64(state) << 8 | quint64(active) << 12 | quint64(size.width() & 0xFFFF) << 16 |
           quint64(size.height() & 0xFFFF) << 32;
}

} // namespace

TStyleElementPainter::TStyleElementPainter(TSeStyleSource& style) : FStyle(style)
{
    FCache.setMaxCost(CacheBytes);
    for (const TStyleElementEntry& e : StyleElements()) {
        TSeStyleObject* object = FindStyleElement(style, e.Element);
        // An element the style lacks keeps a null object, so Has is false and Draw returns false
        // for it; its natural size stays a default QSize, which is empty.
        FObjects[size_t(e.Element)] = object;
        if (object)
            FNaturalSizes[size_t(e.Element)] = QSize(object->Width(), object->Height());
    }
}

QMargins TStyleElementPainter::Margins(TStyleElement element) const
{
    const TSeStyleObject* o = Object(element);
    return o ? QMargins(o->MarginLeft(), o->MarginTop(), o->MarginRight(), o->MarginBottom()) : QMargins();
}

QImage TStyleElementPainter::RenderObject(TSeStyleObject& object, QSize size, TSeState state, bool active,
                                          bool children) const
{
    // Children are hidden for the time of the drawing when the element is drawn alone.
    std::vector<TSeStyleObject*> hidden;
    if (!children)
        for (int i = 0; i < object.Count(); ++i)
            if (TSeStyleObject* child = object.GetObject(i); child && child->Visible()) {
                // Only the children hidden here are recorded, so exactly those are made visible
                // again after drawing, even when the draw throws.
                child->SetVisible(false);
                hidden.push_back(child);
            }
    QImage image;
    try {
        object.SetBoundsRect(TRect(0, 0, size.width(), size.height()));
        object.SetState(state);
        object.SetActive(active);
        TBitmap bitmap(size.width(), size.height());
        bitmap.SetAlphaFormat(TAlphaFormat::afPremultiplied);
        object.Draw(*bitmap.Canvas(), TRect(), 96);
        image = bitmap.ToQImage();
    } catch (...) {
        // A part the engine cannot draw at this size is left to the base style.
        image = QImage();
    }
    for (TSeStyleObject* child : hidden)
        child->SetVisible(true);
    // The object is shared by every render of this element, so its state and active flag are set
    // back to neutral after each drawing.
    object.SetState(TSeState::ssNormal);
    object.SetActive(false);
    return image;
}

QImage TStyleElementPainter::Render(TStyleElement element, QSize size, TSeState state, bool active) const
{
    TSeStyleObject* object = Object(element);
    if (!object || size.width() <= 0 || size.height() <= 0 || !TBitmap::ValidSize(size.width(), size.height()))
        return QImage();
    // Both sides must be at most 4096 to be cached; a 5000x20 picture is rendered again on every
    // call.
    const bool cached = size.width() <= MaxCachedSide && size.height() <= MaxCachedSide;
    const quint64 key = CacheKey(element, size, state, active);
    if (cached)
        if (const QImage* image = FCache.object(key))
            return *image;
    QImage image = RenderObject(*object, size, state, active, StyleElementEntry(element).WithChildren);
    if (cached && !image.isNull())
        FCache.insert(key, new QImage(image), int(std::min<qint64>(image.sizeInBytes(), CacheBytes)));
    return image;
}

bool TStyleElementPainter::Draw(QPainter* painter, TStyleElement element, const QRect& rect, TSeState state,
                                bool active) const
{
    const QImage image = Render(element, rect.size(), state, active);
    if (image.isNull())
        return false;
    painter->drawImage(rect.topLeft(), image);
    return true;
}

QFont TStyleElementPainter::Font(TStyleElement element, TSeState state) const
{
    if (!StyleElementEntry(element).HasFonts)
        return QApplication::font();
    return StyleQFont(FStyle, ElementFont(element, state));
}

QColor TStyleElementPainter::TextColor(TStyleElement element, TSeState state) const
{
    if (!StyleElementEntry(element).HasFonts)
        return StyleQColor(FStyle, state == TSeState::ssDisabled ? clGrayText : clWindowText);
    return StyleFontColor(FStyle, ElementFont(element, state));
}
