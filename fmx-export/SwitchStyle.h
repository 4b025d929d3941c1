// The switch style: one TBitmapSwitchObject naming, in one image, the track and thumb pictures
// of each state, optional caption pictures and a zoom track, with their scaled counterparts.
#pragma once

#include <QString>

struct ExportContext;
class TSeStyleObject;

// The parts are elements of Switch ("Frame", "FrameOn", "Thumb", "ThumbOn", the caption
// pictures, "Zoom", and on Android "Text"); each is optional. The focus glow falls back on the
// FocusEffect of the top-level "Switch". StyleName is written lower-cased; empty, Switch's name
// serves. Sets LookupName when "Frame" is a button element.
void AddSwitchStyle(ExportContext& context, TSeStyleObject* switchObject, const QString& styleName);
