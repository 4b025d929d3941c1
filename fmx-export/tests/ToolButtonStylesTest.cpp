/*
 * Checks the tool button style writers (bordered, big, glow, fixed glow and master button) by
 * building small source styles in memory, running each writer through ExportWith, and reading the
 * written FireMonkey objects back by lowercased style name, so "ToolBordered" is found as
 * "toolbordered". ToolDoc builds the shared document: a speed button with plain and bordered faces
 * and a tool icon, all cut from one 300 by 300 image. Its Export keeps the context's lookup name
 * after the writer runs. Table tests build a fresh ToolDoc for each row, so no element change
 * carries into the next row. The last test runs the whole ConvertStyleToFireMonkey path and parses
 * its text back.
 */
#include "ExportTestSupport.h"

#include "fmx-export/StyleToFireMonkey.h"
#include "fmx-export/ToolButtonStyles.h"

#include <map>

namespace {

// "SpeedButton" with a face of 20 by 10 and a bordered face of 26 by 12; an icon "Tool\Face" of
// 16 by 16 with a pressed picture.
struct ToolDoc {
    TestStyle Style;
    TseBitmap* Image;
    // The top element that the bordered and big writers take faces, glyph glow and params from;
    // renaming it leaves the writers with no face at all.
    TSeStyleObject* SpeedButton;
    TSeButtonObject* Face;
    // Bordered face at (0,20), 26 by 12, so its picture reads back as {0,20,26,32}; the tests
    // change its params, width and name.
    TSeButtonObject* Bordered;
    TSeStyleObject* Tool;
    // Icon at (0,100), 16 by 16, passed to every writer here; its picture reads back as SourceRect
    // {0,100,16,116}.
    TSeButtonObject* Icon;

    explicit ToolDoc(const char* target)
    {
        // The source name "S" becomes the prefix of every image lookup, giving "Stool.png" and
        // "Sglow.png".
        Style.Source.SetName("S");
        Style.Source.SetPlatformTarget(target);
        Image = Style.Image("tool.png", 300, 300);
        SpeedButton = Style.Top("SpeedButton");
        Face = ButtonElement(SpeedButton, "Face", Image);
        Bordered = ButtonElement(SpeedButton, "BorderedFace", Image, {0, 20}, {26, 12});
        Tool = Style.Top("Tool");
        Icon = ButtonElement(Tool, "Face", Image, {0, 100}, {16, 16});
    }

    // Runs write inside ExportWith on the source and returns the written root; the callback copies
    // c.LookupName out because the context is only reachable inside it.
    template <class Write> std::unique_ptr<TFmxObject> Export(Write write)
    {
        return ExportWith(Style.Source, true, [&](ExportContext& c) {
            write(c);
            LookupName = c.LookupName;
        });
    }
    // Empty until Export runs; afterwards it holds the lookup name the context had once write
    // returned.
    QString LookupName;
};

} // namespace

