/*
 * Reads the bitmap style's parameter objects into ExportContext and checks each Params text before
 * it can reach the style text. ReadParameterObjects first resets each context field to a default
 * or to empty. It then overwrites a field only from a child whose Params passes ParamsColorValue,
 * ParamsNumberValue or the alignment check, so a missing or invalid child leaves the default in
 * place. Gradient points go into fixed ColorItems arrays with a count, which WriteGradientPoints
 * later turns into item lines inside a list the caller opened.
 */
#include "fmx-export/ParameterObjects.h"

#include "fmx-export/Formatters.h"
#include "fmx/StyleSchema.h"
#include "fmx/UIConsts.h"
#include "rtl/SysUtils.h"
#include "style-engine/StyleSource.h"
#include "style-engine/StyleTables.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// An integer the style text reads as a colour: decimal or '$' and hexadecimal digits, with an
// optional sign, from the 32-bit signed minimum to the unsigned maximum. Up to eight
// hexadecimal digits are a 32-bit value ($FFFFFFFF is -1).
bool IsColorInteger(const QString& text)
{
    // The pattern is checked first, so the loops below see only digits after an optional sign and
    // '$'.
    static const QRegularExpression form(QStringLiteral("^[+-]?([0-9]+|\\$[0-9A-Fa-f]+)$"));
    if (!form.match(text).hasMatch())
        return false;
    qsizetype i = 0;
    const bool negative = text[0] == u'-';
    if (text[0] == u'-' || text[0] == u'+')
        ++i;
    constexpr int64_t Min = std::numeric_limits<int32_t>::min();
    constexpr int64_t Max = std::numeric_limits<uint32_t>::max();
    if (text[i] == u'$') {
        const qsizetype digits = text.size() - i - 1;
        // More than 16 hex digits cannot fit the 64-bit accumulator; 16 or fewer never overflow
        // it.
        if (digits > 16)
            return false;
        uint64_t v = 0;
        for (++i; i < text.size(); ++i)
            v = v * 16 + uint64_t(QStringView(text).mid(i, 1).toUInt(nullptr, 16));
        // A longer value above the signed 64-bit maximum would not survive the cast to int64_t
        // below.
        if (digits > 8 && v > uint64_t(std::numeric_limits<int64_t>::max()))
            return false;
        // Up to eight digits wrap to a signed 32-bit value. "$FFFFFFFF" gives -1 and "-$FFFFFFFF"
        // gives 1, both in range. "$100000000" has nine digits, stays 4294967296 and exceeds Max.
        const int64_t magnitude = digits <= 8 ? int64_t(int32_t(uint32_t(v))) : int64_t(v);
        const int64_t value = negative ? -magnitude : magnitude;
        return value >= Min && value <= Max;
    }
    // Decimal: more than 10 digits (leading zeros aside) is out of range anyway.
    QStringView digits = QStringView(text).mid(i);
    // Leading zeros are dropped but one digit stays, so "000" reads as 0 and "0004294967295"
    // counts as 10 digits, equal to Max.
    while (digits.size() > 1 && digits[0] == u'0')
        digits = digits.mid(1);
    if (digits.size() > 10)
        return false;
    // "-2147483648" is Min and accepted. "4294967296" passes the length check but exceeds Max.
    const int64_t magnitude = digits.toLongLong();
    const int64_t value = negative ? -magnitude : magnitude;
    return value >= Min && value <= Max;
}

} // namespace

QString ParamsColorValue(const QString& params)
{
    // Every form the style text reads as a colour, written as it stands: an identifier
    // (claRed, xFF4F4848) or an integer ("$FF4F4848", "4283385928"). Anything else, above all
    // text that would change the structure of the style text, is refused.
    const QString text = SysUtils::Trim(params);
    TAlphaColor color;
    // Answers the trimmed text itself, not a normalised colour, so " claRed " yields "claRed".
    // When both tests fail it answers empty.
    return IdentToAlphaColor(text, color) || IsColorInteger(text) ? text : QString();
}

QString ParamsNumberValue(const QString& params)
{
    // The number forms the style parser reads: no leading point, no trailing point.
    static const QRegularExpression number(QStringLiteral("^[+-]?[0-9]+(\\.[0-9]+)?([eE][+-]?[0-9]+)?$"));
    const QString text = SysUtils::Trim(params);
    if (!number.match(text).hasMatch())
        return QString();
    // The pattern admits texts such as "1e999" whose value is not finite; those are refused too.
    const auto value = SysUtils::TryStrToFloat(text);
    return value && std::isfinite(*value) ? text : QString();
}

