/*
 * Tests TseBitmap, TseBitmapLink and TseBitmapList: the stream record and its size checks,
 * clearing and assigning, drawing, tiling, clipping and rotation, a link's mask checks over a
 * nine-cell grid, and how links follow the life of the images a list holds. The helpers build raw
 * 32-bit pixels and images whose pixels encode their own position, so a test can tell which source
 * pixel landed where.
 */
#include "style-engine/StyleBitmap.h"

#include <gtest/gtest.h>

namespace {

// Packs the bytes with blue lowest and alpha highest, the layout the tests compare Pixel results
// against.
constexpr uint32_t Px(uint8_t b, uint8_t g, uint8_t r, uint8_t a) { return b | (g << 8) | (r << 16) | (uint32_t(a) << 24); }
const uint32_t White = Px(255, 255, 255, 255);

void Fill(TBitmap& bmp, uint32_t value)
{
    for (int y = 0; y < bmp.Height(); ++y)
        for (int x = 0; x < bmp.Width(); ++x)
            bmp.SetPixel(x, y, value);
}

// Every pixel tells its place: blue = x, green = y, red 200, opaque.
std::unique_ptr<TseBitmap> Numbered(const QString& name, int w, int h)
{
    auto bmp = std::make_unique<TseBitmap>();
    bmp->SetName(name);
    bmp->SetSize(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            bmp->SetPixel(x, y, Px(uint8_t(x), uint8_t(y), 200, 255));
    return bmp;
}

// Turns the hex text of an expected record into bytes.
QByteArray Hex(const char* hex) { return QByteArray::fromHex(hex); }

} // namespace

TEST(TseBitmap, RecordIsNameSizeAndBottomRowFirst)
{
    TseBitmap bmp;
    bmp.SetName("a");
    bmp.SetSize(2, 2);
    bmp.SetPixel(0, 0, Px(1, 2, 3, 4));
    bmp.SetPixel(1, 0, Px(5, 6, 7, 8));
    bmp.SetPixel(0, 1, Px(9, 10, 11, 12));
    bmp.SetPixel(1, 1, Px(13, 14, 15, 16));
    TMemoryStream s;
    bmp.SaveToStream(s);
    // The expected bytes are compared whole, so any change of field order, field width or row
    // order shows here. Saving the reloaded image must give the same bytes.
    const QByteArray expected = Hex("01000000" "6100" "02000000" "02000000"
                                    "090a0b0c" "0d0e0f10" "01020304" "05060708");
    EXPECT_EQ(s.Data(), expected);

    // The byte after the record checks that LoadFromStream reads exactly the record and no
    // further.
    s.WriteUInt8(0xEE); // what follows the record stays unread
    s.SetPosition(0);
    TseBitmap back;
    back.LoadFromStream(s);
    EXPECT_EQ(back.Name(), "a");
    ASSERT_EQ(back.Width(), 2);
    EXPECT_EQ(back.Pixel(0, 0), Px(1, 2, 3, 4));
    EXPECT_EQ(back.Pixel(1, 1), Px(13, 14, 15, 16));
    EXPECT_EQ(s.ReadUInt8(), 0xEE);
    TMemoryStream again;
    back.SaveToStream(again);
    EXPECT_EQ(again.Data(), expected);
}

TEST(TseBitmap, RecordSizesAreChecked)
{
    // Zero height: an empty image, no pixel bytes read.
    TMemoryStream zero(Hex("00000000" "05000000" "00000000" "ee"));
    TseBitmap bmp;
    // Loading replaces the earlier 3 x 3 size.
    bmp.SetSize(3, 3);
    bmp.LoadFromStream(zero);
    EXPECT_TRUE(bmp.Empty());
    EXPECT_EQ(zero.ReadUInt8(), 0xEE);

    const QByteArray bad[] = {
        Hex("00000000" "ffffffff" "01000000"),           // negative width
        Hex("00000000" "01000000" "feffffff"),           // negative height
        Hex("00000000" "a0860100" "a0860100"),           // 100000 x 100000: beyond the cap
        Hex("00000000" "00400000" "00100000"),           // 16384 x 4096: 256 MB, still beyond the cap
        Hex("00000000" "02000000" "02000000" "00000000"), // 16 bytes of pixels promised, 4 present
        Hex("05000000" "6100"),                          // name cut short
    };
    // Each malformed record must raise EReadError.
    for (const QByteArray& bytes : bad) {
        TMemoryStream s(bytes);
        TseBitmap b;
        EXPECT_THROW(b.LoadFromStream(s), EReadError) << bytes.toHex().constData();
    }
}

TEST(TseBitmap, ClearAssignAndFlags)
{
    TseBitmap bmp;
    bmp.SetSize(2, 1);
    EXPECT_EQ(bmp.PixelFormat(), TPixelFormat::pf32bit);
    EXPECT_FALSE(bmp.AlphaBlend());
    // Clear writes the value to every pixel. ClearAlpha then sets only the top byte to 200 (0xC8)
    // and keeps the colour bytes.
    bmp.Clear(seMaskColor);
    EXPECT_EQ(bmp.Pixel(0, 0), 0x007F007Fu);
    EXPECT_EQ(bmp.Pixel(1, 0), 0x007F007Fu);
    bmp.ClearAlpha(200);
    EXPECT_EQ(bmp.Pixel(1, 0), 0xC87F007Fu);

    bmp.SetName("src");
    bmp.SetAlphaBlend(true);
    TseBitmap copy;
    copy.SetName("dst");
    // Assign copies the size and pixels, but the target keeps its own name and its AlphaBlend
    // stays false.
    copy.Assign(&bmp);
    EXPECT_EQ(copy.Width(), 2);
    EXPECT_EQ(copy.Pixel(1, 0), 0xC87F007Fu);
    EXPECT_EQ(copy.Name(), "dst");
    EXPECT_FALSE(copy.AlphaBlend());
}

TEST(TseBitmap, DrawChoosesBlendThenKeyThenCopy)
{
    // Source: the mask colour, then a half-transparent premultiplied grey.
    TseBitmap src;
    src.SetSize(2, 1);
    src.SetPixel(0, 0, seMaskColor);
    src.SetPixel(1, 0, Px(64, 64, 64, 128));
    const uint32_t bg = Px(100, 100, 100, 255);
    struct Case {
        bool alphaBlend, transparent;
        uint32_t first, second;
    };
    // Worked blend for the second pixel: 64 + 100 × 127 / 255 ≈ 64 + 50 = 114 per colour channel,
    // and alpha 128 + 127 = 255. The mask pixel has alpha 0, so blue and red become 127 + 100 =
    // 227 and green 0 + 100. AlphaBlend takes precedence over Transparent. Transparent alone
    // leaves mask pixels undrawn, and with neither flag the bytes are copied as they are.
    const Case cases[] = {
        // Blend: the mask pixel has alpha 0, so it adds its colour bytes (premultiplied rule).
        {true, false, Px(227, 100, 227, 255), Px(114, 114, 114, 255)},
        {true, true, Px(227, 100, 227, 255), Px(114, 114, 114, 255)},
        {false, true, bg, Px(64, 64, 64, 128)},
        {false, false, seMaskColor, Px(64, 64, 64, 128)},
    };
    for (const Case& c : cases) {
        src.SetAlphaBlend(c.alphaBlend);
        src.SetTransparent(c.transparent);
        TBitmap dst(2, 1);
        Fill(dst, bg);
        src.Draw(*dst.Canvas(), 0, 0);
        EXPECT_EQ(dst.Pixel(0, 0), c.first) << c.alphaBlend << c.transparent;
        EXPECT_EQ(dst.Pixel(1, 0), c.second) << c.alphaBlend << c.transparent;
    }
}

TEST(TseBitmap, DrawOverloads)
{
    auto src = Numbered("s", 4, 4);
    TBitmap dst(8, 8);
    Fill(dst, White);
    // Source (2, 1)-(4, 3) lands at (1, 2), so dst (2, 3) holds src (3, 2), while dst (3, 2),
    // outside the piece, stays white.
    src->Draw(*dst.Canvas(), 1, 2, TRect(2, 1, 4, 3)); // 2 x 2 piece unscaled
    EXPECT_EQ(dst.Pixel(1, 2), src->Pixel(2, 1));
    EXPECT_EQ(dst.Pixel(2, 3), src->Pixel(3, 2));
    EXPECT_EQ(dst.Pixel(3, 2), White);

    src->Draw(*dst.Canvas(), TRect(0, 0, 8, 8)); // whole image stretched 2x
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(dst.Pixel(x, y), src->Pixel(x / 2, y / 2)) << x << "," << y;

    Fill(dst, White);
    src->Draw(*dst.Canvas(), 5, 5); // whole image unscaled, cut by the target
    // Only the 3 x 3 part that fits at (5, 5) in the 8 x 8 target is drawn.
    EXPECT_EQ(dst.Pixel(5, 5), src->Pixel(0, 0));
    EXPECT_EQ(dst.Pixel(7, 7), src->Pixel(2, 2));
    EXPECT_EQ(dst.Pixel(4, 4), White);
}

TEST(TseBitmap, TileRepeatsAndCutsTheLastTiles)
{
    auto src = Numbered("s", 12, 12);
    struct Case {
        TRect srcRect, dstRect;
    };
    const Case cases[] = {
        {TRect(0, 0, 10, 10), TRect(0, 0, 25, 10)}, // two whole tiles and the left half of one
        {TRect(1, 2, 4, 5), TRect(3, 2, 30, 19)},   // 3 x 3 tiles from an offset source
        {TRect(0, 0, 12, 12), TRect(-5, -7, 20, 20)}, // hanging off the target
    };
    for (const Case& c : cases) {
        TBitmap dst(32, 24);
        Fill(dst, White);
        src->Tile(*dst.Canvas(), c.dstRect, c.srcRect);
        const int w = RectWidth(c.srcRect), h = RectHeight(c.srcRect);
        for (int y = 0; y < dst.Height(); ++y)
            for (int x = 0; x < dst.Width(); ++x) {
                const bool inside = c.dstRect.Contains(TPoint{x, y});
                // Tiles start at the target's top-left corner and repeat every source width and
                // height, and the last tiles are cut. Example, first case: x 23 reads source
                // column 23 % 10 = 3. In the third case the target starts off the canvas at (−5,
                // −7), so pixel (0, 0) reads source (5, 7).
                const uint32_t expected = inside ? src->Pixel(c.srcRect.Left + (x - c.dstRect.Left) % w,
                                                              c.srcRect.Top + (y - c.dstRect.Top) % h)
                                                 : White;
                ASSERT_EQ(dst.Pixel(x, y), expected) << x << "," << y;
            }
    }
    // A source of no width draws nothing.
    TBitmap dst(8, 8);
    Fill(dst, White);
    // A source of zero width must draw nothing.
    src->Tile(*dst.Canvas(), TRect(0, 0, 8, 8), TRect(3, 0, 3, 5));
    EXPECT_EQ(dst.Pixel(0, 0), White);
}

TEST(TseBitmap, TileClipDrawsWholeTilesThatMeetTheClip)
{
    auto src = Numbered("s", 10, 10);
    TBitmap dst(30, 10);
    Fill(dst, White);
    // The tiles cover columns 0-9, 10-19 and 20-24. Only the second meets the clip (12, 3)-(13,
    // 4), and it is drawn whole, not cut to the clip.
    src->TileClip(*dst.Canvas(), TRect(0, 0, 25, 10), TRect(12, 3, 13, 4), TRect(0, 0, 10, 10));
    EXPECT_EQ(dst.Pixel(9, 5), White);
    EXPECT_EQ(dst.Pixel(10, 0), src->Pixel(0, 0)); // the second tile, whole
    EXPECT_EQ(dst.Pixel(19, 9), src->Pixel(9, 9));
    EXPECT_EQ(dst.Pixel(20, 5), White);
    // An empty clip tiles everything.
    src->TileClip(*dst.Canvas(), TRect(0, 0, 25, 10), TRect(), TRect(0, 0, 10, 10));
    // With no clip the third tile is drawn and cut at 25, so x 24 reads source column 24 % 10 = 4.
    EXPECT_EQ(dst.Pixel(24, 9), src->Pixel(4, 9));
    EXPECT_EQ(dst.Pixel(25, 9), White);
}

TEST(TseBitmap, FlipAndRotate)
{
    auto src = Numbered("s", 3, 2);
    TseBitmap left, right;
    src->Rotate90_1(left);
    src->Rotate90_2(right);
    ASSERT_EQ(left.Width(), 2);
    ASSERT_EQ(left.Height(), 3);
    // Rotate90_1 turns left and Rotate90_2 turns right, each writing into the target with width
    // and height swapped.
    EXPECT_EQ(left.Pixel(0, 2), src->Pixel(0, 0));  // top-left goes to bottom-left
    EXPECT_EQ(right.Pixel(1, 0), src->Pixel(0, 0)); // top-left goes to top-right
    src->FlipVert();
    // After FlipVert the top row holds the old bottom row, so (2, 0) carries y = 1.
    EXPECT_EQ(src->Pixel(2, 0), Px(2, 1, 200, 255));
}

TEST(TseBitmapLink, AssignedNeedsAnImageAndAnArea)
{
    auto img = Numbered("a.png", 4, 4);
    struct Case {
        bool withImage;
        TRect rect;
        bool assigned;
    };
    // Assigned needs an image and a rectangle with positive width and height; a zero-width or
    // zero-height rectangle fails.
    const Case cases[] = {
        {true, TRect(0, 0, 2, 2), true},  {false, TRect(0, 0, 2, 2), false},
        {true, TRect(1, 0, 1, 2), false}, {true, TRect(0, 3, 2, 3), false},
    };
    for (const Case& c : cases) {
        TseBitmapLink link;
        link.SetImage(c.withImage ? img.get() : nullptr);
        link.SetRect(c.rect);
        EXPECT_EQ(link.Assigned(), c.assigned);
    }
}

TEST(TseBitmapLink, CheckingMaskedByCell)
{
    struct Case {
        TRect margin;
        int x, y; // a pixel of alpha 200 at this place of the image (-1: none)
        bool masked, border, angles;
    };
    // The link covers (4, 6)-(24, 26) of a 30 x 30 image.
    const TRect m5(5, 5, 5, 5);
    // With margins of 5, the link (4, 6)-(24, 26) splits into nine cells, with the centre in
    // columns 9 to 18 and rows 11 to 20. Example: x 19 = 24 − 5 is the first right-edge column and
    // x 18 the last centre one. A pixel that needs blending sets Masked in the centre,
    // MaskedBorder on an edge and MaskedAngles in a corner. A margin side of zero makes one scan
    // of the whole rectangle set all three.
    const Case cases[] = {
        {m5, 14, 16, true, false, false},  // centre
        {m5, 6, 8, false, false, true},    // top-left corner
        {m5, 23, 25, false, false, true},  // bottom-right corner
        {m5, 14, 7, false, true, false},   // top edge
        {m5, 5, 16, false, true, false},   // left edge
        {m5, 19, 16, false, true, false},  // right edge: R - mr = 19
        {m5, 18, 16, true, false, false},  // just inside the centre
        {m5, 2, 2, false, false, false},   // outside the link
        {m5, -1, -1, false, false, false}, // nothing to blend
        {TRect(5, 5, 5, 0), 14, 16, true, true, true}, // a zero margin: whole-rectangle scan
        {TRect(), 23, 25, true, true, true},
    };
    for (const Case& c : cases) {
        TseBitmap img;
        img.SetSize(30, 30);
        // Opaque black needs no blending, so only the single pixel of alpha 200 can mark a cell.
        img.Clear(0xFF000000);
        if (c.x >= 0)
            img.SetPixel(c.x, c.y, Px(1, 2, 3, 200));
        TseBitmapLink link;
        link.SetImage(&img);
        link.SetRect(TRect(4, 6, 24, 26));
        link.CheckingMasked(c.margin);
        EXPECT_EQ(link.Masked(), c.masked) << c.x << "," << c.y;
        EXPECT_EQ(link.MaskedBorder(), c.border) << c.x << "," << c.y;
        EXPECT_EQ(link.MaskedAngles(), c.angles) << c.x << "," << c.y;
    }
}

TEST(TseBitmapLink, CheckingMaskedCountsOnlyPixelsInsideTheImage)
{
    TseBitmap img;
    img.SetSize(10, 10);
    img.Clear(0xFF000000);
    img.SetPixel(9, 0, seMaskColor);
    TseBitmapLink link;
    link.SetImage(&img);
    // Link pixels beyond the 10 x 10 image are not read. The mask colour with alpha 0 counts as
    // needing a blend; the same bytes with alpha 255 do not.
    link.SetRect(TRect(0, 0, 20, 20)); // reaches beyond the right and bottom edges
    link.CheckingMasked();
    EXPECT_TRUE(link.Masked());
    img.SetPixel(9, 0, 0xFF7F007F); // the mask colour's bytes with full alpha need no blending
    link.CheckingMasked();
    EXPECT_FALSE(link.Masked());
    link.SetImage(nullptr);
    // Without an image MaskedAngles is false.
    link.CheckingMasked();
    EXPECT_FALSE(link.MaskedAngles());
}

TEST(TseBitmapLink, NeverKeepsAFreedImage)
{
    TseBitmapList list;
    list.Add(Numbered("a.png", 4, 4));
    list.Add(Numbered("b.png", 4, 4));
    std::unique_ptr<TseBitmapLink> a = list.GetBitmapLink("A.PNG", TRect(0, 0, 2, 2));
    std::unique_ptr<TseBitmapLink> b = list.GetBitmapLink("b.png", TRect(0, 0, 2, 2));
    TseBitmapLink copy;
    copy.Assign(a.get());
    ASSERT_TRUE(a->Assigned());
    ASSERT_EQ(copy.Image(), list.GetImage(0));

    // Deleting an image empties every link to it, including the copy made by Assign, while links
    // to other images stay.
    list.Delete(0);
    EXPECT_EQ(a->Image(), nullptr);
    EXPECT_EQ(copy.Image(), nullptr);
    EXPECT_FALSE(a->Assigned());
    EXPECT_TRUE(b->Assigned());

    // Resolving by name: a missing name clears the image the link held.
    b->SetName("gone.png");
    // A failed name lookup clears the image. A successful one, with case ignored, sets the image
    // and resets Masked to false.
    EXPECT_FALSE(list.ResolveLink(*b));
    EXPECT_EQ(b->Image(), nullptr);
    b->SetName("B.png");
    b->SetMasked(true);
    EXPECT_TRUE(list.ResolveLink(*b));
    EXPECT_EQ(b->Image(), list.GetImage(0));
    EXPECT_FALSE(b->Masked());

    // Clear empties the remaining links too, and a link destroyed after its image is gone must
    // still go without error.
    list.Clear();
    EXPECT_EQ(b->Image(), nullptr);
    a.reset(); // a link that outlives nothing still goes quietly
}

TEST(TseBitmapLink, AssignStreamAndDraw)
{
    auto img = Numbered("pic.png", 6, 6);
    // The text is read as Left, Top, Right, Bottom, and the link takes the image's name.
    std::unique_ptr<TseBitmapLink> link = img->GetBitmapLink("1,2,4,5");
    EXPECT_EQ(link->Rect(), TRect(1, 2, 4, 5));
    EXPECT_EQ(link->Name(), "pic.png");
    link->SetMaskedBorder(true);

    TseBitmapLink copy;
    copy.Assign(link.get());
    EXPECT_EQ(copy.Image(), img.get());
    EXPECT_EQ(copy.Rect(), TRect(1, 2, 4, 5));
    EXPECT_TRUE(copy.MaskedBorder());
    TFont font;
    // Assign accepts only links; a font raises EConvertError.
    EXPECT_THROW(copy.Assign(&font), EConvertError);

    TMemoryStream s;
    link->SaveToStream(s);
    // The stream form is compared byte for byte, and reading it back restores the name and
    // rectangle.
    EXPECT_EQ(s.Data(), Hex("07000000" "7000690063002e0070006e006700" "01000000" "02000000" "04000000" "05000000"));
    s.SetPosition(0);
    TseBitmapLink back;
    back.LoadFromStream(s);
    EXPECT_EQ(back.Name(), "pic.png");
    EXPECT_EQ(back.Rect(), TRect(1, 2, 4, 5));

    // Published: Name (left out when empty), Left, Top, Right, Bottom.
    const auto& props = TseBitmapLink::StaticClassInfo()->Properties();
    ASSERT_EQ(props.size(), 5u);
    EXPECT_EQ(props[0]->Name, "Name");
    EXPECT_EQ(props[4]->Name, "Bottom");
    // Name is stored only when it is not empty.
    EXPECT_TRUE(IsStoredProp(&back, props[0]));
    TseBitmapLink unnamed;
    EXPECT_FALSE(IsStoredProp(&unnamed, props[0]));

    TseBitmap target;
    target.SetSize(5, 5);
    Fill(target, White);
    // The piece (1, 2)-(4, 5) lands at (2, 1), so target (4, 3) holds image (3, 4), and (2, 4),
    // one row below, stays white.
    link->Draw(target, 2, 1);
    EXPECT_EQ(target.Pixel(2, 1), img->Pixel(1, 2));
    EXPECT_EQ(target.Pixel(4, 3), img->Pixel(3, 4));
    EXPECT_EQ(target.Pixel(1, 1), White);
    EXPECT_EQ(target.Pixel(2, 4), White);
}

TEST(TseBitmapList, Lookups)
{
    TseBitmapList list;
    EXPECT_EQ(list.GetImage(0), nullptr);
    list.Add(Numbered("style.png", 2, 2));
    list.Add(Numbered("Style.png", 2, 2));
    EXPECT_EQ(list.GetImage(-1), nullptr);
    EXPECT_EQ(list.GetImage(2), nullptr);
    // Name lookup ignores case and answers the first match.
    EXPECT_EQ(list.GetBitmapByName("STYLE.PNG"), list.GetImage(0)); // the first of equal names
    EXPECT_EQ(list.GetBitmapByName("other.png"), nullptr);
    EXPECT_EQ(list.GetBitmapLink("missing", TRect(0, 0, 1, 1)), nullptr);
    // Space-separated rectangle text is accepted as well as comma-separated.
    std::unique_ptr<TseBitmapLink> byText = list.GetBitmapLink("style.png", QString("0 0 2 1"));
    ASSERT_TRUE(byText);
    EXPECT_EQ(byText->Rect(), TRect(0, 0, 2, 1));

    TseBitmap stranger;
    // An image that is not in the list gives no link.
    EXPECT_EQ(list.GetBitmapLink(&stranger, TRect(0, 0, 1, 1)), nullptr);
    EXPECT_TRUE(list.GetBitmapLink(list.GetImage(1), TRect(0, 0, 1, 1)));

    list.Move(1, 0);
    EXPECT_EQ(list.GetImage(0)->Name(), "Style.png");
    // Extract removes the image from the list without destroying it and hands it to the caller.
    std::unique_ptr<TseBitmap> out = list.Extract(list.GetImage(0));
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(out->Name(), "Style.png");
    // An index beyond Count raises EListError instead of being ignored.
    EXPECT_THROW(list.Delete(3), EListError);
}
