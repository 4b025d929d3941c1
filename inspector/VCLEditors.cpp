/*
 * Supplies the value texts, value lists, parsing and Edit actions of the graphics property
 * editors. Colour and font editing go through process-wide std::function hooks returned by
 * DialogFunc; these stay empty until something assigns them. Charset and colour texts are read as
 * identifiers first and otherwise fall back to the integer editor's parsing. The Boolean editor
 * keeps one flag between MouseDown and MouseUp, so a value toggles only when both the press and
 * the release land on the box.
 */
#include "inspector/VCLEditors.h"

#include "graphics/Canvas.h"

#include <QFontDatabase>

DEFINE_PROPERTY_EDITOR_CLASS(TFontNameProperty, TStringProperty::ClassRef())
DEFINE_PROPERTY_EDITOR_CLASS(TFontCharsetProperty, TIntegerProperty::ClassRef())
DEFINE_PROPERTY_EDITOR_CLASS(TColorProperty, TIntegerProperty::ClassRef())
DEFINE_PROPERTY_EDITOR_CLASS(TBrushStyleProperty, TEnumProperty::ClassRef())
DEFINE_PROPERTY_EDITOR_CLASS(TPenStyleProperty, TEnumProperty::ClassRef())
DEFINE_PROPERTY_EDITOR_CLASS(TFontProperty, TClassProperty::ClassRef())
DEFINE_PROPERTY_EDITOR_CLASS(TBooleanProperty, TEnumProperty::ClassRef())

// ---------------------------------------------------------------------------------------
// Font names and character sets

TPropertyAttributes TFontNameProperty::GetAttributes() { return {paValueList, paMultiSelect, paSortList, paRevertable}; }

void TFontNameProperty::GetValues(const TGetStrProc& Proc)
{
    for (const QString& family : QFontDatabase::families())
        Proc(family);
}

TPropertyAttributes TFontCharsetProperty::GetAttributes() { return {paValueList, paMultiSelect, paSortList}; }

QString TFontCharsetProperty::GetValue()
{
    const int64_t v = GetOrdinalValue();
    QString ident;
    if (TypeInfoTFontCharset()->IntToIdent(v, ident))
        return ident;
    return QString::number(v);
}

void TFontCharsetProperty::GetValues(const TGetStrProc& Proc) { GetCharsetValues(Proc); }

void TFontCharsetProperty::SetValue(const QString& Value)
{
    int64_t v = 0;
    // An identifier is converted directly; any other text, such as a bare number, goes to
    // TIntegerProperty's parser.
    if (TypeInfoTFontCharset()->IdentToInt(Value, v))
        SetOrdinalValue(v);
    else
        TIntegerProperty::SetValue(Value);
}

// ---------------------------------------------------------------------------------------
// Colours

TColorDialogFunc& TColorProperty::DialogFunc()
{
    // One function object is shared by all colour editors. It stays empty until assigned, and Edit
    // then does nothing.
    static TColorDialogFunc func;
    return func;
}

void TColorProperty::Edit()
{
    TColor color = TColor(GetOrdinalValue());
    // The dialog edits a local copy, and only an accepted answer is written back through
    // SetOrdinalValue.
    if (DialogFunc() && DialogFunc()(color))
        SetOrdinalValue(color);
}

TPropertyAttributes TColorProperty::GetAttributes() { return {paValueList, paDialog, paMultiSelect, paRevertable}; }

QString TColorProperty::GetValue() { return ColorToString(TColor(GetOrdinalValue())); }

void TColorProperty::GetValues(const TGetStrProc& Proc) { GetColorValues(Proc); }

void TColorProperty::SetValue(const QString& Value)
{
    TColor color;
    if (IdentToColor(Value, color))
        SetOrdinalValue(color);
    else
        TIntegerProperty::SetValue(Value);
}

// ---------------------------------------------------------------------------------------
// Brush and pen styles

void TPenStyleProperty::GetValues(const TGetStrProc& Proc)
{
    const PTypeInfo t = GetPropType();
    // The loop depends on psSolid through psInsideFrame being consecutive ordinals, and it offers
    // each of them by name.
    for (int v = int(TPenStyle::psSolid); v <= int(TPenStyle::psInsideFrame); ++v)
        Proc(GetEnumName(t, v));
}

// ---------------------------------------------------------------------------------------
// Fonts

TFontDialogFunc& TFontProperty::DialogFunc()
{
    static TFontDialogFunc func;
    return func;
}

void TFontProperty::Edit()
{
    if (!DialogFunc())
        return;
    // Starts from a default TFont when the property holds no TFont object, so the dialog still
    // opens.
    TFont font;
    if (auto* current = DynamicCast<TFont>(GetObjectValue()))
        font.Assign(current);
    if (DialogFunc()(font))
        SetObjectValue(&font);
}

TPropertyAttributes TFontProperty::GetAttributes() { return {paSubProperties, paDialog, paMultiSelect, paReadOnly}; }

// ---------------------------------------------------------------------------------------
// Booleans

void TBooleanProperty::MouseDown(TMouseButton, TShiftState, int X, int Y, bool& Handled, const TRect& ItemRect,
                                 bool InNameRect)
{
    // The press is only noted: the list box goes on as with any click (it commits a pending
    // edit and selects the row); the release decides.
    FBoxPressed = !InNameRect && !GetAttributes().Contains(paReadOnly) && ItemRect.Contains(TPoint{X, Y});
    Handled = false;
}

void TBooleanProperty::MouseUp(TMouseButton, TShiftState, int X, int Y, bool& Handled, const TRect& ItemRect,
                               bool InNameRect)
{
    Handled = false;
    // The flag is read and cleared first, so each release resets it, including one that does not
    // toggle.
    const bool pressed = FBoxPressed;
    FBoxPressed = false;
    if (!pressed || InNameRect || GetAttributes().Contains(paReadOnly) || !ItemRect.Contains(TPoint{X, Y}))
        return;
    // The toggle is done by arithmetic: an ordinal of 0 becomes 1, and 1 becomes 0.
    SetOrdinalValue(1 - GetOrdinalValue());
    Handled = true;
}
