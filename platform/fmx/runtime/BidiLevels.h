// The bidirectional algorithm over one line, a paragraph left to right: each character's
// embedding level as Qt's text layout resolves it (explicit embeddings, overrides and isolates;
// weak and neutral types; bracket pairs; trailing white space at the paragraph's level).
#pragma once

#include <QString>
#include <QtGlobal>

namespace Bidi {
// As Qt decides that a text needs the algorithm at all: a character from U+0590 on that is
// right to left, an Arabic number or a directional control.
bool NeedsBidi(const QString& text);
// Each character's embedding level, in a buffer of the thread's that the next call reuses;
// nullptr where all are 0. Overrides: whether the text holds directional overrides.
const quint8* Levels(const QString& text, bool& overrides);
} // namespace Bidi
