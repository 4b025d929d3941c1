// Exceptions and text helpers of the run-time library.
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <exception>
#include <optional>

// Base of every error the run-time library raises. Message() is the user-facing text.
class Exception : public std::exception {
public:
    explicit Exception(QString message) : FMessage(std::move(message)), FUtf8(FMessage.toUtf8()) {}
    const QString& Message() const { return FMessage; }
    const char* what() const noexcept override { return FUtf8.constData(); }

private:
    QString FMessage;
    QByteArray FUtf8;
};

#define RTL_EXCEPTION(Name, Base)                                                                  \
    class Name : public Base {                                                                     \
    public:                                                                                        \
        using Base::Base;                                                                          \
    };

RTL_EXCEPTION(EConvertError, Exception)       // text that is not a number, colour, identifier ...
RTL_EXCEPTION(EStreamError, Exception)        // stream operations
RTL_EXCEPTION(EFOpenError, EStreamError)      // a file that cannot be opened
RTL_EXCEPTION(EFCreateError, EStreamError)    // a file that cannot be created
RTL_EXCEPTION(EWriteError, EStreamError)      // a short write
RTL_EXCEPTION(EFilerError, EStreamError)      // component streaming
RTL_EXCEPTION(EReadError, EFilerError)        // a short read or malformed stream data
RTL_EXCEPTION(EClassNotFound, EFilerError)    // a class name the reader does not know
RTL_EXCEPTION(EParserError, Exception)        // text form of components
RTL_EXCEPTION(EZLibError, Exception)          // zlib
RTL_EXCEPTION(EZCompressionError, EZLibError)
RTL_EXCEPTION(EZDecompressionError, EZLibError)
RTL_EXCEPTION(EComponentError, Exception)     // component names
RTL_EXCEPTION(EInvalidOperation, Exception)
RTL_EXCEPTION(EListError, Exception)          // list index out of bounds
RTL_EXCEPTION(EPropertyError, Exception)      // published properties

#undef RTL_EXCEPTION

namespace SysUtils {

// ASCII-only case-insensitive comparison, as the class library's SameText/CompareText.
int CompareText(const QString& a, const QString& b);
bool SameText(const QString& a, const QString& b);
QString UpperCase(const QString& s); // ASCII letters only
QString LowerCase(const QString& s); // ASCII letters only

// Integer syntax of the class library: optional sign, decimal, or hex after '$', '0x' or '0X'.
std::optional<int64_t> TryStrToInt64(const QString& s);
std::optional<int32_t> TryStrToInt(const QString& s);
int32_t StrToInt(const QString& s);     // raises EConvertError
int64_t StrToInt64(const QString& s);   // raises EConvertError
int32_t StrToIntDef(const QString& s, int32_t def);
QString IntToStr(int64_t v);
QString IntToHex(uint64_t v, int digits); // upper case

// Floats in the C locale ('.' separator), shortest text that reads back the same value.
std::optional<double> TryStrToFloat(const QString& s);
double StrToFloat(const QString& s);    // raises EConvertError
QString FloatToStr(double v);

// Trim removes leading and trailing characters up to and including space (<= ' ').
QString Trim(const QString& s);
QString TrimLeft(const QString& s);
QString TrimRight(const QString& s);

bool IsValidIdent(const QString& s); // ASCII letter or '_' first, then letters, digits, '_'

// Banker's rounding, as the run-time library's Round.
int64_t Round(double v);

// Format with %s, %d, %x, %.Nf and %% (the patterns this system uses); arguments are
// taken in order. An argument the pattern cannot take raises EConvertError.
QString Format(const QString& pattern, const QVariantList& args);

// Windows-1252 code page, the system's 8-bit text. Characters without a code point become '?';
// the five unassigned bytes (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the code points of their
// value both ways, so every byte reads back as it was.
QByteArray ToAnsi(const QString& s);
QString FromAnsi(QByteArrayView bytes);
bool IsAnsiRepresentable(const QString& s);
// The encoding a byte-order mark at the start of Bytes announces; None without one.
enum class TByteOrderMark { None, Utf8, Utf16LE, Utf16BE };
TByteOrderMark ByteOrderMarkOf(QByteArrayView bytes);
qsizetype ByteOrderMarkLength(TByteOrderMark mark); // 3 for UTF-8, 2 for UTF-16, else 0
// The text after a UTF-8, UTF-16LE or UTF-16BE byte-order mark; nothing without a mark.
// Invalid UTF-8 reads as U+FFFD; a last odd byte of UTF-16 is dropped.
std::optional<QString> DecodeByteOrderMark(const QByteArray& bytes);
// Text with a byte-order mark as the mark says, else Windows-1252.
QString DecodeText(const QByteArray& bytes);

} // namespace SysUtils
