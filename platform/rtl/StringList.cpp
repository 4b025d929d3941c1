/*
 * Implements the TStringList methods: index-checked access to an ordered list of strings, search
 * with SysUtils::SameText, joining and splitting text on line breaks, and loading and saving
 * through streams or files. Index errors throw EListError. Loading hands the stream's bytes to
 * SysUtils::DecodeText. Saving writes a byte order mark before UTF-8 and UTF-16LE output.
 */
#include "rtl/StringList.h"

#include "rtl/Classes.h"


namespace {

[[noreturn]] void IndexError(int index)
{
    throw EListError(QString("List index out of bounds (%1)").arg(index));
}


} // namespace

const QString& TStringList::Strings(int index) const
{
    if (index < 0 || index >= Count())
        IndexError(index);
    return FItems.at(index);
}

void TStringList::SetStrings(int index, const QString& value)
{
    if (index < 0 || index >= Count())
        IndexError(index);
    FItems[index] = value;
}

int TStringList::Add(const QString& s)
{
    FItems.append(s);
    return Count() - 1;
}

void TStringList::Insert(int index, const QString& s)
{
    // Insert accepts index == Count() to append at the end, while Strings, SetStrings and Delete
    // require index < Count().
    if (index < 0 || index > Count())
        IndexError(index);
    FItems.insert(index, s);
}

void TStringList::Delete(int index)
{
    if (index < 0 || index >= Count())
        IndexError(index);
    FItems.removeAt(index);
}

int TStringList::IndexOf(const QString& s) const
{
    for (int i = 0; i < Count(); ++i)
        if (SysUtils::SameText(FItems.at(i), s))
            return i;
    return -1;
}

QString TStringList::Text() const
{
    QString text;
    // Every line, the last included, is followed by LineBreak, so ["a","b"] ends with a break.
    for (const QString& line : FItems) {
        text += line;
        text += LineBreak;
    }
    return text;
}

void TStringList::SetText(const QString& text)
{
    FItems.clear();
    qsizetype start = 0;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text[i];
        // CR, LF and CR LF each end one line, so "a\r\nb\n" gives ["a","b"] and "a\n\nb" gives
        // ["a","","b"].
        if (c == '\r' || c == '\n') {
            FItems.append(text.mid(start, i - start));
            i += (c == '\r' && i + 1 < n && text[i + 1] == '\n') ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    // This keeps a final line that has no break after it. A trailing break adds no empty item.
    if (start < n)
        FItems.append(text.mid(start));
}

void TStringList::LoadFromStream(TStream& stream)
{
    SetText(SysUtils::DecodeText(stream.ReadToEnd()));
}

void TStringList::SaveToStream(TStream& stream, TEncoding encoding) const
{
    const QString text = Text();
    switch (encoding) {
    case TEncoding::ANSI: stream.WriteBytes(SysUtils::ToAnsi(text)); break;
    case TEncoding::UTF8:
        stream.WriteBytes(QByteArray("\xEF\xBB\xBF"));
        stream.WriteBytes(text.toUtf8());
        break;
    case TEncoding::UTF16LE: {
        QByteArray bytes("\xFF\xFE");
        bytes.reserve(2 + text.size() * 2);
        // Each UTF-16 unit is written low byte first, then high byte.
        for (QChar c : text) {
            bytes.append(char(c.unicode() & 0xFF));
            bytes.append(char(c.unicode() >> 8));
        }
        stream.WriteBytes(bytes);
        break;
    }
    }
}

void TStringList::LoadFromFile(const QString& fileName)
{
    TFileStream f(fileName, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(f);
}

void TStringList::SaveToFile(const QString& fileName, TEncoding encoding) const
{
    TFileStream f(fileName, fmCreate);
    SaveToStream(f, encoding);
}
