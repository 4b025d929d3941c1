// Structure tree: one node ("sprig") per designed object, with captions, images,
// hidden/ghosted states, parent figuring, drag-and-drop rules and commands; the registry that
// maps item classes to sprig classes; the root sprig that binds a tree to a designer and
// rebuilds it from the designed root; and a Qt item model that lets a tree view show it.
#pragma once

#include "inspector/DesignIntf.h"
#include "rtl/Collection.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class TSprig;
class TRootSprig;
class QImage;

// TPropertySprig and TRootSprig answer dsAbort; TCollectionSprig answers dsCustom and pairs it
// with its own CustomDelete override, while the base CustomDelete returns false.
enum class TSprigDeleteStyle : uint8_t { dsNormal, dsIgnore, dsAbort, dsCustom };

// A sprig class reference: name, parent, virtual constructor and the class operations.
struct TSprigClassInfo {
    QString ClassName;
    const TSprigClassInfo* Parent = nullptr;
    // Virtual constructor that builds a sprig of this class for a given item; it stays nullptr
    // unless the class reference sets it.
    TSprig* (*Create)(TPersistent* AItem) = nullptr;
    // Optional function giving the name of the item property that points at its parent;
    // TSprig::ParentProperty turns a nullptr here into an empty string.
    QString (*ParentProperty)() = nullptr;
    // Walks the Parent chain starting with this class itself, so a class inherits from itself; for
    // C whose Parent is B whose Parent is A, C->InheritsFrom(A) matches on the third step, and a
    // nullptr Other is never compared and gives false.
    bool InheritsFrom(const TSprigClassInfo* Other) const
    {
        for (auto* c = this; c; c = c->Parent)
            if (c == Other)
                return true;
        return false;
    }
    // The drag-over rule of an item of class AClass onto AParent, with this class's parent
    // property.
    bool PaletteOverTo(TSprig* AParent, const TClassInfo* AClass) const;
};
using TSprigClass = const TSprigClassInfo*;
using TSprigAction = std::function<void(TSprig* AItem)>;

// Objects that tell each other about changes; links are kept both ways.
class TInformant {
public:
    // Copying is deleted because the notify list holds raw pointers to partners that may point
    // back at this object.
    TInformant() = default;
    virtual ~TInformant();
    TInformant(const TInformant&) = delete;
    TInformant& operator=(const TInformant&) = delete;

    void Notify(TInformant* AObj);
    void Unnotify(TInformant* AObj);
    void Notification();
    // Calls nest: the counter in FDisableNotify goes up here, and each DisableNotify is meant to
    // be matched by one EnableNotify.
    void DisableNotify() { ++FDisableNotify; }
    void EnableNotify();
    virtual void InformantChanged(TInformant* AObj);
    bool Destroying() const { return FDestroying; }
    bool NotifyNeeded() const { return FNotifyNeeded; }
    // The list sits behind a pointer that may be null, and a null list counts as zero partners.
    int NotifyCount() const { return FNotifyList ? int(FNotifyList->size()) : 0; }

protected:
    // Marks the object as going and tells the informants listening to it; idempotent.
    void BeforeDestruction();

private:
    // Partners linked to this object; created on demand, so it may be null.
    std::unique_ptr<std::vector<TInformant*>> FNotifyList;
    int FDisableNotify = 0;
    bool FNotifyNeeded = false;
    bool FDestroying = false;
};

// Gives a sprig class its own static ClassRef and overrides SprigClass to return it, so
// SprigClass() on a base pointer yields the most derived class reference; each class using the
// macro must define ClassRef.
#define SPRIG_CLASS(C)                                                                             \
public:                                                                                            \
    static TSprigClass ClassRef();                                                                 \
    TSprigClass SprigClass() const override { return ClassRef(); }

// One tree node around FItem: it owns its children through FList and keeps non-owning links to its
// parent and root; the virtual members below let subclasses change captions, lookup, dragging,
// deleting and adding.
class TSprig : public TInformant {
public:
    explicit TSprig(TPersistent* AItem);
    ~TSprig() override;

