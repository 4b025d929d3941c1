// The file, colour and font dialogs of the designer and its own modal windows, reached through one interface so that tests script the
// answers and check what the window asked for. Message boxes go through MessageDlg (vcl).
#pragma once

#include "graphics/Colors.h"

#include <QString>
#include <memory>

class QDialog;
class QUrl;
class QWidget;
class TFont;

// What a file dialog shows and, after Execute, what the user chose. FilterIndex is 1-based, as
// the class library counts the entries of Filter ("Text|*.txt|Any|*.*"). The dialog starts in
// InitialDir (empty: the working folder) with FileName offered; a FileName with a folder starts
// in that folder.
struct TFileDialog {
    QString Title;
    QString DefaultExt;
    QString Filter;
    QString FileName;
    int FilterIndex = 1;
    QString InitialDir = {};
};

class IDesignerDialogs {
public:
    virtual ~IDesignerDialogs() = default;
    // Each answers true when confirmed, with Dialog.FileName (and FilterIndex) set. The save
    // dialog (Qt's own, never a native one) asks nothing about an existing file: the program asks
    // about the file it writes, which may not be the name chosen.
    virtual bool ExecuteOpen(TFileDialog& Dialog) = 0;
    virtual bool ExecuteSave(TFileDialog& Dialog) = 0;
    // The colour dialog starting at Color; Color is the choice when confirmed.
    virtual bool ExecuteColor(TColor& Color) = 0;
    // The font dialog starting at Font; Font takes the choice when confirmed.
    virtual bool ExecuteFont(TFont& Font) = 0;
    // Shows one of the designer's own windows modally; answers its modal result (vcl).
    virtual int ExecuteModal(QDialog& Dialog) = 0;
    // The folder chooser; Folder is the choice when confirmed.
    virtual bool ExecuteFolder(const QString& Title, QString& Folder) = 0;
    // Hands the address to the desktop's launcher (a file opens in the program the desktop has
    // for its type); false when nothing took it.
    virtual bool OpenUrl(const QUrl& Url) = 0;
};

// QFileDialog, QColorDialog, QFontDialog and QDialog::exec, parented to Parent.
std::unique_ptr<IDesignerDialogs> CreateQtDesignerDialogs(QWidget* Parent);

// The Qt name filters of a class-library filter: "A (*.a) |*.a|B|*.b" gives {"A (*.a)", "B (*.b)"};
// each shows its patterns once, separated by blanks.
QStringList QtNameFilters(const QString& Filter);
// The suffix a save dialog adds for the filter entry Index (1-based): the extension of its first
// pattern ("*.style" gives "style"), else DefaultExt.
QString FilterDefaultSuffix(const QString& Filter, int Index, const QString& DefaultExt);
