// 'tabdotstyle', the dot of a tab control.
#pragma once

struct ExportContext;

// A two-state picture from "Tabs\Dot" when it is an active bitmap, else a flat rectangle that
// turns from the button shadow colour to the highlight colour when selected.
void AddTabDotStyle(ExportContext& context);
