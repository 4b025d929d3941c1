/*
 * Draws onto one of two surfaces through a TCanvas that holds a pen, brush, font, pen position,
 * background mode and an optional clip rectangle: the bottom-up 32-bit pixel block of a TBitmap,
 * or a QPainter with given bounds. Each drawing call first cuts its area to ClipRect. Solid fills
 * and one-pixel solid lines on a bitmap write pixels directly; other drawing goes through
 * PaintArea, which on a bitmap paints a top-down scratch copy of the area with QPainter and copies
 * it back. The blit functions copy, colour-key or alpha-blend one bitmap into a bitmap or a
 * canvas, scaling by nearest-source sampling; on a painter canvas they build a QImage and let the
 * painter draw it. The brush's OnChange hook keeps the canvas background mode in step with the
 * brush style.
 */
#include "graphics/Canvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStringList>
#include <algorithm>
#include <cstring>
#include <vector>

// ---------------------------------------------------------------------------------------------
// Pens and brushes

template <> PTypeInfo TypeInfoOf<TPenStyle>()
{
    // Built once, on the first call, and kept in a function-local static, so the returned pointer
    // stays valid for the rest of the program.
    static const auto t = MakeEnumType("TPenStyle", {"psSolid", "psDash", "psDot", "psDashDot", "psDashDotDot", "psClear",
                                                     "psInsideFrame", "psUserStyle", "psAlternate"});
    return t.get();
}

template <> PTypeInfo TypeInfoOf<TBrushStyle>()
{
    static const auto t = MakeEnumType("TBrushStyle", {"bsSolid", "bsClear", "bsHorizontal", "bsVertical", "bsFDiagonal",
                                                       "bsBDiagonal", "bsCross", "bsDiagCross"});
    return t.get();
}

const TClassInfo* TPen::StaticClassInfo()
{
    // Built once on the first call; TPen's class info has TPersistent's as its parent.
    static const TClassInfo* info = TClassInfoBuilder<TPen>("TPen", TPersistent::StaticClassInfo())
                                        .Prop("Color", TypeInfoTColor(), &TPen::Color, &TPen::SetColor)
                                        .Default(clBlack)
                                        .Prop("Style", TypeInfoOf<TPenStyle>(), &TPen::Style, &TPen::SetStyle)
                                        .Default(0)
                                        .Prop("Width", TypeInfoInteger(), &TPen::Width, &TPen::SetWidth)
                                        .Default(1)
                                        .Build();
    return info;
}

void TPen::Assign(const TPersistent* source)
{
    // Copies the three fields directly, so unlike TBrush::Assign no change notification is raised;
    // any other source goes to TPersistent::Assign.
    if (const TPen* p = DynamicCast<TPen>(source)) {
        FColor = p->FColor;
        FStyle = p->FStyle;
        FWidth = p->FWidth;
        return;
    }
    TPersistent::Assign(source);
}

const TClassInfo* TBrush::StaticClassInfo()
{
    static const TClassInfo* info = TClassInfoBuilder<TBrush>("TBrush", TPersistent::StaticClassInfo())
                                        .Prop("Color", TypeInfoTColor(), &TBrush::Color, &TBrush::SetColor)
                                        .Default(clWhite)
                                        .Prop("Style", TypeInfoOf<TBrushStyle>(), &TBrush::Style, &TBrush::SetStyle)
                                        .Default(0)
                                        .Build();
    return info;
}

void TBrush::Assign(const TPersistent* source)
{
    // Copies colour and style as they are, without SetColor's bsClear-to-bsSolid rule, then raises
    // OnChange so an owning canvas recomputes its background mode.
    if (const TBrush* b = DynamicCast<TBrush>(source)) {
        FColor = b->FColor;
        FStyle = b->FStyle;
        if (OnChange)
            OnChange();
        return;
    }
    TPersistent::Assign(source);
}

void TBrush::SetColor(TColor color)
{
    FColor = color;
    // Giving a clear brush a colour makes it solid: bsClear followed by SetColor(clRed) leaves
    // bsSolid, and OnChange then turns the canvas background mode to OPAQUE.
    if (FStyle == TBrushStyle::bsClear)
        FStyle = TBrushStyle::bsSolid;
    if (OnChange)
        OnChange();
}

void TBrush::SetStyle(TBrushStyle style)
{
    FStyle = style;
    if (OnChange)
        OnChange();
}

// ---------------------------------------------------------------------------------------------
// Pixel helpers

