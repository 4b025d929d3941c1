/*
 * Writes the check box and radio button styles from the style's unchecked and checked button
 * elements. Each style is a layout holding a left column with a TCheckStyleObject, followed by a
 * caption text object. The check object carries the unchecked rectangles, the checked ones under
 * an "Active" prefix, the Checked trigger and the focus effect. Both styles use the check box
 * fonts and the Checkbox element's focus effect, and each one sets LookupName from its unchecked
 * image.
 */
#include "fmx-export/CheckBoxStyles.h"

#include "fmx-export/StandardStyleLines.h"
#include "rtl/SysUtils.h"
#include "style-engine/StyleBitmap.h"
#include "style-engine/StyleTables.h"

#include <algorithm>

using namespace ExportDriver;
using namespace StandardLines;

namespace {

// Prefix "" for the unchecked images, "Active" for the checked ones; each at every scale.
void WriteStateRects(StyleTextWriter& w, const TSeStyleSource& source, const TSeButtonObject& e, const QString& prefix)
{
    // Unchecked names become SourceRect, HotRect and FocusedRect, checked ones ActiveRect,
    // ActiveHotRect and ActiveFocusedRect, each with the suffix passed for a scaled sibling. The
    // focused rectangle is left out on mobile platforms and when its link is unusable.
    const auto rects = [&](const TSeButtonObject& b, const QString& suffix) {
        w.Rect((prefix.isEmpty() ? QStringLiteral("Source") : prefix) + QStringLiteral("Rect") + suffix,
               b.Bitmap()->Rect());
        w.Rect(prefix + QStringLiteral("HotRect") + suffix, b.BitmapHot()->Rect());
        if (IsUsableLink(b.BitmapFocused()) && !source.MobilePlatform())
            w.Rect(prefix + QStringLiteral("FocusedRect") + suffix, b.BitmapFocused()->Rect());
    };
    rects(e, QString());
    ForEachScaledSibling<TSeButtonObject>(&e, rects);
}

void WriteCheckStyle(Driver& d, const char* styleName, const char* uncheckedPath, const char* checkedPath)
{
    ExportContext& c = d.C;
    auto* unchecked = As<TSeButtonObject>(d.Get(uncheckedPath));
    // A missing or non-button unchecked element skips the whole style and leaves LookupName
    // unchanged.
    if (!unchecked)
        return;
    SetLookupName(c, *unchecked->Bitmap());
    const TseBitmapLink& box = *unchecked->Bitmap();
    StyleTextWriter w(c.Lines);
    auto layout = w.Object("TLayout");
    w.Str("StyleName", QLatin1String(styleName));
    w.Bool("DesignVisible", false);
    {
        auto column = w.Object("TLayout");
        w.Ident("Align", "Left");
        // The column is at least 18 wide: a 13-pixel box gives 18, a 20-pixel box gives 20, and
        // the box is centred inside it.
        w.Float("Width", std::max(18.0, double(LinkWidth(box))));
        auto check = w.Object("TCheckStyleObject");
        w.Str("StyleName", QStringLiteral("background"));
        w.Ident("Align", "Center");
        w.Bool("Locked", true);
        w.Bool("HitTest", false);
        w.Int("Width", LinkWidth(box));
        w.Int("Height", LinkHeight(box));
        w.Str("SourceLookup", c.LookupName);
        w.Ident("WrapMode", TileStyleToWrapMode(*unchecked));
        w.Ident("MarginWrapMode", BorderTileStyleToWrapMode(*unchecked));
        WriteStateRects(w, c.StyleSource, *unchecked, QString());
        // The checked element shares the unchecked one's image; of another class it counts as missing.
        if (auto* checked = As<TSeButtonObject>(d.Get(checkedPath)))
            WriteStateRects(w, c.StyleSource, *checked, QStringLiteral("Active"));
        w.Ident("ActiveTrigger", "Checked");
        // Both styles take their focus effect from the Checkbox element, and no face object is
        // passed.
        WriteFocusEffect(c.StyleSource, w.Lines(), d.Get("Checkbox"), nullptr);
    }
    auto text = w.Object("TButtonStyleTextObject");
    w.Str("StyleName", QStringLiteral("text"));
    w.Ident("Align", "Client");
    w.Bool("Locked", true);
    w.Int("Margins.Left", 3);
    w.Bool("HitTest", false);
    w.Ident("NormalColor", FontColor(c, TSeStyleFont::ktfCheckBoxTextNormal));
    w.Ident("HotColor", FontColor(c, TSeStyleFont::ktfCheckBoxTextHot));
    w.Ident("PressedColor", FontColor(c, TSeStyleFont::ktfCheckBoxTextPressed));
    w.Ident("FocusedColor", FontColor(c, TSeStyleFont::ktfCheckBoxTextFocused));
    WriteFont(w, c, TSeStyleFont::ktfCheckBoxTextNormal);
    // One glow colour serves two glows, one while focused and one while the mouse is over; neither
    // is written without the glow element.
    if (const TSeStyleObject* glow = d.Get("Checkbox\\TextGlow")) {
        WriteGlow(w, "IsFocused=true", ColorToAlphaIdent(glow->Color()));
        WriteGlow(w, "IsMouseOver=true", ColorToAlphaIdent(glow->Color()));
    }
}

} // namespace

void WriteCheckBoxStyles(Driver& d)
{
    WriteCheckStyle(d, "checkboxstyle", "Checkbox\\Unchecked", "Checkbox\\Checked");
    WriteCheckStyle(d, "radiobuttonstyle", "Radiobutton\\Unchecked", "Radiobutton\\Checked");
}
