/*
 * Writes panel, track bar and progress bar styles as text lines into the context's line list, each
 * built from named elements of one style object. The public functions find elements with
 * ExportDriver::Find and set the context's lookup name from a picture link before any SourceLookup
 * line reads it. Objects nest through StyleTextWriter scopes that close when they leave scope, so
 * the order of declarations and blocks decides which object holds which. A track bar's background
 * is inset by scanning the middle line of the track picture for transparent pixels at each end.
 */
#include "fmx-export/BarStyles.h"

#include "fmx-export/ExportContext.h"
#include "fmx-export/Formatters.h"
#include "fmx-export/ImageResources.h"
#include "fmx-export/PictureLines.h"
#include "fmx-export/ScaledLines.h"
#include "fmx-export/StandardStyleLines.h"
#include "style-engine/StyleBitmap.h"
#include "style-engine/StyleSource.h"

#include <algorithm>

namespace {

// ---------------------------------------------------------------------------------------------
// Transparent ends of a track picture

bool IsTransparent(uint32_t pixel) { return (pixel >> 24) == 0; }

// The transparent pixels at one end of positions From .. To - 1 of a line, counted from the
// start (Forward) or from the end, up to the first pixel that is not transparent. Positions
// outside 0 .. Size - 1 lie outside the image and count as transparent; only the part inside
// the image is read, so a rectangle far larger than its image costs nothing.
template <class Read>
int64_t TransparentRun(int64_t from, int64_t to, int64_t size, bool forward, Read read)
{
    // An empty or reversed span has no run.
    if (to <= from)
        return 0;
    // Lo .. Hi is the part of the span that lies inside the image; when it is empty, the whole
    // span lies outside and counts as transparent.
    const int64_t lo = std::max<int64_t>(from, 0);
    const int64_t hi = std::min(to, size);
    if (lo >= hi)
        return to - from;
    // Positions before Lo count too, so the forward result is measured from From: with From -3, To
    // 5, Size 4 and the first opaque pixel at 2, the run is 2 - (-3) = 5.
    if (forward) {
        for (int64_t x = lo; x < hi; ++x)
            if (!IsTransparent(read(x)))
                return x - from;
    } else {
        // The backward run is measured from To - 1: with To 10 and the last opaque pixel at 7, the
        // run is 10 - 1 - 7 = 2.
        for (int64_t x = hi - 1; x >= lo; --x)
            if (!IsTransparent(read(x)))
                return to - 1 - x;
    }
    // No opaque pixel was found, so the whole span is transparent.
    return to - from;
}

// The middle row (or column) of the link's rectangle; 0 when the link has no image.
struct TransparentEnds {
    int64_t Start = 0, End = 0;
};

// Reads the row through the vertical middle of the link's rectangle; with Top 4 and Bottom 10 that
// is row 7.
TransparentEnds HorizontalEnds(const TseBitmapLink& link)
{
    const TseBitmap* image = link.Image();
    if (!image)
        return {};
    const TRect& r = link.Rect();
    // The sum is taken in 64 bits so two large coordinates cannot overflow.
    const int64_t y = (int64_t(r.Top) + r.Bottom) / 2;
    const auto read = [&](int64_t x) { return GetBitmapPixel(*image, int32_t(x), int32_t(y)); };
    // A width of 0 when the row lies outside the image makes TransparentRun count the whole span
    // as transparent without calling Read.
    const int64_t width = (y < 0 || y >= image->Height()) ? 0 : image->Width();
    return {TransparentRun(r.Left, r.Right, width, true, read), TransparentRun(r.Left, r.Right, width, false, read)};
}

// Reads the column through the horizontal middle of the link's rectangle; a column outside the
// image gives height 0, so the whole span counts as transparent.
TransparentEnds VerticalEnds(const TseBitmapLink& link)
{
    const TseBitmap* image = link.Image();
    if (!image)
        return {};
    const TRect& r = link.Rect();
    const int64_t x = (int64_t(r.Left) + r.Right) / 2;
    const auto read = [&](int64_t y) { return GetBitmapPixel(*image, int32_t(x), int32_t(y)); };
    const int64_t height = (x < 0 || x >= image->Width()) ? 0 : image->Height();
    return {TransparentRun(r.Top, r.Bottom, height, true, read), TransparentRun(r.Top, r.Bottom, height, false, read)};
}

// ---------------------------------------------------------------------------------------------
// Track bar

enum class Axis { Horizontal, Vertical };

// The element names, style name and alignments that differ between the horizontal and the vertical
// track.
struct TrackParts {
    const char* StyleName;
    const char* Track;
    const char* Hot;
    const char* Align;
    const char* HighlightAlign;
};

TrackParts PartsOf(Axis axis)
{
    if (axis == Axis::Horizontal)
        return {"htrack", "TrackHorz", "TrackHotHorz", "VertCenter", "Left"};
    return {"vtrack", "TrackVert", "TrackHotVert", "HorzCenter", "Top"};
}

// The filled part of a track, from Picture's nine-slice lines and Link's rectangle.
StyleTextWriter::ObjectScope OpenHighlight(StyleTextWriter& w, ExportContext& c, const TSeBitmapObject& picture,
                                           const TseBitmapLink& link, const char* align)
{
    // The lookup name is set before the SourceLookup line, which reads it.
    SetLookupName(c, link);
    auto highlight = w.Object("TStyleObject");
    w.Str("StyleName", "highlight");
    w.Ident("Align", align);
    w.Bool("Locked", true);
    w.Bool("HitTest", false);
    w.RectText("BitmapMargins", MarginsToStr(&picture));
    WriteOpaque(c.Lines, &picture);
    w.Str("SourceLookup", c.LookupName);
    w.Rect("SourceRect", link.Rect());
    w.Ident("WrapMode", TileStyleToWrapMode(picture));
    w.Ident("MarginWrapMode", BorderTileStyleToWrapMode(picture));
    // The highlight object stays open, so the caller can add lines to it before it closes.
    return highlight;
}

// A separate hot element, else the hot picture of a button-element track; else nothing.
void WriteHighlight(StyleTextWriter& w, ExportContext& c, TSeStyleObject& trackBar, const TSeBitmapObject& track,
                    const TrackParts& parts)
{
    // A separate hot element wins and supplies its own picture link.
    if (const auto* hot = DynamicCast<TSeBitmapObject>(ExportDriver::Find(&trackBar, parts.Hot))) {
        auto highlight = OpenHighlight(w, c, *hot, *hot->Bitmap(), parts.HighlightAlign);
        // Written while the highlight is still open, so these lines belong to it.
        WriteScaledMargins(hot, c.Lines);
        return;
    }
    const auto* button = DynamicCast<TSeButtonObject>(&track);
    // The fallback needs a track that is a button element with a usable hot picture.
    if (!button || !IsUsableLink(button->BitmapHot()))
        return;
    auto highlight = OpenHighlight(w, c, *button, *button->BitmapHot(), parts.HighlightAlign);
    // Each scaled sibling adds its margins and its hot rectangle under the sibling's suffix.
    ForEachScaledSibling<TSeButtonObject>(button, [&](const TSeButtonObject& scaled, const QString& s) {
        w.RectText(QStringLiteral("BitmapMargins") + s, MarginsToStr(&scaled));
        w.Line(QStringLiteral("SourceRect") + s + QStringLiteral(".Rect ='") + RectToStr(scaled.BitmapHot()->Rect())
               + QLatin1Char('\''));
    });
}

// A transparent rounded rectangle inset by the transparent ends of the track picture.
void WriteTrackBackground(StyleTextWriter& w, const ExportContext& c, const TseBitmapLink& link, Axis axis)
{
    auto background = w.Object("TRectangle");
    w.Str("StyleName", "background");
    w.Ident("Align", "Contents");
    w.Bool("Locked", true);
    // Horizontal tracks are inset left and right by the transparent ends plus 1, vertical ones top
    // and bottom; ends Start 3 and End 2 give Margins.Left 4 and Margins.Right 3.
    if (axis == Axis::Horizontal) {
        const TransparentEnds ends = HorizontalEnds(link);
        w.Line(QStringLiteral("Margins.Top= 1"));
        w.Line(QStringLiteral("Margins.Bottom= 1"));
        w.Bool("HitTest", false);
        w.Ident("Fill.Kind", "None");
        w.Ident("Stroke.Kind", "None");
        w.Line(QStringLiteral("Margins.Left= ") + QString::number(ends.Start + 1));
        w.Line(QStringLiteral("Margins.Right= ") + QString::number(ends.End + 1));
    } else {
        const TransparentEnds ends = VerticalEnds(link);
        w.Line(QStringLiteral("Margins.Left= 1"));
        w.Line(QStringLiteral("Margins.Right= 1"));
        w.Line(QStringLiteral("Margins.Top= ") + QString::number(ends.Start + 1));
        w.Line(QStringLiteral("Margins.Bottom= ") + QString::number(ends.End + 1));
        w.Bool("HitTest", false);
        w.Ident("Fill.Kind", "None");
        w.Ident("Stroke.Kind", "None");
    }
    w.Float("XRadius", c.StyleCornerRadius);
    w.Float("YRadius", c.StyleCornerRadius);
}

// Nothing is written when the track element is missing. The object stays open to the end, so the
// highlight, focus effect and background become its children.
void WriteTrack(StyleTextWriter& w, ExportContext& c, TSeStyleObject& trackBar, Axis axis)
{
    const TrackParts parts = PartsOf(axis);
    const auto* track = DynamicCast<TSeBitmapObject>(ExportDriver::Find(&trackBar, parts.Track));
    if (!track)
        return;
    const TseBitmapLink& link = *track->Bitmap();
    SetLookupName(c, link);
    auto object = w.Object("TStyleObject");
    w.Str("StyleName", QLatin1String(parts.StyleName));
    w.Ident("Align", parts.Align);
    w.Bool("Locked", true);
    // A horizontal track takes its height from the picture, a vertical one its width.
    if (axis == Axis::Horizontal)
        w.Int("Height", LinkHeight(link));
    else
        w.Int("Width", LinkWidth(link));
    w.Bool("HitTest", false);
    WritePictureLines(w, c, *track);
    WriteScaledMargins(track, c.Lines);
    WriteHighlight(w, c, trackBar, *track, parts);
    WriteFocusEffect(c.StyleSource, c.Lines, &trackBar, &trackBar);
    WriteTrackBackground(w, c, link, axis);
}

// A thumb names, through StyleLookup, the button style that WriteThumbButtonStyle writes.
void WriteThumb(StyleTextWriter& w, const char* styleName, const QString& lookup)
{
    auto thumb = w.Object("TThumb");
    w.Str("StyleName", QLatin1String(styleName));
    w.Bool("Locked", true);
    w.RectText("Margins", QStringLiteral("(-2,-2,-2,-2)"));
    w.Str("StyleLookup", lookup);
}

// Uses its own writer on the context's lines, so the button style is written at the top level
// rather than inside the track bar layout.
void WriteThumbButtonStyle(ExportContext& c, TSeStyleObject& trackBar, const char* part, const QString& styleName)
{
    const auto* thumb = DynamicCast<TSeButtonObject>(ExportDriver::Find(&trackBar, part));
    if (!thumb)
        return;
    SetLookupName(c, *thumb->Bitmap());
    StyleTextWriter w(c.Lines);
    auto style = w.Object("TButtonStyleObject");
    w.Str("StyleName", styleName);
    w.Bool("HitTest", false);
    w.Int("Height", LinkHeight(*thumb->Bitmap()));
    w.Int("Width", LinkWidth(*thumb->Bitmap()));
    w.Ident("WrapMode", TileStyleToWrapMode(*thumb));
    w.Ident("MarginWrapMode", BorderTileStyleToWrapMode(*thumb));
    w.Str("SourceLookup", c.LookupName);
    WriteOpaque(c.Lines, thumb);
    w.RectText("BitmapMargins", MarginsToStr(thumb));
    w.Rect("SourceRect", thumb->Bitmap()->Rect());
    w.Rect("HotRect", thumb->BitmapHot()->Rect());
    w.Rect("FocusedRect", thumb->BitmapFocused()->Rect());
    w.Rect("PressedRect", thumb->BitmapPressed()->Rect());
    StandardLines::WriteScaledLinesFor(w, "TButtonStyleObject",
                                       [&](TStringList& lines) { WriteScaledBitmapRects(thumb, lines); });
}

// ---------------------------------------------------------------------------------------------
// Progress bar

// The track picture; the caller writes the indicators inside and closes it.
StyleTextWriter::ObjectScope OpenProgressTrack(StyleTextWriter& w, ExportContext& c, const TSeBitmapObject& track,
                                               const char* styleName)
{
    // The track stays open so the caller can place the indicators inside it.
    auto object = w.Object("TStyleObject");
    w.Str("StyleName", QLatin1String(styleName));
    w.Ident("Align", "Contents");
    w.Bool("HitTest", false);
    WritePictureLines(w, c, track);
    WriteScaledMargins(&track, c.Lines);
    return object;
}

// Nothing is written without the indicator element. Horizontal indicators align Left and vertical
// ones Bottom, inside a 1-pixel margin.
void WriteIndicator(StyleTextWriter& w, ExportContext& c, TSeStyleObject& bar, Axis axis)
{
    const bool horizontal = axis == Axis::Horizontal;
    const auto* indicator = DynamicCast<TSeBitmapObject>(ExportDriver::Find(&bar, horizontal ? "BarHorz" : "BarVert"));
    if (!indicator)
        return;
    SetLookupName(c, *indicator->Bitmap());
    auto object = w.Object("TStyleObject");
    w.Str("StyleName", horizontal ? QStringLiteral("hindicator") : QStringLiteral("vindicator"));
    w.Ident("Align", horizontal ? "Left" : "Bottom");
    w.Bool("Locked", true);
    w.RectText("Margins", QStringLiteral("(1,1,1,1)"));
    w.Bool("HitTest", false);
    WritePictureLines(w, c, *indicator);
    WriteScaledMargins(indicator, c.Lines);
}

} // namespace

