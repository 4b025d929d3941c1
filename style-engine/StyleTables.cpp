/*
 * Builds the enum type information and display names for the colour and font slots, turns fonts
 * into comma-separated text and back, and reads and writes the colour, system-colour and font
 * tables. Each table is stored as a header followed by entries of three stream strings: name, ":"
 * and value. On reading, entries are matched to slots by position alone and their names are
 * ignored. A stream with fewer entries than slots fills the first slots and leaves the rest as
 * they were; extra entries are read and dropped. The hue and brightness methods of all three
 * tables do nothing.
 */
#include "style-engine/StyleTables.h"

#include "rtl/Classes.h"
#include "style-engine/StyleUtils.h"

#include <algorithm>

namespace {

// Position is the TSeStyleColor value. StyleColorDisplayName drops the first three characters of
// each entry, so "ktsAlternatingRowBackground" shows as "AlternatingRowBackground", just like the
// "ktc" entries.
const QStringList& StyleColorMembers()
{
    static const QStringList names = {
        "ktcBorder", "ktcCategoryButtons", "ktcCategoryPanelGroup", "ktcComboBox", "ktcComboBoxDisabled",
        "ktcButton", "ktcButtonHot", "ktcButtonPressed", "ktcButtonFocused", "ktcButtonDisabled", "ktcEdit",
        "ktcEditDisabled", "ktcGrid", "ktcGenericGradientBase", "ktcGenericGradientEnd", "ktcHintGradientBase",
        "ktcListBox", "ktcListBoxDisabled", "ktcListView", "ktcPanel", "ktcPanelDisabled", "ktcTreeView",
        "ktcWindow", "ktcSplitter", "ktcCategoryButtonsGradientBase", "ktcCategoryButtonsGradientEnd",
        "ktcToolBarGradientBase", "ktcToolBarGradientEnd", "ktcGenericBackground", "ktcHintGradientEnd",
        "ktcFocusEffect", "ktsAlternatingRowBackground"};
    return names;
}

// Built once on first use. Position is the TSeStyleFont value, and StyleFontDisplayName strips the
// prefix added here, giving back the display text. For example, "ButtonTextNormal" becomes
// "ktfButtonTextNormal" and "FMBoxTextHot" becomes "ktFMBoxTextHot".
const QStringList& StyleFontMembers()
{
    static const QStringList names = [] {
        static const char* const display[] = {
            "CaptionTextNormal", "CaptionTextInactive", "SmCaptionTextNormal", "SmCaptionTextInactive",
            "StaticTextNormal", "StaticTextHot", "StaticTextFocused", "StaticTextDisabled", "PanelTextNormal",
            "PanelTextDisabled", "ButtonTextNormal", "ButtonTextPressed", "ButtonTextHot", "ButtonTextFocused",
            "ButtonTextDisabled", "CheckBoxTextNormal", "CheckBoxTextPressed", "CheckBoxTextHot",
            "CheckBoxTextFocused", "CheckBoxTextDisabled", "RadioButtonTextNormal", "RadioButtonTextPressed",
            "RadioButtonTextHot", "RadioButtonTextFocused", "RadioButtonTextDisabled", "GroupBoxTextNormal",
            "GroupBoxTextDisabled", "WindowTextNormal", "WindowTextDisabled", "EditBoxTextNormal",
            "EditBoxTextFocused", "EditBoxTextHot", "EditBoxTextDisabled", "EditBoxTextSelected",
            "MenuItemTextNormal", "MenuItemTextSelected", "MenuItemTextHot", "MenuItemTextDisabled",
            "ToolItemTextNormal", "ToolItemTextSelected", "ToolItemTextHot", "ToolItemTextDisabled",
            "HeaderSectionTextNormal", "HeaderSectionTextPressed", "HeaderSectionTextDraggedOut",
            "HeaderSectionTextDragging", "HeaderSectionTextHot", "HeaderSectionTextUnderDrag",
            "HeaderSectionTextDisabled", "StatusPanelTextNormal", "StatusPanelTextDisabled",
            "TabTextInactiveNormal", "TabTextInactiveHot", "TabTextInactiveDisabled", "TabTextActiveNormal",
            "TabTextActiveHot", "TabTextActiveDisabled", "ListItemTextNormal", "ListItemTextHot",
            "ListItemTextSelected", "ListItemTextFocused", "ListItemTextDisabled", "PopupMenuItemTextNormal",
            "PopupMenuItemTextSelected", "PopupMenuItemTextHot", "PopupMenuItemTextDisabled",
            "CatgeoryButtonsNormal", "CatgeoryButtonsHot", "CatgeoryButtonsSelected",
            "CatgeoryButtonsCategoryNormal", "CatgeoryButtonsCategorySelected", "CategoryPanelGroupHeaderNormal",
            "CategoryPanelGroupHeaderHot", "ComboBoxItemNormal", "ComboBoxItemFocused", "ComboBoxItemHot",
            "ComboBoxItemDisabled", "ComboBoxItemSelected", "GridItemNormal", "GridItemSelected",
            "GridItemFixedNormal", "GridItemFixedHot", "GridItemFixedPressed", "TreeItemTextNormal",
            "TreeItemTextHot", "TreeItemTextSelected", "TreeItemTextFocused", "TreeItemTextDisabled",
            "FMBoxTextNormal", "FMBoxTextPressed", "FMBoxTextHot", "FMBoxTextFocused", "FMBoxTextDisabled"};
        QStringList list;
        for (const char* d : display) {
            const QString name = QString::fromLatin1(d);
            // The FireMonkey entries carry the shorter prefix "kt".
            list << (name.startsWith("FMBox") ? "kt" + name : "ktf" + name);
        }
        return list;
    }();
    return names;
}

// Slot i of the system-colour table belongs to the constant at position i. These constants are the
// table's starting values, and their colour text names the entries it writes.
constexpr std::array<TColor, StyleSysColorCount> SysColorConsts = {
    clActiveBorder, clActiveCaption, clBtnFace, clBtnHighlight, clBtnShadow, clBtnText, clCaptionText, clGrayText,
    clHighlight, clHighlightText, clInactiveBorder, clInactiveCaption, clInactiveCaptionText, clInfoBk, clInfoText,
    clMenu, clMenuText, clScrollBar, cl3DDkShadow, cl3DLight, clWindow, clWindowFrame, clWindowText};

// Linear search; answers -1 for a colour that is not one of the listed constants.
int SysColorIndex(TColor color)
{
    for (size_t i = 0; i < SysColorConsts.size(); ++i)
        if (SysColorConsts[i] == color)
            return int(i);
    return -1;
}

// An entry of a section: three stream strings (name, separator, value).
constexpr int64_t MinEntryBytes = 3 * 4;

// The ":" is written only as a separator, and ReadEntry never checks it.
void WriteEntry(TStream& stream, const QString& name, const QString& value)
{
    WriteStreamString(stream, name);
    WriteStreamString(stream, ":");
    WriteStreamString(stream, value);
}

// Reads an entry and answers its value.
QString ReadEntry(TStream& stream)
{
    // The name and the separator are read and discarded.
    ReadStreamString(stream);
    ReadStreamString(stream);
    return ReadStreamString(stream);
}

// A count of zero or less reads nothing, which the table loaders rely on when a stream holds no
// more entries than there are slots. Before any reading, the count is compared with the bytes left
// (at least 12 per entry), so an oversized count raises at once. When Remaining answers a negative
// value, this check is skipped.
void SkipEntries(TStream& stream, int64_t count)
{
    const int64_t remaining = stream.Remaining();
    if (remaining >= 0 && count > remaining / MinEntryBytes)
        throw EReadError(QString("Stream read error: %1 table entries announced, the stream holds fewer").arg(count));
    for (int64_t i = 0; i < count; ++i)
        ReadEntry(stream);
}

// Applies a font text to Font; its character set stays.
void ApplyFontText(TFont& font, const QString& text)
{
    // Each parser works on its own copy of the text, so the four values are read independently of
    // one another. The character set in the text is not applied.
    const QString name = StyleStringToFontName(text);
    const int32_t size = StyleStringToFontSize(text);
    const TColor color = StyleStringToFontColor(text);
    const TFontStyles style = StyleStringToFontStyle(text);
    font.SetName(name);
    font.SetSize(size);
    font.SetColor(color);
    font.SetStyle(style);
}

} // namespace

