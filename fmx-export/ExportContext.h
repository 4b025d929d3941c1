// The state of one FireMonkey export, shared by the driver and every style writer, and the
// platform tests that decide which look the export writes.
#pragma once

#include "rtl/StringList.h"

#include <QString>
#include <array>

class TSeStyleSource;
class TSeStyleObject;

// One gradient point as FireMonkey text: a colour identifier and an offset number.
struct ColorItem {
    QString Color;
    QString Offset;
};
constexpr int ColorItemCapacity = 10;
using ColorItems = std::array<ColorItem, ColorItemCapacity>;

constexpr float DefaultStyleCornerRadius = 2.0f;

// Lives for one call of the driver. Constructing it is the start of the export: the values
// that depend on the platform target only (SmallScrollSize, FontSizeDivisor) and the default
// AlternatingItemColor are set; everything else starts empty, nil, False or 0.
struct ExportContext {
    ExportContext(TSeStyleSource& styleSource, TStringList& lines, bool customMode);
    ExportContext(const ExportContext&) = delete;
    ExportContext& operator=(const ExportContext&) = delete;

    TSeStyleSource& StyleSource; // read only
    TStringList& Lines;          // append only
    bool CustomMode;

    // The image resource the next "SourceLookup" line names (GetSourceLookupName).
    QString LookupName;
    // Every "Font.Size" is a font's size in points divided by this and rounded.
    double FontSizeDivisor = 0.75;
    // Thickness of small scroll bars as text: "8", "5" or "7".
    QString SmallScrollSize;
    bool SmallScrollBarStyle = false;
    // Colour text of the alternating list rows.
    QString AlternatingItemColor;
    // "listcheckbox" once that style is written.
    QString ListCheckBoxStyle;
    bool ColorFilling = false;
    // "cleareditbutton" when the style has its own clear button.
    QString ClearButtonStyle;
    TSeStyleObject* TextShadowObject = nullptr;
    TSeStyleObject* TextGlowObject = nullptr;
    // Work slots: the element being written, a child of it (or the scaled sibling last looked
    // up), and a further element.
    TSeStyleObject* CurrentElement = nullptr;
    TSeStyleObject* PartElement = nullptr;
    TSeStyleObject* ExtraElement = nullptr;

    ColorItems BackgroundGradient;
    int BackgroundGradientCount = 0;
    ColorItems CornerButtonGradient;
    int CornerButtonGradientCount = 0;
    ColorItems ArcDialGradient;
    int ArcDialGradientCount = 0;

    // The driver's own values, read from the parameter objects in full mode. Colour texts are
    // empty where the style defines none (except the two panel colours, which have defaults).
    QString PanelBorderColor;
    QString PanelColor;
    QString GridLineColor;
    QString SplitterGripColor;
    QString SplitterGripBorderColor;
    QString CornerButtonPressedColor;
    QString CornerButtonBorderColor;
    QString ArcDialBorderColor;
    QString BackgroundAlign;
    QString BackgroundWidth;
    QString BackgroundHeight;
    QString BackgroundStartX = QStringLiteral("1.0");
    QString BackgroundStartY = QStringLiteral("0.5");
    QString BackgroundStopX = QStringLiteral("0.5");
    QString BackgroundStopY = QStringLiteral("0.0");
    // Style names of the spin box's minus and plus buttons.
    QString SpinMinusButtonStyle;
    QString SpinPlusButtonStyle;
    // Corner radius of the panel-like styles: the CornerRadius of "Panel" when a full export
    // finds it. Every export starts from the default, so no export changes the next one.
    float StyleCornerRadius = DefaultStyleCornerRadius;
};

// Sets SmallScrollSize and FontSizeDivisor from the platform target (the constructor does).
void SetExportDefaults(ExportContext& context);

// Platform tests. A tag such as "[IOS]" is present when the upper-cased PlatformTarget holds
// it, brackets included, so "[IOS]" is not found in "[IOS7]".
bool HasPlatformTag(const TSeStyleSource& styleSource, const QString& tag);
bool IsMetropolisUIPlatform(const TSeStyleSource& styleSource);
bool IsWindowsPlatform(const TSeStyleSource& styleSource); // also for an empty target
bool IsWindows11Platform(const TSeStyleSource& styleSource);
bool IsWindowsModernPlatform(const TSeStyleSource& styleSource);
bool IsDesktopAlternatePlatform(const TSeStyleSource& styleSource);
bool IsIOS15Platform(const TSeStyleSource& styleSource);
bool IsIOS7Platform(const TSeStyleSource& styleSource); // also the desktop alternate look
bool IsIOSPlatform(const TSeStyleSource& styleSource);
bool IsAndroidPlatform(const TSeStyleSource& styleSource);
bool IsAndroidLPlatform(const TSeStyleSource& styleSource);
bool IsAndroidWearPlatform(const TSeStyleSource& styleSource);
// "ListBox\Item" exists and its upper-cased Params hold "[NOHIGHLIGHTCOLOR]".
bool ListItemHasNoHighlightColor(const TSeStyleSource& styleSource);

inline bool IsMetropolisUIPlatform(const ExportContext& c) { return IsMetropolisUIPlatform(c.StyleSource); }
inline bool IsWindowsPlatform(const ExportContext& c) { return IsWindowsPlatform(c.StyleSource); }
inline bool IsWindows11Platform(const ExportContext& c) { return IsWindows11Platform(c.StyleSource); }
inline bool IsWindowsModernPlatform(const ExportContext& c) { return IsWindowsModernPlatform(c.StyleSource); }
inline bool IsDesktopAlternatePlatform(const ExportContext& c) { return IsDesktopAlternatePlatform(c.StyleSource); }
inline bool IsIOS15Platform(const ExportContext& c) { return IsIOS15Platform(c.StyleSource); }
inline bool IsIOS7Platform(const ExportContext& c) { return IsIOS7Platform(c.StyleSource); }
inline bool IsIOSPlatform(const ExportContext& c) { return IsIOSPlatform(c.StyleSource); }
inline bool IsAndroidPlatform(const ExportContext& c) { return IsAndroidPlatform(c.StyleSource); }
inline bool IsAndroidLPlatform(const ExportContext& c) { return IsAndroidLPlatform(c.StyleSource); }
inline bool IsAndroidWearPlatform(const ExportContext& c) { return IsAndroidWearPlatform(c.StyleSource); }
// iOS or Android: the touch targets.
inline bool IsMobileTarget(const ExportContext& c) { return IsIOSPlatform(c) || IsAndroidPlatform(c); }
inline bool ListItemHasNoHighlightColor(const ExportContext& c) { return ListItemHasNoHighlightColor(c.StyleSource); }