namespace {

// $00BBGGRR (system colours resolved) as an opaque pixel value $FFRRGGBB.
inline uint32_t OpaquePixel(TColor color)
{
    // ColorToRGB resolves system colours first; red $000000FF becomes $FFFF0000, which Store lays
    // out in native byte order.
    const TColor c = ColorToRGB(color);
    return 0xFF000000u | (uint32_t(GetRValue(c)) << 16) | (uint32_t(GetGValue(c)) << 8) | GetBValue(c);
}

// memcpy avoids alignment and aliasing problems when reading or writing a 4-byte pixel at any byte
// offset.
inline void Store(uint8_t* p, uint32_t v) { std::memcpy(p, &v, 4); }
inline uint32_t Load(const uint8_t* p)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// Rounded x / 255 for x in 0 .. 255 * 255.
inline uint32_t Div255(uint32_t x)
{
    // Adding x >> 8 before the final shift gives the rounded quotient: 255 * 255 = 65025 becomes
    // 65153, plus 254 is 65407, shifted gives 255; 128 gives 1.
    x += 128;
    return (x + (x >> 8)) >> 8;
}

Qt::PenStyle ToQtPenStyle(TPenStyle s)
{
    // psAlternate is drawn as a dotted line; psInsideFrame, psUserStyle and psSolid all fall to a
    // solid line.
    switch (s) {
    case TPenStyle::psDash: return Qt::DashLine;
    case TPenStyle::psDot:
    case TPenStyle::psAlternate: return Qt::DotLine;
    case TPenStyle::psDashDot: return Qt::DashDotLine;
    case TPenStyle::psDashDotDot: return Qt::DashDotDotLine;
    case TPenStyle::psClear: return Qt::NoPen;
    default: return Qt::SolidLine;
    }
}

Qt::BrushStyle ToQtBrushStyle(TBrushStyle s)
{
    // bsSolid and any style not listed fall to a solid fill.
    switch (s) {
    case TBrushStyle::bsClear: return Qt::NoBrush;
    case TBrushStyle::bsHorizontal: return Qt::HorPattern;
    case TBrushStyle::bsVertical: return Qt::VerPattern;
    case TBrushStyle::bsFDiagonal: return Qt::FDiagPattern;
    case TBrushStyle::bsBDiagonal: return Qt::BDiagPattern;
    case TBrushStyle::bsCross: return Qt::CrossPattern;
    case TBrushStyle::bsDiagCross: return Qt::DiagCrossPattern;
    default: return Qt::SolidPattern;
    }
}

// "&&" gives "&", a single "&" is dropped.
QString StripPrefix(const QString& text)
{
    // Text without an ampersand is returned unchanged. "&Save && Exit&" becomes "Save & Exit": the
    // first and the trailing single ampersands are dropped, the pair becomes one.
    if (!text.contains(u'&'))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&') {
            if (i + 1 < text.size() && text[i + 1] == u'&') {
                out += u'&';
                ++i;
            }
            continue;
        }
        out += text[i];
    }
    return out;
}

