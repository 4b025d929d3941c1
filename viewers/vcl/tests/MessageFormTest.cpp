// Veskel's message dialogs: forms in the style's window frame, answered by mouse and keys.
#include "MessageForm.h"
#include "VeskelForm.h"
#include "VeskelFrames.h"
#include "VeskelMain.h"
#include "styles/StyledPainter.h"
#include "styles/tests/VclStyleFixtures.h"
#include "vcl/tests/NextModal.h"
#include "vcl/tests/TextOrder.h"

#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The set is listed in an order other than the one the form lays the buttons out in, as the
// expected captions show.
const TMsgDlgButtons FiveButtons{TMsgDlgBtn::mbYes, TMsgDlgBtn::mbYesToAll, TMsgDlgBtn::mbNo, TMsgDlgBtn::mbNoToAll,
                                 TMsgDlgBtn::mbCancel};

// Matches the text exactly, ampersand marker included; answers null when no button has it.
QPushButton* ButtonCaptioned(TMessageForm& form, const QString& caption)
{
    for (QPushButton* b : form.Buttons())
        if (b->text() == caption)
            return b;
    return nullptr;
}

// The close box's rect from the frame layout, or an empty rect when the layout has none.
QRect CloseBox(const TMessageForm& form)
{
    for (const auto& [hit, rect] : form.Layout().Buttons)
        if (hit == TFrameHit::Close)
            return rect;
    return QRect();
}

// Runs Show (which puts a message dialog up), playing Steps on the form once it is up; a form the
// steps left open is closed.
void WithNextForm(const std::function<void()>& show, const std::function<void(TMessageForm&)>& steps)
{
    EXPECT_TRUE(WithNextModal<TMessageForm>(show, steps));
}

// After each test the presenter is set back to an empty function, so a presenter set by one test
// does not carry over.
class VeskelMessageForms : public ::testing::Test {
protected:
    void SetUp() override { InitVeskel(); }
    void TearDown() override { SetMessageDlgPresenter({}); }
    TStyleManagerReset reset;
    QTemporaryDir dir;
};

// The Forms page's button, unstyled and in a light and a dark built-in style: a form of its own
// whose frame is the style's (caption and close box only) when a style is applied.
TEST_F(VeskelMessageForms, TheFormsPageBoxCarriesTheStylesFrame)
{
    // A null name stands for the unstyled pass, which puts no style file on the command line.
    for (const char* style : {static_cast<const char*>(nullptr), "DefaultStyle", "DefaultModernDarkStyle"}) {
        SCOPED_TRACE(style ? style : "unstyled");
        TVeskelCommandLine line;
        if (style)
            line.StyleFile = WriteStyleFile(dir.filePath(QString(style) + ".vsf"), style, "Quorlin", style);
        TForm1 main(line, {});
        main.show();
        main.ShowFrame(CreateStandardFormsFrame);
        QPushButton* open = nullptr;
        // The page's button is found by its caption.
        for (QPushButton* b : main.CurrentFrame()->findChildren<QPushButton*>())
            if (b->text() == "Buttons = mbYesAllNoAllCancel")
                open = b;
        ASSERT_NE(open, nullptr);
        WithNextForm([&] { QTest::mouseClick(open, Qt::LeftButton); },
                     [&](TMessageForm& form) {
                         EXPECT_EQ(form.IsStyled(), style != nullptr);
                         EXPECT_EQ(bool(form.windowFlags() & Qt::FramelessWindowHint), style != nullptr);
                         EXPECT_EQ(form.Caption(), "Information");
                         EXPECT_EQ(form.BorderStyle(), TFormBorderStyle::bsDialog);
                         QStringList captions;
                         for (QPushButton* b : form.Buttons())
                             captions << b->text();
                         // Laid out as Yes, No, Cancel, then the to-all buttons, whatever order
                         // the set was given in.
                         EXPECT_EQ(captions, QStringList({"&Yes", "&No", "Cancel", "N&o to All", "Yes to &All"}));
                         auto* message = form.findChild<QLabel*>("Message");
                         ASSERT_NE(message, nullptr);
                         // Any 0x200E characters are removed first, so the check holds with or
                         // without them.
                         EXPECT_EQ(message->text().remove(QChar(0x200E)), "MessageDlg");
                         // The label's geometry is relative to the client widget, so it is moved
                         // by the client's position before being checked against the frame's
                         // client rect.
                         EXPECT_TRUE(form.Layout().Client.contains(message->geometry().translated(form.Client()->pos())));
                         if (style) {
                             // Only the close box on the caption, which is the style's picture.
                             ASSERT_EQ(form.Layout().Buttons.size(), 1u);
                             EXPECT_FALSE(CloseBox(form).isEmpty());
                             const QImage shot = form.grab().toImage();
                             // The frame is drawn again from the current painter with the form's
                             // own look and size; a pixel two in from the caption's left must
                             // match the form's grab.
                             const QImage frame = DrawStyledFrame(TStyledPainter::Current()->Elements(), form.Look(), form.size());
                             const QPoint inCaption(form.Layout().Caption.left() + 2, form.Layout().Caption.center().y());
                             EXPECT_EQ(shot.pixel(inCaption), frame.pixel(inCaption));
                         }
                         QTest::mouseClick(ButtonCaptioned(form, "N&o to All"), Qt::LeftButton);
                         EXPECT_FALSE(form.isVisible());
                     });
        // Back to the system style before the next pass.
        TStyleManager::SetStyle(TStyleManager::SystemStyleName);
    }
}

