// Editors of the graphics types: colours, fonts, font names and character sets, brush and pen
// styles, and Booleans. Value texts, value lists and parsing live in VCLEditors.cpp; the
// drawing of swatches, samples and check boxes in VCLEditorsDrawing.cpp; the colour and font
// dialogs are installed by VCLEditorDialogs.h.
#pragma once

#include "graphics/Colors.h"
#include "graphics/Font.h"
#include "inspector/DesignEditors.h"

#include <functional>

// Left offset of list texts and samples in the drop-down list.
constexpr int ListIndent = 8;

class TFontNameProperty : public TStringProperty, public ICustomPropertyListDrawing {
public:
    static TPropertyEditorClass ClassRef();
    using TStringProperty::TStringProperty;
    TPropertyAttributes GetAttributes() override;
    // The installed font families, in the font database's order.
    void GetValues(const TGetStrProc& Proc) override;

    // Names are drawn in the list's font (drawing each in its own font is off), after the list
    // indent.
    void ListMeasureWidth(const QString&, TCanvas*, int& AWidth) override;
    void ListMeasureHeight(const QString&, TCanvas*, int&) override {}
    void ListDrawValue(const QString& Value, TCanvas* ACanvas, const TRect& ARect, bool ASelected) override;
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

class TColorProperty : public TIntegerProperty, public ICustomPropertyDrawing80, public ICustomPropertyListDrawing {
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

    void PropDrawName(TCanvas* ACanvas, const TRect& ARect, bool ASelected) override;
    // The swatch, when the entries agree on a colour.
    void PropDrawValue(TCanvas* ACanvas, const TRect& ARect, bool ASelected) override;
    TRect PropDrawNameRect(const TRect& ARect) override { return ARect; }
    // The square at the left of the cell.
    TRect PropDrawValueRect(const TRect& ARect) override;
    // Adds what the list draws before the name: the indent, a swatch as wide as the row, a gap.
    void ListMeasureWidth(const QString& Value, TCanvas* ACanvas, int& AWidth) override;
    void ListMeasureHeight(const QString&, TCanvas*, int&) override {}
    void ListDrawValue(const QString& Value, TCanvas* ACanvas, const TRect& ARect, bool ASelected) override;
};

class TBrushStyleProperty : public TEnumProperty, public ICustomPropertyListDrawing, public ICustomPropertyDrawing {
public:
    static TPropertyEditorClass ClassRef();
    using TEnumProperty::TEnumProperty;
    void PropDrawName(TCanvas* ACanvas, const TRect& ARect, bool ASelected) override;
    void PropDrawValue(TCanvas* ACanvas, const TRect& ARect, bool ASelected) override;
    // Adds what the list draws before the name: a sample square as wide as the row, the indent.
    void ListMeasureWidth(const QString& Value, TCanvas* ACanvas, int& AWidth) override;
    void ListMeasureHeight(const QString&, TCanvas*, int&) override {}
    // A square filled with the brush style, then the name.
    void ListDrawValue(const QString& Value, TCanvas* ACanvas, const TRect& ARect, bool ASelected) override;
};

class TPenStyleProperty : public TEnumProperty, public ICustomPropertyListDrawing, public ICustomPropertyDrawing {
public:
    static TPropertyEditorClass ClassRef();
    using TEnumProperty::TEnumProperty;
    // psSolid to psInsideFrame; psUserStyle and psAlternate are not offered.
    void GetValues(const TGetStrProc& Proc) override;
    void PropDrawName(TCanvas* ACanvas, const TRect& ARect, bool ASelected) override;
    void PropDrawValue(TCanvas* ACanvas, const TRect& ARect, bool ASelected) override;
    // Adds what the list draws before the name: a sample line twice as wide as the row.
    void ListMeasureWidth(const QString& Value, TCanvas* ACanvas, int& AWidth) override;
    void ListMeasureHeight(const QString&, TCanvas*, int&) override {}
    // A rectangle crossed by a double line in the pen style, then the name.
    void ListDrawValue(const QString& Value, TCanvas* ACanvas, const TRect& ARect, bool ASelected) override;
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
class TBooleanProperty : public TEnumProperty, public ICustomPropertyMessage, public ICustomPropertyDrawing80 {
public:
    static TPropertyEditorClass ClassRef();
    using TEnumProperty::TEnumProperty;

    // ItemRect is the rectangle the box is drawn in (the list box passes the value's drawing
    // area). A press there, unless the row is read-only, is noted but not taken (the list box
    // handles the click as any other); the release toggles only when it follows such a press
    // inside the same rectangle: the inverse of the first entry's value goes to every entry.
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y, bool& Handled, const TRect& ItemRect,
                   bool InNameRect) override;
    void MouseMove(TShiftState, int, int, bool& Handled, const TRect&, bool) override { Handled = false; }
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y, bool& Handled, const TRect& ItemRect,
                 bool InNameRect) override;
    void HintShow(QString&, bool, bool& Handled, const TRect&) override { Handled = false; }

    void PropDrawName(TCanvas* ACanvas, const TRect& ARect, bool ASelected) override;
    // The check box: checked, unchecked, or mixed when the entries differ; disabled when the
    // row is read-only.
    void PropDrawValue(TCanvas* ACanvas, const TRect& ARect, bool ASelected) override;
    TRect PropDrawNameRect(const TRect& ARect) override { return ARect; }
    TRect PropDrawValueRect(const TRect& ARect) override;

private:
    bool FBoxPressed = false;
};

// The states of a check box.
enum class TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };

// Drawing shared by the editors and the inspector: a name (2 pixels in), a value text (1 pixel
// in) and a list text (1 pixel plus Indent in, after filling the rectangle with the current
// brush); all left-aligned, single line, vertically centred and clipped.
void DrawPropName(TCanvas& ACanvas, const TRect& ARect, const QString& Text);
void DrawPropValueText(TCanvas& ACanvas, const TRect& ARect, const QString& Text);
void DrawListText(TCanvas& ACanvas, const TRect& ARect, const QString& Text, int Indent);
// The colour swatch of a colour text in R; answers the x where a following text starts.
int DrawColorSwatch(TCanvas& ACanvas, const TRect& R, const QString& Value, bool ASelected);
// A check box in R, with the platform style's primitive when the canvas paints through a
// painter, else the classic frame.
void DrawCheckBox(TCanvas& ACanvas, const TRect& R, TCheckBoxState State, bool Enabled);
