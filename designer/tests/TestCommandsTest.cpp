// The Test commands: the menu model, the argument lists, the object test's page, and the
// window's Test and object test with the viewer starts recorded.
#include "DesignerFixture.h"

#include "StyleDocumentFixtures.h"
#include "designer/DesignerStrings.h"
#include "designer/TestCommands.h"
#include "style-engine/StyleBitmap.h"

#include <QAction>
#include <QDir>
#include <QToolButton>
#include <QEventLoop>
#include <QTimer>

namespace {

using E = TTestEntry;

// Walks every entry index from 0 to TestEntryCount - 1, so the result is in entry order; that is
// the order each MenuCase lists its expected visible entries in.
std::vector<E> VisibleEntries(const TTestMenuState& s)
{
    std::vector<E> v;
    for (int i = 0; i < TestEntryCount; ++i)
        if (s.Visible[size_t(i)])
            v.push_back(E(i));
    return v;
}

// One row of the menu table: the input, the entry checked before UpdateTestMenu runs, and what the
// state must hold afterwards (the visible entries in entry order, the checked index and whether
// Test is enabled).
struct MenuCase {
    const char* Name;
    TTestMenuInput Input;
    E CheckedBefore;
    std::vector<E> Visible;
    int Checked; // after the update
    bool Enabled;
};

// Builds the menu input from viewer names. Each name sets the one flag whose name matches it
// exactly, and a name that matches none sets nothing. The defaults are a desktop style that cannot
// be tested as VCL, with no image names and two objects. For example, Input({"Dunmere"},
// "[MODERN]") sets only FMXTest and the target "[MODERN]".
TTestMenuInput Input(std::initializer_list<const char*> viewers, const char* target, bool mobile = false,
                     bool canTestVCL = false, QStringList images = {}, int objects = 2)
{
    TTestMenuInput in;
    for (const char* v : viewers) {
        const QString name = QString::fromUtf8(v);
        // The flags are or-ed in, so the order of the names does not matter and a repeated name
        // changes nothing.
        in.VCLTest |= name == "Veskel";
        in.FMXTest |= name == "Dunmere";
        in.FMXWinModernTest |= name == "Brannoc";
        in.FMXMetroTest |= name == "Saltreach";
        in.FMXMobileTest |= name == "Fenwold";
    }
    in.PlatformTarget = QString::fromUtf8(target);
    in.MobilePlatform = mobile;
    in.CanTestVCLStyle = canTestVCL;
    in.ImageNames = images;
    // The image names are passed whatever the count; the "image names count only with objects" row
    // passes 0 here to show they are then ignored.
    in.ObjectCount = objects;
    return in;
}

// All five viewer names, so all five viewer flags of the input are set.
const std::initializer_list<const char*> AllViewers = {"Veskel", "Dunmere", "Brannoc", "Saltreach", "Fenwold"};

} // namespace

