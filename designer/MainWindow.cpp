// The main window's construction (start-up order of the form), layout, actions, menus, the
// Modified state, closing and destruction.
#include "designer/MainWindow.h"

#include "designer/BitmapEditor.h"
#include "designer/DesignerStrings.h"
#include "designer/ExportImages.h"
#include "designer/PickColor.h"
#include "designer/ResolutionVariants.h"
#include "designer/StyleTreeNodes.h"
#include "designer/TestCommands.h"
#include "rtl/Classes.h"
#include "style-engine/StyleAPI.h"
#include "style-engine/StyleSource.h"
#include "vcl/ExceptionGuard.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

// Row order is significant: row i is the checkable drop-down entry NewItems[i], the File > New
// twin FileNewItems[i] and the index NewFromEntry(i) receives. The first three rows are the VCL
// entries and row 7 is the Metropolis one, which FindViewers hides by these positions. The second
// text is the drop-down caption, the third is the File > New caption, and the first is the object
// name, which the twin extends with "File".
const std::vector<TNewStyleEntry> NewStyleEntries = {
    {"NewVCLStyleItem", "New VCL Style", "VCL Style", "DefaultStyle", "", false, false},
    {"NewVCLModernStyleItem", "New Modern VCL Style", "Modern VCL Style", "DefaultModernStyle", "", false, false},
    {"NewVCLModernDarkStyleItem", "New Modern Dark VCL Style", "Modern Dark VCL Style", "DefaultModernDarkStyle", "",
     false, true},
    {"NewFMXWinStyleItem", "New Windows Style", "Windows Style", "DefaultFMXWinStyle", "", false, false},
    {"NewFMXMacStyleItem", "New MacOS Style", "MacOS Style", "DefaultFMXMacStyle", "", false, true},
    {"NewFMXWinModernStyleItem", "New Windows Modern Style", "Windows Modern Style", "DefaultFMXWinModernStyle", "",
     false, false},
    {"NewFMXWinModernDarkStyleItem", "New Windows Modern Dark Style", "Windows Modern Dark Style",
     "DefaultFMXWinModernDarkStyle", "", false, true},
    {"NewFMXMetroStyleItem", "New Metropolis UI Style", "Metropolis UI Style", "DefaultFMXMetropolisUIStyle", "",
     false, true},
    {"NewFMXIOS7StyleItem", "New iOS Style", "iOS Style", "DefaultFMXIOS7Style", "", false, true},
    {"NewFMXAndroidStyleItem", "New Android Light Style", "Android Light Style", "DefaultFMXAndroidStyle", "", false,
     false},
    {"NewFMXAndroidDarkStyleItem", "New Android Dark Style", "Android Dark Style", "DefaultFMXAndroidDarkStyle", "",
     false, false},
    {"NewFMXAndroidLStyleItem", "New Android L Light Style", "Android L Light Style", "DefaultFMXAndroidLStyle", "",
     false, false},
    {"NewFMXAndroidLDarkStyleItem", "New Android L Dark Style", "Android L Dark Style", "DefaultFMXAndroidLDarkStyle",
     "", false, true},
    {"NewFMXAndroidWearStyleItem", "New Android Wear Style", "Android Wear Style", "DefaultFMXAndroidWearStyle", "",
     false, true},
    {"BlankWindowsStyleItem", "New Blank Style for Windows", "Blank Style for Windows", "",
     "[MSWINDOWS][DEFINEFONTS][DEFINEFONTSTYLES]", false, false},
    {"BlankMacStyleItem", "New Blank Style for Mac", "Blank Style for MacOS", "", "[MACOS][DEFINEFONTSTYLES]", false,
     false},
    {"BlankIOSStyleItem", "New Blank Style for iOS", "Blank Style for iOS", "", "[IOS][DEFINEFONTSTYLES]", true, false},
    {"BlankAndroidStyleItem", "New Blank Style for Android", "Blank Style for Android", "",
     "[ANDROID][DEFINEFONTSTYLES]", true, false},
};

namespace {

// The number of VCL rows at the head of NewStyleEntries. FindViewers hides rows 0 to VCLEntryCount
// - 1 when no VCL viewer is found, so this must change whenever VCL rows are added or moved.
constexpr int VCLEntryCount = 3;
// The position of the Metropolis UI row in NewStyleEntries, shown only when a Metro viewer exists.
// It must follow any reordering of the table.
constexpr int MetroEntry = 7;

// The Test menu's entries: name, caption.
const char* const TestEntries[][2] = {
    {"TestVCLStyle", "Test VCL Style"},
    {"TestFMXStyle", "Test Desktop Style"},
    {"TestFMX15xStyle", "Test Desktop Style with 1.5x Resolution Graphic"},
    {"TestFMX20xStyle", "Test Desktop Style with 2.0x Resolution Graphic"},
    {"TestFMX30xStyle", "Test Desktop Style with 3.0x Resolution Graphic"},
    {"TestFMXWinModernStyle", "Test Windows Modern Style"},
    {"TestFMXWinModern15xStyle", "Test Windows Modern Style with 1.5x Resolution Graphic"},
    {"TestFMXWinModern20xStyle", "Test Windows Modern Style with 2.0x Resolution Graphic"},
    {"TestFMXWinModern30xStyle", "Test Windows Modern Style with 3.0x Resolution Graphic"},
    {"TestFMXMetroStyle", "Test Metropolis UI Style"},
    {"TestFMXMetro15xStyle", "Test Metropolis UI Style with 1.5x Resolution Graphic"},
    {"TestFMXMetro20xStyle", "Test Metropolis UI Style with 2.0x Resolution Graphic"},
    {"TestFMXMetro30xStyle", "Test Metropolis UI Style with 3.0x Resolution Graphic"},
    {"TestFMXMobileStyle", "Test Mobile Style"},
    {"TestFMXMobile15xStyle", "Test Mobile Style with 1.5x Resolution Graphic"},
    {"TestFMXMobile20xStyle", "Test Mobile Style with 2.0x Resolution Graphic"},
    {"TestFMXMobile30xStyle", "Test Mobile Style with 3.0x Resolution Graphic"},
};

// A label that never widens its layout for a long text: what does not fit is cut with an
// ellipsis, and a cut text is the tool tip whole.
class TElidedLabel : public QLabel {
public:
    using QLabel::QLabel;
    // A minimum width of zero lets the splitter or layout squeeze the label below its text width.
    // The height still comes from QLabel, so one line of text keeps its room.
    QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }

protected:
    // The label is painted here instead of by QLabel, and only its frame and its plain text are
    // drawn. The text is elided first, so a narrow label shows as much of the text as fits and
    // then an ellipsis.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        drawFrame(&p);
        // The text area is the contents rectangle inset by the margin on every side. For example,
        // a contents width of 100 with margin 2 leaves 96 pixels for the text.
        const QRect room = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
        // elidedText returns the text unchanged when it fits in room.width(), so comparing the
        // result with text() tells whether anything was cut.
        const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, room.width());
        // The tip follows what the last paint had to cut.
        const QString tip = shown == text() ? QString() : text();
        // The tool tip is set only when it differs, so repeated paints of the same size do not
        // reset it each time.
        if (toolTip() != tip)
            setToolTip(tip);
        // visualAlignment mirrors left and right alignment for right-to-left layouts.
        // foregroundRole picks the text colour, which TitleBar sets to white through WindowText.
        style()->drawItemText(&p, room, int(QStyle::visualAlignment(layoutDirection(), alignment())), palette(),
                              isEnabled(), shown, foregroundRole());
    }
};

