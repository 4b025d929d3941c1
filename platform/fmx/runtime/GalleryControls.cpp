#include "fmx/runtime/GalleryControls.h"

#include "fmx/runtime/ScenePainter.h"
#include "vcl/ExceptionGuard.h"

#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

// --- TScrollBar

TScrollBar::TScrollBar(QWidget* parent, const QString& className) : TRangeControl(className, parent) {}

void TScrollBar::SetViewportSize(double size)
{
    FViewportSize = std::max(0.0, size);
    Changed();
}

namespace {

// Sizes and places the thumb of a scroll bar's style: as long as the viewport's share of the
// whole (Range plus the viewport), at Fraction of the way. False when the style has no thumb.
bool PlaceScrollThumb(TSceneNode& root, bool horizontal, double fraction, double viewport, double range)
{
    // The thumb of the track of the orientation: the style holds both tracks.
    TSceneNode* track = root.FindStyleResource(horizontal ? "htrack" : "vtrack");
    if (!track)
        track = root.FindStyleResource("track");
    TSceneNode* thumb = (track ? *track : root).FindStyleResource("thumb", true);
    if (!thumb || !thumb->Parent())
        return false;
    const QRectF space = thumb->Parent()->BoundsRect;
    const double extent = horizontal ? space.width() : space.height();
    const double whole = range + viewport;
    const double length = std::clamp(whole > 0 ? extent * viewport / whole : extent, std::min(8.0, extent), extent);
    const double at = (extent - length) * std::clamp(fraction, 0.0, 1.0);
    thumb->SetAlign(TAlignLayout::None);
    thumb->SetValue("Position", horizontal ? TStyleValue::Position(at, 0) : TStyleValue::Position(0, at));
    thumb->SetFloat("Width", horizontal ? length : space.width());
    thumb->SetFloat("Height", horizontal ? space.height() : length);
    return true;
}

} // namespace

bool TScrollBar::AdjustLayout(TSceneNode& root)
{
    return PlaceScrollThumb(root, Orientation() == TOrientation::Horizontal, Fraction(), FViewportSize, Max() - Min());
}

// --- TArcDial

TArcDial::TArcDial(QWidget* parent) : TRangeControl(QStringLiteral("TArcDial"), parent) { SetRange(0, 360); }

bool TArcDial::AdjustLayout(TSceneNode& root)
{
    if (TSceneNode* indicator = root.FindStyleResource("indicator"))
        indicator->SetFloat("RotationAngle", Value());
    return false;
}

// --- TAniIndicator

TAniIndicator::TAniIndicator(QWidget* parent) : TStyledControl(QStringLiteral("TAniIndicator"), parent), FTimer(new QTimer(this))
{
    FTimer->setInterval(100);
    connect(FTimer, &QTimer::timeout, this, [this] {
        Guarded([&] {
            FFrame = (FFrame + 1) % 12;
            update();
        });
    });
}

void TAniIndicator::SetEnabledAnimation(bool enabled)
{
    if (enabled)
        FTimer->start();
    else
        FTimer->stop();
}

bool TAniIndicator::IsAnimating() const { return FTimer->isActive(); }

bool TAniIndicator::AdjustLayout(TSceneNode& root)
{
    root.SetFloat("RotationAngle", FFrame * 30);
    return false;
}

// --- TListBox

TListBox::TListBox(QWidget* parent) : TStyledControl(QStringLiteral("TListBox"), parent) {}

TTextControl* TListBox::AddItem(const QString& className, const QString& text, const QString& styleLookup, double height)
{
    QStringList names{TStyleManager::DefaultStyleName(className)};
    if (className == "TListBoxHeader")
        names << "toolbarstyle";
    else if (className == "TListBoxGroupFooter")
        names << "listboxgroupheaderstyle";
    auto* item = new TTextControl(className, names, this);
    item->SetText(text);
    item->SetStyleLookup(styleLookup);
    if (height <= 0)
        height = className == "TListBoxHeader" ? 44 : className == "TListBoxItem" ? 28 : 24;
    item->SetSize(0, height);
    item->SetAlign(TAlignLayout::Top);
    item->show();
    return item;
}

// --- TTreeView

TTreeView::TTreeView(QWidget* parent) : TStyledControl(QStringLiteral("TTreeView"), parent) {}

