// The style streaming of FireMonkey: loads a style from a stream into a tree of style
// objects and saves such a tree in the text form. A process-wide hook decides which target
// platforms a loaded style may be made for.
#pragma once

#include "fmx/StyleText.h"
#include "rtl/Classes.h"

#include <functional>
#include <memory>

enum class TStyleFormat { Indexed, Binary, Text };

// Answers whether a style made for PlatformTarget (a text such as "[IOS]") may be loaded.
using TSupportedPlatformHook = std::function<bool(const QString& platformTarget)>;

class TStyleStreaming {
public:
    // Reads a style from the stream's position to its end: the text form (Windows-1252, or
    // UTF-8/UTF-16LE after a byte-order mark) or the binary component form ("TPF0", read by
    // the component reader), parsed whole in the given mode. Returns the root object (the
    // caller owns it), or nullptr for content that is neither form or whose root class is
    // unknown. Raises EReadError for an empty stream and for damaged binary data ("The binary
    // style is damaged: <reason>"), EParserError for a syntax error and EFilerError when the
    // platform test refuses the style's TStyleDescription.PlatformTarget.
    static std::unique_ptr<TFmxObject> LoadFromStream(TStream& stream, TStyleReadMode mode = TStyleReadMode::Lenient);

    // Writes Style and all its children in the text form (ASCII, CR LF). Only
    // TStyleFormat::Text is written; the other formats raise EStreamError.
    static void SaveToStream(const TFmxObject& style, TStream& stream, TStyleFormat format = TStyleFormat::Text);

    // Installs Hook for the whole process, replacing any earlier one; an empty hook restores
    // the default test, which accepts an empty target and any target that contains
    // "[MSWINDOWS]" (case ignored).
    static void SetSupportedPlatformHook(TSupportedPlatformHook hook);
    // The test LoadFromStream applies to a non-empty platform target.
    static bool IsSupportedPlatformTarget(const QString& platformTarget);
};
