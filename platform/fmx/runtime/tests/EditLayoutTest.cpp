// The editor's lines against one QTextLayout of the whole line: caret places, the position at
// every x, the ink drawn and the selection painted, for text of every script and direction; a
// line measured only where asked and shaped again only where it changed; stepping by whole
// characters and by words.
#include "fmx/runtime/EditLayout.h"

#include "fmx/runtime/BidiLevels.h"

#include "EditTestText.h"

#include <QImage>
#include <QPainter>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <algorithm>
#include <gtest/gtest.h>
#include <random>

namespace {

QFont Font()
{
    QFont font;
    font.setPixelSize(12);
    return font;
}

// Characters that do not repeat in any order: no two pieces of the line are alike.
QString Scrambled(const QString& alphabet, int length, quint32 seed = 7)
{
    QString text;
    text.reserve(length);
    while (text.size() < length) {
        seed = seed * 1664525u + 1013904223u;
        text += alphabet[(seed >> 16) % alphabet.size()];
    }
    return text;
}

QString Base64Like(int length)
{
    return Scrambled(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"), length);
}

// Words in an order that does not repeat.
QString Words(const std::vector<QString>& words, int length)
{
    QString text;
    quint32 seed = 11;
    while (text.size() < length) {
        seed = seed * 1664525u + 1013904223u;
        text += words[(seed >> 16) % words.size()];
    }
    text.truncate(length);
    return text;
}

struct TScriptCase {
    const char* Name;
    QString Text;
};

std::vector<TScriptCase> Scripts()
{
    return {
        {"Hebrew", QStringLiteral(u"שלום עולם")},
        {"Arabic", QStringLiteral(u"مرحبا بالعالم")},
        {"Hebrew then Latin", QStringLiteral(u"שלום abc")},
        {"300 right to left", Repeated(QStringLiteral(u"שלום עולם, מה שלומך? "), 300)},
        {"combining marks", QStringLiteral(u"e\u0301le\u0300ve a\u0308 x\u0323\u0307")},
        {"emoji", QStringLiteral(u"a😀b 👍🏽 🇩🇪🇫🇷 👩‍💻")},
        {"CJK", QStringLiteral(u"漢字かなカナ한국어 中文")},
        {"tabs", QStringLiteral(u"a\tbc\tdef\t1 \t x")},
        {"no spaces", Base64Like(6000)},
        {"tabs far along", Base64Like(3000) + QStringLiteral(u"\tA\tBC\t") + Base64Like(1000) + QStringLiteral(u"\tD")},
        {"many tabs", Repeated(QStringLiteral(u"ab\tcde\t\tf "), 600)},
        {"short Latin", QStringLiteral(u"Hello, world!")},
        {"numbers and brackets", QStringLiteral(u"abc (שלום 123) def [x] 1.5% ١٢٣ مرحبا 12")},
        {"embeddings", QStringLiteral(u"a\u202Bשלום abc\u202C d \u2067x ש\u2069 y \u202Eabc\u202C")},
        {"right to left words", Repeated(QStringLiteral(u"ספר טוב מאוד "), 2000)},
    };
}

// The columns of Image (at its middle row) whose red is at least half.
std::vector<bool> RedColumns(const QImage& image)
{
    std::vector<bool> red(size_t(image.width()));
    for (int x = 0; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, image.height() / 2);
        red[size_t(x)] = c.red() > 128 && c.green() < 128;
    }
    return red;
}

// Whether two sets of columns differ only next to where one of them changes (edges of rectangles
// at fractions of a pixel).
testing::AssertionResult SameColumns(const std::vector<bool>& a, const std::vector<bool>& b)
{
    for (size_t x = 0; x < a.size(); ++x) {
        if (a[x] == b[x])
            continue;
        const auto edge = [&](const std::vector<bool>& v) {
            return (x > 0 && v[x - 1] != v[x]) || (x + 1 < v.size() && v[x + 1] != v[x]);
        };
        if (!edge(a) && !edge(b))
            return testing::AssertionFailure() << "column " << x << (a[x] ? " only in the first" : " only in the second");
    }
    return testing::AssertionSuccess();
}

// The line's paint leaves the same pixels as the whole line's; how many are inked.
int ExpectSameInk(TEditLineLayout& line, const QTextLine& reference)
{
    const int pixels = int(std::ceil(reference.horizontalAdvance())) + 8;
    const int height = int(std::ceil(reference.height())) + 8;
    QImage drawn(pixels, height, QImage::Format_ARGB32_Premultiplied), expected = drawn;
    for (QImage* image : {&drawn, &expected}) {
        image->fill(Qt::white);
        QPainter painter(image);
        painter.setPen(Qt::black);
        if (image == &drawn)
            line.Draw(painter, QPointF(2, 2), 0, pixels);
        else
            reference.draw(&painter, QPointF(2, 2));
    }
    int inked = 0, differ = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < pixels; ++x) {
            inked += qGray(expected.pixel(x, y)) < 128;
            differ += expected.pixel(x, y) != drawn.pixel(x, y);
        }
    EXPECT_EQ(differ, 0);
    return inked;
}

