// The tokenizer of the text form of components: symbols, quoted strings with #nn character
// codes, integers (decimal or $hex), floats with an optional type suffix, and single
// characters. Errors raise EParserError with the line number.
#pragma once

#include "rtl/Classes.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

class TParser {
public:
    enum : int { toEOF = 0, toSymbol = 1, toString = 2, toInteger = 3, toFloat = 4 };

    explicit TParser(const QString& text);
    // Reads the rest of Stream as text: UTF-8 (byte-order mark optional), UTF-16LE after its
    // byte-order mark, else Windows-1252 when the bytes are not UTF-8.
    explicit TParser(TStream& stream);

    // The current token: one of the to* values above or a character code ('=', '(', ...).
    int Token() const { return FToken; }
    int NextToken();
    // Symbol and number tokens: their text; string tokens: the decoded value.
    const QString& TokenString() const { return FTokenString; }
    int64_t TokenInt() const { return FTokenInt; }
    double TokenFloat() const { return FTokenFloat; }
    // The suffix letter of a float token ('d' for a double), else 0.
    char FloatType() const { return FFloatType; }
    int SourceLine() const { return FTokenLine; }

    bool TokenSymbolIs(const QString& symbol) const; // case ignored
    void CheckToken(int token) const;
    void CheckTokenSymbol(const QString& symbol) const;
    [[noreturn]] void Error(const QString& message) const;

    // With the current token '{': reads hexadecimal digit pairs (white space ignored) up to
    // '}', moves to the token after it and answers the bytes.
    QByteArray HexToBinary();

    static QString DecodeText(const QByteArray& bytes);

private:
    QChar Peek(qsizetype ahead = 0) const;
    void SkipBlanks();
    void ReadNumber();
    void ReadString();

    QString FText;
    qsizetype FPos = 0;
    int FLine = 1;
    int FTokenLine = 1;
    int FToken = toEOF;
    QString FTokenString;
    int64_t FTokenInt = 0;
    double FTokenFloat = 0;
    char FFloatType = 0;
};
