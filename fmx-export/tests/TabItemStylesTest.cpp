/*
 * Checks three exporters: the tab image styles, the desktop custom tab item style and the mobile
 * custom tab item style. TabsDoc builds one "Tabs" object with a "Tab" button, an optional
 * "TabBottom" cut from "bottom.png", and three tab fonts. Each test adds further elements and
 * reads back the "top" and "bottom" parts. The tests cover icon insets, per-platform text and icon
 * margins, the hot-picture fallback, turning the top tab when there is no bottom one, font sources
 * and the mobile glyph mask.
 */
#include "StyleDocTestSupport.h"

#include "fmx-export/TabItemStyles.h"

using namespace controlstyles;

namespace {

// "Tabs" with the button element "Tab" (normal, focused and hot pictures) and optionally
// "TabBottom" cut from an image of its own.
struct TabsDoc : Doc {
    // The shared "Tabs" object that all the exporters read.
    TSeStyleObject* Tabs;
    TSeButtonObject* Tab;
    // Stays null when the document is built without a bottom tab.
    TSeButtonObject* Bottom = nullptr;

    // The target string selects the platform and tags such as [DEFINEFONTS]. tabParams sets tags
    // on the tab, such as [NoRotation] or [UPPERCASE].
    explicit TabsDoc(const QString& target = QStringLiteral("[MSWINDOWS]"), bool bottom = true,
                     const QString& tabParams = QString())
        : Doc(target)
    {
        Tabs = Style.Top("Tabs");
        Tab = Picture<TSeButtonObject>(Tabs, "Tab", TRect(0, 0, 30, 20));
        Tab->SetParams(tabParams);
        TestStyle::Link(Tab->BitmapFocused(), TRect(30, 0, 60, 20), Image);
        TestStyle::Link(Tab->BitmapHot(), TRect(0, 20, 30, 40), Image);
        // The bottom tab uses its own image, so the bottom part's SourceLookup ("Sbottom.png") can
        // be told apart from the top's ("Simg.png").
        if (bottom) {
            TseBitmap* other = Style.Image("bottom.png");
            Bottom = TestStyle::Add<TSeButtonObject>(Tabs, "TabBottom");
            TestStyle::Link(Bottom->Bitmap(), TRect(0, 0, 30, 20), other);
            TestStyle::Link(Bottom->BitmapFocused(), TRect(30, 0, 60, 20), other);
        }
        // In the custom style, the active normal font (red, 9, bold) gives ActiveColor, the
        // inactive normal font (blue) gives Color, and the inactive hot font (lime) gives
        // HotColor.
        SetFont(Source(), TSeStyleFont::ktfTabTextActiveNormal, clRed, 9, fsBold);
        SetFont(Source(), TSeStyleFont::ktfTabTextInactiveNormal, clBlue);
        SetFont(Source(), TSeStyleFont::ktfTabTextInactiveHot, clLime);
    }

    // A tab-image object with its "Image" icon.
    TSeStyleObject* TabImage(const QString& name, const TRect& icon)
    {
        TSeStyleObject* o = Style.Top(name);
        // Only the kind skFMXTabImage marks the object as a tab image; the name can be anything.
        o->SetKind(TSeKind::skFMXTabImage);
        auto* image = Picture<TSeButtonObject>(o, "Image", icon);
        // The hot picture sits 32 pixels below the icon. For example, icon (10,20,42,52) gets a
        // hot picture at (10,52,42,84), which the export insets to ActiveRect (11,53,41,83).
        TestStyle::Link(image->BitmapHot(), TRect(icon.Left, icon.Top + 32, icon.Right, icon.Bottom + 32), Image);
        return o;
    }
};

// Adds one tab image style per object, in list order, so the root's outline follows that order.
std::unique_ptr<TFmxObject> TabImageStyles(TabsDoc& doc, std::initializer_list<TSeStyleObject*> objects)
{
    return ExportWith(doc.Source(), false, [&](ExportContext& c) {
        for (TSeStyleObject* o : objects)
            AddTabImageStyle(c, o);
    });
}

std::unique_ptr<TFmxObject> Custom(TabsDoc& doc)
{
    return ExportWith(doc.Source(), false, [](ExportContext& c) { AddCustomTabItemStyle(c); });
}

std::unique_ptr<TFmxObject> MobileCustom(TabsDoc& doc)
{
    return ExportWith(doc.Source(), false, [](ExportContext& c) { AddMobileCustomTabItemStyle(c); });
}

} // namespace

