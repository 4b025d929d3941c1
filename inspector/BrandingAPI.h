// The hook for a development-environment theme and the metrics the inspector sizes with. No
// theme is ever installed here: every query answers for the case without one, and drawing
// uses the class library's current style (the system colours).
#pragma once

#include "graphics/Colors.h"
#include "graphics/Font.h"
#include "inspector/Events.h"

#include <QHash>
#include <QString>
#include <memory>
#include <vector>

// The colours and switches of a visual style as the inspector asks for them.
class TThemeStyleServices {
public:
    virtual ~TThemeStyleServices() = default;
    // Themed drawing is available (the platform's own primitives are used).
    virtual bool Enabled() const { return true; }
    // The system style (not a custom style).
    virtual bool IsSystemStyle() const { return true; }
    // A colour as this style shows it: system colours through its palette, others unchanged.
    virtual TColor GetSystemColor(TColor Color) const { return ColorToRGB(Color); }
};

// The active theme's properties, by the roles the drawing helpers ask for. The colours answer
// from the theme's style services unless a theme says otherwise.
class IIDEThemeProperties {
public:
    virtual ~IIDEThemeProperties() = default;
    virtual const TThemeStyleServices& StyleServices() const = 0;
    // A selected row of a list that does not have the focus.
    virtual TColor UnfocusedSelectedColor() const { return StyleServices().GetSystemColor(clBtnFace); }
    virtual TColor ToolTipBackground() const { return StyleServices().GetSystemColor(clInfoBk); }
    virtual TColor TabSetBackground() const { return StyleServices().GetSystemColor(clBtnFace); }
    virtual TColor ActiveTabText() const { return StyleServices().GetSystemColor(clWindowText); }
    virtual TColor TitleBarActiveBackground() const { return StyleServices().GetSystemColor(clActiveCaption); }
    virtual TColor TitleBarActiveText() const { return StyleServices().GetSystemColor(clCaptionText); }
    virtual TColor TitleBarInactiveBackground() const { return StyleServices().GetSystemColor(clInactiveCaption); }
    virtual TColor TitleBarInactiveText() const { return StyleServices().GetSystemColor(clInactiveCaptionText); }
    // The custom title bar is on, and takes its colours from the system instead of the theme.
    virtual bool CustomTitleBar() const { return false; }
    virtual bool TitleBarColorsFromSystem() const { return false; }
};

// The theming service: nothing installs one in the program, so every query below answers for
// the case without a theme. Installing one (tests do) makes its theme the active one; nil
// removes it.
void InstallThemingService(std::shared_ptr<IIDEThemeProperties> ActiveTheme);

// Nil without a theming service.
IIDEThemeProperties* GetActiveThemeProperties();
bool IsThemingActive();
// The active theme's style services; without a theme the class library's current style.
const TThemeStyleServices& GetThemeStyleServices();

// The four notification lists of theme changes; nothing sends them here. The inspector list
// box and the dock forms subscribe to ThemeChangedEvent.
TEvent& ThemeChangedEvent();
TEvent& ThemeChangingEvent();
TEvent& ThemeFontChangedEvent();
TEvent& ThemeImagesChangedEvent();

// Themes by name and the image collections of the environment; created empty
// and filled by nothing here.
using TThemeDictionary = QHash<QString, std::shared_ptr<IIDEThemeProperties>>;
TThemeDictionary& ThemeDictionary();
std::vector<QObject*>& ThemeImageCollections();

namespace TIDEThemeMetrics {
// Rounded up to the next multiple of 4; the remainder takes AValue's sign (-5 gives 0).
int AdjustSize(int AValue);

namespace Font {
// The shared environment font: nil while the environment-font flag is off (always here), so
// callers keep their own fonts.
TFont* GetFont();
// Only while the flag is set: names and sizes the shared font and stores the size.
void SetFont(const QString& FontName, int FontSize);
// The stored environment font size: 9.
int StoredSize();
// AFont.Size := ASize, then its height scaled from the font's pixels per inch to ADPI.
void AdjustDPISize(TFont& AFont, int ASize, int ADPI);
} // namespace Font
} // namespace TIDEThemeMetrics
