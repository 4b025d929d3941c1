/*
 * Checks the conversion between a component's binary stream and its text form in both directions,
 * through both the byte-array overloads and the stream-to-stream ones. A golden text fixes the
 * exact output for one fixture. Round trips require text to binary to text, and binary to text to
 * binary, to give back what went in. Further cases check the parser's error messages with their
 * line numbers, the refusal of binary names that the text could not hold, and the tokenizer on its
 * own.
 */
#include "StreamFixture.h"

#include "rtl/Parser.h"

#include <gtest/gtest.h>

namespace {

// Every line gets a CR LF, the last one too, so {"a", "b"} becomes "a\r\nb\r\n", the form the
// converter is expected to write.
QString Lines(std::initializer_list<QString> lines)
{
    QString text;
    for (const QString& line : lines)
        text += line + "\r\n";
    return text;
}

} // namespace

TEST(ObjectText, GoldenTextOfOneObject)
{
    TFixture f(nullptr);
    f.SetName("Fix1");
    f.SetCount(5);
    f.SetColor(clWhite);
    f.SetKind(TFixtureKind::fkFrame);
    // Bits 0 and 2 are set, which the set type names foA and foC, as in "Options = [foA, foC]".
    f.SetOptions(0b101);
    // Visible defaults to 1 in the class info, so False differs from its default and is written.
    f.SetVisible(false);
    f.SetCaption("Hi");
    f.SetRatio(1.5);
    // 40 bytes show how binary data is broken into lines: the first line holds 32 bytes as 64 hex
    // digits, and the last line holds the remaining 8 followed by the closing brace.
    f.Blob = QByteArray(40, '\x01');
    const QString expected = Lines({
        "object Fix1: TFixture",
        "  Count = 5",
        "  Color = clWhite",
        "  Kind = fkFrame",
        "  Options = [foA, foC]",
        "  Visible = False",
        "  Caption = 'Hi'",
        "  Ratio = 1.5",
        "  Font.Charset = DEFAULT_CHARSET",
        "  Font.Color = clWindowText",
        "  Font.Height = -11",
        "  Font.Name = 'Tahoma'",
        "  Font.Style = []",
        "  Blob = {",
        "    " + QString("01").repeated(32),
        "    0101010101010101}",
        "end",
    });
    const QByteArray bytes = Write(f);
    // Comparing as std::string makes a mismatch print as readable text.
    EXPECT_EQ(ObjectBinaryToText(bytes).toStdString(), expected.toStdString());
    EXPECT_EQ(ObjectTextToBinary(expected), bytes);

    TMemoryStream in(bytes), text;
    ObjectBinaryToText(in, text);
    EXPECT_EQ(text.Data(), expected.toUtf8());
    // Writing the text leaves the stream's position at its end, so it is rewound before the text
    // is read back.
    text.SetPosition(0);
    TMemoryStream back;
    ObjectTextToBinary(text, back);
    EXPECT_EQ(back.Data(), bytes);
}

TEST(ObjectText, EveryConstructSurvivesTextToBinaryToText)
{
    const QString x48(48, 'x'), x32(32, 'x');
    // Equality is only reached if this text is already spelled the way the converter writes it:
    // the header forms, the split and joined caption, the list and collection layout, and the 33
    // binary bytes broken after 32.
    const QString text = Lines({
        "inline Root: TFixture [3]",
        "  Count = -70000",
        "  Big = 1099511627776",
        "  Ratio = -0.1",
        "  Huge = 1e+300",
        "  Whole = 100.0",
        "  Caption =",
        "    'Gr'#252#223'e ''quoted'''#13#10'" + x48 + "' +",
        "    '" + x32 + "'",
        "  Wide = 'a'#8364#55357#56832",
        "  Empty = ''",
        "  Items = (",
        "    'one'",
        "    ''",
        "    (",
        "      1",
        "      2.5d",
        "      nil)",
        "    True",
        "    False",
        "    Null)",
        "  Data = <",
        "    item",
        "      A = 1",
        "      Sub.Ref = Other.Thing",
        "    end",
        "    item [2]",
        "      B = [x, y]",
        "    end>",
        "  EmptyCollection = <>",
        "  EmptyList = ()",
        "  EmptySet = []",
        "  EmptyBinary = {}",
        "  Bin = {",
        "    000102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E1F",
        "    FF}",
        "  inherited Child: TFixture",
        "    object TFixture",
        "    end",
        "  end",
        "end",
    });
    const QByteArray bytes = ObjectTextToBinary(text);
    EXPECT_EQ(ObjectBinaryToText(bytes).toStdString(), text.toStdString());
}

TEST(ObjectText, BinaryToTextToBinaryKeepsTheBytes)
{
    TFixture f(nullptr);
    f.SetName("Rich");
    // -(2^50) needs the 64-bit property.
    f.SetBig(-(int64_t(1) << 50));
    f.SetCaption(QString::fromUtf8("\xe2\x82\xac ") + QString(200, 'q'));
    f.SetRatio(1e-7);
    // An apostrophe letter must be quoted in the text and still come back as the same bytes.
    f.SetLetter(u'\'');
    f.Font()->SetStyle(fsItalic | fsStrikeOut);
    f.Font()->SetColor(0x12345678);
    f.Items = {"a", QString(70, 'b')};
    f.Blob = QByteArray(100, '\xAB');
    // The kid is owned by f, so Kids() is not empty and it is written through the "Kids" binary
    // property.
    auto* kid = new TFixture(&f);
    kid->SetName("Kid");
    kid->SetOptions(0b111);
    const QByteArray bytes = Write(f);
    const QString text = ObjectBinaryToText(bytes);
    // On a mismatch the text is printed as well.
    EXPECT_EQ(ObjectTextToBinary(text), bytes) << text.toStdString();
}

