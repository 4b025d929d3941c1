/*
 * Keeps a stepped value whose text is what the user edits. Value reads the text through Read,
 * clamped to the range, and falls back to FValue when the text does not read. SetValue clamps,
 * floors day and time values, and rewrites the text through Format only when it differs. Keys, the
 * wheel, the style's stepping parts and a private spin button all move the value through Step. For
 * the picker, Values lists a month's days or a day's half hours in the same formats that Take
 * reads back.
 */
#include "fmx/runtime/StepEdit.h"

#include <algorithm>
#include <cmath>

namespace {

// Shared by Format, Read and Values, so a picker entry reads back through Read.
const char* const DateFormat = "yyyy-MM-dd";
const char* const TimeFormat = "HH:mm:ss";

// The stepping parts a style may hold and the way each steps.
constexpr std::pair<const char*, int> StepParts[] = {{"upbutton", 1}, {"downbutton", -1}, {"plusbutton", 1}, {"minusbutton", -1}};

// A spin button: a press steps its edit up or down by the half (or the style's part) it lands on.
class TSpinButton : public TButton {
public:
    TSpinButton(TSteppedEdit* edit)
        : TButton(edit, QStringLiteral("TSpinEditButton"), {"spineditbutton", "spineditbuttonstyle", "editbuttonstyle"}), FEdit(edit)
    {
        SetCanFocus(false);
    }

    // The half (or the style's part) at a point: 'upbutton' or 'downbutton'.
    QString PartAt(const QPointF& at)
    {
        // The upper half is 'upbutton' by default; a style part showing under the point overrides
        // it, and 'downbutton' is tested last, so it wins where both show.
        QString part = at.y() < BoundsRect().height() / 2 ? "upbutton" : "downbutton";
        if (const TSceneNode* scene = PrepareScene())
            for (const char* name : {"upbutton", "downbutton"})
                if (PartShowsAt(scene->FindStyleResource(name), at))
                    part = name;
        return part;
    }

    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers mods, const QPointF& at) override
    {
        TButton::MouseDown(button, mods, at);
        if (button != Qt::LeftButton)
            return;
        FPart = PartAt(at);
        // FPart remembers the pressed part so that MouseUp can release it.
        SetPartState(FPart, &TControlState::IsPressed, true);
        // Only 'upbutton' steps up; any other part steps down.
        FEdit->Step(FPart == "upbutton" ? 1 : -1);
    }

    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers mods, const QPointF& at) override
    {
        // A press by another mouse button leaves FPart empty, so nothing is released.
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

TSteppedEdit::TSteppedEdit(TFmxControl* parent, const QString& className, TStepKind kind)
    : TDropDownEdit(parent, className, kind != TStepKind::Number ? TPicker::StyleArrow : TPicker::None), FKind(kind)
{
    switch (kind) {
    case TStepKind::Number: break;
    case TStepKind::Date:
        // Year 1 through 9999 as Julian day numbers; the value starts on the earliest day.
        FMin = double(QDate(1, 1, 1).toJulianDay());
        FMax = double(QDate(9999, 12, 31).toJulianDay());
        FValue = FMin;
        break;
    case TStepKind::Time:
        FMin = 0;
        // 0 to 86399 seconds, stepped by 60 seconds.
        FMax = 24 * 3600 - 1;
        FIncrement = 60;
        break;
    }
    // Sets the text so that Value reads back FValue from the start.
    SetText(Format(FValue));
}

QString TSteppedEdit::Format(double value) const
{
    switch (FKind) {
    case TStepKind::Date: return QDate::fromJulianDay(qint64(value)).toString(DateFormat);
    // Seconds added to midnight: 3723 gives "01:02:03".
    case TStepKind::Time: return QTime(0, 0).addSecs(int(value)).toString(TimeFormat);
    case TStepKind::Number: break;
    }
    // 15 significant digits, so 0.1 + 0.2 shows as "0.3".
    return QString::number(value, 'g', 15);
}

bool TSteppedEdit::Read(const QString& text, double& value) const
{
    switch (FKind) {
    case TStepKind::Date: {
        const QDate d = QDate::fromString(text.trimmed(), DateFormat);
        // Value is written even when the text fails to read; callers go by the returned flag.
        value = double(d.toJulianDay());
        return d.isValid();
    }
    case TStepKind::Time: {
        const QTime t = QTime::fromString(text.trimmed(), TimeFormat);
        // Integer division drops milliseconds.
        value = t.msecsSinceStartOfDay() / 1000;
        return t.isValid();
    }
    case TStepKind::Number: break;
    }
    bool ok = false;
    value = text.trimmed().toDouble(&ok);
    // Rejects infinities and NaN even when the text converts.
    return ok && std::isfinite(value);
}

double TSteppedEdit::Value() const
{
    double value = 0;
    // Text past the range reads clamped without being changed: "150" with a maximum of 100 reads
    // as 100.
    return Read(Text(), value) ? std::clamp(value, FMin, FMax) : FValue;
}

void TSteppedEdit::SetValue(double value)
{
    // Non-finite input goes to FMin; date and time values drop any fraction.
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
    // Bounds given in either order are accepted: (10, 0) becomes 0 to 10; the value read from the
    // text is then clamped into it.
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
    // Starts from the text, so typed text that has not yet been settled steps too: text "7"
    // stepped by 3 gives 10. At an end of the range nothing moves and the method answers false.
    const double before = Value();
    SetValue(before + steps * FIncrement);
    SelectAll();
    return FValue != before;
}

QDate TSteppedEdit::Date() const { return QDate::fromJulianDay(qint64(Value())); }

void TSteppedEdit::SetDate(const QDate& date) { SetValue(double(date.toJulianDay())); }

QTime TSteppedEdit::Time() const { return QTime(0, 0).addSecs(int(Value())); }

void TSteppedEdit::SetTime(const QTime& time) { SetValue(time.msecsSinceStartOfDay() / 1000); }

void TSteppedEdit::SetSpinButtons(bool show)
{
    if (show && !FSpinButton) {
        FSpinButton = new TSpinButton(this);
        const double width = FSpinButton->StyleSize().width();
        // Takes the width from the button's style, 20 where the style gives none.
        FSpinButton->SetSize(width > 0 ? width : 20, 0);
        FSpinButton->SetAlign(TAlignLayout::Right);
    } else if (!show && FSpinButton) {
        delete FSpinButton;
        FSpinButton = nullptr;
    }
}

bool TSteppedEdit::HasStepParts(const TSceneNode& root) const
{
    return std::any_of(std::begin(StepParts), std::end(StepParts),
                       [&](const auto& part) { return root.FindStyleResource(QLatin1String(part.first)) != nullptr; });
}

void TSteppedEdit::ShowOwnButtons(const TSceneNode& root)
{
    TDropDownEdit::ShowOwnButtons(root);
    // The edit's own spin button hides whenever the style has stepping parts.
    if (FSpinButton)
        FSpinButton->SetVisible(!HasStepParts(root));
}

void TSteppedEdit::ApplyData(TSceneNode& root)
{
    TDropDownEdit::ApplyData(root);
    SetPartsVisible(root, {"clearbutton", "check"}, false);
}

QString TSteppedEdit::PartAt(const QPointF& local)
{
    // The spin button comes first, in its own coordinates; then the style's stepping parts in
    // table order; then the base edit's parts.
    if (auto* spin = static_cast<TSpinButton*>(FSpinButton); spin && spin->IsVisible() && spin->BoundsRect().contains(local))
        return spin->PartAt(local - spin->BoundsRect().topLeft());
    if (const TSceneNode* scene = PrepareScene())
        for (const auto& [part, steps] : StepParts)
            if (PartShowsAt(scene->FindStyleResource(QLatin1String(part)), local))
                return QLatin1String(part);
    return TDropDownEdit::PartAt(local);
}

bool TSteppedEdit::PicksOnTap()
{
    const TSceneNode* scene = HasPicker() ? PrepareScene() : nullptr;
    // Opens on a tap only when there is a picker and a prepared scene, and no shown arrow,
    // stepping part or visible spin button.
    return scene && !PartShows(scene->FindStyleResource("arrow")) && !HasStepParts(*scene) &&
           !(FSpinButton && FSpinButton->IsVisible());
}

void TSteppedEdit::MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers mods, const QPointF& at)
{
    if (button == Qt::LeftButton) {
        const QString part = PartAt(at);
        for (const auto& [name, steps] : StepParts)
            if (part == QLatin1String(name)) {
                // A left press on a stepping part steps and does not reach the base edit.
                Step(steps);
                return;
            }
        // A touch look's date or time edit, without arrow or stepping buttons, is its picker's button.
        if (part.isEmpty() && PicksOnTap()) {
            DropDown();
            return;
        }
    }
    TDropDownEdit::MouseDown(button, mods, at);
}

