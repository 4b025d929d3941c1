// The geometry of the object viewer: the five drag handles of the selected object, the mapping
// of work-area pixels to the root's coordinates, the resolution an object is drawn at, and the
// work-area widget that hands its paint and mouse events to the main window.
#pragma once

#include "rtl/Types.h"

#include <QWidget>
#include <cstdint>

class TSeStyleObject;
class TfrmMain;

enum class TGripKind : uint8_t { gkMove, gkTopLeft, gkTopRight, gkBottomLeft, gkBottomRight };
constexpr TGripKind AllGripKinds[] = {TGripKind::gkMove, TGripKind::gkTopLeft, TGripKind::gkTopRight,
                                      TGripKind::gkBottomLeft, TGripKind::gkBottomRight};

// The 6 x 6 handle of Kind for an object with Bounds; halves divide toward zero.
TRect GetGripRect(const TRect& Bounds, TGripKind Kind);
// A work-area position at Scale in root coordinates: each coordinate divided and rounded half
// to even.
TPoint ViewerPoint(int X, int Y, double Scale);
// Bounds after dragging the handle Kind by (Dx, Dy).
TRect DragGrip(TRect Bounds, TGripKind Kind, int Dx, int Dy);
// The part of a drag of the handle Kind by (Dx, Dy) that keeps the object within the picture
// limits (PictureSizeAllowed): all of it when it may; else each direction as far as it may go
// alone, both then shortened alike as far as they must. A drag away from the limits is never cut.
TPoint LimitedDragStep(const TRect& Bounds, TGripKind Kind, int Dx, int Dy);
// The object's own resolution from its name, else its nearest style-object owner's.
int GetEffectiveDPI(const TSeStyleObject* StyleObject);
// The cursor a press at this handle would drag with.
Qt::CursorShape GripCursor(TGripKind Kind);

// The paint box of the object viewer.
class TWorkArea : public QWidget {
public:
    TWorkArea(TfrmMain& Owner, QWidget* Parent);

protected:
    void paintEvent(QPaintEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;

private:
    TfrmMain& FOwner;
};
