#include "RuntimeTestStyles.h"
#include "fmx/runtime/StepEdit.h"

#include <QApplication>
#include <QDate>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct Form : testing_styles::FormFixture {
    Form() : FormFixture(1, 300, 200) {}
};

// A time edit's style with stepping buttons of its own.
const char* const TimeEditStyle = R"(  object TLayout
    StyleName = 'timeeditstyle'
    object TLayout
      StyleName = 'content'
      Align = Client
    end
    object TGridLayout
      Align = Right
      Width = 20
      Orientation = Vertical
      ItemHeight = -1
      object TButton
        StyleName = 'upbutton'
      end
      object TButton
        StyleName = 'downbutton'
      end
    end
  end
)";

} // namespace

TEST(StepEdit, SpinBoxStepsByItsButtonKeysAndWheelAndStopsAtItsRange)
{
    Form f;
    auto* spin = new TSteppedEdit(&f.form, "TSpinBox", TStepKind::Number);
    spin->SetSize(200, 28);
    spin->SetSpinButtons(true);
    TButton* button = spin->SpinButton();
    spin->SetRange(0, 3);
    EXPECT_EQ(spin->Text(), "0");
    const QPointF up(button->BoundsRect().width() / 2, 4), down(button->BoundsRect().width() / 2, 24);
    for (int i = 0; i < 5; ++i)
        testing_styles::Click(*button, up);
    EXPECT_EQ(spin->Text(), "3"); // past its maximum it stays there
    testing_styles::Click(*button, down);
    EXPECT_EQ(spin->Text(), "2");
    testing_styles::Click(*spin);
    QTest::keyClick(&f.form, Qt::Key_Down);
    QTest::keyClick(&f.form, Qt::Key_Down);
    QTest::keyClick(&f.form, Qt::Key_Down);
    EXPECT_EQ(spin->Text(), "0");
    testing_styles::Wheel(*spin, 240);
    EXPECT_EQ(spin->Text(), "2");
    // Typed text past the range settles at its end when the focus leaves; text that is no
    // number goes back to the last value.
    spin->SelectAll();
    QTest::keyClicks(&f.form, "77");
    QTest::keyClick(&f.form, Qt::Key_Up);
    EXPECT_EQ(spin->Text(), "3");
    spin->SelectAll();
    QTest::keyClicks(&f.form, "x");
    QTest::keyClick(&f.form, Qt::Key_Return);
    EXPECT_EQ(spin->Text(), "3");
}

TEST(StepEdit, DatesStepByDaysAndTimesByMinutes)
{
    Form f;
    TStyleManager::SetStyle(ParseStyleText(testing_styles::Container(TimeEditStyle)));
    auto* date = new TSteppedEdit(&f.form, "TDateEdit", TStepKind::Date);
    date->SetSize(200, 28);
    date->SetValue(double(QDate(2026, 12, 31).toJulianDay()));
    auto* time = new TSteppedEdit(&f.form, "TTimeEdit", TStepKind::Time);
    time->SetPosition(0, 40);
    time->SetSize(200, 28);
    time->SetValue(23 * 3600 + 58 * 60);
    // Its style has neither arrow nor stepping buttons: a press opens the picker, so it takes
    // the focus by keys.
    f.form.ControlHost().SetFocused(date);
    QTest::keyClick(&f.form, Qt::Key_Up);
    EXPECT_EQ(date->Text(), "2027-01-01");
    testing_styles::Wheel(*date, -120);
    EXPECT_EQ(date->Text(), "2026-12-31");
    testing_styles::Click(*time);
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(&f.form, Qt::Key_Up);
    EXPECT_EQ(time->Text(), "23:59:59"); // the day's last second is its end
    QTest::keyClick(&f.form, Qt::Key_PageDown);
    EXPECT_EQ(time->Text(), "23:49:59");
    testing_styles::Click(*time, QPointF(190, 21)); // the style's down button
    EXPECT_EQ(time->Text(), "23:48:59");
    testing_styles::Click(*time, QPointF(190, 7));
    EXPECT_EQ(time->Text(), "23:49:59");
    TStyleManager::SetStyle(nullptr);
}

