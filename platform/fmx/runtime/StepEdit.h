// Edits whose text is a value stepped within a range: number and spin boxes (a number), date
// edits (a day) and time edits (a minute), by the up and down keys, the wheel and the halves
// of their spin button.
#pragma once

#include "fmx/runtime/Controls.h"

enum class TStepKind { Number, Date, Time };

class TSteppedEdit : public TEdit {
public:
    // Numbers from 0 to 100 by 1; any day by a day; a day's times by a minute.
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
    // A spin button ('spineditbutton') at the right end: its upper half steps up, its lower
    // half down (the style's 'upbutton' and 'downbutton' where it has them).
    TButton* AddSpinButton();

    // A press on the style's own 'upbutton' or 'downbutton' (a time edit's) steps too.
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers mods, const QPointF& at) override;
    bool KeyDown(int key, const QString& text, Qt::KeyboardModifiers mods) override;
    bool MouseWheel(Qt::KeyboardModifiers mods, int delta) override;
    void DoExit() override;

private:
    QString Format(double value) const;
    bool Read(const QString& text, double& value) const;
    TStepKind FKind;
    double FMin = 0, FMax = 100, FIncrement = 1;
    double FValue = 0;
};
