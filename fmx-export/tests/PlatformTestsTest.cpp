/*
 * Checks the platform predicates that read a style source's platform-target tags, and the values
 * ExportContext derives from the same target. A table maps each target string to the expected
 * answers of eleven predicates, the small scroll bar size and the font size divisor. Further tests
 * cover the list-item no-highlight tag and the defaults of a freshly constructed context.
 */
#include "ExportTestSupport.h"

#include "fmx-export/ExportContext.h"
#include "style-engine/StyleTables.h"

#include <gtest/gtest.h>

namespace {

// Columns: Windows, Windows 11, Windows modern, desktop alternate, iOS 15, iOS 7, iOS, Android,
// Android L, Android Wear, Metropolis UI.
struct TargetCase {
    // The tag string passed to SetPlatformTarget; tags are bracketed and match in any case, while
    // the unbracketed "MSWINDOWS IOS" matches nothing.
    const char* Target;
    const char* Tests; // one letter per column: 1 true, 0 false
    // The expected SmallScrollSize text. IOS7, IOS with IOS7, and Android targets give 5, and
    // iOS-only targets give 7. Every other target gives 8, including a desktop-alternate target
    // that also tags Android.
    const char* SmallScrollSize;
    // The expected divisor: 1.0 in every row where the iOS or Android column is 1, otherwise 0.75.
    double FontSizeDivisor;
};

// Some tags count only together with another. WINDOWS11 and MODERN need MSWINDOWS, and ALTERNATE
// needs MACOS or MSWINDOWS, in which case it also sets the iOS 7 column. ANDROIDL and ANDROIDWEAR
// need an Android tag. An empty target counts as Windows.
const TargetCase Targets[] = {
    {"", "10000000000", "8", 0.75},
    {"[MSWINDOWS]", "10000000000", "8", 0.75},
    {"[MSWINDOWS][WINDOWS11]", "11000000000", "8", 0.75},
    {"[WINDOWS11]", "00000000000", "8", 0.75},
    {"[MSWINDOWS][MODERN]", "10100000000", "8", 0.75},
    {"[MODERN]", "00000000000", "8", 0.75},
    {"[MACOS][ALTERNATE]", "00010100000", "8", 0.75},
    {"[macos][alternate]", "00010100000", "8", 0.75},
    {"[MSWINDOWS][ALTERNATE]", "10010100000", "8", 0.75},
    {"[ALTERNATE]", "00000000000", "8", 0.75},
    {"[IOS7]", "00000100000", "5", 0.75},
    {"[IOS]", "00000010000", "7", 1.0},
    {"[IOS][IOS7]", "00000110000", "5", 1.0},
    {"[IOS15]", "00001000000", "8", 0.75},
    {"[IOSALTERNATE]", "00000010000", "7", 1.0},
    {"[MOBILEPREVIEW]", "00000010000", "7", 1.0},
    {"[IOS][ANDROID]", "00000011000", "5", 1.0},
    {"[ANDROID]", "00000001000", "5", 1.0},
    {"[ANDROIDALTERNATE]", "00000001000", "5", 1.0},
    {"[ANDROIDL]", "00000000000", "8", 0.75},
    {"[ANDROIDWEAR]", "00000000000", "8", 0.75},
    {"[ANDROID][ANDROIDL]", "00000001100", "5", 1.0},
    {"[ANDROIDALTERNATE][ANDROIDWEAR]", "00000001010", "5", 1.0},
    {"[METROPOLISUI]", "00000000001", "8", 0.75},
    {"[MSWINDOWS][METROPOLISUI]", "10000000001", "8", 0.75},
    {"[MACOS][ALTERNATE][ANDROID]", "00010101000", "8", 1.0},
    {"MSWINDOWS IOS", "00000000000", "8", 0.75},
};

} // namespace

