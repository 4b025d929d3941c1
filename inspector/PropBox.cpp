/*
 * Draws and drives a two-column property list, names on the left and values on the right, on a Qt
 * scroll area whose rows, top index, selection and row height live in FModel. Painting runs
 * paintEvent → DrawPropItem for each visible row → PaintBelowRows, with every editor call wrapped
 * so a failing getter shows a bracketed message instead of text. Mouse events reach the row's
 * ICustomPropertyMessage hook through EditorMouse first, and the list's own handling only runs
 * when the hook leaves them unhandled. Rows that paint as dirty queue one OnUpdateDirtyData call
 * through PostUpdateMsg. SyncScrollBar and scrollContentsBy keep the row-based scroll bar and the
 * model's top index in step.
 */
#include "inspector/PropBox.h"

#include "inspector/IDEThemeUtils.h"
#include "inspector/VCLEditorDialogs.h"
#include "inspector/VCLEditors.h"
#include "vcl/ExceptionGuard.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QToolTip>
#include <algorithm>
#include <cmath>

namespace {
// Value text goes on one left-aligned, vertically centred line, and DT_NOPREFIX keeps an ampersand
// from being taken as a mnemonic marker.
constexpr uint32_t CellTextFormat = DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;

// The editor's text for a cell; a getter that raises shows its message in brackets.
template <class F> QString SafeText(F Get)
{
    // The result is never empty after a throw, because the brackets are added even to an empty
    // message. DrawPropItem also runs void calls through this and reads a non-empty result as
    // failure.
    try {
        return Get();
    } catch (...) {
        return QStringLiteral("(%1)").arg(CurrentExceptionMessage());
    }
}

// Right and middle map to their own buttons. Every other value, including the no-button value that
// move events carry, maps to mbLeft.
TMouseButton ButtonOf(Qt::MouseButton b)
{
    return b == Qt::RightButton ? TMouseButton::mbRight : b == Qt::MiddleButton ? TMouseButton::mbMiddle
                                                                                : TMouseButton::mbLeft;
}
} // namespace

// Only Shift, Ctrl and Alt are mapped. No modifiers gives 0.
TShiftState ShiftStateOf(Qt::KeyboardModifiers Modifiers)
{
    TShiftState s = 0;
    if (Modifiers & Qt::ShiftModifier)
        s |= ssShift;
    if (Modifiers & Qt::ControlModifier)
        s |= ssCtrl;
    if (Modifiers & Qt::AltModifier)
        s |= ssAlt;
    return s;
}

// Regular and bold are both measured, and the largest of the integer height, the rounded-up
// fractional height and the probe's ink height wins.
int PropRowHeight(const QFont& Font)
{
    // A line as tall as the font's, as a text layout's, and as the ink of accented capitals,
    // descenders and the underscore (which may reach below the font's descent).
    const QString probe = QStringLiteral(u"\u00C5\u00C9gjpqy_|");
    int line = 0;
    for (const bool bold : {false, true}) {
        QFont font = Font;
        font.setBold(bold);
        const QFontMetrics fm(font);
        line = std::max({line, fm.height(), int(std::ceil(QFontMetricsF(font).height())), fm.boundingRect(probe).height()});
    }
    // Two pixels are added because each row gives up its bottom pixel to the grid line. For
    // example, a largest measure of 13 gives 15 and is raised to the 16-pixel floor, while 18
    // gives 20.
    return std::max(16, line + 2);
}

TCustomPropListBox::TCustomPropListBox(QWidget* parent) : QAbstractScrollArea(parent)
{
    // There is no horizontal scrolling: the columns are laid out to the usable width instead.
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Tracking is on so moves without a pressed button still reach mouseMoveEvent, which feeds
    // hook MouseMove calls and FMouseTrackItem.
    viewport()->setMouseTracking(true);
    // Qt erases nothing before paintEvent, since each row and the area below the rows are filled
    // by this class.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    resize(100, 100);
    // The row height is set from the font before any row is shown. changeEvent recomputes it when
    // the font changes.
    FModel.SetItemHeight(PropRowHeight(font()));
}

TCustomPropListBox::~TCustomPropListBox() = default;

void TCustomPropListBox::Reset() { FModel.Reset(); }

void TCustomPropListBox::SetSelection(IPropListBoxSelectionPtr Value)
{
    // The model takes the new selection first, and Reset then rebuilds the rows from it.
    FModel.SetSelection(std::move(Value));
    Reset();
}

void TCustomPropListBox::Changed()
{
    SyncScrollBar();
    viewport()->update();
}

void TCustomPropListBox::SetItemIndex(int Index)
{
    // The index is read back from the model rather than taken from Index. A negative result means
    // nothing is selected, so nothing scrolls.
    FModel.SetItemIndex(Index);
    const int i = FModel.ItemIndex();
    if (i < 0)
        return;
    // The list scrolls just enough to show the row. With 10 visible rows and top 0, selecting row
    // 12 sets top to 3, so row 12 becomes the last visible row.
    if (i < TopIndex())
        SetTopIndex(i);
    else if (i >= TopIndex() + FModel.VisibleRowCount())
        SetTopIndex(i - FModel.VisibleRowCount() + 1);
}

