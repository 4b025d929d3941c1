/*
 * Writes the FireMonkey style text of edit boxes into the export's Lines through a
 * StyleTextWriter. Each w.Object opens an object that its scope value closes when that value
 * leaves its block, which is why 'content' and 'buttons' sit in braces of their own. The three
 * edit writers all start with WriteEditHead and keep its returned layout open to the end, so every
 * later object nests inside it. The time and date variants add buttons that depend on the target,
 * then share the clear button, the text object, the selection brush and the hidden check box.
 * WriteSpinCells serves both the time edit and the stand-alone 'spineditbutton'.
 */
#include "fmx-export/EditStyles.h"

#include "fmx-export/ExportContext.h"
#include "fmx-export/ExportDriver.h"
#include "fmx-export/Formatters.h"
#include "fmx-export/PictureLines.h"
#include "fmx-export/ScaledLines.h"
#include "fmx-export/SelectionPointStyles.h"
#include "fmx-export/StandardStyleLines.h"
#include "graphics/Font.h"
#include "style-engine/StyleBitmap.h"
#include "style-engine/StyleSource.h"
#include "style-engine/StyleTables.h"

namespace {

// The layout of an edit style, its focus glow and its picture background; the caller writes
// the children and closes the layout.
StyleTextWriter::ObjectScope WriteEditHead(StyleTextWriter& w, ExportContext& c, TSeBitmapObject& bitmap,
                                           const QString& styleName, const QString& ownerName)
{
    // Set first, so the picture background written below names this bitmap's image in its
    // SourceLookup line.
    SetLookupName(c, *bitmap.Bitmap());
    auto layout = w.Object("TLayout");
    w.Str("StyleName", StyleNameOr(styleName, bitmap));
    WriteFixedSize(c.Lines, bitmap);
    WriteFocusEffect(c.StyleSource, c.Lines, c.StyleSource.GetObjectByName(ownerName), &bitmap);
    // Closed at once, so the background stays a sibling of the children the caller writes rather
    // than their parent.
    StandardLines::OpenFocusBackground(w, c, bitmap, StandardLines::BackgroundPadding::None, OpaqueLine::Write).Close();
    // Returning the scope keeps the outer layout open; it closes when the caller's variable ends,
    // after all its children.
    return layout;
}

// Each spin button's own style when the document has that button as a glyph or speed button,
// else the scroll bar's.
struct SpinCell {
    const char* StyleName;
    const char* Path;
    const char* OwnLookup;
    const char* ScrollBarLookup;
};
// Up is written before down, so in a vertical grid the up button comes first.
const SpinCell SpinCells[] = {
    {"upbutton", "SpinTopButton", "spintopbutton", "scrollbartopbutton"},
    {"downbutton", "SpinBottomButton", "spinbottombutton", "scrollbarbottombutton"},
};

void WriteSpinCells(StyleTextWriter& w, const ExportContext& c, bool arrowCursor)
{
    for (const SpinCell& cell : SpinCells) {
        // A missing element is nil and so not a glyph or speed button, which falls back to the
        // scroll bar's lookup.
        const bool own = ExportDriver::IsGlyphOrSpeedButton(GetStyleObject(c, cell.Path));
        // Each button gets its own TLayout as one grid cell; at the end of each pass the button
        // closes first, then its layout.
        auto layout = w.Object("TLayout");
        auto button = w.Object("TButton");
        w.Ident("Align", "Client");
        w.Str("StyleName", QLatin1String(cell.StyleName));
        w.Str("StyleLookup", QLatin1String(own ? cell.OwnLookup : cell.ScrollBarLookup));
        w.Bool("CanFocus", false);
        // Only the stand-alone 'spineditbutton' passes true; the time edit passes false.
        if (arrowCursor)
            w.Ident("Cursor", "crArrow");
    }
}

// FireMonkey's stored path data of a diagonal cross: 16 points of a kind and two floats each.
const char* const CrossPathData[] = {
    "10000000000000000000A0C00000704101000000000070410000A0C001000000",
    "000048420000F041010000000000AA420000A0C0010000000000D24200007041",
    "0100000000008C4200004842010000000000D2420000B442010000000000AA42",
    "0000DC42020000003BDF34429E6F8C4202000000FE547D427FAAB04202000000",
    "000048420000964201000000000070410000DC42010000000000A0C00000B442",
    "010000000000F04100005C42010000000000A0C0000070410300000000000000",
    "00000000}",
};

void WriteClearButton(StyleTextWriter& w, const ExportContext& c)
{
    auto button = w.Object("TButton");
    w.Str("StyleName", "clearbutton");
    w.Ident("Align", "Right");
    w.Int("Width", 20);
    w.Int("Height", 20);
    // Mobile targets get 2 on every side; desktop targets get 2 only at the top and bottom.
    w.RectText("Margins", IsMobileTarget(c) ? QStringLiteral("(2,2,2,2)") : QStringLiteral("(0,2,0,2)"));
    // A non-empty ClearButtonStyle means the style has its own clear button, so only the lookup is
    // written and the drawn cross is skipped.
    const bool ownStyle = !c.ClearButtonStyle.isEmpty();
    w.Str("StyleLookup", ownStyle ? c.ClearButtonStyle : QStringLiteral("transparentcirclebuttonstyle"));
    w.Bool("CanFocus", false);
    if (ownStyle)
        return;
    auto cross = w.Object("TPath");
    w.Ident("Align", "Fit");
    w.Str("Position.Point", "(5,5)");
    w.Bool("Locked", true);
    w.Int("Width", 10);
    w.Int("Height", 10);
    w.RectText("Margins", QStringLiteral("(5,5,5,5)"));
    w.Bool("HitTest", false);
    // The cross takes the normal edit text colour and has no stroke.
    w.Ident("Fill.Color", FontColorToIdent(c.StyleSource, TSeStyleFont::ktfEditBoxTextNormal));
    w.Ident("Stroke.Kind", "None");
    // Only the opening brace is written here; the closing brace ends the last chunk of
    // CrossPathData, so those chunks must stay complete and in order.
    w.Line(QStringLiteral("Data.Path = {"));
    for (const char* data : CrossPathData)
        w.Line(QLatin1String(data));
}

void WriteEditText(StyleTextWriter& w, ExportContext& c, const QString& margins)
{
    auto text = w.Object("TActiveStyleTextObject");
    w.Str("StyleName", "Text");
    w.Ident("Align", "Client");
    w.Bool("Locked", true);
    w.Bool("HitTest", false);
    StandardLines::WriteFont(w, c, TSeStyleFont::ktfEditBoxTextNormal);
    w.Ident("Color", FontColorToIdent(c.StyleSource, TSeStyleFont::ktfEditBoxTextNormal));
    // The text switches to the focused font colour whenever the edit has focus.
    w.Ident("ActiveColor", FontColorToIdent(c.StyleSource, TSeStyleFont::ktfEditBoxTextFocused));
    w.Ident("ActiveTrigger", "Focused");
    w.RectText("Margins", margins);
}

void WriteHiddenCheckBox(StyleTextWriter& w, const ExportContext& c)
{
    auto check = w.Object("TCheckBox");
    w.Str("StyleName", "check");
    w.Bool("Visible", false);
    w.Ident("Align", "MostLeft");
    w.Bool("CanFocus", false);
    w.Bool("DisableFocusEffect", true);
    // 30 wide on iOS or Android, 20 elsewhere.
    w.Int("Width", IsMobileTarget(c) ? 30 : 20);
    w.Int("Margins.Left", 2);
}

} // namespace