QStringList SplitLines(const QString& text)
{
    QString t = text;
    // CRLF is replaced first so it counts as one break, not two; a lone CR then becomes a break
    // too.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(u'\r', u'\n');
    QStringList lines = t.split(u'\n');
    // A trailing break adds no empty last line: "a\nb\n" gives two lines, and empty text gives no
    // lines at all.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Greedy word wrap at spaces; a word wider than Width stands on a line of its own.
QStringList WrapLine(const QString& line, const QFontMetrics& fm, int width)
{
    QStringList out;
    QString current;
    // Splitting at single spaces keeps runs of spaces as empty words, so they survive inside a
    // line.
    const QStringList words = line.split(u' ');
    for (const QString& word : words) {
        const QString candidate = current.isEmpty() ? word : current + u' ' + word;
        // The first word on a line is always taken, even when wider than Width, because the width
        // test needs a non-empty current line; an empty input line yields one empty string.
        if (!current.isEmpty() && fm.horizontalAdvance(candidate) > width) {
            out << current;
            current = word;
        } else {
            current = candidate;
        }
    }
    out << current;
    return out;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Canvas

TCanvas::TCanvas(TBitmap* bitmap)
    : FBitmap(bitmap), FPen(std::make_unique<TPen>()), FBrush(std::make_unique<TBrush>()),
      FFont(std::make_unique<TFont>())
{
    // Each brush change resets the background mode from the brush style, overriding an earlier
    // SetBkMode; the brush is owned by the canvas, so the captured this outlives every call.
    FBrush->OnChange = [this] { FBkMode = FBrush->Style() == TBrushStyle::bsClear ? TRANSPARENT : OPAQUE; };
}

TCanvas::TCanvas(QPainter* painter, const TRect& bounds)
    : FPainter(painter), FBounds(bounds), FPen(std::make_unique<TPen>()), FBrush(std::make_unique<TBrush>()),
      FFont(std::make_unique<TFont>())
{
    // Same hook as the bitmap constructor; here Bounds stands for the surface extent.
    FBrush->OnChange = [this] { FBkMode = FBrush->Style() == TBrushStyle::bsClear ? TRANSPARENT : OPAQUE; };
}

TCanvas::~TCanvas() = default;

int TCanvas::SetBkMode(int mode)
{
    const int old = FBkMode;
    // Any mode other than TRANSPARENT is stored as OPAQUE; the previous mode is returned.
    FBkMode = mode == TRANSPARENT ? TRANSPARENT : OPAQUE;
    return old;
}

TRect TCanvas::SurfaceBounds() const
{
    // Read afresh each time, so a bitmap resized after the canvas was created is followed.
    if (FBitmap)
        return TRect(0, 0, FBitmap->Width(), FBitmap->Height());
    return FBounds;
}

TRect TCanvas::ClipRect() const
{
    const TRect bounds = SurfaceBounds();
    // The stored clip may reach past the surface; only their overlap is used.
    if (!FClipped)
        return bounds;
    TRect r;
    IntersectRect(r, bounds, FClip);
    return r;
}

void TCanvas::SetClipRect(const TRect& rect)
{
    // Stored as given and only intersected with the surface when ClipRect is read.
    FClip = rect;
    FClipped = true;
}

void TCanvas::ResetClipRect() { FClipped = false; }

void TCanvas::PaintArea(const TRect& area, const std::function<void(QPainter&)>& paint)
{
    TRect a;
    // Nothing is painted when the area lies wholly outside the clip.
    if (!IntersectRect(a, area, ClipRect()))
        return;
    if (FPainter) {
        // save and restore keep any pen, brush or clip set by Paint from leaking into later
        // painter calls.
        FPainter->save();
        FPainter->setClipRect(a.ToQRect(), Qt::IntersectClip);
        paint(*FPainter);
        FPainter->restore();
        return;
    }
    // The bitmap rows are bottom-up; paint a top-down copy of the area and put it back.
    QImage scratch(a.Width(), a.Height(), QImage::Format_ARGB32_Premultiplied);
    for (int32_t y = 0; y < a.Height(); ++y)
        std::memcpy(scratch.scanLine(y), FBitmap->ScanLine(a.Top + y) + size_t(a.Left) * 4, size_t(a.Width()) * 4);
    {
        // The painter is scoped so it has finished with the scratch image before the rows are
        // copied back.
        QPainter p(&scratch);
        // Lets Paint use canvas coordinates: with the area at left 10, top 5, canvas point (10, 5)
        // lands on scratch pixel (0, 0).
        p.translate(-a.Left, -a.Top);
        p.setClipRect(a.ToQRect());
        paint(p);
    }
    for (int32_t y = 0; y < a.Height(); ++y)
        std::memcpy(FBitmap->ScanLine(a.Top + y) + size_t(a.Left) * 4, scratch.constScanLine(y), size_t(a.Width()) * 4);
}

namespace {

// The area must already lie inside the bitmap; Right and Bottom are exclusive.
void FillPixels(TBitmap& bitmap, const TRect& area, uint32_t value)
{
    for (int32_t y = area.Top; y < area.Bottom; ++y) {
        uint8_t* p = bitmap.ScanLine(y) + size_t(area.Left) * 4;
        for (int32_t x = area.Left; x < area.Right; ++x, p += 4)
            Store(p, value);
    }
}

} // namespace

// One solid fill shared by FillRect, FrameRect, Rectangle, SetPixel and the text background; on a
// bitmap it writes opaque pixels (alpha 255) instead of blending.
struct CanvasAccess {
    // A solid fill of Rect in Color, through the clip.
    static void Solid(TCanvas& c, const TRect& rect, TColor color)
    {
        TRect a;
        if (!IntersectRect(a, rect, c.ClipRect()))
            return;
        if (c.FBitmap)
            FillPixels(*c.FBitmap, a, OpaquePixel(color));
        else
            c.FPainter->fillRect(a.ToQRect(), ToQColor(color));
    }
};

// Only moves the pen position; nothing is drawn.
void TCanvas::MoveTo(int32_t x, int32_t y) { FPenPos = TPoint{x, y}; }

void TCanvas::LineTo(int32_t x, int32_t y)
{
    const TPoint from = FPenPos;
    // The pen position moves to the end point even when nothing is drawn, as with psClear.
    FPenPos = TPoint{x, y};
    if (FPen->Style() == TPenStyle::psClear)
        return;
    const bool plain = FPen->Width() == 1 &&
        (FPen->Style() == TPenStyle::psSolid || FPen->Style() == TPenStyle::psInsideFrame);
    if (FBitmap && plain) {
        // Bresenham, the end point left out.
        const TRect clip = ClipRect();
        const uint32_t value = OpaquePixel(FPen->Color());
        // From (0, 0) to (3, 1) the loop plots (0, 0), (1, 0) and (2, 1) and stops on reaching (3,
        // 1); a zero-length line plots nothing. Each pixel is tested against the clip on its own.
        int32_t x0 = from.X, y0 = from.Y;
        const int32_t dx = std::abs(x - x0), dy = -std::abs(y - y0);
        const int32_t sx = x0 < x ? 1 : -1, sy = y0 < y ? 1 : -1;
        int32_t err = dx + dy;
        while (x0 != x || y0 != y) {
            if (clip.Contains(TPoint{x0, y0}))
                Store(FBitmap->ScanLine(y0) + size_t(x0) * 4, value);
            const int32_t e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                x0 += sx;
            }
            if (e2 <= dx) {
                err += dx;
                y0 += sy;
            }
        }
        return;
    }
    const int32_t w = FPen->Width();
    // Thick or styled lines: the paint area is padded by the pen width plus one on every side so
    // the stroke fits; the line runs between pixel centres without antialiasing.
    TRect area(std::min(from.X, x) - w, std::min(from.Y, y) - w, std::max(from.X, x) + w + 1, std::max(from.Y, y) + w + 1);
    QPen pen(ToQColor(FPen->Color()), w, ToQtPenStyle(FPen->Style()), Qt::FlatCap);
    PaintArea(area, [&](QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(pen);
        p.drawLine(QPointF(from.X + 0.5, from.Y + 0.5), QPointF(x + 0.5, y + 0.5));
    });
}

void TCanvas::FillRect(const TRect& rect)
{
    if (FBrush->Style() == TBrushStyle::bsClear)
        return;
    // Hatched styles go through a Qt pattern brush in the brush colour.
    if (FBrush->Style() == TBrushStyle::bsSolid) {
        CanvasAccess::Solid(*this, rect, FBrush->Color());
        return;
    }
    const QBrush brush(ToQColor(FBrush->Color()), ToQtBrushStyle(FBrush->Style()));
    PaintArea(rect, [&](QPainter& p) { p.fillRect(rect.ToQRect(), brush); });
}

// The frame uses the brush colour, not the pen. The side strips leave out the top and bottom rows
// so no pixel is written twice; for a one-pixel-high rectangle they are empty.
void TCanvas::FrameRect(const TRect& rect)
{
    if (rect.IsEmpty() || FBrush->Style() == TBrushStyle::bsClear)
        return;
    const TColor c = FBrush->Color();
    CanvasAccess::Solid(*this, TRect(rect.Left, rect.Top, rect.Right, rect.Top + 1), c);
    CanvasAccess::Solid(*this, TRect(rect.Left, rect.Bottom - 1, rect.Right, rect.Bottom), c);
    CanvasAccess::Solid(*this, TRect(rect.Left, rect.Top + 1, rect.Left + 1, rect.Bottom - 1), c);
    CanvasAccess::Solid(*this, TRect(rect.Right - 1, rect.Top + 1, rect.Right, rect.Bottom - 1), c);
}

void TCanvas::Rectangle(const TRect& rect)
{
    const TPenStyle ps = FPen->Style();
    // With a clear pen the fill stops one pixel short of the right and bottom edges.
    if (ps == TPenStyle::psClear) {
        FillRect(TRect(rect.Left, rect.Top, rect.Right - 1, rect.Bottom - 1));
        return;
    }
    if (rect.IsEmpty())
        return;
    // The pen width is capped at half the size rounded up: a 10 x 3 rectangle with pen width 5
    // gives min(5, 5, 2) = 2.
    const int32_t w = std::min({FPen->Width(), (rect.Width() + 1) / 2, (rect.Height() + 1) / 2});
    // The interior is filled with the brush (nothing with a clear brush); the border strips then
    // cover the ring outside it.
    FillRect(TRect(rect.Left + w, rect.Top + w, rect.Right - w, rect.Bottom - w));
    if (ps == TPenStyle::psSolid || ps == TPenStyle::psInsideFrame) {
        const TColor c = FPen->Color();
        CanvasAccess::Solid(*this, TRect(rect.Left, rect.Top, rect.Right, rect.Top + w), c);
        CanvasAccess::Solid(*this, TRect(rect.Left, rect.Bottom - w, rect.Right, rect.Bottom), c);
        CanvasAccess::Solid(*this, TRect(rect.Left, rect.Top + w, rect.Left + w, rect.Bottom - w), c);
        CanvasAccess::Solid(*this, TRect(rect.Right - w, rect.Top + w, rect.Right, rect.Bottom - w), c);
        return;
    }
    QPen pen(ToQColor(FPen->Color()), w, ToQtPenStyle(ps), Qt::FlatCap, Qt::MiterJoin);
    PaintArea(rect, [&](QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        // The stroke is centred w / 2 inside each edge so the whole pen stays within Rect.
        p.drawRect(QRectF(rect.Left + w / 2.0, rect.Top + w / 2.0, rect.Width() - w, rect.Height() - w));
    });
}

TColor TCanvas::Pixel(int32_t x, int32_t y) const
{
    // Returns -1 on a painter canvas or outside the clip; otherwise the stored colour bytes as
    // they are, with alpha dropped.
    if (!FBitmap || !ClipRect().Contains(TPoint{x, y}))
        return -1;
    const uint32_t p = FBitmap->Pixel(x, y);
    return RGB(uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p));
}