// The top is clamped so the last page stays full. With 25 rows and 10 visible the top is at most
// 15, and with fewer rows than visible it is 0.
void TCustomPropListBox::SetTopIndex(int Index) { FModel.SetTopIndex(std::min(Index, std::max(0, Count() - FModel.VisibleRowCount()))); }

int TCustomPropListBox::SetSelectedPropertyPath(const QString& Path)
{
    // A negative result means no row matched the path; the list then neither selects nor scrolls.
    const int i = FModel.SetSelectedPropertyPath(Path);
    if (i >= 0)
        SetItemIndex(i);
    return i;
}

int TCustomPropListBox::SetSelectedProperty(const QStringList& Names)
{
    // A negative result means no row matched the names; the list then neither selects nor scrolls.
    const int i = FModel.SetSelectedProperty(Names);
    if (i >= 0)
        SetItemIndex(i);
    return i;
}

void TCustomPropListBox::SetItemHeight(int Value)
{
    FModel.SetItemHeight(Value);
    Changed();
}

void TCustomPropListBox::SetShowGridLines(bool Value)
{
    FShowGridLines = Value;
    viewport()->update();
}

void TCustomPropListBox::SetShowGutter(bool Value)
{
    FModel.SetShowGutter(Value);
    viewport()->update();
}

void TCustomPropListBox::SetNonDefaultFontStyle(TFontStyles Value)
{
    // Colors() is written in place, and the viewport repaints only when the style actually
    // changes.
    if (Colors().NonDefaultFontStyle != Value) {
        Colors().NonDefaultFontStyle = Value;
        viewport()->update();
    }
}

void TCustomPropListBox::SetBackgroundColor(TColor Value)
{
    if (Colors().BackgroundColor != Value) {
        Colors().BackgroundColor = Value;
        viewport()->update();
    }
}

void TCustomPropListBox::SetUseVirtualList(bool Value)
{
    // Switching the mode rebuilds the rows through Reset, and only when the value differs.
    if (FUseVirtualList != Value) {
        FUseVirtualList = Value;
        Reset();
    }
}

TRect TCustomPropListBox::ItemRect(int Index) const
{
    // Rows are placed relative to the top index, so rows above it get negative tops. With height
    // 18 and top 5, row 7 starts at y = 36.
    const int h = ItemHeight();
    const int top = (Index - TopIndex()) * h;
    return TRect(0, top, viewport()->width(), top + h);
}

TCustomPropListBox::TValueCell TCustomPropListBox::ValueCellOf(const IPropertyPtr& Prop, const TRect& Row) const
{
    TValueCell c;
    // The cell starts 2 pixels past the column line plus the values indent, and stops 1 pixel
    // above the row's bottom, which belongs to the grid line.
    c.Cell = TRect(Row.Left + Middle() + 2 + ValuesIndent(), Row.Top, Row.Right, Row.Bottom - 1);
    c.Area = c.Cell;
    // An ICustomPropertyDrawing80 editor may claim only part of the cell for itself. That part is
    // widened by a pixel on each side, and Drawn is the area inset by a pixel top and bottom and 2
    // pixels on the right.
    if (auto custom80 = Supports<ICustomPropertyDrawing80>(Prop)) {
        c.Area = custom80->PropDrawValueRect(c.Cell);
        c.Area.Inflate(1, 0);
    }
    c.Drawn = TRect(c.Area.Left, c.Area.Top + 1, c.Area.Right - 2, c.Area.Bottom - 1);
    return c;
}

TRect TCustomPropListBox::ValueDrawRect(int Index) const
{
    TPropItem* item = FModel.GetPropItem(Index);
    // An index with no row gives an empty rectangle. EditorMouse uses this as the value-side
    // rectangle it hands to hooks.
    return item ? ValueCellOf(item->Prop(), ItemRect(Index)).Drawn : TRect();
}

int TCustomPropListBox::ItemAtPos(const QPoint& Pos) const
{
    if (Pos.y() < 0)
        return -1;
    // With height 18 and top 4, y = 40 gives row 6. A point below the last row gives -1, the same
    // as a point above the viewport.
    const int i = TopIndex() + Pos.y() / ItemHeight();
    return i < Count() ? i : -1;
}

void TCustomPropListBox::PostUpdateMsg()
{
    // Calls are coalesced: any number made before the event loop runs lead to one
    // OnUpdateDirtyData call. Queuing keeps that handler out of paintEvent itself.
    if (FUpdatePosted)
        return;
    FUpdatePosted = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // The flag is cleared before the handler runs, so rows the handler leaves dirty can
            // queue another round.
            FUpdatePosted = false;
            Guarded([this] {
                if (OnUpdateDirtyData)
                    OnUpdateDirtyData();
            });
        },
        Qt::QueuedConnection);
}

