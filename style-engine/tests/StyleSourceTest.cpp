/*
 * Tests TSeStyleSource, the style document: its defaults, lookup of objects by name and backslash
 * path, its form object, list operations, image replacement, Assign, and loading and saving files.
 * A fixture starts and finalizes the style engine around each test. Obj builds a named object of a
 * chosen class and kind under an owner. The fixtures header supplies images, a rich document, its
 * saved bytes and a comparison. File tests work in temporary folders and check both the result and
 * what is left on disk after a failure.
 */
#include "StyleDocumentFixtures.h"

#include "rtl/tests/FileSizeLimit.h"
#include "style-engine/StyleFilter.h"
#include "style-engine/StyleRegistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>

namespace {

class StyleSource : public ::testing::Test {
protected:
    void SetUp() override { InitStyleEngine(); }
    void TearDown() override { FinalizeStyleEngine(); }
};

// Creates a T with the given owner, name and kind. Passing another Obj as the owner builds a
// nested tree in one expression; top-level objects are handed to a document with Add.
template <class T = TSeStyleObject> T* Obj(TComponent* owner, const QString& name, TSeKind kind = TSeKind::skNone)
{
    auto* o = new T(owner);
    o->SetName(name);
    o->SetKind(kind);
    return o;
}

QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    // A missing or unreadable file gives an empty array instead of an error, so comparisons simply
    // fail.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // A fatal assertion in a helper returns only from the helper; the calling test carries on
    // after a failed open.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

TEST_F(StyleSource, StartsWithItsDefaults)
{
    TSeStyleSource doc;
    EXPECT_EQ(doc.Name(), "Untitled");
    EXPECT_EQ(doc.Version(), "1.0");
    // The four text fields together are empty.
    EXPECT_EQ(doc.Author() + doc.AuthorEMail() + doc.AuthorURL() + doc.PlatformTarget(), "");
    EXPECT_FALSE(doc.MobilePlatform() || doc.RetinaDisplay() || doc.IsChanging());
    EXPECT_EQ(doc.Count(), 0);
    EXPECT_EQ(doc.Bitmaps()->Count(), 0);
    EXPECT_EQ(doc.DisplayNames().Count(), 0);
    // Style colours start at 0, while SysColors returns a system colour unchanged until it is set.
    EXPECT_EQ(doc.Colors()->GetColor(TSeStyleColor::ktcWindow), 0);
    EXPECT_EQ(doc.SysColors()->GetColor(clBtnFace), clBtnFace);
    EXPECT_EQ(doc.Fonts()->GetFont(TSeStyleFont::ktfCaptionTextNormal)->Name(), "Tahoma");
    // The document's own published properties, in stream order.
    QStringList own;
    for (const TPropInfo& p : TSeStyleSource::StaticClassInfo()->OwnProperties())
        own << p.Name;
    EXPECT_EQ(own, (QStringList{"Name", "Version", "Author", "AuthorEMail", "AuthorURL", "MobilePlatform",
                                "PlatformTarget"}));
}

TEST_F(StyleSource, LooksObjectsUpByNameAndPath)
{
    TSeStyleSource doc;
    auto* button = Obj(nullptr, "Button");
    auto* face = Obj(Obj(button, "Frame"), "Face");
    auto* form = Obj(nullptr, "Form", TSeKind::skForm);
    auto* client = Obj(form, "Client");
    auto* image = Obj(Obj(client, "Panel"), "image");
    auto* secondForm = Obj(nullptr, "Form");
    auto* deeperImage = Obj(secondForm, "Image");
    auto* other = Obj(nullptr, "Other");
    auto* otherImage = Obj(other, "Image");
    // secondForm shares the name Form and is added after the first; deeperImage is reachable only
    // through it.
    for (TSeStyleObject* o : {button, form, secondForm, other})
        doc.Add(o);
    (void)deeperImage;

    struct Case {
        const char* Path;
        TSeStyleObject* Expected;
    };
    // The first part of a path picks a top-level object by name, ignoring case; the cases show
    // what the remaining parts resolve to.
    const Case cases[] = {
        {"Form\\Image", image},       // at any depth, case ignored
        {"form", form},               // the first of two top-level objects of that name
        {"FORM\\client", client},
        {"Form\\Missing", nullptr},   // the first Form ends the walk
        {"Button\\Face", face},
        {"Button\\Button", button},   // the object itself is searched too
        {"Button\\Frame\\Face", button->GetObject(0)}, // three names: the first Frame below Button ...
        {"Button\\Frame\\x", button->GetObject(0)},    // ... whatever follows
        {"Other\\Image", otherImage},
        {"Image", nullptr},           // names alone are top-level names
        {"Nothing\\Image", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Path);
        EXPECT_EQ(doc.GetObjectByName(c.Path), c.Expected);
    }
}

TEST_F(StyleSource, FormIsFoundByNameThenByTopLevelKind)
{
    TSeStyleSource doc;
    auto* first = Obj(nullptr, "First");
    Obj(first, "Nested", TSeKind::skForm); // below the top level: not found
    doc.Add(first);
    EXPECT_EQ(doc.Form(), nullptr);
    auto* byKind = Obj(nullptr, "Window", TSeKind::skForm);
    doc.Add(byKind);
    doc.Add(Obj(nullptr, "Window2", TSeKind::skForm));
    // With no object named Form, the first top-level skForm object wins, Window before Window2.
    EXPECT_EQ(doc.Form(), byKind);
    EXPECT_EQ(doc.GetObjectByKind(TSeKind::skForm), byKind);
    auto* named = Obj(nullptr, "FORM");
    doc.Add(named);
    // An object named FORM takes precedence over one found by kind, even when added later.
    EXPECT_EQ(doc.Form(), named);
}

TEST_F(StyleSource, ListOperations)
{
    TSeStyleSource doc;
    auto* a = Obj(nullptr, "A");
    auto* b = Obj(nullptr, "B");
    doc.Add(a);
    doc.Add(b);
    doc.Exchange(a, b);
    EXPECT_EQ(doc.GetObject(0), b);
    // Out-of-range indices return null instead of throwing.
    EXPECT_EQ(doc.GetObject(-1), nullptr);
    EXPECT_EQ(doc.GetObject(2), nullptr);
    doc.SetIsChanging(true);
    // While IsChanging is set, GetObject returns null even for a valid index.
    EXPECT_EQ(doc.GetObject(0), nullptr);
    doc.SetIsChanging(false);
    TSeStyleObject stranger(nullptr);
    // Exchange with an object the document does not hold throws EListError.
    EXPECT_THROW(doc.Exchange(a, &stranger), EListError);
    doc.Remove(a);
    EXPECT_EQ(doc.Count(), 1);
    std::unique_ptr<TSeStyleObject> owned(a); // Remove gave it back

    doc.Bitmaps()->Add(fixtures::MakeImage("x.png", 1, 1, 1));
    doc.DisplayNames().Add("Name");
    doc.SetAuthor("Me");
    doc.Colors()->SetColor(TSeStyleColor::ktcGrid, clRed);
    // Clear drops the objects and images but keeps the author, the display names and the colours.
    doc.Clear();
    EXPECT_EQ(doc.Count(), 0);
    EXPECT_EQ(doc.Bitmaps()->Count(), 0);
    EXPECT_EQ(doc.Author(), "Me");
    EXPECT_EQ(doc.DisplayNames().Count(), 1);
    EXPECT_EQ(doc.Colors()->GetColor(TSeStyleColor::ktcGrid), clRed);
}

TEST_F(StyleSource, ReplaceBitmapRepointsEveryLink)
{
    TSeStyleSource doc;
    doc.Bitmaps()->Add(fixtures::MakeImage("a.png", 2, 2, 1));
    doc.Bitmaps()->Add(fixtures::MakeImage("b.png", 8, 8, 2));
    doc.Bitmaps()->Add(fixtures::MakeImage("c.png", 2, 2, 3));
    TseBitmap* old = doc.Bitmaps()->GetImage(1);
    auto* button = Obj<TSeButtonObject>(nullptr, "Button");
    button->Bitmap()->SetName("b.png");
    button->Bitmap()->SetRect(TRect(0, 0, 4, 4));
    // BitmapHot names the image in upper case and uses another rect, yet it is repointed too.
    button->BitmapHot()->SetName("B.PNG");
    button->BitmapHot()->SetRect(TRect(4, 4, 8, 8));
    doc.Add(button);
    button->SetBitmaps(doc.Bitmaps());
    button->AfterLoad();
    ASSERT_EQ(button->Bitmap()->Image(), old);

    auto replacement = fixtures::MakeImage("new.png", 8, 8, 4);
    TseBitmap* fresh = replacement.get();
    // The replacement is released into the call, so the document takes it; it keeps slot 1 and
    // takes the old name.
    ASSERT_TRUE(doc.ReplaceBitmap(old, replacement.release()));
    EXPECT_EQ(doc.Bitmaps()->GetImage(1), fresh);
    EXPECT_EQ(fresh->Name(), "b.png");
    EXPECT_EQ(doc.Bitmaps()->Count(), 3);
    EXPECT_EQ(button->Bitmap()->Image(), fresh);
    EXPECT_EQ(button->BitmapHot()->Image(), fresh);

    // Not in the list: nothing changes, the caller keeps Dest.
    TseBitmap outsider;
    TseBitmap dest;
    dest.SetName("dest.png");
    EXPECT_FALSE(doc.ReplaceBitmap(&outsider, &dest));
    EXPECT_EQ(dest.Name(), "dest.png");
    EXPECT_FALSE(doc.ReplaceBitmap(fresh, fresh));
    EXPECT_FALSE(doc.ReplaceBitmap(nullptr, &dest));
    EXPECT_FALSE(doc.ReplaceBitmap(fresh, doc.Bitmaps()->GetImage(0))); // already listed

    // A document without objects replaces the image too.
    TSeStyleSource empty;
    empty.Bitmaps()->Add(fixtures::MakeImage("only.png", 1, 1, 5));
    // A replacement with no name takes the name of the image it replaces.
    auto other = fixtures::MakeImage("", 3, 3, 6);
    TseBitmap* otherRaw = other.get();
    ASSERT_TRUE(empty.ReplaceBitmap(empty.Bitmaps()->GetImage(0), other.release()));
    EXPECT_EQ(empty.Bitmaps()->GetImage(0), otherRaw);
    EXPECT_EQ(otherRaw->Name(), "only.png");
}

TEST_F(StyleSource, AssignCopiesTheWholeDocument)
{
    TSeStyleSource source;
    fixtures::BuildRichDocument(source);
    // AlphaBlend is set on the source, and the check below expects the copy not to carry it.
    source.Bitmaps()->GetImage(0)->SetAlphaBlend(true);
    source.Add(Obj<TSeColorButtonObject>(nullptr, "Unregistered"));
    // The source is marked as changing, yet the copy is expected not to be.
    source.SetIsChanging(true);

    TSeStyleSource copy;
    copy.Add(Obj(nullptr, "Old"));
    // Assign replaces whatever the copy held before, including Old.
    copy.Assign(&source);
    source.SetIsChanging(false);
    EXPECT_FALSE(copy.IsChanging());
    EXPECT_FALSE(copy.Bitmaps()->GetImage(0)->AlphaBlend());
    EXPECT_EQ(copy.GetObjectByName("Old"), nullptr);
    EXPECT_EQ(copy.GetObjectByName("Unregistered"), nullptr); // cannot be copied: left out
    // Taken out of the source before comparing, so both documents hold the same objects; the
    // unique_ptr frees it.
    std::unique_ptr<TSeStyleObject> gone(source.GetObjectByName("Unregistered"));
    source.Remove(gone.get());
    fixtures::ExpectSameDocument(source, copy);
    // The copy's images are separate objects, and its objects link into the copy's own list.
    EXPECT_NE(copy.Bitmaps()->GetImage(0), source.Bitmaps()->GetImage(0));
    auto* caption = DynamicCast<TSeBitmapObject>(copy.GetObjectByName("Form\\Caption"));
    ASSERT_TRUE(caption);
    EXPECT_EQ(caption->Bitmaps(), copy.Bitmaps());
    EXPECT_EQ(caption->Bitmap()->Image(), copy.Bitmaps()->GetImage(0));
    TSeStyleObject notADocument(nullptr);
    // Assigning from an object that is not a style document throws EConvertError.
    EXPECT_THROW(copy.Assign(&notADocument), EConvertError);
}

TEST_F(StyleSource, LoadingClearsTheClientMaskOfEachTreeOnce)
{
    TSeStyleSource doc;
    auto* form = Obj(nullptr, "Form");
    auto* client = Obj(form, "Client", TSeKind::skClient);
    // Two skClient children under Form and one top-level skClient object, all masked before
    // saving.
    auto* second = Obj(form, "Client2", TSeKind::skClient);
    auto* other = Obj(nullptr, "Other", TSeKind::skClient);
    for (TSeStyleObject* o : {client, second, other})
        o->SetMasked(true);
    doc.Add(form);
    doc.Add(other);
    TSeStyleSource read;
    read.Add(Obj(nullptr, "Stale"));
    // Loads doc's saved bytes into a document that already holds Stale, which checks both the
    // replacement and the mask rule.
    TMemoryStream s(fixtures::SaveBytes(doc));
    ASSERT_TRUE(read.LoadFromStream(s));
    EXPECT_EQ(read.Count(), 2); // the earlier content is gone
    EXPECT_FALSE(read.GetObjectByName("Form\\Client")->Masked());
    // Only the first skClient object in each tree is unmasked after loading; Client2 keeps its
    // mask.
    EXPECT_TRUE(read.GetObjectByName("Form\\Client2")->Masked());
    EXPECT_FALSE(read.GetObjectByName("Other")->Masked());
}

TEST_F(StyleSource, LoadFromFileLooksBesideTheExecutableForABareName)
{
    TSeStyleSource source;
    source.SetName("Beside");
    // The process id keeps the file name beside the executable unique to this run.
    const QString name = QString("vsf-beside-%1.vsf").arg(QCoreApplication::applicationPid());
    const QString besideExe = QCoreApplication::applicationDirPath() + "/" + name;
    source.SaveToFile(besideExe);
    QTemporaryDir elsewhere;
    const QString saved = QDir::currentPath();
    // Changes the current folder, so a bare name cannot be found relative to it.
    QDir::setCurrent(elsewhere.path());

    TSeStyleSource doc;
    doc.Add(Obj(nullptr, "Kept"));
    EXPECT_FALSE(doc.LoadFromFile(""));
    EXPECT_FALSE(doc.LoadFromFile("C:\\missing\\" + name));
    EXPECT_FALSE(doc.LoadFromFile(elsewhere.path() + "/" + name));
    // The failed loads leave the document as it was.
    EXPECT_EQ(doc.Count(), 1); // nothing happened
    EXPECT_TRUE(doc.LoadFromFile(name));
    EXPECT_EQ(doc.Name(), "Beside");
    // The saved document had no objects, so Kept is gone after the load.
    EXPECT_EQ(doc.Count(), 0);

    // A file with a foreign signature: the load fails, but the count below shows the document was
    // cleared anyway.
    WriteFile(elsewhere.path() + "/foreign.vsf", "VCL_STYLE 9.9 and more");
    doc.Add(Obj(nullptr, "Gone"));
    EXPECT_FALSE(doc.LoadFromFile(elsewhere.path() + "/foreign.vsf")); // "not a style file"
    EXPECT_EQ(doc.Count(), 0);
    // Restores the current folder and deletes the file beside the executable.
    QDir::setCurrent(saved);
    QFile::remove(besideExe);
}

// A style file that cannot be read whole, whatever the damage, raises one error that names the
// file and says it is damaged.
TEST_F(StyleSource, ADamagedFileIsNamedAsDamagedWhateverTheDamage)
{
    QTemporaryDir dir;
    TSeStyleSource source;
    source.Add(Obj(nullptr, "Form"));
    const QString good = dir.path() + "/good.vsf";
    source.SaveToFile(good);
    QFile f(good);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    f.close();
    QByteArray badChecksum = bytes;
    // Flips bits of the last byte of a good file, so the stored checksum no longer matches.
    badChecksum[badChecksum.size() - 1] = char(badChecksum.back() ^ 0x5A);
    // qCompress puts the length before the zlib stream.
    const QByteArray zeros = QByteArray(SeStyleSignature20) + qCompress(QByteArray(256, '\0')).mid(4);
    // All four cases must raise EReadError with the same prefix, while the reason inside the
    // parentheses may differ.
    const struct {
        const char* Name;
        QByteArray Bytes;
    } cases[] = {
        {"cut in half", bytes.left(bytes.size() / 2)},
        {"a body of zeros", zeros},
        {"no zlib stream", QByteArray(SeStyleSignature20) + "plain text, not compressed"},
        {"a wrong checksum", badChecksum},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString path = dir.path() + "/" + c.Name + ".vsf";
        WriteFile(path, c.Bytes);
        TSeStyleSource doc;
        try {
            doc.LoadFromFile(path);
            // Reached only when LoadFromFile returns without throwing, which counts as a failure.
            ADD_FAILURE() << "no error";
        } catch (const EReadError& e) {
            EXPECT_TRUE(e.Message().startsWith("Error reading \"" + path + "\": the style file is damaged (")) << e.what();
            EXPECT_TRUE(e.Message().endsWith(")")) << e.what();
        } catch (const std::exception& e) {
            // Any other exception type also fails the case.
            ADD_FAILURE() << e.what();
        }
    }
}

TEST_F(StyleSource, SaveToFileReplacesTheFileOnlyWhenWritingSucceeded)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/style.vsf";
    TSeStyleSource good;
    fixtures::BuildRichDocument(good);
    good.SaveToFile(path);
    const QByteArray before = ReadFile(path);
    // The file on disk equals the bytes SaveBytes gives for the same document.
    EXPECT_EQ(before, fixtures::SaveBytes(good));

