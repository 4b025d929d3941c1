// Parameter objects: top-level style objects with fixed names ("Panel", "ScrollBar",
// "FormBackground", "Splitter", "ListBox", "CornerButton", "ArcDial") whose children carry
// FireMonkey values as text in their Params, for the properties a bitmap style has no
// counterpart for (gradients, grip and border colours, the panels' corner radius).
#pragma once

#include "fmx-export/ExportContext.h"

#include <QString>

class TSeStyleObject;

// A Params text that the style text takes as a colour (an identifier such as claRed or
// xFF4F4848): the text without surrounding blanks, else empty.
QString ParamsColorValue(const QString& params);
// A Params text that the style text takes as a number ("0.5", "-1", "2e1"): the text without
// surrounding blanks, else empty.
QString ParamsNumberValue(const QString& params);

// Fills Items with the points Color1, Color1Offset, Color2, ... of the parameter object (at
// most ColorItemCapacity) and answers their count. Reading stops at the first colour that is
// missing or not a colour, and at the first missing offset (that point is not counted); an
// offset that is not a number reads as "0".
int ReadGradientPoints(const TSeStyleObject* parameterObject, ColorItems& items);

// Reads every parameter object into the context (full mode, before anything is written).
void ReadParameterObjects(ExportContext& context);

// The items of a gradient that the caller opened with its "Fill.Gradient.Points = <" line:
// per point "        item", "        Color = ", "        Offset = ", closed by "       end",
// the last by "      end>".
void WriteGradientPoints(TStringList& lines, const ColorItems& items, int count);
