/*
 * Writes the FireMonkey style text for the status bar, its size grip and the menus. It reads the
 * bitmap style's elements through the Driver and emits objects with a StyleTextWriter over the
 * context's lines. An object opened by Object stays open while its scope variable lives, so the
 * nesting of C++ scopes and the order of declarations decide which objects become children of
 * which. The two public writers look up elements by path and skip those that are missing or of the
 * wrong class. The helpers in the anonymous namespace build the shared pieces: item pictures,
 * captions, check marks, submenu marks and colour animations.
 */
#include "fmx-export/MenuStyles.h"

#include "fmx-export/ImageResources.h"
#include "fmx-export/ScaledLines.h"
#include "fmx-export/StandardStyleLines.h"
#include "rtl/SysUtils.h"
#include "style-engine/StyleBitmap.h"
#include "style-engine/StyleTables.h"

using namespace ExportDriver;
using namespace StandardLines;

namespace {

// Used as the Duration of every menu picture fade and colour animation below, so those transitions
// all take the same time; only the checked fade uses its own value.
constexpr const char* MenuAnimationDuration = "0.000200000009499490";

// The link of a menu item's picture, by the item's class; nil when the class has none.
using LinkOf = const TseBitmapLink* (*)(const TSeStyleObject&);
const TseBitmapLink* ActiveLink(const TSeStyleObject& e)
{
    const auto* active = DynamicCast<TSeActiveBitmap>(&e);
    return active ? active->ActiveBitmap() : nullptr;
}
const TseBitmapLink* FocusedLink(const TSeStyleObject& e)
{
    const auto* button = DynamicCast<TSeButtonObject>(&e);
    return button ? button->BitmapFocused() : nullptr;
}
const TseBitmapLink* HotLink(const TSeStyleObject& e)
{
    const auto* button = DynamicCast<TSeButtonObject>(&e);
    return button ? button->BitmapHot() : nullptr;
}

// Normal is the colour at rest and each colour animation's start value; Selected is its stop
// value.
struct MenuColors {
    QString Normal, Selected;
};

// The animation's scope closes on return, so it becomes a child of whatever object the caller has
// open. It moves Property from Normal to Selected while Trigger holds and back on TriggerInverse.
void WriteColorAnimation(StyleTextWriter& w, const char* property, const char* trigger, const char* inverse,
                         const MenuColors& colors)
{
    auto animation = w.Object("TColorAnimation");
    w.Ident("Duration", MenuAnimationDuration);
    w.Str("Trigger", QLatin1String(trigger));
    w.Str("TriggerInverse", QLatin1String(inverse));
    w.Ident("StartValue", colors.Normal);
    w.Ident("StopValue", colors.Selected);
    w.Str("PropertyName", QLatin1String(property));
}

// A picture of the item that fades in on Trigger; "background" is the hover picture.
void WriteItemPicture(StyleTextWriter& w, ExportContext& c, TSeBitmapObject& item, LinkOf link, const char* name,
                      const char* trigger, const char* inverse)
{
    // The picture starts fully transparent. The TFloatAnimation is opened while the picture is
    // still open, so it becomes the picture's child and raises its Opacity to 1 on Trigger.
    auto picture = w.Object("TStyleObject");
    if (name)
        w.Str("StyleName", QLatin1String(name));
    w.Ident("Align", "Contents");
    w.Int("Opacity", 0);
    w.Bool("HitTest", false);
    // Link(item) picks the source rectangle, for example a button's focused link, instead of the
    // item's main image.
    WriteImageLines(w, c, item, OpaqueLine::Write, link(item));
    // A scaled sibling adds margins and a source rectangle only when it has the same link, so a
    // 20x sibling without that picture adds no lines.
    ForEachScaledSibling<TSeBitmapObject>(&item, [&](const TSeBitmapObject& s, const QString& suffix) {
        if (const TseBitmapLink* l = link(s)) {
            w.RectText(QStringLiteral("BitmapMargins") + suffix, MarginsToStr(&s));
            w.Rect(QStringLiteral("SourceRect") + suffix, l->Rect());
        }
    });
    auto fade = w.Object("TFloatAnimation");
    w.Ident("Duration", MenuAnimationDuration);
    w.Str("Trigger", QLatin1String(trigger));
    w.Str("TriggerInverse", QLatin1String(inverse));
    w.Int("StopValue", 1);
    w.Str("PropertyName", QStringLiteral("Opacity"));
}

// Writes only the properties and path data of an 11 by 11 check mark with no stroke. The caller
// opens the TPath and sets its fill and animations after this.
void WriteCheckPath(StyleTextWriter& w)
{
    w.Ident("Align", "Center");
    w.Int("Width", 11);
    w.Int("Height", 11);
    w.Bool("HitTest", false);
    w.Ident("Stroke.Kind", "None");
    WritePathData(w, {"070000000000000056D9524391AE2C4301000000927666436502164301000000",
                      "9F3983432B7C3C43010000009E9AA64382D2B442010000006F1CB04375A4D142",
                      "0100000026DF8243263F67430300000056D9524391AE2C43}"});
}

// The callers write this while the checkmark layout is open, so it raises that layout's Opacity
// from their near-zero value to 1 when IsChecked becomes true. It runs longer than the other menu
// animations.
void WriteCheckedFade(StyleTextWriter& w)
{
    auto fade = w.Object("TFloatAnimation");
    w.Ident("Duration", "0.100000001490116100");
    w.Str("Trigger", QStringLiteral("IsChecked=true"));
    w.Str("TriggerInverse", QStringLiteral("IsChecked=false"));
    w.Int("StopValue", 1);
    w.Str("PropertyName", QStringLiteral("Opacity"));
}

// When Width is nil the line is omitted and the alignment decides the size; the menu bar item
// passes nil with Contents alignment.
void WriteImage(StyleTextWriter& w, const char* width, const char* align, const char* margins)
{
    auto image = w.Object("TImage");
    w.Str("StyleName", QStringLiteral("bitmap"));
    if (width)
        w.Ident("Width", width);
    w.Ident("Align", align);
    w.RectText("Margins", QLatin1String(margins));
}

void WriteGlyph(StyleTextWriter& w, const char* align, const char* margins)
{
    auto glyph = w.Object("TGlyph");
    w.Str("StyleName", QStringLiteral("glyphstyle"));
    w.Int("Width", 16);
    w.RectText("Margins", QLatin1String(margins));
    w.Ident("Align", align);
}

// The caption; the menu bar item's and the popup item's alike but for the font.
void WriteCaption(StyleTextWriter& w, ExportContext& c, TSeStyleFont font, const MenuColors& colors)
{
    // The colour starts at Normal. Two animations turn it to Selected: one while the item is
    // selected, and one on hover whose trigger excludes the selected state.
    auto text = w.Object("TText");
    w.Str("StyleName", QStringLiteral("text"));
    w.Ident("Align", "Left");
    w.Str("Position.Point", QStringLiteral("(33,0)"));
    w.Bool("Locked", true);
    w.Int("Width", 50);
    w.Int("Height", 28);
    w.RectText("Margins", QStringLiteral("(8,0,8,0)"));
    w.Bool("HitTest", false);
    w.Ident("HorzTextAlign", "Leading");
    w.Ident("FontColor", colors.Normal);
    WriteFont(w, c, font);
    WriteColorAnimation(w, "Color", "IsSelected=true", "IsSelected=false", colors);
    WriteColorAnimation(w, "Color", "IsMouseOver=true;IsSelected=false", "IsMouseOver=false;IsSelected=false", colors);
}

// The shortcut text, with the font lines of Font when given.
StyleTextWriter::ObjectScope OpenShortcut(StyleTextWriter& w, ExportContext& c, const TSeStyleFont* font,
                                          const MenuColors& colors)
{
    // The font lines sit between the colour and HitTest, and only when Font is given; the popup
    // item passes nil.
    auto text = w.Object("TText");
    w.Str("StyleName", QStringLiteral("shortcut"));
    w.Ident("Align", "Right");
    w.Str("Position.Point", QStringLiteral("(101,0)"));
    w.Bool("Locked", true);
    w.Int("Width", 50);
    w.Int("Height", 28);
    w.RectText("Margins", QStringLiteral("(12,0,6,0)"));
    w.Ident("FontColor", colors.Normal);
    if (font)
        WriteFont(w, c, *font);
    w.Bool("HitTest", false);
    w.Ident("HorzTextAlign", "Leading");
    // Returns the open scope instead of closing it, so animations the caller writes next become
    // children of this TText. The TText closes when the caller's variable leaves scope.
    return text;
}

// The submenu mark, a triangle pointing right, with the animations that Animate writes.
template <class Animate> void WriteSubmenuMark(StyleTextWriter& w, const MenuColors& colors, Animate animate)
{
    // The TPath is opened inside the TLayout, and both stay open until return. That puts Animate's
    // animations inside the path, where they animate its Fill.Color.
    auto layout = w.Object("TLayout");
    w.Str("StyleName", QStringLiteral("submark"));
    w.Ident("Align", "Right");
    w.Str("Position.Point", QStringLiteral("(157,0)"));
    w.Int("Width", 20);
    auto path = w.Object("TPath");
    w.Ident("Align", "Center");
    w.Str("Position.Point", QStringLiteral("(6,10)"));
    w.Bool("Locked", true);
    w.Int("Width", 7);
    w.Int("Height", 8);
    w.Bool("HitTest", false);
    w.Ident("Fill.Color", colors.Normal);
    w.Ident("Stroke.Kind", "None");
    WritePathData(w, {"0400000000000000000000000000000001000000000000000000803F01000000",
                      "0000803F0000003F030000000000000000000000}"});
    animate();
}

void WriteFramePicture(StyleTextWriter& w, ExportContext& c, TSeBitmapObject& frame, const char* name)
{
    // The content layout is opened while the style object is still open, so it is the style
    // object's child, inset by 1 on each side.
    auto style = w.Object("TStyleObject");
    w.Str("StyleName", QLatin1String(name));
    w.Bool("HitTest", false);
    WriteImageBlock(w, c, frame);
    auto content = w.Object("TLayout");
    w.Str("StyleName", QStringLiteral("content"));
    w.Ident("Align", "Client");
    w.RectText("Margins", QStringLiteral("(1,1,1,1)"));
}

void WriteMenuView(StyleTextWriter& w, Driver& d, TSeBitmapObject& frame)
{
    // The right and bottom Padding of 8 shrinks client-aligned children. The picture's -8 margins
    // undo it, so the frame image reaches the layout's edges while content keeps the padding.
    auto layout = w.Object("TLayout");
    w.Str("StyleName", QStringLiteral("menuviewstyle"));
    w.RectText("Padding", QStringLiteral("(0,0,8,8)"));
    {
        auto picture = w.Object("TStyleObject");
        w.Ident("Align", "Client");
        w.RectText("Margins", QStringLiteral("(0,0,-8,-8)"));
        w.Bool("HitTest", false);
        WriteImageBlock(w, d.C, frame);
        auto shadow = w.Object("TShadowEffect");
        w.Int("Distance", 4);
        w.Int("Direction", 45);
        w.Ident("Softness", "0.200000017881393400");
        w.Ident("Opacity", "0.500000000000000000");
        w.Ident("ShadowColor", "claBlack");
    }
    auto content = w.Object("TLayout");
    w.Str("StyleName", QStringLiteral("content"));
    w.Ident("Align", "Client");
    // The PopupMenu\Content element's own margins replace the default of 2 on each side when that
    // element exists.
    if (const TSeStyleObject* margins = d.Get("PopupMenu\\Content")) {
        w.Int("Margins.Left", margins->MarginLeft());
        w.Int("Margins.Top", margins->MarginTop());
        w.Int("Margins.Right", margins->MarginRight());
        w.Int("Margins.Bottom", margins->MarginBottom());
    } else {
        w.RectText("Margins", QStringLiteral("(2,2,2,2)"));
    }
}

void WriteMenuBarItem(StyleTextWriter& w, Driver& d)
{
    ExportContext& c = d.C;
    TSeStyleObject* element = d.Get("Menubar\\Item");
    auto* item = As<TSeBitmapObject>(element);
    // An active bitmap item takes both pictures from its active link. A button item takes the
    // selected picture from its focused link and the hover picture from its hot link. Any other
    // class, or a missing element, writes no "menubaritemstyle" at all.
    LinkOf selected = ActiveLink, hover = ActiveLink;
    if (!As<TSeActiveBitmap>(element)) {
        if (!As<TSeButtonObject>(element))
            return;
        selected = FocusedLink;
        hover = HotLink;
    }
    const MenuColors colors {FontColor(c, TSeStyleFont::ktfMenuItemTextNormal),
                             FontColor(c, TSeStyleFont::ktfMenuItemTextSelected)};
    auto layout = w.Object("TLayout");
    w.Str("StyleName", QStringLiteral("menubaritemstyle"));
    // The selected picture gets no style name; the hover picture is named "background".
    WriteItemPicture(w, c, *item, selected, nullptr, "IsSelected=true", "IsSelected=false");
    WriteItemPicture(w, c, *item, hover, "background", "IsMouseOver=true;", "IsMouseOver=false");
    {
        auto column = w.Object("TLayout");
        w.Str("StyleName", QStringLiteral("glyph"));
        w.Ident("Align", "Left");
        w.Int("Width", 25);
        {
            auto checkmark = w.Object("TLayout");
            w.Str("StyleName", QStringLiteral("checkmark"));
            w.Ident("Align", "Contents");
            // Near zero rather than zero; WriteCheckedFade below raises this layout's opacity to 1
            // when checked.
            w.Ident("Opacity", "0.001000000047497451");
            {
                auto path = w.Object("TPath");
                WriteCheckPath(w);
                w.Ident("Fill.Color", colors.Normal);
                // On the menu bar the check mark changes colour only on hover; the popup item also
                // reacts to selection.
                WriteColorAnimation(w, "Fill.Color", "IsMouseOver=true", "IsMouseOver=false;IsSelected=false", colors);
            }
            WriteCheckedFade(w);
        }
        WriteGlyph(w, "Right", "(1,2,3,1)");
        WriteImage(w, nullptr, "Contents", "(2,2,2,2)");
    }
    WriteCaption(w, c, TSeStyleFont::ktfMenuItemTextNormal, colors);
    // A named copy is needed because OpenShortcut takes a pointer. The menu bar shortcut gets the
    // item font, while the popup's shortcut passes nil.
    const TSeStyleFont font = TSeStyleFont::ktfMenuItemTextNormal;
    {
        // The shortcut text stays open so the hover colour animation that follows becomes its
        // child.
        auto shortcut = OpenShortcut(w, c, &font, colors);
        WriteColorAnimation(w, "Color", "IsMouseOver=true", "IsMouseOver=false;IsSelected=false", colors);
    }
    WriteSubmenuMark(w, colors, [&] {
        WriteColorAnimation(w, "Fill.Color", "IsMouseOver=true", "IsMouseOver=false;IsSelected=false", colors);
    });
}

void WritePopupMenuItem(StyleTextWriter& w, Driver& d)
{
    ExportContext& c = d.C;
    // Only an active bitmap element is used; a popup item of any other class, or none, writes no
    // "menuitemstyle".
    auto* item = As<TSeActiveBitmap>(d.Get("PopupMenu\\Item"));
    if (!item)
        return;
    // On Windows the image and glyph sit inside a 25-wide left glyph column next to the check
    // mark. Elsewhere the column is 20 wide at MostLeft and holds only the check mark, and image
    // and glyph are written after it as left-aligned children of the item.
    const bool windows = IsWindowsPlatform(c);
    const MenuColors colors {FontColor(c, TSeStyleFont::ktfPopupMenuItemTextNormal),
                             FontColor(c, TSeStyleFont::ktfPopupMenuItemTextSelected)};
    auto layout = w.Object("TLayout");
    w.Str("StyleName", QStringLiteral("menuitemstyle"));
    // Both pictures come from the active link, so the selected and hover pictures show the same
    // image and differ only in their triggers and style name.
    WriteItemPicture(w, c, *item, ActiveLink, nullptr, "IsSelected=true", "IsSelected=false");
    WriteItemPicture(w, c, *item, ActiveLink, "background", "IsMouseOver=true", "IsMouseOver=false");
    {
        auto column = w.Object("TLayout");
        w.Str("StyleName", QStringLiteral("glyph"));
        w.Ident("Align", windows ? "Left" : "MostLeft");
        w.Int("Width", windows ? 25 : 20);
        {
            auto checkmark = w.Object("TLayout");
            w.Str("StyleName", QStringLiteral("checkmark"));
            if (windows) {
                w.Ident("Align", "Contents");
            } else {
                w.Ident("Align", "Client");
                w.RectText("Margins", QStringLiteral("(5,6,4,6)"));
            }
            w.Ident("Opacity", "0.001000000047497451");
            {
                auto path = w.Object("TPath");
                w.Str("StyleName", QStringLiteral("checkmarkstyle"));
                WriteCheckPath(w);
                w.Ident("Fill.Color", colors.Normal);
                WriteColorAnimation(w, "Fill.Color", "IsSelected=true", "IsSelected=false", colors);
                WriteColorAnimation(w, "Fill.Color", "IsMouseOver=true;IsSelected=false",
                                    "IsMouseOver=false;IsSelected=false", colors);
            }
            WriteCheckedFade(w);
            // The outlined check background is written only on Windows platforms that are neither
            // the modern nor the Windows 11 variant. It is drawn in the highlight system colour at
            // half opacity.
            if (windows && !IsWindowsModernPlatform(c) && !IsWindows11Platform(c)) {
                auto frame = w.Object("TRectangle");
                w.Str("StyleName", QStringLiteral("checkbackground"));
                w.Ident("Stroke.Color", SysColorToAlphaIdent(c.StyleSource, clHighlight, 1.0f));
                w.Int("Stroke.Thickness", 1);
                w.Ident("Fill.Kind", "None");
                w.Bool("HitTest", false);
                w.Ident("Align", "Contents");
                w.Ident("Opacity", "0.5");
                w.Int("XRadius", 1);
                w.Int("YRadius", 1);
                w.Int("Margins.Right", 1);
            }
        }
        if (windows) {
            WriteImage(w, "21", "HorzCenter", "(2,2,2,2)");
            WriteGlyph(w, "HorzCenter", "(1,2,3,1)");
        }
    }
    if (!windows) {
        WriteImage(w, "16", "Left", "(0,2,4,0)");
        WriteGlyph(w, "Left", "(0,2,4,0)");
    }
    WriteCaption(w, c, TSeStyleFont::ktfPopupMenuItemTextNormal, colors);
    {
        auto shortcut = OpenShortcut(w, c, nullptr, colors);
        // Two animations, because the popup shortcut reacts to hover when not selected and to
        // selection, unlike the menu bar's hover-only one.
        WriteColorAnimation(w, "Color", "IsMouseOver=true;IsSelected=false", "IsMouseOver=false;IsSelected=false",
                            colors);
        WriteColorAnimation(w, "Color", "IsSelected=true", "IsSelected=false", colors);
    }
    WriteSubmenuMark(w, colors, [&] {
        WriteColorAnimation(w, "Fill.Color", "IsMouseOver=true;IsSelected=false",
                            "IsMouseOver=false;IsSelected=false", colors);
        WriteColorAnimation(w, "Fill.Color", "IsSelected=true", "IsSelected=false", colors);
    });
}

void WriteSeparator(StyleTextWriter& w, Driver& d)
{
    ExportContext& c = d.C;
    auto layout = w.Object("TLayout");
    w.Str("StyleName", QStringLiteral("menuseparatorstyle"));
    // A separator image gives a vertically centred picture as tall as its link: a link from top 10
    // to bottom 12 gives Height 2. The return leaves both scopes, closing the picture and then the
    // layout.
    if (auto* separator = As<TSeBitmapObject>(d.Get("Popupmenu\\Separator"))) {
        w.RectText("Margins", QStringLiteral("(0,1,0,1)"));
        auto picture = w.Object("TStyleObject");
        w.Ident("Align", "VertCenter");
        w.Int("Height", LinkHeight(*separator->Bitmap()));
        w.RectText("Margins", QStringLiteral("(0,0,0,0)"));
        WriteImageBlock(w, c, *separator);
        return;
    }
    // Without a separator image, a one-pixel TLine is drawn along its top edge in the popup item's
    // normal text colour.
    w.RectText("Margins", QStringLiteral("(1,1,1,1)"));
    auto line = w.Object("TLine");
    w.Ident("Align", "VertCenter");
    w.Str("Position.Point", QStringLiteral("(1,2)"));
    w.Int("Height", 1);
    w.RectText("Margins", QStringLiteral("(1,2,1,0)"));
    w.Ident("Stroke.Color", FontColor(c, TSeStyleFont::ktfPopupMenuItemTextNormal));
    w.Ident("LineType", "Top");
}

} // namespace

