#include "vcl/Dialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <array>
#include <utility>

namespace {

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

TModalResult ShowQMessageBox(const MessageDlgRequest& r)
{
    QMessageBox box(IconOf(r.DlgType), r.Caption, r.Msg, QMessageBox::NoButton, QApplication::activeWindow());
    TModalResult escapeResult = mrCancel;
    bool hasEscape = false;
    QAbstractButton* firstButton = nullptr;
    const QStringList captions = MessageDlgButtonCaptions(r);
    int index = 0;
    for (const ButtonInfo& info : Buttons) {
        if (!r.Buttons.Contains(info.Button))
            continue;
        QPushButton* b = box.addButton(captions[index++], info.Role);
        b->setProperty("modalResult", info.Result);
        if (!firstButton)
            firstButton = b;
        if (r.HasDefault && r.DefaultButton == info.Button)
            box.setDefaultButton(b);
        if (info.Result == mrCancel || (!hasEscape && info.Role == QMessageBox::RejectRole)) {
            box.setEscapeButton(b);
            escapeResult = info.Result;
            hasEscape = true;
        }
    }
    if (!firstButton)
        box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole)->setProperty("modalResult", mrOk);
    else if (!r.HasDefault)
        box.setDefaultButton(static_cast<QPushButton*>(firstButton));
    box.exec();
    if (QAbstractButton* clicked = box.clickedButton())
        return clicked->property("modalResult").toInt();
    return hasEscape ? escapeResult : mrCancel;
}

MessageDlgPresenter& Presenter()
{
    static MessageDlgPresenter presenter;
    return presenter;
}

TModalResult Present(MessageDlgRequest request)
{
    request.Caption = MessageDlgCaption(request.DlgType);
    const MessageDlgPresenter& p = Presenter();
    return p ? p(request) : ShowQMessageBox(request);
}

} // namespace

TModalResult ModalResultOf(TMsgDlgBtn button)
{
    for (const ButtonInfo& info : Buttons)
        if (info.Button == button)
            return info.Result;
    return mrNone;
}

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

void ShowMessage(const QString& Msg)
{
    MessageDlg(Msg, TMsgDlgType::mtCustom, {TMsgDlgBtn::mbOK}, 0);
}
