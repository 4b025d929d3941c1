/*
 * Builds and queries the tree of style objects: each object owns its children through unique_ptr
 * and keeps a plain pointer to its parent, which AddChild sets and RemoveChild clears as ownership
 * moves in or out. FindStyleResource looks only at direct children, FindByClass tests this object
 * and then its descendants depth first, and Equals compares names, values and children pairwise.
 */
#include "fmx/StyleObject.h"

#include "rtl/SysUtils.h"

void TFmxObject::SetName(const QString& name)
{
    if (!name.isEmpty() && !SysUtils::IsValidIdent(name))
        throw EComponentError(QString("'%1' is not a valid component name").arg(name));
    FName = name;
}

TFmxObject& TFmxObject::Child(int index) const
{
    if (index < 0 || index >= ChildCount())
        throw EListError(QString("List index out of bounds (%1)").arg(index));
    return *FChildren[size_t(index)];
}

TFmxObject& TFmxObject::AddChild(std::unique_ptr<TFmxObject> child)
{
    if (!child)
        throw EInvalidOperation("No object to add");
    child->FParent = this;
    FChildren.push_back(std::move(child));
    return *FChildren.back();
}

std::unique_ptr<TFmxObject> TFmxObject::RemoveChild(int index)
{
    // Called for its check only: an out-of-range index throws EListError before anything is moved
    // or erased.
    Child(index);
    std::unique_ptr<TFmxObject> child = std::move(FChildren[size_t(index)]);
    FChildren.erase(FChildren.begin() + index);
    child->FParent = nullptr;
    return child;
}

TFmxObject* TFmxObject::FindStyleResource(const QString& styleName) const
{
    for (const auto& c : FChildren)
        if (SysUtils::SameText(c->StyleName(), styleName))
            return c.get();
    return nullptr;
}

const TFmxObject* TFmxObject::FindByClass(const QString& className) const
{
    // Every class an object can have, and each of its ancestors, is a class of the schema.
    const TStyleSchema& schema = TStyleSchema::Instance();
    const TStyleClass* cls = schema.FindClass(className);
    if (!cls)
        cls = schema.FindItemClass(className);
    // A name known to neither lookup gives null rather than an error.
    return cls ? FindByClass(*cls) : nullptr;
}

const TFmxObject* TFmxObject::FindByClass(const TStyleClass& cls) const
{
    if (Class().InheritsFrom(cls))
        return this;
    for (const auto& c : FChildren)
        if (const TFmxObject* found = c->FindByClass(cls))
            return found;
    return nullptr;
}

bool TFmxObject::Equals(const TFmxObject& other) const
{
    // Child counts are compared first so the loop can index both child lists alike.
    if (FName != other.FName || !SameValues(other) || FChildren.size() != other.FChildren.size())
        return false;
    for (size_t i = 0; i < FChildren.size(); ++i)
        if (!FChildren[i]->Equals(*other.FChildren[i]))
            return false;
    return true;
}
