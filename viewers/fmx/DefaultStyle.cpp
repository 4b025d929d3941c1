#include "viewers/fmx/DefaultStyle.h"

#include <QtGlobal>

// Outside any namespace, as Qt's resource initialiser requires.
static void InitDefaultStyleResource() { Q_INIT_RESOURCE(fmx_default_style); }

QString InitDefaultFmxStyle()
{
    static const bool once = (InitDefaultStyleResource(), true);
    (void)once;
    return QStringLiteral(":/fmx/default.style");
}
