/*
 * Implements the inspector's property editors for each kind of published property, together with
 * the registries that map properties and selections to editors, and the routine that gathers the
 * properties shared by a selection. A TPropertyEditor holds a shared list of instance and property
 * entries, one per selected object: reads come from entry 0, and writes go to every entry through
 * WriteEntries, which then notifies the designer. FindPropertyEditorClass picks an editor class
 * from the mappers first, then from the registrations, then from the type kind's default.
 * CollectCommonProperties builds one editor per property that every selected object has, lets
 * selection editors filter the rows, and hands each row to a callback.
 */
#include "inspector/DesignEditors.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <algorithm>
#include <array>
#include <cmath>

using namespace DesignEditorsText;

namespace {

[[noreturn]] void RaiseInvalidValue() { throw EDesignPropertyError(SInvalidPropertyValue); }

[[noreturn]] void RaiseOutOfRange(const QString& minText, const QString& maxText)
{
    throw EDesignPropertyError(QString(SOutOfRange).arg(minText, maxText));
}

// True for a non-negative range whose top lies above INT32_MAX but within UINT32_MAX, such as 0 to
// 4294967295; values of such types are shown and range-checked as unsigned 32-bit numbers.
bool IsUnsigned32(PTypeInfo t)
{
    return t && t->MinValue >= 0 && t->MaxValue > INT32_MAX && t->MaxValue <= int64_t(UINT32_MAX);
}

QString BoolIdent(bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); }

} // namespace

// ---------------------------------------------------------------------------------------
// TPropertyEditor

DEFINE_PROPERTY_EDITOR_CLASS(TPropertyEditor, nullptr)

TPropertyEditor::TPropertyEditor(IDesignerPtr ADesigner, int APropCount)
    : FDesigner(std::move(ADesigner)),
      FPropList(std::make_shared<std::vector<TInstProp>>(size_t(std::max(APropCount, 0)))),
      FPropCount(std::max(APropCount, 0))
{
}

// The copy shares the parent's entry list rather than duplicating it, so a nested editor reads and
// writes the same instances as the editor it came from.
TPropertyEditor::TPropertyEditor(const TPropertyEditor& Parent)
    : FDesigner(Parent.FDesigner), FPropList(Parent.FPropList), FPropCount(Parent.FPropCount)
{
}

void TPropertyEditor::SetPropEntry(int Index, TPersistent* AInstance, PPropInfo APropInfo)
{
    // Entries can only be filled inside the count fixed at construction; a negative count given to
    // the constructor was already clamped to zero.
    if (Index < 0 || Index >= FPropCount)
        throw EListError(QString("List index out of bounds (%1)").arg(Index));
    (*FPropList)[size_t(Index)] = TInstProp{AInstance, APropInfo};
}

const TInstProp& TPropertyEditor::Entry(int Index) const
{
    if (Index < 0 || Index >= FPropCount)
        throw EListError(QString("List index out of bounds (%1)").arg(Index));
    return (*FPropList)[size_t(Index)];
}

bool TPropertyEditor::HasSetter() const
{
    // Entry(0) throws EListError when there are no entries, so this needs at least one entry.
    const TInstProp& e = Entry(0);
    return e.PropInfo && e.PropInfo->HasSetter();
}

void TPropertyEditor::NotifyModified()
{
    if (FDesigner)
        FDesigner->Modified();
}

template <class F> void TPropertyEditor::WriteEntries(F Write, bool SettableOnly)
{
    // Counts the entries actually written, so the handler can tell a refused first write from a
    // partial one.
    int written = 0;
    try {
        // Entries are written in index order, and the designer is notified once after the last
        // write rather than once per entry.
        for (int i = 0; i < FPropCount; ++i) {
            const TInstProp& e = Entry(i);
            if (!SettableOnly || e.PropInfo->HasSetter()) {
                Write(e);
                ++written;
            }
        }
    } catch (...) {
        // The entries written so far keep their values: tell the designer before the error
        // goes on to the caller (a refused first write changed nothing). A failing notice must
        // not hide the write's own error.
        if (written > 0) {
            try {
                NotifyModified();
            } catch (...) {
            }
        }
        throw;
    }
    NotifyModified();
}

// The base editor counts as equal only with a single entry; the typed editors below override this
// and compare the values they read from each entry.
bool TPropertyEditor::AllEqual() { return FPropCount == 1; }

// Needs at least one entry, because HasSetter reads entry 0, and the property must be writable.
bool TPropertyEditor::AutoFill() { return FPropCount > 0 && HasSetter(); }

void TPropertyEditor::Edit()
{
    if (!AutoFill())
        return;
    // The editor's own value list, sorted and cut down to one copy of each text when the editor
    // asks for a sorted list.
    QStringList values;
    GetValues([&values](const QString& s) { values << s; });
    if (GetAttributes().Contains(paSortList)) {
        // A sorted list keeps one of equal texts, as the class library's sorted string list.
        std::stable_sort(values.begin(), values.end(),
                         [](const QString& a, const QString& b) { return SysUtils::CompareText(a, b) < 0; });
        // std::unique only drops neighbours, so it depends on the sort just before it having
        // placed equal texts side by side.
        values.erase(std::unique(values.begin(), values.end(),
                                 [](const QString& a, const QString& b) { return SysUtils::SameText(a, b); }),
                     values.end());
    }
    if (values.isEmpty())
        return;
    const QString current = GetValue();
    int index = -1;
    // The current text is matched case-insensitively, and the first match wins.
    for (int i = 0; i < values.size() && index < 0; ++i)
        if (SysUtils::SameText(values.at(i), current))
            index = i;
    // Advances to the next value and wraps around: with values A, B, C a current B gives C, a
    // current C gives A, and a current text that is not in the list also gives A.
    index = (index < 0 || index + 1 >= values.size()) ? 0 : index + 1;
    SetValue(values.at(index));
}

bool TPropertyEditor::HasEditedInstance(TPersistent* Instance)
{
    for (int i = 0; i < FPropCount; ++i)
        if (Entry(i).Instance == Instance)
            return true;
    return false;
}

TPropertyAttributes TPropertyEditor::GetAttributes()
{
    // Every editor allows multiple selection and reverting; a property without a setter is also
    // marked read-only both for editing and for display.
    TPropertyAttributes result{paMultiSelect, paRevertable};
    if (!HasSetter())
        result += TPropertyAttributes{paReadOnly, paDisplayReadOnly};
    return result;
}

// The base limit on the length of edited text; TStringProperty narrows it for short strings with a
// declared maximum.
int TPropertyEditor::GetEditLimit() { return 2047; }

namespace {

// The value text for editing, or why there is none; True when it may be edited.
template <class F> bool ValueForEdit(F Read, bool Settable, QString& Value)
{
    try {
        // Any text is returned only for a settable property; a read that throws leaves its
        // explanation in Value and returns false.
        Value = Read();
        return Settable;
    } catch (const EPropWriteOnly&) {
        // A write-only property shows the not-available text in place of a value.
        Value = SNotAvailable;
    } catch (const Exception& e) {
        // Any other library exception shows its message in parentheses; exceptions that do not
        // derive from Exception pass on to the caller.
        Value = QString("(%1)").arg(e.Message());
    }
    return false;
}

} // namespace

bool TPropertyEditor::GetValueForEdit(QString& Value)
{
    return ValueForEdit([this] { return GetValue(); }, HasSetter(), Value);
}

bool TPropertyEditor::GetValueForEditW(QString& Value)
{
    return ValueForEdit([this] { return GetValueW(); }, HasSetter(), Value);
}

QString TPropertyEditor::GetName() { return Entry(0).PropInfo->Name; }

PPropInfo TPropertyEditor::GetPropInfo() { return Entry(0).PropInfo; }

PTypeInfo TPropertyEditor::GetPropType() { return Entry(0).PropInfo->PropType; }

TTypeKind TPropertyEditor::GetKind() { return GetPropType()->Kind; }

// Editors that do not override GetValue show the unknown-value text.
QString TPropertyEditor::GetValue() { return SUnknown; }

QString TPropertyEditor::GetValueW() { return SUnknown; }

// When the entries hold different values, the visual text is empty.
QString TPropertyEditor::GetVisualValue() { return AllEqual() ? GetValue() : QString(); }

TPersistent* TPropertyEditor::GetComponent(int Index) const { return Entry(Index).Instance; }

QString TPropertyEditor::GetPrivateDirectory() { return FDesigner ? FDesigner->GetPrivateDirectory() : QString(); }

void TPropertyEditor::Revert()
{
    if (!FDesigner)
        return;
    // Each entry is reverted on its own instance, in entry order; without a designer nothing is
    // reverted.
    for (int i = 0; i < FPropCount; ++i)
        FDesigner->Revert(Entry(i).Instance, Entry(i).PropInfo);
}

// No component here asks for a property-availability check.
bool TPropertyEditor::ValueAvailable() { return true; }

