/*
 * Tests of the style text reader and writer. Each case wraps property lines in a small container
 * text, parses it, and compares one of three things: the rewritten property lines, the list of
 * skipped-line messages, or the error text. Lenient reading lists a message for each line it
 * rejects and goes on, while strict reading raises that same message as an EParserError. The
 * helpers turn every outcome into a string so cases compare directly. Further tests cover unknown
 * classes, object header forms, line numbers in syntax errors, nesting limits, and reading raw
 * bytes exactly as their decoded text, including how the start of a text is classified.
 */
#include "fmx/StyleText.h"
#include "TestPrint.h"

#include <gtest/gtest.h>

namespace {

// A container holding one object of ClassName with the given property lines.
QString OneObject(const QString& className, const QString& lines)
{
    return "object TStyleContainer\r\n  object " + className + "\r\n" + lines + "\r\n  end\r\nend\r\n";
}

// The property lines the writer gives for that object.
QString Rewritten(const QString& className, const QString& lines)
{
    // Strict reading makes a line the reader rejects throw and fail the test, instead of silently
    // missing from the written text.
    const auto root = ParseStyleText(OneObject(className, lines), TStyleReadMode::Strict);
    // Only the child is written, so the text opens with its own 'object' header line and closes
    // with its 'end' line.
    QString text = WriteStyleText(root->Child(0));
    // Drops the header line together with its CRLF.
    text.remove(0, text.indexOf("\r\n") + 2);
    // Removes the closing 'end' and its CRLF, five characters in all.
    text.chop(QString("end\r\n").size());
    // CRLF becomes LF and outer blanks go, so a property left out as default gives an empty string
    // while multi-line values keep their inner indentation.
    return text.replace("\r\n", "\n").trimmed();
}

// Lenient by default. Only EParserError is caught, so any other exception still fails the test,
// and text that reads without an error gives 'no error'.
QString ErrorOf(const QString& text, TStyleReadMode mode = TStyleReadMode::Lenient)
{
    try {
        ParseStyleText(text, mode);
    } catch (const EParserError& e) {
        return e.Message();
    }
    return "no error";
}

// What reading gives, as text: the tree written out and the skipped lines, or the error.
template <typename Parse>
QString OutcomeOf(Parse parse)
{
    // On success the written tree is followed directly by the skipped lines joined with CRLF. The
    // tree text ends with the line break after its 'end', so each skipped line stands on a line of
    // its own. A null tree gives 'no style'.
    QStringList skipped;
    try {
        const auto root = parse(skipped);
        return (root ? WriteStyleText(*root) : QString("no style\r\n")) + skipped.join("\r\n");
    } catch (const EParserError& e) {
        // An error replaces the whole outcome with its message, so equal strings mean equal errors
        // as well as equal trees.
        return e.Message();
    }
}

} // namespace

