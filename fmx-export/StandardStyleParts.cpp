/*
 * Writes the shared line groups of the standard styles at global scope, through a StyleTextWriter
 * whose Object scopes keep an object open until they are destroyed. LookupName in the
 * ExportContext links the steps: SetLookupName stores the lookup name of an element's image, and
 * WriteImageLines later writes that stored value as SourceLookup, so a caller must set it for the
 * same element first; OpenFocusBackground and WriteListSelection do so themselves.
 * OpenFocusBackground returns its scope still open for the caller's children, and
 * WriteListLikeStyle combines the list selection, the scroll bars and the hidden layouts into one
 * frameless list.
 */
#include "fmx-export/StandardStyleParts.h"

#include "fmx-export/ImageResources.h"
#include "fmx-export/ScaledLines.h"
#include "graphics/Font.h"
#include "style-engine/StyleBitmap.h"
#include "style-engine/StyleSource.h"
#include "style-engine/StyleTables.h"

const TFont& StyleFont(const ExportContext& context, TSeStyleFont index)
{
    // Dereferences GetFont's result without a check; the index must name a font in the document.
    return *context.StyleSource.Fonts()->GetFont(index);
}

void SetColorFilling(ExportContext& context)
{
    const TSeStyleObject* listBox = context.StyleSource.GetObjectByName(QStringLiteral("ListBox"));
    // Null when the document has no top-level "ListBox"; the tag match is case-sensitive.
    context.ColorFilling = listBox && listBox->Params().contains(QStringLiteral("[COLORFILLING]"));
}

void SetLookupName(ExportContext& context, const TSeBitmapObject& element)
{
    // The name is the image link's Name passed through GetSourceLookupName; every later
    // WriteImageLines writes this value until the next call.
    context.LookupName = GetSourceLookupName(context.StyleSource, element.Bitmap()->Name());
}

// Widening Right before subtracting keeps the difference out of 32-bit overflow. Example: Right
// 2147483647 and Left -2147483648 give 4294967295, which no 32-bit int holds.
int64_t RectWidth64(const TRect& rect) { return int64_t(rect.Right) - rect.Left; }
int64_t RectHeight64(const TRect& rect) { return int64_t(rect.Bottom) - rect.Top; }

void WriteImageLines(StyleTextWriter& w, const ExportContext& context, const TSeBitmapObject& element,
                     OpaqueLine opaque)
{
    // Without an explicit source, SourceRect is the element's own image rectangle.
    WriteImageLines(w, context, element, opaque, element.Bitmap()->Rect());
}

void WriteImageLines(StyleTextWriter& w, const ExportContext& context, const TSeBitmapObject& element,
                     OpaqueLine opaque, const TRect& source)
{
    w.RectText("BitmapMargins", MarginsToStr(&element));
    // Opaque is tried only for OpaqueLine::Write; whether a line is added is up to WriteOpaque.
    if (opaque == OpaqueLine::Write)
        WriteOpaque(w.Lines(), &element);
    // Writes whatever LookupName holds now; this function does not set it, so SetLookupName must
    // have run for this element before.
    w.Str("SourceLookup", context.LookupName);
    w.Rect("SourceRect", source);
    w.Ident("WrapMode", TileStyleToWrapMode(element));
    w.Ident("MarginWrapMode", BorderTileStyleToWrapMode(element));
}

