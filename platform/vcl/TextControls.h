// TMemo and TRichEdit: multi-line text controls that want no tabs unless a form asks for them
// (WantTabs): Tab and Shift+Tab move the focus on and back as from any other control, and no tab
// is typed. Ctrl+Tab and Ctrl+Shift+Tab leave them whether they want tabs or not, the usual way
// out of a text control.
#pragma once

#include <QPlainTextEdit>
#include <QTextEdit>

class QKeyEvent;

class TMemo : public QPlainTextEdit {
public:
    explicit TMemo(const QString& text = {}, QWidget* parent = nullptr);
    bool WantTabs() const { return !tabChangesFocus(); }
    void SetWantTabs(bool want) { setTabChangesFocus(!want); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

class TRichEdit : public QTextEdit {
public:
    explicit TRichEdit(QWidget* parent = nullptr);
    bool WantTabs() const { return !tabChangesFocus(); }
    void SetWantTabs(bool want) { setTabChangesFocus(!want); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// A group of radio buttons is one tab stop, its checked button: Tab enters the group there and
// the arrow keys move within it. Sets the stops of the groups within Root that have a checked
// button (Qt then keeps the stop on the button that takes the focus, which a click or an arrow
// key also checks).
void TabStopOnCheckedRadios(QWidget* root);
