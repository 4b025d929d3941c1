// The "Grids" page: three 5 x 5 string grids with themed, gradient and classic fixed cells, and a
// value list editor.
#include "PageHelpers.h"
#include "VeskelFrames.h"

#include "vcl/GridRows.h"

#include <QHeaderView>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <qdrawutil.h>

QString GridCellText(int column, int row)
{
    if (column == 0)
        return QString("Row %1").arg(row);
    if (row == 0)
        return QString("Col %1").arg(column);
    return "Text";
}

namespace {

enum class TGridDrawingStyle { gdsThemed, gdsGradient, gdsClassic };

// Draws the fixed first row and column of a string grid in the grid's drawing style.
class TFixedCellDelegate : public QStyledItemDelegate {
public:
    TFixedCellDelegate(TGridDrawingStyle drawingStyle, QObject* parent)
        : QStyledItemDelegate(parent), FStyle(drawingStyle)
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (index.row() > 0 && index.column() > 0) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        const QWidget* widget = option.widget;
        const QRect r = option.rect;
        // A fixed cell held down by the mouse shows pressed.
        const bool pressed = widget && widget->property("PressedCell").toPoint() == QPoint(index.column(), index.row());
        switch (FStyle) {
        case TGridDrawingStyle::gdsThemed: {
            QStyleOptionHeader header;
            header.QStyleOption::operator=(option);
            header.state &= ~QStyle::State_Selected;
            if (pressed)
                header.state |= QStyle::State_Sunken;
            widget->style()->drawControl(QStyle::CE_HeaderSection, &header, painter, widget);
            break;
        }
        case TGridDrawingStyle::gdsGradient: {
            QLinearGradient gradient(r.topLeft(), r.bottomLeft());
            gradient.setColorAt(0, option.palette.color(QPalette::Light));
            gradient.setColorAt(1, option.palette.color(QPalette::Button));
            painter->fillRect(r, gradient);
            painter->setPen(option.palette.color(QPalette::Mid));
            painter->drawLine(r.bottomLeft(), r.bottomRight());
            painter->drawLine(r.topRight(), r.bottomRight());
            break;
        }
        case TGridDrawingStyle::gdsClassic:
            qDrawShadePanel(painter, r, option.palette, pressed, 1, &option.palette.button());
            break;
        }
        // In the grid's font, as the other cells.
        painter->save();
        painter->setFont(option.font);
        widget->style()->drawItemText(painter, r.adjusted(3, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter,
                                      option.palette, true, index.data().toString(), QPalette::ButtonText);
        painter->restore();
    }

private:
    TGridDrawingStyle FStyle;
};

// Fixed cells react to the mouse: the cell under a press is remembered on the view's viewport
// until the button is released.
class TFixedCellTracker : public QObject {
public:
    explicit TFixedCellTracker(QTableWidget* grid) : QObject(grid), FGrid(grid)
    {
        grid->viewport()->setAttribute(Qt::WA_Hover);
        grid->viewport()->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress) {
            const QModelIndex index = FGrid->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
            if (index.isValid() && (index.row() == 0 || index.column() == 0))
                SetPressed(QPoint(index.column(), index.row()));
        } else if (event->type() == QEvent::MouseButtonRelease) {
            SetPressed(QPoint(-1, -1));
        }
        return false;
    }

private:
    void SetPressed(QPoint cell)
    {
        FGrid->setProperty("PressedCell", cell);
        FGrid->viewport()->update();
    }

    QTableWidget* FGrid;
};

QTableWidget* StringGrid(TGridDrawingStyle style)
{
    auto* grid = new QTableWidget(5, 5);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Tab leaves the grid as it leaves any control; the arrow keys walk the cells.
    grid->setTabKeyNavigation(false);
    grid->setItemDelegate(new TFixedCellDelegate(style, grid));
    grid->setProperty("PressedCell", QPoint(-1, -1));
    new TFixedCellTracker(grid);
    for (int r = 0; r < grid->rowCount(); ++r)
        for (int c = 0; c < grid->columnCount(); ++c) {
            auto* item = new QTableWidgetItem(GridCellText(c, r));
            // Fixed cells take clicks but are never selected.
            if (r == 0 || c == 0)
                item->setFlags(Qt::ItemIsEnabled);
            grid->setItem(r, c, item);
        }
    // Rows 20 high and columns 64 wide in the standard font, larger where a larger one needs it;
    // all five rows show.
    FollowFontInRows(grid, 20, grid->rowCount());
    FollowFontInColumns(grid, 64);
    return grid;
}

class TAdditionalGridsFrame : public TBaseFrame {
public:
    TAdditionalGridsFrame()
    {
        auto* grid = new QGridLayout(this);
        grid->setContentsMargins(6, 6, 6, 6);
        const std::pair<const char*, TGridDrawingStyle> grids[] = {
            {"TStringGrid (gdsThemed)", TGridDrawingStyle::gdsThemed},
            {"TStringGrid (gdsGradient)", TGridDrawingStyle::gdsGradient},
            {"TStringGrid (gdsClassic)", TGridDrawingStyle::gdsClassic}};
        int row = 0;
        for (const auto& [title, style] : grids)
            Put(AddGroup(grid, title, row++, 0), StringGrid(style));
        QGroupBox* values = AddGroup(grid, "TValueListEditor", 0, 1, 2, 1);
        auto* editor = Put(values, new QTableWidget(3, 2));
        editor->setHorizontalHeaderLabels({"Key", "Value"});
        editor->verticalHeader()->hide();
        editor->setTabKeyNavigation(false);
        editor->horizontalHeader()->setStretchLastSection(true);
        for (int r = 0; r < 3; ++r) {
            auto* key = new QTableWidgetItem("Key");
            key->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            editor->setItem(r, 0, key);
            editor->setItem(r, 1, new QTableWidgetItem("Value"));
        }
        FollowFontInRows(editor, 20, editor->rowCount());
        grid->setRowStretch(3, 1);
    }
};

} // namespace

TBaseFrame* CreateAdditionalGridsFrame() { return new TAdditionalGridsFrame; }
