// The property list box: the rows of a TPropListModel drawn as a two-column grid on a
// QAbstractScrollArea, with the coloured gutter, expand boxes, grid lines and the values drawn
// through the row editors (their own drawing when they offer it). It knows nothing about
// editing; the inspector list box adds that on top.
#pragma once

#include "graphics/Canvas.h"
#include "inspector/PropListModel.h"

#include <QAbstractScrollArea>
#include <QImage>

class QHelpEvent;

// The class library's shift state of Qt's keyboard modifiers.
TShiftState ShiftStateOf(Qt::KeyboardModifiers Modifiers);

// The row height for a list box font: a whole line of its text, plain or bold, underscores and
// descenders included, between the row's top line and its grid line, so that the in-place edit
// between them shows it all; never below 16.
int PropRowHeight(const QFont& Font);

class TCustomPropListBox : public QAbstractScrollArea, protected TPropListHooks {
public:
    explicit TCustomPropListBox(QWidget* parent = nullptr);
    ~TCustomPropListBox() override;

    TPropListModel& Model() { return FModel; }
    const TPropListModel& Model() const { return FModel; }
    TPropListColors& Colors() { return FModel.Colors; }

    // Rebuilds all rows (the model's Reset, with this list box's hooks around it).
    virtual void Reset();
    // The rows' source when OnGetProperties is not assigned. Setting it rebuilds the rows (also
    // when it is the same).
    const IPropListBoxSelectionPtr& Selection() const { return FModel.Selection(); }
    void SetSelection(IPropListBoxSelectionPtr Value);
    void AdjustItem(int Index) { FModel.AdjustItem(Index); }
    TPropItem* CurItem() const { return FModel.CurItem(); }
    bool Populated() const { return FModel.Populated(); }
    int ItemIndex() const { return FModel.ItemIndex(); }
    void SetItemIndex(int Index);
    int TopIndex() const { return FModel.TopIndex(); }
    void SetTopIndex(int Index);
    int Count() const { return FModel.Count(); }
    int FindItem(const QString& Name) const { return FModel.FindItem(Name); }
    int SetSelectedPropertyPath(const QString& Path);
    int SetSelectedProperty(const QStringList& Names);
    const QString& Filter() const { return FModel.Filter(); }
    void SetFilter(const QString& Value) { FModel.SetFilter(Value); }

    // Follows the font (PropRowHeight) from construction and every font change.
    int ItemHeight() const { return FModel.ItemHeight(); }
    void SetItemHeight(int Value);
    int Middle() const { return FModel.Middle(); }
    void SetMiddle(int Value) { FModel.SetMiddle(Value); }
    int ValuesIndent() const { return FModel.ValuesIndent(); }
    bool ShowGridLines() const { return FShowGridLines; }
    void SetShowGridLines(bool Value);
    bool ShowGutter() const { return FModel.ShowGutter(); }
    void SetShowGutter(bool Value);
    bool IndentSecondLevel() const { return FModel.IndentSecondLevel(); }
    void SetIndentSecondLevel(bool Value) { FModel.SetIndentSecondLevel(Value); }
    // Only the font style changes set it; it repaints.
    void SetNonDefaultFontStyle(TFontStyles Value);
    void SetBackgroundColor(TColor Value);
    bool UseVirtualList() const { return FUseVirtualList; }
    // The rows live in the model either way; switching rebuilds them.
    void SetUseVirtualList(bool Value);

    // The row rectangle in viewport coordinates.
    TRect ItemRect(int Index) const;
    // The row under a viewport point; -1 below the rows.
    int ItemAtPos(const QPoint& Pos) const;
    // The value cell of a row (after the values indent), the part an editor that draws itself
    // claims (ICustomPropertyDrawing80), and the rectangle it draws in. Painting and the
    // editor mouse hooks of the value column use the same rectangles.
    struct TValueCell {
        TRect Cell;
        TRect Area;
        TRect Drawn;
    };
    TValueCell ValueCellOf(const IPropertyPtr& Prop, const TRect& Row) const;
    // The rectangle the row's editor draws its value in (viewport coordinates).
    TRect ValueDrawRect(int Index) const;

