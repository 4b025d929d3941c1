/*
 * Lays out and draws a tabbed page container. TabSizes measures each tab through the style.
 * LayoutTabs, with BreakTabRows, turns those sizes and the widget's size into a row order, tab
 * rectangles, the pane and a scroller strip. Relayout stores that result in FLayout and moves the
 * pages and the two scroll buttons to match. Painting, hit testing and TabRect all read FLayout,
 * so any change to the pages, active index, side, line mode, first visible tab, font, style or
 * size has to pass through Relayout before the next paint.
 */
#include "vcl/PageControl.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>
#include <QToolButton>
#include <algorithm>
#include <numeric>

namespace {

// Tabs start this far from the side's ends; pages keep this far inside the pane's frame.
constexpr int RowIndent = 2;
constexpr int PageMargin = 4;
// Icons are measured and drawn at this size, and TabSizes adds a 4 pixel gap after an icon.
constexpr QSize IconSize(16, 16);

bool IsVertical(TTabPosition position)
{
    return position == TTabPosition::tpLeft || position == TTabPosition::tpRight;
}

// Maps the side to the style's rounded tab shape; anything that is not bottom, left or right gets
// the top shape.
QTabBar::Shape ShapeOf(TTabPosition position)
{
    switch (position) {
    case TTabPosition::tpBottom: return QTabBar::RoundedSouth;
    case TTabPosition::tpLeft: return QTabBar::RoundedWest;
    case TTabPosition::tpRight: return QTabBar::RoundedEast;
    default: return QTabBar::RoundedNorth;
    }
}

} // namespace

// Walks the tabs in order and opens a new row when none exists yet or, in multi-line mode only,
// when the next tab would overrun length. The check runs before the tab is added, so every row
// gets at least one tab, even one longer than length on its own. For example, extents {50, 60, 40}
// with length 100 give rows {0} and {1, 2}, because 50+60 exceeds 100 while 60+40 just fits. No
// extents give no rows.
std::vector<std::vector<int>> BreakTabRows(const std::vector<int>& extents, int length, bool multiLine)
{
    std::vector<std::vector<int>> rows;
    int used = 0;
    for (int i = 0; i < int(extents.size()); ++i) {
        if (rows.empty() || (multiLine && used + extents[size_t(i)] > length)) {
            rows.emplace_back();
            used = 0;
        }
        rows.back().push_back(i);
        used += extents[size_t(i)];
    }
    return rows;
}

