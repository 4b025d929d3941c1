/*
 * Writes the style of an icon button through one shared routine, with an enum choosing between an
 * icon that fills the button and a centred drop-down arrow. The face is written first (fixed size,
 * picture, glyph placeholder), then, when there is a glyph, the icon and the glow pair, all
 * through one StyleTextWriter on the context's Lines.
 */
#include "fmx-export/GlyphButtonStyles.h"

#include "fmx-export/ButtonParts.h"
#include "fmx-export/ExportContext.h"
#include "fmx-export/ExportDriver.h"
#include "fmx-export/Formatters.h"
#include "fmx-export/ScaledLines.h"
#include "fmx-export/StyleTextWriter.h"
#include "style-engine/StyleBitmap.h"
#include "style-engine/StyleObjects.h"
#include "style-engine/StyleSource.h"

using namespace ButtonParts;
using ExportDriver::Find;

namespace {

enum class IconForm { Fill, DropDownArrow };

void WriteGlyphButton(ExportContext& c, TSeButtonObject* face, TSeButtonObject* glyph, TSeStyleObject* glyphGlow,
                      const QString& styleName, IconForm form)
{
    if (!face)
        return;
    // An explicit glow element wins; otherwise the shared "SpeedButton\GlyphGlow" object, which
    // may itself be null.
    TSeStyleObject* glow
        = glyphGlow ? glyphGlow : c.StyleSource.GetObjectByName(QStringLiteral("SpeedButton\\GlyphGlow"));
    // When the face fades when pressed, the icon is written without states.
    const bool fades = FadesWhenPressed(*face);
    c.LookupName = GetSourceLookupName(c.StyleSource, face->Bitmap()->Name());
    StyleTextWriter w(c.Lines);
    auto root = WriteRoot(w, fades, StyleNameOr(styleName, *face));
    WriteFixedSize(w.Lines(), *face);
    WriteFacePicture(w, c, *face);
    WriteCenteredGlyphPlaceholder(w, c, ToolGlyphHeight(c), glow);
    // Without a glyph the style ends after the placeholder, with no icon and no glow pair.
    if (!glyph)
        return;
    TSeStyleObject* margins = Find(face, "ContentMargins");
    IconPicture icon;
    icon.Stateful = HasStates(*glyph) && !fades;
    // Only a stateful drop-down arrow is centred; every other icon fills the content.
    icon.Align = [&] { w.Ident("Align", icon.Stateful && form == IconForm::DropDownArrow ? "Center" : "Contents"); };
    icon.Margins = [&] {
        if (margins)
            WriteContentMargins(w, *margins);
    };
    // Where selects whether the margin lines follow the lookup line or the Align line.
    icon.Where = icon.Stateful ? MarginsAt::AfterLookup : MarginsAt::AfterAlign;
    if (form == IconForm::DropDownArrow)
        icon.ScaledRects = [&](TStringList& lines) { WriteScaledPartRects(face, glyph, lines); };
    auto picture = WriteIconPicture(w, c, *glyph, icon);
    WriteGlowPair(w, c, glow, "0.3");
}

} // namespace

void AddGlyphButtonStyle(ExportContext& c, TSeButtonObject* face, TSeButtonObject* glyph, TSeStyleObject* glyphGlow,
                         const QString& styleName)
{
    WriteGlyphButton(c, face, glyph, glyphGlow, styleName, IconForm::Fill);
}

void AddDropDownEditButtonStyle(ExportContext& c, TSeButtonObject* button, TSeButtonObject* glyph,
                                TSeStyleObject* glyphGlow, const QString& styleName)
{
    WriteGlyphButton(c, button, glyph, glyphGlow, styleName, IconForm::DropDownArrow);
}
