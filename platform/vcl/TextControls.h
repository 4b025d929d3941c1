// TMemo and TRichEdit: multi-line text controls that want no tabs unless a form asks for them
// (WantTabs): Tab and Shift+Tab move the focus on and back as from any other control, and no tab
// is typed. Ctrl+Tab and Ctrl+Shift+Tab leave them whether they want tabs or not, the usual way
// out of a text control.
#pragma once

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

// What a text control does with a key of the Tab family: types it (or takes it as any other key),
// passes the focus on or back, or lets it go to its form.
enum class TTabKey { Typed, Next, Previous, LetGo };
TTabKey TabKeyOf(const QKeyEvent* event, bool wantTabs);

// Qt's text edits keep Ctrl+Tab (and Tab while they take tabs) from the focus chain: it is passed to
// the chain here. Tab with other modifiers (Alt, AltGr) types no tab where tabs are not wanted.
template <class TEdit> class TTabLeavingEdit : public TEdit {
public:
    using TEdit::TEdit;
    bool WantTabs() const { return !this->tabChangesFocus(); }
    void SetWantTabs(bool want) { this->setTabChangesFocus(!want); }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        const TTabKey key = TabKeyOf(event, WantTabs());
        if (key == TTabKey::Next || key == TTabKey::Previous)
            this->QAbstractScrollArea::focusNextPrevChild(key == TTabKey::Next);
        else if (key == TTabKey::LetGo)
            event->ignore();
        else
            TEdit::keyPressEvent(event);
    }
};

class TMemo : public TTabLeavingEdit<QPlainTextEdit> {
public:
    explicit TMemo(const QString& text = {}, QWidget* parent = nullptr);
};

class TRichEdit : public TTabLeavingEdit<QTextEdit> {
public:
    explicit TRichEdit(QWidget* parent = nullptr);
};

// A group of radio buttons is one tab stop, its checked button: Tab enters the group there and
// the arrow keys move within it. Sets the stops of the groups within Root that have a checked
// button (Qt then keeps the stop on the button that takes the focus, which a click or an arrow
// key also checks).
void TabStopOnCheckedRadios(QWidget* root);
