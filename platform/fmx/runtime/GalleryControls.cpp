/*
 * Gives TScrollBar, TArcDial, TAniIndicator, TListBox and its items, TTreeView, TGrid, the menu
 * classes, TChoiceBox, TMultiView, the size grips, TSplitter and TExpander their behaviour on top
 * of styled scenes. Each control keeps its own state, changes it in its mouse, wheel and key
 * handlers, and then calls Changed or RealignParent; ApplyData and AdjustLayout later write that
 * state into the style's parts found by name, such as 'vscrollbar', 'selection', 'check' or
 * 'indicator'. The scrolling controls keep a TScroller whose range and viewport are set from the
 * present layout before it is asked to move, which is why Updated, Scroller and Moved run before
 * each use. SelectionKeyTarget turns arrow, page, Home and End keys into a target index for the
 * list box, tree view and choice box alike.
 */
#include "fmx/runtime/GalleryControls.h"

#include "fmx/runtime/PopupForm.h"
#include "fmx/runtime/ScenePainter.h"
#include "vcl/ExceptionGuard.h"

#include "rtl/SysUtils.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <QTimer>
#include <algorithm>
#include <cmath>

// --- TScrollBar

TScrollBar::TScrollBar(TFmxControl* parent, const QString& className) : TRangeControl(className, parent) {}

void TScrollBar::SetViewportSize(double size)
{
    // Negative sizes count as 0, and the comparison comes after the clamp: setting -5 and then -3
    // stores 0 once, and the second call changes nothing, so no needless Changed follows.
    size = std::max(0.0, size);
    if (size == FViewportSize)
        return;
    FViewportSize = size;
    Changed();
}

bool TScrollBar::AdjustLayout(TSceneNode& root)
{
    // Passes the value's fraction of its range, the viewport and the span Max - Min (100 for a bar
    // from 0 to 100) to PlaceScrollThumb and hands back its result unchanged.
    return PlaceScrollThumb(root, Orientation() == TOrientation::Horizontal, Fraction(), FViewportSize, Max() - Min());
}

// Brings FScroller in line with the control before every use: the span Max - Min and the viewport
// as its range, and a line step of a tenth of the viewport or a thousandth of the span, whichever
// is larger (viewport 50, span 1000: max(5, 1) = 5). The position, counted from Min, is taken from
// Value only while no drag runs, so a drag in progress is not pulled back to the value it is about
// to replace.
TScroller& TScrollBar::Scroller()
{
    FScroller.SetRange(Max() - Min(), FViewportSize);
    FScroller.SetLineSize(std::max(FViewportSize / 10, (Max() - Min()) / 1000));
    if (!FScroller.Dragging())
        FScroller.SetPosition(Value() - Min());
    return FScroller;
}

bool TScrollBar::Follow(bool moved)
{
    // Maps the scroller's position back to a value by adding Min (Min 10, position 25: value 35)
    // and returns whether it moved, which the handlers pass on as their handled result.
    if (moved)
        SetValue(Min() + FScroller.Position());
    return moved;
}

void TScrollBar::MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers mods, const QPointF& at)
{
    // The base handler runs first; the scroller is then synced through Scroller() and its position
    // compared before and after BarMouseDown, so only a press that moved the position sets a new
    // value.
    TRangeControl::MouseDown(button, mods, at);
    const TSceneNode* scene = PrepareScene();
    if (button == Qt::LeftButton && scene) {
        TScroller& s = Scroller();
        const double before = s.Position();
        s.BarMouseDown(scene, Orientation() == TOrientation::Horizontal, at);
        Follow(s.Position() != before);
    }
}

void TScrollBar::MouseMove(Qt::KeyboardModifiers, const QPointF& at)
{
    // Only a drag started in MouseDown moves the value; Scroller() refreshes the range but, with
    // Dragging() true, leaves the position to the drag.
    if (FScroller.Dragging())
        Follow(Scroller().BarMouseMove(at));
}

void TScrollBar::MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers mods, const QPointF& at)
{
    // Ends any bar drag whether or not the press was on the bar, so later mouse moves no longer
    // follow the mouse.
    FScroller.BarMouseUp();
    TRangeControl::MouseUp(button, mods, at);
}

bool TScrollBar::MouseWheel(Qt::KeyboardModifiers, int delta) { return Follow(Scroller().Wheel(delta)); }

bool TScrollBar::MouseHWheel(Qt::KeyboardModifiers mods, int delta)
{
    // A vertical bar ignores the horizontal wheel and reports it unhandled; a horizontal one
    // treats it as its ordinary wheel.
    return Orientation() == TOrientation::Horizontal && MouseWheel(mods, delta);
}

bool TScrollBar::KeyDown(int key, const QString&, Qt::KeyboardModifiers)
{
    // TScroller::Key is told whether the bar is horizontal, and a key it uses sets the value
    // through Follow.
    return Follow(Scroller().Key(key, Orientation() == TOrientation::Horizontal));
}

// --- TArcDial

TArcDial::TArcDial(TFmxControl* parent) : TRangeControl(QStringLiteral("TArcDial"), parent)
{
    // Value is an angle in degrees: Turn wraps it round this range, and AdjustLayout rotates the
    // parts by it.
    SetRange(0, 360);
    SetCanFocus(true);
}

bool TArcDial::AdjustLayout(TSceneNode& root)
{
    // Both part names are tried, so a style may name its pointer 'indicator' or 'tick'; in the
    // fallback style 'indicator' is a layout with a dot at its top, and rotating the whole layout
    // carries the dot round the dial. Returns false every time.
    for (const char* part : {"indicator", "tick"})
        if (TSceneNode* indicator = root.FindStyleResource(QLatin1String(part)))
            indicator->SetFloat("RotationAngle", Value());
    return false;
}

void TArcDial::Turn(double angle)
{
    // A NaN or infinite step is dropped, since fmod would carry it into the value.
    if (!std::isfinite(angle))
        return;
    const double round = Max() - Min();
    double value = Value() + angle;
    // The double fmod wraps negatives too: with range 0 to 360, 350 + 20 = 370 gives fmod 10, +360
    // = 370, fmod 10, so 10; and 10 - 30 = -20 gives fmod -20, +360 = 340, fmod 340. A range of 0
    // or less is not wrapped at all.
    if (round > 0)
        value = Min() + std::fmod(std::fmod(value - Min(), round) + round, round);
    SetValue(value);
}

double TArcDial::AngleAt(const QPointF& at) const
{
    // Measures from the centre of the control's own rectangle placed at the origin; with y growing
    // downwards, 0 degrees points right and 90 points down, so a point straight below the centre
    // gives atan2(h/2, 0) = 90. Results run from -180 to 180.
    const QPointF d = at - QRectF(QPointF(), BoundsRect().size()).center();
    return qRadiansToDegrees(std::atan2(d.y(), d.x()));
}

void TArcDial::MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers mods, const QPointF& at)
{
    TRangeControl::MouseDown(button, mods, at);
    // Remembers the angle where the press started, so the first MouseMove turns by how far the
    // mouse went round and not by its absolute angle.
    FDragAngle = AngleAt(at);
}

void TArcDial::MouseMove(Qt::KeyboardModifiers, const QPointF& at)
{
    if (!FState.IsPressed)
        return;
    // std::remainder brings the difference into -180 to 180: moving from 170 to -170 gives -340,
    // remainder 20, a turn of +20 degrees.
    const double angle = AngleAt(at);
    // The shorter way round from where the mouse was: crossing the left edge is no full turn.
    Turn(std::remainder(angle - FDragAngle, 360.0));
    FDragAngle = angle;
}

bool TArcDial::MouseWheel(Qt::KeyboardModifiers, int delta)
{
    if (delta == 0)
        return false;
    // One notch of 120 turns StepAngle, 240 turns it twice and a negative delta turns back; other
    // deltas give the proportional share.
    Turn(delta / 120.0 * StepAngle);
    return true;
}

bool TArcDial::KeyDown(int key, const QString&, Qt::KeyboardModifiers)
{
    switch (key) {
    case Qt::Key_Right:
    // Right and Up turn forwards, Left and Down backwards, the page keys by PageAngle; every other
    // key is left unhandled.
    case Qt::Key_Up: Turn(StepAngle); return true;
    case Qt::Key_Left:
    case Qt::Key_Down: Turn(-StepAngle); return true;
    case Qt::Key_PageUp: Turn(PageAngle); return true;
    case Qt::Key_PageDown: Turn(-PageAngle); return true;
    default: return false;
    }
}

// --- TAniIndicator

TAniIndicator::TAniIndicator(TFmxControl* parent)
    : TStyledControl(QStringLiteral("TAniIndicator"), parent), FTimer(std::make_unique<QTimer>())
{
    // The timer is made here but not started; SetEnabledAnimation starts it. Its timeout runs Step
    // through Guarded, and the lambda captures this, while the timer is owned by the control and
    // goes away with it.
    SetHitTest(false);
    FTimer->setInterval(StepMilliseconds);
    QObject::connect(FTimer.get(), &QTimer::timeout, [this] { Guarded([&] { Step(); }); });
}

// Defined here, where QTimer is a complete type, so the unique_ptr member can delete it.
TAniIndicator::~TAniIndicator() = default;

void TAniIndicator::SetEnabledAnimation(bool enabled)
{
    // FEnabledAnimation records the wish to animate; Step may stop the timer while out of sight
    // and UpdateLook starts it again, so IsAnimating and IsTicking can differ.
    FEnabledAnimation = enabled;
    if (enabled)
        FTimer->start();
    else
        FTimer->stop();
}

bool TAniIndicator::IsAnimating() const { return FEnabledAnimation; }

bool TAniIndicator::IsTicking() const { return FTimer->isActive(); }

void TAniIndicator::Step()
{
    // Out of sight it rests until it is painted again.
    const TFmxForm* form = Form();
    // Hidden itself, or on a form that is not visible: the timer stops and the frame stays where
    // it was.
    if (!IsShowing() || (form && !form->isVisible())) {
        FTimer->stop();
        return;
    }
    // The frame wraps after 1199 back to 0; AnimationTime is frame × StepMilliseconds / 1000, in
    // seconds, and Changed has the new frame drawn.
    FFrame = (FFrame + 1) % 1200;
    FState.AnimationTime = FFrame * StepMilliseconds / 1000.0;
    Changed();
}

void TAniIndicator::UpdateLook()
{
    // Back in sight: it turns on.
    if (FEnabledAnimation && !FTimer->isActive())
        FTimer->start();
    TStyledControl::UpdateLook();
}

void TAniIndicator::Paint(QPainter& painter)
{
    const TSceneNode* scene = PrepareScene();
    if (!scene)
        return;
    // The style's scene is painted first; the spokes below are drawn only when no child of the
    // scene's root is visual.
    PaintScene(painter, *scene, FState, Scale());
    bool drawn = false;
    for (int i = 0; i < scene->ChildCount() && !drawn; ++i)
        drawn = scene->Child(i).IsVisual();
    if (drawn)
        return;
    // A style that gives only its 'fill' brush: twelve strokes round the centre, the one of
    // the present step strongest, fading behind it.
    const QColor colour = ToQColor(BrushColor(scene, "fill", 0xFF8C8C8C));
    const QRectF r = scene->BoundsRect;
    const double radius = std::min(r.width(), r.height()) / 2;
    if (radius <= 0)
        return;
    painter.save();
    painter.translate(r.center());
    for (int k = 0; k < 12; ++k) {
        QColor c = colour;
        // With f = FFrame % 12, spoke f gets the full alpha and any other spoke k gets 0.2 + 0.8 ×
        // ((12 + k - f) % 12) / 12 of it: the spoke just behind f (k = f - 1) gets 0.93, the one
        // just ahead (k = f + 1) only 0.27.
        c.setAlphaF(float(colour.alphaF() * (0.2 + 0.8 * ((k - FFrame % 12 + 12) % 12 == 0 ? 1 : ((12 + k - FFrame % 12) % 12) / 12.0))));
        // The pen is a sixth of the radius wide, at least 1; spoke k points k × 30 degrees
        // clockwise from straight up and runs from half to nine tenths of the radius, so radius 12
        // gives 2-wide strokes from 6 to 10.8 out.
        painter.setPen(QPen(c, std::max(1.0, radius / 6), Qt::SolidLine, Qt::RoundCap));
        const double a = k * M_PI / 6;
        painter.drawLine(QPointF(std::sin(a), -std::cos(a)) * radius * 0.5, QPointF(std::sin(a), -std::cos(a)) * radius * 0.9);
    }
    painter.restore();
}

