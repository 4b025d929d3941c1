#include "rtl/StringList.h"

#include "rtl/Classes.h"


namespace {

[[noreturn]] void IndexError(int index)
{
    throw EListError(QString("List index out of bounds (%1)").arg(index));
}

// Everything from the stream's position to its end; streams of unknown size are read
// until they give no more.
QByteArray ReadRest(TStream& stream)
{
    const int64_t left = stream.Remaining();
    if (left >= 0)
        return stream.ReadBytes(left);
    QByteArray bytes;
    char buffer[65536];
    for (;;) {
        const int64_t n = stream.Read(buffer, sizeof buffer);
        if (n <= 0)
            break;
        if (bytes.size() + n > INT32_MAX)
            throw EReadError("Stream read error");
        bytes.append(buffer, qsizetype(n));
    }
    return bytes;
}

QString FromUtf16(const QByteArray& bytes, qsizetype from, bool bigEndian)
{
    const qsizetype units = (bytes.size() - from) / 2;
    QString text(units, Qt::Uninitialized);
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.constData() + from);
    for (qsizetype i = 0; i < units; ++i) {
        const uint8_t a = p[2 * i], b = p[2 * i + 1];
        text[i] = QChar(char16_t(bigEndian ? (a << 8) | b : (b << 8) | a));
    }
    return text;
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
        if (c == '\r' || c == '\n') {
            FItems.append(text.mid(start, i - start));
            i += (c == '\r' && i + 1 < n && text[i + 1] == '\n') ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    if (start < n)
        FItems.append(text.mid(start));
}

void TStringList::LoadFromStream(TStream& stream)
{
    const QByteArray bytes = ReadRest(stream);
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        SetText(QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3));
    } else if (bytes.startsWith("\xFF\xFE")) {
        SetText(FromUtf16(bytes, 2, false));
    } else if (bytes.startsWith("\xFE\xFF")) {
        SetText(FromUtf16(bytes, 2, true));
    } else {
        SetText(SysUtils::FromAnsi(bytes));
    }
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
