// The inspector until the designer's object inspector joins: a two-column table of the rows
// the editors give (name, value); a value typed into the table is written back through its
// editor.
#include "designer/StyleInspector.h"

#include "inspector/ObjectInspectorRegistrations.h"
#include "vcl/ExceptionGuard.h"

#include <QHeaderView>
#include <QTableWidget>
#include <vector>

namespace {

// Keeps the table rows and FRows index for index: Fill writes row i from FRows[i], and each edit
// or double-click uses the same index to find its editor.
class TStandInInspector : public IStyleInspector {
public:
    explicit TStandInInspector(QWidget* parent) : FTable(new QTableWidget(0, 2, parent))
    {
        FTable->setHorizontalHeaderLabels({QStringLiteral("Property"), QStringLiteral("Value")});
        FTable->horizontalHeader()->setStretchLastSection(true);
        FTable->verticalHeader()->hide();
        FTable->verticalHeader()->setDefaultSectionSize(18);
        FTable->setObjectName(QStringLiteral("FInspector"));
        // itemChanged also fires for every setItem inside Fill; ValueEdited ignores those through
        // FFilling. Guarded stops an exception from a refused value from leaving the Qt slot.
        QObject::connect(FTable, &QTableWidget::itemChanged, FTable, [this](QTableWidgetItem* item) {
            Guarded([&] { ValueEdited(item); });
        });
        QObject::connect(FTable, &QTableWidget::cellDoubleClicked, FTable, [this](int row, int column) {
            Guarded([&] {
                // A row with a dialog opens it; every value double-click is reported.
                if (column == 1 && row < int(FRows.size()) && FRows[size_t(row)]->GetAttributes().Contains(paDialog))
                    FRows[size_t(row)]->Edit();
                if (column == 1 && OnInternalEditDblClick)
                    OnInternalEditDblClick();
            });
        });
    }

    QWidget* Widget() override { return FTable; }
    TPersistent* CurrentObject() const override { return FObject; }
    void SetCurrentObject(TPersistent* Value) override
    {
        if (Value == FObject)
            return;
        FObject = Value;
        Reset();
    }
    void Reset() override
    {
        // A null object gives an empty table.
        FRows = FObject ? CollectObjectInspectorRows(FObject) : std::vector<IPropertyPtr>();
        Fill();
    }
    void EditFocus() override
    {
        FTable->setFocus();
        if (FTable->rowCount() > 0)
            FTable->setCurrentCell(std::max(0, FTable->currentRow()), 1);
    }
    void RefreshValues() override { Fill(); }
    // The table has no per-row font styling, so the requested style is ignored.
    void SetNonDefaultFontStyle(TFontStyles) override {}

private:
    void Fill()
    {
        FFilling = true;
        FTable->setRowCount(int(FRows.size()));
        for (int i = 0; i < int(FRows.size()); ++i) {
            auto* name = new QTableWidgetItem(FRows[size_t(i)]->GetName());
            name->setFlags(name->flags() & ~Qt::ItemIsEditable);
            FTable->setItem(i, 0, name);
            QString value;
            // A value that fails to read is shown as empty text, and the remaining rows are still
            // filled.
            Guarded([&] { value = FRows[size_t(i)]->GetValue(); });
            FTable->setItem(i, 1, new QTableWidgetItem(value));
        }
        FFilling = false;
    }

    void ValueEdited(QTableWidgetItem* item)
    {
        if (FFilling || item->column() != 1 || item->row() >= int(FRows.size()))
            return;
        const IPropertyPtr row = FRows[size_t(item->row())];
        // On a refused value the table is refilled, so the cell shows the stored value again, and
        // the exception is rethrown for Guarded to report.
        try {
            row->SetValue(item->text());
        } catch (...) {
            Fill();
            throw;
        }
        // After a successful write every row is read back from its editor before listeners hear of
        // the change.
        Fill();
        if (OnPropertyChange)
            OnPropertyChange();
    }

    QTableWidget* FTable;
    TPersistent* FObject = nullptr;
    std::vector<IPropertyPtr> FRows;
    bool FFilling = false;
};

} // namespace

std::unique_ptr<IStyleInspector> CreateStyleInspector(QWidget* Parent)
{
    return std::make_unique<TStandInInspector>(Parent);
}
