#include "fmx/runtime/Controls.h"

#include "fmx/runtime/ScenePainter.h"
#include "rtl/SysUtils.h"
#include "vcl/ExceptionGuard.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTextLayout>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <utility>

// --- TStyledControl

TStyledControl::TStyledControl(const QString& className, TFmxControl* parent)
    : TStyledControl(className, {TStyleManager::DefaultStyleName(className)}, parent)
{
}

TStyledControl::TStyledControl(const QString& className, QStringList ownStyleNames, TFmxControl* parent)
    : TFmxControl(parent), FClassName(className), FOwnStyleNames(std::move(ownStyleNames))
{
}

void TStyledControl::SetStyleLookup(const QString& lookup)
{
    if (lookup == FStyleLookup)
        return;
    FStyleLookup = lookup;
    RebuildScene();
}

void TStyledControl::RebuildScene()
{
    FScene.reset();
    RealignParent(); // the style may size the control (list box items)
}

namespace {

// Adds to Extent where the visible parts below Node lie (Node at Place, in the control's
// coordinates), with the reach of their glows and shadows and the corners of turned parts.
void AddSceneExtent(const TSceneNode& node, const QRectF& place, QRectF& extent, int depth)
{
    if (depth > MaxStyleDepth * 16)
        return;
    for (int i = 0; i < node.ChildCount(); ++i) {
        const TSceneNode& c = node.Child(i);
        if (c.Has("Visible") && !c.Boolean("Visible"))
            continue;
        switch (c.Kind()) {
        case TNodeKind::Glow:
        case TNodeKind::Shadow: {
            // As far as the painter blurs them, and shifted by their distance.
            const double distance = std::abs(std::clamp(c.Float("Distance"), -100.0, 100.0));
            const double reach = std::clamp(c.Float("Softness"), 0.0, 9.0) * 12 + 2 + distance;
            extent |= place.adjusted(-reach, -reach, reach, reach);
            continue;
        }
        default: break;
        }
        if (!c.IsVisual())
            continue;
        const QRectF r = c.BoundsRect.translated(place.topLeft());
        const double grow = c.Float("RotationAngle") != 0 ? std::hypot(r.width(), r.height()) / 2 : 0;
        extent |= r.adjusted(-grow, -grow, grow, grow);
        AddSceneExtent(c, r, extent, depth + 1);
    }
}

} // namespace

bool TStyledControl::BuildScene()
{
    if (!FScene || FGeneration != TStyleManager::Generation()) {
        FGeneration = TStyleManager::Generation();
        FApplied = TStyleManager::FindStyle(FStyleLookup, FOwnStyleNames);
        FHotInner = nullptr;
        FScene = InstantiateStyle(FApplied);
        FSceneDirty = true;
        if (FScene)
            SceneCreated(*FScene);
    }
    return FScene != nullptr;
}

TSceneNode* TStyledControl::PrepareScene()
{
    if (!BuildScene())
        return nullptr;
    // Painting reads the scene as the layout pass left it.
    if (const TControlHost* host = Host(); host && host->Painting())
        return FScene.get();
    // Laid out again only when something it depends on changed: its values and state, its
    // place, the scale, or the places of the tree (a list's selection follows its items).
    const QRectF rect = StyleRect(); // places the tree first
    const double scale = Scale();
    const unsigned generation = LayoutGeneration();
    if (!FSceneDirty && rect == FPreparedRect && scale == FPreparedScale && generation == FPreparedGeneration)
        return FScene.get();
    FSceneDirty = false;
    FPreparedRect = rect;
    FPreparedScale = scale;
    FPreparedGeneration = generation;
    ApplyData(*FScene);
    if (ApplyState(*FScene, FState, AnimationClock())) {
        FSceneDirty = true; // an animation runs on: its next frame is applied at the next pass
        if (const TControlHost* host = Host(); host && host->OnAnimationFrame)
            host->OnAnimationFrame(PaintRect().translated(AbsoluteRect().topLeft()));
    }
    // The style fills the control, but for the fixed sizes it gives itself, centred.
    TAlignItem root;
    root.Align = TAlignLayout::Client;
    root.FixedWidth = FScene->Float("FixedWidth");
    root.FixedHeight = FScene->Float("FixedHeight");
    if (SwapsFixedSize())
        std::swap(root.FixedWidth, root.FixedHeight);
    AlignItems(rect, {}, {&root});
    Layout(*FScene, root.Bounds, scale);
    if (AdjustLayout(*FScene))
        Layout(*FScene, root.Bounds, scale);
    const QRectF before = FSceneExtent;
    FSceneExtent = FScene->BoundsRect;
    AddSceneExtent(*FScene, FScene->BoundsRect, FSceneExtent, 0);
    // Where the look reaches now and reached before paints again.
    if (FSceneExtent != before && !before.isNull())
        Repaint(before);
    return FScene.get();
}

QSizeF TStyledControl::StyleSize()
{
    // The style's own values: the scene is built, not laid out (which would place the tree).
    if (!BuildScene())
        return {};
    auto size = [&](const char* fixed, const char* plain) {
        const double f = FScene->Float(QLatin1String(fixed));
        return f > 0 ? f : std::max(0.0, FScene->Float(QLatin1String(plain)));
    };
    return QSizeF(size("FixedWidth", "Width"), size("FixedHeight", "Height"));
}

TSceneNode* TStyledControl::HelperScene(const QString& name)
{
    if (FHelperGeneration != TStyleManager::Generation()) {
        FHelperGeneration = TStyleManager::Generation();
        FHelperScenes.clear();
    }
    for (auto& [n, scene] : FHelperScenes)
        if (n == name)
            return scene.get();
    FHelperScenes.emplace_back(name, InstantiateStyle(TStyleManager::FindStyle({}, QStringList{name})));
    return FHelperScenes.back().second.get();
}

void TStyledControl::SetStateFlag(bool TControlState::*flag, bool value)
{
    if (FState.*flag == value)
        return;
    FState.*flag = value;
    const QRectF before = PaintRect();
    StateChanged();
    Repaint(before);
    // A list draws its selection under the selected item.
    if (flag == &TControlState::IsSelected)
        if (auto* parent = dynamic_cast<TStyledControl*>(Parent()))
            parent->Changed();
}

void TStyledControl::StateChanged()
{
    FSceneDirty = true;
    if (FScene)
        PrepareScene();
}

namespace {

// The deepest visible control inside a style at Point (the scene's coordinates).
TSceneNode* InnerControlAt(TSceneNode& node, const QPointF& point)
{
    TSceneNode* found = nullptr;
    for (int i = 0; i < node.ChildCount(); ++i) {
        TSceneNode& c = node.Child(i);
        if (c.Has("Visible") && !c.Boolean("Visible"))
            continue;
        if (c.Kind() == TNodeKind::Control && c.OwnState() && SceneRect(c).contains(point))
            found = &c;
        if (TSceneNode* deeper = InnerControlAt(c, point))
            found = deeper;
    }
    return found;
}

} // namespace

void TStyledControl::TrackInnerControl(TMouseEvent event, const QPointF& local)
{
    if (!FScene)
        return;
    const bool held = FHotInner && FHotInner->OwnState()->IsPressed;
    TSceneNode* hot = held && event == TMouseEvent::Move ? FHotInner
                      : event == TMouseEvent::Leave     ? nullptr
                                                        : InnerControlAt(*FScene, local);
    bool changed = false;
    auto set = [&](TSceneNode* n, bool over, bool down) {
        TControlState& st = *n->OwnState();
        changed = changed || st.IsMouseOver != over || st.IsPressed != down;
        st.IsMouseOver = over;
        st.IsPressed = down;
    };
    if (FHotInner && FHotInner != hot)
        set(FHotInner, false, false);
    if (hot)
        set(hot, SceneRect(*hot).contains(local), event == TMouseEvent::Down || (held && event == TMouseEvent::Move));
    FHotInner = hot;
    if (changed) {
        const QRectF before = PaintRect();
        StateChanged();
        Repaint(before);
    }
}

void TStyledControl::Click()
{
    if (OnClick)
        OnClick();
}

QRectF TStyledControl::PaintRect() const
{
    return TFmxControl::PaintRect() | (FScene && FGeneration == TStyleManager::Generation() ? FSceneExtent : QRectF());
}

void TStyledControl::Paint(QPainter& painter)
{
    if (const TSceneNode* scene = PrepareScene())
        PaintScene(painter, *scene, FState, Scale());
}

void TStyledControl::MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, const QPointF&)
{
    if (button == Qt::LeftButton)
        SetStateFlag(&TControlState::IsPressed, true);
}

