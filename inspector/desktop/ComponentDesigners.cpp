/*
 * Keeps the process-wide state of the form designers in one static record.
 * InitializeComponentDesigners creates that state and FinalizeComponentDesigners tears it down,
 * and both also install or clear the hook pointers the rest of the inspector calls through.
 * TDesigners keeps parallel lists of designers, their extensions and their data-module classes. It
 * forwards most requests to the one active designer and fans options and window visibility out to
 * all of them. No-icon and custom-module registrations are stored only while their hooks are set,
 * and custom modules are freed by group. The events call their handlers newest first.
 */
#include "inspector/desktop/ComponentDesigners.h"

#include "inspector/DesignEditors.h"
#include "inspector/desktop/DesktopForm.h"
#include "inspector/desktop/TreeIntf.h"

#include <QApplication>
#include <QWidget>
#include <algorithm>

namespace {

// Each custom module registered through RegisterCustomModule is filed under this group.
constexpr int CurrentGroup = 0;

// Lists and events are held by pointer, so a null pointer marks the uninitialised or finalised
// state. The accessors below substitute empty static lists in that case.
struct TDesignerServicesState {
    std::unique_ptr<std::vector<IDesignNotificationPtr>> Listeners;
    std::unique_ptr<std::vector<const TClassInfo*>> NoIconList;
    std::shared_ptr<TDesigners> Designers;
    std::unique_ptr<std::vector<std::unique_ptr<TCustomModuleReg>>> CustomModules;
    std::unique_ptr<TEvRootActivatedEvent> RootActivated;
    std::unique_ptr<TEvent> DesignersEvent;
    std::unique_ptr<TEvComponentRenamedEvent> ComponentRenamed;
    std::unique_ptr<TEvent> Deactivated;
    std::vector<TWindowMapper> WindowMappers;
    std::shared_ptr<TStubCustomModule> StubModule;
};

TDesignerServicesState& Services()
{
    // Constructed on the first call, whatever the order of static initialisation elsewhere.
    static TDesignerServicesState s;
    return s;
}

void AttachListener(const IDesignNotificationPtr& DesignNotification)
{
    auto& s = Services();
    // Creates the list on demand, so attaching works even before initialisation. A listener
    // attached twice is stored twice.
    if (!s.Listeners)
        s.Listeners = std::make_unique<std::vector<IDesignNotificationPtr>>();
    s.Listeners->push_back(DesignNotification);
}

void DetachListener(const IDesignNotificationPtr& DesignNotification)
{
    auto& s = Services();
    if (!s.Listeners)
        return;
    auto& l = *s.Listeners;
    // Walking backwards lets erase remove each copy of the listener without skipping the element
    // that slides into the freed slot.
    for (int i = int(l.size()) - 1; i >= 0; --i)
        if (l[size_t(i)] == DesignNotification)
            l.erase(l.begin() + i);
}

void RegisterNoIconImpl(const std::vector<const TClassInfo*>& ComponentClasses)
{
    // Expects the list to exist. This function is reached only through RegisterNoIconProc, which
    // InitializeComponentDesigners sets after creating the list.
    auto& list = *Services().NoIconList;
    list.insert(list.end(), ComponentClasses.begin(), ComponentClasses.end());
}

void RegisterCustomModuleImpl(int AGroup, const TClassInfo* ABaseClass, const TClassInfo* ACustomModuleClass)
{
    // The registration receives the group, then the module class, then the base class. A null base
    // class skips RegisterClass.
    Services().CustomModules->push_back(std::make_unique<TCustomModuleReg>(AGroup, ACustomModuleClass, ABaseClass));
    if (ABaseClass)
        RegisterClass(ABaseClass);
}

void FreeCustomModuleGroup(int AGroup)
{
    auto& s = Services();
    if (!s.CustomModules)
        return;
    auto& l = *s.CustomModules;
    // Removes every registration of the group, walking backwards for the same reason as
    // DetachListener.
    for (int i = int(l.size()) - 1; i >= 0; --i)
        if (l[size_t(i)]->Group() == AGroup)
            l.erase(l.begin() + i);
}

intptr_t FindTopLevelWindowImpl(intptr_t Current)
{
    // Asks each mapper in turn and takes the first non-zero handle; 0 means no mapper knows the
    // widget.
    auto ask = [](QWidget* w) -> intptr_t {
        for (const auto& m : Services().WindowMappers)
            if (const intptr_t v = m(w))
                return v;
        return 0;
    };
    // The active window wins unless it is the caller's own. Otherwise the visible top-level
    // widgets are tried in order, skipping stay-on-top ones.
    const intptr_t active = ask(QApplication::activeWindow());
    if (active != 0 && active != Current)
        return active;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || (w->windowFlags() & Qt::WindowStaysOnTopHint))
            continue;
        if (const intptr_t v = ask(w); v != 0 && v != Current)
            return v;
    }
    // 0 when no other mapped window is found.
    return 0;
}

} // namespace

