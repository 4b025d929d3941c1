/*
 * Exercises the style helpers: stream strings, tokens and rectangle parsing, rectangle arithmetic,
 * red/blue swapping, text measuring and drawing, fills and frames, and region data built from a
 * bitmap's non-mask pixels. Drawing tests paint into a white TBitmap and inspect it through Px,
 * which packs blue, green, red and alpha into one pixel with blue in the low byte. They also use
 * Ink, which finds the box of changed pixels.
 */
#include "style-engine/StyleUtils.h"

#include <gtest/gtest.h>

namespace {

constexpr uint32_t Px(uint8_t b, uint8_t g, uint8_t r, uint8_t a) { return b | (g << 8) | (r << 16) | (uint32_t(a) << 24); }
const uint32_t White = Px(255, 255, 255, 255);

void Fill(TBitmap& bmp, uint32_t value)
{
    for (int y = 0; y < bmp.Height(); ++y)
        for (int x = 0; x < bmp.Width(); ++x)
            bmp.SetPixel(x, y, value);
}

TRect Ink(const TBitmap& bmp, uint32_t background)
{
    // The box starts inverted, so the first changed pixel sets all four sides. Right and Bottom
    // are exclusive, and no change gives an empty TRect.
    TRect r(INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN);
    for (int y = 0; y < bmp.Height(); ++y)
        for (int x = 0; x < bmp.Width(); ++x)
            if (bmp.Pixel(x, y) != background)
                r = TRect(std::min(r.Left, x), std::min(r.Top, y), std::max(r.Right, x + 1), std::max(r.Bottom, y + 1));
    return r.Left == INT32_MAX ? TRect() : r;
}

QByteArray Hex(const char* hex) { return QByteArray::fromHex(hex); }

} // namespace

TEST(StreamString, CountThenUtf16LittleEndian)
{
    TMemoryStream s;
    // The last character needs a surrogate pair, so the count is four UTF-16 units for three
    // characters.
    WriteStreamString(s, QString::fromUtf16(u"A\u00e9\U0001F600"));
    EXPECT_EQ(s.Data(), Hex("04000000" "4100" "e900" "3dd8" "00de"));
    // An empty string writes only a zero count and reads back as empty, with nothing left over.
    WriteStreamString(s, QString());
    s.SetPosition(0);
    EXPECT_EQ(ReadStreamString(s), QString::fromUtf16(u"A\u00e9\U0001F600"));
    EXPECT_EQ(ReadStreamString(s), QString());
    EXPECT_EQ(s.Remaining(), 0);
}

TEST(StreamString, BadCountsRaiseReadErrors)
{
    const QByteArray cases[] = {
        Hex("ffffffff"),             // negative
        Hex("03000000" "41004200"),  // one unit short
        Hex("ffffff7f"),             // far beyond the stream and the cap
        Hex("0100"),                 // truncated count
    };
    for (const QByteArray& bytes : cases) {
        TMemoryStream s(bytes);
        EXPECT_THROW(ReadStreamString(s), EReadError) << bytes.toHex().constData();
    }
}

