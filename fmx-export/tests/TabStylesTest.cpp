/*
 * Checks how a style source exports the panel, tab control and tab item styles for FireMonkey.
 * Each test fills a TestStyle source, runs ExportFull on it, then finds parts by style name with
 * Part and compares class names, property values and child outlines. Several tests loop over a
 * table of cases, and SCOPED_TRACE names the case so a failed expectation shows which one it was.
 * TabDoc builds the shared tab source, which the tab item tests extend before exporting.
 */
#include "ExportTestSupport.h"

namespace {

// Both panel styles are written even without a "Panel" object, and then use radius 2. Per the
// table, Windows and the target with ALTERNATE keep a solid panel stroke, while plain Android and
// iOS get none; the callout keeps its stroke colour in every case.
TEST(TabStyles, PanelStylesPerPlatformAndRadius)
{
    struct Case {
        const char* Target;
        int Radius; // -1: no "Panel" object
        bool PanelStroke;
        // Radius the callout's XRadius must read; 0 means neither panel's corner radius is
        // expected to be set.
        double WrittenRadius;
    };
    const Case cases[] = {
        {"[MSWINDOWS]", 4, true, 4},
        {"[MSWINDOWS]", 0, true, 0},
        {"[MSWINDOWS]", -1, true, 2}, // the default radius
        {"[ANDROID]", 4, false, 4},
        {"[IOS]", 4, false, 4},
        {"[IOS][MACOS][ALTERNATE]", 4, true, 4},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(testing::Message() << t.Target << t.Radius);
        TestStyle style;
        style.Source.SetPlatformTarget(t.Target);
        if (t.Radius >= 0) {
            TSeStyleObject* panel = style.Top("Panel");
            panel->SetCornerRadius(t.Radius);
            TestStyle::Add(panel, "Color", "claNavy");
            // The Border parameter holds a quote and a semicolon. The expectations are the same as
            // in other cases, so such text must not change the written panel.
            TestStyle::Add(panel, "Border", "x'); end");
        }
        const auto root = ExportFull(style.Source);
        const TFmxObject& panel = Part(*root, "panelstyle");
        const TFmxObject& callout = Part(*root, "calloutpanelstyle");
        EXPECT_EQ(panel.ClassName(), "TRectangle");
        EXPECT_EQ(callout.ClassName(), "TCalloutRectangle");
        EXPECT_EQ(panel.GetEnum("Stroke.Kind"), t.PanelStroke ? "Solid" : "None");
        EXPECT_EQ(panel.IsSet("Stroke.Color"), t.PanelStroke);
        EXPECT_TRUE(callout.IsSet("Stroke.Color"));
        // Only a "Panel" object carries the "Color" child, so the fill is checked only then.
        if (t.Radius >= 0) {
            EXPECT_EQ(panel.GetColor("Fill.Color"), Navy);
        }
        // For example, Windows with radius 0 sets neither property and XRadius reads 0. Android
        // with radius 4 sets the callout's YRadius, but its panel has no stroke, so the panel's
        // XRadius stays unset.
        const bool radius = t.WrittenRadius != 0;
        EXPECT_EQ(panel.IsSet("XRadius"), radius && t.PanelStroke);
        EXPECT_EQ(callout.IsSet("YRadius"), radius);
        EXPECT_EQ(callout.GetFloat("XRadius"), t.WrittenRadius);
    }
}

// "Tabs" with a frame and a tab of three images (normal, selected, pressed); no hot image.
struct TabDoc {
    TestStyle Style;
    TseBitmap* Image;
    TSeStyleObject* Tabs;
    TSeButtonObject* Tab;
    // Lays out tab.png as normal (0,0,20,10), focused (20,0,40,10) and pressed (40,0,60,10), plus
    // a "Tab15x" variant with only normal and focused images. The style name "S" prefixes lookups,
    // giving "Stab.png". tabParams go on the Tab element, and the three tab font entries get red,
    // lime and blue.
    explicit TabDoc(const char* target, const QString& tabParams = QString())
    {
        Style.Source.SetName("S");
        Style.Source.SetPlatformTarget(target);
        Image = Style.Image("tab.png");
        Tabs = Style.Top("Tabs");
        Tab = TestStyle::Picture<TSeButtonObject>(Tabs, "Tab", Image, TRect(0, 0, 20, 10));
        Tab->SetParams(tabParams);
        TestStyle::Link(Tab->BitmapFocused(), TRect(20, 0, 40, 10), Image);
        TestStyle::Link(Tab->BitmapPressed(), TRect(40, 0, 60, 10), Image);
        auto* tab15 = TestStyle::Picture<TSeButtonObject>(Tabs, "Tab15x", Image, TRect(0, 20, 30, 35));
        TestStyle::Link(tab15->BitmapFocused(), TRect(30, 20, 60, 35), Image);
        SetFont(Style.Source, TSeStyleFont::ktfTabTextInactiveNormal, clRed);
        SetFont(Style.Source, TSeStyleFont::ktfTabTextActiveNormal, clLime);
        SetFont(Style.Source, TSeStyleFont::ktfTabTextInactiveHot, clBlue);
    }
};

// Without "Tabs", neither tab style is written.
TEST(TabStyles, TabControlTagsAndBackground)
{
    TestStyle none;
    const auto noTabs = ExportFull(none.Source);
    EXPECT_FALSE(Has(*noTabs, "tabcontrolstyle"));
    EXPECT_FALSE(Has(*noTabs, "tabitemstyle"));

    struct Case {
        bool Mobile;
        const char* Frame; // "", "bitmap", "plain", "wrongbitmap"
        QStringList Outline;
    };
    const QStringList tags = {"TStyleTag:FullSize", "TStyleTag:TabHeight"};
    // A mobile target puts the FullSize and TabHeight tags before the background brush. A frame
    // with a bitmap picture adds a TStyleObject, while a frame without one, or whose "bitmap"
    // child has no picture, adds a TRectangle.
    const Case cases[] = {
        {false, "", {"TBrushObject:scrollbackground"}},
        {true, "", tags + QStringList {"TBrushObject:scrollbackground"}},
        {false, "bitmap", {"TBrushObject:scrollbackground", "TStyleObject"}},
        {false, "plain", {"TBrushObject:scrollbackground", "TRectangle"}},
        {false, "wrongbitmap", {"TBrushObject:scrollbackground", "TRectangle"}},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(testing::Message() << t.Mobile << t.Frame);
        TestStyle style;
        style.Source.SetMobilePlatform(t.Mobile);
        TSeStyleObject* tabs = style.Top("Tabs");
        const QString frameKind = QLatin1String(t.Frame);
        if (!frameKind.isEmpty()) {
            TSeStyleObject* frame = TestStyle::Add(tabs, "Frame");
            frame->SetColor(clTeal);
            if (frameKind == "bitmap")
                TestStyle::Picture(frame, "bitmap", style.Image("f.png"), TRect(0, 0, 8, 8));
            else if (frameKind == "wrongbitmap")
                TestStyle::Add(frame, "bitmap");
        }
        const auto root = ExportFull(style.Source);
        const TFmxObject& control = Part(*root, "tabcontrolstyle");
        EXPECT_EQ(Outline(control), t.Outline);
        if (t.Mobile) {
            // Child 1 is the TabHeight tag, which follows FullSize.
            EXPECT_EQ(control.Child(1).GetFloat("TagFloat"), 49);
        }
        // A frame drawn as a rectangle is filled with the frame's own colour, teal here.
        if (control.ChildCount() > 0 && control.Child(control.ChildCount() - 1).ClassName() == "TRectangle") {
            EXPECT_EQ(control.Child(control.ChildCount() - 1).GetColor("Fill.Color"), Teal);
        }
        EXPECT_FALSE(Has(*root, "tabitemstyle")); // no tab element
    }

    // The frame's "Color" child gives the colour when it holds a valid one.
    for (const char* params : {"claYellow", "claYellow'; end"}) {
        TestStyle style;
        TSeStyleObject* frame = TestStyle::Add(style.Top("Tabs"), "Frame");
        frame->SetColor(clTeal);
        TestStyle::Add(frame, "Color", params);
        const auto root = ExportFull(style.Source);
        // Child 1 follows the background brush. "claYellow'; end" is not a valid colour, so the
        // frame colour teal is kept.
        EXPECT_EQ(Part(*root, "tabcontrolstyle").Child(1).GetColor("Fill.Color"),
                  QLatin1String(params) == "claYellow" ? Yellow : Teal);
    }
}

// In the top form, the focused image becomes ActiveRect and the pressed image becomes
// ActiveFocusedRect. "Tab15x" supplies HotRect15x and ActiveRect15x but no ActiveFocusedRect15x.
// "[uppercase]" makes the text upper case, the ImageGlow and TextGlow colours go to glows under
// the glyph and the text, and the three tab fonts become the text's normal, active and hot
// colours.
TEST(TabStyles, TopFormImagesGlyphAndCaption)
{
    TabDoc doc("[MSWINDOWS]", "[uppercase]");
    TestStyle::Add(doc.Tab, "ImageGlow")->SetColor(clYellow);
    TestStyle::Add(doc.Tab, "TextGlow")->SetColor(clNavy);
    const auto root = ExportFull(doc.Style.Source);
    const TFmxObject& item = Part(*root, "tabitemstyle");
    EXPECT_EQ(Outline(item), QStringList({"TTabStyleObject:top", "TLayout:bottom"}));
    const TFmxObject& top = Part(item, "top");
    EXPECT_EQ(top.GetString("SourceLookup"), "Stab.png");
    EXPECT_EQ(top.GetBounds("SourceRect"), (TBoundsF {0, 0, 20, 10}));
    EXPECT_EQ(top.GetBounds("ActiveRect"), (TBoundsF {20, 0, 40, 10}));
    EXPECT_EQ(top.GetBounds("ActiveFocusedRect"), (TBoundsF {40, 0, 60, 10}));
    EXPECT_EQ(top.GetBounds("HotRect"), (TBoundsF {0, 0, 20, 10})); // no hot image: the normal one
    EXPECT_EQ(top.GetBounds("HotRect15x"), (TBoundsF {0, 20, 30, 35}));
    EXPECT_EQ(top.GetBounds("ActiveRect15x"), (TBoundsF {30, 20, 60, 35}));
    EXPECT_FALSE(top.IsSet("ActiveFocusedRect15x"));
    EXPECT_EQ(top.GetEnum("ActiveTrigger"), "Selected");
    EXPECT_EQ(Outline(top), QStringList({"TRectAnimation", "TGlyph:glyphstyle", "TTabStyleTextObject:text"}));
    // Stop value of the top form's rect animation; the bottom forms expect StartValue (-1,0,-1,2)
    // or StopValue (-1,-2,-1,0) instead.
    EXPECT_EQ(top.Child(0).GetBounds("StopValue"), (TBoundsF {-1, 0, -1, -2}));
    const TFmxObject& glyph = Part(top, "glyphstyle");
    EXPECT_EQ(glyph.GetBounds("Margins"), (TBoundsF {4, 0, -4, 0}));
    EXPECT_EQ(glyph.Child(0).GetColor("GlowColor"), Yellow);
    const TFmxObject& text = Part(top, "text");
    EXPECT_EQ(text.GetEnum("CharCase"), "ecUpperCase");
    EXPECT_EQ(text.GetColor("Color"), Red);
    EXPECT_EQ(text.GetColor("ActiveColor"), Lime);
    EXPECT_EQ(text.GetColor("HotColor"), Blue);
    EXPECT_EQ(text.GetBounds("Margins"), (TBoundsF {8, 4, 8, 4}));
    EXPECT_EQ(text.Child(0).GetColor("GlowColor"), Navy);
}

// Without a "TabBottom" button element, the bottom part is a TLayout holding a second
// TTabStyleObject with the top images. That copy is rotated 180 degrees unless the tab has
// "[NoRotation]". A button "TabBottom" becomes the bottom part itself, with its own rectangles and
// no rotation layer.
TEST(TabStyles, BottomFormTurnedUnlessNoRotationOrOwnImages)
{
    struct Case {
        const char* Params;
        const char* Bottom; // "", "button", "plain"
        const char* BottomClass;
        double Rotation;
    };
    const Case cases[] = {
        {"", "", "TLayout", 180},
        {"[NoRotation]", "", "TLayout", 0},
        {"", "plain", "TLayout", 180}, // a bottom tab that is not a button element counts as missing
        {"", "button", "TTabStyleObject", 0},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(testing::Message() << t.Params << t.Bottom);
        TabDoc doc("[MSWINDOWS]", t.Params);
        if (QLatin1String(t.Bottom) == "button")
            TestStyle::ButtonPicture(doc.Tabs, "TabBottom", doc.Image, TRect(0, 50, 20, 60));
        else if (QLatin1String(t.Bottom) == "plain")
            TestStyle::Picture(doc.Tabs, "TabBottom", doc.Image, TRect(0, 50, 20, 60));
        const auto root = ExportFull(doc.Style.Source);
        const TFmxObject& bottom = Part(Part(*root, "tabitemstyle"), "bottom");
        EXPECT_EQ(bottom.ClassName(), t.BottomClass);
        if (bottom.ClassName() == "TLayout") {
            EXPECT_EQ(Outline(bottom), QStringList({"TRectAnimation", "TTabStyleObject", "TGlyph:glyphstyle",
                                                    "TTabStyleTextObject:text"}));
            EXPECT_EQ(bottom.Child(0).GetBounds("StartValue"), (TBoundsF {-1, 0, -1, 2}));
            EXPECT_EQ(bottom.Child(1).GetFloat("RotationAngle"), t.Rotation);
            EXPECT_EQ(bottom.Child(1).GetBounds("SourceRect"), (TBoundsF {0, 0, 20, 10}));
        } else {
            EXPECT_EQ(bottom.GetBounds("SourceRect"), (TBoundsF {0, 50, 20, 60}));
            // Hot rectangle expected one image width to the right of the normal (0,50,20,60).
            EXPECT_EQ(bottom.GetBounds("HotRect"), (TBoundsF {20, 50, 40, 60}));
            EXPECT_EQ(bottom.Child(0).GetBounds("StopValue"), (TBoundsF {-1, -2, -1, 0}));
        }
    }
}

// The margin animation is left out on a mobile platform and when the tab has
// "[NOPADDINGANIMATION]", in both the top and bottom forms. Glyph margins differ per case: iOS
// (1,6,1,-3), Android (1,2,1,0) even though it is not flagged mobile, and Windows (4,0,-4,0).
TEST(TabStyles, MobileTabsHaveNoMarginAnimation)
{
    struct Case {
        const char* Target;
        bool MobileFlag;
        const char* Params;
        bool Animation;
        TBoundsF GlyphMargins;
    };
    const Case cases[] = {
        {"[IOS]", true, "", false, {1, 6, 1, -3}},
        {"[ANDROID]", false, "", true, {1, 2, 1, 0}},
        {"[MSWINDOWS]", false, "[NOPADDINGANIMATION]", false, {4, 0, -4, 0}},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.Target);
        TabDoc doc(t.Target, t.Params);
        // Set after TabDoc's constructor and before the export, which reads it.
        doc.Style.Source.SetMobilePlatform(t.MobileFlag);
        const auto root = ExportFull(doc.Style.Source);
        const TFmxObject& item = Part(*root, "tabitemstyle");
        const TFmxObject& top = Part(item, "top");
        EXPECT_EQ(top.FindByClass("TRectAnimation") != nullptr, t.Animation);
        EXPECT_EQ(Part(item, "bottom").FindByClass("TRectAnimation") != nullptr, t.Animation);
        EXPECT_EQ(Part(top, "glyphstyle").GetBounds("Margins"), t.GlyphMargins);
    }
}

} // namespace
