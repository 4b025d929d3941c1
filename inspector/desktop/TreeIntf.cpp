/*
 * Builds a tree of sprigs: nodes that wrap design-time objects such as components, collections and
 * collection items, and shows it through a Qt item model. TInformant keeps two-way listener lists,
 * so a destroyed object's partners drop it. Each TSprig owns its children through unique_ptrs and
 * passes update locking, selection and designer access up to its root. TRootSprig rebuilds the
 * tree from the root component's designing components, then lets every sprig figure its parent and
 * children until a pass moves nothing. Sprig classes are chosen from class and interface
 * registries, lookups by item go through the root's hashed TSprigIndex, and lookups by name or
 * path go through caches that ForgetSprig prunes. SprigImageIndexes is null until
 * InitializeTreeIntf runs.
 */
#include "inspector/desktop/TreeIntf.h"

#include "inspector/DesignEditors.h"
#include "rtl/SysUtils.h"

#include <QColor>
#include <algorithm>
#include <climits>

namespace {

// Every TSprigType and TSprigIntfType is stamped with this group, so FreeSprigTypeGroup(0) removes
// every entry made through the constructors shown here.
constexpr int CurrentGroup = 0;
// Generic image by whether the sprig has an item; state image by AnyProblems.
constexpr int GenericImageIndex[2] = {0, 2};
constexpr int StateImageIndex[2] = {0, 1};
// Passes of the parent figuring in one rebuild; a tree whose parents keep changing stops here.
constexpr int MaxFigurePasses = 64;

// Names and paths are matched case-insensitively, so "Button1" finds a sprig named "BUTTON1".
bool SameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Stored in each class info as its factory, so cls->Create(item) builds the concrete sprig type;
// the caller owns the result.
template <class C> TSprig* CreateSprig(TPersistent* AItem) { return new C(AItem); }

} // namespace

