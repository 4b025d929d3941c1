// Writer of the style text form.
#include "fmx/StyleText.h"

#include "rtl/SysUtils.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// Hexadecimal data lines hold this many bytes.
constexpr qsizetype BytesPerLine = 32;

// The shortest decimal text that reads back as the same single-precision float.
QString FloatText(double value)
{
    // Conversion to float first means the text is the shortest for the single-precision value, so
    // 0.1 writes as "0.1" and not the long text of the double. NaN and infinities have no text
    // form and throw EConvertError, which leaves WriteStyleText without a result.
    const float f = float(value);
    if (!std::isfinite(f))
        throw EConvertError("Invalid floating point value");
    char buffer[64];
    // std::to_chars with no format or precision gives the shortest text that reads back exactly,
    // and 64 characters hold any float.
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, f);
    return QString::fromLatin1(buffer, r.ptr - buffer);
}

// Printable ASCII between quotes (a quote doubled), every other character as #nn.
QString QuotedText(const QString& s)
{
    if (s.isEmpty())
        return QStringLiteral("''");
    QString out;
    // open tells whether a quoted run is in progress, so neighbouring printable characters share
    // one pair of quotes. "a", tab, "b" gives 'a'#9'b', and "it's" gives 'it''s'.
    bool open = false;
    for (const QChar ch : s) {
        const char16_t c = ch.unicode();
        if (c >= ' ' && c <= '~') {
            if (!open)
                out += '\'';
            open = true;
            out += ch;
            if (c == '\'')
                out += '\'';
        } else {
            if (open)
                out += '\'';
            open = false;
            // The decimal code unit is written, so a tab is #9, and a character outside the basic
            // plane becomes two #n of its surrogates.
            out += '#' + QString::number(c);
        }
    }
    if (open)
        out += '\'';
    return out;
}

// Out holds the whole text. Object recurses depth first: each object writes its header line, its
// non-default properties one level deeper, its children, and then its end line, indented two
// spaces per depth.
class Writer {
public:
    QString Out;

    void Object(const TFmxObject& obj, int depth)
    {
        Grow(256);
        const QString indent(2 * depth, ' ');
        Out += indent;
        Out += QLatin1String("object ");
        if (!obj.Name().isEmpty()) {
            Out += obj.Name();
            Out += QLatin1String(": ");
        }
        Out += obj.ClassName();
        Out += QLatin1String("\r\n");
        Properties(obj, QString(2 * depth + 2, ' '));
        for (int i = 0; i < obj.ChildCount(); ++i)
            Object(obj.Child(i), depth + 1);
        Out += indent;
        Out += QLatin1String("end\r\n");
    }

private:
    // Room for Extra more characters, growing the text geometrically.
    void Grow(qsizetype extra)
    {
        // Doubling the capacity keeps repeated appends linear overall. The extra size is only an
        // estimate; QString still grows on its own past it.
        if (Out.capacity() - Out.size() < extra)
            Out.reserve(std::max(Out.size() + extra, 2 * Out.capacity()));
    }

    void Properties(const TPropertyHolder& holder, const QString& indent)
    {
        // Only values that differ from their definition's Default are written, so a reader must
        // supply the default for every property that is missing.
        for (const TStyleProperty& p : holder.Properties())
            if (!(p.Value == p.Def->Default))
                Property(*p.Def, p.Value, indent);
    }

