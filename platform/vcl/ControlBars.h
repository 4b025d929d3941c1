// Bars that hold other bars: TControlBar (bands side by side on a gradient) and TCoolBar (bands
// one below the other, each with a grip). Both draw their background as the style's tool bar.
#pragma once

#include <QWidget>

class QBoxLayout;

class TBandBar : public QWidget {
public:
    // Bands go in a row (control bar) or a column (cool bar).
    TBandBar(Qt::Orientation orientation, bool gradient, QWidget* parent = nullptr);
    // Adds a band (owned by the bar from then on).
    void AddBand(QWidget* band);
    int BandCount() const { return FBands; }
    bool Gradient() const { return FGradient; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QBoxLayout* FLayout;
    bool FGradient;
    int FBands = 0;
};

class TControlBar : public TBandBar {
public:
    explicit TControlBar(QWidget* parent = nullptr) : TBandBar(Qt::Horizontal, true, parent) {}
};

class TCoolBar : public TBandBar {
public:
    explicit TCoolBar(QWidget* parent = nullptr) : TBandBar(Qt::Vertical, false, parent) {}
};
