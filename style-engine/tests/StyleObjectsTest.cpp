/*
 * Tests the style object classes by drawing them onto a 130 x 60 bitmap and checking single
 * pixels. Each test runs with the style engine started and finalized around it. TScene supplies a
 * two-image list and a target cleared to Background. Objects are set up in a fixed order:
 * SetBitmaps, link names and rects, margins and bounds, then AfterLoad, and only then Draw, since
 * AfterLoad resolves the links against the list. The parts image stores each pixel's own
 * coordinates, so a drawn pixel maps back to its source. Later tests cover state fonts and
 * colours, copies, link resolution, published property order and class registration.
 */
#include "style-engine/StyleObjects.h"
#include "style-engine/StyleRegistry.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Brackets every test with InitStyleEngine and FinalizeStyleEngine, so each test body runs against
// a started engine.
class StyleObjects : public ::testing::Test {
protected:
    void SetUp() override { InitStyleEngine(); }
    void TearDown() override { FinalizeStyleEngine(); }
};

// SourcePixel always sets the low bit, so no pixel of the parts image can equal this value, and
// SourceOf turns it into (-1, -1) to mean nothing was drawn there.
constexpr uint32_t Background = 0xFF000000;

// A 30 x 30 image whose pixel (x, y) names its own position, so that a drawn pixel tells which
// source pixel it came from.
uint32_t SourcePixel(int x, int y) { return 0xFF000001u | uint32_t(0x10 + x) << 16 | uint32_t(0x10 + y) << 8; }
// Inverts SourcePixel: bits 16 to 23 minus 0x10 give x and bits 8 to 15 minus 0x10 give y. For
// example SourcePixel(3, 7) is 0xFF131701, which decodes back to (3, 7).
TPoint SourceOf(uint32_t pixel)
{
    if (pixel == Background)
        return TPoint{-1, -1};
    return TPoint{int32_t((pixel >> 16) & 0xFF) - 0x10, int32_t((pixel >> 8) & 0xFF) - 0x10};
}

// Holds everything one drawing needs: the image list the objects link into, the target bitmap and
// a canvas on it.
struct TScene {
    TseBitmapList Images;
    TBitmap Target{130, 60};
    // Declared after Target, because members are initialised in declaration order and the canvas
    // is built on Target's address.
    TCanvas Canvas{&Target};

    // Adds the 30 x 30 self-describing parts.png at index 0 and a 4 x 1 strip, solid.png, at index
    // 1, then paints the whole target with Background.
    TScene()
    {
        auto image = std::make_unique<TseBitmap>();
        image->SetName("parts.png");
        image->SetSize(30, 30);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 30; ++x)
                image->SetPixel(x, y, SourcePixel(x, y));
        Images.Add(std::move(image));
        auto solid = std::make_unique<TseBitmap>();
        solid->SetName("solid.png");
        solid->SetSize(4, 1);
        for (int x = 0; x < 4; ++x)
            solid->SetPixel(x, 0, 0xFF000000u | uint32_t(x + 1) * 0x00404040u);
        Images.Add(std::move(solid));
        // Tests compare untouched pixels against Background, so every pixel is set to it before
        // anything is drawn.
        Clear();
    }
    void Clear()
    {
        for (int y = 0; y < Target.Height(); ++y)
            for (int x = 0; x < Target.Width(); ++x)
                Target.SetPixel(x, y, Background);
    }
    // Decodes the drawn pixel at target (x, y) into the parts-image coordinate it was copied from,
    // or (-1, -1) where nothing was drawn.
    TPoint At(int x, int y) const { return SourceOf(Target.Pixel(x, y)); }
};

// A nine-slice object at (10, 5), 100 x 40, margins 4, over the 20 x 20 rectangle at (5, 5).
void SetUpNineSlice(TSeBitmapObject& o, TScene& scene)
{
    o.SetBitmaps(&scene.Images);
    o.Bitmap()->SetName("parts.png");
    // The 20 x 20 source at (5, 5) with 4-pixel margins gives corner cells at source 5..8 and
    // 21..24 on each axis, and edge and centre cells at 9..20, 12 pixels long.
    o.Bitmap()->SetRect(TRect(5, 5, 25, 25));
    o.SetMarginLeft(4);
    o.SetMarginTop(4);
    o.SetMarginRight(4);
    o.SetMarginBottom(4);
    // With 4-pixel margins on each side, the 100 x 40 bounds leave a middle band of 92 x 32 target
    // pixels.
    o.SetBoundsRect(TRect(10, 5, 110, 45));
    // Called last, after the list, name, rect and margins are set, so the link is resolved with
    // everything above in place.
    o.AfterLoad();
}

} // namespace

