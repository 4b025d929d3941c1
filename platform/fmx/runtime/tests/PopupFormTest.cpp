// Popup forms in the fallback look: painted only from the look's colours, keys skip disabled
// rows, a combo box's list chooses.
#include "RuntimeTestStyles.h"
#include "TestPrint.h"
#include "fmx/runtime/PopupForm.h"
#include "fmx/runtime/StepEdit.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QRgb PixelAt(TPopupForm& popup, const QPointF& logical)
{
    return popup.grab().toImage().pixel((logical * popup.FormScale()).toPoint());
}

void Key(int key)
{
    ASSERT_NE(TPopupForm::Top(), nullptr);
    QTest::keyClick(TPopupForm::Top(), Qt::Key(key));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A combo box of 20 items, "item 0" to "item 19", showing the 16th.
TChoiceBox* ComboOfTwenty(TFmxForm& form)
{
    auto* combo = new TChoiceBox("TComboBox", &form);
    combo->SetSize(120, 24);
    QStringList items;
    for (int i = 0; i < 20; ++i)
        items << QString("item %1").arg(i);
    combo->SetItems(items);
    combo->SetItemIndex(15);
    return combo;
}

} // namespace

TEST(PopupForm, MenuPaintsItsLookAndSkipsDisabledRows)
{
    testing_styles::TestClock clock;
    testing_styles::FormFixture f(1, 300, 200);
    auto* bar = new TMenuBar(&f.form);
    bar->SetSize(0, 26);
    bar->SetAlign(TAlignLayout::Top);
    TMenuItem* file = bar->AddMenu("File");
    file->AddItem("Open");
    file->AddItem("Recent", true)->AddItem("one");
    file->AddItem("Off")->SetEnabled(false);

    TMenuPopup* menu = OpenMenuBarMenu(*file);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->RowCount(), 3);
    EXPECT_EQ(menu->RowIndex(), 0);
    // The highlighted row on the look's selection colour (once its fade has run), the others on
    // the view's fill.
    clock.Now += 1;
    const QPointF corner(4, 4);
    EXPECT_EQ(PixelAt(*menu, menu->Row(0)->LocalToAbsolute(corner)), qRgb(0x91, 0xC9, 0xF7));
    EXPECT_EQ(PixelAt(*menu, menu->Row(1)->LocalToAbsolute(corner)), qRgb(0xF2, 0xF2, 0xF2));
    EXPECT_TRUE(menu->Row(1)->State().IsChecked);
    EXPECT_FALSE(menu->Row(2)->Enabled());

    Key(Qt::Key_Down);
    EXPECT_EQ(menu->RowIndex(), 1);
    Key(Qt::Key_Down); // over the disabled row, round to the first
    EXPECT_EQ(menu->RowIndex(), 0);
    Key(Qt::Key_Up);
    EXPECT_EQ(menu->RowIndex(), 1);
    Key(Qt::Key_Return); // a row with items opens its sub-menu
    ASSERT_NE(menu->SubMenu(), nullptr);
    EXPECT_EQ(TPopupForm::Top(), menu->SubMenu());
    Key(Qt::Key_Escape);
    EXPECT_EQ(TPopupForm::Top(), menu);
    Key(Qt::Key_Escape);
    EXPECT_EQ(TPopupForm::Top(), nullptr);
    EXPECT_FALSE(file->State().IsSelected);
}

TEST(PopupForm, ComboListScrollsToAndChoosesByKeys)
{
    testing_styles::TestClock clock;
    testing_styles::FormFixture f(2, 300, 200);
    TChoiceBox* combo = ComboOfTwenty(f.form);

    auto* list = dynamic_cast<TListPopup*>(OpenChoicePopup(*combo));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->FormScale(), 2);
    EXPECT_EQ(list->RowIndex(), 15);
    // The chosen row is scrolled into the list's view and shows its selection.
    const QRectF row = list->Row(15)->AbsoluteRect();
    EXPECT_LE(row.bottom(), list->ControlHost().ClientSize().height());
    EXPECT_GT(list->ListBox()->ViewportPosition(), 0);
    EXPECT_EQ(PixelAt(*list, row.topLeft() + QPointF(2, 2)), qRgb(0xCC, 0xE4, 0xF7));

    Key(Qt::Key_Down); // the selection follows the highlight (once its fade has run)
    EXPECT_EQ(list->RowIndex(), 16);
    clock.Now += 1;
    EXPECT_EQ(PixelAt(*list, list->Row(16)->AbsoluteRect().topLeft() + QPointF(2, 2)), qRgb(0xCC, 0xE4, 0xF7));
    EXPECT_NE(PixelAt(*list, list->Row(15)->AbsoluteRect().topLeft() + QPointF(2, 2)), qRgb(0xCC, 0xE4, 0xF7));
    Key(Qt::Key_Escape);
    EXPECT_EQ(combo->ItemIndex(), 15);
    OpenChoicePopup(*combo);
    Key(Qt::Key_Down);
    Key(Qt::Key_Enter);
    EXPECT_EQ(combo->ItemIndex(), 16);
    EXPECT_EQ(combo->Text(), "item 16");
}

