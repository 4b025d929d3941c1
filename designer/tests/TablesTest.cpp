// The colour and font panels, the colour picker, Assign Colors and the font commands.
#include "DesignerFixture.h"
#include "StyleDocumentFixtures.h"

#include "designer/ColorAssignment.h"
#include "designer/PickColor.h"
#include "designer/TablePanels.h"
#include "graphics/Bitmap.h"
#include "inspector/FontDialog.h"
#include "rtl/SysUtils.h"
#include "style-engine/StyleAPI.h"
#include "style-engine/StyleBitmap.h"
#include "style-engine/StyleObjects.h"
#include "style-engine/StyleTables.h"
#include "vcl/tests/NextModal.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <QAbstractItemDelegate>
#include <cmath>
#include <set>
#include <QFontInfo>
#include <QTest>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>

namespace {

// Passes only if CompareText puts each item strictly before the next one, so a repeated text fails
// as well as an out-of-order one. A list with zero or one item passes without a check. The failing
// item's text is streamed into the message.
void ExpectSortedWithoutCase(const std::vector<TTableItem>& items)
{
    for (size_t i = 1; i < items.size(); ++i)
        EXPECT_LT(SysUtils::CompareText(items[i - 1].Text, items[i].Text), 0) << items[i].Text.toStdString();
}

void SelectRows(QListWidget* list, std::initializer_list<int> rows)
{
    // Clearing first means only the given rows end up selected, whatever an earlier call left
    // behind.
    list->clearSelection();
    for (int r : rows)
        list->item(r)->setSelected(true);
    // The rows list must not be empty because its first entry is dereferenced. The Current flag
    // moves the current row to that first entry without replacing the selection built above, so
    // the first listed row becomes the focused one.
    list->setCurrentRow(*rows.begin(), QItemSelectionModel::Current);
}

int RowOf(QListWidget* list, const QString& text)
{
    // Compares the whole text exactly, case included, and returns the first match or -1 when no
    // row has that text.
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text() == text)
            return i;
    return -1;
}

// A style holding "Btn" with a button part "Face" linked into a 10 x 10 image whose pixel
// (x, y) is red x*10, green y*10.
void BuildPartDocument(TSeStyleSource& doc, const TRect& linkRect)
{
    // Each pixel is opaque with blue 0, so any pixel read back names its own coordinates. For
    // example, (4, 3) holds 0xFF281E00, which is red 40 and green 30.
    auto image = std::make_unique<TseBitmap>();
    image->SetName("parts.png");
    image->SetSize(10, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            image->SetPixel(x, y, 0xFF000000u | uint32_t(x * 10) << 16 | uint32_t(y * 10) << 8);
    doc.Bitmaps()->Add(std::move(image));
    auto* top = new TSeStyleObject(nullptr);
    top->SetName("Btn");
    doc.Add(top);
    auto* face = new TSeButtonObject(top);
    face->SetName("Face");
    // The link rectangle passed in chooses which part of the 10 x 10 image the face uses. The
    // margins below (left 1, top 2, right 3, bottom 1) are what ResolveSamplePart subtracts from
    // that rectangle.
    face->SetBitmap(doc.Bitmaps()->GetBitmapLink("parts.png", linkRect).get());
    face->SetMarginLeft(1);
    face->SetMarginTop(2);
    face->SetMarginRight(3);
    face->SetMarginBottom(1);
}

// A screen sampler for the colour picker tests. Whether sampling is available is fixed by the
// constructor, and every point reads as 0xF3F3F3, so a test can tell a sampled colour from a typed
// one.
class TStubSampler : public IScreenSampler {
public:
    explicit TStubSampler(bool available) : FAvailable(available) {}
    bool Available() const override { return FAvailable; }
    std::optional<TColor> PixelAt(const QPoint&) override { return TColor(0xF3F3F3); }

private:
    bool FAvailable;
};

} // namespace

TEST(TablePanels, ListsAreSortedWithoutCaseAndLeaveOutTheHeaderDragFonts)
{
    // Fixes the table sizes: 32 style colours, 23 system colours and 90 fonts. The fonts count
    // matches the rows the font panel tests expect.
    const auto colors = StyleColorItems(), sys = SysColorItems(), fonts = StyleFontItems();
    EXPECT_EQ(colors.size(), 32u);
    EXPECT_EQ(sys.size(), 23u);
    EXPECT_EQ(fonts.size(), 90u);
    ExpectSortedWithoutCase(colors);
    ExpectSortedWithoutCase(sys);
    ExpectSortedWithoutCase(fonts);
    // Font indices 44, 45 and 47 must not appear. Each item's text must also equal its display
    // name, so the panel and the failure messages name a font the same way.
    for (const TTableItem& f : fonts) {
        EXPECT_NE(f.Index, 44);
        EXPECT_NE(f.Index, 45);
        EXPECT_NE(f.Index, 47);
        EXPECT_EQ(f.Text, StyleFontDisplayName(TSeStyleFont(f.Index)));
    }
    // The first entries confirm that sorting ignores case: "cl3DDkShadow" and
    // "AlternatingRowBackground" sort first in their lists.
    EXPECT_EQ(sys.front().Text, "cl3DDkShadow");
    EXPECT_EQ(colors.front().Text, "AlternatingRowBackground");
}

TEST(TablePanels, SamplePartsNeedFourFieldsAnExistingPartOfTheClassAndAnImage)
{
    InitializeQuorlin();
    TSeStyleSource doc;
    BuildPartDocument(doc, TRect(2, 2, 9, 8));
    // The path has four '|'-separated fields: object, part, link property and class. With the link
    // rectangle (2, 2, 9, 8) and the margins from BuildPartDocument, the source becomes (2+1, 2+2,
    // 9-3, 8-1) = (3, 4, 6, 7).
    const std::optional<TSamplePart> part = ResolveSamplePart(doc, "Btn|Face|Bitmap|StyleAPI.TSeButtonObject");
    ASSERT_TRUE(part);
    EXPECT_EQ(part->Image, doc.Bitmaps()->GetImage(0));
    EXPECT_EQ(part->Source.Left, 3); // margins taken off
    EXPECT_EQ(part->Source.Top, 4);
    EXPECT_EQ(part->Source.Right, 6);
    EXPECT_EQ(part->Source.Bottom, 7);
    // Each of these strings must resolve to nothing. They cover an unknown object, an unknown
    // part, a class that is not the part's, too few fields, too many fields, a link property with
    // no image behind it, an unknown property and an unknown class.
    for (const char* none : {"Nope|Face|Bitmap|StyleAPI.TSeButtonObject", "Btn|Nope|Bitmap|StyleAPI.TSeButtonObject",
                             "Btn|Face|ActiveBitmap|StyleAPI.TSeActiveBitmap", "Btn|Face|Bitmap",
                             "Btn|Face|Bitmap|StyleAPI.TSeButtonObject|x", "Btn|Face|BitmapHot|StyleAPI.TSeButtonObject",
                             "Btn|Face|NoSuch|StyleAPI.TSeButtonObject", "Btn|Face|Bitmap|StyleAPI.TNoClass"})
        EXPECT_FALSE(ResolveSamplePart(doc, none)) << none;
}