// Each line must be accepted and written back in canonical form. For example, '$10' is written as
// 16, 'Position.X = -3D' comes out through the combined Position.Point, 50.000003814697270000 is
// rounded to 50.000004, sets are sorted with repeats dropped and member case fixed, claCyan is
// written as claAqua, and a value equal to its default leaves the line out.
TEST(StyleParser, ValueKinds)
{
    struct Case {
        const char* Class;
        QString Line;
        // Compared with the result of Rewritten, which trims and turns CRLF into LF; that is why
        // the multi-line expectations use plain LF.
        QString Written; // empty: equal to the default and left out
    } cases[] = {
        {"TLayout", "StyleName = 'buttonstyle'", "StyleName = 'buttonstyle'"},
        {"TText", "Text = 'It''s'#13#10'ok' +\r\n   ' fine'#$41", "Text = 'It''s'#13#10'ok fineA'"},
        {"TText", QString("Text = '\u00E9'"), "Text = #233"},
        {"TListBox", "Columns = 7", "Columns = 7"},
        {"TLayout", "TabOrder = $10", "TabOrder = 16"},
        {"TLayout", "TabOrder = -1", ""},
        {"TLayout", "Width = 12.5", "Width = 12.5"},
        {"TLayout", "Height = 50.000003814697270000", "Height = 50.000004"},
        {"TGlowEffect", "Softness = 0.200000002980232200", "Softness = 0.2"},
        {"TFloatAnimation", "Duration = 0.000009999999747379", "Duration = 1e-05"},
        {"TLayout", "Opacity = 1E-3", "Opacity = 0.001"},
        {"TLayout", "Width = 12.5d", "Width = 12.5"},
        {"TLayout", "Position.X = -3D", "Position.Point = '(-3,0)'"},
        {"TLayout", "Width = 12.5" + QString(100, '0') + "1", "Width = 12.5"},
        {"TLayout", "StyleName = ''", ""},
        {"TLayout", "StyleName = ''''", "StyleName = ''''"},
        {"TLayout", "Opacity = 1", ""},
        {"TLayout", "Position.X = -20", "Position.Point = '(-20,0)'"},
        {"TLayout", "Position.Point = '(5,5)'", "Position.Point = '(5,5)'"},
        {"TLayout", "Margins.Left= -3", "Margins.Rect = '(-3,0,0,0)'"},
        {"TLayout", "Margins.Rect = ' ( 1, 2.5,3 ,4 ) '", "Margins.Rect = '(1,2.5,3,4)'"},
        {"TLayout", "Margins.Rect = '(1,1,1,1)'\r\nMargins.Bottom = 9", "Margins.Rect = '(1,1,1,9)'"},
        {"TLayout", "HitTest = false", "HitTest = False"},
        {"TLayout", "Visible = True", ""},
        {"TLayout", "Align = client", "Align = Client"},
        {"TLayout", "Align = None", ""},
        {"TLayout", "Cursor = crHandPoint", "Cursor = crHandPoint"},
        {"TLayout", "Cursor = -3", "Cursor = crCross"},
        {"TLayout", "Cursor = 5", "Cursor = 5"},
        {"TLayout", "Anchors = [akRight, akLeft]", "Anchors = [akLeft, akRight]"},
        {"TText", "Font.Style = [FSITALIC, fsBold, fsBold]", "Font.Style = [fsBold, fsItalic]"},
        {"TText", "Font.Style = []", ""},
        {"TRectangle", "Fill.Color = xFFFF0000", "Fill.Color = claRed"},
        {"TRectangle", "Fill.Color = claaqua", "Fill.Color = claAqua"},
        {"TRectangle", "Fill.Color = claCyan", "Fill.Color = claAqua"},
        {"TRectangle", "Fill.Color = $7F102030", "Fill.Color = x7F102030"},
        {"TRectangle", "Fill.Color = -16777216", "Fill.Color = claBlack"},
        {"TRectangle", "Fill.Color = x0", "Fill.Color = claNull"},
        {"TRectangle", "Fill.Color = claWhite", ""},
        {"TRectangle", "Fill.Gradient.Points = <\r\n item\r\n Color = claRed\r\n end\r\n item\r\n Offset = 1\r\n end>",
         "Fill.Gradient.Points = <\n    item\n      Color = claRed\n    end\n    item\n      Offset = 1\n    end>"},
        {"TRectangle", "Fill.Gradient.Points = <>", ""},
        {"TPath", "Data.Path = {\r\n 0100000000000000 0000803F\r\n0000003F }",
         "Data.Path = {\n    01000000000000000000803F0000003F}"},
        {"TPath", "Data.Path = {\t010000 00\r00000000\n0000803f0000003f}", "Data.Path = {\n    01000000000000000000803F0000003F}"},
    };
    // Each line is first read leniently and must leave nothing skipped, then rewritten; a line
    // that was accepted but written differently fails only the second check.
    for (const Case& c : cases) {
        QStringList skipped;
        ParseStyleText(OneObject(c.Class, c.Line), TStyleReadMode::Lenient, &skipped);
        EXPECT_TRUE(skipped.isEmpty()) << c.Line.toStdString() << ": " << skipped.join('|').toStdString();
        EXPECT_EQ(Rewritten(c.Class, c.Line), c.Written) << c.Line.toStdString();
    }
}

