#include "fmx-export/StandardStyleParts.h"

#include "fmx-export/ImageResources.h"
#include "fmx-export/ScaledLines.h"
#include "graphics/Font.h"
#include "style-engine/StyleBitmap.h"
#include "style-engine/StyleSource.h"
#include "style-engine/StyleTables.h"

void SetColorFilling(ExportContext& context)
{
    const TSeStyleObject* listBox = context.StyleSource.GetObjectByName(QStringLiteral("ListBox"));
    context.ColorFilling = listBox && listBox->Params().contains(QStringLiteral("[COLORFILLING]"));
}

void SetLookupName(ExportContext& context, const TSeBitmapObject& element)
{
    context.LookupName = GetSourceLookupName(context.StyleSource, element.Bitmap()->Name());
}

int64_t RectWidth64(const TRect& rect) { return int64_t(rect.Right) - rect.Left; }
int64_t RectHeight64(const TRect& rect) { return int64_t(rect.Bottom) - rect.Top; }

void WriteImageLines(StyleTextWriter& w, const ExportContext& context, const TSeBitmapObject& element,
                     OpaqueLine opaque)
{
    WriteImageLines(w, context, element, opaque, element.Bitmap()->Rect());
}

void WriteImageLines(StyleTextWriter& w, const ExportContext& context, const TSeBitmapObject& element,
                     OpaqueLine opaque, const TRect& source)
{
    w.RectText("BitmapMargins", MarginsToStr(&element));
    if (opaque == OpaqueLine::Write)
        WriteOpaque(w.Lines(), &element);
    w.Str("SourceLookup", context.LookupName);
    w.Rect("SourceRect", source);
    w.Ident("WrapMode", TileStyleToWrapMode(element));
    w.Ident("MarginWrapMode", BorderTileStyleToWrapMode(element));
}

StyleTextWriter::ObjectScope OpenFocusBackground(StyleTextWriter& w, ExportContext& context,
                                                 const TSeBitmapObject& element, BackgroundPadding padding,
                                                 OpaqueLine opaque)
{
    SetLookupName(context, element);
    const auto* button = DynamicCast<TSeButtonObject>(&element);
    const bool focused = button && IsUsableLink(button->BitmapFocused());
    auto background = w.Object(focused ? "TActiveStyleObject" : "TStyleObject");
    w.Str("StyleName", QStringLiteral("background"));
    w.Bool("HitTest", false);
    w.Ident("Align", "Contents");
    if (padding == BackgroundPadding::Two)
        w.RectText("Padding", QStringLiteral("(2,2,2,2)"));
    WriteImageLines(w, context, element, opaque);
    if (focused) {
        w.Ident("ActiveTrigger", "Focused");
        w.Rect("ActiveRect", button->BitmapFocused()->Rect());
        ForEachScaledSibling<TSeButtonObject>(&element, [&](const TSeButtonObject& s, const QString& suffix) {
            w.RectText(QStringLiteral("BitmapMargins") + suffix, MarginsToStr(&s));
            w.Rect(QStringLiteral("SourceRect") + suffix, s.Bitmap()->Rect());
            w.Rect(QStringLiteral("ActiveRect") + suffix, s.BitmapFocused()->Rect());
        });
    } else {
        WriteScaledMargins(&element, w.Lines());
    }
    return background;
}

void WriteScrollBarBlock(StyleTextWriter& w, const ExportContext& context, ScrollBarCursor cursor)
{
    const bool small = context.SmallScrollBarStyle;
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
    auto layout = w.Object("TLayout");
    w.Ident("Align", "Client");
    {
        auto bar = w.Object("TSmallScrollBar");
        w.Str("StyleName", QStringLiteral("vsmallscrollbar"));
        w.Ident("Align", "Right");
        arrow();
        w.Ident("Width", context.SmallScrollSize);
        w.Ident("Orientation", "Vertical");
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
    WriteCaretColor(context);
    {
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
    WriteFontLines(context, *s.Fonts()->GetFont(text), w.Indent());
}
