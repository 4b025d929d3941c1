// The three tables of a style: 32 style colours, 23 replacements of system colours and 93
// fonts, with the stream sections that store them and the text form of fonts.
#pragma once

#include "graphics/Colors.h"
#include "graphics/Font.h"
#include "rtl/Component.h"

#include <QString>
#include <array>
#include <cstdint>
#include <memory>

class TStream;

enum class TSeStyleColor : uint8_t {
    ktcBorder, ktcCategoryButtons, ktcCategoryPanelGroup, ktcComboBox, ktcComboBoxDisabled, ktcButton,
    ktcButtonHot, ktcButtonPressed, ktcButtonFocused, ktcButtonDisabled, ktcEdit, ktcEditDisabled, ktcGrid,
    ktcGenericGradientBase, ktcGenericGradientEnd, ktcHintGradientBase, ktcListBox, ktcListBoxDisabled,
    ktcListView, ktcPanel, ktcPanelDisabled, ktcTreeView, ktcWindow, ktcSplitter,
    ktcCategoryButtonsGradientBase, ktcCategoryButtonsGradientEnd, ktcToolBarGradientBase,
    ktcToolBarGradientEnd, ktcGenericBackground, ktcHintGradientEnd, ktcFocusEffect,
    ktsAlternatingRowBackground
};
constexpr int StyleColorCount = 32;

enum class TSeStyleFont : uint8_t {
    ktfCaptionTextNormal, ktfCaptionTextInactive, ktfSmCaptionTextNormal, ktfSmCaptionTextInactive,
    ktfStaticTextNormal, ktfStaticTextHot, ktfStaticTextFocused, ktfStaticTextDisabled, ktfPanelTextNormal,
    ktfPanelTextDisabled, ktfButtonTextNormal, ktfButtonTextPressed, ktfButtonTextHot, ktfButtonTextFocused,
    ktfButtonTextDisabled, ktfCheckBoxTextNormal, ktfCheckBoxTextPressed, ktfCheckBoxTextHot,
    ktfCheckBoxTextFocused, ktfCheckBoxTextDisabled, ktfRadioButtonTextNormal, ktfRadioButtonTextPressed,
    ktfRadioButtonTextHot, ktfRadioButtonTextFocused, ktfRadioButtonTextDisabled, ktfGroupBoxTextNormal,
    ktfGroupBoxTextDisabled, ktfWindowTextNormal, ktfWindowTextDisabled, ktfEditBoxTextNormal,
    ktfEditBoxTextFocused, ktfEditBoxTextHot, ktfEditBoxTextDisabled, ktfEditBoxTextSelected,
    ktfMenuItemTextNormal, ktfMenuItemTextSelected, ktfMenuItemTextHot, ktfMenuItemTextDisabled,
    ktfToolItemTextNormal, ktfToolItemTextSelected, ktfToolItemTextHot, ktfToolItemTextDisabled,
    ktfHeaderSectionTextNormal, ktfHeaderSectionTextPressed, ktfHeaderSectionTextDraggedOut,
    ktfHeaderSectionTextDragging, ktfHeaderSectionTextHot, ktfHeaderSectionTextUnderDrag,
    ktfHeaderSectionTextDisabled, ktfStatusPanelTextNormal, ktfStatusPanelTextDisabled,
    ktfTabTextInactiveNormal, ktfTabTextInactiveHot, ktfTabTextInactiveDisabled, ktfTabTextActiveNormal,
    ktfTabTextActiveHot, ktfTabTextActiveDisabled, ktfListItemTextNormal, ktfListItemTextHot,
    ktfListItemTextSelected, ktfListItemTextFocused, ktfListItemTextDisabled, ktfPopupMenuItemTextNormal,
    ktfPopupMenuItemTextSelected, ktfPopupMenuItemTextHot, ktfPopupMenuItemTextDisabled,
    ktfCatgeoryButtonsNormal, ktfCatgeoryButtonsHot, ktfCatgeoryButtonsSelected,
    ktfCatgeoryButtonsCategoryNormal, ktfCatgeoryButtonsCategorySelected,
    ktfCategoryPanelGroupHeaderNormal, ktfCategoryPanelGroupHeaderHot, ktfComboBoxItemNormal,
    ktfComboBoxItemFocused, ktfComboBoxItemHot, ktfComboBoxItemDisabled, ktfComboBoxItemSelected,
    ktfGridItemNormal, ktfGridItemSelected, ktfGridItemFixedNormal, ktfGridItemFixedHot,
    ktfGridItemFixedPressed, ktfTreeItemTextNormal, ktfTreeItemTextHot, ktfTreeItemTextSelected,
    ktfTreeItemTextFocused, ktfTreeItemTextDisabled, ktFMBoxTextNormal, ktFMBoxTextPressed, ktFMBoxTextHot,
    ktFMBoxTextFocused, ktFMBoxTextDisabled
};
constexpr int StyleFontCount = 93;
constexpr int StyleSysColorCount = 23;