bool TAniIndicator::AdjustLayout(TSceneNode& root)
{
    // A style of frames steps them by the animation time; one drawn with a brush turns.
    if (!HasFrameAnimation(root)) {
        // The rotation steps 30 degrees per frame (frame 13: 13 % 12 = 1, so 30 degrees) on the
        // style's 'indicator', or on the whole root when it has none.
        TSceneNode* indicator = root.FindStyleResource("indicator");
        (indicator ? *indicator : root).SetFloat("RotationAngle", (FFrame % 12) * 30);
    }
    return false;
}

// --- TListBox

namespace {

// Candidate style names for the item's class: a list header may also take the toolbar's look, and
// a group footer also lists the group header's names, so a style without footer parts still
// dresses it. Any other class gets only its default name.
QStringList ListItemStyleNames(const QString& className)
{
    if (className == "TListBoxHeader")
        return {"listboxheader", "listboxheaderstyle", "toolbarstyle"};
    if (className == "TListBoxGroupHeader")
        return {"listboxgroupheader", "listboxgroupheaderstyle"};
    if (className == "TListBoxGroupFooter")
        return {"listboxgroupfooter", "listboxgroupfooterstyle", "listboxgroupheader", "listboxgroupheaderstyle"};
    return {TStyleManager::DefaultStyleName(className)};
}

} // namespace

TListBoxItem::TListBoxItem(const QString& className, TFmxControl* parent)
    : TTextControl(className, ListItemStyleNames(className), parent)
{
}

// Only a changed accessory rebuilds; the rebuild is needed because SceneCreated adds the
// accessory's picture only when a scene is made.
void TListBoxItem::SetAccessory(TListBoxItemAccessory accessory)
{
    if (accessory == FAccessory)
        return;
    FAccessory = accessory;
    RebuildScene(); // with the accessory's picture
}

void TListBoxItem::SetItemHeight(double height)
{
    // Negative heights become 0, and 0 means no height of the item's own, so ItemHeight asks the
    // style; the parent realigns because it stacks items by their heights.
    height = std::max(0.0, height);
    if (height == FHeight)
        return;
    FHeight = height;
    RealignParent();
}

namespace {

// The height the shown parts of a style stack up to: its top and bottom parts, and between
// them a line of its texts (or what a layout in the middle stacks up to).
double StackHeight(const TSceneNode& node, int depth = 0)
{
    double stacked = 0, middle = 0;
    // Top and Bottom kinds add up (height plus margins); Contents parts overlay and count for
    // nothing; any other align counts in the middle as a text's font line or a layout's own stack,
    // the tallest of these winning. Hidden, non-visual and control nodes are skipped, and at depth
    // 16 the loop does not run, so a deeper layout adds 0. In the fallback 'listboxitemstyle' the
    // 1-high bottom line stacks 1 and the texts give one line, so with a 16-pixel line the result
    // is 17.
    for (int i = 0; i < node.ChildCount() && depth < 16; ++i) {
        const TSceneNode& c = node.Child(i);
        if (!c.IsVisual() || !c.Boolean("Visible") || c.Kind() == TNodeKind::Control)
            continue;
        const TBoundsF m = c.Bounds("Margins");
        switch (TAlignLayout(c.EnumIndex("Align"))) {
        case TAlignLayout::Top:
        case TAlignLayout::Bottom:
        case TAlignLayout::MostTop:
        case TAlignLayout::MostBottom: stacked += c.Float("Height") + m.Top + m.Bottom; break;
        case TAlignLayout::Contents: break;
        default:
            if (c.Kind() == TNodeKind::Text)
                middle = std::max(middle, QFontMetricsF(FontOf(c)).height() + m.Top + m.Bottom);
            else if (c.Kind() == TNodeKind::Layout)
                middle = std::max(middle, StackHeight(c, depth + 1) + m.Top + m.Bottom);
            break;
        }
    }
    // Capped at 1000, so no style can make a row taller than that.
    return std::min(stacked + middle, 1000.0);
}

} // namespace

double TListBoxItem::ItemHeight()
{
    // A height from SetItemHeight wins, then a height set in the style itself; only then is the
    // scene measured.
    if (FHeight > 0)
        return FHeight;
    if (const double own = StyleSize().height(); own > 0)
        return own;
    TSceneNode* scene = PrepareScene();
    const bool header = ClassName() == "TListBoxHeader";
    // A style without a height of its own: a touch style's item is as high as its side parts
    // (accessories, check box, icon) ask; a desktop one as its shown texts and parts stack up,
    // its accessories fitting the row.
    if (scene && AppliedStyle().Book && AppliedStyle().Book->MobilePlatform()) {
        if (const double parts = PartsHeight(*scene); parts > 0)
            return std::min(parts, 1000.0);
        // Defaults when the side parts ask for nothing: 44 for a list header, 28 for a plain item,
        // 24 for any other class.
        return header ? 44 : ClassName() == "TListBoxItem" ? 28 : 24;
    }
    // Six is added to the stacked height, and the result kept at no less than 44 for a header and
    // 24 for others: the fallback item measured at 17 becomes 23 and then 24.
    const double stacked = scene ? StackHeight(*scene) + 6 : 0;
    return std::max(stacked, header ? 44.0 : 24.0);
}

namespace {

const char* AccessoryName(TListBoxItemAccessory accessory)
{
    // Indexed by the enumerator's value, so the order must follow TListBoxItemAccessory, with the
    // None entry blank.
    const char* names[] = {"", "accessorymore", "accessorydetail", "accessorycheckmark"};
    return names[int(accessory)];
}

} // namespace

void TListBoxItem::SceneCreated(TSceneNode& root)
{
    // The item style's own picture of the accessory shows; a style with only an 'accessory'
    // place takes the picture from the style's resource of that name.
    const QString name = QLatin1String(AccessoryName(FAccessory));
    TSceneNode* part = root.FindStyleResource("accessory");
    // Nothing is added when there is no accessory, when the item style already has a picture under
    // the accessory's own name, or when it has no 'accessory' place to hold one.
    if (name.isEmpty() || root.FindStyleResource(name) || !part)
        return;
    const TStyleResource picture = TStyleManager::FindStyle({}, QStringList{name});
    // The found style must carry exactly that name, compared without case; a resource found under
    // another name is not taken as the picture.
    if (!picture || !SysUtils::SameText(picture.Object->StyleName(), name))
        return;
    // The instantiated picture becomes a child of the 'accessory' part, so it shows and hides with
    // that part in ApplyData.
    if (std::unique_ptr<TSceneNode> scene = InstantiateStyle(picture))
        part->AddChild(std::move(scene));
}

void TListBoxItem::SetGroupPlace(TListGroupPlace place)
{
    if (place == FGroupPlace)
        return;
    FGroupPlace = place;
    // Changed, not a realign: the place only switches which background part ApplyData shows.
    Changed();
}

void TListBoxItem::ApplyData(TSceneNode& root)
{
    TTextControl::ApplyData(root);
    // The background of the item's place in its group; where the style has none for the place
    // the plain one stays.
    const char* backgrounds[] = {"background_separatorbottom", "background_roundtop", "background_sharp",
                                 "background_roundbottom", "background_roundall"};
    // Indexed by the place's enumerator value, so the list's order must follow TListGroupPlace.
    // Only when the style has the background for the current place are all five switched, that one
    // visible and the rest hidden; otherwise the style's backgrounds stay as they are.
    if (root.FindStyleResource(QLatin1String(backgrounds[int(FGroupPlace)])))
        for (int i = 0; i < 5; ++i)
            if (TSceneNode* part = root.FindStyleResource(QLatin1String(backgrounds[i])))
                part->SetBoolean("Visible", i == int(FGroupPlace));
    // Each named accessory picture shows only when it is the item's accessory, and the shared
    // 'accessory' place shows whenever there is any.
    for (TListBoxItemAccessory a : {TListBoxItemAccessory::More, TListBoxItemAccessory::Detail, TListBoxItemAccessory::Checkmark})
        if (TSceneNode* part = root.FindStyleResource(QLatin1String(AccessoryName(a))))
            part->SetBoolean("Visible", a == FAccessory);
    if (TSceneNode* part = root.FindStyleResource("accessory"))
        part->SetBoolean("Visible", FAccessory != TListBoxItemAccessory::None);
}

// --- TScrollingControl

TScroller& TScrollingControl::Updated()
{
    // BoundsRect and PrepareScene are called for what they bring up to date, their results
    // dropped, so the scroller's range and viewport match the present layout before the caller
    // moves it.
    BoundsRect();
    PrepareScene();
    return FScroller;
}

bool TScrollingControl::Moved(bool moved)
{
    // A move realigns the children, since their places are drawn from the scroll position; the
    // flag is returned as the handler's handled result.
    if (moved)
        RealignParent();
    return moved;
}

void TScrollingControl::SetViewportPosition(double y) { Moved(Updated().SetPosition(y)); }

void TScrollingControl::ShowContent(double top, double bottom) { Moved(Updated().ShowRange(top, bottom)); }

int SelectionKeyTarget(int key, int current, int count, int page)
{
    // Returns an index into a list of count entries, or -1 for an empty list or a key it does not
    // handle. The page step is one row less than a page, at least 1: count 10, current 3, page 5
    // gives step 4, PageDown 7, and PageUp -1 clamped to 0. With no current row (-1) any moving
    // key lands on 0; Home and End go to 0 and count - 1 whatever the current row.
    if (count <= 0)
        return -1;
    const int step = std::max(1, page - 1);
    int to = 0;
    switch (key) {
    case Qt::Key_Up: to = current - 1; break;
    case Qt::Key_Down: to = current + 1; break;
    case Qt::Key_PageUp: to = current - step; break;
    case Qt::Key_PageDown: to = current + step; break;
    case Qt::Key_Home: return 0;
    case Qt::Key_End: return count - 1;
    default: return -1;
    }
    return current < 0 ? 0 : std::clamp(to, 0, count - 1);
}

bool TScrollingControl::MouseWheel(Qt::KeyboardModifiers, int delta) { return Moved(Updated().Wheel(delta)); }

// The scroller gets the key only after Updated, and a move realigns the children.
bool TScrollingControl::KeyDown(int key, const QString&, Qt::KeyboardModifiers) { return Moved(Updated().Key(key)); }

void TScrollingControl::MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers mods, const QPointF& at)
{
    TStyledControl::MouseDown(button, mods, at);
    // Only the vertical scroll bar is handed to the scroller here, and the position is compared
    // before and after the press to decide whether to realign.
    if (const TSceneNode* scene = PrepareScene(); scene && button == Qt::LeftButton) {
        const double before = Updated().Position();
        FScroller.BarMouseDown(ShownScrollBar(*scene, false), false, at);
        Moved(FScroller.Position() != before);
    }
}

// Whatever BarMouseMove reports as moved realigns the children.
void TScrollingControl::MouseMove(Qt::KeyboardModifiers, const QPointF& at) { Moved(FScroller.BarMouseMove(at)); }

void TScrollingControl::SetCorner(const QSizeF& corner)
{
    // Each side is kept within 0 to 1000 (a corner of (-5, 2000) is stored as (0, 1000)), and only
    // a real change redraws.
    const QSizeF kept(std::clamp(corner.width(), 0.0, 1000.0), std::clamp(corner.height(), 0.0, 1000.0));
    if (kept == FCorner)
        return;
    FCorner = kept;
    Changed();
}

// A new scene starts from the style's own margins, so no extra bar margin is on it yet and
// KeepCorner counts again from 0.
void TScrollingControl::SceneCreated(TSceneNode&) { FCornerMargin = 0; }

void TScrollingControl::KeepCorner(TSceneNode& root)
{
    TSceneNode* bar = root.FindStyleResource("vscrollbar");
    if (!bar || !bar->Boolean("Visible"))
        return;
    // Where the bar would end without the margin added, against the corner's top.
    const double free = StyleRect().height() - FCorner.height();
    // FCornerMargin is what was added to the bar's bottom margin before, so adding it back gives
    // where the bar would end by itself. Height 200 and corner 16 leave 184 free; a bar ending at
    // 196 needs 12, its margin grows by 12, and on the next call it ends at 184, giving 184 + 12 -
    // 184 = 12 again, so nothing changes. An empty corner asks for 0 and takes any added margin
    // back.
    const double extra = FCorner.isEmpty() ? 0 : std::max(0.0, SceneRect(*bar).bottom() + FCornerMargin - free);
    if (std::abs(extra - FCornerMargin) < 1e-6)
        return;
    TBoundsF m = bar->Bounds("Margins");
    // Only the difference from the margin added before is applied, then the scene is laid out
    // again so the bar takes its new length.
    m.Bottom += extra - FCornerMargin;
    FCornerMargin = extra;
    bar->SetValue("Margins", TStyleValue::Bounds(m.Left, m.Top, m.Right, m.Bottom));
    Layout(root, root.BoundsRect, Scale());
}

