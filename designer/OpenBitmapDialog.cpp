/*
 * Loads a picture chosen by the user and lets one colour of it be made transparent, keeping two
 * images side by side. FOriginal holds the pixels exactly as read, with straight alpha, and feeds
 * the source view and every colour pick. FBitmap is the image handed out, and the result view
 * draws it over a checkerboard. A click on the source or Apply rebuilds FBitmap from FOriginal
 * through ApplyMaskColor, so each mask replaces the previous one rather than adding to it. The
 * zoom multiplies both view widgets by FScale, and PixelAt divides mouse positions back by it;
 * once TakeBitmap has moved FBitmap out, masking, picking and result painting do nothing.
 */
#include "designer/OpenBitmapDialog.h"

#include "designer/DesignerDialogs.h"
#include "designer/DesignerPaint.h"
#include "designer/PictureLimits.h"
#include "rtl/Classes.h"
#include "rtl/SysUtils.h"
#include "style-engine/StyleBitmap.h"
#include "vcl/Dialogs.h"
#include "vcl/ExceptionGuard.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

namespace {

// A plain widget that hands paint, mouse-move and mouse-press events to optional callbacks,
// skipping any left unset. Mouse tracking is on so moves arrive with no button held, which the
// live pixel colour readout needs.
class TPaintBox : public QWidget {
public:
    std::function<void(QPainter&)> OnPaint;
    std::function<void(int, int)> OnMove, OnDown;
    explicit TPaintBox(QWidget* parent) : QWidget(parent) { setMouseTracking(true); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        Guarded([&] {
            QPainter p(this);
            if (OnPaint)
                OnPaint(p);
        });
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        Guarded([&] {
            if (OnMove)
                OnMove(e->position().toPoint().x(), e->position().toPoint().y());
        });
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        Guarded([&] {
            if (OnDown)
                OnDown(e->position().toPoint().x(), e->position().toPoint().y());
        });
    }
};

// The colour shows only because each label given here has autoFillBackground set, so the Window
// role fills it.
void ShowColor(QLabel* box, QRgb rgb)
{
    QPalette p = box->palette();
    p.setColor(QPalette::Window, QColor(rgb));
    box->setPalette(p);
}

// Trims the text and accepts only an integer from 0 to 255; for example " 300", "12.5" and "" each
// throw an EConvertError naming the channel.
int ChannelValue(const QLineEdit* edit, const char* name)
{
    bool ok = false;
    const int v = edit->text().trimmed().toInt(&ok);
    if (!ok || v < 0 || v > 255)
        throw EConvertError(QStringLiteral("%1 must be a whole number from 0 to 255, not '%2'")
                                .arg(QLatin1String(name), edit->text()));
    return v;
}

// The detail, when given, is appended to the standard too-large message.
EInvalidGraphic TooLarge(const QString& fileName, qint64 width, qint64 height, const QString& detail = {})
{
    return EInvalidGraphic(PictureTooLargeMessage(QStringLiteral("The picture %1").arg(fileName), width, height, detail));
}

// Refused before its pixels are read.
void CheckPictureSize(const QString& fileName, qint64 width, qint64 height)
{
    // Throws as soon as PictureFits refuses the width and height.
    if (!PictureFits(width, height))
        throw TooLarge(fileName, width, height);
}

// Qt's reader may read a picture at more than four bytes a pixel (16 bits a channel) and then
// refuses it beyond its allocation limit; such a picture says so, not that its data is damaged.
void CheckReaderLimit(const QString& fileName, QSize size, QImage::Format format)
{
    const int limit = QImageReader::allocationLimit(); // MB; 0: none
    if (limit <= 0)
        return;
    // A format the reader cannot report is costed at 32 bits a pixel.
    const int depth = format == QImage::Format_Invalid ? 32 : int(QImage::toPixelFormat(format).bitsPerPixel());
    // Each row is rounded up to whole 32-bit words: width 3 at 64 bits gives (192 + 31) / 32 * 4 =
    // 24 bytes, at 24 bits (72 + 31) / 32 * 4 = 12 bytes, then times the height.
    const qint64 bytes = (qint64(size.width()) * depth + 31) / 32 * 4 * size.height();
    // The limit in MB is shifted into bytes (256 MB is 268435456 bytes); within it, the failure is
    // left to the caller's generic read error.
    if (bytes <= qint64(limit) << 20)
        return;
    throw TooLarge(fileName, size.width(), size.height(),
                   QStringLiteral(", %1 MB as read at %2 bits a pixel").arg(MegaBytes(bytes)).arg(depth));
}

} // namespace

