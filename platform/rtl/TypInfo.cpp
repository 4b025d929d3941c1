/*
 * Builds and queries run-time type information: shared descriptors of the basic types, factories
 * for enumeration, set, integer, string, float and method types, per-class property tables, and
 * functions that read and write a published property through its getter and setter. A TClassInfo
 * holds its own properties, and Finish merges them with the parent's finished list, which
 * FindProperty, GetPropInfo and GetPropList then search. Enumeration and set values go through
 * GetEnumName, GetEnumValue, SetToString and StringToSet. Classes are found by name through a
 * process-wide table that RegisterClass fills.
 */
#include "rtl/TypInfo.h"

#include <QHash>
#include <algorithm>

namespace {

// The descriptor is handed out with no owner, so the shared descriptors below live for the whole
// program and every call returns the same pointer.
PTypeInfo Keep(std::unique_ptr<TTypeInfo> t) { return t.release(); }

} // namespace

PTypeInfo TypeInfoInteger()
{
    // A function-local static is built once, on the first call.
    static const PTypeInfo t = Keep(MakeIntegerType("Integer", INT32_MIN, INT32_MAX));
    return t;
}

PTypeInfo TypeInfoCardinal()
{
    static const PTypeInfo t = Keep(MakeIntegerType("Cardinal", 0, UINT32_MAX));
    return t;
}

PTypeInfo TypeInfoInt64()
{
    static const PTypeInfo t = [] {
        auto i = MakeIntegerType("Int64", INT64_MIN, INT64_MAX);
        // Built with the integer factory for its range, then given the Int64 kind.
        i->Kind = TTypeKind::tkInt64;
        return Keep(std::move(i));
    }();
    return t;
}

PTypeInfo TypeInfoBoolean()
{
    static const PTypeInfo t = Keep(MakeEnumType("Boolean", {"False", "True"}));
    return t;
}

PTypeInfo TypeInfoString()
{
    static const PTypeInfo t = Keep(MakeStringType("string"));
    return t;
}

PTypeInfo TypeInfoDouble()
{
    static const PTypeInfo t = [] {
        auto d = std::make_unique<TTypeInfo>();
        d->Kind = TTypeKind::tkFloat;
        d->Name = "Double";
        return Keep(std::move(d));
    }();
    return t;
}

PTypeInfo TypeInfoSingle()
{
    static const PTypeInfo t = Keep(MakeFloatType("Single", TFloatType::ftSingle));
    return t;
}

PTypeInfo TypeInfoExtended()
{
    static const PTypeInfo t = Keep(MakeFloatType("Extended", TFloatType::ftExtended));
    return t;
}

PTypeInfo TypeInfoTDateTime()
{
    static const PTypeInfo t = Keep(MakeFloatType("TDateTime", TFloatType::ftDouble));
    return t;
}

PTypeInfo TypeInfoVariant()
{
    static const PTypeInfo t = [] {
        auto v = std::make_unique<TTypeInfo>();
        v->Kind = TTypeKind::tkVariant;
        v->Name = "Variant";
        return Keep(std::move(v));
    }();
    return t;
}

PTypeInfo TypeInfoChar()
{
    static const PTypeInfo t = [] {
        // A 16-bit code unit range, 0 to 0xFFFF, with kind tkWChar.
        auto c = MakeIntegerType("Char", 0, 0xFFFF);
        c->Kind = TTypeKind::tkWChar;
        return Keep(std::move(c));
    }();
    return t;
}

std::unique_ptr<TTypeInfo> MakeEnumType(const QString& name, const QStringList& members)
{
    auto t = std::make_unique<TTypeInfo>();
    t->Kind = TTypeKind::tkEnumeration;
    t->Name = name;
    t->Names = members;
    t->MinValue = 0;
    // An empty member list gives MaxValue -1.
    t->MaxValue = members.size() - 1;
    return t;
}

std::unique_ptr<TTypeInfo> MakeSetType(const QString& name, PTypeInfo elementType)
{
    auto t = std::make_unique<TTypeInfo>();
    t->Kind = TTypeKind::tkSet;
    t->Name = name;
    // The element type's names are what SetToString and StringToSet use.
    t->CompType = elementType;
    return t;
}

std::unique_ptr<TTypeInfo> MakeIntegerType(const QString& name, int64_t minValue, int64_t maxValue)
{
    auto t = std::make_unique<TTypeInfo>();
    t->Kind = TTypeKind::tkInteger;
    t->Name = name;
    t->MinValue = minValue;
    t->MaxValue = maxValue;
    return t;
}

std::unique_ptr<TTypeInfo> MakeStringType(const QString& name)
{
    auto t = std::make_unique<TTypeInfo>();
    t->Kind = TTypeKind::tkUString;
    t->Name = name;
    return t;
}

std::unique_ptr<TTypeInfo> MakeShortStringType(const QString& name, int maxLength)
{
    auto t = std::make_unique<TTypeInfo>();
    t->Kind = TTypeKind::tkString;
    t->Name = name;
    // The maximum length of a short string is kept in MaxValue.
    t->MaxValue = maxLength;
    return t;
}