void TStyledControl::MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers, const QPointF& at)
{
    if (button != Qt::LeftButton || !FState.IsPressed)
        return;
    SetStateFlag(&TControlState::IsPressed, false);
    if (PointInObject(at))
        Click();
}

bool TStyledControl::KeyDown(int key, const QString&, Qt::KeyboardModifiers)
{
    if (!CanFocus() || (key != Qt::Key_Space && key != Qt::Key_Return && key != Qt::Key_Enter))
        return false;
    Click();
    return true;
}

double PartsHeight(const TSceneNode& root)
{
    double parts = 0;
    for (int i = 0; i < root.ChildCount(); ++i) {
        const TSceneNode& c = root.Child(i);
        switch (TAlignLayout(c.EnumIndex("Align"))) {
        case TAlignLayout::Left:
        case TAlignLayout::Right:
        case TAlignLayout::MostLeft:
        case TAlignLayout::MostRight:
        case TAlignLayout::VertCenter:
        case TAlignLayout::Center:
            if (c.IsVisual()) {
                const TBoundsF m = c.Bounds("Margins");
                parts = std::max(parts, c.Float("Height") + m.Top + m.Bottom);
            }
            break;
        default: break;
        }
    }
    return std::min(parts, 1000.0);
}

QRectF SceneRect(const TSceneNode& node)
{
    QRectF r = node.BoundsRect;
    for (const TSceneNode* p = node.Parent(); p; p = p->Parent())
        r.translate(p->BoundsRect.topLeft());
    return r;
}

bool PartShows(const TSceneNode* part)
{
    for (const TSceneNode* n = part; n; n = n->Parent())
        if (n->Has("Visible") && !n->Boolean("Visible"))
            return false;
    return part != nullptr;
}

bool PartShowsAt(const TSceneNode* part, const QPointF& local) { return PartShows(part) && SceneRect(*part).contains(local); }

namespace {

// Every node named Name below Node, not inside the styles of controls within.
void ForEachPart(TSceneNode& node, const QString& name, const std::function<void(TSceneNode&)>& f)
{
    for (int i = 0; i < node.ChildCount(); ++i) {
        TSceneNode& c = node.Child(i);
        if (SysUtils::SameText(c.StyleName(), name))
            f(c);
        else if (c.Kind() != TNodeKind::Control)
            ForEachPart(c, name, f);
    }
}

} // namespace

void SetSceneText(TSceneNode& root, const QString& text)
{
    // A style may hold one text per arrangement (a tab's 'top' and 'bottom'): each gets it.
    ForEachPart(root, "text", [&](TSceneNode& t) { t.SetString("Text", text); });
}

void SetPartsVisible(TSceneNode& root, std::initializer_list<const char*> parts, bool visible)
{
    for (const char* name : parts)
        if (TSceneNode* part = root.FindStyleResource(QLatin1String(name)))
            part->SetBoolean("Visible", visible);
}

void HideScrollBars(TSceneNode& root, bool vertical, bool horizontal)
{
    if (vertical)
        SetPartsVisible(root, {"vscrollbar", "vsmallscrollbar"}, false);
    if (horizontal)
        SetPartsVisible(root, {"hscrollbar", "hsmallscrollbar"}, false);
}

bool PlaceScrollThumb(TSceneNode& root, bool horizontal, double fraction, double viewport, double range)
{
    // The thumb of the track of the orientation: the style holds both tracks.
    TSceneNode* track = root.FindStyleResource(horizontal ? "htrack" : "vtrack");
    if (!track)
        track = root.FindStyleResource("track");
    TSceneNode* thumb = (track ? *track : root).FindStyleResource("thumb", true);
    if (!thumb || !thumb->Parent())
        return false;
    const QRectF space = thumb->Parent()->BoundsRect;
    const double extent = horizontal ? space.width() : space.height();
    const double whole = range + viewport;
    const double length = std::clamp(whole > 0 ? extent * viewport / whole : extent, std::min(8.0, extent), extent);
    const double at = (extent - length) * std::clamp(fraction, 0.0, 1.0);
    thumb->SetAlign(TAlignLayout::None);
    thumb->SetValue("Position", horizontal ? TStyleValue::Position(at, 0) : TStyleValue::Position(0, at));
    thumb->SetFloat("Width", horizontal ? length : space.width());
    thumb->SetFloat("Height", horizontal ? space.height() : length);
    return true;
}

TAlphaColor BrushColor(const TSceneNode* scene, const QString& name, TAlphaColor fallback)
{
    const TSceneNode* brush = scene ? scene->FindStyleResource(name) : nullptr;
    if (!brush)
        return fallback;
    if (brush->Has("Brush.Color"))
        return brush->Color("Brush.Color");
    if (brush->Has("Color"))
        return brush->Color("Color");
    return fallback;
}

TTextLook TextLookOf(const TSceneNode* root, const TSceneNode* text, const TControlState& state, const TSceneNode* plain)
{
    auto find = [](const TSceneNode* scene, const char* name) { return scene ? scene->FindStyleResource(name) : nullptr; };
    TTextLook look{QColor(0x1B, 0x1B, 0x1B), {}};
    look.Font.setPixelSize(12);
    if (find(root, "foreground"))
        look.Color = ToQColor(BrushColor(root, "foreground", 0));
    else if (text)
        look.Color = ToQColor(TextColor(*text, state));
    else if (find(plain, "foreground"))
        look.Color = ToQColor(BrushColor(plain, "foreground", 0));
    if (const TSceneNode* font = find(root, "font"))
        look.Font = FontOf(*font);
    else if (text)
        look.Font = FontOf(*text);
    else if (const TSceneNode* plainFont = find(plain, "font"))
        look.Font = FontOf(*plainFont);
    return look;
}

// --- TTextControl

void TTextControl::SetText(const QString& text)
{
    if (FText == text)
        return;
    FText = text;
    Changed();
}

void TTextControl::SetPartText(const QString& part, const QString& text)
{
    for (auto& [name, value] : FPartTexts)
        if (name == part) {
            if (value == text)
                return;
            value = text;
            Changed();
            return;
        }
    FPartTexts.emplace_back(part, text);
    Changed();
}

QString TTextControl::PartText(const QString& part) const
{
    for (const auto& [name, value] : FPartTexts)
        if (name == part)
            return value;
    return {};
}

void TTextControl::SetPartVisible(const QString& part, bool visible)
{
    for (auto& [name, value] : FPartVisible)
        if (name == part) {
            if (value == visible)
                return;
            value = visible;
            Changed();
            return;
        }
    FPartVisible.emplace_back(part, visible);
    Changed();
}

void TTextControl::SetPartState(const QString& part, bool TControlState::*flag, bool value)
{
    for (PartState& p : FPartStates)
        if (p.Part == part && p.Flag == flag) {
            if (p.Value == value)
                return;
            p.Value = value;
            StateChanged();
            Changed();
            return;
        }
    FPartStates.push_back({part, flag, value});
    StateChanged();
    Changed();
}

void TTextControl::ApplyData(TSceneNode& root)
{
    if (FLeadingText)
        if (TSceneNode* text = root.FindStyleResource("text"); text && text->Has("HorzTextAlign") && !text->IsSet("HorzTextAlign"))
            text->SetValue("HorzTextAlign", TStyleValue::Integer(1)); // Leading
    for (const PartState& p : FPartStates)
        if (TSceneNode* part = root.FindStyleResource(p.Part); part && part->OwnState())
            part->OwnState()->*p.Flag = p.Value;
    SetSceneText(root, FText);
    for (const auto& [name, value] : FPartTexts)
        if (TSceneNode* part = root.FindStyleResource(name))
            part->SetString("Text", value);
    for (const auto& [name, visible] : FPartVisible)
        if (TSceneNode* part = root.FindStyleResource(name))
            part->SetBoolean("Visible", visible);
}

double CaptionWidth(TTextControl& control)
{
    TSceneNode* scene = control.PrepareScene();
    TSceneNode* text = scene ? scene->FindStyleResource("text") : nullptr;
    if (!text)
        return 0;
    // The room round the text part at the control's width; one not placed (hidden, or before its
    // first placing) is measured at the width it asks for.
    double width = control.BoundsRect().width();
    if (width <= 0) {
        const QRectF asked = control.LogicalBounds();
        width = asked.width();
        Layout(*scene, QRectF(0, 0, width, asked.height()), control.Scale());
    }
    const QFontMetricsF metrics(FontOf(*text));
    return std::ceil(metrics.horizontalAdvance(control.Text())) + std::max(0.0, width - text->BoundsRect.width()) + 4;
}

