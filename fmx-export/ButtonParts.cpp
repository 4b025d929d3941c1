/*
 * Writes the shared pieces of button-like styles: root objects, face and icon pictures with their
 * state rectangles, glyph placeholders with glows, and caption fonts, colours, shadows and
 * margins. Each function writes through a StyleTextWriter whose object scopes close when they
 * leave scope; functions that return a scope leave their object open so the caller can add
 * children. WriteFacePicture and WriteStatePictureLines read the context's lookup name, so the
 * caller sets it for the face first; WriteIconPicture sets it itself. Target and platform checks
 * on the context choose margins, glow triggers, glyph height and whether font family and style are
 * written.
 */
#include "fmx-export/ButtonParts.h"

#include "fmx-export/ExportContext.h"
#include "fmx-export/ExportDriver.h"
#include "fmx-export/Formatters.h"
#include "fmx-export/ScaledLines.h"
#include "fmx-export/StandardStyleLines.h"
#include "graphics/Font.h"
#include "rtl/SysUtils.h"
#include "style-engine/StyleBitmap.h"
#include "style-engine/StyleObjects.h"
#include "style-engine/StyleSource.h"
#include "style-engine/StyleTables.h"

namespace ButtonParts {

using ExportDriver::HasTag;

// A link counts as a picture when its width is not 0.
bool HasPicture(const TseBitmapLink& link) { return LinkWidth(link) != 0; }

bool FadesWhenPressed(const TSeStyleObject& face)
{
    // A face without a parent never fades.
    const TSeStyleObject* owner = face.Parent();
    return owner && HasTag(owner->Params(), "[CHANGEPRESSEDOPACITY]");
}

StyleTextWriter::ObjectScope WriteRoot(StyleTextWriter& w, bool fades, const QString& name)
{
    // A fading root lowers its opacity to 0.2 while pressed.
    auto root = w.Object(fades ? "TActiveOpacityObject" : "TLayout");
    if (fades) {
        w.Ident("ActiveTrigger", "Pressed");
        w.Ident("ActiveOpacity", "0.2");
    }
    w.Str("StyleName", name);
    return root;
}

StyleTextWriter::ObjectScope WriteContentsRoot(StyleTextWriter& w, const TSeButtonObject& face, const QString& name)
{
    auto root = WriteRoot(w, FadesWhenPressed(face), name);
    w.Ident("Align", "Contents");
    WriteFixedSize(w.Lines(), face);
    return root;
}

void WriteLeftGlyphPlaceholder(StyleTextWriter& w, const ExportContext& c, const char* margins, int width,
                               const TSeStyleObject* glow)
{
    auto glyph = w.Object("TGlyph");
    w.Str("StyleName", QStringLiteral("glyphstyle"));
    w.RectText("Margins", QLatin1String(margins));
    w.Int("Width", width);
    w.Ident("Align", "Left");
    WriteGlowPair(w, c, glow, "0.3");
}

void WriteFacePicture(StyleTextWriter& w, ExportContext& c, TSeButtonObject& face, const FacePicture& how)
{
    // A face without a picture writes nothing.
    if (!HasPicture(*face.Bitmap()))
        return;
    const char* className = FindSiblingByName(&face, QStringLiteral("Tint")) ? "TTintedButtonStyleObject"
                                                                             : "TButtonStyleObject";
    auto background = w.Object(className);
    w.Str("StyleName", QStringLiteral("background"));
    w.Bool("HitTest", false);
    w.Ident("Align", "Contents");
    // On Android L, when requested, the background reaches 5 pixels past each side.
    if (how.AndroidLMargins && IsAndroidLPlatform(c))
        w.RectText("Margins", QStringLiteral("(-5,0,-5,0)"));
    WriteStatePictureLines(w, c, face, how.FocusedPicture, className);
    // A second scaled-lines block for the same class adds touch animation and tint rectangles.
    StandardLines::WriteScaledLinesFor(w, className, [&](TStringList& lines) {
        WriteTouchAnimationRects(c.StyleSource, &face, lines);
        WriteStateTintRects(&face, QStringLiteral("Tint"), lines);
    });
}

void WriteStatePictureLines(StyleTextWriter& w, const ExportContext& c, const TSeButtonObject& face,
                            bool focusedPicture, const char* className)
{
    w.Ident("WrapMode", TileStyleToWrapMode(face));
    w.Ident("MarginWrapMode", BorderTileStyleToWrapMode(face));
    w.Str("SourceLookup", c.LookupName);
    w.RectText("BitmapMargins", MarginsToStr(&face));
    w.Rect("SourceRect", face.Bitmap()->Rect());
    w.Rect("HotRect", face.BitmapHot()->Rect());
    // Without a focused picture, the focused state reuses the normal rectangle, and the scaled
    // rectangles follow the same choice.
    w.Rect("FocusedRect", focusedPicture ? face.BitmapFocused()->Rect() : face.Bitmap()->Rect());
    w.Rect("PressedRect", face.BitmapPressed()->Rect());
    StandardLines::WriteScaledLinesFor(w, className, [&](TStringList& lines) {
        if (focusedPicture)
            WriteScaledButtonRects(&face, lines);
        else
            WriteScaledBitmapRects(&face, lines);
    });
}

void WriteGlowPair(StyleTextWriter& w, const ExportContext& c, const TSeStyleObject* glow, const char* firstSoftness)
{
    // Without a glow element no glow is written.
    if (!glow)
        return;
    const QString color = ColorToAlphaIdent(glow->Color());
    const bool mobile = IsMobileTarget(c);
    // Mobile targets glow only when pressed, with FirstSoftness; desktop targets glow on mouse
    // over with FirstSoftness and again when pressed with 0.2.
    WriteGlow(w, mobile ? "IsPressed=true" : "IsMouseOver=true", color, firstSoftness);
    if (!mobile)
        WriteGlow(w, "IsPressed=true", color, "0.2");
}

CaptionLook ToolItemLook(const ExportContext& c, const TSeTextObject* text)
{
    // A text element supplies the three colours and the font; otherwise the style source's tool
    // item fonts do.
    if (text)
        return {ColorToAlphaIdent(text->Font()->Color()), ColorToAlphaIdent(text->FontHot()->Color()),
                ColorToAlphaIdent(text->FontPressed()->Color()), text->Font()};
    const TSeStyleSource& s = c.StyleSource;
    return {FontColorToIdent(s, TSeStyleFont::ktfToolItemTextNormal),
            FontColorToIdent(s, TSeStyleFont::ktfToolItemTextHot),
            FontColorToIdent(s, TSeStyleFont::ktfToolItemTextSelected),
            s.Fonts()->GetFont(TSeStyleFont::ktfToolItemTextNormal)};
}

void WriteCaptionColors(StyleTextWriter& w, const CaptionLook& look)
{
    w.Ident("NormalColor", look.Normal);
    w.Ident("HotColor", look.Hot);
    w.Ident("PressedColor", look.Pressed);
}

bool DefinesFonts(const ExportContext& c) { return HasPlatformTag(c.StyleSource, QStringLiteral("[DEFINEFONTS]")); }

bool DefinesFontStyles(const ExportContext& c)
{
    return HasPlatformTag(c.StyleSource, QStringLiteral("[DEFINEFONTSTYLES]"));
}

void WriteFont(StyleTextWriter& w, const ExportContext& c, const TFont& font, bool writeStyle)
{
    w.Ident("Font.Size", FontSizeToStr(c, font));
    if (DefinesFonts(c))
        w.Str("Font.Family", font.Name());
    if (writeStyle)
        w.Ident("Font.Style", FontStyleToStr(font));
}

void WriteShadowOffset(StyleTextWriter& w, const char* prefix, const TSeStyleObject& shadow, bool negate)
{
    // Y comes from the top margin and X from the left margin, negated when Negate is set.
    const auto offset = [negate](int32_t value) {
        return negate ? NegatedIntToStr(value) : SysUtils::IntToStr(value);
    };
    w.Ident(QLatin1String(prefix) + QStringLiteral(".Offset.Y"), offset(shadow.MarginTop()));
    w.Ident(QLatin1String(prefix) + QStringLiteral(".Offset.X"), offset(shadow.MarginLeft()));
}

bool ShadowBelow(const TSeStyleObject& shadow)
{
    return shadow.TextAlign() == TSeTextAlign::taBottomCenter || shadow.TextAlign() == TSeTextAlign::taBottomRight;
}

void WriteCaptionShadow(StyleTextWriter& w, const TSeTextObject& shadow, const QString& focusedColor)
{
    w.Bool("ShadowVisible", true);
    w.Ident("Shadow.Color", ColorToAlphaIdent(shadow.Font()->Color()));
    w.Ident("HotShadow.Color", ColorToAlphaIdent(shadow.FontHot()->Color()));
    if (!focusedColor.isEmpty())
        w.Ident("FocusedShadow.Color", focusedColor);
    w.Ident("PressedShadow.Color", ColorToAlphaIdent(shadow.FontPressed()->Color()));
    // The normal offset is negated unless the shadow sits below the text, and the pressed offset,
    // written only with the padding animation tag, is negated when it does.
    const bool below = ShadowBelow(shadow);
    if (HasTag(shadow.Params(), "[PADDINGANIMATION]"))
        WriteShadowOffset(w, "PressedShadow", shadow, below);
    WriteShadowOffset(w, "Shadow", shadow, !below);
}

void WriteContentMargins(StyleTextWriter& w, const TSeStyleObject& margins, std::optional<int> left,
                         std::optional<int> right)
{
    // A given Left or Right replaces the element's own margin; top and bottom always come from the
    // element.
    w.Int("Margins.Left", left.value_or(margins.MarginLeft()));
    w.Int("Margins.Top", margins.MarginTop());
    w.Int("Margins.Right", right.value_or(margins.MarginRight()));
    w.Int("Margins.Bottom", margins.MarginBottom());
}

void WriteLabelStyle(StyleTextWriter& w, const ExportContext& c, const QString& name, const CaptionLook& look,
                     const QString& focusedColor)
{
    auto layout = w.Object("TLayout");
    // The label layout is named after the button with "label" appended, and it holds one
    // client-aligned text object.
    w.Str("StyleName", name + QStringLiteral("label"));
    auto text = w.Object("TButtonStyleTextObject");
    w.Str("StyleName", QStringLiteral("text"));
    w.Ident("Align", "Client");
    w.Bool("HitTest", false);
    w.Bool("Locked", true);
    WriteTargetFont(w, c, *look.Font);
    WriteCaptionColors(w, look);
    if (!focusedColor.isEmpty())
        w.Ident("FocusedColor", focusedColor);
}

void WriteCenteredGlyphPlaceholder(StyleTextWriter& w, const ExportContext& c, int height, const TSeStyleObject* glow)
{
    auto placeholder = w.Object("TGlyph");
    w.Str("StyleName", QStringLiteral("glyphstyle"));
    w.RectText("Margins", QStringLiteral("(1,1,1,1)"));
    w.Int("Height", height);
    w.Ident("Align", "VertCenter");
    WriteGlowPair(w, c, glow, "0.3");
}

// Tool glyphs are 32 pixels tall on mobile targets and 24 elsewhere.
int ToolGlyphHeight(const ExportContext& c) { return IsMobileTarget(c) ? 32 : 24; }

// An icon counts as stateful when it has a usable pressed picture.
bool HasStates(const TSeButtonObject& icon) { return IsUsableLink(icon.BitmapPressed()); }

StyleTextWriter::ObjectScope WriteIconPicture(StyleTextWriter& w, ExportContext& c, TSeButtonObject& icon,
                                              const IconPicture& how)
{
    SetLookupName(c, *icon.Bitmap());
    const QString tintName = QStringLiteral("GlyphTint");
    const bool tinted = FindSiblingByName(&icon, tintName) != nullptr;
    // Stateful icons use a button style class with state rectangles, other icons a plain style
    // object; a "GlyphTint" element beside the icon selects the tinted variant of either.
    const char* className = how.Stateful ? (tinted ? "TTintedButtonStyleObject" : "TButtonStyleObject")
                                         : (tinted ? "TTintedStyleObject" : "TStyleObject");
    // The caller's margins are written at the one point that Where names.
    const auto margins = [&](MarginsAt at) {
        if (how.Where == at && how.Margins)
            how.Margins();
    };
    auto object = w.Object(className);
    w.Str("StyleName", QStringLiteral("icon"));
    w.Bool("HitTest", false);
    how.Align();
    margins(MarginsAt::AfterAlign);
    w.Ident("WrapMode", TileStyleToWrapMode(icon));
    w.Ident("MarginWrapMode", BorderTileStyleToWrapMode(icon));
    w.Str("SourceLookup", c.LookupName);
    margins(MarginsAt::AfterLookup);
    w.RectText("BitmapMargins", MarginsToStr(&icon));
    w.Rect("SourceRect", icon.Bitmap()->Rect());
    if (how.Stateful) {
        w.Rect("HotRect", icon.BitmapHot()->Rect());
        w.Rect("FocusedRect", icon.Bitmap()->Rect());
        w.Rect("PressedRect", icon.BitmapPressed()->Rect());
        // A caller's ScaledRects replaces the default scaled bitmap rectangles; tint rectangles
        // are added in both cases.
        StandardLines::WriteScaledLinesFor(w, className, [&](TStringList& lines) {
            if (how.ScaledRects)
                how.ScaledRects(lines);
            else
                WriteScaledBitmapRects(&icon, lines);
            WriteStateTintRects(&icon, tintName, lines);
        });
    } else {
        // Plain icons write scaled margins and tint rectangles directly into the object.
        WriteScaledMargins(&icon, w.Lines());
        WriteTintRects(&icon, tintName, w.Lines());
    }
    margins(MarginsAt::AtEnd);
    // The icon object stays open for the caller.
    return object;
}

} // namespace ButtonParts
