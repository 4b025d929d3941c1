// Design-time contracts: the interfaces between property editors, the inspector and the
// designer behind the inspected objects; the selection list; the registration entry points.
#pragma once

#include "rtl/Classes.h"
#include "rtl/Component.h"
#include "rtl/TypInfo.h"
#include "rtl/Types.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

class TCanvas;
class QWidget;

// ---------------------------------------------------------------------------------------
// Interfaces are abstract classes on a common virtual base, held by std::shared_ptr (the
// reference count). Supports<I>(p) asks an object for another interface (nil when it has
// none).

class IInterface {
public:
    virtual ~IInterface() = default;
};

template <class I, class T> std::shared_ptr<I> Supports(const std::shared_ptr<T>& p)
{
    return std::dynamic_pointer_cast<I>(p);
}

// A set of up to 16 or 32 members of an enumeration E, bit n for member n.
template <class E, class S> class TSmallSet {
public:
    constexpr TSmallSet() = default;
    constexpr TSmallSet(std::initializer_list<E> members)
    {
        for (E m : members)
            FBits = S(FBits | Bit(m));
    }
    static constexpr TSmallSet FromBits(S bits)
    {
        TSmallSet s;
        s.FBits = bits;
        return s;
    }
    constexpr bool Contains(E m) const { return (FBits & Bit(m)) != 0; }
    constexpr bool IsEmpty() const { return FBits == 0; }
    constexpr S Bits() const { return FBits; }
    constexpr TSmallSet operator+(TSmallSet o) const { return FromBits(S(FBits | o.FBits)); }
    constexpr TSmallSet operator-(TSmallSet o) const { return FromBits(S(FBits & ~o.FBits)); }
    constexpr TSmallSet operator*(TSmallSet o) const { return FromBits(S(FBits & o.FBits)); }
    TSmallSet& operator+=(TSmallSet o) { return *this = *this + o; }
    TSmallSet& operator-=(TSmallSet o) { return *this = *this - o; }
    friend constexpr bool operator==(TSmallSet, TSmallSet) = default;

private:
    static constexpr S Bit(E m) { return S(S(1) << unsigned(m)); }
    S FBits = 0;
};

enum TPropertyAttribute : uint8_t {
    paValueList, paSubProperties, paDialog, paMultiSelect, paAutoUpdate, paSortList, paReadOnly,
    paRevertable, paFullWidthName, paVolatileSubProperties, paVCL, paNotNestable, paDisplayReadOnly,
    paCustomDropDown, paValueEditable
};
using TPropertyAttributes = TSmallSet<TPropertyAttribute, uint16_t>;

enum TEditAction : uint8_t { eaUndo, eaRedo, eaCut, eaCopy, eaPaste, eaDelete, eaSelectAll, eaPrint, eaElide };

enum TEditStates : uint8_t {
    esCanUndo, esCanRedo, esCanCut, esCanCopy, esCanPaste, esCanDelete, esCanEditOle, esCanPrint,
    esCanSelectAll, esCanCreateTemplate, esCanElide
};
using TEditState = TSmallSet<TEditStates, uint16_t>;

enum TCustomModuleAttribute : uint8_t { cmaVirtualSize, cmaMultiView };
using TCustomModuleAttributes = TSmallSet<TCustomModuleAttribute, uint8_t>;

class IProperty;
class IDesigner;
class IDesignObject;
class IDesignerSelections;
class IEventInfo;
class IActivatable;
class IMenuItem;
class ISelectionEditor;

using IPropertyPtr = std::shared_ptr<IProperty>;
using IDesignerPtr = std::shared_ptr<IDesigner>;
using IDesignObjectPtr = std::shared_ptr<IDesignObject>;
using IDesignerSelectionsPtr = std::shared_ptr<IDesignerSelections>;
using IEventInfoPtr = std::shared_ptr<IEventInfo>;
using ISelectionEditorPtr = std::shared_ptr<ISelectionEditor>;

using TGetPropProc = std::function<void(const IPropertyPtr& Prop)>;
using TGetStrProc = std::function<void(const QString& S)>;
// The rows a property filter may thin out.
using TPropertyList = std::vector<IPropertyPtr>;

// ---------------------------------------------------------------------------------------
// Property editors as the inspector sees them.

