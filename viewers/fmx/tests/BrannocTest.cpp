/*
 * Checks the Brannoc viewer form and its start-up: the command line turned into options, the
 * grid's value callback, the track bar driving the progress bar, each page's style lookups, tab
 * scrolling in a narrow window, starting from style files with deletion and error reporting,
 * drawing every exported style at every scale, the MultiView pane's bounds, and a binary style
 * file drawing like its text form. The tests that load styles hold a StyleScope for their whole
 * run and read their styles from ExportedStyles.
 */
#include "TestPrint.h"
#include "ViewerTestSupport.h"
#include "fmx/StyleText.h"
#include "fmx/runtime/StyleBook.h"
#include "rtl/Streaming.h"
#include "vcl/ExceptionGuard.h"
#include "viewers/fmx/Brannoc.h"
#include "viewers/fmx/ViewerStartup.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <cmath>
#include <gtest/gtest.h>

TEST(Brannoc, CommandLines)
{
    // Each case is the argument list and the delete flag and viewer scale it should produce.
    struct Case {
        QStringList Args;
        bool Delete;
        double Scale;
    } cases[] = {
        {{}, false, 1.0},
        {{"x.style"}, false, 1.0},
        {{"x.style", "@@deletetempfile", "@@15"}, true, 1.5},
        {{"x.style", "@@30", "@@15"}, false, 1.5},
        {{"x.style", "@@15", "@@30"}, false, 1.5},
        {{"x.style", "@@20", "@@30"}, false, 2.0},
        {{"x.style", "@@30"}, false, 3.0},
        {{"x.style", "@@15", "@@deletetempfile"}, true, 1.5},
        {{"x.style", "@@10"}, false, 1.0},
        {{"x.style", "@@DeleteTempFile", "@@25"}, false, 1.0},
        {{"x.style", "x", "@@20"}, false, 2.0},
    };
    // The table pins the scale rules: of two scale arguments the smaller wins, so "@@30 @@15" and
    // "@@15 @@30" both give 1.5 and "@@20 @@30" gives 2.0. A lone "@@30" gives 3.0. The mixed-case
    // "@@DeleteTempFile" sets no delete flag.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Args.join(' ').toStdString());
        const BrannocOptions o = ParseBrannocCommandLine(c.Args);
        EXPECT_EQ(o.HasArguments, !c.Args.isEmpty());
        // QStringList::value(0) gives an empty string for an empty list, so the case with no
        // arguments expects no style file name.
        EXPECT_EQ(o.StyleFileName, c.Args.value(0));
        EXPECT_EQ(o.DeleteFile, c.Delete);
        EXPECT_EQ(o.ViewerScale, c.Scale);
    }
}

TEST(Brannoc, GridValues)
{
    struct Case {
        int Col, Row;
        QVariant Value;
    } cases[] = {
        {0, 0, QString("Text 0")}, {0, 7, QString("Text 7")}, {1, 7, true},  {1, 8, false},
        {2, 7, 7.0},               {2, 99, 99.0},             {3, 7, QString("item 4")},
        {3, 0, QString("item 1")}, {3, 5, QString("item 2")}, {4, 7, QString("untouched")},
    };
    // The value is set to "untouched" before the call, so a column the callback does not fill
    // (column 4) shows as unchanged.
    for (const Case& c : cases) {
        QVariant value = QString("untouched");
        Grid1GetValue(c.Col, c.Row, value);
        EXPECT_EQ(value, c.Value) << c.Col << "," << c.Row;
    }
    // The form's grid has 100 rows and 4 columns and reads its cells through the same callback, so
    // cell (3, 7) matches the direct call above.
    TBrannocFrm form;
    EXPECT_EQ(form.Grid1->RowCount(), 100);
    EXPECT_EQ(form.Grid1->Columns().size(), 4u);
    EXPECT_EQ(form.Grid1->CellValue(3, 7), QVariant(QString("item 4")));
}

TEST(Brannoc, TrackBarDrivesProgressBar)
{
    TBrannocFrm form;
    // The progress bar starts at the track bar's value of 50 and follows each SetValue, including
    // 0.
    EXPECT_EQ(form.ProgressBar1->Value(), 50);
    form.TrackBar1->SetValue(80);
    EXPECT_EQ(form.ProgressBar1->Value(), 80);
    form.TrackBar1->SetValue(0);
    EXPECT_EQ(form.ProgressBar1->Value(), 0);
}