TEST(Tokens, ParseTokenCutsAtTheFirstDelimiter)
{
    struct Case {
        const char* source;
        const char* token;
        const char* rest;
    };
    const Case cases[] = {
        {"Tahoma , 9", "Tahoma", ", 9"},
        {" leading", "", "leading"},
        {"(10)", "", "10)"},
        {"whole", "whole", ""},
        {"  padded  ", "", "padded"},
        {"a=b;c", "a", "b;c"},
        {"x:y", "x", "y"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        QString source = c.source;
        // The token ends at the first delimiter, which is consumed, and the remainder is trimmed,
        // as "  padded  " shows, so a leading delimiter gives an empty token.
        EXPECT_EQ(ParseToken(source), c.token) << c.source;
        EXPECT_EQ(source, c.rest) << c.source;
    }
    // No 255-character limit.
    QString longText = QString(300, u'x') + ",tail";
    EXPECT_EQ(ParseToken(longText), QString(300, u'x'));
    EXPECT_EQ(longText, "tail");
}

TEST(Tokens, ParseTokenUntilUsesTheGivenDelimiters)
{
    QString source = "Segoe UI,9,204,0,0,0";
    EXPECT_EQ(ParseTokenUntil(source, ";,"), "Segoe UI");
    EXPECT_EQ(source, "9,204,0,0,0");
    source = "a;b";
    // When none of the given delimiters occurs, the whole text is the token and the source becomes
    // empty.
    EXPECT_EQ(ParseTokenUntil(source, ","), "a;b");
    EXPECT_EQ(source, "");
}

TEST(Tokens, StrToRectValue)
{
    struct Case {
        const char* text;
        TRect expected;
    };
    const Case cases[] = {
        {"10,20,30,40", TRect(10, 20, 30, 40)},
        {"10 20 30 40", TRect(10, 20, 30, 40)},
        {"1, 2, 3, 4 ", TRect(1, 2, 3, 4)},
        {" 1,2,3,4", TRect()}, // a leading space ends an empty first token
        {"$10,0x20,-3,4", TRect(16, 32, -3, 4)},
        {"1,2,x,4", TRect()},
        {"1,2,3", TRect()},
        // The "(" ends an empty token, so this is not a rectangle.
        {"10 20 (30) 40", TRect()},
        {"", TRect()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StrToRectValue(c.text), c.expected) << c.text;
}

TEST(Rects, WidthHeightEmptyAndCentre)
{
    struct Case {
        TRect r;
        int w, h;
        bool empty;
    };
    const Case cases[] = {
        {TRect(0, 0, 10, 5), 10, 5, false}, {TRect(3, 3, 4, 4), 1, 1, false},
        {TRect(0, 0, 0, 5), 0, 5, true},    {TRect(5, 0, 2, 5), -3, 5, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RectWidth(c.r), c.w);
        EXPECT_EQ(RectHeight(c.r), c.h);
        // Width and height are Right - Left and Bottom - Top and can be negative, and a rectangle
        // is empty when either is zero or less.
        EXPECT_EQ(RectIsEmpty(c.r), c.empty);
    }
    struct Centre {
        TRect r, bounds, expected;
    };
    const Centre centres[] = {
        {TRect(0, 0, 3, 3), TRect(0, 0, 10, 10), TRect(3, 3, 6, 6)},
        {TRect(0, 0, 12, 2), TRect(0, 0, 10, 10), TRect(-1, 4, 11, 6)},
        {TRect(7, 7, 10, 8), TRect(10, 20, 15, 24), TRect(11, 21, 14, 22)},
        {TRect(0, 0, 13, 1), TRect(0, 0, 10, 1), TRect(-1, 0, 12, 1)}, // -3 div 2 truncates to -1
    };
    for (const Centre& c : centres) {
        TRect r = c.r;
        // The offset is half the size difference, truncated: for 12x2 in 10x10, dx = (10-12)/2 =
        // -1 and dy = (10-2)/2 = 4, giving (-1,4,11,6). The argument is updated too.
        EXPECT_EQ(CenterRect(r, c.bounds), c.expected);
        EXPECT_EQ(r, c.expected);
    }
}

TEST(Colours, SwapRedBlue)
{
    // Bytes 0 and 2 trade places, and the top byte stays.
    EXPECT_EQ(SwapRedBlue(TColor(0x44112233)), TColor(0x44332211));
    EXPECT_EQ(SwapRedBlue(TColor(0x007F007F)), TColor(0x007F007F));
    EXPECT_EQ(SwapRedBlue(0xFF0000FFu), 0xFFFF0000u);
}

class TextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A white 100x30 bitmap with a fixed font lets drawn text be found by comparing pixels
        // with White.
        bmp.SetSize(100, 30);
        Fill(bmp, White);
        canvas().Font().SetName("DejaVu Sans");
        canvas().Font().SetHeight(-13);
        canvas().Font().SetColor(clBlack);
    }
    TCanvas& canvas() { return *bmp.Canvas(); }
    TBitmap bmp;
};

TEST_F(TextTest, TextEllipsis)
{
    TCanvas& c = canvas();
    const QString text = "Hello world";
    struct Case {
        int width;
        const char* expected;
    };
    const Case cases[] = {
        {c.TextWidth(text), "Hello world"},
        {c.TextWidth(text) + 50, "Hello world"},
        {c.TextWidth("Hel..."), "Hel..."},
        {c.TextWidth("Hel...") - 1, "He..."},
        {c.TextWidth("...") , "..."},
        {0, "..."},
        {-5, "..."},
    };
    for (const Case& k : cases)
        EXPECT_EQ(TextEllipsis(c, text, k.width), k.expected) << k.width;
    // A surrogate pair is never split.
    const QString emoji = QString::fromUtf16(u"\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600");
    const QString cut = TextEllipsis(c, emoji, c.TextWidth(emoji) - 1);
    EXPECT_TRUE(cut.endsWith("..."));
    // The kept part consists of whole surrogate pairs, so its length is even.
    EXPECT_EQ((cut.size() - 3) % 2, 0);
}

