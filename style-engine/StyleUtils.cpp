/*
 * Implements the shared helpers declared in StyleUtils.h: UTF-16LE strings with a length prefix in
 * streams, token cutting for rectangle text, text measuring and drawing on a canvas, solid fills
 * and frames, and rectangles built from the pixels that differ from seMaskColor. MaskRuns feeds
 * both region builders, so the region object and the raw region-data block describe the same runs.
 */
#include "style-engine/StyleUtils.h"

#include <QtEndian>
#include <vector>

void WriteStreamString(TStream& stream, const QString& text)
{
    // The count is in UTF-16 code units, not characters, so a surrogate pair counts as 2. An empty
    // text writes only the count.
    stream.WriteInt32(int32_t(text.size()));
    if (text.isEmpty())
        return;
    QByteArray bytes(text.size() * 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        qToLittleEndian<uint16_t>(text[i].unicode(), bytes.data() + i * 2);
    stream.WriteBytes(bytes);
}

QString ReadStreamString(TStream& stream)
{
    const int32_t count = stream.ReadInt32();
    // The length is checked before anything is allocated. When Remaining answers a negative value,
    // the end-of-stream check is skipped and the read is left to ReadBytes.
    if (count < 0 || count > MaxStreamStringLength)
        throw EReadError(QString("Invalid string length %1").arg(count));
    if (count == 0)
        return QString();
    const int64_t remaining = stream.Remaining();
    if (remaining >= 0 && int64_t(count) * 2 > remaining)
        throw EReadError(QString("String length %1 beyond the end of the stream").arg(count));
    const QByteArray bytes = stream.ReadBytes(int64_t(count) * 2);
    QString text(count, Qt::Uninitialized);
    QChar* out = text.data();
    for (int32_t i = 0; i < count; ++i)
        out[i] = QChar(qFromLittleEndian<uint16_t>(bytes.constData() + i * 2));
    return text;
}

QString ParseTokenUntil(QString& source, const QString& delimiters)
{
    qsizetype i = 0;
    while (i < source.size() && !delimiters.contains(source[i]))
        ++i;
    const QString token = source.left(i);
    // Only the first delimiter is consumed and the rest is trimmed, so "1, 2" yields "1" and
    // leaves "2". A delimiter at position 0, as in what remains of "1,,2" after the first cut,
    // gives an empty token. With no delimiter the whole text is the token and Source becomes
    // empty.
    source = i < source.size() ? SysUtils::Trim(source.mid(i + 1)) : QString();
    return SysUtils::Trim(token);
}

QString ParseToken(QString& source)
{
    static const QString delimiters = QStringLiteral(" (),:;=");
    return ParseTokenUntil(source, delimiters);
}

TRect StrToRectValue(const QString& text)
{
    QString rest = text;
    int32_t v[4];
    // All four values must parse. The first failure answers an empty TRect, so "1 2 x 4" gives (0,
    // 0, 0, 0).
    for (int32_t& value : v) {
        const std::optional<int32_t> n = SysUtils::TryStrToInt(ParseToken(rest));
        if (!n)
            return TRect();
        value = *n;
    }
    return TRect(v[0], v[1], v[2], v[3]);
}

TRect CenterRect(TRect& r, const TRect& bounds)
{
    const int32_t w = RectWidth(r), h = RectHeight(r);
    // Example: a 10 x 4 rectangle in bounds (0, 0, 25, 10) gets left 0 + 15 / 2 = 7 and top 0 + 6
    // / 2 = 3, giving (7, 3, 17, 7). An R larger than Bounds gets a negative offset.
    const int32_t left = bounds.Left + (RectWidth(bounds) - w) / 2;
    const int32_t top = bounds.Top + (RectHeight(bounds) - h) / 2;
    r = TRect(left, top, left + w, top + h);
    return r;
}

int DrawTransparentText(TCanvas& canvas, const QString& text, TRect& rect, uint32_t format)
{
    canvas.SetBkMode(TRANSPARENT);
    return canvas.DrawText(text, rect, format);
}

void DrawTextAt(TCanvas& canvas, const QString& text, int32_t x, int32_t y)
{
    TRect r(x, y, x + GetTextWidth(canvas, text, 0), y + GetTextHeight(canvas, text));
    DrawTransparentText(canvas, text, r, 0);
}

int32_t GetTextWidth(TCanvas& canvas, const QString& text, uint32_t flags)
{
    TRect r;
    // Because the rectangle starts at zero, its Right after the calculation is the text width.
    canvas.DrawText(text, r, flags | DT_CALCRECT);
    return r.Right;
}

int32_t GetTextHeight(TCanvas& canvas, const QString& text) { return canvas.GetTextExtentPoint(text).cy; }

QString TextEllipsis(TCanvas& dc, const QString& text, int32_t maxWidth)
{
    static const QString dots = QStringLiteral("...");
    if (dc.GetTextExtentPoint(text).cx <= maxWidth)
        return text;
    QString result;
    qsizetype i = 0;
    // Characters are added one at a time while the prefix plus "..." still fits. The first
    // character that would overflow stops the loop, so the answer is the longest prefix that fits,
    // at the cost of one measurement per kept character.
    while (i < text.size()) {
        // A surrogate pair is one character.
        const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
        const QString next = result + text.mid(i, n);
        if (dc.GetTextExtentPoint(next + dots).cx > maxWidth)
            break;
        result = next;
        i += n;
    }
    return result + dots;
}

void FillRectColor(TCanvas& canvas, const TRect& rect, TColor color)
{
    canvas.Brush().SetStyle(TBrushStyle::bsSolid);
    canvas.Brush().SetColor(color);
    canvas.FillRect(rect);
}

void FrameRectColor(TCanvas& canvas, const TRect& rect, TColor color)
{
    canvas.Brush().SetStyle(TBrushStyle::bsClear);
    canvas.Pen().SetStyle(TPenStyle::psSolid);
    canvas.Pen().SetColor(color);
    canvas.Rectangle(rect);
}

namespace {

std::vector<TRect> MaskRuns(const TBitmap& bitmap, int32_t x, int32_t y)
{
    std::vector<TRect> rects;
    const int32_t w = bitmap.Width();
    for (int32_t row = 0; row < bitmap.Height(); ++row) {
        const uint8_t* p = bitmap.ScanLine(row);
        int32_t col = 0;
        while (col < w) {
            // Each row is split into runs: mask pixels are skipped, then the following non-mask
            // pixels form one rectangle one row high. Example: row 0 holding M A A M B with offset
            // (x, y) gives (x+1, y, x+3, y+1) and (x+4, y, x+5, y+1). Runs in adjacent rows are
            // not merged.
            while (col < w && qFromLittleEndian<uint32_t>(p + col * 4) == seMaskColor)
                ++col;
            const int32_t start = col;
            while (col < w && qFromLittleEndian<uint32_t>(p + col * 4) != seMaskColor)
                ++col;
            if (col > start)
                rects.push_back(TRect(x + start, y + row, x + col, y + row + 1));
        }
    }
    return rects;
}

} // namespace

int32_t CreateRegionDataFromBitmap(const TBitmap& bitmap, QByteArray& data, int32_t x, int32_t y)
{
    data.clear();
    if (bitmap.Empty())
        return 0;
    const std::vector<TRect> rects = MaskRuns(bitmap, x, y);
    TMemoryStream out;
    // Eight 32-bit fields make the 32-byte header, followed by 16 bytes per run, so three runs
    // give 80 bytes. The bounding rectangle is written without the (X, Y) offset.
    out.WriteUInt32(32); // header size
    out.WriteUInt32(1);  // rectangles
    out.WriteUInt32(uint32_t(rects.size()));
    out.WriteUInt32(0);
    out.WriteInt32(0);
    out.WriteInt32(0);
    out.WriteInt32(bitmap.Width());
    out.WriteInt32(bitmap.Height());
    for (const TRect& r : rects) {
        out.WriteInt32(r.Left);
        out.WriteInt32(r.Top);
        out.WriteInt32(r.Right);
        out.WriteInt32(r.Bottom);
    }
    data = out.Data();
    return int32_t(data.size());
}

std::unique_ptr<TRegion> CreateRegionFromBitmap(const TBitmap& bitmap, int32_t x, int32_t y)
{
    if (bitmap.Empty())
        return nullptr;
    return std::make_unique<TRegion>(MaskRuns(bitmap, x, y));
}
