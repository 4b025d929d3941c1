/*
 * Tests the code that reads values from named top-level style objects such as Panel,
 * FormBackground, CornerButton and ArcDial into an ExportContext, and the writer that turns
 * gradient points back into style text. Each case builds a fresh TestStyle and adds a top-level
 * object whose named children carry values in their Params. It then calls ReadGradientPoints,
 * ParamsColorValue, ParamsNumberValue or ReadParameterObjects and compares the strings that come
 * out. Accepted colours and written gradients go back through ParseInside, so the test also checks
 * that the exported text reads as the expected colour, float or point list.
 */
#include "ExportTestSupport.h"

#include "fmx-export/Formatters.h"
#include "fmx-export/ParameterObjects.h"
#include "rtl/SysUtils.h"
#include "style-engine/StyleTables.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Name is the child object's name and Params the text stored on it, kept as C strings so case
// tables stay compact.
struct Param {
    const char* Name;
    const char* Params;
};

// A top-level parameter object with one child per entry (the children side by side).
TSeStyleObject* ParameterObject(TestStyle& style, const QString& name, const std::vector<Param>& children)
{
    TSeStyleObject* top = style.Top(name);
    // Children are added in vector order, so the reader sees Color1 before Color1Offset exactly as
    // a case lists them.
    for (const Param& p : children)
        TestStyle::Add(top, QLatin1String(p.Name), QString::fromUtf8(p.Params));
    return top;
}

// Flattens the first count gradient items to "colour@offset" strings so a whole gradient compares
// in one EXPECT_EQ; count comes from the reader, and items past it are not read.
QStringList Points(const ColorItems& items, int count)
{
    QStringList out;
    for (int i = 0; i < count; ++i)
        out << items[size_t(i)].Color + QLatin1Char('@') + items[size_t(i)].Offset;
    return out;
}

// An empty fixture that only groups these tests under the ParameterObjects name.
class ParameterObjects : public ::testing::Test {};

} // namespace

TEST_F(ParameterObjects, GradientPoints)
{
    // Name labels the case in failure output, Children fills a FormBackground object, and Points
    // is the expected gradient as colour@offset, empty when reading stops at the first slot.
    struct Case {
        const char* Name;
        std::vector<Param> Children;
        QStringList Points;
    };
    const Case cases[] = {
        {"two points",
         {{"Color1", "claRed"}, {"Color1Offset", "0"}, {"Color2", "xFF102030"}, {"Color2Offset", "1"}},
         {"claRed@0", "xFF102030@1"}},
        {"second offset missing", {{"Color1", "claRed"}, {"Color1Offset", "0.25"}, {"Color2", "claBlue"}}, {"claRed@0.25"}},
        {"empty offset counts as 0", {{"Color1", "claRed"}, {"Color1Offset", ""}}, {"claRed@0"}},
        {"offset that is no number", {{"Color1", "claRed"}, {"Color1Offset", "'0'"}}, {"claRed@0"}},
        {"empty first colour", {{"Color1", ""}, {"Color1Offset", "0"}, {"Color2", "claRed"}, {"Color2Offset", "1"}}, {}},
        {"colour that is no colour", {{"Color1", "claRed\r\nend"}, {"Color1Offset", "0"}}, {}},
        // Integers are colours of the style text too: they neither stop nor drop the gradient.
        {"integer colours",
         {{"Color1", "$80FF0000"}, {"Color1Offset", "0"}, {"Color2", "4278190335"}, {"Color2Offset", "0.5"},
          {"Color3", "claLime"}, {"Color3Offset", "1"}},
         {"$80FF0000@0", "4278190335@0.5", "claLime@1"}},
        {"blanks around values", {{"Color1", " claRed "}, {"Color1Offset", " -0.5 "}}, {"claRed@-0.5"}},
    };
    // Each case gets its own TestStyle, so no objects carry over from one case into the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TestStyle style;
        TSeStyleObject* p = ParameterObject(style, "FormBackground", c.Children);
        ColorItems items;
        // The return value, not the contents of items, says how many entries are valid.
        const int count = ReadGradientPoints(p, items);
        EXPECT_EQ(Points(items, count), c.Points);
    }

    // Twelve slots on ArcDial, each claWhite with offset n, show the reader caps at 10 points: the
    // count is 10 and index 9 holds offset "10", so slots 11 and 12 are ignored.
    TestStyle style;
    TSeStyleObject* p = style.Top("ArcDial");
    for (int n = 1; n <= 12; ++n) {
        TestStyle::Add(p, QStringLiteral("Color%1").arg(n), "claWhite");
        TestStyle::Add(p, QStringLiteral("Color%1Offset").arg(n), QString::number(n));
    }
    ColorItems items;
    EXPECT_EQ(ReadGradientPoints(p, items), 10);
    EXPECT_EQ(items[9].Offset, "10");
    // A null object is accepted and gives 0 points.
    EXPECT_EQ(ReadGradientPoints(nullptr, items), 0);
}