class IProperty : public virtual IInterface {
public:
    virtual void Activate() = 0;
    virtual bool AllEqual() = 0;
    virtual bool AutoFill() = 0;
    virtual void Edit() = 0;
    virtual bool HasEditedInstance(TPersistent* Instance) = 0;
    virtual TPropertyAttributes GetAttributes() = 0;
    virtual int GetEditLimit() = 0;
    // The text for the edit box and whether the property can be written; never raises.
    virtual bool GetValueForEdit(QString& Value) = 0;
    virtual QString GetName() = 0;
    virtual void GetProperties(const TGetPropProc& Proc) = 0;
    virtual PPropInfo GetPropInfo() = 0;
    virtual PTypeInfo GetPropType() = 0;
    virtual QString GetValue() = 0;
    virtual void GetValues(const TGetStrProc& Proc) = 0;
    virtual void Revert() = 0;
    virtual void SetValue(const QString& Value) = 0;
    virtual bool ValueAvailable() = 0;
};

class IProperty70 : public IProperty {
public:
    virtual bool IsDefaultValue() = 0;
};

class IPropertyKind : public virtual IInterface {
public:
    virtual TTypeKind GetKind() = 0;
};

// Strings and wide strings are both UTF-16 here, so the wide operations take QString; an
// editor offering both IProperty and IWideProperty has one SetValue for both.
class IWideProperty : public virtual IInterface {
public:
    virtual QString GetValueW() = 0;
    virtual bool GetValueForEditW(QString& Value) = 0;
    virtual void SetValue(const QString& Value) = 0;
};

class IWideProperty10 : public virtual IInterface {
public:
    virtual QString GetNameW() = 0;
    virtual void GetValues(const TGetStrProc& Proc) = 0;
};

// Implemented by the inspector list box: lets an editor drop its own control down under the
// value cell.
class IPropertyHost : public virtual IInterface {
public:
    virtual void DropDownControl(QWidget* Control) = 0;
    virtual void CloseDropDown() = 0;
};

class IPropertyHost20 : public virtual IInterface {
public:
    virtual int GetDropDownWidth() = 0;
};

// Marker of the event-handler editor.
class IMethodProperty : public virtual IInterface {};

class IActivatable : public virtual IInterface {
public:
    // Returns to the window that was active before a modal edit.
    virtual void Activate() = 0;
};

class IReferenceProperty : public virtual IInterface {
public:
    virtual TComponent* GetReferencedComponent() = 0;
};

class IShowReferenceProperty : public virtual IInterface {
public:
    virtual bool ShowsReference() = 0;
};

class ICustomPropertyDrawing : public virtual IInterface {
public:
    virtual void PropDrawName(TCanvas* ACanvas, const TRect& ARect, bool ASelected) = 0;
    virtual void PropDrawValue(TCanvas* ACanvas, const TRect& ARect, bool ASelected) = 0;
};

class ICustomPropertyDrawing80 : public ICustomPropertyDrawing {
public:
    virtual TRect PropDrawNameRect(const TRect& ARect) = 0;
    virtual TRect PropDrawValueRect(const TRect& ARect) = 0;
};

class ICustomPropertyMessage : public virtual IInterface {
public:
    virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y, bool& Handled,
                           const TRect& ItemRect, bool InNameRect) = 0;
    virtual void MouseMove(TShiftState Shift, int X, int Y, bool& Handled, const TRect& ItemRect,
                           bool InNameRect) = 0;
    virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y, bool& Handled,
                         const TRect& ItemRect, bool InNameRect) = 0;
    // HintText: the hint to show when Handled.
    virtual void HintShow(QString& HintText, bool InNameRect, bool& Handled, const TRect& ItemRect) = 0;
};

class ICustomPropertyListDrawing : public virtual IInterface {
public:
    virtual void ListMeasureWidth(const QString& Value, TCanvas* ACanvas, int& AWidth) = 0;
    virtual void ListMeasureHeight(const QString& Value, TCanvas* ACanvas, int& AHeight) = 0;
    virtual void ListDrawValue(const QString& Value, TCanvas* ACanvas, const TRect& ARect, bool ASelected) = 0;
};

// ---------------------------------------------------------------------------------------
// Design objects and selections.

class IClass : public virtual IInterface {
public:
    virtual bool ClassNameIs(const QString& Name) = 0;
    virtual QString ClassName() = 0;
    virtual QString UnitName() = 0;
    virtual std::shared_ptr<IClass> ClassParent() = 0; // nil at the root class
};