// Positions outside the image give 0, which has alpha 0 and so counts as transparent.
uint32_t GetBitmapPixel(const TBitmap& bitmap, int32_t x, int32_t y)
{
    if (x < 0 || y < 0 || x >= bitmap.Width() || y >= bitmap.Height())
        return 0;
    return bitmap.Pixel(x, y);
}

// A "Tint" element beside the frame selects the tinted class, and its rectangles are written at
// the end.
void AddPanelStyle(ExportContext& context, TSeBitmapObject* frame, const QString& styleName)
{
    if (!frame)
        return;
    ExportContext& c = context;
    SetLookupName(c, *frame->Bitmap());
    const bool tinted = FindSiblingByName(frame, QStringLiteral("Tint")) != nullptr;
    StyleTextWriter w(c.Lines);
    auto style = w.Object(tinted ? "TTintedStyleObject" : "TStyleObject");
    w.Str("StyleName", StyleNameOr(styleName, *frame));
    w.Bool("HitTest", false);
    w.RectText("BitmapMargins", MarginsToStr(frame));
    w.Str("SourceLookup", c.LookupName);
    w.Rect("SourceRect", frame->Bitmap()->Rect());
    w.Ident("WrapMode", TileStyleToWrapMode(*frame));
    w.Ident("MarginWrapMode", BorderTileStyleToWrapMode(*frame));
    WriteScaledMargins(frame, c.Lines);
    WriteFixedSize(c.Lines, *frame);
    WriteTintRects(frame, QStringLiteral("Tint"), c.Lines);
}

