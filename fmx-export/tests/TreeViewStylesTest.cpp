/*
 * Checks the group box, colour list box item and tree view styles by building source styles in
 * memory and running the full export with ExportFull. GroupDoc gives a group box with a 30 by 30
 * frame picture and a maroon caption font. TreeDoc gives a list box whose frame is either a
 * picture or a plain element, both teal, plus red normal and lime selected list item fonts. Each
 * row builds a new document, and the tests read the written styles by name and by child order.
 */
#include "ExportTestSupport.h"

namespace {

// The maroon normal caption font shows up as the Android caption's FontColor.
struct GroupDoc {
    TestStyle Style;
    TSeStyleObject* GroupBox;
    explicit GroupDoc(const char* target)
    {
        Style.Source.SetName("S");
        Style.Source.SetPlatformTarget(target);
        GroupBox = Style.Top("Groupbox");
        TestStyle::Picture(GroupBox, "Frame", Style.Image("g.png"), TRect(0, 0, 30, 30));
        SetFont(Style.Source, TSeStyleFont::ktfGroupBoxTextNormal, clMaroon);
    }
};

// On iOS the caption becomes a TStyleTextObject whose shadow offset is the TextShadow margins.
// Bottom aligns keep them and taLeft and taCenter negate them, so margins 1,2 with taLeft give
// (-1,-2) and margins -3,-4 with taCenter give (3,4).
TEST(TreeViewStyles, MobileGroupBoxShadowOffsetsFollowTheAlignment)
{
    struct Case {
        TSeTextAlign Align;
        int Left, Top;
        TPointF Offset;
    };
    const Case cases[] = {
        {TSeTextAlign::taBottomRight, 1, 2, {1, 2}},
        {TSeTextAlign::taBottomCenter, 1, 2, {1, 2}},
        {TSeTextAlign::taLeft, 1, 2, {-1, -2}},
        {TSeTextAlign::taCenter, -3, -4, {3, 4}}, // negated as numbers
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(int(t.Align));
        GroupDoc doc("[IOS]");
        auto* shadow = TestStyle::Add<TSeTextObject>(doc.GroupBox, "TextShadow");
        shadow->SetTextAlign(t.Align);
        shadow->SetMarginLeft(t.Left);
        shadow->SetMarginTop(t.Top);
        shadow->Font()->SetColor(clNavy);
        const auto root = ExportFull(doc.Style.Source);
        const TFmxObject& style = Part(*root, "groupboxstyle");
        EXPECT_EQ(Outline(style), QStringList({"TStyleObject:background", "TLayout"}));
        // The caption bar is 20 high on iOS, against 24 on Android below.
        EXPECT_EQ(style.Child(1).GetFloat("Height"), 20);
        const TFmxObject& text = Part(style.Child(1), "text");
        EXPECT_EQ(text.ClassName(), "TStyleTextObject");
        EXPECT_TRUE(text.GetBoolean("ShadowVisible"));
        EXPECT_EQ(text.GetColor("Shadow.Color"), Navy);
        EXPECT_EQ(text.GetPosition("Shadow.Offset"), t.Offset);
        // The caption text is the group box element's name.
        EXPECT_EQ(text.GetString("Text"), "Groupbox");
    }

    // With no TextShadow element on Android, the caption is a plain TText coloured from the group
    // box font.
    GroupDoc plain("[ANDROID]");
    const auto root = ExportFull(plain.Style.Source);
    const TFmxObject& bar = Part(*root, "groupboxstyle").Child(1);
    EXPECT_EQ(bar.GetFloat("Height"), 24);
    EXPECT_EQ(Part(bar, "text").ClassName(), "TText");
    EXPECT_EQ(Part(bar, "text").GetColor("FontColor"), Maroon);
}

// On desktop the padding and the caption position come from a Padding element when one exists;
// otherwise they are {2,8,2,2} and (15,-8).
TEST(TreeViewStyles, DesktopGroupBoxPaddingAndCaption)
{
    GroupDoc fixed("[MSWINDOWS]");
    const auto root = ExportFull(fixed.Style.Source);
    const TFmxObject& style = Part(*root, "groupboxstyle");
    EXPECT_EQ(style.GetBounds("Padding"), (TBoundsF {2, 8, 2, 2}));
    const TFmxObject& background = Part(style, "background");
    EXPECT_EQ(background.GetEnum("Align"), "Client");
    // The caption's Y is the negated top padding: -8 for the default top of 8.
    EXPECT_EQ(Part(background, "text").GetPosition("Position"), (TPointF {15, -8}));

    GroupDoc padded("[MSWINDOWS]");
    TSeStyleObject* padding = TestStyle::Add(padded.GroupBox, "Padding");
    // TextMarginLeft sets the caption's X to 10; the margins set padding left 1 and top 7, and the
    // unset sides become 0.
    padding->SetTextMarginLeft(10);
    padding->SetMarginTop(7);
    padding->SetMarginLeft(1);
    const auto paddedRoot = ExportFull(padded.Style.Source);
    const TFmxObject& paddedStyle = Part(*paddedRoot, "groupboxstyle");
    EXPECT_EQ(paddedStyle.GetBounds("Padding"), (TBoundsF {1, 7, 0, 0}));
    EXPECT_EQ(Part(Part(paddedStyle, "background"), "text").GetPosition("Position"), (TPointF {10, -7}));

    // A negative top padding moves the caption down, never writes "--".
    padding->SetMarginTop(-3);
    // Re-exports the same source: a top of -3 gives Y = 3.
    const auto negativeRoot = ExportFull(padded.Style.Source);
    EXPECT_EQ(Part(Part(Part(*negativeRoot, "groupboxstyle"), "background"), "text").GetPosition("Position"),
              (TPointF {10, 3}));

    // No frame bitmap, no group box.
    TestStyle wrong;
    // Frame added as a plain element has no picture.
    TestStyle::Add(wrong.Top("Groupbox"), "Frame");
    EXPECT_FALSE(Has(*ExportFull(wrong.Source), "groupboxstyle"));
}

// The item is written even for a source with no elements: text, a hidden check box with no style
// lookup, and a colour rectangle.
TEST(TreeViewStyles, ColorListBoxItemAlwaysWritten)
{
    TestStyle bare;
    bare.Source.SetName("S");
    const auto root = ExportFull(bare.Source);
    const TFmxObject& item = Part(*root, "colorlistboxitemstyle");
    EXPECT_EQ(Outline(item), QStringList({"TActiveStyleTextObject:text", "TCheckBox:check", "TRectangle:color"}));
    EXPECT_FALSE(Part(item, "check").IsSet("StyleLookup"));
    EXPECT_FALSE(Part(item, "check").GetBoolean("Visible"));

    // The item image needs "[RECTANIMATION]" as written.
    for (const char* params : {"[RECTANIMATION]", "[rectanimation]"}) {
        TestStyle style;
        style.Source.SetName("S");
        TSeActiveBitmap* listItem = TestStyle::ActivePicture(style.Top("Listbox"), "Item", style.Image("l.png"), TRect(0, 0, 20, 10));
        listItem->SetParams(params);
        const auto withItem = ExportFull(style.Source);
        const TFmxObject& colorItem = Part(*withItem, "colorlistboxitemstyle");
        // Only the upper-case param adds the item picture as a fourth child.
        const bool image = QLatin1String(params) == "[RECTANIMATION]";
        EXPECT_EQ(colorItem.ChildCount(), image ? 4 : 3) << params;
        if (image) {
            EXPECT_EQ(colorItem.Child(0).ClassName(), "TActiveStyleObject");
            // The active copy lies right of the 20 by 10 normal picture at (0,0), shifted by its
            // width of 20.
            EXPECT_EQ(colorItem.Child(0).GetBounds("ActiveRect"), (TBoundsF {20, 0, 40, 10}));
        }
    }
}

// A list box with a frame; colour filling as its Params say.
struct TreeDoc {
    TestStyle Style;
    TSeStyleObject* ListBox;
    // With frameImage false, Frame is a plain element and only its teal colour is left to draw
    // from.
    explicit TreeDoc(const char* target, const QString& params = QString(), bool frameImage = true)
    {
        Style.Source.SetName("S");
        Style.Source.SetPlatformTarget(target);
        ListBox = Style.Top("ListBox", params);
        TSeStyleObject* frame = frameImage ? TestStyle::Picture(ListBox, "Frame", Style.Image("t.png"), TRect(0, 0, 30, 30))
                                           : TestStyle::Add(ListBox, "Frame");
        frame->SetColor(clTeal);
        SetFont(Style.Source, TSeStyleFont::ktfListItemTextNormal, clRed);
        SetFont(Style.Source, TSeStyleFont::ktfListItemTextSelected, clLime);
    }
};

// The background is the frame picture unless the params hold "[COLORFILLING]" in upper case, which
// gives a teal TRectangle. A lower-case param with no frame picture writes none of the three tree
// view styles.
TEST(TreeViewStyles, TreeViewBackgroundFromTheFrameOrColourFilling)
{
    struct Case {
        const char* Params;
        bool FrameImage;
        const char* Background; // nullptr: no tree view styles
    };
    const Case cases[] = {
        {"", true, "TStyleObject"},
        {"[COLORFILLING]", true, "TRectangle"},
        {"[colorfilling]", true, "TStyleObject"},
        {"[COLORFILLING]", false, "TRectangle"},
        {"[colorfilling]", false, nullptr},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(std::string(t.Params) + (t.FrameImage ? " image" : " plain"));
        TreeDoc doc("[MSWINDOWS]", t.Params, t.FrameImage);
        const auto root = ExportFull(doc.Style.Source);
        // The three tree view styles are written together or not at all.
        for (const char* name : {"treeviewstyle", "treeviewitemstyle", "treeviewexpanderbuttonstyle"})
            EXPECT_EQ(Has(*root, name), t.Background != nullptr) << name;
        if (!t.Background)
            continue;
        const TFmxObject& background = Part(Part(*root, "treeviewstyle"), "background");
        EXPECT_EQ(background.ClassName(), t.Background);
        if (background.ClassName() == "TRectangle") {
            EXPECT_EQ(background.GetColor("Fill.Color"), Teal);
        } else {
            EXPECT_EQ(background.GetBounds("SourceRect"), (TBoundsF {0, 0, 30, 30}));
        }
    }
}

TEST(TreeViewStyles, TreeViewPartsAndScrollBarSizes)
{
    struct Case {
        const char* Target;
        const char* ScrollParams;
        double Size, Small;
        bool SmallMargins;
        double CheckWidth;
    };
    // Windows gives 16 and 8, "[MODERN]" 11 and 8, Android with "[SMALLSTYLE]" 5 and 5 with no
    // small margins, and iOS 16 and 7; the check widths are 20, 25, 35 and 35.
    const Case cases[] = {
        {"[MSWINDOWS]", "", 16, 8, true, 20},
        {"[MSWINDOWS][MODERN]", "", 11, 8, true, 25},
        {"[ANDROID]", "[SMALLSTYLE]", 5, 5, false, 35},
        {"[IOS]", "", 16, 7, true, 35},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.Target);
        TreeDoc doc(t.Target);
        doc.Style.Top("ScrollBar", t.ScrollParams);
        // The focus effect makes the tree style open with a TGlowEffect.
        doc.ListBox->SetFocusEffect(true);
        const auto root = ExportFull(doc.Style.Source);
        const TFmxObject& tree = Part(*root, "treeviewstyle");
        EXPECT_EQ(Outline(tree), QStringList({"TGlowEffect", "TBrushObject:AlternatingRowBackground",
                                              "TStyleObject:background"}));
        const TFmxObject& background = Part(tree, "background");
        EXPECT_EQ(Outline(background), QStringList({"TLayout:content", "TScrollBar:vscrollbar",
                                                    "TScrollBar:hscrollbar", "TLayout"}));
        const TFmxObject& selection = Part(Part(background, "content"), "selection");
        EXPECT_EQ(selection.ClassName(), "TRectangle"); // no active list item
        EXPECT_EQ(Part(background, "vscrollbar").GetFloat("Width"), t.Size);
        EXPECT_EQ(Part(background, "hscrollbar").GetFloat("Height"), t.Size);
        // The unnamed fourth child holds the small scroll bars.
        const TFmxObject& small = Part(background.Child(3), "vsmallscrollbar");
        EXPECT_EQ(small.GetFloat("Width"), t.Small);
        EXPECT_EQ(small.IsSet("Margins"), t.SmallMargins);
        EXPECT_EQ(Part(background.Child(3), "hsmallscrollbar").GetFloat("Height"), t.Small);

        const TFmxObject& item = Part(*root, "treeviewitemstyle");
        EXPECT_EQ(Part(item, "button").GetString("StyleLookup"), "treeviewexpanderbuttonstyle");
        // Child 1 of the item is the row that holds check and text.
        const TFmxObject& row = item.Child(1);
        EXPECT_EQ(Part(row, "check").GetFloat("Width"), t.CheckWidth);
        EXPECT_FALSE(Part(row, "check").IsSet("StyleLookup"));
        // ActiveColor comes from the lime selected list item font.
        EXPECT_EQ(Part(row, "text").GetColor("ActiveColor"), Lime);

        const TFmxObject& expander = Part(*root, "treeviewexpanderbuttonstyle");
        ASSERT_EQ(expander.ChildCount(), 2);
        // The first expander child starts at opacity 1 and the second at 0; the first one's own
        // first child triggers on IsExpanded=false.
        EXPECT_EQ(expander.Child(0).GetFloat("Opacity"), 1);
        EXPECT_EQ(expander.Child(1).GetFloat("Opacity"), 0);
        EXPECT_EQ(expander.Child(1).GetBinary("Data.Path").size(), 4 + 5 * 12);
        EXPECT_EQ(expander.Child(0).Child(0).GetString("Trigger"), "IsExpanded=false");
    }
}

