// The "ListViews" page: list views in icon, list, small-icon and report view, and four more
// whose items fall into two groups.
#include "PageHelpers.h"
#include "VeskelFrames.h"

#include <QLabel>
#include <QListWidget>
#include <QTreeWidget>

namespace {

enum class TViewStyle { vsIcon, vsList, vsSmallIcon, vsReport };

constexpr int ItemCount = 7;
// Items 1 to 4 are in Group1, the rest in Group2.
int GroupOf(int item) { return item < 4 ? 0 : 1; }

QListWidget* ItemList(TViewStyle style, int group);
QWidget* GroupedListView(TViewStyle style);

QWidget* ListView(TViewStyle style, bool grouped)
{
    if (style == TViewStyle::vsReport) {
        auto* view = new QTreeWidget;
        view->setHeaderLabels({"Section1", "Section2", "Section3"});
        view->setRootIsDecorated(false);
        QTreeWidgetItem* groups[2] = {nullptr, nullptr};
        if (grouped) {
            view->setRootIsDecorated(true);
            for (int g = 0; g < 2; ++g) {
                groups[g] = new QTreeWidgetItem(view, {QString("Group%1").arg(g + 1)});
                groups[g]->setFirstColumnSpanned(true);
                groups[g]->setFlags(Qt::ItemIsEnabled);
            }
        }
        for (int i = 0; i < ItemCount; ++i) {
            const QStringList texts{QString("Item%1").arg(i + 1), "SubItem1", "SubItem2"};
            auto* item = grouped ? new QTreeWidgetItem(groups[GroupOf(i)], texts) : new QTreeWidgetItem(view, texts);
            item->setIcon(0, ImageListIcon(i));
        }
        view->expandAll();
        for (int c = 0; c < 3; ++c)
            view->setColumnWidth(c, c == 0 ? (grouped ? 120 : 70) : 60);
        return view;
    }
    if (grouped)
        return GroupedListView(style);
    return ItemList(style, -1);
}

// A list of the items of Group (all items for -1).
QListWidget* ItemList(TViewStyle style, int group)
{
    auto* view = new QListWidget;
    const bool big = style == TViewStyle::vsIcon;
    view->setViewMode(big ? QListView::IconMode : QListView::ListMode);
    view->setIconSize(big ? QSize(32, 32) : QSize(16, 16));
    view->setMovement(QListView::Static);
    view->setResizeMode(QListView::Adjust);
    view->setWrapping(true);
    view->setFlow(style == TViewStyle::vsList ? QListView::TopToBottom : QListView::LeftToRight);
    if (big)
        view->setGridSize(QSize(64, 56));
    for (int i = 0; i < ItemCount; ++i)
        if (group < 0 || GroupOf(i) == group)
            new QListWidgetItem(ImageListIcon(i, big ? 32 : 16), QString("Item%1").arg(i + 1), view);
    return view;
}

// The items under a bold caption per group, each group a list of its own in one frame.
QWidget* GroupedListView(TViewStyle style)
{
    auto* frame = new QFrame;
    frame->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    frame->setBackgroundRole(QPalette::Base);
    frame->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->setSpacing(0);
    for (int g = 0; g < 2; ++g) {
        auto* caption = new QLabel(QString("Group%1").arg(g + 1));
        QFont font = caption->font();
        font.setBold(true);
        caption->setFont(font);
        layout->addWidget(caption);
        QListWidget* list = ItemList(style, g);
        list->setFrameShape(QFrame::NoFrame);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        layout->addWidget(list, g == 0 ? 4 : 3);
    }
    return frame;
}

class TWin32ListViewFrame : public TBaseFrame {
public:
    TWin32ListViewFrame()
    {
        auto* grid = new QGridLayout(this);
        grid->setContentsMargins(6, 6, 6, 6);
        QGroupBox* plain = AddGroup(grid, "TListView", 0, 0);
        QGroupBox* grouped = AddGroup(grid, "TListView (GroupView)", 1, 0);
        auto* plainRow = new QGridLayout;
        auto* groupRow = new QGridLayout;
        GroupLayout(plain)->addLayout(plainRow);
        GroupLayout(grouped)->addLayout(groupRow);
        const TViewStyle plainViews[] = {TViewStyle::vsIcon, TViewStyle::vsList, TViewStyle::vsSmallIcon, TViewStyle::vsReport};
        const TViewStyle groupViews[] = {TViewStyle::vsList, TViewStyle::vsSmallIcon, TViewStyle::vsIcon, TViewStyle::vsReport};
        for (int i = 0; i < 4; ++i) {
            plainRow->addWidget(ListView(plainViews[i], false), 0, i);
            groupRow->addWidget(ListView(groupViews[i], true), 0, i);
        }
        grid->setRowStretch(0, 1);
        grid->setRowStretch(1, 1);
    }
};

} // namespace

TBaseFrame* CreateWin32ListViewFrame() { return new TWin32ListViewFrame; }
