#include "vcl/GridRows.h"

#include "vcl/FontFollower.h"

#include <QAbstractItemModel>
#include <QFontMetrics>
#include <QHeaderView>
#include <QTableView>
#include <algorithm>

namespace {

// Room above and below a line of text in a row: the focus frame and the grid line.
constexpr int RowPadding = 3;

// Room left and right of the text in a cell.
constexpr int CellPadding = 4;

void MeasureRows(QTableView* view, int least, int visibleRows)
{
    QHeaderView* rows = view->verticalHeader();
    int height = GridRowHeight(view->font(), least);
    int line = QFontMetrics(view->font()).height();
    if (rows->isVisibleTo(view)) {
        height = std::max(height, GridRowHeight(rows->font(), least));
        line = std::max(line, QFontMetrics(rows->font()).height());
    }
    // A header left to itself holds its sections at least a line of its own font high,
    // which need not be the font of the cells.
    rows->setMinimumSectionSize(line);
    // Every row shown takes the new default.
    rows->setDefaultSectionSize(height);
    if (visibleRows > 0) {
        QHeaderView* columns = view->horizontalHeader();
        const int header = columns->isVisibleTo(view) ? columns->sizeHint().height() : 0;
        view->setMinimumHeight(2 * view->frameWidth() + header + visibleRows * height);
    }
}

} // namespace

int GridRowHeight(const QFont& font, int least) { return std::max(least, QFontMetrics(font).height() + 2 * RowPadding); }

void FollowFontInRows(QTableView* view, int least, int visibleRows, std::function<void()> measured)
{
    // The headers take fonts of their own class.
    FollowFont({view, view->horizontalHeader(), view->verticalHeader()},
               [view, least, visibleRows, measured = std::move(measured)] {
                   MeasureRows(view, least, visibleRows);
                   if (measured)
                       measured();
               });
}

void FollowFontInColumns(QTableView* view, int least)
{
    FollowFont({view, view->horizontalHeader()}, [view, least] {
        QHeaderView* columns = view->horizontalHeader();
        const QFontMetrics metrics(view->font());
        // A header left to itself holds its sections at least as wide as the widest letter of
        // its own font, which need not be the font of the cells.
        columns->setMinimumSectionSize(least);
        columns->setDefaultSectionSize(least);
        const QAbstractItemModel* model = view->model();
        for (int c = 0; c < model->columnCount(); ++c) {
            int width = least;
            for (int r = 0; r < model->rowCount(); ++r)
                width = std::max(width, metrics.horizontalAdvance(model->index(r, c).data().toString()) + 2 * CellPadding);
            columns->resizeSection(c, width);
        }
    });
}