// Matching ignores the source's alpha byte, so a colour-keyed pixel that was already translucent
// still becomes fully transparent. Every other pixel is forced opaque, and this rebuilds the whole
// of Bitmap each time.
void ApplyMaskColor(TseBitmap& Bitmap, const TBitmap& Original, int R, int G, int B)
{
    // Pixels are written under the ignored format so that the switch at the end is the single
    // premultiplication step; zeroed and opaque pixels come through it unchanged.
    Bitmap.SetAlphaFormat(TAlphaFormat::afIgnored);
    Bitmap.SetSize(Original.Width(), Original.Height());
    // Packs the key as 0x00RRGGBB to match the low 24 bits of a pixel word, e.g. R 255, G 0, B 255
    // gives 0x00FF00FF.
    const uint32_t key = uint32_t(R) << 16 | uint32_t(G) << 8 | uint32_t(B);
    for (int y = 0; y < Original.Height(); ++y) {
        const auto* src = reinterpret_cast<const uint32_t*>(Original.ScanLine(y));
        auto* dst = reinterpret_cast<uint32_t*>(Bitmap.ScanLine(y));
        for (int x = 0; x < Original.Width(); ++x) {
            const uint32_t rgb = src[x] & 0x00FFFFFFu;
            dst[x] = rgb == key ? 0u : (rgb | 0xFF000000u);
        }
    }
    Bitmap.SetAlphaFormat(TAlphaFormat::afPremultiplied);
    Bitmap.SetAlphaBlend(true);
}