QSizeF TScrollingControl::LeastSize()
{
    TSceneNode* scene = PrepareScene();
    TSceneNode* bar = scene ? scene->FindStyleResource("vscrollbar") : nullptr;
    // Without a vertical bar, or with a bar that has no children, the least size is the corner
    // alone.
    if (!bar || bar->ChildCount() == 0)
        return FCorner;
    // Measured with the bar shown, whether the content overflows now or not.
    const bool shown = bar->Boolean("Visible");
    // The bar is shown and laid out for the measure, with the corner kept, and hidden again
    // afterwards, Changed being called once it is hidden.
    if (!shown) {
        bar->SetBoolean("Visible", true);
        Layout(*scene, scene->BoundsRect, Scale());
        KeepCorner(*scene);
    }
    const QSizeF size = StyleRect().size();
    const QRectF place = SceneRect(*bar);
    // The width keeps everything from the bar's left edge to the right edge, plus the corner: 200
    // wide with the bar at 184 and a 16-wide corner gives 32.
    QSizeF least(size.width() - place.left() + FCorner.width(), size.height());
    // All but the thumb's track stays (the bar's buttons, the frame, the corner); the track
    // keeps room for the least thumb a scroll bar shows.
    constexpr double leastThumb = 8;
    // The height keeps everything but the thumb's track, plus 8 for the least thumb: 150 high with
    // a 120-high track gives 38.
    if (const TSceneNode* thumb = ScrollThumb(bar->Child(0), false); thumb && thumb->Parent())
        least.setHeight(size.height() - SceneRect(*thumb->Parent()).height() + leastThumb);
    if (!shown) {
        bar->SetBoolean("Visible", false);
        Changed();
    }
    return least;
}

void TScrollingControl::MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers mods, const QPointF& at)
{
    FScroller.BarMouseUp();
    TStyledControl::MouseUp(button, mods, at);
}

// --- TListBox

void TListBoxItem::SetIsChecked(bool checked)
{
    if (checked == FChecked)
        return;
    FChecked = checked;
    // The check state goes to the style's 'check' part, not to the whole item, and only on a real
    // change.
    SetPartState("check", &TControlState::IsChecked, checked);
}

void TListBoxItem::MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers mods, const QPointF& at)
{
    const auto* list = dynamic_cast<TListBox*>(Parent());
    // Only with the list showing check boxes is the scene prepared and the press tested against
    // the 'check' part; Click reads the flag this press sets.
    const TSceneNode* scene = list && list->ShowCheckboxes() ? PrepareScene() : nullptr;
    FPressOnCheck = scene && PartShowsAt(scene->FindStyleResource("check"), at);
    TTextControl::MouseDown(button, mods, at);
}

void TListBoxItem::Click()
{
    // A press on the check box toggles it without selecting; otherwise only plain items select, so
    // headers, group headers and footers do not.
    if (FPressOnCheck)
        SetIsChecked(!FChecked);
    else if (auto* list = dynamic_cast<TListBox*>(Parent()); list && ClassName() == "TListBoxItem")
        list->SetSelected(this);
    TTextControl::Click();
}

void TListBox::SetShowCheckboxes(bool show)
{
    // Only plain items get the part; AddItem does the same for items added later.
    FShowCheckboxes = show;
    for (int i = 0; i < ControlCount(); ++i)
        if (auto* item = dynamic_cast<TListBoxItem*>(Control(i)); item && item->ClassName() == "TListBoxItem")
            item->SetPartVisible("check", show);
}

bool TListBox::KeyDown(int key, const QString& text, Qt::KeyboardModifiers mods)
{
    // Navigation counts only plain items that are visible and enabled, so filtered-out or disabled
    // rows are stepped over.
    std::vector<TListBoxItem*> items;
    for (int i = 0; i < ControlCount(); ++i)
        if (auto* item = dynamic_cast<TListBoxItem*>(Control(i));
            item && item->ClassName() == "TListBoxItem" && item->IsVisible() && item->Enabled())
            items.push_back(item);
    TListBoxItem* selected = Selected();
    // With check boxes shown, Space toggles the selected item's check and goes no further; without
    // them it falls through, and SelectionKeyTarget leaves it to the base class.
    if (key == Qt::Key_Space && FShowCheckboxes && selected) {
        selected->SetIsChecked(!selected->IsChecked());
        return true;
    }
    const auto at = std::find(items.begin(), items.end(), selected);
    // A selection that is not among the navigable rows counts as none, so the next arrow key goes
    // to the first row.
    const int current = at == items.end() ? -1 : int(at - items.begin());
    // A page as many rows as the selected one's height fits.
    const double rowHeight = items.empty() ? 1 : std::max(1.0, items[size_t(std::max(current, 0))]->ItemHeight());
    // The page is the viewport over the height of the selected row, or of the first row when none
    // is selected: 200 high with 24-high rows gives 8, a page step of 7.
    const int to = SelectionKeyTarget(key, current, int(items.size()), int(ViewportHeight() / rowHeight));
    // Keys that pick no row go to the scrolling base, which hands them to the scroller.
    if (to < 0)
        return TScrollingControl::KeyDown(key, text, mods);
    SetSelected(items[size_t(to)]);
    ShowItem(*items[size_t(to)]);
    return true;
}

void TListBox::FilterItems(const QString& filter)
{
    // The group header and footer around a run of items show while one of its items does.
    TListBoxItem* groupHeader = nullptr;
    bool anyShown = false;
    // Closes the run seen since the last group header: the header and the given footer show if any
    // item of the run showed, or whenever there is no filter. Header A, items x and y, a footer,
    // header B, item z, filtered by 'z': A and its footer hide, B shows.
    auto closeGroup = [&](TListBoxItem* footer) {
        for (TListBoxItem* mark : {groupHeader, footer})
            if (mark)
                mark->SetVisible(anyShown || filter.isEmpty());
        groupHeader = nullptr;
        anyShown = false;
    };
    for (int i = 0; i < ControlCount(); ++i) {
        auto* item = dynamic_cast<TListBoxItem*>(Control(i));
        if (!item)
            continue;
        if (item->ClassName() == "TListBoxItem") {
            // A case-insensitive substring match; an empty filter shows every item.
            const bool shown = filter.isEmpty() || item->Text().contains(filter, Qt::CaseInsensitive);
            item->SetVisible(shown);
            // A hidden item gives up its selection, so Selected does not return a row the filter
            // hid.
            if (!shown && item->State().IsSelected)
                item->SetState(&TControlState::IsSelected, false);
            anyShown = anyShown || shown;
        } else if (item->ClassName() == "TListBoxGroupHeader") {
            closeGroup(nullptr);
            groupHeader = item;
        } else if (item->ClassName() == "TListBoxGroupFooter") {
            closeGroup(item);
        }
    }
    // The last run has no group header after it, so it is closed here.
    closeGroup(nullptr);
}

void TListBox::SetSelected(TListBoxItem* item)
{
    // Every item, headers included, gets IsSelected set true or false, so passing nullptr clears
    // the selection.
    for (int i = 0; i < ControlCount(); ++i)
        if (auto* each = dynamic_cast<TListBoxItem*>(Control(i)))
            each->SetState(&TControlState::IsSelected, each == item);
}

void TListBox::ShowItem(const TFmxControl& item)
{
    const QRectF r = item.BoundsRect();
    // Converts the item's place into content coordinates: ContentRect's top is FContent.top minus
    // the scroll position, so with FContent.top 2 and position 50 an item at 30 lies at 78 in the
    // content.
    ShowContent(r.top() - ContentRect().top(), r.bottom() - ContentRect().top());
}

TListBoxItem* TListBox::Selected() const
{
    // The first selected item in control order wins.
    for (int i = 0; i < ControlCount(); ++i)
        if (auto* each = dynamic_cast<TListBoxItem*>(Control(i)); each && each->State().IsSelected)
            return each;
    return nullptr;
}

TListBox::TListBox(TFmxControl* parent) : TScrollingControl(QStringLiteral("TListBox"), parent)
{
    // Items scroll past the list's edges, so children are clipped to it.
    SetClipChildren(true);
    SetCanFocus(true);
}

TListBoxItem* TListBox::AddItem(const QString& className, const QString& text, const QString& styleLookup, double height)
{
    // A height of 0 leaves the row's height to its style; Top alignment stacks items in the order
    // they are added.
    auto* item = new TListBoxItem(className, this);
    item->SetText(text);
    item->SetStyleLookup(styleLookup);
    item->SetItemHeight(height);
    if (FShowCheckboxes && className == "TListBoxItem")
        item->SetPartVisible("check", true);
    item->SetAlign(TAlignLayout::Top);
    return item;
}

void TListBox::SetGroupingKind(TListGroupingKind kind)
{
    if (kind == FGroupingKind)
        return;
    FGroupingKind = kind;
    // A realign runs BeforeAlign, which gives every item its place in its group again.
    RealignParent();
}

void TListBox::BeforeAlign()
{
    // Each run of items between headers, group headers and footers is a group.
    std::vector<TListBoxItem*> run;
    // With grouping, a run of one is Single and longer runs go Top, Middle ..., Bottom (three
    // items: Top, Middle, Bottom); with Plain grouping every item is Plain.
    auto close = [&] {
        for (size_t i = 0; i < run.size(); ++i)
            run[i]->SetGroupPlace(FGroupingKind == TListGroupingKind::Plain ? TListGroupPlace::Plain
                                  : run.size() == 1                       ? TListGroupPlace::Single
                                  : i == 0                                ? TListGroupPlace::Top
                                  : i + 1 == run.size()                   ? TListGroupPlace::Bottom
                                                                          : TListGroupPlace::Middle);
        run.clear();
    };
    for (int i = 0; i < ControlCount(); ++i)
        if (auto* item = dynamic_cast<TListBoxItem*>(Control(i)); item && item->IsVisible()) {
            // Any visible header, group header or footer ends the run; hidden items of any kind
            // neither join nor break it.
            if (item->ClassName() == "TListBoxItem")
                run.push_back(item);
            else
                close();
        }
    close();

    // FContent is the 'content' part's place, else the whole scene, else without a scene the
    // control's own size.
    if (TSceneNode* scene = PrepareScene()) {
        const TSceneNode* content = scene->FindStyleResource("content");
        FContent = content ? SceneRect(*content) : scene->BoundsRect;
    } else {
        FContent = QRectF(QPointF(), BoundsRect().size());
    }
    // Heights are set before the scroller's range is taken, because ContentHeight adds up the
    // items' bounds: ten 24-high items over a 200-high content pass 240 - 200 = 40 and 200.
    for (int i = 0; i < ControlCount(); ++i)
        if (auto* item = dynamic_cast<TListBoxItem*>(Control(i)))
            item->SetSize(0, item->ItemHeight());
    FScroller.SetRange(ContentHeight() - FContent.height(), FContent.height());
}

double TListBox::ContentHeight() const
{
    double height = 0;
    for (int i = 0; i < ControlCount(); ++i) {
        const TFmxControl* c = Control(i);
        // Only visible, Top-aligned children count, the way the list stacks its items.
        if (c->IsVisible() && c->Align() == TAlignLayout::Top)
            height += c->LogicalBounds().height();
    }
    return height;
}

double TListBox::ViewportHeight()
{
    // FContent is set in BeforeAlign, so BoundsRect is called first for its effect and its result
    // dropped.
    BoundsRect();
    return FContent.height();
}

QRectF TListBox::ContentRect() const
{
    // The content moves up by the scroll position and is never shorter than the viewport.
    return QRectF(FContent.left(), FContent.top() - FScroller.Position(), FContent.width(), std::max(FContent.height(), ContentHeight()));
}

namespace {

// Lays the style's 'selection' under Item (nullptr: none), in the coordinates of the content
// part at Content.
void PlaceSelection(TSceneNode& root, const TFmxControl* item, const QRectF& content)
{
    // Hidden for no item or an item not showing; otherwise taken out of its alignment and set to
    // the item's rectangle in the content part's coordinates (item at (0, 78), content part at (2,
    // 2): position (-2, 76)).
    TSceneNode* selection = root.FindStyleResource("selection");
    if (!selection)
        return;
    selection->SetBoolean("Visible", item && item->IsShowing());
    if (!item)
        return;
    const QRectF r = item->BoundsRect().translated(-content.topLeft());
    selection->SetAlign(TAlignLayout::None);
    selection->SetValue("Position", TStyleValue::Position(r.left(), r.top()));
    selection->SetFloat("Width", r.width());
    selection->SetFloat("Height", r.height());
}

} // namespace

