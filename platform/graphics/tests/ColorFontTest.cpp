/*
 * Tests colour names and hex text both ways, the fixed palette behind system colours, and TFont
 * sizes in points against pixel heights at 96 dpi, together with TFont::Assign.
 */
#include "graphics/Font.h"

#include <gtest/gtest.h>

TEST(Colors, TextBothWays)
{
    struct Case {
        TColor value;
        const char* text;
    };
    const Case cases[] = {
        {clBlack, "clBlack"}, {clWhite, "clWhite"}, {clBtnFace, "clBtnFace"},
        {clActiveBorder, "clActiveBorder"}, {clNone, "clNone"}, {0x00F3F3F3, "$00F3F3F3"},
        {TColor(0x80000001), "$80000001"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ColorToString(c.value), c.text);
        EXPECT_EQ(StringToColor(c.text), c.value) << c.text;
    }
    EXPECT_EQ(StringToColor("CLWHITE"), clWhite);
    // Plain numbers are taken as TColor values with red in the low byte, so 255 is clRed.
    EXPECT_EQ(StringToColor("255"), clRed);
    EXPECT_EQ(StringToColor("0xFF"), clRed);
    EXPECT_THROW(StringToColor("clNotAColour"), EConvertError);
    EXPECT_THROW(StringToColor(""), EConvertError);
}

TEST(Colors, SystemColoursUseAFixedPalette)
{
    EXPECT_EQ(ColorToRGB(clBtnFace), 0xF0F0F0);
    EXPECT_EQ(ColorToRGB(clWindowText), clBlack);
    EXPECT_EQ(ColorToRGB(0x123456), 0x123456);
    // Only system colours are replaced: "no colour" and "default" keep their value.
    EXPECT_EQ(ColorToRGB(clNone), clNone);
    EXPECT_EQ(ColorToRGB(clDefault), clDefault);
}

TEST(Font, SizeAndHeightAt96Dpi)
{
    TFont f;
    EXPECT_EQ(f.Name(), "Tahoma");
    EXPECT_EQ(f.Size(), 8);
    // The height is minus size * 96 / 72 rounded: 8 gives 10.67 and -11, 10 gives 13.33 and -13.
    EXPECT_EQ(f.Height(), -11);
    f.SetSize(9);
    EXPECT_EQ(f.Height(), -12);
    f.SetSize(10);
    EXPECT_EQ(f.Height(), -13);
    EXPECT_EQ(f.Size(), 10);
    TFont g;
    g.Assign(&f);
    EXPECT_TRUE(g == f);
    TComponent c(nullptr);
    // Assigning from anything but a font raises.
    EXPECT_THROW(g.Assign(&c), EConvertError);
}
