/*
 * Tests the filter that reads and writes style files: a 13-byte signature followed by a
 * zlib-compressed body holding a header, display names, images, object records and three tables.
 * Helpers in the anonymous namespace build such files by hand with the fixtures' Bytes writer.
 * Tests use them to compare saved output section by section, feed old layouts, legacy class names
 * and damaged input to LoadFromStream, and probe which record class names resolve. Each test runs
 * between InitStyleEngine and FinalizeStyleEngine through the fixture. A foreign signature makes
 * loading return false, while damaged or hostile bodies are expected to throw.
 */
#include "StyleDocumentFixtures.h"

#include "rtl/Streaming.h"
#include "style-engine/StyleFilter.h"
#include "style-engine/StyleRegistry.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using fixtures::Bytes;

namespace {

// Brackets every test with engine initialization and finalization, so each starts from an
// initialized engine and none carries engine state into the next.
class StyleFilter : public ::testing::Test {
protected:
    void SetUp() override { InitStyleEngine(); }
    void TearDown() override { FinalizeStyleEngine(); }
};

// Copies exactly 13 bytes, the signature length; each literal passed here has 13 characters, so it
// is taken whole and no terminator is copied.
QByteArray Sig(const char* s) { return QByteArray(s, 13); }

// A file of Signature and the compressed Body.
QByteArray File(const QByteArray& body, const char* signature = "VCL_STYLE 2.0")
{
    // Only the body is deflated while the signature stays raw, which is why tests skip 13 bytes
    // before inflating a saved file.
    return Sig(signature) + fixtures::Deflate(body);
}

bool Load(TSeStyleSource& doc, const QByteArray& file)
{
    // The result is LoadFromStream's own: false for a signature it does not accept, while a
    // damaged body throws instead, as later tests expect.
    TMemoryStream s(file);
    return doc.LoadFromStream(s);
}

// An object record carrying ClassName in front of Object's component stream.
QByteArray Record(TSeStyleObject& object, const QString& className)
{
    // The record is the class name, an Int32 byte size and the component stream; className may
    // differ from the object's real class, so tests can write records under legacy or unknown
    // names, and the size lets a reader step over a record it cannot build.
    TMemoryStream component;
    TWriter writer(component);
    writer.WriteComponent(object);
    return Bytes().Str(className).I32(int32_t(component.Size())).Raw(component.Data()).B;
}

// The three table sections as a fresh document writes them.
QByteArray FreshTables()
{
    Bytes b;
    // The color section opens with a byte holding the highest index rather than the count: 31 for
    // the 32 entries below, each display name mapped to clBlack.
    b.U8(31);
    for (int i = 0; i < 32; ++i)
        b.Str(StyleColorDisplayName(TSeStyleColor(i))).Str(":").Str("clBlack");
    // System colors use a full Int32 count, 23 here, and each identifier maps to itself.
    b.I32(23);
    for (int i = 0; i < 23; ++i) {
        const QString ident = ColorToString(StyleSysColorConst(i));
        b.Str(ident).Str(":").Str(ident);
    }
    // Fonts follow the color rule: 92 is the highest index of 93 entries, all given the same
    // default font string.
    b.U8(92);
    for (int i = 0; i < 93; ++i)
        b.Str(StyleFontDisplayName(TSeStyleFont(i))).Str(":").Str("Tahoma,8,1,0,0,0");
    return b.B;
}

// A body of the 2.0 layout with the given images, objects and fresh tables.
QByteArray Body(const QByteArray& images, int imageCount, const QByteArray& objects, int objectCount)
{
    // Header order: name, version, author, two more author strings, the mobile-platform and retina
    // bytes and the platform target; then a zero Int64 display-name length, the image count and
    // images, the object count and records, and the tables.
    return Bytes()
        .Str("S").Str("1.0").Str("").Str("").Str("").U8(0).U8(0).Str("")
        .I64(0)
        .I32(imageCount).Raw(images)
        .I32(objectCount).Raw(objects)
        .Raw(FreshTables())
        .B;
}

} // namespace

// --- golden bytes

