// Property editors (one per kind of type), the editor registry and the collection of the
// properties that a selection of objects shares.
#pragma once

#include "inspector/DesignIntf.h"

#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

class ENonAIRException : public Exception {
public:
    using Exception::Exception;
};

// Parse and range errors of the editors.
class EDesignPropertyError : public ENonAIRException {
public:
    using ENonAIRException::ENonAIRException;
};

// Texts of the editors' errors and placeholders.
namespace DesignEditorsText {
inline const char* const SInvalidInteger = "'%1' is not a valid integer value";
inline const char* const SInvalidFloat = "'%1' is not a valid floating point value";
inline const char* const SInvalidDateTime = "'%1' is not a valid date and time";
inline const char* const SOutOfRange = "Value must be between %1 and %2";
inline const char* const SInvalidPropertyValue = "Invalid property value";
inline const char* const SCannotCreateName = "Cannot create a method for an unnamed component";
inline const char* const SUnknownType = "Unknown Type";
inline const char* const SNotAvailable = "(Not available)";
inline const char* const SUnknown = "(Unknown)";
} // namespace DesignEditorsText

// The class reference of editor class C (a TBasePropertyEditor with a constructor taking the
// designer and the number of edited objects).
template <class C> std::shared_ptr<TBasePropertyEditor> CreatePropertyEditor(const IDesignerPtr& ADesigner, int APropCount)
{
    return std::make_shared<C>(ADesigner, APropCount);
}

