// A value typed into the inspector and not yet left goes into every command that writes, hands
// on or may drop the style, run through the window as the user runs them; a refused value stops
// the command.
#include "DesignerFixture.h"

#include "designer/DesignerStrings.h"
#include "inspector/ObjectInspector.h"
#include "style-engine/StyleObjects.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>

namespace {

class PendingEditTest : public DesignerTest {
protected:
    // A new window beside Veskel, shown and active, its style saved as x.vsf.
    void ShowSaved()
    {
        Start({"Veskel"});
        Inspector = dynamic_cast<TObjectInspector*>(W->FInspector->Widget());
        ASSERT_TRUE(Inspector);
        W->show();
        W->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(W.get()));
        // The style saved as x.vsf, as the user left it.
        QFile::remove(Path("x.vsf")); // no question about replacing it
        Dialogs.Answers = {TFileAnswer{Path("x.vsf"), 1}};
        ASSERT_TRUE(W->SaveStyleAs());
        Saved = Bytes(Path("x.vsf"));
    }

    QWindow* Window() const { return W->windowHandle(); }
    static QByteArray Bytes(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Clicks the value of Row and types Text without leaving the edit, all through the window.
    void Type(const QString& Row, const QString& Text)
    {
        const int row = Inspector->FindItem(Row);
        ASSERT_GE(row, 0);
        Inspector->SetTopIndex(row);
        const TRect r = Inspector->ItemRect(row);
        const QPoint at =
            Inspector->viewport()->mapTo(W.get(), QPoint(Inspector->Middle() + 20, (r.Top + r.Bottom) / 2));
        QTest::mouseClick(Window(), Qt::LeftButton, {}, at);
        ASSERT_EQ(QApplication::focusWidget(), Inspector->Edit());
        QTest::keyClick(Window(), Qt::Key_A, Qt::ControlModifier);
        for (const QChar c : Text)
            QTest::keyClick(Window(), c.toLatin1());
        ASSERT_EQ(Inspector->Edit()->text(), Text);
    }

    // Chooses an entry of the File menu by the mouse (keys would give the menu bar the focus).
    void FileMenu(QAction* Entry)
    {
        QAction* file = W->menuBar()->actions().value(0);
        ASSERT_TRUE(file);
        QTest::mouseClick(Window(), Qt::LeftButton, {},
                          W->menuBar()->mapTo(W.get(), W->menuBar()->actionGeometry(file).center()));
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_TRUE(menu);
        ASSERT_EQ(QApplication::focusWidget(), Inspector->Edit());
        QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, {}, menu->actionGeometry(Entry).center());
    }

    TObjectInspector* Inspector = nullptr;
    QByteArray Saved; // x.vsf before the command
};

