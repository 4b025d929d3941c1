// Run-time type information of published properties: the shared schema of component
// streaming and of the property editors.
#pragma once

#include "rtl/SysUtils.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

// Type kinds in the class library's order (23 entries, unknown to managed record).
enum class TTypeKind : uint8_t {
    tkUnknown, tkInteger, tkChar, tkEnumeration, tkFloat, tkString, tkSet, tkClass, tkMethod,
    tkWChar, tkLString, tkWString, tkVariant, tkArray, tkRecord, tkInterface, tkInt64,
    tkDynArray, tkUString, tkClassRef, tkPointer, tkProcedure, tkMRecord
};
constexpr int TypeKindCount = 23;

// A set of type kinds, bit n for kind n.
using TTypeKinds = uint32_t;
constexpr TTypeKinds KindBit(TTypeKind k) { return TTypeKinds(1) << unsigned(k); }
constexpr TTypeKinds tkAny = (TTypeKinds(1) << TypeKindCount) - 1;
constexpr TTypeKinds tkOrdinal = KindBit(TTypeKind::tkInteger) | KindBit(TTypeKind::tkChar) |
    KindBit(TTypeKind::tkEnumeration) | KindBit(TTypeKind::tkSet) | KindBit(TTypeKind::tkWChar) |
    KindBit(TTypeKind::tkInt64);
constexpr TTypeKinds tkStrings = KindBit(TTypeKind::tkString) | KindBit(TTypeKind::tkLString) |
    KindBit(TTypeKind::tkWString) | KindBit(TTypeKind::tkUString);
constexpr TTypeKinds tkProperties = tkAny & ~(KindBit(TTypeKind::tkMethod) |
    KindBit(TTypeKind::tkUnknown) | KindBit(TTypeKind::tkArray) | KindBit(TTypeKind::tkDynArray));

class TClassInfo;
class TObject;

// Reading a property that has no getter, writing one that has no setter.
class EPropWriteOnly : public EPropertyError {
public:
    using EPropertyError::EPropertyError;
};
class EPropReadOnly : public EPropertyError {
public:
    using EPropertyError::EPropertyError;
};

// Storage of a float type; the text of a value shows as many significant digits as it holds.
enum class TFloatType : uint8_t { ftSingle, ftDouble, ftExtended, ftComp, ftCurr };

// A method pointer: code and data, equal when both are.
struct TMethod {
    void (*Code)() = nullptr;
    void* Data = nullptr;
    friend bool operator==(const TMethod&, const TMethod&) = default;
};

// One type. Named types (TColor, TFontCharset, TFontName, each enumeration) are distinct
// objects; type identity is pointer identity.
struct TTypeInfo {
    TTypeKind Kind = TTypeKind::tkUnknown;
    QString Name;
    int64_t MinValue = 0;                 // ordinal range
    int64_t MaxValue = 0;                 // short strings (tkString): the declared maximum length
    QStringList Names;                    // enumeration members, by ordinal
    const TTypeInfo* CompType = nullptr;  // set: the element enumeration
    const TClassInfo* ClassType = nullptr; // class
    TFloatType FloatType = TFloatType::ftDouble; // float
    // Integer types with named values (TColor, TFontCharset): ident <-> value.
    std::function<bool(int64_t, QString&)> IntToIdent;
    std::function<bool(const QString&, int64_t&)> IdentToInt;

    bool IsOrdinal() const { return (tkOrdinal & KindBit(Kind)) != 0; }
    bool IsString() const { return (tkStrings & KindBit(Kind)) != 0; }
};
using PTypeInfo = const TTypeInfo*;

// Built-in types.
PTypeInfo TypeInfoInteger();   // "Integer", Int32
PTypeInfo TypeInfoCardinal();  // "Cardinal"
PTypeInfo TypeInfoInt64();     // "Int64"
PTypeInfo TypeInfoBoolean();   // "Boolean", enumeration False, True
PTypeInfo TypeInfoString();    // "string", UTF-16
PTypeInfo TypeInfoDouble();    // "Double"
PTypeInfo TypeInfoSingle();    // "Single", held as a C++ float
PTypeInfo TypeInfoExtended();  // "Extended", held as a double here
PTypeInfo TypeInfoTDateTime(); // "TDateTime": days since 1899-12-30, a double
PTypeInfo TypeInfoVariant();   // "Variant", a QVariant
PTypeInfo TypeInfoChar();      // "Char", UTF-16 unit

