/*
 * Checks the style tables' stream format byte by byte, along with their text conversions for
 * colours, system colours and fonts. Small helpers build the expected bytes separately from the
 * code under test. Str writes one stream string, Entry joins name, ":" and value as three such
 * strings, Int32 writes a little-endian count, and Saved captures what a table's SaveToStream
 * writes. Colour and font sections start with one byte holding the last index, while the system
 * colour section starts with an Int32 entry count. Hand-built sections show that entries are taken
 * by position and their names are ignored.
 */
#include "rtl/Classes.h"
#include "style-engine/StyleTables.h"

#include <gtest/gtest.h>

namespace {

// A stream string as the file holds it: Int32 count of UTF-16 units, then the units.
QByteArray Str(const QString& s)
{
    // The count goes out low byte first, then each UTF-16 unit low byte first, so a string of n
    // units takes 4 + 2n bytes and an empty string is four zero bytes.
    QByteArray b;
    const int32_t n = int32_t(s.size());
    for (int i = 0; i < 4; ++i)
        b.append(char((n >> (8 * i)) & 0xFF));
    for (QChar c : s) {
        b.append(char(c.unicode() & 0xFF));
        b.append(char(c.unicode() >> 8));
    }
    return b;
}

// The separator is its own counted string, not part of the name.
QByteArray Entry(const QString& name, const QString& value) { return Str(name) + Str(":") + Str(value); }

QByteArray Int32(int32_t v)
{
    QByteArray b;
    for (int i = 0; i < 4; ++i)
        b.append(char((uint32_t(v) >> (8 * i)) & 0xFF));
    return b;
}

template <class Table> QByteArray Saved(const Table& t)
{
    TMemoryStream s;
    t.SaveToStream(s);
    // The stream starts empty, so the result is exactly one section.
    return s.Data();
}

} // namespace

TEST(StyleTables, DisplayNames)
{
    // A display name is not always the enum name without its prefix: ktcButton is written as
    // ButtonNormal.
    EXPECT_EQ(StyleColorDisplayName(TSeStyleColor::ktcBorder), "Border");
    EXPECT_EQ(StyleColorDisplayName(TSeStyleColor::ktcButton), "ButtonNormal");
    EXPECT_EQ(StyleColorDisplayName(TSeStyleColor::ktcButtonHot), "ButtonHot");
    EXPECT_EQ(StyleColorDisplayName(TSeStyleColor::ktsAlternatingRowBackground), "AlternatingRowBackground");
    EXPECT_EQ(StyleFontDisplayName(TSeStyleFont::ktfCaptionTextNormal), "CaptionTextNormal");
    EXPECT_EQ(StyleFontDisplayName(TSeStyleFont::ktfCatgeoryButtonsNormal), "CatgeoryButtonsNormal");
    EXPECT_EQ(StyleFontDisplayName(TSeStyleFont::ktfTreeItemTextDisabled), "TreeItemTextDisabled");
    EXPECT_EQ(StyleFontDisplayName(TSeStyleFont::ktFMBoxTextNormal), "FMBoxTextNormal");
    // The name count equals StyleFontCount, so index 92 is the last font, and that same 92 is the
    // section byte in FreshFontSectionBytes.
    EXPECT_EQ(GetEnumName(TypeInfoOf<TSeStyleFont>(), 66), "ktfCatgeoryButtonsNormal");
    EXPECT_EQ(GetEnumName(TypeInfoOf<TSeStyleFont>(), 92), "ktFMBoxTextDisabled");
    EXPECT_EQ(TypeInfoOf<TSeStyleFont>()->Names.size(), StyleFontCount);
    EXPECT_EQ(GetEnumName(TypeInfoOf<TSeStyleColor>(), 31), "ktsAlternatingRowBackground");
}

TEST(StyleTables, FreshColourSectionBytes)
{
    TSeStyleColors colors;
    // The leading byte is the last index, 31, not the count, and a fresh table holds clBlack in
    // every slot.
    QByteArray expected(1, char(31));
    for (int i = 0; i < StyleColorCount; ++i)
        expected += Entry(StyleColorDisplayName(TSeStyleColor(i)), "clBlack");
    const QByteArray bytes = Saved(colors);
    EXPECT_EQ(bytes, expected);
    // These bytes are pinned literally, so a change in the Str helper cannot mask a change in the
    // format.
    EXPECT_EQ(bytes.left(15), QByteArray("\x1F\x06\0\0\0B\0o\0r\0d\0e\0", 15));
}

