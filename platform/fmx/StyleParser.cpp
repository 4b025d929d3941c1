// Reader of the style text form: a tokenizer, a parser into raw values, and the conversion
// of raw values into the typed values of the schema.
#include "fmx/StyleText.h"

#include "rtl/SysUtils.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

namespace {

// Objects, collections and lists nested deeper than this are refused.
constexpr int MaxDepth = 64;

struct Token {
    enum TKind { End, Ident, Integer, Float, String, Symbol };
    TKind Kind = End;
    QString Text;   // identifier, number literal or string value
    char16_t Sym = 0;
    int Line = 1;
};

bool IsIdentStart(char16_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsIdentChar(char16_t c) { return IsIdentStart(c) || (c >= '0' && c <= '9') || c == '.'; }
bool IsDigit(char16_t c) { return c >= '0' && c <= '9'; }
int HexDigit(char16_t c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

[[noreturn]] void Fail(int line, const QString& message)
{
    throw EParserError(QString("Line %1: %2").arg(line).arg(message));
}

class Lexer {
public:
    explicit Lexer(const QString& text) : P(text.constData()), E(text.constData() + text.size()) {}

    Token Next()
    {
        SkipBlanks();
        Token t;
        t.Line = FLine;
        if (P == E)
            return t;
        const char16_t c = P->unicode();
        if (IsIdentStart(c)) {
            const QChar* s = P;
            while (P != E && IsIdentChar(P->unicode()))
                ++P;
            t.Kind = Token::Ident;
            t.Text = QString(s, P - s);
        } else if (IsDigit(c) || c == '$') {
            ReadNumber(t);
        } else if (c == '\'' || c == '#') {
            ReadString(t);
        } else if (c < ' ' || c > '~') {
            Fail(FLine, QString("Invalid character #%1").arg(int(c)));
        } else {
            t.Kind = Token::Symbol;
            t.Sym = c;
            ++P;
        }
        return t;
    }

    // The bytes between '{' (already read) and '}': pairs of hexadecimal digits, blanks between them ignored.
    QByteArray ReadHex()
    {
        QByteArray out;
        int high = -1;
        for (;;) {
            SkipBlanks();
            if (P == E)
                Fail(FLine, "'}' expected but end of text found");
            const char16_t c = P->unicode();
            ++P;
            if (c == '}')
                break;
            const int d = HexDigit(c);
            if (d < 0)
                Fail(FLine, "Invalid binary value");
            if (high < 0) {
                high = d;
            } else {
                out.append(char((high << 4) | d));
                high = -1;
            }
        }
        if (high >= 0)
            Fail(FLine, "Invalid binary value: odd number of digits");
        return out;
    }

private:
    void SkipBlanks()
    {
        while (P != E) {
            const char16_t c = P->unicode();
            if (c == 0 || c > ' ')
                return;
            if (c == '\n' || (c == '\r' && (P + 1 == E || P[1] != '\n')))
                ++FLine;
            ++P;
        }
    }

    void ReadNumber(Token& t)
    {
        const QChar* s = P;
        t.Kind = Token::Integer;
        if (P->unicode() == '$') {
            ++P;
            const QChar* digits = P;
            while (P != E && HexDigit(P->unicode()) >= 0)
                ++P;
            if (P == digits)
                Fail(FLine, "Invalid number");
        } else {
            while (P != E && IsDigit(P->unicode()))
                ++P;
            if (P + 1 < E && P->unicode() == '.' && IsDigit(P[1].unicode())) {
                t.Kind = Token::Float;
                ++P;
                while (P != E && IsDigit(P->unicode()))
                    ++P;
            }
            if (P != E && (P->unicode() == 'e' || P->unicode() == 'E')) {
                const QChar* q = P + 1;
                if (q != E && (q->unicode() == '+' || q->unicode() == '-'))
                    ++q;
                if (q != E && IsDigit(q->unicode())) {
                    t.Kind = Token::Float;
                    P = q;
                    while (P != E && IsDigit(P->unicode()))
                        ++P;
                }
            }
        }
        t.Text = QString(s, P - s);
    }

    // Quoted runs and #nn / #$hh codes written without blanks between them.
    void ReadString(Token& t)
    {
        t.Kind = Token::String;
        for (;;) {
            if (P == E)
                return;
            const char16_t c = P->unicode();
            if (c == '\'') {
                ++P;
                const QChar* run = P;
                for (;;) {
                    if (P == E || P->unicode() == '\n' || P->unicode() == '\r')
                        Fail(FLine, "Unterminated string");
                    if (P->unicode() == '\'') {
                        t.Text.append(run, P - run);
                        ++P;
                        if (P != E && P->unicode() == '\'') {
                            run = P; // the second quote starts the next run
                            ++P;
                            continue;
                        }
                        break;
                    }
                    ++P;
                }
            } else if (c == '#') {
                ++P;
                uint32_t code = 0;
                const QChar* digits;
                if (P != E && P->unicode() == '$') {
                    ++P;
                    digits = P;
                    while (P != E && HexDigit(P->unicode()) >= 0 && code <= 0xFFFF)
                        code = code * 16 + uint32_t(HexDigit((P++)->unicode()));
                } else {
                    digits = P;
                    while (P != E && IsDigit(P->unicode()) && code <= 0xFFFF)
                        code = code * 10 + uint32_t((P++)->unicode() - '0');
                }
                if (P == digits || code > 0xFFFF)
                    Fail(FLine, "Invalid character code");
                t.Text.append(QChar(char16_t(code)));
            } else {
                return;
            }
        }
    }

    const QChar* P;
    const QChar* E;
    int FLine = 1;
};

struct RawItem;

// A value as written, before its property says what it means.
struct RawValue {
    enum TKind { Integer, Float, String, Ident, Set, List, Binary, Collection };
    TKind Kind = Ident;
    QString Text;                   // Integer/Float literal with its sign, String value, Ident
    QStringList Members;            // Set
    std::vector<RawValue> Elements; // List
    QByteArray Bytes;               // Binary
    std::vector<RawItem> Items;     // Collection
};

struct RawProperty {
    QString Name;
    int Line = 0;
    RawValue Value;
};

struct RawItem {
    std::vector<RawProperty> Props;
};

bool IsKeyword(const Token& t, const char* word)
{
    return t.Kind == Token::Ident && SysUtils::SameText(t.Text, QLatin1String(word));
}

bool IsObjectKeyword(const Token& t)
{
    return IsKeyword(t, "object") || IsKeyword(t, "inherited") || IsKeyword(t, "inline");
}

std::optional<int64_t> ParseInteger(const QString& text)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    if (i >= text.size())
        return std::nullopt;
    uint64_t v = 0;
    if (text[i] == '$') {
        const qsizetype digits = text.size() - i - 1;
        if (digits == 0 || digits > 16)
            return std::nullopt;
        for (++i; i < text.size(); ++i) {
            const int d = HexDigit(text[i].unicode());
            if (d < 0)
                return std::nullopt;
            v = v * 16 + uint64_t(d);
        }
        if (digits > 8 && v > uint64_t(std::numeric_limits<int64_t>::max()))
            return std::nullopt;
        // Up to eight hexadecimal digits make a 32-bit value: $FFFFFFFF is -1.
        const int64_t s = digits <= 8 ? int64_t(int32_t(uint32_t(v))) : int64_t(v);
        return negative ? -s : s;
    }
    for (; i < text.size(); ++i) {
        if (!IsDigit(text[i].unicode()) || v > uint64_t(std::numeric_limits<int64_t>::max()) / 10)
            return std::nullopt;
        v = v * 10 + uint64_t(text[i].unicode() - '0');
    }
    if (v > uint64_t(std::numeric_limits<int64_t>::max()))
        return std::nullopt;
    return negative ? -int64_t(v) : int64_t(v);
}

// A decimal number (sign, digits, fraction, exponent) as a single-precision float.
std::optional<double> ParseFloat(QStringView text)
{
    QByteArray ascii;
    ascii.reserve(text.size());
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    if (i >= text.size() || !IsDigit(text[i].unicode()))
        return std::nullopt;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (!IsDigit(c) && c != '.' && c != 'e' && c != 'E' && c != '+' && c != '-')
            return std::nullopt;
        ascii.append(char(c));
    }
    float f = 0;
    const auto r = std::from_chars(ascii.constData(), ascii.constData() + ascii.size(), f);
    if (r.ec != std::errc() || r.ptr != ascii.constData() + ascii.size() || !std::isfinite(f))
        return std::nullopt;
    return double(negative ? -f : f);
}

std::optional<double> NumberOf(const RawValue& raw)
{
    if (raw.Kind == RawValue::Float)
        return ParseFloat(raw.Text);
    if (raw.Kind == RawValue::Integer) {
        if (raw.Text.contains('$')) {
            const auto i = ParseInteger(raw.Text);
            return i ? std::optional<double>(double(float(*i))) : std::nullopt;
        }
        return ParseFloat(raw.Text);
    }
    return std::nullopt;
}

// "(a,b,...)" with Count decimal numbers.
bool ParseTuple(const QString& text, int count, std::array<double, 4>& out)
{
    const QString s = SysUtils::Trim(text);
    if (s.size() < 2 || s.front() != '(' || s.back() != ')')
        return false;
    const QStringList parts = s.mid(1, s.size() - 2).split(',');
    if (parts.size() != count)
        return false;
    for (int i = 0; i < count; ++i) {
        const auto v = ParseFloat(SysUtils::Trim(parts[i]));
        if (!v)
            return false;
        out[size_t(i)] = *v;
    }
    return true;
}

bool ValidBinary(TBinaryFormat format, const QByteArray& bytes)
{
    switch (format) {
    case TBinaryFormat::Any: return true;
    case TBinaryFormat::Png: return bytes.startsWith(QByteArray("\x89PNG\r\n\x1A\n", 8));
    case TBinaryFormat::PathData: {
        if (bytes.size() < 4)
            return false;
        const auto* p = reinterpret_cast<const uint8_t*>(bytes.constData());
        auto u32 = [&](qsizetype at) { return uint32_t(p[at]) | uint32_t(p[at + 1]) << 8 | uint32_t(p[at + 2]) << 16 | uint32_t(p[at + 3]) << 24; };
        const uint64_t count = u32(0);
        if (uint64_t(bytes.size()) != 4 + 12 * count)
            return false;
        for (uint64_t i = 0; i < count; ++i) {
            const qsizetype at = qsizetype(4 + 12 * i);
            if (u32(at) > 3)
                return false;
            for (qsizetype k = 1; k <= 2; ++k) {
                const uint32_t bits = u32(at + 4 * k);
                float f;
                std::memcpy(&f, &bits, 4);
                if (!std::isfinite(f))
                    return false;
            }
        }
        return true;
    }
    }
    return false;
}

class Parser {
public:
    Parser(const QString& text, TStyleReadMode mode, QStringList* skipped) : L(text), Mode(mode), Skipped(skipped) {}

