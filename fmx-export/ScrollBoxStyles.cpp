/*
 * Writes the standard styles of scrolled controls as nested objects through a StyleTextWriter. The
 * blocks of braces show the nesting: each object opened by w.Object stays open while its scope
 * variable lives, so a variable declared later and still alive becomes a child, and one opened
 * after an earlier block has closed becomes a sibling. WriteScrollBoxStyles writes five styles in
 * a fixed order. The framed scroll box, memo and image control styles return without writing
 * anything when their frame picture is missing. WriteScrollBoxInside supplies the shared content
 * layout, scroll bars and size grip, and OpenFrameBackground hands back an open background so
 * callers can fill it. WriteDropTargetStyle is a separate entry point.
 */
#include "fmx-export/ScrollBoxStyles.h"

#include "fmx-export/ExportDriver.h"
#include "fmx-export/Formatters.h"
#include "fmx-export/ScaledLines.h"
#include "fmx-export/StandardStyleLines.h"
#include "rtl/SysUtils.h"
#include "style-engine/StyleTables.h"

using namespace ExportDriver;
using namespace StandardLines;

namespace {

// Both tracks are children of the style layout. The horizontal track sits in its own block, so it
// closes before the vertical one opens. The vertical track and the layout then close in reverse
// order of declaration when the function returns.
void WriteSmallScrollBarStyle(StyleTextWriter& w)
{
    auto style = w.Object("TLayout");
    w.Str("StyleName", QStringLiteral("smallscrollbarstyle"));
    {
        auto track = w.Object("TTrack");
        w.Str("StyleName", QStringLiteral("htrack"));
        w.Ident("Align", "Client");
        w.Bool("Locked", true);
        w.Str("StyleLookup", QStringLiteral("scrollbarhtrackstyle"));
        w.Ident("Orientation", "Horizontal");
    }
    // The scroll bar sets each track's orientation itself when it applies the style.
    auto track = w.Object("TTrack");
    w.Str("StyleName", QStringLiteral("vtrack"));
    w.Ident("Align", "Client");
    w.Bool("Locked", true);
    w.Str("StyleLookup", QStringLiteral("scrollbarvtrackstyle"));
}

// The scrolled content, the scroll bars and the size grip of a scroll box's background.
void WriteScrollBoxInside(StyleTextWriter& w, const ExportContext& c, bool clip)
{
    {
        auto content = w.Object("TLayout");
        w.Str("StyleName", QStringLiteral("content"));
        w.Ident("Align", "Client");
        // Only the framed styles pass true; the plain "scrollboxstyle" leaves ClipChildren
        // unwritten.
        if (clip)
            w.Bool("ClipChildren", true);
    }
    // The content block has already closed, so the scroll bars and the size grip become siblings
    // of the content, not its children.
    WriteScrollBarBlock(w, c, ScrollBarCursor::Default);
    WriteSizeGripBlock(w);
}

void WriteScrollBoxStyle(StyleTextWriter& w, const ExportContext& c)
{
    auto style = w.Object("TLayout");
    w.Str("StyleName", QStringLiteral("scrollboxstyle"));
    // The background is still open when WriteScrollBoxInside runs, so the content, scroll bars and
    // grip are written inside it.
    auto background = w.Object("TLayout");
    w.Str("StyleName", QStringLiteral("background"));
    w.Ident("Align", "Contents");
    w.Bool("Locked", true);
    WriteScrollBoxInside(w, c, false);
}

// The image background of a framed box: the frame's picture with a padding of 2.
StyleTextWriter::ObjectScope OpenFrameBackground(StyleTextWriter& w, ExportContext& c, const TSeBitmapObject& frame)
{
    // The lookup name comes from the frame's bitmap and is set before the object opens and the
    // image lines are written.
    SetLookupName(c, *frame.Bitmap());
    auto background = w.Object("TStyleObject");
    w.Str("StyleName", QStringLiteral("background"));
    w.Ident("Align", "Contents");
    w.Bool("Locked", true);
    w.Bool("HitTest", false);
    w.RectText("Padding", QStringLiteral("(2,2,2,2)"));
    WriteImageLines(w, c, frame, OpaqueLine::Write);
    WriteScaledMargins(&frame, w.Lines());
    // The scope is returned still open: whatever the caller writes next goes inside the
    // background, which closes when the caller's variable goes out of scope.
    return background;
}

// From the scroll box's own frame when the style has a "Scrollbox", else from the list frame
// (or a plain colour when the list box asks for colour filling).
void WriteFramedScrollBoxStyle(Driver& d, StyleTextWriter& w)
{
    ExportContext& c = d.C;
    // Once a "Scrollbox" element exists, the list box route is not tried. A Scrollbox without a
    // bitmap frame therefore yields no style at all.
    if (d.Get("Scrollbox")) {
        auto* frame = As<TSeBitmapObject>(ElementOrBitmap(d.Get("Scrollbox\\Frame")));
        if (!frame)
            return;
        auto style = w.Object("TLayout");
        w.Str("StyleName", QStringLiteral("framedscrollboxstyle"));
        auto background = OpenFrameBackground(w, c, *frame);
        WriteScrollBoxInside(w, c, true);
        return;
    }
    // This sets c.ColorFilling, which the lines below read, so it has to come first.
    SetColorFilling(c);
    auto* frame = As<TSeBitmapObject>(ElementOrBitmap(d.Get("Listbox\\Frame")));
    // Nothing is written when there is neither a list frame nor colour filling. Past this check, a
    // frame that is null means colour filling is on.
    if (!frame && !c.ColorFilling)
        return;
    auto style = w.Object("TLayout");
    w.Str("StyleName", QStringLiteral("framedscrollboxstyle"));
    if (c.ColorFilling) {
        auto background = w.Object("TRectangle");
        w.Str("StyleName", QStringLiteral("background"));
        w.Bool("HitTest", false);
        w.Bool("Locked", true);
        w.Ident("Align", "Contents");
        const TSeStyleObject* listFrame = d.Get("ListBox\\Frame");
        // The list frame's own colour if that element exists, else the system window colour at
        // full alpha.
        w.Ident("Fill.Color", listFrame ? ColorToAlphaIdent(listFrame->Color())
                                        : SysColorToAlphaIdent(c.StyleSource, clWindow, 1.0f));
        w.Ident("Stroke.Kind", "None");
        WriteScrollBoxInside(w, c, true);
    } else {
        // The frame is non-null here because the earlier check returned when colour filling was
        // off and no frame was found.
        auto background = OpenFrameBackground(w, c, *frame);
        WriteScrollBoxInside(w, c, true);
    }
}

void WriteMemoStyle(Driver& d, StyleTextWriter& w)
{
    ExportContext& c = d.C;
    TSeStyleObject* memoFrame = d.Get("Memo\\Frame");
    // The memo's own frame is used if present, else the edit frame. memoFrame stays null in the
    // fallback, and that decides below whether the content gets margins.
    auto* frame = As<TSeBitmapObject>(ElementOrBitmap(memoFrame ? memoFrame : d.Get("Edit\\Frame")));
    if (!frame)
        return;
    SetLookupName(c, *frame->Bitmap());
    auto style = w.Object("TLayout");
    w.Str("StyleName", QStringLiteral("memostyle"));
    TSeStyleObject* owner = d.Get("Memo");
    WriteFocusEffect(c.StyleSource, w.Lines(), owner ? owner : d.Get("Edit"), nullptr);
    {
        // The background holds the content and the scroll bars. It closes before the edit text
        // block, so the text resources become direct children of the memo layout.
        auto background = OpenFocusBackground(w, c, *frame, BackgroundPadding::Two, OpaqueLine::Omit);
        {
            auto content = w.Object("TLayout");
            w.Str("StyleName", QStringLiteral("content"));
            w.Ident("Align", "Client");
            if (memoFrame)
                w.RectText("Margins", MarginsToStr(memoFrame));
        }
        // The memo asks for the arrow cursor, where the scroll box styles use the default.
        WriteScrollBarBlock(w, c, ScrollBarCursor::Arrow);
    }
    WriteEditTextBlock(w, c, TSeStyleFont::ktfEditBoxTextNormal, TSeStyleFont::ktfEditBoxTextNormal);
    d.G.WriteSelectionPoints(c);
}

void WriteImageControlStyle(Driver& d, StyleTextWriter& w)
{
    ExportContext& c = d.C;
    auto* frame = As<TSeBitmapObject>(ElementOrBitmap(d.Get("Listbox\\Frame")));
    if (!frame)
        return;
    // Nothing is written without a bitmap "Listbox\Frame". The image then sits inside the frame
    // background with margins of 3 on each side.
    SetLookupName(c, *frame->Bitmap());
    auto style = w.Object("TLayout");
    w.Str("StyleName", QStringLiteral("imagecontrolstyle"));
    WriteFocusEffect(c.StyleSource, w.Lines(), d.Get("Listbox"), nullptr);
    auto background = OpenFrameBackground(w, c, *frame);
    auto image = w.Object("TImage");
    w.Str("StyleName", QStringLiteral("image"));
    w.Ident("Align", "Client");
    w.Bool("Locked", true);
    w.RectText("Margins", QStringLiteral("(3,3,3,3)"));
    w.Bool("HitTest", false);
}

} // namespace

