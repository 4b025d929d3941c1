// The further controls of the gallery viewer: scroll bars, arc dial, activity indicator, list
// boxes and their items, tree views, the grid, menus, and choice boxes.
#pragma once

#include "fmx/runtime/Controls.h"

#include <QStringList>
#include <QVariant>
#include <functional>

class QScrollBar;
class QTimer;

// A scroll bar: its 'thumb' part (inside 'track' when there is one) as long as the viewport's
// share of the range, at the value's place.
class TScrollBar : public TRangeControl {
public:
    explicit TScrollBar(QWidget* parent = nullptr, const QString& className = QStringLiteral("TScrollBar"));
    void SetViewportSize(double size);
    double ViewportSize() const { return FViewportSize; }

protected:
    bool AdjustLayout(TSceneNode& root) override;

private:
    double FViewportSize = 10;
};

class TSmallScrollBar : public TScrollBar {
public:
    explicit TSmallScrollBar(QWidget* parent = nullptr) : TScrollBar(parent, QStringLiteral("TSmallScrollBar")) {}
};

// An arc dial: its 'indicator' part turned by the value (degrees).
class TArcDial : public TRangeControl {
public:
    explicit TArcDial(QWidget* parent = nullptr);

protected:
    bool AdjustLayout(TSceneNode& root) override;
};

// An activity indicator: while enabled a timer turns its style, the one animation that runs in time.
class TAniIndicator : public TStyledControl {
public:
    explicit TAniIndicator(QWidget* parent = nullptr);
    void SetEnabledAnimation(bool enabled);
    bool IsAnimating() const;
    int Frame() const { return FFrame; }

protected:
    bool AdjustLayout(TSceneNode& root) override;

private:
    QTimer* FTimer;
    int FFrame = 0;
};

// A box of items laid out top to bottom (headers, group headers and footers, items, search box).
class TListBox : public TStyledControl {
public:
    explicit TListBox(QWidget* parent = nullptr);
    // An item of the class ("TListBoxItem", "TListBoxHeader", "TListBoxGroupHeader",
    // "TListBoxGroupFooter") with a caption and a style lookup; Height 0 takes the kind's own.
    TTextControl* AddItem(const QString& className, const QString& text, const QString& styleLookup = {}, double height = 0);

protected:
    void ApplyData(TSceneNode& root) override { HideScrollBars(root, true, true); }
};

// A tree of items shown as indented rows. A row shows when its item is visible and every item
// above it is expanded; a click on an item with children expands or collapses it.
class TTreeView : public TStyledControl {
public:
    explicit TTreeView(QWidget* parent = nullptr);
    void SetItemHeight(double height) { FItemHeight = height; }
    void SetShowCheckboxes(bool show) { FShowCheckboxes = show; }
    void SetAlternatingRowBackground(bool alternate) { FAlternate = alternate; }
    // Adds an item under Parent (-1: at the top); answers its index.
    int AddItem(const QString& text, int parent = -1, bool visible = true);
    int ItemCount() const { return int(FItems.size()); }
    TTextControl* Item(int index) const { return FItems[size_t(index)].Row; }
    int Level(int index) const { return FItems[size_t(index)].Level; }
    bool IsExpanded(int index) const { return FItems[size_t(index)].Expanded; }
    void SetExpanded(int index, bool expanded);
    // Whether the item's row shows.
    bool IsShown(int index) const;

protected:
    // The rows are as wide as the tree: no horizontal scroll bar.
    void ApplyData(TSceneNode& root) override { HideScrollBars(root, false, true); }
    bool AdjustLayout(TSceneNode& root) override;

private:
    struct Node {
        TTextControl* Row;
        int Level;
        int Parent;
        bool Visible;
        bool Expanded = true;
        bool HasChildren = false;
    };
    void Refresh();
    std::vector<Node> FItems;
    double FItemHeight = 19;
    bool FShowCheckboxes = false;
    bool FAlternate = false;
};

enum class TColumnKind { String, Check, Progress, Popup };

struct TGridColumn {
    QString Header;
    TColumnKind Kind = TColumnKind::String;
    double Width = 100;
    QStringList Items; // a popup column's list
    int Index = -1;    // the column's number when added: what the value callback is asked for
};

