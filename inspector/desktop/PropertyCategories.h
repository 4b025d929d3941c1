// Property categories: named lists of filters that group properties, so that an inspector
// can show or hide whole groups of rows.
#pragma once

#include "inspector/DesignIntf.h"

#include <QRegularExpression>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

enum class TPropertyCategoryVisibleMode { pcvAll, pcvToggle, pcvNone, pcvNotListed, pcvOnlyListed };

// Matches a property by a name mask ("*" and "?" wildcards, case ignored); without a name
// every property matches.
class TPropertyFilter {
public:
    TPropertyFilter(const QString& APropertyName, int AGroup);
    virtual ~TPropertyFilter() = default;
    virtual bool Match(const QString& APropertyName, const IDesignObjectPtr& DesignObject, const IPropertyPtr& AProperty);
    bool MatchName(const QString& APropertyName) const;
    int Group() const { return FGroup; }

private:
    std::optional<QRegularExpression> FMask;
    int FGroup;
};

// Also by the class that owns the property and by the property's type.
class TComponentPropertyFilter : public TPropertyFilter {
public:
    TComponentPropertyFilter(const QString& APropertyName, PTypeInfo APropertyType, const TClassInfo* AComponentClass);
    using TPropertyFilter::Match;
    bool Match(const QString& APropertyName, const TClassInfo* AComponentClass, PTypeInfo APropertyType) const;
    bool Match(const QString& APropertyName, const IDesignObjectPtr& DesignObject, const IPropertyPtr& AProperty) override;
    const TClassInfo* ComponentClass() const { return FComponentClass; }
    PTypeInfo PropertyType() const { return FPropertyType; }

private:
    const TClassInfo* FComponentClass;
    PTypeInfo FPropertyType;
};

class TPropertyCategory {
public:
    explicit TPropertyCategory(const QString& AName);
    TPropertyFilter* Add(std::unique_ptr<TPropertyFilter> AFilter); // at the head
    void Remove(TPropertyFilter* AFilter);
    int Count() const { return int(FList.size()); }
    TPropertyFilter* GetFilter(int Index) const { return FList.at(size_t(Index)).get(); }
    void ClearMatches() { FMatchCount = 0; }
    void FreeEditorGroup(int AGroup);
    bool Match(const QString& APropertyName, const TClassInfo* AComponentClass, PTypeInfo APropertyType);
    bool Match(const QString& APropertyName, const IDesignObjectPtr& DesignObject, const IPropertyPtr& AProperty);

    const QString& Name() const { return FName; }
    int MatchCount() const { return FMatchCount; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value) { FVisible = Value; }
    bool Enabled() const { return FEnabled; }
    int Group() const { return FGroup; }

private:
    std::vector<std::unique_ptr<TPropertyFilter>> FList; // newest first
    int FMatchCount = 0;
    bool FEnabled = true;
    int FGroup;
    QString FName;
    bool FVisible = true;
};

// Host procedures loading and saving the hidden category names (comma-separated); none are set
// in this system.
using TLoadHiddenCategoriesProc = QString (*)();
using TSaveHiddenCategoriesProc = void (*)(const QString& Names);
extern TLoadHiddenCategoriesProc LoadHiddenCategoriesProc;
extern TSaveHiddenCategoriesProc SaveHiddenCategoriesProc;

class TPropertyCategoryList {
public:
    int Count() const { return int(FList.size()); }
    TPropertyCategory* GetCategory(int Index) const { return FList.at(size_t(Index)).get(); }
    int IndexOf(const QString& ACategoryName) const; // case-sensitive
    TPropertyCategory* FindCategory(const QString& ACategoryName);
    TPropertyCategory* MiscCategory();
    bool Match(const QString& APropertyName, const TClassInfo* AComponentClass, PTypeInfo APropertyType = nullptr);
    bool Match(const QString& APropertyName, const IDesignObjectPtr& DesignObject, const IPropertyPtr& AProperty);
    void ClearMatches();
    bool ChangeVisibility(TPropertyCategoryVisibleMode AMode, const QStringList& ANames = {});
    void FreeEditorGroup(int AGroup);
    void LoadHiddenCategories();
    void SaveHiddenCategories();
    const QStringList& HiddenCategories() const { return FHiddenCategories; }

private:
    template <class F> bool MatchWith(F match);
    std::vector<std::unique_ptr<TPropertyCategory>> FList; // newest first
    TPropertyCategory* FMiscCategory = nullptr;
    QStringList FHiddenCategories;
};

// The name of the catch-all category.
QString sMiscellaneousCategoryName();

// The global list, created on first use with a catch-all "Miscellaneous" category.
TPropertyCategoryList* PropertyCategoryList();
// Whether the global list exists (nothing in this system registers a category).
bool PropertyCategoryListExists();

// The category registration entry point and its installed hook.
using TRegisterPropertyInCategoryProc = TPropertyFilter* (*)(const QString& CategoryName, const TClassInfo* ComponentClass,
                                                            PTypeInfo PropertyType, const QString& PropertyName);
extern TRegisterPropertyInCategoryProc RegisterPropertyInCategoryProc;
// Nil while the hook is not installed.
TPropertyFilter* RegisterPropertyInCategory(const QString& CategoryName, const TClassInfo* ComponentClass,
                                            PTypeInfo PropertyType, const QString& PropertyName);

// Start-up: installs the registration hook and attaches the group release; shutdown undoes
// both and frees the global list.
void InitializePropertyCategories();
void FinalizePropertyCategories();
