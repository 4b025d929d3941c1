/*
 * Tests the arc dial, corner button, text, popup, image, check and progress cell styles that
 * ExportFull writes from a standard2 Doc. Tests add parameter objects and pictures, look up each
 * style by name, and check its outline, gradient points, glows, colours and rectangles. Where no
 * source object exists, fallbacks apply: default gradients, fixed glow colours, or no style at
 * all. The check cell test also swaps in a counting WriteCheckBoxImages generator to see when
 * check box images are written.
 */
#include "StyleDocTestSupport.h"

#include "fmx-export/ExportContext.h"

using namespace standard2;

namespace {

// Adds count pairs of parameters: "ColorN", written as "xFF0000" with N in two digits, and
// "ColorNOffset" = N / 10. For n = 1 that is "xFF000001" with offset "0.1", read back as
// 0xFF000001.
void GradientPoints(TSeStyleObject* parameters, int count)
{
    for (int n = 1; n <= count; ++n) {
        TestStyle::Add(parameters, QStringLiteral("Color%1").arg(n), QStringLiteral("xFF0000%1").arg(n, 2, 10, QLatin1Char('0')));
        TestStyle::Add(parameters, QStringLiteral("Color%1Offset").arg(n), QString::number(n / 10.0));
    }
}

} // namespace

TEST(DialAndCellStyles, ArcDialGradientAndBorder)
{
    struct Case {
        int Points;
        const char* Border;
        size_t Items;
        TAlphaColor FirstColor, Stroke;
    };
    // With 0 points the dial gets 3 default items, starting with the button highlight colour
    // (white) and with offset 0.5 in the middle. Its stroke falls back to the button shadow
    // colour, gray. One point gives one item, and "claRed" sets a red stroke. An unreadable border
    // colour also falls back to gray.
    for (const Case& t : {Case {0, nullptr, 3, 0xFFFFFFFFu, 0xFF808080u}, Case {1, "claRed", 1, 0xFF000001u, 0xFFFF0000u},
                          Case {3, "bad'", 3, 0xFF000001u, 0xFF808080u}}) {
        SCOPED_TRACE(t.Points);
        Doc doc;
        doc.Source().SysColors()->SetColor(clBtnHighlight, clWhite);
        doc.Source().SysColors()->SetColor(clBtnShadow, clGray);
        // The "ArcDial" object is created only when a case supplies points or a border.
        if (t.Points || t.Border) {
            TSeStyleObject* dial = doc.Top("ArcDial");
            GradientPoints(dial, t.Points);
            TestStyle::Add(dial, "BorderColor", t.Border);
        }
        const auto root = ExportFull(doc.Source());
        const TFmxObject* style = Style(root, "arcdialstyle");
        ASSERT_NE(style, nullptr);
        EXPECT_EQ(Outline(*style), QStringList({"TEllipse:background", "TText:text", "TText:tracktext"}));
        const TFmxObject* dial = Part(style, {"background"});
        EXPECT_EQ(dial->GetEnum("Fill.Kind"), "Gradient");
        const auto& points = dial->GetItems("Fill.Gradient.Points");
        ASSERT_EQ(points.size(), t.Items);
        EXPECT_EQ(points[0].GetColor("Color"), t.FirstColor);
        if (t.Points == 0) {
            EXPECT_EQ(points[1].GetFloat("Offset"), 0.5);
        }
        EXPECT_EQ(dial->GetColor("Stroke.Color"), t.Stroke);
        EXPECT_EQ(Outline(*dial), QStringList({"TInnerGlowEffect", "TLayout:tick"}));
        // The track text is pulled down with a bottom margin of -10.
        EXPECT_EQ(Part(style, {"tracktext"})->GetBounds("Margins").Bottom, -10);
    }
}

