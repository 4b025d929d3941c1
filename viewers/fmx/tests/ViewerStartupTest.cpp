// What both viewers do with the file they are given: one that holds no FireMonkey style is
// refused by name, and a style whose names are in other scripts than Latin, exported by the
// designer's export, shows each element in its own picture.
#include "ViewerTestSupport.h"
#include "fmx-export/tests/ExportTestSupport.h"
#include "resources/BuiltinResources.h"
#include "rtl/Classes.h"
#include "rtl/tests/SpecialFiles.h"
#include "style-engine/StyleRegistry.h"
#include "stylegen/StyleManifest.h"
#include "viewers/fmx/Brannoc.h"
#include "viewers/fmx/Pellith.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray PngBytes()
{
    QImage picture(4, 4, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

QByteArray VsfBytes()
{
    InitBuiltinResources();
    TResourceStream resource(builtin::ResourcePrefix, "DefaultModernStyle");
    return resource.Data();
}

} // namespace

// A .vsf (the designer's own file, lying beside the export), a picture and a text file hold no
// FireMonkey style: each viewer refuses them as it does a missing file, naming the file, and
// keeps the file ("@@deletetempfile" deletes only a file that was read).
TEST(ViewerStartup, FilesThatHoldNoFireMonkeyStyleAreRefusedByName)
{
    StyleScope scope;
    QTemporaryDir dir;
    const struct {
        const char* Name;
        QByteArray Bytes;
    } files[] = {
        {"MyStyle.vsf", VsfBytes()},
        {"picture.png", PngBytes()},
        {"notes.txt", "A style of mine\nwith two lines\n"},
    };
    const struct {
        const char* Name;
        std::function<bool(const QString& file, QString& error)> Start; // whether a window was made
    } viewers[] = {
        {"Brannoc", [](const QString& file, QString& error) { return StartBrannoc({file, "@@deletetempfile"}, error) != nullptr; }},
        {"Pellith", [](const QString& file, QString& error) {
             return StartPellith({file, "@@10", "0", "buttonstyle", "@@platform"}, error) != nullptr;
         }},
    };
    for (const auto& f : files) {
        ASSERT_GT(f.Bytes.size(), 0);
        const QString file = dir.filePath(f.Name);
        ASSERT_TRUE(WriteFile(file, f.Bytes));
        for (const auto& v : viewers) {
            SCOPED_TRACE(QString("%1 %2").arg(v.Name, f.Name).toStdString());
            QString error;
            EXPECT_FALSE(v.Start(file, error));
            EXPECT_EQ(error, "Cannot load " + file + ": The file holds no FireMonkey style");
            EXPECT_TRUE(QFile::exists(file));
            EXPECT_EQ(TStyleManager::ActiveStyle(), nullptr);
        }
    }
    // Through the whole program: the message and exit code 1, no window.
    qputenv("QUORLIN_VIEWER_EXIT_AFTER_SHOW", "1");
    const QString text = dir.filePath("notes.txt");
    EXPECT_EQ(BrannocMain({text, "@@deletetempfile"}), 1);
    EXPECT_EQ(PellithMain({text, "@@10", "0", "buttonstyle", "@@platform"}), 1);
    qunsetenv("QUORLIN_VIEWER_EXIT_AFTER_SHOW");
    EXPECT_TRUE(QFile::exists(text));
}

// A name that is no file to read is said as what it is, in the same words in both viewers (and
// in Veskel and the designer): missing, a folder, a FIFO (never opened: that would wait for a
// writer), a device; a regular file of another kind is read and refused for what it holds.
TEST(ViewerStartup, WhatIsNoStyleFileIsSaidAsWhatItIs)
{
    StyleScope scope;
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.style"));
    TWatchedFifo fifo(dir.filePath("fifo.style"));
    ASSERT_TRUE(fifo.Made());
    ASSERT_TRUE(WriteFile(dir.filePath("notes.style"), "A style of mine\n"));
    const struct {
        QString File;
        QString Reason;
    } cases[] = {
        {dir.filePath("missing.style"), "Style file not found"},
        {dir.filePath("folder.style"), "Style file is a folder"},
        {fifo.Path(), "Style file is not a regular file"},
        {"/dev/null", "Style file is not a regular file"},
        {dir.filePath("notes.style"), "The file holds no FireMonkey style"},
    };
    const struct {
        const char* Name;
        std::function<bool(const QString& file, QString& error)> Start; // whether a window was made
    } viewers[] = {
        {"Brannoc", [](const QString& file, QString& error) { return StartBrannoc({file, "@@15"}, error) != nullptr; }},
        {"Pellith", [](const QString& file, QString& error) {
             return StartPellith({file, "@@10", "0", "buttonstyle", "@@platform"}, error) != nullptr;
         }},
    };
    for (const auto& c : cases)
        for (const auto& v : viewers) {
            SCOPED_TRACE(QString("%1 %2").arg(v.Name, c.File).toStdString());
            QString error;
            EXPECT_FALSE(v.Start(c.File, error));
            EXPECT_EQ(error, "Cannot load " + c.File + ": " + c.Reason);
        }
    EXPECT_FALSE(fifo.Opened());
    EXPECT_TRUE(QFileInfo(fifo.Path()).exists() && QFileInfo(dir.filePath("folder.style")).isDir());
    EXPECT_TRUE(QFile::exists(dir.filePath("notes.style")));
}

namespace {

// Two image names of one length that differ only in their Cyrillic, CJK and Hebrew letters
// ("Кнопка-日本-שלום.png" and "Панель-中文-אבגד.png"): an 8-bit code page would make them one.
const QString RedImage = QString::fromUtf16(u"\u041A\u043D\u043E\u043F\u043A\u0430-\u65E5\u672C-\u05E9\u05DC\u05D5\u05DD.png");
const QString LimeImage = QString::fromUtf16(u"\u041F\u0430\u043D\u0435\u043B\u044C-\u4E2D\u6587-\u05D0\u05D1\u05D2\u05D3.png");
// "Стиль 日本 עברית", and an author with an emoji (beyond U+FFFF).
const QString StyleName = QString::fromUtf16(u"\u0421\u0442\u0438\u043B\u044C \u65E5\u672C \u05E2\u05D1\u05E8\u05D9\u05EA");
const QString Author = QString::fromUtf16(u"\u0410\u0432\u0442\u043E\u0440 \U0001F600");

} // namespace

// The style named and signed in other scripts, with a red and a lime picture, the button's face
// in every state the lime one: the export keeps every name, the two pictures stay two, and the
// viewer's button draws lime.
TEST(ViewerStartup, NamesInAnyScriptReachTheStyleAndEachElementDrawsItsOwnPicture)
{
    StyleScope scope;
    InitStyleEngine();
    TestStyle style;
    style.Source.SetName(StyleName);
    style.Source.SetAuthor(Author);
    style.Source.SetPlatformTarget("[MSWINDOWS]");
    style.Image(RedImage, 32, 32)->Clear(Red); // pixels as A, R, G, B
    TseBitmap* lime = style.Image(LimeImage, 32, 32);
    lime->Clear(Lime);
    style.Top("Form");
    auto* face = TestStyle::Add<TSeButtonObject>(style.Top("Button"), "Face");
    for (TseBitmapLink* link : {face->Bitmap(), face->BitmapHot(), face->BitmapFocused(), face->BitmapPressed()})
        TestStyle::Link(link, TRect(0, 0, 32, 32), lime);

    TMemoryStream stream;
    const FireMonkeyStyleFileResult result = ExportFireMonkeyStyle(style.Source, stream);
    ASSERT_TRUE(result.Ok()) << result.Conversion.Message.toStdString();
    const QByteArray bytes = stream.Data();
    for (const char c : bytes)
        ASSERT_LT(uchar(c), 0x80) << "the text form is ASCII, other characters as codes";

    const auto root = ParseStyleText(DecodeStyleText(bytes), TStyleReadMode::Strict);
    ASSERT_NE(root, nullptr);
    const TFmxObject* description = root->FindStyleResource("Description");
    ASSERT_NE(description, nullptr);
    EXPECT_EQ(description->GetString("Title"), StyleName);
    EXPECT_EQ(description->GetString("Author"), Author);
    QStringList images;
    for (int i = 0; i < root->ChildCount(); ++i)
        if (root->Child(i).ClassName() == QLatin1String("TImage"))
            images << root->Child(i).StyleName();
    EXPECT_EQ(images, QStringList({StyleName + RedImage, StyleName + LimeImage}));
    const TFmxObject* buttonStyle = root->FindStyleResource("buttonstyle");
    ASSERT_NE(buttonStyle, nullptr);
    const TFmxObject* background = buttonStyle->FindStyleResource("background");
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->GetString("SourceLookup"), StyleName + LimeImage);

    // Shown by the viewers' runtime: the button lime, no red anywhere in it.
    QTemporaryDir dir;
    const QString file = dir.filePath("names.style");
    ASSERT_TRUE(WriteFile(file, bytes));
    InitViewerStyles();
    ASSERT_EQ(LoadViewerStyle(file), "");
    TPellithFrm pellith;
    PellithOptions options = ParsePellithCommandLine({file, "@@10", "0", "buttonstyle", "@@platform"});
    pellith.FormCreate(options);
    const QImage picture = pellith.grab().toImage();
    const QRectF r = pellith.Button1->AbsoluteRect();
    const QRect area = QRectF(pellith.ToWidget(r.topLeft()), pellith.ToWidget(r.bottomRight())).toAlignedRect();
    int limePixels = 0, redPixels = 0, limeInButton = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = picture.pixel(x, y);
            limePixels += p == qRgb(0, 255, 0);
            limeInButton += p == qRgb(0, 255, 0) && area.contains(x, y);
            redPixels += p == qRgb(255, 0, 0);
        }
    EXPECT_EQ(redPixels, 0);
    EXPECT_EQ(limeInButton, limePixels);
    EXPECT_GT(limePixels, 32 * 32 / 2); // the face, the caption over it
}
