/*
 * Writes the group box style and, in one pass, the color list box item, tree view, tree view item
 * and tree view expander styles into the context's Lines. Style objects come from the Driver by
 * name, and the Driver also says whether the target is mobile. An object opened while another's
 * guard is still in scope is written inside it. ColorFilling is set from the list box's Params
 * just before the tree view style reads it, and ListCheckBoxStyle decides whether item check boxes
 * get a StyleLookup. The expander style is written last, although the tree view item already names
 * it.
 */
#include "fmx-export/TreeViewStyles.h"

#include "fmx-export/ImageResources.h"
#include "fmx-export/ScaledLines.h"
#include "fmx-export/StandardStyleLines.h"
#include "rtl/SysUtils.h"
#include "style-engine/StyleBitmap.h"
#include "style-engine/StyleTables.h"

using namespace ExportDriver;
using namespace StandardLines;
using SysUtils::IntToStr;

namespace {

// The caption row of the mobile group box; shadowed when the style has a text shadow.
void WriteMobileGroupBoxCaption(StyleTextWriter& w, Driver& d)
{
    ExportContext& c = d.C;
    // Whether this object exists decides both the object type and the extra shadow lines.
    TSeStyleObject* shadow = d.Get("Groupbox\\TextShadow");
    auto text = w.Object(shadow ? "TStyleTextObject" : "TText");
    w.Str("StyleName", QStringLiteral("text"));
    w.Bool("Locked", true);
    w.Ident("Align", "Client");
    w.Ident("HorzTextAlign", "Center");
    w.Bool("HitTest", false);
    w.Ident("FontColor", FontColor(c, TSeStyleFont::ktfGroupBoxTextNormal));
    WriteFont(w, c, TSeStyleFont::ktfGroupBoxTextNormal);
    w.Str("Text", QStringLiteral("Groupbox"));
    w.Bool("WordWrap", false);
    if (!shadow)
        return;
    w.Bool("ShadowVisible", true);
    w.Ident("Shadow.Color", ColorToAlphaIdent(shadow->Font()->Color()));
    // Below the caption for the bottom alignments, above and to the left otherwise.
    const bool below = shadow->TextAlign() == TSeTextAlign::taBottomCenter
                       || shadow->TextAlign() == TSeTextAlign::taBottomRight;
    // Example: a top-left shadow with both margins at 1 writes -1 for Y and for X. A bottom-centre
    // shadow writes 1 and 1, which moves it right as well as down.
    const auto offset = [&](int32_t value) { return below ? IntToStr(value) : NegatedIntToStr(value); };
    w.Ident("Shadow.Offset.Y", offset(shadow->MarginTop()));
    w.Ident("Shadow.Offset.X", offset(shadow->MarginLeft()));
}

void WriteMobileGroupBox(StyleTextWriter& w, Driver& d, TSeBitmapObject& frame)
{
    {
        // Its block closes first, so the caption bar is a sibling of the background rather than
        // its child.
        auto background = w.Object("TStyleObject");
        w.Str("StyleName", QStringLiteral("background"));
        w.Ident("Align", "Contents");
        w.Bool("Locked", true);
        w.Bool("HitTest", false);
        WriteImageBlock(w, d.C, frame);
    }
    auto bar = w.Object("TLayout");
    w.Ident("Align", "Top");
    // The caption bar is 24 pixels high on Android and 20 on other mobile platforms; the caption
    // is written inside it.
    w.Int("Height", IsAndroidPlatform(d.C) ? 24 : 20);
    WriteMobileGroupBoxCaption(w, d);
}

void WriteDesktopGroupBox(StyleTextWriter& w, Driver& d, TSeBitmapObject& frame)
{
    ExportContext& c = d.C;
    TSeStyleObject* padding = d.Get("Groupbox\\Padding");
    // The padding is written on the group box layout itself, before any child opens. Without a
    // Groupbox\Padding object it is 2, 8, 2, 2.
    if (padding) {
        w.Int("Padding.Left", padding->MarginLeft());
        w.Int("Padding.Top", padding->MarginTop());
        w.Int("Padding.Right", padding->MarginRight());
        w.Int("Padding.Bottom", padding->MarginBottom());
    } else {
        w.RectText("Padding", QStringLiteral("(2,8,2,2)"));
    }
    auto background = w.Object("TStyleObject");
    w.Str("StyleName", QStringLiteral("background"));
    w.Ident("Align", "Client");
    w.Bool("Locked", true);
    w.Bool("HitTest", false);
    WriteImageBlock(w, c, frame);
    // Opened while the background is still in scope, so the caption is a child of the frame
    // picture.
    auto text = w.Object("TText");
    w.Str("StyleName", QStringLiteral("text"));
    // The position that follows takes X from the padding's text margin and Y from its negated top
    // margin: text margin 15 and top 8 give (15,-8), the same point used when there is no padding.
    w.Bool("Locked", true);
    // On the frame's top edge, raised by the top padding.
    w.Str("Position.Point", padding ? QStringLiteral("(%1,%2)").arg(IntToStr(padding->TextMarginLeft()),
                                                                    NegatedIntToStr(padding->MarginTop()))
                                    : QStringLiteral("(15,-8)"));
    w.RectText("Margins", QStringLiteral("(1,2,1,0)"));
    w.Bool("ClipParent", true);
    w.Bool("HitTest", false);
    w.Bool("AutoSize", true);
    w.Ident("FontColor", FontColor(c, TSeStyleFont::ktfGroupBoxTextNormal));
    WriteFont(w, c, TSeStyleFont::ktfGroupBoxTextNormal);
    w.Str("Text", QStringLiteral("Groupbox"));
    w.Bool("WordWrap", false);
}

// The check box of the list items; it looks up "listcheckbox" once that style is written.
void WriteItemCheckBox(StyleTextWriter& w, const ExportContext& c)
{
    w.Str("StyleName", QStringLiteral("check"));
    // The comparison is exact; any other value leaves the check box with no StyleLookup.
    if (c.ListCheckBoxStyle == QLatin1String("listcheckbox"))
        w.Str("StyleLookup", c.ListCheckBoxStyle);
    w.Ident("Align", "Left");
}

void WriteItemText(StyleTextWriter& w, ExportContext& c)
{
    w.Str("StyleName", QStringLiteral("text"));
    w.Ident("Align", "Client");
    w.Bool("HitTest", false);
    w.Ident("HorzTextAlign", "Leading");
    WriteFont(w, c, TSeStyleFont::ktfListItemTextNormal);
    w.Bool("WordWrap", false);
    w.Ident("Color", FontColor(c, TSeStyleFont::ktfListItemTextNormal));
    w.Ident("ActiveColor", FontColor(c, TSeStyleFont::ktfListItemTextSelected));
    w.Ident("ActiveTrigger", "Selected");
}

void WriteColorListBoxItemStyle(StyleTextWriter& w, Driver& d)
{
    ExportContext& c = d.C;
    auto layout = w.Object("TLayout");
    w.Str("StyleName", QStringLiteral("colorlistboxitemstyle"));
    auto* item = As<TSeActiveBitmap>(d.Get("Listbox\\Item"));
    // The tag counts only as written, in upper case.
    if (item && item->Params().contains(QLatin1String("[RECTANIMATION]"))) {
        auto picture = w.Object("TActiveStyleObject");
        w.Bool("HitTest", false);
        w.Ident("Align", "Contents");
        WriteImageLines(w, c, *item);
        w.Ident("ActiveTrigger", "Selected");
        // The active rect comes from the item's active bitmap and is shown while the item is
        // Selected. The scaled lines that follow are written under the same object type.
        w.Rect("ActiveRect", item->ActiveBitmap()->Rect());
        WriteScaledLinesFor(w, "TActiveStyleObject", [&](TStringList& lines) { WriteScaledBitmapRects(item, lines); });
    }
    {
        auto text = w.Object("TActiveStyleTextObject");
        w.RectText("Margins", QStringLiteral("(3,1,3,1)"));
        WriteItemText(w, c);
    }
    {
        auto check = w.Object("TCheckBox");
        WriteItemCheckBox(w, c);
        w.Int("Width", 20);
        // This check box is written hidden and unchecked; the tree view item's check box has no
        // Visible line.
        w.Bool("Visible", false);
        w.Bool("IsChecked", false);
        w.Bool("CanFocus", false);
        w.Bool("DisableFocusEffect", true);
    }
    auto swatch = w.Object("TRectangle");
    w.Str("StyleName", QStringLiteral("color"));
    w.Ident("Align", "Left");
    w.Str("Position.Point", QStringLiteral("(22,2)"));
    w.Bool("Locked", true);
    w.Int("Width", 16);
    w.RectText("Margins", QStringLiteral("(2,2,2,2)"));
    w.Bool("HitTest", false);
    w.Ident("Stroke.Color", c.PanelBorderColor);
}

void WriteTreeViewStyle(StyleTextWriter& w, Driver& d, TSeBitmapObject* frameImage)
{
    ExportContext& c = d.C;
    auto layout = w.Object("TLayout");
    w.Str("StyleName", QStringLiteral("treeviewstyle"));
    WriteFocusEffect(c.StyleSource, w.Lines(), d.Get("Listbox"), nullptr);
    {
        auto brush = w.Object("TBrushObject");
        w.Str("StyleName", QStringLiteral("AlternatingRowBackground"));
        w.Ident("Brush.Color", c.AlternatingItemColor);
    }
    // ColorFilling must be set before this call, because it chooses between a filled rectangle and
    // the frame picture.
    auto background = w.Object(c.ColorFilling ? "TRectangle" : "TStyleObject");
    w.Str("StyleName", QStringLiteral("background"));
    w.Bool("HitTest", false);
    if (c.ColorFilling) {
        w.Bool("Locked", true);
        w.Ident("Align", "Contents");
        const TSeStyleObject* frame = d.Get("ListBox\\Frame");
        // Without a list box frame object, the fill falls back to the system window colour at full
        // alpha.
        w.Ident("Fill.Color", frame ? ColorToAlphaIdent(frame->Color())
                                    : SysColorToAlphaIdent(c.StyleSource, clWindow, 1.0f));
        w.Ident("Stroke.Kind", "None");
    } else {
        w.RectText("Padding", QStringLiteral("(2,2,2,2)"));
        w.Bool("Locked", true);
        w.Ident("Align", "Contents");
        // The caller returns before this function when frameImage is null and ColorFilling is
        // false, so this branch always has a frame image.
        WriteImageBlock(w, c, *frameImage);
    }
    {
        auto content = w.Object("TLayout");
        w.Str("StyleName", QStringLiteral("content"));
        w.Ident("Align", "Client");
        w.Bool("ClipChildren", true);
        WriteListSelection(w, c, GetStyleObject(c, "Listbox\\Item"), 0.5f, false);
    }
    // Written after the content block closes but while the background is still open, so the scroll
    // bars sit inside the background, beside the content.
    WriteScrollBarBlock(w, c, ScrollBarCursor::Default);
}

void WriteTreeViewItemStyle(StyleTextWriter& w, ExportContext& c)
{
    auto layout = w.Object("TLayout");
    w.Str("StyleName", QStringLiteral("treeviewitemstyle"));
    {
        auto expander = w.Object("TSpeedButton");
        w.Str("StyleName", QStringLiteral("button"));
        w.Ident("Align", "Left");
        w.Int("Width", 15);
        w.RectText("Margins", QStringLiteral("(3,3,3,3)"));
        // Names the style that WriteTreeViewExpanderButtonStyle writes after this one.
        w.Str("StyleLookup", QStringLiteral("treeviewexpanderbuttonstyle"));
    }
    auto row = w.Object("TLayout");
    w.Ident("Align", "Contents");
    // The 20-pixel left margin keeps the row to the right of the 15-pixel expander button.
    w.RectText("Margins", QStringLiteral("(20,0,0,0)"));
    {
        auto check = w.Object("TCheckBox");
        WriteItemCheckBox(w, c);
        w.Int("Width", IsMobileTarget(c) ? 35 : IsWindowsModernPlatform(c) ? 25 : 20);
        w.Bool("IsChecked", false);
        w.Bool("CanFocus", false);
        w.Bool("DisableFocusEffect", true);
    }
    {
        auto glyph = w.Object("TGlyph");
        w.Str("StyleName", QStringLiteral("glyphstyle"));
        w.RectText("Margins", QStringLiteral("(2,1,2,1)"));
        w.Int("Width", 16);
        w.Ident("Align", "Left");
    }
    // Opened after the glyph block closes, so the text is the row's last child and fills the room
    // that the check box and glyph leave.
    auto text = w.Object("TActiveStyleTextObject");
    w.Bool("Locked", true);
    WriteItemText(w, c);
}

// One of the expander's two marks; the expanded one is hidden at first.
void WriteExpanderMark(StyleTextWriter& w, const ExportContext& c, bool expanded)
{
    auto mark = w.Object("TPath");
    w.Ident("Align", "Center");
    w.Bool("Locked", true);
    w.Int("Width", 7);
    w.Int("Height", 7);
    w.Bool("HitTest", false);
    w.Ident("Fill.Color", FontColor(c, TSeStyleFont::ktfListItemTextNormal));
    w.Ident("Stroke.Kind", "None");
    // The expanded mark starts at opacity 0 and the collapsed mark has no Opacity line, so only
    // the collapsed mark shows at first.
    if (expanded) {
        w.Int("Opacity", 0);
        WritePathData(w, {"0500000000000000CB11CF4379E93C4301000000CB11CF4396230A4401000000",
                          "7DBF1E4296230A4401000000CB11CF4379E93C4303000000CB11CF4379E93C43}"});
    } else {
        WritePathData(w, {"0500000000000000D36D3F431BEF4843010000001749E043BA09E54301000000",
                          "D36D3F43C73B344401000000D36D3F431BEF484303000000D36D3F431BEF4843}"});
    }
    // Opened while the mark is still open, so the animation belongs to the mark. It drives Opacity
    // from 0 to 1 when its trigger holds and back when the inverse holds.
    auto fade = w.Object("TFloatAnimation");
    w.Ident("Duration", "0.000099999997473788");
    w.Str("Trigger", expanded ? QStringLiteral("IsExpanded=true") : QStringLiteral("IsExpanded=false"));
    w.Str("TriggerInverse", expanded ? QStringLiteral("IsExpanded=false") : QStringLiteral("IsExpanded=true"));
    w.Ident("StartValue", "0.0");
    w.Ident("StopValue", "1.0");
    w.Str("PropertyName", QStringLiteral("Opacity"));
}

void WriteTreeViewExpanderButtonStyle(StyleTextWriter& w, const ExportContext& c)
{
    auto layout = w.Object("TLayout");
    w.Str("StyleName", QStringLiteral("treeviewexpanderbuttonstyle"));
    w.RectText("Margins", QStringLiteral("(0,1,0,0)"));
    // The collapsed mark is written before the expanded one, and both are centred on the same
    // spot.
    WriteExpanderMark(w, c, false);
    WriteExpanderMark(w, c, true);
}

} // namespace

