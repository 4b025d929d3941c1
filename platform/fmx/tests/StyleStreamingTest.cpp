#include "fmx/StyleStreaming.h"
#include "TestPrint.h"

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
