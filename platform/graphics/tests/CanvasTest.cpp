/*
 * Tests drawing onto TBitmap and TCanvas: AlphaBlend over premultiplied sources, TransparentBlt
 * keyed on colour, nearest-neighbour StretchBlt, clipping to both images and to the canvas clip,
 * and a canvas over a QPainter. They also test fills, outlines, lines and DrawText placement,
 * measuring and clipping. Ink compares each bitmap with its background and gives the bounding box
 * of the changed pixels.
 */
#include "graphics/Graphics.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

constexpr uint32_t Px(uint8_t b, uint8_t g, uint8_t r, uint8_t a) { return b | (g << 8) | (r << 16) | (uint32_t(a) << 24); }

void Fill(TBitmap& bmp, uint32_t value)
{
    for (int y = 0; y < bmp.Height(); ++y)
        for (int x = 0; x < bmp.Width(); ++x)
            bmp.SetPixel(x, y, value);
}

// A source whose every pixel tells its place: blue = x, green = y, red 200, alpha 255.
void Number(TBitmap& bmp)
{
    // x and y fit in a byte only for bitmaps up to 256 pixels a side.
    for (int y = 0; y < bmp.Height(); ++y)
        for (int x = 0; x < bmp.Width(); ++x)
            bmp.SetPixel(x, y, Px(uint8_t(x), uint8_t(y), 200, 255));
}

// Bounding box of the pixels that differ from Background; empty when none.
TRect Ink(const TBitmap& bmp, uint32_t background)
{
    // The box starts inverted, so the first differing pixel sets all four sides.
    TRect r(INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN);
    for (int y = 0; y < bmp.Height(); ++y)
        for (int x = 0; x < bmp.Width(); ++x)
            if (bmp.Pixel(x, y) != background)
                r = TRect(std::min(r.Left, x), std::min(r.Top, y), std::max(r.Right, x + 1), std::max(r.Bottom, y + 1));
    // A box left inverted means no pixel differed.
    return r.Left == INT32_MAX ? TRect() : r;
}

const uint32_t White = Px(255, 255, 255, 255);

} // namespace

TEST(Blit, AlphaBlendOverPremultipliedSource)
{
    struct Case {
        uint32_t src, dst, expected;
    };
    // In the first case blue 50 + 100 * 127 / 255 gives 100, green 150 * 127 / 255 = 74.7 gives
    // 75, red 20 + 99.6 gives 120, and alpha 128 + 127 gives 255; in the fourth, 200 + 155 is
    // capped at 255.
    const Case cases[] = {
        {Px(50, 0, 20, 128), Px(100, 150, 200, 255), Px(100, 75, 120, 255)}, // src + dst * 127 / 255, rounded
        {Px(0, 0, 0, 0), Px(1, 2, 3, 4), Px(1, 2, 3, 4)},                    // transparent: unchanged
        {Px(9, 8, 7, 255), Px(1, 2, 3, 4), Px(9, 8, 7, 255)},                // opaque: copied
        {Px(200, 200, 200, 100), Px(255, 0, 255, 255), Px(255, 200, 255, 255)}, // capped at 255
        {Px(10, 20, 30, 64), Px(0, 0, 0, 0), Px(10, 20, 30, 64)},
    };
    for (const Case& c : cases) {
        TBitmap src(1, 1), dst(1, 1);
        src.SetPixel(0, 0, c.src);
        dst.SetPixel(0, 0, c.dst);
        AlphaBlend(dst, TRect(0, 0, 1, 1), src, TRect(0, 0, 1, 1));
        EXPECT_EQ(dst.Pixel(0, 0), c.expected) << std::hex << c.src << " over " << c.dst;
    }
    // Constant alpha scales the source first: (100, 100, 100, 255) at 128 -> (50, 50, 50, 128).
    TBitmap src(1, 1), dst(1, 1);
    src.SetPixel(0, 0, Px(100, 100, 100, 255));
    dst.SetPixel(0, 0, Px(0, 0, 0, 255));
    // Over opaque black the scaled source gives 50 + 0 per colour, and alpha 128 + 255 * 127 / 255
    // gives 255.
    AlphaBlend(dst, TRect(0, 0, 1, 1), src, TRect(0, 0, 1, 1), 128);
    EXPECT_EQ(dst.Pixel(0, 0), Px(50, 50, 50, 255));
}

