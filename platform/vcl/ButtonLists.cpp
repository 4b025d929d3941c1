/*
 * Implements two lists of flat buttons drawn through style hooks. TCategoryButtons flattens its
 * categories into rows with CategoryRows whenever it paints, counts or handles a click. The rows
 * are therefore never stored; only FCategories, FSelected and FHotRow are kept. A row's position
 * is its index times RowHeight minus the scroll bar's value. UpdateScrollRange must run after
 * anything that changes the row count, the row height or the viewport height. TButtonGroup stacks
 * its items in a column that shares the widget's height, tracks a hot item under the mouse and, in
 * group style, keeps one item down. Painting and clicks run inside Guarded.
 */
#include "vcl/ButtonLists.h"

#include "vcl/ExceptionGuard.h"
#include "vcl/StyleHooks.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QScrollBar>
#include <QPainter>
#include <QStyleOption>

namespace {

// initFrom copies the widget's own hover state, which would light every part of a hovered widget.
// The flag is cleared so only the part passed as hot looks hovered. On marks an expanded chevron
// or a selected or held-down button.
QStyleOption PartOption(const QWidget* widget, const QRect& rect, bool hot, bool on)
{
    QStyleOption option;
    option.initFrom(widget);
    option.rect = rect;
    option.state &= ~QStyle::State_MouseOver;
    if (hot)
        option.state |= QStyle::State_MouseOver;
    if (on)
        option.state |= QStyle::State_On;
    return option;
}

// The text is vertically centred regardless of alignment, and isEnabled picks the disabled text
// colours for a disabled widget.
void DrawCaption(QPainter& painter, const QWidget* widget, const QRect& rect, const QString& text, bool bold,
                 int alignment)
{
    QFont font = widget->font();
    font.setBold(bold);
    painter.setFont(font);
    widget->style()->drawItemText(&painter, rect, alignment | Qt::AlignVCenter, widget->palette(),
                                  widget->isEnabled(), text, QPalette::ButtonText);
}

} // namespace

// Example: A with 2 items and a collapsed B with 3 items give (0,-1), (0,0), (0,1), (1,-1). B's
// items are skipped, but its header stays.
std::vector<TButtonRow> CategoryRows(const std::vector<TButtonCategory>& categories)
{
    std::vector<TButtonRow> rows;
    for (int c = 0; c < int(categories.size()); ++c) {
        rows.push_back({c, -1});
        if (!categories[size_t(c)].Collapsed)
            for (int i = 0; i < categories[size_t(c)].Items.size(); ++i)
                rows.push_back({c, i});
    }
    return rows;
}

TCategoryButtons::TCategoryButtons(QWidget* parent) : QAbstractScrollArea(parent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setMouseTracking(true);
    // The scroll bar starts with a range that matches the empty list.
    UpdateScrollRange();
}

void TCategoryButtons::SetCategories(std::vector<TButtonCategory> categories)
{
    FCategories = std::move(categories);
    // The old selection is cleared because its category and item indexes refer to the previous
    // categories.
    FSelected = TButtonRow();
    UpdateScrollRange();
    updateGeometry();
    viewport()->update();
}

// The row list is rebuilt on each call, so the cost grows with the number of rows.
int TCategoryButtons::RowCount() const { return int(CategoryRows(FCategories).size()); }

void TCategoryButtons::ClickRow(int row)
{
    const std::vector<TButtonRow> rows = CategoryRows(FCategories);
    if (row < 0 || row >= int(rows.size()))
        return;
    const TButtonRow r = rows[size_t(row)];
    // Toggling a header changes the row count, so the scroll range and the size hint are
    // recomputed. The selection is kept even when its category collapses.
    if (r.Item < 0) {
        TButtonCategory& category = FCategories[size_t(r.Category)];
        category.Collapsed = !category.Collapsed;
        UpdateScrollRange();
        updateGeometry();
    } else {
        FSelected = r;
    }
    viewport()->update();
}

int TCategoryButtons::RowHeight() const
{
    QFont bold = font();
    bold.setBold(true);
    // The height is measured in bold because headers draw bold captions. Example: a line height of
    // 13 gives max(24, 21) = 24, and 20 gives 28.
    return std::max(24, QFontMetrics(bold).height() + 8);
}