// For each command: the style's Author typed and not left, then the command; the typed value is
// in what the command wrote or handed on, or the question asks to save it.
TEST_F(PendingEditTest, EveryCommandTakesTheTypedValue)
{
    struct Case {
        const char* Name;
        bool ModifiedBefore;
        std::function<void()> Run;
        std::deque<std::optional<TFileAnswer>> Files;
        std::deque<TModalResult> Answers; // to the question to save
        QString Written;                    // the file that must hold the value; empty: the viewer's
        bool Closed = false;
    };
    const QString x = Path("x.vsf");
    const std::vector<Case> cases = {
        {"Ctrl+S", false, [&] { QTest::keyClick(Window(), Qt::Key_S, Qt::ControlModifier); }, {}, {}, x},
        {"the tool bar's Save", true,
         [&] {
             auto* bar = W->findChild<QToolBar*>("TopBar");
             QWidget* button = bar->widgetForAction(W->actnFileSave);
             QTest::mouseClick(Window(), Qt::LeftButton, {}, button->mapTo(W.get(), button->rect().center()));
         },
         {}, {}, x},
        {"File > Save As", false, [&] { FileMenu(W->actnFileSaveAs); }, {TFileAnswer{Path("y.vsf"), 1}}, {},
         Path("y.vsf")},
        {"File > Save As FireMonkey", false, [&] { FileMenu(W->actnFileSaveAs); },
         {TFileAnswer{Path("y.style"), 2}}, {}, Path("y.style")},
        {"File > Exit", false, [&] { FileMenu(W->actnExit); }, {}, {mrYes}, x, true},
        {"the window's close, cancelled", false, [&] { Window()->close(); }, {}, {mrCancel}, {}, false},
        {"Ctrl+N", false, [&] { QTest::keyClick(Window(), Qt::Key_N, Qt::ControlModifier); }, {}, {mrYes}, x},
        {"Ctrl+O", false, [&] { QTest::keyClick(Window(), Qt::Key_O, Qt::ControlModifier); }, {}, {mrYes}, x},
        {"F9", false, [&] { QTest::keyClick(Window(), Qt::Key_F9); }, {}, {}, {}},
    };
    // A fatal failure ends its case only.
    auto check = [&](const Case& c) {
        ShowSaved();
        W->SetModified(c.ModifiedBefore);
        Type("Author", "Quill");
        Messages.clear();
        Recorded.Starts.clear();
        Dialogs.Answers = c.Files;
        MessageAnswers = c.Answers;
        c.Run();
        EXPECT_TRUE(Dialogs.Answers.empty());
        EXPECT_TRUE(MessageAnswers.empty());
        // The question to save is asked exactly by the commands that may drop the style.
        ASSERT_EQ(Messages.size(), c.Answers.size());
        for (const MessageDlgRequest& m : Messages)
            EXPECT_EQ(m.Msg, SSaveChanges);
        EXPECT_EQ(W->isVisible(), !c.Closed);
        if (c.Answers == std::deque<TModalResult>{mrCancel}) {
            EXPECT_EQ(W->StyleSource()->Author(), "Quill");
            EXPECT_TRUE(W->Modified());
            return;
        }
        QString written = c.Written;
        if (written.isEmpty()) {
            ASSERT_EQ(Recorded.Starts.size(), 1u);
            written = Recorded.Starts[0].Arguments.value(0);
        }
        if (written.endsWith(".style")) {
            EXPECT_TRUE(Bytes(written).contains("'Quill'"));
        } else {
            TSeStyleSource read;
            ASSERT_TRUE(read.LoadFromFile(written));
            EXPECT_EQ(read.Author(), "Quill");
        }
        if (c.Written.isEmpty())
            QFile::remove(written);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        check(c);
    }
}

// A letter in Width: Ctrl+S and File > Exit show the message and stop; nothing is written, the
// window stays open and the edit keeps the text.
TEST_F(PendingEditTest, ARefusedValueStopsTheCommand)
{
    auto check = [&](const std::function<void()>& run) {
        ShowSaved();
        ASSERT_TRUE(Select("Form"));
        const int width = W->StyleSource()->GetObjectByName("Form")->Width();
        Type("Width", "33x");
        Messages.clear();
        run();
        ASSERT_EQ(Messages.size(), 1u);
        EXPECT_EQ(Messages[0].DlgType, TMsgDlgType::mtError);
        EXPECT_TRUE(Messages[0].Msg.contains("33x"));
        EXPECT_EQ(Bytes(Path("x.vsf")), Saved);
        EXPECT_TRUE(W->isVisible());
        EXPECT_FALSE(W->Modified());
        EXPECT_EQ(W->StyleSource()->GetObjectByName("Form")->Width(), width);
        EXPECT_EQ(Inspector->Edit()->text(), "33x");
        EXPECT_TRUE(W->FInspector->EditPending());
    };
    {
        SCOPED_TRACE("Ctrl+S");
        check([&] { QTest::keyClick(Window(), Qt::Key_S, Qt::ControlModifier); });
    }
    {
        SCOPED_TRACE("File > Exit");
        check([&] { FileMenu(W->actnExit); });
    }
}

