/*
 * Tests the FireMonkey styles written for bars and panels: track bars (the inset of the track
 * background, thumb lookups, the highlight and the corner radius), tinted panels and the forms of
 * a progress bar. Each case builds a Doc, adds elements under a top-level object and runs one
 * Add…Style call inside ExportWith. It then reads the written objects back by style name with Part
 * and Outline and checks them through the typed getters. GetBitmapPixel is also tested on its own,
 * for positions outside an image.
 */
#include "StyleDocTestSupport.h"

#include "fmx-export/BarStyles.h"

using namespace controlstyles;

namespace {

// Pixel value written into the opaque columns; the reader test expects to get it back unchanged at
// the position where it was set.
constexpr uint32_t Opaque = 0xFF102030u;

// An image of Width by 9 pixels, transparent but for the opaque columns From .. To - 1 of every
// row.
TseBitmap* TrackImage(Doc& doc, int width, int from, int to)
{
    // The width is in the name, so images of different widths get different names. The height is
    // fixed at 9, matching the track rectangles used in the cases below.
    TseBitmap* image = doc.Style.Image(QStringLiteral("track%1.png").arg(width), width, 9);
    for (int y = 0; y < 9; ++y)
        for (int x = from; x < to; ++x)
            image->SetPixel(x, y, Opaque);
    return image;
}

// Runs only AddTrackBarStyle for the given element inside ExportWith and returns the resulting
// root, which the tests assert is not null. Custom is passed through unchanged; the thumb test
// shows it choosing between names built from the given name and fixed thumb style names.
std::unique_ptr<TFmxObject> TrackBar(Doc& doc, TSeStyleObject* bar, const QString& name, bool custom)
{
    return ExportWith(doc.Source(), false, [&](ExportContext& c) { AddTrackBarStyle(c, bar, name, custom); });
}

} // namespace

// Each coordinate just outside a 2 by 2 image, on each of the four sides, reads as 0. An index
// equal to the width or the height already counts as outside.
TEST(BarStyles, PixelsOutsideTheImageReadAsZero)
{
    TBitmap image(2, 2);
    image.SetPixel(1, 1, Opaque);
    EXPECT_EQ(GetBitmapPixel(image, 1, 1), Opaque);
    for (auto [x, y] : {std::pair {-1, 0}, {0, -1}, {2, 0}, {0, 2}})
        EXPECT_EQ(GetBitmapPixel(image, x, y), 0u);
}

