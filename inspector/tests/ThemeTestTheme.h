// A dark theme for tests: installs itself as the active theme for the life of the object.
#pragma once

#include "inspector/BrandingAPI.h"

#include <map>

// Reports itself as a non-system style and gives fixed colours for ten system colours. Any other
// colour is answered by ColorToRGB, the same as without a theme.
class TDarkTestStyle : public TThemeStyleServices {
public:
    bool IsSystemStyle() const override { return false; }
    TColor GetSystemColor(TColor Color) const override
    {
        // Built once, on the first call, and shared by every later call. clWindowText maps to
        // 0xE6E6E6, the plain-text colour the text-kind test expects while this theme is
        // installed.
        static const std::map<TColor, TColor> colors = {
            {clWindow, 0x2B2B2B},     {clWindowText, 0xE6E6E6}, {clBtnFace, 0x333333},  {clHighlight, 0x8A5A2A},
            {clHighlightText, 0xFFFFFF}, {clGrayText, 0x8C8C8C}, {clBtnShadow, 0x1E1E1E}, {clBtnHighlight, 0x5A5A5A},
            {cl3DDkShadow, 0x101010}, {cl3DLight, 0x464646},
        };
        const auto it = colors.find(Color);
        // A colour missing from the table falls through to ColorToRGB unchanged.
        return it != colors.end() ? it->second : ColorToRGB(Color);
    }
};

// Theme properties made of constants, with a custom title bar. StyleServices hands out a reference
// to the owned FStyle, so that reference is valid only while this theme object lives.
class TDarkTestTheme : public IIDEThemeProperties {
public:
    const TThemeStyleServices& StyleServices() const override { return FStyle; }
    TColor UnfocusedSelectedColor() const override { return 0x4A4A4A; }
    TColor TabSetBackground() const override { return 0x202020; }
    TColor ActiveTabText() const override { return 0x40C0FF; }
    TColor TitleBarActiveBackground() const override { return 0x3A2A1A; }
    TColor TitleBarActiveText() const override { return 0xF0F0F0; }
    TColor TitleBarInactiveBackground() const override { return 0x303030; }
    TColor TitleBarInactiveText() const override { return 0x909090; }
    bool CustomTitleBar() const override { return true; }

private:
    TDarkTestStyle FStyle;
};

// Installs a dark theme for a scope; none again afterwards.
class TScopedDarkTheme {
public:
    // Each object installs a fresh theme, owned through the shared pointer passed to
    // InstallThemingService.
    TScopedDarkTheme() { InstallThemingService(std::make_shared<TDarkTestTheme>()); }
    // Installs nullptr rather than any earlier theme. When two of these are nested, the inner
    // one's destruction leaves no theme active while the outer one still lives.
    ~TScopedDarkTheme() { InstallThemingService(nullptr); }
    // Copying is deleted so that each install is matched by exactly one uninstall.
    TScopedDarkTheme(const TScopedDarkTheme&) = delete;
    TScopedDarkTheme& operator=(const TScopedDarkTheme&) = delete;
};
