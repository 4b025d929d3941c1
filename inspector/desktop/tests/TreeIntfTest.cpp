/*
 * Tests the sprig tree that mirrors a designed root component's objects. A registry maps each
 * class to a sprig class by scoring how many generations separate them, and caches its answers
 * until a type group is freed. A root sprig builds the tree from its component's owned components
 * and their collections, and keeps an address index and a name cache for lookups. The tests also
 * cover moving collection items through a recording designer, delete styles of a selection, the
 * item model built over the tree, informant notifications, and a rebuild whose parents never
 * settle. The SprigRegistry fixture registers the four base sprig classes before each test that
 * needs them.
 */
#include "inspector/desktop/TreeIntf.h"

#include "inspector/DesignEditors.h"
#include "inspector/ObjectInspectorRegistrations.h"

#include <gtest/gtest.h>

namespace {

// A collection item class that adds nothing but its class info, so lookups for it must go through
// its ancestor TCollectionItem.
class TTestItem : public TCollectionItem {
    RTL_CLASS_INFO
};

const TClassInfo* TTestItem::StaticClassInfo()
{
    // Built once in a function-local static, so every call returns the same pointer and
    // comparisons of class info stay valid.
    static const TClassInfo* info = TClassInfoBuilder<TTestItem>("TTestItem", TCollectionItem::StaticClassInfo()).Build();
    return info;
}

// A designed component with a collection and a reference to the component it sits on.
class TTestWidget : public TComponent {
    RTL_CLASS_INFO
public:
    // The collection is built with TTestItem as its item class, so an item with no display name is
    // captioned with that class name, as the item-model test expects with "0 - TTestItem".
    explicit TTestWidget(TComponent* AOwner) : TComponent(AOwner), FItems(TTestItem::StaticClassInfo(), this)
    {
        SetComponentState(csDesigning, true);
    }
    // The const_cast lets a const getter hand out a mutable collection, which the property
    // registration below uses as its reader.
    TCollection* Items() const { return const_cast<TCollection*>(&FItems); }
    TComponent* Host() const { return FHost; }
    void SetHost(TComponent* V) { FHost = V; }

private:
    TCollection FItems;
    TComponent* FHost = nullptr;
};

const TClassInfo* TTestWidget::StaticClassInfo()
{
    // Items has no setter and so is read-only; Host is a read-write component reference, which
    // THostedSprig uses to find its parent.
    static const TClassInfo* info =
        TClassInfoBuilder<TTestWidget>("TTestWidget", TComponent::StaticClassInfo())
            .Prop("Items", TCollection::StaticClassInfo()->TypeInfo(), &TTestWidget::Items, nullptr)
            .Prop("Host", TComponent::StaticClassInfo()->TypeInfo(), &TTestWidget::Host, &TTestWidget::SetHost)
            .Build();
    return info;
}

// A component sprig placed under the component its "Host" property names.
class THostedSprig : public TComponentSprig {
public:
    using TComponentSprig::TComponentSprig;
    static TSprigClass ClassRef()
    {
        // The info holds the name, the parent sprig class, a factory that wraps an object in a new
        // THostedSprig, and a function that gives the property name "Host"; being static, the same
        // pointer comes back on each call, and the registry tests compare exactly that pointer.
        static const TSprigClassInfo info{"THostedSprig", TComponentSprig::ClassRef(),
                                          [](TPersistent* i) -> TSprig* { return new THostedSprig(i); },
                                          [] { return QString("Host"); }};
        return &info;
    }
    // Reports the same pointer as ClassRef, so an instance and its registration compare equal.
    TSprigClass SprigClass() const override { return ClassRef(); }
};

class TRecordingDesigner : public TDesignerStub {
public:
    std::vector<TPersistent*> LastSelection;
    std::vector<TComponent*> Hidden;
    // Replaces the previous record with the objects of the new selection, in list order, so tests
    // can check exactly what was selected last.
    void SetSelections(const IDesignerSelectionsPtr& List) override
    {
        LastSelection.clear();
        for (int i = 0; i < List->ObjectCount(); ++i)
            LastSelection.push_back(List->ObjectByIndex(i));
    }
    // A component counts as hidden only if the test has pushed it into Hidden.
    bool IsComponentHidden(TComponent* C) override { return std::find(Hidden.begin(), Hidden.end(), C) != Hidden.end(); }
};

class SprigRegistry : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test starts from four base registrations: TPersistent, TCollection, TCollectionItem
        // and TComponent, each mapped to its matching sprig class.
        InitializeTreeIntf();
        EnlistSprigClass(TPersistent::StaticClassInfo(), TPersistentSprig::ClassRef());
        EnlistSprigClass(TCollection::StaticClassInfo(), TCollectionSprig::ClassRef());
        EnlistSprigClass(TCollectionItem::StaticClassInfo(), TCollectionItemSprig::ClassRef());
        EnlistSprigClass(TComponent::StaticClassInfo(), TComponentSprig::ClassRef());
    }
    void TearDown() override { FinalizeTreeIntf(); }
};