void TListBox::ApplyData(TSceneNode& root)
{
    HideScrollBars(root, false, true);
    // The vertical bar shows only when the content is more than half a unit taller than the
    // viewport, so rounding alone does not bring it up.
    SetPartsVisible(root, {"vscrollbar"}, ContentHeight() > FContent.height() + 0.5);
    PlaceSelection(root, Selected(), FContent);
}

void TTreeView::ApplyData(TSceneNode& root)
{
    // The rows are as wide as the tree: no horizontal scroll bar.
    HideScrollBars(root, false, true);
    // An index of -1 hides the 'selection'.
    PlaceSelection(root, FSelected >= 0 ? Item(FSelected) : nullptr, FContent);
}

bool TListBox::AdjustLayout(TSceneNode& root)
{
    // The corner goes first, since KeepCorner may lay the scene out again and move the bar the
    // thumb is placed on.
    KeepCorner(root);
    TSceneNode* bar = root.FindStyleResource("vscrollbar");
    if (!bar || !bar->Boolean("Visible") || bar->ChildCount() == 0)
        return false;
    return PlaceScrollThumb(bar->Child(0), false, FScroller.Fraction(), FContent.height(), FScroller.Range());
}

// --- TTreeView

TTreeView::TTreeView(TFmxControl* parent) : TScrollingControl(QStringLiteral("TTreeView"), parent)
{
    SetClipChildren(true);
    SetCanFocus(true);
}

// A row of a tree: a click or double click goes to the tree with the part it landed on.
class TTreeViewRow : public TTextControl {
public:
    // The row knows its index in the tree's items, and the tree does all the work for it.
    TTreeViewRow(TTreeView* tree, int index) : TTextControl(QStringLiteral("TTreeViewItem"), tree), FTree(tree), FIndex(index) {}

    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers mods, const QPointF& at) override
    {
        // The part is taken at the press and kept for Click, so the release acts on where the
        // press landed.
        FPart = FTree->PartAt(FIndex, at);
        TTextControl::MouseDown(button, mods, at);
    }
    // A double click looks its part up again at its own position.
    void DblClick(const QPointF& at) override { FTree->RowDoubleClick(FIndex, FTree->PartAt(FIndex, at)); }

protected:
    void Click() override
    {
        FTree->RowClick(FIndex, FPart);
        TTextControl::Click();
    }

private:
    TTreeView* FTree;
    int FIndex;
    TTreeViewItemPart FPart = TTreeViewItemPart::Row;
};

int TTreeView::AddItem(const QString& text, int parent, bool visible)
{
    // An out-of-range parent makes the item a root.
    if (parent < 0 || parent >= ItemCount())
        parent = -1;
    const int level = parent >= 0 ? Level(parent) + 1 : 0;
    const int index = ItemCount();
    auto* row = new TTreeViewRow(this, index);
    row->SetText(text);
    row->SetSize(0, FItemHeight);
    // Each level indents the row by 16: a grandchild (level 2) starts 32 in.
    row->SetMargins(level * 16, 0, 0, 0);
    row->SetAlign(TAlignLayout::Top);
    // The style's own check box shows only in a tree with check boxes.
    row->SetPartVisible("check", FShowCheckboxes);
    // The new index is the end of FItems, and the parent is marked as having children so Refresh
    // gives it an expander.
    FItems.push_back({row, level, parent, visible});
    if (parent >= 0)
        FItems[size_t(parent)].HasChildren = true;
    Refresh();
    return index;
}

void TTreeView::SetAlternatingRowBackground(bool alternate)
{
    if (alternate == FAlternate)
        return;
    FAlternate = alternate;
    Changed();
}

void TTreeView::SetShowCheckboxes(bool show)
{
    // Every row's 'check' part follows, not only new ones; AddItem reads the flag for rows added
    // later.
    FShowCheckboxes = show;
    for (const Node& n : FItems)
        n.Row->SetPartVisible("check", show);
}

bool TTreeView::IsShown(int index) const
{
    // Shown only when the item and each ancestor are visible and each ancestor is expanded; the
    // index must be valid.
    const Node& n = FItems[size_t(index)];
    if (!n.Visible)
        return false;
    for (int p = n.Parent; p >= 0; p = FItems[size_t(p)].Parent)
        if (!FItems[size_t(p)].Expanded || !FItems[size_t(p)].Visible)
            return false;
    return true;
}

void TTreeView::SetExpanded(int index, bool expanded)
{
    // The index must be valid; only a change refreshes the rows.
    if (FItems[size_t(index)].Expanded == expanded)
        return;
    FItems[size_t(index)].Expanded = expanded;
    Refresh();
}

void TTreeView::SetSelected(int index)
{
    // Anything out of range clears the selection to -1.
    index = index >= 0 && index < ItemCount() ? index : -1;
    if (index != FSelected) {
        FSelected = index;
        for (int i = 0; i < ItemCount(); ++i)
            Item(i)->SetState(&TControlState::IsSelected, i == FSelected);
        Changed(); // the style's 'selection' moves
    }
    // Even an unchanged selection is scrolled into view, if its row is shown.
    if (FSelected < 0 || !IsShown(FSelected))
        return;
    // The row's top is the sum of the shown rows before it in index order: rows 20 high, row 1
    // hidden, selecting 3 gives 20 + 20 = 40 and shows 40 to 60.
    double top = 0;
    for (int i = 0; i < FSelected; ++i)
        if (IsShown(i))
            top += Item(i)->LogicalBounds().height();
    ShowContent(top, top + Item(FSelected)->LogicalBounds().height());
}

void TTreeView::SetChecked(int index, bool checked)
{
    // The index must be valid; the check state goes to the row's 'check' part.
    FItems[size_t(index)].Checked = checked;
    Item(index)->SetPartState("check", &TControlState::IsChecked, checked);
}

TTreeViewItemPart TTreeView::PartAt(int index, const QPointF& local)
{
    const TSceneNode* scene = Item(index)->PrepareScene();
    if (!scene)
        return TTreeViewItemPart::Row;
    // The expander wins over the check box where both lie under the point, and counts only on
    // items with children.
    if (FItems[size_t(index)].HasChildren && PartShowsAt(scene->FindStyleResource("button"), local))
        return TTreeViewItemPart::Expander;
    if (FShowCheckboxes && PartShowsAt(scene->FindStyleResource("check"), local))
        return TTreeViewItemPart::Check;
    return TTreeViewItemPart::Row;
}

void TTreeView::RowClick(int index, TTreeViewItemPart part)
{
    switch (part) {
    case TTreeViewItemPart::Expander: SetExpanded(index, !IsExpanded(index)); break;
    case TTreeViewItemPart::Check: SetChecked(index, !IsChecked(index)); break;
    case TTreeViewItemPart::Row: SetSelected(index); break;
    }
}

void TTreeView::RowDoubleClick(int index, TTreeViewItemPart part)
{
    // The release that follows clicks the expander and the check box again.
    if (part == TTreeViewItemPart::Row && FItems[size_t(index)].HasChildren)
        SetExpanded(index, !IsExpanded(index));
}

bool TTreeView::KeyDown(int key, const QString& text, Qt::KeyboardModifiers mods)
{
    std::vector<int> shown;
    for (int i = 0; i < ItemCount(); ++i)
        if (IsShown(i))
            shown.push_back(i);
    const auto current = std::find(shown.begin(), shown.end(), FSelected);
    const int at = current == shown.end() ? -1 : int(current - shown.begin());
    // The page is the viewport over the item height: 200 over 20 gives 10, a step of 9 rows.
    const int page = int(Updated().Viewport() / std::max(1.0, FItemHeight));
    if (const int to = SelectionKeyTarget(key, at, int(shown.size()), page); to >= 0) {
        SetSelected(shown[size_t(to)]);
        return true;
    }
    // The keys below act only with a shown selection; Left, Right, Plus and Minus report handled
    // even when there is nothing to do.
    if (current != shown.end()) {
        const Node& n = FItems[size_t(FSelected)];
        switch (key) {
        case Qt::Key_Left:
            // Left collapses an expanded item, else moves to its parent.
            if (n.HasChildren && n.Expanded)
                SetExpanded(FSelected, false);
            else if (n.Parent >= 0)
                SetSelected(n.Parent);
            return true;
        case Qt::Key_Right:
            // Right expands a collapsed item, else steps to the next shown row when that row is
            // its child.
            if (n.HasChildren && !n.Expanded)
                SetExpanded(FSelected, true);
            else if (n.HasChildren && current + 1 != shown.end() && FItems[size_t(current[1])].Parent == FSelected)
                SetSelected(current[1]);
            return true;
        case Qt::Key_Plus:
        case Qt::Key_Minus:
            if (n.HasChildren)
                SetExpanded(FSelected, key == Qt::Key_Plus);
            return true;
        case Qt::Key_Space:
            // Without check boxes, Space falls to the scrolling base.
            if (!FShowCheckboxes)
                break;
            SetChecked(FSelected, !n.Checked);
            return true;
        default: break;
        }
    }
    return TScrollingControl::KeyDown(key, text, mods);
}

void TTreeView::Refresh()
{
    for (int i = 0; i < ItemCount(); ++i) {
        const Node& n = FItems[size_t(i)];
        // The expander shows on items with children, its picture by its IsExpanded (a style
        // without an expander button shows an arrow in its 'button' text).
        n.Row->SetPartText("button", !n.HasChildren ? QString() : QString::fromUtf8(n.Expanded ? "\u25BE" : "\u25B8"));
        // The button text set just before is empty without children, a small down-pointing
        // triangle when expanded and a right-pointing one when collapsed; the part itself shows
        // only on items with children.
        n.Row->SetPartVisible("button", n.HasChildren);
        n.Row->SetPartState("button", &TControlState::IsExpanded, n.Expanded);
        // Row visibility follows IsShown, so a collapse hides the whole subtree below it.
        n.Row->SetVisible(IsShown(i));
    }
}

QRectF TTreeView::ContentRect() const
{
    // Before the first AdjustLayout FContent is empty, and the styled control's own content
    // rectangle stands in.
    const QRectF place = FContent.isEmpty() ? TStyledControl::ContentRect() : FContent;
    return QRectF(place.left(), place.top() - FScroller.Position(), place.width(), std::max(place.height(), ContentHeight()));
}

double TTreeView::ContentHeight() const
{
    double height = 0;
    // Only shown items count, so a collapsed subtree adds nothing.
    for (int i = 0; i < ItemCount(); ++i)
        if (IsShown(i))
            height += FItems[size_t(i)].Row->LogicalBounds().height();
    return height;
}

void TTreeView::Paint(QPainter& painter)
{
    const TSceneNode* scene = PrepareScene();
    if (!scene)
        return;
    // Without alternation asked for, or without the style's brush, the scene paints as it is; the
    // rows' own 'alternate' parts, set in AdjustLayout, then carry the alternation.
    if (!FAlternate || !scene->FindStyleResource("AlternatingRowBackground")) {
        PaintScene(painter, *scene, FState, Scale());
        return;
    }
    // Every second shown row on the brush, over the style's background and under its
    // 'selection' (else over the whole style, within the rows' place). The selection stands
    // in for the selected row's background: a selected row looks the same on either, also
    // where the style's selection lets what lies under it show through.
    const TSceneNode* selection = scene->FindStyleResource("selection");
    const TFmxControl* selected = selection && PartShows(selection) && FSelected >= 0 ? Item(FSelected) : nullptr;
    const QColor colour = ToQColor(BrushColor(scene, "AlternatingRowBackground", 0));
    // The bands and the clip, reckoned in the tree's coordinates, are moved by the origin of the
    // selection's parent, the place the hook draws in when a 'selection' exists.
    const QPointF origin = selection && selection->Parent() ? SceneRect(*selection->Parent()).topLeft() : QPointF();
    auto alternate = [&](QPainter& p) {
        p.setClipRect(FContent.translated(-origin), Qt::IntersectClip);
        // Counts visible rows, so the second, fourth and each later even row gets a band, each as
        // wide as FContent.
        int shown = 0;
        for (const Node& n : FItems)
            if (n.Row->IsVisible() && shown++ % 2 == 1) {
                const QRectF row = n.Row->BoundsRect();
                QPainterPath band;
                band.addRect(QRectF(FContent.left(), row.top(), FContent.width(), row.height()));
                if (n.Row == selected) {
                    QPainterPath cut;
                    cut.addRect(SceneRect(*selection));
                    band = band.subtracted(cut);
                }
                p.fillPath(band.translated(-origin), colour);
            }
    };
    if (selection) {
        // With a 'selection', the hook draws the bands before that part, under it; otherwise they
        // go on top of the whole scene after it is painted.
        PaintScene(painter, *scene, FState, Scale(), {selection, alternate});
        return;
    }
    PaintScene(painter, *scene, FState, Scale());
    painter.save();
    alternate(painter);
    painter.restore();
}

