/*
 * Provides the type info, class info and helpers that the property-inspector tests share. The
 * enum, set, char, short-string and method types are each built once in a function-local static
 * and handed out as raw pointers that stay valid for the whole program. TKitchenSink registers one
 * property of almost every kind, with defaults, a read-only and a write-only property, and a
 * setter that can be made to throw; TKitchenSinkChild inherits all of these. TOtherThing repeats
 * some of the same names with other types, for tests of common properties. Select builds a
 * selection, and RowNames lists the properties common to that selection.
 */
#include "DesignFixtures.h"

namespace DesignFixtures {

PTypeInfo FruitType()
{
    // The static owner keeps the enum alive, and FruitsType builds its set over this same pointer.
    static const auto t = MakeEnumType("TFruit", {"fApple", "fPear", "fPlum"});
    return t.get();
}

PTypeInfo FruitsType()
{
    static const auto t = MakeSetType("TFruits", FruitType());
    return t.get();
}

PTypeInfo AnsiCharType()
{
    // Starts from an integer type with the range 0 to 255 and then switches its kind to tkChar,
    // giving a char type with a one-byte range.
    static const auto t = [] {
        auto c = MakeIntegerType("AnsiChar", 0, 255);
        c->Kind = TTypeKind::tkChar;
        return c;
    }();
    return t.get();
}

PTypeInfo CodeType()
{
    // A short string with a maximum length of 8.
    static const auto t = MakeShortStringType("TCode", 8);
    return t.get();
}

PTypeInfo NotifyType()
{
    static const auto t = MakeMethodType("TNotifyEvent");
    return t.get();
}

// The component owns its font from construction onward, so Font has an object before any setter
// runs.
TKitchenSink::TKitchenSink(TComponent* owner) : TComponent(owner), FFont(std::make_unique<TFont>()) {}

void TKitchenSink::SetCount(int32_t v)
{
    // With RejectWrites set, the setter throws before storing anything, so Count keeps its old
    // value.
    if (RejectWrites)
        throw EInvalidOperation("Count is locked");
    FCount = v;
}

const TClassInfo* TKitchenSink::StaticClassInfo()
{
    // Each Default applies to the property just before it: Count 0, Fruit 0, Fruits 2 and Flag 0.
    // Fixed has no setter and so is read-only; Secret has an empty reader and a lambda writer, so
    // it can only be written.
    static const TClassInfo* info =
        TClassInfoBuilder<TKitchenSink>("TKitchenSink", TComponent::StaticClassInfo())
            .Prop("Count", TypeInfoInteger(), &TKitchenSink::Count, &TKitchenSink::SetCount)
            .Default(0)
            .Prop("Mask", TypeInfoCardinal(), &TKitchenSink::Mask, &TKitchenSink::SetMask)
            .Prop("Letter", AnsiCharType(), &TKitchenSink::Letter, &TKitchenSink::SetLetter)
            .Prop("WideLetter", TypeInfoChar(), &TKitchenSink::WideLetter, &TKitchenSink::SetWideLetter)
            .Prop("Fruit", FruitType(), &TKitchenSink::Fruit, &TKitchenSink::SetFruit)
            .Default(0)
            .Prop("Fruits", FruitsType(), &TKitchenSink::Fruits, &TKitchenSink::SetFruits)
            .Default(2)
            .Prop("Weight", TypeInfoDouble(), &TKitchenSink::Weight, &TKitchenSink::SetWeight)
            .Prop("Ratio", TypeInfoSingle(), &TKitchenSink::Ratio, &TKitchenSink::SetRatio)
            .Prop("Title", TypeInfoString(), &TKitchenSink::Title, &TKitchenSink::SetTitle)
            .Prop("Code", CodeType(), &TKitchenSink::Code, &TKitchenSink::SetCode)
            .Prop("Big", TypeInfoInt64(), &TKitchenSink::Big, &TKitchenSink::SetBig)
            .Prop("Font", TFont::StaticClassInfo()->TypeInfo(), &TKitchenSink::Font, &TKitchenSink::SetFont)
            .Prop("Link", TComponent::StaticClassInfo()->TypeInfo(), &TKitchenSink::Link, &TKitchenSink::SetLink)
            .Prop("Flag", TypeInfoBoolean(), &TKitchenSink::Flag, &TKitchenSink::SetFlag)
            .Default(0)
            .Prop("Stamp", TypeInfoTDateTime(), &TKitchenSink::Stamp, &TKitchenSink::SetStamp)
            .Prop("OnChange", NotifyType(), &TKitchenSink::OnChange, &TKitchenSink::SetOnChange)
            .Prop("Data", TypeInfoVariant(), &TKitchenSink::Data, &TKitchenSink::SetData)
            .Prop("Fixed", TypeInfoInteger(), &TKitchenSink::Fixed, nullptr)
            .PropFn<QString>("Secret", TypeInfoString(), {},
                             [](TKitchenSink* o, const QString& v) { o->Secret = v; })
            .Build();
    return info;
}

const TClassInfo* TKitchenSinkChild::StaticClassInfo()
{
    static const TClassInfo* info =
        TClassInfoBuilder<TKitchenSinkChild>("TKitchenSinkChild", TKitchenSink::StaticClassInfo()).Build();
    return info;
}

const TClassInfo* TOtherThing::StaticClassInfo()
{
    // Count, Title, Fixed and Flag match TKitchenSink; Fruit has the same name but is an integer
    // rather than TFruit; Extra exists only here.
    static const TClassInfo* info =
        TClassInfoBuilder<TOtherThing>("TOtherThing", TComponent::StaticClassInfo())
            .Prop("Count", TypeInfoInteger(), &TOtherThing::Count, &TOtherThing::SetCount)
            .Prop("Title", TypeInfoString(), &TOtherThing::Title, &TOtherThing::SetTitle)
            .Prop("Fruit", TypeInfoInteger(), &TOtherThing::Fruit, &TOtherThing::SetFruit)
            .Prop("Extra", TypeInfoInteger(), &TOtherThing::Extra, &TOtherThing::SetExtra)
            .Prop("Fixed", TypeInfoInteger(), &TOtherThing::Fixed, nullptr)
            .Prop("Flag", TypeInfoBoolean(), &TOtherThing::Flag, &TOtherThing::SetFlag)
            .Build();
    return info;
}

QStringList RowNames(const IDesignerSelectionsPtr& selection, const IDesignerPtr& designer, TTypeKinds filter,
                     std::vector<IPropertyPtr>* rows)
{
    QStringList names;
    // Names are added in the order the callback reports the common properties, and rows is filled
    // in step with them only when a vector is passed.
    CollectCommonProperties(selection, filter, designer, [&](const IPropertyPtr& p) {
        names << p->GetName();
        if (rows)
            rows->push_back(p);
    });
    return names;
}

IDesignerSelectionsPtr Select(std::initializer_list<TPersistent*> objects)
{
    // Objects are appended in the order given.
    auto s = TDesignerSelections::Create();
    for (TPersistent* o : objects)
        s->AppendObject(o);
    return s;
}

} // namespace DesignFixtures
