// The graphics of the class library in one include: bitmaps, canvases, blits and regions.
#pragma once

#include "graphics/Bitmap.h"
#include "graphics/Canvas.h"
#include "graphics/Colors.h"
#include "graphics/Font.h"
#include "graphics/Region.h"
