/*
 * Holds the one table that maps each painted control part to the path of its style object, the
 * least class that object must have, whether it is drawn with its children, a label for messages
 * and its state fonts. StyleElementEntry indexes that table by element through a pointer array
 * built on first use. FindStyleElement resolves an element's path in a loaded style and turns away
 * an object of the wrong class. ElementState turns a control's flags into a drawing state, and
 * ElementFont turns that state into a font slot.
 */
#include "styles/StyleElements.h"

#include "style-engine/StyleObjects.h"
#include "style-engine/StyleSource.h"
#include "style-engine/StyleTables.h"
#include "stylegen/RequiredElements.h"

namespace {

using E = TStyleElement;
using F = TSeStyleFont;

// These four are stored in the table as function pointers, so a class is fetched only when an
// entry's Class is called, during a lookup, and not while the table is built.
const TClassInfo* AnyObject() { return TSeStyleObject::StaticClassInfo(); }
const TClassInfo* Bitmap() { return TSeBitmapObject::StaticClassInfo(); }
const TClassInfo* Active() { return TSeActiveBitmap::StaticClassInfo(); }
const TClassInfo* Button() { return TSeButtonObject::StaticClassInfo(); }

// Slots go in the order Normal, Hot, Pressed, Focused, Disabled. NoFonts value-initialises all
// five, and every row that uses it sets HasFonts to false.
constexpr TStyleElementFonts NoFonts{};
constexpr TStyleElementFonts ButtonFonts{F::ktfButtonTextNormal, F::ktfButtonTextHot, F::ktfButtonTextPressed,
                                         F::ktfButtonTextFocused, F::ktfButtonTextDisabled};
// Tool items have no pressed or focused slot of their own: pressed takes the selected font and
// focused takes the hot one.
constexpr TStyleElementFonts ToolFonts{F::ktfToolItemTextNormal, F::ktfToolItemTextHot, F::ktfToolItemTextSelected,
                                       F::ktfToolItemTextHot, F::ktfToolItemTextDisabled};
constexpr TStyleElementFonts CheckFonts{F::ktfCheckBoxTextNormal, F::ktfCheckBoxTextHot, F::ktfCheckBoxTextPressed,
                                        F::ktfCheckBoxTextFocused, F::ktfCheckBoxTextDisabled};
constexpr TStyleElementFonts RadioFonts{F::ktfRadioButtonTextNormal, F::ktfRadioButtonTextHot,
                                        F::ktfRadioButtonTextPressed, F::ktfRadioButtonTextFocused,
                                        F::ktfRadioButtonTextDisabled};
// An edit box has no pressed font, so pressed reuses normal.
constexpr TStyleElementFonts EditFonts{F::ktfEditBoxTextNormal, F::ktfEditBoxTextHot, F::ktfEditBoxTextNormal,
                                       F::ktfEditBoxTextFocused, F::ktfEditBoxTextDisabled};
constexpr TStyleElementFonts ComboFonts{F::ktfComboBoxItemNormal, F::ktfComboBoxItemHot, F::ktfComboBoxItemSelected,
                                        F::ktfComboBoxItemFocused, F::ktfComboBoxItemDisabled};
// Pressed stands for the selected item.
constexpr TStyleElementFonts ListFonts{F::ktfListItemTextNormal, F::ktfListItemTextHot, F::ktfListItemTextSelected,
                                       F::ktfListItemTextFocused, F::ktfListItemTextDisabled};
constexpr TStyleElementFonts HeaderFonts{F::ktfHeaderSectionTextNormal, F::ktfHeaderSectionTextHot,
                                         F::ktfHeaderSectionTextPressed, F::ktfHeaderSectionTextNormal,
                                         F::ktfHeaderSectionTextDisabled};
// Normal and hot are the inactive tab's, pressed and focused the selected tab's.
constexpr TStyleElementFonts TabFonts{F::ktfTabTextInactiveNormal, F::ktfTabTextInactiveHot,
                                      F::ktfTabTextActiveNormal, F::ktfTabTextActiveNormal,
                                      F::ktfTabTextInactiveDisabled};
// A status panel changes its font only when disabled.
constexpr TStyleElementFonts StatusFonts{F::ktfStatusPanelTextNormal, F::ktfStatusPanelTextNormal,
                                         F::ktfStatusPanelTextNormal, F::ktfStatusPanelTextNormal,
                                         F::ktfStatusPanelTextDisabled};
// Menu items draw pressed with the selected font and focused with the hot font. The popup set
// below follows the same scheme.
constexpr TStyleElementFonts MenuBarFonts{F::ktfMenuItemTextNormal, F::ktfMenuItemTextHot,
                                          F::ktfMenuItemTextSelected, F::ktfMenuItemTextHot,
                                          F::ktfMenuItemTextDisabled};
constexpr TStyleElementFonts PopupFonts{F::ktfPopupMenuItemTextNormal, F::ktfPopupMenuItemTextHot,
                                        F::ktfPopupMenuItemTextSelected, F::ktfPopupMenuItemTextHot,
                                        F::ktfPopupMenuItemTextDisabled};
constexpr TStyleElementFonts GroupFonts{F::ktfGroupBoxTextNormal, F::ktfGroupBoxTextNormal, F::ktfGroupBoxTextNormal,
                                        F::ktfGroupBoxTextNormal, F::ktfGroupBoxTextDisabled};
constexpr TStyleElementFonts PanelFonts{F::ktfPanelTextNormal, F::ktfPanelTextNormal, F::ktfPanelTextNormal,
                                        F::ktfPanelTextNormal, F::ktfPanelTextDisabled};
// Disabled falls back to the normal slot because this slot set has no disabled font.
constexpr TStyleElementFonts CategoryButtonFonts{F::ktfCatgeoryButtonsNormal, F::ktfCatgeoryButtonsHot,
                                                 F::ktfCatgeoryButtonsSelected, F::ktfCatgeoryButtonsSelected,
                                                 F::ktfCatgeoryButtonsNormal};
// Only hot differs from normal, and disabled text keeps the normal font as well.
constexpr TStyleElementFonts CategoryPanelFonts{F::ktfCategoryPanelGroupHeaderNormal,
                                                F::ktfCategoryPanelGroupHeaderHot,
                                                F::ktfCategoryPanelGroupHeaderNormal,
                                                F::ktfCategoryPanelGroupHeaderNormal,
                                                F::ktfCategoryPanelGroupHeaderNormal};

// Each of the 50 enumerators has exactly one row, listed in enum order. Lookup goes by each row's
// Element field, so the order matters only to callers of StyleElements. A doubled backslash in a
// literal is one backslash in the path. Built once on first use and never changed, so pointers
// into it stay valid.
const std::vector<TStyleElementEntry>& Table()
{
    // clang-format off
    static const std::vector<TStyleElementEntry> table = {
        {E::Form, "Form", AnyObject, true, "window frame", false, NoFonts},
        {E::ToolWindow, "ToolWindow", AnyObject, true, "tool window frame", false, NoFonts},

        {E::PushButton, "Button\\Face", Button, true, "push button", true, ButtonFonts},
        {E::ToolButton, "SpeedButton\\Face", Button, false, "tool and speed button", true, ToolFonts},
        {E::CheckBoxUnchecked, "Checkbox\\Unchecked", Button, true, "check box", true, CheckFonts},
        {E::CheckBoxChecked, "Checkbox\\Checked", Button, true, "check box, checked", true, CheckFonts},
        {E::RadioButtonUnchecked, "Radiobutton\\Unchecked", Button, true, "radio button", true, RadioFonts},
        {E::RadioButtonChecked, "Radiobutton\\Checked", Button, true, "radio button, checked", true, RadioFonts},
        {E::CategoryButton, "CategoryButtons\\Face", Button, true, "category button", true, CategoryButtonFonts},

        {E::EditFrame, "Edit\\Frame>bitmap", Bitmap, true, "edit, memo, spin box", true, EditFonts},
        {E::ComboBoxFrame, "ComboBox\\Frame>bitmap", Bitmap, false, "combo box", true, ComboFonts},
        {E::ComboBoxButton, "ComboBox\\Button", Button, true, "combo box drop-down button", false, NoFonts},

        {E::ScrollBarLeftButton, "Scrollbar\\LeftButton", Button, true, "scroll bar left arrow", false, NoFonts},
        {E::ScrollBarRightButton, "Scrollbar\\RightButton", Button, true, "scroll bar right arrow", false, NoFonts},
        {E::ScrollBarUpButton, "Scrollbar\\TopButton", Button, true, "scroll bar up arrow", false, NoFonts},
        {E::ScrollBarDownButton, "Scrollbar\\BottomButton", Button, true, "scroll bar down arrow", false, NoFonts},
        {E::ScrollBarHorzTrack, "Scrollbar\\HorzFrame", Bitmap, true, "horizontal scroll bar track", false, NoFonts},
        {E::ScrollBarVertTrack, "Scrollbar\\VertFrame", Bitmap, true, "vertical scroll bar track", false, NoFonts},
        {E::ScrollBarHorzThumb, "Scrollbar\\HorzSlider", Button, true, "horizontal scroll bar thumb", false, NoFonts},
        {E::ScrollBarVertThumb, "Scrollbar\\VertSlider", Button, true, "vertical scroll bar thumb", false, NoFonts},

        {E::TrackBarHorzTrack, "Trackbar\\TrackHorz", Bitmap, true, "horizontal track bar", false, NoFonts},
        {E::TrackBarHorzTrackHot, "Trackbar\\TrackHotHorz", Bitmap, true, "horizontal track bar, filled", false, NoFonts},
        {E::TrackBarVertTrack, "Trackbar\\TrackVert", Bitmap, true, "vertical track bar", false, NoFonts},
        {E::TrackBarVertTrackHot, "Trackbar\\TrackHotVert", Bitmap, true, "vertical track bar, filled", false, NoFonts},
        {E::TrackBarHorzThumb, "Trackbar\\ThumbHorz", Button, true, "horizontal track bar thumb", false, NoFonts},
        {E::TrackBarVertThumb, "Trackbar\\ThumbVert", Button, true, "vertical track bar thumb", false, NoFonts},
        {E::ProgressBarHorzFrame, "ProgressBar\\Frame", Bitmap, false, "horizontal progress bar", false, NoFonts},
        {E::ProgressBarVertFrame, "ProgressBar\\FrameVert", Bitmap, false, "vertical progress bar", false, NoFonts},
        {E::ProgressBarHorzBar, "ProgressBar\\BarHorz", Bitmap, true, "horizontal progress bar fill", false, NoFonts},
        {E::ProgressBarVertBar, "ProgressBar\\BarVert", Bitmap, true, "vertical progress bar fill", false, NoFonts},

        {E::ListFrame, "ListBox\\Frame", Bitmap, false, "list box, tree and list view, grid, scroll box", true, ListFonts},
        {E::ListItem, "ListBox\\Item", Active, false, "selected and hot items of lists, trees and grids", true, ListFonts},
        {E::HeaderSection, "Header\\Section", Button, true, "header section, fixed grid cell", true, HeaderFonts},
        {E::TabPane, "Tabs\\Frame>bitmap", Bitmap, true, "page control and tab set pane", false, NoFonts},
        {E::Tab, "Tabs\\Tab", Button, true, "tab", true, TabFonts},

        {E::StatusBarFrame, "Statusbar\\Frame", Bitmap, false, "status bar", true, StatusFonts},
        {E::StatusBarPanel, "StatusBar\\Panel", Bitmap, true, "status bar panel", true, StatusFonts},
        {E::StatusBarGripper, "Statusbar\\Gripper", Bitmap, true, "size grip", false, NoFonts},
        {E::ToolBarFrame, "Toolbar\\Frame", Bitmap, true, "tool bar, cool bar, control bar", true, ToolFonts},
        {E::MenuBarFrame, "Menubar\\Frame", Button, false, "menu bar", true, MenuBarFonts},
        {E::MenuBarItem, "Menubar\\Item", Active, true, "menu bar item", true, MenuBarFonts},
        {E::PopupMenuFrame, "PopupMenu\\Frame", Bitmap, false, "popup menu", true, PopupFonts},
        {E::PopupMenuItem, "PopupMenu\\Item", Active, true, "popup menu item", true, PopupFonts},
        {E::PopupMenuSeparator, "PopupMenu\\Separator", Bitmap, true, "popup menu separator", false, NoFonts},

        {E::GroupBoxFrame, "Groupbox\\Frame", Bitmap, true, "group box, radio group", true, GroupFonts},
        {E::PanelFrame, "Panel\\Frame", Bitmap, true, "panel", true, PanelFonts},
        {E::CategoryPanelHeader, "CategoryPanelGroup\\Header", Bitmap, false, "category panel header", true, CategoryPanelFonts},
        {E::CategoryPanelChevronClosed, "CategoryPanelGroup\\ChevronClosed", Button, true, "category panel, collapsed", false, NoFonts},
        {E::CategoryPanelChevronOpened, "CategoryPanelGroup\\ChevronOpened", Button, true, "category panel, expanded", false, NoFonts},
        {E::HintFrame, "Hint\\Frame", Bitmap, true, "hint window", false, NoFonts},
    };
    // clang-format on
    return table;
}

} // namespace

