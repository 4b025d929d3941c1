/*
 * Writes the standard styles for the form background, labels, colour buttons, edit boxes with a
 * clear button, spin boxes and the splitter as object blocks into the export context's lines
 * through a StyleTextWriter. Each public writer finds its source element through the Driver by
 * path, such as "Form", "Edit\\Frame" or "Button\\Face", and returns without writing when that
 * element is missing or of another kind. Objects opened later become children of the scopes still
 * alive, and inner braces end a scope early so that the next object is a sibling. The spin box
 * reads button lookups that WriteEditBoxAndSplitterStyles stores in the context just before, so
 * that order matters.
 */
#include "fmx-export/BackgroundStyles.h"

#include "fmx-export/ButtonParts.h"
#include "fmx-export/ImageResources.h"
#include "fmx-export/ParameterObjects.h"
#include "fmx-export/ScaledLines.h"
#include "fmx-export/StandardStyleLines.h"
#include "style-engine/StyleBitmap.h"
#include "style-engine/StyleTables.h"

using namespace ExportDriver;
using namespace StandardLines;

namespace {

// The image block of a picture without a style name; its scaled lines are those a
// TStyleObject holds.
void WriteBackgroundPicture(StyleTextWriter& w, ExportContext& c, TSeBitmapObject& e)
{
    WriteImageLines(w, c, e);
    // The scaled rectangles are written in the form a TStyleObject holds. This is used both for
    // the client picture and for the optional FormBackground bitmap.
    WriteScaledLinesFor(w, "TStyleObject", [&](TStringList& lines) { WriteScaledBitmapRects(&e, lines); });
}

// With a BackgroundAlign set, the rectangle takes that alignment and the given width and height;
// otherwise it fills the contents. The caller writes it only when BackgroundGradientCount is not
// 0.
void WriteBackgroundGradient(StyleTextWriter& w, const ExportContext& c)
{
    auto rectangle = w.Object("TRectangle");
    if (!c.BackgroundAlign.isEmpty()) {
        w.Ident("Align", c.BackgroundAlign);
        w.Ident("Width", c.BackgroundWidth);
        w.Ident("Height", c.BackgroundHeight);
    } else {
        w.Ident("Align", "Contents");
    }
    w.Bool("Locked", true);
    w.Bool("HitTest", false);
    w.Ident("Stroke.Kind", "None");
    w.Ident("Fill.Kind", "Gradient");
    w.Line(QStringLiteral("Fill.Gradient.Points = < "));
    // The points go straight into the raw lines after the opening "<" line, in the count the
    // context gives.
    WriteGradientPoints(w.Lines(), c.BackgroundGradient, c.BackgroundGradientCount);
    w.Ident("Fill.Gradient.StartPosition.X", c.BackgroundStartX);
    w.Ident("Fill.Gradient.StartPosition.Y", c.BackgroundStartY);
    w.Ident("Fill.Gradient.StopPosition.X", c.BackgroundStopX);
    w.Ident("Fill.Gradient.StopPosition.Y", c.BackgroundStopY);
}

// The element "bitmap" of "Edit\Frame" (the frame itself does not serve), when a bitmap element.
TSeBitmapObject* EditBoxBitmap(Driver& d)
{
    TSeStyleObject* frame = d.Get("Edit\\Frame");
    // When Find gives back the frame itself instead of a child, the result is null. Then neither
    // the clearing edit nor the spin box style is written.
    TSeStyleObject* bitmap = Find(frame, "bitmap");
    return bitmap != frame ? As<TSeBitmapObject>(bitmap) : nullptr;
}

// The background of the edit boxes: active while focused when B has a focused image.
void WriteEditBoxBackground(StyleTextWriter& w, ExportContext& c, TSeBitmapObject& b, bool opaque)
{
    // A focused image gives a TActiveStyleObject with focus lines. Otherwise a plain TStyleObject
    // carries scaled margins instead, and the opaque line then comes before Align rather than
    // after it.
    if (HasFocusedPicture(b)) {
        auto background = w.Object("TActiveStyleObject");
        w.Str("StyleName", QStringLiteral("background"));
        w.Bool("HitTest", false);
        w.Ident("Align", "Contents");
        if (opaque)
            WriteOpaque(w.Lines(), &b);
        w.RectText("BitmapMargins", MarginsToStr(&b));
        WriteSourceLines(w, c, b);
        WriteFocusLines(w, b);
        return;
    }
    auto background = w.Object("TStyleObject");
    w.Str("StyleName", QStringLiteral("background"));
    w.Bool("HitTest", false);
    if (opaque)
        WriteOpaque(w.Lines(), &b);
    w.Ident("Align", "Contents");
    w.RectText("BitmapMargins", MarginsToStr(&b));
    WriteSourceLines(w, c, b);
    WriteScaledMargins(&b, w.Lines());
}

// The head of both edit boxes: the layout's fixed size and focus glow; B's image is looked up.
StyleTextWriter::ObjectScope OpenEditBox(StyleTextWriter& w, Driver& d, TSeBitmapObject& b, const char* name)
{
    // The lookup name of B's image is set in the context before the background's source lines
    // refer to it.
    SetLookupName(d.C, *b.Bitmap());
    auto layout = w.Object("TLayout");
    w.Str("StyleName", QLatin1String(name));
    WriteFixedSize(w.Lines(), b);
    WriteFocusEffect(d.C.StyleSource, w.Lines(), d.Get("Edit"), nullptr);
    // The layout scope is handed back open, so everything the caller writes next nests inside it
    // until the caller's variable goes out of scope.
    return layout;
}

void WriteClearingEditStyle(Driver& d, TSeBitmapObject& b)
{
    ExportContext& c = d.C;
    StyleTextWriter w(c.Lines);
    auto layout = OpenEditBox(w, d, b, "clearingeditstyle");
    WriteEditBoxBackground(w, c, b, false);
    {
        const TSeStyleObject* frame = d.Get("Edit\\Frame");
        auto content = w.Object("TLayout");
        w.Str("StyleName", QStringLiteral("content"));
        w.Ident("Align", "Client");
        w.Bool("Locked", true);
        // The content margins copy those of the Edit\\Frame element, so the text sits inside the
        // frame's border.
        w.Int("Margins.Left", frame->MarginLeft());
        w.Int("Margins.Top", frame->MarginTop());
        w.Int("Margins.Right", frame->MarginRight());
        w.Int("Margins.Bottom", frame->MarginBottom());
        w.Bool("HitTest", false);
    }
    {
        auto button = w.Object("TButton");
        w.Str("StyleName", QStringLiteral("clearbutton"));
        w.Ident("Align", "FitRight");
        w.Int("Width", 20);
        w.Int("Height", 20);
        w.RectText("Margins", QStringLiteral("(2,2,2,2)"));
        // A non-empty ClearButtonStyle is used as the lookup as it stands. With an empty one, the
        // transparent circle button gets its own drawn cross in the edit text colour.
        const bool ownButton = !c.ClearButtonStyle.isEmpty();
        w.Str("StyleLookup", ownButton ? c.ClearButtonStyle : QStringLiteral("transparentcirclebuttonstyle"));
        w.Bool("CanFocus", false);
        if (!ownButton) {
            auto cross = w.Object("TPath");
            w.Ident("Align", "Fit");
            w.Str("Position.Point", QStringLiteral("(5,5)"));
            w.Bool("Locked", true);
            w.Int("Width", 10);
            w.Int("Height", 10);
            w.RectText("Margins", QStringLiteral("(5,5,5,5)"));
            w.Bool("HitTest", false);
            w.Ident("Fill.Color", FontColor(c, TSeStyleFont::ktfEditBoxTextNormal));
            w.Ident("Stroke.Kind", "None");
            WritePathData(w, {"10000000000000000000A0C00000704101000000000070410000A0C001000000",
                              "000048420000F041010000000000AA420000A0C0010000000000D24200007041",
                              "0100000000008C4200004842010000000000D2420000B442010000000000AA42",
                              "0000DC42020000003BDF34429E6F8C4202000000FE547D427FAAB04202000000",
                              "000048420000964201000000000070410000DC42010000000000A0C00000B442",
                              "010000000000F04100005C42010000000000A0C0000070410300000000000000",
                              "00000000}"});
        }
    }
    WriteEditTextBlock(w, c, TSeStyleFont::ktfEditBoxTextNormal, TSeStyleFont::ktfEditBoxTextNormal);
    // The selection points follow the text block, inside the still-open layout.
    d.G.WriteSelectionPoints(c);
}

void WriteSpinButton(StyleTextWriter& w, const Driver& d, const char* name, const char* align, const QString& lookup)
{
    auto button = w.Object("TButton");
    w.Str("StyleName", QLatin1String(name));
    w.Ident("Align", align);
    // Android gets wider buttons: 30 instead of 20.
    w.Int("Width", IsAndroidPlatform(d.C) ? 30 : 20);
    w.Int("Height", 20);
    w.RectText("Margins", QStringLiteral("(2,2,2,2)"));
    w.Str("StyleLookup", lookup);
    w.Bool("CanFocus", false);
    w.Ident("Cursor", "crArrow");
}

void WriteSpinBoxStyle(Driver& d, TSeBitmapObject& b)
{
    ExportContext& c = d.C;
    StyleTextWriter w(c.Lines);
    auto layout = OpenEditBox(w, d, b, "spinboxstyle");
    WriteEditBoxBackground(w, c, b, true);
    {
        auto content = w.Object("TLayout");
        w.Str("StyleName", QStringLiteral("content"));
        w.Ident("Align", "Client");
        w.Bool("Locked", true);
        w.Int("Margins.Top", 4);
        w.Int("Margins.Bottom", 4);
        w.Bool("HitTest", false);
    }
    // Minus goes on the left and plus on the right; their lookups come from the context fields set
    // just before this call.
    WriteSpinButton(w, d, "minusbutton", "Left", c.SpinMinusButtonStyle);
    WriteSpinButton(w, d, "plusbutton", "Right", c.SpinPlusButtonStyle);
    WriteEditTextBlock(w, c, TSeStyleFont::ktfEditBoxTextNormal, TSeStyleFont::ktfEditBoxTextNormal);
    d.G.WriteSelectionPoints(c);
}

void WriteSplitterStyle(Driver& d)
{
    ExportContext& c = d.C;
    StyleTextWriter w(c.Lines);
    auto layout = w.Object("TLayout");
    w.Str("StyleName", QStringLiteral("splitterstyle"));
    // Mobile platforms get only the empty layout, with no grip.
    if (d.Mobile())
        return;
    auto grip = w.Object("TEllipse");
    w.Str("StyleName", QStringLiteral("grip"));
    w.Ident("Align", "Fit");
    w.Bool("Locked", true);
    w.Int("Width", 50);
    w.Int("Height", 50);
    w.Bool("HitTest", false);
    // An explicit grip colour gives a solid fill. Otherwise a three-point gradient runs from the
    // highlight through the face colour at 0.5 to the shadow at 1.0, and the last item's "end>"
    // closes the list.
    if (!c.SplitterGripColor.isEmpty()) {
        w.Ident("Fill.Color", c.SplitterGripColor);
    } else {
        const auto point = [&](TColor color, const char* offset, bool last) {
            w.Line(QStringLiteral("  item"));
            w.Ident("    Color", SysColorToAlphaIdent(c.StyleSource, color, 1.0f));
            if (offset)
                w.Ident("    Offset", offset);
            w.Line(last ? QStringLiteral("  end>") : QStringLiteral("  end"));
        };
        w.Ident("Fill.Kind", "Gradient");
        w.Line(QStringLiteral("Fill.Gradient.Points = <"));
        point(clBtnHighlight, nullptr, false);
        point(clBtnFace, "0.5", false);
        point(clBtnShadow, "1.0", true);
        w.Str("Fill.Gradient.StopPosition.Point", QStringLiteral("(1,1)"));
    }
    // An empty border colour falls back to the static text colour.
    w.Ident("Stroke.Color", c.SplitterGripBorderColor.isEmpty()
                                ? FontColor(c, TSeStyleFont::ktfStaticTextNormal)
                                : c.SplitterGripBorderColor);
}

QString SpinButtonStyle(const Driver& d, const char* object, const char* own, const char* fallback)
{
    // For example, a SpinLeftButton that is a glyph or speed button yields "spinleftbutton"; any
    // other kind, or none, yields "scrollbarleftbutton".
    return QLatin1String(IsGlyphOrSpeedButton(d.Get(object)) ? own : fallback);
}

} // namespace

