/*
 * Tests the label, caption-height and text button writers by calling them directly instead of
 * running a full export. ExportWith hands an ExportContext to a lambda that calls AddLabelStyle,
 * AddBottomTextButtonStyle or AddGlyphTextButtonStyle. The lambda also copies out context values
 * the writers leave behind, TextShadowObject and LookupName, for the checks. LabelDoc and
 * GlyphTextDoc hold the shared sources: tests add elements to them before exporting, and a
 * GlyphTextDoc can be exported more than once with different arguments.
 */
#include "ExportTestSupport.h"

#include "fmx-export/TextButtonStyles.h"

#include <limits>

namespace {

// A label "Caption" of font size 9 in red with the static-text font "Segoe" in the table.
struct LabelDoc {
    TestStyle Style;
    TSeStyleObject* Label;

    // The label's own font is 9, red, Arial and italic. The checks show which of these the writer
    // takes and which come from the static-text font entry "Segoe". params go onto the label
    // element.
    explicit LabelDoc(const char* target, const char* params = "")
    {
        Style.Source.SetPlatformTarget(target);
        SetFont(Style.Source, TSeStyleFont::ktfStaticTextNormal, clBlack, 30, 0, "Segoe");
        Label = Style.Top("Caption", params);
        Label->Font()->SetSize(9);
        Label->Font()->SetColor(clRed);
        Label->Font()->SetName("Arial");
        Label->Font()->SetStyle(fsItalic);
    }

    // Exports the label; Shadow is what the generator left in TextShadowObject.
    std::unique_ptr<TFmxObject> Export()
    {
        // TextShadowObject is set to the label before the call so the check can tell whether the
        // writer replaced it. The plain case expects null afterwards, and the shadowed case
        // expects the shadow element.
        return ExportWith(Style.Source, true, [&](ExportContext& c) {
            c.TextShadowObject = Label;
            AddLabelStyle(c, Label, "");
            Shadow = c.TextShadowObject;
        });
    }
    // Stays null until Export runs.
    TSeStyleObject* Shadow = nullptr;
};

} // namespace

// Without a shadow, the label becomes a TText named "text" with the static-text font family, the
// label's colour and size 12 from the label's 9. With a shadow element, it becomes a
// TStyleTextObject with size 9, no family, and a shadow coloured with the shadow element's font
// colour.
TEST(TextButtonStyles, LabelIsATextWithoutAShadowAndAStyleTextWithOne)
{
    LabelDoc plain("[MSWINDOWS][DEFINEFONTS]");
    auto root = plain.Export();
    EXPECT_EQ(Outline(*root), QStringList {"TLayout:caption"});
    const TFmxObject& text = root->Child(0).Child(0);
    EXPECT_EQ(text.ClassName(), "TText");
    EXPECT_EQ(text.StyleName(), "text");
    EXPECT_EQ(text.GetFloat("Font.Size"), 12);
    EXPECT_EQ(text.GetString("Font.Family"), "Segoe"); // the static-text font, not the label's
    EXPECT_EQ(text.GetColor("FontColor"), Red);
    EXPECT_FALSE(text.IsSet("Font.Style"));
    EXPECT_EQ(plain.Shadow, nullptr);

    struct Case {
        TSeTextAlign Align;
        TPointF Offset;
    };
    // The shadow's margins are set as 2, 1, 0, 0. Centred alignment yields offset (-2,-1) and
    // bottom-right alignment yields (2,1).
    for (const Case& t : {Case {TSeTextAlign::taCenter, {-2, -1}}, Case {TSeTextAlign::taBottomRight, {2, 1}}}) {
        LabelDoc shadowed("[IOS]");
        // Any element serves as the shadow; it is found at any depth.
        TSeStyleObject* shadow = TestStyle::Add(TestStyle::Add(shadowed.Label, "Inner"), "TEXTSHADOW");
        shadow->Font()->SetColor(clBlue);
        SetMargins(shadow, 2, 1, 0, 0);
        shadow->SetTextAlign(t.Align);
        root = shadowed.Export();
        const TFmxObject& styled = root->Child(0).Child(0);
        EXPECT_EQ(styled.ClassName(), "TStyleTextObject");
        EXPECT_EQ(styled.GetFloat("Font.Size"), 9);
        EXPECT_FALSE(styled.IsSet("Font.Family"));
        EXPECT_TRUE(styled.GetBoolean("ShadowVisible"));
        EXPECT_EQ(styled.GetColor("Shadow.Color"), Blue);
        EXPECT_EQ(styled.GetPosition("Shadow.Offset"), t.Offset);
        EXPECT_EQ(shadowed.Shadow, shadow);
    }
}

