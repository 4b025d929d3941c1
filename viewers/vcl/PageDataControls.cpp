// The "Data Controls" page: a navigator and two grids over one in-memory data set.
#include "PageHelpers.h"
#include "VeskelFrames.h"

#include "vcl/DataControls.h"

void FillDataSet(TClientDataSet& dataSet)
{
    dataSet.Open();
    for (int i = 1; i <= 5; ++i)
        dataSet.InsertRecord({QString("Item%1").arg(i), QString::number(i)});
}

namespace {

class TDataControlsFrame : public TBaseFrame {
public:
    TDataControlsFrame()
    {
        FClientDataSet1.AddFieldDef("Field1", 20);
        FClientDataSet1.AddFieldDef("Field2", 20);
        auto* grid = new QGridLayout(this);
        grid->setContentsMargins(6, 6, 6, 6);
        Put(AddGroup(grid, "TDBNavigator", 0, 0), new TDBNavigator(&FClientDataSet1));
        Put(AddGroup(grid, "TDBGrid", 1, 0), new TDBGrid(&FClientDataSet1, false));
        Put(AddGroup(grid, "TDBGrid (MultiSelect)", 2, 0), new TDBGrid(&FClientDataSet1, true));
        FillDataSet(FClientDataSet1);
    }

private:
    // Declared first among what the page owns: the controls that show it are its children and go
    // with the widget, after it.
    TClientDataSet FClientDataSet1;
};

} // namespace

TBaseFrame* CreateDataControlsFrame() { return new TDataControlsFrame; }
