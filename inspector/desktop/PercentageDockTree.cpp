/*
 * Lays out docked controls in a tree of zones, where each split divides its rectangle among its
 * visible children by shares that sum to 10000, with FBorderWidth-wide bars between them.
 * Inserting, replacing and removing edit the tree, then RebuildLeaves refreshes FLeaves, the
 * depth-first list of raw leaf pointers that index-based accessors, ZoneRects and ResetBounds rely
 * on. LayoutZone is the single geometry routine, re-run by ZoneRects, Splitters and MoveSplitter
 * from the dock site's contents rect. Captions and their buttons come from each zone rectangle and
 * the grabber size. The tree can be saved to, and loaded from, a little-endian stream that matches
 * controls by object name.
 */
#include "inspector/desktop/PercentageDockTree.h"

#include "inspector/IDEThemeUtils.h"
#include "rtl/SysUtils.h"

#include <QDataStream>
#include <QFontMetrics>
#include <QIODevice>
#include <algorithm>
#include <cmath>

// A node of the zone tree: a zone holding one control, or a split of child zones.
struct TPercentageDockTree::TZone {
    TZone* Parent = nullptr;
    // Normalize keeps the shares of a split's children at a total of 10000, and the root is set
    // back to 10000.
    int Relative = 10000; // share in the parent split, 1/10000
    // Zone
    QPointer<QWidget> Control;
    // Caption state for a leaf. LoadFromStream moves it into the rebuilt leaf so it follows its
    // control.
    std::unique_ptr<TDockTreeInfo> Info;
    // Split
    TZoneSplit Split = TZoneSplit::zsVertical;
    // Each child's Parent points back to this zone; a zone with any children is a split, never a
    // leaf.
    std::vector<std::unique_ptr<TZone>> Children;

    bool IsLeaf() const { return Children.empty(); }
    // A split counts as visible when any leaf below it holds a live, shown control. A leaf whose
    // guarded pointer has become null is invisible.
    bool AnyVisible() const
    {
        if (IsLeaf())
            return Control && !Control->isHidden();
        return std::any_of(Children.begin(), Children.end(), [](const auto& c) { return c->AnyVisible(); });
    }
};

namespace {
constexpr int ButtonSize = 20;
constexpr int ButtonMargin = 4;
constexpr int VerticalButtonTop = 8;
constexpr uint32_t LayoutMagic = 0x50445432; // "PDT2"
// Caps for loaded data: MaxLayoutZones limits the total zone count and MaxLayoutDepth the nesting,
// bounding allocation and recursion on malformed input.
constexpr int MaxLayoutZones = 1024;
constexpr int MaxLayoutDepth = 64;
constexpr int MinZoneExtra = 16;

using TZone = TPercentageDockTree::TZone;

// Docking at the left or right places zones side by side, which is a horizontal split; top or
// bottom stacks them.
TZoneSplit SplitForSide(TAlign Side)
{
    return Side == TAlign::alLeft || Side == TAlign::alRight ? TZoneSplit::zsHorizontal : TZoneSplit::zsVertical;
}

bool SideFirst(TAlign Side) { return Side == TAlign::alLeft || Side == TAlign::alTop; }

// Shares of the children scaled to add up to 10000; the last takes the rounding rest.
void Normalize(TZone& Split)
{
    int64_t total = 0;
    for (const auto& c : Split.Children)
        total += std::max(c->Relative, 1);
    int done = 0;
    for (size_t i = 0; i < Split.Children.size(); ++i) {
        TZone& c = *Split.Children[i];
        // Shares below 1 count as 1. For example, shares 3000, 3000 and 3000 total 9000, so the
        // first two become 3333 each and the last takes 10000-6666 = 3334.
        c.Relative = i + 1 == Split.Children.size() ? 10000 - done
                                                    : int(int64_t(std::max(c.Relative, 1)) * 10000 / std::max<int64_t>(total, 1));
        done += c.Relative;
    }
}

void CollectLeaves(TZone* Zone, std::vector<TZone*>& Out)
{
    if (!Zone)
        return;
    if (Zone->IsLeaf()) {
        Out.push_back(Zone);
        return;
    }
    // Children are visited in order, so FLeaves runs left to right or top to bottom through the
    // tree.
    for (auto& c : Zone->Children)
        CollectLeaves(c.get(), Out);
}

} // namespace

