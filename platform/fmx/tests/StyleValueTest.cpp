#include "fmx/StyleSchema.h"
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

// A value holds one form at a time. Copied, moved or assigned across forms (a value even takes
// one of its own items' values), it reads back as it was set and unlike every other form.
// Numbers a float does not hold, as a running animation sets them, are kept as given.
TEST(StyleValue, FormsCopyMoveAndReplaceEachOther)
{
    TCollectionItem point(*TStyleSchema::Instance().FindItemClass("TGradientPoint"));
    point.SetValue("Color", TStyleValue::Color(0xFF102030));
    TStyleValue doubles;
    doubles.SetNum({0.1, 1e300, -0.0, 3});
    const std::vector<TStyleValue> values = {
        TStyleValue(),           TStyleValue::Integer(-7),     TStyleValue::Bounds(1, 2.5, 3, 4), doubles,
        TStyleValue::String("a"), TStyleValue::Binary("\x01\x02"), TStyleValue::Collection({point}),
    };
    for (size_t i = 0; i < values.size(); ++i)
        for (size_t j = 0; j < values.size(); ++j) {
            SCOPED_TRACE(testing::Message() << i << " replaced by " << j);
            EXPECT_EQ(values[i] == values[j], i == j);
            TStyleValue copied = values[i];
            copied = values[j];
            EXPECT_EQ(copied, values[j]);
            TStyleValue moved = values[i];
            moved = TStyleValue(values[j]);
            TStyleValue constructed(std::move(moved));
            EXPECT_EQ(constructed, values[j]);
        }
    EXPECT_EQ(doubles.Num(), (std::array<double, 4>{0.1, 1e300, -0.0, 3}));
    EXPECT_TRUE(std::signbit(doubles.Num()[2]));
    doubles.SetNum(1, 2);
    EXPECT_EQ(doubles.AsBounds(), (TBoundsF{0.1, 2, 0, 3}));
    EXPECT_EQ(values[2].Int(), 0);
    EXPECT_TRUE(values[1].Text().isEmpty() && values[1].Bytes().isEmpty() && values[1].Items().empty());
    EXPECT_EQ(values[4].Num(), (std::array<double, 4>{}));

    TStyleValue gradient = values[6];
    gradient = gradient.Items()[0].Value("Color");
    EXPECT_EQ(gradient.Int(), 0xFF102030);
}
