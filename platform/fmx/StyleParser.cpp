// Reader of the style text form: a tokenizer, a parser into raw values, and the conversion
// of raw values into the typed values of the schema.
//
// It reads UTF-16 text, and 8-bit text (Windows-1252, or UTF-8 after its mark) straight from
// its bytes: everything but the contents of strings is ASCII, so only a string holding other
// bytes is decoded, and an error at such a byte names the character it decodes to. Both read
// a text to the same tree or the same error.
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
#include <type_traits>

namespace {

// Objects, collections and lists nested deeper than this are refused.
constexpr int MaxDepth = 64;

// How the units of a text make characters: UTF-16 code units, or bytes in one of the 8-bit
// encodings of a style file.
enum class TEncoding { Utf16, Ansi, Utf8 };

// The views the parser hands around: into UTF-16 text, or into 8-bit text where every view
// (identifier, number, string without other bytes) is ASCII.
template <typename Unit>
using ViewOf = std::conditional_t<std::is_same_v<Unit, char16_t>, QStringView, QLatin1StringView>;

QStringView MakeView(const char16_t* p, qsizetype n) { return QStringView(p, n); }
QLatin1StringView MakeView(const uchar* p, qsizetype n) { return QLatin1StringView(reinterpret_cast<const char*>(p), n); }

char16_t Code(QChar c) { return c.unicode(); }
char16_t Code(QLatin1Char c) { return c.unicode(); }

QString ToString(QStringView v) { return v.toString(); }
QString ToString(QLatin1StringView v) { return QString(v); }

// ASCII letters compared without regard to case, as the class library's SameText.
template <typename A, typename B>
bool SameAscii(A a, B b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        char16_t x = Code(a[i]), y = Code(b[i]);
        if (x >= 'A' && x <= 'Z')
            x += 32;
        if (y >= 'A' && y <= 'Z')
            y += 32;
        if (x != y)
            return false;
    }
    return true;
}

