// The "CategoryPanelGroups" page: two groups of three collapsible panels, themed and gradient.
#include "PageHelpers.h"
#include "VeskelFrames.h"

#include "vcl/CategoryPanels.h"

#include <QLabel>
#include <QLineEdit>

namespace {

// A frame with two category panel groups side by side, differing only in their header style.
class TAdditionalCatPanelsFrame : public TBaseFrame {
public:
    TAdditionalCatPanelsFrame()
    {
        auto* grid = new QGridLayout(this);
        grid->setContentsMargins(6, 6, 6, 6);
        // Each pair is a group box title and the header style its panel group is built with.
        const std::pair<const char*, TCategoryHeaderStyle> groups[] = {
            {"TCategoryPanelGroup", TCategoryHeaderStyle::hsThemed},
            {"TCategoryPanelGroup (hsGradient)", TCategoryHeaderStyle::hsGradient}};
        int column = 0;
        for (const auto& [title, style] : groups) {
            // The column advances once per pair, so the groups fill row 0 in columns 0 and 1.
            QGroupBox* box = AddGroup(grid, title, 0, column++);
            auto* panels = Put(box, new TCategoryPanelGroup(style));
            for (const char* caption : {"CategoryPanel3", "CategoryPanel2", "CategoryPanel1"}) {
                TCategoryPanel* panel = panels->AddPanel(caption);
                // Each panel's client area gets its own vertical layout holding a label and an
                // edit.
                auto* layout = new QVBoxLayout(panel->Client());
                layout->addWidget(new QLabel("Label1"));
                layout->addWidget(new QLineEdit("Edit1"));
            }
        }
    }
};

} // namespace

// Each call builds a new frame.
TBaseFrame* CreateAdditionalCatPanelsFrame() { return new TAdditionalCatPanelsFrame; }
