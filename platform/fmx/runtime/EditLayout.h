// How the line and memo editor measures, draws and steps through its lines. A line is laid out
// as one QTextLayout of the whole line would lay it out (no wrapping, trailing spaces counted,
// left to right as a paragraph). A line of up to WholeLength characters is that layout, made
// when first asked about and kept while the line's text stays.
// A longer one is laid out in pieces, each a text layout of its own (left to right, as the line)
// given its characters' embedding levels from the bidirectional algorithm over the whole line
// and its tabs' stops where the line has them; it is cut only where the text shapes apart
// (between two letters that shape as each alone, at a tab, a change of level or script) and
// never inside a run above a piece's lowest level, so that each piece is one stretch of the
// line's visual order and the pieces stand in that order by their lowest levels (reversed as
// the algorithm reverses runs), on one baseline. A piece's cuts are found from the text around them, so an edit
// changes only the pieces near it, and a piece's width is kept by its text: a line is shaped
// again only where it changed. A line of up to ExactLength characters is measured whole; a
// longer one only where it is shown or asked about, the rest estimated from its characters'
// own widths until then.
#pragma once

#include <QFont>
#include <QHash>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

class QPainter;
class QTextLayout;

// Steps through a text by whole characters (grapheme clusters) and by words as QLineEdit's
// Ctrl+arrows do; each looks only at the text around Position.
namespace EditSteps {
// The code point at I: both halves of a surrogate pair where one starts there.
char32_t CodePointAt(const QString& text, int i);
int NextCharacter(const QString& text, int position);
int PreviousCharacter(const QString& text, int position);
// Position itself where a character starts there, else the start of the character it lies in.
int CharacterStart(const QString& text, int position);
int NextWord(const QString& text, int position);
int PreviousWord(const QString& text, int position);
// The most characters of Text up to Length, never ending inside a character.
int WholeCharacters(const QString& text, int length);
} // namespace EditSteps

// What an editor keeps measured in one font: pieces' widths by their text (the least used ones
// go first, never all at once), characters' own widths, and which pairs of characters shape
// apart as they do together.
class TEditMeasures {
public:
    // Keeps up to Keep widths in each of its two generations.
    explicit TEditMeasures(QFont font, qsizetype keep = 1 << 16);
    const QFont& Font() const { return FFont; }
    struct TKey {
        quint64 A = 0, B = 0;
        friend bool operator==(const TKey& x, const TKey& y) { return x.A == y.A && x.B == y.B; }
    };
    // Context: the script of the text before it, where its first characters have none.
    // Levels: the text's embedding levels where it is a part of a line, if any.
    static TKey KeyOf(QStringView text, bool rtl, int context = QChar::Script_Common, const quint8* levels = nullptr);
    bool FindWidth(const TKey& key, double& width);
    void KeepWidth(const TKey& key, double width);
    // A piece's width as its characters' own widths add up, until it is measured.
    // A piece with tabs: the widths of its stretches between them (as it is laid out alone).
    std::shared_ptr<const std::vector<double>> FindStretches(const TKey& key);
    void KeepStretches(const TKey& key, std::shared_ptr<const std::vector<double>> widths);
    bool FindEstimate(const TKey& key, double& width);
    void KeepEstimate(const TKey& key, double width);
    // The width of one character alone (the estimate of a piece not measured yet).
    double CharWidth(char32_t c);
    // Whether A then B shape as A and B each alone do (no kerning, ligature or joining between).
    bool ShapesApart(char32_t a, char32_t b, bool rtl);
    // The distance between tab stops.
    double TabStop();
    // How many widths are kept (for tests).
    qsizetype KeptWidths() const { return FWidths.size() + FOldWidths.size(); }

private:
    qsizetype FKeep;
    double Alone(const QString& text, bool rtl);
    QFont FFont;
    QHash<TKey, double> FWidths, FOldWidths, FEstimates;
    QHash<TKey, std::shared_ptr<const std::vector<double>>> FStretches;
    std::array<std::unique_ptr<float[]>, 256> FBmpWidths; // by 256 characters; negative: not measured yet
    QHash<char32_t, double> FOtherWidths;
    QHash<quint64, bool> FApart;
    double FTabStop = -1;
};
size_t qHash(const TEditMeasures::TKey& key, size_t seed = 0);