TEST(Blit, TransparentBltSkipsTheKeyWhateverItsAlpha)
{
    TBitmap src(3, 1), dst(3, 1);
    // The key is matched on the colour bytes only, so both the transparent and the opaque pixel of
    // that colour are skipped.
    src.SetPixel(0, 0, 0x007F007F);            // the mask colour
    src.SetPixel(1, 0, 0xFF7F007F);            // same colour, opaque
    src.SetPixel(2, 0, Px(0x7F, 0, 0x7E, 0));  // a neighbour colour is drawn
    Fill(dst, Px(1, 2, 3, 4));
    TransparentBlt(dst, TRect(0, 0, 3, 1), src, TRect(0, 0, 3, 1), TColor(0x007F007F));
    EXPECT_EQ(dst.Pixel(0, 0), Px(1, 2, 3, 4));
    EXPECT_EQ(dst.Pixel(1, 0), Px(1, 2, 3, 4));
    // A pixel that is not the key is copied as it is, alpha 0 included, not blended.
    EXPECT_EQ(dst.Pixel(2, 0), Px(0x7F, 0, 0x7E, 0));
}

TEST(Blit, StretchUsesNearestNeighbour)
{
    TBitmap src(3, 2);
    Number(src);
    TBitmap up(6, 4);
    // Doubling both sides makes each source pixel cover a 2 x 2 block.
    StretchBlt(up, TRect(0, 0, 6, 4), src, TRect(0, 0, 3, 2));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(up.Pixel(x, y), src.Pixel(x / 2, y / 2)) << x << "," << y;

    TBitmap down(2, 1);
    StretchBlt(down, TRect(0, 0, 2, 1), src, TRect(0, 0, 3, 1));
    EXPECT_EQ(down.Pixel(0, 0), src.Pixel(0, 0));
    // Shrinking 3 to 2 takes target pixel 1 from source column 2, not column 1.
    EXPECT_EQ(down.Pixel(1, 0), src.Pixel(2, 0));

    // Part of the source, stretched 1 -> 3.
    TBitmap band(3, 1);
    StretchBlt(band, TRect(0, 0, 3, 1), src, TRect(1, 1, 2, 2));
    for (int x = 0; x < 3; ++x)
        EXPECT_EQ(band.Pixel(x, 0), src.Pixel(1, 1));
}

TEST(Blit, ClipsToBothImagesAndTheCanvasClip)
{
    TBitmap src(4, 4);
    Number(src);
    TBitmap dst(4, 4);
    Fill(dst, White);
    // Hanging off the top-left of the target: the visible part keeps its source offset.
    StretchBlt(dst, TRect(-2, -1, 2, 3), src, TRect(0, 0, 4, 4));
    EXPECT_EQ(dst.Pixel(0, 0), src.Pixel(2, 1));
    EXPECT_EQ(dst.Pixel(1, 2), src.Pixel(3, 3));
    EXPECT_EQ(dst.Pixel(2, 0), White);
    // A source rectangle reaching beyond the source leaves those target pixels alone.
    Fill(dst, White);
    // Target x 2 maps to source column 4, outside a 4-wide source, so that pixel stays white.
    StretchBlt(dst, TRect(0, 0, 3, 1), src, TRect(2, 0, 5, 1));
    EXPECT_EQ(dst.Pixel(0, 0), src.Pixel(2, 0));
    EXPECT_EQ(dst.Pixel(1, 0), src.Pixel(3, 0));
    EXPECT_EQ(dst.Pixel(2, 0), White);
    // The canvas clip.
    Fill(dst, White);
    TCanvas canvas(&dst);
    canvas.SetClipRect(TRect(1, 1, 2, 2));
    AlphaBlend(canvas, TRect(0, 0, 4, 4), src, TRect(0, 0, 4, 4));
    // Only the one pixel inside the clip changes.
    EXPECT_EQ(Ink(dst, White), TRect(1, 1, 2, 2));
    // Empty and reversed rectangles draw nothing.
    Fill(dst, White);
    // A reversed target rectangle and a zero-width source each draw nothing.
    StretchBlt(dst, TRect(3, 0, 0, 3), src, TRect(0, 0, 4, 4));
    StretchBlt(dst, TRect(0, 0, 3, 3), src, TRect(0, 0, 0, 4));
    EXPECT_EQ(Ink(dst, White), TRect());
}

