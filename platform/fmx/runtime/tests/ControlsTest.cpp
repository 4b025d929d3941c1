/*
 * Checks styled controls against the fallback style and against styles parsed from text. Each test
 * builds controls on a FormFixture form and sets sizes, values or orientation. It then calls
 * PrepareScene, directly or through Part, and reads the bounds and properties of the named style
 * parts. TStyleManager::SetStyle is global, so every test that installs a style sets it back to
 * nullptr at its end, and later tests see the fallback style again. Keys are sent to the form, so
 * focus and caret handling run as in use.
 */
#include "RuntimeTestStyles.h"
#include "TestPrint.h"
#include "fmx/runtime/Controls.h"
#include "fmx/runtime/ScenePainter.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace testing_styles;

namespace {

// Builds the control's scene and finds a style part by name. The result is null when PrepareScene
// yields no scene or the part is absent.
TSceneNode* Part(TStyledControl& c, const QString& name)
{
    TSceneNode* scene = c.PrepareScene();
    return scene ? scene->FindStyleResource(name, true) : nullptr;
}

} // namespace

TEST(Controls, FormScaleMultipliesEveryGeometry)
{
    // Scale 2: the form's 200 by 100 geometry shows as 400 by 200 pixels.
    FormFixture f(2);
    auto* panel = new TPanel(&f.form);
    panel->SetAlign(TAlignLayout::Client);
    // The padding leaves the panel's own rect at 0,0,200,100. The 190 by 90 inside starts at 5,5,
    // so the centred button lands at 5+(190-50)/2 = 75 and 5+(90-20)/2 = 40.
    panel->SetPadding(5, 5, 5, 5);
    auto* button = new TButton(panel);
    button->SetSize(50, 20);
    button->SetAlign(TAlignLayout::Center);
    EXPECT_EQ(f.form.size(), QSize(400, 200));
    EXPECT_EQ(panel->AbsoluteRect(), QRectF(0, 0, 200, 100));
    EXPECT_EQ(button->AbsoluteRect(), QRectF(75, 40, 50, 20));
    EXPECT_EQ(button->Scale(), 2);
    // A press at the button's pixels reaches it through the form.
    EXPECT_EQ(f.form.ControlHost().ObjectAtPoint(QPointF(100, 50)), button);
}

TEST(Controls, ProgressIndicatorGrowsWithTheValue)
{
    FormFixture f;
    auto* bar = new TProgressBar(&f.form);
    // The indicator's length works out as (extent - 2) * value / 100. Across the 102 wide bar, 50
    // gives 50 and 100 gives 100. Across the 20 high bar, 50 gives (20-2)/2 = 9.
    bar->SetSize(102, 20);
    struct Case {
        TOrientation Orientation;
        double Value;
        const char* Indicator;
        const char* Other;
        double Length;
    } cases[] = {
        {TOrientation::Horizontal, 0, "hindicator", "vtrack", 0},
        {TOrientation::Horizontal, 50, "hindicator", "vtrack", 50},
        {TOrientation::Horizontal, 100, "hindicator", "vtrack", 100},
        {TOrientation::Vertical, 50, "vindicator", "htrack", 9},
    };
    for (const Case& c : cases) {
        bar->SetOrientation(c.Orientation);
        bar->SetValue(c.Value);
        TSceneNode* indicator = Part(*bar, c.Indicator);
        ASSERT_NE(indicator, nullptr);
        const QRectF r = indicator->BoundsRect;
        EXPECT_DOUBLE_EQ(c.Orientation == TOrientation::Horizontal ? r.width() : r.height(), c.Length) << c.Value;
        // The track of the other orientation stays hidden.
        EXPECT_FALSE(Part(*bar, c.Other)->Boolean("Visible"));
    }
    // The value is clamped to the maximum of 100.
    bar->SetValue(500);
    EXPECT_EQ(bar->Value(), 100);
}