// The stretches the line covers for the characters From .. To are those Qt highlights for them.
void ExpectSameSelection(TEditLineLayout& line, QTextLayout& whole, int from, int to)
{
    SCOPED_TRACE(std::to_string(from) + ".." + std::to_string(to));
    const int pixels = int(std::ceil(whole.lineAt(0).horizontalAdvance())) + 8;
    QImage painted(pixels, 20, QImage::Format_ARGB32_Premultiplied), highlighted = painted;
    painted.fill(Qt::white);
    {
        QPainter painter(&painted);
        for (const auto& [a, b] : line.Covered(from, to, 0, pixels))
            painter.fillRect(QRectF(2 + a, 0, b - a, 20), Qt::red);
    }
    highlighted.fill(Qt::white);
    {
        // The highlight alone: the glyphs drawn in no colour.
        QPainter painter(&highlighted);
        painter.setPen(Qt::transparent);
        QTextLayout::FormatRange selection;
        selection.start = from;
        selection.length = to - from;
        selection.format.setBackground(Qt::red);
        selection.format.setForeground(QColor(Qt::transparent));
        whole.draw(&painter, QPointF(2, 2), {selection});
    }
    EXPECT_TRUE(SameColumns(RedColumns(painted), RedColumns(highlighted)));
}

// Lines of runs of characters from every script an editor meets, ones that change direction
// and join among them, each run of a few characters of one kind.
class TRandomLines {
public:
    explicit TRandomLines(quint32 seed) : FRandom(seed) {}
    int Below(int n) { return int(FRandom() % quint32(n)); }
    // Left to right: none of Hebrew, Arabic and the marks; Isolates: with the isolates.
    QString Line(int length, bool ltr = false, bool isolates = true)
    {
        static const QString punctuation = QStringLiteral(u".,;:!?()[]{}-\"'/«»%+=*&#@");
        QString text;
        while (text.size() < length) {
            const int run = 1 + Below(8);
            int kind = Below(15);
            while ((ltr && ((kind >= 5 && kind <= 8) || kind == 12 || kind == 13)) || (!isolates && kind == 13))
                kind = Below(15);
            for (int i = 0; i < run; ++i)
                switch (kind) {
                case 0: text += QChar(char16_t('a' + Below(26))); break;
                case 1: text += QChar(char16_t('A' + Below(26))); break;
                case 2: text += QChar(char16_t('0' + Below(10))); break;
                case 3: text += punctuation[Below(int(punctuation.size()))]; break;
                case 4: text += Below(4) ? QChar(' ') : QChar('\t'); break;
                case 5: text += QChar(char16_t(0x5D0 + Below(27))); break; // Hebrew
                case 6: text += QChar(char16_t(0x628 + Below(0x64B - 0x628))); break; // Arabic letters, tatweel
                case 7: text += Below(3) ? QChar(char16_t(0x660 + Below(10))) : QChar(0x640); break; // Arabic-Indic digits, tatweel
                case 8: text += QStringLiteral(u"\u0644\u0627"); break; // lam-alef
                case 9: text += QChar(char16_t(0x4E00 + Below(0x800))); break; // CJK
                case 10: text += QChar(char16_t(Below(2) ? 0x3041 + Below(0x56) : 0x30A1 + Below(0x5A))); break; // kana
                case 11: text += QChar(char16_t(0xAC00 + Below(0x2BA4))); break; // Hangul
                case 12: text += QChar(char16_t(Below(2) ? 0x200E : 0x200F)); break; // LRM, RLM
                case 13: // isolates, in a long line each closed within a few words
                    if (length <= 300) {
                        text += QChar(char16_t(0x2066 + Below(4)));
                    } else if (!FOpen) {
                        text += QChar(char16_t(0x2066 + Below(3)));
                        FOpen = true;
                    } else {
                        text += QChar(0x2069);
                        FOpen = false;
                    }
                    break;
                default: text += ' '; break;
                }
        }
        text.truncate(length);
        return text;
    }

private:
    std::mt19937 FRandom;
    bool FOpen = false;
};

} // namespace

