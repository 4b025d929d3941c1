// The "ListViews" page: list views in icon, list, small-icon and report view, and four more
// whose items fall into two groups.
#include "PageHelpers.h"
#include "VeskelFrames.h"

#include "vcl/FontFollower.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QResizeEvent>
#include <QListWidget>
#include <QScrollArea>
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
        // The columns keep their widths, in any font and at any width of the view: left to
        // itself the header holds each at least as wide as the widest letter of its font, and
        // stretches the last over what a wider view once gave it.
        view->header()->setMinimumSectionSize(20);
        view->header()->setStretchLastSection(false);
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

// The items under a bold caption per group, each group a list as high as its items, all in one
// frame that scrolls when they do not fit.
class TGroupedListView : public QScrollArea {
public:
    explicit TGroupedListView(TViewStyle style)
    {
        setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        setWidgetResizable(true);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* content = new QWidget;
        content->setBackgroundRole(QPalette::Base);
        content->setAutoFillBackground(true);
        auto* layout = new QVBoxLayout(content);
        layout->setContentsMargins(3, 3, 3, 3);
        layout->setSpacing(0);
        for (int g = 0; g < 2; ++g) {
            auto* caption = new QLabel(QString("Group%1").arg(g + 1));
            // Bold, the rest of the font taken from the style as it changes.
            QFont bold;
            bold.setBold(true);
            caption->setFont(bold);
            layout->addWidget(caption);
            QListWidget* list = ItemList(style, g);
            list->setFrameShape(QFrame::NoFrame);
            list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            layout->addWidget(list);
            FLists.push_back(list);
        }
        layout->addStretch(1);
        setWidget(content);
        // The lists' heights follow the items, whose size follows the font.
        FollowFont({this, FLists[0], FLists[1]}, [this] { MeasureLists(); });
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QScrollArea::resizeEvent(event);
        if (viewport()->width() - 6 != FWidth)
            MeasureLists();
    }

private:
    // Each list as high as its items need at the width it has.
    void MeasureLists()
    {
        const int width = viewport()->width() - 6;
        FWidth = width;
        if (width <= 0)
            return;
        for (QListWidget* list : FLists) {
            const QSize old = list->size();
            // Laid out free of the height it was given before.
            list->setMinimumHeight(0);
            list->setMaximumHeight(QWIDGETSIZE_MAX);
            list->resize(width, 2000);
            // On a hidden page the list hears of its new size only when shown: it is told now, so
            // that its items are laid out at that size.
            QResizeEvent resized(list->size(), old);
            QCoreApplication::sendEvent(list, &resized);
            list->doItemsLayout();
            int bottom = 0;
            for (int i = 0; i < list->count(); ++i)
                bottom = std::max(bottom, list->visualItemRect(list->item(i)).bottom());
            list->setFixedHeight(bottom + 4);
        }
    }

private:
    std::vector<QListWidget*> FLists;
    int FWidth = -1;
};

QWidget* GroupedListView(TViewStyle style) { return new TGroupedListView(style); }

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
