/*
 * Registers the four TBiDiMode values by name, in declaration order, for run-time type
 * information.
 */
#include "graphics/BiDiMode.h"

template <> PTypeInfo TypeInfoOf<TBiDiMode>()
{
    static const auto t = MakeEnumType(
        "TBiDiMode", {"bdLeftToRight", "bdRightToLeft", "bdRightToLeftNoAlign", "bdRightToLeftReadingOnly"});
    return t.get();
}