void AddEditStyle(ExportContext& context, TSeStyleObject* frame, TSeBitmapObject* bitmap, const QString& styleName,
                  const QString& ownerName)
{
    // Nothing is written when either is nil, so no half-open style reaches Lines.
    if (!frame || !bitmap)
        return;
    StyleTextWriter w(context.Lines);
    auto style = WriteEditHead(w, context, *bitmap, styleName, ownerName);
    {
        auto content = w.Object("TLayout");
        w.Str("StyleName", "content");
        w.Ident("Align", "Client");
        w.Bool("Locked", true);
        w.Int("Width", 83);
        w.Int("Height", 16);
        // 'content' is inset by the frame's own margins.
        w.RectText("Margins", MarginsToStr(frame));
    }
    const TSeStyleObject* owner = context.StyleSource.GetObjectByName(ownerName);
    // The buttons go left only when the owner exists and its upper-cased Params hold
    // "[BUTTONSFROMLEFT]"; a missing owner keeps them on the right. The margins mirror this: the
    // 2-unit gap is on the outer side.
    const bool left = owner && ExportDriver::HasTag(owner->Params(), "[BUTTONSFROMLEFT]");
    {
        auto buttons = w.Object("TLayout");
        w.Str("StyleName", "buttons");
        w.Ident("Align", left ? "Left" : "Right");
        w.Bool("Locked", true);
        w.Int("Width", 0);
        w.Int("Height", 16);
        w.RectText("Margins", left ? QStringLiteral("(2,2,0,2)") : QStringLiteral("(0,2,2,2)"));
        w.Bool("HitTest", false);
    }
    StandardLines::WriteEditTextBlock(w, context, TSeStyleFont::ktfEditBoxTextNormal, TSeStyleFont::ktfEditBoxTextNormal);
    WriteSelectionPoints(context);
    // The prompt is written last, hidden and at half opacity; it closes before the outer layout
    // when the function returns.
    auto prompt = w.Object("TLabel");
    w.Str("StyleName", "prompt");
    w.Bool("Visible", false);
    w.Float("Opacity", 0.5);
    w.Bool("Locked", true);
}