TEST(StyleTables, FreshSystemColourSectionBytes)
{
    TSeStyleSysColors sys;
    const char* idents[] = {"clActiveBorder", "clActiveCaption", "clBtnFace", "clBtnHighlight", "clBtnShadow",
                            "clBtnText", "clCaptionText", "clGrayText", "clHighlight", "clHighlightText",
                            "clInactiveBorder", "clInactiveCaption", "clInactiveCaptionText", "clInfoBk",
                            "clInfoText", "clMenu", "clMenuText", "clScrollBar", "cl3DDkShadow", "cl3DLight",
                            "clWindow", "clWindowFrame", "clWindowText"};
    // This count is an Int32 of 23 entries, and a fresh table maps each listed system colour to
    // itself, in this order.
    QByteArray expected = Int32(23);
    for (const char* id : idents)
        expected += Entry(id, id);
    EXPECT_EQ(Saved(sys), expected);
    EXPECT_EQ(sys.GetColor(clBtnFace), clBtnFace);
    // Colours outside the 23 entries read as 0, and writes to them are dropped.
    EXPECT_EQ(sys.GetColor(clBackground), 0);
    EXPECT_EQ(sys.GetColor(clAppWorkSpace), 0);
    sys.SetColor(clBackground, clRed); // not in the table: ignored
    sys.SetColor(clWindowText, clRed);
    EXPECT_EQ(sys.GetColor(clWindowText), clRed);
    // clWindowText is the last entry, so its new value shows at the very end of the saved bytes.
    EXPECT_EQ(Saved(sys).right(Entry("clWindowText", "clRed").size()), Entry("clWindowText", "clRed"));
}

TEST(StyleTables, FreshFontSectionBytes)
{
    TSeStyleFonts fonts;
    QByteArray expected(1, char(92));
    for (int i = 0; i < StyleFontCount; ++i)
        expected += Entry(StyleFontDisplayName(TSeStyleFont(i)), "Tahoma,8,1,0,0,0");
    EXPECT_EQ(Saved(fonts), expected);
}

TEST(StyleTables, ColourText)
{
    TSeStyleColors colors;
    colors.SetColor(TSeStyleColor::ktcWindow, 0x00F3F3F3);
    colors.SetColor(TSeStyleColor::ktcEdit, clBtnFace);
    colors.SetColor(TSeStyleColor::ktcGrid, clWhite);
    const QByteArray bytes = Saved(colors);
    // A colour with an identifier is written by name, and any other as $ and eight hex digits.
    EXPECT_TRUE(bytes.contains(Entry("Window", "$00F3F3F3")));
    EXPECT_TRUE(bytes.contains(Entry("Edit", "clBtnFace")));
    EXPECT_TRUE(bytes.contains(Entry("Grid", "clWhite")));

    TSeStyleColors back;
    TMemoryStream in(bytes);
    back.LoadFromStream(in);
    EXPECT_EQ(back.GetColor(TSeStyleColor::ktcWindow), 0x00F3F3F3);
    EXPECT_EQ(back.GetColor(TSeStyleColor::ktcEdit), clBtnFace);
    EXPECT_EQ(back.GetColor(TSeStyleColor::ktcGrid), clWhite);
    // Loading consumes exactly what saving wrote.
    EXPECT_EQ(in.Position(), in.Size());

    for (const char* bad : {"clNoSuchColour", "", "$GG", "12ab"}) {
        // Last index 0 means one entry, so only Border is read, and each bad value must throw
        // EConvertError.
        TMemoryStream s(QByteArray(1, char(0)) + Entry("Border", bad));
        EXPECT_THROW(back.LoadFromStream(s), EConvertError) << bad;
    }
    // Numbers in the integer syntax are read as well.
    TMemoryStream dec(QByteArray(1, char(0)) + Entry("Border", "255"));
    back.LoadFromStream(dec);
    EXPECT_EQ(back.GetColor(TSeStyleColor::ktcBorder), clRed);
}

