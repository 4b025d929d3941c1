#include "fmx/runtime/EditLayout.h"

#include "fmx/runtime/BidiLevels.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QtGui/private/qtextengine_p.h>
#include <algorithm>
#include <array>
#include <cmath>

namespace {

// --- Characters and words.

char32_t CodePointBefore(const QString& text, int i)
{
    const QChar c = text[i - 1];
    if (c.isLowSurrogate() && i >= 2 && text[i - 2].isHighSurrogate())
        return QChar::surrogateToUcs4(text[i - 2], c);
    return c.unicode();
}

// Characters that a cluster may start with on the character after them (Prepend).
bool Prepends(char32_t c)
{
    return (c >= 0x600 && c <= 0x605) || c == 0x6DD || c == 0x70F || c == 0x890 || c == 0x891 || c == 0x8E2 || c == 0xD4E ||
           c == 0x110BD || c == 0x110CD || c == 0x111C2 || c == 0x111C3 || c == 0x1193F || c == 0x11941 || c == 0x11A3A ||
           (c >= 0x11A84 && c <= 0x11A89) || c == 0x11D46;
}

bool IsRegionalIndicator(char32_t c) { return c >= 0x1F1E6 && c <= 0x1F1FF; }

// Whether a character (a cluster) surely starts at I whatever lies before the character
// before it: a letter, digit, space or punctuation of a script whose letters stand alone in
// clusters, after a character that is not a joiner and prepends nothing.
bool SurelyStartsCluster(const QString& text, int i)
{
    if (i <= 0 || i >= text.size())
        return true;
    const QChar c = text[i];
    if (c.isSurrogate() || c.unicode() < 0x20 || c.unicode() == 0x7F)
        return false;
    const char32_t before = CodePointBefore(text, i);
    if (before == 0x200D || before == '\r' || Prepends(before))
        return false;
    switch (c.category()) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Number_DecimalDigit:
    case QChar::Separator_Space:
    case QChar::Punctuation_Open:
    case QChar::Punctuation_Close:
    case QChar::Punctuation_Other:
    case QChar::Punctuation_Dash:
    case QChar::Symbol_Math:
    case QChar::Symbol_Currency: return true;
    case QChar::Letter_Other:
        switch (c.script()) {
        case QChar::Script_Hebrew:
        case QChar::Script_Arabic:
        case QChar::Script_Han:
        case QChar::Script_Hiragana:
        case QChar::Script_Katakana:
        case QChar::Script_Bopomofo: return true;
        case QChar::Script_Hangul:
            // A syllable after a leading jamo joins it.
            return c.unicode() >= 0xAC00 && !(before >= 0x1100 && before <= 0x115F) && !(before >= 0xA960 && before <= 0xA97C);
        default: return false;
        }
    default: return false;
    }
}

// The part of Text around Position that the grapheme rules can be run on alone: from a place
// where a cluster surely starts (never inside a run of regional indicators) to another.
std::pair<int, int> ClusterWindow(const QString& text, int position)
{
    const int n = int(text.size());
    constexpr int Near = 32, Far = 4096;
    int from = std::max(0, position - Near);
    while (from > 0 && from > position - Far && !SurelyStartsCluster(text, from))
        --from;
    // Flags pair from the start of their run.
    while (from >= 2 && text[from - 1].isLowSurrogate() && IsRegionalIndicator(CodePointBefore(text, from)))
        from -= 2;
    int to = std::min(n, position + Near);
    while (to < n && to < position + Far && !SurelyStartsCluster(text, to))
        ++to;
    return {from, to};
}

// The grapheme boundary after (or before) Position within the window around it.
int StepCharacter(const QString& text, int position, bool forward)
{
    const int n = int(text.size());
    if (forward ? position >= n : position <= 0)
        return std::clamp(position, 0, n);
    const auto [from, to] = ClusterWindow(text, position);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, QStringView(text).mid(from, to - from).toString());
    finder.setPosition(position - from);
    const qsizetype next = forward ? finder.toNextBoundary() : finder.toPreviousBoundary();
    if (next < 0)
        return forward ? to : from;
    return from + int(next);
}

} // namespace

char32_t EditSteps::CodePointAt(const QString& text, int i)
{
    const QChar c = text[i];
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
        return QChar::surrogateToUcs4(c, text[i + 1]);
    return c.unicode();
}

int EditSteps::NextCharacter(const QString& text, int position) { return StepCharacter(text, position, true); }

int EditSteps::PreviousCharacter(const QString& text, int position) { return StepCharacter(text, position, false); }

int EditSteps::CharacterStart(const QString& text, int position)
{
    const int n = int(text.size());
    position = std::clamp(position, 0, n);
    if (position == 0 || position == n)
        return position;
    const auto [from, to] = ClusterWindow(text, position);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, QStringView(text).mid(from, to - from).toString());
    finder.setPosition(position - from);
    if (finder.isAtBoundary())
        return position;
    const qsizetype before = finder.toPreviousBoundary();
    return before < 0 ? from : from + int(before);
}

namespace {

// The characters at which QLineEdit's Ctrl+arrows stop, besides white space.
bool WordSeparator(QChar c)
{
    switch (c.unicode()) {
    case '.': case ',': case '?': case '!': case '@': case '#': case '$': case ':': case ';': case '-': case '<':
    case '>': case '[': case ']': case '(': case ')': case '{': case '}': case '=': case '/': case '+': case '%':
    case '&': case '^': case '*': case '\'': case '"': case '`': case '~': case '|': case '\\': return true;
    default: return false;
    }
}

} // namespace

int EditSteps::NextWord(const QString& text, int position)
{
    const int n = int(text.size());
    int p = std::clamp(position, 0, n);
    if (p >= n)
        return n;
    if (WordSeparator(text[p])) {
        while (++p < n && WordSeparator(text[p])) {
        }
    } else {
        while (p < n && !text[p].isSpace() && !WordSeparator(text[p]))
            ++p;
    }
    while (p < n && text[p].isSpace())
        ++p;
    const int start = CharacterStart(text, p);
    return start == p ? p : NextCharacter(text, start);
}

