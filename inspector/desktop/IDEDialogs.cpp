/*
 * Wraps the message dialogs and a prompt-and-edit input dialog so that each one runs with the wait
 * dialog hidden and the desktop drawing lock released. Both are put back when the call returns or
 * throws. TDialogScope hides and unlocks in its constructor and restores in its destructor, and
 * every MessageDlg overload and InputQuery creates one on the stack before anything is shown.
 * InputQuery checks its arrays, builds a TInputQueryForm sized from font metrics and centres it on
 * the primary screen. It then runs the form through the replaceable runner, or exec when none is
 * set, and copies the edits back only on Accepted.
 */
#include "inspector/desktop/IDEDialogs.h"

#include "inspector/desktop/DesktopForm.h"
#include "inspector/desktop/WaitDialog.h"
#include "rtl/SysUtils.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

// ---------------------------------------------------------------------------------------
// Message dialogs

namespace {

// Hides the wait dialog and releases the desktop drawing lock for a dialog's lifetime.
class TDialogScope {
public:
    // Both states are recorded before either is changed, so the destructor restores only what this
    // scope itself turned off.
    TDialogScope()
        : FWaitShown(TIDEWaitDialog::IsVisible()), FDrawingLocked(TIDEDesktopService::IsDrawingLocked())
    {
        if (FWaitShown)
            TIDEWaitDialog::HideDialog();
        if (FDrawingLocked)
            TIDEDesktopService::UnLockDrawing();
    }
    // Restores in reverse order: the drawing lock is taken again before the wait dialog reappears.
    ~TDialogScope()
    {
        if (FDrawingLocked)
            TIDEDesktopService::LockDrawing();
        if (FWaitShown)
            TIDEWaitDialog::Show();
    }
    // Copying is deleted so that each saved state is restored exactly once, by one owner.
    TDialogScope(const TDialogScope&) = delete;
    TDialogScope& operator=(const TDialogScope&) = delete;

private:
    bool FWaitShown;
    bool FDrawingLocked;
};

// Function-local static holding the current input runner. It stays empty until SetInputQueryRunner
// installs one, and InputQuery falls back to exec while it is empty.
TInputQueryRunner& Runner()
{
    static TInputQueryRunner r;
    return r;
}

} // namespace

TModalResult TIDEDialogsService::MessageDlg(const QString& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx)
{
    TDialogScope scope;
    return ::MessageDlg(Msg, DlgType, Buttons, HelpCtx);
}

TModalResult TIDEDialogsService::MessageDlg(const QString& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx,
                                            TMsgDlgBtn DefaultButton)
{
    TDialogScope scope;
    return ::MessageDlg(Msg, DlgType, Buttons, HelpCtx, DefaultButton);
}

TModalResult TIDEDialogsService::MessageDlg(const QString& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx,
                                            TMsgDlgBtn DefaultButton, const QStringList& CustomButtonCaptions)
{
    TDialogScope scope;
    return ::MessageDlg(Msg, DlgType, Buttons, HelpCtx, DefaultButton, CustomButtonCaptions);
}

// Goes through the first MessageDlg overload, so the dialog scope applies here too; it uses help
// context 0 and only an OK button.
void TIDEDialogsService::ShowMessage(const QString& Msg)
{
    MessageDlg(Msg, TMsgDlgType::mtCustom, {TMsgDlgBtn::mbOK}, 0);
}

// Empty body, so InputQuery's call to it has no effect.
void TIDEDialogsService::StyleIDEDialog(QWidget*, TMsgDlgType) {}

// ---------------------------------------------------------------------------------------
// Input dialog

