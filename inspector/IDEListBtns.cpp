/*
 * Places, shows and closes the inspector's drop-down value list and its popup editor form.
 * TListButton is the entry point. A press, Alt+Down or Click calls DropDown, which measures every
 * item, lets ComputeDropDownGeometry choose the list rectangle and shows the TPopupListBox.
 * DropDown(Control) instead hosts a control in TPopupPanel and blocks in that panel's nested event
 * loop. Both popups report back through the button's FListDropped/FPanelDropped flags, PopupHidden
 * and CloseUp, which clears the flags before hiding so re-entrant hides do not close twice. Typed
 * characters build FSelectString, which SearchKey matches against item prefixes.
 */
#include "inspector/IDEListBtns.h"

#include "inspector/BrandingAPI.h"
#include "inspector/VCLEditorDialogs.h"
#include "rtl/SysUtils.h"
#include "vcl/ExceptionGuard.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QStyledItemDelegate>
#include <algorithm>

// With AutoWidth the list is as wide as its widest item plus the margin, never below MinListWidth,
// and each item is capped by a positive MaxListWidth. For example, with Min 50 and three items of
// widths 30 and 80, the width is 80+4 = 84, or 60 when MaxListWidth is 60. The height then adds
// item heights row by row to a 2-pixel frame.
TDropDownGeometry ComputeDropDownGeometry(const TDropDownRequest& Request)
{
    TDropDownGeometry g;
    const int count = int(Request.ItemHeights.size());
    g.ListWidth = Request.ListWidth;
    if (Request.AutoWidth) {
        const int margin = 4 + (count > MaxDropDownRows ? Request.ScrollBarWidth : 0);
        g.ListWidth = Request.MinListWidth;
        for (int w : Request.ItemWidths) {
            w += margin;
            if (Request.MaxListWidth > 0)
                w = std::min(w, Request.MaxListWidth);
            g.ListWidth = std::max(g.ListWidth, w);
        }
    }
    const QRect& b = Request.ButtonRect;
    const QRect& a = Request.Available;
    // Room above and below the button within the available geometry (not from y = 0).
    const int roomAbove = b.top() - a.top();
    // a.bottom()+1 and b.top()+b.height() are exclusive bottoms. For a 768-high screen and a
    // 17-high button at 700, this is 768-717+1 = 52, and the larger side bounds the rows.
    const int roomBelow = a.bottom() + 1 - (b.top() + b.height()) + 1;
    const int space = std::max(roomAbove, roomBelow);
    int height = 0;
    if (count > 0) {
        height = 2;
        // Rows stop at MaxDropDownRows or when the next row would exceed the larger room, but the
        // first row is always taken even if it does not fit.
        for (int i = 0; i < count && i < MaxDropDownRows; ++i) {
            if (height + Request.ItemHeights[size_t(i)] > space && g.VisibleRows > 0)
                break;
            height += Request.ItemHeights[size_t(i)];
            ++g.VisibleRows;
        }
    } else {
        // With no items the height is EmptyHeight and VisibleRows stays 0.
        height = Request.EmptyHeight;
    }
    int x = b.left() + 1;
    int y = b.top() + b.height() - 1;
    // Below is tried first, with y one pixel up into the button. The flip only tests the available
    // bottom, not whether the room above is larger.
    if (y + height > a.bottom() + 1) {
        y = b.top() - height + 1;
        g.Above = true;
    }
    // Right alignment lines up the list's exclusive right edge with the button's: x moves left by
    // the amount the list is wider than the button.
    if (Request.DropAlign == TDropAlign::daRight)
        x = std::max(a.left(), x - (g.ListWidth - b.width()));
    const int width = std::max(1, g.ListWidth - 1);
    // The window is one pixel narrower than ListWidth. x keeps the whole window within the
    // available left and right edges, or at the left edge when the window is wider.
    x = std::clamp(x, a.left(), std::max(a.left(), a.right() + 1 - width));
    // The ±1 undoes the one-pixel overlap. Below, the top is b.top()+b.height(); above, the bottom
    // ends exactly at b.top(). For example, a button at 100 that is 17 high puts the list's top at
    // 117.
    g.Rect = QRect(x, g.Above ? y - 1 : y + 1, width, height);
    return g;
}

int ListItemHeight(const QFont& Font) { return TIDEThemeMetrics::AdjustSize(QFontMetrics(Font).height() + 2); }

