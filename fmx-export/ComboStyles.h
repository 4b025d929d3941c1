// Standard styles of drop-down and value-entry controls: the combo edit, the combo box, the
// frameless list, the drop-down list's frame, the number box and the popup box.
#pragma once

struct Driver;
struct ExportContext;
class StyleTextWriter;
class QString;

// "comboeditstyle", "comboboxstyle", "transparentlistboxstyle", "combopopupstyle",
// "numberboxstyle", "popupboxstyle".
void WriteComboStyles(Driver& d);

// A column on the right holding the popup box's small up and down triangles in the colour
// Fill; when Animated, each fades to the button's hot text colour under the mouse and to its
// focused text colour while focused.
void WriteUpDownArrows(StyleTextWriter& w, const ExportContext& context, const QString& fill, bool animated);