namespace {

// The component writer's default test: properties it never writes (no getter, or read-only
// and not an object) count as default.
bool IsDefaultForWriter(const TObject* instance, PPropInfo p)
{
    // Without a getter the writer cannot read the value, so the property is never written and
    // counts as default.
    if (!p->HasGetter())
        return true;
    if (!p->HasSetter() && p->PropType->Kind != TTypeKind::tkClass)
        return true;
    // For all other properties, the value is compared with the property's declared default.
    return IsDefaultPropValue(instance, p);
}

} // namespace

// The run-time library has no inherited or inline components, so there is never an ancestor
// to compare with: the value is tested against the property's declared default.
bool TPropertyEditor::IsDefaultValue()
{
    // With no designer or no entries the value counts as default; when the entries hold mixed
    // values it never does.
    if (!FDesigner || FPropCount == 0)
        return true;
    if (!AllEqual())
        return false;
    const TInstProp& e = Entry(0);
    // A property that is not stored is never written, so it counts as default whatever its value.
    if (!IsStoredProp(e.Instance, e.PropInfo))
        return true;
    bool result = IsDefaultForWriter(e.Instance, e.PropInfo);
    if (!result && e.PropInfo->PropType->Kind == TTypeKind::tkClass) {
        // An object whose own published properties are all default counts as default.
        if (const TObject* value = GetObjectProp(e.Instance, e.PropInfo)) {
            result = true;
            // Only one level deep: the nested object's own properties are tested with the writer
            // test, not with this whole method.
            for (PPropInfo p : value->ClassType()->Properties())
                if (!IsDefaultForWriter(value, p)) {
                    result = false;
                    break;
                }
        }
    }
    return result;
}

int64_t TPropertyEditor::GetOrdinalValue() { return GetOrdinalValueAt(0); }
// Ordinal and Int64 reads both go through GetOrdProp, so both return the full 64-bit value.
int64_t TPropertyEditor::GetOrdinalValueAt(int Index) { return GetOrdProp(Entry(Index).Instance, Entry(Index).PropInfo); }
void TPropertyEditor::SetOrdinalValue(int64_t Value)
{
    // Every entry is written whether or not it has a setter; only string writes skip entries that
    // lack one.
    WriteEntries([Value](const TInstProp& e) { SetOrdProp(e.Instance, e.PropInfo, Value); });
}

double TPropertyEditor::GetFloatValue() { return GetFloatValueAt(0); }
double TPropertyEditor::GetFloatValueAt(int Index) { return GetFloatProp(Entry(Index).Instance, Entry(Index).PropInfo); }
void TPropertyEditor::SetFloatValue(double Value)
{
    WriteEntries([Value](const TInstProp& e) { SetFloatProp(e.Instance, e.PropInfo, Value); });
}

int64_t TPropertyEditor::GetInt64Value() { return GetInt64ValueAt(0); }
int64_t TPropertyEditor::GetInt64ValueAt(int Index) { return GetOrdProp(Entry(Index).Instance, Entry(Index).PropInfo); }
void TPropertyEditor::SetInt64Value(int64_t Value)
{
    WriteEntries([Value](const TInstProp& e) { SetOrdProp(e.Instance, e.PropInfo, Value); });
}

TMethod TPropertyEditor::GetMethodValue() { return GetMethodValueAt(0); }
TMethod TPropertyEditor::GetMethodValueAt(int Index) { return GetMethodProp(Entry(Index).Instance, Entry(Index).PropInfo); }
void TPropertyEditor::SetMethodValue(const TMethod& Value)
{
    WriteEntries([&Value](const TInstProp& e) { SetMethodProp(e.Instance, e.PropInfo, Value); });
}

QString TPropertyEditor::GetStringValue() { return GetStringValueAt(0); }
QString TPropertyEditor::GetStringValueAt(int Index) { return GetStrProp(Entry(Index).Instance, Entry(Index).PropInfo); }
void TPropertyEditor::SetStringValue(const QString& Value)
{
    // The true argument skips entries without a setter, so a mixed selection writes only its
    // settable strings.
    WriteEntries([&Value](const TInstProp& e) { SetStrProp(e.Instance, e.PropInfo, Value); }, true);
}

QString TPropertyEditor::GetWideStringValue() { return GetWideStringValueAt(0); }
// Wide strings are held as QString as well, so reads and writes simply forward to the string
// accessors.
QString TPropertyEditor::GetWideStringValueAt(int Index) { return GetStringValueAt(Index); }
void TPropertyEditor::SetWideStringValue(const QString& Value) { SetStringValue(Value); }

QVariant TPropertyEditor::GetVariantValue() { return GetVariantValueAt(0); }
QVariant TPropertyEditor::GetVariantValueAt(int Index)
{
    return GetVariantProp(Entry(Index).Instance, Entry(Index).PropInfo);
}
void TPropertyEditor::SetVariantValue(const QVariant& Value)
{
    WriteEntries([&Value](const TInstProp& e) { SetVariantProp(e.Instance, e.PropInfo, Value); });
}

TObject* TPropertyEditor::GetObjectValue() { return GetObjectValueAt(0); }
TObject* TPropertyEditor::GetObjectValueAt(int Index) { return GetObjectProp(Entry(Index).Instance, Entry(Index).PropInfo); }
void TPropertyEditor::SetObjectValue(TObject* Value)
{
    WriteEntries([Value](const TInstProp& e) { SetObjectProp(e.Instance, e.PropInfo, Value); });
}

// ---------------------------------------------------------------------------------------
// Ordinals

DEFINE_PROPERTY_EDITOR_CLASS(TOrdinalProperty, TPropertyEditor::ClassRef())
DEFINE_PROPERTY_EDITOR_CLASS(TIntegerProperty, TOrdinalProperty::ClassRef())
DEFINE_PROPERTY_EDITOR_CLASS(TCharProperty, TOrdinalProperty::ClassRef())
DEFINE_PROPERTY_EDITOR_CLASS(TEnumProperty, TOrdinalProperty::ClassRef())
DEFINE_PROPERTY_EDITOR_CLASS(TSetProperty, TOrdinalProperty::ClassRef())
DEFINE_PROPERTY_EDITOR_CLASS(TWideCharProperty, TOrdinalProperty::ClassRef())

bool TOrdinalProperty::AllEqual()
{
    // Entries count as equal when every entry holds the same ordinal value.
    return EntriesEqual([this](int i) { return GetOrdinalValueAt(i); });
}

QString TIntegerProperty::GetValue()
{
    const int64_t v = GetOrdinalValue();
    // A value that reads back as -1 from a type ranging 0 to 4294967295 is shown through uint32_t
    // as 4294967295.
    if (IsUnsigned32(GetPropType()))
        return QString::number(uint32_t(v));
    return QString::number(v);
}

void TIntegerProperty::SetValue(const QString& Value)
{
    // The text must parse as a 64-bit integer before any range check is made.
    const auto parsed = SysUtils::TryStrToInt64(Value);
    if (!parsed)
        throw EDesignPropertyError(QString(SInvalidInteger).arg(Value));
    const int64_t v = *parsed;
    const PTypeInfo t = GetPropType();
    if (IsUnsigned32(t)) {
        // Reinterpreting as unsigned makes "-1" 2^64-1, whose upper 32 bits are set, so it is
        // rejected; "4294967295" passes the check.
        const uint64_t u = uint64_t(v);
        if ((u >> 32) != 0 || u < uint64_t(t->MinValue) || u > uint64_t(t->MaxValue))
            RaiseOutOfRange(QString::number(t->MinValue), QString::number(t->MaxValue));
    } else if (v < t->MinValue || v > t->MaxValue) {
        // Signed types are checked against the declared bounds, for example -129 against a type
        // ranging -128 to 127.
        RaiseOutOfRange(QString::number(t->MinValue), QString::number(t->MaxValue));
    }
    SetOrdinalValue(v);
}

namespace {

QString CharText(int64_t code)
{
    // Only codes 33 to 127 are shown as themselves; a space (32) shows as "#32" and a tab as "#9",
    // so blanks stay visible.
    if (code >= 33 && code <= 127)
        return QString(QChar(char16_t(code)));
    return QString("#%1").arg(code);
}

// The empty text is 0, one character its code, "#n" the code n.
int64_t ParseCharText(const QString& text, PTypeInfo type)
{
    int64_t code = 0;
    if (text.size() == 1) {
        // A single character stands for its own UTF-16 code: "A" gives 65.
        code = text.at(0).unicode();
    } else if (text.size() > 1) {
        // Longer texts must be "#" followed by an integer: "#9" gives 9, while "AB" or "#x" are
        // rejected as invalid.
        if (text.at(0) != '#')
            RaiseInvalidValue();
        const auto n = SysUtils::TryStrToInt64(text.mid(1));
        if (!n)
            RaiseInvalidValue();
        code = *n;
    }
    // The empty text gives 0, which is still checked against the range, so a type starting at 1
    // rejects it.
    if (code < type->MinValue || code > type->MaxValue)
        RaiseOutOfRange(QString::number(type->MinValue), QString::number(type->MaxValue));
    return code;
}

} // namespace

QString TCharProperty::GetValue() { return CharText(GetOrdinalValue()); }

void TCharProperty::SetValue(const QString& Value) { SetOrdinalValue(ParseCharText(Value, GetPropType())); }