class IDesignObject : public virtual IInterface {
public:
    virtual bool EqualsObject(const TObject* Obj) = 0;
    virtual bool EqualsDesignObject(const IDesignObjectPtr& Obj) = 0;
    virtual std::shared_ptr<IClass> ClassInfo() = 0;
    virtual QString ClassNameText() = 0;
    virtual int ComponentIndex() = 0;
    virtual QString ComponentNameText() = 0;
    virtual bool IsComponent() = 0;
    virtual QString NamePath() = 0;
};

class IDesignPersistent : public IDesignObject {
public:
    virtual TPersistent* Persistent() = 0;
};

class IDesignerSelections : public virtual IInterface {
public:
    virtual int AppendObject(TPersistent* Item) = 0;
    virtual bool SameObjects(const IDesignerSelectionsPtr& List) = 0;
    virtual TPersistent* ObjectByIndex(int Index) = 0;
    virtual IDesignObjectPtr DesignObjectAt(int Index) = 0;
    virtual int ObjectCount() = 0;
};

// Describes an event for the method-creating operations of the designer.
class IEventInfo : public virtual IInterface {
public:
    virtual TTypeKind GetMethodKind() = 0;
    virtual int GetParamCount() = 0;
    virtual QString GetParamName(int Index) = 0;
    virtual PTypeInfo GetParamType(int Index) = 0;
    virtual uint32_t GetParamFlags(int Index) = 0;
    virtual PTypeInfo GetResultType() = 0;
};

// ---------------------------------------------------------------------------------------
// The designer of the edited objects.

class IDesigner60 : public virtual IInterface {
public:
    virtual void Activate() = 0;
    virtual void Modified() = 0;
    virtual TMethod CreateMethod(const QString& Name, PTypeInfo TypeData) = 0;
    virtual QString GetMethodName(const TMethod& Method) = 0;
    virtual void GetMethods(PTypeInfo TypeData, const TGetStrProc& Proc) = 0;
    virtual QString GetPathAndBaseExeName() = 0;
    virtual QString GetPrivateDirectory() = 0;
    virtual QString GetBaseRegKey() = 0;
    virtual TObject* GetIDEOptions() = 0;
    virtual void GetSelections(const IDesignerSelectionsPtr& List) = 0;
    virtual bool MethodExists(const QString& Name) = 0;
    virtual void RenameMethod(const QString& CurName, const QString& NewName) = 0;
    virtual void SelectComponent(TPersistent* Instance) = 0;
    virtual void SetSelections(const IDesignerSelectionsPtr& List) = 0;
    virtual void ShowMethod(const QString& Name) = 0;
    virtual void GetComponentNames(PTypeInfo TypeData, const TGetStrProc& Proc) = 0;
    virtual TComponent* GetComponent(const QString& Name) = 0;
    virtual QString GetComponentName(TComponent* Component) = 0;
    virtual TPersistent* GetObject(const QString& Name) = 0;
    virtual QString GetObjectName(TPersistent* Instance) = 0;
    virtual void GetObjectNames(PTypeInfo TypeData, const TGetStrProc& Proc) = 0;
    virtual bool MethodFromAncestor(const TMethod& Method) = 0;
    virtual TComponent* CreateComponent(const TClassInfo* ComponentClass, TComponent* Parent, int Left, int Top,
                                        int Width, int Height) = 0;
    virtual TComponent* CreateCurrentComponent(TComponent* Parent, const TRect& Rect) = 0;
    virtual bool IsComponentLinkable(TComponent* Component) = 0;
    virtual bool IsComponentHidden(TComponent* Component) = 0;
    virtual void MakeComponentLinkable(TComponent* Component) = 0;
    virtual void Revert(TPersistent* Instance, PPropInfo PropInfo) = 0;
    virtual bool GetIsDormant() = 0;
    virtual void GetProjectModules(const TGetStrProc& Proc) = 0;
    virtual IDesignerPtr GetAncestorDesigner() = 0;
    virtual bool IsSourceReadOnly() = 0;
    virtual TPoint GetScrollRanges(const TPoint& ScrollPosition) = 0;
    virtual void Edit(TComponent* Component) = 0;
    virtual void ChainCall(const QString& MethodName, const QString& InstanceName, const QString& InstanceMethod,
                           PTypeInfo TypeData) = 0;
    virtual void ChainCall(const QString& MethodName, const QString& InstanceName, const QString& InstanceMethod,
                           const IEventInfoPtr& EventInfo) = 0;
    virtual void CopySelection() = 0;
    virtual void CutSelection() = 0;
    virtual bool CanPaste() = 0;
    virtual void PasteSelection() = 0;
    virtual void DeleteSelection(bool ADoAll) = 0;
    virtual void ClearSelection() = 0;
    virtual void NoSelection() = 0;
    virtual void ModuleFileNames(QString& ImplFileName, QString& IntfFileName, QString& FormFileName) = 0;
    virtual QString GetRootClassName() = 0;
    virtual QString UniqueName(const QString& BaseName) = 0;
    virtual TComponent* GetRoot() = 0;
    virtual TShiftState GetShiftState() = 0;
    virtual void ModalEdit(QChar EditKey, const std::shared_ptr<IActivatable>& ReturnWindow) = 0;
    virtual void SelectItemName(const QString& PropertyName) = 0;
    virtual void Resurrect() = 0;
};