// For every caret position the editor's line puts the caret where the whole line's layout does,
// and at every x finds the position the layout finds (between characters and on them); its
// paint leaves the layout's ink; a selection of either half is painted over exactly the
// glyphs Qt highlights for it (in pieces where the text runs both ways).
TEST(EditLayout, EveryScriptAsAWholeLineLayout)
{
    for (const TScriptCase& c : Scripts()) {
        SCOPED_TRACE(c.Name);
        const QString& text = c.Text;
        const auto whole = WholeLine(text, Font());
        const QTextLine reference = whole->lineAt(0);
        TEditLineLayout line(text, Font());
        for (int p = 0; p <= text.size(); ++p)
            ASSERT_EQ(line.X(p), reference.cursorToX(p)) << p;
        const double width = reference.horizontalAdvance();
        EXPECT_EQ(line.Width(), width);
        // Every half pixel (in a long line, every few pixels).
        const double step = width > 4000 ? 4.37 : 0.5;
        for (double x = -2.13; x < width + 2; x += step)
            for (const auto mode : {QTextLine::CursorBetweenCharacters, QTextLine::CursorOnCharacter})
                ASSERT_EQ(line.PositionAt(x, mode == QTextLine::CursorOnCharacter), reference.xToCursor(x, mode)) << x << " " << mode;

        EXPECT_GT(ExpectSameInk(line, reference), 0);
        // Each half selected, as Qt paints a selection of it.
        const int middle = QTextBoundaryFinder(QTextBoundaryFinder::Grapheme, text).toNextBoundary() > 0
                               ? EditSteps::CharacterStart(text, int(text.size()) / 2)
                               : 0;
        ExpectSameSelection(line, *whole, 0, middle);
        ExpectSameSelection(line, *whole, middle, int(text.size()));
    }
}

// Random lines of every script, laid out as one QTextLayout of the whole line lays them out:
// every caret place, the position at every quarter pixel (but a hair's breadth from a caret
// place, where either side is an answer), the width, the ink and selections; and lines of tens
// of thousands of characters, those longer than a line laid out whole in pieces, with the
// caret within a pixel of the whole line's.
// The piece holding P and the carets round it, ours beside the whole line's: what a failure shows.
static std::string CaretsAround(const QString& text, TEditLineLayout& line, const QTextLine& reference, int p)
{
    int start = 0;
    for (const int s : line.PieceStarts())
        if (s <= p)
            start = s;
    std::string r = " piece at " + std::to_string(start) + "\n";
    for (int q = std::max(0, p - 3); q <= std::min(int(text.size()) - 1, p + 25); ++q)
        r += std::to_string(q) + " " + (text[q] == QChar('\t') ? std::string("TAB") : QString(text[q]).toStdString()) + " " +
            std::to_string(line.X(q)) + " " + std::to_string(reference.cursorToX(q)) + "\n";
    return r;
}

TEST(EditLayout, RandomLinesAsAWholeLineLayout)
{
    TRandomLines random(20240917);
    for (int round = 0; round < 240; ++round) {
        const QString text = random.Line(1 + random.Below(300));
        SCOPED_TRACE(QString("line %1: %2").arg(round).arg(text).toStdString());
        const auto whole = WholeLine(text, Font());
        const QTextLine reference = whole->lineAt(0);
        TEditLineLayout line(text, Font());
        std::vector<double> places;
        for (int p = 0; p <= text.size(); ++p) {
            places.push_back(reference.cursorToX(p));
            ASSERT_EQ(line.X(p), places.back()) << p;
        }
        std::sort(places.begin(), places.end());
        const double width = reference.horizontalAdvance();
        ASSERT_EQ(line.Width(), width);
        for (double x = -2; x < width + 2; x += 0.25) {
            const auto near = std::lower_bound(places.begin(), places.end(), x - 0.05);
            if (near != places.end() && *near <= x + 0.05)
                continue;
            for (const auto mode : {QTextLine::CursorBetweenCharacters, QTextLine::CursorOnCharacter})
                ASSERT_EQ(line.PositionAt(x, mode == QTextLine::CursorOnCharacter), reference.xToCursor(x, mode)) << x << " " << mode;
        }
        ExpectSameInk(line, reference);
        for (int i = 0; i < 3; ++i) {
            int a = random.Below(int(text.size())), b = random.Below(int(text.size())) + 1;
            if (a >= b)
                std::swap(a, --b);
            ExpectSameSelection(line, *whole, a, b + (a == b));
        }
    }
}