// Created once. The member names are exactly those of StyleColorMembers, in order.
template <> PTypeInfo TypeInfoOf<TSeStyleColor>()
{
    static const auto t = MakeEnumType("TSeStyleColor", StyleColorMembers());
    return t.get();
}

template <> PTypeInfo TypeInfoOf<TSeStyleFont>()
{
    static const auto t = MakeEnumType("TSeStyleFont", StyleFontMembers());
    return t.get();
}

// Only ktcButton has a name that is not derived from its member. An index outside the list gives
// an empty member, and so an empty name.
QString StyleColorDisplayName(TSeStyleColor index)
{
    if (index == TSeStyleColor::ktcButton)
        return "ButtonNormal";
    return StyleColorMembers().value(int(index)).mid(3);
}

QString StyleFontDisplayName(TSeStyleFont index)
{
    const QString member = StyleFontMembers().value(int(index));
    return member.mid(member.startsWith("ktf") ? 3 : 2);
}

// Indices outside 0..StyleSysColorCount-1 answer 0.
TColor StyleSysColorConst(int index)
{
    return index >= 0 && index < StyleSysColorCount ? SysColorConsts[size_t(index)] : 0;
}

// --- font text

QString FontToStyleString(const TFont& font)
{
    // The colour is written low byte first as red, green, blue, followed by any style flags. For
    // example, Tahoma, size 8, charset 1, colour 0x00FF8040, bold gives
    // "Tahoma,8,1,64,128,255,bold".
    const uint32_t c = uint32_t(font.Color());
    QString s = QString("%1,%2,%3,%4,%5,%6")
                    .arg(font.Name())
                    .arg(font.Size())
                    .arg(int(font.Charset()))
                    .arg(c & 0xFF)
                    .arg((c >> 8) & 0xFF)
                    .arg((c >> 16) & 0xFF);
    if (font.Style() & fsBold)
        s += ",bold";
    if (font.Style() & fsItalic)
        s += ",italic";
    if (font.Style() & fsUnderline)
        s += ",underline";
    if (font.Style() & fsStrikeOut)
        s += ",strikeout";
    return s;
}

