// The further controls of the gallery viewer: scroll bars, arc dial, activity indicator, list
// boxes and their items, tree views, the grid, menus, and choice boxes.
#pragma once

#include "fmx/runtime/Controls.h"
#include "fmx/runtime/Scrolling.h"

#include <QStringList>
#include <QVariant>
#include <functional>
#include <tuple>

class QTimer;
class TListPopup;

// A scroll bar: its 'thumb' part (inside 'track' when there is one) as long as the viewport's
// share of the range, at the value's place.
class TScrollBar : public TRangeControl {
public:
    explicit TScrollBar(TFmxControl* parent = nullptr, const QString& className = QStringLiteral("TScrollBar"));
    void SetViewportSize(double size);
    double ViewportSize() const { return FViewportSize; }

    // The thumb drags, the track pages, the buttons and arrow keys move a line (a tenth of
    // the viewport).
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers mods, const QPointF& at) override;
    void MouseMove(Qt::KeyboardModifiers mods, const QPointF& at) override;
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers mods, const QPointF& at) override;
    bool MouseWheel(Qt::KeyboardModifiers mods, int delta) override;
    // A horizontal bar takes the wheel turned sideways too.
    bool MouseHWheel(Qt::KeyboardModifiers mods, int delta) override;
    bool KeyDown(int key, const QString& text, Qt::KeyboardModifiers mods) override;

protected:
    bool AdjustLayout(TSceneNode& root) override;

private:
    // The scroller over the value; answers whether Used moved it (the value follows).
    TScroller& Scroller();
    bool Follow(bool moved);
    double FViewportSize = 10;
    TScroller FScroller;
};

class TSmallScrollBar : public TScrollBar {
public:
    explicit TSmallScrollBar(TFmxControl* parent = nullptr) : TScrollBar(parent, QStringLiteral("TSmallScrollBar")) {}
};

// An arc dial: its 'indicator' part (a tick the style turns, 'tick') turned clockwise by the
// value, degrees from 0 to 360. A drag round its centre turns it as far as the mouse goes round;
// the arrow keys and the wheel turn it a step (Right, Up and the wheel forward clockwise),
// PageUp and PageDown an eighth of a round; it turns on past a full round.
class TArcDial : public TRangeControl {
public:
    explicit TArcDial(TFmxControl* parent = nullptr);
    static constexpr double StepAngle = 5;
    static constexpr double PageAngle = 45;
    // Turns by Angle degrees, past 360 round to the start.
    void Turn(double angle);

    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers mods, const QPointF& at) override;
    void MouseMove(Qt::KeyboardModifiers mods, const QPointF& at) override;
    bool MouseWheel(Qt::KeyboardModifiers mods, int delta) override;
    bool KeyDown(int key, const QString& text, Qt::KeyboardModifiers mods) override;

protected:
    bool AdjustLayout(TSceneNode& root) override;

private:
    // The direction of a local point from the centre, degrees clockwise from the right.
    double AngleAt(const QPointF& at) const;
    double FDragAngle = 0; // the mouse's direction when last turned by the drag
};

// An activity indicator: while enabled a timer moves its style on, the one animation that runs
// in time. A style drawn with a brush (its 'indicator', else the whole style) turns a twelfth
// of a round each step; a style of frames (an image stepped by a bitmap list animation) shows
// its next frame. Each step paints the indicator alone; out of sight (a hidden page, a hidden
// form) the timer rests until the layout pass before a paint finds it shown again.
class TAniIndicator : public TStyledControl {
public:
    explicit TAniIndicator(TFmxControl* parent = nullptr);
    ~TAniIndicator() override;
    void SetEnabledAnimation(bool enabled);
    bool IsAnimating() const;
    // Whether its timer runs (not while it is out of sight).
    bool IsTicking() const;
    int Frame() const { return FFrame; }
    // Moves the animation one step on (the timer's tick).
    void Step();
    void Paint(QPainter& painter) override;
    static constexpr int StepMilliseconds = 100;

protected:
    bool AdjustLayout(TSceneNode& root) override;
    void UpdateLook() override;

private:
    std::unique_ptr<QTimer> FTimer;
    int FFrame = 0;
    bool FEnabledAnimation = false;
};

enum class TListBoxItemAccessory { None, More, Detail, Checkmark };