bool StartsWithTextPrefix(const QString& Text, const QString& Prefix)
{
    // Only the first Prefix.size() characters of Text are compared, both lowercased, so Ita
    // matches italic. Text shorter than the prefix is compared whole and fails unless it is equal.
    return QString::localeAwareCompare(Text.left(Prefix.size()).toLower(), Prefix.toLower()) == 0;
}

// Linear scan that returns the lowest matching index, so earlier items win.
int FindItemByPrefix(const QStringList& Items, const QString& Prefix)
{
    for (int i = 0; i < Items.size(); ++i)
        if (StartsWithTextPrefix(Items[i], Prefix))
            return i;
    return -1;
}

// ---------------------------------------------------------------------------------------

namespace {
// Items drawn and measured through the button's events.
class TListButtonDelegate : public QStyledItemDelegate {
public:
    // FButton supplies the font and the OnDrawItem/OnMeasureHeight handlers. The delegate is
    // parented to the button, so Qt deletes it with the button.
    explicit TListButtonDelegate(TListButton* Button) : QStyledItemDelegate(Button), FButton(Button) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        const TRect r = TRect::FromQRect(option.rect);
        // The canvas gets selection-dependent font and brush colours before OnDrawItem runs. A
        // handler then does all the drawing itself, including the background fill.
        Guarded([&] {
            TCanvas canvas(painter, r);
            AssignQFont(canvas.Font(), FButton->font());
            canvas.Font().SetColor(selected ? clHighlightText : clWindowText);
            canvas.Brush().SetColor(ColorToRGB(selected ? clHighlight : clWindow));
            canvas.Pen().SetColor(ColorToRGB(clWindowText));
            if (FButton->OnDrawItem) {
                FButton->OnDrawItem(index.row(), canvas, r, selected);
                return;
            }
            canvas.FillRect(r);
            // Default drawing fills the row, then draws the text inset 2 pixels on one vertically
            // centred line. DT_NOPREFIX draws an ampersand literally.
            TRect text(r.Left + 2, r.Top, r.Right, r.Bottom);
            canvas.SetBkMode(TRANSPARENT);
            canvas.DrawText(index.data().toString(), text, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        });
    }
    // Row height follows the same rule as TListButton::MeasureItemHeight, so laid-out rows match
    // the heights ComputeDropDownGeometry summed.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        int h = ListItemHeight(FButton->font());
        if (FButton->OnMeasureHeight)
            Guarded([&] { FButton->OnMeasureHeight(index.row(), h); });
        return QSize(option.rect.width(), h);
    }

private:
    TListButton* FButton;
};
} // namespace

TPopupListBox::TPopupListBox(TListButton* Button) : QListWidget(Button), FButton(Button)
{
    // Qt::Popup makes the list a top-level popup despite its parent, and routes outside clicks to
    // it. WA_NoMouseReplay keeps the press that closes it from reaching the button, so that press
    // does not reopen the list.
    setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_NoMouseReplay);
    // One pixel of frame on each side, as the width of the list counts it.
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Rows may differ in height through OnMeasureHeight.
    setUniformItemSizes(false);
    setMouseTracking(true);
    setItemDelegate(new TListButtonDelegate(Button));
}

void TPopupListBox::keyPressEvent(QKeyEvent* Event)
{
    Guarded([&] {
        // Enter and Escape close through the button. Navigation keys drop the search prefix, so
        // later typing starts a new search. Every other key is consumed: printable text feeds
        // SearchKey and the rest does nothing.
        switch (Event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: FButton->CloseUp(true); return;
        case Qt::Key_Escape: FButton->CloseUp(false); return;
        case Qt::Key_Backspace: FButton->SearchKey(QChar(8)); return;
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_End:
        case Qt::Key_Home:
        case Qt::Key_Left:
        case Qt::Key_Up:
        case Qt::Key_Right:
        case Qt::Key_Down:
            FButton->FSelectString.clear();
            QListWidget::keyPressEvent(Event);
            return;
        default:
            if (!Event->text().isEmpty() && Event->text()[0].isPrint())
                FButton->SearchKey(Event->text()[0]);
        }
    });
}

// Only moves the selection. The base handler is skipped, and the choice is committed on release.
void TPopupListBox::mousePressEvent(QMouseEvent* Event)
{
    Guarded([&] {
        if (QListWidgetItem* item = itemAt(Event->position().toPoint()))
            setCurrentItem(item);
    });
}

