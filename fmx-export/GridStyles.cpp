/*
 * Writes two standard grid styles through one StyleTextWriter: "gridstyle", built on the list box
 * frame picture or a plain colour fill, with brushes, header, content with selection and focus
 * rectangles, and scroll bars; and "headeritemstyle" from the header section button. Colours come
 * from the document's own element colours where present and from its system colours otherwise.
 * Nesting follows the scope objects returned by Object, which end with the block that holds them.
 */
#include "fmx-export/GridStyles.h"

#include "fmx-export/ExportDriver.h"
#include "fmx-export/Formatters.h"
#include "fmx-export/ScaledLines.h"
#include "fmx-export/StandardStyleLines.h"
#include "style-engine/StyleSource.h"
#include "style-engine/StyleTables.h"

using namespace ExportDriver;
using namespace StandardLines;

namespace {

void WriteBrush(StyleTextWriter& w, const char* name, const QString& color)
{
    auto brush = w.Object("TBrushObject");
    w.Str("StyleName", QLatin1String(name));
    w.Ident("Brush.Color", color);
}

// The grid line colour: the style's own, else the button face, else (when the button face
// would not show against the window colour) the button shadow.
QString LineColor(const ExportContext& c)
{
    // A non-empty GridLineColor from the context overrides both system colours.
    if (!c.GridLineColor.isEmpty())
        return c.GridLineColor;
    const QString face = SysColorToAlphaIdent(c.StyleSource, clBtnFace, 1.0f);
    // Compared as identifier texts: when button face and window give the same text, the button
    // shadow colour is used instead.
    if (face != SysColorToAlphaIdent(c.StyleSource, clWindow, 1.0f))
        return face;
    return SysColorToAlphaIdent(c.StyleSource, clBtnShadow, 1.0f);
}

void WriteGridStyle(Driver& d, StyleTextWriter& w)
{
    ExportContext& c = d.C;
    const TSeStyleSource& s = c.StyleSource;
    // SetColorFilling must run first, since ColorFilling is read just below and in the background
    // lambda.
    SetColorFilling(c);
    auto* frame = As<TSeBitmapObject>(ElementOrBitmap(d.Get("ListBox\\Frame")));
    // Without a colour fill and without a bitmap frame nothing is written; past this point frame
    // is non-null whenever ColorFilling is false, which the lambda's picture branch relies on.
    if (!c.ColorFilling && !frame)
        return;
    auto style = w.Object("TLayout");
    w.Str("StyleName", QStringLiteral("gridstyle"));
    // No part is passed, so the glow comes only from the "Listbox" object's FocusEffect flag.
    WriteFocusEffect(s, w.Lines(), d.Get("Listbox"), nullptr);
    WriteBrush(w, "AlternatingRowBackground", c.AlternatingItemColor);
    WriteBrush(w, "EditorBackground", SysColorToAlphaIdent(s, clWindow, 1.0f));
    const TSeStyleObject* editorLine = d.Get("Grid\\EditorLineFill");
    // A "Grid\EditorLineFill" element gives its own colour; otherwise the highlight colour.
    WriteBrush(w, "EditorLineFill",
               editorLine ? ColorToAlphaIdent(editorLine->Color()) : SysColorToAlphaIdent(s, clHighlight, 1.0f));
    WriteBrush(w, "linefill", LineColor(c));

    // Invoked at once; it writes one of the two backgrounds and hands back its open scope.
    auto background = [&] {
        if (c.ColorFilling) {
            auto rectangle = w.Object("TRectangle");
            w.Str("StyleName", QStringLiteral("background"));
            w.Bool("HitTest", false);
            w.Bool("Locked", true);
            w.Ident("Align", "Contents");
            const TSeStyleObject* listFrame = d.Get("ListBox\\Frame");
            w.Ident("Fill.Color",
                    listFrame ? ColorToAlphaIdent(listFrame->Color()) : SysColorToAlphaIdent(s, clWindow, 1.0f));
            w.Ident("Stroke.Kind", "None");
            return rectangle;
        }
        SetLookupName(c, *frame->Bitmap());
        auto picture = w.Object("TStyleObject");
        w.Str("StyleName", QStringLiteral("background"));
        w.Ident("Align", "Contents");
        w.Bool("Locked", true);
        w.RectText("Padding", QStringLiteral("(2,2,2,2)"));
        w.Bool("HitTest", false);
        WriteImageLines(w, c, *frame, OpaqueLine::Write);
        WriteScaledMargins(frame, w.Lines());
        return picture;
    }();
    {
        auto header = w.Object("THeader");
        w.Str("StyleName", QStringLiteral("header"));
        w.Ident("Align", "Top");
        w.Ident("Position.Point", "'(1,1)'");
        // Mobile platforms get a taller header, 32 instead of 21.
        w.Int("Height", s.MobilePlatform() ? 32 : 21);
    }
    {
        auto content = w.Object("TLayout");
        w.Str("StyleName", QStringLiteral("content"));
        w.Ident("Align", "Client");
        w.Bool("ClipChildren", true);
        {
            auto selection = w.Object("TRectangle");
            w.Str("StyleName", QStringLiteral("selection"));
            w.Bool("HitTest", false);
            // The selection is the highlight colour at half opacity, while the focus rectangle
            // below uses it fully.
            w.Ident("Fill.Color", SysColorToAlphaIdent(s, clHighlight, 0.5f));
            w.Ident("Stroke.Kind", "None");
        }
        auto focus = w.Object("TRectangle");
        w.Str("StyleName", QStringLiteral("focus"));
        w.RectText("Margins", QStringLiteral("(0,1,0,1)"));
        w.Bool("HitTest", false);
        w.Ident("Fill.Color", SysColorToAlphaIdent(s, clHighlight, 1.0f));
        w.Ident("Stroke.Kind", "None");
    }
    WriteScrollBarBlock(w, c, ScrollBarCursor::Default);
}

// A header section's three images: normal (also for hot and focused) and pressed.
void WriteHeaderItemStyle(Driver& d, StyleTextWriter& w)
{
    ExportContext& c = d.C;
    // Without a "Header\Section" button element the style is skipped entirely.
    auto* section = As<TSeButtonObject>(d.Get("Header\\Section"));
    if (!section)
        return;
    SetLookupName(c, *section->Bitmap());
    auto style = w.Object("TLayout");
    w.Str("StyleName", QStringLiteral("headeritemstyle"));
    {
        auto background = w.Object("TButtonStyleObject");
        w.Str("StyleName", QStringLiteral("background"));
        w.Ident("Align", "Contents");
        w.Bool("Locked", true);
        w.Bool("HitTest", false);
        WriteImageLines(w, c, *section, OpaqueLine::Write);
        // The normal rectangle serves for hot and focused; only the pressed state has an image of
        // its own.
        w.Rect("HotRect", section->Bitmap()->Rect());
        w.Rect("FocusedRect", section->Bitmap()->Rect());
        w.Rect("PressedRect", section->BitmapPressed()->Rect());
        WriteScaledLinesFor(w, "TButtonStyleObject", [&](TStringList& lines) { WriteScaledBitmapRects(section, lines); });
    }
    auto text = w.Object("TText");
    w.Str("StyleName", QStringLiteral("text"));
    w.Ident("Align", "Client");
    w.Bool("Locked", true);
    w.Bool("WordWrap", false);
    w.Ident("Trimming", "Character");
    w.RectText("Margins", QStringLiteral("(4,2,4,2)"));
    w.Bool("HitTest", false);
    // Indent passes the writer's current depth, so the font lines line up with the text's other
    // properties.
    WriteFontLines(c, StyleFont(c, TSeStyleFont::ktfHeaderSectionTextNormal), w.Indent());
    w.Ident("FontColor", FontColorToIdent(c.StyleSource, TSeStyleFont::ktfHeaderSectionTextNormal));
}

} // namespace

void WriteGridStyles(Driver& d)
{
    // Both styles share one writer; each returns early, writing nothing, when its source elements
    // are missing.
    StyleTextWriter w(d.C.Lines);
    WriteGridStyle(d, w);
    WriteHeaderItemStyle(d, w);
}
