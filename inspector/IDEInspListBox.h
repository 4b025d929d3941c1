// The editable property grid: over the selected row a selection frame paints the row and
// carries a borderless edit box for the value and the drop-down button. Values are read into
// the edit box and written back through the row's editor; keys work in the edit box and on the
// name column (incremental search, expand and collapse); the mouse selects rows, drags the
// splitter and double-clicks into the editors.
//
// Qt merges key-down and character handling: a key runs its key-down part (EditKeyDown,
// SelectionKeyDown) first, then its character part (EditKeyPress, SelectionKeyPress), in one
// keyPressEvent; Tab is taken before focus moves on.
#pragma once

#include "inspector/IDEHint.h"
#include "inspector/IDEListBtns.h"
#include "inspector/PropBox.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QPointer>
#include <QStringList>
#include <vector>

class QToolButton;
class TInspListBox;

// Keys as the key-down handlers see them: a Qt key code, 0 once consumed.
using TKey = int;

// Characters of the character handlers; a null QChar once consumed.
namespace InspChars {
constexpr QChar Backspace = QChar(8);
constexpr QChar Tab = QChar(9);
constexpr QChar LineFeed = QChar(10); // Ctrl+Enter
constexpr QChar Enter = QChar(13);
constexpr QChar Escape = QChar(27);
} // namespace InspChars