// Builds the grey, bold, white-text caption strip used above each panel. It is an elided label, so
// a long title never widens its column.
QLabel* TitleBar(const QString& text, QWidget* parent)
{
    auto* label = new TElidedLabel(text, parent);
    // Without auto-fill the label's background is not painted, and the grey Window colour set
    // below would not show, because the custom paintEvent draws only the frame and the text.
    label->setAutoFillBackground(true);
    QPalette p = label->palette();
    p.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    p.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(p);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    // A fixed height keeps every title strip the same 20 pixels regardless of font.
    label->setFixedHeight(20);
    return label;
}

// Creates an action whose caption may carry an & mnemonic. The icon text and the fallback tool tip
// strip the &. For example, "&Assign Colors" with no hint gets the tool tip "Assign Colors", and
// "&Open..." with hint "Open Style" gets "Open Style" as both its status tip and tool tip.
QAction* MakeAction(QObject* parent, const char* name, const char* caption, const char* hint = "",
                    const QKeySequence& shortcut = {})
{
    auto* a = new QAction(QString::fromUtf8(caption), parent);
    a->setObjectName(QString::fromUtf8(name));
    a->setStatusTip(QString::fromUtf8(hint));
    a->setIconText(a->text().remove(u'&'));
    // The hint must not be null; the default "" makes *hint zero, which selects the caption
    // instead.
    a->setToolTip(*hint ? QString::fromUtf8(hint) : a->text().remove(u'&'));
    // An empty key sequence leaves the action without a shortcut instead of assigning an empty
    // one.
    if (!shortcut.isEmpty())
        a->setShortcut(shortcut);
    return a;
}

// The object tree: its chosen node stays highlighted, as the inspector, the viewer and the
// commands stay on it. A press on no node, or with Ctrl on the chosen one, leaves the selection.
class TStyleTreeWidget : public QTreeWidget {
public:
    using QTreeWidget::QTreeWidget;

protected:
    // The base class decides the selection change for a press; two of its outcomes are turned into
    // NoUpdate so the current node stays selected.
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& Index, const QEvent* Event) const override
    {
        const QItemSelectionModel::SelectionFlags command = QTreeWidget::selectionCommand(Index, Event);
        // An invalid index is a press on empty space. A Deselect flag is what the base class
        // returns for a Ctrl-click on the selected node. In both cases the selection is left as it
        // is.
        if (!Index.isValid() || command.testFlag(QItemSelectionModel::Deselect))
            return QItemSelectionModel::NoUpdate;
        return command;
    }
};

// Creates a plain widget with a zero-margin, zero-spacing vertical layout. The layout is handed
// back through the reference argument so the caller can fill it.
QWidget* Column(QWidget* parent, QVBoxLayout*& layout)
{
    auto* w = new QWidget(parent);
    layout = new QVBoxLayout(w);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return w;
}

} // namespace

