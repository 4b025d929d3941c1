// Forms on screens of their own scale: this program runs on two offscreen screens (TwoScreens.json),
// "one" of device pixel ratio 1 and "two" of ratio 2 at its right; elsewhere (on X, say) its tests
// skip.
#include "../ViewerTestSupport.h"
#include "RuntimeTestStyles.h"
#include "fmx/runtime/PopupForm.h"
#include "fmx/runtime/ScenePainter.h"
#include "viewers/fmx/Brannoc.h"
#include "viewers/fmx/Pellith.h"
#include "viewers/fmx/ViewerStartup.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

using namespace testing_styles;

namespace {

QScreen* Screen(int index) { return QGuiApplication::screens().value(index); }

// Whether the screens of TwoScreens.json are there: two, of ratios 1 and 2.
bool TheScreensAreThere()
{
    return QGuiApplication::screens().size() == 2 && Screen(0)->devicePixelRatio() == 1 && Screen(1)->devicePixelRatio() == 2;
}

// Skips where the platform offers other screens.
class ScreenScale : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!TheScreensAreThere())
            GTEST_SKIP() << "needs the two screens of TwoScreens.json (QT_QPA_PLATFORM=offscreen:configfile=...), not the "
                         << QGuiApplication::screens().size() << " screen(s) of the '"
                         << QGuiApplication::platformName().toStdString() << "' platform";
    }
};

// Puts a form on a screen and shows it.
void ShowOn(TFmxForm& form, int screen)
{
    form.setScreen(Screen(screen));
    form.move(Screen(screen)->geometry().topLeft() + QPoint(50, 50));
    form.show();
    QCoreApplication::processEvents();
}

// The combo box of Brannoc's edits.
TChoiceBox* ComboBox(TBrannocFrm& form)
{
    TChoiceBox* combo = nullptr;
    ForEachControl(form, [&](TFmxControl& control) {
        if (auto* b = dynamic_cast<TChoiceBox*>(&control); b && b->ClassName() == "TComboBox")
            combo = b;
    });
    return combo;
}

// 'box': a picture of 10 x 10 logical pixels at the top left whose pictures differ by scale:
// red at 1x, green at 1.5x, and at 2x columns a pixel wide, blue and white by turns.
QString PictureStyle()
{
    QImage stripes(20, 20, QImage::Format_ARGB32);
    for (int x = 0; x < 20; ++x)
        for (int y = 0; y < 20; ++y)
            stripes.setPixel(x, y, x % 2 ? 0xFFFFFFFF : 0xFF0000FF);
    return Container(ImageResource("pic.png", {{1, Picture(10, 10, 0xFFFF0000)}, {1.5, Picture(15, 15, 0xFF00FF00)}, {2, stripes}}) +
                     R"(  object TLayout
    StyleName = 'box'
    object TStyleObject
      Align = None
      Width = 10
      Height = 10
      SourceLookup = 'pic.png'
      SourceRect.Rect = '(0,0,10,10)'
      SourceRect15x.Rect = '(0,0,15,15)'
      SourceRect20x.Rect = '(0,0,20,20)'
    end
  end
)");
}

} // namespace

// Asked for (as CTest runs it), the screens are there: so the other tests never skip there.
TEST(ScreenScaleSetup, TheScreensAskedForAreThereWithTheirRatios)
{
    if (!qEnvironmentVariable("QT_QPA_PLATFORM").contains(QLatin1String("TwoScreens.json")))
        GTEST_SKIP() << "the platform was not asked for TwoScreens.json";
    ASSERT_EQ(QGuiApplication::screens().size(), 2);
    EXPECT_EQ(Screen(0)->devicePixelRatio(), 1);
    EXPECT_EQ(Screen(1)->devicePixelRatio(), 2);
}

// Without a forced scale a form draws at its screen's ratio, with one at that scale instead: one
// logical pixel is that many device pixels, and the picture of that scale is drawn pixel for
// pixel (the 2x stripes stay sharp, nothing is stretched).
TEST_F(ScreenScale, FormsDrawThePicturesOfTheirScalePixelForPixel)
{
    StyleScope scope;
    TStyleManager::SetStyle(ParseStyleText(PictureStyle(), TStyleReadMode::Strict));
    struct Case {
        int Screen;
        double Forced;
        double Scale;
        QSize Widget, Pixels;
        QRgb First, Second; // the pixels (0, 5) and (1, 5)
    } cases[] = {
        {0, 0, 1, {40, 30}, {40, 30}, 0xFFFF0000, 0xFFFF0000},
        {1, 0, 2, {40, 30}, {80, 60}, 0xFF0000FF, 0xFFFFFFFF},
        {1, 1.5, 1.5, {30, 23}, {60, 46}, 0xFF00FF00, 0xFF00FF00},
        {1, 2, 2, {40, 30}, {80, 60}, 0xFF0000FF, 0xFFFFFFFF},
        {0, 1.5, 1.5, {60, 45}, {60, 45}, 0xFF00FF00, 0xFF00FF00},
        {0, 2, 2, {80, 60}, {80, 60}, 0xFF0000FF, 0xFFFFFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "screen " << c.Screen << " forced " << c.Forced);
        TFmxForm form;
        form.SetClientSize(40, 30);
        form.SetForcedScale(c.Forced);
        auto* box = new TPanel(&form);
        box->SetStyleLookup("box");
        box->SetAlign(TAlignLayout::Client);
        ShowOn(form, c.Screen);
        EXPECT_EQ(form.FormScale(), c.Scale);
        EXPECT_EQ(form.size(), c.Widget);
        EXPECT_EQ(box->BoundsRect(), QRectF(0, 0, 40, 30));
        const QImage image = form.grab().toImage();
        EXPECT_EQ(image.size(), c.Pixels);
        EXPECT_EQ(image.pixel(0, 5), c.First);
        EXPECT_EQ(image.pixel(1, 5), c.Second);
        // The picture ends at 10 logical pixels.
        EXPECT_EQ(image.pixel(int(10 * c.Scale) + 1, 5), 0xFFFFFFFF);
    }
}

