/*
 * Supplies the stub designer that holds one selected object and a selection editor that removes
 * one named property from the collected rows. It also provides functions that collect the object
 * inspector's rows and that register the property editors per type.
 */
#include "inspector/ObjectInspectorRegistrations.h"

#include "graphics/Canvas.h"
#include "inspector/VCLEditors.h"

void TDesignerStub::Modified()
{
    // Without a callback the notification is dropped.
    if (FOnModified)
        FOnModified(this);
}

void TDesignerStub::GetSelections(const IDesignerSelectionsPtr& List)
{
    // Nothing is appended when the list or the selection is null.
    if (List && FSelection)
        List->AppendObject(FSelection);
}

TSelectionEditorClass TRemovePropertyFilter::ClassRef()
{
    // Abstract: never created through its reference.
    static const TSelectionEditorClassInfo info{"TRemovePropertyFilter", TSelectionEditor::ClassRef(), nullptr};
    return &info;
}

DEFINE_SELECTION_EDITOR_CLASS(TRemoveTagPropertyFilter, TRemovePropertyFilter::ClassRef())

void TRemovePropertyFilter::FilterProperties(const IDesignerSelectionsPtr&, TPropertyList& ASelectionProperties)
{
    const QString name = FilteredPropertyName();
    // The index walks backwards, so erasing leaves unvisited entries in place and every match is
    // removed. For example, size 3 visits indices 2, 1 and 0.
    for (size_t i = ASelectionProperties.size(); i-- > 0;) {
        const IPropertyPtr& prop = ASelectionProperties[i];
        if (prop && prop->GetName() == name)
            ASelectionProperties.erase(ASelectionProperties.begin() + std::ptrdiff_t(i));
    }
}

void GetObjectInspectorProperties(const IDesignerSelectionsPtr& Selections, const IDesignerPtr& Designer,
                                  const TGetPropProc& Proc)
{
    // ObjectInspectorPropertyKinds decides which property kinds become rows.
    CollectCommonProperties(Selections, ObjectInspectorPropertyKinds, Designer, Proc);
}

std::vector<IPropertyPtr> CollectObjectInspectorRows(TPersistent* Obj)
{
    std::vector<IPropertyPtr> rows;
    if (!Obj)
        return rows;
    // A throwaway designer and selection list give the rows outside any grid.
    auto designer = std::make_shared<TDesignerStub>();
    designer->SetSelection(Obj);
    auto selections = TDesignerSelections::Create();
    selections->AppendObject(Obj);
    GetObjectInspectorProperties(selections, designer, [&](const IPropertyPtr& Prop) { rows.push_back(Prop); });
    return rows;
}

void RegisterObjectInspectorEditors()
{
    // Type and editor-class pairs, each enlisted with no class and no property name given.
    const std::pair<PTypeInfo, TPropertyEditorClass> editors[] = {
        {TypeInfoTColor(), TColorProperty::ClassRef()},
        {TypeInfoTComponentName(), TComponentNameProperty::ClassRef()},
        {TComponent::StaticClassInfo()->TypeInfo(), TComponentProperty::ClassRef()},
        {TypeInfoTFontName(), TFontNameProperty::ClassRef()},
        {TFont::StaticClassInfo()->TypeInfo(), TFontProperty::ClassRef()},
        {TypeInfoTFontCharset(), TFontCharsetProperty::ClassRef()},
        {TypeInfoOf<TBrushStyle>(), TBrushStyleProperty::ClassRef()},
        {TypeInfoInt64(), TInt64Property::ClassRef()},
        {TypeInfoOf<TPenStyle>(), TPenStyleProperty::ClassRef()},
        {TypeInfoBoolean(), TBooleanProperty::ClassRef()},
    };
    for (const auto& [type, editor] : editors)
        EnlistPropertyEditor(type, nullptr, QString(), editor);
    // The tag filter runs for selections of TComponent.
    EnlistSelectionEditor(TComponent::StaticClassInfo(), TRemoveTagPropertyFilter::ClassRef());
}
