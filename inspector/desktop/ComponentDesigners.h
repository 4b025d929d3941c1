// Component designer services: the registry of component designers with one active designer
// and root, root-activated and renamed notifications, custom modules, the design-listener
// list, and the unit's start-up and shutdown.
#pragma once

#include "inspector/DesignIntf.h"
#include "inspector/Events.h"

#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class IComponentDesigner;
class IRoot;
using IComponentDesignerPtr = std::shared_ptr<IComponentDesigner>;
using IRootPtr = std::shared_ptr<IRoot>;
using ICustomModulePtr = std::shared_ptr<ICustomModule>;

// A designed file (only what the registry asks of it).
class IFile : public virtual IInterface {
public:
    virtual QString FileName() = 0;
};
using IFilePtr = std::shared_ptr<IFile>;

// A designed root.
class IRoot : public IFile {
public:
    // Every root is also an IFile, so a root can be handed out wherever a file is expected, such
    // as from FindFile.
    virtual ICustomModulePtr GetCustomModule() = 0;
    // Root returns a raw pointer, so this interface passes no ownership of the component to the
    // caller.
    virtual TComponent* Root() = 0;
    // The qualified name of the root's class and its own identifying text (may be empty).
    virtual QString RootClassQualifiedName() = 0;
    virtual QString UniqueIdent() = 0;
};

// Both methods take one integer and return nothing. IComponentDesigners::GetAlignable returns this
// type, while a single designer's GetAlignable returns the generic IInterface.
class IOTAAlignable : public virtual IInterface {
public:
    virtual void Align(int Affix) = 0;
    virtual void Size(int Affix) = 0;
};

// IComponentDesigner extends this base, so every designer kept by the registry also answers for
// its extension, its data module class, whether it is active and file lookup by name.
class IBaseComponentDesigner : public virtual IInterface {
public:
    virtual QString GetExtension() = 0;
    virtual const TClassInfo* GetDataModuleClass() = 0;
    virtual bool IsActive() = 0;
    virtual IFilePtr FindFile(const QString& FileName) = 0;
};

// Most methods here have a same-named counterpart in IComponentDesigners. The two GetAlignable
// methods differ in return type, so code forwarding one to the other must convert the generic
// interface to IOTAAlignable.
class IComponentDesigner : public IBaseComponentDesigner {
public:
    virtual IRootPtr GetActiveRoot() = 0;
    // Returns a new vector on each call; the roots in it are shared pointers, so they are shared
    // with the designer rather than copied.
    virtual std::vector<IRootPtr> GetRoots() = 0;
    virtual void DesignerOptionsChanged() = 0;
    virtual void HideWindows() = 0;
    virtual void ShowWindows() = 0;
    virtual void SetControlsLocked(bool Value) = 0;
    virtual bool GetControlsLocked() = 0;
    virtual std::shared_ptr<IInterface> GetAlignable() = 0;
    virtual void GetSelection(const IDesignerSelectionsPtr& ASelection) = 0;
    virtual void SetSelection(const IDesignerSelectionsPtr& ASelection) = 0;
    virtual void GetProperties(const IDesignerSelectionsPtr& ASelection, const TGetPropProc& Proc) = 0;
    virtual const TClassInfo* GetFirstSelectionType() = 0;
    virtual QString GetFirstSelectionUnit() = 0;
    // The help interface of the designer: nil when it has none.
    virtual void ShowComponentHelp() = 0;
    // Answers through the three reference arguments as well as the bool result.
    virtual bool SpecialPropertyHelp(const QString& Member, QString& HelpFile, QString& Context, int& HelpType) = 0;
};

// Called with each designer; False stops the walk.
using TDesignerIterFunc = std::function<bool(const IComponentDesignerPtr& Designer)>;

