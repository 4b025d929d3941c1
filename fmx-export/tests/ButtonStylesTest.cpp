/*
 * Tests the export of push and speed button styles. Each test builds a style document through
 * ButtonDoc, runs AddButtonStyle or AddSpeedButtonStyle inside ExportWith, and then checks the
 * written object tree by class, name and property. The platform target string passed to ButtonDoc
 * decides much of the expected output, because the focus images, font sizes, glyph width and label
 * layouts all differ between the desktop and mobile targets used here. PushButton and SpeedButton
 * wrap the two export calls with defaults, so each case only passes the argument it studies. Loops
 * build a fresh ButtonDoc per case, so no case sees another's objects.
 */
#include "ExportTestSupport.h"

#include "fmx-export/ButtonStyles.h"
#include "fmx-export/ExportContext.h"
#include "graphics/Font.h"
#include "style-engine/StyleTables.h"

#include <gtest/gtest.h>

namespace {

// A style with the top-level "Button" holding a face of 20 by 10 pixels with four state images.
struct ButtonDoc {
    // Owns the document that every export in the test reads from.
    TestStyle Style;
    // The top-level "Button" object. Its params and focus effect are what the root and glow
    // expectations depend on.
    TSeStyleObject* Button;
    // The button picture that is passed as the face to every export. Its 20 by 10 normal rectangle
    // becomes FixedWidth and FixedHeight.
    TSeButtonObject* Face;

    // The name and target are set before any object is added. The rectangles sit side by side:
    // normal at x 0, hot at 20 and focused at 40, with pressed below normal at y 10. The button
    // text fonts feed push buttons, and the tool item fonts feed speed buttons. Only the normal
    // button font carries a size (9) and bold.
    explicit ButtonDoc(const QString& platformTarget)
    {
        Style.Source.SetName("S");
        Style.Source.SetPlatformTarget(platformTarget);
        TseBitmap* image = Style.Image("btn.png");
        Button = Style.Top("Button");
        Button->SetFocusEffect(true);
        Face = TestStyle::Add<TSeButtonObject>(Button, "Face");
        TestStyle::Link(Face->Bitmap(), TRect(0, 0, 20, 10), image);
        TestStyle::Link(Face->BitmapHot(), TRect(20, 0, 40, 10), image);
        TestStyle::Link(Face->BitmapFocused(), TRect(40, 0, 60, 10), image);
        TestStyle::Link(Face->BitmapPressed(), TRect(0, 10, 20, 20), image);
        TSeStyleSource& s = Style.Source;
        SetFont(s, TSeStyleFont::ktfButtonTextNormal, clRed, 9, fsBold);
        SetFont(s, TSeStyleFont::ktfButtonTextHot, clLime);
        SetFont(s, TSeStyleFont::ktfButtonTextPressed, clBlue);
        SetFont(s, TSeStyleFont::ktfButtonTextFocused, clYellow);
        SetFont(s, TSeStyleFont::ktfToolItemTextNormal, clNavy);
        SetFont(s, TSeStyleFont::ktfToolItemTextHot, clMaroon);
        SetFont(s, TSeStyleFont::ktfToolItemTextSelected, clGreen);
    }

    // Adds a text element under Button with the given normal color, 15 points and an empty style.
    // Its hot, pressed and focused colors match the button text fonts, so those expectations hold
    // whether or not a text element is passed.
    TSeTextObject* Text(const QString& name, TColor normal)
    {
        auto* text = TestStyle::Add<TSeTextObject>(Button, name);
        text->Font()->SetColor(normal);
        text->Font()->SetSize(15);
        text->Font()->SetStyle(0);
        text->FontHot()->SetColor(clLime);
        text->FontPressed()->SetColor(clBlue);
        text->FontFocused()->SetColor(clYellow);
        return text;
    }
};

// Defaults give a push button with no text, shadow or glow element, with a label layout written,
// named "ButtonStyle". The name appears lower-cased as "buttonstyle" in the outline.
std::unique_ptr<TFmxObject> PushButton(ButtonDoc& doc, TSeTextObject* text = nullptr, TSeTextObject* shadow = nullptr,
                                       TSeStyleObject* glow = nullptr, bool writeLabel = true,
                                       const QString& name = "ButtonStyle")
{
    return ExportWith(doc.Style.Source, false, [&](ExportContext& c) {
        AddButtonStyle(c, doc.Face, text, shadow, glow, name, "Button", writeLabel);
    });
}

// When showText is false, the exported style drops its text object; the end of
// SpeedButtonHasNoFocus checks this.
std::unique_ptr<TFmxObject> SpeedButton(ButtonDoc& doc, const QString& name = "SpeedButtonStyle", bool showText = true)
{
    return ExportWith(doc.Style.Source, false, [&](ExportContext& c) {
        AddSpeedButtonStyle(c, doc.Face, nullptr, nullptr, nullptr, name, true, showText);
    });
}

} // namespace

