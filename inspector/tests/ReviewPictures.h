// Where the tests write their review pictures: $QUORLIN_REVIEW_DIR, else a folder
// "quorlin-review" in the temporary directory.
#pragma once

#include <QDir>
#include <QPalette>
#include <QPixmap>
#include <QString>
#include <QWidget>

inline QString ReviewPicturePath(const QString& name)
{
    QString dir = qEnvironmentVariable("QUORLIN_REVIEW_DIR");
    if (dir.isEmpty())
        dir = QDir::temp().filePath("quorlin-review");
    QDir().mkpath(dir);
    return QDir(dir).filePath(name);
}

// Saves a picture of Widget as a screen of each device pixel ratio (1 and 2) shows it:
// name-1x.png and name-2x.png.
inline bool SaveReviewPictures(QWidget* Widget, const QString& name)
{
    bool ok = true;
    for (const int ratio : {1, 2}) {
        QPixmap picture(Widget->size() * ratio);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        Widget->render(&picture);
        ok = picture.save(ReviewPicturePath(QString("%1-%2x.png").arg(name).arg(ratio))) && ok;
    }
    return ok;
}

// A dark palette for the pictures of windows drawn in the application's palette.
inline QPalette DarkReviewPalette()
{
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Base, QColor(0x2A, 0x2A, 0x2A));
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::Button, QColor(0x45, 0x45, 0x45));
    dark.setColor(QPalette::ButtonText, Qt::white);
    return dark;
}