TPercentageDockTree::TPercentageDockTree(QWidget* DockSite, TDockCaptionOrientation Orientation)
    : FDockSite(DockSite), FOrientation(Orientation)
{
}

TPercentageDockTree::~TPercentageDockTree() = default;

QFont TPercentageDockTree::CaptionFont()
{
    QFont f("Segoe UI");
    f.setPointSize(9);
    if (f.pointSize() <= 11)
        f.setPointSize(12);
    return f;
}

// The argument is ignored; the size is the caption font's height passed through the theme metrics.
int TPercentageDockTree::GrabberSizeFor(QWidget*)
{
    TFont font;
    font.SetName(CaptionFont().family());
    font.SetSize(CaptionFont().pointSize());
    return TIDEThemeMetrics::AdjustSize(TIDEFontUtilsService::CalcFontHeightSize(font, false));
}

int TPercentageDockTree::GrabberSize() const
{
    // Grabbers are hidden only when requested and a tree exists, so an empty site still reports
    // the full grabber size.
    if (FHideGrabbers && FRoot)
        return 0;
    return GrabberSizeFor(FDockSite);
}

// A G of 0 means there is no caption and the whole zone is returned. A vertical caption is a strip
// G-2 wide at the zone's left edge. A horizontal one is G-1 tall at the top, inset 1 on the left
// and 2 on the right.
TRect TPercentageDockTree::CaptionRectOf(const TRect& Zone, int G, TDockCaptionOrientation Orientation)
{
    if (G == 0)
        return Zone;
    if (Orientation == TDockCaptionOrientation::dcoVertical)
        return TRect(Zone.Left + 1, Zone.Top, Zone.Left + G - 1, Zone.Bottom - 3);
    return TRect(Zone.Left + 1, Zone.Top, Zone.Right - 2, Zone.Top + G - 1);
}

// The control's area is the zone minus the caption strip, taken from the same side that
// CaptionRectOf uses.
TRect TPercentageDockTree::AdjustedDockRect(const TRect& Zone, int G, TDockCaptionOrientation Orientation)
{
    TRect r = Zone;
    if (G > 0) {
        if (Orientation == TDockCaptionOrientation::dcoVertical)
            r.Left += G;
        else
            r.Top += G;
    }
    return r;
}

TRect TPercentageDockTree::CloseButtonRect(const TRect& C, TDockCaptionOrientation Orientation)
{
    if (Orientation == TDockCaptionOrientation::dcoVertical) {
        // Vertical case: a square 8 pixels narrower than the caption, centred across it and 8
        // below its top. Horizontal case: a 20-pixel square 4 pixels from the right edge, centred
        // vertically and shifted down 1.
        const int size = C.Width() - 8;
        const int left = C.Left + (C.Width() - size) / 2;
        return Bounds(left, C.Top + VerticalButtonTop, size, size);
    }
    const int top = C.Top + (C.Height() - ButtonSize) / 2 + 1;
    return Bounds(C.Right - ButtonMargin - ButtonSize, top, ButtonSize, ButtonSize);
}

TRect TPercentageDockTree::PinButtonRect(const TRect& C, TDockCaptionOrientation Orientation)
{
    if (Orientation == TDockCaptionOrientation::dcoVertical) {
        const int size = C.Width() - 8;
        const int left = C.Left + (C.Width() - size) / 2;
        // A vertical pin sits two button sizes below the close button's top, leaving a one-size
        // gap. A horizontal pin sits directly left of the close button.
        return Bounds(left, C.Top + VerticalButtonTop + 2 * size, size, size);
    }
    const int top = C.Top + (C.Height() - ButtonSize) / 2 + 1;
    return Bounds(C.Right - ButtonMargin - 2 * ButtonSize, top, ButtonSize, ButtonSize);
}