TEST_F(SprigRegistry, ScoreTakesTheNearestRegisteredClassAndTheNewestAmongEquals)
{
    // TTestWidget has no registration of its own, so the nearest registered ancestor, TComponent,
    // decides; TTestItem likewise falls back to TCollectionItem.
    EXPECT_EQ(FindSprigClass(TTestWidget::StaticClassInfo(), nullptr), TComponentSprig::ClassRef());
    EXPECT_EQ(FindSprigClass(TTestItem::StaticClassInfo(), nullptr), TCollectionItemSprig::ClassRef());
    EXPECT_EQ(FindSprigClass(TPersistent::StaticClassInfo(), nullptr), TPersistentSprig::ClassRef());
    // A result outside the base is refused.
    EXPECT_EQ(FindSprigClass(TTestWidget::StaticClassInfo(), TCollectionSprig::ClassRef()), nullptr);
    // The same class again: the later registration wins (and the cache follows after a release).
    EnlistSprigClass(TComponent::StaticClassInfo(), THostedSprig::ClassRef());
    // The first lookup cached TComponentSprig for TTestWidget, so the newer THostedSprig
    // registration is not seen yet.
    EXPECT_EQ(FindSprigClass(TTestWidget::StaticClassInfo(), nullptr), TComponentSprig::ClassRef()) << "cached";
    FreeSprigTypeGroup(7); // a group nobody registered in: only the cache goes
    // With the cache gone, both registrations for TComponent score 1 for TTestWidget, and the
    // later one, THostedSprig, wins the tie.
    EXPECT_EQ(FindSprigClass(TTestWidget::StaticClassInfo(), nullptr), THostedSprig::ClassRef());
    // Group 0 holds every registration made here, so freeing it empties the registry: nothing is
    // found and the count drops to 0.
    FreeSprigTypeGroup(0);
    EXPECT_EQ(FindSprigClass(TTestWidget::StaticClassInfo(), nullptr), nullptr);
    EXPECT_EQ(SprigTypes()->Count(), 0);
}

TEST(SprigType, ScoreCountsGenerations)
{
    const TSprigType t(TPersistent::StaticClassInfo(), TPersistentSprig::ClassRef());
    // Score counts generations from the registered class down to the asked class: 0 for
    // TPersistent itself, 1 for TComponent, 2 for TTestWidget; TObject is an ancestor rather than
    // a descendant, so it gets INT_MAX, meaning no match.
    EXPECT_EQ(t.Score(TPersistent::StaticClassInfo()), 0);
    EXPECT_EQ(t.Score(TComponent::StaticClassInfo()), 1);
    EXPECT_EQ(t.Score(TTestWidget::StaticClassInfo()), 2);
    EXPECT_EQ(t.Score(TObject::StaticClassInfo()), INT_MAX);
}

