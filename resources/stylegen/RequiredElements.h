// The elements a built-in style must hold: every path that the FireMonkey export, its
// generators and the designer's colour sampling, font previews and VCL test look up, with the
// class they need and the looks for which the style must supply them. The generator builds
// its styles to it; the contract test checks every built-in style against it.
#pragma once

#include "stylegen/StyleManifest.h"

#include <QString>
#include <vector>

class TSeStyleObject;
class TSeStyleSource;

namespace builtin {

// The least class an element must have (a class derived from it qualifies).
enum class ElementClass : uint8_t { Any, BitmapObject, ActiveBitmap, ButtonObject, SystemButton, TextObject };

const char* ElementClassName(ElementClass cls);
bool IsOfClass(const TSeStyleObject* object, ElementClass cls);

struct RequiredElement {
    // A document path ("Button\Face", found with GetObjectByName), optionally followed by
    // names searched below it in turn, each after a ">" ("Form\Image>Title>sysButtons").
    const char* path;
    ElementClass cls;
    TargetKinds targets; // the looks that must supply it
    const char* feeds;   // what reads it
};

const std::vector<RequiredElement>& RequiredElements();

// The icon tool buttons of the FireMonkey built-in styles (Brannoc's tool bars and multiview):
// top-level speed-button objects, each with the icon as its "Face", whose Params tags choose
// the tool button styles the export writes from them.
struct ToolButtonElement {
    const char* name;   // "StopToolButton": the style 'stoptoolbutton'
    const char* icon;   // the icon drawn ("stop")
    const char* params; // "[BORDERED3]" ...
};
const std::vector<ToolButtonElement>& ToolButtonElements();

// The element a path names in Style; nil when a step finds nothing.
TSeStyleObject* FindElement(TSeStyleSource& style, const QString& path);

// The designer's rule for offering the VCL test: a "Form" holding a title (skTitle), without
// "[FMX]" in its Params, in a document that is not for a mobile platform.
bool CanTestVCLStyle(TSeStyleSource& style);

// The problems of Style against the table for its look, one text per missing or wrongly
// classed element; empty when it complies.
std::vector<QString> CheckRequiredElements(TSeStyleSource& style, TargetKind kind);

} // namespace builtin
