// Tests of message texts: how Qt lays out a label's plain text, paragraph by paragraph.
#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QLabel>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <vector>

// One paragraph of a plain-text label as Qt lays it out: its direction, and where each
// character's glyph stands (the x of its centre; -1 for one without a glyph).
struct TParagraphOrder {
    QString Text;
    Qt::LayoutDirection Direction;
    std::vector<qreal> X;
    // The x of the first occurrence of Part (-1 when it is not there).
    qreal XOf(const QString& Part) const
    {
        const qsizetype at = Text.indexOf(Part);
        return at < 0 ? -1 : X[size_t(at)];
    }
};

// The paragraphs of Label's text as a plain-text document lays them out at its font, each on one
// whole line.
inline std::vector<TParagraphOrder> ParagraphOrder(const QLabel& Label)
{
    QTextDocument document;
    document.setDefaultFont(Label.font());
    document.setPlainText(Label.text());
    document.size(); // lays the paragraphs out
    std::vector<TParagraphOrder> paragraphs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        TParagraphOrder p{block.text(), block.textDirection(), {}};
        for (int i = 0; i < p.Text.size(); ++i) {
            const QList<QGlyphRun> runs = block.layout()->glyphRuns(i, 1);
            p.X.push_back(runs.isEmpty() ? -1 : runs.first().boundingRect().center().x());
        }
        paragraphs.push_back(p);
    }
    return paragraphs;
}