StyleTextWriter::ObjectScope OpenFocusBackground(StyleTextWriter& w, ExportContext& context,
                                                 const TSeBitmapObject& element, BackgroundPadding padding,
                                                 OpaqueLine opaque)
{
    // Set before the image lines below, which read it.
    SetLookupName(context, element);
    const auto* button = DynamicCast<TSeButtonObject>(&element);
    // Focus handling needs both a button element and a focused link that IsUsableLink accepts; any
    // other bitmap element gets a plain TStyleObject.
    const bool focused = button && IsUsableLink(button->BitmapFocused());
    auto background = w.Object(focused ? "TActiveStyleObject" : "TStyleObject");
    w.Str("StyleName", QStringLiteral("background"));
    w.Bool("HitTest", false);
    w.Ident("Align", "Contents");
    if (padding == BackgroundPadding::Two)
        w.RectText("Padding", QStringLiteral("(2,2,2,2)"));
    WriteImageLines(w, context, element, opaque);
    if (focused) {
        // The focused class is paired with the Focused trigger and the focused image's rectangle
        // as ActiveRect.
        w.Ident("ActiveTrigger", "Focused");
        w.Rect("ActiveRect", button->BitmapFocused()->Rect());
        // For each scaled sibling that is also a button element, in order 15x, 20x, 30x, its
        // suffixed margins, normal source rectangle and focused rectangle follow.
        ForEachScaledSibling<TSeButtonObject>(&element, [&](const TSeButtonObject& s, const QString& suffix) {
            w.RectText(QStringLiteral("BitmapMargins") + suffix, MarginsToStr(&s));
            w.Rect(QStringLiteral("SourceRect") + suffix, s.Bitmap()->Rect());
            w.Rect(QStringLiteral("ActiveRect") + suffix, s.BitmapFocused()->Rect());
        });
    } else {
        // Without focus only the scaled margins are added, through WriteScaledMargins.
        WriteScaledMargins(&element, w.Lines());
    }
    // Returned open: the caller's next lines become the background's children.
    return background;
}

void WriteScrollBarBlock(StyleTextWriter& w, const ExportContext& context, ScrollBarCursor cursor)
{
    const bool small = context.SmallScrollBarStyle;
    // Example: without the small style, a modern Windows platform gives the big bars "11" and
    // others "16"; with it they take SmallScrollSize too.
    const QString size = small ? context.SmallScrollSize
                               : IsWindowsModernPlatform(context) ? QStringLiteral("11") : QStringLiteral("16");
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
    // This client layout stays open to the end, so the two small bars become its children.
    auto layout = w.Object("TLayout");
    w.Ident("Align", "Client");
    {
        auto bar = w.Object("TSmallScrollBar");
        w.Str("StyleName", QStringLiteral("vsmallscrollbar"));
        w.Ident("Align", "Right");
        arrow();
        w.Ident("Width", context.SmallScrollSize);
        w.Ident("Orientation", "Vertical");
        // The 2-unit margin is written only when the big bars are not the small style; every small
        // bar starts hidden.
        if (!small)
            w.RectText("Margins", QStringLiteral("(2,0,0,0)"));
        w.Bool("Visible", false);
    }
    {
        auto bar = w.Object("TSmallScrollBar");
        w.Str("StyleName", QStringLiteral("hsmallscrollbar"));
        w.Ident("Align", "Bottom");
        arrow();
        w.Ident("Height", context.SmallScrollSize);
        if (!small)
            w.RectText("Margins", QStringLiteral("(0,2,0,0)"));
        w.Bool("Visible", false);
    }
}

void WriteSizeGripBlock(StyleTextWriter& w)
{
    auto contents = w.Object("TLayout");
    w.Ident("Align", "Contents");
    // Each scope stays open until return, so the three objects nest: the grip inside the bottom
    // layout inside the Contents layout.
    auto bottom = w.Object("TLayout");
    w.Ident("Align", "Bottom");
    auto grip = w.Object("TSizeGrip");
    w.Str("StyleName", QStringLiteral("sizegrip"));
    w.Ident("Align", "Right");
    w.Bool("Locked", true);
    w.Int("Width", 20);
}

void WriteEditTextBlock(StyleTextWriter& w, ExportContext& context, TSeStyleFont foreground, TSeStyleFont text)
{
    const TSeStyleSource& s = context.StyleSource;
    // Takes only the context and runs before any object of this block is opened.
    WriteCaretColor(context);
    {
        // This brush and the next close at their braces, so they are siblings; the font object
        // below stays open for the font lines written at the writer's indentation.
        auto brush = w.Object("TBrushObject");
        w.Str("StyleName", QStringLiteral("foreground"));
        w.Ident("Brush.Color", FontColorToIdent(s, foreground));
    }
    {
        auto brush = w.Object("TBrushObject");
        w.Str("StyleName", QStringLiteral("selection"));
        w.Ident("Brush.Color", SysColorToAlphaIdent(s, clHighlight, 0.5f));
    }
    auto font = w.Object("TFontObject");
    w.Str("StyleName", QStringLiteral("font"));
    WriteFontLines(context, StyleFont(context, text), w.Indent());
}