void FitCaptionWidths(const std::vector<TTextControl*>& controls)
{
    std::vector<double> widths;
    widths.reserve(controls.size());
    for (TTextControl* c : controls)
        widths.push_back(CaptionWidth(*c));
    for (size_t i = 0; i < controls.size(); ++i) {
        const QRectF bounds = controls[i]->LogicalBounds();
        controls[i]->SetSize(std::max(bounds.width(), widths[i]), bounds.height());
    }
}

// --- TButton

TButton::TButton(TFmxControl* parent, const QString& className)
    : TButton(parent, className,
              className == "TButton" ? QStringList{"buttonstyle"}
                                     : QStringList{TStyleManager::DefaultStyleName(className), "buttonstyle"})
{
}

TButton::TButton(TFmxControl* parent, const QString& className, QStringList ownStyleNames)
    : TTextControl(className, std::move(ownStyleNames), parent)
{
    // A speed button (a tool bar's) takes no focus: a click leaves it where it was.
    SetCanFocus(className != QLatin1String("TSpeedButton"));
}

void TButton::SetIsPressed(bool pressed)
{
    SetStateFlag(&TControlState::IsPressed, pressed);
    if (!pressed || FGroupName.isEmpty() || !Parent())
        return;
    for (int i = 0; i < Parent()->ControlCount(); ++i)
        if (auto* b = dynamic_cast<TButton*>(Parent()->Control(i)); b && b != this && b->FGroupName == FGroupName)
            b->SetStateFlag(&TControlState::IsPressed, false);
}

void TButton::ApplyData(TSceneNode& root)
{
    TTextControl::ApplyData(root);
    // A button without an image keeps no room for one.
    if (TSceneNode* glyph = root.FindStyleResource("glyphstyle"))
        glyph->SetBoolean("Visible", false);
}

void TButton::MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers mods, const QPointF& at)
{
    if (!FStaysPressed) {
        TStyledControl::MouseDown(button, mods, at);
        return;
    }
    FDown = button == Qt::LeftButton;
}

void TButton::MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers mods, const QPointF& at)
{
    if (!FStaysPressed) {
        TStyledControl::MouseUp(button, mods, at);
        return;
    }
    // A button that stays pressed keeps IsPressed for its toggled state.
    if (button == Qt::LeftButton && FDown && PointInObject(at))
        Click();
    FDown = false;
}

void TButton::Click()
{
    if (FStaysPressed)
        SetIsPressed(FGroupName.isEmpty() ? !FState.IsPressed : true);
    TStyledControl::Click();
}

// --- TCheckBox, TRadioButton

TCheckBox::TCheckBox(TFmxControl* parent, const QString& className) : TTextControl(className, parent)
{
    SetLeadingText(true);
    SetCanFocus(true);
}

void TCheckBox::SetIsChecked(bool checked) { SetStateFlag(&TControlState::IsChecked, checked); }

void TCheckBox::Click()
{
    SetIsChecked(!IsChecked());
    TStyledControl::Click();
}

void TRadioButton::Click()
{
    SetIsChecked(true);
    if (Parent())
        for (int i = 0; i < Parent()->ControlCount(); ++i)
            if (auto* r = dynamic_cast<TRadioButton*>(Parent()->Control(i)); r && r != this && r->FGroupName == FGroupName)
                r->SetIsChecked(false);
    TStyledControl::Click();
}

// --- TSwitch

TSwitch::TSwitch(TFmxControl* parent) : TStyledControl(QStringLiteral("TSwitch"), parent) { SetCanFocus(true); }

void TSwitch::SetIsChecked(bool checked) { SetStateFlag(&TControlState::IsChecked, checked); }

bool TSwitch::AdjustLayout(TSceneNode& root)
{
    // A look drawn with shapes has a 'thumb' that goes to the right when on; a picture
    // switch (TBitmapSwitchObject) places its thumb itself.
    TSceneNode* thumb = root.FindStyleResource("thumb");
    if (!thumb)
        return false;
    thumb->SetAlign(IsChecked() ? TAlignLayout::Right : TAlignLayout::Left);
    if (thumb->Float("Width") <= 0 && thumb->Parent())
        thumb->SetFloat("Width", thumb->Parent()->BoundsRect.height());
    return true;
}

void TSwitch::Click()
{
    SetIsChecked(!IsChecked());
    TStyledControl::Click();
}

// --- TRangeControl

TRangeControl::TRangeControl(const QString& className, TFmxControl* parent) : TStyledControl(className, parent) {}

void TRangeControl::SetRange(double min, double max)
{
    max = std::max(min, max);
    if (min == FMin && max == FMax)
        return;
    FMin = min;
    FMax = max;
    const double value = FValue;
    SetValue(FValue);
    if (FValue == value) // the same value stands elsewhere in the new range
        Changed();
}

void TRangeControl::SetValue(double value)
{
    value = std::clamp(std::isfinite(value) ? value : FMin, FMin, FMax);
    if (value == FValue)
        return;
    FValue = value;
    Changed();
    if (OnChange)
        OnChange();
}

void TRangeControl::SetOrientation(TOrientation o)
{
    if (FOrientation == o)
        return;
    FOrientation = o;
    Changed();
}

double TRangeControl::Fraction() const { return FMax > FMin ? (FValue - FMin) / (FMax - FMin) : 0; }

TSceneNode* TRangeControl::OrientedPart(TSceneNode& root, const QString& horizontal, const QString& vertical,
                                        const QString& plain)
{
    const bool h = FOrientation == TOrientation::Horizontal;
    TSceneNode* wanted = root.FindStyleResource(h ? horizontal : vertical);
    return wanted ? wanted : root.FindStyleResource(plain);
}

void TRangeControl::ApplyData(TSceneNode& root)
{
    ShowOrientation(root, FOrientation == TOrientation::Horizontal, ClassName());
}

// --- TProgressBar

bool TProgressBar::AdjustLayout(TSceneNode& root)
{
    TSceneNode* indicator = OrientedPart(root, "hindicator", "vindicator", "indicator");
    if (!indicator || !indicator->Parent())
        return true;
    const QRectF space = indicator->Parent()->BoundsRect;
    const TBoundsF m = indicator->Bounds("Margins");
    if (Orientation() == TOrientation::Horizontal)
        indicator->SetFloat("Width", std::max(0.0, (space.width() - m.Left - m.Right) * Fraction()));
    else
        indicator->SetFloat("Height", std::max(0.0, (space.height() - m.Top - m.Bottom) * Fraction()));
    return true;
}

// --- TTrackBar

TTrackBar::TTrackBar(TFmxControl* parent) : TRangeControl(QStringLiteral("TTrackBar"), parent) { SetCanFocus(true); }

bool TTrackBar::AdjustLayout(TSceneNode& root)
{
    const bool h = Orientation() == TOrientation::Horizontal;
    TSceneNode* track = OrientedPart(root, "htrack", "vtrack", "track");
    FThumb = OrientedPart(root, "hthumb", "vthumb", "thumb");
    const QRectF local = root.BoundsRect;
    FTrackRect = track ? SceneRect(*track) : local;
    // The thumb's length along the track: the style's ThumbSize tag, else the thumb's own
    // style size, else as long as the control is thick.
    const double thick = h ? local.height() : local.width();
    double length = 0;
    if (TSceneNode* tag = root.FindStyleResource("ThumbSize"))
        length = tag->Value("Tag").Int();
    if (length <= 0 && FThumb && FThumb->ChildCount() > 0) {
        const TSceneNode& style = FThumb->Child(0);
        length = h ? style.Float("Width") : style.Float("Height");
        if (length <= 0)
            length = h ? style.Float("FixedWidth") : style.Float("FixedHeight");
    }
    if (length <= 0)
        length = std::min(thick, h ? local.width() : local.height());
    length = std::min(length, 1000.0);
    FThumbLength = length;
    // A thumb longer than its track keeps its length, centred on the track.
    const double start = h ? FTrackRect.left() : FTrackRect.top();
    const double room = (h ? FTrackRect.width() : FTrackRect.height()) - length;
    const double at = room >= 0 ? start + room * Fraction() : start + room / 2;
    // Across the track the thumb is as thick as the control, or as its own style where that
    // is thicker (a round thumb larger than a thin bar), centred: it is not cut.
    double across = h ? local.height() : local.width();
    if (FThumb && FThumb->ChildCount() > 0) {
        const TSceneNode& style = FThumb->Child(0);
        double own = h ? style.Float("Height") : style.Float("Width");
        if (own <= 0)
            own = h ? style.Float("FixedHeight") : style.Float("FixedWidth");
        across = std::max(across, std::min(own, 1000.0));
    }
    FThumbRect = h ? QRectF(at, local.center().y() - across / 2, length, across)
                   : QRectF(local.center().x() - across / 2, at, across, length);
    if (FThumb) {
        FThumb->SetAlign(TAlignLayout::None);
        const QPointF origin = FThumb->Parent() ? SceneRect(*FThumb->Parent()).topLeft() : QPointF();
        FThumb->SetValue("Position", TStyleValue::Position(FThumbRect.left() - origin.x(), FThumbRect.top() - origin.y()));
        FThumb->SetFloat("Width", FThumbRect.width());
        FThumb->SetFloat("Height", FThumbRect.height());
        if (TControlState* thumbState = FThumb->OwnState()) {
            *thumbState = TControlState{};
            thumbState->IsPressed = FState.IsPressed;
            thumbState->IsMouseOver = FState.IsMouseOver;
            thumbState->IsFocused = FState.IsFocused;
        }
        ApplyState(*FThumb, FState);
    }
    if (track)
        if (TSceneNode* highlight = track->FindStyleResource("highlight")) {
            const double centre = (h ? FThumbRect.center().x() - FTrackRect.left() : FThumbRect.center().y() - FTrackRect.top());
            highlight->SetFloat(h ? "Width" : "Height", std::max(0.0, centre));
        }
    return true;
}

