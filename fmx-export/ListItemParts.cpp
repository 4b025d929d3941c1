/*
 * Writes the pieces that the list box item styles share into the export's lines: item label
 * layouts, static labels, named item backgrounds and a glyph placeholder. Each public twin
 * forwards to one private writer with a Family value. Mobile adds touch animation rects to
 * backgrounds and ties separators to the iOS 7 tag. Desktop always writes font styles and
 * separates group items. Each background writer sets the context's LookupName from a bitmap just
 * before writing that bitmap's picture lines, and writes into whatever object the caller's writer
 * has open.
 */
#include "fmx-export/ListItemParts.h"

#include "fmx-export/ExportContext.h"
#include "fmx-export/ExportDriver.h"
#include "fmx-export/Formatters.h"
#include "fmx-export/PictureLines.h"
#include "fmx-export/ScaledLines.h"
#include "fmx-export/StandardStyleLines.h"
#include "graphics/Font.h"
#include "rtl/SysUtils.h"
#include "style-engine/StyleBitmap.h"
#include "style-engine/StyleSource.h"
#include "style-engine/StyleTables.h"

using ExportDriver::HasTag;

namespace {

enum class Family { Mobile, Desktop };

// Adds Addend to the font size, divides by the context's FontSizeDivisor and rounds: with a
// divisor of 1.5, size 10 and addend 2 give 12 / 1.5 = 8.
QString SizeText(const ExportContext& c, const TFont& font, int addend)
{
    return SysUtils::IntToStr(SysUtils::Round(double(int64_t(font.Size()) + addend) / c.FontSizeDivisor));
}

bool HasTargetTag(const ExportContext& c, const char* tag) { return HasPlatformTag(c.StyleSource, QLatin1String(tag)); }

// ---------------------------------------------------------------------------------------------
// Labels

struct ItemLabel {
    const char* StyleName;
    const char* Path;
    bool Detail;
};
// The detail label comes first, then the basic label; Detail picks the dimmed desktop form, and
// its absence picks the enlarged one, when the element is missing.
const ItemLabel ItemLabels[] = {
    {"listboxitemdetaillabel", "ListBox\\DetailText", true},
    {"listboxitemlabel", "ListBox\\BasicText", false},
};

void WriteItemLabel(ExportContext& c, const ItemLabel& label, Family family)
{
    const TSeStyleObject* element = GetStyleObject(c, label.Path);
    // A missing element falls back to the normal list item font of the style's font table.
    const TFont& font = element ? *element->Font() : *c.StyleSource.Fonts()->GetFont(TSeStyleFont::ktfListItemTextNormal);
    const QString color = ColorToAlphaIdent(font.Color());
    const bool desktop = family == Family::Desktop;
    StyleTextWriter w(c.Lines);
    auto layout = w.Object("TLayout");
    w.Str("StyleName", QLatin1String(label.StyleName));
    // Both object guards live to the end of the function, so the text object is written inside the
    // layout.
    auto text = w.Object("TActiveStyleTextObject");
    w.Str("StyleName", "Text");
    w.Ident("Align", "Client");
    w.Bool("Locked", true);
    // Only the desktop detail label that falls back to the table font is dimmed to 60% opacity.
    if (desktop && label.Detail && !element)
        w.Float("Opacity", 0.6);
    w.Bool("HitTest", false);
    // Likewise only the desktop basic label on the table font is enlarged, by 2 before the
    // division; every other label keeps the font size unchanged.
    w.Ident("Font.Size", SizeText(c, font, desktop && !label.Detail && !element ? 2 : 0));
    // Mobile labels write the font family only under the [DEFINEFONTS] platform tag; desktop
    // labels never write it.
    if (!desktop && HasTargetTag(c, "[DEFINEFONTS]"))
        w.Str("Font.Family", font.Name());
    // Desktop labels always carry the font style; mobile ones only under [DEFINEFONTSTYLES].
    if (desktop || HasTargetTag(c, "[DEFINEFONTSTYLES]"))
        w.Ident("Font.Style", FontStyleToStr(font));
    w.Ident("Color", color);
    // When the list item has no highlight colour, the selected text keeps the normal colour;
    // otherwise it takes the font table's selected list item colour.
    w.Ident("ActiveColor", ListItemHasNoHighlightColor(c)
                               ? color
                               : FontColorToIdent(c.StyleSource, TSeStyleFont::ktfListItemTextSelected));
    w.Ident("ActiveTrigger", "Selected");
}

// A label layout from the static text font; for every target, both family and style depend on the
// platform tags, unlike the desktop item labels.
void WriteStaticLabel(ExportContext& c, const char* styleName, int sizeAddend)
{
    const TFont& font = *c.StyleSource.Fonts()->GetFont(TSeStyleFont::ktfStaticTextNormal);
    StyleTextWriter w(c.Lines);
    auto layout = w.Object("TLayout");
    w.Str("StyleName", QLatin1String(styleName));
    auto text = w.Object("TText");
    w.Str("StyleName", "text");
    w.Ident("Align", "Client");
    w.Bool("Locked", true);
    w.Bool("HitTest", false);
    w.Ident("FontColor", FontColorToIdent(c.StyleSource, TSeStyleFont::ktfStaticTextNormal));
    w.Ident("Font.Size", SizeText(c, font, sizeAddend));
    if (HasTargetTag(c, "[DEFINEFONTS]"))
        w.Str("Font.Family", font.Name());
    if (HasTargetTag(c, "[DEFINEFONTSTYLES]"))
        w.Ident("Font.Style", FontStyleToStr(font));
}

// ---------------------------------------------------------------------------------------------
// Backgrounds

// The separator at the bottom of a background, from "ListBox\Separator": active when it is an
// active bitmap, still for other bitmap elements; Indent moves it in by 10.
void WriteSeparator(StyleTextWriter& w, ExportContext& c, bool indent)
{
    // Nothing is written unless the separator element exists and is a bitmap object.
    const auto* separator = DynamicCast<TSeBitmapObject>(GetStyleObject(c, "ListBox\\Separator"));
    if (!separator)
        return;
    SetLookupName(c, *separator->Bitmap());
    const auto* active = DynamicCast<TSeActiveBitmap>(separator);
    auto object = w.Object(active ? "TActiveStyleObject" : "TStyleObject");
    w.Bool("HitTest", false);
    if (active)
        w.Ident("ActiveTrigger", "Selected");
    w.Int("Height", LinkHeight(*separator->Bitmap()));
    w.Ident("Align", "Bottom");
    WritePictureLines(w, c, *separator);
    if (active)
        w.Rect("ActiveRect", active->ActiveBitmap()->Rect());
    if (indent)
        w.Line(QStringLiteral("Margins.Left = 10"));
    // Active separators get scaled bitmap rects through the TActiveStyleObject scaled lines; still
    // ones get only their scaled margins, added straight to the context's lines.
    if (active)
        StandardLines::WriteScaledLinesFor(w, "TActiveStyleObject",
                                           [&](TStringList& lines) { WriteScaledBitmapRects(active, lines); });
    else
        WriteScaledMargins(separator, c.Lines);
}

enum class Separator { None, Plain, Indented };

// One background of an item from an active bitmap; a group background is hidden until the
// item's place in its group shows it.
void WriteBackground(StyleTextWriter& w, ExportContext& c, const TSeActiveBitmap& picture, const QString& styleName,
                     Family family, bool group, Separator separator)
{
    SetLookupName(c, *picture.Bitmap());
    auto object = w.Object("TActiveStyleObject");
    w.Str("StyleName", styleName);
    w.Bool("HitTest", false);
    // Group backgrounds start hidden; plain ones stay visible.
    if (group)
        w.Bool("Visible", false);
    w.Ident("Align", "Contents");
    WritePictureLines(w, c, picture);
    w.Ident("ActiveTrigger", "Selected");
    w.Rect("ActiveRect", picture.ActiveBitmap()->Rect());
    // Only the mobile family adds touch animation rects for the picture.
    if (family == Family::Mobile)
        WriteTouchAnimationRects(c.StyleSource, &picture, c.Lines);
    StandardLines::WriteScaledLinesFor(w, "TActiveStyleObject",
                                       [&](TStringList& lines) { WriteScaledBitmapRects(&picture, lines); });
    // The separator is written while this background's guard is still open, so it becomes its
    // child.
    if (separator != Separator::None)
        WriteSeparator(w, c, separator == Separator::Indented);
}

bool HasIOS7Style(const TSeStyleObject* element) { return element && HasTag(element->Params(), "[IOS7STYLE]"); }

void WritePlainBackground(StyleTextWriter& w, ExportContext& c, const QString& styleName, Family family)
{
    TSeStyleObject* plain = GetStyleObject(c, "ListBox\\PlainItem");
    if (const auto* picture = DynamicCast<TSeActiveBitmap>(plain)) {
        // The plain item's separator is indented only on mobile with the [IOS7STYLE] tag;
        // otherwise it is a plain separator.
        const bool indent = family == Family::Mobile && HasIOS7Style(plain);
        WriteBackground(w, c, *picture, styleName, family, false, indent ? Separator::Indented : Separator::Plain);
        return;
    }
    // Nothing is written when the plain item exists but is not an active bitmap, on mobile, or
    // when there is no separator bitmap.
    if (plain || family == Family::Mobile || !DynamicCast<TSeBitmapObject>(GetStyleObject(c, "ListBox\\Separator")))
        return;
    // Desktop items without a plain picture still get their separator.
    auto layout = w.Object("TLayout");
    w.Str("StyleName", styleName);
    w.Bool("HitTest", false);
    w.Ident("Align", "Contents");
    WriteSeparator(w, c, false);
}

struct GroupBackground {
    const char* Path;
    const char* StyleName;
    bool Separated; // middle and top items have a separator below them
};
const GroupBackground GroupBackgrounds[] = {
    {"ListBox\\GroupItemMiddle", "background_sharp", true},
    {"ListBox\\GroupItemBottom", "background_roundbottom", false},
    {"ListBox\\GroupItemTop", "background_roundtop", true},
    {"ListBox\\GroupItemSingle", "background_roundall", false},
};

void WriteGroupBackgrounds(StyleTextWriter& w, ExportContext& c, Family family)
{
    // The separator-only background is always written first, visible, under
    // 'background_separatorbottom'.
    WritePlainBackground(w, c, QStringLiteral("background_separatorbottom"), family);
    for (const GroupBackground& g : GroupBackgrounds) {
        TSeStyleObject* element = GetStyleObject(c, g.Path);
        const QString name = QLatin1String(g.StyleName);
        const auto* picture = DynamicCast<TSeActiveBitmap>(element);
        // A group item that is missing or not an active bitmap falls back to the plain background
        // under the group's name, which is not hidden.
        if (!picture) {
            WritePlainBackground(w, c, name, family);
            continue;
        }
        // On touch targets only the iOS 7 look separates the items of a group.
        const bool separated = g.Separated && (family == Family::Desktop || HasIOS7Style(element));
        // Group separators are always indented; bottom and single items never get one.
        WriteBackground(w, c, *picture, name, family, true, separated ? Separator::Indented : Separator::None);
    }
}

void WriteItemGlyph(StyleTextWriter& w)
{
    // Fixed geometry for either family: margins of 2 on every side, 44 wide, docked MostLeft.
    auto glyph = w.Object("TGlyph");
    w.Str("StyleName", "glyphstyle");
    w.RectText("Margins", QStringLiteral("(2,2,2,2)"));
    w.Ident("Align", "MostLeft");
    w.Int("Width", 44);
}

} // namespace

