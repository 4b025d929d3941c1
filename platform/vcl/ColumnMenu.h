// TColumnMenu: a popup menu whose items may break into columns, as menu items with Break set do:
// an item that breaks starts a new column at the top. Items are drawn through the QStyle's menu
// item element. A menu without breaks is a plain QMenu (submenus and all).
#pragma once

#include <QMargins>
#include <QMenu>
#include <QRect>
#include <vector>

// Items placed in columns: each item's rectangle, its column, and the size of the whole menu.
// Columns are as wide as their widest item and stand side by side inside Frame.
struct TMenuColumnsLayout {
    std::vector<QRect> Items;
    std::vector<int> Columns;
    QSize Size;
};
TMenuColumnsLayout LayoutMenuColumns(const std::vector<QSize>& sizes, const std::vector<bool>& breaks,
                                     const QMargins& frame);

class TColumnMenu : public QMenu {
public:
    explicit TColumnMenu(const QString& title, QWidget* parent = nullptr);

    // Whether Action starts a new column.
    static void SetBreak(QAction* action, bool on);
    static bool Break(const QAction* action);
    bool HasBreaks() const;

    // The column of an action (0 for a menu without breaks; -1 for one not in the menu), and its
    // rectangle as laid out now.
    int ColumnOf(const QAction* action) const;
    QRect ItemRect(const QAction* action) const;
    // The item under the mouse or chosen with the keys.
    QAction* HotItem() const { return FHot; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    TMenuColumnsLayout Layout() const;
    QAction* ItemAt(QPoint point) const;
    void Choose(QAction* action);
    void SetHot(QAction* action);
    // The next selectable item after (or before) Index in menu order, or in the neighbouring
    // column at the same height; -1 for none.
    int Step(int index, int key) const;

    QAction* FHot = nullptr;
};
