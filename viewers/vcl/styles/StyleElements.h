// The one map from a control part to the style object that paints it. Every painter file looks
// its parts up here; the table test checks each path against every built-in VCL style.
#pragma once

#include "style-engine/StyleAPI.h"
#include "style-engine/StyleTables.h"

#include <QString>
#include <cstdint>
#include <vector>

class TClassInfo;
class TSeStyleSource;

// The painted parts of the controls, grouped by the painter file that draws them.
enum class TStyleElement : uint8_t {
    // Window frame.
    Form, ToolWindow,
    // Buttons.
    PushButton, ToolButton, CheckBoxUnchecked, CheckBoxChecked, RadioButtonUnchecked, RadioButtonChecked,
    CategoryButton,
    // Edits and combo boxes.
    EditFrame, ComboBoxFrame, ComboBoxButton,
    // Scroll bars.
    ScrollBarLeftButton, ScrollBarRightButton, ScrollBarUpButton, ScrollBarDownButton, ScrollBarHorzTrack,
    ScrollBarVertTrack, ScrollBarHorzThumb, ScrollBarVertThumb,
    // Track and progress bars.
    TrackBarHorzTrack, TrackBarHorzTrackHot, TrackBarVertTrack, TrackBarVertTrackHot, TrackBarHorzThumb,
    TrackBarVertThumb, ProgressBarHorzFrame, ProgressBarVertFrame, ProgressBarHorzBar, ProgressBarVertBar,
    // Items: lists, trees, headers, tabs.
    ListFrame, ListItem, HeaderSection, TabPane, Tab,
    // Bars and menus.
    StatusBarFrame, StatusBarPanel, StatusBarGripper, ToolBarFrame, MenuBarFrame, MenuBarItem, PopupMenuFrame,
    PopupMenuItem, PopupMenuSeparator,
    // Panels and groups.
    GroupBoxFrame, PanelFrame, CategoryPanelHeader, CategoryPanelChevronClosed, CategoryPanelChevronOpened,
    HintFrame,
};
constexpr int StyleElementCount = int(TStyleElement::HintFrame) + 1;

// A state font of an element: the table slot its text takes in each state (normal when a
// state has none of its own).
struct TStyleElementFonts {
    TSeStyleFont Normal, Hot, Pressed, Focused, Disabled;
};

struct TStyleElementEntry {
    TStyleElement Element;
    // A document path ("Button\Face"), optionally followed by names searched below it in turn,
    // each after a ">" ("Edit\Frame>bitmap"): the path syntax of the built-in styles' table.
    const char* Path;
    // The least class the painter needs (a derived class qualifies).
    const TClassInfo* (*Class)();
    // Whether the element is drawn with its children (an arrow inside a button) or alone (a
    // frame whose items the painter draws itself).
    bool WithChildren;
    // The control it paints, for messages and tests.
    const char* Control;
    bool HasFonts;
    TStyleElementFonts Fonts;
};

const std::vector<TStyleElementEntry>& StyleElements();
const TStyleElementEntry& StyleElementEntry(TStyleElement element);

// The object a path names in Style; nil when a step finds nothing.
TSeStyleObject* FindStyleElement(TSeStyleSource& style, const QString& path);
// The object of an element, nil when the style lacks it or it is of a class the painter
// cannot draw.
TSeStyleObject* FindStyleElement(TSeStyleSource& style, TStyleElement element);

// The state a style object is drawn in for a control's state: disabled before pressed before
// hot before focused.
TSeState ElementState(bool enabled, bool pressed, bool hot, bool focused);
// The font slot of an element's text in a state.
TSeStyleFont ElementFont(TStyleElement element, TSeState state);
