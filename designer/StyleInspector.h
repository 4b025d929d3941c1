// What the main window asks of its property inspector, behind one narrow interface: the object
// shown, reset, focus of the value edit, re-reading the values, the font style of non-default
// values and the two change events. CreateStyleInspector gives the program's inspector.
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

    // After every write through the inspector.
    std::function<void()> OnPropertyChange;
    // After a double-click in a value.
    std::function<void()> OnInternalEditDblClick;
};

// The designer's inspector, a child of Parent.
std::unique_ptr<IStyleInspector> CreateStyleInspector(QWidget* Parent);
