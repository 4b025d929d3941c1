/*
 * Writes the style text of check boxes, radio buttons and active labels from the objects of a
 * style source, appending it to the context's Lines through a StyleTextWriter. AddCheckStyle
 * builds a layout holding a left box with a check-mark object: its normal, hot and focused
 * rectangles come from the "Unchecked" button element and its Active rectangles from "Checked".
 * Each scaled sibling found under a suffix of ScaleSuffixes adds one more set of rectangles. A
 * caption text follows when a "Text" element exists. AddActiveLabelStyle writes a layout holding
 * one text object whose colours follow the hot and pressed fonts. AddCheckStyle sets LookupName
 * before any line that writes SourceLookup.
 */
#include "fmx-export/CheckStyles.h"

#include "fmx-export/ButtonParts.h"
#include "fmx-export/ExportContext.h"
#include "fmx-export/ExportDriver.h"
#include "fmx-export/Formatters.h"
#include "fmx-export/ScaledLines.h"
#include "fmx-export/StandardStyleLines.h"
#include "fmx-export/StyleTextWriter.h"
#include "graphics/Font.h"
#include "style-engine/StyleBitmap.h"
#include "style-engine/StyleObjects.h"
#include "style-engine/StyleSource.h"

#include <algorithm>

using namespace ButtonParts;
using ExportDriver::Find;
using ExportDriver::As;

namespace {

// Suffixes tried in this order when looking for scaled siblings. Each sibling found adds its
// rectangles under the property name with the suffix appended.
const char* const ScaleSuffixes[] = {"15x", "20x", "30x"};

// The normal, hot and focused rectangles of one picture of the check mark, under the names
// Prefix + "Rect", Prefix + "HotRect", Prefix + "FocusedRect" (the normal one "SourceRect"
// when Prefix is empty), followed by Suffix. Each link is read only from an element of the
// class that has it; the focused one only when it is usable and the style is not mobile.
void WriteCheckRects(StyleTextWriter& w, const ExportContext& c, TSeStyleObject* element, const QString& prefix,
                     const QString& suffix)
{
    // With Prefix "Active" and Suffix "30x" the names are "ActiveRect30x", "ActiveHotRect30x" and
    // "ActiveFocusedRect30x". With an empty prefix and no suffix they are "SourceRect", "HotRect"
    // and "FocusedRect".
    const QString normal = prefix.isEmpty() ? QStringLiteral("SourceRect") : prefix + QStringLiteral("Rect");
    if (const auto* bitmap = As<TSeBitmapObject>(element))
        w.Rect(normal + suffix, bitmap->Bitmap()->Rect());
    // Only a button element has hot and focused images. A plain bitmap element stops after its
    // normal rectangle.
    const auto* button = As<TSeButtonObject>(element);
    if (!button)
        return;
    w.Rect(prefix + QStringLiteral("HotRect") + suffix, button->BitmapHot()->Rect());
    if (IsUsableLink(button->BitmapFocused()) && !c.StyleSource.MobilePlatform())
        w.Rect(prefix + QStringLiteral("FocusedRect") + suffix, button->BitmapFocused()->Rect());
}

// For each suffix, finds the element's scaled sibling and writes its rectangles with the same
// prefix. A suffix without a sibling writes nothing.
void WriteScaledCheckRects(StyleTextWriter& w, const ExportContext& c, const TSeStyleObject* element,
                           const QString& prefix)
{
    for (const char* suffix : ScaleSuffixes) {
        TSeStyleObject* sibling = nullptr;
        if (FindScaledSibling(element, QLatin1String(suffix), sibling))
            WriteCheckRects(w, c, sibling, prefix, QLatin1String(suffix));
    }
}

// The caption beside the check mark. On a mobile target the focused colour repeats the normal
// colour instead of using the focused font's colour.
void WriteCheckText(StyleTextWriter& w, const ExportContext& c, const TSeTextObject& text, TSeStyleObject* glow)
{
    // Computed once because it serves NormalColor and, on mobile, FocusedColor too.
    const QString normal = ColorToAlphaIdent(text.Font()->Color());
    auto object = w.Object("TButtonStyleTextObject");
    w.Str("StyleName", QStringLiteral("text"));
    w.Ident("Align", "Client");
    w.Bool("Locked", true);
    w.Int("Margins.Left", 3);
    w.Bool("HitTest", false);
    w.Ident("NormalColor", normal);
    w.Ident("HotColor", ColorToAlphaIdent(text.FontHot()->Color()));
    w.Ident("PressedColor", ColorToAlphaIdent(text.FontPressed()->Color()));
    w.Ident("FocusedColor", IsMobileTarget(c) ? normal : ColorToAlphaIdent(text.FontFocused()->Color()));
    WriteTargetFont(w, c, *text.Font());
    // Without a "TextGlow" element the caption has no glow. With one, the same glow colour is
    // written for the focused trigger and for the mouse-over trigger.
    if (!glow)
        return;
    const QString color = ColorToAlphaIdent(glow->Color());
    for (const char* trigger : {"IsFocused=true", "IsMouseOver=true"})
        WriteGlow(w, trigger, color);
}

} // namespace

