/*
 * Decides which inspector category a property belongs to and whether it is shown. A filter matches
 * a property name against a case-insensitive wildcard, and optionally also the component's class
 * and the property's type. A category holds filters, tries the newest first and counts its
 * matches. The category list asks each named category in turn and falls back to the Miscellaneous
 * category only when no other category claims the property. A lazily built global list ties this
 * together: registration goes through a hook set by InitializePropertyCategories, and releasing an
 * editor group prunes its filters and categories.
 */
#include "inspector/desktop/PropertyCategories.h"

#include "inspector/DesignEditors.h"

#include <algorithm>

namespace {

// The class group registrations are made in; the run-time library has one group.
constexpr int CurrentGroup = 0;

// True only for class-kind type info that actually carries a class, so ClassType can be
// dereferenced for the inheritance check.
bool IsClassType(PTypeInfo t) { return t && t->Kind == TTypeKind::tkClass && t->ClassType; }

// The type of AClass's published property of that name; nil without one.
PTypeInfo PublishedPropertyType(const TClassInfo* AClass, const QString& Name)
{
    if (!AClass)
        return nullptr;
    PPropInfo p = AClass->FindProperty(Name);
    return p ? p->PropType : nullptr;
}

} // namespace

// ---------------------------------------------------------------------------------------
// Filters

TPropertyFilter::TPropertyFilter(const QString& APropertyName, int AGroup) : FGroup(AGroup)
{
    // An empty name leaves FMask unset, and MatchName then accepts every name; "Font*" would match
    // "FontSize" or "fontcolor".
    if (!APropertyName.isEmpty())
        FMask.emplace(QRegularExpression::wildcardToRegularExpression(APropertyName, QRegularExpression::DefaultWildcardConversion),
                      QRegularExpression::CaseInsensitiveOption);
}

bool TPropertyFilter::MatchName(const QString& APropertyName) const
{
    return !FMask || FMask->match(APropertyName).hasMatch();
}

bool TPropertyFilter::Match(const QString& APropertyName, const IDesignObjectPtr&, const IPropertyPtr&)
{
    return MatchName(APropertyName);
}

TComponentPropertyFilter::TComponentPropertyFilter(const QString& APropertyName, PTypeInfo APropertyType,
                                                   const TClassInfo* AComponentClass)
    : TPropertyFilter(APropertyName, CurrentGroup), FComponentClass(AComponentClass), FPropertyType(APropertyType)
{
}

bool TComponentPropertyFilter::Match(const QString& APropertyName, const TClassInfo* AComponentClass,
                                     PTypeInfo APropertyType) const
{
    // Class and type are each tested only when both sides are set; a class-type property also
    // matches a filter type it inherits from, while any other type must be identical.
    const bool classOk = AComponentClass && FComponentClass && AComponentClass->InheritsFrom(FComponentClass);
    const bool typeOk = APropertyType && FPropertyType &&
        (APropertyType == FPropertyType ||
         (IsClassType(APropertyType) && IsClassType(FPropertyType) &&
          APropertyType->ClassType->InheritsFrom(FPropertyType->ClassType)));
    // The most specific criteria set decide: a component class requires the class, the type if one
    // is set, and the name; a type alone requires the type and the name; neither leaves only the
    // name.
    if (FComponentClass)
        return classOk && (!FPropertyType || typeOk) && MatchName(APropertyName);
    if (FPropertyType)
        return typeOk && MatchName(APropertyName);
    return MatchName(APropertyName);
}

bool TComponentPropertyFilter::Match(const QString& APropertyName, const IDesignObjectPtr& DesignObject,
                                     const IPropertyPtr& AProperty)
{
    // An empty name is taken from the property itself; the type comes from the property, or else
    // from the object's published property of that name.
    const QString name = APropertyName.isEmpty() && AProperty ? AProperty->GetName() : APropertyName;
    auto persistent = Supports<IDesignPersistent>(DesignObject);
    // Objects that are not IDesignPersistent never match a component filter, so a later plain name
    // filter can still claim them.
    if (!persistent)
        return false;
    TPersistent* obj = persistent->Persistent();
    const TClassInfo* cls = obj ? obj->ClassType() : nullptr;
    const PTypeInfo type = AProperty ? AProperty->GetPropType() : PublishedPropertyType(cls, name);
    return Match(name, cls, type);
}

// ---------------------------------------------------------------------------------------
// Categories

TPropertyCategory::TPropertyCategory(const QString& AName) : FGroup(CurrentGroup), FName(AName) {}

TPropertyFilter* TPropertyCategory::Add(std::unique_ptr<TPropertyFilter> AFilter)
{
    // Inserted at the front so the filter registered last is tried first.
    FList.insert(FList.begin(), std::move(AFilter));
    return FList.front().get();
}

