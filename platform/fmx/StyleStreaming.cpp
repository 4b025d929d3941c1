#include "fmx/StyleStreaming.h"

#include "rtl/Streaming.h"
#include "rtl/SysUtils.h"

#include <algorithm>

namespace {

TSupportedPlatformHook& Hook()
{
    static TSupportedPlatformHook hook;
    return hook;
}

// Text is parsed when it starts as the text form does; blank text raises, other content
// is no style.
template <typename Text>
std::unique_ptr<TFmxObject> ParseWhenText(const Text& text, TStyleReadMode mode)
{
    switch (StyleTextStartOf(text)) {
    case TStyleTextStart::Blank: throw EReadError("The style stream is empty");
    case TStyleTextStart::Other: return nullptr;
    case TStyleTextStart::Object: break;
    }
    if constexpr (std::is_same_v<Text, QString>)
        return ParseStyleText(text, mode);
    else
        return ParseStyleBytes(text, mode);
}

} // namespace

std::unique_ptr<TFmxObject> TStyleStreaming::LoadFromStream(TStream& stream, TStyleReadMode mode)
{
    // A memory stream's bytes are read where they are; another stream's are read once.
    QByteArray held;
    QByteArrayView bytes;
    if (auto* memory = dynamic_cast<TMemoryStream*>(&stream)) {
        const int64_t at = std::clamp<int64_t>(memory->Position(), 0, memory->Size());
        bytes = QByteArrayView(memory->Data()).sliced(qsizetype(at));
        memory->Seek(0, TSeekOrigin::soEnd);
    } else {
        held = stream.ReadToEnd();
        bytes = held;
    }
    std::unique_ptr<TFmxObject> root;
    if (bytes.startsWith("TPF0")) {
        // The binary component form, read by the component reader into the text form.
        QString text;
        try {
            text = ObjectBinaryToText(QByteArray::fromRawData(bytes.data(), bytes.size()));
        } catch (const Exception& e) {
            throw EReadError("The binary style is damaged: " + e.Message());
        }
        held = QByteArray(); // the bytes go before the tree takes its memory
        root = ParseWhenText(text, mode);
    } else if (const SysUtils::TByteOrderMark mark = SysUtils::ByteOrderMarkOf(bytes);
               mark == SysUtils::TByteOrderMark::Utf16LE || mark == SysUtils::TByteOrderMark::Utf16BE) {
        const QString text = DecodeStyleText(QByteArray::fromRawData(bytes.data(), bytes.size()));
        held = QByteArray();
        root = ParseWhenText(text, mode);
    } else {
        // 8-bit text is parsed where it is.
        root = ParseWhenText(bytes, mode);
    }
    if (root)
        if (const TFmxObject* description = root->FindByClass("TStyleDescription")) {
            const QString target = description->GetString("PlatformTarget");
            if (!target.isEmpty() && !IsSupportedPlatformTarget(target))
                throw EFilerError(QString("The style is made for another platform (%1)").arg(target));
        }
    return root;
}

void TStyleStreaming::SaveToStream(const TFmxObject& style, TStream& stream, TStyleFormat format)
{
    if (format != TStyleFormat::Text)
        throw EStreamError("Only the text style format can be written");
    stream.WriteBytes(WriteStyleText(style).toLatin1());
}

void TStyleStreaming::SetSupportedPlatformHook(TSupportedPlatformHook hook)
{
    Hook() = std::move(hook);
}

bool TStyleStreaming::IsSupportedPlatformTarget(const QString& platformTarget)
{
    if (Hook())
        return Hook()(platformTarget);
    return platformTarget.isEmpty() || SysUtils::UpperCase(platformTarget).contains("[MSWINDOWS]");
}