// Draws the nine-slice once for each centre tile style, with the borders always stretched. Through
// the coordinate-encoding image it checks that corners are copied 1:1, edges span their whole
// cell, nothing lands beside the frame, and the centre repeats, scales or stays unscaled on each
// axis.
TEST_F(StyleObjects, NineSliceKeepsCornersAndFillsEdgesAndCentreByTileStyle)
{
    using TS = TscTileStyle;
    // How the 12 centre source pixels cover one axis: Stretch scales them over the space, Tile
    // repeats them, Unscaled copies them once.
    enum class Fill { Stretch, Tile, Unscaled };
    // Frame is where the whole nine-slice is expected to land. On an axis that fills, it is the
    // full object (10, 5, 110, 45). On an axis left unscaled, it is the 20-pixel source size
    // centred in the object: 10 + (100 - 20) / 2 = 50 to 70 across, and 5 + (40 - 20) / 2 = 15 to
    // 35 down.
    struct Case {
        TS Style;
        TRect Frame; // absolute
        Fill CentreX, CentreY;
    };
    // The centre is 12 x 12 source pixels at (9, 9).
    const Case cases[] = {
        {TS::tsStretch, TRect(10, 5, 110, 45), Fill::Stretch, Fill::Stretch},
        {TS::tsTile, TRect(10, 5, 110, 45), Fill::Tile, Fill::Tile},
        {TS::tsCenter, TRect(50, 15, 70, 35), Fill::Unscaled, Fill::Unscaled},
        {TS::tsVertCenterStretch, TRect(50, 5, 70, 45), Fill::Unscaled, Fill::Stretch},
        {TS::tsVertCenterTile, TRect(50, 5, 70, 45), Fill::Unscaled, Fill::Tile},
        {TS::tsHorzCenterStretch, TRect(10, 15, 110, 35), Fill::Stretch, Fill::Unscaled},
        {TS::tsHorzCenterTile, TRect(10, 15, 110, 35), Fill::Tile, Fill::Unscaled},
    };
    for (const Case& c : cases) {
        // Labels failures with the style's enum name, since every case runs the same assertions.
        SCOPED_TRACE(GetEnumName(TypeInfoOf<TscTileStyle>(), int(c.Style)).toStdString());
        // A fresh scene and object per case, so pixels from one case never show up in the next.
        TScene scene;
        TSeBitmapObject o(nullptr);
        SetUpNineSlice(o, scene);
        o.SetTileStyle(c.Style);
        // Borders stay stretched in every case, so only the centre differs between cases.
        o.SetBorderTileStyle(TS::tsStretch);
        o.Draw(scene.Canvas, TRect(), 96);

        const TRect& f = c.Frame;
        // Corners, unscaled.
        for (int j = 0; j < 4; ++j)
            for (int i = 0; i < 4; ++i) {
                // Pixel (i, j) of the top-left corner must come from source (5 + i, 5 + j). The
                // far-side corners start at source 21, which is 25 - 4.
                EXPECT_EQ(scene.At(f.Left + i, f.Top + j), (TPoint{5 + i, 5 + j}));
                EXPECT_EQ(scene.At(f.Right - 4 + i, f.Top + j), (TPoint{21 + i, 5 + j}));
                EXPECT_EQ(scene.At(f.Left + i, f.Bottom - 4 + j), (TPoint{5 + i, 21 + j}));
                EXPECT_EQ(scene.At(f.Right - 4 + i, f.Bottom - 4 + j), (TPoint{21 + i, 21 + j}));
            }
        // Edges stretched along the frame: they start and end at the cell's first and last pixel.
        EXPECT_EQ(scene.At(f.Left + 4, f.Top), (TPoint{9, 5}));
        // f.Right - 5 is the last top-edge pixel before the right corner, so it must show source
        // column 20, the last column of the edge cell.
        EXPECT_EQ(scene.At(f.Right - 5, f.Top + 3), (TPoint{20, 8}));
        // The left edge's last row, just above the bottom corner, must show source row 20.
        EXPECT_EQ(scene.At(f.Left, f.Bottom - 5), (TPoint{5, 20}));
        // The right edge's first row shows the cell's outermost column, 24, and its first row, 9.
        EXPECT_EQ(scene.At(f.Right - 1, f.Top + 4), (TPoint{24, 9}));
        // Nothing outside the frame.
        if (f.Left > 10) {
            // Checked only when the frame is inset from the object, where the gap between the two
            // must stay Background.
            EXPECT_EQ(scene.At(f.Left - 1, f.Top + 5), (TPoint{-1, -1}));
        }
        if (f.Top > 5) {
            EXPECT_EQ(scene.At(f.Left + 5, f.Top - 1), (TPoint{-1, -1}));
        }

        // The centre: its first pixel, then 12 pixels on (one source width).
        const int cx = f.Left + 4, cy = f.Top + 4;
        // The centre starts 4 pixels in from the frame's corner and must show source (9, 9)
        // whatever the style.
        EXPECT_EQ(scene.At(cx, cy), (TPoint{9, 9}));
        // Twelve target pixels on is exactly one source width. A tile has wrapped back to 9, a
        // stretch is still between 10 and 20, and an unscaled copy has already ended at offset 11.
        const TPoint right = scene.At(cx + 12, cy);
        const TPoint down = scene.At(cx, cy + 12);
        switch (c.CentreX) {
        case Fill::Tile: EXPECT_EQ(right.X, 9); break;               // starts again
        // With 12 source columns spread over 92 target columns, offset 12 lands near 9 + 12 * 12 /
        // 92, about 10, strictly between 9 and 21.
        case Fill::Stretch: EXPECT_GT(right.X, 9); EXPECT_LT(right.X, 21); break; // still within
        // Offset 11 is the last unscaled centre pixel, source column 20.
        case Fill::Unscaled: EXPECT_EQ(scene.At(cx + 11, cy).X, 20); break;
        }
        switch (c.CentreY) {
        case Fill::Tile: EXPECT_EQ(down.Y, 9); break;
        // Vertically 12 rows cover 32, so offset 12 lands near 9 + 12 * 12 / 32, about 13.
        case Fill::Stretch: EXPECT_GT(down.Y, 9); EXPECT_LT(down.Y, 21); break;
        case Fill::Unscaled: EXPECT_EQ(scene.At(cx, cy + 11).Y, 20); break;
        }
    }
}