    std::unique_ptr<TFmxObject> ParseRoot()
    {
        Advance();
        if (T.Kind == Token::End)
            Fail(T.Line, "The style text is empty");
        if (!IsObjectKeyword(T))
            Fail(T.Line, "'object' expected");
        auto root = ParseObject(1);
        if (T.Kind != Token::End)
            Fail(T.Line, "Text after the end of the root object");
        return root;
    }

private:
    void Advance() { T = L.Next(); }

    void Expect(char16_t sym, const char* what)
    {
        if (T.Kind != Token::Symbol || T.Sym != sym)
            Fail(T.Line, QString("%1 expected").arg(QLatin1String(what)));
        Advance();
    }

    void Skip(int line, const QString& what)
    {
        if (Mode == TStyleReadMode::Strict)
            Fail(line, what);
        if (Skipped)
            Skipped->append(QString("Line %1: %2").arg(line).arg(what));
    }

    std::unique_ptr<TFmxObject> ParseObject(int depth)
    {
        if (depth > MaxDepth)
            Fail(T.Line, "Objects nested too deeply");
        const int line = T.Line;
        Advance();
        if (T.Kind != Token::Ident || IsKeyword(T, "end"))
            Fail(T.Line, "Class name expected");
        QString name, className = T.Text;
        Advance();
        if (T.Kind == Token::Symbol && T.Sym == ':') {
            Advance();
            if (T.Kind != Token::Ident)
                Fail(T.Line, "Class name expected");
            name = className;
            className = T.Text;
            Advance();
            if (!SysUtils::IsValidIdent(name))
                Fail(line, QString("Invalid component name '%1'").arg(name));
        }
        if (T.Kind == Token::Symbol && T.Sym == '[') {
            Advance();
            if (T.Kind != Token::Integer)
                Fail(T.Line, "Child index expected");
            Advance();
            Expect(']', "']'");
        }

        std::unique_ptr<TFmxObject> obj;
        if (const TStyleClass* cls = TStyleSchema::Instance().FindClass(className)) {
            obj = std::make_unique<TFmxObject>(*cls);
            obj->SetName(name);
        } else {
            Skip(line, QString("Unknown class %1 skipped with its children").arg(className));
        }

        for (;;) {
            if (T.Kind == Token::End)
                Fail(T.Line, "'end' expected but end of text found");
            if (IsKeyword(T, "end")) {
                Advance();
                return obj;
            }
            if (IsObjectKeyword(T)) {
                auto child = ParseObject(depth + 1);
                if (obj && child)
                    obj->AddChild(std::move(child));
                continue;
            }
            if (T.Kind != Token::Ident)
                Fail(T.Line, "Property name or 'end' expected");
            const QString path = T.Text;
            const int propLine = T.Line;
            Advance();
            Expect('=', "'='");
            RawValue raw = ParseValue(depth);
            if (obj)
                Assign(*obj, path, propLine, std::move(raw));
        }
    }

