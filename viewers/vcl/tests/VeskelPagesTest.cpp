#include "VeskelForm.h"
#include "VeskelFrames.h"
#include "styles/StyledPainter.h"
#include "styles/tests/VclStyleFixtures.h"
#include "vcl/Dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

template <class W> W* FindByText(QWidget* page, const QString& text)
{
    for (W* w : page->findChildren<W*>())
        if (w->text() == text)
            return w;
    return nullptr;
}

QList<QWidget*> TestForms()
{
    QList<QWidget*> forms;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == "Test form")
            forms << w;
    return forms;
}

TEST(VeskelPages, GridTexts)
{
    EXPECT_EQ(GridCellText(0, 0), "Row 0");
    EXPECT_EQ(GridCellText(0, 4), "Row 4");
    EXPECT_EQ(GridCellText(1, 0), "Col 1");
    EXPECT_EQ(GridCellText(4, 0), "Col 4");
    EXPECT_EQ(GridCellText(2, 3), "Text");
    std::unique_ptr<TBaseFrame> page(CreateAdditionalGridsFrame());
    const QList<QTableWidget*> grids = page->findChildren<QTableWidget*>();
    ASSERT_EQ(grids.size(), 4); // three string grids and the value list editor
    for (int g = 0; g < 3; ++g) {
        ASSERT_EQ(grids[g]->rowCount(), 5);
        ASSERT_EQ(grids[g]->columnCount(), 5);
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 5; ++c)
                EXPECT_EQ(grids[g]->item(r, c)->text(), GridCellText(c, r));
        // Fixed cells are not selected with the rows.
        EXPECT_FALSE(grids[g]->item(0, 2)->flags() & Qt::ItemIsSelectable);
        EXPECT_TRUE(grids[g]->item(2, 2)->flags() & Qt::ItemIsSelectable);
    }
    // A fixed cell held down is remembered until the button goes up.
    grids[0]->resize(400, 200);
    grids[0]->show();
    const QPoint corner = grids[0]->visualItemRect(grids[0]->item(0, 2)).center();
    QTest::mousePress(grids[0]->viewport(), Qt::LeftButton, {}, corner);
    EXPECT_EQ(grids[0]->property("PressedCell").toPoint(), QPoint(2, 0));
    QTest::mouseRelease(grids[0]->viewport(), Qt::LeftButton, {}, corner);
    EXPECT_EQ(grids[0]->property("PressedCell").toPoint(), QPoint(-1, -1));
    EXPECT_EQ(grids[3]->rowCount(), 3);
    EXPECT_EQ(grids[3]->item(0, 0)->text() + "=" + grids[3]->item(0, 1)->text(), "Key=Value");
}

TEST(VeskelPages, TheCheckListShowsWhatEachItemSays)
{
    std::unique_ptr<TBaseFrame> page(CreateAdditionalFrame());
    QListWidget* list = nullptr;
    for (QListWidget* l : page->findChildren<QListWidget*>())
        if (l->count() == 6 && l->item(0)->text() == "Enabled")
            list = l;
    ASSERT_NE(list, nullptr);
    const std::vector<TCheckListItem> items = CheckListItems();
    ASSERT_EQ(items.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        const QString text = list->item(i)->text();
        EXPECT_EQ(text, items[size_t(i)].Text);
        EXPECT_EQ(list->item(i)->checkState(), text.contains("Checked") ? Qt::Checked
                                               : text.contains("Grayed") ? Qt::PartiallyChecked
                                                                         : Qt::Unchecked);
        EXPECT_EQ(bool(list->item(i)->flags() & Qt::ItemIsEnabled), text.startsWith("Enabled")) << text.toStdString();
    }
}

TEST(VeskelPages, TabPositionsAndLines)
{
    const struct {
        int index, current;
        int position;
        bool multiLine;
    } cases[] = {{0, QTabWidget::West, QTabWidget::North, false}, {1, QTabWidget::North, QTabWidget::West, true},
                 {2, QTabWidget::North, QTabWidget::East, true},  {3, QTabWidget::North, QTabWidget::South, false},
                 {-1, QTabWidget::East, QTabWidget::East, false}, {7, QTabWidget::South, QTabWidget::South, false}};
    for (const auto& c : cases) {
        const TTabPositionChoice choice = ChooseTabPosition(c.index, c.current);
        EXPECT_EQ(choice.Position, c.position) << c.index;
        EXPECT_EQ(choice.MultiLine, c.multiLine) << c.index;
    }
    std::unique_ptr<TBaseFrame> page(CreateWin32Frame());
    QTabWidget* tabs = page->findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->count(), 6);
    FindByText<QRadioButton>(page.get(), "Left")->click();
    EXPECT_EQ(tabs->tabPosition(), QTabWidget::West);
    EXPECT_TRUE(tabs->property("MultiLine").toBool());
    FindByText<QRadioButton>(page.get(), "Bottom")->click();
    EXPECT_EQ(tabs->tabPosition(), QTabWidget::South);
    EXPECT_FALSE(tabs->property("MultiLine").toBool());
}

