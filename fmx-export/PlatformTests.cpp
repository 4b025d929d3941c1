/*
 * Derives platform traits from the style source's PlatformTarget text and stores per-platform
 * export defaults in an ExportContext. Every test goes through HasPlatformTag, which upper-cases
 * the target and looks for a bracketed tag as a substring, so several tests combine tags and can
 * be true for the same target. The constructor sets the defaults first and then the alternating
 * item colour. SetExportDefaults depends on the order in which its tests run.
 */
#include "fmx-export/ExportContext.h"
#include "fmx-export/Formatters.h"

#include "rtl/SysUtils.h"
#include "style-engine/StyleSource.h"
#include "style-engine/StyleTables.h"

ExportContext::ExportContext(TSeStyleSource& styleSource, TStringList& lines, bool customMode)
    : StyleSource(styleSource), Lines(lines), CustomMode(customMode)
{
    // Reads context.StyleSource, which the initializer list has already bound, so it can run
    // before the rest of the body.
    SetExportDefaults(*this);
    AlternatingItemColor = StyleColorToAlphaIdent(styleSource, TSeStyleColor::ktsAlternatingRowBackground, 1.0f);
}

void SetExportDefaults(ExportContext& context)
{
    const TSeStyleSource& s = context.StyleSource;
    // The order of the tests decides the result. Desktop alternate comes first because
    // IsIOS7Platform is also true for it: "[MSWINDOWS][ALTERNATE]" gives 8, not the 5 of the iOS7
    // branch. A target holding both "[IOS]" and "[IOS7]" gives 5.
    if (IsDesktopAlternatePlatform(s))
        context.SmallScrollSize = QStringLiteral("8");
    else if (IsAndroidPlatform(s))
        context.SmallScrollSize = QStringLiteral("5");
    else if (IsIOS7Platform(s))
        context.SmallScrollSize = QStringLiteral("5");
    else if (IsIOSPlatform(s))
        context.SmallScrollSize = QStringLiteral("7");
    else
        context.SmallScrollSize = QStringLiteral("8");
    // The divisor is 1.0 for iOS or Android targets and 0.75 for all others. That includes
    // desktop-alternate and iOS7-only targets, because IsIOS7Platform is not consulted here.
    context.FontSizeDivisor = IsIOSPlatform(s) || IsAndroidPlatform(s) ? 1.0 : 0.75;
}

bool HasPlatformTag(const TSeStyleSource& styleSource, const QString& tag)
{
    // Only the target is upper-cased, so tags must be passed in upper case. The closing bracket
    // keeps near names apart: "[IOS]" is not found in "[IOS7]", and "[ANDROID]" is not found in
    // "[ANDROIDL]".
    return SysUtils::UpperCase(styleSource.PlatformTarget()).contains(tag);
}

bool IsMetropolisUIPlatform(const TSeStyleSource& s) { return HasPlatformTag(s, QStringLiteral("[METROPOLISUI]")); }

bool IsWindowsPlatform(const TSeStyleSource& s)
{
    // An empty target counts as Windows.
    return HasPlatformTag(s, QStringLiteral("[MSWINDOWS]")) || s.PlatformTarget().isEmpty();
}

bool IsWindows11Platform(const TSeStyleSource& s)
{
    return HasPlatformTag(s, QStringLiteral("[MSWINDOWS]")) && HasPlatformTag(s, QStringLiteral("[WINDOWS11]"));
}

bool IsWindowsModernPlatform(const TSeStyleSource& s)
{
    return HasPlatformTag(s, QStringLiteral("[MSWINDOWS]")) && HasPlatformTag(s, QStringLiteral("[MODERN]"));
}

bool IsDesktopAlternatePlatform(const TSeStyleSource& s)
{
    return (HasPlatformTag(s, QStringLiteral("[MSWINDOWS]")) || HasPlatformTag(s, QStringLiteral("[MACOS]")))
           && HasPlatformTag(s, QStringLiteral("[ALTERNATE]"));
}

bool IsIOS15Platform(const TSeStyleSource& s) { return HasPlatformTag(s, QStringLiteral("[IOS15]")); }

bool IsIOS7Platform(const TSeStyleSource& s)
{
    // Desktop-alternate targets count as iOS7 too.
    return HasPlatformTag(s, QStringLiteral("[IOS7]")) || IsDesktopAlternatePlatform(s);
}

bool IsIOSPlatform(const TSeStyleSource& s)
{
    return HasPlatformTag(s, QStringLiteral("[IOS]")) || HasPlatformTag(s, QStringLiteral("[IOSALTERNATE]"))
           || HasPlatformTag(s, QStringLiteral("[MOBILEPREVIEW]"));
}

bool IsAndroidPlatform(const TSeStyleSource& s)
{
    return HasPlatformTag(s, QStringLiteral("[ANDROID]")) || HasPlatformTag(s, QStringLiteral("[ANDROIDALTERNATE]"));
}

bool IsAndroidLPlatform(const TSeStyleSource& s)
{
    // Needs an Android tag besides "[ANDROIDL]". A target with only "[ANDROIDL]" is false, because
    // "[ANDROID]" is not a substring of it.
    return IsAndroidPlatform(s) && HasPlatformTag(s, QStringLiteral("[ANDROIDL]"));
}

bool IsAndroidWearPlatform(const TSeStyleSource& s)
{
    return IsAndroidPlatform(s) && HasPlatformTag(s, QStringLiteral("[ANDROIDWEAR]"));
}

bool ListItemHasNoHighlightColor(const TSeStyleSource& s)
{
    const TSeStyleObject* item = s.GetObjectByName(QStringLiteral("ListBox\\Item"));
    // False when there is no "ListBox\Item". Its Params are upper-cased, so the tag's case in the
    // style does not matter.
    return item && SysUtils::UpperCase(item->Params()).contains(QStringLiteral("[NOHIGHLIGHTCOLOR]"));
}
