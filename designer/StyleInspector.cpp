// The designer's inspector: the object inspector of the inspector library behind the window's
// narrow interface.
#include "designer/StyleInspector.h"

#include "inspector/ObjectInspector.h"

namespace {

class TObjectInspectorAdapter : public IStyleInspector {
public:
    explicit TObjectInspectorAdapter(QWidget* parent) : FInspector(new TObjectInspector(parent))
    {
        FInspector->setObjectName(QStringLiteral("FInspector"));
        FInspector->OnPropertyChange = [this] {
            if (OnPropertyChange)
                OnPropertyChange();
        };
        FInspector->OnInternalEditDblClick = [this] {
            if (OnInternalEditDblClick)
                OnInternalEditDblClick();
        };
        FEditChange = QObject::connect(FInspector->Edit(), &QLineEdit::textChanged, FInspector, [this] {
            if (OnEditChange)
                OnEditChange();
        });
    }
    ~TObjectInspectorAdapter() override
    {
        // The widget belongs to its parent and may outlive this adapter for a moment.
        FInspector->OnPropertyChange = nullptr;
        FInspector->OnInternalEditDblClick = nullptr;
        QObject::disconnect(FEditChange);
    }

    QWidget* Widget() override { return FInspector; }
    TPersistent* CurrentObject() const override { return FInspector->CurrentObject(); }
    void SetCurrentObject(TPersistent* Value) override { FInspector->SetCurrentObject(Value); }
    void Reset() override { FInspector->Reset(); }
    void EditFocus() override { FInspector->EditFocus(); }
    void RefreshValues() override
    {
        // Rows read their values as they paint; the edit box reads the selected row's again.
        FInspector->GetPropValue();
        FInspector->viewport()->update();
    }
    void SetNonDefaultFontStyle(TFontStyles Value) override { FInspector->SetNonDefaultFontStyle(Value); }
    bool EditPending() const override { return FInspector->EditPending(); }
    bool CommitEdit() override { return FInspector->CommitEdit(); }

private:
    TObjectInspector* FInspector;
    QMetaObject::Connection FEditChange;
};

} // namespace

std::unique_ptr<IStyleInspector> CreateStyleInspector(QWidget* Parent)
{
    return std::make_unique<TObjectInspectorAdapter>(Parent);
}
