// TSaveFileStream lives in platform/rtl, where the graphics library writes through it as well;
// this header stays for code that includes it from here.
#pragma once

#include "rtl/SaveFileStream.h"