bool TSteppedEdit::KeyDown(int key, const QString& text, Qt::KeyboardModifiers mods)
{
    // Key combinations with Alt go to the base edit unchanged.
    if (mods & Qt::AltModifier)
        return TDropDownEdit::KeyDown(key, text, mods);
    switch (key) {
    case Qt::Key_Up: Step(1); return true;
    case Qt::Key_Down: Step(-1); return true;
    case Qt::Key_PageUp: Step(10); return true;
    case Qt::Key_PageDown: Step(-10); return true;
    case Qt::Key_Return:
    // Settles typed text on its clamped value; these keys answer handled even when the value does
    // not move.
    case Qt::Key_Enter: SetValue(Value()); return true;
    default: return TDropDownEdit::KeyDown(key, text, mods);
    }
}

bool TSteppedEdit::MouseWheel(Qt::KeyboardModifiers, int delta)
{
    // Less than a whole notch is left unhandled; the division truncates, so 240 steps 2 and -130
    // steps -1.
    if (delta / 120 == 0)
        return false;
    Step(delta / 120);
    return true;
}

void TSteppedEdit::DoExit()
{
    // Typed text settles on the value it reads as (the last value when it reads as none).
    SetValue(Value());
    TDropDownEdit::DoExit();
}

QStringList TSteppedEdit::Values(int& current) const
{
    QStringList values;
    // Number edits list nothing, with current at -1.
    current = -1;
    if (FKind == TStepKind::Date) {
        const QDate date = Date();
        for (int day = 1; day <= date.daysInMonth(); ++day)
            values << QDate(date.year(), date.month(), day).toString(DateFormat);
        // Lists every day of the value's month; in a 30-day month the 17th gives 30 entries and
        // index 16.
        current = date.day() - 1;
    } else if (FKind == TStepKind::Time) {
        const QTime time = Time();
        for (int half = 0; half < 48; ++half)
            values << QTime(half / 2, half % 2 * 30).toString(TimeFormat);
        // Rounds down to the half hour: 14:47 gives (840 + 47) / 30 = 29, the entry "14:30:00".
        current = (time.hour() * 60 + time.minute()) / 30;
    }
    return values;
}

void TSteppedEdit::Take(const QString& value)
{
    double v = 0;
    // A value that does not read leaves the edit unchanged.
    if (Read(value, v))
        SetValue(v);
}
