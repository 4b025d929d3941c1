/*
 * Checks TPropListModel, the row list behind a property list box. SetUp feeds it a fixed tree of
 * scripted editors: top-level Color, ParentColor, Font and Width, with Font holding Color, Name,
 * Style and Size, and Style holding fsBold and fsItalic. Each test then drives the model through
 * AdjustItem, SetFilter, selection, lookup and sizing calls. Paths() flattens the visible rows
 * into dotted paths, so a whole listing can be compared in one expectation. Rows are addressed by
 * index, so every index in an expectation depends on which rows are open at that moment.
 */
#include "PropRowFixtures.h"
#include "inspector/PropListModel.h"
#include "vcl/Dialogs.h"

#include <gtest/gtest.h>

using namespace PropRowFixtures;

namespace {

class PropListModelTest : public ::testing::Test {
protected:
    // Sub-rows are added through the returned pointers before the source is attached. Reset runs
    // last so that its listing sees the whole tree, with Width after Font at the top level.
    void SetUp() override
    {
        Color = Src.Add("Color", "clRed");
        ParentColor = Src.Add("ParentColor", "True");
        Font = Src.Add("Font", "(TFont)");
        FontColor = Font->Add("Color", "clBlack");
        FontName = Font->Add("Name", "Tahoma");
        Style = Font->Add("Style", "[]");
        Bold = Style->Add("fsBold", "False");
        Style->Add("fsItalic", "False");
        FontSize = Font->Add("Size", "8");
        Src.Add("Width", "10");
        Model.OnGetProperties = Src.Source();
        Model.SetClientSize(300, 160);
        Model.Reset();
    }
    QStringList Paths() const
    {
        QStringList paths;
        for (int i = 0; i < Model.Count(); ++i)
            paths << Model.GetPropItem(i)->GetPath();
        return paths;
    }

