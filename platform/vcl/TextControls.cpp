/*
 * Sorts key presses into Ctrl+Tab page switching, a Tab that should leave a text control, and
 * ordinary typing. The memo and rich edit call setTabChangesFocus(true) when built.
 * TabStopOnCheckedRadios leaves Tab focus on only the checked radio button of each group.
 */
#include "vcl/TextControls.h"

#include <QButtonGroup>
#include <QHash>
#include <QKeyEvent>
#include <QRadioButton>
#include <algorithm>

namespace {

// Whether Event is Ctrl+Tab or Ctrl+Shift+Tab (without Alt or Meta); Forward tells which.
bool IsCtrlTab(const QKeyEvent* event, bool& forward)
{
    // KeypadModifier is masked out so it never rules a press out; Alt or Meta does.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (!(modifiers & Qt::ControlModifier) || (modifiers & (Qt::AltModifier | Qt::MetaModifier)))
        return false;
    // Backtab means backward whatever the Shift state.
    if (event->key() == Qt::Key_Backtab) {
        forward = false;
        return true;
    }
    if (event->key() == Qt::Key_Tab) {
        forward = !(modifiers & Qt::ShiftModifier);
        return true;
    }
    return false;
}

bool IsTabKey(const QKeyEvent* event) { return event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab; }

} // namespace

TTabKey TabKeyOf(const QKeyEvent* event, bool wantTabs)
{
    bool forward = true;
    if (IsCtrlTab(event, forward))
        return forward ? TTabKey::Next : TTabKey::Previous;
    // Ctrl+Tab wins over wantTabs; a plain Tab or Backtab is LetGo only when tabs are not wanted,
    // and every other key is Typed.
    return IsTabKey(event) && !wantTabs ? TTabKey::LetGo : TTabKey::Typed;
}

TMemo::TMemo(const QString& text, QWidget* parent) : TTabLeavingEdit(text, parent) { setTabChangesFocus(true); }

TRichEdit::TRichEdit(QWidget* parent) : TTabLeavingEdit(parent) { setTabChangesFocus(true); }

void TabStopOnCheckedRadios(QWidget* root)
{
    // The buttons of an exclusive button group, or the auto-exclusive ones of one parent.
    QHash<QObject*, QList<QRadioButton*>> groups;
    // Radios in a non-exclusive group, and ungrouped ones that are not auto-exclusive, join no
    // group and keep their policy.
    for (QRadioButton* radio : root->findChildren<QRadioButton*>()) {
        QButtonGroup* group = radio->group();
        if (group && group->exclusive())
            groups[group] << radio;
        else if (!group && radio->autoExclusive())
            groups[radio->parentWidget()] << radio;
    }
    for (const QList<QRadioButton*>& radios : std::as_const(groups)) {
        // A group with nothing checked keeps every button's policy; otherwise the checked radio
        // gains TabFocus and the rest lose it, with their other policy bits kept.
        if (std::none_of(radios.begin(), radios.end(), [](QRadioButton* r) { return r->isChecked(); }))
            continue;
        for (QRadioButton* r : radios) {
            const Qt::FocusPolicy policy = r->focusPolicy();
            r->setFocusPolicy(r->isChecked() ? Qt::FocusPolicy(policy | Qt::TabFocus)
                                             : Qt::FocusPolicy(policy & ~Qt::TabFocus));
        }
    }
}