TEST(VeskelPages, EnabledAndDisabledControlsSayWhatTheyAre)
{
    for (TFrameClass frameClass : {CreateStandardControlsFrame, CreateAdditionalFrame}) {
        std::unique_ptr<TBaseFrame> page(frameClass());
        int checked = 0;
        for (QAbstractButton* b : page->findChildren<QAbstractButton*>()) {
            // Speed buttons carry their state in the hint.
            const QString text = b->text().isEmpty() ? b->toolTip() : b->text();
            if (text.startsWith("Enabled")) {
                EXPECT_TRUE(b->isEnabled()) << b->text().toStdString();
                ++checked;
            } else if (text.startsWith("Disabled")) {
                EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
                ++checked;
            }
        }
        EXPECT_GE(checked, 8);
    }
    std::unique_ptr<TBaseFrame> standard(CreateStandardControlsFrame());
    auto* grayed = FindByText<QCheckBox>(standard.get(), "Enabled, Grayed");
    ASSERT_NE(grayed, nullptr);
    EXPECT_TRUE(grayed->isTristate());
    EXPECT_EQ(grayed->checkState(), Qt::PartiallyChecked);
}

class VeskelPagesInForm : public ::testing::Test {
protected:
    TStyleManagerReset reset;
    std::vector<MessageDlgRequest> messages;
    ScopedMessageDlgPresenter presenter{[this](const MessageDlgRequest& r) {
        messages.push_back(r);
        return mrYes;
    }};
};

TEST_F(VeskelPagesInForm, TheDataPageShowsFiveRowsOnce)
{
    TForm1 form(TVeskelCommandLine{}, {});
    form.ShowFrame(CreateDataControlsFrame);
    TBaseFrame* page = form.CurrentFrame();
    const QList<QTableView*> grids = page->findChildren<QTableView*>();
    ASSERT_EQ(grids.size(), 2);
    form.ShowFrame(CreateStandardControlsFrame);
    form.ShowFrame(CreateDataControlsFrame);
    EXPECT_EQ(form.CurrentFrame(), page);
    for (QTableView* grid : grids) {
        ASSERT_EQ(grid->model()->rowCount(), 5);
        for (int r = 0; r < 5; ++r) {
            EXPECT_EQ(grid->model()->index(r, 0).data().toString(), QString("Item%1").arg(r + 1));
            EXPECT_EQ(grid->model()->index(r, 1).data().toString(), QString::number(r + 1));
        }
    }
    EXPECT_EQ(grids[1]->selectionMode(), QAbstractItemView::ExtendedSelection);
}

TEST_F(VeskelPagesInForm, TestFormsOpenOnEachClickAndEscClosesThem)
{
    TForm1 form(TVeskelCommandLine{}, {});
    form.show();
    form.ShowFrame(CreateStandardFormsFrame);
    auto* button = FindByText<QPushButton>(form.CurrentFrame(), "BorderStyle = bsToolWindow");
    ASSERT_NE(button, nullptr);
    button->click();
    button->click();
    QList<QWidget*> forms = TestForms();
    ASSERT_EQ(forms.size(), 2);
    QTest::keyClick(forms[0], Qt::Key_A);
    EXPECT_EQ(TestForms().size(), 2);
    for (QWidget* f : forms)
        QTest::keyClick(f, Qt::Key_Escape);
    EXPECT_TRUE(TestForms().isEmpty());

    FindByText<QPushButton>(form.CurrentFrame(), "Buttons = mbYesAllNoAllCancel")->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Msg, "MessageDlg");
    EXPECT_EQ(messages[0].DlgType, TMsgDlgType::mtInformation);
    EXPECT_TRUE(messages[0].Buttons == TMsgDlgButtons({TMsgDlgBtn::mbYes, TMsgDlgBtn::mbYesToAll, TMsgDlgBtn::mbNo,
                                                       TMsgDlgBtn::mbNoToAll, TMsgDlgBtn::mbCancel}));
}

TEST_F(VeskelPagesInForm, EveryPageShowsUnstyledAndInEachBuiltinVclStyle)
{
    QTemporaryDir dir;
    const std::vector<const char*> styles{nullptr, "DefaultStyle", "DefaultModernStyle", "DefaultModernDarkStyle"};
    for (const char* style : styles) {
        TVeskelCommandLine line;
        if (style)
            line.StyleFile = WriteStyleFile(dir.filePath(QString(style) + ".vsf"), style, "Quorlin", style);
        TForm1 form(line, {});
        EXPECT_EQ(TStyledPainter::Current() != nullptr, style != nullptr);
        form.show();
        for (const TPageNode& node : PageNodes()) {
            form.ShowFrame(node.FrameClass);
            ASSERT_NE(form.CurrentFrame(), nullptr);
            EXPECT_TRUE(form.CurrentFrame()->isVisible()) << node.Text;
            const QImage shot = form.grab().toImage();
            EXPECT_EQ(shot.size(), form.size());
        }
        EXPECT_EQ(form.CachedFrameCount(), int(PageNodes().size()));
        for (QWidget* f : TestForms())
            f->close();
        TStyleManager::SetStyle(TStyleManager::SystemStyleName);
    }
}

} // namespace