// Goes through the clip and writes alpha 255 like any solid fill.
void TCanvas::SetPixel(int32_t x, int32_t y, TColor color) { CanvasAccess::Solid(*this, TRect(x, y, x + 1, y + 1), color); }

TSize TCanvas::TextExtent(const QString& text) const
{
    const QFontMetrics fm(FFont->ToQFont());
    return TSize{int32_t(fm.horizontalAdvance(text)), int32_t(fm.height())};
}

void TCanvas::TextOut(int32_t x, int32_t y, const QString& text)
{
    const QFont font = FFont->ToQFont();
    const QFontMetrics fm(font);
    const int32_t w = fm.horizontalAdvance(text);
    const int32_t h = fm.height();
    // The pen position moves to the right end of the text, and stays at X for empty text.
    FPenPos = TPoint{x + w, y};
    if (text.isEmpty())
        return;
    if (FBkMode == OPAQUE)
        CanvasAccess::Solid(*this, TRect(x, y, x + w, y + h), FBrush->Color());
    const QColor color = ToQColor(FFont->Color());
    // The paint area reaches one line height past both ends so glyphs that overhang their advance
    // are not cut; Y is the top of the line, the baseline lies at Y plus the ascent.
    PaintArea(TRect(x - h, y, x + w + h, y + h), [&](QPainter& p) {
        p.setFont(font);
        p.setPen(color);
        p.drawText(QPointF(x, y + fm.ascent()), text);
    });
}