// Callers such as a table test walk every element in enum order through this vector.
const std::vector<TStyleElementEntry>& StyleElements() { return Table(); }

const TStyleElementEntry& StyleElementEntry(TStyleElement element)
{
    // Filled on the first call from each row's Element. Because every enumerator has a row, no
    // slot stays null for a valid element. For example, ProgressBarHorzBar maps to the row whose
    // path is "ProgressBar\BarHorz".
    static const std::vector<const TStyleElementEntry*> byElement = [] {
        std::vector<const TStyleElementEntry*> v(StyleElementCount, nullptr);
        for (const TStyleElementEntry& e : Table())
            v[size_t(e.Element)] = &e;
        return v;
    }();
    // Indexes by the enum's value with no bounds check, so only an enumerator of TStyleElement may
    // be passed.
    return *byElement[size_t(element)];
}

TSeStyleObject* FindStyleElement(TSeStyleSource& style, const QString& path)
{
    // Walking the path, including the ">" steps, is left to builtin::FindElement.
    return builtin::FindElement(style, path);
}

TSeStyleObject* FindStyleElement(TSeStyleSource& style, TStyleElement element)
{
    const TStyleElementEntry& e = StyleElementEntry(element);
    // Table paths are ASCII literals, so reading them as Latin-1 keeps them unchanged.
    TSeStyleObject* object = FindStyleElement(style, QString::fromLatin1(e.Path));
    // An object of a class that does not inherit the entry's class is reported as missing, just
    // like one that is absent. This way painters only ever see objects they can draw.
    return object && object->InheritsFrom(e.Class()) ? object : nullptr;
}

// Example: enabled, pressed and hot together give ssPressed, while any state that is not enabled
// gives ssDisabled whatever the other flags are.
TSeState ElementState(bool enabled, bool pressed, bool hot, bool focused)
{
    if (!enabled)
        return TSeState::ssDisabled;
    if (pressed)
        return TSeState::ssPressed;
    if (hot)
        return TSeState::ssHot;
    if (focused)
        return TSeState::ssFocused;
    return TSeState::ssNormal;
}

TSeStyleFont ElementFont(TStyleElement element, TSeState state)
{
    // For an element with NoFonts, every state returns the value-initialised slot.
    const TStyleElementFonts& f = StyleElementEntry(element).Fonts;
    // Example: ElementFont(Tab, ssPressed) gives ktfTabTextActiveNormal. ssNormal, and any state
    // not listed here, take the Normal slot.
    switch (state) {
    case TSeState::ssHot: return f.Hot;
    case TSeState::ssPressed: return f.Pressed;
    case TSeState::ssFocused: return f.Focused;
    case TSeState::ssDisabled: return f.Disabled;
    default: return f.Normal;
    }
}