// Each margin of the horizontal track background is one more than the number of transparent
// columns at that end of the track rectangle, with columns outside the image counted as
// transparent. With columns 3..19 opaque in a 20-wide image, Left is 3 + 1 = 4 and Right is 0 + 1
// = 1. A track from -2 to 25 over a fully opaque image has 2 outside columns on the left and
// columns 20..24 on the right, giving 3 and 6. All transparent gives the track width plus one, 21.
TEST(BarStyles, TrackBackgroundInsetByTheTransparentEndsOfTheTrack)
{
    struct Case {
        const char* Name;
        int Width, OpaqueFrom, OpaqueTo; // image width and its opaque columns
        TRect Track;
        bool WithImage;
        // Doubles, because the margins expected in the last case exceed the range of int.
        double Left, Right;
    };
    // Without an image nothing counts as transparent, so both margins are 1. In the far larger
    // case the left end spans columns -1000000 through 4, which is 1000005 columns, so Left is
    // 1000006. The right end spans columns 6 through 999999, which is 999994 columns, so Right is
    // 999995.
    const Case cases[] = {
        {"opaque ends", 20, 0, 20, TRect(0, 0, 20, 9), true, 1, 1},
        {"three transparent on the left", 20, 3, 20, TRect(0, 0, 20, 9), true, 4, 1},
        {"all transparent", 20, 0, 0, TRect(0, 0, 20, 9), true, 21, 21},
        {"reaching outside the image", 20, 0, 20, TRect(-2, 0, 25, 9), true, 3, 6},
        {"row outside the image", 20, 0, 20, TRect(0, 20, 20, 30), true, 21, 21},
        {"no image", 20, 0, 20, TRect(0, 0, 20, 9), false, 1, 1},
        {"far larger than the image", 20, 5, 6, TRect(-1000000, 0, 1000000, 9), true, 1000006, 999995},
        // Only the pixels inside the image are read: no pass over four billion positions.
        {"as large as a rectangle can be", 20, 5, 6, TRect(-2147483647, 0, 2147483647, 9), true, 2147483653.0,
         2147483642.0},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.Name);
        Doc doc;
        TseBitmap* image = TrackImage(doc, t.Width, t.OpaqueFrom, t.OpaqueTo);
        TSeStyleObject* bar = doc.Style.Top("Trackbar");
        auto* track = TestStyle::Add<TSeBitmapObject>(bar, "TrackHorz");
        // The horizontal track element's picture; in the no image case the link gets its rectangle
        // but a null image.
        TestStyle::Link(track->Bitmap(), t.Track, t.WithImage ? image : nullptr);
        // The same picture turned upright for the vertical track.
        TseBitmap* upright = doc.Style.Image("upright.png", 9, t.Width);
        for (int y = t.OpaqueFrom; y < t.OpaqueTo; ++y)
            for (int x = 0; x < 9; ++x)
                upright->SetPixel(x, y, Opaque);
        auto* vertical = TestStyle::Add<TSeBitmapObject>(bar, "TrackVert");
        // The horizontal rectangle with x and y swapped, so the vertical track's Top and Bottom
        // margins must equal the horizontal Left and Right.
        TestStyle::Link(vertical->Bitmap(), TRect(t.Track.Top, t.Track.Left, t.Track.Bottom, t.Track.Right),
                        t.WithImage ? upright : nullptr);

        const auto root = TrackBar(doc, bar, "trackbarstyle", false);
        ASSERT_NE(root, nullptr);
        const TFmxObject& style = Part(*root, "trackbarstyle");
        const TFmxObject& horizontal = Part(Part(style, "htrack"), "background");
        // Margins are stored as single-precision numbers.
        const TBoundsF h = horizontal.GetBounds("Margins");
        EXPECT_FLOAT_EQ(h.Left, t.Left);
        EXPECT_FLOAT_EQ(h.Right, t.Right);
        // The across-track margins do not depend on the pixels: Top here, and Left for the
        // vertical track, are 1 in every case.
        EXPECT_EQ(h.Top, 1);
        // With the context as ExportWith prepares it, the radius written is 2; the radius test
        // below sets it through the context instead.
        EXPECT_EQ(horizontal.GetFloat("XRadius"), 2);
        const TBoundsF v = Part(Part(style, "vtrack"), "background").GetBounds("Margins");
        EXPECT_FLOAT_EQ(v.Top, t.Left);
        EXPECT_FLOAT_EQ(v.Bottom, t.Right);
        EXPECT_EQ(v.Left, 1);
    }
}

// With custom set, the layout and the button styles are named from the given name, lowercased,
// with vthumbbar and hthumbbar appended. Otherwise the fixed names vthumbbarstyle and
// hthumbbarstyle are used. In both cases hthumb's StyleLookup must name the horizontal button
// style that was written.
TEST(BarStyles, ThumbsLookUpTheirButtonStylesByName)
{
    struct Case {
        bool Custom;
        QStringList Styles;
        const char* HThumb;
    };
    const Case cases[] = {
        {true, {"TLayout:volume", "TButtonStyleObject:volumevthumbbar", "TButtonStyleObject:volumehthumbbar"},
         "volumehthumbbar"},
        {false, {"TLayout:volume", "TButtonStyleObject:vthumbbarstyle", "TButtonStyleObject:hthumbbarstyle"},
         "hthumbbarstyle"},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.Custom);
        Doc doc;
        TSeStyleObject* bar = doc.Style.Top("Volume");
        auto* horz = doc.Picture<TSeButtonObject>(bar, "ThumbHorz", TRect(0, 0, 11, 21));
        TestStyle::Link(horz->BitmapHot(), TRect(11, 0, 22, 21), doc.Image);
        doc.Picture<TSeButtonObject>(bar, "ThumbVert", TRect(0, 21, 21, 32));
        const auto root = TrackBar(doc, bar, "Volume", t.Custom);
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(Outline(*root), t.Styles);
        const TFmxObject& layout = root->Child(0);
        // Without tracks the layout still holds the thumbs.
        EXPECT_EQ(Outline(layout), QStringList({"TStyleTag:ThumbSize", "TThumb:vthumb", "TThumb:hthumb"}));
        // FixedHeight 21 and the ThumbSize tag 11 match the ThumbHorz picture, which is 11 wide
        // and 21 high.
        EXPECT_EQ(layout.GetFloat("FixedHeight"), 21);
        EXPECT_EQ(Part(layout, "ThumbSize").GetInteger("Tag"), 11);
        EXPECT_EQ(Part(layout, "hthumb").GetString("StyleLookup"), t.HThumb);
        EXPECT_EQ(Part(layout, "hthumb").GetBounds("Margins"), BoxF(-2, -2, -2, -2));
        const TFmxObject& thumb = Part(*root, t.HThumb);
        // HotRect is the rectangle linked as the hot bitmap of ThumbHorz.
        EXPECT_EQ(thumb.GetBounds("HotRect"), BoxF(11, 0, 22, 21));
        EXPECT_EQ(thumb.GetFloat("Width"), 11);
    }
}