TEST(TabItemStyles, TabImageStylesPerObjectWithTheirOwnIcons)
{
    TabsDoc doc;
    // The icon is 32 by 32, so Width and Height are 32 even though the rects are inset by one
    // pixel.
    TSeStyleObject* large = doc.TabImage("TabsLarge", TRect(10, 20, 42, 52));
    // This icon has a width of 1. The inset leaves left 1 and right 0, and the export keeps them
    // as they are.
    TSeStyleObject* small = doc.TabImage("TabsSmall", TRect(0, 0, 1, 16)); // narrower than 2 pixels
    const auto root = TabImageStyles(doc, {large, small});
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(Outline(*root), QStringList({"TLayout:tabslarge", "TLayout:tabssmall"}));

    const TFmxObject& style = Part(*root, "tabslarge");
    EXPECT_EQ(style.GetEnum("Align"), "Contents");
    EXPECT_EQ(Outline(style), QStringList({"TTabStyleObject:top", "TTabStyleObject:bottom"}));
    const TFmxObject& top = Part(style, "top");
    EXPECT_EQ(Outline(top), QStringList({"TRectAnimation", "TTabStyleTextObject:text", "TActiveStyleObject"}));
    EXPECT_EQ(top.GetString("SourceLookup"), "Simg.png");
    EXPECT_EQ(Part(style, "bottom").GetString("SourceLookup"), "Sbottom.png");
    const TFmxObject& icon = top.Child(2);
    EXPECT_EQ(icon.GetFloat("Width"), 32);
    EXPECT_EQ(icon.GetFloat("Height"), 32);
    EXPECT_EQ(icon.GetBounds("SourceRect"), BoxF(11, 21, 41, 51));
    EXPECT_EQ(icon.GetBounds("ActiveRect"), BoxF(11, 53, 41, 83));
    EXPECT_EQ(icon.GetBounds("Margins"), BoxF(1, 6, 1, 1));
    EXPECT_EQ(Part(style, "bottom").Child(2).GetBounds("Margins"), BoxF(1, 6, 1, 1));

    // A rectangle one pixel wide is moved in by one pixel on each side like the others.
    const TFmxObject& narrow = Part(Part(*root, "tabssmall"), "top").Child(2);
    EXPECT_EQ(narrow.GetBounds("SourceRect"), BoxF(1, 1, 0, 15));
    EXPECT_EQ(narrow.GetBounds("ActiveRect"), BoxF(1, 33, 0, 47));
}

TEST(TabItemStyles, TextAndIconPlacesPerPlatform)
{
    struct Case {
        const char* Target;
        double Height;
        TBoundsF TopText, BottomText, TopIcon, BottomIcon;
    };
    // Text Height is 14 on Windows and Android and 10 on iOS. The margins of the top and bottom
    // text and icons differ per platform.
    const Case cases[] = {
        {"[MSWINDOWS][ALTERNATE]", 14, {2, 0, 2, 1}, {2, 0, 2, 1}, {0, 2, 0, 0}, {0, 0, 2, 0}},
        {"[ANDROID]", 14, {2, 0, 2, 5}, {2, 0, 2, 0}, {1, 3, 1, 0}, {1, 8, 1, 1}},
        {"[IOS]", 10, {2, 0, 2, 2}, {2, 0, 2, 2}, {1, 6, 1, 1}, {1, 6, 1, 1}},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.Target);
        TabsDoc doc(t.Target);
        const auto root = TabImageStyles(doc, {doc.TabImage("T", TRect(0, 0, 16, 16))});
        ASSERT_NE(root, nullptr);
        const TFmxObject& top = Part(root->Child(0), "top");
        const TFmxObject& bottom = Part(root->Child(0), "bottom");
        EXPECT_EQ(Part(top, "text").GetFloat("Height"), t.Height);
        EXPECT_EQ(Part(top, "text").GetBounds("Margins"), t.TopText);
        EXPECT_EQ(Part(bottom, "text").GetBounds("Margins"), t.BottomText);
        EXPECT_EQ(ChildrenOf(top, "TActiveStyleObject").at(0)->GetBounds("Margins"), t.TopIcon);
        EXPECT_EQ(ChildrenOf(bottom, "TActiveStyleObject").at(0)->GetBounds("Margins"), t.BottomIcon);
    }
}

