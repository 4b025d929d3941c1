/*
 * Writes the style of one list box item: a layout whose background switches to the item's hot
 * image when selected, and a text whose colour switches the same way. Colours and font come from
 * the text element when one is given, else from the source's list item and button fonts. The
 * "[NOHIGHLIGHTCOLOR]" tag on the item keeps the selected colour equal to the normal one.
 * LookupName is set from the item's image before the background writes its SourceLookup line.
 */
#include "fmx-export/CustomListBoxItemStyle.h"

#include "fmx-export/ExportContext.h"
#include "fmx-export/ExportDriver.h"
#include "fmx-export/Formatters.h"
#include "fmx-export/PictureLines.h"
#include "graphics/Font.h"
#include "style-engine/StyleBitmap.h"
#include "style-engine/StyleSource.h"
#include "style-engine/StyleTables.h"

void AddListBoxItemStyle(ExportContext& context, TSeButtonObject* item, TSeTextObject* text,
                         const QString& styleName, const QString& ownerName)
{
    // A null item writes nothing and leaves LookupName unchanged.
    if (!item)
        return;
    ExportContext& c = context;
    const TSeStyleSource& s = c.StyleSource;
    const QString color = text ? ColorToAlphaIdent(text->Font()->Color())
                               : FontColorToIdent(s, TSeStyleFont::ktfListItemTextNormal);
    QString selected = text ? ColorToAlphaIdent(text->FontHot()->Color())
                            : FontColorToIdent(s, TSeStyleFont::ktfListItemTextHot);
    if (ExportDriver::HasTag(item->Params(), "[NOHIGHLIGHTCOLOR]"))
        selected = color;
    const TFont& font = text ? *text->Font() : *s.Fonts()->GetFont(TSeStyleFont::ktfButtonTextNormal);

    SetLookupName(c, *item->Bitmap());
    StyleTextWriter w(c.Lines);
    auto layout = w.Object("TLayout");
    w.Str("StyleName", StyleNameOr(styleName, *item));
    // The fixed size and focus effect go straight into the lines, between the layout's name and
    // its background.
    WriteFixedSize(c.Lines, *item);
    // The owner's FocusEffect alone: no "FocusEffect" element is consulted.
    WriteFocusEffect(s, c.Lines, s.GetObjectByName(ownerName), nullptr);
    {
        auto background = w.Object("TActiveStyleObject");
        w.Str("StyleName", "background");
        w.Bool("HitTest", false);
        w.Ident("Align", "Contents");
        w.RectText("BitmapMargins", MarginsToStr(item));
        w.Str("SourceLookup", c.LookupName);
        w.Rect("SourceRect", item->Bitmap()->Rect());
        w.Ident("WrapMode", TileStyleToWrapMode(*item));
        w.Ident("MarginWrapMode", BorderTileStyleToWrapMode(*item));
        w.Ident("ActiveTrigger", "Selected");
        w.Rect("ActiveRect", item->BitmapHot()->Rect());
        // Each scaled sibling repeats the margins, normal rectangle and selected rectangle, with
        // its suffix appended to each name.
        ForEachScaledSibling<TSeButtonObject>(item, [&](const TSeButtonObject& scaled, const QString& suffix) {
            w.RectText(QStringLiteral("BitmapMargins") + suffix, MarginsToStr(&scaled));
            w.Rect(QStringLiteral("SourceRect") + suffix, scaled.Bitmap()->Rect());
            w.Rect(QStringLiteral("ActiveRect") + suffix, scaled.BitmapHot()->Rect());
        });
    }
    auto textObject = w.Object("TActiveStyleTextObject");
    w.Str("StyleName", "text");
    w.Ident("Align", "Client");
    w.Bool("Locked", true);
    w.RectText("Margins", QStringLiteral("(5,2,5,2)"));
    w.Bool("HitTest", false);
    WriteFontLines(c, font, w.Indent());
    w.Ident("Color", color);
    w.Ident("ActiveColor", selected);
    w.Ident("ActiveTrigger", "Selected");
}
