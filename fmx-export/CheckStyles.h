// Check boxes and radio buttons (a check mark with unchecked and checked pictures and an
// optional text) and active labels (a text whose colour follows the mouse and the pressed state).
#pragma once

#include <QString>

struct ExportContext;
class TSeStyleObject;
class TSeTextObject;

// Colours of the normal, hot and pressed fonts; StyleName empty: the text element's name.
void AddActiveLabelStyle(ExportContext& context, TSeTextObject* text, const QString& styleName);

// The style named after the check object: the check mark from its button element "Unchecked"
// (nothing at all without one), the checked pictures from "Checked" as active rectangles, the
// text from a text element "Text" with the glow of "TextGlow". Mobile styles have no focused
// pictures. Sets LookupName to the image of "Unchecked".
void AddCheckStyle(ExportContext& context, TSeStyleObject* check);