void TPropertyCategory::Remove(TPropertyFilter* AFilter)
{
    FList.erase(std::remove_if(FList.begin(), FList.end(), [AFilter](const auto& f) { return f.get() == AFilter; }),
                FList.end());
}

void TPropertyCategory::FreeEditorGroup(int AGroup)
{
    // Walks backwards so erasing an entry does not shift the indices still to be visited.
    for (int i = Count() - 1; i >= 0; --i)
        if (FList[size_t(i)]->Group() == AGroup)
            FList.erase(FList.begin() + i);
}

bool TPropertyCategory::Match(const QString& APropertyName, const TClassInfo* AComponentClass, PTypeInfo APropertyType)
{
    if (!APropertyType && AComponentClass)
        APropertyType = PublishedPropertyType(AComponentClass, APropertyName);
    // Only component filters take part in this class-based match; plain name filters are skipped.
    // The count grows once per matching call, not once per matching filter.
    for (const auto& f : FList)
        if (auto* cf = dynamic_cast<TComponentPropertyFilter*>(f.get());
            cf && cf->Match(APropertyName, AComponentClass, APropertyType)) {
            ++FMatchCount;
            return true;
        }
    return false;
}

bool TPropertyCategory::Match(const QString& APropertyName, const IDesignObjectPtr& DesignObject,
                              const IPropertyPtr& AProperty)
{
    for (const auto& f : FList)
        if (f->Match(APropertyName, DesignObject, AProperty)) {
            ++FMatchCount;
            return true;
        }
    return false;
}

// ---------------------------------------------------------------------------------------
// Category list

TLoadHiddenCategoriesProc LoadHiddenCategoriesProc = nullptr;
TSaveHiddenCategoriesProc SaveHiddenCategoriesProc = nullptr;

QString sMiscellaneousCategoryName() { return QStringLiteral("Miscellaneous"); }

int TPropertyCategoryList::IndexOf(const QString& ACategoryName) const
{
    for (int i = 0; i < Count(); ++i)
        if (FList[size_t(i)]->Name() == ACategoryName)
            return i;
    return -1;
}

TPropertyCategory* TPropertyCategoryList::FindCategory(const QString& ACategoryName)
{
    // Returns the existing category, or creates one that starts hidden when its name is in the
    // saved hidden list; new categories go to the front.
    const int i = IndexOf(ACategoryName);
    if (i >= 0)
        return GetCategory(i);
    auto c = std::make_unique<TPropertyCategory>(ACategoryName);
    c->SetVisible(!FHiddenCategories.contains(ACategoryName));
    FList.insert(FList.begin(), std::move(c));
    return FList.front().get();
}

TPropertyCategory* TPropertyCategoryList::MiscCategory()
{
    if (!FMiscCategory)
        FMiscCategory = FindCategory(sMiscellaneousCategoryName());
    return FMiscCategory;
}

template <class F> bool TPropertyCategoryList::MatchWith(F match)
{
    TPropertyCategory* misc = MiscCategory();
    bool anyMatched = false;
    // Miscellaneous is skipped here and consulted last. A property claimed only by hidden
    // categories stays hidden rather than falling back to Miscellaneous. Every matching category
    // passed on the way to a visible one also counts the match, e.g. a hidden Layout before a
    // visible Visual both count.
    for (const auto& c : FList) {
        if (c.get() == misc)
            continue;
        if (match(*c)) {
            anyMatched = true;
            if (c->Visible())
                return true;
        }
    }
    if (anyMatched)
        return false;
    return match(*misc) && misc->Visible();
}

bool TPropertyCategoryList::Match(const QString& APropertyName, const TClassInfo* AComponentClass, PTypeInfo APropertyType)
{
    if (!APropertyType && AComponentClass)
        APropertyType = PublishedPropertyType(AComponentClass, APropertyName);
    return MatchWith([&](TPropertyCategory& c) { return c.Match(APropertyName, AComponentClass, APropertyType); });
}

bool TPropertyCategoryList::Match(const QString& APropertyName, const IDesignObjectPtr& DesignObject,
                                  const IPropertyPtr& AProperty)
{
    return MatchWith([&](TPropertyCategory& c) { return c.Match(APropertyName, DesignObject, AProperty); });
}

void TPropertyCategoryList::ClearMatches()
{
    for (const auto& c : FList)
        c->ClearMatches();
}

// Only categories that matched since the last ClearMatches change visibility; the result tells
// whether any did.
bool TPropertyCategoryList::ChangeVisibility(TPropertyCategoryVisibleMode AMode, const QStringList& ANames)
{
    bool changed = false;
    for (const auto& c : FList) {
        bool want = true;
        switch (AMode) {
        case TPropertyCategoryVisibleMode::pcvAll: want = true; break;
        case TPropertyCategoryVisibleMode::pcvToggle: want = !c->Visible(); break;
        case TPropertyCategoryVisibleMode::pcvNone: want = false; break;
        case TPropertyCategoryVisibleMode::pcvNotListed: want = !ANames.contains(c->Name()); break;
        case TPropertyCategoryVisibleMode::pcvOnlyListed: want = ANames.contains(c->Name()); break;
        }
        if (c->MatchCount() > 0 && want != c->Visible()) {
            c->SetVisible(want);
            changed = true;
        }
    }
    return changed;
}