int TCustomPropListBox::UsableWidth() const
{
    const int sb = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const int w = viewport()->width();
    // Both branches give the width without the scroll bar. For a 300-pixel widget with a 16-pixel
    // bar, a shown bar leaves a 284 viewport and 284 + 16 fits, so the result is 300; with the bar
    // hidden the viewport is 300 and 300 is returned.
    return w + sb <= width() ? w + sb : w;
}

void TCustomPropListBox::SyncScrollBar()
{
    // The bar counts rows, not pixels. The flag stops the scrollContentsBy calls that setRange and
    // setValue trigger from writing the bar's passing values back into the model, and it also
    // blocks re-entry.
    if (FSyncingScrollBar)
        return;
    FSyncingScrollBar = true;
    QScrollBar* sb = verticalScrollBar();
    const int visible = FModel.VisibleRowCount();
    sb->setRange(0, std::max(0, Count() - visible));
    sb->setPageStep(visible);
    sb->setSingleStep(1);
    sb->setValue(TopIndex());
    FSyncingScrollBar = false;
}

void TCustomPropListBox::scrollContentsBy(int, int)
{
    // A user scroll moves the model's top index. Nothing is pixel-scrolled, because every row is
    // painted from TopIndex.
    if (!FSyncingScrollBar)
        FModel.SetTopIndex(verticalScrollBar()->value());
    viewport()->update();
}

TColor TCustomPropListBox::StyleColor(TColor Color) const { return GetThemeStyleServices().GetSystemColor(Color); }

void TCustomPropListBox::RebuildDividerLines()
{
    // The lines are rendered once and cut to length by DrawDivider. The width is at least 1 so the
    // images are never null.
    const int w = std::max(1, viewport()->width());
    FDividerLine = QImage(w, 1, QImage::Format_RGB32);
    const QColor gray = ToQColor(StyleColor(0x808080)), face = ToQColor(StyleColor(clBtnFace));
    // The plain divider alternates gray and button-face pixels, giving a dotted line.
    for (int x = 0; x < w; ++x)
        FDividerLine.setPixelColor(x, 0, x % 2 == 0 ? gray : face);
    FDividerLineDropDown = QImage(w, 1, QImage::Format_RGB32);
    // The drop-down divider is a solid highlight line. Both lines take theme colours, so palette
    // and style changes rebuild them.
    FDividerLineDropDown.fill(ToQColor(StyleColor(clHighlight)));
}

void TCustomPropListBox::resizeEvent(QResizeEvent* Event)
{
    QAbstractScrollArea::resizeEvent(Event);
    Guarded([this] {
        // The model always gets the client size, even zero. The lines and the column layout are
        // rebuilt only for a non-empty viewport.
        FModel.SetClientSize(viewport()->width(), viewport()->height());
        if (viewport()->width() > 0 && viewport()->height() > 0) {
            RebuildDividerLines();
            FModel.Resized(UsableWidth());
        }
        // Changed resyncs the scroll bar, whose page depends on how many rows now fit.
        Changed();
    });
}

void TCustomPropListBox::changeEvent(QEvent* Event)
{
    QAbstractScrollArea::changeEvent(Event);
    if (Event->type() == QEvent::PaletteChange || Event->type() == QEvent::StyleChange)
        RebuildDividerLines();
    if (Event->type() == QEvent::FontChange) {
        // A new font changes the row height, and PositionControls is called after it.
        SetItemHeight(PropRowHeight(font()));
        PositionControls();
    }
}

void TCustomPropListBox::DrawDivider(TCanvas& Canvas, int Left, int Right, int Y, bool DropDownLine)
{
    if (Right <= Left)
        return;
    const QImage& line = DropDownLine ? FDividerLineDropDown : FDividerLine;
    if (QPainter* p = Canvas.Painter(); p && !line.isNull()) {
        // The slice [Left, Right) of the prebuilt line is copied, cut at the image's width.
        p->drawImage(QPoint(Left, Y), line, QRect(Left, 0, std::min(Right, int(line.width())) - Left, 1));
        return;
    }
    // Without a painter or a line image, the same pattern is set pixel by pixel.
    for (int x = Left; x < Right; ++x)
        Canvas.SetPixel(x, Y, DropDownLine ? StyleColor(clHighlight) : x % 2 == 0 ? 0x808080 : StyleColor(clBtnFace));
}