void WriteStatusBarStyles(Driver& d)
{
    ExportContext& c = d.C;
    StyleTextWriter w(c.Lines);
    // "statusbarstyle" is written only when the frame is a bitmap object, with a right-aligned
    // size grip as its child. The gripper gives "sizegripstyle" on its own, so either style can
    // appear without the other.
    if (auto* frame = As<TSeBitmapObject>(d.Get("Statusbar\\Frame"))) {
        auto style = w.Object("TStyleObject");
        w.Str("StyleName", QStringLiteral("statusbarstyle"));
        w.Bool("HitTest", false);
        WriteFixedSize(w.Lines(), *frame);
        WriteImageBlock(w, c, *frame);
        auto grip = w.Object("TSizeGrip");
        w.Str("StyleName", QStringLiteral("sizegrip"));
        w.Ident("Align", "Right");
        w.Bool("Locked", true);
        w.Int("Width", 20);
        w.RectText("Margins", QStringLiteral("(2,2,2,2)"));
    }
    if (auto* gripper = As<TSeBitmapObject>(d.Get("Statusbar\\Gripper"))) {
        // LookupName must be set first, because WriteSourceLines writes it as the gripper
        // picture's SourceLookup.
        SetLookupName(c, *gripper->Bitmap());
        auto layout = w.Object("TLayout");
        w.Str("StyleName", QStringLiteral("sizegripstyle"));
        auto picture = w.Object("TStyleObject");
        w.Ident("Align", "Center");
        // The picture takes the gripper link's exact size, centred in the layout.
        w.Int("Width", LinkWidth(*gripper->Bitmap()));
        w.Int("Height", LinkHeight(*gripper->Bitmap()));
        w.Bool("HitTest", false);
        WriteSourceLines(w, c, *gripper);
        WriteScaledMargins(gripper, w.Lines());
    }
}

// Writes the output in a fixed order: bar frames, popup frame, menu bar item, popup item,
// separator. Each frame is skipped when its element is missing. The item writers check their own
// elements, and the separator always writes a style.
void WriteMenuStyles(Driver& d)
{
    ExportContext& c = d.C;
    StyleTextWriter w(c.Lines);
    if (auto* frame = As<TSeBitmapObject>(d.Get("Menubar\\Frame")))
        WriteFramePicture(w, c, *frame, "menubarstyle");
    if (auto* frame = As<TSeBitmapObject>(d.Get("Menubar\\NCFrame")))
        WriteFramePicture(w, c, *frame, "mainmenustyle");
    if (auto* frame = As<TSeBitmapObject>(d.Get("PopupMenu\\Frame")))
        WriteMenuView(w, d, *frame);
    WriteMenuBarItem(w, d);
    WritePopupMenuItem(w, d);
    WriteSeparator(w, d);
}