// A null text writes nothing. The outer layout covers the whole control and the text fills it.
// Unlike the check caption, this text has no left margin.
void AddActiveLabelStyle(ExportContext& c, TSeTextObject* text, const QString& styleName)
{
    if (!text)
        return;
    StyleTextWriter w(c.Lines);
    auto root = w.Object("TLayout");
    w.Str("StyleName", StyleNameOr(styleName, *text));
    w.Ident("Align", "Contents");
    auto object = w.Object("TButtonStyleTextObject");
    w.Str("StyleName", QStringLiteral("text"));
    w.Ident("Align", "Client");
    w.Bool("HitTest", false);
    w.Bool("Locked", true);
    WriteTargetFont(w, c, *text->Font());
    // The normal, hot and pressed font colours are passed together with the normal font itself.
    WriteCaptionColors(w, {ColorToAlphaIdent(text->Font()->Color()), ColorToAlphaIdent(text->FontHot()->Color()),
                           ColorToAlphaIdent(text->FontPressed()->Color()), text->Font()});
}

// Returns before writing anything, and before touching LookupName, when "Unchecked" is missing or
// is not a button element.
void AddCheckStyle(ExportContext& c, TSeStyleObject* check)
{
    auto* unchecked = As<TSeButtonObject>(Find(check, "Unchecked"));
    if (!unchecked)
        return;
    // Must come before the check mark, whose SourceLookup line reads LookupName.
    c.LookupName = GetSourceLookupName(c.StyleSource, unchecked->Bitmap()->Name());
    // The mark uses this width exactly, while the left box is at least 18 wide. A 13-wide picture
    // gives a box of 18; a 24-wide picture gives a box of 24.
    const int64_t width = LinkWidth(*unchecked->Bitmap());
    StyleTextWriter w(c.Lines);
    auto root = w.Object("TLayout");
    // Passing an empty name makes StyleNameOr fall back to the check object's own name.
    w.Str("StyleName", StyleNameOr(QString(), *check));
    w.Bool("DesignVisible", false);
    {
        auto box = w.Object("TLayout");
        w.Ident("Align", "Left");
        w.Int("Width", std::max<int64_t>(18, width));
        auto mark = w.Object("TCheckStyleObject");
        w.Str("StyleName", QStringLiteral("background"));
        w.Ident("Align", "Center");
        w.Bool("Locked", true);
        w.Bool("HitTest", false);
        w.Int("Width", width);
        w.Int("Height", LinkHeight(*unchecked->Bitmap()));
        w.Str("SourceLookup", c.LookupName);
        w.Rect("SourceRect", unchecked->Bitmap()->Rect());
        w.Ident("WrapMode", TileStyleToWrapMode(*unchecked));
        w.Ident("MarginWrapMode", BorderTileStyleToWrapMode(*unchecked));
        w.Rect("HotRect", unchecked->BitmapHot()->Rect());
        if (IsUsableLink(unchecked->BitmapFocused()) && !c.StyleSource.MobilePlatform())
            w.Rect("FocusedRect", unchecked->BitmapFocused()->Rect());
        // The unchecked siblings are written without a prefix, so they read "SourceRect15x",
        // "HotRect15x" and so on.
        WriteScaledCheckRects(w, c, unchecked, QString());
        // Without a "Checked" element no Active rectangles are written, but the Checked trigger
        // below is still written.
        if (TSeStyleObject* checked = Find(check, "Checked")) {
            WriteCheckRects(w, c, checked, QStringLiteral("Active"), QString());
            WriteScaledCheckRects(w, c, checked, QStringLiteral("Active"));
        }
        w.Ident("ActiveTrigger", "Checked");
        // Passes both the source's "Checkbox" object and this check object to the focus-effect
        // writer.
        WriteFocusEffect(c.StyleSource, w.Lines(), c.StyleSource.GetObjectByName(QStringLiteral("Checkbox")), check);
    }
    // The caption is written after the box block ends, so it sits beside the box rather than
    // inside the mark. A "Text" that is not a text element gives no caption.
    if (auto* text = As<TSeTextObject>(Find(check, "Text")))
        WriteCheckText(w, c, *text, Find(check, "TextGlow"));
}
