// A styled window frame: a frameless top-level window that paints the style's Form (or
// ToolWindow) with its caption and system buttons around a client widget, and behaves like a
// window frame: the caption moves the window, the borders resize it, the buttons close,
// maximise, restore, minimise and ask for help. Unstyled, it is a plain window whose frame is
// the window system's.
#pragma once

#include "style-engine/StyleAPI.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"

#include <QImage>
#include <QMargins>
#include <QRect>
#include <QWidget>
#include <functional>
#include <vector>

class TStyleElementPainter;

// The part of a styled frame under a point.
enum class TFrameHit : uint8_t {
    Client, Caption, Left, Right, Top, Bottom, BottomLeft, BottomRight, Close, Maximize, Restore, Minimize, Help
};

// What the frame shows: the inputs of its layout and drawing.
struct TFrameLook {
    QString Caption;
    TFormBorderStyle BorderStyle = TFormBorderStyle::bsSizeable;
    TBorderIcons BorderIcons{TBorderIcon::biSystemMenu, TBorderIcon::biMinimize, TBorderIcon::biMaximize};
    bool Active = true;
    bool Maximized = false;
    // The button under the mouse, and whether it is held down.
    TFrameHit HotButton = TFrameHit::Client;
    bool ButtonDown = false;
};

// The frame laid out at a size: where the client, the caption and each visible button lie.
struct TFrameLayout {
    QRect Client;
    QRect Caption;
    std::vector<std::pair<TFrameHit, QRect>> Buttons;
    bool Sizeable = false;

    TFrameHit HitTest(QPoint point) const;
};

// Lays the style's frame out (Form, or ToolWindow for tool windows) and draws it; nil-safe:
// without the frame objects the layout is the whole window and nothing is drawn.
TFrameLayout LayoutStyledFrame(const TStyleElementPainter& elements, const TFrameLook& look, QSize size);
QImage DrawStyledFrame(const TStyleElementPainter& elements, const TFrameLook& look, QSize size);

// Tells the sizes the window system gives a window at the user's request from those it gives at the
// program's. It answers each size the program asks for in turn, but late (on X after the program
// asked for more) or, of several, only the last; a size it reports that no ask waiting for its
// answer explains, and that the window had not already, is one it gave of its own, at the user's
// request.
class TWindowSizeAsks {
public:
    // The program asked for Size.
    void Asked(QSize size);
    // The window system's window is at Size, made (anew) at it or shown at it, with no answer to
    // come of the asks before.
    void Placed(QSize size);
    // The window system reports the window at Size, Shown or not yet: answers whether it is the
    // user's. The asks it answers (that one and those before it) are done with; so are all the
    // others once the user came between.
    bool Reported(QSize size, bool shown = true);
    bool Waiting() const { return !FAsked.empty(); }

private:
    std::vector<QSize> FAsked;
    // The size the window system last had from the program or told of.
    QSize FLast;
};

class TStyledWindowFrame : public QWidget {
public:
    explicit TStyledWindowFrame(QWidget* parent = nullptr);
    ~TStyledWindowFrame() override;

    // The widget shown in the client area; owned by the frame.
    void SetClient(QWidget* client);
    QWidget* Client() const { return FClient; }

    QString Caption() const { return FLook.Caption; }
    void SetCaption(const QString& caption);
    TFormBorderStyle BorderStyle() const { return FLook.BorderStyle; }
    void SetBorderStyle(TFormBorderStyle style);
    TBorderIcons BorderIcons() const { return FLook.BorderIcons; }
    void SetBorderIcons(TBorderIcons icons);

