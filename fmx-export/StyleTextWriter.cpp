/*
 * Every property line goes through Line, which prefixes two blanks per level of the current depth
 * and appends to the shared list. Object and NamedObject write the header, raise the depth and
 * hand out a scope. End, reached only through a scope's Close, lowers the depth again before
 * writing "end", so each "end" lines up with its "object".
 */
#include "fmx-export/StyleTextWriter.h"

#include "fmx-export/Formatters.h"
#include "rtl/SysUtils.h"

#include <algorithm>

StyleTextWriter::StyleTextWriter(TStringList& lines, int depth) : Out(lines), CurrentDepth(depth) { }

StyleTextWriter::ObjectScope::ObjectScope(ObjectScope&& other) noexcept : Writer(other.Writer)
{
    // Emptying the moved-from scope keeps its destructor from writing a second "end" for the same
    // object.
    other.Writer = nullptr;
}

StyleTextWriter::ObjectScope::~ObjectScope() { Close(); }

void StyleTextWriter::ObjectScope::Close()
{
    if (Writer) {
        Writer->End();
        // Clearing the pointer makes Close idempotent: the destructor that runs after an explicit
        // Close writes nothing.
        Writer = nullptr;
    }
}

StyleTextWriter::ObjectScope StyleTextWriter::Object(const QString& className)
{
    Line(QStringLiteral("object ") + className);
    ++CurrentDepth;
    return ObjectScope(this);
}

StyleTextWriter::ObjectScope StyleTextWriter::NamedObject(const QString& name, const QString& className)
{
    Line(QStringLiteral("object ") + name + QStringLiteral(": ") + className);
    ++CurrentDepth;
    return ObjectScope(this);
}

void StyleTextWriter::End()
{
    // The depth drops before the line is written, so "end" gets the indentation of its opening
    // "object" line rather than that of the properties.
    --CurrentDepth;
    Line(QStringLiteral("end"));
}

void StyleTextWriter::Property(const QString& property, const QString& value)
{
    Line(property + QStringLiteral(" = ") + value);
}

void StyleTextWriter::Str(const QString& property, const QString& text) { Property(property, QuoteStyleText(text)); }

void StyleTextWriter::Ident(const QString& property, const QString& value) { Property(property, value); }

// Integer properties of style text take 32-bit values: a size from a damaged file (a rectangle
// from -2 to MaxInt) is held to that range so that the text still parses.
void StyleTextWriter::Int(const QString& property, int64_t value)
{
    // For example, 3000000000 is written as 2147483647 and -3000000000 as -2147483648; values
    // already in range pass unchanged.
    Property(property, SysUtils::IntToStr(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX)));
}

void StyleTextWriter::Float(const QString& property, double value) { Property(property, SysUtils::FloatToStr(value)); }

void StyleTextWriter::Bool(const QString& property, bool value)
{
    Property(property, value ? QStringLiteral("True") : QStringLiteral("False"));
}

void StyleTextWriter::Rect(const QString& property, const TRect& rect) { RectText(property, RectToStr(rect)); }

void StyleTextWriter::RectText(const QString& property, const QString& rect)
{
    Property(property + QStringLiteral(".Rect"), QLatin1Char('\'') + rect + QLatin1Char('\''));
}

void StyleTextWriter::Line(const QString& text) { Out.Add(Indent() + text); }

// A negative depth counts as zero and gives no blanks; depth 2 gives four blanks.
QString StyleTextWriter::Indent() const { return QString(2 * qMax(CurrentDepth, 0), QLatin1Char(' ')); }