namespace {

// The selected image of "Listbox\Item" when it is an active bitmap, else a highlight-coloured
// rectangle; nothing for an item whose Params hold "[RECTANIMATION]" (case counts) when that
// tag is honoured.
void WriteListSelection(StyleTextWriter& w, ExportContext& context, bool honourRectAnimation)
{
    // An element found by this name that is not an active bitmap leads to the plain rectangle.
    auto* item = DynamicCast<TSeActiveBitmap>(context.StyleSource.GetObjectByName(QStringLiteral("Listbox\\Item")));
    if (!item) {
        auto selection = w.Object("TRectangle");
        w.Str("StyleName", QStringLiteral("selection"));
        w.Bool("HitTest", false);
        // Full alpha 1.0 here, unlike the half-alpha selection brush of the edit block.
        w.Ident("Fill.Color", SysColorToAlphaIdent(context.StyleSource, clHighlight, 1.0f));
        w.Ident("Stroke.Kind", "None");
        return;
    }
    // With the tag honoured, such an item gets no selection object at all.
    if (honourRectAnimation && item->Params().contains(QStringLiteral("[RECTANIMATION]")))
        return;
    // Sets LookupName for the item before its image lines, which write it as SourceLookup.
    SetLookupName(context, *item);
    auto selection = w.Object("TStyleObject");
    w.Str("StyleName", QStringLiteral("selection"));
    w.Bool("HitTest", false);
    // The source is the active bitmap's rectangle, so the selected image is shown, not the normal
    // one.
    WriteImageLines(w, context, *item, OpaqueLine::Write, item->ActiveBitmap()->Rect());
    // Scaled siblings that are active bitmaps add suffixed margins and their own active source
    // rectangles; others are skipped.
    ForEachScaledSibling<TSeActiveBitmap>(item, [&](const TSeActiveBitmap& s, const QString& suffix) {
        w.RectText(QStringLiteral("BitmapMargins") + suffix, MarginsToStr(&s));
        w.Rect(QStringLiteral("SourceRect") + suffix, s.ActiveBitmap()->Rect());
    });
}

void WriteHiddenLayout(StyleTextWriter& w, const char* name, const char* align)
{
    // Hidden 50 by 50 placeholder; the caller picks the name and alignment.
    auto layout = w.Object("TLayout");
    w.Str("StyleName", QLatin1String(name));
    w.Ident("Align", align);
    w.Int("Height", 50);
    w.Bool("Visible", false);
    w.Int("Width", 50);
}

} // namespace

void WriteListLikeStyle(StyleTextWriter& w, ExportContext& context, const ListLikeStyle& style)
{
    // The outer layout and the background stay open to the end, so the scroll bars and the header
    // and footer land in the background.
    auto layout = w.Object("TLayout");
    w.Str("StyleName", style.StyleName);
    {
        auto brush = w.Object("TBrushObject");
        w.Str("StyleName", QStringLiteral("AlternatingRowBackground"));
        w.Ident("Brush.Color", context.AlternatingItemColor);
    }
    auto background = w.Object("TLayout");
    w.Str("StyleName", QStringLiteral("background"));
    w.Bool("HitTest", false);
    w.Ident("Align", "Contents");
    {
        // The content layout closes at its brace after the selection, so it holds just that.
        auto content = w.Object("TLayout");
        w.Str("StyleName", QStringLiteral("content"));
        if (!style.ContentMargins.isEmpty())
            w.RectText("Margins", style.ContentMargins);
        w.Ident("Align", "Client");
        w.Bool("ClipChildren", true);
        WriteListSelection(w, context, style.HonourRectAnimation);
    }
    WriteScrollBarBlock(w, context, ScrollBarCursor::Default);
    // Header and footer come last and only when asked.
    if (style.HeaderAndFooter) {
        WriteHiddenLayout(w, "header", "Top");
        WriteHiddenLayout(w, "footer", "Bottom");
    }
}
