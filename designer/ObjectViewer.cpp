// The object viewer: the selected object's top-level object drawn zoomed, the selection
// outlined with its five handles, hit selection and dragging.
#include "designer/ObjectViewer.h"

#include "designer/DesignerStrings.h"
#include "designer/MainWindow.h"
#include "designer/PictureLimits.h"

#include "graphics/Canvas.h"
#include "rtl/SysUtils.h"
#include "style-engine/StyleAPI.h"
#include "style-engine/StyleUtils.h"
#include "vcl/Dialogs.h"
#include "vcl/ExceptionGuard.h"

#include <QComboBox>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

// A 6 by 6 handle square starting three pixels up and left of its point: the middle of B for the
// move handle, else the named corner. For B (10,10,30,20) the move handle is (17,12,23,18).
TRect GetGripRect(const TRect& b, TGripKind Kind)
{
    TPoint p;
    switch (Kind) {
    case TGripKind::gkMove:
        p = TPoint{(b.Left + b.Right) / 2 - 3, (b.Top + b.Bottom) / 2 - 3};
        break;
    case TGripKind::gkTopLeft:
        p = TPoint{b.Left - 3, b.Top - 3};
        break;
    case TGripKind::gkTopRight:
        p = TPoint{b.Right - 3, b.Top - 3};
        break;
    case TGripKind::gkBottomLeft:
        p = TPoint{b.Left - 3, b.Bottom - 3};
        break;
    case TGripKind::gkBottomRight:
        p = TPoint{b.Right - 3, b.Bottom - 3};
        break;
    }
    return TRect(p.X, p.Y, p.X + 6, p.Y + 6);
}

// Maps a work-area pixel to picture coordinates by dividing by the zoom and rounding: X 13 at zoom
// 4 gives 3.
TPoint ViewerPoint(int X, int Y, double Scale)
{
    return TPoint{int32_t(SysUtils::Round(X / Scale)), int32_t(SysUtils::Round(Y / Scale))};
}

// Moving offsets the whole rectangle; a corner handle moves only the two sides that meet at it.
TRect DragGrip(TRect r, TGripKind Kind, int Dx, int Dy)
{
    switch (Kind) {
    case TGripKind::gkMove:
        r.Offset(Dx, Dy);
        break;
    case TGripKind::gkTopLeft:
        r.Left += Dx;
        r.Top += Dy;
        break;
    case TGripKind::gkTopRight:
        r.Right += Dx;
        r.Top += Dy;
        break;
    case TGripKind::gkBottomLeft:
        r.Left += Dx;
        r.Bottom += Dy;
        break;
    case TGripKind::gkBottomRight:
        r.Right += Dx;
        r.Bottom += Dy;
        break;
    }
    return r;
}

// The part of the step (Dx, Dy) that the picture limits allow for Bounds dragged by Kind; the
// whole step when it fits.
TPoint LimitedDragStep(const TRect& Bounds, TGripKind Kind, int Dx, int Dy)
{
    const auto allowed = [&](qint64 X, qint64 Y) {
        const TRect r = DragGrip(Bounds, Kind, int(X), int(Y));
        return PictureSizeAllowed(Bounds.Width(), Bounds.Height(), r.Width(), r.Height());
    };
    if (allowed(Dx, Dy))
        return TPoint{Dx, Dy};
    // The largest part of Whole, with its sign, that Fits takes (Fits(0) holds: no change is
    // always allowed).
    const auto largest = [](qint64 Whole, const auto& Fits) {
        // Binary search over magnitudes 0 to |Whole|: low always fits, and middle rounds up so
        // every pass narrows the range; this relies on a magnitude that fits implying every
        // smaller one fits.
        qint64 low = 0, high = Whole < 0 ? -Whole : Whole;
        const qint64 sign = Whole < 0 ? -1 : 1;
        while (low < high) {
            const qint64 middle = low + (high - low + 1) / 2;
            if (Fits(sign * middle))
                low = middle;
            else
                high = middle - 1;
        }
        return sign * low;
    };
    // Each direction as far as it goes alone (a side at its limit), then both together shortened
    // alike until they fit (the pixel limit).
    const qint64 x = largest(Dx, [&](qint64 v) { return allowed(v, 0); });
    const qint64 y = largest(Dy, [&](qint64 v) { return allowed(0, v); });
    if (allowed(x, y))
        return TPoint{int(x), int(y)};
    // Both parts are scaled by t/n with integer division: with x 60 and y -30, n is 60 and t 40
    // gives (40, -20).
    const qint64 n = std::max(std::abs(x), std::abs(y));
    const qint64 k = largest(n, [&](qint64 t) { return allowed(x * t / n, y * t / n); });
    return TPoint{int(x * k / n), int(y * k / n)};
}

