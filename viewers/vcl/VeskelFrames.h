// The page frames of Veskel: a base frame and the eight pages, each made the first time its
// tree node is chosen.
#pragma once

#include <QString>
#include <QWidget>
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