TEST_F(StyleFilter, WritesTheFileByteForByte)
{
    // Sets one non-default value per section so the body can be cut into header, display names,
    // images, objects and tables, each compared in hex at its running offset.
    TSeStyleSource doc;
    doc.SetName("Mini");
    doc.SetVersion("2.1");
    doc.SetAuthor("A");
    doc.SetMobilePlatform(true);
    doc.SetPlatformTarget("[MSWINDOWS]");
    doc.DisplayNames().Add("MasterStyle");
    auto image = std::make_unique<TseBitmap>();
    image->SetName("a.png");
    image->SetSize(1, 1);
    // 0x04030201 must show up in the image section as 01 02 03 04, lowest byte first.
    image->SetPixel(0, 0, 0x04030201);
    image->SetTransparentMode(TTransparentMode::tmFixed);
    image->SetAlphaFormat(TAlphaFormat::afDefined);
    doc.Bitmaps()->Add(std::move(image));
    auto* form = new TSeStyleObject(nullptr);
    form->SetName("Form");
    doc.Add(form);

    const QByteArray file = fixtures::SaveBytes(doc);
    EXPECT_EQ(file.left(13), QByteArray("VCL_STYLE 2.0"));
    EXPECT_EQ(file.mid(13, 2), QByteArray("\x78\x9C", 2)); // zlib at its default level
    // The zlib stream starts right at offset 13, so inflating from there yields the body alone.
    const QByteArray body = fixtures::Inflate(file.mid(13));

    const QByteArray header = Bytes()
        .Str("Mini").Str("2.1").Str("A").Str("").Str("")
        .U8(1).U8(0).Str("[MSWINDOWS]")
        .B;
    // Display names are an Int64 byte length followed by the names as lines each ended by CR LF:
    // "MasterStyle\r\n" is 11 + 2 = 13 bytes.
    const QByteArray names = Bytes().I64(13).Raw("MasterStyle\r\n").B;
    const QByteArray images = Bytes()
        .I32(1)
        .Str("a.png").I32(1).I32(1).U8(0x01).U8(0x02).U8(0x03).U8(0x04) // blue, green, red, alpha
        .U8(1).U8(1) // tmFixed, afDefined
        .B;
    // Expected component stream: the published properties in the writer's order, with Objects as a
    // Binary value holding only an Int32 that shares its bits between marker bits and the child
    // count, zero here.
    const QByteArray component = Bytes()
        .Raw("TPF0").Short("TSeStyleObject").Short("Form")
        .Prop("Align").Ident("saNone")
        .Prop("Color").Ident("clWhite")
        .Prop("DrawIfOwner").False()
        .Prop("Font.Charset").Ident("DEFAULT_CHARSET")
        .Prop("Font.Color").Ident("clWindowText")
        .Prop("Font.Height").Int8(-12)
        .Prop("Font.Name").String("Tahoma")
        .Prop("Font.Style").Set({})
        .Prop("Kind").Ident("skNone")
        .Prop("Masked").True()
        .Prop("Left").Int8(0).Prop("Top").Int8(0).Prop("Height").Int8(0).Prop("Width").Int8(0)
        .Prop("MarginLeft").Int8(0).Prop("MarginRight").Int8(0).Prop("MarginTop").Int8(0).Prop("MarginBottom").Int8(0)
        .Prop("TextAlign").Ident("taLeft")
        .Prop("TextEffect").Ident("teNone")
        .Prop("TextMarginLeft").Int8(0)
        .Prop("TextShiftSysIton").False()
        .Prop("TextMarginRight").Int8(0)
        .Prop("TextMarginRightStretch").False()
        .Prop("TextMarginTop").Int8(0)
        .Prop("FixPosition").False()
        .Prop("CornerRadius").Int8(0)
        .Prop("FocusEffect").False()
        .Prop("Objects").Binary(Bytes().I32(0x000F0000).B) // no children
        .Prop("Locked").True()
        .U8(0)  // end of properties
        .U8(0)  // no streamed child components
        .B;
    // The object section: an Int32 count, then the record with its class name and the component's
    // byte size, as Record builds it.
    const QByteArray objects = Bytes().I32(1).Str("TSeStyleObject").I32(int32_t(component.size())).Raw(component).B;

    // at advances past each section, so a mismatch is reported under that section's name and later
    // sections are still compared at their expected offsets.
    qsizetype at = 0;
    for (const auto& [what, expected] : {std::pair{"header", header}, {"display names", names}, {"images", images},
                                         {"objects", objects}, {"tables", FreshTables()}}) {
        SCOPED_TRACE(what);
        EXPECT_EQ(body.mid(at, expected.size()).toHex(' '), expected.toHex(' '));
        at += expected.size();
    }
    // The tables must be the last bytes; anything trailing them fails here.
    EXPECT_EQ(body.size(), at);
}