void WriteBackgroundStyle(Driver& d)
{
    ExportContext& c = d.C;
    TSeStyleObject* form = d.Get("Form");
    // The client is searched by kind, not by name. Without a Form or a client element nothing is
    // written.
    TSeStyleObject* client = form ? form->FindObjectByKind(TSeKind::skClient) : nullptr;
    if (!client)
        return;
    StyleTextWriter w(c.Lines);
    auto* bitmap = As<TSeBitmapObject>(client);
    // A client that is not a bitmap element becomes a plain borderless rectangle in the client's
    // own colour.
    if (!bitmap) {
        auto rectangle = w.Object("TRectangle");
        w.Str("StyleName", QStringLiteral("backgroundstyle"));
        w.Bool("HitTest", false);
        w.Ident("Align", "Contents");
        w.Ident("Fill.Color", ColorToAlphaIdent(client->Color()));
        w.Ident("Stroke.Kind", "None");
        return;
    }
    auto style = w.Object("TStyleObject");
    w.Str("StyleName", QStringLiteral("backgroundstyle"));
    w.Bool("HitTest", false);
    w.Ident("Align", "Contents");
    WriteBackgroundPicture(w, c, *bitmap);
    // The FormBackground picture, when present, is a nameless child drawn over the client picture.
    if (auto* picture = As<TSeBitmapObject>(d.Get("FormBackground\\Bitmap"))) {
        auto child = w.Object("TStyleObject");
        w.Bool("HitTest", false);
        w.Ident("Align", "Contents");
        WriteBackgroundPicture(w, c, *picture);
    }
    // The gradient rectangle comes last, after any pictures, still inside the background style.
    if (c.BackgroundGradientCount != 0)
        WriteBackgroundGradient(w, c);
}

