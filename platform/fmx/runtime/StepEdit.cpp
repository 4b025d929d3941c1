#include "fmx/runtime/StepEdit.h"

#include <QDate>
#include <QTime>
#include <algorithm>
#include <cmath>

namespace {

const char* const DateFormat = "yyyy-MM-dd";
const char* const TimeFormat = "HH:mm:ss";

// A spin button: a press steps its edit up or down by the half (or the style's part) it lands on.
class TSpinButton : public TButton {
public:
    TSpinButton(TSteppedEdit* edit)
        : TButton(edit, QStringLiteral("TSpinEditButton"), {"spineditbutton", "spineditbuttonstyle", "editbuttonstyle"}), FEdit(edit)
    {
        SetCanFocus(false);
    }

    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers mods, const QPointF& at) override
    {
        TButton::MouseDown(button, mods, at);
        if (button != Qt::LeftButton)
            return;
        FPart = at.y() < BoundsRect().height() / 2 ? "upbutton" : "downbutton";
        if (const TSceneNode* scene = PrepareScene())
            for (const char* part : {"upbutton", "downbutton"})
                if (const TSceneNode* node = scene->FindStyleResource(part); node && SceneRect(*node).contains(at))
                    FPart = part;
        SetPartState(FPart, &TControlState::IsPressed, true);
        FEdit->Step(FPart == "upbutton" ? 1 : -1);
    }

    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers mods, const QPointF& at) override
    {
        if (!FPart.isEmpty())
            SetPartState(FPart, &TControlState::IsPressed, false);
        FPart.clear();
        TButton::MouseUp(button, mods, at);
    }

private:
    TSteppedEdit* FEdit;
    QString FPart;
};

} // namespace

TSteppedEdit::TSteppedEdit(TFmxControl* parent, const QString& className, TStepKind kind) : TEdit(parent, className), FKind(kind)
{
    switch (kind) {
    case TStepKind::Number: break;
    case TStepKind::Date:
        FMin = double(QDate(1, 1, 1).toJulianDay());
        FMax = double(QDate(9999, 12, 31).toJulianDay());
        FValue = FMin;
        break;
    case TStepKind::Time:
        FMin = 0;
        FMax = 24 * 3600 - 1;
        FIncrement = 60;
        break;
    }
    SetText(Format(FValue));
}

QString TSteppedEdit::Format(double value) const
{
    switch (FKind) {
    case TStepKind::Date: return QDate::fromJulianDay(qint64(value)).toString(DateFormat);
    case TStepKind::Time: return QTime(0, 0).addSecs(int(value)).toString(TimeFormat);
    case TStepKind::Number: break;
    }
    return QString::number(value, 'g', 15);
}

bool TSteppedEdit::Read(const QString& text, double& value) const
{
    switch (FKind) {
    case TStepKind::Date: {
        const QDate d = QDate::fromString(text.trimmed(), DateFormat);
        value = double(d.toJulianDay());
        return d.isValid();
    }
    case TStepKind::Time: {
        const QTime t = QTime::fromString(text.trimmed(), TimeFormat);
        value = t.msecsSinceStartOfDay() / 1000;
        return t.isValid();
    }
    case TStepKind::Number: break;
    }
    bool ok = false;
    value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value);
}

double TSteppedEdit::Value() const
{
    double value = 0;
    return Read(Text(), value) ? std::clamp(value, FMin, FMax) : FValue;
}

void TSteppedEdit::SetValue(double value)
{
    FValue = std::clamp(std::isfinite(value) ? value : FMin, FMin, FMax);
    if (FKind != TStepKind::Number)
        FValue = std::floor(FValue);
    if (Text() != Format(FValue))
        SetText(Format(FValue));
}

void TSteppedEdit::SetRange(double min, double max)
{
    if (!std::isfinite(min) || !std::isfinite(max))
        return;
    FMin = std::min(min, max);
    FMax = std::max(min, max);
    SetValue(Value());
}

void TSteppedEdit::SetIncrement(double increment)
{
    if (std::isfinite(increment) && increment > 0)
        FIncrement = increment;
}

bool TSteppedEdit::Step(int steps)
{
    const double before = Value();
    SetValue(before + steps * FIncrement);
    SelectAll();
    return FValue != before;
}

TButton* TSteppedEdit::AddSpinButton()
{
    auto* button = new TSpinButton(this);
    const double width = button->StyleSize().width();
    button->SetSize(width > 0 ? width : 20, 0);
    button->SetAlign(TAlignLayout::Right);
    return button;
}

void TSteppedEdit::MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers mods, const QPointF& at)
{
    if (const TSceneNode* scene = PrepareScene(); scene && button == Qt::LeftButton)
        for (const auto& [part, steps] : {std::pair{"upbutton", 1}, std::pair{"downbutton", -1}})
            if (const TSceneNode* node = scene->FindStyleResource(part); node && node->Boolean("Visible") && SceneRect(*node).contains(at)) {
                Step(steps);
                return;
            }
    TEdit::MouseDown(button, mods, at);
}

bool TSteppedEdit::KeyDown(int key, const QString& text, Qt::KeyboardModifiers mods)
{
    switch (key) {
    case Qt::Key_Up: Step(1); return true;
    case Qt::Key_Down: Step(-1); return true;
    case Qt::Key_PageUp: Step(10); return true;
    case Qt::Key_PageDown: Step(-10); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: SetValue(Value()); return true;
    default: return TEdit::KeyDown(key, text, mods);
    }
}

bool TSteppedEdit::MouseWheel(Qt::KeyboardModifiers, int delta)
{
    if (delta / 120 == 0)
        return false;
    Step(delta / 120);
    return true;
}

void TSteppedEdit::DoExit()
{
    // Typed text settles on the value it reads as (the last value when it reads as none).
    SetValue(Value());
    TEdit::DoExit();
}
