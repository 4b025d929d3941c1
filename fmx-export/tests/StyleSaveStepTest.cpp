/*
 * Tests SaveFireMonkeyStyle, which reads a list of style-text lines, writes the style streaming's
 * own rendering of them to a stream and returns whether it did. Each test goes through Save, which
 * captures standard output together with the result and, for a memory stream, the bytes written.
 * The cases check that the rendering differs from the input and that empty, malformed or non-style
 * input fails and leaves the target unchanged. They also cover unknown classes, non-ASCII names,
 * stream write errors and the platform hook that a save for another target leaves behind. The
 * fixture clears that global hook around every test.
 */
#include "fmx-export/StyleSaveStep.h"
#include "rtl/SaveFileStream.h"
#include "rtl/tests/FileSizeLimit.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>

// Lets googletest print a QString in failure messages as its quoted text.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

// Copies the lines into the TStringList form that SaveFireMonkeyStyle takes.
TStringList Lines(const QStringList& lines)
{
    TStringList list;
    for (const QString& line : lines)
        list.Add(line);
    return list;
}

// A style as the export writes it: indentation as it comes, properties in its own order.
QStringList StyleLines(const QString& platformTarget, const QString& title = "Sample")
{
    // The input is not in the rendering's own form: MobilePlatform is False, "Margins.Left= 1" has
    // no space before "=", StyleName comes after a property, and Font.Size is set. The test at the
    // top shows how each of these is rewritten.
    return {"object TStyleContainer",
            "  object TStyleDescription",
            "    StyleName = 'Description'",
            "    Title = '" + title + "'",
            "    MobilePlatform = False",
            "    PlatformTarget = '" + platformTarget + "'",
            "  end",
            "  object TLayout",
            "    StyleName = 'buttonstyle'",
            "    object TButtonStyleTextObject",
            "      Margins.Left= 1",
            "      StyleName = 'text'",
            "      Font.Size = 12",
            "    end",
            "  end",
            "end"};
}

struct Saved {
    // The value SaveFireMonkeyStyle returned.
    bool Result;
    QByteArray Bytes;  // what reached the stream
    QString Output;    // standard output
};

// Saves into any stream. Bytes stays empty here, and only the memory-stream overload below fills
// it.
Saved Save(const QStringList& lines, TStream& stream)
{
    // Capture must start before the call so that the "Error reading style" line the save step
    // prints lands in Output rather than on the console.
    testing::internal::CaptureStdout();
    const bool result = SaveFireMonkeyStyle(Lines(lines), stream);
    return {result, {}, QString::fromStdString(testing::internal::GetCapturedStdout())};
}

Saved Save(const QStringList& lines)
{
    TMemoryStream stream;
    Saved s = Save(lines, stream);
    // Reads the memory stream's contents only after the save has finished.
    s.Bytes = stream.Data();
    return s;
}

class SaveStep : public ::testing::Test {
protected:
    // The supported-platform hook is global and a save for another platform changes it (see the
    // test for other platforms), so it is reset both before and after each test to keep tests
    // independent of their order.
    void SetUp() override { TStyleStreaming::SetSupportedPlatformHook(nullptr); }
    void TearDown() override { TStyleStreaming::SetSupportedPlatformHook(nullptr); }
};

} // namespace

TEST_F(SaveStep, WritesTheStyleStreamingsOwnRendering)
{
    const Saved s = Save(StyleLines("[MSWINDOWS]"));
    EXPECT_TRUE(s.Result);
    EXPECT_EQ(s.Output, "");
    // The rendering uses CRLF line ends and two spaces per level. It drops MobilePlatform = False
    // and Font.Size = 12, puts StyleName before the other properties, and writes Margins.Left = 1
    // as Margins.Rect '(1,0,0,0)', which is left, top, right, bottom.
    EXPECT_EQ(s.Bytes, "object TStyleContainer\r\n"
                       "  object TStyleDescription\r\n"
                       "    StyleName = 'Description'\r\n"
                       "    Title = 'Sample'\r\n"
                       "    PlatformTarget = '[MSWINDOWS]'\r\n"
                       "  end\r\n"
                       "  object TLayout\r\n"
                       "    StyleName = 'buttonstyle'\r\n"
                       "    object TButtonStyleTextObject\r\n"
                       "      StyleName = 'text'\r\n"
                       "      Margins.Rect = '(1,0,0,0)'\r\n"
                       "    end\r\n"
                       "  end\r\n"
                       "end\r\n");
}

