/*
 * Checks that a styled button's hover and press animations run from real mouse input against a
 * test clock, that running animations ask the form for repaint frames only for their control's
 * rectangle and stop once done, and that focus and list and tree selection follow clicks and keys.
 * StateForm sets the style before it creates its two buttons and clears it when destroyed. Look
 * rebuilds the button's scene and reads the animated background. The tests move the clock by hand,
 * so each expected value follows from the durations in StateStyle.
 */
#include "RuntimeTestStyles.h"
#include "fmx/runtime/GalleryControls.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

// A button whose 'background' turns red over 0.2 seconds under the mouse and fades to half
// over 0.1 seconds while pressed.
const char* const StateStyle = R"(  object TLayout
    StyleName = 'buttonstyle'
    object TRectangle
      StyleName = 'background'
      Align = Contents
      Fill.Color = xFF000000
      object TColorAnimation
        Duration = 0.2
        Trigger = 'IsMouseOver=true'
        TriggerInverse = 'IsMouseOver=false'
        PropertyName = 'Fill.Color'
        StartValue = xFF000000
        StopValue = xFFFF0000
      end
      object TFloatAnimation
        Duration = 0.1
        Trigger = 'IsPressed=true'
        TriggerInverse = 'IsPressed=false'
        PropertyName = 'Opacity'
        StartValue = 1
        StopValue = 0.5
      end
    end
  end
)";

// The style is set in the constructor before either button exists, so both are built from
// StateStyle; other only gives the mouse a place to go that leaves button.
struct StateForm : testing_styles::FormFixture {
    StateForm() : FormFixture(1, 300, 200)
    {
        TStyleManager::SetStyle(ParseStyleText(testing_styles::Container(StateStyle)));
        button = new TButton(&form);
        button->SetPosition(100, 100);
        button->SetSize(80, 30);
        other = new TButton(&form);
        other->SetSize(80, 30);
    }
    ~StateForm() { TStyleManager::SetStyle(nullptr); }
    // The background's red and its opacity in hundredths.
    std::pair<int, int> Look()
    {
        // PrepareScene runs on every call, and the tests read values after each clock step, so a
        // read shows the animations at the clock's current time.
        const TSceneNode* b = button->PrepareScene()->FindStyleResource("background");
        // Opacity is read in hundredths, so 0.75 becomes 75.
        return {qRed(b->Color("Fill.Color")), int(std::lround(b->Float("Opacity") * 100))};
    }
    testing_styles::TestClock clock;
    TButton* button;
    TButton* other;
};

// Red and opacity within one step of the expected (half way falls either side).
testing::AssertionResult Near(std::pair<int, int> look, std::pair<int, int> expected)
{
    // A tolerance of one absorbs rounding: half of 255 is 127.5, which can land on 127 or 128.
    if (std::abs(look.first - expected.first) <= 1 && std::abs(look.second - expected.second) <= 1)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "(" << look.first << ", " << look.second << ") instead of (" << expected.first << ", "
                                       << expected.second << ")";
}

void MoveTo(TFmxControl& control, QPointF local = {-1, -1})
{
    // The move goes through the form's window, so hover comes from the host's own hit testing, not
    // from setting state directly.
    QTest::mouseMove(control.Form()->windowHandle(), testing_styles::FormPoint(control, local));
}

} // namespace

TEST(States, ButtonHoverAndPressFromMouseMovesRunTheirAnimations)
{
    using L = std::pair<int, int>;
    StateForm f;
    EXPECT_TRUE(Near(f.Look(), L(0, 100)));
    MoveTo(*f.button);
    EXPECT_TRUE(f.button->State().IsMouseOver);
    EXPECT_TRUE(Near(f.Look(), L(0, 100))); // the hover animation starts
    // Half of the 0.2 second hover animation gives half of red 255, about 128.
    f.clock.Now += 0.1;
    EXPECT_TRUE(Near(f.Look(), L(128, 100))); // half way
    f.clock.Now += 0.1;
    EXPECT_TRUE(Near(f.Look(), L(255, 100)));
    QTest::mousePress(&f.form, Qt::LeftButton, {}, testing_styles::FormPoint(*f.button));
    EXPECT_TRUE(f.button->State().IsPressed);
    // Pressing fades opacity from 1 to 0.5 over 0.1 seconds, so 0.05 seconds in gives 75.
    f.clock.Now += 0.05;
    EXPECT_TRUE(Near(f.Look(), L(255, 75)));
    f.clock.Now += 0.05;
    EXPECT_TRUE(Near(f.Look(), L(255, 50)));
    // Released and left half way: each runs back from where it was.
    QTest::mouseRelease(&f.form, Qt::LeftButton, {}, testing_styles::FormPoint(*f.button));
    EXPECT_FALSE(f.button->State().IsPressed);
    // The inverse trigger runs the fade back from 50, so 0.05 seconds later opacity is 75 again.
    f.clock.Now += 0.05;
    EXPECT_TRUE(Near(f.Look(), L(255, 75)));
    MoveTo(*f.other);
    EXPECT_FALSE(f.button->State().IsMouseOver);
    EXPECT_TRUE(f.other->State().IsMouseOver);
    // Leaving runs the red back from 255 over 0.2 seconds: 128 halfway, then 0.
    f.clock.Now += 0.1;
    EXPECT_TRUE(Near(f.Look(), L(128, 100)));
    f.clock.Now += 0.1;
    EXPECT_TRUE(Near(f.Look(), L(0, 100)));
}

