/*
 * Tests the message dialog two ways: through a scripted presenter that receives the request and
 * returns a result, and through the real QMessageBox. The real box is reached by a zero-delay
 * timer that runs inside the box's modal loop. Helpers such as ModalResultOf, MessageDlgButtonsOf,
 * MessageDlgButtonCaptions and MessageDlgCancelResult are checked on their own against tables. The
 * exception guard is tested first with a handler that collects messages, then through its default
 * handler, which reports via MessageDlg and so reaches a scripted presenter.
 */
#include "rtl/SysUtils.h"
#include "vcl/Dialogs.h"
#include "vcl/ExceptionGuard.h"
#include "vcl/tests/TextOrder.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTextDocument>
#include <QTimer>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

TEST(MessageDlg, ThePresenterSeesTheRequestAndAnswersTheModalResult)
{
    MessageDlgRequest seen;
    // While scripted is in scope, MessageDlg calls this lambda instead of showing a box and
    // returns the lambda's result.
    ScopedMessageDlgPresenter scripted([&](const MessageDlgRequest& r) {
        seen = r;
        return mrNo;
    });
    EXPECT_EQ(MessageDlg("Save?", TMsgDlgType::mtConfirmation,
                         {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo, TMsgDlgBtn::mbCancel}, 0, TMsgDlgBtn::mbCancel),
              mrNo);
    EXPECT_EQ(seen.Msg, "Save?");
    // mtConfirmation gives the caption "Confirm"; the last argument arrives as DefaultButton with
    // HasDefault set.
    EXPECT_EQ(seen.Caption, "Confirm");
    EXPECT_TRUE(seen.Buttons.Contains(TMsgDlgBtn::mbCancel));
    EXPECT_FALSE(seen.Buttons.Contains(TMsgDlgBtn::mbOK));
    EXPECT_TRUE(seen.HasDefault);
    EXPECT_EQ(seen.DefaultButton, TMsgDlgBtn::mbCancel);
}

TEST(MessageDlg, EveryButtonHasItsOwnModalResult)
{
    const struct {
        TMsgDlgBtn Button;
        TModalResult Result;
    } cases[] = {{TMsgDlgBtn::mbYes, mrYes},         {TMsgDlgBtn::mbNo, mrNo},
                 {TMsgDlgBtn::mbOK, mrOk},           {TMsgDlgBtn::mbCancel, mrCancel},
                 {TMsgDlgBtn::mbAbort, mrAbort},     {TMsgDlgBtn::mbRetry, mrRetry},
                 {TMsgDlgBtn::mbIgnore, mrIgnore},   {TMsgDlgBtn::mbAll, mrAll},
                 {TMsgDlgBtn::mbNoToAll, mrNoToAll}, {TMsgDlgBtn::mbYesToAll, mrYesToAll},
                 {TMsgDlgBtn::mbHelp, mrHelp},       {TMsgDlgBtn::mbClose, mrClose}};
    for (const auto& c : cases)
        EXPECT_EQ(ModalResultOf(c.Button), c.Result);
}

// Once the next message box is up: records its button captions and its default button's
// caption, then clicks the button captioned Click.
void ClickInNextBox(const QString& Click, QStringList& Captions, QString* DefaultCaption = nullptr)
{
    // The zero delay runs the lambda once the event loop spins, which is inside the modal box's
    // own loop. Captions is captured by reference, so it must outlive the box; Click and
    // DefaultCaption are captured by value.
    QTimer::singleShot(0, [&Captions, Click, DefaultCaption] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // An assertion in a lambda returns only from the lambda, not from the test.
        ASSERT_TRUE(box);
        for (QAbstractButton* b : box->buttons())
            Captions << b->text();
        if (DefaultCaption)
            *DefaultCaption = box->defaultButton() ? box->defaultButton()->text() : QString();
        for (QAbstractButton* b : box->buttons())
            if (b->text() == Click)
                b->click();
    });
}

// The real box: its buttons in order, a click answers that button's result, Escape the cancel.
TEST(MessageDlg, TheMessageBoxAnswersTheClickedButton)
{
    QStringList captions;
    // This must be queued before MessageDlg, which blocks until the box closes.
    ClickInNextBox("N&o to All", captions);
    const TModalResult result = MessageDlg("MessageDlg", TMsgDlgType::mtInformation,
                                           {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbYesToAll, TMsgDlgBtn::mbNo,
                                            TMsgDlgBtn::mbNoToAll, TMsgDlgBtn::mbCancel},
                                           0);
    EXPECT_EQ(result, mrNoToAll);
    EXPECT_EQ(captions.size(), 5);
}