void TPropertyCategoryList::FreeEditorGroup(int AGroup)
{
    for (int i = Count() - 1; i >= 0; --i) {
        TPropertyCategory* c = GetCategory(i);
        // Miscellaneous is neither removed nor pruned, so the fallback filters it was given at
        // creation survive every group release.
        if (c == FMiscCategory)
            continue;
        // A category registered in the group goes with all its filters; any other keeps its
        // category and loses only that group's filters.
        if (c->Group() == AGroup)
            FList.erase(FList.begin() + i);
        else
            c->FreeEditorGroup(AGroup);
    }
}

void TPropertyCategoryList::LoadHiddenCategories()
{
    // Without a load hook the previous hidden list is kept and simply reapplied to every category.
    if (LoadHiddenCategoriesProc)
        FHiddenCategories = LoadHiddenCategoriesProc().split(',', Qt::SkipEmptyParts);
    for (const auto& c : FList)
        c->SetVisible(!FHiddenCategories.contains(c->Name()));
}

void TPropertyCategoryList::SaveHiddenCategories()
{
    // The hidden list is rebuilt from the current visibility and handed to the save hook as
    // comma-separated names.
    FHiddenCategories.clear();
    for (const auto& c : FList)
        if (!c->Visible())
            FHiddenCategories << c->Name();
    if (SaveHiddenCategoriesProc)
        SaveHiddenCategoriesProc(FHiddenCategories.join(','));
}

// ---------------------------------------------------------------------------------------
// The global list and its registration

namespace {

std::unique_ptr<TPropertyCategoryList>& GlobalList()
{
    // Function-local static so the list exists only after the first PropertyCategoryList call and
    // can be reset by FinalizePropertyCategories.
    static std::unique_ptr<TPropertyCategoryList> list;
    return list;
}

TPropertyFilter* RegisterPropertyInCategoryImpl(const QString& CategoryName, const TClassInfo* ComponentClass,
                                                PTypeInfo PropertyType, const QString& PropertyName)
{
    // Creates the category on first use; the returned filter is owned by the category.
    return PropertyCategoryList()->FindCategory(CategoryName)->Add(
        std::make_unique<TComponentPropertyFilter>(PropertyName, PropertyType, ComponentClass));
}

void FreePropertyCategoryGroup(int AGroup)
{
    if (GlobalList())
        GlobalList()->FreeEditorGroup(AGroup);
}

} // namespace

TPropertyCategoryList* PropertyCategoryList()
{
    // After FinalizePropertyCategories reset the list, the next call builds a fresh one.
    auto& list = GlobalList();
    if (!list) {
        list = std::make_unique<TPropertyCategoryList>();
        TPropertyCategory* misc = list->MiscCategory();
        // Because Add inserts at the front, the catch-all component filter is tried before this
        // plain one. The plain filter, in group -1, catches design objects that are not
        // IDesignPersistent, which the component filter rejects.
        misc->Add(std::make_unique<TPropertyFilter>(QString(), -1));
        misc->Add(std::make_unique<TComponentPropertyFilter>(QString(), nullptr, nullptr));
        list->LoadHiddenCategories();
    }
    return list.get();
}

bool PropertyCategoryListExists() { return GlobalList() != nullptr; }

TRegisterPropertyInCategoryProc RegisterPropertyInCategoryProc = nullptr;

TPropertyFilter* RegisterPropertyInCategory(const QString& CategoryName, const TClassInfo* ComponentClass,
                                            PTypeInfo PropertyType, const QString& PropertyName)
{
    // Returns nil before InitializePropertyCategories and after FinalizePropertyCategories, when
    // no hook is set.
    return RegisterPropertyInCategoryProc
        ? RegisterPropertyInCategoryProc(CategoryName, ComponentClass, PropertyType, PropertyName)
        : nullptr;
}

void InitializePropertyCategories()
{
    RegisterPropertyInCategoryProc = &RegisterPropertyInCategoryImpl;
    // Lets group release also drop the categories and filters registered in that group.
    AttachEditorGroupReleaser(&FreePropertyCategoryGroup);
}

void FinalizePropertyCategories()
{
    // Detaches the releaser and clears the hook before the list is destroyed, so a later group
    // release or registration does not reach a destroyed list.
    DetachEditorGroupReleaser(&FreePropertyCategoryGroup);
    RegisterPropertyInCategoryProc = nullptr;
    GlobalList().reset();
}