void TCustomPropListBox::PaintBelowRows(TCanvas& Canvas)
{
    const int h = ItemHeight();
    // This is the y of the first pixel below the last row. With height 18, 10 rows and top 4 it is
    // 108, so nothing is drawn when the viewport is 108 or less tall.
    const int top = h * (Count() - TopIndex());
    const int height = viewport()->height(), width = viewport()->width();
    if (top >= height)
        return;
    const TPropListColors& c = Colors();
    Canvas.Brush().SetColor(StyleColor(c.BackgroundColor));
    // The gutter continues below the rows at the last row's indent, so its edge runs on to the
    // bottom. The Count() guard is needed because the last row is read.
    if (ShowGutter() && Count() > 0) {
        const int level = FModel.GetPropItem(Count() - 1)->ItemLevel();
        const int edge = FModel.LevelIndent(level) + TPropListModel::ExpandBoxSize() - 1;
        Canvas.Brush().SetColor(StyleColor(c.GutterColor));
        Canvas.FillRect(TRect(0, top, edge, height));
        Canvas.Brush().SetColor(StyleColor(c.GutterEdgeColor));
        Canvas.FillRect(TRect(edge, top, edge + 1, height));
        Canvas.Brush().SetColor(StyleColor(c.BackgroundColor));
        Canvas.FillRect(TRect(edge + 1, top, width, height));
    } else {
        Canvas.FillRect(TRect(0, std::max(0, top), width, height));
    }
}

void TCustomPropListBox::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    Guarded([&] {
        TCanvas canvas(&painter, TRect(0, 0, viewport()->width(), viewport()->height()));
        AssignQFont(canvas.Font(), font());
        // One row past the visible count is painted so a partly visible last row is drawn too.
        const int last = std::min(Count(), TopIndex() + FModel.VisibleRowCount() + 1);
        for (int i = TopIndex(); i < last; ++i) {
            const bool selected = i == ItemIndex();
            TPropItem* item = FModel.GetPropItem(i);
            // The clip is reset before each row because DrawPropItem clips to its cells.
            canvas.ResetClipRect();
            // The read-only test runs only for the selected row; every other row passes false.
            DrawPropItem(i, item, canvas, ItemRect(i), selected, selected && SelectionReadOnly(item));
        }
        canvas.ResetClipRect();
        PaintBelowRows(canvas);
    });
}

void TCustomPropListBox::DrawGutterEdge(TCanvas& Canvas, int Index, const TRect& Rect, int GutterRight)
{
    // A vertical edge just left of the gutter's right end, with steps where the neighbours'
    // indents differ, so the edge outlines the nesting.
    auto gutterRightOf = [&](int i) {
        TPropItem* row = FModel.GetPropItem(i);
        return row ? Rect.Left + TPropListModel::ExpandBoxSize() + FModel.LevelIndent(row->ItemLevel()) : -1;
    };
    const TColor edge = StyleColor(Colors().GutterEdgeColor);
    const int x = GutterRight - 1;
    Canvas.Brush().SetColor(edge);
    Canvas.FillRect(TRect(x, Rect.Top, x + 1, Rect.Bottom));
    // gutterRightOf returns -1 past either end of the list, so the first and last rows draw no
    // step on that side.
    const int prev = gutterRightOf(Index - 1);
    // A step is drawn only toward a neighbour whose edge lies further left. If this edge is at x =
    // 40 and the previous row's gutter ends at 28, pixels 27 to 39 of the top line are filled.
    if (prev >= 0 && prev - 1 < x)
        Canvas.FillRect(TRect(prev - 1, Rect.Top, x, Rect.Top + 1));
    const int next = gutterRightOf(Index + 1);
    if (next >= 0 && next - 1 < x)
        Canvas.FillRect(TRect(next - 1, Rect.Bottom - 1, x, Rect.Bottom));
}