// A DPI of 96 counts as inherited and the parent's is taken instead, up to the top-level object: a
// child at 96 under a parent at 144 draws at 144.
int GetEffectiveDPI(const TSeStyleObject* StyleObject)
{
    const int dpi = StyleObject->GetDPI();
    if (dpi == 96 && StyleObject->Parent())
        return GetEffectiveDPI(StyleObject->Parent());
    return dpi;
}

// Top-left and bottom-right handles share one diagonal cursor, the other two corners the other.
Qt::CursorShape GripCursor(TGripKind Kind)
{
    switch (Kind) {
    case TGripKind::gkMove:
        return Qt::SizeAllCursor;
    case TGripKind::gkTopLeft:
    case TGripKind::gkBottomRight:
        return Qt::SizeFDiagCursor;
    default:
        return Qt::SizeBDiagCursor;
    }
}

namespace {

// Sets what only the picture needs (the preview texts, the design state, the root at the
// origin) and puts everything back when it goes, so that painting never changes the document.
class TPreviewScope {
public:
    // The whole tree is recorded before anything changes, so the destructor can put back every
    // object's state, bounds and visibility.
    explicit TPreviewScope(TSeStyleObject& root)
    {
        Collect(&root);
        if (TSeStyleObject* title = root.FindObjectByKind(TSeKind::skTitle))
            SetText(title, QString::fromUtf8(SQuorlinTitle));
        const std::pair<const char*, const char*> texts[] = {
            {"Item", "Item Text"}, {"Text", "Sample"}, {"ToolbarItem", "Item Text"}, {"Caption", "Caption"}};
        for (const auto& [name, text] : texts)
            if (TSeStyleObject* o = root.FindObjectByName(QString::fromUtf8(name)))
                SetText(o, QString::fromUtf8(text));
        root.SetState(TSeState::ssDesign);
        const TRect b = root.BoundsRect();
        // The root is drawn at the origin of the layer bitmap, whatever its place in the document.
        root.SetBoundsRect(TRect(0, 0, b.Width(), b.Height()));
    }
    ~TPreviewScope()
    {
        // Parents first: each object ends with its own bounds, whatever its parent's layout did.
        for (const Saved& s : FSaved) {
            s.Object->SetState(s.State);
            s.Object->SetBoundsRect(s.Bounds);
        }
        // Setting a state shows and hides caption buttons: each keeps what it showed before.
        for (const Saved& s : FSaved)
            s.Object->SetVisible(s.Visible);
        // Texts go back in reverse order: an object set twice (found as title and by name) ends
        // with the text it had first.
        for (auto it = FTexts.rbegin(); it != FTexts.rend(); ++it)
            it->first->SetText(it->second);
    }
    TPreviewScope(const TPreviewScope&) = delete;
    TPreviewScope& operator=(const TPreviewScope&) = delete;

private:
    void Collect(TSeStyleObject* o)
    {
        FSaved.push_back(Saved{o, o->State(), o->BoundsRect(), o->Visible()});
        for (int i = 0; i < o->Count(); ++i)
            if (TSeStyleObject* c = o->GetObject(i))
                Collect(c);
    }
    void SetText(TSeStyleObject* o, const QString& text)
    {
        FTexts.emplace_back(o, o->Text());
        o->SetText(text);
    }