class IDesigner70 : public IDesigner60 {
public:
    virtual TObject* GetActiveClassGroup() = 0;
    virtual TComponent* FindRootAncestor(const QString& AClassName) = 0;
};

class IDesigner80 : public IDesigner70 {
public:
    using IDesigner60::CreateMethod;
    using IDesigner60::GetMethods;
    using IDesigner60::SelectComponent;
    virtual TMethod CreateMethod(const QString& Name, const IEventInfoPtr& EventInfo) = 0;
    virtual void GetMethods(const IEventInfoPtr& EventInfo, const TGetStrProc& Proc) = 0;
    virtual void SelectComponent(const IDesignObjectPtr& ADesignObject) = 0;
};

class IDesigner100 : public IDesigner80 {
public:
    virtual QString GetDesignerExtension() = 0;
};

class IDesigner170 : public IDesigner100 {
public:
    virtual QString GetAppDataDirectory(bool Local) = 0;
};

class IDesigner200 : public IDesigner170 {
public:
    virtual TComponent* GetCurrentParent() = 0;
};

class IDesigner290 : public IDesigner200 {
public:
    virtual TComponent* CreateCurrentComponentScaled(TComponent* Parent, const TRect& Rect, int DesignDpi) = 0;
};

class IDesigner : public IDesigner290 {
public:
    virtual TComponent* CreateChild(const TClassInfo* ComponentClass, TComponent* Parent) = 0;
};

// A listener of design notifications (AttachDesignListener).
class IDesignNotification : public virtual IInterface {
public:
    virtual void ItemDeleted(const IDesignerPtr& ADesigner, TPersistent* AItem) = 0;
    virtual void ItemInserted(const IDesignerPtr& ADesigner, TPersistent* AItem) = 0;
    virtual void ItemsModified(const IDesignerPtr& ADesigner) = 0;
    virtual void SelectionChanged(const IDesignerPtr& ADesigner, const IDesignerSelectionsPtr& ASelection) = 0;
    virtual void DesignerOpened(const IDesignerPtr& ADesigner, bool AResurrecting) = 0;
    virtual void DesignerClosed(const IDesignerPtr& ADesigner, bool AGoingDormant) = 0;
};
using IDesignNotificationPtr = std::shared_ptr<IDesignNotification>;

class IDesignWindow : public IDesignNotification {
public:
    virtual void WindowHide() = 0;
    virtual void WindowShow() = 0;
};

// ---------------------------------------------------------------------------------------
// Design-time menus handed to selection editors. Only what selection editors use is declared:
// a menu item can add a sub-item bound to an action (by the action's name) and a separator.

class IMenuItems : public virtual IInterface {
public:
    virtual std::shared_ptr<IMenuItem> AddItem(const QString& ActionName) = 0;
    virtual std::shared_ptr<IMenuItem> AddLine() = 0;
    virtual int Count() = 0;
};

class IMenuItem : public IMenuItems {
public:
    virtual QString Caption() = 0;
    virtual void SetCaption(const QString& Caption) = 0;
    virtual bool Enabled() = 0;
    virtual void SetEnabled(bool Enabled) = 0;
};
using IMenuItemPtr = std::shared_ptr<IMenuItem>;