    // Queues one update notification (OnUpdateDirtyData); a second request before it ran adds
    // nothing.
    void PostUpdateMsg();
    bool UpdatePending() const { return FUpdatePosted; }

    TAllowExpansionEvent& OnAllowExpansion() { return FModel.OnAllowExpansion; }
    TGetPropertiesEvent& OnGetProperties() { return FModel.OnGetProperties; }
    TGetSubPropertiesEvent& OnGetSubProperties() { return FModel.OnGetSubProperties; }
    TPropListNotifyEvent& OnBeforeReset() { return FModel.OnBeforeReset; }
    TPropListNotifyEvent& OnAfterReset() { return FModel.OnAfterReset; }
    TPropListNotifyEvent OnUpdateDirtyData;

    // Paints one row onto Canvas in Rect (the painter of the viewport and of the selection
    // frame). A getter that raises shows its message in brackets as the value.
    void DrawPropItem(int Index, TPropItem* Item, TCanvas& Canvas, const TRect& Rect, bool Selected,
                      bool SelReadOnly);

protected:
    // Paints the value cell of the selected row in the background colour (not the edit one).
    virtual bool SelectionReadOnly(TPropItem*) { return false; }

    // The model's hooks.
    void Changed() override;

    // The row editor's mouse hooks (rows whose editor offers ICustomPropertyMessage). A point
    // left of Middle + ValuesIndent passes the name part (the row up to Middle), else the value
    // part: the rectangle the editor draws its value in. Answers whether the editor handled it.
    // Extra joins the event's shift state (ssDouble for a double-click).
    enum class TEditorMouse { Down, Move, Up };
    bool EditorMouse(TEditorMouse Kind, int Index, QMouseEvent* Event, TShiftState Extra = 0);

    void paintEvent(QPaintEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void focusInEvent(QFocusEvent* Event) override;
    void focusOutEvent(QFocusEvent* Event) override;
    bool viewportEvent(QEvent* Event) override;
    void changeEvent(QEvent* Event) override;

    // Mouse events of the list itself, after the editor hooks declined them.
    virtual void ListMouseDown(QMouseEvent* Event);
    virtual void ListMouseUp(QMouseEvent* Event, bool EditorHandled);
    // A hint the row editor did not show itself.
    virtual void ShowListHint(QHelpEvent*) {}

    // A press offered to the row editor's mouse hook: the row's editor is noted, so that the
    // release goes to the editor that saw the press (and to no other row's). Answers whether
    // the editor took the press (it then holds the mouse).
    bool EditorPress(int Index, QMouseEvent* Event, TShiftState Extra = 0);
    // Forgets the press, so that no editor sees its release (the click was abandoned).
    void ForgetEditorPress() { FPressedProp.reset(); }

    // The row whose editor receives the mouse (-1: none), and whether it holds the mouse.
    int FMouseTrackItem = -1;
    bool FCaptured = false;
    // The editor of the row last pressed with the mouse; nil when none.
    IPropertyPtr FPressedProp;

    // The usable width the splitter follows: the viewport plus a vertical scroll bar when
    // that still fits in the control.
    int UsableWidth() const;
    void SyncScrollBar();
    void RebuildDividerLines();
    TColor StyleColor(TColor Color) const;
    void PaintBelowRows(TCanvas& Canvas);
    void DrawGutterEdge(TCanvas& Canvas, int Index, const TRect& Rect, int GutterRight);
    void DrawDivider(TCanvas& Canvas, int Left, int Right, int Y, bool DropDownLine);

    TPropListModel FModel{this};
    QImage FDividerLine;         // dotted grid line
    QImage FDividerLineDropDown; // solid highlight line
    bool FShowGridLines = true;
    bool FUseVirtualList = false;
    bool FActive = false;
    bool FUpdatePosted = false;
    bool FSyncingScrollBar = false;
};
