/*
 * Saves a picture by encoding it into memory and handing the bytes to WriteFileWhole, answering an
 * empty text on success or a reason on failure. The raising variant turns any reason into
 * EWriteError.
 */
#include "graphics/ImageFile.h"

#include "rtl/SysUtils.h"
#include "rtl/WholeFile.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>

QString SaveImageWhole(const QImage& image, const QString& fileName, const QByteArray& format)
{
    if (image.isNull())
        return QStringLiteral("the picture is empty");
    // The format comes from the argument or else from the file's suffix, lowercased: "shot.PNG"
    // gives "png".
    const QByteArray type = (format.isEmpty() ? QFileInfo(fileName).suffix().toLatin1() : format).toLower();
    if (type.isEmpty() || !QImageWriter::supportedImageFormats().contains(type))
        return QString("no picture format is named \"%1\"").arg(QString::fromLatin1(type));
    // Encoded first, so that what fails after is the file's, with the system's reason.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, type);
    if (!writer.write(image))
        return writer.errorString();
    // WriteFileWhole's answer is returned as this function's answer.
    return WriteFileWhole(fileName, bytes);
}

void SaveImageWholeOrRaise(const QImage& image, const QString& fileName, const QByteArray& format)
{
    const QString reason = SaveImageWhole(image, fileName, format);
    // An empty reason means the picture was written.
    if (!reason.isEmpty())
        throw EWriteError(QString("Cannot write \"%1\": %2").arg(fileName, reason));
}