TEST(TestMenuModel, VisibilityDefaultCheckAndEnabling)
{
    // Traced on the "desktop resolution" row: of "x.png", "style20x.png" and "a30x", only the last
    // two end in a resolution suffix, so 20x and 30x join the Desktop entry. The checked 30x entry
    // is still visible, so it stays checked. In the "hidden checked resolution" row there are no
    // image names, so Mobile 30x is hidden and the check falls back to the Mobile base entry.
    const MenuCase cases[] = {
        {"no viewer offers nothing", Input({}, "", false, true), E::TestVCLStyle, {}, int(E::TestVCLStyle), false},
        {"a VCL style hides Desktop and checks VCL", Input(AllViewers, "", false, true, {"a20x.png"}),
         E::TestFMXMobileStyle, {E::TestVCLStyle}, int(E::TestVCLStyle), true},
        {"a VCL style without Veskel falls to Desktop", Input({"Dunmere"}, "", false, true), E::TestVCLStyle,
         {E::TestFMXStyle}, int(E::TestFMXStyle), true},
        {"desktop resolution entries follow the image names", Input(AllViewers, "[MSWINDOWS]", false, false,
                                                                    {"x.png", "style20x.png", "a30x"}),
         E::TestFMX30xStyle, {E::TestFMXStyle, E::TestFMX20xStyle, E::TestFMX30xStyle}, int(E::TestFMX30xStyle),
         true},
        {"image names count only with objects", Input(AllViewers, "[MSWINDOWS]", false, false, {"style20x.png"}, 0),
         E::TestVCLStyle, {E::TestFMXStyle}, int(E::TestFMXStyle), true},
        {"the suffix compare is case-sensitive", Input(AllViewers, "", false, false, {"style20X.png"}),
         E::TestVCLStyle, {E::TestFMXStyle}, int(E::TestFMXStyle), true},
        {"Windows Modern takes Desktop's place", Input(AllViewers, "[MSWINDOWS][MODERN]", false, false,
                                                       {"style20x.png"}),
         E::TestVCLStyle, {E::TestFMXWinModernStyle, E::TestFMXWinModern20xStyle}, int(E::TestFMXWinModernStyle),
         true},
        {"a checked Windows Modern resolution entry stays", Input(AllViewers, "[MODERN]", false, false,
                                                                  {"style20x.png"}),
         E::TestFMXWinModern20xStyle, {E::TestFMXWinModernStyle, E::TestFMXWinModern20xStyle},
         int(E::TestFMXWinModern20xStyle), true},
        {"[modern] in lower case is no Windows Modern style", Input(AllViewers, "[modern]"), E::TestVCLStyle,
         {E::TestFMXStyle}, int(E::TestFMXStyle), true},
        {"modern without Brannoc offers nothing", Input({"Dunmere"}, "[MODERN]"), E::TestVCLStyle, {},
         int(E::TestVCLStyle), false},
        {"Metropolis UI compares the target upper-cased", Input(AllViewers, "[metropolisui]", false, false,
                                                                {"m15x"}),
         E::TestFMXStyle, {E::TestFMXStyle, E::TestFMX15xStyle, E::TestFMXMetroStyle, E::TestFMXMetro15xStyle},
         int(E::TestFMXMetroStyle), true},
        {"mobile styles offer the mobile entries only", Input(AllViewers, "[IOS]", true, false, {"i30x", "i15x"}),
         E::TestFMXMobile30xStyle, {E::TestFMXMobileStyle, E::TestFMXMobile15xStyle, E::TestFMXMobile30xStyle},
         int(E::TestFMXMobile30xStyle), true},
        {"a hidden checked resolution entry gives way to its base", Input(AllViewers, "[IOS]", true),
         E::TestFMXMobile30xStyle, {E::TestFMXMobileStyle}, int(E::TestFMXMobileStyle), true},
        {"a mobile style without Fenwold offers nothing", Input({"Veskel", "Dunmere", "Brannoc"}, "[ANDROID]", true),
         E::TestFMXMobileStyle, {}, int(E::TestFMXMobileStyle), false},
        // Veskel beside a hidden, checked Desktop entry: VCL is checked, so Test runs it.
        {"VCL wins over a hidden Desktop check", Input(AllViewers, "", false, true), E::TestFMXStyle,
         {E::TestVCLStyle}, int(E::TestVCLStyle), true},
    };
    // SCOPED_TRACE puts the row's name on every failure inside the loop, so a failing row can be
    // found among the fifteen.
    for (const MenuCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TTestMenuState s;
        // Every entry starts visible, so any entry that ends up hidden was hidden by
        // UpdateTestMenu and not left over from the starting state.
        s.Visible.fill(true);
        s.Checked = int(c.CheckedBefore);
        UpdateTestMenu(c.Input, s);
        EXPECT_EQ(VisibleEntries(s), c.Visible);
        // In every row the separator must be shown exactly when the VCL entry is, whatever the
        // other entries do.
        EXPECT_EQ(s.SeparatorVisible, s.IsVisible(E::TestVCLStyle));
        EXPECT_EQ(s.Checked, c.Checked);
        EXPECT_EQ(s.TestEnabled, c.Enabled);
    }
}

