/*
 * Draws a window's frame from a VCL style's form or tool window object and lets the user work it
 * with the mouse. The style object is put in the window's state, laid out at the window's size and
 * painted to an image; its client, caption and caption buttons give the layout that mouse events
 * are tested against. Relayout redraws the frame and places the client whenever the size, caption,
 * border, activation, window state or style changes. Unstyled, the window system's frame is used
 * and the widget is all client. Resizes the program asks for are noted in TWindowSizeAsks, so the
 * window system's later answers to them are not taken for sizes the user chose.
 */
#include "styles/StyledWindowFrame.h"

#include "styles/ElementPainter.h"
#include "styles/StyledPainter.h"

#include "graphics/Canvas.h"
#include "style-engine/StyleObjects.h"
#include "vcl/ExceptionGuard.h"

#include <QEvent>
#include <QFontMetrics>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>
#include <QWhatsThis>
#include <QWindow>
#include <algorithm>
#include <utility>

namespace {

using E = TStyleElement;
using B = TSeWindowButtonClass;

// TRect's right and bottom are exclusive: (10,20,110,70) gives a 100 by 50 QRect at (10,20).
QRect ToQRect(const TRect& r) { return QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top); }

TSeStyleObject* FrameObject(const TStyleElementPainter& elements, const TFrameLook& look)
{
    return elements.Object(IsToolWindow(look.BorderStyle) ? E::ToolWindow : E::Form);
}

// Any other action is no caption button and maps to Client, which CollectButtons uses to leave
// such objects out.
TFrameHit HitOfAction(TSeAction action)
{
    switch (action) {
    case TSeAction::sbaClose: return TFrameHit::Close;
    case TSeAction::sbaMaximize: return TFrameHit::Maximize;
    case TSeAction::sbaRestore: return TFrameHit::Restore;
    case TSeAction::sbaMinimize: return TFrameHit::Minimize;
    case TSeAction::sbaHelp: return TFrameHit::Help;
    default: return TFrameHit::Client;
    }
}

// Every visible caption button below Object, in tree order.
void CollectButtons(TSeStyleObject* object, std::vector<TSeSystemButton*>& buttons)
{
    // A hidden object is skipped together with everything below it.
    for (int i = 0; i < object->Count(); ++i) {
        TSeStyleObject* child = object->GetObject(i);
        if (!child || !child->Visible())
            continue;
        if (auto* button = DynamicCast<TSeSystemButton>(child); button && HitOfAction(button->Action()) != TFrameHit::Client)
            buttons.push_back(button);
        CollectButtons(child, buttons);
    }
}

// The text object of the caption: the title of forms, the caption text of tool windows.
TSeStyleObject* TitleObject(TSeStyleObject& frame)
{
    // Tries the title kind first, then a TitleCaption holding a Caption; null when neither is
    // found.
    if (TSeStyleObject* title = frame.FindObjectByKind(TSeKind::skTitle))
        return title;
    if (TSeStyleObject* titleCaption = frame.FindObjectByName("TitleCaption"))
        return titleCaption->FindObjectByName("Caption");
    return nullptr;
}

// Puts the frame objects in the look's state and lays them out at Size.
void Prepare(TSeStyleObject& frame, const TFrameLook& look, QSize size)
{
    // The frame object comes from the painter, and every window here uses the same one. So each
    // layout or drawing first puts its own window's state, buttons, caption and bounds on it.
    frame.SetState(look.Maximized ? TSeState::ssMaximized : TSeState::ssNormal);
    frame.SetActive(look.Active);
    const TCaptionButtons b = CaptionButtonsOf(look.BorderStyle, look.BorderIcons);
    TSeWindowButtons set = 0;
    if (b.Close)
        set |= WindowButton(B::kwbClose);
    if (b.Minimize)
        set |= WindowButton(B::kwbMin);
    // A maximised window shows the restore button in place of maximise.
    if (b.Maximize)
        set |= WindowButton(look.Maximized ? B::kwbMaxRestore : B::kwbMax);
    if (b.Help)
        set |= WindowButton(B::kwbHelp);
    frame.SetSysButtons(set);
    if (TSeStyleObject* title = TitleObject(frame))
        title->SetText(look.Caption);
    // The bounds are set before AligningAll, so the children are aligned to the window's size.
    frame.SetBoundsRect(TRect(0, 0, size.width(), size.height()));
    frame.AligningAll();
    std::vector<TSeSystemButton*> buttons;
    CollectButtons(&frame, buttons);
    for (TSeSystemButton* button : buttons) {
        // Only the button whose action matches HotButton shows hover or down. Every other button
        // is reset to normal, which clears whatever an earlier look left on the shared objects.
        const bool hot = look.HotButton != TFrameHit::Client && HitOfAction(button->Action()) == look.HotButton;
        button->SetButtonState(!hot ? TSeButtonState::sbsNormal
                                    : look.ButtonDown ? TSeButtonState::sbsDown
                                                      : TSeButtonState::sbsHover);
    }
}