int EditSteps::PreviousWord(const QString& text, int position)
{
    int p = std::clamp(position, 0, int(text.size()));
    while (p > 0 && text[p - 1].isSpace())
        --p;
    if (p > 0 && WordSeparator(text[p - 1])) {
        while (--p > 0 && WordSeparator(text[p - 1])) {
        }
    } else {
        while (p > 0 && !text[p - 1].isSpace() && !WordSeparator(text[p - 1]))
            --p;
    }
    return CharacterStart(text, p);
}

int EditSteps::WholeCharacters(const QString& text, int length)
{
    return length >= text.size() ? int(text.size()) : CharacterStart(text, std::max(0, length));
}

// --- Measures

namespace {

bool HasOwnScript(char32_t c) { return QChar::script(c) > QChar::Script_Common; }

// The script the characters at a piece's start that have none of their own (spaces, digits,
// punctuation, marks) take in the line: that of the characters before them, as the layout's
// script items have it, where the piece alone would give them that of the ones after.
void LeadWithScript(QTextEngine& engine, const QString& text, QChar::Script context)
{
    int own = 0;
    while (own < text.size() && !HasOwnScript(EditSteps::CodePointAt(text, own)))
        own += text[own].isHighSurrogate() && own + 1 < text.size() ? 2 : 1;
    if (own == 0 || !engine.layoutData)
        return;
    QScriptItemArray& items = engine.layoutData->items;
    if (own < text.size()) {
        const int k = engine.findItem(own);
        if (k >= 0 && items[k].position < own)
            items.insert(k + 1, QScriptItem(own, items[k].analysis));
    }
    for (QScriptItem& item : items)
        if (item.position < own)
            item.analysis.script = context;
}

// Gives a layout's characters the embedding levels Levels (one for each, as the line it is a
// part of has them), its items cut where they change.
void ImposeLevels(QTextEngine& engine, const quint8* levels, int n)
{
    if (!engine.layoutData)
        return;
    QScriptItemArray& items = engine.layoutData->items;
    for (qsizetype k = 0; k < items.size(); ++k) {
        const int start = items[k].position, end = k + 1 < items.size() ? items[k + 1].position : n;
        items[k].analysis.bidiLevel = levels[start];
        // (White space at its end is not at the line's: the levels say where it is reset.)
        items[k].analysis.bidiFlags &=
            ~(QScriptAnalysis::BidiMaybeResetToParagraphLevel | QScriptAnalysis::BidiResetToParagraphLevel);
        for (int i = start + 1; i < end; ++i)
            if (levels[i] != levels[start]) {
                items.insert(k + 1, QScriptItem(i, items[k].analysis));
                break;
            }
    }
}

// Joins again the items that the line's layout holds as one (the piece alone had other levels
// there, or its first characters took another script), as long as the layout makes its items.
void JoinItems(QTextEngine& engine, int n)
{
    constexpr int MaxItemLength = 4096;
    if (!engine.layoutData)
        return;
    QScriptItemArray& items = engine.layoutData->items;
    for (qsizetype k = items.size() - 1; k > 0; --k) {
        const QScriptAnalysis& a = items[k - 1].analysis;
        const QScriptAnalysis& b = items[k].analysis;
        const int end = k + 1 < items.size() ? items[k + 1].position : n;
        if (a.bidiLevel == b.bidiLevel && a.script == b.script && a.flags == b.flags &&
            a.flags < QScriptAnalysis::SpaceTabOrObject && end - items[k - 1].position <= MaxItemLength)
            items.removeAt(k);
    }
}

// One line of text shaped alone, as the editor lays out its pieces and a whole line; Context:
// the script of the text before it, if any; Tabs: where its tabs stop, if not at the default
// stops; Levels: its characters' embedding levels, if not those it has alone.
std::unique_ptr<QTextLayout> ShapeLine(const QString& text, const QFont& font, bool rtl, int context = QChar::Script_Common,
                                       const QList<qreal>& tabs = {}, const quint8* levels = nullptr)
{
    auto layout = std::make_unique<QTextLayout>(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    option.setTextDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
    option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    option.setTabArray(tabs);
    layout->setTextOption(option);
    layout->setCacheEnabled(true); // drawn and asked about again: shaped once
    layout->beginLayout();
    if (context > QChar::Script_Common)
        LeadWithScript(*layout->engine(), text, QChar::Script(context));
    if (levels)
        ImposeLevels(*layout->engine(), levels, int(text.size()));
    if (levels || context > QChar::Script_Common)
        JoinItems(*layout->engine(), int(text.size()));
    layout->createLine();
    layout->endLayout();
    return layout;
}

double Advance(QTextLayout& layout) { return layout.lineAt(0).horizontalAdvance(); }

// Where a layout's first line highlights the characters First .. Last, as QTextLayout::draw
// finds it: in each item, in visual order, the glyphs of the characters selected (a part of a
// ligature by its share), a tab whole; stretches that meet, one; all within the line's text.
std::vector<std::pair<double, double>> Highlighted(QTextLayout& layout, int first, int last)
{
    std::vector<std::pair<double, double>> stretches;
    QTextEngine& engine = *layout.engine();
    if (engine.lines.isEmpty())
        return stretches;
    const QScriptLine& line = engine.lines[0];
    const int lineEnd = line.from + line.length;
    const int firstItem = engine.findItem(line.from), lastItem = engine.findItem(lineEnd - 1, firstItem);
    const int items = firstItem >= 0 && lastItem >= firstItem ? lastItem - firstItem + 1 : 0;
    std::vector<quint8> levels(static_cast<size_t>(items));
    std::vector<int> visual(static_cast<size_t>(items));
    for (int i = 0; i < items; ++i)
        levels[size_t(i)] = quint8(engine.layoutData->items.at(i + firstItem).analysis.bidiLevel);
    QTextEngine::bidiReorder(items, levels.data(), visual.data());
    engine.shapeLine(line);
    QFixed x = line.x + engine.alignLine(line), lastX = x, lastWidth = 0;
    const double lineLeft = line.x.toReal(), lineRight = lineLeft + layout.lineAt(0).naturalTextWidth();
    const auto flush = [&] {
        const double a = std::max(lastX.toReal(), lineLeft), b = std::min((lastX + lastWidth).toReal(), lineRight);
        if (lastWidth > 0 && b > a)
            stretches.emplace_back(a, b);
    };
    for (int v = 0; v < items; ++v) {
        const int logical = visual[size_t(v)] + firstItem;
        const int itemLength = engine.length(logical);
        QScriptItem& si = engine.layoutData->items[logical];
        if (!si.num_glyphs)
            engine.shape(logical);
        const int itemStart = std::max(line.from, si.position), itemEnd = std::min(lineEnd, si.position + itemLength);
        QFixed itemWidth, selectionX, selectionWidth;
        bool selected = false;
        if (si.analysis.flags >= QScriptAnalysis::TabOrObject) {
            itemWidth = si.width;
            selected = si.position < last && si.position + itemLength > first;
            selectionX = x;
            selectionWidth = itemWidth;
        } else {
            const unsigned short* logClusters = engine.logClusters(&si);
            const QGlyphLayout glyphs = engine.shapedGlyphs(&si);
            const int glyphsStart = logClusters[itemStart - si.position];
            const int glyphsEnd = itemEnd == si.position + itemLength ? si.num_glyphs : logClusters[itemEnd - si.position];
            for (int g = glyphsStart; g < glyphsEnd; ++g)
                itemWidth += glyphs.effectiveAdvance(g);
            const int from = std::max(itemStart, first) - si.position, to = std::min(itemEnd, last) - si.position;
            if (from < to) {
                selected = true;
                const int startGlyph = logClusters[from];
                const int endGlyph = to == itemLength ? si.num_glyphs : logClusters[to];
                QFixed offset, width;
                if (si.analysis.bidiLevel % 2) {
                    for (int g = glyphsEnd - 1; g >= endGlyph; --g)
                        offset += glyphs.effectiveAdvance(g);
                    for (int g = endGlyph - 1; g >= startGlyph; --g)
                        width += glyphs.effectiveAdvance(g);
                } else {
                    for (int g = glyphsStart; g < startGlyph; ++g)
                        offset += glyphs.effectiveAdvance(g);
                    for (int g = startGlyph; g < endGlyph; ++g)
                        width += glyphs.effectiveAdvance(g);
                }
                const QFixed leftInLigature = engine.offsetInLigature(&si, from, to, startGlyph);
                selectionX = x + offset + leftInLigature;
                selectionWidth = width - leftInLigature + engine.offsetInLigature(&si, to, itemLength, endGlyph);
            }
        }
        if (selected) {
            if (selectionX == lastX + lastWidth) {
                lastWidth += selectionWidth;
            } else {
                flush();
                lastX = selectionX;
                lastWidth = selectionWidth;
            }
        }
        x += itemWidth;
    }
    flush();
    return stretches;
}

} // namespace

size_t qHash(const TEditMeasures::TKey& key, size_t seed) { return size_t(key.A ^ (key.B * 0x9E3779B97F4A7C15ull)) ^ seed; }

TEditMeasures::TEditMeasures(QFont font, qsizetype keep) : FKeep(keep), FFont(std::move(font)) {}

TEditMeasures::TKey TEditMeasures::KeyOf(QStringView text, bool rtl, int context, const quint8* levels)
{
    const size_t levelsHash =
        levels ? ::qHash(QByteArrayView(reinterpret_cast<const char*>(levels), text.size()), size_t(0x2545F4914F6CDD1Dull)) : 0;
    return {quint64(::qHash(text, size_t(0x9E3779B97F4A7C15ull))) ^ (quint64(levelsHash) * 0xBF58476D1CE4E5B9ull),
            (quint64(context) << 40) | (quint64(text.size()) << 1) | quint64(rtl)};
}

bool TEditMeasures::FindWidth(const TKey& key, double& width)
{
    if (const auto found = FWidths.constFind(key); found != FWidths.cend()) {
        width = *found;
        return true;
    }
    const auto old = FOldWidths.constFind(key);
    if (old == FOldWidths.cend())
        return false;
    width = *old;
    FWidths.insert(key, width); // in use again: kept in the newer generation
    return true;
}

void TEditMeasures::KeepWidth(const TKey& key, double width)
{
    if (FWidths.size() >= FKeep) {
        // The older generation goes: what is in use now moves into the new one as it is found.
        FOldWidths = std::move(FWidths);
        FWidths = {};
    }
    FWidths.insert(key, width);
}

std::shared_ptr<const std::vector<double>> TEditMeasures::FindStretches(const TKey& key)
{
    return FStretches.value(key);
}

void TEditMeasures::KeepStretches(const TKey& key, std::shared_ptr<const std::vector<double>> widths)
{
    if (FStretches.size() >= FKeep)
        FStretches.clear(); // each made again by shaping its piece
    FStretches.insert(key, std::move(widths));
}

bool TEditMeasures::FindEstimate(const TKey& key, double& width)
{
    const auto found = FEstimates.constFind(key);
    if (found == FEstimates.cend())
        return false;
    width = *found;
    return true;
}

void TEditMeasures::KeepEstimate(const TKey& key, double width)
{
    if (FEstimates.size() >= 2 * FKeep)
        FEstimates.clear(); // each cheap to make again
    FEstimates.insert(key, width);
}

double TEditMeasures::Alone(const QString& text, bool rtl) { return Advance(*ShapeLine(text, FFont, rtl)); }

double TEditMeasures::CharWidth(char32_t c)
{
    if (c < 0x10000) {
        std::unique_ptr<float[]>& block = FBmpWidths[c >> 8];
        if (!block) {
            block = std::make_unique<float[]>(256);
            std::fill(block.get(), block.get() + 256, -1.0f);
        }
        float& w = block[c & 0xFF];
        if (w < 0)
            w = float(Alone(QString(QChar(char16_t(c))), false));
        return w;
    }
    if (const auto found = FOtherWidths.constFind(c); found != FOtherWidths.cend())
        return *found;
    const double w = Alone(QString::fromUcs4(&c, 1), false);
    FOtherWidths.insert(c, w);
    return w;
}

bool TEditMeasures::ShapesApart(char32_t a, char32_t b, bool rtl)
{
    const quint64 key = quint64(a) | (quint64(b) << 21) | (quint64(rtl) << 42);
    if (const auto found = FApart.constFind(key); found != FApart.cend())
        return *found;
    // The same widths, and B where A alone ends (not in a ligature with it).
    const char32_t pair[] = {a, b};
    const QString first = QString::fromUcs4(&a, 1);
    const auto both = ShapeLine(QString::fromUcs4(pair, 2), FFont, rtl);
    const double alone = Alone(first, rtl);
    const bool apart = Advance(*both) == alone + Alone(QString::fromUcs4(&b, 1), rtl) &&
                       std::abs(both->lineAt(0).cursorToX(int(first.size())) - (rtl ? Advance(*both) - alone : alone)) < 1e-9;
    if (FApart.size() > FKeep)
        FApart.clear(); // answers, each cheap to find again
    FApart.insert(key, apart);
    return apart;
}

double TEditMeasures::TabStop()
{
    if (FTabStop < 0)
        FTabStop = Alone(QStringLiteral("\t"), false);
    return FTabStop;
}

// --- One line

namespace {

constexpr std::array<quint64, 256> MakeGear()
{
    std::array<quint64, 256> gear{};
    quint64 x = 0x2545F4914F6CDD1Dull;
    for (quint64& g : gear) {
        x += 0x9E3779B97F4A7C15ull;
        quint64 z = x;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        g = z ^ (z >> 31);
    }
    return gear;
}
// A rolling hash of the characters before a place (about the last 48 of them count): pieces are
// cut where it has its top bits clear, so a cut depends only on the text near it.
constexpr std::array<quint64, 256> Gear = MakeGear();
constexpr quint64 CutMask = quint64(0xFF) << 40; // one place of those that may be cut in 256
constexpr int HashSpan = 64;      // the text before a place that its cut depends on
constexpr int LongPiece = 1024;   // past it a piece ends at the next place it may, at twice that anyway
constexpr size_t KeptLayouts = 48; // shaped pieces kept for drawing and the caret

bool JoinsForward(char32_t c)
{
    const QChar::JoiningType j = QChar::joiningType(c);
    return j == QChar::Joining_Dual || j == QChar::Joining_Left || j == QChar::Joining_Causing;
}

bool JoinsBackward(char32_t c)
{
    const QChar::JoiningType j = QChar::joiningType(c);
    return j == QChar::Joining_Dual || j == QChar::Joining_Right || j == QChar::Joining_Causing;
}

// A line's text as a line edit lays it out: control characters (but tabs), line and paragraph
// separators and object replacement characters as spaces.
QString ShownText(const QString& text)
{
    const auto shownAsSpace = [](QChar c) {
        return (c.unicode() < 0x20 && c != '\t') || c == QChar::LineSeparator || c == QChar::ParagraphSeparator ||
               c == QChar::ObjectReplacementCharacter;
    };
    if (std::none_of(text.cbegin(), text.cend(), shownAsSpace))
        return text;
    QString shown = text;
    for (QChar& c : shown)
        if (shownAsSpace(c))
            c = ' ';
    return shown;
}

} // namespace

TEditLineLayout::TEditLineLayout(const QString& text, const QFont& font)
    : FText(text), FOwnMeasures(std::make_unique<TEditMeasures>(font)), FMeasures(FOwnMeasures.get())
{
    Analyse(nullptr);
}

TEditLineLayout::TEditLineLayout(const QString& text, TEditMeasures& measures, const TEditLineLayout* before)
    : FText(text), FMeasures(&measures)
{
    Analyse(before && before->FMeasures == FMeasures ? before : nullptr);
}

TEditLineLayout::~TEditLineLayout() = default;

void TEditLineLayout::Analyse(const TEditLineLayout* before)
{
    FShown = ShownText(FText);
    if (IsWhole())
        return;
    int first = 0;
    size_t last = 0;
    if (!before || !Resume(*before, first, last)) {
        FPieces.clear();
        bool overrides = false;
        if (const quint8* levels = Bidi::Levels(FShown, overrides))
            FLevels.assign(levels, levels + FShown.size());
        FBidi = !FLevels.empty();
        Cut(FBidi ? FLevels.data() : nullptr, 0, nullptr);
        first = 0;
        last = FPieces.size();
    }
    // Pieces measured before (in this line before an edit, or another) by their kept widths,
    // new ones measured as far as ExactLength characters go (an edit's few), the others
    // estimated until they show.
    int budget = ExactLength;
    for (int k = first; k < int(last); ++k) {
        TPiece& p = FPieces[size_t(k)];
        const QStringView text = QStringView(FShown).mid(p.Start, p.End - p.Start);
        const TEditMeasures::TKey key = TEditMeasures::KeyOf(text, p.Level % 2, p.Context, PieceLevels(p));
        if (p.Tab ? bool(p.Stretches = FMeasures->FindStretches(key)) : FMeasures->FindWidth(key, p.Width)) {
            p.Exact = true;
            continue;
        }
        if (text.size() <= budget) {
            budget -= int(text.size());
            if (p.Tab)
                MeasureStretches(k);
            else
                MeasurePiece(k);
            continue;
        }
        if (FMeasures->FindEstimate(key, p.Width))
            continue;
        double estimate = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            char32_t c = text[i].unicode();
            if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
                c = QChar::surrogateToUcs4(text[i], text[i + 1]);
                ++i;
            }
            estimate += FMeasures->CharWidth(c);
        }
        p.Width = estimate;
        FMeasures->KeepEstimate(key, estimate);
    }
    // The pieces' visual order: each sequence at a level or above reversed, from the highest
    // level down to the lowest odd one.
    int high = 0, lowOdd = 255;
    for (const TPiece& p : FPieces) {
        high = std::max<int>(high, p.Level);
        if (p.Level % 2)
            lowOdd = std::min<int>(lowOdd, p.Level);
    }
    if (high > 0 && lowOdd <= high) {
        FVisual.resize(FPieces.size());
        for (size_t i = 0; i < FVisual.size(); ++i)
            FVisual[i] = int(i);
        for (int level = high; level >= lowOdd; --level)
            for (size_t i = 0; i < FVisual.size();) {
                if (FPieces[size_t(FVisual[i])].Level < level) {
                    ++i;
                    continue;
                }
                size_t end = i;
                while (end < FVisual.size() && FPieces[size_t(FVisual[end])].Level >= level)
                    ++end;
                std::reverse(FVisual.begin() + qsizetype(i), FVisual.begin() + qsizetype(end));
                i = end;
            }
    }
    FDirty = true;
}

