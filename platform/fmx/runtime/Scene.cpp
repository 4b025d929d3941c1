/*
 * Builds scenes from style objects and runs them. InstantiateStyle and Builder walk a style object
 * into a TSceneNode tree, and give each control inside it the style that control looks up as its
 * first child. ApplyState evaluates effect and animation triggers against a control state and
 * stores animated values, which Value reads before values the control set and the style object's
 * own. Layout reads those effective values, so animated positions or sizes take effect only in a
 * Layout run after ApplyState. HitTestNode then reads the BoundsRect values that Layout wrote.
 */
#include "fmx/runtime/Scene.h"

#include "fmx/runtime/ScenePainter.h"
#include "rtl/SysUtils.h"

#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QHash>
#include <algorithm>
#include <cmath>

// --- TControlState

bool TControlState::Get(const QString& name, bool& known) const
{
    // Built once; keys are lowercased, and lookups trim and lowercase the name, so " IsPressed "
    // finds IsPressed.
    static const QHash<QString, bool TControlState::*> fields = {
        {"ismouseover", &TControlState::IsMouseOver}, {"ispressed", &TControlState::IsPressed},
        {"isfocused", &TControlState::IsFocused},     {"ischecked", &TControlState::IsChecked},
        {"isselected", &TControlState::IsSelected},   {"isexpanded", &TControlState::IsExpanded},
        {"isdropdown", &TControlState::IsDropDown},   {"isdragover", &TControlState::IsDragOver},
        {"isactive", &TControlState::IsActive},       {"isvisible", &TControlState::IsVisible},
        {"isopen", &TControlState::IsOpen},
    };
    const auto it = fields.find(SysUtils::LowerCase(name.trimmed()));
    known = it != fields.end();
    // The member is read only when the name was found, so the end iterator is never dereferenced.
    return known && this->*(it.value());
}

bool TControlState::Matches(const QString& trigger) const
{
    bool any = false;
    // Empty pieces are skipped, so "IsPressed=true;" is one condition; any malformed or unknown
    // condition fails the whole trigger.
    for (const QString& condition : trigger.split(';', Qt::SkipEmptyParts)) {
        const qsizetype eq = condition.indexOf('=');
        if (eq < 0)
            return false;
        bool known = false;
        const bool value = Get(condition.left(eq), known);
        if (!known)
            return false;
        const QString wanted = condition.mid(eq + 1).trimmed();
        // The wanted value is compared ignoring case; a word other than true or false, such as
        // "IsPressed=yes", also fails the trigger.
        if (SysUtils::SameText(wanted, "true") ? !value : SysUtils::SameText(wanted, "false") ? value : true)
            return false;
        any = true;
    }
    // Stays false for an empty trigger or one made only of ';', so such a trigger never holds.
    return any;
}

// --- kinds

TNodeKind NodeKindOf(const TStyleClass& c)
{
    // Order decides: the first entry the class inherits from wins, so the control classes listed
    // before TControl become Control rather than Layout.
    static const std::pair<const char*, TNodeKind> table[] = {
        // Most derived first: the first class the object's class inherits from decides.
        {"TCalloutRectangle", TNodeKind::Callout},
        {"TRectangle", TNodeKind::Rectangle},
        {"TCircle", TNodeKind::Circle},
        {"TEllipse", TNodeKind::Ellipse},
        {"TLine", TNodeKind::Line},
        {"TPath", TNodeKind::Path},
        {"TText", TNodeKind::Text},
        {"TImage", TNodeKind::Image},
        {"TStyleObject", TNodeKind::Picture},
        {"TActiveOpacityObject", TNodeKind::ActiveOpacity},
        {"TBitmapSwitchObject", TNodeKind::BitmapSwitch},
        {"TButton", TNodeKind::Control},
        {"TCheckBox", TNodeKind::Control},
        {"TLabel", TNodeKind::Control},
        {"TScrollBar", TNodeKind::Control},
        {"TTrack", TNodeKind::Control},
        {"TThumb", TNodeKind::Control},
        {"TSizeGrip", TNodeKind::Control},
        {"THeader", TNodeKind::Control},
        {"TListBox", TNodeKind::Control},
        {"TPopupBox", TNodeKind::Control},
        {"TSelectionPoint", TNodeKind::Control},
        {"TControl", TNodeKind::Layout},
        {"TInnerGlowEffect", TNodeKind::InnerGlow},
        {"TGlowEffect", TNodeKind::Glow},
        {"TShadowEffect", TNodeKind::Shadow},
        {"TAnimation", TNodeKind::Animation},
    };
    for (const auto& [name, kind] : table)
        if (c.InheritsFrom(QLatin1String(name)))
            return kind;
    // Data sorts after Glow in TNodeKind, so IsVisual is false for these nodes and Layout and
    // HitTestNode skip them.
    return TNodeKind::Data;
}

