/*
 * Writes the FireMonkey list box item styles and their headers and footers, for a mobile or a
 * desktop target. Each public function first adds the search box and label styles, then four item
 * styles (left, right, bottom and no detail) and the header styles, all through one
 * StyleTextWriter on the context's Lines. An item style opens a TLayout root with its group
 * backgrounds, then writes check box, glyph, icon, texts and accessories; each text takes its font
 * from a named element, else from the list item font. Family picks the backgrounds, the glyph, one
 * accessory width and whether detail texts fade; IsAndroidPlatform changes some sizes and margins.
 */
#include "fmx-export/ListBoxItemStyles.h"

#include "fmx-export/ExportContext.h"
#include "fmx-export/ExportDriver.h"
#include "fmx-export/Formatters.h"
#include "fmx-export/ListItemParts.h"
#include "fmx-export/PictureLines.h"
#include "fmx-export/ScaledLines.h"
#include "fmx-export/StandardStyleLines.h"
#include "fmx-export/SearchBoxStyles.h"
#include "graphics/Font.h"
#include "style-engine/StyleBitmap.h"
#include "style-engine/StyleSource.h"
#include "style-engine/StyleTables.h"

#include <initializer_list>

namespace {

// Chooses the background and glyph writers, the left detail's accessory width and whether detail
// texts fade.
enum class Family { Mobile, Desktop };

using Lines = std::initializer_list<const char*>;

// The fallback font for texts whose font element is missing, and the font of the plain footer.
const TFont& ListItemFont(const ExportContext& c)
{
    return *c.StyleSource.Fonts()->GetFont(TSeStyleFont::ktfListItemTextNormal);
}

// ---------------------------------------------------------------------------------------------
// Item parts

struct Accessory {
    const char* Path;
    const char* StyleName;
    // When true, the Width written is the caller's detailWidth instead of 30.
    bool Detail; // its width is the caller's
};
// Table order is output order: more, check mark, then detail.
const Accessory Accessories[] = {
    {"ListBox\\AccessoryMore", "accessorymore", false},
    {"ListBox\\AccessoryCheckMark", "accessorycheckmark", false},
    {"ListBox\\AccessoryDetail", "accessorydetail", true},
};

// The three accessories of an item, each from its active bitmap; a missing one is left out.
void WriteListItemAccessories(StyleTextWriter& w, ExportContext& c, int detailWidth)
{
    for (const Accessory& a : Accessories) {
        // A path that is missing or is not an active bitmap is skipped.
        const auto* accessory = DynamicCast<TSeActiveBitmap>(GetStyleObject(c, a.Path));
        if (!accessory)
            continue;
        SetLookupName(c, *accessory->Bitmap());
        auto object = w.Object("TActiveStyleObject");
        w.Str("StyleName", QLatin1String(a.StyleName));
        w.Bool("HitTest", false);
        w.Bool("Visible", false);
        w.Int("Height", 44);
        // Only the detail accessory varies: the left detail style passes 30 on desktop and 40 on
        // mobile, every other style 40.
        w.Int("Width", a.Detail ? detailWidth : 30);
        w.Ident("Align", "MostRight");
        WritePictureLines(w, c, *accessory);
        w.Ident("ActiveTrigger", "Selected");
        // The selected look comes from the active link's rectangle, switched by the Selected
        // trigger.
        w.Rect("ActiveRect", accessory->ActiveBitmap()->Rect());
        StandardLines::WriteScaledLinesFor(w, "TActiveStyleObject",
                                           [&](TStringList& lines) { WriteScaledBitmapRects(accessory, lines); });
    }
}

void WriteListItemCheckBox(StyleTextWriter& w, const ExportContext& c)
{
    auto check = w.Object("TCheckBox");
    w.Str("StyleName", "check");
    // A StyleLookup line is written only when the context names exactly "listcheckbox"; any other
    // value writes none.
    if (c.ListCheckBoxStyle == QLatin1String("listcheckbox"))
        w.Str("StyleLookup", c.ListCheckBoxStyle);
    w.Bool("Visible", false);
    w.Ident("Align", "MostLeft");
    w.Bool("CanFocus", false);
    w.Bool("DisableFocusEffect", true);
    w.Int("Height", 44);
    // Android gets a narrower box (25) with the gap on its left; other platforms a 30-wide box
    // with the gap on its right.
    if (IsAndroidPlatform(c)) {
        w.Int("Width", 25);
        w.Int("Margins.Left", 10);
    } else {
        w.Int("Width", 30);
        w.Int("Margins.Right", 5);
    }
}

enum class Placement { Inner, Outer };

void WriteListItemIcon(StyleTextWriter& w, Placement placement)
{
    auto icon = w.Object("TImage");
    w.Str("StyleName", "icon");
    w.Ident("Align", "MostLeft");
    w.Int("Height", 44);
    w.Bool("HitTest", false);
    // Only an outer icon, written in the item root rather than in a cell, gets Position.X = 20.
    if (placement == Placement::Outer)
        w.Int("Position.X", 20);
    w.Bool("Visible", false);
    w.Int("Width", 44);
}

// The texts of an item.
struct ItemText {
    const char* StyleName;
    const char* Align;
    // The style path of the element whose font the text takes; a missing element falls back to
    // ListItemFont.
    const char* FontPath;
    // Adds anchors on all four sides; only the right detail style's main text sets it.
    bool Anchors = false;
    // Detail texts of desktop items are faded when their font element is missing.
    bool FadeWithoutFont = false;
};

void WriteListItemText(StyleTextWriter& w, const ExportContext& c, const ItemText& t, Lines tail)
{
    const TSeStyleObject* element = GetStyleObject(c, t.FontPath);
    // Both colour lines and the font lines derive from this one font.
    const TFont& font = element ? *element->Font() : ListItemFont(c);
    const QString color = ColorToAlphaIdent(font.Color());
    auto text = w.Object("TActiveStyleTextObject");
    w.Str("StyleName", QLatin1String(t.StyleName));
    w.Ident("Align", t.Align);
    w.Bool("WordWrap", false);
    w.Ident("Trimming", "Character");
    if (t.Anchors)
        w.Ident("Anchors", "[akLeft, akTop, akRight, akBottom]");
    w.Ident("Color", color);
    // When the list item has no highlight colour the selected text keeps its normal colour;
    // otherwise it takes the selected list item font's colour.
    w.Ident("ActiveColor", ListItemHasNoHighlightColor(c)
                               ? color
                               : FontColorToIdent(c.StyleSource, TSeStyleFont::ktfListItemTextSelected));
    w.Ident("ActiveTrigger", "Selected");
    w.Ident("Font.Size", FontSizeToStr(c, font));
    w.Ident("Font.Style", FontStyleToStr(font));
    // The tail lines are written as given, after the font lines and in order, so their spacing
    // ("Margins.Left= 10" against "Margins.Left = 10") passes through unchanged.
    for (const char* line : tail)
        w.Line(QLatin1String(line));
    // Example: a desktop right detail style with no "ListBox\DetailText" element writes its detail
    // text at opacity 0.6; the mobile one does not.
    if (t.FadeWithoutFont && !element)
        w.Float("Opacity", 0.6);
}

// ---------------------------------------------------------------------------------------------
// Item styles

void WriteBackgrounds(StyleTextWriter& w, ExportContext& c, Family family)
{
    if (family == Family::Mobile)
        WriteMobileGroupItemBackgrounds(w, c);
    else
        WriteDesktopGroupItemBackgrounds(w, c);
}

void WriteGlyph(StyleTextWriter& w, Family family)
{
    if (family == Family::Mobile)
        WriteMobileItemGlyph(w);
    else
        WriteDesktopItemGlyph(w);
}

// The root of an item style with its backgrounds; the caller writes the rest and closes it.
StyleTextWriter::ObjectScope OpenItemStyle(StyleTextWriter& w, ExportContext& c, Family family, const char* name,
                                           bool positioned = false)
{
    // Every item style starts this way; the returned scope keeps the root open while the caller
    // writes inside it.
    auto root = w.Object("TLayout");
    w.Str("StyleName", QLatin1String(name));
    w.Bool("DesignVisible", false);
    // Only the left detail style asks for a fixed position, 458 by 335.
    if (positioned) {
        w.Int("Position.X", 458);
        w.Int("Position.Y", 335);
    }
    WriteBackgrounds(w, c, family);
    return root;
}

StyleTextWriter::ObjectScope OpenArea(StyleTextWriter& w)
{
    auto area = w.Object("TGridLayout");
    w.Str("StyleName", "area");
    w.Bool("HitTest", false);
    w.Ident("Align", "Client");
    w.Int("ItemWidth", -1);
    return area;
}

void WriteLeftDetail(StyleTextWriter& w, ExportContext& c, Family family)
{
    const bool desktop = family == Family::Desktop;
    auto root = OpenItemStyle(w, c, family, "listboxitemleftdetail", true);
    auto area = OpenArea(w);
    {
        auto cell = w.Object("TLayout");
        WriteListItemCheckBox(w, c);
        // Only the desktop left detail style has a glyph; the mobile one goes from check box
        // straight to icon.
        if (desktop)
            WriteDesktopItemGlyph(w);
        WriteListItemIcon(w, Placement::Inner);
        // Here the main text is trailing-aligned with its font from "ListBox\DetailText2", while
        // the detail below is leading-aligned with "ListBox\BasicText2".
        WriteListItemText(w, c, {"text", "Client", "ListBox\\DetailText2"},
                          {"HitTest = False", "HorzTextAlign = Trailing", "Margins.Left= 10", "Margins.Top= 1",
                           "Margins.Right= 5", "Margins.Bottom= 1"});
    }
    auto cell = w.Object("TLayout");
    WriteListItemText(w, c, {"detail", "Client", "ListBox\\BasicText2", false, desktop},
                      {"HitTest = False", "HorzTextAlign = Leading", "Margins.Top= 1", "Margins.Right= 10",
                       "Margins.Bottom= 1"});
    WriteListItemAccessories(w, c, desktop ? 30 : 40);
}

void WriteRightDetail(StyleTextWriter& w, ExportContext& c, Family family)
{
    auto root = OpenItemStyle(w, c, family, "listboxitemrightdetail");
    auto area = OpenArea(w);
    {
        auto cell = w.Object("TLayout");
        WriteListItemCheckBox(w, c);
        WriteGlyph(w, family);
        WriteListItemIcon(w, Placement::Inner);
        // Only this text carries anchors; its tail also fixes a size of 237 by 43 and a position
        // of (3,1).
        WriteListItemText(w, c, {"text", "Client", "ListBox\\BasicText", true},
                          {"Height = 43", "HitTest = False", "HorzTextAlign = Leading", "Margins.Left = 10",
                           "Margins.Top = 1", "Margins.Right = 10", "Margins.Bottom = 1", "Position.X = 3",
                           "Position.Y = 1", "Width = 237"});
    }
    auto cell = w.Object("TLayout");
    // The trailing-aligned detail fades on desktop when "ListBox\DetailText" is missing.
    WriteListItemText(w, c, {"detail", "Client", "ListBox\\DetailText", false, family == Family::Desktop},
                      {"HitTest = False", "HorzTextAlign = Trailing", "Margins.Top = 1", "Margins.Right = 10",
                       "Margins.Bottom = 1"});
    WriteListItemAccessories(w, c, 40);
}

void WriteBottomDetail(StyleTextWriter& w, ExportContext& c, Family family)
{
    const bool android = IsAndroidPlatform(c);
    auto root = OpenItemStyle(w, c, family, "listboxitembottomdetail");
    // Unlike the left and right detail styles, the accessories come first here, and the parts sit
    // directly in the root with no area grid.
    WriteListItemAccessories(w, c, 40);
    WriteListItemCheckBox(w, c);
    WriteGlyph(w, family);
    WriteListItemIcon(w, Placement::Outer);
    const ItemText text {"text", "Client", "ListBox\\BasicText"};
    // The two branches differ only in the text's top margin, 0 on Android and 1 elsewhere.
    if (android)
        WriteListItemText(w, c, text,
                          {"Height = 20", "HitTest = False", "HorzTextAlign = Leading", "Margins.Left = 10",
                           "Margins.Top = 0", "Margins.Right = 10", "Margins.Bottom =  0", "Position.X = 3",
                           "Position.Y = 1", "Width = 221"});
    else
        WriteListItemText(w, c, text,
                          {"Height = 20", "HitTest = False", "HorzTextAlign = Leading", "Margins.Left = 10",
                           "Margins.Top = 1", "Margins.Right = 10", "Margins.Bottom = 0", "Position.X = 3",
                           "Position.Y = 1", "Width = 221"});
    const ItemText detail {"detail", "Bottom", "ListBox\\BottomDetailText", false, family == Family::Desktop};
    // On Android the detail is 19 high with bottom margin 1; elsewhere 17 high with bottom margin
    // 4.
    if (android)
        WriteListItemText(w, c, detail,
                          {"HitTest = False", "HorzTextAlign = Leading", "Height = 19", "Margins.Left = 10",
                           "Margins.Top = 0", "Margins.Right = 10", "Margins.Bottom = 1", "Position.X = 9",
                           "Position.Y = 1", "Width = 18"});
    else
        WriteListItemText(w, c, detail,
                          {"HitTest = False", "HorzTextAlign = Leading", "Height = 17", "Margins.Left = 10",
                           "Margins.Top = 0", "Margins.Right = 10", "Margins.Bottom = 4", "Position.X = 9",
                           "Position.Y = 1", "Width = 18"});
}

void WriteNoDetail(StyleTextWriter& w, ExportContext& c, Family family)
{
    auto root = OpenItemStyle(w, c, family, "listboxitemnodetail");
    WriteListItemAccessories(w, c, 40);
    WriteListItemCheckBox(w, c);
    WriteGlyph(w, family);
    WriteListItemIcon(w, Placement::Outer);
    // The area here is a plain TLayout with a size and position, not the TGridLayout of OpenArea.
    auto area = w.Object("TLayout");
    w.Str("StyleName", "area");
    w.Ident("Align", "Client");
    w.Int("Height", 45);
    w.Int("Position.X", 20);
    w.Int("Width", 227);
    WriteListItemText(w, c, {"text", "Client", "ListBox\\BasicText"},
                      {"Height = 43", "HitTest = False", "HorzTextAlign = Leading", "Margins.Left= 10",
                       "Margins.Top= 1", "Margins.Right= 10", "Margins.Bottom= 1", "Position.X = 3", "Position.Y = 1",
                       "Width = 221"});
}

// ---------------------------------------------------------------------------------------------
// Headers

// The picture of a header object.
void WriteHeaderBackground(StyleTextWriter& w, ExportContext& c, const TSeBitmapObject& header)
{
    // LookupName is set from the header's image before the picture lines that use it.
    SetLookupName(c, *header.Bitmap());
    auto background = w.Object("TStyleObject");
    w.Str("StyleName", "background");
    w.Ident("Align", "Contents");
    WritePictureLines(w, c, header);
    // Written straight into c.Lines, the list the writer appends to, so the scaled margins land
    // inside the open background object.
    WriteScaledMargins(&header, c.Lines);
}

// The shadow of a header text: beneath and to the right for the bottom alignments, else above
// and to the left. Offsets are negated as numbers.
void WriteHeaderShadow(StyleTextWriter& w, const TSeStyleObject& shadow)
{
    // Only the two bottom alignments count as bottom; every other TextAlign takes the negated
    // offsets.
    const bool bottom
        = shadow.TextAlign() == TSeTextAlign::taBottomCenter || shadow.TextAlign() == TSeTextAlign::taBottomRight;
    const int64_t top = shadow.MarginTop();
    const int64_t left = shadow.MarginLeft();
    w.Bool("ShadowVisible", true);
    w.Ident("Shadow.Color", ColorToAlphaIdent(shadow.Font()->Color()));
    // Example: margins top 1 and left 2 give offsets X 2, Y 1 for a bottom alignment and X -2, Y
    // -1 otherwise; the int64 copies keep the negation from overflowing.
    w.Int("Shadow.Offset.Y", bottom ? top : -top);
    w.Int("Shadow.Offset.X", bottom ? left : -left);
}

// The font and colour of a header text: its "Text" element, else the list item font in the
// button text colour.
struct HeaderFont {
    const TFont* Font;
    QString Color;
};

HeaderFont HeaderFontOf(const ExportContext& c, const TSeStyleObject* header)
{
    if (const TSeStyleObject* text = ExportDriver::Find(header, "Text"))
        return {text->Font(), ColorToAlphaIdent(text->Font()->Color())};
    // Without a "Text" element the colour comes from the system button text colour at full
    // opacity.
    return {&ListItemFont(c), SysColorToAlphaIdent(c.StyleSource, clBtnText, 1.0f)};
}

// The order in which the text's line groups are written; None writes no text at all, and F also
// writes Font.Style regardless of the platform tag.
enum class TextOrder { None, P, G, F };

struct MobileHeader {
    const char* StyleName;
    const char* Path;
    TextOrder Order;
    // When true, a header without a picture gets a plain rectangle background; the footer gets
    // none.
    bool RectangleBackground;
};
// Output order of the mobile header styles.
const MobileHeader MobileHeaders[] = {
    {"listboxplainheader", "ListBox\\PlainHeader", TextOrder::P, true},
    {"listboxgroupheader", "ListBox\\GroupHeader", TextOrder::G, true},
    {"listboxheader", "ListBox\\Header", TextOrder::None, true},
    {"listboxfooter", "ListBox\\Footer", TextOrder::F, false},
};

void WriteMobileHeaderText(StyleTextWriter& w, const ExportContext& c, const MobileHeader& h,
                           const TSeStyleObject* header, bool upperCase)
{
    // A "ContentMargins" child supplies the four margins as separate lines; otherwise platform
    // defaults apply.
    const TSeStyleObject* margins = ExportDriver::Find(header, "ContentMargins");
    const HeaderFont font = HeaderFontOf(c, header);
    const auto marginLines = [&] {
        if (margins) {
            w.Line(QStringLiteral("Margins.Left= ") + QString::number(margins->MarginLeft()));
            w.Line(QStringLiteral("Margins.Top= ") + QString::number(margins->MarginTop()));
            w.Line(QStringLiteral("Margins.Right= ") + QString::number(margins->MarginRight()));
            w.Line(QStringLiteral("Margins.Bottom= ") + QString::number(margins->MarginBottom()));
        } else if (IsAndroidPlatform(c)) {
            w.RectText("Margins", QStringLiteral("(10,1,10,2)"));
            w.Ident("VertTextAlign", "Trailing");
        } else {
            w.RectText("Margins", QStringLiteral("(10,1,10,1)"));
        }
    };
    const auto upperCaseLine = [&] {
        if (upperCase)
            w.Ident("CharCase", "ecUpperCase");
    };
    const auto fontLines = [&] {
        w.Ident("Align", "Client");
        w.Bool("WordWrap", false);
        w.Ident("Trimming", "Character");
        w.Ident("Color", font.Color);
        w.Ident("Font.Size", FontSizeToStr(c, *font.Font));
        if (h.Order == TextOrder::F || HasPlatformTag(c.StyleSource, QStringLiteral("[DEFINEFONTSTYLES]")))
            w.Ident("Font.Style", FontStyleToStr(*font.Font));
        w.Bool("HitTest", false);
    };

    auto area = w.Object("TLayout");
    w.Str("StyleName", "area");
    w.Ident("Align", "Client");
    w.Int("Height", 45);
    w.Int("Position.X", 20);
    w.Int("Width", 227);
    auto text = w.Object("TStyleTextObject");
    w.Str("StyleName", "text");
    // P writes margins, case, font lines, alignment and width; G writes font lines and alignment
    // first, then case, margins and width; F writes font lines, case and margins only.
    if (h.Order == TextOrder::P) {
        marginLines();
        upperCaseLine();
        fontLines();
        w.Ident("HorzTextAlign", "Leading");
        w.Int("Width", 221);
    } else {
        fontLines();
        if (h.Order == TextOrder::G)
            w.Ident("HorzTextAlign", "Leading");
        upperCaseLine();
        marginLines();
        if (h.Order == TextOrder::G)
            w.Int("Width", 221);
    }
    if (const TSeStyleObject* shadow = ExportDriver::Find(header, "TextShadow"))
        WriteHeaderShadow(w, *shadow);
}

void WriteMobileHeader(StyleTextWriter& w, ExportContext& c, const MobileHeader& h)
{
    TSeStyleObject* header = GetStyleObject(c, h.Path);
    const auto* picture = DynamicCast<TSeBitmapObject>(header);
    // The height of the header's image rectangle, 0 without a picture element.
    const int64_t height = picture ? LinkHeight(*picture->Bitmap()) : 0;
    // Upper case needs a text, a picture element and the "[UPPERCASE]" tag in its Params.
    const bool upperCase = h.Order != TextOrder::None && picture && ExportDriver::HasTag(picture->Params(), "[UPPERCASE]");
    auto root = w.Object("TLayout");
    w.Str("StyleName", QLatin1String(h.StyleName));
    w.Bool("DesignVisible", false);
    // Example: no picture, or a zero-height image, gives FixedHeight = 25.
    w.Int("FixedHeight", height != 0 ? height : 25);
    // The picture wins; the rectangle is written only for table entries that ask for it.
    if (picture) {
        WriteHeaderBackground(w, c, *picture);
    } else if (h.RectangleBackground) {
        auto background = w.Object("TRectangle");
        w.Str("StyleName", "background");
        w.Ident("Align", "Contents");
        w.Ident("Fill.Color", SysColorToAlphaIdent(c.StyleSource, clBtnFace, 1.0f));
        w.Int("Height", 45);
        w.Ident("Sides", "[Bottom]");
        w.Ident("Stroke.Color", SysColorToAlphaIdent(c.StyleSource, clBtnShadow, 1.0f));
        w.Int("Width", 247);
    }
    if (h.Order != TextOrder::None)
        WriteMobileHeaderText(w, c, h, header, upperCase);
}

// The text of a desktop header: with a shadow when the header has a "TextShadow".
void WriteDesktopHeaderText(StyleTextWriter& w, const ExportContext& c, const TSeStyleObject* header,
                            const QString& color, const TFont& font)
{
    const TSeStyleObject* shadow = ExportDriver::Find(header, "TextShadow");
    auto area = w.Object("TLayout");
    w.Str("StyleName", "area");
    w.Ident("Align", "Client");
    // With a shadow the text is a TStyleTextObject followed by WriteHeaderShadow's lines; without
    // one, a plain TText.
    auto text = w.Object(shadow ? "TStyleTextObject" : "TText");
    w.Str("StyleName", "text");
    w.Ident("Align", "Client");
    w.Ident("Color", color);
    w.Ident("Font.Size", FontSizeToStr(c, font));
    // Font.Style depends on the platform tag here, unlike the mobile footer, which always writes
    // it.
    if (HasPlatformTag(c.StyleSource, QStringLiteral("[DEFINEFONTSTYLES]")))
        w.Ident("Font.Style", FontStyleToStr(font));
    w.Bool("HitTest", false);
    w.Ident("HorzTextAlign", "Leading");
    w.Line(QStringLiteral("Margins.Left= 5"));
    w.Line(QStringLiteral("Margins.Top= 1"));
    w.Line(QStringLiteral("Margins.Right= 5"));
    w.Line(QStringLiteral("Margins.Bottom= 1"));
    if (shadow)
        WriteHeaderShadow(w, *shadow);
}

struct DesktopHeader {
    const char* StyleName;
    Lines Paths;
    bool Text;
};

// Written only when the first of the paths that names an object names a picture.
bool WriteDesktopHeader(StyleTextWriter& w, ExportContext& c, const DesktopHeader& h)
{
    const auto* header = DynamicCast<TSeBitmapObject>(GetFirstStyleObject(c, h.Paths));
    // Returning false lets the caller write a replacement, as the footer does.
    if (!header)
        return false;
    auto root = w.Object("TLayout");
    w.Str("StyleName", QLatin1String(h.StyleName));
    // Written straight into c.Lines, the writer's list, so the fixed size lines follow the root's
    // StyleName.
    WriteFixedSize(c.Lines, *header);
    w.Bool("DesignVisible", false);
    WriteHeaderBackground(w, c, *header);
    if (h.Text) {
        const HeaderFont font = HeaderFontOf(c, header);
        WriteDesktopHeaderText(w, c, header, font.Color, *font.Font);
    }
    return true;
}

void WritePlainFooter(StyleTextWriter& w, const ExportContext& c)
{
    auto root = w.Object("TLayout");
    w.Str("StyleName", "listboxfooter");
    w.Bool("DesignVisible", false);
    auto area = w.Object("TLayout");
    w.Str("StyleName", "area");
    w.Ident("Align", "Client");
    const TFont& font = ListItemFont(c);
    auto text = w.Object("TText");
    w.Str("StyleName", "text");
    w.Ident("Align", "Client");
    // The text is the window text colour at 70% opacity, in the list item font.
    w.Ident("Color", SysColorToAlphaIdent(c.StyleSource, clWindowText, 0.7f));
    w.Ident("Font.Size", FontSizeToStr(c, font));
    if (HasPlatformTag(c.StyleSource, QStringLiteral("[DEFINEFONTSTYLES]")))
        w.Ident("Font.Style", FontStyleToStr(font));
    w.Bool("HitTest", false);
    w.Ident("HorzTextAlign", "Leading");
    w.Line(QStringLiteral("Margins.Left= 5"));
    w.Line(QStringLiteral("Margins.Top= 1"));
    w.Line(QStringLiteral("Margins.Right= 5"));
    w.Line(QStringLiteral("Margins.Bottom= 1"));
}

} // namespace

