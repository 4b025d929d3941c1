// Reader of the style text form: a tokenizer, a parser into raw values, and the conversion
// of raw values into the typed values of the schema.
#include "fmx/StyleText.h"

#include "rtl/SysUtils.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <unordered_map>

namespace {

// Objects, collections and lists nested deeper than this are refused.
constexpr int MaxDepth = 64;

// Texts are views: into the parsed text, or, for a string with doubled quotes or character
// codes, into Owned. Moving a token (or a value holding its text) keeps the view valid.
struct Token {
    enum TKind { End, Ident, Integer, Float, String, Symbol };
    TKind Kind = End;
    QStringView Text; // identifier, number literal or string value
    QString Owned;
    char16_t Sym = 0;
    int Line = 1;
};

// ASCII letters compared without regard to case, as the class library's SameText.
bool SameAscii(QStringView a, QLatin1String b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        char16_t x = a[i].unicode(), y = char16_t(uchar(b[i].toLatin1()));
        if (x >= 'A' && x <= 'Z')
            x += 32;
        if (y >= 'A' && y <= 'Z')
            y += 32;
        if (x != y)
            return false;
    }
    return true;
}

bool SameAscii(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        char16_t x = a[i].unicode(), y = b[i].unicode();
        if (x >= 'A' && x <= 'Z')
            x += 32;
        if (y >= 'A' && y <= 'Z')
            y += 32;
        if (x != y)
            return false;
    }
    return true;
}