int TTreeView::AddItem(const QString& text, int parent, bool visible)
{
    if (parent < 0 || parent >= ItemCount())
        parent = -1;
    const int level = parent >= 0 ? Level(parent) + 1 : 0;
    const int index = ItemCount();
    auto* row = new TTextControl(QStringLiteral("TTreeViewItem"), this);
    row->SetText(text);
    row->SetSize(0, FItemHeight);
    row->SetMargins(level * 16, 0, 0, 0);
    row->SetAlign(TAlignLayout::Top);
    row->SetPartVisible("alternate", FAlternate && index % 2 == 1);
    row->OnClick = [this, index] {
        if (FItems[size_t(index)].HasChildren)
            SetExpanded(index, !IsExpanded(index));
    };
    // The style's own check box shows only in a tree with check boxes.
    row->SetPartVisible("check", FShowCheckboxes);
    FItems.push_back({row, level, parent, visible});
    if (parent >= 0)
        FItems[size_t(parent)].HasChildren = true;
    Refresh();
    return index;
}

bool TTreeView::IsShown(int index) const
{
    const Node& n = FItems[size_t(index)];
    if (!n.Visible)
        return false;
    for (int p = n.Parent; p >= 0; p = FItems[size_t(p)].Parent)
        if (!FItems[size_t(p)].Expanded || !FItems[size_t(p)].Visible)
            return false;
    return true;
}

void TTreeView::SetExpanded(int index, bool expanded)
{
    FItems[size_t(index)].Expanded = expanded;
    Refresh();
}

void TTreeView::Refresh()
{
    for (int i = 0; i < ItemCount(); ++i) {
        const Node& n = FItems[size_t(i)];
        // The expander shows on items with children, its picture by its IsExpanded (a style
        // without an expander button shows an arrow in its 'button' text).
        n.Row->SetPartText("button", !n.HasChildren ? QString() : QString::fromUtf8(n.Expanded ? "\u25BE" : "\u25B8"));
        n.Row->SetPartVisible("button", n.HasChildren);
        n.Row->SetPartState("button", &TControlState::IsExpanded, n.Expanded);
        n.Row->SetVisible(IsShown(i));
    }
}

bool TTreeView::AdjustLayout(TSceneNode& root)
{
    // The style's vertical scroll bar shows the rows' share of the whole tree, at the top.
    TSceneNode* bar = root.FindStyleResource("vscrollbar");
    if (!bar || !bar->Boolean("Visible") || bar->ChildCount() == 0)
        return false;
    int rows = 0;
    for (int i = 0; i < ItemCount(); ++i)
        rows += IsShown(i) ? 1 : 0;
    const double viewport = LogicalBounds().height(), content = rows * FItemHeight;
    return PlaceScrollThumb(bar->Child(0), false, 0, viewport, std::max(0.0, content - viewport));
}

// --- TGrid

TGrid::TGrid(QWidget* parent) : TStyledControl(QStringLiteral("TGrid"), parent), FScroll(new QScrollBar(Qt::Vertical, this))
{
    connect(FScroll, &QScrollBar::valueChanged, this, [this] { Guarded([&] { update(); }); });
    SetRowCount(100);
}

void TGrid::AddColumn(TGridColumn column)
{
    column.Index = int(FColumns.size());
    FColumns.push_back(std::move(column));
    update();
}

void TGrid::SetRowCount(int rows)
{
    FRowCount = std::max(0, rows);
    resizeEvent(nullptr);
    update();
}

QVariant TGrid::CellValue(int col, int row) const
{
    QVariant value;
    if (OnGetValue)
        OnGetValue(col, row, value);
    return value;
}

int TGrid::TopRow() const { return FScroll->value(); }

namespace {
constexpr double HeaderHeight = 24;
}

void TGrid::resizeEvent(QResizeEvent* event)
{
    Guarded([&] {
        TFmxControl::resizeEvent(event);
        const double s = Scale();
        const int w = int(std::lround(16 * s));
        FScroll->setGeometry(width() - w, int(std::lround(HeaderHeight * s)), w, std::max(0, height() - int(std::lround(HeaderHeight * s))));
        const int visible = int((height() / s - HeaderHeight) / std::max(1.0, FRowHeight));
        FScroll->setRange(0, std::max(0, FRowCount - visible));
        FScroll->setPageStep(std::max(1, visible));
    });
}

void TGrid::wheelEvent(QWheelEvent* event)
{
    Guarded([&] { FScroll->setValue(FScroll->value() - event->angleDelta().y() / 40); });
}

int TGrid::ColumnAt(double x, bool* onEdge) const
{
    double left = 0;
    for (int i = 0; i < int(FColumns.size()); ++i) {
        const double right = left + FColumns[size_t(i)].Width;
        if (onEdge)
            *onEdge = std::abs(x - right) <= 3;
        if (x < right + 3)
            return i;
        left = right;
    }
    return -1;
}