void AddTimeEditStyle(ExportContext& context, TSeStyleObject* frame, TSeBitmapObject* bitmap,
                      const QString& styleName, const QString& ownerName)
{
    if (!frame || !bitmap)
        return;
    StyleTextWriter w(context.Lines);
    auto style = WriteEditHead(w, context, *bitmap, styleName, ownerName);
    // The spin grid is written only on desktop targets. Its left margin is 0, so it sits against
    // the text, and its other margins follow the frame.
    if (!IsMobileTarget(context)) {
        auto grid = w.Object("TGridLayout");
        w.Ident("Align", "MostRight");
        w.Int("Width", 20);
        w.Ident("Orientation", "Vertical");
        w.Int("ItemHeight", -1);
        w.Int("Margins.Left", 0);
        w.Int("Margins.Top", frame->MarginTop());
        w.Int("Margins.Right", frame->MarginRight());
        w.Int("Margins.Bottom", frame->MarginBottom());
        WriteSpinCells(w, context, false);
    }
    WriteClearButton(w, context);
    WriteEditText(w, context, MarginsToStr(frame));
    StandardLines::WriteSelectionBrush(w, context);
    WriteHiddenCheckBox(w, context);
}

void AddDateEditStyle(ExportContext& context, TSeStyleObject* frame, TSeBitmapObject* bitmap,
                      const QString& styleName, const QString& ownerName)
{
    if (!frame || !bitmap)
        return;
    StyleTextWriter w(context.Lines);
    auto style = WriteEditHead(w, context, *bitmap, styleName, ownerName);
    // One test decides both whether the arrow is written and which margins the text gets.
    const bool mobile = IsMobileTarget(context);
    if (!mobile) {
        auto arrow = w.Object("TButton");
        w.Ident("Align", "MostRight");
        w.Str("StyleName", "arrow");
        w.Str("StyleLookup", "dropdowneditbutton");
        w.Int("Width", 20);
        w.Bool("CanFocus", false);
        // The first of the two combo box elements that exists decides the arrow's margins:
        // "[MOSTRIGHT]" gives (0,0,0,0), and otherwise it is 2 all round.
        const TSeStyleObject* comboButton = GetFirstStyleObject(context, {"ComboBox\\EditButton", "ComboBox\\Button"});
        const bool mostRight = comboButton && ExportDriver::HasTag(comboButton->Params(), "[MOSTRIGHT]");
        w.RectText("Margins", mostRight ? QStringLiteral("(0,0,0,0)") : QStringLiteral("(2,2,2,2)"));
        w.Ident("Cursor", "crArrow");
    }
    WriteClearButton(w, context);
    // On mobile targets the text takes the frame's margins; on desktop targets, where the arrow is
    // written, it takes a fixed 2 on every side.
    WriteEditText(w, context, mobile ? MarginsToStr(frame) : QStringLiteral("(2,2,2,2)"));
    StandardLines::WriteSelectionBrush(w, context);
    WriteHiddenCheckBox(w, context);
}

void AddSpinEditButtonStyle(ExportContext& context)
{
    StyleTextWriter w(context.Lines);
    // Written without WriteEditHead, so no LookupName is set and there is no background or focus
    // glow; the grid holds only the two spin cells.
    auto grid = w.Object("TGridLayout");
    w.Str("StyleName", "spineditbutton");
    w.Ident("Orientation", "Vertical");
    w.Int("ItemHeight", -1);
    WriteSpinCells(w, context, true);
}
