// The component text form of a FireMonkey style:
//
//   object TStyleContainer
//     object TLayout
//       StyleName = 'buttonstyle'
//       Margins.Rect = '(1,2,1,2)'
//       Fill.Gradient.Points = <
//         item
//           Color = claWhite
//         end>
//       Data.Path = {
//         0400000000000000...}
//     end
//   end
//
// Objects open with "object [Name:] TClass" and close with "end"; a property is a dotted
// path, "=" and a value: a number (a decimal one may end in the double suffix d), a quoted
// string ('' for a quote, #nn for a character code, + to continue on the next line), an
// identifier, a set [a, b], a list (a b), hexadecimal data between braces, or a collection
// < item ... end ... >.
#pragma once

#include "fmx/StyleObject.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <memory>

enum class TStyleReadMode {
    // Skips an object of an unknown class with all its children, a property its class does
    // not have and a value its property does not take; each is noted in Skipped.
    Lenient,
    // Raises EParserError for each of them, so that a writer of style text can check that
    // everything it wrote is understood.
    Strict,
};

// Parses Text whole. Syntax errors (and an empty text) raise EParserError with the line.
// Returns nullptr when the root object's class is unknown (lenient mode).
std::unique_ptr<TFmxObject> ParseStyleText(const QString& text, TStyleReadMode mode = TStyleReadMode::Lenient,
                                           QStringList* skipped = nullptr);

// Parses the bytes of a style text (as DecodeStyleText reads them) to the same tree, or the
// same error, as ParseStyleText(DecodeStyleText(bytes)). 8-bit text is read where it is, not
// widened whole: only strings holding other than ASCII are decoded.
std::unique_ptr<TFmxObject> ParseStyleBytes(QByteArrayView bytes, TStyleReadMode mode = TStyleReadMode::Lenient,
                                            QStringList* skipped = nullptr);

// How a text starts: blank (nothing but characters 1 to 32, or nothing), with the word that
// opens the text form ("object", "inherited" or "inline", case ignored), or otherwise.
enum class TStyleTextStart { Blank, Object, Other };
TStyleTextStart StyleTextStartOf(QStringView text);
TStyleTextStart StyleTextStartOf(QByteArrayView bytes); // the bytes as ParseStyleBytes reads them

// The tree in the text form, lines ending in CR LF, two blanks of indentation per level; each
// object's properties in its class's schema order, values equal to their defaults left out.
// Characters outside printable ASCII are written as #nn codes, so the text is ASCII.
QString WriteStyleText(const TFmxObject& root);

// Bytes of a style text: UTF-8 or UTF-16LE after their byte-order marks, else Windows-1252.
QString DecodeStyleText(const QByteArray& bytes);