class IMenu : public virtual IInterface {
public:
    virtual IMenuItemPtr Items() = 0;
};

class IPopupMenu : public IMenu {
public:
    virtual void Popup(int X, int Y) = 0;
    virtual IMenuItemPtr PopupComponent() = 0;
};

// ---------------------------------------------------------------------------------------
// Selection editors, custom modules and edit handlers.

class ISelectionEditor : public virtual IInterface {
public:
    virtual void ExecuteVerb(int Index, const IDesignerSelectionsPtr& List) = 0;
    virtual QString GetVerb(int Index) = 0;
    virtual int GetVerbCount() = 0;
    virtual void PrepareItem(int Index, const IMenuItemPtr& AItem) = 0;
    virtual void RequiresUnits(const TGetStrProc& Proc) = 0;
};

// A selection editor that removes rows before the inspector shows them.
class ISelectionPropertyFilter : public virtual IInterface {
public:
    virtual void FilterProperties(const IDesignerSelectionsPtr& ASelection, TPropertyList& ASelectionProperties) = 0;
};

class ISelectionEditorList : public virtual IInterface {
public:
    virtual ISelectionEditorPtr Get(int Index) = 0;
    virtual int GetCount() = 0;
};

class ICustomModule : public virtual IInterface {
public:
    virtual TCustomModuleAttributes GetAttributes() = 0;
    virtual void ExecuteVerb(int Index) = 0;
    virtual QString GetVerb(int Index) = 0;
    virtual int GetVerbCount() = 0;
    virtual void PrepareItem(int Index, const IMenuItemPtr& AItem) = 0;
    virtual void Saving() = 0;
    virtual void ValidateComponent(TComponent* Component) = 0;
    virtual bool ValidateComponentClass(const TClassInfo* ComponentClass) = 0;
    virtual bool Nestable() = 0;
};

class IEditHandler : public virtual IInterface {
public:
    virtual bool EditAction(TEditAction Action) = 0;
    virtual TEditState GetEditState() = 0;
};

// ---------------------------------------------------------------------------------------
// Class references of editors: a name, the parent class and the virtual constructor. Two
// references are the same class when they are the same object.

template <class Base, class... CtorArgs> struct TDesignClassInfo {
    QString ClassName;
    const TDesignClassInfo* Parent = nullptr;
    std::shared_ptr<Base> (*Create)(CtorArgs...) = nullptr; // nil: not created by reference

    bool InheritsFrom(const TDesignClassInfo* other) const
    {
        for (const TDesignClassInfo* c = this; c; c = c->Parent)
            if (c == other)
                return true;
        return false;
    }
};

class TBasePropertyEditor;
using TPropertyEditorClassInfo = TDesignClassInfo<TBasePropertyEditor, const IDesignerPtr&, int>;
using TPropertyEditorClass = const TPropertyEditorClassInfo*;

// Root of the property editors; the registry and the property collection create editors only
// through their class reference's Create(ADesigner, APropCount).
class TBasePropertyEditor : public virtual IInterface {
public:
    virtual void Initialize() = 0;
    virtual void SetPropEntry(int Index, TPersistent* AInstance, PPropInfo APropInfo) = 0;
};

class TBaseSelectionEditor;
using TSelectionEditorClassInfo = TDesignClassInfo<TBaseSelectionEditor, const IDesignerPtr&>;
using TSelectionEditorClass = const TSelectionEditorClassInfo*;

class TBaseSelectionEditor : public virtual IInterface {
public:
    explicit TBaseSelectionEditor(IDesignerPtr ADesigner) : FDesigner(std::move(ADesigner)) {}

protected:
    IDesignerPtr FDesigner;
};

class TBaseCustomModule : public virtual IInterface {
public:
    TBaseCustomModule(TComponent* ARoot, IDesignerPtr ADesigner) : FRoot(ARoot), FDesigner(std::move(ADesigner)) {}
    static const TClassInfo* DesignClass() { return nullptr; }

protected:
    TComponent* FRoot;
    IDesignerPtr FDesigner;
};

class TBaseComponentGuidelines : public virtual IInterface {
public:
    explicit TBaseComponentGuidelines(IDesignerPtr ADesigner) : FDesigner(std::move(ADesigner)) {}
    virtual void Initialize(TComponent* AComponent, TComponent* AContainer) = 0;

protected:
    IDesignerPtr FDesigner;
};