bool TTreeView::AdjustLayout(TSceneNode& root)
{
    KeepCorner(root);
    const TSceneNode* content = root.FindStyleResource("content");
    const QRectF place = content ? SceneRect(*content) : root.BoundsRect;
    // One line step is one item height; a change of place or range realigns the rows, since their
    // places are drawn from FContent and the scroll position.
    FScroller.SetLineSize(FItemHeight);
    const bool moved = FScroller.SetRange(ContentHeight() - place.height(), place.height());
    if (place != FContent || moved) {
        FContent = place;
        RealignParent();
    }
    // A style without the tree's alternate brush marks every second shown row with the row's
    // own 'alternate' part.
    const bool brush = root.FindStyleResource("AlternatingRowBackground") != nullptr;
    int shown = 0;
    for (const Node& n : FItems) {
        const bool visible = n.Row->IsVisible();
        // Rows are counted in FItems order and only visible ones advance the count, so the marking
        // stays regular across hidden rows.
        n.Row->SetPartVisible("alternate", FAlternate && !brush && visible && shown % 2 == 1);
        shown += visible ? 1 : 0;
    }
    // The style's vertical scroll bar shows the rows' share of the whole tree, at the top.
    TSceneNode* bar = root.FindStyleResource("vscrollbar");
    if (!bar || !bar->Boolean("Visible") || bar->ChildCount() == 0)
        return false;
    return PlaceScrollThumb(bar->Child(0), false, FScroller.Fraction(), FContent.height(), FScroller.Range());
}

// --- TGrid

namespace {
// Header height used when the style has no visible 'header' part with a height.
constexpr double HeaderHeight = 24;
}

TGrid::TGrid(TFmxControl* parent) : TStyledControl(QStringLiteral("TGrid"), parent)
{
    SetCanFocus(true);
    // A new grid starts with 100 rows.
    SetRowCount(100);
}

void TGrid::AddColumn(TGridColumn column)
{
    // Index records the column's place when it was added and travels with the column when columns
    // are dragged to new places, so cell values stay keyed to the column rather than to where it
    // stands.
    column.Index = int(FColumns.size());
    FColumns.push_back(std::move(column));
    Changed();
}

void TGrid::SetRowCount(int rows)
{
    rows = std::max(0, rows);
    if (rows == FRowCount)
        return;
    FRowCount = rows;
    // Setting the top row again recomputes the scroll range for the new count and takes the row
    // the scroller keeps.
    SetTopRow(FTopRow);
    Changed();
}

void TGrid::SetRowHeight(double height)
{
    // At least 1, so the divisions by the row height in CellAt, VisibleRows and Moved stay finite.
    height = std::max(1.0, height);
    if (height == FRowHeight)
        return;
    FRowHeight = height;
    Changed();
}

QVariant TGrid::CellValue(int col, int row) const
{
    // Values written through SetCellValue take precedence over OnGetValue, found by a linear
    // search over all written cells; with neither, the result is an empty QVariant.
    for (const auto& [c, r, v] : FWritten)
        if (c == col && r == row)
            return v;
    QVariant value;
    if (OnGetValue)
        OnGetValue(col, row, value);
    return value;
}

void TGrid::SetCellValue(int col, int row, const QVariant& value)
{
    // The old value is read before storing, since afterwards CellValue would already return the
    // new one.
    const bool changed = CellValue(col, row) != value;
    auto it = std::find_if(FWritten.begin(), FWritten.end(), [&](const auto& w) { return std::get<0>(w) == col && std::get<1>(w) == row; });
    if (it != FWritten.end())
        std::get<2>(*it) = value;
    else
        FWritten.emplace_back(col, row, value);
    // Written, as the same value too; shown again only when it differs.
    if (OnSetValue)
        OnSetValue(col, row, value);
    if (changed)
        Changed();
}

namespace {

// The line editor of a grid's cell: Enter writes, Esc cancels, leaving it writes.
class TGridCellEditor : public TEdit {
public:
    explicit TGridCellEditor(TGrid* grid) : TEdit(grid), FGrid(grid) {}
    bool KeyDown(int key, const QString& text, Qt::KeyboardModifiers mods) override
    {
        switch (key) {
        case Qt::Key_Return:
        // Enter and Return write and close, Escape closes without writing; other keys go to the
        // line editor.
        case Qt::Key_Enter: FGrid->EndEdit(true); return true;
        case Qt::Key_Escape: FGrid->EndEdit(false); return true;
        default: return TEdit::KeyDown(key, text, mods);
        }
    }
    void DoExit() override
    {
        TEdit::DoExit();
        // Leaving writes through EndEdit; when EndEdit itself takes the focus away, FEditing is
        // already false and this call returns at once.
        FGrid->EndEdit(true);
    }

private:
    TGrid* FGrid;
};

} // namespace

QRectF TGrid::CellRect(int column, int row)
{
    // Look() first brings FRows up to date. A column out of range gets width 0, and rows above the
    // top row get a y above the rows' place. Widths 80 and 60, column 1, row 12 with top row 10,
    // row height 20 and rows starting at 30: x is ColumnsLeft() + 80, y is 30 + 2 × 20 = 70, width
    // 60.
    Look();
    double x = ColumnsLeft();
    for (int i = 0; i < column && i < int(FColumns.size()); ++i)
        x += FColumns[size_t(i)].Width;
    const double width = column >= 0 && column < int(FColumns.size()) ? FColumns[size_t(column)].Width : 0;
    return QRectF(x, FRows.top() + (row - FTopRow) * FRowHeight, width, FRowHeight);
}

bool TGrid::CellAt(const QPointF& at, int& column, int& row)
{
    Look();
    // A point outside the rows, right of the last column or on a row past the last gives false;
    // column and row may still have been written.
    if (!FRows.contains(at))
        return false;
    // The row comes from the distance below the rows' top: 75 below at height 20 with top row 10
    // is row 13.
    row = FTopRow + int((at.y() - FRows.top()) / FRowHeight);
    double right = ColumnsLeft();
    for (column = 0; column < int(FColumns.size()); ++column) {
        right += FColumns[size_t(column)].Width;
        if (at.x() < right)
            return row < FRowCount;
    }
    return false;
}

void TGrid::SelectCell(int column, int row)
{
    // An empty grid has no cell to select.
    if (FColumns.empty() || FRowCount == 0)
        return;
    // An open editor is written back before the selection leaves its cell.
    EndEdit(true);
    column = std::clamp(column, 0, int(FColumns.size()) - 1);
    row = std::clamp(row, 0, FRowCount - 1);
    const bool moved = column != FSelCol || row != FSelRow;
    FSelCol = column;
    FSelRow = row;
    // The selected cell comes into view.
    const int visible = VisibleRows();
    // Scrolls so the cell's row is in view: ten rows showing from row 0, selecting row 12 sets the
    // top row to 3.
    if (FSelRow < FTopRow)
        SetTopRow(FSelRow);
    else if (FSelRow >= FTopRow + visible)
        SetTopRow(FSelRow - visible + 1);
    // The horizontal range is refreshed before ShowRange brings the column, measured from the
    // first column, into view; a redraw follows if the view scrolled or the cell changed.
    ColumnsMoved();
    double left = 0;
    for (int i = 0; i < FSelCol; ++i)
        left += FColumns[size_t(i)].Width;
    if (FHScroller.ShowRange(left, left + FColumns[size_t(FSelCol)].Width) || moved)
        Changed();
}

double TGrid::ColumnsWidth() const
{
    double width = 0;
    for (const TGridColumn& c : FColumns)
        width += c.Width;
    return width;
}

bool TGrid::ColumnsMoved()
{
    // Line step 20; the range comes from the columns' total width less the rows' width. When the
    // new range moves the position, the editor closes and the grid redraws; the result says
    // whether it moved.
    const double before = FHScroller.Position();
    FHScroller.SetLineSize(20);
    FHScroller.SetRange(ColumnsWidth() - FRows.width(), FRows.width());
    if (FHScroller.Position() == before)
        return false;
    EndEdit(true);
    Changed();
    return true;
}

TListPopup* TGrid::DropDown()
{
    // No list for a selection outside the columns or rows, or for a column that is not a popup
    // with items.
    if (FSelCol >= int(FColumns.size()) || FSelRow >= FRowCount)
        return nullptr;
    const TGridColumn& column = FColumns[size_t(FSelCol)];
    if (column.Kind != TColumnKind::Popup || column.Items.isEmpty())
        return nullptr;
    // Once (the press of a double click opened it already).
    if (TPopupForm* open = TPopupForm::Top(); open && &open->Owner() == this)
        return dynamic_cast<TListPopup*>(open);
    EndEdit(true);
    // The combo box's drop-down list, as wide as the cell, below it (or above where the screen
    // has no room).
    const QStringList items = column.Items;
    // The items, the column's Index and the row are copied into the callback, so a choice made
    // later writes the cell that was open even if columns move or the selection changes meanwhile;
    // indexOf gives -1 when the cell holds no item of the list.
    const int index = column.Index, row = FSelRow;
    return OpenListPopup(*this, items, int(items.indexOf(CellValue(index, row).toString())), CellRect(FSelCol, FSelRow),
                         [this, items, index, row](int chosen) { SetCellValue(index, row, items[chosen]); });
}

void TGrid::EditCell(const QString* typed)
{
    // No second editor while one is open, and nothing outside the grid's cells.
    if (FEditing || FSelCol >= int(FColumns.size()) || FSelRow >= FRowCount)
        return;
    const TGridColumn& column = FColumns[size_t(FSelCol)];
    // Check cells toggle at once, and progress cells are not editable.
    if (column.Kind == TColumnKind::Check) {
        SetCellValue(column.Index, FSelRow, !CellValue(column.Index, FSelRow).toBool());
        return;
    }
    if (column.Kind == TColumnKind::Progress)
        return;
    // A popup cell takes only the items of its list.
    if (column.Kind == TColumnKind::Popup && !column.Items.isEmpty()) {
        // Without typed text a popup cell drops its list; typed text is refused.
        if (!typed)
            DropDown();
        return;
    }
    // The editor is made once, hidden, and reused for every cell afterwards.
    if (!FEditor) {
        FEditor = new TGridCellEditor(this);
        FEditor->SetVisible(false);
    }
    const QRectF cell = CellRect(FSelCol, FSelRow);
    FEditor->SetPosition(cell.left(), cell.top());
    FEditor->SetSize(cell.width(), cell.height());
    // Typed text replaces the value; without it the current value shows, all selected.
    FEditor->SetText(typed ? *typed : CellValue(column.Index, FSelRow).toString());
    if (!typed)
        FEditor->SelectAll();
    FEditing = true;
    FEditor->SetVisible(true);
    // Focus goes to the editor, so its DoExit writes when the user leaves it.
    if (TControlHost* host = Host())
        host->SetFocused(FEditor);
}

void TGrid::EndEdit(bool write)
{
    if (!FEditing)
        return;
    // Cleared before anything else, so the DoExit that the focus change below may cause finds no
    // edit open and does not write again.
    FEditing = false;
    // The value goes to the column's Index, the key it is stored under, not to its present place.
    if (write && FSelCol < int(FColumns.size()))
        SetCellValue(FColumns[size_t(FSelCol)].Index, FSelRow, FEditor->Text());
    // Focus returns to the grid only if the editor still has it.
    if (TControlHost* host = Host(); host && host->Focused() == FEditor)
        host->SetFocused(this);
    FEditor->SetVisible(false);
    Changed();
}

void TGrid::DblClick(const QPointF& at)
{
    int column = 0, row = 0;
    // Each press toggles a check cell already.
    if (CellAt(at, column, row) && FColumns[size_t(column)].Kind != TColumnKind::Check) {
        SelectCell(column, row);
        EditCell();
    }
}

int TGrid::VisibleRows()
{
    const TGridLook look = Look();
    // At least 1; a rows' place 205 high with 20-high rows gives 10.
    return std::max(1, int(look.Rows.height() / FRowHeight));
}

void TGrid::SetTopRow(int row)
{
    // Moved before sets the range for the present geometry so the position is set against it;
    // Moved after takes the row the scroller ends at.
    Moved();
    FScroller.SetPosition(row);
    Moved();
}

