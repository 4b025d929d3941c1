/*
 * Checks the image resource helpers: parsing a scale tag and variant key from a file name,
 * encoding bitmaps as PNG and as indented hex lines, writing a style's pictures as TImage
 * resources, and deciding when an element is written as opaque. The helpers turn written hex back
 * into bytes, build a sample bitmap, and reduce written text to a skeleton in which each picture's
 * data becomes "<png>". That lets whole resource blocks be compared as literal text. The grouping
 * test also reads its output back with ParseStyleText, so writer and parser are checked against
 * each other.
 */
#include "ExportTestSupport.h"

#include "fmx-export/ImageResources.h"

#include <QImage>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Hexadecimal text of a written PNG entry back to bytes (prefixes and line breaks dropped).
QByteArray HexToBytes(QString text)
{
    // Removing every whitespace character drops both the indent and the CR LF breaks that
    // BytesToHexLines puts between lines, leaving only hex digits.
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    return QByteArray::fromHex(text.toLatin1());
}

// A 3 x 2 image whose pixels differ in every channel, with several alphas.
void FillSample(TBitmap& image)
{
    image.SetSize(3, 2);
    // Values are AARRGGBB, the layout QImage::pixel uses for ARGB32. The alphas 0xFF, 0x80, 0x00,
    // 0x01, 0xFE and 0x7F cover opaque, fully transparent and both near-edge values.
    const uint32_t pixels[2][3] = {{0xFF102030, 0x80405060, 0x00708090}, {0x01A0B0C0, 0xFED0E0F0, 0x7F010203}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            image.SetPixel(x, y, pixels[y][x]);
}

// The entries of WriteImageResources with each PNG entry replaced by "<png>".
QStringList Skeleton(const TStringList& lines)
{
    QStringList out;
    for (const QString& line : lines.Items())
        out << (line.startsWith(QLatin1String("      89504E47")) ? QStringLiteral("<png>") : line);
    return out;
}

// Expected skeleton of one TImage: one item per given scale line, each followed by its picture
// marker, then a final item with no Scale line that closes the MultiResBitmap list with "end>".
QStringList Resource(const QString& styleName, const QStringList& scaleLines)
{
    QStringList out = {"  object TImage", "    StyleName = " + styleName, "    Visible = False", "        MultiResBitmap = <"};
    for (const QString& scale : scaleLines)
        out << "          item" << scale << "            PNG = {" << "<png>" << "                  }" << "          end";
    out << "          item" << "            PNG = {" << "<png>" << "                  }" << "          end>" << "  end";
    return out;
}

} // namespace

TEST(ImageResources, ScaleTagStandsInFrontOfTheExtension)
{
    struct Case {
        const char* Name;
        const char* Tag;
        const char* Key;
    };
    // A tag is digits plus "x" directly before the extension, or at the end of a name without one.
    // It is written in lower case, and the key is the lower-cased name without it. "box30x30.png"
    // has no tag because the stem must end in the tag. "15x.png" has none because nothing would
    // remain, and "a15x.b.png" has none because the tag must stand before the last dot. In
    // "a15x30x.png" only the last tag, "30x", is removed.
    const Case cases[] = {
        {"a.png", "", "a.png"},           {"a15x.png", "15x", "a.png"},       {"A20X.PNG", "20x", "a.png"},
        {"a30x", "30x", "a"},             {"box30x30.png", "", "box30x30.png"}, {"15x.png", "", "15x.png"},
        {"a15x30x.png", "30x", "a15x.png"}, {"a15x.b.png", "", "a15x.b.png"},   {"buttonface.png", "", "buttonface.png"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ImageScaleTag(QLatin1String(c.Name)), QLatin1String(c.Tag)) << c.Name;
        EXPECT_EQ(ImageVariantKey(QLatin1String(c.Name)), QLatin1String(c.Key)) << c.Name;
    }
}

// The decoded image must keep the 3 x 2 size and the alpha channel, and each pixel must match
// exactly, including the pixel with alpha 0 and the pixel with alpha 1.
TEST(ImageResources, PngKeepsPixelsAndAlphaTopRowFirst)
{
    TBitmap image;
    FillSample(image);
    const QString hex = BitmapToPngHex(QStringLiteral("      "), image);
    QImage decoded;
    ASSERT_TRUE(decoded.loadFromData(HexToBytes(hex), "PNG"));
    ASSERT_EQ(decoded.size(), QSize(3, 2));
    EXPECT_TRUE(decoded.hasAlphaChannel());
    // Straight (not premultiplied) ARGB32 is needed so pixel() can be compared with the stored
    // values directly.
    decoded = decoded.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(decoded.pixel(x, y), image.Pixel(x, y)) << x << "," << y;
}