// In the fallback look a plain row leaves its width to its text: a 120 wide combo's list shows
// "item 10" whole, as it does "item 9".
TEST(PopupForm, ComboListRowsShowTheirTextsWhole)
{
    testing_styles::FormFixture f(1, 300, 200);
    TChoiceBox* combo = ComboOfTwenty(f.form);
    auto* list = dynamic_cast<TListPopup*>(OpenChoicePopup(*combo));
    ASSERT_NE(list, nullptr);
    for (int row : {9, 10, 19}) {
        TTextControl& item = *list->Row(row);
        const TSceneNode* text = item.PrepareScene()->FindStyleResource("text");
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->String("Text"), QString("item %1").arg(row));
        const double needs = QFontMetricsF(FontOf(*text)).horizontalAdvance(text->String("Text"));
        EXPECT_GE(SceneRect(*text).width(), needs) << row;
        EXPECT_GE(SceneRect(*text).width(), item.BoundsRect().width() / 2) << row;
    }
    Key(Qt::Key_Escape);
}

// A list style's own 'selection' lies under the highlighted row, wherever the list scrolled.
TEST(PopupForm, ListStylesSelectionFollowsTheHighlight)
{
    TStyleManager::SetStyle(ParseStyleText(testing_styles::Container(R"(  object TLayout
    StyleName = 'transparentlistboxstyle'
    object TRectangle
      StyleName = 'selection'
      Fill.Color = xFF00FF00
      Stroke.Kind = None
      HitTest = False
    end
    object TLayout
      StyleName = 'content'
      Align = Client
    end
  end
  object TLayout
    StyleName = 'listboxitemstyle'
    Height = 20
    object TText
      StyleName = 'text'
      Align = Client
    end
  end
)")));
    testing_styles::FormFixture f(1, 300, 200);
    TChoiceBox* combo = ComboOfTwenty(f.form);
    auto* list = dynamic_cast<TListPopup*>(OpenChoicePopup(*combo));
    ASSERT_NE(list, nullptr);
    auto selected = [&](int row) {
        return PixelAt(*list, list->Row(row)->AbsoluteRect().topLeft() + QPointF(60, 2)) == qRgb(0, 255, 0);
    };
    EXPECT_TRUE(selected(15));
    const std::pair<Qt::Key, int> steps[] = {{Qt::Key_Down, 16}, {Qt::Key_Up, 15}, {Qt::Key_Home, 0}, {Qt::Key_End, 19}};
    for (const auto& [key, row] : steps) {
        Key(key);
        ASSERT_EQ(list->RowIndex(), row);
        EXPECT_TRUE(selected(row)) << row;
        EXPECT_FALSE(selected(row == 0 ? 1 : row - 1)) << row;
    }
    Key(Qt::Key_Escape);
    TStyleManager::SetStyle(nullptr);
}

// Date and time edits step by Up and Down and by the wheel (a day, a minute; times held within
// the day), while Alt+Down still opens their picker.
TEST(PopupForm, DateAndTimeEditsStepByKeysAndWheel)
{
    testing_styles::FormFixture f(1, 300, 200);
    auto* date = new TSteppedEdit(&f.form, "TDateEdit", TStepKind::Date);
    date->SetSize(120, 24);
    date->SetDate(QDate(2026, 1, 31));
    auto* time = new TSteppedEdit(&f.form, "TTimeEdit", TStepKind::Time);
    time->SetPosition(0, 40);
    time->SetSize(120, 24);
    time->SetTime(QTime(23, 58));

    f.form.ControlHost().SetFocused(date);
    QTest::keyClick(&f.form, Qt::Key_Up);
    EXPECT_EQ(date->Date(), QDate(2026, 2, 1));
    QTest::keyClick(&f.form, Qt::Key_Down);
    QTest::keyClick(&f.form, Qt::Key_Down);
    EXPECT_EQ(date->Date(), QDate(2026, 1, 30));
    EXPECT_TRUE(date->MouseWheel({}, -120));
    EXPECT_EQ(date->Date(), QDate(2026, 1, 29));

    f.form.ControlHost().SetFocused(time);
    QTest::keyClick(&f.form, Qt::Key_Up);
    QTest::keyClick(&f.form, Qt::Key_Up);
    EXPECT_EQ(time->Time(), QTime(23, 59, 59)); // the day's last second is its end
    EXPECT_TRUE(time->MouseWheel({}, 120));
    EXPECT_EQ(time->Time(), QTime(23, 59, 59));
    time->SetTime(QTime(0, 0));
    QTest::keyClick(&f.form, Qt::Key_Down);
    EXPECT_EQ(time->Time(), QTime(0, 0));

    QTest::keyClick(&f.form, Qt::Key_Down, Qt::AltModifier);
    ASSERT_NE(TPopupForm::Top(), nullptr);
    Key(Qt::Key_Escape);
    EXPECT_EQ(time->Time(), QTime(0, 0));
}
