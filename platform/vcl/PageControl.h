// TPageControl: pages behind a row of tabs on any side. Tabs on the left and right (or anywhere
// when MultiLine) break into several rows, and the selected tab's row moves next to the pane, as
// multi-line tabs do; a single row that does not fit scrolls with two arrow buttons. Tabs and
// pane are drawn through the QStyle's tab elements, turned for the side.
#pragma once

#include <QIcon>
#include <QRect>
#include <QWidget>
#include <functional>
#include <vector>

class QPainter;
class QStyleOptionTab;
class QToolButton;

enum class TTabPosition : uint8_t { tpTop, tpBottom, tpLeft, tpRight };

// Tab indices in rows, first row first: each tab's extent along the side, the side's usable
// length. One row unless MultiLine; a row holds as many tabs as fit, and at least one.
std::vector<std::vector<int>> BreakTabRows(const std::vector<int>& extents, int length, bool multiLine);

// The tabs laid out in an area: each tab's rectangle (empty when scrolled out of sight), the pane
// and the bar's rows, nearest the pane first.
struct TTabLayout {
    std::vector<QRect> Tabs;
    QRect Pane;
    std::vector<std::vector<int>> Rows;
    // A single row longer than the side: the first tab shown is FirstVisible, and the scroll
    // buttons take Scroller at the row's end.
    bool Overflow = false;
    int FirstVisible = 0;
    QRect Scroller;
};

// Sizes are the tabs' as on top (width along the row, height across it); on the left and right
// they are turned. The selected tab's row lies next to the pane, the rows after it follow and
// those before it come last, in their order. Tabs of a row that is not the only one are
// stretched to fill it.
TTabLayout LayoutTabs(const std::vector<QSize>& sizes, QSize area, TTabPosition position, bool multiLine,
                      int selected, int firstVisible = 0);

class TPageControl : public QWidget {
public:
    explicit TPageControl(QWidget* parent = nullptr);

    // Adds a page (owned) with its tab; answers its index.
    int AddPage(QWidget* page, const QIcon& icon, const QString& caption);
    int PageCount() const { return int(FPages.size()); }
    QWidget* Page(int index) const;
    QString Caption(int index) const;

    int ActivePageIndex() const { return FActive; }
    void SetActivePageIndex(int index);
    TTabPosition TabPosition() const { return FPosition; }
    void SetTabPosition(TTabPosition position);
    bool MultiLine() const { return FMultiLine; }
    void SetMultiLine(bool multiLine);
    void SetHotTrack(bool hotTrack) { FHotTrack = hotTrack; }

    // Where a tab lies now (empty when out of sight), the number of rows, and the tab under a
    // point (-1 for none).
    QRect TabRect(int index) const;
    int RowCount() const { return int(FLayout.Rows.size()); }
    int TabAt(QPoint point) const;
    // Shows the next page (wrapping) or the previous one, as Ctrl+Tab and Ctrl+Shift+Tab do.
    void SelectNextPage(bool forward);

    // Called after the active page changed.
    std::function<void(int)> OnChange;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct TTab {
        QWidget* Page;
        QIcon Icon;
        QString Caption;
    };
    std::vector<QSize> TabSizes() const;
    void InitTabOption(QStyleOptionTab& option, int index) const;
    void DrawTab(QPainter& painter, int index) const;
    void Relayout();
    void Scroll(int step);

    std::vector<TTab> FPages;
    int FActive = -1;
    int FHot = -1;
    int FFirstVisible = 0;
    TTabPosition FPosition = TTabPosition::tpTop;
    bool FMultiLine = false;
    bool FHotTrack = true;
    TTabLayout FLayout;
    QToolButton* FScrollBack = nullptr;
    QToolButton* FScrollOn = nullptr;
};
