// The dock manager of the desktop's dock sites: zones keep their sizes relative to the site,
// each zone has a caption area (the grabber) with close and pin buttons whose hot state
// follows the mouse; the layout is saved and loaded as bytes.
#pragma once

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

class TPercentageDockTree {
public:
    explicit TPercentageDockTree(QWidget* DockSite,
                                 TDockCaptionOrientation Orientation = TDockCaptionOrientation::dcoHorizontal);
    ~TPercentageDockTree();
    TPercentageDockTree(const TPercentageDockTree&) = delete;
    TPercentageDockTree& operator=(const TPercentageDockTree&) = delete;

    QWidget* DockSite() const { return FDockSite; }
    TDockCaptionOrientation Orientation() const { return FOrientation; }
    int BorderWidth() const { return FBorderWidth; }

    // The grabber size of the site: 0 for a dock panel with hidden grabbers and clients,
    // otherwise the caption font's line height rounded up to a multiple of 4.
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
    // Adds a control at InsertAt (-1: the end); a known control keeps its one info.
    void InsertControl(QWidget* Control, int InsertAt = -1);
    void RemoveControl(QWidget* Control);
    int ControlCount() const { return int(FZones.size()); }
    QWidget* Control(int Index) const { return FZones[size_t(Index)].Control; }
    TDockTreeInfo* Info(QWidget* Control) const;
    // Relative size of a zone, in 1/10000 of the site.
    int RelativeSize(int Index) const { return FZones[size_t(Index)].Relative; }

    // The zone rectangles of the visible controls within the site's client area.
    std::vector<TRect> ZoneRects() const;
    // Places the controls in their zones (below their captions).
    void ResetBounds();
    // Records each zone's caption rectangle, as painting does.
    void PaintDockFrame();

    void MouseMove(TPoint P);
    void MouseLeave();
    // Whether any caption is repainted because its hot button changed (test hook).
    int RepaintCount() const { return FRepaintCount; }

    // Layout bytes: orientation, count, then per zone its control's name and relative size.
    QByteArray SaveToStream() const;
    // Raises EReadError for damaged data; zones of unknown names are skipped.
    void LoadFromStream(const QByteArray& Data);

private:
    struct TZone {
        QPointer<QWidget> Control;
        int Relative = 0;
        std::unique_ptr<TDockTreeInfo> Info;
    };
    void Rebalance();
    void InvalidateDockSite();

    QWidget* FDockSite;
    TDockCaptionOrientation FOrientation;
    int FBorderWidth = 8;
    bool FHideGrabbers = false;
    std::vector<TZone> FZones;
    int FRepaintCount = 0;
};
