/*
 * Writes the groups of style text lines that several exported styles share, all in the
 * StandardLines namespace and all through a StyleTextWriter. An object opened with Object stays
 * open while the scope it returns lives, so braces and declaration order decide which later lines
 * and objects nest inside it, and several functions leave their last scopes to close on return.
 * The ExportContext carries the shared state: WriteImageLines sets LookupName before the picture
 * lines, SetColorFilling sets ColorFilling, and font, colour and scroll-bar values are read from
 * it. OpenFocusBackground returns its scope still open so the caller writes the background's
 * children.
 */
#include "fmx-export/StandardStyleLines.h"

#include "fmx-export/ImageResources.h"
#include "fmx-export/ScaledLines.h"
#include "fmx/StyleSchema.h"
#include "graphics/Font.h"
#include "style-engine/StyleBitmap.h"
#include "style-engine/StyleSource.h"
#include "style-engine/StyleTables.h"

namespace StandardLines {

// Dereferences what GetFont returns without a check, so the index must name a font the document's
// font table holds.
const TFont& StyleFont(const ExportContext& c, TSeStyleFont font) { return *c.StyleSource.Fonts()->GetFont(font); }

QString FontColor(const ExportContext& c, TSeStyleFont font) { return FontColorToIdent(c.StyleSource, font); }

void WriteFont(StyleTextWriter& w, ExportContext& c, TSeStyleFont font)
{
    WriteFontLines(c, StyleFont(c, font), w.Indent());
}

void SetColorFilling(ExportContext& c)
{
    // A document without a top-level "ListBox" leaves ColorFilling false; the tag match is
    // case-sensitive, so "[colorfilling]" does not count.
    const TSeStyleObject* listBox = c.StyleSource.GetObjectByName(QStringLiteral("ListBox"));
    c.ColorFilling = listBox && listBox->Params().contains(QStringLiteral("[COLORFILLING]"));
}

void WriteImageLines(StyleTextWriter& w, ExportContext& c, const TSeBitmapObject& e, OpaqueLine opaque,
                     const TseBitmapLink* source)
{
    // Sets LookupName from this element's image link first, so the picture lines that follow see
    // this element's value rather than one left by an earlier element.
    SetLookupName(c, *e.Bitmap());
    WritePictureLines(w, c, e, opaque, source);
}

void WriteImageBlock(StyleTextWriter& w, ExportContext& c, const TSeBitmapObject& e)
{
    WriteImageLines(w, c, e);
    // The scaled margins follow the picture lines and go into the same open object.
    WriteScaledMargins(&e, w.Lines());
}

void KeepLinesFor(StyleTextWriter& w, const char* className, const TStringList& lines)
{
    // Looks up the class schema once; each line is kept only when the property path left of its
    // first '=' resolves in that class.
    const TStyleClass& target = TStyleSchema::Instance().Class(QLatin1String(className));
    for (int i = 0; i < lines.Count(); ++i) {
        // Trimming first makes the '=' position and the written line ignore surrounding blanks.
        // Example: "  Opacity = 0.5 " becomes "Opacity = 0.5", '=' is at 8, and the path tested is
        // "Opacity".
        const QString line = lines[i].trimmed();
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        QString part;
        // equals > 0 drops lines with no '=' (-1) and lines starting with '=' (0), which have no
        // path; the resolved part is not used.
        if (equals > 0 && target.ResolvePath(line.left(equals).trimmed(), part))
            w.Line(line);
    }
}

void WritePathData(StyleTextWriter& w, std::initializer_list<const char*> hexLines)
{
    // Only the opening brace is written here, so the last hex line passed in must carry the
    // closing "}".
    w.Line(QStringLiteral("Data.Path = {"));
    // Each hex line goes two spaces deeper than the opening line.
    for (const char* hex : hexLines)
        w.Line(QStringLiteral("  ") + QLatin1String(hex));
}

void WriteSelectionBrush(StyleTextWriter& w, const ExportContext& c)
{
    auto brush = w.Object("TBrushObject");
    w.Str("StyleName", QStringLiteral("selection"));
    // The highlight system colour at a fixed 0.5 alpha, whatever the document holds.
    w.Ident("Brush.Color", SysColorToAlphaIdent(c.StyleSource, clHighlight, 0.5f));
}

void WriteEditTextBlock(StyleTextWriter& w, ExportContext& c, TSeStyleFont foreground, TSeStyleFont text)
{
    WriteCaretColor(c);
    {
        // This brush sits in its own braces so it closes before the selection brush opens; the two
        // are siblings.
        auto brush = w.Object("TBrushObject");
        w.Str("StyleName", QStringLiteral("foreground"));
        w.Ident("Brush.Color", FontColor(c, foreground));
    }
    WriteSelectionBrush(w, c);
    // The font object is left open until return so the font lines WriteFont adds, at the writer's
    // current indentation, become its properties.
    auto font = w.Object("TFontObject");
    w.Str("StyleName", QStringLiteral("font"));
    WriteFont(w, c, text);
}

StyleTextWriter::ObjectScope OpenFocusBackground(StyleTextWriter& w, ExportContext& c,
                                                 const TSeBitmapObject& e, BackgroundPadding padding,
                                                 OpaqueLine opaque)
{
    // HasFocusedPicture on the element picks the class; the StyleName, HitTest and Align lines are
    // the same for both.
    auto background = w.Object(HasFocusedPicture(e) ? "TActiveStyleObject" : "TStyleObject");
    w.Str("StyleName", QStringLiteral("background"));
    w.Bool("HitTest", false);
    w.Ident("Align", "Contents");
    // Only BackgroundPadding::Two writes Padding; None writes nothing.
    if (padding == BackgroundPadding::Two)
        w.RectText("Padding", QStringLiteral("(2,2,2,2)"));
    WriteImageLines(w, c, e, opaque);
    WriteFocusLines(w, e);
    // Returned still open, so the caller's following lines and objects become children of the
    // background until the caller's scope ends.
    return background;
}

void WriteScrollBarBlock(StyleTextWriter& w, const ExportContext& c, ScrollBarCursor cursor)
{
    // Example: without the small style, a modern Windows platform gives both big bars "11" and any
    // other platform "16"; with the small style they take SmallScrollSize, like the small bars.
    const bool small = c.SmallScrollBarStyle;
    const QString size = small ? c.SmallScrollSize
                               : IsWindowsModernPlatform(c) ? QStringLiteral("11") : QStringLiteral("16");
    // Writes the cursor after Align on every bar, and only for ScrollBarCursor::Arrow.
    const auto arrow = [&] {
        if (cursor == ScrollBarCursor::Arrow)
            w.Ident("Cursor", "crArrow");
    };
    {
        auto bar = w.Object("TScrollBar");
        w.Str("StyleName", QStringLiteral("vscrollbar"));
        w.Ident("Align", "Right");
        arrow();
        w.Ident("Orientation", "Vertical");
        w.Ident("Width", size);
    }
    {
        auto bar = w.Object("TScrollBar");
        w.Str("StyleName", QStringLiteral("hscrollbar"));
        w.Ident("Align", "Bottom");
        arrow();
        w.Ident("Height", size);
    }
    // This unnamed client layout stays open to the end, so both small scroll bars nest inside it
    // while the big bars are its earlier siblings.
    auto layout = w.Object("TLayout");
    w.Ident("Align", "Client");
    {
        auto bar = w.Object("TSmallScrollBar");
        w.Str("StyleName", QStringLiteral("vsmallscrollbar"));
        w.Ident("Align", "Right");
        arrow();
        w.Ident("Width", c.SmallScrollSize);
        w.Ident("Orientation", "Vertical");
        // The 2-unit margin toward the content is written only when the big bars are not the small
        // style; every small bar starts hidden.
        if (!small)
            w.RectText("Margins", QStringLiteral("(2,0,0,0)"));
        w.Bool("Visible", false);
    }
    {
        auto bar = w.Object("TSmallScrollBar");
        w.Str("StyleName", QStringLiteral("hsmallscrollbar"));
        w.Ident("Align", "Bottom");
        arrow();
        w.Ident("Height", c.SmallScrollSize);
        if (!small)
            w.RectText("Margins", QStringLiteral("(0,2,0,0)"));
        w.Bool("Visible", false);
    }
}

void WriteSizeGripBlock(StyleTextWriter& w)
{
    // None of the three scopes closes before return, so each object nests in the one before: the
    // grip inside a bottom-aligned layout inside a Contents-aligned one.
    auto contents = w.Object("TLayout");
    w.Ident("Align", "Contents");
    auto bottom = w.Object("TLayout");
    w.Ident("Align", "Bottom");
    auto grip = w.Object("TSizeGrip");
    w.Str("StyleName", QStringLiteral("sizegrip"));
    w.Ident("Align", "Right");
    w.Bool("Locked", true);
    w.Int("Width", 20);
}

void WriteListSelection(StyleTextWriter& w, ExportContext& c, const TSeStyleObject* element, float highlightAlpha,
                        bool honourRectAnimation)
{
    // An element that is not a TSeActiveBitmap gets a plain highlight rectangle with no stroke,
    // its alpha chosen by the caller.
    const auto* item = DynamicCast<TSeActiveBitmap>(element);
    if (!item) {
        auto selection = w.Object("TRectangle");
        w.Str("StyleName", QStringLiteral("selection"));
        w.Bool("HitTest", false);
        w.Ident("Fill.Color", SysColorToAlphaIdent(c.StyleSource, clHighlight, highlightAlpha));
        w.Ident("Stroke.Kind", "None");
        return;
    }
    // With the tag honoured, an active-bitmap item whose Params hold "[RECTANIMATION]" gets no
    // selection object at all.
    if (honourRectAnimation && item->Params().contains(QStringLiteral("[RECTANIMATION]")))
        return;
    auto selection = w.Object("TStyleObject");
    w.Str("StyleName", QStringLiteral("selection"));
    w.Bool("HitTest", false);
    // The source rectangle is the active bitmap's, so the selected image is drawn rather than the
    // element's normal one.
    WriteImageLines(w, c, *item, OpaqueLine::Write, item->ActiveBitmap());
    // Each scaled sibling that is also an active bitmap adds suffixed margins and its own
    // active-bitmap source rectangle; siblings of other classes are skipped.
    ForEachScaledSibling<TSeActiveBitmap>(item, [&](const TSeActiveBitmap& s, const QString& suffix) {
        w.RectText(QStringLiteral("BitmapMargins") + suffix, MarginsToStr(&s));
        w.Rect(QStringLiteral("SourceRect") + suffix, s.ActiveBitmap()->Rect());
    });
}

void WriteHiddenLayout(StyleTextWriter& w, const char* name, const char* align)
{
    auto layout = w.Object("TLayout");
    w.Str("StyleName", QLatin1String(name));
    w.Ident("Align", align);
    w.Int("Height", 50);
    w.Bool("Visible", false);
    w.Int("Width", 50);
}

void WriteListLikeStyle(StyleTextWriter& w, ExportContext& c, const ListLikeStyle& style)
{
    // The outer layout and the background stay open until return, so the scroll bars and the
    // hidden header and footer become children of the background.
    auto layout = w.Object("TLayout");
    w.Str("StyleName", style.StyleName);
    {
        auto brush = w.Object("TBrushObject");
        w.Str("StyleName", QStringLiteral("AlternatingRowBackground"));
        w.Ident("Brush.Color", c.AlternatingItemColor);
    }
    auto background = w.Object("TLayout");
    w.Str("StyleName", QStringLiteral("background"));
    w.Bool("HitTest", false);
    w.Ident("Align", "Contents");
    {
        // The content layout closes at its brace, so the selection is its only child written here
        // and the scroll bars follow as its siblings.
        auto content = w.Object("TLayout");
        w.Str("StyleName", QStringLiteral("content"));
        if (!style.ContentMargins.isEmpty())
            w.RectText("Margins", style.ContentMargins);
        w.Ident("Align", "Client");
        w.Bool("ClipChildren", true);
        // The item is looked up as "Listbox\Item", and a fallback rectangle uses full alpha 1.0.
        WriteListSelection(w, c, GetStyleObject(c, "Listbox\\Item"), 1.0f, style.HonourRectAnimation);
    }
    WriteScrollBarBlock(w, c, ScrollBarCursor::Default);
    // Header and footer are written only when asked, after the scroll bars.
    if (style.HeaderAndFooter) {
        WriteHiddenLayout(w, "header", "Top");
        WriteHiddenLayout(w, "footer", "Bottom");
    }
}

} // namespace StandardLines
