// Images: the open-image dialog's mask, the image commands, the image-link editor and the
// export of images; the about box and help.
#include "DesignerFixture.h"
#include "StyleDocumentFixtures.h"

#include "designer/BitmapEditor.h"
#include "designer/ExportImages.h"
#include "designer/OpenBitmapDialog.h"
#include "fmx/StyleText.h"
#include "inspector/ObjectInspector.h"
#include "inspector/ObjectInspectorRegistrations.h"
#include "inspector/VCLEditors.h"
#include "rtl/ZLib.h"
#include "rtl/tests/FileSizeLimit.h"
#include "rtl/tests/SpecialFiles.h"
#include "style-engine/StyleAPI.h"
#include "style-engine/StyleBitmap.h"
#include "style-engine/StyleObjects.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <zlib.h>

namespace {

// A 4 x 2 opaque picture: (10, 20, 30) everywhere but (10, 20, 31) at (1, 0) and (200, 0, 0)
// at (2, 0).
QString WritePicture(const QString& path)
{
    QImage image(4, 2, QImage::Format_RGB32);
    image.fill(qRgb(10, 20, 30));
    image.setPixel(1, 0, qRgb(10, 20, 31));
    image.setPixel(2, 0, qRgb(200, 0, 0));
    image.save(path, "PNG");
    return path;
}

// A valid PNG of Width x Height black RGB pixels of Depth bits a channel (8 or 16), written chunk
// by chunk: compressed it stays small however large the picture is.
void WriteBlackPng(const QString& path, int width, int height, int depth = 8)
{
    auto be32 = [](quint32 v) {
        const char b[] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
        return QByteArray(b, 4);
    };
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    auto chunk = [&](const char* type, const QByteArray& data) {
        const QByteArray body = QByteArray(type, 4) + data;
        png += be32(quint32(data.size())) + body +
            be32(quint32(crc32(0, reinterpret_cast<const Bytef*>(body.constData()), uInt(body.size()))));
    };
    chunk("IHDR", be32(quint32(width)) + be32(quint32(height)) + char(depth) + QByteArray("\x02\x00\x00\x00", 4));
    TMemoryStream pixels;
    {
        TZCompressionStream z(pixels, 1);
        const std::vector<char> row(size_t(1 + 3 * width * depth / 8), 0); // filter byte, then the pixels
        for (int y = 0; y < height; ++y)
            z.Write(row.data(), int64_t(row.size()));
        z.Finish();
    }
    chunk("IDAT", pixels.Data());
    chunk("IEND", {});
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(png);
}

uint32_t PixelOf(const TBitmap& b, int x, int y) { return reinterpret_cast<const uint32_t*>(b.ScanLine(y))[x]; }

QTreeWidgetItem* ImageNode(QTreeWidget* tree, int index) { return tree->topLevelItem(1)->child(index); }

// The push button of Dialog that says Text, if any.
QPushButton* ButtonOf(QWidget& Dialog, const QString& Text)
{
    for (QPushButton* b : Dialog.findChildren<QPushButton*>())
        if (b->text() == Text)
            return b;
    return nullptr;
}

} // namespace

TEST(OpenBitmap, TheMaskMatchesExactColoursAndReplacesTheLastOne)
{
    TBitmap original(3, 1);
    const uint32_t pixels[] = {0xFF0A141E, 0xFF0A141F, 0x80C80000};
    for (int x = 0; x < 3; ++x)
        reinterpret_cast<uint32_t*>(original.ScanLine(0))[x] = pixels[x];
    TseBitmap result;
    ApplyMaskColor(result, original, 10, 20, 30);
    EXPECT_EQ(PixelOf(result, 0, 0), 0u); // transparent, colour bytes zeroed
    EXPECT_EQ(PixelOf(result, 1, 0), 0xFF0A141Fu);
    EXPECT_EQ(PixelOf(result, 2, 0), 0xFFC80000u); // the mask replaces the picture's own alpha
    EXPECT_TRUE(result.AlphaBlend());
    EXPECT_EQ(result.AlphaFormat(), TAlphaFormat::afPremultiplied);
    ApplyMaskColor(result, original, 10, 20, 31);
    EXPECT_EQ(PixelOf(result, 0, 0), 0xFF0A141Eu);
    EXPECT_EQ(PixelOf(result, 1, 0), 0u);
}

