// Decoding of 8-bit text and of text behind byte-order marks, on exact bytes, through each
// reader that shares it.
#include "rtl/SysUtils.h"

#include "rtl/Classes.h"
#include "rtl/Parser.h"
#include "rtl/StringList.h"

#include <gtest/gtest.h>

namespace {

// The code points of Windows-1252 bytes 0x80..0x9F, the unassigned five as their own value.
const char16_t HighHalf[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                               0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                               0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                               0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char16_t CodePoint(uint8_t byte) { return byte >= 0x80 && byte < 0xA0 ? HighHalf[byte - 0x80] : char16_t(byte); }

QString Units(std::initializer_list<char16_t> units)
{
    QString s;
    for (char16_t u : units)
        s.append(QChar(u));
    return s;
}

} // namespace

TEST(SysUtils, EveryAnsiByteReadsAsItsCodePointAndWritesBack)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = SysUtils::FromAnsi(all);
    ASSERT_EQ(text.size(), 256);
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(text[b].unicode(), CodePoint(uint8_t(b))) << "byte " << b;
    EXPECT_EQ(SysUtils::ToAnsi(text), all);
    EXPECT_TRUE(SysUtils::IsAnsiRepresentable(text));
    EXPECT_EQ(SysUtils::ToAnsi(Units({0x20AC, 0x0080, 0x4E2D})), QByteArray("\x80??"));
}

// A byte of the code page's own half at every place of runs of several lengths: at the start,
// inside, at the end, in and after whole eight-byte groups.
TEST(SysUtils, AnsiHighBytesAreFoundWhereverTheyStand)
{
    for (int length : {1, 7, 8, 9, 15, 16, 17, 31}) {
        for (int at = 0; at < length; ++at) {
            QByteArray bytes(length, 'x');
            bytes[at] = char(0x99);
            QString expected(length, u'x');
            expected[at] = QChar(char16_t(0x2122));
            EXPECT_EQ(SysUtils::FromAnsi(bytes), expected) << length << " " << at;
        }
    }
    // Latin-1 bytes beside them are taken in bulk: only 0x80..0x9F change.
    EXPECT_EQ(SysUtils::FromAnsi(QByteArray("\xE9\x80\xA0\x9F\xFF\x7F\0!", 8)),
              Units({0xE9, 0x20AC, 0xA0, 0x0178, 0xFF, 0x7F, 0x00, u'!'}));
    EXPECT_EQ(SysUtils::FromAnsi(QByteArray()), QString());
}

TEST(SysUtils, TextDecodesAsItsByteOrderMarkSays)
{
    struct Case {
        const char* Name;
        QByteArray Bytes;
        QString Text;
    };
    const QString e = Units({0xE9});
    const Case cases[] = {
        {"UTF-8", QByteArray("\xEF\xBB\xBF" "a\xC3\xA9\xE2\x82\xAC"), "a" + e + Units({0x20AC})},
        {"UTF-8 mark alone", QByteArray("\xEF\xBB\xBF"), ""},
        {"UTF-8 invalid", QByteArray("\xEF\xBB\xBF" "a\xC3(\xFF"), Units({u'a', 0xFFFD, u'(', 0xFFFD})},
        {"UTF-8 cut in a character", QByteArray("\xEF\xBB\xBF" "a\xE2\x82"), Units({u'a', 0xFFFD, 0xFFFD})},
        {"UTF-16LE", QByteArray("\xFF\xFE" "a\0\xE9\0\xAC\x20", 8), "a" + e + Units({0x20AC})},
        {"UTF-16LE odd length", QByteArray("\xFF\xFE" "a\0b", 5), "a"},
        {"UTF-16LE mark alone", QByteArray("\xFF\xFE"), ""},
        {"UTF-16LE mark and one byte", QByteArray("\xFF\xFE" "a"), ""},
        {"UTF-16LE surrogate pair", QByteArray("\xFF\xFE\x3D\xD8\x00\xDE", 6), Units({0xD83D, 0xDE00})},
        {"UTF-16BE", QByteArray("\xFE\xFF\0a\0\xE9\x20\xAC", 8), "a" + e + Units({0x20AC})},
        {"UTF-16BE odd length", QByteArray("\xFE\xFF\0a\0", 5), "a"},
        {"no mark", QByteArray("a\x80\xE9\x9F"), "a" + Units({0x20AC, 0xE9, 0x0178})},
        {"no mark, UTF-8 bytes", QByteArray("\xC3\xA9"), Units({0xC3, 0xA9})},
        {"part of a UTF-8 mark", QByteArray("\xEF\xBB" "a"), Units({0xEF, 0xBB, u'a'})},
        {"part of a UTF-16 mark", QByteArray("\xFF" "a"), Units({0xFF, u'a'})},
        {"empty", QByteArray(), ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SysUtils::DecodeText(c.Bytes), c.Text) << c.Name;
        EXPECT_EQ(SysUtils::DecodeByteOrderMark(c.Bytes).has_value(),
                  c.Bytes.startsWith("\xEF\xBB\xBF") || c.Bytes.startsWith("\xFF\xFE") || c.Bytes.startsWith("\xFE\xFF"))
            << c.Name;
    }
}

// The readers that share the decoding: string lists, string streams, and the component text
// reader, which takes text without a mark as UTF-8 when it is valid UTF-8.
TEST(SysUtils, ReadersShareTheDecoding)
{
    const QByteArray ansi("a\x80\xE9\r\n\x9F");
    const QString text = "a" + Units({0x20AC, 0xE9}) + "\r\n" + Units({0x0178});
    TStringList list;
    TMemoryStream stream(ansi);
    list.LoadFromStream(stream);
    EXPECT_EQ(list.Items(), QStringList({"a" + Units({0x20AC, 0xE9}), Units({0x0178})}));

    TStringStream strings(text, TStringStream::Encoding::ANSI);
    EXPECT_EQ(strings.Data(), ansi);
    EXPECT_EQ(strings.DataString(), text);

    struct Case {
        const char* Name;
        QByteArray Bytes;
        QString Text;
    };
    const Case cases[] = {
        {"UTF-8 without a mark", QByteArray("a\xC3\xA9"), "a" + Units({0xE9})},
        {"invalid UTF-8: 8-bit text", QByteArray("a\xC3\xA9\x80"), "a" + Units({0xC3, 0xA9, 0x20AC})},
        {"cut UTF-8: 8-bit text", QByteArray("a\xC3"), "a" + Units({0xC3})},
        {"UTF-8 after its mark", QByteArray("\xEF\xBB\xBF\xC3\xA9"), Units({0xE9})},
        {"UTF-16LE", QByteArray("\xFF\xFE" "a\0", 4), "a"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TParser::DecodeText(c.Bytes), c.Text) << c.Name;
}
