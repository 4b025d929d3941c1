/*
 * Runs the popup windows of the runtime: menus with sub-menus, drop-down lists, and the drop-down
 * edits that open them. A popup builds its rows, then Popup maps its owner's rectangle to global
 * coordinates, places the window with PlacePopup and pushes it on a shared stack of open popups.
 * The stack gives Top, and PressOutside walks it from the top down. On hide, each popup leaves the
 * stack and calls OnClose once. Menus link to each other through FParentMenu and FSubMenu, and a
 * hover timer opens sub-menus. The free Open functions refuse to run without a QApplication.
 */
#include "fmx/runtime/PopupForm.h"

#include "vcl/ExceptionGuard.h"

#include <QApplication>
#include <QBitmap>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <qpa/qplatformnativeinterface.h>
#include <algorithm>
#include <cmath>

namespace {

// Open popups in the order they were shown: the back is the topmost, which Top returns and
// PressOutside visits first.
std::vector<TPopupForm*>& OpenPopups()
{
    static std::vector<TPopupForm*> open;
    return open;
}

// Removes every entry for the popup, so calling it a second time (hideEvent, then the destructor)
// finds nothing to remove.
void Forget(TPopupForm* popup)
{
    auto& open = OpenPopups();
    open.erase(std::remove(open.begin(), open.end(), popup), open.end());
}

// Popups are windows: a tree hosted without a widget application (a test, the fuzzer) opens none.
bool CanOpenPopups() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

// The insets of a style's 'content' part in a control of Size (zero without one).
QMarginsF ContentInsets(TStyledControl& control, const QSizeF& size)
{
    // The size is set and the control realigned before the scene is prepared, so the content part
    // is measured at this size.
    control.SetSize(size.width(), size.height());
    control.Realign();
    TSceneNode* scene = control.PrepareScene();
    const TSceneNode* content = scene ? scene->FindStyleResource("content") : nullptr;
    if (!content)
        return {};
    const QRectF r = SceneRect(*content);
    // Example: a content rect of (4,4)-(196,196) in a 200x200 control gives insets of 4 on every
    // side.
    return {r.left(), r.top(), size.width() - r.right(), size.height() - r.bottom()};
}

// A row of a menu: the caption as wide as its text (a style's caption part lies at the left
// with a width of its own) and no shortcut.
class TMenuRow : public TTextControl {
public:
    explicit TMenuRow(TFmxControl* parent) : TTextControl(QStringLiteral("TMenuItem"), {"menuitemstyle"}, parent) {}

    // The width the row needs to show its caption and the parts at its right.
    double NeededWidth()
    {
        // Measures the scene at the row's current bounds; the menu constructor first gives every
        // row a provisional width of 400 so that the right-aligned parts have room.
        TSceneNode* scene = PrepareScene();
        const TSceneNode* text = scene ? scene->FindStyleResource("text") : nullptr;
        if (!text)
            return 0;
        const double width = BoundsRect().width();
        // Starting at the full width means a row with no right-aligned parts adds nothing for
        // them.
        double tail = width;
        for (int i = 0; i < scene->ChildCount(); ++i) {
            const TSceneNode& c = scene->Child(i);
            const auto align = TAlignLayout(c.EnumIndex("Align"));
            // A part counts when it has no Visible property or when that property is true; tail
            // ends at the leftmost left edge of such parts.
            if ((align == TAlignLayout::Right || align == TAlignLayout::MostRight) && (!c.Has("Visible") || c.Boolean("Visible")))
                tail = std::min(tail, c.BoundsRect.left());
        }
        // A left-aligned caption already has its text's width (set in ApplyData), so its right
        // edge is enough; any other caption gets the text advance added to its left edge.
        const double textRight = TAlignLayout(text->EnumIndex("Align")) == TAlignLayout::Left
                                     ? SceneRect(*text).right()
                                     : SceneRect(*text).left() + QFontMetricsF(FontOf(*text)).horizontalAdvance(Text());
        // Example: textRight 60 in a 400-wide row whose rightmost parts start at 370 gives 60 + 8
        // + 30 = 98.
        return textRight + 8 + (width - tail);
    }

protected:
    void ApplyData(TSceneNode& root) override
    {
        TTextControl::ApplyData(root);
        // Menu rows never show a shortcut, whatever the style holds.
        if (TSceneNode* shortcut = root.FindStyleResource("shortcut"))
            shortcut->SetBoolean("Visible", false);
        TSceneNode* text = root.FindStyleResource("text");
        if (text && TAlignLayout(text->EnumIndex("Align")) == TAlignLayout::Left)
            text->SetFloat("Width", std::ceil(QFontMetricsF(FontOf(*text)).horizontalAdvance(Text())) + 2);
    }
};

} // namespace

