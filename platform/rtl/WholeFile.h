// Writing a file whole or not at all.
#pragma once

#include <QByteArrayView>
#include <QString>

// Writes Bytes to FileName through a temporary file beside it, which replaces FileName only once
// every byte is written: a failed or killed write never leaves a cut file under the name, and the
// earlier file stays as it was. Answers an empty text when the file was written whole, else why
// it was not (the system's reason, such as "No space left on device").
QString WriteFileWhole(const QString& fileName, QByteArrayView bytes);
