// The panel, callout panel and tab styles.
#pragma once

struct Driver;

// "panelstyle" and "calloutpanelstyle", coloured rectangles from the panel parameter colours.
void WritePanelStyles(Driver& d);
// When the style has a top-level "Tabs": "tabcontrolstyle", and "tabitemstyle" from the tab
// images, with a top and a bottom form.
void WriteTabStyles(Driver& d);