bool TEditLineLayout::Resume(const TEditLineLayout& before, int& first, size_t& last)
{
    // Left to right before and after: the pieces away from the edit stay as they were.
    if (before.FBidi || before.FPieces.empty() || FShown.isEmpty() || Bidi::NeedsBidi(FShown))
        return false;
    const QChar* now = FShown.constData();
    const QChar* was = before.FShown.constData();
    const int n = int(FShown.size()), m = int(before.FShown.size());
    const int prefix = int(std::mismatch(now, now + std::min(n, m), was).first - now);
    int suffix = 0;
    while (suffix < std::min(n, m) - prefix && now[n - 1 - suffix] == was[m - 1 - suffix])
        ++suffix;
    const int delta = n - m;
    // Cut again from the last piece that starts before the edit, until a cut where the text
    // behind it is as it was lands where one did.
    const int resumeAt = before.PieceOf(std::max(0, prefix - 1));
    FPieces.reserve(before.FPieces.size() + 16);
    FPieces.assign(before.FPieces.begin(), before.FPieces.begin() + resumeAt);
    first = resumeAt;
    const int settled = n - suffix + HashSpan + 2;
    Cut(nullptr, before.FPieces[size_t(resumeAt)].Start, [&](int at) {
        if (at < settled)
            return false;
        const int k = before.PieceOf(at - delta);
        if (before.FPieces[size_t(k)].Start != at - delta)
            return false;
        last = FPieces.size();
        for (size_t i = size_t(k); i < before.FPieces.size(); ++i) {
            TPiece p = before.FPieces[i];
            p.Start += delta;
            p.End += delta;
            FPieces.push_back(p);
        }
        return true;
    });
    if (last == 0)
        last = FPieces.size();
    FBidi = false;
    return true;
}

