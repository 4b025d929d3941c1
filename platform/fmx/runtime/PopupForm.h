// Popup forms of the runtime: top-level Qt::Popup windows, each hosting a control tree painted
// from the loaded style on one canvas like any form. Menus draw with 'menuviewstyle' and
// 'menuitemstyle'; drop-down lists with 'combopopupstyle' around a 'transparentlistboxstyle'
// list box of list box items. Up and Down move the highlighted row (IsSelected), Enter chooses
// it, Esc closes; the mouse highlights the row under it and a click chooses.
// Also the drop-down edits whose lists open as popups: the combo edit (and, in StepEdit.h, the
// date and time edits).
#pragma once

#include "fmx/runtime/GalleryControls.h"

#include <QPointer>
#include <QTimer>
#include <functional>
#include <vector>

// Where a popup of Size that would open at At lies within Area (global coordinates): one that
// opens below its Owner's rectangle goes above it where there is no room below, and one that
// opens at its right goes to its left where there is no room there; otherwise it moves back
// into the area.
QPointF PlacePopup(const QRectF& owner, const QPointF& at, const QSizeF& size, const QRectF& area);

class TPopupForm : public TFmxForm {
public:
    // A popup of Owner: painted at its scale, closed with its form.
    explicit TPopupForm(TFmxControl& owner);
    ~TPopupForm() override;
    TFmxControl& Owner() const { return FOwner; }
    // Shows the popup with its top left corner at At (Owner's local logical coordinates),
    // below or beside Anchor (a part of the owner; empty: all of it) and within the available
    // area of the screen there (see PlacePopup).
    void Popup(const QPointF& at, const QRectF& anchor = {});
    int RowCount() const { return int(FRows.size()); }
    TTextControl* Row(int index) const { return FRows[size_t(index)]; }
    // The highlighted row (-1: none); setting it skips nothing, shows it and marks it IsSelected.
    int RowIndex() const { return FCurrent; }
    void SetRowIndex(int index);
    // Chooses an enabled row: what the popup is for.
    virtual void Choose(int index) = 0;
    // Called once when the popup hides, chosen or not.
    std::function<void()> OnClose;
    // The topmost open popup form (nullptr: none).
    static TPopupForm* Top();
    // Whether the window system blends a translucent window with what lies under it: always
    // but on an X display without a compositing manager.
    static bool TranslucencyBlended();
    // Keeps only the window's pixels the style draws at least half opaque (a window mask), so
    // that where nothing blends the corners are clear, not black. Popup does it where
    // translucency is not blended.
    void ClipToPainted();

protected:
    void AddRow(TTextControl* row) { FRows.push_back(row); }
    // Keys the popup takes before the common ones (Up, Down, Home, End, Enter; Esc, F4 and
    // Alt+Up close it).
    virtual bool PopupKey(int) { return false; }
    // Scrolls the row into view (a list).
    virtual void ShowRow(int) {}
    int RowAt(const QPointF& logical) const;
    // Moves the highlight by Step over enabled rows, wrapping.
    void Step(int step);

    // Only what the style draws: the corners and the shadow's room stay clear.
    void PaintBackground(QPainter& painter, const QRect& rect) override;
    void keyPressEvent(QKeyEvent*) override;
    // The popup has the mouse while it is open: it gets the presses outside it too (see
    // PressOutside).
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void hideEvent(QHideEvent*) override;

private:
    // A press outside the popup: on a popup it was opened from (a menu under its sub-menu) it
    // goes to that one once the popups above it closed; anywhere else every open popup closes
    // and the press goes no further, as with Qt's own popups (where a platform hands such a
    // press on, never to the part that opened a popup, which would open it again).
    void PressOutside(QMouseEvent& e);
    TFmxControl& FOwner;
    QRect FOpener; // the part of the owner it opened from (global)
    std::vector<TTextControl*> FRows;
    int FCurrent = -1;
    bool FClosed = false;
};

// A menu: rows of 'menuitemstyle' on 'menuviewstyle'. A row with items of its own shows the
// style's 'submark' and opens a sub-menu at its right (Right, Enter, a click, or the mouse
// resting on it); Left closes a sub-menu, and so does the mouse resting on another row. A menu
// of a menu bar moves to the neighbouring enabled menu of the bar with Left and Right. Checked
// rows show the style's check mark (IsChecked); disabled rows cannot be chosen.
class TMenuPopup : public TPopupForm {
public:
    struct TEntry {
        QString Text;
        bool Checked = false;
        bool Enabled = true;
        TMenuItem* Item = nullptr; // its Items open as a sub-menu; chosen: its OnClick
    };
    // At least MinWidth wide (the rows' captions decide).
    TMenuPopup(TFmxControl& owner, std::vector<TEntry> entries, TMenuPopup* parentMenu = nullptr, double minWidth = 0);
    ~TMenuPopup() override;
    // The entry chosen, on the menu it was chosen in (after every menu of the chain closed).
    std::function<void(int)> OnChoose;
    TMenuPopup* ParentMenu() const { return FParentMenu; }
    TMenuPopup* SubMenu() const { return FSubMenu; }
    void Choose(int index) override;
    // Opens the sub-menu of a row (when it has one); answers it.
    TMenuPopup* OpenSubMenu(int index);
    // Closes this menu and every menu it was opened from.
    void CloseChain();
    // The entries of a menu item's items.
    static std::vector<TEntry> EntriesOf(const TMenuItem& item);
    // How long the mouse rests on a row before its sub-menu opens or the open one closes.
    static constexpr int HoverMilliseconds = 200;

protected:
    bool PopupKey(int key) override;
    // The mouse on a row opens its sub-menu once it rests there. Outside the menu a sub-menu
    // hands the move to the menu under the mouse it was opened from; a menu of a menu bar
    // opens another enabled menu of the bar under the mouse.
    void mouseMoveEvent(QMouseEvent*) override;
    // Its sub-menus close with it.
    void hideEvent(QHideEvent*) override;

private:
    // The mouse is on Row (-1: none): once it rested there, the sub-menu of that row opens
    // and another one closes.
    void Hover(int row);
    void HoverRested();
    std::vector<TEntry> FEntries;
    QPointer<TMenuPopup> FParentMenu;
    QPointer<TMenuPopup> FSubMenu;
    int FSubMenuRow = -1;  // the row the sub-menu belongs to
    int FHoverRow = -1;
    QTimer* FHoverTimer;
};