void TTrackBar::TrackTo(const QPointF& pos)
{
    const bool h = Orientation() == TOrientation::Horizontal;
    const double at = (h ? pos.x() : pos.y()) - FThumbLength / 2;
    const double start = h ? FTrackRect.left() : FTrackRect.top();
    const double extent = (h ? FTrackRect.width() : FTrackRect.height()) - FThumbLength;
    if (extent > 0)
        SetValue(Min() + std::clamp((at - start) / extent, 0.0, 1.0) * (Max() - Min()));
}

void TTrackBar::MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers mods, const QPointF& at)
{
    TStyledControl::MouseDown(button, mods, at);
    if (button == Qt::LeftButton) {
        PrepareScene();
        TrackTo(at);
    }
}

void TTrackBar::MouseMove(Qt::KeyboardModifiers, const QPointF& at)
{
    if (FState.IsPressed)
        TrackTo(at);
}

bool TTrackBar::KeyDown(int key, const QString&, Qt::KeyboardModifiers)
{
    const double step = (Max() - Min()) / 10;
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Up: SetValue(Value() - step); return true;
    case Qt::Key_Right:
    case Qt::Key_Down: SetValue(Value() + step); return true;
    case Qt::Key_Home: SetValue(Min()); return true;
    case Qt::Key_End: SetValue(Max()); return true;
    default: return false;
    }
}

// --- TEditorControl

namespace {

QStringList EditStyleNames(const QString& className)
{
    QStringList names{TStyleManager::DefaultStyleName(className)};
    if (className != "TEdit")
        names << "editstyle";
    return names;
}

constexpr int MaxEditLength = 1 << 20;

} // namespace

TEditorControl::TEditorControl(const QString& className, QStringList ownStyleNames, bool multiLine, TFmxControl* parent)
    : TStyledControl(className, std::move(ownStyleNames), parent), FMultiLine(multiLine)
{
    SetCanFocus(true);
}

void TEditorControl::SetText(const QString& text)
{
    FText = text.left(EditSteps::WholeCharacters(text, MaxEditLength));
    if (!FMultiLine)
        FText.replace('\n', ' ').remove('\r');
    FCaret = FAnchor = int(FText.size());
    FScrollX = 0;
    FPageCaret = -1;
    FUndo.clear();
    FTyping = false;
    Changed();
    if (OnChange)
        OnChange();
}

void TEditorControl::SetTextPrompt(const QString& prompt)
{
    FPrompt = prompt;
    Changed();
}

void TEditorControl::SetPassword(bool password)
{
    FPassword = password;
    Changed();
}

void TEditorControl::SetPasswordShown(bool shown)
{
    if (shown == FPasswordShown)
        return;
    FPasswordShown = shown;
    if (FPassword)
        Changed();
}

void TEditorControl::SetCaretPosition(int position) { MoveCaret(position, false); }

void TEditorControl::SelectAll()
{
    FAnchor = 0;
    FCaret = int(FText.size());
    Changed();
}

void TEditorControl::MoveCaret(int position, bool select)
{
    FShowCaret = true;
    FCaretByMouse = FState.IsPressed;
    FCaretByDrag = false;
    FTyping = false;
    FLineX = -1;
    // Never inside a character (a surrogate pair, a letter and its marks). The caret's height
    // that page keys keep holds until the caret moves (a key that leaves it where it is keeps
    // it, as in a QPlainTextEdit).
    const int caret = EditSteps::CharacterStart(FText, position);
    if (caret != FCaret)
        FPageCaret = -1;
    FCaret = caret;
    if (!select)
        FAnchor = FCaret;
    Changed();
}

void TEditorControl::Insert(const QString& text, bool typed)
{
    if (FReadOnly)
        return;
    // Line breaks of any system; in one line each is a space.
    QString t = QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")).replace('\r', '\n');
    if (!FMultiLine)
        t.replace('\n', ' ');
    // Whole characters only: a filter keeps or drops both halves of a surrogate pair, half of
    // one alone (from a broken clipboard) becomes a replacement character, and the length cut
    // ends between characters.
    QString kept;
    kept.reserve(t.size());
    for (qsizetype i = 0; i < t.size();) {
        const bool pair = t[i].isHighSurrogate() && i + 1 < t.size() && t[i + 1].isLowSurrogate();
        const QStringView c = QStringView(t).mid(i, pair ? 2 : 1);
        i += c.size();
        if (!pair && t[i - 1].isSurrogate()) {
            if (FFilterChar.isEmpty())
                kept += QChar(QChar::ReplacementCharacter);
        } else if (FFilterChar.isEmpty() || FFilterChar.contains(c)) {
            kept += c;
        }
    }
    t = kept;
    const int limit = FMaxLength > 0 ? std::min(FMaxLength, MaxEditLength) : MaxEditLength;
    t.truncate(EditSteps::WholeCharacters(t, std::max(0, limit - int(FText.size()) + SelLength())));
    if (t.isEmpty() && !SelLength())
        return;
    if (!typed || !FTyping) {
        // The oldest steps go beyond a hundred, or a few editors' worth of the longest text.
        constexpr size_t maxSteps = 100;
        constexpr qsizetype maxCharacters = 4 * MaxEditLength;
        FUndo.push_back({FText, FCaret, FAnchor});
        qsizetype kept = 0;
        for (const TUndoStep& step : FUndo)
            kept += step.Text.size();
        while (FUndo.size() > maxSteps || (FUndo.size() > 1 && kept > maxCharacters)) {
            kept -= FUndo.front().Text.size();
            FUndo.erase(FUndo.begin());
        }
    }
    const int start = SelStart();
    FText.remove(start, SelLength());
    FText.insert(start, t);
    FCaret = FAnchor = start + int(t.size());
    FShowCaret = true;
    FCaretByMouse = false;
    FCaretByDrag = false;
    FPageCaret = -1;
    FTyping = typed;
    Changed();
    if (OnChange)
        OnChange();
}

QString TEditorControl::Shown() const
{
    return FPassword && !FPasswordShown ? QString(FText.size(), QChar(0x2022)) : FText;
}

QStringList TEditorControl::Lines() const
{
    if (!FMultiLine)
        return {Shown()};
    if (FPassword && !FPasswordShown)
        return Shown().split('\n');
    // The same lines (the same strings, so the layout's lines match them at once) while the
    // text stays: a changed text is another string, since the one kept here shares the old.
    if (FLinesCache.isEmpty() || FLinesOf.constData() != FText.constData() || FLinesOf.size() != FText.size()) {
        FLinesOf = FText;
        FLinesCache = FText.split('\n');
    }
    return FLinesCache;
}

const TSceneNode* TEditorControl::EditResource(const TSceneNode& root, const QString& name)
{
    if (const TSceneNode* own = root.FindStyleResource(name))
        return own;
    const TSceneNode* plain = HelperScene("editstyle");
    return plain ? plain->FindStyleResource(name) : nullptr;
}