// ---------------------------------------------------------------------------------------
// Designer registry

TDesigners::TDesigners()
{
    // The registry subscribes its own handlers to the global hide and show events, and the
    // destructor removes the same method pointers.
    HideWindowsEvent().Add(MethodOf<&TDesigners::OnHideWindows>(this));
    ShowWindowsEvent().Add(MethodOf<&TDesigners::OnShowWindows>(this));
}

TDesigners::~TDesigners()
{
    HideWindowsEvent().Remove(MethodOf<&TDesigners::OnHideWindows>(this));
    ShowWindowsEvent().Remove(MethodOf<&TDesigners::OnShowWindows>(this));
}

void TDesigners::AddDesigner(const IComponentDesignerPtr& Designer)
{
    // The three lists grow together, so one index finds a designer, its extension and its
    // data-module class.
    FDesigners.push_back(Designer);
    FExtensions << Designer->GetExtension();
    FDataModuleClasses.push_back(Designer->GetDataModuleClass());
    // The first designer added while none is active becomes the active one.
    if (!FActiveDesigner)
        ActivateDesigner(Designer);
}

void TDesigners::RemoveDesigner(const IComponentDesignerPtr& Designer)
{
    const auto it = std::find(FDesigners.begin(), FDesigners.end(), Designer);
    if (it == FDesigners.end())
        return;
    // The index is taken before erasing, so the parallel lists lose the same slot.
    const auto i = it - FDesigners.begin();
    FDesigners.erase(it);
    FExtensions.removeAt(int(i));
    FDataModuleClasses.erase(FDataModuleClasses.begin() + i);
    if (FActiveDesigner == Designer) {
        FActiveDesigner = nullptr;
        // The active root belonged to the removed designer, so both are cleared. No deactivation
        // event is sent here.
        FActiveRoot = nullptr;
    }
}

void TDesigners::ActivateDesigner(const IComponentDesignerPtr& Designer)
{
    // A null designer clears both the active designer and the active root.
    const IRootPtr root = Designer ? Designer->GetActiveRoot() : nullptr;
    if (Designer && Designer == FActiveDesigner && root == FActiveRoot)
        return; // the environment's context service would hear "NativeDesignerActive" on
    FActiveDesigner = Designer;
    FActiveRoot = root;
    // Sent only for a non-null root, and only while the event object exists between initialisation
    // and finalisation.
    if (FActiveRoot && RootActivatedEvent())
        RootActivatedEvent()->Send(this, FActiveRoot->GetCustomModule());
}

void TDesigners::DeactivateDesigner()
{
    // The event fires only on a change from active to inactive. The active root is left as it was.
    const bool had = FActiveDesigner != nullptr;
    FActiveDesigner = nullptr;
    if (had && DesignerDeactivatedEvent())
        DesignerDeactivatedEvent()->Send(this);
}

void TDesigners::RootClosed(const IRootPtr& Root)
{
    if (FActiveRoot == Root)
        FActiveRoot = nullptr;
}

