#include "TestPrint.h"
#include "ViewerTestSupport.h"
#include "fmx/runtime/Scene.h"
#include "fmx/runtime/StyleBook.h"
#include "rtl/SysUtils.h"
#include "vcl/ExceptionGuard.h"
#include "viewers/fmx/Pellith.h"
#include "viewers/fmx/ViewerStartup.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// A copy of an exported style under Name in Folder.
QString CopyStyle(const QString& folder, const QString& name, const QString& style = "DefaultFMXWinModernStyle")
{
    const QString path = folder + "/" + name;
    QFile::remove(path);
    EXPECT_TRUE(QFile::copy(ExportedStyles + "/" + style + ".style", path));
    return path;
}

// Collects what the exception guard would show.
struct GuardedErrors {
    GuardedErrors() : Previous(SetExceptionHandler([this](const QString& m) { Messages << m; })) {}
    ~GuardedErrors() { SetExceptionHandler(Previous); }
    QStringList Messages;
    ExceptionHandler Previous;
};

// The temporary folder is a fresh one of this test's while this lives, so that copies of the
// test program running side by side never share the designer's fixed file names.
struct OwnTempFolder {
    OwnTempFolder() : Previous(qgetenv("TMPDIR")) { qputenv("TMPDIR", Folder.path().toLocal8Bit()); }
    ~OwnTempFolder() { Previous.isNull() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", Previous); }
    QTemporaryDir Folder;
    QByteArray Previous;
};

} // namespace

TEST(Pellith, CommandLines)
{
    struct Case {
        QStringList Args;
        double Scale;
        QString Page, Name;
        bool Custom;
    } cases[] = {
        {{}, 1.0, "0", "", false},
        {{"x.style", "@@20", "3", "myprogress", "@@custom"}, 2.0, "3", "myprogress", true},
        {{"x.style", "@@10", "1", "sw", "@@platform"}, 1.0, "1", "sw", false},
        {{"x.style", "@@15", "", "b"}, 1.5, "", "b", false},
        {{"x.style", "@@30"}, 3.0, "", "", false},
        {{"x.style", "1", "@@20", "b", "@@CUSTOM"}, 1.0, "@@20", "b", false}, // scale only as argument 2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Args.join(' ').toStdString());
        const PellithOptions o = ParsePellithCommandLine(c.Args);
        EXPECT_EQ(o.HasArguments, !c.Args.isEmpty());
        EXPECT_EQ(o.StyleFileName, c.Args.value(0));
        EXPECT_EQ(o.ViewerScale, c.Scale);
        EXPECT_EQ(o.TabIndexText, c.Page);
        EXPECT_EQ(o.ControlStyleName, c.Name);
        EXPECT_EQ(o.CustomBackground, c.Custom);
    }
}

// The page index as StrToInt reads it: empty keeps the page, a whole number (blanks, sign,
// hexadecimal) selects it without a range test, other text fails; a page outside 0 to 6 sets no
// style lookup.
TEST(Pellith, PageIndexes)
{
    struct Index {
        const char* Text;
        int Page; // -2: not a whole number
    } indexes[] = {{"0", 0},   {"6", 6},       {"", 0},      {" 3", 3},  {"$3", 3},  {"+3", 3},  {"3 ", 3},
                   {"7", 7},   {"-1", -1},     {"0x10", 16}, {"$7FFFFFFF", INT32_MAX},
                   {"abc", -2}, {"@@20", -2},  {"2.5", -2},  {"3a", -2}, {"$", -2},  {"9999999999", -2}, {"- 3", -2}};
    for (const Index& i : indexes) {
        SCOPED_TRACE(i.Text);
        PellithOptions o;
        o.TabIndexText = i.Text;
        o.ControlStyleName = "element";
        TPellithFrm form;
        if (i.Page == -2) {
            EXPECT_THROW(PellithPageIndex(i.Text, 0), EConvertError);
            EXPECT_THROW(form.FormCreate(o), EConvertError);
            continue;
        }
        EXPECT_EQ(PellithPageIndex(i.Text, 0), i.Page);
        form.FormCreate(o);
        const bool inRange = i.Page >= 0 && i.Page < PellithPageCount;
        if (inRange) {
            EXPECT_EQ(form.TabControl1->TabIndex(), i.Page);
        }
        for (int page = 0; page < PellithPageCount; ++page)
            for (TStyledControl* c : form.PageControls(page))
                EXPECT_EQ(c->StyleLookup(), inRange && page == i.Page ? "element" : "") << page;
    }
    EXPECT_EQ(PellithPageIndex("", 4), 4);
}