// Clicks land on the control under them whatever the scale, and a form moved to a screen of
// another ratio takes it (a forced scale stays, its window keeps its size in device pixels).
TEST_F(ScreenScale, InputAndMovesBetweenScreensFollowTheScale)
{
    StyleScope scope;
    for (double forced : {0.0, 1.5}) {
        SCOPED_TRACE(forced);
        TFmxForm form;
        form.SetClientSize(200, 100);
        form.SetForcedScale(forced);
        auto* button = new TButton(&form);
        button->SetPosition(120, 60);
        button->SetSize(40, 20);
        int clicks = 0;
        button->OnClick = [&] { ++clicks; };
        ShowOn(form, 1);
        EXPECT_EQ(form.FormScale(), forced > 0 ? forced : 2);
        Click(*button, QPointF(2, 2));
        Click(*button, QPointF(38, 18));
        Click(*button, QPointF(-3, 10)); // beside it
        EXPECT_EQ(clicks, 2);
        const QSize pixels = form.size() * form.devicePixelRatio();
        form.move(Screen(0)->geometry().topLeft() + QPoint(50, 50));
        QCoreApplication::processEvents();
        ASSERT_EQ(form.screen(), Screen(0));
        EXPECT_EQ(form.FormScale(), forced > 0 ? forced : 1);
        EXPECT_EQ(form.size() * form.devicePixelRatio(), forced > 0 ? pixels : QSize(200, 100));
        Click(*button, QPointF(20, 10));
        EXPECT_EQ(clicks, 3);
    }
}

// A window given another size (by the user, or by a resize alone) keeps it when moved to a
// screen of another ratio and back: its logical size stays, and with a forced scale its size in
// device pixels.
TEST_F(ScreenScale, AResizedWindowKeepsItsSizeAcrossScreens)
{
    StyleScope scope;
    for (double forced : {0.0, 1.5})
        for (bool asked : {true, false}) {
            SCOPED_TRACE(testing::Message() << "forced " << forced << (asked ? ", sized" : ", resized only"));
            TFmxForm form;
            if (asked)
                form.SetClientSize(200, 100);
            else
                form.resize(120, 90);
            form.SetForcedScale(forced);
            ShowOn(form, 1);
            form.resize(300, 150); // widget points on the screen of ratio 2
            QCoreApplication::processEvents();
            const QSizeF logical = forced > 0 ? QSizeF(400, 200) : QSizeF(300, 150);
            EXPECT_EQ(form.ControlHost().ClientSize(), logical);
            const QSize pixels = form.size() * form.devicePixelRatio();
            EXPECT_EQ(pixels, QSize(600, 300));
            for (int screen : {0, 1}) {
                SCOPED_TRACE(screen);
                form.move(Screen(screen)->geometry().topLeft() + QPoint(60, 60));
                QCoreApplication::processEvents();
                ASSERT_EQ(form.screen(), Screen(screen));
                EXPECT_EQ(form.ControlHost().ClientSize(), logical);
                EXPECT_EQ(form.size() * form.devicePixelRatio(), forced > 0 ? pixels : logical.toSize() * (screen + 1));
            }
        }
}

namespace {

// The scale of the picture the first picture part with a 2x rectangle of a control's look is drawn with.
double PictureScale(TStyledControl& control)
{
    TSceneNode* scene = control.PrepareScene();
    if (!scene)
        return 0;
    const TSceneNode* found = nullptr;
    std::function<void(const TSceneNode&)> walk = [&](const TSceneNode& n) {
        for (int i = 0; i < n.ChildCount() && !found; ++i) {
            if (n.Child(i).Kind() == TNodeKind::Picture && n.Child(i).IsSet("SourceRect20x"))
                found = &n.Child(i);
            walk(n.Child(i));
        }
    };
    walk(*scene);
    return found ? ChoosePicture(*found, control.State(), control.Scale()).Bitmap.Scale : 0;
}

} // namespace

