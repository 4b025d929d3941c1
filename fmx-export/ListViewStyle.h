// 'listviewstyle': a container of the colours, fonts and hidden pictures a list view takes
// from its style.
#pragma once

struct ExportContext;

// The whole 'listviewstyle' object, from the "ListBox" elements, the list item, delete and add
// item buttons, the font table and the style's colours; a missing element gives its default or
// leaves its resource out. Sets LookupName.
void AddListViewStyle(ExportContext& context);

// The hidden pictures 'checkboxunchecked' and 'checkboxchecked' of the list check box (else the
// check box) button elements, as children of the style the caller has open.
void WriteCheckBoxImages(ExportContext& context);
