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
    // A time edit's style with spin parts of its own.
    TStyleManager::SetStyle(ParseStyleText(testing_styles::Container(R"(  object TLayout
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
)")));
    auto* date = new TSteppedEdit(&f.form, "TDateEdit", TStepKind::Date);
    date->SetSize(200, 28);
    date->SetValue(double(QDate(2026, 12, 31).toJulianDay()));
    auto* time = new TSteppedEdit(&f.form, "TTimeEdit", TStepKind::Time);
    time->SetPosition(0, 40);
    time->SetSize(200, 28);
    time->SetValue(23 * 3600 + 58 * 60);
    testing_styles::Click(*date);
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
    auto* other = new TSpeedButton(&f.form);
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