TEST(TestMenuModel, DecisionTakesTheCheckedEntryOnlyWhenVisible)
{
    TTestMenuState s;
    s.Visible.fill(true);
    // With every entry visible, the decision returns the checked index itself for each of the
    // TestEntryCount entries.
    for (int i = 0; i < TestEntryCount; ++i) {
        s.Checked = i;
        EXPECT_EQ(DecideTestEntry(s), i);
    }
    // A checked entry that is hidden yields -1 rather than some other visible entry, and so does
    // no check at all (-1).
    s.Visible[size_t(E::TestFMXMobile20xStyle)] = false;
    s.Checked = int(E::TestFMXMobile20xStyle);
    EXPECT_EQ(DecideTestEntry(s), -1);
    s.Checked = -1;
    EXPECT_EQ(DecideTestEntry(s), -1);
}

TEST(TestMenuModel, ArgumentListsAndViewers)
{
    // The path holds a blank and double quotes. Every expected list below carries it unchanged as
    // one argument, so no quoting is expected.
    const QString file = "/tmp/with blank/FSF\"q\".style";
    struct Case {
        E Entry;
        const char* Viewer;
        QStringList Arguments;
    };
    // The base entries give the file and "@@deletetempfile". The resolution entries add "@@" plus
    // their scale, for example "@@30" for the 30x Desktop entry.
    const Case cases[] = {
        {E::TestVCLStyle, "Veskel", {file, "@@deletetempfile"}},
        {E::TestFMXStyle, "Dunmere", {file, "@@deletetempfile"}},
        {E::TestFMX30xStyle, "Dunmere", {file, "@@deletetempfile", "@@30"}},
        {E::TestFMXWinModern20xStyle, "Brannoc", {file, "@@deletetempfile", "@@20"}},
        {E::TestFMXMetro15xStyle, "Saltreach", {file, "@@deletetempfile", "@@15"}},
        {E::TestFMXMobileStyle, "Fenwold", {file, "@@deletetempfile"}},
        {E::TestFMXMobile15xStyle, "Fenwold", {file, "@@deletetempfile", "@@15"}},
    };
    for (const Case& c : cases) {
        // FamilyOfEntry maps the entry to its family, and ViewerFamily gives that family's viewer
        // name, temporary-file prefix and extension.
        const TViewerFamily& f = ViewerFamily(FamilyOfEntry(c.Entry));
        EXPECT_STREQ(f.Viewer, c.Viewer);
        EXPECT_EQ(TestArguments(c.Entry, file), c.Arguments);
    }
    // These prefixes and extensions are the ones the window tests below expect in the names of the
    // temporary files it hands to the viewers.
    EXPECT_STREQ(ViewerFamily(TTestFamily::tfVCL).Prefix, "VSF");
    EXPECT_STREQ(ViewerFamily(TTestFamily::tfVCL).Extension, ".vsf");
    EXPECT_STREQ(ViewerFamily(TTestFamily::tfMobile).Prefix, "FSF");
    EXPECT_STREQ(ViewerFamily(TTestFamily::tfMobile).Extension, ".style");
    EXPECT_STREQ(ViewerFamily(TTestFamily::tfObject).Viewer, "Pellith");

    // The arguments are the file, the resolution, the page as decimal text and the object name in
    // lower case, then "@@custom" when the flag is true and "@@platform" when it is false.
    EXPECT_EQ(ObjectTestArguments(file, "@@20", 1, "Switch1", true),
              QStringList({file, "@@20", "1", "switch1", "@@custom"}));
    EXPECT_EQ(ObjectTestArguments(file, "@@10", 6, "MyEdit", false),
              QStringList({file, "@@10", "6", "myedit", "@@platform"}));
}