    TFakeSource Src;
    TFakePropPtr Color, ParentColor, Font, FontColor, FontName, Style, Bold, FontSize;
    TPropListModel Model;
};

TEST_F(PropListModelTest, ResetListsTheSourceAndSelectsTheFirstRow)
{
    EXPECT_EQ(Paths(), QStringList({"Color", "ParentColor", "Font", "Width"}));
    EXPECT_EQ(Model.ItemIndex(), 0);
    EXPECT_TRUE(Model.Populated());
    EXPECT_EQ(Model.CurItem()->GetName(), "Color");
}

TEST_F(PropListModelTest, LevelIndentsWithAndWithoutTheSecondLevel)
{
    // The expected values follow 4 + 10 x level. With the second level off, levels 0 and 1 both
    // sit at 4 and deeper levels lose one step, so level 2 drops from 24 to 14.
    EXPECT_EQ(Model.LevelIndent(0), 4);
    EXPECT_EQ(Model.LevelIndent(1), 14);
    EXPECT_EQ(Model.LevelIndent(2), 24);
    Model.SetIndentSecondLevel(false);
    EXPECT_EQ(Model.LevelIndent(0), 4);
    EXPECT_EQ(Model.LevelIndent(1), 4);
    EXPECT_EQ(Model.LevelIndent(2), 14);
}

TEST_F(PropListModelTest, ExpandInsertsSubRowsWithPathsAndCollapseRemovesExactlyTheRun)
{
    // AdjustItem toggles the row at that index. Row 2 is Font, and its four sub-rows go in
    // directly after it, in source order.
    Model.AdjustItem(2);
    EXPECT_EQ(Paths(), QStringList({"Color", "ParentColor", "Font", "Font.Color", "Font.Name", "Font.Style",
                                    "Font.Size", "Width"}));
    EXPECT_EQ(Model.GetPropItem(3)->ItemLevel(), 1);
    EXPECT_EQ(Model.GetPropItem(3)->Parent(), Model.GetPropItem(2));
    Model.AdjustItem(5); // Font.Style
    EXPECT_EQ(Model.Count(), 10);
    EXPECT_EQ(Model.GetPropItem(6)->GetPath(), "Font.Style.fsBold");
    Model.SetItemIndex(9); // Width
    // Collapsing Font removes every deeper row after it, including the two rows of the still-open
    // Style. The selected Width moves from index 9 to 3.
    Model.AdjustItem(2);
    EXPECT_EQ(Paths(), QStringList({"Color", "ParentColor", "Font", "Width"}));
    EXPECT_FALSE(Model.GetPropItem(2)->IsExpanded());
    EXPECT_EQ(Model.CurItem()->GetName(), "Width"); // the selection follows its row
    // A selected sub-row moves to the collapsed row.
    Model.AdjustItem(2);
    // Index 4 is Font.Name; collapsing its parent moves the selection up to Font at index 2.
    Model.SetItemIndex(4);
    Model.AdjustItem(2);
    EXPECT_EQ(Model.ItemIndex(), 2);
    // Rows without sub-properties do nothing.
    Model.AdjustItem(0);
    Model.AdjustItem(99);
    EXPECT_EQ(Model.Count(), 4);
}

TEST_F(PropListModelTest, AFailingExpansionShowsOneErrorAndLeavesNoRowsBehind)
{
    // GetProperties hands over Color and Name, then throws EConvertError on the third sub-row with
    // the message the dialog later shows.
    Font->FailAfter = 2; // two rows go in, then the editor raises
    QStringList shown;
    // The presenter receives every message dialog while it lives. This one records the text,
    // checks that it is an error dialog with only OK, and answers OK.
    ScopedMessageDlgPresenter dialogs([&](const MessageDlgRequest& r) {
        shown << r.Msg;
        EXPECT_EQ(r.DlgType, TMsgDlgType::mtError);
        EXPECT_EQ(r.Buttons, TMsgDlgButtons({TMsgDlgBtn::mbOK}));
        return mrOk;
    });
    Model.SetItemIndex(3);
    Model.AdjustItem(2);
    // The exception's message is shown once, after the prefix Unable to expand:.
    EXPECT_EQ(shown, QStringList({"Unable to expand: no sub-properties today"}));
    // The two rows inserted before the throw are removed again, and Font is not marked expanded.
    EXPECT_EQ(Paths(), QStringList({"Color", "ParentColor", "Font", "Width"}));
    EXPECT_FALSE(Model.GetPropItem(2)->IsExpanded());
    EXPECT_EQ(Model.CurItem()->GetName(), "Width");
    // Expanding again after the editor recovered lists every sub-row once.
    Font->FailAfter = -1;
    // A full GetProperties now inserts four rows, none of them doubled by the earlier attempt, and
    // no new dialog appears.
    Model.AdjustItem(2);
    EXPECT_EQ(Model.Count(), 8);
    EXPECT_EQ(Paths().count("Font.Color"), 1);
    EXPECT_EQ(shown.size(), 1);
}

TEST_F(PropListModelTest, FilterKeepsMatchingTopRowsOnlyAndNeverFiltersSubRows)
{
    // The filter matches anywhere in the name, not only at its start, so ParentColor stays.
    Model.SetFilter("col");
    EXPECT_EQ(Paths(), QStringList({"Color", "ParentColor"}));
    Model.SetFilter("FONT"); // the same comparison, case ignored
    EXPECT_EQ(Paths(), QStringList({"Font"}));
    // Font is now row 0. All its sub-rows are shown, though Name and Size do not contain the
    // filter text.
    Model.AdjustItem(0);
    EXPECT_EQ(Paths(), QStringList({"Font", "Font.Color", "Font.Name", "Font.Style", "Font.Size"}));
}

TEST_F(PropListModelTest, FilterReselectsTheRowItHadWhenItSurvives)
{
    Model.SetItemIndex(1); // ParentColor
    Model.SetFilter("COL");
    EXPECT_EQ(Model.CurItem()->GetName(), "ParentColor");
    Model.SetFilter("wid");
    EXPECT_EQ(Model.ItemIndex(), -1); // the old row went
    Model.SetFilter("");
    EXPECT_EQ(Model.ItemIndex(), 0);
}

TEST_F(PropListModelTest, FindAndSelectByNameAndPath)
{
    Model.AdjustItem(2);
    // Names compare without case. With Font open, its sub-rows are found by dotted path, e.g.
    // Font.Color at 3.
    EXPECT_EQ(Model.FindItem("color"), 0);
    EXPECT_EQ(Model.FindItem("Font.Color"), 3);
    EXPECT_EQ(Model.FindItem("Font.Nothing"), -1);
    EXPECT_EQ(Model.SetSelectedPropertyPath("width"), 7);
    EXPECT_EQ(Model.SetSelectedPropertyPath("Name"), -1); // only top-level rows by plain path
    EXPECT_EQ(Model.SetSelectedPropertyPath("font.name"), 4);
    // The first name wins wherever it stands; later names are fall-backs.
    EXPECT_EQ(Model.SetSelectedProperty({"Width", "Color"}), 7);
    EXPECT_EQ(Model.SetSelectedProperty({"Caption", "Font.Size"}), 6);
    EXPECT_EQ(Model.SetSelectedProperty({"Caption", "Text"}), -1);
    EXPECT_EQ(Model.ItemIndex(), 6);
}

TEST_F(PropListModelTest, ExpandingScrollsTheNewRowsIntoView)
{
    Model.SetClientSize(300, 64); // four rows of 16
    Model.SetItemIndex(2);
    Model.SetTopIndex(0);
    Model.AdjustItem(2); // four rows: k = max(0, 4 - 4 - 1) = 0
    EXPECT_EQ(Model.TopIndex(), 2);
}

TEST_F(PropListModelTest, SplitterStartsInTheMiddleKeepsItsProportionAndStaysInside)
{
    Model.SetClientSize(300 - 16, 100);
    Model.Resized(300);
    EXPECT_EQ(Model.Middle(), 153);
    Model.SetClientSize(600 - 16, 100);
    Model.Resized(600);
    EXPECT_EQ(Model.Middle(), 306);
    const struct {
        int ClientWidth, M, Expected;
    } clamps[] = {
        {300, 10, 32},   // raised to 2 x ItemHeight
        {300, 290, 252}, // lowered to ClientWidth - 3 x ItemHeight
        {300, 150, 150},
        {60, 50, 32},    // the lower bound wins on narrow controls
        {20, 10, 20},    // but the value column never gets a negative width
        {0, 10, 0},
    };
    // The expected values fit min(max(min(M, W - 48), 32), W) with a row height of 16. For
    // example, W 60 and M 50 give 12, then 32, then 32.
    for (const auto& c : clamps) {
        Model.SetClientSize(c.ClientWidth, 100);
        EXPECT_EQ(Model.ClampMiddle(c.M), c.Expected) << c.ClientWidth << " " << c.M;
    }
    // Without a gutter the first position is plain half.
    TPropListModel other;
    other.SetShowGutter(false);
    other.SetClientSize(300, 100);
    other.Resized(300);
    EXPECT_EQ(other.Middle(), 149);
}

// An editor offering the reference interfaces, for colours and the recursion guard.
class TRefProp : public TFakeProp, public IReferenceProperty {
public:
    TRefProp(QString name, TComponent* target) : TFakeProp(std::move(name)), Target(target) {}
    TComponent* GetReferencedComponent() override { return Target; }
    // A null target stands for a reference to nothing; such a row is not expandable even when it
    // has sub-rows.
    TComponent* Target;
};

TEST_F(PropListModelTest, NameColoursTellReferenceReadOnlyAndSubPropertyRows)
{
    TComponent a(nullptr), b(nullptr);
    TFakeSource src;
    auto plain = src.Add("Plain");
    auto shown = src.Add("Shown");
    shown->Attrs = {paDisplayReadOnly};
    auto ref = std::make_shared<TRefProp>("Link", &a);
    ref->Add("Inner");
    auto back = std::make_shared<TRefProp>("Back", &a); // refers to the same component again
    back->Add("Deeper");
    ref->Subs.push_back(back);
    auto nowhere = std::make_shared<TRefProp>("Nowhere", nullptr);
    nowhere->Add("X");
    auto other = std::make_shared<TRefProp>("Other", &b);
    other->Add("Y");
    src.Rows.push_back(ref);
    src.Rows.push_back(nowhere);
    src.Rows.push_back(other);
    TPropListModel m;
    m.Colors.PropNameColor = 1;
    m.Colors.ReadOnlyColor = 2;
    m.Colors.ReferenceColor = 3;
    m.Colors.SubPropColor = 4;
    m.OnGetProperties = src.Source();
    m.Reset();
    // A plain row takes PropNameColor, a paDisplayReadOnly row takes ReadOnlyColor, and a row
    // whose editor offers the reference interface takes ReferenceColor.
    EXPECT_EQ(m.GetPropItem(0)->Color(), 1);
    EXPECT_EQ(m.GetPropItem(1)->Color(), 2);
    EXPECT_EQ(m.GetPropItem(2)->Color(), 3);
    EXPECT_TRUE(m.GetPropItem(2)->Reference());
    EXPECT_FALSE(m.GetPropItem(1)->Reference());
    m.AdjustItem(2);
    EXPECT_EQ(m.GetPropItem(3)->GetPath(), "Link.Inner");
    EXPECT_EQ(m.GetPropItem(3)->Color(), 4); // a sub-row of a reference row
    EXPECT_EQ(m.GetPropItem(4)->GetPath(), "Link.Back");
    EXPECT_FALSE(m.GetPropItem(4)->IsExpandable()); // refers back to its ancestor's component
    EXPECT_FALSE(m.GetPropItem(5)->IsExpandable()); // refers to nothing
    EXPECT_TRUE(m.GetPropItem(6)->IsExpandable());
    // The list may veto expansion.
    m.OnAllowExpansion = [](const IPropertyPtr& p, bool& result) { result = p->GetName() != "Other"; };
    EXPECT_FALSE(m.GetPropItem(6)->IsExpandable());
}

TEST_F(PropListModelTest, AFailingSourceStillRunsTheAfterResetHooks)
{
    int after = 0;
    Model.OnAfterReset = [&] { ++after; };
    Model.OnGetProperties = [](const TGetPropProc& add) {
        add(std::make_shared<TFakeProp>("First"));
        throw EConvertError("source failed");
    };
    EXPECT_THROW(Model.Reset(), EConvertError);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(Model.Count(), 1); // rows added before the failure stay
}

TEST_F(PropListModelTest, ExpandBoxHitTest)
{
    TPropItem* font = Model.GetPropItem(2);
    font->Attributes();
    // For the level-0 Font row the box spans x 3 to 13 inclusive. Color has no sub-properties, so
    // it has no box at any x.
    EXPECT_TRUE(font->IsOverExpandBox(4, 0));
    EXPECT_TRUE(font->IsOverExpandBox(3, 0));
    EXPECT_TRUE(font->IsOverExpandBox(13, 0));
    EXPECT_FALSE(font->IsOverExpandBox(14, 0));
    EXPECT_FALSE(font->IsOverExpandBox(2, 0));
    EXPECT_FALSE(Model.GetPropItem(0)->IsOverExpandBox(4, 0));
}

} // namespace
