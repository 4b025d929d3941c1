/*
 * Builds message dialogs from one table, Buttons, which gives each button its caption, modal
 * result, QMessageBox role and its place in a dialog. The MessageDlg overloads fill a
 * MessageDlgRequest and pass it to Present, which sets the title from the dialog type and hands
 * the request to the installed presenter, or to ShowQMessageBox when none is set.
 * MessageDlgButtonsOf picks each button's caption and marks the default and cancel buttons.
 * ShowQMessageBox turns those into QMessageBox buttons and reads the clicked one's modal result
 * back. The presenter sits in a function-local static shared by Present and
 * SetMessageDlgPresenter.
 */
#include "vcl/Dialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <algorithm>
#include <array>
#include <utility>

namespace {

// One row of the Buttons table.
struct ButtonInfo {
    TMsgDlgBtn Button;
    const char* Caption;
    TModalResult Result;
    QMessageBox::ButtonRole Role;
};

// In the order the buttons stand in a dialog.
constexpr std::array<ButtonInfo, 12> Buttons {{
    {TMsgDlgBtn::mbYes, "&Yes", mrYes, QMessageBox::YesRole},
    {TMsgDlgBtn::mbNo, "&No", mrNo, QMessageBox::NoRole},
    {TMsgDlgBtn::mbOK, "OK", mrOk, QMessageBox::AcceptRole},
    {TMsgDlgBtn::mbCancel, "Cancel", mrCancel, QMessageBox::RejectRole},
    {TMsgDlgBtn::mbAbort, "&Abort", mrAbort, QMessageBox::RejectRole},
    {TMsgDlgBtn::mbRetry, "&Retry", mrRetry, QMessageBox::AcceptRole},
    {TMsgDlgBtn::mbIgnore, "&Ignore", mrIgnore, QMessageBox::AcceptRole},
    {TMsgDlgBtn::mbAll, "&All", mrAll, QMessageBox::YesRole},
    {TMsgDlgBtn::mbNoToAll, "N&o to All", mrNoToAll, QMessageBox::NoRole},
    {TMsgDlgBtn::mbYesToAll, "Yes to &All", mrYesToAll, QMessageBox::YesRole},
    {TMsgDlgBtn::mbHelp, "&Help", mrHelp, QMessageBox::HelpRole},
    {TMsgDlgBtn::mbClose, "&Close", mrClose, QMessageBox::RejectRole},
}};

// mtCustom, and any value not listed, gets no icon.
QMessageBox::Icon IconOf(TMsgDlgType type)
{
    switch (type) {
    case TMsgDlgType::mtWarning:
        return QMessageBox::Warning;
    case TMsgDlgType::mtError:
        return QMessageBox::Critical;
    case TMsgDlgType::mtInformation:
        return QMessageBox::Information;
    case TMsgDlgType::mtConfirmation:
        return QMessageBox::Question;
    case TMsgDlgType::mtCustom:
        break;
    }
    return QMessageBox::NoIcon;
}

// A button missing from the table is treated as accepting.
QMessageBox::ButtonRole RoleOf(TMsgDlgBtn button)
{
    for (const ButtonInfo& info : Buttons)
        if (info.Button == button)
            return info.Role;
    return QMessageBox::AcceptRole;
}

TModalResult ShowQMessageBox(const MessageDlgRequest& r)
{
    QMessageBox box(IconOf(r.DlgType), r.Caption, LeftToRightMessageText(r.Msg), QMessageBox::NoButton,
                    QApplication::activeWindow());
    // Messages quote file names and what files hold: shown as written, never as markup.
    box.setTextFormat(Qt::PlainText);
    const std::vector<MessageDlgButton> buttons = MessageDlgButtonsOf(r);
    for (const MessageDlgButton& b : buttons) {
        QPushButton* button = box.addButton(b.Caption, RoleOf(b.Button));
        // The modal result rides on the button itself, so the clicked button answers without a
        // second lookup.
        button->setProperty("modalResult", b.Result);
        if (b.Default)
            box.setDefaultButton(button);
        if (b.Cancel)
            box.setEscapeButton(button);
    }
    box.exec();
    // Without a reported click, the answer is the cancel button's result, else mrCancel.
    if (QAbstractButton* clicked = box.clickedButton())
        return clicked->property("modalResult").toInt();
    return MessageDlgCancelResult(buttons);
}

// Empty until SetMessageDlgPresenter installs one; created on first use.
MessageDlgPresenter& Presenter()
{
    static MessageDlgPresenter presenter;
    return presenter;
}

// The request is taken by value so the title can be set here; any Caption the caller filled in is
// replaced.
TModalResult Present(MessageDlgRequest request)
{
    request.Caption = MessageDlgCaption(request.DlgType);
    const MessageDlgPresenter& p = Presenter();
    return p ? p(request) : ShowQMessageBox(request);
}

} // namespace

// mrNone for a button that is not in the table.
TModalResult ModalResultOf(TMsgDlgBtn button)
{
    for (const ButtonInfo& info : Buttons)
        if (info.Button == button)
            return info.Result;
    return mrNone;
}

// std::exchange hands back the old presenter, which ScopedMessageDlgPresenter puts back when it
// ends.
MessageDlgPresenter SetMessageDlgPresenter(MessageDlgPresenter presenter)
{
    return std::exchange(Presenter(), std::move(presenter));
}

