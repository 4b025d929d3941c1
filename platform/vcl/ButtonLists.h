// Lists of flat buttons the VCL has and Qt lacks: category buttons (buttons under collapsible
// category headers) and button groups (a column of buttons, optionally one held down). Both are
// drawn through the style hooks: headers as category panel headers, buttons as category
// buttons.
#pragma once

#include <QAbstractScrollArea>
#include <QStringList>
#include <QWidget>
#include <vector>

struct TButtonCategory {
    QString Caption;
    QStringList Items;
    bool Collapsed = false;
};

// Where a row of a category list lies: a header (Item -1) or a button of a category.
struct TButtonRow {
    int Category = -1;
    int Item = -1;
};
// The visible rows of the categories, in order: each header, then its buttons unless collapsed.
std::vector<TButtonRow> CategoryRows(const std::vector<TButtonCategory>& categories);

// The rows scroll where they do not all fit: a vertical scroll bar then shows, and the wheel
// scrolls them.
class TCategoryButtons : public QAbstractScrollArea {
public:
    explicit TCategoryButtons(QWidget* parent = nullptr);

    void SetCategories(std::vector<TButtonCategory> categories);
    const std::vector<TButtonCategory>& Categories() const { return FCategories; }
    // The selected button (Category -1 when none).
    TButtonRow Selected() const { return FSelected; }
    // A click on a row: a header collapses or expands its category, a button is selected.
    void ClickRow(int row);
    // The height of a row: 24 pixels, more where a line of the font (bold, as the headers) needs it.
    int RowHeight() const;
    // Where a row lies in the viewport, as scrolled now.
    QRect RowRect(int row) const;
    // The row at a point of the viewport (-1 for none).
    int RowAt(QPoint point) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* event) override;

private:
    // The scroll range for the rows and the viewport's height.
    void UpdateScrollRange();
    int RowCount() const;

    std::vector<TButtonCategory> FCategories;
    TButtonRow FSelected;
    int FHotRow = -1;
};

class TButtonGroup : public QWidget {
public:
    // GroupStyle: the clicked button stays down (ItemIndex); else buttons only click.
    explicit TButtonGroup(const QStringList& items, bool groupStyle = false, QWidget* parent = nullptr);

    int ItemIndex() const { return FItemIndex; }
    void ClickItem(int index);
    int ClickCount() const { return FClicks; }
    bool GroupStyle() const { return FGroupStyle; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QRect ItemRect(int index) const;

    QStringList FItems;
    bool FGroupStyle;
    int FItemIndex = -1;
    int FHot = -1;
    int FClicks = 0;
};