// Each ClassRef returns a function-local static built on first call, so the pointer is stable and
// can be compared and cached (as TSprigTypeList::Match does); ParentRef records the base sprig
// class.
#define DEFINE_SPRIG_CLASS(C, ParentRef, ParentPropertyFn)                                         \
    TSprigClass C::ClassRef()                                                                      \
    {                                                                                              \
        static const TSprigClassInfo info{#C, ParentRef, &CreateSprig<C>, ParentPropertyFn};       \
        return &info;                                                                              \
    }

// TSprig has no base; collection sprigs derive from property sprigs, while collection-item and
// root sprigs derive from persistent sprigs.
DEFINE_SPRIG_CLASS(TSprig, nullptr, nullptr)
DEFINE_SPRIG_CLASS(TPersistentSprig, TSprig::ClassRef(), nullptr)
DEFINE_SPRIG_CLASS(TComponentSprig, TPersistentSprig::ClassRef(), nullptr)
DEFINE_SPRIG_CLASS(TPropertySprig, TPersistentSprig::ClassRef(), nullptr)
DEFINE_SPRIG_CLASS(TCollectionSprig, TPropertySprig::ClassRef(), nullptr)
DEFINE_SPRIG_CLASS(TCollectionItemSprig, TPersistentSprig::ClassRef(), nullptr)
DEFINE_SPRIG_CLASS(TRootSprig, TPersistentSprig::ClassRef(), nullptr)

QString SprigClipboardFormat;
// When set, DecorateCaption adds the item's class name in parentheses.
bool ShowSprigClassNames = false;
// Subtracted from a positive FIconIndex in GetImageIndex; at -1 it adds one.
int StructureImageOffset = -1;
int StructureStateImageOffset = -1;
int ToolbarImageOffset = -1;
// CopyGlyph returns false while this is unset.
TSprigGlyphCopyHook SprigGlyphCopyHook;
// While null, TSprigIntfType::Match fails for any non-empty interface list, so only class-based
// registrations can match.
TClassSupportsFunc ClassSupportsInterface = nullptr;

namespace {
// Function-local statics hold the registries, so each exists on first use and can be reset in
// FinalizeTreeIntf.
std::unique_ptr<QHash<const TClassInfo*, int>>& ImageIndexes()
{
    static std::unique_ptr<QHash<const TClassInfo*, int>> h;
    return h;
}
// The class-based registry; it stays null until the first EnlistSprigClass.
std::unique_ptr<TSprigTypeList>& SprigTypesVar()
{
    static std::unique_ptr<TSprigTypeList> l;
    return l;
}
std::unique_ptr<TSprigTypeList>& RootSprigTypesVar()
{
    static std::unique_ptr<TSprigTypeList> l;
    return l;
}

// The published class-type property Name of AClass; nil when there is none.
PPropInfo ClassTypeProperty(const TClassInfo* AClass, const QString& Name)
{
    // A null class or empty name gives null without a lookup.
    if (!AClass || Name.isEmpty())
        return nullptr;
    PPropInfo p = AClass->FindProperty(Name);
    // Only class-kind properties count, so an integer or string property of that name is treated
    // as absent.
    return p && p->PropType && p->PropType->Kind == TTypeKind::tkClass ? p : nullptr;
}

// The drag-over rule of a sprig with parent property Name and item class AClass onto AParent.
bool DragOverToRule(const TClassInfo* AClass, const QString& Name, TSprig* AParent)
{
    PPropInfo p = ClassTypeProperty(AClass, Name);
    if (!p)
        return false;
    // A root accepts any sprig whose item has the property, because a drop there clears the
    // property (see DragDropTo).
    if (dynamic_cast<TRootSprig*>(AParent))
        return true;
    // Otherwise the parent's item must inherit the property's declared class; a property typed
    // with class X accepts a parent wrapping X or any descendant of X.
    return AParent && AParent->Item() && p->PropType->ClassType && AParent->Item()->InheritsFrom(p->PropType->ClassType);
}

} // namespace

// Null before InitializeTreeIntf and after FinalizeTreeIntf.
QHash<const TClassInfo*, int>* SprigImageIndexes() { return ImageIndexes().get(); }

bool TSprigClassInfo::PaletteOverTo(TSprig* AParent, const TClassInfo* AClass) const
{
    // Classes without a ParentProperty function pass an empty name, which ClassTypeProperty
    // rejects, so palette drops for them are refused.
    return DragOverToRule(AClass, ParentProperty ? ParentProperty() : QString(), AParent);
}

// ---------------------------------------------------------------------------------------
// Informant

TInformant::~TInformant()
{
    // The final notification goes out while Destroying() is true, so each listener's
    // InformantChanged unlinks itself before this object is gone.
    BeforeDestruction();
    // Those still listed forget this object.
    if (FNotifyList) {
        // The loop runs over a copy because Unnotify erases from FNotifyList and resets it once it
        // is empty.
        const auto list = *FNotifyList;
        for (TInformant* o : list)
            Unnotify(o);
    }
}

void TInformant::Notify(TInformant* AObj)
{
    // The list is created on demand and freed again in Unnotify, so a null list means no partners.
    if (!FNotifyList)
        FNotifyList = std::make_unique<std::vector<TInformant*>>();
    // Links are two-way. A->Notify(B) adds B and calls B->Notify(A), which adds A and calls
    // A->Notify(B); that call finds B already listed and stops, which ends the recursion.
    if (std::find(FNotifyList->begin(), FNotifyList->end(), AObj) == FNotifyList->end()) {
        FNotifyList->push_back(AObj);
        AObj->Notify(this);
    }
}

void TInformant::Unnotify(TInformant* AObj)
{
    if (!FNotifyList)
        return;
    const auto it = std::find(FNotifyList->begin(), FNotifyList->end(), AObj);
    if (it == FNotifyList->end())
        return;
    // The entry is erased before the reverse call, so B->Unnotify(A) calling back A->Unnotify(B)
    // finds nothing and returns.
    FNotifyList->erase(it);
    AObj->Unnotify(this);
    // FNotifyList is checked again because the reverse call runs code on the other object before
    // this point.
    if (FNotifyList && FNotifyList->empty())
        FNotifyList.reset();
}

void TInformant::Notification()
{
    // While notifications are disabled, or nobody listens, this only records that one is owed;
    // EnableNotify delivers it when the count returns to zero.
    if (FDisableNotify > 0 || !FNotifyList) {
        FNotifyNeeded = true;
        return;
    }
    // Listeners may unlink during the loop, so a copy is walked, newest registration first.
    const auto list = *FNotifyList;
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        (*it)->InformantChanged(this);
    FNotifyNeeded = false;
}

void TInformant::EnableNotify()
{
    // Extra calls at zero are ignored, so the count never goes negative.
    if (FDisableNotify <= 0)
        return;
    if (--FDisableNotify == 0 && FNotifyNeeded)
        Notification();
}

void TInformant::InformantChanged(TInformant* AObj)
{
    // The default reaction: a partner that is being destroyed is unlinked in both directions.
    if (AObj->Destroying())
        AObj->Unnotify(this);
}

void TInformant::BeforeDestruction()
{
    // Both the TSprig and TInformant destructors call this, and the flag keeps the final
    // notification to one.
    if (FDestroying)
        return;
    FDestroying = true;
    Notification();
}

// ---------------------------------------------------------------------------------------
// Sprig

TSprig::TSprig(TPersistent* AItem) : FItem(AItem)
{
    // A sprig without an item counts as hidden and already tested, so Hidden never asks a designer
    // about it.
    FHidden = FHiddenTested = AItem == nullptr;
    // Generic image 0 without an item, 2 with one.
    FImageIndex = GenericImageIndex[AItem ? 1 : 0];
    // Component icons come from the host's image services, absent here: FIconIndex stays 0.
}

TSprig::~TSprig()
{
    BeforeDestruction();
    // Invalidate removes this sprig and its subtree from the root's index and caches while their
    // items are still set, before the children are freed below.
    Invalidate();
    FItem = nullptr;
    // Marks an update as pending on the root; this does not recurse.
    ClearTreeNode(false, true);
    // Children go last first; each leaves this list before it is freed.
    while (Count() > 0)
        DeleteChild(FList->back().get());
}

std::unique_ptr<TSprig> TSprig::Detach(TSprig* AChild)
{
    // Hands ownership of a direct child back to the caller and clears its parent link, leaving
    // FRoot as it was; a sprig that is not a child gives null.
    if (!FList)
        return nullptr;
    for (auto it = FList->begin(); it != FList->end(); ++it)
        if (it->get() == AChild) {
            std::unique_ptr<TSprig> owned = std::move(*it);
            FList->erase(it);
            owned->FParent = nullptr;
            return owned;
        }
    return nullptr;
}

// Destroys the child, and through its destructor the whole subtree; for a sprig that is not a
// direct child this does nothing.
void TSprig::DeleteChild(TSprig* AChild) { Detach(AChild).reset(); }

TSprig* TSprig::Add(TSprig* AItem)
{
    // Refuses null, a current child, itself and any of its own ancestors (Parents(this) is true
    // along this sprig's parent chain), so no cycle can form; AItem comes back unchanged.
    if (!AItem || AItem->FParent == this || AItem == this || AItem->Parents(this))
        return AItem;
    std::unique_ptr<TSprig> owned;
    // A moved sprig is taken from its old parent. A parentless sprig is adopted as it stands, so
    // the caller must not keep owning that pointer.
    if (AItem->FParent) {
        AItem->ClearTreeNode(true, true);
        owned = AItem->FParent->Detach(AItem);
    } else {
        owned.reset(AItem);
    }
    if (!FList)
        FList = std::make_unique<std::vector<std::unique_ptr<TSprig>>>();
    auto pos = FList->end();
    // With SortByIndex the child goes before the first sibling whose ItemIndex is equal or
    // greater; for indexes 0, 2, 5 a new 2 lands before the old 2, giving 0, 2(new), 2, 5.
    if (SortByIndex()) {
        const int index = AItem->ItemIndex();
        pos = std::find_if(FList->begin(), FList->end(), [index](const auto& c) { return c->ItemIndex() >= index; });
    }
    FList->insert(pos, std::move(owned));
    AItem->FParent = this;
    // The root is set only once, so a moved sprig keeps its root and its index entry.
    if (!AItem->FRoot) {
        AItem->FRoot = FRoot;
        if (FRoot && AItem->FItem)
            FRoot->RegisterSprig(AItem);
    }
    // Any addition under a rooted tree flags a repopulation.
    if (FRoot)
        FRoot->SetRepopulateNeeded(true);
    return AItem;
}

bool TSprig::Parents(const TSprig* ASprig) const
{
    // True when ASprig is this sprig or lies below it, found by walking up from ASprig.
    for (const TSprig* s = ASprig; s; s = s->FParent)
        if (s == this)
            return true;
    return false;
}

int TSprig::IndexOf(const TSprig* AItem) const
{
    if (!FList)
        return -1;
    for (size_t i = 0; i < FList->size(); ++i)
        if ((*FList)[i].get() == AItem)
            return int(i);
    return -1;
}

void TSprig::SetIndexOf(TSprig* AItem, int Index)
{
    const int cur = IndexOf(AItem);
    if (cur < 0)
        return;
    // The child is erased before it is inserted, so Index counts positions in the final list; with
    // 3 children, 7 is clamped to 2, the last place.
    const int target = std::clamp(Index, 0, Count() - 1);
    auto owned = std::move((*FList)[size_t(cur)]);
    FList->erase(FList->begin() + cur);
    FList->insert(FList->begin() + target, std::move(owned));
}

TSprig* TSprig::GetItem(int Index) const
{
    // Out-of-range indexes give null, which CanMove and Move rely on at the ends of a list.
    return FList && Index >= 0 && Index < Count() ? (*FList)[size_t(Index)].get() : nullptr;
}

void TSprig::ForEach(const TSprigAction& ABefore, const TSprigAction& AAfter)
{
    // Invalid sprigs are skipped together with their subtrees.
    if (FInvalid)
        return;
    if (ABefore)
        ABefore(this);
    // Over a copy: the actions may move sprigs between parents.
    std::vector<TSprig*> children;
    for (int i = 0; i < Count(); ++i)
        children.push_back(GetItem(i));
    // Children are visited last to first, with ABefore called before them and AAfter after them.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        (*it)->ForEach(ABefore, AAfter);
    if (AAfter)
        AAfter(this);
}

void TSprig::ClearUnneededSprigs()
{
    // The pass runs bottom-up, so a transient child emptied by pruning its own children is removed
    // in the same pass; going backwards keeps unvisited indexes from shifting.
    for (int i = Count() - 1; i >= 0; --i) {
        TSprig* child = GetItem(i);
        child->ClearUnneededSprigs();
        if ((child->Transient() && child->Count() == 0) || child->Invalid())
            DeleteChild(child);
    }
}

void TSprig::Invalidate()
{
    if (FInvalid)
        return;
    FInvalid = true;
    // The root never forgets itself. ForgetSprig is called while FItem is still set, because the
    // index finds the sprig's slot from its item.
    if (FRoot && FRoot != this)
        FRoot->ForgetSprig(this);
    FItem = nullptr;
    for (int i = Count() - 1; i >= 0; --i)
        GetItem(i)->Invalidate();
}

void TSprig::ClearTreeNode(bool ARecurse, bool)
{
    // Valid sprigs and the root mark a pending update on the root; the unnamed second argument is
    // ignored.
    if (!FInvalid || FRoot == this)
        EnsureUpdate();
    if (ARecurse)
        for (int i = Count() - 1; i >= 0; --i)
            GetItem(i)->ClearTreeNode(true, true);
    // Tree nodes live in the item model, which is refreshed as a whole.
}

const TClassInfo* TSprig::DragClass() const { return FItem ? FItem->ClassType() : nullptr; }

QString TSprig::Path()
{
    // Unique names joined with backslashes from the top ancestor down; a root named "Form1" with a
    // child "Button1" gives "Form1\Button1".
    return FParent ? QString("%1\\%2").arg(FParent->Path(), UniqueName()) : UniqueName();
}

void TSprig::SetExpanded(bool Value)
{
    FExpanded = Value;
    // Expanding also expands every ancestor so the sprig can be seen; collapsing changes only this
    // sprig.
    if (Value)
        for (TSprig* p = FParent; p; p = p->FParent)
            p->FExpanded = true;
}

TSprig* TSprig::LocateItem(TPersistent* AItem, bool Recurse)
{
    if (!AItem)
        return nullptr;
    if (FItem == AItem)
        return this;
    // Each direct child is compared before its subtree is searched; the first hit wins.
    for (int i = 0; i < Count(); ++i) {
        TSprig* c = GetItem(i);
        if (c->FItem == AItem)
            return c;
        if (Recurse)
            if (TSprig* hit = c->LocateItem(AItem, true))
                return hit;
    }
    return nullptr;
}

TSprig* TSprig::LocateName(const QString& AName, const TClassInfo* AClass, bool Recurse)
{
    if (AName.isEmpty())
        return nullptr;
    auto matches = [&](TSprig* s) {
        // A given class must match exactly: descendants of AClass are not accepted.
        return SameName(s->Name(), AName) && (!AClass || (s->FItem && s->FItem->ClassType() == AClass));
    };
    if (matches(this))
        return this;
    for (int i = 0; i < Count(); ++i) {
        TSprig* c = GetItem(i);
        if (matches(c))
            return c;
        if (Recurse)
            if (TSprig* hit = c->LocateName(AName, AClass, true))
                return hit;
    }
    return nullptr;
}

TSprig* TSprig::LocatePath(const QString& APath, bool Recurse)
{
    if (APath.isEmpty())
        return nullptr;
    // Every comparison rebuilds a full path up to the root, so the cost grows with depth.
    if (SameName(Path(), APath))
        return this;
    for (int i = 0; i < Count(); ++i) {
        TSprig* c = GetItem(i);
        if (SameName(c->Path(), APath))
            return c;
        if (Recurse)
            if (TSprig* hit = c->FindPath(APath, true))
                return hit;
    }
    return nullptr;
}

TSprig* TSprig::FindOrOwnerFind(TPersistent* AItem, bool Recurse)
{
    TSprig* result = nullptr;
    // The owner's subtree is searched before the whole tree.
    if (TSprig* owner = Owner())
        result = owner->Find(AItem, Recurse);
    if (!result && FRoot)
        result = FRoot->Find(AItem, Recurse);
    return result;
}

TSprig* TSprig::SeekParent(TPersistent* AItem, bool Recurse)
{
    // A null item belongs at the root.
    if (!AItem)
        return FRoot;
    if (FParent && FParent->FItem == AItem)
        return FParent;
    if (TSprig* s = FindOrOwnerFind(AItem, Recurse))
        return s;
    // For a component without a sprig, the first owner up its Owner chain that has one is used
    // when it takes orphans; otherwise the root.
    if (auto* comp = DynamicCast<TComponent>(AItem); comp && FRoot)
        for (TComponent* o = comp->Owner(); o; o = o->Owner())
            if (TSprig* s = FRoot->Find(o, true))
                return s->ParentOrphanedSprigs() ? s : FRoot;
    return FRoot;
}

TSprig* TSprig::SeekParent(const QString& AName, bool Recurse)
{
    // Like the item version, this falls back to the root rather than giving null.
    if (AName.isEmpty())
        return FRoot;
    if (FParent && SameName(FParent->Name(), AName))
        return FParent;
    TSprig* result = Owner() ? Owner()->Find(AName, Recurse) : nullptr;
    if (!result && FRoot)
        result = FRoot->Find(AName, Recurse);
    return result ? result : FRoot;
}

TSprig* TSprig::SeekParent(const QString& AName, const TClassInfo* AClass, bool Recurse)
{
    if (AName.isEmpty() || !AClass)
        return FRoot;
    // The parent is reused only when its item's class matches exactly and its name matches.
    if (FParent && FParent->FItem && FParent->FItem->ClassType() == AClass && SameName(FParent->Name(), AName))
        return FParent;
    TSprig* result = Owner() ? Owner()->Find(AName, AClass, Recurse) : nullptr;
    if (!result && FRoot)
        result = FRoot->Find(AName, AClass, Recurse);
    return result ? result : FRoot;
}

QString TSprig::UniqueName() { return FItem ? GetNamePath(FItem) : QString(); }

QString TSprig::DecorateCaption(const QString& AText, const QString& AValue, bool AWithClass)
{
    QString result = AText;
    if (!AValue.isEmpty())
        result = QString("%1 {%2}").arg(result.isEmpty() ? "<?>" : result, AValue);
    // With class names shown, "Button1" becomes "Button1 (TButton)" when AWithClass is true and
    // the item is of that class.
    if (ShowSprigClassNames) {
        if (AWithClass && FItem)
            result = QString("%1 (%2)").arg(result, FItem->ClassName());
        else if (!AWithClass)
            result = QString("%1 (%2)").arg(result, QString());
    }
    return result;
}

QString TSprig::Caption()
{
    QString result = DecorateCaption(Name(), QString(), false);
    if (IncludeIndexInCaption())
        result = QString("%1 - %2").arg(ItemIndex()).arg(result);
    return result;
}

QString TSprig::ShortenCaption(const QString& ACaption)
{
    // Captions of 80 characters or more become the first 76 plus "... ", which makes 80.
    return ACaption.size() < 80 ? ACaption : ACaption.left(76) + "... ";
}

void TSprig::VisualRefresh()
{
    const QString caption = Caption();
    // A long caption never equals its shortened stored form, so it is shortened again on each
    // refresh.
    if (caption != FCaption)
        FCaption = ShortenCaption(caption);
}

int TSprig::GetImageIndex()
{
    // A positive icon index is offset by StructureImageOffset; at the default -1, icon 5 gives
    // image 6.
    if (FIconIndex > 0)
        return FIconIndex - StructureImageOffset;
    // Ghosted sprigs use the image 10 places further on, so generic image 2 becomes 12.
    return FImageIndex + (Ghosted() ? 10 : 0);
}

int TSprig::GetStateIndex() { return StateImageIndex[AnyProblems() ? 1 : 0]; }

bool TSprig::ParentPropertyValue(const QString& Name, TObject*& Value, PPropInfo& Prop) const
{
    // Returns true whenever the property exists, even if its value is null; Value is then null.
    Value = nullptr;
    Prop = FItem ? ClassTypeProperty(FItem->ClassType(), Name) : nullptr;
    if (!Prop)
        return false;
    Value = GetObjectProp(FItem, Prop);
    return true;
}

bool TSprig::AnyProblems()
{
    const QString pp = ParentProperty();
    // A sprig without a parent property never reports a problem; with one, a missing property or a
    // null value counts as a problem.
    if (pp.isEmpty())
        return false;
    TObject* value = nullptr;
    PPropInfo prop = nullptr;
    return !ParentPropertyValue(pp, value, prop) || !value;
}

bool TSprig::Hidden()
{
    // The check waits for a designer. Without one nothing is recorded and the next call tries
    // again. Items that are not components count as hidden.
    if (!FHiddenTested) {
        IDesignerPtr designer;
        if (GetItemDesigner(designer)) {
            FHiddenTested = true;
            auto* comp = DynamicCast<TComponent>(FItem);
            FHidden = comp ? designer->IsComponentHidden(comp) : true;
        }
    }
    return FHidden;
}

TPersistent* TSprig::FocusItem()
{
    // Itemless sprigs give their nearest ancestor's item.
    if (FItem)
        return FItem;
    return FParent ? FParent->FocusItem() : nullptr;
}

// Sprigs without an item block deletion of a selection.
TSprigDeleteStyle TSprig::DeleteStyle() { return FItem ? TSprigDeleteStyle::dsNormal : TSprigDeleteStyle::dsAbort; }

// Both calls hand the decision to the dragged sprig.
bool TSprig::DragOver(TSprig* AItem) { return AItem && AItem->DragOverTo(this); }
bool TSprig::DragDrop(TSprig* AItem) { return AItem && AItem->DragDropTo(this); }

bool TSprig::DragOverTo(TSprig* AParent)
{
    return FItem && DragOverToRule(FItem->ClassType(), ParentProperty(), AParent);
}

bool TSprig::DragDropTo(TSprig* AParent)
{
    const QString pp = ParentProperty();
    TObject* value = nullptr;
    PPropInfo prop = nullptr;
    // Refused when there is no parent property, the target is already the parent, or the property
    // is missing.
    if (pp.isEmpty() || AParent == FParent || !ParentPropertyValue(pp, value, prop))
        return false;
    // A drop on the root sets the property to null. Only the object is changed here; the tree
    // follows when FigureParent next reads the property.
    SetObjectProp(FItem, prop, dynamic_cast<TRootSprig*>(AParent) ? nullptr : AParent->Item());
    return true;
}

bool TSprig::PaletteOver(TSprigClass ASprigClass, const TClassInfo* AClass)
{
    return ASprigClass && ASprigClass->PaletteOverTo(this, AClass);
}

bool TSprig::CanMove(bool AUp)
{
    // Moves happen only among index-sorted siblings, and only if the neighbour accepts this sprig
    // through DragOver.
    if (!FParent || !FParent->SortByIndex())
        return false;
    const int i = Index();
    TSprig* neighbour = AUp ? (i > 0 ? FParent->GetItem(i - 1) : nullptr)
                            : (i < FParent->Count() - 1 ? FParent->GetItem(i + 1) : nullptr);
    return neighbour && neighbour->DragOver(this);
}

bool TSprig::Move(bool AUp)
{
    if (!FParent)
        return false;
    const int i = Index();
    TSprig* neighbour = AUp ? FParent->GetItem(i - 1) : FParent->GetItem(i + 1);
    // The root's update lock is released on the exception path too, then the exception is
    // rethrown.
    BeginUpdate();
    bool moved = false;
    try {
        moved = neighbour && neighbour->DragDrop(this);
        // The moved item is selected, which also marks the designer modified.
        if (moved)
            SelectItems({FItem}, true);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
    return moved;
}

QString TSprig::GetAddType(int) { return QString(); }

void TSprig::SortItems()
{
    if (Count() == 0 || !SortByIndex())
        return;
    // Ordered by ItemIndex; the sort is stable, so ties keep their current order.
    std::stable_sort(FList->begin(), FList->end(), [](const auto& a, const auto& b) {
        if (!a->Item() || !b->Item())
            return false;
        return a->ItemIndex() < b->ItemIndex();
    });
}

bool TSprig::CopyGlyph(QImage* ABitmap) { return SprigGlyphCopyHook ? SprigGlyphCopyHook(this, ABitmap) : false; }

TComponent* TSprig::Construct(const TClassInfo* AClass)
{
    // The new component's parent is this sprig's item, else its owner's, else the root's; it is
    // created through the designer at 0,0 with size 0.
    TComponent* parent = DynamicCast<TComponent>(FItem);
    if (!parent && Owner())
        parent = DynamicCast<TComponent>(Owner()->Item());
    if (!parent && FRoot)
        parent = DynamicCast<TComponent>(FRoot->Item());
    IDesignerPtr designer;
    if (parent && GetItemDesigner(designer))
        return designer->CreateComponent(AClass, parent, 0, 0, 0, 0);
    return nullptr;
}

void TSprig::SelectItems(const std::vector<TPersistent*>& AItems, bool ARuntimeChange)
{
    // These calls reach the root, whose overrides do the work; the FRoot != this check stops a
    // root from calling itself.
    if (FRoot && FRoot != this)
        FRoot->SelectItems(AItems, ARuntimeChange);
}

void TSprig::RuntimeChange()
{
    if (FRoot && FRoot != this)
        FRoot->RuntimeChange();
}

void TSprig::DesigntimeChange()
{
    if (FRoot && FRoot != this)
        FRoot->DesigntimeChange();
}

bool TSprig::GetItemDesigner(IDesignerPtr& ADesigner)
{
    if (FRoot && FRoot != this)
        return FRoot->GetItemDesigner(ADesigner);
    return false;
}

void TSprig::BeginUpdate()
{
    if (FRoot && FRoot != this)
        FRoot->BeginUpdate();
}

void TSprig::EnsureUpdate()
{
    if (FRoot && FRoot != this)
        FRoot->EnsureUpdate();
}

void TSprig::EndUpdate()
{
    if (FRoot && FRoot != this)
        FRoot->EndUpdate();
}

void TSprig::FigureParent()
{
    TObject* candidate = nullptr;
    const QString pp = ParentProperty();
    PPropInfo prop = nullptr;
    // The parent comes from the object held in the parent property, then from the owner, then from
    // the root.
    if (FItem && !pp.isEmpty())
        ParentPropertyValue(pp, candidate, prop);
    // Components have no parent component in this class library.
    if (auto* p = dynamic_cast<TPersistent*>(candidate)) {
        if (TSprig* parent = SeekParent(p, true))
            parent->Add(this);
    } else if (TSprig* owner = Owner()) {
        owner->Add(this);
    } else if (FRoot) {
        FRoot->Add(this);
    }
}

void TSprig::FigureChildren()
{
    // Runs once per sprig: FCollectionsDone is set before the scan.
    if (FCollectionsDone || !FItem)
        return;
    FCollectionsDone = true;
    for (PPropInfo p : FItem->ClassType()->Properties()) {
        if (!p->PropType || p->PropType->Kind != TTypeKind::tkClass || !p->GetObj)
            continue;
        auto* coll = DynamicCast<TCollection>(GetObjectProp(FItem, p));
        // Skips unreadable or non-collection values, collections without an owner, and collections
        // that already have a child sprig here.
        if (!coll || !coll->Owner() || Find(coll, false))
            continue;
        TSprigClass cls = FindSprigClass(coll->ClassType(), TCollectionSprig::ClassRef());
        if (!cls)
            continue;
        std::unique_ptr<TSprig> sprig(cls->Create(coll));
        if (auto* cs = dynamic_cast<TCollectionSprig*>(sprig.get())) {
            // The property name gives the collection sprig its caption, and this sprig becomes its
            // owner.
            cs->FPropName = p->Name;
            cs->FOwner = this;
        }
        Add(std::move(sprig));
    }
}

// ---------------------------------------------------------------------------------------
// Descendants

TComponentSprig::TComponentSprig(TPersistent* AItem) : TPersistentSprig(AItem) { SetImageIndex(4); }

// Also records the owning sprig, which Owner lookups and SeekParent use.
TComponentSprig::TComponentSprig(TPersistent* AItem, TSprig* AOwner) : TComponentSprig(AItem) { FOwner = AOwner; }

QString TComponentSprig::UniqueName()
{
    if (auto* c = DynamicCast<TComponent>(FItem)) {
        if (!c->Name().isEmpty())
            return c->Name();
        // Unnamed components are named by position, such as "<Components[3]>", so their paths stay
        // distinct.
        return QString("<Components[%1]>").arg(c->ComponentIndex());
    }
    return TPersistentSprig::UniqueName();
}

TCollectionSprig::TCollectionSprig(TPersistent* AItem) : TPropertySprig(AItem) { SetImageIndex(3); }

// The name includes the property name, e.g. "<Collection.Items>", so two collections on one object
// differ.
QString TCollectionSprig::Name() { return QString("<Collection.%1>").arg(FPropName); }
QString TCollectionSprig::Caption() { return DecorateCaption(FPropName, QString(), false); }
QString TCollectionSprig::GetAddType(int Index) { return Index == 0 ? QString("Add item") : QString(); }

bool TCollectionSprig::CustomDelete()
{
    auto* coll = DynamicCast<TCollection>(FItem);
    // An empty or missing collection returns false, so the caller does not count it as deleted.
    if (!coll || coll->Count() == 0)
        return false;
    coll->Clear();
    return true;
}

void TCollectionSprig::AddType(int)
{
    // The new item is selected, which also marks the designer modified.
    if (auto* coll = DynamicCast<TCollection>(FItem))
        SelectItems({coll->Add()}, true);
}

void TCollectionSprig::FigureParent()
{
    // Stays where its owner added it.
    if (FOwner)
        (void)SeekParent(FOwner->Item(), true);
}

void TCollectionSprig::FigureChildren()
{
    // First the base scan for collections held in properties, then one sprig for each item that
    // does not have one yet.
    TPropertySprig::FigureChildren();
    auto* coll = DynamicCast<TCollection>(FItem);
    if (!coll)
        return;
    for (int i = 0; i < coll->Count(); ++i) {
        TCollectionItem* item = coll->Items(i);
        if (Find(item, false))
            continue;
        TSprigClass cls = FindSprigClass(item->ClassType(), TCollectionItemSprig::ClassRef());
        if (!cls)
            continue;
        std::unique_ptr<TSprig> sprig(cls->Create(item));
        if (auto* is = dynamic_cast<TCollectionItemSprig*>(sprig.get()))
            is->FOwner = this;
        Add(std::move(sprig));
    }
}

QString TCollectionItemSprig::Name()
{
    auto* item = DynamicCast<TCollectionItem>(FItem);
    return item ? item->DisplayName() : QString();
}

int TCollectionItemSprig::ItemIndex()
{
    auto* item = DynamicCast<TCollectionItem>(FItem);
    return item ? item->Index() : 0;
}

// Items can be dropped only onto their siblings.
bool TCollectionItemSprig::DragOverTo(TSprig* AParent) { return AParent && AParent->Parent() == FParent; }

bool TCollectionItemSprig::DragDropTo(TSprig* AParent)
{
    auto* item = DynamicCast<TCollectionItem>(FItem);
    if (!item || !AParent || AParent->Parent() != FParent || !FParent)
        return false;
    const int old = item->Index();
    // The item takes the target's collection index, and the sprig list then follows the item's
    // real index; an item at 4 dropped on a sibling at 1 moves to 1 in both. Returns true only if
    // the index changed.
    item->SetIndex(AParent->ItemIndex());
    FParent->SetIndexOf(this, item->Index());
    return item->Index() != old;
}

// Adding from an item is passed on to its collection's sprig.
QString TCollectionItemSprig::GetAddType(int Index) { return FParent ? FParent->GetAddType(Index) : QString(); }
int TCollectionItemSprig::AddTypeCount() { return FParent ? FParent->AddTypeCount() : 0; }

void TCollectionItemSprig::AddType(int Index)
{
    if (FParent)
        FParent->AddType(Index);
}

void TCollectionItemSprig::FigureParent()
{
    if (FOwner)
        (void)SeekParent(FOwner->Item(), true);
}

// ---------------------------------------------------------------------------------------
// Registry

TSprigType::TSprigType(const TClassInfo* AClass, TSprigClass ASprigClass)
    : FGroup(CurrentGroup), FClass(AClass), FSprigClass(ASprigClass)
{
}

// Counts generations from AClass up to the registered class: 0 for the class itself, 1 for a
// direct descendant, INT_MAX when it is not an ancestor.
int TSprigType::Score(const TClassInfo* AClass) const
{
    int generations = 0;
    for (const TClassInfo* c = AClass; c; c = c->ClassParent(), ++generations)
        if (c == FClass)
            return generations;
    return INT_MAX;
}

TSprigIntfType::TSprigIntfType(const QStringList& AInterfaces, TSprigClass ASprigClass)
    : FGroup(CurrentGroup), FInterfaces(AInterfaces), FSprigClass(ASprigClass)
{
}

bool TSprigIntfType::Match(const TClassInfo* AClass) const
{
    // An empty interface list matches any class.
    for (const QString& id : FInterfaces)
        if (!ClassSupportsInterface || !ClassSupportsInterface(AClass, id))
            return false;
    return true;
}

void TSprigTypeList::Add(const TClassInfo* AClass, TSprigClass ASprigClass)
{
    // Newest entries go first. Match keeps the first lowest score it finds, so on a tie the latest
    // registration wins.
    FList.insert(FList.begin(), std::make_unique<TSprigType>(AClass, ASprigClass));
}

void TSprigTypeList::Add(const QStringList& AInterfaces, TSprigClass ASprigClass)
{
    FInterfaceList.insert(FInterfaceList.begin(), std::make_unique<TSprigIntfType>(AInterfaces, ASprigClass));
}

TSprigClass TSprigTypeList::Match(const TClassInfo* AClass)
{
    // The last successful class is cached; a failed match is never cached.
    if (AClass && AClass == FLastClass)
        return FLastSprigClass;
    TSprigClass result = nullptr;
    // Interface entries are tried first, and the first match wins.
    for (const auto& t : FInterfaceList)
        if (t->Match(AClass)) {
            result = t->SprigClass();
            break;
        }
    if (!result) {
        // Otherwise the closest ancestor registration wins; a class one generation below one entry
        // and two below another takes the first.
        int best = INT_MAX;
        for (const auto& t : FList)
            if (const int score = t->Score(AClass); score < best) {
                best = score;
                result = t->SprigClass();
            }
    }
    if (result) {
        FLastClass = AClass;
        FLastSprigClass = result;
    }
    return result;
}

void TSprigTypeList::FreeEditorGroup(int AGroup)
{
    // The cache is cleared because the cached sprig class may belong to a removed entry; removal
    // runs backwards so the indexes stay valid.
    FLastClass = nullptr;
    FLastSprigClass = nullptr;
    for (int i = int(FList.size()) - 1; i >= 0; --i)
        if (FList[size_t(i)]->Group() == AGroup)
            FList.erase(FList.begin() + i);
    for (int i = int(FInterfaceList.size()) - 1; i >= 0; --i)
        if (FInterfaceList[size_t(i)]->Group() == AGroup)
            FInterfaceList.erase(FInterfaceList.begin() + i);
}

void EnlistSprigClass(const TClassInfo* AClass, TSprigClass ASprigClass)
{
    // Each registry is created on first registration.
    if (!SprigTypesVar())
        SprigTypesVar() = std::make_unique<TSprigTypeList>();
    SprigTypesVar()->Add(AClass, ASprigClass);
}

void EnlistRootSprigClass(const TClassInfo* AClass, TSprigClass ASprigClass)
{
    if (!RootSprigTypesVar())
        RootSprigTypesVar() = std::make_unique<TSprigTypeList>();
    RootSprigTypesVar()->Add(AClass, ASprigClass);
}

TSprigClass FindSprigClass(const TClassInfo* AClass, TSprigClass ABase)
{
    if (!SprigTypesVar())
        return nullptr;
    TSprigClass result = SprigTypesVar()->Match(AClass);
    // A result that does not derive from ABase is dropped; Repopulate asks for TComponentSprig
    // descendants, so a component whose best match is another kind of sprig gets no sprig.
    return result && (!ABase || result->InheritsFrom(ABase)) ? result : nullptr;
}

TSprigClass FindRootSprigClass(const TClassInfo* AClass)
{
    return RootSprigTypesVar() ? RootSprigTypesVar()->Match(AClass) : nullptr;
}

void FreeSprigTypeGroup(int AGroup)
{
    // Both registries drop the group's entries.
    if (RootSprigTypesVar())
        RootSprigTypesVar()->FreeEditorGroup(AGroup);
    if (SprigTypesVar())
        SprigTypesVar()->FreeEditorGroup(AGroup);
}

TSprigTypeList* SprigTypes() { return SprigTypesVar().get(); }
TSprigTypeList* RootSprigTypes() { return RootSprigTypesVar().get(); }

// ---------------------------------------------------------------------------------------
// Index

TSprigIndex::TSprigIndex() : FList(256) {}

void TSprigIndex::Add(TSprig* ASprig)
{
    // There are 256 slots, chosen by SlotOf from the item. A slot's list is made on demand and
    // freed when it empties. Adding twice lists the sprig twice, and Remove takes out one copy.
    auto& slot = FList[size_t(SlotOf(ASprig->Item()))];
    if (!slot)
        slot = std::make_unique<std::vector<TSprig*>>();
    slot->push_back(ASprig);
}

void TSprigIndex::Remove(TSprig* ASprig)
{
    auto& slot = FList[size_t(SlotOf(ASprig->Item()))];
    if (!slot)
        return;
    const auto it = std::find(slot->begin(), slot->end(), ASprig);
    if (it != slot->end())
        slot->erase(it);
    if (slot->empty())
        slot.reset();
}

TSprig* TSprigIndex::Find(const TPersistent* AItem) const
{
    const auto& slot = FList[size_t(SlotOf(AItem))];
    if (!slot)
        return nullptr;
    // Gives the first sprig in the slot for that exact item.
    for (TSprig* s : *slot)
        if (s->Item() == AItem)
            return s;
    return nullptr;
}

// ---------------------------------------------------------------------------------------
// Root sprig

TRootSprig::TRootSprig(TPersistent* AItem) : TPersistentSprig(AItem), FIndex(std::make_unique<TSprigIndex>())
{
    // A root is its own root and starts out needing a repopulation.
    FRoot = this;
    FRepopulateNeeded = true;
}

TRootSprig::~TRootSprig()
{
    // Detaching the sprig designer comes first. The tree is then torn down in the body while
    // FIndex, a member, still exists.
    SetSprigDesigner(nullptr);
    // The tree goes before the index and the caches it talks to.
    BeforeDestruction();
    Invalidate();
    while (Count() > 0)
        DeleteChild(FList->back().get());
}

void TRootSprig::RegisterSprig(TSprig* ASprig)
{
    // Itemless sprigs are never indexed.
    if (ASprig->Item())
        FIndex->Add(ASprig);
}

void TRootSprig::ForgetSprig(TSprig* ASprig)
{
    if (ASprig->Item())
        FIndex->Remove(ASprig);
    // Dropping the sprig from the name and path caches keeps them free of invalidated sprigs.
    std::erase(FNamedItems, ASprig);
    std::erase(FPathedItems, ASprig);
}

TSprig* TRootSprig::LocateItem(TPersistent* AItem, bool Recurse)
{
    if (AItem && AItem == FItem)
        return this;
    // A recursive search by item uses the index instead of walking the tree; a non-recursive one
    // checks only direct children.
    if (Recurse)
        return AItem ? FIndex->Find(AItem) : nullptr;
    return TPersistentSprig::LocateItem(AItem, false);
}

TSprig* TRootSprig::LocateName(const QString& AName, const TClassInfo* AClass, bool Recurse)
{
    if (AName.isEmpty())
        return nullptr;
    auto matches = [&](TSprig* s) {
        return SameName(s->Name(), AName) && (!AClass || (s->Item() && s->Item()->ClassType() == AClass));
    };
    if (matches(this))
        return this;
    // Earlier hits are checked first; a full search adds new hits to the cache.
    for (TSprig* s : FNamedItems)
        if (matches(s))
            return s;
    TSprig* hit = TSprig::LocateName(AName, AClass, Recurse);
    if (hit && hit != this)
        FNamedItems.push_back(hit);
    return hit;
}

TSprig* TRootSprig::LocatePath(const QString& APath, bool Recurse)
{
    if (APath.isEmpty())
        return nullptr;
    auto matches = [&](TSprig* s) { return SameName(s->Path(), APath); };
    if (matches(this))
        return this;
    // Same caching as LocateName, keyed on the full path.
    for (TSprig* s : FPathedItems)
        if (matches(s))
            return s;
    TSprig* hit = TSprig::LocatePath(APath, Recurse);
    if (hit && hit != this)
        FPathedItems.push_back(hit);
    return hit;
}

bool TRootSprig::GetItemDesigner(IDesignerPtr& ADesigner)
{
    // Only the root holds the designer; children reach it through TSprig::GetItemDesigner.
    ADesigner = FDesigner;
    return ADesigner != nullptr;
}

void TRootSprig::RuntimeChange()
{
    if (FDesigner)
        FDesigner->Modified();
}

void TRootSprig::SelectItems(const std::vector<TPersistent*>& AItems, bool ARuntimeChange)
{
    if (!FDesigner)
        return;
    if (ARuntimeChange)
        FDesigner->Modified();
    auto list = CreateDesignerSelections();
    for (TPersistent* p : AItems)
        list->AppendObject(p);
    FDesigner->SetSelections(list);
}

void TRootSprig::SetSprigDesigner(const ISprigDesignerPtr& Value)
{
    if (FSprigDesigner) {
        // Existing tree nodes are cleared through the old designer before it is detached.
        ForEach({}, [](TSprig* s) { s->ClearTreeNode(false, true); });
        const ISprigDesignerPtr old = std::move(FSprigDesigner);
        // The member is emptied before SetRootSprig(nullptr), so anything called back during that
        // call sees no designer.
        FSprigDesigner = nullptr;
        old->SetRootSprig(nullptr);
    }
    FSprigDesigner = Value;
    // Update locks and pending updates are reset, so none carry over to the new designer.
    FUpdateLocks = 0;
    FNeedUpdate = false;
    if (FSprigDesigner)
        RefreshTreeView();
}

QAbstractItemModel* TRootSprig::TreeView() { return FSprigDesigner ? FSprigDesigner->GetTreeView() : nullptr; }

void TRootSprig::FigureSprig(TSprig* ASprig)
{
    if (!ASprig || ASprig->Invalid())
        return;
    TSprig* parent = ASprig->Parent();
    // A change of parent sets FParentChanges, which makes Repopulate run another pass.
    ASprig->FigureParent();
    if (ASprig->Parent() != parent)
        FParentChanges = true;
    ASprig->FigureChildren();
}

bool TRootSprig::Repopulate()
{
    // Returns false without work unless a repopulation was flagged, and true only when it added a
    // sprig.
    if (!FRepopulateNeeded)
        return false;
    bool result = false;
    BeginUpdate();
    FRepopulating = true;
    try {
        std::vector<TComponent*> items;
        if (auto* rootComp = DynamicCast<TComponent>(FItem))
            for (int i = 0; i < rootComp->ComponentCount(); ++i) {
                TComponent* c = rootComp->Components(i);
                // Only components being designed and not being destroyed get sprigs.
                if ((c->ComponentState() & csDesigning) && !(c->ComponentState() & csDestroying))
                    items.push_back(c);
            }
        // Objects that already have a sprig; invalid sprigs go.
        std::function<void(TSprig*)> walk = [&](TSprig* s) {
            for (int i = s->Count() - 1; i >= 0; --i) {
                TSprig* c = s->GetItem(i);
                if (c->Invalid()) {
                    s->DeleteChild(c);
                    continue;
                }
                // Components that already have a sprig are struck from the list, so only new ones
                // get sprigs below.
                std::erase(items, c->Item());
                walk(c);
            }
        };
        walk(this);
        for (TComponent* c : items) {
            TSprigClass cls = FindSprigClass(c->ClassType(), TComponentSprig::ClassRef());
            if (!cls)
                continue;
            std::unique_ptr<TSprig> sprig(cls->Create(c));
            if (auto* cs = dynamic_cast<TComponentSprig*>(sprig.get()))
                cs->FOwner = this;
            Add(std::move(sprig));
            result = true;
        }
        // Passes repeat while any sprig changes parent, up to MaxFigurePasses; one that moves a
        // sprig forces a second pass to settle what depends on it.
        int passes = 0;
        do {
            FParentChanges = false;
            ForEach([this](TSprig* s) { FigureSprig(s); });
        } while (FParentChanges && ++passes < MaxFigurePasses);
        // Pruning runs after figuring, so sprigs left empty or invalid by the moves are removed.
        ClearUnneededSprigs();
        FExpanded = true;
    } catch (...) {
        // The flags and the lock are reset even on failure, so a failed rebuild is not retried on
        // its own.
        FRepopulateNeeded = false;
        FRepopulating = false;
        EndUpdate();
        throw;
    }
    FRepopulateNeeded = false;
    FRepopulating = false;
    EndUpdate();
    return result;
}

void TRootSprig::RefreshTreeView()
{
    BeginUpdate();
    try {
        if (FRepopulateNeeded)
            Repopulate();
        // Every sprig re-sorts its children after any rebuild.
        ForEach({}, [](TSprig* s) { s->SortItems(); });
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TRootSprig::StoreTreeState()
{
    if (TreeView())
        ForEach({}, {});
}

void TRootSprig::ItemsModified(bool AForceRepopulate)
{
    // A forced rebuild is only flagged here and runs at the next RefreshTreeView; sorting happens
    // now.
    if (AForceRepopulate)
        FRepopulateNeeded = true;
    ForEach({}, [](TSprig* s) { s->SortItems(); });
}

void TRootSprig::ItemDeleted(TPersistent* AItem)
{
    TSprig* s = Find(AItem, true);
    // The root is never invalidated; another sprig is invalidated once and triggers a rebuild.
    if (s && s != this && !s->Invalid()) {
        s->Invalidate();
        FRepopulateNeeded = true;
    }
}

void TRootSprig::BeginUpdate() { ++FUpdateLocks; }

void TRootSprig::EnsureUpdate()
{
    // Outside a lock nothing is recorded.
    if (FUpdateLocks > 0)
        FNeedUpdate = true;
}

void TRootSprig::EndUpdate()
{
    // Unmatched calls are ignored, so the count never goes below zero.
    if (FUpdateLocks <= 0)
        return;
    --FUpdateLocks;
    // Without the host's structure view the pending update stays marked.
}

static std::vector<TSprig*> SelectedOf(const std::function<std::vector<TSprig*>()>& Source)
{
    // An unset selection source gives an empty selection.
    return Source ? Source() : std::vector<TSprig*>();
}

void TRootSprig::SelectionDeleteStyle(TSprigDeleteStyle& Style, bool& NoneHidden)
{
    NoneHidden = true;
    bool normal = false, custom = false, abort = false;
    for (TSprig* s : SelectedOf(SelectedSprigs)) {
        if (s->Hidden())
            NoneHidden = false;
        switch (s->DeleteStyle()) {
        case TSprigDeleteStyle::dsAbort: abort = true; break;
        case TSprigDeleteStyle::dsNormal: normal = true; break;
        case TSprigDeleteStyle::dsCustom: custom = true; break;
        case TSprigDeleteStyle::dsIgnore: break;
        }
    }
    // Any abort, or a mix of normal and custom, aborts; custom alone (ignores aside) is custom;
    // all other cases, including an empty selection, are normal.
    if (abort || (normal && custom))
        Style = TSprigDeleteStyle::dsAbort;
    else if (custom)
        Style = TSprigDeleteStyle::dsCustom;
    else
        Style = TSprigDeleteStyle::dsNormal;
}

bool TRootSprig::CustomDeleteSelection()
{
    bool deleted = false;
    TSprig* last = nullptr;
    for (TSprig* s : SelectedOf(SelectedSprigs)) {
        // CustomDelete is called before the ||, so every selected sprig is asked even after one
        // has deleted.
        deleted = s->CustomDelete() || deleted;
        if (!s->Invalid())
            last = s;
    }
    if (deleted) {
        // Selection moves to the last sprig that is still valid and has an item; otherwise the
        // designer is just marked modified.
        if (last && last->Item())
            SelectItems({last->Item()}, true);
        else
            RuntimeChange();
    }
    return deleted;
}

bool TRootSprig::EditAction(TEditAction Action)
{
    auto handler = Supports<IEditHandler>(FDesigner);
    if (!handler)
        return false;
    TSprigDeleteStyle style;
    bool noneHidden;
    SelectionDeleteStyle(style, noneHidden);
    switch (Action) {
    case eaDelete:
        // Normal deletes go through the designer, custom deletes through the sprigs, and an abort
        // style refuses.
        if (style == TSprigDeleteStyle::dsNormal) {
            FDesigner->DeleteSelection(true);
            return true;
        }
        if (style == TSprigDeleteStyle::dsCustom) {
            CustomDeleteSelection();
            return true;
        }
        return false;
    case eaCut:
    case eaCopy:
        // Cut and copy also need a normal style and no hidden sprig in the selection.
        return style == TSprigDeleteStyle::dsNormal && noneHidden && handler->EditAction(Action);
    default:
        return handler->EditAction(Action);
    }
}

TEditState TRootSprig::GetEditState()
{
    auto handler = Supports<IEditHandler>(FDesigner);
    if (!handler)
        return {};
    // OLE editing and template creation are always removed.
    TEditState result = handler->GetEditState() - TEditState{esCanEditOle, esCanCreateTemplate};
    TSprigDeleteStyle style;
    bool noneHidden;
    SelectionDeleteStyle(style, noneHidden);
    if (style == TSprigDeleteStyle::dsAbort)
        result -= TEditState{esCanDelete};
    if (!noneHidden)
        result -= TEditState{esCanCut, esCanCopy, esCanPaste};
    return result;
}

TSprig* TRootSprig::SingleSelectedSprig()
{
    const auto selected = SelectedOf(SelectedSprigs);
    // Null for no selection, several, or the root alone.
    return selected.size() == 1 && selected[0] != this ? selected[0] : nullptr;
}

bool TRootSprig::CanMove(bool AUp)
{
    TSprig* s = SingleSelectedSprig();
    return s && s->CanMove(AUp);
}

bool TRootSprig::Move(bool AUp)
{
    TSprig* s = SingleSelectedSprig();
    return s && s->Move(AUp);
}

bool TRootSprig::CanAdd()
{
    TSprig* s = SingleSelectedSprig();
    return s && s->CanAdd();
}

void TRootSprig::AddType(int Index)
{
    if (TSprig* s = SingleSelectedSprig())
        s->AddType(Index);
}

int TRootSprig::AddTypeCount()
{
    TSprig* s = SingleSelectedSprig();
    return s ? s->AddTypeCount() : 0;
}

QString TRootSprig::GetAddType(int Index)
{
    TSprig* s = SingleSelectedSprig();
    return s ? s->GetAddType(Index) : QString();
}

bool TRootSprig::AcceptsClass(const TClassInfo* AClass)
{
    // Only component classes may be added to the tree.
    return AClass && AClass->InheritsFrom(TComponent::StaticClassInfo());
}

// ---------------------------------------------------------------------------------------
// Item model

TSprigTreeModel::TSprigTreeModel(TRootSprig* ARoot, QObject* Parent) : QAbstractItemModel(Parent), FRoot(ARoot) {}

void TSprigTreeModel::SetRoot(TRootSprig* ARoot)
{
    // Any root change resets the whole model.
    beginResetModel();
    FRoot = ARoot;
    endResetModel();
}

void TSprigTreeModel::Refresh()
{
    beginResetModel();
    // Captions are refreshed inside the reset, so views read them anew.
    if (FRoot)
        FRoot->ForEach([](TSprig* s) { s->VisualRefresh(); });
    endResetModel();
}

TSprig* TSprigTreeModel::SprigOf(const QModelIndex& Index) const
{
    // Each index stores its sprig in internalPointer.
    return Index.isValid() ? static_cast<TSprig*>(Index.internalPointer()) : nullptr;
}

QModelIndex TSprigTreeModel::IndexOf(TSprig* ASprig) const
{
    if (!ASprig || !FRoot)
        return {};
    // The root is row 0 under the invisible top; other sprigs use their position among their
    // siblings.
    if (ASprig == FRoot)
        return createIndex(0, 0, ASprig);
    return createIndex(ASprig->Index(), 0, ASprig);
}

QModelIndex TSprigTreeModel::index(int Row, int Column, const QModelIndex& Parent) const
{
    if (!FRoot || Column != 0 || Row < 0)
        return {};
    // The top level has exactly one row, the root.
    if (!Parent.isValid())
        return Row == 0 ? createIndex(0, 0, FRoot) : QModelIndex();
    TSprig* child = SprigOf(Parent)->GetItem(Row);
    return child ? createIndex(Row, 0, child) : QModelIndex();
}

QModelIndex TSprigTreeModel::parent(const QModelIndex& Child) const
{
    TSprig* s = SprigOf(Child);
    return s && s->Parent() ? IndexOf(s->Parent()) : QModelIndex();
}

int TSprigTreeModel::rowCount(const QModelIndex& Parent) const
{
    if (!FRoot)
        return 0;
    if (!Parent.isValid())
        return 1;
    // A sprig's rows are its children.
    return SprigOf(Parent)->Count();
}

int TSprigTreeModel::columnCount(const QModelIndex&) const { return 1; }

QVariant TSprigTreeModel::data(const QModelIndex& Index, int Role) const
{
    TSprig* s = SprigOf(Index);
    if (!s)
        return {};
    switch (Role) {
    // The stored caption is used when present; otherwise a shortened fresh caption.
    case Qt::DisplayRole: return s->CachedCaption().isEmpty() ? TSprig::ShortenCaption(s->Caption()) : s->CachedCaption();
    case Qt::ToolTipRole: return s->Hint();
    case Qt::ForegroundRole: return s->Ghosted() ? QVariant(QColor(Qt::gray)) : QVariant();
    case ImageIndexRole: return s->GetImageIndex();
    default: return {};
    }
}

// ---------------------------------------------------------------------------------------
// Start-up

void InitializeTreeIntf()
{
    // Registers FreeSprigTypeGroup so releasing an editor group reaches both registries; the
    // image-index map is created once.
    AttachEditorGroupReleaser(&FreeSprigTypeGroup);
    SprigClipboardFormat = QStringLiteral("Halbrook.Sprig");
    if (!ImageIndexes())
        ImageIndexes() = std::make_unique<QHash<const TClassInfo*, int>>();
}

void FinalizeTreeIntf()
{
    // The registries are moved into locals, so they are freed at the end of this function, after
    // the releaser is detached.
    ImageIndexes().reset();
    auto types = std::move(SprigTypesVar());
    auto roots = std::move(RootSprigTypesVar());
    DetachEditorGroupReleaser(&FreeSprigTypeGroup);
    SprigGlyphCopyHook = nullptr;
}
