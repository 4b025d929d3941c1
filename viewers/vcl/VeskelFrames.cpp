/*
 * Lists the page tree in a fixed order. Parent indices point at earlier entries, which
 * BuildPageTree requires.
 */
#include "VeskelFrames.h"

// Pages stay hidden until ShowFrame shows them.
TBaseFrame::TBaseFrame(QWidget* parent) : QWidget(parent) { setVisible(false); }

const std::vector<TPageNode>& PageNodes()
{
    static const std::vector<TPageNode> nodes = {
        {"Standard", CreateStandardControlsFrame, -1},
        {"Forms", CreateStandardFormsFrame, 0},
        {"Additional", CreateAdditionalFrame, -1},
        {"Grids", CreateAdditionalGridsFrame, 2},
        {"CategoryPanelGroups", CreateAdditionalCatPanelsFrame, 2},
        {"Win32", CreateWin32Frame, -1},
        {"ListViews", CreateWin32ListViewFrame, 5},
        {"Data Controls", CreateDataControlsFrame, -1},
    };
    return nodes;
}
