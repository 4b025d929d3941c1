// TUpDown: a pair of arrow buttons that step a position between Min and Max and show it in an
// associated edit. Vertical: up increases; horizontal: right increases.
#pragma once

#include <QWidget>

class QLineEdit;

// The position after one step; without Wrap it stops at the ends, with it it goes round.
int UpDownStep(int position, int min, int max, int increment, bool up, bool wrap);

class TUpDown : public QWidget {
public:
    explicit TUpDown(Qt::Orientation orientation = Qt::Vertical, QWidget* parent = nullptr);

    int Position() const { return FPosition; }
    void SetPosition(int position);
    void SetRange(int min, int max);
    void SetIncrement(int increment) { FIncrement = increment; }
    void SetWrap(bool wrap) { FWrap = wrap; }
    // The edit that shows the position (not owned; told by its destruction).
    void SetAssociate(QLineEdit* edit);
    // One click of the up (right) or down (left) button.
    void Click(bool up);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // 0 for the first half (up or left), 1 for the second.
    int HalfAt(QPoint point) const;
    QRect HalfRect(int half) const;

    Qt::Orientation FOrientation;
    int FPosition = 0, FMin = 0, FMax = 100, FIncrement = 1;
    bool FWrap = false;
    int FPressed = -1;
    QLineEdit* FAssociate = nullptr;
};
