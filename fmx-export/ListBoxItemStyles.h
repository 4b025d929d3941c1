// The styles list box items look up: four item layouts ("listboxitemleftdetail",
// "listboxitemrightdetail", "listboxitembottomdetail", "listboxitemnodetail") and four header
// and footer styles ("listboxplainheader", "listboxgroupheader", "listboxheader",
// "listboxfooter"), for touch targets and for desktop targets. The search box and item label
// styles of the list family come first.
#pragma once

struct ExportContext;

// iOS and Android.
void AddMobileListBoxItemStyles(ExportContext& context);
// Every other target: the headers only from pictures, a plain footer without one.
void AddDesktopListBoxItemStyles(ExportContext& context);