QString MessageDlgCaption(TMsgDlgType DlgType)
{
    switch (DlgType) {
    case TMsgDlgType::mtWarning:
        return QStringLiteral("Warning");
    case TMsgDlgType::mtError:
        return QStringLiteral("Error");
    case TMsgDlgType::mtInformation:
        return QStringLiteral("Information");
    case TMsgDlgType::mtConfirmation:
        return QStringLiteral("Confirm");
    case TMsgDlgType::mtCustom:
        break;
    }
    return QApplication::applicationName();
}

// The index i counts the buttons already captioned, so custom captions go to the buttons in table
// order. For example, {mbOK, mbCancel} with ["Save"] gives "Save" (i = 0) and "Cancel" (i = 1,
// past the list).
QStringList MessageDlgButtonCaptions(const MessageDlgRequest& Request)
{
    QStringList captions;
    for (const ButtonInfo& info : Buttons)
        if (Request.Buttons.Contains(info.Button)) {
            const int i = int(captions.size());
            captions << (i < Request.CustomButtonCaptions.size() ? Request.CustomButtonCaptions[i]
                                                                  : QString::fromLatin1(info.Caption));
        }
    return captions;
}

std::vector<MessageDlgButton> MessageDlgButtonsOf(const MessageDlgRequest& Request)
{
    std::vector<MessageDlgButton> buttons;
    const QStringList captions = MessageDlgButtonCaptions(Request);
    for (const ButtonInfo& info : Buttons)
        if (Request.Buttons.Contains(info.Button)) {
            // This loop walks the same table with the same test as MessageDlgButtonCaptions, so
            // the count of buttons so far is the index of this button's caption.
            MessageDlgButton b{info.Button, captions[qsizetype(buttons.size())], info.Result};
            // With HasDefault set but DefaultButton not in the set, no button becomes the default,
            // since the first button is chosen only when HasDefault is false.
            b.Default = Request.HasDefault && Request.DefaultButton == info.Button;
            buttons.push_back(b);
        }
    // An empty set gives one default OK button with no cancel button; custom captions are not
    // applied to it.
    if (buttons.empty())
        return {{TMsgDlgBtn::mbOK, QStringLiteral("OK"), mrOk, true, false}};
    if (!Request.HasDefault)
        buttons.front().Default = true;
    // Cancel first, else the first button that backs out.
    auto cancel = std::find_if(buttons.begin(), buttons.end(), [](const MessageDlgButton& b) { return b.Result == mrCancel; });
    // Cancel is tried first although it also has the reject role; otherwise the earliest of Abort
    // and Close. {mbYes, mbNo} gets no cancel button.
    if (cancel == buttons.end())
        cancel = std::find_if(buttons.begin(), buttons.end(),
                              [](const MessageDlgButton& b) { return RoleOf(b.Button) == QMessageBox::RejectRole; });
    if (cancel != buttons.end())
        cancel->Cancel = true;
    return buttons;
}

// Takes the first button marked Cancel; MessageDlgButtonsOf marks at most one.
TModalResult MessageDlgCancelResult(const std::vector<MessageDlgButton>& Buttons)
{
    for (const MessageDlgButton& b : Buttons)
        if (b.Cancel)
            return b.Result;
    return mrCancel;
}

// Goes through IconOf, so the icon always matches the one a QMessageBox of that type shows.
QIcon MessageDlgIcon(TMsgDlgType DlgType)
{
    switch (IconOf(DlgType)) {
    case QMessageBox::Warning:
        return QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
    case QMessageBox::Critical:
        return QApplication::style()->standardIcon(QStyle::SP_MessageBoxCritical);
    case QMessageBox::Information:
        return QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation);
    case QMessageBox::Question:
        return QApplication::style()->standardIcon(QStyle::SP_MessageBoxQuestion);
    case QMessageBox::NoIcon:
        break;
    }
    return QIcon();
}

// HelpCtx is unnamed and ignored; without a DefaultButton, MessageDlgButtonsOf makes the first
// button the default.
TModalResult MessageDlg(const QString& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int)
{
    return Present({Msg, DlgType, Buttons, false, TMsgDlgBtn::mbOK, QString(), QStringList()});
}

TModalResult MessageDlg(const QString& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int,
                        TMsgDlgBtn DefaultButton)
{
    return Present({Msg, DlgType, Buttons, true, DefaultButton, QString(), QStringList()});
}

TModalResult MessageDlg(const QString& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int,
                        TMsgDlgBtn DefaultButton, const QStringList& CustomButtonCaptions)
{
    return Present({Msg, DlgType, Buttons, true, DefaultButton, QString(), CustomButtonCaptions});
}

QString LeftToRightMessageText(const QString& Msg)
{
    // A paragraph takes its direction from its first strong letter; the mark is one. Plain text
    // starts a paragraph after LF, a CR not followed by LF, and U+2029.
    constexpr QChar Mark(0x200E);
    QString text;
    // The 8 only sizes the first allocation; a text with more paragraphs grows the string as it
    // goes.
    text.reserve(Msg.size() + 8);
    text += Mark;
    for (qsizetype i = 0; i < Msg.size(); ++i) {
        const QChar c = Msg[i];
        text += c;
        // A CR LF pair gets one mark, after the LF. For example, "a\r\nb" becomes mark, a, CR, LF,
        // mark, b. A CR at the very end adds a trailing mark.
        if (c == u'\n' || c == QChar::ParagraphSeparator || (c == u'\r' && (i + 1 == Msg.size() || Msg[i + 1] != u'\n')))
            text += Mark;
    }
    return text;
}

// A custom type, so the box has no icon and is titled with the application's name.
void ShowMessage(const QString& Msg)
{
    MessageDlg(Msg, TMsgDlgType::mtCustom, {TMsgDlgBtn::mbOK}, 0);
}
