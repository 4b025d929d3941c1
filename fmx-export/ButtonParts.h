// Blocks that the button-like styles share, written with StyleTextWriter: the root object, the
// face picture ("background"), glow pairs, caption colours, fonts and shadows, content margins,
// the text-only label style and the icon picture ("icon").
#pragma once

#include "fmx-export/PictureLines.h"
#include "fmx-export/StyleTextWriter.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

struct ExportContext;
class TFont;
class TSeStyleSource;
class TSeStyleObject;
class TSeBitmapObject;
class TSeButtonObject;
class TSeTextObject;
class TseBitmapLink;
class TStringList;

namespace ButtonParts {

// A picture needs a rectangle with a width. A link whose image is missing still writes it, with
// its source lookup: the viewer handles a missing resource.
bool HasPicture(const TseBitmapLink& link);
// The face's owner asks the whole button to fade while pressed ("[CHANGEPRESSEDOPACITY]").
// A top-level face has no owner and never fades.
bool FadesWhenPressed(const TSeStyleObject& face);

// "object TActiveOpacityObject" (pressed: opacity 0.2) when Fades, else "object TLayout"; then
// the style name.
StyleTextWriter::ObjectScope WriteRoot(StyleTextWriter& w, bool fades, const QString& name);

// WriteRoot with the face's fading, then "Align = Contents" and the face's fixed size.
StyleTextWriter::ObjectScope WriteContentsRoot(StyleTextWriter& w, const TSeButtonObject& face, const QString& name);

// The glyph placeholder at the left of a captioned button: the given margins and width, with
// the glow pair of Glow (softness 0.3) when given.
void WriteLeftGlyphPlaceholder(StyleTextWriter& w, const ExportContext& c, const char* margins, int width,
                               const TSeStyleObject* glow);

// The face picture of the normal, hot, focused and pressed states with its 1.5x, 2.0x and 3.0x
// siblings, touch animation and tint; nothing when the face has no picture (HasPicture).
struct FacePicture {
    // "Margins.Rect = '(-5,0,-5,0)'" when the target is Android L.
    bool AndroidLMargins = false;
    // The focused picture from the focused link (and the siblings' from the focused link, else
    // the hot one), as push buttons on desktop targets show it; otherwise the normal picture.
    bool FocusedPicture = false;
};
void WriteFacePicture(StyleTextWriter& w, ExportContext& c, TSeButtonObject& face, const FacePicture& how = {});
// The picture lines of a button element: wrap modes, "SourceLookup" (LookupName), margins, the
// normal, hot, focused (as FocusedPicture above) and pressed rectangles, and the 1.5x, 2.0x and
// 3.0x lines that an object of ClassName holds.
void WriteStatePictureLines(StyleTextWriter& w, const ExportContext& c, const TSeButtonObject& face,
                            bool focusedPicture, const char* className = "TButtonStyleObject");

// A TGlowEffect in Glow's colour that shows while the mouse is over (while pressed on mobile
// targets) with the first softness, and on other targets a second one that shows while pressed
// with softness 0.2. Nothing when Glow is nil.
void WriteGlowPair(StyleTextWriter& w, const ExportContext& c, const TSeStyleObject* glow, const char* firstSoftness);

// Caption colours (as alpha-colour identifiers) and font: from the text element, else from the
// tool-item fonts of the style (normal, hot, selected).
struct CaptionLook {
    QString Normal, Hot, Pressed;
    const TFont* Font;
};
CaptionLook ToolItemLook(const ExportContext& c, const TSeTextObject* text);
// "NormalColor", "HotColor", "PressedColor".
void WriteCaptionColors(StyleTextWriter& w, const CaptionLook& look);

// The target asks for font families ("[DEFINEFONTS]") or font styles ("[DEFINEFONTSTYLES]").
bool DefinesFonts(const ExportContext& c);
bool DefinesFontStyles(const ExportContext& c);
// "Font.Size" (scaled by the export's divisor), "Font.Family" when the target defines fonts,
// "Font.Style" when WriteStyle.
void WriteFont(StyleTextWriter& w, const ExportContext& c, const TFont& font, bool writeStyle);
// Font.Size, Font.Family and Font.Style as the target asks for them.
inline void WriteTargetFont(StyleTextWriter& w, const ExportContext& c, const TFont& font)
{
    WriteFont(w, c, font, DefinesFontStyles(c));
}

// "Shadow.Offset.Y" and ".X" (or another prefix) from the shadow element's top and left margins,
// negated when Negate.
void WriteShadowOffset(StyleTextWriter& w, const char* prefix, const TSeStyleObject& shadow, bool negate);
// The shadow element lies below the caption (bottom-centre or bottom-right aligned).
bool ShadowBelow(const TSeStyleObject& shadow);
// The caption's shadow lines: visible, the state colours (the focused one only when given),
// the pressed offset with "[PADDINGANIMATION]", the resting offset on the opposite side.
void WriteCaptionShadow(StyleTextWriter& w, const TSeTextObject& shadow, const QString& focusedColor = QString());

// "Margins.Left", "Margins.Top", "Margins.Right", "Margins.Bottom" from the element's margins;
// Left and Right are replaced when given.
void WriteContentMargins(StyleTextWriter& w, const TSeStyleObject& margins, std::optional<int> left = {},
                         std::optional<int> right = {});

// A text-only style Name + "label" for desktop targets: the caption's font and colours
// (FocusedColor only when given), no margins, shadow or glow.
void WriteLabelStyle(StyleTextWriter& w, const ExportContext& c, const QString& name, const CaptionLook& look,
                     const QString& focusedColor = QString());

// The glyph placeholder of tool and glyph buttons: margins 1, centred vertically, Height high,
// with the glow pair of Glow (softness 0.3) when given.
void WriteCenteredGlyphPlaceholder(StyleTextWriter& w, const ExportContext& c, int height, const TSeStyleObject* glow);
// 32 on iOS and Android targets, else 24.
int ToolGlyphHeight(const ExportContext& c);

// The icon has states when its pressed link is usable.
bool HasStates(const TSeButtonObject& icon);

// The icon picture: a button picture with hot, focused and pressed rectangles (Stateful), or a
// plain picture with its normal rectangle; tinted by a "GlyphTint" sibling. The caller writes
// the align lines and places the content margins; the object stays open for the caller's glow.
enum class MarginsAt { Nowhere, AfterAlign, AfterLookup, AtEnd };
struct IconPicture {
    bool Stateful = false;
    std::function<void()> Align;
    std::function<void()> Margins;
    MarginsAt Where = MarginsAt::Nowhere;
    // The 1.5x, 2.0x and 3.0x lines of the stateful form; empty: the icon's own siblings. The
    // lines an object of the icon's class has no property for are left out.
    std::function<void(TStringList& lines)> ScaledRects;
};
// Sets LookupName to the icon's image first.
StyleTextWriter::ObjectScope WriteIconPicture(StyleTextWriter& w, ExportContext& c, TSeButtonObject& icon,
                                              const IconPicture& how);

} // namespace ButtonParts
