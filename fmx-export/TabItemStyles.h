// Tab item styles from the document's "Tabs" group: "Tabs\Tab" is the frame written as 'top',
// "Tabs\TabBottom" the one written as 'bottom'.
#pragma once

struct ExportContext;
class TSeStyleObject;

// The style of a tab-image object, named after it lower-cased: each frame holds the text and
// the object's "Image" icon. Nothing without a button element "Tabs\Tab". Sets LookupName.
void AddTabImageStyle(ExportContext& context, TSeStyleObject* tabObject);
// 'tabitemcustom' of desktop targets: each frame holds an icon, a glyph and the text; without
// "Tabs\TabBottom" the bottom frame is the top one turned by 180 degrees.
void AddCustomTabItemStyle(ExportContext& context);
// 'tabitemcustom' of iOS and Android: each frame holds the glyph drawn through the mask picture
// "Tabs\GlyphMask" and the text at the bottom. Nothing without the mask or "Tabs\Tab".
void AddMobileCustomTabItemStyle(ExportContext& context);