// Every font the title may draw in: its own and those of its states.
std::vector<TFont*> TitleFonts(TSeStyleObject* title)
{
    // Calls the base class's Font by qualified name, so an override in the title's class is
    // bypassed.
    std::vector<TFont*> fonts{title->TSeStyleObject::Font()};
    if (auto* o = DynamicCast<TSeActiveObject>(title))
        fonts.insert(fonts.end(), {o->ActiveFont(), o->DisabledFont()});
    if (auto* o = DynamicCast<TSeActiveBitmap>(title))
        fonts.push_back(o->ActiveFont());
    if (auto* o = DynamicCast<TSeTextObject>(title))
        fonts.insert(fonts.end(), {o->FontHot(), o->FontFocused(), o->FontPressed(), o->FontDisabled()});
    // States the title's class does not have leave null entries, and these are dropped.
    std::erase(fonts, nullptr);
    return fonts;
}

// The largest height in pixels, at most Pixels, at which a line of Font is no taller than Room.
int FittingPixels(TFont& font, int pixels, int room)
{
    // A negative height asks for that many pixels, and each try leaves the font at the size tried.
    // The caller then sets the font to the result.
    const auto fits = [&font, room](int size) {
        font.SetHeight(-size);
        return QFontMetrics(font.ToQFont()).height() <= room;
    };
    // Near the size that fits, then to it.
    int size = std::max(1, pixels * room / std::max(1, QFontMetrics(font.ToQFont()).height()));
    while (size > 1 && !fits(size))
        --size;
    while (size < pixels && fits(size + 1))
        ++size;
    return size;
}

// While it lives, the title's fonts are no taller than the title holds, so that the caption's
// text shows whole in any font of the style: a font whose line is taller draws at the largest
// size that fits. The style's fonts are themselves again afterwards.
class TTitleFontFit {
public:
    explicit TTitleFontFit(TSeStyleObject* title)
    {
        if (!title)
            return;
        // Room is the title's height below its top text margin. A title with no room leaves the
        // fonts as they are.
        const int room = title->Height() - title->TextMarginTop();
        if (room <= 0)
            return;
        for (TFont* font : TitleFonts(title)) {
            const int32_t height = font->Height();
            // Only fonts whose line overflows are changed and saved, each with its height as it
            // was set. The destructor therefore restores exactly those fonts.
            if (QFontMetrics(font->ToQFont()).height() <= room)
                continue;
            FSaved.emplace_back(font, height);
            // The stored height may be negative (pixels) or positive; its magnitude is the largest
            // pixel size tried.
            font->SetHeight(-FittingPixels(*font, std::abs(height), room));
        }
    }
    ~TTitleFontFit()
    {
        for (const auto& [font, height] : FSaved)
            font->SetHeight(height);
    }
    TTitleFontFit(const TTitleFontFit&) = delete;
    TTitleFontFit& operator=(const TTitleFontFit&) = delete;

private:
    std::vector<std::pair<TFont*, int32_t>> FSaved;
};

} // namespace