    RawValue ParseValue(int depth)
    {
        if (depth > MaxDepth)
            Fail(T.Line, "Values nested too deeply");
        RawValue v;
        switch (T.Kind) {
        case Token::End: Fail(T.Line, "Property value expected but end of text found");
        case Token::Integer:
        case Token::Float:
            v.Kind = T.Kind == Token::Integer ? RawValue::Integer : RawValue::Float;
            v.Text = T.Text;
            Advance();
            return v;
        case Token::String:
            v.Kind = RawValue::String;
            v.Text = T.Text;
            Advance();
            while (T.Kind == Token::Symbol && T.Sym == '+') {
                Advance();
                if (T.Kind != Token::String)
                    Fail(T.Line, "String expected after '+'");
                v.Text += T.Text;
                Advance();
            }
            return v;
        case Token::Ident:
            if (IsKeyword(T, "end") || IsObjectKeyword(T))
                Fail(T.Line, "Property value expected");
            v.Kind = RawValue::Ident;
            v.Text = T.Text;
            Advance();
            return v;
        case Token::Symbol: break;
        }
        switch (T.Sym) {
        case '-':
        case '+': {
            const QChar sign = QChar(T.Sym);
            Advance();
            if (T.Kind != Token::Integer && T.Kind != Token::Float)
                Fail(T.Line, "Number expected");
            v.Kind = T.Kind == Token::Integer ? RawValue::Integer : RawValue::Float;
            v.Text = sign + T.Text;
            Advance();
            return v;
        }
        case '[':
            v.Kind = RawValue::Set;
            Advance();
            if (T.Kind == Token::Symbol && T.Sym == ']') {
                Advance();
                return v;
            }
            for (;;) {
                if (T.Kind != Token::Ident)
                    Fail(T.Line, "Set member expected");
                v.Members << T.Text;
                Advance();
                if (T.Kind == Token::Symbol && T.Sym == ']') {
                    Advance();
                    return v;
                }
                Expect(',', "',' or ']'");
            }
        case '(':
            v.Kind = RawValue::List;
            Advance();
            while (!(T.Kind == Token::Symbol && T.Sym == ')'))
                v.Elements.push_back(ParseValue(depth + 1));
            Advance();
            return v;
        case '{':
            v.Kind = RawValue::Binary;
            v.Bytes = L.ReadHex();
            Advance();
            return v;
        case '<':
            v.Kind = RawValue::Collection;
            Advance();
            for (;;) {
                if (T.Kind == Token::Symbol && T.Sym == '>') {
                    Advance();
                    return v;
                }
                if (!IsKeyword(T, "item"))
                    Fail(T.Line, "'item' or '>' expected");
                Advance();
                if (T.Kind == Token::Symbol && T.Sym == '[') {
                    Advance();
                    if (T.Kind != Token::Integer)
                        Fail(T.Line, "Item index expected");
                    Advance();
                    Expect(']', "']'");
                }
                RawItem item;
                for (;;) {
                    if (T.Kind == Token::End)
                        Fail(T.Line, "'end' expected but end of text found");
                    if (IsKeyword(T, "end")) {
                        Advance();
                        break;
                    }
                    if (T.Kind != Token::Ident)
                        Fail(T.Line, "Property name or 'end' expected");
                    RawProperty p{T.Text, T.Line, {}};
                    Advance();
                    Expect('=', "'='");
                    p.Value = ParseValue(depth + 1);
                    item.Props.push_back(std::move(p));
                }
                v.Items.push_back(std::move(item));
            }
        default: Fail(T.Line, QString("Invalid property value '%1'").arg(QChar(T.Sym)));
        }
    }