// Construction order matters. The actions must exist before CreateLayout, because the tool buttons
// and tool bars take them as default actions. CreateLayout must run before CreateMenus, which
// attaches menus to NewButton, TestButton and StyleTree. Everything after that relies on the
// widgets and items all three create.
TfrmMain::TfrmMain(const TDesignerEnvironment& Environment, QWidget* Parent) : QMainWindow(Parent)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QString::fromUtf8(SQuorlin));
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    setFont(font);
    resize(992, 654);

    // A caller may supply its own dialogs. Otherwise the window creates and owns a set through
    // FOwnDialogs, so FDialogs is non-null from here on.
    FDialogs = Environment.Dialogs;
    if (!FDialogs) {
        FOwnDialogs = CreateQtDesignerDialogs(this);
        FDialogs = FOwnDialogs.get();
    }
    // The filter strings pair a caption with a pattern, separated by "|". FindViewers may replace
    // both filters later in this constructor when no VCL viewer is found.
    OpenDialog = {QStringLiteral("Open Style"), QStringLiteral("vsf"),
                  QStringLiteral("VCL Style / FMX Style Template(*.vsf) |*.vsf"), QString(), 1};
    SaveDialog = {QStringLiteral("Save Style As"), QStringLiteral("vsf"),
                  QStringLiteral("VCL Style / FMX Style Template (*.vsf) |*.vsf|FireMonkey Style (*.style)|*.style"),
                  QString(), 1};

    CreateActions();
    CreateLayout();
    CreateMenus();

    // FormCreate, in its order.
    FSelected = nullptr;
    // The temp path is stored with a trailing separator, so file names can be appended to it
    // directly.
    FSystemTempPath = QDir::toNativeSeparators(QDir::tempPath());
    if (!FSystemTempPath.endsWith(QDir::separator()))
        FSystemTempPath += QDir::separator();
    // The inspector callbacks are installed before any document is loaded, so the first property
    // change already reaches InspectorPropertyChange.
    FInspector->SetNonDefaultFontStyle(0);
    FInspector->OnPropertyChange = [this] { InspectorPropertyChange(); };
    // A double click or the ellipsis button marks the style modified only through the change it
    // makes (OnPropertyChange): opening a window alone changes nothing.
    FInspector->OnInternalEditDblClick = [] {};
    // Typing in the inspector counts as pending work, so the Save action is rechecked on every
    // edit change, not only when the style is modified.
    FInspector->OnEditChange = [this] { UpdateSaveAction(); };
    // The table panels and object commands are created before the start-up style is loaded by
    // NewStyleFromResource, with design-time mode already on.
    CreateTablePanels();
    CreateObjectCommands();
    SetDesignTimeMode(true);
    NewStyleFromResource();
    // A second source is loaded from the "ObjectsTemplate" resource. The stream lives only in this
    // block, so it is released as soon as loading ends.
    FStyleTempSource = std::make_unique<TSeStyleSource>();
    {
        TResourceStream stream(QStringLiteral("styles"), QStringLiteral("ObjectsTemplate"));
        FStyleTempSource->LoadFromStream(stream);
    }
    // The Objects page is made current first, the information row is hidden, and then
    // ShowStylePanel switches to the empty panel until a node is chosen.
    CenterPanels->setCurrentIndex(int(TStylePanel::spObjects));
    InfoRow->hide();
    SaveDialog.FileName = QString::fromUtf8(SStyle);
    ShowStylePanel(TStylePanel::spEmpty);
    // As with the dialogs, the process runner may come from the environment; otherwise it is
    // created and owned here, and FProcesses is non-null afterwards.
    FProcesses = Environment.Processes;
    if (!FProcesses) {
        FOwnProcesses = CreateViewerProcess();
        FProcesses = FOwnProcesses.get();
    }
    // Without an environment directory, the viewer folders are derived from the first command-line
    // argument and the application directory. Otherwise the environment's start path and directory
    // are used.
    FProgramFolders = Environment.ExeDir.isEmpty()
                          ? ViewerFolders(QCoreApplication::arguments().value(0), QCoreApplication::applicationDirPath())
                          : ViewerFolders(Environment.StartedAs, Environment.ExeDir);
    // This must follow CreateActions and CreateMenus, since it hides entries in NewItems and
    // FileNewItems and their separators by index.
    FindViewers(FProgramFolders);
    // The image-link window repaints this viewer and marks the style modified after Apply.
    SetBitmapEditorHost(this, [this] {
        WorkArea->update();
        SetModified(true);
    });
    UpdateImageActions();
    actnTestUpdate();
    // Actions update when the shown window goes idle, as the class library updates them.
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this, [this] {
        if (isVisible())
            Guarded([this] {
                actnTestUpdate();
                UpdateSaveAction();
            });
    });
}

// Teardown runs in dependency order. The bitmap editor is detached and its host cleared first.
// Then the inspector and the stored pointers (root, selection, selected bitmap) are released, and
// only after that are the two style sources freed.
TfrmMain::~TfrmMain()
{
    // The editor is unbound only when BitmapEditorDialog returns one.
    if (TfrmBitmapEditor* dialog = BitmapEditorDialog(false))
        dialog->Unbind();
    SetBitmapEditorHost(nullptr, {});
    // FormDestroy: nothing may point into the documents once they go.
    FInspector->SetCurrentObject(nullptr);
    // This clears FRoot, FSelected and FSelectedBitmap, which point into the sources reset on the
    // next lines.
    ResetEditorState();
    FStyleSource.reset();
    FStyleTempSource.reset();
}