// Buttons win over everything, then the client; what is left is frame.
TFrameHit TFrameLayout::HitTest(QPoint point) const
{
    for (const auto& [hit, rect] : Buttons)
        if (rect.contains(point))
            return hit;
    if (Client.contains(point))
        return TFrameHit::Client;
    // Along the bottom border, the corners reach this many pixels in from the client's sides.
    const int grip = 8;
    if (Sizeable) {
        // Only the top 4 pixels of the caption resize the window; below them, the caption drags
        // it.
        if (point.y() < Caption.top() + 4 && Caption.contains(point))
            return TFrameHit::Top;
        if (point.y() > Client.bottom()) {
            if (point.x() < Client.left() + grip)
                return TFrameHit::BottomLeft;
            if (point.x() > Client.right() - grip)
                return TFrameHit::BottomRight;
            return TFrameHit::Bottom;
        }
        // The side borders count only below the caption, so the ends of the caption drag the
        // window rather than resize it.
        if (point.y() > Caption.bottom()) {
            if (point.x() < Client.left())
                return TFrameHit::Left;
            if (point.x() > Client.right())
                return TFrameHit::Right;
        }
    }
    // An unsizeable window, or a point in no border zone, gives Caption when the point is inside
    // the caption and Client otherwise; the mouse handlers do nothing with Client.
    return Caption.contains(point) ? TFrameHit::Caption : TFrameHit::Client;
}

TFrameLayout LayoutStyledFrame(const TStyleElementPainter& elements, const TFrameLook& look, QSize size)
{
    TFrameLayout layout;
    // The defaults are all client with no caption or buttons. They are returned as they are when
    // there is no frame object or for bsNone.
    layout.Client = QRect(QPoint(), size);
    layout.Sizeable = IsSizeable(look.BorderStyle);
    TSeStyleObject* frame = FrameObject(elements, look);
    if (!frame || look.BorderStyle == TFormBorderStyle::bsNone)
        return layout;
    Prepare(*frame, look, size);
    if (TSeStyleObject* client = frame->FindObjectByKind(TSeKind::skClient))
        layout.Client = ToQRect(client->BoundsRect());
    if (TSeStyleObject* caption = frame->FindObjectByKind(TSeKind::skCaption))
        layout.Caption = ToQRect(caption->BoundsRect());
    std::vector<TSeSystemButton*> buttons;
    CollectButtons(frame, buttons);
    for (TSeSystemButton* button : buttons)
        if (button->Width() > 0 && button->Height() > 0)
            layout.Buttons.emplace_back(HitOfAction(button->Action()), ToQRect(button->BoundsRect()));
    return layout;
}

QImage DrawStyledFrame(const TStyleElementPainter& elements, const TFrameLook& look, QSize size)
{
    TSeStyleObject* frame = FrameObject(elements, look);
    // The image is empty when there is nothing to draw or the size is too large for a bitmap.
    // paintEvent then fills the window with the palette's window colour.
    if (!frame || look.BorderStyle == TFormBorderStyle::bsNone || size.isEmpty() ||
        !TBitmap::ValidSize(size.width(), size.height()))
        return QImage();
    Prepare(*frame, look, size);
    TBitmap bitmap(size.width(), size.height());
    bitmap.SetAlphaFormat(TAlphaFormat::afPremultiplied);
    // The fit lives to the end of the function, past the drawing, so the title's fonts are
    // restored before the image is returned.
    const TTitleFontFit fit(TitleObject(*frame));
    frame->Draw(*bitmap.Canvas(), TRect(), 96);
    return bitmap.ToQImage();
}

// ---------------------------------------------------------------------------------------------

void TWindowSizeAsks::Asked(QSize size)
{
    // A window system that never answers leaves no more than a few asks waiting.
    constexpr size_t MostWaiting = 32;
    // When 32 asks are waiting, the oldest is dropped to make room.
    if (FAsked.size() == MostWaiting)
        FAsked.erase(FAsked.begin());
    FAsked.push_back(size);
    // FLast follows every ask, so a later report of that size is not taken for the user's.
    FLast = size;
}

void TWindowSizeAsks::Placed(QSize size)
{
    // The window system has placed the window at Size, so no older ask will be answered.
    FAsked.clear();
    FLast = size;
}