// --- TSceneNode

TSceneNode::TSceneNode(const TFmxObject& source, const TStyleBook* book)
    : FSource(&source), FBook(book), FKind(NodeKindOf(source.Class())), FStyleName(source.StyleName())
{
}

TSceneNode& TSceneNode::AddChild(std::unique_ptr<TSceneNode> child, bool first)
{
    // The parent link is set before ownership moves; the returned reference stays valid while this
    // node owns the child.
    child->FParent = this;
    if (first) {
        // A front child is tested last by HitTestNode, which walks children from the back.
        FChildren.insert(FChildren.begin(), std::move(child));
        return *FChildren.front();
    }
    FChildren.push_back(std::move(child));
    return *FChildren.back();
}

TSceneNode* TSceneNode::FindStyleResource(const QString& name, bool deep) const
{
    // Depth-first preorder: a child's own StyleName is tested before its subtree, and both before
    // the next child.
    for (const auto& c : FChildren) {
        if (SysUtils::SameText(c->FStyleName, name))
            return c.get();
        // A nested Control itself can still match, but its attached style is searched only when
        // deep is set.
        if (c->FKind == TNodeKind::Control && !deep)
            continue;
        if (TSceneNode* found = c->FindStyleResource(name, deep))
            return found;
    }
    return nullptr;
}

// Null when the source's class lacks the property; every accessor below treats that as absent.
const TPropertyDef* TSceneNode::DefOf(const QString& name) const { return FSource->Class().Property(name); }

namespace {

const TStyleValue* FindIn(const std::vector<TStyleProperty>& list, const TPropertyDef* def)
{
    // Matches by definition pointer identity, not by name.
    for (const TStyleProperty& p : list)
        if (p.Def == def)
            return &p.Value;
    return nullptr;
}

bool Put(std::vector<TStyleProperty>& list, const TPropertyDef* def, TStyleValue value)
{
    for (TStyleProperty& p : list)
        if (p.Def == def) {
            // Storing an equal value reports no change, which is what SetValue returns.
            if (p.Value == value)
                return false;
            p.Value = std::move(value);
            return true;
        }
    list.push_back({def, std::move(value)});
    return true;
}

double Finite(double v, double limit = 1e6)
{
    // NaN or infinity reads as 0, and anything else is clamped to plus or minus limit (1e6 by
    // default).
    if (!std::isfinite(v))
        return 0;
    return std::clamp(v, -limit, limit);
}

} // namespace

const TStyleValue& TSceneNode::Value(const QString& name) const
{
    // A static empty value lets unknown names return a reference that stays valid.
    static const TStyleValue empty;
    const TPropertyDef* def = DefOf(name);
    if (!def)
        return empty;
    if (const TStyleValue* v = FindIn(FAnimated, def))
        return *v;
    if (const TStyleValue* v = FindIn(FSet, def))
        return *v;
    return FSource->Value(*def);
}

bool TSceneNode::Has(const QString& name) const { return DefOf(name) != nullptr; }

// Reads the first numeric component of the effective value.
double TSceneNode::Float(const QString& name) const { return Finite(Value(name).Num()[0]); }

TBoundsF TSceneNode::Bounds(const QString& name) const
{
    const TBoundsF b = Value(name).AsBounds();
    return {Finite(b.Left), Finite(b.Top), Finite(b.Right), Finite(b.Bottom)};
}

