/*
 * Writes each image of a style into a folder as its own file, runs the Export Images window around
 * that, builds the about box and finds the README that Help opens. ExportStyleImages cuts each
 * image name down to its last part, picks PNG for 32-bit images and BMP for the rest, skips a
 * target already written in the same run, and reports each outcome through a log that both
 * collects the lines and forwards them. TfrmExport checks the folder and, if asked, creates it
 * before calling ExportStyleImages with its status box as the log.
 */
#include "designer/ExportImages.h"

#include "designer/DesignerDialogs.h"
#include "rtl/SysUtils.h"
#include "style-engine/StyleBitmap.h"
#include "style-engine/StyleSource.h"
#include "vcl/Dialogs.h"
#include "vcl/ExceptionGuard.h"

#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

#ifndef QUORLIN_VERSION
// With no version from the build, the about box shows "Version: " and nothing after it.
#define QUORLIN_VERSION ""
#endif
#ifndef QUORLIN_DOC_FROM_BIN
// A path relative to a program folder; the README name is joined to it by literal concatenation,
// so a build may define another relative path.
#define QUORLIN_DOC_FROM_BIN "../share/doc/quorlin"
#endif

QString DocumentationPath(const QString& ProgramFolder)
{
    // cleanPath folds the "..": "/usr/bin" gives "/usr/share/doc/quorlin/README.md".
    return QDir::cleanPath(QDir(ProgramFolder).filePath(QStringLiteral(QUORLIN_DOC_FROM_BIN "/README.md")));
}

QString FindDocumentation(const QStringList& ProgramFolders)
{
    // Only absolute folders: a README is never looked for in the working folder.
    for (const QString& folder : ProgramFolders)
        if (const QFileInfo readme(DocumentationPath(folder)); !QDir::isRelativePath(folder) && readme.isFile())
            return readme.canonicalFilePath();
    return {};
}

QStringList ExportStyleImages(const TSeStyleSource& Style, const QString& Folder,
                              const std::function<void(const QString&)>& Log)
{
    // A folder of blanks only is refused the same way as an empty one.
    if (Folder.trimmed().isEmpty())
        throw EInvalidOperation(QStringLiteral("Choose a destination folder first"));
    QString folder = Folder;
    // Names are appended to folder directly, so it needs a trailing separator: "out" becomes
    // "out/" where the separator is "/".
    if (!folder.endsWith(u'/') && !folder.endsWith(QDir::separator()))
        folder += QDir::separator();
    QStringList lines;
    auto log = [&](const QString& line) {
        lines << line;
        if (Log)
            Log(line);
    };
    // Holds targets in lower case, so "A.png" and "a.png" count as one file and the second is
    // skipped.
    QSet<QString> written;
    const TseBitmapList& list = *Style.Bitmaps();
    for (int i = 0; i < list.Count(); ++i) {
        const TseBitmap& image = *list.GetImage(i);
        // Only the name's last part: "../x" and "a\b" stay inside the folder.
        QString name = image.Name();
        // Backslashes become slashes first so fileName also cuts at them: "a\b" gives "b", "../x"
        // gives "x".
        name.replace(u'\\', u'/');
        name = QFileInfo(name).fileName();
        if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) {
            log(QStringLiteral("Image %1 not saved: it has no file name").arg(image.Name()));
            continue;
        }
        const QString path = folder + name;
        const bool png = image.PixelFormat() == TPixelFormat::pf32bit;
        // A 32-bit "btn" is written as "btn.png", a 32-bit "btn.gif" keeps its name, and any other
        // image "btn.png" becomes "btn.png.bmp".
        const QString target = png ? (QFileInfo(name).suffix().isEmpty() ? path + QStringLiteral(".png") : path)
                                   : path + QStringLiteral(".bmp");
        if (written.contains(target.toLower())) {
            log(QStringLiteral("Image %1 not saved: %2 was written for another image").arg(image.Name(), target));
            continue;
        }
        // Each file is written whole or not at all; a failure says why and ends the export, the
        // earlier file of that name staying as it was.
        if (png)
            SaveImageFile(StraightAlphaImage(image), target, "PNG"); // the fourth byte as the alpha channel
        else
            image.SaveToFile(target);
        written.insert(target.toLower());
        // The line names path, the name before any ".png" or ".bmp" was added.
        log(QStringLiteral("Image %1 saved as %2").arg(image.Name(), path));
    }
    return lines;
}