    struct Saved {
        TSeStyleObject* Object;
        TSeState State;
        TRect Bounds;
        bool Visible;
    };
    std::vector<Saved> FSaved; // parents before children
    std::vector<std::pair<TSeStyleObject*, QString>> FTexts;
};

// A dotted one-pixel outline, each dot the exclusive-or of the pixel with Color.
void XorDottedFrame(TBitmap& bitmap, const TRect& r, TColor color)
{
    // The colour is swapped into the bitmap's byte order with only its colour bits kept, and each
    // dot is made opaque. Only pixels whose X plus Y is even are touched; any outside the bitmap
    // are skipped.
    const uint32_t x = SwapRedBlue(uint32_t(color)) & 0x00FFFFFF;
    auto dot = [&](int px, int py) {
        if (px < 0 || py < 0 || px >= bitmap.Width() || py >= bitmap.Height() || (px + py) % 2)
            return;
        uint8_t* p = bitmap.ScanLine(py) + px * 4;
        uint32_t v;
        std::memcpy(&v, p, 4);
        v = ((v ^ x) & 0x00FFFFFF) | 0xFF000000;
        std::memcpy(p, &v, 4);
    };
    if (r.Right <= r.Left || r.Bottom <= r.Top)
        return;
    for (int px = r.Left; px < r.Right; ++px) {
        dot(px, r.Top);
        // A one-row or one-column rectangle draws its line once; a second exclusive-or would undo
        // the dots.
        if (r.Bottom - 1 != r.Top)
            dot(px, r.Bottom - 1);
    }
    // The sides leave out the corner rows the top and bottom lines already drew, for the same
    // reason.
    for (int py = r.Top + 1; py < r.Bottom - 1; ++py) {
        dot(r.Left, py);
        if (r.Right - 1 != r.Left)
            dot(r.Right - 1, py);
    }
}

TRect RootRelative(const TSeStyleObject* root, TRect r)
{
    r.Offset(-root->Left(), -root->Top());
    return r;
}

} // namespace

// Grips as the mouse sees them: the selection's bounds shifted by the root's offset, in unzoomed
// picture coordinates.
TRect TfrmMain::GetGripRect(TGripKind Kind) const
{
    if (!FSelected || !FRoot)
        return TRect();
    return ::GetGripRect(RootRelative(FRoot, FSelected->BoundsRect()), Kind);
}

void TfrmMain::FitWorkArea()
{
    if (!FRoot)
        return;
    if (PictureFits(FRoot->Width(), FRoot->Height())) {
        // The work area is the root zoomed: 200 by 100 at zoom 2 is 400 by 200.
        WorkArea->resize(int(SysUtils::Round(FRoot->Width() * FScale)), int(SysUtils::Round(FRoot->Height() * FScale)));
        return;
    }
    // Beyond the picture limits the viewer draws nothing for the object and says why, once.
    WorkArea->resize(0, 0);
    ExplainNotDrawn(FRoot, PictureTooLargeMessage(QStringLiteral("The picture of %1").arg(FRoot->Name()), FRoot->Width(),
                                                  FRoot->Height()) +
                               QStringLiteral("\nThe object viewer draws %1 again once its Width and Height are "
                                              "within these limits.")
                                   .arg(FRoot->Name()));
}

void TfrmMain::ExplainNotDrawn(const TSeStyleObject* Root, const QString& Message)
{
    // Keyed by root and message: a second call with the same pair returns without showing
    // anything.
    if (!FNotDrawnExplained.insert({Root, Message}).second)
        return;
    // After the command, click or paint that found it: a box in the middle of a click would take
    // the release that ends it.
    QMetaObject::invokeMethod(
        this, [Message] { MessageDlg(Message, TMsgDlgType::mtWarning, {TMsgDlgBtn::mbOK}, 0); }, Qt::QueuedConnection);
}

void TfrmMain::RefreshWorkArea()
{
    FitWorkArea();
    WorkArea->update();
    for (QListWidget* list : {ColorList, SysColorList, FontList})
        list->viewport()->update();
}