    static TSprigClass ClassRef();
    virtual TSprigClass SprigClass() const { return ClassRef(); }

    // Tree maintenance. An unattached sprig passed to Add becomes owned by the tree.
    TSprig* Add(TSprig* AItem);
    // Releases the unique_ptr into the raw-pointer overload, so ownership passes to the tree
    // either way.
    TSprig* Add(std::unique_ptr<TSprig> AItem) { return Add(AItem.release()); }
    // Each Find overload forwards to a virtual Locate method, so a subclass such as TRootSprig
    // changes how every lookup works.
    TSprig* Find(TPersistent* AItem, bool Recurse = true) { return LocateItem(AItem, Recurse); }
    TSprig* Find(const QString& AName, bool Recurse = true) { return LocateName(AName, nullptr, Recurse); }
    TSprig* Find(const QString& AName, const TClassInfo* AClass, bool Recurse) { return LocateName(AName, AClass, Recurse); }
    TSprig* FindPath(const QString& APath, bool Recurse = true) { return LocatePath(APath, Recurse); }
    int IndexOf(const TSprig* AItem) const;
    void SetIndexOf(TSprig* AItem, int Index);
    void ForEach(const TSprigAction& ABefore, const TSprigAction& AAfter = {});
    void ClearUnneededSprigs();
    void Invalidate();
    void ClearTreeNode(bool ARecurse = true, bool AFreeNode = true);
    const TClassInfo* DragClass() const;
    bool Parents(const TSprig* ASprig) const;
    QString Path();
    // Zero when no child list has been created yet.
    int Count() const { return FList ? int(FList->size()) : 0; }
    TSprig* GetItem(int Index) const;
    TSprig* SeekParent(TPersistent* AItem, bool Recurse = true);
    TSprig* SeekParent(const QString& AName, bool Recurse = true);
    TSprig* SeekParent(const QString& AName, const TClassInfo* AClass, bool Recurse = true);
    void SetExpanded(bool Value);
    // Deletes a child and its subtree.
    void DeleteChild(TSprig* AChild);

    bool Invalid() const { return FInvalid; }
    TPersistent* Item() const { return FItem; }
    TRootSprig* Root() const { return FRoot; }
    TSprig* Parent() const { return FParent; }
    bool Expanded() const { return FExpanded; }
    int IconIndex() const { return FIconIndex; }
    // -1 for a sprig without a parent; otherwise the position the parent reports for it.
    int Index() const { return FParent ? FParent->IndexOf(this) : -1; }
    // Does nothing on a sprig without a parent.
    void SetIndex(int Value)
    {
        if (FParent)
            FParent->SetIndexOf(this, Value);
    }
    // The caption last refreshed (shortened).
    const QString& CachedCaption() const { return FCaption; }