TEST(TablePanels, FontSamplesOnAPartAreOnePixelLarger)
{
    InitializeQuorlin();
    TSeStyleSource doc;
    TResourceStream stream("styles", "DefaultStyle");
    doc.LoadFromStream(stream);
    TItemColors colors;
    // Only ButtonShadow is set, to blue, so any blue pixel in a drawing is the sample's frame, and
    // the green fill shows where nothing was drawn.
    colors.ButtonShadow = TColor(0x0000FF);
    auto draw = [&](int index) {
        auto image = std::make_unique<TBitmap>(300, 24);
        FillRectColor(*image->Canvas(), TRect(0, 0, 300, 24), TColor(0x00FF00));
        DrawFontItem(*image, doc, index, false, 300, colors);
        return image;
    };
    // The colours of the sample's first 16 x 18 pixels (inside every sample) where its text,
    // drawn once in black and once in white, does not reach.
    auto ground = [&](int index) {
        // The font's own colour is saved and restored, so later drawings of the same index show
        // the style's colour again.
        TFont* font = doc.Fonts()->GetFont(TSeStyleFont(index));
        const TColor kept = font->Color();
        font->SetColor(clBlack);
        const auto black = draw(index);
        font->SetColor(clWhite);
        const auto white = draw(index);
        font->SetColor(kept);
        std::set<uint32_t> colors;
        // The window covers x 3..18 and y 3..20. Pixels that differ between the black-text and
        // white-text drawings belong to the text, so only pixels that match in both are taken as
        // the sample's ground.
        for (int y = 3; y < 21; ++y)
            for (int x = 3; x < 19; ++x)
                if (black->Canvas()->Pixel(x, y) == white->Canvas()->Pixel(x, y))
                    colors.insert(uint32_t(black->Canvas()->Pixel(x, y)));
        return colors;
    };
    const auto part = draw(10);    // "Button|Face|Bitmap"
    const auto plain = draw(8);    // the colour "Panel"
    // The part sample's frame is at (1, 1), one pixel further out than the colour sample's frame
    // at (2, 2). Inside that, the part sample covers (2, 2) with its own ground.
    EXPECT_EQ(part->Canvas()->Pixel(1, 1), TColor(0x0000FF));
    EXPECT_NE(part->Canvas()->Pixel(2, 2), TColor(0x0000FF));
    EXPECT_EQ(plain->Canvas()->Pixel(1, 1), TColor(0x00FF00));
    EXPECT_EQ(plain->Canvas()->Pixel(2, 2), TColor(0x0000FF));
    // A colour sample must stand on exactly one colour: the style's Panel colour, converted to
    // RGB.
    EXPECT_EQ(ground(8), std::set<uint32_t>{uint32_t(ColorToRGB(doc.Colors()->GetColor(TSeStyleColor::ktcPanel)))});
    // A part the style lacks: the style's face plain, the frame as for a colour.
    doc.GetObjectByName("Button")->SetName("Gone");
    const auto missing = draw(10);
    EXPECT_EQ(missing->Canvas()->Pixel(1, 1), TColor(0x00FF00));
    EXPECT_EQ(missing->Canvas()->Pixel(2, 2), TColor(0x0000FF));
    EXPECT_EQ(ground(10), std::set<uint32_t>{uint32_t(ColorToRGB(doc.SysColors()->GetColor(clBtnFace)))});
}

TEST(TablePanels, GetPartPixelAnswers)
{
    InitializeQuorlin();
    TSeStyleSource doc;
    BuildPartDocument(doc, TRect(1, 1, 8, 7));
    const TClassInfo* button = TSeButtonObject::StaticClassInfo();
    auto pixel = [&](std::optional<TPoint> offset, const char* path = "Btn", const char* link = "Bitmap",
                     const TClassInfo* cls = TSeButtonObject::StaticClassInfo()) {
        // Only the object path, link property, offset and class vary between calls; the part name
        // is always "Face".
        return GetPartPixel(doc, path, "Face", link, offset, cls);
    };
    // With no offset, the centre is Left + Width div 2 and Top + Height div 2 of the link
    // rectangle, ignoring the margins. For (1, 1, 8, 7) that is (4, 4), so red 40 and green 40.
    EXPECT_EQ(pixel(std::nullopt), RGB(40, 40, 0)); // (1 + 7 div 2, 1 + 6 div 2)
    // A positive offset counts from Left and Top: (1+2, 1+2) = (3, 3). A negative offset counts
    // from Right or Bottom: y = 7-2 = 5 gives green 50, and x = 8-2 = 6 gives red 60.
    EXPECT_EQ(pixel(TPoint{2, 2}), RGB(30, 30, 0));
    EXPECT_EQ(pixel(TPoint{2, -2}), RGB(30, 50, 0)); // two above the Bottom
    EXPECT_EQ(pixel(TPoint{-2, -2}), RGB(60, 50, 0));
    // An unknown path, a class the part is not, an unknown property and a property with no image
    // all give NoPartColor rather than a colour.
    EXPECT_EQ(pixel(std::nullopt, "Nope"), NoPartColor);
    EXPECT_EQ(pixel(std::nullopt, "Btn", "Bitmap", TSeActiveBitmap::StaticClassInfo()), NoPartColor);
    EXPECT_EQ(pixel(std::nullopt, "Btn", "NoSuch"), NoPartColor);
    EXPECT_EQ(pixel(std::nullopt, "Btn", "BitmapHot"), NoPartColor); // no image
    (void)button;

    // The centre divides toward zero; a point outside the image has no colour.
    auto* face = DynamicCast<TSeButtonObject>(doc.GetObjectByName("Btn\\Face"));
    // A reversed rectangle has a negative width. Integer division truncates toward zero, so the
    // centre is 5 + (-5 / 2) = 5 - 2 = 3 on both axes.
    face->Bitmap()->SetRect(TRect(5, 5, 0, 0));
    EXPECT_EQ(pixel(std::nullopt), RGB(30, 30, 0)); // 5 + (-5 div 2) = 3
    // The centre (14, 14) lies outside the 10 x 10 image, so there is no pixel to read.
    face->Bitmap()->SetRect(TRect(8, 8, 20, 20));
    EXPECT_EQ(pixel(std::nullopt), NoPartColor);
    // An offset of -6 from Right = 4 gives x = -2, which is left of the image.
    face->Bitmap()->SetRect(TRect(0, 0, 4, 4));
    EXPECT_EQ(pixel(TPoint{-6, 0}), NoPartColor);
}