TEST(TestMenuModel, PellithPagesAndTheObjectTestOffer)
{
    // The three button kinds share page 0, the other FMX controls have pages 1 to 6, and a kind
    // with no page maps to -1.
    const std::pair<TSeKind, int> pages[] = {
        {TSeKind::skFMXButton, 0},      {TSeKind::skFMXSpeedButton, 0}, {TSeKind::skFMXGlyphButton, 0},
        {TSeKind::skFMXSwitch, 1},      {TSeKind::skFMXTrackBar, 2},    {TSeKind::skFMXProgressBar, 3},
        {TSeKind::skFMXCheckBox, 4},    {TSeKind::skFMXRadioButton, 5}, {TSeKind::skFMXEdit, 6},
        {TSeKind::skFMXPanel, -1},      {TSeKind::skForm, -1},          {TSeKind::skFMXListBox, -1},
    };
    for (const auto& [kind, page] : pages)
        EXPECT_EQ(PellithPageOfKind(kind), page) << int(kind);

    // A three-level tree in which only the grandchild's name carries a resolution suffix.
    TSeStyleObject top(nullptr);
    top.SetName("Switch1");
    top.SetKind(TSeKind::skFMXSwitch);
    auto* child = new TSeStyleObject(&top);
    child->SetName("Thumb");
    auto* grandchild = new TSeStyleObject(child);
    grandchild->SetName("Thumb20x");

    // The grandchild's "20x" suffix alone sets the middle flag, so descendants below the first
    // level are searched too.
    TObjectTestOffer offer = ObjectTestOfferFor(&top, true);
    EXPECT_EQ(offer.Page, 1);
    EXPECT_EQ(offer.Resolutions, (std::array<bool, 3>{false, true, false}));
    EXPECT_EQ(ObjectTestOfferFor(&top, false).Page, -1);  // no Pellith
    EXPECT_EQ(ObjectTestOfferFor(child, true).Page, -1);  // not top-level
    EXPECT_EQ(ObjectTestOfferFor(nullptr, true).Page, -1);
    // With the top named "Switch15x" only the first flag is set. The top's own name therefore
    // counts, and "20X" in upper case counts for nothing.
    top.SetName("Switch15x");
    grandchild->SetName("Thumb20X"); // case-sensitive
    offer = ObjectTestOfferFor(&top, true);
    EXPECT_EQ(offer.Resolutions, (std::array<bool, 3>{true, false, false}));
}

// The window with the viewers beside it, temporary files in a folder of the test's own whose
// path holds a blank.
class TestCommandsTest : public DesignerTest {
protected:
    // TMPDIR is saved, then pointed at a folder whose path holds a blank before the window is
    // started. Of the five viewers only Dunmere and Saltreach are absent.
    void SetUp() override
    {
        HadTemp = qEnvironmentVariableIsSet("TMPDIR");
        OldTemp = qgetenv("TMPDIR");
        ASSERT_TRUE(QDir(Temp.path()).mkpath("with blank"));
        qputenv("TMPDIR", QFile::encodeName(TempPath()));
        Start({"Veskel", "Brannoc", "Pellith", "Fenwold"});
    }
    // The base teardown runs first, then TMPDIR is restored, or removed if it was not set before,
    // so later tests see the environment as it was.
    void TearDown() override
    {
        DesignerTest::TearDown();
        if (HadTemp)
            qputenv("TMPDIR", OldTemp);
        else
            qunsetenv("TMPDIR");
    }
    QString TempPath() const { return Temp.filePath("with blank"); }
    // Only files are listed, so the count is the number of temporary styles written to the folder.
    QStringList TempFiles() const { return QDir(TempPath()).entryList(QDir::Files); }

    // The folder and everything the tests write into it are removed when the fixture is destroyed.
    QTemporaryDir Temp;
    QByteArray OldTemp;
    // Kept apart from OldTemp because qgetenv returns an empty array both for an unset and for an
    // empty variable.
    bool HadTemp = false;
};