unsigned TPercentageDockTree::CaptionHitTest(const TRect& Caption, TPoint P, TDockCaptionOrientation Orientation)
{
    // Close is tested first, so it wins wherever the two rectangles overlap.
    if (CloseButtonRect(Caption, Orientation).Contains(P))
        return HTCLOSE;
    if (PinButtonRect(Caption, Orientation).Contains(P))
        return HTPIN;
    return HTNOWHERE;
}

void TPercentageDockTree::AdjustDockRect(QWidget*, TRect& ARect) const
{
    ARect = AdjustedDockRect(ARect, GrabberSize(), FOrientation);
}

// ---------------------------------------------------------------------------------------
// Zone tree

void TPercentageDockTree::RebuildLeaves()
{
    FLeaves.clear();
    CollectLeaves(FRoot.get(), FLeaves);
}

// Indexes FLeaves with no range check.
QWidget* TPercentageDockTree::Control(int Index) const { return FLeaves[size_t(Index)]->Control; }

TDockTreeInfo* TPercentageDockTree::Info(QWidget* Control) const
{
    for (const TZone* z : FLeaves)
        if (z->Control == Control)
            return z->Info.get();
    return nullptr;
}

// Returns the leaf's share within its own parent split, not its share of the whole site.
int TPercentageDockTree::RelativeSize(int Index) const { return FLeaves[size_t(Index)]->Relative; }

// Returns the direction of the split that holds Control; a root leaf or an unknown control answers
// zsVertical.
TZoneSplit TPercentageDockTree::SplitOf(QWidget* Control) const
{
    for (const TZone* z : FLeaves)
        if (z->Control == Control)
            return z->Parent ? z->Parent->Split : TZoneSplit::zsVertical;
    return TZoneSplit::zsVertical;
}

void TPercentageDockTree::InsertBeside(std::unique_ptr<TZone> Leaf, TZone* Target, TAlign Side)
{
    const TZoneSplit split = SplitForSide(Side);
    const bool first = SideFirst(Side);
    TZone* parent = Target->Parent;
    if (parent && parent->Split == split) {
        // A neighbour in the same split: the new zone takes half of the target's share.
        auto& kids = parent->Children;
        const auto at = std::find_if(kids.begin(), kids.end(), [Target](const auto& c) { return c.get() == Target; });
        // For example, a target of 5000 keeps 2500 and the new zone gets 2500, always at least 1;
        // Normalize then rescales the whole parent.
        const int half = Target->Relative / 2;
        Target->Relative -= half;
        Leaf->Relative = std::max(half, 1);
        Leaf->Parent = parent;
        kids.insert(first ? at : at + 1, std::move(Leaf));
        Normalize(*parent);
        return;
    }
    if (!parent && !Target->IsLeaf() && Target->Split == split) {
        // At an edge of the whole site along its split: an equal share among the zones there.
        Leaf->Relative = 10000 / int(Target->Children.size() + 1);
        for (auto& c : Target->Children)
            c->Relative = c->Relative * int(Target->Children.size()) / int(Target->Children.size() + 1);
        Leaf->Parent = Target;
        Target->Children.insert(first ? Target->Children.begin() : Target->Children.end(), std::move(Leaf));
        Normalize(*Target);
        return;
    }
    // A new split takes the target's place and holds the target and the new zone, halves each.
    auto node = std::make_unique<TZone>();
    node->Split = split;
    node->Relative = Target->Relative;
    node->Parent = parent;
    std::unique_ptr<TZone> old;
    if (parent) {
        auto& kids = parent->Children;
        const auto at = std::find_if(kids.begin(), kids.end(), [Target](const auto& c) { return c.get() == Target; });
        // The target is moved out of its slot and the new split is put in its place. raw keeps the
        // split's address because node is emptied by the move.
        old = std::move(*at);
        TZone* raw = node.get();
        *at = std::move(node);
        node.reset();
        old->Parent = raw;
        old->Relative = 5000;
        Leaf->Parent = raw;
        Leaf->Relative = 5000;
        raw->Children.push_back(std::move(old));
        raw->Children.insert(first ? raw->Children.begin() : raw->Children.end(), std::move(Leaf));
        return;
    }
    // With no parent, the target is the root, so the new split becomes the root with the full
    // share.
    old = std::move(FRoot);
    old->Parent = node.get();
    old->Relative = 5000;
    Leaf->Parent = node.get();
    Leaf->Relative = 5000;
    node->Relative = 10000;
    node->Children.push_back(std::move(old));
    node->Children.insert(first ? node->Children.begin() : node->Children.end(), std::move(Leaf));
    FRoot = std::move(node);
}

