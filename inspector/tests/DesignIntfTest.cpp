/*
 * Tests for the design-time interfaces. TDesignerSelections acts as an ordered, bounds-checked
 * list of objects whose equality depends on order. Design-object wrappers answer differently for
 * components and for plain persistents. Registrations made while the editor registries are
 * finalized are counted as dropped, start-up assigns the two deferred message ids only once, and
 * property attribute sets behave as bit sets.
 */
#include "DesignFixtures.h"

#include <gtest/gtest.h>

using namespace DesignFixtures;

TEST(DesignerSelections, ListOfObjectsInOrder)
{
    TKitchenSink a, b;
    auto s = TDesignerSelections::Create();
    EXPECT_EQ(s->AppendObject(&a), 0);
    EXPECT_EQ(s->AppendObject(&b), 1);
    EXPECT_EQ(s->ObjectByIndex(1), &b);
    // Index 2 with two objects, and index -1, both raise EListError.
    EXPECT_THROW(s->ObjectByIndex(2), EListError);
    EXPECT_THROW(s->DesignObjectAt(-1), EListError);

    // SameObjects compares element by element in order, so a copy matches, while the reversed or
    // shorter selection does not.
    EXPECT_TRUE(s->SameObjects(TDesignerSelections::Copy(s)));
    EXPECT_FALSE(s->SameObjects(Select({&b, &a}))); // another order
    EXPECT_FALSE(s->SameObjects(Select({&a})));
    // Copying an empty selection gives an empty one.
    EXPECT_EQ(TDesignerSelections::Copy(CreateDesignerSelections())->ObjectCount(), 0);
}

TEST(DesignObject, WrapsAPersistent)
{
    TComponent owner(nullptr);
    auto* first = new TKitchenSink(&owner);
    auto* second = new TKitchenSink(&owner);
    second->SetName("Second");
    TFont font;
    const auto s = Select({second, &font});

    const IDesignObjectPtr component = s->DesignObjectAt(0);
    EXPECT_TRUE(component->IsComponent());
    // ComponentIndex is the position in the owner's component list, and the second child created
    // is at 1.
    EXPECT_EQ(component->ComponentIndex(), 1);
    EXPECT_EQ(component->ComponentNameText(), "Second");
    EXPECT_EQ(component->NamePath(), "Second");
    EXPECT_EQ(component->ClassNameText(), "TKitchenSink");
    EXPECT_TRUE(component->EqualsObject(second));
    EXPECT_FALSE(component->EqualsObject(first));
    EXPECT_TRUE(component->EqualsDesignObject(s->DesignObjectAt(0)));
    EXPECT_FALSE(component->EqualsDesignObject(s->DesignObjectAt(1)));

    const IDesignObjectPtr plain = s->DesignObjectAt(1);
    EXPECT_FALSE(plain->IsComponent());
    // A non-component has index -1, and its name text is its class name.
    EXPECT_EQ(plain->ComponentIndex(), -1);
    EXPECT_EQ(plain->ComponentNameText(), "TFont");

    QStringList chain;
    // Walks ClassParent until it returns null, collecting each class from the most derived upward.
    for (auto c = component->ClassInfo(); c; c = c->ClassParent())
        chain << c->ClassName();
    EXPECT_EQ(chain, QStringList({"TKitchenSink", "TComponent", "TPersistent", "TObject"}));
    // ClassNameIs matches regardless of case.
    EXPECT_TRUE(component->ClassInfo()->ClassNameIs("tkitchensink"));
}

TEST(DesignIntf, RegistrationsWaitForTheirRegistry)
{
    // With the registries finalized, both the listener attach and the editor registration count as
    // dropped, giving +2. After InitializeDesignEditors the same registration is kept, so the
    // count stays the same.
    FinalizeDesignEditors();
    const int before = DroppedRegistrationCount();
    AttachDesignListener(nullptr); // the designer services are not started either
    EnlistPropertyEditor(TypeInfoInteger(), nullptr, "", TIntegerProperty::ClassRef());
    EXPECT_EQ(DroppedRegistrationCount(), before + 2);
    InitializeDesignEditors();
    EnlistPropertyEditor(TypeInfoInteger(), nullptr, "", TIntegerProperty::ClassRef());
    EXPECT_EQ(DroppedRegistrationCount(), before + 2);
    // Empties the registries so later tests do not see this registration.
    ClearDesignEditorRegistries();
}

TEST(DesignIntf, StartUpRegistersTheTwoMessagesOnce)
{
    InitializeDesignIntf();
    const uint32_t recalc = CM_DEFERRECALCVISIBLE;
    // The id must be at or above 0xC000 and differ from the other message.
    EXPECT_GE(recalc, 0xC000u);
    EXPECT_NE(recalc, CM_DEFERDOLAYOUT);
    // A second start-up keeps the same id instead of assigning a new one.
    InitializeDesignIntf();
    EXPECT_EQ(CM_DEFERRECALCVISIBLE, recalc);
}

TEST(DesignIntf, AttributeSets)
{
    const TPropertyAttributes a{paValueList, paReadOnly};
    EXPECT_TRUE(a.Contains(paReadOnly));
    EXPECT_FALSE(a.Contains(paDialog));
    // paValueList is bit 0 and paReadOnly bit 6, so Bits() is 0x41.
    EXPECT_EQ(a.Bits(), (1u << 0) | (1u << 6));
    // Adding paValueEditable, bit 14, gives 0x4041.
    EXPECT_EQ((a + TPropertyAttributes{paValueEditable}).Bits(), a.Bits() | 1u << 14);
    EXPECT_EQ(a - TPropertyAttributes{paValueList}, TPropertyAttributes{paReadOnly});
}
