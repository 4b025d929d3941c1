/*
 * Declares which named style objects a style must contain and checks a loaded style against that
 * list. Each RequiredElement pairs a path with the class the object must have, the target kinds
 * that need it and a note naming what it feeds. FixedTable holds the hand-written entries, and
 * Table appends one face entry for every tool button in ToolButtonElements. CheckRequiredElements
 * walks Table in order and keeps only entries whose targets share a bit with the given kind. It
 * resolves each path with FindElement, classifies the result with IsOfClass, and then runs a
 * separate check on the form's client part; CanTestVCLStyle is an independent test on the same
 * style source.
 */
#include "stylegen/RequiredElements.h"

#include "rtl/SysUtils.h"
#include "style-engine/StyleObjects.h"
#include "style-engine/StyleSource.h"

#include <QByteArray>

namespace builtin {

namespace {
using C = ElementClass;

// The desktop window frame: the VCL form and the FireMonkey window borders.
constexpr TargetKinds tkFramed = tkVCL | tkFmxDesktop;

// The tool buttons' faces, one path a button ("StopToolButton\Face").
const std::vector<QByteArray>& ToolButtonFacePaths()
{
    // Built once, on first call; C++ guarantees that a function-local static is initialised a
    // single time, even across threads. The vector must live for the whole program, because Table
    // keeps raw pointers into these QByteArrays.
    static const std::vector<QByteArray> paths = [] {
        std::vector<QByteArray> out;
        for (const ToolButtonElement& b : ToolButtonElements())
            out.push_back(QByteArray(b.name) + "\\Face");
        return out;
    }();
    return paths;
}

const std::vector<RequiredElement>& FixedTable()
{
    // Each entry gives the path, the required class, the target kinds and a note of the styles or
    // features the element feeds; the note appears in the missing-element message. In a path, the
    // part before the first '>' names a top-level object, backslash included, and each further '>'
    // steps one child deeper (see FindElement). Entries are checked, and problems reported, in
    // this order.
    static const std::vector<RequiredElement> table = {
        // The form: background, window border and its system buttons; VCL test; colour sampling.
        {"Form", C::Any, tkAll, "backgroundstyle; the designer's Form sections; VCL test"},
        {"Form\\Image", C::Any, tkAll, "windowborderstyle; colour sampling; font previews"},
        {"Form\\Image>Client", C::BitmapObject, tkAll,
         "backgroundstyle (the skClient part); window colour; font previews 27-28"},
        {"Form\\Image>LeftBorder", C::ActiveBitmap, tkFramed, "windowborderstyle 'left'; clActiveBorder"},
        {"Form\\Image>RightBorder", C::ActiveBitmap, tkFramed, "windowborderstyle 'right'"},
        {"Form\\Image>BottomBorder", C::ActiveBitmap, tkFramed, "windowborderstyle 'bottom'"},
        {"Form\\Image>Title", C::ActiveBitmap, tkFramed,
         "windowborderstyle 'caption-container'; clActiveCaption; font previews 0-3"},
        {"Form\\Image>Title>Caption", C::Any, tkFramed, "windowborderstyle icon, buttons and title"},
        {"Form\\Image>Title>Caption>btnSysMenu", C::Any, tkFramed, "windowborderstyle 'icon'"},
        {"Form\\Image>Title>sysButtons", C::Any, tkFramed, "windowborderstyle 'sysbtns'"},
        {"Form\\Image>Title>sysButtons>btnClose", C::SystemButton, tkFramed, "closebtnstyle"},
        {"Form\\Image>Title>sysButtons>btnMax", C::SystemButton, tkFramed, "maxbtnstyle"},
        {"Form\\Image>Title>sysButtons>btnRes", C::SystemButton, tkFramed, "resbtnstyle"},
        {"Form\\Image>Title>sysButtons>btnMin", C::SystemButton, tkFramed, "minbtnstyle"},
        {"Form\\Image>Title>sysButtons>CaptionTitle", C::Any, tkFramed, "windowborderstyle 'title'"},
        {"ToolWindow\\Image", C::Any, tkFramed, "toolwindowstyle"},
        {"ToolWindow\\Image>LeftBorder", C::ActiveBitmap, tkFramed, "toolwindowstyle 'left'"},
        {"ToolWindow\\Image>RightBorder", C::ActiveBitmap, tkFramed, "toolwindowstyle 'right'"},
        {"ToolWindow\\Image>BottomBorder", C::ActiveBitmap, tkFramed, "toolwindowstyle 'bottom'"},
        {"ToolWindow\\Image>Title", C::ActiveBitmap, tkFramed, "toolwindowstyle 'caption-container'"},
        {"ToolWindow\\Image>Title>Caption", C::Any, tkFramed, "toolwindowstyle buttons and title"},
        {"ToolWindow\\Image>Title>TitleCaption>sysButtons", C::Any, tkFramed, "toolwindowstyle 'sysbtns'"},
        {"ToolWindow\\Image>Title>TitleCaption>sysButtons>btnClose", C::SystemButton, tkFramed,
         "toolclosebtnstyle"},
        {"ToolWindow\\Image>Title>TitleCaption>sysButtons>Caption", C::Any, tkFramed, "toolwindowstyle 'title'"},
        {"MacTitle\\Image", C::ActiveBitmap, tkFmxDesktop, "macborderstyle"},

        // Buttons.
        {"Button", C::Any, tkAll, "focus effect of buttons"},
        {"Button\\Face", C::ButtonObject, tkAll,
         "buttonstyle, colorbuttonstyle, popupboxstyle, cornerbuttonstyle (mobile); clButton...; font "
         "previews 10-14"},
        {"SpeedButton\\Face", C::ButtonObject, tkAll,
         "speedbuttonstyle, toolbutton, listviewstyle buttons; ktcGenericGradient...; font previews 38-41"},

        // Edits and combo boxes.
        {"Edit", C::Any, tkAll, "focus effect of edits and memos"},
        {"Edit\\Frame", C::Any, tkAll, "editstyle, timeeditstyle, dateeditstyle, memostyle; content margins"},
        {"Edit\\Frame>bitmap", C::BitmapObject, tkAll,
         "clearingeditstyle, spinboxstyle, numberboxstyle, searchboxstyle; clWindow"},
        {"ComboBox\\Frame", C::Any, tkAll, "comboeditstyle, comboboxstyle"},
        {"ComboBox\\Frame>bitmap", C::BitmapObject, tkAll, "comboeditstyle, comboboxstyle background"},
        {"ComboBox\\Button", C::ButtonObject, tkAll, "dropdowneditbutton, comboeditstyle and dateeditstyle arrows"},
        {"ComboBox\\Button>Arrow", C::ButtonObject, tkAll, "dropdowneditbutton glyph, combo arrows"},
        {"FMBox\\Face", C::ButtonObject, tkAll, "comboboxstyle, popupboxstyle; font previews 88-92"},
        {"FMBox\\ComboArrow", C::BitmapObject, tkAll, "comboboxstyle arrow"},
        {"FMBox\\PopupArrow", C::BitmapObject, tkAll, "popupboxstyle arrow"},

        // Check boxes and radio buttons.
        {"Checkbox", C::Any, tkAll, "focus effect of check boxes and radio buttons"},
        {"Checkbox\\Unchecked", C::ButtonObject, tkAll, "checkboxstyle, checkcellstyle, listviewstyle"},
        {"Checkbox\\Checked", C::ButtonObject, tkAll, "checkboxstyle, checkcellstyle, listviewstyle"},
        {"Radiobutton\\Unchecked", C::ButtonObject, tkAll, "radiobuttonstyle"},
        {"Radiobutton\\Checked", C::ButtonObject, tkAll, "radiobuttonstyle"},
        {"ListCheckbox\\Unchecked", C::ButtonObject, tkFmx, "listcheckbox"},
        {"ListCheckbox\\Checked", C::ButtonObject, tkFmx, "listcheckbox"},

        // Scroll bars.
        {"Scrollbar", C::Any, tkAll, "scrollbarstyle and its arrow, track and thumb styles"},
        {"Scrollbar\\LeftButton", C::ButtonObject, tkAll, "scrollbarleftbutton, spinleftbutton"},
        {"Scrollbar\\LeftButton>Arrow", C::BitmapObject, tkAll, "scrollbarleftbutton glyph"},
        {"Scrollbar\\RightButton", C::ButtonObject, tkAll, "scrollbarrightbutton, spinrightbutton"},
        {"Scrollbar\\RightButton>Arrow", C::BitmapObject, tkAll, "scrollbarrightbutton glyph"},
        {"Scrollbar\\TopButton", C::ButtonObject, tkAll, "scrollbartopbutton, spintopbutton"},
        {"Scrollbar\\TopButton>Arrow", C::BitmapObject, tkAll, "scrollbartopbutton glyph"},
        {"Scrollbar\\BottomButton", C::ButtonObject, tkAll, "scrollbarbottombutton, spinbottombutton"},
        {"Scrollbar\\BottomButton>Arrow", C::BitmapObject, tkAll, "scrollbarbottombutton glyph"},
        {"Scrollbar\\HorzFrame", C::BitmapObject, tkAll, "scrollbarhtrackstyle"},
        {"Scrollbar\\VertFrame", C::BitmapObject, tkAll, "scrollbarvtrackstyle"},
        {"Scrollbar\\HorzSlider", C::ButtonObject, tkAll, "hthumbstyle"},
        {"Scrollbar\\VertSlider", C::ButtonObject, tkAll, "vthumbstyle; clScrollBar"},
        {"Scrollbar\\HorzSlider>Grip", C::BitmapObject, tkDesktop, "hthumbstyle grip"},
        {"Scrollbar\\VertSlider>Grip", C::BitmapObject, tkDesktop, "vthumbstyle grip"},

        // Bars and menus.
        {"Statusbar\\Frame", C::BitmapObject, tkAll, "statusbarstyle"},
        {"Statusbar\\Gripper", C::BitmapObject, tkAll, "sizegripstyle"},
        {"StatusBar\\Panel", C::BitmapObject, tkDesktop, "font previews 49-50"},
        {"Toolbar\\Frame", C::BitmapObject, tkAll, "toolbarstyle"},
        {"Menubar\\Frame", C::ButtonObject, tkAll, "menubarstyle; clMenu"},
        {"Menubar\\NCFrame", C::BitmapObject, tkAll, "mainmenustyle"},
        {"Menubar\\Item", C::ActiveBitmap, tkAll, "menubaritemstyle; clHighlight; font previews 34-37"},
        {"PopupMenu\\Frame", C::BitmapObject, tkAll, "menuviewstyle, popoverstyle on desktops"},
        {"PopupMenu\\Content", C::Any, tkAll, "menuviewstyle content margins"},
        {"PopupMenu\\Item", C::ActiveBitmap, tkAll, "menuitemstyle; font previews 62-65, 79"},
        {"PopupMenu\\Separator", C::BitmapObject, tkAll, "menuseparatorstyle"},

        // Group box, lists, grid and header.
        {"Groupbox\\Frame", C::BitmapObject, tkAll, "groupboxstyle; font previews 25-26"},
        {"ListBox", C::Any, tkAll, "listboxstyle, parameters, focus effects"},
        {"ListBox\\Frame", C::BitmapObject, tkAll,
         "listboxstyle, treeviewstyle, framedscrollboxstyle, imagecontrolstyle, gridstyle, combopopupstyle, "
         "calendarstyle"},
        {"ListBox\\Item", C::ActiveBitmap, tkAll,
         "listbox selection, treeviewstyle, transparentlistboxstyle, tableviewstyle, listviewstyle"},
        {"ListBox\\AccessoryMore", C::ActiveBitmap, tkFmx, "accessorymore"},
        {"ListBox\\AccessoryCheckMark", C::ActiveBitmap, tkFmx, "accessorycheckmark"},
        {"ListBox\\AccessoryDetail", C::ActiveBitmap, tkFmx, "accessorydetail"},
        {"ListBox\\PlainItem", C::ActiveBitmap, tkMobile, "mobile list box item backgrounds"},
        {"ListBox\\GroupItemTop", C::ActiveBitmap, tkMobile, "background_roundtop"},
        {"ListBox\\GroupItemMiddle", C::ActiveBitmap, tkMobile, "background_sharp"},
        {"ListBox\\GroupItemBottom", C::ActiveBitmap, tkMobile, "background_roundbottom"},
        {"ListBox\\GroupItemSingle", C::ActiveBitmap, tkMobile, "background_roundall"},
        {"ListBox\\Separator", C::BitmapObject, tkMobile, "item separators"},
        {"ListBox\\PlainHeader", C::BitmapObject, tkMobile, "listboxplainheader, listviewstyle header"},
        {"ListBox\\GroupHeader", C::BitmapObject, tkMobile, "listboxgroupheader"},
        {"ListBox\\Header", C::BitmapObject, tkMobile, "listboxheader"},
        {"ListBox\\Footer", C::BitmapObject, tkMobile, "listboxfooter"},
        {"ListBox\\BasicText", C::Any, tkMobile, "listboxitemlabel font"},
        {"ListBox\\DetailText", C::Any, tkMobile, "listboxitemdetaillabel font"},
        {"Header\\Section", C::ButtonObject, tkAll, "headeritemstyle, desktop list headers; font previews 42-48"},

        // Tabs.
        {"Tabs", C::Any, tkAll, "tabcontrolstyle, tabitemstyle, tabitemcustom"},
        {"Tabs\\Frame", C::Any, tkAll, "tabcontrolstyle background"},
        {"Tabs\\Frame>bitmap", C::BitmapObject, tkAll, "tabcontrolstyle background image"},
        {"Tabs\\Tab", C::ButtonObject, tkAll, "tabitemstyle, tabitemcustom; font previews 51-56"},
        {"Tabs\\GlyphMask", C::ActiveBitmap, tkMobile, "tabitemcustom (mobile)"},
        {"Tabs\\ImageText", C::TextObject, tkMobile, "tabitemcustom caption (mobile)"},
        {"Tabs\\Dot", C::ActiveBitmap, tkMobile, "tabdotstyle"},

        // Progress and track bars, switch.
        {"ProgressBar", C::Any, tkAll, "progressbarstyle"},
        {"ProgressBar\\Frame", C::BitmapObject, tkAll, "progressbarstyle 'htrack', progresscellstyle"},
        {"ProgressBar\\FrameVert", C::BitmapObject, tkAll, "progressbarstyle 'vtrack'"},
        {"ProgressBar\\BarHorz", C::BitmapObject, tkAll, "'hindicator'"},
        {"ProgressBar\\BarVert", C::BitmapObject, tkAll, "'vindicator'"},
        {"Trackbar", C::Any, tkAll, "trackbarstyle"},
        {"Trackbar\\TrackHorz", C::BitmapObject, tkAll, "trackbarstyle 'htrack'"},
        {"Trackbar\\TrackHotHorz", C::BitmapObject, tkAll, "trackbarstyle 'htrack' highlight"},
        {"Trackbar\\TrackVert", C::BitmapObject, tkAll, "trackbarstyle 'vtrack'"},
        {"Trackbar\\TrackHotVert", C::BitmapObject, tkAll, "trackbarstyle 'vtrack' highlight"},
        {"Trackbar\\ThumbHorz", C::ButtonObject, tkAll, "trackbarstyle thumb size, hthumbbarstyle"},
        {"Trackbar\\ThumbVert", C::ButtonObject, tkAll, "vthumbbarstyle"},
        {"Switch", C::Any, tkFmx, "switchstyle"},
        {"Switch\\Frame", C::ButtonObject, tkFmx, "switchstyle track"},
        {"Switch\\Thumb", C::ButtonObject, tkFmx, "switchstyle thumb"},

        // Panels, expander, category buttons, hint.
        {"Panel", C::Any, tkAll, "panel parameters: corner radius of panels and track bars"},
        {"CategoryPanelGroup\\ChevronClosed", C::ButtonObject, tkAll, "expanderbuttonstyle"},
        {"CategoryPanelGroup\\ChevronOpened", C::ButtonObject, tkAll, "expanderbuttonstyle"},
        {"CategoryButtons\\Face", C::ButtonObject, tkVCL, "font previews 66-68"},
        {"Hint\\Frame", C::BitmapObject, tkVCL, "hints"},

        // Touch: selection points, loupe, popover, search boxes.
        {"Selection\\Dot", C::ButtonObject, tkMobile, "selectionpointstyle; edit selection points"},
        {"Selection\\LeftDot", C::ButtonObject, tkMobile, "leftselectionpointstyle"},
        {"Selection\\RightDot", C::ButtonObject, tkMobile, "rightselectionpointstyle"},
        {"Selection\\CursorDot", C::ButtonObject, tkMobile, "cursorselectionpointstyle"},
        {"Loupe\\Circle", C::BitmapObject, tkMobile, "magnifierglassstyle"},
        {"Loupe\\Rectangle", C::BitmapObject, tkMobile, "magnifierglassrectanglestyle"},
        {"Popover\\Frame", C::BitmapObject, tkMobile, "popoverstyle"},
        {"Popover\\TopArrow", C::BitmapObject, tkMobile, "popoverstyle 'arrow-content-top'"},
        {"Popover\\LeftArrow", C::BitmapObject, tkMobile, "popoverstyle 'arrow-content-left'"},
        {"Popover\\RightArrow", C::BitmapObject, tkMobile, "popoverstyle 'arrow-content-right'"},
        {"Popover\\BottomArrow", C::BitmapObject, tkMobile, "popoverstyle 'arrow-content-bottom'"},
        {"ScopeToolBar\\Frame", C::BitmapObject, tkMobile | tkWindowsModern, "searchboxstyle, searcheditbox"},
        {"SearchEditButton\\Glyph", C::BitmapObject, tkWindows | tkMacOS | tkMetropolis, "desktop searchboxstyle"},

        {"SpeedButton\\BorderedFace", C::ButtonObject, tkMobile, "the face of the icon tool buttons (their size)"},

        // The multiview's buttons: its master button and the others.
        {"MultiView\\MasterButton", C::ButtonObject, tkWindowsModern, "the multiview master button ('...multiview' of [MASTERBUTTON])"},
        {"MultiView\\Button", C::ButtonObject, tkWindowsModern, "the multiview buttons ('...multiview' of [BORDERED2])"},
    };
    return table;
}

// The fixed table and the tool buttons' faces.
const std::vector<RequiredElement>& Table()
{
    // Copies the fixed table so FixedTable's own static stays untouched, then appends one tkFmx
    // ButtonObject entry per tool button. Both statics are built on the first call through
    // RequiredElements or CheckRequiredElements.
    static const std::vector<RequiredElement> table = [] {
        std::vector<RequiredElement> t = FixedTable();
        for (const QByteArray& path : ToolButtonFacePaths())
            t.push_back({path.constData(), C::ButtonObject, tkFmx, "the icon of a tool button style"});
        return t;
    }();
    return table;
}
} // namespace

// Each entry gives the object name in the style, a short lowercase identifier and a bracketed tag
// string. Adding a button here also adds a required face path for it, name followed by a backslash
// and Face, to Table for tkFmx targets, appended in this list's order.
const std::vector<ToolButtonElement>& ToolButtonElements()
{
    // [BORDERED3]: a tool button face with the icon; [BORDERED2] adds the multiview's button
    // (Windows Modern) or a bordered twin; [BORDEREDLEFT]/[BORDEREDRIGHT] the ends of a group.
    static const std::vector<ToolButtonElement> buttons = {
        {"StopToolButton", "stop", "[BORDERED3]"},
        {"PriorToolButton", "prior", "[BORDERED3]"},
        {"NextToolButton", "next", "[BORDERED3]"},
        {"SearchToolButton", "search", "[BORDERED2]"},
        {"InfoToolButton", "info", "[BORDERED3]"},
        {"ActionToolButton", "action", "[BORDERED2]"},
        {"RefreshToolButton", "refresh", "[BORDERED3]"},
        {"PlayToolButton", "play", "[BORDERED3]"},
        {"AddToolButton", "add", "[BORDERED3]"},
        {"PauseToolButton", "pause", "[BORDERED3]"},
        {"ForwardToolButton", "forward", "[BORDERED3]"},
        {"RewindToolButton", "rewind", "[BORDERED3]"},
        {"EscapeToolButton", "escape", "[BORDERED3]"},
        {"DrawerToolButton", "drawer", "[BORDERED3]"},
        {"CameraToolButton", "camera", "[BORDERED2]"},
        {"ComposeToolButton", "compose", "[BORDERED3]"},
        {"ArrowDownToolButton", "arrowdown", "[BORDERED3][BORDEREDRIGHT]"},
        {"ArrowUpToolButton", "arrowup", "[BORDERED3][BORDEREDLEFT]"},
        {"ArrowLeftToolButton", "arrowleft", "[BORDERED3]"},
        {"OrganizeToolButton", "organize", "[BORDERED3]"},
        {"BookmarksToolButton", "bookmarks", "[BORDERED3]"},
        {"ReplyToolButton", "reply", "[BORDERED3]"},
        {"ArrowRightToolButton", "arrowright", "[BORDERED3]"},
        {"TrashToolButton", "trash", "[BORDERED3]"},
        {"DetailsToolButton", "details", "[BORDERED2][MASTERBUTTON]"},
        {"SettingsToolButton", "settings", "[BORDERED2]"},
        {"PageCurlToolButton", "pagecurl", "[BORDERED3]"},
        {"DeleteItemButton", "deleteitem", "[BORDERED3]"},
        {"AddItemButton", "additem", "[BORDERED3]"},
    };
    return buttons;
}

// Supplies the class names used in CheckRequiredElements' wrong-class message; Any gets a
// description instead, since IsOfClass accepts every non-null object for it.
const char* ElementClassName(ElementClass cls)
{
    switch (cls) {
    case C::Any: return "any style object";
    case C::BitmapObject: return "TSeBitmapObject";
    case C::ActiveBitmap: return "TSeActiveBitmap";
    case C::ButtonObject: return "TSeButtonObject";
    case C::SystemButton: return "TSeSystemButton";
    case C::TextObject: return "TSeTextObject";
    }
    return "";
}

// Null fails every class, Any included, so a failed lookup can be passed straight in, as the
// client-part check does. Each other class is tested with the object's Is template for the
// matching TSe type.
bool IsOfClass(const TSeStyleObject* object, ElementClass cls)
{
    if (!object)
        return false;
    switch (cls) {
    case C::Any: return true;
    case C::BitmapObject: return object->Is<TSeBitmapObject>();
    case C::ActiveBitmap: return object->Is<TSeActiveBitmap>();
    case C::ButtonObject: return object->Is<TSeButtonObject>();
    case C::SystemButton: return object->Is<TSeSystemButton>();
    case C::TextObject: return object->Is<TSeTextObject>();
    }
    return false;
}

// Returns the same static vector as Table: the fixed entries followed by the tool button faces.
const std::vector<RequiredElement>& RequiredElements() { return Table(); }

// Splits only on '>', so for a path such as Form\Image>Title it first asks the style for the
// top-level object named Form\Image, then searches that object for Title. The loop stops at the
// first step not found and returns null. Because split always yields at least one element, front
// is defined even for an empty path.
TSeStyleObject* FindElement(TSeStyleSource& style, const QString& path)
{
    const QStringList steps = path.split('>');
    TSeStyleObject* object = style.GetObjectByName(steps.front());
    for (int i = 1; object && i < steps.size(); ++i)
        object = object->FindObjectByName(steps[i]);
    return object;
}

// True only when the style has a Form object with a child of kind skTitle, the form's parameters
// lack the tag [FMX] in any letter case, and the style is not for a mobile platform. The
// conditions short-circuit left to right, so Params and MobilePlatform are consulted only once the
// form and its title are found.
bool CanTestVCLStyle(TSeStyleSource& style)
{
    TSeStyleObject* form = style.GetObjectByName("Form");
    return form && form->FindObjectByKind(TSeKind::skTitle) &&
           !SysUtils::UpperCase(form->Params()).contains("[FMX]") && !style.MobilePlatform();
}

// Returns one message per problem, and an empty vector when the style has everything kind needs.
// An entry is checked only when its targets share a bit with kind; with kind tkVCL, for example, a
// tkFramed entry is checked because tkFramed includes tkVCL.
std::vector<QString> CheckRequiredElements(TSeStyleSource& style, TargetKind kind)
{
    std::vector<QString> problems;
    for (const RequiredElement& e : Table()) {
        if (!(e.targets & kind))
            continue;
        TSeStyleObject* object = FindElement(style, e.path);
        if (!object)
            problems.push_back(QString("%1 is missing (%2)").arg(e.path, e.feeds));
        else if (!IsOfClass(object, e.cls))
            problems.push_back(QString("%1 is a %2, not a %3").arg(e.path, object->ClassName(), ElementClassName(e.cls)));
    }
    // The background is cut from the form's first client part.
    if (TSeStyleObject* form = style.GetObjectByName("Form")) {
        // FindObjectByKind gives the first skClient child. With none, client is null and IsOfClass
        // fails, so a missing client part and a wrongly typed one produce the same message. This
        // check runs for every kind, but only when Form exists; a missing Form is left to the
        // table's own Form entry.
        TSeStyleObject* client = form->FindObjectByKind(TSeKind::skClient);
        if (!IsOfClass(client, C::BitmapObject))
            problems.push_back("Form holds no client part (skClient) that is a TSeBitmapObject");
    }
    return problems;
}

} // namespace builtin