void TfrmMain::WorkAreaPaint(QPainter& Painter, const QRect& Clip)
{
    // The background covers the clip plus one pixel right and below; the widget paints opaque, so
    // nothing else fills these pixels.
    Painter.fillRect(Clip.adjusted(0, 0, 1, 1), palette().color(QPalette::Button));
    // Nothing is drawn without a root of nonzero size, without a selection, or for a root beyond
    // the picture limits, which FitWorkArea explains.
    if (!FRoot || FRoot->Width() == 0 || FRoot->Height() == 0 || !FSelected ||
        !PictureFits(FRoot->Width(), FRoot->Height()))
        return;
    const int w = FRoot->Width(), h = FRoot->Height();
    TBitmap layer;
    try {
        layer.SetSize(w, h);
        layer.SetAlphaFormat(TAlphaFormat::afPremultiplied);
        // Transparent parts show the viewer's own background, $007F007F.
        for (int y = 0; y < h; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(layer.ScanLine(y));
            std::fill(row, row + w, 0xFF7F007Fu);
        }
        // The scope lives inside the try, so the document is restored before the handler runs and
        // before the layer is scaled.
        TPreviewScope scope(*FRoot);
        FRoot->Draw(*layer.Canvas(), TRect(-1, -1, -1, -1), GetEffectiveDPI(FSelected));
        // Outline and grips go into the layer at picture scale, so they zoom with the picture.
        XorDottedFrame(layer, FSelected->BoundsRect(), clSilver);
        for (TGripKind kind : AllGripKinds) {
            const TRect g = ::GetGripRect(FSelected->BoundsRect(), kind);
            FillRectColor(*layer.Canvas(), g, clRed);
            FrameRectColor(*layer.Canvas(), g, clYellow);
        }
    } catch (...) {
        // A part the engine cannot draw (margins beyond the picture limits, ...): said once, not
        // with every paint.
        ExplainNotDrawn(FRoot, QStringLiteral("The object viewer cannot draw %1: %2").arg(FRoot->Name(), CurrentExceptionMessage()));
        return;
    }
    // Only the part of the zoomed picture inside Clip is stretched, pixel by pixel.
    const double s = FScale;
    const QRect target = QRect(0, 0, int(SysUtils::Round(w * s)), int(SysUtils::Round(h * s))).intersected(Clip);
    if (target.isEmpty())
        return;
    // The source covers every picture pixel the target touches: at zoom 2 a target from x 5 to 9
    // takes columns 2 to 4, drawn from 4 to 10 and clipped back to the target.
    const int sx0 = int(std::floor(target.left() / s)), sy0 = int(std::floor(target.top() / s));
    const int sx1 = std::min(w, int(std::ceil((target.right() + 1) / s)));
    const int sy1 = std::min(h, int(std::ceil((target.bottom() + 1) / s)));
    const QImage image = layer.ToQImage();
    Painter.save();
    Painter.setClipRect(target);
    // Without smoothing each picture pixel stays a sharp square when zoomed.
    Painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    Painter.drawImage(QRectF(sx0 * s, sy0 * s, (sx1 - sx0) * s, (sy1 - sy0) * s), image,
                      QRectF(sx0, sy0, sx1 - sx0, sy1 - sy0));
    Painter.restore();
}

void TfrmMain::WorkAreaMouseDown(Qt::MouseButton Button, int X, int Y)
{
    const TPoint p = ViewerPoint(X, Y, FScale);
    if (Button != Qt::LeftButton || !FSelected)
        return;
    // A press on a handle starts a drag from it, the hit point kept as the drag's origin.
    for (TGripKind kind : AllGripKinds) {
        const TRect r = GetGripRect(kind);
        if (!r.IsEmpty() && r.Contains(p)) {
            FDragPoint = p;
            FDragging = true;
            FDragGrip = kind;
            return;
        }
    }
    WorkArea->setCursor(Qt::ArrowCursor);
    if (FRoot) {
        // The hit test runs in document coordinates, so the root's offset is added back.
        const TPoint hit{p.X + FRoot->Left(), p.Y + FRoot->Top()};
        if (TSeStyleObject* o = FRoot->FindObjectByPoint(hit, GetEffectiveDPI(FSelected))) {
            SelectStyleObject(o);
            SelectTreeNodeOf(o);
        }
    }
}