// With both styles stretched, the top edge covers x 14..105 using each source column 9..20 in
// order. The left edge and the centre share one 12-to-32 row mapping over y 9..40.
TEST_F(StyleObjects, NineSliceStretchedEdgesAndCentreHaveTheObjectsSize)
{
    TScene scene;
    TSeBitmapObject o(nullptr);
    SetUpNineSlice(o, scene);
    o.SetTileStyle(TscTileStyle::tsStretch);
    o.SetBorderTileStyle(TscTileStyle::tsStretch);
    o.Draw(scene.Canvas, TRect(), 96);
    // Top edge: 92 x 4 from 12 x 4, every source column used in order.
    std::vector<int> columns;
    // The range 14..105 is the object's span, 10 to 110, without the two 4-pixel corners: 92
    // pixels.
    for (int x = 14; x < 106; ++x) {
        const TPoint p = scene.At(x, 5);
        // Every pixel of the top row must come from source row 5, the rect's first row, so the
        // edge is not shifted vertically.
        ASSERT_EQ(p.Y, 5);
        // Records each run of equal source columns once, so the list holds the distinct columns in
        // drawing order; a skipped or reversed column would show in it.
        if (columns.empty() || columns.back() != p.X)
            columns.push_back(p.X);
    }
    EXPECT_EQ(columns, (std::vector<int>{9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}));
    // Left edge: 4 x 32 from 4 x 12; the centre 92 x 32 from 12 x 12.
    std::vector<int> rows;
    // Rows 9..40 are the 32 rows between the top and bottom corners, from 5 + 4 to 45 - 4.
    for (int y = 9; y < 41; ++y) {
        EXPECT_EQ(scene.At(10, y).X, 5);
        // Each target row draws the same source row in the centre as in the left edge.
        EXPECT_EQ(scene.At(60, y).Y, scene.At(10, y).Y); // centre rows follow the edge's
        if (rows.empty() || rows.back() != scene.At(10, y).Y)
            rows.push_back(scene.At(10, y).Y);
    }
    // Twelve runs means no source row of the middle band was dropped.
    EXPECT_EQ(rows.size(), 12u);
    // x 110 is the object's exclusive right bound, so it must stay Background.
    EXPECT_EQ(scene.At(110, 20), (TPoint{-1, -1})); // right of the object
}

TEST_F(StyleObjects, WholeImageWithoutMargins)
{
    // With no margins, the whole 20 x 20 source is laid out by TileStyle alone. Tiling from (10,
    // 5) starts a second tile at x 30, and (109, 44) falls at offset 19 of the last, cut tile,
    // which is source 24. Stretching maps the halfway point (60, 25) to source 5 + 10 = 15.
    // Centring places the image at (50, 15), so x 49 stays empty.
    struct Case {
        TscTileStyle Style;
        TColor Color;
        TPoint At;
        TPoint Expected;
    };
    // The 20 x 20 source at (5, 5) on the object (10, 5, 110, 45).
    const Case cases[] = {
        {TscTileStyle::tsTile, clWhite, {30, 5}, {5, 5}},          // second tile
        {TscTileStyle::tsTile, clWhite, {109, 44}, {24, 24}},      // last tile, cut
        {TscTileStyle::tsStretch, clWhite, {109, 44}, {24, 24}},
        {TscTileStyle::tsStretch, clWhite, {60, 25}, {15, 15}},    // half way
        {TscTileStyle::tsCenter, clWhite, {50, 15}, {5, 5}},       // unscaled, centred
        {TscTileStyle::tsCenter, clWhite, {49, 15}, {-1, -1}},
        {TscTileStyle::tsVertCenterTile, clWhite, {50, 25}, {5, 5}},
        {TscTileStyle::tsHorzCenterStretch, clWhite, {10, 15}, {5, 5}},
        {TscTileStyle::tsHorzCenterStretch, clWhite, {10, 14}, {-1, -1}},
        {TscTileStyle::tsStretch, clNone, {60, 25}, {-1, -1}},     // no colour: no image either
    };
    // Each case draws into its own scene and checks one target pixel.
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.Style));
        TScene scene;
        TSeBitmapObject o(nullptr);
        o.SetBitmaps(&scene.Images);
        o.Bitmap()->SetName("parts.png");
        o.Bitmap()->SetRect(TRect(5, 5, 25, 25));
        o.SetBoundsRect(TRect(10, 5, 110, 45));
        // AfterLoad comes before TileStyle and Color here, so the checks also rely on those
        // setters taking effect without a second AfterLoad.
        o.AfterLoad();
        o.SetTileStyle(c.Style);
        // Every case but the last uses clWhite, so only the last case tests the effect of the
        // colour.
        o.SetColor(c.Color);
        o.Draw(scene.Canvas, TRect(), 96);
        EXPECT_EQ(scene.At(c.At.X, c.At.Y), c.Expected);
    }
}