// Where an item lies in its group of a grouped list box: the item style's background of that
// place shows ('background_roundtop', 'background_sharp', 'background_roundbottom',
// 'background_roundall'); in a plain list its 'background_separatorbottom'.
enum class TListGroupPlace { Plain, Top, Middle, Bottom, Single };
enum class TListGroupingKind { Plain, Grouped };

// An item of a list box (item, header, group header or footer). Its accessory shows the
// style's picture of it ('accessorymore', 'accessorydetail', 'accessorycheckmark') in the
// item style's 'accessory' part.
class TListBoxItem : public TTextControl {
public:
    TListBoxItem(const QString& className, TFmxControl* parent);
    void SetAccessory(TListBoxItemAccessory accessory);
    TListBoxItemAccessory Accessory() const { return FAccessory; }
    // The height asked for; 0 takes the item style's own (FixedHeight, else Height), else the
    // kind's usual height.
    void SetItemHeight(double height);
    double ItemHeight();
    // The state of its style's check box ('check', shown in a list box with check boxes).
    bool IsChecked() const { return FChecked; }
    void SetIsChecked(bool checked);

    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers mods, const QPointF& at) override;
    TListGroupPlace GroupPlace() const { return FGroupPlace; }
    void SetGroupPlace(TListGroupPlace place);

protected:
    void SceneCreated(TSceneNode& root) override;
    void ApplyData(TSceneNode& root) override;
    // A click selects a plain item in its list box; one on its check box toggles that.
    void Click() override;

private:
    TListBoxItemAccessory FAccessory = TListBoxItemAccessory::None;
    TListGroupPlace FGroupPlace = TListGroupPlace::Plain;
    double FHeight = 0;
    bool FChecked = false;
    bool FPressOnCheck = false;
};

// A styled control whose children scroll under its style's vertical scroll bar: the wheel,
// the keys and the bar (thumb drag, track click, line buttons) move them.
class TScrollingControl : public TStyledControl {
public:
    using TStyledControl::TStyledControl;
    double ViewportPosition() const { return FScroller.Position(); }
    void SetViewportPosition(double y);

    bool MouseWheel(Qt::KeyboardModifiers mods, int delta) override;
    bool KeyDown(int key, const QString& text, Qt::KeyboardModifiers mods) override;
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers mods, const QPointF& at) override;
    void MouseMove(Qt::KeyboardModifiers mods, const QPointF& at) override;
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers mods, const QPointF& at) override;

    // The bottom right corner kept for a size grip lying over it (empty: none): the vertical
    // scroll bar ends above it.
    void SetCorner(const QSizeF& corner);
    // The least size that shows the vertical scroll bar whole above the corner (its buttons and
    // a thumb), with the corner's width beside the bar.
    QSizeF LeastSize();

protected:
    void SceneCreated(TSceneNode& root) override;
    // Ends the shown vertical scroll bar above the corner and lays the scene out again where
    // that moved it; call first in AdjustLayout.
    void KeepCorner(TSceneNode& root);
    // Places the children again when the view moved; answers Moved.
    bool Moved(bool moved);
    // Scrolls the least that brings the content from Top to Bottom (measured from the
    // content's top) into view.
    void ShowContent(double top, double bottom);
    // The scroller once the control is laid out.
    TScroller& Updated();
    // The layout gives the scroller its range.
    TScroller FScroller;

private:
    QSizeF FCorner;
    double FCornerMargin = 0; // added to the bar's bottom margin for the corner
};

// The row a selection key moves the selection to from Current (-1: none) among Count rows of
// which Page show at once: Up, Down, PageUp, PageDown, Home and End, held within the rows;
// -1 for another key or no rows.
int SelectionKeyTarget(int key, int current, int count, int page);

// Whether a key opens a drop-down: F4, or Alt with Down.
inline bool IsDropDownKey(int key, Qt::KeyboardModifiers mods)
{
    return key == Qt::Key_F4 || (key == Qt::Key_Down && (mods & Qt::AltModifier));
}