TEST(Pellith, EachPageSetsTheLookupOfItsControlsOnly)
{
    const char* pageNames[] = {"Button", "SwitchTab", "TrackBar", "ProgressBar", "CheckBox", "RadioButton", "Edit"};
    const size_t counts[] = {1, 1, 2, 6, 2, 2, 1};
    for (int page = 0; page < PellithPageCount; ++page) {
        SCOPED_TRACE(page);
        TPellithFrm form;
        PellithOptions o;
        o.TabIndexText = QString::number(page);
        o.ControlStyleName = "element";
        form.FormCreate(o);
        EXPECT_EQ(form.TabControl1->TabIndex(), page);
        EXPECT_EQ(form.TabControl1->Tab(page)->Text(), pageNames[page]);
        EXPECT_EQ(form.Caption(), "element");
        EXPECT_EQ(form.PageControls(page).size(), counts[page]);
        for (int other = 0; other < PellithPageCount; ++other)
            for (TStyledControl* c : form.PageControls(other))
                EXPECT_EQ(c->StyleLookup(), other == page ? "element" : "") << c->ClassName().toStdString();
    }
}

TEST(Pellith, PageControlsHoldTheirSizesAndValues)
{
    TPellithFrm form;
    form.FormCreate({});
    EXPECT_EQ(form.size(), QSize(200, 200));
    EXPECT_EQ(form.Button1->Text(), "Button1");
    EXPECT_EQ(form.Button1->LogicalBounds().size(), QSizeF(105, 49));
    EXPECT_EQ(form.Switch1->LogicalBounds().size(), QSizeF(91, 39));
    EXPECT_FALSE(form.Switch1->IsChecked());
    EXPECT_EQ(form.TrackBar1->LogicalBounds().size(), QSizeF(95, 20));
    EXPECT_EQ(form.TrackBar2->LogicalBounds().size(), QSizeF(20, 20));
    EXPECT_EQ(form.TrackBar2->Orientation(), TOrientation::Vertical);
    EXPECT_EQ(form.TrackBar1->Value(), 50);
    const double values[] = {0, 0, 50, 100, 50, 100};
    const bool vertical[] = {false, true, false, false, true, true};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(form.ProgressBars[size_t(i)]->Value(), values[i]) << i;
        EXPECT_EQ(form.ProgressBars[size_t(i)]->Orientation() == TOrientation::Vertical, vertical[i]) << i;
        EXPECT_EQ(form.ProgressBars[size_t(i)]->LogicalBounds().size(), vertical[i] ? QSizeF(20, 100) : QSizeF(100, 20));
    }
    EXPECT_TRUE(form.CheckBox1->IsChecked());
    EXPECT_FALSE(form.CheckBox2->IsChecked());
    EXPECT_EQ(form.CheckBox2->Text(), "CheckBox2");
    EXPECT_FALSE(form.RadioButton1->IsChecked() || form.RadioButton2->IsChecked());
    EXPECT_EQ(form.RadioButton2->Text(), "RadioButton2");
    EXPECT_EQ(form.Edit1->Text(), "Text");
    EXPECT_EQ(form.Edit1->LogicalBounds().size(), QSizeF(111, 28));
    // Without arguments: the button page, no caption, no custom background.
    EXPECT_EQ(form.TabControl1->TabIndex(), 0);
    EXPECT_EQ(form.Caption(), "");
    EXPECT_FALSE(form.BackgroundRectangle->IsVisible());
    EXPECT_EQ(form.BackgroundRectangle->FillColor(), 0xFF7F007Fu);
    EXPECT_EQ(form.BackgroundPanel->StyleLookup(), "backgroundstyle");
}