TEST(States, RunningAnimationsAskTheFormForFrames)
{
    StateForm f;
    int frames = 0;
    QRectF asked;
    // The callback counts frame requests and keeps the last requested rectangle.
    f.form.ControlHost().OnAnimationFrame = [&](const QRectF& r) {
        ++frames;
        asked = r;
    };
    f.Look();
    // With nothing animating yet, reading the scene asks for no frame.
    EXPECT_EQ(frames, 0);
    MoveTo(*f.button);
    f.Look();
    EXPECT_GT(frames, 0);
    EXPECT_EQ(asked, QRectF(100, 100, 80, 30)); // the button alone paints again
    // One second is past both durations, so the hover animation has finished and asks for no more
    // frames.
    f.clock.Now += 1;
    frames = 0;
    f.Look();
    EXPECT_EQ(frames, 0);
}

TEST(States, FocusAndSelectionFollowInput)
{
    StateForm f;
    testing_styles::Click(*f.other);
    EXPECT_TRUE(f.other->State().IsFocused);
    // Tab moves focus off other.
    QTest::keyClick(&f.form, Qt::Key_Tab);
    EXPECT_FALSE(f.other->State().IsFocused);
    auto* list = new TListBox(&f.form);
    list->SetPosition(0, 40);
    list->SetSize(90, 60);
    list->AddItem("TListBoxHeader", "Header", {}, 20);
    TListBoxItem* a = list->AddItem("TListBoxItem", "A", {}, 20);
    TListBoxItem* b = list->AddItem("TListBoxItem", "B", {}, 20);
    testing_styles::Click(*a);
    EXPECT_EQ(list->Selected(), a);
    testing_styles::Click(*b);
    EXPECT_EQ(list->Selected(), b);
    EXPECT_FALSE(a->State().IsSelected);
    EXPECT_TRUE(b->State().IsSelected);
    // Control(0) is the header, the first item added.
    testing_styles::Click(*list->Control(0)); // a header is not selected
    EXPECT_EQ(list->Selected(), b);
    // The list box's own 'selection' lies under the selected item.
    TStyleManager::SetStyle(ParseStyleText(testing_styles::Container(R"(  object TLayout
    StyleName = 'listboxstyle'
    object TLayout
      StyleName = 'content'
      Align = Client
      Margins.Rect = '(2,2,2,2)'
      object TRectangle
        StyleName = 'selection'
      end
    end
  end
)")));
    auto* styled = new TListBox(&f.form);
    styled->SetPosition(100, 100);
    styled->SetSize(90, 60);
    styled->AddItem("TListBoxItem", "A", {}, 20);
    TListBoxItem* second = styled->AddItem("TListBoxItem", "B", {}, 20);
    testing_styles::Click(*second);
    const TSceneNode* selection = styled->PrepareScene()->FindStyleResource("selection");
    EXPECT_TRUE(selection->Boolean("Visible"));
    // The content margins of 2 give a width of 90 - 4 = 86, and the second item of 20 starts at 2
    // + 20 = 22.
    EXPECT_EQ(SceneRect(*selection), QRectF(2, 22, 86, 20));
    EXPECT_EQ(second->BoundsRect(), QRectF(2, 22, 86, 20));
    // With no selected item, the 'selection' part is hidden.
    styled->SetSelected(nullptr);
    EXPECT_FALSE(styled->PrepareScene()->FindStyleResource("selection")->Boolean("Visible"));
    auto* tree = new TTreeView(&f.form);
    tree->SetPosition(200, 0);
    tree->SetSize(100, 100);
    tree->SetItemHeight(20);
    tree->AddItem("One");
    tree->AddItem("Two");
    testing_styles::Click(*tree->Item(1));
    // The tree reports its selection as a row index, here the second row.
    EXPECT_EQ(tree->Selected(), 1);
    EXPECT_TRUE(tree->Item(1)->State().IsSelected);
    EXPECT_FALSE(tree->Item(0)->State().IsSelected);
}
