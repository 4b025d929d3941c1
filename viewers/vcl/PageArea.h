// The area Veskel's page shows in: a scroll area that scrolls a page larger than the room the
// screen leaves, and keeps the page usable while it scrolls.
//
// The focus stays in sight: a control that takes the focus by the keyboard (Tab, Shift+Tab, an
// arrow in a group of buttons, a mnemonic), from within the page or from outside it, is scrolled
// into view, with its group box where that fits, else whole where it fits, else from its top
// left; scroll areas within the page follow it first. A click gives the focus where the pointer
// is, and scrolls nothing.
//
// While the page scrolls, the wheel over it scrolls the page: a control that slid under the
// pointer takes the wheel only when it has the focus (as Qt's own controls take it; what it leaves
// goes on to the page). A control without the focus never takes it, nor the focus, from the wheel.
#pragma once

#include <QRect>
#include <QScrollArea>

class TPageArea : public QScrollArea {
public:
    explicit TPageArea(QWidget* parent = nullptr);

    // Whether the page is larger than the area along either side.
    bool Scrolls() const;
    // Scrolls the scroll areas within the page around Control, then this area, so that Control
    // (a widget of the page) shows.
    void ScrollIntoView(QWidget* control);
    // The control whose focus Focus takes (a spin box for its edit): the outermost widget of the
    // page whose focus proxies lead to Focus.
    QWidget* ControlOf(QWidget* focus) const;
};

// Where a scroll area showing View pixels of its content from Start scrolls to show the span
// Wanted of its content, or failing that Least (inside Wanted), moving as little as it can; a
// span longer than the view shows from its start.
struct TSpan {
    int Start, Length;
};
int FollowSpan(int start, int view, TSpan wanted, TSpan least);
