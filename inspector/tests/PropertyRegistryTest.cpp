/*
 * Checks the design-time editor registry: which property editor class a property gets, which
 * properties a selection shares, and which selection editors and property filters apply. The
 * fixture clears the registries and starts them again around each test, so each test sees only the
 * start-up registrations plus its own. TEditorA, TEditorB and TEditorC exist only to be told apart
 * in EXPECT_EQ. TPart/TWheel and TCar/TSportsCar give small class hierarchies whose type info is
 * built with TClassInfoBuilder, one as property types and one as owning classes. TKitchenSink,
 * TOtherThing and the helpers RowNames and Select come from DesignFixtures.
 */
#include "DesignFixtures.h"

#include <gtest/gtest.h>

using namespace DesignFixtures;

namespace {

// Editor classes that only tell registrations apart.
class TEditorA : public TStringProperty {
public:
    // Each editor has its own class reference, so comparing against A(), B() or C() shows which
    // registration the lookup picked.
    static TPropertyEditorClass ClassRef();
    using TStringProperty::TStringProperty;
};
class TEditorB : public TStringProperty {
public:
    static TPropertyEditorClass ClassRef();
    using TStringProperty::TStringProperty;
};
class TEditorC : public TStringProperty {
public:
    static TPropertyEditorClass ClassRef();
    using TStringProperty::TStringProperty;
};
DEFINE_PROPERTY_EDITOR_CLASS(TEditorA, TStringProperty::ClassRef())
DEFINE_PROPERTY_EDITOR_CLASS(TEditorB, TStringProperty::ClassRef())
DEFINE_PROPERTY_EDITOR_CLASS(TEditorC, TStringProperty::ClassRef())

// Property types that are classes: TPart <- TWheel.
class TPart : public TPersistent {
    // The class info for this macro is supplied by the StaticClassInfo definitions below.
    RTL_CLASS_INFO
};
class TWheel : public TPart {
    RTL_CLASS_INFO
};
const TClassInfo* TPart::StaticClassInfo()
{
    // The function-local static builds the info once, on the first call. Passing TPersistent's
    // info as the parent is what makes a TPersistent-typed registration reach TPart, and a
    // TPart-typed one reach TWheel.
    static const TClassInfo* info = TClassInfoBuilder<TPart>("TPart", TPersistent::StaticClassInfo()).Build();
    return info;
}
const TClassInfo* TWheel::StaticClassInfo()
{
    static const TClassInfo* info = TClassInfoBuilder<TWheel>("TWheel", TPart::StaticClassInfo()).Build();
    return info;
}

// These are the type infos used when a class type, not a string, is the registered property type.
PTypeInfo PartType() { return TPart::StaticClassInfo()->TypeInfo(); }
PTypeInfo WheelType() { return TWheel::StaticClassInfo()->TypeInfo(); }

// A car with a wheel and two strings.
class TCar : public TComponent {
    RTL_CLASS_INFO
public:
    using TComponent::TComponent;
    // The getter has no matching setter in the registration below, so Wheel is a read-only
    // class-typed property.
    TWheel* Wheel() const { return nullptr; }
    QString Make() const { return FMake; }
    void SetMake(const QString& v) { FMake = v; }
    QString Model() const { return FModel; }
    void SetModel(const QString& v) { FModel = v; }

private:
    QString FMake, FModel;
};
class TSportsCar : public TCar {
    RTL_CLASS_INFO
public:
    using TCar::TCar;
};
const TClassInfo* TCar::StaticClassInfo()
{
    // Wheel is registered with a null setter, which makes it read-only; Make and Model get both
    // accessors. Name, used by later tests, is not registered here.
    static const TClassInfo* info = TClassInfoBuilder<TCar>("TCar", TComponent::StaticClassInfo())
                                        .Prop("Wheel", WheelType(), &TCar::Wheel, nullptr)
                                        .Prop("Make", TypeInfoString(), &TCar::Make, &TCar::SetMake)
                                        .Prop("Model", TypeInfoString(), &TCar::Model, &TCar::SetModel)
                                        .Build();
    return info;
}
const TClassInfo* TSportsCar::StaticClassInfo()
{
    // Adds no properties, so TSportsCar exposes exactly TCar's. It serves only as a more derived
    // owning class in registrations.
    static const TClassInfo* info =
        TClassInfoBuilder<TSportsCar>("TSportsCar", TCar::StaticClassInfo()).Build();
    return info;
}

const TClassInfo* CarClass() { return TCar::StaticClassInfo(); }
const TClassInfo* SportsCarClass() { return TSportsCar::StaticClassInfo(); }

// A selection editor that filters out one property by name, case-sensitively.
class TRemoveTitleFilter : public TSelectionEditor, public ISelectionPropertyFilter {
public:
    static TSelectionEditorClass ClassRef();
    using TSelectionEditor::TSelectionEditor;
    // The loop walks backwards so that erasing a row does not shift the next candidate under the
    // index. The name comparison is exact, so "title" would stay. The selection argument is
    // ignored.
    void FilterProperties(const IDesignerSelectionsPtr&, TPropertyList& rows) override
    {
        for (int i = int(rows.size()) - 1; i >= 0; --i)
            if (rows[size_t(i)]->GetName() == "Title")
                rows.erase(rows.begin() + i);
    }
};
DEFINE_SELECTION_EDITOR_CLASS(TRemoveTitleFilter, TSelectionEditor::ClassRef())

class Registry : public ::testing::Test {
protected:
    // Clearing before initialising discards registrations left by any earlier test. Initialising
    // puts the registry in its started state; the RegistrationBeforeStartUp test shows that
    // registrations made outside that state are dropped.
    void SetUp() override
    {
        ClearDesignEditorRegistries();
        InitializeDesignEditors();
    }
    void TearDown() override { ClearDesignEditorRegistries(); }

