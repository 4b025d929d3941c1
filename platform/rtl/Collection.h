// Collections: an owned list of items of one class, each knowing its index.
#pragma once

#include "rtl/Component.h"

#include <memory>
#include <vector>

class TCollection;

class TCollectionItem : public TPersistent {
    RTL_CLASS_INFO
public:
    TCollectionItem() = default;
    ~TCollectionItem() override;
    TCollectionItem(const TCollectionItem&) = delete;
    TCollectionItem& operator=(const TCollectionItem&) = delete;

    TCollection* Collection() const { return FCollection; }
    // Position in the collection; -1 outside one.
    int Index() const;
    // Moves the item within its collection (clamped to the valid range).
    void SetIndex(int Value);
    // The text an editor shows: the name set, else the class name.
    virtual QString DisplayName() const { return FDisplayName.isEmpty() ? ClassName() : FDisplayName; }
    void SetDisplayName(const QString& Value) { FDisplayName = Value; }

private:
    friend class TCollection;
    TCollection* FCollection = nullptr;
    QString FDisplayName;
};

// Owns its items; ItemClass must create TCollectionItem descendants.
class TCollection : public TPersistent {
    RTL_CLASS_INFO
public:
    explicit TCollection(const TClassInfo* AItemClass = nullptr, TPersistent* AOwner = nullptr);
    ~TCollection() override;
    TCollection(const TCollection&) = delete;
    TCollection& operator=(const TCollection&) = delete;

    // The object holding the collection: nil for a free collection.
    TPersistent* Owner() const { return FOwner; }
    const TClassInfo* ItemClass() const { return FItemClass; }
    int Count() const { return int(FItems.size()); }
    TCollectionItem* Items(int Index) const; // raises EListError out of range
    TCollectionItem* Add();
    void Delete(int Index);
    void Clear();
    int IndexOf(const TCollectionItem* Item) const;

private:
    friend class TCollectionItem;
    void Move(int CurIndex, int NewIndex);
    const TClassInfo* FItemClass;
    TPersistent* FOwner;
    std::vector<std::unique_ptr<TCollectionItem>> FItems;
};
