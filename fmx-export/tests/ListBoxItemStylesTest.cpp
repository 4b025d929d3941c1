/*
 * Checks the export of list box item, header, footer and search box styles for mobile and desktop
 * targets. ItemDoc builds a document with a ListBox element, normal and selected list fonts and a
 * button text system colour; Accessory adds an active picture to it. Mobile and Desktop each run
 * one add function in an export and return the parsed root, and All gathers descendants of one
 * class in tree order for the checks. The cases cover the written order, platform sizes of check
 * boxes and text margins, accessories, text colours and the highlight tag, headers built from
 * pictures or plain elements, shadow offsets, desktop detail fading and the search box form per
 * target.
 */
#include "StyleDocTestSupport.h"

#include "fmx-export/ListBoxItemStyles.h"

using namespace controlstyles;

namespace {

// The four item layouts that the per-style loops walk through; Outline shows that the mobile and
// desktop exports write them in different orders.
const QStringList ItemStyles = {"listboxitemleftdetail", "listboxitemrightdetail", "listboxitembottomdetail",
                                "listboxitemnodetail"};

struct ItemDoc : Doc {
    TSeStyleObject* ListBox;

    // The normal list font is red, bold, size 9 and the selected one lime, size 9. Button text is
    // maroon, which the header texts are expected to take (0xFF800000).
    explicit ItemDoc(const QString& target) : Doc(target)
    {
        ListBox = Style.Top("ListBox");
        SetFont(Source(), TSeStyleFont::ktfListItemTextNormal, clRed, 9, fsBold);
        SetFont(Source(), TSeStyleFont::ktfListItemTextSelected, clLime, 9);
        Source().SysColors()->SetColor(clBtnText, clMaroon);
    }

    // The normal rectangle is (0,0,10,10) and the active one (10,0,20,10) in the shared image; the
    // export carries the latter as the accessory's ActiveRect.
    TSeActiveBitmap* Accessory(const char* name)
    {
        auto* a = Picture<TSeActiveBitmap>(ListBox, name, TRect(0, 0, 10, 10));
        TestStyle::Link(a->ActiveBitmap(), TRect(10, 0, 20, 10), Image);
        return a;
    }
};

// The check box style name is set on the context before the item styles are added; the empty
// default leaves each TCheckBox with an empty StyleLookup.
std::unique_ptr<TFmxObject> Mobile(ItemDoc& doc, const QString& listCheckBox = {})
{
    return ExportWith(doc.Source(), false, [&](ExportContext& c) {
        c.ListCheckBoxStyle = listCheckBox;
        AddMobileListBoxItemStyles(c);
    });
}

std::unique_ptr<TFmxObject> Desktop(ItemDoc& doc)
{
    return ExportWith(doc.Source(), false, [](ExportContext& c) { AddDesktopListBoxItemStyles(c); });
}

// Every object of the class within O, depth first.
void CollectAll(const TFmxObject& o, const QString& className, std::vector<const TFmxObject*>& out)
{
    // Pre-order: a child is recorded before its own descendants. Index checks such as
    // accessories[0] and accessories[1] rely on that tree order.
    for (int i = 0; i < o.ChildCount(); ++i) {
        if (o.Child(i).ClassName() == className)
            out.push_back(&o.Child(i));
        CollectAll(o.Child(i), className, out);
    }
}

std::vector<const TFmxObject*> All(const TFmxObject& o, const char* className)
{
    std::vector<const TFmxObject*> out;
    CollectAll(o, QLatin1String(className), out);
    return out;
}

} // namespace

// Mobile order puts the two label styles first, then the four item styles, then the headers and
// the footer.
TEST(ListBoxItemStyles, MobileStylesInOrder)
{
    ItemDoc doc("[IOS]");
    const auto root = Mobile(doc);
    ASSERT_NE(root, nullptr);
    // No search box without its pictures.
    EXPECT_EQ(Outline(*root),
              QStringList({"TLayout:listboxitemdetaillabel", "TLayout:listboxitemlabel", "TLayout:listboxitemleftdetail",
                           "TLayout:listboxitemrightdetail", "TLayout:listboxitembottomdetail",
                           "TLayout:listboxitemnodetail", "TLayout:listboxplainheader", "TLayout:listboxgroupheader",
                           "TLayout:listboxheader", "TLayout:listboxfooter"}));
    const TFmxObject& left = Part(*root, "listboxitemleftdetail");
    // Besides the check above, the left-detail item must keep this exact position in the written
    // style.
    EXPECT_EQ(left.GetPosition("Position"), (TPointF {458, 335}));
    EXPECT_TRUE(All(left, "TGlyph").empty()); // the only item style without a glyph
    EXPECT_EQ(All(Part(*root, "listboxitemnodetail"), "TGlyph").size(), 1u);
}

