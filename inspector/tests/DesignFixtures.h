// Shared test fixtures: a designer that records what editors ask of it, and classes with one
// published property of each kind.
#pragma once

#include "graphics/Font.h"
#include "inspector/DesignEditors.h"
#include "inspector/ObjectInspectorRegistrations.h"

#include <QHash>
#include <QStringList>

namespace DesignFixtures {

// A designer that answers from a list of components and records notices; what it does not
// record is the inspector's do-nothing designer.
class TTestDesigner : public TDesignerStub {
public:
    // Counts Modified calls, so a test can check that an editor's write notified the designer.
    int ModifiedCount = 0;
    // Returned by GetRoot. When it is null, GetRootClassName gives an empty string.
    TComponent* Root = nullptr;
    // GetComponent searches these in order with SameText, so the match ignores case and the first
    // match wins.
    std::vector<TComponent*> Components;
    // Returned by GetShiftState, so a test can set the modifier keys an editor sees.
    TShiftState Shift = 0;
    // Also supplies the answers for GetMethodName, GetMethods and MethodExists.
    QHash<QString, TMethod> Methods; // existing methods by name
    QStringList Log;                 // method operations in call order
    // Each Revert call appends its instance and property info, in call order.
    std::vector<std::pair<TPersistent*, PPropInfo>> Reverted;
    // Holds the last object passed to SelectComponent, or null when that object is not a
    // TComponent.
    TComponent* Selected = nullptr;

    void Modified() override { ++ModifiedCount; }
    // Every call is logged, including calls with an empty name, which return a null TMethod and
    // store nothing. A new name gets data pointing to this designer and a code pointer of 0x1000
    // plus the map's current size, so 0x1000 for the first name and 0x1001 for the second. A known
    // name returns its stored method.
    TMethod CreateMethod(const QString& Name, PTypeInfo) override
    {
        Log << "Create " + Name;
        if (Name.isEmpty())
            return TMethod();
        if (!Methods.contains(Name))
            Methods.insert(Name, TMethod{reinterpret_cast<void (*)()>(quintptr(0x1000 + Methods.size())), this});
        return Methods.value(Name);
    }
    // A linear search comparing method values. If several names hold equal values, the first one
    // met in hash order wins. Returns empty when nothing matches.
    QString GetMethodName(const TMethod& Method) override
    {
        for (auto it = Methods.begin(); it != Methods.end(); ++it)
            if (it.value() == Method)
                return it.key();
        return QString();
    }
    // Reports names in QHash iteration order, which is unspecified, and ignores the type.
    void GetMethods(PTypeInfo, const TGetStrProc& Proc) override
    {
        for (auto it = Methods.begin(); it != Methods.end(); ++it)
            Proc(it.key());
    }
    bool MethodExists(const QString& Name) override { return Methods.contains(Name); }
    // Logs the call, then moves the value to the new name. If CurName is absent, take yields a
    // default TMethod, and that is stored under NewName.
    void RenameMethod(const QString& CurName, const QString& NewName) override
    {
        Log << "Rename " + CurName + " " + NewName;
        Methods.insert(NewName, Methods.take(CurName));
    }
    void SelectComponent(TPersistent* Instance) override { Selected = DynamicCast<TComponent>(Instance); }
    void ShowMethod(const QString& Name) override { Log << "Show " + Name; }
    // A null type, or one without ClassType, lists every component. Otherwise only those
    // inheriting from that class are listed.
    void GetComponentNames(PTypeInfo TypeData, const TGetStrProc& Proc) override
    {
        for (TComponent* c : Components)
            if (!TypeData || !TypeData->ClassType || c->InheritsFrom(TypeData->ClassType))
                Proc(c->Name());
    }
    TComponent* GetComponent(const QString& Name) override
    {
        for (TComponent* c : Components)
            if (SysUtils::SameText(c->Name(), Name))
                return c;
        return nullptr;
    }
    // Objects resolve only to components, so GetObject and GetObjectNames share the component
    // list.
    TPersistent* GetObject(const QString& Name) override { return GetComponent(Name); }
    QString GetObjectName(TPersistent* Instance) override { return GetNamePath(Instance); }
    void GetObjectNames(PTypeInfo TypeData, const TGetStrProc& Proc) override { GetComponentNames(TypeData, Proc); }
    void Revert(TPersistent* Instance, PPropInfo PropInfo) override { Reverted.emplace_back(Instance, PropInfo); }
    // No ancestor designer is ever offered.
    IDesignerPtr GetAncestorDesigner() override { return nullptr; }
    // Only logs the chain, so tests can check the names an editor passed.
    void ChainCall(const QString& MethodName, const QString& InstanceName, const QString& InstanceMethod,
                   PTypeInfo) override
    {
        Log << "Chain " + MethodName + " " + InstanceName + " " + InstanceMethod;
    }
    using TDesignerStub::ChainCall;
    QString GetRootClassName() override { return Root ? Root->ClassName() : QString(); }
    TComponent* GetRoot() override { return Root; }
    TShiftState GetShiftState() override { return Shift; }
    // The event-info overloads forward with a null type, so both routes share one map and one log.
    TMethod CreateMethod(const QString& Name, const IEventInfoPtr&) override { return CreateMethod(Name, nullptr); }
    void GetMethods(const IEventInfoPtr&, const TGetStrProc& Proc) override { GetMethods(nullptr, Proc); }
    using TDesignerStub::SelectComponent;
};

// Enumerators are in the order fApple, fPear, fPlum.
enum class TFruit { fApple, fPear, fPlum };
PTypeInfo FruitType();
PTypeInfo FruitsType();
PTypeInfo AnsiCharType(); // tkChar, 0..255
PTypeInfo CodeType();     // a short string of at most 8 characters
PTypeInfo NotifyType();   // a method type

// One published property of each kind.
class TKitchenSink : public TComponent {
    RTL_CLASS_INFO
public:
    explicit TKitchenSink(TComponent* owner = nullptr);