void TEditLineLayout::Cut(const quint8* levels, int from, const std::function<bool(int)>& resume)
{
    // A piece is laid out as a line of its own, given the line's levels: it is cut only where
    // the whole line's layout falls apart the same way, and so that it is one stretch of the
    // line's visual order: the lower of the levels on either side of a cut is at most the
    // lowest level in either piece (no cut inside a run above a piece's lowest level), and a
    // run above it of LongPiece characters or more is pieces of its own. Cut between two
    // letters of a script at the piece's lowest level that run its way and shape apart (not
    // marks, digits, spaces or punctuation, which take their script from the text round
    // them), at places the text picks (a rolling hash), past LongPiece at the next such
    // place; past twice that at the next place where the text shapes apart (a tab, a change
    // of level or script, two characters that shape as each does alone); past four times,
    // between two characters of the piece's lowest level.
    const int n = int(FShown.size());
    if (n == 0)
        return;
    const QChar* s = FShown.constData();
    const auto level = [&](int i) { return levels ? int(levels[i]) : 0; };
    // The hash as the text before From leaves it, and the script of the last character there
    // that has one.
    int start = from;
    quint64 h = 0;
    // The script the characters at a piece's start without one take: that of the last
    // character before it that has one (not far back).
    const auto contextAt = [&](int at) {
        if (at < n && HasOwnScript(s[at].unicode()))
            return int(QChar::Script_Common);
        for (int i = at - 1; i >= 0 && i >= at - 4096; --i)
            if (HasOwnScript(s[i].unicode()))
                return int(QChar::script(s[i].unicode()));
        return int(QChar::Script_Common);
    };
    for (int i = std::max(0, from - HashSpan); i < from; ++i) {
        const char16_t c = s[i].unicode();
        h = (h << 1) + Gear[(c ^ (c >> 8)) & 0xFF];
    }
    FPieces.reserve(FPieces.size() + size_t(n - from) / 64 + 2);
    int lowest = level(from); // the lowest level in the piece so far
    // The level below which the piece holds nothing: the lower of those round its start.
    int floor = from > 0 ? std::min(level(from - 1), level(from)) : 0;
    const auto cutAt = [&](int end) {
        const bool tabs = std::find(s + start, s + end, QChar('\t')) != s + end;
        FPieces.push_back({start, end, quint8(lowest), tabs, quint8(contextAt(start)), false, 0, 0, 0, nullptr});
        floor = end < n ? std::min(level(end - 1), level(end)) : 0;
        start = end;
        lowest = 255;
        return resume && resume(end);
    };
    for (int i = from + 1; i < n; ++i) {
        const char16_t before = s[i - 1].unicode();
        h = (h << 1) + Gear[(before ^ (before >> 8)) & 0xFF];
        const int lb = level(i - 1), li = level(i);
        lowest = std::min(lowest, lb);
        const int length = i - start;
        if (li < floor) {
            if (cutAt(i))
                return;
            continue;
        }
        if (li > lb && lb == lowest) {
            int end = i + 1;
            while (end < n && end - i < LongPiece && level(end) > lb)
                ++end;
            if (end - i >= LongPiece) {
                if (cutAt(i))
                    return;
                continue;
            }
        }
        if (std::min(lb, li) > lowest)
            continue;
        if (lb == li && ((h & CutMask) == 0 || length >= LongPiece) && MayCut(i, lb)) {
            if (cutAt(i))
                return;
            continue;
        }
        if (length >= 2 * LongPiece &&
            (ApartAt(i, lb, li) || (length >= 4 * LongPiece && lb == li && EditSteps::CharacterStart(FShown, i) == i)) &&
            cutAt(i))
            return;
    }
    lowest = std::min(lowest, level(n - 1));
    cutAt(n);
}

