// The viewers' default look, compiled in as ":/fmx/default.style": the export of the built-in
// Windows FireMonkey style. A control whose style the loaded style lacks draws with it.
#pragma once

#include <QString>

// Registers the resource with Qt (once; later calls do nothing) and answers its path.
QString InitDefaultFmxStyle();