bool IsIdentStart(char16_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsIdentChar(char16_t c) { return IsIdentStart(c) || (c >= '0' && c <= '9') || c == '.'; }
bool IsDigit(char16_t c) { return c >= '0' && c <= '9'; }
constexpr int HexDigit(char16_t c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// What a character of hexadecimal data is: a digit's value (0 to 15), a blank, a line break
// (counted as SkipBlanks counts them) or anything else. NUL is not a blank.
constexpr uint8_t Blank = 16, LineBreak = 17, Invalid = 255;
constexpr std::array<uint8_t, 128> HexClass = [] {
    std::array<uint8_t, 128> table{};
    for (size_t c = 0; c < table.size(); ++c) {
        const int d = HexDigit(char16_t(c));
        table[c] = d >= 0 ? uint8_t(d) : c == '\n' || c == '\r' ? LineBreak : c > 0 && c <= ' ' ? Blank : Invalid;
    }
    return table;
}();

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
            t.Text = QStringView(s, P - s);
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

    // The bytes between '{' (already read) and '}': pairs of hexadecimal digits, blanks between
    // them ignored. The run up to the first '}' bounds the bytes, so they are decoded straight
    // into an array of that size, one table look-up per character.
    QByteArray ReadHex()
    {
        const qsizetype close = QStringView(P, E - P).indexOf(u'}');
        const QChar* stop = close < 0 ? E : P + close;
        QByteArray out(qsizetype((stop - P) / 2), Qt::Uninitialized);
        char* o = out.data();
        int high = -1;
        for (; P != stop; ++P) {
            const char16_t c = P->unicode();
            const uint8_t k = c < 128 ? HexClass[c] : Invalid;
            if (k < 16) {
                if (high < 0) {
                    high = k;
                } else {
                    *o++ = char((high << 4) | k);
                    high = -1;
                }
            } else if (k == LineBreak) {
                if (c == '\n' || P + 1 == E || P[1].unicode() != '\n')
                    ++FLine;
            } else if (k != Blank) {
                Fail(FLine, "Invalid binary value");
            }
        }
        if (P == E)
            Fail(FLine, "'}' expected but end of text found");
        ++P;
        if (high >= 0)
            Fail(FLine, "Invalid binary value: odd number of digits");
        out.truncate(o - out.constData());
        out.squeeze(); // gives back what the blanks and line breaks took of the estimate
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
        t.Text = QStringView(s, P - s);
        // A decimal number may carry the component text form's double suffix: "12.5d".
        if (s->unicode() != '$' && P != E && (P->unicode() == 'd' || P->unicode() == 'D') &&
            (P + 1 == E || !IsIdentChar(P[1].unicode()))) {
            t.Kind = Token::Float;
            ++P;
        }
    }

    // Quoted runs and #nn / #$hh codes written without blanks between them.
    void ReadString(Token& t)
    {
        t.Kind = Token::String;
        QStringView single; // the text while it is one quoted run without doubled quotes
        bool owned = false;
        auto append = [&](QStringView part) {
            if (!owned && single.isNull()) {
                single = part.isNull() ? QStringView(u"") : part;
                return;
            }
            if (!owned) {
                t.Owned = single.toString();
                owned = true;
            }
            t.Owned.append(part);
        };
        auto finish = [&] { t.Text = owned ? QStringView(t.Owned) : single.isNull() ? QStringView(u"") : single; };
        for (;;) {
            if (P == E) {
                finish();
                return;
            }
            const char16_t c = P->unicode();
            if (c == '\'') {
                ++P;
                const QChar* run = P;
                for (;;) {
                    if (P == E || P->unicode() == '\n' || P->unicode() == '\r')
                        Fail(FLine, "Unterminated string");
                    if (P->unicode() == '\'') {
                        append(QStringView(run, P - run));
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
                const QChar ch{char16_t(code)};
                if (!owned) {
                    t.Owned = single.toString();
                    owned = true;
                }
                t.Owned.append(ch);
            } else {
                finish();
                return;
            }
        }
    }

    const QChar* P;
    const QChar* E;
    int FLine = 1;
};

struct RawItem;

// A value as written, before its property says what it means. Text is a view into the
// parsed text or into Owned (moving the value keeps it valid).
struct RawValue {
    enum TKind { Integer, Float, String, Ident, Set, List, Binary, Collection };
    TKind Kind = Ident;
    QStringView Text;                // Integer/Float literal without its sign, String value, Ident
    QString Owned;
    bool Negative = false;           // Integer/Float written with '-'
    std::vector<QStringView> Members; // Set
    std::vector<RawValue> Elements;  // List
    QByteArray Bytes;                // Binary
    std::vector<RawItem> Items;      // Collection

    // Takes the token's text, owning it when the token owns it.
    void TakeText(Token& t)
    {
        if (t.Owned.isNull()) {
            Text = t.Text;
        } else {
            Owned = std::move(t.Owned);
            Text = Owned;
        }
    }
    QString Literal() const { return Negative ? "-" + Text.toString() : Text.toString(); }
};

struct RawProperty {
    QStringView Name;
    int Line = 0;
    RawValue Value;
};

struct RawItem {
    std::vector<RawProperty> Props;
};

bool IsKeyword(const Token& t, const char* word)
{
    return t.Kind == Token::Ident && SameAscii(t.Text, QLatin1String(word));
}

bool IsObjectKeyword(const Token& t)
{
    return IsKeyword(t, "object") || IsKeyword(t, "inherited") || IsKeyword(t, "inline");
}

// An integer literal (decimal, or '$' and hexadecimal digits), negated when Negative.
std::optional<int64_t> ParseInteger(QStringView text, bool negative)
{
    qsizetype i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = (text[i++] == '-') != negative;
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
std::optional<double> ParseFloat(QStringView text, bool negative = false)
{
    qsizetype i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = (text[i++] == '-') != negative;
    if (i >= text.size() || !IsDigit(text[i].unicode()))
        return std::nullopt;
    // Usual literals fit the buffer on the stack; longer ones go to the heap.
    char small[64];
    std::string large;
    char* buffer = small;
    if (text.size() - i > qsizetype(sizeof small)) {
        large.resize(size_t(text.size() - i));
        buffer = large.data();
    }
    size_t n = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (!IsDigit(c) && c != '.' && c != 'e' && c != 'E' && c != '+' && c != '-')
            return std::nullopt;
        buffer[n++] = char(c);
    }
    float f = 0;
    const auto r = std::from_chars(buffer, buffer + n, f);
    if (r.ec != std::errc() || r.ptr != buffer + n || !std::isfinite(f))
        return std::nullopt;
    return double(negative ? -f : f);
}

std::optional<double> NumberOf(const RawValue& raw)
{
    if (raw.Kind == RawValue::Float)
        return ParseFloat(raw.Text, raw.Negative);
    if (raw.Kind == RawValue::Integer) {
        if (raw.Text.contains(u'$')) {
            const auto i = ParseInteger(raw.Text, raw.Negative);
            return i ? std::optional<double>(double(float(*i))) : std::nullopt;
        }
        return ParseFloat(raw.Text, raw.Negative);
    }
    return std::nullopt;
}

// "(a,b,...)" with Count decimal numbers.
bool ParseTuple(QStringView text, int count, std::array<double, 4>& out)
{
    const QStringView s = text.trimmed();
    if (s.size() < 2 || s.front() != u'(' || s.back() != u')')
        return false;
    QStringView rest = s.mid(1, s.size() - 2);
    for (int i = 0; i < count; ++i) {
        const qsizetype comma = rest.indexOf(u',');
        if ((comma < 0) != (i == count - 1))
            return false;
        const auto v = ParseFloat((comma < 0 ? rest : rest.left(comma)).trimmed());
        if (!v)
            return false;
        out[size_t(i)] = *v;
        rest = comma < 0 ? QStringView() : rest.mid(comma + 1);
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

int MemberIndex(const TEnumType& type, QStringView member)
{
    for (int i = 0; i < type.Members.size(); ++i)
        if (SameAscii(member, QStringView(type.Members[i])))
            return i;
    return -1;
}

struct ViewHash {
    size_t operator()(QStringView v) const { return qHash(v); }
};

// What a property path of a class resolves to, remembered per parse.
struct PathKey {
    const TStyleClass* Class;
    QStringView Path;
    bool operator==(const PathKey& o) const { return Class == o.Class && Path == o.Path; }
};
struct PathKeyHash {
    size_t operator()(const PathKey& k) const { return qHash(k.Path) ^ std::hash<const void*>()(k.Class); }
};
struct ResolvedPath {
    const TPropertyDef* Def = nullptr;
    QString Part;
};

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
        QStringView name, className = T.Text;
        Advance();
        if (T.Kind == Token::Symbol && T.Sym == ':') {
            Advance();
            if (T.Kind != Token::Ident)
                Fail(T.Line, "Class name expected");
            name = className;
            className = T.Text;
            Advance();
            if (!SysUtils::IsValidIdent(name.toString()))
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
        // The object's properties gather here (a buffer per depth, reused) and go to the
        // object at its end, in one piece.
        if (FScratch.size() <= size_t(depth))
            FScratch.resize(size_t(depth) + 1);
        FScratch[size_t(depth)].clear();
        if (const TStyleClass* cls = FindClass(className)) {
            obj = std::make_unique<TFmxObject>(*cls);
            if (!name.isEmpty())
                obj->SetName(name.toString());
        } else {
            Skip(line, QString("Unknown class %1 skipped with its children").arg(className));
        }

        for (;;) {
            if (T.Kind == Token::End)
                Fail(T.Line, "'end' expected but end of text found");
            if (IsKeyword(T, "end")) {
                Advance();
                if (obj)
                    obj->SetValues(FScratch[size_t(depth)]);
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
            const QStringView path = T.Text;
            const int propLine = T.Line;
            Advance();
            Expect('=', "'='");
            RawValue raw = ParseValue(depth);
            if (obj)
                Assign(obj->Class(), FScratch[size_t(depth)], path, propLine, std::move(raw));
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
            v.TakeText(T);
            Advance();
            return v;
        case Token::String:
            v.Kind = RawValue::String;
            v.TakeText(T);
            Advance();
            while (T.Kind == Token::Symbol && T.Sym == '+') {
                Advance();
                if (T.Kind != Token::String)
                    Fail(T.Line, "String expected after '+'");
                QString joined = v.Text.toString();
                joined.append(T.Text);
                v.Owned = std::move(joined);
                v.Text = v.Owned;
                Advance();
            }
            return v;
        case Token::Ident:
            if (IsKeyword(T, "end") || IsObjectKeyword(T))
                Fail(T.Line, "Property value expected");
            v.Kind = RawValue::Ident;
            v.TakeText(T);
            Advance();
            return v;
        case Token::Symbol: break;
        }
        switch (T.Sym) {
        case '-':
        case '+': {
            v.Negative = T.Sym == '-';
            Advance();
            if (T.Kind != Token::Integer && T.Kind != Token::Float)
                Fail(T.Line, "Number expected");
            v.Kind = T.Kind == Token::Integer ? RawValue::Integer : RawValue::Float;
            v.TakeText(T);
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
                v.Members.push_back(T.Text);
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

    const TStyleClass* FindClass(QStringView name)
    {
        const auto it = FClasses.find(name);
        if (it != FClasses.end())
            return it->second;
        const TStyleClass* cls = TStyleSchema::Instance().FindClass(name.toString());
        FClasses.emplace(name, cls);
        return cls;
    }

    const ResolvedPath& Resolve(const TStyleClass& cls, QStringView path)
    {
        const PathKey key{&cls, path};
        auto it = FPaths.find(key);
        if (it == FPaths.end()) {
            ResolvedPath r;
            r.Def = cls.ResolvePath(path.toString(), r.Part);
            it = FPaths.emplace(key, std::move(r)).first;
        }
        return it->second;
    }

    // Sets a property of a holder of class Cls among the Values gathered for it so far.
    void Assign(const TStyleClass& cls, std::vector<TStyleProperty>& values, QStringView path, int line, RawValue raw)
    {
        const ResolvedPath& resolved = Resolve(cls, path);
        const TPropertyDef* def = resolved.Def;
        if (!def) {
            Skip(line, QString("Unknown property %1 of %2").arg(path, cls.Name()));
            return;
        }
        auto it = std::find_if(values.begin(), values.end(), [&](const TStyleProperty& p) { return p.Def == def; });
        // A part of a composite changes the value set so far; a whole value starts afresh.
        TStyleValue value = resolved.Part.isEmpty() ? TStyleValue() : it != values.end() ? it->Value : def->Default;
        if (!Convert(*def, resolved.Part, std::move(raw), value)) {
            Skip(line, QString("Invalid value for property %1 of %2").arg(path, cls.Name()));
            return;
        }
        if (it != values.end())
            it->Value = std::move(value);
        else
            values.push_back({def, std::move(value)});
    }

    // Puts Raw into Value (the property's current value) as the property's kind reads it;
    // false when the property does not take it.
    bool Convert(const TPropertyDef& def, const QString& part, RawValue raw, TStyleValue& value)
    {
        switch (def.Kind) {
        case TValueKind::String:
            if (raw.Kind != RawValue::String)
                return false;
            value.Text = raw.Owned.isNull() ? raw.Text.toString() : std::move(raw.Owned);
            return true;
        case TValueKind::Integer: {
            if (raw.Kind != RawValue::Integer)
                return false;
            const auto i = ParseInteger(raw.Text, raw.Negative);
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
            if (SameAscii(raw.Text, QLatin1String("True")))
                value.Int = 1;
            else if (SameAscii(raw.Text, QLatin1String("False")))
                value.Int = 0;
            else
                return false;
            return true;
        case TValueKind::Enum: {
            const int i = raw.Kind == RawValue::Ident ? MemberIndex(*def.Type, raw.Text) : -1;
            if (i < 0)
                return false;
            value.Int = i;
            return true;
        }
        case TValueKind::Set: {
            if (raw.Kind != RawValue::Set)
                return false;
            int64_t bits = 0;
            for (QStringView m : raw.Members) {
                const int i = MemberIndex(*def.Type, m);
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
                if (!IdentToAlphaColor(raw.Text.toString(), c))
                    return false;
                value.Int = c;
                return true;
            }
            const auto i = raw.Kind == RawValue::Integer ? ParseInteger(raw.Text, raw.Negative) : std::nullopt;
            if (!i || *i < std::numeric_limits<int32_t>::min() || *i > int64_t(std::numeric_limits<uint32_t>::max()))
                return false;
            value.Int = int64_t(uint32_t(*i));
            return true;
        }
        case TValueKind::Cursor: {
            if (raw.Kind == RawValue::Ident) {
                int32_t c;
                if (!IdentToCursor(raw.Text.toString(), c))
                    return false;
                value.Int = c;
                return true;
            }
            const auto i = raw.Kind == RawValue::Integer ? ParseInteger(raw.Text, raw.Negative) : std::nullopt;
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
            std::vector<TStyleProperty> values;
            for (RawItem& rawItem : raw.Items) {
                TCollectionItem item(*def.ItemClass);
                for (RawProperty& p : rawItem.Props)
                    Assign(*def.ItemClass, values, p.Name, p.Line, std::move(p.Value));
                item.SetValues(values);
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
    std::unordered_map<QStringView, const TStyleClass*, ViewHash> FClasses;
    std::unordered_map<PathKey, ResolvedPath, PathKeyHash> FPaths;
    std::vector<std::vector<TStyleProperty>> FScratch;
};

} // namespace

std::unique_ptr<TFmxObject> ParseStyleText(const QString& text, TStyleReadMode mode, QStringList* skipped)
{
    return Parser(text, mode, skipped).ParseRoot();
}

QString DecodeStyleText(const QByteArray& bytes) { return SysUtils::DecodeText(bytes); }
