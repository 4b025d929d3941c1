// An ordered list of strings with the class library's text form: each line followed by
// CR LF; 8-bit text in Windows-1252, or UTF-8/UTF-16 when a byte-order mark says so.
#pragma once

#include <QString>
#include <QStringList>

class TStream;

class TStringList {
public:
    enum class TEncoding { ANSI, UTF8, UTF16LE };

    int Count() const { return int(FItems.size()); }
    const QString& operator[](int index) const { return Strings(index); }
    const QString& Strings(int index) const; // raises EListError out of range
    void SetStrings(int index, const QString& value);
    int Add(const QString& s);
    void Insert(int index, const QString& s);
    void Delete(int index);
    void Clear() { FItems.clear(); }
    int IndexOf(const QString& s) const; // case ignored (ASCII)
    const QStringList& Items() const { return FItems; }

    // Lines each followed by the line break ("\r\n" unless changed).
    QString Text() const;
    // Splits at CR LF, LF or CR; a final line break adds no empty line.
    void SetText(const QString& text);
    QString LineBreak = "\r\n";

    // Without a byte-order mark the bytes are Windows-1252 (no mark is written for ANSI).
    void LoadFromStream(TStream& stream);
    void SaveToStream(TStream& stream, TEncoding encoding = TEncoding::ANSI) const;
    void LoadFromFile(const QString& fileName);
    void SaveToFile(const QString& fileName, TEncoding encoding = TEncoding::ANSI) const;

    friend bool operator==(const TStringList& a, const TStringList& b) { return a.FItems == b.FItems; }

private:
    QStringList FItems;
};