TEST(Controls, TrackBarThumbFollowsTheValueAndTheMouse)
{
    FormFixture f;
    auto* bar = new TTrackBar(&f.form);
    bar->SetSize(120, 20);
    int changes = 0;
    bar->OnChange = [&] { ++changes; };
    bar->SetValue(50);
    bar->PrepareScene();
    // The fallback track has margins 2; the thumb is as long as the bar is thick.
    EXPECT_EQ(bar->ThumbRect(), QRectF(50, 0, 20, 20));
    EXPECT_DOUBLE_EQ(Part(*bar, "highlight")->BoundsRect.width(), 58);
    // A press at x 12 falls left of the thumb and sets the value to 0. That is the second change
    // after SetValue(50), so OnChange has run twice.
    Click(*bar, QPointF(12, 10));
    EXPECT_EQ(bar->Value(), 0);
    EXPECT_EQ(changes, 2);
    bar->SetOrientation(TOrientation::Vertical);
    bar->SetSize(20, 120);
    bar->SetValue(100);
    bar->PrepareScene();
    // In vertical orientation the maximum puts the thumb at 120 - 2 - 20 = 98.
    EXPECT_EQ(bar->ThumbRect(), QRectF(0, 98, 20, 20));
}

TEST(Controls, ClicksToggleChecksAndRadioGroups)
{
    FormFixture f;
    auto* check = new TCheckBox(&f.form);
    check->SetSize(100, 20);
    auto* r1 = new TRadioButton(&f.form);
    r1->SetPosition(0, 30);
    r1->SetSize(100, 20);
    auto* r2 = new TRadioButton(&f.form);
    r2->SetPosition(0, 60);
    r2->SetSize(100, 20);
    auto* sw = new TSwitch(&f.form);
    sw->SetPosition(120, 0);
    sw->SetSize(60, 25);

    Click(*check);
    EXPECT_TRUE(check->IsChecked());
    // Opacity 1 means the check mark is fully shown right after the click.
    EXPECT_EQ(Part(*check, "checkmark")->Float("Opacity"), 1); // the check mark's animation ran
    Click(*check);
    EXPECT_FALSE(check->IsChecked());
    // Both radio buttons share one parent, so checking r2 unchecks r1.
    Click(*r1);
    Click(*r2);
    EXPECT_FALSE(r1->IsChecked());
    EXPECT_TRUE(r2->IsChecked());
    Click(*sw);
    EXPECT_TRUE(sw->IsChecked());
    TSceneNode* thumb = Part(*sw, "thumb");
    // Once checked, the switch's thumb has moved towards the right of the 60 wide control.
    EXPECT_GT(thumb->BoundsRect.left(), 30);
}

TEST(Controls, ButtonsShowTheirTextAndSpeedButtonGroupsStayPressed)
{
    FormFixture f;
    auto* button = new TButton(&f.form);
    button->SetText("Press");
    button->SetSize(80, 25);
    EXPECT_EQ(Part(*button, "text")->String("Text"), "Press");
    int clicks = 0;
    button->OnClick = [&] { ++clicks; };
    Click(*button);
    EXPECT_EQ(clicks, 1);
    // The button is no longer pressed once the mouse is released.
    EXPECT_FALSE(button->IsPressed());

    TSpeedButton* group[3];
    for (int i = 0; i < 3; ++i) {
        group[i] = new TSpeedButton(&f.form);
        group[i]->SetPosition(i * 40, 40);
        group[i]->SetSize(40, 25);
        // Buttons that stay pressed and share the group name "g" act as one group. Pressing one
        // releases the others.
        group[i]->SetStaysPressed(true);
        group[i]->SetGroupName("g");
    }
    Click(*group[1]);
    Click(*group[2]);
    EXPECT_FALSE(group[1]->IsPressed());
    EXPECT_TRUE(group[2]->IsPressed());
}