void TGrid::mousePressEvent(QMouseEvent* event)
{
    TStyledControl::mousePressEvent(event);
    Guarded([&] {
        const QPointF at = event->position() / Scale();
        if (at.y() > HeaderHeight)
            return;
        bool edge = false;
        const int col = ColumnAt(at.x(), &edge);
        if (col < 0)
            return;
        FPressX = at.x();
        if (edge) {
            FResizing = col;
            FStartWidth = FColumns[size_t(col)].Width;
        } else {
            FMoving = col;
        }
    });
}

void TGrid::mouseMoveEvent(QMouseEvent* event)
{
    Guarded([&] {
        if (FResizing < 0)
            return;
        FColumns[size_t(FResizing)].Width = std::max(20.0, FStartWidth + event->position().x() / Scale() - FPressX);
        update();
    });
}

void TGrid::mouseReleaseEvent(QMouseEvent* event)
{
    TStyledControl::mouseReleaseEvent(event);
    Guarded([&] {
        if (FMoving >= 0) {
            const int to = ColumnAt(event->position().x() / Scale());
            if (to >= 0 && to != FMoving) {
                TGridColumn moved = FColumns[size_t(FMoving)];
                FColumns.erase(FColumns.begin() + FMoving);
                FColumns.insert(FColumns.begin() + to, std::move(moved));
                update();
            }
        }
        FResizing = FMoving = -1;
    });
}

TSceneNode* TGrid::CellScene(const QString& name)
{
    if (FCellGeneration != TStyleManager::Generation()) {
        FCellGeneration = TStyleManager::Generation();
        FCellScenes.clear();
    }
    for (auto& [n, scene] : FCellScenes)
        if (n == name)
            return scene.get();
    FCellScenes.emplace_back(name, InstantiateStyle(TStyleManager::FindStyle({}, QStringList{name})));
    return FCellScenes.back().second.get();
}

namespace {

// Lays a cell's scene out over Cell and paints it in State.
void PaintCell(QPainter& p, TSceneNode& scene, const QRectF& cell, const TControlState& state, double scale)
{
    ApplyState(scene, state);
    Layout(scene, cell);
    PaintScene(p, scene, state, scale);
}

// The colour of a cell style's 'foreground' brush, else Fallback.
QColor CellForeground(const TSceneNode* scene, const QColor& fallback)
{
    const TSceneNode* fg = scene ? scene->FindStyleResource("foreground") : nullptr;
    return fg ? ToQColor(fg->Color("Brush.Color")) : fallback;
}

} // namespace