// A letter in Width, then an add-object button or template entry: the message shows once and
// nothing is added, as with every other command.
TEST_F(PendingEditTest, ARefusedValueStopsEveryAddObjectCommand)
{
    auto countObjects = [this] {
        int n = 0;
        std::function<void(TSeStyleObject*)> visit = [&](TSeStyleObject* o) {
            ++n;
            for (int i = 0; i < o->Count(); ++i)
                visit(o->GetObject(i));
        };
        for (int i = 0; i < W->StyleSource()->Count(); ++i)
            visit(W->StyleSource()->GetObject(i));
        return n;
    };
    auto clickButton = [this](QWidget* button) {
        QTest::mouseClick(Window(), Qt::LeftButton, {}, button->mapTo(W.get(), button->rect().center()));
    };
    struct Case {
        QString Name;
        std::function<void()> Run;
    };
    std::vector<Case> cases;
    for (size_t i = 0; i < 7; ++i)
        cases.push_back({QStringLiteral("add button %1").arg(i), [this, i, clickButton] {
                             clickButton(W->AddClassButtons[i]);
                         }});
    cases.push_back({"the template button", [this, clickButton] { clickButton(W->TemplateButton); }});
    cases.push_back({"a template menu entry", [this] {
                         // The arrow of the template button runs its menu until an entry is
                         // chosen; the entry is clicked from inside.
                         QTimer::singleShot(0, [this] {
                             auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                             if (!menu) {
                                 ADD_FAILURE() << "no template menu";
                                 return;
                             }
                             EXPECT_TRUE(QTest::qWaitForWindowExposed(menu));
                             QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, {},
                                               menu->actionGeometry(W->TemplateItems[4]).center());
                         });
                         QToolButton* b = W->TemplateButton;
                         QTest::mouseClick(Window(), Qt::LeftButton, {},
                                           b->mapTo(W.get(), QPoint(b->width() - 3, b->height() / 2)));
                     }});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name.toStdString());
        ShowSaved();
        TSeStyleObject* form = Select("Form");
        ASSERT_TRUE(form);
        const int objects = countObjects();
        Type("Width", "33x");
        Messages.clear();
        c.Run();
        ASSERT_EQ(Messages.size(), 1u);
        EXPECT_EQ(Messages[0].DlgType, TMsgDlgType::mtError);
        EXPECT_TRUE(Messages[0].Msg.contains("33x"));
        EXPECT_EQ(countObjects(), objects);
        EXPECT_EQ(W->FSelected, form);
        EXPECT_FALSE(W->Modified());
        EXPECT_EQ(Inspector->Edit()->text(), "33x");
        EXPECT_TRUE(W->FInspector->EditPending());
    }
}

// A long name typed into Name and entered leaves the window and its left panel as wide as they
// were: the title bar and the information row cut it and show it whole as their tool tip.
TEST_F(PendingEditTest, ALongNameNeverWidensTheWindow)
{
    ShowSaved();
    TSeStyleObject* button = Select("Button");
    ASSERT_TRUE(button);
    QWidget* left = W->findChild<QWidget*>("TreePanel");
    ASSERT_TRUE(left);
    const int width = W->width(), leftWidth = left->width(), inspectorWidth = W->InspectorPanel->width();
    const QString name = QString(60, u'N').replace(0, 6, "Button");
    Type("Name", name);
    QTest::keyClick(Window(), Qt::Key_Return);
    ASSERT_EQ(button->Name(), name);
    // The tool tips follow what was cut when the labels were painted last.
    auto tipped = [&] {
        return W->ObjectsTitle->toolTip() == " " + name && W->InfoName->toolTip() == name + ": ";
    };
    EXPECT_TRUE(QTest::qWaitFor(tipped)) << W->ObjectsTitle->toolTip().toStdString();
    EXPECT_EQ(W->ObjectsTitle->text(), " " + name);
    EXPECT_EQ(W->width(), width);
    EXPECT_EQ(left->width(), leftWidth);
    EXPECT_EQ(W->InspectorPanel->width(), inspectorWidth);
    // A short name fits and has no tip.
    Type("Name", "Short");
    QTest::keyClick(Window(), Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return W->ObjectsTitle->toolTip().isEmpty() && W->InfoName->toolTip().isEmpty(); }));
    EXPECT_EQ(W->width(), width);
}

// A copy made by the Copy button takes the value typed into the original.
TEST_F(PendingEditTest, ACopyTakesTheTypedValue)
{
    ShowSaved();
    TSeStyleObject* button = Select("Button");
    ASSERT_TRUE(button);
    Type("Width", "77");
    QTest::mouseClick(Window(), Qt::LeftButton, {},
                      W->DuplicateButton->mapTo(W.get(), W->DuplicateButton->rect().center()));
    ASSERT_TRUE(W->FSelected);
    EXPECT_NE(W->FSelected, button);
    EXPECT_EQ(W->FSelected->Width(), 77);
    EXPECT_EQ(button->Width(), 77);
}

} // namespace