TEST(Controls, EditTakesItsColoursFontAndPlaceFromTheStyle)
{
    FormFixture f(2);
    auto* edit = new TEdit(&f.form);
    edit->SetSize(100, 30);
    edit->SetText("Text");
    auto* next = new TButton(&f.form);
    next->SetPosition(0, 50);
    next->SetSize(50, 20);
    const TEditorControl::TEditLook look = edit->Look();
    // The content's margins (3,2,3,2) and the buttons' strip of 2 at the right.
    EXPECT_EQ(look.Place, QRectF(3, 2, 92, 26));
    EXPECT_EQ(look.Text, QColor(0x1B, 0x1B, 0x1B));
    EXPECT_EQ(look.Font.pixelSize(), 12);
    // A click focuses it and puts the caret where it was; typing goes there.
    Click(*edit, QPointF(3, 15));
    EXPECT_TRUE(edit->State().IsFocused);
    EXPECT_EQ(edit->CaretPosition(), 0);
    QTest::keyClicks(&f.form, "My");
    EXPECT_EQ(edit->Text(), "MyText");
    QTest::keyClick(&f.form, Qt::Key_End);
    // From the end, two Shift+Left presses select the last two characters of "MyText".
    QTest::keyClick(&f.form, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(&f.form, Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(edit->SelText(), "xt");
    QTest::keyClick(&f.form, Qt::Key_Backspace);
    EXPECT_EQ(edit->Text(), "MyTe");
    // Tab moves the focus to the button created after the edit.
    QTest::keyClick(&f.form, Qt::Key_Tab); // the focus goes on
    EXPECT_FALSE(edit->State().IsFocused);
    EXPECT_TRUE(next->IsFocused());
}

TEST(Controls, StyleLookupAndStyleChangesRebuildTheScene)
{
    FormFixture f;
    auto* button = new TButton(&f.form);
    button->SetSize(80, 25);
    button->PrepareScene();
    EXPECT_EQ(button->AppliedStyle().Book, &TStyleManager::FallbackStyle());
    TStyleManager::SetStyle(ParseStyleText(Container(R"(  object TLayout
    StyleName = 'custom'
  end
)")));
    // The lookup "CUSTOM" finds the style named 'custom', so case does not matter.
    button->SetStyleLookup("CUSTOM");
    button->PrepareScene();
    EXPECT_EQ(button->AppliedStyle().Object->StyleName(), "custom");
    // Without an installed style the control rebuilds from the fallback style again.
    TStyleManager::SetStyle(nullptr);
    button->PrepareScene();
    EXPECT_EQ(button->AppliedStyle().Book, &TStyleManager::FallbackStyle());
}

TEST(Controls, TrackBarReadsTheExportsThumbSizeAndThumbStyles)
{
    FormFixture f;
    TStyleManager::SetStyle(ParseStyleText(Container(R"(  object TLayout
    StyleName = 'trackbarstyle'
    FixedHeight = 20
    object TStyleTag
      StyleName = 'ThumbSize'
      Tag = 12
    end
    object TStyleObject
      StyleName = 'htrack'
      Align = VertCenter
      Height = 4
    end
    object TThumb
      StyleName = 'hthumb'
      Margins.Rect = '(-2,-2,-2,-2)'
      StyleLookup = 'hthumbbarstyle'
    end
  end
  object TButtonStyleObject
    StyleName = 'hthumbbarstyle'
    Width = 12
    Height = 20
    SourceRect.Rect = '(0,0,12,20)'
    PressedRect.Rect = '(12,0,24,20)'
  end
)")));
    auto* bar = new TTrackBar(&f.form);
    bar->SetSize(112, 30);
    bar->SetValue(100);
    TSceneNode* scene = bar->PrepareScene();
    ASSERT_NE(scene, nullptr);
    // The ThumbSize tag makes the thumb 12 wide, and the maximum value puts it at 112 - 12 = 100.
    // FixedHeight 20 is centred in the 30 high bar at y 5.
    EXPECT_EQ(bar->ThumbRect(), QRectF(100, 5, 12, 20)); // the fixed height, centred
    TSceneNode* thumb = scene->FindStyleResource("hthumb");
    // The thumb's StyleLookup brings in hthumbbarstyle as its single child.
    ASSERT_EQ(thumb->ChildCount(), 1);
    EXPECT_EQ(thumb->Child(0).Source().ClassName(), "TButtonStyleObject");
    // The point 106,15 lies inside the thumb's rect, so the press marks the thumb pressed and
    // ChoosePicture picks PressedRect.
    Press(*bar, QPointF(106, 15));
    bar->PrepareScene();
    EXPECT_TRUE(thumb->OwnState()->IsPressed);
    EXPECT_EQ(ChoosePicture(thumb->Child(0), *thumb->OwnState(), 1).RectName, "PressedRect");
    Release(*bar, QPointF(106, 15));
    // Releasing first keeps the bar from holding a press when the style is reset.
    TStyleManager::SetStyle(nullptr);
}

TEST(Controls, TabShowsTheArrangementOfItsSideWithTheCaption)
{
    FormFixture f;
    TStyleManager::SetStyle(ParseStyleText(Container(R"(  object TLayout
    StyleName = 'tabitemstyle'
    object TLayout
      StyleName = 'top'
      Align = Contents
      object TText
        StyleName = 'text'
        Align = Client
      end
    end
    object TLayout
      StyleName = 'bottom'
      Align = Contents
      object TText
        StyleName = 'text'
        Align = Client
      end
    end
  end
)")));
    // Each pass makes a fresh tab control. Only the layout named for its tab position shows, and
    // that layout's text carries the caption.
    for (TTabPosition position : {TTabPosition::Top, TTabPosition::Bottom}) {
        auto* tabs = new TTabControl(&f.form);
        tabs->SetTabPosition(position);
        tabs->AddTab("Page");
        TSceneNode* scene = tabs->TabButton(0)->PrepareScene();
        ASSERT_NE(scene, nullptr);
        const bool bottom = position == TTabPosition::Bottom;
        TSceneNode* shown = scene->FindStyleResource(bottom ? "bottom" : "top");
        EXPECT_TRUE(shown->Boolean("Visible"));
        EXPECT_FALSE(scene->FindStyleResource(bottom ? "top" : "bottom")->Boolean("Visible"));
        EXPECT_EQ(shown->FindStyleResource("text")->String("Text"), "Page");
        delete tabs;
    }
    TStyleManager::SetStyle(nullptr);
}

TEST(Controls, VerticalBarsTurnTheirStylesFixedSize)
{
    FormFixture f(1, 200, 200);
    TStyleManager::SetStyle(ParseStyleText(Container(R"(  object TLayout
    StyleName = 'trackbarstyle'
    FixedHeight = 20
  end
)")));
    auto* bar = new TTrackBar(&f.form);
    // When vertical, the style's FixedHeight of 20 acts as a fixed width, centred at x (30-20)/2 =
    // 5.
    bar->SetSize(30, 140);
    bar->SetOrientation(TOrientation::Vertical);
    EXPECT_EQ(bar->PrepareScene()->BoundsRect, QRectF(5, 0, 20, 140));
    bar->SetOrientation(TOrientation::Horizontal);
    bar->SetSize(140, 30);
    // When horizontal, the same 20 is a height, centred at y 5.
    EXPECT_EQ(bar->PrepareScene()->BoundsRect, QRectF(0, 5, 140, 20));
    TStyleManager::SetStyle(nullptr);
}

TEST(Controls, ChecksLeadTheirCaptionUnlessTheStyleAligns)
{
    FormFixture f;
    TStyleManager::SetStyle(ParseStyleText(Container(R"(  object TLayout
    StyleName = 'checkboxstyle'
    object TText
      StyleName = 'text'
      Align = Client
    end
  end
  object TLayout
    StyleName = 'radiobuttonstyle'
    object TText
      StyleName = 'text'
      Align = Client
      HorzTextAlign = Trailing
    end
  end
  object TLayout
    StyleName = 'labelstyle'
    object TText
      StyleName = 'text'
      Align = Client
    end
  end
  object TLayout
    StyleName = 'buttonstyle'
    object TText
      StyleName = 'text'
      Align = Client
    end
  end
)")));
    struct Case {
        TStyledControl* Control;
        // The values are enum indices of HorzTextAlign.
        int Align; // Center, Leading, Trailing
    } cases[] = {
        {new TCheckBox(&f.form), 1},
        {new TRadioButton(&f.form), 2},
        {new TLabel(&f.form), 0},
        {new TButton(&f.form), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Part(*c.Control, "text")->EnumIndex("HorzTextAlign"), c.Align) << qPrintable(c.Control->ClassName());
    TStyleManager::SetStyle(nullptr);
}

TEST(Controls, EditsWithoutColoursOfTheirOwnTakeThePlainEdits)
{
    FormFixture f;
    TStyleManager::SetStyle(ParseStyleText(Container(R"(  object TLayout
    StyleName = 'editstyle'
    object TBrushObject
      StyleName = 'foreground'
      Brush.Color = xFFF0F0F0
    end
  end
  object TLayout
    StyleName = 'dateeditstyle'
  end
)")));
    // The date edit finds its own dateeditstyle. That style has no foreground, so the text colour
    // comes from editstyle's foreground brush.
    auto* date = new TEdit(&f.form, "TDateEdit");
    date->SetSize(100, 30);
    date->PrepareScene();
    EXPECT_EQ(date->AppliedStyle().Object->StyleName(), "dateeditstyle");
    EXPECT_EQ(date->Look().Text, QColor(0xF0, 0xF0, 0xF0));
    TStyleManager::SetStyle(nullptr);
}
