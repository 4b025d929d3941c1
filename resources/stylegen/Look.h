// The parameters one builder draws every built-in style from: palette, shapes and sizes.
#pragma once

#include "stylegen/StyleManifest.h"

#include <QColor>
#include <QString>

namespace stylegen {

enum class Shape : uint8_t {
    Classic, // bevelled faces with gradients
    Flat,    // flat faces with thin borders
    Touch,   // flat and roomy, for fingers
};

enum class CaptionButtons : uint8_t {
    Boxes,  // small framed buttons inside the title bar
    Strips, // flat full-height buttons, close turning red
    Dots,   // three coloured dots on the left
};

struct Palette {
    QColor window;       // form client
    QColor panel;        // panels and tool bars
    QColor text;         // text on window and faces
    QColor textDisabled;
    QColor face;         // button face
    QColor faceHot;
    QColor facePressed;
    QColor border;       // control borders
    QColor borderHot;
    QColor accent;       // focus, selection, checked states
    QColor accentText;   // text on accent
    QColor edit;         // edit backgrounds (and the value boxes drawn like edits)
    QColor editText;     // text on edits (unset: text)
    QColor list;         // list, tree and grid backgrounds (unset: edit)
    QColor titleActive;  // caption bar of the active window
    QColor titleInactive;
    QColor titleText;
    QColor titleTextInactive;
    QColor menu;         // menu and popup background
    QColor track;        // scroll, track and progress backgrounds
    QColor thumb;        // scroll thumb
    QColor glyph;        // arrows and marks
    QColor alternate;    // alternating list rows
};

struct Look {
    const builtin::BuiltinStyle* style = nullptr;
    Palette c;
    Shape shape = Shape::Flat;
    CaptionButtons captionButtons = CaptionButtons::Strips;
    bool dark = false;
    double radius = 2;        // corner radius of faces at 1x
    int titleHeight = 30;     // caption bar
    int frameWidth = 4;       // side and bottom borders
    int controlHeight = 24;   // buttons and edits
    int checkSize = 14;       // check box and radio button glyphs
    int scrollSize = 16;      // scroll bar thickness
    int thumbSize = 16;       // track bar thumb
    QString fontName = "Tahoma";
    int fontSize = 9;         // points
    bool centerTitle = false;
    bool mobile() const { return style && style->mobile; }
    bool fmx() const { return style && style->kind != builtin::tkVCL; }
    bool android() const { return style && (style->kind & builtin::tkAnyAndroid); }
};

// The look of a built-in style.
Look LookFor(const builtin::BuiltinStyle& style);

} // namespace stylegen