// Factories for declaring named types once (keep the result in a function-local static).
std::unique_ptr<TTypeInfo> MakeEnumType(const QString& name, const QStringList& members);
std::unique_ptr<TTypeInfo> MakeSetType(const QString& name, PTypeInfo elementType);
std::unique_ptr<TTypeInfo> MakeIntegerType(const QString& name, int64_t minValue, int64_t maxValue);
std::unique_ptr<TTypeInfo> MakeStringType(const QString& name);
std::unique_ptr<TTypeInfo> MakeShortStringType(const QString& name, int maxLength);
std::unique_ptr<TTypeInfo> MakeFloatType(const QString& name, TFloatType floatType);
std::unique_ptr<TTypeInfo> MakeMethodType(const QString& name); // an event type

// The type information of a C++ type that has one; enumerations specialise it beside their
// declaration.
template <class T> PTypeInfo TypeInfoOf();
template <> inline PTypeInfo TypeInfoOf<int32_t>() { return TypeInfoInteger(); }
template <> inline PTypeInfo TypeInfoOf<int64_t>() { return TypeInfoInt64(); }
template <> inline PTypeInfo TypeInfoOf<bool>() { return TypeInfoBoolean(); }
template <> inline PTypeInfo TypeInfoOf<QString>() { return TypeInfoString(); }
template <> inline PTypeInfo TypeInfoOf<double>() { return TypeInfoDouble(); }
template <> inline PTypeInfo TypeInfoOf<float>() { return TypeInfoSingle(); }
template <> inline PTypeInfo TypeInfoOf<QVariant>() { return TypeInfoVariant(); }

// Enumeration and set texts.
QString GetEnumName(PTypeInfo type, int64_t value); // empty when out of range
int64_t GetEnumValue(PTypeInfo type, const QString& name); // -1 when not a member (case ignored)
// Set text as the class library writes it: "[a,b]" with Brackets, else "a,b".
QString SetToString(PTypeInfo setType, int64_t value, bool brackets = true);
int64_t StringToSet(PTypeInfo setType, const QString& text); // raises EPropertyError

// One published property. Accessors exist for the property's representation only:
// ordinals (integers, enumerations, Booleans, sets, characters) as int64_t, floats as
// double, strings as QString, classes as TObject*, method pointers as TMethod, variants as
// QVariant.
struct TPropInfo {
    static constexpr int64_t NoDefault = int64_t(INT32_MIN);

    QString Name;
    PTypeInfo PropType = nullptr;
    int64_t Default = NoDefault; // ordinal default; NoDefault: always written
    int NameIndex = 0;           // position among the class's published properties
    std::function<int64_t(const TObject*)> GetOrd;
    std::function<void(TObject*, int64_t)> SetOrd;
    std::function<double(const TObject*)> GetFloat;
    std::function<void(TObject*, double)> SetFloat;
    std::function<QString(const TObject*)> GetStr;
    std::function<void(TObject*, const QString&)> SetStr;
    std::function<TObject*(const TObject*)> GetObj;
    std::function<void(TObject*, TObject*)> SetObj;
    std::function<TMethod(const TObject*)> GetMethod;
    std::function<void(TObject*, const TMethod&)> SetMethod;
    std::function<QVariant(const TObject*)> GetVariant;
    std::function<void(TObject*, const QVariant&)> SetVariant;
    std::function<bool(const TObject*)> StoredFn; // empty: stored

    bool HasGetter() const { return GetOrd || GetFloat || GetStr || GetObj || GetMethod || GetVariant; }
    bool HasSetter() const { return SetOrd || SetFloat || SetStr || SetObj || SetMethod || SetVariant; }
    bool IsStored(const TObject* instance) const { return !StoredFn || StoredFn(instance); }
};
using PPropInfo = const TPropInfo*;

using TComponentFactory = std::function<TObject*(class TComponent* owner)>;

// The published interface of one class.
class TClassInfo {
public:
    TClassInfo(QString className, const TClassInfo* parent, TComponentFactory factory);
    TClassInfo(const TClassInfo&) = delete;
    TClassInfo& operator=(const TClassInfo&) = delete;

    const QString& ClassName() const { return FClassName; }
    const TClassInfo* ClassParent() const { return FParent; }
    PTypeInfo TypeInfo() const { return &FTypeInfo; }
    bool InheritsFrom(const TClassInfo* other) const;
    // Creates an instance (owned by Owner when it is a component); nil for abstract classes.
    TObject* Create(class TComponent* owner = nullptr) const;
    bool CanCreate() const { return bool(FFactory); }

