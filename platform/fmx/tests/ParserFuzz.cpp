// Fuzz entry point of the style text reader: any bytes either load or raise one of the run-time
// library's exceptions; a loaded style written out and read again gives the same tree and the
// same text.
#include "fmx/StyleStreaming.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TStyleStreaming::SetSupportedPlatformHook([](const QString&) { return true; });
    TMemoryStream stream(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    std::unique_ptr<TFmxObject> style;
    try {
        style = TStyleStreaming::LoadFromStream(stream);
    } catch (const Exception&) {
        return 0;
    }
    if (!style)
        return 0;
    const QString text = WriteStyleText(*style);
    const std::unique_ptr<TFmxObject> again = ParseStyleText(text, TStyleReadMode::Strict);
    if (!again || !again->Equals(*style) || WriteStyleText(*again) != text)
        std::abort();
    return 0;
}
