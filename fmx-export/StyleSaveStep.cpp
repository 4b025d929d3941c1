#include "fmx-export/StyleSaveStep.h"

#include <cstdio>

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
    try {
        TStringStream text(QString(), TStringStream::Encoding::ANSI);
        QString all;
        for (const QString& line : Lines.Items())
            all += line + QStringLiteral("\r\n");
        text.WriteString(all);
        text.SetPosition(0);
        const std::unique_ptr<TFmxObject> style = LoadStyleAnyPlatform(text);
        if (!style)
            return false;
        TStyleStreaming::SaveToStream(*style, Stream, TStyleFormat::Text);
        return true;
    } catch (...) {
        std::fputs("Error reading style\r\n", stdout);
        std::fflush(stdout);
        return false;
    }
}