// Both views are TPaintBox widgets inside scroll areas, sized 1 by 1 until a picture gives them a
// size.
TfrmOpenBitmap::TfrmOpenBitmap(IDesignerDialogs& Dialogs, QWidget* Parent, QString* PictureFolder)
    : QDialog(Parent), FDialogs(Dialogs), FPictureFolder(PictureFolder), FBitmap(std::make_unique<TseBitmap>())
{
    setObjectName(QStringLiteral("frmOpenBitmap"));
    setWindowTitle(QStringLiteral("Open image"));
    resize(585, 318);
    auto* layout = new QVBoxLayout(this);
    auto* views = new QHBoxLayout();
    // Builds a titled column around a scroll area and returns the paint box through the reference,
    // so the caller can wire its callbacks.
    auto view = [this](const char* title, TPaintBox*& box) {
        auto* column = new QVBoxLayout();
        column->addWidget(new QLabel(QString::fromUtf8(title), this));
        auto* scroll = new QScrollArea(this);
        box = new TPaintBox(scroll);
        box->resize(1, 1);
        scroll->setWidget(box);
        column->addWidget(scroll);
        return column;
    };
    TPaintBox *source, *result;
    QVBoxLayout* left = view("Source Image (click to select mask color)", source);
    PixelColorBox = new QLabel(this);
    PixelColorBox->setFixedSize(40, 16);
    PixelColorBox->setAutoFillBackground(true);
    PixelColorBox->setFrameShape(QFrame::Box);
    left->addWidget(PixelColorBox);
    views->addLayout(left);
    views->addLayout(view("With Mask", result));
    layout->addLayout(views);
    SourceView = source;
    ResultView = result;
    source->setCursor(Qt::CrossCursor);
    source->OnPaint = [this](QPainter& p) { PaintSource(p); };
    source->OnMove = [this](int x, int y) { SourceMouseMove(x, y); };
    source->OnDown = [this](int x, int y) { SourceMouseDown(x, y); };
    // The result view takes no mouse callbacks: colours are picked only from the source.
    result->OnPaint = [this](QPainter& p) { PaintResult(p); };

    auto* bottom = new QHBoxLayout();
    auto* mask = new QGroupBox(QStringLiteral("Mask:"), this);
    auto* maskRow = new QHBoxLayout(mask);
    MaskColorBox = new QLabel(mask);
    MaskColorBox->setFixedSize(24, 16);
    MaskColorBox->setAutoFillBackground(true);
    MaskColorBox->setFrameShape(QFrame::Box);
    maskRow->addWidget(MaskColorBox);
    // Each edit is created into its member through the pointer and starts at "0".
    for (auto [label, edit] : {std::pair{"R:", &REdit}, std::pair{"G:", &GEdit}, std::pair{"B:", &BEdit}}) {
        maskRow->addWidget(new QLabel(QString::fromUtf8(label), mask));
        *edit = new QLineEdit(QStringLiteral("0"), mask);
        (*edit)->setFixedWidth(36);
        maskRow->addWidget(*edit);
    }
    auto* apply = new QPushButton(QStringLiteral("Apply"), mask);
    maskRow->addWidget(apply);
    bottom->addWidget(mask);
    bottom->addWidget(new QLabel(QStringLiteral("Zoom:"), this));
    ZoomList = new QComboBox(this);
    // The item index is what SetZoomIndex maps to the scales 1, 2, 4 and 8.
    ZoomList->addItems({QStringLiteral("100%"), QStringLiteral("200%"), QStringLiteral("400%"), QStringLiteral("800%")});
    bottom->addWidget(ZoomList);
    bottom->addStretch();
    auto* load = new QPushButton(QStringLiteral("Load image..."), this);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    bottom->addWidget(load);
    bottom->addWidget(ok);
    bottom->addWidget(cancel);
    layout->addLayout(bottom);

    // The button and zoom handlers run inside Guarded, as the paint and mouse callbacks do, so
    // exceptions from loading or from ChannelValue pass through it.
    connect(apply, &QPushButton::clicked, this, [this] { Guarded([this] { Apply(); }); });
    connect(load, &QPushButton::clicked, this, [this] { Guarded([this] { LoadImageFile(); }); });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ZoomList, &QComboBox::activated, this, [this](int i) { Guarded([&] { SetZoomIndex(i); }); });
}

TfrmOpenBitmap::~TfrmOpenBitmap() = default;

// A cancelled picture dialog returns mrCancel without showing this window; an unreadable picture
// throws out of ShowModal, since nothing here catches it.
int TfrmOpenBitmap::ShowModal()
{
    if (!LoadImageFile())
        return mrCancel;
    return FDialogs.ExecuteModal(*this);
}

bool TfrmOpenBitmap::LoadImageFile()
{
    TFileDialog dialog{QStringLiteral("Select Image"), QString(),
                       QStringLiteral("Pictures (*.png;*.bmp;*.jpg;*.jpeg;*.gif)|*.png;*.bmp;*.jpg;*.jpeg;*.gif|"
                                      "All files (*)|*"),
                       QString(), 1};
    if (FPictureFolder)
        dialog.InitialDir = *FPictureFolder;
    if (!FDialogs.ExecuteOpen(dialog))
        return false;
    // The folder is remembered before loading, so a picture that then fails to load still moves
    // the next dialog's starting folder.
    if (FPictureFolder)
        *FPictureFolder = QFileInfo(dialog.FileName).absolutePath();
    LoadPicture(dialog.FileName);
    return true;
}