void TfrmMain::WorkAreaMouseMove(Qt::MouseButtons Buttons, Qt::KeyboardModifiers Modifiers, int X, int Y)
{
    const TPoint p = ViewerPoint(X, Y, FScale);
    // With no button or modifier held only the cursor follows the handle under the pointer.
    if (Buttons == Qt::NoButton && Modifiers == Qt::NoModifier) {
        Qt::CursorShape cursor = Qt::ArrowCursor;
        for (TGripKind kind : AllGripKinds)
            if (GetGripRect(kind).Contains(p)) {
                cursor = GripCursor(kind);
                break;
            }
        WorkArea->setCursor(cursor);
    }
    // Dragging needs the left button alone, a drag in progress and a pointer that has moved.
    if (Buttons != Qt::LeftButton || Modifiers != Qt::NoModifier || !FDragging || !FSelected ||
        (p.X == FDragPoint.X && p.Y == FDragPoint.Y))
        return;
    const TRect b = FSelected->BoundsRect();
    // A drag far out stops growing the object at the picture limits; the handle waits there until
    // the pointer comes back to it.
    const TPoint step = LimitedDragStep(b, FDragGrip, p.X - FDragPoint.X, p.Y - FDragPoint.Y);
    if (step.X == 0 && step.Y == 0)
        return;
    FSelected->SetBoundsRect(DragGrip(b, FDragGrip, step.X, step.Y));
    // The origin advances only by the step taken, so a limited step leaves the pointer ahead of
    // the handle.
    FDragPoint = TPoint{FDragPoint.X + step.X, FDragPoint.Y + step.Y};
    if (TSeStyleObject* owner = FSelected->Parent())
        owner->Aligning();
    FRoot->Aligning();
    WorkArea->update();
    // The inspector is handed the object again during the drag so it shows the new bounds.
    FInspector->SetCurrentObject(FSelected);
    SetModified(true);
}

void TfrmMain::WorkAreaMouseUp()
{
    if (FDragging && FSelected) {
        // Only a top-level object's size sets the work area's size, so only then is it fitted
        // again.
        if (!FSelected->Parent())
            FitWorkArea();
        FInspector->RefreshValues();
    }
    FDragging = false;
}

void TfrmMain::SetZoomIndex(int Index)
{
    // Zoom entries 0 to 3 are scales 1, 2, 4 and 8; any other index is ignored. The combo box is
    // set only when it shows another entry.
    static constexpr double scales[] = {1, 2, 4, 8};
    if (Index < 0 || Index > 3)
        return;
    if (ZoomList->currentIndex() != Index)
        ZoomList->setCurrentIndex(Index);
    FScale = scales[Index];
    RefreshWorkArea();
}

TWorkArea::TWorkArea(TfrmMain& Owner, QWidget* Parent) : QWidget(Parent), FOwner(Owner)
{
    setObjectName(QStringLiteral("WorkArea"));
    // Mouse tracking delivers moves with no button held, which the cursor feedback needs.
    setMouseTracking(true);
    // Opaque painting holds because WorkAreaPaint fills the whole clip itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TWorkArea::paintEvent(QPaintEvent* Event)
{
    Guarded([&] {
        QPainter painter(this);
        FOwner.WorkAreaPaint(painter, Event->rect());
    });
}

void TWorkArea::mousePressEvent(QMouseEvent* Event)
{
    Guarded([&] {
        const QPoint p = Event->position().toPoint();
        FOwner.WorkAreaMouseDown(Event->button(), p.x(), p.y());
    });
}

void TWorkArea::mouseMoveEvent(QMouseEvent* Event)
{
    Guarded([&] {
        const QPoint p = Event->position().toPoint();
        FOwner.WorkAreaMouseMove(Event->buttons(), Event->modifiers(), p.x(), p.y());
    });
}

void TWorkArea::mouseReleaseEvent(QMouseEvent*)
{
    Guarded([&] { FOwner.WorkAreaMouseUp(); });
}
