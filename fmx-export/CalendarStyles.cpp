/*
 * Writes the calendar and expander standard styles as object text. WriteCalendarAndExpanderStyles
 * runs five writers in a fixed order on one StyleTextWriter over the context's lines. They write
 * the calendar, then the label style its buttons and pickers look up, the circle button style the
 * desktop calendar buttons use, the expander, and the expander's chevron button. Every calendar
 * size derives from one cell size taken from a style font and the target platform. Several writers
 * set the context's LookupName from the image they write, and the expander writer also stores the
 * caption's shadow element in the context.
 */
#include "fmx-export/CalendarStyles.h"

#include "fmx-export/ExportDriver.h"
#include "fmx-export/Formatters.h"
#include "fmx-export/ScaledLines.h"
#include "fmx-export/StandardStyleLines.h"
#include "graphics/Font.h"
#include "rtl/SysUtils.h"
#include "style-engine/StyleSource.h"
#include "style-engine/StyleTables.h"

using namespace ExportDriver;
using namespace StandardLines;

namespace {

// The side of one day cell, from the static text font on desktop targets and the list item
// font on mobile ones.
double CalendarCellSize(const ExportContext& c)
{
    // Worked example: a static text size of 9 gives Round(9 * 2.38) = Round(21.42) = 21 on Windows
    // modern and desktop targets; on Android an item size of 16 with divisor 2 gives Round(2 * 16
    // / 2) = 16.
    const double staticSize = StyleFont(c, TSeStyleFont::ktfStaticTextNormal).Size();
    const double itemSize = StyleFont(c, TSeStyleFont::ktfListItemTextNormal).Size();
    if (IsWindowsModernPlatform(c))
        return double(SysUtils::Round(staticSize * 2.38));
    if (IsIOSPlatform(c))
        return double(SysUtils::Round(itemSize * 2.38 / c.FontSizeDivisor));
    if (IsAndroidPlatform(c))
        return double(SysUtils::Round(2 * itemSize / c.FontSizeDivisor));
    return double(SysUtils::Round(staticSize * 2.38));
}

// The two pieces of a mark's path data, handed together to WritePathData as written.
struct PathLabel {
    const char* Data1;
    const char* Data2;
};

// One of the top row's buttons: on mobile targets a button of the style's arrows (or of the
// spin box), on others a circle button with a drawn mark.
struct CalendarButton {
    const char* Name;
    int PositionX; // 0: no position line
    QString StyleLookup;
    PathLabel Mark;
};

// On mobile targets the button uses its own StyleLookup and gets no child. Elsewhere it uses the
// circle button style and holds a TPathLabel mark inset by Margin on every side; a margin of 9
// gives "(9,9,9,9)".
void WriteCalendarButton(StyleTextWriter& w, const CalendarButton& b, double cell, bool mobile, int64_t margin)
{
    auto button = w.Object("TButton");
    w.Str("StyleName", QLatin1String(b.Name));
    w.Ident("Align", "Left");
    w.Bool("Locked", true);
    w.Ident("Margins.Right", "2");
    // prev passes 0 and gets no position line; today is placed at 30 and next at 50.
    if (b.PositionX)
        w.Int("Position.X", b.PositionX);
    w.Bool("RepeatClick", true);
    w.Str("StyleLookup", mobile ? b.StyleLookup : QStringLiteral("transparentcirclebuttonstyle"));
    w.Float("Width", cell);
    w.Bool("CanFocus", false);
    // Returning here closes the button's scope, so mobile buttons end without the mark.
    if (mobile)
        return;
    auto mark = w.Object("TPathLabel");
    w.Ident("Align", "Client");
    const QString m = SysUtils::IntToStr(margin);
    w.RectText("Margins", QStringLiteral("(%1,%1,%1,%1)").arg(m));
    WritePathData(w, {b.Mark.Data1, b.Mark.Data2});
    w.Bool("Locked", true);
    w.Str("StyleLookup", QStringLiteral("calendarlabelstyle"));
}

// On mobile targets with the desktop alternate look the style's own arrow tool button, unless
// its Params say "NOTFORCALENDAR"; else the spin box's button.
QString ArrowStyle(Driver& d, const char* arrowButton, const QString& spinButton)
{
    // d.Get may return null; then, as on any target that is not the desktop alternate one, the
    // spin button style from the context is used.
    const TSeStyleObject* arrow = d.Get(arrowButton);
    if (IsDesktopAlternatePlatform(d.C) && arrow && !arrow->Params().contains(QStringLiteral("NOTFORCALENDAR")))
        return QLatin1String(arrowButton);
    return spinButton;
}

// With margins the picker gets left and right margins of 5 and no width line (months, filling the
// client area); without them it is 40 wide (years, at the right).
void WritePicker(StyleTextWriter& w, const char* name, const char* align, const char* textAlign, bool margins)
{
    auto picker = w.Object("TPopupBox");
    w.Str("StyleName", QLatin1String(name));
    w.Ident("Align", align);
    w.Bool("DisableFocusEffect", true);
    w.Ident("Font.Style", "[fsBold]");
    w.Bool("Locked", true);
    if (margins) {
        w.Ident("Margins.Left", "5");
        w.Ident("Margins.Right", "5");
    }
    w.Str("StyleLookup", QStringLiteral("calendarlabelstyle"));
    w.Ident("TextAlign", textAlign);
    if (!margins)
        w.Int("Width", 40);
    w.Bool("CanFocus", false);
}

void WriteCalendarStyle(Driver& d, StyleTextWriter& w)
{
    ExportContext& c = d.C;
    const double cell = CalendarCellSize(c);
    // Multiplies by the divisor where the cell size divides by it; a static text size of 9 with
    // divisor 1 gives a mark inset of 9.
    const int64_t arrowMargin
        = SysUtils::Round(double(StyleFont(c, TSeStyleFont::ktfStaticTextNormal).Size()) * c.FontSizeDivisor);
    // Falls back to the list box frame when the style has no calendar frame.
    TSeStyleObject* frameElement = d.Get("Calendar\\Frame");
    if (!frameElement)
        frameElement = d.Get("ListBox\\Frame");
    // A frame of another class has no image: the calendar is then written without one.
    auto* frame = As<TSeBitmapObject>(ElementOrBitmap(frameElement));

    auto style = w.Object("TStyleObject");
    w.Str("StyleName", QStringLiteral("calendarstyle"));
    w.Bool("HitTest", false);
    w.RectText("Padding", QStringLiteral("(2,2,2,2)"));
    // Without a frame no image, lookup or scaled margin lines are written, and LookupName keeps
    // its earlier value.
    if (frame) {
        SetLookupName(c, *frame->Bitmap());
        WriteImageLines(w, c, *frame, OpaqueLine::Write);
        WriteScaledMargins(frame, w.Lines());
    }
    // Fixed size only on these two platforms; a cell of 21 gives FixedWidth Round(201.6) + 20 =
    // 222 and FixedHeight Round(188) = 188.
    if (IsWindowsModernPlatform(c) || IsMetropolisUIPlatform(c)) {
        w.Int("FixedWidth", SysUtils::Round(cell * 9.6) + 20);
        w.Int("FixedHeight", SysUtils::Round(cell * 8 + 20));
    }
    {
        // The block's scope closes the top row before the week grid opens, so the buttons and
        // pickers stay its children.
        auto top = w.Object("TLayout");
        w.Ident("Align", "MostTop");
        w.Bool("Locked", true);
        w.Float("Height", cell);
        w.Ident("Margins.Bottom", "2");
        const bool mobile = d.Mobile();
        // Written in this order, left-aligned, so prev, today and next line up from the left
        // before the month picker fills the rest.
        const CalendarButton buttons[] = {
            {"prev", 0, ArrowStyle(d, "arrowlefttoolbutton", c.SpinMinusButtonStyle),
             {"04000000000000000000803F00000000010000000000803F0000803F01000000",
              "000000000000003F010000000000803F00000000}"}},
            {"today", 30, QStringLiteral("calendartodaybtn"),
             {"040000000000000089C965431BE2BB43010000002B88E1421080834301000000",
              "2B886143AEFA114301000000CF46AB43625F8143}"}},
            {"next", 50, ArrowStyle(d, "arrowrighttoolbutton", c.SpinPlusButtonStyle),
             {"0300000000000000000000000000000001000000000000000000803F01000000", "0000803F0000003F}"}},
        };
        for (const CalendarButton& b : buttons)
            WriteCalendarButton(w, b, cell, mobile, arrowMargin);
        WritePicker(w, "months", "Client", "Trailing", true);
        WritePicker(w, "years", "Right", "Leading", false);
    }
    {
        // Opened and closed in its own block, so this grid holds no children here.
        auto week = w.Object("TGridLayout");
        w.Str("StyleName", QStringLiteral("week"));
        w.Ident("Align", "Top");
        w.Bool("Locked", true);
        w.Float("Height", cell);
        w.Float("ItemHeight", cell);
        w.Ident("Margins.Bottom", "2");
    }
    {
        // The week-number column starts hidden and 23 wide, its top margin of 21 placing its rows
        // below the week row.
        auto weeks = w.Object("TGridLayout");
        w.Str("StyleName", QStringLiteral("weeks"));
        w.Ident("Align", "MostLeft");
        w.Bool("Locked", true);
        w.Float("ItemHeight", cell);
        w.Ident("Margins.Top", "21");
        w.Bool("Visible", false);
        w.Int("Width", 23);
    }
    // A seven-column list box fills what is left; its scope stays open to the end of the function
    // and closes just before the style object's.
    auto days = w.Object("TListBox");
    w.Str("StyleName", QStringLiteral("days"));
    w.Ident("Align", "Client");
    w.Bool("Locked", true);
    w.Bool("ShowScrollBars", false);
    w.Str("StyleLookup", QStringLiteral("transparentlistboxstyle"));
    w.Bool("AlternatingRowBackground", true);
    w.Int("Columns", 7);
    w.Bool("CanFocus", false);
    w.Bool("HitTest", true);
}

void WriteCalendarLabelStyle(Driver& d, StyleTextWriter& w)
{
    const ExportContext& c = d.C;
    auto style = w.Object("TLayout");
    w.Str("StyleName", QStringLiteral("calendarlabelstyle"));
    auto text = w.Object("TText");
    w.Str("StyleName", QStringLiteral("text"));
    w.Ident("Align", "Client");
    w.Bool("Locked", true);
    w.Bool("HitTest", false);
    // Both colour and size come from the list item's normal font.
    w.Ident("FontColor", FontColorToIdent(c.StyleSource, TSeStyleFont::ktfListItemTextNormal));
    w.Ident("Font.Size", FontSizeToStr(c, StyleFont(c, TSeStyleFont::ktfListItemTextNormal)));
}

// Runs while the mouse is over and runs back when it leaves, over a duration of about 0.1.
void WriteHoverAnimation(StyleTextWriter& w, const char* className, const char* start, const char* stop,
                         const char* property)
{
    auto animation = w.Object(className);
    w.Ident("Duration", "0.100000001490116100");
    w.Str("Trigger", QStringLiteral("IsMouseOver=true"));
    w.Str("TriggerInverse", QStringLiteral("IsMouseOver=false"));
    w.Ident("StartValue", start);
    w.Ident("StopValue", stop);
    w.Str("PropertyName", QLatin1String(property));
}

// A grey circle that fades in under the mouse.
void WriteTransparentCircleButtonStyle(StyleTextWriter& w)
{
    auto style = w.Object("TEllipse");
    w.Str("StyleName", QStringLiteral("transparentcirclebuttonstyle"));
    w.Bool("HitTest", false);
    w.Ident("Fill.Color", "x00808080");
    w.Ident("Stroke.Kind", "None");
    // The two animations share the mouse-over trigger, changing the fill colour and the parent's
    // opacity together.
    WriteHoverAnimation(w, "TColorAnimation", "x00808080", "xAF808080", "Fill.Color");
    WriteHoverAnimation(w, "TFloatAnimation", "1", "0.500000000000000000", "Parent.Opacity");
}

// The caption's colour and font: the category panel group's text element, else the group box
// font.
void WriteCaptionFont(StyleTextWriter& w, ExportContext& c, const TSeStyleObject* text)
{
    // When there is no text element, both the font and its colour fall back to the group box's
    // normal font, so the two never come from different sources.
    const TFont& font = text ? *text->Font() : StyleFont(c, TSeStyleFont::ktfGroupBoxTextNormal);
    w.Ident("FontColor", text ? ColorToAlphaIdent(font.Color())
                              : FontColorToIdent(c.StyleSource, TSeStyleFont::ktfGroupBoxTextNormal));
    WriteFontLines(c, font, w.Indent());
}

void WriteExpanderStyle(Driver& d, StyleTextWriter& w)
{
    ExportContext& c = d.C;
    const bool android = IsAndroidPlatform(c);
    const bool mobile = android || IsIOSPlatform(c);
    auto style = w.Object("TLayout");
    w.Str("StyleName", QStringLiteral("expanderstyle"));
    auto rectangle = w.Object("TRectangle");
    w.Ident("Align", "Contents");
    w.Bool("HitTest", false);
    w.Ident("Fill.Color", c.PanelColor);
    // Mobile targets without the desktop alternate look draw no border; the others get the panel
    // border colour, and the style's corner radius when it is not zero.
    if (mobile && !IsDesktopAlternatePlatform(c)) {
        w.Ident("Stroke.Kind", "None");
    } else {
        w.Ident("Stroke.Color", c.PanelBorderColor);
        if (c.StyleCornerRadius != 0) {
            w.Float("xRadius", c.StyleCornerRadius);
            w.Float("yRadius", c.StyleCornerRadius);
        }
    }
    auto header = w.Object("Tlayout");
    w.Str("StyleName", QStringLiteral("header"));
    w.Ident("Align", "Top");
    w.Int("Height", 25);

    // The category panel group's own shadow wins over the group box's; TextShadowObject ends up
    // null when neither exists.
    TSeStyleObject* shadow = d.Get("CategoryPanelGroup\\TextShadow");
    c.TextShadowObject = shadow ? shadow : d.Get("Groupbox\\TextShadow");
    const TSeStyleObject* text = d.Get("CategoryPanelGroup\\Text");
    // With a shadow the caption is a TStyleTextObject carrying shadow lines, else a plain TText.
    // The wider left margin is chosen on any mobile target in the first form and only on Android
    // in the second.
    if (const TSeStyleObject* s = c.TextShadowObject) {
        auto caption = w.Object("TStyleTextObject");
        w.Str("StyleName", QStringLiteral("text"));
        w.RectText("Margins", mobile ? QStringLiteral("(6,0,2,0)") : QStringLiteral("(2,0,2,0)"));
        w.Bool("Locked", true);
        w.Ident("Align", "Client");
        w.Bool("HitTest", false);
        WriteCaptionFont(w, c, text);
        w.Bool("WordWrap", false);
        w.Bool("ShadowVisible", true);
        w.Ident("Shadow.Color", ColorToAlphaIdent(s->Font()->Color()));
        // A shadow aligned to the bottom falls below and right of the caption, any other above
        // and left of it.
        const bool below = s->TextAlign() == TSeTextAlign::taBottomCenter || s->TextAlign() == TSeTextAlign::taBottomRight;
        // A top margin of 1 gives Offset.Y -1 for a top-left shadow and 1 for a bottom-right one;
        // the left margin maps to Offset.X the same way.
        w.Ident("Shadow.Offset.Y", below ? SysUtils::IntToStr(s->MarginTop()) : NegatedIntToStr(s->MarginTop()));
        w.Ident("Shadow.Offset.X", below ? SysUtils::IntToStr(s->MarginLeft()) : NegatedIntToStr(s->MarginLeft()));
    } else {
        auto caption = w.Object("TText");
        w.Str("StyleName", QStringLiteral("text"));
        w.Bool("Locked", true);
        w.Ident("Align", "Client");
        w.RectText("Margins", android ? QStringLiteral("(6,0,2,0)") : QStringLiteral("(2,0,2,0)"));
        w.Bool("HitTest", false);
        WriteCaptionFont(w, c, text);
        w.Bool("WordWrap", false);
    }
    {
        // Its block closes the button before the check box opens, so both sit directly in the
        // header, at the far left and far right.
        auto button = w.Object("TExpanderButton");
        w.Str("StyleName", QStringLiteral("button"));
        w.Ident("Align", "MostLeft");
        w.Bool("Locked", true);
        w.Int("Width", 25);
        w.Bool("CanFocus", false);
    }
    auto check = w.Object("TCheckBox");
    w.Str("StyleName", QStringLiteral("checkbox"));
    w.Ident("Align", "MostRight");
    w.Bool("Locked", true);
    w.Int("Width", 25);
    w.Bool("CanFocus", false);
}

// One chevron, shown while the expander is collapsed (Closed) or expanded.
void WriteChevron(StyleTextWriter& w, ExportContext& c, const TSeButtonObject& chevron, bool closed)
{
    SetLookupName(c, *chevron.Bitmap());
    const TRect& r = chevron.Bitmap()->Rect();
    auto background = w.Object("TButtonStyleObject");
    w.Str("StyleName", QStringLiteral("background"));
    w.Bool("HitTest", false);
    w.Ident("Align", "Center");
    if (closed)
        w.Int("Opacity", 0);
    w.Int("Width", LinkWidth(*chevron.Bitmap()));
    w.Int("Height", LinkHeight(*chevron.Bitmap()));
    WriteImageLines(w, c, chevron, OpaqueLine::Omit);
    w.Rect("HotRect", chevron.BitmapHot()->Rect());
    w.Rect("FocusedRect", r);
    w.Rect("PressedRect", chevron.BitmapPressed()->Rect());
    WriteScaledLinesFor(w, "TButtonStyleObject", [&](TStringList& lines) { WriteScaledBitmapRects(&chevron, lines); });
    auto animation = w.Object("TFloatAnimation");
    // A duration of about 0.0001, so the chevron switches at once when the expanded state changes.
    w.Ident("Duration", "0.000099999997473788");
    w.Str("Trigger", closed ? QStringLiteral("IsExpanded=false") : QStringLiteral("IsExpanded=true"));
    w.Str("TriggerInverse", closed ? QStringLiteral("IsExpanded=true") : QStringLiteral("IsExpanded=false"));
    w.Int("StartValue", 0);
    w.Int("StopValue", 1);
    w.Str("PropertyName", QStringLiteral("Opacity"));
}

void WriteExpanderButtonStyle(Driver& d, StyleTextWriter& w)
{
    // Nothing is written when the closed chevron is missing or not a button element; the opened
    // chevron is optional.
    auto* closed = As<TSeButtonObject>(d.Get("CategoryPanelGroup\\ChevronClosed"));
    if (!closed)
        return;
    auto style = w.Object("TLayout");
    w.Str("StyleName", QStringLiteral("expanderbuttonstyle"));
    WriteChevron(w, d.C, *closed, true);
    if (auto* opened = As<TSeButtonObject>(d.Get("CategoryPanelGroup\\ChevronOpened")))
        WriteChevron(w, d.C, *opened, false);
}

} // namespace

// Calendar buttons and pickers look up calendarlabelstyle and transparentcirclebuttonstyle by
// name, and both are written here right after the calendar.
void WriteCalendarAndExpanderStyles(Driver& d)
{
    StyleTextWriter w(d.C.Lines);
    WriteCalendarStyle(d, w);
    WriteCalendarLabelStyle(d, w);
    WriteTransparentCircleButtonStyle(w);
    WriteExpanderStyle(d, w);
    WriteExpanderButtonStyle(d, w);
}
