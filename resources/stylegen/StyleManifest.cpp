/*
 * Describes the built-in styles and works out which look a loaded document is made for.
 * TargetKindOf first separates VCL from the FMX looks, using the "Form" object's Params and the
 * MobilePlatform flag. It then narrows the FMX case with HasPlatformTag, testing the more specific
 * Android tags before plain Android. BuiltinStyles keeps a single static table that
 * FindBuiltinStyle searches, so the pointers it returns stay valid for the whole program.
 * TemplateObjectNames gives the template names in the same order BuildTemplates adds them.
 */
#include "stylegen/StyleManifest.h"

#include "rtl/SysUtils.h"
#include "style-engine/StyleSource.h"

namespace builtin {

bool HasPlatformTag(const TSeStyleSource& style, const char* tag)
{
    // Only the style's text is upper-cased, so tags must be passed in upper case. The closing
    // bracket keeps "[ANDROID]" from matching a target that holds only "[ANDROIDL]".
    return SysUtils::UpperCase(style.PlatformTarget()).contains(QLatin1String(tag));
}

TargetKind TargetKindOf(TSeStyleSource& style)
{
    TSeStyleObject* form = style.GetObjectByName("Form");
    // A document with no "Form" counts as not FMX. Such a document is VCL unless MobilePlatform is
    // set.
    const bool fmx = form && SysUtils::UpperCase(form->Params()).contains("[FMX]");
    if (!fmx && !style.MobilePlatform())
        return tkVCL;
    const bool android = HasPlatformTag(style, "[ANDROID]") || HasPlatformTag(style, "[ANDROIDALTERNATE]");
    // Wear and L are tested before plain Android, so "[ANDROID][ANDROIDL]" gives tkAndroidL, not
    // tkAndroid.
    if (android && HasPlatformTag(style, "[ANDROIDWEAR]"))
        return tkAndroidWear;
    if (android && HasPlatformTag(style, "[ANDROIDL]"))
        return tkAndroidL;
    if (android)
        return tkAndroid;
    if (HasPlatformTag(style, "[IOS]"))
        return tkIOS;
    if (HasPlatformTag(style, "[METROPOLISUI]"))
        return tkMetropolis;
    // Both tags are required. "[MSWINDOWS]" alone, and any FMX target that matches none of the
    // tags above, falls through to tkWindows.
    if (HasPlatformTag(style, "[MSWINDOWS]") && HasPlatformTag(style, "[MODERN]"))
        return tkWindowsModern;
    if (HasPlatformTag(style, "[MACOS]"))
        return tkMacOS;
    return tkWindows;
}

const std::vector<BuiltinStyle>& BuiltinStyles()
{
    // The fields are, in order: resource name, style name, platform target, mobile, kind, scaled
    // and description. The VCL entries carry an empty platform target.
    static const std::vector<BuiltinStyle> styles = {
        {"DefaultStyle", "Quorlin Classic", "", false, tkVCL, false, "classic light desktop"},
        {"DefaultModernStyle", "Quorlin Flat", "", false, tkVCL, false, "flat light desktop"},
        {"DefaultModernDarkStyle", "Quorlin Flat Dark", "", false, tkVCL, false, "flat dark desktop"},
        {"DefaultFMXWinStyle", "Windows", "[MSWINDOWS][DEFINEFONTS][DEFINEFONTSTYLES]", false, tkWindows, false,
         "desktop Windows"},
        {"DefaultFMXMacStyle", "MacOS", "[MACOS][DEFINEFONTSTYLES]", false, tkMacOS, false, "desktop macOS"},
        {"DefaultFMXWinModernStyle", "Windows Modern", "[MSWINDOWS][MODERN][DEFINEFONTS][DEFINEFONTSTYLES]", false,
         tkWindowsModern, true, "Windows modern light"},
        {"DefaultFMXWinModernDarkStyle", "Windows Modern Dark",
         "[MSWINDOWS][MODERN][DEFINEFONTS][DEFINEFONTSTYLES]", false, tkWindowsModern, true,
         "Windows modern dark"},
        {"DefaultFMXMetropolisUIStyle", "Metropolis UI", "[METROPOLISUI][DEFINEFONTS][DEFINEFONTSTYLES]", false,
         tkMetropolis, true, "Metropolis UI"},
        {"DefaultFMXIOS7Style", "iOS", "[IOS][IOS7][DEFINEFONTSTYLES]", true, tkIOS, true, "iOS"},
        {"DefaultFMXAndroidStyle", "Android Light", "[ANDROID][DEFINEFONTSTYLES]", true, tkAndroid, true,
         "Android light"},
        {"DefaultFMXAndroidDarkStyle", "Android Dark", "[ANDROID][DEFINEFONTSTYLES]", true, tkAndroid, true,
         "Android dark"},
        {"DefaultFMXAndroidLStyle", "Android L Light", "[ANDROID][ANDROIDL][DEFINEFONTSTYLES]", true, tkAndroidL,
         true, "Android L light"},
        {"DefaultFMXAndroidLDarkStyle", "Android L Dark", "[ANDROID][ANDROIDL][DEFINEFONTSTYLES]", true,
         tkAndroidL, true, "Android L dark"},
        {"DefaultFMXAndroidWearStyle", "Android Wear", "[ANDROID][ANDROIDWEAR][DEFINEFONTSTYLES]", true,
         tkAndroidWear, true, "Android Wear"},
    };
    return styles;
}

const BuiltinStyle* FindBuiltinStyle(const QString& resourceName)
{
    // SameText compares without regard to case. The first match is returned, or nullptr when
    // nothing matches.
    for (const BuiltinStyle& s : BuiltinStyles())
        if (SysUtils::SameText(resourceName, s.resourceName))
            return &s;
    return nullptr;
}

std::vector<QString> TemplateObjectNames()
{
    // The first two groups loop over prefixes first: MSWINDOWS_Button, MSWINDOWS_Button_Text,
    // MSWINDOWS_Button_Glyph, MACOS_Button, and so on, then the four Panels.
    static const char* const prefixes[] = {"MSWINDOWS_", "MACOS_", "IOS_", "ANDROID_"};
    std::vector<QString> names;
    for (const char* p : prefixes)
        for (const char* n : {"Button", "Button_Text", "Button_Glyph"})
            names.push_back(QString(p) + n);
    for (const char* p : prefixes)
        names.push_back(QString(p) + "Panel");
    names.push_back("Label");
    names.push_back("ActiveLabel");
    // Here the control is the outer loop and the prefix the inner one, giving MSWINDOWS_Switch,
    // MACOS_Switch, IOS_Switch, ANDROID_Switch. This matches BuildTemplates. The list holds 4×3 +
    // 4 + 2 + 6×4 = 42 names.
    for (const char* n : {"Switch", "Edit", "ProgressBar", "Trackbar", "CheckBox", "RadioButton"})
        for (const char* p : prefixes)
            names.push_back(QString(p) + n);
    return names;
}

} // namespace builtin
