/*
 * Implements assignment dispatch for persistent objects and the ownership, naming and
 * free-notification rules of components. An owner holds its components in unique pointers in
 * insertion order, and InsertComponent and RemoveComponent move them between owners.
 * Free-notification links are kept on both sides, so whichever side is freed can erase itself from
 * the other's list. Notification(opRemove) is the common path that drops those links.
 */
#include "rtl/Component.h"

#include <algorithm>

const TClassInfo* TPersistent::StaticClassInfo()
{
    static const TClassInfo* info = TClassInfoBuilder<TPersistent>("TPersistent", TObject::StaticClassInfo()).Build();
    return info;
}

void TPersistent::Assign(const TPersistent* source)
{
    // A nil source raises. Otherwise the work passes to the source's AssignTo, whose base version
    // raises in turn.
    if (source) {
        source->AssignTo(this);
        return;
    }
    throw EConvertError(QString("Cannot assign a nil to a %1.").arg(ClassName()));
}

void TPersistent::AssignTo(TPersistent* dest) const
{
    throw EConvertError(QString("Cannot assign a %1 to a %2.").arg(ClassName(), dest ? dest->ClassName() : "nil"));
}

PTypeInfo TypeInfoTComponentName()
{
    // Built once, so every call answers the same pointer.
    static const auto t = MakeStringType("TComponentName");
    return t.get();
}

const TClassInfo* TComponent::StaticClassInfo()
{
    static const TClassInfo* info =
        TClassInfoBuilder<TComponent>("TComponent", TPersistent::StaticClassInfo())
            .Prop("Name", TypeInfoTComponentName(), &TComponent::Name, &TComponent::SetName)
            .NotStored()
            .Prop("Tag", TypeInfoInteger(), &TComponent::Tag, &TComponent::SetTag)
            .Default(0)
            .Build();
    return info;
}

TComponent::TComponent(TComponent* owner)
{
    if (owner)
        owner->InsertComponent(this);
}

TComponent::~TComponent()
{
    FState |= csDestroying;
    // Tell everyone who asked; they may call back into RemoveFreeNotification.
    while (!FFreeNotifies.empty()) {
        // The entry is popped, and this component is erased from the other's list, before
        // notifying. A callback into RemoveFreeNotification then finds nothing left, and the loop
        // shrinks on each pass.
        TComponent* other = FFreeNotifies.back();
        FFreeNotifies.pop_back();
        auto& theirs = other->FFreeNotifies;
        theirs.erase(std::remove(theirs.begin(), theirs.end(), this), theirs.end());
        other->Notification(this, TOperation::opRemove);
    }
    // Owned components are freed before this one leaves its own owner's list.
    DestroyComponents();
    if (FOwner)
        FOwner->RemoveComponent(this);
}

TComponent* TComponent::Components(int index) const
{
    if (index < 0 || index >= ComponentCount())
        throw EListError(QString("List index out of bounds (%1)").arg(index));
    return FComponents[size_t(index)].get();
}

int TComponent::ComponentIndex() const
{
    if (!FOwner)
        return -1;
    const auto& list = FOwner->FComponents;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this)
            return int(i);
    return -1;
}

TComponent* TComponent::FindComponent(const QString& name) const
{
    if (name.isEmpty())
        return nullptr;
    for (const auto& c : FComponents)
        if (SysUtils::SameText(c->FName, name))
            return c.get();
    return nullptr;
}

void TComponent::InsertComponent(TComponent* component)
{
    // A nil component, or one already owned here, is ignored, so no component is listed twice.
    if (!component || component->FOwner == this)
        return;
    // The name clash is checked before anything moves, so EComponentError leaves the component
    // with its old owner. A freshly constructed component's empty name always passes.
    ValidateRename(component, QString(), component->FName);
    if (component->FOwner)
        component->FOwner->RemoveComponent(component);
    FComponents.emplace_back(component);
    component->FOwner = this;
    Notification(component, TOperation::opInsert);
}

void TComponent::RemoveComponent(TComponent* component)
{
    auto it = std::find_if(FComponents.begin(), FComponents.end(),
                           [component](const auto& c) { return c.get() == component; });
    if (it == FComponents.end())
        return;
    // The owner is told while the component is still listed. release keeps the erase from deleting
    // it.
    Notification(component, TOperation::opRemove);
    it->release();
    FComponents.erase(it);
    component->FOwner = nullptr;
}

void TComponent::DestroyComponents()
{
    while (!FComponents.empty()) {
        // Components are freed last first. FOwner is cleared so the child's destructor does not
        // call RemoveComponent on this owner.
        std::unique_ptr<TComponent> last = std::move(FComponents.back());
        FComponents.pop_back();
        last->FOwner = nullptr;
        Notification(last.get(), TOperation::opRemove);
        last.reset();
    }
}

void TComponent::SetName(const QString& name)
{
    if (FName == name)
        return;
    // An empty name is allowed. A change only in case, such as Button1 to BUTTON1, passes because
    // ValidateRename treats same-text names as no rename.
    if (!name.isEmpty() && !SysUtils::IsValidIdent(name))
        throw EComponentError(QString("'%1' is not a valid component name").arg(name));
    if (FOwner)
        FOwner->ValidateRename(this, FName, name);
    FName = name;
}

void TComponent::ValidateRename(TComponent* component, const QString& curName, const QString& newName) const
{
    if (newName.isEmpty() || SysUtils::SameText(curName, newName))
        return;
    TComponent* other = FindComponent(newName);
    if (other && other != component)
        throw EComponentError(QString("A component named %1 already exists").arg(newName));
}

void TComponent::FreeNotification(TComponent* component)
{
    if (!component || component == this)
        return;
    // Links are recorded on both sides without duplicates, so a second call adds nothing.
    if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), component) == FFreeNotifies.end())
        FFreeNotifies.push_back(component);
    auto& theirs = component->FFreeNotifies;
    if (std::find(theirs.begin(), theirs.end(), this) == theirs.end())
        theirs.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent* component)
{
    if (!component)
        return;
    FFreeNotifies.erase(std::remove(FFreeNotifies.begin(), FFreeNotifies.end(), component), FFreeNotifies.end());
    auto& theirs = component->FFreeNotifies;
    theirs.erase(std::remove(theirs.begin(), theirs.end(), this), theirs.end());
}

void TComponent::Notification(TComponent* component, TOperation operation)
{
    // A removed or freed component loses its free-notification link here, so an override keeps
    // this only by calling the base version.
    if (operation == TOperation::opRemove)
        RemoveFreeNotification(component);
}
