/*
 * Implements an in-memory data set of string records with a cursor and a browse/edit/insert state.
 * Edits and inserts go to FBuffer and reach FRecords only on Post. FApplied is a snapshot taken by
 * Open and ApplyUpdates that CancelUpdates restores, and FChangeCount counts posts and deletes
 * since that snapshot. Moves, Refresh and ApplyUpdates first post any pending edit through
 * CheckBrowse. Every change calls the registered handlers through Changed. Helper functions decide
 * which navigator buttons are enabled, what each does and its hint.
 */
#include "vcl/ClientDataSet.h"

#include <algorithm>

void TClientDataSet::AddFieldDef(const QString& name, int size)
{
    if (Active())
        throw EDatabaseError("Cannot change the fields of an open data set");
    // Fields can be added only while closed, and a size below 1 becomes 1. The size later
    // truncates values.
    FFieldDefs.push_back({name, std::max(1, size)});
}

int TClientDataSet::FieldIndex(const QString& name) const
{
    // Names match regardless of case, the first of any duplicates wins, and -1 means not found.
    for (size_t i = 0; i < FFieldDefs.size(); ++i)
        if (FFieldDefs[i].Name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

void TClientDataSet::Open()
{
    if (Active())
        return;
    FState = TDataSetState::dsBrowse;
    // The snapshot taken here is what CancelUpdates returns to until ApplyUpdates takes a new one.
    FApplied = FRecords;
    FChangeCount = 0;
    FCursor = FRecords.empty() ? -1 : 0;
    Changed();
}

void TClientDataSet::Close()
{
    // A pending edit or insert is dropped, not posted.
    FState = TDataSetState::dsInactive;
    FCursor = -1;
    Changed();
}

int TClientDataSet::RecordCount() const
{
    // While inserting, the unposted record counts as one more row.
    return int(FRecords.size()) + (FState == TDataSetState::dsInsert ? 1 : 0);
}

void TClientDataSet::CheckActive() const
{
    if (!Active())
        throw EDatabaseError("Cannot perform this operation on a closed dataset");
}

void TClientDataSet::CheckBrowse()
{
    CheckActive();
    // Leaving an edit or insert here posts it implicitly.
    if (FState == TDataSetState::dsEdit || FState == TDataSetState::dsInsert)
        Post();
}

void TClientDataSet::Changed()
{
    for (const auto& handler : FHandlers)
        handler();
}

QString TClientDataSet::Value(int record, int field) const
{
    if (field < 0 || field >= int(FFieldDefs.size()) || record < 0 || record >= RecordCount())
        return QString();
    // The cursor's row shows the unposted buffer.
    if ((FState == TDataSetState::dsEdit || FState == TDataSetState::dsInsert) && record == FCursor)
        return FBuffer.value(field);
    // While inserting, the records from the cursor on show one row further down.
    const int stored = FState == TDataSetState::dsInsert && record > FCursor ? record - 1 : record;
    // Example: with 3 stored records and an insert at cursor 1, row 1 is the buffer, row 2 reads
    // stored record 1 and row 3 reads stored record 2.
    return FRecords[size_t(stored)].value(field);
}

QString TClientDataSet::FieldValue(const QString& name) const { return Value(FCursor, FieldIndex(name)); }

void TClientDataSet::SetFieldValue(const QString& name, const QString& value)
{
    const int field = FieldIndex(name);
    if (field < 0)
        throw EDatabaseError(QString("Field '%1' not found").arg(name));
    SetValue(field, value);
}

void TClientDataSet::SetValue(int field, const QString& value)
{
    CheckActive();
    if (field < 0 || field >= int(FFieldDefs.size()))
        throw EDatabaseError("Field index out of range");
    if (FState == TDataSetState::dsBrowse)
        Edit();
    // Values are cut to the field's size, so "abcdef" in a size-3 field becomes "abc".
    FBuffer[field] = value.left(FFieldDefs[size_t(field)].Size);
    Changed();
}

void TClientDataSet::MoveTo(int record)
{
    CheckBrowse();
    if (FRecords.empty())
        return;
    // The target is clamped, so Next on the last record stays there and Prior on the first stays
    // at 0. An empty data set keeps its cursor of -1.
    FCursor = std::clamp(record, 0, int(FRecords.size()) - 1);
    Changed();
}

void TClientDataSet::First() { MoveTo(0); }
void TClientDataSet::Prior() { MoveTo(FCursor - 1); }
void TClientDataSet::Next() { MoveTo(FCursor + 1); }
void TClientDataSet::Last() { MoveTo(int(FRecords.size()) - 1); }

void TClientDataSet::Insert()
{
    CheckBrowse();
    FState = TDataSetState::dsInsert;
    // An empty data set has cursor -1, so the insert goes to position 0.
    FCursor = std::max(FCursor, 0);
    // The new buffer holds one empty string per field.
    FBuffer = QStringList();
    for (size_t i = 0; i < FFieldDefs.size(); ++i)
        FBuffer << QString();
    Changed();
}

void TClientDataSet::Edit()
{
    CheckActive();
    if (FState != TDataSetState::dsBrowse)
        return;
    if (FRecords.empty())
        throw EDatabaseError("Cannot edit an empty dataset");
    // The edit works on a copy of the current record until Post writes it back.
    FBuffer = FRecords[size_t(FCursor)];
    FState = TDataSetState::dsEdit;
    Changed();
}

void TClientDataSet::Post()
{
    CheckActive();
    if (FState == TDataSetState::dsEdit) {
        FRecords[size_t(FCursor)] = FBuffer;
    } else if (FState == TDataSetState::dsInsert) {
        // The new record stays where it was inserted: at the cursor, before the record that was current.
        FCursor = std::clamp(FCursor, 0, int(FRecords.size()));
        // Example: inserting at cursor 2 of 5 records puts the new one at index 2, and the old
        // record 2 moves to 3.
        FRecords.insert(FRecords.begin() + FCursor, FBuffer);
    } else {
        return;
    }
    FState = TDataSetState::dsBrowse;
    // Each post, whether an edit or an insert, counts as one change toward ApplyUpdates.
    ++FChangeCount;
    Changed();
}

void TClientDataSet::Cancel()
{
    CheckActive();
    if (FState == TDataSetState::dsInsert)
        FCursor = FRecords.empty() ? -1 : std::min(FCursor, int(FRecords.size()) - 1);
    if (FState == TDataSetState::dsEdit || FState == TDataSetState::dsInsert) {
        FState = TDataSetState::dsBrowse;
        Changed();
    }
}

void TClientDataSet::Delete()
{
    CheckActive();
    // Deleting the unposted record only discards it and changes no count.
    if (FState == TDataSetState::dsInsert) {
        Cancel();
        return;
    }
    if (FRecords.empty())
        throw EDatabaseError("Cannot delete from an empty dataset");
    // A pending edit is dropped before the erase.
    FState = TDataSetState::dsBrowse;
    FRecords.erase(FRecords.begin() + FCursor);
    // The cursor keeps its index, which now shows the following record, or moves to the new last
    // record.
    FCursor = FRecords.empty() ? -1 : std::min(FCursor, int(FRecords.size()) - 1);
    ++FChangeCount;
    Changed();
}

void TClientDataSet::Refresh()
{
    // Refresh only posts any pending edit and notifies the handlers.
    CheckBrowse();
    Changed();
}

void TClientDataSet::InsertRecord(const QStringList& values)
{
    Insert();
    // Extra values are ignored and missing fields stay empty. A single Post counts as one change.
    for (int i = 0; i < int(FFieldDefs.size()) && i < values.size(); ++i)
        FBuffer[i] = values[i].left(FFieldDefs[size_t(i)].Size);
    Post();
}

void TClientDataSet::ApplyUpdates()
{
    CheckBrowse();
    // The current records become the new snapshot, and the change count starts again at 0.
    FApplied = FRecords;
    FChangeCount = 0;
    Changed();
}

void TClientDataSet::CancelUpdates()
{
    CheckActive();
    FState = TDataSetState::dsBrowse;
    FRecords = FApplied;
    FChangeCount = 0;
    // Any pending edit is dropped. The cursor keeps its index where the restored records allow it,
    // clamped into range, or -1 when there are none.
    FCursor = FRecords.empty() ? -1 : std::min(std::max(FCursor, 0), int(FRecords.size()) - 1);
    Changed();
}

bool NavigateButtonEnabled(const TClientDataSet& d, TNavigateBtn button)
{
    if (!d.Active())
        return false;
    const bool editing = d.State() == TDataSetState::dsEdit || d.State() == TDataSetState::dsInsert;
    switch (button) {
    case TNavigateBtn::nbFirst:
    // The move buttons are off on an empty data set, and also when Bof (first pair) or Eof (second
    // pair) reports true.
    case TNavigateBtn::nbPrior: return !d.IsEmpty() && !d.Bof();
    case TNavigateBtn::nbNext:
    case TNavigateBtn::nbLast: return !d.IsEmpty() && !d.Eof();
    case TNavigateBtn::nbInsert: return true;
    case TNavigateBtn::nbDelete: return !d.IsEmpty();
    case TNavigateBtn::nbEdit: return !editing && !d.IsEmpty();
    case TNavigateBtn::nbPost:
    case TNavigateBtn::nbCancel: return editing;
    case TNavigateBtn::nbRefresh: return !editing;
    case TNavigateBtn::nbApplyUpdates:
    // These buttons are also on during an unposted edit, since ApplyUpdates posts it first and
    // CancelUpdates drops it.
    case TNavigateBtn::nbCancelUpdates: return d.ChangeCount() > 0 || editing;
    }
    return false;
}

void NavigateButtonClick(TClientDataSet& d, TNavigateBtn button)
{
    // Nothing here checks NavigateButtonEnabled, so a disabled action still runs; for example,
    // Edit or Delete throws on an empty data set.
    switch (button) {
    case TNavigateBtn::nbFirst: d.First(); break;
    case TNavigateBtn::nbPrior: d.Prior(); break;
    case TNavigateBtn::nbNext: d.Next(); break;
    case TNavigateBtn::nbLast: d.Last(); break;
    case TNavigateBtn::nbInsert: d.Insert(); break;
    case TNavigateBtn::nbDelete: d.Delete(); break;
    case TNavigateBtn::nbEdit: d.Edit(); break;
    case TNavigateBtn::nbPost: d.Post(); break;
    case TNavigateBtn::nbCancel: d.Cancel(); break;
    case TNavigateBtn::nbRefresh: d.Refresh(); break;
    case TNavigateBtn::nbApplyUpdates: d.ApplyUpdates(); break;
    case TNavigateBtn::nbCancelUpdates: d.CancelUpdates(); break;
    }
}

QString NavigateButtonHint(TNavigateBtn button)
{
    // The list is indexed by the button's enum value, so it must follow the order of TNavigateBtn.
    static const char* const hints[] = {"First record", "Prior record",  "Next record", "Last record",
                                        "Insert record", "Delete record", "Edit record", "Post edit",
                                        "Cancel edit",   "Refresh data",  "Apply updates", "Cancel updates"};
    return hints[size_t(button)];
}
