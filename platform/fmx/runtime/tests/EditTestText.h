// What the editor tests lay out: texts made to a length, and a line laid out whole in one
// QTextLayout, as an editor lays out its lines, the reference the editor's own layout is held
// against.
#pragma once

#include <QFont>
#include <QString>
#include <QTextLayout>
#include <QTextOption>
#include <memory>

// Part again and again, cut to Length.
inline QString Repeated(const QString& part, int length)
{
    QString text;
    while (text.size() < length)
        text += part;
    text.truncate(length);
    return text;
}

inline std::unique_ptr<QTextLayout> WholeLine(const QString& text, const QFont& font)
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