// A box of items laid out top to bottom (headers, group headers and footers, items, search
// box) in its style's 'content' part, each as high as its style makes it; the items that do
// not fit scroll by the wheel, the keys and the style's vertical scroll bar. A grouped list
// draws each run of items between group headers and footers in its item style's group
// backgrounds (rounded at the run's ends where the style gives them).
class TListBox : public TScrollingControl {
public:
    explicit TListBox(TFmxControl* parent = nullptr);
    TListGroupingKind GroupingKind() const { return FGroupingKind; }
    void SetGroupingKind(TListGroupingKind kind);
    // An item of the class ("TListBoxItem", "TListBoxHeader", "TListBoxGroupHeader",
    // "TListBoxGroupFooter") with a caption and a style lookup; Height 0 takes its style's.
    TListBoxItem* AddItem(const QString& className, const QString& text, const QString& styleLookup = {}, double height = 0);
    // The selected item (IsSelected), nullptr for none.
    TListBoxItem* Selected() const;
    void SetSelected(TListBoxItem* item);
    // Scrolls the least that brings an item into view.
    void ShowItem(const TFmxControl& item);
    // Shows only the items whose text contains Filter, whatever the case (empty: every item),
    // and the group headers and footers of the groups that keep an item; headers and other
    // controls in the box stay. A hidden item is no longer selected.
    void FilterItems(const QString& filter);
    // Items show the check box of their style ('check'); a click on it or Space toggles it.
    void SetShowCheckboxes(bool show);
    bool ShowCheckboxes() const { return FShowCheckboxes; }
    // The selection keys move the selection over the plain items and keep it in view; Space
    // toggles the selected item's check; other keys scroll.
    bool KeyDown(int key, const QString& text, Qt::KeyboardModifiers mods) override;
    // The height of everything in the box and of the part that shows.
    double ContentHeight() const;
    double ViewportHeight();
    QRectF ClipRect() const override { return FContent; }

protected:
    void ApplyData(TSceneNode& root) override;
    bool AdjustLayout(TSceneNode& root) override;
    QRectF ContentRect() const override;
    void BeforeAlign() override;

private:
    QRectF FContent; // the style's 'content' part
    bool FShowCheckboxes = false;
    TListGroupingKind FGroupingKind = TListGroupingKind::Plain;
};

// The parts of a tree row a click can land on: its expander ('button'), its check box
// ('check') or the rest of it.
enum class TTreeViewItemPart { Row, Expander, Check };

// A tree of items shown as indented rows. A row shows when its item is visible and every item
// above it is expanded. A click on a row's expander expands or collapses it, as do a double
// click on the row, Left and Right, + and -; a click on its check box (a tree with check boxes)
// or Space toggles its check; a click elsewhere selects it, and so do the selection keys, which
// keep the selected row in view. The rows that do not fit scroll by the wheel, the keys and the
// style's vertical scroll bar.
class TTreeView : public TScrollingControl {
public:
    explicit TTreeView(TFmxControl* parent = nullptr);
    void SetItemHeight(double height) { FItemHeight = height; }
    // Rows show the check box of their style ('check'); a click on it or Space toggles it.
    void SetShowCheckboxes(bool show);
    bool ShowCheckboxes() const { return FShowCheckboxes; }
    // Every second shown row lies on the style's 'AlternatingRowBackground' brush, under the
    // style's 'selection' and the rows (a style without the brush shows the rows' own
    // 'alternate' part).
    void SetAlternatingRowBackground(bool alternate);
    void Paint(QPainter& painter) override;
    // Adds an item under Parent (-1: at the top); answers its index.
    int AddItem(const QString& text, int parent = -1, bool visible = true);
    int ItemCount() const { return int(FItems.size()); }
    TTextControl* Item(int index) const { return FItems[size_t(index)].Row; }
    int Level(int index) const { return FItems[size_t(index)].Level; }
    bool IsExpanded(int index) const { return FItems[size_t(index)].Expanded; }
    void SetExpanded(int index, bool expanded);
    // Whether the item's row shows.
    bool IsShown(int index) const;
    // The selected item (IsSelected), -1 for none; selecting shows its row.
    int Selected() const { return FSelected; }
    void SetSelected(int index);
    // Its check (the style's 'check' shows it in a tree with check boxes).
    bool IsChecked(int index) const { return FItems[size_t(index)].Checked; }
    void SetChecked(int index, bool checked);
    // The part of the item's row at a point of the row (its local coordinates).
    TTreeViewItemPart PartAt(int index, const QPointF& local);
    // The height of the rows that show.
    double ContentHeight() const;

