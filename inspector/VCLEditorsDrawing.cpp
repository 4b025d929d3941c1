// The visual half of the graphics editors: colour swatches, brush and pen samples, check boxes,
// and the common text drawing of names, values and list entries.
#include "inspector/IDEListBtns.h"
#include "inspector/IDEThemeUtils.h"
#include "inspector/VCLEditors.h"

#include "rtl/SysUtils.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

namespace {
// All text drawn here sits on one left-aligned, vertically centred line. DT_NOPREFIX stops an
// ampersand in a name from being treated as an accelerator marker.
constexpr uint32_t TextFormat = DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
// A list text starts this far into its rectangle (beside its indent).
constexpr int ListTextOffset = 1;
// A colour swatch fills a square cell as wide as its row; text beside it starts this far after it.
constexpr int SwatchTextGap = 4;

// The height of the list rows the sample is drawn in.
int ListRowHeight(TCanvas& ACanvas) { return ListItemHeight(ACanvas.Font().ToQFont()); }

void DrawTextFrom(TCanvas& ACanvas, TRect R, int Offset, const QString& Text)
{
    R.Left += Offset;
    // Transparent mode lets the text sit on whatever was filled beneath it. The previous mode is
    // restored, so later drawing on the canvas is not affected.
    const int oldMode = ACanvas.SetBkMode(TRANSPARENT);
    ACanvas.DrawText(Text, R, TextFormat);
    ACanvas.SetBkMode(oldMode);
}

// The value of an enumeration named Value, or -1.
int EnumValueOf(TPropertyEditor& Editor, const QString& Value)
{
    // Both list samples test for a negative result before casting it to a style.
    return int(GetEnumValue(Editor.GetPropType(), Value));
}
} // namespace

void DrawPropName(TCanvas& ACanvas, const TRect& ARect, const QString& Text) { DrawTextFrom(ACanvas, ARect, 2, Text); }

void DrawPropValueText(TCanvas& ACanvas, const TRect& ARect, const QString& Text)
{
    DrawTextFrom(ACanvas, ARect, 1, Text);
}

void DrawListText(TCanvas& ACanvas, const TRect& ARect, const QString& Text, int Indent)
{
    // Filling first with the current brush repaints the whole row, so no earlier text remains
    // under the new one.
    ACanvas.FillRect(ARect);
    DrawTextFrom(ACanvas, ARect, ListTextOffset + Indent, Text);
}

int DrawColorSwatch(TCanvas& ACanvas, const TRect& R, const QString& Value, bool ASelected)
{
    // s is the swatch's right edge less 2. For R.Left 10 and a height of 20, s is 26, so the
    // swatch spans x 12 to 28 and sits 2 pixels in from the top and bottom: a 16-pixel square.
    const int s = R.Left + R.Height() - 4;
    TCanvasStateSaver saved(ACanvas);
    ACanvas.FillRect(R);
    const TRect swatch(R.Left + 2, R.Top + 2, s + 2, R.Bottom - 2);
    TColor color = clBlack;
    try {
        color = StringToColor(Value);
    } catch (const EConvertError&) {
        // a text that names no colour shows black
    }
    const TThemeStyleServices& style = GetThemeStyleServices();
    // System colours are resolved through the theme services, so the swatch shows the themed
    // colour rather than the raw value.
    ACanvas.Brush().SetColor(style.GetSystemColor(color));
    ACanvas.FillRect(swatch);
    // The frame contrasts with the row: it uses the highlight text colour on a selected row and
    // the window text colour otherwise.
    ACanvas.Brush().SetColor(style.GetSystemColor(ASelected ? clHighlightText : clWindowText));
    ACanvas.FrameRect(swatch);
    // The following text starts one row height plus the gap after R.Left. With the numbers above
    // that is 10 + 20 + 4 = 34, which leaves 6 pixels past the swatch edge at 28.
    return R.Left + R.Height() + SwatchTextGap;
}