// Creates every action and connects it, and builds the New and Test entry groups that CreateMenus
// places into menus.
void TfrmMain::CreateActions()
{
    actnFileNew = MakeAction(this, "actnFileNew", "&New", "New Style", QKeySequence(Qt::CTRL | Qt::Key_N));
    actnFileOpen = MakeAction(this, "actnFileOpen", "&Open...", "Open Style", QKeySequence(Qt::CTRL | Qt::Key_O));
    actnFileSave = MakeAction(this, "actnFileSave", "&Save", "Save Style", QKeySequence(Qt::CTRL | Qt::Key_S));
    actnFileSaveAs = MakeAction(this, "actnFileSaveAs", "Save &As...", "Save Style As");
    actnTest = MakeAction(this, "actnTest", "&Test", "Test Style", QKeySequence(Qt::Key_F9));
    actnExportImage = MakeAction(this, "actnExportImage", "&Export....", "Export Style Image");
    actnAddImage = MakeAction(this, "actnAddImage", "&Add...", "Add Style Image", QKeySequence(Qt::CTRL | Qt::Key_A));
    actnDeleteImage = MakeAction(this, "actnDeleteImage", "&Delete", "Delete Style Image");
    actnUpdateImage =
        MakeAction(this, "actnUpdateImage", "&Update...", "Update Style Image", QKeySequence(Qt::CTRL | Qt::Key_U));
    actnAssignColors = MakeAction(this, "actnAssignColors", "&Assign Colors");
    actnAssignFontName = MakeAction(this, "actnAssignFontName", "Assi&gn Font Name");
    actnAssignFontSize = MakeAction(this, "actnAssignFontSize", "Ass&ign Font Size");
    actViewObjInsp = MakeAction(this, "actViewObjInsp", "&Object Inspector", "", QKeySequence(Qt::Key_F11));
    actnViewObjTree =
        MakeAction(this, "actnViewObjTree", "Object &Tree", "", QKeySequence(Qt::SHIFT | Qt::Key_F11));
    actnChangeFont = MakeAction(this, "actnChangeFont", "Change...");
    actnChangeFontColor = MakeAction(this, "actnChangeFontColor", "Change Color...");
    actnPickStyleColor = MakeAction(this, "actnPickStyleColor", "Pick...");
    actnChangeStyleColor = MakeAction(this, "actnChangeStyleColor", "Select...");
    actnPickSysColor = MakeAction(this, "actnPickSysColor", "Pick...");
    actnChangeSysColor = MakeAction(this, "actnChangeSysColor", "Select...");
    actnExit = MakeAction(this, "actnExit", "E&xit", "Close Quorlin");
    // Adding these actions to the main window keeps their shortcuts active anywhere in the window,
    // independent of which menus or tool bars show them.
    for (QAction* a : {actnFileNew, actnFileOpen, actnFileSave, actnFileSaveAs, actnTest, actnAddImage,
                       actnUpdateImage, actViewObjInsp, actnViewObjTree})
        addAction(a);

    // guard only catches exceptions through Guarded. command also goes through RunDocumentCommand,
    // which first commits the inspector's pending edit and skips the body when that commit fails.
    // Commands that act on the whole document use command.
    auto guard = [](auto body) { return [body] { Guarded(body); }; };
    auto command = [this](auto body) { return [this, body] { RunDocumentCommand(body); }; };
    connect(actnFileNew, &QAction::triggered, this, command([this] { New(); }));
    // Design-time mode is switched off while opening. The local struct's destructor switches it
    // back on when the body ends, even when OpenStyle throws out to Guarded.
    connect(actnFileOpen, &QAction::triggered, this, command([this] {
                SetDesignTimeMode(false);
                struct On {
                    ~On() { SetDesignTimeMode(true); }
                } on;
                OpenStyle();
            }));
    connect(actnFileSave, &QAction::triggered, this, command([this] {
                SetDesignTimeMode(false);
                struct On {
                    ~On() { SetDesignTimeMode(true); }
                } on;
                SaveStyle();
            }));
    connect(actnFileSaveAs, &QAction::triggered, this, command([this] {
                SetDesignTimeMode(false);
                struct On {
                    ~On() { SetDesignTimeMode(true); }
                } on;
                SaveStyleAs();
            }));
    connect(actViewObjInsp, &QAction::triggered, this, guard([this] { FInspector->EditFocus(); }));
    connect(actnViewObjTree, &QAction::triggered, this, guard([this] { StyleTree->setFocus(); }));
    connect(actnExit, &QAction::triggered, this, &QWidget::close);
    connect(actnPickStyleColor, &QAction::triggered, this, guard([this] { PickStyleColors(); }));
    connect(actnChangeStyleColor, &QAction::triggered, this, guard([this] { ChangeStyleColors(); }));
    connect(actnPickSysColor, &QAction::triggered, this, guard([this] { PickSysColors(); }));
    connect(actnChangeSysColor, &QAction::triggered, this, guard([this] { ChangeSysColors(); }));
    connect(actnChangeFont, &QAction::triggered, this, guard([this] { ChangeFont(); }));
    connect(actnChangeFontColor, &QAction::triggered, this, guard([this] { ChangeFontColor(); }));
    connect(actnAddImage, &QAction::triggered, this, guard([this] { AddImage(); }));
    connect(actnUpdateImage, &QAction::triggered, this, guard([this] { UpdateImage(); }));
    connect(actnDeleteImage, &QAction::triggered, this, guard([this] { DeleteImage(); }));
    connect(actnExportImage, &QAction::triggered, this, command([this] { ExportImages(); }));
    connect(actnAssignColors, &QAction::triggered, this, command([this] { AssignColors(); }));
    connect(actnAssignFontName, &QAction::triggered, this, command([this] { AssignFontNameCommand(); }));
    connect(actnAssignFontSize, &QAction::triggered, this, command([this] { AssignFontSizeCommand(); }));
    connect(actnTest, &QAction::triggered, this, command([this] { Test(); }));
    // Save starts disabled and is enabled only by UpdateSaveAction, once the style is modified or
    // an inspector edit is pending.
    actnFileSave->setEnabled(false);

    // The New entries: one exclusive group of drop-down entries with their File > New twins.
    NewGroup = new QActionGroup(this);
    // Exclusive checking lets only one New entry be checked at a time. The File > New twins are
    // neither checkable nor in the group.
    NewGroup->setExclusive(true);
    for (int i = 0; i < int(NewStyleEntries.size()); ++i) {
        const TNewStyleEntry& e = NewStyleEntries[size_t(i)];
        // i is captured by value, so each entry and its twin run NewFromEntry with their own row
        // index.
        QAction* item = MakeAction(this, e.Name, e.Caption);
        item->setCheckable(true);
        NewGroup->addAction(item);
        QAction* twin = MakeAction(this, e.Name, e.FileCaption);
        twin->setObjectName(QString::fromUtf8(e.Name) + QStringLiteral("File"));
        NewItems.push_back(item);
        FileNewItems.push_back(twin);
        connect(item, &QAction::triggered, this, command([this, i] { NewFromEntry(i); }));
        connect(twin, &QAction::triggered, this, command([this, i] { NewFromEntry(i); }));
    }
    // With no prior choice, the first row starts checked.
    NewItems[0]->setChecked(true);

    // QActionGroup is exclusive by default, so exactly one Test entry stays checked once the first
    // is set.
    QActionGroup* testGroup = new QActionGroup(this);
    for (const auto& e : TestEntries) {
        QAction* item = MakeAction(this, e[0], e[1]);
        item->setCheckable(true);
        testGroup->addAction(item);
        TestItems.push_back(item);
        // Clicking an entry checks it and runs Test.
        connect(item, &QAction::triggered, actnTest, &QAction::trigger);
    }
    // The first Test entry starts checked.
    TestItems[0]->setChecked(true);
}

