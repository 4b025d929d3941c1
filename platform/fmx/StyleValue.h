// Typed property values of the style object tree and the ordered property sets that hold
// them (an object's properties, or one item of a collection property).
#pragma once

#include "fmx/UIConsts.h"
#include "rtl/SysUtils.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

class TStyleClass;
struct TPropertyDef;
class TCollectionItem;

// The kinds of value a style property takes. Float is a single-precision float; Bounds
// (Left, Top, Right, Bottom) and Position (X, Y) are composites of such floats whose parts
// may be set one by one ("Margins.Left") or at once ("Margins.Rect", "Position.Point").
enum class TValueKind {
    String,
    Integer,
    Float,
    Boolean,
    Enum,
    Set,
    Color,
    Cursor,
    Bounds,
    Position,
    Binary,
    Collection,
};

struct TBoundsF {
    double Left = 0, Top = 0, Right = 0, Bottom = 0;
    friend bool operator==(const TBoundsF&, const TBoundsF&) = default;
};

struct TPointF {
    double X = 0, Y = 0;
    friend bool operator==(const TPointF&, const TPointF&) = default;
};

// One value, held in the one form its kind needs: a text (String), an integer (Integer,
// Boolean, Enum index, Set bits, Color, Cursor), up to four numbers (Float [0]; Position X, Y;
// Bounds Left, Top, Right, Bottom), bytes (Binary) or items (Collection). Reading a form the
// value does not hold gives that form's empty value (an empty text, 0, zeros, ...); setting a
// form replaces what the value held. Numbers a float holds exactly, as every number read from
// a style is, take the room of four floats; others are kept apart, as they were given.
class TStyleValue {
public:
    TStyleValue() noexcept {}
    TStyleValue(const TStyleValue& other)
    {
        if (other.Simple())
            CopySimple(other);
        else
            CopyFrom(other);
    }
    TStyleValue(TStyleValue&& other) noexcept
    {
        if (other.Simple())
            CopySimple(other);
        else
            MoveFrom(other);
    }
    TStyleValue& operator=(const TStyleValue& other);
    TStyleValue& operator=(TStyleValue&& other) noexcept
    {
        if (Simple() && other.Simple())
            CopySimple(other);
        else
            MoveAssign(other);
        return *this;
    }
    ~TStyleValue()
    {
        if (!Simple())
            Reset();
    }

    static TStyleValue String(QString s);
    static TStyleValue Integer(int64_t v);
    static TStyleValue Float(double v); // rounded to single precision
    static TStyleValue Boolean(bool v) { return Integer(v ? 1 : 0); }
    static TStyleValue Color(TAlphaColor c) { return Integer(c); }
    static TStyleValue Bounds(double l, double t, double r, double b);
    static TStyleValue Position(double x, double y);
    static TStyleValue Binary(QByteArray bytes);
    static TStyleValue Collection(std::vector<TCollectionItem> items);

    const QString& Text() const;
    int64_t Int() const { return FForm == TForm::Int ? FInt : 0; }
    std::array<double, 4> Num() const
    {
        if (FForm == TForm::Floats)
            return {FFloats[0], FFloats[1], FFloats[2], FFloats[3]};
        return FForm == TForm::Doubles ? *FDoubles : std::array<double, 4>{};
    }
    const QByteArray& Bytes() const;
    const std::vector<TCollectionItem>& Items() const;

    void SetText(QString s);
    void SetInt(int64_t v)
    {
        if (!Simple())
            Reset();
        FInt = v;
        FForm = TForm::Int;
    }
    void SetNum(const std::array<double, 4>& n); // as given, not rounded
    void SetNum(size_t index, double v); // one of the numbers, the others kept
    void SetBytes(QByteArray bytes);
    void SetItems(std::vector<TCollectionItem> items);

