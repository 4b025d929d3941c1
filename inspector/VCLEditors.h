// Editors of the graphics types: colours, fonts, font names and character sets, brush and pen
// styles, and Booleans. Value texts, value lists and parsing live here; drawing swatches, samples
// and check boxes belongs to the inspector grid.
#pragma once

#include "graphics/Colors.h"
#include "graphics/Font.h"
#include "inspector/DesignEditors.h"

#include <functional>

class TFontNameProperty : public TStringProperty {
public:
    static TPropertyEditorClass ClassRef();
    using TStringProperty::TStringProperty;
    TPropertyAttributes GetAttributes() override;
    // The installed font families, in the font database's order.
    void GetValues(const TGetStrProc& Proc) override;
};

class TFontCharsetProperty : public TIntegerProperty {
public:
    static TPropertyEditorClass ClassRef();
    using TIntegerProperty::TIntegerProperty;
    TPropertyAttributes GetAttributes() override;
    // The identifier, else the number.
    QString GetValue() override;
    void GetValues(const TGetStrProc& Proc) override;
    // An identifier, else the integer syntax.
    void SetValue(const QString& Value) override;
};

// Runs the colour dialog on Color; true when the user accepted it. Installed by the user
// interface; without one the ellipsis button changes nothing.
using TColorDialogFunc = std::function<bool(TColor& Color)>;
// Runs the font dialog on Font; true when the user accepted it.
using TFontDialogFunc = std::function<bool(TFont& Font)>;

class TColorProperty : public TIntegerProperty {
public:
    static TPropertyEditorClass ClassRef();
    using TIntegerProperty::TIntegerProperty;
    // The dialog starts from the current colour; an accepted colour is stored in every entry.
    void Edit() override;
    TPropertyAttributes GetAttributes() override;
    // The colour's identifier, else "$" and eight hexadecimal digits.
    QString GetValue() override;
    void GetValues(const TGetStrProc& Proc) override;
    // An identifier, else the integer syntax.
    void SetValue(const QString& Value) override;

    static TColorDialogFunc& DialogFunc();
};

class TBrushStyleProperty : public TEnumProperty {
public:
    static TPropertyEditorClass ClassRef();
    using TEnumProperty::TEnumProperty;
};

class TPenStyleProperty : public TEnumProperty {
public:
    static TPropertyEditorClass ClassRef();
    using TEnumProperty::TEnumProperty;
    // psSolid to psInsideFrame; psUserStyle and psAlternate are not offered.
    void GetValues(const TGetStrProc& Proc) override;
};

class TFontProperty : public TClassProperty {
public:
    static TPropertyEditorClass ClassRef();
    using TClassProperty::TClassProperty;
    // The dialog works on a copy of the first entry's font; an accepted font is assigned to
    // every entry through the property's setter.
    void Edit() override;
    TPropertyAttributes GetAttributes() override;

    static TFontDialogFunc& DialogFunc();
};

// Shown as a check box; a click on the box toggles the value.
class TBooleanProperty : public TEnumProperty, public ICustomPropertyMessage {
public:
    static TPropertyEditorClass ClassRef();
    using TEnumProperty::TEnumProperty;

    void MouseDown(TMouseButton, TShiftState, int, int, bool& Handled, const TRect&, bool) override
    {
        Handled = false;
    }
    void MouseMove(TShiftState, int, int, bool& Handled, const TRect&, bool) override { Handled = false; }
    // ItemRect ends where the value column starts; the box spans from its right edge + 4 to its
    // right edge + its height. A click there stores the inverse of the first entry's value in
    // every entry, unless the row is read-only.
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y, bool& Handled, const TRect& ItemRect,
                 bool InNameRect) override;
    void HintShow(QString&, bool, bool& Handled, const TRect&) override { Handled = false; }
};
