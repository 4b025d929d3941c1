#include "MessageForm.h"

#include <algorithm>

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// The class library's message form at 96 dots per inch: margins, the gap after the icon and
// above the buttons, the buttons and the gap between them.
constexpr int HorzMargin = 10, VertMargin = 13, HorzSpacing = 13, VertSpacing = 16;
constexpr int ButtonWidth = 75, ButtonHeight = 25, ButtonSpacing = 6;

} // namespace

TMessageForm::TMessageForm(const MessageDlgRequest& Request, const QRect& Area) : FButtonInfo(MessageDlgButtonsOf(Request))
{
    SetAvailableArea(Area);
    SetBorderStyle(TFormBorderStyle::bsDialog);
    SetBorderIcons({TBorderIcon::biSystemMenu});
    SetCaption(Request.Caption);

    auto* client = new QWidget;
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(HorzMargin, VertMargin, HorzMargin, VertMargin);
    layout->setSpacing(VertSpacing);
    auto* row = new QHBoxLayout;
    row->setSpacing(HorzSpacing);
    const QIcon icon = MessageDlgIcon(Request.DlgType);
    if (!icon.isNull()) {
        auto* image = new QLabel;
        image->setObjectName(QStringLiteral("Image"));
        const int extent = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        image->setPixmap(icon.pixmap(QSize(extent, extent), devicePixelRatioF()));
        row->addWidget(image, 0, Qt::AlignTop);
    }
    const QString text = LeftToRightMessageText(Request.Msg);
    auto* message = new QLabel(text);
    message->setObjectName(QStringLiteral("Message"));
    message->setTextFormat(Qt::PlainText);
    message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The text wraps at half the screen's width, as the class library's form does.
    const int wrap = AvailableArea().width() / 2;
    const QRect bounds = QFontMetrics(message->font()).boundingRect(QRect(0, 0, wrap, 0), Qt::TextWordWrap, text);
    message->setWordWrap(true);
    message->setFixedSize(bounds.size() + QSize(2, 0));
    row->addWidget(message, 1, Qt::AlignLeft | Qt::AlignTop);
    layout->addLayout(row);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(ButtonSpacing);
    buttons->addStretch(1);
    for (const MessageDlgButton& info : FButtonInfo) {
        auto* button = new QPushButton(info.Caption);
        button->setMinimumSize(ButtonWidth, ButtonHeight);
        // Enter clicks the button that has the focus, which starts on the default one.
        button->setAutoDefault(true);
        button->setDefault(info.Default);
        const TModalResult result = info.Result;
        connect(button, &QPushButton::clicked, this, [this, result] { Answer(result); });
        buttons->addWidget(button);
        FButtons.push_back(button);
    }
    buttons->addStretch(1);
    layout->addLayout(buttons);
    // Esc answers the cancel button; without one it does nothing.
    const TModalResult cancel = MessageDlgCancelResult(FButtonInfo);
    const bool hasCancel = std::any_of(FButtonInfo.begin(), FButtonInfo.end(), [](const MessageDlgButton& b) { return b.Cancel; });
    OnKeyPress = [this, cancel, hasCancel](QChar key) {
        if (key == QChar(27) && hasCancel)
            Answer(cancel);
    };
    SetClient(client);
    SetClientSize(client->sizeHint());
    for (size_t i = 0; i < FButtonInfo.size(); ++i)
        if (FButtonInfo[i].Default)
            FButtons[i]->setFocus();
}

TModalResult TMessageForm::Execute()
{
    QRect r = frameGeometry();
    r.moveCenter(AvailableArea().center());
    move(r.topLeft());
    FAnswered = false;
    const TModalResult result = ShowModal();
    // Closed without a button: the cancel button's answer.
    return FAnswered ? result : MessageDlgCancelResult(FButtonInfo);
}

void TMessageForm::Answer(TModalResult Result)
{
    FAnswered = true;
    SetModalResult(Result);
}

TModalResult ShowMessageForm(const MessageDlgRequest& Request)
{
    TMessageForm form(Request);
    return form.Execute();
}
