/*
 * Tests for the Veskel viewer's main window and its about box, written with gtest over Qt widgets.
 * Command-line parsing is checked on its own first. After that, a fixture gives each test a
 * temporary folder and records every message dialog request instead of showing it. Each test
 * builds a TForm1 from a command line and a list of style folders, then checks its caption, active
 * style, menus, pages and sizes. A style that fails to load at startup is held in StartupError
 * until the window first shows, and is then reported once. Tests that apply a style set the system
 * style again before the next form is built.
 */
#include "AboutDialog.h"
#include "VeskelMain.h"
#include "VeskelForm.h"
#include "styles/StyledPainter.h"
#include "styles/tests/VclStyleFixtures.h"
#include "vcl/ColumnMenu.h"
#include "vcl/Dialogs.h"
#include "rtl/tests/SpecialFiles.h"

#include <QActionGroup>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Only the exact lower-case token, as the argument after the file, sets DeleteTempFile. Other
// casing or an added suffix does not, and arguments after the token are ignored.
TEST(VeskelCommandLine, ReadsTheFileAndTheExactDeleteToken)
{
    // Each row gives the raw arguments, the expected StyleFile and the expected DeleteTempFile
    // flag. With only the program name, StyleFile is empty.
    const struct {
        QStringList args;
        QString file;
        bool remove;
    } cases[] = {
        {{"Veskel"}, "", false},
        {{"Veskel", "x.vsf"}, "x.vsf", false},
        {{"Veskel", "x.vsf", "@@deletetempfile"}, "x.vsf", true},
        {{"Veskel", "x.vsf", "@@DeleteTempFile"}, "x.vsf", false},
        {{"Veskel", "x.vsf", "@@deletetempfile2"}, "x.vsf", false},
        {{"Veskel", "x.vsf", "@@deletetempfile", "more"}, "x.vsf", true},
    };
    for (const auto& c : cases) {
        const TVeskelCommandLine line = ParseVeskelCommandLine(c.args);
        EXPECT_EQ(line.StyleFile, c.file);
        // The joined arguments are printed on failure, so the failing row can be told apart.
        EXPECT_EQ(line.DeleteTempFile, c.remove) << c.args.join(' ').toStdString();
    }
    EXPECT_EQ(VeskelCaption("Slate"), "Veskel - Slate");
}

// Members are built in declaration order and destroyed in reverse, so the recording presenter is
// removed before the folder and the style reset go.
class VeskelForm : public ::testing::Test {
protected:
    TStyleManagerReset reset;
    // Every file a test writes lives here and goes when the fixture is destroyed.
    QTemporaryDir dir;
    std::vector<MessageDlgRequest> messages;
    // Each request is recorded and answered with mrClose, so no dialog ever waits for input.
    ScopedMessageDlgPresenter presenter{[this](const MessageDlgRequest& r) {
        messages.push_back(r);
        return mrClose;
    }};

    QString Path(const QString& name) const { return dir.filePath(name); }
    static TVeskelCommandLine Line(const QString& file, bool remove = false) { return {file, remove}; }
};

// With the delete flag, the style stays active after its file is removed. With an empty folder
// list, the File and Styles menus are hidden.
TEST_F(VeskelForm, LoadsTheCommandLineStyleAndDeletesItWhenTold)
{
    const QString file = WriteStyleFile(Path("x.vsf"), "Slate");
    TForm1 form(Line(file, true), {});
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(form.Caption(), "Veskel - Slate");
    EXPECT_EQ(TStyleManager::ActiveStyle()->Name(), "Slate");
    EXPECT_NE(TStyledPainter::Current(), nullptr);
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_FALSE(form.FileMenu()->menuAction()->isVisible());
    EXPECT_FALSE(form.StylesMenu()->menuAction()->isVisible());
    EXPECT_TRUE(TStyleManager::AnimationOnControls());
}

// The same load without the flag leaves the file in place.
TEST_F(VeskelForm, KeepsTheFileWithoutTheToken)
{
    const QString file = WriteStyleFile(Path("x.vsf"), "Slate");
    TForm1 form(Line(file), {});
    EXPECT_EQ(form.Caption(), "Veskel - Slate");
    EXPECT_TRUE(QFile::exists(file));
}