bool TEditLineLayout::MayCut(int at, int level)
{
    const char32_t a = CodePointBefore(FShown, at), b = EditSteps::CodePointAt(FShown, at);
    const auto strong = [&](char32_t c) {
        const QChar::Direction d = QChar::direction(c);
        return (level % 2 == 0 ? d == QChar::DirL : d == QChar::DirR || d == QChar::DirAL) && QChar::script(c) > QChar::Script_Common;
    };
    return strong(a) && strong(b) && SafeCut(at, level % 2);
}

bool TEditLineLayout::ApartAt(int at, int before, int after)
{
    // Tabs and changes of level are items of their own in the line's layout, and so is a
    // change of script between two letters (a mark goes with the letter before it).
    if (before != after || FShown[at - 1] == QChar('\t') || FShown[at] == QChar('\t'))
        return true;
    if (FShown[at].isLowSurrogate())
        return false;
    const char32_t a = CodePointBefore(FShown, at), b = EditSteps::CodePointAt(FShown, at);
    const auto letter = [](char32_t c) { return HasOwnScript(c) && !QChar::isMark(c); };
    if (letter(a) && letter(b) && QChar::script(a) != QChar::script(b))
        return true;
    return SafeCut(at, before % 2);
}

bool TEditLineLayout::SafeCut(int at, bool rtl)
{
    // A character that starts a cluster whatever comes before it, not joined to the one before.
    if (!SurelyStartsCluster(FShown, at))
        return false;
    const char32_t a = CodePointBefore(FShown, at), b = EditSteps::CodePointAt(FShown, at);
    if (QChar::combiningClass(a) == 9) // a virama joins the consonants round it
        return false;
    int j = at;
    char32_t joining = a;
    // (Over a few marks at most: a cut depends only on the text just before it.)
    while (QChar::joiningType(joining) == QChar::Joining_Transparent && j > 1 && j > at - 16) {
        j -= joining >= 0x10000 ? 2 : 1;
        joining = CodePointBefore(FShown, j);
    }
    if (JoinsForward(joining) && JoinsBackward(b))
        return false;
    return FMeasures->ShapesApart(a, b, rtl);
}