void TCustomPropListBox::DrawPropItem(int Index, TPropItem* Item, TCanvas& Canvas, const TRect& Rect, bool Selected,
                                      bool SelReadOnly)
{
    if (!Item)
        return;
    const TPropListColors& c = Colors();
    const TThemeStyleServices& style = GetThemeStyleServices();
    const int bs = TPropListModel::ExpandBoxSize();
    const int indent = FModel.LevelIndent(Item->ItemLevel());
    const int middle = Middle();
    const TColor bg = StyleColor(Selected ? c.HighlightColor : c.BackgroundColor);
    const IPropertyPtr& prop = Item->Prop();

    // A row whose data is stale or whose name reads empty asks for an update after this paint. A
    // name getter that throws yields a bracketed message, which is not empty, so it does not ask.
    if (Item->Dirty() || SafeText([&] { return Item->GetName(); }).isEmpty())
        PostUpdateMsg();
    // A negative index is looked up from the item, since the gutter edge needs the neighbouring
    // rows.
    if (Index < 0)
        Index = FModel.IndexOf(Item);

    Canvas.Brush().SetStyle(TBrushStyle::bsSolid);
    Canvas.Brush().SetColor(bg);
    Canvas.Pen().SetStyle(TPenStyle::psSolid);
    Canvas.Pen().SetColor(StyleColor(c.PropNameColor));
    // The non-default style is removed so names and default values use the base style. Non-default
    // values add it back below.
    Canvas.Font().SetStyle(Canvas.Font().Style() & ~c.NonDefaultFontStyle);
    const TFontStyles baseStyle = Canvas.Font().Style();

    // Gutter and the grid line under the name.
    int gutterRight = Rect.Left;
    // Unselected rows paint the gutter part of the bottom pixel line in the gutter colour.
    if (ShowGutter()) {
        gutterRight = Rect.Left + bs + indent;
        if (!Selected) {
            Canvas.Brush().SetColor(StyleColor(c.GutterColor));
            Canvas.FillRect(TRect(Rect.Left, Rect.Bottom - 1, gutterRight, Rect.Bottom));
        }
    }
    // The name side of the bottom line is dotted when grid lines are on and background-coloured
    // otherwise.
    if (FShowGridLines)
        DrawDivider(Canvas, gutterRight, Rect.Left + middle, Rect.Bottom - 1, false);
    else {
        Canvas.Brush().SetColor(bg);
        Canvas.FillRect(TRect(gutterRight, Rect.Bottom - 1, Rect.Left + middle, Rect.Bottom));
    }

    // The name cell leaves out the bottom pixel, and its left part up to the indent and box forms
    // the gutter.
    TRect n(Rect.Left, Rect.Top, Rect.Left + middle, Rect.Bottom - 1);
    Canvas.Brush().SetColor(ShowGutter() && !Selected ? StyleColor(c.GutterColor) : bg);
    Canvas.FillRect(TRect(n.Left, n.Top, n.Left + bs + indent - 1, n.Bottom));
    Canvas.Brush().SetColor(bg);

    // Expand box: the platform's branch glyph, or the classic box without a painter.
    const int boxLeft = n.Left + indent;
    const int boxTop = n.Top + n.Height() / 2 - bs / 2;
    const bool expandable = Item->IsExpandable();
    if (expandable) {
        // The themed branch glyph gets a rectangle 3 pixels larger than the box on each side. The
        // painter state is saved around it so the canvas's own settings survive the style call.
        if (QPainter* p = Canvas.Painter(); p && style.Enabled()) {
            QStyleOption option;
            option.initFrom(this);
            option.rect = QRect(boxLeft - 3, boxTop - 3, bs + 5, bs + 5);
            option.state = QStyle::State_Children | QStyle::State_Enabled;
            if (Item->IsExpanded())
                option.state |= QStyle::State_Open;
            option.palette.setColor(QPalette::Text, ToQColor(StyleColor(clWindowText)));
            option.palette.setColor(QPalette::WindowText, ToQColor(StyleColor(clWindowText)));
            p->save();
            QApplication::style()->drawPrimitive(QStyle::PE_IndicatorBranch, &option, p);
            p->restore();
        } else {
            // The fallback is a 9 by 9 box with a minus sign, plus a vertical stroke when the row
            // is collapsed.
            Canvas.Brush().SetColor(StyleColor(clWindow));
            Canvas.Pen().SetColor(StyleColor(clWindowText));
            Canvas.Rectangle(boxLeft, boxTop, boxLeft + 9, boxTop + 9);
            Canvas.MoveTo(boxLeft + 2, boxTop + 4);
            Canvas.LineTo(boxLeft + 7, boxTop + 4);
            if (!Item->IsExpanded()) {
                Canvas.MoveTo(boxLeft + 4, boxTop + 2);
                Canvas.LineTo(boxLeft + 4, boxTop + 7);
            }
        }
        // The brush and pen are restored after the box so the name is drawn with the row's own
        // colours.
        Canvas.Brush().SetColor(bg);
        Canvas.Pen().SetColor(StyleColor(c.PropNameColor));
    }
    // The selection marker.
    if (Selected && style.IsSystemStyle() && (Item->ItemLevel() > 0 || !expandable))
        TIDEThemeDrawers::DrawChevron(&Canvas, TChevronDirection::cdRight,
                                      TPoint{boxLeft + 2 - (expandable ? bs : 0), boxTop + 4}, 3,
                                      StyleColor(ContrastTextColor(bg, clWindowText)));

    // The gap between the gutter and the name is filled with the row colour, and the name text
    // starts 2 pixels past the gutter.
    Canvas.FillRect(TRect(n.Left + bs + indent - 1, n.Top, n.Left + bs + indent + 3, n.Bottom));
    n.Left = n.Left + bs + indent + 2;
    Canvas.Font().SetColor(Item->Color());

    // A property that cannot tell its attributes is drawn as one without any.
    const TPropertyAttributes attrs = [&] {
        try {
            return Item->Attributes();
        } catch (...) {
            return TPropertyAttributes();
        }
    }();
    // A custom name drawer gets the whole cell, or only the rectangle that
    // ICustomPropertyDrawing80 claims. Plain name text fills whatever lies to the right of that
    // rectangle. For a cell from 0 to 120 and a claimed area from 0 to 40, the text goes from 40
    // to 120. A drawer without the 80 interface leaves no room for text.
    auto drawName = [&](TRect cell) {
        if (Selected) {
            Canvas.Brush().SetColor(bg);
            Canvas.FillRect(cell);
            Canvas.Font().SetColor(ContrastTextColor(bg, StyleColor(c.HighlightFontColor)));
        }
        Canvas.SetClipRect(cell);
        TRect textPart = cell;
        if (auto custom = Supports<ICustomPropertyDrawing>(prop)) {
            TRect area = cell;
            if (auto custom80 = Supports<ICustomPropertyDrawing80>(prop)) {
                area = custom80->PropDrawNameRect(cell);
                Canvas.FillRect(area);
            }
            custom->PropDrawName(&Canvas, area, Selected);
            textPart = area == cell ? TRect() : TRect(area.Right, cell.Top, cell.Right, cell.Bottom);
        }
        if (!textPart.IsEmpty()) {
            Canvas.FillRect(textPart);
            DrawPropName(Canvas, textPart, SafeText([&] { return Item->GetName(); }));
        }
        Canvas.ResetClipRect();
    };

    // A full-width name covers the whole row, and no separator or value cell is drawn.
    if (attrs.Contains(paFullWidthName)) {
        n.Right = Rect.Right;
        drawName(n);
        return;
    }
    drawName(n);
    // The gutter edge is drawn only where the gutter was filled, that is on unselected rows.
    if (ShowGutter() && !Selected)
        DrawGutterEdge(Canvas, Index, Rect, gutterRight);

    // Column separator.
    Canvas.Brush().SetColor(style.IsSystemStyle() ? TIDEStyleUtilsService::GetGrayBlendColor(style, false)
                            : ColorIsBright(StyleColor(clWindow)) ? TColor(0xD8D8D8)
                                                                  : TColor(0x626262));
    // This is the one-pixel line between the columns, in a gray that suits the theme or the
    // window's brightness.
    Canvas.FillRect(TRect(n.Right, Rect.Top, n.Right + 1, Rect.Bottom));
    // The next pixel takes the highlight colour with grid lines on, and otherwise the value cell's
    // own background.
    Canvas.Brush().SetColor(FShowGridLines ? StyleColor(clBtnHighlight)
                            : StyleColor(SelReadOnly ? c.BackgroundColor : c.EditBackgroundColor));
    Canvas.FillRect(TRect(n.Right + 1, Rect.Top, n.Right + 2, Rect.Bottom - 1));

    // Value cell.
    TRect v(n.Right + 2, Rect.Top, Rect.Right, Rect.Bottom - 1);
    Canvas.Brush().SetColor(StyleColor(c.BackgroundColor));
    // The value side is cleared from the column line to the right edge, including the bottom
    // pixel.
    Canvas.FillRect(TRect(middle + 2, Rect.Top, Rect.Right, Rect.Bottom));
    Canvas.Font().SetStyle(baseStyle);
    // A selected row frames its value with highlight lines at both ends. Without grid lines it
    // also gets dividers above and below, drawn solid when the value offers a list, dialog or
    // custom drop-down that is not display-read-only, and dotted otherwise.
    if (Selected || SelReadOnly) {
        Canvas.Brush().SetColor(StyleColor(SelReadOnly ? c.BackgroundColor : c.EditBackgroundColor));
        Canvas.FillRect(v);
        if (Selected) {
            Canvas.Brush().SetColor(StyleColor(clHighlight));
            Canvas.FillRect(TRect(middle + 1, Rect.Top, middle + 2, Rect.Bottom - 1));
            Canvas.FillRect(TRect(Rect.Right - 1, Rect.Top, Rect.Right, Rect.Bottom - 1));
            if (!FShowGridLines) {
                const bool dropDown = (attrs.Contains(paValueList) || attrs.Contains(paDialog) ||
                                       attrs.Contains(paCustomDropDown)) &&
                                      !attrs.Contains(paDisplayReadOnly);
                DrawDivider(Canvas, middle + 1, Rect.Right, v.Top, dropDown);
                DrawDivider(Canvas, middle + 1, Rect.Right, v.Bottom, dropDown);
            }
            Canvas.Brush().SetColor(StyleColor(SelReadOnly ? c.BackgroundColor : c.EditBackgroundColor));
        }
        Canvas.Font().SetColor(StyleColor(attrs.Contains(paDisplayReadOnly) ? c.ReadOnlyColor : c.EditValueColor));
    } else {
        // IsDefaultValue is asked only through IProperty70 and never for read-only values. If it
        // throws, isDefault stays true and the value is drawn plainly.
        bool isDefault = true;
        auto p70 = Supports<IProperty70>(prop);
        if (p70 && !attrs.Contains(paDisplayReadOnly))
            SafeText([&] {
                isDefault = p70->IsDefaultValue();
                return QString();
            });
        if (attrs.Contains(paDisplayReadOnly))
            Canvas.Font().SetColor(StyleColor(c.ReadOnlyColor));
        else if (p70 && !isDefault) {
            Canvas.Font().SetStyle(baseStyle | c.NonDefaultFontStyle);
            Canvas.Font().SetColor(StyleColor(c.NonDefaultColor));
        } else
            Canvas.Font().SetColor(StyleColor(c.PropValueColor));
    }

    const TValueCell cell = ValueCellOf(prop, Rect);
    v = cell.Cell;
    TRect area = v;
    bool customDrawn = false;
    if (auto custom = Supports<ICustomPropertyDrawing>(prop)) {
        area = cell.Area;
        // The clip starts at the leftmost of the cell and the area, because the area was widened a
        // pixel to the left.
        Canvas.SetClipRect(TRect(std::min(v.Left, area.Left), v.Top, v.Right, v.Bottom));
        const QString error = SafeText([&] {
            custom->PropDrawValue(&Canvas, cell.Drawn, Selected);
            return QString();
        });
        Canvas.ResetClipRect();
        // When the custom drawer throws, the area falls back to the whole cell, so the cell is
        // treated as not custom-drawn.
        customDrawn = error.isEmpty();
        if (!customDrawn)
            area = v; // the message goes where the drawing failed
    }
    TRect textPart = v;
    if (customDrawn)
        textPart = area == v ? TRect() : TRect(area.Right, v.Top, v.Right, v.Bottom);
    if (textPart.IsEmpty())
        return;
    if (Selected)
        textPart.Inflate(-1, -1);
    // When the selected objects disagree the value shows empty, and a throwing getter shows its
    // bracketed message.
    const QString text = SafeText([&] { return prop->AllEqual() ? prop->GetValue() : QString(); });
    Canvas.SetClipRect(textPart);
    TRect r(textPart.Left + 1, textPart.Top, textPart.Right, textPart.Bottom);
    // The text is drawn transparently over the fill made above, and the old mode is restored
    // after.
    const int oldMode = Canvas.SetBkMode(TRANSPARENT);
    Canvas.DrawText(text, r, CellTextFormat);
    Canvas.SetBkMode(oldMode);
    Canvas.ResetClipRect();
}