TEST_F(SaveStep, EmptyLinesFailAndLeaveTheFileEmpty)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("x.style");
    // s is declared outside the inner scope so that it outlives the file stream, which closes the
    // file when it is destroyed before the size is checked.
    Saved s;
    {
        // fmCreate makes the file exist with size 0, so the size check shows the failed save added
        // nothing.
        TFileStream file(path, fmCreate);
        s = Save({}, file);
    }
    EXPECT_FALSE(s.Result);
    EXPECT_EQ(s.Output, "Error reading style\r\n");
    EXPECT_EQ(QFileInfo(path).size(), 0);
}

TEST_F(SaveStep, StylesForOtherPlatformsAreSavedAndTheHookStays)
{
    for (const char* target : {"[IOS]", "[ANDROID]", "[IOS][ANDROIDL]"}) {
        // The hook is reset on each pass because the previous save left one behind. The ASSERT
        // then proves the target is unsupported before the save, so the final EXPECT shows that
        // the save itself made it supported.
        TStyleStreaming::SetSupportedPlatformHook(nullptr);
        ASSERT_FALSE(TStyleStreaming::IsSupportedPlatformTarget(target));
        const Saved s = Save(StyleLines(target));
        EXPECT_TRUE(s.Result) << target;
        EXPECT_EQ(s.Output, "") << target;
        // The target is written back exactly as given, including the combined "[IOS][ANDROIDL]".
        EXPECT_TRUE(s.Bytes.contains(QByteArray("PlatformTarget = '") + target + "'")) << target;
        EXPECT_TRUE(TStyleStreaming::IsSupportedPlatformTarget(target)) << target;
    }
}

TEST_F(SaveStep, AnUnknownClassIsLeftOutWithItsChildren)
{
    // TFancyGlow is a class the save step does not know. Its whole subtree, including the known
    // TLayout 'gone too', is dropped, while the save still succeeds and prints nothing.
    const Saved s = Save({"object TStyleContainer",
                          "  object TLayout",
                          "    StyleName = 'kept'",
                          "  end",
                          "  object TFancyGlow",
                          "    StyleName = 'gone'",
                          "    object TLayout",
                          "      StyleName = 'gone too'",
                          "    end",
                          "  end",
                          "end"});
    EXPECT_TRUE(s.Result);
    EXPECT_EQ(s.Output, "");
    EXPECT_EQ(s.Bytes, "object TStyleContainer\r\n"
                       "  object TLayout\r\n"
                       "    StyleName = 'kept'\r\n"
                       "  end\r\n"
                       "end\r\n");
}

TEST_F(SaveStep, ASyntaxErrorFailsAndWritesNothing)
{
    QStringList lines = StyleLines("[MSWINDOWS]");
    // indexOf finds the first "    end" at four spaces, which closes TButtonStyleTextObject.
    // Removing it leaves one object unclosed.
    lines.removeAt(lines.indexOf("    end")); // the text object loses its end
    TMemoryStream stream;
    // The stream already holds "kept", so the final check shows that a failed save neither
    // truncates the stream nor appends to it.
    stream.WriteBytes("kept");
    const Saved s = Save(lines, stream);
    EXPECT_FALSE(s.Result);
    EXPECT_EQ(s.Output, "Error reading style\r\n");
    EXPECT_EQ(stream.Data(), "kept");
}

