// Drawing surfaces: pens, brushes, the canvas over a TBitmap (or over a QPainter), text
// drawing with DT_* flags measured at 96 dots per inch, and the three blits.
#pragma once

#include "graphics/Bitmap.h"
#include "graphics/Font.h"
#include "rtl/Types.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

class QPainter;

enum class TPenStyle : uint8_t { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame, psUserStyle, psAlternate };
enum class TBrushStyle : uint8_t { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };

template <> PTypeInfo TypeInfoOf<TPenStyle>();
template <> PTypeInfo TypeInfoOf<TBrushStyle>();

class TPen : public TPersistent {
    RTL_CLASS_INFO
public:
    void Assign(const TPersistent* source) override;
    TColor Color() const { return FColor; }
    void SetColor(TColor color) { FColor = color; }
    TPenStyle Style() const { return FStyle; }
    void SetStyle(TPenStyle style) { FStyle = style; }
    int32_t Width() const { return FWidth; }
    void SetWidth(int32_t width) { FWidth = width < 1 ? 1 : width; }

private:
    TColor FColor = clBlack;
    TPenStyle FStyle = TPenStyle::psSolid;
    int32_t FWidth = 1;
};

class TBrush : public TPersistent {
    RTL_CLASS_INFO
public:
    void Assign(const TPersistent* source) override;
    TColor Color() const { return FColor; }
    // Setting a colour while the style is bsClear turns the style to bsSolid.
    void SetColor(TColor color);
    TBrushStyle Style() const { return FStyle; }
    void SetStyle(TBrushStyle style);

    // Called after a change (the canvas follows the brush style with its background mode).
    std::function<void()> OnChange;

private:
    TColor FColor = clWhite;
    TBrushStyle FStyle = TBrushStyle::bsSolid;
};

// Text-drawing format flags (DrawText). DT_LEFT and DT_TOP are 0.
constexpr uint32_t DT_TOP = 0x0;
constexpr uint32_t DT_LEFT = 0x0;
constexpr uint32_t DT_CENTER = 0x1;
constexpr uint32_t DT_RIGHT = 0x2;
constexpr uint32_t DT_VCENTER = 0x4;
constexpr uint32_t DT_BOTTOM = 0x8;
constexpr uint32_t DT_WORDBREAK = 0x10;
constexpr uint32_t DT_SINGLELINE = 0x20;
constexpr uint32_t DT_EXPANDTABS = 0x40;
constexpr uint32_t DT_NOCLIP = 0x100;
constexpr uint32_t DT_CALCRECT = 0x400;
constexpr uint32_t DT_NOPREFIX = 0x800;
constexpr uint32_t DT_END_ELLIPSIS = 0x8000;
constexpr uint32_t DT_RTLREADING = 0x20000;

// Background modes of text output.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// A drawing surface. Over a TBitmap every operation works on the bitmap's pixel memory (colours
// are written with alpha 255); over a QPainter it paints through the painter. Coordinates are
// in pixels, right and bottom edges exclusive, as in the class library.
class TCanvas {
public:
    // Draws into Bitmap (not owned; the bitmap outlives the canvas).
    explicit TCanvas(TBitmap* bitmap);
    // Draws through Painter (not owned) onto a surface of the given bounds.
    TCanvas(QPainter* painter, const TRect& bounds);
    ~TCanvas();
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    TBitmap* Bitmap() const { return FBitmap; }
    QPainter* Painter() const { return FPainter; }

    TPen& Pen() { return *FPen; }
    TBrush& Brush() { return *FBrush; }
    TFont& Font() { return *FFont; }
    void SetFont(const TFont& font) { FFont->Assign(&font); }

    // TRANSPARENT or OPAQUE (text backgrounds drawn in the brush colour); a brush style change
    // sets it (bsClear: TRANSPARENT, else OPAQUE).
    int BkMode() const { return FBkMode; }
    int SetBkMode(int mode); // answers the previous mode

    // The surface's bounds intersected with the clip rectangle, if one is set.
    TRect ClipRect() const;
    // Limits every operation to Rect (in canvas coordinates) until ResetClipRect.
    void SetClipRect(const TRect& rect);
    void ResetClipRect();