int TCanvas::DrawText(const QString& text, TRect& rect, uint32_t format)
{
    const QFont font = FFont->ToQFont();
    const QFontMetrics fm(font);
    const bool single = format & DT_SINGLELINE;
    const QString t = (format & DT_NOPREFIX) ? text : StripPrefix(text);

    QStringList lines;
    if (single) {
        // DT_SINGLELINE removes line breaks, joining the pieces into one line.
        QString s = t;
        s.remove(u'\r');
        s.remove(u'\n');
        if (!s.isEmpty())
            lines << s;
    } else {
        for (const QString& line : SplitLines(t)) {
            if (format & DT_WORDBREAK)
                lines << WrapLine(line, fm, rect.Width());
            else
                lines << line;
        }
    }
    const int32_t lineHeight = fm.height();
    // Taken before elision, which shortens lines but never changes their count.
    const int32_t totalHeight = int32_t(lines.size()) * lineHeight;
    if (format & DT_END_ELLIPSIS)
        for (QString& line : lines)
            line = fm.elidedText(line, Qt::ElideRight, std::max(0, rect.Width()));
    int32_t maxWidth = 0;
    std::vector<int32_t> widths;
    for (const QString& line : lines) {
        widths.push_back(fm.horizontalAdvance(line));
        maxWidth = std::max(maxWidth, widths.back());
    }

    // DT_CALCRECT only measures: three lines of height 16 set Bottom to Top + 48 and return 48,
    // drawing nothing.
    if (format & DT_CALCRECT) {
        rect.Right = rect.Left + maxWidth;
        rect.Bottom = rect.Top + totalHeight;
        return totalHeight;
    }

    int32_t top = rect.Top;
    // Vertical alignment applies only to single-line text.
    if (single && (format & DT_VCENTER))
        top = rect.Top + (rect.Height() - totalHeight) / 2;
    else if (single && (format & DT_BOTTOM))
        top = rect.Bottom - totalHeight;
    // With a 40-pixel-high rectangle and one 16-pixel line, DT_VCENTER gives top offset 12 and
    // returns 28, the text bottom measured from Rect's top; otherwise the total height is
    // returned.
    const int result = (single && (format & (DT_VCENTER | DT_BOTTOM))) ? top - rect.Top + totalHeight : totalHeight;
    // No lines: nothing is drawn, not even the background.
    if (lines.isEmpty())
        return result;

    // Each line's left edge, top and measured width, used both for the background boxes and for
    // drawing.
    struct Placed {
        int32_t x, y, w;
    };
    std::vector<Placed> placed;
    TRect extent(rect.Left, top, rect.Left, top);
    for (int i = 0; i < lines.size(); ++i) {
        int32_t x = rect.Left;
        if (format & DT_CENTER)
            x = rect.Left + (rect.Width() - widths[i]) / 2;
        else if (format & DT_RIGHT)
            x = rect.Right - widths[i];
        placed.push_back({x, top + i * lineHeight, widths[i]});
        extent = TRect(std::min(extent.Left, x), extent.Top, std::max(extent.Right, x + widths[i]), top + (i + 1) * lineHeight);
    }
    TRect area = extent;
    // Widened by one line height on each side for overhang, then cut to Rect unless DT_NOCLIP;
    // PaintArea further cuts it to the canvas clip.
    area.Inflate(lineHeight, 0);
    if (!(format & DT_NOCLIP))
        IntersectRect(area, area, rect);
    if (area.IsEmpty())
        return result;

    if (FBkMode == OPAQUE)
        for (const Placed& pl : placed) {
            // Background boxes are limited to the same area as the text.
            TRect box(pl.x, pl.y, pl.x + pl.w, pl.y + lineHeight), r;
            if (IntersectRect(r, box, area))
                CanvasAccess::Solid(*this, r, FBrush->Color());
        }
    const QColor color = ToQColor(FFont->Color());
    // X positions are already computed, so each line is drawn left-aligned in its own box; only
    // the reading direction follows DT_RTLREADING.
    const int textFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine |
        ((format & DT_RTLREADING) ? Qt::TextForceRightToLeft : Qt::TextForceLeftToRight);
    PaintArea(area, [&](QPainter& p) {
        p.setFont(font);
        p.setPen(color);
        for (int i = 0; i < lines.size(); ++i)
            p.drawText(QRectF(placed[i].x, placed[i].y, placed[i].w + lineHeight, lineHeight), textFlags, lines[i]);
    });
    return result;
}

