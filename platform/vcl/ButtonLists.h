// Lists of flat buttons the VCL has and Qt lacks: category buttons (buttons under collapsible
// category headers) and button groups (a column of buttons, optionally one held down). Both are
// drawn through the style hooks: headers as category panel headers, buttons as category
// buttons.
#pragma once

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

class TCategoryButtons : public QWidget {
public:
    explicit TCategoryButtons(QWidget* parent = nullptr);

    void SetCategories(std::vector<TButtonCategory> categories);
    const std::vector<TButtonCategory>& Categories() const { return FCategories; }
    // The selected button (Category -1 when none).
    TButtonRow Selected() const { return FSelected; }
    // A click on a row: a header collapses or expands its category, a button is selected.
    void ClickRow(int row);
    int RowHeight() const { return 24; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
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
