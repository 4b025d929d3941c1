/*
 * Builds the FireMonkey style text of a style source into a list of lines and, for a file export,
 * hands those lines to the save step. Run wraps everything in one TStyleContainer object:
 * parameter objects and a description, image resources, the fixed table of standard steps, then
 * one style per source object of a FireMonkey kind. In custom mode the parameter objects, the
 * description and the standard steps are skipped. Every style comes from the StyleGenerators table
 * held by the Driver, with the shared ExportContext whose shadow, glow and element fields a step
 * sets just before its generator call. Before each section the driver's Element gets a label,
 * which is what a caught error reports.
 */
#include "fmx-export/StyleToFireMonkey.h"

#include "fmx-export/ActivityIndicatorStyles.h"
#include "fmx-export/BackgroundStyles.h"
#include "fmx-export/CalendarStyles.h"
#include "fmx-export/CheckBoxStyles.h"
#include "fmx-export/ComboStyles.h"
#include "fmx-export/DialAndCellStyles.h"
#include "fmx-export/ExportContext.h"
#include "fmx-export/ExportDriver.h"
#include "fmx-export/Formatters.h"
#include "fmx-export/GridStyles.h"
#include "fmx-export/ImageResources.h"
#include "fmx-export/MenuStyles.h"
#include "fmx-export/ParameterObjects.h"
#include "fmx-export/ScrollBarStyles.h"
#include "fmx-export/ScrollBoxStyles.h"
#include "fmx-export/StyleGenerators.h"
#include "fmx-export/StyleSaveStep.h"
#include "fmx-export/TabStyles.h"
#include "fmx-export/TreeViewStyles.h"
#include "fmx-export/WindowBorderStyles.h"
#include "rtl/SysUtils.h"
#include "style-engine/StyleObjects.h"
#include "style-engine/StyleSource.h"

#include <initializer_list>

