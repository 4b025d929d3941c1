// The host of a control tree and the form: TControlHost paints the tree on one canvas in two
// passes (layout, then paint) and hit-tests it and dispatches input with hover, capture and
// focus; one QWidget per form (TFmxForm) hosts the tree, carries the scale and hands its mouse,
// wheel and key events to the host.
#pragma once

#include "fmx/runtime/Control.h"

#include <QWidget>
#include <functional>

class QTimer;

// The control tree of a form, without any window: paints it on one canvas in tree order,
// finds the control under a point and dispatches input to controls with hover (IsMouseOver),
// capture (a pressed control gets the moves and the release) and focus.
class TControlHost {
public:
    explicit TControlHost(TFmxControl& root);
    ~TControlHost();
    TControlHost(const TControlHost&) = delete;
    TControlHost& operator=(const TControlHost&) = delete;

    TFmxControl& Root() const { return FRoot; }
    // The root's size in logical units and the scale it is painted at.
    void SetClientSize(const QSizeF& size);
    QSizeF ClientSize() const { return FClientSize; }
    double Scale() const { return FScale; }
    void SetScale(double scale);
    // Called when something must be painted again: a rectangle in root logical coordinates,
    // or everything when it is empty.
    std::function<void(const QRectF&)> OnInvalidate;
    void Invalidate(const QRectF& rect = {}) const;
    // Called when a state animation runs: its rectangle (root logical coordinates) must be
    // painted again a frame later.
    std::function<void(const QRectF&)> OnAnimationFrame;

    // Places what changed since the last pass and lays out the looks of the shown controls
    // whose values, state, size or style changed: nothing on a form where nothing changed.
    void UpdateLayout();
    // The layout pass, then the tree painted, reading the scenes as they stand; the painter's
    // origin is the root's top left corner, its unit a pixel. Only the controls whose paint
    // reaches Dirty (root logical coordinates; empty: all) paint.
    void Paint(QPainter& painter, const QRectF& dirty = {});
    // Whether the tree is being painted (nothing is laid out then).
    bool Painting() const { return FPainting; }
    // The deepest visible, enabled, opaque control with HitTest at Point (root logical
    // coordinates), later siblings first; nullptr for none.
    TFmxControl* ObjectAtPoint(const QPointF& point) const;

    // Input at points in root logical coordinates. Time: the press's time stamp (milliseconds;
    // 0: none, so it starts no run of clicks).
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers mods, const QPointF& point, quint64 time = 0);
    void MouseMove(Qt::KeyboardModifiers mods, const QPointF& point);
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers mods, const QPointF& point);
    void MouseDoubleClick(Qt::MouseButton button, Qt::KeyboardModifiers mods, const QPointF& point, quint64 time = 0);
    // The press being handled in its run of clicks: 2 for a double click's second press, 3 for
    // a press of the same button at its place within the double-click time after it, else 1.
    int ClickCount() const { return FClickCount; }
    // A wheel turn: Delta along (the wheel itself, 120 a notch), Sideways across (a tilted or
    // horizontal wheel); Shift turns the wheel's own delta sideways.
    void MouseWheel(Qt::KeyboardModifiers mods, int delta, const QPointF& point, int sideways = 0);
    void MouseLeave();
    // The mouse went elsewhere (a popup has it, and the form gets no moves, nor the release of
    // a press that opened the popup): the pressed control is released off itself, so nothing
    // is clicked, and nothing stays captured, pressed or hovered.
    void LoseMouse();
    // To the focused control; Tab and Backtab move the focus when it does not take them.
    bool KeyDown(int key, const QString& text, Qt::KeyboardModifiers mods);

    // The pointer's shape at Point: the captured control's, else that of the control under it.
    Qt::CursorShape CursorAt(const QPointF& point) const;

    TFmxControl* Hovered() const { return FHovered; }
    TFmxControl* Captured() const { return FCaptured; }
    // The button whose press gave the captured control the mouse.
    Qt::MouseButton CaptureButton() const { return FCaptured ? FCaptureButton : Qt::NoButton; }
    TFmxControl* Focused() const { return FFocused; }
    void SetFocused(TFmxControl* control);

    // A control leaves the tree: no pointer to it stays.
    void Forget(TFmxControl* control);

