// Edits whose text is a value stepped within a range: number and spin boxes (a number), date
// edits (a day) and time edits (a minute), by the up and down keys, the wheel and stepping
// buttons; date and time edits also offer their values in a picker.
#pragma once

#include "fmx/runtime/PopupForm.h"

#include <QDate>
#include <QTime>

enum class TStepKind { Number, Date, Time };

// Every part of the style keeps its role: 'upbutton' and 'plusbutton' step up, 'downbutton'
// and 'minusbutton' step down, 'arrow' opens the picker (date and time edits; F4 and Alt+Down
// open it too). The edit adds a button of its own only where stepping buttons are asked for
// and its style has no part for them: a spin button ('spineditbutton'). The picker gets no
// button of the edit's own: a style without an 'arrow' (a time edit's) shows none, and where
// the style has no stepping buttons either (a touch look's) a press on the edit opens it.
class TSteppedEdit : public TDropDownEdit {
public:
    // Numbers from 0 to 100 by 1; any day by a day; a day's times by a minute. Date and time
    // edits have a picker (a month's days, a day's half hours).
    TSteppedEdit(TFmxControl* parent, const QString& className, TStepKind kind);
    TStepKind Kind() const { return FKind; }
    // The value: the number, the day (Julian day number) or the second of the day. Text that
    // does not read as one keeps the last value.
    double Value() const;
    void SetValue(double value);
    double Min() const { return FMin; }
    double Max() const { return FMax; }
    void SetRange(double min, double max);
    double Increment() const { return FIncrement; }
    void SetIncrement(double increment);
    // Moves the value Steps increments on, stopping at the range's ends; answers whether it moved.
    bool Step(int steps);
    // Asks for stepping buttons (a spin box's): the style's own where it has them, else the
    // edit's spin button at its right end, whose upper half steps up and lower half down.
    void SetSpinButtons(bool show);
    // The edit's own spin button (nullptr until asked for; hidden where the style's serve).
    TButton* SpinButton() const { return FSpinButton; }
    // The value as a date or a time (date and time edits).
    QDate Date() const;
    void SetDate(const QDate& date);
    QTime Time() const;
    void SetTime(const QTime& time);

    // The style's own stepping parts as well as the drop-down edit's parts.
    QString PartAt(const QPointF& local) override;
    // A date or time edit whose style shows neither an 'arrow' nor stepping buttons (a touch
    // look's) opens its picker by a press anywhere on it.
    bool PicksOnTap();
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers mods, const QPointF& at) override;
    bool KeyDown(int key, const QString& text, Qt::KeyboardModifiers mods) override;
    bool MouseWheel(Qt::KeyboardModifiers mods, int delta) override;
    void DoExit() override;

protected:
    void ShowOwnButtons(const TSceneNode& root) override;
    // The style's clear button and check box show only when asked for (never here).
    void ApplyData(TSceneNode& root) override;
    QStringList Values(int& current) const override;
    void Take(const QString& value) override;

private:
    QString Format(double value) const;
    bool Read(const QString& text, double& value) const;
    // Whether the style holds a part for stepping.
    bool HasStepParts(const TSceneNode& root) const;
    TStepKind FKind;
    double FMin = 0, FMax = 100, FIncrement = 1;
    double FValue = 0;
    TButton* FSpinButton = nullptr;
};