// Only the first token is used, with surrounding spaces trimmed.
QString StyleStringToFontName(const QString& text)
{
    QString rest = text;
    return SysUtils::Trim(ParseTokenUntil(rest, ";,"));
}

// The name token is skipped, and the next token is read as the size.
int32_t StyleStringToFontSize(const QString& text)
{
    QString rest = text;
    ParseTokenUntil(rest, ";,");
    return SysUtils::StrToInt(ParseToken(rest));
}

// Skips name, size and charset, then reads the next three tokens. For example,
// "Tahoma,8,1,64,128,255" gives RGB(64,128,255), which is the colour written above.
TColor StyleStringToFontColor(const QString& text)
{
    QString rest = text;
    for (int i = 0; i < 3; ++i)
        ParseTokenUntil(rest, ";,");
    const int32_t r = SysUtils::StrToInt(ParseToken(rest));
    const int32_t g = SysUtils::StrToInt(ParseToken(rest));
    const int32_t b = SysUtils::StrToInt(ParseToken(rest));
    return RGB(uint8_t(r), uint8_t(g), uint8_t(b));
}

// Flags are found as substrings anywhere in the text, so their order does not matter.
TFontStyles StyleStringToFontStyle(const QString& text)
{
    TFontStyles style = 0;
    if (text.contains(",bold"))
        style |= fsBold;
    if (text.contains(",italic"))
        style |= fsItalic;
    if (text.contains(",underline"))
        style |= fsUnderline;
    if (text.contains(",strikeout"))
        style |= fsStrikeOut;
    return style;
}

// --- colours

const TClassInfo* TSeStyleColors::StaticClassInfo()
{
    static const TClassInfo* info =
        TClassInfoBuilder<TSeStyleColors>("TSeStyleColors", TPersistent::StaticClassInfo()).Build();
    return info;
}

// The table keeps FStyle but does not own it.
TSeStyleColors::TSeStyleColors(TPersistent* style) : FStyle(style) {}

void TSeStyleColors::Assign(const TPersistent* source)
{
    // Copies the whole slot array. Any other source is handed to TPersistent::Assign.
    if (const auto* src = DynamicCast<TSeStyleColors>(source)) {
        FColors = src->FColors;
        return;
    }
    TPersistent::Assign(source);
}

void TSeStyleColors::LoadFromStream(TStream& stream)
{
    // The byte holds the last index, not a count. If it is 5, slots 0 to 5 are read and the rest
    // keep their values. SkipEntries then receives 5-(StyleColorCount-1), which is not positive,
    // so nothing more is read.
    const int last = stream.ReadUInt8();
    const int count = std::min(last, StyleColorCount - 1) + 1;
    for (int i = 0; i < count; ++i)
        FColors[size_t(i)] = StringToColor(ReadEntry(stream));
    SkipEntries(stream, last - (StyleColorCount - 1));
}

void TSeStyleColors::SaveToStream(TStream& stream) const
{
    // Writes the last index, so that a reader computes StyleColorCount entries from it.
    stream.WriteUInt8(StyleColorCount - 1);
    for (int i = 0; i < StyleColorCount; ++i)
        WriteEntry(stream, StyleColorDisplayName(TSeStyleColor(i)), ColorToString(FColors[size_t(i)]));
}

void TSeStyleColors::ChangeColorsHue(int) {}
void TSeStyleColors::ChangeColorsBrightness(int) {}

// --- system colours

const TClassInfo* TSeStyleSysColors::StaticClassInfo()
{
    static const TClassInfo* info =
        TClassInfoBuilder<TSeStyleSysColors>("TSeStyleSysColors", TPersistent::StaticClassInfo()).Build();
    return info;
}

// Each slot starts as its own system-colour constant.
TSeStyleSysColors::TSeStyleSysColors(TPersistent* style) : FStyle(style), FColors(SysColorConsts) {}