constexpr bool IsIdentStart(char16_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
constexpr bool IsIdentChar(char16_t c) { return IsIdentStart(c) || (c >= '0' && c <= '9') || c == '.'; }
constexpr bool IsDigit(char16_t c) { return c >= '0' && c <= '9'; }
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

// What an ASCII character is to the lexer: an identifier's character, and what a character of
// hexadecimal data is: a digit's value (0 to 15), a blank, a line break (counted as SkipBlanks
// counts them) or anything else. NUL is not a blank.
constexpr uint8_t Blank = 16, LineBreak = 17, Invalid = 255;
constexpr std::array<uint8_t, 128> HexClass = [] {
    std::array<uint8_t, 128> table{};
    for (size_t c = 0; c < table.size(); ++c) {
        const int d = HexDigit(char16_t(c));
        table[c] = d >= 0 ? uint8_t(d) : c == '\n' || c == '\r' ? LineBreak : c > 0 && c <= ' ' ? Blank : Invalid;
    }
    return table;
}();
constexpr std::array<bool, 256> IdentTable = [] {
    std::array<bool, 256> table{};
    for (size_t c = 0; c < table.size(); ++c)
        table[c] = IsIdentChar(char16_t(c));
    return table;
}();
// Where a quoted run of 8-bit text stops being plain: its end, a line break, or a byte that
// needs decoding.
constexpr std::array<bool, 256> RunStop = [] {
    std::array<bool, 256> table{};
    for (size_t c = 0; c < table.size(); ++c)
        table[c] = c == '\'' || c == '\n' || c == '\r' || c >= 0x80;
    return table;
}();

bool IsIdentUnit(uchar c) { return IdentTable[c]; }
bool IsIdentUnit(char16_t c) { return c < 128 && IdentTable[c]; }
bool IsRunStop(uchar c) { return RunStop[c]; }
bool IsRunStop(char16_t c) { return c == '\'' || c == '\n' || c == '\r'; }

bool IsUtf8Mark(const uchar* p) { return p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF; }

[[noreturn]] void Fail(int line, const QString& message)
{
    throw EParserError(QString("Line %1: %2").arg(line).arg(message));
}

// A token. A string is a view into the text while it is one run the view can stand for;
// otherwise (doubled quotes, character codes, bytes to decode) it is Owned.
template <typename Unit>
struct Token {
    using View = ViewOf<Unit>;
    enum TKind { End, Ident, Integer, Float, String, Symbol };
    TKind Kind = End;
    View Text; // identifier, number literal, or string value when not IsOwned
    QString Owned;
    bool IsOwned = false;
    char16_t Sym = 0;
    int Line = 1;
};

template <typename Unit>
class Lexer {
public:
    using View = ViewOf<Unit>;

    Lexer(const Unit* begin, const Unit* end, TEncoding encoding) : P(begin), E(end), Encoding(encoding) {}

    void Next(Token<Unit>& t)
    {
        SkipBlanks();
        t.Line = FLine;
        t.IsOwned = false;
        if (P == E) {
            t.Kind = Token<Unit>::End;
            return;
        }
        const char16_t c = *P;
        if (IsIdentStart(c)) {
            const Unit* s = P;
            ++P;
            while (P != E && IsIdentUnit(*P))
                ++P;
            t.Kind = Token<Unit>::Ident;
            t.Text = MakeView(s, P - s);
        } else if (IsDigit(c) || c == '$') {
            ReadNumber(t);
        } else if (c == '\'' || c == '#') {
            ReadString(t);
        } else if (c < ' ' || c > '~') {
            Fail(FLine, QString("Invalid character #%1").arg(int(CharacterAt(P))));
        } else {
            t.Kind = Token<Unit>::Symbol;
            t.Sym = c;
            ++P;
        }
    }

    // The bytes between '{' (already read) and '}': pairs of hexadecimal digits, blanks between
    // them ignored. The run up to the first '}' bounds the bytes, so they are decoded straight
    // into an array of that size, one table look-up per character.
    QByteArray ReadHex()
    {
        const Unit* stop = FindClosingBrace();
        QByteArray out(qsizetype((stop - P) / 2), Qt::Uninitialized);
        char* o = out.data();
        int high = -1;
        for (; P != stop; ++P) {
            // Whole bytes, two digits at a time, while they come without blanks.
            if (high < 0)
                for (; stop - P >= 2; P += 2) {
                    const uint8_t h = P[0] < 128 ? HexClass[P[0]] : Invalid, l = P[1] < 128 ? HexClass[P[1]] : Invalid;
                    if ((h | l) >= 16)
                        break;
                    *o++ = char((h << 4) | l);
                }
            if (P == stop)
                break;
            const char16_t c = *P;
            const uint8_t k = c < 128 ? HexClass[c] : Invalid;
            if (k < 16) {
                if (high < 0) {
                    high = k;
                } else {
                    *o++ = char((high << 4) | k);
                    high = -1;
                }
            } else if (k == LineBreak) {
                if (c == '\n' || P + 1 == E || P[1] != '\n')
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
            const char16_t c = *P;
            if (c == 0 || c > ' ')
                return;
            if (c == '\n' || (c == '\r' && (P + 1 == E || P[1] != '\n')))
                ++FLine;
            ++P;
        }
    }

    const Unit* FindClosingBrace() const
    {
        if constexpr (std::is_same_v<Unit, char16_t>) {
            const qsizetype close = QStringView(P, E - P).indexOf(u'}');
            return close < 0 ? E : P + close;
        } else {
            const void* close = std::memchr(P, '}', size_t(E - P));
            return close ? static_cast<const Unit*>(close) : E;
        }
    }

    // The character the text holds at At (the first UTF-16 unit of it), as decoding the whole
    // text would give it.
    char16_t CharacterAt(const Unit* at) const
    {
        if (Encoding == TEncoding::Utf16 || *at < 0x80)
            return *at;
        // A character of UTF-8 takes at most four bytes; an invalid sequence reads as U+FFFD.
        return Decode(at, std::min(at + (Encoding == TEncoding::Utf8 ? 4 : 1), E)).front().unicode();
    }

    QString Decode(const Unit* begin, const Unit* end) const
    {
        if constexpr (std::is_same_v<Unit, char16_t>) {
            return QStringView(begin, end - begin).toString();
        } else {
            if (Encoding == TEncoding::Ansi)
                return SysUtils::FromAnsi(QByteArrayView(begin, end - begin));
            // Inside a text a byte-order mark is a character, which the decoder would drop at
            // the start of what it decodes.
            QString text;
            while (end - begin >= 3 && IsUtf8Mark(begin)) {
                text.append(QChar(0xFEFF));
                begin += 3;
            }
            return text + QString::fromUtf8(QByteArrayView(begin, end - begin));
        }
    }

    void ReadNumber(Token<Unit>& t)
    {
        const Unit* s = P;
        t.Kind = Token<Unit>::Integer;
        if (*P == '$') {
            ++P;
            const Unit* digits = P;
            while (P != E && HexDigit(*P) >= 0)
                ++P;
            if (P == digits)
                Fail(FLine, "Invalid number");
        } else {
            while (P != E && IsDigit(*P))
                ++P;
            if (P + 1 < E && *P == '.' && IsDigit(P[1])) {
                t.Kind = Token<Unit>::Float;
                ++P;
                while (P != E && IsDigit(*P))
                    ++P;
            }
            if (P != E && (*P == 'e' || *P == 'E')) {
                const Unit* q = P + 1;
                if (q != E && (*q == '+' || *q == '-'))
                    ++q;
                if (q != E && IsDigit(*q)) {
                    t.Kind = Token<Unit>::Float;
                    P = q;
                    while (P != E && IsDigit(*P))
                        ++P;
                }
            }
        }
        t.Text = MakeView(s, P - s);
        // A decimal number may carry the component text form's double suffix: "12.5d".
        if (*s != '$' && P != E && (*P == 'd' || *P == 'D') && (P + 1 == E || !IsIdentChar(P[1]))) {
            t.Kind = Token<Unit>::Float;
            ++P;
        }
    }

    // Quoted runs and #nn / #$hh codes written without blanks between them.
    void ReadString(Token<Unit>& t)
    {
        t.Kind = Token<Unit>::String;
        bool single = false; // the text is one run that t.Text views
        auto own = [&] {
            if (!t.IsOwned) {
                t.Owned = single ? ToString(t.Text) : QString();
                t.IsOwned = true;
            }
        };
        for (;;) {
            if (P == E)
                break;
            const char16_t c = *P;
            if (c == '\'') {
                ++P;
                const Unit* run = P;
                bool plain = true; // no byte to decode
                for (;;) {
                    while (P != E && !IsRunStop(*P))
                        ++P;
                    if (P == E || *P == '\n' || *P == '\r')
                        Fail(FLine, "Unterminated string");
                    if (*P == '\'') {
                        if (!single && !t.IsOwned && plain) {
                            t.Text = MakeView(run, P - run);
                            single = true;
                        } else {
                            own();
                            if (plain)
                                t.Owned.append(MakeView(run, P - run));
                            else
                                t.Owned.append(Decode(run, P));
                        }
                        ++P;
                        if (P != E && *P == '\'') {
                            run = P; // the second quote starts the next run
                            plain = true;
                            ++P;
                            continue;
                        }
                        break;
                    }
                    plain = false; // a byte to decode
                    ++P;
                }
            } else if (c == '#') {
                ++P;
                uint32_t code = 0;
                const Unit* digits;
                if (P != E && *P == '$') {
                    ++P;
                    digits = P;
                    while (P != E && HexDigit(*P) >= 0 && code <= 0xFFFF)
                        code = code * 16 + uint32_t(HexDigit(*P++));
                } else {
                    digits = P;
                    while (P != E && IsDigit(*P) && code <= 0xFFFF)
                        code = code * 10 + uint32_t(*P++ - '0');
                }
                if (P == digits || code > 0xFFFF)
                    Fail(FLine, "Invalid character code");
                own();
                t.Owned.append(QChar(char16_t(code)));
            } else {
                break;
            }
        }
        if (!single && !t.IsOwned)
            t.Text = MakeView(P, 0);
    }

    const Unit* P;
    const Unit* E;
    TEncoding Encoding;
    int FLine = 1;
};

template <typename Unit>
struct RawItem;

// A value as written, before its property says what it means. Text is a view into the
// parsed text; a string that is not is Owned.
template <typename Unit>
struct RawValue {
    using View = ViewOf<Unit>;
    enum TKind { Integer, Float, String, Ident, Set, List, Binary, Collection };
    TKind Kind = Ident;
    View Text;                        // Integer/Float literal without its sign, Ident, String
    QString Owned;
    bool IsOwned = false;
    bool Negative = false;            // Integer/Float written with '-'
    std::vector<View> Members;        // Set
    QByteArray Bytes;                 // Binary
    std::vector<RawItem<Unit>> Items; // Collection

    // Takes the token's text, owning it when the token owns it.
    void TakeText(Token<Unit>& t)
    {
        IsOwned = t.IsOwned;
        if (IsOwned)
            Owned = std::move(t.Owned);
        else
            Text = t.Text;
    }
    QString TextString() const { return IsOwned ? Owned : ToString(Text); }
};

template <typename Unit>
struct RawProperty {
    ViewOf<Unit> Name;
    int Line = 0;
    RawValue<Unit> Value;
};

template <typename Unit>
struct RawItem {
    std::vector<RawProperty<Unit>> Props;
};

template <typename Unit>
bool IsKeyword(const Token<Unit>& t, const char* word)
{
    return t.Kind == Token<Unit>::Ident && SameAscii(t.Text, QLatin1StringView(word));
}

// The words that open an object.
constexpr const char* ObjectKeywords[] = {"object", "inherited", "inline"};

template <typename Unit>
bool IsObjectKeyword(const Token<Unit>& t)
{
    return std::any_of(std::begin(ObjectKeywords), std::end(ObjectKeywords), [&](const char* k) { return IsKeyword(t, k); });
}

// An integer literal (decimal, or '$' and hexadecimal digits), negated when Negative.
template <typename View>
std::optional<int64_t> ParseInteger(View text, bool negative)
{
    qsizetype i = 0;
    if (i < text.size() && (Code(text[i]) == '-' || Code(text[i]) == '+'))
        negative = (Code(text[i++]) == '-') != negative;
    if (i >= text.size())
        return std::nullopt;
    uint64_t v = 0;
    if (Code(text[i]) == '$') {
        const qsizetype digits = text.size() - i - 1;
        if (digits == 0 || digits > 16)
            return std::nullopt;
        for (++i; i < text.size(); ++i) {
            const int d = HexDigit(Code(text[i]));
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
        if (!IsDigit(Code(text[i])) || v > uint64_t(std::numeric_limits<int64_t>::max()) / 10)
            return std::nullopt;
        v = v * 10 + uint64_t(Code(text[i]) - '0');
    }
    if (v > uint64_t(std::numeric_limits<int64_t>::max()))
        return std::nullopt;
    return negative ? -int64_t(v) : int64_t(v);
}

// A decimal number (sign, digits, fraction, exponent) as a single-precision float.
template <typename View>
std::optional<double> ParseFloat(View text, bool negative = false)
{
    qsizetype i = 0;
    if (i < text.size() && (Code(text[i]) == '-' || Code(text[i]) == '+'))
        negative = (Code(text[i++]) == '-') != negative;
    if (i >= text.size() || !IsDigit(Code(text[i])))
        return std::nullopt;
    // Whole numbers of up to nine digits are exact in an integer, which rounds to the float
    // nearest them as the decimal conversion does.
    if (text.size() - i <= 9) {
        int32_t whole = 0;
        qsizetype j = i;
        while (j < text.size() && IsDigit(Code(text[j])))
            whole = whole * 10 + (Code(text[j++]) - '0');
        if (j == text.size()) {
            const float f = float(whole);
            return double(negative ? -f : f);
        }
    }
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
        const char16_t c = Code(text[i]);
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

template <typename Unit>
std::optional<double> NumberOf(const RawValue<Unit>& raw)
{
    if (raw.Kind == RawValue<Unit>::Float)
        return ParseFloat(raw.Text, raw.Negative);
    if (raw.Kind == RawValue<Unit>::Integer) {
        if (raw.Text.contains(u'$')) {
            const auto i = ParseInteger(raw.Text, raw.Negative);
            return i ? std::optional<double>(double(float(*i))) : std::nullopt;
        }
        return ParseFloat(raw.Text, raw.Negative);
    }
    return std::nullopt;
}

// A blank as QChar::isSpace has it.
bool IsSpace(char16_t c) { return c == ' ' || (c >= '\t' && c <= '\r') || (c >= 0x80 && QChar::isSpace(c)); }

// "(a,b,...)" with Count decimal numbers, blanks around each and around the whole.
template <typename View>
bool ParseTuple(View text, int count, std::array<double, 4>& out)
{
    qsizetype b = 0, e = text.size();
    while (b < e && IsSpace(Code(text[b])))
        ++b;
    while (e > b && IsSpace(Code(text[e - 1])))
        --e;
    if (e - b < 2 || Code(text[b]) != '(' || Code(text[e - 1]) != ')')
        return false;
    ++b;
    --e;
    for (int i = 0; i < count; ++i) {
        qsizetype comma = b;
        while (comma < e && Code(text[comma]) != ',')
            ++comma;
        if ((comma == e) != (i == count - 1))
            return false;
        qsizetype s = b, t = comma;
        while (s < t && IsSpace(Code(text[s])))
            ++s;
        while (t > s && IsSpace(Code(text[t - 1])))
            --t;
        const auto v = ParseFloat(text.sliced(s, t - s));
        if (!v)
            return false;
        out[size_t(i)] = *v;
        b = comma + 1;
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

template <typename View>
int MemberIndex(const TEnumType& type, View member)
{
    for (int i = 0; i < type.Members.size(); ++i)
        if (SameAscii(member, QStringView(type.Members[i])))
            return i;
    return -1;
}

// A hash of the short texts the parser looks up (class names, property paths, strings),
// eight bytes at a time.
size_t HashBytes(const void* data, size_t n)
{
    const auto* p = static_cast<const unsigned char*>(data);
    uint64_t h = n * 0x9E3779B97F4A7C15u;
    for (; n >= 8; p += 8, n -= 8) {
        uint64_t w;
        std::memcpy(&w, p, 8);
        h = (h ^ w) * 0xFF51AFD7ED558CCDu;
        h ^= h >> 32;
    }
    if (n > 0) {
        // The last one to seven bytes, read without reaching past them.
        uint64_t w;
        if (n >= 4) {
            uint32_t a, b;
            std::memcpy(&a, p, 4);
            std::memcpy(&b, p + n - 4, 4);
            w = uint64_t(a) | uint64_t(b) << 32;
        } else {
            w = uint64_t(p[0]) | uint64_t(p[n / 2]) << 8 | uint64_t(p[n - 1]) << 16;
        }
        h = (h ^ w) * 0xC4CEB9FE1A85EC53u;
        h ^= h >> 32;
    }
    return size_t(h);
}

// Equal bytes, compared eight at a time: the keys are short.
bool SameBytes(const void* a, const void* b, size_t n)
{
    const auto* p = static_cast<const unsigned char*>(a);
    const auto* q = static_cast<const unsigned char*>(b);
    for (; n >= 8; p += 8, q += 8, n -= 8) {
        uint64_t x, y;
        std::memcpy(&x, p, 8);
        std::memcpy(&y, q, 8);
        if (x != y)
            return false;
    }
    for (; n > 0; ++p, ++q, --n)
        if (*p != *q)
            return false;
    return true;
}

bool SameView(QStringView a, QStringView b) { return a.size() == b.size() && SameBytes(a.data(), b.data(), size_t(a.size()) * 2); }
bool SameView(QLatin1StringView a, QLatin1StringView b) { return a.size() == b.size() && SameBytes(a.data(), b.data(), size_t(a.size())); }

struct ViewHash {
    size_t operator()(QStringView v) const { return HashBytes(v.data(), size_t(v.size()) * 2); }
    size_t operator()(QLatin1StringView v) const { return HashBytes(v.data(), size_t(v.size())); }
    template <typename View>
    static bool Same(View a, View b) { return SameView(a, b); }
};

// What a property path of a class resolves to, remembered per parse: the property, and which
// of a composite's numbers the path sets (all of them from a "(a,b,...)" text for Rect and
// Point; none for a whole property).
constexpr int WholeValue = -1, AllParts = 4;
template <typename View>
struct PathKey {
    const TStyleClass* Class = nullptr;
    View Path;
};
struct PathKeyHash {
    template <typename View>
    size_t operator()(const PathKey<View>& k) const { return ViewHash()(k.Path) ^ (size_t(quintptr(k.Class)) >> 4) * 0x9E3779B97F4A7C15u; }
    template <typename View>
    static bool Same(const PathKey<View>& a, const PathKey<View>& b) { return a.Class == b.Class && SameView(a.Path, b.Path); }
};
struct ResolvedPath {
    const TPropertyDef* Def = nullptr;
    int Part = WholeValue; // WholeValue, AllParts or the index of one number
};

// What the parser looks up once per text and then remembers: a table of Key to Value with
// a power-of-two number of slots, searched from the slot of the key's hash onwards. Hash
// gives a key's hash and tells equal keys (Same).
template <typename Key, typename Value, typename Hash>
class Remembered {
public:
    // The value remembered for Key; Make() gives it the first time.
    template <typename Make>
    Value& Get(const Key& key, Make make)
    {
        const size_t hash = Hash()(key);
        if (!FSlots.empty())
            for (size_t i = hash & (FSlots.size() - 1);; i = (i + 1) & (FSlots.size() - 1)) {
                Slot& s = FSlots[i];
                if (!s.Used)
                    break;
                if (s.Code == hash && Hash::Same(s.K, key))
                    return s.Val;
            }
        Value value = make();
        if (2 * (FCount + 1) > FSlots.size())
            Grow();
        ++FCount;
        for (size_t i = hash & (FSlots.size() - 1);; i = (i + 1) & (FSlots.size() - 1)) {
            Slot& s = FSlots[i];
            if (!s.Used) {
                s = Slot{hash, key, std::move(value), true};
                return s.Val;
            }
        }
    }

private:
    struct Slot {
        size_t Code = 0; // the key's hash
        Key K{};
        Value Val{};
        bool Used = false;
    };

    void Grow()
    {
        std::vector<Slot> old(std::max<size_t>(64, 2 * FSlots.size()));
        old.swap(FSlots);
        for (Slot& s : old)
            if (s.Used)
                for (size_t i = s.Code & (FSlots.size() - 1);; i = (i + 1) & (FSlots.size() - 1))
                    if (!FSlots[i].Used) {
                        FSlots[i] = std::move(s);
                        break;
                    }
    }

    std::vector<Slot> FSlots;
    size_t FCount = 0;
};

int PartIndex(const TPropertyDef& def, const QString& part)
{
    if (part.isEmpty())
        return WholeValue;
    static const char* const names[] = {"Left", "Top", "Right", "Bottom", "Rect", "X", "Y", "Point"};
    const bool bounds = def.Kind == TValueKind::Bounds;
    const int first = bounds ? 0 : 5, count = bounds ? 5 : 3;
    for (int i = 0; i < count; ++i)
        if (SysUtils::SameText(part, QLatin1StringView(names[first + i])))
            return i == count - 1 ? AllParts : i;
    return WholeValue; // not reached: the schema resolves only these parts
}

template <typename Unit>
class Parser {
public:
    using View = ViewOf<Unit>;
    using Raw = RawValue<Unit>;

    Parser(const Unit* begin, const Unit* end, TEncoding encoding, TStyleReadMode mode, QStringList* skipped)
        : L(begin, end, encoding), Mode(mode), Skipped(skipped)
    {
    }

    std::unique_ptr<TFmxObject> ParseRoot()
    {
        Advance();
        if (T.Kind == Token<Unit>::End)
            Fail(T.Line, "The style text is empty");
        if (!IsObjectKeyword(T))
            Fail(T.Line, "'object' expected");
        auto root = ParseObject(1);
        if (T.Kind != Token<Unit>::End)
            Fail(T.Line, "Text after the end of the root object");
        return root;
    }

private:
    void Advance() { L.Next(T); }

    bool IsSymbol(char16_t sym) const { return T.Kind == Token<Unit>::Symbol && T.Sym == sym; }

    void Expect(char16_t sym, const char* what)
    {
        if (!IsSymbol(sym))
            Fail(T.Line, QString("%1 expected").arg(QLatin1StringView(what)));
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
        if (T.Kind != Token<Unit>::Ident || IsKeyword(T, "end"))
            Fail(T.Line, "Class name expected");
        View name, className = T.Text;
        Advance();
        if (IsSymbol(':')) {
            Advance();
            if (T.Kind != Token<Unit>::Ident)
                Fail(T.Line, "Class name expected");
            name = className;
            className = T.Text;
            Advance();
            if (!SysUtils::IsValidIdent(ToString(name)))
                Fail(line, QString("Invalid component name '%1'").arg(name));
        }
        if (IsSymbol('[')) {
            Advance();
            if (T.Kind != Token<Unit>::Integer)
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
                obj->SetName(ToString(name));
        } else {
            Skip(line, QString("Unknown class %1 skipped with its children").arg(className));
        }

        for (;;) {
            if (T.Kind == Token<Unit>::End)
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
            if (T.Kind != Token<Unit>::Ident)
                Fail(T.Line, "Property name or 'end' expected");
            const View path = T.Text;
            const int propLine = T.Line;
            Advance();
            Expect('=', "'='");
            Raw raw = ParseValue(depth);
            if (obj)
                Assign(obj->Class(), FScratch[size_t(depth)], path, propLine, raw);
        }
    }

    Raw ParseValue(int depth)
    {
        if (depth > MaxDepth)
            Fail(T.Line, "Values nested too deeply");
        Raw v;
        switch (T.Kind) {
        case Token<Unit>::End: Fail(T.Line, "Property value expected but end of text found");
        case Token<Unit>::Integer:
        case Token<Unit>::Float:
            v.Kind = T.Kind == Token<Unit>::Integer ? Raw::Integer : Raw::Float;
            v.TakeText(T);
            Advance();
            return v;
        case Token<Unit>::String:
            v.Kind = Raw::String;
            v.TakeText(T);
            Advance();
            while (IsSymbol('+')) {
                Advance();
                if (T.Kind != Token<Unit>::String)
                    Fail(T.Line, "String expected after '+'");
                if (!v.IsOwned) {
                    v.Owned = ToString(v.Text);
                    v.IsOwned = true;
                }
                v.Owned.append(T.IsOwned ? T.Owned : ToString(T.Text)); // grows in place
                Advance();
            }
            return v;
        case Token<Unit>::Ident:
            if (IsKeyword(T, "end") || IsObjectKeyword(T))
                Fail(T.Line, "Property value expected");
            v.Kind = Raw::Ident;
            v.TakeText(T);
            Advance();
            return v;
        case Token<Unit>::Symbol: break;
        }
        switch (T.Sym) {
        case '-':
        case '+': {
            v.Negative = T.Sym == '-';
            Advance();
            if (T.Kind != Token<Unit>::Integer && T.Kind != Token<Unit>::Float)
                Fail(T.Line, "Number expected");
            v.Kind = T.Kind == Token<Unit>::Integer ? Raw::Integer : Raw::Float;
            v.TakeText(T);
            Advance();
            return v;
        }
        case '[':
            v.Kind = Raw::Set;
            Advance();
            if (IsSymbol(']')) {
                Advance();
                return v;
            }
            for (;;) {
                if (T.Kind != Token<Unit>::Ident)
                    Fail(T.Line, "Set member expected");
                v.Members.push_back(T.Text);
                Advance();
                if (IsSymbol(']')) {
                    Advance();
                    return v;
                }
                Expect(',', "',' or ']'");
            }
        case '(':
            v.Kind = Raw::List;
            Advance();
            while (!IsSymbol(')'))
                ParseValue(depth + 1); // no property takes a list: read, not kept
            Advance();
            return v;
        case '{':
            v.Kind = Raw::Binary;
            v.Bytes = L.ReadHex();
            Advance();
            return v;
        case '<':
            v.Kind = Raw::Collection;
            Advance();
            for (;;) {
                if (IsSymbol('>')) {
                    Advance();
                    return v;
                }
                if (!IsKeyword(T, "item"))
                    Fail(T.Line, "'item' or '>' expected");
                Advance();
                if (IsSymbol('[')) {
                    Advance();
                    if (T.Kind != Token<Unit>::Integer)
                        Fail(T.Line, "Item index expected");
                    Advance();
                    Expect(']', "']'");
                }
                RawItem<Unit> item;
                for (;;) {
                    if (T.Kind == Token<Unit>::End)
                        Fail(T.Line, "'end' expected but end of text found");
                    if (IsKeyword(T, "end")) {
                        Advance();
                        break;
                    }
                    if (T.Kind != Token<Unit>::Ident)
                        Fail(T.Line, "Property name or 'end' expected");
                    RawProperty<Unit> p{T.Text, T.Line, {}};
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

    const TStyleClass* FindClass(View name)
    {
        return FClasses.Get(name, [&] { return TStyleSchema::Instance().FindClass(ToString(name)); });
    }

    ResolvedPath Resolve(const TStyleClass& cls, View path)
    {
        return FPaths.Get(PathKey<View>{&cls, path}, [&] {
            ResolvedPath r;
            QString part;
            r.Def = cls.ResolvePath(ToString(path), part);
            if (r.Def)
                r.Part = PartIndex(*r.Def, part);
            return r;
        });
    }

    // The text of a string value; equal texts share one string.
    QString Text(Raw& raw)
    {
        if (raw.IsOwned)
            return std::move(raw.Owned);
        return FStrings.Get(raw.Text, [&] { return ToString(raw.Text); });
    }

    // Sets a property of a holder of class Cls among the Values gathered for it so far.
    void Assign(const TStyleClass& cls, std::vector<TStyleProperty>& values, View path, int line, Raw& raw)
    {
        const ResolvedPath resolved = Resolve(cls, path);
        const TPropertyDef* def = resolved.Def;
        if (!def) {
            Skip(line, QString("Unknown property %1 of %2").arg(path, cls.Name()));
            return;
        }
        auto it = std::find_if(values.begin(), values.end(), [&](const TStyleProperty& p) { return p.Def == def; });
        const bool added = it == values.end();
        if (added) {
            // One number of a composite changes the default; a whole value replaces it.
            TStyleProperty& p = values.emplace_back();
            p.Def = def;
            if (resolved.Part != WholeValue && resolved.Part != AllParts)
                p.Value = def->Default;
            it = values.end() - 1;
        }
        if (!Convert(*def, resolved.Part, raw, it->Value)) {
            if (added)
                values.pop_back();
            Skip(line, QString("Invalid value for property %1 of %2").arg(path, cls.Name()));
        }
    }

    // Puts Raw into Value (the property's current value) as the property's kind reads it,
    // changing only one number of a composite, and the whole value otherwise; false, with
    // Value unchanged, when the property does not take it.
    bool Convert(const TPropertyDef& def, int part, Raw& raw, TStyleValue& value)
    {
        switch (def.Kind) {
        case TValueKind::String:
            if (raw.Kind != Raw::String)
                return false;
            value.SetText(Text(raw));
            return true;
        case TValueKind::Integer: {
            if (raw.Kind != Raw::Integer)
                return false;
            const auto i = ParseInteger(raw.Text, raw.Negative);
            if (!i || *i < std::numeric_limits<int32_t>::min() || *i > std::numeric_limits<int32_t>::max())
                return false;
            value.SetInt(*i);
            return true;
        }
        case TValueKind::Float: {
            const auto f = NumberOf(raw);
            if (!f)
                return false;
            value.SetNum({*f, 0, 0, 0});
            return true;
        }
        case TValueKind::Boolean:
            if (raw.Kind != Raw::Ident)
                return false;
            if (SameAscii(raw.Text, QLatin1StringView("True")))
                value.SetInt(1);
            else if (SameAscii(raw.Text, QLatin1StringView("False")))
                value.SetInt(0);
            else
                return false;
            return true;
        case TValueKind::Enum: {
            const int i = raw.Kind == Raw::Ident ? MemberIndex(*def.Type, raw.Text) : -1;
            if (i < 0)
                return false;
            value.SetInt(i);
            return true;
        }
        case TValueKind::Set: {
            if (raw.Kind != Raw::Set)
                return false;
            int64_t bits = 0;
            for (View m : raw.Members) {
                const int i = MemberIndex(*def.Type, m);
                if (i < 0)
                    return false;
                bits |= int64_t(1) << i;
            }
            value.SetInt(bits);
            return true;
        }
        case TValueKind::Color: {
            if (raw.Kind == Raw::Ident) {
                const std::optional<TAlphaColor> c = FColors.Get(raw.Text, [&] {
                    TAlphaColor color;
                    return IdentToAlphaColor(ToString(raw.Text), color) ? std::optional(color) : std::nullopt;
                });
                if (!c)
                    return false;
                value.SetInt(*c);
                return true;
            }
            const auto i = raw.Kind == Raw::Integer ? ParseInteger(raw.Text, raw.Negative) : std::nullopt;
            if (!i || *i < std::numeric_limits<int32_t>::min() || *i > int64_t(std::numeric_limits<uint32_t>::max()))
                return false;
            value.SetInt(int64_t(uint32_t(*i)));
            return true;
        }
        case TValueKind::Cursor: {
            if (raw.Kind == Raw::Ident) {
                int32_t c;
                if (!IdentToCursor(ToString(raw.Text), c))
                    return false;
                value.SetInt(c);
                return true;
            }
            const auto i = raw.Kind == Raw::Integer ? ParseInteger(raw.Text, raw.Negative) : std::nullopt;
            if (!i || *i < std::numeric_limits<int32_t>::min() || *i > std::numeric_limits<int32_t>::max())
                return false;
            value.SetInt(*i);
            return true;
        }
        case TValueKind::Bounds:
        case TValueKind::Position: {
            if (part == WholeValue)
                return false;
            if (part == AllParts) {
                std::array<double, 4> n{};
                const int count = def.Kind == TValueKind::Bounds ? 4 : 2;
                if (raw.Kind != Raw::String
                    || !(raw.IsOwned ? ParseTuple(QStringView(raw.Owned), count, n) : ParseTuple(raw.Text, count, n)))
                    return false;
                value.SetNum(n);
                return true;
            }
            const auto f = NumberOf(raw);
            if (!f)
                return false;
            value.SetNum(size_t(part), *f);
            return true;
        }
        case TValueKind::Binary:
            if (raw.Kind != Raw::Binary || !ValidBinary(def.Format, raw.Bytes))
                return false;
            value.SetBytes(std::move(raw.Bytes));
            return true;
        case TValueKind::Collection: {
            if (raw.Kind != Raw::Collection)
                return false;
            std::vector<TCollectionItem> items;
            items.reserve(raw.Items.size());
            std::vector<TStyleProperty> values;
            for (RawItem<Unit>& rawItem : raw.Items) {
                TCollectionItem item(*def.ItemClass);
                for (RawProperty<Unit>& p : rawItem.Props)
                    Assign(*def.ItemClass, values, p.Name, p.Line, p.Value);
                item.SetValues(values);
                items.push_back(std::move(item));
            }
            value.SetItems(std::move(items));
            return true;
        }
        }
        return false;
    }

    Lexer<Unit> L;
    Token<Unit> T;
    TStyleReadMode Mode;
    QStringList* Skipped;
    Remembered<View, const TStyleClass*, ViewHash> FClasses;
    Remembered<PathKey<View>, ResolvedPath, PathKeyHash> FPaths;
    Remembered<View, QString, ViewHash> FStrings;
    Remembered<View, std::optional<TAlphaColor>, ViewHash> FColors;
    std::vector<std::vector<TStyleProperty>> FScratch;
};

} // namespace

namespace {

// The units of 8-bit text as decoding them whole reads them: after a UTF-8 mark, the decoder
// drops one more mark at the start.
struct EightBitText {
    const uchar* Begin;
    const uchar* End;
    TEncoding Encoding;
};

std::optional<EightBitText> EightBitTextOf(QByteArrayView bytes)
{
    const SysUtils::TByteOrderMark mark = SysUtils::ByteOrderMarkOf(bytes);
    if (mark == SysUtils::TByteOrderMark::Utf16LE || mark == SysUtils::TByteOrderMark::Utf16BE)
        return std::nullopt;
    const auto* units = reinterpret_cast<const uchar*>(bytes.data());
    EightBitText t{units + SysUtils::ByteOrderMarkLength(mark), units + bytes.size(), TEncoding::Ansi};
    if (mark == SysUtils::TByteOrderMark::Utf8) {
        t.Encoding = TEncoding::Utf8;
        if (t.End - t.Begin >= 3 && IsUtf8Mark(t.Begin))
            t.Begin += 3;
    }
    return t;
}

QString DecodeView(QByteArrayView bytes) { return DecodeStyleText(QByteArray::fromRawData(bytes.data(), bytes.size())); }

template <typename Unit>
TStyleTextStart StartOf(const Unit* p, const Unit* e)
{
    while (p != e && *p > 0 && *p <= ' ')
        ++p;
    if (p == e)
        return TStyleTextStart::Blank;
    const Unit* word = p;
    while (p != e && ((*p >= 'A' && *p <= 'Z') || (*p >= 'a' && *p <= 'z')))
        ++p;
    for (const char* k : ObjectKeywords)
        if (SameAscii(MakeView(word, p - word), QLatin1StringView(k)))
            return TStyleTextStart::Object;
    return TStyleTextStart::Other;
}

} // namespace

std::unique_ptr<TFmxObject> ParseStyleText(const QString& text, TStyleReadMode mode, QStringList* skipped)
{
    const auto* units = reinterpret_cast<const char16_t*>(text.utf16());
    return Parser<char16_t>(units, units + text.size(), TEncoding::Utf16, mode, skipped).ParseRoot();
}

std::unique_ptr<TFmxObject> ParseStyleBytes(QByteArrayView bytes, TStyleReadMode mode, QStringList* skipped)
{
    const std::optional<EightBitText> t = EightBitTextOf(bytes);
    if (!t)
        return ParseStyleText(DecodeView(bytes), mode, skipped);
    return Parser<uchar>(t->Begin, t->End, t->Encoding, mode, skipped).ParseRoot();
}

TStyleTextStart StyleTextStartOf(QStringView text) { return StartOf(text.utf16(), text.utf16() + text.size()); }

TStyleTextStart StyleTextStartOf(QByteArrayView bytes)
{
    if (const std::optional<EightBitText> t = EightBitTextOf(bytes))
        return StartOf(t->Begin, t->End);
    return StyleTextStartOf(DecodeView(bytes));
}

QString DecodeStyleText(const QByteArray& bytes) { return SysUtils::DecodeText(bytes); }
