/*
 * Writes FMX style text into the context's lines: a list check box style built from the
 * "ListCheckbox" pictures, and a list box style (background, content, scroll bars, hidden header
 * and footer) followed by a separate item style. AddListCheckBoxStyle stores the check box style
 * name in the context, and WriteItemStyle reads it to decide whether item check boxes look that
 * style up, so the check box style has to be added first. AddListBoxStyle sets ColorFilling on the
 * context, which chooses a filled rectangle over a picture for the background. The nesting of
 * written objects follows the scopes that w.Object returns.
 */
#include "fmx-export/ListBoxStyles.h"

#include "fmx-export/ExportContext.h"
#include "fmx-export/ExportDriver.h"
#include "fmx-export/Formatters.h"
#include "fmx-export/ImageResources.h"
#include "fmx-export/ParameterObjects.h"
#include "fmx-export/PictureLines.h"
#include "fmx-export/ScaledLines.h"
#include "fmx-export/StandardStyleLines.h"
#include "graphics/Font.h"
#include "rtl/SysUtils.h"
#include "style-engine/StyleBitmap.h"
#include "style-engine/StyleSource.h"
#include "style-engine/StyleTables.h"

#include <algorithm>

namespace {

// Written as the check box style's StyleName and stored in ListCheckBoxStyle; WriteItemStyle
// compares the stored value against it.
const QString ListCheckBoxName = QStringLiteral("listcheckbox");

// ---------------------------------------------------------------------------------------------
// List check box

// The unchecked pictures, and the checked ones as the active state. The hot pictures only of
// button elements.
void WriteCheckPictures(StyleTextWriter& w, const TSeBitmapObject& unchecked, const TSeStyleObject* checked)
{
    // Only button objects carry a hot picture; any other element gives null, so no HotRect lines
    // are written for it.
    const auto hotOf = [](const TSeStyleObject& element) -> const TseBitmapLink* {
        const auto* button = DynamicCast<TSeButtonObject>(&element);
        return button ? button->BitmapHot() : nullptr;
    };
    w.Rect("SourceRect", unchecked.Bitmap()->Rect());
    w.Ident("WrapMode", TileStyleToWrapMode(unchecked));
    w.Ident("MarginWrapMode", BorderTileStyleToWrapMode(unchecked));
    if (const TseBitmapLink* hot = hotOf(unchecked))
        w.Rect("HotRect", hot->Rect());
    // Each scaled sibling repeats the same properties with its suffix s appended to the property
    // names.
    ForEachScaledSibling<TSeBitmapObject>(&unchecked, [&](const TSeBitmapObject& scaled, const QString& s) {
        w.Rect(QStringLiteral("SourceRect") + s, scaled.Bitmap()->Rect());
        if (const TseBitmapLink* hot = hotOf(scaled))
            w.Rect(QStringLiteral("HotRect") + s, hot->Rect());
    });
    // When the checked element is missing or is not a bitmap object, only the unchecked lines are
    // written.
    const auto* active = DynamicCast<TSeBitmapObject>(checked);
    if (!active)
        return;
    w.Rect("ActiveRect", active->Bitmap()->Rect());
    if (const TseBitmapLink* hot = hotOf(*active))
        w.Rect("ActiveHotRect", hot->Rect());
    ForEachScaledSibling<TSeBitmapObject>(active, [&](const TSeBitmapObject& scaled, const QString& s) {
        w.Rect(QStringLiteral("ActiveRect") + s, scaled.Bitmap()->Rect());
        if (const TseBitmapLink* hot = hotOf(scaled))
            w.Rect(QStringLiteral("ActiveHotRect") + s, hot->Rect());
    });
}

// ---------------------------------------------------------------------------------------------
// List box

struct TextColors {
    QString Normal, Selected;
};

// With a text object, the normal and selected colours come from its font and hot font; without
// one, from the style's list item font colours.
TextColors ColorsOf(const ExportContext& c, const TSeStyleObject& listBox, const TSeTextObject* text)
{
    TextColors colors;
    if (text) {
        colors = {ColorToAlphaIdent(text->Font()->Color()), ColorToAlphaIdent(text->FontHot()->Color())};
    } else {
        colors = {FontColorToIdent(c.StyleSource, TSeStyleFont::ktfListItemTextNormal),
                  FontColorToIdent(c.StyleSource, TSeStyleFont::ktfListItemTextSelected)};
    }
    // An "Item" element tagged [NOHIGHLIGHTCOLOR] makes the selected colour equal the normal one,
    // so item text keeps its colour when selected.
    const TSeStyleObject* item = ExportDriver::Find(&listBox, "Item");
    if (item && ExportDriver::HasTag(item->Params(), "[NOHIGHLIGHTCOLOR]"))
        colors.Selected = colors.Normal;
    return colors;
}

bool HasRectAnimation(const TSeStyleObject& item)
{
    // A substring search over the whole Params text, so the tag counts wherever it appears.
    return item.Params().contains(QStringLiteral("[RECTANIMATION]")); // letter case counts
}

// The background; the caller writes what it holds and closes it.
StyleTextWriter::ObjectScope OpenBackground(StyleTextWriter& w, ExportContext& c, const TSeStyleObject& listBox,
                                            const TSeBitmapObject* frame, const QString& styleName)
{
    // In this branch frame may be null. The rectangle takes the "Frame" element's colour, or the
    // window system colour when the list box has no Frame.
    if (c.ColorFilling) {
        const TSeStyleObject* ownFrame = ExportDriver::Find(&listBox, "Frame");
        auto background = w.Object("TRectangle");
        w.Str("StyleName", "background");
        w.Bool("HitTest", false);
        w.Ident("Align", "Contents");
        w.Ident("Fill.Color", ownFrame ? ColorToAlphaIdent(ownFrame->Color())
                                       : SysColorToAlphaIdent(c.StyleSource, clWindow, 1.0f));
        w.Ident("Stroke.Kind", "None");
        return background;
    }
    // Outside colour filling, frame is dereferenced, so the caller must pass a picture;
    // AddListBoxStyle returns earlier when it has none.
    SetLookupName(c, *frame->Bitmap());
    auto background = w.Object("TStyleObject");
    w.Str("StyleName", "background");
    w.Bool("HitTest", false);
    // The touch targets' own list box fills its control.
    const bool mobile = IsMobileTarget(c);
    // The name is compared in lower case, so "ListBoxStyle" on a touch target also gets no
    // padding; every other case gets 2 on each side.
    if (!(mobile && SysUtils::LowerCase(styleName) == QLatin1String("listboxstyle")))
        w.RectText("Padding", QStringLiteral("(2,2,2,2)"));
    w.Ident("Align", "Contents");
    WritePictureLines(w, c, *frame);
    WriteScaledMargins(frame, c.Lines);
    return background;
}

// Fills the background: a clipping content layout holding the list selection, then the scroll bars
// and the hidden header and footer layouts.
void WriteBackgroundChildren(StyleTextWriter& w, ExportContext& c, const TSeStyleObject& listBox)
{
    {
        auto content = w.Object("TLayout");
        w.Str("StyleName", "content");
        w.Ident("Align", "Client");
        w.Bool("ClipChildren", true);
        StandardLines::WriteListSelection(w, c, ExportDriver::Find(&listBox, "Item"), 1.0f, true);
    }
    StandardLines::WriteScrollBarBlock(w, c, StandardLines::ScrollBarCursor::Default);
    StandardLines::WriteHiddenLayout(w, "header", "Top");
    StandardLines::WriteHiddenLayout(w, "footer", "Bottom");
}

// ---------------------------------------------------------------------------------------------
// Item style

const char* const ArrowPath[] = {
    "0400000000000000000000000000000001000000000000000000803F01000000",
    "0000803F0000003F030000000000000000000000}",
};
const char* const CheckMarkPath[] = {
    "070000000000000056D9524391AE2C4301000000927666436502164301000000",
    "9F3983432B7C3C43010000009E9AA64382D2B442010000006F1CB04375A4D142",
    "0100000026DF8243263F67430300000056D9524391AE2C43}",
};

// Writes the opening line and then each chunk unchanged; the closing brace comes only from the end
// of the last chunk, so every path array must end with "}".
template <size_t N> void WritePathData(StyleTextWriter& w, const char* const (&data)[N])
{
    w.Line(QStringLiteral("Data.Path = {"));
    for (const char* line : data)
        w.Line(QLatin1String(line));
}

// A drawn accessory that takes the selected colour with its item.
template <size_t N>
void WriteDrawnPath(StyleTextWriter& w, const char* const (&data)[N], int size, const TextColors& colors)
{
    // The path is square, size by size, and the colour animation nested in it switches Fill.Color
    // between the normal and selected colours on the IsSelected triggers.
    auto path = w.Object("TPath");
    w.Ident("Align", "Center");
    WritePathData(w, data);
    w.Ident("Fill.Color", colors.Normal);
    w.Int("Height", size);
    w.Bool("HitTest", false);
    w.Ident("Stroke.Kind", "None");
    w.Int("Width", size);
    auto animation = w.Object("TColorAnimation");
    w.Ident("Duration", "0.000200000009499490");
    w.Str("Trigger", "IsSelected=true");
    w.Str("TriggerInverse", "IsSelected=false");
    w.Ident("StartValue", colors.Normal);
    w.Ident("StopValue", colors.Selected);
    w.Str("PropertyName", "Fill.Color");
}

// A shaded disc with an arrow in it.
void WriteDetailDisc(StyleTextWriter& w, const ExportContext& c)
{
    // A 16 by 16 ellipse shaded from the highlight colour to the face colour, holding a 5 by 6
    // arrow in the button text colour, shifted by a left margin of 2.
    const TSeStyleSource& s = c.StyleSource;
    auto disc = w.Object("TEllipse");
    w.Ident("Align", "Center");
    w.Bool("HitTest", false);
    w.Int("Width", 16);
    w.Int("Height", 16);
    w.Ident("Stroke.Color", SysColorToAlphaIdent(s, clBtnShadow, 1.0f));
    w.Ident("Fill.Kind", "Gradient");
    w.Line(QStringLiteral("Fill.Gradient.Points = <"));
    ColorItems points;
    points[0] = {SysColorToAlphaIdent(s, clBtnHighlight, 1.0f), QStringLiteral("0")};
    points[1] = {SysColorToAlphaIdent(s, clBtnFace, 1.0f), QStringLiteral("1")};
    // Two gradient points are written into the context's lines after the opening line above.
    WriteGradientPoints(c.Lines, points, 2);
    w.Int("Stroke.Thickness", 1);
    auto arrow = w.Object("TPath");
    w.Ident("Align", "Center");
    WritePathData(w, ArrowPath);
    w.Ident("Fill.Color", SysColorToAlphaIdent(s, clBtnText, 1.0f));
    w.Int("Height", 6);
    w.Bool("HitTest", false);
    w.Ident("Stroke.Kind", "None");
    w.Int("Width", 5);
    w.Line(QStringLiteral("Margins.Left= 2"));
}

// The fallback shape that is drawn when the style has no picture for an accessory.
enum class Drawn { Arrow, CheckMark, Disc };

// Ties an accessory's StyleName to the picture path looked up in the style and to its fallback
// shape.
struct ItemAccessory {
    const char* StyleName;
    const char* Path;
    Drawn Shape;
};
// Every item style writes these accessories in this order.
const ItemAccessory ItemAccessories[] = {
    {"accessorymore", "ListBox\\AccessoryMore", Drawn::Arrow},
    {"accessorycheckmark", "ListBox\\AccessoryCheckMark", Drawn::CheckMark},
    {"accessorydetail", "ListBox\\AccessoryDetail", Drawn::Disc},
};

// Each accessory is a hidden 22 by 44 layout at the far right. The item shows it by its StyleName.
void WriteAccessory(StyleTextWriter& w, ExportContext& c, const ItemAccessory& a, const TextColors& colors)
{
    auto layout = w.Object("TLayout");
    w.Str("StyleName", QLatin1String(a.StyleName));
    w.Ident("Align", "MostRight");
    w.Int("Height", 44);
    w.Bool("Visible", false);
    w.Int("Width", 22);
    // A picture counts only as an active bitmap; it then switches to its active rectangle when the
    // item is selected.
    if (const auto* picture = DynamicCast<TSeActiveBitmap>(GetStyleObject(c, a.Path))) {
        SetLookupName(c, *picture->Bitmap());
        auto object = w.Object("TActiveStyleObject");
        w.Bool("HitTest", false);
        w.Int("Width", LinkWidth(*picture->Bitmap()));
        w.Int("Height", LinkHeight(*picture->Bitmap()));
        w.Ident("Align", "Center");
        WritePictureLines(w, c, *picture);
        w.Ident("ActiveTrigger", "Selected");
        w.Rect("ActiveRect", picture->ActiveBitmap()->Rect());
        StandardLines::WriteScaledLinesFor(w, "TActiveStyleObject",
                                           [&](TStringList& lines) { WriteScaledBitmapRects(picture, lines); });
        // Returning here keeps the drawn fallback from being written as well.
        return;
    }
    switch (a.Shape) {
    case Drawn::Arrow:
        // The arrow is drawn 8 by 8 and the check mark 12 by 12, both in the item's text colours.
        WriteDrawnPath(w, ArrowPath, 8, colors);
        break;
    case Drawn::CheckMark:
        WriteDrawnPath(w, CheckMarkPath, 12, colors);
        break;
    case Drawn::Disc:
        WriteDetailDisc(w, c);
        break;
    }
}

// Writes the item layout: a picture background only when "Item" is an active bitmap tagged
// [RECTANIMATION], then the glyph, the text, a hidden check box and the three accessories.
void WriteItemStyle(StyleTextWriter& w, ExportContext& c, const TSeStyleObject& listBox, const QString& name,
                    const TextColors& colors)
{
    auto style = w.Object("TLayout");
    w.Str("StyleName", name);
    const auto* item = DynamicCast<TSeActiveBitmap>(ExportDriver::Find(&listBox, "Item"));
    if (item && HasRectAnimation(*item)) {
        SetLookupName(c, *item->Bitmap());
        auto background = w.Object("TActiveStyleObject");
        w.Bool("HitTest", false);
        w.Ident("Align", "Contents");
        WritePictureLines(w, c, *item);
        w.Ident("ActiveTrigger", "Selected");
        w.Rect("ActiveRect", item->ActiveBitmap()->Rect());
        // Writes the touch animation rectangles straight into the context's lines, inside the open
        // background object.
        WriteTouchAnimationRects(c.StyleSource, item, c.Lines);
        StandardLines::WriteScaledLinesFor(w, "TActiveStyleObject",
                                           [&](TStringList& lines) { WriteScaledBitmapRects(item, lines); });
    }
    {
        auto glyph = w.Object("TGlyph");
        w.Str("StyleName", "glyphstyle");
        w.RectText("Margins", QStringLiteral("(2,1,2,1)"));
        w.Int("Width", 16);
        w.Ident("Align", "Left");
    }
    {
        auto text = w.Object("TActiveStyleTextObject");
        w.Str("StyleName", "text");
        w.Ident("Align", "Client");
        w.RectText("Margins", QStringLiteral("(3,1,3,1)"));
        w.Bool("HitTest", false);
        w.Ident("HorzTextAlign", "Leading");
        WriteFontLines(c, *c.StyleSource.Fonts()->GetFont(TSeStyleFont::ktfListItemTextNormal), w.Indent());
        w.Bool("WordWrap", false);
        // The text switches between the normal and selected colours on the Selected trigger.
        w.Ident("Color", colors.Normal);
        w.Ident("ActiveColor", colors.Selected);
        w.Ident("ActiveTrigger", "Selected");
    }
    {
        auto check = w.Object("TCheckBox");
        w.Str("StyleName", "check");
        // ListCheckBoxStyle holds this name only when AddListCheckBoxStyle found an unchecked
        // picture in this context; otherwise it is empty and the check box keeps its default look.
        if (c.ListCheckBoxStyle == ListCheckBoxName)
            w.Str("StyleLookup", c.ListCheckBoxStyle);
        w.Ident("Align", "Left");
        w.Int("Width", 20);
        w.Bool("Visible", false);
        w.Bool("IsChecked", false);
        w.Bool("CanFocus", false);
        w.Bool("DisableFocusEffect", true);
    }
    for (const ItemAccessory& a : ItemAccessories)
        WriteAccessory(w, c, a, colors);
}

} // namespace

