// TButton in its command link style: an arrow, a bold caption and a note under it, both in the
// button's own font (Qt's command link button draws them in fixed point sizes whatever the
// font), so that the button and its size follow the font of the style.
#pragma once

#include <QPushButton>

class TCommandLink : public QPushButton {
public:
    TCommandLink(const QString& caption, const QString& note, QWidget* parent = nullptr);

    QString Note() const { return FNote; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct TParts {
        QRect Arrow, Caption, Note;
    };
    // Where the arrow and the texts lie in a button of Size.
    TParts Layout(QSize size) const;
    QFont CaptionFont() const;

    QString FNote;
};
