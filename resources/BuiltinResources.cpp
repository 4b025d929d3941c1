#include "resources/BuiltinResources.h"

#include <QtGlobal>

// Outside any namespace, as Qt's resource initialiser requires.
static void InitBuiltinStyles() { Q_INIT_RESOURCE(builtin_styles); }

void InitBuiltinResources() { InitBuiltinStyles(); }
