/*
 * Stores style values in a union tagged by TForm and keeps an object's or item's properties in a
 * vector sorted by schema order. Integers and values that fit in four floats live inline. Text,
 * bytes and items are built in place in the union. Numbers a float cannot hold exactly go to a
 * heap array that this value owns. TPropertyHolder finds a set property by binary search on
 * TPropertyDef::Order, falls back to the definition's default, and its typed getters reject a
 * property whose kind differs from the one asked for.
 */
#include "fmx/StyleValue.h"

#include "fmx/StyleSchema.h"
#include "rtl/SysUtils.h"

#include <algorithm>

namespace {

// V rounded to single precision, as the class library keeps it. Kept out of line: g++ 12 at -O2
// vectorises two neighbouring roundings into a plain copy of both values, dropping them.
[[gnu::noinline]] double Single(double v) { return double(float(v)); }

} // namespace

// --- TStyleValue

TStyleValue& TStyleValue::operator=(const TStyleValue& other)
{
    if (this != &other) {
        TStyleValue copy(other); // a value may be assigned a part of itself (an item's value)
        // MoveFrom builds its member over the union without destroying what was there, so the form
        // this value held has to be freed first.
        Reset();
        MoveFrom(copy);
    }
    return *this;
}

void TStyleValue::MoveAssign(TStyleValue& other) noexcept
{
    if (this != &other) {
        // Frees this value's own text, bytes, items or number array before taking over Other's.
        Reset();
        MoveFrom(other);
    }
}

void TStyleValue::Reset() noexcept
{
    // Only the forms that own memory or have a destructor need freeing; Int and Floats are plain
    // bits. Zeroing FInt afterwards leaves the union's first eight bytes clear in the None form.
    switch (FForm) {
    case TForm::None:
    case TForm::Int:
    case TForm::Floats: break;
    case TForm::Doubles: delete FDoubles; break;
    case TForm::Text: FText.~QString(); break;
    case TForm::Bytes: FBytes.~QByteArray(); break;
    case TForm::Items: FItems.~vector(); break;
    }
    FForm = TForm::None;
    FInt = 0;
}

void TStyleValue::CopyFrom(const TStyleValue& other)
{
    // The union must hold nothing that needs freeing, since each case constructs over it. A
    // Doubles array is copied, not shared, so each value frees only its own.
    switch (other.FForm) {
    case TForm::None:
    case TForm::Int: FInt = other.FInt; break;
    case TForm::Floats: FFloats = other.FFloats; break;
    case TForm::Doubles: FDoubles = new std::array<double, 4>(*other.FDoubles); break;
    case TForm::Text: new (&FText) QString(other.FText); break;
    case TForm::Bytes: new (&FBytes) QByteArray(other.FBytes); break;
    case TForm::Items: new (&FItems) std::vector<TCollectionItem>(other.FItems); break;
    }
    FForm = other.FForm;
}

// Leaves Other empty.
void TStyleValue::MoveFrom(TStyleValue& other) noexcept
{
    // The form is saved first because the Doubles case marks Other as None, which keeps
    // other.Reset() from deleting the array this value now owns. For the other forms, Reset
    // destroys Other's moved-from member.
    const TForm form = other.FForm;
    switch (form) {
    case TForm::None:
    case TForm::Int: FInt = other.FInt; break;
    case TForm::Floats: FFloats = other.FFloats; break;
    case TForm::Doubles:
        FDoubles = other.FDoubles;
        other.FForm = TForm::None; // the numbers are this value's now
        break;
    case TForm::Text: new (&FText) QString(std::move(other.FText)); break;
    case TForm::Bytes: new (&FBytes) QByteArray(std::move(other.FBytes)); break;
    case TForm::Items: new (&FItems) std::vector<TCollectionItem>(std::move(other.FItems)); break;
    }
    FForm = form;
    other.Reset();
}

const QString& TStyleValue::Text() const
{
    // A static empty object lets the accessor return a reference that stays valid when the value
    // holds another form.
    static const QString none;
    return FForm == TForm::Text ? FText : none;
}

const QByteArray& TStyleValue::Bytes() const
{
    static const QByteArray none;
    return FForm == TForm::Bytes ? FBytes : none;
}

const std::vector<TCollectionItem>& TStyleValue::Items() const
{
    static const std::vector<TCollectionItem> none;
    return FForm == TForm::Items ? FItems : none;
}

void TStyleValue::SetText(QString s) { Hold(TForm::Text, FText, std::move(s)); }

