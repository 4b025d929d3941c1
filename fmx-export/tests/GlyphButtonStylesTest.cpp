/*
 * Exports documents that hold glyph buttons and drop-down buttons and checks the parsed result:
 * which classes are written, the picture rectangles, margins, triggers and glows. GlyphDoc and
 * DropDownDoc each build one fixture on a 300 by 300 image, and the tests change that fixture
 * before exporting. Whole documents go through ConvertStyleToFireMonkey, while the drop-down part
 * alone goes through ExportWith and AddDropDownEditButtonStyle.
 */
#include "ExportTestSupport.h"

#include "fmx-export/GlyphButtonStyles.h"
#include "fmx-export/StyleToFireMonkey.h"

namespace {

// A glyph button "G" with a face of 30 by 20 and an icon "Glyph" of 16 by 16 with a pressed
// picture.
struct GlyphDoc {
    TestStyle Style;
    TseBitmap* Image;
    TSeStyleObject* Button;
    TSeButtonObject* Face;
    TSeButtonObject* Glyph;

    // ButtonElement places the normal, hot and pressed pictures side by side. The Face pictures
    // therefore start at x 0, 30 and 60, and the Glyph pictures are 16 by 16 at (0,100), (16,100)
    // and (32,100).
    explicit GlyphDoc(const char* target)
    {
        Style.Source.SetName("S");
        Style.Source.SetPlatformTarget(target);
        Image = Style.Image("g.png", 300, 300);
        Button = Style.Top("G");
        Button->SetKind(TSeKind::skFMXGlyphButton);
        Face = ButtonElement(Button, "Face", Image, {}, {30, 20});
        Glyph = ButtonElement(Button, "Glyph", Image, {0, 100}, {16, 16});
    }

    // The document's own styles as the export writes them, without the image.
    std::unique_ptr<TFmxObject> ExportDocument()
    {
        TStringList lines;
        // The conversion must report Completed, and the joined lines must parse in strict mode
        // into a non-null root. Otherwise the test fails here rather than in a later lookup.
        EXPECT_TRUE(ConvertStyleToFireMonkey(Style.Source, lines, true).Completed);
        auto root = ParseStyleText(lines.Items().join("\r\n"), TStyleReadMode::Strict);
        EXPECT_NE(root, nullptr);
        return root;
    }
};

} // namespace

TEST(GlyphButtonStyles, GlyphButtonPerPlatform)
{
    struct Case {
        const char* Target;
        bool Mobile;
    };
    for (const Case& t : {Case {"[MSWINDOWS]", false}, Case {"[IOS]", true}, Case {"[ANDROID]", true}}) {
        SCOPED_TRACE(t.Target);
        GlyphDoc doc(t.Target);
        SetMargins(TestStyle::Add(doc.Face, "ContentMargins"), 4, 3, 2, 1);
        TestStyle::Add(doc.Style.Top("SpeedButton"), "GlyphGlow")->SetColor(clYellow);
        const auto root = doc.ExportDocument();
        // The part is looked up as "g", the lower-case form of the object name "G".
        const TFmxObject& s = Part(*root, "g");
        EXPECT_EQ(s.ClassName(), "TLayout");
        // FixedWidth is the face width of 30.
        EXPECT_EQ(s.GetFloat("FixedWidth"), 30);
        EXPECT_EQ(Outline(s), QStringList({"TButtonStyleObject:background", "TGlyph:glyphstyle", "TButtonStyleObject:icon"}));
        EXPECT_EQ(Part(s, "background").GetBounds("FocusedRect"), (TBoundsF {0, 0, 30, 20}));
        const TFmxObject& placeholder = Part(s, "glyphstyle");
        EXPECT_EQ(placeholder.GetFloat("Height"), t.Mobile ? 32 : 24);
        EXPECT_EQ(placeholder.GetBounds("Margins"), (TBoundsF {1, 1, 1, 1}));
        const QStringList triggers
            = t.Mobile ? QStringList {"IsPressed=true"} : QStringList({"IsMouseOver=true", "IsPressed=true"});
        EXPECT_EQ(Triggers(placeholder), triggers);
        const TFmxObject& icon = Part(s, "icon");
        EXPECT_EQ(icon.GetEnum("Align"), "Contents");
        // The face's ContentMargins become the icon's margins.
        EXPECT_EQ(icon.GetBounds("Margins"), (TBoundsF {4, 3, 2, 1}));
        // The pressed rectangle is the third 16 by 16 picture of the glyph.
        EXPECT_EQ(icon.GetBounds("PressedRect"), (TBoundsF {32, 100, 48, 116}));
        EXPECT_EQ(Triggers(icon), triggers);
        EXPECT_EQ(icon.Child(0).GetColor("GlowColor"), Yellow);
        if (!t.Mobile) {
            // On the desktop both glow children are checked, with softness 0.3 for the first and
            // 0.2 for the second.
            EXPECT_EQ(icon.Child(0).GetFloat("Softness"), 0.3f);
            EXPECT_EQ(icon.Child(1).GetFloat("Softness"), 0.2f);
        }
    }
}

