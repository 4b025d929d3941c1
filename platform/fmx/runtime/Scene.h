// The scene layer of the FireMonkey runtime: a style object tree instantiated for one control.
// Each node keeps its style object and the values that the control and the animations set
// over it; Layout places the nodes by their alignment, ApplyState runs the triggers of the
// effects and animations for the control's state (animations jump to their end value).
#pragma once

#include "fmx/runtime/Align.h"
#include "fmx/runtime/StyleBook.h"

#include <QFont>
#include <QRectF>
#include <functional>
#include <memory>
#include <vector>

// The states a trigger tests ("IsMouseOver=true;IsPressed=false").
struct TControlState {
    bool IsMouseOver = false;
    bool IsPressed = false;
    bool IsFocused = false;
    bool IsChecked = false;
    bool IsSelected = false;
    bool IsExpanded = false;
    bool IsDropDown = false;
    bool IsDragOver = false;
    bool IsActive = false;
    bool IsVisible = true;
    bool IsOpen = false;
    // Seconds an animation that runs in time has run (an activity indicator's frames).
    double AnimationTime = 0;

    // The state a trigger names, case ignored; False when the name is unknown.
    bool Get(const QString& name, bool& known) const;
    // Whether every "Name=true|false" condition of Trigger holds; an empty trigger never holds.
    bool Matches(const QString& trigger) const;
};

enum class TNodeKind {
    Layout,       // TLayout, TStyleContainer, TGlyph and other controls that draw nothing
    Picture,      // TStyleObject and its descendants: a part of an image resource
    ActiveOpacity,
    Rectangle,
    Callout,
    Ellipse,
    Circle,
    Line,
    Path,
    Text,
    Image,
    BitmapSwitch,
    Control,      // a control inside a style (TButton, TCheckBox, TThumb, ...): draws its own style
    Glow,
    InnerGlow,
    Shadow,
    Animation,
    Data,         // resources without a place: brushes, fonts, colours, tags, descriptions
};

class TSceneNode {
public:
    TSceneNode(const TFmxObject& source, const TStyleBook* book);
    TSceneNode(const TSceneNode&) = delete;
    TSceneNode& operator=(const TSceneNode&) = delete;

    const TFmxObject& Source() const { return *FSource; }
    const TStyleBook* Book() const { return FBook; }
    TNodeKind Kind() const { return FKind; }
    bool IsVisual() const { return FKind < TNodeKind::Glow; }
    const QString& StyleName() const { return FStyleName; }

    TSceneNode* Parent() const { return FParent; }
    int ChildCount() const { return int(FChildren.size()); }
    TSceneNode& Child(int i) const { return *FChildren[size_t(i)]; }
    TSceneNode& AddChild(std::unique_ptr<TSceneNode> child, bool first = false);

    // For a control node: its own state (a control inside a style has one of its own).
    TControlState* OwnState() const { return FOwnState.get(); }
    void SetOwnState() { FOwnState = std::make_unique<TControlState>(); }

    // The first node below this one (depth first, not this one) whose StyleName is Name, case
    // ignored; the styles of controls inside the tree are searched too when Deep is True.
    TSceneNode* FindStyleResource(const QString& name, bool deep = false) const;

    // Effective values: an animation's value, else one the control set, else the style
    // object's. Names are whole properties ("Fill.Color", "Margins"). A property the class
    // lacks reads as an empty value.
    const TStyleValue& Value(const QString& name) const;
    bool Has(const QString& name) const; // the class has the property
    double Float(const QString& name) const;
    bool Boolean(const QString& name) const { return Value(name).Int() != 0; }
    TAlphaColor Color(const QString& name) const { return TAlphaColor(Value(name).Int()); }
    int EnumIndex(const QString& name) const { return int(Value(name).Int()); }
    QString String(const QString& name) const { return Value(name).Text(); }
    TBoundsF Bounds(const QString& name) const;
    bool IsSet(const QString& name) const; // set in the style, by the control or an animation
    bool IsAnimated(const QString& name) const; // set by an animation for the present state