// Each case is a line the reader cannot take: lenient reading skips just that line and reports it,
// and strict reading raises the very same message.
TEST(StyleParser, WhatIsNotUnderstoodIsSkippedOrRefusedInStrictMode)
{
    struct Case {
        const char* Class;
        const char* Line;
    } cases[] = {
        {"TLayout", "Colour = claRed"},            // no such property
        {"TLayout", "Margins.Middle = 1"},         // no such part
        {"TLayout", "Margins = 1"},                // bounds are set by part
        {"TLayout", "Align = Centre"},             // no such member
        {"TLayout", "Align = 5"},
        {"TLayout", "Width = 'wide'"},
        {"TLayout", "Width = 1e39"},               // beyond single precision
        {"TLayout", "HitTest = Yes"},
        {"TLayout", "TabOrder = 2147483648"},
        {"TLayout", "TabOrder = 1.5"},
        {"TLayout", "StyleName = buttonstyle"},    // a string must be quoted
        {"TLayout", "Margins.Rect = '(1,2,3)'"},
        {"TLayout", "Margins.Rect = '(1,2,3,x)'"},
        {"TLayout", "Margins.Rect = '(1,2,3,inf)'"},
        {"TLayout", "Position.Point = '(1,2,3,4)'"},
        {"TLayout", "Cursor = crPointer"},
        {"TText", "Font.Style = [fsBold, fsHuge]"},
        {"TRectangle", "Fill.Color = claUnknown"},
        {"TRectangle", "Fill.Color = x1FFFFFFFF"},
        {"TRectangle", "Fill.Color = 4294967296"},
        {"TPath", "Data.Path = {}"},               // not even a point count
        {"TPath", "Data.Path = {01000000}"},       // one point announced, none given
        {"TPath", "Data.Path = {01000000040000000000000000000000}"}, // kind 4
        {"TImage", "MultiResBitmap = <item PNG = {4142} end>"}, // not a PNG
        {"TImage", "MultiResBitmap = 3"},
        {"TLayout", "Items.Strings = ('a' 'b' (1 -2.5 x))"},
    };
    for (const Case& c : cases) {
        const QString text = OneObject(c.Class, QString("    StyleName = 'x'\r\n    ") + c.Line + "\r\n    Width = 7");
        QStringList skipped;
        const auto root = ParseStyleText(text, TStyleReadMode::Lenient, &skipped);
        // Exactly one message, so a rejected line neither swallows its neighbours nor yields
        // several reports.
        ASSERT_EQ(skipped.size(), 1) << c.Line;
        EXPECT_TRUE(skipped[0].startsWith("Line 4: ")) << skipped[0].toStdString();
        // Reading went on: the lines before and after took effect.
        EXPECT_EQ(root->Child(0).StyleName(), "x") << c.Line;
        EXPECT_EQ(root->Child(0).GetFloat("Width"), 7) << c.Line;
        // Strict mode stops at this first problem, and its message matches the lenient one word
        // for word.
        EXPECT_EQ(ErrorOf(text, TStyleReadMode::Strict), skipped[0]) << c.Line;
    }
}

// The unknown class takes its nested TLayout 'inner' with it, so 'a' keeps only the TText, and
// strict reading raises the message that lenient reading lists.
TEST(StyleParser, UnknownClassIsSkippedWithItsChildren)
{
    const QString text = "object TStyleContainer\r\n"
                         "  object TLayout\r\n"
                         "    StyleName = 'a'\r\n"
                         "    object TMagicControl\r\n"
                         "      Sparkle = 3\r\n"
                         "      object TLayout\r\n"
                         "        StyleName = 'inner'\r\n"
                         "      end\r\n"
                         "    end\r\n"
                         "    object TText\r\n"
                         "      Text = 'kept'\r\n"
                         "    end\r\n"
                         "  end\r\n"
                         "end\r\n";
    QStringList skipped;
    const auto root = ParseStyleText(text, TStyleReadMode::Lenient, &skipped);
    EXPECT_EQ(skipped, QStringList{"Line 4: Unknown class TMagicControl skipped with its children"});
    ASSERT_EQ(root->ChildCount(), 1);
    const TFmxObject& a = root->Child(0);
    ASSERT_EQ(a.ChildCount(), 1);
    EXPECT_EQ(a.Child(0).GetString("Text"), "kept");
    EXPECT_EQ(ErrorOf(text, TStyleReadMode::Strict), "Line 4: Unknown class TMagicControl skipped with its children");

    // When the root itself is of an unknown class, reading returns no tree instead of raising.
    EXPECT_EQ(ParseStyleText("object TMagicControl\r\n  object TLayout\r\n  end\r\nend"), nullptr);
}