TEST(ColorAssignment, LuminanceStepsAreMonotonicAndClamped)
{
    const TColor samples[] = {RGB(200, 120, 40), RGB(10, 20, 30), RGB(128, 128, 128), RGB(240, 240, 250)};
    for (TColor c : samples) {
        int last = -1;
        // Lightness must never fall as the step rises from -240 to 240 in steps of 10. The bounds
        // check that a step of ±240 reaches pure white or pure black from any of the sample
        // colours.
        for (int step = -240; step <= 240; step += 10) {
            const int l = ColorRGBToHLS(GetHighLightColor(c, step)).L;
            EXPECT_GE(l, last) << step;
            last = l;
        }
        EXPECT_EQ(GetHighLightColor(c, 240), clWhite);
        EXPECT_EQ(GetShadowColor(c, -240), clBlack);
    }
    // Colours already at an end stay there: white is not brightened past white, and black is not
    // darkened past black.
    EXPECT_EQ(GetHighLightColor(clWhite, 19), clWhite);
    EXPECT_EQ(GetShadowColor(clBlack, -50), clBlack);
    // A step of -50 takes white to a lightness of about 190; the tolerance of 1 allows for
    // rounding.
    EXPECT_NEAR(ColorRGBToHLS(GetShadowColor(clWhite, -50)).L, 190, 1);
    // A shadow that comes out white is stored as black.
    EXPECT_EQ(SafeShadowColor(clWhite, 0), TColor(0));
    EXPECT_EQ(SafeShadowColor(clWhite, -50), GetShadowColor(clWhite, -50));
    EXPECT_EQ(ColorHLSToRGB(ColorRGBToHLS(RGB(200, 120, 40))), RGB(200, 120, 40));
}

