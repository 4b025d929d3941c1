/*
 * Exercises the in-memory data set through its cursor, its edit buffer and its pending changes,
 * and through the navigator and grid bound to it. The fixture defines two 20-character fields,
 * opens the set and inserts five records. Rows and Enabled flatten the rows and the navigator's
 * enabled buttons into single values, so each check compares a whole state at once.
 */
#include "vcl/ClientDataSet.h"
#include "vcl/DataControls.h"

#include <QAbstractButton>
#include <QSet>
#include <gtest/gtest.h>

namespace {

using N = TNavigateBtn;

QStringList Rows(const TClientDataSet& d)
{
    QStringList rows;
    // Each row becomes its first field, then "=", then its second field.
    for (int r = 0; r < d.RecordCount(); ++r)
        rows << d.Value(r, 0) + "=" + d.Value(r, 1);
    return rows;
}

// The enabled buttons as a string of their indices' letters a..l.
QString Enabled(const TClientDataSet& d)
{
    QString s;
    for (int i = 0; i < NavigateBtnCount; ++i)
        s += NavigateButtonEnabled(d, N(i)) ? QChar('a' + i) : QChar('.');
    return s;
}

class ClientDataSet : public ::testing::Test {
protected:
    void SetUp() override
    {
        d.AddFieldDef("Field1", 20);
        d.AddFieldDef("Field2", 20);
        d.Open();
        // Each InsertRecord goes in before the current record and becomes current, so the rows end
        // with Item5 first. ChangeCount counts these five inserts as pending changes.
        for (int i = 1; i <= 5; ++i)
            d.InsertRecord({QString("Item%1").arg(i), QString::number(i)});
    }
    TClientDataSet d;
};

// Inserted: each record goes in at the cursor, before the current one, and stays there on Post.
const QStringList Inserted{"Item5=5", "Item4=4", "Item3=3", "Item2=2", "Item1=1"};

TEST_F(ClientDataSet, RecordsAreInsertedAtTheCursor)
{
    EXPECT_EQ(Rows(d), Inserted);
    EXPECT_EQ(d.State(), TDataSetState::dsBrowse);
    EXPECT_EQ(d.RecNo(), 0);
    // Field names match regardless of case.
    EXPECT_EQ(d.FieldValue("field1"), "Item5");
    EXPECT_EQ(d.ChangeCount(), 5);
    d.MoveTo(2);
    d.InsertRecord({"New", "n"});
    // The new record lands at row 2 and the cursor stays on it; the old row 2 moves down to 3.
    EXPECT_EQ(d.RecNo(), 2);
    d.Last();
    d.Insert();
    d.SetFieldValue("Field1", "Typed");
    // After the insert at row 2 there are six rows, so Last is row 5 (Item1). Insert puts the new
    // row at 5 and pushes Item1 to 6, and the unposted value already reads through Value.
    EXPECT_EQ(d.Value(5, 0), "Typed");
    d.Post();
    EXPECT_EQ(d.RecNo(), 5);
    EXPECT_EQ(Rows(d), (QStringList{"Item5=5", "Item4=4", "New=n", "Item3=3", "Item2=2", "Typed=", "Item1=1"}));
}

TEST_F(ClientDataSet, TheNavigatorWalksAndEditsTheRows)
{
    // Each step: the button, then the cursor, state, rows and enabled buttons (a = first ... l =
    // cancel updates) it leaves.
    const struct {
        N button;
        int recNo;
        TDataSetState state;
        int rows;
        const char* enabled;
    } steps[] = {
        {N::nbLast, 4, TDataSetState::dsBrowse, 5, "ab..efg..jkl"},
        {N::nbFirst, 0, TDataSetState::dsBrowse, 5, "..cdefg..jkl"},
        {N::nbNext, 1, TDataSetState::dsBrowse, 5, "abcdefg..jkl"},
        {N::nbLast, 4, TDataSetState::dsBrowse, 5, "ab..efg..jkl"},
        {N::nbPrior, 3, TDataSetState::dsBrowse, 5, "abcdefg..jkl"},
        {N::nbEdit, 3, TDataSetState::dsEdit, 5, "abcdef.hi.kl"},
        {N::nbCancel, 3, TDataSetState::dsBrowse, 5, "abcdefg..jkl"},
        {N::nbInsert, 3, TDataSetState::dsInsert, 6, "abcdef.hi.kl"},
        {N::nbPost, 3, TDataSetState::dsBrowse, 6, "abcdefg..jkl"},
        {N::nbDelete, 3, TDataSetState::dsBrowse, 5, "abcdefg..jkl"},
        {N::nbRefresh, 3, TDataSetState::dsBrowse, 5, "abcdefg..jkl"},
        {N::nbApplyUpdates, 3, TDataSetState::dsBrowse, 5, "abcdefg..j.."},
        {N::nbFirst, 0, TDataSetState::dsBrowse, 5, "..cdefg..j.."},
        {N::nbDelete, 0, TDataSetState::dsBrowse, 4, "..cdefg..jkl"},
        {N::nbCancelUpdates, 0, TDataSetState::dsBrowse, 5, "..cdefg..j.."},
    };
    // After ApplyUpdates the last two letters turn to dots, because nothing is pending. They stay
    // off until a Delete makes a new change. CancelUpdates then restores the deleted row, so the
    // rows end as the fixture made them.
    for (const auto& s : steps) {
        // The assertion stops the walk at the first disabled button, since clicking it would leave
        // nothing meaningful to check.
        ASSERT_TRUE(NavigateButtonEnabled(d, s.button)) << NavigateButtonHint(s.button).toStdString();
        NavigateButtonClick(d, s.button);
        EXPECT_EQ(d.RecNo(), s.recNo) << NavigateButtonHint(s.button).toStdString();
        EXPECT_EQ(d.State(), s.state) << NavigateButtonHint(s.button).toStdString();
        EXPECT_EQ(d.RecordCount(), s.rows) << NavigateButtonHint(s.button).toStdString();
        EXPECT_EQ(Enabled(d), s.enabled) << NavigateButtonHint(s.button).toStdString();
    }
    EXPECT_EQ(Rows(d), Inserted);
}

TEST_F(ClientDataSet, EditsGoThroughTheBufferUntilPosted)
{
    d.First();
    // Setting a field while browsing starts an edit. With a field size of 20, only the first 20
    // characters are kept: "Changed and longer t".
    d.SetFieldValue("Field1", "Changed and longer than twenty characters");
    EXPECT_EQ(d.State(), TDataSetState::dsEdit);
    EXPECT_EQ(d.FieldValue("Field1"), "Changed and longer t");
    d.Cancel();
    EXPECT_EQ(d.FieldValue("Field1"), "Item5");
    d.SetFieldValue("Field2", "x");
    d.Next(); // moving posts
    EXPECT_EQ(d.State(), TDataSetState::dsBrowse);
    EXPECT_EQ(d.Value(0, 1), "x");
    // While inserting, the new row shows at the cursor and the rest one further down.
    d.Insert();
    // Row 1 is the empty new record, and Item4, which was at row 1, now reads at row 2.
    EXPECT_EQ(d.Value(1, 0), "");
    EXPECT_EQ(d.Value(2, 0), "Item4");
    d.Cancel();
    EXPECT_EQ(d.RecordCount(), 5);
    EXPECT_EQ(d.Value(1, 0), "Item4");
    // An unknown field name throws instead of adding a field.
    EXPECT_THROW(d.SetFieldValue("Nothing", "x"), EDatabaseError);
}

TEST(ClientDataSetEdges, ClosedAndEmptySets)
{
    TClientDataSet d;
    d.AddFieldDef("Field1", 5);
    // Navigating a closed set throws, and its navigator has every button disabled.
    EXPECT_THROW(d.First(), EDatabaseError);
    EXPECT_EQ(Enabled(d), "............");
    d.Open();
    EXPECT_TRUE(d.IsEmpty());
    EXPECT_EQ(d.RecNo(), -1);
    // An open, empty set has no current record, shown as -1; only the e and j buttons stay
    // enabled.
    EXPECT_EQ(Enabled(d), "....e....j..");
    EXPECT_THROW(d.Delete(), EDatabaseError);
    EXPECT_THROW(d.Edit(), EDatabaseError);
    d.Next();
    EXPECT_EQ(d.RecNo(), -1);
    // Field definitions are fixed once the set is open.
    EXPECT_THROW(d.AddFieldDef("Late", 3), EDatabaseError);
    d.Insert();
    EXPECT_EQ(d.RecordCount(), 1);
    d.Cancel();
    // Cancelling the insert of the only row returns to no current record, not to row 0.
    EXPECT_EQ(d.RecNo(), -1);
    EXPECT_EQ(d.RecordCount(), 0);
}

TEST_F(ClientDataSet, DisabledNavigatorGlyphsTakeTheDisabledTextColour)
{
    TDBNavigator navigator(&d);
    QPalette palette = navigator.palette();
    palette.setColor(QPalette::Active, QPalette::ButtonText, Qt::white);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x60, 0x20, 0x20));
    navigator.setPalette(palette);
    // Browsing at the first record: Next is enabled, Post and Cancel are not.
    for (N button : {N::nbNext, N::nbPost, N::nbCancel}) {
        QAbstractButton* b = navigator.Button(button);
        // The pixmap is drawn in the mode matching the button's state. Only fully opaque pixels
        // are collected, with alpha masked off, so blended edge pixels don't count. The set must
        // then hold exactly one colour: that state's ButtonText.
        const QImage glyph = b->icon().pixmap(16, b->isEnabled() ? QIcon::Normal : QIcon::Disabled).toImage();
        QSet<QRgb> opaque;
        for (int y = 0; y < glyph.height(); ++y)
            for (int x = 0; x < glyph.width(); ++x)
                if (qAlpha(glyph.pixel(x, y)) == 255)
                    opaque.insert(glyph.pixel(x, y) & 0xFFFFFF);
        EXPECT_EQ(opaque, QSet<QRgb>{b->isEnabled() ? 0xFFFFFFu : 0x602020u}) << NavigateButtonHint(button).toStdString();
    }
}