// The rows show that desktop targets ignore the width argument and use the face picture's width.
// Mobile targets use a nonzero width argument. A zero width on iOS falls back to 26, or to the
// element's width of 50 when the face carries NotForBorderedIcons in any letter case; that param
// also drops the background on every target.
TEST(ToolButtonStyles, BorderedFixedWidthBySideWidthAndPlatform)
{
    struct Case {
        const char* Target;
        int Side;
        int Width;
        const char* BorderedParams;
        bool LeftFace;
        int FixedWidth;
        TBoundsF Picture; // empty: no background
    };
    // Bounds are left, top, right, bottom: the bordered face at (0,20) of 26 by 12 gives
    // {0,20,26,32}, the left face at (0,40) of 30 by 10 gives {0,40,30,50}, and the plain face
    // gives {0,0,20,10}.
    const TBoundsF both {0, 20, 26, 32}, left {0, 40, 30, 50}, plain {0, 0, 20, 10};
    const Case cases[] = {
        {"[MSWINDOWS]", 0, 0, "", false, 26, both},
        {"[MSWINDOWS]", 0, 40, "", false, 26, both},         // desktop: the face decides
        {"[MSWINDOWS]", 1, 42, "", true, 30, left},          // the left end face
        {"[MSWINDOWS]", 1, 42, "", false, 20, plain},        // no left face: the speed button's
        {"[ANDROID]", 0, 42, "", false, 42, both},
        {"[IOS]", 0, 33, "", false, 33, both},
        {"[IOS]", 1, 42, "", true, 42, left},
        {"[IOS]", 0, 0, "", false, 26, both},
        {"[IOS]", 0, 0, "[NotForBorderedIcons]", false, 50, {}}, // the bordered face's own width
        {"[IOS]", 0, 33, "[NOTFORBORDEREDICONS]", false, 33, {}},
        {"[MSWINDOWS]", 0, 0, "[NOTFORBORDEREDICONS]", false, 26, {}},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(testing::Message() << t.Target << t.Side << " " << t.Width << t.BorderedParams << t.LeftFace);
        ToolDoc doc(t.Target);
        doc.Bordered->SetParams(t.BorderedParams);
        // Width 50 differs from the 26-pixel picture, so a FixedWidth of 50 can only come from the
        // element's own width, as in the iOS NotForBorderedIcons row with width 0.
        doc.Bordered->SetWidth(50);
        // ToolButtonLeft's face gives side 1 its width of 30; without it, side 1 on desktop falls
        // back to the plain 20 by 10 face rather than the bordered one.
        if (t.LeftFace)
            ButtonElement(doc.Style.Top("ToolButtonLeft"), "Face", doc.Image, {0, 40}, {30, 10});
        const auto root
            = doc.Export([&](ExportContext& c) { AddBorderedButtonStyle(c, doc.Icon, "ToolBordered", t.Side, t.Width); });
        const TFmxObject& s = Part(*root, "toolbordered");
        EXPECT_EQ(s.GetFloat("FixedWidth"), t.FixedWidth);
        const TFmxObject* background = s.FindStyleResource("background");
        // An empty TBoundsF in a row means no background child may exist.
        EXPECT_EQ(background != nullptr, t.Picture != TBoundsF {});
        if (background) {
            EXPECT_EQ(background->GetBounds("SourceRect"), t.Picture);
        }
    }
}

// For side 1 a ToolButtonBorderedLeft face is taken before ToolButtonLeft, and for side 2
// ToolButtonBorderedRight before ToolButtonRight. Side 3 takes none of them and keeps the speed
// button's bordered face {0,20,26,32}.
TEST(ToolButtonStyles, BorderedFacesAreLookedUpInOrder)
{
    struct Case {
        int Side;
        std::vector<const char*> Faces;
        TBoundsF Picture;
    };
    const Case cases[] = {
        {1, {"ToolButtonBorderedLeft", "ToolButtonLeft"}, {0, 200, 10, 210}},
        {1, {"ToolButtonRight", "ToolButtonLeft"}, {0, 210, 10, 220}},
        {2, {"ToolButtonLeft", "ToolButtonRight", "ToolButtonBorderedRight"}, {0, 220, 10, 230}},
        {2, {"ToolButtonRight"}, {0, 210, 10, 220}},
        {3, {"ToolButtonLeft"}, {0, 20, 26, 32}},
    };
    // Top of each side face's 10 by 10 picture; map::at throws for a name missing from this map.
    const std::map<std::string, int> rows {
        {"ToolButtonBorderedLeft", 200}, {"ToolButtonLeft", 210}, {"ToolButtonRight", 210}, {"ToolButtonBorderedRight", 220}};
    for (const Case& t : cases) {
        SCOPED_TRACE(t.Side);
        ToolDoc doc("[MSWINDOWS]");
        for (const char* name : t.Faces)
            ButtonElement(doc.Style.Top(name), "Face", doc.Image, {0, rows.at(name)}, {10, 10});
        const auto root = doc.Export([&](ExportContext& c) { AddBorderedButtonStyle(c, doc.Icon, "b", t.Side, 0); });
        EXPECT_EQ(Part(Part(*root, "b"), "background").GetBounds("SourceRect"), t.Picture);
    }

    // Without a speed button face nothing is written; a bordered face of another class is no face.
    ToolDoc missing("[MSWINDOWS]");
    // With no top element named SpeedButton there is no face to take, so the writer adds no child.
    missing.SpeedButton->SetName("Other");
    EXPECT_EQ(missing.Export([&](ExportContext& c) { AddBorderedButtonStyle(c, missing.Icon, "b", 0, 0); })->ChildCount(), 0);
    ToolDoc wrongClass("[MSWINDOWS]");
    wrongClass.Bordered->SetName("Old");
    // After the rename only a bitmap object is named BorderedFace, and it is passed over, so the
    // background uses the 20 by 10 Face: {0,0,20,10}.
    TestStyle::Add<TSeBitmapObject>(wrongClass.SpeedButton, "BorderedFace");
    const auto root = wrongClass.Export([&](ExportContext& c) { AddBorderedButtonStyle(c, wrongClass.Icon, "b", 0, 0); });
    EXPECT_EQ(Part(Part(*root, "b"), "background").GetBounds("SourceRect"), (TBoundsF {0, 0, 20, 10}));
}