// Builds the tool-button drop-downs, the menu bar and the object tree's context menu. It needs the
// buttons and the tree from CreateLayout and the item vectors from CreateActions.
void TfrmMain::CreateMenus()
{
    NewMenu = new QMenu(this);
    FileNewMenu = new QMenu(QStringLiteral("&New"), this);
    FileNewMenu->menuAction()->setStatusTip(QStringLiteral("New Style"));
    // A null is pushed when a row has no separator, so NewSeparators and FileNewSeparators stay
    // index-aligned with NewItems. FindViewers relies on that when it hides rows.
    for (size_t i = 0; i < NewItems.size(); ++i) {
        NewMenu->addAction(NewItems[i]);
        FileNewMenu->addAction(FileNewItems[i]);
        if (NewStyleEntries[i].SeparatorAfter) {
            NewSeparators.push_back(NewMenu->addSeparator());
            FileNewSeparators.push_back(FileNewMenu->addSeparator());
        } else {
            NewSeparators.push_back(nullptr);
            FileNewSeparators.push_back(nullptr);
        }
    }
    NewButton->setMenu(NewMenu);

    TestMenu = new QMenu(this);
    for (size_t i = 0; i < TestItems.size(); ++i) {
        TestMenu->addAction(TestItems[i]);
        // One separator, named N7, follows only the first Test entry and divides it from the rest.
        if (i == 0) {
            N7 = TestMenu->addSeparator();
            N7->setObjectName(QStringLiteral("N7"));
        }
    }
    TestButton->setMenu(TestMenu);
    // The Test state is refreshed right before the drop-down opens, so its entries reflect the
    // current document.
    connect(TestMenu, &QMenu::aboutToShow, this, [this] { Guarded([this] { actnTestUpdate(); }); });

    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->addMenu(FileNewMenu);
    // Clicking File > New itself repeats the checked entry.
    connect(FileNewMenu->menuAction(), &QAction::triggered, this, [this] { RunDocumentCommand([this] { New(); }); });
    file->addAction(actnFileOpen);
    file->addAction(actnFileSave);
    file->addAction(actnFileSaveAs);
    file->addSeparator();
    file->addAction(actnExit);

    QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
    view->addAction(actViewObjInsp);
    view->addAction(actnViewObjTree);

    QMenu* image = menuBar()->addMenu(QStringLiteral("&Image"));
    for (QAction* a : {actnAddImage, actnUpdateImage, actnDeleteImage, actnExportImage})
        image->addAction(a);

    StyleMenu = menuBar()->addMenu(QStringLiteral("&Style"));
    connect(StyleMenu, &QMenu::aboutToShow, this, [this] { Guarded([this] { actnTestUpdate(); }); });
    // The Style menu gets its own entry with actnTest's caption, which forwards to actnTest when
    // triggered.
    StyleTestItem = StyleMenu->addAction(actnTest->text());
    StyleTestItem->setObjectName(QStringLiteral("StyleTestItem"));
    // The entry holds F9, so that the menu shows it beside it; the tool button's action gives it
    // up, as one key held by two actions would run neither.
    StyleTestItem->setShortcut(actnTest->shortcut());
    actnTest->setShortcut(QKeySequence());
    connect(StyleTestItem, &QAction::triggered, actnTest, &QAction::trigger);
    StyleMenu->addSeparator();
    // The Assign Colors menu entry is a forwarding copy, like the Test entry, while the two font
    // actions are added directly.
    StyleAssignColorsItem = StyleMenu->addAction(actnAssignColors->text());
    StyleAssignColorsItem->setObjectName(QStringLiteral("StyleAssignColorsItem"));
    connect(StyleAssignColorsItem, &QAction::triggered, actnAssignColors, &QAction::trigger);
    StyleMenu->addAction(actnAssignFontName);
    StyleMenu->addAction(actnAssignFontSize);
    StyleMenu->addSeparator();
    // Each entry captures r by reference to an element of Resolutions, so that container must stay
    // alive and unchanged while the menu exists.
    for (const TResolution& r : Resolutions) {
        QAction* a =
            StyleMenu->addAction(QStringLiteral("Add New Objects for %1 Resolution Graphic").arg(QLatin1String(r.Label)));
        connect(a, &QAction::triggered, this,
                [this, &r] { RunDocumentCommand([&] { AddResolutionObjects(r, nullptr); }); });
        AddResolutionItems.push_back(a);
    }
    StyleMenu->addSeparator();
    for (const TResolution& r : Resolutions) {
        QAction* a = StyleMenu->addAction(
            QStringLiteral("Delete All Objects for %1 Resolution Graphic").arg(QLatin1String(r.Label)));
        connect(a, &QAction::triggered, this, [this, &r] { RunDocumentCommand([&] { DeleteResolutionObjects(r); }); });
        DeleteResolutionItems.push_back(a);
    }

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    HelpItem = help->addAction(QStringLiteral("Quorlin Wikkorn"));
    AboutItem = help->addAction(QStringLiteral("About Quorlin"));
    connect(HelpItem, &QAction::triggered, this, [this] { Guarded([this] { ShowHelp(); }); });
    connect(AboutItem, &QAction::triggered, this, [this] { Guarded([this] { ShowAbout(); }); });

    // The test entries start hidden behind a hidden separator. The context-menu handler calls
    // UpdatePopupMenu before each popup.
    ObjectPopup = new QMenu(this);
    DuplicateItem = ObjectPopup->addAction(QStringLiteral("Create Copy of Object"));
    DeleteItem = ObjectPopup->addAction(QStringLiteral("Delete Object"));
    ObjectPopup->addSeparator();
    AdjustItem = ObjectPopup->addAction(QStringLiteral("Automatically Adjust Object for All Graphic Resolutions"));
    connect(AdjustItem, &QAction::triggered, this,
            [this] { RunDocumentCommand([this] { AdjustObjectForAllResolutions(); }); });
    TestSeparatorItem = ObjectPopup->addSeparator();
    TestSeparatorItem->setVisible(false);
    const char* const objectTests[] = {"Test object style", "Test object style with 1.5x Graphic Resolution",
                                       "Test object style with 2.0x Graphic Resolution",
                                       "Test object style with 3.0x Graphic Resolution"};
    // objectTests and ObjectTestScaleTokens are indexed together by i, so the token table needs at
    // least as many entries as objectTests.
    for (size_t i = 0; i < std::size(objectTests); ++i) {
        QAction* a = ObjectPopup->addAction(QString::fromUtf8(objectTests[i]));
        a->setVisible(false);
        TestObjectItems.push_back(a);
        connect(a, &QAction::triggered, this, [this, i] {
            RunDocumentCommand([&] {
                // The object test runs only when PellithIndex is not -1 and a node is selected;
                // otherwise the entry does nothing.
                if (PellithIndex != -1 && FSelected)
                    TestObjectStyle(QString::fromLatin1(ObjectTestScaleTokens[i]), PellithIndex, FSelected->Name());
            });
        });
    }
    StyleTree->setContextMenuPolicy(Qt::CustomContextMenu);
    // The request position is in viewport coordinates, so it is mapped through the viewport to
    // global screen coordinates for popup.
    connect(StyleTree, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        Guarded([&] {
            UpdatePopupMenu();
            ObjectPopup->popup(StyleTree->viewport()->mapToGlobal(pos));
        });
    });
}

