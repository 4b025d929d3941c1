/*
 * Tests component ownership: an owner lists the components it creates, deleting a child removes it
 * from its owner, and names are unique within an owner regardless of case. FreeNotification makes
 * the watcher receive opRemove when the watched component is deleted.
 */
#include "rtl/Component.h"

#include <gtest/gtest.h>

namespace {

class TWatcher : public TComponent {
public:
    using TComponent::TComponent;
    TComponent* Removed = nullptr;

protected:
    void Notification(TComponent* c, TOperation op) override
    {
        // The base class runs first; the last removed component is then recorded for the test to
        // check.
        TComponent::Notification(c, op);
        if (op == TOperation::opRemove)
            Removed = c;
    }
};

} // namespace

TEST(Component, OwnerFreesChildrenAndChildLeavesOwner)
{
    TComponent owner(nullptr);
    auto* a = new TComponent(&owner);
    auto* b = new TComponent(&owner);
    EXPECT_EQ(owner.ComponentCount(), 2);
    EXPECT_EQ(b->ComponentIndex(), 1);
    delete a;
    EXPECT_EQ(owner.ComponentCount(), 1);
    EXPECT_EQ(owner.Components(0), b);
    EXPECT_THROW(owner.Components(1), EListError);
    // RemoveComponent clears b's owner, so b must then be deleted by hand.
    owner.RemoveComponent(b);
    EXPECT_EQ(b->Owner(), nullptr);
    delete b;
}

TEST(Component, NameRules)
{
    TComponent owner(nullptr);
    auto* a = new TComponent(&owner);
    auto* b = new TComponent(&owner);
    a->SetName("Face");
    EXPECT_THROW(b->SetName("FACE"), EComponentError);
    EXPECT_THROW(b->SetName("1x"), EComponentError);
    EXPECT_THROW(b->SetName("a b"), EComponentError);
    b->SetName("Face15x");
    // Only another component's name conflicts.
    a->SetName("face"); // renaming to itself in another case is allowed
    EXPECT_EQ(owner.FindComponent("FACE"), a);
    b->SetName("");
    EXPECT_EQ(b->Name(), "");
}

TEST(Component, FreeNotification)
{
    TWatcher watcher(nullptr);
    auto* other = new TComponent(nullptr);
    other->FreeNotification(&watcher);
    delete other;
    EXPECT_EQ(watcher.Removed, other);
}
