// The last stage of a FireMonkey export: the generated style text is parsed by the style
// streaming and the parsed style is written to the target stream in the text form, so the
// .style file is the style streaming's own rendering of the lines.
#pragma once

#include "fmx/StyleStreaming.h"
#include "rtl/Classes.h"
#include "rtl/StringList.h"

#include <memory>

// Writes the style that Lines describes into Stream, from its position, and answers True.
// Text that yields no style writes nothing and answers False. An error of reading the text is
// caught: the line "Error reading style" goes to standard output and the answer is False. An
// error of Stream itself (EStreamError: a full disk, a file-size limit) passes to the caller
// with the stream's message; what was written so far stays in Stream. The text is handed
// over as UTF-8, each line followed by CR LF, so every character reaches the file: those
// outside printable ASCII as #nnnn character codes (two codes, a UTF-16 pair, beyond U+FFFF).
bool SaveFireMonkeyStyle(const TStringList& Lines, TStream& Stream);

// Installs AcceptAnyPlatform as the style streaming's platform hook (it stays installed),
// then loads a style from Stream; errors pass to the caller.
std::unique_ptr<TFmxObject> LoadStyleAnyPlatform(TStream& Stream);

// The platform hook that accepts every platform target.
bool AcceptAnyPlatform(const QString& PlatformTarget);
