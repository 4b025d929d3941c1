/*
 * Tests property filters, property categories and the designer services. TSwatch is a small
 * component whose class info publishes an integer, a boolean and a component-reference property,
 * and it derives from TComponent so class inheritance can be checked. The Categories fixture
 * initializes and finalizes the global category state around each test. The DesignerServices
 * fixture empties the editor registries before start-up and finalizes afterwards. The stub
 * designer, listener and recorder count or log the calls they get, so each test can assert how
 * often and in what order the services call out.
 */
#include "inspector/desktop/ComponentDesigners.h"
#include "inspector/desktop/DesktopForm.h"
#include "inspector/desktop/PropertyCategories.h"
#include "inspector/desktop/TreeIntf.h"

#include "inspector/DesignEditors.h"

#include <gtest/gtest.h>

namespace {

class TSwatch : public TComponent {
    RTL_CLASS_INFO
public:
    using TComponent::TComponent;
    int Color() const { return FColor; }
    void SetColor(int V) { FColor = V; }
    bool ParentColor() const { return FParentColor; }
    void SetParentColor(bool V) { FParentColor = V; }
    TComponent* Link() const { return FLink; }
    void SetLink(TComponent* V) { FLink = V; }

private:
    int FColor = 0;
    bool FParentColor = false;
    TComponent* FLink = nullptr;
};

// The class info is built once, in a function-local static, with TComponent's class info as
// parent; that parent link is what makes the swatch count as a component in the inheritance cases
// below.
const TClassInfo* TSwatch::StaticClassInfo()
{
    static const TClassInfo* info =
        TClassInfoBuilder<TSwatch>("TSwatch", TComponent::StaticClassInfo())
            .Prop("Color", TypeInfoInteger(), &TSwatch::Color, &TSwatch::SetColor)
            .Prop("ParentColor", TypeInfoBoolean(), &TSwatch::ParentColor, &TSwatch::SetParentColor)
            .Prop("Link", TComponent::StaticClassInfo()->TypeInfo(), &TSwatch::Link, &TSwatch::SetLink)
            .Build();
    return info;
}

TEST(PropertyFilter, MatchesByMaskClassAndType)
{
    const TClassInfo* swatch = TSwatch::StaticClassInfo();
    const TClassInfo* component = TComponent::StaticClassInfo();
    const PTypeInfo componentType = component->TypeInfo();
    const PTypeInfo swatchType = swatch->TypeInfo();
    // Each row gives the filter's mask, type and class, then the queried name, class and type,
    // then the expected result. A null filter type or class constrains nothing, but a filter class
    // with no queried class fails, as in the seventh row.
    struct Case {
        QString Mask;
        PTypeInfo FilterType;
        const TClassInfo* FilterClass;
        QString Name;
        const TClassInfo* Class;
        PTypeInfo Type;
        bool Expected;
    } cases[] = {
        {"*Color", nullptr, nullptr, "ParentColor", nullptr, nullptr, true},
        {"*Color", nullptr, nullptr, "Caption", nullptr, nullptr, false},
        {"color", nullptr, nullptr, "Color", nullptr, nullptr, true}, // case ignored
        {"", nullptr, nullptr, "Anything", nullptr, nullptr, true},
        {"", nullptr, component, "Color", swatch, nullptr, true},       // class inherits
        {"", nullptr, swatch, "Color", component, nullptr, false},      // not the other way
        {"", nullptr, component, "Color", nullptr, nullptr, false},     // no class given
        {"", TypeInfoInteger(), component, "Color", swatch, TypeInfoInteger(), true},
        {"", TypeInfoInteger(), component, "Color", swatch, TypeInfoBoolean(), false},
        {"", TypeInfoInteger(), nullptr, "Color", nullptr, TypeInfoInteger(), true},
        {"", componentType, nullptr, "Link", nullptr, swatchType, true},  // class types inherit
        {"", swatchType, nullptr, "Link", nullptr, componentType, false},
        {"L*", componentType, nullptr, "Color", nullptr, swatchType, false},
    };
    // In the last row the type would match (a swatch is a component), but the mask "L*" rejects
    // "Color", so every given criterion must hold.
    for (const Case& c : cases) {
        const TComponentPropertyFilter f(c.Mask, c.FilterType, c.FilterClass);
        // The mask and name are streamed so a failing row can be identified among the others.
        EXPECT_EQ(f.Match(c.Name, c.Class, c.Type), c.Expected) << c.Mask.toStdString() << " " << c.Name.toStdString();
    }
    // Through a design object: the type comes from the published property.
    TSwatch s(nullptr);
    // Only the type is set, so the match turns on the property's published type alone.
    TComponentPropertyFilter copy("", TypeInfoBoolean(), nullptr);
    // The property type is looked up through the design object that wraps s: ParentColor is
    // boolean and matches, Color is integer and does not.
    EXPECT_TRUE(copy.Match("ParentColor", std::make_shared<TDesignObject>(&s), nullptr));
    EXPECT_FALSE(copy.Match("Color", std::make_shared<TDesignObject>(&s), nullptr));
    // With neither a design object nor a property there is no type to compare, so the match fails.
    EXPECT_FALSE(copy.Match("ParentColor", IDesignObjectPtr(), IPropertyPtr())) << "no persistent";
}

class Categories : public ::testing::Test {
protected:
    void SetUp() override { InitializePropertyCategories(); }
    void TearDown() override { FinalizePropertyCategories(); }
};

TEST_F(Categories, GlobalListAppearsWithTheFirstRegistration)
{
    // The global list is created lazily by the first registration, not by the initialization in
    // SetUp.
    EXPECT_FALSE(PropertyCategoryListExists());
    ASSERT_NE(RegisterPropertyInCategory("Visual", TSwatch::StaticClassInfo(), nullptr, "*Color"), nullptr);
    ASSERT_TRUE(PropertyCategoryListExists());
    TPropertyCategoryList* list = PropertyCategoryList();
    const TClassInfo* swatch = TSwatch::StaticClassInfo();
    // Unmatched properties fall into "Miscellaneous"; matched ones follow their category.
    EXPECT_TRUE(list->Match("Tag", swatch));
    EXPECT_TRUE(list->Match("Color", swatch));
    EXPECT_TRUE(list->Match("ParentColor", swatch));
    // Two of the three names matched "*Color" (Color and ParentColor); Tag went to Miscellaneous.
    EXPECT_EQ(list->GetCategory(list->IndexOf("Visual"))->MatchCount(), 2);
    // Hiding a category hides its properties even with "Miscellaneous" visible.
    list->FindCategory("Visual")->SetVisible(false);
    EXPECT_FALSE(list->Match("Color", swatch));
    EXPECT_TRUE(list->Match("Tag", swatch));
    // Names are case-sensitive.
    EXPECT_EQ(list->IndexOf("visual"), -1);
    // Because names are case-sensitive, this lookup creates a new category, giving three in all:
    // Miscellaneous, Visual and visual.
    list->FindCategory("visual");
    EXPECT_EQ(list->Count(), 3);
    // The group release removes the registered filters and categories.
    ASSERT_GE(EditorGroupReleaserCount(), 1);
    // Releasing group 0 leaves only the Miscellaneous category behind.
    list->FreeEditorGroup(0);
    EXPECT_EQ(list->Count(), 1);
    EXPECT_EQ(list->GetCategory(0)->Name(), "Miscellaneous");
}

TEST_F(Categories, ChangeVisibilityOnlyTouchesCategoriesThatMatched)
{
    // A local list, so this test does not depend on the global one. The Miscellaneous filter has
    // an empty mask and so matches every name.
    TPropertyCategoryList list;
    list.FindCategory("Layout")->Add(std::make_unique<TComponentPropertyFilter>("Tag", nullptr, nullptr));
    list.FindCategory("Visual")->Add(std::make_unique<TComponentPropertyFilter>("*Color", nullptr, nullptr));
    list.MiscCategory()->Add(std::make_unique<TComponentPropertyFilter>("", nullptr, nullptr));
    // Matches are cleared first so that only the Match below decides which categories toggling
    // affects.
    list.ClearMatches();
    EXPECT_TRUE(list.Match("Color", TSwatch::StaticClassInfo()));
    // Color matched Visual, so toggling hides Visual. Layout never matched and keeps its
    // visibility.
    EXPECT_TRUE(list.ChangeVisibility(TPropertyCategoryVisibleMode::pcvToggle));
    EXPECT_FALSE(list.FindCategory("Visual")->Visible());
    EXPECT_TRUE(list.FindCategory("Layout")->Visible()) << "never matched";
    EXPECT_FALSE(list.ChangeVisibility(TPropertyCategoryVisibleMode::pcvNone));
    // Only the listed category is made visible, and the call reports true.
    EXPECT_TRUE(list.ChangeVisibility(TPropertyCategoryVisibleMode::pcvOnlyListed, {"Visual"}));
    EXPECT_TRUE(list.FindCategory("Visual")->Visible());
    // Hidden names go out through the host's save procedure.
    static QString savedNames;
    SaveHiddenCategoriesProc = [](const QString& n) { savedNames = n; };
    list.FindCategory("Visual")->SetVisible(false);
    list.FindCategory("Layout")->SetVisible(false);
    list.SaveHiddenCategories();
    // Hidden names are joined with commas in list order.
    EXPECT_EQ(savedNames, "Visual,Layout");
    // The hooks are reset so that later tests never reach this test's lambdas.
    SaveHiddenCategoriesProc = nullptr;
    LoadHiddenCategoriesProc = [] { return QString("Layout"); };
    list.LoadHiddenCategories();
    // Loading makes every category not named visible again, so Visual reappears while Layout is
    // hidden.
    EXPECT_TRUE(list.FindCategory("Visual")->Visible());
    EXPECT_FALSE(list.FindCategory("Layout")->Visible());
    LoadHiddenCategoriesProc = nullptr;
}

// ---------------------------------------------------------------------------------------

class TFakeDesigner : public IComponentDesigner {
public:
    // A stub designer. Its public Active and Locked flags are driven by the tests, and Hidden and
    // Shown count the desktop notifications.
    explicit TFakeDesigner(QString Ext) : FExt(std::move(Ext)) {}
    QString GetExtension() override { return FExt; }
    const TClassInfo* GetDataModuleClass() override { return nullptr; }
    bool IsActive() override { return Active; }
    IFilePtr FindFile(const QString&) override { return nullptr; }
    IRootPtr GetActiveRoot() override { return nullptr; }
    std::vector<IRootPtr> GetRoots() override { return {}; }
    void DesignerOptionsChanged() override {}
    void HideWindows() override { ++Hidden; }
    void ShowWindows() override { ++Shown; }
    void SetControlsLocked(bool V) override { Locked = V; }
    bool GetControlsLocked() override { return Locked; }
    std::shared_ptr<IInterface> GetAlignable() override { return nullptr; }
    void GetSelection(const IDesignerSelectionsPtr&) override {}
    void SetSelection(const IDesignerSelectionsPtr&) override {}
    void GetProperties(const IDesignerSelectionsPtr&, const TGetPropProc&) override {}
    const TClassInfo* GetFirstSelectionType() override { return nullptr; }
    QString GetFirstSelectionUnit() override { return QString(); }
    void ShowComponentHelp() override {}
    bool SpecialPropertyHelp(const QString&, QString&, QString&, int&) override { return false; }
    bool Active = false;
    bool Locked = false;
    int Hidden = 0, Shown = 0;

private:
    QString FExt;
};

// A listener with empty handlers, used only for counting attach and detach.
class TListener : public IDesignNotification {
public:
    void ItemDeleted(const IDesignerPtr&, TPersistent*) override {}
    void ItemInserted(const IDesignerPtr&, TPersistent*) override {}
    void ItemsModified(const IDesignerPtr&) override {}
    void SelectionChanged(const IDesignerPtr&, const IDesignerSelectionsPtr&) override {}
    void DesignerOpened(const IDesignerPtr&, bool) override {}
    void DesignerClosed(const IDesignerPtr&, bool) override {}
};

class DesignerServices : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Design editors are finalized and the registries cleared first, so start-up runs against
        // empty registries.
        FinalizeDesignEditors();
        ClearDesignEditorRegistries();
        InitializeTreeIntf();
        // The count is taken before start-up, so the test sees only the drops that start-up itself
        // makes.
        Dropped = DroppedRegistrationCount();
        InitializeComponentDesigners();
    }
    void TearDown() override
    {
        FinalizeComponentDesigners();
        FinalizeTreeIntf();
    }
    int Dropped = 0;
};