// The checks run in order: the file's kind, the size from the header, the read itself, and then
// the decoded size for formats whose header gave none. The mask edits and swatch keep their last
// values, but the new bitmap carries no mask until a click or Apply.
void TfrmOpenBitmap::LoadPicture(const QString& FileName)
{
    // A folder, a FIFO (whose open would wait for a writer), a device: said as such, not opened.
    if (const QString problem = FileKindProblem(FileName, QStringLiteral("Picture file")); !problem.isEmpty())
        throw EInvalidGraphic(QStringLiteral("Cannot read the picture %1: %2").arg(FileName, problem));
    QImageReader reader(FileName);
    // The size its header gives (invalid when the format cannot tell it without decoding):
    // a picture beyond the image caps is refused before its pixels are read.
    const QSize announced = reader.size();
    if (announced.isValid())
        CheckPictureSize(FileName, announced.width(), announced.height());
    const QImage::Format format = reader.imageFormat(); // the format it reads into
    const QImage picture = reader.read();
    if (picture.isNull()) {
        if (announced.isValid())
            CheckReaderLimit(FileName, announced, format);
        throw EInvalidGraphic(QStringLiteral("Cannot read the picture %1: %2").arg(FileName, reader.errorString()));
    }
    // Repeated on the decoded size, because the header check is skipped when the header gave no
    // size.
    CheckPictureSize(FileName, picture.width(), picture.height());
    // ARGB32 words are 0xAARRGGBB with straight alpha, the layout FOriginal, the mask key and
    // PixelAt all rely on.
    const QImage straight = picture.convertToFormat(QImage::Format_ARGB32);
    bool partial = false;
    // Only a picture with an alpha channel is scanned, and the scan stops at the first pixel whose
    // alpha is not 255.
    if (picture.hasAlphaChannel())
        for (int y = 0; y < straight.height() && !partial; ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(straight.constScanLine(y));
            for (int x = 0; x < straight.width() && !partial; ++x)
                partial = qAlpha(row[x]) != 255;
        }
    FOriginal.SetAlphaFormat(TAlphaFormat::afIgnored);
    FOriginal.SetSize(straight.width(), straight.height());
    for (int y = 0; y < straight.height(); ++y)
        std::memcpy(FOriginal.ScanLine(y), straight.constScanLine(y), size_t(straight.width()) * 4);
    FBitmap->SetAlphaFormat(TAlphaFormat::afIgnored);
    FBitmap->SetSize(straight.width(), straight.height());
    // Only a picture with some transparency keeps its alpha and is blended; all others are stored
    // opaque with blending and transparency off.
    if (partial) {
        for (int y = 0; y < straight.height(); ++y)
            std::memcpy(FBitmap->ScanLine(y), straight.constScanLine(y), size_t(straight.width()) * 4);
        // Setting the premultiplied format premultiplies the straight pixels, once.
        FBitmap->SetAlphaFormat(TAlphaFormat::afPremultiplied);
        FBitmap->SetAlphaBlend(true);
    } else {
        for (int y = 0; y < straight.height(); ++y) {
            const auto* src = reinterpret_cast<const uint32_t*>(straight.constScanLine(y));
            auto* dst = reinterpret_cast<uint32_t*>(FBitmap->ScanLine(y));
            for (int x = 0; x < straight.width(); ++x)
                dst[x] = src[x] | 0xFF000000u;
        }
        FBitmap->SetAlphaBlend(false);
        FBitmap->SetTransparent(false);
    }
    FBitmap->SetName(QFileInfo(FileName).fileName());
    ResizeViews();
}

// Leaves FBitmap null, after which ResizeViews, SetMask's masking, PixelAt and PaintResult all
// return early.
std::unique_ptr<TseBitmap> TfrmOpenBitmap::TakeBitmap() { return std::move(FBitmap); }