void TEditLineLayout::MeasurePiece(int piece)
{
    TPiece& p = FPieces[size_t(piece)];
    if (p.Exact)
        return;
    FDirty = true;
    const QStringView text = QStringView(FShown).mid(p.Start, p.End - p.Start);
    const TEditMeasures::TKey key = TEditMeasures::KeyOf(text, p.Level % 2, p.Context, PieceLevels(p));
    if (p.Tab) {
        // Its tabs' stops count from the line's start: all before it measured, its stretches
        // between tabs now (their widths do not depend on where it starts; its tabs' are found
        // when placed).
        for (int k = FMeasuredPrefix; k <= piece; ++k)
            if (FPieces[size_t(k)].Tab)
                MeasureStretches(k);
            else
                MeasurePiece(k);
        FMeasuredPrefix = std::max(FMeasuredPrefix, piece);
        return;
    }
    if (!FMeasures->FindWidth(key, p.Width)) {
        p.Width = Advance(Shaped(piece));
        FMeasures->KeepWidth(key, p.Width);
    }
    p.Exact = true;
}

void TEditLineLayout::MeasureStretches(int piece)
{
    TPiece& p = FPieces[size_t(piece)];
    if (p.Stretches)
        return;
    const QStringView text = QStringView(FShown).mid(p.Start, p.End - p.Start);
    const TEditMeasures::TKey key = TEditMeasures::KeyOf(text, p.Level % 2, p.Context, PieceLevels(p));
    FDirty = true;
    p.Exact = true;
    if ((p.Stretches = FMeasures->FindStretches(key)))
        return;
    const auto layout = ShapeLine(text.toString(), FMeasures->Font(), false, p.Context, {}, PieceLevels(p));
    ++FShapedCount;
    QTextEngine& engine = *layout->engine();
    auto stretches = std::make_shared<std::vector<double>>(1, 0.0);
    if (engine.layoutData)
        for (int item = 0; item < engine.layoutData->items.size(); ++item) {
            const QScriptItem& si = engine.layoutData->items.at(item);
            if (si.analysis.flags == QScriptAnalysis::Tab) {
                stretches->push_back(0);
                continue;
            }
            if (!si.num_glyphs)
                engine.shape(item);
            stretches->back() += engine.layoutData->items.at(item).width.toReal();
        }
    p.Stretches = stretches;
    FMeasures->KeepStretches(key, p.Stretches);
}

QTextLayout& TEditLineLayout::Shaped(int piece)
{
    TPiece& p = FPieces[size_t(piece)];
    // Its tabs each to the stop the line's layout takes it to, relative to the piece's start.
    QList<qreal> tabs;
    if (p.Tab) {
        if (!p.Stretches)
            MeasureStretches(piece);
        // (Given in the font's resolution, against the layout's default distance of 80.)
        const double scale = FMeasures->TabStop() / 80;
        double x = p.Origin;
        for (size_t i = 0; i + 1 < p.Stretches->size(); ++i) {
            x += (*p.Stretches)[i];
            x += TabWidth(x);
            tabs.push_back((x - p.Origin) / scale);
        }
    }
    for (auto it = FShapedLayouts.begin(); it != FShapedLayouts.end(); ++it)
        if (it->first == piece) {
            if (it->second->textOption().tabArray() == tabs)
                return *it->second;
            FShapedLayouts.erase(it); // placed elsewhere since
            break;
        }
    if (FShapedLayouts.size() >= KeptLayouts)
        FShapedLayouts.erase(FShapedLayouts.begin());
    FShapedLayouts.emplace_back(
        piece, ShapeLine(FShown.mid(p.Start, p.End - p.Start), FMeasures->Font(), false, p.Context, tabs, PieceLevels(p)));
    ++FShapedCount;
    return *FShapedLayouts.back().second;
}

