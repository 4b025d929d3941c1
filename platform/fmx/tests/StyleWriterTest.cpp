/*
 * Tests the style text writer on trees read by ParseStyleText or built by hand. Properties are
 * written in the schema's order rather than the text's, and values equal to their defaults are
 * left out. Binary data is wrapped and non-ASCII text is escaped, so the output is plain ASCII.
 * Reading and writing again must reproduce the same tree and the same text, and Equals must
 * compare effective values rather than what was written.
 */
#include "Fixture.h"
#include "fmx/StyleText.h"
#include "TestPrint.h"

#include <gtest/gtest.h>

TEST(StyleWriter, WritesSchemaOrderWithoutDefaults)
{
    // Visible = True and the first point's Color = claBlack are defaults, so the expected text
    // below drops them but keeps HitTest = False.
    const auto root = ParseStyleText("object Book: TStyleContainer\r\n"
                                     "  object TRectangle\r\n"
                                     "    Stroke.Kind = None\r\n"
                                     "    Visible = True\r\n"
                                     "    Fill.Gradient.Points = <\r\n"
                                     "      item\r\n"
                                     "        Offset = 0.5\r\n"
                                     "        Color = claBlack\r\n"
                                     "      end\r\n"
                                     "      item\r\n"
                                     "        Color = xFF102030\r\n"
                                     "      end>\r\n"
                                     "    HitTest = False\r\n"
                                     "    StyleName = 'panel''s'\r\n"
                                     "    Align = Client\r\n"
                                     "    object TPath\r\n"
                                     "      Data.Path = {0200000000000000000000000000000001000000\r\n"
                                     "                   0000803F0000803F}\r\n"
                                     "    end\r\n"
                                     "  end\r\n"
                                     "end\r\n");
    // The 28 bytes of path data fit on one line. The opening brace ends its own line and the
    // closing brace follows the last hex digit.
    EXPECT_EQ(WriteStyleText(*root), "object Book: TStyleContainer\r\n"
                                     "  object TRectangle\r\n"
                                     "    StyleName = 'panel''s'\r\n"
                                     "    Align = Client\r\n"
                                     "    HitTest = False\r\n"
                                     "    Fill.Gradient.Points = <\r\n"
                                     "      item\r\n"
                                     "        Offset = 0.5\r\n"
                                     "      end\r\n"
                                     "      item\r\n"
                                     "        Color = xFF102030\r\n"
                                     "      end>\r\n"
                                     "    Stroke.Kind = None\r\n"
                                     "    object TPath\r\n"
                                     "      Data.Path = {\r\n"
                                     "        02000000000000000000000000000000010000000000803F0000803F}\r\n"
                                     "    end\r\n"
                                     "  end\r\n"
                                     "end\r\n");
}

TEST(StyleWriter, WrapsBinaryDataAfterThirtyTwoBytes)
{
    TFmxObject image("TImage");
    TCollectionItem item(*TStyleSchema::Instance().FindItemClass("TFixedBitmapItem"));
    // 8 header bytes plus 30 more make 38. The first line holds 32 bytes as 64 hex digits, and the
    // remaining 6 bytes become the 12 digits of the second line.
    QByteArray png("\x89PNG\r\n\x1A\n", 8);
    png += QByteArray(30, '\xAB');
    item.SetValue("PNG", TStyleValue::Binary(png));
    image.SetValue("MultiResBitmap", TStyleValue::Collection({item}));
    EXPECT_EQ(WriteStyleText(image), "object TImage\r\n"
                                     "  MultiResBitmap = <\r\n"
                                     "    item\r\n"
                                     "      PNG = {\r\n"
                                     "        89504E470D0A1A0AABABABABABABABABABABABABABABABABABABABABABABABAB\r\n"
                                     "        ABABABABABAB}\r\n"
                                     "    end>\r\n"
                                     "end\r\n");
}

TEST(StyleWriter, TextIsAsciiWhateverTheStrings)
{
    TFmxObject text("TText");
    const QString value = QString::fromUtf16(u"tab\there, caf\u00E9, \u4E2D, \U0001F600, ''");
    text.SetValue("Text", TStyleValue::String(value));
    const QString written = WriteStyleText(text);
    // Tab, é and the CJK character become #9, #233 and #20013 outside the quotes. The character
    // beyond 16 bits is written as its two UTF-16 code units, #55357#56832, and each quote inside
    // the string is doubled.
    EXPECT_EQ(written, "object TText\r\n"
                       "  Text = 'tab'#9'here, caf'#233', '#20013', '#55357#56832', '''''\r\n"
                       "end\r\n");
    // Strict reading turns the codes back into the same string, surrogate pair included.
    const auto back = ParseStyleText(written, TStyleReadMode::Strict);
    EXPECT_EQ(back->GetString("Text"), value);
}

// Reading what the writer wrote gives the same tree, and writing that again the same text.
TEST(StyleWriter, WrittenTextIsAFixedPoint)
{
    const auto first = ParseStyleText(ReadFixture("ExportLines.style"), TStyleReadMode::Strict);
    const QString text = WriteStyleText(*first);
    // The second read is strict, so anything the writer emits must be known to the schema.
    const auto second = ParseStyleText(text, TStyleReadMode::Strict);
    EXPECT_TRUE(second->Equals(*first));
    EXPECT_EQ(WriteStyleText(*second), text);

    // Equals sees a changed value, name or child.
    second->Child(1).SetValue("StyleName", TStyleValue::String("other"));
    EXPECT_FALSE(second->Equals(*first));
}

TEST(StyleWriter, EqualsComparesEffectiveValues)
{
    // Both lines of a match their defaults, so a equals b, which sets nothing.
    const auto a = ParseStyleText("object TLayout\r\n  Visible = True\r\n  Margins.Left = 0\r\nend");
    const auto b = ParseStyleText("object TLayout\r\nend");
    EXPECT_TRUE(a->Equals(*b));
    const auto c = ParseStyleText("object TLayout\r\n  Margins.Top = 1\r\nend");
    EXPECT_FALSE(a->Equals(*c));
    // An object name alone is enough to make two otherwise empty objects unequal.
    const auto d = ParseStyleText("object L: TLayout\r\nend");
    EXPECT_FALSE(b->Equals(*d));
}
