/*
 * Checks the drawing and theme helpers on small off-screen bitmaps by reading back individual
 * pixels: edges, focus rectangles, token-styled text, icons, tabs, splitters, list and combo
 * items, title-bar colours, window services and placement checks. Surface paints a bitmap with a
 * background first, so any pixel the drawer left alone still reads as that background. Sys and the
 * expected colours go through the current theme services. Each TScopedDarkTheme switches the dark
 * test theme on for the scope in which it lives. The last test paints one sheet of every drawer,
 * in light and dark, and saves it through ReviewPicturePath; its only check is that the save
 * succeeds.
 */
#include "ReviewPictures.h"
#include "ThemeTestTheme.h"
#include "graphics/Bitmap.h"
#include "inspector/IDEThemeUtils.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QSet>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

// Used as the default fill, so a pixel still equal to Marker shows where a drawer did not paint.
constexpr TColor Marker = 0x00FF00FF;

// A bitmap of the given size filled with Background, and its canvas.
struct Surface {
    // Bitmap is declared before Canvas because members are constructed in declaration order, and
    // Canvas is built with Bitmap's address.
    TBitmap Bitmap;
    TCanvas Canvas{&Bitmap};
    Surface(int w, int h, TColor Background = Marker)
    {
        Bitmap.SetSize(w, h);
        Canvas.Brush().SetColor(Background);
        Canvas.FillRect(TRect(0, 0, w, h));
        // After the fill the brush is set to white, so drawers that use the current brush do not
        // inherit Background.
        Canvas.Brush().SetColor(clWhite);
    }
    TColor At(int x, int y) const { return Canvas.Pixel(x, y); }
    // The colours that occur in a rectangle.
    QSet<TColor> ColorsIn(const TRect& r) const
    {
        // Right and Bottom are exclusive: TRect(0, 0, 6, 1) covers x from 0 to 5 on row 0 only.
        QSet<TColor> colors;
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x)
                colors.insert(At(x, y));
        return colors;
    }
    // The leftmost column with a pixel other than Background.
    int FirstInkColumn(TColor Background) const
    {
        // The scan runs column by column, so the first hit is the leftmost inked column. The
        // function returns -1 when every pixel is Background.
        for (int x = 0; x < Bitmap.Width(); ++x)
            for (int y = 0; y < Bitmap.Height(); ++y)
                if (At(x, y) != Background)
                    return x;
        return -1;
    }
};

// Resolves a system colour through the active theme services, so the same constant gives different
// RGB values under TScopedDarkTheme.
TColor Sys(TColor c) { return GetThemeStyleServices().GetSystemColor(c); }

TEST(ThemeDrawers, DrawEdgeColoursAndAdjustsByTheDrawnWidths)
{
    struct Case {
        const char* Name;
        uint32_t Edge, Flags;
        TRect Adjusted;
        std::vector<std::pair<TPoint, TColor>> Pixels;
    };
    // On a 10×10 surface a raised or sunken edge is two pixels deep on each side, so BF_ADJUST
    // shrinks the rectangle to (2, 2, 8, 8). The raised case keeps Marker at (5, 5) because
    // BF_MIDDLE is absent; the sunken case fills it with clBtnFace. The etched case draws only the
    // left side and adjusts only Left, by 2. The bump case omits BF_ADJUST, so the rectangle is
    // unchanged.
    const Case cases[] = {
        {"raised", EDGE_RAISED, BF_RECT | BF_ADJUST, TRect(2, 2, 8, 8),
         {{{0, 0}, cl3DLight}, {{0, 8}, cl3DLight}, {{0, 9}, cl3DDkShadow}, {{9, 0}, cl3DDkShadow},
          {{9, 9}, cl3DDkShadow}, {{1, 1}, clBtnHighlight}, {{8, 8}, clBtnShadow}, {{5, 5}, Marker}}},
        {"sunken", EDGE_SUNKEN, BF_RECT | BF_ADJUST | BF_MIDDLE, TRect(2, 2, 8, 8),
         {{{0, 0}, clBtnShadow}, {{9, 9}, clBtnHighlight}, {{1, 1}, cl3DDkShadow}, {{8, 8}, cl3DLight},
          {{5, 5}, clBtnFace}}},
        {"etched left only", EDGE_ETCHED, BF_LEFT | BF_ADJUST, TRect(2, 0, 10, 10),
         {{{0, 5}, clBtnShadow}, {{1, 5}, clBtnHighlight}, {{5, 0}, Marker}, {{9, 5}, Marker}}},
        {"bump bottom, not adjusted", EDGE_BUMP, BF_BOTTOM, TRect(0, 0, 10, 10),
         {{{5, 9}, cl3DDkShadow}, {{5, 8}, cl3DLight}, {{5, 0}, Marker}}},
    };
    for (const Case& c : cases) {
        Surface s(10, 10);
        TRect r(0, 0, 10, 10);
        EXPECT_TRUE(TIDEStyleUtilsService::DrawEdge(s.Canvas, r, c.Edge, c.Flags));
        EXPECT_EQ(r, c.Adjusted) << c.Name;
        for (auto [p, color] : c.Pixels)
            EXPECT_EQ(s.At(p.X, p.Y), ColorToRGB(color)) << c.Name << " at " << p.X << "," << p.Y;
    }
    // With a theme the edges take its style's colours.
    TScopedDarkTheme dark;
    Surface s(10, 10);
    TRect r(0, 0, 10, 10);
    // Under the dark theme the same raised edge takes the theme's colours at the outer corners,
    // not the system 3D colours.
    TIDEStyleUtilsService::DrawEdge(s.Canvas, r, EDGE_RAISED, BF_RECT);
    EXPECT_EQ(s.At(0, 0), 0x464646u);
    EXPECT_EQ(s.At(9, 9), 0x101010u);
}