TEST(SprigCaption, ShortensFromEightyCharacters)
{
    struct Case {
        int Length;
        int Expected;
    } cases[] = {{0, 0}, {79, 79}, {80, 80}, {200, 80}};
    for (const Case& c : cases) {
        const QString text(c.Length, 'x');
        const QString s = TSprig::ShortenCaption(text);
        EXPECT_EQ(s.size(), c.Expected) << c.Length;
        if (c.Length >= 80)
            EXPECT_EQ(s, QString(76, 'x') + "... ");
        else
            EXPECT_EQ(s, text);
    }
}

TEST_F(SprigRegistry, RootRebuildsTheTreeFromTheDesignedRoot)
{
    TComponent form(nullptr);
    form.SetName("Form1");
    auto* panel = new TTestWidget(&form);
    panel->SetName("Panel1");
    auto* button = new TTestWidget(&form);
    button->SetName("Button1");
    auto* unnamed = new TTestWidget(&form);
    (void)unnamed;
    panel->Items()->Add()->SetDisplayName("First");
    panel->Items()->Add()->SetDisplayName("Second");
    // Only widgets now get THostedSprig, and only Button1 has a Host, so it alone is moved.
    EnlistSprigClass(TTestWidget::StaticClassInfo(), THostedSprig::ClassRef());
    button->SetHost(panel);

    TRootSprig root(&form);
    EXPECT_TRUE(root.RepopulateNeeded());
    EXPECT_TRUE(root.Repopulate());
    // Of the three widgets, Button1 now sits under Panel1, which leaves Panel1 and the unnamed
    // widget at the top.
    ASSERT_EQ(root.Count(), 2) << "Button1 moved under Panel1";
    TSprig* panelSprig = root.Find(panel);
    ASSERT_NE(panelSprig, nullptr);
    EXPECT_EQ(panelSprig->Parent(), &root);
    EXPECT_EQ(root.Find(button)->Parent(), panelSprig);
    // An unnamed component is captioned by its place in the owner's Components; it was created
    // third, so its index is 2.
    EXPECT_EQ(root.Find(unnamed)->Caption(), "<Components[2]>");

    TSprig* coll = panelSprig->Find(panel->Items(), false);
    ASSERT_NE(coll, nullptr);
    // The collection sprig's name carries its kind and property path, while its caption shows only
    // the property name.
    EXPECT_EQ(coll->Name(), "<Collection.Items>");
    EXPECT_EQ(coll->Caption(), "Items");
    ASSERT_EQ(coll->Count(), 2);
    // Item captions take the form index, dash, display name.
    EXPECT_EQ(coll->GetItem(0)->Caption(), "0 - First");
    EXPECT_EQ(coll->GetItem(1)->Caption(), "1 - Second");
    // Path joins the names from the root down with backslashes, and FindPath matches them whatever
    // the case.
    EXPECT_EQ(root.Find("Button1")->Path(), "Form1\\Panel1\\Button1");
    EXPECT_EQ(root.FindPath("form1\\panel1"), panelSprig);

    // A second pass finds every component placed: nothing new, parents figured again.
    root.SetRepopulateNeeded(true);
    // Returns false because no sprig was added, yet the parents are figured again, so Button1
    // stays under Panel1.
    EXPECT_FALSE(root.Repopulate());
    EXPECT_EQ(root.Find(button)->Parent(), panelSprig);

    // Deleted objects are invalidated, forgotten by the index, and cleared at the next rebuild.
    root.ItemDeleted(button);
    EXPECT_EQ(root.Find(button), nullptr);
    EXPECT_EQ(root.Find("Button1"), nullptr);
    EXPECT_TRUE(root.RepopulateNeeded());
}