bool TDesigners::DesignerActive()
{
    // True when any designer reports itself active, not only the current one.
    return std::any_of(FDesigners.begin(), FDesigners.end(), [](const auto& d) { return d->IsActive(); });
}

void TDesigners::DesignerOptionsChanged()
{
    for (const auto& d : FDesigners)
        d->DesignerOptionsChanged();
}

void TDesigners::HideWindows()
{
    for (const auto& d : FDesigners)
        d->HideWindows();
}

void TDesigners::ShowWindows()
{
    for (const auto& d : FDesigners)
        d->ShowWindows();
}

void TDesigners::SetControlsLocked(bool Value)
{
    for (const auto& d : FDesigners)
        d->SetControlsLocked(Value);
}

bool TDesigners::GetControlsLocked() { return FActiveDesigner && FActiveDesigner->GetControlsLocked(); }

std::shared_ptr<IOTAAlignable> TDesigners::GetAlignable()
{
    return FActiveDesigner ? Supports<IOTAAlignable>(FActiveDesigner->GetAlignable()) : nullptr;
}

void TDesigners::GetSelection(const IDesignerSelectionsPtr& ASelection)
{
    if (FActiveDesigner)
        FActiveDesigner->GetSelection(ASelection);
}

void TDesigners::SetSelection(const IDesignerSelectionsPtr& ASelection)
{
    if (FActiveDesigner)
        FActiveDesigner->SetSelection(ASelection);
}

void TDesigners::ShowComponentHelp()
{
    if (FActiveDesigner)
        FActiveDesigner->ShowComponentHelp();
}

bool TDesigners::SpecialPropertyHelp(const QString& Member, QString& HelpFile, QString& Context, int& HelpType)
{
    // The texts are cleared first so callers see them empty when no designer answers. HelpType is
    // left untouched.
    HelpFile.clear();
    Context.clear();
    return FActiveDesigner && FActiveDesigner->SpecialPropertyHelp(Member, HelpFile, Context, HelpType);
}

void TDesigners::GetProperties(const IDesignerSelectionsPtr& ASelection, const TGetPropProc& Proc)
{
    if (FActiveDesigner)
        FActiveDesigner->GetProperties(ASelection, Proc);
}

const TClassInfo* TDesigners::GetFirstSelectionType()
{
    return FActiveDesigner ? FActiveDesigner->GetFirstSelectionType() : nullptr;
}

QString TDesigners::GetFirstSelectionUnit()
{
    return FActiveDesigner ? FActiveDesigner->GetFirstSelectionUnit() : QString();
}

IFilePtr TDesigners::FindFile(const QString& Filename)
{
    // The first designer, in the order added, that knows the file answers.
    for (const auto& d : FDesigners)
        if (IFilePtr f = d->FindFile(Filename))
            return f;
    return nullptr;
}

IComponentDesignerPtr TDesigners::DesignerFromExtension(const QString& Extension)
{
    // Extensions compare case-insensitively, and the matching index picks the designer at the same
    // position.
    for (int i = 0; i < FExtensions.size(); ++i)
        if (FExtensions[i].compare(Extension, Qt::CaseInsensitive) == 0)
            return FDesigners[size_t(i)];
    return nullptr;
}

bool TDesigners::RootComponentClass(const TClassInfo* ClassRef)
{
    const auto& regs = CustomModuleRegistrations();
    // Matches only registrations whose base class is exactly ClassRef; subclasses do not count.
    return std::any_of(regs.begin(), regs.end(), [ClassRef](const auto& r) { return r->BaseClass() == ClassRef; });
}

QString TDesigners::GetCustomModuleIdentifier(const ICustomModulePtr& CustomModule)
{
    for (const auto& d : FDesigners)
        for (const IRootPtr& r : d->GetRoots())
            if (r && r->GetCustomModule() == CustomModule) {
                // The identifier is the qualified class name, plus a dot and the unique ident when
                // there is one: N with ident X gives N.X.
                QString id = r->RootClassQualifiedName();
                const QString extra = r->UniqueIdent();
                if (!extra.isEmpty())
                    id += '.' + extra;
                return id;
            }
    return QString();
}

