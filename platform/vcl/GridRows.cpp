#include "vcl/GridRows.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QTableView>
#include <algorithm>

namespace {

// Room above and below a line of text in a row: the focus frame and the grid line.
constexpr int RowPadding = 3;

class TGridRowFollower : public QObject {
public:
    TGridRowFollower(QTableView* view, int least, int visibleRows, std::function<void()> measured)
        : QObject(view), FView(view), FLeast(least), FVisibleRows(visibleRows), FMeasured(std::move(measured))
    {
        // The headers take fonts of their own class.
        for (QObject* o : {static_cast<QObject*>(view), static_cast<QObject*>(view->horizontalHeader()),
                           static_cast<QObject*>(view->verticalHeader())})
            o->installEventFilter(this);
        Measure();
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::FontChange:
        case QEvent::StyleChange:
        case QEvent::Polish:
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
            Measure();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void Measure()
    {
        if (FMeasuring)
            return;
        FMeasuring = true;
        QHeaderView* rows = FView->verticalHeader();
        int height = GridRowHeight(FView->font(), FLeast);
        int line = QFontMetrics(FView->font()).height();
        if (rows->isVisibleTo(FView)) {
            height = std::max(height, GridRowHeight(rows->font(), FLeast));
            line = std::max(line, QFontMetrics(rows->font()).height());
        }
        // A header left to itself holds its sections at least a line of its own font high,
        // which need not be the font of the cells.
        rows->setMinimumSectionSize(line);
        // Every row shown takes the new default.
        rows->setDefaultSectionSize(height);
        if (FVisibleRows > 0) {
            QHeaderView* columns = FView->horizontalHeader();
            const int header = columns->isVisibleTo(FView) ? columns->sizeHint().height() : 0;
            FView->setMinimumHeight(2 * FView->frameWidth() + header + FVisibleRows * height);
        }
        if (FMeasured)
            FMeasured();
        FMeasuring = false;
    }

    QTableView* FView;
    int FLeast;
    int FVisibleRows;
    std::function<void()> FMeasured;
    bool FMeasuring = false;
};

} // namespace

int GridRowHeight(const QFont& font, int least) { return std::max(least, QFontMetrics(font).height() + 2 * RowPadding); }

void FollowFontInRows(QTableView* view, int least, int visibleRows, std::function<void()> measured)
{
    new TGridRowFollower(view, least, visibleRows, std::move(measured));
}