// The highlight's source is a TrackHotHorz element when there is one; in that case the TrackHorz
// hot picture is empty. Otherwise the source is TrackHorz's hot picture, but only if it has a
// width; the hot picture of TrackHorz15x then also appears as SourceRect15x. A hot rectangle
// running from 0 to 0 in x gives no highlight at all.
TEST(BarStyles, TrackHighlightFromTheHotElementOrAUsableHotPicture)
{
    struct Case {
        const char* Name;
        bool HotElement;
        TRect TrackHot;
        bool Highlight;
        TBoundsF Source;
    };
    const Case cases[] = {
        {"hot element", true, TRect(0, 0, 0, 0), true, {0, 30, 40, 36}},
        {"hot picture", false, TRect(0, 20, 40, 26), true, {0, 20, 40, 26}},
        {"empty hot picture", false, TRect(0, 20, 0, 26), false, {}},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.Name);
        Doc doc;
        TSeStyleObject* bar = doc.Style.Top("Trackbar");
        auto* track = doc.Picture<TSeButtonObject>(bar, "TrackHorz", TRect(0, 10, 40, 16));
        TestStyle::Link(track->BitmapHot(), t.TrackHot, doc.Image);
        auto* scaled = doc.Picture<TSeButtonObject>(bar, "TrackHorz15x", TRect(0, 0, 60, 9));
        TestStyle::Link(scaled->BitmapHot(), TRect(0, 9, 60, 18), doc.Image);
        if (t.HotElement)
            doc.Picture(bar, "TrackHotHorz", TRect(0, 30, 40, 36));
        // With an empty name the style comes out named trackbar, as the lookup below expects.
        const auto root = TrackBar(doc, bar, {}, false);
        ASSERT_NE(root, nullptr);
        const TFmxObject& htrack = Part(Part(*root, "trackbar"), "htrack");
        // Height 6 is the height of the TrackHorz picture, whose rows run from 10 to 16.
        EXPECT_EQ(htrack.GetFloat("Height"), 6);
        const TFmxObject* highlight = htrack.FindStyleResource("highlight");
        ASSERT_EQ(highlight != nullptr, t.Highlight);
        if (!highlight)
            continue;
        EXPECT_EQ(highlight->GetBounds("SourceRect"), t.Source);
        EXPECT_EQ(highlight->GetEnum("Align"), "Left");
        if (!t.HotElement) {
            EXPECT_EQ(highlight->GetBounds("SourceRect15x"), BoxF(0, 9, 60, 18));
        }
    }
}

// The background's YRadius takes StyleCornerRadius from the context, which is set before the style
// is added.
TEST(BarStyles, TrackRadiusFollowsTheContext)
{
    Doc doc;
    TSeStyleObject* bar = doc.Style.Top("Trackbar");
    doc.Picture(bar, "TrackHorz", TRect(0, 0, 20, 9));
    const auto root = ExportWith(doc.Source(), false, [&](ExportContext& c) {
        c.StyleCornerRadius = 4;
        AddTrackBarStyle(c, bar, "t", false);
    });
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(Part(Part(Part(*root, "t"), "htrack"), "background").GetFloat("YRadius"), 4);
}