// Builds the top tool bar, the three-column splitter, the six stacked centre pages, the inspector
// column, the two dialogs and the status panels.
void TfrmMain::CreateLayout()
{
    // Top bar: the document tool bar on the left, the object tool bar on the right.
    auto* top = new QToolBar(this);
    top->setObjectName(QStringLiteral("TopBar"));
    top->setMovable(false);
    top->setFixedHeight(41);
    NewButton = new QToolButton(top);
    NewButton->setDefaultAction(actnFileNew);
    // With MenuButtonPopup, a click runs the default action, and the arrow opens the menu that
    // CreateMenus attaches later.
    NewButton->setPopupMode(QToolButton::MenuButtonPopup);
    top->addWidget(NewButton);
    top->addAction(actnFileOpen);
    top->addAction(actnFileSave);
    top->addSeparator();
    TestButton = new QToolButton(top);
    TestButton->setDefaultAction(actnTest);
    TestButton->setPopupMode(QToolButton::MenuButtonPopup);
    top->addWidget(TestButton);
    // The expanding spacer pushes the Template and class buttons to the right end of the bar.
    auto* spacer = new QWidget(top);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    top->addWidget(spacer);
    TemplateButton = new QToolButton(top);
    TemplateButton->setObjectName(QStringLiteral("TemplateButton"));
    TemplateButton->setText(QStringLiteral("Template"));
    TemplateButton->setToolTip(QStringLiteral("Add Object Template"));
    TemplateButton->setPopupMode(QToolButton::MenuButtonPopup);
    top->addWidget(TemplateButton);
    top->addSeparator();
    // Each class with the short caption its button shows.
    const struct {
        const char* Class;
        const char* Caption;
    } addButtons[] = {{"TseStyleObject", "Object"},        {"TseBitmapObject", "Bitmap"},
                      {"TseActiveObject", "Active"},       {"TseActiveBitmap", "Active Bitmap"},
                      {"TseSystemButton", "System Button"}, {"TseButtonObject", "Button"},
                      {"TseTextObject", "Text"}};
    // Each button's object name is "Add" plus the class name, and its tool tip reads, for example,
    // "Add TseTextObject", while it shows the short caption.
    for (const auto& add : addButtons) {
        auto* b = new QToolButton(top);
        const QString name = QString::fromUtf8(add.Class);
        b->setObjectName(QStringLiteral("Add") + name);
        b->setText(QString::fromUtf8(add.Caption));
        b->setToolTip(QStringLiteral("Add ") + name);
        top->addWidget(b);
        AddClassButtons.push_back(b);
    }
    addToolBar(Qt::TopToolBarArea, top);

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("MainSplitter"));
    // Non-collapsible children keep all three columns visible however far a handle is dragged.
    splitter->setChildrenCollapsible(false);

    // Left: title, four buttons, the tree.
    QVBoxLayout* leftLayout;
    QWidget* left = Column(splitter, leftLayout);
    left->setObjectName(QStringLiteral("TreePanel"));
    ObjectsTitle = TitleBar(QString::fromUtf8(SObjects), left);
    ObjectsTitle->setObjectName(QStringLiteral("ObjectsTitle"));
    leftLayout->addWidget(ObjectsTitle);
    auto* buttons = new QHBoxLayout();
    buttons->setContentsMargins(2, 2, 2, 2);
    // The four tree buttons start disabled.
    auto button = [left](const char* name, const char* text, const char* hint) {
        auto* b = new QToolButton(left);
        b->setObjectName(QString::fromUtf8(name));
        b->setText(QString::fromUtf8(text));
        b->setToolTip(QString::fromUtf8(hint));
        b->setEnabled(false);
        return b;
    };
    UpButton = button("UpButton", "Up", "Move object up");
    DownButton = button("DownButton", "Down", "Move object down");
    DuplicateButton = button("DuplicateButton", "Copy", "Create copy of object");
    DeleteButton = button("DeleteButton", "Delete", "Delete object");
    buttons->addWidget(UpButton);
    buttons->addWidget(DownButton);
    buttons->addStretch();
    buttons->addWidget(DuplicateButton);
    buttons->addWidget(DeleteButton);
    leftLayout->addLayout(buttons);
    StyleTree = new TStyleTreeWidget(left);
    StyleTree->setObjectName(QStringLiteral("StyleTree"));
    StyleTree->setHeaderHidden(true);
    StyleTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    leftLayout->addWidget(StyleTree);
    // A change of the current node first updates the editor through StyleTreeChange, then the
    // image actions, inside one Guarded call.
    connect(StyleTree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* node) {
        Guarded([&] {
            StyleTreeChange(node);
            UpdateImageActions();
        });
    });

    // Centre: the six panels.
    CenterPanels = new QStackedWidget(splitter);
    CenterPanels->setObjectName(QStringLiteral("CenterPanels"));
    {
        QVBoxLayout* l;
        QWidget* page = Column(CenterPanels, l);
        page->setObjectName(QStringLiteral("ObjectViewerPanel"));
        l->addWidget(TitleBar(QStringLiteral(" Object Viewer"), page));
        auto* header = new QHBoxLayout();
        header->setContentsMargins(4, 2, 4, 2);
        auto* pick = new QPushButton(QStringLiteral("Pick..."), page);
        pick->setObjectName(QStringLiteral("ViewerPickButton"));
        // Only for looking at screen colours: the result is not used.
        connect(pick, &QPushButton::clicked, this, [this] { Guarded([this] { FDialogs->ExecuteModal(*frmPickColor); }); });
        header->addWidget(pick);
        header->addSpacing(12);
        header->addWidget(new QLabel(QStringLiteral("Zoom:"), page));
        ZoomList = new QComboBox(page);
        ZoomList->setObjectName(QStringLiteral("ZoomList"));
        // Four zoom steps; index 0 is 100%, which ResetEditorState restores.
        ZoomList->addItems({QStringLiteral("100%"), QStringLiteral("200%"), QStringLiteral("400%"),
                            QStringLiteral("800%")});
        header->addWidget(ZoomList);
        header->addStretch();
        l->addLayout(header);
        WorkScroll = new QScrollArea(page);
        WorkScroll->setObjectName(QStringLiteral("WorkScroll"));
        WorkScroll->setBackgroundRole(QPalette::Button);
        WorkArea = new TWorkArea(*this, WorkScroll);
        WorkScroll->setWidget(WorkArea);
        l->addWidget(WorkScroll);
        CenterPanels->addWidget(page);
        // activated fires only on a user choice, so the programmatic setCurrentIndex in
        // ResetEditorState does not call SetZoomIndex.
        connect(ZoomList, &QComboBox::activated, this, [this](int i) { Guarded([&] { SetZoomIndex(i); }); });
    }
    {
        QVBoxLayout* l;
        QWidget* page = Column(CenterPanels, l);
        page->setObjectName(QStringLiteral("ImagesPanel"));
        ImagesTitle = TitleBar(QString::fromUtf8(SImages), page);
        ImagesTitle->setObjectName(QStringLiteral("ImagesTitle"));
        l->addWidget(ImagesTitle);
        auto* bar = new QToolBar(page);
        bar->addAction(actnAddImage);
        bar->addAction(actnDeleteImage);
        bar->addSeparator();
        bar->addAction(actnUpdateImage);
        bar->addAction(actnExportImage);
        l->addWidget(bar);
        auto* scroll = new QScrollArea(page);
        ImageView = new TImageView(*this, scroll);
        scroll->setWidget(ImageView);
        l->addWidget(scroll);
        CenterPanels->addWidget(page);
    }
    // Builds a list page with one tool button for each of the two actions and a list named after
    // the page plus "List". The list is returned through the reference argument.
    auto listPanel = [this](const char* name, const char* title, QAction* a1, QAction* a2, QListWidget*& list) {
        QVBoxLayout* l;
        QWidget* page = Column(CenterPanels, l);
        page->setObjectName(QString::fromUtf8(name));
        l->addWidget(TitleBar(QString::fromUtf8(title), page));
        auto* row = new QHBoxLayout();
        row->setContentsMargins(4, 2, 4, 2);
        for (QAction* a : {a1, a2}) {
            auto* b = new QToolButton(page);
            b->setDefaultAction(a);
            row->addWidget(b);
        }
        row->addStretch();
        l->addLayout(row);
        list = new QListWidget(page);
        list->setObjectName(QString::fromUtf8(name) + QStringLiteral("List"));
        l->addWidget(list);
        CenterPanels->addWidget(page);
    };
    listPanel("FontsPanel", " Fonts", actnChangeFont, actnChangeFontColor, FontList);
    listPanel("ColorsPanel", " Colors", actnPickStyleColor, actnChangeStyleColor, ColorList);
    listPanel("SysColorsPanel", " System Colors", actnPickSysColor, actnChangeSysColor, SysColorList);
    // Both color lists allow several entries to be selected at once; the fonts list keeps single
    // selection.
    ColorList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    SysColorList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    {
        QVBoxLayout* l;
        QWidget* page = Column(CenterPanels, l);
        page->setObjectName(QStringLiteral("EmptyPanel"));
        l->addWidget(TitleBar(QStringLiteral(" "), page));
        l->addStretch();
        CenterPanels->addWidget(page);
    }

    // Right: title, information row, inspector.
    QVBoxLayout* rightLayout;
    InspectorPanel = Column(splitter, rightLayout);
    InspectorPanel->setObjectName(QStringLiteral("InspectorPanel"));
    rightLayout->addWidget(TitleBar(QStringLiteral(" Inspector"), InspectorPanel));
    InfoRow = new QWidget(InspectorPanel);
    auto* info = new QHBoxLayout(InfoRow);
    info->setContentsMargins(4, 2, 4, 2);
    InfoName = new TElidedLabel(QStringLiteral("Form: "), InfoRow);
    QFont bold = InfoName->font();
    bold.setBold(true);
    InfoName->setFont(bold);
    InfoClass = new QLabel(QStringLiteral("TSeObject;"), InfoRow);
    info->addWidget(InfoName);
    info->addWidget(InfoClass);
    info->addStretch();
    rightLayout->addWidget(InfoRow);
    // The inspector's widget fills the rest of the right column below the title and the
    // information row.
    FInspector = CreateStyleInspector(InspectorPanel);
    rightLayout->addWidget(FInspector->Widget());

    splitter->addWidget(left);
    splitter->addWidget(CenterPanels);
    splitter->addWidget(InspectorPanel);
    // The initial widths 213, 451 and 328 add up to 992, the window width set in the constructor.
    // Only the centre has a stretch factor, so resizing the window grows or shrinks the centre
    // alone.
    splitter->setSizes({213, 992 - 213 - 328, 328});
    splitter->setStretchFactor(1, 1);
    setCentralWidget(splitter);

    // Both dialogs are parented to the main window and live as long as it does.
    frmPickColor = new TfrmPickColor(this);
    frmAbout = new TfrmAbout(this);

    // StatusPanel0 shows the Modified text written by SetModified and read back by StatusText.
    StatusPanel0 = new QLabel(this);
    StatusPanel0->setObjectName(QStringLiteral("StatusPanel0"));
    StatusPanel0->setFixedWidth(125);
    StatusPanel1 = new QLabel(this);
    StatusPanel1->setFixedWidth(50);
    statusBar()->addWidget(StatusPanel0);
    statusBar()->addWidget(StatusPanel1);
}