namespace {

TSeStyleObject* ChildOf(const TSeStyleObject* parameterObject, const QString& name)
{
    // FindObjectByName is called through a non-const pointer. A nil parameter object, as when the
    // top-level object is missing, answers nil, so the Take helpers need no check of their own.
    return parameterObject ? const_cast<TSeStyleObject*>(parameterObject)->FindObjectByName(name) : nullptr;
}

// Replaces Value by the colour of the child Name when that child holds a valid one.
void TakeColor(const TSeStyleObject* parameterObject, const QString& name, QString& value)
{
    if (const TSeStyleObject* child = ChildOf(parameterObject, name)) {
        const QString color = ParamsColorValue(child->Params());
        if (!color.isEmpty())
            value = color;
    }
}

// Like TakeColor, but for numbers: Value keeps its previous text when the child is missing or its
// Params is not a number.
void TakeNumber(const TSeStyleObject* parameterObject, const QString& name, QString& value)
{
    if (const TSeStyleObject* child = ChildOf(parameterObject, name)) {
        const QString number = ParamsNumberValue(child->Params());
        if (!number.isEmpty())
            value = number;
    }
}

// A member of FireMonkey's alignment enumeration, as the style text names it; else empty.
QString ParamsAlignValue(const QString& params)
{
    const QString text = SysUtils::Trim(params);
    // The allowed names are the members of the Align property's enumeration on TRectangle in the
    // schema. If the schema lacks the class, the property or its type, every text is refused.
    const TStyleClass* control = TStyleSchema::Instance().FindClass(QStringLiteral("TRectangle"));
    const TPropertyDef* align = control ? control->Property(QStringLiteral("Align")) : nullptr;
    return align && align->Type && align->Type->IndexOf(text) >= 0 ? text : QString();
}

void ClearGradient(ColorItems& items, int& count)
{
    // Resets every point to its default and the count to zero, so a style without the object keeps
    // no points from an earlier read.
    items = ColorItems();
    count = 0;
}

} // namespace

int ReadGradientPoints(const TSeStyleObject* parameterObject, ColorItems& items)
{
    int count = 0;
    // With Color1=claRed, Color1Offset=0, Color2=claBlue and no Color2Offset, the count is 1. The
    // second item's Color is already set to claBlue but lies beyond the count, so it is never
    // written.
    for (int n = 1; n <= ColorItemCapacity; ++n) {
        const QString colorName = QStringLiteral("Color") + SysUtils::IntToStr(n);
        const TSeStyleObject* color = ChildOf(parameterObject, colorName);
        const QString colorText = color ? ParamsColorValue(color->Params()) : QString();
        if (colorText.isEmpty())
            break;
        items[size_t(n - 1)].Color = colorText;
        const TSeStyleObject* offset = ChildOf(parameterObject, colorName + QStringLiteral("Offset"));
        if (!offset)
            break;
        const QString offsetText = ParamsNumberValue(offset->Params());
        // An offset child whose Params is not a number still counts the point, with offset "0".
        items[size_t(n - 1)].Offset = offsetText.isEmpty() ? QStringLiteral("0") : offsetText;
        count = n;
    }
    return count;
}