// Custom names derive from the style name: "mytrack" gives "mytrackhthumbbar" and
// "mytrackvthumbbar".
void AddTrackBarStyle(ExportContext& context, TSeStyleObject* track, const QString& styleName, bool isCustom)
{
    if (!track)
        return;
    ExportContext& c = context;
    const QString name = StyleNameOr(styleName, *track);
    const QString hName = isCustom ? name + QStringLiteral("hthumbbar") : QStringLiteral("hthumbbarstyle");
    const QString vName = isCustom ? name + QStringLiteral("vthumbbar") : QStringLiteral("vthumbbarstyle");
    // The thumb's picture gives the track bar its height and the thumb its length.
    TSeStyleObject* thumbSize = ExportDriver::Find(track, "ThumbHorz");
    if (!thumbSize)
        thumbSize = ExportDriver::Find(track, "Thumb");
    {
        StyleTextWriter w(c.Lines);
        auto layout = w.Object("TLayout");
        w.Str("StyleName", name);
        // Only a thumb picture sets the layout's fixed height and the ThumbSize tag, from the
        // picture's height and width.
        if (const auto* thumb = DynamicCast<TSeBitmapObject>(thumbSize)) {
            w.Int("FixedHeight", LinkHeight(*thumb->Bitmap()));
            // The tag closes at the end of this block, so the tracks that follow are children of
            // the layout and not of the tag.
            auto tag = w.Object("TStyleTag");
            w.Str("StyleName", "ThumbSize");
            w.Int("Tag", LinkWidth(*thumb->Bitmap()));
        }
        WriteTrack(w, c, *track, Axis::Horizontal);
        WriteTrack(w, c, *track, Axis::Vertical);
        WriteThumb(w, "vthumb", vName);
        WriteThumb(w, "hthumb", hName);
    }
    WriteThumbButtonStyle(c, *track, "ThumbVert", vName);
    WriteThumbButtonStyle(c, *track, "ThumbHorz", hName);
}