void TEditorControl::ApplyData(TSceneNode& root)
{
    // Selection points show only while text is selected by touch; the style's own prompt
    // gives way to the editor's.
    SetPartsVisible(root, {"leftselectionpoint", "rightselectionpoint", "prompt"}, false);
}

namespace {

// The part an edit's text lies in: the style's 'content', else its 'Text' (with that part's
// margins); nullptr without either.
const TSceneNode* EditTextPart(const TSceneNode& root)
{
    if (const TSceneNode* content = root.FindStyleResource("content"))
        return content;
    const TSceneNode* text = root.FindStyleResource("text");
    return text && text->Kind() == TNodeKind::Text ? text : nullptr;
}

} // namespace

bool TEditorControl::AdjustLayout(TSceneNode& root)
{
    auto textPlace = [&] {
        const TSceneNode* part = EditTextPart(root);
        QRectF place = part ? SceneRect(*part) : root.BoundsRect;
        // The control's own buttons take the right end.
        for (int i = 0; i < ControlCount(); ++i)
            if (TFmxControl* b = Control(i); b->IsVisible() && b->Align() == TAlignLayout::Right)
                place.setRight(std::min(place.right(), b->BoundsRect().left()));
        return place;
    };
    FTextPlace = textPlace();
    if (!FMultiLine) {
        KeepCaretInView(root);
        return false;
    }
    // A memo's vertical bar shows while its lines overflow (the text's place narrows then); the
    // view moves from the first line at its top to the last view's.
    const QFont font = TextLook(root).Font;
    FLines.SetLineSize(Pitch(font));
    TSceneNode* bar = root.FindStyleResource("vscrollbar");
    const bool overflow = LineGeometry(font).LastTop() > 0;
    if (bar && bar->Boolean("Visible") != overflow) {
        bar->SetBoolean("Visible", overflow);
        Layout(root, root.BoundsRect, Scale());
        FTextPlace = textPlace();
    }
    FLines.SetRange(LineGeometry(font).LastTop() * FLines.LineSize(), FTextPlace.height());
    KeepCaretInView(root);
    if (TSceneNode* shown = ShownScrollBar(root, false))
        return PlaceScrollThumb(*shown, false, FLines.Fraction(), FLines.Viewport(), FLines.Range());
    return false;
}

TTextLook TEditorControl::TextLook(const TSceneNode& root)
{
    const TSceneNode* part = EditTextPart(root);
    return TextLookOf(&root, part && part->Kind() == TNodeKind::Text ? part : nullptr, FState, HelperScene("editstyle"));
}

TEditorControl::TEditLook TEditorControl::Look()
{
    TEditLook look;
    look.Text = QColor(0x1B, 0x1B, 0x1B);
    look.Selection = QColor(0x33, 0x99, 0xFF, 0x80);
    look.Font.setPixelSize(12);
    TSceneNode* root = PrepareScene();
    look.Place = root ? FTextPlace : QRectF(QPointF(), BoundsRect().size());
    if (!root)
        return look;
    const TTextLook text = TextLook(*root);
    look.Text = text.Color;
    look.Font = text.Font;
    if (const TSceneNode* sel = EditResource(*root, "selection"))
        look.Selection = ToQColor(sel->Color("Brush.Color"));
    return look;
}

void TEditorControl::Paint(QPainter& painter)
{
    TStyledControl::Paint(painter);
    const TEditLook look = Look();
    const QRectF place = look.Place;
    if (place.isEmpty())
        return;
    const QFontMetricsF metrics(look.Font);
    const QStringList lines = Lines();
    const double lineHeight = Pitch(look.Font);
    // Single lines are centred across, scrolled along as the layout left them.
    const TCaretSpot caret = CaretSpot(lines, look.Font);
    const double top = FMultiLine ? place.top() + TLineGeometry::Inset - FLines.Position() : place.center().y() - lineHeight / 2;
    painter.save();
    // Cut at the text's place along the line only: a style whose content is lower than the
    // font still shows whole lines.
    painter.setClipRect(FMultiLine ? place
                                   : QRectF(place.left(), std::min(place.top(), top), place.width(),
                                            std::max(place.bottom(), top + lineHeight) - std::min(place.top(), top)),
                        Qt::IntersectClip);
    painter.setFont(look.Font);
    painter.setPen(look.Text);
    if (FText.isEmpty() && !FPrompt.isEmpty()) {
        painter.setOpacity(painter.opacity() * PromptOpacity);
        painter.drawText(QPointF(place.left(), top + metrics.ascent()), FPrompt);
        painter.setOpacity(painter.opacity() / PromptOpacity);
    }
    // Only the lines and the runs of them in sight are measured and drawn.
    const double x0 = place.left() - FScrollX, from = FScrollX, to = FScrollX + place.width();
    const int firstLine = FMultiLine ? std::max(0, int((place.top() - top) / lineHeight)) : 0;
    int start = 0;
    for (int i = 0; i < firstLine && i < lines.size(); ++i)
        start += int(lines[i].size()) + 1;
    for (int i = firstLine; i < lines.size(); ++i) {
        const QString& line = lines[i];
        const double y = top + i * lineHeight;
        if (y > place.bottom())
            break;
        TEditLineLayout& layout = FLayout.Line(i, line, look.Font);
        const int selFrom = std::clamp(SelStart() - start, 0, int(line.size()));
        const int selTo = std::clamp(SelStart() + SelLength() - start, 0, int(line.size()));
        if (selTo > selFrom && IsFocused()) {
            // The selection as far as it shows, over its characters: in pieces where the text
            // runs both ways.
            for (const auto& [a, b] : layout.Covered(selFrom, selTo, from, to))
                painter.fillRect(QRectF(x0 + a, y, b - a, lineHeight), look.Selection);
        }
        layout.Draw(painter, QPointF(x0, y), from, to);
        start += int(line.size()) + 1;
    }
    if (IsFocused()) {
        const double x = x0 + caret.X;
        const double y = top + caret.Line * lineHeight;
        painter.fillRect(QRectF(x, y, 1, lineHeight), look.Text);
    }
    painter.restore();
}

TEditorControl::TCaretSpot TEditorControl::CaretSpot(const QStringList& lines, const QFont& font, double span)
{
    TCaretSpot spot;
    int column = FCaret, start = 0;
    for (int i = 0; i < lines.size(); ++i) {
        if (FCaret <= start + lines[i].size()) {
            spot.Line = i;
            column = FCaret - start;
            break;
        }
        start += int(lines[i].size()) + 1;
    }
    TEditLineLayout& line = FLayout.Line(spot.Line, lines.value(spot.Line), font);
    spot.X = span > 0 ? line.ShowAround(column, span) : line.X(column);
    return spot;
}

void TEditorControl::KeepCaretInView(const TSceneNode& root)
{
    if (FTextPlace.isEmpty())
        return;
    const QFont font = TextLook(root).Font;
    // The line is measured a view's width round the caret: what shows stands still as drawn.
    const QStringList lines = Lines();
    const TCaretSpot caret = CaretSpot(lines, font, FTextPlace.width());
    const double view = FTextPlace.width();
    const double lineHeight = Pitch(font);
    const bool moved = FShowCaret;
    // A drag moves the lines only as it holds the mouse outside them (DragScrollStep).
    if (FMultiLine && FShowCaret && !FCaretByDrag)
        ShowLine(caret.Line, LineGeometry(font));
    FShowCaret = false;
    // A memo's caret moved to another line by the keys or typing, or out of sight at the left,
    // shows its line from the start where the caret's x fits in the view from there, as
    // QPlainTextEdit's does (a press or drag of the mouse moves no text under it).
    if (FMultiLine && moved) {
        const bool otherLine = caret.Line != FCaretLine;
        FCaretLine = caret.Line;
        if (caret.X + 1 <= view && (caret.X < FScrollX || (otherLine && !FCaretByMouse)))
            FScrollX = 0;
    }
    // The caret (a pixel wide) in sight.
    if (caret.X - FScrollX > view - 1)
        FScrollX = caret.X - view + 1;
    if (caret.X < FScrollX)
        FScrollX = caret.X;
    // As much of the text in sight as fits: the view reaches past the lines it shows (the
    // caret's, and a memo's in sight) only as far as the caret needs, so text that got
    // shorter comes back into sight from the left. Only what shows is measured: the line
    // whose end lies in sight is the one that bounds the view.
    double reach = caret.X + 1;
    auto reachOf = [&](int line) {
        TEditLineLayout& layout = FLayout.Line(line, lines[line], font);
        for (const auto& stretch : layout.Covered(0, int(lines[line].size()), FScrollX, FScrollX + view))
            reach = std::max(reach, stretch.second);
    };
    reachOf(caret.Line);
    if (FMultiLine) {
        const int first = std::max(0, int(std::floor((FLines.Position() - TLineGeometry::Inset) / lineHeight)));
        const int last = std::min(int(lines.size()) - 1, int(std::ceil((FLines.Position() + FTextPlace.height()) / lineHeight)));
        for (int i = first; i <= last && reach < FScrollX + view; ++i)
            if (i != caret.Line)
                reachOf(i);
    }
    if (reach < FScrollX + view)
        FScrollX = std::max(0.0, reach - view);
}