TEST(DialAndCellStyles, DesktopCornerButton)
{
    struct Case {
        const char* Target;
        bool FocusGlow;
        double Softness;
    };
    // The focus glow is written only for the plain desktop target, since "Button" has its focus
    // effect set. The modern target writes none and uses a softer inner glow, 0.1 instead of 0.4.
    for (const Case& t : {Case {"[MSWINDOWS]", true, 0.4}, Case {"[MSWINDOWS][MODERN]", false, 0.1}}) {
        SCOPED_TRACE(t.Target);
        Doc doc(t.Target);
        doc.Top("Button")->SetFocusEffect(true);
        TSeStyleObject* corner = doc.Top("CornerButton");
        GradientPoints(corner, 2);
        TestStyle::Add(corner, "PressedColor", "claBlue");
        TestStyle::Add(corner, "TextGlow")->SetColor(clRed);
        const auto root = ExportFull(doc.Source());
        const TFmxObject* style = Style(root, "cornerbuttonstyle");
        ASSERT_NE(style, nullptr);
        QStringList expected = {"TRectangle:background", "TGlyph:glyphstyle", "TText:text"};
        if (t.FocusGlow)
            expected.prepend("TGlowEffect");
        EXPECT_EQ(Outline(*style), expected);
        const TFmxObject* background = Part(style, {"background"});
        EXPECT_EQ(background->GetItems("Fill.Gradient.Points").size(), 2u);
        const TFmxObject* glow = background->FindByClass("TInnerGlowEffect");
        ASSERT_NE(glow, nullptr);
        EXPECT_FLOAT_EQ(glow->GetFloat("Softness"), t.Softness);
        // The inner glow takes the corner button's "PressedColor", blue.
        EXPECT_EQ(glow->GetColor("GlowColor"), 0xFF0000FFu);
        const TFmxObject* text = Part(style, {"text"});
        ASSERT_EQ(text->ChildCount(), 2);
        // The text gets a focus trigger and a mouse-over glow in the "TextGlow" colour, red.
        EXPECT_EQ(text->Child(0).GetString("Trigger"), "IsFocused=true");
        EXPECT_EQ(text->Child(1).GetString("Trigger"), "IsMouseOver=true");
        EXPECT_EQ(text->Child(1).GetColor("GlowColor"), 0xFFFF0000u);
    }
    // Without a corner button parameter object: the fixed glow colour, no text glows.
    Doc doc;
    const auto root = ExportFull(doc.Source());
    const TFmxObject* style = Style(root, "cornerbuttonstyle");
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->FindByClass("TInnerGlowEffect")->GetColor("GlowColor"), 0xFF4F4848u);
    EXPECT_EQ(Part(style, {"text"})->ChildCount(), 0);
    EXPECT_EQ(Part(style, {"background"})->GetItems("Fill.Gradient.Points").size(), 3u);
}

TEST(DialAndCellStyles, TextPopupAndImageCellsAreAlwaysWritten)
{
    Doc doc;
    doc.Font(TSeStyleFont::ktfGridItemNormal, 9, clRed);
    const auto root = ExportFull(doc.Source());
    const TFmxObject* text = Style(root, "textcellstyle");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(Outline(*text), QStringList({"TLayout:content", "TBrushObject:foreground", "TBrushObject:selection",
                                           "TFontObject:font"}));
    // The text cell's foreground takes the grid item normal font colour, red.
    EXPECT_EQ(Part(text, {"foreground"})->GetColor("Brush.Color"), 0xFFFF0000u);
    const TFmxObject* popup = Style(root, "popupcellstyle");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Outline(*popup), QStringList({"TLayout", "TText:text"}));
    const TFmxObject& arrows = popup->Child(0);
    ASSERT_EQ(Outline(arrows), QStringList({"TPath", "TPath"}));
    // Neither popup arrow path has animation children; the second one is filled with the grid font
    // colour.
    EXPECT_EQ(arrows.Child(0).ChildCount(), 0); // no animations
    EXPECT_EQ(arrows.Child(1).GetColor("Fill.Color"), 0xFFFF0000u);
    EXPECT_EQ(Part(root.get(), {"imagecellstyle", "image"})->ClassName(), "TImage");
}