bool TSceneNode::IsSet(const QString& name) const
{
    const TPropertyDef* def = DefOf(name);
    // FSource->Find is true only for a value written in the style object, so a class default does
    // not count as set.
    return def && (FindIn(FAnimated, def) || FindIn(FSet, def) || FSource->Find(*def));
}

bool TSceneNode::IsAnimated(const QString& name) const
{
    const TPropertyDef* def = DefOf(name);
    return def && FindIn(FAnimated, def);
}

bool TSceneNode::SetValue(const QString& name, TStyleValue value)
{
    const TPropertyDef* def = DefOf(name);
    return def && Put(FSet, def, std::move(value));
}

QFont FontOf(const TSceneNode& n)
{
    QFont f;
    const QString family = n.String("Font.Family");
    if (!family.isEmpty())
        f.setFamily(family);
    // Default 12 when the class has no Font.Size; clamped to 1..1000 and rounded, so 0.3 becomes 1
    // and 2500 becomes 1000.
    f.setPixelSize(std::max(1, int(std::lround(std::clamp(n.Has("Font.Size") ? n.Float("Font.Size") : 12.0, 1.0, 1000.0)))));
    const int64_t style = n.Value("Font.Style").Int();
    // Font.Style bits: 1 bold, 2 italic, 4 underline, 8 strikeout.
    f.setBold(style & 1);
    f.setItalic(style & 2);
    f.setUnderline(style & 4);
    f.setStrikeOut(style & 8);
    return f;
}

// --- instantiation

namespace {

// One Builder serves a whole instantiation, so Nodes counts nested styles too and the tree never
// grows past MaxSceneNodes nodes.
struct Builder {
    int Nodes = 0;
    // Chain holds only the styles on the current path; AttachStyle pushes and pops around each
    // nested build.
    std::vector<const TFmxObject*> Chain; // the styles being instantiated, outermost first

    std::unique_ptr<TSceneNode> Build(const TFmxObject& object, const TStyleBook* book)
    {
        auto node = std::make_unique<TSceneNode>(object, book);
        ++Nodes;
        // The node is counted before its children, and a child is built only while the count is
        // under the limit.
        for (int i = 0; i < object.ChildCount() && Nodes < MaxSceneNodes; ++i)
            node->AddChild(Build(object.Child(i), book));
        // The style is attached after the control's own children are built, then inserted ahead of
        // them.
        if (node->Kind() == TNodeKind::Control)
            AttachStyle(*node);
        return node;
    }

    // The style a control inside a style looks up becomes its first child.
    void AttachStyle(TSceneNode& control)
    {
        // Every Control gets its own state even when no style can be attached; IsChecked and
        // IsPressed are seeded from the control's properties.
        control.SetOwnState();
        if (control.Has("IsChecked"))
            control.OwnState()->IsChecked = control.Boolean("IsChecked");
        if (control.Has("IsPressed"))
            control.OwnState()->IsPressed = control.Boolean("IsPressed");
        // Chain already holds the outermost style, so the depth limit counts it too.
        if (int(Chain.size()) >= MaxStyleDepth || Nodes >= MaxSceneNodes)
            return;
        const TStyleResource style =
            TStyleManager::FindStyle(control.String("StyleLookup"), control.Source().ClassName());
        // Skips a style already on the chain, such as one whose inner control looks up that same
        // style, which would otherwise recurse without end.
        if (!style || std::find(Chain.begin(), Chain.end(), style.Object) != Chain.end())
            return;
        Chain.push_back(style.Object);
        std::unique_ptr<TSceneNode> root = Build(*style.Object, style.Book);
        Chain.pop_back();
        // The attached root is aligned Contents whatever its style says, so it fills the control.
        root->SetAlign(TAlignLayout::Contents);
        TSceneNode& attached = control.AddChild(std::move(root), true);
        // Orientation index 0 is taken as horizontal.
        if (control.Has("Orientation"))
            ShowOrientation(attached, control.EnumIndex("Orientation") == 0, control.Source().ClassName());
        // The non-deep search keeps the text of the controls nested in the attached style
        // untouched.
        if (control.Has("Text"))
            if (TSceneNode* text = attached.FindStyleResource("text"))
                text->SetString("Text", control.String("Text"));
    }
};

} // namespace

