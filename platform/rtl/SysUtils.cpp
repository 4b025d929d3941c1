/*
 * Implements the run-time library's text helpers: ASCII-only case folding and comparison, integer
 * and float parsing and printing in the class library's syntax, trimming, a small printf-like
 * Format, and conversion between text and bytes. Parsing goes through TryStrToInt64 and
 * TryStrToFloat, which answer nothing on bad input. The StrTo... wrappers turn that into
 * EConvertError, and StrToIntDef turns it into a default. Byte decoding first looks for a
 * byte-order mark and otherwise falls back to Windows-1252 through FromAnsi. FromAnsi shares its
 * 32-entry table with ToAnsi and IsAnsiRepresentable, which reach it through AnsiByte.
 */
#include "rtl/SysUtils.h"

#include <QLocale>
#include <QtEndian>
#include <QVariant>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

namespace SysUtils {

namespace {

// Only the 26 ASCII letters change case; letters such as 'é' pass through unchanged, so every
// comparison and case change here follows ASCII rules, not Unicode ones.
QChar AsciiUpper(QChar c) { return (c >= 'a' && c <= 'z') ? QChar(c.unicode() - 32) : c; }
QChar AsciiLower(QChar c) { return (c >= 'A' && c <= 'Z') ? QChar(c.unicode() + 32) : c; }

} // namespace

// Answers the difference of the first differing upper-cased code units, else the length
// difference: "abc" against "ABD" gives 'C' - 'D' = -1, and "ab" against "ABC" gives 2 - 3 = -1.
int CompareText(const QString& a, const QString& b)
{
    const int n = std::min(a.size(), b.size());
    for (int i = 0; i < n; ++i) {
        const int d = int(AsciiUpper(a[i]).unicode()) - int(AsciiUpper(b[i]).unicode());
        if (d != 0)
            return d;
    }
    return int(a.size()) - int(b.size());
}

// The size test is only an early out; CompareText alone would also answer nonzero for texts of
// different lengths.
bool SameText(const QString& a, const QString& b) { return a.size() == b.size() && CompareText(a, b) == 0; }

QString UpperCase(const QString& s)
{
    QString r = s;
    for (QChar& c : r)
        c = AsciiUpper(c);
    return r;
}

QString LowerCase(const QString& s)
{
    QString r = s;
    for (QChar& c : r)
        c = AsciiLower(c);
    return r;
}

std::optional<int64_t> TryStrToInt64(const QString& text)
{
    const QString s = Trim(text);
    int i = 0;
    bool negative = false;
    // The sign comes before any hex prefix, so "-$10" reads as -16 while "$-10" fails on the '-'
    // digit.
    if (i < s.size() && (s[i] == '-' || s[i] == '+'))
        negative = s[i++] == '-';
    int base = 10;
    if (i < s.size() && s[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // A sign or prefix with no digits after it ("", "-", "$", "0x") is not a number.
    if (i >= s.size())
        return std::nullopt;
    uint64_t value = 0;
    for (; i < s.size(); ++i) {
        const QChar c = AsciiUpper(s[i]);
        int digit;
        if (c >= '0' && c <= '9')
            digit = c.unicode() - '0';
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c.unicode() - 'A' + 10;
        else
            return std::nullopt;
        // Checked before multiplying: value * base + digit exceeds UINT64_MAX exactly when value >
        // (UINT64_MAX - digit) / base, so a 21-digit decimal text fails here instead of wrapping.
        if (value > (std::numeric_limits<uint64_t>::max() - uint64_t(digit)) / uint64_t(base))
            return std::nullopt;
        value = value * uint64_t(base) + uint64_t(digit);
    }
    if (base == 10) {
        if (!negative && value > uint64_t(INT64_MAX))
            return std::nullopt;
        // The negative side allows one more than INT64_MAX, so "-9223372036854775808" passes and 0
        // - value, done in unsigned arithmetic, gives INT64_MIN.
        if (negative && value > uint64_t(INT64_MAX) + 1)
            return std::nullopt;
        return negative ? int64_t(0 - value) : int64_t(value);
    }
    // Hex texts name bit patterns: $FFFFFFFF is -1 as a 32-bit value, kept as its 64-bit pattern.
    return negative ? int64_t(0 - value) : int64_t(value);
}

std::optional<int32_t> TryStrToInt(const QString& s)
{
    const auto v = TryStrToInt64(s);
    if (!v)
        return std::nullopt;
    if (*v >= INT32_MIN && *v <= INT32_MAX)
        return int32_t(*v);
    // Hex patterns of 32 bits ($80000000..$FFFFFFFF) wrap as the class library's Integer does.
    const QString t = Trim(s);
    // The prefix test on the trimmed text tells hex from decimal: "$FFFFFFFF" and "4294967295"
    // both give 4294967295 from TryStrToInt64, but only the hex one returns -1 here; the decimal
    // one answers nothing.
    if (*v > INT32_MAX && *v <= int64_t(UINT32_MAX) && (t.contains('$') || t.contains('x') || t.contains('X')))
        return int32_t(uint32_t(*v));
    return std::nullopt;
}

int32_t StrToInt(const QString& s)
{
    const auto v = TryStrToInt(s);
    if (!v)
        throw EConvertError(QString("'%1' is not a valid integer value").arg(s));
    return *v;
}

int64_t StrToInt64(const QString& s)
{
    const auto v = TryStrToInt64(s);
    if (!v)
        throw EConvertError(QString("'%1' is not a valid integer value").arg(s));
    return *v;
}

// Any text TryStrToInt rejects, an empty one included, answers def.
int32_t StrToIntDef(const QString& s, int32_t def) { return TryStrToInt(s).value_or(def); }

QString IntToStr(int64_t v) { return QString::number(v); }

// Digits is a minimum width: IntToHex(255, 4) gives "00FF", and a value needing more digits is not
// cut.
QString IntToHex(uint64_t v, int digits) { return QString("%1").arg(v, digits, 16, QChar('0')).toUpper(); }

std::optional<double> TryStrToFloat(const QString& text)
{
    const QString s = Trim(text);
    if (s.isEmpty())
        return std::nullopt;
    bool ok = false;
    // The C locale keeps '.' as the separator whatever the system locale is; results that are not
    // finite are refused as well.
    const double d = QLocale::c().toDouble(s, &ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

double StrToFloat(const QString& s)
{
    const auto v = TryStrToFloat(s);
    if (!v)
        throw EConvertError(QString("'%1' is not a valid floating point value").arg(s));
    return *v;
}

QString FloatToStr(double v)
{
    // 15 significant digits, as the class library's default float text; no exponent for
    // ordinary magnitudes, C locale.
    if (v == 0)
        return "0";
    QString s = QString::number(v, 'g', 15);
    if (s.contains('e')) {
        const double a = std::fabs(v);
        // Only exponent forms of ordinary magnitudes are redone in fixed notation with 15
        // significant digits: 1e-5 gives "1e-05" from 'g', then 15 - (-5) - 1 = 19 decimals, and
        // the zero trimming below leaves "0.00001".
        if (a >= 1e-5 && a < 1e15)
            s = QString::number(v, 'f', 15 - int(std::floor(std::log10(a))) - 1);
        if (s.contains('.')) {
            while (s.endsWith('0'))
                s.chop(1);
            if (s.endsWith('.'))
                s.chop(1);
        }
    }
    return s;
}

QString Trim(const QString& s)
{
    int b = 0, e = int(s.size());
    // Every character up to and including space counts, so control characters and NUL are trimmed
    // too.
    while (b < e && s[b].unicode() <= ' ')
        ++b;
    while (e > b && s[e - 1].unicode() <= ' ')
        --e;
    return s.mid(b, e - b);
}

QString TrimLeft(const QString& s)
{
    int b = 0;
    while (b < s.size() && s[b].unicode() <= ' ')
        ++b;
    return s.mid(b);
}

QString TrimRight(const QString& s)
{
    int e = int(s.size());
    while (e > 0 && s[e - 1].unicode() <= ' ')
        --e;
    return s.left(e);
}

bool IsValidIdent(const QString& s)
{
    if (s.isEmpty())
        return false;
    for (int i = 0; i < s.size(); ++i) {
        const ushort c = s[i].unicode();
        const bool alpha = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
        const bool digit = c >= '0' && c <= '9';
        if (!(alpha || (i > 0 && digit)))
            return false;
    }
    return true;
}

// Under the default rounding mode nearbyint rounds halves to even: 2.5 gives 2 and 3.5 gives 4.
int64_t Round(double v) { return int64_t(std::nearbyint(v)); }

QString Format(const QString& pattern, const QVariantList& args)
{
    QString out;
    int arg = 0;
    // Hands out the arguments in order; a pattern asking for more than there are raises
    // EConvertError.
    auto next = [&]() -> const QVariant& {
        if (arg >= args.size())
            throw EConvertError(QString("Format '%1' invalid or incompatible with argument").arg(pattern));
        return args[arg++];
    };
    for (int i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c != '%') {
            out += c;
            continue;
        }
        // A lone '%' at the end of the pattern is an error.
        if (++i >= pattern.size())
            throw EConvertError(QString("Format '%1' invalid or incompatible with argument").arg(pattern));
        if (pattern[i] == '%') {
            out += '%';
            continue;
        }
        int precision = -1;
        // Only a precision is read: "%.3f" takes 3 decimals and "%.f" reads 0; a width such as
        // "%5d" leaves '5' as the letter, which the default case refuses.
        if (pattern[i] == '.') {
            int j = i + 1;
            while (j < pattern.size() && pattern[j].isDigit())
                ++j;
            precision = pattern.mid(i + 1, j - i - 1).toInt();
            i = j;
        }
        if (i >= pattern.size())
            throw EConvertError(QString("Format '%1' invalid or incompatible with argument").arg(pattern));
        const QVariant& v = next();
        bool ok = true;
        // Letter case is ignored, so "%D" works as "%d"; a precision given with %s, %d or %x is
        // read but has no effect.
        switch (pattern[i].toLower().unicode()) {
        case 's':
            out += v.toString();
            break;
        case 'd':
            // Ok turns false when the QVariant does not convert, for example text "abc" for %d,
            // and the check after the switch raises.
            out += QString::number(v.toLongLong(&ok));
            break;
        case 'x':
            out += QString::number(v.toULongLong(&ok), 16).toUpper();
            break;
        case 'f': {
            const double d = v.toDouble(&ok);
            // Without a precision %f prints two decimals: 3.14159 gives "3.14".
            out += QString::number(d, 'f', precision < 0 ? 2 : precision);
            break;
        }
        default:
            ok = false;
        }
        if (!ok)
            throw EConvertError(QString("Format '%1' invalid or incompatible with argument").arg(pattern));
    }
    return out;
}

namespace {

// Code points of Windows-1252 bytes 0x80..0x9F; 0 marks the five unassigned bytes.
constexpr std::array<char16_t, 32> Cp1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Answers the Windows-1252 byte for a UTF-16 code unit, or -1 when the code page has none; ToAnsi
// turns -1 into '?' and IsAnsiRepresentable into false.
int AnsiByte(char16_t u)
{
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    // The five bytes the code page leaves unassigned read as the code points of their value.
    if (u < 0xA0 && Cp1252High[u - 0x80] == 0)
        return u;
    // A linear search of the table finds the byte whose code point this is; the value of an
    // assigned byte, such as U+0080, has no byte and answers -1.
    for (int i = 0; i < 32; ++i)
        if (Cp1252High[size_t(i)] == u && u != 0)
            return 0x80 + i;
    return -1;
}

} // namespace

QByteArray ToAnsi(const QString& s)
{
    QByteArray out;
    // Each character becomes one byte, so the reservation is exact.
    out.reserve(s.size());
    for (QChar c : s) {
        const int b = AnsiByte(c.unicode());
        out.append(char(b < 0 ? '?' : b));
    }
    return out;
}

QString FromAnsi(QByteArrayView bytes)
{
    // Bytes below 0x80 and from 0xA0 are the code points of the same value: a bulk conversion
    // takes them all, and only the code page's own 0x80..0x9F are looked up after it.
    QString out = QString::fromLatin1(bytes);
    // FromLatin1 gives one UTF-16 unit per byte, so byte i and out[i] line up, which the writes to
    // text[i] rely on.
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
    const qsizetype n = bytes.size();
    // The writable pointer is fetched only once a byte in 0x80..0x9F is found.
    char16_t* text = nullptr;
    const auto mend = [&](qsizetype from, qsizetype to) {
        for (qsizetype i = from; i < to; ++i)
            if (p[i] >= 0x80 && p[i] < 0xA0) {
                if (!text)
                    text = reinterpret_cast<char16_t*>(out.data());
                // Unassigned bytes keep the code point fromLatin1 already gave them.
                if (const char16_t u = Cp1252High[p[i] - 0x80])
                    text[i] = u;
            }
    };
    // Eight bytes at a time, looking closer only where one has its high bit set.
    qsizetype i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t word;
        std::memcpy(&word, p + i, 8);
        // The mask catches the high bit of any of the eight bytes; bytes from 0xA0 set it too, so
        // mend still tests each byte.
        if (word & 0x8080808080808080u)
            mend(i, i + 8);
    }
    // The last bytes, fewer than eight, are mended one by one.
    mend(i, n);
    return out;
}

TByteOrderMark ByteOrderMarkOf(QByteArrayView bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return TByteOrderMark::Utf8;
    if (bytes.startsWith("\xFF\xFE"))
        return TByteOrderMark::Utf16LE;
    if (bytes.startsWith("\xFE\xFF"))
        return TByteOrderMark::Utf16BE;
    return TByteOrderMark::None;
}

qsizetype ByteOrderMarkLength(TByteOrderMark mark)
{
    switch (mark) {
    case TByteOrderMark::None: return 0;
    case TByteOrderMark::Utf8: return 3;
    case TByteOrderMark::Utf16LE:
    case TByteOrderMark::Utf16BE: return 2;
    }
    // Reached only for a value outside the enum's four.
    return 0;
}

std::optional<QString> DecodeByteOrderMark(const QByteArray& bytes)
{
    const TByteOrderMark mark = ByteOrderMarkOf(bytes);
    if (mark == TByteOrderMark::None)
        return std::nullopt;
    if (mark == TByteOrderMark::Utf8)
        return QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
    // Whole code units only: a last odd byte is dropped.
    const qsizetype units = (bytes.size() - 2) / 2;
    QString text(units, Qt::Uninitialized);
    auto* d = reinterpret_cast<char16_t*>(text.data());
    if (mark == TByteOrderMark::Utf16LE)
        qFromLittleEndian<char16_t>(bytes.constData() + 2, units, d);
    else
        qFromBigEndian<char16_t>(bytes.constData() + 2, units, d);
    return text;
}

QString DecodeText(const QByteArray& bytes)
{
    // A mark always wins; only text without one is read as Windows-1252.
    if (auto text = DecodeByteOrderMark(bytes))
        return *text;
    return FromAnsi(bytes);
}

bool IsAnsiRepresentable(const QString& s)
{
    for (QChar c : s)
        if (AnsiByte(c.unicode()) < 0)
            return false;
    return true;
}

} // namespace SysUtils