// One line of text in one font.
class TEditLineLayout {
public:
    // Laid out whole as long as that takes about a frame (each edit lays the line out again).
    static constexpr int WholeLength = 1 << 14;
    static constexpr int ExactLength = 1 << 15;
    // With measures of its own, or an editor's.
    TEditLineLayout(const QString& text, const QFont& font);
    // Before: the same line before an edit, whose pieces away from the edit it takes over.
    TEditLineLayout(const QString& text, TEditMeasures& measures, const TEditLineLayout* before = nullptr);
    ~TEditLineLayout();
    TEditLineLayout(const TEditLineLayout&) = delete;
    TEditLineLayout& operator=(const TEditLineLayout&) = delete;
    const QString& Text() const { return FText; }
    // The caret's distance from the line's left end at Position (0 .. the text's size), as
    // QTextLine::cursorToX gives it.
    double X(int position);
    // The caret position nearest to X, or (Under) the position of the character under it, as
    // QTextLine::xToCursor gives them.
    int PositionAt(double x, bool under = false);
    // The caret's place at Position, with the line measured from Span before it to Span after
    // it: what a view around the caret shows stands still as the view draws it.
    double ShowAround(int position, double span);
    // The line's width (measures all of it).
    double Width();
    // The distance from the line's top to its baseline: the largest ascent of the fonts its
    // characters are drawn in.
    double Ascent();
    // Draws what lies between From and To (from the line's left end) with the line's left end
    // at Origin.X and its top at Origin.Y, in the painter's pen.
    void Draw(QPainter& painter, const QPointF& origin, double from, double to);
    // Where the characters First .. Last (logical positions) lie between Left and Right: one
    // stretch of x for each part that runs one way, left to right.
    std::vector<std::pair<double, double>> Covered(int first, int last, double left, double right);
    // How many pieces the line has, and how many were shaped (for tests; none in a line laid
    // out whole).
    int Pieces() const { return int(FPieces.size()); }
    int ShapedPieces() const { return FShapedCount; }
    std::vector<int> PieceStarts() const;

private:
    struct TPiece {
        int Start = 0, End = 0;
        quint8 Level = 0;
        bool Tab = false; // it holds tabs: its width depends on where it starts
        quint8 Context = QChar::Script_Common; // the script of the text before it
        bool Exact = false;
        double Width = 0;
        double Left = 0; // the visual left end, as last placed
        double Origin = 0; // the logical start (what the line before it adds up to), as last placed
        std::shared_ptr<const std::vector<double>> Stretches; // of a piece with tabs, once measured
    };
    bool IsWhole() const { return FShown.size() <= WholeLength; }
    QTextLayout& Whole();
    void Analyse(const TEditLineLayout* before);
    // The pieces of Before that an edit left, those between First and Last cut again.
    bool Resume(const TEditLineLayout& before, int& first, size_t& last);
    // Cuts the text into pieces from From (a cut) on; Resume, when given, is asked at each cut
    // whether the rest is settled (and stops the cutting).
    void Cut(const quint8* levels, int from, const std::function<bool(int)>& resume);
    bool SafeCut(int at, bool rtl);
    // Whether a piece may end at At between two strong letters at Level; whether the text
    // shapes apart at At, between characters at levels Before and After.
    bool MayCut(int at, int level);
    bool ApartAt(int at, int before, int after);
    void Place();
    void MeasurePiece(int piece);
    void MeasureStretches(int piece);
    // Laid out alone; a piece with tabs from its logical start on (its tab stops the line's).
    QTextLayout& Shaped(int piece);
    // The caret's x at Offset in a piece, and the position at X in it.
    double CursorX(int piece, int offset);
    int CursorAt(int piece, double x, bool under);
    // The end of the line's layout's item that holds the character before At.
    int ItemEnd(int at) const;
    // Measures what lies between From and To (all of a short line).
    void MeasureBetween(double from, double to);
    int PieceOf(int position) const;
    // A piece's characters' levels in the line (none in a line all left to right).
    const quint8* PieceLevels(const TPiece& p) const { return FLevels.empty() ? nullptr : FLevels.data() + p.Start; }
    int VisualPiece(int visual) const { return FVisual.empty() ? visual : FVisual[size_t(visual)]; }
    int FirstVisualEndingAtOrAfter(double x) const;
    double TabWidth(double x);
    QString FText, FShown; // Shown: control characters and line separators as spaces
    std::unique_ptr<TEditMeasures> FOwnMeasures;
    TEditMeasures* FMeasures;
    std::vector<TPiece> FPieces; // a piece's Level: the lowest of its characters' (a tab's 0)
    std::vector<quint8> FLevels;  // the characters' embedding levels (empty: all 0)
    std::vector<int> FVisual; // pieces in visual order (empty: logical order)
    std::vector<std::pair<int, std::unique_ptr<QTextLayout>>> FShapedLayouts; // the latest ones
    std::unique_ptr<QTextLayout> FWhole;
    double FWidth = 0;
    double FAscent = -1; // not known yet
    bool FDirty = true;
    bool FAllExact = false;
    bool FBidi = false; // levels other than 0
    int FShapedCount = 0;
    int FMeasuredPrefix = 0; // the pieces before it are all measured
};

// The lines of one editor as measured in its font, each kept while its text stays and the font
// is the same.
class TEditTextLayout {
public:
    TEditTextLayout() = default;
    TEditTextLayout(const TEditTextLayout&) = delete; // its lines point at its measures
    TEditTextLayout& operator=(const TEditTextLayout&) = delete;
    TEditLineLayout& Line(int index, const QString& text, const QFont& font);

private:
    std::unique_ptr<TEditMeasures> FMeasures;
    std::unordered_map<int, std::unique_ptr<TEditLineLayout>> FLines;
};