// ---------------------------------------------------------------------------------------
// The list of selected objects; it does not own them.

class TDesignerSelections : public IDesignerSelections {
public:
    static std::shared_ptr<TDesignerSelections> Create();
    // A new list with every object of Selections, index 0 first.
    static std::shared_ptr<TDesignerSelections> Copy(const IDesignerSelectionsPtr& Selections);

    int AppendObject(TPersistent* Item) override;
    // The same count and the same object at every index.
    bool SameObjects(const IDesignerSelectionsPtr& List) override;
    TPersistent* ObjectByIndex(int Index) override;   // raises EListError out of range
    IDesignObjectPtr DesignObjectAt(int Index) override; // raises EListError out of range
    int ObjectCount() override { return int(FList.size()); }

private:
    TPersistent* At(int Index) const;
    std::vector<TPersistent*> FList;
};

IDesignerSelectionsPtr CreateDesignerSelections();

// A design object over one persistent.
class TDesignObject : public IDesignPersistent {
public:
    explicit TDesignObject(TPersistent* APersistent) : FPersistent(APersistent) {}

    bool EqualsObject(const TObject* Obj) override { return Obj == FPersistent; }
    bool EqualsDesignObject(const IDesignObjectPtr& Obj) override;
    std::shared_ptr<IClass> ClassInfo() override;
    QString ClassNameText() override;
    int ComponentIndex() override;
    QString ComponentNameText() override;
    bool IsComponent() override;
    QString NamePath() override;
    TPersistent* Persistent() override { return FPersistent; }

private:
    TPersistent* FPersistent;
};

class TClassWrapper : public IClass {
public:
    explicit TClassWrapper(const TClassInfo* AClass) : FClass(AClass) {}

    bool ClassNameIs(const QString& Name) override;
    QString ClassName() override;
    // The run-time type information keeps no unit names: always empty.
    QString UnitName() override { return QString(); }
    std::shared_ptr<IClass> ClassParent() override;

private:
    const TClassInfo* FClass;
};

// The platform's name path of a persistent: a component's Name, else its class name.
QString GetNamePath(const TPersistent* Instance);

// ---------------------------------------------------------------------------------------
// Registration entry points. Each forwards to a procedure that the owning unit installs in
// its start-up; while none is installed the registration is dropped, and counted.

using TEnlistPropertyEditorProc = void (*)(PTypeInfo PropertyType, const TClassInfo* ComponentClass,
                                           const QString& PropertyName, TPropertyEditorClass EditorClass);
using TEnlistSelectionEditorProc = void (*)(const TClassInfo* AClass, TSelectionEditorClass AEditor);
using TDesignListenerProc = void (*)(const IDesignNotificationPtr& DesignNotification);

extern TEnlistPropertyEditorProc EnlistPropertyEditorProc;
extern TEnlistSelectionEditorProc EnlistSelectionEditorProc;
extern TDesignListenerProc AttachDesignListenerProc;
extern TDesignListenerProc DetachDesignListenerProc;

// ComponentClass nil: any class; EditorClass nil: the property is hidden.
void EnlistPropertyEditor(PTypeInfo PropertyType, const TClassInfo* ComponentClass, const QString& PropertyName,
                          TPropertyEditorClass EditorClass);
void EnlistSelectionEditor(const TClassInfo* AClass, TSelectionEditorClass AEditor);
void AttachDesignListener(const IDesignNotificationPtr& DesignNotification);
void DetachDesignListener(const IDesignNotificationPtr& DesignNotification);

// Registrations dropped because their registry was not installed yet, since the start.
int DroppedRegistrationCount();

// The object's root designer, as a form designer would answer it; nil here unless a lookup
// is installed.
using TFindRootDesignerProc = IDesignerPtr (*)(TPersistent* Obj);
extern TFindRootDesignerProc FindRootDesignerProc;
IDesignerPtr FindRootDesigner(TPersistent* Obj);

// Window messages registered by name at start-up for designers; nothing sends them.
extern uint32_t CM_DEFERRECALCVISIBLE;
extern uint32_t CM_DEFERDOLAYOUT;

// Start-up of this unit; the first of the inspector's units.
void InitializeDesignIntf();
