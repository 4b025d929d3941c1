/*
 * Exercises runtime type information for components. It builds an enum type and a set type from
 * names, and a TComponent subclass whose class info TClassInfoBuilder assembles from getter and
 * setter pairs. The tests read and write those properties through by-kind accessors. They cover
 * property order, lookup that ignores case, enum and set text, default and stored checks, a
 * property without a setter, and the factory that creates an instance registered with an owner.
 */
#include "rtl/Component.h"

#include <gtest/gtest.h>

namespace {

enum class TFruit { fApple, fPear, fPlum };

PTypeInfo FruitType()
{
    // The function-local static builds the type once, and later calls return the same pointer. The
    // pointer stays valid because the static owner lives until the program exits.
    static const auto t = MakeEnumType("TFruit", {"fApple", "fPear", "fPlum"});
    return t.get();
}

PTypeInfo FruitsType()
{
    // The set holds the enum's values as a bit mask, bit n for the nth name, so [fApple,fPlum] is
    // 1 + 4 = 5.
    static const auto t = MakeSetType("TFruits", FruitType());
    return t.get();
}

class TBasket : public TComponent {
    RTL_CLASS_INFO
public:
    using TComponent::TComponent;
    TFruit Fruit() const { return FFruit; }
    void SetFruit(TFruit f) { FFruit = f; }
    uint32_t Fruits() const { return FFruits; }
    void SetFruits(uint32_t f) { FFruits = f; }
    const QString& Label() const { return FLabel; }
    void SetLabel(const QString& l) { FLabel = l; }
    double Weight() const { return FWeight; }
    void SetWeight(double w) { FWeight = w; }
    bool Full() const { return FFull; }
    void SetFull(bool b) { FFull = b; }

private:
    TFruit FFruit = TFruit::fApple;
    uint32_t FFruits = 0;
    QString FLabel;
    double FWeight = 0;
    bool FFull = false;
};

const TClassInfo* TBasket::StaticClassInfo()
{
    // Default(1) follows Fruit, so it makes fPear (value 1) Fruit's default, as AccessByKind
    // checks. Full is given a null setter, so its info reports HasSetter() false.
    static const TClassInfo* info = TClassInfoBuilder<TBasket>("TBasket", TComponent::StaticClassInfo())
                                        .Prop("Weight", TypeInfoDouble(), &TBasket::Weight, &TBasket::SetWeight)
                                        .Prop("Fruit", FruitType(), &TBasket::Fruit, &TBasket::SetFruit)
                                        .Default(1)
                                        .Prop("Fruits", FruitsType(), &TBasket::Fruits, &TBasket::SetFruits)
                                        .Prop("Label", TypeInfoString(), &TBasket::Label, &TBasket::SetLabel)
                                        .Prop("Full", TypeInfoBoolean(), &TBasket::Full, nullptr)
                                        .Build();
    return info;
}

} // namespace

TEST(TypInfo, PropertiesInDeclarationOrderAfterAncestors)
{
    QStringList names;
    for (PPropInfo p : TBasket::StaticClassInfo()->Properties())
        names << p->Name;
    // Properties lists the ancestor's Name and Tag first, then the class's own properties in
    // builder order. GetPropList with tkOrdinal keeps only ordinal kinds, sorted by name, which
    // drops Name, Weight and Label.
    EXPECT_EQ(names, QStringList({"Name", "Tag", "Weight", "Fruit", "Fruits", "Label", "Full"}));
    QStringList sorted;
    for (PPropInfo p : GetPropList(TBasket::StaticClassInfo(), tkOrdinal))
        sorted << p->Name;
    EXPECT_EQ(sorted, QStringList({"Fruit", "Fruits", "Full", "Tag"}));
}

TEST(TypInfo, AccessByKind)
{
    TBasket b(nullptr);
    // The lookup uses "fruit" in lower case and still finds Fruit, so names match regardless of
    // case.
    PPropInfo fruit = GetPropInfo(&b, "fruit");
    ASSERT_NE(fruit, nullptr);
    SetEnumProp(&b, fruit, "fPlum");
    EXPECT_EQ(b.Fruit(), TFruit::fPlum);
    // A name that is not in the enum raises EPropertyError and leaves the value unchanged.
    EXPECT_THROW(SetEnumProp(&b, fruit, "fKiwi"), EPropertyError);
    EXPECT_FALSE(IsDefaultPropValue(&b, fruit));
    b.SetFruit(TFruit::fPear);
    EXPECT_TRUE(IsDefaultPropValue(&b, fruit));

    PPropInfo fruits = GetPropInfo(&b, "Fruits");
    SetSetProp(&b, fruits, "[fApple,fPlum]");
    // 5 is bit 0 (fApple) plus bit 2 (fPlum).
    EXPECT_EQ(b.Fruits(), 5u);
    EXPECT_EQ(GetSetProp(&b, fruits, true), "[fApple,fPlum]");
    EXPECT_THROW(SetSetProp(&b, fruits, "[fKiwi]"), EPropertyError);

    SetFloatProp(&b, GetPropInfo(&b, "Weight"), 2.5);
    EXPECT_EQ(b.Weight(), 2.5);
    // Reading the double property as a string is refused, not converted.
    EXPECT_THROW(GetStrProp(&b, GetPropInfo(&b, "Weight")), EPropertyError);
    EXPECT_FALSE(GetPropInfo(&b, "Full")->HasSetter());
    EXPECT_FALSE(IsStoredProp(&b, GetPropInfo(&b, "Name")));
}

TEST(TypInfo, FactoryCreatesOwnedComponent)
{
    TComponent owner(nullptr);
    // Create with an owner adds the new object to the owner's components, so the count goes from 0
    // to 1.
    TObject* o = TBasket::StaticClassInfo()->Create(&owner);
    ASSERT_NE(DynamicCast<TBasket>(o), nullptr);
    EXPECT_EQ(owner.ComponentCount(), 1);
    EXPECT_EQ(o->ClassName(), "TBasket");
    EXPECT_TRUE(o->Is<TComponent>());
}