bool TPopupListBox::event(QEvent* Event)
{
    // Presses outside the popup arrive here, not at the viewport: they cancel.
    if (Event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(Event);
        if (!rect().contains(mapFromGlobal(mouse->globalPosition().toPoint()))) {
            Guarded([&] { FButton->CloseUp(false); });
            return true;
        }
    }
    return QListWidget::event(Event);
}

void TPopupListBox::mouseMoveEvent(QMouseEvent* Event)
{
    // A press that began on the button selects here as if it had started in the list.
    Guarded([&] {
        if (!(Event->buttons() & Qt::LeftButton))
            return;
        const QPoint global = Event->globalPosition().toPoint();
        const QPoint local = mapFromGlobal(global);
        // FDown makes the button draw sunken only while the pointer is back over it. Items are
        // selected only inside the list's frame.
        FButton->FDown = FButton->rect().contains(FButton->mapFromGlobal(global));
        if (QListWidgetItem* item = itemAt(viewport()->mapFromGlobal(global)); item && rect().contains(local))
            setCurrentItem(item);
    });
}

void TPopupListBox::mouseReleaseEvent(QMouseEvent* Event)
{
    Guarded([&] {
        const QPoint global = Event->globalPosition().toPoint();
        // FPressed is still set when this release ends the press that dropped the list. Releasing
        // over the button leaves the list open. Pressing the button, dragging onto an item and
        // releasing there accepts that item.
        if (FButton->FPressed) {
            FButton->FPressed = false;
            FButton->FDown = false;
            FButton->update();
            // The release of the press that opened the list, still over the button.
            if (FButton->rect().contains(FButton->mapFromGlobal(global)))
                return;
        }
        // Any other release closes the list, accepting only when released inside it.
        FButton->CloseUp(rect().contains(mapFromGlobal(global)));
    });
}

void TPopupListBox::wheelEvent(QWheelEvent* Event)
{
    Guarded([&] {
        // A horizontal tilt has no vertical step: it moves nothing.
        if (Event->angleDelta().y() == 0)
            return;
        // Moves one row per wheel event whatever the delta size, down for negative y. For example,
        // row 3 scrolled down becomes row 4.
        const int step = Event->angleDelta().y() < 0 ? 1 : -1;
        setCurrentRow(std::clamp(currentRow() + step, 0, count() - 1));
    });
    Event->accept();
}

void TPopupListBox::hideEvent(QHideEvent* Event)
{
    QListWidget::hideEvent(Event);
    // Covers hides that CloseUp did not start. CloseUp's own hide arrives here with nothing
    // dropped and does nothing.
    Guarded([&] { FButton->PopupHidden(); });
}

// ---------------------------------------------------------------------------------------

TPopupPanel::TPopupPanel(TListButton* Button) : QWidget(Button, Qt::Popup | Qt::FramelessWindowHint), FButton(Button)
{
    setAttribute(Qt::WA_NoMouseReplay);
}

// The previous control is detached, hidden and left without a parent, so the panel never deletes a
// control it was handed. A control deleted elsewhere reads as null through the QPointer.
void TPopupPanel::SetControl(QWidget* Control)
{
    if (FControl) {
        FControl->removeEventFilter(this);
        FControl->hide();
        FControl->setParent(nullptr);
    }
    FControl = Control;
    if (!Control)
        return;
    // One pixel of frame on each side: a 200x100 control gives a 202x102 panel with the control at
    // (1, 1).
    resize(Control->width() + 2, Control->height() + 2);
    Control->setParent(this);
    Control->move(1, 1);
    Control->installEventFilter(this);
    Control->show();
}

bool TPopupPanel::eventFilter(QObject* Watched, QEvent* Event)
{
    // The form follows the hosted control's size, keeping its right edge.
    if (Watched == FControl && Event->type() == QEvent::Resize) {
        // For example, a panel at x 300 that is 102 wide has its right edge at 402. If the control
        // grows to 200, want is 202 and left becomes 200. Left is never past the screen's
        // available left edge, which moves the right edge instead.
        const QSize want = FControl->size() + QSize(2, 2);
        if (want != size()) {
            const int right = x() + width();
            int left = right - want.width();
            if (QScreen* s = screen())
                left = std::max(left, s->availableGeometry().left());
            setGeometry(left, y(), want.width(), want.height());
        }
    }
    return QWidget::eventFilter(Watched, Event);
}