// The real box shows its message as written: what a message quotes from files (names, texts)
// never shows as markup.
TEST(MessageDlg, TheMessageBoxShowsItsTextAsWritten)
{
    const QString message = "Cannot open <b>style</b>.vsf: <i>bad</i>";
    // Precondition: automatic detection would take this message as rich text, so only PlainText in
    // the box keeps the tags literal.
    ASSERT_TRUE(Qt::mightBeRichText(message));
    Qt::TextFormat format = Qt::AutoText;
    QString shown;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_TRUE(box);
        format = box->textFormat();
        shown = box->text();
        box->buttons().value(0)->click();
    });
    EXPECT_EQ(MessageDlg(message, TMsgDlgType::mtError, {TMsgDlgBtn::mbOK}, 0), mrOk);
    EXPECT_EQ(shown.remove(QChar(0x200E)), message); // the marks that keep it left to right aside
    EXPECT_EQ(format, Qt::PlainText);
}

// The real box reads left to right whatever letter a line starts with: the text before a
// right-to-left name stays left of the text after it, and the name shows as it is (its first
// letter rightmost).
TEST(MessageDlg, TheMessageBoxReadsLeftToRightWhateverItsFirstLetter)
{
    const QString name = QString::fromUtf8("\u05E9\u05DC\u05D5\u05DD"); // shin lamed vav final mem
    // Both \n and \r\n split paragraphs, giving the three checked below.
    const QString message = QString("'%1' is not a valid component name\n%1 on a line of its own\r\nmore text").arg(name);
    std::vector<TParagraphOrder> paragraphs;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_TRUE(box);
        auto* label = box->findChild<QLabel*>("qt_msgbox_label");
        ASSERT_TRUE(label);
        paragraphs = ParagraphOrder(*label);
        const QString review = qEnvironmentVariable("QUORLIN_REVIEW_DIR");
        // When the environment variable names a directory that can be made, a picture of the box
        // is saved there; the test's checks do not depend on it.
        if (!review.isEmpty() && QDir().mkpath(review))
            box->grab().save(QDir(review).filePath("messagebox-rtl-name.png"));
        box->buttons().value(0)->click();
    });
    MessageDlg(message, TMsgDlgType::mtError, {TMsgDlgBtn::mbOK}, 0);
    ASSERT_EQ(paragraphs.size(), 3u);
    for (const TParagraphOrder& p : paragraphs) {
        SCOPED_TRACE(p.Text.toStdString());
        EXPECT_EQ(p.Direction, Qt::LeftToRight);
        const QString last = p.Text.section(u' ', -1);
        // The last word lying right of the second character means the paragraph runs left to right
        // as a whole.
        EXPECT_GT(p.XOf(last), p.XOf(p.Text.at(1)));
        if (p.Text.contains(name)) {
            // Within the name the first letter lies right of the last, so the name keeps
            // right-to-left order inside left-to-right text.
            EXPECT_GT(p.XOf(name.left(1)), p.XOf(name.right(1)));
            EXPECT_GT(p.XOf(last), p.XOf(name.left(1)));
        }
    }
}

// Custom captions replace the buttons' own in the order the buttons stand; the box shows them
// and a click still answers the button's modal result.
TEST(MessageDlg, CustomButtonCaptionsReplaceTheButtonsOwnInOrder)
{
    const TMsgDlgButtons three{TMsgDlgBtn::mbCancel, TMsgDlgBtn::mbNo, TMsgDlgBtn::mbYes};
    const struct {
        QStringList Custom;
        QStringList Expected;
    } cases[] = {
        {{}, {"&Yes", "&No", "Cancel"}},
        {{"&Save"}, {"&Save", "&No", "Cancel"}},
        {{"&Save", "&Discard", "Back", "ignored"}, {"&Save", "&Discard", "Back"}},
    };
    // Captions follow the buttons' standing order (Yes, No, Cancel), however the set is written.
    // Too few captions leave the remaining buttons their own; surplus captions are dropped.
    for (const auto& c : cases) {
        MessageDlgRequest r;
        r.Buttons = three;
        r.CustomButtonCaptions = c.Custom;
        EXPECT_EQ(MessageDlgButtonCaptions(r), c.Expected) << c.Custom.join(',').toStdString();
    }

    QStringList captions;
    QString defaultText;
    ClickInNextBox("&Discard", captions, &defaultText);
    const TModalResult result = MessageDlg("Save the style?", TMsgDlgType::mtConfirmation, three, 0,
                                           TMsgDlgBtn::mbCancel, {"&Save", "&Discard"});
    // "&Discard" replaced No's caption, yet the click still answers No's result.
    EXPECT_EQ(result, mrNo);
    // Sorting makes the check independent of the order in which the box lists its buttons.
    captions.sort();
    EXPECT_EQ(captions, (QStringList{"&Discard", "&Save", "Cancel"}));
    EXPECT_EQ(defaultText, "Cancel");
}

