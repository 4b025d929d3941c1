// What the viewers' tests share: the folder of the exported built-in styles, and a scope that
// puts the application's style back to none.
#pragma once

#include "fmx/runtime/StyleBook.h"

#include <QString>

inline const QString ExportedStyles = QStringLiteral(FMX_EXPORTED_STYLES);

struct StyleScope {
    ~StyleScope() { TStyleManager::SetStyle(nullptr); }
};