// The registry as the rest of the program uses it: the single-designer operations, plus extension
// lookup, root-class tests, custom module identifiers, deactivation and a walk over all designers.
class IComponentDesigners : public virtual IInterface {
public:
    virtual bool DesignerActive() = 0;
    virtual void DesignerOptionsChanged() = 0;
    virtual IFilePtr FindFile(const QString& Filename) = 0;
    virtual IComponentDesignerPtr GetActiveDesigner() = 0;
    virtual void HideWindows() = 0;
    virtual void ShowWindows() = 0;
    virtual void SetProjectName(const QString& Name) = 0;
    virtual void SetControlsLocked(bool Value) = 0;
    virtual bool GetControlsLocked() = 0;
    virtual std::shared_ptr<IOTAAlignable> GetAlignable() = 0;
    virtual void GetSelection(const IDesignerSelectionsPtr& ASelection) = 0;
    virtual void SetSelection(const IDesignerSelectionsPtr& ASelection) = 0;
    virtual void ShowComponentHelp() = 0;
    virtual bool SpecialPropertyHelp(const QString& Member, QString& HelpFile, QString& Context, int& HelpType) = 0;
    virtual void GetProperties(const IDesignerSelectionsPtr& ASelection, const TGetPropProc& Proc) = 0;
    virtual const TClassInfo* GetFirstSelectionType() = 0;
    virtual QString GetFirstSelectionUnit() = 0;
    virtual QStringList RegisteredExtensions() = 0;
    virtual std::vector<const TClassInfo*> InvalidDataModuleClasses() = 0;
    virtual IComponentDesignerPtr DesignerFromExtension(const QString& Extension) = 0;
    virtual bool RootComponentClass(const TClassInfo* ClassRef) = 0;
    virtual QString GetCustomModuleIdentifier(const ICustomModulePtr& CustomModule) = 0;
    virtual void DeactivateDesigner() = 0;
    virtual void ForEachDesigner(const TDesignerIterFunc& AFunc) = 0;
};

// Adds the calls that change which designers are listed and which one is active, and that report a
// closed root.
class IInternalComponentDesigners : public IComponentDesigners {
public:
    virtual void AddDesigner(const IComponentDesignerPtr& Designer) = 0;
    virtual void RemoveDesigner(const IComponentDesignerPtr& Designer) = 0;
    virtual void ActivateDesigner(const IComponentDesignerPtr& Designer) = 0;
    virtual void RootClosed(const IRootPtr& Root) = 0;
};

// The designer registry. Subscribes to the desktop hide and show notifications while alive.
class TDesigners : public TObject, public IInternalComponentDesigners {
public:
    TDesigners();
    ~TDesigners() override;

    bool DesignerActive() override;
    void DesignerOptionsChanged() override;
    IFilePtr FindFile(const QString& Filename) override;
    // Returns the stored pointer unchanged; it is empty until a designer is stored, because the
    // member starts default-constructed.
    IComponentDesignerPtr GetActiveDesigner() override { return FActiveDesigner; }
    // ActiveRoot belongs to no interface, so reading it needs the concrete TDesigners that
    // ComponentDesigners() returns.
    IRootPtr ActiveRoot() const { return FActiveRoot; }
    void HideWindows() override;
    void ShowWindows() override;
    // Ignores the name; nothing is stored or forwarded.
    void SetProjectName(const QString&) override {}
    void SetControlsLocked(bool Value) override;
    bool GetControlsLocked() override;
    std::shared_ptr<IOTAAlignable> GetAlignable() override;
    void GetSelection(const IDesignerSelectionsPtr& ASelection) override;
    void SetSelection(const IDesignerSelectionsPtr& ASelection) override;
    void ShowComponentHelp() override;
    bool SpecialPropertyHelp(const QString& Member, QString& HelpFile, QString& Context, int& HelpType) override;
    void GetProperties(const IDesignerSelectionsPtr& ASelection, const TGetPropProc& Proc) override;
    const TClassInfo* GetFirstSelectionType() override;
    QString GetFirstSelectionUnit() override;
    // Both getters return copies of the stored lists, so callers cannot change the registry
    // through them.
    QStringList RegisteredExtensions() override { return FExtensions; }
    std::vector<const TClassInfo*> InvalidDataModuleClasses() override { return FDataModuleClasses; }
    IComponentDesignerPtr DesignerFromExtension(const QString& Extension) override;
    bool RootComponentClass(const TClassInfo* ClassRef) override;
    QString GetCustomModuleIdentifier(const ICustomModulePtr& CustomModule) override;
    void DeactivateDesigner() override;
    void ForEachDesigner(const TDesignerIterFunc& AFunc) override;
    void AddDesigner(const IComponentDesignerPtr& Designer) override;
    void RemoveDesigner(const IComponentDesignerPtr& Designer) override;
    void ActivateDesigner(const IComponentDesignerPtr& Designer) override;
    void RootClosed(const IRootPtr& Root) override;