bool TWindowSizeAsks::Reported(QSize size, bool shown)
{
    // A report matching an ask drops that ask and every older one. For example, with asks of
    // 800x600, 900x700 and 1000x800 waiting, a report of 900x700 leaves only 1000x800.
    if (const auto answered = std::find(FAsked.begin(), FAsked.end(), size); answered != FAsked.end()) {
        FAsked.erase(FAsked.begin(), answered + 1);
        FLast = size;
        return false;
    }
    // The size it had: the user changed nothing. Not shown, the window is placed by the window
    // system (a window manager may fit it to the screen), not sized by the user.
    if (size == std::exchange(FLast, size) || !shown)
        return false;
    // A size that was neither asked for nor the previous one, reported while the window is shown,
    // is the user's, and the waiting asks are dropped.
    FAsked.clear();
    return true;
}

// ---------------------------------------------------------------------------------------------

TStyledWindowFrame::TStyledWindowFrame(QWidget* parent) : QWidget(parent, Qt::Window)
{
    // Mouse tracking lets hover over caption buttons and borders be seen without a button held.
    setMouseTracking(true);
    UpdateWindowFlags();
}

TStyledWindowFrame::~TStyledWindowFrame() = default;

bool TStyledWindowFrame::IsStyled() const
{
    TStyledPainter* painter = TStyledPainter::Current();
    // Styled only when the application has a styled painter, its style has a form object, and the
    // border is not bsNone.
    return painter && painter->Elements().Has(E::Form) && FLook.BorderStyle != TFormBorderStyle::bsNone;
}

void TStyledWindowFrame::SetClient(QWidget* client)
{
    // The frame owns its client, so the client before is deleted.
    delete FClient;
    FClient = client;
    if (FClient) {
        FClient->setParent(this);
        FClient->show();
    }
    Relayout();
}

void TStyledWindowFrame::SetCaption(const QString& caption)
{
    FLook.Caption = caption;
    // The caption is kept as the window's title as well as drawn in the styled caption.
    setWindowTitle(caption);
    Relayout();
}

void TStyledWindowFrame::SetBorderStyle(TFormBorderStyle style)
{
    FLook.BorderStyle = style;
    // The border style decides the tool, dialog and frameless flags.
    UpdateWindowFlags();
    Relayout();
}

void TStyledWindowFrame::SetBorderIcons(TBorderIcons icons)
{
    FLook.BorderIcons = icons;
    Relayout();
}

QSize TStyledWindowFrame::StyledFrameSize(QSize clientSize) const
{
    // The frame's borders do not depend on the size: measure them once at a size of sense.
    const QSize probe = clientSize.expandedTo(QSize(200, 150)) + QSize(100, 100);
    // This needs a current styled painter; every caller here reaches it only after IsStyled is
    // true.
    const TFrameLayout layout = LayoutStyledFrame(TStyledPainter::Current()->Elements(), FLook, probe);
    return probe - layout.Client.size();
}

void TStyledWindowFrame::SetClientSize(QSize size) { resize(WindowSizeFor(size)); }

QSize TStyledWindowFrame::WindowSizeFor(QSize clientSize) const
{
    // Unstyled, the window system adds its frame outside the widget, so the widget is the client
    // size.
    return IsStyled() ? clientSize + StyledFrameSize(clientSize) : clientSize;
}

QRect TStyledWindowFrame::AvailableArea() const
{
    // An area set by SetAvailableArea takes precedence over the screen's; setting a null rect
    // returns to the screen's area.
    if (!FAvailableArea.isNull())
        return FAvailableArea;
    // Without a screen (the display gone), that of a common one.
    const QScreen* on = screen();
    return on ? on->availableGeometry() : QRect(0, 0, 1280, 1024);
}

void TStyledWindowFrame::SetAvailableArea(const QRect& area)
{
    FAvailableArea = area;
    ApplyMinimumFrameSize();
    AvailableAreaChanged();
}

QSize TStyledWindowFrame::AvailableSize() const
{
    const QSize area = AvailableArea().size();
    // Clamped at zero, so a frame larger than the area gives no negative size.
    return (IsStyled() ? area : area - SystemFrameSize()).expandedTo(QSize(0, 0));
}

QSize TStyledWindowFrame::AvailableClientSize() const
{
    const QSize area = AvailableSize();
    return (IsStyled() ? area - StyledFrameSize(area) : area).expandedTo(QSize(0, 0));
}

