#include "Fixture.h"
#include "fmx/StyleStreaming.h"
#include "TestPrint.h"
#include "rtl/Streaming.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class StyleStreaming : public ::testing::Test {
protected:
    void SetUp() override { TStyleStreaming::SetSupportedPlatformHook(nullptr); }
    void TearDown() override { TStyleStreaming::SetSupportedPlatformHook(nullptr); }
};

QByteArray StyleFor(const QString& platformTarget)
{
    return ("object TStyleContainer\r\n"
            "  object TStyleDescription\r\n"
            "    PlatformTarget = '" + platformTarget + "'\r\n"
            "  end\r\n"
            "end\r\n").toLatin1();
}

std::unique_ptr<TFmxObject> Load(const QByteArray& bytes)
{
    TMemoryStream stream(bytes);
    return TStyleStreaming::LoadFromStream(stream);
}

} // namespace

TEST_F(StyleStreaming, PlatformTargetsWithoutAndWithHook)
{
    struct Case {
        const char* Target;
        bool Loads;
    } withoutHook[] = {
        {"", true}, {"[MSWINDOWS]", true}, {"[msWindows][MODERN]", true}, {"[MACOS][MSWINDOWS]", true},
        {"[IOS]", false}, {"[ANDROID]", false}, {"[MSWINDOWS", false},
    };
    for (const Case& c : withoutHook) {
        if (c.Loads)
            EXPECT_TRUE(Load(StyleFor(c.Target))) << c.Target;
        else
            EXPECT_THROW(Load(StyleFor(c.Target)), EFilerError) << c.Target;
    }

    QStringList asked;
    TStyleStreaming::SetSupportedPlatformHook([&](const QString& target) {
        asked << target;
        return target == "[IOS]";
    });
    EXPECT_TRUE(Load(StyleFor("[IOS]")));
    EXPECT_THROW(Load(StyleFor("[MSWINDOWS]")), EFilerError); // the hook replaces the default test
    EXPECT_TRUE(Load(StyleFor("")));                           // an empty target is not tested
    EXPECT_TRUE(Load("object TStyleContainer\r\nend"));       // nor a style without description
    EXPECT_EQ(asked, (QStringList{"[IOS]", "[MSWINDOWS]"}));
}

TEST_F(StyleStreaming, EmptyBinaryAndForeignContent)
{
    EXPECT_THROW(Load(""), EReadError);
    EXPECT_THROW(Load(" \r\n\t"), EReadError);
    EXPECT_THROW(Load("\xEF\xBB\xBF"), EReadError);
    EXPECT_THROW(Load(QByteArray("TPF0\x0FTStyleContainer\0\0", 20)), EReadError);
    EXPECT_EQ(Load("PNG data"), nullptr);
    EXPECT_EQ(Load("objects"), nullptr);
    EXPECT_THROW(Load("object TStyleContainer\r\n"), EParserError);
}

TEST_F(StyleStreaming, ReadsFromThePositionInTheSystemCodePage)
{
    TMemoryStream stream("HEADER"
                         "object TText\r\n  Text = 'caf\xE9 \x80'\r\nend\r\n");
    stream.SetPosition(6);
    const auto style = TStyleStreaming::LoadFromStream(stream);
    ASSERT_TRUE(style);
    EXPECT_EQ(style->GetString("Text"), QString::fromUtf16(u"caf\u00E9 \u20AC"));
    EXPECT_EQ(stream.Position(), stream.Size());

    EXPECT_EQ(Load("\xEF\xBB\xBFobject TText\r\n  Text = 'caf\xC3\xA9'\r\nend")->GetString("Text"), QString::fromUtf16(u"caf\u00E9"));
}

TEST_F(StyleStreaming, SavesTheTextFormAtThePosition)
{
    const auto style = Load("object TStyleContainer\r\n  object TLayout\r\n    StyleName = 'a'\r\n  end\r\nend");
    TMemoryStream out;
    out.WriteBytes("xy");
    TStyleStreaming::SaveToStream(*style, out, TStyleFormat::Text);
    EXPECT_EQ(out.Data(), "xyobject TStyleContainer\r\n  object TLayout\r\n    StyleName = 'a'\r\n  end\r\nend\r\n");
    EXPECT_THROW(TStyleStreaming::SaveToStream(*style, out, TStyleFormat::Binary), EStreamError);
    EXPECT_THROW(TStyleStreaming::SaveToStream(*style, out, TStyleFormat::Indexed), EStreamError);
}

TEST_F(StyleStreaming, StrictModeRefusesWhatLenientModeSkips)
{
    const QByteArray text = "object TStyleContainer\r\n  object TLayout\r\n    Glow = 1\r\n  end\r\nend";
    TMemoryStream lenient(text), strict(text);
    EXPECT_TRUE(TStyleStreaming::LoadFromStream(lenient));
    EXPECT_THROW(TStyleStreaming::LoadFromStream(strict, TStyleReadMode::Strict), EParserError);
}