TEST(Blit, PainterCanvasDrawsTheSamePixels)
{
    TBitmap src(2, 2);
    Number(src);
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        TCanvas canvas(&painter, TRect(0, 0, 4, 4));
        // The block ends the painter before the image is read.
        StretchBlt(canvas, TRect(0, 0, 4, 4), src, TRect(0, 0, 2, 2));
    }
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(uint32_t(image.pixel(x, y)), src.Pixel(x / 2, y / 2));
}

TEST(Canvas, FillsAndOutlinesWriteOpaqueColours)
{
    TBitmap bmp(6, 5);
    TCanvas& c = *bmp.Canvas();
    c.Brush().SetColor(clRed);
    c.FillRect(TRect(1, 1, 3, 2));
    // A new bitmap reads 0, so the ink is found against 0.
    EXPECT_EQ(Ink(bmp, 0), TRect(1, 1, 3, 2));
    // clRed is written as red 255 with full alpha.
    EXPECT_EQ(bmp.Pixel(1, 1), Px(0, 0, 255, 255));

    Fill(bmp, White);
    c.Brush().SetStyle(TBrushStyle::bsClear);
    c.Pen().SetColor(clBlue);
    // With bsClear only the pen outline is drawn, inside x 1..4 and y 1..3.
    c.Rectangle(TRect(1, 1, 5, 4));
    const uint32_t blue = Px(255, 0, 0, 255);
    EXPECT_EQ(bmp.Pixel(1, 1), blue);
    EXPECT_EQ(bmp.Pixel(4, 3), blue);
    EXPECT_EQ(bmp.Pixel(2, 2), White); // not filled
    EXPECT_EQ(bmp.Pixel(5, 4), White); // right and bottom exclusive
    EXPECT_EQ(Ink(bmp, White), TRect(1, 1, 5, 4));

    Fill(bmp, White);
    c.Brush().SetColor(clLime);
    // FrameRect draws in the brush colour, so (2, 2) on the frame's right and bottom edge is lime.
    c.FrameRect(TRect(0, 0, 3, 3));
    EXPECT_EQ(bmp.Pixel(1, 1), White);
    EXPECT_EQ(bmp.Pixel(2, 2), Px(0, 255, 0, 255));

    Fill(bmp, White);
    c.Pen().SetColor(clBlack);
    c.MoveTo(0, 0);
    c.LineTo(4, 0); // the end point is left out
    EXPECT_EQ(Ink(bmp, White), TRect(0, 0, 4, 1));
    // The pen moves to the end point even though that pixel is not drawn.
    EXPECT_EQ(c.PenPos(), (TPoint{4, 0}));
}