// The columns (or rows) of Image that hold ink: gray below 160 anywhere in them.
std::vector<bool> Inked(const QImage& image, bool rows = false)
{
    std::vector<bool> inked(size_t(rows ? image.height() : image.width()));
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 160)
                inked[size_t(rows ? y : x)] = true;
    return inked;
}

// Where two sets of columns differ by more than a pixel's shift: a column inked in one with no
// column inked within a pixel of it in the other.
testing::AssertionResult InkedWithinAPixel(const std::vector<bool>& a, const std::vector<bool>& b)
{
    const auto near = [](const std::vector<bool>& v, size_t x) {
        return v[x] || (x > 0 && v[x - 1]) || (x + 1 < v.size() && v[x + 1]);
    };
    for (size_t x = 0; x < a.size(); ++x)
        if ((a[x] && !near(b, x)) || (b[x] && !near(a, x)))
            return testing::AssertionFailure() << "column " << x << (a[x] ? " inked only in the first" : " inked only in the second");
    return testing::AssertionSuccess();
}

// A line laid out in pieces against the whole line's layout: its width; the caret at places
// all along it and round every change of level within a pixel of the whole line's; a click
// finds the whole line's position within a pixel; and a stretch drawn from the start, a third
// along, the end and round each place in Around inks the rows and (but for a pixel's shift)
// the columns the whole line's does: the same text in the same order.
void ExpectLikeTheWholeLine(const QString& text, TRandomLines& random, const std::vector<int>& around = {},
                            const QFont& font = Font())
{
    const auto whole = WholeLine(text, font);
    const QTextLine reference = whole->lineAt(0);
    TEditLineLayout line(text, font);
    ASSERT_GT(line.Pieces(), 1);
    // (Measured all along: a line this long is estimated where it was not asked about.)
    constexpr double tolerance = 1;
    const double width = reference.horizontalAdvance();
    EXPECT_NEAR(line.Width(), width, tolerance);
    // (A thousand places or so: the whole line's layout answers each in time along the line.)
    std::vector<int> places;
    for (int p = 0; p <= text.size(); p += 1 + random.Below(int(text.size()) / 500))
        places.push_back(p);
    bool overrides = false;
    if (const quint8* levels = Bidi::Levels(text, overrides)) {
        // (Some hundreds of them, spread along the line.)
        const std::vector<quint8> kept(levels, levels + text.size());
        std::vector<int> changes;
        for (int p = 1; p < text.size(); ++p)
            if (kept[size_t(p)] != kept[size_t(p - 1)])
                changes.push_back(p);
        const size_t step = changes.size() / 200 + 1;
        for (size_t k = random.Below(int(step)); k < changes.size(); k += step)
            places.insert(places.end(), {changes[k] - 1, changes[k], changes[k] + 1});
    }
    for (const int p : places)
        ASSERT_NEAR(line.X(p), reference.cursorToX(p), tolerance) << p << CaretsAround(text, line, reference, p);
    for (double x = 0; x < width; x += 1 + random.Below(int(width) / 250 + 1)) {
        const int at = line.PositionAt(x);
        bool found = false;
        for (const double d : {0.0, -0.5, 0.5, -tolerance, tolerance})
            found = found || reference.xToCursor(x + d) == at;
        ASSERT_TRUE(found) << x << " " << at << " " << reference.xToCursor(x) << CaretsAround(text, line, reference, at - 4);
    }
    std::vector<double> views{0.0, width / 3, width - 600};
    for (const int p : around)
        views.push_back(std::max(0.0, reference.cursorToX(p) - 300));
    for (const double from : views) {
        QImage drawn(600, int(std::ceil(reference.height())) + 8, QImage::Format_ARGB32_Premultiplied), expected = drawn;
        for (QImage* image : {&drawn, &expected}) {
            image->fill(Qt::white);
            QPainter painter(image);
            painter.setPen(Qt::black);
            if (image == &drawn)
                line.Draw(painter, QPointF(-from, 2), from, from + 600);
            else
                reference.draw(&painter, QPointF(-from, 2));
        }
        EXPECT_EQ(Inked(drawn, true), Inked(expected, true)) << "rows, from " << from;
        EXPECT_TRUE(InkedWithinAPixel(Inked(drawn), Inked(expected))) << "from " << from;
    }
}

