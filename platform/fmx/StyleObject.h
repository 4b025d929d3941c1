// The tree a FireMonkey style is loaded into: each object has a class of the style schema, an
// optional component name, the properties that were set, and its children in order.
#pragma once

#include "fmx/StyleSchema.h"

#include <QString>
#include <memory>
#include <vector>

class TFmxObject : public TPropertyHolder {
public:
    explicit TFmxObject(const TStyleClass& cls) : TPropertyHolder(cls) {}
    // Raises EClassNotFound for a class the schema does not know.
    explicit TFmxObject(const QString& className) : TFmxObject(TStyleSchema::Instance().Class(className)) {}
    TFmxObject(const TFmxObject&) = delete;
    TFmxObject& operator=(const TFmxObject&) = delete;

    const QString& ClassName() const { return Class().Name(); }

    // The component name ("object Name: TClass"); empty for none. A name that is not a valid
    // identifier raises EComponentError.
    const QString& Name() const { return FName; }
    void SetName(const QString& name);

    // The StyleName property.
    QString StyleName() const { return GetString("StyleName"); }

    TFmxObject* Parent() const { return FParent; }
    int ChildCount() const { return int(FChildren.size()); }
    TFmxObject& Child(int index) const; // EListError out of range
    TFmxObject& AddChild(std::unique_ptr<TFmxObject> child);
    std::unique_ptr<TFmxObject> RemoveChild(int index);

    // The first child (not deeper) whose StyleName equals Name, case ignored.
    TFmxObject* FindStyleResource(const QString& styleName) const;
    // The first object of the class (or a class derived from it), this object first, then
    // its descendants depth first.
    const TFmxObject* FindByClass(const QString& className) const;
    const TFmxObject* FindByClass(const TStyleClass& cls) const;

    // Same class, name and effective property values, and equal children in the same order.
    bool Equals(const TFmxObject& other) const;

private:
    QString FName;
    TFmxObject* FParent = nullptr;
    std::vector<std::unique_ptr<TFmxObject>> FChildren;
};