int TEditorControl::PositionAt(const QPointF& at, bool under)
{
    const TEditLook look = Look();
    const QStringList lines = Lines();
    const double lineHeight = Pitch(look.Font);
    // A memo's lines start a pixel below the text's place, as drawn; above them lies the
    // text's start, below them its end, as in a QPlainTextEdit.
    const double y = at.y() - look.Place.top() - TLineGeometry::Inset + FLines.Position();
    if (FMultiLine && y < 0)
        return 0;
    if (FMultiLine && y >= lines.size() * lineHeight)
        return int(FText.size());
    int line = FMultiLine ? std::clamp(int(std::floor(y / lineHeight)), 0, int(lines.size()) - 1) : 0;
    int start = 0;
    for (int i = 0; i < line; ++i)
        start += int(lines[i].size()) + 1;
    return start + FLayout.Line(line, lines[line], look.Font).PositionAt(at.x() - look.Place.left() + FScrollX, under);
}

void TEditorControl::MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers mods, const QPointF& at)
{
    TStyledControl::MouseDown(button, mods, at);
    if (button == Qt::RightButton) {
        OpenContextMenu(at);
        return;
    }
    if (button == Qt::MiddleButton) {
        PasteSelection(at);
        return;
    }
    if (button != Qt::LeftButton)
        return;
    StopDragScroll();
    if (const TSceneNode* scene = PrepareScene(); FMultiLine && scene) {
        const double before = FLines.Position();
        if (FLines.BarMouseDown(ShownScrollBar(*scene, false), false, at)) {
            SetStateFlag(&TControlState::IsPressed, false);
            if (FLines.Position() != before)
                Changed();
            return;
        }
    }
    if (Host() && Host()->ClickCount() == 3)
        SelectUnits(TSelectUnit::Line, PositionAt(at, true));
    else
        MoveCaret(PositionAt(at), mods & Qt::ShiftModifier);
}

Qt::CursorShape TEditorControl::CursorAt(const QPointF& at)
{
    return FMultiLine && !FState.IsPressed && at.x() > FTextPlace.right() ? Qt::ArrowCursor : Qt::IBeamCursor;
}

void TEditorControl::DblClick(const QPointF& at)
{
    if (FState.IsPressed)
        SelectUnits(TSelectUnit::Word, PositionAt(at, true));
}

void TEditorControl::MouseMove(Qt::KeyboardModifiers, const QPointF& at)
{
    if (FLines.Dragging()) {
        if (FLines.BarMouseMove(at))
            Changed();
        return;
    }
    if (FState.IsPressed)
        DragTo(at);
}

void TEditorControl::MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers mods, const QPointF& at)
{
    FLines.BarMouseUp();
    if (button == Qt::LeftButton && FState.IsPressed) {
        StopDragScroll();
        FUnit = TSelectUnit::Character;
        // A release shows the caret where the drag left it; the mouse lost leaves the lines.
        if (!FMouseLost) {
            FCaretByDrag = false;
            FShowCaret = true;
        }
        Changed();
        OfferSelection();
    }
    TStyledControl::MouseUp(button, mods, at);
}

void TEditorControl::MouseLost(Qt::MouseButton button)
{
    const bool before = std::exchange(FMouseLost, true);
    MouseUp(button, {}, QPointF(-1, -1));
    FMouseLost = before;
}

bool TEditorControl::MouseWheel(Qt::KeyboardModifiers, int delta)
{
    if (!FMultiLine)
        return false;
    PrepareScene();
    if (!FLines.Wheel(delta))
        return false;
    Changed();
    return true;
}

bool TEditorControl::KeyDown(int key, const QString& text, Qt::KeyboardModifiers mods)
{
    if (ShortcutKey(key, mods))
        return true;
    const bool select = mods & Qt::ShiftModifier;
    const bool control = mods & Qt::ControlModifier;
    const QStringList lines = FText.split('\n');
    // The caret's line and column, for the up and down keys of a memo.
    int line = 0, column = FCaret, start = 0;
    for (int i = 0; i < lines.size(); ++i) {
        if (FCaret <= start + lines[i].size()) {
            line = i;
            column = FCaret - start;
            break;
        }
        start += int(lines[i].size()) + 1;
    }
    // A selection made by the keys is offered as the X selection.
    const auto move = [&](int position) {
        MoveCaret(position, select);
        if (select)
            OfferSelection();
        return true;
    };
    // Ctrl+arrows step by words (a password's: to its ends, as its words would tell what it
    // holds), the arrows by whole characters; a selection collapses to its end that way.
    switch (key) {
    case Qt::Key_Left:
        if (control)
            return move(FPassword ? 0 : EditSteps::PreviousWord(FText, FCaret));
        return move(SelLength() && !select ? SelStart() : EditSteps::PreviousCharacter(FText, FCaret));
    case Qt::Key_Right:
        if (control)
            return move(FPassword ? int(FText.size()) : EditSteps::NextWord(FText, FCaret));
        return move(SelLength() && !select ? SelStart() + SelLength() : EditSteps::NextCharacter(FText, FCaret));
    case Qt::Key_Home: return move(FMultiLine && !control ? start : 0);
    case Qt::Key_End: return move(FMultiLine && !control ? start + int(lines[line].size()) : int(FText.size()));
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // A memo's caret and lines move by a page; one line leaves these keys to others.
        if (!FMultiLine || (mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
            return false;
        Page(key == Qt::Key_PageDown, select);
        if (select)
            OfferSelection();
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down: {
        if (!FMultiLine)
            return false;
        const int to = key == Qt::Key_Up ? line - 1 : line + 1;
        // Past the first or last line Shift selects to the text's start or end, as in a
        // QPlainTextEdit.
        if (to < 0 || to >= lines.size())
            return !select || move(to < 0 ? 0 : int(FText.size()));
        int at = 0;
        for (int i = 0; i < to; ++i)
            at += int(lines[i].size()) + 1;
        // The caret keeps its x (the one it had before a run of these keys), as
        // QPlainTextEdit's does: in a line right to left too.
        const QFont font = Look().Font;
        const double x = FLineX >= 0 && FLineXCaret == FCaret ? FLineX : FLayout.Line(line, lines[line], font).X(column);
        move(at + FLayout.Line(to, lines[to], font).PositionAt(x));
        FLineX = x;
        FLineXCaret = FCaret;
        return true;
    }
    case Qt::Key_Backspace:
        if (FReadOnly)
            return true;
        // A whole character, or with Ctrl back to the word's start.
        if (!SelLength())
            FAnchor = control ? (FPassword ? 0 : EditSteps::PreviousWord(FText, FCaret))
                              : EditSteps::PreviousCharacter(FText, FCaret);
        Insert({});
        return true;
    case Qt::Key_Delete:
        if (FReadOnly)
            return true;
        if (!SelLength())
            FAnchor = control ? (FPassword ? int(FText.size()) : EditSteps::NextWord(FText, FCaret))
                              : EditSteps::NextCharacter(FText, FCaret);
        Insert({});
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!FMultiLine)
            return false;
        Insert("\n");
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape: return false;
    default: break;
    }
    // Every character typed is kept but the control characters (those with a meaning are keys
    // above): also those that draw nothing (joiners, direction marks and isolates, private
    // use); half a surrogate pair becomes a replacement character. Ctrl alone or with Shift
    // types only format characters (a joiner or a mark), as Windows enters them; Ctrl with Alt
    // is AltGr.
    QString typed;
    for (QChar c : text)
        if (c.category() != QChar::Other_Control)
            typed += c;
    const Qt::KeyboardModifiers held = mods & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const bool controlOnly = held == Qt::ControlModifier || held == (Qt::ControlModifier | Qt::ShiftModifier);
    if (typed.isEmpty() || (controlOnly && QChar::category(EditSteps::CodePointAt(typed, 0)) != QChar::Other_Format))
        return false;
    Insert(typed, true);
    return true;
}

// --- TEdit, TMemo

TEdit::TEdit(TFmxControl* parent, const QString& className)
    : TEditorControl(className, EditStyleNames(className), false, parent)
{
}

namespace {

// The style an edit button draws from: its own ('cleareditbutton'), its class's
// ('cleareditbuttonstyle'), then the look of any edit button.
QStringList EditButtonStyleNames(const QString& className)
{
    QString own = className.mid(1).toLower(); // TClearEditButton -> cleareditbutton
    return {own, own + "style", "editbuttonstyle"};
}

// An edit's password button: the text shows from its press to its release.
class TPasswordButton : public TButton {
public:
    TPasswordButton(TEdit* edit, const QString& className)
        : TButton(edit, className, EditButtonStyleNames(className)), FEdit(edit)
    {
    }
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers mods, const QPointF& at) override
    {
        TButton::MouseDown(button, mods, at);
        if (button == Qt::LeftButton)
            FEdit->SetPasswordShown(true);
    }
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers mods, const QPointF& at) override
    {
        if (button == Qt::LeftButton)
            FEdit->SetPasswordShown(false);
        TButton::MouseUp(button, mods, at);
    }

private:
    TEdit* FEdit;
};

} // namespace