void TPopupPanel::resizeEvent(QResizeEvent* Event)
{
    QWidget::resizeEvent(Event);
    // Resizes imposed from outside, such as DropDown's minimum width, stretch the control to fill
    // the frame. After eventFilter's own resize the sizes already agree, so the two handlers do
    // not feed each other.
    if (FControl && FControl->size() + QSize(2, 2) != size())
        FControl->setGeometry(1, 1, width() - 2, height() - 2);
}

void TPopupPanel::SetModalResult(TModalResult Result)
{
    FModalResult = Result;
    // Only a result other than mrNone ends ShowModal's loop.
    if (Result != mrNone && FLoop)
        FLoop->quit();
}

TModalResult TPopupPanel::ShowModal()
{
    // FLoop also refuses a second call while a loop is running.
    if (isVisible() || !isEnabled() || FLoop)
        throw EInvalidOperation("Cannot make a visible window modal");
    FModalResult = mrNone;
    show();
    if (FControl)
        FControl->setFocus();
    QEventLoop loop;
    FLoop = &loop;
    // The loop is skipped when showing already set a result or hid the panel, because FLoop was
    // not yet set to be quit then.
    if (FModalResult == mrNone && isVisible())
        loop.exec();
    FLoop = nullptr;
    // This hide runs hideEvent, which sets mrCancel only when no result was chosen, and notifies
    // the button.
    hide();
    return FModalResult;
}

void TPopupPanel::keyPressEvent(QKeyEvent* Event)
{
    if (Event->key() == Qt::Key_Escape) {
        SetModalResult(mrCancel);
        return;
    }
    QWidget::keyPressEvent(Event);
}

void TPopupPanel::hideEvent(QHideEvent* Event)
{
    // An outside click closes a popup: that is a cancel.
    QWidget::hideEvent(Event);
    // Any hide with no result yet becomes mrCancel, which ends ShowModal's loop.
    if (FModalResult == mrNone)
        SetModalResult(mrCancel);
    Guarded([&] { FButton->PopupHidden(); });
}

// ---------------------------------------------------------------------------------------

TListButton::TListButton(QWidget* Parent)
    : QWidget(Parent), FListBox(new TPopupListBox(this)), FPopupPanel(new TPopupPanel(this))
{
    // Both popups are children of the button and are deleted with it. They stay hidden until
    // DropDown shows one.
    resize(17, 17);
    setFocusPolicy(Qt::StrongFocus);
    FListBox->hide();
    FPopupPanel->hide();
}

TListButton::~TListButton()
{
    // With both flags false, the popups' hideEvents reach PopupHidden with nothing dropped, so no
    // OnCancel fires.
    FListDropped = FPanelDropped = false; // no events while the popups go
}

// An unassigned std::function is skipped.
template <class F> void TListButton::Fire(const F& Event)
{
    if (Event)
        Event();
}

// Rebuilt from the list widget on each call, in its current order.
QStringList TListButton::Items() const
{
    QStringList items;
    for (int i = 0; i < FListBox->count(); ++i)
        items << FListBox->item(i)->text();
    return items;
}

void TListButton::SetItems(const QStringList& Items)
{
    FListBox->clear();
    FListBox->addItems(Items);
    if (FSorted)
        FListBox->sortItems();
}

int TListButton::ItemCount() const { return FListBox->count(); }
int TListButton::ItemIndex() const { return FListBox->currentRow(); }
void TListButton::SetItemIndex(int Index) { FListBox->setCurrentRow(Index); }

// Turning sorting off keeps the current order; only turning it on reorders.
void TListButton::SetSorted(bool Value)
{
    FSorted = Value;
    if (Value)
        FListBox->sortItems();
}

bool TListButton::Dropped() const { return FListDropped || FPanelDropped; }

void TListButton::SetListWidth(int Value)
{
    FListWidth = Value;
    FAutoWidth = false;
}

void TListButton::SetGlyph(const QImage& Glyph)
{
    FGlyph = Glyph;
    update();
}

int TListButton::MeasureItemHeight(int Index) const
{
    int h = ListItemHeight(font());
    if (OnMeasureHeight)
        OnMeasureHeight(Index, h);
    return h;
}