QRect TCategoryButtons::RowRect(int row) const
{
    // Example: with RowHeight 24 and a scroll value of 30, row 2 starts at y = 48 - 30 = 18.
    return QRect(0, row * RowHeight() - verticalScrollBar()->value(), viewport()->width(), RowHeight());
}

int TCategoryButtons::RowAt(QPoint point) const
{
    if (!viewport()->rect().contains(point))
        return -1;
    // This inverts RowRect: y 18 with a scroll value of 30 gives (18 + 30) / 24 = row 2. Points
    // below the last row return -1.
    const int row = (point.y() + verticalScrollBar()->value()) / RowHeight();
    return row < RowCount() ? row : -1;
}

QSize TCategoryButtons::sizeHint() const
{
    return QSize(150, RowCount() * RowHeight() + 2 * frameWidth());
}

QSize TCategoryButtons::minimumSizeHint() const
{
    // A header and a button, or the scroll bar that reaches the rest.
    const QSize bar = verticalScrollBar()->sizeHint();
    // The minimum is at most two rows tall, but never shorter than the scroll bar's own minimum.
    // Its width is 60 pixels plus the bar.
    const int rows = std::min(RowCount(), 2) * RowHeight();
    return QSize(60 + bar.width(), std::max(rows, verticalScrollBar()->minimumSizeHint().height())) +
           QSize(2 * frameWidth(), 2 * frameWidth());
}

void TCategoryButtons::UpdateScrollRange()
{
    const int page = viewport()->height();
    QScrollBar* bar = verticalScrollBar();
    // The maximum is the content height minus the page, or 0 when everything fits. Example: 10
    // rows of 24 in a 100-pixel viewport give a range of 0 to 140. The page step stays at least 1
    // even for an empty viewport.
    bar->setRange(0, std::max(0, RowCount() * RowHeight() - page));
    bar->setPageStep(std::max(1, page));
    bar->setSingleStep(RowHeight());
}

void TCategoryButtons::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollRange();
}

void TCategoryButtons::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    // A font or style change can change RowHeight, and with it the scroll range, the size hint and
    // the layout of every row.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        UpdateScrollRange();
        updateGeometry();
        viewport()->update();
    }
}

// Rows are placed from the scroll value at paint time, so scrolling only needs a repaint and no
// pixels are moved.
void TCategoryButtons::scrollContentsBy(int, int) { viewport()->update(); }

void TCategoryButtons::paintEvent(QPaintEvent*)
{
    Guarded([this] {
        QPainter painter(viewport());
        painter.fillRect(viewport()->rect(), palette().base());
        const std::vector<TButtonRow> rows = CategoryRows(FCategories);
        for (int i = 0; i < int(rows.size()); ++i) {
            const TButtonRow r = rows[size_t(i)];
            const QRect rect = RowRect(i);
            // Rows outside the viewport are skipped, but every row is still visited to keep its
            // index.
            if (!rect.intersects(viewport()->rect()))
                continue;
            const bool hot = i == FHotRow;
            if (r.Item < 0) {
                DrawStyleHook(PE_VclCategoryPanelHeader, PartOption(this, rect, hot, false), painter, this);
                // The chevron is 16 pixels wide, 2 in from the right edge. The caption rectangle
                // stops 20 pixels short of the edge to leave it room.
                const QRect chevron(rect.right() - 18, rect.top(), 16, rect.height());
                DrawStyleHook(PE_VclChevron, PartOption(this, chevron, hot, !FCategories[size_t(r.Category)].Collapsed),
                              painter, this);
                DrawCaption(painter, this, rect.adjusted(6, 0, -20, 0), FCategories[size_t(r.Category)].Caption, true,
                            Qt::AlignLeft);
            } else {
                const bool selected = r.Category == FSelected.Category && r.Item == FSelected.Item;
                // Buttons are indented 12 pixels under their header. A button that is neither hot
                // nor selected draws only its caption.
                const QRect button = rect.adjusted(12, 1, -2, -1);
                if (hot || selected)
                    DrawStyleHook(PE_VclCategoryButton, PartOption(this, button, hot, selected), painter, this);
                DrawCaption(painter, this, button.adjusted(6, 0, 0, 0),
                            FCategories[size_t(r.Category)].Items[r.Item], false, Qt::AlignLeft);
            }
        }
    });
}