// ---------------------------------------------------------------------------------------
// Mouse and keys

bool TCustomPropListBox::EditorMouse(TEditorMouse Kind, int Index, QMouseEvent* Event, TShiftState Extra)
{
    // Rows without a hook report the event as unhandled, so the list handles it.
    TPropItem* item = FModel.GetPropItem(Index);
    if (!item)
        return false;
    auto hook = Supports<ICustomPropertyMessage>(item->Prop());
    if (!hook)
        return false;
    TRect r = ItemRect(Index);
    const int x = int(Event->position().x()), y = int(Event->position().y());
    // The name side reaches up to the values indent. The hook gets the name area from the row's
    // left to Middle, or the value's drawn rectangle.
    const bool inName = x < Middle() + ValuesIndent();
    if (inName)
        r.Right = Middle();
    else
        r = ValueDrawRect(Index);
    bool handled = false;
    // Extra adds shift bits the Qt event does not carry.
    const TShiftState shift = ShiftStateOf(Event->modifiers()) | Extra;
    switch (Kind) {
    case TEditorMouse::Down: hook->MouseDown(ButtonOf(Event->button()), shift, x, y, handled, r, inName); break;
    case TEditorMouse::Move: hook->MouseMove(shift, x, y, handled, r, inName); break;
    case TEditorMouse::Up: hook->MouseUp(ButtonOf(Event->button()), shift, x, y, handled, r, inName); break;
    }
    return handled;
}

