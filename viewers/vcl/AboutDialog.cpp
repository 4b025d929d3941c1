/*
 * Builds Veskel's About box and turns the build's version macro into the four-number text it
 * shows. FileVersionText checks and pads a version, and VeskelVersion applies it to
 * VESKEL_VERSION. The constructor creates the labels with "%s" placeholders, and FormCreate then
 * fills them with the product name and version, so FormCreate has to run after the labels exist.
 * The window is sized last and then centred on the primary screen.
 */
#include "AboutDialog.h"

#include "VeskelForm.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#ifndef VESKEL_VERSION
// Without a version from the build the macro is empty, so VeskelVersion returns an empty string
// and the label reads "Version: ".
#define VESKEL_VERSION ""
#endif

QString FileVersionText(const QString& version)
{
    const QStringList parts = version.split('.');
    if (version.isEmpty() || parts.size() > 4)
        return QString();
    QStringList numbers;
    for (const QString& p : parts) {
        bool ok = false;
        const uint n = p.toUInt(&ok);
        if (!ok || n > 0xFFFF)
            return QString();
        numbers << QString::number(n);
    }
    while (numbers.size() < 4)
        numbers << "0";
    return numbers.join('.');
}

QString VeskelVersion() { return FileVersionText(QStringLiteral(VESKEL_VERSION)); }

TAboutDlg::TAboutDlg()
{
    SetBorderStyle(TFormBorderStyle::bsDialog);
    SetBorderIcons({TBorderIcon::biSystemMenu});
    SetCaption(QString("About %1").arg(VeskelProductName));
    auto* client = new QWidget;
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(8, 8, 8, 8);
    auto* group = new QGroupBox;
    auto* groupLayout = new QVBoxLayout(group);
    // The "%s" placeholders are replaced in FormCreate.
    FLabel1 = new QLabel("%s");
    FLabel2 = new QLabel("Version: %s");
    auto* notice1 = new QLabel("A preview of VCL styles on pages of controls.");
    auto* notice2 = new QLabel("Part of the Quorlin style tools.");
    for (QLabel* label : {FLabel1, FLabel2, notice1, notice2}) {
        label->setAlignment(Qt::AlignCenter);
        groupLayout->addWidget(label);
    }
    QFont bold = FLabel1->font();
    bold.setBold(true);
    FLabel1->setFont(bold);
    layout->addWidget(group, 1);
    FOKButton = new QPushButton("OK");
    FOKButton->setDefault(true);
    FOKButton->setAutoDefault(true);
    FOKButton->setFixedWidth(75);
    layout->addWidget(FOKButton, 0, Qt::AlignHCenter);
    QObject::connect(FOKButton, &QPushButton::clicked, this, [this] { SetModalResult(mrOk); });
    // The OK button is the cancel button too: Esc closes with its result.
    OnKeyPress = [this](QChar key) {
        // Both Esc (27) and Enter answer mrOk.
        if (key == QChar(27) || key == QChar('\r'))
            SetModalResult(mrOk);
    };
    SetClient(client);
    FormCreate();
    // The size is set before centring because the centring reads geometry(), which must already be
    // the final size.
    SetClientSize(QSize(348, 180));
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect r = geometry();
        r.moveCenter(screen->availableGeometry().center());
        move(r.topLeft());
    }
}

void TAboutDlg::FormCreate()
{
    FLabel1->setText(FLabel1->text().replace("%s", VeskelProductName));
    FLabel2->setText(FLabel2->text().replace("%s", VeskelVersion()));
}