void WriteScrollBoxStyles(Driver& d)
{
    // All styles append to the same line list, in this order. The first two have no precondition;
    // the last three may each write nothing.
    StyleTextWriter w(d.C.Lines);
    WriteSmallScrollBarStyle(w);
    WriteScrollBoxStyle(w, d.C);
    WriteFramedScrollBoxStyle(d, w);
    WriteMemoStyle(d, w);
    WriteImageControlStyle(d, w);
}

void WriteDropTargetStyle(Driver& d)
{
    StyleTextWriter w(d.C.Lines);
    const QString text = FontColorToIdent(d.C.StyleSource, TSeStyleFont::ktfStaticTextNormal);
    // For example, a corner radius of 4 gives XRadius and YRadius of 12.0. The static text colour
    // is shared by the frame stroke, the caption and the arrow fill.
    const double radius = double(d.C.StyleCornerRadius) * 3.0;
    auto style = w.Object("TLayout");
    w.Str("StyleName", QStringLiteral("droptargetstyle"));
    {
        // A dashed frame with the caption at its bottom.
        auto frame = w.Object("TRectangle");
        w.Ident("Align", "Contents");
        w.Bool("HitTest", false);
        w.Ident("Fill.Kind", "None");
        w.Ident("Stroke.Color", text);
        w.Ident("Stroke.Dash", "Dash");
        w.Int("Stroke.Thickness", 4);
        w.Float("XRadius", radius);
        w.Float("YRadius", radius);
        // The caption opens while the frame rectangle is still open in this block, so it is the
        // rectangle's child.
        auto caption = w.Object("TText");
        w.Str("StyleName", QStringLiteral("text"));
        w.Bool("HitTest", false);
        w.Ident("Align", "Bottom");
        w.Ident("Position.Point", "'(10,0)'");
        w.Int("Height", 50);
        w.RectText("Margins", QStringLiteral("(10,0,10,0)"));
        w.Ident("FontColor", text);
    }
    {
        // Bounces while something is dragged over: 0, -20 at the middle, 0 again.
        auto bounce = w.Object("TFloatKeyAnimation");
        // The duration is passed as an identifier, so the text is written exactly as given.
        w.Ident("Duration", "0.599999964237213200");
        w.Bool("Loop", true);
        w.Str("Trigger", QStringLiteral("IsDragOver=true"));
        w.Str("PropertyName", QStringLiteral("Padding.Top"));
        // The Keys collection is written as literal lines. Only the middle item carries an
        // explicit Key and Value; the last has only a Key.
        w.Line(QStringLiteral("Keys = <"));
        w.Line(QStringLiteral("  item"));
        w.Line(QStringLiteral("  end"));
        w.Line(QStringLiteral("  item"));
        w.Line(QStringLiteral("    Key = 0.500000000000000000"));
        w.Line(QStringLiteral("    Value = -20"));
        w.Line(QStringLiteral("  end"));
        w.Line(QStringLiteral("  item"));
        w.Line(QStringLiteral("    Key = 1"));
        w.Line(QStringLiteral("  end>"));
        w.Bool("StartFromCurrent", false);
    }
    // A downward arrow with curved shoulders.
    auto arrow = w.Object("TPath");
    w.Ident("Align", "Center");
    w.Int("Width", 50);
    w.Ident("Height", "50.000003814697270000");
    w.Bool("HitTest", false);
    w.Ident("Fill.Color", text);
    w.Ident("Stroke.Kind", "None");
    // The path data is passed as fixed hexadecimal chunks, which WritePathData writes as the
    // path's data.
    WritePathData(w, {"100000000000000008EC8343F087A4430100000008EC8343083CFB4302000000",
                      "35BE7143504DF9430200000012835C43A8E6F54302000000F0674943F803F143",
                      "0100000008EC8343FC0116440100000008EC8343FC5116440100000000408443",
                      "FC5116440100000010689A43FC412B4401000000081CD043F803F14302000000",
                      "915DC64321E0F54302000000919DBB439643F94302000000087CB043F833FB43",
                      "01000000087CB043F087A4430100000008EC8343F087A4430300000000000000",
                      "00000000}"});
}