    // Sets a value for the control (names as Value; parts such as "Position.X" are not taken).
    // Unknown names are ignored. Returns whether the value changed.
    bool SetValue(const QString& name, TStyleValue value);
    void SetFloat(const QString& name, double v) { SetValue(name, TStyleValue::Float(v)); }
    void SetBoolean(const QString& name, bool v) { SetValue(name, TStyleValue::Boolean(v)); }
    void SetString(const QString& name, const QString& v) { SetValue(name, TStyleValue::String(v)); }
    void SetAlign(TAlignLayout align) { SetValue("Align", TStyleValue::Integer(int(align))); }

    // Place in the parent's coordinates (logical units), set by Layout.
    QRectF BoundsRect;
    // Whether an effect node is on (its trigger holds, or it is enabled without a trigger).
    bool EffectOn = false;
    // An animation node's run: the end it runs to, when it started and from which value.
    struct TAnimationRun {
        bool Seen = false;  // a state was applied with a clock
        bool Known = false; // its trigger or inverse trigger held
        bool Stop = false;
        double Start = 0;
        TStyleValue From, Last;
    } Run;

private:
    friend bool ApplyState(TSceneNode& node, const TControlState& state, double now);
    const TPropertyDef* DefOf(const QString& name) const;

    const TFmxObject* FSource;
    const TStyleBook* FBook;
    TNodeKind FKind;
    QString FStyleName;
    TSceneNode* FParent = nullptr;
    std::vector<std::unique_ptr<TSceneNode>> FChildren;
    std::unique_ptr<TControlState> FOwnState;
    std::vector<TStyleProperty> FSet;      // set by the control
    std::vector<TStyleProperty> FAnimated; // set by the animations for the present state
};

TNodeKind NodeKindOf(const TStyleClass& cls);

// Most nodes one scene may hold, and the deepest chain of controls inside styles; a style
// beyond them is cut off there (styles that look themselves up, runaway texts).
constexpr int MaxSceneNodes = 20000;
constexpr int MaxStyleDepth = 8;

// The scene of a style object: every descendant, and for each control inside it the style
// that control looks up (its StyleLookup, else its class's own style), whose root fills it.
// The root is aligned Contents, whatever the style says, as a control's style fills it.
std::unique_ptr<TSceneNode> InstantiateStyle(const TStyleResource& style);

// Shows the parts of a ranged control's style for one orientation ('htrack', 'hindicator',
// 'hthumb', and for a scroll bar 'leftbutton' and 'rightbutton') and hides those of the other
// ('vtrack', ..., 'topbutton', 'bottombutton'): styles carry both.
void ShowOrientation(TSceneNode& styleRoot, bool horizontal, const QString& className);

// Places Node's descendants; Node's own BoundsRect is its place in its parent and its local
// rectangle is (0, 0, width, height). Values that are not finite read as 0 and sizes are
// kept within +-1e6. A picture without a width or height in its style takes its picture's
// (at Scale, in logical units) where its alignment keeps its own size.
void Layout(TSceneNode& node, const QRectF& boundsRect, double scale = 1);

// The size of a picture node's normal picture at Scale, in logical units; empty for a node
// that shows no picture.
QSizeF PictureSize(const TSceneNode& node, double scale);

// Sets the effects on or off and applies the animations for the state; a control node inside
// the tree uses its own state for its subtree. Without a time (Now < 0) animations jump to
// their end value; with one, an animation whose end changed runs there over its Duration
// (after its Delay) from the value it showed, and the answer is whether one still runs. The
// first state applied with a time shows at once.
bool ApplyState(TSceneNode& node, const TControlState& state, double now = -1);

// The clock animations run by, in seconds (a monotonic clock unless a test sets its own);
// nullptr restores the monotonic one.
double AnimationClock();
void SetAnimationClock(std::function<double()> clock);

// The deepest visible node at Point (in the coordinates Root's BoundsRect lies in) whose
// HitTest is True, later siblings before earlier ones (they lie on top); nullptr for none.
TSceneNode* HitTestNode(TSceneNode& root, const QPointF& point);

// The font of a text node (family, size, style; 12 pixels when the class has no size).
QFont FontOf(const TSceneNode& node);

// The resolution suffix of the rectangles used at a scale: "" (1x), "15x", "20x", "30x".
QString ScaleSuffix(double scale);