// Once the bitmap is marked premultiplied, the PNG must hold straight colour; the test expects red
// 0xFF with alpha 0x80 after decoding.
TEST(ImageResources, PremultipliedPixelsAreDividedBack)
{
    TBitmap image;
    image.SetSize(1, 1);
    image.SetPixel(0, 0, 0x80FF0000);
    image.SetAlphaFormat(TAlphaFormat::afPremultiplied);
    QImage decoded;
    ASSERT_TRUE(decoded.loadFromData(BitmapToPng(image), "PNG"));
    EXPECT_EQ(decoded.convertToFormat(QImage::Format_ARGB32).pixel(0, 0), 0x80FF0000u);
}

// A default-constructed bitmap has no size set, yet it must still give a decodable PNG: one pixel
// with alpha 0.
TEST(ImageResources, EmptyImageGivesOneTransparentPixel)
{
    TBitmap image;
    QImage decoded;
    ASSERT_TRUE(decoded.loadFromData(BitmapToPng(image), "PNG"));
    ASSERT_EQ(decoded.size(), QSize(1, 1));
    EXPECT_EQ(qAlpha(decoded.convertToFormat(QImage::Format_ARGB32).pixel(0, 0)), 0);
}

// BytesToHexLines writes 32 bytes (64 upper-case digits) per line and starts each line with the
// prefix. 70 bytes give 140 digits, split 64, 64 and 12.
TEST(ImageResources, HexLayout)
{
    QByteArray bytes;
    for (int i = 0; i < 70; ++i)
        bytes.append(char(i * 7));
    const QString digits = QString::fromLatin1(bytes.toHex().toUpper());
    EXPECT_EQ(BytesToHexLines("  ", bytes),
              "  " + digits.mid(0, 64) + "\r\n  " + digits.mid(64, 64) + "\r\n  " + digits.mid(128));
    // Exactly 64 bytes fill two lines, and the break after the second one still opens a third line
    // that holds only the prefix.
    EXPECT_EQ(BytesToHexLines("  ", bytes.left(64)), "  " + digits.mid(0, 64) + "\r\n  " + digits.mid(64, 64) + "\r\n  ");
    EXPECT_EQ(BytesToHexLines(">", QByteArray("\x00\xAB", 2)), ">00AB");
    EXPECT_EQ(BytesToHexLines(">", QByteArray()), ">");

    TBitmap image;
    FillSample(image);
    // BitmapToPngHex uses the same layout. Every line but the last holds 64 digits; the last holds
    // fewer than 32 bytes, at most 62 digits, and may be only the prefix.
    const QStringList lines = BitmapToPngHex(QStringLiteral("      "), image).split(QStringLiteral("\r\n"));
    ASSERT_GT(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith(QLatin1String("      89504E470D0A1A0A")));
    for (int i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(lines[i].startsWith(QLatin1String("      ")));
        const QString hex = lines[i].mid(6);
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]*$")).match(hex).hasMatch());
        if (i + 1 < lines.size())
            EXPECT_EQ(hex.size(), 64);
        else
            EXPECT_LE(hex.size(), 62);
    }
}

// A tagged name joins the unscaled image with the same key: "A20x.png" and "a15x.png" become the
// Scale 2 and Scale 1.5 items of "a.png", in the order they were added, with the base item last.
// "lonely15x.png" has no base, so it is dropped.
TEST(ImageResources, VariantsBelongToTheImageWhoseNameTheyShare)
{
    TestStyle style;
    style.Source.SetName("Sky");
    style.Image("a.png", 2, 2);
    style.Image("A20x.png", 4, 4);
    style.Image("button.png", 2, 2);
    style.Image("a15x.png", 3, 3);
    style.Image("buttonface.png", 2, 2);
    style.Image("box30x30.png", 2, 2);
    style.Image("lonely15x.png", 3, 3);
    style.Image("it's.png", 2, 2);
    TStringList lines;
    WriteImageResources(style.Source, lines);
    // Each StyleName is the source name "Sky" put before the file name and quoted, so "it's.png"
    // gives 'Skyit''s.png' with the quote doubled.
    const QStringList expected = Resource("'Skya.png'", {"            Scale = 2", "            Scale = 1.5"})
                                 + Resource("'Skybutton.png'", {}) + Resource("'Skybuttonface.png'", {})
                                 + Resource("'Skybox30x30.png'", {}) + Resource("'Skyit''s.png'", {});
    EXPECT_EQ(Skeleton(lines), expected);

    // The whole text reads back: one TImage per resource, scales and pictures as written.
    lines.Insert(0, "object TStyleContainer");
    lines.Add("end");
    const auto root = ParseStyleText(lines.Text(), TStyleReadMode::Strict);
    ASSERT_EQ(root->ChildCount(), 5);
    // Reading back undoes the doubled quote.
    EXPECT_EQ(root->Child(4).StyleName(), "Skyit's.png");
    const auto& items = root->Child(0).GetItems("MultiResBitmap");
    ASSERT_EQ(items.size(), 3u);
    // The base item has no Scale line and reads back as 1.0. The widths 4, 3 and 2 are those of
    // A20x, a15x and a, which shows each picture landed in its own item.
    const float scales[] = {2.0f, 1.5f, 1.0f};
    const int sizes[] = {4, 3, 2};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(items[i].GetFloat("Scale"), scales[i]);
        EXPECT_EQ(QImage::fromData(items[i].GetBinary("PNG"), "PNG").width(), sizes[i]);
    }
}

