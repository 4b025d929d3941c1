// The environment's message and input dialogs.
#pragma once

#include "vcl/Dialogs.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

using TInputCloseQueryFunc = std::function<bool(const QStringList& Values)>;

// The input dialog: one label and edit per prompt, OK and Cancel.
class TInputQueryForm : public QDialog {
    Q_OBJECT
public:
    TInputQueryForm(const QString& ACaption, const QStringList& APrompts, const QStringList& AValues,
                    TInputCloseQueryFunc CloseQuery, QWidget* Parent = nullptr);

    QStringList Values() const;
    QLineEdit* Edit(int Index) const { return FEdits[size_t(Index)]; }
    QLabel* Label(int Index) const { return FLabels[size_t(Index)]; }
    QPushButton* OKButton() const { return FOK; }
    QPushButton* CancelButton() const { return FCancel; }
    // Closes with Result unless the close query refuses (asked for every result but Cancel).
    void done(int Result) override;

private:
    TInputCloseQueryFunc FCloseQuery;
    std::vector<QLabel*> FLabels;
    std::vector<QLineEdit*> FEdits;
    QPushButton* FOK = nullptr;
    QPushButton* FCancel = nullptr;
};

// Runs an input dialog modally and answers its result (QDialog::Accepted or Rejected).
// Tests replace it to fill the edits and answer.
using TInputQueryRunner = std::function<int(TInputQueryForm& Form)>;
TInputQueryRunner SetInputQueryRunner(TInputQueryRunner Runner);

class TIDEDialogsService {
public:
    // The dialog's modal result; the wait dialog is hidden and the desktop drawing lock
    // released around it, both restored afterwards even when the dialog raises.
    static TModalResult MessageDlg(const QString& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx);
    static TModalResult MessageDlg(const QString& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx,
                                   TMsgDlgBtn DefaultButton);
    // With captions replacing the buttons' own, in the order the buttons stand.
    static TModalResult MessageDlg(const QString& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx,
                                   TMsgDlgBtn DefaultButton, const QStringList& CustomButtonCaptions);
    static void ShowMessage(const QString& Msg);
    // Raises EInvalidOperation for no prompts or fewer values than prompts.
    static bool InputQuery(const QString& ACaption, const QStringList& APrompts, QStringList& AValues,
                           const TInputCloseQueryFunc& CloseQueryFunc = {});
    static bool InputQuery(const QString& ACaption, const QString& APrompt, QString& Value);
    static QString InputBox(const QString& ACaption, const QString& APrompt, const QString& ADefault);
    // Restyles a dialog for the environment theme: without a theme it returns at once.
    static void StyleIDEDialog(QWidget* AMessageDialog, TMsgDlgType DlgType);
};

// Adds the environment title bar to a dialog: nothing without a theme.
inline void AddIDETitleBar(QWidget*) {}