void ReadParameterObjects(ExportContext& context)
{
    const TSeStyleSource& s = context.StyleSource;
    const auto top = [&](const char* name) { return s.GetObjectByName(QLatin1String(name)); };

    const TSeStyleObject* panel = top("Panel");
    // Defaults come from the style's colour tables before the panel's children may replace them.
    // Without a Panel object, the corner radius falls back to DefaultStyleCornerRadius.
    context.PanelBorderColor = StyleColorToAlphaIdent(s, TSeStyleColor::ktcBorder, 1.0f);
    context.StyleCornerRadius = panel ? float(panel->CornerRadius()) : DefaultStyleCornerRadius;
    TakeColor(panel, QStringLiteral("Border"), context.PanelBorderColor);
    context.PanelColor = SysColorToAlphaIdent(s, clBtnFace, 1.0f);
    TakeColor(panel, QStringLiteral("Color"), context.PanelColor);

    const TSeStyleObject* scrollBar = top("ScrollBar");
    // The search is case-insensitive: "[smallstyle]" anywhere in the scroll bar's Params turns the
    // small style on.
    context.SmallScrollBarStyle =
        scrollBar && SysUtils::UpperCase(scrollBar->Params()).contains(QStringLiteral("[SMALLSTYLE]"));

    const TSeStyleObject* background = top("FormBackground");
    ClearGradient(context.BackgroundGradient, context.BackgroundGradientCount);
    // Gradient positions default to these texts and keep them for any StartPosition or
    // StopPosition child that is missing or not a number.
    context.BackgroundStartX = QStringLiteral("1.0");
    context.BackgroundStartY = QStringLiteral("0.5");
    context.BackgroundStopX = QStringLiteral("0.5");
    context.BackgroundStopY = QStringLiteral("0.0");
    context.BackgroundAlign.clear();
    if (background) {
        context.BackgroundGradientCount = ReadGradientPoints(background, context.BackgroundGradient);
        TakeNumber(background, QStringLiteral("StartPositionX"), context.BackgroundStartX);
        TakeNumber(background, QStringLiteral("StartPositionY"), context.BackgroundStartY);
        TakeNumber(background, QStringLiteral("StopPositionX"), context.BackgroundStopX);
        TakeNumber(background, QStringLiteral("StopPositionY"), context.BackgroundStopY);
        // Width and Height come from the Align child's own size and are set only when that child
        // exists. BackgroundAlign stays empty when the child's Params is not an alignment name.
        if (const TSeStyleObject* align = ChildOf(background, QStringLiteral("Align"))) {
            context.BackgroundAlign = ParamsAlignValue(align->Params());
            context.BackgroundWidth = SysUtils::IntToStr(align->Width());
            context.BackgroundHeight = SysUtils::IntToStr(align->Height());
        }
    }

    const TSeStyleObject* splitter = top("Splitter");
    // The splitter and grid colours start empty and stay empty unless a valid child gives one.
    context.SplitterGripColor.clear();
    TakeColor(splitter, QStringLiteral("GripColor"), context.SplitterGripColor);
    context.SplitterGripBorderColor.clear();
    TakeColor(splitter, QStringLiteral("GripBorderColor"), context.SplitterGripBorderColor);

    const TSeStyleObject* listBox = top("ListBox");
    context.GridLineColor.clear();
    TakeColor(listBox, QStringLiteral("LineColor"), context.GridLineColor);
    context.AlternatingItemColor = StyleColorToAlphaIdent(s, TSeStyleColor::ktsAlternatingRowBackground, 1.0f);
    TakeColor(listBox, QStringLiteral("AlternatingItemColor"), context.AlternatingItemColor);

    const TSeStyleObject* cornerButton = top("CornerButton");
    // The corner button and arc dial fields are reset even when their objects are missing, so no
    // values from an earlier read survive.
    context.CornerButtonPressedColor.clear();
    ClearGradient(context.CornerButtonGradient, context.CornerButtonGradientCount);
    context.CornerButtonBorderColor.clear();
    if (cornerButton) {
        context.CornerButtonGradientCount = ReadGradientPoints(cornerButton, context.CornerButtonGradient);
        TakeColor(cornerButton, QStringLiteral("PressedColor"), context.CornerButtonPressedColor);
        TakeColor(cornerButton, QStringLiteral("BorderColor"), context.CornerButtonBorderColor);
    }

    const TSeStyleObject* arcDial = top("ArcDial");
    ClearGradient(context.ArcDialGradient, context.ArcDialGradientCount);
    context.ArcDialBorderColor.clear();
    if (arcDial) {
        context.ArcDialGradientCount = ReadGradientPoints(arcDial, context.ArcDialGradient);
        TakeColor(arcDial, QStringLiteral("BorderColor"), context.ArcDialBorderColor);
    }
}

void WriteGradientPoints(TStringList& lines, const ColorItems& items, int count)
{
    // The count is clamped to 0..ColorItemCapacity, so a bad count never reads past the array; a
    // count of 0 writes nothing.
    const int n = std::clamp(count, 0, ColorItemCapacity);
    for (int i = 0; i < n; ++i) {
        lines.Add(QStringLiteral("        item"));
        lines.Add(QStringLiteral("        Color = ") + items[size_t(i)].Color);
        lines.Add(QStringLiteral("        Offset = ") + items[size_t(i)].Offset);
        // The last item's "end>" closes the caller's "<" list. A count of 2 writes item, Color,
        // Offset, "end", then item, Color, Offset, "end>".
        lines.Add(i + 1 == n ? QStringLiteral("      end>") : QStringLiteral("       end"));
    }
}
