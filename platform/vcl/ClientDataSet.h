// TClientDataSet: an in-memory data set of string fields with a cursor, the browse, edit and
// insert states and a log of changes that can be applied or cancelled. A record is inserted at the
// cursor, before the current one. Views follow it through OnDataChange.
#pragma once

#include "rtl/SysUtils.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

enum class TDataSetState : uint8_t { dsInactive, dsBrowse, dsEdit, dsInsert };

class EDatabaseError : public Exception {
public:
    using Exception::Exception;
};

struct TFieldDef {
    QString Name;
    int Size = 20;
};

class TClientDataSet {
public:
    void AddFieldDef(const QString& name, int size);
    const std::vector<TFieldDef>& FieldDefs() const { return FFieldDefs; }
    int FieldIndex(const QString& name) const; // -1 when none

    void Open();
    void Close();
    bool Active() const { return FState != TDataSetState::dsInactive; }
    TDataSetState State() const { return FState; }

    // Records in order; while inserting, the new record shows at the cursor.
    int RecordCount() const;
    // The cursor: 0-based index of the current record, -1 when there is none.
    int RecNo() const { return FCursor; }
    bool Bof() const { return FCursor <= 0; }
    bool Eof() const { return FCursor < 0 || FCursor >= RecordCount() - 1; }
    bool IsEmpty() const { return RecordCount() == 0; }

    // Values of a shown record (the edit buffer for the current record while editing).
    QString Value(int record, int field) const;
    QString FieldValue(const QString& name) const;
    // Sets a field of the current record; a browsing data set goes into edit first. Values are
    // cut to the field's size.
    void SetFieldValue(const QString& name, const QString& value);
    void SetValue(int field, const QString& value);

    // Moving posts an edit or insert first.
    void First();
    void Prior();
    void Next();
    void Last();
    void MoveTo(int record);
    void Insert();
    void Edit();
    void Post();
    void Cancel();
    void Delete();
    void Refresh();
    // Insert, set the values in field order, Post.
    void InsertRecord(const QStringList& values);

    // Changes since the last ApplyUpdates (or Open).
    int ChangeCount() const { return FChangeCount; }
    void ApplyUpdates();
    // Restores the records as they were at the last ApplyUpdates (or Open).
    void CancelUpdates();

    // Each is called after every change of records, cursor or state (the data source of the
    // views that show the data set). A handler lives as long as the data set.
    void AddDataChangeHandler(std::function<void()> handler) { FHandlers.push_back(std::move(handler)); }

private:
    void CheckActive() const;
    void CheckBrowse();
    void Changed();
    int Clip(const QString& value, int field, QString& out) const;

    std::vector<std::function<void()>> FHandlers;
    std::vector<TFieldDef> FFieldDefs;
    std::vector<QStringList> FRecords;
    std::vector<QStringList> FApplied;
    QStringList FBuffer;
    TDataSetState FState = TDataSetState::dsInactive;
    int FCursor = -1;
    int FChangeCount = 0;
};

// What the navigator's buttons do and when each can be used.
enum class TNavigateBtn : uint8_t {
    nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbDelete, nbEdit, nbPost, nbCancel, nbRefresh, nbApplyUpdates,
    nbCancelUpdates
};
constexpr int NavigateBtnCount = 12;

// Whether a button is enabled for the data set as it is: moving back needs a record before the
// cursor, moving on one after it; insert needs an open data set, delete and edit a record and
// browsing; post and cancel an edit or insert; refresh browsing; the update buttons changes.
bool NavigateButtonEnabled(const TClientDataSet& dataSet, TNavigateBtn button);
// Runs the button's command on the data set.
void NavigateButtonClick(TClientDataSet& dataSet, TNavigateBtn button);
// The hint of a button ("First record" ...).
QString NavigateButtonHint(TNavigateBtn button);
