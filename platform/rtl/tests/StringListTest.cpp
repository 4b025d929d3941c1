/*
 * Checks how TStringList saves and loads through memory streams. Saving writes CR LF after each
 * line, in Windows-1252 by default and with no mark, or in UTF-8 behind its mark on request.
 * Loading decodes by the byte-order mark and starts at the stream's position. Setting text splits
 * at every kind of line break, and bad indexes throw EListError.
 */
#include "rtl/StringList.h"

#include "rtl/Classes.h"

#include <gtest/gtest.h>

TEST(StringList, SavesLinesWithCrLfAndNoByteOrderMark)
{
    TStringList list;
    list.Add("MasterStyle");
    TMemoryStream s;
    list.SaveToStream(s);
    EXPECT_EQ(s.Data(), QByteArray("MasterStyle\r\n"));
    // 11 characters plus CR LF, with no byte-order mark before them.
    EXPECT_EQ(s.Size(), 13);

    TStringList empty;
    TMemoryStream e;
    empty.SaveToStream(e);
    // An empty list writes not even a line break.
    EXPECT_EQ(e.Size(), 0);

    TStringList ansi;
    ansi.Add(QString::fromUtf8("\xe2\x82\xac" "5")); // the euro sign is 0x80 in Windows-1252
    TMemoryStream a;
    ansi.SaveToStream(a);
    EXPECT_EQ(a.Data(), QByteArray("\x80" "5\r\n"));

    TMemoryStream u;
    ansi.SaveToStream(u, TStringList::TEncoding::UTF8);
    EXPECT_EQ(u.Data(), QByteArray("\xEF\xBB\xBF\xE2\x82\xAC" "5\r\n"));
}

TEST(StringList, LoadHonoursByteOrderMarks)
{
    struct Case {
        QByteArray Bytes;
        QStringList Lines;
    };
    const QString e = QString::fromUtf8("\xc3\xa9"); // e acute
    const Case cases[] = {
        {QByteArray("\xEF\xBB\xBF" "a\xC3\xA9\r\nb"), {"a" + e, "b"}},
        {QByteArray("\xFF\xFE" "a\0\xE9\0\r\0\n\0b\0", 12), {"a" + e, "b"}},
        {QByteArray("\xFE\xFF\0a\0\xE9\0\n", 8), {"a" + e}},
        {QByteArray("a\xE9\r\nb"), {"a" + e, "b"}}, // no mark: Windows-1252
        {QByteArray("\x80"), {QString::fromUtf8("\xe2\x82\xac")}},
        {QByteArray("\x81\x9F\xA0"), {QString(QChar(0x81)) + QChar(0x178) + QChar(0xA0)}}, // unassigned 0x81 stays
        {QByteArray(), {}},
    };
    for (const Case& c : cases) {
        TMemoryStream s(c.Bytes);
        TStringList list;
        // "old" is there first, to show that loading replaces the contents.
        list.Add("old");
        list.LoadFromStream(s);
        EXPECT_EQ(list.Items(), c.Lines) << c.Bytes.toHex().toStdString();
    }
}

TEST(StringList, LoadReadsFromThePosition)
{
    TMemoryStream s(QByteArray("skipMasterStyle\r\n"));
    // Position 4 skips "skip".
    s.SetPosition(4);
    TStringList list;
    list.LoadFromStream(s);
    EXPECT_EQ(list.Items(), QStringList({"MasterStyle"}));
}

TEST(StringList, TextSplitsAtEveryLineBreak)
{
    struct Case {
        QString Text;
        QStringList Lines;
    };
    // A final line break adds no empty line, while "a\r\n\r\n" adds exactly one.
    const Case cases[] = {
        {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        {"a\r\n", {"a"}},
        {"a\r\n\r\n", {"a", ""}},
        {"\n", {""}},
        {"", {}},
    };
    for (const Case& c : cases) {
        TStringList list;
        list.SetText(c.Text);
        EXPECT_EQ(list.Items(), c.Lines) << c.Text.toStdString();
    }
    TStringList list;
    list.SetText("x\ny");
    // Text ends every line with CR LF, the last one included.
    EXPECT_EQ(list.Text(), "x\r\ny\r\n");
}

TEST(StringList, IndexErrorsAndCaseInsensitiveSearch)
{
    TStringList list;
    list.Add("Alpha");
    list.Insert(0, "beta");
    // Insert at 0 moved Alpha to index 1, and the search ignores case.
    EXPECT_EQ(list.IndexOf("ALPHA"), 1);
    EXPECT_EQ(list.IndexOf("gamma"), -1);
    EXPECT_THROW(list.Strings(2), EListError);
    EXPECT_THROW(list.Insert(3, "x"), EListError);
    EXPECT_THROW(list.Delete(-1), EListError);
    // Deleting index 0 removes "beta", leaving Alpha first.
    list.Delete(0);
    EXPECT_EQ(list[0], "Alpha");
}