TEST(TabItemStyles, HotPictureFallsBackToTheNormalOne)
{
    TabsDoc doc;
    // The bottom tab's hot link points into no image: its hot picture is the normal one.
    TestStyle::Link(doc.Bottom->BitmapHot(), TRect(0, 40, 30, 60));
    // Tab20x has only a normal picture, which then serves as its HotRect20x. Because it is the
    // only scaled sibling, only SourceRect20x is written.
    auto* scaled = TestStyle::Add<TSeButtonObject>(doc.Tabs, "Tab20x");
    TestStyle::Link(scaled->Bitmap(), TRect(0, 0, 60, 40), doc.Image);
    const auto root = Custom(doc);
    ASSERT_NE(root, nullptr);
    const TFmxObject& style = Part(*root, "tabitemcustom");
    const TFmxObject& top = Part(style, "top");
    // The top tab's hot picture is used directly.
    EXPECT_EQ(top.GetBounds("HotRect"), BoxF(0, 20, 30, 40));
    EXPECT_EQ(Part(style, "bottom").GetBounds("HotRect"), BoxF(0, 0, 30, 20));
    EXPECT_EQ(top.GetBounds("HotRect20x"), BoxF(0, 0, 60, 40)); // the sibling's own normal picture
    EXPECT_TRUE(top.IsSet("SourceRect20x"));
    EXPECT_FALSE(top.IsSet("SourceRect15x"));
    EXPECT_FALSE(top.IsSet("SourceRect30x"));
    EXPECT_TRUE(top.GetBoolean("ClipChildren"));
    EXPECT_FALSE(top.IsSet("ActiveFocusedRect")); // no usable pressed picture
}

// Without a bottom tab, the bottom part is a TLayout. It holds a copy of the top tab turned by 180
// degrees, or not turned when the tab carries [NoRotation].
TEST(TabItemStyles, CustomStyleTurnsTheTopTabWithoutABottomOne)
{
    for (const char* params : {"", "[NoRotation]"}) {
        SCOPED_TRACE(params);
        TabsDoc doc("[MSWINDOWS]", false, params);
        // Here a pressed picture is linked, so ActiveFocusedRect is written, unlike in the
        // hot-fallback test.
        TestStyle::Link(doc.Tab->BitmapPressed(), TRect(0, 40, 30, 60), doc.Image);
        const auto root = Custom(doc);
        ASSERT_NE(root, nullptr);
        const TFmxObject& style = Part(*root, "tabitemcustom");
        EXPECT_FALSE(style.IsSet("Align"));
        const TFmxObject& top = Part(style, "top");
        EXPECT_EQ(Outline(top), QStringList({"TRectAnimation", "TLayout:layoutstyle"}));
        EXPECT_EQ(top.GetBounds("ActiveFocusedRect"), BoxF(0, 40, 30, 60));
        EXPECT_EQ(Outline(Part(top, "layoutstyle")),
                  QStringList({"TImage:icon", "TGlyph:glyphstyle", "TTabStyleTextObject:text"}));

        const TFmxObject& bottom = Part(style, "bottom");
        EXPECT_EQ(bottom.ClassName(), "TLayout");
        EXPECT_EQ(Outline(bottom), QStringList({"TRectAnimation", "TTabStyleObject", "TLayout:layoutstyle"}));
        const TFmxObject& turned = bottom.Child(1);
        // params[0] is non-zero only for "[NoRotation]", so the expected angle is 0 there and 180
        // for the empty string.
        EXPECT_EQ(turned.GetFloat("RotationAngle"), params[0] ? 0 : 180);
        EXPECT_EQ(turned.GetString("SourceLookup"), "Simg.png");
        EXPECT_EQ(turned.ChildCount(), 0);
        EXPECT_EQ(bottom.Child(0).GetBounds("StartValue"), BoxF(-1, 0, -1, 2)); // form B
        EXPECT_EQ(top.Child(0).GetBounds("StartValue"), BoxF(-1, 2, -1, 0));    // form A
    }
}

