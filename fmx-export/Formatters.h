// Value texts and small groups of lines of the FireMonkey style text: names, quoted strings,
// colours, fonts, rectangles, margins, wrap modes, fixed sizes and the focus glow. Numbers are
// written in the C locale, so an export reads the same on every machine.
#pragma once

#include "fmx/UIConsts.h"
#include "graphics/Colors.h"
#include "rtl/StringList.h"
#include "rtl/Types.h"

#include <QString>
#include <cstdint>

class TFont;
class TSeStyleSource;
class TSeStyleObject;
class TSeBitmapObject;
class TseBitmapLink;
struct ExportContext;
enum class TSeStyleFont : uint8_t;
enum class TSeStyleColor : uint8_t;

// A text from the document (style name, author fields, image names, Params) as a quoted value
// that the style parser reads back as the same string: quotes doubled, control characters as
// #nn codes outside the quotes ("'it''s'", "'a'#13#10'b'", "''").
QString QuoteStyleText(const QString& text);

// The negation of Value in decimal, for lines whose text carries the minus sign of a value
// that is stored positive ("Shadow.Offset.Y = " followed by this): 3 gives "-3", -3 gives "3".
QString NegatedIntToStr(int32_t value);

// Names and image look-up.
// Deletes 7 characters from the first "." on: "button.png" gives "button"; no "." no change.
QString GetBitmapBaseName(const QString& imageName);
// The style's Name followed by the image name: an image resource's StyleName.
QString GetSourceLookupName(const TSeStyleSource& styleSource, const QString& imageName);

// Colours.
// Red and blue exchanged (TColor byte order into alpha-colour order); the other bytes kept.
TAlphaColor ColorToAlphaColor(uint32_t color);
// Below 1.0 the alpha byte becomes Opacity times it, truncated (and never below 0).
TAlphaColor ScaleAlpha(TAlphaColor color, float opacity);
// The colour (system colours through the fixed palette) as an opaque alpha-colour identifier.
QString ColorToAlphaIdent(TColor color);
QString FontColorToIdent(const TSeStyleSource& styleSource, TSeStyleFont fontIndex);
// The document's own value of a system colour, at an opacity.
QString SysColorToAlphaIdent(const TSeStyleSource& styleSource, TColor sysColor, float opacity);
QString StyleColorToAlphaIdent(const TSeStyleSource& styleSource, TSeStyleColor colorIndex, float opacity);

// Fonts, rectangles, margins.
// "[fsBold,fsUnderline]"; "[]" for a plain font.
QString FontStyleToStr(const TFont& font);
// "(left,top,right,bottom)".
QString RectToStr(const TRect& rect);
// The element's four margins as RectToStr writes a rectangle; empty for nil.
QString MarginsToStr(const TSeStyleObject* element);

// A font's size in points divided by the context's FontSizeDivisor, rounded half to even.
QString FontSizeToStr(const ExportContext& context, const TFont& font);
// The font lines, each after Indent: "Font.Size = ", then "Font.Family = " (quoted) when the
// target holds "[DEFINEFONTS]", and "Font.Style = " when it holds "[DEFINEFONTSTYLES]".
void WriteFontLines(ExportContext& context, const TFont& font, const QString& indent);

// Wrap modes of a bitmap element: "Tile", "Center" or "Stretch".
QString TileStyleToWrapMode(const TSeBitmapObject& element);
QString BorderTileStyleToWrapMode(const TSeBitmapObject& element);
QString BorderTileStyleToCapMode(const TSeBitmapObject& element);

// A link that is assigned (it has its image) and whose rectangle is not empty.
bool IsUsableLink(const TseBitmapLink* link);

// Fixed sizes from the element's image rectangle.
void WriteFixedSizeFromHeight(TStringList& lines, const TSeBitmapObject& element);
// Width and Height win when not 0, then the rectangle's size, then the element's own size.
void WriteFixedSizeOrDefault(TStringList& lines, const TSeBitmapObject& element, int32_t width, int32_t height);
// Only the directions that the element's margins do not stretch.
void WriteFixedSize(TStringList& lines, const TSeBitmapObject& element);

// At most one TGlowEffect child that shows while focused: coloured by a "FocusEffect" element
// within Part or within Part's owner, else by the focus-effect style colour when Owner asks
// for a focus effect; nothing otherwise.
void WriteFocusEffect(const TSeStyleSource& styleSource, TStringList& lines, const TSeStyleObject* owner,
                      TSeStyleObject* part);

// The caret colour object of the edit styles, from the top-level object "Caret" (left in
// PartElement, nil when missing); nothing without it.
void WriteCaretColor(ExportContext& context);

// The owner's component named exactly (case included) the element's Name followed by Suffix
// ("15x", "20x", "30x"); nil for a top-level element or when there is none.
bool FindScaledSibling(const TSeStyleObject* element, const QString& suffix, TSeStyleObject*& sibling);
