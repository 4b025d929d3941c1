/*
 * A QToolButton that sets its focus policy to NoFocus when built.
 */
#include "SpeedButton.h"

TSpeedButton::TSpeedButton(QWidget* parent) : QToolButton(parent) { setFocusPolicy(Qt::NoFocus); }
