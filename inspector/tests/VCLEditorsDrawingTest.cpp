/*
 * Draws property-editor values onto white bitmaps or images and checks the resulting pixels,
 * treating any non-white pixel as drawn. Editors come from EditorFor, built over test objects with
 * a shared test designer. The dialog tests queue a zero-delay timer before opening a blocking
 * modal dialog; the timer fires inside the dialog's event loop, finds the active modal widget,
 * edits it and then accepts or rejects it. The last test also saves a picture of every brush and
 * pen sample for people to look at.
 */
#include "DesignFixtures.h"
#include "ReviewPictures.h"
#include "graphics/Canvas.h"
#include "inspector/FontDialog.h"
#include "inspector/IDEListBtns.h"
#include "inspector/VCLEditorDialogs.h"
#include "inspector/VCLEditors.h"
#include "style-engine/StyleAPI.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <gtest/gtest.h>

using namespace DesignFixtures;

namespace {

// Bitmap is declared before Canvas, so the bitmap is built first and destroyed after the canvas
// that draws on it.
struct Surface {
    TBitmap Bitmap;
    std::unique_ptr<TCanvas> Canvas;
    Surface(int w, int h)
    {
        Bitmap.SetSize(w, h);
        Canvas = std::make_unique<TCanvas>(&Bitmap);
        Canvas->Brush().SetColor(clWhite);
        // Starting from white lets every test read any non-white pixel as drawn.
        Canvas->FillRect(TRect(0, 0, w, h));
    }
    TColor At(int x, int y) const { return Canvas->Pixel(x, y); }
};

TEST(VCLEditorsDrawing, AColourSwatchIsFilledAndFramedAndMixedColoursShowNone)
{
    auto designer = std::make_shared<TTestDesigner>();
    TSeStyleObject a(nullptr), b(nullptr);
    a.SetColor(clRed);
    b.SetColor(clRed);
    auto same = EditorFor<TColorProperty>(designer, {&a, &b}, "Color");
    // The value rect is a square as wide as the row is tall, placed at the left: a 16-high row
    // starting at x = 10 gives 10 to 26.
    EXPECT_EQ(same->PropDrawValueRect(TRect(10, 0, 100, 16)), TRect(10, 0, 26, 16));
    Surface s(40, 16);
    same->PropDrawValue(s.Canvas.get(), TRect(0, 0, 16, 16), false);
    // The swatch spans (2, 2)-(14, 14): framed in the window text colour, red inside.
    EXPECT_EQ(s.At(2, 2), ColorToRGB(clWindowText));
    EXPECT_EQ(s.At(13, 13), ColorToRGB(clWindowText));
    EXPECT_EQ(s.At(7, 7), clRed);
    // Column 15 lies outside the swatch and stays white.
    EXPECT_EQ(s.At(15, 7), clWhite);
    Surface selected(40, 16);
    same->PropDrawValue(selected.Canvas.get(), TRect(0, 0, 16, 16), true);
    // When the row is selected, the frame uses the highlight text colour.
    EXPECT_EQ(selected.At(2, 2), ColorToRGB(clHighlightText));

    b.SetColor(clBlue);
    // With the two objects now holding different colours, the editor has no single value, and it
    // draws nothing across the whole row.
    auto mixed = EditorFor<TColorProperty>(designer, {&a, &b}, "Color");
    Surface blank(40, 16);
    mixed->PropDrawValue(blank.Canvas.get(), TRect(0, 0, 16, 16), false);
    for (int x = 0; x < 16; ++x)
        EXPECT_EQ(blank.At(x, 7), clWhite) << x;
}

TEST(VCLEditorsDrawing, ListSamplesAndMeasures)
{
    auto designer = std::make_shared<TTestDesigner>();
    TSeStyleObject obj(nullptr);
    auto color = EditorFor<TColorProperty>(designer, {&obj}, "Color");
    Surface s(120, 16);
    s.Canvas->Brush().SetColor(clWhite);
    color->ListDrawValue("clLime", s.Canvas.get(), TRect(0, 0, 120, 16), false);
    EXPECT_EQ(s.At(8 + 7, 7), clLime); // the swatch starts at the list indent
    // Pixels before the indent stay the background colour.
    EXPECT_EQ(s.At(3, 7), clWhite);
}

// Every list sample is measured as wide as it draws: the text width the list measures plus what
// the editor adds covers every pixel drawn in a row of the list's height (1x and 2x).
TEST(VCLEditorsDrawing, EveryListItemIsMeasuredAsWideAsItDraws)
{
    auto designer = std::make_shared<TTestDesigner>();
    TSeStyleObject obj(nullptr);
    TPen pen;
    TBrush brush;
    // Covers each list-drawing editor, the colour editor once with a named value and once with a
    // hex value.
    const std::pair<std::shared_ptr<ICustomPropertyListDrawing>, QString> items[] = {
        {EditorFor<TColorProperty>(designer, {&obj}, "Color"), "clGradientInactiveCaption"},
        {EditorFor<TColorProperty>(designer, {&obj}, "Color"), "$00123456"},
        {EditorFor<TBrushStyleProperty>(designer, {&brush}, "Style"), "bsDiagCross"},
        {EditorFor<TPenStyleProperty>(designer, {&pen}, "Style"), "psDashDotDot"},
        {EditorFor<TFontNameProperty>(designer, {obj.Font()}, "Name"), "Wide Font Name Wmw"},
    };
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    // The second pass paints at twice the device pixel ratio, so measurement and drawing are
    // checked in logical units at both scales.
    for (const int ratio : {1, 2})
        for (const auto& [editor, value] : items) {
            SCOPED_TRACE(value.toStdString() + " at " + std::to_string(ratio) + "x");
            const int h = ListItemHeight(font);
            QImage image(QSize(400, h) * ratio, QImage::Format_RGB32);
            // The image is sized in device pixels; setting the ratio makes the painter work in
            // logical coordinates.
            image.setDevicePixelRatio(ratio);
            image.fill(Qt::white);
            QPainter painter(&image);
            TCanvas canvas(&painter, TRect(0, 0, 400, h));
            AssignQFont(canvas.Font(), font);
            canvas.Brush().SetColor(clWhite);
            int width = canvas.TextWidth(value);
            // The width starts as the measured text width, and the editor adjusts it in place to
            // add room for its sample.
            editor->ListMeasureWidth(value, &canvas, width);
            editor->ListDrawValue(value, &canvas, TRect(0, 0, 400, h), false);
            // The painter is ended before the pixels are read.
            painter.end();
            int drawn = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (image.pixel(x, y) != qRgb(255, 255, 255))
                        drawn = std::max(drawn, x / ratio + 1);
            // The lower bound fails if the editor draws next to nothing or measures far wider than
            // it draws.
            EXPECT_GT(drawn, width / 2);
            EXPECT_LE(drawn, width);
        }
}

TEST(VCLEditorsDrawing, CheckBoxesShowStateAndEditability)
{
    // The classic frame: a tick for checked, grey inside for mixed or disabled.
    Surface on(16, 16), off(16, 16), mixed(16, 16), disabled(16, 16);
    DrawCheckBox(*on.Canvas, TRect(0, 0, 16, 16), TCheckBoxState::cbChecked, true);
    DrawCheckBox(*off.Canvas, TRect(0, 0, 16, 16), TCheckBoxState::cbUnchecked, true);
    DrawCheckBox(*mixed.Canvas, TRect(0, 0, 16, 16), TCheckBoxState::cbGrayed, true);
    DrawCheckBox(*disabled.Canvas, TRect(0, 0, 16, 16), TCheckBoxState::cbUnchecked, false);
    // Pixel (6, 9) lies inside the tick: the window text colour when checked, the window colour
    // when unchecked.
    EXPECT_EQ(on.At(6, 9), ColorToRGB(clWindowText));
    EXPECT_EQ(off.At(6, 9), ColorToRGB(clWindow));
    EXPECT_EQ(mixed.At(3, 3), ColorToRGB(clBtnFace));
    EXPECT_EQ(disabled.At(3, 3), ColorToRGB(clBtnFace));
    // The top-left of the frame is drawn in the button shadow colour.
    EXPECT_EQ(off.At(1, 1), ColorToRGB(clBtnShadow));
}

TEST(VCLEditorsDrawing, QtFontsBecomeClassLibraryFonts)
{
    QFont f("Arial");
    f.setPointSize(12);
    f.setBold(true);
    f.setItalic(true);
    TFont font;
    AssignQFont(font, f);
    EXPECT_EQ(font.Name(), "Arial");
    EXPECT_EQ(font.Size(), 12);
    // Bold and italic arrive together as one style set.
    EXPECT_EQ(font.Style(), fsBold | fsItalic);
}

// The real dialogs: they start from the value and hand back what the user accepted.
TEST(VCLEditorDialogs, TheColourAndFontDialogsStartFromTheValue)
{
    QColor seen;
    // The timer fires only once ExecuteColorDialog is blocking in its modal loop. ASSERT_TRUE
    // inside the lambda returns from the lambda only, not from the test.
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dlg);
        seen = dlg->currentColor();
        dlg->setCurrentColor(QColor(0, 128, 255));
        dlg->accept();
    });
    TColor color = clRed;
    EXPECT_TRUE(ExecuteColorDialog(color));
    // The dialog opened on the red that was passed in.
    EXPECT_EQ(seen, QColor(255, 0, 0));
    // The accepted colour is written back into the argument.
    EXPECT_EQ(color, RGB(0, 128, 255));

    QString size;
    QTimer::singleShot(0, [&] {
        auto* dlg = dynamic_cast<TFontDialogForm*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dlg);
        size = dlg->SizeEdit->text();
        dlg->SizeEdit->setText("20");
        // The size is edited and then rejected, so the function returns false and the font keeps
        // 11.
        dlg->reject();
    });
    TFont font;
    font.SetSize(11);
    EXPECT_FALSE(ExecuteFontDialog(font));
    EXPECT_EQ(size, "11");
    EXPECT_EQ(font.Size(), 11);
}