// Per platform, the check box is 30 wide with a right margin of 5 on iOS and 25 wide with a left
// margin of 10 on Android. Only active accessories are written, in the order more and then check
// mark.
TEST(ListBoxItemStyles, ItemPartsPerPlatform)
{
    struct Case {
        const char* Target;
        double CheckWidth;
        TBoundsF CheckMargins;
        TBoundsF BottomTextMargins;
    };
    const Case cases[] = {
        {"[IOS]", 30, {0, 0, 5, 0}, {10, 1, 10, 0}},
        {"[ANDROID]", 25, {10, 0, 0, 0}, {10, 0, 10, 0}},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.Target);
        ItemDoc doc(t.Target);
        doc.Accessory("AccessoryMore");
        doc.Accessory("AccessoryCheckMark");
        doc.Picture<TSeBitmapObject>(doc.ListBox, "AccessoryDetail", TRect(0, 0, 10, 10)); // not active: left out
        // Each target runs both with and without a list check box style, and the StyleLookup of
        // every check box follows that choice.
        for (const bool listCheckBox : {false, true}) {
            const auto root = Mobile(doc, listCheckBox ? QStringLiteral("listcheckbox") : QString());
            ASSERT_NE(root, nullptr);
            for (const QString& name : ItemStyles) {
                SCOPED_TRACE(name.toStdString());
                const TFmxObject& style = Part(*root, name);
                const auto checks = All(style, "TCheckBox");
                ASSERT_EQ(checks.size(), 1u);
                EXPECT_EQ(checks[0]->GetFloat("Width"), t.CheckWidth);
                EXPECT_EQ(checks[0]->GetBounds("Margins"), t.CheckMargins);
                EXPECT_EQ(checks[0]->GetString("StyleLookup"), listCheckBox ? "listcheckbox" : "");
                const auto accessories = All(style, "TActiveStyleObject");
                ASSERT_EQ(accessories.size(), 2u);
                EXPECT_EQ(accessories[0]->StyleName(), "accessorymore");
                EXPECT_EQ(accessories[1]->StyleName(), "accessorycheckmark");
                EXPECT_EQ(accessories[0]->GetBounds("ActiveRect"), BoxF(10, 0, 20, 10));
            }
        }
        // The bottom-detail text margin differs per platform only in its top value (1 on iOS, 0 on
        // Android), and the detail text is aligned to the bottom.
        const auto root = Mobile(doc);
        const TFmxObject& bottom = Part(*root, "listboxitembottomdetail");
        EXPECT_EQ(Part(bottom, "text").GetBounds("Margins"), t.BottomTextMargins);
        EXPECT_EQ(Part(bottom, "detail").GetEnum("Align"), "Bottom");
    }
}

// The BasicText element's font overrides the list font: navy (0xFF000080) and size 17. The active
// colour still comes from the selected list font, lime.
TEST(ListBoxItemStyles, ItemTextsFromTheirElementsWithTheHighlightRule)
{
    ItemDoc doc("[IOS]");
    TSeStyleObject* basic = TestStyle::Add(doc.ListBox, "BasicText");
    basic->Font()->SetColor(clNavy);
    basic->Font()->SetSize(17);
    const auto root = Mobile(doc);
    ASSERT_NE(root, nullptr);
    const TFmxObject& text = Part(Part(*root, "listboxitemnodetail"), "area").Child(0);
    EXPECT_EQ(text.StyleName(), "text");
    EXPECT_EQ(text.GetColor("Color"), 0xFF000080u);
    EXPECT_EQ(text.GetColor("ActiveColor"), 0xFF00FF00u);
    EXPECT_EQ(text.GetFloat("Font.Size"), 17);
    EXPECT_EQ(text.GetEnum("Trimming"), "Character");
    EXPECT_FALSE(text.GetBoolean("WordWrap"));

    // An Item element tagged "[nohighlightcolor]", here in lower case, makes every active text
    // colour equal its normal colour.
    TestStyle::Add(doc.ListBox, "Item", "[nohighlightcolor]");
    const auto plain = Mobile(doc);
    for (const QString& name : ItemStyles)
        for (const TFmxObject* t : All(Part(*plain, name), "TActiveStyleTextObject"))
            EXPECT_EQ(t->GetColor("ActiveColor"), t->GetColor("Color")) << name.toStdString();
}