QString TWideCharProperty::GetValue() { return CharText(GetOrdinalValue()); }

QString TWideCharProperty::GetValueW()
{
    const int64_t code = GetOrdinalValue();
    // The wide text shows every code from 33 to 0xFFFF as its character, while GetValue shows
    // anything above 127 as "#n".
    if (code < 33 || code > 0xFFFF)
        return QString("#%1").arg(code);
    return QString(QChar(char16_t(code)));
}

void TWideCharProperty::SetValue(const QString& Value) { SetOrdinalValue(ParseCharText(Value, GetPropType())); }

TPropertyAttributes TEnumProperty::GetAttributes()
{
    // A writable enum offers its names as a list to pick from; a read-only one keeps the sorting
    // but offers no list and cannot be reverted.
    if (HasSetter())
        return {paValueList, paMultiSelect, paSortList, paRevertable};
    return {paMultiSelect, paSortList, paReadOnly, paDisplayReadOnly};
}

QString TEnumProperty::GetValue()
{
    const int64_t v = GetOrdinalValue();
    const PTypeInfo t = GetPropType();
    // Names are looked up only inside the type's range; an out-of-range value, or one whose name
    // is empty, is shown as a number.
    const QString name = (v >= t->MinValue && v <= t->MaxValue) ? GetEnumName(t, v) : QString();
    return name.isEmpty() ? QString::number(v) : name;
}

void TEnumProperty::GetValues(const TGetStrProc& Proc)
{
    const PTypeInfo t = GetPropType();
    // When the minimum is negative, only the names of 0 and 1 are offered, whatever the maximum.
    const int64_t lo = t->MinValue < 0 ? 0 : t->MinValue;
    const int64_t hi = t->MinValue < 0 ? 1 : t->MaxValue;
    for (int64_t v = lo; v <= hi; ++v)
        Proc(GetEnumName(t, v));
}

void TEnumProperty::SetValue(const QString& Value)
{
    const PTypeInfo t = GetPropType();
    const int64_t v = GetEnumValue(t, Value);
    // An unknown name is rejected also where -1 lies inside the type's range.
    if (v < 0 || v < t->MinValue || v > t->MaxValue)
        RaiseInvalidValue();
    // Only a name that maps into the range is written, to every entry.
    SetOrdinalValue(v);
}

TPropertyAttributes TSetProperty::GetAttributes()
{
    // The set's own text is always read-only and is edited through its element rows; display
    // read-only is added only when there is no setter.
    TPropertyAttributes result{paSubProperties, paMultiSelect, paReadOnly, paRevertable};
    if (!HasSetter())
        result += TPropertyAttributes{paDisplayReadOnly};
    return result;
}

QString TSetProperty::GetValue() { return SetToString(GetPropType(), GetOrdinalValue(), true); }

void TSetProperty::GetProperties(const TGetPropProc& Proc)
{
    // A set whose element type is unknown has no element rows.
    const PTypeInfo element = GetPropType()->CompType;
    if (!element)
        return;
    // One element editor per value of the element type, each sharing this editor's entries.
    for (int64_t e = element->MinValue; e <= element->MaxValue; ++e)
        Proc(std::make_shared<TSetElementProperty>(*this, int(e)));
}

// ---------------------------------------------------------------------------------------
// Set elements

TPropertyEditorClass TNestedProperty::ClassRef()
{
    static const TPropertyEditorClassInfo info{"TNestedProperty", TPropertyEditor::ClassRef(), nullptr};
    return &info;
}

TPropertyEditorClass TSetElementProperty::ClassRef()
{
    static const TPropertyEditorClassInfo info{"TSetElementProperty", TNestedProperty::ClassRef(), nullptr};
    return &info;
}

TSetElementProperty::TSetElementProperty(const TPropertyEditor& Parent, int AElement)
    : TNestedProperty(Parent), FElement(AElement)
{
    const PTypeInfo element = GetPropType()->CompType;
    // The bit counts from the element type's minimum: for elements 2 to 5, element 3 is bit 1.
    FBit = int(AElement - (element ? element->MinValue : 0));
}

bool TSetElementProperty::BitOf(int64_t Value) const
{
    // Bits outside 0 to 63 cannot be held in the 64-bit value, so they always read as clear.
    return FBit >= 0 && FBit < 64 && (uint64_t(Value) >> FBit & 1u) != 0;
}

bool TSetElementProperty::AllEqual()
{
    // Entries count as equal when this one bit matches in every entry, even if other elements
    // differ.
    return EntriesEqual([this](int i) { return BitOf(GetOrdinalValueAt(i)); });
}

TPropertyAttributes TSetElementProperty::GetAttributes()
{
    TPropertyAttributes result{paValueList, paMultiSelect, paSortList};
    // A read-only element shows its value but cannot be toggled.
    if (!HasSetter())
        result += TPropertyAttributes{paReadOnly, paDisplayReadOnly};
    return result;
}

QString TSetElementProperty::GetName() { return GetEnumName(GetPropType()->CompType, FElement); }

QString TSetElementProperty::GetValue() { return BoolIdent(BitOf(GetOrdinalValue())); }

void TSetElementProperty::GetValues(const TGetStrProc& Proc)
{
    Proc(BoolIdent(false));
    Proc(BoolIdent(true));
}

void TSetElementProperty::SetValue(const QString& Value)
{
    // An element whose bit lies outside 0 to 63 ignores writes.
    if (FBit < 0 || FBit >= 64)
        return;
    // Any text other than "True", compared case-insensitively, clears the bit.
    const bool on = SysUtils::SameText(Value, BoolIdent(true));
    const uint64_t mask = uint64_t(1) << FBit;
    // Each entry is read and rewritten with only this bit changed, so the other elements of that
    // entry's set keep their values.
    WriteEntries([on, mask](const TInstProp& e) {
        const uint64_t v = uint64_t(GetOrdProp(e.Instance, e.PropInfo));
        SetOrdProp(e.Instance, e.PropInfo, int64_t(on ? (v | mask) : (v & ~mask)));
    });
}

bool TSetElementProperty::IsDefaultValue()
{
    // Whenever the base test already calls the value default, that answer stands.
    if (TNestedProperty::IsDefaultValue())
        return true;
    const TInstProp& e = Entry(0);
    // A constant stored specifier (no stored function): compare this element's bit only.
    if (e.PropInfo->StoredFn)
        return false;
    // With no declared default, the element is compared with an empty set.
    const int64_t def = e.PropInfo->Default == TPropInfo::NoDefault ? 0 : e.PropInfo->Default;
    return BitOf(GetOrdinalValue()) == BitOf(def);
}

// ---------------------------------------------------------------------------------------
// Int64, float, strings

DEFINE_PROPERTY_EDITOR_CLASS(TInt64Property, TPropertyEditor::ClassRef())
DEFINE_PROPERTY_EDITOR_CLASS(TFloatProperty, TPropertyEditor::ClassRef())
DEFINE_PROPERTY_EDITOR_CLASS(TStringProperty, TPropertyEditor::ClassRef())
DEFINE_PROPERTY_EDITOR_CLASS(TComponentNameProperty, TStringProperty::ClassRef())
DEFINE_PROPERTY_EDITOR_CLASS(TWideStringProperty, TPropertyEditor::ClassRef())

bool TInt64Property::AllEqual()
{
    // Entries count as equal when every entry holds the same 64-bit value.
    return EntriesEqual([this](int i) { return GetInt64ValueAt(i); });
}

QString TInt64Property::GetValue() { return QString::number(GetInt64Value()); }

void TInt64Property::SetValue(const QString& Value)
{
    // The whole 64-bit range is accepted, without any check against declared bounds.
    const auto v = SysUtils::TryStrToInt64(Value);
    if (!v)
        throw EDesignPropertyError(QString(SInvalidInteger).arg(Value));
    SetInt64Value(*v);
}

QString FloatToStrGeneral(double Value, int Precision)
{
    // NaN, the infinities and zero are spelled out before any digits are produced.
    if (std::isnan(Value))
        return "NAN";
    if (std::isinf(Value))
        return Value > 0 ? "INF" : "-INF";
    if (Value == 0)
        return "0";
    Precision = std::clamp(Precision, 1, 18);
    // d.ddd...e±x, rounded to Precision digits.
    const QString e = QString::number(Value, 'e', Precision - 1);
    const int ePos = int(e.indexOf('e'));
    const bool negative = e.startsWith('-');
    // Sign, point and exponent are stripped to leave the bare digits, "123450000000000" for the
    // example above.
    QString digits = e.left(ePos).remove('-').remove('.');
    const int exponent = e.mid(ePos + 1).toInt();
    // Trailing zeros are dropped, so "123450000000000" becomes "12345" and "1" stays "1".
    while (digits.size() > 1 && digits.endsWith('0'))
        digits.chop(1);
    QString result;
    // Plain notation is used for exponents from -5 up to one below the precision; anything else
    // uses scientific form, such as 1e20 becoming "1E20".
    if (exponent < Precision && exponent >= -5) {
        if (exponent < 0) {
            // Small values get leading zeros: 0.00012 has exponent -4 and becomes "0." + "000" +
            // "12".
            result = "0." + QString(-exponent - 1, '0') + digits;
        } else if (digits.size() <= exponent + 1) {
            // Integers whose digits end before the point are padded: 1200 has digits "12" and
            // exponent 3, giving "1200".
            result = digits + QString(exponent + 1 - int(digits.size()), '0');
        } else {
            // Otherwise the point goes after exponent + 1 digits, giving "1234" + "." + "5" for
            // the example.
            result = digits.left(exponent + 1) + '.' + digits.mid(exponent + 1);
        }
    } else {
        result = digits.left(1);
        if (digits.size() > 1)
            result += '.' + digits.mid(1);
        result += 'E' + QString::number(exponent);
    }
    return negative ? '-' + result : result;
}

