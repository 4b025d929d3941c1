#include "fmx/runtime/EditLayout.h"

#include <QPainter>
#include <QTextLayout>
#include <algorithm>

namespace {

// A run shaped on one line, left to right, its trailing spaces counted.
std::unique_ptr<QTextLayout> Shape(const QString& text, const QFont& font)
{
    auto layout = std::make_unique<QTextLayout>(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    option.setTextDirection(Qt::LeftToRight);
    layout->setTextOption(option);
    layout->beginLayout();
    layout->createLine();
    layout->endLayout();
    return layout;
}

// The most lines and run widths an editor keeps measured; past them it starts again.
constexpr size_t MaxKeptLines = 1024;
constexpr qsizetype MaxKeptRuns = 16384;

} // namespace

TEditLineLayout::TEditLineLayout(QString text, QFont font, TRunWidths* widths)
    : FText(std::move(text)), FFont(std::move(font)), FWidths(widths)
{
}

bool TEditLineLayout::MeasureNext()
{
    const int start = FStart.back(), size = int(FText.size());
    if (start >= size)
        return false;
    int end = size;
    if (size - start > MaxRun) {
        end = -1;
        for (int i = start + MaxRun / 2; i < start + MaxRun && end < 0; ++i)
            if (FText[i].isSpace())
                end = i + 1;
        if (end < 0) {
            end = start + MaxRun;
            while (end > start + 1 && (FText[end].isLowSurrogate() || FText[end].isMark()))
                --end;
        }
    }
    const QString run = FText.mid(start, end - start);
    double width = 0;
    if (const auto found = FWidths ? FWidths->constFind(run) : TRunWidths::const_iterator(); FWidths && found != FWidths->cend()) {
        width = *found;
    } else {
        width = Shape(run, FFont)->lineAt(0).cursorToX(int(run.size()));
        if (FWidths)
            FWidths->insert(run, width);
    }
    FStart.push_back(end);
    FX.push_back(FX.back() + width);
    return true;
}

int TEditLineLayout::RunOfPosition(int position)
{
    while (FStart.back() < position && MeasureNext()) {
    }
    const auto after = std::upper_bound(FStart.begin(), FStart.end(), position);
    return std::clamp(int(after - FStart.begin()) - 1, 0, std::max(0, MeasuredRuns() - 1));
}

int TEditLineLayout::RunOfX(double x)
{
    while (FX.back() <= x && MeasureNext()) {
    }
    if (MeasuredRuns() == 0)
        return -1;
    const auto after = std::upper_bound(FX.begin(), FX.end(), x);
    return std::clamp(int(after - FX.begin()) - 1, 0, MeasuredRuns() - 1);
}

double TEditLineLayout::X(int position)
{
    position = std::clamp(position, 0, int(FText.size()));
    const int run = RunOfPosition(position);
    if (MeasuredRuns() == 0 || position == FStart[run])
        return FX[run];
    if (position == FStart[run + 1])
        return FX[run + 1];
    const auto layout = Shape(FText.mid(FStart[run], FStart[run + 1] - FStart[run]), FFont);
    return FX[run] + layout->lineAt(0).cursorToX(position - FStart[run]);
}

int TEditLineLayout::PositionAt(double x, bool under)
{
    const int run = x > 0 ? RunOfX(x) : -1;
    if (run < 0)
        return 0;
    const auto layout = Shape(FText.mid(FStart[run], FStart[run + 1] - FStart[run]), FFont);
    const int at = layout->lineAt(0).xToCursor(x - FX[run], under ? QTextLine::CursorOnCharacter : QTextLine::CursorBetweenCharacters);
    return FStart[run] + at;
}

double TEditLineLayout::Width()
{
    while (MeasureNext()) {
    }
    return FX.back();
}

void TEditLineLayout::Draw(QPainter& painter, const QPointF& origin, double from, double to)
{
    const int last = RunOfX(to);
    for (int run = std::max(0, RunOfX(from)); run <= last; ++run) {
        if (FX[run + 1] <= from || FX[run] >= to)
            continue;
        const auto layout = Shape(FText.mid(FStart[run], FStart[run + 1] - FStart[run]), FFont);
        layout->lineAt(0).draw(&painter, origin + QPointF(FX[run], 0));
    }
}

TEditLineLayout& TEditTextLayout::Line(int index, const QString& text, const QFont& font)
{
    if (font != FFont) {
        FFont = font;
        FWidths.clear();
        FLines.clear();
    }
    if (FLines.size() >= MaxKeptLines && !FLines.count(index))
        FLines.clear();
    std::unique_ptr<TEditLineLayout>& line = FLines[index];
    if (!line || line->Text() != text) {
        if (FWidths.size() > MaxKeptRuns)
            FWidths.clear();
        line = std::make_unique<TEditLineLayout>(text, font, &FWidths);
    }
    return *line;
}