void ShowOrientation(TSceneNode& root, bool horizontal, const QString& className)
{
    // Parts the style lacks are skipped silently.
    auto show = [&](const QString& name, bool visible) {
        if (TSceneNode* part = root.FindStyleResource(name))
            part->SetBoolean("Visible", visible);
    };
    // For horizontal: htrack, hindicator and hthumb are shown, and vtrack, vindicator and vthumb
    // are hidden; the reverse for vertical.
    for (const char* part : {"track", "indicator", "thumb"}) {
        show((horizontal ? "h" : "v") + QLatin1String(part), true);
        show((horizontal ? "v" : "h") + QLatin1String(part), false);
    }
    const TStyleClass* cls = TStyleSchema::Instance().FindClass(className);
    // An unknown class name, or one that does not inherit TScrollBar, leaves the arrow buttons
    // alone.
    if (!cls || !cls->InheritsFrom("TScrollBar"))
        return;
    for (const char* part : {"leftbutton", "rightbutton"})
        show(part, horizontal);
    for (const char* part : {"topbutton", "bottombutton"})
        show(part, !horizontal);
}

std::unique_ptr<TSceneNode> InstantiateStyle(const TStyleResource& style)
{
    // An empty resource gives nullptr; callers must check it.
    if (!style)
        return nullptr;
    Builder b;
    // The root is seeded into Chain so that no control inside it can attach the same style again.
    b.Chain.push_back(style.Object);
    std::unique_ptr<TSceneNode> root = b.Build(*style.Object, style.Book);
    root->SetAlign(TAlignLayout::Contents);
    return root;
}

// --- layout

namespace {

// The size of an AutoSize text: its text on one line (or its lines) in its font.
QSizeF AutoSizeOf(const TSceneNode& text)
{
    // Only the first 4096 characters are measured, so very long texts stay cheap.
    const QString t = text.String("Text").left(4096);
    const QFontMetricsF metrics(FontOf(text));
    const QRectF r = metrics.boundingRect(QRectF(0, 0, 1e6, 1e6), Qt::AlignLeft | Qt::AlignTop, t);
    // Height is at least one line, even for an empty text; both sides round up to whole units.
    return QSizeF(std::ceil(r.width()), std::ceil(std::max(r.height(), metrics.height())));
}

// A grid layout places its visible children in cells of ItemWidth x ItemHeight, row by row
// (Horizontal) or column by column (Vertical), inset by their margins; their Align is not
// looked at. A size not above 0 shares the space evenly between the children along the
// orientation and fills it across.
void GridItems(const TSceneNode& grid, const QRectF& local, const std::vector<TAlignItem*>& items)
{
    // Cells lie inside the grid's Padding.
    const TBoundsF pad = grid.Bounds("Padding");
    const QRectF area = local.adjusted(pad.Left, pad.Top, -pad.Right, -pad.Bottom);
    std::vector<TAlignItem*> shown;
    for (TAlignItem* item : items)
        if (item->Visible)
            shown.push_back(item);
    if (shown.empty())
        return;
    const bool vertical = grid.EnumIndex("Orientation") == 1;
    // With ItemWidth 0, a horizontal grid 100 wide with 4 shown children gets 25-wide cells and
    // one row at full height.
    const double count = double(shown.size());
    double w = grid.Float("ItemWidth"), h = grid.Float("ItemHeight");
    if (w <= 0)
        w = vertical ? area.width() : area.width() / count;
    if (h <= 0)
        h = vertical ? area.height() / count : area.height();
    w = std::max(w, 1e-3);
    h = std::max(h, 1e-3);
    // Cells per row (or column), at least one, bounded so that runaway sizes stay cheap.
    const int perLine = int(std::clamp(std::floor((vertical ? area.height() / h : area.width() / w) + 1e-9), 1.0, 1e6));
    // One line of cells never overhangs the grid across (a 20 wide column of spin buttons, a
    // list item lower than the default cell).
    if (perLine >= int(shown.size())) {
        if (vertical)
            w = std::min(w, std::max(area.width(), 1e-3));
        else
            h = std::min(h, std::max(area.height(), 1e-3));
    }
    for (size_t i = 0; i < shown.size(); ++i) {
        // along is the index within a line and across the line number; with perLine 3, child 4
        // gets along 1, across 1.
        const double along = double(i % size_t(perLine)), across = double(i / size_t(perLine));
        const QRectF cell = vertical ? QRectF(area.left() + across * w, area.top() + along * h, w, h)
                                     : QRectF(area.left() + along * w, area.top() + across * h, w, h);
        const TBoundsF& m = shown[i]->Margins;
        const QRectF r = cell.adjusted(m.Left, m.Top, -m.Right, -m.Bottom);
        // Margins wider than the cell give a zero size rather than a negative one.
        shown[i]->Bounds = QRectF(r.topLeft(), QSizeF(std::max(0.0, r.width()), std::max(0.0, r.height())));
    }
}

} // namespace