namespace {

// Significant digits of a float type's text. Extended, Comp and Currency are held as doubles
// here, so they show what a double holds.
int FloatPrecision(PTypeInfo t)
{
    // Single-precision types show 7 significant digits and every other float type shows 15.
    return t && t->FloatType == TFloatType::ftSingle ? 7 : 15;
}

} // namespace

bool TFloatProperty::AllEqual()
{
    // Entries count as equal only when their doubles compare exactly equal.
    return EntriesEqual([this](int i) { return GetFloatValueAt(i); });
}

QString TFloatProperty::GetValue() { return FloatToStrGeneral(GetFloatValue(), FloatPrecision(GetPropType())); }

void TFloatProperty::SetValue(const QString& Value)
{
    // Text that does not parse as a float raises the invalid-float error, and nothing is written.
    const auto v = SysUtils::TryStrToFloat(Value);
    if (!v)
        throw EDesignPropertyError(QString(SInvalidFloat).arg(Value));
    SetFloatValue(*v);
}

bool TStringProperty::AllEqual()
{
    return EntriesEqual([this](int i) { return GetStringValueAt(i); });
}

int TStringProperty::GetEditLimit()
{
    const PTypeInfo t = GetPropType();
    // A short string with a declared maximum length limits the edit to that many characters.
    if (t->Kind == TTypeKind::tkString && t->MaxValue > 0)
        return int(t->MaxValue);
    return TPropertyEditor::GetEditLimit();
}

QString TStringProperty::GetValue() { return GetStringValue(); }

void TStringProperty::SetValue(const QString& Value) { SetStringValue(Value); }

// Only paNotNestable: without paMultiSelect the name row is dropped whenever several objects are
// selected, and the filter in TComponentProperty::GetProperties hides it inside nested component
// rows.
TPropertyAttributes TComponentNameProperty::GetAttributes() { return {paNotNestable}; }

bool TWideStringProperty::AllEqual()
{
    // Entries count as equal when every entry holds the same wide string value.
    return EntriesEqual([this](int i) { return GetWideStringValueAt(i); });
}

QString TWideStringProperty::GetValue() { return GetStringValue(); }

QString TWideStringProperty::GetValueW() { return GetWideStringValue(); }

void TWideStringProperty::SetValue(const QString& Value) { SetWideStringValue(Value); }

// ---------------------------------------------------------------------------------------
// Classes and component references

DEFINE_PROPERTY_EDITOR_CLASS(TClassProperty, TPropertyEditor::ClassRef())
DEFINE_PROPERTY_EDITOR_CLASS(TComponentProperty, TPropertyEditor::ClassRef())

TPropertyAttributes TClassProperty::GetAttributes() { return {paSubProperties, paMultiSelect, paReadOnly}; }

// A class-typed property shows its type's name in parentheses, such as "(TFont)", and never its
// contents.
QString TClassProperty::GetValue() { return QString("(%1)").arg(GetPropType()->Name); }

void TClassProperty::GetProperties(const TGetPropProc& Proc)
{
    // Entries whose object is nil or not persistent are left out of the selection.
    auto objects = TDesignerSelections::Create();
    for (int i = 0; i < FPropCount; ++i)
        if (auto* p = DynamicCast<TPersistent>(GetObjectValueAt(i)))
            objects->AppendObject(p);
    // Event properties and unknown kinds are excluded from nested objects, and nothing is listed
    // when every entry was nil.
    if (objects->ObjectCount() > 0)
        CollectCommonProperties(objects, tkAny & ~(KindBit(TTypeKind::tkUnknown) | KindBit(TTypeKind::tkMethod)),
                                FDesigner, Proc);
}

TComponent* TComponentProperty::GetReferencedComponent() { return DynamicCast<TComponent>(GetObjectValue()); }

bool TComponentProperty::ShowsReference()
{
    const TComponent* c = GetReferencedComponent();
    // True for nil, or for a component whose owner itself has no owner.
    return !c || (c->Owner() && !c->Owner()->Owner());
}

// A form designer would name the referenced object; without one the editor's own designer
// (the inspector's) does.
bool TComponentProperty::AllEqual()
{
    TObject* v = GetObjectValue();
    for (int i = 1; i < FPropCount; ++i)
        if (GetObjectValueAt(i) != v)
            return false;
    // All entries must name the same object, and either that object's root designer or this
    // editor's own designer must be present to name it.
    return FindRootDesigner(DynamicCast<TPersistent>(v)) != nullptr || FDesigner != nullptr;
}

TPropertyAttributes TComponentProperty::GetAttributes()
{
    TPropertyAttributes result{paMultiSelect};
    if (HasSetter())
        result += TPropertyAttributes{paValueList, paSortList, paRevertable};
    else
        result += TPropertyAttributes{paReadOnly};
    // Sub-properties are shown only when every entry references the same non-nil component.
    if (GetReferencedComponent() && AllEqual())
        result += TPropertyAttributes{paSubProperties, paVolatileSubProperties};
    return result;
}

IDesignerSelectionsPtr TComponentProperty::GetSelections()
{
    // Returns nil unless every entry references the same non-nil component.
    if (!GetReferencedComponent() || !AllEqual())
        return nullptr;
    auto result = TDesignerSelections::Create();
    for (int i = 0; i < FPropCount; ++i)
        result->AppendObject(DynamicCast<TPersistent>(GetObjectValueAt(i)));
    return result;
}

void TComponentProperty::GetProperties(const TGetPropProc& Proc)
{
    const IDesignerSelectionsPtr selection = GetSelections();
    if (!selection)
        return;
    // The referenced component's own root designer is preferred; this editor's designer is used
    // only when there is none.
    IDesignerPtr designer = FindRootDesigner(selection->ObjectByIndex(0));
    if (!designer)
        designer = FDesigner;
    // Editors marked paNotNestable, such as the component name, are left out of the nested rows.
    CollectCommonProperties(selection, tkAny, designer, Proc, [](const IPropertyPtr& p) {
        return !p->GetAttributes().Contains(paNotNestable);
    });
}

void TComponentProperty::Edit()
{
    TComponent* c = GetReferencedComponent();
    if (FDesigner && c) {
        const TShiftState shift = FDesigner->GetShiftState();
        // Ctrl together with the left button selects the referenced component in the designer
        // instead of cycling the value.
        if ((shift & ssCtrl) && (shift & ssLeft)) {
            FDesigner->SelectComponent(c);
            return;
        }
    }
    TPropertyEditor::Edit();
}

QString TComponentProperty::GetValue()
{
    TComponent* c = GetReferencedComponent();
    // With a designer, even a nil reference is named by the designer; without one it shows the
    // component's own name or the empty text.
    if (FDesigner)
        return FDesigner->GetComponentName(c);
    return c ? c->Name() : QString();
}

void TComponentProperty::GetValues(const TGetStrProc& Proc)
{
    if (FDesigner)
        FDesigner->GetComponentNames(GetPropType(), Proc);
}

void TComponentProperty::SetValue(const QString& Value)
{
    TComponent* c = nullptr;
    if (!Value.isEmpty()) {
        // Without a designer no name can be resolved, so any non-empty text is rejected.
        c = FDesigner ? FDesigner->GetComponent(Value) : nullptr;
        const TClassInfo* cls = GetPropType()->ClassType;
        // The named component must exist and inherit from the property's class whenever that class
        // is known.
        if (!c || (cls && !c->InheritsFrom(cls)))
            RaiseInvalidValue();
    }
    // The empty text clears the reference in every entry.
    SetObjectValue(c);
}

// ---------------------------------------------------------------------------------------
// Event handlers

DEFINE_PROPERTY_EDITOR_CLASS(TMethodProperty, TPropertyEditor::ClassRef())

bool TMethodProperty::AllEqual()
{
    // Entries count as equal when every entry holds the same handler.
    return EntriesEqual([this](int i) { return GetMethodValueAt(i); });
}

bool TMethodProperty::AllNamed()
{
    // A handler name can only be made when every selected component has a non-empty name path.
    for (int i = 0; i < FPropCount; ++i)
        if (GetNamePath(GetComponent(i)).isEmpty())
            return false;
    return true;
}

TPropertyAttributes TMethodProperty::GetAttributes() { return {paValueList, paMultiSelect, paSortList, paRevertable}; }