TEST(Canvas, DrawTextPlacesAndMeasures)
{
    TBitmap bmp(120, 40);
    TCanvas& c = *bmp.Canvas();
    c.Font().SetName("DejaVu Sans");
    c.Font().SetHeight(-14);
    c.Font().SetColor(clBlack);
    const TSize size = c.TextExtent("Wide");
    ASSERT_GT(size.cx, 10);
    ASSERT_GT(size.cy, 10);

    TRect calc(5, 7, 5, 7);
    // DT_CALCRECT keeps the top-left corner, grows the rectangle to the text and returns the text
    // height.
    EXPECT_EQ(c.DrawText("Wide", calc, DT_SINGLELINE | DT_CALCRECT), size.cy);
    EXPECT_EQ(calc, TRect(5, 7, 5 + size.cx, 7 + size.cy));
    TRect two;
    // Two lines give twice the height and the width of the wider line.
    EXPECT_EQ(c.DrawText("Wide\nWider text", two, DT_CALCRECT), 2 * size.cy);
    EXPECT_EQ(two.Right, c.TextWidth("Wider text"));
    // Prefix characters.
    EXPECT_EQ(c.TextWidth("File"), [&] { TRect r; c.DrawText("&File", r, DT_CALCRECT); return r.Right; }());
    EXPECT_EQ(c.TextWidth("a&b"), [&] { TRect r; c.DrawText("a&&b", r, DT_CALCRECT); return r.Right; }());
    EXPECT_EQ(c.TextWidth("a&&b"), [&] { TRect r; c.DrawText("a&&b", r, DT_CALCRECT | DT_NOPREFIX); return r.Right; }());

    struct Case {
        uint32_t format;
        int expectedLeft; // where the text box starts
        int expectedTop;
    };
    const TRect box(10, 5, 110, 35);
    const Case cases[] = {
        {DT_SINGLELINE, 10, 5},
        {DT_SINGLELINE | DT_RIGHT, 110 - size.cx, 5},
        {DT_SINGLELINE | DT_CENTER | DT_VCENTER, 10 + (100 - size.cx) / 2, 5 + (30 - size.cy) / 2},
        {DT_SINGLELINE | DT_BOTTOM, 10, 35 - size.cy},
    };
    for (const Case& k : cases) {
        Fill(bmp, White);
        c.SetBkMode(TRANSPARENT);
        TRect r = box;
        const int h = c.DrawText("Wide", r, k.format);
        // With DT_VCENTER or DT_BOTTOM the height returned reaches from the box top to the text
        // bottom; with DT_BOTTOM that is 35 - size.cy - 5 + size.cy = 30.
        EXPECT_EQ(h, (k.format & (DT_VCENTER | DT_BOTTOM)) ? k.expectedTop - box.Top + size.cy : size.cy);
        const TRect ink = Ink(bmp, White);
        ASSERT_FALSE(ink.IsEmpty()) << k.format;
        // A pixel of slack each side allows for glyphs that reach past their advance.
        EXPECT_GE(ink.Left, k.expectedLeft - 1) << k.format;
        EXPECT_LE(ink.Right, k.expectedLeft + size.cx + 1) << k.format;
        EXPECT_GE(ink.Top, k.expectedTop) << k.format;
        EXPECT_LE(ink.Bottom, k.expectedTop + size.cy) << k.format;
    }
}

TEST(Canvas, TextIsOpaqueOnTransparentPixelsAndClipped)
{
    TBitmap bmp(60, 20);
    TCanvas& c = *bmp.Canvas();
    c.Font().SetHeight(-16);
    c.Font().SetColor(clBlack);
    c.SetBkMode(TRANSPARENT);
    TRect r(0, 0, 60, 20);
    // The bitmap starts at 0, alpha 0 included, so black ink with alpha 255 shows text written
    // opaque.
    c.DrawText("HH", r, DT_SINGLELINE);
    bool solid = false;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 60; ++x)
            solid = solid || bmp.Pixel(x, y) == Px(0, 0, 0, 255);
    EXPECT_TRUE(solid);

    // Clipped to its rectangle unless DT_NOCLIP.
    TBitmap clip(60, 20);
    Fill(clip, White);
    clip.Canvas()->Font().SetHeight(-16);
    clip.Canvas()->SetBkMode(TRANSPARENT);
    TRect narrow(0, 0, 5, 20);
    clip.Canvas()->DrawText("HHHH", narrow, DT_SINGLELINE);
    EXPECT_LE(Ink(clip, White).Right, 5);
    // An opaque background fills the text box in the brush colour.
    Fill(clip, White);
    clip.Canvas()->Brush().SetColor(clYellow);
    TRect wide(0, 0, 60, 20);
    clip.Canvas()->DrawText("H", wide, DT_SINGLELINE);
    EXPECT_EQ(clip.Pixel(0, 0), Px(0, 255, 255, 255));
}