std::unique_ptr<TTypeInfo> MakeFloatType(const QString& name, TFloatType floatType)
{
    auto t = std::make_unique<TTypeInfo>();
    t->Kind = TTypeKind::tkFloat;
    t->Name = name;
    t->FloatType = floatType;
    return t;
}

std::unique_ptr<TTypeInfo> MakeMethodType(const QString& name)
{
    auto t = std::make_unique<TTypeInfo>();
    t->Kind = TTypeKind::tkMethod;
    t->Name = name;
    return t;
}

QString GetEnumName(PTypeInfo type, int64_t value)
{
    // A null type or a value outside the names gives an empty text.
    if (!type || value < 0 || value >= type->Names.size())
        return QString();
    return type->Names.at(int(value));
}

int64_t GetEnumValue(PTypeInfo type, const QString& name)
{
    if (!type)
        return -1;
    // The first ASCII case-insensitive match wins; -1 means no type or no such name.
    for (int i = 0; i < type->Names.size(); ++i)
        if (SysUtils::SameText(type->Names.at(i), name))
            return i;
    return -1;
}

QString SetToString(PTypeInfo setType, int64_t value, bool brackets)
{
    QStringList parts;
    PTypeInfo element = setType ? setType->CompType : nullptr;
    // Each set bit names its element: with elements {a, b, c}, the value 5 (bits 0 and 2) gives
    // "[a,c]".
    for (int i = 0; i < 64; ++i)
        if (value & (int64_t(1) << i)) {
            const QString n = GetEnumName(element, i);
            // Bits without a name, or any bit when there is no element type, print as their
            // number.
            parts << (n.isEmpty() ? QString::number(i) : n);
        }
    const QString body = parts.join(',');
    return brackets ? '[' + body + ']' : body;
}

int64_t StringToSet(PTypeInfo setType, const QString& text)
{
    QString s = SysUtils::Trim(text);
    // Brackets and spaces are optional: "[a, c]" and "a,c" both give 5.
    if (s.startsWith('['))
        s = s.mid(1);
    if (s.endsWith(']'))
        s.chop(1);
    int64_t result = 0;
    for (const QString& part : s.split(',', Qt::SkipEmptyParts)) {
        const QString name = SysUtils::Trim(part);
        if (name.isEmpty())
            continue;
        const int64_t v = GetEnumValue(setType ? setType->CompType : nullptr, name);
        // A name that is not an element raises EPropertyError; the set is never partly built.
        if (v < 0 || v >= 64)
            throw EPropertyError(QString("Invalid property element: %1").arg(name));
        result |= int64_t(1) << v;
    }
    return result;
}

TClassInfo::TClassInfo(QString className, const TClassInfo* parent, TComponentFactory factory)
    : FClassName(std::move(className)), FParent(parent), FFactory(std::move(factory))
{
    // The class's own type descriptor points back at it, so a property of class type can reach the
    // class.
    FTypeInfo.Kind = TTypeKind::tkClass;
    FTypeInfo.Name = FClassName;
    FTypeInfo.ClassType = this;
}

bool TClassInfo::InheritsFrom(const TClassInfo* other) const
{
    // A class inherits from itself; the walk follows the parent chain up to the root.
    for (const TClassInfo* c = this; c; c = c->FParent)
        if (c == other)
            return true;
    return false;
}

// Answers nullptr for a class without a factory.
TObject* TClassInfo::Create(TComponent* owner) const { return FFactory ? FFactory(owner) : nullptr; }

PPropInfo TClassInfo::FindProperty(const QString& name) const
{
    for (PPropInfo p : FAll)
        if (SysUtils::SameText(p->Name, name))
            return p;
    return nullptr;
}

void TClassInfo::Finish()
{
    // The parent's merged list is copied, so the parent must be finished first.
    FAll = FParent ? FParent->FAll : std::vector<PPropInfo>();
    for (TPropInfo& p : FOwn) {
        // A redeclared property replaces the ancestor's in place.
        auto same = std::find_if(FAll.begin(), FAll.end(), [&](PPropInfo q) { return SysUtils::SameText(q->Name, p.Name); });
        if (same != FAll.end())
            *same = &p;
        else
            FAll.push_back(&p);
    }
    // NameIndex is the position in the merged list, so a redeclared property takes the ancestor's
    // slot.
    for (TPropInfo& p : FOwn)
        p.NameIndex = int(std::find(FAll.begin(), FAll.end(), &p) - FAll.begin());
}

const TClassInfo* TObject::StaticClassInfo()
{
    // TObject is the root: it has no parent.
    static const TClassInfo* info = TClassInfoBuilder<TObject>("TObject", nullptr).Build();
    return info;
}

namespace {

[[noreturn]] void WrongKind(PPropInfo p)
{
    throw EPropertyError(QString("Invalid property type: %1").arg(p ? p->Name : QString()));
}

template <class F> const F& NeedGetter(PPropInfo p, const F& f)
{
    // The write-only check comes first; a missing accessor for the kind asked for, such as
    // GetStrProp on an ordinal property, then raises "Invalid property type".
    if (p && !p->HasGetter())
        throw EPropWriteOnly(QString("Property %1 is write-only").arg(p->Name));
    if (!p || !f)
        WrongKind(p);
    return f;
}

template <class F> const F& NeedSetter(PPropInfo p, const F& f)
{
    if (p && !p->HasSetter())
        throw EPropReadOnly(QString("Property %1 is read-only").arg(p->Name));
    if (!p || !f)
        WrongKind(p);
    return f;
}

} // namespace