TEST(GlyphButtonStyles, GlyphButtonFaceIconAndGlow)
{
    // The object's own glyph glow wins over "SpeedButton\GlyphGlow"; without both there is no glow.
    for (const int glows : {0, 1, 2}) {
        SCOPED_TRACE(glows);
        GlyphDoc doc("[MSWINDOWS]");
        if (glows >= 1)
            TestStyle::Add(doc.Style.Top("SpeedButton"), "GlyphGlow")->SetColor(clYellow);
        if (glows == 2)
            TestStyle::Add(doc.Button, "GlyphGlow")->SetColor(clLime);
        const auto root = doc.ExportDocument();
        const TFmxObject& s = Part(*root, "g");
        for (const char* part : {"glyphstyle", "icon"}) {
            EXPECT_EQ(Part(s, part).ChildCount(), glows ? 2 : 0) << part;
            if (glows) {
                EXPECT_EQ(Part(s, part).Child(0).GetColor("GlowColor"), glows == 2 ? Lime : Yellow);
            }
        }
    }

    // Without its own face the object takes "SpeedButton\Face", under its own name; a "Glyph" that
    // is not a button element is no icon.
    GlyphDoc doc("[MSWINDOWS]");
    // Renaming the face and glyph takes them out of the lookup, which relies on the names "Face"
    // and "Glyph".
    doc.Face->SetName("Old");
    doc.Glyph->SetName("Old2");
    TestStyle::Add<TSeBitmapObject>(doc.Button, "Glyph");
    // The SpeedButton face is 10 by 10 at (0,200), and its rectangle shows up as the background's
    // source.
    ButtonElement(doc.Style.Top("SpeedButton"), "Face", doc.Image, {0, 200}, {10, 10});
    const auto root = doc.ExportDocument();
    const TFmxObject& s = Part(*root, "g");
    EXPECT_EQ(Outline(s), QStringList({"TButtonStyleObject:background", "TGlyph:glyphstyle"}));
    EXPECT_EQ(Part(s, "background").GetBounds("SourceRect"), (TBoundsF {0, 200, 10, 210}));
}

TEST(GlyphButtonStyles, FadingButtonKeepsItsIconPlain)
{
    for (const bool pressedPicture : {true, false}) {
        SCOPED_TRACE(pressedPicture);
        GlyphDoc doc("[MSWINDOWS]");
        // The lower-case param still switches the style to a TActiveOpacityObject with
        // ActiveOpacity 0.2. The icon then becomes a plain TStyleObject without hot rectangles,
        // whether or not the glyph has a pressed picture.
        doc.Button->SetParams("[changepressedopacity]");
        SetMargins(TestStyle::Add(doc.Face, "ContentMargins"), 4, 3, 2, 1);
        if (!pressedPicture)
            TestStyle::Link(doc.Glyph->BitmapPressed(), TRect(0, 0, 0, 0), doc.Image);
        // The Glyph15x sibling provides the icon's 1.5x source, 24 by 24 at (0,150).
        ButtonElement(doc.Button, "Glyph15x", doc.Image, {0, 150}, {24, 24});
        const auto root = doc.ExportDocument();
        const TFmxObject& s = Part(*root, "g");
        EXPECT_EQ(s.ClassName(), "TActiveOpacityObject");
        EXPECT_EQ(s.GetFloat("ActiveOpacity"), 0.2f);
        const TFmxObject& icon = Part(s, "icon");
        EXPECT_EQ(icon.ClassName(), "TStyleObject");
        EXPECT_EQ(icon.GetEnum("Align"), "Contents");
        EXPECT_EQ(icon.GetBounds("Margins"), (TBoundsF {4, 3, 2, 1}));
        EXPECT_EQ(icon.GetBounds("SourceRect15x"), (TBoundsF {0, 150, 24, 174}));
        EXPECT_FALSE(icon.IsSet("HotRect"));
        EXPECT_FALSE(icon.IsSet("HotRect15x"));
    }
}

namespace {

// "ComboBox" with its button of 20 by 20 holding the arrow, and the button's 1.5x copy with its
// own arrow; a copy of the arrow beside the arrow that must not be used.
struct DropDownDoc {
    // Button15x sits at (0,100) and is 30 by 30, and its own Arrow sits at (0,150) and is 12 by 9.
    // Arrow15x is a decoy of 1 by 1 at (0,250).
    TestStyle Style;
    TseBitmap* Image;
    TSeStyleObject* ComboBox;
    TSeButtonObject* Button;
    TSeButtonObject* Arrow;

    explicit DropDownDoc(const char* target)
    {
        Style.Source.SetName("S");
        Style.Source.SetPlatformTarget(target);
        Image = Style.Image("combo.png", 300, 300);
        ComboBox = Style.Top("ComboBox");
        Button = ButtonElement(ComboBox, "Button", Image, {}, {20, 20});
        Arrow = ButtonElement(Button, "Arrow", Image, {0, 50}, {8, 6});
        ButtonElement(Button, "Arrow15x", Image, {0, 250}, {1, 1});
        TSeButtonObject* button15 = ButtonElement(ComboBox, "Button15x", Image, {0, 100}, {30, 30});
        ButtonElement(button15, "Arrow", Image, {0, 150}, {12, 9});
    }
};

} // namespace