// The form reads left to right whatever letter a line starts with; a right-to-left name shows
// as it is (its first letter rightmost).
TEST_F(VeskelMessageForms, TheTextReadsLeftToRightWhateverItsFirstLetter)
{
    // A name in a right-to-left script, used both inside quotes and at the start of a line.
    const QString name = QString::fromUtf8("\u05E9\u05DC\u05D5\u05DD");
    MessageDlgRequest request;
    request.Msg = QString("'%1' is not a valid component name\n%1 on a line of its own").arg(name);
    request.DlgType = TMsgDlgType::mtError;
    request.Buttons = {TMsgDlgBtn::mbOK};
    TMessageForm form(request);
    auto* message = form.findChild<QLabel*>("Message");
    ASSERT_NE(message, nullptr);
    const std::vector<TParagraphOrder> paragraphs = ParagraphOrder(*message);
    ASSERT_EQ(paragraphs.size(), 2u);
    for (const TParagraphOrder& p : paragraphs) {
        SCOPED_TRACE(p.Text.toStdString());
        EXPECT_EQ(p.Direction, Qt::LeftToRight);
        // The line's last word lies right of the name's first letter, so the line runs left to
        // right; inside the name the first letter lies right of the last, so the name keeps its
        // own order.
        EXPECT_GT(p.XOf(p.Text.section(u' ', -1)), p.XOf(name.left(1)));
        EXPECT_GT(p.XOf(name.left(1)), p.XOf(name.right(1)));
    }
}

// Each way of answering: a click answers its button, Enter the focused one (the default at
// first), Tab and Space another, Esc and the close box the cancel button's result; Esc does
// nothing without a cancel button.
TEST_F(VeskelMessageForms, MouseAndKeysAnswerAsTheClassLibrarysDialog)
{
    TStyleManager::SetStyle(TStyleManager::LoadFromFile(WriteStyleFile(dir.filePath("dark.vsf"), "Dark", "Quorlin",
                                                                      "DefaultModernDarkStyle")));
    // Keys go to the focused widget, or to the first button when nothing has focus yet.
    auto focused = [](TMessageForm& f) { return f.focusWidget() ? f.focusWidget() : f.Buttons().front(); };
    struct Case {
        const char* Name;
        TMsgDlgButtons Buttons;
        bool HasDefault;
        TMsgDlgBtn Default;
        std::function<void(TMessageForm&)> Steps;
        TModalResult Result;
    };
    // Worked case: in "Tab, Space" the first button, Yes, starts focused, Tab moves focus to No,
    // and Space presses it, giving mrNo. Without Cancel, Abort's result answers Esc and the close
    // box.
    const Case cases[] = {
        {"click", FiveButtons, false, TMsgDlgBtn::mbOK,
         [](TMessageForm& f) { QTest::mouseClick(ButtonCaptioned(f, "Yes to &All"), Qt::LeftButton); }, mrYesToAll},
        {"Enter on the first button", FiveButtons, false, TMsgDlgBtn::mbOK,
         [&](TMessageForm& f) { QTest::keyClick(focused(f), Qt::Key_Return); }, mrYes},
        {"Enter on the default button", FiveButtons, true, TMsgDlgBtn::mbNoToAll,
         [&](TMessageForm& f) { QTest::keyClick(focused(f), Qt::Key_Return); }, mrNoToAll},
        {"Tab, Space", FiveButtons, false, TMsgDlgBtn::mbOK,
         [&](TMessageForm& f) {
             QTest::keyClick(focused(f), Qt::Key_Tab);
             QTest::keyClick(focused(f), Qt::Key_Space);
         },
         mrNo},
        {"Esc", FiveButtons, false, TMsgDlgBtn::mbOK, [&](TMessageForm& f) { QTest::keyClick(focused(f), Qt::Key_Escape); },
         mrCancel},
        {"close box", FiveButtons, false, TMsgDlgBtn::mbOK,
         [](TMessageForm& f) { QTest::mouseClick(&f, Qt::LeftButton, {}, CloseBox(f).center()); }, mrCancel},
        {"Esc with Abort for Cancel", {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbAbort}, false, TMsgDlgBtn::mbOK,
         [&](TMessageForm& f) { QTest::keyClick(focused(f), Qt::Key_Escape); }, mrAbort},
        {"close box with Abort for Cancel", {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbAbort}, false, TMsgDlgBtn::mbOK,
         [](TMessageForm& f) { QTest::mouseClick(&f, Qt::LeftButton, {}, CloseBox(f).center()); }, mrAbort},
        {"Esc without a cancel button, then OK", {TMsgDlgBtn::mbOK}, false, TMsgDlgBtn::mbOK,
         [&](TMessageForm& f) {
             QTest::keyClick(focused(f), Qt::Key_Escape);
             EXPECT_TRUE(f.isVisible());
             QTest::keyClick(focused(f), Qt::Key_Return);
         },
         mrOk},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Starts at mrNone, so a dialog that never returned leaves a value no case expects.
        TModalResult result = mrNone;
        WithNextForm(
            [&] {
                // The default-button overload is used only for cases that name a default;
                // otherwise Enter answers the first button.
                result = c.HasDefault ? MessageDlg("Go on?", TMsgDlgType::mtConfirmation, c.Buttons, 0, c.Default)
                                      : MessageDlg("Go on?", TMsgDlgType::mtConfirmation, c.Buttons, 0);
            },
            [&](TMessageForm& f) {
                // Each case runs under the dark style applied above, with the confirmation
                // caption.
                ASSERT_TRUE(f.IsStyled());
                EXPECT_EQ(f.Caption(), "Confirm");
                c.Steps(f);
            });
        EXPECT_EQ(result, c.Result);
    }
}

} // namespace
