/*
 * Checks the theme utility functions: rounding helpers, the answers given with no theme, contrast
 * and blending, text classification and its colours, font height, chevron drawing and nested
 * drawing locks. Most tests run with no theme installed. TextKinds installs the dark test theme
 * only inside an inner block, and its destructor removes the theme again, so later tests see no
 * theme. NoThemeAnswers depends on no earlier test leaving a theme active.
 */
#include "graphics/Bitmap.h"
#include "inspector/IDEThemeUtils.h"
#include "inspector/tests/ThemeTestTheme.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

TEST(ThemeUtils, AdjustSizeRoundsUpToMultiplesOfFour)
{
    // Positive values round up to the next multiple of four: 17 and 19 both give 20. Per the
    // table, -5 expects 0 and -4 stays -4.
    const std::pair<int, int> cases[] = {{16, 16}, {17, 20}, {0, 0}, {19, 20}, {-5, 0}, {-4, -4}};
    // Streaming the input labels any failing case with the value that caused it.
    for (auto [in, out] : cases)
        EXPECT_EQ(TIDEThemeMetrics::AdjustSize(in), out) << in;
}

TEST(ThemeUtils, NoThemeAnswers)
{
    EXPECT_EQ(GetActiveThemeProperties(), nullptr);
    EXPECT_FALSE(IsThemingActive());
    EXPECT_FALSE(TIDEStyleUtilsService::DarkThemeActive());
    EXPECT_TRUE(GetThemeStyleServices().IsSystemStyle());
    EXPECT_EQ(GetThemeStyleServices().GetSystemColor(clWindow), ColorToRGB(clWindow));
    EXPECT_EQ(TIDEThemeMetrics::Font::GetFont(), nullptr);
    // With no theme, asking for a 20-point Arial font creates no font, and the stored size stays
    // at 9.
    TIDEThemeMetrics::Font::SetFont("Arial", 20);
    EXPECT_EQ(TIDEThemeMetrics::Font::GetFont(), nullptr);
    EXPECT_EQ(TIDEThemeMetrics::Font::StoredSize(), 9);
    EXPECT_EQ(TIDEHighDPIService::GetFormDPI(), DefaultPPI);
    EXPECT_EQ(TIDEHighDPIService::GetPPIForVCLDesigner(), 96);
    EXPECT_EQ(TIDEHighDPIService::GetVCLDesignerCurrentHighDPIMode(), 0);
    EXPECT_EQ(ScaleForDPI(8, 96), 8);
    // Scaling 8 from 96 to 144 PPI gives 8 * 144 / 96 = 12.
    EXPECT_EQ(ScaleForDPI(8, 144), 12);
    // 0x86 masked with 0x7F gives index 6.
    EXPECT_EQ(GetThemePaletteColor(0x80 | 6), 0x00008CFF); // indexes masked with $7F
}

TEST(ThemeUtils, ContrastAndGrayBlend)
{
    // White text on dark blue stays; a highlight as bright as the text gets black.
    EXPECT_EQ(ContrastTextColor(0x800000, 0xFFFFFF), 0xFFFFFF);
    EXPECT_EQ(ContrastTextColor(0xF0F0F0, 0xFFFFFF), 0x000000);
    // A dark background with black text gets white text.
    EXPECT_EQ(ContrastTextColor(0x202020, 0x000000), 0xFFFFFF);
    // Going 40 % of the way from white to black leaves 255 * 0.6 = 153 in each channel.
    EXPECT_EQ(BlendColors(0xFFFFFF, 0x000000, 0.4), RGB(153, 153, 153));
    // The system window is white with black text: 40 % towards the text.
    EXPECT_EQ(TIDEStyleUtilsService::GetGrayBlendColor(GetThemeStyleServices(), false),
              BlendColors(ColorToRGB(clWindow), ColorToRGB(clWindowText), ColorIsBright(clWindow) ? 0.4 : 0.5));
}

TEST(ThemeUtils, TextKinds)
{
    using K = TIDEStyleTextKind;
    // Each literal is paired with the kind GetTextKind must report. Strings that fit no other
    // pattern, including the empty string and a decimal such as 1.5, are plain text.
    const std::pair<const char*, K> cases[] = {
        {"$00FF", K::istPointer}, {"nil", K::istPointer},  {":x", K::istPointer},     {"'abc'", K::istString},
        {"42", K::istNumber},     {"Unit.Name", K::istFile}, {"1.5", K::istPlainText}, {"[a,b]", K::istArray},
        {"(TFont)", K::istClass}, {"true", K::istSymbol},  {"", K::istPlainText},     {"word", K::istPlainText},
    };
    for (auto [text, kind] : cases)
        EXPECT_EQ(TIDEStyleTextService::GetTextKind(text), kind) << text;
    // These are the fixed colours used with no theme.
    EXPECT_EQ(TIDEStyleTextService::GetColorForTextKind(K::istNumber), 0x009F528A);
    EXPECT_EQ(TIDEStyleTextService::GetColorForTextKind(K::istPlainText), 0x00454545);
    {
        // With a theme, plain text is in the theme's window-text colour, the rest in the dark palette.
        TScopedDarkTheme theme;
        EXPECT_EQ(TIDEStyleTextService::GetColorForTextKind(K::istPlainText),
                  GetThemeStyleServices().GetSystemColor(clWindowText));
        EXPECT_EQ(TIDEStyleTextService::GetColorForTextKind(K::istPlainText), 0xE6E6E6);
        // Under the theme, numbers get a colour different from the unthemed 0x009F528A.
        EXPECT_EQ(TIDEStyleTextService::GetColorForTextKind(K::istNumber), 0x00FFAA7F);
    }
    // Each separator character becomes a token of its own, the space included, so "f(a, b)" splits
    // into seven tokens.
    EXPECT_EQ(TIDEStyleTextService::SplitTokens("f(a, b)", " (),"),
              QStringList({"f", "(", "a", ",", " ", "b", ")"}));
}

