// The largest picture the designer takes or draws: a style image's caps, and no more pixel bytes,
// at four bytes a pixel, than Qt's picture reader will allocate. Every "too large" message, for a
// picture file or for an object the viewer would draw, quotes these limits.
#pragma once

#include <QString>

// Whether a picture of Width x Height lies within the limits (a negative side counts as 0).
bool PictureFits(qint64 Width, qint64 Height);
// Whether a size may become New: within the limits, or no wider and no higher than Old (a size
// beyond them may still shrink).
bool PictureSizeAllowed(qint64 OldWidth, qint64 OldHeight, qint64 NewWidth, qint64 NewHeight);

// Bytes in whole megabytes, rounded up.
QString MegaBytes(qint64 Bytes);

// "<Subject> is too large: W x H pixels<Detail>; a picture may be at most 16384 pixels wide and
// high and take at most 256 MB." (Subject as "The picture x.png", Detail as ", 135 MB as read
// at 64 bits a pixel").
QString PictureTooLargeMessage(const QString& Subject, qint64 Width, qint64 Height, const QString& Detail = {});
