// Panel, track bar and progress bar styles: picture-based controls whose parts are elements
// of one style object.
#pragma once

#include <QString>
#include <cstdint>

struct ExportContext;
class TBitmap;
class TSeStyleObject;
class TSeBitmapObject;

// A panel or tool bar background: one nine-slice picture of Frame, tinted when a "Tint"
// element lies beside it. StyleName is written lower-cased; empty, Frame's name serves.
void AddPanelStyle(ExportContext& context, TSeBitmapObject* frame, const QString& styleName);

// A track bar from the elements of Track: horizontal and vertical tracks with their highlight
// and a background inset by the transparent ends of the track picture, two thumbs, and the
// thumb button styles they look up ("hthumbbarstyle" and "vthumbbarstyle", or with IsCustom
// StyleName followed by "hthumbbar" and "vthumbbar").
void AddTrackBarStyle(ExportContext& context, TSeStyleObject* track, const QString& styleName, bool isCustom);

// A progress bar from the elements of Bar: the track picture ("Frame", and "FrameVert" for a
// separate vertical track) and the indicators "BarHorz" and "BarVert" that grow along it.
void AddProgressBarStyle(ExportContext& context, TSeStyleObject* bar, const QString& styleName);

// The 32-bit pixel at column X of row Y (from the top); 0 outside the image.
uint32_t GetBitmapPixel(const TBitmap& bitmap, int32_t x, int32_t y);