TEST_F(ParameterObjects, ValidValuesOnly)
{
    // Every form the style text reads as a colour is taken as it stands; each accepted text is
    // read back as the colour it names.
    struct Color {
        // Params is the raw text, Value the expected result of ParamsColorValue (empty for a
        // rejection), and Read the colour the style parser should give for Value.
        const char* Params;
        const char* Value;
        TAlphaColor Read;
    };
    // Accepted text is returned trimmed but otherwise unchanged, so clared stays clared. Decimal
    // and $-hex may be signed and must fit 32 bits. A negative value reads as its two's
    // complement: -16777216 gives 0xFF000000 and -$1 gives 0xFFFFFFFF. $0FFFFFFFF passes because
    // its value fits, while $1FFFFFFFF and 4294967296 do not.
    const Color colors[] = {
        {"claRed", "claRed", 0xFFFF0000u}, {"clared", "clared", 0xFFFF0000u},
        {"xFF4F4848", "xFF4F4848", 0xFF4F4848u}, {" claRed\t", "claRed", 0xFFFF0000u},
        {"$FF000000", "$FF000000", 0xFF000000u}, {"$80ff0000", "$80ff0000", 0x80FF0000u},
        {"$0FFFFFFFF", "$0FFFFFFFF", 0xFFFFFFFFu}, {"4278190335", "4278190335", 0xFF0000FFu},
        {"-16777216", "-16777216", 0xFF000000u}, {"+255", "+255", 0x000000FFu}, {"-$1", "-$1", 0xFFFFFFFFu},
        {"4294967295", "4294967295", 0xFFFFFFFFu}, {"-2147483648", "-2147483648", 0x80000000u},
        {"", "", 0}, {"red", "", 0}, {"xFF4F48480", "", 0}, {"claRed'", "", 0}, {"claRed claBlue", "", 0},
        {"4294967296", "", 0}, {"-2147483649", "", 0}, {"$1FFFFFFFF", "", 0}, {"$", "", 0}, {"12.5", "", 0}, {"1e3", "", 0},
        {"- 5", "", 0}, {"'$FF000000'", "", 0}, {"$FF000000\r\nend", "", 0}, {"255\nend", "", 0}, {"$FF0000FF)", "", 0},
        {"99999999999999999999999", "", 0},
    };
    for (const Color& t : colors) {
        SCOPED_TRACE(t.Params);
        // ParamsColorValue returns either the trimmed text or an empty string.
        const QString value = ParamsColorValue(QString::fromUtf8(t.Params));
        EXPECT_EQ(value, QLatin1String(t.Value));
        // A rejected value has nothing to read back, so only accepted text goes through the
        // parser.
        if (value.isEmpty())
            continue;
        // The value is placed as a Fill.Color line inside a TRectangle, so the style-text parser
        // decides what colour it means.
        const auto rectangle = ParseInside("TRectangle", {QStringLiteral("      Fill.Color = ") + value});
        EXPECT_EQ(rectangle->GetColor("Fill.Color"), t.Read);
    }
    // ParamsNumberValue keeps a signed decimal with an optional fraction and exponent as written
    // and trims blanks. It rejects a leading or trailing dot, a comma, 1e999, nan, a doubled sign
    // and trailing characters.
    const std::pair<const char*, const char*> numbers[] = {
        {"0.5", "0.5"}, {"-1", "-1"}, {"+2e1", "+2e1"}, {"1.0", "1.0"}, {" 3 ", "3"},
        {"", ""}, {".5", ""}, {"1.", ""}, {"0,5", ""}, {"1e999", ""}, {"nan", ""}, {"--1", ""}, {"1]", ""},
    };
    // Appending params names the failing input, since this loop has no SCOPED_TRACE.
    for (const auto& [params, value] : numbers)
        EXPECT_EQ(ParamsNumberValue(QLatin1String(params)), QLatin1String(value)) << params;
}