    // Published properties, the ancestors' first, each class's in declaration order.
    const std::vector<PPropInfo>& Properties() const { return FAll; }
    const std::vector<TPropInfo>& OwnProperties() const { return FOwn; }
    PPropInfo FindProperty(const QString& name) const; // case ignored

private:
    template <class C> friend class TClassInfoBuilder;
    void Finish();

    QString FClassName;
    const TClassInfo* FParent;
    TComponentFactory FFactory;
    TTypeInfo FTypeInfo;
    std::vector<TPropInfo> FOwn;
    std::vector<PPropInfo> FAll;
};

// The root of every class with type information.
class TObject {
public:
    virtual ~TObject() = default;
    static const TClassInfo* StaticClassInfo();
    virtual const TClassInfo* ClassType() const { return StaticClassInfo(); }
    QString ClassName() const { return ClassType()->ClassName(); }
    bool InheritsFrom(const TClassInfo* c) const { return ClassType()->InheritsFrom(c); }
    template <class T> bool Is() const { return InheritsFrom(T::StaticClassInfo()); }
};

// In the body of every class with type information.
#define RTL_CLASS_INFO                                                                             \
public:                                                                                            \
    static const TClassInfo* StaticClassInfo();                                                    \
    const TClassInfo* ClassType() const override { return StaticClassInfo(); }

// Safe downcast by type information.
template <class T> T* DynamicCast(TObject* o) { return o && o->Is<T>() ? static_cast<T*>(o) : nullptr; }
template <class T> const T* DynamicCast(const TObject* o)
{
    return o && o->Is<T>() ? static_cast<const T*>(o) : nullptr;
}

// Declares the published properties of class C. Build() is called once, from C's
// StaticClassInfo(), and the result is kept for the life of the program.
template <class C> class TClassInfoBuilder {
public:
    TClassInfoBuilder(const QString& className, const TClassInfo* parent)
    {
        TComponentFactory factory;
        if constexpr (!std::is_abstract_v<C>) {
            if constexpr (std::is_constructible_v<C, class TComponent*>)
                factory = [](class TComponent* owner) -> TObject* { return new C(owner); };
            else if constexpr (std::is_default_constructible_v<C>)
                factory = [](class TComponent*) -> TObject* { return new C(); };
        }
        FInfo = new TClassInfo(className, parent, std::move(factory));
    }

    // A property read by Get and written by Set (Set may be nullptr: read-only). Get and Set
    // are member functions of C or of one of its bases.
    template <class B, class R, class A>
    TClassInfoBuilder& Prop(const QString& name, PTypeInfo type, R (B::*get)() const, void (B::*set)(A))
    {
        static_assert(std::is_base_of_v<B, C>);
        using V = std::decay_t<R>;
        std::function<V(const C*)> g = [get](const C* o) { return V((o->*get)()); };
        std::function<void(C*, V)> s;
        if (set)
            s = [set](C* o, V v) { (o->*set)(static_cast<std::decay_t<A>>(v)); };
        return PropFn<V>(name, type, std::move(g), std::move(s));
    }
    template <class B, class R>
    TClassInfoBuilder& Prop(const QString& name, PTypeInfo type, R (B::*get)() const, std::nullptr_t)
    {
        using V = std::decay_t<R>;
        return PropFn<V>(name, type, [get](const C* o) { return V((o->*get)()); }, {});
    }

    // A property through functions of any shape; an empty Get declares a write-only property.
    template <class V>
    TClassInfoBuilder& PropFn(const QString& name, PTypeInfo type, std::function<V(const C*)> get,
                              std::function<void(C*, V)> set)
    {
        TPropInfo p;
        p.Name = name;
        p.PropType = type;
        if constexpr (std::is_same_v<V, QString>) {
            if (get)
                p.GetStr = [get](const TObject* o) { return get(static_cast<const C*>(o)); };
            if (set)
                p.SetStr = [set](TObject* o, const QString& v) { set(static_cast<C*>(o), v); };
        } else if constexpr (std::is_same_v<V, TMethod>) {
            if (get)
                p.GetMethod = [get](const TObject* o) { return get(static_cast<const C*>(o)); };
            if (set)
                p.SetMethod = [set](TObject* o, const TMethod& v) { set(static_cast<C*>(o), v); };
        } else if constexpr (std::is_same_v<V, QVariant>) {
            if (get)
                p.GetVariant = [get](const TObject* o) { return get(static_cast<const C*>(o)); };
            if (set)
                p.SetVariant = [set](TObject* o, const QVariant& v) { set(static_cast<C*>(o), v); };
        } else if constexpr (std::is_floating_point_v<V>) {
            if (get)
                p.GetFloat = [get](const TObject* o) { return double(get(static_cast<const C*>(o))); };
            if (set)
                p.SetFloat = [set](TObject* o, double v) { set(static_cast<C*>(o), V(v)); };
        } else if constexpr (std::is_pointer_v<V>) {
            if (get)
                p.GetObj = [get](const TObject* o) -> TObject* { return get(static_cast<const C*>(o)); };
            if (set)
                p.SetObj = [set](TObject* o, TObject* v) {
                    using T = std::remove_cv_t<std::remove_pointer_t<V>>;
                    set(static_cast<C*>(o), DynamicCast<T>(v));
                };
        } else {
            static_assert(std::is_integral_v<V> || std::is_enum_v<V>, "unsupported property type");
            if (get)
                p.GetOrd = [get](const TObject* o) { return int64_t(get(static_cast<const C*>(o))); };
            if (set)
                p.SetOrd = [set](TObject* o, int64_t v) { set(static_cast<C*>(o), static_cast<V>(v)); };
        }
        FInfo->FOwn.push_back(std::move(p));
        return *this;
    }

    // Modifiers of the property declared last.
    TClassInfoBuilder& Default(int64_t value)
    {
        FInfo->FOwn.back().Default = value;
        return *this;
    }
    TClassInfoBuilder& Stored(std::function<bool(const C*)> stored)
    {
        FInfo->FOwn.back().StoredFn = [stored](const TObject* o) { return stored(static_cast<const C*>(o)); };
        return *this;
    }
    TClassInfoBuilder& NotStored()
    {
        FInfo->FOwn.back().StoredFn = [](const TObject*) { return false; };
        return *this;
    }

    const TClassInfo* Build()
    {
        FInfo->Finish();
        return FInfo;
    }

private:
    TClassInfo* FInfo;
};