void WriteStandardLabelStyle(Driver& d)
{
    ExportContext& c = d.C;
    StyleTextWriter w(c.Lines);
    auto layout = w.Object("TLayout");
    w.Str("StyleName", QStringLiteral("labelstyle"));
    auto text = w.Object("TText");
    w.Str("StyleName", QStringLiteral("text"));
    w.Ident("Align", "Client");
    w.Bool("Locked", true);
    w.Bool("HitTest", false);
    w.Ident("FontColor", FontColor(c, TSeStyleFont::ktfStaticTextNormal));
    WriteFont(w, c, TSeStyleFont::ktfStaticTextNormal);
}

void WriteColorButtonStyle(Driver& d)
{
    ExportContext& c = d.C;
    auto* face = As<TSeButtonObject>(d.Get("Button\\Face"));
    if (!face)
        return;
    // Without a Button\\Face button element the function has already returned, so the face's image
    // lookup is always set here before the state pictures use it.
    SetLookupName(c, *face->Bitmap());
    StyleTextWriter w(c.Lines);
    auto layout = w.Object("TLayout");
    w.Str("StyleName", QStringLiteral("colorbuttonstyle"));
    WriteFocusEffect(c.StyleSource, w.Lines(), d.Get("Button"), nullptr);
    {
        auto background = w.Object("TButtonStyleObject");
        w.Str("StyleName", QStringLiteral("background"));
        w.Bool("HitTest", false);
        w.Ident("Align", "Contents");
        // The background's size is that of the face's linked image.
        w.Int("Width", LinkWidth(*face->Bitmap()));
        w.Int("Height", LinkHeight(*face->Bitmap()));
        ButtonParts::WriteStatePictureLines(w, c, *face, true);
    }
    auto fill = w.Object("TRectangle");
    w.Str("StyleName", QStringLiteral("fill"));
    w.Ident("Align", "Client");
    w.Bool("Locked", true);
    w.RectText("Margins", QStringLiteral("(6,5,6,5)"));
    w.Bool("HitTest", false);
    w.Ident("Stroke.Color", c.PanelBorderColor);
    // One corner radius from the context serves both axes.
    w.Float("XRadius", double(c.StyleCornerRadius));
    w.Float("YRadius", double(c.StyleCornerRadius));
}

void WriteEditBoxAndSplitterStyles(Driver& d)
{
    // The edit bitmap is looked up once and reused for both edit box styles. When it is null, only
    // the spin button lookups and the splitter are written.
    TSeBitmapObject* b = EditBoxBitmap(d);
    if (b)
        WriteClearingEditStyle(d, *b);
    // These are stored before WriteSpinBoxStyle, which reads them back from the context.
    d.C.SpinMinusButtonStyle = SpinButtonStyle(d, "SpinLeftButton", "spinleftbutton", "scrollbarleftbutton");
    d.C.SpinPlusButtonStyle = SpinButtonStyle(d, "SpinRightButton", "spinrightbutton", "scrollbarrightbutton");
    if (b)
        WriteSpinBoxStyle(d, *b);
    WriteSplitterStyle(d);
}
