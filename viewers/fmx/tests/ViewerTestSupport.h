// What the viewers' tests share: the folder of the exported built-in styles, the looks to check
// (the default look and every export), making one the application's style, and a scope that puts
// the application's style back to none.
#pragma once

#include "fmx/runtime/StyleBook.h"
#include "viewers/fmx/ViewerStartup.h"

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

inline const QString ExportedStyles = QStringLiteral(FMX_EXPORTED_STYLES);

// The default look ("") and every export.
inline QStringList Looks()
{
    QStringList looks{QString()};
    for (const QString& file : QDir(ExportedStyles).entryList({"*.style"}))
        looks << QFileInfo(file).completeBaseName();
    return looks;
}

// Makes a look the application's style ("" : the default look alone).
inline void Use(const QString& look)
{
    InitViewerStyles();
    TStyleManager::SetStyle(nullptr);
    if (!look.isEmpty()) {
        ASSERT_EQ(LoadViewerStyle(ExportedStyles + "/" + look + ".style"), "");
    }
}

struct StyleScope {
    ~StyleScope() { TStyleManager::SetStyle(nullptr); }
};
