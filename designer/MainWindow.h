// The designer's main window: the edited style document and its object templates, the object
// tree, the six centre panels (object viewer, images, fonts, colours, system colours, empty),
// the inspector, menus, tool bars, actions and status bar, and the document commands.
#pragma once

#include "designer/DesignerDialogs.h"
#include "designer/ObjectViewer.h"
#include "designer/StyleInspector.h"
#include "designer/TestCommands.h"
#include "rtl/Types.h"

#include <QMainWindow>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <set>
#include <utility>
#include <vector>

class QAction;
class QActionGroup;
class QComboBox;
class QLabel;
class QListWidget;
class QMenu;
class QPainter;
class QScrollArea;
class QStackedWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TClassInfo;
class TPersistent;
class TSeStyleObject;
class TSeStyleSource;
class TseBitmap;

// What the window needs from outside: its dialogs, the folder the viewer programs are looked
// for in and what starts them. Empty members take the program's own (Qt dialogs, the
// executable's folder, QProcess).
struct TDesignerEnvironment {
    IDesignerDialogs* Dialogs = nullptr; // not owned; outlives the window
    QString ExeDir;
    // The path the program was started by (a link keeps its own folder); the viewers are looked
    // for beside it as well as in ExeDir. Empty with ExeDir given: ExeDir alone.
    QString StartedAs;
    IViewerProcess* Processes = nullptr; // not owned; outlives the window
};

enum class TStylePanel { spObjects, spImages, spFonts, spColors, spSysColors, spEmpty };

// One entry of the two New menus.
struct TNewStyleEntry {
    const char* Name;
    const char* Caption;     // of the drop-down entry
    const char* FileCaption; // of the File > New entry
    const char* Resource;    // built-in style; empty for a blank style
    const char* PlatformTarget;
    bool MobilePlatform;
    bool SeparatorAfter;
};
extern const std::vector<TNewStyleEntry> NewStyleEntries;

// The file Save As writes for the name chosen: a name without the chosen type's extension
// (".style" for a FireMonkey style, else ".vsf"; in any case) gets it after its other dots
// ("Dark.Blue" gives "Dark.Blue.vsf"), the other type's extension gives way to it ("x.vsf" gives
// "x.style"), and trailing dots go ("j.vsf." gives "j.vsf").
QString SaveAsFileName(const QString& FileName, bool FireMonkey);

// What a save did: the style written as a style file, only exported as a FireMonkey style, or
// nothing (cancelled, refused, failed).
enum class TSaveResult { srNothing, srSaved, srExported };

class TImageView;
class TfrmPickColor;
struct TResolution;

class TfrmMain : public QMainWindow {
public:
    explicit TfrmMain(const TDesignerEnvironment& Environment = {}, QWidget* Parent = nullptr);
    ~TfrmMain() override;

    // --- shared state
    bool Modified() const { return FModified; }
    void SetModified(bool Value);
    // Save is enabled while the style is modified or the inspector holds a typed value not yet
    // written (Save writes it).
    void UpdateSaveAction();
    TSeStyleSource* StyleSource() const { return FStyleSource.get(); }
    TSeStyleSource* StyleTempSource() const { return FStyleTempSource.get(); }
    const QString& FileName() const { return FFileName; }
    void ResetEditorState();
    // The status text (panel 0).
    QString StatusText() const;

    // --- document commands
    void New();
    void NewFromEntry(int Index); // an entry of either New menu
    void NewStyleFromResource();
    void NewBlankStyle(const QString& PlatformTarget, bool MobilePlatform);
    bool QuerySaveModified();
    void OpenStyle();
    // Answer whether the document was written as a style file (a FireMonkey export is not).
    bool SaveStyle();
    bool SaveStyleAs();
    // Save: an untitled style goes through the save dialog opened on the style file type.
    TSaveResult Save();
    // Converts the style and writes the .style file; answers whether it was written (an error
    // is shown and an earlier file stays). A file that cannot be written raises the stream's
    // error, which names the file and the system's reason, as a .vsf save does.
    bool ExportFireMonkeyStyleFile(const QString& FileName);
    bool HasNoFormObject() const;

    // --- object tree and selection
    void RebuildStyleTree(bool FireChange);
    void StyleTreeChange(QTreeWidgetItem* Node);
    void SelectStyleObject(TSeStyleObject* StyleObject);
    void SelectStyleImage(TseBitmap* Image);
    void ShowStylePanel(TStylePanel Section);
    void SelectTreeNodeOf(TSeStyleObject* StyleObject);
    void InspectorPropertyChange();
    void UpdatePopupMenu();