void TPercentageDockTree::InsertControl(QWidget* Control, QWidget* DropControl, TAlign Side)
{
    // A null control, or one that is already docked, is ignored, so no control ever holds two
    // zones.
    if (!Control || Info(Control))
        return;
    auto leaf = std::make_unique<TZone>();
    leaf->Control = Control;
    leaf->Info = std::make_unique<TDockTreeInfo>();
    // Any side other than left, right or top is treated as bottom.
    if (Side != TAlign::alLeft && Side != TAlign::alRight && Side != TAlign::alTop)
        Side = TAlign::alBottom;
    if (!FRoot) {
        FRoot = std::move(leaf);
    } else {
        TZone* target = FRoot.get();
        // Without a matching DropControl the root is the target, so the new zone lands along that
        // edge of the whole site.
        for (TZone* z : FLeaves)
            if (DropControl && z->Control == DropControl)
                target = z;
        InsertBeside(std::move(leaf), target, Side);
    }
    RebuildLeaves();
}

void TPercentageDockTree::InsertControl(QWidget* Control, int InsertAt)
{
    // A valid index inserts above that control; any other index appends at the bottom of the site.
    if (InsertAt >= 0 && InsertAt < ControlCount())
        InsertControl(Control, this->Control(InsertAt), TAlign::alTop);
    else
        InsertControl(Control, nullptr, TAlign::alBottom);
}

bool TPercentageDockTree::ReplaceControl(QWidget* Old, QWidget* NewControl)
{
    // Refuses a null control, replacing a control with itself, or a control already docked
    // elsewhere. The leaf keeps its share, but its caption state starts fresh.
    if (!NewControl || Old == NewControl || Info(NewControl))
        return false;
    for (TZone* z : FLeaves)
        if (z->Control == Old) {
            z->Control = NewControl;
            z->Info = std::make_unique<TDockTreeInfo>();
            return true;
        }
    return false;
}

void TPercentageDockTree::RemoveControl(QWidget* Control)
{
    const auto it = std::find_if(FLeaves.begin(), FLeaves.end(), [Control](const TZone* z) { return z->Control == Control; });
    if (it == FLeaves.end())
        return;
    TZone* leaf = *it;
    TZone* parent = leaf->Parent;
    // The removed leaf was the root, so the tree becomes empty.
    if (!parent) {
        FRoot.reset();
        RebuildLeaves();
        return;
    }
    auto& kids = parent->Children;
    kids.erase(std::find_if(kids.begin(), kids.end(), [leaf](const auto& c) { return c.get() == leaf; }));
    if (kids.size() == 1) {
        // A split left with one zone gives way to it.
        std::unique_ptr<TZone> only = std::move(kids.front());
        only->Relative = parent->Relative;
        TZone* grand = parent->Parent;
        only->Parent = grand;
        if (!grand) {
            FRoot = std::move(only);
        } else {
            auto& gk = grand->Children;
            const auto at = std::find_if(gk.begin(), gk.end(), [parent](const auto& c) { return c.get() == parent; });
            if (!only->IsLeaf() && only->Split == grand->Split) {
                // Same direction as the grandparent: its zones join the grandparent's.
                std::vector<std::unique_ptr<TZone>> moved = std::move(only->Children);
                const int share = only->Relative;
                for (auto& m : moved) {
                    m->Parent = grand;
                    // For example, a split with share 4000 in the grandparent whose children hold
                    // 5000 each gives them 2000 each there, before Normalize.
                    m->Relative = int(int64_t(m->Relative) * share / 10000);
                }
                // erase returns the position just after the removed split, so the moved zones take
                // its place in their original order.
                const auto pos = gk.erase(at);
                gk.insert(pos, std::make_move_iterator(moved.begin()), std::make_move_iterator(moved.end()));
                Normalize(*grand);
            } else {
                *at = std::move(only);
            }
        }
    } else {
        // Several siblings remain, and their shares are rescaled to fill the gap.
        Normalize(*parent);
    }
    RebuildLeaves();
}