TEST(GlyphButtonStyles, DropDownArrowScaledFromTheButtonsCopies)
{
    DropDownDoc doc("[MSWINDOWS]");
    const auto root = ExportWith(doc.Style.Source, true, [&](ExportContext& c) {
        // With states, the arrow's 1.5x rectangles come from Button15x\Arrow: the source at x 0,
        // hot at x 12 and pressed at x 24, each 12 wide. The Arrow15x beside the arrow is ignored.
        // No 20x copy exists, so no 20x rectangle is written.
        AddDropDownEditButtonStyle(c, doc.Button, doc.Arrow, nullptr, "dropdowneditbutton");
    });
    const TFmxObject& s = Part(*root, "dropdowneditbutton");
    EXPECT_EQ(Part(s, "background").GetBounds("SourceRect15x"), (TBoundsF {0, 100, 30, 130}));
    const TFmxObject& icon = Part(s, "icon");
    EXPECT_EQ(icon.ClassName(), "TButtonStyleObject");
    EXPECT_EQ(icon.GetEnum("Align"), "Center");
    EXPECT_EQ(icon.GetBounds("SourceRect15x"), (TBoundsF {0, 150, 12, 159}));
    EXPECT_EQ(icon.GetBounds("HotRect15x"), (TBoundsF {12, 150, 24, 159}));
    EXPECT_EQ(icon.GetBounds("PressedRect15x"), (TBoundsF {24, 150, 36, 159}));
    EXPECT_FALSE(icon.IsSet("SourceRect20x"));

    // A plain arrow fills the button, like a glyph button's icon.
    TestStyle::Link(doc.Arrow->BitmapPressed(), TRect(), nullptr);
    const auto plain = ExportWith(doc.Style.Source, true, [&](ExportContext& c) {
        AddDropDownEditButtonStyle(c, doc.Button, doc.Arrow, nullptr, "");
    });
    // With an empty style name the part is found under "button".
    const TFmxObject& plainIcon = Part(Part(*plain, "button"), "icon");
    EXPECT_EQ(plainIcon.ClassName(), "TStyleObject");
    EXPECT_EQ(plainIcon.GetEnum("Align"), "Contents");
    EXPECT_EQ(plainIcon.GetBounds("SourceRect15x"), (TBoundsF {0, 250, 1, 251})); // the arrow's own copy
}

TEST(GlyphButtonStyles, DropDownButtonInTheStandardStyles)
{
    struct Case {
        bool ComboButton;
        bool TopLevel;
        bool ArrowIsButton;
        const char* Source; // "" for no style
    };
    // A combo button gives the style, and otherwise a top-level DropDownButton does, but only when
    // its Arrow is a button element. Without either, no dropdowneditbutton is written.
    const Case cases[] = {
        {true, true, true, "combo"},
        {false, true, true, "top"},
        {false, true, false, ""},
        {false, false, true, ""},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(testing::Message() << t.ComboButton << t.TopLevel << t.ArrowIsButton);
        TestStyle style;
        style.Source.SetPlatformTarget("[MSWINDOWS]");
        TseBitmap* image = style.Image("d.png", 200, 200);
        style.Top("Form");
        if (t.ComboButton)
            ButtonElement(ButtonElement(style.Top("ComboBox"), "Button", image, {0, 0}, {20, 20}), "Arrow", image);
        if (t.TopLevel) {
            auto* top = style.Top<TSeButtonObject>("DropDownButton", "[CHANGEPRESSEDOPACITY]");
            TestStyle::Link(top->Bitmap(), TRect(0, 100, 24, 124), image);
            if (t.ArrowIsButton)
                ButtonElement(top, "Arrow", image);
            else
                TestStyle::Add<TSeBitmapObject>(top, "Arrow");
        }
        TStringList lines;
        ASSERT_TRUE(ConvertStyleToFireMonkey(style.Source, lines, false).Completed);
        const auto root = ParseStyleText(lines.Items().join("\r\n"), TStyleReadMode::Strict);
        ASSERT_NE(root, nullptr);
        const TFmxObject* s = root->FindStyleResource("dropdowneditbutton");
        // An empty Source text marks the cases where no style may exist.
        ASSERT_EQ(s != nullptr, *t.Source != 0);
        if (!s)
            continue;
        // A top-level button has no owner: a plain layout, the arrow with its states, centred.
        EXPECT_EQ(s->ClassName(), "TLayout");
        EXPECT_EQ(Part(*s, "background").GetBounds("SourceRect"),
                  QString(t.Source) == "combo" ? (TBoundsF {0, 0, 20, 20}) : (TBoundsF {0, 100, 24, 124}));
        EXPECT_EQ(Part(*s, "icon").GetEnum("Align"), "Center");
    }
}