TEST_F(StyleFilter, EmptyDisplayNamesAreACountOfZero)
{
    // A fresh document saves with name "Untitled", version "1.0" and empty strings and flags, so
    // the header's size is known and what follows can be found.
    TSeStyleSource doc;
    const QByteArray body = fixtures::Inflate(fixtures::SaveBytes(doc).mid(13));
    const QByteArray header = Bytes().Str("Untitled").Str("1.0").Str("").Str("").Str("").U8(0).U8(0).Str("").B;
    // 8 + 4 + 4 covers the Int64 display-name length and the Int32 image and object counts, all
    // zero when the document holds nothing.
    EXPECT_EQ(body.mid(header.size(), 8 + 4 + 4).toHex(' '), Bytes().I64(0).I32(0).I32(0).B.toHex(' '));
}

// --- reading

TEST_F(StyleFilter, ReadsAVersion10FileAndWritesItAs20)
{
    // The 1.0 layout lacks the two flag bytes and the platform target after the five header
    // strings; the other sections follow in the same order.
    auto* face = new TSeTextObject(nullptr);
    face->SetName("Face");
    face->SetText("ignored"); // not published: not in the file
    face->SetLeft(7);
    const QByteArray oldBody = Bytes()
        .Str("Old").Str("0.9").Str("Ann").Str("ann@example.com").Str("http://example.com")
        .I64(6).Raw("Line\r\n")
        .I32(0)
        .I32(1).Raw(Record(*face, "TSeTextObject"))
        .Raw(FreshTables())
        .B;
    // Record has already copied the component stream into the body, so face can go before loading.
    delete face;

    TSeStyleSource doc;
    // Set before loading so the test shows that reading a 1.0 file resets these fields to their
    // defaults instead of keeping them.
    doc.SetMobilePlatform(true);
    doc.SetPlatformTarget("[IOS]");
    ASSERT_TRUE(Load(doc, File(oldBody, "VCL_STYLE 1.0")));
    EXPECT_EQ(doc.Name(), "Old");
    EXPECT_EQ(doc.Version(), "0.9");
    EXPECT_EQ(doc.AuthorURL(), "http://example.com");
    EXPECT_FALSE(doc.MobilePlatform());
    EXPECT_FALSE(doc.RetinaDisplay());
    EXPECT_EQ(doc.PlatformTarget(), "");
    EXPECT_EQ(doc.DisplayNames().Items(), QStringList{"Line"});
    ASSERT_EQ(doc.Count(), 1);
    EXPECT_EQ(doc.GetObject(0)->ClassName(), "TSeTextObject");
    EXPECT_EQ(doc.GetObject(0)->Left(), 7);

    // Saving writes the 2.0 signature and inserts the flag bytes and an empty platform target
    // after the five strings.
    const QByteArray written = fixtures::SaveBytes(doc);
    EXPECT_EQ(written.left(13), QByteArray("VCL_STYLE 2.0"));
    const QByteArray newHeader = Bytes()
        .Str("Old").Str("0.9").Str("Ann").Str("ann@example.com").Str("http://example.com")
        .U8(0).U8(0).Str("")
        .I64(6).Raw("Line\r\n")
        .B;
    EXPECT_TRUE(fixtures::Inflate(written.mid(13)).startsWith(newHeader));
    TSeStyleSource again;
    // Reading the written file back must give a document equal to the one loaded from the old
    // layout.
    ASSERT_TRUE(Load(again, written));
    fixtures::ExpectSameDocument(doc, again);
}