TEST_F(TextTest, MeasuresAndTransparentText)
{
    TCanvas& c = canvas();
    EXPECT_EQ(GetTextWidth(c, "abc", DT_SINGLELINE), c.TextWidth("abc"));
    // Without DT_SINGLELINE, the width is that of the widest line.
    EXPECT_EQ(GetTextWidth(c, "ab\nabcdef", 0), c.TextWidth("abcdef"));
    EXPECT_EQ(GetTextHeight(c, "abc"), c.TextHeight("abc"));

    c.Brush().SetColor(clRed); // opaque background mode until the helper turns it off
    DrawTextAt(c, "Wg", 20, 5);
    // The helper leaves the canvas transparent, so the red brush never reaches the bitmap.
    EXPECT_EQ(c.BkMode(), TRANSPARENT);
    const TRect ink = Ink(bmp, White);
    ASSERT_FALSE(ink.IsEmpty());
    EXPECT_GE(ink.Left, 20);
    EXPECT_LE(ink.Right, 20 + c.TextWidth("Wg"));
    EXPECT_GE(ink.Top, 5);
    EXPECT_LE(ink.Bottom, 5 + c.TextHeight("Wg"));
    for (int y = 0; y < bmp.Height(); ++y)
        for (int x = 0; x < bmp.Width(); ++x)
            ASSERT_NE(bmp.Pixel(x, y), Px(0, 0, 255, 255)) << "background filled at " << x << "," << y;

    TRect r(0, 0, 100, 30);
    const int h = DrawTransparentText(c, "x", r, DT_SINGLELINE | DT_CALCRECT);
    EXPECT_EQ(h, c.TextHeight("x"));
    // DT_CALCRECT shrinks the rectangle to the text's extent and returns its height.
    EXPECT_EQ(r, TRect(0, 0, c.TextWidth("x"), h));
}

TEST(Fills, FillAndFrame)
{
    TBitmap bmp(6, 6);
    Fill(bmp, White);
    TCanvas& c = *bmp.Canvas();
    FillRectColor(c, TRect(1, 1, 3, 3), clBlue);
    EXPECT_EQ(Ink(bmp, White), TRect(1, 1, 3, 3));
    // Right and bottom are exclusive, and clBlue lands as full blue with alpha 255.
    EXPECT_EQ(bmp.Pixel(2, 2), Px(255, 0, 0, 255));

    Fill(bmp, White);
    FrameRectColor(c, TRect(0, 0, 5, 4), clRed);
    const uint32_t red = Px(0, 0, 255, 255);
    EXPECT_EQ(Ink(bmp, White), TRect(0, 0, 5, 4));
    EXPECT_EQ(bmp.Pixel(0, 0), red);
    EXPECT_EQ(bmp.Pixel(4, 3), red);
    // The frame is one pixel wide and reaches the last column and row inside the rectangle.
    EXPECT_EQ(bmp.Pixel(2, 2), White); // outline only
}

TEST(Regions, DataBlockFromNonMaskRuns)
{
    // Row 0: X M X; row 1: M M X. M is the mask value; 0xFF7F007F is not (32-bit compare).
    TBitmap bmp(3, 2);
    const uint32_t m = seMaskColor;
    bmp.SetPixel(0, 0, 0xFF7F007F);
    bmp.SetPixel(1, 0, m);
    bmp.SetPixel(2, 0, 0);
    bmp.SetPixel(0, 1, m);
    bmp.SetPixel(1, 1, m);
    bmp.SetPixel(2, 1, 0x12345678);
    QByteArray data;
    // Each row's run of non-mask pixels becomes one rectangle, shifted by the offset. The result
    // is the data size: a 32-byte header plus 16 bytes per rectangle, here for three runs.
    EXPECT_EQ(CreateRegionDataFromBitmap(bmp, data, 10, 20), 32 + 3 * 16);
    EXPECT_EQ(data, Hex("20000000" "01000000" "03000000" "00000000"
                        "00000000" "00000000" "03000000" "02000000"
                        "0a000000" "14000000" "0b000000" "15000000"
                        "0c000000" "14000000" "0d000000" "15000000"
                        "0c000000" "15000000" "0d000000" "16000000"));

    const std::unique_ptr<TRegion> region = CreateRegionFromBitmap(bmp, 10, 20);
    ASSERT_TRUE(region);
    // This point is pixel (0,0) shifted by (10,20), while (11,20) comes from a mask pixel.
    EXPECT_TRUE(region->Contains(TPoint{10, 20}));
    EXPECT_FALSE(region->Contains(TPoint{11, 20}));
    EXPECT_TRUE(region->Contains(TPoint{12, 21}));
    EXPECT_FALSE(region->Contains(TPoint{10, 21}));

    TBitmap empty;
    // An empty bitmap gives no data and no region.
    EXPECT_EQ(CreateRegionDataFromBitmap(empty, data, 0, 0), 0);
    EXPECT_TRUE(data.isEmpty());
    EXPECT_EQ(CreateRegionFromBitmap(empty, 0, 0), nullptr);
}

TEST(Regions, MoreRunsThanTheOldBuffer)
{
    TBitmap bmp(200, 100); // a checkerboard: 100 runs per row, 10000 in all
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x)
            bmp.SetPixel(x, y, (x + y) % 2 ? seMaskColor : 0u);
    QByteArray data;
    // Alternate pixels differ, so no two non-mask pixels join: 100 runs per row over 100 rows.
    EXPECT_EQ(CreateRegionDataFromBitmap(bmp, data, 0, 0), 32 + 10000 * 16);
    EXPECT_EQ(CreateRegionFromBitmap(bmp, 0, 0)->Rects().size(), 10000u);
}