TEST(ThemeDrawers, FocusRectAlternatesAndInvertsPixelsOfItsOwnColour)
{
    // The focus rectangle uses two colours: the highlight blended towards white and towards black,
    // both at 0.4.
    const TColor light = BlendColors(Sys(clHighlight), clWhite, 0.4);
    const TColor dark = BlendColors(Sys(clHighlight), clBlack, 0.4);
    Surface s(8, 5, clWhite);
    s.Canvas.SetPixel(2, 0, light); // will get "light": inverted instead
    // Dots run clockwise from (0, 0), alternating light and dark. Along the top row x = 0…5 gives
    // light, dark, light, dark, light, dark; the seventh dot at (5, 1) is light again. A pixel
    // already holding the colour it would receive is XORed with 0xFFFFFF instead, as at (2, 0).
    // The interior (2, 2) and the column past Right, x = 6, are untouched.
    TIDEStyleUtilsService::DrawFocusRect(s.Canvas, TRect(0, 0, 6, 4));
    EXPECT_EQ(s.At(0, 0), light);
    EXPECT_EQ(s.At(1, 0), dark);
    EXPECT_EQ(s.At(2, 0), TColor(light ^ 0xFFFFFF));
    EXPECT_EQ(s.At(5, 0), dark); // clockwise: (5,0) is the sixth dot, (5,1) the seventh
    EXPECT_EQ(s.At(5, 1), light);
    EXPECT_EQ(s.At(2, 2), clWhite);
    EXPECT_EQ(s.At(6, 0), clWhite);
    // Both colours show on any background: every border pixel differs from white.
    for (TColor c : s.ColorsIn(TRect(0, 0, 6, 1)))
        EXPECT_NE(c, clWhite);
}

