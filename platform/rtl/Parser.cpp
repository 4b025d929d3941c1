/*
 * Turns text into tokens one at a time. NextToken skips blanks, then reads an identifier, a quoted
 * or coded string, a decimal or $-hex integer, a float, or one ASCII character whose code is
 * itself the token value. Each call resets the token fields and records the token's line for error
 * messages. Stream text is decoded once before the first token. HexToBinary reads a braced hex
 * block straight from the text.
 */
#include "rtl/Parser.h"

#include <QStringDecoder>
#include <charconv>

namespace {

bool IsIdentStart(QChar c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsIdentChar(QChar c) { return IsIdentStart(c) || (c >= '0' && c <= '9'); }
bool IsDigit(QChar c) { return c >= '0' && c <= '9'; }
int HexValue(QChar c)
{
    if (c >= '0' && c <= '9')
        return c.unicode() - '0';
    if (c >= 'A' && c <= 'F')
        return c.unicode() - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c.unicode() - 'a' + 10;
    return -1;
}

} // namespace

QString TParser::DecodeText(const QByteArray& bytes)
{
    // A byte order mark wins. Otherwise the bytes must be valid UTF-8 throughout, and any invalid
    // sequence makes the whole text be read as ANSI.
    if (auto text = SysUtils::DecodeByteOrderMark(bytes))
        return *text;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return SysUtils::FromAnsi(bytes);
}

TParser::TParser(const QString& text) : FText(text) { NextToken(); }

TParser::TParser(TStream& stream) : FText(DecodeText(stream.ReadToEnd())) { NextToken(); }

QChar TParser::Peek(qsizetype ahead) const
{
    const qsizetype i = FPos + ahead;
    // Past the end a zero character is answered, which none of the character tests accept, so
    // every scanning loop stops there.
    return i < FText.size() ? FText[i] : QChar(0);
}

void TParser::Error(const QString& message) const
{
    throw EParserError(QString("%1 on line %2").arg(message).arg(FTokenLine));
}

bool TParser::TokenSymbolIs(const QString& symbol) const
{
    return FToken == toSymbol && SysUtils::SameText(FTokenString, symbol);
}

void TParser::CheckToken(int token) const
{
    if (FToken == token)
        return;
    // Error always raises, so no case falls through. Any other token is shown as its character, as
    // in '{' expected.
    switch (token) {
    case toSymbol: Error("Identifier expected");
    case toString: Error("String expected");
    case toInteger:
    case toFloat: Error("Number expected");
    default: Error(QString("'%1' expected").arg(QChar(char16_t(token))));
    }
}

void TParser::CheckTokenSymbol(const QString& symbol) const
{
    if (!TokenSymbolIs(symbol))
        Error(QString("'%1' expected").arg(symbol));
}

void TParser::SkipBlanks()
{
    // Every character up to and including space is blank, control characters included. Only line
    // feeds advance the line count.
    while (FPos < FText.size() && FText[FPos] <= ' ') {
        if (FText[FPos] == '\n')
            ++FLine;
        ++FPos;
    }
}

int TParser::NextToken()
{
    SkipBlanks();
    FTokenLine = FLine;
    FTokenString.clear();
    FTokenInt = 0;
    FTokenFloat = 0;
    FFloatType = 0;
    if (FPos >= FText.size()) {
        FToken = toEOF;
        return FToken;
    }
    const QChar c = FText[FPos];
    if (IsIdentStart(c)) {
        const qsizetype start = FPos;
        while (IsIdentChar(Peek()))
            ++FPos;
        FTokenString = FText.mid(start, FPos - start);
        FToken = toSymbol;
    } else if (c == '\'' || c == '#') {
        ReadString();
    } else if (IsDigit(c) || c == '$' || (c == '-' && (IsDigit(Peek(1)) || Peek(1) == '$'))) {
        ReadNumber();
    } else if (c.unicode() < 128) {
        ++FPos;
        FToken = c.unicode();
    } else {
        Error(QString("Invalid character #%1").arg(c.unicode()));
    }
    return FToken;
}

void TParser::ReadString()
{
    QString value;
    // Quoted parts and #codes that follow each other directly join into one string, so 'It''s'#65
    // reads as It's followed by A. A quoted part cannot cross a line.
    for (;;) {
        const QChar c = Peek();
        if (c == '\'') {
            ++FPos;
            for (;;) {
                if (FPos >= FText.size() || FText[FPos] == '\n' || FText[FPos] == '\r')
                    Error("Unterminated string");
                const QChar d = FText[FPos++];
                if (d == '\'') {
                    if (Peek() != '\'')
                        break;
                    ++FPos;
                }
                value += d;
            }
        } else if (c == '#') {
            ++FPos;
            uint32_t code = 0;
            int digits = 0;
            if (Peek() == '$') {
                ++FPos;
                while (HexValue(Peek()) >= 0 && code <= 0xFFFF) {
                    code = code * 16 + uint32_t(HexValue(Peek()));
                    ++FPos;
                    ++digits;
                }
            } else {
                while (IsDigit(Peek()) && code <= 0xFFFF) {
                    code = code * 10 + uint32_t(Peek().unicode() - '0');
                    ++FPos;
                    ++digits;
                }
            }
            // Digits stop being read once the code passes 0xFFFF. So #70000 stops after its last
            // digit with 70000 and raises here, and no run of digits can overflow.
            if (digits == 0 || code > 0xFFFF)
                Error("Invalid character code");
            value += QChar(char16_t(code));
        } else {
            break;
        }
    }
    FTokenString = value;
    FToken = toString;
}

void TParser::ReadNumber()
{
    const qsizetype start = FPos;
    bool negative = false;
    if (Peek() == '-') {
        negative = true;
        ++FPos;
    }
    if (Peek() == '$') {
        ++FPos;
        uint64_t v = 0;
        int digits = 0;
        while (HexValue(Peek()) >= 0) {
            // Testing the top four bits before multiplying keeps v * 16 from wrapping.
            if (v >> 60)
                Error("Integer overflow");
            v = v * 16 + uint64_t(HexValue(Peek()));
            ++FPos;
            ++digits;
        }
        if (digits == 0)
            Error("Number expected");
        // The negative side allows one more, so -$8000000000000000 yields INT64_MIN through the
        // unsigned negation below.
        if (!negative && v > uint64_t(INT64_MAX))
            Error("Integer overflow");
        if (negative && v > uint64_t(INT64_MAX) + 1)
            Error("Integer overflow");
        FTokenInt = negative ? int64_t(0 - v) : int64_t(v);
        FTokenString = FText.mid(start, FPos - start);
        FToken = toInteger;
        return;
    }
    bool isFloat = false;
    while (IsDigit(Peek()))
        ++FPos;
    // A fraction needs a digit after the dot, so in 1..5 the number is 1. An exponent needs a
    // digit, optionally after a sign, which FPos += 2 steps over together with the e.
    if (Peek() == '.' && IsDigit(Peek(1))) {
        isFloat = true;
        ++FPos;
        while (IsDigit(Peek()))
            ++FPos;
    }
    if ((Peek() == 'e' || Peek() == 'E') &&
        (IsDigit(Peek(1)) || ((Peek(1) == '+' || Peek(1) == '-') && IsDigit(Peek(2))))) {
        isFloat = true;
        FPos += 2;
        while (IsDigit(Peek()))
            ++FPos;
    }
    FTokenString = FText.mid(start, FPos - start);
    const QByteArray ascii = FTokenString.toLatin1();
    const char* first = ascii.constData();
    const char* last = first + ascii.size();
    // A d or D suffix makes even 5d a float, 5.0 with FFloatType 'd'. The suffix is consumed after
    // the text is taken, so it is not part of FTokenString.
    if (isFloat || Peek() == 'd' || Peek() == 'D') {
        double v = 0;
        const auto r = std::from_chars(first, last, v);
        if (r.ec != std::errc() || r.ptr != last)
            Error(QString("Invalid floating point number %1").arg(FTokenString));
        FTokenFloat = v;
        if (Peek() == 'd' || Peek() == 'D') {
            FFloatType = 'd';
            ++FPos;
        }
        FToken = toFloat;
        return;
    }
    int64_t v = 0;
    const auto r = std::from_chars(first, last, v);
    if (r.ec != std::errc() || r.ptr != last)
        Error(QString("Integer overflow: %1").arg(FTokenString));
    FTokenInt = v;
    FToken = toInteger;
}

QByteArray TParser::HexToBinary()
{
    // With '{' as the current token, FPos already sits just after the brace, so the block is read
    // character by character.
    CheckToken('{');
    QByteArray bytes;
    int high = -1;
    for (;;) {
        SkipBlanks();
        FTokenLine = FLine;
        if (FPos >= FText.size())
            Error("'}' expected");
        const QChar c = FText[FPos++];
        if (c == '}')
            break;
        const int v = HexValue(c);
        if (v < 0)
            Error("Invalid binary value");
        // Digits pair up high nibble first, and blanks may fall anywhere, even inside a pair, so {
        // 0A F F } gives the bytes 0x0A and 0xFF. An odd count raises below.
        if (high < 0) {
            high = v;
        } else {
            bytes.append(char((high << 4) | v));
            high = -1;
        }
    }
    if (high >= 0)
        Error("Invalid binary value");
    NextToken();
    return bytes;
}