// Brannoc and Pellith on the screen of ratio 2: without a token at 2 with the 2x pictures, its
// corners drawn pixel for pixel from the style's picture; with "@@15" at 1.5 with the 1.5x ones,
// the window as many device pixels large. Their popups draw as the form does.
TEST_F(ScreenScale, ViewersDrawAtTheScreensScaleOrTheToken)
{
    StyleScope scope;
    const QString style = ExportedStyles + "/DefaultFMXWinModernDarkStyle.style";
    struct Case {
        QStringList Tokens;
        double Scale;
        QSize Pixels;
    } cases[] = {
        {{}, 2, {1388, 980}},
        {{"@@15"}, 1.5, {1042, 736}}, // 694 x 490 at 1.5 in whole widget pixels of 2
        {{"@@20"}, 2, {1388, 980}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Tokens.join(' ').toStdString());
        QString error;
        auto form = StartBrannoc(QStringList{style} + c.Tokens, error);
        ASSERT_NE(form, nullptr) << error.toStdString();
        ShowOn(*form, 1);
        EXPECT_EQ(form->FormScale(), c.Scale);
        form->TabControl1->SetTabIndex(5);
        TButton* button = nullptr;
        ForEachControl(*form->TabControl1->Tab(5), [&](TFmxControl& control) {
            if (auto* b = dynamic_cast<TButton*>(&control); b && !button && b->ClassName() == "TButton")
                button = b;
        });
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(PictureScale(*button), c.Scale);
        const QImage image = form->grab().toImage();
        EXPECT_EQ(image.size(), c.Pixels);
        if (c.Scale == 2) {
            // The button's top left corner shows its 2x picture's own pixels where they are opaque.
            TSceneNode* background = button->PrepareScene()->FindStyleResource("background");
            ASSERT_NE(background, nullptr);
            const TPictureChoice picture = ChoosePicture(*background, button->State(), 2);
            ASSERT_NE(picture.Bitmap.Image, nullptr);
            const TBoundsF r = background->Bounds("SourceRect20x");
            EXPECT_EQ(picture.Source, QRectF(QPointF(r.Left, r.Top), QPointF(r.Right, r.Bottom)));
            const QPoint origin = (button->AbsoluteRect().topLeft() * 2).toPoint();
            int compared = 0;
            for (int y = 0; y < int(picture.Margins.Top); ++y)
                for (int x = 0; x < int(picture.Margins.Left); ++x) {
                    const QRgb want = picture.Bitmap.Image->pixel(int(picture.Source.left()) + x, int(picture.Source.top()) + y);
                    if (qAlpha(want) == 255) {
                        EXPECT_EQ(image.pixel(origin + QPoint(x, y)), want) << x << "," << y;
                        ++compared;
                    }
                }
            EXPECT_GT(compared, 0);
        }
        // The combo box's list draws as the form does.
        form->TabControl1->SetTabIndex(1);
        TChoiceBox* combo = ComboBox(*form);
        ASSERT_NE(combo, nullptr);
        TPopupForm* list = OpenChoicePopup(*combo);
        EXPECT_EQ(list->FormScale(), c.Scale);
        list->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QString error;
    auto pellith = StartPellith({style, "@@10", "0", "buttonstyle", "@@platform"}, error);
    ASSERT_NE(pellith, nullptr) << error.toStdString();
    ShowOn(*pellith, 1);
    EXPECT_EQ(pellith->FormScale(), 2);
    EXPECT_EQ(pellith->size(), QSize(200, 200));
    EXPECT_EQ(pellith->grab().toImage().size(), QSize(400, 400));
    EXPECT_EQ(PictureScale(*pellith->Button1), 2);
}

// The screen's ratio of 2 draws the form and its popups exactly as a forced scale of 2 does on
// a screen of 1.
TEST_F(ScreenScale, TheScreensRatioDrawsAsTheSameForcedScale)
{
    StyleScope scope;
    const QString style = ExportedStyles + "/DefaultFMXAndroidLStyle.style";
    QImage pictures[2][2]; // [way][form, list]
    for (int way = 0; way < 2; ++way) {
        QString error;
        auto form = StartBrannoc(way == 0 ? QStringList{style} : QStringList{style, "@@20"}, error);
        ASSERT_NE(form, nullptr) << error.toStdString();
        ShowOn(*form, way == 0 ? 1 : 0);
        ASSERT_EQ(form->FormScale(), 2);
        form->TabControl1->SetTabIndex(1);
        pictures[way][0] = form->grab().toImage();
        TChoiceBox* combo = ComboBox(*form);
        ASSERT_NE(combo, nullptr);
        TPopupForm* list = OpenChoicePopup(*combo);
        EXPECT_EQ(list->screen(), Screen(way == 0 ? 1 : 0));
        pictures[way][1] = list->grab().toImage();
        list->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(pictures[0][i].size(), pictures[1][i].size()) << i;
        EXPECT_TRUE(pictures[0][i].convertToFormat(QImage::Format_ARGB32) == pictures[1][i].convertToFormat(QImage::Format_ARGB32)) << i;
    }
}