// Long lines: laid out whole up to the bound, in pieces beyond it, of every script and of left
// to right ones, with isolates; lines holding an embedding, an override or an isolate of more
// than the pieces' length, nested, beside runs of the other direction; plain text of tabs and
// kerning pairs with a pair at every place a long stretch is cut at last.
TEST(EditLayout, LongLinesAsAWholeLineLayout)
{
    TRandomLines random(20240917);
    for (const auto& [length, ltr] : {std::pair{12000, false}, {TEditLineLayout::WholeLength, false}, {40000, true},
                                      {100000, true}, {40000, false}, {60000, false}, {100000, false}}) {
        SCOPED_TRACE(length);
        const QString text = random.Line(length, ltr);
        if (length <= TEditLineLayout::WholeLength) {
            const auto whole = WholeLine(text, Font());
            TEditLineLayout line(text, Font());
            EXPECT_EQ(line.Width(), whole->lineAt(0).horizontalAdvance());
            for (int p = 0; p <= text.size(); p += 1 + random.Below(40))
                ASSERT_EQ(line.X(p), whole->lineAt(0).cursorToX(p)) << p;
            continue;
        }
        ExpectLikeTheWholeLine(text, random);
    }
    // Embeddings, overrides and isolates of a few thousand characters each, of words of either
    // direction and random runs, in prose.
    const auto words = [](const QString& word, int count) {
        QString text;
        for (int i = 1; i <= count; ++i)
            text += word + QString("%1 ").arg(i, 4, 10, QChar('0'));
        return text;
    };
    const QString prose = Repeated(QStringLiteral("lorem ipsum dolor sit amet, consectetur adipiscing elit "), 20000);
    const QString hebrew = Repeated(QStringLiteral(u"שלום עולם מה שלומך היום "), 20000);
    const struct {
        const char* Name;
        QString Text;
    } lines[] = {
        {"left to right words in a right to left embedding",
         QChar(0x202B) + QStringLiteral(u"שלום ") + words("w", 600) + QStringLiteral(u"עולם") + QChar(0x202C) + ' ' +
             prose.left(15000)},
        {"right to left isolate in right to left text",
         hebrew.left(3000) + QChar(0x2067) + words(QStringLiteral(u"ש"), 500) + QChar(0x2069) + hebrew.left(14000)},
        {"left to right isolate in right to left text",
         hebrew.left(5000) + QChar(0x2066) + prose.left(4000) + QStringLiteral(u"א⁩") + hebrew.left(9000)},
        {"nested embeddings",
         prose.left(2000) + QChar(0x202B) + hebrew.left(2500) + QChar(0x202A) + words("x", 500) + QChar(0x202C) +
             QStringLiteral(u"لالا ") + hebrew.left(3000) + QChar(0x202C) + prose.left(9000)},
        {"override", prose.left(1000) + QChar(0x202E) + prose.left(6000) + QChar(0x202C) + hebrew.left(12000)},
        {"first strong isolate of random runs",
         random.Line(3000) + QChar(0x2068) + QStringLiteral(u"א") + random.Line(5000, true) + QChar(0x2069) +
             random.Line(12000)},
        {"numbers after an embedding that ends left to right",
         QChar(0x202B) + hebrew.left(3000) + prose.left(3000) + QChar(0x202C) + QStringLiteral(" \t 1234 ") + prose.left(12000)},
        {"Arabic numbers", hebrew.left(4000) + Repeated(QStringLiteral(u"١٢٣٫٤"), 3000) + prose.left(12000)},
    };
    for (const auto& [name, text] : lines) {
        SCOPED_TRACE(name);
        ASSERT_GT(text.size(), TEditLineLayout::WholeLength);
        std::vector<int> around;
        for (int p = 0; p < text.size(); ++p)
            if (text[p].unicode() >= 0x202A && text[p].unicode() <= 0x2069 &&
                (text[p].unicode() <= 0x202E || text[p].unicode() >= 0x2066))
                around.push_back(p);
        ExpectLikeTheWholeLine(text, random, around);
    }
    // Tab-separated fields of kerning pairs, with a pair at every 2,048th place, in a font that
    // kerns them.
    QString tabbed;
    const QString pairs[] = {QStringLiteral("AV"), QStringLiteral("To"), QStringLiteral("Yo"), QStringLiteral("LT"),
                             QStringLiteral("Te"), QStringLiteral("Wa")};
    for (int k = 0; tabbed.size() < 40000; ++k) {
        const int room = 2047 - int(tabbed.size()) % 2048; // before the next pair across a 2,048th place
        tabbed += (room == 0 ? QStringLiteral("Ta") : room == 1 ? QString() : room == 2 ? QStringLiteral("V") : pairs[k % 6]) +
                  QChar('\t');
    }
    SCOPED_TRACE("tabs and kerning pairs");
    QFont kerning(QStringLiteral("DejaVu Sans"));
    kerning.setPixelSize(12);
    ExpectLikeTheWholeLine(tabbed, random, {2048, 4096, 20480}, kerning);
}