TEST_F(DesignerTest, OpenImageDialogLoadsMasksAndChecksItsNumbers)
{
    Dialogs.Answers = {TFileAnswer{WritePicture(Path("pic.png")), 1}};
    TfrmOpenBitmap dialog(Dialogs);
    ASSERT_TRUE(dialog.LoadImageFile());
    EXPECT_EQ(Dialogs.OpenAsked.back().Title, "Select Image");
    TseBitmap* b = dialog.Bitmap();
    EXPECT_EQ(b->Name(), "pic.png");
    EXPECT_FALSE(b->AlphaBlend());
    EXPECT_EQ(PixelOf(*b, 0, 0), 0xFF0A141Eu);
    // A click on a pixel (at 200 %) masks that colour only.
    dialog.SetZoomIndex(1);
    dialog.SourceMouseDown(0, 2);
    EXPECT_EQ(dialog.REdit->text(), "10");
    EXPECT_EQ(dialog.BEdit->text(), "30");
    EXPECT_EQ(PixelOf(*b, 0, 0), 0u);
    EXPECT_EQ(PixelOf(*b, 0, 1), 0u);
    EXPECT_EQ(PixelOf(*b, 1, 0), 0xFF0A141Fu);
    // Numbers outside 0..255 are an input error and change nothing.
    dialog.REdit->setText("300");
    EXPECT_THROW(dialog.Apply(), EConvertError);
    EXPECT_EQ(PixelOf(*b, 0, 0), 0u);
    dialog.REdit->setText("200");
    dialog.GEdit->setText("0");
    dialog.BEdit->setText("0");
    dialog.Apply();
    EXPECT_EQ(PixelOf(*b, 0, 0), 0xFF0A141Eu);
    EXPECT_EQ(PixelOf(*b, 2, 0), 0u);
    // A file that is no picture raises and keeps the image.
    QFile bad(Path("bad.png"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("nothing");
    bad.close();
    EXPECT_THROW(dialog.LoadPicture(Path("bad.png")), EInvalidGraphic);
    EXPECT_EQ(b->Width(), 4);
}

// Image > Add with a picture refused for its size says so, with the size and the same limits
// whatever refused it (the image caps or Qt's reader); a damaged picture keeps its own message.
// Nothing is added either way.
TEST_F(DesignerTest, APictureTooLargeSaysSoBesideADamagedOne)
{
    ASSERT_GT(QImageReader::allocationLimit(), 0);
    ASSERT_LT(qint64(QImageReader::allocationLimit()) << 20, TBitmap::MaxPixelBytes);
    const QString limits = QStringLiteral("a picture may be at most 16384 pixels wide and high and take at most %1 MB.")
                               .arg(QImageReader::allocationLimit());
    QByteArray damaged;
    {
        QFile f(WritePicture(Path("cut.png")));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        damaged = f.readAll();
    }
    damaged.chop(30); // the pixel data cut short
    {
        QFile f(Path("cut.png"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(damaged);
    }
    ASSERT_NO_FATAL_FAILURE(WriteBlackPng(Path("big.png"), 8000, 8000));
    ASSERT_NO_FATAL_FAILURE(WriteBlackPng(Path("wide.png"), 20000, 8));
    // 67 MB at four bytes a pixel, but Qt reads 16 bits a channel at eight.
    ASSERT_NO_FATAL_FAILURE(WriteBlackPng(Path("deep.png"), 4200, 4200, 16));
    EXPECT_LT(QFileInfo(Path("big.png")).size(), 1 << 20);
    struct Case {
        const char* File;
        std::vector<QString> Says;
    };
    const Case cases[] = {
        {"big.png", {"too large", "8000 x 8000 pixels;", limits}},
        {"wide.png", {"too large", "20000 x 8 pixels;", limits}},
        {"deep.png", {"too large", "4200 x 4200 pixels, 135 MB as read at 64 bits a pixel;", limits}},
        {"cut.png", {"Cannot read the picture"}},
    };
    Dialogs.Modal = [](QDialog&) { return mrOk; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.File);
        Messages.clear();
        Dialogs.Answers = {TFileAnswer{Path(c.File), 1}};
        W->actnAddImage->trigger();
        EXPECT_EQ(W->StyleSource()->Bitmaps()->Count(), 2);
        ASSERT_EQ(Messages.size(), 1u);
        EXPECT_EQ(Messages[0].DlgType, TMsgDlgType::mtError);
        for (const QString& part : c.Says)
            EXPECT_TRUE(Messages[0].Msg.contains(part)) << Messages[0].Msg.toStdString();
        EXPECT_EQ(Messages[0].Msg.contains("too large"), c.Says.size() > 1) << Messages[0].Msg.toStdString();
    }
}

// Image > Add and Update with what is no picture file to read say what it is and never open it
// (a FIFO's open would wait for a writer); nothing is added or replaced.
TEST_F(DesignerTest, APictureThatIsNoFileIsSaidAsWhatItIs)
{
    ASSERT_TRUE(QDir(Files.path()).mkdir("folder.png"));
    TWatchedFifo fifo(Path("fifo.png"));
    ASSERT_TRUE(fifo.Made());
    const struct {
        QString File;
        const char* Reason;
    } cases[] = {
        {Path("missing.png"), "Picture file not found"},
        {Path("folder.png"), "Picture file is a folder"},
        {fifo.Path(), "Picture file is not a regular file"},
        {"/dev/null", "Picture file is not a regular file"},
    };
    Dialogs.Modal = [](QDialog&) { return mrOk; };
    TseBitmap* first = W->StyleSource()->Bitmaps()->GetImage(0);
    for (QAction* action : {W->actnAddImage, W->actnUpdateImage})
        for (const auto& c : cases) {
            SCOPED_TRACE((action->text() + " " + c.File).toStdString());
            W->StyleTree->setCurrentItem(ImageNode(W->StyleTree, 0));
            ASSERT_TRUE(action->isEnabled());
            Messages.clear();
            Dialogs.Answers = {TFileAnswer{c.File, 1}};
            action->trigger();
            ASSERT_EQ(Messages.size(), 1u);
            EXPECT_EQ(Messages[0].DlgType, TMsgDlgType::mtError);
            EXPECT_EQ(Messages[0].Msg, QString("Cannot read the picture %1: %2").arg(c.File, c.Reason));
            EXPECT_EQ(W->StyleSource()->Bitmaps()->Count(), 2);
            EXPECT_EQ(W->StyleSource()->Bitmaps()->GetImage(0), first);
        }
    EXPECT_FALSE(fifo.Opened());
}

TEST_F(DesignerTest, ImageCommandsAndTheirEnabling)
{
    TSeStyleSource& s = *W->StyleSource();
    ASSERT_EQ(s.Bitmaps()->Count(), 2);
    EXPECT_FALSE(W->actnUpdateImage->isEnabled());
    EXPECT_FALSE(W->actnExportImage->isEnabled());
    EXPECT_FALSE(W->actnDeleteImage->isEnabled());
    EXPECT_TRUE(W->actnAddImage->isEnabled());
    W->StyleTree->setCurrentItem(ImageNode(W->StyleTree, 0));
    EXPECT_TRUE(W->actnUpdateImage->isEnabled() && W->actnExportImage->isEnabled() && W->actnDeleteImage->isEnabled());

    // Update keeps the name, the place and the links.
    TseBitmap* old = s.Bitmaps()->GetImage(0);
    const QString name = old->Name();
    auto* title = DynamicCast<TSeActiveBitmap>(s.GetObjectByName("Form\\Title"));
    ASSERT_TRUE(title);
    ASSERT_EQ(title->Bitmap()->Image(), old);
    Dialogs.Answers = {TFileAnswer{WritePicture(Path("new.png")), 1}};
    Dialogs.Modal = [](QDialog&) { return mrOk; };
    W->actnUpdateImage->trigger();
    TseBitmap* replacement = s.Bitmaps()->GetImage(0);
    EXPECT_NE(replacement, old);
    EXPECT_EQ(replacement->Name(), name);
    EXPECT_EQ(replacement->Width(), 4);
    EXPECT_EQ(title->Bitmap()->Image(), replacement);
    EXPECT_EQ(W->FSelectedBitmap, replacement);
    EXPECT_TRUE(W->Modified());

    // A cancelled Add changes nothing and leaves Modified alone.
    W->SetModified(false);
    W->actnAddImage->trigger();
    EXPECT_EQ(s.Bitmaps()->Count(), 2);
    EXPECT_FALSE(W->Modified());
    Dialogs.Answers = {TFileAnswer{Path("new.png"), 1}};
    W->actnAddImage->trigger();
    ASSERT_EQ(s.Bitmaps()->Count(), 3);
    EXPECT_EQ(s.Bitmaps()->GetImage(2)->Name(), "new.png");
    EXPECT_EQ(W->FSelectedBitmap, s.Bitmaps()->GetImage(2));
    EXPECT_EQ(W->SelectedNode()->text(0), "new.png");
    EXPECT_TRUE(W->Modified());

    // Delete asks; links into the image keep its name and find no image.
    MessageAnswers = {mrNo};
    W->actnDeleteImage->trigger();
    EXPECT_EQ(s.Bitmaps()->Count(), 3);
    W->StyleTree->setCurrentItem(ImageNode(W->StyleTree, 0));
    MessageAnswers = {mrYes};
    W->actnDeleteImage->trigger();
    EXPECT_EQ(s.Bitmaps()->Count(), 2);
    EXPECT_EQ(title->Bitmap()->Image(), nullptr);
    EXPECT_EQ(W->FSelectedBitmap, nullptr);

    // One image in the list: Update and Export are offered with none selected.
    W->SetModified(false);
    W->NewItems[14]->trigger();
    Dialogs.Answers = {TFileAnswer{Path("new.png"), 1}};
    W->actnAddImage->trigger();
    W->StyleTree->setCurrentItem(W->StyleTree->topLevelItem(0));
    EXPECT_TRUE(W->actnUpdateImage->isEnabled());
    EXPECT_FALSE(W->actnDeleteImage->isEnabled());
}

// The picture dialog of Add and Update starts in the folder of the picture chosen last, not in
// the working folder; the first one, before any was chosen, in the working folder.
TEST_F(DesignerTest, ImageAddStartsInTheFolderOfTheLastPicture)
{
    ASSERT_TRUE(QDir(Files.path()).mkpath("pictures/more"));
    const QString first = WritePicture(Path("pictures/a.png")), second = WritePicture(Path("pictures/more/b.png"));
    Dialogs.Modal = [](QDialog&) { return mrOk; };
    Dialogs.Answers = {TFileAnswer{first, 1}};
    W->actnAddImage->trigger();
    Dialogs.Answers = {TFileAnswer{second, 1}};
    W->actnAddImage->trigger();
    W->actnUpdateImage->trigger(); // cancelled in its picture dialog
    Dialogs.Answers = {TFileAnswer{first, 1}};
    Dialogs.Modal = [](QDialog&) { return mrCancel; }; // chosen, then the window cancelled
    W->actnAddImage->trigger();
    W->actnAddImage->trigger();
    ASSERT_EQ(Dialogs.OpenAsked.size(), 5u);
    EXPECT_EQ(Dialogs.OpenAsked[0].InitialDir, "");
    EXPECT_EQ(Dialogs.OpenAsked[1].InitialDir, Path("pictures"));
    EXPECT_EQ(Dialogs.OpenAsked[2].InitialDir, Path("pictures/more"));
    EXPECT_EQ(Dialogs.OpenAsked[3].InitialDir, Path("pictures/more"));
    EXPECT_EQ(Dialogs.OpenAsked[4].InitialDir, Path("pictures"));
    EXPECT_EQ(W->StyleSource()->Bitmaps()->Count(), 4);
}

// A partly transparent PNG keeps its colour through Add, Save and Open: premultiplied once.
TEST_F(DesignerTest, AddedPngWithPartialAlphaKeepsItsColour)
{
    QImage picture(2, 1, QImage::Format_ARGB32);
    picture.setPixel(0, 0, qRgba(255, 0, 0, 128));
    picture.setPixel(1, 0, qRgba(0, 0, 255, 255));
    ASSERT_TRUE(picture.save(Path("half.png"), "PNG"));
    Dialogs.Answers = {TFileAnswer{Path("half.png"), 1}, TFileAnswer{Path("saved.vsf"), 1}};
    Dialogs.Modal = [](QDialog&) { return mrOk; };
    W->actnAddImage->trigger();
    W->actnFileSaveAs->trigger();
    ASSERT_FALSE(W->Modified());

    TSeStyleSource read;
    ASSERT_TRUE(read.LoadFromFile(Path("saved.vsf")));
    TseBitmap* added = read.Bitmaps()->GetImage(read.Bitmaps()->Count() - 1);
    ASSERT_EQ(added->Name(), "half.png");
    // Stored premultiplied: unpremultiplied, red is 255 again.
    const uint32_t red = PixelOf(*added, 0, 0);
    ASSERT_EQ(red >> 24, 128u);
    EXPECT_NEAR(int((red >> 16) & 0xFF) * 255.0 / 128.0, 255.0, 1.0);
    EXPECT_EQ(red & 0xFFFFu, 0u);
    EXPECT_EQ(PixelOf(*added, 1, 0), 0xFF0000FFu);
}

// Each kind of added image keeps its pixels through Add, Save, Open, Image > Export and the
// FireMonkey export: a half-transparent PNG within 1 per channel (it is kept premultiplied),
// an opaque picture and a masked one exactly (masked pixels fully transparent).
TEST_F(DesignerTest, AddedImagesExportWithTheirColours)
{
    // Half-transparent: every colour over alphas from 128 up, and a row of alpha 0.
    QImage half(16, 5, QImage::Format_ARGB32);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 16; ++x)
            half.setPixel(x, y, qRgba(x * 17, 255 - x * 13, (x * 71 + y * 40) % 256, 128 + y * 37 + x));
    for (int x = 0; x < 16; ++x)
        half.setPixel(x, 4, qRgba(x, 2 * x, 3 * x, 0));
    half.setPixel(3, 0, qRgba(214, 214, 214, 255));
    QImage opaque(5, 3, QImage::Format_RGB32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            opaque.setPixel(x, y, qRgb(x * 60, y * 100, 255 - x * y * 10));
    QImage masked = opaque.copy();
    masked.setPixel(1, 1, qRgb(255, 0, 255));
    masked.setPixel(4, 0, qRgb(255, 0, 255));
    ASSERT_TRUE(half.save(Path("half.png"), "PNG"));
    ASSERT_TRUE(opaque.save(Path("opaque.png"), "PNG"));
    ASSERT_TRUE(masked.save(Path("masked.png"), "PNG"));
    QImage maskedResult = masked.convertToFormat(QImage::Format_ARGB32);
    maskedResult.setPixel(1, 1, 0);
    maskedResult.setPixel(4, 0, 0);

    struct Kind {
        const char* Name;
        QImage Expected;
        int Tolerance;
        std::function<int(QDialog&)> Dialog;
    };
    const auto ok = [](QDialog&) { return mrOk; };
    const Kind kinds[] = {
        {"half.png", half, 1, ok},
        {"opaque.png", opaque.convertToFormat(QImage::Format_ARGB32), 0, ok},
        {"masked.png", maskedResult, 0,
         [](QDialog& d) {
             dynamic_cast<TfrmOpenBitmap&>(d).SetMask(255, 0, 255);
             return mrOk;
         }},
    };
    for (const Kind& k : kinds) {
        Dialogs.Answers = {TFileAnswer{Path(QLatin1String(k.Name)), 1}};
        Dialogs.Modal = k.Dialog;
        W->actnAddImage->trigger();
    }
    Dialogs.Answers = {TFileAnswer{Path("saved.vsf"), 1}};
    W->actnFileSaveAs->trigger();
    ASSERT_FALSE(W->Modified());
    W->NewItems[14]->trigger();
    Dialogs.Answers = {TFileAnswer{Path("saved.vsf"), 1}};
    W->actnFileOpen->trigger();
    ASSERT_EQ(W->FileName(), Path("saved.vsf"));

    const QString folder = Path("exported");
    Dialogs.Modal = [&](QDialog& d) {
        auto& dialog = dynamic_cast<TfrmExport&>(d);
        dialog.FolderEdit->setText(folder);
        dialog.Export();
        return mrOk;
    };
    MessageAnswers = {mrYes}; // create the folder
    W->ExportImages();
    ASSERT_TRUE(W->ExportFireMonkeyStyleFile(Path("saved.style")));
    QFile styleFile(Path("saved.style"));
    ASSERT_TRUE(styleFile.open(QIODevice::ReadOnly));
    const auto style = ParseStyleText(DecodeStyleText(styleFile.readAll()), TStyleReadMode::Strict);
    ASSERT_NE(style, nullptr);

    const auto expectPixels = [](const QImage& written, const Kind& k, const char* how) {
        ASSERT_EQ(written.size(), k.Expected.size()) << k.Name << how;
        const QImage w = written.convertToFormat(QImage::Format_ARGB32);
        int off = 0;
        for (int y = 0; y < w.height(); ++y)
            for (int x = 0; x < w.width(); ++x) {
                const QRgb a = w.pixel(x, y), e = k.Expected.pixel(x, y);
                const bool same = qAlpha(a) == qAlpha(e)
                    && (qAlpha(e) == 0
                        || (std::abs(qRed(a) - qRed(e)) <= k.Tolerance && std::abs(qGreen(a) - qGreen(e)) <= k.Tolerance
                            && std::abs(qBlue(a) - qBlue(e)) <= k.Tolerance));
                off += !same;
                EXPECT_TRUE(same) << k.Name << how << " (" << x << "," << y << "): " << std::hex << a << " for " << e;
            }
        EXPECT_EQ(off, 0) << k.Name << how;
    };
    for (const Kind& k : kinds) {
        expectPixels(QImage(folder + "/" + QLatin1String(k.Name)), k, " exported");
        const TFmxObject* resource = style->FindStyleResource(W->StyleSource()->Name() + QLatin1String(k.Name));
        ASSERT_NE(resource, nullptr) << k.Name;
        const auto& items = resource->GetItems("MultiResBitmap");
        ASSERT_FALSE(items.empty()) << k.Name;
        QImage png;
        ASSERT_TRUE(png.loadFromData(items.back().GetBinary("PNG"), "PNG")) << k.Name;
        expectPixels(png, k, " in the FireMonkey style");
    }
}

TEST_F(DesignerTest, ImageLinkEditorMarksRectangles)
{
    TSeStyleSource doc;
    doc.Bitmaps()->Add(fixtures::MakeImage("strip.png", 32, 16, 3));
    doc.Bitmaps()->Add(fixtures::MakeImage("other.png", 8, 8, 4));
    auto* top = new TSeStyleObject(nullptr);
    top->SetName("Top");
    doc.Add(top);
    auto* part = new TSeActiveBitmap(top);
    part->SetName("Part");
    part->SetBitmap(doc.Bitmaps()->GetBitmapLink("strip.png", TRect(0, 0, 32, 16)).get());
    OpenDocument(doc);
    auto* object = DynamicCast<TSeActiveBitmap>(W->StyleSource()->GetObjectByName("Top\\Part"));
    ASSERT_TRUE(object);

    // The inspector rows: the editor on both links, the two mask flags hidden.
    const std::vector<IPropertyPtr> rows = CollectObjectInspectorRows(object);
    IPropertyPtr bitmap, active;
    for (const IPropertyPtr& row : rows) {
        EXPECT_NE(row->GetName(), "MaskedAngles");
        EXPECT_NE(row->GetName(), "MaskedBorder");
        if (row->GetName() == "Bitmap")
            bitmap = row;
        if (row->GetName() == "ActiveBitmap")
            active = row;
    }
    ASSERT_TRUE(bitmap && active);
    EXPECT_EQ(bitmap->GetValue(), "(Bitmap)");
    EXPECT_TRUE(bitmap->GetAttributes().Contains(paDialog) && bitmap->GetAttributes().Contains(paReadOnly));
    active->Edit();
    TfrmBitmapEditor* editor = BitmapEditorDialog(false);
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->PropertyData(), object->ActiveBitmap());
    bitmap->Edit();
    EXPECT_EQ(editor->PropertyData(), object->Bitmap());
    EXPECT_TRUE(editor->isVisible());
    EXPECT_TRUE(editor->EntireCheck->isChecked());
    EXPECT_EQ(editor->RectEdit->text(), "(0:0)-(31:15)");
    EXPECT_EQ(editor->SizeLabel->text(), "Size (32:16)");
    EXPECT_EQ(editor->ImageList->count(), 2);
    EXPECT_EQ(editor->ImageList->currentRow(), 0);

    editor->EntireCheck->setChecked(false);
    editor->ViewMouseDown(Qt::LeftButton, 3, 4);
    editor->ViewMouseDown(Qt::RightButton, 10, 12);
    EXPECT_EQ(editor->SizeLabel->text(), "Size: (8:9)");
    W->SetModified(false);
    editor->ApplyLink();
    const TRect r = object->Bitmap()->Rect();
    EXPECT_TRUE(r.Left == 3 && r.Top == 4 && r.Right == 11 && r.Bottom == 13);
    EXPECT_TRUE(W->Modified());

    editor->SetZoomIndex(2);
    editor->ViewMouseDown(Qt::LeftButton, 13, 9);
    EXPECT_EQ(editor->FP.X, 3);
    EXPECT_EQ(editor->FP.Y, 2);
    editor->ViewMouseMove(13, 9);
    EXPECT_EQ(editor->PositionLabel->text(), "Position: (3:2)");
    editor->View->grab();

    editor->Empty();
    editor->ImageList->setCurrentRow(1);
    editor->ApplyLink();
    EXPECT_EQ(object->Bitmap()->Image(), W->StyleSource()->Bitmaps()->GetImage(1));
    EXPECT_TRUE(object->Bitmap()->Rect().IsEmpty());

    // The window lets go when its document goes.
    W->SetModified(false);
    W->NewItems[3]->trigger();
    EXPECT_EQ(editor->StyleObject(), nullptr);
    EXPECT_FALSE(editor->isVisible());
    editor->ApplyLink(); // nothing to write into
}

// Opening the image-link window through the inspector's button changes nothing; a font changed
// through its dialog does.
TEST_F(DesignerTest, OpeningTheImageLinkWindowLeavesTheStyleUnmodified)
{
    auto* inspector = dynamic_cast<TObjectInspector*>(W->FInspector->Widget());
    ASSERT_TRUE(inspector);
    W->show();
    TSeStyleObject* object = Select("Button\\Face");
    ASSERT_TRUE(object);
    W->SetModified(false);
    inspector->SelectItem(inspector->FindItem("Bitmap"));
    QTest::mouseClick(inspector->ListButton(), Qt::LeftButton);
    TfrmBitmapEditor* editor = BitmapEditorDialog(false);
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->StyleObject(), object);
    EXPECT_FALSE(W->Modified());
    editor->hide();

    TFontProperty::DialogFunc() = [](TFont& f) {
        f.SetSize(f.Size() + 3);
        return true;
    };
    const int size = object->Font()->Size();
    inspector->SelectItem(inspector->FindItem("Font"));
    QTest::mouseClick(inspector->ListButton(), Qt::LeftButton);
    TFontProperty::DialogFunc() = nullptr;
    EXPECT_EQ(object->Font()->Size(), size + 3);
    EXPECT_TRUE(W->Modified());
}

// An object added from the templates shows its own rectangle in the image-link window, not the
// one shown before.
TEST_F(DesignerTest, TheImageLinkWindowShowsATemplateObjectsRectangle)
{
    auto bitmapRow = [](TSeStyleObject* o) {
        for (const IPropertyPtr& row : CollectObjectInspectorRows(o))
            if (row->GetName() == "Bitmap")
                return row;
        return IPropertyPtr();
    };
    TSeStyleObject* face = Select("Button\\Face");
    ASSERT_TRUE(face);
    bitmapRow(face)->Edit();
    TfrmBitmapEditor* editor = BitmapEditorDialog(false);
    ASSERT_TRUE(editor);
    const QString before = editor->RectEdit->text();
    W->AddTemplateObject("CheckBox");
    TSeStyleObject* added = W->FSelected;
    ASSERT_TRUE(added && added->Name().endsWith("_CheckBox"));
    TSeStyleObject* part = nullptr;
    std::function<void(TSeStyleObject*)> find = [&](TSeStyleObject* o) {
        for (int i = 0; i < o->Count() && !part; ++i) {
            TSeStyleObject* c = o->GetObject(i);
            auto* b = DynamicCast<TSeBitmapObject>(c);
            if (b && b->Bitmap() && !b->Bitmap()->Rect().IsEmpty())
                part = c;
            else
                find(c);
        }
    };
    find(added);
    ASSERT_TRUE(part);
    const TRect r = DynamicCast<TSeBitmapObject>(part)->Bitmap()->Rect();
    W->SelectTreeNodeOf(part);
    bitmapRow(part)->Edit();
    EXPECT_EQ(editor->PropertyData(), DynamicCast<TSeBitmapObject>(part)->Bitmap());
    EXPECT_EQ(editor->RectEdit->text(),
              QStringLiteral("(%1:%2)-(%3:%4)").arg(r.Left).arg(r.Top).arg(r.Right - 1).arg(r.Bottom - 1));
    EXPECT_NE(editor->RectEdit->text(), before);
    editor->hide();
}

// The image-link window stays open while images are deleted, added and updated in the main
// window: its list follows the style's, the user's choice follows the image itself, and Apply
// writes the image chosen or, when it is gone, nothing and says so. All by mouse.
TEST_F(DesignerTest, TheImageLinkWindowFollowsTheImageList)
{
    auto* inspector = dynamic_cast<TObjectInspector*>(W->FInspector->Widget());
    ASSERT_TRUE(inspector);
    W->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(W.get()));
    TSeStyleSource& s = *W->StyleSource();
    ASSERT_EQ(s.Bitmaps()->Count(), 2);
    const QString first = s.Bitmaps()->GetImage(0)->Name(), second = s.Bitmaps()->GetImage(1)->Name();
    auto* face = DynamicCast<TSeButtonObject>(Select("Button\\Face"));
    ASSERT_TRUE(face);
    TseBitmapLink* link = face->Bitmap();
    const TRect before = link->Rect();

    // The inspector's "..." on the Bitmap row.
    auto openEditor = [&] {
        ASSERT_EQ(Select("Button\\Face"), face);
        inspector->SelectItem(inspector->FindItem("Bitmap"));
        // The inspector comes back when an object is chosen; its layout settles first.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        ASSERT_TRUE(inspector->ListButton()->isVisible());
        ClickCenter(inspector->ListButton());
    };
    openEditor();
    TfrmBitmapEditor* editor = BitmapEditorDialog(false);
    ASSERT_TRUE(editor);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(editor));
    auto rows = [&] {
        QStringList names;
        for (int i = 0; i < editor->ImageList->count(); ++i)
            names << editor->ImageList->item(i)->text();
        return names;
    };
    auto chooseRow = [&](const QString& name) {
        const QList<QListWidgetItem*> found = editor->ImageList->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        Click(editor->ImageList->viewport(), editor->ImageList->visualItemRect(found[0]).center());
    };
    auto current = [&] { return editor->ImageList->currentItem() ? editor->ImageList->currentItem()->text() : QString(); };
    QPushButton* apply = nullptr;
    for (QPushButton* b : editor->findChildren<QPushButton*>())
        if (b->text() == "Apply")
            apply = b;
    ASSERT_TRUE(apply);

    // Added: the window lists it.
    Dialogs.Modal = [](QDialog&) { return mrOk; };
    Dialogs.Answers = {TFileAnswer{WritePicture(Path("alpha.png")), 1}};
    ImageCommand(first, W->actnAddImage);
    EXPECT_EQ(rows(), QStringList({first, second, "alpha.png"}));

    // The first image chosen and a rectangle marked, then the image deleted: no choice, an
    // empty view, and Apply writes nothing and says why.
    chooseRow(first);
    ASSERT_EQ(editor->SelectedImage(), s.Bitmaps()->GetImage(0));
    Click(editor->View, QPoint(2, 3));
    Click(editor->View, QPoint(9, 8), Qt::RightButton);
    MessageAnswers = {mrYes};
    ImageCommand(first, W->actnDeleteImage);
    ASSERT_EQ(s.Bitmaps()->Count(), 2);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(rows(), QStringList({second, "alpha.png"}));
    EXPECT_EQ(current(), QString());
    EXPECT_EQ(editor->SelectedImage(), nullptr);
    EXPECT_EQ(editor->View->size(), QSize(10, 10));
    Messages.clear();
    ClickCenter(apply);
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_TRUE(Messages[0].Msg.contains(first)) << Messages[0].Msg.toStdString();
    EXPECT_EQ(link->Rect(), before);
    EXPECT_TRUE(editor->isVisible());

    // The second image chosen by its row, the whole of it: that image is written.
    chooseRow(second);
    TseBitmap* secondImage = s.Bitmaps()->GetBitmapByName(second);
    EXPECT_EQ(editor->SelectedImage(), secondImage);
    EXPECT_EQ(editor->View->size(), QSize(secondImage->Width(), secondImage->Height()));
    ClickCenter(editor->EntireCheck);
    ASSERT_TRUE(editor->EntireCheck->isChecked());
    Messages.clear();
    ClickCenter(apply);
    EXPECT_TRUE(Messages.empty());
    EXPECT_EQ(link->Image(), secondImage);
    EXPECT_EQ(link->Name(), second);
    EXPECT_EQ(link->Rect(), TRect(0, 0, secondImage->Width(), secondImage->Height()));
    EXPECT_FALSE(editor->isVisible());

    // Open again on alpha.png; an update of it keeps it chosen, with its new picture.
    openEditor();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(editor));
    chooseRow("alpha.png");
    QImage picture(6, 5, QImage::Format_RGB32);
    picture.fill(qRgb(1, 2, 3));
    ASSERT_TRUE(picture.save(Path("update.png"), "PNG"));
    Dialogs.Answers = {TFileAnswer{Path("update.png"), 1}};
    ImageCommand("alpha.png", W->actnUpdateImage);
    TseBitmap* updated = s.Bitmaps()->GetBitmapByName("alpha.png");
    ASSERT_TRUE(updated && updated->Width() == 6);
    EXPECT_EQ(rows(), QStringList({second, "alpha.png"}));
    EXPECT_EQ(current(), "alpha.png");
    EXPECT_EQ(editor->SelectedImage(), updated);
    EXPECT_EQ(editor->View->size(), QSize(6, 5));
    ClickCenter(apply);
    EXPECT_EQ(link->Image(), updated);
    EXPECT_EQ(link->Rect(), TRect(0, 0, 6, 5));

    // Renamed (the designer has no command for it; the window is told as by the others): the
    // same image stays chosen under its new name, and Apply writes that name.
    openEditor();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(editor));
    chooseRow(second);
    s.Bitmaps()->GetBitmapByName(second)->SetName("beta.png");
    editor->FollowImageList();
    EXPECT_EQ(rows(), QStringList({"beta.png", "alpha.png"}));
    EXPECT_EQ(current(), "beta.png");
    ClickCenter(apply);
    EXPECT_EQ(link->Image(), secondImage);
    EXPECT_EQ(link->Name(), "beta.png");
}