    // --- object viewer
    void RefreshWorkArea();
    // Paints the part Clip of the work area.
    void WorkAreaPaint(QPainter& Painter, const QRect& Clip);
    void WorkAreaMouseDown(Qt::MouseButton Button, int X, int Y);
    void WorkAreaMouseMove(Qt::MouseButtons Buttons, Qt::KeyboardModifiers Modifiers, int X, int Y);
    void WorkAreaMouseUp();
    void SetZoomIndex(int Index);
    TRect GetGripRect(TGripKind Kind) const; // in root coordinates; empty without selection
    void ImageViewPaint(QPainter& Painter, const QRect& Clip);

    // --- colour and font panels, automatic colours, font commands
    void PickStyleColors();
    void ChangeStyleColors();
    void PickSysColors();
    void ChangeSysColors();
    void ChangeFont();
    void ChangeFontColor();
    void AssignColors();
    void AssignFontNameCommand();
    void AssignFontSizeCommand();
    void UpdateTableActions();

    // --- high-resolution variants
    void AddResolutionObjects(const TResolution& Resolution, TSeStyleObject* StyleObject);
    void AdjustObjectForAllResolutions();
    void DeleteResolutionObjects(const TResolution& Resolution);

    // --- object commands
    void AddObjectOfClass(const TClassInfo* ObjectClass);
    void AddTemplateObject(const QString& Name);
    void AddCheckedTemplate();
    TSeStyleObject* SelectedOrRoot() const;
    void DuplicateObject();
    void DeleteObject();
    void MoveObject(int Delta); // -1 up, +1 down

    // --- Test commands
    // The update handler of Test: the entries offered, the default check, Test enabled. Runs
    // whenever the shown window goes idle.
    void actnTestUpdate();
    // The menu as it stands now.
    TTestMenuState TestMenuState() const;
    // Hands the style to the viewer of the checked entry.
    void Test();
    // Sets the object test entries of the popup for the selection; answers Pellith's page or -1.
    int GetPellithIndex();
    void TestObjectStyle(const QString& ScaleToken, int PageIndex, const QString& ObjectName);

    // --- image commands, export, about, help
    void AddImage();
    void UpdateImage();
    void DeleteImage();
    void ExportImages();
    void UpdateImageActions();
    // The open-image dialog's image, or nil when it was cancelled or gave none.
    std::unique_ptr<TseBitmap> ShowOpenBitmapDialog();
    void ShowAbout();
    void ShowHelp();

    // --- window state (named as the form's fields)
    std::unique_ptr<IStyleInspector> FInspector;
    TSeStyleObject* FRoot = nullptr;
    TSeStyleObject* FSelected = nullptr;
    TseBitmap* FSelectedBitmap = nullptr;
    double FScale = 1.0;
    int32_t FCount = 0;
    bool FBuilding = false;
    bool FDragging = false;
    TGripKind FDragGrip = TGripKind::gkMove;
    TPoint FDragPoint;
    QString FSystemTempPath;
    bool VCLTest = false;
    bool FMXTest = false;
    bool FMXMetroTest = false;
    bool FMXMobileTest = false;
    bool FMXWinModernTest = false;
    bool FindPellith = false;
    int32_t PellithIndex = -1;

    TFileDialog OpenDialog;
    TFileDialog SaveDialog;

    // --- controls and actions
    QAction *actnFileNew, *actnFileOpen, *actnFileSave, *actnFileSaveAs, *actnTest, *actnExportImage,
        *actnAddImage, *actnDeleteImage, *actnUpdateImage, *actnAssignColors, *actnAssignFontName,
        *actViewObjInsp, *actnViewObjTree, *actnChangeFont, *actnChangeFontColor, *actnPickStyleColor,
        *actnChangeStyleColor, *actnPickSysColor, *actnChangeSysColor, *actnExit, *actnAssignFontSize;
    std::vector<QAction*> NewItems;     // the drop-down entries, one group
    std::vector<QAction*> FileNewItems; // their File > New twins
    std::vector<QAction*> NewSeparators, FileNewSeparators; // after entry i, or nil
    QActionGroup* NewGroup;
    QMenu *NewMenu, *FileNewMenu, *TestMenu, *StyleMenu, *ObjectPopup;
    std::vector<QAction*> TestItems;
    QAction* StyleTestItem;
    QAction* StyleAssignColorsItem;
    QToolButton *NewButton, *TestButton;
    QAction* N7; // the separator after "Test VCL Style"
    QAction *DuplicateItem, *DeleteItem, *AdjustItem, *TestSeparatorItem;
    std::vector<QAction*> TestObjectItems;
    QToolButton *UpButton, *DownButton, *DuplicateButton, *DeleteButton;
    QTreeWidget* StyleTree;
    QLabel* ObjectsTitle;
    QWidget* InspectorPanel;
    QWidget* InfoRow;
    QLabel *InfoName, *InfoClass;
    QStackedWidget* CenterPanels;
    QLabel* ImagesTitle;
    QComboBox* ZoomList;
    QScrollArea* WorkScroll;
    TWorkArea* WorkArea;
    TImageView* ImageView;
    QListWidget *FontList, *ColorList, *SysColorList;
    QLabel *StatusPanel0, *StatusPanel1;
    TfrmPickColor* frmPickColor;
    class TfrmAbout* frmAbout;
    QToolButton* TemplateButton;
    QMenu* TemplateMenu;
    std::vector<QAction*> TemplateItems;
    std::vector<QToolButton*> AddClassButtons;
    QAction *HelpItem, *AboutItem;
    std::vector<QAction*> AddResolutionItems, DeleteResolutionItems;

