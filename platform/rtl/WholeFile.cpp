#include "rtl/WholeFile.h"

#include <QSaveFile>

QString WriteFileWhole(const QString& fileName, QByteArrayView bytes)
{
    // Unbuffered: QSaveFile's commit does not report a buffered tail that the file takes only in
    // part, and the cut file would take the name. A short write is tried again for the rest: the
    // attempt that fails tells the system's reason.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return file.errorString();
    for (qsizetype done = 0; done < bytes.size();) {
        const qint64 n = file.write(bytes.data() + done, bytes.size() - done);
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