// Without a PlainHeader, or with a picture 0 high, the header is 25 high; a 30-high picture sets
// it to 30. A picture header gives a TStyleObject background and a plain or missing one a
// TRectangle. The upper-case tag takes effect only on the picture header, even in mixed case.
TEST(ListBoxItemStyles, MobileHeaders)
{
    struct Case {
        const char* Name;
        const char* Class; // nullptr: no header object
        TRect Rect;
        const char* Params;
        double Height;
        bool UpperCase;
    };
    const Case cases[] = {
        {"none", nullptr, {}, "", 25, false},
        {"picture of height 0", "bitmap", TRect(0, 0, 30, 0), "", 25, false},
        {"picture of height 30", "bitmap", TRect(0, 0, 30, 30), "[upperCase]", 30, true},
        {"no picture", "plain", {}, "[UPPERCASE]", 25, false},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.Name);
        ItemDoc doc("[ANDROID]");
        if (t.Class && QLatin1String(t.Class) == QLatin1String("bitmap"))
            doc.Picture(doc.ListBox, "PlainHeader", t.Rect)->SetParams(t.Params);
        else if (t.Class)
            TestStyle::Add(doc.ListBox, "PlainHeader", t.Params);
        const auto root = Mobile(doc);
        ASSERT_NE(root, nullptr);
        const TFmxObject& header = Part(*root, "listboxplainheader");
        EXPECT_EQ(header.GetFloat("FixedHeight"), t.Height);
        const TFmxObject& background = Part(header, "background");
        // Only the "bitmap" class starts with 'b', so this picks the picture background.
        EXPECT_EQ(background.ClassName(), t.Class && t.Class[0] == 'b' ? "TStyleObject" : "TRectangle");
        const TFmxObject& text = Part(Part(header, "area"), "text");
        EXPECT_EQ(text.ClassName(), "TStyleTextObject");
        EXPECT_EQ(text.GetEnum("CharCase"), t.UpperCase ? "ecUpperCase" : "ecNormal");
        // Whatever the header source, the text keeps margins 10,1,10,2, trailing vertical
        // alignment, the button text colour and no shadow.
        EXPECT_EQ(text.GetBounds("Margins"), BoxF(10, 1, 10, 2));
        EXPECT_EQ(text.GetEnum("VertTextAlign"), "Trailing");
        EXPECT_EQ(text.GetColor("Color"), 0xFF800000u);
        EXPECT_FALSE(text.IsSet("Font.Style")); // only with [DEFINEFONTSTYLES]
        EXPECT_FALSE(text.GetBoolean("ShadowVisible"));
    }

    // Without a footer object: no background, the text in the button text colour, its style always.
    ItemDoc doc("[IOS]");
    const auto root = Mobile(doc);
    const TFmxObject& footer = Part(*root, "listboxfooter");
    EXPECT_EQ(footer.GetFloat("FixedHeight"), 25);
    EXPECT_EQ(Outline(footer), QStringList {"TLayout:area"});
    const TFmxObject& text = Part(Part(footer, "area"), "text");
    EXPECT_EQ(text.GetSet("Font.Style"), QStringList {"fsBold"});
    EXPECT_EQ(text.GetBounds("Margins"), BoxF(10, 1, 10, 1));
    EXPECT_EQ(Outline(Part(*root, "listboxheader")), QStringList {"TRectangle:background"});
}