TEST_F(StyleFilter, RichDocumentRoundTripsToIdenticalBytes)
{
    TSeStyleSource doc;
    fixtures::BuildRichDocument(doc);
    {
        // Guards the round trip: the rich document and each top-level object must differ from
        // freshly constructed defaults, so a field that failed to read back would show;
        // freshObject is built through its class with no owner and freed by the unique_ptr.
        const TSeStyleSource fresh;
        fixtures::ExpectAwayFromDefaults(doc, fresh);
        for (int i = 0; i < doc.Count(); ++i) {
            std::unique_ptr<TObject> freshObject(doc.GetObject(i)->ClassType()->Create(nullptr));
            fixtures::ExpectAwayFromDefaults(*doc.GetObject(i), *DynamicCast<TPersistent>(freshObject.get()));
        }
    }
    const QByteArray first = fixtures::SaveBytes(doc);

    TSeStyleSource read;
    ASSERT_TRUE(Load(read, first));
    fixtures::ExpectSameDocument(doc, read);
    auto* caption = DynamicCast<TSeBitmapObject>(read.GetObjectByName("Form\\Caption"));
    ASSERT_TRUE(caption);
    EXPECT_EQ(caption->Bitmap()->Image(), read.Bitmaps()->GetImage(0)); // resolved after reading
    const QByteArray second = fixtures::SaveBytes(read);
    // Inflated bodies are compared first so a failure shows the body difference rather than
    // compressed bytes; the second check then requires identical compression too.
    EXPECT_EQ(fixtures::Inflate(first.mid(13)), fixtures::Inflate(second.mid(13)));
    EXPECT_EQ(first, second);
}

TEST_F(StyleFilter, ReadingSetsTheDefaultCharsetOfTheFontsItResets)
{
    TSeStyleSource doc;
    // Charsets are moved off the default on fonts of a parent and of its child, so reading back
    // shows which fonts the reader resets.
    auto* active = new TSeActiveObject(nullptr);
    active->SetName("Active");
    active->Font()->SetCharset(RUSSIAN_CHARSET);
    active->ActiveFont()->SetCharset(RUSSIAN_CHARSET);
    active->DisabledFont()->SetCharset(RUSSIAN_CHARSET);
    auto* text = new TSeTextObject(active);
    text->SetName("Text");
    text->FontPressed()->SetCharset(SYMBOL_CHARSET);
    doc.Add(active);

    TSeStyleSource read;
    ASSERT_TRUE(Load(read, fixtures::SaveBytes(doc)));
    auto* a = DynamicCast<TSeActiveObject>(read.GetObjectByName("Active"));
    auto* t = DynamicCast<TSeTextObject>(read.GetObjectByName("Active\\Text"));
    ASSERT_TRUE(a && t);
    EXPECT_EQ(a->Font()->Charset(), DEFAULT_CHARSET);
    EXPECT_EQ(a->ActiveFont()->Charset(), DEFAULT_CHARSET);
    EXPECT_EQ(a->DisabledFont()->Charset(), RUSSIAN_CHARSET); // not among the fonts SetCharset sets
    EXPECT_EQ(t->FontPressed()->Charset(), DEFAULT_CHARSET);
}

TEST_F(StyleFilter, RecordClassNameFallbacks)
{
    struct Case {
        const char* Name;
        const char* Found; // nullptr: none
    };
    // Cases cover each fallback: other second and third characters become "Se", "Skin" reads as
    // "Style", and a leading "TSkin" as "TSe"; lookup is exact-case, and names of unregistered
    // classes, too short or empty find nothing.
    const Case cases[] = {
        {"TSeBitmapObject", "TSeBitmapObject"},
        {"TscTextObject", "TSeTextObject"},      // second and third characters read as "Se"
        {"TSeSkinObject", "TSeStyleObject"},     // "Skin" read as "Style"
        {"TSkinBitmapObject", "TSeBitmapObject"}, // older records: "Skin" for "Se"
        {"TxxLinkStyleObject", "TSeLinkStyleObject"},
        {"tsebitmapobject", nullptr},            // exact case only
        {"TSeColorButtonObject", nullptr},       // never registered
        {"TSeActiveStyleObject", nullptr},
        {"Tse", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const TClassInfo* found = FindStyleObjectRecordClass(c.Name);
        if (c.Found) {
            ASSERT_TRUE(found);
            EXPECT_EQ(found->ClassName(), c.Found);
        } else {
            EXPECT_FALSE(found);
        }
    }

    // In a file: a record of an old class name is read as the engine's class.
    TSeTextObject text(nullptr);
    text.SetName("Label");
    text.FontHot()->SetName("Courier New");
    TSeStyleSource doc;
    // A body with no images and one record under the legacy name; FontHot's name surviving shows
    // the whole component stream was read into the engine's class.
    ASSERT_TRUE(Load(doc, File(Body({}, 0, Record(text, "TscTextObject"), 1))));
    auto* read = DynamicCast<TSeTextObject>(doc.GetObjectByName("Label"));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->FontHot()->Name(), "Courier New");
}