// Property access by information record; a wrong representation raises EPropertyError, a
// missing getter EPropWriteOnly and a missing setter EPropReadOnly.
PPropInfo GetPropInfo(const TObject* instance, const QString& name); // nil when missing
int64_t GetOrdProp(const TObject* instance, PPropInfo p);
void SetOrdProp(TObject* instance, PPropInfo p, int64_t value);
double GetFloatProp(const TObject* instance, PPropInfo p);
void SetFloatProp(TObject* instance, PPropInfo p, double value);
QString GetStrProp(const TObject* instance, PPropInfo p);
void SetStrProp(TObject* instance, PPropInfo p, const QString& value);
TObject* GetObjectProp(const TObject* instance, PPropInfo p);
void SetObjectProp(TObject* instance, PPropInfo p, TObject* value);
TMethod GetMethodProp(const TObject* instance, PPropInfo p);
void SetMethodProp(TObject* instance, PPropInfo p, const TMethod& value);
QVariant GetVariantProp(const TObject* instance, PPropInfo p);
void SetVariantProp(TObject* instance, PPropInfo p, const QVariant& value);
QString GetEnumProp(const TObject* instance, PPropInfo p);
void SetEnumProp(TObject* instance, PPropInfo p, const QString& value); // raises on a bad name
QString GetSetProp(const TObject* instance, PPropInfo p, bool brackets = false);
void SetSetProp(TObject* instance, PPropInfo p, const QString& value);
bool IsStoredProp(const TObject* instance, PPropInfo p);
// Whether the value equals the declared default (ordinals), is empty (strings), 0 (floats),
// nil (classes, methods) or unassigned (variants): the test the component writer uses to
// leave a property out.
bool IsDefaultPropValue(const TObject* instance, PPropInfo p);

// Published properties of a class whose kinds are in Filter, sorted by name (case ignored)
// when Sorted, else in declaration order.
std::vector<PPropInfo> GetPropList(const TClassInfo* classInfo, TTypeKinds filter = tkProperties,
                                   bool sorted = true);

// Classes that the component reader may create by name.
void RegisterClass(const TClassInfo* classInfo);
const TClassInfo* GetClass(const QString& className); // nil when unknown