// The shadow offset is (Left, Top) of the TextShadow margins. For centred text both are negated,
// so (1,2) gives (-2,-1) and (-3,-4) gives (4,3); bottom-left text with zero margins gives (0,0).
TEST(ListBoxItemStyles, HeaderContentMarginsAndShadowSides)
{
    struct Case {
        TSeTextAlign Align;
        int Top, Left;
        TPointF Offset;
    };
    const Case cases[] = {
        {TSeTextAlign::taBottomRight, 1, 2, {2, 1}},
        {TSeTextAlign::taCenter, 1, 2, {-2, -1}},
        {TSeTextAlign::taBottomLeft, 0, 0, {0, 0}},
        {TSeTextAlign::taCenter, -3, -4, {4, 3}}, // negated as numbers
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(::testing::Message() << int(t.Align) << ' ' << t.Top << ' ' << t.Left);
        ItemDoc doc("[ANDROID]");
        TSeStyleObject* header = TestStyle::Add(doc.ListBox, "GroupHeader");
        TSeStyleObject* margins = TestStyle::Add(header, "ContentMargins");
        margins->SetMarginLeft(8);
        margins->SetMarginTop(2);
        margins->SetMarginRight(8);
        margins->SetMarginBottom(2);
        TSeStyleObject* shadow = TestStyle::Add(header, "TextShadow");
        shadow->SetTextAlign(t.Align);
        shadow->SetMarginTop(t.Top);
        shadow->SetMarginLeft(t.Left);
        shadow->Font()->SetColor(clGray);
        TStringList lines;
        // The context is built directly so the written text can be read before parsing.
        ExportContext context(doc.Source(), lines, false);
        AddMobileListBoxItemStyles(context);
        // Negating a negative margin must produce a plain number, never a doubled minus sign.
        EXPECT_FALSE(lines.Items().join('\n').contains(QStringLiteral("--")));
        const auto root = Mobile(doc);
        ASSERT_NE(root, nullptr);
        const TFmxObject& text = Part(Part(Part(*root, "listboxgroupheader"), "area"), "text");
        // The ContentMargins element's four margins become the text margins as they are.
        EXPECT_EQ(text.GetBounds("Margins"), BoxF(8, 2, 8, 2));
        EXPECT_EQ(text.GetEnum("VertTextAlign"), "Center"); // margins of its own: no Android alignment
        EXPECT_TRUE(text.GetBoolean("ShadowVisible"));
        EXPECT_EQ(text.GetColor("Shadow.Color"), 0xFF808080u);
        EXPECT_EQ(text.GetPosition("Shadow.Offset"), t.Offset);
    }
}

// On desktop the four label styles come first, then the item styles from no detail to left detail.
// A detail text is faded to 0.6, other texts stay at 1, and all use size 12 bold. The accessory is
// 30 wide in the left-detail style and 40 in the others.
TEST(ListBoxItemStyles, DesktopDetailsFadeAndAccessoryWidths)
{
    ItemDoc doc("[MSWINDOWS]");
    doc.Accessory("AccessoryDetail");
    const auto root = Desktop(doc);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(Outline(*root).mid(0, 4), QStringList({"TLayout:toollabel", "TLayout:listboxheaderlabel",
                                                     "TLayout:listboxitemdetaillabel", "TLayout:listboxitemlabel"}));
    EXPECT_EQ(Outline(*root).mid(4, 4), QStringList({"TLayout:listboxitemnodetail", "TLayout:listboxitembottomdetail",
                                                     "TLayout:listboxitemrightdetail", "TLayout:listboxitemleftdetail"}));
    for (const QString& name : ItemStyles) {
        SCOPED_TRACE(name.toStdString());
        const TFmxObject& style = Part(*root, name);
        for (const TFmxObject* text : All(style, "TActiveStyleTextObject")) {
            const bool detail = text->StyleName() == QLatin1String("detail");
            EXPECT_FLOAT_EQ(text->GetFloat("Opacity"), detail ? 0.6f : 1.0f);
            EXPECT_EQ(text->GetFloat("Font.Size"), 12);
            EXPECT_EQ(text->GetSet("Font.Style"), QStringList {"fsBold"}); // item texts always
        }
        const auto accessories = All(style, "TActiveStyleObject");
        ASSERT_EQ(accessories.size(), 1u);
        EXPECT_EQ(accessories[0]->GetFloat("Width"), name == QLatin1String("listboxitemleftdetail") ? 30 : 40);
        EXPECT_EQ(All(style, "TGlyph").size(), 1u);
        EXPECT_EQ(All(style, "TCheckBox").at(0)->GetFloat("Width"), 30);
    }

    // With its font element the detail text is not faded.
    TestStyle::Add(doc.ListBox, "DetailText");
    const auto withDetail = Desktop(doc);
    const TFmxObject& right = Part(*withDetail, "listboxitemrightdetail");
    for (const TFmxObject* text : All(right, "TActiveStyleTextObject"))
        EXPECT_FLOAT_EQ(text->GetFloat("Opacity"), 1.0f);
}

