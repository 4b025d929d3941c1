#include "fmx-export/StyleGenerators.h"

#include "fmx-export/BarStyles.h"
#include "fmx-export/ButtonStyles.h"
#include "fmx-export/CustomListBoxItemStyle.h"
#include "fmx-export/EditStyles.h"
#include "fmx-export/ListBoxItemStyles.h"
#include "fmx-export/ListBoxStyles.h"
#include "fmx-export/ListViewStyle.h"
#include "fmx-export/PopoverStyles.h"
#include "fmx-export/SelectionPointStyles.h"
#include "fmx-export/SwitchStyle.h"
#include "fmx-export/TabDotStyle.h"
#include "fmx-export/TabItemStyles.h"

namespace {

// Stands in for a generator that is not written yet: its styles are left out.
constexpr auto NotYetWritten = [](ExportContext&, auto&&...) {};

StyleGenerators MakeDefaultStyleGenerators()
{
    StyleGenerators g;
    g.AddButtonStyle = AddButtonStyle;
    g.AddSpeedButtonStyle = AddSpeedButtonStyle;
    g.AddBottomTextButtonStyle = NotYetWritten; // label and text buttons
    g.AddGlyphButtonStyle = NotYetWritten; // glyph buttons
    g.AddGlyphTextButtonStyle = NotYetWritten; // label and text buttons
    g.AddDropDownEditButtonStyle = NotYetWritten; // glyph buttons
    g.AddMasterButtonStyle = NotYetWritten; // tool buttons
    g.AddFixedGlowButtonStyle = NotYetWritten; // tool buttons
    g.AddGlowButtonStyle = NotYetWritten; // tool buttons
    g.AddBorderedButtonStyle = NotYetWritten; // tool buttons
    g.AddBigToolButtonStyle = NotYetWritten; // tool buttons
    g.AddSpinEditButtonStyle = AddSpinEditButtonStyle;
    g.AddLabelStyle = NotYetWritten; // label and text buttons
    g.AddActiveLabelStyle = NotYetWritten; // check boxes and active labels
    g.AddEditStyle = AddEditStyle;
    g.AddTimeEditStyle = AddTimeEditStyle;
    g.AddDateEditStyle = AddDateEditStyle;
    g.AddSelectionPointStyles = AddSelectionPointStyles;
    g.AddMagnifierGlassStyles = AddMagnifierGlassStyles;
    g.AddCheckStyle = NotYetWritten; // check boxes and active labels
    g.AddListCheckBoxStyle = AddListCheckBoxStyle;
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
    static const StyleGenerators generators = MakeDefaultStyleGenerators();
    return generators;
}