// Runs AddBorderedButtonStyle and AddBigToolButtonStyle through the same checks: a fading root
// when the params ask for it, a glyph placeholder sized by kind and platform, and an icon whose
// margins come from the face's ContentMargins.
TEST(ToolButtonStyles, BorderedAndBigParts)
{
    struct Case {
        const char* Target;
        bool Big;
        bool Fades;
        bool Margins;
    };
    const Case cases[] = {
        {"[MSWINDOWS]", false, false, false}, {"[MSWINDOWS]", false, true, true}, {"[IOS]", false, false, true},
        {"[ANDROID][ANDROIDL]", false, false, false}, {"[MSWINDOWS]", true, false, true}, {"[ANDROID][ANDROIDL]", true, true, false},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(testing::Message() << t.Target << t.Big << t.Fades << t.Margins);
        ToolDoc doc(t.Target);
        // Targets starting with "[I" or "[A" count as mobile.
        const bool mobile = QString(t.Target).startsWith("[I") || QString(t.Target).startsWith("[A");
        TestStyle::Add(doc.SpeedButton, "GlyphGlow")->SetColor(clYellow);
        // Big face at (0,60), 40 by 40; its width becomes the big style's FixedWidth of 40.
        TSeStyleObject* bigButton = doc.Style.Top("BigToolButton", t.Fades ? "[CHANGEPRESSEDOPACITY]" : "");
        TSeButtonObject* big = ButtonElement(bigButton, "Face", doc.Image, {0, 60}, {40, 40});
        TestStyle::Add(bigButton, "GlyphGlow")->SetColor(clLime);
        // In both fading rows the speed button and the big button carry the param.
        if (t.Fades)
            doc.SpeedButton->SetParams("[CHANGEPRESSEDOPACITY]");
        // ContentMargins go on the face the writer under test reads: the big face for the big
        // style, the bordered face otherwise.
        if (t.Margins)
            SetMargins(TestStyle::Add(t.Big ? static_cast<TSeStyleObject*>(big) : doc.Bordered, "ContentMargins"), 4,
                       3, 2, 1);
        const auto root = doc.Export([&](ExportContext& c) {
            if (t.Big)
                AddBigToolButtonStyle(c, doc.Icon, "Tool");
            else
                AddBorderedButtonStyle(c, doc.Icon, "Tool", 0, 0);
        });
        const TFmxObject& s = Part(*root, "tool");
        EXPECT_EQ(s.ClassName(), t.Fades ? "TActiveOpacityObject" : "TLayout");
        if (t.Big) {
            EXPECT_EQ(s.GetFloat("FixedWidth"), 40);
        }
        const TFmxObject& background = Part(s, "background");
        // Among these rows, only "[ANDROID][ANDROIDL]" sets background margins.
        EXPECT_EQ(background.IsSet("Margins"), QString(t.Target).contains("ANDROIDL"));
        const TFmxObject& placeholder = Part(s, "glyphstyle");
        // Placeholder height is 48 for any big style, else 32 on mobile and 24 on desktop.
        EXPECT_EQ(placeholder.GetFloat("Height"), t.Big ? 48 : mobile ? 32 : 24);
        EXPECT_EQ(placeholder.GetEnum("Align"), "VertCenter");
        // In big styles the placeholder's glow takes the big button's lime, yet the icon's glow
        // checked below stays the speed button's yellow in every row.
        EXPECT_EQ(placeholder.Child(0).GetColor("GlowColor"), t.Big ? Lime : Yellow);
        EXPECT_EQ(Triggers(placeholder),
                  mobile ? QStringList {"IsPressed=true"} : QStringList({"IsMouseOver=true", "IsPressed=true"}));
        // The icon fills the button, plain when the whole button fades.
        const TFmxObject& icon = Part(s, "icon");
        EXPECT_EQ(icon.ClassName(), t.Fades ? "TStyleObject" : "TButtonStyleObject");
        EXPECT_EQ(icon.GetEnum("Align"), "Client");
        // Without ContentMargins the icon gets 2 on each side.
        EXPECT_EQ(icon.GetBounds("Margins"), t.Margins ? (TBoundsF {4, 3, 2, 1}) : (TBoundsF {2, 2, 2, 2}));
        EXPECT_EQ(icon.Child(0).GetColor("GlowColor"), Yellow);
        EXPECT_EQ(doc.LookupName, "Stool.png");
    }

    // No big face, no big tool button.
    ToolDoc doc("[MSWINDOWS]");
    EXPECT_EQ(doc.Export([&](ExportContext& c) { AddBigToolButtonStyle(c, doc.Icon, "Tool"); })->ChildCount(), 0);
}