// A line measures and shapes only the pieces a question needs: a place near the start of a
// line of a million characters shapes a piece or two, its end (with a view's width round it)
// a few more; a second line of the same text finds every piece's width kept.
TEST(EditLayout, MeasuresALineOnlyAsFarAsAsked)
{
    QString text;
    while (text.size() < (1 << 20))
        text += QStringLiteral("aaaa ");
    TEditMeasures measures(Font());
    TEditLineLayout line(text, measures);
    EXPECT_EQ(line.PositionAt(line.X(7)), 7);
    line.ShowAround(int(text.size()), 400);
    EXPECT_GT(line.Pieces(), 1000);
    EXPECT_LT(line.ShapedPieces(), line.Pieces() / 10);
    const double width = line.Width();
    TEditLineLayout again(text, measures);
    EXPECT_EQ(again.Width(), width);
    EXPECT_EQ(again.ShapedPieces(), 0);
}

// Pieces are cut where the text around them says, so a character inserted or deleted near the
// start of a long line leaves every piece after it as it was: End shapes only the pieces in
// sight, whether the line has spaces or not, whichever way it runs; and what is shown round
// End stands where the whole line's layout puts it, relative to End.
TEST(EditLayout, AnEditNearTheStartShapesOnlyThePiecesItChanged)
{
    const QString lines[] = {
        Base64Like(1 << 20),
        Scrambled(QStringLiteral(u"אבגדהוזחטיכלמנסעפצקרשת"), 1 << 20),
        Words({QStringLiteral("lorem "), QStringLiteral("ipsum "), QStringLiteral("dolor "), QStringLiteral("sit "),
               QStringLiteral("amet, ")},
              1 << 20),
    };
    for (QString text : lines) {
        SCOPED_TRACE(text.left(20).toStdString());
        TEditMeasures measures(Font());
        TEditLineLayout(text, measures).Width();
        for (const bool insert : {true, false}) {
            if (insert)
                text.insert(10, QLatin1Char('x'));
            else
                text.remove(10, 1);
            TEditLineLayout line(text, measures);
            const double end = line.ShowAround(int(text.size()), 400);
            EXPECT_LE(line.ShapedPieces(), 6);
            line.Width();
            EXPECT_EQ(line.X(int(text.size())), end); // the far pieces were known exactly
        }
    }
    // A line measured in part for the first time: what shows round its end is where the whole
    // line's layout has it.
    const QString text = Words(
        {QStringLiteral(u"abc "), QStringLiteral(u"שלום "), QStringLiteral(u"12, "), QStringLiteral(u"(x) ")}, 1 << 17);
    TEditLineLayout line(text, Font());
    const int end = int(text.size());
    const double x = line.ShowAround(end, 300);
    const auto whole = WholeLine(text, Font());
    const double wholeX = whole->lineAt(0).cursorToX(end);
    for (int p = end - 40; p < end; ++p)
        ASSERT_NEAR(line.X(p) - x, whole->lineAt(0).cursorToX(p) - wholeX, 1) << p;
}