TEST_F(StyleFilter, RecordsOfUnknownClassesAreSteppedOver)
{
    TSeStyleSource doc;
    auto* first = new TSeStyleObject(nullptr);
    first->SetName("First");
    auto* kept = new TSeStyleObject(first);
    kept->SetName("Kept");
    // TSeActiveStyleObject and TSeColorButtonObject are not registered for reading, so their
    // records, with everything inside them, are skipped.
    auto* unknownChild = new TSeActiveStyleObject(first); // not registered
    unknownChild->SetName("Gone");
    // This grandchild lies inside the skipped record and must vanish with it.
    new TSeStyleObject(unknownChild);
    auto* after = new TSeTextObject(first);
    after->SetName("After");
    doc.Add(first);
    auto* unknown = new TSeColorButtonObject(nullptr);
    unknown->SetName("Colors");
    doc.Add(unknown);
    auto* last = new TSeBitmapObject(nullptr);
    last->SetName("Last");
    doc.Add(last);

    TSeStyleSource read;
    ASSERT_TRUE(Load(read, fixtures::SaveBytes(doc)));
    // Two of three top-level records and two of three children of First remain, in their original
    // order.
    ASSERT_EQ(read.Count(), 2);
    EXPECT_EQ(read.GetObject(0)->Name(), "First");
    EXPECT_EQ(read.GetObject(1)->Name(), "Last");
    ASSERT_EQ(read.GetObject(0)->Count(), 2);
    EXPECT_EQ(read.GetObject(0)->GetObject(0)->Name(), "Kept");
    EXPECT_EQ(read.GetObject(0)->GetObject(1)->Name(), "After");
    // The tables after the records were still read.
    EXPECT_EQ(read.Fonts()->GetFont(TSeStyleFont::ktFMBoxTextDisabled)->Name(), "Tahoma");
}

TEST_F(StyleFilter, LegacyTextChildRecordsAreReadAndUnknownOnesSkipped)
{
    // An Objects Int32 without marker bits switches the reader to text records, 3 here: each is a
    // class name string followed by the object's text form.
    const QByteArray legacy = Bytes()
        .I32(3) // no marker bits: text records
        .Str("TUnknownObject").Str("object Lost: TUnknownObject\r\n  Left = 1\r\nend\r\n")
        .Str("TscTextObject").Str("object Caption: TSeTextObject\r\n  Left = 5\r\n  Kind = skTitle\r\nend\r\n")
        .Str("TSeStyleObject").Str("object Rest: TSeStyleObject\r\n  Width = 9\r\nend\r\n")
        .B;
    // Parent carries the legacy Objects value and then Locked, which must still be read after the
    // text records.
    const QByteArray component = Bytes()
        .Raw("TPF0").Short("TSeStyleObject").Short("Parent")
        .Prop("Objects").Binary(legacy)
        .Prop("Locked").False()
        .U8(0).U8(0)
        .B;
    const QByteArray record = Bytes().Str("TSeStyleObject").I32(int32_t(component.size())).Raw(component).B;

    TSeStyleSource doc;
    ASSERT_TRUE(Load(doc, File(Body({}, 0, record, 1))));
    TSeStyleObject* parent = doc.GetObjectByName("Parent");
    ASSERT_TRUE(parent);
    EXPECT_FALSE(parent->Locked());
    // Lost, of an unknown class, is dropped; Caption's legacy name maps to TSeTextObject and Rest
    // is kept.
    ASSERT_EQ(parent->Count(), 2);
    EXPECT_EQ(parent->GetObject(0)->ClassName(), "TSeTextObject");
    EXPECT_EQ(parent->GetObject(0)->Left(), 5);
    EXPECT_EQ(parent->GetObject(0)->Kind(), TSeKind::skTitle);
    EXPECT_EQ(parent->GetObject(1)->Width(), 9);
}

