/*
 * Tests the check box and radio button styles that ExportFull writes from a document built by
 * CheckDoc. Each style is expected as a column layout holding a TCheckStyleObject named
 * background, followed by a caption named text. The check object takes its normal, hot and focused
 * rectangles from the unchecked button picture at successive widths to the right. It takes its
 * Active rectangles from the checked picture and uses the Checked trigger. The cases vary the
 * image width, the mobile flag, the class of the checked and unchecked elements, and whether a
 * "Checkbox" object exists beside "Radiobutton".
 */
#include "ExportTestSupport.h"

namespace {

// A style with "Checkbox" and "Radiobutton" objects; each has an unchecked image Width wide
// and, when Checked, a checked image below it.
struct CheckDoc {
    TestStyle Style;
    // The shared image; tests add further pictures from it.
    TseBitmap* Image;
    TSeStyleObject* CheckBox;
    // Kept so a test can replace the unchecked element with one of another class.
    TSeButtonObject* Unchecked;
    // Unchecked is width by 13 at y 0, and checked is width by 13 at y 20. The radio button normal
    // font is set to Navy so that tests can show it is not used.
    explicit CheckDoc(const char* target, int width = 12, bool checked = true)
    {
        Style.Source.SetName("S");
        Style.Source.SetPlatformTarget(target);
        Image = Style.Image("check.png");
        CheckBox = Style.Top("Checkbox");
        Unchecked = TestStyle::ButtonPicture(CheckBox, "Unchecked", Image, TRect(0, 0, width, 13));
        if (checked)
            TestStyle::ButtonPicture(CheckBox, "Checked", Image, TRect(0, 20, width, 33));
        SetFont(Style.Source, TSeStyleFont::ktfCheckBoxTextNormal, clRed);
        SetFont(Style.Source, TSeStyleFont::ktfCheckBoxTextHot, clLime);
        SetFont(Style.Source, TSeStyleFont::ktfCheckBoxTextPressed, clBlue);
        SetFont(Style.Source, TSeStyleFont::ktfCheckBoxTextFocused, clYellow);
        SetFont(Style.Source, TSeStyleFont::ktfRadioButtonTextNormal, clNavy);
    }
};

TEST(CheckBoxStyles, CheckObjectAndCaption)
{
    struct Case {
        int Width;
        double Column;
    };
    // A 12-wide check widens its column to 18, while a 24-wide check keeps 24.
    for (const Case& t : {Case {12, 18}, Case {24, 24}}) {
        SCOPED_TRACE(t.Width);
        CheckDoc doc("[MSWINDOWS]", t.Width);
        const auto root = ExportFull(doc.Style.Source);
        const TFmxObject& style = Part(*root, "checkboxstyle");
        EXPECT_FALSE(style.GetBoolean("DesignVisible"));
        EXPECT_EQ(Outline(style), QStringList({"TLayout", "TButtonStyleTextObject:text"}));
        const TFmxObject& column = style.Child(0);
        EXPECT_EQ(column.GetFloat("Width"), t.Column);
        const TFmxObject& check = Part(column, "background");
        EXPECT_EQ(check.ClassName(), "TCheckStyleObject");
        EXPECT_EQ(check.GetFloat("Width"), t.Width);
        EXPECT_EQ(check.GetFloat("Height"), 13);
        EXPECT_EQ(check.GetString("SourceLookup"), "Scheck.png");
        EXPECT_EQ(check.GetBounds("SourceRect"), (TBoundsF {0, 0, double(t.Width), 13}));
        EXPECT_EQ(check.GetBounds("HotRect"), (TBoundsF {double(t.Width), 0, 2.0 * t.Width, 13}));
        EXPECT_EQ(check.GetBounds("FocusedRect"), (TBoundsF {2.0 * t.Width, 0, 3.0 * t.Width, 13}));
        EXPECT_EQ(check.GetBounds("ActiveRect"), (TBoundsF {0, 20, double(t.Width), 33}));
        EXPECT_EQ(check.GetBounds("ActiveFocusedRect"), (TBoundsF {2.0 * t.Width, 20, 3.0 * t.Width, 33}));
        EXPECT_EQ(check.GetEnum("ActiveTrigger"), "Checked");
        const TFmxObject& text = Part(style, "text");
        // The caption gets a left margin of 3 and no glow children, since this document has no
        // "TextGlow".
        EXPECT_EQ(text.GetBounds("Margins"), (TBoundsF {3, 0, 0, 0}));
        EXPECT_EQ(text.GetColor("NormalColor"), Red);
        EXPECT_EQ(text.GetColor("HotColor"), Lime);
        EXPECT_EQ(text.GetColor("PressedColor"), Blue);
        EXPECT_EQ(text.GetColor("FocusedColor"), Yellow);
        EXPECT_EQ(text.GetFloat("Font.Size"), 12);
        EXPECT_EQ(text.ChildCount(), 0);
    }
}

TEST(CheckBoxStyles, FocusedImagesOnlyOffMobilePlatforms)
{
    for (const bool mobile : {false, true}) {
        CheckDoc doc("[MSWINDOWS]");
        // The mobile flag is set on the source after the Windows target and still removes all
        // focused rectangles, 20x ones included.
        doc.Style.Source.SetMobilePlatform(mobile);
        TestStyle::ButtonPicture(doc.CheckBox, "Unchecked20x", doc.Image, TRect(0, 40, 24, 66));
        TestStyle::ButtonPicture(doc.CheckBox, "Checked20x", doc.Image, TRect(0, 70, 24, 96));
        const auto root = ExportFull(doc.Style.Source);
        const TFmxObject& check = Part(Part(*root, "checkboxstyle").Child(0), "background");
        EXPECT_EQ(check.IsSet("FocusedRect"), !mobile);
        EXPECT_EQ(check.IsSet("ActiveFocusedRect"), !mobile);
        EXPECT_EQ(check.IsSet("FocusedRect20x"), !mobile);
        EXPECT_EQ(check.IsSet("ActiveFocusedRect20x"), !mobile);
        EXPECT_EQ(check.GetBounds("SourceRect20x"), (TBoundsF {0, 40, 24, 66}));
        EXPECT_EQ(check.GetBounds("HotRect20x"), (TBoundsF {24, 40, 48, 66}));
        EXPECT_EQ(check.GetBounds("ActiveRect20x"), (TBoundsF {0, 70, 24, 96}));
        EXPECT_EQ(check.GetBounds("ActiveHotRect20x"), (TBoundsF {24, 70, 48, 96}));
        // Only the scales that have pictures get rectangles; here that is 20x.
        EXPECT_FALSE(check.IsSet("SourceRect15x"));
        EXPECT_FALSE(check.IsSet("SourceRect30x"));
    }
}

TEST(CheckBoxStyles, CheckedElementMissingOrOfAnotherClass)
{
    // Both documents lack a checked button picture, one with nothing and one with a plain picture
    // in its place. Neither gets Active rectangles, but both keep the Checked trigger.
    CheckDoc missing("[MSWINDOWS]", 12, false);
    CheckDoc plain("[MSWINDOWS]", 12, false);
    TestStyle::Picture(plain.CheckBox, "Checked", plain.Image, TRect(0, 20, 12, 33));
    for (CheckDoc* doc : {&missing, &plain}) {
        const auto root = ExportFull(doc->Style.Source);
        const TFmxObject& check = Part(Part(*root, "checkboxstyle").Child(0), "background");
        EXPECT_FALSE(check.IsSet("ActiveRect"));
        EXPECT_FALSE(check.IsSet("ActiveHotRect"));
        EXPECT_EQ(check.GetEnum("ActiveTrigger"), "Checked");
    }
}

// The radio button takes the check box's fonts (Red, not Navy), its focus glow and its caption
// glow from "Checkbox".
TEST(CheckBoxStyles, RadioButtonTakesTheCheckBoxFontsGlowAndFocus)
{
    CheckDoc doc("[MSWINDOWS]");
    doc.CheckBox->SetFocusEffect(true);
    TestStyle::Add(doc.CheckBox, "TextGlow")->SetColor(clTeal);
    TestStyle::ButtonPicture(doc.Style.Top("Radiobutton"), "Unchecked", doc.Image, TRect(0, 50, 16, 66));
    // An unchecked element of another class drops only its own style.
    delete doc.Unchecked;
    TestStyle::Picture(doc.CheckBox, "Unchecked", doc.Image, TRect(0, 0, 4, 4));
    const auto root = ExportFull(doc.Style.Source);
    EXPECT_FALSE(Has(*root, "checkboxstyle"));
    const TFmxObject& radio = Part(*root, "radiobuttonstyle");
    const TFmxObject& check = Part(radio.Child(0), "background");
    EXPECT_EQ(check.GetBounds("SourceRect"), (TBoundsF {0, 50, 16, 66}));
    EXPECT_EQ(Outline(check), QStringList {"TGlowEffect"});
    EXPECT_EQ(check.Child(0).GetString("Trigger"), "IsFocused=true");
    EXPECT_FALSE(check.IsSet("ActiveRect")); // no "Radiobutton\Checked"
    const TFmxObject& text = Part(radio, "text");
    EXPECT_EQ(text.GetColor("NormalColor"), Red);
    ASSERT_EQ(text.ChildCount(), 2);
    EXPECT_EQ(text.Child(0).GetString("Trigger"), "IsFocused=true");
    // The caption's glows come in order: focus first, then the Teal mouse-over glow.
    EXPECT_EQ(text.Child(1).GetString("Trigger"), "IsMouseOver=true");
    EXPECT_EQ(text.Child(1).GetColor("GlowColor"), Teal);

    // Without the "Checkbox" object: no focus glow and no caption glow.
    TestStyle radioOnly;
    TestStyle::ButtonPicture(radioOnly.Top("Radiobutton"), "Unchecked", radioOnly.Image("r.png"), TRect(0, 0, 20, 10));
    const auto alone = ExportFull(radioOnly.Source);
    EXPECT_FALSE(Has(*alone, "checkboxstyle"));
    const TFmxObject& lone = Part(*alone, "radiobuttonstyle");
    EXPECT_EQ(Part(lone.Child(0), "background").ChildCount(), 0);
    EXPECT_EQ(Part(lone, "text").ChildCount(), 0);
}

} // namespace