TEST_F(DesignerServices, StartUpDropsTheEarlyRegistrationsAndEnlistsTheSprigClasses)
{
    // Start-up drops five early registrations.
    EXPECT_EQ(DroppedRegistrationCount() - Dropped, 5);
    EXPECT_EQ(FindSprigClass(TComponent::StaticClassInfo(), nullptr), TComponentSprig::ClassRef());
    EXPECT_EQ(FindSprigClass(TCollection::StaticClassInfo(), nullptr), TCollectionSprig::ClassRef());
    EXPECT_EQ(FindRootSprigClass(TComponent::StaticClassInfo()), TRootSprig::ClassRef());
    ASSERT_NE(ComponentDesigners(), nullptr);
    EXPECT_NE(RootActivatedEvent(), nullptr);
    EXPECT_FALSE(IsProxyClass(TSwatch::StaticClassInfo()));
    EXPECT_FALSE(IsProxyClass(TComponent::StaticClassInfo()));
}

TEST_F(DesignerServices, ListenersAndDesigners)
{
    auto listener = std::make_shared<TListener>();
    AttachDesignListener(listener);
    // Attaching the same listener twice stores two entries.
    AttachDesignListener(listener);
    EXPECT_EQ(DesignNotificationList().size(), 2u);
    DetachDesignListener(listener);
    // A single detach removes every entry for that listener.
    EXPECT_TRUE(DesignNotificationList().empty()) << "both entries go";

    TDesigners* designers = ComponentDesigners();
    auto a = std::make_shared<TFakeDesigner>(".qst");
    auto b = std::make_shared<TFakeDesigner>(".vsf");
    designers->AddDesigner(a);
    // The first designer added becomes active because none was active; adding b does not replace
    // it.
    EXPECT_EQ(designers->GetActiveDesigner(), a) << "added while none is active";
    designers->AddDesigner(b);
    EXPECT_EQ(designers->GetActiveDesigner(), a);
    // Extension lookup ignores case.
    EXPECT_EQ(designers->DesignerFromExtension(".VSF"), b);
    EXPECT_EQ(designers->RegisteredExtensions(), (QStringList{".qst", ".vsf"}));
    EXPECT_FALSE(designers->DesignerActive());
    b->Active = true;
    EXPECT_TRUE(designers->DesignerActive());
    // The desktop hide and show notifications reach every designer.
    HideWindowsEvent().Send(nullptr);
    ShowWindowsEvent().Send(nullptr);
    // Each of the two designers got one hide and one show, so the counts add up to 4.
    EXPECT_EQ(a->Hidden + b->Hidden + a->Shown + b->Shown, 4);
    designers->SetControlsLocked(true);
    EXPECT_TRUE(designers->GetControlsLocked());
    designers->RemoveDesigner(a);
    // Removing the active designer leaves none active, and the locked state then reads false.
    EXPECT_EQ(designers->GetActiveDesigner(), nullptr);
    EXPECT_FALSE(designers->GetControlsLocked());
    EXPECT_EQ(designers->RegisteredExtensions(), QStringList{".vsf"});
    int visited = 0;
    // Iteration stops once the callback returns false: the first call yields 1 < 1, false, so
    // exactly one designer is visited.
    designers->ForEachDesigner([&](const IComponentDesignerPtr&) { return ++visited < 1; });
    EXPECT_EQ(visited, 1);
}