TTabLayout LayoutTabs(const std::vector<QSize>& sizes, QSize area, TTabPosition position, bool multiLine,
                      int selected, int firstVisible)
{
    TTabLayout l;
    l.Tabs.assign(sizes.size(), QRect());
    const bool vertical = IsVertical(position);
    // The usable length is the side's length less RowIndent at both ends, never negative.
    const int length = std::max(0, (vertical ? area.height() : area.width()) - 2 * RowIndent);
    std::vector<int> extents;
    int thickness = 0;
    for (const QSize& s : sizes) {
        // Extents are at least 1 so every tab keeps a place in its row; the band's thickness is
        // the tallest tab's height.
        extents.push_back(std::max(1, s.width()));
        thickness = std::max(thickness, s.height());
    }
    const std::vector<std::vector<int>> rows = BreakTabRows(extents, length, multiLine);
    const int count = int(rows.size());
    // The selected row stays 0 when selected is in no row, such as -1 before any page is active.
    int selectedRow = 0;
    for (int r = 0; r < count; ++r)
        if (std::find(rows[size_t(r)].begin(), rows[size_t(r)].end(), selected) != rows[size_t(r)].end())
            selectedRow = r;
    // Rows are rotated so the selected one comes first: with three rows and the selection in row 1
    // the order is 1, 2, 0.
    for (int k = 0; k < count; ++k)
        l.Rows.push_back(rows[size_t((selectedRow + k) % count)]);

    // bar is the whole band's depth across the side, and the pane takes the rest of the area on
    // the other side; with no tabs count is 0 and the pane fills the area.
    const int w = area.width(), h = area.height(), bar = count * thickness;
    switch (position) {
    case TTabPosition::tpTop: l.Pane = QRect(0, bar, w, h - bar); break;
    case TTabPosition::tpBottom: l.Pane = QRect(0, 0, w, h - bar); break;
    case TTabPosition::tpLeft: l.Pane = QRect(bar, 0, w - bar, h); break;
    case TTabPosition::tpRight: l.Pane = QRect(0, 0, w - bar, h); break;
    }

    int visibleLength = length;
    // Scrolling applies only to a single row whose natural total exceeds the length; visibleLength
    // then leaves 2*thickness at the row's end for the two scroll buttons.
    if (count == 1 && std::accumulate(extents.begin(), extents.end(), 0) > length) {
        l.Overflow = true;
        // count being 1 means there is at least one tab, so the clamp range is valid.
        l.FirstVisible = std::clamp(firstVisible, 0, int(sizes.size()) - 1);
        visibleLength = std::max(0, length - 2 * thickness);
    }
    for (int k = 0; k < count; ++k) {
        const std::vector<int>& row = l.Rows[size_t(k)];
        int across = 0;
        switch (position) {
        // Row k lies k rows farther from the pane: on top and left, row 0 ends at the pane's edge
        // and later rows stack outward; on bottom and right, row 0 starts right after the pane.
        case TTabPosition::tpTop: across = bar - (k + 1) * thickness; break;
        case TTabPosition::tpBottom: across = h - bar + k * thickness; break;
        case TTabPosition::tpLeft: across = bar - (k + 1) * thickness; break;
        case TTabPosition::tpRight: across = w - bar + k * thickness; break;
        }
        // Rows of several are stretched to the side's length.
        int slack = 0;
        // Only layouts with several rows stretch, so a single row keeps natural lengths, which the
        // scrolling in SetActivePageIndex compares against.
        if (count > 1) {
            int used = 0;
            for (int i : row)
                used += extents[size_t(i)];
            slack = std::max(0, length - used);
        }
        int along = RowIndent;
        for (int n = 0; n < int(row.size()); ++n) {
            const int i = row[size_t(n)];
            // Tabs before FirstVisible are skipped without advancing along, so the first visible
            // tab starts at RowIndent and the skipped ones keep empty rectangles.
            if (l.Overflow && i < l.FirstVisible)
                continue;
            // Slack is shared evenly, and the remainder goes one pixel each to the first tabs: a
            // slack of 31 over two tabs adds 16, then 15.
            const int extent = extents[size_t(i)] + slack / int(row.size()) + (n < slack % int(row.size()) ? 1 : 0);
            // A tab crossing the visible end is cut there, and one wholly past it keeps an empty
            // QRect, which TabAt and painting treat as hidden.
            const int end = std::min(along + extent, RowIndent + visibleLength);
            if (end > along)
                l.Tabs[size_t(i)] = vertical ? QRect(across, along, thickness, end - along)
                                             : QRect(along, across, end - along, thickness);
            along += extent;
        }
        // The scroller starts right after the visible length and runs two thicknesses along the
        // row.
        if (l.Overflow)
            l.Scroller = vertical ? QRect(across, RowIndent + visibleLength, thickness, 2 * thickness)
                                  : QRect(RowIndent + visibleLength, across, 2 * thickness, thickness);
    }
    return l;
}