#define DEFINE_PROPERTY_EDITOR_CLASS(C, ParentRef)                                                 \
    TPropertyEditorClass C::ClassRef()                                                             \
    {                                                                                              \
        static const TPropertyEditorClassInfo info{#C, ParentRef, &CreatePropertyEditor<C>};       \
        return &info;                                                                              \
    }

// One edited object and its property record.
struct TInstProp {
    TPersistent* Instance = nullptr;
    PPropInfo PropInfo = nullptr;
};

// ---------------------------------------------------------------------------------------
// The base editor. It edits one published property of one or more objects (its entries).
// Reads take entry 0 unless an index is given; writes store the value into every entry in
// entry order and then send one modification notice to the designer, also when a setter
// raises part way (the objects may already have changed); the error then reaches the caller.

class TPropertyEditor : public TBasePropertyEditor, public IProperty70, public IPropertyKind {
public:
    static TPropertyEditorClass ClassRef();
    TPropertyEditor(IDesignerPtr ADesigner, int APropCount);

    void Initialize() override {}
    void SetPropEntry(int Index, TPersistent* AInstance, PPropInfo APropInfo) override;

    // IProperty
    void Activate() override {}
    bool AllEqual() override;
    bool AutoFill() override;
    // Sets the next value of GetValues after the current one (wrapping), when AutoFill.
    void Edit() override;
    bool HasEditedInstance(TPersistent* Instance) override;
    TPropertyAttributes GetAttributes() override;
    int GetEditLimit() override;
    bool GetValueForEdit(QString& Value) override;
    QString GetName() override;
    void GetProperties(const TGetPropProc&) override {}
    PPropInfo GetPropInfo() override;
    PTypeInfo GetPropType() override;
    QString GetValue() override;
    void GetValues(const TGetStrProc&) override {}
    void Revert() override;
    void SetValue(const QString&) override {}
    bool ValueAvailable() override;
    // IProperty70: the value equals its declared default.
    bool IsDefaultValue() override;
    // IPropertyKind
    TTypeKind GetKind() override;

    virtual QString GetValueW();
    // GetValueForEdit through GetValueW.
    bool GetValueForEditW(QString& Value);
    // GetValue when AllEqual, else empty: the text that rows show.
    QString GetVisualValue();
    TPersistent* GetComponent(int Index) const;
    int PropCount() const { return FPropCount; }
    const IDesignerPtr& Designer() const { return FDesigner; }
    QString GetPrivateDirectory();

    // Typed access to the entries.
    virtual int64_t GetOrdinalValue();
    int64_t GetOrdinalValueAt(int Index);
    void SetOrdinalValue(int64_t Value);
    double GetFloatValue();
    double GetFloatValueAt(int Index);
    void SetFloatValue(double Value);
    int64_t GetInt64Value();
    int64_t GetInt64ValueAt(int Index);
    void SetInt64Value(int64_t Value);
    TMethod GetMethodValue();
    TMethod GetMethodValueAt(int Index);
    void SetMethodValue(const TMethod& Value);
    QString GetStringValue();
    QString GetStringValueAt(int Index);
    void SetStringValue(const QString& Value);     // skips entries without a setter
    QString GetWideStringValue();
    QString GetWideStringValueAt(int Index);
    void SetWideStringValue(const QString& Value); // skips entries without a setter
    QVariant GetVariantValue();
    QVariant GetVariantValueAt(int Index);
    void SetVariantValue(const QVariant& Value);
    // Object references (the ordinal value of a class-typed property).
    TObject* GetObjectValue();
    TObject* GetObjectValueAt(int Index);
    void SetObjectValue(TObject* Value);

protected:
    // A nested editor: the same designer and the same entries as Parent.
    explicit TPropertyEditor(const TPropertyEditor& Parent);

    const TInstProp& Entry(int Index) const;
    bool HasSetter() const; // the property of entry 0 has one
    void NotifyModified();
    // Runs Write for every entry (those with a setter only when SettableOnly), then
    // NotifyModified once, also after a write that raised.
    template <class F> void WriteEntries(F Write, bool SettableOnly = false);
    // Whether ValueAt(i) of every entry equals that of entry 0.
    template <class F> bool EntriesEqual(F ValueAt)
    {
        for (int i = 1; i < FPropCount; ++i)
            if (!(ValueAt(i) == ValueAt(0)))
                return false;
        return true;
    }

    IDesignerPtr FDesigner;
    std::shared_ptr<std::vector<TInstProp>> FPropList;
    int FPropCount = 0;
};

class TOrdinalProperty : public TPropertyEditor {
public:
    static TPropertyEditorClass ClassRef();
    using TPropertyEditor::TPropertyEditor;
    bool AllEqual() override;
    int GetEditLimit() override { return 63; }
};

class TIntegerProperty : public TOrdinalProperty {
public:
    static TPropertyEditorClass ClassRef();
    using TOrdinalProperty::TOrdinalProperty;
    QString GetValue() override;
    void SetValue(const QString& Value) override;
};

class TCharProperty : public TOrdinalProperty {
public:
    static TPropertyEditorClass ClassRef();
    using TOrdinalProperty::TOrdinalProperty;
    QString GetValue() override;
    void SetValue(const QString& Value) override;
};

class TEnumProperty : public TOrdinalProperty {
public:
    static TPropertyEditorClass ClassRef();
    using TOrdinalProperty::TOrdinalProperty;
    TPropertyAttributes GetAttributes() override;
    // The member's name; a value outside the type's range shows as its number.
    QString GetValue() override;
    void GetValues(const TGetStrProc& Proc) override;
    void SetValue(const QString& Value) override;
};

class TSetProperty : public TOrdinalProperty {
public:
    static TPropertyEditorClass ClassRef();
    using TOrdinalProperty::TOrdinalProperty;
    TPropertyAttributes GetAttributes() override;
    void GetProperties(const TGetPropProc& Proc) override;
    QString GetValue() override;
};

class TWideCharProperty : public TOrdinalProperty, public IWideProperty {
public:
    static TPropertyEditorClass ClassRef();
    using TOrdinalProperty::TOrdinalProperty;
    QString GetValue() override;
    QString GetValueW() override;
    bool GetValueForEditW(QString& Value) override { return TPropertyEditor::GetValueForEditW(Value); }
    void SetValue(const QString& Value) override;
};

class TInt64Property : public TPropertyEditor {
public:
    static TPropertyEditorClass ClassRef();
    using TPropertyEditor::TPropertyEditor;
    bool AllEqual() override;
    int GetEditLimit() override { return 63; }
    QString GetValue() override;
    void SetValue(const QString& Value) override;
};

class TFloatProperty : public TPropertyEditor {
public:
    static TPropertyEditorClass ClassRef();
    using TPropertyEditor::TPropertyEditor;
    bool AllEqual() override;
    QString GetValue() override;
    void SetValue(const QString& Value) override;
};

class TStringProperty : public TPropertyEditor {
public:
    static TPropertyEditorClass ClassRef();
    using TPropertyEditor::TPropertyEditor;
    bool AllEqual() override;
    int GetEditLimit() override;
    QString GetValue() override;
    void SetValue(const QString& Value) override;
};

class TComponentNameProperty : public TStringProperty {
public:
    static TPropertyEditorClass ClassRef();
    using TStringProperty::TStringProperty;
    TPropertyAttributes GetAttributes() override;
    int GetEditLimit() override { return 63; }
};

// Edits the entries of its parent editor, which it shares.
class TNestedProperty : public TPropertyEditor {
public:
    static TPropertyEditorClass ClassRef();
    explicit TNestedProperty(const TPropertyEditor& Parent) : TPropertyEditor(Parent) {}
};

class TSetElementProperty : public TNestedProperty {
public:
    static TPropertyEditorClass ClassRef();
    TSetElementProperty(const TPropertyEditor& Parent, int AElement);
    bool AllEqual() override;
    TPropertyAttributes GetAttributes() override;
    QString GetName() override;
    QString GetValue() override;
    void GetValues(const TGetStrProc& Proc) override;
    // Sets or clears the element in the set of every entry, keeping each entry's other members.
    void SetValue(const QString& Value) override;
    bool IsDefaultValue() override;

private:
    bool BitOf(int64_t Value) const;

    int FElement;
    int FBit;
};

class TClassProperty : public TPropertyEditor {
public:
    static TPropertyEditorClass ClassRef();
    using TPropertyEditor::TPropertyEditor;
    TPropertyAttributes GetAttributes() override;
    // The common properties of the objects the entries refer to.
    void GetProperties(const TGetPropProc& Proc) override;
    QString GetValue() override;
};

class TMethodProperty : public TPropertyEditor, public IMethodProperty {
public:
    static TPropertyEditorClass ClassRef();
    using TPropertyEditor::TPropertyEditor;
    bool AllEqual() override;
    bool AllNamed();
    void Edit() override;
    TPropertyAttributes GetAttributes() override;
    int GetEditLimit() override { return 63; }
    QString GetValue() override;
    void GetValues(const TGetStrProc& Proc) override;
    void SetValue(const QString& AValue) override;
    virtual QString GetFormMethodName();
    virtual QString GetTrimmedEventName();
};

class TWideStringProperty : public TPropertyEditor, public IWideProperty10, public IWideProperty {
public:
    static TPropertyEditorClass ClassRef();
    using TPropertyEditor::TPropertyEditor;
    bool AllEqual() override;
    QString GetValue() override;
    QString GetValueW() override;
    bool GetValueForEditW(QString& Value) override { return TPropertyEditor::GetValueForEditW(Value); }
    void SetValue(const QString& Value) override;
    QString GetNameW() override { return GetName(); }
    // The wide value list offers nothing.
    void GetValues(const TGetStrProc&) override {}
};

class TComponentProperty : public TPropertyEditor, public IShowReferenceProperty, public IReferenceProperty {
public:
    static TPropertyEditorClass ClassRef();
    using TPropertyEditor::TPropertyEditor;
    // The same object in every entry, with a designer to name it.
    bool AllEqual() override;
    void Edit() override;
    TPropertyAttributes GetAttributes() override;
    int GetEditLimit() override { return 127; }
    void GetProperties(const TGetPropProc& Proc) override;
    QString GetValue() override;
    void GetValues(const TGetStrProc& Proc) override;
    void SetValue(const QString& Value) override;

    TComponent* GetReferencedComponent() override;
    bool ShowsReference() override;
    // The referenced object of every entry; nil unless one is referenced and AllEqual.
    virtual IDesignerSelectionsPtr GetSelections();
};

class TDateTimeProperty : public TPropertyEditor {
public:
    static TPropertyEditorClass ClassRef();
    using TPropertyEditor::TPropertyEditor;
    TPropertyAttributes GetAttributes() override;
    QString GetValue() override;
    void SetValue(const QString& Value) override;
};

class TVariantProperty : public TPropertyEditor {
public:
    static TPropertyEditorClass ClassRef();
    using TPropertyEditor::TPropertyEditor;
    TPropertyAttributes GetAttributes() override;
    void GetProperties(const TGetPropProc& Proc) override;
    QString GetValue() override;
    void SetValue(const QString& Value) override;
};

class TVariantTypeProperty : public TNestedProperty {
public:
    static TPropertyEditorClass ClassRef();
    using TNestedProperty::TNestedProperty;
    bool AllEqual() override;
    TPropertyAttributes GetAttributes() override;
    QString GetName() override { return "Type"; }
    QString GetValue() override;
    void GetValues(const TGetStrProc& Proc) override;
    void SetValue(const QString& Value) override;
};

// Variant type codes of the class library and the Qt values that stand for them: Smallint
// (short), Integer (int), Single (float), Double (double), Date (a double of days in a
// TDateTime, kept as QDateTime), Boolean, Shortint (signed char), Byte, Word, LongWord, Int64,
// String (QString). Currency and OleStr have no Qt value of their own: Currency converts to a
// double and OleStr to a string.
int VariantTypeCode(const QVariant& V); // -1 for a value without a code
QString VariantTypeName(const QVariant& V);

// Date-time texts of the editors: "yyyy-mm-dd", followed by " hh:nn:ss" unless midnight.
QString DateTimeToStr(double DateTime);
bool TryStrToDateTime(const QString& Text, double& DateTime);

// General float text with Precision significant digits (the class library's ffGeneral).
QString FloatToStrGeneral(double Value, int Precision);

// ---------------------------------------------------------------------------------------
// Selection editors.

class TSelectionEditor : public TBaseSelectionEditor, public ISelectionEditor {
public:
    static TSelectionEditorClass ClassRef();
    explicit TSelectionEditor(IDesignerPtr ADesigner) : TBaseSelectionEditor(std::move(ADesigner)) {}
    void ExecuteVerb(int, const IDesignerSelectionsPtr&) override {}
    QString GetVerb(int) override { return QString(); }
    int GetVerbCount() override { return 0; }
    void PrepareItem(int, const IMenuItemPtr&) override {}
    void RequiresUnits(const TGetStrProc&) override {}
};

template <class C> std::shared_ptr<TBaseSelectionEditor> CreateSelectionEditor(const IDesignerPtr& ADesigner)
{
    return std::make_shared<C>(ADesigner);
}

#define DEFINE_SELECTION_EDITOR_CLASS(C, ParentRef)                                                \
    TSelectionEditorClass C::ClassRef()                                                            \
    {                                                                                              \
        static const TSelectionEditorClassInfo info{#C, ParentRef, &CreateSelectionEditor<C>};     \
        return &info;                                                                              \
    }

// The Edit and Control menus of the host environment. Without environment services no action
// is found, so a prepared item receives only its separators.
class TEditActionSelectionEditor : public TSelectionEditor {
public:
    static TSelectionEditorClass ClassRef();
    using TSelectionEditor::TSelectionEditor;
    QString GetVerb(int Index) override;
    int GetVerbCount() override { return 2; }
    void PrepareItem(int Index, const IMenuItemPtr& AItem) override;
};

class TSelectionEditorList : public ISelectionEditorList {
public:
    ISelectionEditorPtr Get(int Index) override; // raises EListError out of range
    int GetCount() override { return int(FList.size()); }
    void Add(const ISelectionEditorPtr& Editor) { FList.push_back(Editor); }

private:
    std::vector<ISelectionEditorPtr> FList;
};

// The selection editors registered for the most derived class all selected objects share,
// in registration order, created with Designer.
std::shared_ptr<ISelectionEditorList> GetSelectionEditors(const IDesignerPtr& Designer,
                                                          const IDesignerSelectionsPtr& Selection);

// ---------------------------------------------------------------------------------------
// The registry and the property collection.

// The published properties of one object's class whose kinds are in Filter, by name.
class TPropInfoList {
public:
    TPropInfoList(const TObject* Instance, TTypeKinds Filter);
    int Count() const { return int(FList.size()); }
    PPropInfo Get(int Index) const { return FList.at(size_t(Index)); }
    void Delete(int Index);
    // An entry with the same type (identity) and the same name, case ignored.
    bool Contains(PPropInfo P) const;
    // Deletes every entry that List does not contain.
    void Intersect(const TPropInfoList& List);

private:
    std::vector<PPropInfo> FList;
};

// An editor class for any property of any object, asked before the registry; nil: no opinion.
using TPropertyMapperFunc = TPropertyEditorClass (*)(TPersistent* Obj, PPropInfo PropInfo);
void RegisterPropertyMapper(TPropertyMapperFunc Mapper);

// The editor of one property of one object: the best registration (newest first among
// equals), else the default editor of the property's type kind; nil hides the property.
TPropertyEditorClass FindPropertyEditorClass(PPropInfo PropInfo, TPersistent* Obj);
TPropertyEditorClass DefaultPropertyEditorClass(TTypeKind Kind);

using TPropertyEditorFilterFunc = std::function<bool(const IPropertyPtr& Prop)>;

// One editor per property that every object of Selection has, with an editor that agrees
// between objects of different classes, passed to Proc by name after the property filters of
// the designer's selection have thinned them out.
void CollectCommonProperties(const IDesignerSelectionsPtr& Selection, TTypeKinds Filter, const IDesignerPtr& Designer,
                             const TGetPropProc& Proc, const TPropertyEditorFilterFunc& EditorFilter = {});

// Procedures told when a class group is released (never, in this system).
using TGroupChangeProc = void (*)(int AGroup);
void AttachEditorGroupReleaser(TGroupChangeProc Proc);
void DetachEditorGroupReleaser(TGroupChangeProc Proc);
int EditorGroupReleaserCount();

// Start-up: installs the registration entry points of the editor and selection-editor
// registries. Registrations made before are lost.
void InitializeDesignEditors();
// Shutdown: the entry points are unset again.
void FinalizeDesignEditors();
// Empties the registries (editors, mappers, selection editors); for tests.
void ClearDesignEditorRegistries();