// Appends a tag per call to Calls so tests can check handler order and arguments.
struct TRecorder : TObject {
    QStringList Calls;
    void First(TObject*, ICustomModule* m) { Calls << (m ? "first+module" : "first"); }
    void Second(TObject*, ICustomModule*) { Calls << "second"; }
    void Renamed(TObject*, const QString& a, const QString& b) { Calls << a + ">" + b; }
};

TEST_F(DesignerServices, RootActivatedHandlersRunNewestFirst)
{
    TRecorder r;
    TEvRootActivatedEvent* e = RootActivatedEvent();
    e->Add(MethodOf<&TRecorder::First>(&r));
    e->Add(MethodOf<&TRecorder::Second>(&r));
    e->Send(nullptr, nullptr);
    // Handlers run newest first: Second was added last and is called first.
    EXPECT_EQ(r.Calls, (QStringList{"second", "first"}));
    EXPECT_FALSE(e->Executed());
    r.Calls.clear();
    e->Remove(MethodOf<&TRecorder::Second>(&r));
    // Only First remains; it is called with a non-null module, so it logs "first+module".
    e->ActivateNonVclDesigner();
    EXPECT_EQ(r.Calls, QStringList{"first+module"});
    ComponentRenamedEvent()->Add(MethodOf<&TRecorder::Renamed>(&r));
    // The renamed event passes the old and new names in that order.
    ComponentRenamedEvent()->Send(nullptr, "Button1", "OKButton");
    EXPECT_EQ(r.Calls.back(), "Button1>OKButton");
}

} // namespace
