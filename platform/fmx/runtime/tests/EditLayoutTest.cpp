// The editor's lines against one QTextLayout of the whole line: caret places, the position at
// every x, the ink drawn and the selection painted, for text of every script and direction; a
// line measured only where asked and shaped again only where it changed; stepping by whole
// characters and by words.
#include "fmx/runtime/EditLayout.h"

#include "EditTestText.h"

#include <QImage>
#include <QPainter>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <gtest/gtest.h>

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
            ASSERT_NEAR(line.X(p), reference.cursorToX(p), 1) << p;
        const double width = reference.horizontalAdvance();
        EXPECT_NEAR(line.Width(), width, 1);
        // Every half pixel (in a long line, every few pixels: many pieces all the same).
        const double step = width > 4000 ? 4.37 : 0.5;
        for (double x = -2.13; x < width + 2; x += step)
            for (const auto mode : {QTextLine::CursorBetweenCharacters, QTextLine::CursorOnCharacter})
                ASSERT_EQ(line.PositionAt(x, mode == QTextLine::CursorOnCharacter), reference.xToCursor(x, mode)) << x << " " << mode;

        // Ink: the same pixels as the whole line's.
        const int pixels = int(std::ceil(width)) + 8;
        QImage drawn(pixels, 20, QImage::Format_ARGB32_Premultiplied), expected = drawn;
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
                differ += std::abs(qGray(expected.pixel(x, y)) - qGray(drawn.pixel(x, y))) > 64;
            }
        EXPECT_GT(inked, 0);
        EXPECT_EQ(differ, 0);

        // Each half selected, as Qt paints a selection of it.
        const int middle = QTextBoundaryFinder(QTextBoundaryFinder::Grapheme, text).toNextBoundary() > 0
                               ? EditSteps::CharacterStart(text, int(text.size()) / 2)
                               : 0;
        for (const auto& [from, to] : {std::pair{0, middle}, std::pair{middle, int(text.size())}}) {
            SCOPED_TRACE(std::to_string(from) + ".." + std::to_string(to));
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
                whole->draw(&painter, QPointF(2, 2), {selection});
            }
            EXPECT_TRUE(SameColumns(RedColumns(painted), RedColumns(highlighted)));
        }
    }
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
            EXPECT_LE(line.ShapedPieces(), 4);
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
    constexpr qsizetype keep = 128;
    TEditMeasures measures(Font(), keep);
    const QString text = Base64Like(1 << 13);
    TEditLineLayout(text, measures).Width();
    for (int round = 0; round < 8; ++round) {
        for (int i = 0; i < keep / 2; ++i)
            TEditLineLayout(QString::number(round * keep + i), measures).Width();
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