QSizeF PictureSize(const TSceneNode& node, double scale)
{
    if (node.Kind() != TNodeKind::Picture)
        return {};
    // Uses a default state, so the size is the normal picture's.
    const TPictureChoice picture = ChoosePicture(node, TControlState{}, scale);
    // A bitmap scale of 2 turns a 48-pixel source into 24 logical units; a scale not above 0
    // counts as 1.
    const double imageScale = picture.Bitmap.Scale > 0 ? picture.Bitmap.Scale : 1;
    return QSizeF(std::min(picture.Source.width() / imageScale, 1e6), std::min(picture.Source.height() / imageScale, 1e6));
}

void Layout(TSceneNode& node, const QRectF& boundsRect, double scale)
{
    node.BoundsRect = boundsRect;
    // Sized for every child and indexed by child index, never resized, so the pointers in placed
    // stay valid; non-visual children leave unused slots.
    std::vector<TAlignItem> items(size_t(node.ChildCount()));
    std::vector<TAlignItem*> placed;
    for (int i = 0; i < node.ChildCount(); ++i) {
        TSceneNode& c = node.Child(i);
        if (!c.IsVisual())
            continue;
        TAlignItem& item = items[size_t(i)];
        const int align = c.EnumIndex("Align");
        // Out-of-range Align indices fall back to None.
        item.Align = align >= 0 && align <= int(TAlignLayout::FitRight) ? TAlignLayout(align) : TAlignLayout::None;
        item.Margins = c.Bounds("Margins");
        const TPointF pos = c.Value("Position").AsPoint();
        // Negative widths or heights read as 0.
        item.Bounds = QRectF(Finite(pos.X), Finite(pos.Y), std::max(0.0, c.Float("Width")), std::max(0.0, c.Float("Height")));
        if (c.Kind() == TNodeKind::Text && c.Boolean("AutoSize"))
            item.Bounds.setSize(AutoSizeOf(c));
        if (c.Kind() == TNodeKind::Picture && !(c.IsSet("Width") && c.IsSet("Height"))) {
            const QSizeF natural = PictureSize(c, scale);
            // Only the axes the style leaves unset take the picture's natural size; a set axis
            // gets 0.
            item.NaturalSize = QSizeF(c.IsSet("Width") ? 0 : natural.width(), c.IsSet("Height") ? 0 : natural.height());
        }
        item.FixedWidth = c.Float("FixedWidth");
        item.FixedHeight = c.Float("FixedHeight");
        // A glyph shows a picture of an image list, which no control here has: like a
        // glyph without a picture it hides itself and gives its place to its neighbours.
        item.Visible = c.Boolean("Visible") && !c.Source().Class().InheritsFrom("TGlyph");
        placed.push_back(&item);
    }
    const QRectF local(0, 0, boundsRect.width(), boundsRect.height());
    // Classes inheriting TGridLayout use the grid placement; all others use alignment within
    // Padding.
    if (node.Source().Class().InheritsFrom("TGridLayout"))
        GridItems(node, local, placed);
    else
        AlignItems(local, node.Bounds("Padding"), placed);
    // Recurses only after all siblings are placed; each child's bounds are in this node's local
    // coordinates.
    for (int i = 0; i < node.ChildCount(); ++i) {
        TSceneNode& c = node.Child(i);
        if (c.IsVisual())
            Layout(c, items[size_t(i)].Bounds, scale);
    }
}

// --- state

