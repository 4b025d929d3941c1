#include "vcl/TextControls.h"

#include <QApplication>
#include <QButtonGroup>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A window of an edit, the text control and another edit, the text control focused by a click.
struct TTextWindow {
    QWidget window;
    QLineEdit* before = new QLineEdit("before");
    QWidget* text;
    QLineEdit* after = new QLineEdit("after");

    explicit TTextWindow(QWidget* control) : text(control)
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(before);
        layout->addWidget(text);
        layout->addWidget(after);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    void ClickText()
    {
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, text->mapTo(&window, QPoint(20, 8)));
        EXPECT_EQ(QApplication::focusWidget(), text);
    }
};

QString TextOf(QWidget* w)
{
    if (auto* m = dynamic_cast<QPlainTextEdit*>(w))
        return m->toPlainText();
    return static_cast<QTextEdit*>(w)->toPlainText();
}

// Each key in a memo and a rich edit, wanting tabs or not: where the focus goes and whether a tab
// is typed. Tab and Shift+Tab leave unless the control wants tabs; Ctrl+Tab and Ctrl+Shift+Tab
// leave always; what is not typed leaves the text as it was.
TEST(TextControls, TabLeavesUnlessTabsAreWantedAndCtrlTabLeavesAlways)
{
    enum Goes { Next, Previous, Stays };
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool wantTabs;
        Goes goes;
    } cases[] = {
        {Qt::Key_Tab, Qt::NoModifier, false, Next},
        {Qt::Key_Tab, Qt::ShiftModifier, false, Previous},
        {Qt::Key_Backtab, Qt::ShiftModifier, false, Previous},
        {Qt::Key_Tab, Qt::ControlModifier, false, Next},
        {Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier, false, Previous},
        {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, false, Previous},
        {Qt::Key_Tab, Qt::NoModifier, true, Stays},
        {Qt::Key_Tab, Qt::ControlModifier, true, Next},
        {Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier, true, Previous},
        {Qt::Key_Tab, Qt::ControlModifier | Qt::AltModifier, false, Stays},
        {Qt::Key_Tab, Qt::AltModifier, false, Stays},
    };
    for (bool rich : {false, true})
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << (rich ? "TRichEdit" : "TMemo") << " key " << c.key << " modifiers "
                                            << c.modifiers.toInt() << " wanting tabs " << c.wantTabs);
            QWidget* control;
            if (rich) {
                auto* edit = new TRichEdit;
                edit->setPlainText("Enabled\nEnabled");
                EXPECT_FALSE(edit->WantTabs());
                edit->SetWantTabs(c.wantTabs);
                control = edit;
            } else {
                auto* memo = new TMemo("Enabled\nEnabled");
                EXPECT_FALSE(memo->WantTabs());
                memo->SetWantTabs(c.wantTabs);
                control = memo;
            }
            TTextWindow w(control);
            w.ClickText();
            QTest::keyClick(w.window.windowHandle(), c.key, c.modifiers);
            QWidget* expected = c.goes == Next ? w.after : c.goes == Previous ? static_cast<QWidget*>(w.before) : control;
            EXPECT_EQ(QApplication::focusWidget(), expected);
            // A tab typed where the control wants it and the key is a plain Tab; else nothing.
            EXPECT_EQ(TextOf(control).count('\t'), c.wantTabs && c.key == Qt::Key_Tab && !c.modifiers ? 1 : 0);
            EXPECT_EQ(QString(TextOf(control)).remove('\t'), "Enabled\nEnabled");
            EXPECT_EQ(w.before->text(), "before");
            EXPECT_EQ(w.after->text(), "after");
        }
}

// A group of radio buttons is one tab stop, at its checked button, whether the group is a button
// group or the buttons of one parent; a group without a checked button keeps Qt's own stops.
TEST(TextControls, TabEntersARadioGroupAtItsCheckedButton)
{
    for (bool buttonGroup : {false, true}) {
        SCOPED_TRACE(buttonGroup ? "button group" : "auto-exclusive");
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* first = new QLineEdit;
        layout->addWidget(first);
        auto* group = new QButtonGroup(&window);
        QList<QRadioButton*> radios;
        for (int i = 0; i < 4; ++i) {
            radios << new QRadioButton(QString("Item%1").arg(i + 1));
            layout->addWidget(radios.back());
            if (buttonGroup)
                group->addButton(radios.back(), i);
        }
        auto* last = new QLineEdit;
        layout->addWidget(last);
        radios[2]->setChecked(true);
        TabStopOnCheckedRadios(&window);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        first->setFocus();
        QTest::keyClick(window.windowHandle(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), radios[2]);
        QTest::keyClick(window.windowHandle(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), last);
        QTest::keyClick(window.windowHandle(), Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), radios[2]);
        EXPECT_TRUE(radios[2]->isChecked());
        // The arrow keys still move within the group (and choose, as they do in a group).
        QTest::keyClick(window.windowHandle(), Qt::Key_Down);
        EXPECT_EQ(QApplication::focusWidget(), radios[3]);
        QTest::keyClick(window.windowHandle(), Qt::Key_Tab);
        QTest::keyClick(window.windowHandle(), Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), radios[3]);
    }
}

} // namespace