void TGrid::paintEvent(QPaintEvent* event)
{
    TStyledControl::paintEvent(event); // the style's background
    Guarded([&] {
        QPainter p(this);
        const double s = Scale();
        p.scale(s, s);
        p.setRenderHint(QPainter::Antialiasing);
        const double w = width() / s, h = height() / s;
        QFont font;
        font.setPixelSize(12);
        p.setFont(font);
        TSceneNode* header = CellScene("headeritemstyle");
        TSceneNode* textCell = CellScene("textcellstyle");
        TSceneNode* checkCell = CellScene("checkcellstyle");
        TSceneNode* progressCell = CellScene("progresscellstyle");
        TSceneNode* popupCell = CellScene("popupcellstyle");
        const QColor line(0xD0, 0xD0, 0xD0), text = CellForeground(textCell, QColor(0x1B, 0x1B, 0x1B));
        // Header: each column's 'headeritemstyle' with its caption.
        if (!header)
            p.fillRect(QRectF(0, 0, w, HeaderHeight), QColor(0xF0, 0xF0, 0xF0));
        double x = 0;
        for (const TGridColumn& c : FColumns) {
            if (header) {
                SetSceneText(*header, c.Header);
                if (TSceneNode* t = header->FindStyleResource("text"); t && !t->IsSet("HorzTextAlign"))
                    t->SetValue("HorzTextAlign", TStyleValue::Integer(1)); // Leading
                PaintCell(p, *header, QRectF(x, 0, c.Width, HeaderHeight), {}, s);
            } else {
                p.setPen(text);
                p.drawText(QRectF(x + 4, 0, c.Width - 8, HeaderHeight), Qt::AlignVCenter | Qt::AlignLeft, c.Header);
            }
            p.setPen(line);
            p.drawLine(QPointF(x + c.Width, HeaderHeight), QPointF(x + c.Width, h));
            x += c.Width;
        }
        p.setPen(line);
        p.drawLine(QPointF(0, HeaderHeight), QPointF(w, HeaderHeight));
        p.setClipRect(QRectF(0, HeaderHeight, w, h - HeaderHeight));
        for (int row = TopRow(); row < FRowCount; ++row) {
            const double y = HeaderHeight + (row - TopRow()) * FRowHeight;
            if (y > h)
                break;
            if (row % 2 == 1) {
                QColor alternate = text;
                alternate.setAlphaF(0.05f);
                p.fillRect(QRectF(0, y, w, FRowHeight), alternate);
            }
            x = 0;
            for (int col = 0; col < int(FColumns.size()); ++col) {
                const TGridColumn& c = FColumns[size_t(col)];
                const QRectF place(x, y, c.Width, FRowHeight);
                const QRectF cell = place.adjusted(4, 2, -4, -2);
                const QVariant v = CellValue(c.Index, row);
                p.setPen(text);
                switch (c.Kind) {
                case TColumnKind::Check: {
                    if (checkCell) {
                        TControlState state;
                        state.IsChecked = v.toBool();
                        PaintCell(p, *checkCell, cell, state, s);
                        break;
                    }
                    const QRectF box(cell.center() - QPointF(7, 7), QSizeF(14, 14));
                    p.setPen(QColor(0x33, 0x33, 0x33));
                    p.setBrush(Qt::white);
                    p.drawRect(box);
                    if (v.toBool())
                        p.fillRect(box.adjusted(3, 3, -3, -3), QColor(0x00, 0x78, 0xD7));
                    break;
                }
                case TColumnKind::Progress: {
                    const double fraction = std::clamp(v.toDouble(), 0.0, 100.0) / 100;
                    TSceneNode* indicator = progressCell ? progressCell->FindStyleResource("hindicator") : nullptr;
                    if (indicator && indicator->Parent()) {
                        // The indicator takes its share of the track's width.
                        Layout(*progressCell, cell);
                        const TBoundsF m = indicator->Bounds("Margins");
                        indicator->SetFloat("Width", std::max(0.0, (indicator->Parent()->BoundsRect.width() - m.Left - m.Right) * fraction));
                        PaintCell(p, *progressCell, cell, {}, s);
                        break;
                    }
                    const QRectF bar = cell.adjusted(0, 4, 0, -4);
                    p.setPen(QColor(0xBC, 0xBC, 0xBC));
                    p.setBrush(QColor(0xE6, 0xE6, 0xE6));
                    p.drawRect(bar);
                    p.fillRect(QRectF(bar.left(), bar.top(), bar.width() * fraction, bar.height()), QColor(0x06, 0xB0, 0x25));
                    break;
                }
                case TColumnKind::Popup:
                    if (popupCell) {
                        PaintCell(p, *popupCell, place, {}, s);
                        p.setPen(text);
                        p.drawText(cell, Qt::AlignVCenter | Qt::AlignLeft, v.toString());
                    } else {
                        p.drawText(cell, Qt::AlignVCenter | Qt::AlignLeft, v.toString() + QString::fromUtf8("  \u25BE"));
                    }
                    break;
                case TColumnKind::String:
                    p.drawText(cell, Qt::AlignVCenter | Qt::AlignLeft, v.toString());
                    break;
                }
                x += c.Width;
            }
            p.setPen(line);
            p.drawLine(QPointF(0, y + FRowHeight), QPointF(w, y + FRowHeight));
        }
    });
}

// --- menus

TMenuItem::TMenuItem(QWidget* parent, const QString& className) : TTextControl(className, {"menuitemstyle"}, parent) {}

TMenuItem* TMenuItem::AddItem(const QString& text, bool checked)
{
    auto* item = new TMenuItem(this);
    item->SetText(text);
    item->FChecked = checked;
    item->hide(); // shown in the menu this item opens
    item->SetVisible(false);
    FItems.push_back(item);
    return item;
}

void TMenuItem::ApplyData(TSceneNode& root)
{
    TTextControl::ApplyData(root);
    if (!FInMenuBar)
        return;
    for (const char* part : {"glyph", "shortcut", "submark"})
        if (TSceneNode* n = root.FindStyleResource(part))
            n->SetBoolean("Visible", false);
    if (TSceneNode* text = root.FindStyleResource("text"))
        text->SetAlign(TAlignLayout::Client);
}