    // Reports the vector's size narrowed to int.
    int Count() const { return int(FDesigners.size()); }

private:
    // These handlers take a sender so they fit the notification signature. Each one simply
    // forwards to HideWindows or ShowWindows.
    void OnHideWindows(TObject*) { HideWindows(); }
    void OnShowWindows(TObject*) { ShowWindows(); }
    IComponentDesignerPtr FActiveDesigner;
    IRootPtr FActiveRoot;
    // Holds the designers by shared pointer, so the registry keeps each one alive while it is
    // listed.
    std::vector<IComponentDesignerPtr> FDesigners;
    // These back the answers of RegisteredExtensions and InvalidDataModuleClasses.
    QStringList FExtensions;
    std::vector<const TClassInfo*> FDataModuleClasses;
};

// An immutable record of one registration. The constructor takes the custom module class before
// the base class. RegisterCustomModuleProc and RegisterCustomModule take the base class first, so
// the arguments must be swapped when one feeds the other.
class TCustomModuleReg {
public:
    TCustomModuleReg(int AGroup, const TClassInfo* ACustomModuleClass, const TClassInfo* ABaseClass)
        : FGroup(AGroup), FCustomModuleClass(ACustomModuleClass), FBaseClass(ABaseClass)
    {
    }
    const TClassInfo* BaseClass() const { return FBaseClass; }
    // Gives an empty string when no base class was given, rather than dereferencing a null
    // pointer.
    QString BaseClassName() const { return FBaseClass ? FBaseClass->ClassName() : QString(); }
    int Group() const { return FGroup; }
    const TClassInfo* CustomModuleClass() const { return FCustomModuleClass; }

private:
    int FGroup;
    const TClassInfo* FCustomModuleClass;
    const TClassInfo* FBaseClass;
};

// The custom module of a root that is not a native designer's: no attributes, no verbs.
class TStubCustomModule : public ICustomModule {
public:
    // Every method returns a fixed empty, zero or false value and ignores its arguments. The
    // module keeps no state, so one instance behaves the same for any root.
    TCustomModuleAttributes GetAttributes() override { return {}; }
    void ExecuteVerb(int) override {}
    QString GetVerb(int) override { return QString(); }
    int GetVerbCount() override { return 0; }
    void PrepareItem(int, const IMenuItemPtr&) override {}
    void Saving() override {}
    void ValidateComponent(TComponent*) override {}
    bool ValidateComponentClass(const TClassInfo*) override { return false; }
    bool Nestable() override { return false; }
};

using TRootActivatedEvent = TMethodPointer<void(TObject* Sender, ICustomModule* CustomModule)>;
using TComponentRenamedEvent = TMethodPointer<void(TObject* Sender, const QString& CurName, const QString& NewName)>;