// Looks up the viewer program for each test family. It stores the path in FViewerPrograms and sets
// the family's flag when the path is non-empty.
void TfrmMain::FindViewers(const QStringList& Folders)
{
    auto exists = [&](TTestFamily family) {
        FViewerPrograms[size_t(family)] = FindViewer(Folders, family);
        return !FViewerPrograms[size_t(family)].isEmpty();
    };
    FindPellith = exists(TTestFamily::tfObject);
    VCLTest = exists(TTestFamily::tfVCL);
    FMXTest = exists(TTestFamily::tfDesktop);
    FMXMetroTest = exists(TTestFamily::tfMetro);
    FMXMobileTest = exists(TTestFamily::tfMobile);
    FMXWinModernTest = exists(TTestFamily::tfWinModern);

    // Shows or hides rows first to last, both inclusive, in both New menus, including a row's
    // separator pair when it has one. For example, show(0, 2, VCLTest) covers the three VCL rows.
    auto show = [this](int first, int last, bool visible) {
        for (int i = first; i <= last; ++i) {
            NewItems[size_t(i)]->setVisible(visible);
            FileNewItems[size_t(i)]->setVisible(visible);
            if (NewSeparators[size_t(i)]) {
                NewSeparators[size_t(i)]->setVisible(visible);
                FileNewSeparators[size_t(i)]->setVisible(visible);
            }
        }
    };
    show(0, VCLEntryCount - 1, VCLTest);
    show(MetroEntry, MetroEntry, FMXMetroTest);
    // Without a VCL viewer, the dialog filters are rewritten without the VCL and FMX wording.
    if (!VCLTest) {
        OpenDialog.Filter = QStringLiteral("Style Template(*.vsf) |*.vsf");
        SaveDialog.Filter = QStringLiteral("Style Template (*.vsf) |*.vsf|Style (*.style)|*.style");
    }
}