void AddListCheckBoxStyle(ExportContext& context)
{
    ExportContext& c = context;
    // Cleared first, so a name from an earlier call does not survive when the unchecked picture is
    // missing.
    c.ListCheckBoxStyle.clear();
    const auto* unchecked = DynamicCast<TSeBitmapObject>(GetStyleObject(c, "ListCheckbox\\Unchecked"));
    if (!unchecked)
        return;
    c.ListCheckBoxStyle = ListCheckBoxName;
    // The lookup name set here is the one written as SourceLookup below.
    SetLookupName(c, *unchecked->Bitmap());
    const int64_t width = LinkWidth(*unchecked->Bitmap());
    StyleTextWriter w(c.Lines);
    auto style = w.Object("TLayout");
    w.Str("StyleName", ListCheckBoxName);
    w.Bool("DesignVisible", false);
    auto box = w.Object("TLayout");
    w.Ident("Align", "Left");
    // The outer layout is at least 18 wide: a 14 wide picture gives 18, a 24 wide picture gives
    // 24.
    w.Int("Width", std::max<int64_t>(18, width));
    auto check = w.Object("TCheckStyleObject");
    w.Str("StyleName", "background");
    w.Ident("Align", "Center");
    w.Bool("Locked", true);
    w.Bool("HitTest", false);
    w.Int("Width", width);
    w.Int("Height", LinkHeight(*unchecked->Bitmap()));
    w.Str("SourceLookup", c.LookupName);
    // When no checked picture exists, the style has only the unchecked rectangles.
    WriteCheckPictures(w, *unchecked, GetStyleObject(c, "ListCheckbox\\Checked"));
    w.Ident("ActiveTrigger", "Checked");
    WriteFocusEffect(c.StyleSource, c.Lines, GetStyleObject(c, "ListCheckbox"), nullptr);
}

