// What the viewers' tests share: the folder of the exported built-in styles, the looks to check
// (the default look and every export), and a scope that puts the application's style back to none.
#pragma once

#include "fmx/runtime/StyleBook.h"

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QStringList>

inline const QString ExportedStyles = QStringLiteral(FMX_EXPORTED_STYLES);

// The default look ("") and every export.
inline QStringList Looks()
{
    QStringList looks{QString()};
    for (const QString& file : QDir(ExportedStyles).entryList({"*.style"}))
        looks << QFileInfo(file).completeBaseName();
    return looks;
}

struct StyleScope {
    ~StyleScope() { TStyleManager::SetStyle(nullptr); }
};