// The icon becomes a tinted style object with a pressed-only glow child cut from ToolButtonGlow's
// pictures. Fixed glow buttons are 16 by 16, while plain ones follow the tool bar frame's height.
TEST(ToolButtonStyles, GlowButtons)
{
    struct Case {
        const char* Target;
        bool Fixed;
        bool ToolBar;
    };
    const Case cases[] = {
        {"[MSWINDOWS]", true, true}, {"[MSWINDOWS]", false, true}, {"[IOS]", false, false}, {"[ANDROID]", true, false}};
    for (const Case& t : cases) {
        SCOPED_TRACE(testing::Message() << t.Target << t.Fixed << t.ToolBar);
        ToolDoc doc(t.Target);
        // Here every target other than "[MSWINDOWS]" counts as mobile.
        const bool mobile = QString(t.Target) != "[MSWINDOWS]";
        TseBitmap* glowImage = doc.Style.Image("glow.png");
        TSeStyleObject* glowButton = doc.Style.Top("ToolButtonGlow");
        auto* glow = TestStyle::Add<TSeBitmapObject>(glowButton, "Face");
        TestStyle::Link(glow->Bitmap(), TRect(0, 0, 30, 28), glowImage);
        // Margins 1,2,3,4 on the glow face reappear as the pressed child's BitmapMargins.
        SetMargins(glow, 1, 2, 3, 4);
        auto* glow20 = TestStyle::Add<TSeBitmapObject>(glowButton, "Face20x");
        // The 2.0x glow picture at (0,30), 60 by 56, reads back as ActiveRect20x {0,30,60,86}.
        TestStyle::Link(glow20->Bitmap(), TRect(0, 30, 60, 86), glowImage);
        TestStyle::Add<TSeStyleObject>(glowButton, "Face30x"); // no picture: left out
        // A 100 by 44 tool bar frame makes the non-fixed style 44 square.
        if (t.ToolBar)
            TestStyle::Link(TestStyle::Add<TSeBitmapObject>(doc.Style.Top("ToolBar"), "Frame")->Bitmap(),
                            TRect(0, 0, 100, 44), doc.Image);
        // "Tint" wins over "GlyphTint".
        TestStyle::Link(TestStyle::Add<TSeBitmapObject>(TestStyle::Add(doc.Tool, "GlyphTint"), "Mask")->Bitmap(),
                        TRect(1, 1, 2, 2), doc.Image);
        TestStyle::Link(TestStyle::Add<TSeBitmapObject>(TestStyle::Add(doc.Tool, "Tint"), "Shadow")->Bitmap(),
                        TRect(3, 3, 4, 4), doc.Image);

        const auto root = doc.Export([&](ExportContext& c) {
            if (t.Fixed)
                AddFixedGlowButtonStyle(c, doc.Icon, "GlowTool");
            else
                AddGlowButtonStyle(c, doc.Icon, "GlowTool");
        });
        const TFmxObject& s = Part(*root, "glowtool");
        EXPECT_EQ(s.ClassName(), "TLayout");
        // Worked: fixed gives 16 from the icon; non-fixed gives 44 with the tool bar frame and 16
        // without it.
        const int side = t.Fixed ? 16 : t.ToolBar ? 44 : 16;
        EXPECT_EQ(s.GetFloat("FixedWidth"), side);
        EXPECT_EQ(s.GetFloat("FixedHeight"), t.Fixed ? 16 : side);
        EXPECT_EQ(Outline(s), QStringList({"TGlyph:glyphstyle", "TTintedStyleObject:icon"}));
        const TFmxObject& placeholder = Part(s, "glyphstyle");
        EXPECT_EQ(placeholder.GetFloat("Height"), mobile ? 32 : 24);
        EXPECT_EQ(placeholder.ChildCount(), 0);

        const TFmxObject& icon = Part(s, "icon");
        // Fixed icons fill the contents; non-fixed ones are centred and carry their own
        // FixedWidth.
        EXPECT_EQ(icon.GetEnum("Align"), t.Fixed ? "Contents" : "Center");
        EXPECT_EQ(icon.IsSet("FixedWidth"), !t.Fixed);
        EXPECT_EQ(icon.GetString("SourceLookup"), "Stool.png");
        EXPECT_EQ(icon.GetBounds("SourceRect"), (TBoundsF {0, 100, 16, 116}));
        EXPECT_TRUE(icon.IsSet("TintShadow"));
        // Only the Tint element's Shadow is written; GlyphTint's Mask is not.
        EXPECT_FALSE(icon.IsSet("TintMask"));

        ASSERT_EQ(icon.ChildCount(), 1);
        const TFmxObject& pressed = icon.Child(0);
        EXPECT_EQ(pressed.ClassName(), "TActiveStyleObject");
        EXPECT_EQ(pressed.StyleName(), "");
        EXPECT_EQ(pressed.GetEnum("ActiveTrigger"), "Pressed");
        EXPECT_EQ(pressed.GetString("SourceLookup"), "Sglow.png");
        EXPECT_EQ(pressed.GetFloat("Width"), 30);
        EXPECT_EQ(pressed.GetFloat("Height"), 28);
        EXPECT_EQ(pressed.GetBounds("BitmapMargins"), (TBoundsF {1, 2, 3, 4}));
        // The pressed child shows the glow only through its active rectangles; its SourceRect
        // stays empty.
        EXPECT_EQ(pressed.GetBounds("SourceRect"), (TBoundsF {0, 0, 0, 0}));
        EXPECT_EQ(pressed.GetBounds("ActiveRect"), (TBoundsF {0, 0, 30, 28}));
        EXPECT_EQ(pressed.GetBounds("ActiveRect20x"), (TBoundsF {0, 30, 60, 86}));
        EXPECT_TRUE(pressed.IsSet("SourceRect20x"));
        // Face30x has no picture and there is no 1.5x face, so neither scale is written.
        EXPECT_FALSE(pressed.IsSet("ActiveRect15x"));
        EXPECT_FALSE(pressed.IsSet("ActiveRect30x"));
        // The context's last lookup name is the glow image's, not the icon's "Stool.png".
        EXPECT_EQ(doc.LookupName, "Sglow.png");
    }

    // Without a glow picture (or with an element that has none) the icon has no pressed glow.
    ToolDoc doc("[MSWINDOWS]");
    // Face is added as a plain style object, so there is no glow picture.
    TestStyle::Add(doc.Style.Top("ToolButtonGlow"), "Face");
    const auto root = doc.Export([&](ExportContext& c) { AddGlowButtonStyle(c, doc.Icon, "g"); });
    EXPECT_EQ(Part(Part(*root, "g"), "icon").ChildCount(), 0);
    // This document has no Tint or GlyphTint elements, and the icon is a plain TStyleObject.
    EXPECT_EQ(Part(Part(*root, "g"), "icon").ClassName(), "TStyleObject");
}