    bool KeyDown(int key, const QString& text, Qt::KeyboardModifiers mods) override;

protected:
    // No horizontal scroll bar; the style's 'selection' under the selected row.
    void ApplyData(TSceneNode& root) override;
    bool AdjustLayout(TSceneNode& root) override;
    QRectF ContentRect() const override;
    QRectF ClipRect() const override { return FContent.isEmpty() ? TStyledControl::ClipRect() : FContent; }
    void BeforeAlign() override { PrepareScene(); }

private:
    friend class TTreeViewRow;
    struct Node {
        TTextControl* Row;
        int Level;
        int Parent;
        bool Visible;
        bool Expanded = true;
        bool HasChildren = false;
        bool Checked = false;
    };
    // A click or double click on a part of a row.
    void RowClick(int index, TTreeViewItemPart part);
    void RowDoubleClick(int index, TTreeViewItemPart part);
    void Refresh();
    QRectF FContent;
    int FSelected = -1;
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
// header, lines ('linefill'), alternating rows ('AlternatingRowBackground'), the text of its
// 'foreground' and 'font', scrolled by the wheel, the keys and its style's vertical scroll
// bar, and along by its horizontal one (and the wheel turned sideways) while the columns are
// wider than it. Dragging a
// header's right edge resizes its column; dragging a header onto another moves the column
// there. A click or the keys select a cell (arrows, PageUp, PageDown, Home and End a column's
// ends, with Ctrl the first and last rows), keeping it in view; a double click, F2 or typing
// edits a text cell with the runtime's line editor (Enter writes, Esc cancels). A click or
// Space toggles a check cell. A popup cell with a list offers it in a drop-down (a double
// click, a click on the selected cell, F2, F4, Alt+Down, Space or Enter) and writes the item
// chosen; typed text is refused there.
class TGrid : public TStyledControl {
public:
    explicit TGrid(TFmxControl* parent = nullptr);
    void AddColumn(TGridColumn column);
    const std::vector<TGridColumn>& Columns() const { return FColumns; }
    void SetRowCount(int rows);
    int RowCount() const { return FRowCount; }
    void SetRowHeight(double height);
    // The value of a cell: a string, a Boolean, a number (percent) or an item's text.
    std::function<void(int col, int row, QVariant& value)> OnGetValue;
    // A value written by editing (the grid shows it from then on).
    std::function<void(int col, int row, const QVariant& value)> OnSetValue;
    QVariant CellValue(int col, int row) const;
    void SetCellValue(int col, int row, const QVariant& value);
    // The selected cell: its place in the columns as shown, and its row.
    int SelectedColumn() const { return FSelCol; }
    int SelectedRow() const { return FSelRow; }
    void SelectCell(int column, int row);
    // The place of a cell (column as shown) in local coordinates.
    QRectF CellRect(int column, int row);
    // Edits the selected cell, starting from its text or from Typed (a popup cell with a list
    // drops it down instead and refuses typed text).
    void EditCell(const QString* typed = nullptr);
    // Opens the list of the selected popup cell under it (nullptr: the cell has none).
    TListPopup* DropDown();
    // Ends editing, writing the editor's text or dropping it.
    void EndEdit(bool write);
    TEdit* Editor() const { return FEditing ? FEditor : nullptr; }
    int TopRow() const { return FTopRow; }
    void SetTopRow(int row);
    // How far the columns are scrolled along (logical pixels).
    double ColumnsPosition() const { return FHScroller.Position(); }
    // How the grid draws: where its header row and its rows go, the colours of its lines, text and alternate
    // rows, and its font, from its style (the default look's where its own lacks them).
    struct TGridLook {
        QRectF Header, Rows;
        QColor Line, Text, Alternate, Selection;
        QFont Font;
    };
    TGridLook Look();
    int VisibleRows();

    void Paint(QPainter& painter) override;
    bool MouseWheel(Qt::KeyboardModifiers mods, int delta) override;
    // The wheel turned sideways scrolls the columns along.
    bool MouseHWheel(Qt::KeyboardModifiers mods, int delta) override;
    bool KeyDown(int key, const QString& text, Qt::KeyboardModifiers mods) override;
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers mods, const QPointF& at) override;
    void MouseMove(Qt::KeyboardModifiers mods, const QPointF& at) override;
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers mods, const QPointF& at) override;
    // A header's column edge resizes the column.
    Qt::CursorShape CursorAt(const QPointF& at) override;
    void DblClick(const QPointF& at) override;

protected:
    bool AdjustLayout(TSceneNode& root) override;