    int32_t Count() const { return FCount; }
    void SetCount(int32_t v);
    uint32_t Mask() const { return FMask; }
    void SetMask(uint32_t v) { FMask = v; }
    int32_t Letter() const { return FLetter; }
    void SetLetter(int32_t v) { FLetter = v; }
    int32_t WideLetter() const { return FWideLetter; }
    void SetWideLetter(int32_t v) { FWideLetter = v; }
    TFruit Fruit() const { return FFruit; }
    void SetFruit(TFruit v) { FFruit = v; }
    uint32_t Fruits() const { return FFruits; }
    void SetFruits(uint32_t v) { FFruits = v; }
    double Weight() const { return FWeight; }
    void SetWeight(double v) { FWeight = v; }
    float Ratio() const { return FRatio; }
    void SetRatio(float v) { FRatio = v; }
    QString Title() const { return FTitle; }
    void SetTitle(const QString& v) { FTitle = v; }
    QString Code() const { return FCode; }
    void SetCode(const QString& v) { FCode = v; }
    int64_t Big() const { return FBig; }
    void SetBig(int64_t v) { FBig = v; }
    TFont* Font() const { return FFont.get(); }
    // Copies into the owned font through Assign instead of replacing it, so Font() keeps returning
    // the same object and v stays the caller's.
    void SetFont(TFont* v) { FFont->Assign(v); }
    TComponent* Link() const { return FLink; }
    void SetLink(TComponent* v) { FLink = v; }
    bool Flag() const { return FFlag; }
    void SetFlag(bool v) { FFlag = v; }
    double Stamp() const { return FStamp; }
    void SetStamp(double v) { FStamp = v; }
    TMethod OnChange() const { return FOnChange; }
    void SetOnChange(const TMethod& v) { FOnChange = v; }
    QVariant Data() const { return FData; }
    void SetData(const QVariant& v) { FData = v; }
    // A getter with no setter, returning a constant 7. TOtherThing's Fixed returns 9, so a
    // selection of both holds differing values.
    int32_t Fixed() const { return 7; }

    bool RejectWrites = false; // the Count setter raises
    QString Secret;            // written through the write-only property "Secret"

private:
    int32_t FCount = 0;
    uint32_t FMask = 0;
    int32_t FLetter = 'A';
    int32_t FWideLetter = 'A';
    TFruit FFruit = TFruit::fApple;
    uint32_t FFruits = 0;
    double FWeight = 0;
    float FRatio = 0;
    QString FTitle;
    QString FCode;
    int64_t FBig = 0;
    // Owned by the component. SetFont dereferences it, so it must exist before any write.
    std::unique_ptr<TFont> FFont;
    TComponent* FLink = nullptr;
    bool FFlag = false;
    double FStamp = 0;
    TMethod FOnChange;
    QVariant FData;
};

// A distinct class that has exactly the parent's properties and constructors.
class TKitchenSinkChild : public TKitchenSink {
    RTL_CLASS_INFO
public:
    using TKitchenSink::TKitchenSink;
};

// Another class sharing some properties with TKitchenSink: Count, Title, Flag and Fixed (same
// types), Fruit (another type of the same name), Extra (its own).
class TOtherThing : public TComponent {
    RTL_CLASS_INFO
public:
    explicit TOtherThing(TComponent* owner = nullptr) : TComponent(owner) {}
    int32_t Count() const { return FCount; }
    void SetCount(int32_t v) { FCount = v; }
    QString Title() const { return FTitle; }
    void SetTitle(const QString& v) { FTitle = v; }
    // An int32_t property named like TKitchenSink's TFruit property. Its getter returns 0 and its
    // setter discards the value.
    int32_t Fruit() const { return 0; }
    void SetFruit(int32_t) {}
    int32_t Extra() const { return 0; }
    void SetExtra(int32_t) {}
    // Returns 9 where TKitchenSink returns 7.
    int32_t Fixed() const { return 9; }
    bool Flag() const { return FFlag; }
    void SetFlag(bool v) { FFlag = v; }

private:
    int32_t FCount = 0;
    QString FTitle;
    bool FFlag = false;
};

// An editor of one object's property, as the property collection builds it.
template <class E> std::shared_ptr<E> EditorFor(const IDesignerPtr& designer, std::vector<TPersistent*> objects,
                                                const QString& propName)
{
    // The editor is sized for all objects. Entry i gets object i and that object's property info,
    // and Initialize runs only once every entry is set. For example, two objects fill entries 0
    // and 1.
    auto e = std::make_shared<E>(designer, int(objects.size()));
    for (size_t i = 0; i < objects.size(); ++i)
        e->SetPropEntry(int(i), objects[i], GetPropInfo(objects[i], propName));
    e->Initialize();
    return e;
}

// The rows CollectCommonProperties passes on, by name.
QStringList RowNames(const IDesignerSelectionsPtr& selection, const IDesignerPtr& designer,
                     TTypeKinds filter = tkAny, std::vector<IPropertyPtr>* rows = nullptr);

// Builds a selection holding the objects in the order given, which SameObjects takes into account.
IDesignerSelectionsPtr Select(std::initializer_list<TPersistent*> objects);

} // namespace DesignFixtures