TEST_F(ParameterObjects, DefaultsWithoutParameterObjects)
{
    TestStyle style;
    // With no parameter objects, PanelBorderColor comes from the border colour,
    // AlternatingItemColor from the alternating-row colour and PanelColor from the system button
    // face.
    style.Source.Colors()->SetColor(TSeStyleColor::ktcBorder, clRed);
    style.Source.Colors()->SetColor(TSeStyleColor::ktsAlternatingRowBackground, clLime);
    style.Source.SysColors()->SetColor(clBtnFace, clBlue);
    TStringList lines;
    ExportContext context(style.Source, lines, false);
    // BackgroundAlign is preset to show that the reader resets it to empty rather than keeping the
    // earlier value.
    context.BackgroundAlign = "Client";
    ReadParameterObjects(context);
    EXPECT_EQ(context.PanelBorderColor, "claRed");
    EXPECT_EQ(context.PanelColor, "claBlue");
    EXPECT_EQ(context.AlternatingItemColor, "claLime");
    // Without a Panel object the corner radius falls back to 2.
    EXPECT_EQ(context.StyleCornerRadius, 2.0f);
    EXPECT_FALSE(context.SmallScrollBarStyle);
    // The default background gradient runs from (1.0, 0.5) to (0.5, 0.0), kept as text.
    EXPECT_EQ(QStringList({context.BackgroundStartX, context.BackgroundStartY, context.BackgroundStopX, context.BackgroundStopY}),
              QStringList({"1.0", "0.5", "0.5", "0.0"}));
    EXPECT_EQ(context.BackgroundAlign, "");
    EXPECT_EQ(context.BackgroundGradientCount + context.CornerButtonGradientCount + context.ArcDialGradientCount, 0);
    for (const QString* s : {&context.SplitterGripColor, &context.SplitterGripBorderColor, &context.GridLineColor,
                             &context.CornerButtonPressedColor, &context.CornerButtonBorderColor, &context.ArcDialBorderColor})
        EXPECT_TRUE(s->isEmpty());
    // Reading parameter objects writes no lines to the output list.
    EXPECT_EQ(lines.Count(), 0);
}

TEST_F(ParameterObjects, EveryValueFromItsObject)
{
    TestStyle style;
    TSeStyleObject* panel = ParameterObject(style, "Panel", {{"Border", "claNavy"}, {"Color", "xFF101010"}});
    // The Panel's own corner radius, not a child, supplies StyleCornerRadius: 5 here.
    panel->SetCornerRadius(5);
    ParameterObject(style, "ScrollBar", {});
    // The smallstyle tag is found in lower case among other tags in ScrollBar's Params.
    style.Source.GetObjectByName("ScrollBar")->SetParams("[x][smallstyle]");
    // StartPositionY "oops" is not a number, so it keeps its default 0.5. StopPositionY 1.5 is
    // kept even though it lies outside 0 to 1.
    TSeStyleObject* background = ParameterObject(
        style, "FormBackground",
        {{"Color1", "claRed"}, {"Color1Offset", "0"}, {"Color2", "claBlue"}, {"Color2Offset", "1"},
         {"StartPositionX", "0"}, {"StartPositionY", "oops"}, {"StopPositionX", "1"}, {"StopPositionY", "1.5"},
         {"Align", "client"}});
    TSeStyleObject* align = background->FindObjectByName("Align");
    // BackgroundWidth and BackgroundHeight come from the Align child's size, not its Params, and
    // are exported as the text "120" and "30".
    align->SetWidth(120);
    align->SetHeight(30);
    ParameterObject(style, "Splitter", {{"GripColor", "claGray"}, {"GripBorderColor", "claBlack"}});
    ParameterObject(style, "ListBox", {{"LineColor", "claSilver"}, {"AlternatingItemColor", "x20FFFFFF"}});
    ParameterObject(style, "CornerButton",
                    {{"Color1", "claWhite"}, {"Color1Offset", "0.5"}, {"PressedColor", "claGold"}, {"BorderColor", "claTan"}});
    // ArcDial's empty offset becomes 0, and a BorderColor that is not a colour leaves
    // ArcDialBorderColor empty.
    ParameterObject(style, "ArcDial", {{"Color1", "claGreen"}, {"Color1Offset", ""}, {"BorderColor", "not a colour"}});

    TStringList lines;
    ExportContext context(style.Source, lines, false);
    ReadParameterObjects(context);
    EXPECT_EQ(context.PanelBorderColor, "claNavy");
    EXPECT_EQ(context.PanelColor, "xFF101010");
    EXPECT_EQ(context.StyleCornerRadius, 5.0f);
    EXPECT_TRUE(context.SmallScrollBarStyle);
    EXPECT_EQ(Points(context.BackgroundGradient, context.BackgroundGradientCount), QStringList({"claRed@0", "claBlue@1"}));
    EXPECT_EQ(QStringList({context.BackgroundStartX, context.BackgroundStartY, context.BackgroundStopX, context.BackgroundStopY}),
              QStringList({"0", "0.5", "1", "1.5"}));
    // The alignment text is kept in the case it was written.
    EXPECT_EQ(QStringList({context.BackgroundAlign, context.BackgroundWidth, context.BackgroundHeight}),
              QStringList({"client", "120", "30"}));
    EXPECT_EQ(context.SplitterGripColor, "claGray");
    EXPECT_EQ(context.SplitterGripBorderColor, "claBlack");
    EXPECT_EQ(context.GridLineColor, "claSilver");
    EXPECT_EQ(context.AlternatingItemColor, "x20FFFFFF");
    EXPECT_EQ(Points(context.CornerButtonGradient, context.CornerButtonGradientCount), QStringList({"claWhite@0.5"}));
    EXPECT_EQ(context.CornerButtonPressedColor, "claGold");
    EXPECT_EQ(context.CornerButtonBorderColor, "claTan");
    EXPECT_EQ(Points(context.ArcDialGradient, context.ArcDialGradientCount), QStringList({"claGreen@0"}));
    EXPECT_EQ(context.ArcDialBorderColor, "");

    // An alignment FireMonkey does not have falls back to the default (empty).
    align->SetParams("Sideways");
    // Reading into the same context again is allowed; the second read sets BackgroundAlign from
    // the Align child's current Params.
    ReadParameterObjects(context);
    EXPECT_EQ(context.BackgroundAlign, "");
}