TEST_F(ClientDataSet, TheNavigatorAndGridFollowTheDataSet)
{
    TDBNavigator navigator(&d);
    TDBGrid grid(&d, true);
    EXPECT_TRUE(navigator.Button(N::nbNext)->isEnabled());
    EXPECT_FALSE(navigator.Button(N::nbFirst)->isEnabled());
    EXPECT_EQ(grid.model()->rowCount(), 5);
    EXPECT_EQ(grid.DataModel()->Indicator(0), QString(QChar(0x25B6)));
    navigator.Button(N::nbLast)->click();
    EXPECT_EQ(grid.currentIndex().row(), 4);
    navigator.Button(N::nbFirst)->click();
    EXPECT_EQ(d.RecNo(), 0);
    EXPECT_EQ(grid.currentIndex().row(), 0);
    EXPECT_FALSE(navigator.Button(N::nbFirst)->isEnabled());
    // A row chosen in the grid moves the cursor; an edit in the grid edits the record.
    grid.setCurrentIndex(grid.model()->index(2, 1));
    EXPECT_EQ(d.RecNo(), 2);
    // setData through the grid's model puts the data set into dsEdit; the value reaches the record
    // only when Post is clicked.
    grid.model()->setData(grid.model()->index(2, 1), "33", Qt::EditRole);
    EXPECT_EQ(d.State(), TDataSetState::dsEdit);
    EXPECT_EQ(grid.DataModel()->Indicator(2), "I");
    EXPECT_TRUE(navigator.Button(N::nbPost)->isEnabled());
    navigator.Button(N::nbPost)->click();
    EXPECT_EQ(d.Value(2, 1), "33");
    EXPECT_EQ(grid.model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "Field1");
}

} // namespace
