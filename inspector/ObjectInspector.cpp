/*
 * Connects the property grid to one inspected object through a stub designer. SetCurrentObject
 * makes the object the designer's selection, builds a fresh one-object selection list and resets
 * the rows, which the OnGetProperties handler then collects from that list. A watcher component
 * subscribes to the free notification of a shown component, so ObjectFreed can empty the grid and
 * drop the designer's pointer. Designer modifications raise OnPropertyChange, while edit keys and
 * value double-clicks move the selection and write values back.
 */
#include "inspector/ObjectInspector.h"

#include "vcl/ExceptionGuard.h"

// Told by the shown component when it is freed.
class TObjectInspector::TWatcher : public TComponent {
public:
    // Created without an owner, so its lifetime rests only on the inspector's unique_ptr.
    explicit TWatcher(TObjectInspector* Owner) : TComponent(nullptr), FInspector(Owner) {}
    void Watch(TPersistent* Object)
    {
        // Unsubscribes from the previous component first, so at most one component notifies this
        // watcher. An object that is not a TComponent leaves nothing watched.
        if (FWatched)
            FWatched->RemoveFreeNotification(this);
        FWatched = DynamicCast<TComponent>(Object);
        if (FWatched)
            FWatched->FreeNotification(this);
    }
    // Unsubscribing here keeps a later-freed component from notifying a watcher that no longer
    // exists.
    ~TWatcher() override { Watch(nullptr); }

protected:
    void Notification(TComponent* Component, TOperation Operation) override
    {
        TComponent::Notification(Component, Operation);
        if (Operation == TOperation::opRemove && Component == FWatched) {
            // Cleared before ObjectFreed runs, so no later Watch call unsubscribes from the dying
            // component.
            FWatched = nullptr;
            FInspector->ObjectFreed(Component);
        }
    }

private:
    TObjectInspector* FInspector;
    TComponent* FWatched = nullptr;
};

TObjectInspector::TObjectInspector(QWidget* parent)
    : TInspListBox(parent), FDesigner(std::make_shared<TDesignerStub>()), FDesignerRef(FDesigner),
      FSelections(CreateDesignerSelections()), FWatcher(std::make_unique<TWatcher>(this))
{
    // The destructor clears this handler, so the designer never calls back into a destroyed
    // inspector.
    FDesigner->SetOnModified(MethodOf<&TObjectInspector::DesignerModified>(this));
    TPropListColors& c = Colors();
    c.GutterColor = 0xF0FBFF;
    c.GutterEdgeColor = clWindowFrame;
    c.ReadOnlyColor = clGray;
    c.HighlightColor = clBtnFace;
    c.HighlightFontColor = 0x000080;
    // Reads FSelections when the handler runs, so each reset sees the list that SetCurrentObject
    // built last.
    OnGetProperties() = [this](const TGetPropProc& add) { GetObjectInspectorProperties(FSelections, FDesignerRef, add); };
    OnEditDblClick = [this](bool dbl) { EditDblClick(dbl); };
}

TObjectInspector::~TObjectInspector()
{
    FWatcher->Watch(nullptr);
    FDesigner->SetOnModified(TNotifyEvent());
}

TPersistent* TObjectInspector::CurrentObject() const { return FDesigner->Selection(); }

void TObjectInspector::SetCurrentObject(TPersistent* Value)
{
    // Returning here avoids a reset, and the rows and any pending edit stay as they are.
    if (Value == FDesigner->Selection())
        return;
    if (!Value) {
        // The nil path neither commits a pending edit nor calls Reset.
        BlankItems();
        FWatcher->Watch(nullptr);
        FDesigner->SetSelection(nullptr);
        return;
    }
    // A modified edit belongs to the object shown so far.
    if (Populated() && Edit()->isModified())
        SetPropValue(true, true);
    FDesigner->SetSelection(Value);
    FWatcher->Watch(Value);
    // The list is replaced instead of cleared, which drops the previous object.
    FSelections = CreateDesignerSelections();
    FSelections->AppendObject(Value);
    Reset();
}

void TObjectInspector::ObjectFreed(TComponent* Component)
{
    // A freed component other than the shown one changes nothing.
    if (Component != FDesigner->Selection())
        return;
    BlankItems();
    FDesigner->SetSelection(nullptr);
    FSelections = CreateDesignerSelections();
}

void TObjectInspector::DesignerModified(TObject*)
{
    if (OnPropertyChange)
        OnPropertyChange();
}

void TObjectInspector::EditKeyDown(TKey& Key, TShiftState Shift)
{
    // Visible rows minus one, by integer division. For example, a 200-pixel viewport with 20-pixel
    // rows steps 9 rows.
    const int page = viewport()->height() / ItemHeight() - 1;
    switch (Key) {
    case Qt::Key_PageUp: StepSelection(-page); break;
    case Qt::Key_PageDown: StepSelection(page); break;
    case Qt::Key_Up: StepSelection(-1); break;
    case Qt::Key_Down:
        // Alt+Down returns with Key unchanged, so it gets further processing.
        if (Shift & ssAlt)
            return;
        StepSelection(1);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter fires the event only without Shift, Ctrl or Alt, but the key is consumed either
        // way.
        if ((Shift & (ssShift | ssCtrl | ssAlt)) == 0 && OnPropertyChanging)
            OnPropertyChanging();
        break;
    default: return;
    }
    Key = 0;
}

void TObjectInspector::EditDblClick(bool)
{
    // The whole edit runs inside Guarded, and the refresh steps after it run once Guarded returns.
    Guarded([&] {
        if (ReadOnly())
            throw Exception(ReadOnlyMsg());
        TPropItem* item = CurItem();
        if (!item)
            return;
        const int index = ItemIndex();
        const IPropertyPtr prop = item->Prop();
        // Recorded before the editor runs, because the edit may change the row's expansion and
        // subproperties.
        const bool volatileExpanded = item->IsExpanded() && item->Attributes().Contains(paVolatileSubProperties);
        const QString before = prop->GetValue();
        // A pending edit is committed first, and if that commit fails the editor is not opened.
        if (!SetPropValue(true, true))
            return;
        prop->Edit();
        TPropItem* now = CurItem();
        // Writes back only when the same row still shows the same property and its value text
        // changed.
        if (ItemIndex() == index && now && now->Prop() == prop && prop->GetValue() != before) {
            // Written back so the display and the designer hear of the change.
            GetPropValue();
            SetPropValue(false, true);
        } else if (volatileExpanded && now && now->Prop() == prop) {
            // Called twice on the row, then AfterReexpandItem, so the volatile subproperties
            // follow the new value.
            AdjustItem(index);
            AdjustItem(index);
            AfterReexpandItem(index);
        }
    });
    GetPropValue();
    viewport()->update();
    SelectionFrame()->update();
    if (OnInternalEditDblClick)
        OnInternalEditDblClick();
}

void TObjectInspector::ListMouseUp(QMouseEvent* Event, bool EditorHandled)
{
    TInspListBox::ListMouseUp(Event, EditorHandled);
    if (EditorHandled) {
        GetPropValue();
        SelectionFrame()->update();
    }
}