TEST(ThemeDrawers, DefaultParserStylesTokensAndMeasuresByThem)
{
    using K = TIDEStyleTextKind;
    const QString text = "Load('a.b', 42)";
    TIDEStyleTextDrawer drawer;
    TIDEStyleTextService::DefaultParser(TIDEStyleTextService::ListDelimeters)(drawer, text);
    // The space after the comma becomes a token of its own, and the quotes stay inside the string
    // token.
    EXPECT_EQ(drawer.Values(), QStringList({"Load", "(", "'a.b'", ",", " ", "42", ")"}));
    ASSERT_EQ(drawer.Items().size(), 7u);
    struct Item {
        int Position, Length;
        K Kind;
        TFontStyles Styles;
    };
    // Positions are 1-based character offsets into text: "'a.b'" starts at 6 with length 5, and
    // "42" at 13 with length 2. Only string and number tokens get fsBold. clNone means no token
    // sets its own colour.
    const Item expected[] = {{1, 4, K::istPlainText, 0}, {5, 1, K::istPlainText, 0}, {6, 5, K::istString, fsBold},
                             {11, 1, K::istPlainText, 0}, {12, 1, K::istPlainText, 0}, {13, 2, K::istNumber, fsBold},
                             {15, 1, K::istPlainText, 0}};
    for (size_t i = 0; i < std::size(expected); ++i) {
        const TIDEStyleTextItem& item = *drawer.Items()[i];
        EXPECT_EQ(item.Position(), expected[i].Position) << i;
        EXPECT_EQ(item.Length(), expected[i].Length) << i;
        EXPECT_EQ(item.StyleTextKind(), expected[i].Kind) << i;
        EXPECT_EQ(item.FontStyles(), expected[i].Styles) << i;
        EXPECT_EQ(item.Color(), clNone);
    }

    const auto parser = TIDEStyleTextService::DefaultParser(TIDEStyleTextService::ListDelimeters);
    // Position 7 falls inside the string token (6 to 10), so it reports bold. Position 2 lies in
    // "Load", and 99 lies beyond the text; both give no style.
    EXPECT_EQ(TIDEStyleTextService::GetFontStylesForPos(text, 7, parser), fsBold);
    EXPECT_EQ(TIDEStyleTextService::GetFontStylesForPos(text, 2, parser), 0u);
    EXPECT_EQ(TIDEStyleTextService::GetFontStylesForPos(text, 99, parser), 0u);

    Surface s(10, 10);
    TCanvas& c = s.Canvas;
    // The lambda resets the style to none after measuring, so each call starts plain.
    auto width = [&](const QString& t, TFontStyles st) {
        c.Font().SetStyle(st);
        const int w = c.TextWidth(t);
        c.Font().SetStyle(0);
        return w;
    };
    // Up to position 8: the plain tokens "Load" and "(", then "'a" of the bold string.
    EXPECT_EQ(TIDEStyleTextService::GetTextWidthForPos(c, text, 8, parser),
              width("Load", 0) + width("(", 0) + width("'a", fsBold));
    EXPECT_EQ(TIDEStyleTextService::GetTextWidthForPos(c, text, 1, parser), 0);
    EXPECT_GT(width("'a", fsBold), width("'a", 0) - 1);
    // GetTextWidthForPos leaves the canvas font style as it found it.
    EXPECT_EQ(c.Font().Style(), 0u);

    // The token-kind cache keeps every text once and never the empty one.
    const int before = TIDEStyleTextService::TextKindCacheSize();
    TIDEStyleTextService::GetTextKind("cache-probe-1");
    TIDEStyleTextService::GetTextKind("cache-probe-1");
    TIDEStyleTextService::GetTextKind("");
    // Looking up the same text twice adds one entry, and the empty text adds none, so the size
    // grows by exactly one.
    EXPECT_EQ(TIDEStyleTextService::TextKindCacheSize(), before + 1);
}