    void Assign(TPropertyHolder& holder, const QString& path, int line, RawValue raw)
    {
        QString part;
        const TPropertyDef* def = holder.Class().ResolvePath(path, part);
        if (!def) {
            Skip(line, QString("Unknown property %1 of %2").arg(path, holder.Class().Name()));
            return;
        }
        TStyleValue value = holder.Value(*def);
        if (!Convert(*def, part, std::move(raw), value)) {
            Skip(line, QString("Invalid value for property %1 of %2").arg(path, holder.Class().Name()));
            return;
        }
        holder.SetValue(*def, std::move(value));
    }

    // Puts Raw into Value (the property's current value) as the property's kind reads it;
    // false when the property does not take it.
    bool Convert(const TPropertyDef& def, const QString& part, RawValue raw, TStyleValue& value)
    {
        switch (def.Kind) {
        case TValueKind::String:
            if (raw.Kind != RawValue::String)
                return false;
            value.Text = raw.Text;
            return true;
        case TValueKind::Integer: {
            if (raw.Kind != RawValue::Integer)
                return false;
            const auto i = ParseInteger(raw.Text);
            if (!i || *i < std::numeric_limits<int32_t>::min() || *i > std::numeric_limits<int32_t>::max())
                return false;
            value.Int = *i;
            return true;
        }
        case TValueKind::Float: {
            const auto f = NumberOf(raw);
            if (!f)
                return false;
            value.Num[0] = *f;
            return true;
        }
        case TValueKind::Boolean:
            if (raw.Kind != RawValue::Ident)
                return false;
            if (SysUtils::SameText(raw.Text, "True"))
                value.Int = 1;
            else if (SysUtils::SameText(raw.Text, "False"))
                value.Int = 0;
            else
                return false;
            return true;
        case TValueKind::Enum: {
            const int i = raw.Kind == RawValue::Ident ? def.Type->IndexOf(raw.Text) : -1;
            if (i < 0)
                return false;
            value.Int = i;
            return true;
        }
        case TValueKind::Set: {
            if (raw.Kind != RawValue::Set)
                return false;
            int64_t bits = 0;
            for (const QString& m : raw.Members) {
                const int i = def.Type->IndexOf(m);
                if (i < 0)
                    return false;
                bits |= int64_t(1) << i;
            }
            value.Int = bits;
            return true;
        }
        case TValueKind::Color: {
            if (raw.Kind == RawValue::Ident) {
                TAlphaColor c;
                if (!IdentToAlphaColor(raw.Text, c))
                    return false;
                value.Int = c;
                return true;
            }
            const auto i = raw.Kind == RawValue::Integer ? ParseInteger(raw.Text) : std::nullopt;
            if (!i || *i < std::numeric_limits<int32_t>::min() || *i > int64_t(std::numeric_limits<uint32_t>::max()))
                return false;
            value.Int = int64_t(uint32_t(*i));
            return true;
        }
        case TValueKind::Cursor: {
            if (raw.Kind == RawValue::Ident) {
                int32_t c;
                if (!IdentToCursor(raw.Text, c))
                    return false;
                value.Int = c;
                return true;
            }
            const auto i = raw.Kind == RawValue::Integer ? ParseInteger(raw.Text) : std::nullopt;
            if (!i || *i < std::numeric_limits<int32_t>::min() || *i > std::numeric_limits<int32_t>::max())
                return false;
            value.Int = *i;
            return true;
        }
        case TValueKind::Bounds:
        case TValueKind::Position: {
            const bool bounds = def.Kind == TValueKind::Bounds;
            if (part.isEmpty())
                return false;
            if (SysUtils::SameText(part, bounds ? "Rect" : "Point")) {
                std::array<double, 4> n{};
                if (raw.Kind != RawValue::String || !ParseTuple(raw.Text, bounds ? 4 : 2, n))
                    return false;
                value.Num = n;
                return true;
            }
            const auto f = NumberOf(raw);
            if (!f)
                return false;
            static const char* const parts[] = {"Left", "Top", "Right", "Bottom", "X", "Y"};
            for (int i = bounds ? 0 : 4; i < (bounds ? 4 : 6); ++i)
                if (SysUtils::SameText(part, QLatin1String(parts[i])))
                    value.Num[size_t(bounds ? i : i - 4)] = *f;
            return true;
        }
        case TValueKind::Binary:
            if (raw.Kind != RawValue::Binary || !ValidBinary(def.Format, raw.Bytes))
                return false;
            value.Bytes = std::move(raw.Bytes);
            return true;
        case TValueKind::Collection: {
            if (raw.Kind != RawValue::Collection)
                return false;
            std::vector<TCollectionItem> items;
            items.reserve(raw.Items.size());
            for (RawItem& rawItem : raw.Items) {
                TCollectionItem item(*def.ItemClass);
                for (RawProperty& p : rawItem.Props)
                    Assign(item, p.Name, p.Line, std::move(p.Value));
                items.push_back(std::move(item));
            }
            value.Items = std::move(items);
            return true;
        }
        }
        return false;
    }

    Lexer L;
    Token T;
    TStyleReadMode Mode;
    QStringList* Skipped;
};

} // namespace

std::unique_ptr<TFmxObject> ParseStyleText(const QString& text, TStyleReadMode mode, QStringList* skipped)
{
    return Parser(text, mode, skipped).ParseRoot();
}

QString DecodeStyleText(const QByteArray& bytes) { return SysUtils::DecodeText(bytes); }