// Font.Style is written when the target has "[definefontstyles]" (lowercase here) or when the
// label's own params hold "[DEFINEFONTSTYLE]" in capitals. The lowercase and plural params do not
// count.
TEST(TextButtonStyles, LabelFontStyleByTargetOrCapitalTag)
{
    struct Case {
        const char* Target;
        const char* Params;
        bool Style;
    };
    const Case cases[] = {
        {"[MSWINDOWS]", "", false},
        {"[MSWINDOWS][definefontstyles]", "", true},
        {"[MSWINDOWS]", "[DEFINEFONTSTYLE]", true},
        {"[MSWINDOWS]", "[definefontstyle]", false},
        {"[MSWINDOWS]", "[DEFINEFONTSTYLES]", false},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(testing::Message() << t.Target << t.Params);
        LabelDoc doc(t.Target, t.Params);
        const auto root = doc.Export();
        const TFmxObject& text = root->Child(0).Child(0);
        EXPECT_EQ(text.IsSet("Font.Style"), t.Style);
        if (t.Style) {
            EXPECT_EQ(text.GetSet("Font.Style"), QStringList {"fsItalic"});
        }
    }
}

// Worked examples: 5 × 2.7 = 13.5 → 14 and 15 × 2.7 = 40.5 → 40, with ties going to the even
// integer; 9 gives 24.3 → 24. Negatives mirror, so -5 → -14. 800000000 × 2.7 exceeds the 32-bit
// range, so the result is held at the maximum.
TEST(TextButtonStyles, CaptionHeightIsSizeTimesTwoPointSevenHalvesToEven)
{
    constexpr int Max = std::numeric_limits<int32_t>::max(), Min = std::numeric_limits<int32_t>::min();
    const std::pair<int, int> cases[] = {{9, 24}, {5, 14}, {15, 40}, {0, 0}, {10, 27}, {-5, -14}, {-15, -40}, {25, 68},
                                         // Beyond the 32-bit range the height stays at its edge.
                                         {800000000, Max}, {-800000000, Min}, {Max, Max}, {Min, Min}};
    for (const auto& [size, height] : cases)
        EXPECT_EQ(CaptionHeight(size), height) << size;
}

