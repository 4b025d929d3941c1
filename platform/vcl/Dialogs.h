// Message dialogs with the class library's types and modal results, on QMessageBox. Every
// dialog goes through one presenter that tests replace to script the answers.
#pragma once

#include <QIcon>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

enum class TMsgDlgBtn {
    mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp, mbClose
};

// A set of dialog buttons.
class TMsgDlgButtons {
public:
    constexpr TMsgDlgButtons() = default;
    constexpr TMsgDlgButtons(std::initializer_list<TMsgDlgBtn> buttons)
    {
        for (TMsgDlgBtn b : buttons)
            Bits |= Bit(b);
    }
    constexpr bool Contains(TMsgDlgBtn b) const { return Bits & Bit(b); }
    constexpr bool Empty() const { return Bits == 0; }
    constexpr bool operator==(const TMsgDlgButtons&) const = default;

private:
    static constexpr uint32_t Bit(TMsgDlgBtn b) { return 1u << unsigned(b); }
    uint32_t Bits = 0;
};

using TModalResult = int;
constexpr TModalResult mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6,
                       mrNo = 7, mrClose = 8, mrHelp = 9, mrTryAgain = 10, mrContinue = 11, mrAll = 12,
                       mrNoToAll = 13, mrYesToAll = 14;

// The modal result a button closes its dialog with.
TModalResult ModalResultOf(TMsgDlgBtn button);

// What a dialog asks: its text, type, buttons and the default button (none when unset).
struct MessageDlgRequest {
    QString Msg;
    TMsgDlgType DlgType = TMsgDlgType::mtInformation;
    TMsgDlgButtons Buttons;
    bool HasDefault = false;
    TMsgDlgBtn DefaultButton = TMsgDlgBtn::mbOK;
    // Title of the box: the application's name, or the dialog type's caption for mtCustom-less boxes.
    QString Caption;
    // Captions replacing the buttons' own, in the order the buttons stand; buttons beyond the
    // list keep theirs, captions beyond the buttons are ignored.
    QStringList CustomButtonCaptions;
};

// Shows a request and answers its modal result. The default shows a QMessageBox, centred, modal,
// its message as plain text (what it quotes from files never shows as markup).
using MessageDlgPresenter = std::function<TModalResult(const MessageDlgRequest&)>;

// Replaces the presenter (an empty function restores the QMessageBox one); returns the previous.
MessageDlgPresenter SetMessageDlgPresenter(MessageDlgPresenter presenter);

// The dialog's modal result. HelpCtx is not used.
TModalResult MessageDlg(const QString& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx = 0);
TModalResult MessageDlg(const QString& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx,
                        TMsgDlgBtn DefaultButton);
TModalResult MessageDlg(const QString& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx,
                        TMsgDlgBtn DefaultButton, const QStringList& CustomButtonCaptions);
// The caption of each button of a request, in the order the buttons stand.
QStringList MessageDlgButtonCaptions(const MessageDlgRequest& Request);

// One button of a message dialog: its caption, its modal result, whether Enter clicks it (the
// default button) and whether Esc and the close box answer with it (the cancel button).
struct MessageDlgButton {
    TMsgDlgBtn Button;
    QString Caption;
    TModalResult Result;
    bool Default = false;
    bool Cancel = false;
};
// The buttons of a request in the order they stand: the default button is the one asked for, else
// the first; the cancel button is Cancel, else the first of Abort and Close. A request without
// buttons shows OK.
std::vector<MessageDlgButton> MessageDlgButtonsOf(const MessageDlgRequest& Request);
// What a dialog closed without a click answers: its cancel button's result, else mrCancel.
TModalResult MessageDlgCancelResult(const std::vector<MessageDlgButton>& Buttons);
// The icon of a dialog type (none for mtCustom), from the application's style.
QIcon MessageDlgIcon(TMsgDlgType DlgType);
// The text as a message box shows it: every paragraph starts with a left-to-right mark
// (U+200E), so that a box reads left to right whatever letter its text starts with, and
// right-to-left names inside show as they are.
QString LeftToRightMessageText(const QString& Msg);
// MessageDlg(Msg, mtCustom, [mbOK], 0).
void ShowMessage(const QString& Msg);

// Caption of the box for a dialog type: "Warning", "Error", "Information", "Confirm", or the
// application's name for mtCustom.
QString MessageDlgCaption(TMsgDlgType DlgType);

// Runs a presenter for the lifetime of a scope (tests).
class ScopedMessageDlgPresenter {
public:
    explicit ScopedMessageDlgPresenter(MessageDlgPresenter presenter)
        : Previous(SetMessageDlgPresenter(std::move(presenter)))
    {
    }
    ~ScopedMessageDlgPresenter() { SetMessageDlgPresenter(std::move(Previous)); }
    ScopedMessageDlgPresenter(const ScopedMessageDlgPresenter&) = delete;
    ScopedMessageDlgPresenter& operator=(const ScopedMessageDlgPresenter&) = delete;

private:
    MessageDlgPresenter Previous;
};
