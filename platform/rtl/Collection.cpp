/*
 * Keeps an ordered list of items made from one registered item class and owned through unique
 * pointers. Add builds each item from the class info and links it back to the collection, which is
 * how Index finds it with a linear IndexOf scan. SetIndex reaches the private Move through
 * friendship.
 */
#include "rtl/Collection.h"

#include <algorithm>

const TClassInfo* TCollectionItem::StaticClassInfo()
{
    static const TClassInfo* info =
        TClassInfoBuilder<TCollectionItem>("TCollectionItem", TPersistent::StaticClassInfo()).Build();
    return info;
}

TCollectionItem::~TCollectionItem() = default;

int TCollectionItem::Index() const { return FCollection ? FCollection->IndexOf(this) : -1; }

// With Count 3, SetIndex(7) moves the item to index 2 and SetIndex(-1) to index 0. An item outside
// a collection, or in an empty one, stays put.
void TCollectionItem::SetIndex(int Value)
{
    if (!FCollection || FCollection->Count() == 0)
        return;
    FCollection->Move(Index(), std::clamp(Value, 0, FCollection->Count() - 1));
}

const TClassInfo* TCollection::StaticClassInfo()
{
    static const TClassInfo* info = TClassInfoBuilder<TCollection>("TCollection", TPersistent::StaticClassInfo()).Build();
    return info;
}

TCollection::TCollection(const TClassInfo* AItemClass, TPersistent* AOwner)
    : FItemClass(AItemClass ? AItemClass : TCollectionItem::StaticClassInfo()), FOwner(AOwner)
{
}

TCollection::~TCollection() = default;

TCollectionItem* TCollection::Items(int Index) const
{
    if (Index < 0 || Index >= Count())
        throw EListError(QString("List index out of bounds (%1)").arg(Index));
    return FItems[size_t(Index)].get();
}

TCollectionItem* TCollection::Add()
{
    // The new object stays in a unique pointer until the cast succeeds, so an object of the wrong
    // class is freed when EListError is raised.
    std::unique_ptr<TObject> obj(FItemClass->Create(nullptr));
    auto* item = DynamicCast<TCollectionItem>(obj.get());
    if (!item)
        throw EListError(QString("Cannot create an item of class %1").arg(FItemClass->ClassName()));
    obj.release();
    item->FCollection = this;
    FItems.emplace_back(item);
    return item;
}

void TCollection::Delete(int Index)
{
    // Called only for its range check, which raises EListError before erase could touch an invalid
    // position.
    Items(Index);
    FItems.erase(FItems.begin() + Index);
}

void TCollection::Clear() { FItems.clear(); }

int TCollection::IndexOf(const TCollectionItem* Item) const
{
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i].get() == Item)
            return int(i);
    return -1;
}

void TCollection::Move(int CurIndex, int NewIndex)
{
    if (CurIndex < 0 || CurIndex == NewIndex)
        return;
    auto item = std::move(FItems[size_t(CurIndex)]);
    FItems.erase(FItems.begin() + CurIndex);
    FItems.insert(FItems.begin() + NewIndex, std::move(item));
}