namespace {

// The value an animation sets on its parent's property, read as that property's kind.
bool AnimationValue(const TSceneNode& animation, bool stop, const TPropertyDef& target, const QString& part,
                    const TStyleValue& current, TStyleValue& out)
{
    const TStyleClass& c = animation.Source().Class();
    const char* which = stop ? "StopValue" : "StartValue";
    // Starts from the current value, so animating one part, such as Position.X, keeps the others.
    out = current;
    if (c.InheritsFrom("TFloatAnimation") || c.InheritsFrom("TFloatKeyAnimation")) {
        double v = 0;
        if (c.InheritsFrom("TFloatAnimation")) {
            v = animation.Float(which);
        } else {
            // A key animation uses its first key's Value for the start and its last key's for the
            // stop; with no keys it sets nothing.
            const auto& keys = animation.Source().GetItems("Keys");
            if (keys.empty())
                return false;
            v = (stop ? keys.back() : keys.front()).GetFloat("Value");
        }
        if (target.Kind == TValueKind::Float && part.isEmpty()) {
            out.SetNum(0, v);
            return true;
        }
        // Bounds parts map to components 0 to 3 in this order; part names are compared in lower
        // case.
        static const QStringList parts = {"left", "top", "right", "bottom"};
        const QString p = SysUtils::LowerCase(part);
        if (target.Kind == TValueKind::Position && (p == "x" || p == "y")) {
            out.SetNum(p == "x" ? 0 : 1, v);
            return true;
        }
        if (target.Kind == TValueKind::Bounds && parts.contains(p)) {
            out.SetNum(size_t(parts.indexOf(p)), v);
            return true;
        }
        return false;
    }
    if (c.InheritsFrom("TColorAnimation") && target.Kind == TValueKind::Color && part.isEmpty()) {
        // Colour and rect animations apply only to the whole property, never to a part.
        out.SetInt(animation.Value(which).Int());
        return true;
    }
    if (c.InheritsFrom("TRectAnimation") && target.Kind == TValueKind::Bounds && part.isEmpty()) {
        out.SetNum(animation.Value(which).Num());
        return true;
    }
    return false;
}

} // namespace

namespace {

std::function<double()>& ClockHolder()
{
    // Function-local static, so a clock set by SetAnimationClock persists; an empty function
    // selects the default timer.
    static std::function<double()> clock;
    return clock;
}

// The value a running animation shows at Fraction of its way from From to To.
TStyleValue Between(const TStyleValue& from, const TStyleValue& to, double fraction, TValueKind kind)
{
    // Kinds other than colour and numeric ones jump straight to the end value.
    TStyleValue v = to;
    if (kind == TValueKind::Color) {
        int64_t mixed = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            const double a = double((from.Int() >> shift) & 0xFF), b = double((to.Int() >> shift) & 0xFF);
            // Each byte of the low 32 bits is mixed on its own; a channel going from 0x00 to 0xFF
            // at 0.5 gives lround(127.5) = 128.
            mixed |= int64_t(std::lround(a + (b - a) * fraction)) << shift;
        }
        v.SetInt(mixed);
    } else if (kind == TValueKind::Float || kind == TValueKind::Position || kind == TValueKind::Bounds) {
        std::array<double, 4> n{};
        for (size_t i = 0; i < n.size(); ++i)
            n[i] = from.Num()[i] + (to.Num()[i] - from.Num()[i]) * fraction;
        v.SetNum(n);
    }
    return v;
}

} // namespace

double AnimationClock()
{
    if (const auto& clock = ClockHolder())
        return clock();
    // The timer starts on the first call, so default times count from then.
    static QElapsedTimer timer;
    if (!timer.isValid())
        timer.start();
    return timer.nsecsElapsed() / 1e9;
}

void SetAnimationClock(std::function<double()> clock) { ClockHolder() = std::move(clock); }

