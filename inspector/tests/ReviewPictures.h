// Where the tests write their review pictures: $QUORLIN_REVIEW_DIR, else a folder
// "quorlin-review" in the temporary directory.
#pragma once

#include <QDir>
#include <QString>

inline QString ReviewPicturePath(const QString& name)
{
    QString dir = qEnvironmentVariable("QUORLIN_REVIEW_DIR");
    if (dir.isEmpty())
        dir = QDir::temp().filePath("quorlin-review");
    QDir().mkpath(dir);
    return QDir(dir).filePath(name);
}