TEST_F(SprigRegistry, CollectionItemsMoveUpAndDown)
{
    TComponent form(nullptr);
    auto* panel = new TTestWidget(&form);
    panel->SetName("Panel1");
    for (const char* n : {"A", "B", "C"})
        panel->Items()->Add()->SetDisplayName(n);
    TRootSprig root(&form);
    root.Repopulate();
    auto designer = std::make_shared<TRecordingDesigner>();
    root.SetDesigner(designer);
    TSprig* coll = root.Find(panel->Items());
    TSprig* c = coll->GetItem(2);
    // C is the last of three items, so it can move up but not down.
    EXPECT_TRUE(c->CanMove(true));
    EXPECT_FALSE(c->CanMove(false));
    // Moving C up gives the order A, C, B; the sprig keeps its object and so sits at index 1, and
    // the designer is told to select the moved item.
    EXPECT_TRUE(c->Move(true));
    EXPECT_EQ(panel->Items()->Items(1)->DisplayName(), "C");
    EXPECT_EQ(coll->GetItem(1), c);
    EXPECT_EQ(designer->LastSelection, std::vector<TPersistent*>{panel->Items()->Items(1)});
    // Adding through the collection sprig selects the new item.
    coll->AddType(0);
    EXPECT_EQ(panel->Items()->Count(), 4);
    EXPECT_EQ(designer->LastSelection.front(), panel->Items()->Items(3));
    EXPECT_EQ(coll->GetAddType(0), "Add item");
    // A custom delete on the collection sprig removes all of its items.
    EXPECT_TRUE(coll->CustomDelete());
    EXPECT_EQ(panel->Items()->Count(), 0);
}

TEST(Sprig, TreeMaintenanceEdgeCases)
{
    TPersistent a, b, c;
    TRootSprig root(nullptr);
    TSprig* sa = root.Add(std::make_unique<TPersistentSprig>(&a));
    TSprig* sb = sa->Add(std::make_unique<TPersistentSprig>(&b));
    // Under its own descendant or itself: unchanged.
    EXPECT_EQ(sb->Add(sa), sa);
    EXPECT_EQ(sa->Parent(), &root);
    EXPECT_EQ(sa->Add(sa), sa);
    TSprig* sc = sa->Add(std::make_unique<TPersistentSprig>(&c));
    // Out-of-range indexes are clamped: 99 goes to the last slot, 1, and -5 to the first slot, 0,
    // which pushes sc back to 1.
    sa->SetIndexOf(sb, 99);
    EXPECT_EQ(sa->GetItem(1), sb);
    sa->SetIndexOf(sb, -5);
    EXPECT_EQ(sa->GetItem(0), sb);
    EXPECT_EQ(sc->Index(), 1);
    // Without a designer: an item's sprig is not hidden and stays untested; without item it is.
    EXPECT_FALSE(sb->Hidden());
    TPersistentSprig noItem(nullptr);
    EXPECT_TRUE(noItem.Hidden());
    // A sprig with no object cannot be deleted, so its delete style is dsAbort.
    EXPECT_EQ(noItem.DeleteStyle(), TSprigDeleteStyle::dsAbort);
    EXPECT_EQ(sb->GetImageIndex(), 2);
    EXPECT_EQ(noItem.GetImageIndex(), 10) << "ghosted generic image";
    // With a designer that hides components, the answer is cached.
    auto designer = std::make_shared<TRecordingDesigner>();
    root.SetDesigner(designer);
    TComponent comp(nullptr);
    designer->Hidden.push_back(&comp);
    TSprig* hidden = root.Add(std::make_unique<TComponentSprig>(&comp));
    EXPECT_TRUE(hidden->Hidden());
    designer->Hidden.clear();
    // Clearing the designer's list does not change the answer, because the first result was
    // cached.
    EXPECT_TRUE(hidden->Hidden());
    EXPECT_EQ(hidden->GetImageIndex(), 14);
}