QRect TStyledWindowFrame::OuterGeometry() const
{
    // Styled, the window has no frame of the window system's, whatever it told last.
    if (IsStyled())
        return geometry();
    const QMargins frame = SystemFrame();
    // Before the window system has told of a frame, frameGeometry is taken as it is.
    return frame.isNull() ? frameGeometry() : geometry().marginsAdded(frame);
}

QMargins TStyledWindowFrame::SystemFrame() const
{
    // The window system's frame as it reports it; made anew (a change of look) and not told of its
    // frame yet, the window has the one it had.
    const QRect outer = frameGeometry(), inner = geometry();
    const QMargins reported(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                            outer.bottom() - inner.bottom());
    // A zero frame read keeps the frame remembered from before.
    if (!reported.isNull())
        FSystemFrame = reported;
    return FSystemFrame;
}

void TStyledWindowFrame::MoveOuterTo(QPoint topLeft)
{
    // By the difference: move and pos agree on what the window system last told of its frame.
    const QPoint by = topLeft - OuterGeometry().topLeft();
    if (!by.isNull())
        move(pos() + by);
}

// For example, with an area spanning x 0 to 1279 and a window at x 1200 that is 200 wide,
// min(1200, 1080) moves it to 1080. If the window is 1500 wide, min gives -220 and max brings it
// to 0.
void TStyledWindowFrame::KeepOnScreen()
{
    const QRect area = AvailableArea();
    const QRect outer = OuterGeometry();
    // A window larger than the area keeps its top left in it.
    MoveOuterTo(QPoint(std::max(area.left(), std::min(outer.left(), area.right() + 1 - outer.width())),
                       std::max(area.top(), std::min(outer.top(), area.bottom() + 1 - outer.height()))));
}

void TStyledWindowFrame::CentreOnScreen()
{
    // The window is centred first and then kept on screen, which moves it when it is larger than
    // the area.
    QRect outer = OuterGeometry();
    outer.moveCenter(AvailableArea().center());
    MoveOuterTo(outer.topLeft());
    KeepOnScreen();
}

// The client size of the last layout, so it is only as fresh as the last Relayout.
QSize TStyledWindowFrame::ClientSize() const { return FLayout.Client.size(); }

void TStyledWindowFrame::SetMinimumFrameSize(QSize size)
{
    FMinimumFrameSize = size;
    ApplyMinimumFrameSize();
}

QSize TStyledWindowFrame::SystemFrameSize() const
{
    // The window system's frame once it told of one; before, the classic frame of 4-pixel borders
    // under a 30-pixel caption.
    const QMargins frame = SystemFrame();
    if (frame.isNull())
        return QSize(8, 38);
    return QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
}

void TStyledWindowFrame::SetMinimumClientSize(QSize size)
{
    size = size.expandedTo(QSize(0, 0));
    // An unchanged size returns at once and skips the relayout.
    if (size == FMinimumClientSize)
        return;
    FMinimumClientSize = size;
    ApplyMinimumFrameSize();
    Relayout();
}

void TStyledWindowFrame::ApplyMinimumFrameSize()
{
    // With neither minimum set, whatever minimum size the widget already has is left alone.
    if (FMinimumFrameSize.isEmpty() && FMinimumClientSize.isEmpty())
        return;
    // Styled, the widget is the whole window; unstyled, the window system adds its frame.
    const QSize least = IsStyled() ? FMinimumFrameSize.expandedTo(FMinimumClientSize + StyledFrameSize(FMinimumClientSize))
                                   : (FMinimumFrameSize - SystemFrameSize()).expandedTo(FMinimumClientSize);
    // Grown to it, the window stays on the screen.
    const QSize before = size();
    // The least size is bounded by the available size, so it never makes the window larger than
    // the area. For example, unstyled, a least frame of 400x300 with a system frame of 8x38 gives
    // the widget 392x262.
    setMinimumSize(least.boundedTo(AvailableSize()).expandedTo(QSize(0, 0)));
    if (isVisible() && size() != before)
        KeepOnScreen();
}

