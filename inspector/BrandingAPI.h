// The hook for a development-environment theme and the metrics the inspector sizes with. No
// theme is ever installed here: every query answers for the case without one, and drawing
// uses the class library's current style (the system colours).
#pragma once

#include "graphics/Colors.h"
#include "graphics/Font.h"
#include "inspector/Events.h"

#include <memory>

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

// The active theme's properties; no theming service exists here, so nothing implements it.
class IIDEThemeProperties {
public:
    virtual ~IIDEThemeProperties() = default;
    virtual const TThemeStyleServices& StyleServices() const = 0;
};

// Nil: no theming service is installed.
IIDEThemeProperties* GetActiveThemeProperties();
bool IsThemingActive();
// The active theme's style services; without a theme the class library's current style.
const TThemeStyleServices& GetThemeStyleServices();

// Sent when the theme changes (never here); the inspector list box subscribes to it.
TEvent& ThemeChangedEvent();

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
