// The designer's property grid: the inspector list box showing the published properties of one
// object (CurrentObject) through the editor registry, with the designer's colours, the key
// handling that moves through the rows, the double-click write-back and the change events the
// designer listens to.
#pragma once

#include "inspector/IDEInspListBox.h"
#include "inspector/ObjectInspectorRegistrations.h"

#include <memory>

class TObjectInspector : public TInspListBox {
public:
    explicit TObjectInspector(QWidget* parent = nullptr);
    ~TObjectInspector() override;

    // The object shown; nil for an empty grid.
    TPersistent* CurrentObject() const;
    // Nothing happens for the object already shown. Another object rebuilds the rows; nil
    // empties the grid without events. A component is watched: when it is freed the grid
    // empties and CurrentObject becomes nil.
    void SetCurrentObject(TPersistent* Value);

    // After every successful write through the editors.
    TInspNotifyEvent OnPropertyChange;
    // Enter without shift keys in the edit box, before the value is written.
    TInspNotifyEvent OnPropertyChanging;
    // At the end of every value double-click.
    TInspNotifyEvent OnInternalEditDblClick;

    const IDesignerPtr& Designer() const { return FDesignerRef; }

protected:
    // PageUp, PageDown, Up and Down move the selection (committing a modified edit first);
    // Enter fires OnPropertyChanging. Other keys get no further processing here.
    void EditKeyDown(TKey& Key, TShiftState Shift) override;
    // A click an editor handled (the Boolean check box) re-reads the value.
    void ListMouseUp(QMouseEvent* Event, bool EditorHandled) override;

private:
    class TWatcher;
    void DesignerModified(TObject* Sender);
    void EditDblClick(bool DblClick);
    void ObjectFreed(TComponent* Component);

    std::shared_ptr<TDesignerStub> FDesigner;
    IDesignerPtr FDesignerRef;
    IDesignerSelectionsPtr FSelections;
    std::unique_ptr<TWatcher> FWatcher;
};