void AddProgressBarStyle(ExportContext& context, TSeStyleObject* bar, const QString& styleName)
{
    if (!bar)
        return;
    ExportContext& c = context;
    const auto* frame = DynamicCast<TSeBitmapObject>(ExportDriver::Find(bar, "Frame"));
    TSeStyleObject* frameVert = ExportDriver::Find(bar, "FrameVert");
    // Without "Frame" or "FrameVert" nothing is written.
    if (!frameVert && !frame)
        return;
    StyleTextWriter w(c.Lines);
    if (!frameVert)
        SetLookupName(c, *frame->Bitmap());
    auto layout = w.Object("TLayout");
    w.Str("StyleName", StyleNameOr(styleName, *bar));
    // Without "FrameVert", one "track" holds both indicators.
    if (!frameVert) {
        WriteFixedSize(c.Lines, *frame);
        auto track = OpenProgressTrack(w, c, *frame, "track");
        WriteIndicator(w, c, *bar, Axis::Horizontal);
        WriteIndicator(w, c, *bar, Axis::Vertical);
        return;
    }
    // With "FrameVert", "Frame" supplies the horizontal track; each track closes at the end of its
    // block, so each indicator nests in its own track.
    if (frame) {
        WriteFixedSize(c.Lines, *frame);
        // The lookup name is set here because it was left unset above when "FrameVert" exists.
        SetLookupName(c, *frame->Bitmap());
        auto track = OpenProgressTrack(w, c, *frame, "htrack");
        WriteIndicator(w, c, *bar, Axis::Horizontal);
    }
    // The vertical track is written only when "FrameVert" is a picture element.
    if (const auto* vertical = DynamicCast<TSeBitmapObject>(frameVert)) {
        SetLookupName(c, *vertical->Bitmap());
        auto track = OpenProgressTrack(w, c, *vertical, "vtrack");
        WriteIndicator(w, c, *bar, Axis::Vertical);
    }
}