// Two draws, and neither may change the target: first as skMaskOnly with a child inside it, then
// as skNone after the link is renamed to an image the list does not hold.
TEST_F(StyleObjects, NothingDrawnWithoutAnImageOrAsMaskOnly)
{
    TScene scene;
    TSeBitmapObject o(nullptr);
    SetUpNineSlice(o, scene);
    // The child is owned by o and lies inside its bounds, so a drawn child would change pixels the
    // final loop checks.
    auto* child = new TSeStyleObject(&o);
    child->SetBoundsRect(TRect(20, 20, 30, 30));
    o.SetKind(TSeKind::skMaskOnly);
    o.Draw(scene.Canvas, TRect(), 96);
    o.SetKind(TSeKind::skNone);
    o.Bitmap()->SetName("missing.png");
    // Drops the image the earlier AfterLoad resolved, so only a successful name lookup could
    // restore it.
    o.Bitmap()->SetImage(nullptr);
    o.AfterLoad(); // no image of that name: the link stays unresolved
    EXPECT_FALSE(o.Bitmap()->Assigned());
    o.Draw(scene.Canvas, TRect(), 96);
    // Every pixel of the 130 x 60 target must still be Background after both draws; failures print
    // the coordinates.
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 130; ++x)
            ASSERT_EQ(scene.Target.Pixel(x, y), Background) << x << "," << y;
}

TEST_F(StyleObjects, ButtonDrawsTheImageOfItsState)
{
    // Column is the solid.png column the chosen link points at, so the drawn colour shows which
    // link was used.
    struct Case {
        TSeState State;
        bool Hot, Focused, Pressed, Disabled; // which state links are assigned
        int Column;                           // the solid column drawn
    };
    // Bitmap is column 0, BitmapHot 1, BitmapFocused 2, BitmapPressed 3; BitmapDisabled column 1.
    const Case cases[] = {
        {TSeState::ssNormal, true, true, true, true, 0},
        {TSeState::ssHot, false, true, true, true, 0}, // no hot image: the normal one
        {TSeState::ssHot, true, false, false, false, 1},
        {TSeState::ssFocused, true, true, false, false, 2},
        {TSeState::ssPressed, true, true, true, false, 3},
        {TSeState::ssDisabled, false, false, false, true, 1},
        {TSeState::ssDesign, true, true, true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.State));
        TScene scene;
        TSeButtonObject b(nullptr);
        b.SetBitmaps(&scene.Images);
        // An empty name leaves the link unassigned after AfterLoad, which is how a case turns a
        // state image off; the rect is set either way.
        auto link = [](TseBitmapLink* l, bool on, int column) {
            l->SetName(on ? "solid.png" : "");
            l->SetRect(TRect(column, 0, column + 1, 1));
        };
        link(b.Bitmap(), true, 0);
        link(b.BitmapHot(), c.Hot, 1);
        link(b.BitmapFocused(), c.Focused, 2);
        link(b.BitmapPressed(), c.Pressed, 3);
        link(b.BitmapDisabled(), c.Disabled, 1);
        b.SetBoundsRect(TRect(0, 0, 5, 5));
        b.AfterLoad();
        b.SetState(c.State);
        b.Draw(scene.Canvas, TRect(), 96);
        // (2, 2) is inside the 5 x 5 bounds; the expected value is the chosen column's colour,
        // built with the formula solid.png was filled with.
        EXPECT_EQ(scene.Target.Pixel(2, 2), 0xFF000000u | uint32_t(c.Column + 1) * 0x00404040u);
    }
}

// Being active, or being in ssPressed, draws ActiveBitmap (column 2). When the object is not
// active, ssNormal and ssDisabled keep Bitmap (column 0).
TEST_F(StyleObjects, ActiveBitmapDrawsItsActiveImageWhenActiveOrHot)
{
    for (const auto& [active, state, column] :
         {std::tuple{false, TSeState::ssNormal, 0}, std::tuple{true, TSeState::ssNormal, 2},
          std::tuple{false, TSeState::ssPressed, 2}, std::tuple{false, TSeState::ssDisabled, 0}}) {
        TScene scene;
        TSeActiveBitmap b(nullptr);
        b.SetBitmaps(&scene.Images);
        b.Bitmap()->SetName("solid.png");
        b.Bitmap()->SetRect(TRect(0, 0, 1, 1));
        b.ActiveBitmap()->SetName("solid.png");
        b.ActiveBitmap()->SetRect(TRect(2, 0, 3, 1));
        b.SetBoundsRect(TRect(0, 0, 4, 4));
        b.AfterLoad();
        b.SetActive(active);
        b.SetState(state);
        b.Draw(scene.Canvas, TRect(), 96);
        EXPECT_EQ(scene.Target.Pixel(1, 1), 0xFF000000u | uint32_t(column + 1) * 0x00404040u);
    }
}