// With no ListBox headers, the Header element's Section picture sets the plain header: width 30,
// its source rectangle, and the shadow offset from its TextShadow margins. The footer stays a
// TText with alpha 178.
TEST(ListBoxItemStyles, DesktopHeadersFromPicturesAlone)
{
    ItemDoc doc("[MSWINDOWS]");
    TSeBitmapObject* section = doc.Picture(doc.Style.Top("Header"), "Section", TRect(0, 0, 30, 20));
    TSeStyleObject* shadow = TestStyle::Add(section, "TextShadow");
    shadow->SetTextAlign(TSeTextAlign::taBottomCenter);
    shadow->SetMarginTop(1);
    shadow->SetMarginLeft(1);
    const auto root = Desktop(doc);
    ASSERT_NE(root, nullptr);
    const QStringList outline = Outline(*root);
    EXPECT_EQ(outline.mid(outline.size() - 3),
              QStringList({"TLayout:listboxplainheader", "TLayout:listboxgroupheader", "TLayout:listboxfooter"}));
    const TFmxObject& plain = Part(*root, "listboxplainheader");
    EXPECT_EQ(plain.GetFloat("FixedWidth"), 30);
    EXPECT_EQ(Part(plain, "background").GetBounds("SourceRect"), BoxF(0, 0, 30, 20));
    const TFmxObject& text = Part(Part(plain, "area"), "text");
    EXPECT_EQ(text.ClassName(), "TStyleTextObject");
    EXPECT_EQ(text.GetPosition("Shadow.Offset"), (TPointF {1, 1}));
    EXPECT_EQ(text.GetBounds("Margins"), BoxF(5, 1, 5, 1));
    EXPECT_FALSE(text.IsSet("Font.Style"));
    EXPECT_EQ(text.GetColor("Color"), 0xFF800000u);
    // The plain footer.
    const TFmxObject& footerText = Part(Part(Part(*root, "listboxfooter"), "area"), "text");
    EXPECT_EQ(footerText.ClassName(), "TText");
    EXPECT_EQ(footerText.GetColor("Color") >> 24, 178u);

    // A group header of another class ends its chain: no group header even with a plain one.
    TestStyle::Add(doc.ListBox, "GroupHeader");
    doc.Picture(doc.ListBox, "PlainHeader", TRect(0, 20, 30, 40));
    const auto chained = Desktop(doc);
    EXPECT_EQ(chained->FindStyleResource("listboxgroupheader"), nullptr);
    EXPECT_EQ(Part(Part(*chained, "listboxplainheader"), "background").GetBounds("SourceRect"), BoxF(0, 20, 30, 40));
    EXPECT_EQ(Part(Part(Part(*chained, "listboxplainheader"), "area"), "text").ClassName(), "TText");
}

// The Edit frame and ScopeToolBar frame pictures make the search box the first style written; its
// outline gets right buttons only for a MODERN target.
TEST(ListBoxItemStyles, SearchBoxFormByTarget)
{
    for (const char* target : {"[MSWINDOWS][MODERN]", "[MSWINDOWS]"}) {
        SCOPED_TRACE(target);
        ItemDoc doc(target);
        TSeStyleObject* frame = TestStyle::Add(doc.Style.Top("Edit"), "Frame");
        doc.Picture(frame, "bitmap", TRect(0, 0, 20, 10));
        doc.Picture(doc.Style.Top("ScopeToolBar"), "Frame", TRect(0, 20, 40, 40));
        const auto root = Desktop(doc);
        ASSERT_NE(root, nullptr);
        const TFmxObject& search = root->Child(0);
        EXPECT_EQ(search.StyleName(), "searchboxstyle");
        const bool modern = QLatin1String(target).contains(QLatin1String("MODERN"));
        EXPECT_EQ(Part(search, "outline").FindStyleResource("rightbuttons") != nullptr, modern);
    }
}