    TBoundsF AsBounds() const
    {
        const std::array<double, 4> n = Num();
        return {n[0], n[1], n[2], n[3]};
    }
    TPointF AsPoint() const
    {
        const std::array<double, 4> n = Num();
        return {n[0], n[1]};
    }

private:
    enum class TForm : uint8_t { None, Int, Floats, Doubles, Text, Bytes, Items };
    // No form, an integer or floats: nothing to free, copied as they are.
    bool Simple() const { return FForm <= TForm::Floats; }
    // Puts Value into Member, the union's member of Form, constructing it when the value held
    // another form.
    template <typename T>
    void Hold(TForm form, T& member, T value)
    {
        if (FForm != form) {
            Reset();
            new (&member) T(std::move(value));
            FForm = form;
        } else {
            member = std::move(value);
        }
    }
    void CopySimple(const TStyleValue& other) noexcept
    {
        if (other.FForm == TForm::Floats)
            FFloats = other.FFloats;
        else
            FInt = other.FInt;
        FForm = other.FForm;
    }
    void Reset() noexcept;
    void CopyFrom(const TStyleValue& other);
    void MoveFrom(TStyleValue& other) noexcept;
    void MoveAssign(TStyleValue& other) noexcept;

    union {
        int64_t FInt = 0;
        std::array<float, 4> FFloats;
        std::array<double, 4>* FDoubles;
        QString FText;
        QByteArray FBytes;
        std::vector<TCollectionItem> FItems;
    };
    TForm FForm = TForm::None;
};

bool operator==(const TStyleValue& a, const TStyleValue& b);

struct TStyleProperty {
    const TPropertyDef* Def = nullptr;
    TStyleValue Value;
};

// The properties set on an object or collection item, kept in the order of its class's
// schema; a property that was never set reads as its default.
class TPropertyHolder {
public:
    explicit TPropertyHolder(const TStyleClass& cls) : FClass(&cls) {}

    const TStyleClass& Class() const { return *FClass; }
    const std::vector<TStyleProperty>& Properties() const { return FProperties; }

    // The property definition of Name (a whole property, not a part of a composite); raises
    // EPropertyError when the class has no such property.
    const TPropertyDef& Def(const QString& name) const;
    // The value that was set, or nullptr.
    const TStyleValue* Find(const TPropertyDef& def) const;
    const TStyleValue* Find(const QString& name) const;
    bool IsSet(const QString& name) const { return Find(name) != nullptr; }
    // The value that was set, else the default.
    const TStyleValue& Value(const TPropertyDef& def) const;
    const TStyleValue& Value(const QString& name) const { return Value(Def(name)); }
    // Def must be a property of this holder's class (EPropertyError otherwise).
    void SetValue(const TPropertyDef& def, TStyleValue value);
    // Replaces every property with Values (properties of this holder's class, each at most
    // once, in any order), which it moves out; Values is left empty with its capacity.
    void SetValues(std::vector<TStyleProperty>& values);
    void SetValue(const QString& name, TStyleValue value) { SetValue(Def(name), std::move(value)); }
    bool Remove(const TPropertyDef& def);

    // Typed reads of a property's effective value; EPropertyError for an unknown name or a
    // property of another kind.
    QString GetString(const QString& name) const;
    int64_t GetInteger(const QString& name) const;
    double GetFloat(const QString& name) const;
    bool GetBoolean(const QString& name) const;
    QString GetEnum(const QString& name) const;     // the member's name
    QStringList GetSet(const QString& name) const;  // members in declaration order
    TAlphaColor GetColor(const QString& name) const;
    int32_t GetCursor(const QString& name) const;
    TBoundsF GetBounds(const QString& name) const;
    TPointF GetPosition(const QString& name) const;
    QByteArray GetBinary(const QString& name) const;
    const std::vector<TCollectionItem>& GetItems(const QString& name) const;

    // Same class and the same effective value for every property.
    bool SameValues(const TPropertyHolder& other) const;

private:
    const TPropertyDef& Typed(const QString& name, TValueKind kind) const;

    const TStyleClass* FClass;
    std::vector<TStyleProperty> FProperties;
};

// One item of a collection property ("item ... end"); its class is the collection's item class.
class TCollectionItem : public TPropertyHolder {
public:
    using TPropertyHolder::TPropertyHolder;
};