void TCanvas::Draw(int32_t x, int32_t y, const TBitmap& bitmap)
{
    // Source and destination sizes are equal, so no scaling takes place.
    StretchDraw(Bounds(x, y, bitmap.Width(), bitmap.Height()), bitmap);
}

void TCanvas::StretchDraw(const TRect& rect, const TBitmap& bitmap)
{
    const TRect src(0, 0, bitmap.Width(), bitmap.Height());
    // Transparency takes precedence over the alpha format; with tmAuto the key is the bottom-left
    // pixel.
    if (bitmap.Transparent())
        TransparentBlt(*this, rect, bitmap, src, bitmap.TransparentColor());
    else if (bitmap.AlphaFormat() == TAlphaFormat::afPremultiplied)
        AlphaBlend(*this, rect, bitmap, src);
    else if (bitmap.AlphaFormat() == TAlphaFormat::afDefined) {
        // A premultiplied copy is blended so the caller's bitmap keeps its straight alpha.
        TBitmap premultiplied;
        premultiplied.Assign(&bitmap);
        premultiplied.SetAlphaFormat(TAlphaFormat::afPremultiplied);
        AlphaBlend(*this, rect, premultiplied, src);
    } else
        StretchBlt(*this, rect, bitmap, src);
}

// ---------------------------------------------------------------------------------------------
// Blits

namespace {

struct CopyOp {
    // Copies a whole run with one memcpy.
    void Run(uint8_t* d, const uint8_t* s, int32_t n) const { std::memcpy(d, s, size_t(n) * 4); }
    void One(uint8_t* d, const uint8_t* s) const { std::memcpy(d, s, 4); }
};

struct KeyOp {
    uint32_t Key; // $00RRGGBB
    void One(uint8_t* d, const uint8_t* s) const
    {
        const uint32_t v = Load(s);
        // Only the colour bytes are compared with the key; matching pixels leave the destination
        // untouched.
        if ((v & 0x00FFFFFFu) != Key)
            Store(d, v);
    }
    void Run(uint8_t* d, const uint8_t* s, int32_t n) const
    {
        for (int32_t i = 0; i < n; ++i, d += 4, s += 4)
            One(d, s);
    }
};

struct BlendOp {
    void One(uint8_t* d, const uint8_t* s) const
    {
        // Source-over with a premultiplied source: each byte becomes s + d * (255 - a) / 255,
        // capped at 255. With source blue 100, alpha 128 and destination blue 200, alpha 255 the
        // result is blue 200, alpha 255.
        const uint32_t a = s[3];
        if (a == 255) {
            std::memcpy(d, s, 4);
            return;
        }
        const uint32_t inv = 255 - a;
        d[0] = uint8_t(std::min<uint32_t>(255, s[0] + Div255(d[0] * inv)));
        d[1] = uint8_t(std::min<uint32_t>(255, s[1] + Div255(d[1] * inv)));
        d[2] = uint8_t(std::min<uint32_t>(255, s[2] + Div255(d[2] * inv)));
        d[3] = uint8_t(std::min<uint32_t>(255, a + Div255(d[3] * inv)));
    }
    void Run(uint8_t* d, const uint8_t* s, int32_t n) const
    {
        for (int32_t i = 0; i < n; ++i, d += 4, s += 4)
            One(d, s);
    }
};

struct ConstBlendOp {
    uint32_t Alpha;
    void One(uint8_t* d, const uint8_t* s) const
    {
        // All four source bytes are scaled by Alpha first: at Alpha 128 an opaque 255 byte becomes
        // 128, mixing source and destination about half and half.
        uint8_t t[4];
        for (int c = 0; c < 4; ++c)
            t[c] = uint8_t(Div255(s[c] * Alpha));
        BlendOp().One(d, t);
    }
    void Run(uint8_t* d, const uint8_t* s, int32_t n) const
    {
        for (int32_t i = 0; i < n; ++i, d += 4, s += 4)
            One(d, s);
    }
};

// Source coordinate of destination offset K (0-based) when Dst pixels show Src pixels.
inline int64_t MapCoord(int64_t k, int64_t srcSize, int64_t dstSize)
{
    // Samples at destination pixel centres: source 4 onto destination 8 maps 0, 0, 1, …, 3; source
    // 8 onto destination 3 maps 1, 4, 6. Equal sizes map each offset to itself.
    return srcSize == dstSize ? k : (2 * k + 1) * srcSize / (2 * dstSize);
}

template <class Op>
void BlitPixels(TBitmap& dst, const TRect& clip, const TRect& dstRect, const TBitmap& src, const TRect& srcRect, const Op& op)
{
    // Sizes in 64 bits so differences of coordinates near the 32-bit limits cannot overflow.
    const int64_t dw = int64_t(dstRect.Right) - dstRect.Left, dh = int64_t(dstRect.Bottom) - dstRect.Top;
    const int64_t sw = int64_t(srcRect.Right) - srcRect.Left, sh = int64_t(srcRect.Bottom) - srcRect.Top;
    if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0 || src.Empty() || dst.Empty())
        return;
    TRect area;
    // The written area is the destination cut to its bounds, the clip and DstRect in turn.
    if (!IntersectRect(area, TRect(0, 0, dst.Width(), dst.Height()), clip) || !IntersectRect(area, area, dstRect))
        return;
    const int32_t srcWidth = src.Width(), srcHeight = src.Height();