// A number set the Floats form only if every one of the four round-trips through float unchanged.
// For example {1.5, 2, 0, 0} is kept inline, while {0.1, 0, 0, 0} needs the heap array because
// float(0.1) differs from 0.1.
void TStyleValue::SetNum(const std::array<double, 4>& n)
{
    std::array<float, 4> floats;
    bool exact = true;
    for (size_t i = 0; i < n.size(); ++i) {
        floats[i] = float(n[i]);
        exact = exact && Single(n[i]) == n[i];
    }
    if (exact) {
        if (!Simple())
            Reset();
        FFloats = floats;
        FForm = TForm::Floats;
    } else if (FForm == TForm::Doubles) {
        *FDoubles = n;
    } else {
        // The array is allocated before Reset, so a failed allocation leaves the old value as it
        // was.
        auto* doubles = new std::array<double, 4>(n);
        Reset();
        FDoubles = doubles;
        FForm = TForm::Doubles;
    }
}

void TStyleValue::SetNum(size_t index, double v)
{
    Q_ASSERT(index < 4);
    // Num gives zeros for a value that holds no numbers. Setting index 1 to 3 on an empty value
    // therefore gives {0, 3, 0, 0}.
    std::array<double, 4> n = Num();
    n[index] = v;
    SetNum(n);
}

void TStyleValue::SetBytes(QByteArray bytes) { Hold(TForm::Bytes, FBytes, std::move(bytes)); }

void TStyleValue::SetItems(std::vector<TCollectionItem> items) { Hold(TForm::Items, FItems, std::move(items)); }

TStyleValue TStyleValue::String(QString s)
{
    TStyleValue v;
    v.SetText(std::move(s));
    return v;
}

TStyleValue TStyleValue::Integer(int64_t i)
{
    TStyleValue v;
    v.SetInt(i);
    return v;
}

TStyleValue TStyleValue::Float(double f)
{
    TStyleValue v;
    // Rounding first makes every number fit a float exactly, so values built here always take the
    // inline Floats form, unlike SetNum, which keeps the numbers as given.
    v.SetNum({Single(f), 0, 0, 0});
    return v;
}

TStyleValue TStyleValue::Bounds(double l, double t, double r, double b)
{
    TStyleValue v;
    v.SetNum({Single(l), Single(t), Single(r), Single(b)});
    return v;
}

TStyleValue TStyleValue::Position(double x, double y)
{
    TStyleValue v;
    v.SetNum({Single(x), Single(y), 0, 0});
    return v;
}

TStyleValue TStyleValue::Binary(QByteArray bytes)
{
    TStyleValue v;
    v.SetBytes(std::move(bytes));
    return v;
}

TStyleValue TStyleValue::Collection(std::vector<TCollectionItem> items)
{
    TStyleValue v;
    v.SetItems(std::move(items));
    return v;
}

bool operator==(const TStyleValue& a, const TStyleValue& b)
{
    // Every accessor gives its empty result for a form the value does not hold, so values of
    // different forms can compare equal. None, Integer(0) and Float(0) are all equal, and Floats
    // and Doubles forms holding the same numbers are equal too.
    if (a.Text() != b.Text() || a.Int() != b.Int() || a.Num() != b.Num() || a.Bytes() != b.Bytes()
        || a.Items().size() != b.Items().size())
        return false;
    // Items are compared by their effective values, so an item property left unset matches one set
    // to its default.
    for (size_t i = 0; i < a.Items().size(); ++i)
        if (!a.Items()[i].SameValues(b.Items()[i]))
            return false;
    return true;
}

// --- TPropertyHolder

const TPropertyDef& TPropertyHolder::Def(const QString& name) const
{
    if (const TPropertyDef* def = FClass->Property(name))
        return *def;
    throw EPropertyError(QString("%1 has no property %2").arg(FClass->Name(), name));
}

const TStyleValue* TPropertyHolder::Find(const TPropertyDef& def) const
{
    // FProperties is sorted by Order, so lower_bound finds the only place the definition could be.
    // The pointer check then confirms it is this very definition rather than another one with the
    // same position.
    const auto it = std::lower_bound(FProperties.begin(), FProperties.end(), def.Order,
                                     [](const TStyleProperty& p, int order) { return p.Def->Order < order; });
    return it != FProperties.end() && it->Def == &def ? &it->Value : nullptr;
}

const TStyleValue* TPropertyHolder::Find(const QString& name) const
{
    const TPropertyDef* def = FClass->Property(name);
    return def ? Find(*def) : nullptr;
}

const TStyleValue& TPropertyHolder::Value(const TPropertyDef& def) const
{
    const TStyleValue* v = Find(def);
    return v ? *v : def.Default;
}

void TPropertyHolder::SetValue(const TPropertyDef& def, TStyleValue value)
{
    const auto& all = FClass->Properties();
    // Order indexes the class's full property list, parent's first. Requiring that slot to hold
    // Def proves Def belongs to this class, so ordering by Order stays consistent.
    if (def.Order < 0 || size_t(def.Order) >= all.size() || all[size_t(def.Order)] != &def)
        throw EPropertyError(QString("%1 has no property %2").arg(FClass->Name(), def.Name));
    const auto it = std::lower_bound(FProperties.begin(), FProperties.end(), def.Order,
                                     [](const TStyleProperty& p, int order) { return p.Def->Order < order; });
    // Replacing an existing entry, or inserting at the sorted position, keeps each property at
    // most once and the vector in order.
    if (it != FProperties.end() && it->Def == &def)
        it->Value = std::move(value);
    else
        FProperties.insert(it, TStyleProperty{&def, std::move(value)});
}