// A line made from itself before an edit takes over the pieces the edit left and cuts the rest
// as a line made afresh does, wherever the edit is and whatever it does: typing, deleting,
// replacing, pasting a tab or a word, in a line with spaces and one without.
TEST(EditLayout, AnEditedLineIsCutAsANewOne)
{
    TEditMeasures measures(Font());
    const QString lines[] = {
        Words({QStringLiteral("lorem "), QStringLiteral("ipsum "), QStringLiteral("dolor "), QStringLiteral("sit\t"),
               QStringLiteral("amet, ")},
              60000),
        Base64Like(60000),
    };
    for (QString text : lines) {
        auto line = std::make_unique<TEditLineLayout>(text, measures);
        quint32 seed = 5;
        for (int edit = 0; edit < 60; ++edit) {
            seed = seed * 1664525u + 1013904223u;
            const int at = int((seed >> 8) % quint32(text.size() + 1));
            const int removed = std::min(int(seed % 4) * int(seed % 3), int(text.size()) - at);
            const QString inserted = QStringList{"", "x", "\t", "a b", "word ", "+/9"}[int(seed >> 28) % 6];
            text.replace(at, removed, inserted);
            SCOPED_TRACE(std::to_string(edit) + " at " + std::to_string(at));
            auto edited = std::make_unique<TEditLineLayout>(text, measures, line.get());
            TEditLineLayout fresh(text, measures);
            ASSERT_EQ(edited->PieceStarts(), fresh.PieceStarts());
            ASSERT_EQ(edited->Width(), fresh.Width());
            line = std::move(edited);
        }
    }
}

// The widths of pieces are kept by their text, the least used ones given up first: a line in
// use keeps its widths however many others come and go, and what is kept stays within bounds.
TEST(EditLayout, KeptWidthsGoLeastUsedFirst)
{
    // Lines laid out in pieces, each of some hundreds.
    constexpr qsizetype keep = 512;
    TEditMeasures measures(Font(), keep);
    const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/");
    const QString text = Base64Like(TEditLineLayout::WholeLength + 4096);
    TEditLineLayout(text, measures).Width();
    for (int round = 0; round < 8; ++round) {
        TEditLineLayout(Scrambled(alphabet, TEditLineLayout::WholeLength + 1, quint32(100 + round)), measures).Width();
        TEditLineLayout again(text, measures);
        again.Width();
        EXPECT_EQ(again.ShapedPieces(), 0) << round;
        EXPECT_LE(measures.KeptWidths(), 2 * keep);
    }
}

// Stepping by whole characters gives the grapheme boundaries of the whole text; by words, the
// places QTextLayout's word steps give (QLineEdit's Ctrl+arrows).
TEST(EditLayout, StepsByWholeCharactersAndWords)
{
    const QString texts[] = {
        QStringLiteral(u"a😀b"),
        QStringLiteral(u"e\u0301"),
        QStringLiteral(u"🇩🇪🇫🇷🇮🇹"),
        QStringLiteral(u"x👍🏽y👩‍💻z"),
        QStringLiteral(u"한국어 \u1100\u1161\u11A8"),
        QStringLiteral(u"hello, brave  new-world...\tx (y) = z"),
        Repeated(QStringLiteral(u"🇩🇪"), 500) + QStringLiteral(u"🇫"),
    };
    for (const QString& text : texts) {
        SCOPED_TRACE(text.left(20).toStdString());
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
        std::vector<int> boundaries{0};
        while (finder.toNextBoundary() > 0)
            boundaries.push_back(int(finder.position()));
        for (size_t i = 0; i + 1 < boundaries.size(); ++i) {
            ASSERT_EQ(EditSteps::NextCharacter(text, boundaries[i]), boundaries[i + 1]);
            ASSERT_EQ(EditSteps::PreviousCharacter(text, boundaries[i + 1]), boundaries[i]);
            for (int inside = boundaries[i]; inside < boundaries[i + 1]; ++inside)
                ASSERT_EQ(EditSteps::CharacterStart(text, inside), boundaries[i]);
        }
        const auto layout = WholeLine(text, Font());
        for (const int p : boundaries) {
            EXPECT_EQ(EditSteps::NextWord(text, p), layout->nextCursorPosition(p, QTextLayout::SkipWords)) << p;
            EXPECT_EQ(EditSteps::PreviousWord(text, p), layout->previousCursorPosition(p, QTextLayout::SkipWords)) << p;
        }
    }
    EXPECT_EQ(EditSteps::WholeCharacters(QStringLiteral(u"ab😀"), 3), 2);
    EXPECT_EQ(EditSteps::WholeCharacters(QStringLiteral(u"ab😀"), 4), 4);
}