TEditButtonRole EditButtonRole(const QString& className, const QString& styleName)
{
    if (className == QLatin1String("TClearEditButton") || styleName.compare(QLatin1String("clearbutton"), Qt::CaseInsensitive) == 0)
        return TEditButtonRole::Clear;
    if (className == QLatin1String("TPasswordEditButton") ||
        styleName.compare(QLatin1String("passwordbutton"), Qt::CaseInsensitive) == 0)
        return TEditButtonRole::Password;
    return TEditButtonRole::None;
}

TButton* TEdit::AddButton(const QString& className)
{
    TButton* button = nullptr;
    switch (EditButtonRole(className)) {
    case TEditButtonRole::Password: button = new TPasswordButton(this, className); break;
    case TEditButtonRole::Clear:
        button = new TButton(this, className, EditButtonStyleNames(className));
        button->OnClick = [this] { ClearText(); };
        break;
    case TEditButtonRole::None: button = new TButton(this, className, EditButtonStyleNames(className)); break;
    }
    button->SetCanFocus(false);
    const double width = button->StyleSize().width();
    button->SetSize(width > 0 ? width : 20, 0);
    button->SetAlign(TAlignLayout::Right);
    return button;
}

void TEdit::ApplyData(TSceneNode& root)
{
    TEditorControl::ApplyData(root);
    ShowOwnButtons(root);
    // The style's 'buttons' part is as wide as the buttons it holds: the edit's own and the
    // style's (a search box's clear button); 'leftbuttons' as wide as the style's there. The
    // style's buttons line up from the left, as high as their part.
    for (const char* name : {"buttons", "leftbuttons"})
        if (TSceneNode* part = root.FindStyleResource(QLatin1String(name))) {
            double width = 0;
            if (part->StyleName().compare(QLatin1String("buttons"), Qt::CaseInsensitive) == 0)
                for (int i = 0; i < ControlCount(); ++i)
                    if (const TFmxControl* b = Control(i); b->IsVisible() && b->Align() == TAlignLayout::Right)
                        width += b->LogicalBounds().width();
            for (int i = 0; i < part->ChildCount(); ++i)
                if (TSceneNode& b = part->Child(i); b.Kind() == TNodeKind::Control && b.Boolean("Visible")) {
                    if (TAlignLayout(b.EnumIndex("Align")) == TAlignLayout::None)
                        b.SetAlign(TAlignLayout::Left);
                    width += b.Float("Width");
                }
            part->SetFloat("Width", std::min(width, 1000.0));
        }
}

void TEdit::BeforeAlign()
{
    FButtonsPlace = {};
    if (const TSceneNode* scene = PrepareScene()) {
        const TSceneNode* place = scene->FindStyleResource("buttons");
        if (!place)
            place = EditTextPart(*scene);
        if (place)
            FButtonsPlace = SceneRect(*place);
    }
}

QRectF TEdit::ContentRect() const { return FButtonsPlace.isEmpty() ? TEditorControl::ContentRect() : FButtonsPlace; }

void TEdit::ClearText()
{
    if (!Text().isEmpty())
        SetText({});
}

TEditButtonRole TEdit::StyleButtonAt(const QPointF& local)
{
    TSceneNode* scene = PrepareScene();
    if (!scene)
        return TEditButtonRole::None;
    // The control there, or one it lies in (a clear button's style holds controls of its own).
    for (TSceneNode* n = InnerControlAt(*scene, local); n && n != scene; n = n->Parent())
        if (n->Kind() == TNodeKind::Control)
            if (const TEditButtonRole role = EditButtonRole(n->Source().ClassName(), n->StyleName()); role != TEditButtonRole::None)
                return role;
    return TEditButtonRole::None;
}

void TEdit::MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers mods, const QPointF& at)
{
    FHeld = button == Qt::LeftButton ? StyleButtonAt(at) : TEditButtonRole::None;
    if (FHeld == TEditButtonRole::None) {
        TEditorControl::MouseDown(button, mods, at);
        return;
    }
    // A press on the style's own button leaves the caret where it is.
    if (FHeld == TEditButtonRole::Password)
        SetPasswordShown(true);
}

Qt::CursorShape TEdit::CursorAt(const QPointF& at)
{
    // Selecting, the I-beam stays wherever the mouse goes.
    return !FState.IsPressed && IsButtonAt(at) ? Qt::ArrowCursor : TEditorControl::CursorAt(at);
}

void TEdit::MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers mods, const QPointF& at)
{
    const TEditButtonRole held = button == Qt::LeftButton ? std::exchange(FHeld, TEditButtonRole::None) : TEditButtonRole::None;
    if (held == TEditButtonRole::Password)
        SetPasswordShown(false);
    else if (held == TEditButtonRole::Clear && StyleButtonAt(at) == TEditButtonRole::Clear)
        ClearText();
    TEditorControl::MouseUp(button, mods, at);
}

TMemo::TMemo(TFmxControl* parent) : TEditorControl(QStringLiteral("TMemo"), EditStyleNames("TMemo"), true, parent)
{
    SetClipChildren(true);
}

// --- TRectangle

TRectangle::TRectangle(TFmxControl* parent) : TFmxControl(parent), FShape(std::make_unique<TFmxObject>("TRectangle"))
{
    FShape->SetValue("Stroke.Kind", TStyleValue::Integer(0));
}

void TRectangle::SetFillColor(TAlphaColor color)
{
    if (FillColor() == color)
        return;
    FShape->SetValue("Fill.Color", TStyleValue::Color(color));
    Repaint();
}

TAlphaColor TRectangle::FillColor() const { return FShape->GetColor("Fill.Color"); }

void TRectangle::Paint(QPainter& painter)
{
    TSceneNode node(*FShape, nullptr);
    Layout(node, QRectF(QPointF(), BoundsRect().size()));
    PaintScene(painter, node, TControlState{}, Scale());
}

// --- TTabControl

namespace {

// The row of tabs in the strip: cut at the strip's sides only, so that a selected tab reaching
// below the strip (joining the page's frame) shows whole.
class TTabRowView : public TLayout {
public:
    explicit TTabRowView(TFmxControl* parent) : TLayout(parent) { SetClipChildren(true); }
    QRectF ClipRect() const override { return QRectF(0, -1e4, BoundsRect().width(), 2e4); }
};

// The strip of tabs: the wheel over it scrolls the tabs.
class TTabStrip : public TLayout {
public:
    TTabStrip(TFmxControl* parent, TTabControl* tabs) : TLayout(parent), FTabs(tabs) {}
    bool MouseWheel(Qt::KeyboardModifiers, int delta) override { return delta != 0 && FTabs->ScrollTabs(delta > 0 ? -1 : 1); }
    bool MouseHWheel(Qt::KeyboardModifiers mods, int delta) override { return MouseWheel(mods, delta); }

private:
    TTabControl* FTabs;
};

} // namespace

TTabControl::TTabControl(TFmxControl* parent) : TStyledControl(QStringLiteral("TTabControl"), {"tabcontrolstyle"}, parent)
{
    SetHitTest(false);
}

TTabItem* TTabControl::AddTab(const QString& text)
{
    auto* tab = new TTabItem(this);
    tab->SetText(text);
    tab->SetAlign(TAlignLayout::Client);
    FTabs.push_back(tab);
    if (FStrip) {
        AddButton(TabCount() - 1);
        FStrip->BringToFront(); // the strip lies over the pages
    }
    if (FTabIndex < 0)
        SetTabIndex(0);
    else
        tab->SetVisible(false);
    return tab;
}