bool TGrid::Moved()
{
    // Row scrolling: one line per row, range the row count less the rows that fit (100 rows, 10
    // fitting: 90 and 10). The position is rounded to a whole row, and a new top row closes the
    // editor and redraws.
    const int visible = FRows.isEmpty() ? 1 : std::max(1, int(FRows.height() / FRowHeight));
    FScroller.SetLineSize(1);
    FScroller.SetRange(FRowCount - visible, visible);
    const int row = int(std::lround(FScroller.Position()));
    if (row == FTopRow)
        return false;
    EndEdit(true); // the editor stays with its cell
    FTopRow = row;
    Changed();
    return true;
}

bool TGrid::MouseWheel(Qt::KeyboardModifiers, int delta)
{
    // Look and Moved sync the range first, the wheel moves, and Moved after takes the new top row.
    Look();
    Moved();
    FScroller.Wheel(delta);
    return Moved();
}

bool TGrid::MouseHWheel(Qt::KeyboardModifiers, int delta)
{
    Look();
    // A horizontal wheel that moves the columns closes the editor and redraws.
    if (!FHScroller.Wheel(delta))
        return false;
    EndEdit(true); // the editor stays with its cell
    Changed();
    return true;
}

bool TGrid::KeyDown(int key, const QString& text, Qt::KeyboardModifiers mods)
{
    const bool control = mods & Qt::ControlModifier;
    // A popup column counts only with a non-empty item list.
    const bool popup = FSelCol < int(FColumns.size()) && FColumns[size_t(FSelCol)].Kind == TColumnKind::Popup &&
                       !FColumns[size_t(FSelCol)].Items.isEmpty();
    const int page = std::max(1, VisibleRows() - 1);
    switch (key) {
    case Qt::Key_F2: EditCell(); return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        // Alt with Up or Down opens a popup cell's list instead of moving.
        if (popup && (mods & Qt::AltModifier)) {
            DropDown();
            return true;
        }
        SelectCell(FSelCol, FSelRow + (key == Qt::Key_Up ? -1 : 1));
        return true;
    case Qt::Key_Left: SelectCell(FSelCol - 1, FSelRow); return true;
    case Qt::Key_Right: SelectCell(FSelCol + 1, FSelRow); return true;
    case Qt::Key_PageUp: SelectCell(FSelCol, FSelRow - page); return true;
    case Qt::Key_PageDown: SelectCell(FSelCol, FSelRow + page); return true;
    // Home and End go to the first or last column, with Ctrl to the first or last row.
    case Qt::Key_Home: control ? SelectCell(FSelCol, 0) : SelectCell(0, FSelRow); return true;
    case Qt::Key_End: control ? SelectCell(FSelCol, FRowCount - 1) : SelectCell(int(FColumns.size()) - 1, FSelRow); return true;
    case Qt::Key_F4:
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // F4, Space, Return and Enter open a popup cell's list; on other cells they fall through,
        // where Space, being printable, starts an edit that toggles a check cell.
        if (popup) {
            DropDown();
            return true;
        }
        break;
    default: break;
    }
    // Typing starts editing with what was typed (Space toggles a check cell; a popup cell
    // refuses it).
    if (!text.isEmpty() && text[0].isPrint() && !(mods & (Qt::ControlModifier | Qt::AltModifier))) {
        // Printable text without Ctrl or Alt starts editing with it; EditCell refuses it on popup
        // and progress cells, yet the key still counts as handled.
        EditCell(&text);
        return true;
    }
    // Other keys scroll, the range synced before and the top row taken after.
    Look();
    Moved();
    const bool used = FScroller.Key(key);
    Moved();
    return used;
}

void TGrid::PlaceRows(const TSceneNode& root)
{
    const TSceneNode* content = root.FindStyleResource("content");
    const TSceneNode* header = root.FindStyleResource("header");
    FContent = content ? SceneRect(*content) : root.BoundsRect;
    // The header row lies in the style's 'header' part where it has one, else over the rows.
    FHeader = header && header->Boolean("Visible") ? SceneRect(*header) : QRectF();
    if (FHeader.height() <= 0)
        FHeader = QRectF(FContent.left(), FContent.top(), FContent.width(), HeaderHeight);
    // FRows is what lies below the header within the content: content (0, 0, 300, 200) with no
    // header part gives a header (0, 0, 300, 24) and rows (0, 24, 300, 176).
    FRows = FContent.intersected(QRectF(FContent.left(), FHeader.bottom(), FContent.width(), 1e6));
}

bool TGrid::AdjustLayout(TSceneNode& root)
{
    // The horizontal bar shows while the columns are wider than the rows; the rows' place
    // changes with it.
    TSceneNode* hbar = root.FindStyleResource("hscrollbar");
    PlaceRows(root);
    ColumnsMoved();
    // Only when SetValue reports a change of visibility is the scene laid out again and the rows
    // and range measured once more, since the bar takes room from the rows.
    if (hbar && hbar->SetValue("Visible", TStyleValue::Boolean(FHScroller.Range() > 0.5))) {
        Layout(root, root.BoundsRect, Scale());
        PlaceRows(root);
        ColumnsMoved();
    }
    bool again = false;
    if (hbar && hbar->Boolean("Visible") && hbar->ChildCount() > 0)
        again = PlaceScrollThumb(hbar->Child(0), true, FHScroller.Fraction(), FHScroller.Viewport(), FHScroller.Range());
    TSceneNode* bar = root.FindStyleResource("vscrollbar");
    if (!bar || !bar->Boolean("Visible") || bar->ChildCount() == 0)
        return again;
    Moved();
    // PlaceScrollThumb runs before the ||, so the vertical thumb is placed whatever the horizontal
    // call returned; the result is true if either call returned true.
    return PlaceScrollThumb(bar->Child(0), false, FScroller.Fraction(), FScroller.Viewport(), FScroller.Range()) || again;
}

TGrid::TGridLook TGrid::Look()
{
    TGridLook look;
    const TSceneNode* scene = PrepareScene();
    // Without a scene every place is the whole control; with one, FHeader and FRows keep what
    // PlaceRows set.
    if (!scene)
        FHeader = FRows = FContent = QRectF(QPointF(), BoundsRect().size());
    look.Header = FHeader;
    look.Rows = FRows;
    // Text colour and font: the grid's own, else its text cells'.
    TSceneNode* cell = HelperScene("textcellstyle");
    // Each colour comes from the grid's style brush, else for text and selection from the
    // 'textcellstyle' helper's brush, else from a fixed default.
    look.Line = ToQColor(BrushColor(scene, "linefill", 0xFFD0D0D0));
    look.Text = ToQColor(BrushColor(scene, "foreground", BrushColor(cell, "foreground", 0xFF1B1B1B)));
    look.Alternate = ToQColor(BrushColor(scene, "AlternatingRowBackground", 0x0D000000));
    look.Selection = ToQColor(BrushColor(scene, "selection", BrushColor(cell, "selection", 0x603399FF)));
    // A 12-pixel font unless the grid's or the text cell's style has a 'font'.
    look.Font.setPixelSize(12);
    const TSceneNode* f = scene ? scene->FindStyleResource("font") : nullptr;
    if (!f && cell)
        f = cell->FindStyleResource("font");
    if (f)
        look.Font = FontOf(*f);
    return look;
}

int TGrid::ColumnAt(double x, bool* onEdge) const
{
    double left = ColumnsLeft();
    for (int i = 0; i < int(FColumns.size()); ++i) {
        const double right = left + FColumns[size_t(i)].Width;
        // Edges get 3 pixels of slack on either side: widths 80 and 60 from 0, x = 82 is column 0
        // on its edge and x = 84 is column 1 off it. A point left of the first column counts as
        // column 0; one past the last edge plus 3 gives -1.
        if (onEdge)
            *onEdge = std::abs(x - right) <= 3;
        if (x < right + 3)
            return i;
        left = right;
    }
    return -1;
}

void TGrid::MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers mods, const QPointF& at)
{
    TStyledControl::MouseDown(button, mods, at);
    Look();
    if (const TSceneNode* scene = PrepareScene(); scene && button == Qt::LeftButton) {
        // A press on the vertical bar, then on the horizontal bar, is taken first and ends the
        // handling.
        Moved();
        if (FScroller.BarMouseDown(ShownScrollBar(*scene, false), false, at)) {
            Moved();
            return;
        }
        const double along = FHScroller.Position();
        if (FHScroller.BarMouseDown(ShownScrollBar(*scene, true), true, at)) {
            if (FHScroller.Position() != along)
                Changed();
            return;
        }
    }
    if (int column = 0, row = 0; button == Qt::LeftButton && CellAt(at, column, row)) {
        // Pressing the cell that is already selected opens a popup cell's list; any press on a
        // check cell toggles it.
        const bool again = column == FSelCol && row == FSelRow;
        SelectCell(column, row);
        // A check cell toggles; the selected popup cell drops its list down.
        const TColumnKind kind = FColumns[size_t(column)].Kind;
        if (kind == TColumnKind::Check || (kind == TColumnKind::Popup && again))
            EditCell();
        return;
    }
    if (button != Qt::LeftButton || !FHeader.contains(at))
        return;
    bool edge = false;
    const int col = ColumnAt(at.x(), &edge);
    if (col < 0)
        return;
    FPressX = at.x();
    // In the header, a press within 3 pixels of a column's right edge starts a resize, anywhere
    // else a move that MouseUp finishes.
    if (edge) {
        FResizing = col;
        FStartWidth = FColumns[size_t(col)].Width;
    } else {
        FMoving = col;
    }
}

void TGrid::MouseMove(Qt::KeyboardModifiers, const QPointF& at)
{
    if (FScroller.BarMouseMove(at))
        Moved();
    if (FHScroller.BarMouseMove(at)) {
        EndEdit(true);
        Changed();
    }
    if (FResizing < 0)
        return;
    // The width follows the mouse from the press and stays at least 20: a column 80 wide pressed
    // at 100 and dragged to 70 becomes 50, dragged to 30 becomes 20.
    FColumns[size_t(FResizing)].Width = std::max(20.0, FStartWidth + at.x() - FPressX);
    Changed();
}

Qt::CursorShape TGrid::CursorAt(const QPointF& at)
{
    bool edge = false;
    // The split cursor shows during a resize, or over a header edge while no move is under way.
    return FResizing >= 0 || (FMoving < 0 && FHeader.contains(at) && ColumnAt(at.x(), &edge) >= 0 && edge) ? Qt::SplitHCursor
                                                                                                            : Qt::ArrowCursor;
}

void TGrid::MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers mods, const QPointF& at)
{
    TStyledControl::MouseUp(button, mods, at);
    FScroller.BarMouseUp();
    FHScroller.BarMouseUp();
    if (FMoving >= 0) {
        const int to = ColumnAt(at.x());
        if (to >= 0 && to != FMoving) {
            // The column is removed and then inserted at the target index of the shortened list:
            // with A, B, C, moving A onto C gives B, C, A, and moving C onto A gives C, A, B.
            TGridColumn moved = FColumns[size_t(FMoving)];
            FColumns.erase(FColumns.begin() + FMoving);
            FColumns.insert(FColumns.begin() + to, std::move(moved));
            Changed();
        }
    }
    // Resize and move both end with the release.
    FResizing = FMoving = -1;
}

namespace {

// Lays a cell's scene out over Cell and paints it in State.
void PaintCell(QPainter& p, TSceneNode& scene, const QRectF& cell, const TControlState& state, double scale)
{
    // State first, then layout over the cell, then paint, so each cell drawn from a shared helper
    // scene gets its own state and place.
    ApplyState(scene, state);
    Layout(scene, cell, scale);
    PaintScene(p, scene, state, scale);
}

} // namespace

