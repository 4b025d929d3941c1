// The drop-down button of the inspector's value cell, its popup list of values, the popup form
// that hosts an editor's own control, and the arithmetic that places the list.
#pragma once

#include "graphics/Canvas.h"
#include "rtl/Types.h"
#include "vcl/Dialogs.h"

#include <QImage>
#include <QListWidget>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <functional>
#include <vector>

enum class TDropAlign { daLeft, daRight };

// Everything the placement of the value list depends on, in screen coordinates.
struct TDropDownRequest {
    QRect ButtonRect;                 // the button on the screen
    QRect Available;                  // available geometry of the screen nearest the button
    std::vector<int> ItemWidths;      // measured width of each item (text width, then the event)
    std::vector<int> ItemHeights;     // measured height of each item
    int EmptyHeight = 0;              // the list's height without items
    bool AutoWidth = true;
    int ListWidth = 100;
    int MinListWidth = 0;
    int MaxListWidth = 0;             // 0: no upper bound
    TDropAlign DropAlign = TDropAlign::daLeft;
    int ScrollBarWidth = 0;
};

struct TDropDownGeometry {
    QRect Rect;       // the list window
    int ListWidth = 0; // the width the items asked for (the window is one pixel narrower)
    int VisibleRows = 0;
    bool Above = false;
};

// At most this many rows are shown; longer lists scroll.
constexpr int MaxDropDownRows = 20;

// The height of a value list's row in Font before its editor measures it: the text height and
// 2, rounded up to a multiple of 4.
int ListItemHeight(const QFont& Font);

// Width from the items (4 pixels of margin, plus a scroll bar beyond 20 items), height from the
// first 20 items within the room above or below the button, below the button unless that
// passes the bottom of the available geometry, then above it.
TDropDownGeometry ComputeDropDownGeometry(const TDropDownRequest& Request);

// Text starts with Prefix: locale-aware, case ignored.
bool StartsWithTextPrefix(const QString& Text, const QString& Prefix);
// The first item whose first Prefix.size() characters equal Prefix, case ignored; -1 when none.
int FindItemByPrefix(const QStringList& Items, const QString& Prefix);

class TListButton;

// The value list: a popup window that reports its close to the button.
class TPopupListBox : public QListWidget {
public:
    explicit TPopupListBox(TListButton* Button);
    TListButton* Button() const { return FButton; }

protected:
    bool event(QEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void wheelEvent(QWheelEvent* Event) override;
    void hideEvent(QHideEvent* Event) override;

private:
    TListButton* FButton;
};

// The popup form that hosts an editor's control under the value cell. It runs its own event
// loop until a choice, Esc or a click outside closes it.
class TPopupPanel : public QWidget {
public:
    explicit TPopupPanel(TListButton* Button);
    QWidget* Control() const { return FControl; }
    // Hosts Control (not owned) sized to it plus a 2-pixel frame; nil releases the current one.
    void SetControl(QWidget* Control);
    TModalResult ModalResult() const { return FModalResult; }
    // Closes the form with Result (cancel for an outside click or Esc).
    void SetModalResult(TModalResult Result);
    // Shows the form and waits until it closes; raises EInvalidOperation when it is shown
    // already or disabled.
    TModalResult ShowModal();

protected:
    void keyPressEvent(QKeyEvent* Event) override;
    void hideEvent(QHideEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    TListButton* FButton;
    QPointer<QWidget> FControl;
    TModalResult FModalResult = mrNone;
    class QEventLoop* FLoop = nullptr;
};

using TDropDownEvent = std::function<void(bool& CanDrop)>;
using TListWidthEvent = std::function<void(int Index, int& AWidth)>;
using TListHeightEvent = std::function<void(int Index, int& AHeight)>;
using TListDrawItemEvent = std::function<void(int Index, TCanvas& Canvas, const TRect& Rect, bool Selected)>;
using TListNotifyEvent = std::function<void()>;

// The button at the right end of the value cell. Pressed, it drops down the value list (or an
// editor's control); every close fires exactly one of OnAccept and OnCancel.
class TListButton : public QWidget {
public:
    explicit TListButton(QWidget* Parent = nullptr);
    ~TListButton() override;

    QStringList Items() const;
    void SetItems(const QStringList& Items);
    int ItemCount() const;
    int ItemIndex() const;
    void SetItemIndex(int Index);
    bool Sorted() const { return FSorted; }
    void SetSorted(bool Value);
    TPopupListBox* ListBox() const { return FListBox; }
    TPopupPanel* PopupPanel() const { return FPopupPanel; }
    // The list or the popup form is shown.
    bool Dropped() const;

    bool AutoWidth() const { return FAutoWidth; }
    void SetAutoWidth(bool Value) { FAutoWidth = Value; }
    int ListWidth() const { return FListWidth; }
    // Also turns AutoWidth off.
    void SetListWidth(int Value);
    int MinListWidth() const { return FMinListWidth; }
    void SetMinListWidth(int Value) { FMinListWidth = Value; }
    int MaxListWidth() const { return FMaxListWidth; }
    void SetMaxListWidth(int Value) { FMaxListWidth = Value; }
    TDropAlign DropAlign() const { return FDropAlign; }
    void SetDropAlign(TDropAlign Value) { FDropAlign = Value; }
    // The face picture; a null image draws the platform's combo-box arrow.
    void SetGlyph(const QImage& Glyph);
    const QImage& Glyph() const { return FGlyph; }

    // Drops the value list; nothing when dropped already or OnDropDown refuses.
    void DropDown();
    // Drops Control in the popup form and returns when the form closes.
    void DropDown(QWidget* Control);
    // Closes whatever is dropped: OnAccept when Accept and an item is selected, else OnCancel.
    void CloseUp(bool Accept);
    // When dropped closes without accepting; else drops down, and clicks (OnClick) when nothing
    // opened.
    void Click();
    // The last placement of the list.
    const TDropDownGeometry& LastGeometry() const { return FGeometry; }
    const QString& SelectString() const { return FSelectString; }
    // Appends to the search prefix (Backspace shortens it) and selects the first match.
    void SearchKey(QChar Key);

    TDropDownEvent OnDropDown;
    TListNotifyEvent OnAccept;
    TListNotifyEvent OnCancel;
    TListNotifyEvent OnClick;
    TListWidthEvent OnMeasureWidth;
    TListHeightEvent OnMeasureHeight;
    TListDrawItemEvent OnDrawItem;

protected:
    void paintEvent(QPaintEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    // Gaining the focus while nothing is dropped cancels. The focus coming back from a closed
    // popup, or with its window's activation, is no gain: the button held it meanwhile.
    void focusInEvent(QFocusEvent* Event) override;

private:
    friend class TPopupListBox;
    friend class TPopupPanel;
    int MeasureItemHeight(int Index) const;
    void PopupHidden();
    // Runs an event of the list through the exception guard.
    template <class F> void Fire(const F& Event);

    TPopupListBox* FListBox;
    TPopupPanel* FPopupPanel;
    QImage FGlyph;
    TDropAlign FDropAlign = TDropAlign::daLeft;
    bool FAutoWidth = false;
    int FListWidth = 100;
    int FMaxListWidth = 0;
    int FMinListWidth = 0;
    bool FSorted = true;
    bool FDown = false;
    bool FPressed = false;
    bool FListDropped = false;
    bool FPanelDropped = false;
    QString FSelectString;
    TDropDownGeometry FGeometry;
};
