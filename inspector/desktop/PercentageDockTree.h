// The dock manager of the desktop's dock sites: zones keep their sizes relative to the site,
// each zone has a caption area (the grabber) with close and pin buttons whose hot state
// follows the mouse; the layout is saved and loaded as bytes.
#pragma once

#include "inspector/desktop/DesktopForm.h"
#include "rtl/Types.h"

#include <QByteArray>
#include <QFont>
#include <QHash>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <vector>

enum class TDockCaptionOrientation : uint8_t { dcoHorizontal, dcoVertical };

// The caption state of one docked control.
class TDockTreeInfo {
public:
    const TRect& CaptionRect() const { return FCaptionRect; }
    void SetCaptionRect(const TRect& R) { FCaptionRect = R; }
    // 0 none, 2 the close button, 3 the pin button.
    unsigned HotButton() const { return FHotButton; }
    void SetHotButton(unsigned V) { FHotButton = V; }

private:
    TRect FCaptionRect;
    unsigned FHotButton = 0;
};

constexpr unsigned HTNOWHERE = 0, HTCLOSE = 2, HTPIN = 3;

// How a split lays out its child zones: side by side (left to right) or stacked (top to bottom).
enum class TZoneSplit : uint8_t { zsHorizontal, zsVertical };

class TPercentageDockTree {
public:
    explicit TPercentageDockTree(QWidget* DockSite,
                                 TDockCaptionOrientation Orientation = TDockCaptionOrientation::dcoHorizontal);
    ~TPercentageDockTree();
    TPercentageDockTree(const TPercentageDockTree&) = delete;
    TPercentageDockTree& operator=(const TPercentageDockTree&) = delete;

    QWidget* DockSite() const { return FDockSite; }
    TDockCaptionOrientation Orientation() const { return FOrientation; }
    // The width of the splitter between two zones.
    int BorderWidth() const { return FBorderWidth; }

    // The grabber size of the site: 0 for a dock panel with hidden grabbers and clients,
    // otherwise the caption font's line height x 1.2 (rounded up), then rounded up to a
    // multiple of 4.
    int GrabberSize() const;
    static int GrabberSizeFor(QWidget* Site);
    // The caption font: "Segoe UI" 9, sizes of 11 or less made 12.
    static QFont CaptionFont();
    // Set on a dock panel site whose grabbers are hidden.
    void SetHideGrabbers(bool Value) { FHideGrabbers = Value; }

    // Zone arithmetic with grabber size G.
    static TRect CaptionRectOf(const TRect& Zone, int G, TDockCaptionOrientation Orientation);
    static TRect AdjustedDockRect(const TRect& Zone, int G, TDockCaptionOrientation Orientation);
    // The close and pin buttons of a caption.
    static TRect CloseButtonRect(const TRect& Caption, TDockCaptionOrientation Orientation);
    static TRect PinButtonRect(const TRect& Caption, TDockCaptionOrientation Orientation);
    // Which caption button P is over: HTCLOSE, HTPIN or HTNOWHERE.
    static unsigned CaptionHitTest(const TRect& Caption, TPoint P, TDockCaptionOrientation Orientation);

    void AdjustDockRect(QWidget* Control, TRect& ARect) const;
    // Adds a control beside DropControl on Side (alLeft, alRight: side by side; alTop,
    // alBottom: stacked). Without a known DropControl the control goes to that side of the
    // whole site; alNone and alClient stack it at the bottom. A known control keeps its one info.
    void InsertControl(QWidget* Control, QWidget* DropControl, TAlign Side);
    // Adds a control stacked before the control at InsertAt (-1: at the bottom of the site).
    void InsertControl(QWidget* Control, int InsertAt = -1);
    void RemoveControl(QWidget* Control);
    // NewControl (not yet in the tree) takes Old's zone: its place, split and share; Old leaves
    // the tree. False when Old has no zone.
    bool ReplaceControl(QWidget* Old, QWidget* NewControl);
    // The controls in layout order (left to right, top to bottom within each split).
    int ControlCount() const { return int(FLeaves.size()); }
    QWidget* Control(int Index) const;
    TDockTreeInfo* Info(QWidget* Control) const;
    // Share of a control's zone in its split, in 1/10000.
    int RelativeSize(int Index) const;
    // How the split that holds the control lays out its zones (zsVertical for a lone control).
    TZoneSplit SplitOf(QWidget* Control) const;

    // The zone rectangles of the controls (empty for hidden ones), in control order.
    std::vector<TRect> ZoneRects() const;
    // The zone under P (site coordinates): its control, nil when none.
    QWidget* ControlAt(TPoint P) const;
    // Places the controls in their zones (below their captions).
    void ResetBounds();
    // Records each zone's caption rectangle, as painting does.
    void PaintDockFrame();

    // Splitters: the bar between two neighbouring zones of a split.
    struct TSplitterHit {
        int Id = -1; // -1: none
        TZoneSplit Split = TZoneSplit::zsVertical;
        TRect Bar;
    };
    std::vector<TSplitterHit> Splitters() const;
    TSplitterHit SplitterAt(TPoint P) const;
    // Moves splitter Id so that its bar starts at Position (site coordinates, along the split);
    // each neighbouring zone keeps at least the grabber size plus 16 pixels.
    void MoveSplitter(int Id, int Position);

    void MouseMove(TPoint P);
    void MouseLeave();
    // Whether any caption is repainted because its hot button changed (test hook).
    int RepaintCount() const { return FRepaintCount; }

    // Layout bytes: orientation, then the zone tree (splits with their direction and
    // children, zones with their control's name), each node with its relative size.
    QByteArray SaveToStream() const;
    // Raises EReadError for damaged data; zones of unknown names are skipped, known controls
    // missing from the data keep a zone at the bottom.
    void LoadFromStream(const QByteArray& Data);

    struct TZone;

private:
    void RebuildLeaves();
    void InsertBeside(std::unique_ptr<TZone> Leaf, TZone* Target, TAlign Side);
    void LayoutZone(const TZone* Zone, const TRect& R, std::vector<std::pair<const TZone*, TRect>>& Out,
                    std::vector<TSplitterHit>* Bars) const;
    void InvalidateDockSite();

    QWidget* FDockSite;
    TDockCaptionOrientation FOrientation;
    int FBorderWidth = 8;
    bool FHideGrabbers = false;
    std::unique_ptr<TZone> FRoot;
    std::vector<TZone*> FLeaves;
    int FRepaintCount = 0;
};