// Writes nothing when listBox is null, or when there is no bitmap frame and colour filling is off.
// ColorFilling has already been updated on the context even then.
void AddListBoxStyle(ExportContext& context, TSeStyleObject* listBox, TSeTextObject* text, const QString& styleName,
                     const QString& itemStyleName)
{
    if (!listBox)
        return;
    ExportContext& c = context;
    c.ColorFilling = listBox->Params().contains(QStringLiteral("[COLORFILLING]")); // letter case counts
    const TextColors colors = ColorsOf(c, *listBox, text);
    TSeStyleObject* frame = ExportDriver::Find(listBox, "Frame");
    // A "bitmap" child of the frame, when present, replaces the frame as the picture source.
    if (TSeStyleObject* bitmap = ExportDriver::Find(frame, "bitmap"))
        frame = bitmap;
    const auto* picture = DynamicCast<TSeBitmapObject>(frame);
    if (!picture && !c.ColorFilling)
        return;

    const QString name = StyleNameOr(styleName, *listBox);
    StyleTextWriter w(c.Lines);
    {
        auto style = w.Object("TLayout");
        w.Str("StyleName", name);
        w.Ident("Align", "Contents");
        WriteFocusEffect(c.StyleSource, c.Lines, c.StyleSource.GetObjectByName(listBox->Name()), listBox);
        {
            auto brush = w.Object("TBrushObject");
            w.Str("StyleName", "AlternatingRowBackground");
            // A colour from the context's alternating item setting wins; when it gives an empty
            // string, the style's alternating row colour is used.
            const QString alternating = ParamsColorValue(c.AlternatingItemColor);
            w.Ident("Brush.Color",
                    alternating.isEmpty()
                        ? StyleColorToAlphaIdent(c.StyleSource, TSeStyleColor::ktsAlternatingRowBackground, 1.0f)
                        : alternating);
        }
        // The background closes at the end of this block, inside the list box layout, and the
        // layout closes with it. So the item style below is written as a separate style, not
        // inside the list box.
        auto background = OpenBackground(w, c, *listBox, picture, styleName);
        WriteBackgroundChildren(w, c, *listBox);
    }
    // With no item style name, a list box named "ListBox" gives "listboxitem"; a given name is
    // only lowered, so "MyItem" gives "myitem".
    const QString itemName = itemStyleName.isEmpty() ? SysUtils::LowerCase(listBox->Name()) + QStringLiteral("item")
                                                     : SysUtils::LowerCase(itemStyleName);
    WriteItemStyle(w, c, *listBox, itemName, colors);
}