TEST_F(DesignerTest, ExportWritesPngAndBmpAndLogsEachImage)
{
    TSeStyleSource doc;
    doc.Bitmaps()->Add(fixtures::MakeImage("style.png", 4, 4, 1));
    doc.Bitmaps()->Add(fixtures::MakeImage("bg", 4, 4, 2));
    auto pic = fixtures::MakeImage("pic.bmp", 3, 3, 3);
    pic->SetPixelFormat(TPixelFormat::pf24bit);
    doc.Bitmaps()->Add(std::move(pic));
    doc.Bitmaps()->Add(fixtures::MakeImage("../escape.png", 2, 2, 4));
    doc.Bitmaps()->Add(fixtures::MakeImage("sub/style.png", 2, 2, 5));
    const QString out = Path("out");
    ASSERT_TRUE(QDir().mkpath(out));
    const QString dir = out + "/";
    const QStringList lines = ExportStyleImages(doc, out);
    EXPECT_EQ(lines, QStringList({"Image style.png saved as " + dir + "style.png", "Image bg saved as " + dir + "bg",
                                  "Image pic.bmp saved as " + dir + "pic.bmp",
                                  "Image ../escape.png saved as " + dir + "escape.png",
                                  "Image sub/style.png not saved: " + dir + "style.png was written for another image"}));
    EXPECT_EQ(QImage(dir + "style.png").format(), QImage::Format_ARGB32);
    EXPECT_TRUE(QFile::exists(dir + "bg.png"));
    EXPECT_TRUE(QFile::exists(dir + "pic.bmp.bmp"));
    EXPECT_TRUE(QFile::exists(dir + "escape.png"));
    EXPECT_FALSE(QFile::exists(Path("escape.png")));
    EXPECT_EQ(QImage(dir + "style.png").width(), 4);
    EXPECT_THROW(ExportStyleImages(doc, ""), EInvalidOperation);

    // The dialog: No to creating the folder stops; Yes creates it; the edit gets its separator.
    TfrmExport dialog(doc, Dialogs);
    dialog.FolderEdit->setText(Path("new/deeper"));
    MessageAnswers = {mrNo};
    dialog.Export();
    EXPECT_FALSE(QDir(Path("new/deeper")).exists());
    MessageAnswers = {mrYes};
    dialog.Export();
    EXPECT_TRUE(QFile::exists(Path("new/deeper/bg.png")));
    EXPECT_TRUE(dialog.FolderEdit->text().endsWith('/'));
    EXPECT_EQ(dialog.Memo->toPlainText().count('\n'), 4);
    Dialogs.FolderAnswer = Path("chosen");
    dialog.ChooseFolder();
    EXPECT_EQ(dialog.FolderEdit->text(), Path("chosen"));
    EXPECT_EQ(Dialogs.FolderAsked.back(), "Select destination folder");
}