// An unchanged value returns early, so the status text and the Save action are touched only on a
// real change.
void TfrmMain::SetModified(bool Value)
{
    if (Value == FModified)
        return;
    FModified = Value;
    StatusPanel0->setText(Value ? QString::fromUtf8(SModified) : QString());
    UpdateSaveAction();
}

// Save stays enabled while an inspector edit is uncommitted, even if the style itself is not
// modified yet.
void TfrmMain::UpdateSaveAction() { actnFileSave->setEnabled(FModified || FInspector->EditPending()); }

QString TfrmMain::StatusText() const { return StatusPanel0->text(); }

// Clears the pointers into the current document, ends any drag, clears the modified flag and
// resets zoom. FScale 1.0 matches list index 0, 100%.
void TfrmMain::ResetEditorState()
{
    FRoot = nullptr;
    FSelected = nullptr;
    FSelectedBitmap = nullptr;
    FDragging = false;
    SetModified(false);
    FScale = 1.0;
    ZoomList->setCurrentIndex(0);
    FNotDrawnExplained.clear();
}

// Every "%s" in the caption template is replaced by the current file name.
void TfrmMain::SetCaptionFromFile()
{
    setWindowTitle(QString::fromUtf8(SCaption).replace(QStringLiteral("%s"), FFileName));
}

// A failed commit of the inspector's pending edit skips Body. Exceptions from the commit or from
// Body are caught by Guarded.
void TfrmMain::RunDocumentCommand(const std::function<void()>& Body)
{
    Guarded([&] {
        if (FInspector->CommitEdit())
            Body();
    });
}

// canClose stays false when the edit commit fails or an exception is caught, so the window stays
// open in those cases, and also when QuerySaveModified declines.
void TfrmMain::closeEvent(QCloseEvent* Event)
{
    bool canClose = false;
    RunDocumentCommand([&] { canClose = QuerySaveModified(); });
    if (canClose)
        Event->accept();
    else
        Event->ignore();
}