TfrmExport::TfrmExport(const TSeStyleSource& Style, IDesignerDialogs& Dialogs, QWidget* Parent)
    : QDialog(Parent), FStyle(Style), FDialogs(Dialogs)
{
    setObjectName(QStringLiteral("frmExport"));
    setWindowTitle(QStringLiteral("Export Images"));
    resize(514, 236);
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(this);
    auto* g = new QVBoxLayout(group);
    auto* label = new QLabel(QStringLiteral("&Destination folder:"), group);
    auto* row = new QHBoxLayout();
    FolderEdit = new QLineEdit(group);
    label->setBuddy(FolderEdit);
    auto* browse = new QPushButton(QStringLiteral("..."), group);
    browse->setFixedWidth(30);
    row->addWidget(FolderEdit);
    row->addWidget(browse);
    g->addWidget(label);
    g->addLayout(row);
    g->addWidget(new QLabel(QStringLiteral("Export status:"), group));
    Memo = new QPlainTextEdit(group);
    Memo->setReadOnly(true);
    g->addWidget(Memo);
    layout->addWidget(group);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    auto* exportButton = new QPushButton(QStringLiteral("Export"), this);
    exportButton->setDefault(true);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    buttons->addWidget(exportButton);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    // The handlers run through Guarded, so what ChooseFolder or Export raises goes there rather
    // than out of the slot.
    connect(browse, &QPushButton::clicked, this, [this] { Guarded([this] { ChooseFolder(); }); });
    connect(exportButton, &QPushButton::clicked, this, [this] { Guarded([this] { Export(); }); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

void TfrmExport::ChooseFolder()
{
    QString folder;
    if (!FDialogs.ExecuteFolder(QStringLiteral("Select destination folder"), folder))
        return;
    FolderEdit->setText(folder);
    FolderEdit->setFocus();
}

void TfrmExport::Export()
{
    QString folder = FolderEdit->text().trimmed();
    if (folder.isEmpty())
        throw EInvalidOperation(QStringLiteral("Choose a destination folder first"));
    // The nearest part of the path that exists must be a folder: a file there is said at once,
    // before anything is asked or created.
    QFileInfo existing(folder);
    // Walks up to the nearest part that exists: for "/tmp/f.txt/sub" with f.txt a file it stops at
    // f.txt, which is refused.
    while (!existing.exists() && !existing.isRoot())
        existing.setFile(existing.absolutePath());
    if (existing.exists() && !existing.isDir())
        throw EInvalidOperation(
            QStringLiteral("%1 is a file, not a folder.\nChoose a destination folder.").arg(existing.filePath()));
    if (!QDir(folder).exists()) {
        if (MessageDlg(QStringLiteral("Destination directory does not exist. Do you want to create it?"),
                       TMsgDlgType::mtConfirmation, {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}, 0) != mrYes)
            return;
        // mkpath creates every missing level, not just the last.
        if (!QDir().mkpath(folder))
            throw EFCreateError(QStringLiteral("Cannot create the folder \"%1\"").arg(folder));
    }
    // A style without images stops here, after any folder was created and with the old status text
    // left.
    if (FStyle.Bitmaps()->Count() == 0)
        return;
    Memo->clear();
    if (!folder.endsWith(u'/') && !folder.endsWith(QDir::separator())) {
        folder += QDir::separator();
        // The separator added is shown in the edit as well, so the field holds the folder actually
        // used.
        FolderEdit->setText(folder);
    }
    // An exception from a failed write propagates to the button's Guarded wrapper, with the lines
    // already appended kept in Memo.
    ExportStyleImages(FStyle, folder, [this](const QString& line) { Memo->appendPlainText(line); });
}

TfrmAbout::TfrmAbout(QWidget* Parent) : QDialog(Parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About  Quorlin"));
    resize(350, 180);
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(this);
    auto* g = new QVBoxLayout(group);
    // Adds a centred label to the group; the bold one is also four points larger.
    auto label = [&](const QString& text, bool bold = false) {
        auto* l = new QLabel(text, group);
        l->setAlignment(Qt::AlignCenter);
        if (bold) {
            QFont f = l->font();
            f.setBold(true);
            f.setPointSize(f.pointSize() + 4);
            l->setFont(f);
        }
        g->addWidget(l);
        return l;
    };
    label(QStringLiteral("Quorlin"), true);
    // Kept so VersionText can answer the label's text.
    FVersion = label(QStringLiteral("Version: %1").arg(QStringLiteral(QUORLIN_VERSION)));
    label(QStringLiteral("Designer of bitmap styles for VCL and FireMonkey"));
    label(QStringLiteral("Built with Qt %1").arg(QLatin1String(qVersion())));
    layout->addWidget(group);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    auto* row = new QHBoxLayout();
    row->addStretch();
    row->addWidget(ok);
    row->addStretch();
    layout->addLayout(row);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

// The whole label text, "Version: " included.
QString TfrmAbout::VersionText() const { return FVersion->text(); }