void TPercentageDockTree::LayoutZone(const TZone* Zone, const TRect& R,
                                     std::vector<std::pair<const TZone*, TRect>>& Out,
                                     std::vector<TSplitterHit>* Bars) const
{
    if (Zone->IsLeaf()) {
        Out.emplace_back(Zone, R);
        return;
    }
    std::vector<const TZone*> shown;
    int total = 0;
    for (const auto& c : Zone->Children)
        if (c->AnyVisible()) {
            shown.push_back(c.get());
            // Only visible children take space or count toward total, so the shares of hidden
            // zones are spread over the rest.
            total += c->Relative;
        }
    const bool across = Zone->Split == TZoneSplit::zsHorizontal;
    const int start = across ? R.Left : R.Top;
    const int extent = across ? R.Width() : R.Height();
    const int bars = int(shown.size()) - 1;
    // The room left for zones after the bars, never negative.
    const int room = std::max(0, extent - std::max(bars, 0) * FBorderWidth);
    int done = 0, pos = start;
    for (size_t i = 0; i < shown.size(); ++i) {
        done += shown[i]->Relative;
        // Each end comes from the running share sum rather than from each child alone, so rounding
        // does not build up. The last child ends at start + bars*FBorderWidth + room, which is the
        // full extent; for example, with two children, border 4 and room 600, it ends at 604.
        const int end = start + int(i) * FBorderWidth +
            (i + 1 == shown.size() ? room : TIDEDesktopService::RelativeToActual(TIDEDesktopService::ActualToRelative(done, std::max(total, 1)), room));
        const TRect r = across ? TRect(pos, R.Top, end, R.Bottom) : TRect(R.Left, pos, R.Right, end);
        LayoutZone(shown[i], r, Out, Bars);
        if (Bars && i + 1 < shown.size()) {
            TSplitterHit bar;
            // Id: the index of the zone before the bar among its split's children, with the split.
            bar.Split = Zone->Split;
            bar.Bar = across ? TRect(end, R.Top, end + FBorderWidth, R.Bottom) : TRect(R.Left, end, R.Right, end + FBorderWidth);
            // Ids are numbered in emission order, with a child's inner bars before the bar after
            // it. MoveSplitter's Finder counts bars in the same order.
            bar.Id = int(Bars->size());
            Bars->push_back(bar);
        }
        pos = end + FBorderWidth;
    }
    // Hidden zones get empty rectangles.
    for (const auto& c : Zone->Children)
        if (!c->AnyVisible())
            LayoutZone(c.get(), TRect(), Out, nullptr);
}

std::vector<TRect> TPercentageDockTree::ZoneRects() const
{
    // Holds one rectangle per FLeaves entry, in the same order. The entries stay empty with no
    // site, no tree, or an invisible tree.
    std::vector<TRect> rects(FLeaves.size());
    if (!FDockSite || !FRoot)
        return rects;
    std::vector<std::pair<const TZone*, TRect>> out;
    if (FRoot->AnyVisible())
        LayoutZone(FRoot.get(), TRect::FromQRect(FDockSite->contentsRect()), out, nullptr);
    for (const auto& [zone, r] : out)
        for (size_t i = 0; i < FLeaves.size(); ++i)
            if (FLeaves[i] == zone)
                rects[i] = zone->Control && !zone->Control->isHidden() ? r : TRect();
    return rects;
}

QWidget* TPercentageDockTree::ControlAt(TPoint P) const
{
    const auto rects = ZoneRects();
    for (size_t i = 0; i < rects.size(); ++i)
        if (!rects[i].IsEmpty() && rects[i].Contains(P))
            return FLeaves[i]->Control;
    return nullptr;
}

std::vector<TPercentageDockTree::TSplitterHit> TPercentageDockTree::Splitters() const
{
    std::vector<TSplitterHit> bars;
    if (!FDockSite || !FRoot || !FRoot->AnyVisible())
        return bars;
    std::vector<std::pair<const TZone*, TRect>> out;
    LayoutZone(FRoot.get(), TRect::FromQRect(FDockSite->contentsRect()), out, &bars);
    return bars;
}