// One push button exported for a desktop target and two mobile targets, with the desktop and
// mobile expectations chosen per case.
TEST(ButtonStyles, PushButtonPerPlatform)
{
    struct Case {
        const char* Target;
        bool Mobile;
    };
    // The lower-case "[android]" is still expected to behave as a mobile target.
    for (const Case& t : {Case {"[MSWINDOWS]", false}, Case {"[IOS]", true}, Case {"[android]", true}}) {
        SCOPED_TRACE(t.Target);
        ButtonDoc doc(t.Target);
        // The glyph glow is taken from a "GlyphGlow" under a top-level "SpeedButton" even though a
        // push button is exported; it shows up as the glyph's first child with softness 0.3.
        TestStyle::Add(doc.Style.Top("SpeedButton"), "GlyphGlow")->SetColor(clYellow);
        const auto root = PushButton(doc);
        // Mobile targets write no separate label layout.
        EXPECT_EQ(Outline(*root), t.Mobile ? QStringList {"TLayout:buttonstyle"}
                                           : QStringList({"TLayout:buttonstyle", "TLayout:buttonstylelabel"}));
        const TFmxObject& style = root->Child(0);
        EXPECT_EQ(style.GetFloat("FixedWidth"), 20);
        EXPECT_EQ(style.GetFloat("FixedHeight"), 10);
        EXPECT_EQ(Outline(style), QStringList({"TGlowEffect", "TButtonStyleObject:background", "TGlyph:glyphstyle",
                                               "TButtonStyleTextObject:text"}));

        const TFmxObject& background = Part(style, "background");
        // The lookup is the style name "S" followed by the image name.
        EXPECT_EQ(background.GetString("SourceLookup"), "Sbtn.png");
        EXPECT_EQ(background.GetBounds("SourceRect"), (TBoundsF {0, 0, 20, 10}));
        EXPECT_EQ(background.GetBounds("HotRect"), (TBoundsF {20, 0, 40, 10}));
        // On mobile targets the focused rectangle falls back to the normal one (0,0,20,10) instead
        // of the focused link at x 40.
        EXPECT_EQ(background.GetBounds("FocusedRect"),
                  t.Mobile ? (TBoundsF {0, 0, 20, 10}) : (TBoundsF {40, 0, 60, 10}));
        EXPECT_EQ(background.GetBounds("PressedRect"), (TBoundsF {0, 10, 20, 20}));

        const TFmxObject& glyph = Part(style, "glyphstyle");
        EXPECT_EQ(glyph.GetFloat("Width"), t.Mobile ? 32 : 16);
        EXPECT_EQ(Triggers(glyph),
                  t.Mobile ? QStringList {"IsPressed=true"} : QStringList({"IsMouseOver=true", "IsPressed=true"}));
        EXPECT_EQ(glyph.Child(0).GetColor("GlowColor"), Yellow);
        EXPECT_EQ(glyph.Child(0).GetFloat("Softness"), 0.3f);

        const TFmxObject& text = Part(style, "text");
        EXPECT_EQ(text.GetColor("NormalColor"), Red);
        EXPECT_EQ(text.GetColor("HotColor"), Lime);
        EXPECT_EQ(text.GetColor("PressedColor"), Blue);
        // On mobile the focused color falls back to the normal Red. The font size also differs:
        // the 9-point font stays 9 on mobile but is written as 12 on desktop.
        EXPECT_EQ(text.GetColor("FocusedColor"), t.Mobile ? Red : Yellow);
        EXPECT_EQ(text.GetFloat("Font.Size"), t.Mobile ? 9 : 12);
        EXPECT_EQ(text.GetBounds("Margins"), (TBoundsF {1, 2, 1, 2}));
        // Neither the style nor the family is written, because this target has no "[DEFINEFONTS]"
        // or "[DEFINEFONTSTYLES]".
        EXPECT_FALSE(text.IsSet("Font.Style"));
        EXPECT_FALSE(text.IsSet("Font.Family"));
        if (!t.Mobile) {
            // The label is the first child of the second root layout. It keeps the focused color
            // and font size, but unlike the text object it has no margins.
            const TFmxObject& label = root->Child(1).Child(0);
            EXPECT_EQ(label.GetColor("FocusedColor"), Yellow);
            EXPECT_EQ(label.GetFloat("Font.Size"), 12);
            EXPECT_FALSE(label.IsSet("Margins"));
        }
    }
}