TEST_F(StyleFilter, AnotherSignatureReadsNothing)
{
    TSeStyleSource source;
    fixtures::BuildRichDocument(source);
    const QByteArray good = fixtures::SaveBytes(source);

    // A lowercase signature and three other versions are all refused.
    for (const char* sign : {"vcl_style 2.0", "VCL_STYLE 3.0", "VCL_STYLE 2.1", "VCL_STYLE 1.1"}) {
        SCOPED_TRACE(sign);
        TSeStyleSource doc;
        fixtures::BuildRichDocument(doc);
        doc.SetName("Mine");
        // Only the 13 signature bytes change and the body stays valid, so refusal comes from the
        // signature alone.
        QByteArray file = good;
        file.replace(0, 13, Sig(sign));
        EXPECT_FALSE(Load(doc, file));
        // A refused load still empties the objects and images.
        EXPECT_EQ(doc.Count(), 0);
        EXPECT_EQ(doc.Bitmaps()->Count(), 0);
        EXPECT_EQ(doc.Name(), "Mine"); // fields and tables stay
        EXPECT_EQ(doc.Colors()->GetColor(TSeStyleColor::ktcBorder), TColor(0x00102030));
    }
}

TEST_F(StyleFilter, EveryTruncationStopsWithAnErrorOrAsNotAStyle)
{
    TSeStyleSource source;
    source.Bitmaps()->Add(fixtures::MakeImage("i.png", 3, 2, 7));
    auto* o = new TSeButtonObject(nullptr);
    o->SetName("Button");
    new TSeTextObject(o);
    source.Add(o);
    const QByteArray file = fixtures::SaveBytes(source);

    // Every prefix of the file: one shorter than the signature loads as false, while 13 bytes or
    // more, even a bare signature with no body, must throw.
    for (qsizetype n = 0; n < file.size(); ++n) {
        SCOPED_TRACE(n);
        TSeStyleSource doc;
        if (n < 13)
            EXPECT_FALSE(Load(doc, file.left(n)));
        else
            EXPECT_THROW(Load(doc, file.left(n)), Exception);
    }
}

TEST_F(StyleFilter, EveryDamagedByteOfTheBodyIsReported)
{
    TSeStyleSource source;
    source.Bitmaps()->Add(fixtures::MakeImage("i.png", 2, 2, 3));
    auto* o = new TSeStyleObject(nullptr);
    o->SetName("Form");
    source.Add(o);
    const QByteArray file = fixtures::SaveBytes(source);

    // Each byte after the signature is changed by XOR with 0x41, one at a time; every such file
    // must throw rather than load quietly.
    for (qsizetype at = 13; at < file.size(); ++at) {
        SCOPED_TRACE(at);
        QByteArray damaged = file;
        damaged[at] = char(damaged[at] ^ 0x41);
        TSeStyleSource doc;
        EXPECT_THROW(Load(doc, damaged), Exception);
    }
}

