// The main window of Veskel: the Styles menu of the catalogue or the style of the command line,
// the menus that show how a style draws menu states, the tree of pages at the left and the
// page of the selected node in the rest of the window.
#pragma once

#include "StyleCatalogue.h"
#include "VeskelFrames.h"
#include "styles/StyledWindowFrame.h"

#include <QHash>
#include <map>
#include <memory>

class QAction;
class QActionGroup;
class TColumnMenu;
class QMenu;
class QMenuBar;
class QScrollArea;
class QTreeWidget;
class QTreeWidgetItem;

// The product name, the application's title and the bare caption.
extern const char* const VeskelProductName;
// "Veskel - <style name>".
QString VeskelCaption(const QString& styleName);

// The command line: argument 1 a style file, argument 2 "@@deletetempfile" (exact) to delete
// it after a successful load. Arguments holds the program at index 0.
struct TVeskelCommandLine {
    QString StyleFile;
    bool DeleteTempFile = false;
};
TVeskelCommandLine ParseVeskelCommandLine(const QStringList& arguments);

class TForm1 : public TStyledWindowFrame {
public:
    // Folders are the style folders searched when the command line names no file.
    TForm1(const TVeskelCommandLine& commandLine, const QStringList& styleFolders);
    ~TForm1() override;

    // The page shown now (nil before the first) and the cached page of a class (nil when not
    // made yet).
    TBaseFrame* CurrentFrame() const { return FCurrentFrame; }
    TBaseFrame* CachedFrame(TFrameClass frameClass) const;
    int CachedFrameCount() const { return int(FFrames.size()); }
    void ShowFrame(TFrameClass frameClass);

    QMenuBar* MenuBar() const { return FMenuBar; }
    QMenu* FileMenu() const { return FFileMenu; }
    TColumnMenu* StylesMenu() const { return FStylesMenu; }
    QAction* WindowsStyleItem() const { return FStylesWindows; }
    QAction* LastSelectedMenuItem() const { return FLastSelectedMenuItem; }
    QTreeWidget* TreeView() const { return FTreeView; }
    // The Styles menu's items of the catalogue, in menu order (submenus flattened).
    QList<QAction*> StyleItems() const;

    // Activates the style of a Styles menu item (the "&Windows" item: the system look).
    void StyleItemClicked(QAction* sender);
    void About2Click();
    // The message of a style of the command line that could not be had, until the window shows
    // it (empty when none is waiting).
    const QString& StartupError() const { return FStartupError; }
    // The area the page shows in: it scrolls a page larger than the room the screen leaves.
    QScrollArea* PageArea() const { return FPageArea; }
    // The least client area at which every page made so far shows whole, however large the
    // screen (MinimumClientSize is never larger than the screen holds).
    QSize LeastClientSize() const { return FLeastClientSize; }
    // The size of the window at a fresh start in the style it has now, with the pages made so far:
    // the client of 862 x 582 below the menu bar, larger where the pages need more, at least
    // 870 x 620 with the frame, and never larger than the available area of its screen.
    QSize StartSize() const;
    // The size of the window after a choice from the Styles menu: the size the user gave it
    // (UserSize), larger only where the pages need more, or a fresh start's when the user never
    // sized it; never larger than the available area of its screen.
    QSize ChoiceSize() const;

protected:
    void AvailableAreaChanged() override;
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void FormCreate(const TVeskelCommandLine& commandLine, const QStringList& styleFolders);
    void BuildMenus();
    void LoadStyleCatalogue(const QStringList& styleFolders);
    QAction* AddStyleItem(QMenu* menu, const TStyleMenuItem& item);
    void BuildPageTree();
    void TreeView1Change(QTreeWidgetItem* node);
    // The least client area: the tree beside the largest least size of the pages made so far.
    void UpdateLeastSize();
    // UpdateLeastSize with every page made so far measured afresh (after a change of style).
    void MeasurePages();
    // Gives the window Size, kept on the screen (a maximised window stays so).
    void ApplySize(QSize size);
    // The least size for the available area, and the window within it (a maximised window stays
    // so).
    void FitScreen();
    // Follows changes of the available area of the window's screen.
    void WatchScreen();

    QWidget* FPageHost = nullptr;
    QScrollArea* FPageArea = nullptr;
    QSize FLeastClientSize;
    bool FStarted = false;
    QMenuBar* FMenuBar = nullptr;
    QMenu* FFileMenu = nullptr;
    TColumnMenu* FStylesMenu = nullptr;
    QActionGroup* FStyleGroup = nullptr;
    QString FStartupError;
    QAction* FStylesWindows = nullptr;
    QTreeWidget* FTreeView = nullptr;
    TBaseFrame* FCurrentFrame = nullptr;
    std::map<TFrameClass, std::unique_ptr<TBaseFrame>> FFrames;
    QAction* FLastSelectedMenuItem = nullptr;
    bool FMeasurePending = false;
    QMetaObject::Connection FScreenAreaWatch;
    // The file of each catalogue item, and the style each file was loaded as.
    QHash<QAction*, QString> FStyleFiles;
    QHash<QString, TStyleServicesHandle> FLoadedStyles;
};