TEST(StyleTables, SectionsArePositional)
{
    // Fewer entries: the rest keep their values; names are not compared.
    TSeStyleColors colors;
    for (int i = 0; i < StyleColorCount; ++i)
        colors.SetColor(TSeStyleColor(i), clBlue);
    // Last index 9 means ten entries, so slots 0 to 9 are filled and slot 10 keeps clBlue.
    QByteArray shortSection(1, char(9));
    for (int i = 0; i < 10; ++i)
        shortSection += Entry("Whatever", "clRed");
    TMemoryStream s1(shortSection + "tail");
    colors.LoadFromStream(s1);
    // Reading stops at the section end and leaves "tail" unread.
    EXPECT_EQ(s1.Position(), shortSection.size());
    EXPECT_EQ(colors.GetColor(TSeStyleColor(9)), clRed);
    EXPECT_EQ(colors.GetColor(TSeStyleColor(10)), clBlue);

    // More entries: the first 32 fill the table, the others are read and skipped.
    QByteArray longSection(1, char(40));
    // Last index 40 means 41 entries, and the nine beyond the table are not converted, so "not a
    // colour" raises nothing.
    for (int i = 0; i <= 40; ++i)
        longSection += Entry("X", i < 32 ? "clLime" : "not a colour");
    TMemoryStream s2(longSection);
    colors.LoadFromStream(s2);
    EXPECT_EQ(s2.Position(), longSection.size());
    EXPECT_EQ(colors.GetColor(TSeStyleColor::ktsAlternatingRowBackground), clLime);

    // Fonts: L = 10 sets fonts 0-10 only.
    TSeStyleFonts fonts;
    QByteArray fontSection(1, char(10));
    for (int i = 0; i <= 10; ++i)
        fontSection += Entry("F", "Arial,12,1,0,0,255,italic");
    TMemoryStream s3(fontSection);
    fonts.LoadFromStream(s3);
    EXPECT_EQ(fonts.GetFont(TSeStyleFont(10))->Name(), "Arial");
    EXPECT_EQ(fonts.GetFont(TSeStyleFont(10))->Style(), fsItalic);
    EXPECT_EQ(fonts.GetFont(TSeStyleFont(11))->Name(), "Tahoma");

    // System colours count entries (not a last index); 0 or less reads none.
    TSeStyleSysColors sys;
    // A negative count reads no entries, and the defaults stay.
    TMemoryStream none(Int32(-3));
    sys.LoadFromStream(none);
    EXPECT_EQ(sys.GetColor(clActiveBorder), clActiveBorder);
    QByteArray sysSection = Int32(25);
    // With 25 entries for 23 slots, entry 0 lands on clActiveBorder, entry 22 on clWindowText, and
    // the last two are skipped.
    for (int i = 0; i < 25; ++i)
        sysSection += Entry("clWhatever", i == 0 ? "clRed" : "clGreen");
    TMemoryStream s4(sysSection);
    sys.LoadFromStream(s4);
    EXPECT_EQ(s4.Position(), sysSection.size());
    EXPECT_EQ(sys.GetColor(clActiveBorder), clRed);
    EXPECT_EQ(sys.GetColor(clWindowText), clGreen);
}

TEST(StyleTables, CountsBeyondTheStreamAreRefused)
{
    TSeStyleSysColors sys;
    // A count the stream cannot hold is refused with EReadError, even though 23 valid entries
    // follow.
    QByteArray section = Int32(INT32_MAX);
    for (int i = 0; i < 23; ++i)
        section += Entry("clX", "clRed");
    TMemoryStream s(section);
    EXPECT_THROW(sys.LoadFromStream(s), EReadError);

    TSeStyleColors colors;
    // The second entry breaks off after its name, and the first entry, already stored, is not
    // rolled back.
    TMemoryStream truncated(QByteArray(1, char(31)) + Entry("Border", "clRed") + Str("Half"));
    EXPECT_THROW(colors.LoadFromStream(truncated), EReadError);
    EXPECT_EQ(colors.GetColor(TSeStyleColor::ktcBorder), clRed); // what was read stays
}