    // Overridable behaviour.
    virtual QString UniqueName();
    virtual void SelectItems(const std::vector<TPersistent*>& AItems, bool ARuntimeChange = true);
    virtual void RuntimeChange();
    virtual void DesigntimeChange();
    virtual TSprig* LocateItem(TPersistent* AItem, bool Recurse);
    virtual TSprig* LocateName(const QString& AName, const TClassInfo* AClass, bool Recurse);
    virtual TSprig* LocatePath(const QString& APath, bool Recurse);
    virtual bool GetItemDesigner(IDesignerPtr& ADesigner);
    virtual int GetImageIndex();
    virtual void SetImageIndex(int Value) { FImageIndex = Value; }
    virtual int GetStateIndex();
    virtual void BeginUpdate();
    virtual void EnsureUpdate();
    virtual void EndUpdate();
    virtual QString GetAddType(int Index);
    virtual bool Transient() { return false; }
    virtual bool AnyProblems();
    virtual bool Hidden();
    // Defaults to Hidden(); property and collection-item sprigs override it to stay ungreyed even
    // when hidden.
    virtual bool Ghosted() { return Hidden(); }
    virtual TPersistent* FocusItem();
    // nullptr for a sprig without an item, which callers must allow for.
    virtual const TClassInfo* ItemClass() const { return FItem ? FItem->ClassType() : nullptr; }
    virtual TSprig* Owner() { return nullptr; }
    virtual void VisualRefresh();
    // Defaults to UniqueName(); the collection and collection-item sprigs supply their own names.
    virtual QString Name() { return UniqueName(); }
    virtual QString Caption();
    virtual QString Hint() { return QString(); }
    virtual void PrepareMenu(const std::shared_ptr<IMenuItems>&) {}
    // Registered menu entries are offered only for sprigs that carry an item.
    virtual bool ShowRegisteredMenus() { return FItem != nullptr; }
    virtual bool DragOver(TSprig* AItem);
    virtual bool DragOverTo(TSprig* AParent);
    virtual bool DragDrop(TSprig* AItem);
    virtual bool DragDropTo(TSprig* AParent);
    virtual bool PaletteOver(TSprigClass ASprigClass, const TClassInfo* AClass);
    virtual TSprigDeleteStyle DeleteStyle();
    virtual bool CustomDelete() { return false; }
    virtual bool CanMove(bool AUp);
    virtual bool Move(bool AUp);
    // True only when AddTypeCount is positive; the base count is 0, so a plain sprig offers
    // nothing to add, while TCollectionSprig reports one type.
    virtual bool CanAdd() { return AddTypeCount() > 0; }
    virtual int AddTypeCount() { return 0; }
    virtual void AddType(int) {}
    virtual void SortItems();
    virtual bool SortByIndex() { return false; }
    virtual bool IncludeIndexInCaption() { return false; }
    virtual int ItemIndex() { return 0; }
    virtual bool CopyGlyph(QImage* ABitmap);
    virtual void Reparent() {}
    virtual TComponent* Construct(const TClassInfo* AClass);
    // Asks the dynamic class reference, so a subclass's parent property is used even through a
    // base pointer; empty when that class sets no ParentProperty function.
    QString ParentProperty() const { return SprigClass()->ParentProperty ? SprigClass()->ParentProperty() : QString(); }
    virtual void FigureParent();
    virtual void FigureChildren();
    virtual bool ParentOrphanedSprigs() { return false; }

    // Text helpers.
    QString DecorateCaption(const QString& AText, const QString& AValue, bool AWithClass);
    static QString ShortenCaption(const QString& ACaption);

protected:
    // Lets the root reach the protected fields and helpers of every node it manages.
    friend class TRootSprig;
    // The object in the item's published class-type property named Name, and whether the
    // property exists.
    bool ParentPropertyValue(const QString& Name, TObject*& Value, PPropInfo& Prop) const;
    TSprig* FindOrOwnerFind(TPersistent* AItem, bool Recurse);

    // Non-owning links to the tree's root and this node's parent; the root owns the tree.
    TRootSprig* FRoot = nullptr;
    TSprig* FParent = nullptr;
    // Owned children in display order, created on demand and so possibly null; destroying a sprig
    // destroys its subtree.
    std::unique_ptr<std::vector<std::unique_ptr<TSprig>>> FList;
    // Not initialised here, so every constructor must set it; it may be nullptr, which ItemClass
    // and ShowRegisteredMenus allow for.
    TPersistent* FItem;
    int FImageIndex = 0;
    int FIconIndex = 0;
    QString FCaption;
    bool FExpanded = false;
    bool FInvalid = false;
    bool FCollectionsDone = false;
    // FHidden holds a cached answer and FHiddenTested records whether that cache is filled.
    bool FHidden = false;
    bool FHiddenTested = false;

private:
    // Takes a child out of FList and hands back its ownership.
    std::unique_ptr<TSprig> Detach(TSprig* AChild);
};

class TPersistentSprig : public TSprig {
    SPRIG_CLASS(TPersistentSprig)
public:
    using TSprig::TSprig;
};

class TComponentSprig : public TPersistentSprig {
    SPRIG_CLASS(TComponentSprig)
public:
    // The second constructor also sets FOwner, the sprig that Owner() then reports; the first
    // leaves it nullptr.
    explicit TComponentSprig(TPersistent* AItem);
    TComponentSprig(TPersistent* AItem, TSprig* AOwner);
    QString UniqueName() override;
    TSprig* Owner() override { return FOwner; }