TEST_F(TestCommandsTest, VCLStyleGoesToVeskelInATemporaryVsf)
{
    // Applies the menu model to the window: TestItems is indexed by entry and N7 is the separator
    // that follows the VCL entry.
    W->actnTestUpdate();
    EXPECT_TRUE(W->TestItems[0]->isVisible() && W->TestItems[0]->isChecked() && W->N7->isVisible());
    EXPECT_FALSE(W->TestItems[1]->isVisible());
    EXPECT_TRUE(W->actnTest->isEnabled());

    // The start is recorded in Recorded.Starts, together with its program and arguments.
    W->actnTest->trigger();
    ASSERT_EQ(Recorded.Starts.size(), 1u);
    const TRecordedProcesses::Start start = Recorded.Starts[0];
    EXPECT_EQ(start.Program, ExeDir.filePath("Veskel"));
    ASSERT_EQ(start.Arguments.size(), 2);
    EXPECT_EQ(start.Arguments[1], "@@deletetempfile");
    const QFileInfo file(start.Arguments[0]);
    EXPECT_EQ(file.absolutePath(), TempPath());
    EXPECT_TRUE(file.fileName().startsWith("VSF") && file.fileName().endsWith(".vsf"));
    // The file is the viewer's now: it stays, and it is the style.
    TSeStyleSource written;
    // Reading the file back yields as many objects as the open document has, so the whole style
    // was written.
    EXPECT_TRUE(written.LoadFromFile(file.filePath()));
    EXPECT_EQ(written.Count(), W->StyleSource()->Count());
    EXPECT_TRUE(Messages.empty());

    // Each test gets a new file.
    W->actnTest->trigger();
    // The first file is still there and the second has a different name, which is why two files
    // are counted.
    ASSERT_EQ(Recorded.Starts.size(), 2u);
    EXPECT_NE(Recorded.Starts[1].Arguments[0], start.Arguments[0]);
    EXPECT_EQ(TempFiles().size(), 2);
}

TEST_F(TestCommandsTest, WindowsModern20xEntryGoesToBrannoc)
{
    W->NewItems[5]->trigger(); // New Windows Modern Style
    // Renaming the first image to end in "20x.png" is what makes the Windows Modern 20x entry
    // appear, as in the model table.
    W->StyleSource()->Bitmaps()->GetImage(0)->SetName("style20x.png");
    W->actnTestUpdate();
    EXPECT_TRUE(W->TestItems[size_t(E::TestFMXWinModernStyle)]->isChecked());
    ASSERT_TRUE(W->TestItems[size_t(E::TestFMXWinModern20xStyle)]->isVisible());
    // A Windows Modern style hides the VCL entry and its separator.
    EXPECT_FALSE(W->TestItems[0]->isVisible() || W->N7->isVisible());

    // Clicking the entry checks it and runs Test.
    W->TestItems[size_t(E::TestFMXWinModern20xStyle)]->trigger();
    EXPECT_TRUE(W->TestItems[size_t(E::TestFMXWinModern20xStyle)]->isChecked());
    ASSERT_EQ(Recorded.Starts.size(), 1u);
    const TRecordedProcesses::Start start = Recorded.Starts[0];
    EXPECT_EQ(start.Program, ExeDir.filePath("Brannoc"));
    // Everything after the file name: the deletion marker, then the resolution of the clicked
    // entry.
    EXPECT_EQ(start.Arguments.mid(1), QStringList({"@@deletetempfile", "@@20"}));
    const QFileInfo file(start.Arguments[0]);
    EXPECT_TRUE(file.fileName().startsWith("FSF") && file.fileName().endsWith(".style"));
    EXPECT_GT(file.size(), 0);
}

// A document whose only object is the top-level "Form" counts as empty: an information message is
// shown, no viewer is started and no temporary file is written.
TEST_F(TestCommandsTest, OneObjectIsAnEmptyStyle)
{
    TSeStyleSource doc;
    auto* top = new TSeStyleObject(nullptr);
    top->SetName("Form");
    doc.Add(top);
    OpenDocument(doc);
    W->actnTestUpdate();
    W->Test();
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Msg, SStyleEmpty);
    EXPECT_EQ(Messages[0].DlgType, TMsgDlgType::mtInformation);
    EXPECT_TRUE(Recorded.Starts.empty());
    EXPECT_TRUE(TempFiles().empty());
}

TEST_F(TestCommandsTest, AViewerThatDoesNotStartIsReportedAndLeavesNoFile)
{
    // Makes the recorded start report failure. The window must then show an error containing the
    // system's text, offer Close, and remove the file it had written.
    Recorded.Started = false;
    W->actnTestUpdate();
    W->Test();
    ASSERT_EQ(Recorded.Starts.size(), 1u);
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].DlgType, TMsgDlgType::mtError);
    EXPECT_TRUE(Messages[0].Msg.contains("No such file"));
    EXPECT_TRUE(Messages[0].Buttons.Contains(TMsgDlgBtn::mbClose));
    EXPECT_TRUE(TempFiles().empty());
}