TEST_F(StyleObjects, CaptionButtonVisibilityFollowsWindowStateAndButtons)
{
    using A = TSeAction;
    using S = TSeState;
    struct Case {
        A Action;
        S State;
        bool Visible;
    };
    const Case cases[] = {
        {A::sbaMaximize, S::ssMaximized, false}, {A::sbaMaximize, S::ssNormal, true},
        {A::sbaRestore, S::ssMaximized, true},   {A::sbaRestore, S::ssNormal, false},
        {A::sbaRollDown, S::ssNormal, false},    {A::sbaRollDown, S::ssRollup, true},
        {A::sbaRollUp, S::ssRollup, false},      {A::sbaMinimize, S::ssMinimized, false},
        {A::sbaClose, S::ssMinimized, true},     {A::sbaRollUp, S::ssMinimized, false},
    };
    for (const Case& c : cases) {
        // Puts both enums into one trace number: the action times 100 plus the state.
        SCOPED_TRACE(int(c.Action) * 100 + int(c.State));
        TSeSystemButton b(nullptr);
        b.SetAction(c.Action);
        // Moves to a different state first, so the SetState that follows is always a real change.
        b.SetState(S::ssMaximized == c.State ? S::ssNormal : S::ssMaximized);
        b.SetState(c.State);
        EXPECT_EQ(b.Visible(), c.Visible);
        // Inverting Visible by hand lets the next check tell whether ssDesign recomputed it.
        b.SetVisible(!c.Visible);
        b.SetState(S::ssDesign); // other states leave it alone
        EXPECT_EQ(b.Visible(), !c.Visible);
    }

    using B = TSeWindowButtonClass;
    TSeSystemButton help(nullptr);
    EXPECT_EQ(help.Kind(), TSeKind::skSysButton);
    help.SetAction(A::sbaHelp);
    // Help becomes visible only when the help bit is among the window's buttons; close plus
    // minimize hides it.
    help.SetSysButtons(WindowButton(B::kwbClose) | WindowButton(B::kwbMin));
    EXPECT_FALSE(help.Visible());
    help.SetSysButtons(WindowButton(B::kwbHelp));
    EXPECT_TRUE(help.Visible());
    TSeSystemButton restore(nullptr);
    restore.SetAction(A::sbaRestore);
    // Not maximized, so kwbMinRestore keeps the restore button visible.
    restore.SetSysButtons(WindowButton(B::kwbMinRestore));
    EXPECT_TRUE(restore.Visible());
    restore.SetState(S::ssMaximized);
    restore.SetSysButtons(WindowButton(B::kwbMinRestore));
    EXPECT_FALSE(restore.Visible()); // maximized: the max-restore bit counts
    TSeSystemButton custom(nullptr);
    custom.SetAction(A::sbaCustom);
    // A custom action stays visible even with no window buttons at all.
    custom.SetSysButtons(0);
    EXPECT_TRUE(custom.Visible());
}

namespace {

// Records the state it was drawn in.
class TProbe : public TSeStyleObject {
    RTL_CLASS_INFO
public:
    using TSeStyleObject::TSeStyleObject;
    // Paints nothing. Tests compare this list with State() read after the parent's Draw, which
    // shows whether the parent set the child's state back afterwards.
    void Draw(TCanvas&, const TRect&, int) override { Drawn.push_back(State()); }
    std::vector<TSeState> Drawn;
};

// Builds the class info once, on the first call, chained to TSeStyleObject's class info as its
// parent.
const TClassInfo* TProbe::StaticClassInfo()
{
    static const TClassInfo* info = TClassInfoBuilder<TProbe>("TProbe", TSeStyleObject::StaticClassInfo()).Build();
    return info;
}

} // namespace

TEST_F(StyleObjects, CaptionButtonDrawsItsChildrenInTheButtonsState)
{
    struct Case {
        bool Active;
        TSeButtonState Button;
        TSeState ChildDrawn;
        int Column;
    };
    const Case cases[] = {
        {false, TSeButtonState::sbsNormal, TSeState::ssDisabled, 0}, // as in the designer
        {true, TSeButtonState::sbsHover, TSeState::ssHot, 1},
        {true, TSeButtonState::sbsDown, TSeState::ssPressed, 3},
        {true, TSeButtonState::sbsNormal, TSeState::ssDesign, 2},    // active: the active image
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.Button));
        TScene scene;
        TSeSystemButton b(nullptr);
        b.SetBitmaps(&scene.Images);
        b.Bitmap()->SetName("solid.png");
        b.Bitmap()->SetRect(TRect(0, 0, 1, 1));
        b.BitmapHot()->SetName("solid.png");
        b.BitmapHot()->SetRect(TRect(1, 0, 2, 1));
        b.ActiveBitmap()->SetName("solid.png");
        b.ActiveBitmap()->SetRect(TRect(2, 0, 3, 1));
        b.BitmapPressed()->SetName("solid.png");
        b.BitmapPressed()->SetRect(TRect(3, 0, 4, 1));
        b.SetAction(TSeAction::sbaClose);
        auto* probe = new TProbe(&b);
        probe->SetBoundsRect(TRect(0, 0, 2, 2));
        b.SetBoundsRect(TRect(0, 0, 4, 4));
        b.AfterLoad();
        // The button itself is in ssDesign; in these cases the child is drawn in ssDesign only
        // when the button is active and in its normal button state.
        b.SetState(TSeState::ssDesign);
        b.SetActive(c.Active);
        b.SetButtonState(c.Button);
        b.Draw(scene.Canvas, TRect(), 96);
        // The child must be drawn exactly once per button draw.
        ASSERT_EQ(probe->Drawn.size(), 1u);
        EXPECT_EQ(probe->Drawn[0], c.ChildDrawn);
        // Read after Draw: the child is left in ssNormal unless it was drawn in ssDesign, so the
        // state used for drawing does not stay on it.
        EXPECT_EQ(probe->State(), c.ChildDrawn == TSeState::ssDesign ? TSeState::ssDesign : TSeState::ssNormal);
        EXPECT_EQ(b.Active(), c.Active);
        // (3, 3) is outside the probe's 2 x 2 bounds, so it shows the image the button itself
        // drew.
        EXPECT_EQ(scene.Target.Pixel(3, 3), 0xFF000000u | uint32_t(c.Column + 1) * 0x00404040u);
    }
}