    void Property(const TPropertyDef& def, const TStyleValue& v, const QString& indent)
    {
        Grow(256 + v.Text().size());
        Out += indent;
        Out += def.Name;
        switch (def.Kind) {
        case TValueKind::String: Out += QStringLiteral(" = ") + QuotedText(v.Text()); break;
        case TValueKind::Integer: Out += QStringLiteral(" = ") + QString::number(v.Int()); break;
        case TValueKind::Float: Out += QStringLiteral(" = ") + FloatText(v.Num()[0]); break;
        case TValueKind::Boolean: Out += v.Int() ? QStringLiteral(" = True") : QStringLiteral(" = False"); break;
        // QList::value gives an empty string for an ordinal outside Members, so nothing then
        // follows " = ".
        case TValueKind::Enum: Out += QStringLiteral(" = ") + def.Type->Members.value(int(v.Int())); break;
        case TValueKind::Set: {
            QStringList members;
            // Bit i selects member i, and only as many bits as there are members are tested. Value
            // 5 with members A, B, C gives [A, C].
            for (int i = 0; i < def.Type->Members.size(); ++i)
                if (v.Int() & (int64_t(1) << i))
                    members << def.Type->Members[i];
            Out += QStringLiteral(" = [") + members.join(QStringLiteral(", ")) + ']';
            break;
        }
        case TValueKind::Color: Out += QStringLiteral(" = ") + AlphaColorToIdent(TAlphaColor(v.Int())); break;
        case TValueKind::Cursor: {
            QString ident;
            // A cursor without an identifier falls back to its number.
            Out += QStringLiteral(" = ") + (CursorToIdent(int32_t(v.Int()), ident) ? ident : QString::number(v.Int()));
            break;
        }
        case TValueKind::Bounds:
            Out += QStringLiteral(".Rect = '(") + FloatText(v.Num()[0]) + ',' + FloatText(v.Num()[1]) + ',' + FloatText(v.Num()[2]) + ','
                   + FloatText(v.Num()[3]) + QStringLiteral(")'");
            break;
        case TValueKind::Position:
            Out += QStringLiteral(".Point = '(") + FloatText(v.Num()[0]) + ',' + FloatText(v.Num()[1]) + QStringLiteral(")'");
            break;
        // Binary and Collection end their own line, so they return and skip the shared line break
        // below.
        case TValueKind::Binary: Binary(v.Bytes(), indent); return;
        case TValueKind::Collection: Collection(def, v, indent); return;
        }
        Out += QStringLiteral("\r\n");
    }

    void Binary(const QByteArray& bytes, const QString& indent)
    {
        static const char16_t digits[] = u"0123456789ABCDEF";
        Out += QLatin1String(" = {");
        // lines is the byte count divided by 32, rounded up: 33 bytes give 2 lines. Empty data
        // gives no lines, and " = {}" follows directly.
        const qsizetype lines = (bytes.size() + BytesPerLine - 1) / BytesPerLine;
        const qsizetype lineHead = 2 + indent.size() + 2; // CR LF, indentation, two blanks
        // The 3 is room for the closing "}\r\n".
        Grow(bytes.size() * 2 + lines * lineHead + 3);
        qsizetype pos = Out.size();
        // The text is resized once and then filled through the raw pointer. pos must end exactly
        // at the new size, or unwritten characters would stay in Out.
        Out.resize(pos + bytes.size() * 2 + lines * lineHead);
        QChar* d = Out.data();
        for (qsizetype at = 0; at < bytes.size(); ++at) {
            if (at % BytesPerLine == 0) {
                d[pos++] = '\r';
                d[pos++] = '\n';
                for (const QChar c : indent)
                    d[pos++] = c;
                d[pos++] = ' ';
                d[pos++] = ' ';
            }
            const auto b = uint8_t(bytes[at]);
            d[pos++] = QChar(digits[b >> 4]);
            d[pos++] = QChar(digits[b & 15]);
        }
        Out += QLatin1String("}\r\n");
    }

    void Collection(const TPropertyDef&, const TStyleValue& v, const QString& indent)
    {
        Out += QStringLiteral(" = <");
        const QString itemIndent = indent + QStringLiteral("  ");
        for (const TCollectionItem& item : v.Items()) {
            // Each item takes its own line, with its properties two spaces deeper than "item". The
            // closing ">" follows the last "end" on the same line, and a collection with no items
            // writes " = <>".
            Out += QStringLiteral("\r\n") + itemIndent + QStringLiteral("item\r\n");
            Properties(item, itemIndent + QStringLiteral("  "));
            Out += itemIndent + QStringLiteral("end");
        }
        Out += QStringLiteral(">\r\n");
    }
};

} // namespace

QString WriteStyleText(const TFmxObject& root)
{
    Writer w;
    w.Object(root, 0);
    return w.Out;
}
