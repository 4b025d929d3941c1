// Pages still to be filled.
#include "PageHelpers.h"
#include "VeskelFrames.h"

namespace {
// Builds a new frame whose grid layout, parented to the frame, holds a single group titled Title
// at row 0, column 0; the caller takes the returned frame.
TBaseFrame* Stub(const QString& title)
{
    auto* frame = new TBaseFrame;
    auto* grid = new QGridLayout(frame);
    AddGroup(grid, title, 0, 0);
    return frame;
}
} // namespace

// Each factory returns a fresh placeholder page showing only one group named after a control.
TBaseFrame* CreateStandardFormsFrame() { return Stub("TForm"); }
TBaseFrame* CreateAdditionalFrame() { return Stub("TBitBtn"); }
TBaseFrame* CreateAdditionalGridsFrame() { return Stub("TStringGrid"); }
TBaseFrame* CreateAdditionalCatPanelsFrame() { return Stub("TCategoryPanelGroup"); }
TBaseFrame* CreateWin32Frame() { return Stub("TPageControl"); }
TBaseFrame* CreateWin32ListViewFrame() { return Stub("TListView"); }
TBaseFrame* CreateDataControlsFrame() { return Stub("TDBNavigator"); }