    // Sizes the window so that its client area has this size (with the frame the style adds).
    void SetClientSize(QSize size);
    QSize ClientSize() const;
    // The least size of the whole window, the window system's frame included when it draws it.
    void SetMinimumFrameSize(QSize size);
    // The least size of the client area: the window is at least that large with its frame, and
    // the client is never laid out smaller, even in a window made smaller by the window system.
    // Neither least size makes the window larger than the available area of its screen (the
    // client is cut there), and a window that grows to them is kept on the screen.
    void SetMinimumClientSize(QSize size);
    QSize MinimumClientSize() const { return FMinimumClientSize; }
    // The size the window system's frame adds to an unstyled window.
    QSize SystemFrameSize() const;
    // The size of the widget whose client area has ClientSize: with the style's frame, or as it
    // is where the window system's frame lies outside the widget.
    QSize WindowSizeFor(QSize clientSize) const;
    // The area the window keeps within: the available area of its screen, or the one set for a
    // window drawn for a picture whatever screen it is on (a null rect: the screen's again).
    QRect AvailableArea() const;
    void SetAvailableArea(const QRect& area);
    // The largest widget whose window, frame included, the available area holds, and its client
    // area. The window's least size is never larger.
    QSize AvailableSize() const;
    QSize AvailableClientSize() const;
    // The size that the user last gave the window (the widget's: the style's frame included, the
    // window system's not), through the window system or by a drag of the style's borders; empty
    // while the user has not sized it. A maximised, full-screen or minimised window and its way
    // back give none.
    QSize UserSize() const { return FUserSize; }
    // Whether the window system has yet to answer sizes the program asked for.
    bool SizeAsksWaiting() const { return FAsks.Waiting(); }
    // Where the window lies, frame included, and a move of it there.
    QRect OuterGeometry() const;
    void MoveOuterTo(QPoint topLeft);
    // Moves the window, frame included, into the available area of its screen where it reaches
    // beyond it (a window larger than the area to its top left).
    void KeepOnScreen();
    // Moves the window to the middle of its screen's available area, kept in it.
    void CentreOnScreen();

    // Whether the style paints the frame now.
    bool IsStyled() const;
    const TFrameLayout& Layout() const { return FLayout; }
    const TFrameLook& Look() const { return FLook; }

    // Shows the window modally until it is hidden; answers ModalResult (mrCancel when the
    // window was closed without one).
    TModalResult ShowModal();
    TModalResult ModalResult() const { return FModalResult; }
    // Sets the result and, when it is not mrNone, closes a modal window.
    void SetModalResult(TModalResult result);

    // Called by the help button.
    std::function<void()> OnHelp;
    // Called for each key pressed in the window (text of the key as the class library's
    // OnKeyPress gives it: Esc is character 27).
    std::function<void(QChar key)> OnKeyPress;

protected:
    // The available area changed (SetAvailableArea): the window keeps within the new one.
    virtual void AvailableAreaChanged() {}
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Relayout();
    void UpdateWindowFlags();
    void ApplyMinimumFrameSize();
    // What the style's frame adds around the client area.
    QSize StyledFrameSize(QSize clientSize) const;
    void ButtonClicked(TFrameHit button);
    void SetHot(TFrameHit hot, bool down);
    void ToggleMaximized();
    // The window system reports the window at Size.
    void WindowSystemResized(QSize size);
    // The frame the window system told of last (null before it told of one).
    QMargins SystemFrame() const;

    QWidget* FClient = nullptr;
    TModalResult FModalResult = mrNone;
    class QEventLoop* FModalLoop = nullptr;
    TFrameLook FLook;
    TFrameLayout FLayout;
    QImage FImage;
    bool FStyledFlags = false;
    QSize FMinimumFrameSize;
    QSize FMinimumClientSize{0, 0};
    // A drag in progress: the part pressed, the global position and the geometry at the press.
    TFrameHit FDrag = TFrameHit::Client;
    QPoint FDragStart;
    QRect FDragGeometry;
    // The frame the window system last told of (null: none told).
    mutable QMargins FSystemFrame;
    QRect FAvailableArea;
    TWindowSizeAsks FAsks;
    QSize FUserSize;
    // The window came back from maximised, full screen or minimised: the window system's next
    // size is the way back to the size it had before.
    bool FRestoring = false;
    QSize FSizeBeforeState;
};