namespace {

// The pixels of Source of Image as Qt holds premultiplied colour.
QImage PartPicture(const TseBitmap& Image, const TRect& Source)
{
    // Starts fully transparent, so any part of Source that falls outside the image stays
    // transparent. The result is placed at (0, 0) whatever Source's offset is.
    QImage picture(Source.Width(), Source.Height(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    for (int y = Source.Top; y < Source.Bottom; ++y)
        for (int x = Source.Left; x < Source.Right; ++x)
            if (x >= 0 && y >= 0 && x < Image.Width() && y < Image.Height())
                picture.setPixel(x - Source.Left, y - Source.Top, Image.Pixel(x, y));
    return picture;
}

// One item of the list drawn by its own delegate, the style's font Index in the given colour.
QImage FontItem(QListWidget& List, TSeStyleSource& Style, int Row, const QPalette& Palette, bool Selected, TColor Text)
{
    // Rows keep the style's font index in Qt::UserRole, and that index, not the row number,
    // selects the font.
    const int index = List.item(Row)->data(Qt::UserRole).toInt();
    TFont* font = Style.Fonts()->GetFont(TSeStyleFont(index));
    const TColor kept = font->Color();
    // Drawing the same row once in black and once in white lets the caller find the text by where
    // the two drawings differ. The font's colour is put back after painting.
    font->SetColor(Text);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 260, 24);
    option.palette = Palette;
    option.state = QStyle::State_Enabled | (Selected ? QStyle::State_Selected : QStyle::State_None);
    QImage item(option.rect.size(), QImage::Format_RGB32);
    // Magenta marks any pixel the delegate left unpainted.
    item.fill(Qt::magenta);
    {
        // The painter is scoped so that it ends, and finishes painting, before the font colour is
        // restored and the image is returned.
        QPainter painter(&item);
        List.itemDelegate()->paint(&painter, option, List.model()->index(Row, 0));
    }
    font->SetColor(kept);
    return item;
}

} // namespace

// Every font sample of every built-in style, in a light and a dark list, selected and not: no
// pixel of a sample's background (where the sample's text does not reach) is darker than what the
// sample stands on: its part's picture blended over the style's button face by Qt's painter, the
// face alone where the style lacks the part, or its colours.
TEST_F(DesignerTest, FontSamplesAreNoDarkerThanTheStylesGround)
{
    QPalette light;
    light.setColor(QPalette::Base, QColor(255, 255, 255));
    light.setColor(QPalette::Highlight, QColor(48, 140, 198));
    QPalette dark;
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    dark.setColor(QPalette::Highlight, QColor(38, 79, 120));
    // The sample's rectangle: as wide as "Sample Text" in the window's font, bold and italic.
    TBitmap probe(1, 1);
    probe.Canvas()->SetFont(TFont());
    probe.Canvas()->Font().SetStyle(fsBold | fsItalic);
    const int textWidth = probe.Canvas()->TextWidth(QStringLiteral("Sample Text"));

    // Iterates every style stored under ":/styles", of which there must be at least 14.
    const QStringList styles = QDir(QStringLiteral(":/styles")).entryList();
    ASSERT_GE(styles.size(), 14);
    QStringList failing;
    for (const QString& name : styles) {
        TSeStyleSource doc;
        TResourceStream stream("styles", name);
        doc.LoadFromStream(stream);
        OpenDocument(doc);
        // Checks run against the window's own style after OpenDocument, not against the local
        // document that was loaded.
        TSeStyleSource& style = *W->StyleSource();
        QListWidget& list = *W->FontList;
        ASSERT_EQ(list.count(), 90);
        for (int row = 0; row < list.count(); ++row) {
            const int index = list.item(row)->data(Qt::UserRole).toInt();
            const TFontSampleInfo& info = FontSampleInfos()[size_t(index)];
            // A picture is used only when C1 is 0x1FFFFFFF, Part is non-empty and the part
            // resolves in this style. A named part that does not resolve falls to the button face,
            // and any other sample is judged by its colours.
            const std::optional<TSamplePart> part =
                info.C1 == TColor(0x1FFFFFFF) && !info.Part.isEmpty() ? ResolveSamplePart(style, info.Part) : std::nullopt;
            // What the sample stands on.
            const QColor face = ToQColor(style.SysColors()->GetColor(clBtnFace));
            QColor low(255, 255, 255);
            // The area starts at (3, 3) and is textWidth + 13 by 18. Part samples grow by one
            // pixel on each side, so with textWidth 80 a colour sample covers 93 x 18 from (3, 3)
            // and a part sample covers 95 x 20 from (2, 2).
            QRect area(3, 3, textWidth + 13, 18);
            QImage picture;
            if (part) {
                area.adjust(-1, -1, 1, 1);
                // Nearest-neighbour stretching copies source pixels without blending them.
                // Neighbouring pixels may still map differently, which is why the check below
                // looks one pixel around.
                picture = PartPicture(*part->Image, part->Source).scaled(area.size(), Qt::IgnoreAspectRatio,
                                                                           Qt::FastTransformation);
            } else if (!info.Part.isEmpty()) {
                low = face; // a part the style lacks: the face alone
            } else {
                // Takes the per-channel minimum of a QColor and a TColor. The bound is therefore
                // the darkest channel of any colour the sample may show.
                const auto darkest = [](QColor a, TColor b) {
                    return QColor(std::min(a.red(), int(GetRValue(b))), std::min(a.green(), int(GetGValue(b))),
                                  std::min(a.blue(), int(GetBValue(b))));
                };
                // A sample with a system colour is bounded by that one colour. Otherwise both
                // style colours, SC1 and SC2, lower the bound.
                if (info.C1 != TColor(0x1FFFFFFF))
                    low = darkest(low, style.SysColors()->GetColor(info.C1));
                else
                    low = darkest(darkest(low, style.Colors()->GetColor(info.SC1)), style.Colors()->GetColor(info.SC2));
            }
            for (const QPalette* palette : {&light, &dark})
                for (const bool selected : {false, true}) {
                    const QImage black = FontItem(list, style, row, *palette, selected, clBlack);
                    const QImage white = FontItem(list, style, row, *palette, selected, clWhite);
                    QImage expected(area.size(), QImage::Format_RGB32);
                    // The face fill is what shows through the picture's transparent and partly
                    // transparent pixels when Qt's painter draws the picture over it.
                    expected.fill(face);
                    if (part) {
                        QPainter p(&expected);
                        p.drawImage(0, 0, picture);
                    }
                    int bad = 0;
                    QPoint first;
                    for (int y = area.top(); y <= area.bottom(); ++y)
                        for (int x = area.left(); x <= area.right(); ++x) {
                            if (black.pixel(x, y) != white.pixel(x, y))
                                continue; // the sample's text
                            // The darkest of the bounds here and next to it (the blends may pick
                            // a neighbouring source pixel where the picture is stretched).
                            int r = low.red(), g = low.green(), b = low.blue();
                            if (part)
                                for (int dy = -1; dy <= 1; ++dy)
                                    for (int dx = -1; dx <= 1; ++dx) {
                                        const QPoint at(x - area.left() + dx, y - area.top() + dy);
                                        if (!expected.rect().contains(at))
                                            continue;
                                        const QRgb e = expected.pixel(at);
                                        r = std::min(r, qRed(e)), g = std::min(g, qGreen(e)), b = std::min(b, qBlue(e));
                                    }
                            const QRgb shown = black.pixel(x, y);
                            // A channel may fall up to 3 below its bound. For example, against a
                            // bound of 200, a shown value of 197 passes and 196 counts as bad.
                            constexpr int rounding = 3;
                            if (qRed(shown) < r - rounding || qGreen(shown) < g - rounding || qBlue(shown) < b - rounding) {
                                // Only the first bad pixel's position is kept, so each failing
                                // case adds one line to the report.
                                if (bad++ == 0)
                                    first = QPoint(x, y);
                            }
                        }
                    if (bad > 0)
                        failing << QString("%1 %2 %3%4: %5 pixels, first at (%6, %7)")
                                       .arg(name, StyleFontDisplayName(TSeStyleFont(index)),
                                            palette == &light ? "light" : "dark", selected ? " selected" : "")
                                       .arg(bad)
                                       .arg(first.x())
                                       .arg(first.y());
                }
        }
    }
    // All failures across styles, fonts, palettes and selections are gathered into a single
    // expectation, so one run lists every case.
    EXPECT_TRUE(failing.isEmpty()) << failing.size() << " samples:\n" << failing.join('\n').toStdString();
}

namespace {

// The relative luminance of an sRGB colour, and the contrast ratio of two luminances (1 to 21).
double Luminance(QRgb c)
{
    // Turns an 8-bit sRGB channel into linear light. Values at or below 0.04045 scale linearly;
    // brighter ones follow the 2.4 power curve. The weights below then give the standard relative
    // luminance, from 0 for black to 1 for white.
    const auto linear = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(c)) + 0.7152 * linear(qGreen(c)) + 0.0722 * linear(qBlue(c));
}
// White against black gives (1 + 0.05) / (0 + 0.05) = 21. Equal luminances give 1, and the order
// of the arguments does not matter.
double Contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

// Row of the fonts list as the list itself paints it (its palette, its selection).
QImage ListRow(QListWidget& List, int Row)
{
    // Scrolling first puts the item inside the viewport, so its visual rectangle is where it is
    // actually painted.
    List.scrollToItem(List.item(Row));
    const QRect r = List.visualItemRect(List.item(Row));
    QImage row(r.size(), QImage::Format_RGB32);
    row.fill(Qt::magenta);
    // Only the item's region is rendered, and it lands at (0, 0) of the image. Coordinates in the
    // image are therefore relative to the row.
    List.viewport()->render(&row, QPoint(), QRegion(r), QWidget::DrawChildren);
    return row;
}

// The median luminance of Ground's pixels at Points.
double MedianLuminance(const QImage& Ground, const std::vector<QPoint>& Points, QPoint Offset = {})
{
    std::vector<double> l;
    for (const QPoint& p : Points)
        l.push_back(Luminance(Ground.pixel(p - Offset)));
    // Points must not be empty. With an even count, the upper of the two middle values is taken;
    // for luminances 0.1, 0.2, 0.3 and 0.4 the result is 0.3.
    std::nth_element(l.begin(), l.begin() + std::ptrdiff_t(l.size() / 2), l.end());
    return l[l.size() / 2];
}

} // namespace