void TListButton::DropDown()
{
    if (Dropped())
        return;
    // OnDropDown can refuse by clearing CanDrop, and then nothing is measured or shown.
    bool canDrop = true;
    if (OnDropDown)
        OnDropDown(canDrop);
    if (!canDrop)
        return;
    TDropDownRequest request;
    const QPoint origin = mapToGlobal(QPoint(0, 0));
    request.ButtonRect = QRect(origin, size());
    // Uses the screen under the button's centre, else the button's own screen, else a fixed
    // 1024x768 area.
    QScreen* screen = QGuiApplication::screenAt(origin + QPoint(width() / 2, height() / 2));
    if (!screen)
        screen = this->screen();
    request.Available = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const QFontMetrics fm(font());
    for (int i = 0; i < FListBox->count(); ++i) {
        // Each width is the text advance, which OnMeasureWidth may then change.
        int w = fm.horizontalAdvance(FListBox->item(i)->text());
        if (OnMeasureWidth)
            OnMeasureWidth(i, w);
        request.ItemWidths.push_back(w);
        request.ItemHeights.push_back(MeasureItemHeight(i));
    }
    request.EmptyHeight = fm.height() + 4;
    request.AutoWidth = FAutoWidth;
    request.ListWidth = FListWidth;
    request.MinListWidth = FMinListWidth;
    request.MaxListWidth = FMaxListWidth;
    request.DropAlign = FDropAlign;
    request.ScrollBarWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, FListBox);
    FGeometry = ComputeDropDownGeometry(request);
    // The auto width is written back, so ListWidth() reports the last computed width.
    if (FAutoWidth)
        FListWidth = FGeometry.ListWidth;
    // The scroll bar shows exactly when the geometry reserved its width.
    FListBox->setVerticalScrollBarPolicy(FListBox->count() > MaxDropDownRows ? Qt::ScrollBarAlwaysOn
                                                                              : Qt::ScrollBarAlwaysOff);
    FListBox->setGeometry(FGeometry.Rect);
    FSelectString.clear();
    // Dropped() must be true before the list shows, so any later hide closes up through
    // PopupHidden.
    FListDropped = true;
    FListBox->show();
    if (FListBox->currentItem())
        FListBox->scrollToItem(FListBox->currentItem());
    FListBox->setFocus();
}

// Unlike the list, this has no OnDropDown veto and uses the screen at the button's top-left
// corner.
void TListButton::DropDown(QWidget* Control)
{
    if (Dropped() || !Control)
        return;
    const QPoint origin = mapToGlobal(QPoint(0, 0));
    QScreen* screen = QGuiApplication::screenAt(origin);
    const QRect avail = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    FPopupPanel->SetControl(Control);
    // The minimum is FMinListWidth wide and one text line high. These resizes stretch the hosted
    // control through resizeEvent.
    if (FPopupPanel->width() < FMinListWidth)
        FPopupPanel->resize(FMinListWidth, FPopupPanel->height());
    if (FPopupPanel->height() < QFontMetrics(font()).height())
        FPopupPanel->resize(FPopupPanel->width(), QFontMetrics(font()).height());
    int y = origin.y() + height() - 1;
    // Flips above when the panel plus 2 pixels would pass the available bottom. Above, its bottom
    // row overlaps the button's top row.
    if (avail.bottom() + 1 < FPopupPanel->height() + y + 2)
        y = origin.y() - FPopupPanel->height() + 1;
    int x = origin.x();
    if (FDropAlign == TDropAlign::daRight)
        x = std::max(avail.left(), origin.x() + width() - FPopupPanel->width() - 2);
    FPopupPanel->move(x, y);
    FPanelDropped = true;
    // Blocks in the panel's loop. PopupHidden then closes up if the hide did not.
    FPopupPanel->ShowModal();
    PopupHidden();
}

void TListButton::PopupHidden()
{
    if (Dropped())
        CloseUp(false);
}

void TListButton::CloseUp(bool Accept)
{
    if (!Dropped())
        return;
    // Flags are cleared before any hide, so the resulting hideEvents find nothing dropped.
    const bool panel = FPanelDropped;
    FListDropped = FPanelDropped = false;
    FListBox->hide();
    if (panel) {
        // mrCancel ends ShowModal's loop if it is running.
        FPopupPanel->SetModalResult(mrCancel);
        FPopupPanel->hide();
    }
    // Only the list can accept, and only with a current row. Every panel close fires OnCancel.
    if (Accept && FListBox->currentRow() >= 0 && !panel)
        Fire(OnAccept);
    else
        Fire(OnCancel);
    // The control is released after the handlers ran, so they can still reach it through
    // PopupPanel()->Control().
    if (panel)
        FPopupPanel->SetControl(nullptr);
}