private:
    // The header's and the rows' places from the laid-out style.
    void PlaceRows(const TSceneNode& root);
    // The cell at a local point in the rows; false outside them.
    bool CellAt(const QPointF& at, int& column, int& row);
    // The left of the first column, as scrolled (local).
    double ColumnsLeft() const { return FHeader.left() - FHScroller.Position(); }
    double ColumnsWidth() const;
    // The horizontal scroller's range from the columns; answers whether they moved.
    bool ColumnsMoved();
    TEdit* FEditor = nullptr; // a child, shown while editing
    bool FEditing = false;
    int FSelCol = 0, FSelRow = 0;
    std::vector<std::tuple<int, int, QVariant>> FWritten; // (column index, row, value)
    // The scroller's range from the rows, and the top row from the scroller (in rows);
    // answers whether the top row moved.
    bool Moved();
    TScroller FScroller;
    TScroller FHScroller; // along the columns
    // The column whose header lies at X (logical), and whether X is on its right edge.
    int ColumnAt(double x, bool* onEdge = nullptr) const;
    std::vector<TGridColumn> FColumns;
    int FResizing = -1, FMoving = -1;
    double FPressX = 0, FStartWidth = 0;
    int FRowCount = 100;
    double FRowHeight = 21;
    int FTopRow = 0;
    QRectF FContent, FHeader, FRows;
};

// A menu bar of items; an item's own items open as a menu.
class TMenuItem : public TTextControl {
public:
    explicit TMenuItem(TFmxControl* parent = nullptr, const QString& className = QStringLiteral("TMenuItem"));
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

// A menu bar: its menus side by side from the left, each as wide as its caption in the font
// and margins of its style's text.
class TMenuBar : public TStyledControl {
public:
    explicit TMenuBar(TFmxControl* parent = nullptr);
    TMenuItem* AddMenu(const QString& text);
    int ItemCount() const;

protected:
    void BeforeAlign() override;
};

// A box showing one item of its list (popup box, combo box); a click offers the list. A style
// without a 'text' part (a combo box's) shows the item in its 'content' part, in the style's
// own 'foreground' and 'font', else as a list box item draws it.
class TChoiceBox : public TTextControl {
public:
    TChoiceBox(const QString& className, TFmxControl* parent);
    // How the item is drawn in a style without a 'text' part: its place, colour and font (from
    // the style's 'foreground' and 'font', else the list box item style's text); empty place
    // where the style's own 'text' part shows it.
    struct TItemLook {
        QRectF Place;
        QColor Color;
        QFont Font;
    };
    TItemLook ItemLook();
    void Paint(QPainter& painter) override;
    void SetItems(const QStringList& items);
    const QStringList& Items() const { return FItems; }
    void SetItemIndex(int index);
    int ItemIndex() const { return FIndex; }
    // F4 and Alt+Down offer the list (as Space and Enter do); closed, Up and Down step the
    // choice without wrapping, Home and End choose the first and the last item.
    bool KeyDown(int key, const QString& text, Qt::KeyboardModifiers mods) override;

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
    explicit TMultiView(TFmxControl* parent = nullptr) : TStyledControl(QStringLiteral("TMultiView"), parent) {}
    void SetPaneWidth(double width);
    double PaneWidth() const { return FPaneWidth; }
    void SetCollapsed(bool collapsed);
    bool IsCollapsed() const { return FCollapsed; }

private:
    double FPaneWidth = 200;
    bool FCollapsed = false;
};

// Resizing by a drag, as a size grip does: the control sized (nullptr: the window of the form)
// grows and shrinks with the mouse from where the drag started, each way at least MinSize (a
// scrolling control its LeastSize, a window MinWindowSize and its form's LeastClientSize) and at
// most MaxSize; a control no larger than keeps it and the room asked for at its right and below
// it within its parent; a window no larger than its screen's available area from where it
// stands (TFmxForm::MaxClientSize). What is beyond those bounds already when the drag starts
// goes no further beyond them.
class TSizeDrag {
public:
    // Starts at Local (the grip's coordinates); Room: kept free beside the sized control.
    void Start(TFmxControl& grip, TFmxControl* sized, const QPointF& local, const QSizeF& room = QSizeF(0, 0));
    // The mouse moved to Local while the drag is on: resizes; answers whether a drag is on.
    bool Move(TFmxControl& grip, const QPointF& local);
    void End() { FActive = false; }
    bool Active() const { return FActive; }
    // The least size of a control: MinSize, a scrolling control's LeastSize.
    static QSizeF LeastSizeOf(TFmxControl& sized);
    static constexpr double MinSize = 40;
    static constexpr double MinWindowSize = 120;
    static constexpr double MaxSize = 10000;

private:
    TFmxControl* FSized = nullptr;
    QPointF FPressAt; // in the form's logical coordinates
    QSizeF FStartSize;
    QSizeF FLeast;
    QSizeF FRoom;
    bool FActive = false;
};

// A size grip: dragging it resizes the control it sizes, else the window of its form. Placed by
// position, in the control it sizes or over it (a later sibling, drawn above it and its scroll
// bars), it keeps its place at that control's bottom right.
class TSizeGrip : public TStyledControl {
public:
    explicit TSizeGrip(TFmxControl* parent = nullptr) : TStyledControl(QStringLiteral("TSizeGrip"), parent) {}
    // Nullptr: the window; a control other than a parent must outlive the grip. A scrolling
    // control keeps the grip's corner (its size now) clear of its vertical scroll bar.
    void SetSized(TFmxControl* sized);
    TFmxControl* Sized() const { return FSized; }
    // A sibling of the sized control at its right (nullptr: none; it must outlive the grip):
    // it keeps its gap to the sized control as that is sized, and the sized control grows no
    // further than keeps it within their parent.
    void SetBeside(TFmxControl* beside) { FBeside = beside; }
    TFmxControl* Beside() const { return FBeside; }
    // Called after each step of a drag resized what the grip sizes.
    std::function<void()> OnSized;

    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers mods, const QPointF& at) override;
    void MouseMove(Qt::KeyboardModifiers mods, const QPointF& at) override;
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers mods, const QPointF& at) override;
    Qt::CursorShape CursorAt(const QPointF&) override { return Qt::SizeFDiagCursor; }