TEST_F(ParameterObjects, CornerRadiusIsOnePerExport)
{
    TestStyle withPanel;
    // A radius of 0 is taken as a real value: the context gets 0, not the default 2.
    withPanel.Top("Panel")->SetCornerRadius(0);
    TStringList lines;
    ExportContext first(withPanel.Source, lines, false);
    ReadParameterObjects(first);
    EXPECT_EQ(first.StyleCornerRadius, 0.0f);

    TestStyle withPanel7;
    withPanel7.Top("Panel")->SetCornerRadius(7);
    ExportContext second(withPanel7.Source, lines, false);
    ReadParameterObjects(second);
    // FloatToStr writes 7.0 as "7", with no fractional part.
    EXPECT_EQ(SysUtils::FloatToStr(second.StyleCornerRadius), "7");

    // A style without "Panel" gets the default, whatever an earlier export found.
    TestStyle without;
    ExportContext third(without.Source, lines, false);
    // Presetting 9 shows that ReadParameterObjects sets the radius itself instead of keeping the
    // context's current value.
    third.StyleCornerRadius = 9.0f;
    ReadParameterObjects(third);
    EXPECT_EQ(third.StyleCornerRadius, 2.0f);
    // Constructing a context in custom mode leaves the radius at 2, even though this style's Panel
    // has 7.
    ExportContext custom(withPanel7.Source, lines, true);
    EXPECT_EQ(custom.StyleCornerRadius, 2.0f);
}

TEST_F(ParameterObjects, WrittenGradientPointsParse)
{
    ColorItems items;
    items[0] = {"claRed", "0"};
    items[1] = {"claLime", "0.5"};
    items[2] = {"xFF0000FF", "1"};
    // Count 1 covers a single item closed by "end>"; count 3 covers earlier items closed by a
    // plain "end".
    for (int count : {1, 3}) {
        TStringList lines;
        WriteGradientPoints(lines, items, count);
        if (count == 1)
            EXPECT_EQ(lines.Items(), QStringList({"        item", "        Color = claRed", "        Offset = 0", "      end>"}));
        else
            EXPECT_EQ(lines.Items().mid(0, 5), QStringList({"        item", "        Color = claRed", "        Offset = 0",
                                                            "       end", "        item"}));
        // The written lines follow a Points = < opener, so the parser sees a whole collection and
        // checks that the item lines and the closing "end>" are well formed.
        QStringList text = {"      Fill.Kind = Gradient", "      Fill.Gradient.Points = < "};
        text << lines.Items();
        const auto rectangle = ParseInside("TRectangle", text);
        const auto& points = rectangle->GetItems("Fill.Gradient.Points");
        // This is an ASSERT because back() below needs at least one point.
        ASSERT_EQ(int(points.size()), count);
        // The last parsed point is checked: claRed for count 1 and xFF0000FF for count 3.
        EXPECT_EQ(points.back().GetColor("Color"), count == 1 ? 0xFFFF0000u : 0xFF0000FFu);
        EXPECT_EQ(points.back().GetFloat("Offset"), count == 1 ? 0.0 : 1.0);
    }
    TStringList none;
    // A count of 0 writes nothing, not even the closing bracket.
    WriteGradientPoints(none, items, 0);
    EXPECT_EQ(none.Count(), 0);
}
