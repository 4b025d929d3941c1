/*
 * Writes six standard styles of drop-down and value-entry controls into the context's Lines, in
 * the order WriteComboStyles calls them, all through one shared StyleTextWriter. The Driver
 * fetches elements from the style source by path. Each style built in this file returns without
 * writing when its frame or face is missing. LookupName is set from each picture just before the
 * lines that write its SourceLookup, so the image reference always matches the picture being
 * described. Shared helpers write the framed layout head, centred pictures, the three-state
 * background, captions and arrows. The combo box and popup box each choose between an "FMBox" face
 * and a fallback element. WriteUpDownArrows also serves the grid's popup cell.
 */
#include "fmx-export/ComboStyles.h"

#include "fmx-export/ExportDriver.h"
#include "fmx-export/Formatters.h"
#include "fmx-export/ScaledLines.h"
#include "fmx-export/StandardStyleLines.h"
#include "rtl/SysUtils.h"
#include "style-engine/StyleSource.h"
#include "style-engine/StyleTables.h"

using namespace ExportDriver;
using namespace StandardLines;

namespace {

// The open layout of a style drawn over Frame: sets LookupName from it, then the style name,
// the frame's fixed size and the focus effect of Owner.
StyleTextWriter::ObjectScope OpenFramedStyle(StyleTextWriter& w, Driver& d, const TSeBitmapObject& frame,
                                             const char* name, const char* owner)
{
    // Sets LookupName from the frame before any line is written, for the image lines that follow
    // inside the style.
    SetLookupName(d.C, *frame.Bitmap());
    auto style = w.Object("TLayout");
    w.Str("StyleName", QLatin1String(name));
    WriteFixedSize(w.Lines(), frame);
    WriteFocusEffect(d.C.StyleSource, w.Lines(), d.Get(owner), nullptr);
    // Returns the layout scope still open, so the caller nests its background and content inside
    // it.
    return style;
}

// A null button counts as untagged. Callers use the tag to pull the arrow 2 beyond each edge and,
// for a hot arrow mark, to add a top margin of 1.
bool HasMostRightTag(const TSeStyleObject* button)
{
    return button && HasTag(button->Params(), "[MOSTRIGHT]");
}

// The content layout of the edit, combo and number box styles, with a fixed design size of 83 by
// 16. Each caller writes its own margins after this.
void WriteContentLayout(StyleTextWriter& w, const char* align)
{
    w.Str("StyleName", QStringLiteral("content"));
    w.Ident("Align", align);
    w.Bool("Locked", true);
    w.Int("Width", 83);
    w.Int("Height", 16);
}

void WriteMarginLines(StyleTextWriter& w, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    w.Int("Margins.Left", left);
    w.Int("Margins.Top", top);
    w.Int("Margins.Right", right);
    w.Int("Margins.Bottom", bottom);
}

// Width, height and image of a picture centred in its parent, without stretch margins.
void WriteCentredPictureLines(StyleTextWriter& w, const ExportContext& c, const TSeBitmapObject& picture)
{
    // SourceLookup takes whatever LookupName currently holds, so the caller must set it from this
    // picture first.
    const TRect& r = picture.Bitmap()->Rect();
    w.Ident("Align", "Center");
    w.Bool("HitTest", false);
    w.Int("Width", LinkWidth(*picture.Bitmap()));
    w.Int("Height", LinkHeight(*picture.Bitmap()));
    w.Str("SourceLookup", c.LookupName);
    w.Rect("SourceRect", r);
    w.Ident("WrapMode", TileStyleToWrapMode(picture));
    w.Ident("MarginWrapMode", BorderTileStyleToWrapMode(picture));
}

// An arrow picture of the "FMBox" styles: with its hot, focused (else hot) and pressed images
// when it is a button element.
void WriteArrowPicture(StyleTextWriter& w, ExportContext& c, const TSeBitmapObject& arrow)
{
    // WriteCentredPictureLines reads LookupName, so it is switched to the arrow's image first.
    SetLookupName(c, *arrow.Bitmap());
    if (const auto* button = DynamicCast<TSeButtonObject>(&arrow)) {
        auto picture = w.Object("TButtonStyleObject");
        WriteCentredPictureLines(w, c, arrow);
        w.Rect("HotRect", button->BitmapHot()->Rect());
        w.Rect("FocusedRect", IsUsableLink(button->BitmapFocused()) ? button->BitmapFocused()->Rect()
                                                                     : button->BitmapHot()->Rect());
        w.Rect("PressedRect", button->BitmapPressed()->Rect());
        WriteScaledLinesFor(w, "TButtonStyleObject", [&](TStringList& lines) { WriteScaledButtonRects(&arrow, lines); });
        // Returning here keeps a button arrow from also getting the plain picture's scaled
        // margins.
        return;
    }
    auto picture = w.Object("TStyleObject");
    WriteCentredPictureLines(w, c, arrow);
    WriteScaledMargins(&arrow, w.Lines());
}

// The open three-state background of the "FMBox" and "Button" styles. A face that is a plain
// bitmap element has no state images: its state lines are left out.
StyleTextWriter::ObjectScope OpenStateBackground(StyleTextWriter& w, ExportContext& c, const TSeBitmapObject& face)
{
    // The face's image becomes the look-up for the background's image lines.
    SetLookupName(c, *face.Bitmap());
    auto background = w.Object("TButtonStyleObject");
    w.Str("StyleName", QStringLiteral("background"));
    w.Bool("HitTest", false);
    w.Ident("Align", "Contents");
    w.RectText("Padding", QStringLiteral("(2,2,2,2)"));
    WriteImageLines(w, c, face, OpaqueLine::Omit);
    if (const auto* button = DynamicCast<TSeButtonObject>(&face)) {
        w.Rect("HotRect", button->BitmapHot()->Rect());
        w.Rect("FocusedRect", button->BitmapFocused()->Rect());
        w.Rect("PressedRect", button->BitmapPressed()->Rect());
    }
    // Scaled button rectangles are written for either kind of face, bitmap or button element.
    WriteScaledLinesFor(w, "TButtonStyleObject", [&](TStringList& lines) { WriteScaledButtonRects(&face, lines); });
    return background;
}

// A TFontObject named "font" with the given font's lines, then a TBrushObject "foreground" in the
// same font's colour. Both combo box variants end with these.
void WriteFontAndForeground(StyleTextWriter& w, ExportContext& c, TSeStyleFont font)
{
    {
        auto object = w.Object("TFontObject");
        w.Str("StyleName", QStringLiteral("font"));
        WriteFontLines(c, StyleFont(c, font), w.Indent());
    }
    auto brush = w.Object("TBrushObject");
    w.Str("StyleName", QStringLiteral("foreground"));
    w.Ident("Brush.Color", FontColorToIdent(c.StyleSource, font));
}

// The caption of the popup box; pressed shows the hot colour.
void WriteStateCaption(StyleTextWriter& w, ExportContext& c, const TSeStyleObject* contentMargins, TSeStyleFont normal,
                       TSeStyleFont hot, TSeStyleFont focused)
{
    const TSeStyleSource& s = c.StyleSource;
    auto text = w.Object("TButtonStyleTextObject");
    w.Str("StyleName", QStringLiteral("text"));
    w.Ident("Align", "Client");
    w.Bool("HitTest", false);
    // Margins come from the ContentMargins element when one is given, else a fixed (5,2,5,2).
    if (const TSeStyleObject* m = contentMargins)
        WriteMarginLines(w, m->MarginLeft(), m->MarginTop(), m->MarginRight(), m->MarginBottom());
    else
        w.RectText("Margins", QStringLiteral("(5,2,5,2)"));
    w.Bool("Locked", true);
    WriteFontLines(c, StyleFont(c, normal), w.Indent());
    w.Ident("NormalColor", FontColorToIdent(s, normal));
    w.Ident("HotColor", FontColorToIdent(s, hot));
    w.Ident("PressedColor", FontColorToIdent(s, hot));
    w.Ident("FocusedColor", FontColorToIdent(s, focused));
}

// The arrow on the right of the combo edit: its hot image under the mouse, and the arrow mark
// inside it.
void WriteComboEditArrow(StyleTextWriter& w, ExportContext& c, TSeButtonObject& button, bool mobile)
{
    // Read once, because it decides both the outer arrow's negative margins and the hot mark's top
    // margin.
    const bool mostRight = HasMostRightTag(&button);
    SetLookupName(c, *button.Bitmap());
    auto arrowScope = w.Object("TActiveStyleObject");
    w.Str("StyleName", QStringLiteral("Arrow"));
    w.Ident("Align", "Right");
    w.Bool("HitTest", false);
    w.Bool("Locked", true);
    if (mostRight)
        w.RectText("MArgins", QStringLiteral("(-2,-2,-2,-2)"));
    // The arrow is 25 wide on mobile and 20 elsewhere.
    w.Int("Width", mobile ? 25 : 20);
    WriteImageLines(w, c, button, OpaqueLine::Write);
    w.Rect("ActiveRect", button.BitmapHot()->Rect());
    w.Ident("ActiveTrigger", "MouseOver");
    // Each scaled button sibling repeats the margins, normal rectangle and hot rectangle, with its
    // suffix appended to each name.
    ForEachScaledSibling<TSeButtonObject>(&button, [&](const TSeButtonObject& s, const QString& suffix) {
        w.RectText(QStringLiteral("BitmapMargins") + suffix, MarginsToStr(&s));
        w.Rect(QStringLiteral("SourceRect") + suffix, s.Bitmap()->Rect());
        w.Rect(QStringLiteral("ActiveRect") + suffix, s.BitmapHot()->Rect());
    });

    // The mark inside the button is optional. Without an "Arrow" bitmap element, the arrow
    // consists of the button's own image alone.
    auto* arrow = As<TSeBitmapObject>(Find(&button, "Arrow"));
    if (!arrow)
        return;
    // Switches the look-up to the mark's own image before its picture lines are written.
    SetLookupName(c, *arrow->Bitmap());
    const auto* hotArrow = DynamicCast<TSeButtonObject>(arrow);
    // A mark with no usable hot image is written as a static picture. Its scaled margins come from
    // the mark inside the button's scaled siblings.
    if (!hotArrow || !IsUsableLink(hotArrow->BitmapHot())) {
        auto picture = w.Object("TStyleObject");
        w.Str("StyleName", QStringLiteral("background"));
        WriteCentredPictureLines(w, c, *arrow);
        w.RectText("BitmapMargins", MarginsToStr(arrow));
        WriteScaledPartMargins(&button, arrow, w.Lines());
        return;
    }
    // A mark with a hot image switches to it under the mouse, as the button around it does.
    auto picture = w.Object("TActiveStyleObject");
    w.Str("StyleName", QStringLiteral("background"));
    if (mostRight)
        w.Int("Margins.Top", 1);
    WriteCentredPictureLines(w, c, *arrow);
    w.RectText("BitmapMargins", MarginsToStr(arrow));
    w.Ident("ActiveTrigger", "MouseOver");
    w.Rect("ActiveRect", hotArrow->BitmapHot()->Rect());
    // The arrow inside each scaled sibling of the button.
    ForEachScaledSibling<TSeStyleObject>(&button, [&](TSeStyleObject& s, const QString& suffix) {
        // Looks the mark up by name inside each scaled sibling. A sibling without a button element
        // of that name is skipped.
        const auto* scaled = As<TSeButtonObject>(s.FindObjectByName(arrow->Name()));
        if (!scaled)
            return;
        w.RectText(QStringLiteral("BitmapMargins") + suffix, MarginsToStr(scaled));
        w.Rect(QStringLiteral("SourceRect") + suffix, scaled->Bitmap()->Rect());
        w.Rect(QStringLiteral("ActiveRect") + suffix, scaled->BitmapHot()->Rect());
    });
}

void WriteComboEditStyle(Driver& d, StyleTextWriter& w)
{
    ExportContext& c = d.C;
    // Without a combo frame that is a bitmap element, nothing is written.
    auto* frame = As<TSeBitmapObject>(ElementOrBitmap(d.Get("ComboBox\\Frame")));
    if (!frame)
        return;
    auto style = OpenFramedStyle(w, d, *frame, "comboeditstyle", "fmbox");
    TSeStyleObject* editButton = d.Get("ComboBox\\EditButton");
    TSeStyleObject* button = d.Get("ComboBox\\Button");
    {
        auto background = OpenFocusBackground(w, c, *frame, BackgroundPadding::Two, OpaqueLine::Omit);
        // The edit button is preferred over the plain button as the arrow, and either must be a
        // button element to draw one.
        if (auto* arrowButton = As<TSeButtonObject>(editButton ? editButton : button))
            WriteComboEditArrow(w, c, *arrowButton, d.Mobile());
    }
    {
        auto content = w.Object("TLayout");
        WriteContentLayout(w, "Contents");
        const TSeStyleObject* editFrame = d.Get("Edit\\Frame");
        // With no button of either kind, the margins are the combo frame's own. Otherwise they are
        // the edit frame's left, top and bottom with 23 on the right, or a fixed (3,2,23,2) when
        // there is no edit frame.
        if (!button && !editButton)
            w.RectText("Margins", MarginsToStr(d.Get("ComboBox\\Frame")));
        else if (editFrame)
            WriteMarginLines(w, editFrame->MarginLeft(), editFrame->MarginTop(), 23, editFrame->MarginBottom());
        else
            w.RectText("Margins", QStringLiteral("(3,2,23,2)"));
    }
    WriteEditTextBlock(w, c, TSeStyleFont::ktfEditBoxTextNormal, TSeStyleFont::ktfEditBoxTextNormal);
    d.G.WriteSelectionPoints(c);
}

void WriteFMBoxComboBoxStyle(Driver& d, StyleTextWriter& w, TSeBitmapObject& face)
{
    ExportContext& c = d.C;
    auto style = OpenFramedStyle(w, d, face, "comboboxstyle", "fmbox");
    TSeStyleObject* comboArrow = d.Get("FMBox\\ComboArrow");
    {
        // The 18-wide right column is opened inside the state background, so the arrow picture is
        // drawn within the face.
        auto background = OpenStateBackground(w, c, face);
        auto column = w.Object("TLayout");
        w.Ident("Align", "Right");
        w.Int("Width", 18);
        if (auto* arrow = As<TSeBitmapObject>(comboArrow))
            WriteArrowPicture(w, c, *arrow);
    }
    {
        auto content = w.Object("TLayout");
        WriteContentLayout(w, "Client");
        // With ContentMargins, its margins are used, but the right margin is forced to 23 when a
        // combo arrow exists. Without ContentMargins, the right margin is 20 with an arrow and 2
        // without.
        if (const TSeStyleObject* m = Find(&face, "ContentMargins"))
            WriteMarginLines(w, m->MarginLeft(), m->MarginTop(), comboArrow ? 23 : m->MarginRight(), m->MarginBottom());
        else
            w.RectText("Margins", comboArrow ? QStringLiteral("(2,2,20,2)") : QStringLiteral("(2,2,2,2)"));
    }
    WriteFontAndForeground(w, c, TSeStyleFont::ktFMBoxTextNormal);
}

void WriteComboBoxFrameStyle(Driver& d, StyleTextWriter& w)
{
    ExportContext& c = d.C;
    auto* frame = As<TSeBitmapObject>(ElementOrBitmap(d.Get("ComboBox\\Frame")));
    if (!frame)
        return;
    // The focus effect here comes from the "combobox" object; the FMBox variant uses "fmbox".
    auto style = OpenFramedStyle(w, d, *frame, "comboboxstyle", "combobox");
    TSeStyleObject* buttonElement = d.Get("ComboBox\\Button");
    {
        auto background = w.Object("TStyleObject");
        w.Str("StyleName", QStringLiteral("background"));
        w.Bool("HitTest", false);
        w.Ident("Align", "Contents");
        w.RectText("Padding", QStringLiteral("(2,2,2,2)"));
        WriteImageLines(w, c, *frame, OpaqueLine::Write);
        WriteScaledMargins(frame, w.Lines());
        // The button is drawn as a 20-wide static picture on the frame's right, with its optional
        // arrow mark centred in it. No hot or pressed images are written in this variant.
        if (auto* button = As<TSeBitmapObject>(buttonElement)) {
            SetLookupName(c, *button->Bitmap());
            auto arrowScope = w.Object("TStyleObject");
            w.Str("StyleName", QStringLiteral("Arrow"));
            w.Ident("Align", "Right");
            w.Bool("HitTest", false);
            if (HasMostRightTag(button))
                w.RectText("MArgins", QStringLiteral("(-2,-2,-2,-2)"));
            w.Int("Width", 20);
            WriteImageLines(w, c, *button, OpaqueLine::Write);
            WriteScaledMargins(button, w.Lines());
            if (auto* arrow = As<TSeBitmapObject>(Find(button, "Arrow"))) {
                SetLookupName(c, *arrow->Bitmap());
                auto picture = w.Object("TStyleObject");
                WriteCentredPictureLines(w, c, *arrow);
                WriteScaledPartMargins(button, arrow, w.Lines());
            }
        }
    }
    {
        auto content = w.Object("TLayout");
        WriteContentLayout(w, "Contents");
        // The right margin depends only on whether the button element exists, not on its class.
        w.RectText("Margins", buttonElement ? QStringLiteral("(2,2,20,2)") : QStringLiteral("(2,2,2,2)"));
    }
    WriteFontAndForeground(w, c, TSeStyleFont::ktfEditBoxTextNormal);
}

// From the "FMBox" face when it is a bitmap element, else from the combo box frame.
void WriteComboBoxStyle(Driver& d, StyleTextWriter& w)
{
    if (auto* face = As<TSeBitmapObject>(d.Get("FMBox\\Face")))
        WriteFMBoxComboBoxStyle(d, w, *face);
    else
        WriteComboBoxFrameStyle(d, w);
}

// Margins by platform. iOS 15 gets (20,0,20,0); it is reached only through the iOS 7 check. Other
// iOS 7 platforms get (0,0,0,0), and older iOS gets (8,0,8,0). Android L is tested before the
// general Android case, so it gets zeros rather than 20 a side. Any other platform gets an empty
// string.
QString TransparentListContentMargins(const ExportContext& c)
{
    if (IsIOSPlatform(c)) {
        if (IsIOS7Platform(c))
            return IsIOS15Platform(c) ? QStringLiteral("(20,0,20,0)") : QStringLiteral("(0,0,0,0)");
        return QStringLiteral("(8,0,8,0)");
    }
    if (IsAndroidLPlatform(c))
        return QStringLiteral("(0,0,0,0)");
    if (IsAndroidPlatform(c))
        return QStringLiteral("(20,0,20,0)");
    return QString();
}

// Animates the parent's opacity. The forward animation runs from 0 to 1 when the drop-down opens
// and reverses when it closes. The inverse one runs when IsDropDown turns false.
void WriteFadeIn(StyleTextWriter& w, bool inverse)
{
    auto fade = w.Object("TFloatAnimation");
    w.Ident("Duration", "0.100000001490116100");
    if (inverse) {
        w.Bool("Inverse", true);
        w.Str("Trigger", QStringLiteral("IsDropDown=false"));
    } else {
        w.Str("Trigger", QStringLiteral("IsDropDown=true"));
        w.Str("TriggerInverse", QStringLiteral("IsDropDown=false"));
        w.Int("StartValue", 0);
    }
    w.Int("StopValue", 1);
    w.Str("PropertyName", QStringLiteral("Parent.Opacity"));
}

void WriteComboPopupStyle(Driver& d, StyleTextWriter& w)
{
    ExportContext& c = d.C;
    // The popup frame is preferred; the list box frame serves only when there is no popup frame.
    TSeStyleObject* element = d.Get("ListBox\\PopupFrame");
    auto* frame = As<TSeBitmapObject>(ElementOrBitmap(element ? element : d.Get("ListBox\\Frame")));
    if (!frame)
        return;
    SetLookupName(c, *frame->Bitmap());
    auto style = w.Object("TStyleObject");
    w.Str("StyleName", QStringLiteral("combopopupstyle"));
    w.Bool("HitTest", false);
    w.Ident("Align", "Contents");
    w.RectText("Padding", QStringLiteral("(2,2,2,2)"));
    WriteImageLines(w, c, *frame, OpaqueLine::Write);
    WriteScaledMargins(frame, w.Lines());
    WriteFixedSize(w.Lines(), *frame);
    // Both the forward and the inverse fade are written into the popup style.
    WriteFadeIn(w, false);
    WriteFadeIn(w, true);
}

// Only from the edit frame's own "bitmap" element.
void WriteNumberBoxStyle(Driver& d, StyleTextWriter& w)
{
    ExportContext& c = d.C;
    TSeStyleObject* editFrame = d.Get("Edit\\Frame");
    auto* frame = As<TSeBitmapObject>(Find(editFrame, "bitmap"));
    if (!frame)
        return;
    auto style = OpenFramedStyle(w, d, *frame, "numberboxstyle", "edit");
    // The focus background is closed at once, so the content and buttons layouts below are its
    // siblings rather than its children.
    OpenFocusBackground(w, c, *frame, BackgroundPadding::None, OpaqueLine::Write).Close();
    {
        auto content = w.Object("TLayout");
        WriteContentLayout(w, "Client");
        w.RectText("Margins", QStringLiteral("(4,4,4,4)"));
    }
    {
        auto buttons = w.Object("TLayout");
        w.Str("StyleName", QStringLiteral("buttons"));
        w.Ident("Align", "Right");
        w.Bool("Locked", true);
        // A zero-width layout named "buttons" on the right, with no pictures of its own.
        w.Int("Width", 0);
        w.Int("Height", 16);
        w.RectText("Margins", QStringLiteral("(0,2,2,2)"));
        w.Bool("HitTest", false);
    }
    WriteEditTextBlock(w, c, TSeStyleFont::ktFMBoxTextNormal, TSeStyleFont::ktfEditBoxTextNormal);
    d.G.WriteSelectionPoints(c);
}

// The name, sizes, focus glow and three-state background of the popup box.
void WritePopupBoxHead(Driver& d, StyleTextWriter& w, const TSeBitmapObject& face, const char* focusOwner)
{
    SetLookupName(d.C, *face.Bitmap());
    w.Str("StyleName", QStringLiteral("popupboxstyle"));
    WriteFixedSize(w.Lines(), face);
    WriteFocusEffect(d.C.StyleSource, w.Lines(), d.Get(focusOwner), nullptr);
    auto background = OpenStateBackground(w, d.C, face);
}

// From the "FMBox" face when it is a button element, else from the push button's face.
void WritePopupBoxStyle(Driver& d, StyleTextWriter& w)
{
    ExportContext& c = d.C;
    if (auto* face = As<TSeButtonObject>(d.Get("FMBox\\Face"))) {
        auto style = w.Object("TLayout");
        WritePopupBoxHead(d, w, *face, "fmbox");
        if (auto* arrow = As<TSeBitmapObject>(d.Get("FMBox\\PopupArrow"))) {
            auto column = w.Object("TLayout");
            w.Ident("Align", "Right");
            // The arrow column is 23 wide on the modern Windows platform and 17 elsewhere.
            w.Int("Width", IsWindowsModernPlatform(c) ? 23 : 17);
            WriteArrowPicture(w, c, *arrow);
        }
        // The caption takes its margins from the face's ContentMargins element when it has one.
        WriteStateCaption(w, c, Find(face, "ContentMargins"), TSeStyleFont::ktFMBoxTextNormal,
                          TSeStyleFont::ktFMBoxTextHot, TSeStyleFont::ktFMBoxTextFocused);
        return;
    }
    // Fallback when there is no FMBox button face. The push button face must then be a button
    // element, else nothing is written.
    auto* face = As<TSeButtonObject>(d.Get("Button\\Face"));
    if (!face)
        return;
    auto style = w.Object("TLayout");
    WritePopupBoxHead(d, w, *face, "Button");
    // Here the popup box draws animated vector triangles in the button's normal text colour
    // instead of FMBox arrow pictures.
    WriteUpDownArrows(w, c, FontColorToIdent(c.StyleSource, TSeStyleFont::ktfButtonTextNormal), true);
    WriteStateCaption(w, c, nullptr, TSeStyleFont::ktfButtonTextNormal, TSeStyleFont::ktfButtonTextHot,
                      TSeStyleFont::ktfButtonTextFocused);
}

} // namespace

