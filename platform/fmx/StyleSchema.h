// The classes of FireMonkey style objects this system reads and writes, each with its
// published properties: name, kind of value, default, and the members of enumerations and
// sets. Class and property names are matched without regard to case.
#pragma once

#include "fmx/StyleValue.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

// An enumeration (also the member list of a set type). Members are matched without regard
// to case and written as declared.
struct TEnumType {
    QString Name;
    QStringList Members;
    int IndexOf(const QString& member) const; // -1 when unknown
};

// Binary data the property accepts.
enum class TBinaryFormat {
    Any,
    Png,      // a PNG file
    PathData, // a 32-bit point count, then per point a 32-bit kind (0 to 3) and two 32-bit floats
};

struct TPropertyDef {
    QString Name;                       // the dotted path as written: "Fill.Color", "SourceRect15x"
    TValueKind Kind = TValueKind::String;
    const TEnumType* Type = nullptr;    // Enum and Set
    const TStyleClass* ItemClass = nullptr; // Collection
    TBinaryFormat Format = TBinaryFormat::Any;
    TStyleValue Default;
    int Order = 0;                      // position in the owning class's property list
};

class TStyleClass {
public:
    TStyleClass(QString name, const TStyleClass* parent);
    TStyleClass(const TStyleClass&) = delete;
    TStyleClass& operator=(const TStyleClass&) = delete;

    const QString& Name() const { return FName; }
    const TStyleClass* Parent() const { return FParent; }
    bool InheritsFrom(const TStyleClass& other) const;
    bool InheritsFrom(const QString& className) const;

    // Every property, the parent's first, in the order the writer uses.
    const std::vector<const TPropertyDef*>& Properties() const { return FAll; }
    // The property Name names exactly; nullptr when there is none.
    const TPropertyDef* Property(const QString& name) const;
    // The property a dotted path sets: the property of that name, or a part of a composite
    // ("Margins.Left", "Margins.Rect", "Position.X", "Position.Point"), whose part name is put
    // into Part (empty for a whole property). nullptr when the path names nothing.
    const TPropertyDef* ResolvePath(const QString& path, QString& part) const;

    // Used while the schema is built.
    TPropertyDef& AddProperty(const QString& name, TValueKind kind);

private:
    QString FName;
    const TStyleClass* FParent;
    std::vector<std::unique_ptr<TPropertyDef>> FOwn;
    std::vector<const TPropertyDef*> FAll;
    QHash<QString, const TPropertyDef*> FByLowerName;
};

// The part names of composite values.
bool IsBoundsPart(const QString& part);   // Left, Top, Right, Bottom, Rect
bool IsPositionPart(const QString& part); // X, Y, Point

class TStyleSchema {
public:
    static const TStyleSchema& Instance();

    // A class of style objects; nullptr when unknown.
    const TStyleClass* FindClass(const QString& name) const;
    // Raises EClassNotFound when unknown.
    const TStyleClass& Class(const QString& name) const;
    // Every class of style objects, in registration order.
    std::vector<const TStyleClass*> Classes() const;
    // The item classes of collections (gradient points, bitmap scales, animation keys).
    const TStyleClass* FindItemClass(const QString& name) const;

    TStyleSchema(const TStyleSchema&) = delete;
    TStyleSchema& operator=(const TStyleSchema&) = delete;

private:
    TStyleSchema();
    struct Builder;

    std::vector<std::unique_ptr<TEnumType>> FTypes;
    std::vector<std::unique_ptr<TStyleClass>> FClasses;
    std::vector<std::unique_ptr<TStyleClass>> FItemClasses;
    QHash<QString, const TStyleClass*> FByLowerName;
};