TInputQueryForm::TInputQueryForm(const QString& ACaption, const QStringList& APrompts, const QStringList& AValues,
                                 TInputCloseQueryFunc CloseQuery, QWidget* Parent)
    : QDialog(Parent), FCloseQuery(std::move(CloseQuery))
{
    setObjectName("InputQueryForm");
    setWindowTitle(ACaption);
    const QFontMetrics fm(font());
    // Average width of one letter, taken over the 52 upper- and lowercase letters; cx and cy act
    // as the horizontal and vertical units for all later sizes.
    const int cx = fm.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") / 52;
    const int cy = fm.height();
    auto S = [](int n) { return n; }; // logical pixels: scaling is Qt's
    int promptWidth = 0;
    for (const QString& p : APrompts)
        promptWidth = std::max(promptWidth, fm.horizontalAdvance(p));
    // The width grows with the widest prompt. For example, with cx 7 and a 100-pixel prompt it is
    // (180+100)*7/4 = 490.
    const int clientWidth = (S(180) + promptWidth) * cx / S(4);
    const int margin = 8 * cx / 4;
    int top = cy;
    for (int i = 0; i < APrompts.size(); ++i) {
        QString prompt = APrompts[i];
        // A first character below space marks a password prompt. The marker is stripped before
        // display, and the edit masks its text.
        const bool password = !prompt.isEmpty() && prompt[0] < QChar(' ');
        if (password)
            prompt.remove(0, 1);
        auto* label = new QLabel(prompt, this);
        label->setWordWrap(true);
        // The value is at least 1, so a list of empty prompts never sets a zero maximum width.
        label->setMaximumWidth(std::max(promptWidth, 1));
        label->adjustSize();
        label->move(margin, top);
        auto* edit = new QLineEdit(this);
        edit->setMaxLength(255);
        edit->setText(AValues.value(i));
        edit->selectAll();
        if (password)
            edit->setEchoMode(QLineEdit::Password);
        const int editLeft = margin + promptWidth + margin;
        // Lines the edit's text baseline up with the label's first line, raised 4 pixels. The edit
        // fills the client width left over after the prompt column and both margins.
        edit->setGeometry(editLeft, top + fm.ascent() - edit->fontMetrics().ascent() - 4, clientWidth - editLeft - margin,
                          edit->sizeHint().height());
        label->setBuddy(edit);
        FLabels.push_back(label);
        FEdits.push_back(edit);
        // The next row starts 5 pixels below whichever of label or edit reaches lower, so a
        // wrapped prompt pushes later rows down.
        top = std::max(edit->geometry().bottom() + 1, label->geometry().bottom() + 1) + S(5);
    }
    const int buttonTop = top + S(15) - S(5);
    const int bw = 50 * cx / 4, bh = 14 * cy / 8;
    FOK = new QPushButton(tr("OK"), this);
    // OK and Cancel sit side by side at the right edge, each bw wide with a margin after it. Their
    // height is never smaller than OK's own size hint.
    FOK->setGeometry(clientWidth - 2 * (bw + margin), buttonTop, bw, std::max(bh, FOK->sizeHint().height()));
    FOK->setDefault(true);
    connect(FOK, &QPushButton::clicked, this, &QDialog::accept);
    FCancel = new QPushButton(tr("Cancel"), this);
    FCancel->setGeometry(clientWidth - (bw + margin), buttonTop, bw, FOK->height());
    connect(FCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The client height: the buttons' bottom plus 20, then grown by 16.
    setFixedSize(clientWidth, FOK->geometry().bottom() + 1 + S(20) + S(16));
}

QStringList TInputQueryForm::Values() const
{
    QStringList v;
    for (QLineEdit* e : FEdits)
        v << e->text();
    return v;
}

// Every way of closing passes through here. Any result other than Rejected first asks the close
// query with the current values, and a false answer keeps the dialog open.
void TInputQueryForm::done(int Result)
{
    if (Result != QDialog::Rejected && FCloseQuery && !FCloseQuery(Values()))
        return;
    QDialog::done(Result);
}

// Swaps the new runner in and returns the previous one so the caller can restore it; installing an
// empty function brings back plain exec.
TInputQueryRunner SetInputQueryRunner(TInputQueryRunner R)
{
    std::swap(Runner(), R);
    return R;
}

bool TIDEDialogsService::InputQuery(const QString& ACaption, const QStringList& APrompts, QStringList& AValues,
                                    const TInputCloseQueryFunc& CloseQueryFunc)
{
    if (APrompts.isEmpty())
        throw EInvalidOperation("Prompt array must not be empty");
    // More values than prompts are allowed; the extra values are never shown and keep their
    // contents.
    if (AValues.size() < APrompts.size())
        throw EInvalidOperation("Prompt array and value array must be the same length");
    TDialogScope scope;
    // The parent is the active window, which may be null. The form lives on the stack, so it is
    // destroyed when this call returns.
    TInputQueryForm form(ACaption, APrompts, AValues, CloseQueryFunc, QApplication::activeWindow());
    AddIDETitleBar(&form);
    StyleIDEDialog(&form, TMsgDlgType::mtCustom);
    // Centres the form on the primary screen's available area; without a screen the form keeps its
    // default position.
    if (QScreen* s = QApplication::primaryScreen())
        form.move(s->availableGeometry().center() - form.rect().center());
    const int result = Runner() ? Runner()(form) : form.exec();
    if (result != QDialog::Accepted)
        return false;
    const QStringList values = form.Values();
    // Copies one value per edit, which is one per prompt, so trailing extra entries in AValues are
    // untouched.
    for (int i = 0; i < values.size(); ++i)
        AValues[i] = values[i];
    return true;
}

bool TIDEDialogsService::InputQuery(const QString& ACaption, const QString& APrompt, QString& Value)
{
    QStringList values{Value};
    if (!InputQuery(ACaption, QStringList{APrompt}, values))
        return false;
    Value = values[0];
    return true;
}

QString TIDEDialogsService::InputBox(const QString& ACaption, const QString& APrompt, const QString& ADefault)
{
    QString value = ADefault;
    // A cancelled or refused dialog answers ADefault, not the text that was typed.
    return InputQuery(ACaption, APrompt, value) ? value : ADefault;
}