private:
    static void UpdateLooks(TFmxControl& control, int depth);
    void SetHovered(TFmxControl* control);
    void FocusNext(bool forward);
    TFmxControl& FRoot;
    QSizeF FClientSize;
    double FScale = 1;
    TFmxControl* FHovered = nullptr;
    TFmxControl* FCaptured = nullptr;
    Qt::MouseButton FCaptureButton = Qt::NoButton; // the button that pressed it
    unsigned FMouseLosses = 0; // counts LoseMouse
    int FClickCount = 1;
    struct TDoubleClick {
        Qt::MouseButton Button = Qt::NoButton; // none: no double click to follow
        quint64 Time = 0;
        QPointF Point;
    } FDoubleClick; // the last double click's second press
    TFmxControl* FFocused = nullptr;
    bool FPainting = false;
};

// A top-level window whose client area has a logical size and a scale: the one widget of a
// form, hosting its control tree. It paints at its screen's device pixel ratio, or at a forced
// scale instead of it; either way one logical unit is Scale device pixels, so the pictures of
// that scale are drawn pixel for pixel and nothing is stretched.
class TFmxForm : public QWidget, public TFmxControl {
public:
    explicit TFmxForm(QWidget* parent = nullptr);
    ~TFmxForm() override;
    void SetClientSize(double width, double height);
    void SetCaption(const QString& caption) { setWindowTitle(caption); }
    QString Caption() const { return windowTitle(); }
    // The forced scale: the form draws at it instead of the screen's, and its window is as
    // many device pixels large; values not above 1 mean none (the screen's own scale).
    void SetForcedScale(double scale);
    double ForcedScale() const { return FForcedScale; }
    // The device pixel ratio of the form's screen.
    double ScreenScale() const { return devicePixelRatioF(); }
    // The scale the form draws at: device pixels per logical unit.
    double FormScale() const { return FControlHost.Scale(); }
    // Logical points of the client area and the widget's own (device independent) points.
    QPointF ToWidget(const QPointF& logical) const { return logical * (FormScale() / ScreenScale()); }
    QPointF FromWidget(const QPointF& point) const { return point * (ScreenScale() / FormScale()); }
    TControlHost& ControlHost() { return FControlHost; }
    // The largest client size (logical) whose window, from where it stands, stays within the
    // available area of its screen (a window off the area's top left as large as the area).
    QSizeF MaxClientSize() const;
    // The least client size (logical) that shows what must stay in reach (the window's size
    // grips, its page tabs): no size grip makes the window smaller, nor the window system (it
    // is the window's minimum size, kept up to date as the form is laid out). None by default.
    virtual QSizeF LeastClientSize() { return {0, 0}; }
    // The frame interval of running state animations.
    static constexpr int FrameMilliseconds = 16;

protected:
    // A control that holds the mouse loses it (TControlHost::LoseMouse) as the window hides, is
    // minimised or unmapped (its window no longer exposed), goes inactive, or another window
    // takes the mouse grab (the window sees the mouse leave then), and where a move comes
    // without the button that pressed (its release went to another window).
    bool event(QEvent*) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void paintEvent(QPaintEvent*) override;
    // Fills the part of the window about to be painted (the form's own white).
    virtual void PaintBackground(QPainter& painter, const QRect& rect) { painter.fillRect(rect, Qt::white); }
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    void wheelEvent(QWheelEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void leaveEvent(QEvent*) override;
    bool focusNextPrevChild(bool) override { return false; }

private:
    // The scale the form draws at on its present screen: the forced one, else the screen's.
    double DrawScale() const;
    // Takes the scale of the screen the form is on (or the forced one) and sizes the window for it.
    void UpdateScale();
    // Logical rectangle to the widget's.
    QRect WidgetRect(const QRectF& logical) const;
    // The window's minimum size: its least client size at the scale it draws at.
    void KeepLeastSize();
    // The pointer takes the shape the controls give it at a point of the widget.
    void UpdateCursor(const QPointF& point);
    // The control that holds the mouse, if one does, loses it.
    void LoseHeldMouse();
    TControlHost FControlHost;
    QTimer* FFrameTimer;    // paints running state animations on
    QRectF FAnimationRect; // where they run (logical)
    double FClientWidth = 0, FClientHeight = 0;
    QSize FAskedSize;   // the window's size for the client size asked for (widget points)
    QSizeF FAskedClient; // that client size (logical)
    double FForcedScale = 0; // 0: none
    bool FScreenWatched = false;
    unsigned FLeastGeneration = 0; // the placing the minimum size was taken from
    double FLeastScale = 0;        // and the scale
};
