// The page frames of Veskel: a base frame and the eight pages, each made the first time its
// tree node is chosen.
#pragma once

#include "vcl/PageControl.h"

#include <QString>
#include <QWidget>
#include <Qt>
#include <vector>

// The base of the pages: a frame that starts hidden.
class TBaseFrame : public QWidget {
public:
    explicit TBaseFrame(QWidget* parent = nullptr);
};

// The class of a page: the function that makes one. It is the key of the page cache and the
// data of each tree node.
using TFrameClass = TBaseFrame* (*)();

// The pages, by tree node.
TBaseFrame* CreateStandardControlsFrame();
TBaseFrame* CreateStandardFormsFrame();
TBaseFrame* CreateAdditionalFrame();
TBaseFrame* CreateAdditionalGridsFrame();
TBaseFrame* CreateAdditionalCatPanelsFrame();
TBaseFrame* CreateWin32Frame();
TBaseFrame* CreateWin32ListViewFrame();
TBaseFrame* CreateDataControlsFrame();

// The tree of pages: text, page and the index of the parent node (-1 for a root), in order.
struct TPageNode {
    const char* Text;
    TFrameClass FrameClass;
    int Parent;
};
const std::vector<TPageNode>& PageNodes();

// What the pages set up beyond their controls, as rules a test can read.

// The texts of the string grids: "Row r" in the first column, "Col c" in the first row after
// the corner, "Text" elsewhere.
QString GridCellText(int column, int row);

// The states of the check list's six items ("Enabled", "Enabled, Checked", "Enabled, Grayed",
// "Disabled", "Disabled, Checked", "Disabled, Grayed"): each shows what its text says.
struct TCheckListItem {
    QString Text;
    Qt::CheckState State;
    bool Enabled;
};
std::vector<TCheckListItem> CheckListItems();

// The page control's tab position for the radio group's item ("Top", "Left", "Right",
// "Bottom"); any other index keeps Current. Tabs run in several lines on the left and right.
struct TTabPositionChoice {
    TTabPosition Position;
    bool MultiLine;
};
TTabPositionChoice ChooseTabPosition(int itemIndex, TTabPosition current);

class TClientDataSet;
// Opens the data set of the Data Controls page and inserts its five records.
void FillDataSet(TClientDataSet& dataSet);