TEST(Brannoc, PagesAskForTheirLookups)
{
    TBrannocFrm form;
    ASSERT_EQ(form.TabControl1->TabCount(), BrannocPageCount);
    const char* names[] = {"Toolbars", "Edits", "ListBox", "TreeView", "Grid", "Controls", "Misc", "MultiView"};
    for (int i = 0; i < BrannocPageCount; ++i)
        EXPECT_EQ(form.TabControl1->Tab(i)->Text(), names[i]);
    // The first page's lookups are its speed buttons' styles plus the label's and the bottom
    // bar's.
    const QStringList toolbars = form.PageLookups(0);
    EXPECT_EQ(toolbars.size(), 38 - 1 + 2); // 37 speed button styles, the label's and the bottom bar's
    for (const char* lookup : {"backtoolbutton", "toolbuttonmiddle", "toollabel", "pagecurltoolbutton", "bottomtoolbar",
                               "arrowdowntoolbuttonborderedright", "drawertoolbutton", "settingstoolbutton"})
        EXPECT_TRUE(toolbars.contains(lookup)) << lookup;
    EXPECT_EQ(form.PageLookups(1), QStringList({"searcheditbox"}));
    for (const char* lookup : {"listboxheaderlabel", "listboxitemnodetail", "listboxitembottomdetail", "listitembutton",
                               "listboxitemrightdetail", "listboxitemleftdetail", "listitemdeletebutton",
                               "transparentlistboxstyle", "toollabel", "listboxitemlabel", "listboxitemdetaillabel",
                               "listboxgroupheader"})
        EXPECT_TRUE(form.PageLookups(2).contains(lookup)) << lookup;
    EXPECT_EQ(form.PageLookups(5), QStringList({"blacktoollabel", "segmentedbuttonleft", "segmentedbuttonmiddle",
                                                "segmentedbuttonright", "stepperbuttonleft", "stepperbuttonright"}));
    EXPECT_EQ(form.PageLookups(7), QStringList({"actiontoolbuttonmultiview", "cameratoolbuttonmultiview",
                                                "detailstoolbuttonmultiview", "searchtoolbuttonmultiview",
                                                "settingstoolbuttonmultiview"}));
    // The menu bar's item count is expected to be 20.
    EXPECT_EQ(form.MenuBar1->ItemCount(), 20);
    EXPECT_TRUE(form.AniIndicator1->IsAnimating());
}

// In a window narrower than its tab row the tabs scroll: the strip's arrows show, move the
// tabs on, and every tab can be reached and chosen by the mouse; the wheel over the strip
// moves them too, and a chosen tab scrolls into view.
TEST(Brannoc, TabsOfANarrowWindowScroll)
{
    StyleScope scope;
    InitViewerStyles();
    ASSERT_EQ(LoadViewerStyle(ExportedStyles + "/DefaultFMXWinModernDarkStyle.style"), "");
    TBrannocFrm form;
    form.FormCreate(1);
    form.setAttribute(Qt::WA_DontShowOnScreen);
    form.show();
    // A 400-wide client is narrower than the row of eight tabs, so the scroll arrows must appear.
    form.SetClientSize(400, 300);
    form.Realign();
    TTabControl* tabs = form.TabControl1;
    TButton* right = tabs->ScrollArrow(true);
    ASSERT_TRUE(right->IsVisible());
    EXPECT_TRUE(tabs->ScrollArrow(false)->IsVisible());
    EXPECT_FALSE(tabs->ScrollArrow(false)->Enabled()); // nothing to its left yet
    // The visible span of the tabs is the client width less two arrow buttons, taking the right
    // arrow's width for both.
    const double view = 400 - 2 * right->BoundsRect().width();
    EXPECT_GT(tabs->TabButton(7)->AbsoluteRect().left(), view); // "MultiView" lies out of sight
    auto click = [&](TFmxControl& c) {
        QTest::mouseClick(&form, Qt::LeftButton, {}, c.AbsoluteRect().center().toPoint());
    };
    // At most ten clicks keep the loop finite: an arrow that stops moving the tabs makes the next
    // check fail instead of hanging the test. The 0.5 allows for fractional positions.
    for (int i = 0; i < 10 && tabs->TabButton(7)->AbsoluteRect().right() > view + 0.5; ++i)
        click(*right);
    EXPECT_LE(tabs->TabButton(7)->AbsoluteRect().right(), view + 0.5);
    EXPECT_FALSE(right->Enabled()); // at the end
    click(*tabs->TabButton(7));
    EXPECT_EQ(tabs->TabIndex(), 7);
    click(*tabs->TabButton(5)); // "Controls", partly out of sight
    EXPECT_EQ(tabs->TabIndex(), 5);
    // The wheel over the strip scrolls back; choosing the first page shows its tab.
    const double before = tabs->TabScroll();
    const QPoint over = tabs->TabButton(6)->AbsoluteRect().center().toPoint();
    // An angle delta of +120 is one wheel notch upward, which moves the tabs back toward the first
    // one.
    QWheelEvent wheel(over, form.mapToGlobal(over), {}, QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&form, &wheel);
    EXPECT_LT(tabs->TabScroll(), before);
    tabs->SetTabIndex(0);
    // Choosing the first page scrolls its tab into view, so the offset returns to exactly 0.
    EXPECT_EQ(tabs->TabScroll(), 0);
    // At its full width nothing scrolls.
    form.SetClientSize(694, 490);
    form.Realign();
    EXPECT_FALSE(right->IsVisible());
}

