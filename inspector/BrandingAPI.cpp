/*
 * Holds the program-wide theming state in function-local statics: one installed theme, four
 * change-notification events, a dictionary of themes, a list of image collections and the
 * environment font. Each query goes through the installed theme when there is one and otherwise
 * falls back to a default style object or a null result, so callers never have to check for
 * installation first.
 */
#include "inspector/BrandingAPI.h"

#include "inspector/IDEThemeUtils.h"

namespace {
std::shared_ptr<IIDEThemeProperties>& ThemingService()
{
    // A function-local static, so the slot exists when it is first reached, whatever the order of
    // static initialisation across the program.
    static std::shared_ptr<IIDEThemeProperties> service;
    return service;
}
} // namespace

void InstallThemingService(std::shared_ptr<IIDEThemeProperties> ActiveTheme) { ThemingService() = std::move(ActiveTheme); }

IIDEThemeProperties* GetActiveThemeProperties() { return ThemingService().get(); }

bool IsThemingActive() { return GetActiveThemeProperties() != nullptr; }

const TThemeStyleServices& GetThemeStyleServices()
{
    if (IIDEThemeProperties* theme = GetActiveThemeProperties())
        return theme->StyleServices();
    // Built on first use when no theme is installed; its virtual defaults report the system style,
    // and the same object is returned on every such call.
    static const TThemeStyleServices systemStyle;
    return systemStyle;
}

namespace {
enum ThemeNotification { ThemeChanged, ThemeChanging, ThemeFontChanged, ThemeImagesChanged, ThemeNotificationCount };
TEvent& Notification(ThemeNotification Which)
{
    // One event per enumerator; ThemeNotificationCount sizes the array, so a new notification must
    // be added before it.
    static TEvent events[ThemeNotificationCount];
    return events[Which];
}
} // namespace

TEvent& ThemeChangedEvent() { return Notification(ThemeChanged); }
TEvent& ThemeChangingEvent() { return Notification(ThemeChanging); }
TEvent& ThemeFontChangedEvent() { return Notification(ThemeFontChanged); }
TEvent& ThemeImagesChangedEvent() { return Notification(ThemeImagesChanged); }

TThemeDictionary& ThemeDictionary()
{
    static TThemeDictionary themes;
    return themes;
}

std::vector<QObject*>& ThemeImageCollections()
{
    static std::vector<QObject*> collections;
    return collections;
}

int TIDEThemeMetrics::AdjustSize(int AValue)
{
    const int remainder = AValue % 4; // takes AValue's sign, as the class library's mod
    // For example, 6 leaves remainder 2 and gives 6 - 2 + 4 = 8, while 8 leaves remainder 0 and is
    // returned unchanged.
    return remainder == 0 ? AValue : AValue - remainder + 4;
}

namespace {
struct EnvironmentFont {
    std::unique_ptr<TFont> Font;
    bool Enabled = false; // the environment-font flag; nothing sets it here
    int Size = 9;
};
EnvironmentFont& Environment()
{
    static EnvironmentFont env;
    return env;
}
} // namespace

TFont* TIDEThemeMetrics::Font::GetFont()
{
    EnvironmentFont& env = Environment();
    if (!env.Enabled)
        return nullptr;
    // Built lazily on the first request while the flag is on, using the stored size, which is 9
    // unless an earlier SetFont stored another.
    if (!env.Font) {
        env.Font = std::make_unique<TFont>();
        env.Font->SetName("Segoe UI");
        env.Font->SetSize(env.Size);
    }
    return env.Font.get();
}

void TIDEThemeMetrics::Font::SetFont(const QString& FontName, int FontSize)
{
    EnvironmentFont& env = Environment();
    // The font object is created even while the flag is off; the early return then leaves its
    // name, its size and the stored size untouched.
    if (!env.Font)
        env.Font = std::make_unique<TFont>();
    if (!env.Enabled)
        return;
    env.Font->SetName(FontName);
    env.Font->SetSize(FontSize);
    env.Size = FontSize;
}

int TIDEThemeMetrics::Font::StoredSize() { return Environment().Size; }

void TIDEThemeMetrics::Font::AdjustDPISize(TFont& AFont, int ASize, int ADPI)
{
    AFont.SetSize(ASize);
    // The height is set after the size, so the DPI scaling starts from the height that the new
    // size produced.
    AFont.SetHeight(ScaleForDPI(AFont.Height(), ADPI));
}