TEST(TabItemStyles, TextFontFromTheImageTextElementOrTheStyleFonts)
{
    // The [DEFINEFONTS] target and the [UPPERCASE] tab tag make it possible to compare font and
    // case handling between the two exporters.
    TabsDoc doc("[MSWINDOWS][DEFINEFONTS]", true, "[UPPERCASE]");
    // In the tab image style the ImageText element is the font source: its size 15 comes out as
    // 20, its italic style is kept, and its normal, focused and hot colours become Color,
    // ActiveColor and HotColor.
    auto* text = TestStyle::Add<TSeTextObject>(doc.Tabs, "ImageText");
    text->Font()->SetName("Arial");
    text->Font()->SetSize(15);
    text->Font()->SetStyle(fsItalic);
    text->Font()->SetColor(clMaroon);
    text->FontFocused()->SetColor(clNavy);
    text->FontHot()->SetColor(clGreen);
    // The tab's TextGlow becomes a glow on the top text only. The bottom text gets none, because
    // the bottom tab has no TextGlow of its own.
    TestStyle::Add(doc.Tab, "TextGlow")->SetColor(clYellow);

    const auto image = TabImageStyles(doc, {doc.TabImage("T", TRect(0, 0, 16, 16))});
    ASSERT_NE(image, nullptr);
    const TFmxObject& imageText = Part(Part(image->Child(0), "top"), "text");
    EXPECT_EQ(imageText.GetFloat("Font.Size"), 20);
    EXPECT_EQ(imageText.GetString("Font.Family"), "Tahoma"); // the style font's family
    EXPECT_EQ(imageText.GetSet("Font.Style"), QStringList {"fsItalic"});
    EXPECT_EQ(imageText.GetColor("Color"), 0xFF800000u);
    EXPECT_EQ(imageText.GetColor("ActiveColor"), 0xFF000080u);
    EXPECT_EQ(imageText.GetColor("HotColor"), 0xFF008000u);
    EXPECT_EQ(imageText.GetEnum("CharCase"), "ecNormal"); // the tab image style ignores the tag
    EXPECT_EQ(Outline(imageText), QStringList {"TGlowEffect"});
    EXPECT_FALSE(Part(Part(image->Child(0), "bottom"), "text").ChildCount()); // its own TextGlow only

    // The custom style ignores ImageText and uses the style fonts instead: size 9 comes out as 12,
    // and the colours are blue, red and lime. It does honour [UPPERCASE].
    const auto custom = Custom(doc);
    ASSERT_NE(custom, nullptr);
    const TFmxObject& customText = Part(Part(Part(custom->Child(0), "top"), "layoutstyle"), "text");
    EXPECT_EQ(customText.GetFloat("Font.Size"), 12);
    EXPECT_FALSE(customText.IsSet("Font.Style")); // style fonts: only with [DEFINEFONTSTYLES]
    EXPECT_EQ(customText.GetColor("Color"), 0xFF0000FFu);
    EXPECT_EQ(customText.GetColor("ActiveColor"), 0xFFFF0000u);
    EXPECT_EQ(customText.GetColor("HotColor"), 0xFF00FF00u);
    EXPECT_EQ(customText.GetEnum("CharCase"), "ecUpperCase");
    EXPECT_EQ(customText.GetBounds("Margins"), BoxF(8, 2, 8, 2));
    EXPECT_EQ(customText.GetEnum("Align"), "Client");
}

TEST(TabItemStyles, MobileCustomStyleDrawsTheGlyphThroughTheMask)
{
    TabsDoc doc("[IOS]");
    doc.Source().SetMobilePlatform(true);
    // Without a GlyphMask the mobile exporter writes nothing at all.
    EXPECT_EQ(MobileCustom(doc)->ChildCount(), 0); // no mask

    // The mask's active bitmap gives the icon's ActiveRect. The tab's ImageGlow becomes a glow on
    // that icon.
    auto* mask = doc.Picture<TSeActiveBitmap>(doc.Tabs, "GlyphMask", TRect(0, 0, 24, 24));
    TestStyle::Link(mask->ActiveBitmap(), TRect(24, 0, 48, 24), doc.Image);
    TestStyle::Add(doc.Tab, "ImageGlow")->SetColor(clRed);
    const auto root = MobileCustom(doc);
    ASSERT_NE(root, nullptr);
    const TFmxObject& style = Part(*root, "tabitemcustom");
    const TFmxObject& top = Part(style, "top");
    // No padding animation on a mobile style.
    EXPECT_EQ(Outline(top), QStringList({"TGlyph:glyphstyle", "TActiveMaskedImage:icon", "TTabStyleTextObject:text"}));
    const TFmxObject& icon = Part(top, "icon");
    EXPECT_EQ(icon.GetBounds("ActiveRect"), BoxF(24, 0, 48, 24));
    EXPECT_EQ(icon.GetEnum("WrapMode"), "Center");
    EXPECT_EQ(icon.GetBounds("Margins"), BoxF(1, 6, 1, 1));
    EXPECT_EQ(Outline(icon), QStringList {"TGlowEffect"});
    EXPECT_EQ(Part(top, "text").GetFloat("Height"), 10);
    EXPECT_EQ(Part(style, "bottom").GetString("SourceLookup"), "Sbottom.png");

    TabsDoc plain("[IOS]");
    // A plain bitmap mask counts as no mask, so again nothing is exported.
    plain.Picture<TSeBitmapObject>(plain.Tabs, "GlyphMask", TRect(0, 0, 24, 24)); // not an active bitmap
    EXPECT_EQ(MobileCustom(plain)->ChildCount(), 0);
}