TEST_F(StyleObjects, LinkObjectDrawsItsBoxOnlyInDesign)
{
    TScene scene;
    TSeLinkStyleObject link(nullptr);
    link.SetLinkControl("Edit1");
    link.SetBoundsRect(TRect(2, 2, 62, 22));
    auto* child = new TSeStyleObject(&link);
    child->SetBoundsRect(TRect(3, 3, 6, 6));
    child->SetColor(clRed);
    // Not in design state, so neither the box nor the red child may appear.
    link.Draw(scene.Canvas, TRect(), 96);
    EXPECT_EQ(scene.Target.Pixel(10, 10), Background);
    link.SetState(TSeState::ssDesign);
    link.Draw(scene.Canvas, TRect(), 96);
    EXPECT_EQ(scene.Target.Pixel(2, 2), 0xFF000000u);       // black frame
    EXPECT_EQ(scene.Target.Pixel(61, 21), 0xFF000000u);
    EXPECT_EQ(scene.Target.Pixel(4, 4), 0xFFFFFFFFu);       // white box, no child drawn
    EXPECT_EQ(scene.Target.Pixel(1, 1), Background);
    // Counts pixels whose blue byte is under 128 in a band inside the white box; more than 3 such
    // pixels are expected.
    int dark = 0;
    for (int y = 3; y < 21; ++y)
        for (int x = 20; x < 44; ++x)
            dark += (scene.Target.Pixel(x, y) & 0xFF) < 128;
    EXPECT_GT(dark, 3); // the control's name in the middle
}

namespace {

// Counts pixels near a pure colour (red, green or blue channel dominant) in Rect.
int CountNear(const TBitmap& b, const TRect& r, TColor color)
{
    int n = 0;
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x) {
            const uint32_t p = b.Pixel(x, y);
            const int rr = (p >> 16) & 0xFF, gg = (p >> 8) & 0xFF, bb = p & 0xFF;
            const int er = GetRValue(color), eg = GetGValue(color), eb = GetBValue(color);
            // Sums the absolute channel differences, and a sum under 60 counts as near. For
            // example (250, 10, 5) against red (255, 0, 0) gives 5 + 10 + 5 = 20, which is near.
            n += std::abs(rr - er) + std::abs(gg - eg) + std::abs(bb - eb) < 60;
        }
    return n;
}

} // namespace

TEST_F(StyleObjects, StateFontsAndColoursOfActiveAndTextObjects)
{
    TBitmap target(60, 30);
    TCanvas canvas(&target);
    const TRect all(0, 0, 60, 30);

    TSeActiveObject a(nullptr);
    a.SetBoundsRect(all);
    a.SetText("WWW");
    a.Font()->SetColor(clBlue);
    a.Font()->SetSize(14);
    // The active and disabled fonts start as copies of the 14-point blue font and differ only in
    // colour, so colour alone tells which font drew the text.
    a.ActiveFont()->Assign(a.Font());
    a.ActiveFont()->SetColor(clLime);
    a.DisabledFont()->Assign(a.Font());
    a.DisabledFont()->SetColor(clRed);
    a.SetActiveColor(clYellow);

    a.SetState(TSeState::ssDisabled);
    EXPECT_EQ(a.Font()->Color(), clBlue); // the reader answers the own font ...
    a.Draw(canvas, TRect(), 96);          // ... the drawing uses DisabledFont
    EXPECT_GT(CountNear(target, all, clRed), 5);
    // No blue pixels at all, so the own font took no part in the disabled drawing.
    EXPECT_EQ(CountNear(target, all, clBlue), 0);
    EXPECT_EQ(target.Pixel(0, 0), 0xFFFFFFFFu); // own colour, white

    a.SetState(TSeState::ssHot);
    // In ssHot, Font() returns the ActiveFont object itself, not a copy.
    EXPECT_EQ(a.Font(), a.ActiveFont());
    a.Draw(canvas, TRect(), 96);
    EXPECT_EQ(target.Pixel(0, 0), 0xFFFFFF00u); // ActiveColor (yellow)
    EXPECT_GT(CountNear(target, all, clLime), 5);
    EXPECT_EQ(a.Color(), clWhite); // put back after drawing

    TSeTextObject t(nullptr);
    t.SetBoundsRect(all);
    t.SetText("WWW");
    t.Font()->SetSize(14);
    t.FontPressed()->Assign(t.Font());
    t.FontPressed()->SetColor(clRed);
    auto* child = new TSeStyleObject(&t);
    child->SetBoundsRect(TRect(0, 0, 5, 5));
    child->SetColor(clLime);
    // The pressed drawing must still use FontPressed, and the check at (1, 1) expects the lime
    // child not to appear.
    t.SetDrawIfOwner(true);
    t.SetState(TSeState::ssPressed);
    EXPECT_EQ(t.Font(), t.FontPressed());
    t.Draw(canvas, TRect(), 96);
    EXPECT_GT(CountNear(target, all, clRed), 5);
    EXPECT_EQ(target.Pixel(1, 1), 0xFFFFFFFFu); // no children: drawn at resolution 0

    TSeActiveBitmap bitmap(nullptr);
    bitmap.SetState(TSeState::ssPressed);
    EXPECT_NE(bitmap.Font(), bitmap.ActiveFont()); // pressed keeps the own font
    bitmap.SetState(TSeState::ssFocused);
    // ssFocused switches Font() to the active font, unlike ssPressed.
    EXPECT_EQ(bitmap.Font(), bitmap.ActiveFont());
}