// The Font editor through the real dialog: a face that is not installed keeps its name when only
// the size changes, and takes the face the user picks, the one drawn in its place included.
TEST(VCLEditorDialogs, TheFontEditorKeepsAnUninstalledFaceUnlessAnotherIsPicked)
{
    const QString absent = "Quorlin Absent Face";
    // The test depends on this family being missing, so that Qt draws a substitute, whose name is
    // read from QFontInfo.
    ASSERT_FALSE(QFontDatabase::hasFamily(absent));
    const QString standIn = QFontInfo(QFont(absent)).family();
    auto designer = std::make_shared<TTestDesigner>();
    TSeStyleObject obj(nullptr);
    auto editor = EditorFor<TFontProperty>(designer, {&obj}, "Font");
    // The Font editor is pointed at the real dialog here and cleared again at the end of the test.
    TFontProperty::DialogFunc() = ExecuteFontDialog;
    // The first pass changes only the size. The second also selects the substitute face in the
    // face list.
    for (const bool pickStandIn : {false, true}) {
        SCOPED_TRACE(pickStandIn);
        obj.Font()->SetName(absent);
        obj.Font()->SetSize(9);
        QTimer::singleShot(0, [&] {
            auto* dlg = dynamic_cast<TFontDialogForm*>(QApplication::activeModalWidget());
            ASSERT_TRUE(dlg);
            if (pickStandIn)
                dlg->FaceList->setCurrentItem(dlg->FaceList->findItems(standIn, Qt::MatchExactly).value(0));
            dlg->SizeEdit->setText("12");
            dlg->accept();
        });
        // Edit blocks in the dialog until the queued timer closes it.
        editor->Edit();
        EXPECT_EQ(obj.Font()->Size(), 12);
        EXPECT_EQ(obj.Font()->Name(), pickStandIn ? standIn : absent);
    }
    TFontProperty::DialogFunc() = nullptr;
}

