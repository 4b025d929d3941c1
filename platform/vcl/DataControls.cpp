/*
 * Connects a TClientDataSet to widgets: a navigator with one speed button per command, a table
 * model that reads the records, and a grid that keeps its current row and the data set's cursor in
 * step. Each registers a data change handler, so any change to the data set refreshes button
 * states, resets the model, or moves the grid's current row. Commands from the widgets run inside
 * Guarded.
 */
#include "vcl/DataControls.h"

#include "vcl/ExceptionGuard.h"
#include "vcl/GridRows.h"
#include "vcl/SpeedButton.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>

namespace {

// The glyphs of the navigator, drawn in a text colour.
QPixmap NavigatorGlyph(TNavigateBtn button, const QColor& color)
{
    // The shapes use the given colour for both pen and fill, so the same drawing serves the
    // enabled and the disabled icon.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(color, 1.6));
    p.setBrush(color);
    // A triangle spans y 4 to 12. Its point is at x when pointing left and at x+5 when pointing
    // right.
    auto triangle = [&p](bool left, int x) {
        QPainterPath path;
        if (left) {
            path.moveTo(x + 5, 4);
            path.lineTo(x, 8);
            path.lineTo(x + 5, 12);
        } else {
            path.moveTo(x, 4);
            path.lineTo(x + 5, 8);
            path.lineTo(x, 12);
        }
        path.closeSubpath();
        p.drawPath(path);
    };
    switch (button) {
    case TNavigateBtn::nbFirst: p.drawLine(4, 4, 4, 12); triangle(true, 6); break;
    case TNavigateBtn::nbPrior: triangle(true, 5); break;
    case TNavigateBtn::nbNext: triangle(false, 6); break;
    case TNavigateBtn::nbLast: triangle(false, 5); p.drawLine(12, 4, 12, 12); break;
    case TNavigateBtn::nbInsert: p.drawLine(8, 3, 8, 13); p.drawLine(3, 8, 13, 8); break;
    case TNavigateBtn::nbDelete: p.drawLine(3, 8, 13, 8); break;
    case TNavigateBtn::nbEdit: p.drawLine(4, 12, 12, 4); p.drawLine(3, 13, 5, 13); break;
    case TNavigateBtn::nbPost: p.setBrush(Qt::NoBrush); p.drawPolyline(QPolygon({QPoint(3, 8), QPoint(7, 12), QPoint(13, 4)})); break;
    case TNavigateBtn::nbCancel: p.drawLine(4, 4, 12, 12); p.drawLine(12, 4, 4, 12); break;
    // Angles are in sixteenths of a degree: the arc starts at 60 degrees and sweeps 300, leaving a
    // gap.
    case TNavigateBtn::nbRefresh: p.setBrush(Qt::NoBrush); p.drawArc(QRect(3, 3, 10, 10), 60 * 16, 300 * 16); break;
    case TNavigateBtn::nbApplyUpdates: p.drawRect(4, 4, 8, 8); break;
    case TNavigateBtn::nbCancelUpdates: p.setBrush(Qt::NoBrush); p.drawRect(4, 4, 8, 8); p.drawLine(4, 4, 12, 12); break;
    }
    p.end();
    return pixmap;
}

} // namespace

TDBNavigator::TDBNavigator(TClientDataSet* dataSet, QWidget* parent) : QWidget(parent), FDataSet(dataSet)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Buttons are made in enum order, so FButtons[i] is the button for TNavigateBtn(i).
    for (int i = 0; i < NavigateBtnCount; ++i) {
        const auto kind = TNavigateBtn(i);
        auto* button = new TSpeedButton;
        button->setToolTip(NavigateButtonHint(kind));
        button->setMinimumSize(25, 25);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        QObject::connect(button, &TSpeedButton::clicked, this,
                         [this, kind] { Guarded([this, kind] { NavigateButtonClick(*FDataSet, kind); }); });
        layout->addWidget(button);
        FButtons[size_t(i)] = button;
    }
    // Every data set change recomputes which buttons are enabled; the call below sets the starting
    // states.
    FDataSet->AddDataChangeHandler([this] { UpdateButtons(); });
    UpdateButtons();
    UpdateGlyphs();
}

void TDBNavigator::UpdateGlyphs()
{
    // Disabled buttons show their glyph in the disabled text colour, not a brightened copy.
    for (int i = 0; i < NavigateBtnCount; ++i) {
        QIcon icon;
        // The colours come from the current palette, so changeEvent rebuilds the icons on a
        // palette or style change.
        icon.addPixmap(NavigatorGlyph(TNavigateBtn(i), palette().color(QPalette::Active, QPalette::ButtonText)));
        icon.addPixmap(NavigatorGlyph(TNavigateBtn(i), palette().color(QPalette::Disabled, QPalette::ButtonText)),
                       QIcon::Disabled);
        FButtons[size_t(i)]->setIcon(icon);
    }
}

