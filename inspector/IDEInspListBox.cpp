/*
 * Implements the inspector's property list. TInspListBox covers the selected row with
 * TPropSelection, a frame in the viewport that repaints the row and carries the value edit box
 * (TPropInspEdit), the drop-down TListButton and a checkable query button. Keys from the edit box
 * and the frame become key-down and character calls on the list, which writes typed text through
 * SetPropValue, reads the stored value back through GetPropValue, and buffers typing together with
 * the row it belongs to so that a refresh does not lose it. The controls are hidden before a reset
 * or an expansion and shown after it. TPropertyHintWindow shows names and values that do not fit
 * their cell and passes the mouse on to the list.
 */
#include "inspector/IDEInspListBox.h"

#include "inspector/IDEThemeUtils.h"
#include "inspector/VCLEditorDialogs.h"
#include "inspector/VCLEditors.h"
#include "rtl/SysUtils.h"
#include "vcl/ExceptionGuard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>

namespace {

// Sets a flag for a scope and puts its old value back, also when the scope is left by an error.
class TFlagScope {
public:
    // The old value is kept, so nested scopes each restore their own level in turn; copying is
    // deleted so that only one object puts the value back.
    TFlagScope(bool& Flag, bool Value) : FFlag(Flag), FOld(Flag) { FFlag = Value; }
    ~TFlagScope() { FFlag = FOld; }
    TFlagScope(const TFlagScope&) = delete;
    TFlagScope& operator=(const TFlagScope&) = delete;

private:
    bool& FFlag;
    bool FOld;
};

// The character part of a key: the typed character, or the control character of Enter,
// Ctrl+Enter, Esc, Tab and Backspace; null for keys without one.
QChar CharOf(const QKeyEvent* Event)
{
    switch (Event->key()) {
    case Qt::Key_Return:
    // Ctrl+Enter gives the line-feed character, which the list takes as a request to open the
    // row's editor; plain Enter gives the commit character.
    case Qt::Key_Enter: return Event->modifiers() & Qt::ControlModifier ? InspChars::LineFeed : InspChars::Enter;
    case Qt::Key_Escape: return InspChars::Escape;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return InspChars::Tab;
    case Qt::Key_Backspace: return InspChars::Backspace;
    default: break;
    }
    const QString text = Event->text();
    // Non-printing text and any character typed with Ctrl or Alt give no character, so such
    // shortcuts reach only the key-down path.
    if (text.isEmpty() || !text[0].isPrint() || (Event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return QChar();
    return text[0];
}

// Sends a mouse event to Target as if it had happened there (same screen position).
void ForwardMouse(QWidget* Target, const QMouseEvent* Event)
{
    // The copy keeps the event's time and device: Qt keeps one press record per pointing device,
    // which every press event made for the device rewrites, and makes the next press a
    // double-click only within the double-click time of that record. A copy stamped 0 would
    // make the second press of a double-click on the selection frame a plain press.
    QMouseEvent copy(Event->type(), Target->mapFromGlobal(Event->globalPosition()), Event->scenePosition(),
                     Event->globalPosition(), Event->button(), Event->buttons(), Event->modifiers(),
                     Event->pointingDevice());
    copy.setTimestamp(Event->timestamp());
    // sendEvent delivers at once, so the target has handled the copy before the original event's
    // handler returns.
    QApplication::sendEvent(Target, &copy);
}

// The dialog glyph: three dots.
QImage DotsGlyph()
{
    // Three 2×2 dots start at x = 0, 4 and 8 in a 10×2 image, with 2 transparent pixels between
    // them.
    QImage img(10, 2, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    for (int x : {0, 4, 8})
        for (int dx = 0; dx < 2; ++dx)
            for (int y = 0; y < 2; ++y)
                img.setPixelColor(x + dx, y, ToQColor(clWindowText));
    return img;
}

// The query glyph: a question mark, for screens of 1 and 2 device pixels a pixel.
QIcon QuestionGlyph()
{
    QIcon icon;
    for (const int ratio : {1, 2}) {
        QImage img(10 * ratio, 12 * ratio, QImage::Format_ARGB32);
        // Each image is drawn in 10×12 logical pixels: at ratio 2 the 20×24 image holds the same
        // glyph at double resolution, and the icon picks the one that matches the screen.
        img.setDevicePixelRatio(ratio);
        img.fill(Qt::transparent);
        QPainter p(&img);
        QFont f;
        f.setPixelSize(12);
        f.setBold(true);
        p.setFont(f);
        p.setPen(ToQColor(clWindowText));
        p.drawText(QRect(0, 0, 10, 12), Qt::AlignCenter, QStringLiteral("?"));
        p.end();
        icon.addPixmap(QPixmap::fromImage(img));
    }
    return icon;
}

// The help key: F1 without modifiers, or a keyboard's own help key.
bool IsHelpKey(int Key, Qt::KeyboardModifiers Modifiers)
{
    const Qt::KeyboardModifiers others = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    // F1 with Shift, Ctrl or Alt is left to other handlers; Key_Help counts whatever the
    // modifiers.
    return Key == Qt::Key_Help || (Key == Qt::Key_F1 && !(Modifiers & others));
}

THelpContextViewer& HelpContextViewer()
{
    // A function-local static holds one viewer for the whole program, created on first use.
    static THelpContextViewer viewer;
    return viewer;
}

} // namespace

THelpContextViewer SetHelpContextViewer(THelpContextViewer Viewer)
{
    // The swap puts the new viewer in place and leaves the previous one in Viewer, which is
    // returned so that the caller can restore it later.
    std::swap(HelpContextViewer(), Viewer);
    return Viewer;
}

// ---------------------------------------------------------------------------------------

TPropInspEdit::TPropInspEdit(TInspListBox* ListBox, QWidget* Parent) : QLineEdit(Parent), FListBox(ListBox)
{
    setObjectName("EditControl");
    setFrame(false);
    // With click focus only, the edit box is reached by a click or through EditFocus, never by Tab
    // traversal.
    setFocusPolicy(Qt::ClickFocus);
}

bool TPropInspEdit::event(QEvent* Event)
{
    // Tab belongs to the inspector before focus moves on.
    if (Event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(Event);
        // QWidget::event would use Tab for focus traversal before keyPressEvent ran. Calling
        // keyPressEvent here gives the inspector the key first, and returning true stops the
        // traversal.
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            keyPressEvent(key);
            return true;
        }
    }
    return QLineEdit::event(Event);
}

void TPropInspEdit::keyPressEvent(QKeyEvent* Event)
{
    bool handled = false;
    Guarded([&] {
        // The key is a copy that EditKeyDown and the OnKeyDown handler may change, or set to 0 to
        // consume it; handled reads it after the call.
        TKey key = Event->key();
        FListBox->EditKeyDown(key, ShiftStateOf(Event->modifiers()));
        handled = key == 0;
        // The help key the handlers left is a help request.
        if (!handled && IsHelpKey(key, Event->modifiers())) {
            FListBox->Help();
            handled = true;
            return;
        }
        QChar ch = CharOf(Event);
        if (!ch.isNull()) {
            FListBox->EditKeyPress(ch);
            // EditKeyPress clears ch to consume the character, which keeps the line edit from
            // inserting it.
            handled = handled || ch.isNull();
        }
    });
    // Tab and Backtab never reach QLineEdit, even when no handler took them.
    if (handled || Event->key() == Qt::Key_Tab || Event->key() == Qt::Key_Backtab)
        return;
    {
        // While the line edit handles the key, FInEditKey keeps EditChange from running
        // auto-completion, because the caret has not yet moved past the new character.
        TFlagScope inKey(FListBox->FInEditKey, true);
        QLineEdit::keyPressEvent(Event);
    }
    // A typed character stays here, also in a read-only edit box: passed on to the selection
    // frame it would search the name column, and what follows would land in another row.
    if (const QString text = Event->text();
        !text.isEmpty() && text[0].isPrint() && !(Event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        Event->accept();
    // Completion runs after the edit box has placed its caret for the typed character.
    Guarded([&] { FListBox->RunPendingAutoComplete(); });
}

void TPropInspEdit::mousePressEvent(QMouseEvent* Event)
{
    FListBox->LeaveNameColumn();
    // A click on a row followed by a click here within the double-click time opens the editor.
    if (Event->button() == Qt::LeftButton && ClickTime >= 0 &&
        FListBox->FClock.elapsed() - ClickTime < QApplication::doubleClickInterval()) {
        // Reset to -1 so that a third click starts over instead of opening the editor again.
        ClickTime = -1;
        Guarded([&] { FListBox->DoEditDblClick(true); });
        return;
    }
    ClickTime = -1;
    QLineEdit::mousePressEvent(Event);
}

void TPropInspEdit::mouseDoubleClickEvent(QMouseEvent*)
{
    Guarded([&] { FListBox->DoEditDblClick(true); });
}

void TPropInspEdit::focusInEvent(QFocusEvent* Event)
{
    QLineEdit::focusInEvent(Event);
    // While the list is being destroyed, a focus change of the dying edit box must not call back
    // into the list.
    if (FListBox->FDestroying)
        return;
    Guarded([&] { FListBox->EditEnter(); });
}

void TPropInspEdit::focusOutEvent(QFocusEvent* Event)
{
    QLineEdit::focusOutEvent(Event);
    if (FListBox->FDestroying)
        return;
    Guarded([&] { FListBox->EditKillFocus(); });
}

// ---------------------------------------------------------------------------------------

TPropSelection::TPropSelection(TInspListBox* ListBox, QWidget* Parent) : QWidget(Parent), FListBox(ListBox)
{
    setObjectName("Selection");
    setFocusPolicy(Qt::ClickFocus);
    // Qt does not erase the frame before paintEvent, which draws the row itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPropSelection::SetCaretX(int X)
{
    // -1 hides the caret; any other value is the x of the one-pixel incremental-search caret that
    // paintEvent draws.
    FCaretX = X;
    update();
}

void TPropSelection::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Guarded([&] {
        TCanvas canvas(&painter, TRect(0, 0, width(), height()));
        AssignQFont(canvas.Font(), FListBox->font());
        TPropItem* item = FListBox->CurItem();
        if (!item)
            return;
        // The current row is repainted with index -1 across the viewport's width and drawn as
        // selected, so the frame looks like the row beneath it; the edit box's read-only state
        // goes to the row painter.
        FListBox->DrawPropItem(-1, item, canvas, TRect(0, 0, FListBox->viewport()->width(), height()), true,
                               FListBox->Edit()->isReadOnly());
        if (hasFocus() && FCaretX >= 0)
            painter.fillRect(QRect(FCaretX, 2, 1, height() - 3), Qt::black);
    });
}

bool TPropSelection::event(QEvent* Event)
{
    if (Event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(Event);
        // As in the edit box, Tab is taken here before focus traversal sees it.
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            keyPressEvent(key);
            return true;
        }
    }
    return QWidget::event(Event);
}

void TPropSelection::keyPressEvent(QKeyEvent* Event)
{
    Guarded([&] {
        TKey key = Event->key();
        // Key-down runs first, then the character. SelectionKeyDown may change or consume key, but
        // CharOf reads the event itself, so the character does not depend on that.
        FListBox->SelectionKeyDown(key, ShiftStateOf(Event->modifiers()));
        QChar ch = CharOf(Event);
        if (!ch.isNull())
            FListBox->SelectionKeyPress(ch);
    });
}

void TPropSelection::Forward(QMouseEvent* Event)
{
    // The frame is transparent to the mouse: its events belong to the list below.
    ForwardMouse(FListBox->viewport(), Event);
}

void TPropSelection::mousePressEvent(QMouseEvent* Event)
{
    FListBox->LeaveNameColumn();
    Forward(Event);
}
void TPropSelection::mouseMoveEvent(QMouseEvent* Event) { Forward(Event); }
void TPropSelection::mouseReleaseEvent(QMouseEvent* Event) { Forward(Event); }
void TPropSelection::mouseDoubleClickEvent(QMouseEvent* Event) { Forward(Event); }

// ---------------------------------------------------------------------------------------

TPropertyHintWindow::TPropertyHintWindow(TInspListBox* ListBox) : TIDEHintWindow(ListBox), FListBox(ListBox)
{
    // Where the window system can, the mouse goes through; what still arrives is forwarded.
    setWindowFlag(Qt::WindowTransparentForInput);
}

QFont TPropertyHintWindow::HintFont() const
{
    QFont f = TIDEHintWindow::HintFont();
    // The list sets the style through SetFontStyle before activation, so the measured size and the
    // painted text both use the row's non-default style.
    f.setBold(FFontStyle & fsBold);
    f.setItalic(FFontStyle & fsItalic);
    f.setUnderline(FFontStyle & fsUnderline);
    f.setStrikeOut(FFontStyle & fsStrikeOut);
    return f;
}

void TPropertyHintWindow::showEvent(QShowEvent* Event)
{
    TIDEHintWindow::showEvent(Event);
    // The application-wide filter is present only while the hint shows, so eventFilter sees every
    // event of the application then and none otherwise.
    qApp->installEventFilter(this);
}

void TPropertyHintWindow::hideEvent(QHideEvent* Event)
{
    qApp->removeEventFilter(this);
    TIDEHintWindow::hideEvent(Event);
}

bool TPropertyHintWindow::eventFilter(QObject* Watched, QEvent* Event)
{
    // Typing, the wheel and a press anywhere else leave the row the hint was shown for.
    switch (Event->type()) {
    case QEvent::KeyPress:
        // Only keys that carry text hide the hint; modifier and navigation keys leave it shown.
        if (!static_cast<QKeyEvent*>(Event)->text().isEmpty())
            hide();
        break;
    case QEvent::Wheel: hide(); break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // A press on the hint itself is left to mousePressEvent, which hides the hint and passes
        // the press on to the list.
        if (Watched != this)
            hide();
        break;
    default: break;
    }
    // The event is only watched here: the base result is returned, so it still reaches its target.
    return TIDEHintWindow::eventFilter(Watched, Event);
}

void TPropertyHintWindow::Forward(QEvent* Event)
{
    QWidget* target = FListBox->viewport();
    if (Event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(Event);
        // The wheel event is rebuilt with the viewport-local position, so the list scrolls as if
        // the wheel had turned over it; the deltas, buttons, phase and inversion are kept.
        QWheelEvent copy(target->mapFromGlobal(wheel->globalPosition()), wheel->globalPosition(), wheel->pixelDelta(),
                         wheel->angleDelta(), wheel->buttons(), wheel->modifiers(), wheel->phase(), wheel->inverted());
        QApplication::sendEvent(target, &copy);
        return;
    }
    ForwardMouse(target, static_cast<QMouseEvent*>(Event));
}

void TPropertyHintWindow::mousePressEvent(QMouseEvent* Event)
{
    // The hint hides before the press is forwarded, so the press lands on the row under the hint
    // as a normal list press.
    hide();
    Forward(Event);
}
void TPropertyHintWindow::mouseMoveEvent(QMouseEvent* Event) { Forward(Event); }
void TPropertyHintWindow::mouseReleaseEvent(QMouseEvent* Event) { Forward(Event); }
void TPropertyHintWindow::mouseDoubleClickEvent(QMouseEvent* Event)
{
    hide();
    Forward(Event);
}
void TPropertyHintWindow::wheelEvent(QWheelEvent* Event)
{
    hide();
    Forward(Event);
}

// ---------------------------------------------------------------------------------------

TInspListBox::TInspListBox(QWidget* parent) : TCustomPropListBox(parent)
{
    // The clock runs for the list's whole life; ListMouseDown and the edit box compare its elapsed
    // times to detect a row click followed by an edit click.
    FClock.start();
    // The frame is a child of the viewport, so it is clipped with the rows; it stays hidden until
    // ShowControls.
    FSelection = new TPropSelection(this, viewport());
    FSelection->hide();
    // The edit box and both buttons are children of the frame: PositionControls places them in
    // frame coordinates, and hiding the frame hides them all.
    FEdit = new TPropInspEdit(this, FSelection);
    FListButton = new TListButton(FSelection);
    FListButton->setObjectName("ListButton");
    FListButton->setFocusPolicy(Qt::NoFocus);
    FListButton->SetAutoWidth(true);
    FListButton->SetDropAlign(TDropAlign::daRight);
    FListButton->hide();
    FDialogGlyph = DotsGlyph();
    // The query button: hidden, toggled by its clicks, no caption.
    FQueryButton = new QToolButton(FSelection);
    FQueryButton->setObjectName("QueryButton");
    FQueryButton->setFocusPolicy(Qt::NoFocus);
    FQueryButton->setCheckable(true);
    FQueryButton->setAutoRaise(false);
    FQueryButton->setIcon(QuestionGlyph());
    FQueryButton->setIconSize(QSize(10, 12));
    // A square of one row height; PositionControls sets its final geometry.
    FQueryButton->resize(ItemHeight(), ItemHeight());
    FQueryButton->hide();
    // Each connection is kept so that the destructor can cut it before the widgets are deleted.
    FConnections.push_back(QObject::connect(FQueryButton, &QToolButton::clicked, this, [this] {
        Guarded([this] {
            if (OnQueryButtonClick)
                OnQueryButtonClick();
        });
    }));
    // The list button calls back here: DropDown asks ListButtonDropDown whether it may open and
    // fills the values, and Accept or Cancel write the value or read it again.
    FListButton->OnDropDown = [this](bool& can) { ListButtonDropDown(can); };
    FListButton->OnClick = [this] { ListButtonClick(); };
    FListButton->OnAccept = [this] { ListButtonAccept(); };
    FListButton->OnCancel = [this] { ListButtonCancel(); };
    FListButton->OnMeasureWidth = [this](int i, int& w) { MeasureListItemWidth(i, w); };
    FListButton->OnMeasureHeight = [this](int i, int& h) { MeasureListItemHeight(i, h); };
    FListButton->OnDrawItem = [this](int i, TCanvas& c, const TRect& r, bool sel) { DrawListItem(i, c, r, sel); };
    // textChanged fires for changes made by the code as well; EditChange tells them apart through
    // FUpdatingEdit.
    FConnections.push_back(
        QObject::connect(FEdit, &QLineEdit::textChanged, this, [this] { Guarded([this] { EditChange(); }); }));
    // Leaving the inspector commits a modified edit. The drop-down's popups (the value list,
    // an editor's dropped control) belong to the inspector: opening them keeps the edit pending.
    FConnections.push_back(QObject::connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        // Writes only when focus passes from a widget of the inspector to no widget or to one
        // outside it; a move inside the inspector, such as from the edit box to the frame, writes
        // nothing.
        if (old && OwnsWidget(old) && (!now || !OwnsWidget(now)))
            Guarded([this] { SetPropValue(true, true); });
    }));
    ThemeChangedEvent().Add(MethodOf<&TInspListBox::ThemeChanged>(this));
}

TInspListBox::~TInspListBox()
{
    // No notification may reach this object while its widgets go.
    FDestroying = true;
    // Disconnecting first keeps focusChanged and textChanged from reaching the list while the
    // frame and its children are deleted.
    for (const QMetaObject::Connection& c : FConnections)
        QObject::disconnect(c);
    // Deleting the frame also deletes the edit box and the buttons, which are its children.
    delete FSelection;
    ThemeChangedEvent().Remove(MethodOf<&TInspListBox::ThemeChanged>(this));
}

// A theme change rebuilds the rows through Reset, which first writes any modified text.
void TInspListBox::ThemeChanged(TObject*) { Reset(); }

bool TInspListBox::OwnsWidget(const QWidget* Widget) const
{
    // Through parents, also across windows: the popups are windows whose parent is the button.
    for (const QWidget* w = Widget; w; w = w->parentWidget())
        if (w == this)
            return true;
    return false;
}

void TInspListBox::Reset()
{
    // Text typed before the rebuild goes to the row it was typed in.
    if (Populated() && FEdit->isModified())
        SetPropValue(true, true);
    // The typing buffer is dropped, because the row it refers to may not exist after the rebuild.
    FBufferString.clear();
    FBufferProp.reset();
    // FUpdatingEdit stays set through the base Reset, so text the rebuild puts into the edit box
    // is not buffered as typing.
    TFlagScope updating(FUpdatingEdit, true);
    TCustomPropListBox::Reset();
}

void TInspListBox::Changed()
{
    TCustomPropListBox::Changed();
    // After a change the frame follows the current row and hides while that row is scrolled out of
    // view.
    if (!FControlsHidden && Populated()) {
        PositionControls();
        FSelection->setVisible(ItemIsVisible(ItemIndex()));
    }
}

void TInspListBox::SetEditTextQuietly(const QString& Text)
{
    // The flag makes EditChange treat the change as the list's own and skip buffering it.
    TFlagScope updating(FUpdatingEdit, true);
    FEdit->setText(Text);
}

void TInspListBox::GetPropValue()
{
    if (!Populated())
        return;
    BeginPropAccess();
    // The guard calls EndPropAccess when the scope ends, also when an editor throws, so each
    // BeginPropAccess is always matched.
    struct End {
        TInspListBox* Self;
        ~End() { Self->EndPropAccess(); }
    } end{this};
    TPropItem* item = CurItem();
    const IPropertyPtr prop = item->Prop();
    QString text;
    bool writable = false;
    // An editor with the wide interface is read through it; the result of the read tells whether
    // the value may be typed over.
    if (auto wide = Supports<IWideProperty>(prop))
        writable = wide->GetValueForEditW(text);
    else
        writable = prop->GetValueForEdit(text);
    // Never shorter than the value shown: the edit box must not cut it.
    FEdit->setMaxLength(std::max({prop->GetEditLimit(), int(text.size()), int(FEdit->text().size())}));
    // During an auto-update the edit box keeps the text being typed. Only a fresh read replaces
    // the text and the value that Escape goes back to.
    if (!FInAutoUpdate) {
        FCancelValue = text;
        SetEditTextQuietly(text);
    }
    const TPropertyAttributes attrs = item->Attributes();
    // The edit box is read-only when the editor gives no editable text or the row is marked
    // read-only.
    FEdit->setReadOnly(!writable || attrs.Contains(paReadOnly));
    const TPropListColors& c = Colors();
    QFont f = font();
    TColor back = c.EditBackgroundColor, textColor = c.EditValueColor;
    // Display-read-only rows use the read-only colour and other read-only values the plain value
    // colour, both on the list background instead of the edit background.
    if (attrs.Contains(paDisplayReadOnly)) {
        back = c.BackgroundColor;
        textColor = c.ReadOnlyColor;
    } else if (FEdit->isReadOnly()) {
        back = c.BackgroundColor;
        textColor = c.PropValueColor;
    }
    auto p70 = Supports<IProperty70>(prop);
    // Bold only for a non-default value of an editor that can report it, when the non-default
    // style includes bold; display-read-only rows are never bold.
    f.setBold(p70 && !attrs.Contains(paDisplayReadOnly) && !p70->IsDefaultValue() && (c.NonDefaultFontStyle & fsBold));
    FEdit->setFont(f);
    QPalette pal = FEdit->palette();
    pal.setColor(QPalette::Base, ToQColor(back));
    pal.setColor(QPalette::Text, ToQColor(textColor));
    FEdit->setPalette(pal);
    // A full-width-name row has no value column, so its edit box is hidden.
    FEdit->setVisible(!attrs.Contains(paFullWidthName));
    // The text just read is not a user change, so a later call to SetPropValue with CheckModified
    // set skips it.
    FEdit->setModified(false);
    if (FHighlightOnSelect && FInPropAccess == 1)
        FEdit->selectAll();
}

bool TInspListBox::SetPropValue(bool CheckModified, bool HandleException)
{
    // True means nothing stopped the caller: either there are no rows, or CheckModified is set and
    // nothing was modified.
    if (!Populated() || (CheckModified && !FEdit->isModified()))
        return true;
    TPropItem* item = CurItem();
    const TPropertyAttributes attrs = item->Attributes();
    // A read-only grid, or a read-only row that does not accept typed values, refuses the text.
    // The edit box gets the stored value back, and when a message is set the refusal is thrown
    // instead of returning false.
    if (FReadOnly || (attrs.Contains(paReadOnly) && !attrs.Contains(paValueEditable))) {
        {
            // FInAutoUpdate is cleared so that GetPropValue replaces the refused text.
            TFlagScope fresh(FInAutoUpdate, false);
            GetPropValue();
        }
        if (!FReadOnlyMsg.isEmpty())
            throw Exception(FReadOnlyMsg);
        return false;
    }
    const int index = ItemIndex();
    // The typed text is committed now, or rejected: either way it is no longer pending.
    FBufferString.clear();
    try {
        // Cleared first, so a nested SetPropValue with CheckModified set finds nothing to write.
        FEdit->setModified(false);
        TIDEVCLControlService::TDrawingLock lock(this);
        BeginPropAccess();
        struct End {
            TInspListBox* Self;
            ~End() { Self->EndPropAccess(); }
        } end{this};
        const IPropertyPtr prop = item->Prop();
        // The typed text, taken before a collapse shows the controls again with the stored value.
        const QString text = FEdit->text();
        bool collapsed = false;
        // A row whose sub-properties depend on its value is collapsed before the write and
        // expanded again afterwards if it can still expand, so its children are rebuilt for the
        // new value.
        if (item->IsExpanded() && attrs.Contains(paVolatileSubProperties)) {
            AdjustItem(index);
            collapsed = true;
            // The selection no longer lists this row's sub-properties.
            const IPropListBoxSelectionPtr selection = Selection();
            if (selection && selection->GetExpandedProperty() == prop)
                selection->SetExpandedProperty(nullptr);
        }
        if (auto wide = Supports<IWideProperty>(prop))
            wide->SetValue(text);
        else
            prop->SetValue(text);
        // The row at the same index is fetched again, because the write may have changed the rows.
        if (collapsed && Model().GetPropItem(index) && Model().GetPropItem(index)->IsExpandable())
            AdjustItem(index);
    } catch (...) {
        // Callers that handle errors themselves get the exception unchanged.
        if (!HandleException)
            throw;
        const QString message = CurrentExceptionMessage();
        // The row that was being edited is selected again before the message is shown.
        SetItemIndex(index);
        ::HandleException(message);
        // The display comes back: the stored value, not the rejected text.
        TFlagScope fresh(FInAutoUpdate, false);
        GetPropValue();
        return false;
    }
    // Controls hidden by a collapse or a reset during the write are shown again for the current
    // row.
    if (FControlsHidden)
        ShowControls();
    return true;
}

// Pending means typed text that is not yet written: either the edit box is modified, or buffered
// text of this row differs from what the edit box shows.
bool TInspListBox::EditPending() const { return Populated() && (FEdit->isModified() || BufferPending()); }

bool TInspListBox::CommitEdit()
{
    if (!EditPending())
        return true;
    // Only the buffer holds the typing, so it is put back into the edit box and marked modified
    // for SetPropValue to write.
    if (!FEdit->isModified()) {
        SetEditTextQuietly(FBufferString);
        FEdit->setModified(true);
    }
    // The typed text is kept so that a refused write leaves it in the edit box, still modified,
    // instead of the stored value that GetPropValue put back.
    const QString typed = FEdit->text();
    bool accepted = false;
    try {
        accepted = SetPropValue(true, true);
    } catch (...) {
        // A read-only grid's message.
        ::HandleException(CurrentExceptionMessage());
    }
    if (!accepted) {
        SetEditTextQuietly(typed);
        FEdit->setModified(true);
    }
    return accepted;
}

void TInspListBox::ShowControls()
{
    if (!Populated())
        return;
    TPropItem* item = CurItem();
    item->Prop()->Activate();
    // An editor with the query-button extension shows the button and sets its state.
    FQueryButtonVisible = false;
    if (auto query = Supports<IPropertyQueryButton>(item->Prop())) {
        const TQueryButtonFlags flags = query->QueryButtonFlags();
        FQueryButtonVisible = flags.Visible;
        FQueryButton->setChecked(flags.Down);
    }
    const TPropertyAttributes attrs = item->Attributes();
    // The button shows for value lists, dialogs and custom drop-downs, unless the row is
    // display-read-only. A value list or custom drop-down gets the list glyph, and a dialog alone
    // gets the dots.
    FButtonVisible = (attrs.Contains(paValueList) || attrs.Contains(paDialog) || attrs.Contains(paCustomDropDown)) &&
                     !attrs.Contains(paDisplayReadOnly);
    if (FButtonVisible)
        FListButton->SetGlyph(attrs.Contains(paValueList) || attrs.Contains(paCustomDropDown) ? FListGlyph
                                                                                               : FDialogGlyph);
    FListButton->SetSorted(attrs.Contains(paSortList));
    // The flags set above must be in place before PositionControls, which uses them to size the
    // edit box, and before GetPropValue fills it.
    FControlsHidden = false;
    PositionControls();
    GetPropValue();
    FListButton->setVisible(FButtonVisible);
    FQueryButton->setVisible(FQueryButtonVisible);
    // The frame shows only when the row is on screen; ItemIsVisible also requires the list itself
    // to be visible.
    FSelection->setVisible(ItemIsVisible(ItemIndex()));
    FSelection->update();
}

bool TInspListBox::IsQueryButtonDown() const { return FQueryButton->isChecked(); }

void TInspListBox::HideControls()
{
    // Focus on the list button moves to the edit box before the frame hides.
    if (FListButton->hasFocus())
        FEdit->setFocus();
    FSelection->hide();
    viewport()->update();
    FControlsHidden = true;
}

void TInspListBox::PositionControls()
{
    if (!Populated())
        return;
    const int h = ItemHeight();
    const int cw = viewport()->width();
    // The value part's width is the client width less the name column, both indents and 5 pixels,
    // plus 2 when any button shows; each visible button then takes one row height. Example: width
    // 300, middle 120, indent 4, one button, row 18 gives 300-120-4-5+2-18 = 155.
    int w = cw - Middle() - ValuesIndent() - 5 + (FButtonVisible || FQueryButtonVisible ? 2 : 0);
    // The frame covers the current row's line, (ItemIndex - TopIndex) rows down in the viewport.
    FSelection->setGeometry(0, (ItemIndex() - TopIndex()) * h, cw, h);
    if (FButtonVisible)
        w -= h;
    if (FQueryButtonVisible)
        w -= h;
    const TRect r(Middle() + ValuesIndent(), 0, Middle() + w - ValuesIndent(), h);
    TRect r2 = r;
    if (auto custom80 = Supports<ICustomPropertyDrawing80>(CurItem()->Prop())) {
        const TRect area = custom80->PropDrawValueRect(r);
        // When an editor draws part of the value itself, the edit box starts at the right edge of
        // that part.
        if (!(area == r))
            r2 = TRect(area.Right, r.Top, r.Right, r.Bottom);
    }
    // The edit box's selection is saved around setGeometry and set back afterwards.
    const int selStart = FEdit->selectionStart(), selLength = int(FEdit->selectedText().size());
    // The edit box gives up what the editor draws itself, so it never reaches under the button;
    // it takes the whole height between the row's top line and its grid line, which holds a line
    // of the font (PropRowHeight), descenders and underscores included.
    FEdit->setGeometry(r2.Left + 2, r2.Top + 1, std::max(1, w - (r2.Left - r.Left)), h - 2);
    if (selStart >= 0)
        FEdit->setSelection(selStart, selLength);
    FListButton->SetMinListWidth(cw - Middle());
    FListButton->SetMaxListWidth(0);
    // The query button sits at the right edge. The list button sits there too, or one row further
    // left when the query button shows: b = 2 gives x = cw - 2h + 2.
    FQueryButton->setGeometry(cw - h + 1, 0, h - 1, h - 1);
    const int b = FQueryButtonVisible ? 2 : 1;
    FListButton->setGeometry(cw - b * h + b, 0, h - 1, h - 1);
}

void TInspListBox::SelectItem(int Index)
{
    if (Count() > 0) {
        // Out-of-range indexes are clamped: -1 gives 0, and Count() gives the last row.
        Index = std::clamp(Index, 0, Count() - 1);
        // Selecting the same row again reads its value again; a different row, or any row after a
        // reset, rebuilds the controls around it.
        if (Index == ItemIndex())
            GetPropValue();
        // FItemsReset, set by DoAfterReset, forces one rebuild even when the index did not change.
        if (Index != ItemIndex() || FItemsReset) {
            FItemsReset = false;
            HideControls();
            SetItemIndex(Index);
            ShowControls();
            viewport()->update();
        }
        EditFocus();
    }
    if (OnSelectItem)
        OnSelectItem();
}

void TInspListBox::BlankItems()
{
    FEdit->setModified(false);
    // The drop-down closes and the typing buffer is dropped before the model is cleared, so
    // nothing typed is written into rows that no longer exist.
    FListButton->CloseUp(false);
    HideControls();
    FBufferString.clear();
    FBufferProp.reset();
    Model().Clear();
}

bool TInspListBox::ItemIsVisible(int I) const
{
    return isVisible() && I >= TopIndex() && I < TopIndex() + ItemVisibleCount();
}

int TInspListBox::ItemVisibleCount() const
{
    const int h = viewport()->height();
    // A viewport of height 0 counts as 304 pixels; with a row height of 19 that gives 16 rows.
    return (h == 0 ? 304 : h) / ItemHeight();
}

void TInspListBox::InvalidateItem(int Index)
{
    // The row's strip is computed in viewport coordinates; a row above the top gets a negative y
    // and repaints nothing visible.
    viewport()->update(QRect(0, ItemHeight() * (Index - TopIndex()), viewport()->width(), ItemHeight()));
}

void TInspListBox::InvalidateSelection() { FSelection->update(); }

QString TInspListBox::GetItemPath(int Index) const
{
    TPropItem* item = Model().GetPropItem(Index);
    return item ? item->GetPath() : QString();
}

void TInspListBox::ValidateExpandedItemPaths(QStringList& Paths)
{
    for (int i = 0; i < Count(); ++i) {
        TPropItem* item = Model().GetPropItem(i);
        if (!item->WasExpandable())
            continue;
        // Each expandable row is stored as "path=1" or "path=0". An existing entry for the same
        // path is replaced, so each path keeps one entry, and entries of rows not present now stay
        // in the list.
        const QString entry = item->GetPath() + "=" + (item->IsExpanded() ? "1" : "0");
        const QString key = item->GetPath() + "=";
        // The key ends in '=', so the key for path "A" does not match an entry for a path "AB".
        auto it = std::find_if(Paths.begin(), Paths.end(), [&](const QString& p) { return p.startsWith(key); });
        if (it != Paths.end())
            *it = entry;
        else
            Paths << entry;
    }
}

void TInspListBox::ReexpandItemPaths(const QStringList& Paths, bool ExpandNewRootLevels)
{
    if (Paths.isEmpty() && !ExpandNewRootLevels)
        return;
    for (int i = 0; i < Count(); ++i) {
        TPropItem* item = Model().GetPropItem(i);
        const QString key = item->GetPath() + "=";
        QString value;
        auto it = std::find_if(Paths.begin(), Paths.end(), [&](const QString& p) { return p.startsWith(key); });
        // A stored state wins. A root row without one is expanded when ExpandNewRootLevels is set;
        // any other expandable row without an entry is collapsed. Expanding inserts the row's
        // children right after it, so the loop visits them next and restores their state too.
        if (it != Paths.end())
            value = it->mid(key.size());
        else if (item->ItemLevel() == 0 && ExpandNewRootLevels)
            value = "1";
        if (item->IsExpandable() && item->IsExpanded() != (value == "1"))
            AdjustItem(i);
    }
}

void TInspListBox::EditFocus()
{
    // FInEditFocus blocks re-entry from the focus events that setFocus itself triggers.
    if (FInEditFocus || !isVisible() || !isEnabled())
        return;
    TFlagScope inFocus(FInEditFocus, true);
    // Focus goes to the edit box unless the name column was chosen (by Tab) or the edit box is
    // hidden or disabled; otherwise the frame takes it, and the incremental search starts empty.
    if (!FNamesSelected && FEdit->isVisible() && FEdit->isEnabled()) {
        FEdit->setFocus();
        // A selection saved by DoBeforeReset during an auto-update is put back, so typing
        // continues where it was.
        if (FSaveSelStart >= 0 && FSaveSelLength >= 0)
            FEdit->setSelection(FSaveSelStart, FSaveSelLength);
    } else {
        FSelectString.clear();
        if (FSelection->isVisible() && FSelection->isEnabled())
            FSelection->setFocus();
    }
}

void TInspListBox::AfterReexpandItem(int)
{
    if (FControlsHidden)
        ShowControls();
}

void TInspListBox::DoBeforeReset()
{
    // Saved before the rows are rebuilt: the scroll position, whether the edit box had focus and,
    // only during an auto-update with focus, its selection.
    FSaveTopIndex = TopIndex();
    FWasFocused = FEdit->hasFocus();
    if (FInAutoUpdate && FWasFocused) {
        FSaveSelStart = FEdit->selectionStart();
        FSaveSelLength = int(FEdit->selectedText().size());
    } else {
        FSaveSelStart = FSaveSelLength = -1;
    }
    FListButton->CloseUp(false);
    HideControls();
}

void TInspListBox::DoAfterReset()
{
    // The old top index comes back only if it still lies among the rows and does not scroll past
    // the last full page: with 50 rows and 10 visible, up to 40.
    if (FSaveTopIndex >= 0 && FSaveTopIndex < Count() &&
        FSaveTopIndex <= std::max(0, Count() - viewport()->height() / ItemHeight()))
        Model().SetTopIndex(FSaveTopIndex);
    ShowControls();
    if (FWasFocused) {
        EditFocus();
        FSaveSelStart = FSaveSelLength = -1;
    }
    // The next SelectItem rebuilds the controls even for the same index.
    FItemsReset = true;
}

void TInspListBox::BeforeAdjustItem(int) { HideControls(); }

void TInspListBox::AfterAdjustItem(int)
{
    if (FControlsHidden)
        ShowControls();
}

// Keys that act on the selected row call this first, so that the row is on screen when it changes.
void TInspListBox::BringSelectionIntoView()
{
    if (Populated() && !ItemIsVisible(ItemIndex()))
        SetItemIndex(ItemIndex());
}

void TInspListBox::EndTracking()
{
    FTrackMode = TTrackMode::tmNone;
}

// The selection moves only when pending typing was written or there was none; a refused value
// keeps the row.
void TInspListBox::StepSelection(int Delta)
{
    if (SetPropValue(true, true))
        SelectItem(ItemIndex() + Delta);
}

// ---------------------------------------------------------------------------------------
// Keys

void TInspListBox::EditKeyDown(TKey& Key, TShiftState Shift)
{
    if (!Populated())
        return;
    EndTracking();
    const TPropertyAttributes attrs = CurItem()->Attributes();
    switch (Key) {
    case Qt::Key_Delete:
        // Delete never starts auto-completion, and OnKeyDown does not see it. On a read-only,
        // revertable row that is neither a value list nor display-read-only, it reverts the value.
        FProcessChange = false;
        if (!attrs.Contains(paValueList) && !attrs.Contains(paDisplayReadOnly) && FEdit->isReadOnly() &&
            attrs.Contains(paRevertable)) {
            CurItem()->Revert();
            GetPropValue();
        }
        return;
    case Qt::Key_Down:
        // Alt+Down opens the row's dialog or custom drop-down through the double-click handler, or
        // else drops the value list, and consumes the key.
        if (Shift & ssAlt) {
            BringSelectionIntoView();
            if ((attrs.Contains(paDialog) && !attrs.Contains(paValueList)) || attrs.Contains(paCustomDropDown))
                DoEditDblClick(false);
            else
                FListButton->DropDown();
            Key = 0;
            return;
        }
        break;
    case Qt::Key_End:
    case Qt::Key_Home:
    case Qt::Key_Left:
    case Qt::Key_Right: BringSelectionIntoView(); break;
    default: break;
    }
    // Other keys, and Down without Alt, go on to the handler, which may consume them by setting
    // Key to 0.
    if (OnKeyDown)
        OnKeyDown(Key, Shift);
}

void TInspListBox::EditKeyPress(QChar& Key)
{
    if (!Populated())
        return;
    EndTracking();
    // The handler runs first and may consume the character by clearing it.
    if (OnEditKeyPress)
        OnEditKeyPress(Key);
    if (Key.isNull())
        return;
    // Backspace never starts auto-completion in a value list, so deleting a completed tail leaves
    // it deleted.
    FProcessChange = Key != InspChars::Backspace;
    if (Key == InspChars::Tab) {
        BringSelectionIntoView();
        // Tab moves to the name column; clearing Key keeps the edit box from handling it as well.
        FNamesSelected = true;
        FSelection->setFocus();
        Key = QChar();
    } else if (Key == InspChars::LineFeed) {
        BringSelectionIntoView();
        DoEditDblClick(true);
        Key = QChar();
    } else if (Key == InspChars::Enter) {
        BringSelectionIntoView();
        bool ok = false;
        {
            // Scoped: a rejected text must not keep the edit box from being refreshed.
            TFlagScope autoUpdate(FInAutoUpdate, true);
            ok = SetPropValue(true, true);
        }
        // After a successful write the stored value is read back; the auto-update flag has already
        // been restored by then, so the edit box shows that value.
        if (ok)
            GetPropValue();
        Key = QChar();
    } else if (Key == InspChars::Escape) {
        BringSelectionIntoView();
        FBufferString.clear(); // cancelled text is not committed later either
        // Escape returns the edit box to the text of the last fresh read; when nothing differs, it
        // only selects the text.
        if (FEdit->text() != FCancelValue) {
            SetEditTextQuietly(FCancelValue);
            // Only a value that changed meanwhile (an auto-update row) is written back.
            QString current;
            CurItem()->Prop()->GetValueForEdit(current);
            if (current != FCancelValue)
                SetPropValue(false, true);
            GetPropValue();
        }
        FEdit->selectAll();
        Key = QChar();
    } else {
        const TPropertyAttributes attrs = CurItem()->Attributes();
        // A read-only value list that accepts typed values completes to the first value beginning
        // with the text before the caret (or the selection start) plus the key. For example, "Tr"
        // with 'u' completes to "True" with "e" selected.
        if (attrs.Contains(paValueList) && attrs.Contains(paReadOnly) && attrs.Contains(paValueEditable) &&
            !attrs.Contains(paDisplayReadOnly)) {
            const bool wasReadOnly = FEdit->isReadOnly();
            // The read-only state is lifted while the completion changes the text, and put back
            // afterwards.
            FEdit->setReadOnly(false);
            const int caret = FEdit->hasSelectedText() ? FEdit->selectionStart() : FEdit->cursorPosition();
            QString prefix = FEdit->text().left(caret);
            if (Key == InspChars::Backspace)
                prefix.chop(1);
            else
                prefix += Key;
            // A Backspace that empties the prefix restores the value of the last read, all
            // selected.
            if (prefix.isEmpty()) {
                SetEditTextQuietly(FCancelValue);
                FEdit->selectAll();
                Key = QChar();
            } else if (AutoCompleteValue(prefix)) {
                Key = QChar();
            }
            FEdit->setReadOnly(wasReadOnly);
        }
    }
}

QStringList TInspListBox::EditorValues(TPropItem* Item)
{
    QStringList values;
    // Values are collected in the order the editor yields them; the wide interface is used when
    // present.
    const TGetStrProc add = [&](const QString& v) { values << v; };
    if (auto wide = Supports<IWideProperty10>(Item->Prop()))
        wide->GetValues(add);
    else
        Item->Prop()->GetValues(add);
    return values;
}

int TInspListBox::FindValueByPrefix(const QString& Prefix)
{
    // The list button's items are refilled on each call, so the index found is an index into those
    // items.
    FListButton->SetItems(EditorValues(CurItem()));
    return FindItemByPrefix(FListButton->Items(), Prefix);
}

bool TInspListBox::AutoCompleteValue(const QString& Prefix)
{
    const int i = FindValueByPrefix(Prefix);
    if (i < 0)
        return false;
    FListButton->SetItemIndex(i);
    const QString item = FListButton->Items()[i];
    FEdit->setText(item);
    // The completed tail is selected so the next character replaces it: prefix "ab" and value
    // "abcde" select 3 characters from position 2.
    FEdit->setSelection(int(Prefix.size()), int(item.size() - Prefix.size()));
    // Marked modified: a completion counts as typing to be written.
    FEdit->setModified(true);
    return true;
}

bool TInspListBox::BufferBelongsToCurrentRow() const
{
    TPropItem* item = CurItem();
    // The buffer belongs to this row only while the editor it was typed for still lives and is the
    // row's editor, and the path matches; a rebuilt row with a new editor at the same path does
    // not match.
    return item && !FBufferProp.expired() && FBufferProp.lock() == item->Prop() && FBufferPath == item->GetPath();
}

bool TInspListBox::BufferPending() const
{
    // A blank buffer, or one equal to what the edit box shows, counts as nothing pending.
    return !SysUtils::Trim(FBufferString).isEmpty() && FBufferString != FEdit->text() && BufferBelongsToCurrentRow();
}

void TInspListBox::BufferEditText()
{
    // When the value to go back to has changed since the last buffering, the buffer is emptied
    // instead of filled; the following change buffers again.
    if (FCancelValue != FBufferCancelValue)
        FBufferString.clear();
    else
        FBufferString = FEdit->text();
    FBufferCancelValue = FCancelValue;
    if (TPropItem* item = CurItem()) {
        FBufferProp = item->Prop();
        FBufferPath = item->GetPath();
    }
}

void TInspListBox::EditChange()
{
    // Changes made by the code keep the buffer, unless the row's value changed since it was
    // buffered.
    if (FUpdatingEdit) {
        if (FBufferCancelValue != FCancelValue)
            FBufferString.clear();
    } else {
        BufferEditText();
    }
    // Changes made during a read or write of the property are the list's own and trigger nothing
    // more.
    if (InPropAccess() || !CurItem())
        return;
    BringSelectionIntoView();
    TPropItem* item = CurItem();
    const TPropertyAttributes attrs = item->Attributes();
    // An auto-update row writes every change at once; the flag keeps GetPropValue from replacing
    // the text being typed.
    if (attrs.Contains(paAutoUpdate)) {
        TFlagScope autoUpdate(FInAutoUpdate, true);
        SetPropValue(false, true);
    } else if (FProcessChange && !FStillProcessingChange && !FUpdatingEdit && attrs.Contains(paValueList) &&
               item->AutoFill()) {
        FPendingAutoComplete = true;
        // Inside a key press, the completion waits for TPropInspEdit::keyPressEvent to run it once
        // the caret has moved.
        if (!FInEditKey)
            RunPendingAutoComplete();
    }
}

void TInspListBox::RunPendingAutoComplete()
{
    if (!FPendingAutoComplete)
        return;
    // Cleared before running, so a change during the completion cannot run it a second time.
    FPendingAutoComplete = false;
    if (!CurItem())
        return;
    // FStillProcessingChange keeps the text set by AutoCompleteValue from scheduling another
    // completion.
    TFlagScope processing(FStillProcessingChange, true);
    AutoCompleteValue(FEdit->text());
}

void TInspListBox::EditKillFocus()
{
    // Text typed before a refresh replaced the edit content still goes in, into its own row.
    if (BufferPending()) {
        // The buffer is copied and cleared first, so that it is no longer pending when
        // SetPropValue runs.
        const QString text = FBufferString;
        SetEditTextQuietly(text);
        FBufferString.clear();
        // Written without the modified check, because setText leaves the line edit unmodified.
        SetPropValue(false, true);
    }
}

void TInspListBox::EditEnter()
{
    if (FHighlightOnSelect)
        FEdit->selectAll();
    else
        FEdit->setCursorPosition(0);
}

void TInspListBox::DoEditDblClick(bool DblClick)
{
    if (OnEditDblClick)
        OnEditDblClick(DblClick);
}

void TInspListBox::SelectionKeyDown(TKey& Key, TShiftState Shift)
{
    if (!Populated())
        return;
    EndTracking();
    TPropItem* item = CurItem();
    // Left collapses an expanded row and otherwise moves up; Right expands a collapsed expandable
    // row and otherwise moves down.
    if (Key == Qt::Key_Left) {
        if (item->IsExpanded()) {
            AdjustItem(ItemIndex());
            Key = 0;
        } else {
            Key = Qt::Key_Up;
        }
    } else if (Key == Qt::Key_Right) {
        if (!item->IsExpanded() && item->IsExpandable()) {
            AdjustItem(ItemIndex());
            Key = 0;
        } else {
            Key = Qt::Key_Down;
        }
    }
    // Paging, Up, Down and F1 go to EditKeyDown and its OnKeyDown handler as if pressed in the
    // edit box, and are consumed here.
    if (Key == Qt::Key_PageUp || Key == Qt::Key_PageDown || Key == Qt::Key_Up || Key == Qt::Key_Down ||
        Key == Qt::Key_F1) {
        EditKeyDown(Key, Shift);
        Key = 0;
    }
    if (OnSelectionKeyDown)
        OnSelectionKeyDown(Key, Shift);
    // A consumed key ends the incremental search: its text and caret are cleared.
    if (Key == 0) {
        FSelectString.clear();
        FSelection->SetCaretX(-1);
    }
}

void TInspListBox::SelectionKeyPress(QChar& Key)
{
    if (!Populated())
        return;
    EndTracking();
    if (OnSelectionKeyPress)
        OnSelectionKeyPress(Key);
    if (Key.isNull())
        return;
    const int index = ItemIndex();
    TPropItem* item = CurItem();
    if (Key == InspChars::Backspace || Key == InspChars::Escape) {
        // Backspace shortens the search by one character and searches again; Escape drops the
        // search.
        if (!FSelectString.isEmpty()) {
            if (Key == InspChars::Backspace) {
                const QString shorter = FSelectString.left(FSelectString.size() - 1);
                FSelectString.clear();
                if (shorter.isEmpty())
                    FSelection->SetCaretX(-1);
                else
                    IncrementalSelect(shorter);
            } else {
                FSelectString.clear();
                FSelection->SetCaretX(-1);
            }
        } else if (TPropItem* parentRow = item->Parent()) {
            const int parentIndex = Model().IndexOf(parentRow);
            SelectItem(parentIndex);
            AdjustItem(parentIndex);
        } else if (Key == InspChars::Backspace) {
            SelectItem(0);
        } else {
            FNamesSelected = false;
            EditFocus();
        }
    } else if (Key == InspChars::Tab || Key == InspChars::LineFeed || Key == InspChars::Enter) {
        FNamesSelected = false;
        EditFocus();
        if (Key == InspChars::LineFeed)
            DoEditDblClick(false);
    } else if (Key == ' ' || Key == '(' || Key == ')' || Key.isLetterOrNumber() || Key == '_') {
        IncrementalSelect(FSelectString + Key);
    } else if (Key == '+') {
        if (!item->IsExpanded())
            AdjustItem(index);
    } else if (Key == '-') {
        if (item->IsExpanded())
            AdjustItem(index);
    } else if (Key == '.') {
        if (!item->IsExpanded())
            AdjustItem(index);
        TPropItem* next = Model().GetPropItem(index + 1);
        if (next && next->Parent() == Model().GetPropItem(index)) {
            SelectItem(index + 1);
            FSelectString.clear();
        }
    }
    // Every character that gets this far is consumed.
    Key = QChar();
}

void TInspListBox::IncrementalSelect(const QString& S)
{
    const int cur = ItemIndex();
    TPropItem* item = CurItem();
    if (!item)
        return;
    const int level = item->ItemLevel();
    int start = cur;
    // The search covers the current row's siblings: back past every preceding row at this level or
    // deeper, then forward until a shallower row ends the run.
    while (start > 0 && Model().GetPropItem(start - 1)->ItemLevel() >= level)
        --start;
    for (int i = start; i < Count(); ++i) {
        TPropItem* row = Model().GetPropItem(i);
        if (row->ItemLevel() < level)
            break;
        if (row->ItemLevel() != level || !StartsWithTextPrefix(row->GetName(), S))
            continue;
        SelectItem(i);
        // The search text is taken from the matched row's name at the typed length. The caret
        // stands after it, at the level indent plus the expand box plus the text width plus 2.
        FSelectString = row->GetName().left(S.size());
        const int x = Model().LevelIndent(level) + TPropListModel::ExpandBoxSize() +
                      QFontMetrics(font()).horizontalAdvance(FSelectString) + 2;
        FSelection->SetCaretX(x);
        return;
    }
}

// ---------------------------------------------------------------------------------------
// Mouse

void TInspListBox::mousePressEvent(QMouseEvent* Event)
{
    Guarded([&] {
        FListButton->CloseUp(false);
        if (!Populated())
            return;
        const QPoint pos = Event->position().toPoint();
        const int under = ItemAtPos(pos);
        // The editor's own mouse handling comes first (not in a read-only grid). The Boolean
        // check box only notes the press: the click goes on as any other, and the box toggles
        // on the release.
        ForgetEditorPress();
        if (under >= 0 && !FReadOnly && EditorPress(under, Event))
            return;
        if (Event->button() != Qt::LeftButton)
            return;
        // Text typed in the selected row goes in before anything else; when it is refused,
        // the click is abandoned (no editor sees its release).
        if (!SetPropValue(true, true)) {
            ForgetEditorPress();
            return;
        }
        // A press within 2 pixels of the divider starts resizing. FDragDelta keeps the offset so
        // the divider does not jump: a press at 118 with the divider at 120 keeps a delta of 2.
        if (std::abs(pos.x() - Middle()) < 3) {
            FDragDelta = Middle() - pos.x();
            FDragPos = Middle();
            FTrackMode = TTrackMode::tmResize;
            return;
        }
        ListMouseDown(Event);
    });
}

void TInspListBox::ListMouseDown(QMouseEvent* Event)
{
    FNamesSelected = false;
    const QPoint pos = Event->position().toPoint();
    const int oldTop = TopIndex();
    // The row comes from the press position: with top 5, row height 18 and y = 40, 5 + 40/18 gives
    // row 7.
    const int row = TopIndex() + pos.y() / ItemHeight();
    SetTopIndex(oldTop);
    SelectItem(row);
    TPropItem* item = CurItem();
    // A press on the expand box of the row just selected toggles it, then selects the row now
    // under the pointer.
    if (item && item->IsOverExpandBox(pos.x(), pos.y()) && ItemIndex() == row) {
        AdjustItem(row);
        SelectItem(TopIndex() + pos.y() / ItemHeight());
        return;
    }
    EditFocus();
    // Stamped for TPropInspEdit: a click on the edit box within the double-click time counts as a
    // double-click.
    FEdit->ClickTime = FClock.elapsed();
    // Drag-selection starts only with the left button held over existing rows.
    if ((Event->buttons() & Qt::LeftButton) && pos.y() < (Count() - TopIndex()) * ItemHeight())
        FTrackMode = TTrackMode::tmSelect;
}

void TInspListBox::UpdateMiddleDrag(int NewMiddle)
{
    // When the divider moves, everything from the leftmost of its old and new positions to the
    // right edge is repainted.
    if (NewMiddle == Middle())
        return;
    const int from = std::min(Middle(), NewMiddle);
    SetMiddle(NewMiddle);
    PositionControls();
    viewport()->update(QRect(from, 0, viewport()->width() - from, viewport()->height()));
    FSelection->update();
}

void TInspListBox::mouseMoveEvent(QMouseEvent* Event)
{
    Guarded([&] {
        const QPoint pos = Event->position().toPoint();
        switch (FTrackMode) {
        case TTrackMode::tmSelect: {
            int y = pos.y();
            // Above the viewport the target is the row before the top, so dragging upward scrolls
            // one row at a time; below it, the row at the viewport's bottom edge.
            if (y < 0)
                y = -ItemHeight();
            else if (y > viewport()->height())
                y = viewport()->height();
            SelectItem(TopIndex() + (y < 0 ? -1 : y / ItemHeight()));
            return;
        }
        // The divider follows the pointer plus the press offset, clamped by the model.
        case TTrackMode::tmResize: UpdateMiddleDrag(Model().ClampMiddle(pos.x() + FDragDelta)); return;
        case TTrackMode::tmNone: break;
        }
        const int x = pos.x();
        // The split cursor shows within 2 pixels of the divider, but not in the outer 2 pixels of
        // the viewport.
        if (x > 1 && x <= viewport()->width() - 2 && std::abs(x - Middle()) < 3)
            viewport()->setCursor(Qt::SplitHCursor);
        else
            viewport()->unsetCursor();
        // The hint hides once the pointer leaves the cell it was shown for.
        if (FHint && FHint->isVisible() && !FHintCell.contains(pos))
            FHint->hide();
    });
    TCustomPropListBox::mouseMoveEvent(Event);
}

void TInspListBox::ListMouseUp(QMouseEvent* Event, bool EditorHandled)
{
    EndTracking();
    FDragDelta = 0;
    TCustomPropListBox::ListMouseUp(Event, EditorHandled);
}

void TInspListBox::mouseDoubleClickEvent(QMouseEvent* Event)
{
    Guarded([&] {
        const QPoint pos = Event->position().toPoint();
        const int row = ItemAtPos(pos);
        // A double-click below the rows is handled as a press.
        if (row < 0) {
            mousePressEvent(Event);
            return;
        }
        // The row's editor has the first say (as with a press, not in a read-only grid); one
        // that takes the double-click also gets its release.
        ForgetEditorPress();
        if (!FReadOnly) {
            if (EditorPress(row, Event, ssDouble))
                return;
            ForgetEditorPress();
        }
        // Otherwise the double-click toggles the row's expansion and then runs OnDblClick.
        AdjustItem(row);
        Guarded([this] {
            if (OnDblClick)
                OnDblClick();
        });
    });
}

void TInspListBox::Help()
{
    // OnHelp serves a list that has rows. Otherwise the help context goes to the installed viewer,
    // when both are set.
    if (Count() > 0 && OnHelp) {
        OnHelp();
        return;
    }
    if (FHelpContext != 0 && HelpContextViewer())
        HelpContextViewer()(FHelpContext);
}

void TInspListBox::keyPressEvent(QKeyEvent* Event)
{
    if (IsHelpKey(Event->key(), Event->modifiers())) {
        Event->accept();
        Guarded([this] { Help(); });
        return;
    }
    TCustomPropListBox::keyPressEvent(Event);
}

bool TInspListBox::event(QEvent* Event)
{
    // A help event (what's-this) on the list or any of its parts that did not take it.
    if (Event->type() == QEvent::WhatsThis) {
        Event->accept();
        Guarded([this] { Help(); });
        return true;
    }
    return TCustomPropListBox::event(Event);
}

void TInspListBox::wheelEvent(QWheelEvent* Event)
{
    // Accepted at once so the wheel never scrolls a parent, even when nothing scrolls here.
    Event->accept();
    Guarded([&] {
        if (FHint)
            FHint->hide();
        // Only the vertical wheel scrolls: a horizontal tilt has no vertical step.
        if (FListButton->Dropped() || Event->angleDelta().y() == 0)
            return;
        const bool down = Event->angleDelta().y() < 0;
        // Shift with the wheel moves the selection as Up or Down in the edit box, Ctrl scrolls a
        // page, and the plain wheel scrolls by the system's line count, such as 3 rows a notch.
        if (Event->modifiers() & Qt::ShiftModifier) {
            TKey key = down ? Qt::Key_Down : Qt::Key_Up;
            EditKeyDown(key, 0);
        } else if (Event->modifiers() & Qt::ControlModifier) {
            SetTopIndex(TopIndex() + (down ? 1 : -1) * ItemVisibleCount());
        } else {
            SetTopIndex(TopIndex() + (down ? 1 : -1) * QApplication::wheelScrollLines());
        }
    });
}

void TInspListBox::resizeEvent(QResizeEvent* Event)
{
    TCustomPropListBox::resizeEvent(Event);
    Guarded([this] { PositionControls(); });
}

void TInspListBox::scrollContentsBy(int dx, int dy)
{
    TCustomPropListBox::scrollContentsBy(dx, dy);
    if (!FControlsHidden && Populated()) {
        PositionControls();
        // After scrolling, the frame moves with its row and hides when the row leaves the view.
        FSelection->setVisible(ItemIsVisible(ItemIndex()));
    }
}


// ---------------------------------------------------------------------------------------
// The drop-down list of values

void TInspListBox::ListButtonDropDown(bool& CanDrop)
{
    TPropItem* item = CurItem();
    if (!item) {
        CanDrop = false;
        return;
    }
    const TPropertyAttributes attrs = item->Attributes();
    // The list drops only for a value list without a custom drop-down that is not
    // display-read-only. The values are fetched now, and the current text is marked in the list,
    // or -1 when absent.
    CanDrop = attrs.Contains(paValueList) && !attrs.Contains(paCustomDropDown) && !attrs.Contains(paDisplayReadOnly);
    if (!CanDrop)
        return;
    FListButton->SetItems(EditorValues(item));
    FListButton->SetItemIndex(int(FListButton->Items().indexOf(FEdit->text())));
}

void TInspListBox::ListButtonAccept()
{
    const int i = FListButton->ItemIndex();
    if (i >= 0) {
        // The chosen value is written as an auto-update, then read back with the flag restored, so
        // the edit box shows the stored result even when the write was refused.
        SetEditTextQuietly(FListButton->Items()[i]);
        TFlagScope autoUpdate(FInAutoUpdate, true);
        SetPropValue(false, true);
    }
    GetPropValue();
    EditFocus();
}

void TInspListBox::ListButtonCancel()
{
    // The value is read again; the text typed before the list opened is dropped, also from
    // the typing buffer, so that leaving the edit box later does not write it.
    FBufferString.clear();
    GetPropValue();
    EditFocus();
}

void TInspListBox::ListButtonClick()
{
    if (OnListButtonClick)
        OnListButtonClick();
    else
        DoEditDblClick(false);
}

void TInspListBox::DrawListItem(int Index, TCanvas& Canvas, const TRect& Rect, bool Selected)
{
    AssignQFont(Canvas.Font(), font());
    Canvas.Font().SetColor(Selected ? clHighlightText : clWindowText);
    // System colours, reversed for the selected entry. An editor with its own list drawing
    // receives this prepared canvas and draws the whole entry itself.
    Canvas.Brush().SetColor(ColorToRGB(Selected ? clHighlight : clWindow));
    Canvas.Pen().SetColor(ColorToRGB(clWindowText));
    Canvas.Pen().SetWidth(1);
    Canvas.Pen().SetStyle(TPenStyle::psSolid);
    const QString value = FListButton->Items().value(Index);
    TPropItem* item = CurItem();
    if (auto drawing = item ? Supports<ICustomPropertyListDrawing>(item->Prop()) : nullptr) {
        drawing->ListDrawValue(value, &Canvas, Rect, Selected);
        return;
    }
    Canvas.FillRect(Rect);
    // Plain entries are indented by PlainListTextLeft and drawn on one line, centred vertically.
    TRect r(Rect.Left + PlainListTextLeft(), Rect.Top, Rect.Right, Rect.Bottom);
    Canvas.SetBkMode(TRANSPARENT);
    Canvas.DrawText(value, r, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

namespace {
// Measures through an editor on a canvas in the list's font.
template <class F> void MeasureWith(const QFont& Font, F Measure)
{
    // A 1×1 bitmap only supplies a canvas whose font the editor can measure with.
    TBitmap bmp;
    bmp.SetSize(1, 1);
    TCanvas canvas(&bmp);
    AssignQFont(canvas.Font(), Font);
    Measure(canvas);
}
} // namespace

void TInspListBox::MeasureListItemWidth(int Index, int& Width)
{
    TPropItem* item = CurItem();
    if (auto drawing = item ? Supports<ICustomPropertyListDrawing>(item->Prop()) : nullptr)
        MeasureWith(font(), [&](TCanvas& c) { drawing->ListMeasureWidth(FListButton->Items().value(Index), &c, Width); });
    else
        Width += PlainListTextLeft();
}

void TInspListBox::MeasureListItemHeight(int Index, int& Height)
{
    TPropItem* item = CurItem();
    if (auto drawing = item ? Supports<ICustomPropertyListDrawing>(item->Prop()) : nullptr)
        MeasureWith(font(), [&](TCanvas& c) { drawing->ListMeasureHeight(FListButton->Items().value(Index), &c, Height); });
}

// ---------------------------------------------------------------------------------------
// In-place hints

bool TInspListBox::viewportEvent(QEvent* Event)
{
    // A what's-this event on the viewport goes to the list's own event handling, which answers it
    // with help.
    if (Event->type() == QEvent::WhatsThis)
        return event(Event);
    // The hint hides when the pointer leaves the viewport.
    if (Event->type() == QEvent::Leave && FHint)
        FHint->hide();
    return TCustomPropListBox::viewportEvent(Event);
}

void TInspListBox::ShowListHint(QHelpEvent* Event)
{
    const QPoint pos = Event->pos();
    const int row = ItemAtPos(pos);
    TPropItem* item = Model().GetPropItem(row);
    auto hide = [this] {
        if (FHint)
            FHint->hide();
    };
    if (!item)
        return hide();
    const TRect rowRect = ItemRect(row);
    const TPropertyAttributes attrs = item->Attributes();
    const int cw = viewport()->width();
    QString text;
    QRect cell;
    int offset = 0;
    TFontStyles style = 0;
    // The name column, or a full-width name, hints the name. The 2-pixel strip at the divider
    // hints nothing. The value column hints the value, except for the selected row, which has its
    // edit box, and for values that differ across the selection.
    if (attrs.Contains(paFullWidthName) || pos.x() < Middle()) {
        text = item->GetName();
        cell = QRect(0, rowRect.Top, attrs.Contains(paFullWidthName) ? cw : Middle(), ItemHeight());
        // The name text starts after the level indent and the expand box, so that offset counts
        // toward the fit.
        offset = Model().LevelIndent(item->ItemLevel()) + TPropListModel::ExpandBoxSize();
    } else if (pos.x() <= Middle() + 1) {
        return hide();
    } else {
        if (row == ItemIndex() || !item->Prop()->AllEqual())
            return hide();
        text = item->GetValue();
        const TValueCell value = ValueCellOf(item->Prop(), rowRect);
        // The value text starts after the part a custom-drawing editor paints, or else 2 pixels
        // right of the divider.
        const int left = Supports<ICustomPropertyDrawing80>(item->Prop()) ? value.Area.Right : Middle() + 2;
        cell = QRect(left, rowRect.Top, cw - left, ItemHeight());
        // The row painter's rule: a non-default value in the non-default style.
        auto p70 = Supports<IProperty70>(item->Prop());
        if (p70 && !attrs.Contains(paDisplayReadOnly) && !p70->IsDefaultValue())
            style = Colors().NonDefaultFontStyle;
    }
    FHintFontStyle = style;
    const QString original = text;
    if (OnGetHintString)
        OnGetHintString(text, TRect::FromQRect(cell));
    // A handler that changes the text, ignoring case, always gets a hint.
    const bool changed = !SysUtils::SameText(text, original);
    // Whether the text fits is measured as the cell draws it: in the list's font.
    QFont f = font();
    f.setBold(style & fsBold);
    f.setItalic(style & fsItalic);
    const int width = QFontMetrics(f).horizontalAdvance(text);
    // The hint is skipped only when the text is unchanged, fits its cell and the row ends inside
    // the viewport; a row cut off at the bottom gets a hint even when its text fits.
    if (!changed && width + offset <= cell.width() && cell.bottom() < viewport()->height())
        return hide();
    if (!FHint)
        FHint = new TPropertyHintWindow(this);
    FHint->SetFontStyle(FHintFontStyle);
    FHintCell = cell;
    // As wide as the text in the hint's own font, so that it is not wrapped.
    const int hintWidth = QFontMetrics(FHint->HintFont()).horizontalAdvance(text);
    // The width limit is the text's width plus 1, so CalcHintRect keeps the text on one line; the
    // hint is placed 2 pixels up and left of where the cell's text begins.
    FHint->ActivateHint(viewport()->mapToGlobal(cell.topLeft() + QPoint(offset - 2, -2)), text, hintWidth + 1);
}