template <> PTypeInfo TypeInfoOf<TSeStyleColor>();
template <> PTypeInfo TypeInfoOf<TSeStyleFont>();

// Display names, as the file and the designer's lists show them.
QString StyleColorDisplayName(TSeStyleColor index);
QString StyleFontDisplayName(TSeStyleFont index);
// The system colour of entry Index (0..22) of the system-colour table, in table order.
TColor StyleSysColorConst(int index);

// The font text: "Name,Size,Charset,R,G,B" and then ",bold", ",italic", ",underline",
// ",strikeout" for each style the font has.
QString FontToStyleString(const TFont& font);
QString StyleStringToFontName(const QString& text);
int32_t StyleStringToFontSize(const QString& text);  // raises EConvertError
TColor StyleStringToFontColor(const QString& text);  // raises EConvertError
TFontStyles StyleStringToFontStyle(const QString& text);

class TSeStyleColors : public TPersistent {
    RTL_CLASS_INFO
public:
    explicit TSeStyleColors(TPersistent* style = nullptr);
    void Assign(const TPersistent* source) override;

    TColor GetColor(TSeStyleColor index) const { return FColors[size_t(index)]; }
    void SetColor(TSeStyleColor index, TColor value) { FColors[size_t(index)] = value; }

    // The colour section: entries are taken by position; more than the table holds are
    // skipped, fewer leave the remaining slots as they were.
    virtual void LoadFromStream(TStream& stream);
    virtual void SaveToStream(TStream& stream) const;

    void ChangeColorsHue(int delta);
    void ChangeColorsBrightness(int delta);
    TPersistent* Style() const { return FStyle; }

private:
    TPersistent* FStyle;
    std::array<TColor, StyleColorCount> FColors{};
};

class TSeStyleSysColors : public TPersistent {
    RTL_CLASS_INFO
public:
    explicit TSeStyleSysColors(TPersistent* style = nullptr);
    void Assign(const TPersistent* source) override;

    // Index is a system colour (clBtnFace ...); 0 for one the table does not hold.
    TColor GetColor(TColor index) const;
    void SetColor(TColor index, TColor value); // ignored for one the table does not hold

    virtual void LoadFromStream(TStream& stream);
    virtual void SaveToStream(TStream& stream) const;

    void ChangeColorsHue(int delta);
    void ChangeColorsBrightness(int delta);
    TPersistent* Style() const { return FStyle; }

private:
    TPersistent* FStyle;
    std::array<TColor, StyleSysColorCount> FColors{};
};

class TSeStyleFonts : public TPersistent {
    RTL_CLASS_INFO
public:
    explicit TSeStyleFonts(TPersistent* style = nullptr);
    ~TSeStyleFonts() override;
    void Assign(const TPersistent* source) override;

    // The slot's own font: changes to it are changes of the table.
    TFont* GetFont(TSeStyleFont index) const { return FFonts[size_t(index)].get(); }
    void SetFont(TSeStyleFont index, const TFont* value); // copies the attributes
    // The slot's font as adjusted for AObject by the owning style (without one: the slot's).
    TFont* GetFontForObject(TSeStyleFont index, const QString& object) const;

    virtual void LoadFromStream(TStream& stream);
    virtual void SaveToStream(TStream& stream) const;

    void ChangeFontsHue(int delta);
    void ChangeFontsBrightness(int delta);
    TPersistent* Style() const { return FStyle; }

private:
    TPersistent* FStyle;
    std::array<std::unique_ptr<TFont>, StyleFontCount> FFonts;
    std::unique_ptr<TFont> FScratch;
};
