// Sizes that follow the font. A widget's font comes from the application's style and changes with
// it, whether the widget shows or not, while sizes set in pixels stay until they are set again:
// what depends on the font is measured again on every change.
#pragma once

#include <functional>
#include <initializer_list>

class QWidget;

// Runs Measure now and again after every change of font or style of a Watched widget, when one
// is polished and when one is shown or hidden within its parent (what shows may change the
// measure). Measure is never run from within itself; it lives as long as the first widget.
void FollowFont(std::initializer_list<QWidget*> watched, std::function<void()> measure);