TPercentageDockTree::TSplitterHit TPercentageDockTree::SplitterAt(TPoint P) const
{
    for (const TSplitterHit& b : Splitters())
        if (b.Bar.Contains(P))
            return b;
    // A default-constructed hit means there is no bar at P.
    return {};
}

void TPercentageDockTree::MoveSplitter(int Id, int Position)
{
    // Walks the layout again to find the split and the two zones around bar Id.
    struct Finder {
        int Wanted = -1;
        int Seen = 0;
        TZone* Before = nullptr;
        TZone* After = nullptr;
        TRect BeforeRect, AfterRect;
        void Walk(TZone* Zone, const TRect& R, const std::vector<std::pair<const TZone*, TRect>>& Rects)
        {
            // Leaves have no bars, and once Before is found every level of the walk stops.
            if (Zone->IsLeaf() || Before)
                return;
            std::vector<TZone*> shown;
            for (auto& c : Zone->Children)
                if (c->AnyVisible())
                    shown.push_back(c.get());
            for (size_t i = 0; i < shown.size(); ++i) {
                Walk(shown[i], RectOf(shown[i], Rects), Rects);
                if (Before)
                    return;
                // Seen counts bars in the same order LayoutZone emits them.
                if (i + 1 < shown.size() && Seen++ == Wanted) {
                    Before = shown[i];
                    After = shown[i + 1];
                    BeforeRect = RectOf(Before, Rects);
                    AfterRect = RectOf(After, Rects);
                    return;
                }
            }
            (void)R;
        }
        // The bounding rectangle of a zone's visible controls.
        static TRect RectOf(const TZone* Zone, const std::vector<std::pair<const TZone*, TRect>>& Rects)
        {
            std::vector<TZone*> leaves;
            CollectLeaves(const_cast<TZone*>(Zone), leaves);
            TRect u;
            bool any = false;
            for (const auto& [z, r] : Rects)
                if (std::find(leaves.begin(), leaves.end(), z) != leaves.end() && !r.IsEmpty()) {
                    u = any ? TRect(std::min(u.Left, r.Left), std::min(u.Top, r.Top), std::max(u.Right, r.Right),
                                    std::max(u.Bottom, r.Bottom))
                            : r;
                    any = true;
                }
            return u;
        }
    };
    if (!FDockSite || !FRoot)
        return;
    std::vector<std::pair<const TZone*, TRect>> out;
    LayoutZone(FRoot.get(), TRect::FromQRect(FDockSite->contentsRect()), out, nullptr);
    Finder f;
    f.Wanted = Id;
    f.Walk(FRoot.get(), TRect(), out);
    // Both zones must share a parent for their shares to be traded.
    if (!f.Before || !f.After || f.Before->Parent != f.After->Parent)
        return;
    const bool across = f.Before->Parent->Split == TZoneSplit::zsHorizontal;
    const int lo = across ? f.BeforeRect.Left : f.BeforeRect.Top;
    const int hi = across ? f.AfterRect.Right : f.AfterRect.Bottom;
    // Each side keeps at least the grabber size plus 16 pixels; a pair too small for that is left
    // unchanged.
    const int minimum = GrabberSize() + MinZoneExtra;
    if (hi - lo - FBorderWidth < 2 * minimum)
        return;
    // For example, with lo 0, hi 404, border 4 and minimum 36, Position is clamped into 36..364.
    const int at = std::clamp(Position, lo + minimum, hi - FBorderWidth - minimum);
    // Only the pair's combined share is redistributed, so the other siblings keep their sizes.
    const int pair = f.Before->Relative + f.After->Relative;
    const int beforeShare = TIDEDesktopService::RelativeToActual(
        TIDEDesktopService::ActualToRelative(at - lo, hi - lo - FBorderWidth), pair);
    // Each side keeps a share of at least 1.
    f.Before->Relative = std::clamp(beforeShare, 1, pair - 1);
    f.After->Relative = pair - f.Before->Relative;
    ResetBounds();
    InvalidateDockSite();
}