bool TCustomPropListBox::EditorPress(int Index, QMouseEvent* Event, TShiftState Extra)
{
    // The row and its property are remembered even when no hook takes the press, so the release
    // goes back to the same property.
    FMouseTrackItem = Index;
    TPropItem* item = FModel.GetPropItem(Index);
    FPressedProp = item ? item->Prop() : nullptr;
    if (item && EditorMouse(TEditorMouse::Down, Index, Event, Extra)) {
        // Only a handled press captures the mouse, so that later moves go to this row.
        FCaptured = true;
        return true;
    }
    return false;
}

void TCustomPropListBox::mousePressEvent(QMouseEvent* Event)
{
    Guarded([&] {
        // The hook sees the press first, and the list selects or expands only when the hook leaves
        // it.
        if (EditorPress(ItemAtPos(Event->position().toPoint()), Event))
            return;
        ListMouseDown(Event);
    });
}

void TCustomPropListBox::ListMouseDown(QMouseEvent* Event)
{
    if (Event->button() != Qt::LeftButton)
        return;
    // Only the left button selects. A press outside the rows does nothing.
    const int i = ItemAtPos(Event->position().toPoint());
    if (i < 0)
        return;
    SetItemIndex(i);
    TPropItem* item = FModel.GetPropItem(i);
    item->Attributes();
    // A click on the expand box expands or collapses the row through AdjustItem.
    if (item->IsOverExpandBox(int(Event->position().x()), int(Event->position().y())))
        AdjustItem(i);
}