// The value edit box.
class TPropInspEdit : public QLineEdit {
public:
    TPropInspEdit(TInspListBox* ListBox, QWidget* Parent);
    // Milliseconds on the list box's clock of the last mouse-down in the list; a click into the
    // edit box within the double-click time after it counts as a double-click.
    qint64 ClickTime = -1;

protected:
    bool event(QEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
    void focusInEvent(QFocusEvent* Event) override;
    void focusOutEvent(QFocusEvent* Event) override;

private:
    TInspListBox* FListBox;
};

// The frame over the selected row: it paints the row and takes the keys of the name column.
class TPropSelection : public QWidget {
public:
    TPropSelection(TInspListBox* ListBox, QWidget* Parent);
    // Where the caret of the incremental search stands (x in frame coordinates).
    void SetCaretX(int X);
    int CaretX() const { return FCaretX; }

protected:
    void paintEvent(QPaintEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    bool event(QEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;

private:
    void Forward(QMouseEvent* Event);
    TInspListBox* FListBox;
    int FCaretX = -1;
};

// The in-place hint over a truncated name or value: the hint font with the style of the row's
// text. It lets the mouse through (presses, moves, releases and the wheel over it reach the
// list below) and hides on typing, on the wheel and on any press.
class TPropertyHintWindow : public TIDEHintWindow {
public:
    explicit TPropertyHintWindow(TInspListBox* ListBox);
    void SetFontStyle(TFontStyles Style) { FFontStyle = Style; }
    TFontStyles FontStyle() const { return FFontStyle; }
    QFont HintFont() const override;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void showEvent(QShowEvent* Event) override;
    void hideEvent(QHideEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
    void wheelEvent(QWheelEvent* Event) override;

private:
    void Forward(QEvent* Event);
    TInspListBox* FListBox;
    TFontStyles FFontStyle = 0;
};

// What an editor may say about the query button of its row: shown, and pressed.
struct TQueryButtonFlags {
    bool Visible = false;
    bool Down = false;
};
// The editor-side extension that shows the query button (no editor here offers it).
class IPropertyQueryButton : public virtual IInterface {
public:
    virtual TQueryButtonFlags QueryButtonFlags() = 0;
};

// The program's viewer of a help context; without one a help request for a context shows
// nothing. Answers the viewer installed before.
using THelpContextViewer = std::function<void(int HelpContext)>;
THelpContextViewer SetHelpContextViewer(THelpContextViewer Viewer);

using TEditDblClickEvent = std::function<void(bool DblClick)>;
using TInspNotifyEvent = std::function<void()>;
using TGetHintStrEvent = std::function<void(QString& HintText, const TRect& Rect)>;

enum class TTrackMode { tmNone, tmSelect, tmResize };

class TInspListBox : public TCustomPropListBox, public IPropertyHost, public IPropertyHost20 {
public:
    explicit TInspListBox(QWidget* parent = nullptr);
    ~TInspListBox() override;

    // Rebuilds the rows; a modified edit is committed first.
    void Reset() override;
    // Reads the selected row's value into the edit box.
    void GetPropValue();
    // Writes the edit box's text through the row's editor. CheckModified: only a modified
    // text. HandleException: errors go to the exception handler and answer false.
    bool SetPropValue(bool CheckModified, bool HandleException);
    // Text typed into the edit box and not yet written: a modified edit, or text typed before a
    // refresh replaced the edit content (it goes in when the edit box loses the focus).
    bool EditPending() const;
    // Writes the pending text as leaving the list box would, for a command that must see it.
    // Answers false when it was refused: its message has shown, the row stays selected and the
    // edit box keeps the typed text, still pending.
    bool CommitEdit();
    void ShowControls();
    void HideControls();
    void SelectItem(int Index);
    // Empties the grid without events.
    void BlankItems();
    bool ItemIsVisible(int I) const;
    int ItemVisibleCount() const;
    void InvalidateItem(int Index);
    void InvalidateSelection();
    bool IsListButtonDropped() const { return FListButton->Dropped(); }
    void ListButtonCloseUp(bool Accept) { FListButton->CloseUp(Accept); }
    QString GetItemPath(int Index) const;
    QString GetCurItemPath() const { return GetItemPath(ItemIndex()); }
    // Name=Value pairs of row paths: "1" expanded, "0" collapsed.
    void ValidateExpandedItemPaths(QStringList& Paths);
    void ReexpandItemPaths(const QStringList& Paths, bool ExpandNewRootLevels);
    void EditFocus();
    void AfterReexpandItem(int Index);

    // IPropertyHost, IPropertyHost20
    void DropDownControl(QWidget* Control) override { FListButton->DropDown(Control); }
    void CloseDropDown() override { FListButton->CloseUp(false); }
    int GetDropDownWidth() override { return viewport()->width() - Middle(); }

    TPropInspEdit* Edit() const { return FEdit; }
    TPropSelection* SelectionFrame() const { return FSelection; }
    TListButton* ListButton() const { return FListButton; }
    // The query button over the value cell: hidden unless the row's editor shows it.
    QToolButton* QueryButton() const { return FQueryButton; }
    bool IsQueryButtonDown() const;
    // The help request (the help key, or a help event): OnHelp when there are rows and it is
    // assigned, else the help context when it is not 0.
    void Help();
    int HelpContext() const { return FHelpContext; }
    void SetHelpContext(int Value) { FHelpContext = Value; }
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value) { FReadOnly = Value; }
    const QString& ReadOnlyMsg() const { return FReadOnlyMsg; }
    void SetReadOnlyMsg(const QString& Value) { FReadOnlyMsg = Value; }
    bool NamesSelected() const { return FNamesSelected; }
    bool InPropAccess() const { return FInPropAccess > 0; }
    bool HighlightOnSelect() const { return FHighlightOnSelect; }
    void SetHighlightOnSelect(bool Value) { FHighlightOnSelect = Value; }
    const QString& SelectString() const { return FSelectString; }
    const QString& CancelValue() const { return FCancelValue; }
    TTrackMode TrackMode() const { return FTrackMode; }
    // The hint shown over a truncated cell (nil while none shows).
    TIDEHintWindow* HintWindow() const { return FHint; }

    TInspNotifyEvent OnSelectItem;
    TEditDblClickEvent OnEditDblClick;
    TInspNotifyEvent OnDblClick;
    TInspNotifyEvent OnListButtonClick;
    TInspNotifyEvent OnQueryButtonClick;
    TInspNotifyEvent OnHelp;
    std::function<void(TKey& Key, TShiftState Shift)> OnKeyDown;
    std::function<void(TKey& Key, TShiftState Shift)> OnSelectionKeyDown;
    std::function<void(QChar& Key)> OnSelectionKeyPress;
    std::function<void(QChar& Key)> OnEditKeyPress;
    TGetHintStrEvent OnGetHintString;

    // The key handlers, public so the frame and the edit box reach them.
    virtual void EditKeyDown(TKey& Key, TShiftState Shift);
    virtual void EditKeyPress(QChar& Key);
    virtual void SelectionKeyDown(TKey& Key, TShiftState Shift);
    void SelectionKeyPress(QChar& Key);
    void EditChange();
    void EditKillFocus();
    void EditEnter();
    void DoEditDblClick(bool DblClick);
    void LeaveNameColumn() { FNamesSelected = false; }

protected:
    bool SelectionReadOnly(TPropItem*) override { return FEdit->isReadOnly(); }
    void DoBeforeReset() override;
    void DoAfterReset() override;
    void BeforeAdjustItem(int Index) override;
    void AfterAdjustItem(int Index) override;
    void PositionControls() override;
    void Changed() override;

    void ListMouseDown(QMouseEvent* Event) override;
    void ListMouseUp(QMouseEvent* Event, bool EditorHandled) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
    void wheelEvent(QWheelEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    bool event(QEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* Event) override;
    void ShowListHint(QHelpEvent* Event) override;

    // Commits a modified edit (Enter's write), then moves the selection by Delta rows.
    void StepSelection(int Delta);
    void BringSelectionIntoView();
    void EndTracking();

private:
    friend class TPropInspEdit;
    void BeginPropAccess() { ++FInPropAccess; }
    void EndPropAccess() { FInPropAccess = std::max(0, FInPropAccess - 1); }
    void IncrementalSelect(const QString& S);
    bool AutoCompleteValue(const QString& Prefix);
    int FindValueByPrefix(const QString& Prefix);
    QStringList EditorValues(TPropItem* Item);
    void BufferEditText();
    void RunPendingAutoComplete();
    void SetEditTextQuietly(const QString& Text);
    void ListButtonDropDown(bool& CanDrop);
    void ListButtonAccept();
    void ListButtonCancel();
    void ListButtonClick();
    void DrawListItem(int Index, TCanvas& Canvas, const TRect& Rect, bool Selected);
    void MeasureListItemWidth(int Index, int& Width);
    // Where a value list item's text starts when its editor does not draw it.
    int PlainListTextLeft() const { return ValuesIndent() + 1; }
    void MeasureListItemHeight(int Index, int& Height);
    void UpdateMiddleDrag(int NewMiddle);
    void ThemeChanged(TObject* Sender);
    // The widget is the list box or one of its children, the drop-down's popup windows included.
    bool OwnsWidget(const QWidget* Widget) const;
    // The typing buffer belongs to the row it was typed in: that row's editor (while it lives)
    // and path.
    bool BufferBelongsToCurrentRow() const;
    // The typing buffer holds text of the current row that the edit box no longer shows.
    bool BufferPending() const;

    TPropSelection* FSelection;
    TPropInspEdit* FEdit;
    TListButton* FListButton;
    QToolButton* FQueryButton;
    TPropertyHintWindow* FHint = nullptr;
    QImage FListGlyph;
    QImage FDialogGlyph;
    bool FButtonVisible = false;
    bool FQueryButtonVisible = false;
    int FHelpContext = 0;
    int FInPropAccess = 0;
    TTrackMode FTrackMode = TTrackMode::tmNone;
    int FDragPos = 0;
    int FDragDelta = 0;
    QString FSelectString;
    QString FBufferString;
    QString FBufferCancelValue;
    std::weak_ptr<IProperty> FBufferProp;
    QString FBufferPath;
    QRect FHintCell;
    QString FCancelValue;
    QString FReadOnlyMsg;
    bool FProcessChange = false;
    bool FStillProcessingChange = false;
    bool FInEditKey = false;
    bool FPendingAutoComplete = false;
    bool FNamesSelected = false;
    bool FReadOnly = false;
    bool FInAutoUpdate = false;
    bool FInEditFocus = false;
    bool FItemsReset = false;
    bool FUpdatingEdit = false;
    bool FHighlightOnSelect = true;
    bool FControlsHidden = true;
    int FSaveTopIndex = -1;
    bool FWasFocused = false;
    int FSaveSelStart = -1;
    int FSaveSelLength = -1;
    TFontStyles FHintFontStyle = 0;
    QElapsedTimer FClock;
    std::vector<QMetaObject::Connection> FConnections;
    bool FDestroying = false;
};