// Mouse tracking lets mouseMoveEvent follow the hot tab without a button held; the scroll buttons
// repeat while held, take no focus and stay hidden until Relayout finds an overflow.
TPageControl::TPageControl(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    setMouseTracking(true);
    FScrollBack = new QToolButton(this);
    FScrollOn = new QToolButton(this);
    for (QToolButton* b : {FScrollBack, FScrollOn}) {
        b->setAutoRepeat(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->hide();
    }
    QObject::connect(FScrollBack, &QToolButton::clicked, this, [this] { Scroll(-1); });
    QObject::connect(FScrollOn, &QToolButton::clicked, this, [this] { Scroll(1); });
}

// The page is reparented and hidden. The first page added becomes active through
// SetActivePageIndex, which relayouts and shows it; later pages only relayout. updateGeometry
// reports that the size hints, which depend on the tabs, may have changed.
int TPageControl::AddPage(QWidget* page, const QIcon& icon, const QString& caption)
{
    page->setParent(this);
    page->hide();
    FPages.push_back({page, icon, caption});
    const int index = PageCount() - 1;
    if (FActive < 0)
        SetActivePageIndex(index);
    else
        Relayout();
    updateGeometry();
    return index;
}

QWidget* TPageControl::Page(int index) const
{
    return index >= 0 && index < PageCount() ? FPages[size_t(index)].Page : nullptr;
}

QString TPageControl::Caption(int index) const
{
    return index >= 0 && index < PageCount() ? FPages[size_t(index)].Caption : QString();
}

void TPageControl::SetActivePageIndex(int index)
{
    // Out-of-range and unchanged indices return early, so OnChange fires only on a real change.
    if (index < 0 || index >= PageCount() || index == FActive)
        return;
    if (QWidget* old = Page(FActive))
        old->hide();
    FActive = index;
    // Relayout runs before the scroll check because the row order and Overflow depend on the new
    // FActive.
    Relayout();
    // A single row scrolls to show the selected tab whole.
    if (FLayout.Overflow) {
        // extent is the tab's natural length along the row; an overflowing row has no slack, so a
        // wholly shown tab's rectangle has exactly this length.
        const int extent = TabSizes()[size_t(index)].width();
        // A tab before the first visible one becomes the first. A tab cut off or hidden past the
        // end moves FirstVisible forward one tab at a time, relayouting each step, until the tab
        // shows whole or is itself first.
        if (index < FFirstVisible)
            FFirstVisible = index;
        while (FFirstVisible < index &&
               (IsVertical(FPosition) ? TabRect(index).height() : TabRect(index).width()) < extent) {
            ++FFirstVisible;
            Relayout();
        }
        // This Relayout applies a backward jump made above when the loop did not run, and
        // refreshes the scroll buttons.
        Relayout();
    }
    Page(index)->show();
    update();
    if (OnChange)
        OnChange(index);
}

void TPageControl::SetTabPosition(TTabPosition position)
{
    FPosition = position;
    Relayout();
    updateGeometry();
}

void TPageControl::SetMultiLine(bool multiLine)
{
    FMultiLine = multiLine;
    // Changing the line mode restarts scrolling at the first tab.
    FFirstVisible = 0;
    Relayout();
    updateGeometry();
}

QRect TPageControl::TabRect(int index) const
{
    return index >= 0 && index < int(FLayout.Tabs.size()) ? FLayout.Tabs[size_t(index)] : QRect();
}

int TPageControl::TabAt(QPoint point) const
{
    // Returns the first tab whose rectangle holds the point; hidden tabs have empty rectangles,
    // which contain no point.
    for (int i = 0; i < int(FLayout.Tabs.size()); ++i)
        if (FLayout.Tabs[size_t(i)].contains(point))
            return i;
    return -1;
}

void TPageControl::SelectNextPage(bool forward)
{
    // Going back adds PageCount()-1 instead of subtracting 1, so the modulo never sees a negative
    // value: with 4 pages and page 0 active, backward gives (0+3)%4 = 3.
    if (PageCount() > 0)
        SetActivePageIndex((FActive + (forward ? 1 : PageCount() - 1)) % PageCount());
}

void TPageControl::InitTabOption(QStyleOptionTab& option, int index) const
{
    option.initFrom(this);
    option.shape = ShapeOf(FPosition);
    option.rect = TabRect(index);
    option.text = FPages[size_t(index)].Caption;
    option.icon = FPages[size_t(index)].Icon;
    option.iconSize = IconSize;
    // The tabs sit on the pane's frame: the selected one takes the pane's colour.
    option.features |= QStyleOptionTab::HasFrame;
    // initFrom copied the widget-wide focus and hover states; clearing them lets only the active
    // tab show focus and only the hot tab show hover.
    option.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
    if (index == FActive) {
        option.state |= QStyle::State_Selected;
        if (hasFocus())
            option.state |= QStyle::State_HasFocus;
    }
    // Hover shows only with hot tracking on and the widget enabled.
    if (index == FHot && FHotTrack && isEnabled())
        option.state |= QStyle::State_MouseOver;
    // The tab's place in its own row decides whether the style draws it as the only, first, last
    // or a middle tab.
    for (const std::vector<int>& row : FLayout.Rows) {
        const auto it = std::find(row.begin(), row.end(), index);
        if (it == row.end())
            continue;
        const bool first = it == row.begin(), last = it + 1 == row.end();
        option.position = first && last ? QStyleOptionTab::OnlyOneTab
                          : first       ? QStyleOptionTab::Beginning
                          : last        ? QStyleOptionTab::End
                                        : QStyleOptionTab::Middle;
    }
}

std::vector<QSize> TPageControl::TabSizes() const
{
    std::vector<QSize> sizes;
    const QFontMetrics metrics = fontMetrics();
    const int hspace = style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, this);
    const int vspace = style()->pixelMetric(QStyle::PM_TabBarTabVSpace, nullptr, this);
    for (const TTab& tab : FPages) {
        QStyleOptionTab option;
        option.initFrom(this);
        option.shape = QTabBar::RoundedNorth;
        option.text = tab.Caption;
        option.icon = tab.Icon;
        option.iconSize = IconSize;
        // Each tab is measured as if on top: the caption's advance, plus the icon and a 4 pixel
        // gap when there is an icon, plus the style's horizontal spacing, by the taller of text
        // and icon plus vertical spacing. The style's sizeFromContents then adjusts that size.
        const int icon = tab.Icon.isNull() ? 0 : IconSize.width() + 4;
        const QSize contents(metrics.horizontalAdvance(tab.Caption) + icon + hspace,
                             std::max(metrics.height(), tab.Icon.isNull() ? 0 : IconSize.height()) + vspace);
        sizes.push_back(style()->sizeFromContents(QStyle::CT_TabBarTab, &option, contents, this));
    }
    return sizes;
}