void DrawCheckBox(TCanvas& ACanvas, const TRect& R, TCheckBoxState State, bool Enabled)
{
    if (QPainter* painter = ACanvas.Painter()) {
        QStyle* style = QApplication::style();
        QStyleOptionButton option;
        // The style's indicator is shrunk to leave a pixel on each side in small cells: a 13-pixel
        // indicator in a cell 12 high becomes 10 high.
        const int w = std::min(style->pixelMetric(QStyle::PM_IndicatorWidth), R.Width() - 2);
        const int h = std::min(style->pixelMetric(QStyle::PM_IndicatorHeight), R.Height() - 2);
        // Centring halves the slack, and odd slack puts the extra pixel right or below: a 13-wide
        // box in a 20-wide cell gets 3 pixels left and 4 right.
        option.rect = QRect(R.Left + (R.Width() - w) / 2, R.Top + (R.Height() - h) / 2, w, h);
        option.state = State == TCheckBoxState::cbChecked   ? QStyle::State_On
                       : State == TCheckBoxState::cbGrayed ? QStyle::State_NoChange
                                                           : QStyle::State_Off;
        if (Enabled)
            option.state |= QStyle::State_Enabled;
        painter->save();
        // IntersectClip also limits the painter to the canvas clip, so the indicator cannot spill
        // outside the cell. save and restore undo that clip afterwards.
        painter->setClipRect(ACanvas.ClipRect().ToQRect(), Qt::IntersectClip);
        style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, painter);
        painter->restore();
        return;
    }
    // The classic frame control: a 13-pixel box, a tick for checked, grey for mixed.
    TCanvasStateSaver saved(ACanvas);
    const int size = 13;
    // Bounds takes left, top, width and height, so in a cell 20 high the 13-pixel box starts at
    // top + 3.
    const TRect box = Bounds(R.Left + (R.Width() - size) / 2, R.Top + (R.Height() - size) / 2, size, size);
    ACanvas.Pen().SetStyle(TPenStyle::psSolid);
    ACanvas.Pen().SetColor(ColorToRGB(clBtnShadow));
    // A mixed or disabled box gets the button face colour; an enabled checked or unchecked box
    // gets the window colour.
    ACanvas.Brush().SetColor(ColorToRGB(Enabled && State != TCheckBoxState::cbGrayed ? clWindow : clBtnFace));
    ACanvas.Rectangle(box);
    if (State == TCheckBoxState::cbUnchecked)
        return;
    ACanvas.Pen().SetColor(ColorToRGB(Enabled ? clWindowText : clGrayText));
    // The tick is three polylines one pixel apart, running from (3,5+d) to (5,7+d) to (10,2+d),
    // which makes it three pixels thick. The mixed state also gets this tick, drawn on the grey
    // face.
    for (int d = 0; d < 3; ++d) {
        ACanvas.MoveTo(box.Left + 3, box.Top + 5 + d);
        ACanvas.LineTo(box.Left + 5, box.Top + 7 + d);
        ACanvas.LineTo(box.Left + 10, box.Top + 2 + d);
    }
}

// ---------------------------------------------------------------------------------------

void TFontNameProperty::ListMeasureWidth(const QString&, TCanvas*, int& AWidth)
{
    // Adds the indent and text offset that DrawListText puts before the name, so the drop-down
    // list is wide enough for it.
    AWidth += ListIndent + ListTextOffset;
}

void TFontNameProperty::ListDrawValue(const QString& Value, TCanvas* ACanvas, const TRect& ARect, bool)
{
    DrawListText(*ACanvas, ARect, Value, ListIndent);
}

// ---------------------------------------------------------------------------------------

void TColorProperty::PropDrawName(TCanvas* ACanvas, const TRect& ARect, bool)
{
    DrawPropName(*ACanvas, ARect, GetName());
}

void TColorProperty::PropDrawValue(TCanvas* ACanvas, const TRect& ARect, bool ASelected)
{
    // An empty text gets no swatch, only the empty text. Any other text is drawn as a swatch.
    const QString value = GetVisualValue();
    if (value.isEmpty())
        DrawPropValueText(*ACanvas, ARect, value);
    else
        DrawColorSwatch(*ACanvas, ARect, value, ASelected);
}