// A grid of rows that asks for each cell's value; drawn over its style's background with a
// header, lines and alternating rows, scrolled by a vertical scroll bar. Dragging a header's
// right edge resizes its column; dragging a header onto another moves the column there.
class TGrid : public TStyledControl {
public:
    explicit TGrid(QWidget* parent = nullptr);
    void AddColumn(TGridColumn column);
    const std::vector<TGridColumn>& Columns() const { return FColumns; }
    void SetRowCount(int rows);
    int RowCount() const { return FRowCount; }
    void SetRowHeight(double height) { FRowHeight = height; update(); }
    // The value of a cell: a string, a Boolean, a number (percent) or an item's text.
    std::function<void(int col, int row, QVariant& value)> OnGetValue;
    QVariant CellValue(int col, int row) const;
    int TopRow() const;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void wheelEvent(QWheelEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    // The column whose header lies at X (logical), and whether X is on its right edge.
    int ColumnAt(double x, bool* onEdge = nullptr) const;
    std::vector<TGridColumn> FColumns;
    int FResizing = -1, FMoving = -1;
    double FPressX = 0, FStartWidth = 0;
    int FRowCount = 100;
    double FRowHeight = 21;
    QScrollBar* FScroll;
    // The scenes of the cell and header styles ('headeritemstyle', 'checkcellstyle', ...), built
    // once per style; nullptr where no look has the style.
    TSceneNode* CellScene(const QString& name);
    std::vector<std::pair<QString, std::unique_ptr<TSceneNode>>> FCellScenes;
    int FCellGeneration = -1;
};

// A menu bar of items; an item's own items open as a menu.
class TMenuItem : public TTextControl {
public:
    explicit TMenuItem(QWidget* parent = nullptr, const QString& className = QStringLiteral("TMenuItem"));
    TMenuItem* AddItem(const QString& text, bool checked = false);
    const std::vector<TMenuItem*>& Items() const { return FItems; }
    bool IsChecked() const { return FChecked; }

protected:
    void Click() override;
    // On a menu bar the item shows its caption only: no check mark, shortcut or sub-menu arrow,
    // and the caption takes the item's width.
    void ApplyData(TSceneNode& root) override;

private:
    friend class TMenuBar;
    std::vector<TMenuItem*> FItems;
    bool FChecked = false;
    bool FInMenuBar = false;
};

class TMenuBar : public TStyledControl {
public:
    explicit TMenuBar(QWidget* parent = nullptr);
    TMenuItem* AddMenu(const QString& text);
    int ItemCount() const;
};

// A box showing one item of its list (popup box, combo box); a click offers the list.
class TChoiceBox : public TTextControl {
public:
    TChoiceBox(const QString& className, QWidget* parent);
    void SetItems(const QStringList& items);
    const QStringList& Items() const { return FItems; }
    void SetItemIndex(int index);
    int ItemIndex() const { return FIndex; }

protected:
    void Click() override;

private:
    QStringList FItems;
    int FIndex = -1;
};

// A multiview in navigation-pane mode: a pane at the left, PaneWidth wide, or only as wide as
// its buttons' icons when collapsed.
class TMultiView : public TStyledControl {
public:
    explicit TMultiView(QWidget* parent = nullptr) : TStyledControl(QStringLiteral("TMultiView"), parent) {}
    void SetPaneWidth(double width);
    double PaneWidth() const { return FPaneWidth; }
    void SetCollapsed(bool collapsed);
    bool IsCollapsed() const { return FCollapsed; }

private:
    double FPaneWidth = 200;
    bool FCollapsed = false;
};

// A splitter: dragging it resizes the control aligned at its left (or top) just before it.
class TSplitter : public TStyledControl {
public:
    explicit TSplitter(QWidget* parent = nullptr) : TStyledControl(QStringLiteral("TSplitter"), parent) {}

protected:
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;

private:
    TFmxControl* Neighbour() const;
    QPointF FPressAt;
    double FStartSize = 0;
};

// An expander: a caption that shows or hides the controls inside it on a click.
class TExpander : public TTextControl {
public:
    explicit TExpander(QWidget* parent = nullptr);
    bool IsExpanded() const { return FState.IsExpanded; }
    void SetIsExpanded(bool expanded);

protected:
    void Click() override;
};