    TSprig* FOwner = nullptr;
};

// Property sprigs are never ghosted, and deleting them always aborts.
class TPropertySprig : public TPersistentSprig {
    SPRIG_CLASS(TPropertySprig)
public:
    using TPersistentSprig::TPersistentSprig;
    bool Ghosted() override { return false; }
    TSprigDeleteStyle DeleteStyle() override { return TSprigDeleteStyle::dsAbort; }
};

// Node for a collection property: it offers one add type, sorts its children by index and deletes
// through CustomDelete.
class TCollectionSprig : public TPropertySprig {
    SPRIG_CLASS(TCollectionSprig)
public:
    explicit TCollectionSprig(TPersistent* AItem);
    QString GetAddType(int Index) override;
    TSprig* Owner() override { return FOwner; }
    QString Name() override;
    QString Caption() override;
    TSprigDeleteStyle DeleteStyle() override { return TSprigDeleteStyle::dsCustom; }
    bool CustomDelete() override;
    int AddTypeCount() override { return 1; }
    void AddType(int Index) override;
    bool SortByIndex() override { return true; }
    void FigureParent() override;
    void FigureChildren() override;

    // Name of the owner property that holds the collection.
    QString FPropName;
    TSprig* FOwner = nullptr;
};

// Collection-item node whose caption includes the item's index and which is never ghosted.
class TCollectionItemSprig : public TPersistentSprig {
    SPRIG_CLASS(TCollectionItemSprig)
public:
    using TPersistentSprig::TPersistentSprig;
    QString GetAddType(int Index) override;
    bool Ghosted() override { return false; }
    TSprig* Owner() override { return FOwner; }
    QString Name() override;
    bool DragOverTo(TSprig* AParent) override;
    bool DragDropTo(TSprig* AParent) override;
    int AddTypeCount() override;
    void AddType(int Index) override;
    bool IncludeIndexInCaption() override { return true; }
    int ItemIndex() override;
    void FigureParent() override;

    TSprig* FOwner = nullptr;
};

// ---------------------------------------------------------------------------------------
// Registry of sprig classes

class TSprigType {
public:
    TSprigType(const TClassInfo* AClass, TSprigClass ASprigClass);
    // Generations from the registered class down to AClass; INT_MAX when unrelated.
    int Score(const TClassInfo* AClass) const;
    TSprigClass SprigClass() const { return FSprigClass; }
    int Group() const { return FGroup; }

private:
    int FGroup;
    const TClassInfo* FClass;
    TSprigClass FSprigClass;
};

// Whether a class supports an interface, by the interface's identifier; nothing answers
// here, so only registrations with an empty interface list match.
using TClassSupportsFunc = bool (*)(const TClassInfo* AClass, const QString& InterfaceId);
// Consulted by TSprigIntfType::Match for each listed interface.
extern TClassSupportsFunc ClassSupportsInterface;

class TSprigIntfType {
public:
    TSprigIntfType(const QStringList& AInterfaces, TSprigClass ASprigClass);
    bool Match(const TClassInfo* AClass) const;
    TSprigClass SprigClass() const { return FSprigClass; }
    int Group() const { return FGroup; }

private:
    int FGroup;
    QStringList FInterfaces;
    TSprigClass FSprigClass;
};

// Two registration lists, by class and by interface, whose sizes Count sums.
class TSprigTypeList {
public:
    void Add(const TClassInfo* AClass, TSprigClass ASprigClass);
    void Add(const QStringList& AInterfaces, TSprigClass ASprigClass);
    TSprigClass Match(const TClassInfo* AClass);
    void FreeEditorGroup(int AGroup);
    int Count() const { return int(FList.size() + FInterfaceList.size()); }

private:
    std::vector<std::unique_ptr<TSprigType>> FList; // newest first
    const TClassInfo* FLastClass = nullptr;
    TSprigClass FLastSprigClass = nullptr;
    std::vector<std::unique_ptr<TSprigIntfType>> FInterfaceList; // newest first
};