TEST(StyleTables, FontTextWritten)
{
    TFont f;
    f.SetName("Tahoma");
    f.SetSize(10);
    f.SetCharset(DEFAULT_CHARSET);
    f.SetColor(clWhite);
    f.SetStyle(fsBold);
    // The fields are name, size, character set, red, green and blue, then one word for each style
    // that is set.
    EXPECT_EQ(FontToStyleString(f), "Tahoma,10,1,255,255,255,bold");
    f.SetStyle(fsStrikeOut | fsUnderline | fsItalic | fsBold);
    f.SetColor(RGB(1, 2, 3));
    f.SetCharset(RUSSIAN_CHARSET);
    // Style words follow the fixed order bold, italic, underline, strikeout, whatever order the
    // flags were set in.
    EXPECT_EQ(FontToStyleString(f), "Tahoma,10,204,1,2,3,bold,italic,underline,strikeout");
    // A system colour is written with its low bytes, untranslated.
    f.SetColor(clWindowText);
    f.SetStyle(0);
    EXPECT_EQ(FontToStyleString(f), "Tahoma,10,204,8,0,0");
    EXPECT_EQ(StyleStringToFontColor(FontToStyleString(f)), RGB(8, 0, 0));
}

TEST(StyleTables, FontTextRead)
{
    const QString text = "Segoe UI,9,204,128,128,128";
    EXPECT_EQ(StyleStringToFontName(text), "Segoe UI");
    EXPECT_EQ(StyleStringToFontSize(text), 9);
    EXPECT_EQ(StyleStringToFontColor(text), clGray);
    EXPECT_EQ(StyleStringToFontStyle(text), 0u);
    EXPECT_EQ(StyleStringToFontStyle("Arial,8,1,0,0,0,underline,bold"), fsBold | fsUnderline);
    EXPECT_EQ(StyleStringToFontName(" Arial ;8"), "Arial");
    // Only the low byte of 300 is kept: 300 - 256 = 44.
    EXPECT_EQ(StyleStringToFontColor("A,8,1,300,0,0"), RGB(44, 0, 0)); // each taken as one byte

    // Through the section: the character set the font had stays.
    TSeStyleFonts fonts;
    // The section applies the name, size, colour and style from the text but not its character
    // set, so this ANSI_CHARSET survives.
    fonts.GetFont(TSeStyleFont::ktfCaptionTextNormal)->SetCharset(ANSI_CHARSET);
    TMemoryStream s(QByteArray(1, char(0)) + Entry("CaptionTextNormal", text));
    fonts.LoadFromStream(s);
    const TFont* f = fonts.GetFont(TSeStyleFont::ktfCaptionTextNormal);
    EXPECT_EQ(f->Name(), "Segoe UI");
    EXPECT_EQ(f->Size(), 9);
    EXPECT_EQ(f->Color(), clGray);
    EXPECT_EQ(f->Style(), 0u);
    EXPECT_EQ(f->Charset(), ANSI_CHARSET);

    // The cases are a non-numeric size, a non-numeric green, a name alone and a missing blue
    // field.
    for (const char* bad : {"Tahoma,x,1,0,0,0", "Tahoma,8,1,0,z,0", "Tahoma", "Tahoma,8,1,0,0"}) {
        TMemoryStream b(QByteArray(1, char(0)) + Entry("CaptionTextNormal", bad));
        EXPECT_THROW(fonts.LoadFromStream(b), EConvertError) << bad;
    }
}

TEST(StyleTables, AssignCopiesWholeTables)
{
    TSeStyleColors a, b;
    a.SetColor(TSeStyleColor::ktcPanel, clRed);
    b.Assign(&a);
    EXPECT_EQ(b.GetColor(TSeStyleColor::ktcPanel), clRed);

    TSeStyleFonts fa, fb;
    fa.GetFont(TSeStyleFont::ktFMBoxTextHot)->SetName("Courier");
    fb.Assign(&fa);
    EXPECT_EQ(fb.GetFont(TSeStyleFont::ktFMBoxTextHot)->Name(), "Courier");
    // Fonts are copied into the target's own TFont objects, not shared.
    EXPECT_NE(fb.GetFont(TSeStyleFont::ktFMBoxTextHot), fa.GetFont(TSeStyleFont::ktFMBoxTextHot));
    EXPECT_EQ(fb.GetFontForObject(TSeStyleFont::ktFMBoxTextHot, "button"), fb.GetFont(TSeStyleFont::ktFMBoxTextHot));

    TSeStyleSysColors sa, sb;
    sa.SetColor(clMenu, clYellow);
    sb.Assign(&sa);
    EXPECT_EQ(sb.GetColor(clMenu), clYellow);

    // Assigning between different kinds of table throws EConvertError.
    EXPECT_THROW(b.Assign(&sa), EConvertError);
    EXPECT_THROW(fb.Assign(&a), EConvertError);
    EXPECT_THROW(sb.Assign(&fa), EConvertError);
}
