// The test data of this folder (tests/data), decoded as a style text.
#pragma once

#include "fmx/StyleText.h"

#include <QFile>
#include <stdexcept>

inline QString ReadFixture(const char* name)
{
    QFile f(QStringLiteral(QUORLIN_TEST_DATA "/") + QLatin1String(name));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("missing fixture");
    return DecodeStyleText(f.readAll());
}
