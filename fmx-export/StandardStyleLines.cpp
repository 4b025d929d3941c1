#include "fmx-export/StandardStyleLines.h"

#include "fmx-export/ImageResources.h"
#include "fmx-export/ScaledLines.h"
#include "fmx/StyleSchema.h"
#include "style-engine/StyleBitmap.h"
#include "style-engine/StyleTables.h"

namespace StandardLines {

void UseImageOf(ExportContext& c, const TseBitmapLink& link)
{
    c.LookupName = GetSourceLookupName(c.StyleSource, link.Name());
}

void WriteSource(StyleTextWriter& w, const ExportContext& c, const TSeBitmapObject& e, const TseBitmapLink* source)
{
    w.Str("SourceLookup", c.LookupName);
    w.Rect("SourceRect", (source ? source : e.Bitmap())->Rect());
    w.Ident("WrapMode", TileStyleToWrapMode(e));
    w.Ident("MarginWrapMode", BorderTileStyleToWrapMode(e));
}

void WriteImageLines(StyleTextWriter& w, ExportContext& c, const TSeBitmapObject& e, const TseBitmapLink* source)
{
    UseImageOf(c, *e.Bitmap());
    w.RectText("BitmapMargins", MarginsToStr(&e));
    WriteOpaque(w.Lines(), &e);
    WriteSource(w, c, e, source);
}

void WriteImageBlock(StyleTextWriter& w, ExportContext& c, const TSeBitmapObject& e)
{
    WriteImageLines(w, c, e);
    WriteScaledMargins(&e, w.Lines());
}

void KeepLinesFor(StyleTextWriter& w, const char* className, const TStringList& lines)
{
    const TStyleClass& target = TStyleSchema::Instance().Class(QLatin1String(className));
    for (int i = 0; i < lines.Count(); ++i) {
        const QString line = lines[i].trimmed();
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        QString part;
        if (equals > 0 && target.ResolvePath(line.left(equals).trimmed(), part))
            w.Line(line);
    }
}

QString FontColor(const ExportContext& c, TSeStyleFont font) { return FontColorToIdent(c.StyleSource, font); }

void WriteFont(StyleTextWriter& w, ExportContext& c, TSeStyleFont font)
{
    WriteFontLines(c, *c.StyleSource.Fonts()->GetFont(font), w.Indent());
}

void WriteGlow(StyleTextWriter& w, const char* trigger, const QString& color, const char* softness)
{
    auto glow = w.Object("TGlowEffect");
    w.Str("Trigger", QLatin1String(trigger));
    w.Bool("Enabled", false);
    w.Ident("Softness", softness);
    w.Ident("GlowColor", color);
    w.Int("Opacity", 1);
}

void WritePathData(StyleTextWriter& w, std::initializer_list<const char*> hexLines)
{
    w.Line(QStringLiteral("Data.Path = {"));
    for (const char* hex : hexLines)
        w.Line(QStringLiteral("  ") + QLatin1String(hex));
}

void WriteEditTextBlock(StyleTextWriter& w, Driver& d, TSeStyleFont foreground, TSeStyleFont text,
                        bool selectionPoints)
{
    ExportContext& c = d.C;
    WriteCaretColor(c);
    {
        auto brush = w.Object("TBrushObject");
        w.Str("StyleName", QStringLiteral("foreground"));
        w.Ident("Brush.Color", FontColor(c, foreground));
    }
    {
        auto brush = w.Object("TBrushObject");
        w.Str("StyleName", QStringLiteral("selection"));
        w.Ident("Brush.Color", SysColorToAlphaIdent(c.StyleSource, clHighlight, 0.5f));
    }
    {
        auto font = w.Object("TFontObject");
        w.Str("StyleName", QStringLiteral("font"));
        WriteFont(w, c, text);
    }
    if (selectionPoints)
        d.G.WriteSelectionPoints(c);
}

} // namespace StandardLines