// The extra flags make the family and style be written. The tool item fonts give the colors, and
// no focus state appears anywhere.
TEST(ButtonStyles, SpeedButtonHasNoFocus)
{
    ButtonDoc doc("[MSWINDOWS][DEFINEFONTS][DEFINEFONTSTYLES]");
    const auto root = SpeedButton(doc);
    EXPECT_EQ(Outline(*root), QStringList({"TLayout:speedbuttonstyle", "TLayout:speedbuttonstylelabel"}));
    const TFmxObject& style = root->Child(0);
    // There is no leading TGlowEffect here, although the owner has its focus effect set.
    EXPECT_EQ(Outline(style),
              QStringList({"TButtonStyleObject:background", "TGlyph:glyphstyle", "TButtonStyleTextObject:text"}));
    // The focused rectangle equals the normal one even on a desktop target.
    EXPECT_EQ(Part(style, "background").GetBounds("FocusedRect"), (TBoundsF {0, 0, 20, 10}));
    const TFmxObject& text = Part(style, "text");
    EXPECT_EQ(text.GetColor("NormalColor"), Navy);
    EXPECT_EQ(text.GetColor("HotColor"), Maroon);
    EXPECT_EQ(text.GetColor("PressedColor"), Green);
    EXPECT_FALSE(text.IsSet("FocusedColor"));
    EXPECT_EQ(text.GetString("Font.Family"), "Tahoma");
    // The normal tool item font has no style, so an empty set is written.
    EXPECT_EQ(text.GetSet("Font.Style"), QStringList());
    const TFmxObject& label = root->Child(1).Child(0);
    EXPECT_FALSE(label.IsSet("FocusedColor"));
    EXPECT_EQ(label.GetString("Font.Family"), "Tahoma");

    // The same document is exported again with showText false.
    const auto withoutText = SpeedButton(doc, "SpeedButtonStyle", false);
    EXPECT_EQ(Outline(withoutText->Child(0)), QStringList({"TButtonStyleObject:background", "TGlyph:glyphstyle"}));
}

// Margins of -5 horizontally are expected only when the target has both "[ANDROID]" and
// "[ANDROIDL]" and the speed button's name is "speedbuttonstyle" or "toolbutton" in any case.
// "ToolButtons" does not qualify.
TEST(ButtonStyles, AndroidLMarginsOnlyForTheStandardSpeedButtons)
{
    struct Case {
        const char* Target;
        const char* Name;
        bool Margins;
    };
    const Case cases[] = {
        {"[ANDROID][ANDROIDL]", "SpeedButtonStyle", true}, {"[ANDROID][ANDROIDL]", "toolbutton", true},
        {"[ANDROID][ANDROIDL]", "ToolButtons", false},     {"[ANDROID]", "speedbuttonstyle", false},
        {"[ANDROIDL]", "speedbuttonstyle", false},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(std::string(t.Target) + t.Name);
        ButtonDoc doc(t.Target);
        const auto root = SpeedButton(doc, t.Name);
        const TFmxObject& background = Part(root->Child(0), "background");
        EXPECT_EQ(background.IsSet("Margins"), t.Margins);
        if (t.Margins) {
            EXPECT_EQ(background.GetBounds("Margins"), (TBoundsF {-5, 0, -5, 0}));
        }
    }
    ButtonDoc doc("[ANDROID][ANDROIDL]");
    // A push button with the qualifying name still gets no margins, so the rule applies only to
    // speed buttons.
    const auto push = PushButton(doc, nullptr, nullptr, nullptr, true, "speedbuttonstyle");
    EXPECT_FALSE(Part(push->Child(0), "background").IsSet("Margins"));
}