TEST(Brannoc, StartLoadsDeletesWhenToldAndReportsUnreadableFiles)
{
    StyleScope scope;
    QTemporaryDir dir;
    const QString file = dir.path() + "/x.style";
    ASSERT_TRUE(QFile::copy(ExportedStyles + "/DefaultFMXIOS7Style.style", file)); // an iOS style loads too
    QString error;
    // Without "@@deletetempfile" the file stays. Of the scales 3.0 and 1.5 the form takes 1.5.
    auto form = StartBrannoc({file, "@@30", "@@15"}, error);
    ASSERT_NE(form, nullptr) << error.toStdString();
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_EQ(form->FormScale(), 1.5);
    EXPECT_EQ(form->Caption(), "Brannoc");
    form = StartBrannoc({file, "@@15", "@@deletetempfile"}, error);
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(QFile::exists(file));

    // An empty first argument returns no form and leaves the error empty.
    EXPECT_EQ(StartBrannoc({"", "@@deletetempfile"}, error), nullptr);
    EXPECT_EQ(error, ""); // an empty first argument ends the program quietly
    EXPECT_EQ(StartBrannoc({file, "@@deletetempfile"}, error), nullptr);
    EXPECT_EQ(error, "Cannot load " + file + ": Style file not found");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // A truncated object text, so the file exists but cannot be parsed.
        f.write("object TStyleContainer\n  object");
    }
    EXPECT_EQ(StartBrannoc({file, "@@deletetempfile"}, error), nullptr);
    EXPECT_TRUE(error.startsWith("Cannot load " + file + ": ")) << error.toStdString();
    // A file that failed to load is kept even though deletion was asked for.
    EXPECT_TRUE(QFile::exists(file)); // not read: kept
    // With no arguments a form still starts, at scale 1.0.
    form = StartBrannoc({}, error);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->FormScale(), 1.0);
}