// Lets the events of the shown window run, the queued message among them.
void Settle()
{
    // Three passes let events posted while an earlier pass ran also run, such as the error message
    // queued once the window shows.
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// For each failing file the delete flag is set, yet no file is removed. The caption stays
// "Veskel", the style stays "Windows", and the error shows once, with only a Close button.
TEST_F(VeskelForm, ReportsAStyleThatCannotBeLoadedOverTheShownWindowAndKeepsItsFile)
{
    // A damaged file's message ends with the reader's reason.
    const QString zeros = WriteTextFile(Path("zeros.vsf"), QByteArray("VCL_STYLE 2.0") + qCompress(QByteArray(256, '\0')).mid(4));
    // A folder and a FIFO are said as what they are; the FIFO is never opened (that would wait).
    ASSERT_TRUE(QDir().mkpath(Path("folder.vsf")));
    // Opened() is checked at the end to show the FIFO was examined without being opened.
    TWatchedFifo fifo(Path("fifo.vsf"));
    ASSERT_TRUE(fifo.Made());
    const struct {
        QString file;
        QString message;
        bool reasonFollows;
    } cases[] = {
        {Path("missing.vsf"), QString("Style file not found: %1.").arg(Path("missing.vsf")), false},
        {"--help", "Style file not found: --help.", false},
        {Path("folder.vsf"), QString("Style file is a folder: %1.").arg(Path("folder.vsf")), false},
        {fifo.Path(), QString("Style file is not a regular file: %1.").arg(fifo.Path()), false},
        {WriteTextFile(Path("bad.vsf"), "no style here"), QString("Invalid style file: %1.").arg(Path("bad.vsf")), false},
        {zeros, QString("Error reading \"%1\": the style file is damaged (").arg(zeros), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        messages.clear();
        TForm1 form(Line(c.file, true), {});
        // Most messages must match exactly. For the damaged file only the prefix and the closing
        // ")." are fixed, since the reader's reason varies.
        const auto expected = [&c](const QString& message) {
            return c.reasonFollows ? message.startsWith(c.message) && message.endsWith(").") : message == c.message;
        };
        // Nothing is shown before the window; the message comes over it once it shows.
        EXPECT_TRUE(messages.empty());
        // StartupError holds the message without its final period, so one is added before
        // comparing. For example, "Style file not found: --help" plus "." equals the row's text.
        EXPECT_TRUE(expected(form.StartupError() + ".")) << form.StartupError().toStdString();
        bool shownOverWindow = false;
        // While in scope, this presenter replaces the fixture's and records whether the form was
        // already visible when the message came.
        ScopedMessageDlgPresenter over([&](const MessageDlgRequest& r) {
            shownOverWindow = form.isVisible();
            messages.push_back(r);
            return mrClose;
        });
        form.show();
        Settle();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_TRUE(shownOverWindow);
        // Reporting the error clears it, which is why showing again reports nothing.
        EXPECT_TRUE(form.StartupError().isEmpty());
        EXPECT_TRUE(expected(messages[0].Msg)) << messages[0].Msg.toStdString();
        EXPECT_EQ(messages[0].DlgType, TMsgDlgType::mtError);
        EXPECT_TRUE(messages[0].Buttons == TMsgDlgButtons({TMsgDlgBtn::mbClose}));
        EXPECT_EQ(form.Caption(), "Veskel");
        EXPECT_EQ(TStyleManager::ActiveStyle()->Name(), "Windows");
        EXPECT_FALSE(form.StylesMenu()->menuAction()->isVisible());
        // Shown once only.
        form.hide();
        form.show();
        Settle();
        EXPECT_EQ(messages.size(), 1u);
    }
    // These files survive even though every row asked for deletion.
    EXPECT_TRUE(QFile::exists(Path("bad.vsf")));
    EXPECT_TRUE(QFile::exists(zeros));
    EXPECT_TRUE(QFileInfo(Path("folder.vsf")).isDir());
    EXPECT_TRUE(QFileInfo::exists(fifo.Path()));
    EXPECT_FALSE(fifo.Opened());
}

// With a single author, all 31 styles sit directly in the Styles menu after "&Windows" and a
// separator. The missing "nowhere" folder adds no items.
TEST_F(VeskelForm, TheCatalogueOfOneAuthorFillsTheStylesMenuInColumns)
{
    for (int i = 1; i <= 31; ++i)
        WriteStyleFile(Path(QString("Styles/s%1.vsf").arg(i)), QString("Style %1").arg(i, 2, 10, QChar('0')), "Me");
    TForm1 form(Line(""), {Path("Styles"), Path("nowhere")});
    EXPECT_TRUE(form.FileMenu()->menuAction()->isVisible());
    EXPECT_TRUE(form.StylesMenu()->menuAction()->isVisible());
    const QList<QAction*> actions = form.StylesMenu()->actions();
    ASSERT_GE(actions.size(), 2);
    EXPECT_EQ(actions[0]->text(), "&Windows");
    EXPECT_TRUE(actions[0]->isChecked());
    EXPECT_TRUE(actions[1]->isSeparator());
    // 31 items in three columns of 14, 15 and 2: the 15th and 30th start a column.
    const QList<QAction*> items = form.StyleItems();
    ASSERT_EQ(items.size(), 31);
    EXPECT_EQ(actions.size(), 2 + 31);
    int perColumn[3] = {0, 0, 0};
    for (QAction* a : items) {
        const int column = form.StylesMenu()->ColumnOf(a);
        ASSERT_TRUE(column >= 0 && column < 3) << a->text().toStdString();
        ++perColumn[column];
        // Radio items of one exclusive group with the "&Windows" item: one bullet.
        ASSERT_NE(a->actionGroup(), nullptr);
        EXPECT_EQ(a->actionGroup(), form.WindowsStyleItem()->actionGroup());
    }
    // The first column also holds the Windows item and the separator.
    EXPECT_EQ(perColumn[0], 14);
    EXPECT_EQ(perColumn[1], 15);
    EXPECT_EQ(perColumn[2], 2);
    EXPECT_EQ(items[14]->text(), "Style 15");
    EXPECT_EQ(form.StylesMenu()->ColumnOf(form.WindowsStyleItem()), 0);
    EXPECT_TRUE(form.WindowsStyleItem()->actionGroup()->isExclusive());
    // Before any choice, the last selected item is the Windows item.
    EXPECT_EQ(form.LastSelectedMenuItem(), form.WindowsStyleItem());
}

// Two authors make submenus, and the two Slate files share a name, so the first is labelled with
// its folder. Each file is registered with the style manager on its first choice only.
TEST_F(VeskelForm, ChoosingStylesMovesTheCheckMarkAndLoadsEachFileOnce)
{
    WriteStyleFile(Path("a/Styles/slate.vsf"), "Slate", "Ann");
    WriteStyleFile(Path("b/Styles/slate.vsf"), "Slate", "Ann");
    WriteStyleFile(Path("b/Styles/dark.vsf"), "Dusk", "Bo", "DefaultModernDarkStyle");
    TForm1 form(Line(""), {Path("a/Styles"), Path("b/Styles")});
    const QList<QAction*> items = form.StyleItems();
    ASSERT_EQ(items.size(), 3);
    // Two authors: submenus; the same name in two folders is told apart.
    EXPECT_EQ(items[0]->text(), QString("Slate (%1)").arg(QDir::toNativeSeparators(Path("a/Styles"))));
    QAction* slateB = items[1];
    QAction* dusk = items[2];

    items[0]->trigger();
    EXPECT_EQ(form.Caption(), "Veskel - Slate");
    EXPECT_EQ(TStyleManager::ActiveStyle()->FileName(), QFileInfo(Path("a/Styles/slate.vsf")).absoluteFilePath());
    EXPECT_TRUE(items[0]->isChecked());
    EXPECT_FALSE(form.WindowsStyleItem()->isChecked());
    slateB->trigger();
    EXPECT_EQ(TStyleManager::ActiveStyle()->FileName(), QFileInfo(Path("b/Styles/slate.vsf")).absoluteFilePath());
    EXPECT_FALSE(items[0]->isChecked());
    dusk->trigger();
    // Choosing Dusk a second time registers nothing new.
    dusk->trigger();
    EXPECT_EQ(form.Caption(), "Veskel - Dusk");
    EXPECT_TRUE(dusk->isChecked());
    // Two Slate entries, one for each file, even though the names match.
    EXPECT_EQ(TStyleManager::StyleNames(), (QStringList{"Windows", "Slate", "Slate", "Dusk"}));
    items[0]->trigger();
    EXPECT_EQ(TStyleManager::StyleNames().size(), 4);

    // Going back to the Windows item leaves no styled painter.
    form.WindowsStyleItem()->trigger();
    EXPECT_EQ(form.Caption(), "Veskel - Windows");
    EXPECT_EQ(TStyledPainter::Current(), nullptr);
    EXPECT_TRUE(form.WindowsStyleItem()->isChecked());
    EXPECT_FALSE(items[0]->isChecked());
    EXPECT_TRUE(messages.empty());
}

// The file is damaged after the menu was built. Choosing it reports the error with the absolute
// path and changes nothing: the check mark, the last selected item and the caption stay as they
// were.
TEST_F(VeskelForm, AFailingSwitchIsReportedAndTheCheckMarkStays)
{
    const QString file = WriteStyleFile(Path("Styles/slate.vsf"), "Slate");
    TForm1 form(Line(""), {Path("Styles")});
    ASSERT_EQ(form.StyleItems().size(), 1);
    QFile::remove(file);
    WriteTextFile(file, "damaged");
    form.StyleItems()[0]->trigger();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Msg, QString("Invalid style file: %1.").arg(QFileInfo(file).absoluteFilePath()));
    EXPECT_TRUE(form.WindowsStyleItem()->isChecked());
    EXPECT_FALSE(form.StyleItems()[0]->isChecked());
    EXPECT_EQ(form.LastSelectedMenuItem(), form.WindowsStyleItem());
    EXPECT_EQ(form.Caption(), "Veskel");
}

// Frames are made on first use and cached by frame class. Leaving a page hides its frame without
// dropping it, so returning to it gives the same frame.
TEST_F(VeskelForm, PagesAreMadeOnFirstShowAndKept)
{
    TForm1 form(Line(""), {});
    // The Standard page shows, no node is selected.
    EXPECT_EQ(form.CachedFrameCount(), 1);
    EXPECT_EQ(form.CurrentFrame(), form.CachedFrame(CreateStandardControlsFrame));
    EXPECT_EQ(form.TreeView()->currentItem(), nullptr);
    EXPECT_EQ(form.TreeView()->topLevelItemCount(), 4);
    QTreeWidgetItem* additional = form.TreeView()->topLevelItem(1);
    EXPECT_EQ(additional->text(0), "Additional");
    EXPECT_TRUE(additional->isExpanded());
    ASSERT_EQ(additional->childCount(), 2);
    EXPECT_EQ(additional->child(0)->text(0), "Grids");

    form.TreeView()->setCurrentItem(additional->child(0));
    TBaseFrame* grids = form.CachedFrame(CreateAdditionalGridsFrame);
    ASSERT_NE(grids, nullptr);
    EXPECT_EQ(form.CurrentFrame(), grids);
    EXPECT_FALSE(form.CachedFrame(CreateStandardControlsFrame)->isVisibleTo(&form));
    form.TreeView()->setCurrentItem(form.TreeView()->topLevelItem(0));
    form.TreeView()->setCurrentItem(additional->child(0));
    EXPECT_EQ(form.CachedFrame(CreateAdditionalGridsFrame), grids);
    EXPECT_EQ(form.CachedFrameCount(), 2);
    // A null frame class leaves the current page as it is.
    form.ShowFrame(nullptr);
    EXPECT_EQ(form.CurrentFrame(), grids);
}

TEST_F(VeskelForm, TheCaptionIsExactlyTheWindowTitle)
{
    InitVeskel();
    // Qt adds the application's display name to window titles when one is set: none is.
    const QString name = QApplication::applicationName();
    QApplication::setApplicationName("Probe");
    EXPECT_EQ(QApplication::applicationDisplayName(), "Probe");
    QApplication::setApplicationName(name);
    const QString file = WriteStyleFile(Path("x.vsf"), "Slate");
    // An empty string starts unstyled; the file starts in Slate.
    for (const QString& style : {QString(), file}) {
        TForm1 form(Line(style), {});
        form.show();
        EXPECT_EQ(form.windowTitle(), style.isEmpty() ? "Veskel" : "Veskel - Slate");
        EXPECT_EQ(form.windowHandle()->title(), form.windowTitle());
        // The style is reset so the next round starts unstyled.
        TStyleManager::SetStyle(TStyleManager::SystemStyleName);
    }
}

TEST_F(VeskelForm, WindowSizesAndMenus)
{
    TForm1 form(Line(""), {});
    // Unstyled, the window system's frame goes round a client of 862 x 582 below the menu bar,
    // and the least window is 870 x 620 with the frame, taller where the first page needs more
    // (in the fonts the system has in place of Tahoma).
    const QSize least = form.minimumSize() + form.SystemFrameSize();
    EXPECT_EQ(least, QSize(870, 620).expandedTo(form.MinimumClientSize() + form.SystemFrameSize()));
    EXPECT_GE(form.MinimumClientSize().height(), 500);
    // The menu bar's height is taken off to leave the client area.
    EXPECT_EQ(form.size() - QSize(0, form.MenuBar()->sizeHint().height()), QSize(862, 582));
    {
        const QString file = WriteStyleFile(Path("x.vsf"), "Slate");
        TForm1 styled(Line(file), {});
        styled.show();
        // At least 870 x 620; taller where the style's pages need more at that width (the
        // least size at which every page shows its controls whole is checked with the pages).
        EXPECT_EQ(styled.minimumSize().width(), 870);
        EXPECT_GE(styled.minimumSize().height(), 620);
        EXPECT_EQ(styled.ClientSize() - QSize(0, styled.MenuBar()->sizeHint().height()), QSize(862, 582));
        TStyleManager::SetStyle(TStyleManager::SystemStyleName);
    }
    QStringList menus;
    for (QAction* a : form.MenuBar()->actions())
        menus << a->text();
    // Besides File, Styles and Help, the bar carries two demo menus, and the "Disabled" one (index
    // 3) is disabled.
    EXPECT_EQ(menus, (QStringList{"&File", "&Styles", "Enabled", "Disabled", "&Help"}));
    EXPECT_FALSE(form.MenuBar()->actions()[3]->isEnabled());
    const QList<QAction*> enabled = form.MenuBar()->actions()[2]->menu()->actions();
    QStringList texts;
    for (QAction* a : enabled)
        texts << (a->isSeparator() ? "-" : a->text() + (a->isEnabled() ? "" : " [off]") + (a->isChecked() ? " [x]" : ""));
    EXPECT_EQ(texts, (QStringList{"Enabled", "Enabled, Checked [x]", "Enabled, SubMenu", "-", "Disabled [off]",
                                  "Disabled, Checked [off] [x]", "Disabled, SubMenu [off]"}));
}

TEST(AboutBox, ShowsNameAndVersionAndClosesWithOk)
{
    const struct {
        QString version, text;
    } cases[] = {{"0.1", "0.1.0.0"}, {"1.2.3.4", "1.2.3.4"}, {"", ""}, {"1.x", ""}, {"1.2.3.4.5", ""}, {"70000", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(FileVersionText(c.version), c.text) << c.version.toStdString();
    TAboutDlg about;
    EXPECT_EQ(about.Caption(), "About Veskel");
    EXPECT_EQ(about.Label1()->text(), "Veskel");
    EXPECT_EQ(about.Label2()->text(), "Version: " + VeskelVersion());
    EXPECT_FALSE(VeskelVersion().isEmpty());
    EXPECT_TRUE(about.OKButton()->isDefault());
    // ShowModal blocks, so the key press is queued with a zero-delay timer that fires once the
    // modal loop runs. Escape still returns mrOk.
    QTimer::singleShot(0, [&about] { QTest::keyClick(&about, Qt::Key_Escape); });
    EXPECT_EQ(about.ShowModal(), mrOk);
    // A click on OK also closes the box with mrOk.
    QTimer::singleShot(0, [&about] { about.OKButton()->click(); });
    EXPECT_EQ(about.ShowModal(), mrOk);
}

} // namespace
