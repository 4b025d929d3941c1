// The hint window of the inspector's in-place hints: its text in the hint font on the
// tool-tip colours, 4 pixels inside its edges.
#pragma once

#include <QFont>
#include <QRect>
#include <QString>
#include <QWidget>

class TIDEHintWindow : public QWidget {
public:
    explicit TIDEHintWindow(QWidget* Parent = nullptr);

    // The screen's hint font; while a window is active, at the environment font size (9).
    virtual QFont HintFont() const;
    // The window's size for AHint: the text in the hint font word-wrapped within MaxWidth, plus
    // 4 scaled pixels on each side.
    QRect CalcHintRect(int MaxWidth, const QString& AHint) const;
    // Shows AHint with its top-left corner at the screen point Pos.
    void ActivateHint(const QPoint& Pos, const QString& AHint, int MaxWidth);
    const QString& HintText() const { return FHint; }

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    QString FHint;
};