void WriteGroupBoxStyle(Driver& d)
{
    auto* frame = As<TSeBitmapObject>(d.Get("Groupbox\\Frame"));
    // No group box style is written unless "Groupbox\Frame" is a bitmap object.
    if (!frame)
        return;
    StyleTextWriter w(d.C.Lines);
    auto layout = w.Object("TLayout");
    w.Str("StyleName", QStringLiteral("groupboxstyle"));
    if (d.Mobile())
        WriteMobileGroupBox(w, d, *frame);
    else
        WriteDesktopGroupBox(w, d, *frame);
}

void WriteColorListBoxItemAndTreeViewStyles(Driver& d)
{
    ExportContext& c = d.C;
    StyleTextWriter w(c.Lines);
    // Written whatever the list box holds; only the tree view styles below depend on its frame.
    WriteColorListBoxItemStyle(w, d);

    // The tag counts only as written, in upper case.
    const TSeStyleObject* listBox = d.Get("ListBox");
    // Stored in the context because WriteTreeViewStyle reads it from there rather than taking it
    // as an argument.
    c.ColorFilling = listBox && listBox->Params().contains(QLatin1String("[COLORFILLING]"));
    TSeStyleObject* frame = d.Get("ListBox\\Frame");
    TSeStyleObject* bitmap = Find(frame, "bitmap");
    // Prefers the frame's "bitmap" child. frameImage is null when the chosen object is not a
    // bitmap object.
    auto* frameImage = As<TSeBitmapObject>(bitmap ? bitmap : frame);
    // With neither a frame image nor colour filling, all three tree view styles are skipped
    // together.
    if (!frameImage && !c.ColorFilling)
        return;
    WriteTreeViewStyle(w, d, frameImage);
    WriteTreeViewItemStyle(w, c);
    WriteTreeViewExpanderButtonStyle(w, c);
}
