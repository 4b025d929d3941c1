#include "fmx/StyleStreaming.h"

#include "rtl/Streaming.h"
#include "rtl/SysUtils.h"

namespace {

TSupportedPlatformHook& Hook()
{
    static TSupportedPlatformHook hook;
    return hook;
}

bool IsBlank(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() == 0 || c.unicode() > ' ')
            return false;
    return true;
}

// The first word of the text after blanks: "object" makes it the text form.
bool StartsWithObject(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i].unicode() > 0 && text[i].unicode() <= ' ')
        ++i;
    qsizetype j = i;
    while (j < text.size() && ((text[j] >= 'A' && text[j] <= 'Z') || (text[j] >= 'a' && text[j] <= 'z')))
        ++j;
    const QString word = text.mid(i, j - i);
    return SysUtils::SameText(word, "object") || SysUtils::SameText(word, "inherited") || SysUtils::SameText(word, "inline");
}

} // namespace

std::unique_ptr<TFmxObject> TStyleStreaming::LoadFromStream(TStream& stream, TStyleReadMode mode)
{
    QString text;
    {
        // The bytes go once decoded, before the tree takes its memory.
        const QByteArray bytes = stream.ReadToEnd();
        if (bytes.startsWith("TPF0")) {
            // The binary component form, read by the component reader into the text form.
            try {
                text = ObjectBinaryToText(bytes);
            } catch (const Exception& e) {
                throw EReadError("The binary style is damaged: " + e.Message());
            }
        } else {
            text = DecodeStyleText(bytes);
        }
    }
    if (IsBlank(text))
        throw EReadError("The style stream is empty");
    if (!StartsWithObject(text))
        return nullptr;
    std::unique_ptr<TFmxObject> root = ParseStyleText(text, mode);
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