// With no unscaled image to join, scaled variants produce no resource at all.
TEST(ImageResources, OnlyScaledImagesWriteNothing)
{
    TestStyle style;
    style.Image("a15x.png");
    style.Image("a30x.png");
    TStringList lines;
    WriteImageResources(style.Source, lines);
    EXPECT_EQ(lines.Count(), 0);
}

// The element "E" is written as opaque only when its linked pictures allow it. A plain element, a
// masked border, an active rectangle of zero width and masked active angles each suppress the
// line. A bitmap with an empty rectangle is still expected to be opaque.
TEST(ImageResources, OpaqueOnlyWithoutTransparentPixels)
{
    TestStyle style;
    TseBitmap* image = style.Image("sheet.png");
    TSeStyleObject* owner = style.Top("Owner");
    struct Case {
        const char* Name;
        void (*Setup)(TSeStyleObject* owner, TseBitmap* image);
        bool Opaque;
    };
    // Links all four button states to the same 4 x 4 area; it is used after the table, so the
    // states can be changed one at a time.
    const auto button = [](TSeStyleObject* owner, TseBitmap* image) {
        auto* b = TestStyle::Add<TSeButtonObject>(owner, "B");
        for (TseBitmapLink* link : {b->Bitmap(), b->BitmapHot(), b->BitmapFocused(), b->BitmapPressed()})
            TestStyle::Link(link, TRect(0, 0, 4, 4), image);
        return b;
    };
    const Case cases[] = {
        {"plain element", [](TSeStyleObject* o, TseBitmap*) { TestStyle::Add(o, "E"); }, false},
        {"bitmap", [](TSeStyleObject* o, TseBitmap* i) { TestStyle::Link(TestStyle::Add<TSeBitmapObject>(o, "E")->Bitmap(), TRect(0, 0, 4, 4), i); }, true},
        {"bitmap with an empty rectangle", [](TSeStyleObject* o, TseBitmap*) { TestStyle::Link(TestStyle::Add<TSeBitmapObject>(o, "E")->Bitmap(), TRect()); }, true},
        {"masked border", [](TSeStyleObject* o, TseBitmap* i) {
             auto* e = TestStyle::Add<TSeBitmapObject>(o, "E");
             TestStyle::Link(e->Bitmap(), TRect(0, 0, 4, 4), i);
             e->Bitmap()->SetMaskedBorder(true);
         }, false},
        {"active bitmap", [](TSeStyleObject* o, TseBitmap* i) {
             auto* e = TestStyle::Add<TSeActiveBitmap>(o, "E");
             TestStyle::Link(e->Bitmap(), TRect(0, 0, 4, 4), i);
             TestStyle::Link(e->ActiveBitmap(), TRect(4, 0, 8, 4), i);
         }, true},
        {"active bitmap, empty active", [](TSeStyleObject* o, TseBitmap* i) {
             auto* e = TestStyle::Add<TSeActiveBitmap>(o, "E");
             TestStyle::Link(e->Bitmap(), TRect(0, 0, 4, 4), i);
             TestStyle::Link(e->ActiveBitmap(), TRect(4, 0, 4, 4), i);
         }, false},
        {"active bitmap, masked active", [](TSeStyleObject* o, TseBitmap* i) {
             auto* e = TestStyle::Add<TSeActiveBitmap>(o, "E");
             TestStyle::Link(e->Bitmap(), TRect(0, 0, 4, 4), i);
             TestStyle::Link(e->ActiveBitmap(), TRect(4, 0, 8, 4), i);
             e->ActiveBitmap()->SetMaskedAngles(true);
         }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case adds its own "E" under the shared owner.
        c.Setup(owner, image);
        TStringList lines;
        WriteOpaque(lines, owner->FindObjectByName("E"));
        EXPECT_EQ(lines.Items(), c.Opaque ? QStringList({"    Opaque = True"}) : QStringList());
        // Deleting "E" makes the next case's lookup find that case's element, not an earlier one.
        delete owner->FindObjectByName("E");
    }

    TSeButtonObject* b = button(owner, image);
    const auto opaque = [&] {
        TStringList lines;
        WriteOpaque(lines, b);
        return lines.Count() == 1;
    };
    EXPECT_TRUE(opaque());
    // A zero-width pressed rectangle on one state is enough to turn the whole button non-opaque.
    TestStyle::Link(b->BitmapPressed(), TRect(0, 0, 0, 4), image);
    EXPECT_FALSE(opaque()) << "empty pressed rectangle";
    TestStyle::Link(b->BitmapPressed(), TRect(0, 0, 4, 4), image);
    b->BitmapHot()->SetMasked(true);
    EXPECT_FALSE(opaque()) << "masked hot link";
    TStringList none;
    // A null element writes nothing.
    WriteOpaque(none, nullptr);
    EXPECT_EQ(none.Count(), 0);
}