QString TMethodProperty::GetValue() { return FDesigner ? FDesigner->GetMethodName(GetMethodValue()) : QString(); }

void TMethodProperty::GetValues(const TGetStrProc& Proc)
{
    if (FDesigner)
        FDesigner->GetMethods(GetPropType(), Proc);
}

QString TMethodProperty::GetTrimmedEventName()
{
    QString name = GetName();
    // The prefix "On" is matched case-insensitively, so "OnClick" becomes "Click" and "Change"
    // stays as it is.
    if (name.size() >= 2 && SysUtils::SameText(name.left(2), "On"))
        name.remove(0, 2);
    return name;
}

QString TMethodProperty::GetFormMethodName()
{
    QString result;
    // On the root, the class name without its leading T is used, so TForm1 with OnClick gives
    // "Form1Click".
    if (FDesigner && GetComponent(0) == FDesigner->GetRoot()) {
        result = FDesigner->GetRootClassName();
        if (result.startsWith('T'))
            result.remove(0, 1);
    } else if (FDesigner) {
        result = FDesigner->GetObjectName(GetComponent(0));
        // Other objects use their designer name with these characters removed, so "Button1" with
        // OnClick gives "Button1Click".
        for (const QChar c : {QChar('-'), QChar('.'), QChar('>'), QChar('['), QChar(']')})
            result.remove(c);
    }
    // No designer, or an empty name, means no handler name can be made.
    if (result.isEmpty())
        throw EDesignPropertyError(SCannotCreateName);
    return result + GetTrimmedEventName();
}

void TMethodProperty::Edit()
{
    if (!AllNamed())
        throw EDesignPropertyError(SCannotCreateName);
    QString name = GetValue();
    // A new name is made when there is no handler yet, or when the current one comes from an
    // ancestor, so editing never opens the ancestor's code.
    if (name.isEmpty() || (FDesigner && FDesigner->MethodFromAncestor(GetMethodValue()))) {
        if (name.isEmpty())
            name = GetFormMethodName();
        if (name.isEmpty())
            throw EDesignPropertyError(SCannotCreateName);
        SetValue(name);
    }
    // The handler is shown even when an existing one was kept.
    if (FDesigner)
        FDesigner->ShowMethod(name);
}

void TMethodProperty::SetValue(const QString& AValue)
{
    if (!AllNamed())
        throw EDesignPropertyError(SCannotCreateName);
    // Without a designer no method can be created or looked up, so the write is skipped.
    if (!FDesigner)
        return;
    const QString current = GetValue();
    const TMethod old = GetMethodValue();
    // Renaming is used only when an own handler exists, the name really changes, and the new name
    // is not already taken; otherwise a method is created or reused.
    if (!current.isEmpty() && !AValue.isEmpty() && current != AValue && !FDesigner->MethodExists(AValue) &&
        !FDesigner->MethodFromAncestor(old)) {
        FDesigner->RenameMethod(current, AValue);
        return;
    }
    // Worked out before CreateMethod, since the method exists afterwards.
    const bool isNew = !AValue.isEmpty() && !FDesigner->MethodExists(AValue);
    SetMethodValue(FDesigner->CreateMethod(AValue, GetPropType()));
    if (!isNew)
        return;
    TComponent* root = FDesigner->GetRoot();
    // Chaining applies to a single entry whose old handler belonged to an object other than the
    // root.
    if (FPropCount == 1 && old.Data && old.Data != static_cast<void*>(root)) {
        // The old handler's object, looked up among the root's components by address.
        QString instanceName;
        // A later component at the same address overwrites an earlier match, and no match leaves
        // the name empty.
        for (int i = 0; root && i < root->ComponentCount(); ++i)
            if (static_cast<void*>(root->Components(i)) == old.Data)
                instanceName = root->Components(i)->Name();
        FDesigner->ChainCall(AValue, instanceName, FDesigner->GetMethodName(old), GetPropType());
    }
    // Reached only for a newly made method; reusing an existing method or clearing the handler
    // shows nothing.
    FDesigner->ShowMethod(AValue);
}

// ---------------------------------------------------------------------------------------
// Date and time

DEFINE_PROPERTY_EDITOR_CLASS(TDateTimeProperty, TPropertyEditor::ClassRef())

namespace {

// Day 0 of the double date format.
QDate DateDelta() { return QDate(1899, 12, 30); }

// Days since 1899-12-30; before that day the fraction still counts forward from midnight
// (-1.25 is 1899-12-29 06:00). Times are zone-free.
QDateTime ToQDateTime(double dt)
{
    const double days = std::trunc(dt);
    // The fraction is taken by absolute value, so it always counts forward from midnight: 2.5 is
    // 1900-01-01 12:00.
    qint64 ms = qint64(std::llround(std::fabs(dt - days) * 86400000.0));
    QDate date = DateDelta().addDays(qint64(days));
    // A fraction that rounds to a whole day, such as 0.9999999999, moves to midnight of the next
    // day.
    if (ms >= 86400000) {
        date = date.addDays(1);
        ms = 0;
    }
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(int(ms)), Qt::UTC);
}

double FromQDateTime(const QDateTime& d)
{
    const double days = double(DateDelta().daysTo(d.date()));
    const double frac = d.time().msecsSinceStartOfDay() / 86400000.0;
    // The inverse of ToQDateTime: before day 0 the fraction is subtracted, so 1899-12-29 06:00
    // gives -1 - 0.25 = -1.25.
    return days < 0 ? days - frac : days + frac;
}

} // namespace

QString DateTimeToStr(double DateTime)
{
    const QDateTime d = ToQDateTime(DateTime);
    QString s = d.date().toString("yyyy-MM-dd");
    // Midnight shows the date alone; any other time adds hh:mm:ss, and milliseconds are not shown.
    if (d.time().msecsSinceStartOfDay() != 0)
        s += ' ' + d.time().toString("hh:mm:ss");
    return s;
}

namespace {

bool TryParseTime(const QString& s, QTime& t)
{
    // Seconds are tried first, so "9:05:30" keeps its seconds and "9:05" falls back to the shorter
    // format.
    for (const char* f : {"h:mm:ss", "h:mm"}) {
        t = QTime::fromString(s, QString::fromLatin1(f));
        if (t.isValid())
            return true;
    }
    return false;
}

} // namespace

// A date "yyyy-mm-dd" with an optional time "h:mm[:ss]", or a time alone (on day 0).
bool TryStrToDateTime(const QString& Text, double& DateTime)
{
    const QStringList parts = SysUtils::Trim(Text).split(' ', Qt::SkipEmptyParts);
    // At most a date and a time separated by spaces; a third part fails.
    if (parts.isEmpty() || parts.size() > 2)
        return false;
    QTime time(0, 0);
    // A single part is tried as a time first: "12:30" gives 45000000 / 86400000, about 0.5208.
    if (parts.size() == 1 && TryParseTime(parts[0], time)) {
        DateTime = time.msecsSinceStartOfDay() / 86400000.0;
        return true;
    }
    const QDate date = QDate::fromString(parts[0], "yyyy-MM-dd");
    // Otherwise the first part must be a date; a second part, if present, must be a time, and
    // without one the time stays midnight.
    if (!date.isValid() || (parts.size() == 2 && !TryParseTime(parts[1], time)))
        return false;
    DateTime = FromQDateTime(QDateTime(date, time, Qt::UTC));
    return true;
}

TPropertyAttributes TDateTimeProperty::GetAttributes() { return {paMultiSelect, paRevertable}; }

QString TDateTimeProperty::GetValue()
{
    const double v = GetFloatValue();
    // Zero shows as empty, and SetValue writes zero for the empty text, so 1899-12-30 at midnight
    // round-trips as an empty cell.
    return v == 0 ? QString() : DateTimeToStr(v);
}

void TDateTimeProperty::SetValue(const QString& Value)
{
    double v = 0;
    // The empty text is never parsed; any other text must parse, or the write is refused.
    if (!Value.isEmpty() && !TryStrToDateTime(Value, v))
        throw EDesignPropertyError(QString(SInvalidDateTime).arg(Value));
    SetFloatValue(v);
}

// ---------------------------------------------------------------------------------------
// Variants

DEFINE_PROPERTY_EDITOR_CLASS(TVariantProperty, TPropertyEditor::ClassRef())

TPropertyEditorClass TVariantTypeProperty::ClassRef()
{
    static const TPropertyEditorClassInfo info{"TVariantTypeProperty", TNestedProperty::ClassRef(), nullptr};
    return &info;
}

