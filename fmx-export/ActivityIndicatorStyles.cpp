#include "fmx-export/ActivityIndicatorStyles.h"

#include "fmx-export/ExportDriver.h"
#include "fmx-export/Formatters.h"
#include "fmx-export/StandardStyleLines.h"
#include "style-engine/StyleBitmap.h"
#include "style-engine/StyleSource.h"
#include "style-engine/StyleTables.h"

using namespace ExportDriver;
using namespace StandardLines;

namespace {

// The image a link cuts from: the one it points at, else the document's image of its name.
const TseBitmap* LinkedImage(const TSeStyleSource& source, const TseBitmapLink& link)
{
    return link.Image() ? link.Image() : source.Bitmaps()->GetBitmapByName(link.Name());
}

// The frames element's image holds the frames in rows of the element's height; its left text
// margin is the number of frames and its right one the duration in milliseconds. An image
// shorter than one frame has no rows (a row count of 0). Without such an element, or with a
// height of 0 or less or no image to divide, a brush in the static text colour.
void WriteActivityIndicatorStyle(Driver& d, StyleTextWriter& w)
{
    const TSeStyleSource& s = d.C.StyleSource;
    auto* frames = As<TSeBitmapObject>(d.Get("AniIndicator\\Frames"));
    const TseBitmap* image = frames ? LinkedImage(s, *frames->Bitmap()) : nullptr;
    if (!image || frames->Height() <= 0) {
        auto style = w.Object("TLayout");
        w.Str("StyleName", QStringLiteral("aniindicatorstyle"));
        auto brush = w.Object("TBrushObject");
        w.Str("StyleName", QStringLiteral("fill"));
        w.Ident("Brush.Color", FontColorToIdent(s, TSeStyleFont::ktfStaticTextNormal));
        return;
    }
    auto style = w.Object("TImage");
    w.Str("StyleName", QStringLiteral("aniindicatorstyle"));
    w.Bool("HitTest", false);
    w.Ident("WrapMode", "Place");
    auto animation = w.Object("TBitmapListAnimation");
    w.Str("StyleName", QStringLiteral("ani"));
    w.Str("AnimationBitmap.StyleLookup", GetSourceLookupName(s, frames->Bitmap()->Name()));
    w.Int("AnimationCount", frames->TextMarginLeft());
    w.Int("AnimationRowCount", image->Height() / frames->Height());
    w.Float("Duration", frames->TextMarginRight() / 1000.0);
    w.Bool("Loop", true);
    w.Str("PropertyName", QStringLiteral("Bitmap"));
}

} // namespace

void WriteActivityIndicatorAndTableViewStyles(Driver& d)
{
    StyleTextWriter w(d.C.Lines);
    WriteActivityIndicatorStyle(d, w);
    WriteListLikeStyle(w, d.C, {QStringLiteral("tableviewstyle"), QStringLiteral("(10, 10, 10, 10)"), false, false});
}