TEST_F(StyleFilter, HostileCountsAndSizesRaiseReadErrors)
{
    // A minimal 2.0 header with empty strings and zero flags, reused by every case that gets past
    // it.
    const QByteArray header = Bytes().Str("S").Str("1").Str("").Str("").Str("").U8(0).U8(0).Str("").B;
    // Wraps an Objects value in a single TSeStyleObject record so a hostile child count reaches
    // the child reader.
    auto objectsOf = [](const QByteArray& objectsValue) {
        const QByteArray component = Bytes()
            .Raw("TPF0").Short("TSeStyleObject").Short("P")
            .Prop("Objects").Binary(objectsValue)
            .U8(0).U8(0)
            .B;
        return Bytes().I32(1).Str("TSeStyleObject").I32(int32_t(component.size())).Raw(component).B;
    };
    // Each body ends right after its hostile value, and each must raise EReadError in particular;
    // the first two place the value where the header begins.
    const std::pair<const char*, QByteArray> cases[] = {
        {"string count", Bytes().I32(0x7FFFFFFF).B},
        {"negative string count", Bytes().I32(-2).B},
        {"display name size", Bytes().Raw(header).I64(int64_t(1) << 40).B},
        {"negative display name size", Bytes().Raw(header).I64(-1).B},
        {"image count", Bytes().Raw(header).I64(0).I32(0x7FFFFFFF).B},
        {"negative image count", Bytes().Raw(header).I64(0).I32(-1).B},
        {"image size", Bytes().Raw(header).I64(0).I32(1).Str("x").I32(16000).I32(16000).B},
        {"image beyond the data", Bytes().Raw(header).I64(0).I32(1).Str("x").I32(4000).I32(4000).B},
        {"negative image width", Bytes().Raw(header).I64(0).I32(1).Str("x").I32(-4).I32(4).B},
        {"object count", Bytes().Raw(header).I64(0).I32(0).I32(0x7FFFFFFF).B},
        {"object size", Bytes().Raw(header).I64(0).I32(0).I32(1).Str("TSeStyleObject").I32(0x7FFFFFF0).B},
        {"negative object size", Bytes().Raw(header).I64(0).I32(0).I32(1).Str("TUnknown").I32(-8).B},
        {"child count", Bytes().Raw(header).I64(0).I32(0).Raw(objectsOf(Bytes().I32(0x7FFFFFFF).B)).B},
        {"legacy child count", Bytes().Raw(header).I64(0).I32(0).Raw(objectsOf(Bytes().I32(0x0000FFFF).B)).B},
        {"negative child count", Bytes().Raw(header).I64(0).I32(0).Raw(objectsOf(Bytes().I32(-1).B)).B},
    };
    for (const auto& [what, body] : cases) {
        SCOPED_TRACE(what);
        TSeStyleSource doc;
        EXPECT_THROW(Load(doc, File(body)), EReadError);
    }
}

TEST_F(StyleFilter, NestingOfObjectsIsLimited)
{
    auto chain = [](int depth) {
        // Builds depth objects, each the only child of the one before, and saves them as one
        // document.
        auto doc = std::make_unique<TSeStyleSource>();
        auto* top = new TSeStyleObject(nullptr);
        top->SetName("L0");
        TSeStyleObject* o = top;
        for (int i = 1; i < depth; ++i) {
            o = new TSeStyleObject(o);
            o->SetName(QString("L%1").arg(i));
        }
        doc->Add(top);
        return fixtures::SaveBytes(*doc);
    };
    TSeStyleSource doc;
    // Exactly MaxStyleObjectDepth levels load, and the deepest level is still found.
    ASSERT_TRUE(Load(doc, chain(MaxStyleObjectDepth)));
    EXPECT_TRUE(doc.GetObjectByName(QString("L0\\L%1").arg(MaxStyleObjectDepth - 1)));
    // One level more raises EReadError; the same doc is reused after its successful load.
    EXPECT_THROW(Load(doc, chain(MaxStyleObjectDepth + 1)), EReadError);
}

TEST_F(StyleFilter, ReaderNamesItsSignatureAndFileType)
{
    TSeStyleFilter filter;
    // Both are static and need no filter instance.
    EXPECT_EQ(TSeStyleFilter::GetFileExtension(), ".vsf");
    EXPECT_EQ(TSeStyleFilter::GetFilterName(), "VCL Style File");
    TMemoryStream s(File(Body({}, 0, {}, 0), "VCL_STYLE 1.0"));
    // A filter with no document returns true and skips the body; Sign still holds the 13 bytes it
    // read.
    EXPECT_TRUE(filter.ReadStyle(s)); // no document: the body is skipped
    EXPECT_EQ(QByteArray(filter.Sign().data(), 13), QByteArray("VCL_STYLE 1.0"));
}

