#include "fmx/StyleValue.h"

#include <gtest/gtest.h>

// Floats, positions and bounds hold single-precision values, as the class library stores them:
// a third of 485 is 161.66667175292969 in every part, whichever compiler built the reader.
TEST(StyleValue, NumbersAreRoundedToSinglePrecisionInEveryPart)
{
    const double third = 485.0 / 3, single = 161.66667175292969, tenth = 0.10000000149011612;
    EXPECT_EQ(TStyleValue::Float(third).Num()[0], single);
    EXPECT_EQ(TStyleValue::Position(third, 0.1).AsPoint(), (TPointF{single, tenth}));
    EXPECT_EQ(TStyleValue::Position(0.1, third).AsPoint(), (TPointF{tenth, single}));
    EXPECT_EQ(TStyleValue::Bounds(third, 0.1, -third, 2).AsBounds(), (TBoundsF{single, tenth, -single, 2}));
    EXPECT_EQ(TStyleValue::Position(16, -0.5).AsPoint(), (TPointF{16, -0.5}));
}