// Every font sample of every built-in style, drawn by the list in a light and a dark palette, its
// item chosen and not: a sample's pixels are the same in the four (its ground is the style's, the
// highlight and the list's background only lie around it); no sample's text stands at less than
// 1.5:1 against its ground where its part's picture drawn over black showed it at 1.5:1 or more;
// a sample whose part the style lacks stands on the style's face. The text is where a sample in
// black and in white differ; its ground, the pixels of the text's bounds (one pixel wider) that
// are not text, taken at their median luminance.
TEST_F(DesignerTest, FontSamplesStandOnTheStylesOwnGroundWhateverThePaletteAndChoice)
{
    QPalette light;
    // Both palettes set the roles the list uses around a sample: base, highlight, highlighted
    // text, window text and dark.
    for (const auto& [role, color] : {std::pair{QPalette::Base, QColor(255, 255, 255)},
                                      {QPalette::Highlight, QColor(48, 140, 198)},
                                      {QPalette::HighlightedText, QColor(255, 255, 255)},
                                      {QPalette::WindowText, QColor(0, 0, 0)}, {QPalette::Dark, QColor(160, 160, 160)}})
        light.setColor(role, color);
    QPalette dark;
    for (const auto& [role, color] : {std::pair{QPalette::Base, QColor(30, 30, 30)},
                                      {QPalette::Highlight, QColor(38, 79, 120)},
                                      {QPalette::HighlightedText, QColor(255, 255, 255)},
                                      {QPalette::WindowText, QColor(230, 230, 230)}, {QPalette::Dark, QColor(20, 20, 20)}})
        dark.setColor(role, color);
    TBitmap probe(1, 1);
    probe.Canvas()->SetFont(TFont());
    probe.Canvas()->Font().SetStyle(fsBold | fsItalic);
    const int textWidth = probe.Canvas()->TextWidth(QStringLiteral("Sample Text"));

    W->show();
    W->ShowStylePanel(TStylePanel::spFonts);
    QListWidget& list = *W->FontList;
    // The viewport must be at least textWidth + 30 wide so the whole sample area is rendered. That
    // area ends at x = textWidth + 16, or one pixel further for parts.
    ASSERT_TRUE(QTest::qWaitFor([&] { return list.isVisible() && list.viewport()->width() >= textWidth + 30; }));

    // Every built-in style with a form (the ones that show their fonts) is among the New entries.
    QStringList covered;
    // An entry with an empty Resource string is a blank style. The other entries are counted and
    // collected by their resource name.
    for (const TNewStyleEntry& e : NewStyleEntries)
        if (*e.Resource)
            covered << QString::fromLatin1(e.Resource);
    EXPECT_EQ(covered.size(), 14);
    for (const QString& name : QDir(QStringLiteral(":/styles")).entryList()) {
        TSeStyleSource doc;
        TResourceStream stream("styles", name);
        doc.LoadFromStream(stream);
        // Only styles that have a "Form" object have to appear among the New entries. The name
        // comparison ignores case.
        if (doc.GetObjectByName(QStringLiteral("Form"))) {
            EXPECT_TRUE(covered.contains(name, Qt::CaseInsensitive)) << name.toStdString();
        }
    }

    QStringList failing;
    int samples = 0;
    // The blank styles too: their tables hold the system colours themselves.
    for (size_t entry = 0; entry < NewStyleEntries.size(); ++entry) {
        W->NewFromEntry(int(entry));
        W->ShowStylePanel(TStylePanel::spFonts);
        // A blank entry has no resource, so its Name stands in for it in messages.
        const QString name = QString::fromLatin1(*NewStyleEntries[entry].Resource ? NewStyleEntries[entry].Resource
                                                                                   : NewStyleEntries[entry].Name);
        TSeStyleSource& style = *W->StyleSource();
        ASSERT_EQ(list.count(), 90);
        struct TShot {
            QImage Shown, Black, White;
        };
        // [row][case]: light, light chosen, dark, dark chosen.
        std::vector<std::array<TShot, 4>> shots(size_t(list.count()));
        // Case 0 is light with no current row, 1 is light with the row current, 2 is dark with no
        // current row and 3 is dark with the row current. All rows are rendered for one case
        // before the palette changes.
        for (int c = 0; c < 4; ++c) {
            list.setPalette(c < 2 ? light : dark);
            for (int row = 0; row < list.count(); ++row) {
                if (c % 2)
                    list.setCurrentRow(row);
                else
                    list.setCurrentRow(-1);
                // Each row is rendered three times: as the style shows it, in black and in white.
                // The font's colour is put back before the next row.
                TFont* font = style.Fonts()->GetFont(TSeStyleFont(list.item(row)->data(Qt::UserRole).toInt()));
                const TColor kept = font->Color();
                TShot& shot = shots[size_t(row)][size_t(c)];
                shot.Shown = ListRow(list, row);
                font->SetColor(clBlack);
                shot.Black = ListRow(list, row);
                font->SetColor(clWhite);
                shot.White = ListRow(list, row);
                font->SetColor(kept);
            }
        }
        // The default palette is restored and the current row cleared, so the next entry starts
        // with the list as it was.
        list.setPalette(QPalette());
        list.setCurrentRow(-1);

        for (int row = 0; row < list.count(); ++row) {
            ++samples;
            const int index = list.item(row)->data(Qt::UserRole).toInt();
            const QString what = QString("%1 %2").arg(name, StyleFontDisplayName(TSeStyleFont(index)));
            const TFontSampleInfo& info = FontSampleInfos()[size_t(index)];
            const bool onPart = info.C1 == TColor(0x1FFFFFFF) && !info.Part.isEmpty();
            const std::optional<TSamplePart> part = onPart ? ResolveSamplePart(style, info.Part) : std::nullopt;
            QRect area(3, 3, textWidth + 13, 18);
            if (part)
                area.adjust(-1, -1, 1, 1);
            const auto& cases = shots[size_t(row)];
            // Within the sample area, the three other cases must match the light, unchosen one
            // pixel for pixel. Any difference means the palette or the selection reached into the
            // sample.
            for (int c = 1; c < 4; ++c)
                if (cases[size_t(c)].Shown.copy(area) != cases[0].Shown.copy(area))
                    failing << QString("%1: drawn otherwise %2%3 than light").arg(what, c < 2 ? "light" : "dark",
                                                                                  c % 2 ? " chosen" : "");
            // The contrast check uses the font's own colour, the one that was restored after the
            // black and white renders.
            const double text =
                Luminance(ToQColor(style.Fonts()->GetFont(TSeStyleFont(index))->Color()).rgb());
            for (int c = 0; c < 4; ++c) {
                const TShot& shot = cases[size_t(c)];
                const QString where = what + (c < 2 ? " light" : " dark") + (c % 2 ? " chosen" : "");
                QRect bounds;
                // The text's bounds are the union of every pixel that differs between the black
                // and white renders.
                for (int y = area.top(); y <= area.bottom(); ++y)
                    for (int x = area.left(); x <= area.right(); ++x)
                        if (shot.Black.pixel(x, y) != shot.White.pixel(x, y))
                            bounds |= QRect(x, y, 1, 1);
                if (bounds.isEmpty()) {
                    failing << where + ": no text";
                    continue;
                }
                // The bounds are grown by one pixel so some ground around the text is included,
                // then clipped to the sample area.
                bounds = bounds.adjusted(-1, -1, 1, 1) & area;
                std::vector<QPoint> ground;
                for (int y = bounds.top(); y <= bounds.bottom(); ++y)
                    for (int x = bounds.left(); x <= bounds.right(); ++x)
                        if (shot.Black.pixel(x, y) == shot.White.pixel(x, y))
                            ground.push_back(QPoint(x, y));
                if (ground.empty())
                    continue; // text everywhere: nothing of the ground shows
                // Where the style lacks the part, each ground pixel must equal the style's face
                // exactly. No contrast is measured in that case.
                if (onPart && !part) {
                    // A part the style lacks: no picture, the style's face plain.
                    const QRgb face = ToQColor(style.SysColors()->GetColor(clBtnFace)).rgb();
                    if (std::any_of(ground.begin(), ground.end(), [&](QPoint p) { return shot.Black.pixel(p) != face; }))
                        failing << where + ": not on the style's face";
                    continue;
                }
                const double now = Contrast(text, MedianLuminance(shot.Black, ground));
                // The same ground as the picture drawn over opaque black shows it; a colour's
                // ground is the colour in either drawing.
                double before = now;
                // For a part, the same ground points are measured in the part's picture blended
                // over opaque black. That image starts at the area's corner, so the corner is
                // passed as the offset.
                if (part) {
                    TBitmap black(area.width(), area.height());
                    FillRectColor(*black.Canvas(), TRect(0, 0, area.width(), area.height()), clBlack);
                    AlphaBlend(*black.Canvas(), TRect(0, 0, area.width(), area.height()), *part->Image, part->Source);
                    before = Contrast(text, MedianLuminance(black.ToQImage(), ground, area.topLeft()));
                }
                // For colour samples, before equals now, so this never reports them. A part sample
                // fails only when the style's drawing drops below 1.5:1 where the picture over
                // black reached at least 1.5:1.
                if (now < 1.5 && before >= 1.5)
                    failing << QString("%1: %2:1 (%3:1 over black)").arg(where).arg(now, 0, 'f', 2).arg(before, 0, 'f', 2);
            }
        }
    }
    // Checks that every row of every entry was visited: 90 per New entry.
    EXPECT_EQ(samples, int(NewStyleEntries.size()) * 90);
    EXPECT_TRUE(failing.isEmpty()) << failing.size() << " faults:\n" << failing.join('\n').toStdString();
}

