// Fuzz entry point of the style text reader: any bytes either load or raise one of the run-time
// library's exceptions; a loaded style written out and read again gives the same tree and the
// same text. Read from their bytes, the bytes give the same tree (or the same error, and the
// same skipped lines) as their decoded text.
#include "fmx/StyleStreaming.h"

#include <cstdint>
#include <cstdlib>

namespace {

struct Outcome {
    std::unique_ptr<TFmxObject> Tree;
    QString Error;
    QStringList Skipped;
};

template <typename Parse>
Outcome Read(Parse parse)
{
    Outcome o;
    try {
        o.Tree = parse(o.Skipped);
    } catch (const Exception& e) {
        o.Error = e.Message();
    }
    return o;
}

bool Same(const Outcome& a, const Outcome& b)
{
    if (a.Error != b.Error || a.Skipped != b.Skipped || bool(a.Tree) != bool(b.Tree))
        return false;
    return !a.Tree || (a.Tree->Equals(*b.Tree) && WriteStyleText(*a.Tree) == WriteStyleText(*b.Tree));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const Outcome fromBytes = Read([&](QStringList& skipped) { return ParseStyleBytes(bytes, TStyleReadMode::Lenient, &skipped); });
    const Outcome fromText = Read([&](QStringList& skipped) {
        return ParseStyleText(DecodeStyleText(bytes), TStyleReadMode::Lenient, &skipped);
    });
    if (!Same(fromBytes, fromText) || StyleTextStartOf(bytes) != StyleTextStartOf(DecodeStyleText(bytes)))
        std::abort();

    TStyleStreaming::SetSupportedPlatformHook([](const QString&) { return true; });
    TMemoryStream stream(bytes);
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