// An active Item picture with "[RECTANIMATION]" turns the selection into a TStyleObject and also
// feeds the colour list item; its 1.5x sibling adds the 15x rectangles.
TEST(TreeViewStyles, ListItemImagesAndTheListCheckBox)
{
    TreeDoc doc("[MSWINDOWS]");
    TSeActiveBitmap* item = TestStyle::ActivePicture(doc.ListBox, "Item", doc.Style.Image("i.png"), TRect(0, 0, 20, 10));
    item->SetParams("[RECTANIMATION]");
    // item->Parent() is the list box, so Item15x sits beside Item; its 1.5x rects also shift right
    // by 20, giving {20,20,40,30}.
    TestStyle::ActivePicture(item->Parent(), "Item15x", doc.Style.Image("i15x.png"), TRect(0, 20, 20, 30));
    // The check boxes look up "listcheckbox" once that style is written.
    StyleGenerators generators = DefaultStyleGenerators();
    // The replacement writes no style and only stores the name, so both check box lookups below
    // come from c.ListCheckBoxStyle.
    generators.AddListCheckBoxStyle = [](ExportContext& c) { c.ListCheckBoxStyle = QStringLiteral("listcheckbox"); };
    const auto root = ExportFull(doc.Style.Source, generators);
    const TFmxObject& selection = Part(Part(Part(Part(*root, "treeviewstyle"), "background"), "content"), "selection");
    EXPECT_EQ(selection.ClassName(), "TStyleObject");
    EXPECT_EQ(selection.GetBounds("SourceRect"), (TBoundsF {20, 0, 40, 10}));
    EXPECT_EQ(selection.GetBounds("SourceRect15x"), (TBoundsF {20, 20, 40, 30}));
    EXPECT_EQ(Part(Part(*root, "treeviewitemstyle").Child(1), "check").GetString("StyleLookup"), "listcheckbox");
    const TFmxObject& colorItem = Part(*root, "colorlistboxitemstyle");
    EXPECT_EQ(Part(colorItem, "check").GetString("StyleLookup"), "listcheckbox");
    EXPECT_EQ(colorItem.Child(0).GetBounds("ActiveRect15x"), (TBoundsF {20, 20, 40, 30}));
}

} // namespace