void TPageControl::Relayout()
{
    // FFirstVisible takes back the layout's value, which is clamped while overflowing and 0 when
    // the row fits, so scrolling resets once the tabs fit again.
    FLayout = LayoutTabs(TabSizes(), size(), FPosition, FMultiLine, FActive, FFirstVisible);
    FFirstVisible = FLayout.FirstVisible;
    // Every page gets the same rectangle: the pane inset by PageMargin.
    const QRect page = FLayout.Pane.adjusted(PageMargin, PageMargin, -PageMargin, -PageMargin);
    for (const TTab& tab : FPages)
        tab.Page->setGeometry(page);
    const bool vertical = IsVertical(FPosition);
    FScrollBack->setArrowType(vertical ? Qt::UpArrow : Qt::LeftArrow);
    FScrollOn->setArrowType(vertical ? Qt::DownArrow : Qt::RightArrow);
    if (FLayout.Overflow) {
        const QRect s = FLayout.Scroller;
        // The scroller is split into two halves along the row, the back button first.
        const QSize half = vertical ? QSize(s.width(), s.height() / 2) : QSize(s.width() / 2, s.height());
        FScrollBack->setGeometry(QRect(s.topLeft(), half));
        FScrollOn->setGeometry(QRect(vertical ? s.topLeft() + QPoint(0, half.height()) : s.topLeft() + QPoint(half.width(), 0),
                                     half));
        // Back is enabled once any tab is scrolled off. On stays enabled while the last tab is
        // hidden or reaches the scroller: a tab cut at the visible end has its far edge at the
        // scroller's start minus 1.
        FScrollBack->setEnabled(FFirstVisible > 0);
        FScrollOn->setEnabled(TabRect(PageCount() - 1).isEmpty() ||
                              (vertical ? TabRect(PageCount() - 1).bottom() : TabRect(PageCount() - 1).right()) >=
                                  (vertical ? s.top() : s.left()) - 1);
    }
    FScrollBack->setVisible(FLayout.Overflow);
    FScrollOn->setVisible(FLayout.Overflow);
    update();
}

void TPageControl::Scroll(int step)
{
    // Clamped to a tab index; Relayout clamps again, and resets to 0 if the row fits.
    FFirstVisible = std::clamp(FFirstVisible + step, 0, std::max(0, PageCount() - 1));
    Relayout();
}

QSize TPageControl::sizeHint() const
{
    const std::vector<QSize> sizes = TabSizes();
    // The preferred size is all tabs in one row plus the indents, at least 200, by the band plus
    // 120 for the pane. The sides turn it with extra room: a natural sum of 300 and thickness 24
    // give 304 by 144 on top and 224 by 152 on the left.
    int along = 2 * RowIndent, thickness = 0;
    for (const QSize& s : sizes) {
        along += s.width();
        thickness = std::max(thickness, s.height());
    }
    const QSize top(std::max(along, 200), thickness + 120);
    return IsVertical(FPosition) ? QSize(top.height() + 80, top.width() / 2) : top;
}

QSize TPageControl::minimumSizeHint() const
{
    int thickness = 0, widest = 0;
    for (const QSize& s : TabSizes()) {
        thickness = std::max(thickness, s.height());
        widest = std::max(widest, s.width());
    }
    // One tab in each row and a pane of some use.
    const QSize top(widest + 2 * RowIndent, thickness + 40);
    return IsVertical(FPosition) ? top.transposed() : top;
}