bool ApplyState(TSceneNode& node, const TControlState& outer, double now)
{
    bool running = false;
    // A node's own state replaces the outer one for the node and, being passed down, for its whole
    // subtree.
    const TControlState& state = node.OwnState() ? *node.OwnState() : outer;
    // Cleared each call, so an animation whose trigger no longer holds stops contributing, and
    // reads fall back to control-set or style values.
    node.FAnimated.clear();
    for (int i = 0; i < node.ChildCount(); ++i) {
        TSceneNode& c = node.Child(i);
        switch (c.Kind()) {
        case TNodeKind::Glow:
        case TNodeKind::InnerGlow:
        case TNodeKind::Shadow: {
            const QString trigger = c.String("Trigger");
            // An effect without a trigger follows its Enabled property.
            c.EffectOn = trigger.isEmpty() ? c.Boolean("Enabled") : state.Matches(trigger);
            break;
        }
        case TNodeKind::Animation: {
            const bool inverse = c.Boolean("Inverse");
            TSceneNode::TAnimationRun& run = c.Run;
            // Seen is set on the first timed call even when no trigger then holds, so only that
            // first call counts as shown at once.
            const bool first = !run.Seen && now >= 0;
            run.Seen = run.Seen || now >= 0;
            bool stop;
            // Trigger is tested before TriggerInverse; when neither holds, the animation adds
            // nothing and its run is left as it was.
            if (state.Matches(c.String("Trigger")))
                stop = !inverse;
            else if (state.Matches(c.String("TriggerInverse")))
                stop = inverse;
            else
                break;
            QString part;
            // PropertyName is resolved against the parent node's class; a sub-property such as X
            // comes back in part.
            const TPropertyDef* def = c.Has("PropertyName") ? node.Source().Class().ResolvePath(c.String("PropertyName"), part) : nullptr;
            TStyleValue value;
            // Earlier sibling animations may already have put a value for this property, so a
            // later one on another part builds on theirs.
            if (!def || !AnimationValue(c, stop, *def, part, node.Value(def->Name), value))
                break;
            if (now >= 0) {
                if (first) {
                    // A start this far back makes t huge, so the end value shows at once.
                    run.Start = -1e300; // shown at once
                } else if (!run.Known || run.Stop != stop) {
                    // When the end flips mid-run, the new run starts from the last value shown,
                    // not from the old end.
                    run.From = run.Known ? run.Last : node.Value(def->Name);
                    run.Start = now;
                }
                run.Known = true;
                run.Stop = stop;
                const double duration = c.Float("Duration");
                // Start 10, Delay 0.1, Duration 0.2 and now 10.2 give t = 0.5; a Duration not
                // above 0 means t = 1, the end.
                const double t = duration > 0 ? (now - run.Start - std::max(0.0, c.Float("Delay"))) / duration : 1;
                if (std::isfinite(t) && t < 1 - 1e-6) { // durations are single precision
                    // During the delay t is negative and is clamped to 0, so From shows.
                    value = Between(run.From, value, std::max(0.0, t), def->Kind);
                    running = true;
                }
                run.Last = value;
            }
            // Without a time the end value is stored directly and the run is not touched.
            Put(node.FAnimated, def, std::move(value));
            break;
        }
        default:
            break;
        }
    }
    for (int i = 0; i < node.ChildCount(); ++i)
        running = ApplyState(node.Child(i), state, now) || running;
    return running;
}

TSceneNode* HitTestNode(TSceneNode& node, const QPointF& point)
{
    // An invisible node hides its whole subtree from hits.
    if (!node.IsVisual() || !node.Boolean("Visible") || !node.BoundsRect.contains(point))
        return nullptr;
    // Children's BoundsRect lie in this node's local coordinates, so the point is shifted before
    // they are tested.
    const QPointF local = point - node.BoundsRect.topLeft();
    for (int i = node.ChildCount() - 1; i >= 0; --i)
        if (TSceneNode* hit = HitTestNode(node.Child(i), local))
            return hit;
    // A node with HitTest false passes hits outside its children through to its ancestors.
    return node.Boolean("HitTest") ? &node : nullptr;
}

QString ScaleSuffix(double scale)
{
    // 1.5 gives "15x", 2.5 gives "20x", and 1.2 gives "".
    if (scale >= 2.75)
        return QStringLiteral("30x");
    if (scale >= 1.75)
        return QStringLiteral("20x");
    if (scale >= 1.25)
        return QStringLiteral("15x");
    return {};
}
