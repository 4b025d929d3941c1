// Veskel's message dialogs: MessageDlg shown as a form of its own in the styled window frame, so
// that its caption and borders are the style's like those of every other window of Veskel.
#pragma once

#include "styles/StyledWindowFrame.h"

#include <vector>

class QPushButton;

// The form of one request: the type's icon, the text, and the buttons in a centred row.
class TMessageForm : public TStyledWindowFrame {
public:
    // Area: the available area the form keeps within and wraps its text at half the width of (a
    // null rect: its screen's).
    explicit TMessageForm(const MessageDlgRequest& Request, const QRect& Area = QRect());

    // The buttons in the order they stand.
    const std::vector<QPushButton*>& Buttons() const { return FButtons; }
    // Shows the form modally, centred in its available area; answers the clicked button's result, or
    // the cancel button's (mrCancel without one) when it was closed otherwise.
    TModalResult Execute();

private:
    void Answer(TModalResult Result);

    std::vector<MessageDlgButton> FButtonInfo;
    bool FAnswered = false;
    std::vector<QPushButton*> FButtons;
};

// The presenter of Veskel's message dialogs (installed by InitVeskel).
TModalResult ShowMessageForm(const MessageDlgRequest& Request);
