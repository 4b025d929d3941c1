// TSpeedButton: a button drawn on its parent, a graphic control that never takes the focus (Tab
// passes it by, a click leaves the focus where it was); it clicks, and may stay down.
#pragma once

#include <QToolButton>

class TSpeedButton : public QToolButton {
public:
    explicit TSpeedButton(QWidget* parent = nullptr);
};