TRect TColorProperty::PropDrawValueRect(const TRect& ARect)
{
    // A square as wide as the row is high at the left of the cell. A cell starting at x 100 with
    // height 18 gives x 100 to 118.
    return TRect(ARect.Left, ARect.Top, ARect.Left + ARect.Height(), ARect.Bottom);
}

void TColorProperty::ListMeasureWidth(const QString&, TCanvas* ACanvas, int& AWidth)
{
    // Sums what ListDrawValue lays out before the text: the 8-pixel indent, a swatch as wide as
    // the row, the 4-pixel gap and the 1-pixel offset. A 16-pixel row adds 29.
    AWidth += ListIndent + ListRowHeight(*ACanvas) + SwatchTextGap + ListTextOffset;
}

void TColorProperty::ListDrawValue(const QString& Value, TCanvas* ACanvas, const TRect& ARect, bool ASelected)
{
    const TRect swatchArea(ARect.Left + ListIndent, ARect.Top, ARect.Right, ARect.Bottom);
    // Fills the indent strip left of the swatch, because DrawColorSwatch fills only its own cell.
    ACanvas->FillRect(TRect(ARect.Left, ARect.Top, swatchArea.Left, ARect.Bottom));
    const int textLeft = DrawColorSwatch(*ACanvas, TRect(swatchArea.Left, ARect.Top, swatchArea.Left + ARect.Height(),
                                                         ARect.Bottom),
                                         Value, ASelected);
    // Fills the gap between the swatch cell and the text. At left 0 with height 16, the cell spans
    // 8 to 24 and textLeft is 8 + 16 + 4 = 28, so x 24 to 28 is filled here.
    ACanvas->FillRect(TRect(swatchArea.Left + ARect.Height(), ARect.Top, textLeft, ARect.Bottom));
    DrawListText(*ACanvas, TRect(textLeft, ARect.Top, ARect.Right, ARect.Bottom), Value, 0);
}

// ---------------------------------------------------------------------------------------

void TBrushStyleProperty::PropDrawName(TCanvas* ACanvas, const TRect& ARect, bool)
{
    DrawPropName(*ACanvas, ARect, GetName());
}

void TBrushStyleProperty::PropDrawValue(TCanvas* ACanvas, const TRect& ARect, bool)
{
    DrawPropValueText(*ACanvas, ARect, GetVisualValue());
}

void TBrushStyleProperty::ListMeasureWidth(const QString&, TCanvas* ACanvas, int& AWidth)
{
    AWidth += ListRowHeight(*ACanvas) + ListIndent + ListTextOffset;
}

void TBrushStyleProperty::ListDrawValue(const QString& Value, TCanvas* ACanvas, const TRect& ARect, bool)
{
    const TThemeStyleServices& style = GetThemeStyleServices();
    const int h = ARect.Height();
    // A name that is not in the enumeration gives a negative value, which is drawn like bsClear.
    const int sampleStyle = EnumValueOf(*this, Value);
    {
        TCanvasStateSaver saved(*ACanvas);
        const TRect square(ARect.Left, ARect.Top, ARect.Left + h, ARect.Bottom);
        // The outer square's pen takes the row's brush colour, so its border blends into the row
        // background.
        ACanvas->Pen().SetColor(ACanvas->Brush().Color());
        ACanvas->Brush().SetColor(style.GetSystemColor(clWindow));
        ACanvas->Rectangle(square);
        ACanvas->Pen().SetColor(style.GetSystemColor(clWindowText));
        TRect inner = square;
        inner.Inflate(-1, -1);
        // For clear or unknown styles, a solid window-coloured fill stands in for a pattern.
        if (sampleStyle == int(TBrushStyle::bsClear) || sampleStyle < 0) {
            ACanvas->Brush().SetStyle(TBrushStyle::bsSolid);
            ACanvas->Brush().SetColor(style.GetSystemColor(clWindow));
        } else {
            // Other styles fill the inner square with that style in the window text colour.
            ACanvas->Brush().SetStyle(TBrushStyle(sampleStyle));
            ACanvas->Brush().SetColor(style.GetSystemColor(clWindowText));
        }
        ACanvas->Rectangle(inner);
    }
    DrawListText(*ACanvas, TRect(ARect.Left + h, ARect.Top, ARect.Right, ARect.Bottom), Value, ListIndent);
}