TEST_F(TestCommandsTest, NoTemporaryFileIsAnErrorForTestAndSilentForTheObjectTest)
{
    // With its temporary folder gone, the window cannot write the style.
    ASSERT_TRUE(QDir(TempPath()).removeRecursively());
    W->actnTestUpdate();
    W->Test();
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].DlgType, TMsgDlgType::mtError);
    // The object test under the same condition adds no message and starts nothing.
    W->TestObjectStyle("@@10", 0, "Button");
    EXPECT_EQ(Messages.size(), 1u);
    EXPECT_TRUE(Recorded.Starts.empty());
}

TEST_F(TestCommandsTest, ObjectTestFromThePopup)
{
    TSeStyleSource doc;
    doc.SetPlatformTarget("[MSWINDOWS]");
    // The Thumb20x child below, under Switch1, is what makes a 20x object test available.
    doc.Bitmaps()->Add(fixtures::MakeImage("thumb.png", 8, 8, 1));
    for (const char* name : {"Switch1", "Panel"}) {
        auto* top = new TSeStyleObject(nullptr);
        top->SetName(name);
        top->SetKind(QString(name) == "Switch1" ? TSeKind::skFMXSwitch : TSeKind::skFMXPanel);
        doc.Add(top);
    }
    auto* thumb = new TSeStyleObject(doc.GetObject(0));
    thumb->SetName("Thumb20x");
    OpenDocument(doc);

    Select("Switch1");
    W->UpdatePopupMenu();
    // Switch1 is a switch, whose page is 1.
    EXPECT_EQ(W->PellithIndex, 1);
    EXPECT_TRUE(W->TestSeparatorItem->isVisible());
    // Of the four object test items only the first and third are shown; the third is the 20x one,
    // as the "@@20" argument after its trigger confirms.
    EXPECT_EQ(std::vector<bool>({W->TestObjectItems[0]->isVisible(), W->TestObjectItems[1]->isVisible(),
                                 W->TestObjectItems[2]->isVisible(), W->TestObjectItems[3]->isVisible()}),
              std::vector<bool>({true, false, true, false}));
    W->TestObjectItems[2]->trigger();
    ASSERT_EQ(Recorded.Starts.size(), 1u);
    EXPECT_EQ(Recorded.Starts[0].Program, ExeDir.filePath("Pellith"));
    EXPECT_EQ(Recorded.Starts[0].Arguments.mid(1), QStringList({"@@20", "1", "switch1", "@@custom"}));
    EXPECT_TRUE(QFileInfo(Recorded.Starts[0].Arguments[0]).fileName().startsWith("FSF"));

    // A child, or a top-level object without a page, offers no object test.
    Select("Switch1\\Thumb20x");
    W->UpdatePopupMenu();
    EXPECT_EQ(W->PellithIndex, -1);
    EXPECT_FALSE(W->TestSeparatorItem->isVisible() || W->TestObjectItems[0]->isVisible());
    Select("Panel");
    W->UpdatePopupMenu();
    EXPECT_EQ(W->PellithIndex, -1);
    EXPECT_FALSE(W->TestObjectItems[0]->isVisible());
}

TEST_F(TestCommandsTest, TheShownWindowUpdatesTheMenuWhenIdle)
{
    TSeStyleSource doc;
    doc.SetPlatformTarget("[MSWINDOWS][MODERN]");
    for (const char* name : {"A", "B"}) {
        auto* top = new TSeStyleObject(nullptr);
        top->SetName(name);
        doc.Add(top);
    }
    OpenDocument(doc);
    // The VCL entry is checked by hand while the window is hidden. Only the idle update of a shown
    // window may move the check.
    W->TestItems[0]->setChecked(true);
    // A nested event loop that quits after 20 ms, so the window gets the idle processing a real
    // event loop gives it.
    auto idle = [] {
        // A loop that waits for events, as the program's does, goes idle.
        QEventLoop loop;
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec();
    };
    idle();
    EXPECT_TRUE(W->TestItems[0]->isChecked()); // a hidden window is left alone
    W->show();
    idle();
    // A "[MSWINDOWS][MODERN]" target with Brannoc present checks the Windows Modern base entry and
    // replaces the hand-set VCL check.
    EXPECT_TRUE(W->TestItems[size_t(E::TestFMXWinModernStyle)]->isChecked());
    EXPECT_FALSE(W->TestItems[0]->isVisible() || W->N7->isVisible());
    EXPECT_TRUE(W->actnTest->isEnabled());
    W->hide();
}