void AddMobileListBoxItemStyles(ExportContext& context)
{
    ExportContext& c = context;
    // The search box, search edit and label styles come before the item styles, each writing to
    // the same context.
    AddMobileSearchBoxStyle(c);
    AddSearchEditBoxStyle(c);
    AddMobileLabelStyles(c);
    StyleTextWriter w(c.Lines);
    WriteLeftDetail(w, c, Family::Mobile);
    WriteRightDetail(w, c, Family::Mobile);
    WriteBottomDetail(w, c, Family::Mobile);
    WriteNoDetail(w, c, Family::Mobile);
    // Each table header is written even without its element: a default height of 25 and, except
    // for the footer, a rectangle background.
    for (const MobileHeader& header : MobileHeaders)
        WriteMobileHeader(w, c, header);
}

void AddDesktopListBoxItemStyles(ExportContext& context)
{
    ExportContext& c = context;
    // Windows modern targets get the modern search box; every other desktop target the desktop
    // one.
    if (IsWindowsModernPlatform(c))
        AddModernSearchBoxStyle(c);
    else
        AddDesktopSearchBoxStyle(c);
    AddDesktopLabelStyles(c);
    StyleTextWriter w(c.Lines);
    // Desktop item styles are written in the reverse order of the mobile ones.
    WriteNoDetail(w, c, Family::Desktop);
    WriteBottomDetail(w, c, Family::Desktop);
    WriteRightDetail(w, c, Family::Desktop);
    WriteLeftDetail(w, c, Family::Desktop);
    WriteDesktopHeader(w, c, {"listboxplainheader", {"ListBox\\PlainHeader", "Header\\Section"}, true});
    // The group header falls back to the plain header and then to the header section when its own
    // element is missing.
    WriteDesktopHeader(w, c,
                       {"listboxgroupheader", {"ListBox\\GroupHeader", "ListBox\\PlainHeader", "Header\\Section"}, true});
    // The list box header has no text, only its picture and fixed size.
    WriteDesktopHeader(w, c, {"listboxheader", {"ListBox\\Header"}, false});
    // A footer without a "ListBox\Footer" picture becomes the plain text footer.
    if (!WriteDesktopHeader(w, c, {"listboxfooter", {"ListBox\\Footer"}, true}))
        WritePlainFooter(w, c);
}