TEST(ThemeUtils, FontHeightIsTheSampleTimesOnePointTwoRoundedUp)
{
    TFont font;
    font.SetSize(9);
    // Passing true returns the raw sample height. The default call returns that height times 1.2,
    // rounded up: a raw 14 gives ceil(16.8) = 17.
    const int raw = TIDEFontUtilsService::CalcFontHeightSize(font, true);
    EXPECT_GT(raw, 0);
    EXPECT_EQ(TIDEFontUtilsService::CalcFontHeightSize(font), int(std::ceil(raw * 1.2)));
    // Passing DefaultPPI explicitly must match the default call.
    EXPECT_EQ(TIDEFontUtilsService::CalcFontHeightSize(font, DefaultPPI), int(std::ceil(raw * 1.2)));
    TFont other;
    other.Assign(&font);
    other.SetName(font.Name().toUpper());
    // Font names are compared without regard to case.
    EXPECT_TRUE(TIDEFontUtilsService::CheckSameFont(font, other));
    other.SetSize(10);
    // A size difference alone makes the fonts differ.
    EXPECT_FALSE(TIDEFontUtilsService::CheckSameFont(font, other));
}

TEST(ThemeUtils, ChevronIsTwoPixelsThickAndKeepsThePen)
{
    TBitmap bmp;
    bmp.SetSize(20, 20);
    TCanvas canvas(&bmp);
    canvas.Brush().SetColor(clWhite);
    canvas.FillRect(TRect(0, 0, 20, 20));
    canvas.Pen().SetColor(clBlue);
    // The pen is given a colour and width different from the chevron's so the test can confirm
    // afterwards that DrawChevron restored them.
    canvas.Pen().SetWidth(3);
    // Right-pointing, size 3, at (10, 5): x starts at 7, the tip is at (10, 8) and (11, 8).
    TIDEThemeDrawers::DrawChevron(&canvas, TChevronDirection::cdRight, TPoint{10, 5}, 3, clRed);
    EXPECT_EQ(canvas.Pixel(7, 5), clRed);
    // Two lit pixels side by side on row 5 show the stroke is two pixels thick.
    EXPECT_EQ(canvas.Pixel(8, 5), clRed);
    EXPECT_EQ(canvas.Pixel(10, 8), clRed);
    EXPECT_EQ(canvas.Pixel(11, 8), clRed);
    EXPECT_EQ(canvas.Pixel(7, 11), clRed); // the end pixel is drawn
    // The pixel just past the second tip pixel stays white, so the stroke is no thicker than two.
    EXPECT_EQ(canvas.Pixel(12, 8), clWhite);
    EXPECT_EQ(canvas.Pen().Color(), clBlue);
    EXPECT_EQ(canvas.Pen().Width(), 3);
    // A null canvas is accepted and nothing is drawn.
    TIDEThemeDrawers::DrawChevron(nullptr, TChevronDirection::cdDown, TPoint{0, 0}, 3); // no crash
}

TEST(ThemeUtils, DrawingLocksNest)
{
    QWidget w;
    QWidget child(&w);
    w.show();
    // The true argument locks the child too. The second call nests a further lock on w alone.
    TIDEVCLControlService::LockDrawing(&w, true);
    TIDEVCLControlService::LockDrawing(&w);
    EXPECT_TRUE(TIDEVCLControlService::IsDrawLocked(&w));
    EXPECT_TRUE(TIDEVCLControlService::IsDrawLocked(&child));
    // Unlocking with true releases the child, while w keeps one outstanding lock.
    TIDEVCLControlService::UnLockDrawing(&w, true);
    EXPECT_TRUE(TIDEVCLControlService::IsDrawLocked(&w));
    EXPECT_FALSE(TIDEVCLControlService::IsDrawLocked(&child));
    {
        // The scoped lock adds one level and drops it when the block ends.
        TIDEVCLControlService::TDrawingLock more(&w);
        EXPECT_TRUE(TIDEVCLControlService::IsDrawLocked(&w));
    }
    // This releases the last outstanding lock, so w is unlocked.
    TIDEVCLControlService::UnLockDrawing(&w);
    EXPECT_FALSE(TIDEVCLControlService::IsDrawLocked(&w));
    // A child's reference form is its parent widget.
    EXPECT_EQ(TIDEHighDPIService::GetReferenceForm(&child), &w);
}

} // namespace