// Started through a link: the viewers linked beside the link are found although the resolved
// executable's folder holds none, and Test hands the style to them.
TEST_F(DesignerTest, ADesignerLinkedBesideLinkedViewersOffersTest)
{
    // The installed folder holds only the program file. The linked folder holds a link to the
    // program and links to Veskel and Pellith, whose real files are in Files.
    QTemporaryDir installed, linked;
    const QString designer = installed.filePath("Quorlin");
    QFile program(designer);
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    program.close();
    ASSERT_TRUE(QFile::link(designer, linked.filePath("Quorlin")));
    for (const char* viewer : {"Veskel", "Pellith"}) {
        const QString target = Files.filePath(QString::fromUtf8(viewer));
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        ASSERT_TRUE(QFile::link(target, linked.filePath(QString::fromUtf8(viewer))));
    }
    // The folder the program was started from comes first, then the executable's folder, both
    // cleaned.
    EXPECT_EQ(ViewerFolders(linked.filePath("Quorlin"), installed.path()),
              QStringList({QDir::cleanPath(linked.path()), QDir::cleanPath(installed.path())}));
    // When the start path cleans to the executable's own folder, that folder appears once.
    EXPECT_EQ(ViewerFolders(installed.filePath("./Quorlin"), installed.path()),
              QStringList({QDir::cleanPath(installed.path())}));

    W->SetModified(false);
    // The executable's folder has no viewers, so only the started-as link's folder can supply
    // them.
    TDesignerEnvironment env;
    env.Dialogs = &Dialogs;
    env.ExeDir = installed.path();
    env.StartedAs = linked.filePath("Quorlin");
    env.Processes = &Recorded;
    W = std::make_unique<TfrmMain>(env);
    EXPECT_TRUE(W->VCLTest && W->FindPellith);
    EXPECT_TRUE(W->actnTest->isEnabled());
    EXPECT_TRUE(W->StyleTestItem->isEnabled());
    EXPECT_EQ(W->StyleTestItem->text(), "&Test");
    EXPECT_TRUE(W->NewItems[0]->isVisible());
    W->actnTest->trigger();
    ASSERT_EQ(Recorded.Starts.size(), 1u);
    // The program is the link in the linked folder, not the file the link resolves to.
    EXPECT_EQ(Recorded.Starts[0].Program, linked.filePath("Veskel"));
    // This fixture does not redirect TMPDIR, so the temporary style handed to the viewer is
    // removed here.
    QFile::remove(Recorded.Starts[0].Arguments.value(0));
}

// With no viewer at all, Test is off in the menu and on the tool button, and the menu says which
// viewer the style needs.
TEST_F(DesignerTest, WithoutViewersTestIsOffAndNamesTheMissingViewer)
{
    // No viewer is present, so Test is off in all three places: the action, the tool button and
    // the menu item.
    W->show();
    EXPECT_FALSE(W->actnTest->isEnabled());
    EXPECT_FALSE(W->TestButton->isEnabled());
    EXPECT_FALSE(W->StyleTestItem->isEnabled());
    // The menu text names the viewer that the current style's family needs.
    EXPECT_EQ(W->StyleTestItem->text(), "&Test (Veskel not found)");
    W->SetModified(false);
    // A Windows Modern style needs Brannoc, so the text changes with the style kind.
    W->NewItems[5]->trigger(); // Windows Modern
    EXPECT_FALSE(W->StyleTestItem->isEnabled());
    EXPECT_EQ(W->StyleTestItem->text(), "&Test (Brannoc not found)");
    W->StyleTestItem->trigger();
    // Triggering the disabled item records no viewer start.
    EXPECT_TRUE(Recorded.Starts.empty());
}
