/*
 * Builds the 'listviewstyle' object: one TFMXObject whose children are the named colour, font and
 * hidden picture objects that a list view reads. They are written in a fixed order: colours, item
 * fonts, selection, header, check boxes, item buttons, touch animation. Each value comes from a
 * style element found by path, often the first of several paths. A missing element falls back to a
 * system colour, a style colour or a font-table entry, or its entry is left out. Pictures go
 * through WritePicture, which sets the context's LookupName from the element's normal bitmap and
 * writes it as SourceLookup, so LookupName changes as the style is written.
 */
#include "fmx-export/ListViewStyle.h"

#include "fmx-export/ExportContext.h"
#include "fmx-export/ExportDriver.h"
#include "fmx-export/Formatters.h"
#include "fmx-export/ImageResources.h"
#include "fmx-export/ParameterObjects.h"
#include "fmx-export/PictureLines.h"
#include "fmx-export/ScaledLines.h"
#include "graphics/Font.h"
#include "rtl/SysUtils.h"
#include "style-engine/StyleBitmap.h"
#include "style-engine/StyleSource.h"
#include "style-engine/StyleTables.h"

namespace {

// ---------------------------------------------------------------------------------------------
// Colours and fonts

void WriteColor(StyleTextWriter& w, const char* styleName, const QString& color)
{
    auto object = w.Object("TColorObject");
    w.Str("StyleName", QLatin1String(styleName));
    w.Ident("Color", color);
}

// The colour of the element at Path, else the fallback.
QString ElementColor(const ExportContext& c, const char* path, const QString& fallback)
{
    const TSeStyleObject* element = GetStyleObject(c, path);
    return element ? ColorToAlphaIdent(element->Color()) : fallback;
}

// Pairs a system colour with an opacity; the callers here pass 1.0, 0.7 and 0.3.
QString SysColor(const ExportContext& c, TColor color, float opacity)
{
    return SysColorToAlphaIdent(c.StyleSource, color, opacity);
}

QString FontSizeText(const ExportContext& c, int64_t size)
{
    // Divides the size by FontSizeDivisor and rounds: a size of 16 over a divisor of 2 gives 8.
    return SysUtils::IntToStr(SysUtils::Round(double(size) / c.FontSizeDivisor));
}

// A font object; SizeAddend is added to the font's size before the division.
void WriteFont(StyleTextWriter& w, const ExportContext& c, const char* styleName, const TFont& font,
               int sizeAddend = 0)
{
    auto object = w.Object("TFontObject");
    w.Str("StyleName", QLatin1String(styleName));
    // The addend is applied before the division: the detail font fallback passes -1, so size 13
    // with a divisor of 1 becomes 12.
    w.Ident("Font.Size", FontSizeText(c, int64_t(font.Size()) + sizeAddend));
    // For every target, family and style are written only under the platform tags; the size is
    // always written.
    if (HasPlatformTag(c.StyleSource, QStringLiteral("[DEFINEFONTS]")))
        w.Str("Font.Family", font.Name());
    if (HasPlatformTag(c.StyleSource, QStringLiteral("[DEFINEFONTSTYLES]")))
        w.Ident("Font.Style", FontStyleToStr(font));
}

const TFont& TableFont(const ExportContext& c, TSeStyleFont index) { return *c.StyleSource.Fonts()->GetFont(index); }

// ---------------------------------------------------------------------------------------------
// Hidden pictures

enum class Link { Normal, Active, Pressed };

// The link of the element; nil for an element of a class without it.
const TseBitmapLink* LinkOf(const TSeStyleObject& element, Link link)
{
    // Each kind needs its class: Active needs an active bitmap, Pressed a button object and Normal
    // any bitmap object; a mismatch yields nullptr, which callers treat as nothing to write.
    switch (link) {
    case Link::Active:
        if (const auto* active = DynamicCast<TSeActiveBitmap>(&element))
            return active->ActiveBitmap();
        return nullptr;
    case Link::Pressed:
        if (const auto* button = DynamicCast<TSeButtonObject>(&element))
            return button->BitmapPressed();
        return nullptr;
    case Link::Normal:
        break;
    }
    const auto* bitmap = DynamicCast<TSeBitmapObject>(&element);
    return bitmap ? bitmap->Bitmap() : nullptr;
}

enum class Tint { None, Normal, Pressed };

// What a picture of the list view writes besides its source lines.
struct PictureShape {
    bool AlignMostRight = false;
    bool Hidden = false; // "Visible = False" and "HitTest = False"
    bool Size = false;   // Width and Height of the SizeFrom link
    Link SizeFrom = Link::Normal;
    // MarginsAndOpaque writes BitmapMargins plus the opaque lines; Margins writes BitmapMargins
    // without them.
    bool MarginsAndOpaque = false;
    bool Margins = false; // "BitmapMargins" alone
    // Tinted only asks for a tint; WritePicture applies it only when a sibling named "Tint"
    // exists.
    Tint Tinted = Tint::None;
};

// Selection and header pictures stay visible with margins; More pictures dock right, hidden and
// sized; check box, accessory and item button pictures are hidden and sized; button faces are
// hidden with margins but no size.
constexpr PictureShape SelectionShape {false, false, false, Link::Normal, true, false, Tint::None};
constexpr PictureShape MoreShape {true, true, true, Link::Normal, false, false, Tint::None};
constexpr PictureShape HiddenShape {false, true, true, Link::Normal, false, false, Tint::None};
constexpr PictureShape ButtonShape {false, true, false, Link::Normal, false, true, Tint::None};

// One hidden picture of Element: SourceRect from the link Source, its scaled lines from the
// same link of the scaled siblings (WriteScaledMargins for the normal link). The image
// resource is always that of the element's normal link.
void WritePicture(StyleTextWriter& w, ExportContext& c, const TSeBitmapObject& element, const char* styleName,
                  Link source, const PictureShape& shape)
{
    const TseBitmapLink* link = LinkOf(element, source);
    // A missing link writes nothing, and LookupName is left untouched.
    if (!link)
        return;
    SetLookupName(c, *element.Bitmap());
    // The tinted class is chosen only when the shape asks for a tint and a "Tint" sibling exists;
    // otherwise the Tinted field has no effect.
    const bool tinted = shape.Tinted != Tint::None && FindSiblingByName(&element, QStringLiteral("Tint"));
    auto object = w.Object(tinted ? "TTintedStyleObject" : "TStyleObject");
    w.Str("StyleName", QLatin1String(styleName));
    if (shape.AlignMostRight)
        w.Ident("Align", "MostRight");
    if (shape.Hidden) {
        w.Bool("Visible", false);
        w.Bool("HitTest", false);
    }
    if (shape.Size) {
        // Width and Height may come from a different link than SourceRect; the add item button's
        // pressed picture sets SizeFrom to Pressed so that its size matches the pressed image.
        const TseBitmapLink& size = *LinkOf(element, shape.SizeFrom);
        w.Int("Width", LinkWidth(size));
        w.Int("Height", LinkHeight(size));
    }
    if (shape.MarginsAndOpaque || shape.Margins)
        w.RectText("BitmapMargins", MarginsToStr(&element));
    // Only SelectionShape sets MarginsAndOpaque, so only selection and header pictures carry the
    // opaque lines.
    if (shape.MarginsAndOpaque)
        WriteOpaque(c.Lines, &element);
    w.Str("SourceLookup", c.LookupName);
    w.Rect("SourceRect", link->Rect());
    w.Ident("WrapMode", TileStyleToWrapMode(element));
    w.Ident("MarginWrapMode", BorderTileStyleToWrapMode(element));
    if (source == Link::Normal) {
        WriteScaledMargins(&element, c.Lines);
    } else {
        // Each scaled sibling that has the same kind of link adds suffixed margins and rect;
        // siblings without it are skipped, so fewer suffixes than siblings may be written.
        ForEachScaledSibling<TSeStyleObject>(&element, [&](const TSeStyleObject& scaled, const QString& s) {
            if (const TseBitmapLink* scaledLink = LinkOf(scaled, source)) {
                w.RectText(QStringLiteral("BitmapMargins") + s, MarginsToStr(&scaled));
                w.Rect(QStringLiteral("SourceRect") + s, scaledLink->Rect());
            }
        });
    }
    // A normal-tint shape writes button tint rects and a pressed-tint shape writes pressed tint
    // rects, both from the "Tint" sibling.
    if (tinted && shape.Tinted == Tint::Normal)
        WriteButtonTintRects(&element, QStringLiteral("Tint"), c.Lines);
    else if (tinted)
        WritePressedTintRects(&element, QStringLiteral("Tint"), c.Lines);
}

// A normal and a selected accessory picture.
void WriteAccessory(StyleTextWriter& w, ExportContext& c, const char* path, const char* name, const char* selected,
                    const PictureShape& shape)
{
    // Only active bitmaps qualify, since the selected picture needs the active link; both pictures
    // share one shape.
    if (const auto* accessory = DynamicCast<TSeActiveBitmap>(GetStyleObject(c, path))) {
        WritePicture(w, c, *accessory, name, Link::Normal, shape);
        WritePicture(w, c, *accessory, selected, Link::Active, shape);
    }
}

// A button face's normal and pressed pictures, tinted when the face has a "Tint" beside it.
void WriteButtonPictures(StyleTextWriter& w, ExportContext& c, std::initializer_list<const char*> paths,
                         const char* name, const char* pressed, bool tintable)
{
    // The first existing path decides; if it is not a button object, nothing is written, even when
    // a later path would be one.
    const auto* face = DynamicCast<TSeButtonObject>(GetFirstStyleObject(c, paths));
    if (!face)
        return;
    // The normal and pressed pictures share ButtonShape and differ only in link and tint kind.
    PictureShape shape = ButtonShape;
    shape.Tinted = tintable ? Tint::Normal : Tint::None;
    WritePicture(w, c, *face, name, Link::Normal, shape);
    shape.Tinted = tintable ? Tint::Pressed : Tint::None;
    WritePicture(w, c, *face, pressed, Link::Pressed, shape);
}

// ---------------------------------------------------------------------------------------------
// Button texts

// The normal and pressed colours of a text element's fonts, when the first of the paths that
// exists is a text element.
void WriteTextColors(StyleTextWriter& w, const ExportContext& c, std::initializer_list<const char*> paths,
                     const char* name, const char* pressed, bool tableFallback)
{
    if (const auto* text = DynamicCast<TSeTextObject>(GetFirstStyleObject(c, paths))) {
        WriteColor(w, name, ColorToAlphaIdent(text->Font()->Color()));
        WriteColor(w, pressed, ColorToAlphaIdent(text->FontPressed()->Color()));
    } else if (tableFallback) {
        WriteColor(w, name, FontColorToIdent(c.StyleSource, TSeStyleFont::ktfToolItemTextNormal));
        WriteColor(w, pressed, FontColorToIdent(c.StyleSource, TSeStyleFont::ktfToolItemTextSelected));
    }
}

void WriteButtonFont(StyleTextWriter& w, const ExportContext& c, const char* path, const char* name)
{
    const auto* text = DynamicCast<TSeTextObject>(GetStyleObject(c, path));
    // A missing or non-text element falls back to the normal tool item font.
    WriteFont(w, c, name, text ? *text->Font() : TableFont(c, TSeStyleFont::ktfToolItemTextNormal));
}

// ---------------------------------------------------------------------------------------------
// Rows

void WriteColors(StyleTextWriter& w, const ExportContext& c)
{
    const TSeStyleObject* listBox = GetStyleObject(c, "ListBox");
    const TSeStyleObject* frame = GetStyleObject(c, "ListBox\\Frame");
    // The frame colour is used only when the list box carries [COLORFILLING] and a frame element
    // exists; otherwise the window system colour is used.
    const bool filled = listBox && frame && ExportDriver::HasTag(listBox->Params(), "[COLORFILLING]");
    const QString background = filled ? ColorToAlphaIdent(frame->Color()) : SysColor(c, clWindow, 1.0f);
    WriteColor(w, "background", background);
    // Plain rows share the list's background colour.
    WriteColor(w, "itembackground", background);
    // The driver validates it; an export that did not set it takes the style's own colour.
    const QString alternating = ParamsColorValue(c.AlternatingItemColor);
    WriteColor(w, "alternatingitembackground",
               alternating.isEmpty()
                   ? StyleColorToAlphaIdent(c.StyleSource, TSeStyleColor::ktsAlternatingRowBackground, 1.0f)
                   : alternating);
    // Each of these takes its element's colour, else a system or style colour; the frame fallback
    // is window text at 30% opacity.
    WriteColor(w, "frame", ElementColor(c, "ListBox\\Separator", SysColor(c, clWindowText, 0.3f)));
    WriteColor(w, "indicator", ElementColor(c, "ListBox\\Indicator", SysColor(c, clWindowText, 1.0f)));
    WriteColor(w, "glow", ElementColor(c, "ListBox\\Glow",
                                       StyleColorToAlphaIdent(c.StyleSource, TSeStyleColor::ktcFocusEffect, 1.0f)));
    WriteColor(w, "pullrefreshstroke", ElementColor(c, "ListBox\\PullRefreshStroke", SysColor(c, clHighlight, 1.0f)));
    // Foreground and selection text come from the font table alone, never from an element.
    WriteColor(w, "foreground", FontColorToIdent(c.StyleSource, TSeStyleFont::ktfListItemTextNormal));
    WriteColor(w, "selectiontext", FontColorToIdent(c.StyleSource, TSeStyleFont::ktfListItemTextSelected));
}

void WriteItemFonts(StyleTextWriter& w, const ExportContext& c)
{
    const TFont& normal = TableFont(c, TSeStyleFont::ktfListItemTextNormal);
    const TSeStyleObject* basic
        = IsMobileTarget(c) ? GetStyleObject(c, "ListBox\\BasicText") : nullptr;
    WriteFont(w, c, "font", basic ? *basic->Font() : normal);
    const TSeStyleObject* detail = GetStyleObject(c, "ListBox\\DetailText");
    if (detail)
        WriteFont(w, c, "detailfont", *detail->Font());
    else
        WriteFont(w, c, "detailfont", normal, -1);
    // The detail text colour falls back to window text at 70% opacity.
    WriteColor(w, "detailtext", detail ? ColorToAlphaIdent(detail->Font()->Color()) : SysColor(c, clWindowText, 0.7f));
}

void WriteSelection(StyleTextWriter& w, ExportContext& c)
{
    // An active-bitmap list item gives a selection picture from its active link; a missing or
    // other item gives a highlight colour object under the same name.
    if (const auto* item = DynamicCast<TSeActiveBitmap>(GetStyleObject(c, "ListBox\\Item")))
        WritePicture(w, c, *item, "selection", Link::Active, SelectionShape);
    else
        WriteColor(w, "selection", SysColor(c, clHighlight, 1.0f));
}

void WriteHeader(StyleTextWriter& w, ExportContext& c)
{
    // The list box's PlainHeader is tried before the header control's section.
    TSeStyleObject* header = GetFirstStyleObject(c, {"ListBox\\PlainHeader", "Header\\Section"});
    // The header picture reuses SelectionShape: it stays visible, with margins and opaque lines.
    if (const auto* picture = DynamicCast<TSeBitmapObject>(header))
        WritePicture(w, c, *picture, "header", Link::Normal, SelectionShape);
    const TSeStyleObject* text = ExportDriver::Find(header, "Text");
    // The header font and colour come from the header's Text child; without it, the list item font
    // and the button text colour are used.
    WriteFont(w, c, "headerfont", text ? *text->Font() : TableFont(c, TSeStyleFont::ktfListItemTextNormal));
    WriteColor(w, "headertext", text ? ColorToAlphaIdent(text->Font()->Color()) : SysColor(c, clBtnText, 1.0f));
    // The shadow colour is written only when a TextShadow child exists.
    if (const TSeStyleObject* shadow = ExportDriver::Find(header, "TextShadow"))
        WriteColor(w, "headertextshadow", ColorToAlphaIdent(shadow->Font()->Color()));
}

void WriteCheckBoxPicture(StyleTextWriter& w, ExportContext& c, std::initializer_list<const char*> paths,
                          const char* styleName)
{
    // List check box paths are tried before the plain check box; only button objects give a
    // picture, hidden and sized from its normal link.
    if (const auto* box = DynamicCast<TSeButtonObject>(GetFirstStyleObject(c, paths)))
        WritePicture(w, c, *box, styleName, Link::Normal, HiddenShape);
}

void WriteCheckBoxPictures(StyleTextWriter& w, ExportContext& c)
{
    WriteCheckBoxPicture(w, c, {"ListCheckBox\\UnChecked", "CheckBox\\UnChecked"}, "checkboxunchecked");
    WriteCheckBoxPicture(w, c, {"ListCheckBox\\Checked", "CheckBox\\Checked"}, "checkboxchecked");
}

void WriteItemButtons(StyleTextWriter& w, ExportContext& c)
{
    // Only the More accessory docks right; the check mark and detail accessories are hidden and
    // sized.
    WriteAccessory(w, c, "ListBox\\AccessoryMore", "accessorymore", "accessorymoreselected", MoreShape);
    WriteAccessory(w, c, "ListBox\\AccessoryCheckMark", "accessorycheckmark", "accessorycheckmarkselected",
                   HiddenShape);
    WriteAccessory(w, c, "ListBox\\AccessoryDetail", "accessorydetail", "accessorydetailselected", HiddenShape);
    // The delete item face and glyph accept any bitmap object and write only their normal picture.
    if (const auto* face = DynamicCast<TSeBitmapObject>(GetStyleObject(c, "DeleteItemButtonRotate\\Face")))
        WritePicture(w, c, *face, "deleteitembutton", Link::Normal, HiddenShape);
    if (const auto* glyph = DynamicCast<TSeBitmapObject>(GetStyleObject(c, "DeleteItemButtonRotate\\Glyph")))
        WritePicture(w, c, *glyph, "deleteitembuttonglyph", Link::Normal, HiddenShape);
    if (const auto* add = DynamicCast<TSeButtonObject>(GetStyleObject(c, "AddItemButton\\Face"))) {
        WritePicture(w, c, *add, "additembutton", Link::Normal, HiddenShape);
        // The pressed add picture copies HiddenShape but takes its size from the pressed link.
        PictureShape pressed = HiddenShape;
        pressed.SizeFrom = Link::Pressed;
        WritePicture(w, c, *add, "additembuttonpressed", Link::Pressed, pressed);
    }

    // List item buttons fall back to the speed button face and are tinted when a Tint sibling
    // exists; delete buttons below never are.
    WriteButtonPictures(w, c, {"ListItemButton\\Face", "SpeedButton\\Face"}, "button", "buttonpressed", true);
    WriteButtonFont(w, c, "ListItemButton\\Text", "buttonfont");
    WriteTextColors(w, c, {"ListItemButton\\Text"}, "buttontext", "buttontextpressed", true);
    WriteTextColors(w, c, {"ListItemButton\\TextShadow", "SpeedButton\\TextShadow"}, "buttontextshadow",
                    "buttontextshadowpressed", false);

    // Delete button faces try three paths in turn, while its font has a single path and uses the
    // table font when that path is absent.
    WriteButtonPictures(w, c, {"ListItemDeleteButton\\Face", "DeleteToolButton\\Face", "SpeedButton\\Face"},
                        "deletebutton", "deletebuttonpressed", false);
    WriteButtonFont(w, c, "ListItemDeleteButton\\Text", "deletebuttonfont");
    WriteTextColors(w, c, {"ListItemDeleteButton\\Text", "DeleteToolButton\\Text"}, "deletebuttontext",
                    "deletebuttontextpressed", true);
    WriteTextColors(w, c, {"ListItemDeleteButton\\TextShadow", "DeleteToolButton\\TextShadow", "SpeedButton\\TextShadow"},
                    "deletebuttontextshadow", "deletebuttontextshadowpressed", false);
}

// The touch animation pictures of the top-level "TouchAnimation": its "bitmap" and the scaled
// "bitmap15x", "bitmap20x", "bitmap30x".
void WriteTouchAnimation(StyleTextWriter& w, ExportContext& c)
{
    const TSeStyleObject* animation = GetStyleObject(c, "TouchAnimation");
    // Only a bitmap object named "bitmap" under TouchAnimation starts the object; without it,
    // nothing is written.
    const auto* bitmap = DynamicCast<TSeBitmapObject>(ExportDriver::Find(animation, "bitmap"));
    if (!bitmap)
        return;
    SetLookupName(c, *bitmap->Bitmap());
    auto object = w.Object("TActiveStyleObject");
    // SourceLookup is the lookup name of the base bitmap, set just above.
    w.Str("SourceLookup", c.LookupName);
    w.Str("StyleName", "touchanimation");
    w.Rect("TouchAnimationRect", bitmap->Bitmap()->Rect());
    struct Scaled {
        const char* Part;
        const char* Property;
    };
    // Each scaled rect is written only when its bitmap part exists.
    for (const Scaled& s : {Scaled {"bitmap15x", "TouchAnimationRect15x"}, Scaled {"bitmap20x", "TouchAnimationRect20x"},
                            Scaled {"bitmap30x", "TouchAnimationRect30x"}})
        if (const auto* scaled = DynamicCast<TSeBitmapObject>(ExportDriver::Find(animation, s.Part)))
            w.Rect(s.Property, scaled->Bitmap()->Rect());
}

} // namespace

void WriteCheckBoxImages(ExportContext& context)
{
    StyleTextWriter w(context.Lines, 2);
    // Writes the two check box pictures alone, as children of whatever object the caller has open.
    WriteCheckBoxPictures(w, context);
}

void AddListViewStyle(ExportContext& context)
{
    ExportContext& c = context;
    StyleTextWriter w(c.Lines);
    // The style guard lives to the end of the function, so every writer below adds children of
    // 'listviewstyle', in the order of the calls; LookupName is left at the last picture's bitmap.
    auto style = w.Object("TFMXObject");
    w.Str("StyleName", "listviewstyle");
    WriteColors(w, c);
    WriteItemFonts(w, c);
    WriteSelection(w, c);
    WriteHeader(w, c);
    WriteCheckBoxPictures(w, c);
    WriteItemButtons(w, c);
    WriteTouchAnimation(w, c);
}