TEST_F(DesignerTest, PickSetsEverySelectedColourOrOnlyTheFocusedOne)
{
    // Every picker dialog that opens is answered with 0x123456 and OK, without being shown.
    Dialogs.Modal = [](QDialog& d) {
        static_cast<TfrmPickColor&>(d).SetPickColor(TColor(0x123456));
        return mrOk;
    };
    // With no current row, Pick has nothing to act on and is disabled.
    W->ColorList->setCurrentRow(-1);
    EXPECT_FALSE(W->actnPickStyleColor->isEnabled());
    SelectRows(W->ColorList, {1, 3, 5});
    EXPECT_TRUE(W->actnPickStyleColor->isEnabled() && W->actnChangeStyleColor->isEnabled());
    W->actnPickStyleColor->trigger();
    // Every selected row, not just the focused one, takes the picked colour.
    for (int r : {1, 3, 5})
        EXPECT_EQ(W->StyleSource()->Colors()->GetColor(TSeStyleColor(W->ColorList->item(r)->data(Qt::UserRole).toInt())),
                  TColor(0x123456));
    EXPECT_TRUE(W->Modified());

    Dialogs.Modal = [](QDialog& d) {
        static_cast<TfrmPickColor&>(d).SetPickColor(TColor(0x654321));
        return mrOk;
    };
    // Row 2 takes the new colour, while row 1, which is no longer selected, keeps the previous
    // pick.
    SelectRows(W->ColorList, {2});
    W->actnPickStyleColor->trigger();
    EXPECT_EQ(W->StyleSource()->Colors()->GetColor(TSeStyleColor(W->ColorList->item(2)->data(Qt::UserRole).toInt())),
              TColor(0x654321));
    EXPECT_EQ(W->StyleSource()->Colors()->GetColor(TSeStyleColor(W->ColorList->item(1)->data(Qt::UserRole).toInt())),
              TColor(0x123456));

    // System colours the same way.
    SelectRows(W->SysColorList, {0, 4});
    W->actnPickSysColor->trigger();
    // System colour rows store an index that StyleSysColorConst turns into the colour constant
    // used by the table.
    for (int r : {0, 4})
        EXPECT_EQ(W->StyleSource()->SysColors()->GetColor(
                      StyleSysColorConst(W->SysColorList->item(r)->data(Qt::UserRole).toInt())),
                  TColor(0x654321));
}

TEST_F(DesignerTest, CancelledDialogsChangeNothing)
{
    // The saved bytes of the whole style are the reference; nothing that is saved may change.
    const QByteArray before = fixtures::SaveBytes(*W->StyleSource());
    SelectRows(W->ColorList, {0, 1});
    SelectRows(W->SysColorList, {0});
    W->FontList->setCurrentRow(0);
    for (QAction* a : {W->actnPickStyleColor, W->actnChangeStyleColor, W->actnPickSysColor, W->actnChangeSysColor,
                       W->actnChangeFont, W->actnChangeFontColor})
        a->trigger();
    // The answers are used in order: Yes for Assign Font Name, Yes for Assign Font Size and No for
    // Assign Colors. The two font commands then reach their font dialogs, which are cancelled.
    MessageAnswers = {mrYes, mrYes, mrNo};
    W->actnAssignFontName->trigger(); // font dialog cancelled
    W->actnAssignFontSize->trigger();
    W->actnAssignColors->trigger(); // No
    EXPECT_EQ(fixtures::SaveBytes(*W->StyleSource()), before);
    EXPECT_FALSE(W->Modified());
    // Three colour requests and three font requests are expected, so every command did ask and was
    // cancelled rather than skipped.
    EXPECT_EQ(Dialogs.ColorAsked.size(), 3u);
    EXPECT_EQ(Dialogs.FontAsked.size(), 3u);
}

TEST_F(DesignerTest, SelectAndFontChangesSetModified)
{
    const int window = RowOf(W->ColorList, "Window");
    ASSERT_GE(window, 0);
    SelectRows(W->ColorList, {window});
    Dialogs.ColorAnswer = TColor(0x0A0B0C);
    W->actnChangeStyleColor->trigger();
    // The Window row's stored index is the Window style colour.
    EXPECT_EQ(W->StyleSource()->Colors()->GetColor(TSeStyleColor::ktcWindow), TColor(0x0A0B0C));
    // "Window" also recolours the client part of "form".
    EXPECT_EQ(W->StyleSource()->GetObjectByName("Form")->FindObjectByKind(TSeKind::skClient)->Color(), TColor(0x0A0B0C));
    EXPECT_TRUE(W->Modified());

    // Modified is reset here so the font commands must set it again on their own.
    W->SetModified(false);
    W->FontList->setCurrentRow(0);
    const int index = W->FontList->item(0)->data(Qt::UserRole).toInt();
    Dialogs.FontAnswer = [](TFont& f) {
        f.SetName("Courier");
        f.SetSize(13);
    };
    W->actnChangeFont->trigger();
    EXPECT_EQ(W->StyleSource()->Fonts()->GetFont(TSeStyleFont(index))->Name(), "Courier");
    EXPECT_EQ(W->StyleSource()->Fonts()->GetFont(TSeStyleFont(index))->Size(), 13);
    // The font colour command reuses Dialogs.ColorAnswer, still 0x0A0B0C from the style colour
    // change above.
    W->actnChangeFontColor->trigger();
    EXPECT_EQ(W->StyleSource()->Fonts()->GetFont(TSeStyleFont(index))->Color(), TColor(0x0A0B0C));
    EXPECT_TRUE(W->Modified());
}