void TSeStyleSysColors::Assign(const TPersistent* source)
{
    if (const auto* src = DynamicCast<TSeStyleSysColors>(source)) {
        FColors = src->FColors;
        return;
    }
    TPersistent::Assign(source);
}

// Keyed by the constant, not by a position. A colour that is not a listed constant answers 0.
TColor TSeStyleSysColors::GetColor(TColor index) const
{
    const int i = SysColorIndex(index);
    return i >= 0 ? FColors[size_t(i)] : 0;
}

// Setting a colour that is not a listed constant is ignored.
void TSeStyleSysColors::SetColor(TColor index, TColor value)
{
    const int i = SysColorIndex(index);
    if (i >= 0)
        FColors[size_t(i)] = value;
}

void TSeStyleSysColors::LoadFromStream(TStream& stream)
{
    // Unlike the other two tables, this header is an int32 entry count. It is clamped to
    // 0..StyleSysColorCount, so a negative count reads nothing and the skip that follows reads
    // nothing either.
    const int32_t count = stream.ReadInt32();
    const int n = std::clamp(count, 0, StyleSysColorCount);
    for (int i = 0; i < n; ++i)
        FColors[size_t(i)] = StringToColor(ReadEntry(stream));
    SkipEntries(stream, int64_t(count) - StyleSysColorCount);
}

void TSeStyleSysColors::SaveToStream(TStream& stream) const
{
    // Writes the full count. Each entry is named by the colour text of its constant.
    stream.WriteInt32(StyleSysColorCount);
    for (int i = 0; i < StyleSysColorCount; ++i)
        WriteEntry(stream, ColorToString(SysColorConsts[size_t(i)]), ColorToString(FColors[size_t(i)]));
}

void TSeStyleSysColors::ChangeColorsHue(int) {}
void TSeStyleSysColors::ChangeColorsBrightness(int) {}

// --- fonts

const TClassInfo* TSeStyleFonts::StaticClassInfo()
{
    static const TClassInfo* info =
        TClassInfoBuilder<TSeStyleFonts>("TSeStyleFonts", TPersistent::StaticClassInfo()).Build();
    return info;
}

// Every slot starts as a separate Tahoma font in black. FScratch is the spare font that
// GetFontForObject hands out.
TSeStyleFonts::TSeStyleFonts(TPersistent* style) : FStyle(style), FScratch(std::make_unique<TFont>())
{
    for (auto& font : FFonts) {
        font = std::make_unique<TFont>();
        font->SetName("Tahoma");
        font->SetColor(clBlack);
    }
}

TSeStyleFonts::~TSeStyleFonts() = default;

void TSeStyleFonts::Assign(const TPersistent* source)
{
    if (const auto* src = DynamicCast<TSeStyleFonts>(source)) {
        // Copies slot by slot through TFont::Assign, so the table's font objects stay the same
        // ones.
        for (size_t i = 0; i < FFonts.size(); ++i)
            FFonts[i]->Assign(src->FFonts[i].get());
        return;
    }
    TPersistent::Assign(source);
}

void TSeStyleFonts::SetFont(TSeStyleFont index, const TFont* value)
{
    // A nil value leaves the slot unchanged.
    if (value)
        FFonts[size_t(index)]->Assign(value);
}

// With no style, or for the object "default", the table's own font is returned, and changes to it
// stay in the table. Otherwise a copy in the shared scratch font is returned. The next such call
// overwrites that copy, and the object name is not used further.
TFont* TSeStyleFonts::GetFontForObject(TSeStyleFont index, const QString& object) const
{
    if (!FStyle || object == "default")
        return GetFont(index);
    FScratch->Assign(GetFont(index));
    return FScratch.get();
}

void TSeStyleFonts::LoadFromStream(TStream& stream)
{
    // Same header rule as the colour table. Each entry changes only the name, size, colour and
    // style of its slot's font.
    const int last = stream.ReadUInt8();
    const int count = std::min(last, StyleFontCount - 1) + 1;
    for (int i = 0; i < count; ++i)
        ApplyFontText(*FFonts[size_t(i)], ReadEntry(stream));
    SkipEntries(stream, last - (StyleFontCount - 1));
}

void TSeStyleFonts::SaveToStream(TStream& stream) const
{
    // Writes the last index, followed by every slot's font text under its display name.
    stream.WriteUInt8(StyleFontCount - 1);
    for (int i = 0; i < StyleFontCount; ++i)
        WriteEntry(stream, StyleFontDisplayName(TSeStyleFont(i)), FontToStyleString(*FFonts[size_t(i)]));
}

void TSeStyleFonts::ChangeFontsHue(int) {}
void TSeStyleFonts::ChangeFontsBrightness(int) {}
