/*
 * Maps each built-in style to a Look: a palette of named colours plus a shape, a caption button
 * kind and metric values for drawing generated style elements. Private palette builders fill a
 * Palette field by field from hex strings. Several start from FlatLight or FlatDark and override
 * only the fields that differ, inheriting the rest. LookFor picks one palette and one set of
 * metrics from the style's resource name, and falls back on the style's target kind for every name
 * it does not list. It then fills editText and list when the chosen palette leaves them invalid,
 * and keeps a pointer to the style, so the style must outlive the Look.
 */
#include "stylegen/Look.h"

#include <QString>

namespace stylegen {

namespace {

// Parses a "#rrggbb" string through QColor's name parsing; a malformed string yields an invalid
// QColor rather than an error.
QColor C(const char* hex) { return QColor(QString(hex)); }

// Sets every field except editText and list, which LookFor derives afterwards when they are
// invalid.
Palette ClassicLight()
{
    Palette c;
    c.window = C("#f0f0f0");
    c.panel = C("#eaeaea");
    c.text = C("#1b1b1b");
    c.textDisabled = C("#8d8d8d");
    c.face = C("#ededed");
    c.faceHot = C("#e3f0fb");
    c.facePressed = C("#c6def5");
    c.border = C("#8b8d90");
    c.borderHot = C("#3c7fb1");
    c.accent = C("#3574c6");
    c.accentText = C("#ffffff");
    c.edit = C("#ffffff");
    c.titleActive = C("#3a6fb8");
    c.titleInactive = C("#b9c6d8");
    c.titleText = C("#ffffff");
    c.titleTextInactive = C("#50606f");
    c.menu = C("#f8f8f8");
    c.track = C("#e4e4e4");
    c.thumb = C("#c9c9c9");
    c.glyph = C("#3d3d3d");
    c.alternate = C("#f4f7fb");
    return c;
}

// Base palette for the modern light looks: MacLight, HoloLight and MaterialLight copy it and
// override only some fields, so editing a field here also changes each of those that leaves it
// untouched.
Palette FlatLight()
{
    Palette c;
    c.window = C("#f3f3f3");
    c.panel = C("#ebebeb");
    c.text = C("#1a1a1a");
    c.textDisabled = C("#a0a0a0");
    c.face = C("#fdfdfd");
    c.faceHot = C("#e5f1fb");
    c.facePressed = C("#cce4f7");
    c.border = C("#adadad");
    c.borderHot = C("#0a78d4");
    c.accent = C("#0a78d4");
    c.accentText = C("#ffffff");
    c.edit = C("#ffffff");
    c.titleActive = C("#ffffff");
    c.titleInactive = C("#f6f6f6");
    c.titleText = C("#1a1a1a");
    c.titleTextInactive = C("#9a9a9a");
    c.menu = C("#f9f9f9");
    c.track = C("#e9e9e9");
    c.thumb = C("#bcbcbc");
    c.glyph = C("#404040");
    c.alternate = C("#f5f7fa");
    return c;
}

// Base palette for Metro, HoloDark, MaterialDark and Wear, which copy it and override only some
// fields; their untouched fields follow any edit here.
Palette FlatDark()
{
    Palette c;
    c.window = C("#202020");
    c.panel = C("#2b2b2b");
    c.text = C("#f0f0f0");
    c.textDisabled = C("#7a7a7a");
    c.face = C("#343434");
    c.faceHot = C("#3e3e3e");
    c.facePressed = C("#4a4a4a");
    c.border = C("#5c5c5c");
    c.borderHot = C("#3a96dd");
    c.accent = C("#3a96dd");
    c.accentText = C("#ffffff");
    c.edit = C("#191919");
    c.titleActive = C("#1c1c1c");
    c.titleInactive = C("#2a2a2a");
    c.titleText = C("#ffffff");
    c.titleTextInactive = C("#8a8a8a");
    c.menu = C("#2b2b2b");
    c.track = C("#2e2e2e");
    c.thumb = C("#6b6b6b");
    c.glyph = C("#d6d6d6");
    c.alternate = C("#262626");
    return c;
}

// Inherits text, textDisabled, accentText, edit, track, glyph and alternate from FlatLight.
Palette MacLight()
{
    Palette c = FlatLight();
    c.window = C("#ececec");
    c.panel = C("#e3e3e3");
    c.face = C("#ffffff");
    c.faceHot = C("#f7f7f7");
    c.facePressed = C("#dcdcdc");
    c.border = C("#b5b5b5");
    c.borderHot = C("#8fb5f5");
    c.accent = C("#2f7cf6");
    c.titleActive = C("#e4e4e4");
    c.titleInactive = C("#f0f0f0");
    c.titleText = C("#262626");
    c.titleTextInactive = C("#a8a8a8");
    c.menu = C("#f5f5f5");
    c.thumb = C("#c2c2c2");
    return c;
}

// The only palette here that sets editText and list itself, so LookFor's fallbacks leave both
// alone; without list, lists would get the edit colour assigned below.
Palette Metro()
{
    Palette c = FlatDark();
    c.window = C("#1d1d1d");
    c.panel = C("#262626");
    c.face = C("#1d1d1d");
    c.faceHot = C("#333333");
    c.facePressed = C("#ffffff");
    c.border = C("#ffffff");
    c.borderHot = C("#ffffff");
    c.accent = C("#5133ab");
    c.edit = C("#ffffff"); // white boxes to type in, dark text on them
    c.editText = C("#1d1d1d");
    // Must stay after window is reassigned, because list copies window's value at this point and
    // does not follow later changes.
    c.list = c.window;     // lists, trees and grids lie dark like the page, light text on them
    c.titleActive = C("#5133ab");
    c.titleInactive = C("#2d2d2d");
    c.menu = C("#ffffff");
    c.track = C("#3a3a3a");
    c.thumb = C("#8a8a8a");
    return c;
}

// Built from scratch rather than from a flat base; glyph repeats the accent value, so changing
// accent does not move glyph.
Palette IOS()
{
    Palette c;
    c.window = C("#efeff4");
    c.panel = C("#f7f7f7");
    c.text = C("#000000");
    c.textDisabled = C("#b2b2b2");
    c.face = C("#ffffff");
    c.faceHot = C("#f2f7ff");
    c.facePressed = C("#dcebff");
    c.border = C("#c8c7cc");
    c.borderHot = C("#007aff");
    c.accent = C("#007aff");
    c.accentText = C("#ffffff");
    c.edit = C("#ffffff");
    c.titleActive = C("#f7f7f7");
    c.titleInactive = C("#f7f7f7");
    c.titleText = C("#000000");
    c.titleTextInactive = C("#8e8e93");
    c.menu = C("#ffffff");
    c.track = C("#b7b7b7");
    c.thumb = C("#8e8e93");
    c.glyph = C("#007aff");
    c.alternate = C("#f7f7f9");
    return c;
}

// Keeps textDisabled, accentText, edit, titleInactive, titleTextInactive, menu and alternate from
// FlatLight.
Palette HoloLight()
{
    Palette c = FlatLight();
    c.window = C("#f3f3f3");
    c.panel = C("#e8e8e8");
    c.text = C("#222222");
    c.face = C("#dcdcdc");
    c.faceHot = C("#d2edf8");
    c.facePressed = C("#a8dff4");
    c.border = C("#bdbdbd");
    c.borderHot = C("#33b5e5");
    c.accent = C("#33b5e5");
    c.titleActive = C("#e8e8e8");
    c.titleText = C("#222222");
    c.track = C("#c8c8c8");
    c.thumb = C("#9a9a9a");
    c.glyph = C("#5a5a5a");
    return c;
}

// Keeps text, textDisabled, accentText, titleInactive, the title text colours, menu and alternate
// from FlatDark.
Palette HoloDark()
{
    Palette c = FlatDark();
    c.window = C("#111111");
    c.panel = C("#1e1e1e");
    c.face = C("#3a3a3a");
    c.faceHot = C("#1f4a5a");
    c.facePressed = C("#2a7fa0");
    c.border = C("#4a4a4a");
    c.borderHot = C("#33b5e5");
    c.accent = C("#33b5e5");
    c.edit = C("#111111");
    c.titleActive = C("#1e1e1e");
    c.track = C("#3c3c3c");
    c.thumb = C("#7a7a7a");
    c.glyph = C("#c8c8c8");
    return c;
}

// titleActive takes the accent value with titleText overridden to match, while titleInactive and
// titleTextInactive still come from FlatLight.
Palette MaterialLight()
{
    Palette c = FlatLight();
    c.window = C("#fafafa");
    c.panel = C("#eeeeee");
    c.text = C("#212121");
    c.textDisabled = C("#9e9e9e");
    c.face = C("#e0e0e0");
    c.faceHot = C("#e8e8e8");
    c.facePressed = C("#bdbdbd");
    c.border = C("#9e9e9e");
    c.borderHot = C("#009688");
    c.accent = C("#009688");
    c.edit = C("#fafafa");
    c.titleActive = C("#009688");
    c.titleText = C("#ffffff");
    c.track = C("#bdbdbd");
    c.thumb = C("#9e9e9e");
    c.glyph = C("#616161");
    return c;
}

// Overrides text and accentText as well as the surfaces; textDisabled and the other title colours
// come from FlatDark.
Palette MaterialDark()
{
    Palette c = FlatDark();
    c.window = C("#303030");
    c.panel = C("#424242");
    c.text = C("#ffffff");
    c.face = C("#5a5a5a");
    c.faceHot = C("#646464");
    c.facePressed = C("#7a7a7a");
    c.border = C("#8a8a8a");
    c.borderHot = C("#80cbc4");
    c.accent = C("#80cbc4");
    c.accentText = C("#1b1b1b");
    c.edit = C("#303030");
    c.titleActive = C("#212121");
    c.track = C("#5f5f5f");
    c.thumb = C("#9e9e9e");
    c.glyph = C("#e0e0e0");
    return c;
}

// Keeps text, textDisabled, every title colour, menu, glyph and alternate from FlatDark.
Palette Wear()
{
    Palette c = FlatDark();
    c.window = C("#000000");
    c.panel = C("#1a1a1a");
    c.face = C("#2c2c2c");
    c.faceHot = C("#353535");
    c.facePressed = C("#4a4a4a");
    c.border = C("#3c3c3c");
    c.borderHot = C("#4fc3f7");
    c.accent = C("#4fc3f7");
    c.accentText = C("#000000");
    c.edit = C("#1a1a1a");
    c.track = C("#333333");
    c.thumb = C("#8a8a8a");
    return c;
}

} // namespace

// Resource names are compared exactly and case-sensitively, and each listed pair shares one look.
// A field a branch does not assign keeps the value a default-constructed Look holds; the two
// modern branches, for example, leave shape, captionButtons, titleHeight and most sizes alone.
Look LookFor(const builtin::BuiltinStyle& style)
{
    using namespace builtin;
    Look k;
    // Stores the address of the caller's style, not a copy.
    k.style = &style;
    const QString res = style.resourceName;
    if (res == "DefaultStyle" || res == "DefaultFMXWinStyle") {
        k.c = ClassicLight();
        k.shape = Shape::Classic;
        k.captionButtons = CaptionButtons::Boxes;
        k.radius = 3;
        k.titleHeight = 28;
        k.frameWidth = 4;
        k.controlHeight = 23;
        k.checkSize = 13;
        k.scrollSize = 17;
        k.fontName = "Tahoma";
    } else if (res == "DefaultModernStyle" || res == "DefaultFMXWinModernStyle") {
        k.c = FlatLight();
        k.radius = 2;
        k.frameWidth = 1;
        k.fontName = "Segoe UI";
    } else if (res == "DefaultModernDarkStyle" || res == "DefaultFMXWinModernDarkStyle") {
        k.c = FlatDark();
        k.dark = true;
        k.radius = 2;
        k.frameWidth = 1;
        k.fontName = "Segoe UI";
    } else if (res == "DefaultFMXMacStyle") {
        k.c = MacLight();
        k.shape = Shape::Classic;
        k.captionButtons = CaptionButtons::Dots;
        k.radius = 4;
        k.titleHeight = 24;
        k.frameWidth = 1;
        k.controlHeight = 22;
        k.checkSize = 14;
        k.scrollSize = 15;
        k.fontName = "Helvetica Neue";
        k.fontSize = 10;
        k.centerTitle = true;
    } else if (res == "DefaultFMXMetropolisUIStyle") {
        k.c = Metro();
        k.dark = true;
        k.radius = 0;
        k.titleHeight = 32;
        k.frameWidth = 1;
        k.controlHeight = 32;
        k.checkSize = 20;
        k.fontName = "Segoe UI";
        k.fontSize = 11;
    } else {
        k.shape = Shape::Touch;
        k.controlHeight = 36;
        k.checkSize = 22;
        k.scrollSize = 5;
        k.thumbSize = 26;
        k.fontSize = 15;
        k.frameWidth = 0;
        if (style.kind == tkIOS) {
            k.c = IOS();
            k.radius = 6;
            k.fontName = "Helvetica Neue";
        } else if (style.kind == tkAndroidL) {
            // Case-sensitive substring test: a resource name containing Dark selects the dark
            // palette and sets dark to match.
            const bool dark = res.contains("Dark");
            k.c = dark ? MaterialDark() : MaterialLight();
            k.dark = dark;
            k.radius = 2;
            k.fontName = "Roboto";
        } else if (style.kind == tkAndroidWear) {
            k.c = Wear();
            k.dark = true;
            k.radius = 14;
            k.fontName = "Roboto";
            // Replaces the fontSize set for every touch style above, so it must stay after that
            // assignment.
            k.fontSize = 14;
        } else {
            const bool dark = res.contains("Dark");
            k.c = dark ? HoloDark() : HoloLight();
            k.dark = dark;
            k.radius = 2;
            k.fontName = "Roboto";
        }
    }
    // Runs after every branch, so a palette added above gets the same fallbacks: editText follows
    // the ordinary text colour and list follows the edit box colour.
    if (!k.c.editText.isValid())
        k.c.editText = k.c.text;
    if (!k.c.list.isValid())
        k.c.list = k.c.edit;
    return k;
}

} // namespace stylegen