void TGrid::Paint(QPainter& p)
{
    const TGridLook look = Look();
    TStyledControl::Paint(p); // the style's background and scroll bar
    const double s = Scale();
    p.save();
    // Everything is clipped to the header and rows together, then shifted so the header's top left
    // is the origin, less the horizontal scroll.
    p.setClipRect(look.Header.united(look.Rows), Qt::IntersectClip);
    // Header at 0, rows from HeaderHeight on, in the header's coordinates scrolled along; the
    // rows' own place clips them.
    const double along = FHScroller.Position();
    p.translate(look.Header.topLeft() - QPointF(along, 0));
    const double w = look.Rows.width(), h = look.Rows.bottom() - look.Header.top();
    const double headerHeight = look.Header.height(), rowsTop = look.Rows.top() - look.Header.top();
    p.setFont(look.Font);
    TSceneNode* header = HelperScene("headeritemstyle");
    TSceneNode* checkCell = HelperScene("checkcellstyle");
    TSceneNode* progressCell = HelperScene("progresscellstyle");
    TSceneNode* popupCell = HelperScene("popupcellstyle");
    // A helper scene counts only if its StyleName is the one asked for, compared without case;
    // otherwise the drawing below stands in.
    auto own = [](TSceneNode* scene, const char* name) {
        return scene && SysUtils::SameText(scene->StyleName(), QLatin1String(name)) ? scene : nullptr;
    };
    header = own(header, "headeritemstyle");
    checkCell = own(checkCell, "checkcellstyle");
    progressCell = own(progressCell, "progresscellstyle");
    popupCell = own(popupCell, "popupcellstyle");
    double x = 0;
    for (const TGridColumn& c : FColumns) {
        if (header) {
            // The column's title goes into the header helper, whose text aligns leading unless the
            // style sets an alignment of its own.
            SetSceneText(*header, c.Header);
            if (TSceneNode* t = header->FindStyleResource("text"); t && !t->IsSet("HorzTextAlign"))
                t->SetValue("HorzTextAlign", TStyleValue::Integer(1)); // Leading
            PaintCell(p, *header, QRectF(x, 0, c.Width, headerHeight), {}, s);
        } else {
            p.setPen(look.Text);
            p.drawText(QRectF(x + 4, 0, c.Width - 8, headerHeight), Qt::AlignVCenter | Qt::AlignLeft, c.Header);
        }
        // After the loop x is the columns' total width, used below for row bands and lines.
        x += c.Width;
    }
    p.setClipRect(QRectF(along, rowsTop, w, h - rowsTop), Qt::IntersectClip);
    for (int row = TopRow(); row < FRowCount; ++row) {
        const double y = rowsTop + (row - TopRow()) * FRowHeight;
        if (y > h)
            break;
        // Odd rows are banded with the alternate colour across all columns.
        if (row % 2 == 1)
            p.fillRect(QRectF(0, y, x, FRowHeight), look.Alternate);
        // The selected cell shows while the grid (or its editor) has the focus.
        if (row == FSelRow && FSelCol < int(FColumns.size()) && (IsFocused() || FEditing)) {
            double left = 0;
            for (int i = 0; i < FSelCol; ++i)
                left += FColumns[size_t(i)].Width;
            p.fillRect(QRectF(left, y, FColumns[size_t(FSelCol)].Width, FRowHeight), look.Selection);
        }
        double left = 0;
        for (const TGridColumn& c : FColumns) {
            const QRectF place(left, y, c.Width, FRowHeight);
            const QRectF cell = place.adjusted(4, 2, -4, -2);
            const QVariant v = CellValue(c.Index, row);
            p.setPen(look.Text);
            switch (c.Kind) {
            case TColumnKind::Check: {
                if (checkCell) {
                    TControlState state;
                    state.IsChecked = v.toBool();
                    PaintCell(p, *checkCell, cell, state, s);
                    break;
                }
                const QRectF box(cell.center() - QPointF(7, 7), QSizeF(14, 14));
                p.setPen(look.Text);
                p.setBrush(Qt::NoBrush);
                p.drawRect(box);
                if (v.toBool())
                    p.fillRect(box.adjusted(3, 3, -3, -3), look.Text);
                break;
            }
            case TColumnKind::Progress: {
                // The value is a percentage: 35 fills 0.35 of the bar, and values outside 0 to 100
                // are clamped.
                const double fraction = std::clamp(v.toDouble(), 0.0, 100.0) / 100;
                TSceneNode* indicator = progressCell ? progressCell->FindStyleResource("hindicator") : nullptr;
                // The scene is laid out first so the track's width is known; the indicator then
                // takes the fraction of it less its margins.
                if (indicator && indicator->Parent()) {
                    // The indicator takes its share of the track's width.
                    Layout(*progressCell, cell);
                    const TBoundsF m = indicator->Bounds("Margins");
                    indicator->SetFloat("Width", std::max(0.0, (indicator->Parent()->BoundsRect.width() - m.Left - m.Right) * fraction));
                    PaintCell(p, *progressCell, cell, {}, s);
                    break;
                }
                const QRectF bar = cell.adjusted(0, 4, 0, -4);
                p.setPen(look.Line);
                p.setBrush(Qt::NoBrush);
                p.drawRect(bar);
                p.fillRect(QRectF(bar.left(), bar.top(), bar.width() * fraction, bar.height()), look.Text);
                break;
            }
            case TColumnKind::Popup:
                if (popupCell) {
                    // The style is laid over the whole cell place, and the value drawn on top in
                    // the grid's font and colour.
                    PaintCell(p, *popupCell, place, {}, s);
                    p.setPen(look.Text);
                    p.setFont(look.Font);
                    p.drawText(cell, Qt::AlignVCenter | Qt::AlignLeft, v.toString());
                } else {
                    p.drawText(cell, Qt::AlignVCenter | Qt::AlignLeft, v.toString() + QString::fromUtf8("  \u25BE"));
                }
                break;
            case TColumnKind::String:
                p.drawText(cell, Qt::AlignVCenter | Qt::AlignLeft, v.toString());
                break;
            }
            left += c.Width;
        }
    }
    // The lines: under the header, under each row and right of each column.
    p.setClipping(false);
    // The lines are clipped anew to the header and rows, so they also reach the header's
    // underside; the pen is 1 / Scale() wide and drawn without antialiasing.
    p.setClipRect(QRectF(along, 0, w, h), Qt::ReplaceClip);
    QPen line(look.Line, 1 / s);
    p.setPen(line);
    p.setRenderHint(QPainter::Antialiasing, false);
    // The loop runs to FRowCount inclusive, so the last row gets its line too.
    for (int row = TopRow(); row <= FRowCount; ++row) {
        const double y = rowsTop + (row - TopRow()) * FRowHeight;
        if (y > h)
            break;
        p.drawLine(QPointF(0, y), QPointF(x, y));
    }
    double right = 0;
    for (const TGridColumn& c : FColumns) {
        right += c.Width;
        p.drawLine(QPointF(right, rowsTop), QPointF(right, h));
    }
    p.restore();
}

// --- menus

TMenuItem::TMenuItem(TFmxControl* parent, const QString& className) : TTextControl(className, {"menuitemstyle"}, parent) {}

TMenuItem* TMenuItem::AddItem(const QString& text, bool checked)
{
    // Submenu items start hidden and are kept in FItems for the menu this item opens.
    auto* item = new TMenuItem(this);
    item->SetText(text);
    item->FChecked = checked;
    item->SetVisible(false); // shown in the menu this item opens
    FItems.push_back(item);
    return item;
}

void TMenuItem::ApplyData(TSceneNode& root)
{
    TTextControl::ApplyData(root);
    // Only menu bar items lose the glyph, shortcut and submenu mark, and their text takes the
    // whole item.
    if (!FInMenuBar)
        return;
    for (const char* part : {"glyph", "shortcut", "submark"})
        if (TSceneNode* n = root.FindStyleResource(part))
            n->SetBoolean("Visible", false);
    if (TSceneNode* text = root.FindStyleResource("text"))
        text->SetAlign(TAlignLayout::Client);
}

void TMenuItem::Click()
{
    // Opened by the mouse, no row is highlighted until the mouse is over one.
    if (FInMenuBar)
        OpenMenuBarMenu(*this, -1);
    TTextControl::Click();
}

TMenuBar::TMenuBar(TFmxControl* parent) : TStyledControl(QStringLiteral("TMenuBar"), parent) {}

TMenuItem* TMenuBar::AddMenu(const QString& text)
{
    auto* item = new TMenuItem(this);
    item->FInMenuBar = true;
    item->SetText(text);
    item->SetStyleLookup("menubaritemstyle");
    item->SetSize(text.size() * 7 + 20, 0); // until its style measures it
    // Menus line up on the bar from the left in the order they are added.
    item->SetAlign(TAlignLayout::Left);
    return item;
}

void TMenuBar::BeforeAlign()
{
    // A measured caption width sets the width, capped at 1000, with the height unchanged;
    // unmeasured items keep their estimate.
    for (int i = 0; i < ControlCount(); ++i)
        if (auto* item = dynamic_cast<TMenuItem*>(Control(i)))
            if (const double width = CaptionWidth(*item); width > 0)
                item->SetSize(std::min(width, 1000.0), item->LogicalBounds().height());
}

int TMenuBar::ItemCount() const
{
    int count = 0;
    // Counts each menu on the bar and each item below it at any depth; std::function lets the
    // lambda call itself.
    std::function<void(const std::vector<TMenuItem*>&)> add = [&](const std::vector<TMenuItem*>& items) {
        for (const TMenuItem* i : items) {
            ++count;
            add(i->Items());
        }
    };
    for (int i = 0; i < ControlCount(); ++i)
        if (auto* item = dynamic_cast<TMenuItem*>(Control(i))) {
            ++count;
            add(item->Items());
        }
    return count;
}

// --- TChoiceBox

TChoiceBox::TChoiceBox(const QString& className, TFmxControl* parent) : TTextControl(className, parent)
{
    SetCanFocus(true);
}

TChoiceBox::TItemLook TChoiceBox::ItemLook()
{
    TSceneNode* scene = PrepareScene();
    const TSceneNode* content = scene ? scene->FindStyleResource("content") : nullptr;
    // Without a 'content' part, or with the style's own 'text' part doing the drawing, the place
    // stays empty and Paint draws no caption.
    if (!content || scene->FindStyleResource("text")) {
        const TTextLook none = TextLookOf(nullptr, nullptr, {});
        return {{}, none.Color, none.Font};
    }
    // The list item style's text stands in for what the box's style lacks.
    const TSceneNode* item = nullptr;
    // Only when the style lacks a 'foreground' brush or a 'font' is the list item style's 'text'
    // consulted, put in its plain state first.
    if (!scene->FindStyleResource("foreground") || !scene->FindStyleResource("font"))
        if (TSceneNode* itemScene = HelperScene("listboxitemstyle")) {
            ApplyState(*itemScene, {});
            item = itemScene->FindStyleResource("text");
        }
    const TTextLook text = TextLookOf(scene, item, {});
    return {SceneRect(*content), text.Color, text.Font};
}

void TChoiceBox::Paint(QPainter& painter)
{
    TSceneNode* scene = PrepareScene();
    if (!scene)
        return;
    PaintScene(painter, *scene, FState, Scale());
    const TItemLook look = ItemLook();
    if (look.Place.isEmpty() || FIndex < 0)
        return;
    // The caption sits 2 pixels in from each side, clipped to the place and elided at the right.
    const QRectF place = look.Place.adjusted(2, 0, -2, 0);
    painter.save();
    painter.setClipRect(look.Place, Qt::IntersectClip);
    painter.setFont(look.Font);
    painter.setPen(look.Color);
    painter.drawText(place, Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(look.Font).elidedText(Text(), Qt::ElideRight, place.width()));
    painter.restore();
}

void TChoiceBox::SetItems(const QStringList& items)
{
    FItems = items;
    // An index past the new end moves to the last item (index 5 with three items: 2), and an empty
    // list clears it.
    SetItemIndex(std::min(FIndex, int(items.size()) - 1));
}

void TChoiceBox::SetItemIndex(int index)
{
    // Anything out of range clears the index to -1 and the text to empty.
    FIndex = index >= 0 && index < FItems.size() ? index : -1;
    SetText(FIndex >= 0 ? FItems[FIndex] : QString());
}

bool TChoiceBox::KeyDown(int key, const QString& text, Qt::KeyboardModifiers mods)
{
    // A drop-down key opens the list through Click.
    if (IsDropDownKey(key, mods)) {
        Click();
        return true;
    }
    // The page for PageUp and PageDown is the popup's row count; with Alt held the key goes to the
    // base class instead.
    if (const int to = SelectionKeyTarget(key, FIndex, int(FItems.size()), TListPopup::MaxRows); to >= 0 && !(mods & Qt::AltModifier)) {
        SetItemIndex(to);
        return true;
    }
    return TTextControl::KeyDown(key, text, mods);
}

void TChoiceBox::Click()
{
    // The popup opens before the base Click runs.
    OpenChoicePopup(*this);
    TTextControl::Click();
}

// --- TMultiView

void TMultiView::SetPaneWidth(double width)
{
    // The collapse state is applied again so a new width takes effect at once when expanded.
    FPaneWidth = width;
    SetCollapsed(FCollapsed);
}

void TMultiView::SetCollapsed(bool collapsed)
{
    FCollapsed = collapsed;
    // The collapsed width is fixed at 50; the height is kept.
    SetSize(collapsed ? 50 : FPaneWidth, LogicalBounds().height());
}

