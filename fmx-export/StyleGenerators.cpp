/*
 * Gathers the exported style writers into one StyleGenerators table by assigning each member the
 * matching free function from the style headers. MakeDefaultStyleGenerators builds the table, and
 * DefaultStyleGenerators keeps one copy in a function-local static that is built on the first
 * call, with initialization made thread-safe by the language. Every later call hands out that same
 * instance.
 */
#include "fmx-export/StyleGenerators.h"

#include "fmx-export/BarStyles.h"
#include "fmx-export/ButtonStyles.h"
#include "fmx-export/CheckStyles.h"
#include "fmx-export/CustomListBoxItemStyle.h"
#include "fmx-export/EditStyles.h"
#include "fmx-export/GlyphButtonStyles.h"
#include "fmx-export/ListBoxItemStyles.h"
#include "fmx-export/ListBoxStyles.h"
#include "fmx-export/ListViewStyle.h"
#include "fmx-export/PopoverStyles.h"
#include "fmx-export/SelectionPointStyles.h"
#include "fmx-export/SwitchStyle.h"
#include "fmx-export/TabDotStyle.h"
#include "fmx-export/TabItemStyles.h"
#include "fmx-export/TextButtonStyles.h"
#include "fmx-export/ToolButtonStyles.h"

namespace {

// Each assignment binds a member to the free function of the same name; members the table has that
// are not listed here keep the values a default-constructed table gives them.
StyleGenerators MakeDefaultStyleGenerators()
{
    StyleGenerators g;
    g.AddButtonStyle = AddButtonStyle;
    g.AddSpeedButtonStyle = AddSpeedButtonStyle;
    g.AddBottomTextButtonStyle = AddBottomTextButtonStyle;
    g.AddGlyphButtonStyle = AddGlyphButtonStyle;
    g.AddGlyphTextButtonStyle = AddGlyphTextButtonStyle;
    g.AddDropDownEditButtonStyle = AddDropDownEditButtonStyle;
    g.AddMasterButtonStyle = AddMasterButtonStyle;
    g.AddFixedGlowButtonStyle = AddFixedGlowButtonStyle;
    g.AddGlowButtonStyle = AddGlowButtonStyle;
    g.AddBorderedButtonStyle = AddBorderedButtonStyle;
    g.AddBigToolButtonStyle = AddBigToolButtonStyle;
    g.AddSpinEditButtonStyle = AddSpinEditButtonStyle;
    g.AddLabelStyle = AddLabelStyle;
    g.AddActiveLabelStyle = AddActiveLabelStyle;
    g.AddEditStyle = AddEditStyle;
    g.AddTimeEditStyle = AddTimeEditStyle;
    g.AddDateEditStyle = AddDateEditStyle;
    g.AddSelectionPointStyles = AddSelectionPointStyles;
    g.AddMagnifierGlassStyles = AddMagnifierGlassStyles;
    g.WriteSelectionPoints = WriteSelectionPoints;
    g.AddCheckStyle = AddCheckStyle;
    g.AddListCheckBoxStyle = AddListCheckBoxStyle;
    g.WriteCheckBoxImages = WriteCheckBoxImages;
    g.AddSwitchStyle = AddSwitchStyle;
    g.AddTrackBarStyle = AddTrackBarStyle;
    g.AddProgressBarStyle = AddProgressBarStyle;
    g.AddPanelStyle = AddPanelStyle;
    g.AddPopoverStyle = AddPopoverStyle;
    g.AddMultiViewStyles = AddMultiViewStyles;
    g.AddTabDotStyle = AddTabDotStyle;
    g.AddTabImageStyle = AddTabImageStyle;
    g.AddCustomTabItemStyle = AddCustomTabItemStyle;
    g.AddMobileCustomTabItemStyle = AddMobileCustomTabItemStyle;
    g.AddListBoxStyle = AddListBoxStyle;
    g.AddListBoxItemStyle = AddListBoxItemStyle;
    g.AddMobileListBoxItemStyles = AddMobileListBoxItemStyles;
    g.AddDesktopListBoxItemStyles = AddDesktopListBoxItemStyles;
    g.AddListViewStyle = AddListViewStyle;
    return g;
}

} // namespace

const StyleGenerators& DefaultStyleGenerators()
{
    // Built once on the first call and returned by reference afterwards; the const reference lets
    // callers read or copy the table but not change the shared one.
    static const StyleGenerators generators = MakeDefaultStyleGenerators();
    return generators;
}
