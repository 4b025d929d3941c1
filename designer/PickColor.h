// The screen colour picker "Pick color": Start captures the mouse; while picking, the swatch
// follows the screen pixel under the mouse; a click takes the swatch's colour. Only where the
// platform gives no screen pixels does the window say so and take a colour typed into the edit.
#pragma once

#include "graphics/Colors.h"

#include <QDialog>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

// Reads single pixels of the screen.
class IScreenSampler {
public:
    virtual ~IScreenSampler() = default;
    virtual bool Available() const = 0;
    // The colour of the screen pixel at a global position; nothing when it cannot be read.
    virtual std::optional<TColor> PixelAt(const QPoint& Global) = 0;
};
std::unique_ptr<IScreenSampler> CreateScreenSampler();

class TfrmPickColor : public QDialog {
public:
    explicit TfrmPickColor(QWidget* Parent = nullptr, std::unique_ptr<IScreenSampler> Sampler = CreateScreenSampler());
    ~TfrmPickColor() override;

    TColor PickColor() const { return FPickColor; }
    // Also paints the swatch and shows the colour's text.
    void SetPickColor(TColor Value);
    bool Picking() const { return FPicking; }
    TColor SwatchColor() const { return FSwatchColor; }

    void Start();
    // The colour text typed in the edit becomes the picked colour (OK does this).
    bool TakeTypedColor();
    // OK: a colour typed into the edit counts; text that is no colour is reported and keeps the
    // window open.
    void accept() override;

    QLineEdit* ColorEdit;
    QPushButton* StartButton;
    QLabel* Notice;

protected:
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;

private:
    void SetSwatch(TColor Color);

    std::unique_ptr<IScreenSampler> FSampler;
    TColor FPickColor = clBlack;
    TColor FSwatchColor = clBlack;
    bool FPicking = false;
    QLabel* FSwatch;
};