// --- TPopupForm

TPopupForm::TPopupForm(TFmxControl& owner) : TFmxForm(owner.Form()), FOwner(owner)
{
    // Qt::Popup gives the window Qt's popup behaviour: it takes mouse presses outside itself,
    // which reach mousePressEvent.
    setWindowFlags(Qt::Popup);
    // A translucent background lets the transparent fill in PaintBackground show what lies under
    // the window.
    setAttribute(Qt::WA_TranslucentBackground);
    // Closing deletes the popup, so callers must not keep raw pointers to it; PressOutside and the
    // menus hold QPointers.
    setAttribute(Qt::WA_DeleteOnClose);
    // The owner's forced scale, else the screen's own, as the owner.
    const TFmxForm* form = owner.Form();
    SetForcedScale(form ? form->ForcedScale() : owner.Scale());
}

// Also covers a popup deleted without a hide event.
TPopupForm::~TPopupForm() { Forget(this); }

QPointF PlacePopup(const QRectF& owner, const QPointF& at, const QSizeF& size, const QRectF& area)
{
    double x = at.x(), y = at.y();
    // A popup opened at or past the owner's right edge (0.5 allows for rounding) flips to the
    // owner's left; any other popup shifts left until it fits.
    if (x + size.width() > area.right())
        x = at.x() >= owner.right() - 0.5 ? owner.left() - size.width() : area.right() - size.width();
    // Example: owner (100,580)-(200,600), at (100,600), height 300, area bottom 768: 900 > 768 and
    // 600 ≥ 599.5, so y = 580 - 300 = 280.
    if (y + size.height() > area.bottom())
        y = at.y() >= owner.bottom() - 0.5 ? owner.top() - size.height() : area.bottom() - size.height();
    // Where the other side has no room either, it keeps to the area's top left.
    x = std::max(x, area.left());
    // Applied after the flips, so a popup flipped above a too-low owner past the top stops at the
    // area's top.
    y = std::max(y, area.top());
    return {x, y};
}

void TPopupForm::Popup(const QPointF& at, const QRectF& anchor)
{
    TFmxForm* form = FOwner.Form();
    // Owner-local logical point to absolute, then to the form's widget and on to the screen;
    // without a form the absolute point is used unchanged.
    auto global = [&](const QPointF& local) {
        const QPointF p = FOwner.LocalToAbsolute(local);
        return form ? QPointF(form->mapToGlobal(form->ToWidget(p))) : p;
    };
    // An empty anchor stands for the owner's whole bounds in its own coordinates.
    const QRectF part = anchor.isEmpty() ? QRectF(QPointF(), FOwner.BoundsRect().size()) : anchor;
    const QRectF owner(global(part.topLeft()), global(part.bottomRight()));
    // Kept for PressOutside, which stops a press here from reaching the opener and opening the
    // popup again.
    FOpener = owner.toAlignedRect();
    const QPointF want = global(at);
    // Prefers the screen under the wanted point, then the form's screen, then the primary one.
    const QScreen* screen = QGuiApplication::screenAt(want.toPoint());
    if (!screen)
        screen = form ? form->screen() : QGuiApplication::primaryScreen();
    // With no screen at all the area equals the popup's own rectangle at want, so PlacePopup
    // leaves it exactly there.
    const QRectF area = screen ? QRectF(screen->availableGeometry()) : QRectF(want, size());
    // Its client area, the part it paints, goes there (a frame, where a platform adds one, lies round it).
    setGeometry(QRect(PlacePopup(owner, want, size(), area).toPoint(), size()));
    // The popup has the mouse from now on.
    if (form)
        form->ControlHost().LoseMouse();
    // Pushed before show, so the popup is already Top during its show and focus handling.
    OpenPopups().push_back(this);
    // The mask is taken before show, so an unblended window never appears with black corners.
    if (!TranslucencyBlended())
        ClipToPainted();
    show();
    setFocus();
}

bool TPopupForm::TranslucencyBlended()
{
    // Only the xcb platform is checked; every other platform counts as blending.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return true;
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    QScreen* screen = QGuiApplication::primaryScreen();
    // A non-null answer for 'compositingenabled' counts as a running compositor.
    return native && screen && native->nativeResourceForScreen("compositingenabled", screen);
}