void TMenuItem::Click()
{
    if (!FItems.empty()) {
        QMenu menu(this);
        std::function<void(QMenu&, const std::vector<TMenuItem*>&)> fill = [&](QMenu& m, const std::vector<TMenuItem*>& items) {
            for (TMenuItem* i : items) {
                if (i->Items().empty()) {
                    QAction* a = m.addAction(i->Text());
                    a->setCheckable(i->IsChecked());
                    a->setChecked(i->IsChecked());
                } else {
                    fill(*m.addMenu(i->Text()), i->Items());
                }
            }
        };
        fill(menu, FItems);
        menu.exec(mapToGlobal(QPoint(0, height())));
    }
    TTextControl::Click();
}

TMenuBar::TMenuBar(QWidget* parent) : TStyledControl(QStringLiteral("TMenuBar"), parent) {}

TMenuItem* TMenuBar::AddMenu(const QString& text)
{
    auto* item = new TMenuItem(this);
    item->FInMenuBar = true;
    item->SetText(text);
    item->SetStyleLookup("menubaritemstyle");
    item->SetSize(text.size() * 7 + 20, 0);
    item->SetAlign(TAlignLayout::Left);
    item->show();
    return item;
}

int TMenuBar::ItemCount() const
{
    int count = 0;
    std::function<void(const std::vector<TMenuItem*>&)> add = [&](const std::vector<TMenuItem*>& items) {
        for (const TMenuItem* i : items) {
            ++count;
            add(i->Items());
        }
    };
    for (QObject* o : children())
        if (auto* i = dynamic_cast<TMenuItem*>(o)) {
            ++count;
            add(i->Items());
        }
    return count;
}

// --- TChoiceBox

TChoiceBox::TChoiceBox(const QString& className, QWidget* parent) : TTextControl(className, parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

void TChoiceBox::SetItems(const QStringList& items)
{
    FItems = items;
    SetItemIndex(std::min(FIndex, int(items.size()) - 1));
}

void TChoiceBox::SetItemIndex(int index)
{
    FIndex = index >= 0 && index < FItems.size() ? index : -1;
    SetText(FIndex >= 0 ? FItems[FIndex] : QString());
}

void TChoiceBox::Click()
{
    QMenu menu(this);
    for (int i = 0; i < FItems.size(); ++i)
        menu.addAction(FItems[i])->setData(i);
    if (QAction* chosen = menu.exec(mapToGlobal(QPoint(0, height()))))
        SetItemIndex(chosen->data().toInt());
    TTextControl::Click();
}

// --- TMultiView

void TMultiView::SetPaneWidth(double width)
{
    FPaneWidth = width;
    SetCollapsed(FCollapsed);
}

void TMultiView::SetCollapsed(bool collapsed)
{
    FCollapsed = collapsed;
    SetSize(collapsed ? 50 : FPaneWidth, LogicalBounds().height());
}

// --- TSplitter

TFmxControl* TSplitter::Neighbour() const
{
    TFmxControl* before = nullptr;
    if (parentWidget())
        for (QObject* o : parentWidget()->children()) {
            if (o == this)
                return before;
            if (auto* c = dynamic_cast<TFmxControl*>(o); c && c->Align() == Align())
                before = c;
        }
    return nullptr;
}

void TSplitter::mousePressEvent(QMouseEvent* event)
{
    TStyledControl::mousePressEvent(event);
    Guarded([&] {
        FPressAt = event->globalPosition();
        if (TFmxControl* n = Neighbour())
            FStartSize = Align() == TAlignLayout::Top ? n->LogicalBounds().height() : n->LogicalBounds().width();
    });
}

void TSplitter::mouseMoveEvent(QMouseEvent* event)
{
    Guarded([&] {
        TFmxControl* n = Neighbour();
        if (!FState.IsPressed || !n)
            return;
        const QPointF moved = (event->globalPosition() - FPressAt) / Scale();
        if (Align() == TAlignLayout::Top)
            n->SetSize(n->LogicalBounds().width(), std::max(0.0, FStartSize + moved.y()));
        else
            n->SetSize(std::max(0.0, FStartSize + moved.x()), n->LogicalBounds().height());
    });
}

// --- TExpander

TExpander::TExpander(QWidget* parent) : TTextControl(QStringLiteral("TExpander"), parent) { SetIsExpanded(true); }

void TExpander::SetIsExpanded(bool expanded)
{
    SetState(&TControlState::IsExpanded, expanded);
    SetPartText("button", expanded ? "-" : "+");
    for (QObject* o : children())
        if (auto* c = dynamic_cast<TFmxControl*>(o))
            c->SetVisible(expanded);
}

void TExpander::Click()
{
    SetIsExpanded(!IsExpanded());
    TTextControl::Click();
}