bool TPageControl::event(QEvent* event)
{
    // Style, font and polish changes alter the measured tab sizes, so the layout is rebuilt; the
    // event still goes on to QWidget.
    switch (event->type()) {
    case QEvent::StyleChange:
    case QEvent::FontChange:
    case QEvent::PolishRequest:
        Relayout();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void TPageControl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Relayout runs after the base handler and reads the new size().
    Relayout();
}

void TPageControl::DrawTab(QPainter& painter, int index) const
{
    QStyleOptionTab option;
    InitTabOption(option, index);
    // A style draws a tab as it lies in a tab bar of its own: measured from the bar's edge (Fusion
    // turns bottom and side tabs about that edge) and left to the bar to clip what spills past it
    // (Fusion's chosen tab runs on into the pane). So each tab is drawn moved to the bar's edge and
    // clipped to the tabs' band and the strip of the pane that a tab widget's bar overlaps.
    const QRect pane = FLayout.Pane;
    // closed is the pane less the strip the bar overlaps on the tabs' side. Clipping to the widget
    // minus closed lets a tab paint on its band and that strip, but no deeper into the pane.
    const int overlap = std::max(0, style()->pixelMetric(QStyle::PM_TabBarBaseOverlap, nullptr, this));
    QRect closed = pane;
    QPoint row;
    switch (FPosition) {
    case TTabPosition::tpTop: closed.setTop(pane.top() + overlap); row = {0, option.rect.top()}; break;
    case TTabPosition::tpBottom: closed.setBottom(pane.bottom() - overlap); row = {0, option.rect.top()}; break;
    case TTabPosition::tpLeft: closed.setLeft(pane.left() + overlap); row = {option.rect.left(), 0}; break;
    case TTabPosition::tpRight: closed.setRight(pane.right() - overlap); row = {option.rect.left(), 0}; break;
    }
    painter.save();
    painter.setClipRegion(QRegion(rect()) - QRegion(closed));
    // The painter moves by the row offset and the rect moves back by it, so the tab lands in the
    // same place while the style sees it at the bar's edge. save and restore keep the clip and
    // offset from reaching the next tab.
    painter.translate(row);
    option.rect.translate(-row);
    style()->drawControl(QStyle::CE_TabBarTab, &option, &painter, this);
    painter.restore();
}

void TPageControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(this);
    frame.rect = FLayout.Pane;
    frame.shape = ShapeOf(FPosition);
    frame.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    // The pane's frame is drawn first, so tabs whose clip reaches the overlap strip paint over it.
    style()->drawPrimitive(QStyle::PE_FrameTabWidget, &frame, &painter, this);
    // The rows far from the pane first, the selected tab last, over its neighbours.
    for (auto row = FLayout.Rows.rbegin(); row != FLayout.Rows.rend(); ++row)
        for (int i : *row)
            if (i != FActive && !TabRect(i).isEmpty())
                DrawTab(painter, i);
    // With no active page TabRect is empty and nothing more is drawn; the focus frame sits 3
    // pixels inside the active tab.
    if (!TabRect(FActive).isEmpty()) {
        DrawTab(painter, FActive);
        if (hasFocus()) {
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            focus.rect = TabRect(FActive).adjusted(3, 3, -3, -3);
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
        }
    }
}

void TPageControl::mousePressEvent(QMouseEvent* event)
{
    const int tab = TabAt(event->position().toPoint());
    // Other buttons and clicks off the tabs go to QWidget; clicking the active tab changes nothing
    // but still takes focus.
    if (event->button() != Qt::LeftButton || tab < 0) {
        QWidget::mousePressEvent(event);
        return;
    }
    SetActivePageIndex(tab);
    setFocus(Qt::MouseFocusReason);
}

void TPageControl::mouseMoveEvent(QMouseEvent* event)
{
    const int hot = TabAt(event->position().toPoint());
    // Repaints only when the hovered tab changes.
    if (hot != FHot) {
        FHot = hot;
        update();
    }
    QWidget::mouseMoveEvent(event);
}

void TPageControl::leaveEvent(QEvent* event)
{
    // Leaving the widget clears the hot tab so no tab stays highlighted.
    FHot = -1;
    update();
    QWidget::leaveEvent(event);
}

void TPageControl::keyPressEvent(QKeyEvent* event)
{
    const bool control = event->modifiers() & Qt::ControlModifier;
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    // Ctrl+Tab is handled even when a page has focus, because keys a child leaves unhandled come
    // on to its parent. Shift+Tab may arrive as Backtab, which counts as backward.
    if (control && (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)) {
        SelectNextPage(event->key() == Qt::Key_Tab && !shift);
        return;
    }
    // Arrow, Home and End keys act only when the control itself has focus. Left and Up go back,
    // and Right and Down go forward, on any side. They never wrap, because SetActivePageIndex
    // rejects -1 and PageCount().
    if (hasFocus()) {
        switch (event->key()) {
        case Qt::Key_Left:
        case Qt::Key_Up:
            SetActivePageIndex(FActive - 1);
            return;
        case Qt::Key_Right:
        case Qt::Key_Down:
            SetActivePageIndex(FActive + 1);
            return;
        case Qt::Key_Home: SetActivePageIndex(0); return;
        case Qt::Key_End: SetActivePageIndex(PageCount() - 1); return;
        default: break;
        }
    }
    QWidget::keyPressEvent(event);
}