    TPoint PenPos() const { return FPenPos; }
    void MoveTo(int32_t x, int32_t y);
    // A line from the pen position up to, not including, (X, Y); the pen moves there.
    void LineTo(int32_t x, int32_t y);

    // Brush fill; nothing with bsClear.
    void FillRect(const TRect& rect);
    // One-pixel outline in the brush colour.
    void FrameRect(const TRect& rect);
    // Pen outline of (Left, Top)-(Right - 1, Bottom - 1) filled inside with the brush.
    void Rectangle(const TRect& rect);
    void Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) { Rectangle(TRect(left, top, right, bottom)); }

    // The colour of a pixel as $00BBGGRR (bitmap targets; -1 outside or over a painter).
    TColor Pixel(int32_t x, int32_t y) const;
    void SetPixel(int32_t x, int32_t y, TColor color);

    // One line of text with its top-left corner at (X, Y); the pen position moves to its end.
    void TextOut(int32_t x, int32_t y, const QString& text);
    TSize TextExtent(const QString& text) const;
    int32_t TextWidth(const QString& text) const { return TextExtent(text).cx; }
    int32_t TextHeight(const QString& text) const { return TextExtent(text).cy; }
    // The size of Text in the current font (width of the advance, height of the font's cell).
    TSize GetTextExtentPoint(const QString& text) const { return TextExtent(text); }

    // Text in Rect with DT_* Format flags, as DrawTextW: answers the height of the text (with
    // DT_VCENTER or DT_BOTTOM the offset from Rect.Top to the bottom of the text); with
    // DT_CALCRECT draws nothing and sets Rect's right and bottom to fit the text. Without
    // DT_NOPREFIX "&&" gives "&" and a single "&" is dropped. Clipped to Rect unless DT_NOCLIP.
    int DrawText(const QString& text, TRect& rect, uint32_t format);

    // Draws Bitmap at (X, Y) (or stretched onto Rect): colour-keyed with its transparent colour
    // when Transparent is set, blended when its alpha format is not afIgnored, else copied.
    void Draw(int32_t x, int32_t y, const TBitmap& bitmap);
    void StretchDraw(const TRect& rect, const TBitmap& bitmap);

private:
    friend struct CanvasAccess;
    struct TextLayout;
    TRect SurfaceBounds() const;
    void PaintArea(const TRect& area, const std::function<void(QPainter&)>& paint);

    TBitmap* FBitmap = nullptr;
    QPainter* FPainter = nullptr;
    TRect FBounds;
    TRect FClip;
    bool FClipped = false;
    std::unique_ptr<TPen> FPen;
    std::unique_ptr<TBrush> FBrush;
    std::unique_ptr<TFont> FFont;
    int FBkMode = OPAQUE;
    TPoint FPenPos;
};

// The blits. The destination rectangle is in canvas (or bitmap) coordinates, the source
// rectangle in the source bitmap's coordinates (y from the top); sizes that differ stretch with
// nearest-neighbour sampling. Destination pixels outside the target (or its clip) and source
// pixels outside the source are left alone. Empty or negative rectangles draw nothing.

// Copies the four bytes of every pixel.
void StretchBlt(TCanvas& dst, const TRect& dstRect, const TBitmap& src, const TRect& srcRect);
void StretchBlt(TBitmap& dst, const TRect& dstRect, const TBitmap& src, const TRect& srcRect);
// Copies every pixel whose red, green and blue differ from those of Transparent ($00BBGGRR);
// the others are skipped.
void TransparentBlt(TCanvas& dst, const TRect& dstRect, const TBitmap& src, const TRect& srcRect, TColor transparent);
void TransparentBlt(TBitmap& dst, const TRect& dstRect, const TBitmap& src, const TRect& srcRect, TColor transparent);
// Blends premultiplied source pixels over the destination, per byte:
// dst = src' + dst * (255 - srcA') / 255 rounded to nearest and capped at 255, where src' is the
// source scaled by ConstantAlpha / 255.
void AlphaBlend(TCanvas& dst, const TRect& dstRect, const TBitmap& src, const TRect& srcRect, uint8_t constantAlpha = 255);
void AlphaBlend(TBitmap& dst, const TRect& dstRect, const TBitmap& src, const TRect& srcRect, uint8_t constantAlpha = 255);