namespace {

constexpr int varEmpty = 0, varNull = 1, varSmallint = 2, varInteger = 3, varSingle = 4, varDouble = 5,
              varCurrency = 6, varDate = 7, varOleStr = 8, varBoolean = 11, varShortInt = 16, varByte = 17,
              varWord = 18, varLongWord = 19, varInt64 = 20, varString = 256, varUString = 258;

// Names by variant type code 0 to 20; empty where the code has no name.
constexpr std::array<const char*, 21> VarTypeNames = {
    "Unassigned", "Null", "Smallint", "Integer", "Single", "Double", "Currency", "Date", "OleStr", "", "",
    "Boolean", "", "", "", "", "Shortint", "Byte", "Word", "LongWord", "Int64"};

QVariant NullVariant() { return QVariant::fromValue(nullptr); }

QString VariantText(const QVariant& v)
{
    // Only the codes handled below have text; any other code, including -1 for unmapped types,
    // throws, and TVariantProperty::GetValue turns that into "(Error)".
    switch (VariantTypeCode(v)) {
    case varEmpty:
        return QString();
    case varNull:
        return "(Null)";
    case varBoolean:
        return BoolIdent(v.toBool());
    case varSingle:
        // Single values show 7 significant digits and doubles show 15, matching FloatPrecision.
        return FloatToStrGeneral(double(v.value<float>()), 7);
    case varDouble:
        return FloatToStrGeneral(v.toDouble(), 15);
    case varDate:
        return DateTimeToStr(FromQDateTime(v.toDateTime()));
    case varUString:
        return v.toString();
    case varSmallint:
    case varInteger:
    case varShortInt:
    case varInt64:
        return QString::number(v.toLongLong());
    case varByte:
    case varWord:
    case varLongWord:
        return QString::number(v.toULongLong());
    default:
        throw EConvertError("Invalid variant type conversion");
    }
}

template <class T> std::optional<QVariant> IntegerVariant(const QString& text, int64_t lo, int64_t hi)
{
    const auto n = SysUtils::TryStrToInt64(text);
    // The range check comes before the narrowing cast, so "300" for a Byte fails instead of
    // wrapping.
    if (!n || *n < lo || *n > hi)
        return std::nullopt;
    return QVariant::fromValue(T(*n));
}

// The text converted to the value of type Code; nothing when it does not convert.
std::optional<QVariant> ConvertText(const QString& text, int code)
{
    switch (code) {
    case varSmallint:
        return IntegerVariant<short>(text, INT16_MIN, INT16_MAX);
    case varInteger:
        return IntegerVariant<int>(text, INT32_MIN, INT32_MAX);
    case varShortInt:
        return IntegerVariant<signed char>(text, INT8_MIN, INT8_MAX);
    case varByte:
        return IntegerVariant<uchar>(text, 0, UINT8_MAX);
    case varWord:
        return IntegerVariant<ushort>(text, 0, UINT16_MAX);
    case varLongWord:
        return IntegerVariant<uint>(text, 0, UINT32_MAX);
    case varInt64:
        // Any parsed 64-bit value fits, so here only the parse can fail.
        return IntegerVariant<qlonglong>(text, INT64_MIN, INT64_MAX);
    case varSingle:
        if (const auto f = SysUtils::TryStrToFloat(text))
            return QVariant::fromValue(float(*f));
        return std::nullopt;
    case varDouble:
    // Currency is held as a plain double.
    case varCurrency:
        if (const auto f = SysUtils::TryStrToFloat(text))
            return QVariant::fromValue(*f);
        return std::nullopt;
    case varDate: {
        double d = 0;
        if (TryStrToDateTime(text, d))
            return QVariant::fromValue(ToQDateTime(d));
        return std::nullopt;
    }
    case varBoolean:
        if (SysUtils::SameText(text, "True"))
            return QVariant::fromValue(true);
        if (SysUtils::SameText(text, "False"))
            return QVariant::fromValue(false);
        // Besides "True" and "False", integers convert: "0" gives False and "5" gives True.
        if (const auto n = SysUtils::TryStrToInt64(text))
            return QVariant::fromValue(*n != 0);
        return std::nullopt;
    case varOleStr:
    case varString:
    case varUString:
        // Every string code produces a QString, which VariantTypeCode reads back as the UString
        // code.
        return QVariant::fromValue(text);
    default:
        return std::nullopt;
    }
}

bool IsStringCode(int code) { return code == varOleStr || code == varString || code == varUString; }

// The value V converted to type Code; nothing when it does not convert.
std::optional<QVariant> ConvertVariant(const QVariant& v, int code)
{
    // The targets Unassigned and Null need no source value.
    if (code == varEmpty)
        return QVariant();
    if (code == varNull)
        return NullVariant();
    const int from = VariantTypeCode(v);
    if (from == varEmpty) {
        // From empty: zero, False or the empty string.
        if (IsStringCode(code))
            return QVariant::fromValue(QString());
        if (code == varBoolean)
            return QVariant::fromValue(false);
        if (code == varDate)
            return QVariant::fromValue(ToQDateTime(0));
        // From Unassigned, number targets go through the text "0", so each one gets its own zero.
        return ConvertText("0", code);
    }
    // Null and types with no code do not convert; TVariantTypeProperty::SetValue then falls back
    // to converting an empty value.
    if (from == varNull || from < 0)
        return std::nullopt;
    // Strings convert through their text, so "12" to Integer gives 12 and "abc" gives nothing;
    // other values become text for string targets.
    if (from == varUString || IsStringCode(code))
        return ConvertText(VariantText(v), code);
    // Between numbers, Booleans and dates: by value; integers take the rounded value.
    const double d = from == varDate ? FromQDateTime(v.toDateTime()) : v.toDouble();
    // Date values are first turned into their double day count, so a date to Double gives the day
    // number.
    switch (code) {
    case varBoolean:
        return QVariant::fromValue(d != 0);
    case varSingle:
        return QVariant::fromValue(float(d));
    case varDouble:
    case varCurrency:
        return QVariant::fromValue(d);
    case varDate:
        return QVariant::fromValue(ToQDateTime(d));
    default:
        // Values outside about ±9.2e18, or not finite, cannot round into 64 bits and do not
        // convert.
        if (!std::isfinite(d) || std::fabs(d) > 9.2e18)
            return std::nullopt;
        // Rounded, turned into text, then range-checked by ConvertText: 3.6 to Byte gives 4, while
        // 300.0 to Byte gives nothing.
        return ConvertText(QString::number(SysUtils::Round(d)), code);
    }
}

} // namespace

int VariantTypeCode(const QVariant& V)
{
    // An invalid QVariant stands for Unassigned.
    if (!V.isValid())
        return varEmpty;
    switch (V.metaType().id()) {
    case QMetaType::Nullptr:
        return varNull;
    case QMetaType::Short:
        return varSmallint;
    case QMetaType::Int:
        return varInteger;
    case QMetaType::Float:
        return varSingle;
    case QMetaType::Double:
        return varDouble;
    case QMetaType::QDateTime:
        return varDate;
    case QMetaType::Bool:
        return varBoolean;
    // Both signed and plain char types map to Shortint.
    case QMetaType::SChar:
    case QMetaType::Char:
        return varShortInt;
    case QMetaType::UChar:
        return varByte;
    case QMetaType::UShort:
        return varWord;
    case QMetaType::UInt:
        return varLongWord;
    case QMetaType::LongLong:
        return varInt64;
    case QMetaType::QString:
        return varUString;
    // Unmapped types give -1, which the other helpers treat as having no conversion.
    default:
        return -1;
    }
}

QString VariantTypeName(const QVariant& V)
{
    const int code = VariantTypeCode(V);
    // The UString code lies past the end of the name table, so it is named here.
    if (code == varUString)
        return "String";
    // Codes with an empty table entry, and -1, fall through to the unknown-type text.
    if (code >= 0 && code < int(VarTypeNames.size()) && *VarTypeNames[size_t(code)])
        return VarTypeNames[size_t(code)];
    return SUnknown;
}

TPropertyAttributes TVariantProperty::GetAttributes() { return {paSubProperties, paMultiSelect}; }

// A single nested row edits the variant's type, sharing this editor's entries.
void TVariantProperty::GetProperties(const TGetPropProc& Proc) { Proc(std::make_shared<TVariantTypeProperty>(*this)); }

QString TVariantProperty::GetValue()
{
    try {
        return VariantText(GetVariantValue());
    } catch (const EConvertError&) {
        return "(Error)";
    }
}

void TVariantProperty::SetValue(const QString& Value)
{
    // The empty text stores Unassigned.
    if (Value.isEmpty()) {
        SetVariantValue(QVariant());
        return;
    }
    if (SysUtils::SameText(Value, "(Null)")) {
        SetVariantValue(NullVariant());
        return;
    }
    // These marker texts are only shown, never stored; writing one back leaves the value
    // unchanged.
    if (SysUtils::SameText(Value, "(Error)") || SysUtils::SameText(Value, "(Dispatch)") ||
        SysUtils::SameText(Value, "(Unknown)"))
        return;
    // The current type when the text converts to it and reads back the same, else a string.
    const int code = VariantTypeCode(GetVariantValue());
    if (code != varEmpty && code != varNull) {
        if (const auto converted = ConvertText(Value, code)) {
            // The text is kept in the current type only if it reads back the same: with an Integer
            // value, "007" converts to 7 but reads "7", so it is stored as a string; dates skip
            // the check and are kept whenever they parse.
            if (code == varDate || VariantText(*converted) == Value) {
                SetVariantValue(*converted);
                return;
            }
        }
    }
    // Otherwise, and always from Unassigned or Null, the text is stored as a string.
    SetVariantValue(QVariant::fromValue(Value));
}

