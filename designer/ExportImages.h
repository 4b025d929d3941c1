// "Export Images": every image of the style into a folder, 32-bit images as PNG with their
// alpha, others as BMP, with a log line per image; the about box; and the documentation Help
// opens.
#pragma once

#include <QDialog>
#include <QStringList>

class IDesignerDialogs;
class QLineEdit;
class QPlainTextEdit;
class TSeStyleSource;

// Writes the images into Folder (which must exist) and answers the log lines. Only the file
// name part of an image's name is used, so nothing is written outside Folder; a name that
// would overwrite an image written earlier in the same export is reported and skipped. Each
// file is written whole or not at all: a file that cannot be written raises with the system's
// reason after the lines of the files written whole so far were handed to Log, and the file of
// that name that was there stays as it was.
QStringList ExportStyleImages(const TSeStyleSource& Style, const QString& Folder,
                              const std::function<void(const QString&)>& Log = {});

class TfrmExport : public QDialog {
public:
    TfrmExport(const TSeStyleSource& Style, IDesignerDialogs& Dialogs, QWidget* Parent = nullptr);

    void ChooseFolder();
    // Refuses a path that is, or lies under, a file; asks to create a missing folder (No stops);
    // writes the images.
    void Export();

    QLineEdit* FolderEdit;
    QPlainTextEdit* Memo;

private:
    const TSeStyleSource& FStyle;
    IDesignerDialogs& FDialogs;
};

// Where the README lies, seen from a program folder: the documents folder relative to the
// programs' folder ("../share/doc/quorlin/README.md" when installed; the build has it at the same
// place).
QString DocumentationPath(const QString& ProgramFolder);
// The first of ProgramFolders' READMEs that is a file, its links resolved (so the build's leads to
// the repository's); empty when none is.
QString FindDocumentation(const QStringList& ProgramFolders);

class TfrmAbout : public QDialog {
public:
    explicit TfrmAbout(QWidget* Parent = nullptr);
    QString VersionText() const;

private:
    class QLabel* FVersion;
};
