/*
 * Implements the selection list, design objects and class wrappers over persistents, the
 * registration entry points and the start-up message numbers. A selection keeps raw pointers in
 * append order and checks the bounds of every indexed read. Each DesignObjectAt call makes a new
 * design object over that persistent. Registration calls go through procedure pointers that the
 * owning unit installs; until one is installed, enlist and attach calls are counted as dropped,
 * while a detach does nothing. CM_DEFERRECALCVISIBLE and CM_DEFERDOLAYOUT stay 0 until
 * InitializeDesignIntf runs.
 */
#include "inspector/DesignIntf.h"

#include <QHash>

// ---------------------------------------------------------------------------------------
// Selections

std::shared_ptr<TDesignerSelections> TDesignerSelections::Create() { return std::make_shared<TDesignerSelections>(); }

std::shared_ptr<TDesignerSelections> TDesignerSelections::Copy(const IDesignerSelectionsPtr& Selections)
{
    auto result = Create();
    // A nil Selections gives an empty list rather than raising.
    if (Selections)
        for (int i = 0; i < Selections->ObjectCount(); ++i)
            result->AppendObject(Selections->ObjectByIndex(i));
    return result;
}

int TDesignerSelections::AppendObject(TPersistent* Item)
{
    FList.push_back(Item);
    // Duplicates are not rejected, so the same object can take two indexes; the result is the new
    // item's index.
    return int(FList.size()) - 1;
}

bool TDesignerSelections::SameObjects(const IDesignerSelectionsPtr& List)
{
    // Compares pointers index by index, so order matters: [a, b] and [b, a] are not the same
    // objects.
    if (!List || List->ObjectCount() != ObjectCount())
        return false;
    for (int i = 0; i < ObjectCount(); ++i)
        if (List->ObjectByIndex(i) != FList[size_t(i)])
            return false;
    return true;
}

TPersistent* TDesignerSelections::At(int Index) const
{
    if (Index < 0 || Index >= int(FList.size()))
        throw EListError(QString("List index out of bounds (%1)").arg(Index));
    return FList[size_t(Index)];
}

TPersistent* TDesignerSelections::ObjectByIndex(int Index) { return At(Index); }

IDesignObjectPtr TDesignerSelections::DesignObjectAt(int Index) { return std::make_shared<TDesignObject>(At(Index)); }

IDesignerSelectionsPtr CreateDesignerSelections() { return TDesignerSelections::Create(); }

// ---------------------------------------------------------------------------------------
// Design objects

QString GetNamePath(const TPersistent* Instance)
{
    if (!Instance)
        return QString();
    // A component always answers with its Name, even an empty one; only non-components fall back
    // to the class name.
    if (const auto* c = DynamicCast<TComponent>(Instance))
        return c->Name();
    return Instance->ClassName();
}

bool TDesignObject::EqualsDesignObject(const IDesignObjectPtr& Obj)
{
    // An object without IDesignPersistent gives nil here and so is never equal.
    const auto p = Supports<IDesignPersistent>(Obj);
    return p && p->Persistent() == FPersistent;
}

std::shared_ptr<IClass> TDesignObject::ClassInfo()
{
    return std::make_shared<TClassWrapper>(FPersistent ? FPersistent->ClassType() : nullptr);
}

QString TDesignObject::ClassNameText() { return FPersistent ? FPersistent->ClassName() : QString(); }

int TDesignObject::ComponentIndex()
{
    const auto* c = DynamicCast<TComponent>(FPersistent);
    // -1 marks an object that is not a component.
    return c ? c->ComponentIndex() : -1;
}

QString TDesignObject::ComponentNameText()
{
    if (const auto* c = DynamicCast<TComponent>(FPersistent))
        return c->Name();
    return ClassNameText();
}

bool TDesignObject::IsComponent() { return DynamicCast<TComponent>(FPersistent) != nullptr; }

QString TDesignObject::NamePath() { return GetNamePath(FPersistent); }

bool TClassWrapper::ClassNameIs(const QString& Name)
{
    // The comparison ignores case, and a nil class matches no name.
    return FClass && SysUtils::SameText(FClass->ClassName(), Name);
}

QString TClassWrapper::ClassName() { return FClass ? FClass->ClassName() : QString(); }

std::shared_ptr<IClass> TClassWrapper::ClassParent()
{
    // Nil both at the root class and for a wrapper over a nil class.
    if (!FClass || !FClass->ClassParent())
        return nullptr;
    return std::make_shared<TClassWrapper>(FClass->ClassParent());
}

// ---------------------------------------------------------------------------------------
// Registration entry points

TEnlistPropertyEditorProc EnlistPropertyEditorProc = nullptr;
TEnlistSelectionEditorProc EnlistSelectionEditorProc = nullptr;
TDesignListenerProc AttachDesignListenerProc = nullptr;
TDesignListenerProc DetachDesignListenerProc = nullptr;
TFindRootDesignerProc FindRootDesignerProc = nullptr;

namespace {
// Shared by the enlist and attach entry points; a detach is never counted.
int DroppedRegistrations = 0;
} // namespace

void EnlistPropertyEditor(PTypeInfo PropertyType, const TClassInfo* ComponentClass, const QString& PropertyName,
                          TPropertyEditorClass EditorClass)
{
    if (EnlistPropertyEditorProc)
        EnlistPropertyEditorProc(PropertyType, ComponentClass, PropertyName, EditorClass);
    else
        ++DroppedRegistrations;
}

void EnlistSelectionEditor(const TClassInfo* AClass, TSelectionEditorClass AEditor)
{
    if (EnlistSelectionEditorProc)
        EnlistSelectionEditorProc(AClass, AEditor);
    else
        ++DroppedRegistrations;
}

void AttachDesignListener(const IDesignNotificationPtr& DesignNotification)
{
    if (AttachDesignListenerProc)
        AttachDesignListenerProc(DesignNotification);
    else
        ++DroppedRegistrations;
}

void DetachDesignListener(const IDesignNotificationPtr& DesignNotification)
{
    // With no procedure installed the detach is ignored, not counted.
    if (DetachDesignListenerProc)
        DetachDesignListenerProc(DesignNotification);
}

int DroppedRegistrationCount() { return DroppedRegistrations; }

// Nil whenever no lookup is installed.
IDesignerPtr FindRootDesigner(TPersistent* Obj) { return FindRootDesignerProc ? FindRootDesignerProc(Obj) : nullptr; }

// ---------------------------------------------------------------------------------------
// Start-up

uint32_t CM_DEFERRECALCVISIBLE = 0;
uint32_t CM_DEFERDOLAYOUT = 0;

namespace {

// Message numbers registered by name, from $C000 as the platform hands them out; the same
// name always gets the same number.
uint32_t RegisterWindowMessage(const QString& name)
{
    // Numbers follow first-request order from 0xC000, one higher per new name: the first name gets
    // 0xC000, the second 0xC001. A repeated name returns its stored number.
    static QHash<QString, uint32_t> numbers;
    auto it = numbers.find(name);
    if (it == numbers.end())
        it = numbers.insert(name, 0xC000u + uint32_t(numbers.size()));
    return it.value();
}

} // namespace

void InitializeDesignIntf()
{
    // The call order fixes the numbers: on a first call DeferRecalcVisible gets 0xC000 and
    // DeferDoLayout 0xC001. A second call returns the same numbers.
    CM_DEFERRECALCVISIBLE = RegisterWindowMessage("DeferRecalcVisible");
    CM_DEFERDOLAYOUT = RegisterWindowMessage("DeferDoLayout");
}