// The font commands through the program's own font dialog: a new size alone keeps the font's
// face, also one that is not installed, and the face drawn in its place can be picked like any
// other (Fonts panel > Change..., Style > Assign Font Name).
TEST_F(DesignerTest, TheFontDialogKeepsTheFaceUnlessOneIsPickedTheStandInIncluded)
{
    const QString absent = "Quorlin Absent Face";
    StartWithRealDialogs();
    W->FontList->setCurrentRow(0);
    TFont* font = W->StyleSource()->Fonts()->GetFont(TSeStyleFont(W->FontList->item(0)->data(Qt::UserRole).toInt()));
    struct Case {
        const char* Name;
        bool PickStandIn;
        bool AssignFontName;
    };
    for (const Case c : {Case{"size only", false, false}, Case{"stand-in picked", true, false},
                         Case{"stand-in for every font", true, true}}) {
        SCOPED_TRACE(c.Name);
        // Each case starts from the same state: an absent face at size 9, with nothing modified.
        font->SetName(absent);
        font->SetSize(9);
        W->SetModified(false);
        QString standIn;
        const auto steps = [&](TFontDialogForm& form) {
            TFontDialogForm* dlg = &form;
            // Assign Font Name starts from a new font ("Tahoma"), Change from the font's own.
            EXPECT_EQ(dlg->FaceName(), c.AssignFontName ? QString("Tahoma") : absent);
            standIn = QFontInfo(QFont(dlg->FaceName())).family();
            if (c.PickStandIn) {
                QListWidgetItem* item = dlg->FaceList->findItems(standIn, Qt::MatchExactly).value(0);
                ASSERT_TRUE(item);
                dlg->FaceList->scrollToItem(item);
                QTest::mouseClick(dlg->FaceList->viewport(), Qt::LeftButton, {}, dlg->FaceList->visualItemRect(item).center());
            } else {
                // Replacing the size text without touching the face list must leave the absent
                // face in place.
                dlg->SizeEdit->selectAll();
                QTest::keyClicks(dlg->SizeEdit, "12");
            }
            QTest::keyClick(dlg, Qt::Key_Return);
        };
        // Assign Font Name first asks whether to go on, so a Yes is queued for that case only.
        if (c.AssignFontName)
            MessageAnswers = {mrYes};
        EXPECT_TRUE(WithNextModal<TFontDialogForm>(
            [&] { (c.AssignFontName ? W->actnAssignFontName : W->actnChangeFont)->trigger(); }, steps));
        EXPECT_EQ(font->Name(), c.PickStandIn ? standIn : absent);
        // Picking a face leaves the size at 9, and Assign Font Name likewise does not change the
        // size; only typing a new size changes it.
        EXPECT_EQ(font->Size(), c.PickStandIn ? 9 : 12);
        EXPECT_TRUE(W->Modified());
    }
}

TEST_F(DesignerTest, FontCommandsReachEveryFont)
{
    Dialogs.FontAnswer = [](TFont& f) {
        f.SetName("Courier");
        f.SetSize(17);
    };
    // Each command asks for confirmation once, so two Yes answers are queued, one for each.
    MessageAnswers = {mrYes, mrYes};
    W->actnAssignFontName->trigger();
    W->actnAssignFontSize->trigger();
    ASSERT_EQ(Messages.size(), 2u);
    EXPECT_EQ(Messages[0].Msg, "The Quorlin can automatically assign font names in all objects. Do you want to continue?");
    EXPECT_EQ(Messages[1].Msg, "The Quorlin can automatically set font size in all objects. Do you want to continue?");
    TSeStyleSource& s = *W->StyleSource();
    std::vector<TFont*> fonts;
    // Collects the style's font table, then every object's font recursively. Text objects also
    // contribute their hot, pressed, focused and disabled fonts.
    for (int i = 0; i < StyleFontCount; ++i)
        fonts.push_back(s.Fonts()->GetFont(TSeStyleFont(i)));
    std::function<void(TSeStyleObject*)> visit = [&](TSeStyleObject* o) {
        fonts.push_back(o->Font());
        if (auto* t = DynamicCast<TSeTextObject>(o))
            fonts.insert(fonts.end(), {t->FontHot(), t->FontPressed(), t->FontFocused(), t->FontDisabled()});
        for (int i = 0; i < o->Count(); ++i)
            visit(o->GetObject(i));
    };
    for (int i = 0; i < s.Count(); ++i)
        visit(s.GetObject(i));
    // More than 200 fonts must be reached, and each must now be Courier at size 17.
    EXPECT_GT(fonts.size(), 200u);
    for (TFont* f : fonts) {
        EXPECT_EQ(f->Name(), "Courier");
        EXPECT_EQ(f->Size(), 17);
    }
    EXPECT_TRUE(W->Modified());
}

TEST_F(DesignerTest, AssignColorsSamplesTheStyle)
{
    MessageAnswers = {mrYes};
    W->actnAssignColors->trigger();
    ASSERT_EQ(Messages.size(), 1u);
    // Assign Colors asks with Yes and No buttons only.
    EXPECT_EQ(Messages[0].Buttons, TMsgDlgButtons({TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}));
    TSeStyleSource& s = *W->StyleSource();
    // Derived colours are computed from the style's button face. Highlight is a lightness step of
    // +19, shadow -50 stored through SafeShadowColor, and info background +28.
    const TColor w = s.SysColors()->GetColor(clBtnFace);
    EXPECT_EQ(s.Colors()->GetColor(TSeStyleColor::ktcWindow), w);
    EXPECT_EQ(s.SysColors()->GetColor(clBtnHighlight), GetHighLightColor(w, 19));
    EXPECT_EQ(s.SysColors()->GetColor(clBtnShadow), SafeShadowColor(w, -50));
    EXPECT_EQ(s.SysColors()->GetColor(clInfoBk), GetHighLightColor(w, 28));
    // The Button colour is the centre pixel of the Button face picture.
    EXPECT_EQ(s.Colors()->GetColor(TSeStyleColor::ktcButton),
              GetPartPixel(s, "Button", "Face", "Bitmap", std::nullopt, TSeButtonObject::StaticClassInfo()));
    EXPECT_EQ(s.Colors()->GetColor(TSeStyleColor::ktcButtonHot), s.Colors()->GetColor(TSeStyleColor::ktcSplitter));
    EXPECT_TRUE(W->Modified());

    // A blank style changes no colour, yet is marked modified.
    W->NewItems[14]->trigger();
    const QByteArray before = fixtures::SaveBytes(*W->StyleSource());
    MessageAnswers = {mrYes};
    W->actnAssignColors->trigger();
    EXPECT_EQ(fixtures::SaveBytes(*W->StyleSource()), before);
    EXPECT_TRUE(W->Modified());
    // Writes outside the 23 system colours have no effect.
    W->StyleSource()->SysColors()->SetColor(clRed, clBlue);
    EXPECT_EQ(W->StyleSource()->SysColors()->GetColor(clRed), TColor(0));
}