protected:
    // As it is placed: the control it sizes shrinks with its parent, so that it and the
    // control beside it stay within (no smaller than its least size), and grows back up to
    // the size last asked for (by a drag, or set) as the parent grows again.
    void BeforeAlign() override;

private:
    TFmxControl* FSized = nullptr;
    TFmxControl* FBeside = nullptr;
    TSizeDrag FDrag;
    QSizeF FAsked;                  // the size asked for of the sized control
    QSizeF FGiven{-1, -1};          // the size this grip gave it last
    QSizeF FRoomSeen{-1, -1};       // its room then
    QSizeF FCornerGap; // from its bottom right to the sized control's, when the drag started
    double FBesideGap = 0; // from the sized control's right to the one beside it, when the drag started
};

// A status bar: its style's size grip ('sizegrip') resizes the window when dragged.
class TStatusBar : public TStyledControl {
public:
    explicit TStatusBar(TFmxControl* parent = nullptr) : TStyledControl(QStringLiteral("TStatusBar"), parent) {}
    // The style's size grip (local; empty without one).
    QRectF GripRect();

    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers mods, const QPointF& at) override;
    void MouseMove(Qt::KeyboardModifiers mods, const QPointF& at) override;
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers mods, const QPointF& at) override;
    Qt::CursorShape CursorAt(const QPointF& at) override;

private:
    TSizeDrag FDrag;
};

// A splitter: dragging it resizes the control aligned at its left (or top) just before it.
class TSplitter : public TStyledControl {
public:
    explicit TSplitter(TFmxControl* parent = nullptr) : TStyledControl(QStringLiteral("TSplitter"), parent) {}

    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers mods, const QPointF& at) override;
    void MouseMove(Qt::KeyboardModifiers mods, const QPointF& at) override;
    Qt::CursorShape CursorAt(const QPointF&) override
    {
        return Align() == TAlignLayout::Top ? Qt::SplitVCursor : Qt::SplitHCursor;
    }

private:
    TFmxControl* Neighbour() const;
    QPointF FPressAt;
    double FStartSize = 0;
};

// An expander: a header with a caption and an expander button ('button', its look by its
// IsExpanded) over the controls inside it. A click on the header collapses it to the header's
// height, hiding the controls, or expands it to its height again; what is aligned after it
// follows. Its style's check box ('checkbox') does not show.
class TExpander : public TTextControl {
public:
    explicit TExpander(TFmxControl* parent = nullptr);
    bool IsExpanded() const { return FState.IsExpanded; }
    void SetIsExpanded(bool expanded);
    // The height it keeps collapsed: its style's 'header' part with as much room below it as
    // above.
    double HeaderHeight();

    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers mods, const QPointF& at) override;

protected:
    void ApplyData(TSceneNode& root) override;
    void Click() override;

private:
    double FExpandedHeight = 0;
    bool FPressOnHeader = false;
};