void TCategoryButtons::mousePressEvent(QMouseEvent* event)
{
    Guarded([this, event] {
        if (event->button() == Qt::LeftButton)
            ClickRow(RowAt(event->position().toPoint()));
    });
}

// The release is accepted so it is not passed on to the parent.
void TCategoryButtons::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }

void TCategoryButtons::mouseMoveEvent(QMouseEvent* event)
{
    // A repaint happens only when the hot row actually changes, not on every move.
    const int row = RowAt(event->position().toPoint());
    if (row != FHotRow) {
        FHotRow = row;
        viewport()->update();
    }
}

void TCategoryButtons::leaveEvent(QEvent*)
{
    FHotRow = -1;
    viewport()->update();
}

bool TCategoryButtons::viewportEvent(QEvent* event)
{
    // Leaving the rows for the scroll bar leaves no row hot.
    if (event->type() == QEvent::Leave)
        leaveEvent(event);
    return QAbstractScrollArea::viewportEvent(event);
}

TButtonGroup::TButtonGroup(const QStringList& items, bool groupStyle, QWidget* parent)
    : QWidget(parent), FItems(items), FGroupStyle(groupStyle)
{
    setMouseTracking(true);
}

void TButtonGroup::ClickItem(int index)
{
    // An index out of range, or a click on a disabled group, is ignored. Clicks are counted in
    // both styles, but only group style keeps the clicked item down.
    if (index < 0 || index >= FItems.size() || !isEnabled())
        return;
    ++FClicks;
    if (FGroupStyle)
        FItemIndex = index;
    update();
}

QRect TButtonGroup::ItemRect(int index) const
{
    // The items share the height inside the 2-pixel frame margins, with at least 22 pixels each,
    // so they can run past the bottom of a short widget. Example: a height of 104 with 4 items
    // gives 25 each.
    const int h = FItems.isEmpty() ? 0 : std::max(22, (height() - 4) / int(FItems.size()));
    return QRect(2, 2 + index * h, width() - 4, h);
}

// 24 pixels per item plus 4 for the frame margins.
QSize TButtonGroup::sizeHint() const { return QSize(100, int(FItems.size()) * 24 + 4); }

void TButtonGroup::paintEvent(QPaintEvent*)
{
    Guarded([this] {
        QPainter painter(this);
        QStyleOption frame;
        frame.initFrom(this);
        frame.state |= QStyle::State_Sunken;
        style()->drawPrimitive(QStyle::PE_Frame, &frame, &painter, this);
        for (int i = 0; i < FItems.size(); ++i) {
            const QRect r = ItemRect(i).adjusted(1, 1, -1, -1);
            // Every item is drawn as a button, marked hot from FHot and down from FItemIndex.
            DrawStyleHook(PE_VclCategoryButton, PartOption(this, r, i == FHot, i == FItemIndex), painter, this);
            DrawCaption(painter, this, r, FItems[i], false, Qt::AlignHCenter);
        }
    });
}

void TButtonGroup::mousePressEvent(QMouseEvent* event)
{
    Guarded([this, event] {
        if (event->button() != Qt::LeftButton)
            return;
        for (int i = 0; i < FItems.size(); ++i)
            if (ItemRect(i).contains(event->position().toPoint()))
                ClickItem(i);
    });
}

void TButtonGroup::mouseMoveEvent(QMouseEvent* event)
{
    int hot = -1;
    // If more than one rectangle contains the point, the last match wins; -1 means the mouse is
    // over no item.
    for (int i = 0; i < FItems.size(); ++i)
        if (ItemRect(i).contains(event->position().toPoint()))
            hot = i;
    if (hot != FHot) {
        FHot = hot;
        update();
    }
}

void TButtonGroup::leaveEvent(QEvent*)
{
    FHot = -1;
    update();
}