void TPropertyHolder::SetValues(std::vector<TStyleProperty>& values)
{
    const auto& all = FClass->Properties();
    // Every entry is checked before anything changes, so an invalid one raises and leaves the
    // holder's properties untouched.
    for (const TStyleProperty& p : values)
        if (p.Def->Order < 0 || size_t(p.Def->Order) >= all.size() || all[size_t(p.Def->Order)] != p.Def)
            throw EPropertyError(QString("%1 has no property %2").arg(FClass->Name(), p.Def->Name));
    // Sorting by Order restores the invariant Find and SetValue rely on.
    std::sort(values.begin(), values.end(), [](const TStyleProperty& a, const TStyleProperty& b) { return a.Def->Order < b.Def->Order; });
    FProperties.clear();
    FProperties.reserve(values.size());
    for (TStyleProperty& p : values)
        FProperties.push_back(std::move(p));
    values.clear();
}

bool TPropertyHolder::Remove(const TPropertyDef& def)
{
    // Remove finds the entry by comparing definition pointers.
    const auto it = std::find_if(FProperties.begin(), FProperties.end(), [&](const TStyleProperty& p) { return p.Def == &def; });
    if (it == FProperties.end())
        return false;
    FProperties.erase(it);
    return true;
}

const TPropertyDef& TPropertyHolder::Typed(const QString& name, TValueKind kind) const
{
    const TPropertyDef& def = Def(name);
    if (def.Kind != kind)
        throw EPropertyError(QString("Property %1 of %2 has another type").arg(def.Name, FClass->Name()));
    return def;
}

QString TPropertyHolder::GetString(const QString& name) const { return Value(Typed(name, TValueKind::String)).Text(); }
int64_t TPropertyHolder::GetInteger(const QString& name) const { return Value(Typed(name, TValueKind::Integer)).Int(); }
double TPropertyHolder::GetFloat(const QString& name) const { return Value(Typed(name, TValueKind::Float)).Num()[0]; }
bool TPropertyHolder::GetBoolean(const QString& name) const { return Value(Typed(name, TValueKind::Boolean)).Int() != 0; }
// The stored integer is converted to TAlphaColor with a plain cast.
TAlphaColor TPropertyHolder::GetColor(const QString& name) const { return TAlphaColor(Value(Typed(name, TValueKind::Color)).Int()); }
int32_t TPropertyHolder::GetCursor(const QString& name) const { return int32_t(Value(Typed(name, TValueKind::Cursor)).Int()); }
TBoundsF TPropertyHolder::GetBounds(const QString& name) const { return Value(Typed(name, TValueKind::Bounds)).AsBounds(); }
TPointF TPropertyHolder::GetPosition(const QString& name) const { return Value(Typed(name, TValueKind::Position)).AsPoint(); }
QByteArray TPropertyHolder::GetBinary(const QString& name) const { return Value(Typed(name, TValueKind::Binary)).Bytes(); }

const std::vector<TCollectionItem>& TPropertyHolder::GetItems(const QString& name) const
{
    return Value(Typed(name, TValueKind::Collection)).Items();
}

QString TPropertyHolder::GetEnum(const QString& name) const
{
    const TPropertyDef& def = Typed(name, TValueKind::Enum);
    // QStringList::value returns an empty string for an index outside the member list, so an
    // unknown enum index reads as "".
    return def.Type->Members.value(int(Value(def).Int()));
}

QStringList TPropertyHolder::GetSet(const QString& name) const
{
    const TPropertyDef& def = Typed(name, TValueKind::Set);
    const int64_t bits = Value(def).Int();
    QStringList out;
    // Bit i stands for member i. For example, bits 5 with members a, b, c gives a and c; bits
    // beyond the member count are ignored.
    for (int i = 0; i < def.Type->Members.size(); ++i)
        if (bits & (int64_t(1) << i))
            out << def.Type->Members[i];
    return out;
}

bool TPropertyHolder::SameValues(const TPropertyHolder& other) const
{
    // Classes are compared by identity, since each schema class is one object.
    if (FClass != other.FClass)
        return false;
    // Each side's set properties are compared with the other side's effective values. Properties
    // set on neither side both read their defaults, and a property set to its default equals one
    // left unset.
    for (const TStyleProperty& p : FProperties)
        if (!(p.Value == other.Value(*p.Def)))
            return false;
    for (const TStyleProperty& p : other.FProperties)
        if (!(p.Value == Value(*p.Def)))
            return false;
    return true;
}