namespace {

using namespace ExportDriver;

// ---------------------------------------------------------------------------------------------
// Standard styles

using StepWriter = void (*)(Driver&);

// Pairs a writer with the label reported when it fails; the table order below is the order the
// styles appear in the output.
struct StandardStep {
    const char* Styles; // the style names the step writes, as its error report names it
    StepWriter Write;
};

// "buttonstyle", and "cornerbuttonstyle" on mobile targets: the push button of the style.
void WriteStandardButton(Driver& d, const QString& styleName)
{
    // Without a face element nothing is written; the shadow and glow are optional and may stay
    // null.
    auto* face = As<TSeButtonObject>(d.Get("Button\\Face"));
    if (!face)
        return;
    auto* shadow = As<TSeTextObject>(d.Get("Button\\TextShadow"));
    TSeStyleObject* glow = d.Get("Button\\TextGlow");
    // The shadow and glow are stored in the context as well as passed as arguments; a separate
    // Button\TextGlow element wins over the face's own TextGlow child.
    d.C.TextShadowObject = shadow;
    d.C.TextGlowObject = glow ? glow : Find(face, "TextGlow");
    // No text element is passed for the standard button; the owner name is "Button" and the label
    // style is written (true).
    d.G.AddButtonStyle(d.C, face, nullptr, shadow, d.C.TextGlowObject, styleName, QStringLiteral("Button"), true);
}

void WriteButtonStyle(Driver& d)
{
    WriteStandardButton(d, QStringLiteral("buttonstyle"));
}

void WriteSpeedButtonStyles(Driver& d)
{
    auto* face = As<TSeButtonObject>(d.Get("SpeedButton\\Face"));
    if (!face)
        return;
    auto* shadow = As<TSeTextObject>(d.Get("SpeedButton\\TextShadow"));
    TSeStyleObject* glow = d.Get("SpeedButton\\TextGlow");
    d.C.TextShadowObject = shadow;
    d.C.TextGlowObject = glow ? glow : Find(face, "TextGlow");
    d.G.AddSpeedButtonStyle(d.C, face, nullptr, shadow, d.C.TextGlowObject, QStringLiteral("speedbuttonstyle"), true,
                            true);
    // "toolbutton" reuses the speed-button face and its shadow and glow only when the source has
    // no ToolButton\Face element of its own.
    if (!d.Get("ToolButton\\Face"))
        d.G.AddSpeedButtonStyle(d.C, face, nullptr, shadow, d.C.TextGlowObject, QStringLiteral("toolbutton"), true,
                                true);
}

void WriteSpinEditButton(Driver& d)
{
    d.G.AddSpinEditButtonStyle(d.C);
}

// The frame's element "bitmap" when it has one, else the frame itself, when a bitmap element.
TSeBitmapObject* EditBitmap(TSeStyleObject* frame)
{
    return As<TSeBitmapObject>(ElementOrBitmap(frame));
}

void WriteEditStyles(Driver& d)
{
    ExportContext& c = d.C;
    using EditGenerator = StyleGenerators::Generator<TSeStyleObject*, TSeBitmapObject*, const QString&, const QString&>;
    // An edit style is written only when its frame yields a bitmap; CurrentElement is set first so
    // the context and the argument name the same bitmap.
    const auto edit = [&](const EditGenerator& generator, TSeStyleObject* frame, const char* styleName) {
        if (TSeBitmapObject* bitmap = EditBitmap(frame)) {
            c.CurrentElement = bitmap;
            generator(c, frame, bitmap, QLatin1String(styleName), QStringLiteral("Edit"));
        }
    };
    TSeStyleObject* editFrame = d.Get("Edit\\Frame");
    edit(d.G.AddEditStyle, editFrame, "editstyle");

    // ClearButtonStyle stays empty unless ClearEditButton is a glyph or speed button, in which
    // case it names "cleareditbutton".
    c.ClearButtonStyle = IsGlyphOrSpeedButton(d.Get("ClearEditButton")) ? QStringLiteral("cleareditbutton") : QString();

    TSeStyleObject* comboFrame = d.Get("ComboBox\\Frame");
    const bool android = IsAndroidPlatform(c);
    // On Android the time edit takes the combo box frame when there is one; everywhere else, and
    // when it is missing, the edit frame.
    edit(d.G.AddTimeEditStyle, android && comboFrame ? comboFrame : editFrame, "timeeditstyle");

    // ComboBox\Button serves when there is no ComboBox\EditButton; whichever is found, or null,
    // goes into ExtraElement for the date edit generator.
    TSeStyleObject* comboButton = d.Get("ComboBox\\EditButton");
    if (!comboButton)
        comboButton = d.Get("ComboBox\\Button");
    c.ExtraElement = comboButton;
    // The date edit uses the combo box frame when the combo button is tagged [MOSTRIGHT] or the
    // target is Android, and a combo frame exists. For example, a desktop target with no such tag
    // keeps the edit frame.
    const bool mostRight = comboButton && HasTag(comboButton->Params(), "[MOSTRIGHT]");
    TSeStyleObject* dateFrame = editFrame;
    if ((mostRight || android) && comboFrame)
        dateFrame = comboFrame;
    edit(d.G.AddDateEditStyle, dateFrame, "dateeditstyle");
}

void WriteToolBarStyle(Driver& d)
{
    if (auto* frame = As<TSeBitmapObject>(d.Get("Toolbar\\Frame")))
        d.G.AddPanelStyle(d.C, frame, QStringLiteral("toolbarstyle"));
}

void WriteListStyles(Driver& d)
{
    // The list check box style is written unconditionally, before the list box and its item
    // styles.
    d.G.AddListCheckBoxStyle(d.C);
    if (TSeStyleObject* listBox = d.Get("ListBox"))
        d.G.AddListBoxStyle(d.C, listBox, nullptr, QStringLiteral("listboxstyle"), QStringLiteral("listboxitemstyle"));
    // Mobile and desktop targets get different list box item styles; the list view style follows
    // in both cases.
    if (d.Mobile())
        d.G.AddMobileListBoxItemStyles(d.C);
    else
        d.G.AddDesktopListBoxItemStyles(d.C);
    d.G.AddListViewStyle(d.C);
}

void WritePopoverAndMultiView(Driver& d)
{
    d.G.AddPopoverStyle(d.C);
    d.G.AddMultiViewStyles(d.C);
}

void WriteTabDotStyle(Driver& d)
{
    d.G.AddTabDotStyle(d.C);
}

void WriteCustomTabItemStyle(Driver& d)
{
    // The custom tab item style is written only when the source has a "Tabs" element.
    if (!d.Get("Tabs"))
        return;
    if (d.Mobile())
        d.G.AddMobileCustomTabItemStyle(d.C);
    else
        d.G.AddCustomTabItemStyle(d.C);
}

void WriteProgressBarStyle(Driver& d)
{
    if (TSeStyleObject* bar = d.Get("ProgressBar"))
        d.G.AddProgressBarStyle(d.C, bar, QStringLiteral("progressbarstyle"));
}

void WriteTrackBarStyle(Driver& d)
{
    if (TSeStyleObject* bar = d.Get("Trackbar"))
        d.G.AddTrackBarStyle(d.C, bar, QStringLiteral("trackbarstyle"), false);
}

void WriteSwitchStyle(Driver& d)
{
    if (TSeStyleObject* control = d.Get("Switch"))
        d.G.AddSwitchStyle(d.C, control, QStringLiteral("switchstyle"));
}

void WriteDropDownEditButton(Driver& d)
{
    // ComboBox\Button is preferred, DropDownButton the fallback; the style needs both a button
    // face and an "Arrow" child that is a button, and gets no glyph glow.
    TSeStyleObject* element = d.Get("ComboBox\\Button");
    if (!element)
        element = d.Get("DropDownButton");
    auto* button = As<TSeButtonObject>(element);
    auto* arrow = As<TSeButtonObject>(Find(button, "Arrow"));
    if (button && arrow)
        d.G.AddDropDownEditButtonStyle(d.C, button, arrow, nullptr, QStringLiteral("dropdowneditbutton"));
}

// On mobile targets from the button images, on others drawn.
void WriteCornerButtonStyle(Driver& d)
{
    // On mobile the corner button is written like the standard push button, just under another
    // style name.
    if (d.Mobile())
        WriteStandardButton(d, QStringLiteral("cornerbuttonstyle"));
    else
        WriteDesktopCornerButtonStyle(d);
}

void WriteMagnifierAndSelectionPoints(Driver& d)
{
    d.G.AddMagnifierGlassStyles(d.C);
    d.G.AddSelectionPointStyles(d.C);
}

// The standard styles of a full export, in the order they are written.
const StandardStep StandardSteps[] = {
    {"backgroundstyle", WriteBackgroundStyle},
    {"labelstyle", WriteStandardLabelStyle},
    {"buttonstyle", WriteButtonStyle},
    {"speedbuttonstyle, toolbutton", WriteSpeedButtonStyles},
    {"colorbuttonstyle", WriteColorButtonStyle},
    {"spineditbutton", WriteSpinEditButton},
    {"editstyle, timeeditstyle, dateeditstyle", WriteEditStyles},
    {"clearingeditstyle, spinboxstyle, splitterstyle", WriteEditBoxAndSplitterStyles},
    {"checkboxstyle, radiobuttonstyle", WriteCheckBoxStyles},
    {"scrollbarstyle and its buttons, tracks and thumbs", WriteScrollBarStyles},
    {"statusbarstyle, sizegripstyle", WriteStatusBarStyles},
    {"toolbarstyle", WriteToolBarStyle},
    {"menubarstyle, mainmenustyle, menuviewstyle, menubaritemstyle, menuitemstyle, menuseparatorstyle", WriteMenuStyles},
    {"groupboxstyle", WriteGroupBoxStyle},
    {"listcheckbox, listboxstyle, list box item styles, listviewstyle", WriteListStyles},
    {"colorlistboxitemstyle, treeviewstyle, treeviewitemstyle, treeviewexpanderbuttonstyle", WriteColorListBoxItemAndTreeViewStyles},
    {"popoverstyle, multiviewstyle, pushpanel, dropline", WritePopoverAndMultiView},
    {"panelstyle, calloutpanelstyle", WritePanelStyles},
    {"tabdotstyle", WriteTabDotStyle},
    {"tabcontrolstyle, tabitemstyle", WriteTabStyles},
    {"tabitemcustom", WriteCustomTabItemStyle},
    {"progressbarstyle", WriteProgressBarStyle},
    {"smallscrollbarstyle, scrollboxstyle, framedscrollboxstyle, memostyle, imagecontrolstyle", WriteScrollBoxStyles},
    {"trackbarstyle", WriteTrackBarStyle},
    {"droptargetstyle", WriteDropTargetStyle},
    {"switchstyle", WriteSwitchStyle},
    {"gridstyle, headeritemstyle", WriteGridStyles},
    {"calendarstyle, calendarlabelstyle, transparentcirclebuttonstyle, expanderstyle, expanderbuttonstyle",
     WriteCalendarAndExpanderStyles},
    {"dropdowneditbutton", WriteDropDownEditButton},
    {"comboeditstyle, comboboxstyle, transparentlistboxstyle, combopopupstyle, numberboxstyle, popupboxstyle",
     WriteComboStyles},
    {"arcdialstyle", WriteArcDialStyle},
    {"cornerbuttonstyle", WriteCornerButtonStyle},
    {"textcellstyle, checkcellstyle, progresscellstyle, popupcellstyle, imagecellstyle", WriteGridCellStyles},
    {"windowborderstyle and the window buttons, toolwindowstyle, macborderstyle", WriteWindowBorderStyles},
    {"aniindicatorstyle, tableviewstyle", WriteActivityIndicatorAndTableViewStyles},
    {"magnifierglassstyle, selection point styles", WriteMagnifierAndSelectionPoints},
};

// ---------------------------------------------------------------------------------------------
// Styles of the document's own FireMonkey-kind objects

// The text-glow element of a button object: its own "TextGlow", else the face's.
TSeStyleObject* TextGlowOf(TSeStyleObject& object, TSeStyleObject* face)
{
    TSeStyleObject* glow = Find(&object, "TextGlow");
    // An object's own TextGlow child takes precedence over the one under its face.
    return glow ? glow : Find(face, "TextGlow");
}

// A bordered face's Params give the button's width; empty, not a number or negative, the default.
int BorderedWidth(const TSeStyleObject& face)
{
    constexpr int DefaultWidth = 33;
    const int width = SysUtils::TryStrToInt(face.Params()).value_or(DefaultWidth);
    // For example, Params "40" gives 40, "0" gives 0, while "", "abc" and "-5" give 33.
    return width < 0 ? DefaultWidth : width;
}

void WriteButtonObject(Driver& d, TSeStyleObject& o)
{
    // A button object without a "Face" child writes nothing.
    auto* face = As<TSeButtonObject>(Find(&o, "Face"));
    if (!face)
        return;
    auto* text = As<TSeTextObject>(Find(&o, "Text"));
    auto* shadow = As<TSeTextObject>(Find(&o, "TextShadow"));
    d.C.TextShadowObject = shadow;
    d.C.TextGlowObject = TextGlowOf(o, face);
    // The object's name serves as both style name and owner name, and no separate label style is
    // written (false).
    d.G.AddButtonStyle(d.C, face, text, shadow, d.C.TextGlowObject, o.Name(), o.Name(), false);
}

void WriteSpeedButtonObject(Driver& d, TSeStyleObject& o)
{
    ExportContext& c = d.C;
    const StyleGenerators& g = d.G;
    auto* face = As<TSeButtonObject>(Find(&o, "Face"));
    if (!face)
        return;
    const QString& n = o.Name();
    // Params are upper-cased so tags match regardless of case; a tag counts when it occurs
    // anywhere in the text.
    const QString params = SysUtils::UpperCase(o.Params());
    const auto tag = [&](const char* t) { return params.contains(QLatin1String(t)); };
    auto* text = As<TSeTextObject>(Find(&o, "Text"));

    // A metro tool button clears shadow and glow in the context so values left by an earlier
    // object do not reach its generators; it writes the style without a label or shown text, plus
    // a "<name>text" style, and ignores every other tag.
    if (tag("[METROTOOLBUTTONTEXT]")) {
        c.TextShadowObject = nullptr;
        c.TextGlowObject = nullptr;
        g.AddSpeedButtonStyle(c, face, text, nullptr, nullptr, n, false, false);
        g.AddBottomTextButtonStyle(c, face, text, n + QStringLiteral("text"));
        return;
    }

    auto* shadow = As<TSeTextObject>(Find(&o, "TextShadow"));
    c.TextShadowObject = shadow;
    c.TextGlowObject = TextGlowOf(o, face);
    // Only the first matching tag of this chain is acted on: Params "[GLOW][BIGBORDERED]" write
    // just the glow style.
    if (tag("[GLOWFIXED]")) {
        g.AddFixedGlowButtonStyle(c, face, n);
    } else if (tag("[GLOW2]")) {
        g.AddGlowButtonStyle(c, face, n);
        // [GLOW2] writes two glow styles, "<name>" and "<name>bordered", from the same face.
        g.AddGlowButtonStyle(c, face, n + QStringLiteral("bordered"));
    } else if (tag("[GLOW]")) {
        g.AddGlowButtonStyle(c, face, n);
    } else if (tag("[BIGBORDERED]")) {
        g.AddBigToolButtonStyle(c, face, n);
    } else if (tag("[BORDERED3]")) {
        // Side 0 and width 0 give a style bordered at both ends with no width.
        g.AddBorderedButtonStyle(c, face, n, 0, 0);
    } else if (tag("[BORDERED2]")) {
        g.AddBorderedButtonStyle(c, face, n, 0, 0);
        // On Windows modern targets [BORDERED2] adds a "<name>multiview" style built from
        // MultiView\MasterButton and MultiView\MasterText when [MASTERBUTTON] is present, else
        // from MultiView\Button and MultiView\Text, and only when that button exists.
        if (IsWindowsModernPlatform(c)) {
            const bool master = tag("[MASTERBUTTON]");
            auto* button = As<TSeButtonObject>(d.Get(master ? "MultiView\\MasterButton" : "MultiView\\Button"));
            auto* masterText = As<TSeTextObject>(d.Get(master ? "MultiView\\MasterText" : "MultiView\\Text"));
            if (button)
                g.AddMasterButtonStyle(c, button, face, masterText, n + QStringLiteral("multiview"));
        } else if (!IsAndroidWearPlatform(c)) {
            // On any other target except Android Wear a "<name>bordered" copy follows; Android
            // Wear gets only the first style.
            g.AddBorderedButtonStyle(c, face, n + QStringLiteral("bordered"), 0, 0);
        }
    } else {
        // With none of the tags the plain speed-button style is written, showing text unless
        // [NOTEXT] is present.
        g.AddSpeedButtonStyle(c, face, text, shadow, c.TextGlowObject, n, false, !tag("[NOTEXT]"));
    }

    // The tags below are checked independently of the chain above, so each can add a further style
    // on top of the one already written.
    const bool android = IsAndroidPlatform(c);
    TSeStyleObject* bordered = Find(&o, "BorderedFace");
    if (tag("[BORDERED]")) {
        // The candidates are listed in order of preference: the BorderedFace child, then the face.
        TSeButtonObject* e = FirstButton({bordered, face});
        // On Android and on targets other than iOS the bordered style takes the name "<name>"
        // itself; iOS writes "<name>bordered" with the width from the bordered face's Params.
        if (android)
            g.AddBorderedButtonStyle(c, e, n, 0, 0);
        else if (IsIOSPlatform(c))
            g.AddBorderedButtonStyle(c, e, n + QStringLiteral("bordered"), 0, BorderedWidth(*e));
        else
            g.AddBorderedButtonStyle(c, e, n, 0, 0);
    }
    if (tag("[BORDEREDLEFT]")) {
        TSeButtonObject* e = FirstButton({Find(&o, "BorderedLeftFace"), bordered, face});
        // Side 1 borders the left end only; on Android side 0 borders both ends, and the width is
        // 42 in both cases.
        g.AddBorderedButtonStyle(c, e, n + QStringLiteral("borderedleft"), android ? 0 : 1, 42);
    }
    if (tag("[BORDEREDRIGHT]")) {
        TSeButtonObject* e = FirstButton({Find(&o, "BorderedRightFace"), bordered, face});
        g.AddBorderedButtonStyle(c, e, n + QStringLiteral("borderedright"), android ? 0 : 2, 42);
    }
}

void WriteGlyphButtonObject(Driver& d, TSeStyleObject& o)
{
    ExportContext& c = d.C;
    TSeStyleObject* element = Find(&o, "Face");
    // A glyph button without its own "Face" falls back to the source's SpeedButton\Face.
    if (!element)
        element = d.Get("SpeedButton\\Face");
    auto* face = As<TSeButtonObject>(element);
    if (!face)
        return;
    auto* glyph = As<TSeButtonObject>(Find(&o, "Glyph"));
    TSeStyleObject* glyphGlow = Find(&o, "GlyphGlow");
    // Without a [TEXT] tag the style has a glyph only, and the glyph glow also takes the place of
    // the text glow in the context.
    if (!HasTag(o.Params(), "[TEXT]")) {
        c.TextGlowObject = glyphGlow;
        d.G.AddGlyphButtonStyle(c, face, glyph, glyphGlow, o.Name());
        return;
    }
    auto* text = As<TSeTextObject>(Find(&o, "Text"));
    auto* shadow = As<TSeTextObject>(Find(&o, "TextShadow"));
    c.TextShadowObject = shadow;
    c.TextGlowObject = TextGlowOf(o, face);
    // With text, no separate label style is written (false) and the text is shown (true).
    d.G.AddGlyphTextButtonStyle(c, face, glyph, text, shadow, c.TextGlowObject, glyphGlow, o.Name(), false, true);
}

void WriteKindStyles(Driver& d, TSeStyleObject& o)
{
    ExportContext& c = d.C;
    const StyleGenerators& g = d.G;
    const QString& n = o.Name();
    // Kinds not listed write nothing.
    switch (o.Kind()) {
    case TSeKind::skFMXButton:
        WriteButtonObject(d, o);
        break;
    case TSeKind::skFMXSpeedButton:
        WriteSpeedButtonObject(d, o);
        break;
    case TSeKind::skFMXPanel:
        if (auto* frame = As<TSeBitmapObject>(Find(&o, "Frame")))
            g.AddPanelStyle(c, frame, n);
        break;
    case TSeKind::skFMXEdit:
        if (TSeStyleObject* frame = Find(&o, "Frame"))
            if (TSeBitmapObject* bitmap = EditBitmap(frame)) {
                c.CurrentElement = bitmap;
                g.AddEditStyle(c, frame, bitmap, n, n);
            }
        break;
    case TSeKind::skFMXLabel:
        g.AddLabelStyle(c, &o, n);
        break;
    case TSeKind::skFMXProgressBar:
        g.AddProgressBarStyle(c, &o, n);
        break;
    case TSeKind::skFMXTrackBar:
        g.AddTrackBarStyle(c, &o, n, true);
        break;
    case TSeKind::skFMXTabImage:
        // The object itself is placed in PartElement before its tab image and, below, its switch
        // style.
        c.PartElement = &o;
        g.AddTabImageStyle(c, &o);
        break;
    case TSeKind::skFMXListBox:
        // A list box of the document gets empty style and item style names.
        g.AddListBoxStyle(c, &o, As<TSeTextObject>(Find(&o, "Text")), QString(), QString());
        break;
    case TSeKind::skFMXActiveLabel:
        // An active label is written only when the object itself is a text object, with an empty
        // style name.
        if (auto* text = As<TSeTextObject>(&o))
            g.AddActiveLabelStyle(c, text, QString());
        break;
    case TSeKind::skFMXGlyphButton:
        WriteGlyphButtonObject(d, o);
        break;
    case TSeKind::skFMXSwitch:
        c.PartElement = &o;
        g.AddSwitchStyle(c, &o, n);
        break;
    case TSeKind::skFMXListBoxItem:
        if (auto* face = As<TSeButtonObject>(Find(&o, "Face")))
            g.AddListBoxItemStyle(c, face, As<TSeTextObject>(Find(&o, "Text")), n, n);
        break;
    case TSeKind::skFMXCheckBox:
    // Check boxes and radio buttons share one generator, which takes the object alone.
    case TSeKind::skFMXRadioButton:
        g.AddCheckStyle(c, &o);
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------------------------
// Sections

void WriteDescription(Driver& d)
{
    const TSeStyleSource& s = d.C.StyleSource;
    TStringList& lines = d.C.Lines;
    // The description is written with fixed indentation, as one style nested one level inside the
    // container.
    lines.Add(QStringLiteral("  object TStyleDescription"));
    lines.Add(QStringLiteral("    StyleName = 'Description'"));
    lines.Add(QStringLiteral("    Title = ") + QuoteStyleText(s.Name()));
    lines.Add(QStringLiteral("    Version = ") + QuoteStyleText(s.Version()));
    lines.Add(QStringLiteral("    Author = ") + QuoteStyleText(s.Author()));
    lines.Add(QStringLiteral("    AuthorEMail = ") + QuoteStyleText(s.AuthorEMail()));
    lines.Add(QStringLiteral("    AuthorURL = ") + QuoteStyleText(s.AuthorURL()));
    lines.Add(QStringLiteral("    MobilePlatform = ")
              + (s.MobilePlatform() ? QStringLiteral("True") : QStringLiteral("False")));
    lines.Add(QStringLiteral("    PlatformTarget = ") + QuoteStyleText(s.PlatformTarget()));
    lines.Add(QStringLiteral("  end"));
}

void WriteKindDrivenStyles(Driver& d)
{
    const TSeStyleSource& s = d.C.StyleSource;
    for (int i = 0; i < s.Count(); ++i) {
        TSeStyleObject* o = s.GetObject(i);
        // Null entries and objects whose kind comes before skFMXButton in the enumeration are
        // skipped.
        if (!o || o->Kind() < TSeKind::skFMXButton)
            continue;
        // Each object's name becomes the error label, so a failure names the object being written.
        d.Element = o->Name();
        WriteKindStyles(d, *o);
    }
}

void Run(Driver& d)
{
    ExportContext& c = d.C;
    // In custom mode parameter objects, the description and the standard steps are skipped; image
    // resources and kind-driven styles are written in both modes.
    if (!c.CustomMode) {
        d.Element = QStringLiteral("parameter objects");
        ReadParameterObjects(c);
    }
    // The container is opened before any section and closed after the last; when a section throws,
    // the closing "end" is not reached.
    c.Lines.Add(QStringLiteral("object TStyleContainer"));
    if (!c.CustomMode) {
        d.Element = QStringLiteral("description");
        WriteDescription(d);
    }
    d.Element = QStringLiteral("image resources");
    WriteImageResources(c.StyleSource, c.Lines);
    if (!c.CustomMode)
        for (const StandardStep& step : StandardSteps) {
            d.Element = QLatin1String(step.Styles);
            step.Write(d);
        }
    WriteKindDrivenStyles(d);
    c.Lines.Add(QStringLiteral("end"));
}

} // namespace

FireMonkeyExportResult ConvertStyleToFireMonkey(TSeStyleSource& StyleSource, TStringList& Lines, bool CustomMode)
{
    return ConvertStyleToFireMonkey(StyleSource, Lines, CustomMode, DefaultStyleGenerators());
}

FireMonkeyExportResult ConvertStyleToFireMonkey(TSeStyleSource& StyleSource, TStringList& Lines, bool CustomMode,
                                                const StyleGenerators& generators)
{
    // The one place that ends the writing on an error: what was written stays in Lines.
    QString element = QStringLiteral("start of export");
    // The element is captured by reference, so the result names the label that was current when
    // the error was thrown.
    const auto failed = [&](const QString& message) { return FireMonkeyExportResult {false, element, message}; };
    try {
        // The context is built inside the try, so an error from its construction is reported under
        // "start of export".
        ExportContext context(StyleSource, Lines, CustomMode);
        Driver driver {context, generators, element};
        Run(driver);
    } catch (const Exception& e) {
        return failed(e.Message());
    } catch (const std::exception& e) {
        return failed(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        return failed(QStringLiteral("unknown error"));
    }
    return {};
}

bool HasNoFormObject(const TSeStyleSource& StyleSource)
{
    // Custom mode is chosen for a source that has no object named "Form".
    return StyleSource.GetObjectByName(QStringLiteral("Form")) == nullptr;
}

FireMonkeyStyleFileResult ExportFireMonkeyStyle(TSeStyleSource& StyleSource, TStream& Stream)
{
    return ExportFireMonkeyStyle(StyleSource, Stream, DefaultStyleGenerators());
}

FireMonkeyStyleFileResult ExportFireMonkeyStyle(TSeStyleSource& StyleSource, TStream& Stream,
                                                const StyleGenerators& generators)
{
    FireMonkeyStyleFileResult result;
    TStringList lines;
    // The save runs whether or not the conversion succeeded, so whatever lines were written are
    // still parsed and saved, and both outcomes are reported separately. An EStreamError from the
    // save passes on to the caller.
    result.Conversion = ConvertStyleToFireMonkey(StyleSource, lines, HasNoFormObject(StyleSource), generators);
    result.Saved = SaveFireMonkeyStyle(lines, Stream);
    return result;
}
