// Data-aware controls over a TClientDataSet: the navigator's row of buttons and a grid whose
// rows are the records, with an indicator column that marks the current record and its state.
#pragma once

#include "vcl/ClientDataSet.h"

#include <QAbstractTableModel>
#include <QTableView>
#include <QWidget>
#include <array>

class QAbstractButton;

class TDBNavigator : public QWidget {
public:
    // DataSet is not owned and outlives the navigator.
    explicit TDBNavigator(TClientDataSet* dataSet, QWidget* parent = nullptr);
    QAbstractButton* Button(TNavigateBtn button) const { return FButtons[size_t(button)]; }
    // Enables each button as NavigateButtonEnabled says.
    void UpdateButtons();

protected:
    // The glyphs follow the palette's button text colour.
    void changeEvent(QEvent* event) override;

private:
    void UpdateGlyphs();

    TClientDataSet* FDataSet;
    std::array<QAbstractButton*, NavigateBtnCount> FButtons{};
};

// The records as a table: one column per field, the rows' header the indicator.
class TDataSetTableModel : public QAbstractTableModel {
public:
    explicit TDataSetTableModel(TClientDataSet* dataSet, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // The indicator of a row: "\u25B6" current, "*" inserting, "I" editing, empty otherwise.
    QString Indicator(int row) const;

private:
    TClientDataSet* FDataSet;
};

class TDBGrid : public QTableView {
public:
    TDBGrid(TClientDataSet* dataSet, bool multiSelect, QWidget* parent = nullptr);
    TDataSetTableModel* DataModel() const { return FModel; }

private:
    TClientDataSet* FDataSet;
    TDataSetTableModel* FModel;
    bool FSyncing = false;
};
