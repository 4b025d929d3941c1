// Writing a picture to a file whole or not at all.
#pragma once

#include <QByteArray>
#include <QString>

class QImage;

// Writes Image to FileName in Format (empty: the format its suffix names) through a temporary
// file beside it, which replaces FileName only once every byte is written: a failed or killed
// write never leaves a cut picture under the name, and the earlier file stays as it was.
// Answers an empty text when the picture was written whole, else why it was not (the system's
// reason, such as "No space left on device").
QString SaveImageWhole(const QImage& image, const QString& fileName, const QByteArray& format = {});

// SaveImageWhole that raises EWriteError "Cannot write "<file>": <reason>" when the picture was
// not written whole.
void SaveImageWholeOrRaise(const QImage& image, const QString& fileName, const QByteArray& format = {});
