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

TStyleValue::TStyleValue() = default;
TStyleValue::TStyleValue(const TStyleValue&) = default;
TStyleValue::TStyleValue(TStyleValue&&) noexcept = default;
TStyleValue& TStyleValue::operator=(const TStyleValue&) = default;
TStyleValue& TStyleValue::operator=(TStyleValue&&) noexcept = default;
TStyleValue::~TStyleValue() = default;

TStyleValue TStyleValue::String(const QString& s)
{
    TStyleValue v;
    v.Text = s;
    return v;
}

TStyleValue TStyleValue::Integer(int64_t i)
{
    TStyleValue v;
    v.Int = i;
    return v;
}

TStyleValue TStyleValue::Float(double f)
{
    TStyleValue v;
    v.Num[0] = Single(f);
    return v;
}

TStyleValue TStyleValue::Bounds(double l, double t, double r, double b)
{
    TStyleValue v;
    v.Num = {Single(l), Single(t), Single(r), Single(b)};
    return v;
}

TStyleValue TStyleValue::Position(double x, double y)
{
    TStyleValue v;
    v.Num[0] = Single(x);
    v.Num[1] = Single(y);
    return v;
}

TStyleValue TStyleValue::Binary(const QByteArray& bytes)
{
    TStyleValue v;
    v.Bytes = bytes;
    return v;
}

bool operator==(const TStyleValue& a, const TStyleValue& b)
{
    if (a.Text != b.Text || a.Int != b.Int || a.Num != b.Num || a.Bytes != b.Bytes || a.Items.size() != b.Items.size())
        return false;
    for (size_t i = 0; i < a.Items.size(); ++i)
        if (!a.Items[i].SameValues(b.Items[i]))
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
    if (def.Order < 0 || size_t(def.Order) >= all.size() || all[size_t(def.Order)] != &def)
        throw EPropertyError(QString("%1 has no property %2").arg(FClass->Name(), def.Name));
    const auto it = std::lower_bound(FProperties.begin(), FProperties.end(), def.Order,
                                     [](const TStyleProperty& p, int order) { return p.Def->Order < order; });
    if (it != FProperties.end() && it->Def == &def)
        it->Value = std::move(value);
    else
        FProperties.insert(it, TStyleProperty{&def, std::move(value)});
}

void TPropertyHolder::SetValues(std::vector<TStyleProperty>& values)
{
    const auto& all = FClass->Properties();
    for (const TStyleProperty& p : values)
        if (p.Def->Order < 0 || size_t(p.Def->Order) >= all.size() || all[size_t(p.Def->Order)] != p.Def)
            throw EPropertyError(QString("%1 has no property %2").arg(FClass->Name(), p.Def->Name));
    std::sort(values.begin(), values.end(), [](const TStyleProperty& a, const TStyleProperty& b) { return a.Def->Order < b.Def->Order; });
    FProperties.clear();
    FProperties.reserve(values.size());
    for (TStyleProperty& p : values)
        FProperties.push_back(std::move(p));
    values.clear();
}

bool TPropertyHolder::Remove(const TPropertyDef& def)
{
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

QString TPropertyHolder::GetString(const QString& name) const { return Value(Typed(name, TValueKind::String)).Text; }
int64_t TPropertyHolder::GetInteger(const QString& name) const { return Value(Typed(name, TValueKind::Integer)).Int; }
double TPropertyHolder::GetFloat(const QString& name) const { return Value(Typed(name, TValueKind::Float)).Num[0]; }
bool TPropertyHolder::GetBoolean(const QString& name) const { return Value(Typed(name, TValueKind::Boolean)).Int != 0; }
TAlphaColor TPropertyHolder::GetColor(const QString& name) const { return TAlphaColor(Value(Typed(name, TValueKind::Color)).Int); }
int32_t TPropertyHolder::GetCursor(const QString& name) const { return int32_t(Value(Typed(name, TValueKind::Cursor)).Int); }
TBoundsF TPropertyHolder::GetBounds(const QString& name) const { return Value(Typed(name, TValueKind::Bounds)).AsBounds(); }
TPointF TPropertyHolder::GetPosition(const QString& name) const { return Value(Typed(name, TValueKind::Position)).AsPoint(); }
QByteArray TPropertyHolder::GetBinary(const QString& name) const { return Value(Typed(name, TValueKind::Binary)).Bytes; }

const std::vector<TCollectionItem>& TPropertyHolder::GetItems(const QString& name) const
{
    return Value(Typed(name, TValueKind::Collection)).Items;
}

QString TPropertyHolder::GetEnum(const QString& name) const
{
    const TPropertyDef& def = Typed(name, TValueKind::Enum);
    return def.Type->Members.value(int(Value(def).Int));
}

QStringList TPropertyHolder::GetSet(const QString& name) const
{
    const TPropertyDef& def = Typed(name, TValueKind::Set);
    const int64_t bits = Value(def).Int;
    QStringList out;
    for (int i = 0; i < def.Type->Members.size(); ++i)
        if (bits & (int64_t(1) << i))
            out << def.Type->Members[i];
    return out;
}

bool TPropertyHolder::SameValues(const TPropertyHolder& other) const
{
    if (FClass != other.FClass)
        return false;
    for (const TStyleProperty& p : FProperties)
        if (!(p.Value == other.Value(*p.Def)))
            return false;
    for (const TStyleProperty& p : other.FProperties)
        if (!(p.Value == Value(*p.Def)))
            return false;
    return true;
}