// The master button style has a fading root from MultiView's params, a left glyph placeholder and
// a 50-wide icon. Its leading text takes colours from the text element when one is given and from
// the tool item fonts otherwise.
TEST(ToolButtonStyles, MasterButton)
{
    for (const bool withText : {false, true})
        for (const char* target : {"[MSWINDOWS][MODERN][DEFINEFONTS]", "[IOS]"}) {
            SCOPED_TRACE(testing::Message() << withText << target);
            ToolDoc doc(target);
            // Without a text element, the caption's NormalColor comes from this navy normal font
            // and its PressedColor from the green selected font.
            SetFont(doc.Style.Source, TSeStyleFont::ktfToolItemTextNormal, clNavy, 9);
            SetFont(doc.Style.Source, TSeStyleFont::ktfToolItemTextHot, clMaroon);
            SetFont(doc.Style.Source, TSeStyleFont::ktfToolItemTextSelected, clGreen);
            TSeStyleObject* multiView = doc.Style.Top("MultiView", "[CHANGEPRESSEDOPACITY]");
            TSeButtonObject* button = ButtonElement(multiView, "MasterButton", doc.Image, {0, 150}, {80, 30});
            SetMargins(TestStyle::Add(button, "ContentMargins"), 4, 3, 2, 1);
            // NormalColor takes the text element's purple and PressedColor its blue.
            TSeTextObject* text = withText ? TextElement(multiView, "MasterText", clPurple, clLime, clBlue, clRed, 9) : nullptr;
            const auto root = doc.Export([&](ExportContext& c) { AddMasterButtonStyle(c, button, doc.Icon, text, "ToolMultiView"); });
            const TFmxObject& s = Part(*root, "toolmultiview");
            EXPECT_EQ(s.ClassName(), "TActiveOpacityObject");
            EXPECT_EQ(s.GetEnum("Align"), "Contents");
            EXPECT_EQ(s.GetFloat("FixedWidth"), 80);
            EXPECT_EQ(Outline(s), QStringList({"TButtonStyleObject:background", "TGlyph:glyphstyle",
                                               "TButtonStyleObject:icon", "TButtonStyleTextObject:text"}));
            EXPECT_FALSE(Part(s, "background").IsSet("Margins"));
            const TFmxObject& placeholder = Part(s, "glyphstyle");
            // Placeholder margins {9,9,0,9} and width 32 hold for both targets, with or without
            // text.
            EXPECT_EQ(placeholder.GetBounds("Margins"), (TBoundsF {9, 9, 0, 9}));
            EXPECT_EQ(placeholder.GetFloat("Width"), 32);
            EXPECT_EQ(placeholder.GetEnum("Align"), "Left");
            // The icon keeps its states although the button fades.
            const TFmxObject& icon = Part(s, "icon");
            EXPECT_EQ(icon.GetFloat("Width"), 50);
            // The face's ContentMargins 4,3,2,1 go to the icon unchanged, and to the text on every
            // side but the left.
            EXPECT_EQ(icon.GetBounds("Margins"), (TBoundsF {4, 3, 2, 1}));
            EXPECT_EQ(icon.ChildCount(), 0);
            const TFmxObject& caption = Part(s, "text");
            EXPECT_EQ(caption.GetEnum("HorzTextAlign"), "Leading");
            // The text's left margin of 50 matches the icon width; top, right and bottom copy the
            // content margins.
            EXPECT_EQ(caption.GetBounds("Margins"), (TBoundsF {50, 3, 2, 1}));
            EXPECT_EQ(caption.GetColor("NormalColor"), withText ? Purple : Navy);
            EXPECT_EQ(caption.GetColor("PressedColor"), withText ? Blue : Green);
            // Size 9 stays 9 on iOS and is written as 12 on the desktop target, which alone also
            // gets a font family.
            EXPECT_EQ(caption.GetFloat("Font.Size"), QString(target) == "[IOS]" ? 9 : 12);
            EXPECT_EQ(caption.IsSet("Font.Family"), QString(target) != "[IOS]");
        }

    // A plain icon is as wide as its picture; without content margins only the text's left margin.
    ToolDoc doc("[MSWINDOWS]");
    // With the pressed picture unlinked, the icon is written as a TStyleObject 16 wide, its
    // picture's width, instead of 50.
    TestStyle::Link(doc.Icon->BitmapPressed(), TRect(), nullptr);
    TSeButtonObject* button = ButtonElement(doc.Style.Top("MultiView"), "Button", doc.Image, {0, 150}, {80, 30});
    // An empty style name makes the style take the lowercased element name, "button".
    const auto root = doc.Export([&](ExportContext& c) { AddMasterButtonStyle(c, button, doc.Icon, nullptr, ""); });
    const TFmxObject& s = Part(*root, "button");
    EXPECT_EQ(Part(s, "icon").ClassName(), "TStyleObject");
    EXPECT_EQ(Part(s, "icon").GetFloat("Width"), 16);
    EXPECT_FALSE(Part(s, "icon").IsSet("Margins"));
    // The left margin stays 50 although this icon is 16 wide; with no ContentMargins the other
    // sides are 0.
    EXPECT_EQ(Part(s, "text").GetBounds("Margins"), (TBoundsF {50, 0, 0, 0}));
}

