#include "fmx-export/StyleSaveStep.h"

#include <cstdio>

namespace {

void SayErrorReadingStyle()
{
    std::fputs("Error reading style\r\n", stdout);
    std::fflush(stdout);
}

} // namespace

bool AcceptAnyPlatform(const QString&)
{
    return true;
}

std::unique_ptr<TFmxObject> LoadStyleAnyPlatform(TStream& Stream)
{
    TStyleStreaming::SetSupportedPlatformHook(AcceptAnyPlatform);
    return TStyleStreaming::LoadFromStream(Stream);
}

bool SaveFireMonkeyStyle(const TStringList& Lines, TStream& Stream)
{
    std::unique_ptr<TFmxObject> style;
    try {
        // UTF-8 after its byte-order mark, so that every character of a name reaches the
        // parser as it was written; the writer then gives those outside ASCII as #nnnn codes.
        TStringStream text(QString(), TStringStream::Encoding::UTF8);
        QString all;
        for (const QString& line : Lines.Items())
            all += line + QStringLiteral("\r\n");
        text.WriteBytes(QByteArrayLiteral("\xEF\xBB\xBF"));
        text.WriteString(all);
        text.SetPosition(0);
        style = LoadStyleAnyPlatform(text);
    } catch (...) {
        SayErrorReadingStyle();
        return false;
    }
    if (!style)
        return false;
    try {
        TStyleStreaming::SaveToStream(*style, Stream, TStyleFormat::Text);
    } catch (const EStreamError&) {
        // The target's own failure (a full disk, a file-size limit) is no fault of the style:
        // it goes to the caller with the stream's message, which names the file and the reason.
        throw;
    } catch (...) {
        SayErrorReadingStyle();
        return false;
    }
    return true;
}