void TDBNavigator::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        UpdateGlyphs();
}

void TDBNavigator::UpdateButtons()
{
    for (int i = 0; i < NavigateBtnCount; ++i)
        FButtons[size_t(i)]->setEnabled(NavigateButtonEnabled(*FDataSet, TNavigateBtn(i)));
}

TDataSetTableModel::TDataSetTableModel(TClientDataSet* dataSet, QObject* parent)
    : QAbstractTableModel(parent), FDataSet(dataSet)
{
    FDataSet->AddDataChangeHandler([this] {
        // Any change resets the whole model; no finer row or cell signals are sent.
        beginResetModel();
        endResetModel();
    });
}

int TDataSetTableModel::rowCount(const QModelIndex& parent) const
{
    // A closed data set shows no rows, while its columns still come from the field definitions.
    return parent.isValid() || !FDataSet->Active() ? 0 : FDataSet->RecordCount();
}

int TDataSetTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(FDataSet->FieldDefs().size());
}

QVariant TDataSetTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    // Display and edit roles give the same value, so an editor opens with the current text.
    return FDataSet->Value(index.row(), index.column());
}

bool TDataSetTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    // The cursor moves to the edited row first, which posts any pending edit or insert. SetValue
    // then puts a browsing data set into edit. The result is whatever Guarded returns.
    return Guarded([&] {
        if (index.row() != FDataSet->RecNo())
            FDataSet->MoveTo(index.row());
        FDataSet->SetValue(index.column(), value.toString());
    });
}

Qt::ItemFlags TDataSetTableModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable : Qt::NoItemFlags;
}

QString TDataSetTableModel::Indicator(int row) const
{
    if (row != FDataSet->RecNo())
        return QString();
    switch (FDataSet->State()) {
    case TDataSetState::dsInsert: return "*";
    case TDataSetState::dsEdit: return "I";
    case TDataSetState::dsBrowse: return QString(QChar(0x25B6));
    default: return QString();
    }
}

QVariant TDataSetTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Horizontal)
        return section < int(FDataSet->FieldDefs().size()) ? QVariant(FDataSet->FieldDefs()[size_t(section)].Name) : QVariant();
    // The vertical header shows the state mark in place of row numbers.
    return Indicator(section);
}

TDBGrid::TDBGrid(TClientDataSet* dataSet, bool multiSelect, QWidget* parent)
    : QTableView(parent), FDataSet(dataSet), FModel(new TDataSetTableModel(dataSet, this))
{
    setModel(FModel);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(multiSelect ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    // Tab leaves the grid: walking the cells by Tab would move the data set's cursor, and Qt's grid
    // goes round its cells for ever. The arrow keys walk the cells.
    setTabKeyNavigation(false);
    // Rows and the indicator column follow the fonts: rows 20 high and the indicator 16 wide in
    // the standard font, more where a larger one needs it.
    FollowFontInRows(this, 20, 0, [this] {
        QHeaderView* indicator = verticalHeader();
        const QFontMetrics metrics(indicator->font());
        // The indicator is as wide as the widest of its three marks plus the header margin on both
        // sides, and at least 16.
        int glyph = 0;
        for (const QString& text : {QString(QChar(0x25B6)), QString("*"), QString("I")})
            glyph = std::max(glyph, metrics.horizontalAdvance(text));
        const int margin = indicator->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, indicator);
        indicator->setFixedWidth(std::max(16, glyph + 2 * margin));
    });
    horizontalHeader()->setDefaultSectionSize(120);
    // The grid follows the data set's cursor, and the cursor the grid's current row.
    FDataSet->AddDataChangeHandler([this] {
        // FSyncing marks grid moves that come from the data set, so currentRowChanged does not
        // send them back through MoveTo. The column is kept, or 0 when there is none.
        FSyncing = true;
        if (FDataSet->RecNo() >= 0 && currentIndex().row() != FDataSet->RecNo())
            setCurrentIndex(FModel->index(FDataSet->RecNo(), std::max(0, currentIndex().column())));
        FSyncing = false;
    });
    QObject::connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                     [this](const QModelIndex& current) {
                         // A row the user picks becomes the cursor; MoveTo posts any pending edit
                         // first.
                         if (!FSyncing && current.isValid() && current.row() != FDataSet->RecNo())
                             Guarded([this, current] { FDataSet->MoveTo(current.row()); });
                     });
}
