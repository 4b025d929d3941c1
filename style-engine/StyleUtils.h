// Free routines shared by the style engine and the designer: strings in streams, tokens,
// rectangles, text on a canvas, fills, ellipsis, regions from a mask colour.
#pragma once

#include "graphics/Graphics.h"
#include "rtl/Classes.h"
#include "rtl/Types.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

// The transparent key of the style engine: red 127, green 0, blue 127 (the same value in
// both byte orders).
constexpr uint32_t seMaskColor = 0x007F007F;

// Strings in streams: Int32 count of UTF-16 code units, then the units as UTF-16LE.
void WriteStreamString(TStream& stream, const QString& text);
// Raises EReadError for a negative count, a count beyond MaxStreamStringLength, or one larger
// than what the stream still holds.
QString ReadStreamString(TStream& stream);
constexpr int32_t MaxStreamStringLength = 16 * 1024 * 1024;

// Cuts the token in front of Source: characters up to the first delimiter (space, "(", ")",
// ",", ":", ";", "="), which is removed and not part of the token; Token and the rest of Source
// are then trimmed. Texts of any length are handled.
QString ParseToken(QString& source);
// The same with the delimiter set given as a string.
QString ParseTokenUntil(QString& source, const QString& delimiters);
// Four tokens as Left, Top, Right, Bottom; (0, 0, 0, 0) when any of them is not an integer.
TRect StrToRectValue(const QString& text);

inline int32_t RectWidth(const TRect& r) { return r.Right - r.Left; }
inline int32_t RectHeight(const TRect& r) { return r.Bottom - r.Top; }
// True when the width or height is below 1; an empty clip rectangle means no clipping.
inline bool RectIsEmpty(const TRect& r) { return RectWidth(r) < 1 || RectHeight(r) < 1; }
// Moves R, keeping its size, to the centre of Bounds (offsets truncated toward zero); R and
// the answer both hold the moved rectangle.
TRect CenterRect(TRect& r, const TRect& bounds);

// Text with the canvas's font: background mode set to transparent, then DrawText with Format;
// answers the text height (with DT_CALCRECT, Rect is updated and nothing is drawn).
int DrawTransparentText(TCanvas& canvas, const QString& text, TRect& rect, uint32_t format);
// Text at (X, Y) in a rectangle of its own size, format 0.
void DrawTextAt(TCanvas& canvas, const QString& text, int32_t x, int32_t y);
// The right edge of the rectangle computed from (0, 0, 0, 0) with Flags + DT_CALCRECT.
int32_t GetTextWidth(TCanvas& canvas, const QString& text, uint32_t flags);
// The height of the text's extent.
int32_t GetTextHeight(TCanvas& canvas, const QString& text);
// Text shortened from the end, with "...", to fit MaxWidth; unchanged when it fits; at least
// "..." even when that alone is wider.
QString TextEllipsis(TCanvas& dc, const QString& text, int32_t maxWidth);

// Solid fill of Rect in Color.
void FillRectColor(TCanvas& canvas, const TRect& rect, TColor color);
// One-pixel pen outline of Rect in Color, nothing filled.
void FrameRectColor(TCanvas& canvas, const TRect& rect, TColor color);

// The region-data block of the pixels of Bitmap whose 32-bit value is not seMaskColor, one
// rectangle per run of such pixels in a row, offset by (X, Y): a 32-byte header (size 32,
// type 1, rectangle count, 0, bounding rectangle (0, 0, width, height)) and then the
// rectangles (four Int32 each), little-endian. Answers the block's size; an empty bitmap
// answers 0 and leaves Data empty. There is no limit on the number of runs.
int32_t CreateRegionDataFromBitmap(const TBitmap& bitmap, QByteArray& data, int32_t x, int32_t y);
// The same pixels as a region; nil for an empty bitmap.
std::unique_ptr<TRegion> CreateRegionFromBitmap(const TBitmap& bitmap, int32_t x, int32_t y);

// Exchanges the lowest and the third byte (red and blue); the others stay.
inline TColor SwapRedBlue(TColor color)
{
    const uint32_t c = uint32_t(color);
    return TColor((c & 0xFF00FF00u) | ((c & 0xFFu) << 16) | ((c >> 16) & 0xFFu));
}
inline uint32_t SwapRedBlue(uint32_t color) { return uint32_t(SwapRedBlue(TColor(color))); }