// A destination that is a file, or lies under one, is refused at once by Export: one error that
// names the file, no question to create a folder, nothing written.
TEST_F(DesignerTest, ExportToAPathThatIsAFileSaysSoAndWritesNothing)
{
    QFile notes(Path("notes.txt"));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("kept");
    notes.close();
    TfrmExport dialog(*W->StyleSource(), Dialogs);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QPushButton* exportButton = ButtonOf(dialog, "Export");
    ASSERT_TRUE(exportButton);
    for (const QString& destination : {Path("notes.txt"), Path("notes.txt/"), Path("notes.txt/deeper/images")}) {
        SCOPED_TRACE(destination.toStdString());
        dialog.FolderEdit->setText(destination);
        Messages.clear();
        MessageAnswers = {mrYes};
        QTest::mouseClick(exportButton, Qt::LeftButton);
        ASSERT_EQ(Messages.size(), 1u);
        EXPECT_EQ(Messages[0].DlgType, TMsgDlgType::mtError);
        EXPECT_EQ(Messages[0].Msg, Path("notes.txt") + " is a file, not a folder.\nChoose a destination folder.");
        EXPECT_EQ(QDir(Files.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList({"notes.txt"}));
        EXPECT_TRUE(QFileInfo(Path("notes.txt")).isFile());
        EXPECT_EQ(QFileInfo(Path("notes.txt")).size(), 4);
        EXPECT_TRUE(dialog.Memo->toPlainText().isEmpty());
        EXPECT_EQ(dialog.FolderEdit->text(), destination);
    }
}

// Export onto a write that fails part way (a file size limit, as a full disk), PNG and BMP
// alike: the images before it are written and listed, the error gives the system's reason, the
// earlier file of that name stays as it was, and nothing after it or of it is written.
TEST_F(DesignerTest, ExportWritesEachImageWholeOrSaysWhy)
{
    struct Case {
        const char* Name;
        TPixelFormat Format;
        const char* File; // of the image that does not fit
    };
    const Case cases[] = {
        {"png", TPixelFormat::pf32bit, "controls.png"},
        {"bmp", TPixelFormat::pf24bit, "controls.png.bmp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TSeStyleSource doc;
        doc.Bitmaps()->Add(fixtures::MakeImage("small.png", 4, 4, 1));
        auto large = fixtures::MakeImage("controls.png", 200, 200, 2); // noise: 120 KB in either format
        large->SetPixelFormat(c.Format);
        doc.Bitmaps()->Add(std::move(large));
        doc.Bitmaps()->Add(fixtures::MakeImage("after.png", 4, 4, 3));
        const QString folder = Path(c.Name) + "/";
        ASSERT_TRUE(QDir().mkpath(folder));
        {
            QFile earlier(folder + c.File);
            ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
            earlier.write("earlier");
        }
        TfrmExport dialog(doc, Dialogs);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        QPushButton* exportButton = ButtonOf(dialog, "Export");
        ASSERT_TRUE(exportButton);
        dialog.FolderEdit->setText(folder);
        Messages.clear();
        {
            TFileSizeLimit limit(64 * 1024);
            ASSERT_TRUE(limit.Set());
            QTest::mouseClick(exportButton, Qt::LeftButton);
        }
        ASSERT_EQ(Messages.size(), 1u);
        EXPECT_EQ(Messages[0].DlgType, TMsgDlgType::mtError);
        EXPECT_TRUE(Messages[0].Msg.contains(folder + c.File) && Messages[0].Msg.contains(TFileSizeLimit::Reason()))
            << Messages[0].Msg.toStdString();
        EXPECT_EQ(dialog.Memo->toPlainText(), "Image small.png saved as " + folder + "small.png");
        EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name),
                  QStringList({c.File, "small.png"}));
        QFile kept(folder + c.File);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), QByteArray("earlier"));
        EXPECT_EQ(QImage(folder + "small.png").size(), QSize(4, 4));
    }
}

