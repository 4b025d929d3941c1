/*
 * Lays out a QMenu's visible items in columns when any visible item carries the break flag, and
 * otherwise hands every event back to QMenu. Layout measures each visible item through the style
 * and passes the sizes and break flags to LayoutMenuColumns, which assigns columns and rectangles.
 * Painting, hit testing and key stepping all rebuild that layout on each call rather than keeping
 * it. While breaks exist, the hot item FHot stands in for QMenu's active action: mouse moves and
 * arrow keys set it, painting highlights it, and a release or Return chooses it. Keys that step
 * past the outer columns fall back to QMenu, so the menu bar can open a neighbouring menu.
 */
#include "vcl/ColumnMenu.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QCursor>
#include <QPainter>
#include <QStyleOption>
#include <algorithm>

namespace {

// The break flag is kept as a dynamic property on the QAction itself, so it travels with the
// action and the menu keeps no map of its own.
const char* const BreakProperty = "MenuBreak";

// Layout, ItemAt, Step, ColumnOf and the key handling all index into this list, so their indices
// agree only because each builds it the same way, in menu order with hidden actions left out.
std::vector<QAction*> VisibleActions(const QMenu& menu)
{
    std::vector<QAction*> items;
    for (QAction* a : menu.actions())
        if (a->isVisible())
            items.push_back(a);
    return items;
}

// -1 when the action is not in the list, e.g. a hidden action or a null hot item.
int IndexOf(const std::vector<QAction*>& items, const QAction* action)
{
    const auto it = std::find(items.begin(), items.end(), action);
    return it == items.end() ? -1 : int(it - items.begin());
}

} // namespace

TMenuColumnsLayout LayoutMenuColumns(const std::vector<QSize>& sizes, const std::vector<bool>& breaks,
                                     const QMargins& frame)
{
    TMenuColumnsLayout l;
    const int n = int(sizes.size());
    l.Items.resize(size_t(n));
    l.Columns.resize(size_t(n));
    // Example: sizes 50x20, 80x20 and 60x20 with breaks false, false, true give columns 0, 0, 1.
    // With margins of 3, the first column is 80 wide at x=3 and holds items at y=3 and y=23. The
    // second column is 60 wide at x=83. Size is 3+80+60+3=146 by 3+40+3=46.
    int column = 0;
    for (int i = 0; i < n; ++i) {
        // A break on the first item is ignored because that item already opens column 0. Items
        // beyond the end of breaks count as not breaking.
        if (i > 0 && i < int(breaks.size()) && breaks[size_t(i)])
            ++column;
        l.Columns[size_t(i)] = column;
    }
    int x = frame.left(), height = 0;
    // Column numbers never decrease with i, so each column is one contiguous run from first to
    // last. Every item in the run is widened to the widest item in it.
    for (int first = 0; first < n;) {
        int last = first;
        int width = 0;
        while (last < n && l.Columns[size_t(last)] == l.Columns[size_t(first)])
            width = std::max(width, sizes[size_t(last++)].width());
        int y = frame.top();
        for (int i = first; i < last; ++i) {
            l.Items[size_t(i)] = QRect(x, y, width, sizes[size_t(i)].height());
            y += sizes[size_t(i)].height();
        }
        // The menu is as tall as its tallest column; shorter columns leave empty space below them.
        height = std::max(height, y - frame.top());
        x += width;
        first = last;
    }
    l.Size = QSize(x + frame.right(), frame.top() + height + frame.bottom());
    return l;
}

// With mouse tracking, mouseMoveEvent arrives with no button held, so hovering alone can move the
// hot item.
TColumnMenu::TColumnMenu(const QString& title, QWidget* parent) : QMenu(title, parent) { setMouseTracking(true); }

void TColumnMenu::SetBreak(QAction* action, bool on) { action->setProperty(BreakProperty, on); }

bool TColumnMenu::Break(const QAction* action) { return action->property(BreakProperty).toBool(); }

// A break on a hidden action does not count, matching VisibleActions.
bool TColumnMenu::HasBreaks() const
{
    const QList<QAction*> items = actions();
    return std::any_of(items.begin(), items.end(), [](const QAction* a) { return a->isVisible() && Break(a); });
}