// ---------------------------------------------------------------------------------------

void TPenStyleProperty::PropDrawName(TCanvas* ACanvas, const TRect& ARect, bool)
{
    DrawPropName(*ACanvas, ARect, GetName());
}

void TPenStyleProperty::PropDrawValue(TCanvas* ACanvas, const TRect& ARect, bool)
{
    DrawPropValueText(*ACanvas, ARect, GetVisualValue());
}

void TPenStyleProperty::ListMeasureWidth(const QString&, TCanvas* ACanvas, int& AWidth)
{
    // Twice the row height for the sample plus the text offset. There is no indent, because
    // ListDrawValue passes 0.
    AWidth += 2 * ListRowHeight(*ACanvas) + ListTextOffset;
}

void TPenStyleProperty::ListDrawValue(const QString& Value, TCanvas* ACanvas, const TRect& ARect, bool)
{
    const TThemeStyleServices& style = GetThemeStyleServices();
    const int h = ARect.Height();
    const int sampleStyle = EnumValueOf(*this, Value);
    {
        TCanvasStateSaver saved(*ACanvas);
        // The sample is twice as wide as the row is high, for example 32 by 16 for a 16-pixel row.
        const TRect sample(ARect.Left, ARect.Top, ARect.Left + 2 * h, ARect.Bottom);
        ACanvas->Pen().SetColor(ACanvas->Brush().Color());
        ACanvas->Rectangle(sample);
        ACanvas->Pen().SetColor(style.GetSystemColor(clWindowText));
        ACanvas->Brush().SetColor(style.GetSystemColor(clWindow));
        TRect inner = sample;
        inner.Inflate(-1, -1);
        ACanvas->Rectangle(inner);
        // An unknown name keeps the canvas's current pen style.
        if (sampleStyle >= 0)
            ACanvas->Pen().SetStyle(TPenStyle(sampleStyle));
        for (int dy = 0; dy < 2; ++dy) {
            // Two lines one pixel apart make the pattern easier to see. For a row at top 0 and 16
            // high, y is 8 and 9, from x 1 to x 31.
            const int y = ARect.Top + h / 2 + dy;
            ACanvas->MoveTo(ARect.Left + 1, y);
            ACanvas->LineTo(ARect.Left + 2 * h - 1, y);
        }
    }
    DrawListText(*ACanvas, TRect(ARect.Left + 2 * h, ARect.Top, ARect.Right, ARect.Bottom), Value, 0);
}

// ---------------------------------------------------------------------------------------

void TBooleanProperty::PropDrawName(TCanvas* ACanvas, const TRect& ARect, bool)
{
    DrawPropName(*ACanvas, ARect, GetName());
}

void TBooleanProperty::PropDrawValue(TCanvas* ACanvas, const TRect& ARect, bool)
{
    // Disagreeing entries take priority and show the mixed state. Otherwise any non-zero ordinal
    // counts as checked.
    const TCheckBoxState state = !AllEqual()          ? TCheckBoxState::cbGrayed
                                 : GetOrdinalValue() ? TCheckBoxState::cbChecked
                                                     : TCheckBoxState::cbUnchecked;
    DrawCheckBox(*ACanvas, ARect, state, !GetAttributes().Contains(paReadOnly));
}

TRect TBooleanProperty::PropDrawValueRect(const TRect& ARect)
{
    // A square one row height wide at the left of the value cell; DrawCheckBox centres the box
    // inside it.
    return TRect(ARect.Left, ARect.Top, ARect.Left + ARect.Height(), ARect.Bottom);
}