// Handler lists of the wider signatures; Send calls the newest first and leaves Executed.
class TEvRootActivatedEvent : public TEvent {
public:
    // Adding, finding and removing all go through H.Method(), so handlers are matched by their
    // method pointer alone. The protected using keeps TEvent's own IndexOf for derived classes,
    // while the public overload accepts only this handler type.
    void Add(const TRootActivatedEvent& H) { AddMethod(H.Method(), false); }
    int IndexOf(const TRootActivatedEvent& H) const { return TEvent::IndexOf(H.Method()); }
    void Remove(const TRootActivatedEvent& H) { RemoveMethod(H.Method()); }
    // Send takes the module as a shared pointer, but the handlers receive a raw ICustomModule* and
    // own nothing through it.
    void Send(TObject* Sender, const ICustomModulePtr& CustomModule);
    void ActivateNonVclDesigner();

protected:
    using TEvent::IndexOf;
};

// Follows the same wrapper pattern as the root-activated list, for handlers that take the current
// and the new name.
class TEvComponentRenamedEvent : public TEvent {
public:
    void Add(const TComponentRenamedEvent& H) { AddMethod(H.Method(), false); }
    int IndexOf(const TComponentRenamedEvent& H) const { return TEvent::IndexOf(H.Method()); }
    void Remove(const TComponentRenamedEvent& H) { RemoveMethod(H.Method()); }
    void Send(TObject* Sender, const QString& CurName, const QString& NewName);

protected:
    using TEvent::IndexOf;
};

// Process-wide state created at start-up (nil before it and after shutdown).
TDesigners* ComponentDesigners();
TEvRootActivatedEvent* RootActivatedEvent();
TEvComponentRenamedEvent* ComponentRenamedEvent();
TEvent* DesignerDeactivatedEvent();
TEvent* ComponentDesignersEvent();
// The const reference lets callers read the listener list without changing it through this
// accessor.
const std::vector<IDesignNotificationPtr>& DesignNotificationList();
const std::vector<const TClassInfo*>& NoIconClasses();
// The list owns each registration through unique_ptr; callers get read-only access to them.
const std::vector<std::unique_ptr<TCustomModuleReg>>& CustomModuleRegistrations();

// Platform hooks this unit installs: classes without palette icon, custom modules.
using TRegisterNoIconProc = void (*)(const std::vector<const TClassInfo*>& ComponentClasses);
using TRegisterCustomModuleProc = void (*)(int AGroup, const TClassInfo* ABaseClass, const TClassInfo* ACustomModuleClass);
extern TRegisterNoIconProc RegisterNoIconProc;
extern TRegisterCustomModuleProc RegisterCustomModuleProc;
void RegisterNoIcon(const std::vector<const TClassInfo*>& ComponentClasses);
// Unlike RegisterCustomModuleProc, this function takes no group argument.
void RegisterCustomModule(const TClassInfo* ABaseClass, const TClassInfo* ACustomModuleClass);

// The proxy-class test: a registered proxy class publishing as many properties as its parent;
// no proxy classes are registered here, so always False.
bool IsProxyClass(const TClassInfo* AClass);

// Window mappers and the top-level window finder. A window is identified by its QWidget.
using TWindowMapper = std::function<intptr_t(QWidget* Window)>;
// A mapper turns a widget into an integer handle. It is taken by value, so a capturing lambda can
// carry its own state.
void AddWindowMapper(TWindowMapper Mapper);
using TFindTopLevelWindowProc = intptr_t (*)(intptr_t Current);
extern TFindTopLevelWindowProc FindGlobalTopLevelWindowProc;
// Handles are intptr_t, so a pointer-sized value passes through unchanged.
// FindGlobalTopLevelWindowProc has the same signature as this function.
intptr_t FindTopLevelWindow(intptr_t Current);

// Start-up and shutdown, called from the designer's main in the documented order (after
// InitializeDesignIntf and the structure-tree nodes, before InitializeDesignEditors).
void InitializeComponentDesigners();
// Pairs with InitializeComponentDesigners; the accessors above rely on the state that exists
// between the two calls.
void FinalizeComponentDesigners();