// Runs once with only the face and once with a "Text" element. Without text, the caption takes
// size 5 and navy, maroon and green from the tool item font entries. With text, it takes the
// element's size 9 and purple, lime and blue instead. The style name "ToolText" is written in
// lower case.
TEST(TextButtonStyles, BottomTextButton)
{
    for (const bool withText : {false, true}) {
        SCOPED_TRACE(withText);
        TestStyle style;
        style.Source.SetName("S");
        style.Source.SetPlatformTarget("[METROPOLISUI][DEFINEFONTS]");
        SetFont(style.Source, TSeStyleFont::ktfToolItemTextNormal, clNavy, 5);
        SetFont(style.Source, TSeStyleFont::ktfToolItemTextHot, clMaroon);
        SetFont(style.Source, TSeStyleFont::ktfToolItemTextSelected, clGreen);
        TSeStyleObject* tool = style.Top("Tool");
        TSeButtonObject* face = ButtonElement(tool, "Face", style.Image("t.png"), {}, {30, 16});
        ButtonElement(tool, "Face20x", face->Bitmap()->Image(), {0, 20}, {60, 32});
        TSeTextObject* text = withText ? TextElement(tool, "Text", clPurple, clLime, clBlue, clYellow, 9) : nullptr;
        const auto root = ExportWith(style.Source, true, [&](ExportContext& c) { AddBottomTextButtonStyle(c, face, text, "ToolText"); });
        const TFmxObject& s = Part(*root, "tooltext");
        EXPECT_EQ(Outline(s), QStringList({"TButtonStyleObject:background", "TButtonStyleTextObject:text"}));
        // 5 points: 14 high (13.5 to even); 9 points: 24 high (24.3).
        const int caption = withText ? 24 : 14;
        // The fixed height is the caption plus the face's 16 plus 4: 14 + 16 + 4 = 34 without
        // text, and 24 + 16 + 4 = 44 with it.
        EXPECT_EQ(s.GetFloat("FixedHeight"), caption + 16 + 4);
        const TFmxObject& background = Part(s, "background");
        EXPECT_EQ(background.GetEnum("Align"), "Client");
        EXPECT_EQ(background.GetString("SourceLookup"), "St.png");
        EXPECT_EQ(background.GetBounds("FocusedRect"), (TBoundsF {0, 0, 30, 16}));
        // The pressed image is expected two face widths to the right of the normal one. HotRect20x
        // lies one 60-wide image to the right of Face20x's (0,20,60,52).
        EXPECT_EQ(background.GetBounds("PressedRect"), (TBoundsF {60, 0, 90, 16}));
        EXPECT_EQ(background.GetBounds("HotRect20x"), (TBoundsF {60, 20, 120, 52}));
        const TFmxObject& t = Part(s, "text");
        EXPECT_EQ(t.GetEnum("Align"), "Bottom");
        EXPECT_EQ(t.GetFloat("Height"), caption);
        EXPECT_EQ(t.GetBounds("Margins"), (TBoundsF {5, 2, 5, 2}));
        EXPECT_EQ(t.GetColor("NormalColor"), withText ? Purple : Navy);
        EXPECT_EQ(t.GetColor("HotColor"), withText ? Lime : Maroon);
        EXPECT_EQ(t.GetColor("PressedColor"), withText ? Blue : Green);
        EXPECT_EQ(t.GetString("Font.Family"), withText ? "Verdana" : "Tahoma");
        EXPECT_FALSE(t.IsSet("Font.Style")); // only a target with font styles asks for it
    }

    // The picture is written even when the face's rectangle is empty.
    TestStyle style;
    TSeButtonObject* face = TestStyle::Add<TSeButtonObject>(style.Top("Tool"), "Face");
    // With an empty name, the style takes the face's name and is found as "face".
    const auto root = ExportWith(style.Source, true, [&](ExportContext& c) { AddBottomTextButtonStyle(c, face, nullptr, ""); });
    EXPECT_EQ(Outline(Part(*root, "face")), QStringList({"TButtonStyleObject:background", "TButtonStyleTextObject:text"}));
}

namespace {

// The glyph text button "GT": a face of 40 by 20 with content margins, an icon of 16 by 16.
struct GlyphTextDoc {
    TestStyle Style;
    TSeStyleObject* Button;
    TSeButtonObject* Face;
    TSeButtonObject* Glyph;
    TseBitmap* Image;

    // A 200 by 200 image "g.png", with the face at the origin and the glyph at (0,100).
    explicit GlyphTextDoc(const char* target)
    {
        Style.Source.SetName("S");
        Style.Source.SetPlatformTarget(target);
        Image = Style.Image("g.png", 200, 200);
        Button = Style.Top("GT");
        Face = ButtonElement(Button, "Face", Image, {}, {40, 20});
        Glyph = ButtonElement(Button, "Glyph", Image, {0, 100}, {16, 16});
    }

    // The glyph is passed only when withGlyph is set, and showText is forwarded as the writer's
    // last argument. LookupName is copied after each export, so it reflects the latest call.
    std::unique_ptr<TFmxObject> Export(TSeTextObject* text = nullptr, TSeTextObject* shadow = nullptr,
                                       TSeStyleObject* glow = nullptr, TSeStyleObject* glyphGlow = nullptr,
                                       bool showText = true, bool withGlyph = true)
    {
        return ExportWith(Style.Source, true, [&](ExportContext& c) {
            AddGlyphTextButtonStyle(c, Face, withGlyph ? Glyph : nullptr, text, shadow, glow, glyphGlow, "GT", false,
                                    showText);
            LookupName = c.LookupName;
        });
    }
    QString LookupName;
};

} // namespace