void TPercentageDockTree::ResetBounds()
{
    const auto rects = ZoneRects();
    const int g = GrabberSize();
    // Controls with empty rectangles are not moved, so hidden ones keep their last geometry.
    for (size_t i = 0; i < FLeaves.size() && i < rects.size(); ++i)
        if (FLeaves[i]->Control && !rects[i].IsEmpty())
            FLeaves[i]->Control->setGeometry(AdjustedDockRect(rects[i], g, FOrientation).ToQRect());
}

void TPercentageDockTree::PaintDockFrame()
{
    const auto rects = ZoneRects();
    const int g = GrabberSize();
    for (size_t i = 0; i < FLeaves.size() && i < rects.size(); ++i)
        FLeaves[i]->Info->SetCaptionRect(rects[i].IsEmpty() ? TRect() : CaptionRectOf(rects[i], g, FOrientation));
    // The themed caption drawing needs the environment theme; without one nothing is drawn.
}

void TPercentageDockTree::InvalidateDockSite()
{
    // Counts repaint requests even when there is no dock site.
    ++FRepaintCount;
    if (FDockSite)
        FDockSite->update();
}

void TPercentageDockTree::MouseMove(TPoint P)
{
    // Leaves are scanned in order. The first caption containing P has its hot button updated and
    // the scan stops there, so earlier leaves lose their hot state and later ones are not visited.
    for (TZone* z : FLeaves) {
        TDockTreeInfo* info = z->Info.get();
        if (info->CaptionRect().Contains(P)) {
            const unsigned hot = CaptionHitTest(info->CaptionRect(), P, FOrientation);
            if (hot != info->HotButton()) {
                info->SetHotButton(hot);
                InvalidateDockSite();
            }
            return;
        }
        if (info->HotButton() != HTNOWHERE) {
            info->SetHotButton(HTNOWHERE);
            InvalidateDockSite();
        }
    }
}

void TPercentageDockTree::MouseLeave()
{
    // Repaints once for each leaf whose hot button was cleared.
    for (TZone* z : FLeaves)
        if (z->Info->HotButton() != HTNOWHERE) {
            z->Info->SetHotButton(HTNOWHERE);
            InvalidateDockSite();
        }
}

// ---------------------------------------------------------------------------------------
// Layout bytes

namespace {

void WriteZone(QDataStream& s, const TZone& z)
{
    // Writes in preorder: a kind byte (0 leaf, 1 split) and the share, then either a leaf's object
    // name or a split's direction, child count and children. A leaf whose control is gone writes
    // an empty name.
    s << quint8(z.IsLeaf() ? 0 : 1) << qint32(z.Relative);
    if (z.IsLeaf()) {
        s << (z.Control ? z.Control->objectName() : QString());
        return;
    }
    s << quint8(z.Split) << qint32(z.Children.size());
    for (const auto& c : z.Children)
        WriteZone(s, *c);
}

// A zone of the data: a control name or a split.
struct TSavedZone {
    int Relative = 0;
    bool Leaf = true;
    QString Name;
    TZoneSplit Split = TZoneSplit::zsVertical;
    std::vector<TSavedZone> Children;
};

void ReadZone(QDataStream& s, TSavedZone& z, int Depth, int& Count)
{
    quint8 kind = 0;
    qint32 relative = 0;
    s >> kind >> relative;
    // Count is shared across the whole read, so it limits the total number of zones, while Depth
    // limits nesting. A truncated stream sets the status to non-Ok and fails here.
    if (s.status() != QDataStream::Ok || kind > 1 || relative < 0 || relative > 10000 || Depth > MaxLayoutDepth ||
        ++Count > MaxLayoutZones)
        throw EReadError("Invalid dock layout data");
    z.Relative = relative;
    z.Leaf = kind == 0;
    if (z.Leaf) {
        s >> z.Name;
        if (s.status() != QDataStream::Ok)
            throw EReadError("Invalid dock layout data");
        return;
    }
    quint8 split = 0;
    qint32 count = 0;
    s >> split >> count;
    if (s.status() != QDataStream::Ok || split > 1 || count < 0 || count > MaxLayoutZones)
        throw EReadError("Invalid dock layout data");
    z.Split = TZoneSplit(split);
    // count was already checked against MaxLayoutZones, so this resize is bounded.
    z.Children.resize(size_t(count));
    for (TSavedZone& c : z.Children)
        ReadZone(s, c, Depth + 1, Count);
}

// Builds the zone tree of the data from the known zones (taken out of Known by name).
std::unique_ptr<TZone> BuildZone(const TSavedZone& Saved, std::vector<std::unique_ptr<TZone>>& Known)
{
    if (Saved.Leaf) {
        // A matched zone is taken out of Known, so a name that appears twice in the data is placed
        // only once, and names with no control give no zone.
        const auto it = std::find_if(Known.begin(), Known.end(), [&](const auto& z) {
            return z && z->Control && z->Control->objectName() == Saved.Name;
        });
        if (it == Known.end())
            return nullptr;
        std::unique_ptr<TZone> z = std::move(*it);
        Known.erase(it);
        z->Relative = Saved.Relative;
        return z;
    }
    auto node = std::make_unique<TZone>();
    node->Split = Saved.Split;
    node->Relative = Saved.Relative;
    for (const TSavedZone& c : Saved.Children)
        if (auto child = BuildZone(c, Known)) {
            child->Parent = node.get();
            node->Children.push_back(std::move(child));
        }
    // A split with no surviving children disappears. A split with one survivor is replaced by that
    // child, which takes the split's share.
    if (node->Children.empty())
        return nullptr;
    if (node->Children.size() == 1) {
        std::unique_ptr<TZone> only = std::move(node->Children.front());
        only->Relative = node->Relative;
        return only;
    }
    Normalize(*node);
    return node;
}

} // namespace