// Whether a "<name>label" layout is written depends on the target, writeLabel and the text
// element. On Windows it follows writeLabel, on METROPOLISUI it follows whether a text element
// exists, and on iOS it is never written.
TEST(ButtonStyles, LabelStyle)
{
    struct Case {
        const char* Target;
        bool WriteLabel;
        bool WithText;
        bool Label;
    };
    const Case cases[] = {
        {"[MSWINDOWS]", true, false, true},      {"[MSWINDOWS]", false, false, false},
        {"[MSWINDOWS]", false, true, false},     {"[METROPOLISUI]", false, true, true},
        {"[METROPOLISUI]", false, false, false}, {"[IOS]", true, true, false},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(testing::Message() << t.Target << t.WriteLabel << t.WithText);
        ButtonDoc doc(t.Target);
        TSeTextObject* text = t.WithText ? doc.Text("Text", clRed) : nullptr;
        const auto root = PushButton(doc, text, nullptr, nullptr, t.WriteLabel, "MyButton");
        EXPECT_EQ(root->FindStyleResource("mybuttonlabel") != nullptr, t.Label);
    }
}

// Checks how the shadow element's margins become offsets. For centered text the offset is the
// negated margin: left 3 and top -2 give (-3, 2). For bottom alignments the margin keeps its sign:
// left 2 and top 1 give (2, 1). A pressed offset, mirrored from the resting one, appears only when
// the params contain "[PaddingAnimation]" in any case.
TEST(ButtonStyles, ShadowsLieOnOppositeSides)
{
    struct Case {
        int Top, Left;
        TSeTextAlign Align;
        const char* Params;
        TPointF Resting;
        bool Pressed;
        TPointF PressedOffset;
    };
    const Case cases[] = {
        {1, 0, TSeTextAlign::taCenter, "[PaddingAnimation]", {0, -1}, true, {0, 1}},
        {1, 0, TSeTextAlign::taBottomCenter, "[PADDINGANIMATION]", {0, 1}, true, {0, -1}},
        {-2, 3, TSeTextAlign::taCenter, "", {-3, 2}, false, {}},
        {1, 2, TSeTextAlign::taBottomRight, "", {2, 1}, false, {}},
    };
    for (const std::string target : {"[MSWINDOWS]", "[IOS]"})
        for (const Case& t : cases) {
            SCOPED_TRACE(testing::Message() << target << t.Top << t.Left << t.Params);
            ButtonDoc doc(QString::fromStdString(target));
            TSeTextObject* shadow = doc.Text("TextShadow", clNavy);
            shadow->SetMarginTop(t.Top);
            shadow->SetMarginLeft(t.Left);
            shadow->SetTextAlign(t.Align);
            shadow->SetParams(t.Params);
            const auto root = PushButton(doc, nullptr, shadow);
            const TFmxObject& text = Part(root->Child(0), "text");
            EXPECT_TRUE(text.GetBoolean("ShadowVisible"));
            EXPECT_EQ(text.GetColor("Shadow.Color"), Navy);
            EXPECT_EQ(text.GetColor("HotShadow.Color"), Lime);
            EXPECT_EQ(text.GetColor("PressedShadow.Color"), Blue);
            // On iOS the focused shadow color falls back to the normal Navy.
            EXPECT_EQ(text.GetColor("FocusedShadow.Color"), target == "[IOS]" ? Navy : Yellow);
            EXPECT_EQ(text.GetPosition("Shadow.Offset"), t.Resting);
            EXPECT_EQ(text.IsSet("PressedShadow.Offset"), t.Pressed);
            if (t.Pressed) {
                EXPECT_EQ(text.GetPosition("PressedShadow.Offset"), t.PressedOffset);
            }
        }
    ButtonDoc doc("[MSWINDOWS]");
    TSeTextObject* shadow = doc.Text("TextShadow", clNavy);
    // A speed button with the same shadow writes no focused shadow color at all.
    const auto speed = ExportWith(doc.Style.Source, false, [&](ExportContext& c) {
        AddSpeedButtonStyle(c, doc.Face, nullptr, shadow, nullptr, "s", false, true);
    });
    EXPECT_FALSE(Part(speed->Child(0), "text").IsSet("FocusedShadow.Color"));
}