// The glyph's three images are relinked to icons.png, so the icon and LookupName use "Sicons.png"
// while the background keeps the face's "Sg.png". The style's fixed width equals the face width,
// 40. The export also writes a second style, "gtlabel", with the caption colours but no margins.
TEST(TextButtonStyles, GlyphTextButtonParts)
{
    GlyphTextDoc doc("[MSWINDOWS]");
    TSeStyleObject* margins = TestStyle::Add(doc.Face, "ContentMargins");
    SetMargins(margins, 4, 3, 6, 5);
    TseBitmap* other = doc.Style.Image("icons.png");
    TestStyle::Link(doc.Glyph->Bitmap(), TRect(0, 0, 16, 16), other);
    TestStyle::Link(doc.Glyph->BitmapHot(), TRect(16, 0, 32, 16), other);
    TestStyle::Link(doc.Glyph->BitmapPressed(), TRect(32, 0, 48, 16), other);
    TSeTextObject* shadow = TextElement(doc.Button, "TextShadow", clNavy, clMaroon, clGreen);
    TSeStyleObject* glow = TestStyle::Add(doc.Button, "TextGlow");
    glow->SetColor(clBlue);
    TSeTextObject* text = TextElement(doc.Button, "Text");

    const auto root = doc.Export(text, shadow, glow);
    EXPECT_EQ(Outline(*root), QStringList({"TLayout:gt", "TLayout:gtlabel"}));
    const TFmxObject& s = root->Child(0);
    EXPECT_EQ(Outline(s), QStringList({"TButtonStyleObject:background", "TGlyph:glyphstyle", "TButtonStyleObject:icon",
                                       "TButtonStyleTextObject:text"}));
    EXPECT_EQ(s.GetFloat("FixedWidth"), 40);
    EXPECT_EQ(Part(s, "background").GetString("SourceLookup"), "Sg.png");
    EXPECT_EQ(Part(s, "glyphstyle").GetBounds("Margins"), (TBoundsF {3, 1, 1, 1}));
    EXPECT_EQ(Part(s, "glyphstyle").GetFloat("Width"), 16);

    // A stateful icon at the left, the face's content margins with the right margin 2.
    const TFmxObject& icon = Part(s, "icon");
    EXPECT_EQ(icon.GetString("SourceLookup"), "Sicons.png");
    // In the bare export below, with no glyph, LookupName falls back to the face's "Sg.png".
    EXPECT_EQ(doc.LookupName, "Sicons.png");
    EXPECT_EQ(icon.GetEnum("Align"), "Left");
    EXPECT_EQ(icon.GetFloat("Width"), 16);
    EXPECT_EQ(icon.GetBounds("Margins"), (TBoundsF {4, 3, 2, 5}));
    EXPECT_EQ(icon.GetBounds("FocusedRect"), (TBoundsF {0, 0, 16, 16}));
    EXPECT_EQ(icon.GetBounds("PressedRect"), (TBoundsF {32, 0, 48, 16}));
    EXPECT_EQ(icon.ChildCount(), 0); // no glyph glow anywhere

    // The caption: left margin 0, shadow without a focused colour, glow softness 0.2.
    const TFmxObject& caption = Part(s, "text");
    EXPECT_EQ(caption.GetBounds("Margins"), (TBoundsF {0, 3, 6, 5}));
    EXPECT_EQ(caption.GetColor("NormalColor"), Red);
    EXPECT_FALSE(caption.IsSet("FocusedColor"));
    EXPECT_EQ(caption.GetColor("Shadow.Color"), Navy);
    // The shadow element's third colour, green, becomes the pressed shadow; no focused shadow is
    // written.
    EXPECT_EQ(caption.GetColor("PressedShadow.Color"), Green);
    EXPECT_FALSE(caption.IsSet("FocusedShadow.Color"));
    EXPECT_EQ(caption.GetFloat("Font.Size"), 20);
    EXPECT_FALSE(caption.IsSet("Font.Style"));
    EXPECT_EQ(Triggers(caption), QStringList({"IsMouseOver=true", "IsPressed=true"}));
    EXPECT_EQ(caption.Child(0).GetFloat("Softness"), 0.2f);
    EXPECT_EQ(caption.Child(0).GetColor("GlowColor"), Blue);

    const TFmxObject& label = root->Child(1).Child(0);
    EXPECT_EQ(label.GetColor("NormalColor"), Red);
    EXPECT_FALSE(label.IsSet("FocusedColor"));
    EXPECT_FALSE(label.IsSet("Margins"));

    // Without ShowText, an icon or content margins those parts are left out.
    margins->SetName("Other");
    const auto bare = doc.Export(nullptr, nullptr, nullptr, nullptr, false, false);
    EXPECT_EQ(Outline(*bare), QStringList({"TLayout:gt"}));
    EXPECT_EQ(Outline(bare->Child(0)), QStringList({"TButtonStyleObject:background", "TGlyph:glyphstyle"}));
    EXPECT_EQ(doc.LookupName, "Sg.png");
}

