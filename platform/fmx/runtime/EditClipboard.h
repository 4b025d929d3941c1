// The clipboard the line and memo editors cut, copy and paste through: the system's, or a
// stand-in that a test sets.
#pragma once

#include <QClipboard>
#include <QString>

class IEditClipboard {
public:
    virtual ~IEditClipboard() = default;
    // Whether the clipboard (or the X selection) offers text, told by its formats: another
    // program's text is not transferred for it.
    virtual bool HasText(QClipboard::Mode mode) = 0;
    // The text on it (transferred from the program that holds it).
    virtual QString Text(QClipboard::Mode mode) = 0;
    virtual void SetText(const QString& text, QClipboard::Mode mode) = 0;
    // Whether the platform has an X selection.
    virtual bool SupportsSelection() = 0;
};

// The editors' clipboard: the one set, else the system's (nullptr without a GUI application,
// as in the fuzzer).
IEditClipboard* EditClipboard();
// Sets the clipboard the editors use (nullptr: the system's); answers the one set before.
IEditClipboard* SetEditClipboard(IEditClipboard* clipboard);