void TDesigners::ForEachDesigner(const TDesignerIterFunc& AFunc)
{
    // Iterates over a copy so AFunc may add or remove designers. A false result stops the loop.
    const auto copy = FDesigners;
    for (const auto& d : copy)
        if (!AFunc(d))
            break;
}

// ---------------------------------------------------------------------------------------
// Notifications

void TEvRootActivatedEvent::Send(TObject* Sender, const ICustomModulePtr& CustomModule)
{
    // The environment's context service ("NativeDesignerActive", "CodeEditorActive") is absent.
    ForEachNewestFirst([&](const TMethod& m) { TRootActivatedEvent::FromMethod(m)(Sender, CustomModule.get()); });
}

void TEvRootActivatedEvent::ActivateNonVclDesigner()
{
    // The stub is created once and reused. Handlers receive a null sender and the stub as the
    // module.
    auto& stub = Services().StubModule;
    if (!stub)
        stub = std::make_shared<TStubCustomModule>();
    ForEachNewestFirst([&](const TMethod& m) { TRootActivatedEvent::FromMethod(m)(nullptr, stub.get()); });
}

void TEvComponentRenamedEvent::Send(TObject* Sender, const QString& CurName, const QString& NewName)
{
    ForEachNewestFirst([&](const TMethod& m) { TComponentRenamedEvent::FromMethod(m)(Sender, CurName, NewName); });
}

// ---------------------------------------------------------------------------------------
// Process-wide state and hooks

TDesigners* ComponentDesigners() { return Services().Designers.get(); }
TEvRootActivatedEvent* RootActivatedEvent() { return Services().RootActivated.get(); }
TEvComponentRenamedEvent* ComponentRenamedEvent() { return Services().ComponentRenamed.get(); }
TEvent* DesignerDeactivatedEvent() { return Services().Deactivated.get(); }
TEvent* ComponentDesignersEvent() { return Services().DesignersEvent.get(); }

const std::vector<IDesignNotificationPtr>& DesignNotificationList()
{
    static const std::vector<IDesignNotificationPtr> none;
    // Returns an empty list when not initialised, so callers can iterate in either state.
    return Services().Listeners ? *Services().Listeners : none;
}

const std::vector<const TClassInfo*>& NoIconClasses()
{
    static const std::vector<const TClassInfo*> none;
    return Services().NoIconList ? *Services().NoIconList : none;
}

const std::vector<std::unique_ptr<TCustomModuleReg>>& CustomModuleRegistrations()
{
    static const std::vector<std::unique_ptr<TCustomModuleReg>> none;
    return Services().CustomModules ? *Services().CustomModules : none;
}

// These hooks stay null until InitializeComponentDesigners runs, so registrations made before that
// are ignored.
TRegisterNoIconProc RegisterNoIconProc = nullptr;
TRegisterCustomModuleProc RegisterCustomModuleProc = nullptr;

void RegisterNoIcon(const std::vector<const TClassInfo*>& ComponentClasses)
{
    if (RegisterNoIconProc)
        RegisterNoIconProc(ComponentClasses);
}

void RegisterCustomModule(const TClassInfo* ABaseClass, const TClassInfo* ACustomModuleClass)
{
    if (RegisterCustomModuleProc)
        RegisterCustomModuleProc(CurrentGroup, ABaseClass, ACustomModuleClass);
}

bool IsProxyClass(const TClassInfo*) { return false; }

void AddWindowMapper(TWindowMapper Mapper) { Services().WindowMappers.push_back(std::move(Mapper)); }

TFindTopLevelWindowProc FindGlobalTopLevelWindowProc = nullptr;

intptr_t FindTopLevelWindow(intptr_t Current)
{
    // Returns 0 when no finder is installed.
    return FindGlobalTopLevelWindowProc ? FindGlobalTopLevelWindowProc(Current) : 0;
}