TEST(ThemeDrawers, TextRectColoursTokensByKindUnlessOnTheHighlight)
{
    const QString text = "'abc' 12345 nil";
    struct Case {
        const char* Name;
        TColor Brush;
        bool DefaultDraw;
        std::vector<TColor> Present, Absent;
    };
    const TColor stringColor = TIDEStyleTextService::GetColorForTextKind(TIDEStyleTextKind::istString);
    const TColor numberColor = TIDEStyleTextService::GetColorForTextKind(TIDEStyleTextKind::istNumber);
    const TColor pointerColor = TIDEStyleTextService::GetColorForTextKind(TIDEStyleTextKind::istPointer);
    // With DefaultDraw the whole text takes the font colour. On a highlight brush the kind colours
    // are suppressed and the font colour is used. In every case TextRect restores the font colour
    // and style afterwards.
    const Case cases[] = {
        {"coloured", clWhite, false, {stringColor, numberColor, pointerColor}, {clBlack}},
        {"default draw", clWhite, true, {clBlack}, {stringColor, numberColor}},
        {"on highlight", ColorToRGB(clHighlight), false, {clBlack}, {stringColor, numberColor, pointerColor}},
    };
    for (const Case& c : cases) {
        Surface s(200, 20, c.Brush);
        // The brush is set again because the Surface constructor leaves it white, and TextRect
        // reads the current brush, for example to detect the highlight.
        s.Canvas.Brush().SetColor(c.Brush);
        s.Canvas.Font().SetColor(clBlack);
        s.Canvas.Font().SetSize(12);
        TRect r(0, 0, 200, 20);
        TIDEStyleTextService::TextRect(s.Canvas, r, text, DT_SINGLELINE | DT_VCENTER, " ", c.DefaultDraw);
        const QSet<TColor> colors = s.ColorsIn(TRect(0, 0, 200, 20));
        for (TColor p : c.Present)
            EXPECT_TRUE(colors.contains(p)) << c.Name << " lacks " << std::hex << p;
        for (TColor a : c.Absent)
            EXPECT_FALSE(colors.contains(a)) << c.Name << " has " << std::hex << a;
        EXPECT_EQ(s.Canvas.Font().Color(), clBlack) << c.Name;
        EXPECT_EQ(s.Canvas.Font().Style(), 0u) << c.Name;
    }
    // Measuring draws nothing and answers the plain text's rectangle.
    Surface s(200, 20, clWhite);
    TRect measured(0, 0, 0, 0), plain(0, 0, 0, 0);
    // With DT_CALCRECT, TextRect only measures: the rectangle matches plain DrawText, and the
    // surface stays solid white.
    TIDEStyleTextService::TextRect(s.Canvas, measured, text, DT_CALCRECT | DT_SINGLELINE, " ");
    s.Canvas.DrawText(text, plain, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(measured, plain);
    EXPECT_EQ(s.ColorsIn(TRect(0, 0, 200, 20)), QSet<TColor>({clWhite}));
}

TEST(ThemeDrawers, IconGeometry)
{
    // Close icon of 16: the X runs from 4 to 11 on both diagonals.
    TBitmap close;
    close.SetPixelFormat(TPixelFormat::pf32bit);
    // At size 16 the X occupies (4, 4)–(11, 11) and (4, 11)–(11, 4), crossing at (7, 7). (7, 4) is
    // off both diagonals, so it stays background.
    TIDEThemeDrawers::DrawCloseIcon(close, 16, clRed, clWhite);
    ASSERT_EQ(close.Width(), 16);
    TCanvas& cc = *close.Canvas();
    for (TPoint p : {TPoint{4, 4}, TPoint{11, 11}, TPoint{4, 11}, TPoint{11, 4}, TPoint{7, 7}})
        EXPECT_EQ(cc.Pixel(p.X, p.Y), clRed) << p.X << "," << p.Y;
    for (TPoint p : {TPoint{3, 3}, TPoint{12, 12}, TPoint{0, 0}, TPoint{7, 4}})
        EXPECT_EQ(cc.Pixel(p.X, p.Y), clWhite) << p.X << "," << p.Y;
    EXPECT_FALSE(close.Transparent());
    // The first call, with a white background, leaves the bitmap opaque. This call, with a black
    // background, makes it transparent keyed on black.
    TIDEThemeDrawers::DrawCloseIcon(close, 16, clWhite, clBlack);
    EXPECT_TRUE(close.Transparent());
    EXPECT_EQ(close.TransparentColor(), clBlack);

    // Split icon of 10: the square's outline and a line 3 pixels in from the left or right.
    for (bool right : {false, true}) {
        Surface s(12, 12);
        // The icon at (1, 1) with size 10 spans pixels 1 to 10. The divider sits 3 pixels in: x =
        // 4 for the left variant, x = 1 + 9 − 3 = 7 for the right. The opposite position is
        // checked to stay Marker.
        TIDEThemeDrawers::DrawSplitIcon(s.Canvas, TPoint{1, 1}, 10, clBlue, right);
        EXPECT_EQ(s.At(1, 1), clBlue);
        EXPECT_EQ(s.At(10, 10), clBlue);
        EXPECT_EQ(s.At(11, 11), Marker);
        const int line = right ? 1 + 9 - 3 : 1 + 3;
        EXPECT_EQ(s.At(line, 5), clBlue) << right;
        EXPECT_EQ(s.At(right ? 1 + 3 : 1 + 6, 5), Marker) << right;
    }

    // Search icon: ink on the lens ring and the handle's end, background in the far corners.
    TBitmap search;
    // The call sizes the bitmap itself (20 here). The checks only separate ink from background at
    // a few known spots.
    TIDEThemeDrawers::DrawSearchIcon(search, 20, clBlack, clWhite);
    TCanvas& sc = *search.Canvas();
    EXPECT_EQ(sc.Pixel(19, 0), clWhite);
    EXPECT_EQ(sc.Pixel(0, 19), clWhite);
    EXPECT_NE(sc.Pixel(8, 3), clWhite);  // top of the ring
    EXPECT_NE(sc.Pixel(17, 17), clWhite); // end of the handle
    EXPECT_EQ(sc.Pixel(8, 8), clWhite);  // inside the lens

    // Help icon: a centred "?" on the background.
    TBitmap help;
    // Unlike the search icon, the help icon is drawn into a bitmap whose size is set beforehand.
    help.SetSize(24, 24);
    TIDEThemeDrawers::DrawHelpIcon(help, clNavy, clWhite);
    Surface probe(1, 1);
    QSet<TColor> corners, middle;
    for (TPoint p : {TPoint{0, 0}, TPoint{23, 0}, TPoint{0, 23}, TPoint{23, 23}})
        corners.insert(help.Canvas()->Pixel(p.X, p.Y));
    for (int y = 6; y < 18; ++y)
        for (int x = 8; x < 16; ++x)
            middle.insert(help.Canvas()->Pixel(x, y));
    EXPECT_EQ(corners, QSet<TColor>({clWhite}));
    EXPECT_TRUE(middle.contains(clNavy));
}

TEST(ThemeDrawers, TabsMeasureBoldAndDrawTheSelectedOnTheWindowColour)
{
    Surface s(300, 24);
    TCanvas& c = s.Canvas;
    c.Font().SetStyle(fsBold);
    const int bold = c.TextWidth("Properties");
    c.Font().SetStyle(0);
    // A tab is its bold caption width plus 16. With the third argument 192 the padding doubles to
    // 32. Measuring leaves the font style plain.
    EXPECT_EQ(TIDEThemeDrawers::TabMeasure(c, "Properties"), bold + 16);
    EXPECT_EQ(TIDEThemeDrawers::TabMeasure(c, "Properties", 192), bold + 32);
    EXPECT_EQ(c.Font().Style(), 0u);

    for (bool themed : {false, true}) {
        std::unique_ptr<TScopedDarkTheme> theme;
        if (themed)
            theme = std::make_unique<TScopedDarkTheme>();
        Surface t(300, 24);
        // The last argument picks the selected tab, here "Events". The rectangles run left to
        // right from 0, each starting at its predecessor's Right, and the first is as wide as
        // TabMeasure reports.
        const auto tabs = TIDEThemeDrawers::DrawIDEStyleTabs(t.Canvas, TRect(0, 0, 300, 24),
                                                             {"Properties", "Events", "Layout"}, 1);
        ASSERT_EQ(tabs.size(), 3u);
        EXPECT_EQ(tabs[0].Left, 0);
        for (size_t i = 1; i < tabs.size(); ++i)
            EXPECT_EQ(tabs[i].Left, tabs[i - 1].Right);
        EXPECT_EQ(tabs[0].Width(), TIDEThemeDrawers::TabMeasure(t.Canvas, "Properties"));
        // The selected tab on the window colour with its text in the active-tab colour; the
        // others with a separator on their right; the rest of the row on the tab-set colour.
        EXPECT_EQ(t.At(tabs[1].Left + 2, 2), Sys(clWindow)) << themed;
        EXPECT_EQ(t.At(tabs[0].Right - 1, 12), Sys(clGrayText)) << themed;
        // The separator column is checked at row 1; near the middle row the same column holds the
        // gray-text separator. 0x202020 is the dark test theme's tab-set colour.
        EXPECT_EQ(t.At(tabs[0].Right - 1, 1), themed ? 0x202020u : Sys(clBtnFace)) << themed;
        EXPECT_EQ(t.At(299, 12), themed ? 0x202020u : Sys(clBtnFace)) << themed;
        // Captions start at least 8 pixels from the left edge.
        EXPECT_GE(t.FirstInkColumn(themed ? 0x202020u : Sys(clBtnFace)), 8); // captions 8 pixels in
        if (themed) {
            EXPECT_TRUE(t.ColorsIn(tabs[1]).contains(0x40C0FF));
        }
    }
}

TEST(ThemeDrawers, SplitterGripIsCentredAndInsetUnlessDesigned)
{
    struct Case {
        TRect R;
        bool Designing;
        std::vector<std::pair<TPoint, bool>> Grip; // pixel, is grip
    };
    const Case cases[] = {
        {TRect(0, 0, 6, 40), false, {{{2, 20}, true}, {{3, 20}, true}, {{1, 20}, false}, {{2, 8}, true}, {{2, 7}, false}, {{2, 32}, false}}},
        {TRect(0, 0, 40, 5), false, {{{20, 1}, true}, {{20, 2}, true}, {{20, 3}, false}, {{7, 1}, false}, {{31, 1}, true}}},
        {TRect(0, 0, 6, 40), true, {{{2, 20}, false}, {{3, 20}, false}}},
    };
    for (const Case& c : cases) {
        Surface s(c.R.Width(), c.R.Height());
        TIDEThemeDrawers::DrawSplitter(s.Canvas, c.R, clSilver, c.Designing);
        for (auto [p, grip] : c.Grip)
            EXPECT_EQ(s.At(p.X, p.Y), grip ? Sys(clGrayText) : clSilver) << p.X << "," << p.Y;
    }
}

TEST(ThemeDrawers, ItemColoursStatesAndInset)
{
    const TRect r(0, 0, 120, 18);
    struct Case {
        const char* Name;
        int Drawer; // 0 combo, 1 IDE-style combo, 2 list box (unfocused list)
        TItemDrawState State;
        bool Themed;
        TColor Background, Text;
    };
    const TColor window = ColorToRGB(clWindow), highlight = ColorToRGB(clHighlight);
    // State is given in the order selected, focused, disabled. The disabled text colour blends
    // window text with the window colour at 0.7. The themed cases expect the dark test theme's own
    // fills.
    const Case cases[] = {
        {"plain", 0, {}, false, window, ColorToRGB(clWindowText)},
        {"selected", 0, {true, false, false}, false, highlight, ColorToRGB(clHighlightText)},
        {"disabled", 0, {false, false, true}, false, window, BlendColors(ColorToRGB(clWindowText), window, 0.7)},
        {"styled selected", 1, {true, false, false}, false, highlight, ColorToRGB(clHighlightText)},
        {"list unfocused, no theme", 2, {true, false, false}, false, highlight, ColorToRGB(clHighlightText)},
        // Off the highlight a value text keeps its kinds' colours.
        {"list unfocused, themed", 2, {true, false, false}, true, 0x4A4A4A,
         GetDarkPaletteColor(5)},
        {"themed plain", 0, {}, true, 0x2B2B2B, 0xE6E6E6},
    };
    for (const Case& c : cases) {
        std::unique_ptr<TScopedDarkTheme> theme;
        if (c.Themed)
            theme = std::make_unique<TScopedDarkTheme>();
        Surface s(r.Width(), r.Height());
        s.Canvas.Font().SetSize(11);
        const QString text = "IIII";
        if (c.Drawer == 0)
            TIDEThemeDrawers::DrawComboItem(s.Canvas, r, text, c.State);
        else if (c.Drawer == 1)
            TIDEThemeDrawers::DrawIDEStyleTextComboItem(s.Canvas, r, text, c.State);
        else
            TIDEThemeDrawers::DrawListBoxItem(s.Canvas, r, text, c.State, false);
        // Both corners are checked, so the background must fill the whole item rectangle.
        EXPECT_EQ(s.At(1, 1), c.Background) << c.Name;
        EXPECT_EQ(s.At(119, 17), c.Background) << c.Name;
        EXPECT_TRUE(s.ColorsIn(r).contains(c.Text)) << c.Name;
        // The text must start at least 4 pixels in from the left.
        EXPECT_GE(s.FirstInkColumn(c.Background), 4) << c.Name;
    }
    // A value text of an unselected IDE-style item takes its kinds' colours; focus adds a frame.
    Surface s(r.Width(), r.Height());
    s.Canvas.Font().SetSize(11);
    // An unselected, focused IDE-style item keeps token colours, so the number 42 shows in the
    // number colour. The focus frame puts the light focus colour at (0, 0).
    TIDEThemeDrawers::DrawIDEStyleTextComboItem(s.Canvas, r, "(42)", {false, true, false});
    EXPECT_TRUE(s.ColorsIn(r).contains(TIDEStyleTextService::GetColorForTextKind(TIDEStyleTextKind::istNumber)));
    EXPECT_EQ(s.At(0, 0), BlendColors(Sys(clHighlight), clWhite, 0.4));
}

TEST(ThemeDrawers, TitleBarColours)
{
    using namespace TIDETitleBarService;
    TTitleBarColors system;
    SetColorsFromSystem(system);
    EXPECT_EQ(system.BackgroundColor, ColorToRGB(clActiveCaption));
    // Inactive colours are derived: the background is the inactive caption blended with white at
    // 0.1, and the foreground blends the inactive caption text with that background at 0.5. With
    // no theme, SetColors agrees with SetColorsFromSystem.
    EXPECT_EQ(system.InactiveBackgroundColor, BlendColors(clInactiveCaption, clWhite, 0.1));
    EXPECT_EQ(system.InactiveForegroundColor, BlendColors(clInactiveCaptionText, system.InactiveBackgroundColor, 0.5));
    TTitleBarColors noTheme;
    SetColors(noTheme);
    EXPECT_EQ(noTheme.InactiveForegroundColor, system.InactiveForegroundColor);
    EXPECT_EQ(noTheme.ButtonHoverBackgroundColor, system.ButtonHoverBackgroundColor);

    // A dark theme: its own colours, the hover lightened; a bright one: 0.2 towards grey.
    TScopedDarkTheme dark;
    TTitleBarColors themed;
    SetColors(themed);
    EXPECT_EQ(themed.BackgroundColor, 0x3A2A1Au);
    EXPECT_EQ(themed.InactiveForegroundColor, 0x909090u);
    // Under the theme the hover colour is the title background blended with white at 0.2. For the
    // bright variant below it is blended with 0x808080 at 0.2 instead.
    EXPECT_EQ(themed.ButtonHoverBackgroundColor, BlendColors(0x3A2A1A, clWhite, 0.2));
    struct Bright : TDarkTestTheme {
        TColor TitleBarActiveBackground() const override { return 0xF0F0F0; }
    } bright;
    TTitleBarColors b;
    SetColorsFromVCLStyles(b, bright);
    EXPECT_EQ(b.ButtonHoverBackgroundColor, BlendColors(0xF0F0F0, 0x808080, 0.2));
}

TEST(ThemeDrawers, ControlServicesAndWindowPlacement)
{
    QWidget w;
    w.setGeometry(100, 100, 200, 120);
    w.show();
    TIDEVCLControlService::EnableComposited(&w, true);
    EXPECT_TRUE(TIDEVCLControlService::IsComposited(&w));
    TIDEVCLControlService::EnableComposited(&w, false);
    EXPECT_FALSE(TIDEVCLControlService::IsComposited(&w));

    // Off does nothing unless this switched it on.
    w.setWindowOpacity(0.5);
    // Switching alpha blending off before it was switched on leaves the 0.5 opacity alone.
    // Switching it on sets opacity to 0, and off afterwards restores it to 1.
    TIDEVCLControlService::EnableAlphaBlend(&w, false);
    EXPECT_NEAR(w.windowOpacity(), 0.5, 0.01);
    TIDEVCLControlService::EnableAlphaBlend(&w, true);
    EXPECT_NEAR(w.windowOpacity(), 0.0, 0.01);
    TIDEVCLControlService::EnableAlphaBlend(&w, false);
    EXPECT_NEAR(w.windowOpacity(), 1.0, 0.01);
    EXPECT_FALSE(TIDEVCLControlService::IsAlphaBlended(&w));

    const WId before = w.winId();
    const QRect geometry = w.geometry();
    // Recreating gives the widget a new native window id while keeping it visible at the same
    // geometry. A null widget is accepted.
    TIDEVCLControlService::RecreateHandle(&w);
    EXPECT_NE(w.winId(), before);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.geometry(), geometry);
    TIDEVCLControlService::RecreateHandle(nullptr);

    const TRect screen(-1920, 0, 1920, 1080);
    struct Case {
        uint32_t Length;
        TRect Normal;
        bool Valid;
    };
    // Only length 44 validates; 40 is refused. The normal rectangle must lie within the screen,
    // which spans x from −1920 to 1920. A Right of 2100 or a Top of −5 fails, while a rectangle
    // equal to the screen passes. The two-argument form at the end accepts a small rectangle at
    // the origin.
    const Case cases[] = {
        {44, TRect(100, 100, 500, 400), true},   {44, TRect(-1900, 10, -1000, 500), true},
        {40, TRect(100, 100, 500, 400), false},  {44, TRect(1800, 100, 2100, 400), false},
        {44, TRect(100, -5, 500, 400), false},   {44, TRect(-1920, 0, 1920, 1080), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TIDEHighDPIService::ValidateWindowPlacement(c.Length, c.Normal, screen), c.Valid)
            << c.Normal.Left << "," << c.Normal.Top;
    EXPECT_TRUE(TIDEHighDPIService::ValidateWindowPlacement(44, TRect(0, 0, 10, 10)));
}

TEST(ThemeDrawers, ThemeStateOfTheBrandingUnit)
{
    // Outside any theme scope the dictionary and image collections are empty. The four change
    // events must be distinct objects.
    EXPECT_TRUE(ThemeDictionary().isEmpty());
    EXPECT_TRUE(ThemeImageCollections().empty());
    TEvent* events[] = {&ThemeChangedEvent(), &ThemeChangingEvent(), &ThemeFontChangedEvent(), &ThemeImagesChangedEvent()};
    for (size_t i = 0; i < std::size(events); ++i)
        for (size_t j = i + 1; j < std::size(events); ++j)
            EXPECT_NE(events[i], events[j]);
    {
        TScopedDarkTheme dark;
        EXPECT_TRUE(IsThemingActive());
        EXPECT_TRUE(TIDEStyleUtilsService::DarkThemeActive());
        EXPECT_FALSE(GetThemeStyleServices().IsSystemStyle());
        EXPECT_EQ(GetThemePaletteColor(0), GetDarkPaletteColor(0));
    }
    // Once the scoped theme is destroyed, theming is off and palette colours come from the light
    // palette again.
    EXPECT_FALSE(IsThemingActive());
    EXPECT_EQ(GetThemePaletteColor(0), GetLightPaletteColor(0));
}

// One sheet of every drawer, without and with a dark theme, for review.
TEST(ThemeDrawers, ReviewSheet)
{
    // Paints each drawer once per pass, first unthemed and then with the dark theme, onto a sheet
    // filled with the button face colour.
    for (bool themed : {false, true}) {
        std::unique_ptr<TScopedDarkTheme> theme;
        if (themed)
            theme = std::make_unique<TScopedDarkTheme>();
        Surface s(360, 250, Sys(clBtnFace));
        TCanvas& c = s.Canvas;
        c.Font().SetName("DejaVu Sans");
        c.Font().SetSize(9);
        TIDEThemeDrawers::DrawIDEStyleTabs(c, TRect(0, 0, 360, 24), {"Properties", "Events", "Layout"}, 0);
        TIDEThemeDrawers::DrawIDEStyleTabs(c, TRect(0, 26, 360, 50), {"Properties", "Events", "Layout"}, 2, 144);
        const TColor ink = Sys(clWindowText), paper = Sys(clWindow);
        TIDEThemeDrawers::DrawSplitIcon(c, TPoint{8, 60}, 16, ink);
        TIDEThemeDrawers::DrawSplitIcon(c, TPoint{32, 60}, 16, ink, true);
        TIDEThemeDrawers::DrawCloseIcon(c, TPoint{56, 60}, 16, ink, paper);
        TBitmap icon;
        TIDEThemeDrawers::DrawSearchIcon(icon, 16, ink, paper);
        c.Draw(80, 60, icon);
        icon.SetSize(16, 16);
        TIDEThemeDrawers::DrawHelpIcon(icon, ink, paper);
        c.Draw(104, 60, icon);
        TIDEThemeDrawers::DrawChevron(&c, TChevronDirection::cdDown, TPoint{136, 66}, 4, ink);
        TIDEThemeDrawers::DrawSplitter(c, TRect(160, 56, 166, 100), paper);
        TRect edge(180, 58, 220, 80);
        TIDEStyleUtilsService::DrawEdge(c, edge, EDGE_RAISED, BF_RECT | BF_MIDDLE);
        edge = TRect(230, 58, 270, 80);
        TIDEStyleUtilsService::DrawEdge(c, edge, EDGE_SUNKEN, BF_RECT | BF_MIDDLE);
        edge = TRect(280, 58, 320, 80);
        TIDEStyleUtilsService::DrawEdge(c, edge, EDGE_ETCHED, BF_RECT);
        // Each row call draws one item at the current y and then advances y by 19, one pixel more
        // than the 18-pixel item height.
        int y = 104;
        const TRect item(8, 0, 352, 18);
        auto row = [&](auto draw) {
            TRect r = item;
            r.Offset(0, y);
            draw(r);
            y += 19;
        };
        row([&](TRect r) { TIDEThemeDrawers::DrawComboItem(c, r, "clBtnFace", {}); });
        row([&](TRect r) { TIDEThemeDrawers::DrawComboItem(c, r, "clHighlight (selected, focused)", {true, true, false}); });
        row([&](TRect r) { TIDEThemeDrawers::DrawComboItem(c, r, "Disabled item", {false, false, true}); });
        row([&](TRect r) { TIDEThemeDrawers::DrawIDEStyleTextComboItem(c, r, "Add('Unit.Name', 42, nil, True)", {}); });
        row([&](TRect r) { TIDEThemeDrawers::DrawIDEStyleTextComboItem(c, r, "Add('Unit.Name', 42, nil)", {true, false, false}); });
        row([&](TRect r) { TIDEThemeDrawers::DrawListBoxItem(c, r, "[fsBold, fsItalic] (TFont) $00FF", {}); });
        row([&](TRect r) { TIDEThemeDrawers::DrawListBoxItem(c, r, "selected in an unfocused list 1.5", {true, false, false}, false); });
        TIDEStyleUtilsService::DrawFocusRect(c, TRect(8, y + 2, 120, y + 16));
        // The 360×250 sheet is saved scaled to 720×500, and the test checks only that the file was
        // written.
        EXPECT_TRUE(s.Bitmap.ToQImage().scaled(720, 500).save(
            ReviewPicturePath(themed ? "theme-drawers-dark.png" : "theme-drawers.png")));
    }
}

} // namespace