    std::vector<int32_t> columns;
    int32_t first = 0, last = area.Width(); // unscaled: the visible run of columns
    int64_t sx0 = 0;
    // Only the width decides between column map and straight run; rows always go through MapCoord,
    // which is the identity when heights match.
    const bool scaled = sw != dw;
    if (scaled) {
        columns.resize(size_t(area.Width()));
        for (int32_t i = 0; i < area.Width(); ++i) {
            const int64_t sx = srcRect.Left + MapCoord(int64_t(area.Left) + i - dstRect.Left, sw, dw);
            // Source columns outside the bitmap get -1 and leave their destination pixel untouched
            // rather than being clamped.
            columns[size_t(i)] = sx >= 0 && sx < srcWidth ? int32_t(sx) : -1;
        }
    } else {
        // With srcRect.Left at -3 and the area starting at dstRect.Left, sx0 is -3, so the first
        // three columns are skipped and the run ends where the source does.
        sx0 = int64_t(srcRect.Left) + area.Left - dstRect.Left;
        first = int32_t(std::clamp<int64_t>(-sx0, 0, area.Width()));
        last = int32_t(std::clamp<int64_t>(srcWidth - sx0, first, area.Width()));
        if (first >= last)
            return;
    }
    for (int32_t y = area.Top; y < area.Bottom; ++y) {
        const int64_t sy = srcRect.Top + MapCoord(int64_t(y) - dstRect.Top, sh, dh);
        // Source rows outside the bitmap leave their destination row unchanged.
        if (sy < 0 || sy >= srcHeight)
            continue;
        uint8_t* d = dst.ScanLine(y) + size_t(area.Left) * 4;
        const uint8_t* s = src.ScanLine(int32_t(sy));
        if (!scaled) {
            op.Run(d + size_t(first) * 4, s + size_t(sx0 + first) * 4, last - first);
            continue;
        }
        for (int32_t i = 0; i < area.Width(); ++i)
            if (columns[size_t(i)] >= 0)
                op.One(d + size_t(i) * 4, s + size_t(columns[size_t(i)]) * 4);
    }
}

enum class BlitMode { Copy, Key, Blend };

