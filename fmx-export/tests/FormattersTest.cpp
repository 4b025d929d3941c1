/*
 * Checks the text helpers of the FireMonkey export: quoting of style text, numbers, colours,
 * rectangles, margins, font lines per platform target, wrap modes, fixed sizes, focus effects, the
 * caret colour and the lookup of scaled siblings. Each test runs a table of inputs against the
 * exact text expected. Several tests also parse the written lines back with ParseInside, so the
 * output is shown to read back as the same value and not only to match a string.
 */
#include "ExportTestSupport.h"

#include "fmx-export/ExportContext.h"
#include "fmx-export/Formatters.h"
#include "graphics/Font.h"
#include "rtl/SysUtils.h"
#include "style-engine/StyleTables.h"

#include <gtest/gtest.h>

#include <limits>

// The cases show how quoting works. Printable runs sit inside single quotes, with each apostrophe
// doubled. CR, LF, tab and DEL become #n codes outside the quotes, so "a\r\nb" gives 'a'#13#10'b'
// and a string made only of controls gives no quotes at all. The case with end and object TButton
// shows that text which looks like style syntax stays inside one string.
TEST(Formatters, QuoteStyleTextReadsBackAsTheSameString)
{
    struct Case {
        QString Text;
        const char* Quoted;
    };
    const Case cases[] = {
        {"", "''"},
        {"Plain Style", "'Plain Style'"},
        {"it's", "'it''s'"},
        {"'", "''''"},
        {"a\r\nb", "'a'#13#10'b'"},
        {"\r\n", "#13#10"},
        {"tab\there\x7F", "'tab'#9'here'#127"},
        {"x'\r\n  end\r\n  object TButton", "'x'''#13#10'  end'#13#10'  object TButton'"},
        {QString::fromUtf8("Grün – €"), "'Grün – €'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text.toStdString());
        const QString quoted = QuoteStyleText(c.Text);
        EXPECT_EQ(quoted, QString::fromUtf8(c.Quoted));
        // Four spaces of indent place the line as a property inside the TStyleDescription object
        // that ParseInside wraps around it, so reading Title back proves the quoting round-trips.
        const auto parsed = ParseInside("TStyleDescription", {"    Title = " + quoted});
        EXPECT_EQ(parsed->GetString("Title"), c.Text);
    }
}

// The most negative int32 must give 2147483648, a value that int32 cannot hold, so this case
// checks that the negation does not overflow into a second minus sign.
TEST(Formatters, NegatedIntToStrNeverDoublesTheSign)
{
    const std::pair<int32_t, const char*> cases[] = {
        {3, "-3"}, {-3, "3"}, {0, "0"}, {std::numeric_limits<int32_t>::min(), "2147483648"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(NegatedIntToStr(value), QLatin1String(text)) << value;
}

// Seven characters are cut from the first point onward, not only the extension. "a.b.c.png" loses
// ".b.c.pn" and keeps "ag", and "x.verylongext" loses ".verylo" and keeps "xngext". A name without
// a point comes back unchanged.
TEST(Formatters, BitmapBaseNameDeletesSevenCharactersFromTheFirstPoint)
{
    const std::pair<const char*, const char*> cases[] = {
        {"button.png", "button"}, {"button15x.png", "button15x"}, {"frame", "frame"},
        {"a.b.c.png", "ag"},      {"x.verylongext", "xngext"},    {"", ""},
    };
    for (const auto& [name, base] : cases)
        EXPECT_EQ(GetBitmapBaseName(QLatin1String(name)), QLatin1String(base)) << name;
}

TEST(Formatters, SourceLookupNameIsStyleNameAndImageName)
{
    TSeStyleSource source;
    source.SetName("Sky");
    // The style name and the image name are joined with no separator.
    EXPECT_EQ(GetSourceLookupName(source, "button.png"), "Skybutton.png");
}

TEST(Formatters, AlphaColourArithmetic)
{
    // The top byte is kept and the low and high colour bytes are swapped, so 0x12345678 gives
    // 0x12785634.
    EXPECT_EQ(ColorToAlphaColor(0x000000FF), 0x00FF0000u);
    EXPECT_EQ(ColorToAlphaColor(0x12345678), 0x12785634u);
    struct Case {
        TAlphaColor Color;
        float Opacity;
        TAlphaColor Expected;
    };
    // ScaleAlpha multiplies only the alpha byte by the opacity, clamped to 0..1, and truncates the
    // result. For example 255 × 0.5 = 127.5 gives 0x7F, 255 × 0.999 = 254.7 gives 0xFE, 2.0 leaves
    // 0xFF and -1.0 gives 0. The colour bytes never change.
    const Case cases[] = {
        {0xFF102030, 0.5f, 0x7F102030},  {0xFF102030, 1.0f, 0xFF102030}, {0xFF102030, 2.0f, 0xFF102030},
        {0xFF102030, 0.0f, 0x00102030},  {0x80102030, 0.5f, 0x40102030}, {0xFF102030, 0.999f, 0xFE102030},
        {0xFF102030, -1.0f, 0x00102030},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScaleAlpha(c.Color, c.Opacity), c.Expected) << c.Opacity;
}

TEST(Formatters, ColourIdentifiers)
{
    // Named colours map to cla names, and any other colour is written as xAARRGGBB with alpha FF
    // after the byte swap, so 0x00484F4F gives xFF4F4F48. The top byte is ignored, which is why
    // 0x7F0000FF is still claRed. System colours such as clBtnFace, clNone and clDefault resolve
    // to fixed values.
    const std::pair<TColor, const char*> cases[] = {
        {clRed, "claRed"},          {clBlack, "claBlack"},        {clWhite, "claWhite"},
        {0x00484F4F, "xFF4F4F48"},  {0x7F0000FF, "claRed"},       {clBtnFace, "xFFF0F0F0"},
        {clNone, "claWhite"},       {clDefault, "claBlack"},      {clAqua, "claAqua"},
    };
    for (const auto& [color, ident] : cases)
        EXPECT_EQ(ColorToAlphaIdent(color), QLatin1String(ident)) << std::hex << color;

    TSeStyleSource source;
    source.Colors()->SetColor(TSeStyleColor::ktcBorder, clRed);
    source.SysColors()->SetColor(clBtnFace, clBlue);
    source.Fonts()->GetFont(TSeStyleFont::ktfEditBoxTextNormal)->SetColor(clLime);
    EXPECT_EQ(StyleColorToAlphaIdent(source, TSeStyleColor::ktcBorder, 1.0f), "claRed");
    // When the opacity is below 1 the alpha is no longer FF, so the name claRed cannot be used and
    // the numeric form x7FFF0000 is written instead. An opacity of 1.5 is clamped back to the
    // plain name.
    EXPECT_EQ(StyleColorToAlphaIdent(source, TSeStyleColor::ktcBorder, 0.5f), "x7FFF0000");
    EXPECT_EQ(StyleColorToAlphaIdent(source, TSeStyleColor::ktcBorder, 1.5f), "claRed");
    // SysColorToAlphaIdent reads the source's own system colour table, where clBtnFace was mapped
    // to clBlue, rather than the fixed palette.
    EXPECT_EQ(SysColorToAlphaIdent(source, clBtnFace, 1.0f), "claBlue");
    EXPECT_EQ(SysColorToAlphaIdent(source, clBtnFace, 0.5f), "x7F0000FF");
    EXPECT_EQ(FontColorToIdent(source, TSeStyleFont::ktfEditBoxTextNormal), "claLime");
    // An entry that still holds a system colour goes through the fixed palette.
    source.SysColors()->SetColor(clHighlight, clWindow);
    EXPECT_EQ(SysColorToAlphaIdent(source, clHighlight, 1.0f), "claWhite");
}

TEST(Formatters, FontStylesRectanglesAndMargins)
{
    // Styles are listed in a fixed order (Bold, Italic, Underline, StrikeOut) whatever bits are
    // set, and no style gives [].
    const std::pair<TFontStyles, const char*> styles[] = {
        {0, "[]"},
        {fsBold | fsUnderline, "[fsBold,fsUnderline]"},
        {fsStrikeOut | fsItalic | fsBold | fsUnderline, "[fsBold,fsItalic,fsUnderline,fsStrikeOut]"},
    };
    for (const auto& [style, text] : styles) {
        TFont font;
        font.SetStyle(style);
        EXPECT_EQ(FontStyleToStr(font), QLatin1String(text));
    }
    EXPECT_EQ(RectToStr(TRect()), "(0,0,0,0)");
    EXPECT_EQ(RectToStr(TRect(-1, 2, 300, -40)), "(-1,2,300,-40)");

    TestStyle style;
    TSeStyleObject* top = style.Top("Edit");
    top->SetMarginLeft(1);
    top->SetMarginTop(-2);
    top->SetMarginRight(3);
    top->SetMarginBottom(4);
    EXPECT_EQ(MarginsToStr(top), "(1,-2,3,4)");
    // A null object gives an empty string rather than zero margins.
    EXPECT_EQ(MarginsToStr(nullptr), "");
}

TEST(Formatters, FontLinesFollowTheTarget)
{
    struct Case {
        const char* Target;
        int Size;
        const char* Name;
        TFontStyles Style;
        QStringList Lines;
    };
    // On targets other than [IOS] and [ANDROID] the size is scaled by about 4/3 and rounded: 9
    // gives 12, 8 gives 11 and 12 gives 16. The family is written only with DEFINEFONTS and the
    // style only with DEFINEFONTSTYLES, and these tags match in any case. The family name is
    // quoted like style text.
    const Case cases[] = {
        {"", 9, "Tahoma", fsBold, {"  Font.Size = 12"}},
        {"[IOS]", 9, "Tahoma", 0, {"  Font.Size = 9"}},
        {"[MSWINDOWS][DEFINEFONTSTYLES]", 8, "Tahoma", fsBold, {"  Font.Size = 11", "  Font.Style = [fsBold]"}},
        {"[ANDROID][DEFINEFONTS]", 10, "Segoe UI", fsItalic, {"  Font.Size = 10", "  Font.Family = 'Segoe UI'"}},
        {"[definefonts][definefontstyles]", 12, "It's", 0,
         {"  Font.Size = 16", "  Font.Family = 'It''s'", "  Font.Style = []"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Target);
        TSeStyleSource source;
        source.SetPlatformTarget(QLatin1String(c.Target));
        TFont font;
        font.SetSize(c.Size);
        font.SetName(QLatin1String(c.Name));
        font.SetStyle(c.Style);
        TStringList lines;
        ExportContext context(source, lines, false);
        WriteFontLines(context, font, "  ");
        EXPECT_EQ(lines.Items(), c.Lines);
        const auto parsed = ParseInside("TFontObject", lines.Items());
        // "  Font.Size = " is 14 characters long, so mid(14) is the written number, and the parsed
        // float must equal it.
        EXPECT_EQ(parsed->GetFloat("Font.Size"), double(SysUtils::StrToInt(lines[0].mid(14))));
    }
}

TEST(Formatters, WrapModesOfEveryTileStyle)
{
    struct Case {
        TscTileStyle Style;
        const char* Wrap;
        const char* Border;
    };
    // The tile and stretch styles map to themselves for both modes, and each centred variant
    // follows its tile or stretch half. Only tsCenter differs: it gives Center for the body wrap
    // mode but Stretch for the border wrap and cap modes.
    const Case cases[] = {
        {TscTileStyle::tsTile, "Tile", "Tile"},
        {TscTileStyle::tsStretch, "Stretch", "Stretch"},
        {TscTileStyle::tsCenter, "Center", "Stretch"},
        {TscTileStyle::tsVertCenterStretch, "Stretch", "Stretch"},
        {TscTileStyle::tsVertCenterTile, "Tile", "Tile"},
        {TscTileStyle::tsHorzCenterStretch, "Stretch", "Stretch"},
        {TscTileStyle::tsHorzCenterTile, "Tile", "Tile"},
    };
    for (const Case& c : cases) {
        TSeBitmapObject element(nullptr);
        element.SetTileStyle(c.Style);
        element.SetBorderTileStyle(c.Style);
        EXPECT_EQ(TileStyleToWrapMode(element), QLatin1String(c.Wrap));
        EXPECT_EQ(BorderTileStyleToWrapMode(element), QLatin1String(c.Border));
        EXPECT_EQ(BorderTileStyleToCapMode(element), QLatin1String(c.Border));
    }
}

TEST(Formatters, FixedSizes)
{
    struct Case {
        const char* Name;
        TRect Margins; // left, top, right, bottom
        TRect Image;
        QStringList Lines;
    };
    // FixedWidth is written only when neither the left nor the right margin is set, and
    // FixedHeight only when neither the top nor the bottom margin is set. The value comes from the
    // linked image rectangle, or from the element's own 30 by 20 when that rectangle is empty.
    const Case cases[] = {
        {"no margins", TRect(), TRect(0, 0, 40, 24), {"    FixedWidth = 40", "    FixedHeight = 24"}},
        {"empty image: own size", TRect(), TRect(5, 5, 5, 5), {"    FixedWidth = 30", "    FixedHeight = 20"}},
        {"left margin only", TRect(3, 0, 0, 0), TRect(0, 0, 40, 24), {"    FixedHeight = 24"}},
        {"bottom margin only", TRect(0, 0, 0, 2), TRect(0, 0, 40, 24), {"    FixedWidth = 40"}},
        {"top and left margins", TRect(3, 2, 0, 0), TRect(0, 0, 40, 24), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TSeBitmapObject element(nullptr);
        element.SetWidth(30);
        element.SetHeight(20);
        element.SetMarginLeft(c.Margins.Left);
        element.SetMarginTop(c.Margins.Top);
        element.SetMarginRight(c.Margins.Right);
        element.SetMarginBottom(c.Margins.Bottom);
        TestStyle::Link(element.Bitmap(), c.Image);
        TStringList lines;
        WriteFixedSize(lines, element);
        EXPECT_EQ(lines.Items(), c.Lines);
    }

    TSeBitmapObject element(nullptr);
    element.SetWidth(30);
    element.SetHeight(20);
    TestStyle::Link(element.Bitmap(), TRect(0, 0, 40, 24));
    TStringList fromHeight;
    WriteFixedSizeFromHeight(fromHeight, element);
    // Both sizes take the image height of 24, so the result is square.
    EXPECT_EQ(fromHeight.Items(), QStringList({"    FixedWidth = 24", "    FixedHeight = 24"}));

    TStringList given;
    // A non-zero width of 42 is used as given, while a height of 0 falls back to the image height
    // of 24.
    WriteFixedSizeOrDefault(given, element, 42, 0);
    EXPECT_EQ(given.Items(), QStringList({"    FixedWidth = 42", "    FixedHeight = 24"}));
    TestStyle::Link(element.Bitmap(), TRect());
    TStringList own;
    // With an empty image and both sizes at zero, the element's own 30 by 20 is written.
    WriteFixedSizeOrDefault(own, element, 0, 0);
    EXPECT_EQ(own.Items(), QStringList({"    FixedWidth = 30", "    FixedHeight = 20"}));
}

TEST(Formatters, FocusEffectTakesTheFirstSourceThatExists)
{
    TestStyle style;
    style.Source.Colors()->SetColor(TSeStyleColor::ktcFocusEffect, clBlue);
    TSeStyleObject* edit = style.Top("Edit");
    TSeStyleObject* frame = TestStyle::Add(edit, "Frame");
    TSeStyleObject* bitmap = TestStyle::Add(frame, "bitmap");
    const auto glow = [](const char* color) {
        // The glow is written disabled with an IsFocused trigger. The softness line is the float
        // 0.2 written at double precision.
        return QStringList({"  object TGlowEffect", "    Trigger = 'IsFocused=true'", "    Enabled = False",
                            "    Softness = 0.200000002980232200", QStringLiteral("    GlowColor = ") + color,
                            "    Opacity = 1", "  end"});
    };
    const auto write = [&](const TSeStyleObject* owner, TSeStyleObject* part) {
        TStringList lines;
        WriteFocusEffect(style.Source, lines, owner, part);
        return lines.Items();
    };

    // With neither the owner's focus flag nor any FocusEffect element, nothing is written.
    EXPECT_EQ(write(edit, bitmap), QStringList()) << "no source";
    edit->SetFocusEffect(true);
    // The owner's flag alone gives a glow in the style's ktcFocusEffect colour.
    EXPECT_EQ(write(edit, bitmap), glow("claBlue")) << "owner's flag";
    EXPECT_EQ(write(nullptr, bitmap), QStringList()) << "no owner";

    TSeStyleObject* ownerEffect = TestStyle::Add(frame, "FocusEffect");
    ownerEffect->SetColor(clLime);
    // A FocusEffect element in the part's owner (Frame) replaces the style colour with its own
    // colour.
    EXPECT_EQ(write(edit, bitmap), glow("claLime")) << "in the part's owner";
    EXPECT_EQ(write(edit, nullptr), glow("claBlue")) << "a nil part skips the elements";

    // The lower-case name shows that the element is found without regard to case.
    TSeStyleObject* partEffect = TestStyle::Add(bitmap, "focuseffect");
    partEffect->SetColor(clRed);
    // The part's own FocusEffect wins over the one in its owner, and it needs no owner flag.
    EXPECT_EQ(write(nullptr, bitmap), glow("claRed")) << "within the part";

    const auto parsed = ParseInside("TLayout", write(nullptr, bitmap));
    ASSERT_EQ(parsed->ChildCount(), 1);
    // The colour parses back as claRed in ARGB form.
    EXPECT_EQ(parsed->Child(0).GetColor("GlowColor"), 0xFFFF0000u);
}

TEST(Formatters, CaretColor)
{
    TestStyle style;
    TStringList lines;
    ExportContext context(style.Source, lines, false);
    context.PartElement = style.Top("Other");
    // Without a top-level "Caret" object nothing is written, and PartElement is overwritten with
    // nullptr, replacing the earlier value.
    WriteCaretColor(context);
    EXPECT_EQ(lines.Count(), 0);
    EXPECT_EQ(context.PartElement, nullptr);

    TSeStyleObject* caret = style.Top("Caret");
    caret->SetColor(0x00102030);
    WriteCaretColor(context);
    // The caret's colour 0x00102030 is byte-swapped to xFF302010, and the object is indented by
    // three spaces.
    EXPECT_EQ(lines.Items(), QStringList({"   object TColorObject", "     StyleName = 'caretcolor'",
                                          "     Color = xFF302010", "   end"}));
    EXPECT_EQ(context.PartElement, caret);
}

TEST(Formatters, ScaledSiblingNameMatchesExactly)
{
    TestStyle style;
    TSeStyleObject* button = style.Top("Button");
    TSeStyleObject* face = TestStyle::Add(button, "Face");
    TestStyle::Add(button, "Face15X");
    TSeStyleObject* face20 = TestStyle::Add(button, "Face20x");
    TSeStyleObject* sibling = face;
    // The suffix must match exactly, including case, so "Face15X" is no match for "15x". On
    // failure the out parameter is reset to nullptr and not left as face.
    EXPECT_FALSE(FindScaledSibling(face, "15x", sibling));
    EXPECT_EQ(sibling, nullptr);
    EXPECT_TRUE(FindScaledSibling(face, "20x", sibling));
    EXPECT_EQ(sibling, face20);
    TSeStyleObject* top20 = style.Top("Button20x");
    (void)top20;
    // Even with a top-level "Button20x" present, the search finds nothing for a top-level object.
    EXPECT_FALSE(FindScaledSibling(button, "20x", sibling)) << "a top-level object has no siblings";
}