// The root class comes from the params of the face's owner. "[CHANGEPRESSEDOPACITY]" matches in
// any case and among other bracketed params. It gives a TActiveOpacityObject with the Pressed
// trigger and an opacity of 0.2.
TEST(ButtonStyles, RootFollowsTheFacesOwner)
{
    struct Case {
        const char* OwnerParams;
        bool TopLevelFace;
        const char* Root;
    };
    const Case cases[] = {
        {"[CHANGEPRESSEDOPACITY]", false, "TActiveOpacityObject"},
        {"[x][changePressedOpacity]", false, "TActiveOpacityObject"},
        {"", false, "TLayout"},
        {"[CHANGEPRESSEDOPACITY]", true, "TLayout"},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.OwnerParams);
        ButtonDoc doc("[MSWINDOWS]");
        TSeButtonObject* face = doc.Face;
        doc.Button->SetParams(t.OwnerParams);
        if (t.TopLevelFace) {
            // A top-level face has no owner. Even though the face's own params carry the flag, the
            // root stays a TLayout.
            face = doc.Style.Top<TSeButtonObject>("Face", t.OwnerParams);
            TestStyle::Link(face->Bitmap(), TRect(0, 0, 20, 10), doc.Face->Bitmap()->Image());
        }
        const auto root = ExportWith(doc.Style.Source, false, [&](ExportContext& c) {
            AddButtonStyle(c, face, nullptr, nullptr, nullptr, "b", "Button", false);
        });
        const TFmxObject& style = root->Child(0);
        EXPECT_EQ(style.ClassName(), t.Root);
        if (style.ClassName() == "TActiveOpacityObject") {
            EXPECT_EQ(style.GetEnum("ActiveTrigger"), "Pressed");
            EXPECT_EQ(style.GetFloat("ActiveOpacity"), 0.2f);
        }
    }
}

// A text element, content margins and a text glow, exported together with "[DEFINEFONTS]", so the
// family is written.
TEST(ButtonStyles, CaptionFromTheTextElement)
{
    ButtonDoc doc("[MSWINDOWS][DEFINEFONTS]");
    TSeTextObject* text = doc.Text("Text", clMaroon);
    // The face's "ContentMargins" become the text margins in the order left, top, right, bottom:
    // (4, 3, 2, 1).
    TSeStyleObject* margins = TestStyle::Add(doc.Face, "ContentMargins");
    margins->SetMarginLeft(4);
    margins->SetMarginTop(3);
    margins->SetMarginRight(2);
    margins->SetMarginBottom(1);
    TSeStyleObject* glow = TestStyle::Add(doc.Button, "TextGlow");
    glow->SetColor(clBlue);
    const auto root = PushButton(doc, text, nullptr, glow);
    const TFmxObject& caption = Part(root->Child(0), "text");
    EXPECT_EQ(caption.GetColor("NormalColor"), Maroon);
    EXPECT_EQ(caption.GetColor("FocusedColor"), Yellow);
    EXPECT_EQ(caption.GetFloat("Font.Size"), 20); // 15 points on a desktop target
    EXPECT_EQ(caption.GetString("Font.Family"), "Tahoma");
    EXPECT_EQ(caption.GetSet("Font.Style"), QStringList()); // a plain font still writes its style
    EXPECT_TRUE(caption.IsSet("Font.Style"));
    EXPECT_EQ(caption.GetBounds("Margins"), (TBoundsF {4, 3, 2, 1}));
    EXPECT_EQ(Triggers(caption), QStringList({"IsMouseOver=true", "IsPressed=true"}));
    // The text glow has softness 0.2, while the glyph glow in PushButtonPerPlatform has 0.3.
    EXPECT_EQ(caption.Child(0).GetColor("GlowColor"), Blue);
    EXPECT_EQ(caption.Child(0).GetFloat("Softness"), 0.2f);

    // Without a text element the style font's style needs "[DEFINEFONTSTYLES]".
    ButtonDoc styled("[MSWINDOWS][DEFINEFONTSTYLES]");
    const auto plain = PushButton(styled);
    // The bold of the normal button font reaches both the text object and the label.
    EXPECT_EQ(Part(plain->Child(0), "text").GetSet("Font.Style"), QStringList {"fsBold"});
    EXPECT_EQ(plain->Child(1).Child(0).GetSet("Font.Style"), QStringList {"fsBold"});
}