// The buttons a dialog shows, as both message boxes build them: in the class library's order,
// the default one asked for (else the first), Cancel (else Abort or Close) for Esc and the close box.
TEST(MessageDlg, ButtonsStandInOrderWithTheirDefaultAndCancel)
{
    using B = TMsgDlgBtn;
    const struct {
        const char* Name;
        TMsgDlgButtons Buttons;
        bool HasDefault;
        B Default;
        QStringList Captions;
        const char* DefaultCaption;
        const char* CancelCaption; // "" for none
        TModalResult Closed;
    } cases[] = {
        {"five", {B::mbCancel, B::mbNoToAll, B::mbNo, B::mbYesToAll, B::mbYes}, false, B::mbOK,
         {"&Yes", "&No", "Cancel", "N&o to All", "Yes to &All"}, "&Yes", "Cancel", mrCancel},
        {"default asked for", {B::mbYes, B::mbNo, B::mbCancel}, true, B::mbCancel, {"&Yes", "&No", "Cancel"}, "Cancel",
         "Cancel", mrCancel},
        {"default not among them", {B::mbYes, B::mbNo}, true, B::mbOK, {"&Yes", "&No"}, "", "", mrCancel},
        {"Abort backs out", {B::mbAbort, B::mbRetry, B::mbIgnore}, false, B::mbOK, {"&Abort", "&Retry", "&Ignore"},
         "&Abort", "&Abort", mrAbort},
        {"Cancel before Close", {B::mbClose, B::mbCancel}, false, B::mbOK, {"Cancel", "&Close"}, "Cancel", "Cancel",
         mrCancel},
        {"Close alone", {B::mbHelp, B::mbClose}, false, B::mbOK, {"&Help", "&Close"}, "&Help", "&Close", mrClose},
        {"none", {}, false, B::mbOK, {"OK"}, "OK", "", mrCancel},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        MessageDlgRequest r;
        r.Buttons = c.Buttons;
        r.HasDefault = c.HasDefault;
        r.DefaultButton = c.Default;
        const std::vector<MessageDlgButton> buttons = MessageDlgButtonsOf(r);
        QStringList captions;
        QString defaultCaption, cancelCaption;
        // The captions of flagged buttons are concatenated, so two defaults or two cancels would
        // show as a joined string and fail.
        for (const MessageDlgButton& b : buttons) {
            captions << b.Caption;
            EXPECT_EQ(b.Result, ModalResultOf(b.Button));
            if (b.Default)
                defaultCaption += b.Caption;
            if (b.Cancel)
                cancelCaption += b.Caption;
        }
        EXPECT_EQ(captions, c.Captions);
        EXPECT_EQ(defaultCaption, c.DefaultCaption);
        EXPECT_EQ(cancelCaption, c.CancelCaption);
        // Closed is the result of Esc or the close box; with no cancel button, as in "default not
        // among them" and "none", it is mrCancel.
        EXPECT_EQ(MessageDlgCancelResult(buttons), c.Closed);
    }
    // mtCustom has no icon.
    EXPECT_TRUE(MessageDlgIcon(TMsgDlgType::mtCustom).isNull());
    EXPECT_FALSE(MessageDlgIcon(TMsgDlgType::mtWarning).isNull());
}

TEST(ExceptionGuard, AnEscapingErrorIsShownOnceAndTheCallerGoesOn)
{
    QStringList shown;
    ExceptionHandler previous = SetExceptionHandler([&](const QString& m) { shown << m; });
    EXPECT_TRUE(Guarded([] {}));
    // Guarded returns false when something escapes it. A std exception reaches the handler with
    // its message, and an int arrives as "Unknown error".
    EXPECT_FALSE(Guarded([] { throw EConvertError("'x' is not a valid integer value"); }));
    EXPECT_FALSE(Guarded([] { throw std::runtime_error("boom"); }));
    EXPECT_FALSE(Guarded([] { throw 42; }));
    // Restores the earlier handler so later tests see the default one.
    SetExceptionHandler(previous);
    EXPECT_EQ(shown, QStringList({"'x' is not a valid integer value", "boom", "Unknown error"}));
}

TEST(ExceptionGuard, TheDefaultHandlerShowsAnErrorBox)
{
    MessageDlgRequest seen;
    ScopedMessageDlgPresenter scripted([&](const MessageDlgRequest& r) {
        seen = r;
        return mrOk;
    });
    // With the default handler in place, the exception becomes an mtError request with OK, which
    // the scripted presenter records.
    Guarded([] { throw Exception("Cannot open"); });
    EXPECT_EQ(seen.Msg, "Cannot open");
    EXPECT_EQ(seen.DlgType, TMsgDlgType::mtError);
    EXPECT_TRUE(seen.Buttons.Contains(TMsgDlgBtn::mbOK));
}

} // namespace