// Header forms read alike: a 'name: class' pair, a trailing '[0]', 'inherited' or 'inline' in
// place of 'object', and keywords in any case; the property name 'text' is matched to Text.
TEST(StyleParser, ObjectHeadersNamesAndKeywordCase)
{
    const auto root = ParseStyleText("OBJECT StyleBook1: TStyleContainer [0]\n"
                                     "  inherited Layout1: TLayout\n  END\n"
                                     "  inline TText\n    text = 'x'\n  End\n"
                                     "end");
    EXPECT_EQ(root->Name(), "StyleBook1");
    ASSERT_EQ(root->ChildCount(), 2);
    EXPECT_EQ(root->Child(0).Name(), "Layout1");
    EXPECT_EQ(root->Child(1).GetString("Text"), "x");
}

TEST(StyleParser, SyntaxErrorsNameTheirLine)
{
    struct Case {
        QString Text;
        const char* Error;
    } cases[] = {
        {"", "Line 1: The style text is empty"},
        {"  \r\n\t\r\n", "Line 3: The style text is empty"},
        {"StyleName = 'x'", "Line 1: 'object' expected"},
        {"object TLayout\r\n  StyleName = 'x'\r\n", "Line 3: 'end' expected but end of text found"},
        {"object TStyleContainer\r\n  object TLayout\r\n  end\r\n", "Line 4: 'end' expected but end of text found"},
        {"object\r\nend", "Line 2: Class name expected"},
        {"object 1\r\nend", "Line 1: Class name expected"},
        {"object A.B: TLayout\r\nend", "Line 1: Invalid component name 'A.B'"},
        {"object TLayout\r\n  Width 3\r\nend", "Line 2: '=' expected"},
        {"object TLayout\r\n  Width =\r\nend", "Line 3: Property value expected"},
        {"object TLayout\r\n  Width = \r\n", "Line 3: Property value expected but end of text found"},
        {"object TLayout\r\n  StyleName = 'x\r\nend", "Line 2: Unterminated string"},
        {"object TLayout\r\n  StyleName = 'x' +\r\n  3\r\nend", "Line 3: String expected after '+'"},
        {"object TLayout\r\n  StyleName = #70000\r\nend", "Line 2: Invalid character code"},
        {"object TLayout\r\n  Width = - x\r\nend", "Line 2: Number expected"},
        {"object TLayout\r\n  Width = $\r\nend", "Line 2: Invalid number"},
        {"object TLayout\r\n  Width = 12.5dx\r\nend", "Line 3: '=' expected"},
        {"object TLayout\r\n  Width = @\r\nend", "Line 2: Invalid property value '@'"},
        {"object TLayout\r\n  Data.Path = {0A 0B\r\n 0C 1}\r\nend", "Line 3: Invalid binary value: odd number of digits"},
        {"object TLayout\r\n  Data.Path = {0G}\r\nend", "Line 2: Invalid binary value"},
        {"object TLayout\r\n  Data.Path = {00\r\n", "Line 3: '}' expected but end of text found"},
        {"object TLayout\r\n  Data.Path = {00\r01\n\n\t0\u00C0}\r\nend", "Line 5: Invalid binary value"},
        {QString("object TLayout\r\n  Data.Path = {00") + QChar(0) + "}\r\nend", "Line 2: Invalid binary value"},
        {"object TLayout\r\n  Data.Path = {0}}\r\nend", "Line 2: Invalid binary value: odd number of digits"},
        {"object TLayout\r\n  Data.Path = {00 1G}}\r\nend", "Line 2: Invalid binary value"},
        {"object TLayout\r\n  Anchors = [akLeft akTop]\r\nend", "Line 2: ',' or ']' expected"},
        {"object TLayout\r\n  Anchors = [1]\r\nend", "Line 2: Set member expected"},
        {"object TLayout\r\n  Keys = <\r\n item\r\n Key = 1\r\n>\r\nend", "Line 5: Property name or 'end' expected"},
        {"object TLayout\r\n  Keys = < Key = 1 >\r\nend", "Line 2: 'item' or '>' expected"},
        {"object TLayout\r\n  Items = ('a'\r\nend", "Line 3: Property value expected"},
        {"object TLayout\r\nend\r\nend", "Line 3: Text after the end of the root object"},
        {"object TLayout\r\n  Text = \x7F\r\nend", "Line 2: Invalid character #127"},
        {QString("object TLayout\r\n  \u00C0 = 1\r\nend"), "Line 2: Invalid character #192"},
    };
    // These are raised even under ErrorOf's default lenient mode.
    for (const Case& c : cases)
        EXPECT_EQ(ErrorOf(c.Text), c.Error) << c.Text.toStdString();
}