void TStyledWindowFrame::UpdateWindowFlags()
{
    const bool styled = IsStyled();
    // Tool windows and dialogs get their window type; styled or borderless windows lose the window
    // system's frame.
    Qt::WindowFlags flags = Qt::Window;
    if (IsToolWindow(FLook.BorderStyle))
        flags = Qt::Tool;
    else if (FLook.BorderStyle == TFormBorderStyle::bsDialog)
        flags = Qt::Dialog;
    if (styled || FLook.BorderStyle == TFormBorderStyle::bsNone)
        flags |= Qt::FramelessWindowHint;
    // setWindowFlags hides the window, so it is called only when the flags or the styled state
    // have changed, and a window that was visible is shown again.
    if (flags == windowFlags() && styled == FStyledFlags)
        return;
    FStyledFlags = styled;
    const bool wasVisible = isVisible();
    setWindowFlags(flags);
    if (wasVisible)
        show();
}

void TStyledWindowFrame::Relayout()
{
    // A window not yet shown is drawn as active.
    FLook.Active = isActiveWindow() || !isVisible();
    FLook.Maximized = isMaximized();
    if (IsStyled()) {
        const TStyleElementPainter& elements = TStyledPainter::Current()->Elements();
        FLayout = LayoutStyledFrame(elements, FLook, size());
        FImage = DrawStyledFrame(elements, FLook, size());
    } else {
        FLayout = TFrameLayout();
        FLayout.Client = rect();
        FImage = QImage();
    }
    // A window system that makes the window smaller than its least size cuts the client
    // rather than squeezing it.
    if (FClient)
        FClient->setGeometry(QRect(FLayout.Client.topLeft(), FLayout.Client.size().expandedTo(FMinimumClientSize)));
    update();
}

void TStyledWindowFrame::paintEvent(QPaintEvent*)
{
    Guarded([this] {
        QPainter painter(this);
        // With no image (unstyled, or nothing to draw), the window is filled with the palette's
        // window colour.
        if (FImage.isNull())
            painter.fillRect(rect(), palette().window());
        else
            painter.drawImage(0, 0, FImage);
    });
}

void TStyledWindowFrame::resizeEvent(QResizeEvent* event)
{
    Guarded([this, event] {
        // A size the program asked for: the window system answers it later, or, for a window it
        // does not show yet, makes or shows the window at it.
        if (!event->spontaneous()) {
            // Only a window whose native window already exists has a window system that will
            // answer later.
            if (isVisible() && windowHandle() && windowHandle()->handle())
                FAsks.Asked(event->size());
            else
                FAsks.Placed(event->size());
        }
        // The window system tells its frame once the window is up.
        ApplyMinimumFrameSize();
        Relayout();
    });
}

void TStyledWindowFrame::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    Guarded([this, event] {
        switch (event->type()) {
        case QEvent::StyleChange:
            // A style change can turn styling on or off. So the flags, the least size and the
            // layout are all redone, the flags first, because the other two depend on whether the
            // window is styled.
            UpdateWindowFlags();
            ApplyMinimumFrameSize();
            Relayout();
            break;
        case QEvent::WindowStateChange: {
            constexpr Qt::WindowStates special = Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized;
            // Only moves into or out of maximised, full screen or minimised count. For example,
            // going from maximised to full screen changes neither flag.
            const bool was = static_cast<QWindowStateChangeEvent*>(event)->oldState() & special;
            const bool is = windowState() & special;
            // The size before such a state is kept, so the restore's report of it is not taken for
            // the user's.
            if (!was && is)
                FSizeBeforeState = size();
            FRestoring = was && !is;
            Relayout();
            break;
        }
        case QEvent::ActivationChange:
            Relayout();
            break;
        default:
            break;
        }
    });
}

bool TStyledWindowFrame::event(QEvent* event)
{
    // The window system's window, made (or made anew): it tells the sizes it gives the window, and
    // answers no ask made of the one before.
    if (event->type() == QEvent::WinIdChange) {
        // Nothing has been asked of a new native window. The filter lets the frame see the window
        // system's resizes of it.
        FAsks.Placed(size());
        if (QWindow* window = windowHandle())
            window->installEventFilter(this);
    }
    return QWidget::event(event);
}

