// The editor's lines in runs: positions and their places agree along a line of many runs, and
// a line is measured only as far as a question asks.
#include "fmx/runtime/EditLayout.h"

#include <QFontMetricsF>
#include <gtest/gtest.h>

namespace {

// A word longer than a run whose characters outside the basic plane each take two places of
// the text from the second place on, so that a run of the most places would end inside one;
// then words with kerned pairs.
QString SeveralRuns()
{
    QString text = QStringLiteral("w");
    for (int i = 0; i < 150; ++i)
        text += QString::fromUcs4(U"\U0001D400");
    text += ' ';
    while (text.size() < 800)
        text += QStringLiteral("fine words, AV To wide world; ");
    return text;
}

} // namespace

// Every position lies right of the one before it, the position nearest its place is itself,
// and the character under a point between two positions is the first of them, in every run;
// the whole line is as wide as the runs' widths together, and as the text drawn in one piece
// (runs end after spaces, where nothing is kerned).
TEST(EditLayout, PositionsAndTheirPlacesAgreeAlongTheRuns)
{
    QFont font;
    font.setPixelSize(12);
    const QString text = SeveralRuns();
    TRunWidths widths;
    TEditLineLayout line(text, font, &widths);
    EXPECT_EQ(line.X(0), 0);
    EXPECT_EQ(line.PositionAt(-5), 0);
    EXPECT_EQ(line.PositionAt(-5, true), 0);
    // Every other position (none inside a character), and the one after it.
    const auto after = [&](int p) { return p + (text[p].isHighSurrogate() ? 2 : 1); };
    double before = -1;
    for (int p = 0; p < text.size();) {
        const int q = after(p);
        const double x = line.X(p), next = line.X(q);
        ASSERT_GT(x, before) << p;
        ASSERT_GT(next, x) << p;
        ASSERT_EQ(line.PositionAt(x), p) << p;
        ASSERT_EQ(line.PositionAt(next), q) << p;
        ASSERT_EQ(line.PositionAt((x + next) / 2, true), p) << p;
        before = next;
        p = q < text.size() ? after(q) : q;
    }
    const double end = line.X(int(text.size()));
    EXPECT_EQ(line.PositionAt(end + 50), text.size());
    EXPECT_EQ(line.PositionAt(end + 50, true), text.size());
    EXPECT_GT(line.MeasuredRuns(), 4);
    EXPECT_NEAR(line.Width(), QFontMetricsF(font).horizontalAdvance(text), 1);
    // The words of each run are measured once: a second line of the same text finds them.
    const qsizetype runs = widths.size();
    TEditLineLayout again(text, font, &widths);
    EXPECT_EQ(again.Width(), line.Width());
    EXPECT_EQ(widths.size(), runs);
}

// A line is measured from its start only as far as a question asks: a place near the start
// measures one run of a line of a million characters, its end all of them.
TEST(EditLayout, MeasuresALineOnlyAsFarAsAsked)
{
    QFont font;
    font.setPixelSize(12);
    QString text;
    while (text.size() < (1 << 20))
        text += QStringLiteral("aaaa ");
    TRunWidths widths; // its runs are alike: measured once
    TEditLineLayout line(text, font, &widths);
    EXPECT_EQ(line.PositionAt(line.X(7)), 7);
    EXPECT_EQ(line.MeasuredRuns(), 1);
    EXPECT_EQ(line.X(int(text.size())), line.Width());
    EXPECT_GE(line.MeasuredRuns(), int(text.size()) / TEditLineLayout::MaxRun);
}