TEST(ObjectText, ParserErrorsGiveTheLine)
{
    struct Case {
        QString Text;
        const char* Message;
    };
    // A null Message accepts any EParserError and checks only that one is thrown.
    const Case cases[] = {
        {"objekt A: TFixture\r\nend", "'object' expected on line 1"},
        {"object A: TFixture\r\n  Count 5\r\nend", "'=' expected on line 2"},
        {"object A: TFixture\r\n  Caption = 'abc\r\nend", "Unterminated string on line 2"},
        {"object A: TFixture\r\n  Bin = {\r\n    0G}\r\nend", "Invalid binary value on line 3"},
        {"object A: TFixture\r\n  Bin = {\r\n    012}\r\nend", "Invalid binary value on line 3"},
        {"object A: TFixture\r\n\r\n  X = 1 + 2\r\nend", "Identifier expected on line 3"},
        {"object A: TFixture\r\n  X = (1\r\n", "Invalid property value on line 3"},
        {"object A: TFixture\r\n  X = #70000\r\nend", "Invalid character code on line 2"},
        {"object A: TFixture\r\n  X = 99999999999999999999\r\nend", "Integer overflow: 99999999999999999999 on line 2"},
        {QString::fromUtf8("object A: TFixture\r\n  X = \xc3\xa9\r\nend"), "Invalid character #233 on line 2"},
        {"object A: TFixture\r\n  X = [a b]\r\nend", "']' expected on line 2"},
        {"object A: TFixture\r\n  X = <\r\n    thing\r\n  >\r\nend", "'item' expected on line 3"},
        {"object A: TFixture\r\n  X = " + QString(100, '(') + "\r\nend", "Lists nested more than 64 levels deep on line 2"},
        {"object A: TFixture\r\n  X = " + QString(300, 'a') + "\r\nend", nullptr},
        {"", "'object' expected on line 1"},
    };
    for (const Case& c : cases) {
        try {
            ObjectTextToBinary(c.Text);
            // Reached only when nothing was thrown; any exception other than EParserError leaves
            // the test as a failure.
            ADD_FAILURE() << "accepted: " << c.Text.toStdString();
        } catch (const EParserError& e) {
            if (c.Message) {
                EXPECT_EQ(e.Message().toStdString(), c.Message);
            }
        }
    }
    // 100 nested object headers with no end must still end in an EParserError.
    QString deep;
    for (int i = 0; i < 100; ++i)
        deep += "object A: TFixture\r\n";
    EXPECT_THROW(ObjectTextToBinary(deep), EParserError);
}

TEST(ObjectText, NamesThatTheTextCannotHoldAreRejected)
{
    // S prefixes each name with its length byte. "F" is the object's name.
    const QByteArray head = QByteArray("TPF0") + S("TFixture") + S("F");
    const QByteArray end("\0\0", 2);
    // The identifier "ab" converts, while "a b", a name "1x" and a class "T X" are refused, since
    // the text could not read them back as written.
    EXPECT_NO_THROW(ObjectBinaryToText(head + S("Kind") + '\x07' + S("ab") + end));
    EXPECT_THROW(ObjectBinaryToText(head + S("Kind") + '\x07' + S("a b") + end), EReadError);
    EXPECT_THROW(ObjectBinaryToText(head + S("1x") + "\x02\x01" + end), EReadError);
    EXPECT_THROW(ObjectBinaryToText(head + S("Kind") + "\x0B" + S("a-b") + '\0' + end), EReadError);
    EXPECT_THROW(ObjectBinaryToText(QByteArray("TPF0") + S("T X") + S("F") + end), EReadError);
}

TEST(ObjectText, ParserTokens)
{
    TParser p("Font.Name = 'a'#39'b' -12 $1F 2.5e3 1.5d {0A}");
    // The symbol comparison ignores case: "font" matches Font.
    EXPECT_TRUE(p.TokenSymbolIs("font"));
    EXPECT_EQ(p.NextToken(), '.');
    EXPECT_EQ(p.NextToken(), TParser::toSymbol);
    EXPECT_EQ(p.NextToken(), '=');
    EXPECT_EQ(p.NextToken(), TParser::toString);
    // 'a', #39 and 'b' join into one string token.
    EXPECT_EQ(p.TokenString(), "a'b");
    EXPECT_EQ(p.NextToken(), TParser::toInteger);
    EXPECT_EQ(p.TokenInt(), -12);
    EXPECT_EQ(p.NextToken(), TParser::toInteger);
    // $1F is hexadecimal for 31.
    EXPECT_EQ(p.TokenInt(), 31);
    EXPECT_EQ(p.NextToken(), TParser::toFloat);
    EXPECT_EQ(p.TokenFloat(), 2500.0);
    EXPECT_EQ(p.FloatType(), 0);
    EXPECT_EQ(p.NextToken(), TParser::toFloat);
    // A trailing d is kept as the float type; 2.5e3 had none, so its type is 0.
    EXPECT_EQ(p.FloatType(), 'd');
    EXPECT_EQ(p.NextToken(), '{');
    // After '{', HexToBinary reads the digits up to '}', which is why the token that follows is
    // EOF.
    EXPECT_EQ(p.HexToBinary(), QByteArray("\x0A"));
    EXPECT_EQ(p.Token(), TParser::toEOF);
}