TEST(DialAndCellStyles, CheckCellImages)
{
    struct Case {
        const char* Target;
        bool ListCheckBox, GridElements, GridWrongClass;
        const char* Source;
    };
    // A valid set of grid elements gives the check cell its own pictures. Without grid elements
    // the check box's "Unchecked" is used, even on iOS where the list check box is present.
    const Case cases[] = {
        {"[MSWINDOWS]", true, true, false, "(0,0,16,16)"},
        // A grid element of another class: no check cell, also not from the other check boxes.
        {"[MSWINDOWS]", true, true, true, nullptr},
        {"[MSWINDOWS]", false, false, false, "(0,20,14,34)"}, // no list check box: the check box's
        {"[IOS]", true, false, false, "(0,20,14,34)"},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(testing::Message() << t.Target << t.ListCheckBox << t.GridElements << t.GridWrongClass);
        Doc doc(t.Target);
        if (t.GridElements) {
            TSeStyleObject* grid = doc.Top("GridCheckbox");
            if (t.GridWrongClass) {
                TestStyle::Add(grid, "Unchecked");
                doc.Picture(grid, "Checked", TRect(0, 100, 16, 116));
            } else {
                doc.Button(grid, "Unchecked", TRect(0, 0, 16, 16));
                doc.Button(grid, "Unchecked15x", TRect(0, 60, 24, 84));
                doc.Picture(grid, "Checked", TRect(0, 100, 16, 116)); // no hot image
            }
        }
        doc.Button(doc.Top("Checkbox"), "Unchecked", TRect(0, 20, 14, 34));
        if (t.ListCheckBox) // its style is written, so the cell takes its images
            doc.Button(doc.Top("ListCheckbox"), "Unchecked", TRect(0, 40, 12, 52));
        // Counts calls to the check box image writer. It must run once whenever a check cell is
        // written and never when none is.
        StyleGenerators generators = DefaultStyleGenerators();
        int checkImages = 0;
        generators.WriteCheckBoxImages = [&](ExportContext&) { ++checkImages; };
        const auto root = ExportFull(doc.Source(), generators);
        const TFmxObject* style = Style(root, "checkcellstyle");
        if (!t.Source) {
            EXPECT_EQ(style, nullptr);
            EXPECT_EQ(checkImages, 0);
            continue;
        }
        ASSERT_NE(style, nullptr);
        EXPECT_EQ(checkImages, 1);
        EXPECT_FALSE(style->GetBoolean("DesignVisible"));
        const TFmxObject* check = style->FindByClass("TCheckStyleObject");
        ASSERT_NE(check, nullptr);
        EXPECT_EQ(Rect(*check, "SourceRect"), t.Source);
        // The mark's width equals its source rectangle's width.
        EXPECT_EQ(check->GetFloat("Width"), check->GetBounds("SourceRect").Right - check->GetBounds("SourceRect").Left);
        EXPECT_EQ(check->GetEnum("ActiveTrigger"), "Checked");
        if (t.GridElements) {
            // Hot rectangles are one width to the right: 0..16 becomes 16..32, and the 24-wide 15x
            // copy gives 24..48.
            EXPECT_EQ(Rect(*check, "HotRect"), "(16,0,32,16)");
            EXPECT_EQ(Rect(*check, "HotRect15x"), "(24,60,48,84)");
            EXPECT_EQ(Rect(*check, "ActiveRect"), "(0,100,16,116)");
            // The grid's "Checked" picture has no hot image, so no active hot rectangle is
            // written.
            EXPECT_FALSE(check->IsSet("ActiveHotRect"));
        } else {
            EXPECT_FALSE(check->IsSet("ActiveRect")); // no checked element
        }
    }
    // Without any unchecked bitmap element there is no check cell.
    Doc doc;
    // A grid "Unchecked" that is not a bitmap element.
    TestStyle::Add(doc.Top("GridCheckbox"), "Unchecked");
    EXPECT_EQ(Style(ExportFull(doc.Source()), "checkcellstyle"), nullptr);
}

TEST(DialAndCellStyles, ProgressCellFromGridOrProgressBarElements)
{
    Doc doc;
    doc.Picture(doc.Top("GridProgressbar"), "Frame", TRect(0, 0, 10, 10));
    TSeStyleObject* bar = doc.Top("Progressbar");
    doc.Picture(bar, "Frame", TRect(0, 10, 10, 20));
    doc.Picture(bar, "BarHorz", TRect(0, 20, 10, 25));
    // Only the horizontal indicator is written.
    TestStyle::Add(bar, "BarVert"); // not a bitmap element: no vertical indicator
    const auto root = ExportFull(doc.Source());
    const TFmxObject* track = Part(root.get(), {"progresscellstyle", "track"});
    ASSERT_NE(track, nullptr);
    // The grid's frame is the track the indicator fills.
    EXPECT_EQ(track->ClassName(), "TStyleObject");
    EXPECT_EQ(Rect(*track, "SourceRect"), "(0,0,10,10)");
    EXPECT_EQ(Outline(*track), QStringList {"TStyleObject:hindicator"});
    EXPECT_EQ(Rect(*Part(track, {"hindicator"}), "SourceRect"), "(0,20,10,25)");

    Doc noFrame;
    // A grid frame that is not a picture means no progress cell, even though the progress bar has
    // a frame picture.
    TestStyle::Add(noFrame.Top("GridProgressbar"), "Frame");
    noFrame.Picture(noFrame.Top("Progressbar"), "Frame", TRect(0, 10, 10, 20));
    EXPECT_EQ(Style(ExportFull(noFrame.Source()), "progresscellstyle"), nullptr);
}