// The seeds of the fuzz target are small valid files; QUORLIN_WRITE_VSF_SEEDS=1 writes them anew.
TEST_F(StyleFilter, FuzzSeedsAreValidStyles)
{
    const QString dir = QString(QUORLIN_TEST_DATA) + "/vsf-seeds";
    // Set to 1, the test rewrites both seeds before checking them: raw.bin holds a 0 byte and the
    // whole file, body.bin a 1 byte and the inflated body.
    if (qEnvironmentVariableIntValue("QUORLIN_WRITE_VSF_SEEDS") == 1) {
        TSeStyleSource doc;
        doc.DisplayNames().Add("Seed");
        doc.Bitmaps()->Add(fixtures::MakeImage("s.png", 4, 4, 9));
        auto* form = new TSeActiveObject(nullptr);
        form->SetName("Form");
        auto* bitmap = new TSeButtonObject(form);
        bitmap->SetName("Face");
        // Face refers to the image by name with a rectangle covering its 4 by 4 pixels.
        bitmap->Bitmap()->SetName("s.png");
        bitmap->Bitmap()->SetRect(TRect(0, 0, 4, 4));
        new TSeSystemButton(bitmap);
        auto* text = new TSeTextObject(form);
        text->SetName("Text");
        doc.Add(form);
        auto* link = new TSeLinkStyleObject(nullptr);
        link->SetName("Link");
        link->SetLinkControl("Edit1");
        doc.Add(link);
        const QByteArray file = fixtures::SaveBytes(doc);
        QDir().mkpath(dir);
        QFile raw(dir + "/raw.bin");
        ASSERT_TRUE(raw.open(QIODevice::WriteOnly));
        raw.write(QByteArray(1, '\0') + file);
        QFile body(dir + "/body.bin");
        ASSERT_TRUE(body.open(QIODevice::WriteOnly));
        body.write(QByteArray(1, '\1') + fixtures::Inflate(file.mid(13)));
    }
    QFile raw(dir + "/raw.bin");
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    TSeStyleSource doc;
    // mid(1) drops the leading byte before loading.
    ASSERT_TRUE(Load(doc, raw.readAll().mid(1)));
    EXPECT_TRUE(doc.GetObjectByName("Form\\Face"));
    QFile body(dir + "/body.bin");
    ASSERT_TRUE(body.open(QIODevice::ReadOnly));
    TSeStyleSource fromBody;
    // The inflated body is rewrapped with the 2.0 signature and must yield the same document as
    // the raw seed.
    ASSERT_TRUE(Load(fromBody, File(body.readAll().mid(1))));
    fixtures::ExpectSameDocument(doc, fromBody);
}

TEST_F(StyleFilter, MoreChildrenThanARecordCanCountAreRefusedOnWriting)
{
    // The child count shares its Int32 with the marker bits: 65536 children would read back wrong.
    TSeStyleSource doc;
    auto* parent = new TSeStyleObject(nullptr);
    parent->SetName("Parent");
    doc.Add(parent);
    // The loop runs MaxStyleChildCount + 1 times, one child beyond the limit, each owned by
    // parent.
    for (int i = 0; i <= MaxStyleChildCount; ++i)
        new TSeStyleObject(parent);
    TMemoryStream tooMany;
    // Writing refuses with EWriteError rather than emit a count that would read back wrong.
    EXPECT_THROW(doc.SaveToStream(tooMany), EWriteError);
}

TEST_F(StyleFilter, DisplayNamesOutsideTheCodePageKeepTheirCharacters)
{
    TSeStyleSource doc;
    doc.DisplayNames().Add(QString::fromUtf8("Стиль 样式"));
    const QByteArray body = fixtures::Inflate(fixtures::SaveBytes(doc).mid(13));
    // Expected text: a UTF-8 byte-order mark, the name in UTF-8 and CR LF, preceded in the body by
    // its Int64 byte length.
    const QByteArray text = QByteArray("\xEF\xBB\xBF") + QString::fromUtf8("Стиль 样式\r\n").toUtf8();
    EXPECT_NE(body.indexOf(Bytes().I64(text.size()).Raw(text).B), -1);
    TSeStyleSource read;
    ASSERT_TRUE(Load(read, fixtures::SaveBytes(doc)));
    // Reading drops the mark and line ending and restores the characters.
    EXPECT_EQ(read.DisplayNames().Items(), QStringList{QString::fromUtf8("Стиль 样式")});
}