bool TStyledWindowFrame::eventFilter(QObject* watched, QEvent* event)
{
    // Resizes of the QWindow are the window system's reports; everything is passed on untouched.
    if (watched == windowHandle() && event->type() == QEvent::Resize)
        Guarded([this, event] { WindowSystemResized(static_cast<QResizeEvent*>(event)->size()); });
    return QWidget::eventFilter(watched, event);
}

void TStyledWindowFrame::WindowSystemResized(QSize size)
{
    // Reported is called on every report, before the state checks, so the waiting asks are kept in
    // step even for maximised or minimised sizes.
    const bool user = FAsks.Reported(size, windowHandle()->isExposed());
    // Sizes reported while maximised, full screen or minimised are never kept as the user's.
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
        return;
    // Back from maximised, the window takes the size it had before.
    if (std::exchange(FRestoring, false) && size == FSizeBeforeState)
        return;
    // FUserSize holds the last size the user gave, whether by dragging the styled frame or through
    // the window system.
    if (user)
        FUserSize = size;
}

void TStyledWindowFrame::SetHot(TFrameHit hot, bool down)
{
    // Any hit ordered before Close in TFrameHit is not a caption button and shows as Client; down
    // counts only for buttons.
    const bool button = hot >= TFrameHit::Close;
    const TFrameHit h = button ? hot : TFrameHit::Client;
    // An unchanged hot and down state skips the relayout and redraw.
    if (FLook.HotButton == h && FLook.ButtonDown == (down && button))
        return;
    FLook.HotButton = h;
    FLook.ButtonDown = down && button;
    Relayout();
}

void TStyledWindowFrame::mousePressEvent(QMouseEvent* event)
{
    Guarded([this, event] {
        // Only the left button, and only while styled, starts a drag or a button press.
        if (event->button() != Qt::LeftButton || !IsStyled())
            return;
        const TFrameHit hit = FLayout.HitTest(event->position().toPoint());
        FDrag = hit;
        // Positions are kept in global coordinates, because the widget moves under the mouse while
        // it is dragged.
        FDragStart = event->globalPosition().toPoint();
        FDragGeometry = geometry();
        SetHot(hit, true);
    });
}

void TStyledWindowFrame::mouseMoveEvent(QMouseEvent* event)
{
    Guarded([this, event] {
        if (!IsStyled())
            return;
        const QPoint pos = event->position().toPoint();
        const TFrameHit hit = FLayout.HitTest(pos);
        // With no left button held, a move only updates the hover look and the resize cursor for
        // the border under the mouse.
        if (!(event->buttons() & Qt::LeftButton)) {
            SetHot(hit, false);
            switch (hit) {
            case TFrameHit::Left:
            case TFrameHit::Right: setCursor(Qt::SizeHorCursor); break;
            case TFrameHit::Top:
            case TFrameHit::Bottom: setCursor(Qt::SizeVerCursor); break;
            case TFrameHit::BottomLeft: setCursor(Qt::SizeBDiagCursor); break;
            case TFrameHit::BottomRight: setCursor(Qt::SizeFDiagCursor); break;
            default: unsetCursor(); break;
            }
            return;
        }
        // The whole movement since the press is applied to the geometry at press time, rather than
        // step by step from the last move.
        const QPoint delta = event->globalPosition().toPoint() - FDragStart;
        QRect g = FDragGeometry;
        const QSize least = minimumSize();
        switch (FDrag) {
        case TFrameHit::Caption:
            // A maximised window is not dragged by its caption.
            if (!isMaximized())
                move(g.topLeft() + delta);
            return;
        // The left and top edges stay at least the minimum width or height from the opposite edge,
        // so shrinking past the minimum keeps the right or bottom edge in place. Right and bottom
        // edges are clamped by the size check below instead.
        case TFrameHit::Left: g.setLeft(std::min(g.left() + delta.x(), g.right() - least.width())); break;
        case TFrameHit::Right: g.setRight(g.right() + delta.x()); break;
        case TFrameHit::Top: g.setTop(std::min(g.top() + delta.y(), g.bottom() - least.height())); break;
        case TFrameHit::Bottom: g.setBottom(g.bottom() + delta.y()); break;
        case TFrameHit::BottomLeft:
            g.setLeft(std::min(g.left() + delta.x(), g.right() - least.width()));
            g.setBottom(g.bottom() + delta.y());
            break;
        case TFrameHit::BottomRight: g.setBottomRight(g.bottomRight() + delta); break;
        default:
            // A held caption button shows pressed only while the mouse is over it.
            if (FDrag >= TFrameHit::Close)
                SetHot(hit == FDrag ? hit : TFrameHit::Client, hit == FDrag);
            return;
        }
        // The size is grown to the minimum; for a right or bottom drag, this holds the left and
        // top fixed.
        g.setSize(g.size().expandedTo(least));
        setGeometry(g);
        // A size the user gave.
        if (!isMaximized())
            FUserSize = size();
    });
}

