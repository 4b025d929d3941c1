#include "fmx-export/StyleGenerators.h"

#include "fmx-export/ButtonStyles.h"
#include "fmx-export/CheckStyles.h"
#include "fmx-export/GlyphButtonStyles.h"
#include "fmx-export/TextButtonStyles.h"
#include "fmx-export/ToolButtonStyles.h"

namespace {

// Stands in for a generator that is not written yet: its styles are left out.
constexpr auto NotYetWritten = [](ExportContext&, auto&&...) {};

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
    g.AddSpinEditButtonStyle = NotYetWritten; // edits
    g.AddLabelStyle = AddLabelStyle;
    g.AddActiveLabelStyle = AddActiveLabelStyle;
    g.AddEditStyle = NotYetWritten; // edits
    g.AddTimeEditStyle = NotYetWritten; // edits
    g.AddDateEditStyle = NotYetWritten; // edits
    g.AddSelectionPointStyles = NotYetWritten; // selection points and magnifier
    g.AddMagnifierGlassStyles = NotYetWritten; // selection points and magnifier
    g.WriteSelectionPoints = NotYetWritten; // selection points and magnifier
    g.AddCheckStyle = AddCheckStyle;
    g.AddListCheckBoxStyle = NotYetWritten; // list boxes
    g.WriteCheckBoxImages = NotYetWritten; // list view
    g.AddSwitchStyle = NotYetWritten; // switch
    g.AddTrackBarStyle = NotYetWritten; // panels and bars
    g.AddProgressBarStyle = NotYetWritten; // panels and bars
    g.AddPanelStyle = NotYetWritten; // panels and bars
    g.AddPopoverStyle = NotYetWritten; // popover and multiview
    g.AddMultiViewStyles = NotYetWritten; // popover and multiview
    g.AddTabDotStyle = NotYetWritten; // tab dot
    g.AddTabImageStyle = NotYetWritten; // tab items
    g.AddCustomTabItemStyle = NotYetWritten; // tab items
    g.AddMobileCustomTabItemStyle = NotYetWritten; // tab items
    g.AddListBoxStyle = NotYetWritten; // list boxes
    g.AddListBoxItemStyle = NotYetWritten; // custom list box items
    g.AddMobileListBoxItemStyles = NotYetWritten; // list box items
    g.AddDesktopListBoxItemStyles = NotYetWritten; // desktop list box items
    g.AddListViewStyle = NotYetWritten; // list view
    return g;
}

} // namespace

const StyleGenerators& DefaultStyleGenerators()
{
    static const StyleGenerators generators = MakeDefaultStyleGenerators();
    return generators;
}