TEST_F(StyleObjects, ColorButtonTakesItsStateColourForOneDrawing)
{
    TBitmap target(10, 10);
    TCanvas canvas(&target);
    TSeColorButtonObject b(nullptr);
    b.SetBoundsRect(TRect(0, 0, 10, 10));
    b.SetHotColor(clYellow);
    b.HotFont()->SetName("Courier New");
    b.SetState(TSeState::ssHot);
    // HotColor fills this one drawing; afterwards Color and the font name read back white and
    // Tahoma, not the hot values.
    b.Draw(canvas, TRect(), 96);
    EXPECT_EQ(target.Pixel(5, 5), 0xFFFFFF00u);
    EXPECT_EQ(b.Color(), clWhite);
    EXPECT_EQ(b.Font()->Name(), "Tahoma");

    TSeActiveStyleObject s(nullptr);
    s.SetBoundsRect(TRect(0, 0, 10, 10));
    s.SetActiveColor(clRed);
    s.SetState(TSeState::ssPressed); // only hot and focused
    s.Draw(canvas, TRect(), 96);
    EXPECT_EQ(target.Pixel(5, 5), 0xFFFFFFFFu);
    s.SetState(TSeState::ssFocused);
    s.Draw(canvas, TRect(), 96);
    // ssFocused fills with ActiveColor, red.
    EXPECT_EQ(target.Pixel(5, 5), 0xFFFF0000u);
}

TEST_F(StyleObjects, CopiesCarryTheClassesOwnFields)
{
    TSeButtonObject b(nullptr);
    b.SetName("Button");
    b.BitmapPressed()->SetName("x.png");
    b.BitmapPressed()->SetRect(TRect(1, 2, 3, 4));
    b.SetTileStyle(TscTileStyle::tsCenter);
    b.SetMaskedAngles(false);
    auto* text = new TSeTextObject(&b);
    text->SetName("Text");
    text->FontFocused()->SetColor(clRed);
    // CreateCopy with no owner; the unique_ptr frees the copy at the end of the test.
    std::unique_ptr<TSeStyleObject> copy(b.CreateCopy(nullptr));
    auto* c = DynamicCast<TSeButtonObject>(copy.get());
    ASSERT_TRUE(c);
    EXPECT_EQ(c->BitmapPressed()->Name(), "x.png");
    EXPECT_EQ(c->BitmapPressed()->Rect(), TRect(1, 2, 3, 4));
    EXPECT_EQ(c->TileStyle(), TscTileStyle::tsCenter);
    EXPECT_FALSE(c->MaskedAngles());
    // The child is found by name in the copy with its class and its own field intact.
    auto* t = DynamicCast<TSeTextObject>(c->FindObjectByName("Text"));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->FontFocused()->Color(), clRed);

    TSeSystemButton s(nullptr);
    s.SetAction(TSeAction::sbaHelp);
    s.SetButtonState(TSeButtonState::sbsDown);
    s.BitmapHot()->SetName("hot.png");
    s.ActiveFont()->SetSize(20);
    TSeSystemButton s2(nullptr);
    s2.Assign(&s);
    EXPECT_EQ(s2.Action(), TSeAction::sbaHelp);
    EXPECT_EQ(s2.ButtonState(), TSeButtonState::sbsNormal); // not copied
    EXPECT_EQ(s2.BitmapHot()->Name(), "hot.png");
    EXPECT_EQ(s2.ActiveFont()->Size(), 20);
    TSeActiveBitmap parentPart(nullptr);
    parentPart.Assign(&s); // from a descendant: the own part only
    EXPECT_EQ(parentPart.ActiveFont()->Size(), 20);

    TSeLinkStyleObject l(nullptr);
    l.SetLinkControl("Grid");
    // These two classes give no copy; they are also the two the registration test expects to be
    // missing.
    EXPECT_FALSE(TSeActiveStyleObject(nullptr).CreateCopy(nullptr));
    EXPECT_FALSE(TSeColorButtonObject(nullptr).CreateCopy(nullptr));
    std::unique_ptr<TSeStyleObject> lc(l.CreateCopy(nullptr));
    // LinkControl is carried into the copy.
    EXPECT_EQ(DynamicCast<TSeLinkStyleObject>(lc.get())->LinkControl(), "Grid");
}