// Blits through a painter: the source rectangle (cut to the source) as a Qt image.
void PaintBlit(QPainter& painter, const TRect& clip, const TRect& dstRect, const TBitmap& src, const TRect& srcRect,
               BlitMode mode, TColor key, uint8_t constantAlpha)
{
    // SrcRect is cut to the source, and the target shrinks in proportion: drawing a 100-pixel-wide
    // SrcRect into 200 pixels from a 50-pixel source gives scale 2 and a 100-pixel target.
    if (dstRect.IsEmpty() || srcRect.IsEmpty() || src.Empty())
        return;
    TRect cut;
    if (!IntersectRect(cut, srcRect, TRect(0, 0, src.Width(), src.Height())))
        return;
    const double fx = double(dstRect.Width()) / srcRect.Width(), fy = double(dstRect.Height()) / srcRect.Height();
    const QRectF target(dstRect.Left + (cut.Left - srcRect.Left) * fx, dstRect.Top + (cut.Top - srcRect.Top) * fy,
                        cut.Width() * fx, cut.Height() * fy);
    QImage image(cut.Width(), cut.Height(),
                 mode == BlitMode::Blend ? QImage::Format_ARGB32_Premultiplied : QImage::Format_ARGB32);
    const uint32_t keyValue = OpaquePixel(key) & 0x00FFFFFFu;
    for (int32_t y = 0; y < cut.Height(); ++y) {
        uint8_t* d = image.scanLine(y);
        const uint8_t* s = src.ScanLine(cut.Top + y) + size_t(cut.Left) * 4;
        for (int32_t x = 0; x < cut.Width(); ++x, d += 4, s += 4) {
            uint32_t v = Load(s);
            if (mode == BlitMode::Key)
                v = (v & 0x00FFFFFFu) == keyValue ? 0 : (v | 0xFF000000u);
            else if (mode == BlitMode::Blend) {
                const uint8_t a = s[3];
                // Colour bytes are capped at alpha so the image is a valid premultiplied image.
                uint8_t t[4] = {std::min(s[0], a), std::min(s[1], a), std::min(s[2], a), a};
                v = Load(t);
            }
            Store(d, v);
        }
    }
    painter.save();
    painter.setClipRect(clip.ToQRect(), Qt::IntersectClip);
    // No smoothing, so scaling picks the nearest source pixel as the bitmap path does.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    if (mode == BlitMode::Copy)
        painter.setCompositionMode(QPainter::CompositionMode_Source);
    if (mode == BlitMode::Blend)
        painter.setOpacity(constantAlpha / 255.0);
    painter.drawImage(target, image);
    painter.restore();
}

} // namespace

void StretchBlt(TBitmap& dst, const TRect& dstRect, const TBitmap& src, const TRect& srcRect)
{
    // Bitmap-to-bitmap blits are clipped only to the destination's bounds.
    BlitPixels(dst, TRect(0, 0, dst.Width(), dst.Height()), dstRect, src, srcRect, CopyOp());
}

void TransparentBlt(TBitmap& dst, const TRect& dstRect, const TBitmap& src, const TRect& srcRect, TColor transparent)
{
    BlitPixels(dst, TRect(0, 0, dst.Width(), dst.Height()), dstRect, src, srcRect,
               KeyOp{OpaquePixel(transparent) & 0x00FFFFFFu});
}

void AlphaBlend(TBitmap& dst, const TRect& dstRect, const TBitmap& src, const TRect& srcRect, uint8_t constantAlpha)
{
    const TRect all(0, 0, dst.Width(), dst.Height());
    // Constant alpha 0 writes nothing; 255 blends with the per-pixel alpha alone.
    if (constantAlpha == 255)
        BlitPixels(dst, all, dstRect, src, srcRect, BlendOp());
    else if (constantAlpha != 0)
        BlitPixels(dst, all, dstRect, src, srcRect, ConstBlendOp{constantAlpha});
}

void StretchBlt(TCanvas& dst, const TRect& dstRect, const TBitmap& src, const TRect& srcRect)
{
    // Canvas blits honour the canvas clip; a painter canvas draws through PaintBlit.
    if (TBitmap* b = dst.Bitmap())
        BlitPixels(*b, dst.ClipRect(), dstRect, src, srcRect, CopyOp());
    else
        PaintBlit(*dst.Painter(), dst.ClipRect(), dstRect, src, srcRect, BlitMode::Copy, 0, 255);
}

void TransparentBlt(TCanvas& dst, const TRect& dstRect, const TBitmap& src, const TRect& srcRect, TColor transparent)
{
    if (TBitmap* b = dst.Bitmap())
        BlitPixels(*b, dst.ClipRect(), dstRect, src, srcRect, KeyOp{OpaquePixel(transparent) & 0x00FFFFFFu});
    else
        PaintBlit(*dst.Painter(), dst.ClipRect(), dstRect, src, srcRect, BlitMode::Key, transparent, 255);
}

void AlphaBlend(TCanvas& dst, const TRect& dstRect, const TBitmap& src, const TRect& srcRect, uint8_t constantAlpha)
{
    // The source bytes are treated as premultiplied by both paths; StretchDraw premultiplies
    // afDefined bitmaps before calling here.
    if (constantAlpha == 0)
        return;
    if (TBitmap* b = dst.Bitmap()) {
        if (constantAlpha == 255)
            BlitPixels(*b, dst.ClipRect(), dstRect, src, srcRect, BlendOp());
        else
            BlitPixels(*b, dst.ClipRect(), dstRect, src, srcRect, ConstBlendOp{constantAlpha});
    } else
        PaintBlit(*dst.Painter(), dst.ClipRect(), dstRect, src, srcRect, BlitMode::Blend, 0, constantAlpha);
}