// Assign Colors on the built-in style: each entry sampled from a picture is set where the picture
// has a pixel (alpha above 0) and left as it was where the picture is fully transparent.
TEST_F(DesignerTest, AssignColorsTakesNoColourFromTransparentPixels)
{
    TSeStyleSource& s = *W->StyleSource();
    const TColor unset = RGB(1, 2, 3);
    // The alpha of the pixel a sample reads, from its picture; -1 when there is none.
    auto alphaOf = [&](const TColorSample& r) {
        TSeStyleObject* part = s.GetObjectByName(r.ObjectPath);
        part = part ? part->FindObjectByName(r.PartName) : nullptr;
        const auto* link = part ? DynamicCast<TseBitmapLink>(GetObjectProp(part, r.Class()->FindProperty(r.LinkProperty)))
                                : nullptr;
        // Returns -1 when the object, the part, the link or the image is missing.
        if (!link || !link->Image())
            return -1;
        const TRect b = link->Rect();
        const int x = r.Offset ? (r.Offset->X < 0 ? b.Right : b.Left) + r.Offset->X : (b.Left + b.Right) / 2;
        const int y = r.Offset ? (r.Offset->Y < 0 ? b.Bottom : b.Top) + r.Offset->Y : (b.Top + b.Bottom) / 2;
        return int(link->Image()->Pixel(x, y) >> 24);
    };
    // Every entry a sample sets, marked; the window colour's entries are not sampled here.
    for (const TColorSample& r : ColorSamples()) {
        for (TColor c : r.SysColors)
            s.SysColors()->SetColor(c, unset);
        for (TSeStyleColor c : r.Colors)
            s.Colors()->SetColor(c, unset);
    }
    MessageAnswers = {mrYes};
    W->actnAssignColors->trigger();
    int transparent = 0, sampled = 0;
    for (const TColorSample& r : ColorSamples()) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(r.ObjectPath, r.PartName, r.LinkProperty).toStdString());
        const int alpha = alphaOf(r);
        // Every sample must resolve to an image on the built-in style.
        ASSERT_GE(alpha, 0);
        // Counts each sample as transparent when its alpha is 0 and as sampled otherwise.
        ++(alpha == 0 ? transparent : sampled);
        for (TColor c : r.SysColors)
            EXPECT_EQ(s.SysColors()->GetColor(c) == unset, alpha == 0) << "system colour " << c;
        for (TSeStyleColor c : r.Colors)
            EXPECT_EQ(s.Colors()->GetColor(c) == unset, alpha == 0) << "colour " << int(c);
    }
    // The built-in style has both kinds: the speed button's corners are transparent.
    EXPECT_GT(transparent, 0);
    EXPECT_GT(sampled, 0);
}

TEST(PickColor, ShowsTheColourTextAndTakesTheSwatchOnAClick)
{
    // With an available sampler, Start is enabled and the notice about typing a colour stays
    // hidden.
    TfrmPickColor picker(nullptr, std::make_unique<TStubSampler>(true));
    picker.SetPickColor(clRed);
    EXPECT_EQ(picker.ColorEdit->text(), "clRed");
    EXPECT_TRUE(picker.StartButton->isEnabled());
    EXPECT_FALSE(picker.Notice->isVisibleTo(&picker));
    picker.show();
    picker.Start();
    EXPECT_TRUE(picker.Picking());
    // Moving the mouse only updates the swatch from the sampler.
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&picker, &move);
    EXPECT_EQ(picker.SwatchColor(), TColor(0xF3F3F3));
    EXPECT_EQ(picker.PickColor(), clRed); // not taken before the click
    // The press takes the swatch colour, writes it into the edit as $00F3F3F3 and ends picking.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&picker, &press);
    EXPECT_EQ(picker.PickColor(), TColor(0xF3F3F3));
    EXPECT_EQ(picker.ColorEdit->text(), "$00F3F3F3");
    EXPECT_FALSE(picker.Picking());
    // Where the screen is sampled the edit only shows the colour.
    EXPECT_TRUE(picker.ColorEdit->isReadOnly());
    // The edit is read-only here, so text set from code is not taken on accept, and the picked
    // colour stays.
    picker.ColorEdit->setText("clBlue");
    picker.accept();
    EXPECT_EQ(picker.result(), QDialog::Accepted);
    EXPECT_EQ(picker.PickColor(), TColor(0xF3F3F3));
}

TEST(PickColor, WithoutScreenPixelsTheColourIsTyped)
{
    TfrmPickColor picker(nullptr, std::make_unique<TStubSampler>(false));
    EXPECT_FALSE(picker.StartButton->isEnabled());
    EXPECT_TRUE(picker.Notice->isVisibleTo(&picker));
    // Without screen sampling the edit is editable, and a colour name typed there is taken on
    // accept.
    picker.ColorEdit->setText("clBlue");
    picker.accept();
    EXPECT_EQ(picker.result(), QDialog::Accepted);
    EXPECT_EQ(picker.PickColor(), clBlue);
    EXPECT_FALSE(picker.ColorEdit->isReadOnly());
    // Text that is no colour is reported and keeps the window open.
    std::vector<MessageDlgRequest> messages;
    // Catches the message the picker reports and answers OK, so no real message box opens.
    ScopedMessageDlgPresenter presenter([&](const MessageDlgRequest& r) {
        messages.push_back(r);
        return mrOk;
    });
    // The result is reset first, so the check below shows that this accept did not accept.
    picker.setResult(0);
    picker.ColorEdit->setText("no colour");
    picker.accept();
    EXPECT_NE(picker.result(), QDialog::Accepted);
    // The earlier colour stays, and exactly one error message names the rejected text and the
    // accepted forms.
    EXPECT_EQ(picker.PickColor(), clBlue);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].DlgType, TMsgDlgType::mtError);
    EXPECT_EQ(messages[0].Msg, "'no colour' is not a color: type a name such as clRed, or $00BBGGRR.");
}
