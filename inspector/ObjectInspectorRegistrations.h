// The object inspector's non-visual part: the do-nothing designer the editors talk to, the
// property source, the filter that hides Tag, and the start-up registrations of the editors.
#pragma once

#include "inspector/DesignEditors.h"
#include "inspector/Events.h"

#include <memory>

// The designer behind the inspected object: it reports the object as its selection and tells
// OnModified (with itself as sender) about every write; everything else does nothing or
// answers empty.
class TDesignerStub : public TObject, public IDesigner, public std::enable_shared_from_this<TDesignerStub> {
public:
    TPersistent* Selection() const { return FSelection; }
    void SetSelection(TPersistent* Value) { FSelection = Value; }
    const TNotifyEvent& OnModified() const { return FOnModified; }
    void SetOnModified(const TNotifyEvent& Value) { FOnModified = Value; }

    void Activate() override {}
    void Modified() override;
    TMethod CreateMethod(const QString&, PTypeInfo) override { return TMethod(); }
    QString GetMethodName(const TMethod&) override { return QString(); }
    void GetMethods(PTypeInfo, const TGetStrProc&) override {}
    QString GetPathAndBaseExeName() override { return QString(); }
    QString GetPrivateDirectory() override { return QString(); }
    QString GetBaseRegKey() override { return QString(); }
    TObject* GetIDEOptions() override { return nullptr; }
    void GetSelections(const IDesignerSelectionsPtr& List) override;
    bool MethodExists(const QString&) override { return false; }
    void RenameMethod(const QString&, const QString&) override {}
    void SelectComponent(TPersistent*) override {}
    void SetSelections(const IDesignerSelectionsPtr&) override {}
    void ShowMethod(const QString&) override {}
    void GetComponentNames(PTypeInfo, const TGetStrProc&) override {}
    TComponent* GetComponent(const QString&) override { return nullptr; }
    QString GetComponentName(TComponent* Component) override { return Component ? Component->Name() : QString(); }
    TPersistent* GetObject(const QString&) override { return nullptr; }
    QString GetObjectName(TPersistent*) override { return QString(); }
    void GetObjectNames(PTypeInfo, const TGetStrProc&) override {}
    bool MethodFromAncestor(const TMethod&) override { return false; }
    TComponent* CreateComponent(const TClassInfo*, TComponent*, int, int, int, int) override { return nullptr; }
    TComponent* CreateCurrentComponent(TComponent*, const TRect&) override { return nullptr; }
    bool IsComponentLinkable(TComponent*) override { return false; }
    bool IsComponentHidden(TComponent*) override { return false; }
    void MakeComponentLinkable(TComponent*) override {}
    void Revert(TPersistent*, PPropInfo) override {}
    bool GetIsDormant() override { return false; }
    void GetProjectModules(const TGetStrProc&) override {}
    IDesignerPtr GetAncestorDesigner() override { return shared_from_this(); }
    bool IsSourceReadOnly() override { return false; }
    TPoint GetScrollRanges(const TPoint&) override { return TPoint(); }
    void Edit(TComponent*) override {}
    void ChainCall(const QString&, const QString&, const QString&, PTypeInfo) override {}
    void ChainCall(const QString&, const QString&, const QString&, const IEventInfoPtr&) override {}
    void CopySelection() override {}
    void CutSelection() override {}
    bool CanPaste() override { return false; }
    void PasteSelection() override {}
    void DeleteSelection(bool) override {}
    void ClearSelection() override {}
    void NoSelection() override {}
    void ModuleFileNames(QString&, QString&, QString&) override {}
    QString GetRootClassName() override { return QString(); }
    QString UniqueName(const QString&) override { return QString(); }
    TComponent* GetRoot() override { return nullptr; }
    TShiftState GetShiftState() override { return 0; }
    void ModalEdit(QChar, const std::shared_ptr<IActivatable>&) override {}
    void SelectItemName(const QString&) override {}
    void Resurrect() override {}
    TObject* GetActiveClassGroup() override { return nullptr; }
    TComponent* FindRootAncestor(const QString&) override { return nullptr; }
    TMethod CreateMethod(const QString&, const IEventInfoPtr&) override { return TMethod(); }
    void GetMethods(const IEventInfoPtr&, const TGetStrProc&) override {}
    void SelectComponent(const IDesignObjectPtr&) override {}
    QString GetDesignerExtension() override { return QString(); }
    QString GetAppDataDirectory(bool) override { return QString(); }
    TComponent* GetCurrentParent() override { return nullptr; }
    TComponent* CreateCurrentComponentScaled(TComponent*, const TRect&, int) override { return nullptr; }
    TComponent* CreateChild(const TClassInfo*, TComponent*) override { return nullptr; }

private:
    TPersistent* FSelection = nullptr; // not owned
    TNotifyEvent FOnModified;
};

// Removes every row named FilteredPropertyName (case-sensitive) from the rows of a selection.
class TRemovePropertyFilter : public TSelectionEditor, public ISelectionPropertyFilter {
public:
    static TSelectionEditorClass ClassRef();
    using TSelectionEditor::TSelectionEditor;
    void FilterProperties(const IDesignerSelectionsPtr& ASelection, TPropertyList& ASelectionProperties) override;
    virtual QString FilteredPropertyName() = 0;
};

class TRemoveTagPropertyFilter : public TRemovePropertyFilter {
public:
    static TSelectionEditorClass ClassRef();
    using TRemovePropertyFilter::TRemovePropertyFilter;
    QString FilteredPropertyName() override { return QStringLiteral("Tag"); }
};

// The kinds of properties the inspector lists: no events, variants, arrays, records,
// interfaces, dynamic arrays, class references, pointers or procedures.
constexpr TTypeKinds ObjectInspectorPropertyKinds =
    KindBit(TTypeKind::tkInteger) | KindBit(TTypeKind::tkChar) | KindBit(TTypeKind::tkEnumeration) |
    KindBit(TTypeKind::tkFloat) | KindBit(TTypeKind::tkString) | KindBit(TTypeKind::tkSet) |
    KindBit(TTypeKind::tkClass) | KindBit(TTypeKind::tkWChar) | KindBit(TTypeKind::tkLString) |
    KindBit(TTypeKind::tkWString) | KindBit(TTypeKind::tkInt64) | KindBit(TTypeKind::tkUString);
static_assert(ObjectInspectorPropertyKinds == 0x00050EFE);

// The inspector's property source: the rows of Selections, in the collection's order, after
// the property filters of Designer's selection.
void GetObjectInspectorProperties(const IDesignerSelectionsPtr& Selections, const IDesignerPtr& Designer,
                                  const TGetPropProc& Proc);

// The rows of Obj as the inspector lists them, through a stub designer whose selection is Obj
// (the editors keep it alive).
std::vector<IPropertyPtr> CollectObjectInspectorRows(TPersistent* Obj);

// Start-up of the object inspector: its property editors for any class and any name, then the
// Tag filter for every component. Call after InitializeDesignEditors.
void RegisterObjectInspectorEditors();