    TSeStyleSource bad;
    auto* o = new TSeStyleObject(nullptr);
    o->SetName(QString(300, 'a')); // too long for the component stream
    bad.Add(o);
    EXPECT_THROW(bad.SaveToFile(path), EWriteError);
    // The failed save leaves the earlier file unchanged, byte for byte.
    EXPECT_EQ(ReadFile(path), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"style.vsf"}); // no temporary file left

    // A missing folder raises EFCreateError instead of EWriteError.
    EXPECT_THROW(good.SaveToFile(dir.path() + "/no/such/folder/x.vsf"), EFCreateError);
    good.SaveToFile(""); // does nothing
}

// Files may not grow past a limit while a save runs, as on a disk that fills: the save says why,
// whether the write fails at once or only for the tail written last, and the earlier file stays.
TEST_F(StyleSource, SaveToFileOnAFullDiskKeepsTheEarlierFileAndSaysWhy)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/style.vsf";
    TSeStyleSource earlier;
    fixtures::BuildRichDocument(earlier);
    earlier.SaveToFile(path);
    const QByteArray before = ReadFile(path);
    // 12288 bytes is more than the earlier file and less than either larger document, as the
    // asserts check.
    constexpr rlim_t Limit = 12288;
    ASSERT_LT(before.size(), qsizetype(Limit));

    // Noise does not compress: some 3 bytes a pixel.
    for (const int side : {60, 200}) {
        // 60 x 60 noise adds about 10800 bytes and 200 x 200 about 120000, so the two saves cross
        // the limit at different points of the write.
        SCOPED_TRACE(side);
        TSeStyleSource larger;
        fixtures::BuildRichDocument(larger);
        larger.Bitmaps()->Add(fixtures::MakeImage("noise.png", side, side, 7));
        ASSERT_GT(fixtures::SaveBytes(larger).size(), qsizetype(Limit));
        QString message;
        {
            // Limited to this block, so the checks below run after the limit object is gone.
            const TFileSizeLimit limit(Limit);
            ASSERT_TRUE(limit.Set());
            try {
                larger.SaveToFile(path);
            } catch (const EWriteError& e) {
                message = e.Message();
            }
        }
        // The message names the path and gives the system text for EFBIG, the error a write past
        // the size limit reports.
        EXPECT_EQ(message, QString("Cannot write file \"%1\". %2").arg(path, qt_error_string(EFBIG)));
        EXPECT_EQ(ReadFile(path), before);
        // Hidden files are listed too, so a leftover temporary file starting with a dot would also
        // fail the check.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"style.vsf"});
    }
}