QByteArray TPercentageDockTree::SaveToStream() const
{
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    s.setByteOrder(QDataStream::LittleEndian);
    // The header is the magic number, an orientation byte and a has-root byte, followed by the
    // tree in WriteZone's order.
    s << LayoutMagic << quint8(FOrientation) << quint8(FRoot ? 1 : 0);
    if (FRoot)
        WriteZone(s, *FRoot);
    return bytes;
}

void TPercentageDockTree::LoadFromStream(const QByteArray& Data)
{
    QDataStream s(Data);
    s.setByteOrder(QDataStream::LittleEndian);
    quint32 magic = 0;
    quint8 orientation = 0, hasRoot = 0;
    s >> magic >> orientation >> hasRoot;
    // The whole stream is read and checked before anything changes, so bad data throws and leaves
    // the current tree untouched.
    if (s.status() != QDataStream::Ok || magic != LayoutMagic || orientation > 1 || hasRoot > 1)
        throw EReadError("Invalid dock layout data");
    TSavedZone saved;
    int count = 0;
    if (hasRoot)
        ReadZone(s, saved, 0, count);
    FOrientation = TDockCaptionOrientation(orientation);
    // The current zones, detached from their splits.
    std::vector<std::unique_ptr<TZone>> known;
    // New detached leaves take the controls and their Info before the old tree is freed. FLeaves
    // is then cleared because its pointers go with the old tree.
    for (TZone* leaf : FLeaves) {
        auto z = std::make_unique<TZone>();
        z->Control = leaf->Control;
        z->Info = std::move(leaf->Info);
        known.push_back(std::move(z));
    }
    FRoot.reset();
    FLeaves.clear();
    // Saved shares apply inside the tree; the root is set back to the full share with no parent.
    std::unique_ptr<TZone> root = hasRoot ? BuildZone(saved, known) : nullptr;
    if (root) {
        root->Parent = nullptr;
        root->Relative = 10000;
    }
    FRoot = std::move(root);
    RebuildLeaves();
    // Controls the data does not name keep a zone at the bottom.
    for (auto& z : known) {
        if (!FRoot) {
            z->Relative = 10000;
            FRoot = std::move(z);
        } else {
            // Each leftover goes along the bottom of the site. If the root is a vertical split the
            // leftover joins it with an equal share; otherwise a new split pairs it with the root.
            InsertBeside(std::move(z), FRoot.get(), TAlign::alBottom);
        }
        RebuildLeaves();
    }
    // Applies the loaded layout to the controls' geometry at once.
    ResetBounds();
}
