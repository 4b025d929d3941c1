// The style generators as the export driver sees them: one entry per generator that the driver
// calls, each an operation on the running export that appends whole style objects to its lines.
// The driver calls them only through this table, so a test can stand in for any of them.
#pragma once

#include <QString>
#include <functional>

struct ExportContext;
class TSeStyleObject;
class TSeBitmapObject;
class TSeButtonObject;
class TSeTextObject;

struct StyleGenerators {
    template <class... Args> using Generator = std::function<void(ExportContext&, Args...)>;
    using Object = TSeStyleObject*;
    using Bitmap = TSeBitmapObject*;
    using Button = TSeButtonObject*;
    using Text = TSeTextObject*;
    using Name = const QString&;

    // Buttons. Face, Text, Shadow, Glow, StyleName, OwnerName, WriteLabelStyle.
    Generator<Button, Text, Text, Object, Name, Name, bool> AddButtonStyle;
    // Face, Text, Shadow, Glow, StyleName, WriteLabelStyle, ShowText.
    Generator<Button, Text, Text, Object, Name, bool, bool> AddSpeedButtonStyle;
    // Face, Text, StyleName.
    Generator<Button, Text, Name> AddBottomTextButtonStyle;
    // Face, Glyph, GlyphGlow, StyleName.
    Generator<Button, Button, Object, Name> AddGlyphButtonStyle;
    // Face, Glyph, Text, Shadow, Glow, GlyphGlow, StyleName, WriteLabelStyle, ShowText.
    Generator<Button, Button, Text, Text, Object, Object, Name, bool, bool> AddGlyphTextButtonStyle;
    // Button, Glyph, GlyphGlow, StyleName.
    Generator<Button, Button, Object, Name> AddDropDownEditButtonStyle;
    // Button, Glyph, Text, StyleName.
    Generator<Button, Button, Text, Name> AddMasterButtonStyle;
    // Face, StyleName.
    Generator<Bitmap, Name> AddFixedGlowButtonStyle;
    Generator<Bitmap, Name> AddGlowButtonStyle;
    // Face, StyleName, Side (1 left end, 2 right end, else both), Width (0 for none).
    Generator<Button, Name, int, int> AddBorderedButtonStyle;
    // Face, StyleName.
    Generator<Button, Name> AddBigToolButtonStyle;
    Generator<> AddSpinEditButtonStyle;

    // Texts and labels. Label, StyleName.
    Generator<Object, Name> AddLabelStyle;
    Generator<Text, Name> AddActiveLabelStyle;

    // Edits. Frame, Bitmap element, StyleName, OwnerName.
    Generator<Object, Bitmap, Name, Name> AddEditStyle;
    Generator<Object, Bitmap, Name, Name> AddTimeEditStyle;
    Generator<Object, Bitmap, Name, Name> AddDateEditStyle;
    Generator<> AddSelectionPointStyles;
    // The selection-point children of the edit-like style being written (mobile targets).
    Generator<> WriteSelectionPoints;
    Generator<> AddMagnifierGlassStyles;

    // Check boxes, switches, track and progress bars.
    Generator<Object> AddCheckStyle;
    Generator<> AddListCheckBoxStyle;
    // The hidden check-box pictures 'checkboxunchecked' and 'checkboxchecked' as children of
    // the style being written.
    Generator<> WriteCheckBoxImages;
    Generator<Object, Name> AddSwitchStyle;
    // Track bar, StyleName, IsCustom.
    Generator<Object, Name, bool> AddTrackBarStyle;
    Generator<Object, Name> AddProgressBarStyle;

    // Panels, popovers, tabs.
    Generator<Bitmap, Name> AddPanelStyle;
    Generator<> AddPopoverStyle;
    Generator<> AddMultiViewStyles;
    Generator<> AddTabDotStyle;
    Generator<Object> AddTabImageStyle;
    Generator<> AddCustomTabItemStyle;
    Generator<> AddMobileCustomTabItemStyle;

    // Lists. List box, Text, StyleName, ItemStyleName.
    Generator<Object, Text, Name, Name> AddListBoxStyle;
    // Item face, Text, StyleName, OwnerName.
    Generator<Button, Text, Name, Name> AddListBoxItemStyle;
    Generator<> AddMobileListBoxItemStyles;
    Generator<> AddDesktopListBoxItemStyles;
    Generator<> AddListViewStyle;
};

// The generators of this program, every entry filled.
const StyleGenerators& DefaultStyleGenerators();
