/*
 * Writes the FireMonkey style text for styled form borders from the source style's element tree:
 * the normal window frame with its four system button looks, the tool window frame with its close
 * button look, and the mac title bar. WriteWindowBorderStyles drives it through one
 * StyleTextWriter over d.C.Lines. WriteWindowFrame opens a TLayout and nests the mask, the
 * borders, the caption container and the client area inside it, and the nesting follows the scopes
 * of the values that Object returns. Each block that draws an image first sets the lookup name in
 * the ExportContext from its bitmap, and only then writes its image lines.
 */
#include "fmx-export/WindowBorderStyles.h"

#include "fmx-export/ExportDriver.h"
#include "fmx-export/Formatters.h"
#include "fmx-export/ScaledLines.h"
#include "fmx-export/StandardStyleLines.h"
#include "graphics/Font.h"
#include "style-engine/StyleSource.h"
#include "style-engine/StyleTables.h"

#include <initializer_list>

using namespace ExportDriver;
using namespace StandardLines;

namespace {

// The element reached from Element through the names, each the first descendant of that name
// of the one before it; nil when one is missing.
TSeStyleObject* Below(TSeStyleObject* element, std::initializer_list<const char*> names)
{
    // Find is called on the previous result even after a miss, so Below(form, {"Title",
    // "sysButtons"}) is Find(Find(form, "Title"), "sysButtons"), and an empty list returns Element
    // unchanged.
    for (const char* name : names)
        element = Find(element, name);
    return element;
}

// A frame part's inactive and active images, switched by the window's activity.
void WriteFrameImageLines(StyleTextWriter& w, ExportContext& c, const TSeActiveBitmap& part)
{
    // The lookup name comes from the inactive bitmap, which must be set before WriteImageLines
    // writes the source lines.
    SetLookupName(c, *part.Bitmap());
    WriteImageLines(w, c, part, OpaqueLine::Write);
    // With the Active trigger, FireMonkey switches to ActiveRect while the window is active and
    // keeps SourceRect otherwise.
    w.Ident("ActiveTrigger", "Active");
    w.Rect("ActiveRect", part.ActiveBitmap()->Rect());
    // Each scaled sibling adds its own margins, inactive rectangle and active rectangle, with the
    // sibling's suffix appended to each property name.
    ForEachScaledSibling<TSeActiveBitmap>(&part, [&](const TSeActiveBitmap& s, const QString& suffix) {
        w.RectText(QStringLiteral("BitmapMargins") + suffix, MarginsToStr(&s));
        w.Rect(QStringLiteral("SourceRect") + suffix, s.Bitmap()->Rect());
        w.Rect(QStringLiteral("ActiveRect") + suffix, s.ActiveBitmap()->Rect());
    });
}

// Writes nothing when the element is missing or is not an active bitmap, so a frame can lack its
// right or bottom border.
void WriteBorder(StyleTextWriter& w, ExportContext& c, TSeStyleObject* element, const char* name, const char* align)
{
    auto* part = As<TSeActiveBitmap>(element);
    if (!part)
        return;
    auto border = w.Object("TActiveStyleObject");
    w.Str("StyleName", QLatin1String(name));
    w.Ident("Align", align);
    w.Bool("Locked", true);
    w.Bool("HitTest", false);
    // A bottom border spans the width and so fixes only its height, while a side border fixes only
    // its width.
    if (QLatin1String(align) == QLatin1String("Bottom"))
        w.Int("Height", part->Height());
    else
        w.Int("Width", part->Width());
    WriteFrameImageLines(w, c, *part);
}

// Only bold, italic, or both: FireMonkey's title takes no other styles.
QString TitleFontStyle(const TFont& font)
{
    // Masking to the four style flags drops any other bits. A combination that includes underline
    // or strikeout then matches no case, so bold with underline gives an empty string and the
    // caller writes no Font.Style.
    const TFontStyles style = font.Style() & (fsBold | fsItalic | fsUnderline | fsStrikeOut);
    if (style == fsBold)
        return QStringLiteral("[fsBold]");
    if (style == fsItalic)
        return QStringLiteral("[fsItalic]");
    if (style == (fsBold | fsItalic))
        return QStringLiteral("[fsBold, fsItalic]");
    return QString();
}

// The window title in the colours of the inactive and active caption and the size, family and
// style of Font. Caption (when given) holds the text margins and the alignment.
void WriteTitle(StyleTextWriter& w, ExportContext& c, const TSeStyleObject* caption, TSeStyleFont font)
{
    // Font chooses only the size, family and style, while both colours always come from the large
    // caption's inactive and normal text colours, even for the small tool-window font.
    const TSeStyleSource& s = c.StyleSource;
    const TFont& f = StyleFont(c, font);
    auto title = w.Object("TActiveStyleTextObject");
    w.Str("StyleName", QStringLiteral("title"));
    w.Ident("Align", "Client");
    w.Bool("Locked", true);
    w.Bool("HitTest", false);
    w.Bool("WordWrap", false);
    w.Ident("Trimming", "Character");
    if (caption) {
        w.Int("Margins.Top", caption->TextMarginTop());
        w.Int("Margins.Left", caption->TextMarginLeft());
    }
    w.Ident("Font.Size", FontSizeToStr(c, f));
    // The family is written only when the style's platform tags include [DEFINEFONTS].
    if (HasPlatformTag(s, QStringLiteral("[DEFINEFONTS]")))
        w.Str("Font.Family", f.Name());
    w.Ident("Color", FontColorToIdent(s, TSeStyleFont::ktfCaptionTextInactive));
    w.Ident("ActiveTrigger", "Active");
    w.Ident("ActiveColor", FontColorToIdent(s, TSeStyleFont::ktfCaptionTextNormal));
    const QString style = TitleFontStyle(f);
    if (!style.isEmpty())
        w.Ident("Font.Style", style);
    // Without a caption, as for the mac title bar, the text is centred. A caption with any other
    // alignment value writes no HorzTextAlign line.
    if (!caption) {
        w.Ident("HorzTextAlign", "Center");
    } else if (caption->TextAlign() == TSeTextAlign::taLeft) {
        w.Ident("HorzTextAlign", "Leading");
    } else if (caption->TextAlign() == TSeTextAlign::taCenter) {
        w.Ident("HorzTextAlign", "Center");
    } else if (caption->TextAlign() == TSeTextAlign::taRight) {
        w.Ident("HorzTextAlign", "Trailing");
    }
}

// Skips elements that are not system buttons. The callers pass Position.X as 1000 for close, 900
// for maximise and restore, and 800 for minimise, which orders the right-aligned buttons.
void WriteSystemButton(StyleTextWriter& w, TSeStyleObject* element, const char* name, const char* styleLookup, int x)
{
    auto* button = As<TSeSystemButton>(element);
    if (!button)
        return;
    auto speedButton = w.Object("TSpeedButton");
    w.Str("StyleName", QLatin1String(name));
    w.Ident("Align", "Right");
    w.Int("Width", button->Width());
    w.Bool("Locked", true);
    w.Str("StyleLookup", QLatin1String(styleLookup));
    w.Int("Position.X", x);
}

void WriteLayoutPart(StyleTextWriter& w, const char* name, const char* align, bool hitTest)
{
    auto layout = w.Object("TLayout");
    w.Ident("Align", align);
    w.Str("StyleName", QLatin1String(name));
    w.Bool("Locked", true);
    w.Bool("HitTest", hitTest);
}

enum class Window { Normal, Tool };

// The caption bar: the title image, its paddings, the draggable caption area and, below the
// title's "Caption", the icon, the system buttons and the title text.
void WriteCaptionContainer(ExportContext& c, StyleTextWriter& w, TSeActiveBitmap* title, Window kind)
{
    // A tool window differs here in five ways: the container writes no HitTest, its left padding
    // comes from TitleCaption\TitleLeft, it has no icon, it has only a close button, and its title
    // text sits in the bar's "Caption" with the small caption font.
    const bool tool = kind == Window::Tool;
    auto container = w.Object("TActiveStyleObject");
    w.Ident("Align", "MostTop");
    w.Str("StyleName", QStringLiteral("caption-container"));
    w.Bool("Locked", true);
    if (!tool)
        w.Bool("HitTest", false);
    w.Int("Height", title->Height());
    WriteFrameImageLines(w, c, *title);
    if (const TSeStyleObject* top = Find(title, "TitleTop"))
        w.Int("Padding.Top", top->Height());
    if (const TSeStyleObject* bottom = Find(title, "TitleBottom"))
        w.Int("Padding.Bottom", bottom->Height());
    if (const TSeStyleObject* right = Find(title, "TitleRight"))
        w.Int("Padding.Right", right->Width());
    // The left padding is read two levels down, whereas the top, bottom and right paddings come
    // from direct children of the title.
    const TSeStyleObject* leftPadding
        = tool ? Below(title, {"TitleCaption", "TitleLeft"}) : Below(title, {"Caption", "CaptionLeft"});
    if (leftPadding)
        w.Int("Padding.Left", leftPadding->Width());
    // The draggable "caption" layout is written before the check for "Caption", so it is present
    // even when the title has no Caption element.
    WriteLayoutPart(w, "caption", "Contents", true);

    TSeStyleObject* caption = Find(title, "Caption");
    // Without a Caption element, the icon, the button bar and the title text are all skipped,
    // including the tool window's bar, which is looked up under TitleCaption.
    if (!caption)
        return;
    if (!tool)
        if (const TSeStyleObject* icon = Find(caption, "btnSysMenu")) {
            auto layout = w.Object("TLayout");
            w.Ident("Align", "Left");
            w.Str("StyleName", QStringLiteral("icon"));
            w.Int("Margins.Left", icon->MarginLeft());
            w.Int("Margins.Top", icon->MarginTop());
            w.Int("Margins.Right", icon->MarginRight());
            w.Int("Margins.Bottom", icon->MarginBottom());
            w.Int("Width", icon->Width());
            w.Bool("Locked", true);
            w.Bool("HitTest", true);
        }
    // For a normal window the bar is a direct child of the title, not of its Caption. For a tool
    // window it sits under TitleCaption.
    TSeStyleObject* bar = tool ? Below(title, {"TitleCaption", "sysButtons"}) : Find(title, "sysButtons");
    if (!bar)
        return;
    auto buttons = w.Object("TLayout");
    w.Str("StyleName", QStringLiteral("sysbtns"));
    // A bar with any other alignment writes no Align line.
    if (bar->Align() == TSeAlign::saTop)
        w.Ident("Align", "Top");
    else if (bar->Align() == TSeAlign::saBottom)
        w.Ident("Align", "Bottom");
    else if (bar->Align() == TSeAlign::saClient)
        w.Ident("Align", "Client");
    w.Int("Height", bar->Height());
    w.Bool("Locked", true);
    w.Bool("HitTest", false);
    if (tool) {
        WriteSystemButton(w, Find(bar, "btnClose"), "close", "toolclosebtnstyle", 1000);
        if (const TSeStyleObject* text = Find(bar, "Caption"))
            WriteTitle(w, c, text, TSeStyleFont::ktfSmCaptionTextNormal);
        // The right-hand layout is found under the title's Caption, not under the bar.
        if (const TSeStyleObject* right = Find(caption, "CaptionRight")) {
            auto layout = w.Object("TLayout");
            w.Str("StyleName", QStringLiteral("right"));
            w.Ident("Align", "Right");
            w.Int("Width", right->Width());
            w.Bool("Locked", true);
            w.Bool("HitTest", true);
        }
        return;
    }
    // Maximise and restore share 900, so they take the same place in the bar.
    WriteSystemButton(w, Find(bar, "btnClose"), "close", "closebtnstyle", 1000);
    WriteSystemButton(w, Find(bar, "btnMax"), "max", "maxbtnstyle", 900);
    WriteSystemButton(w, Find(bar, "btnRes"), "res", "resbtnstyle", 900);
    WriteSystemButton(w, Find(bar, "btnMin"), "min", "minbtnstyle", 800);
    if (const TSeStyleObject* text = Find(bar, "CaptionTitle"))
        WriteTitle(w, c, text, TSeStyleFont::ktfCaptionTextNormal);
}

void WriteClientArea(StyleTextWriter& w)
{
    auto client = w.Object("TLayout");
    w.Str("StyleName", QStringLiteral("client"));
    w.Ident("Align", "Client");
    w.Bool("Locked", true);
    w.Bool("HitTest", true);
}

// The frame of a normal or a tool window from its image element; false (nothing written)
// when that has no left border.
bool WriteWindowFrame(Driver& d, StyleTextWriter& w, TSeStyleObject* image, Window kind)
{
    // The mask is looked up by its own path through the Driver, independent of Image, and it is
    // written hidden and ignored by hit tests.
    ExportContext& c = d.C;
    const bool tool = kind == Window::Tool;
    // A frame without a left border writes nothing at all, not even the outer layout. The caller
    // relies on the false result to skip the button styles too.
    TSeStyleObject* left = Find(image, "LeftBorder");
    if (!left)
        return false;
    auto style = w.Object("TLayout");
    w.Str("StyleName", tool ? QStringLiteral("toolwindowstyle") : QStringLiteral("windowborderstyle"));
    if (auto* mask = As<TSeBitmapObject>(d.Get(tool ? "ToolWindow\\Mask" : "Form\\Mask"))) {
        SetLookupName(c, *mask->Bitmap());
        auto object = w.Object("TStyleObject");
        w.Str("StyleName", QStringLiteral("mask"));
        w.Ident("Align", "Contents");
        w.Bool("Locked", true);
        w.Bool("HitTest", false);
        w.Bool("Visible", false);
        WriteImageLines(w, c, *mask, OpaqueLine::Write);
        WriteScaledMargins(mask, w.Lines());
    }
    WriteBorder(w, c, left, "left", "MostLeft");
    WriteBorder(w, c, Find(image, "RightBorder"), "right", "MostRight");
    WriteBorder(w, c, Find(image, "BottomBorder"), "bottom", "Bottom");
    // The caption container is written only when "Title" is an active bitmap. The client area
    // follows it and is always the last child.
    if (auto* title = As<TSeActiveBitmap>(Find(image, "Title")))
        WriteCaptionContainer(c, w, title, kind);
    WriteClientArea(w);
    return true;
}

// A system button's look: its active image normally (also focused), the hot and pressed ones,
// and its inactive image for an inactive window; the scaled rectangles from the same button of
// the scaled title bars.
void WriteSystemButtonStyle(StyleTextWriter& w, ExportContext& c, TSeStyleObject* element, TSeStyleObject* image,
                            const QString& styleName)
{
    // Returns without writing the style when the element is not a system button, so a missing
    // button leaves no empty layout.
    auto* button = As<TSeSystemButton>(element);
    if (!button)
        return;
    SetLookupName(c, *button->Bitmap());
    auto style = w.Object("TLayout");
    w.Str("StyleName", styleName);
    auto object = w.Object("TSystemButtonObject");
    w.Str("StyleName", QStringLiteral("background"));
    w.Bool("HitTest", false);
    w.Ident("Align", "Contents");
    // The active image serves as the normal source and also as the focused one, while the plain
    // bitmap serves only as InActiveRect.
    WriteImageLines(w, c, *button, OpaqueLine::Write, button->ActiveBitmap());
    w.Rect("HotRect", button->BitmapHot()->Rect());
    w.Rect("FocusedRect", button->ActiveBitmap()->Rect());
    w.Rect("PressedRect", button->BitmapPressed()->Rect());
    w.Rect("InActiveRect", button->Bitmap()->Rect());
    // For each scale, the same-named button is searched for under the image's "Title<suffix>" and
    // that element's "sysButtons", not under the path that found the button. A scale missing at
    // any step is skipped, so a style may carry only some suffixes.
    for (const char* suffix : {"15x", "20x", "30x"}) {
        const QString title = QStringLiteral("Title") + QLatin1String(suffix);
        TSeStyleObject* scaledBar = Find(image ? image->FindObjectByName(title) : nullptr, "sysButtons");
        // Only a system button has the four images.
        auto* scaled = As<TSeSystemButton>(scaledBar ? scaledBar->FindObjectByName(button->Name()) : nullptr);
        if (!scaled)
            continue;
        const QString s = QLatin1String(suffix);
        w.Rect(QStringLiteral("SourceRect") + s, scaled->ActiveBitmap()->Rect());
        w.Rect(QStringLiteral("HotRect") + s, scaled->BitmapHot()->Rect());
        w.Rect(QStringLiteral("FocusedRect") + s, scaled->ActiveBitmap()->Rect());
        w.Rect(QStringLiteral("PressedRect") + s, scaled->BitmapPressed()->Rect());
        w.Rect(QStringLiteral("InActiveRect") + s, scaled->Bitmap()->Rect());
    }
}

void WriteMacBorderStyle(Driver& d, StyleTextWriter& w)
{
    // Without a MacTitle image nothing is written. If the image is not an active bitmap,
    // "macborderstyle" holds only the client area.
    TSeStyleObject* image = d.Get("MacTitle\\Image");
    if (!image)
        return;
    auto style = w.Object("TLayout");
    w.Str("StyleName", QStringLiteral("macborderstyle"));
    if (auto* title = As<TSeActiveBitmap>(image)) {
        auto bar = w.Object("TActiveStyleObject");
        w.Ident("Align", "Top");
        w.Bool("Locked", true);
        // The bar height is a fixed 22, not the image's height.
        w.Int("Height", 22);
        w.Bool("HitTest", false);
        WriteFrameImageLines(w, d.C, *title);
        WriteTitle(w, d.C, nullptr, TSeStyleFont::ktfCaptionTextNormal);
    }
    WriteClientArea(w);
}

} // namespace

