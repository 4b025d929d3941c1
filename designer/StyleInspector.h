// What the main window asks of its property inspector, behind one narrow interface: the object
// shown, reset, focus of the value edit, re-reading the values, the font style of non-default
// values, the pending typed value and the change events. CreateStyleInspector gives the program's inspector.
#pragma once

#include "graphics/Font.h"

#include <functional>
#include <memory>

class QWidget;
class TPersistent;

class IStyleInspector {
public:
    virtual ~IStyleInspector() = default;

    virtual QWidget* Widget() = 0;
    // The object shown; nil for an empty grid. Setting the object already shown does nothing.
    virtual TPersistent* CurrentObject() const = 0;
    virtual void SetCurrentObject(TPersistent* Value) = 0;
    // Drops the rows and rebuilds them for the current object.
    virtual void Reset() = 0;
    // Gives the value edit of the selected row the focus.
    virtual void EditFocus() = 0;
    // Re-reads the values shown (after a command changed the object).
    virtual void RefreshValues() = 0;
    virtual void SetNonDefaultFontStyle(TFontStyles Value) = 0;
    // A value typed into the edit and not yet written.
    virtual bool EditPending() const = 0;
    // Writes a pending value as leaving the edit would. False when it was refused: its message
    // has shown and the edit keeps the typed text.
    virtual bool CommitEdit() = 0;

    // After every write through the inspector.
    std::function<void()> OnPropertyChange;
    // After a double-click in a value.
    std::function<void()> OnInternalEditDblClick;
    // After the value edit's text changed, typed or read.
    std::function<void()> OnEditChange;
};

// The designer's inspector, a child of Parent.
std::unique_ptr<IStyleInspector> CreateStyleInspector(QWidget* Parent);
