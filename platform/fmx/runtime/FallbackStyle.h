// The fallback look: plain shapes for every control the runtime draws, used where neither the
// application's style nor the default look has a style for a control.
#pragma once

#include <QString>

const QString& FallbackStyleText();