void EnlistSprigClass(const TClassInfo* AClass, TSprigClass ASprigClass);
void EnlistRootSprigClass(const TClassInfo* AClass, TSprigClass ASprigClass);
TSprigClass FindSprigClass(const TClassInfo* AClass, TSprigClass ABase);
TSprigClass FindRootSprigClass(const TClassInfo* AClass);
void FreeSprigTypeGroup(int AGroup);
// The registries (nil before the first registration).
TSprigTypeList* SprigTypes();
TSprigTypeList* RootSprigTypes();

extern QString SprigClipboardFormat;
extern bool ShowSprigClassNames;
extern int StructureImageOffset;
extern int StructureStateImageOffset;
extern int ToolbarImageOffset;
using TSprigGlyphCopyHook = std::function<bool(TSprig* Sender, QImage* ABitmap)>;
// Given the sprig and the target image; the boolean result is its answer to the glyph copy.
extern TSprigGlyphCopyHook SprigGlyphCopyHook;
// Component icon per item class (filled by the host's image services, none here).
QHash<const TClassInfo*, int>* SprigImageIndexes();

// ---------------------------------------------------------------------------------------
// Root

// Finds the sprig of an object quickly: 256 slots by bits 8 to 15 of the object's address.
class TSprigIndex {
public:
    // Finds the sprig of an object without walking the tree: each sprig goes into the bucket of
    // its item's address slot.
    TSprigIndex();
    void Add(TSprig* ASprig);
    void Remove(TSprig* ASprig);
    TSprig* Find(const TPersistent* AItem) const;
    // Bits 8 to 15 of the address; 0x12345678 >> 8 is 0x123456, masked to 0x56, slot 86, so
    // objects inside one 256-byte block share a slot, as do addresses a multiple of 0x10000 apart.
    static int SlotOf(const void* AItem) { return int((reinterpret_cast<uintptr_t>(AItem) >> 8) & 0xFF); }
    // Slot must lie in 0 to 255, the range SlotOf yields; a bucket is held by pointer and counts
    // as existing only once it is non-null.
    bool SlotExists(int Slot) const { return FList[size_t(Slot)] != nullptr; }

private:
    std::vector<std::unique_ptr<std::vector<TSprig*>>> FList;
};

// The view that shows a root sprig.
class ISprigDesigner : public virtual IInterface {
public:
    // The tree view's model, nil when none.
    virtual QAbstractItemModel* GetTreeView() = 0;
    // Called with nil when the root lets go of the view.
    virtual void SetRootSprig(TRootSprig* ARoot) = 0;
};
using ISprigDesignerPtr = std::shared_ptr<ISprigDesigner>;

// Top node of a tree, bound to a designer and a sprig designer: it keeps an address index and the
// named and pathed node lists, defers rebuilding through the repopulate flag, and routes edit
// actions and selection.
class TRootSprig : public TPersistentSprig {
    SPRIG_CLASS(TRootSprig)
public:
    explicit TRootSprig(TPersistent* AItem);
    ~TRootSprig() override;

    // A root has no parent to figure.
    void FigureParent() override {}
    bool Repopulate();
    QAbstractItemModel* TreeView();
    void RefreshTreeView();
    void StoreTreeState();
    void BeginUpdate() override;
    void EnsureUpdate() override;
    void EndUpdate() override;
    void ItemDeleted(TPersistent* AItem);
    // Only flags the tree for a later Repopulate; nothing is rebuilt here.
    void ItemInserted() { FRepopulateNeeded = true; }
    void ItemsModified(bool AForceRepopulate);
    void RuntimeChange() override;
    // Left empty for the root.
    void DesigntimeChange() override {}
    void SelectItems(const std::vector<TPersistent*>& AItems, bool ARuntimeChange = true) override;
    bool CanMove(bool AUp) override;
    bool Move(bool AUp) override;
    bool CanAdd() override;
    void AddType(int Index) override;
    int AddTypeCount() override;
    QString GetAddType(int Index) override;
    bool EditAction(TEditAction Action);
    TEditState GetEditState();
    TSprigDeleteStyle DeleteStyle() override { return TSprigDeleteStyle::dsAbort; }
    // The root accepts any palette class dragged over it.
    bool PaletteOver(TSprigClass, const TClassInfo*) override { return true; }
    virtual bool AcceptsClass(const TClassInfo* AClass);
    TSprig* LocateItem(TPersistent* AItem, bool Recurse) override;
    TSprig* LocateName(const QString& AName, const TClassInfo* AClass, bool Recurse) override;
    TSprig* LocatePath(const QString& APath, bool Recurse) override;
    bool GetItemDesigner(IDesignerPtr& ADesigner) override;