// Indexes outside 0 to 3 are ignored; the combo is set too, so a call from code keeps it in step,
// e.g. index 2 sets the scale to 4.
void TfrmOpenBitmap::SetZoomIndex(int Index)
{
    static constexpr int scales[] = {1, 2, 4, 8};
    if (Index < 0 || Index > 3)
        return;
    ZoomList->setCurrentIndex(Index);
    FScale = scales[Index];
    ResizeViews();
}

void TfrmOpenBitmap::ResizeViews()
{
    if (!FBitmap)
        return;
    // Scaled size with a floor of 1 by 1, e.g. a 30 by 20 picture at 400% gives 120 by 80.
    ResultView->resize(std::max(1, FBitmap->Width() * FScale), std::max(1, FBitmap->Height() * FScale));
    SourceView->resize(std::max(1, FOriginal.Width() * FScale), std::max(1, FOriginal.Height() * FScale));
    ResultView->update();
    SourceView->update();
}

bool TfrmOpenBitmap::PixelAt(int X, int Y, QRgb& Rgb) const
{
    // Zoomed positions are divided by the scale and rounded, e.g. at scale 4, X 5 gives 1.25,
    // which rounds to 1, and X 7 gives 1.75, which rounds to 2. A position whose rounded value
    // reaches the width or height is refused.
    const int x = int(SysUtils::Round(double(X) / FScale)), y = int(SysUtils::Round(double(Y) / FScale));
    // FBitmap is checked though FOriginal is read, so picking stops once the bitmap has been
    // taken.
    if (!FBitmap || x < 0 || y < 0 || x >= FOriginal.Width() || y >= FOriginal.Height())
        return false;
    // The picture as loaded: a mask never hides the colour a click picks.
    Rgb = FOriginal.Pixel(x, y) & 0x00FFFFFFu;
    return true;
}

void TfrmOpenBitmap::SourceMouseMove(int X, int Y)
{
    QRgb rgb;
    if (PixelAt(X, Y, rgb))
        ShowColor(PixelColorBox, rgb);
}

void TfrmOpenBitmap::SourceMouseDown(int X, int Y)
{
    QRgb rgb;
    if (PixelAt(X, Y, rgb))
        SetMask(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

// All three edits are parsed before any change, so one bad value throws and leaves the mask as it
// was.
void TfrmOpenBitmap::Apply()
{
    const int r = ChannelValue(REdit, "R"), g = ChannelValue(GEdit, "G"), b = ChannelValue(BEdit, "B");
    SetMask(r, g, b);
}

// The swatch and edits are updated even with no bitmap; the mask is rebuilt only when FBitmap
// exists.
void TfrmOpenBitmap::SetMask(int R, int G, int B)
{
    ShowColor(MaskColorBox, qRgb(R, G, B));
    REdit->setText(QString::number(R));
    GEdit->setText(QString::number(G));
    BEdit->setText(QString::number(B));
    if (!FBitmap)
        return;
    ApplyMaskColor(*FBitmap, FOriginal, R, G, B);
    ResizeViews();
}

void TfrmOpenBitmap::PaintSource(QPainter& Painter)
{
    if (FOriginal.Empty())
        return;
    // FOriginal is copied into a fresh ARGB32 image on each paint, then stretched by the scale
    // from the widget's origin.
    QImage image(FOriginal.Width(), FOriginal.Height(), QImage::Format_ARGB32);
    for (int y = 0; y < FOriginal.Height(); ++y)
        std::memcpy(image.scanLine(y), FOriginal.ScanLine(y), size_t(FOriginal.Width()) * 4);
    Painter.drawImage(QRect(0, 0, image.width() * FScale, image.height() * FScale), image);
}

void TfrmOpenBitmap::PaintResult(QPainter& Painter)
{
    if (!FBitmap || FBitmap->Empty())
        return;
    // Drawn into the whole widget, whose size ResizeViews keeps at the scaled bitmap size.
    Painter.drawImage(ResultView->rect(), OverCheckerboard(*FBitmap));
}