TEST(VCLEditorsDrawing, BrushAndPenSamplesInTheList)
{
    auto designer = std::make_shared<TTestDesigner>();
    TPen pen;
    TBrush brush;
    auto penStyle = EditorFor<TPenStyleProperty>(designer, {&pen}, "Style");
    auto brushStyle = EditorFor<TBrushStyleProperty>(designer, {&brush}, "Style");
    const int h = 16;
    // The surface is returned by pointer so its bitmap and canvas still exist when the caller
    // reads pixels.
    auto draw = [&](ICustomPropertyListDrawing& editor, const QString& value) {
        auto s = std::make_unique<Surface>(120, h);
        s->Canvas->Brush().SetColor(clWhite);
        editor.ListDrawValue(value, s->Canvas.get(), TRect(0, 0, 120, h), false);
        return s;
    };
    const TColor text = ColorToRGB(clWindowText), window = ColorToRGB(clWindow);
    // A solid brush fills the sample's centre with the text colour; a clear brush leaves the
    // window colour.
    EXPECT_EQ(draw(*brushStyle, "bsSolid")->At(h / 2, h / 2), text);
    EXPECT_EQ(draw(*brushStyle, "bsClear")->At(h / 2, h / 2), window);
    EXPECT_EQ(draw(*penStyle, "psSolid")->At(h, h / 2), text);
    EXPECT_EQ(draw(*penStyle, "psSolid")->At(h, h / 2 + 1), text); // two lines thick
    EXPECT_EQ(draw(*penStyle, "psClear")->At(h, h / 2), window);

    // The review picture: every brush sample beside every pen sample, unselected and selected.
    QImage img(2 * 140, 8 * h, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    TCanvas canvas(&p, TRect(0, 0, img.width(), img.height()));
    QStringList brushes, pens;
    brushStyle->GetValues([&](const QString& v) { brushes << v; });
    penStyle->GetValues([&](const QString& v) { pens << v; });
    // The pen editor lists seven styles.
    EXPECT_EQ(pens.size(), 7);
    for (int i = 0; i < brushes.size(); ++i) {
        // Row 2 is drawn as selected. The caller sets the highlight brush and text colour itself
        // before each call.
        canvas.Brush().SetColor(i == 2 ? ColorToRGB(clHighlight) : clWhite);
        canvas.Font().SetColor(i == 2 ? clHighlightText : clWindowText);
        // Brush samples fill the left 140-pixel column, one row of height h each, and pen samples
        // fill the right column.
        brushStyle->ListDrawValue(brushes[i], &canvas, TRect(0, i * h, 140, (i + 1) * h), i == 2);
    }
    for (int i = 0; i < pens.size(); ++i) {
        canvas.Brush().SetColor(i == 2 ? ColorToRGB(clHighlight) : clWhite);
        canvas.Font().SetColor(i == 2 ? clHighlightText : clWindowText);
        penStyle->ListDrawValue(pens[i], &canvas, TRect(140, i * h, 280, (i + 1) * h), i == 2);
    }
    p.end();
    // The picture is saved only for people to inspect; no check reads it back.
    img.save(ReviewPicturePath("editors-brush-pen-samples.png"));
}

} // namespace
