// How the line and memo editor measures and draws its lines: in runs of a few hundred
// characters, each shaped alone and drawn at the sum of the widths before it, so that a
// position's x and the position at an x cost the runs up to there and a search, never the
// shaping of every prefix of a line.
#pragma once

#include <QFont>
#include <QHash>
#include <QString>
#include <memory>
#include <unordered_map>
#include <vector>

class QPainter;

// The widths of runs by their text, in one font: an edit measures again only the runs it
// changed.
using TRunWidths = QHash<QString, double>;

// One line of text in one font. A run ends after the first space past half its most
// characters where there is one, else at its most characters (never inside a surrogate pair
// or before a combining mark). The runs are measured from the line's start only as far as a
// question needs.
class TEditLineLayout {
public:
    static constexpr int MaxRun = 256;
    TEditLineLayout(QString text, QFont font, TRunWidths* widths = nullptr);
    const QString& Text() const { return FText; }
    // The distance of the position (0 .. the text's size) from the line's start.
    double X(int position);
    // The position nearest to X, or (Under) the position of the character under it; X is
    // from the line's start.
    int PositionAt(double x, bool under = false);
    // The line's width (measures all of it).
    double Width();
    // Draws the runs reaching into From .. To (from the line's start) with the line's start at
    // Origin.X and its top at Origin.Y, in the painter's pen.
    void Draw(QPainter& painter, const QPointF& origin, double from, double to);
    // How many runs are measured (for tests).
    int MeasuredRuns() const { return int(FX.size()) - 1; }

private:
    // Measures the next run; false at the line's end.
    bool MeasureNext();
    // The run holding Position (its start .. its end), measured.
    int RunOfPosition(int position);
    // The run reaching over X (the last one beyond the end), measured.
    int RunOfX(double x);
    QString FText;
    QFont FFont;
    TRunWidths* FWidths;
    std::vector<int> FStart{0};  // each measured run's first character, then the end of the last
    std::vector<double> FX{0.0}; // each measured run's left, then the right of the last
};

// The lines of one editor as measured in its font, each kept while its text stays and the font
// is the same.
class TEditTextLayout {
public:
    TEditTextLayout() = default;
    TEditTextLayout(const TEditTextLayout&) = delete; // its lines point at its widths
    TEditTextLayout& operator=(const TEditTextLayout&) = delete;
    TEditLineLayout& Line(int index, const QString& text, const QFont& font);

private:
    QFont FFont;
    TRunWidths FWidths;
    std::unordered_map<int, std::unique_ptr<TEditLineLayout>> FLines;
};