double TEditLineLayout::TabWidth(double x)
{
    // As the text layout's fixed point arithmetic has it: the quotient rounded to 1/64, then cut.
    const qint64 fx = qint64(x * 64), stop = qint64(FMeasures->TabStop() * 64);
    if (stop <= 0)
        return 0;
    const qint64 quotient = ((fx << 6) + (stop >> 1)) / stop;
    return double(((quotient >> 6) + 1) * stop - fx) / 64;
}

void TEditLineLayout::Place()
{
    if (!FDirty)
        return;
    double logical = 0;
    bool exact = true;
    for (TPiece& p : FPieces) {
        p.Origin = logical;
        if (p.Tab && p.Stretches) {
            // Its stretches, each tab to the next stop after where the line has come to.
            double x = logical;
            for (size_t i = 0; i < p.Stretches->size(); ++i) {
                if (i > 0)
                    x += TabWidth(x);
                x += (*p.Stretches)[i];
            }
            p.Width = x - logical;
        }
        exact = exact && p.Exact;
        logical += p.Width;
    }
    FAllExact = exact;
    double x = 0;
    for (int v = 0; v < int(FPieces.size()); ++v) {
        TPiece& p = FPieces[size_t(VisualPiece(v))];
        p.Left = x;
        x += p.Width;
    }
    FWidth = x;
    FDirty = false;
}

QTextLayout& TEditLineLayout::Whole()
{
    if (!FWhole)
        FWhole = ShapeLine(FShown, FMeasures->Font(), false);
    return *FWhole;
}

std::vector<int> TEditLineLayout::PieceStarts() const
{
    std::vector<int> starts;
    for (const TPiece& p : FPieces)
        starts.push_back(p.Start);
    return starts;
}

int TEditLineLayout::PieceOf(int position) const
{
    const auto after = std::upper_bound(FPieces.begin(), FPieces.end(), position,
                                        [](int p, const TPiece& piece) { return p < piece.Start; });
    return std::max(0, int(after - FPieces.begin()) - 1);
}

int TEditLineLayout::FirstVisualEndingAtOrAfter(double x) const
{
    int low = 0, high = int(FPieces.size());
    while (low < high) {
        const int mid = (low + high) / 2;
        const TPiece& p = FPieces[size_t(VisualPiece(mid))];
        if (p.Left + p.Width < x)
            low = mid + 1;
        else
            high = mid;
    }
    return low;
}

void TEditLineLayout::MeasureBetween(double from, double to)
{
    Place();
    if (FAllExact)
        return;
    if (FShown.size() <= ExactLength) {
        for (int k = 0; k < int(FPieces.size()); ++k)
            MeasurePiece(k);
        Place();
        return;
    }
    // Measured pieces move those after them: again until all in sight are measured.
    for (bool measured = true; measured;) {
        measured = false;
        for (int v = FirstVisualEndingAtOrAfter(from); v < int(FPieces.size()); ++v) {
            const int k = VisualPiece(v);
            const TPiece& p = FPieces[size_t(k)];
            if (p.Left > to || (p.Left == to && to > from))
                break;
            if (!p.Exact) {
                MeasurePiece(k);
                measured = true;
            }
        }
        Place();
    }
}

double TEditLineLayout::X(int position)
{
    const int n = int(FShown.size());
    position = std::clamp(position, 0, n);
    if (IsWhole())
        return Whole().lineAt(0).cursorToX(position);
    if (FPieces.empty())
        return 0;
    int k = position == n ? int(FPieces.size()) - 1 : PieceOf(position);
    // Where the level changes, the place before a character right to left is the end of the
    // piece before it (as the layout takes the item before).
    if (position < n && position == FPieces[size_t(k)].Start && k > 0 && !FLevels.empty() && FLevels[size_t(position)] % 2 &&
        FLevels[size_t(position - 1)] != FLevels[size_t(position)])
        --k;
    if (n <= ExactLength)
        MeasureBetween(0, 0);
    else
        MeasurePiece(k);
    Place();
    const TPiece& p = FPieces[size_t(k)];
    const int offset = std::min(position, p.End) - p.Start;
    return p.Left + CursorX(k, offset);
}

double TEditLineLayout::CursorX(int piece, int offset)
{
    return Shaped(piece).lineAt(0).cursorToX(offset);
}

int TEditLineLayout::CursorAt(int piece, double x, bool under)
{
    const TPiece& p = FPieces[size_t(piece)];
    const QTextLine line = Shaped(piece).lineAt(0);
    const int at = p.Start + std::clamp(line.xToCursor(x, under ? QTextLine::CursorOnCharacter : QTextLine::CursorBetweenCharacters),
                                        0, p.End - p.Start);
    if (at != p.End || p.End >= FShown.size())
        return at;
    // Where X lies just before a cluster that follows one of several glyphs, the layout answers
    // the end of the item it is in (the line's item, where it goes on past the piece), the
    // nearer caret place or not.
    const int before = EditSteps::PreviousCharacter(FShown, p.End);
    if (!under && std::abs(x - line.cursorToX(p.End - p.Start)) <= std::abs(x - line.cursorToX(before - p.Start)))
        return at;
    return ItemEnd(at);
}