TEST(Pellith, StartLoadsTheStyleAndDeletesOnlyTheDesignersTemporaryFile)
{
    OwnTempFolder tempFolder;
    StyleScope scope;
    const QString temp = CopyStyle(QDir::tempPath(), "FSFtest1.style");
    QString error;
    auto form = StartPellith({temp, "@@20", "3", "myprogress", "@@custom"}, error);
    ASSERT_NE(form, nullptr) << error.toStdString();
    EXPECT_FALSE(QFile::exists(temp));
    EXPECT_NE(TStyleManager::ActiveStyle(), nullptr);
    EXPECT_EQ(form->FormScale(), 2.0);
    EXPECT_EQ(form->size(), QSize(400, 400));
    EXPECT_EQ(form->Caption(), "myprogress");
    EXPECT_TRUE(form->BackgroundRectangle->IsVisible());
    EXPECT_EQ(form->ProgressBars[5]->StyleLookup(), "myprogress");

    // The user's own file, elsewhere or not named by the designer, stays.
    QTemporaryDir dir;
    for (const QString& kept : {CopyStyle(dir.path(), "FSFmine.style"), CopyStyle(QDir::tempPath(), "mine-i18.style")}) {
        form = StartPellith({kept, "@@10", "9", "x", ""}, error);
        ASSERT_NE(form, nullptr);
        EXPECT_TRUE(QFile::exists(kept));
        EXPECT_EQ(form->Button1->StyleLookup(), ""); // a page outside 0 to 6 sets no lookup
        QFile::remove(kept);
    }
}

// A page index that is not a whole number fails while the window is created: after the
// style was loaded and the file deleted.
TEST(Pellith, PageIndexThatIsNotANumberFailsAfterTheFileIsGone)
{
    OwnTempFolder tempFolder;
    StyleScope scope;
    for (const char* index : {"abc", "@@20", "2.5"}) {
        const QString temp = CopyStyle(QDir::tempPath(), "FSFtest2.style");
        QString error;
        EXPECT_EQ(StartPellith({temp, "@@10", index, "x", "@@platform"}, error), nullptr);
        EXPECT_EQ(error, QString("'%1' is not a valid integer value").arg(index));
        EXPECT_FALSE(QFile::exists(temp));
        EXPECT_NE(TStyleManager::ActiveStyle(), nullptr);
    }
}

TEST(Pellith, UnreadableFilesReportAndAreKept)
{
    OwnTempFolder tempFolder;
    StyleScope scope;
    QTemporaryDir dir;
    const QString garbage = QDir::tempPath() + "/FSFbroken-i18.style";
    {
        QFile f(garbage);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("object TStyleContainer\n  object TLayout\n    Align = \n");
    }
    const QString empty = dir.path() + "/FSFempty.style";
    QFile(empty).open(QIODevice::WriteOnly);
    struct Case {
        QString File;
        QString Start;
    } cases[] = {
        {dir.path() + "/missing.style", "Cannot load " + dir.path() + "/missing.style: Style file not found"},
        {"", "Cannot load : "},
        {garbage, "Cannot load " + garbage + ": "},
        {empty, "Cannot load " + empty + ": "},
    };
    for (const Case& c : cases) {
        QString error;
        EXPECT_EQ(StartPellith({c.File, "@@15", "0", "x", ""}, error), nullptr);
        EXPECT_TRUE(error.startsWith(c.Start)) << error.toStdString();
        EXPECT_GT(error.size(), c.Start.endsWith(": ") ? c.Start.size() : c.Start.size() - 1); // a reason follows
    }
    EXPECT_TRUE(QFile::exists(garbage));
    QFile::remove(garbage);
}

TEST(Pellith, EveryExportedStyleShowsEveryPageAtEveryScale)
{
    StyleScope scope;
    GuardedErrors errors;
    InitViewerStyles(); // styles made for any platform load
    const QStringList styles = QDir(ExportedStyles).entryList({"*.style"});
    ASSERT_EQ(styles.size(), 11);
    for (const QString& style : styles) {
        ASSERT_EQ(LoadViewerStyle(ExportedStyles + "/" + style), "");
        for (const char* token : {"@@10", "@@15", "@@20", "@@30"})
            for (int page = 0; page < PellithPageCount; ++page) {
                SCOPED_TRACE((style + " " + token + " " + QString::number(page)).toStdString());
                TPellithFrm form;
                PellithOptions o = ParsePellithCommandLine({"x", token, QString::number(page), "", "@@platform"});
                form.FormCreate(o);
                const QImage picture = form.grab().toImage();
                EXPECT_EQ(picture.width(), int(200 * o.ViewerScale));
            }
    }
    EXPECT_TRUE(errors.Messages.isEmpty()) << errors.Messages.join('\n').toStdString();
}