    void SelectionDeleteStyle(TSprigDeleteStyle& Style, bool& NoneHidden);
    bool CustomDeleteSelection();
    TSprig* SingleSelectedSprig();
    void ForgetSprig(TSprig* ASprig);
    void RegisterSprig(TSprig* ASprig);
    void FigureSprig(TSprig* ASprig);

    const ISprigDesignerPtr& SprigDesigner() const { return FSprigDesigner; }
    void SetSprigDesigner(const ISprigDesignerPtr& Value);
    const IDesignerPtr& Designer() const { return FDesigner; }
    void SetDesigner(const IDesignerPtr& Value) { FDesigner = Value; }
    bool Repopulating() const { return FRepopulating; }
    bool RepopulateNeeded() const { return FRepopulateNeeded; }
    void SetRepopulateNeeded(bool Value) { FRepopulateNeeded = Value; }
    bool NeedUpdate() const { return FNeedUpdate; }
    int UpdateLocks() const { return FUpdateLocks; }
    int NamedItemCount() const { return int(FNamedItems.size()); }
    // Dereferences FIndex, so the index must exist when this is called.
    const TSprigIndex& SprigIndex() const { return *FIndex; }

    // The nodes selected in the structure view; none without the host's structure view.
    std::function<std::vector<TSprig*>()> SelectedSprigs;

private:
    std::unique_ptr<TSprigIndex> FIndex;
    // The non-owning sprig list whose size NamedItemCount reports.
    std::vector<TSprig*> FNamedItems;
    std::vector<TSprig*> FPathedItems;
    bool FRepopulating = false;
    bool FParentChanges = false;
    ISprigDesignerPtr FSprigDesigner;
    IDesignerPtr FDesigner;
    // Starts true, so a new root counts as needing a repopulate until something clears the flag;
    // ItemInserted and SetRepopulateNeeded set it again.
    bool FRepopulateNeeded = true;
    bool FNeedUpdate = false;
    int FUpdateLocks = 0;
};

// A Qt item model over a root sprig's tree: the root is the one top-level row. Call Refresh
// after the tree changed (RefreshTreeView).
class TSprigTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit TSprigTreeModel(TRootSprig* ARoot, QObject* Parent = nullptr);
    void SetRoot(TRootSprig* ARoot);
    // Call after the tree has changed, so that views drop stale rows.
    void Refresh();
    TSprig* SprigOf(const QModelIndex& Index) const;
    QModelIndex IndexOf(TSprig* ASprig) const;

    QModelIndex index(int Row, int Column, const QModelIndex& Parent = {}) const override;
    QModelIndex parent(const QModelIndex& Child) const override;
    int rowCount(const QModelIndex& Parent = {}) const override;
    int columnCount(const QModelIndex& Parent = {}) const override;
    QVariant data(const QModelIndex& Index, int Role = Qt::DisplayRole) const override;

    // A custom data role one above Qt::UserRole, so it does not clash with Qt's built-in roles.
    static constexpr int ImageIndexRole = Qt::UserRole + 1;

private:
    // Non-owning; SetRoot replaces it.
    TRootSprig* FRoot;
};

// Start-up and shutdown of the unit: group release, clipboard format, icon dictionary.
void InitializeTreeIntf();
void FinalizeTreeIntf();