TMenuColumnsLayout TColumnMenu::Layout() const
{
    // QMenu measures its items once: the options' icon and shortcut widths come from that.
    QMenu::sizeHint();
    // Each item's contents are the text before any tab, with the shortcut part covered by
    // reservedShortcutWidth added below. An item with an icon is at least the small icon size
    // tall, and a separator uses 2x2. The style then adds its padding through CT_MenuItem.
    const std::vector<QAction*> items = VisibleActions(*this);
    std::vector<QSize> sizes;
    std::vector<bool> breaks;
    for (QAction* a : items) {
        QStyleOptionMenuItem option;
        initStyleOption(&option, a);
        QSize contents(2, 2);
        if (!a->isSeparator()) {
            const QFontMetrics metrics(a->font().resolve(font()));
            const QString text = a->text().section('\t', 0, 0);
            contents = QSize(metrics.horizontalAdvance(text), metrics.height());
            if (!a->icon().isNull())
                contents.setHeight(std::max(contents.height(), style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this)));
        }
        QSize size = style()->sizeFromContents(QStyle::CT_MenuItem, &option, contents, this);
        size.rwidth() += option.reservedShortcutWidth;
        sizes.push_back(size);
        breaks.push_back(Break(a));
    }
    // The frame on each side is the panel width plus the style's horizontal or vertical menu
    // margin.
    const int panel = style()->pixelMetric(QStyle::PM_MenuPanelWidth, nullptr, this);
    const int h = panel + style()->pixelMetric(QStyle::PM_MenuHMargin, nullptr, this);
    const int v = panel + style()->pixelMetric(QStyle::PM_MenuVMargin, nullptr, this);
    return LayoutMenuColumns(sizes, breaks, QMargins(h, v, h, v));
}

int TColumnMenu::ColumnOf(const QAction* action) const
{
    const int i = IndexOf(VisibleActions(*this), action);
    // Without breaks every visible item is in column 0; an action not among the visible items
    // gives -1 either way.
    if (i < 0 || !HasBreaks())
        return i < 0 ? -1 : 0;
    return Layout().Columns[size_t(i)];
}

QRect TColumnMenu::ItemRect(const QAction* action) const
{
    // Without breaks QMenu's own geometry is used. With breaks, an action not among the visible
    // items gets an empty rectangle.
    if (!HasBreaks())
        return actionGeometry(const_cast<QAction*>(action));
    const int i = IndexOf(VisibleActions(*this), action);
    return i < 0 ? QRect() : Layout().Items[size_t(i)];
}

QSize TColumnMenu::sizeHint() const { return HasBreaks() ? Layout().Size : QMenu::sizeHint(); }

// Separators are included, so a point on a separator returns it. Margins and the empty space under
// a shorter column return null.
QAction* TColumnMenu::ItemAt(QPoint point) const
{
    const std::vector<QAction*> items = VisibleActions(*this);
    const TMenuColumnsLayout l = Layout();
    for (size_t i = 0; i < items.size(); ++i)
        if (l.Items[i].contains(point))
            return items[i];
    return nullptr;
}

void TColumnMenu::SetHot(QAction* action)
{
    // Separators can never be hot. A repaint is requested only when the hot item actually changes.
    if (action && action->isSeparator())
        action = nullptr;
    if (action != FHot) {
        FHot = action;
        update();
    }
}

void TColumnMenu::Choose(QAction* action)
{
    // Separators, disabled actions and submenu entries do nothing. The menu hides before the
    // action triggers, so the action's handler runs with the menu already closed.
    if (!action || action->isSeparator() || !action->isEnabled() || action->menu())
        return;
    hide();
    action->activate(QAction::Trigger);
}

int TColumnMenu::Step(int index, int key) const
{
    const std::vector<QAction*> items = VisibleActions(*this);
    const int n = int(items.size());
    if (n == 0)
        return -1;
    // Up and Down walk menu order across columns, wrapping at the ends and skipping separators.
    // The tries bound makes a menu of separators alone return -1.
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
        const int step = key == Qt::Key_Down ? 1 : -1;
        // With no current item, Down starts from -1 and so lands on 0, and Up starts from n and
        // lands on n-1.
        int i = index < 0 ? (step > 0 ? -1 : n) : index;
        for (int tries = 0; tries < n; ++tries) {
            // The second modulo keeps the index in range when i+step is -1. Example: n=4, i=0,
            // step -1 gives (-1 % 4 + 4) % 4 = 3.
            i = ((i + step) % n + n) % n;
            if (!items[size_t(i)]->isSeparator())
                return i;
        }
        return -1;
    }
    // Left and Right need a current item to measure from.
    if (index < 0)
        return -1;
    // Left and right: the item of the neighbouring column nearest in height.
    const TMenuColumnsLayout l = Layout();
    // A column before the first or after the last holds no items, so best stays -1 and
    // keyPressEvent hands the key to QMenu.
    const int column = l.Columns[size_t(index)] + (key == Qt::Key_Right ? 1 : -1);
    const int y = l.Items[size_t(index)].center().y();
    int best = -1;
    for (int i = 0; i < n; ++i) {
        if (l.Columns[size_t(i)] != column || items[size_t(i)]->isSeparator())
            continue;
        // The strict less-than keeps the earlier item on a tie.
        if (best < 0 || std::abs(l.Items[size_t(i)].center().y() - y) < std::abs(l.Items[size_t(best)].center().y() - y))
            best = i;
    }
    return best;
}