void TListButton::Click()
{
    if (Dropped()) {
        CloseUp(false);
        return;
    }
    DropDown();
    // OnClick fires only when OnDropDown refused the list.
    if (!Dropped())
        Fire(OnClick);
}

void TListButton::SearchKey(QChar Key)
{
    // Key 8 is Backspace from the list. Emptying the prefix selects the first row instead of
    // searching.
    if (Key == QChar(8)) {
        FSelectString.chop(1);
        if (FSelectString.isEmpty()) {
            if (FListBox->count() > 0)
                FListBox->setCurrentRow(0);
            return;
        }
    } else {
        FSelectString += Key;
    }
    const int i = FindItemByPrefix(Items(), FSelectString);
    // A character with no match is removed again. A prefix shortened by Backspace is kept even
    // without a match.
    if (i < 0) {
        if (Key != QChar(8))
            FSelectString.chop(1);
        return;
    }
    FSelectString = FListBox->item(i)->text().left(FSelectString.size());
    FListBox->setCurrentRow(i);
}

void TListButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    Guarded([&] {
        QStyleOptionButton option;
        option.initFrom(this);
        option.rect = rect();
        // When FDown is set, the bevel is sunken and the glyph or arrow shifts one pixel right and
        // down.
        option.state |= FDown ? QStyle::State_Sunken : QStyle::State_Raised;
        style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &option, &p);
        const int shift = FDown ? 1 : 0;
        if (!FGlyph.isNull()) {
            const QPoint at((width() - FGlyph.width()) / 2 + shift, (height() - FGlyph.height()) / 2 + shift);
            if (isEnabled())
                p.drawImage(at, FGlyph);
            else
                p.drawPixmap(at, style()->generatedIconPixmap(QIcon::Disabled, QPixmap::fromImage(FGlyph), &option));
            return;
        }
        QStyleOption arrow;
        arrow.initFrom(this);
        // Without a glyph, a 9x9 down arrow is centred.
        arrow.rect = QRect((width() - 9) / 2 + shift, (height() - 9) / 2 + shift, 9, 9);
        style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, &p);
    });
}

void TListButton::mousePressEvent(QMouseEvent* Event)
{
    Guarded([&] {
        if (Event->button() != Qt::LeftButton)
            return;
        if (Dropped()) {
            CloseUp(false);
            return;
        }
        // Set before DropDown so the list's move and release handlers know this press opened it.
        FPressed = true;
        FDown = true;
        update();
        DropDown();
    });
}

void TListButton::mouseMoveEvent(QMouseEvent* Event)
{
    // Repaints only when the pointer crosses the button's edge during a press.
    if (!FPressed)
        return;
    const bool inside = rect().contains(Event->position().toPoint());
    if (inside != FDown) {
        FDown = inside;
        update();
    }
}

void TListButton::mouseReleaseEvent(QMouseEvent* Event)
{
    Guarded([&] {
        if (!FPressed)
            return;
        const bool wasDown = FDown;
        FPressed = FDown = false;
        update();
        // A full click with nothing dropped, for example after OnDropDown refused, fires OnClick.
        if (wasDown && !Dropped() && rect().contains(Event->position().toPoint()))
            Fire(OnClick);
    });
}

void TListButton::focusInEvent(QFocusEvent* Event)
{
    QWidget::focusInEvent(Event);
    if (Event->reason() != Qt::PopupFocusReason && Event->reason() != Qt::ActiveWindowFocusReason && !Dropped())
        Guarded([this] { Fire(OnCancel); });
}

void TListButton::keyPressEvent(QKeyEvent* Event)
{
    Guarded([&] {
        if (Dropped()) {
            // While dropped, keys reach the list, so Enter, Escape and search work from the button
            // too.
            QApplication::sendEvent(FListBox, Event);
            return;
        }
        // Alt+Down opens the list; other keys go to the base handler.
        if (Event->key() == Qt::Key_Down && (Event->modifiers() & Qt::AltModifier)) {
            DropDown();
            return;
        }
        QWidget::keyPressEvent(Event);
    });
}