int TEditLineLayout::ItemEnd(int at) const
{
    // An item ends at a tab, a change of level, or a letter of another script than the letters
    // before it (the characters without one of their own take that of those before them).
    const int n = int(FShown.size());
    const auto levelAt = [&](int i) { return FLevels.empty() ? 0 : int(FLevels[size_t(i)]); };
    const auto letter = [](char32_t c) { return HasOwnScript(c) && !QChar::isMark(c); };
    if (FShown[at - 1] == QChar('\t'))
        return at;
    int script = QChar::Script_Common;
    for (int i = at - 1; i >= 0 && i >= at - 4096; --i)
        if (const char32_t c = FShown[i].unicode(); letter(c)) {
            script = QChar::script(c);
            break;
        }
    int i = at;
    for (; i < n && i < at + 4096; ++i) {
        if (FShown[i] == QChar('\t') || levelAt(i) != levelAt(at - 1))
            break;
        const char32_t c = EditSteps::CodePointAt(FShown, i);
        if (letter(c)) {
            if (script == QChar::Script_Common)
                script = QChar::script(c);
            else if (QChar::script(c) != script)
                break;
        }
    }
    return i;
}

double TEditLineLayout::ShowAround(int position, double span)
{
    if (IsWhole())
        return X(position);
    for (;;) {
        const double x = X(position);
        MeasureBetween(x - span, x + span);
        if (X(position) == x)
            return x;
    }
}

int TEditLineLayout::PositionAt(double x, bool under)
{
    // In the layout's fixed point (1/64, cut toward 0), so that a place on a boundary between
    // pieces is on it as it is for the whole line.
    if (std::isnan(x))
        return 0;
    if (IsWhole())
        return Whole().lineAt(0).xToCursor(std::clamp(x, -1e9, 1e9),
                                           under ? QTextLine::CursorOnCharacter : QTextLine::CursorBetweenCharacters);
    x = std::trunc(std::clamp(x, -1e9, 1e9) * 64) / 64;
    if (FPieces.empty() || x <= 0)
        return 0;
    MeasureBetween(x, x);
    if (x >= FWidth)
        return int(FShown.size());
    const int k = VisualPiece(std::min(FirstVisualEndingAtOrAfter(x), int(FPieces.size()) - 1));
    const TPiece& p = FPieces[size_t(k)];
    const double local = x - p.Left;
    if (p.Width <= 0)
        return p.Start;
    // A place on the boundary belongs to the piece on its left.
    const double inside = std::min(local, p.Width - 1.0 / 64);
    return CursorAt(k, inside, under);
}

double TEditLineLayout::Width()
{
    if (IsWhole())
        return Whole().lineAt(0).horizontalAdvance();
    for (int k = 0; k < int(FPieces.size()); ++k)
        MeasurePiece(k);
    Place();
    return FWidth;
}

double TEditLineLayout::Ascent()
{
    if (IsWhole())
        return Whole().lineAt(0).ascent();
    if (FAscent < 0) {
        // The line's characters each once, in the order they come: in the fonts the line's
        // are drawn in (the most of them that a line of a few thousand holds).
        constexpr int MostCharacters = 4096;
        std::vector<bool> seen(0x110000);
        QString sample;
        for (int i = 0; i < FShown.size() && sample.size() < MostCharacters;) {
            const char32_t c = EditSteps::CodePointAt(FShown, i);
            i += c >= 0x10000 ? 2 : 1;
            if (!seen[c]) {
                seen[c] = true;
                sample += c >= 0x10000 ? QString::fromUcs4(&c, 1) : QString(QChar(char16_t(c)));
            }
        }
        FAscent = std::max(QFontMetricsF(FMeasures->Font()).ascent(),
                           ShapeLine(sample, FMeasures->Font(), false)->lineAt(0).ascent());
    }
    return FAscent;
}

void TEditLineLayout::Draw(QPainter& painter, const QPointF& origin, double from, double to)
{
    if (IsWhole()) {
        Whole().lineAt(0).draw(&painter, origin);
        return;
    }
    if (FPieces.empty())
        return;
    MeasureBetween(from, to);
    // Every piece on the line's baseline, whatever its own fonts' ascent.
    const double ascent = Ascent();
    for (int v = FirstVisualEndingAtOrAfter(from); v < int(FPieces.size()); ++v) {
        const int k = VisualPiece(v);
        const TPiece& p = FPieces[size_t(k)];
        if (p.Left >= to)
            break;
        if (p.Left + p.Width > from) {
            const QTextLine line = Shaped(k).lineAt(0);
            line.draw(&painter, origin + QPointF(p.Left, ascent - line.ascent()));
        }
    }
}

std::vector<std::pair<double, double>> TEditLineLayout::Covered(int first, int last, double left, double right)
{
    std::vector<std::pair<double, double>> covered;
    if (IsWhole()) {
        first = std::clamp(first, 0, int(FShown.size()));
        last = std::clamp(last, first, int(FShown.size()));
        if (first >= last)
            return covered;
        for (const auto& [a, b] : Highlighted(Whole(), first, last))
            if (b >= left && a <= right)
                covered.emplace_back(a, b);
        return covered;
    }
    if (FPieces.empty() || first >= last)
        return covered;
    MeasureBetween(left, right);
    for (int v = FirstVisualEndingAtOrAfter(left); v < int(FPieces.size()); ++v) {
        const int k = VisualPiece(v);
        const TPiece& p = FPieces[size_t(k)];
        if (p.Left > right)
            break;
        const int from = std::max(first, p.Start), to = std::min(last, p.End);
        if (from >= to)
            continue;
        for (const auto& [a, b] : Highlighted(Shaped(k), from - p.Start, to - p.Start)) {
            if (!covered.empty() && std::abs(covered.back().second - (p.Left + a)) < 1e-9)
                covered.back().second = p.Left + b;
            else
                covered.emplace_back(p.Left + a, p.Left + b);
        }
    }
    return covered;
}

// --- The lines of an editor

TEditLineLayout& TEditTextLayout::Line(int index, const QString& text, const QFont& font)
{
    constexpr size_t MaxKeptLines = 1024;
    if (!FMeasures || font != FMeasures->Font()) {
        FLines.clear();
        FMeasures = std::make_unique<TEditMeasures>(font);
    }
    if (FLines.size() >= MaxKeptLines && !FLines.count(index))
        FLines.clear();
    std::unique_ptr<TEditLineLayout>& line = FLines[index];
    if (!line || line->Text() != text)
        line = std::make_unique<TEditLineLayout>(text, *FMeasures, line.get());
    return *line;
}