// The glyph's pressed image decides the icon's form. With it, the icon is a stateful
// TButtonStyleObject with hot rectangles and content margins; without it, a plain TStyleObject. A
// "GlyphTint" child with a "Shine" element makes either form tinted, writing NormalTintShine or
// TintShine respectively.
TEST(TextButtonStyles, GlyphTextButtonIconForms)
{
    struct Case {
        bool Pressed;
        bool Tint;
        const char* Class;
    };
    const Case cases[] = {
        {true, false, "TButtonStyleObject"},
        {true, true, "TTintedButtonStyleObject"},
        {false, false, "TStyleObject"},
        {false, true, "TTintedStyleObject"},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(testing::Message() << t.Pressed << t.Tint);
        GlyphTextDoc doc("[MSWINDOWS]");
        SetMargins(TestStyle::Add(doc.Face, "ContentMargins"), 4, 3, 6, 5);
        if (!t.Pressed)
            TestStyle::Link(doc.Glyph->BitmapPressed(), TRect(), nullptr);
        if (t.Tint)
            TestStyle::Link(TestStyle::Add<TSeButtonObject>(TestStyle::Add(doc.Button, "GlyphTint"), "Shine")->Bitmap(),
                            TRect(1, 2, 3, 4), doc.Image);
        // A 15x glyph of 24 by 24 at (0,150) gives SourceRect15x (0,150,24,174) in every form.
        ButtonElement(doc.Button, "Glyph15x", doc.Image, {0, 150}, {24, 24});
        const auto root = doc.Export();
        const TFmxObject& icon = Part(root->Child(0), "icon");
        EXPECT_EQ(icon.ClassName(), t.Class);
        EXPECT_EQ(icon.GetBounds("SourceRect15x"), (TBoundsF {0, 150, 24, 174}));
        EXPECT_EQ(icon.IsSet("HotRect"), t.Pressed);
        EXPECT_EQ(icon.IsSet("HotRect15x"), t.Pressed);
        EXPECT_EQ(icon.IsSet("Margins"), t.Pressed); // the plain icon has no content margins
        if (t.Tint) {
            EXPECT_TRUE(icon.IsSet(t.Pressed ? "NormalTintShine" : "TintShine"));
        }
    }
}

// "[ChangePressedOpacity]" turns the root into a TActiveOpacityObject with ActiveOpacity 0.2. On
// mobile targets, the glyph placeholder is 32 wide instead of 16, and its triggers react to
// pressing only, not to mouse-over. The placeholder's glow comes from the "SpeedButton" element's
// GlyphGlow (yellow), and the icon's glow from the glyphGlow argument (lime, softness 0.3).
TEST(TextButtonStyles, GlyphTextButtonPerPlatform)
{
    struct Case {
        const char* Target;
        bool Mobile;
    };
    for (const Case& t : {Case {"[MSWINDOWS]", false}, Case {"[IOS]", true}, Case {"[ANDROID]", true}}) {
        SCOPED_TRACE(t.Target);
        GlyphTextDoc doc(t.Target);
        TestStyle::Add(doc.Style.Top("SpeedButton"), "GlyphGlow")->SetColor(clYellow);
        TSeStyleObject* own = TestStyle::Add(doc.Button, "GlyphGlow");
        own->SetColor(clLime);
        doc.Button->SetParams("[ChangePressedOpacity]");
        const auto root = doc.Export(TextElement(doc.Button, "Text"), nullptr, nullptr, own);
        // A Text element asks for a label style on desktop targets only.
        EXPECT_EQ(root->ChildCount(), t.Mobile ? 1 : 2);
        const TFmxObject& s = root->Child(0);
        EXPECT_EQ(s.ClassName(), "TActiveOpacityObject");
        EXPECT_EQ(s.GetFloat("ActiveOpacity"), 0.2f);
        const QStringList triggers
            = t.Mobile ? QStringList {"IsPressed=true"} : QStringList({"IsMouseOver=true", "IsPressed=true"});
        const TFmxObject& placeholder = Part(s, "glyphstyle");
        EXPECT_EQ(placeholder.GetFloat("Width"), t.Mobile ? 32 : 16);
        EXPECT_EQ(Triggers(placeholder), triggers);
        EXPECT_EQ(placeholder.Child(0).GetColor("GlowColor"), Yellow);
        const TFmxObject& icon = Part(s, "icon");
        EXPECT_EQ(Triggers(icon), triggers);
        EXPECT_EQ(icon.Child(0).GetColor("GlowColor"), Lime); // the object's own glyph glow wins
        EXPECT_EQ(icon.Child(0).GetFloat("Softness"), 0.3f);
    }
}