PPropInfo GetPropInfo(const TObject* instance, const QString& name)
{
    return instance ? instance->ClassType()->FindProperty(name) : nullptr;
}

int64_t GetOrdProp(const TObject* instance, PPropInfo p) { return NeedGetter(p, p->GetOrd)(instance); }
void SetOrdProp(TObject* instance, PPropInfo p, int64_t value) { NeedSetter(p, p->SetOrd)(instance, value); }
double GetFloatProp(const TObject* instance, PPropInfo p) { return NeedGetter(p, p->GetFloat)(instance); }
void SetFloatProp(TObject* instance, PPropInfo p, double value) { NeedSetter(p, p->SetFloat)(instance, value); }
QString GetStrProp(const TObject* instance, PPropInfo p) { return NeedGetter(p, p->GetStr)(instance); }
void SetStrProp(TObject* instance, PPropInfo p, const QString& value) { NeedSetter(p, p->SetStr)(instance, value); }
TObject* GetObjectProp(const TObject* instance, PPropInfo p) { return NeedGetter(p, p->GetObj)(instance); }
void SetObjectProp(TObject* instance, PPropInfo p, TObject* value) { NeedSetter(p, p->SetObj)(instance, value); }
TMethod GetMethodProp(const TObject* instance, PPropInfo p) { return NeedGetter(p, p->GetMethod)(instance); }
void SetMethodProp(TObject* instance, PPropInfo p, const TMethod& value) { NeedSetter(p, p->SetMethod)(instance, value); }
QVariant GetVariantProp(const TObject* instance, PPropInfo p) { return NeedGetter(p, p->GetVariant)(instance); }
void SetVariantProp(TObject* instance, PPropInfo p, const QVariant& value)
{
    NeedSetter(p, p->SetVariant)(instance, value);
}

QString GetEnumProp(const TObject* instance, PPropInfo p)
{
    // An ordinal value without a name gives an empty text.
    return GetEnumName(p->PropType, GetOrdProp(instance, p));
}

void SetEnumProp(TObject* instance, PPropInfo p, const QString& value)
{
    // Names match regardless of ASCII case.
    const int64_t v = GetEnumValue(p->PropType, value);
    if (v < 0)
        throw EPropertyError(QString("Invalid enumeration value: %1").arg(value));
    SetOrdProp(instance, p, v);
}

QString GetSetProp(const TObject* instance, PPropInfo p, bool brackets)
{
    return SetToString(p->PropType, GetOrdProp(instance, p), brackets);
}

void SetSetProp(TObject* instance, PPropInfo p, const QString& value)
{
    SetOrdProp(instance, p, StringToSet(p->PropType, value));
}

bool IsStoredProp(const TObject* instance, PPropInfo p) { return p && p->IsStored(instance); }

bool IsDefaultPropValue(const TObject* instance, PPropInfo p)
{
    // The first accessor present decides: an ordinal is default only when it equals Default, never
    // with NoDefault; the other kinds count as default when empty, zero or null, and a property
    // without a getter counts as default.
    if (p->GetOrd)
        return p->Default != TPropInfo::NoDefault && p->GetOrd(instance) == p->Default;
    if (p->GetStr)
        return p->GetStr(instance).isEmpty();
    if (p->GetFloat)
        return p->GetFloat(instance) == 0.0;
    if (p->GetObj)
        return p->GetObj(instance) == nullptr;
    if (p->GetMethod)
        return p->GetMethod(instance).Code == nullptr;
    if (p->GetVariant)
        return !p->GetVariant(instance).isValid();
    return true;
}

std::vector<PPropInfo> GetPropList(const TClassInfo* classInfo, TTypeKinds filter, bool sorted)
{
    std::vector<PPropInfo> result;
    if (!classInfo)
        return result;
    for (PPropInfo p : classInfo->Properties())
        if (filter & KindBit(p->PropType->Kind))
            result.push_back(p);
    if (sorted)
        std::stable_sort(result.begin(), result.end(),
                         [](PPropInfo a, PPropInfo b) { return SysUtils::CompareText(a->Name, b->Name) < 0; });
    return result;
}

namespace {
QHash<QString, const TClassInfo*>& ClassTable()
{
    // Created on first use, so RegisterClass calls from other files' static initializers find the
    // table ready.
    static QHash<QString, const TClassInfo*> table;
    return table;
}
} // namespace

void RegisterClass(const TClassInfo* classInfo)
{
    // Keys are case-sensitive, and registering a name again replaces the earlier class.
    if (classInfo)
        ClassTable().insert(classInfo->ClassName(), classInfo);
}

// Only the exact class name is found; an unknown name gives nullptr.
const TClassInfo* GetClass(const QString& className) { return ClassTable().value(className, nullptr); }
