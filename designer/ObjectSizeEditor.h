// The editor of a style object's Width and Height in the inspector: a size the object viewer
// cannot draw (beyond the picture limits) is refused at entry with the limits message, and the
// object keeps its size.
#pragma once

#include "inspector/DesignEditors.h"

class TObjectSizeProperty : public TIntegerProperty {
public:
    static TPropertyEditorClass ClassRef();
    using TIntegerProperty::TIntegerProperty;
    void SetValue(const QString& Value) override;
};

// Start-up: the editor for Width and Height of every style object. Call after the inspector's
// registrations.
void RegisterObjectSizeEditor();