TEST(PlatformTests, EveryTestOverTargets)
{
    using Test = bool (*)(const TSeStyleSource&);
    // This array's order must match the columns of the Tests strings, since answers gets one
    // character per predicate in this order.
    const Test tests[] = {IsWindowsPlatform,  IsWindows11Platform, IsWindowsModernPlatform, IsDesktopAlternatePlatform,
                          IsIOS15Platform,    IsIOS7Platform,      IsIOSPlatform,           IsAndroidPlatform,
                          IsAndroidLPlatform, IsAndroidWearPlatform, IsMetropolisUIPlatform};
    for (const TargetCase& c : Targets) {
        SCOPED_TRACE(c.Target);
        TSeStyleSource source;
        source.SetPlatformTarget(QString::fromLatin1(c.Target));
        QString answers;
        for (Test test : tests)
            answers += test(source) ? QLatin1Char('1') : QLatin1Char('0');
        EXPECT_EQ(answers, QLatin1String(c.Tests));

        TStringList lines;
        ExportContext context(source, lines, false);
        // The context derives SmallScrollSize and FontSizeDivisor from the target when it is
        // constructed.
        EXPECT_EQ(context.SmallScrollSize, QLatin1String(c.SmallScrollSize));
        EXPECT_EQ(context.FontSizeDivisor, c.FontSizeDivisor);
        // The ExportContext overload of IsIOSPlatform must agree with the source overload.
        EXPECT_EQ(IsIOSPlatform(context), IsIOSPlatform(source));
    }
}

TEST(PlatformTests, ListItemHasNoHighlightColor)
{
    struct Case {
        const char* Name;
        const char* ItemPath; // below ListBox; empty for no item
        const char* Params;
        bool Expected;
    };
    // The tag is matched in any case and among other tags, but only as the whole NOHIGHLIGHTCOLOR
    // tag, on an Item at any depth below ListBox.
    const Case cases[] = {
        {"no item", "", "", false},
        {"tag", "Item", "[NOHIGHLIGHTCOLOR]", true},
        {"lower-case tag", "Item", "[x][nohighlightcolor]", true},
        {"other tag", "Item", "[NOHIGHLIGHT]", false},
        {"item deeper", "Frame\\Item", "[NOHIGHLIGHTCOLOR]", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TestStyle style;
        TSeStyleObject* owner = style.Top("ListBox");
        // SkipEmptyParts turns an empty ItemPath into an empty path, so the no-item case adds
        // nothing; only the last object on the path gets the Params.
        const QStringList path = QString::fromLatin1(c.ItemPath).split('\\', Qt::SkipEmptyParts);
        for (int i = 0; i < path.size(); ++i)
            owner = TestStyle::Add(owner, path[i], i + 1 == path.size() ? QString::fromLatin1(c.Params) : QString());
        EXPECT_EQ(ListItemHasNoHighlightColor(style.Source), c.Expected);
    }
}

TEST(PlatformTests, ContextStartsEmptyWithDefaults)
{
    TestStyle style;
    style.Source.Colors()->SetColor(TSeStyleColor::ktsAlternatingRowBackground, clRed);
    TStringList lines;
    // Custom mode still seeds AlternatingItemColor from the style's alternating-row colour, claRed
    // here.
    ExportContext context(style.Source, lines, true);
    EXPECT_EQ(context.AlternatingItemColor, "claRed");
    EXPECT_TRUE(context.CustomMode);
    EXPECT_TRUE(context.LookupName.isEmpty());
    EXPECT_TRUE(context.ListCheckBoxStyle.isEmpty());
    EXPECT_TRUE(context.ClearButtonStyle.isEmpty());
    EXPECT_FALSE(context.SmallScrollBarStyle);
    EXPECT_FALSE(context.ColorFilling);
    EXPECT_EQ(context.CurrentElement, nullptr);
    EXPECT_EQ(context.BackgroundGradientCount + context.CornerButtonGradientCount + context.ArcDialGradientCount, 0);
    // Constructing a context writes nothing to lines.
    EXPECT_EQ(lines.Count(), 0);
}