TEST_F(DesignerTest, ExportOfAnEmptyStyleAndTheAboutBox)
{
    W->NewItems[14]->trigger();
    W->ExportImages();
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Msg, "Style is empty");
    EXPECT_EQ(W->frmAbout->windowTitle(), "About  Quorlin");
    EXPECT_EQ(W->frmAbout->VersionText(), "Version: 0.1.0.0");
}

// Help hands the README beside the program (in the documents folder, as installed) to the
// desktop's launcher; a README that is missing or that nothing opens is named in a message.
TEST_F(DesignerTest, HelpOpensTheReadmeOrNamesIt)
{
    const struct {
        const char* Case;
        bool Installed;
        bool Opens;
    } cases[] = {{"installed and opened", true, true}, {"nothing opens it", true, false}, {"missing", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        QTemporaryDir prefix;
        ASSERT_TRUE(QDir(prefix.path()).mkpath("bin"));
        const QString bin = prefix.filePath("bin");
        const QString readme = DocumentationPath(bin);
        ASSERT_TRUE(readme.startsWith(prefix.path() + "/")) << readme.toStdString();
        if (c.Installed) {
            ASSERT_TRUE(QDir().mkpath(QFileInfo(readme).absolutePath()));
            QFile file(readme);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        Close();
        TDesignerEnvironment env;
        env.Dialogs = &Dialogs;
        env.ExeDir = bin;
        env.Processes = &Recorded;
        W = std::make_unique<TfrmMain>(env);
        Dialogs.Urls.clear();
        Dialogs.UrlOpens = c.Opens;
        Messages.clear();
        W->HelpItem->trigger();
        if (c.Installed) {
            ASSERT_EQ(Dialogs.Urls.size(), 1u);
            EXPECT_TRUE(Dialogs.Urls[0].isLocalFile());
            EXPECT_EQ(Dialogs.Urls[0].toLocalFile(), QFileInfo(readme).canonicalFilePath());
            EXPECT_TRUE(QFileInfo(Dialogs.Urls[0].toLocalFile()).isFile());
        } else {
            EXPECT_TRUE(Dialogs.Urls.empty());
        }
        if (c.Installed && c.Opens) {
            EXPECT_TRUE(Messages.empty());
        } else {
            ASSERT_EQ(Messages.size(), 1u);
            EXPECT_TRUE(Messages[0].Msg.contains(QDir::toNativeSeparators(c.Installed ? QFileInfo(readme).canonicalFilePath() : readme)))
                << Messages[0].Msg.toStdString();
        }
    }

    // A program folder given relative is never looked into: the README would be the working
    // folder's.
    QTemporaryDir prefix;
    ASSERT_TRUE(QDir(prefix.path()).mkpath("bin") && QDir(prefix.path()).mkpath("share/doc/quorlin"));
    QFile readme(DocumentationPath(prefix.filePath("bin")));
    ASSERT_TRUE(readme.open(QIODevice::WriteOnly));
    const QString working = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(prefix.path()));
    EXPECT_TRUE(FindDocumentation({"bin"}).isEmpty());
    EXPECT_EQ(FindDocumentation({"bin", prefix.filePath("bin")}), QFileInfo(readme).canonicalFilePath());
    QDir::setCurrent(working);
}