// The binary component form of a style (the run-time library's converter makes it from the
// text) loads to the same tree as the text, with the same platform test.
TEST_F(StyleStreaming, BinaryFormLoadsLikeItsText)
{
    // The lines as the export writes them, and as the style streaming writes them again.
    const QString exportLines = ReadFixture("ExportLines.style");
    const auto fromText = ParseStyleText(exportLines);
    const QString written = WriteStyleText(*fromText);
    for (const QString& text : {exportLines, written}) {
        const QByteArray binary = ObjectTextToBinary(text);
        ASSERT_TRUE(binary.startsWith("TPF0"));
        TMemoryStream stream("HEADER" + binary);
        stream.SetPosition(6);
        const auto fromBinary = TStyleStreaming::LoadFromStream(stream, TStyleReadMode::Strict);
        ASSERT_TRUE(fromBinary);
        EXPECT_TRUE(fromBinary->Equals(*fromText));
        if (text == written) {
            EXPECT_EQ(WriteStyleText(*fromBinary), written);
        }
    }

    EXPECT_THROW(Load(ObjectTextToBinary(QString::fromLatin1(StyleFor("[IOS]")))), EFilerError);
    TStyleStreaming::SetSupportedPlatformHook([](const QString&) { return true; });
    EXPECT_TRUE(Load(ObjectTextToBinary(QString::fromLatin1(StyleFor("[IOS]")))));
    // A float written as a double (vaDouble) reads like one written as an extended.
    TMemoryStream doubles;
    TWriter writer(doubles);
    writer.WriteSignature();
    writer.WritePrefix(0, 0);
    writer.WriteStr("TLayout");
    writer.WriteStr("");
    writer.WriteStr("Width");
    writer.WriteDouble(12.5);
    writer.WriteListEnd();
    writer.WriteListEnd();
    const auto layout = Load(doubles.Data());
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->GetFloat("Width"), 12.5);
    // A root of a class the style streaming does not know yields no style, as in the text.
    EXPECT_EQ(Load(ObjectTextToBinary("object TForm1\r\nend")), nullptr);
}

// Damaged binary data gives a read error that says so; nothing crashes and no length read
// from the data is allocated before it is checked against what the stream holds.
TEST_F(StyleStreaming, DamagedBinaryFormsRaiseReadErrors)
{
    const QByteArray header("TPF0\x07TLayout\x00", 13);
    const QByteArray end("\x00\x00", 2);
    struct Case {
        const char* Name;
        QByteArray Bytes;
    } cases[] = {
        {"signature only", "TPF0"},
        {"no end of children", header + QByteArray(1, 0)},
        {"binary value longer than the stream", header + QByteArray("\x03Tag\x0A\xF0\xFF\xFF\x7F", 9) + end},
        {"string longer than the stream", header + QByteArray("\x03Tag\x0C\xF0\xFF\xFF\x7F", 9) + end},
        {"unknown value type", header + QByteArray("\x03Tag\x63", 5) + end},
        {"objects nested too deeply", [&] {
             QByteArray b = "TPF0";
             for (int i = 0; i < 100; ++i)
                 b += QByteArray("\x07TLayout\x00\x00", 10);
             return b + QByteArray(200, 0);
         }()},
        {"lists nested too deeply", header + "\x03Tag" + QByteArray(100, 1) + QByteArray(100, 0) + end},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        try {
            Load(c.Bytes);
            ADD_FAILURE() << "loaded";
        } catch (const EReadError& e) {
            EXPECT_TRUE(e.Message().startsWith("The binary style is damaged: ")) << e.Message().toStdString();
        }
    }

    // Every truncation of a whole style fails; a changed byte anywhere loads or fails cleanly.
    const QByteArray binary = ObjectTextToBinary(ReadFixture("ExportLines.style"));
    for (qsizetype n = 4; n < binary.size(); n += 3)
        EXPECT_THROW(Load(binary.left(n)), Exception) << n;
    for (qsizetype at = 4; at < binary.size(); at += 5) {
        QByteArray changed = binary;
        changed[at] = char(changed[at] ^ 0xA5);
        try {
            Load(changed);
        } catch (const Exception&) {
        }
    }
}

// A file stream's bytes are read into memory, a memory stream's are read where they are: from
// either, at the same position, every form of a style loads alike and the stream ends at its end.
TEST_F(StyleStreaming, FileAndMemoryStreamsLoadAlike)
{
    const QString text = "object TStyleContainer\r\n  object TText\r\n    Text = 'caf\u00E9'\r\n  end\r\nend\r\n";
    QByteArray utf16("\xFF\xFE", 2);
    utf16 += QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    struct Case {
        const char* Name;
        QByteArray Bytes;
        const char* Outcome; // the text's line, the error or "no style"
    } cases[] = {
        {"Windows-1252", text.toLatin1(), "    Text = 'caf'#233"},
        {"UTF-8", "\xEF\xBB\xBF" + text.toUtf8(), "    Text = 'caf'#233"},
        {"UTF-16", utf16, "    Text = 'caf'#233"},
        {"binary", ObjectTextToBinary(text), "    Text = 'caf'#233"},
        {"blank", " \r\n", "The style stream is empty"},
        {"blank UTF-16", QByteArray("\xFF\xFE \0", 4), "The style stream is empty"},
        {"foreign", "PNG", "no style"},
        {"syntax error", "object TText\r\n  Text = 'x\r\nend", "Line 2: Unterminated string"},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString fileName = dir.filePath("style");
        {
            TFileStream file(fileName, fmCreate);
            file.WriteBytes("HDR" + c.Bytes);
        }
        TFileStream file(fileName, fmOpenRead);
        TMemoryStream memory("HDR" + c.Bytes);
        QStringList outcomes;
        for (TStream* stream : {static_cast<TStream*>(&file), static_cast<TStream*>(&memory)}) {
            stream->SetPosition(3);
            try {
                const auto style = TStyleStreaming::LoadFromStream(*stream);
                outcomes << (style ? WriteStyleText(*style) : QString("no style"));
            } catch (const Exception& e) {
                outcomes << e.Message();
            }
            EXPECT_EQ(stream->Position(), stream->Size());
        }
        EXPECT_EQ(outcomes[0], outcomes[1]);
        EXPECT_TRUE(outcomes[0].split("\r\n").contains(c.Outcome)) << outcomes[0].toStdString();
    }
}