// Runs the whole conversion on a tool element of kind skFMXSpeedButton and checks which styles the
// "[GLOW]", "[GLOW2]" and "[BORDERED]" params produce, and on iOS the last style's FixedWidth.
TEST(ToolButtonStyles, TaggedSpeedButtonsThroughTheExport)
{
    struct Case {
        const char* Target;
        const char* Params;
        const char* BorderedParams;
        QStringList Styles;
        int BorderedFixedWidth; // of the last style; 0: not checked
    };
    const Case cases[] = {
        // "[GLOW]" and "[BORDERED]" on a desktop target: two styles of the same name.
        {"[MSWINDOWS]", "[GLOW][BORDERED]", "", {"TLayout:tool", "TLayout:tool"}, 26},
        {"[MSWINDOWS]", "[GLOW2]", "", {"TLayout:tool", "TLayout:toolbordered"}, 0},
        {"[IOS]", "[BORDERED]", "", {"TLayout:tool", "TLayout:toolbordered"}, 33},
        {"[IOS]", "[BORDERED]", "x40", {"TLayout:tool", "TLayout:toolbordered"}, 33},
        {"[IOS]", "[BORDERED]", "40", {"TLayout:tool", "TLayout:toolbordered"}, 40},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(testing::Message() << t.Target << t.Params << t.BorderedParams);
        ToolDoc doc(t.Target);
        doc.Tool->SetKind(TSeKind::skFMXSpeedButton);
        doc.Tool->SetParams(t.Params);
        // A bare number such as "40" in the bordered face's params sets the iOS width to 40, while
        // "x40" and "" leave 33.
        ButtonElement(doc.Tool, "BorderedFace", doc.Image)->SetParams(t.BorderedParams);
        TStringList lines;
        ASSERT_TRUE(ConvertStyleToFireMonkey(doc.Style.Source, lines, true).Completed);
        // Joins the output with CRLF and parses it strictly; the outline checks only run when the
        // text reads back into a root.
        const auto root = ParseStyleText(lines.Items().join("\r\n"), TStyleReadMode::Strict);
        ASSERT_NE(root, nullptr);
        QStringList styles = Outline(*root);
        styles.removeFirst(); // the image
        EXPECT_EQ(styles, t.Styles);
        if (t.BorderedFixedWidth) {
            EXPECT_EQ(root->Child(root->ChildCount() - 1).GetFloat("FixedWidth"), t.BorderedFixedWidth);
        }
    }
}
