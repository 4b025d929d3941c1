// The colour, system-colour and font panels: their sorted lists, the drawing of each item
// (swatches, and font samples on a background taken from the style), and the table writes.
#pragma once

#include "graphics/Colors.h"
#include "rtl/Types.h"
#include "style-engine/StyleTables.h"

#include <QString>
#include <array>
#include <optional>
#include <vector>

class QListWidget;
class TBitmap;
class TseBitmap;
class TSeStyleSource;

// Where a font's sample gets its background: a system colour (C1; C2 is always none here), a
// part's image link ("Object|Part|Link|Unit.Class"), or a gradient of two style colours.
struct TFontSampleInfo {
    TColor C1;
    TColor C2;
    TSeStyleColor SC1;
    TSeStyleColor SC2;
    QString Part;
};
const std::array<TFontSampleInfo, StyleFontCount>& FontSampleInfos();

// One list entry: its text and the table index it stands for.
struct TTableItem {
    QString Text;
    int Index;
};
// Sorted without regard to case.
std::vector<TTableItem> StyleColorItems();
std::vector<TTableItem> SysColorItems();       // index: position in the system-colour table
std::vector<TTableItem> StyleFontItems();      // 90: the three header-drag fonts are left out
void FillTableList(QListWidget& List, const std::vector<TTableItem>& Items, int ItemHeight);

// The colours items are drawn with.
struct TItemColors {
    TColor Highlight = clHighlight;
    TColor HighlightText = clHighlightText;
    TColor WindowText = clWindowText;
    TColor ButtonShadow = clBtnShadow;
};

// A colour item into Image (of the item's size).
void DrawColorItem(TBitmap& Image, TColor Color, const QString& Name, bool Highlighted, bool FrameHighlight,
                   const TItemColors& Colors);
// A font item: the sample "Sample Text" in the style's font Index on its background (a part's
// picture over the style's button face, or the style's colours), and the font's display name
// beside it. ListWidth is the width of the list.
void DrawFontItem(TBitmap& Image, const TSeStyleSource& Style, int Index, bool Highlighted, int ListWidth,
                  const TItemColors& Colors);

// The image and source rectangle (the link's, less the part's margins) of a sample part, or
// nothing when the text has not four fields, the object or part is missing, the part is not a
// bitmap object, the class or property is unknown or the link has no image.
struct TSamplePart {
    TseBitmap* Image;
    TRect Source;
};
std::optional<TSamplePart> ResolveSamplePart(const TSeStyleSource& Style, const QString& Part);
// The class a qualified name ("StyleAPI.TSeBitmapObject") stands for; nil when unknown.
const class TClassInfo* FindQualifiedClass(const QString& Name);

// Sets style colour Index; "Window" also recolours the client part of the "form" object.
void SetStyleColor(TSeStyleSource& Style, TSeStyleColor Index, TColor Color);