void TColumnMenu::paintEvent(QPaintEvent* event)
{
    if (!HasBreaks()) {
        QMenu::paintEvent(event);
        return;
    }
    // The panel is drawn first and the frame last, so the frame lies over the items' outer edges.
    QPainter painter(this);
    QStyleOptionMenuItem panel;
    panel.initFrom(this);
    panel.state = QStyle::State_None;
    panel.checkType = QStyleOptionMenuItem::NotCheckable;
    panel.maxIconWidth = 0;
    panel.reservedShortcutWidth = 0;
    panel.rect = rect();
    panel.menuRect = rect();
    style()->drawPrimitive(QStyle::PE_PanelMenu, &panel, &painter, this);
    const std::vector<QAction*> items = VisibleActions(*this);
    const TMenuColumnsLayout l = Layout();
    for (size_t i = 0; i < items.size(); ++i) {
        QStyleOptionMenuItem option;
        initStyleOption(&option, items[i]);
        option.rect = l.Items[i];
        // QMenu's own selection is cleared so that only FHot shows as selected.
        option.state &= ~QStyle::State_Selected;
        if (items[i] == FHot)
            option.state |= QStyle::State_Selected;
        style()->drawControl(QStyle::CE_MenuItem, &option, &painter, this);
    }
    QStyleOptionFrame frame;
    frame.initFrom(this);
    frame.rect = rect();
    frame.lineWidth = style()->pixelMetric(QStyle::PM_MenuPanelWidth, nullptr, this);
    style()->drawPrimitive(QStyle::PE_FrameMenu, &frame, &painter, this);
}

void TColumnMenu::mouseMoveEvent(QMouseEvent* event)
{
    // Outside, the menu bar may take the mouse over to another menu.
    if (!HasBreaks() || !rect().contains(event->position().toPoint())) {
        QMenu::mouseMoveEvent(event);
        return;
    }
    // Over margins or empty column space ItemAt returns null, which clears the hot item.
    SetHot(ItemAt(event->position().toPoint()));
}

void TColumnMenu::mousePressEvent(QMouseEvent* event)
{
    // With breaks, a press inside is swallowed: the choice is made on release.
    if (!HasBreaks() || !rect().contains(event->position().toPoint()))
        QMenu::mousePressEvent(event);
}

void TColumnMenu::mouseReleaseEvent(QMouseEvent* event)
{
    if (!HasBreaks()) {
        QMenu::mouseReleaseEvent(event);
        return;
    }
    // With breaks, a release outside the menu does nothing.
    if (rect().contains(event->position().toPoint()))
        Choose(ItemAt(event->position().toPoint()));
}

void TColumnMenu::leaveEvent(QEvent* event)
{
    // Only a pointer that left clears the item: a window system may deliver the leave of an
    // earlier showing's grab late, with the pointer on an item.
    if (HasBreaks() && !rect().contains(mapFromGlobal(QCursor::pos())))
        SetHot(nullptr);
    QMenu::leaveEvent(event);
}

void TColumnMenu::showEvent(QShowEvent* event)
{
    QMenu::showEvent(event);
    // The hot item starts from whatever QMenu made active on showing, possibly null.
    FHot = activeAction();
}

void TColumnMenu::keyPressEvent(QKeyEvent* event)
{
    if (!HasBreaks()) {
        QMenu::keyPressEvent(event);
        return;
    }
    const int key = event->key();
    // -1 when there is no hot item, which Step accepts for Up and Down only.
    const int index = IndexOf(VisibleActions(*this), FHot);
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right: {
        const int next = Step(index, key);
        if (next < 0) {
            // Past the first or last column: the menu bar's neighbouring menu.
            QMenu::keyPressEvent(event);
            return;
        }
        // The list is rebuilt here, and indexes the same way Step's own list does.
        SetHot(VisibleActions(*this)[size_t(next)]);
        return;
    }
    // With no hot item, Choose does nothing.
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        Choose(FHot);
        return;
    default:
        QMenu::keyPressEvent(event);
    }
}
