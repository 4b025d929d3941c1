#include "inspector/desktop/PercentageDockTree.h"

#include "inspector/desktop/DesktopForm.h"
#include "rtl/SysUtils.h"

#include <QDataStream>
#include <QFontMetrics>
#include <QIODevice>
#include <algorithm>

namespace {
// Rounds a size up to a multiple of 4.
int AdjustSize(int Size) { return (Size + 3) / 4 * 4; }
constexpr int ButtonSize = 20;
constexpr int ButtonMargin = 4;
constexpr int VerticalButtonTop = 8;
constexpr uint32_t LayoutMagic = 0x50445431; // "PDT1"
constexpr int MaxLayoutZones = 1024;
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

int TPercentageDockTree::GrabberSizeFor(QWidget*) { return AdjustSize(QFontMetrics(CaptionFont()).height()); }

int TPercentageDockTree::GrabberSize() const
{
    if (FHideGrabbers && !FZones.empty())
        return 0;
    return GrabberSizeFor(FDockSite);
}

TRect TPercentageDockTree::CaptionRectOf(const TRect& Zone, int G, TDockCaptionOrientation Orientation)
{
    if (G == 0)
        return Zone;
    if (Orientation == TDockCaptionOrientation::dcoVertical)
        return TRect(Zone.Left + 1, Zone.Top, Zone.Left + G - 1, Zone.Bottom - 3);
    return TRect(Zone.Left + 1, Zone.Top, Zone.Right - 2, Zone.Top + G - 1);
}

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
        return Bounds(left, C.Top + VerticalButtonTop + 2 * size, size, size);
    }
    const int top = C.Top + (C.Height() - ButtonSize) / 2 + 1;
    return Bounds(C.Right - ButtonMargin - 2 * ButtonSize, top, ButtonSize, ButtonSize);
}

unsigned TPercentageDockTree::CaptionHitTest(const TRect& Caption, TPoint P, TDockCaptionOrientation Orientation)
{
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

TDockTreeInfo* TPercentageDockTree::Info(QWidget* Control) const
{
    for (const auto& z : FZones)
        if (z.Control == Control)
            return z.Info.get();
    return nullptr;
}

void TPercentageDockTree::InsertControl(QWidget* Control, int InsertAt)
{
    if (!Control || Info(Control))
        return;
    TZone z;
    z.Control = Control;
    z.Info = std::make_unique<TDockTreeInfo>();
    const auto pos = InsertAt < 0 || InsertAt > ControlCount() ? FZones.end() : FZones.begin() + InsertAt;
    FZones.insert(pos, std::move(z));
    Rebalance();
}

void TPercentageDockTree::RemoveControl(QWidget* Control)
{
    const auto it = std::find_if(FZones.begin(), FZones.end(), [Control](const TZone& z) { return z.Control == Control; });
    if (it == FZones.end())
        return;
    FZones.erase(it);
    Rebalance();
}

void TPercentageDockTree::Rebalance()
{
    // Every zone gets an equal share; the last takes the rounding rest.
    const int n = ControlCount();
    for (int i = 0; i < n; ++i)
        FZones[size_t(i)].Relative = i == n - 1 ? 10000 - (n - 1) * (10000 / n) : 10000 / n;
}

std::vector<TRect> TPercentageDockTree::ZoneRects() const
{
    std::vector<TRect> rects;
    if (!FDockSite)
        return rects;
    const QRect client = FDockSite->contentsRect();
    // Zones of the visible controls, stacked along the site, sizes relative to it.
    int total = 0;
    for (const auto& z : FZones)
        if (z.Control && !z.Control->isHidden())
            total += z.Relative;
    const bool stackVertically = FOrientation == TDockCaptionOrientation::dcoHorizontal;
    const int extent = stackVertically ? client.height() : client.width();
    int pos = stackVertically ? client.top() : client.left();
    int done = 0;
    for (const auto& z : FZones) {
        if (!z.Control || z.Control->isHidden()) {
            rects.push_back(TRect());
            continue;
        }
        done += z.Relative;
        const int end = (stackVertically ? client.top() : client.left()) +
            TIDEDesktopService::RelativeToActual(TIDEDesktopService::ActualToRelative(done, total), extent);
        rects.push_back(stackVertically ? TRect(client.left(), pos, client.left() + client.width(), end)
                                        : TRect(pos, client.top(), end, client.top() + client.height()));
        pos = end;
    }
    return rects;
}

void TPercentageDockTree::ResetBounds()
{
    const auto rects = ZoneRects();
    const int g = GrabberSize();
    for (size_t i = 0; i < FZones.size() && i < rects.size(); ++i)
        if (FZones[i].Control && !rects[i].IsEmpty())
            FZones[i].Control->setGeometry(AdjustedDockRect(rects[i], g, FOrientation).ToQRect());
}

void TPercentageDockTree::PaintDockFrame()
{
    const auto rects = ZoneRects();
    const int g = GrabberSize();
    for (size_t i = 0; i < FZones.size() && i < rects.size(); ++i)
        FZones[i].Info->SetCaptionRect(CaptionRectOf(rects[i], g, FOrientation));
    // The themed caption drawing needs the environment theme; without one nothing is drawn.
}

void TPercentageDockTree::InvalidateDockSite()
{
    ++FRepaintCount;
    if (FDockSite)
        FDockSite->update();
}

void TPercentageDockTree::MouseMove(TPoint P)
{
    for (auto& z : FZones) {
        TDockTreeInfo* info = z.Info.get();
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
    for (auto& z : FZones)
        if (z.Info->HotButton() != HTNOWHERE) {
            z.Info->SetHotButton(HTNOWHERE);
            InvalidateDockSite();
        }
}

QByteArray TPercentageDockTree::SaveToStream() const
{
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    s.setByteOrder(QDataStream::LittleEndian);
    s << LayoutMagic << quint8(FOrientation) << qint32(FZones.size());
    for (const auto& z : FZones)
        s << (z.Control ? z.Control->objectName() : QString()) << qint32(z.Relative);
    return bytes;
}

void TPercentageDockTree::LoadFromStream(const QByteArray& Data)
{
    QDataStream s(Data);
    s.setByteOrder(QDataStream::LittleEndian);
    quint32 magic = 0;
    quint8 orientation = 0;
    qint32 count = 0;
    s >> magic >> orientation >> count;
    if (s.status() != QDataStream::Ok || magic != LayoutMagic || orientation > 1 || count < 0 || count > MaxLayoutZones)
        throw EReadError("Invalid dock layout data");
    std::vector<std::pair<QString, int>> zones;
    for (int i = 0; i < count; ++i) {
        QString name;
        qint32 relative = 0;
        s >> name >> relative;
        if (s.status() != QDataStream::Ok || relative < 0 || relative > 10000)
            throw EReadError("Invalid dock layout data");
        zones.emplace_back(name, relative);
    }
    FOrientation = TDockCaptionOrientation(orientation);
    // Known controls take the saved order and sizes; the others keep theirs after them.
    std::vector<TZone> ordered;
    for (const auto& zone : zones) {
        const QString& name = zone.first;
        const int relative = zone.second;
        const auto it = std::find_if(FZones.begin(), FZones.end(),
                                     [&](const TZone& z) { return z.Control && z.Control->objectName() == name; });
        if (it == FZones.end())
            continue;
        it->Relative = relative;
        ordered.push_back(std::move(*it));
        FZones.erase(it);
    }
    for (auto& z : FZones)
        ordered.push_back(std::move(z));
    FZones = std::move(ordered);
    ResetBounds();
}