// Every part of an edit's style keeps its role: the style's own stepping buttons step, its
// arrow opens the picker, and the edit adds a spin button of its own only where the style has
// no stepping part; a date or time edit whose style has no arrow gets no drop-down. Pressed on
// a host without a window.
TEST(StepEdit, EachButtonOfTheStyleKeepsItsRoleAndTheEditAddsOnlyWhatIsMissing)
{
    TStyleManager::SetStyle(ParseStyleText(testing_styles::Container(QString(TimeEditStyle) + R"(  object TLayout
    StyleName = 'spinboxstyle'
    object TLayout
      StyleName = 'content'
      Align = Client
    end
    object TButton
      StyleName = 'minusbutton'
      Align = Left
      Width = 20
    end
    object TButton
      StyleName = 'plusbutton'
      Align = Right
      Width = 20
    end
  end
  object TLayout
    StyleName = 'dateeditstyle'
    object TButton
      StyleName = 'arrow'
      Align = MostRight
      Width = 20
    end
    object TActiveStyleTextObject
      StyleName = 'Text'
      Align = Client
      Margins.Rect = '(8,6,8,6)'
    end
  end
  object TLayout
    StyleName = 'plainspin'
    object TLayout
      StyleName = 'content'
      Align = Client
    end
  end
)")));
    TLayout root;
    TControlHost host(root);
    host.SetClientSize(QSizeF(300, 200));
    auto edit = [&](const QString& className, TStepKind kind, double y, bool spin, const QString& lookup = {}) {
        auto* e = new TSteppedEdit(&root, className, kind);
        e->SetStyleLookup(lookup);
        e->SetSpinButtons(spin);
        e->SetPosition(0, y);
        e->SetSize(200, 28);
        return e;
    };
    TSteppedEdit* time = edit("TTimeEdit", TStepKind::Time, 0, false);
    TSteppedEdit* spin = edit("TSpinBox", TStepKind::Number, 40, true);
    TSteppedEdit* date = edit("TDateEdit", TStepKind::Date, 80, false);
    TSteppedEdit* plain = edit("TSpinBox", TStepKind::Number, 120, true, "plainspin");
    root.Realign();
    // The edits' own buttons show only for a role their style lacks.
    EXPECT_EQ(time->DropDownButton(), nullptr);            // no 'arrow' in the time edit's style: none added
    EXPECT_EQ(time->ControlCount(), 0);
    EXPECT_FALSE(spin->SpinButton()->IsVisible());         // its own minus and plus step
    EXPECT_EQ(date->DropDownButton(), nullptr);            // its 'arrow' drops down
    EXPECT_TRUE(plain->SpinButton()->IsVisible());         // no stepping part at all
    EXPECT_EQ(spin->DropDownButton(), nullptr);            // a number has no picker
    EXPECT_FALSE(spin->HasPicker());
    // The time edit's text reaches its style's stepping buttons.
    EXPECT_EQ(time->Look().Place.right(), 200 - 20);

    // The centre of a style part or of one of the edit's own buttons (the edit's coordinates).
    auto partCentre = [](TSteppedEdit* e, const char* part) {
        if (TButton* own = QLatin1String(part) == QLatin1String("spineditbutton") ? e->SpinButton()
                           : QLatin1String(part) == QLatin1String("dropdowneditbutton") ? e->DropDownButton() : nullptr)
            return own->BoundsRect().center();
        return SceneRect(*e->PrepareScene()->FindStyleResource(QLatin1String(part))).center();
    };
    struct Case {
        TSteppedEdit* Edit;
        const char* Part;   // where the press lands
        QPointF Offset;     // from that part's centre
        const char* Start;
        const char* After;
    } cases[] = {
        {time, "upbutton", {}, "12:00:00", "12:01:00"},
        {time, "downbutton", {}, "12:00:00", "11:59:00"},
        {spin, "plusbutton", {}, "5", "6"},
        {spin, "minusbutton", {}, "5", "4"},
        {date, "arrow", {}, "2026-01-31", "2026-01-31"},
        {plain, "spineditbutton", {0, -6}, "5", "6"},
        {plain, "spineditbutton", {0, 6}, "5", "4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Edit->ClassName().toStdString()) + " " + c.Part);
        c.Edit->SetText(QLatin1String(c.Start));
        const QPointF at = partCentre(c.Edit, c.Part) + c.Offset;
        const QString hit = c.Edit->PartAt(at);
        EXPECT_EQ(hit, QLatin1String(QLatin1String(c.Part) == QLatin1String("spineditbutton") ? (c.Offset.y() < 0 ? "upbutton" : "downbutton") : c.Part));
        host.MouseDown(Qt::LeftButton, {}, c.Edit->LocalToAbsolute(at));
        host.MouseUp(Qt::LeftButton, {}, c.Edit->LocalToAbsolute(at));
        EXPECT_EQ(c.Edit->Text(), QLatin1String(c.After));
        // A drop-down part opens the picker.
        const bool dropsDown = QLatin1String(c.Part) == QLatin1String("arrow") || QLatin1String(c.Part) == QLatin1String("dropdowneditbutton");
        EXPECT_EQ(c.Edit->Popup() != nullptr, dropsDown);
        if (TPopupForm* popup = c.Edit->Popup())
            popup->close();
    }
    // The date edit's text lies inside its 'Text' part's margins, left of its arrow.
    const QRectF text = date->Look().Place;
    EXPECT_EQ(text.left(), 8);
    EXPECT_EQ(text.top(), 6);
    EXPECT_EQ(text.right(), 200 - 20 - 8);
    TStyleManager::SetStyle(nullptr);
}

TEST(StepEdit, TogglesTakeClicksAndSpace)
{
    Form f;
    auto* check = new TCheckBox(&f.form);
    check->SetSize(100, 20);
    auto* toggle = new TSwitch(&f.form);
    toggle->SetPosition(0, 30);
    toggle->SetSize(60, 24);
    auto* radio = new TRadioButton(&f.form);
    radio->SetPosition(0, 60);
    radio->SetSize(100, 20);
    auto* segment = new TSpeedButton(&f.form);
    segment->SetPosition(0, 90);
    segment->SetSize(80, 24);
    segment->SetStaysPressed(true);
    segment->SetGroupName("segments");
    auto* other = new TButton(&f.form); // a push button of the group: it takes the focus, and Space
    other->SetPosition(90, 90);
    other->SetSize(80, 24);
    other->SetStaysPressed(true);
    other->SetGroupName("segments");
    testing_styles::Click(*check);
    testing_styles::Click(*toggle);
    testing_styles::Click(*radio);
    testing_styles::Click(*segment);
    EXPECT_TRUE(check->IsChecked() && toggle->IsChecked() && radio->IsChecked() && segment->IsPressed());
    f.form.ControlHost().SetFocused(check);
    QTest::keyClick(&f.form, Qt::Key_Space);
    f.form.ControlHost().SetFocused(toggle);
    QTest::keyClick(&f.form, Qt::Key_Space);
    f.form.ControlHost().SetFocused(other);
    QTest::keyClick(&f.form, Qt::Key_Space);
    EXPECT_FALSE(check->IsChecked());
    EXPECT_FALSE(toggle->IsChecked());
    EXPECT_TRUE(other->IsPressed());
    EXPECT_FALSE(segment->IsPressed());
}