TEST(SprigIndex, ObjectsSharingASlotAreBothFound)
{
    // Find two objects whose addresses share bits 8 to 15.
    std::vector<std::unique_ptr<TPersistent>> objects;
    TPersistent* first = nullptr;
    TPersistent* second = nullptr;
    std::map<int, TPersistent*> bySlot;
    // Every object stays alive in the vector, so no address is reused; the loop stops as soon as
    // two objects land in the same slot, or after 4096 tries.
    for (int i = 0; i < 4096 && !second; ++i) {
        objects.push_back(std::make_unique<TPersistent>());
        const int slot = TSprigIndex::SlotOf(objects.back().get());
        if (auto it = bySlot.find(slot); it != bySlot.end()) {
            first = it->second;
            second = objects.back().get();
        } else {
            bySlot[slot] = objects.back().get();
        }
    }
    ASSERT_NE(second, nullptr);
    TPersistentSprig s1(first), s2(second);
    TSprigIndex index;
    index.Add(&s1);
    index.Add(&s2);
    EXPECT_EQ(index.Find(first), &s1);
    EXPECT_EQ(index.Find(second), &s2);
    // Removing one sprig from a shared slot leaves the other one findable.
    index.Remove(&s1);
    EXPECT_EQ(index.Find(first), nullptr);
    EXPECT_EQ(index.Find(second), &s2);
    index.Remove(&s2);
    // Once the last sprig in the slot is removed, the slot itself is gone.
    EXPECT_FALSE(index.SlotExists(TSprigIndex::SlotOf(first)));
}

TEST(RootSprig, NamesAreCachedUntilTheSprigIsInvalidated)
{
    TComponent form(nullptr);
    TComponent button(nullptr);
    button.SetName("Button1");
    TRootSprig root(&form);
    root.SetRepopulateNeeded(false);
    TSprig* s = root.Add(std::make_unique<TComponentSprig>(&button));
    // The name lookup ignores case; the first lookup caches one entry, and the second, in another
    // case, reuses it, so the count stays at 1.
    EXPECT_EQ(root.Find("button1"), s);
    EXPECT_EQ(root.NamedItemCount(), 1);
    EXPECT_EQ(root.Find("BUTTON1"), s);
    EXPECT_EQ(root.NamedItemCount(), 1);
    // Invalidating the sprig drops its cached name, so the lookup fails; ClearUnneededSprigs then
    // removes the sprig from the root.
    s->Invalidate();
    EXPECT_EQ(root.NamedItemCount(), 0);
    EXPECT_EQ(root.Find("Button1"), nullptr);
    root.ClearUnneededSprigs();
    EXPECT_EQ(root.Count(), 0);
}

TEST(RootSprig, SelectionDeleteStyles)
{
    struct Case {
        std::vector<TSprigDeleteStyle> Styles;
        TSprigDeleteStyle Expected;
    } cases[] = {
        {{}, TSprigDeleteStyle::dsNormal},
        {{TSprigDeleteStyle::dsNormal, TSprigDeleteStyle::dsIgnore}, TSprigDeleteStyle::dsNormal},
        {{TSprigDeleteStyle::dsCustom}, TSprigDeleteStyle::dsCustom},
        {{TSprigDeleteStyle::dsNormal, TSprigDeleteStyle::dsCustom}, TSprigDeleteStyle::dsAbort},
        {{TSprigDeleteStyle::dsAbort, TSprigDeleteStyle::dsIgnore}, TSprigDeleteStyle::dsAbort},
    };
    // All the sprigs wrap the same plain object and differ only in the delete style they report.
    struct TStyled : TPersistentSprig {
        TSprigDeleteStyle Style;
        TStyled(TPersistent* i, TSprigDeleteStyle s) : TPersistentSprig(i), Style(s) {}
        TSprigDeleteStyle DeleteStyle() override { return Style; }
    };
    for (const Case& c : cases) {
        TPersistent item;
        TRootSprig root(nullptr);
        std::vector<std::unique_ptr<TStyled>> sprigs;
        for (auto s : c.Styles)
            sprigs.push_back(std::make_unique<TStyled>(&item, s));
        // The selection comes from this callback rather than from a designer.
        root.SelectedSprigs = [&] {
            std::vector<TSprig*> v;
            for (auto& s : sprigs)
                v.push_back(s.get());
            return v;
        };
        TSprigDeleteStyle style;
        bool noneHidden = false;
        root.SelectionDeleteStyle(style, noneHidden);
        EXPECT_EQ(style, c.Expected);
        // With no designer, sprigs that have an object are never hidden, so noneHidden comes back
        // true every time.
        EXPECT_TRUE(noneHidden);
    }
}