TTabItem* TTabControl::Tab(int index) const
{
    return index >= 0 && index < TabCount() ? FTabs[size_t(index)] : nullptr;
}

TTextControl* TTabControl::TabButton(int index) const
{
    return index >= 0 && index < int(FButtons.size()) ? FButtons[size_t(index)] : nullptr;
}

TTextControl* TTabControl::AddButton(int index)
{
    const bool dots = FTabPosition == TTabPosition::Dots;
    auto* button = new TTextControl(QStringLiteral("TTabItem"), dots ? FDots : FRow);
    if (dots) {
        button->SetStyleLookup("tabdotstyle");
        button->SetSize(12, 12);
        button->SetMargins(4, 4, 4, 4);
        FDots->SetSize(20.0 * (index + 1), 20);
    } else {
        // A tab style holds a 'top' and a 'bottom' arrangement: the strip's side shows.
        const bool bottom = FTabPosition == TTabPosition::Bottom;
        button->SetPartVisible("top", !bottom);
        button->SetPartVisible("bottom", bottom);
        button->SetText(FTabs[size_t(index)]->Text()); // sized to its caption when the strip is placed
    }
    button->SetAlign(TAlignLayout::Left);
    button->SetState(&TControlState::IsSelected, index == FTabIndex);
    button->OnClick = [this, index] { SetTabIndex(index); };
    FButtons.push_back(button);
    return button;
}

void TTabControl::SetTabPosition(TTabPosition position)
{
    FTabPosition = position;
    if (position == TTabPosition::None || FStrip)
        return;
    FStrip = new TTabStrip(this, this);
    const bool dots = position == TTabPosition::Dots;
    FStrip->SetSize(0, dots ? 20 : FTabHeight);
    FStrip->SetAlign(position == TTabPosition::Top || position == TTabPosition::PlatformDefault ? TAlignLayout::Top
                                                                                               : TAlignLayout::Bottom);
    if (dots) {
        FDots = new TLayout(FStrip);
        FDots->SetAlign(TAlignLayout::Center);
    } else {
        for (bool right : {true, false}) { // the right arrow at the far right, the left one before it
            auto* arrow = new TButton(FStrip, QStringLiteral("TButton"));
            arrow->SetStyleLookup(right ? "scrollbarrightbutton" : "scrollbarleftbutton");
            arrow->SetCanFocus(false);
            arrow->SetSize(20, 0);
            arrow->SetAlign(TAlignLayout::Right);
            arrow->SetVisible(false);
            arrow->OnClick = [this, right] { ScrollTabs(right ? 1 : -1); };
            (right ? FRightArrow : FLeftArrow) = arrow;
        }
        auto* view = new TTabRowView(FStrip);
        view->SetAlign(TAlignLayout::Client);
        FRow = new TLayout(view);
    }
    for (int i = 0; i < TabCount(); ++i)
        AddButton(i);
}

void TTabControl::SetTabHeight(double height)
{
    FTabHeight = height;
    if (FStrip && FTabPosition != TTabPosition::Dots)
        FStrip->SetSize(0, height);
}

void TTabControl::SetTabIndex(int index)
{
    FTabIndex = index >= 0 && index < TabCount() ? index : -1;
    for (int i = 0; i < TabCount(); ++i)
        FTabs[size_t(i)]->SetVisible(i == FTabIndex);
    for (size_t i = 0; i < FButtons.size(); ++i)
        FButtons[i]->SetState(&TControlState::IsSelected, int(i) == FTabIndex);
    ShowTab(FTabIndex);
}

QRectF TTabControl::PageRect() const
{
    const QRectF whole(QPointF(), BoundsRect().size());
    if (!FStrip || !FStrip->IsVisible())
        return whole;
    const double strip = std::min(FStrip->LogicalBounds().height(), whole.height());
    return FStrip->Align() == TAlignLayout::Bottom ? whole.adjusted(0, 0, 0, -strip) : whole.adjusted(0, strip, 0, 0);
}

TBoundsF TTabControl::FrameInset()
{
    const TSceneNode* root = FTabPosition == TTabPosition::None ? nullptr : PrepareScene();
    if (!root)
        return {};
    for (int i = 0; i < root->ChildCount(); ++i) {
        const TSceneNode& frame = root->Child(i);
        if (frame.Kind() != TNodeKind::Picture || !PartShows(&frame))
            continue;
        const TPictureChoice picture = ChoosePicture(frame, FState, Scale());
        if (!picture.Bitmap.Image || picture.Bitmap.Scale <= 0)
            continue;
        // The picture's place within the page area, and its border inside that.
        const QRectF page = PageRect(), place = SceneRect(frame);
        const double k = 1 / picture.Bitmap.Scale;
        const TBoundsF& m = picture.Margins;
        return {std::max(0.0, place.left() - page.left() + m.Left * k), std::max(0.0, place.top() - page.top() + m.Top * k),
                std::max(0.0, page.right() - place.right() + m.Right * k),
                std::max(0.0, page.bottom() - place.bottom() + m.Bottom * k)};
    }
    return {};
}

void TTabControl::Paint(QPainter& painter)
{
    // Without visible tabs the pages lie on what is under the control.
    if (FTabPosition != TTabPosition::None)
        TStyledControl::Paint(painter);
}

void TTabControl::BeforeAlign()
{
    // The pages lie inside the frame.
    const TBoundsF inset = FrameInset();
    for (TTabItem* tab : FTabs)
        tab->SetMargins(inset.Left, inset.Top, inset.Right, inset.Bottom);
    if (!FRow)
        return;
    // New tabs take their caption's width (measured here, not as each is added: a measure
    // places the whole tree).
    for (TTextControl* b : FButtons)
        if (b->LogicalBounds().width() <= 0)
            b->SetSize(std::max(60.0, CaptionWidth(*b) + 16), 0);
    // A strip that narrows (or widens) keeps the selected tab in view.
    if (const double width = BoundsRect().width(); width != FStripWidth) {
        FStripWidth = width;
        ShowTab(FTabIndex);
    } else {
        PlaceRow();
    }
}

double TTabControl::RowWidth() const
{
    double total = 0;
    for (const TTextControl* b : FButtons)
        total += b->LogicalBounds().width();
    return total;
}

double TTabControl::ViewWidth() const
{
    // The strip is as wide as the control; the arrows take its right end while the tabs overflow.
    const double strip = BoundsRect().width();
    return RowWidth() > strip + 0.5 ? strip - FLeftArrow->LogicalBounds().width() - FRightArrow->LogicalBounds().width() : strip;
}

void TTabControl::PlaceRow()
{
    const double total = RowWidth(), view = ViewWidth();
    const bool overflow = view < BoundsRect().width();
    FLeftArrow->SetVisible(overflow);
    FRightArrow->SetVisible(overflow);
    FScroll = std::clamp(FScroll, 0.0, std::max(0.0, total - view));
    FRow->SetPosition(-FScroll, 0);
    FRow->SetSize(total, FStrip->LogicalBounds().height());
    FLeftArrow->SetEnabled(FScroll > 0.5);
    FRightArrow->SetEnabled(FScroll < total - view - 0.5);
}

bool TTabControl::ScrollTabs(int tabs)
{
    if (!FRow || tabs == 0)
        return false;
    const double before = FScroll;
    // From tab edge to tab edge: the first edge past the present scroll, or the last before it.
    std::vector<double> edges{0};
    for (const TTextControl* b : FButtons)
        edges.push_back(edges.back() + b->LogicalBounds().width());
    const int n = int(edges.size());
    int at = int(std::upper_bound(edges.begin(), edges.end(), FScroll + 0.5) - edges.begin()); // 1 .. n
    at = tabs > 0 ? std::min(at + tabs - 1, n - 1) : std::max(at - 1 + tabs, 0);
    FScroll = edges[size_t(at)];
    PlaceRow();
    return FScroll != before;
}

void TTabControl::ShowTab(int index)
{
    if (!FRow)
        return;
    if (const TTextControl* button = TabButton(index)) {
        double left = 0;
        for (int i = 0; i < index; ++i)
            left += FButtons[size_t(i)]->LogicalBounds().width();
        const double width = button->LogicalBounds().width(), view = ViewWidth();
        if (left < FScroll)
            FScroll = left;
        else if (view > 0 && left + width > FScroll + view)
            FScroll = left + width - view;
    }
    PlaceRow();
}
