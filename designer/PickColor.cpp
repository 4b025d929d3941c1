/*
 * Picks a colour either by sampling the screen pixel under the mouse or from typed text.
 * IScreenSampler keeps screen reading apart from the dialog, and TQtScreenSampler reads one pixel
 * through QScreen. Where sampling is possible, Start grabs the mouse, each move shows the sampled
 * pixel in the swatch, and a press commits the swatch colour to FPickColor and the edit. Where it
 * is not, or no sampler is given, the edit is writable and accept parses its text.
 */
#include "designer/PickColor.h"

#include "rtl/SysUtils.h"
#include "vcl/Dialogs.h"
#include "vcl/ExceptionGuard.h"

#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

class TQtScreenSampler : public IScreenSampler {
public:
    // Platforms without a real screen to read, the offscreen, minimal and wayland ones, report no
    // sampling.
    bool Available() const override
    {
        const QString platform = QGuiApplication::platformName();
        return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal") &&
               !platform.startsWith(QLatin1String("wayland"));
    }
    // Gives no colour when no screen lies at the point, sampling is unavailable, or the 1 by 1
    // grab comes back empty.
    std::optional<TColor> PixelAt(const QPoint& Global) override
    {
        QScreen* screen = QGuiApplication::screenAt(Global);
        if (!screen || !Available())
            return std::nullopt;
        const QPoint local = Global - screen->geometry().topLeft();
        const QImage pixel = screen->grabWindow(0, local.x(), local.y(), 1, 1).toImage();
        if (pixel.isNull())
            return std::nullopt;
        const QColor c = pixel.pixelColor(0, 0);
        return RGB(uint8_t(c.red()), uint8_t(c.green()), uint8_t(c.blue()));
    }
};

} // namespace

std::unique_ptr<IScreenSampler> CreateScreenSampler() { return std::make_unique<TQtScreenSampler>(); }

// The window is a Qt::Tool window. A null sampler is treated like one that cannot sample.
TfrmPickColor::TfrmPickColor(QWidget* Parent, std::unique_ptr<IScreenSampler> Sampler)
    : QDialog(Parent, Qt::Tool), FSampler(std::move(Sampler))
{
    setObjectName(QStringLiteral("frmPickColor"));
    setWindowTitle(QStringLiteral("Pick color"));
    setMinimumSize(249, 147);
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout();
    FSwatch = new QLabel(this);
    FSwatch->setFixedSize(48, 48);
    FSwatch->setFrameShape(QFrame::Box);
    FSwatch->setAutoFillBackground(true);
    row->addWidget(FSwatch);
    auto* grid = new QGridLayout();
    grid->addWidget(new QLabel(QStringLiteral("Color:"), this), 0, 0);
    ColorEdit = new QLineEdit(this);
    ColorEdit->setObjectName(QStringLiteral("ColorEdit"));
    grid->addWidget(ColorEdit, 0, 1);
    StartButton = new QPushButton(QStringLiteral("&Start"), this);
    StartButton->setObjectName(QStringLiteral("StartButton"));
    grid->addWidget(StartButton, 1, 1);
    row->addLayout(grid);
    layout->addLayout(row);
    Notice = new QLabel(QStringLiteral("Screen pixels cannot be read here: type the colour (a name such as clRed, "
                                       "or $00BBGGRR)."),
                        this);
    Notice->setWordWrap(true);
    layout->addWidget(Notice);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    layout->addWidget(line);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(StartButton, &QPushButton::clicked, this, [this] { Guarded([this] { Start(); }); });

    // The colour is typed only where the screen cannot be sampled.
    const bool available = FSampler && FSampler->Available();
    StartButton->setEnabled(available);
    ColorEdit->setReadOnly(available);
    Notice->setVisible(!available);
    // Shows the starting FPickColor in the swatch and the edit.
    SetPickColor(FPickColor);
}

TfrmPickColor::~TfrmPickColor() = default;

void TfrmPickColor::SetSwatch(TColor Color)
{
    FSwatchColor = Color;
    QPalette p = FSwatch->palette();
    p.setColor(QPalette::Window, ToQColor(Color));
    FSwatch->setPalette(p);
}

void TfrmPickColor::SetPickColor(TColor Value)
{
    FPickColor = Value;
    SetSwatch(Value);
    ColorEdit->setText(ColorToString(Value));
}

// The mouse is grabbed so that moves and the committing press anywhere reach this dialog, and
// tracking delivers moves with no button held.
void TfrmPickColor::Start()
{
    FPicking = true;
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
    grabMouse();
}

// Text StringToColor rejects leaves FPickColor unchanged and returns false.
bool TfrmPickColor::TakeTypedColor()
{
    try {
        SetPickColor(StringToColor(ColorEdit->text().trimmed()));
        return true;
    } catch (const Exception&) {
        return false;
    }
}

void TfrmPickColor::mouseMoveEvent(QMouseEvent* Event)
{
    Guarded([&] {
        // Moves outside a pick, and samples that fail, leave the swatch as it is.
        if (!FPicking || !FSampler)
            return;
        if (const std::optional<TColor> c = FSampler->PixelAt(Event->globalPosition().toPoint()))
            SetSwatch(*c);
    });
}

// Any press copies the swatch colour into FPickColor and the edit; the mouse is released only when
// Start grabbed it.
void TfrmPickColor::mousePressEvent(QMouseEvent*)
{
    Guarded([&] {
        FPickColor = FSwatchColor;
        ColorEdit->setText(ColorToString(FPickColor));
        if (FPicking)
            releaseMouse();
        FPicking = false;
        setMouseTracking(false);
        unsetCursor();
    });
}

void TfrmPickColor::accept()
{
    // A colour typed into the edit counts; text that is no colour is reported and keeps the
    // window open.
    if (!ColorEdit->isReadOnly() && ColorEdit->text().trimmed() != ColorToString(FPickColor) && !TakeTypedColor()) {
        MessageDlg(QStringLiteral("'%1' is not a color: type a name such as clRed, or $00BBGGRR.")
                       .arg(ColorEdit->text().trimmed()),
                   TMsgDlgType::mtError, {TMsgDlgBtn::mbOK}, 0);
        ColorEdit->selectAll();
        ColorEdit->setFocus();
        return;
    }
    QDialog::accept();
}