void WriteWindowBorderStyles(Driver& d)
{
    // Both frames and the mac style share this writer, so their output appears in this order. The
    // button styles are written only when their frame was written.
    StyleTextWriter w(d.C.Lines);
    TSeStyleObject* form = d.Get("Form\\Image");
    if (WriteWindowFrame(d, w, form, Window::Normal)) {
        TSeStyleObject* bar = Below(form, {"Title", "sysButtons"});
        WriteSystemButtonStyle(w, d.C, Find(bar, "btnMin"), form, QStringLiteral("minbtnstyle"));
        WriteSystemButtonStyle(w, d.C, Find(bar, "btnMax"), form, QStringLiteral("maxbtnstyle"));
        WriteSystemButtonStyle(w, d.C, Find(bar, "btnRes"), form, QStringLiteral("resbtnstyle"));
        WriteSystemButtonStyle(w, d.C, Find(bar, "btnClose"), form, QStringLiteral("closebtnstyle"));
    }
    TSeStyleObject* tool = d.Get("ToolWindow\\Image");
    if (WriteWindowFrame(d, w, tool, Window::Tool))
        WriteSystemButtonStyle(w, d.C, Below(tool, {"Title", "TitleCaption", "sysButtons", "btnClose"}), tool,
                               QStringLiteral("toolclosebtnstyle"));
    WriteMacBorderStyle(d, w);
}