void TCustomPropListBox::mouseMoveEvent(QMouseEvent* Event)
{
    Guarded([&] {
        const int under = ItemAtPos(Event->position().toPoint());
        // While captured, moves go to the pressed row even when the cursor is elsewhere. Otherwise
        // they go to the row under the cursor.
        const int row = FCaptured ? FMouseTrackItem : under;
        if (row >= 0 && EditorMouse(TEditorMouse::Move, row, Event))
            return;
        // The tracked row changes only without a capture.
        if (!FCaptured)
            FMouseTrackItem = under;
    });
}

void TCustomPropListBox::mouseReleaseEvent(QMouseEvent* Event)
{
    Guarded([&] {
        // The release belongs to the editor that saw the press, wherever the rows went
        // meanwhile (the press may have committed an edit and selected another row).
        const IPropertyPtr pressed = std::move(FPressedProp);
        FPressedProp.reset();
        int row = -1;
        // The row is found by comparing the property pointers. If the property is gone, row stays
        // -1 and no MouseUp is sent.
        for (int i = 0; pressed && i < Count(); ++i)
            if (FModel.GetPropItem(i)->Prop() == pressed) {
                row = i;
                break;
            }
        const bool handled = row >= 0 && EditorMouse(TEditorMouse::Up, row, Event);
        // The capture ends on every release, whether the hook handled it or not.
        FCaptured = false;
        ListMouseUp(Event, handled);
    });
}

void TCustomPropListBox::ListMouseUp(QMouseEvent*, bool EditorHandled)
{
    // The list repaints only after a hook handled the release.
    if (EditorHandled)
        viewport()->update();
}

void TCustomPropListBox::mouseDoubleClickEvent(QMouseEvent* Event)
{
    Guarded([&] {
        const int i = ItemAtPos(Event->position().toPoint());
        // A double-click anywhere on a row calls AdjustItem for it.
        if (i >= 0)
            AdjustItem(i);
    });
}

void TCustomPropListBox::keyPressEvent(QKeyEvent* Event)
{
    Guarded([&] {
        // A page is one row short of the visible count and at least 1, so 10 visible rows move 9.
        const int page = std::max(1, FModel.VisibleRowCount() - 1);
        switch (Event->key()) {
        // Up, PageUp and Home stop at 0. Down and PageDown pass values past the end on to
        // SetItemIndex as they are.
        case Qt::Key_Up: SetItemIndex(std::max(0, ItemIndex() - 1)); break;
        case Qt::Key_Down: SetItemIndex(ItemIndex() + 1); break;
        case Qt::Key_PageUp: SetItemIndex(std::max(0, ItemIndex() - page)); break;
        case Qt::Key_PageDown: SetItemIndex(ItemIndex() + page); break;
        case Qt::Key_Home: SetItemIndex(0); break;
        case Qt::Key_End: SetItemIndex(Count() - 1); break;
        // Other keys go to the base class and are not accepted here.
        default: QAbstractScrollArea::keyPressEvent(Event); return;
        }
        Event->accept();
    });
}

void TCustomPropListBox::focusInEvent(QFocusEvent* Event)
{
    QAbstractScrollArea::focusInEvent(Event);
    // FActive records focus, and the whole viewport repaints.
    FActive = true;
    viewport()->update();
}

void TCustomPropListBox::focusOutEvent(QFocusEvent* Event)
{
    QAbstractScrollArea::focusOutEvent(Event);
    FActive = false;
    viewport()->update();
}

bool TCustomPropListBox::viewportEvent(QEvent* Event)
{
    // Leaving the viewport clears the tracked row.
    if (Event->type() == QEvent::Leave)
        FMouseTrackItem = -1;
    if (Event->type() == QEvent::ToolTip) {
        bool handled = false;
        Guarded([&] {
            auto* help = static_cast<QHelpEvent*>(Event);
            const int i = ItemAtPos(help->pos());
            TPropItem* item = FModel.GetPropItem(i);
            if (!item)
                return;
            auto hook = Supports<ICustomPropertyMessage>(item->Prop());
            if (!hook)
                return;
            TRect r = ItemRect(i);
            // Hints split at Middle, not at Middle plus the values indent as EditorMouse does. The
            // value rectangle starts after the indent.
            const bool inName = help->pos().x() < Middle();
            if (inName)
                r.Right = Middle();
            else
                r.Left = Middle() + ValuesIndent();
            QString hint;
            hook->HintShow(hint, inName, handled, r);
            if (handled)
                QToolTip::showText(help->globalPos(), hint, viewport(), r.ToQRect());
        });
        if (!handled)
            Guarded([&] { ShowListHint(static_cast<QHelpEvent*>(Event)); });
        // Tooltip events are always consumed here, and ShowListHint runs whenever no hook handled
        // the hint.
        return true;
    }
    return QAbstractScrollArea::viewportEvent(Event);
}