bool TVariantTypeProperty::AllEqual()
{
    // Entries count as equal when all of them hold variants of the same type, whatever their
    // values.
    return EntriesEqual([this](int i) { return VariantTypeCode(GetVariantValueAt(i)); });
}

TPropertyAttributes TVariantTypeProperty::GetAttributes() { return {paValueList, paMultiSelect, paSortList}; }

QString TVariantTypeProperty::GetValue() { return VariantTypeName(GetVariantValue()); }

void TVariantTypeProperty::GetValues(const TGetStrProc& Proc)
{
    // Names are listed in table order, skipping the empty slots, and "String" comes last.
    for (const char* name : VarTypeNames)
        if (*name)
            Proc(name);
    Proc("String");
}

void TVariantTypeProperty::SetValue(const QString& Value)
{
    int code = -1;
    // Names match exactly and case-sensitively, unlike most texts in this file.
    for (int i = 0; i < int(VarTypeNames.size()) && code < 0; ++i)
        if (*VarTypeNames[size_t(i)] && Value == VarTypeNames[size_t(i)])
            code = i;
    // "String" selects the String code, which ConvertVariant treats as a string target.
    if (code < 0 && Value == "String")
        code = varString;
    if (code < 0)
        throw EDesignPropertyError(SUnknownType);
    auto converted = ConvertVariant(GetVariantValue(), code);
    // When the current value does not convert, the type's empty value is used instead: 0, False or
    // the empty string.
    if (!converted)
        converted = ConvertVariant(QVariant(), code);
    // If even that fails, Unassigned is stored.
    SetVariantValue(converted.value_or(QVariant()));
}

// ---------------------------------------------------------------------------------------
// Selection editors

DEFINE_SELECTION_EDITOR_CLASS(TSelectionEditor, nullptr)
DEFINE_SELECTION_EDITOR_CLASS(TEditActionSelectionEditor, TSelectionEditor::ClassRef())

QString TEditActionSelectionEditor::GetVerb(int Index)
{
    // Two verbs at indexes 0 and 1; any other index gives the empty text.
    switch (Index) {
    case 0:
        return "Edit";
    case 1:
        return "Control";
    default:
        return QString();
    }
}

void TEditActionSelectionEditor::PrepareItem(int Index, const IMenuItemPtr& AItem)
{
    if (!AItem)
        return;
    // The actions live on the host environment's main form; there is none here, so every
    // action is skipped and only the separators remain.
    const auto addAction = [](const char*) {};
    // The separators are still added, so the Edit submenu gets two lines and no actions.
    if (Index == 0) {
        addAction("EditUndoCommand");
        AItem->AddLine();
        addAction("EditCutCommand");
        addAction("EditCopyCommand");
        addAction("EditPasteCommand");
        addAction("EditDeleteCommand");
        AItem->AddLine();
        addAction("EditSelectAllCommand");
    } else if (Index == 1) {
        addAction("AlignBringToFrontCommand");
        addAction("AlignSendToBackCommand");
    }
}

ISelectionEditorPtr TSelectionEditorList::Get(int Index)
{
    // Indexes outside 0 to GetCount()-1 throw EListError rather than reading past the list.
    if (Index < 0 || Index >= GetCount())
        throw EListError(QString("List index out of bounds (%1)").arg(Index));
    return FList[size_t(Index)];
}

// ---------------------------------------------------------------------------------------
// Registries

namespace {

// One property editor registration: it matches by property type, and optionally by component class
// and property name.
struct TPropertyClassRec {
    int Group = 0;
    PTypeInfo PropertyType = nullptr;
    QString PropertyName;
    const TClassInfo* ComponentClass = nullptr;
    TPropertyEditorClass EditorClass = nullptr;
};

struct TSelectionEditorDefinition {
    int Group = 0;
    const TClassInfo* Class = nullptr;
    TSelectionEditorClass Editor = nullptr;
    // A nil class never matches; otherwise the class must be the registered class or inherit from
    // it.
    bool Matches(const TClassInfo* AClass) const { return AClass && AClass->InheritsFrom(Class); }
};

// The class group registrations are made in; the run-time library has one group.
constexpr int CurrentGroup = 0;

// Newest first.
std::vector<TPropertyClassRec>& PropertyClassList()
{
    static std::vector<TPropertyClassRec> list;
    return list;
}

std::vector<TPropertyMapperFunc>& PropertyMapperList()
{
    static std::vector<TPropertyMapperFunc> list;
    return list;
}

// In registration order.
std::vector<TSelectionEditorDefinition>& SelectionEditorDefinitions()
{
    static std::vector<TSelectionEditorDefinition> list;
    return list;
}

std::vector<TGroupChangeProc>& EditorGroupReleasers()
{
    static std::vector<TGroupChangeProc> list;
    return list;
}

void RegisterPropertyEditorImpl(PTypeInfo PropertyType, const TClassInfo* ComponentClass, const QString& PropertyName,
                                TPropertyEditorClass EditorClass)
{
    TPropertyClassRec rec;
    rec.Group = CurrentGroup;
    rec.PropertyType = PropertyType;
    rec.ComponentClass = ComponentClass;
    // A name is kept only together with a component class; a name given without one is dropped, so
    // the registration covers every property of that type.
    if (ComponentClass)
        rec.PropertyName = PropertyName;
    rec.EditorClass = EditorClass;
    auto& list = PropertyClassList();
    // Inserted at the front, so newer registrations are seen first and, on a tie, win in
    // FindPropertyEditorClass.
    list.insert(list.begin(), rec);
}

void RegisterSelectionEditorImpl(const TClassInfo* AClass, TSelectionEditorClass AEditor)
{
    SelectionEditorDefinitions().push_back(TSelectionEditorDefinition{CurrentGroup, AClass, AEditor});
}

bool IsClassType(PTypeInfo t) { return t && t->Kind == TTypeKind::tkClass && t->ClassType; }

// Whether type A is type B or, for classes, a descendant of B's class.
bool TypeInheritsFrom(PTypeInfo a, PTypeInfo b)
{
    if (a == b)
        return true;
    // Non-class types match only the identical type; class types also match any ancestor class.
    return IsClassType(a) && IsClassType(b) && a->ClassType->InheritsFrom(b->ClassType);
}

} // namespace

void RegisterPropertyMapper(TPropertyMapperFunc Mapper)
{
    if (Mapper) {
        auto& list = PropertyMapperList();
        // Newest first; the first mapper that returns an editor class wins over every
        // registration.
        list.insert(list.begin(), Mapper);
    }
}

TPropertyEditorClass DefaultPropertyEditorClass(TTypeKind Kind)
{
    switch (Kind) {
    case TTypeKind::tkInteger:
        return TIntegerProperty::ClassRef();
    case TTypeKind::tkChar:
        return TCharProperty::ClassRef();
    case TTypeKind::tkEnumeration:
        return TEnumProperty::ClassRef();
    case TTypeKind::tkFloat:
        return TFloatProperty::ClassRef();
    case TTypeKind::tkString:
    case TTypeKind::tkLString:
    case TTypeKind::tkUString:
        return TStringProperty::ClassRef();
    case TTypeKind::tkSet:
        return TSetProperty::ClassRef();
    case TTypeKind::tkClass:
        return TClassProperty::ClassRef();
    case TTypeKind::tkMethod:
        return TMethodProperty::ClassRef();
    case TTypeKind::tkWChar:
        return TWideCharProperty::ClassRef();
    case TTypeKind::tkWString:
        return TWideStringProperty::ClassRef();
    case TTypeKind::tkVariant:
        return TVariantProperty::ClassRef();
    case TTypeKind::tkInt64:
        return TInt64Property::ClassRef();
    // Kinds not listed here get no editor, so CollectCommonProperties leaves their properties out.
    default:
        // Unknown, array, record, interface, dynamic array, class reference, pointer,
        // procedure and managed record: no editor.
        return nullptr;
    }
}

TPropertyEditorClass FindPropertyEditorClass(PPropInfo PropInfo, TPersistent* Obj)
{
    // A nil property or one without a type gets no editor.
    if (!PropInfo || !PropInfo->PropType)
        return nullptr;
    for (TPropertyMapperFunc mapper : PropertyMapperList())
        if (TPropertyEditorClass e = mapper(Obj, PropInfo))
            return e;

    const PTypeInfo T = PropInfo->PropType;
    // A nil object matches only registrations without a component class.
    const TClassInfo* objClass = Obj ? Obj->ClassType() : nullptr;
    const TPropertyClassRec* best = nullptr;
    for (const TPropertyClassRec& r : PropertyClassList()) {
        // A registration applies when the property's type is its type or a descendant class, the
        // object inherits from its component class if one is given, and the name matches
        // case-insensitively if one is given.
        const bool candidate = TypeInheritsFrom(T, r.PropertyType) &&
                               (!r.ComponentClass || (objClass && objClass->InheritsFrom(r.ComponentClass))) &&
                               (r.PropertyName.isEmpty() || SysUtils::SameText(r.PropertyName, PropInfo->Name));
        if (!candidate)
            continue;
        // A later candidate replaces the best only for being more specific: it adds a class or a
        // name, matches the type exactly where the best did not, or has a more derived type or
        // class. Because the list runs newest first, an equally specific older one never replaces
        // a newer one.
        const bool better =
            !best || (!best->ComponentClass && r.ComponentClass) ||
            (best->PropertyName.isEmpty() && !r.PropertyName.isEmpty()) ||
            (best->PropertyType != T && r.PropertyType == T) ||
            (r.PropertyType != best->PropertyType && TypeInheritsFrom(r.PropertyType, best->PropertyType)) ||
            (best->ComponentClass && r.ComponentClass && r.ComponentClass != best->ComponentClass &&
             r.ComponentClass->InheritsFrom(best->ComponentClass));
        if (better)
            best = &r;
    }
    if (best)
        return best->EditorClass;
    // With no matching registration, the editor for the type kind is used, which may be nil.
    return DefaultPropertyEditorClass(T->Kind);
}