// --- size grips

QSizeF TSizeDrag::LeastSizeOf(TFmxControl& sized)
{
    // At least MinSize each way, more when a scrolling control needs room for its scroll bar and
    // corner.
    QSizeF least(MinSize, MinSize);
    if (auto* scrolling = dynamic_cast<TScrollingControl*>(&sized))
        least = least.expandedTo(scrolling->LeastSize());
    return least;
}

void TSizeDrag::Start(TFmxControl& grip, TFmxControl* sized, const QPointF& local, const QSizeF& room)
{
    FSized = sized;
    FRoom = room;
    // The press is kept in absolute coordinates, since the grip may move while the size changes.
    FPressAt = grip.LocalToAbsolute(local);
    if (sized) {
        FStartSize = sized->LogicalBounds().size();
        FLeast = LeastSizeOf(*sized);
    } else if (TFmxForm* form = grip.Form()) {
        FStartSize = form->ControlHost().ClientSize();
        FLeast = QSizeF(MinWindowSize, MinWindowSize).expandedTo(form->LeastClientSize());
    } else {
        // With neither a control nor a form there is nothing to size, and the drag stays inactive.
        return;
    }
    // The least size is kept within MaxSize.
    FLeast = FLeast.boundedTo(QSizeF(MaxSize, MaxSize));
    FActive = true;
}

bool TSizeDrag::Move(TFmxControl& grip, const QPointF& local)
{
    if (!FActive)
        return false;
    // The grip may have moved with the control it sizes: its place now is where the mouse is.
    const QPointF by = grip.LocalToAbsolute(local) - FPressAt;
    TFmxForm* form = FSized ? nullptr : grip.Form();
    if (!FSized && !form)
        return true;
    QSizeF now, room(MaxSize, MaxSize);
    if (form) {
        // A window stays within its screen's available area from where it stands.
        now = form->ControlHost().ClientSize();
        room = form->MaxClientSize();
    } else {
        // A control stays within its parent, with the room asked for beside it.
        now = FSized->LogicalBounds().size();
        if (const TFmxControl* parent = FSized->Parent()) {
            const QRectF place = FSized->BoundsRect();
            const QSizeF within = parent->BoundsRect().size();
            room = QSizeF(within.width() - place.left() - FRoom.width(), within.height() - place.top() - FRoom.height());
        }
    }
    // Larger than its room already: it grows no further; smaller than its least size already:
    // it shrinks no further.
    const QSizeF most = QSizeF(MaxSize, MaxSize).boundedTo(room.expandedTo(now.boundedTo(FStartSize)));
    // The least size is FLeast, or less if the control is already smaller and was so at the start,
    // then the larger of now and start: FLeast 100, start 90, now 80 gives 90.
    const QSizeF least = FLeast.boundedTo(now.expandedTo(FStartSize));
    // The most is MaxSize or the room, unless the size now and at the start already exceeds the
    // room: start and now 200 with room 150 allow up to 200 and not beyond. The upper bound is
    // raised to the lower one where they cross, so std::clamp always gets a valid range.
    const double width = std::clamp(FStartSize.width() + by.x(), least.width(), std::max(least.width(), most.width()));
    const double height = std::clamp(FStartSize.height() + by.y(), least.height(), std::max(least.height(), most.height()));
    if (FSized)
        FSized->SetSize(width, height);
    else
        form->SetClientSize(width, height);
    return true;
}

void TSizeGrip::SetSized(TFmxControl* sized)
{
    FSized = sized;
    // A scrolling control learns the grip's size as its corner, so its vertical bar ends above the
    // grip.
    if (auto* scrolling = dynamic_cast<TScrollingControl*>(sized))
        scrolling->SetCorner(LogicalBounds().size());
}

void TSizeGrip::MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers mods, const QPointF& at)
{
    TStyledControl::MouseDown(button, mods, at);
    if (button != Qt::LeftButton)
        return;
    QSizeF room(0, 0);
    if (FSized && Parent()) {
        const QRectF sized = FSized->AbsoluteRect();
        const QPointF corner = Parent()->AbsoluteToLocal(sized.bottomRight());
        // The gap from the grip to the sized control's bottom right, and from the sized control to
        // the control beside it, are taken at the press so MouseMove can keep them; the room kept
        // free is the beside control's extent right of the sized one.
        FCornerGap = QSizeF(corner.x() - LogicalBounds().right(), corner.y() - LogicalBounds().bottom());
        if (FBeside) {
            const QRectF beside = FBeside->AbsoluteRect();
            FBesideGap = beside.left() - sized.right();
            room.setWidth(std::max(0.0, beside.right() - sized.right()));
        }
    }
    FDrag.Start(*this, FSized, at, room);
}

void TSizeGrip::MouseMove(Qt::KeyboardModifiers, const QPointF& at)
{
    if (!FDrag.Move(*this, at))
        return;
    if (FSized) {
        const QRectF sized = FSized->LogicalBounds();
        // It keeps its place at the sized control's bottom right.
        if (Parent() && Align() == TAlignLayout::None) {
            // Recomputed from the sized control's new corner after each move.
            const QPointF corner = Parent()->AbsoluteToLocal(FSized->AbsoluteRect().bottomRight());
            const QSizeF own = LogicalBounds().size();
            SetPosition(corner.x() - FCornerGap.width() - own.width(), corner.y() - FCornerGap.height() - own.height());
        }
        // The control beside it keeps its gap.
        if (FBeside)
            FBeside->SetPosition(sized.right() + FBesideGap, FBeside->LogicalBounds().top());
    }
    if (OnSized)
        OnSized();
}

void TSizeGrip::MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers mods, const QPointF& at)
{
    FDrag.End();
    TStyledControl::MouseUp(button, mods, at);
}

void TSizeGrip::BeforeAlign()
{
    TFmxControl* within = FSized ? FSized->Parent() : nullptr;
    if (!within || FDrag.Active() || FSized->Align() != TAlignLayout::None || !within->IsShowing())
        return;
    const QRectF place = FSized->LogicalBounds();
    const QSizeF now = place.size();
    // A size other than the one last given was set by someone else and becomes the size asked for.
    if (now != FGiven)
        FAsked = now; // sized by another: that is the size asked for now
    // Its room within the parent, the control beside it kept whole at its right.
    const QSizeF parent = within->BoundsRect().size();
    const double besideWidth = FBeside ? FBeside->LogicalBounds().right() - place.right() : 0;
    const QSizeF room(parent.width() - place.left() - std::max(0.0, besideWidth), parent.height() - place.top());
    // Nothing to do when the size is the one given and the room has not changed.
    if (now == FGiven && room == FRoomSeen)
        return; // placed for this room already
    FRoomSeen = room;
    // The asked size is fitted to the room, but not below the least size nor above the asked size:
    // asked 300 wide in 250 of room gives 250, and when the room grows to 400 it returns to 300.
    QSizeF fit = FAsked.boundedTo(room);
    if (fit.width() < now.width() || fit.height() < now.height()) {
        // No smaller than its least size (nor than asked).
        const QSizeF least = TSizeDrag::LeastSizeOf(*FSized).boundedTo(FAsked);
        fit = fit.expandedTo(least);
    }
    FGiven = fit;
    if (fit == now)
        return;
    // Sized again: the next placing round places it, the grip at its corner and the control
    // beside it at its gap.
    const QSizeF by = fit - now;
    // The grip, when not aligned, and the control beside it move by the same amount the size
    // changed.
    FSized->SetSize(fit.width(), fit.height());
    if (Align() == TAlignLayout::None)
        SetPosition(LogicalBounds().left() + by.width(), LogicalBounds().top() + by.height());
    if (FBeside)
        FBeside->SetPosition(FBeside->LogicalBounds().left() + by.width(), FBeside->LogicalBounds().top());
}

QRectF TStatusBar::GripRect()
{
    const TSceneNode* scene = PrepareScene();
    const TSceneNode* grip = scene ? scene->FindStyleResource("sizegrip") : nullptr;
    // Empty when the style has no 'sizegrip' part or it does not show, so neither press nor cursor
    // reacts.
    return PartShows(grip) ? SceneRect(*grip) : QRectF();
}

Qt::CursorShape TStatusBar::CursorAt(const QPointF& at)
{
    return FDrag.Active() || GripRect().contains(at) ? Qt::SizeFDiagCursor : Qt::ArrowCursor;
}

void TStatusBar::MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers mods, const QPointF& at)
{
    TStyledControl::MouseDown(button, mods, at);
    // The grip on a status bar sizes the window: the drag starts with no control to size.
    if (button == Qt::LeftButton && GripRect().contains(at))
        FDrag.Start(*this, nullptr, at);
}

void TStatusBar::MouseMove(Qt::KeyboardModifiers, const QPointF& at) { FDrag.Move(*this, at); }

void TStatusBar::MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers mods, const QPointF& at)
{
    FDrag.End();
    TStyledControl::MouseUp(button, mods, at);
}

// --- TSplitter

TFmxControl* TSplitter::Neighbour() const
{
    // The last sibling before the splitter with the same Align is the control it sizes; nullptr
    // when the splitter comes first or has no parent.
    TFmxControl* before = nullptr;
    if (TFmxControl* parent = Parent())
        for (int i = 0; i < parent->ControlCount(); ++i) {
            TFmxControl* c = parent->Control(i);
            if (c == this)
                return before;
            if (c->Align() == Align())
                before = c;
        }
    return nullptr;
}

void TSplitter::MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers mods, const QPointF& at)
{
    TStyledControl::MouseDown(button, mods, at);
    FPressAt = LocalToAbsolute(at);
    // The start size is taken along the splitter's axis: height for a Top splitter, width for any
    // other align.
    if (TFmxControl* n = Neighbour())
        FStartSize = Align() == TAlignLayout::Top ? n->LogicalBounds().height() : n->LogicalBounds().width();
}

void TSplitter::MouseMove(Qt::KeyboardModifiers, const QPointF& at)
{
    TFmxControl* n = Neighbour();
    if (!FState.IsPressed || !n)
        return;
    const QPointF moved = LocalToAbsolute(at) - FPressAt;
    // The size follows the mouse from the press and stays at least 0: a Top splitter's neighbour
    // 120 high dragged up 30 becomes 90.
    if (Align() == TAlignLayout::Top)
        n->SetSize(n->LogicalBounds().width(), std::max(0.0, FStartSize + moved.y()));
    else
        n->SetSize(std::max(0.0, FStartSize + moved.x()), n->LogicalBounds().height());
}

// --- TExpander

TExpander::TExpander(TFmxControl* parent) : TTextControl(QStringLiteral("TExpander"), parent)
{
    // Starts expanded, its button showing '-'.
    SetState(&TControlState::IsExpanded, true);
    SetPartState("button", &TControlState::IsExpanded, true);
    SetPartText("button", "-");
}

double TExpander::HeaderHeight()
{
    const TSceneNode* scene = PrepareScene();
    const TSceneNode* header = scene ? scene->FindStyleResource("header") : nullptr;
    if (!header)
        return 25;
    const QRectF r = SceneRect(*header);
    // The header's bottom plus its top offset again, clamped to 0 to 1000: a header at 2 that is
    // 24 high gives 28. Without a 'header' part the height is 25.
    return std::clamp(r.bottom() + std::max(0.0, r.top()), 0.0, 1000.0);
}

void TExpander::SetIsExpanded(bool expanded)
{
    if (expanded == IsExpanded())
        return;
    const QRectF place = LogicalBounds();
    // The full height is saved only on collapsing, so expanding restores it; the children hide and
    // show with the state.
    if (!expanded)
        FExpandedHeight = place.height();
    SetState(&TControlState::IsExpanded, expanded);
    SetPartState("button", &TControlState::IsExpanded, expanded);
    SetPartText("button", expanded ? "-" : "+");
    for (int i = 0; i < ControlCount(); ++i)
        Control(i)->SetVisible(expanded);
    SetSize(place.width(), expanded ? FExpandedHeight : HeaderHeight());
}

void TExpander::ApplyData(TSceneNode& root)
{
    TTextControl::ApplyData(root);
    // The style's 'checkbox' part is hidden each time data is applied.
    SetPartsVisible(root, {"checkbox"}, false);
}

void TExpander::MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers mods, const QPointF& at)
{
    // The press counts as on the header when above the header's height; Click reads the flag.
    FPressOnHeader = at.y() < HeaderHeight();
    TTextControl::MouseDown(button, mods, at);
}

void TExpander::Click()
{
    if (FPressOnHeader)
        SetIsExpanded(!IsExpanded());
    TTextControl::Click();
}