    TStylePanel CurrentPanel() const;
    QTreeWidgetItem* SelectedNode() const;

protected:
    void closeEvent(QCloseEvent* Event) override;

private:
    void CreateActions();
    void CreateLayout();
    void CreateMenus();
    // Runs a command that writes, hands on or may drop the style (errors shown). The inspector's
    // pending value is written first, as leaving the inspector would; a refused one stops the
    // command, its message shown and the edit keeping the text.
    void RunDocumentCommand(const std::function<void()>& Body);
    void FindViewers(const QStringList& Folders);
    void SetCaptionFromFile();
    // Swaps in a new document: the selection, inspector and viewer let go of the old one first.
    void ReplaceDocument(std::unique_ptr<TSeStyleSource> Document);
    // The selection, viewer and inspector let go of every object before objects are freed.
    void ReleaseSelection();
    void CreateTablePanels();
    void CreateObjectCommands();
    void SelectTreeNodeOfImage(TseBitmap* Image);
    // Sets Color through Set for the focused item when it is the only one selected, else for
    // every selected item.
    void ApplyToSelection(QListWidget* List, const std::function<void(int Index)>& Set);
    void CheckTestEntryFor(const QString& Resource);
    // The save dialog as the user left it: a style file or a FireMonkey export.
    TSaveResult RunSaveAs();
    // The Open or Save As dialog starts in the document's folder offering its file (Save As:
    // under the chosen type's extension); for an untitled document in the folder used last,
    // Save As offering the name it was given last.
    void PrepareFileDialog(TFileDialog& Dialog, bool SaveAs) const;
    // Test and Assign Colors: off after a blank New, on after the other New and Open.
    void EnableStyleCommands(bool Enabled);
    // Writes the style to a new temporary file of the family and starts its viewer with the
    // arguments made for that file. A failure shows its error (a failing temporary file only
    // when ReportTempFileError) and leaves no file behind.
    void HandToViewer(TTestFamily Family, bool ReportTempFileError,
                      const std::function<QStringList(const QString& FileName)>& Arguments);
    // Sizes the work area to the root zoomed; a root beyond the picture limits leaves it empty
    // and is explained.
    void FitWorkArea();
    // Shows Message about the viewer drawing nothing for Root, once for each root and message
    // until the next New or Open, after the event that found it.
    void ExplainNotDrawn(const TSeStyleObject* Root, const QString& Message);
    QTreeWidgetItem* AddNode(QTreeWidgetItem* Parent, const QString& Text, int Kind, void* Data);
    void AddObjectNodes(QTreeWidgetItem* Parent, TSeStyleObject* StyleObject);

    std::unique_ptr<IDesignerDialogs> FOwnDialogs;
    IDesignerDialogs* FDialogs;
    std::unique_ptr<IViewerProcess> FOwnProcesses;
    IViewerProcess* FProcesses;
    std::array<QString, 6> FViewerPrograms; // by TTestFamily; empty when not found
    QStringList FProgramFolders;            // where the program was started from, see ViewerFolders
    std::unique_ptr<TSeStyleSource> FStyleSource;
    std::unique_ptr<TSeStyleSource> FStyleTempSource;
    bool FModified = false;
    QString FFileName;
    QString FLastFolder; // of the last file chosen in the Open or Save As dialog
    QString FPictureFolder; // of the last picture chosen for Add or Update image
    std::set<std::pair<const TSeStyleObject*, QString>> FNotDrawnExplained;
};

// The image view of the images panel: the selected image over a checkerboard.
class TImageView : public QWidget {
public:
    TImageView(TfrmMain& Owner, QWidget* Parent);

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    TfrmMain& FOwner;
};