    // Resolves the property by name on obj, then asks the registry which editor class applies to
    // that property on that object's class.
    TPropertyEditorClass EditorOf(TPersistent* obj, const QString& prop)
    {
        return FindPropertyEditorClass(GetPropInfo(obj, prop), obj);
    }

    // The designer starts with no selection. Property filters registered as selection editors stay
    // inactive until a test calls SetSelection.
    std::shared_ptr<TTestDesigner> designer = std::make_shared<TTestDesigner>();
};

TPropertyEditorClass A() { return TEditorA::ClassRef(); }
TPropertyEditorClass B() { return TEditorB::ClassRef(); }
TPropertyEditorClass C() { return TEditorC::ClassRef(); }

// Holds the arguments of one EnlistPropertyEditor call. The cases below treat a null Class as any
// class and an empty Name as any property of the type.
struct Registration {
    PTypeInfo Type;
    const TClassInfo* Class;
    const char* Name;
    TPropertyEditorClass Editor;
};

} // namespace

TEST_F(Registry, TieBreaks)
{
    struct Case {
        const char* What;
        std::vector<Registration> Made; // oldest first
        bool OnSportsCar;
        const char* Prop;
        TPropertyEditorClass Expected;
    };
    const PTypeInfo S = TypeInfoString();
    // Read together, the cases give this precedence: a class-specific registration beats a
    // classless one in either order; within one class, a matching name beats no name; a more
    // derived matching class wins; a closer property type wins regardless of order; a class still
    // beats a closer type; and only equal registrations fall back to "later wins". For example, in
    // "a class beats a closer type", Wheel on TCar sees the TPart+TCar registration A and the
    // TWheel-only registration B, and A is chosen.
    const Case cases[] = {
        {"equal registrations: the later wins", {{S, nullptr, "", A()}, {S, nullptr, "", B()}}, false, "Make", B()},
        {"a class beats an earlier classless one", {{S, nullptr, "", A()}, {S, CarClass(), "", B()}}, false, "Make",
         B()},
        {"a class beats a later classless one", {{S, CarClass(), "", A()}, {S, nullptr, "", B()}}, false, "Make", A()},
        {"same class: a name beats no name", {{S, CarClass(), "Make", A()}, {S, CarClass(), "", B()}}, false, "Make",
         A()},
        {"same class: the name must match", {{S, CarClass(), "Make", A()}, {S, CarClass(), "", B()}}, false, "Model",
         B()},
        {"a name without a class is dropped", {{S, nullptr, "Make", A()}}, false, "Model", A()},
        {"a more derived class wins", {{S, SportsCarClass(), "", A()}, {S, CarClass(), "", B()}}, true, "Make", A()},
        {"a derived class's registration skips the base class", {{S, SportsCarClass(), "", A()}}, false, "Make",
         TStringProperty::ClassRef()},
        {"a base class type applies to descendants", {{PartType(), nullptr, "", A()}}, false, "Wheel", A()},
        {"a closer type wins, earlier", {{WheelType(), nullptr, "", B()}, {PartType(), nullptr, "", A()}}, false,
         "Wheel", B()},
        {"a closer type wins, later", {{PartType(), nullptr, "", A()}, {WheelType(), nullptr, "", B()}}, false,
         "Wheel", B()},
        {"a class beats a closer type", {{PartType(), CarClass(), "", A()}, {WheelType(), nullptr, "", B()}}, false,
         "Wheel", A()},
        {"no registration: the kind's default", {{TypeInfoInteger(), nullptr, "", A()}}, false, "Make",
         TStringProperty::ClassRef()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // Each case starts from empty registries, which also removes the start-up ones. The last
        // case shows that an unregistered string property still falls back to TStringProperty.
        ClearDesignEditorRegistries();
        for (const Registration& r : c.Made)
            EnlistPropertyEditor(r.Type, r.Class, r.Name, r.Editor);
        TCar car(nullptr);
        TSportsCar sports(nullptr);
        // The cast gives both branches of the conditional the common type TCar*.
        EXPECT_EQ(EditorOf(c.OnSportsCar ? &sports : static_cast<TCar*>(&car), c.Prop), c.Expected);
    }
}

TEST_F(Registry, NilEditorHidesOnlyThatPropertyOfThatClassAndItsDescendants)
{
    // Registering a null editor for TKitchenSink's Boolean Flag is how that one property is
    // hidden.
    EnlistPropertyEditor(TypeInfoBoolean(), TKitchenSink::StaticClassInfo(), "Flag", nullptr);
    TKitchenSink sink;
    TKitchenSinkChild child;
    TOtherThing other;
    EXPECT_EQ(EditorOf(&sink, "Flag"), nullptr);
    EXPECT_EQ(EditorOf(&child, "Flag"), nullptr);
    // Count is not matched by the Boolean+Flag registration and keeps the integer default.
    EXPECT_EQ(EditorOf(&sink, "Count"), TIntegerProperty::ClassRef());

    const QStringList rows = RowNames(Select({&sink}), designer);
    EXPECT_FALSE(rows.contains("Flag"));
    EXPECT_TRUE(rows.contains("Fruit"));
    EXPECT_FALSE(RowNames(Select({&child}), designer).contains("Flag"));

    // Another class's Boolean of that name keeps its editor.
    EXPECT_EQ(EditorOf(&other, "Flag"), TEnumProperty::ClassRef());
    EXPECT_TRUE(RowNames(Select({&other}), designer).contains("Flag"));
    // Flag is kept for TOtherThing alone, but a mixed selection drops it because one member has no
    // editor for it.
    EXPECT_FALSE(RowNames(Select({&other, &sink}), designer).contains("Flag"));
}

TEST_F(Registry, MapperIsAskedFirst)
{
    // This class+name registration would normally pick A for Make. The mapper below overrides it.
    EnlistPropertyEditor(TypeInfoString(), CarClass(), "Make", A());
    // The mapper is consulted before the registrations. Returning nullptr, as it does for Model,
    // lets the normal lookup proceed, which gives the plain string default here.
    RegisterPropertyMapper([](TPersistent*, PPropInfo p) -> TPropertyEditorClass {
        return p->Name == "Make" ? TEditorC::ClassRef() : nullptr;
    });
    TCar car(nullptr);
    EXPECT_EQ(EditorOf(&car, "Make"), C());
    EXPECT_EQ(EditorOf(&car, "Model"), TStringProperty::ClassRef());
}

TEST_F(Registry, RegistrationBeforeStartUpIsDroppedAndCounted)
{
    // Finalizing leaves the registry outside its started state, so both registrations below are
    // refused. The counter is compared with its value here rather than with zero.
    FinalizeDesignEditors();
    const int dropped = DroppedRegistrationCount();
    EnlistPropertyEditor(TypeInfoString(), nullptr, "", A());
    EnlistSelectionEditor(TPersistent::StaticClassInfo(), TEditActionSelectionEditor::ClassRef());
    EXPECT_EQ(DroppedRegistrationCount(), dropped + 2);
    TCar car(nullptr);
    EXPECT_EQ(EditorOf(&car, "Make"), TStringProperty::ClassRef());
    TKitchenSink sink;
    designer->SetSelection(&sink);
    EXPECT_EQ(GetSelectionEditors(designer, Select({&sink}))->GetCount(), 0);

    // After initialising again, a registration is accepted, does not raise the dropped count, and
    // takes effect at once.
    InitializeDesignEditors();
    EnlistPropertyEditor(TypeInfoString(), nullptr, "", A());
    EXPECT_EQ(DroppedRegistrationCount(), dropped + 2);
    EXPECT_EQ(EditorOf(&car, "Make"), A());
}

TEST_F(Registry, CommonPropertiesOfOneObject)
{
    TKitchenSink sink;
    std::vector<IPropertyPtr> rows;
    // With tkAny every kind is listed. The optional vector receives the row objects in the same
    // order as the names.
    const QStringList names = RowNames(Select({&sink}), designer, tkAny, &rows);
    // Sorted by name; the write-only Secret has no getter and is left out; read-only Fixed stays.
    EXPECT_EQ(names, QStringList({"Big", "Code", "Count", "Data", "Fixed", "Flag", "Font", "Fruit", "Fruits",
                                  "Letter", "Link", "Mask", "Name", "OnChange", "Ratio", "Stamp", "Tag", "Title",
                                  "Weight", "WideLetter"}));
    for (const auto& r : rows)
        EXPECT_TRUE(r->HasEditedInstance(&sink));

    // The inspector's kinds: no events, no variants.
    const TTypeKinds shown = 0x00050EFE;
    const QStringList inspected = RowNames(Select({&sink}), designer, shown);
    EXPECT_FALSE(inspected.contains("OnChange"));
    EXPECT_FALSE(inspected.contains("Data"));
    EXPECT_TRUE(inspected.contains("Font"));
}

// Properties are kept only where both classes have the same name and type. Setting a value through
// a shared row writes to every selected object.
TEST_F(Registry, CommonPropertiesOfObjectsOfTwoClasses)
{
    TKitchenSink sink;
    TOtherThing other;
    sink.SetCount(1);
    other.SetCount(2);
    std::vector<IPropertyPtr> rows;
    const QStringList names = RowNames(Select({&sink, &other}), designer, tkAny, &rows);
    // Fruit has another type in TOtherThing and Extra is TOtherThing's own; read-only Fixed is
    // multi-select.
    EXPECT_EQ(names, QStringList({"Count", "Fixed", "Flag", "Name", "Tag", "Title"}));
    // Rows are sorted by name, so Count comes first and Fixed second.
    const IPropertyPtr count = rows[0];
    EXPECT_FALSE(count->AllEqual());
    // The text "5" is applied to both objects, after which their values agree and AllEqual turns
    // true.
    count->SetValue("5");
    EXPECT_EQ(sink.Count(), 5);
    EXPECT_EQ(other.Count(), 5);
    EXPECT_TRUE(count->AllEqual());
    EXPECT_TRUE(rows[1]->GetAttributes().Contains(paReadOnly));
}

TEST_F(Registry, PropertyWhoseEditorDiffersBetweenClassesIsLeftOut)
{
    // Only TOtherThing's Title gets editor A, so the two classes disagree on Title's editor. The
    // same class selected twice still shows it.
    EnlistPropertyEditor(TypeInfoString(), TOtherThing::StaticClassInfo(), "Title", A());
    TKitchenSink sink;
    TOtherThing other;
    EXPECT_FALSE(RowNames(Select({&sink, &other}), designer).contains("Title"));
    EXPECT_TRUE(RowNames(Select({&other, &other}), designer).contains("Title"));
}

TEST_F(Registry, ReadOnlyWithTwoObjectsNeedsMultiSelect)
{
    TCar car1(nullptr), car2(nullptr);
    car1.SetName("A");
    car2.SetName("B");
    // A class property without setter: listed for one car; the class editor is multi-select.
    EXPECT_TRUE(RowNames(Select({&car1}), designer).contains("Wheel"));
    EXPECT_TRUE(RowNames(Select({&car1, &car2}), designer).contains("Wheel"));
    // Name (a component name) is not multi-select.
    EnlistPropertyEditor(TypeInfoTComponentName(), nullptr, "", TComponentNameProperty::ClassRef());
    EXPECT_TRUE(RowNames(Select({&car1}), designer).contains("Name"));
    EXPECT_FALSE(RowNames(Select({&car1, &car2}), designer).contains("Name"));
}

TEST_F(Registry, EmptySelectionYieldsNoRows)
{
    int calls = 0;
    // An empty selection and a null selection both produce no callbacks.
    CollectCommonProperties(Select({}), tkAny, designer, [&](const IPropertyPtr&) { ++calls; });
    CollectCommonProperties(nullptr, tkAny, designer, [&](const IPropertyPtr&) { ++calls; });
    EXPECT_EQ(calls, 0);
}

TEST_F(Registry, EditorFilterAndPropertyFilters)
{
    TKitchenSink sink;
    QStringList names;
    // The optional last argument is a predicate that each row must pass before it reaches the
    // callback. Order stays alphabetical.
    CollectCommonProperties(
        Select({&sink}), tkAny, designer, [&](const IPropertyPtr& p) { names << p->GetName(); },
        [](const IPropertyPtr& p) { return p->GetName().startsWith('F'); });
    EXPECT_EQ(names, QStringList({"Fixed", "Flag", "Font", "Fruit", "Fruits"}));

    // A property filter registered for the class of the designer's selection.
    EnlistSelectionEditor(TKitchenSink::StaticClassInfo(), TRemoveTitleFilter::ClassRef());
    EXPECT_TRUE(RowNames(Select({&sink}), designer).contains("Title")); // designer selects nothing
    designer->SetSelection(&sink);
    const QStringList filtered = RowNames(Select({&sink}), designer);
    EXPECT_FALSE(filtered.contains("Title"));
    EXPECT_TRUE(filtered.contains("Weight"));
    // Other classes in the designer's selection get no such filter.
    TOtherThing other;
    designer->SetSelection(&other);
    EXPECT_TRUE(RowNames(Select({&sink}), designer).contains("Title"));
}

TEST_F(Registry, SelectionEditorsOfTheCommonClass)
{
    EnlistSelectionEditor(TPersistent::StaticClassInfo(), TEditActionSelectionEditor::ClassRef());
    EnlistSelectionEditor(TKitchenSink::StaticClassInfo(), TRemoveTitleFilter::ClassRef());
    TKitchenSink sink;
    TKitchenSinkChild child;
    TOtherThing other;
    // TKitchenSinkChild and TKitchenSink share TKitchenSink as common class, so both the
    // TPersistent and the TKitchenSink registrations apply. Mixing in TOtherThing leaves only the
    // TPersistent one.
    EXPECT_EQ(GetSelectionEditors(designer, Select({&child, &sink}))->GetCount(), 2);
    const auto mixed = GetSelectionEditors(designer, Select({&sink, &other}));
    ASSERT_EQ(mixed->GetCount(), 1);
    EXPECT_EQ(mixed->Get(0)->GetVerbCount(), 2);
    // The verb index is zero-based; index 1 is the second of the two verbs.
    EXPECT_EQ(mixed->Get(0)->GetVerb(1), "Control");
    EXPECT_EQ(GetSelectionEditors(designer, Select({}))->GetCount(), 0);
    // Asking past the end of the editor list throws rather than returning null.
    EXPECT_THROW(mixed->Get(1), EListError);
}

TEST_F(Registry, PropInfoListIntersection)
{
    TKitchenSink sink;
    TOtherThing other;
    // Contains matches on both name and type, as the Fruit check shows.
    TPropInfoList a(&sink, tkAny), b(&other, tkAny);
    EXPECT_TRUE(a.Contains(GetPropInfo(&other, "Count")));  // same type and name
    EXPECT_FALSE(a.Contains(GetPropInfo(&other, "Fruit"))); // same name, other type
    // Intersecting in both directions leaves each list with the shared properties only. The loop
    // then checks that both lists hold them in the same order.
    a.Intersect(b);
    b.Intersect(a);
    ASSERT_EQ(a.Count(), b.Count());
    QStringList names;
    for (int i = 0; i < a.Count(); ++i) {
        EXPECT_TRUE(SysUtils::SameText(a.Get(i)->Name, b.Get(i)->Name));
        names << a.Get(i)->Name;
    }
    EXPECT_EQ(names, QStringList({"Count", "Fixed", "Flag", "Name", "Tag", "Title"}));
}

TEST_F(Registry, GroupReleasersAreKeptOnce)
{
    // Attaching the same procedure twice keeps a single entry, so one detach brings the count back
    // to its starting value.
    const TGroupChangeProc p = [](int) {};
    const int before = EditorGroupReleaserCount();
    AttachEditorGroupReleaser(p);
    AttachEditorGroupReleaser(p);
    EXPECT_EQ(EditorGroupReleaserCount(), before + 1);
    DetachEditorGroupReleaser(p);
    EXPECT_EQ(EditorGroupReleaserCount(), before);
}