void TStyledWindowFrame::mouseReleaseEvent(QMouseEvent* event)
{
    Guarded([this, event] {
        if (event->button() != Qt::LeftButton)
            return;
        const TFrameHit pressed = FDrag;
        // The drag ends even when unstyled, so a press made while styled does not carry over.
        FDrag = TFrameHit::Client;
        if (!IsStyled())
            return;
        const TFrameHit hit = FLayout.HitTest(event->position().toPoint());
        SetHot(hit, false);
        // A button is clicked only when the mouse is released over the same button it was pressed
        // on.
        if (pressed >= TFrameHit::Close && hit == pressed)
            ButtonClicked(hit);
    });
}

void TStyledWindowFrame::mouseDoubleClickEvent(QMouseEvent* event)
{
    Guarded([this, event] {
        if (IsStyled() && event->button() == Qt::LeftButton && IsSizeable(FLook.BorderStyle) &&
            FLayout.HitTest(event->position().toPoint()) == TFrameHit::Caption)
            ToggleMaximized();
    });
}

void TStyledWindowFrame::leaveEvent(QEvent*)
{
    Guarded([this] {
        // Leaving the window during a drag keeps the pressed look; otherwise hover is cleared.
        if (FDrag == TFrameHit::Client)
            SetHot(TFrameHit::Client, false);
    });
}

void TStyledWindowFrame::ToggleMaximized()
{
    if (isMaximized())
        showNormal();
    else
        showMaximized();
}

void TStyledWindowFrame::ButtonClicked(TFrameHit button)
{
    switch (button) {
    case TFrameHit::Close: close(); break;
    case TFrameHit::Maximize:
    case TFrameHit::Restore: ToggleMaximized(); break;
    case TFrameHit::Minimize: showMinimized(); break;
    case TFrameHit::Help:
        // Without a help handler, the help button enters Qt's What's This mode.
        if (OnHelp)
            OnHelp();
        else
            QWhatsThis::enterWhatsThisMode();
        break;
    default: break;
    }
}

void TStyledWindowFrame::keyPressEvent(QKeyEvent* event)
{
    Guarded([this, event] {
        QChar key;
        // Escape is passed as character 27 and other keys as the first character of their text.
        // Keys without text, or any key when there is no handler, go to QWidget.
        if (event->key() == Qt::Key_Escape)
            key = QChar(27);
        else if (!event->text().isEmpty())
            key = event->text().front();
        if (OnKeyPress && !key.isNull())
            OnKeyPress(key);
        else
            QWidget::keyPressEvent(event);
    });
}

void TStyledWindowFrame::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    // Closing ends a running ShowModal loop.
    if (FModalLoop)
        FModalLoop->quit();
}

TModalResult TStyledWindowFrame::ShowModal()
{
    // The result is reset, so a result from an earlier showing is not returned.
    FModalResult = mrNone;
    setWindowModality(Qt::ApplicationModal);
    show();
    QEventLoop loop;
    // The loop's address is held only while exec runs; closeEvent and SetModalResult use it to end
    // the loop.
    FModalLoop = &loop;
    loop.exec();
    FModalLoop = nullptr;
    hide();
    setWindowModality(Qt::NonModal);
    // A window closed without a result gives mrCancel.
    if (FModalResult == mrNone)
        FModalResult = mrCancel;
    return FModalResult;
}

void TStyledWindowFrame::SetModalResult(TModalResult result)
{
    FModalResult = result;
    // mrNone only records the result. Any other result also closes the window when a modal loop
    // runs, which ends that loop.
    if (result != mrNone && FModalLoop)
        close();
}