TEST_F(StyleSource, FillsColoursAndFontsFromTheObjects)
{
    TSeStyleSource doc;
    auto* form = Obj(nullptr, "Form");
    form->SetColor(TColor(0x00111111));
    auto* title = Obj<TSeActiveBitmap>(form, "Title", TSeKind::skTitle);
    title->Font()->SetSize(11);
    title->ActiveFont()->SetSize(12);
    auto* button = Obj(nullptr, "Button");
    button->SetColor(TColor(0x00222222));
    auto* text = Obj<TSeTextObject>(Obj(button, "Face"), "Text");
    text->FontHot()->SetColor(clRed);
    text->FontPressed()->SetColor(clLime);
    auto* edit = Obj(nullptr, "Edit");
    Obj<TSeTextObject>(edit, "Text")->FontFocused()->SetColor(clBlue);
    auto* popup = Obj(nullptr, "PopupMenu");
    Obj<TSeActiveObject>(popup, "Item")->DisabledFont()->SetColor(clRed);
    for (TSeStyleObject* o : {form, button, edit, popup})
        doc.Add(o);
    doc.Colors()->SetColor(TSeStyleColor::ktcGrid, clAqua);
    doc.Fonts()->GetFont(TSeStyleFont::ktfWindowTextNormal)->SetSize(20);

    // Fills the document's colour and font tables from the objects added above.
    doc.FillColorsAndFonts();
    auto color = [&](TSeStyleColor c) { return doc.Colors()->GetColor(c); };
    auto font = [&](TSeStyleFont f) { return doc.Fonts()->GetFont(f); };
    using K = TSeStyleColor;
    using F = TSeStyleFont;
    EXPECT_EQ(color(K::ktcWindow), TColor(0x00111111));
    // ktcButtonDisabled takes the Button object's own colour.
    EXPECT_EQ(color(K::ktcButtonDisabled), TColor(0x00222222));
    EXPECT_EQ(color(K::ktcEdit), clWhite);
    EXPECT_EQ(color(K::ktcGrid), clAqua); // no grid object
    EXPECT_EQ(color(K::ktcBorder), clBlack);
    EXPECT_EQ(color(K::ktcHintGradientBase), clInfoBk); // no hint object
    // The title's own font gives the inactive caption size.
    EXPECT_EQ(font(F::ktfCaptionTextInactive)->Size(), 11);
    EXPECT_EQ(font(F::ktfCaptionTextNormal)->Size(), 12); // focused: the active font
    EXPECT_EQ(font(F::ktfButtonTextHot)->Color(), clRed);
    EXPECT_EQ(font(F::ktfButtonTextPressed)->Color(), clLime);
    // The size 20 set before filling is replaced by 8.
    EXPECT_EQ(font(F::ktfWindowTextNormal)->Size(), 8);
    EXPECT_EQ(font(F::ktfEditBoxTextFocused)->Color(), clBlue);
    // Selected edit text comes out white although nothing set it.
    EXPECT_EQ(font(F::ktfEditBoxTextSelected)->Color(), clWhite);
    EXPECT_EQ(font(F::ktfPopupMenuItemTextDisabled)->Color(), clGray); // set after the disabled font
}