// A "Tint" holding a "Mask" beside the face turns the background into a TTintedButtonStyleObject.
// A "Face15x" adds the 15x rectangles.
TEST(ButtonStyles, FacePicture)
{
    // A "Tint" beside the face makes the picture tinted, with its state rectangles.
    ButtonDoc tinted("[MSWINDOWS]");
    TSeStyleObject* tint = TestStyle::Add(tinted.Button, "Tint");
    auto* mask = TestStyle::Add<TSeButtonObject>(tint, "Mask");
    TestStyle::Link(mask->Bitmap(), TRect(0, 30, 20, 40), tinted.Face->Bitmap()->Image());
    auto* face15 = TestStyle::Add<TSeButtonObject>(tinted.Button, "Face15x");
    TestStyle::Link(face15->Bitmap(), TRect(0, 40, 30, 55), tinted.Face->Bitmap()->Image());
    TestStyle::Link(face15->BitmapHot(), TRect(30, 40, 60, 55), tinted.Face->Bitmap()->Image());
    const auto root = PushButton(tinted);
    const TFmxObject& background = Part(root->Child(0), "background");
    EXPECT_EQ(background.ClassName(), "TTintedButtonStyleObject");
    EXPECT_EQ(background.GetBounds("NormalTintMask"), (TBoundsF {0, 30, 20, 40}));
    EXPECT_EQ(background.GetBounds("SourceRect15x"), (TBoundsF {0, 40, 30, 55}));
    EXPECT_EQ(background.GetBounds("FocusedRect15x"), (TBoundsF {30, 40, 60, 55})); // no focused link: the hot one

    // No picture from a rectangle without width.
    ButtonDoc flat("[MSWINDOWS]");
    // A zero-width rectangle (x 5 to 5) gives no background object.
    TestStyle::Link(flat.Face->Bitmap(), TRect(5, 0, 5, 10), flat.Face->Bitmap()->Image());
    EXPECT_EQ(Part(*PushButton(flat), "buttonstyle").FindStyleResource("background"), nullptr);
    // A link whose image the document lacks still writes the picture, with its lookup.
    ButtonDoc unlinked("[MSWINDOWS]");
    // The link has no image, but the name set on it still produces the lookup "S" followed by that
    // name.
    TestStyle::Link(unlinked.Face->Bitmap(), TRect(0, 0, 20, 10), nullptr);
    unlinked.Face->Bitmap()->SetName("gone.png");
    const auto written = PushButton(unlinked);
    const TFmxObject* picture = Part(*written, "buttonstyle").FindStyleResource("background");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetString("SourceLookup"), "Sgone.png");
    EXPECT_EQ(picture->GetBounds("SourceRect"), (TBoundsF {0, 0, 20, 10}));
}

// An empty style name falls back to the face's name, lower-cased. An apostrophe in the name is
// kept as it is.
TEST(ButtonStyles, NamesAreLowerCasedAndQuoted)
{
    ButtonDoc doc("[MSWINDOWS]");
    doc.Face->SetName("RoundFace");
    EXPECT_EQ(Outline(*PushButton(doc, nullptr, nullptr, nullptr, false, "")), QStringList {"TLayout:roundface"});
    EXPECT_EQ(Outline(*PushButton(doc, nullptr, nullptr, nullptr, true, "My'Btn")),
              QStringList({"TLayout:my'btn", "TLayout:my'btnlabel"}));
}
