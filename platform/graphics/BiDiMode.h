// Bidirectional text settings of the class library: the mode a control or painted part
// reads its text in, and whether the system locale is a right-to-left one.
#pragma once

#include "rtl/TypInfo.h"

#include <cstdint>

enum class TBiDiMode : uint8_t { bdLeftToRight, bdRightToLeft, bdRightToLeftNoAlign, bdRightToLeftReadingOnly };

template <> PTypeInfo TypeInfoOf<TBiDiMode>();

// The system locale's right-to-left flag. Off unless a program sets it.
struct TSysLocale {
    bool MiddleEast = false;
};
inline TSysLocale SysLocale;