TEST_F(StyleObjects, AfterLoadResolvesEveryLinkByNameAndScansItWithTheMargins)
{
    TseBitmapList images;
    auto image = std::make_unique<TseBitmap>();
    image->SetName("style.png");
    image->SetSize(20, 20);
    image->Clear(0xFF808080);
    // Alpha 200 at (10, 10) lies in the centre cell left by the 5-pixel margins (5..14). The links
    // are expected to come out masked, while their borders and corners stay unmasked.
    image->SetPixel(10, 10, 0xC8808080); // alpha 200 in the centre cell
    TseBitmap* raw = image.get();
    images.Add(std::move(image));

    TSeButtonObject b(nullptr);
    b.SetMarginLeft(5);
    b.SetMarginTop(5);
    b.SetMarginRight(5);
    b.SetMarginBottom(5);
    for (TseBitmapLink* l : {b.Bitmap(), b.BitmapHot(), b.BitmapFocused(), b.BitmapPressed(), b.BitmapDisabled()}) {
        // The upper-case name still resolves to style.png, so lookup by name ignores case.
        l->SetName("STYLE.PNG");
        l->SetRect(TRect(0, 0, 20, 20));
    }
    b.SetBitmaps(&images);
    TseBitmapLink* before = b.Bitmap();
    b.AfterLoad();
    EXPECT_EQ(b.Bitmap(), before); // the same link object, pointed at the image
    for (TseBitmapLink* l : {b.Bitmap(), b.BitmapHot(), b.BitmapFocused(), b.BitmapPressed(), b.BitmapDisabled()}) {
        EXPECT_EQ(l->Image(), raw);
        EXPECT_TRUE(l->Masked());
        EXPECT_FALSE(l->MaskedBorder());
        EXPECT_FALSE(l->MaskedAngles());
    }
    TSeSystemButton s(nullptr);
    // Only links the system button declares are set. With no list, AfterLoad leaves them
    // unassigned.
    s.BitmapPressed()->SetName("style.png");
    s.BitmapPressed()->SetRect(TRect(0, 0, 2, 2));
    s.ActiveBitmap()->SetName("style.png");
    s.ActiveBitmap()->SetRect(TRect(0, 0, 2, 2));
    s.AfterLoad(); // no image list: nothing to resolve against
    EXPECT_FALSE(s.BitmapPressed()->Assigned());
    s.SetBitmaps(&images);
    // A second AfterLoad after SetBitmaps resolves them, so AfterLoad can be repeated.
    s.AfterLoad();
    EXPECT_TRUE(s.BitmapPressed()->Assigned());
    EXPECT_TRUE(s.ActiveBitmap()->Assigned());
}

TEST_F(StyleObjects, PublishedPropertiesInStreamOrder)
{
    // Joins, with commas, the names of the properties a class declares itself, in stream order;
    // inherited ones are left out.
    auto own = [](const TClassInfo* c) {
        QStringList names;
        for (const TPropInfo& p : c->OwnProperties())
            names << p.Name;
        return names.join(",");
    };
    EXPECT_EQ(own(TSeActiveObject::StaticClassInfo()), "ActiveColor,ActiveFont,DisabledFont");
    EXPECT_EQ(own(TSeBitmapObject::StaticClassInfo()), "Bitmap,BorderTileStyle,MaskedBorder,MaskedAngles,TileStyle");
    EXPECT_EQ(own(TSeActiveBitmap::StaticClassInfo()), "ActiveBitmap,ActiveFont");
    EXPECT_EQ(own(TSeSystemButton::StaticClassInfo()), "Action,BitmapHot,BitmapPressed");
    EXPECT_EQ(own(TSeButtonObject::StaticClassInfo()), "BitmapHot,BitmapFocused,BitmapPressed,BitmapDisabled");
    EXPECT_EQ(own(TSeTextObject::StaticClassInfo()), "FontHot,FontFocused,FontPressed,FontDisabled");
    EXPECT_EQ(own(TSeLinkStyleObject::StaticClassInfo()), "LinkControl");
    EXPECT_EQ(own(TSeActiveStyleObject::StaticClassInfo()), "ActiveColor,ActiveFont");
    EXPECT_EQ(own(TSeColorButtonObject::StaticClassInfo()),
              "HotColor,HotFont,PressedColor,PressedFont,FocusedColor,FocusedFont,DisabledColor,DisabledFont");
}

// Looks each class up by exact name after the fixture starts the engine.
TEST_F(StyleObjects, EngineStartUpRegistersTheClassesInOrder)
{
    const char* registered[] = {"TSeStyleObject", "TSeActiveObject", "TSeBitmapObject", "TSeActiveBitmap",
                                "TSeSystemButton", "TSeButtonObject", "TSeTextObject", "TSeLinkStyleObject"};
    for (const char* name : registered) {
        const TClassInfo* c = FindStyleObjectClass(name);
        ASSERT_TRUE(c) << name;
        EXPECT_EQ(c->ClassName(), name);
    }
    EXPECT_FALSE(FindStyleObjectClass("TSeActiveStyleObject"));
    EXPECT_FALSE(FindStyleObjectClass("TSeColorButtonObject"));
    // A lower-case name misses, so lookup is case-sensitive.
    EXPECT_FALSE(FindStyleObjectClass("tsebitmapobject"));
}