namespace {
// The type of IInterface properties.
PTypeInfo TypeInfoIInterface()
{
    // Built once on first use; the returned pointer stays valid for the life of the program.
    static const TTypeInfo info = [] {
        TTypeInfo t;
        t.Kind = TTypeKind::tkInterface;
        t.Name = "IInterface";
        return t;
    }();
    return &info;
}
} // namespace

void InitializeComponentDesigners()
{
    auto& s = Services();
    // Replaces any list that AttachListener created earlier, dropping the listeners in it.
    s.Listeners = std::make_unique<std::vector<IDesignNotificationPtr>>();
    s.NoIconList = std::make_unique<std::vector<const TClassInfo*>>();
    RegisterNoIconProc = &RegisterNoIconImpl;
    s.Designers = std::make_shared<TDesigners>();
    s.CustomModules = std::make_unique<std::vector<std::unique_ptr<TCustomModuleReg>>>();
    RegisterCustomModuleProc = &RegisterCustomModuleImpl;
    AttachEditorGroupReleaser(&FreeCustomModuleGroup);
    AttachDesignListenerProc = &AttachListener;
    DetachDesignListenerProc = &DetachListener;
    s.RootActivated = std::make_unique<TEvRootActivatedEvent>();
    s.DesignersEvent = std::make_unique<TEvent>();
    s.ComponentRenamed = std::make_unique<TEvComponentRenamedEvent>();
    FindGlobalTopLevelWindowProc = &FindTopLevelWindowImpl;
    s.Deactivated = std::make_unique<TEvent>();

    // Made before the editor registry is installed, the first five are dropped (and counted).
    EnlistPropertyEditor(TComponent::StaticClassInfo()->TypeInfo(), nullptr, QString(), TComponentProperty::ClassRef());
    EnlistPropertyEditor(TypeInfoTComponentName(), TComponent::StaticClassInfo(), "Name",
                         TComponentNameProperty::ClassRef());
    EnlistPropertyEditor(TypeInfoTDateTime(), nullptr, QString(), TDateTimeProperty::ClassRef());
    // No interface-property editor exists here; the registration is dropped all the same.
    EnlistPropertyEditor(TypeInfoIInterface(), nullptr, QString(), nullptr);
    EnlistSelectionEditor(TPersistent::StaticClassInfo(), TEditActionSelectionEditor::ClassRef());
    EnlistSprigClass(TPersistent::StaticClassInfo(), TPersistentSprig::ClassRef());
    EnlistSprigClass(TCollection::StaticClassInfo(), TCollectionSprig::ClassRef());
    EnlistSprigClass(TCollectionItem::StaticClassInfo(), TCollectionItemSprig::ClassRef());
    EnlistSprigClass(TComponent::StaticClassInfo(), TComponentSprig::ClassRef());
    EnlistRootSprigClass(TPersistent::StaticClassInfo(), TRootSprig::ClassRef());
}

void FinalizeComponentDesigners()
{
    auto& s = Services();
    FindGlobalTopLevelWindowProc = nullptr;
    DetachEditorGroupReleaser(&FreeCustomModuleGroup);
    s.RootActivated.reset();
    s.DesignersEvent.reset();
    s.ComponentRenamed.reset();
    s.Deactivated.reset();
    s.NoIconList.reset();
    s.CustomModules.reset();
    RegisterNoIconProc = nullptr;
    RegisterCustomModuleProc = nullptr;
    // The listener hooks are cleared only while they still point here, leaving hooks installed
    // elsewhere in place.
    if (AttachDesignListenerProc == &AttachListener) {
        AttachDesignListenerProc = nullptr;
        DetachDesignListenerProc = nullptr;
    }
    // Once no other owner holds the registry, its destructor unsubscribes it from the hide and
    // show events.
    s.Designers.reset();
    s.Listeners.reset();
    s.StubModule.reset();
    s.WindowMappers.clear();
}