void TPopupForm::ClipToPainted()
{
    // Lays the tree out first, so the rendered pixels match what the window will paint.
    ControlHost().UpdateLayout();
    const double ratio = devicePixelRatioF();
    // The image is in device pixels; setting its ratio lets render draw in logical coordinates.
    QImage image((QSizeF(size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    QImage opaque = image.createAlphaMask(Qt::ThresholdAlphaDither);
    // Example: a 300x400 popup at ratio 2 renders a 600x800 mask, which is scaled back to 300x400,
    // the widget's size.
    if (opaque.size() != size())
        opaque = opaque.scaled(size());
    setMask(QBitmap::fromImage(opaque));
}

TPopupForm* TPopupForm::Top() { return OpenPopups().empty() ? nullptr : OpenPopups().back(); }

void TPopupForm::SetRowIndex(int index)
{
    // The old highlight is cleared only if it still names a row.
    if (FCurrent >= 0 && FCurrent < RowCount())
        Row(FCurrent)->SetState(&TControlState::IsSelected, false);
    // Any out-of-range index means none; for example 5 with three rows gives -1, as does -1
    // itself.
    FCurrent = index >= 0 && index < RowCount() ? index : -1;
    if (FCurrent < 0)
        return;
    Row(FCurrent)->SetState(&TControlState::IsSelected, true);
    // ShowRow does nothing in the base; the list popup scrolls to the row.
    ShowRow(FCurrent);
}

void TPopupForm::Step(int step)
{
    const int n = RowCount();
    // With no highlight, Down starts just before row 0 and Up just past the last row, so the first
    // step lands on the first or the last row.
    int i = FCurrent < 0 ? (step > 0 ? -1 : n) : FCurrent;
    // At most n tries: if every row is disabled the highlight stays as it was, and with no rows
    // the loop never runs, so there is no modulo by zero.
    for (int tries = 0; tries < n; ++tries) {
        // Wraps negatives too: n = 4, i = 0, step -1 gives ((-1 % 4) + 4) % 4 = 3.
        i = ((i + step) % n + n) % n;
        if (Row(i)->Enabled()) {
            SetRowIndex(i);
            return;
        }
    }
}

int TPopupForm::RowAt(const QPointF& logical) const
{
    // Climbs from the control hit through its parents, so a press on a row's inner part still
    // finds the row; ControlHost is non-const, hence the cast.
    for (TFmxControl* c = const_cast<TPopupForm*>(this)->ControlHost().ObjectAtPoint(logical); c; c = c->Parent())
        for (int i = 0; i < RowCount(); ++i)
            if (Row(i) == c)
                return i;
    return -1;
}

void TPopupForm::PaintBackground(QPainter& painter, const QRect& rect)
{
    // Source mode replaces the pixels with transparent ones instead of blending onto them; the
    // normal mode is restored afterwards for the style's drawing.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect, Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void TPopupForm::keyPressEvent(QKeyEvent* e)
{
    Guarded([&] {
        const int key = e->key();
        // Menus take Left and Right here before the common keys apply.
        if (PopupKey(key))
            return;
        // The keys that drop a list down take it up again.
        if (key == Qt::Key_F4 || (key == Qt::Key_Up && (e->modifiers() & Qt::AltModifier))) {
            close();
            return;
        }
        switch (key) {
        case Qt::Key_Up: Step(-1); break;
        case Qt::Key_Down: Step(1); break;
        // Clearing the highlight first makes Step land on the first enabled row; End lands on the
        // last.
        case Qt::Key_Home: SetRowIndex(-1), Step(1); break;
        case Qt::Key_End: SetRowIndex(-1), Step(-1); break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter does nothing without an enabled highlighted row.
            if (FCurrent >= 0 && Row(FCurrent)->Enabled())
                Choose(FCurrent);
            break;
        case Qt::Key_Escape: close(); break;
        default: break;
        }
    });
}

void TPopupForm::mousePressEvent(QMouseEvent* e)
{
    // Presses inside go to the form's controls; presses outside reach here only because the popup
    // has the mouse.
    if (rect().contains(e->position().toPoint()))
        TFmxForm::mousePressEvent(e);
    else
        Guarded([&] { PressOutside(*e); });
}

void TPopupForm::PressOutside(QMouseEvent& e)
{
    const QPoint global = e.globalPosition().toPoint();
    // QPointers, because closing deletes popups and their hide events edit the shared stack while
    // this runs.
    std::vector<QPointer<TPopupForm>> open(OpenPopups().begin(), OpenPopups().end());
    // From the topmost popup down, the first other visible popup under the press receives it.
    for (auto under = open.rbegin(); under != open.rend(); ++under)
        if (*under && *under != this && (*under)->isVisible() && (*under)->geometry().contains(global)) {
            // Closes every popup above the one under the press, including this one.
            for (auto above = open.rbegin(); above != under; ++above)
                if (*above)
                    (*above)->close();
            TPopupForm* menu = *under;
            // The press is rebuilt in the lower popup's own coordinates, so its rows see it as a
            // local press.
            QMouseEvent press(e.type(), menu->mapFromGlobal(e.globalPosition()), e.globalPosition(), e.button(), e.buttons(),
                              e.modifiers());
            QCoreApplication::sendEvent(menu, &press);
            return;
        }
    // Whether the press lies on the part of an owner that any open popup was opened from.
    const bool onOpener =
        std::any_of(open.begin(), open.end(), [&](const QPointer<TPopupForm>& p) { return p && p->FOpener.contains(global); });
    // Every popup closes, topmost first.
    for (auto p = open.rbegin(); p != open.rend(); ++p)
        if (*p) {
            (*p)->setAttribute(Qt::WA_NoMouseReplay, onOpener);
            (*p)->close();
        }
}

void TPopupForm::mouseMoveEvent(QMouseEvent* e)
{
    // The form handles the move first; the highlight follows after.
    TFmxForm::mouseMoveEvent(e);
    Guarded([&] {
        const int row = RowAt(FromWidget(e->position()));
        // Disabled rows are never highlighted, and leaving all rows keeps the last highlight.
        if (row >= 0 && row != FCurrent && Row(row)->Enabled())
            SetRowIndex(row);
    });
}

void TPopupForm::mouseReleaseEvent(QMouseEvent* e)
{
    TFmxForm::mouseReleaseEvent(e);
    Guarded([&] {
        const int row = RowAt(FromWidget(e->position()));
        // Only a left-button release over an enabled row chooses it.
        if (e->button() == Qt::LeftButton && row >= 0 && Row(row)->Enabled())
            Choose(row);
    });
}

void TPopupForm::hideEvent(QHideEvent* e)
{
    TFmxForm::hideEvent(e);
    // FClosed makes the removal and OnClose happen once, even if the window is hidden again.
    if (FClosed)
        return;
    FClosed = true;
    Forget(this);
    if (OnClose)
        Guarded([&] { OnClose(); });
}

// --- TMenuPopup

TMenuPopup::TMenuPopup(TFmxControl& owner, std::vector<TEntry> entries, TMenuPopup* parentMenu, double minWidth)
    : TPopupForm(owner), FEntries(std::move(entries)), FParentMenu(parentMenu), FHoverTimer(new QTimer(this))
{
    // Single-shot and restarted on each new row, so it fires only after the mouse rests
    // HoverMilliseconds on one row.
    FHoverTimer->setSingleShot(true);
    FHoverTimer->setInterval(HoverMilliseconds);
    connect(FHoverTimer, &QTimer::timeout, this, [this] { Guarded([&] { HoverRested(); }); });
    // The view only draws the menu's background; without hit testing, ObjectAtPoint finds the rows
    // above it.
    auto* view = new TStyledControl(QStringLiteral("TMenuView"), {"menuviewstyle"}, this);
    view->SetHitTest(false);
    // Insets are measured at a provisional 200x200 before the view is made to fill the popup.
    const QMarginsF insets = ContentInsets(*view, QSizeF(200, 200));
    view->SetAlign(TAlignLayout::Contents);

    constexpr double provisionalWidth = 400;
    // minWidth covers the whole popup, so the insets come off the rows' width: 120 with insets of
    // 4 leaves 112.
    double rowHeight = 0, width = minWidth - insets.left() - insets.right();
    for (const TEntry& entry : FEntries) {
        auto* row = new TMenuRow(this);
        row->SetText(entry.Text);
        row->SetState(&TControlState::IsChecked, entry.Checked);
        row->SetEnabled(entry.Enabled);
        row->SetPartVisible("submark", entry.Item && !entry.Item->Items().empty());
        // The first row's style height serves every row; a style without one gives 24.
        if (rowHeight <= 0)
            rowHeight = row->StyleSize().height() > 0 ? row->StyleSize().height() : 24;
        // RowCount is still k for the k-th row, so rows stack one height apart below the top
        // inset.
        row->SetPosition(insets.left(), insets.top() + RowCount() * rowHeight);
        row->SetSize(provisionalWidth, rowHeight);
        AddRow(row);
    }
    // Realign before measuring, so each NeededWidth sees its row laid out at the provisional
    // width.
    Realign();
    for (int i = 0; i < RowCount(); ++i)
        width = std::max(width, static_cast<TMenuRow*>(Row(i))->NeededWidth());
    // Menus are never narrower than 80.
    width = std::max(width, 80.0);
    for (int i = 0; i < RowCount(); ++i)
        Row(i)->SetSize(width, rowHeight);
    // Example: three rows of 24 with insets of 4 give a client height of 72 + 8 = 80.
    SetClientSize(width + insets.left() + insets.right(), RowCount() * rowHeight + insets.top() + insets.bottom());
}

TMenuPopup::~TMenuPopup() = default;

std::vector<TMenuPopup::TEntry> TMenuPopup::EntriesOf(const TMenuItem& item)
{
    std::vector<TEntry> entries;
    // The item pointer goes with each entry, so a sub-menu can open from it and choosing can call
    // its OnClick.
    for (TMenuItem* i : item.Items())
        entries.push_back({i->Text(), i->IsChecked(), i->Enabled(), i});
    return entries;
}

TMenuPopup* TMenuPopup::OpenSubMenu(int index)
{
    // Answers nullptr for a bad index or a disabled row; callers treat that as "no sub-menu".
    if (index < 0 || index >= RowCount() || !Row(index)->Enabled())
        return nullptr;
    TMenuItem* item = FEntries[size_t(index)].Item;
    if (!item || item->Items().empty())
        return nullptr;
    // Only one sub-menu is open at a time.
    if (FSubMenu)
        FSubMenu->close();
    SetRowIndex(index);
    // The row becomes the sub-menu's owner, so PlacePopup flips it to the row's left where there
    // is no room at its right.
    auto* sub = new TMenuPopup(*Row(index), EntriesOf(*item), this);
    // A choice in the sub-menu reaches the same handler, with the index of the row in the
    // sub-menu.
    sub->OnChoose = OnChoose;
    sub->Popup(QPointF(Row(index)->BoundsRect().width(), 0));
    FSubMenu = sub;
    FSubMenuRow = index;
    return sub;
}

void TMenuPopup::Hover(int row)
{
    // Staying on the same row does not restart the timer.
    if (row == FHoverRow)
        return;
    FHoverRow = row;
    if (row >= 0)
        FHoverTimer->start();
    else
        FHoverTimer->stop();
}

void TMenuPopup::HoverRested()
{
    // Nothing happens off the rows, or when the open sub-menu already belongs to this row.
    if (FHoverRow < 0 || (FSubMenu && FSubMenuRow == FHoverRow))
        return;
    if (FSubMenu)
        FSubMenu->close();
    // For a row without items this opens nothing, so resting on it only closes the other row's
    // sub-menu.
    OpenSubMenu(FHoverRow);
}

void TMenuPopup::hideEvent(QHideEvent* e)
{
    // Stopping the timer keeps a hidden menu from opening a sub-menu; the sub-menu closes before
    // this menu's own hide and OnClose run.
    FHoverTimer->stop();
    if (FSubMenu)
        FSubMenu->close();
    TPopupForm::hideEvent(e);
}

void TMenuPopup::CloseChain()
{
    // Walks FParentMenu to the root; each menu's hideEvent also closes its own sub-menu.
    for (TMenuPopup* m = this; m; m = m->FParentMenu)
        m->close();
}

void TMenuPopup::Choose(int index)
{
    // A row with items opens its sub-menu and highlights the first enabled row there instead of
    // being chosen.
    if (OpenSubMenu(index)) {
        FSubMenu->Step(1);
        return;
    }
    const TEntry entry = FEntries[size_t(index)];
    // The entry and the handler are copied before the menus close, so nothing after depends on
    // this menu's state.
    const std::function<void(int)> chosen = OnChoose;
    if (FSubMenu)
        FSubMenu->close();
    CloseChain();
    // The item's OnClick runs before OnChoose, and both run only after every menu in the chain has
    // closed.
    if (entry.Item && entry.Item->OnClick)
        entry.Item->OnClick();
    if (chosen)
        chosen(index);
}

bool TMenuPopup::PopupKey(int key)
{
    if (key != Qt::Key_Left && key != Qt::Key_Right)
        return false;
    if (key == Qt::Key_Right)
        if (TMenuPopup* sub = OpenSubMenu(RowIndex())) {
            sub->Step(1);
            return true;
        }
    // In a sub-menu Left closes it and Right is consumed without effect.
    if (FParentMenu) {
        if (key == Qt::Key_Left)
            close();
        return true;
    }
    // A menu of a menu bar: the neighbouring enabled menu with items.
    auto* item = dynamic_cast<TMenuItem*>(&Owner());
    TFmxControl* bar = item ? item->Parent() : nullptr;
    // Outside a menu bar the key is still consumed.
    if (!bar || !dynamic_cast<TMenuBar*>(bar))
        return true;
    std::vector<TMenuItem*> menus;
    for (int i = 0; i < bar->ControlCount(); ++i)
        if (auto* m = dynamic_cast<TMenuItem*>(bar->Control(i)); m && m->IsVisible())
            if (m == item || (m->Enabled() && !m->Items().empty()))
                menus.push_back(m);
    const auto at = std::find(menus.begin(), menus.end(), item) - menus.begin();
    const int n = int(menus.size());
    // Wraps both ways: with [File, Edit, View] and at = 0, Left gives ((-1 % 3) + 3) % 3 = 2,
    // View.
    TMenuItem* next = menus[size_t(((at + (key == Qt::Key_Right ? 1 : -1)) % n + n) % n)];
    // A bar with a single usable menu leaves it open.
    if (next != item) {
        close();
        OpenMenuBarMenu(*next);
    }
    return true;
}

void TMenuPopup::mouseMoveEvent(QMouseEvent* e)
{
    TPopupForm::mouseMoveEvent(e);
    if (rect().contains(e->position().toPoint())) {
        Guarded([&] {
            Hover(RowAt(FromWidget(e->position())));
            // Back in the sub-menu: its row stays the parent's, whatever the mouse passed over.
            if (TMenuPopup* parent = FParentMenu; parent && parent->FHoverRow != parent->FSubMenuRow) {
                parent->FHoverTimer->stop();
                parent->FHoverRow = parent->FSubMenuRow;
                parent->SetRowIndex(parent->FSubMenuRow);
            }
        });
        return;
    }
    if (FParentMenu) {
        // The open popup gets the moves outside it: the menu under the mouse takes them.
        const QPointF global = mapToGlobal(e->position());
        // The move goes to the nearest menu up the chain that lies under the mouse.
        for (TMenuPopup* m = FParentMenu; m; m = m->FParentMenu)
            if (const QPointF at = m->mapFromGlobal(global); m->rect().contains(at.toPoint())) {
                QMouseEvent move(QEvent::MouseMove, at, global, e->button(), e->buttons(), e->modifiers());
                QCoreApplication::sendEvent(m, &move);
                return;
            }
        return;
    }
    Guarded([&] {
        auto* item = dynamic_cast<TMenuItem*>(&Owner());
        TFmxForm* form = item ? item->Form() : nullptr;
        if (!form || !dynamic_cast<TMenuBar*>(item->Parent()))
            return;
        // The mouse is mapped into the owner form's logical coordinates, where the bar's items
        // lie.
        const QPointF at = form->FromWidget(form->mapFromGlobal(mapToGlobal(e->position())));
        auto* other = dynamic_cast<TMenuItem*>(form->ControlHost().ObjectAtPoint(at));
        if (!other || other == item || other->Parent() != item->Parent() || !other->Enabled() || other->Items().empty())
            return;
        close();
        // A menu opened by moving the mouse starts with no row highlighted.
        OpenMenuBarMenu(*other, -1);
    });
}

TMenuPopup* OpenMenuBarMenu(TMenuItem& item, int rowIndex)
{
    if (!item.Enabled() || item.Items().empty() || !CanOpenPopups())
        return nullptr;
    auto* menu = new TMenuPopup(item, TMenuPopup::EntriesOf(item));
    item.SetState(&TControlState::IsSelected, true);
    // Captures the item by reference: the item must outlive its menu.
    menu->OnClose = [&item] { item.SetState(&TControlState::IsSelected, false); };
    menu->Popup(QPointF(0, item.BoundsRect().height()));
    // Runs only for rowIndex ≥ 0 and highlights the first enabled row from there on.
    for (int i = std::max(rowIndex, 0); rowIndex >= 0 && i < menu->RowCount(); ++i)
        if (menu->Row(i)->Enabled()) {
            menu->SetRowIndex(i);
            break;
        }
    return menu;
}

// --- TListPopup

TListPopup::TListPopup(TFmxControl& owner, const QStringList& items, int index, double width) : TPopupForm(owner)
{
    auto* frame = new TTextControl(QStringLiteral("TPopup"), {"combopopupstyle"}, this);
    frame->SetState(&TControlState::IsDropDown, true); // the frame fades in when dropped down
    frame->SetHitTest(false);
    frame->SetAlign(TAlignLayout::Contents);
    constexpr double inset = 2; // the frame's padding
    FList = new TListBox(this);
    FList->SetStyleLookup("transparentlistboxstyle");
    FList->SetMargins(inset, inset, inset, inset);
    FList->SetAlign(TAlignLayout::Client);
    double rowHeight = 0;
    for (const QString& text : items) {
        // The first item is added with height 0; later items get the capped height found from it.
        TListBoxItem* row = FList->AddItem("TListBoxItem", text, {}, rowHeight);
        if (rowHeight <= 0) {
            // The first item's own height, capped at MaxRowHeight, serves every row.
            rowHeight = std::min(row->ItemHeight(), MaxRowHeight);
            row->SetItemHeight(rowHeight);
        }
        AddRow(row);
    }
    // With no items the height falls back to MaxRowHeight.
    if (rowHeight <= 0)
        rowHeight = MaxRowHeight;
    // Between 1 and MaxRows rows show: 20 items show 8 and scroll, and an empty list still shows
    // room for one row.
    const int shown = std::clamp(int(items.size()), 1, MaxRows);
    // Example: eight rows of 24 with an inset of 2 on each side give a client height of 196; the
    // width is never below 40.
    SetClientSize(std::max(width, 40.0), shown * rowHeight + 2 * inset);
    Realign();
    // Set after Realign, so ShowItem scrolls within the laid-out list.
    SetRowIndex(index);
}

void TListPopup::ShowRow(int index) { FList->ShowItem(*Row(index)); }

void TListPopup::Choose(int index)
{
    // Copied before close, so the handler still runs once the popup has closed.
    const std::function<void(int)> chosen = OnChoose;
    close();
    if (chosen)
        chosen(index);
}

TListPopup* OpenListPopup(TFmxControl& owner, const QStringList& items, int current, const QRectF& anchor,
                          std::function<void(int)> onChoose)
{
    if (!CanOpenPopups())
        return nullptr;
    const QRectF part = anchor.isEmpty() ? QRectF(QPointF(), owner.BoundsRect().size()) : anchor;
    auto* popup = new TListPopup(owner, items, current, part.width());
    popup->OnChoose = std::move(onChoose);
    // Opens at the anchor's bottom left; passing the anchor lets PlacePopup flip the list above
    // it.
    popup->Popup(part.bottomLeft(), part);
    return popup;
}

// --- choice boxes

TPopupForm* OpenChoicePopup(TChoiceBox& box)
{
    if (!CanOpenPopups())
        return nullptr;
    TPopupForm* popup = nullptr;
    // Captures the box by reference, as OnClose does below.
    const auto choose = [&box](int index) { box.SetItemIndex(index); };
    // A popup box gets a menu with its current item checked; every other box gets a list.
    if (box.ClassName() == QLatin1String("TPopupBox")) {
        std::vector<TMenuPopup::TEntry> entries;
        for (int i = 0; i < box.Items().size(); ++i)
            entries.push_back({box.Items()[i], i == box.ItemIndex(), true, nullptr});
        // The menu is at least as wide as the box.
        auto* menu = new TMenuPopup(box, std::move(entries), nullptr, box.BoundsRect().width());
        menu->SetRowIndex(box.ItemIndex());
        menu->OnChoose = choose;
        menu->Popup(QPointF(0, box.BoundsRect().height()));
        popup = menu;
    } else {
        popup = OpenListPopup(box, box.Items(), box.ItemIndex(), {}, choose);
    }
    // IsDropDown stays set until the popup's OnClose clears it.
    box.SetState(&TControlState::IsDropDown, true);
    popup->OnClose = [&box] { box.SetState(&TControlState::IsDropDown, false); };
    return popup;
}

TMenuPopup* OpenContextMenu(TFmxControl& owner, std::vector<TMenuPopup::TEntry> entries, const QPointF& at,
                            std::function<void(int)> onChoose)
{
    if (!CanOpenPopups())
        return nullptr;
    auto* menu = new TMenuPopup(owner, std::move(entries));
    menu->OnChoose = std::move(onChoose);
    // At the point, moved up or left where the screen ends below or at the right.
    menu->Popup(at, QRectF(at, QSizeF(1, 1)));
    return menu;
}

// --- drop-down edits

TDropDownEdit::TDropDownEdit(TFmxControl* parent, const QString& className, TPicker picker)
    : TEdit(parent, className), FPicker(picker)
{
    // Only OwnButton adds a button; StyleArrow relies on the style's arrow part.
    if (picker != TPicker::OwnButton)
        return;
    FDropDownButton = AddButton("TDropDownEditButton");
    FDropDownButton->OnClick = [this] { DropDown(); };
}

void TDropDownEdit::ShowOwnButtons(const TSceneNode& root)
{
    if (FDropDownButton)
        FDropDownButton->SetVisible(!root.FindStyleResource("arrow"));
}

QString TDropDownEdit::PartAt(const QPointF& local)
{
    for (int i = 0; i < ControlCount(); ++i)
        if (auto* b = dynamic_cast<TButton*>(Control(i)); b && b->IsVisible() && b->BoundsRect().contains(local))
            return b->ClassName().mid(1).toLower(); // TDropDownEditButton -> dropdowneditbutton
    const TSceneNode* scene = PrepareScene();
    // Without a picker the arrow is never reported.
    const TSceneNode* arrow = scene && HasPicker() ? scene->FindStyleResource("arrow") : nullptr;
    if (PartShowsAt(arrow, local))
        return QStringLiteral("arrow");
    return {};
}

void TDropDownEdit::MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers mods, const QPointF& at)
{
    // Only a left press on the arrow drops the list down; any other press goes to the edit.
    if (button == Qt::LeftButton && PartAt(at) == QLatin1String("arrow")) {
        DropDown();
        return;
    }
    TEdit::MouseDown(button, mods, at);
}

TDropDownEdit::~TDropDownEdit()
{
    // An open list goes with its edit.
    if (FPopup) {
        // The callbacks are cleared first, so closing the list never reaches the edit being
        // destroyed.
        FPopup->OnChoose = nullptr;
        FPopup->OnClose = nullptr;
        FPopup->close();
    }
}

TListPopup* TDropDownEdit::DropDown()
{
    // An open list is returned as it is; without a picker or an application this answers FPopup,
    // which is nullptr when no list is open.
    if (FPopup || !HasPicker() || !CanOpenPopups())
        return FPopup;
    int current = -1;
    const QStringList values = Values(current);
    // The values are captured by copy, so the chosen index always refers to the list as it was
    // shown.
    TListPopup* popup = OpenListPopup(*this, values, current, {}, [this, values](int index) {
        Take(values[index]);
        if (OnChange)
            OnChange();
    });
    SetStateFlag(&TControlState::IsDropDown, true);
    popup->OnClose = [this] { SetStateFlag(&TControlState::IsDropDown, false); };
    // FPopup is a QPointer, so it becomes null once the closed popup is deleted, and DropDown can
    // then open a new list.
    FPopup = popup;
    return popup;
}

bool TDropDownEdit::KeyDown(int key, const QString& text, Qt::KeyboardModifiers mods)
{
    if (HasPicker() && IsDropDownKey(key, mods)) {
        DropDown();
        return true;
    }
    return TEdit::KeyDown(key, text, mods);
}

QStringList TComboEdit::Values(int& current) const
{
    // An index of -1 when the text is not one of the items.
    current = int(FItems.indexOf(Text()));
    return FItems;
}

bool TComboEdit::KeyDown(int key, const QString& text, Qt::KeyboardModifiers mods)
{
    if ((key == Qt::Key_Up || key == Qt::Key_Down) && !(mods & Qt::AltModifier) && !FItems.isEmpty()) {
        const int to = SelectionKeyTarget(key, int(FItems.indexOf(Text())), int(FItems.size()), 1);
        // The text is set only when the target item differs from it.
        if (FItems[to] != Text())
            SetText(FItems[to]);
        // Up and Down are consumed even when they change nothing.
        return true;
    }
    return TDropDownEdit::KeyDown(key, text, mods);
}