TEST_F(SprigRegistry, ItemModelShowsTheTree)
{
    TComponent form(nullptr);
    form.SetName("Form1");
    auto* panel = new TTestWidget(&form);
    panel->SetName("Panel1");
    panel->Items()->Add();
    TRootSprig root(&form);
    // The tree is built here, and Refresh then makes the model reflect it; the form itself is the
    // single top row.
    root.RefreshTreeView();
    TSprigTreeModel model(&root);
    model.Refresh();
    ASSERT_EQ(model.rowCount(), 1);
    const QModelIndex top = model.index(0, 0);
    EXPECT_EQ(model.data(top).toString(), "Form1");
    ASSERT_EQ(model.rowCount(top), 1);
    const QModelIndex p = model.index(0, 0, top);
    EXPECT_EQ(model.data(p).toString(), "Panel1");
    EXPECT_EQ(model.parent(p), top);
    const QModelIndex items = model.index(0, 0, p);
    EXPECT_EQ(model.data(items).toString(), "Items");
    EXPECT_EQ(model.data(model.index(0, 0, items)).toString(), "0 - TTestItem");
}

TEST(Informant, NotificationsLinkBothWaysAndWaitWhileDisabled)
{
    struct TCounter : TInformant {
        int Changes = 0;
        void InformantChanged(TInformant* AObj) override
        {
            ++Changes;
            TInformant::InformantChanged(AObj);
        }
    };
    TCounter a;
    auto b = std::make_unique<TCounter>();
    // Notify links both informants: each one counts the other.
    a.Notify(b.get());
    EXPECT_EQ(a.NotifyCount(), 1);
    EXPECT_EQ(b->NotifyCount(), 1);
    b->DisableNotify();
    // While b is disabled, its change is held back, and enabling it delivers exactly one change.
    b->Notification();
    EXPECT_EQ(a.Changes, 0);
    b->EnableNotify();
    EXPECT_EQ(a.Changes, 1);
    // Destroying b sends a. one more change and removes the link, so a's count drops back to 0.
    b.reset();
    EXPECT_EQ(a.Changes, 2);
    EXPECT_EQ(a.NotifyCount(), 0);
}

} // namespace

namespace {

// A sprig that moves to another parent every time its parent is figured.
class TRestlessSprig : public TPersistentSprig {
public:
    using TPersistentSprig::TPersistentSprig;
    TSprig* Other = nullptr;
    // Moves between the root and Other on each call, so parents never settle.
    void FigureParent() override { (Parent() == Root() ? Other : Root())->Add(this); }
};

TEST(RootSprig, RebuildStopsWhenParentsNeverSettle)
{
    TPersistent a, b;
    TRootSprig root(nullptr);
    TSprig* anchor = root.Add(std::make_unique<TPersistentSprig>(&a));
    auto restless = std::make_unique<TRestlessSprig>(&b);
    restless->Other = anchor;
    root.Add(std::move(restless));
    root.SetRepopulateNeeded(true);
    EXPECT_FALSE(root.Repopulate()); // returns instead of looping for ever
    // The need to rebuild is cleared even when the rebuild stops early.
    EXPECT_FALSE(root.RepopulateNeeded());
}

} // namespace