// Every character of a name reaches the file: those outside printable ASCII as character codes,
// one beyond U+FFFF as its two UTF-16 codes, and the file reads back to the same names.
TEST_F(SaveStep, EveryCharacterOfANameReachesTheFile)
{
    // "Ωmega café €", then Cyrillic, CJK, Hebrew and an emoji.
    const QString title = QString::fromUtf16(u"\u03A9mega caf\u00E9 \u20AC \u0421\u0442 \u65E5\u672C \u05E9\u05DC \U0001F600");
    // An empty platform target.
    const Saved s = Save(StyleLines("", title));
    EXPECT_TRUE(s.Result);
    // Printable ASCII runs stay quoted and every other UTF-16 unit becomes #code. For example, Ω
    // is #937, é is #233 and € is #8364, and U+1F600 splits into the surrogates 0xD83D and 0xDE00,
    // which are #55357 and #56832.
    EXPECT_TRUE(s.Bytes.contains("    Title = #937'mega caf'#233' '#8364' '#1057#1090' '#26085#26412' '#1513#1500' '#55357#56832\r\n"))
        << s.Bytes.toStdString();
    TMemoryStream back(s.Bytes);
    // A strict read of the bytes must rebuild the same QString, so the two surrogate codes join
    // back into one character.
    const auto root = TStyleStreaming::LoadFromStream(back, TStyleReadMode::Strict);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->FindStyleResource("Description")->GetString("Title"), title);
}

TEST_F(SaveStep, TextThatIsNoStyleWritesNothingAndSaysNothing)
{
    // A root that is not TStyleContainer fails silently, unlike a syntax error, which prints
    // "Error reading style".
    const Saved s = Save({"object TWindow", "end"});
    EXPECT_FALSE(s.Result);
    EXPECT_EQ(s.Output, "");
    EXPECT_EQ(s.Bytes, "");
}

// A target that cannot be written (a full disk, a file-size limit) is no fault of the style: the
// stream's error reaches the caller with its message, and nothing is said of reading.
TEST_F(SaveStep, AnErrorOfTheTargetStreamPassesWithItsMessage)
{
    struct FullStream : TMemoryStream {
        // Write reports 0 bytes for every request, so the first write the save makes fails.
        int64_t Write(const void*, int64_t) override { return 0; }
    } full;
    testing::internal::CaptureStdout();
    // A write failure is thrown as EWriteError rather than returned as false.
    EXPECT_THROW(SaveFireMonkeyStyle(Lines(StyleLines("[MSWINDOWS]")), full), EWriteError);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

    // A file past a size limit: a style larger than the stream gathers before it writes.
    QTemporaryDir dir;
    const QString path = dir.filePath("limited.style");
    QString message;
    testing::internal::CaptureStdout();
    {
        TSaveFileStream file(path);
        // The 4096-byte limit is set only after the file stream exists. The 100000-character title
        // makes the rendering exceed that limit.
        const TFileSizeLimit limit(4096);
        ASSERT_TRUE(limit.Set());
        try {
            SaveFireMonkeyStyle(Lines(StyleLines("[MSWINDOWS]", QString(100000, u'x'))), file);
        } catch (const EWriteError& e) {
            // The message is kept so it can be checked after the file stream's scope has ended.
            message = e.Message();
        }
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    // The error names the file's path and ends with the limit's own reason text.
    EXPECT_TRUE(message.contains(path) && message.endsWith(TFileSizeLimit::Reason())) << message.toStdString();
    // After the failed save, no file is left at the path.
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST_F(SaveStep, LoadStyleAnyPlatformPassesErrorsOn)
{
    TMemoryStream empty;
    // An empty stream makes LoadStyleAnyPlatform throw EReadError.
    EXPECT_THROW(LoadStyleAnyPlatform(empty), EReadError);
    // The lines are joined with CRLF, and Latin-1 is enough because StyleLines is plain ASCII
    // here. The fixture has cleared the hook, yet the iOS style still loads.
    TMemoryStream ios(QStringList(StyleLines("[IOS]")).join("\r\n").toLatin1());
    EXPECT_TRUE(LoadStyleAnyPlatform(ios));
    EXPECT_TRUE(AcceptAnyPlatform(""));
    EXPECT_TRUE(AcceptAnyPlatform("[ANYTHING]"));
}
