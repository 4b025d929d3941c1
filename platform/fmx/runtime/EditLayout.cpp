#include "fmx/runtime/EditLayout.h"

#include "fmx/runtime/BidiLevels.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextBoundaryFinder>
#include <QTextLayout>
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

// One line of text shaped alone, as the editor lays out its pieces and a whole line.
std::unique_ptr<QTextLayout> ShapeLine(const QString& text, const QFont& font, bool rtl)
{
    auto layout = std::make_unique<QTextLayout>(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    option.setTextDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
    option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    layout->setTextOption(option);
    layout->setCacheEnabled(true); // drawn and asked about again: shaped once
    layout->beginLayout();
    layout->createLine();
    layout->endLayout();
    return layout;
}

double Advance(QTextLayout& layout) { return layout.lineAt(0).horizontalAdvance(); }

} // namespace

size_t qHash(const TEditMeasures::TKey& key, size_t seed) { return size_t(key.A ^ (key.B * 0x9E3779B97F4A7C15ull)) ^ seed; }

TEditMeasures::TEditMeasures(QFont font, qsizetype keep) : FKeep(keep), FFont(std::move(font)) {}

TEditMeasures::TKey TEditMeasures::KeyOf(QStringView text, bool rtl)
{
    return {quint64(::qHash(text, size_t(0x9E3779B97F4A7C15ull))), (quint64(text.size()) << 1) | quint64(rtl)};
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
    const char32_t pair[] = {a, b};
    const bool apart = Alone(QString::fromUcs4(pair, 2), rtl) ==
                       Alone(QString::fromUcs4(&a, 1), rtl) + Alone(QString::fromUcs4(&b, 1), rtl);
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
constexpr quint64 SpaceCutMask = quint64(0x1F) << 40;  // one space in 32
constexpr quint64 LetterCutMask = quint64(0xFF) << 40; // one place in 256
constexpr int NoSpaceSpan = 64;   // letters are cut only this far after a space
constexpr int LongPiece = 1024;   // past it a piece ends at the next place that shapes apart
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
    int first = 0;
    size_t last = 0;
    if (!before || !Resume(*before, first, last)) {
        FPieces.clear();
        bool overrides = false;
        const quint8* levels = Bidi::Levels(FShown, overrides);
        FBidi = levels != nullptr;
        Cut(levels, 0, nullptr);
        // A piece whose characters run the other way by themselves is laid out under an
        // override of its direction, as the override it lies in has them.
        if (overrides)
            for (TPiece& p : FPieces)
                for (int i = p.Start; i < p.End && !p.Override; ++i) {
                    const int d = FShown[i].direction();
                    p.Override = p.Level % 2 ? (d == QChar::DirL || d == QChar::DirEN || d == QChar::DirAN)
                                             : (d == QChar::DirR || d == QChar::DirAL);
                }
        first = 0;
        last = FPieces.size();
    }
    // Pieces measured before (in this line before an edit, or another) by their kept widths,
    // new ones measured as far as ExactLength characters go (an edit's few), the others
    // estimated until they show.
    int budget = ExactLength;
    for (int k = first; k < int(last); ++k) {
        TPiece& p = FPieces[size_t(k)];
        if (p.Tab)
            continue;
        const QStringView text = QStringView(FShown).mid(p.Start, p.End - p.Start);
        const TEditMeasures::TKey key = TEditMeasures::KeyOf(text, p.Level % 2);
        if (FMeasures->FindWidth(key, p.Width)) {
            p.Exact = true;
            continue;
        }
        if (text.size() <= budget) {
            budget -= int(text.size());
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
    const int settled = n - suffix + NoSpaceSpan + 2;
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
    const int n = int(FShown.size());
    if (n == 0)
        return;
    const QChar* s = FShown.constData();
    const auto level = [&](int i) { return levels ? int(levels[i]) : 0; };
    // The hash and the last space as the text before From leaves them.
    int start = from, lastSpace = -NoSpaceSpan - 1;
    quint64 h = 0;
    for (int i = std::max(0, from - 64); i < from; ++i) {
        const char16_t c = s[i].unicode();
        h = (h << 1) + Gear[(c ^ (c >> 8)) & 0xFF];
        if (c == ' ')
            lastSpace = i;
    }
    // Room for a piece at every change of level and every few hundred characters.
    size_t changes = 0;
    if (levels)
        for (int i = 1; i < n; ++i)
            changes += levels[i] != levels[i - 1];
    FPieces.reserve(FPieces.size() + changes + size_t(n - from) / 128 + 2);
    const auto cutAt = [&](int end) {
        FPieces.push_back({start, end, quint8(level(start)), s[start] == '\t'});
        start = end;
        return resume && resume(end);
    };
    for (int i = from + 1; i < n; ++i) {
        const char16_t before = s[i - 1].unicode();
        h = (h << 1) + Gear[(before ^ (before >> 8)) & 0xFF];
        if (before == ' ')
            lastSpace = i - 1;
        // A tab stands alone; a piece holds one level.
        if (before == '\t' || s[i] == '\t' || level(i) != level(i - 1)) {
            if (cutAt(i))
                return;
            continue;
        }
        const bool rtl = level(i) % 2;
        const int length = i - start;
        bool cut = false;
        if (before == ' ')
            cut = (h & SpaceCutMask) == 0 && SafeCut(i, rtl);
        else if (i - lastSpace > NoSpaceSpan)
            cut = (h & LetterCutMask) == 0 && SafeCut(i, rtl);
        if (!cut && length >= LongPiece)
            cut = length >= 2 * LongPiece ? SurelyStartsCluster(FShown, i) : SafeCut(i, rtl);
        if (cut && cutAt(i))
            return;
    }
    cutAt(n);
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
    if (p.Tab) {
        // Its stop counts from the line's start: all before it measured (tabs follow when placed).
        for (int k = FMeasuredPrefix; k < piece; ++k)
            if (!FPieces[size_t(k)].Tab)
                MeasurePiece(k);
        FMeasuredPrefix = std::max(FMeasuredPrefix, piece);
        return;
    }
    const QStringView text = QStringView(FShown).mid(p.Start, p.End - p.Start);
    const TEditMeasures::TKey key = TEditMeasures::KeyOf(text, p.Level % 2);
    if (!FMeasures->FindWidth(key, p.Width)) {
        p.Width = Advance(Shaped(piece));
        FMeasures->KeepWidth(key, p.Width);
    }
    p.Exact = true;
}

QTextLayout& TEditLineLayout::Shaped(int piece)
{
    for (auto& [k, layout] : FShapedLayouts)
        if (k == piece)
            return *layout;
    if (FShapedLayouts.size() >= KeptLayouts)
        FShapedLayouts.erase(FShapedLayouts.begin());
    const TPiece& p = FPieces[size_t(piece)];
    QString text = FShown.mid(p.Start, p.End - p.Start);
    if (p.Override)
        text = (p.Level % 2 ? QChar(0x202E) : QChar(0x202D)) + text + QChar(0x202C);
    FShapedLayouts.emplace_back(piece, ShapeLine(text, FMeasures->Font(), p.Level % 2));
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
        if (p.Tab) {
            p.Width = TabWidth(logical);
            p.Exact = exact;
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
    if (FPieces.empty())
        return 0;
    const int n = int(FShown.size());
    position = std::clamp(position, 0, n);
    int k = position == n ? int(FPieces.size()) - 1 : PieceOf(position);
    // Where the level changes, the place at the start of a piece against the paragraph's
    // direction is the end of the piece before it.
    if (position < n && position == FPieces[size_t(k)].Start && FPieces[size_t(k)].Level % 2 && k > 0 &&
        FPieces[size_t(k - 1)].Level != FPieces[size_t(k)].Level)
        --k;
    if (n <= ExactLength)
        MeasureBetween(0, 0);
    else
        MeasurePiece(k);
    Place();
    const TPiece& p = FPieces[size_t(k)];
    if (p.Tab)
        return p.Left + (position == p.End ? p.Width : 0);
    return p.Left + CursorX(k, position - p.Start);
}

double TEditLineLayout::CursorX(int piece, int offset)
{
    return Shaped(piece).lineAt(0).cursorToX(offset + (FPieces[size_t(piece)].Override ? 1 : 0));
}

int TEditLineLayout::CursorAt(int piece, double x, bool under)
{
    const TPiece& p = FPieces[size_t(piece)];
    const int at = Shaped(piece).lineAt(0).xToCursor(x, under ? QTextLine::CursorOnCharacter : QTextLine::CursorBetweenCharacters);
    return p.Start + std::clamp(at - (p.Override ? 1 : 0), 0, p.End - p.Start);
}

double TEditLineLayout::ShowAround(int position, double span)
{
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
    x = std::trunc(std::clamp(x, -1e9, 1e9) * 64) / 64;
    if (FPieces.empty() || x <= 0)
        return 0;
    MeasureBetween(x, x);
    if (x >= FWidth)
        return int(FShown.size());
    const int k = VisualPiece(std::min(FirstVisualEndingAtOrAfter(x), int(FPieces.size()) - 1));
    const TPiece& p = FPieces[size_t(k)];
    const double local = x - p.Left;
    if (p.Tab)
        return under || local < p.Width / 2 ? p.Start : p.End;
    if (p.Width <= 0)
        return p.Start;
    // A place on the boundary belongs to the piece on its left.
    const double inside = std::min(local, p.Width - 1.0 / 64);
    return CursorAt(k, inside, under);
}

double TEditLineLayout::Width()
{
    for (int k = 0; k < int(FPieces.size()); ++k)
        MeasurePiece(k);
    Place();
    return FWidth;
}

void TEditLineLayout::Draw(QPainter& painter, const QPointF& origin, double from, double to)
{
    if (FPieces.empty())
        return;
    MeasureBetween(from, to);
    for (int v = FirstVisualEndingAtOrAfter(from); v < int(FPieces.size()); ++v) {
        const int k = VisualPiece(v);
        const TPiece& p = FPieces[size_t(k)];
        if (p.Left >= to)
            break;
        if (!p.Tab && p.Left + p.Width > from)
            Shaped(k).lineAt(0).draw(&painter, origin + QPointF(p.Left, 0));
    }
}

std::vector<std::pair<double, double>> TEditLineLayout::Covered(int first, int last, double left, double right)
{
    std::vector<std::pair<double, double>> covered;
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
        double a = p.Left, b = p.Left + p.Width;
        if (!p.Tab) {
            const double x1 = CursorX(k, from - p.Start), x2 = CursorX(k, to - p.Start);
            a = p.Left + std::min(x1, x2);
            b = p.Left + std::max(x1, x2);
        }
        if (!covered.empty() && std::abs(covered.back().second - a) < 1e-9)
            covered.back().second = b;
        else
            covered.emplace_back(a, b);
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