// The button page showing a speed or tool button's style, which names no focused look, in every
// look: the button takes the focus by a click, as a push button does, and once the mouse has
// left it looks as before the click (its caption in its normal colour, not the black of a
// focused colour its style does not name).
TEST(Pellith, AButtonShowingASpeedButtonStyleLooksAsBeforeOnceClicked)
{
    StyleScope scope;
    int checked = 0;
    for (const QString& look : Looks()) {
        Use(look);
        for (const char* element : {"speedbuttonstyle", "toolbutton"}) {
            SCOPED_TRACE((look + " " + element).toStdString());
            PellithOptions o;
            o.ControlStyleName = element;
            TPellithFrm form;
            form.FormCreate(o);
            form.setAttribute(Qt::WA_DontShowOnScreen);
            form.show();
            form.Button1->PrepareScene();
            const TStyleResource applied = form.Button1->AppliedStyle();
            if (!applied || applied.Object->StyleName() != element)
                continue; // a look without that style
            const QImage before = form.grab().toImage();
            QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, form.ToWidget(form.Button1->AbsoluteRect().center()).toPoint());
            QTest::mouseMove(form.windowHandle(), QPoint(-5, -5));
            EXPECT_EQ(form.ControlHost().Focused(), form.Button1);
            EXPECT_TRUE(form.grab().toImage() == before);
            ++checked;
        }
    }
    EXPECT_GE(checked, Looks().size());
}

namespace {

bool HasKind(const TSceneNode& n, TNodeKind kind)
{
    if (n.Kind() == kind)
        return true;
    for (int i = 0; i < n.ChildCount(); ++i)
        if (HasKind(n.Child(i), kind))
            return true;
    return false;
}

} // namespace

// Pellith's switch placed between device pixels (as its centred place in the window is at 1x),
// off and on, at 1x and at "@@20", in every look whose switch is a picture: it shows as it does
// on whole pixels (a pixel off at most), its track whole: not smeared over two pixels, and no
// two slices meeting between two pixels, each half covering it (a half-transparent seam).
TEST(Pellith, TheSwitchIsDrawnWholeBetweenPixels)
{
    StyleScope scope;
    int pictures = 0;
    for (const QString& look : Looks())
        for (const double scale : {1.0, 2.0}) {
            SCOPED_TRACE(testing::Message() << look.toStdString() << " at " << scale);
            Use(look);
            TPellithFrm form;
            PellithOptions options;
            options.TabIndexText = "1";
            options.CustomBackground = true;
            options.ViewerScale = scale;
            form.FormCreate(options);
            form.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
            TSwitch& sw = *form.Switch1;
            const TSceneNode* scene = sw.PrepareScene();
            if (!scene || !HasKind(*scene, TNodeKind::BitmapSwitch))
                continue;
            ++pictures;
            // The switch's picture and what lies round it, in device pixels from the switch's
            // place on the nearest whole ones; whether that place is on whole pixels.
            auto shown = [&](bool& whole) {
                const QRectF r = sw.AbsoluteRect();
                const QPointF a = form.ToWidget(r.topLeft()), b = form.ToWidget(r.bottomRight());
                whole = a == QPointF(std::round(a.x()), std::round(a.y())) && b == QPointF(std::round(b.x()), std::round(b.y()));
                const QRect pixels(QPoint(int(std::round(a.x())) - 8, int(std::round(a.y())) - 16),
                                   QPoint(int(std::round(b.x())) + 7, int(std::round(b.y())) + 15));
                return form.grab().toImage().copy(pixels);
            };
            for (const bool on : {false, true}) {
                SCOPED_TRACE(on ? "on" : "off");
                sw.SetIsChecked(on);
                // Centred in windows a quarter unit apart: on whole pixels in one, between them
                // in another.
                QImage whole, between;
                for (double size = 200; size < 202 && (whole.isNull() || between.isNull()); size += 0.25) {
                    form.SetClientSize(size, size);
                    bool onWhole = false;
                    const QImage image = shown(onWhole);
                    (onWhole ? whole : between) = image;
                }
                ASSERT_FALSE(whole.isNull() || between.isNull());
                // The same picture, a pixel off at most where a part inside the switch stands
                // between pixels in one place and not in the other.
                const QRect inner = between.rect().adjusted(2, 2, -2, -2);
                bool same = false;
                for (int dy = -1; dy <= 1 && !same; ++dy)
                    for (int dx = -1; dx <= 1 && !same; ++dx)
                        same = between.copy(inner) == whole.copy(inner.translated(dx, dy));
                EXPECT_TRUE(same);
            }
        }
    EXPECT_GT(pictures, 0);
}