TEST(StyleParser, NestingIsLimited)
{
    // Builds depth copies of open followed by as many of close, so nested(2, "(", ")") gives
    // "(())".
    auto nested = [](int depth, const QString& open, const QString& close) {
        QString text;
        for (int i = 0; i < depth; ++i)
            text += open;
        for (int i = 0; i < depth; ++i)
            text += close;
        return text;
    };
    EXPECT_NO_THROW(ParseStyleText(nested(64, "object TLayout\n", "end\n")));
    EXPECT_EQ(ErrorOf(nested(65, "object TLayout\n", "end\n")), "Line 65: Objects nested too deeply");
    EXPECT_EQ(ErrorOf(nested(100000, "object TLayout\n", "end\n")), "Line 65: Objects nested too deeply");
    EXPECT_EQ(ErrorOf("object TLayout\n X = " + nested(100000, "(", ")") + "\nend"), "Line 2: Values nested too deeply");
    EXPECT_EQ(ErrorOf("object TLayout\n X = " + nested(100000, "<item X = ", " end>") + "\nend"),
              "Line 2: Values nested too deeply");
}

// Read from its bytes, 8-bit text gives what its decoded text gives: the same tree and skipped
// lines, or the same error naming the same character. Only strings holding other than ASCII
// are decoded, so the cases put such bytes in strings, in tuples (where decoded blanks count),
// in hexadecimal data and where no character may stand.
TEST(StyleParser, BytesReadAsTheirDecodedText)
{
    // The UTF-8 byte order mark; the cases repeat it to show that a second mark is still taken
    // while a third is refused.
    const QByteArray mark("\xEF\xBB\xBF");
    auto text = [](const QByteArray& line) { return "object TText\r\n  " + line + "\r\nend\r\n"; };
    // Writes the byte order mark for the chosen order, then each UTF-16 unit as two bytes in that
    // order.
    auto utf16 = [](std::u16string_view units, bool bigEndian) {
        QByteArray b = bigEndian ? QByteArray("\xFE\xFF", 2) : QByteArray("\xFF\xFE", 2);
        for (const char16_t u : units) {
            b += char(bigEndian ? u >> 8 : u & 0xFF);
            b += char(bigEndian ? u & 0xFF : u >> 8);
        }
        return b;
    };
    struct Case {
        const char* Name;
        QByteArray Bytes;
        QString Outcome; // the error, or a line of the tree written out
    } cases[] = {
        {"Windows-1252 string", text("Text = 'caf\xE9 \x80\x81\x9F'#$41'\xFF' + '\x85'"), "  Text = 'caf'#233' '#8364#129#376'A'#255#8230"},
        {"Windows-1252 no-break space around a tuple", text("Margins.Rect = '\xA0(1,2,3,4)\xA0'"), "  Margins.Rect = '(1,2,3,4)'"},
        {"Windows-1252 ellipsis before a tuple", text("Margins.Rect = '\x85(1,2,3,4)'"), "Line 2: Invalid value for property Margins.Rect of TText"},
        {"Windows-1252 character outside a string", text("\x80 = 1"), "Line 2: Invalid character #8364"},
        {"Windows-1252 unassigned byte", text("Width = \x81"), "Line 2: Invalid character #129"},
        {"Windows-1252 byte in hexadecimal data", text("Data.Path = {00\xA0}"), "Line 2: Invalid binary value"},
        {"UTF-8 string", mark + text("Text = 'caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80'"), "  Text = 'caf'#233' '#8364' '#55357#56832"},
        {"UTF-8 invalid sequences", mark + text("Text = '\xE2\x82'#233'\xC0\xAF\x80'"), "  Text = #65533#65533#233#65533#65533#65533"},
        {"UTF-8 mark within a string", mark + text("Text = '\xEF\xBB\xBFx' + '\xEF\xBB\xBF'"), "  Text = #65279'x'#65279"},
        {"UTF-8 next-line character before a tuple", mark + text("Margins.Rect = '\xC2\x85(1,2,3,4)\xC2\xA0'"), "  Margins.Rect = '(1,2,3,4)'"},
        {"UTF-8 second mark", mark + mark + text("Width = 2"), "  Width = 2"},
        {"UTF-8 third mark", mark + mark + mark + text("Width = 2"), "Line 1: Invalid character #65279"},
        {"UTF-8 mark after a string", mark + text("Text = 'a'\xEF\xBB\xBF"), "Line 2: Invalid character #65279"},
        {"UTF-8 character outside a string", mark + text("\xC3\xA9 = 1"), "Line 2: Invalid character #233"},
        {"UTF-8 astral character outside a string", mark + text("\xF0\x9F\x98\x80 = 1"), "Line 2: Invalid character #55357"},
        {"UTF-8 invalid byte outside a string", mark + text("Width = \xFF"), "Line 2: Invalid character #65533"},
        {"UTF-8 line breaks after a string", mark + text("Text = '\xC3\xA9'\r\n  Width = \xE9"), "Line 3: Invalid character #65533"},
        {"UTF-16LE", utf16(u"object TText Text = '\u00E9' end", false), "  Text = #233"},
        {"UTF-16BE", utf16(u"object TText Text = '\u20AC' end", true), "  Text = #8364"},
    };
    // The bytes are first decoded and parsed as text; reading them directly must give the
    // identical outcome string, covering tree and skipped lines or the error alike.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString decoded = OutcomeOf([&](QStringList& skipped) {
            return ParseStyleText(DecodeStyleText(c.Bytes), TStyleReadMode::Lenient, &skipped);
        });
        EXPECT_EQ(OutcomeOf([&](QStringList& skipped) { return ParseStyleBytes(c.Bytes, TStyleReadMode::Lenient, &skipped); }),
                  decoded);
        // The expected outcome must be one whole line of that result, such as the written Text
        // line or the error message.
        EXPECT_TRUE(decoded.split("\r\n").contains(c.Outcome)) << decoded.toStdString();
    }
}