std::shared_ptr<ISelectionEditorList> GetSelectionEditors(const IDesignerPtr& Designer,
                                                          const IDesignerSelectionsPtr& Selection)
{
    auto result = std::make_shared<TSelectionEditorList>();
    // An empty or missing selection gets an empty editor list.
    if (!Selection || Selection->ObjectCount() == 0)
        return result;
    // A single nil object also gives an empty list.
    for (int i = 0; i < Selection->ObjectCount(); ++i)
        if (!Selection->ObjectByIndex(i))
            return result;
    // The most derived class that every selected object inherits from.
    const TClassInfo* common = Selection->ObjectByIndex(0)->ClassType();
    for (int i = 1; i < Selection->ObjectCount(); ++i) {
        const TClassInfo* c = Selection->ObjectByIndex(i)->ClassType();
        // Moves the common class up until each object inherits from it; two classes that share
        // only a base class end at that base.
        while (!c->InheritsFrom(common) && common->ClassParent())
            common = common->ClassParent();
    }
    // A copy: a selection editor's constructor may register further ones.
    const std::vector<TSelectionEditorDefinition> definitions = SelectionEditorDefinitions();
    // Every definition whose class the common class inherits from creates an editor, in
    // registration order; results that are not selection editors are dropped.
    for (const TSelectionEditorDefinition& d : definitions)
        if (d.Matches(common) && d.Editor && d.Editor->Create)
            if (auto editor = Supports<ISelectionEditor>(d.Editor->Create(Designer)))
                result->Add(editor);
    return result;
}

TPropInfoList::TPropInfoList(const TObject* Instance, TTypeKinds Filter)
{
    // A nil instance gives an empty list.
    if (Instance)
        FList = GetPropList(Instance->ClassType(), Filter, true);
}

void TPropInfoList::Delete(int Index) { FList.erase(FList.begin() + Index); }

bool TPropInfoList::Contains(PPropInfo P) const
{
    return std::any_of(FList.begin(), FList.end(), [P](PPropInfo q) {
        // Properties match by the same type pointer and a case-insensitive name.
        return q->PropType == P->PropType && SysUtils::SameText(q->Name, P->Name);
    });
}

void TPropInfoList::Intersect(const TPropInfoList& List)
{
    // Runs backwards so that deleting an item does not shift the ones still to be visited.
    for (int i = Count() - 1; i >= 0; --i)
        if (!List.Contains(FList[size_t(i)]))
            Delete(i);
}

namespace {

std::shared_ptr<TBasePropertyEditor> NewEditor(TPropertyEditorClass E, const IDesignerPtr& Designer, int Count)
{
    // A nil class, or one without a create function, gives no editor.
    return E && E->Create ? E->Create(Designer, Count) : nullptr;
}

} // namespace

void CollectCommonProperties(const IDesignerSelectionsPtr& Selection, TTypeKinds Filter, const IDesignerPtr& Designer,
                             const TGetPropProc& Proc, const TPropertyEditorFilterFunc& EditorFilter)
{
    if (!Selection || Selection->ObjectCount() == 0)
        return;

    // The property filters: selection editors of the designer's own selection that filter.
    std::vector<std::shared_ptr<ISelectionPropertyFilter>> filters;
    // The filters come from the designer's current selection, which can differ from the selection
    // passed in.
    if (Designer) {
        auto current = TDesignerSelections::Create();
        Designer->GetSelections(current);
        const auto editors = GetSelectionEditors(Designer, current);
        for (int i = 0; i < editors->GetCount(); ++i)
            if (auto f = Supports<ISelectionPropertyFilter>(editors->Get(i)))
                filters.push_back(f);
    }
    TPropertyList rows;
    // Rows are held back only when some filter exists; otherwise each row goes straight to the
    // callback.
    const bool collect = !filters.empty();

    const int n = Selection->ObjectCount();
    // A single nil object in the selection means nothing is listed.
    for (int i = 0; i < n; ++i)
        if (!Selection->ObjectByIndex(i))
            return;
    TPersistent* o0 = Selection->ObjectByIndex(0);
    const TClassInfo* k0 = o0->ClassType();
    TPropInfoList l0(o0, Filter);

    // Properties of the first object that have an editor willing to show them.
    for (int j = l0.Count() - 1; j >= 0; --j) {
        // Each property of the first object is tried on a one-entry test editor; the walk runs
        // backwards because rows are deleted as it goes.
        PPropInfo p = l0.Get(j);
        const auto test = NewEditor(FindPropertyEditorClass(p, o0), Designer, 1);
        const auto prop = Supports<IProperty>(test);
        bool keep = false;
        if (prop) {
            test->SetPropEntry(0, o0, p);
            test->Initialize();
            // A row is kept only when it can be read, allows multiple selection whenever more than
            // one object is selected, has a value available, and passes the caller's filter.
            keep = p->HasGetter() && (n == 1 || prop->GetAttributes().Contains(paMultiSelect)) &&
                   prop->ValueAvailable() && (!EditorFilter || EditorFilter(prop));
        }
        if (!keep)
            l0.Delete(j);
    }

    // Only what every object has, at the same index in every list.
    std::vector<TPropInfoList> lists;
    lists.reserve(size_t(n));
    for (int i = 0; i < n; ++i)
        lists.emplace_back(Selection->ObjectByIndex(i), Filter);
    for (auto& li : lists)
        l0.Intersect(li);
    // After both passes, every list holds exactly the properties kept for the first object.
    for (auto& li : lists)
        li.Intersect(l0);

    for (int j = 0; j < l0.Count(); ++j) {
        const TPropertyEditorClass e = FindPropertyEditorClass(l0.Get(j), o0);
        // One editor per shared property, with one entry for each selected object.
        const auto editor = NewEditor(e, Designer, n);
        const auto prop = Supports<IProperty>(editor);
        if (!prop)
            continue;
        bool dropped = false;
        for (int i = 0; i < n && !dropped; ++i) {
            TPersistent* oi = Selection->ObjectByIndex(i);
            PPropInfo pi = lists[size_t(i)].Get(j);
            // An object of another class than the first must get the same editor class for its
            // property; otherwise the whole row is dropped.
            if (oi->ClassType() != k0 && FindPropertyEditorClass(pi, oi) != e)
                dropped = true;
            else
                editor->SetPropEntry(i, oi, pi);
        }
        if (dropped)
            continue;
        // Initialized only after every entry is filled, so it sees the whole selection.
        editor->Initialize();
        if (!prop->ValueAvailable())
            continue;
        if (collect)
            rows.push_back(prop);
        else
            Proc(prop);
    }

    if (collect) {
        // Each filter may change the rows, in the order the filters were found, before any row
        // reaches the callback.
        for (const auto& f : filters)
            f->FilterProperties(Selection, rows);
        for (const auto& row : rows)
            Proc(row);
    }
}

void AttachEditorGroupReleaser(TGroupChangeProc Proc)
{
    auto& list = EditorGroupReleasers();
    // Removing before appending moves an already attached procedure to the end, so each one
    // appears only once.
    list.erase(std::remove(list.begin(), list.end(), Proc), list.end());
    list.push_back(Proc);
}

void DetachEditorGroupReleaser(TGroupChangeProc Proc)
{
    auto& list = EditorGroupReleasers();
    const auto it = std::find(list.begin(), list.end(), Proc);
    if (it != list.end())
        list.erase(it);
}

int EditorGroupReleaserCount() { return int(EditorGroupReleasers().size()); }

void InitializeDesignEditors()
{
    // Registrations only reach the lists once these hooks are installed; FinalizeDesignEditors
    // removes them again.
    EnlistPropertyEditorProc = &RegisterPropertyEditorImpl;
    EnlistSelectionEditorProc = &RegisterSelectionEditorImpl;
}

void FinalizeDesignEditors()
{
    EnlistPropertyEditorProc = nullptr;
    EnlistSelectionEditorProc = nullptr;
}

void ClearDesignEditorRegistries()
{
    // Only the registrations are cleared; the group releasers and the enlist hooks stay as they
    // are.
    PropertyClassList().clear();
    PropertyMapperList().clear();
    SelectionEditorDefinitions().clear();
}