// Opens the menu of a menu bar item under it (nothing for a disabled item, one without items,
// or without a widget application) with the first enabled row from rowIndex on highlighted, or
// none for -1; the item shows IsSelected while its menu is open.
TMenuPopup* OpenMenuBarMenu(TMenuItem& item, int rowIndex = 0);

// A drop-down list: list box items of Items in a 'transparentlistboxstyle' list box framed by
// 'combopopupstyle', as wide as asked and at most MaxRows rows of at most MaxRowHeight high; scrolls by wheel and to
// the highlighted row.
class TListPopup : public TPopupForm {
public:
    TListPopup(TFmxControl& owner, const QStringList& items, int index, double width);
    TListBox* ListBox() const { return FList; }
    std::function<void(int)> OnChoose;
    void Choose(int index) override;
    static constexpr int MaxRows = 8;
    // Rows are as high as the item style makes them, up to this (touch styles' items are taller).
    static constexpr double MaxRowHeight = 24;

protected:
    void ShowRow(int index) override;

private:
    TListBox* FList;
};

// Opens a drop-down list of Items with Current highlighted under Anchor (a part of Owner, its
// local coordinates; empty: all of it), as wide as the anchor; a choice calls OnChoose with its
// index. Answers it (nullptr without a widget application).
TListPopup* OpenListPopup(TFmxControl& owner, const QStringList& items, int current, const QRectF& anchor,
                          std::function<void(int)> onChoose);

// Opens the list of a popup box (a menu with the chosen item checked) or a combo box (a list);
// choosing sets the item index. Answers it (nullptr without a widget application).
TPopupForm* OpenChoicePopup(TChoiceBox& box);

// Opens a context menu of Entries at At (Owner's local coordinates); a choice calls OnChoose
// with its index. Answers it (nullptr without a widget application).
TMenuPopup* OpenContextMenu(TFmxControl& owner, std::vector<TMenuPopup::TEntry> entries, const QPointF& at,
                            std::function<void(int)> onChoose);

// Whether a drop-down edit offers a list, and what opens it by mouse: the style's 'arrow'
// alone (date and time edits: a style without one shows no drop-down), or that arrow and
// else a button of the edit's own (a combo edit, whose list is its role).
enum class TPicker { None, StyleArrow, OwnButton };

// An edit that offers values in a drop-down list (its drop-down button, Alt+Down or F4);
// choosing one takes it. The style's own 'arrow' part is the drop-down button where the style
// has one; elsewhere the edit adds a button of its own ('dropdowneditbutton') when its picker
// asks for one. An edit made without a picker offers no list and adds no button.
class TDropDownEdit : public TEdit {
public:
    TDropDownEdit(TFmxControl* parent, const QString& className, TPicker picker = TPicker::OwnButton);
    ~TDropDownEdit() override;
    bool HasPicker() const { return FPicker != TPicker::None; }
    // Opens the list under the edit; answers it (nullptr without a picker, or without a widget
    // application to show it in).
    TListPopup* DropDown();
    TListPopup* Popup() const { return FPopup; }
    // The edit's own drop-down button: nullptr unless the picker is OwnButton, hidden where the
    // style's 'arrow' serves.
    TButton* DropDownButton() const { return FDropDownButton; }
    // What a press at Local (the edit's coordinates) lands on: the style part or the edit's
    // own button that serves a role ('arrow', 'upbutton', 'plusbutton', 'spineditbutton',
    // 'dropdowneditbutton', ...); empty for the text.
    virtual QString PartAt(const QPointF& local);
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers mods, const QPointF& at) override;
    bool KeyDown(int key, const QString& text, Qt::KeyboardModifiers mods) override;

protected:
    bool IsButtonAt(const QPointF& local) override { return !PartAt(local).isEmpty() || TEdit::IsButtonAt(local); }
    void ShowOwnButtons(const TSceneNode& root) override;
    // The values offered and the index of the current one (-1: none).
    virtual QStringList Values(int& current) const = 0;
    // Takes the chosen value.
    virtual void Take(const QString& value) { SetText(value); }

private:
    TPicker FPicker;
    TButton* FDropDownButton = nullptr;
    QPointer<TListPopup> FPopup;
};

// A combo edit: its text, or one of its items. Up and Down step through the items from the
// one its text is (without wrapping), as a closed combo box does.
class TComboEdit : public TDropDownEdit {
public:
    explicit TComboEdit(TFmxControl* parent = nullptr) : TDropDownEdit(parent, QStringLiteral("TComboEdit")) {}
    void SetItems(const QStringList& items) { FItems = items; }
    const QStringList& Items() const { return FItems; }
    bool KeyDown(int key, const QString& text, Qt::KeyboardModifiers mods) override;

protected:
    QStringList Values(int& current) const override;

private:
    QStringList FItems;
};