// How text starts, read from its bytes as from its decoded text: blank, the text form or other.
TEST(StyleParser, TextStartsTheSameFromItsBytes)
{
    struct Case {
        QByteArray Bytes;
        TStyleTextStart Start;
    } cases[] = {
        {"", TStyleTextStart::Blank},
        {" \r\n\t", TStyleTextStart::Blank},
        {"\xEF\xBB\xBF\xEF\xBB\xBF \r\n", TStyleTextStart::Blank},
        {"\xEF\xBB\xBF\xEF\xBB\xBF\xEF\xBB\xBF", TStyleTextStart::Other},
        {"\xEF\xBB\xBF INLINE x", TStyleTextStart::Object},
        {" Object", TStyleTextStart::Object},
        {"\xA0object", TStyleTextStart::Other},
        {"objects", TStyleTextStart::Other},
        {"object1", TStyleTextStart::Object},
        {QByteArray("\0object", 7), TStyleTextStart::Other},
        {QByteArray("\xFF\xFE \0o\0b\0j\0e\0c\0t\0", 16), TStyleTextStart::Object},
    };
    // Each byte string is classified twice, raw and decoded, and both must give the stated start:
    // two marks then blanks count as blank, 'objects' is other while 'object1' counts as the
    // keyword.
    for (const Case& c : cases) {
        EXPECT_EQ(StyleTextStartOf(c.Bytes), c.Start) << c.Bytes.toHex().constData();
        EXPECT_EQ(StyleTextStartOf(DecodeStyleText(c.Bytes)), c.Start) << c.Bytes.toHex().constData();
    }
}
