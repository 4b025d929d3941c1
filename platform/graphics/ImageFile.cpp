#include "graphics/ImageFile.h"

#include "rtl/SysUtils.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QSaveFile>

QString SaveImageWhole(const QImage& image, const QString& fileName, const QByteArray& format)
{
    if (image.isNull())
        return QStringLiteral("the picture is empty");
    const QByteArray type = (format.isEmpty() ? QFileInfo(fileName).suffix().toLatin1() : format).toLower();
    if (type.isEmpty() || !QImageWriter::supportedImageFormats().contains(type))
        return QString("no picture format is named \"%1\"").arg(QString::fromLatin1(type));
    // Encoded first, so that what fails below is the file's, with the system's reason.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, type);
    if (!writer.write(image))
        return writer.errorString();
    // Unbuffered: a buffered tail that the file takes only in part at commit is not reported
    // by QSaveFile, and the cut file would take the name. A short write is tried again for the
    // rest: the attempt that fails tells the system's reason.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return file.errorString();
    for (qsizetype done = 0; done < bytes.size();) {
        const qint64 n = file.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0) {
            const QString reason = file.errorString();
            file.cancelWriting();
            return reason;
        }
        done += qsizetype(n);
    }
    if (!file.commit())
        return file.errorString();
    return {};
}

void SaveImageWholeOrRaise(const QImage& image, const QString& fileName, const QByteArray& format)
{
    const QString reason = SaveImageWhole(image, fileName, format);
    if (!reason.isEmpty())
        throw EWriteError(QString("Cannot write \"%1\": %2").arg(fileName, reason));
}
