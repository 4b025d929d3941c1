// The pieces the list box item styles share: the item label styles, the named backgrounds of an
// item (plain and in groups, each with an optional separator at its bottom) and the item's
// glyph placeholder. Each comes as twins: the mobile family for iOS and Android, the desktop
// family for other targets.
#pragma once

#include <QString>

struct ExportContext;
class StyleTextWriter;

// "listboxitemdetaillabel" and "listboxitemlabel" from the fonts of "ListBox\DetailText" and
// "ListBox\BasicText" (else the list item font).
void AddMobileLabelStyles(ExportContext& context);
// "toollabel" and "listboxheaderlabel" (unless the style has objects of those names), then
// the two item labels in their desktop form.
void AddDesktopLabelStyles(ExportContext& context);

// One background named StyleName from "ListBox\PlainItem" when it is an active bitmap; on
// desktop targets without that object a layout holding the separator alone. Children of the
// style the writer has open. Set LookupName.
void WriteMobilePlainItemBackground(StyleTextWriter& w, ExportContext& context, const QString& styleName);
void WriteDesktopPlainItemBackground(StyleTextWriter& w, ExportContext& context, const QString& styleName);

// "background_separatorbottom", "background_sharp", "background_roundbottom",
// "background_roundtop" and "background_roundall": hidden group backgrounds from the
// "ListBox\GroupItem..." active bitmaps, else the plain background under their name.
void WriteMobileGroupItemBackgrounds(StyleTextWriter& w, ExportContext& context);
void WriteDesktopGroupItemBackgrounds(StyleTextWriter& w, ExportContext& context);

// The glyph placeholder of an item ('glyphstyle'); the twins are the same.
void WriteMobileItemGlyph(StyleTextWriter& w);
void WriteDesktopItemGlyph(StyleTextWriter& w);