void WriteUpDownArrows(StyleTextWriter& w, const ExportContext& context, const QString& fill, bool animated)
{
    const TSeStyleSource& s = context.StyleSource;
    // Writes one 8 by 4 triangle path centred in the column. Its top margin moves it off centre:
    // -7 for the upper arrow and 6 for the lower one.
    const auto arrow = [&](const char* margins, const char* data1, const char* data2) {
        auto path = w.Object("TPath");
        w.Ident("Align", "Center");
        w.Int("Width", 8);
        w.Int("Height", 4);
        w.RectText("Margins", QLatin1String(margins));
        w.Bool("HitTest", false);
        w.Ident("Fill.Color", fill);
        w.Ident("Stroke.Kind", "None");
        WritePathData(w, {data1, data2});
        // Without animation, the path keeps the Fill colour and nothing more is written.
        if (!animated)
            return;
        // Each fade starts from the button's normal text colour, not from Fill, and ends at the
        // given font's colour.
        const auto fade = [&](const char* trigger, const char* inverse, TSeStyleFont to) {
            auto animation = w.Object("TColorAnimation");
            w.Ident("Duration", "0.000200000009499490");
            w.Str("Trigger", QLatin1String(trigger));
            w.Str("TriggerInverse", QLatin1String(inverse));
            w.Ident("StartValue", FontColorToIdent(s, TSeStyleFont::ktfButtonTextNormal));
            w.Ident("StopValue", FontColorToIdent(s, to));
            w.Str("PropertyName", QStringLiteral("Fill.Color"));
        };
        // The hot fade's trigger requires the control to be unfocused; focus has its own fade
        // below.
        fade("IsMouseOver=true;IsFocused=False", "IsMouseOver=false;IsFocused=False", TSeStyleFont::ktfButtonTextHot);
        fade("IsFocused=True", "IsFocused=False", TSeStyleFont::ktfButtonTextFocused);
    };
    // The column is opened after the lambda is defined and before it is called, so both triangles
    // are written inside the 15-wide right column.
    auto column = w.Object("TLayout");
    w.Ident("Align", "Right");
    w.Int("Width", 15);
    // The upper triangle first, then the lower one.
    arrow("(0,-7,0,0)", "0500000000000000000000000000803F010000000000803F0000803F01000000",
          "0000003F0000000001000000000000000000803F030000000000000000000000}");
    arrow("(0,6,0,0)", "04000000000000000000000000000000010000000000803F0000000001000000",
          "0000003F0000803F030000000000000000000000}");
}

// The styles appear in the output in this call order.
void WriteComboStyles(Driver& d)
{
    StyleTextWriter w(d.C.Lines);
    WriteComboEditStyle(d, w);
    WriteComboBoxStyle(d, w);
    WriteListLikeStyle(w, d.C, {QStringLiteral("transparentlistboxstyle"), TransparentListContentMargins(d.C), true, true});
    WriteComboPopupStyle(d, w);
    WriteNumberBoxStyle(d, w);
    WritePopupBoxStyle(d, w);
}