void AddMobileLabelStyles(ExportContext& context)
{
    for (const ItemLabel& label : ItemLabels)
        WriteItemLabel(context, label, Family::Mobile);
}

void AddDesktopLabelStyles(ExportContext& context)
{
    // Each static label is written only when the style has no object of that name; the header
    // label gets 5 added to its size.
    if (!GetStyleObject(context, "ToolLabel"))
        WriteStaticLabel(context, "toollabel", 0);
    if (!GetStyleObject(context, "ListBoxHeaderLabel"))
        WriteStaticLabel(context, "listboxheaderlabel", 5);
    for (const ItemLabel& label : ItemLabels)
        WriteItemLabel(context, label, Family::Desktop);
}

// The twins differ only in the Family they pass; the glyph twins are identical.
void WriteMobilePlainItemBackground(StyleTextWriter& w, ExportContext& context, const QString& styleName)
{
    WritePlainBackground(w, context, styleName, Family::Mobile);
}

void WriteDesktopPlainItemBackground(StyleTextWriter& w, ExportContext& context, const QString& styleName)
{
    WritePlainBackground(w, context, styleName, Family::Desktop);
}

void WriteMobileGroupItemBackgrounds(StyleTextWriter& w, ExportContext& context)
{
    WriteGroupBackgrounds(w, context, Family::Mobile);
}

void WriteDesktopGroupItemBackgrounds(StyleTextWriter& w, ExportContext& context)
{
    WriteGroupBackgrounds(w, context, Family::Desktop);
}

void WriteMobileItemGlyph(StyleTextWriter& w) { WriteItemGlyph(w); }

void WriteDesktopItemGlyph(StyleTextWriter& w) { WriteItemGlyph(w); }