// A Tint child holding a Mask picture beside the frame makes the panel a TTintedStyleObject, with
// that picture as its TintMask; without it, a plain TStyleObject is written. Only a left margin is
// set, so the width stays stretchable and only FixedHeight, the frame's 30, is written.
TEST(BarStyles, PanelTintedWhenATintLiesBeside)
{
    for (bool tinted : {false, true}) {
        SCOPED_TRACE(tinted);
        Doc doc;
        TSeStyleObject* panel = doc.Style.Top("Panel");
        TSeBitmapObject* frame = doc.Picture(panel, "Frame", TRect(0, 0, 30, 30));
        frame->SetMarginLeft(4);
        if (tinted)
            doc.Picture(TestStyle::Add(panel, "Tint"), "Mask", TRect(30, 0, 60, 30));
        const auto root = ExportWith(doc.Source(), false, [&](ExportContext& c) { AddPanelStyle(c, frame, {}); });
        ASSERT_NE(root, nullptr);
        const TFmxObject& style = Part(*root, "frame");
        EXPECT_EQ(style.ClassName(), tinted ? "TTintedStyleObject" : "TStyleObject");
        EXPECT_EQ(style.GetBounds("BitmapMargins"), BoxF(4, 0, 0, 0));
        EXPECT_EQ(style.GetFloat("FixedHeight"), 30); // only the direction the margins do not stretch
        EXPECT_FALSE(style.IsSet("FixedWidth"));
        if (tinted) {
            EXPECT_EQ(style.GetBounds("TintMask"), BoxF(30, 0, 60, 30));
        }
    }
}

// Frame alone gives one track that holds both indicators. Frame and FrameVert together give
// separate htrack and vtrack, and FrameVert alone gives only vtrack. FixedWidth is written only
// when there is a Frame picture. A vtrack holds only the vertical indicator, aligned to the
// bottom.
TEST(BarStyles, ProgressBarForms)
{
    struct Case {
        const char* Name;
        bool Frame, FrameVert;
        QStringList Outline;
    };
    const Case cases[] = {
        {"one track", true, false, {"TStyleObject:track"}},
        {"two tracks", true, true, {"TStyleObject:htrack", "TStyleObject:vtrack"}},
        {"vertical only", false, true, {"TStyleObject:vtrack"}},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.Name);
        Doc doc;
        TSeStyleObject* bar = doc.Style.Top("ProgressBar");
        if (t.Frame)
            doc.Picture(bar, "Frame", TRect(0, 0, 40, 10));
        if (t.FrameVert)
            doc.Picture(bar, "FrameVert", TRect(40, 0, 50, 40));
        doc.Picture(bar, "BarHorz", TRect(0, 10, 40, 20));
        doc.Picture(bar, "BarVert", TRect(50, 0, 60, 40));
        const auto root = ExportWith(doc.Source(), false, [&](ExportContext& c) { AddProgressBarStyle(c, bar, "progressbarstyle"); });
        ASSERT_NE(root, nullptr);
        const TFmxObject& style = Part(*root, "progressbarstyle");
        EXPECT_EQ(Outline(style), t.Outline);
        EXPECT_EQ(style.IsSet("FixedWidth"), t.Frame);
        if (!t.FrameVert) {
            EXPECT_EQ(Outline(Part(style, "track")),
                      QStringList({"TStyleObject:hindicator", "TStyleObject:vindicator"}));
        } else {
            EXPECT_EQ(Outline(Part(style, "vtrack")), QStringList {"TStyleObject:vindicator"});
            EXPECT_EQ(Part(Part(style, "vtrack"), "vindicator").GetEnum("Align"), "Bottom");
        }
    }

    // Without "FrameVert" and without a picture "Frame": nothing.
    Doc doc;
    TSeStyleObject* bar = doc.Style.Top("ProgressBar");
    // Frame is added as a bare element with no picture, so the export writes no style at all.
    TestStyle::Add(bar, "Frame");
    EXPECT_EQ(ExportWith(doc.Source(), false, [&](ExportContext& c) { AddProgressBarStyle(c, bar, "p"); })->ChildCount(), 0);
}