TEST(Brannoc, EveryExportedStyleShowsEveryPageAtEveryScale)
{
    StyleScope scope;
    QStringList errors;
    // Errors raised while drawing go to this handler and are collected, so one failure does not
    // stop the loops. The previous handler is put back before the check.
    const ExceptionHandler previous = SetExceptionHandler([&](const QString& m) { errors << m; });
    InitViewerStyles();
    const QStringList styles = QDir(ExportedStyles).entryList({"*.style"});
    // The export directory is expected to hold eleven style files.
    ASSERT_EQ(styles.size(), 11);
    for (const QString& style : styles) {
        ASSERT_EQ(LoadViewerStyle(ExportedStyles + "/" + style), "");
        for (double scale : {1.0, 1.5, 2.0, 3.0}) {
            TBrannocFrm form;
            form.FormCreate(scale);
            for (int page = 0; page < BrannocPageCount; ++page) {
                form.TabControl1->SetTabIndex(page);
                // The grabbed width is the form's 694 logical pixels times the scale, for example
                // 1041 at 1.5.
                EXPECT_EQ(form.grab().width(), int(694 * scale));
            }
        }
    }
    SetExceptionHandler(previous);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// The MultiView page's pane stays inside the tab control's frame: in every look at 1x, 1.5x and
// 3x, the frame's border (the page area's edge, a logical pixel deep) shows as on the page
// with the pane hidden.
TEST(Brannoc, MultiViewStaysInsideTheTabControlsFrame)
{
    StyleScope scope;
    for (const QString& look : Looks()) {
        Use(look);
        for (double scale : {1.0, 1.5, 3.0}) {
            SCOPED_TRACE(testing::Message() << look.toStdString() << " at " << scale);
            TBrannocFrm form;
            form.FormCreate(scale);
            form.TabControl1->SetTabIndex(7);
            // Two grabs of the same page, with and without the pane, compared only along the page
            // area's edge.
            const QImage shown = form.grab().toImage();
            form.MultiView1->SetVisible(false);
            const QImage empty = form.grab().toImage();
            ASSERT_EQ(shown.size(), empty.size());
            const double k = shown.devicePixelRatio();
            const QRectF page = form.TabControl1->PageRect().translated(form.TabControl1->AbsoluteRect().topLeft());
            // The page rectangle is turned from form units into device pixels of the grab and
            // clipped to the image.
            const QRect device = QRectF(form.ToWidget(page.topLeft()) * k, form.ToWidget(page.bottomRight()) * k).toAlignedRect() &
                                 shown.rect();
            // The edge band is one logical pixel times the device ratio, rounded up: 2 pixels at
            // scale 1.5 and ratio 1.
            const int depth = int(std::ceil(scale * k));
            int differ = 0;
            QPoint first;
            for (int y = device.top(); y <= device.bottom(); ++y)
                for (int x = device.left(); x <= device.right(); ++x) {
                    const bool edge = x < device.left() + depth || x > device.right() - depth || y < device.top() + depth ||
                                      y > device.bottom() - depth;
                    // Only edge pixels are counted. The first difference is recorded for the
                    // failure message.
                    if (edge && shown.pixel(x, y) != empty.pixel(x, y) && differ++ == 0)
                        first = QPoint(x, y);
                }
            EXPECT_EQ(differ, 0) << "first at " << first.x() << ", " << first.y() << " of " << device.width() << " x "
                                 << device.height();
        }
    }
}

// A binary style file made from an export shows like its text form, on every page.
TEST(Brannoc, BinaryStyleShowsLikeItsText)
{
    StyleScope scope;
    QTemporaryDir dir;
    for (const char* style : {"DefaultFMXWinModernDarkStyle", "DefaultFMXWinStyle"}) {
        SCOPED_TRACE(style);
        const QString textFile = ExportedStyles + "/" + style + ".style";
        QFile text(textFile);
        ASSERT_TRUE(text.open(QIODevice::ReadOnly));
        const QString binaryFile = dir.filePath(QString(style) + ".style");
        {
            QFile binary(binaryFile);
            ASSERT_TRUE(binary.open(QIODevice::WriteOnly));
            // The text is decoded and converted to the binary object form before being written
            // under the same file name.
            binary.write(ObjectTextToBinary(DecodeStyleText(text.readAll())));
        }
        std::vector<QImage> pages[2];
        QString trees[2];
        for (int form = 0; form < 2; ++form) {
            QString error;
            // Both files are started through StartBrannoc, so both go through the same loading
            // path.
            auto window = StartBrannoc({form == 0 ? textFile : binaryFile}, error);
            ASSERT_NE(window, nullptr) << error.toStdString();
            // The active style's tree is written back as text so the two loads can be compared
            // structurally as well as by image.
            trees[form] = WriteStyleText(TStyleManager::ActiveStyle()->Root());
            for (int page = 0; page < BrannocPageCount; ++page) {
                window->TabControl1->SetTabIndex(page);
                pages[form].push_back(window->grab().toImage());
            }
        }
        // Identical trees and identical page images show the binary form lost nothing.
        EXPECT_TRUE(trees[1] == trees[0]);
        for (int page = 0; page < BrannocPageCount; ++page)
            EXPECT_TRUE(pages[1][size_t(page)] == pages[0][size_t(page)]) << page;
    }
}
