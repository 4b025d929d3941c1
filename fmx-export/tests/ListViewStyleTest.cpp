/*
 * Tests AddListViewStyle, which gathers the list view's colours, fonts and pictures into one
 * listviewstyle object. Its sources are system colours, style colours, fonts, and the ListBox,
 * Header, button, check box and touch animation elements. ListView exports a document through that
 * single call, and ListViewOf checks there is exactly one child and returns it. ListViewDoc fills
 * in every colour and font the defaults read, so each expected value traces back to one setting.
 * The tests then add elements one group at a time and check which ones take over from the
 * defaults, which element classes are accepted and which are skipped.
 */
#include "StyleDocTestSupport.h"

#include "fmx-export/ListViewStyle.h"

using namespace controlstyles;

namespace {

std::unique_ptr<TFmxObject> ListView(Doc& doc)
{
    // Passes false to ExportWith, as every other export in these tests does.
    return ExportWith(doc.Source(), false, [](ExportContext& c) { AddListViewStyle(c); });
}

// Uses EXPECT rather than ASSERT because gtest's ASSERT macros can only be used in functions
// returning void, and this one returns a reference.
const TFmxObject& ListViewOf(const std::unique_ptr<TFmxObject>& root)
{
    EXPECT_NE(root, nullptr);
    EXPECT_EQ(root->ChildCount(), 1);
    return Part(*root, "listviewstyle");
}

// A list view doc with the colours and fonts the defaults come from.
struct ListViewDoc : Doc {
    explicit ListViewDoc(const QString& target = QStringLiteral("[MSWINDOWS]")) : Doc(target)
    {
        // Window gives the background and item background, window text the indicator, and
        // highlight the selection and pull-refresh stroke. Button text gives the header text, and
        // the focus effect colour gives the glow. List item fonts give the foreground and
        // selection text, and tool item fonts give the button texts.
        TSeStyleSource& s = Source();
        s.SysColors()->SetColor(clWindow, clWhite);
        s.SysColors()->SetColor(clWindowText, clBlack);
        s.SysColors()->SetColor(clHighlight, clNavy);
        s.SysColors()->SetColor(clBtnText, clMaroon);
        s.Colors()->SetColor(TSeStyleColor::ktcFocusEffect, clYellow);
        s.Colors()->SetColor(TSeStyleColor::ktsAlternatingRowBackground, clSilver);
        SetFont(s, TSeStyleFont::ktfListItemTextNormal, clRed, 9);
        SetFont(s, TSeStyleFont::ktfListItemTextSelected, clLime, 9);
        SetFont(s, TSeStyleFont::ktfToolItemTextNormal, clBlue, 12);
        SetFont(s, TSeStyleFont::ktfToolItemTextSelected, clGreen, 12);
    }
};

} // namespace

TEST(ListViewStyle, DefaultsOfAnEmptyDocument)
{
    // Default target [MSWINDOWS]; no elements are added, so every part comes from colours and
    // fonts alone.
    ListViewDoc doc;
    const auto root = ListView(doc);
    const TFmxObject& style = ListViewOf(root);
    EXPECT_EQ(style.ClassName(), "TFmxObject");
    // The expected order is the order AddListViewStyle writes its parts; the comparison covers
    // both the order and the classes.
    EXPECT_EQ(Outline(style),
              QStringList({"TColorObject:background", "TColorObject:itembackground",
                           "TColorObject:alternatingitembackground", "TColorObject:frame", "TColorObject:indicator",
                           "TColorObject:glow", "TColorObject:pullrefreshstroke", "TColorObject:foreground",
                           "TColorObject:selectiontext", "TFontObject:font", "TFontObject:detailfont",
                           "TColorObject:detailtext", "TColorObject:selection", "TFontObject:headerfont",
                           "TColorObject:headertext", "TFontObject:buttonfont", "TColorObject:buttontext",
                           "TColorObject:buttontextpressed", "TFontObject:deletebuttonfont",
                           "TColorObject:deletebuttontext", "TColorObject:deletebuttontextpressed"}));
    struct Case {
        const char* Name;
        TAlphaColor Color;
    };
    // frame and detailtext are the only entries with a partial alpha rather than an opaque colour;
    // the delete button texts repeat the tool item fonts used for the plain button texts.
    const Case colors[] = {
        {"background", 0xFFFFFFFFu},     {"itembackground", 0xFFFFFFFFu}, {"alternatingitembackground", 0xFFC0C0C0u},
        {"frame", 0x4C000000u},          {"indicator", 0xFF000000u},      {"glow", 0xFFFFFF00u},
        {"pullrefreshstroke", 0xFF000080u}, {"foreground", 0xFFFF0000u}, {"selectiontext", 0xFF00FF00u},
        {"detailtext", 0xB2000000u},     {"selection", 0xFF000080u},      {"headertext", 0xFF800000u},
        {"buttontext", 0xFF0000FFu},     {"buttontextpressed", 0xFF008000u},
        {"deletebuttontext", 0xFF0000FFu}, {"deletebuttontextpressed", 0xFF008000u},
    };
    for (const Case& t : colors)
        EXPECT_EQ(Part(style, t.Name).GetColor("Color"), t.Color) << t.Name;
    // 9 / 0.75 = 12; the detail font is one point smaller: 8 / 0.75 = 10.67, rounded to 11.
    EXPECT_EQ(Part(style, "font").GetFloat("Font.Size"), 12);
    EXPECT_EQ(Part(style, "detailfont").GetFloat("Font.Size"), 11);
    // The button font comes from the 12-point tool item font: 12 / 0.75 = 16.
    EXPECT_EQ(Part(style, "buttonfont").GetFloat("Font.Size"), 16);
}

// A ListBox tagged [colorfilling] takes its background colours from its Frame element and its
// frame colour from its Separator element, on desktop and touch targets alike.
TEST(ListViewStyle, ItemFontsAndColoursFromTheListBoxElements)
{
    for (const char* target : {"[MSWINDOWS]", "[IOS]", "[ANDROID]"}) {
        SCOPED_TRACE(target);
        // Every target but [MSWINDOWS] counts as a touch target here.
        const bool mobile = QLatin1String(target) != QLatin1String("[MSWINDOWS]");
        ListViewDoc doc(target);
        TSeStyleObject* listBox = doc.Style.Top("ListBox", "[colorfilling]"); // any letter case
        TestStyle::Add(listBox, "Frame")->SetColor(clTeal);
        TestStyle::Add(listBox, "Separator")->SetColor(clOlive);
        TSeStyleObject* basic = TestStyle::Add(listBox, "BasicText");
        basic->Font()->SetSize(20);
        TSeStyleObject* detail = TestStyle::Add(listBox, "DetailText");
        detail->Font()->SetSize(6);
        detail->Font()->SetColor(clPurple);
        const auto root = ListView(doc);
        const TFmxObject& style = ListViewOf(root);
        // Teal from the Frame element replaces the white window colour for both background parts.
        EXPECT_EQ(Part(style, "background").GetColor("Color"), 0xFF008080u);
        EXPECT_EQ(Part(style, "itembackground").GetColor("Color"), 0xFF008080u);
        // The "frame" part takes the Separator element's olive, not the Frame element's teal.
        EXPECT_EQ(Part(style, "frame").GetColor("Color"), 0xFF808000u);
        // The basic text element counts on touch targets only.
        EXPECT_EQ(Part(style, "font").GetFloat("Font.Size"), mobile ? 20 : 12);
        // Desktop scales DetailText: 6 / 0.75 = 8; touch targets keep the raw 6 points.
        EXPECT_EQ(Part(style, "detailfont").GetFloat("Font.Size"), mobile ? 6 : 8);
        // The DetailText colour (clPurple) applies on every target.
        EXPECT_EQ(Part(style, "detailtext").GetColor("Color"), 0xFF800080u);
    }

    // The tag without a frame: the window colour.
    ListViewDoc noFrame;
    // With the tag in upper case and no Frame element, the background falls back to clWindow.
    noFrame.Style.Top("ListBox", "[COLORFILLING]");
    const auto root = ListView(noFrame);
    EXPECT_EQ(Part(ListViewOf(root), "background").GetColor("Color"), 0xFFFFFFFFu);
}

// The context's AlternatingItemColor is used only when it reads as a colour; other text leaves the
// alternating row colour (clSilver) in place.
TEST(ListViewStyle, AlternatingItemColourOnlyAsAColour)
{
    ListViewDoc doc;
    for (const char* value : {"claRed", "", "'#13#10end"}) {
        SCOPED_TRACE(value);
        const auto root = ExportWith(doc.Source(), false, [&](ExportContext& c) {
            c.AlternatingItemColor = QLatin1String(value);
            AddListViewStyle(c);
        });
        // Only the first value starts with 'c', so it alone expects red.
        EXPECT_EQ(Part(ListViewOf(root), "alternatingitembackground").GetColor("Color"),
                  value[0] == 'c' ? 0xFFFF0000u : 0xFFC0C0C0u);
    }
}

// Accessory pictures are exported only from TSeActiveBitmap elements: the normal half gives a
// hidden part, the active half a "...selected" part, and a 20x element adds SourceRect20x to both.
TEST(ListViewStyle, AccessoriesOnlyFromActiveBitmaps)
{
    ListViewDoc doc;
    TSeStyleObject* listBox = doc.Style.Top("ListBox");
    auto* more = doc.Picture<TSeActiveBitmap>(listBox, "AccessoryMore", TRect(0, 0, 8, 12));
    TestStyle::Link(more->ActiveBitmap(), TRect(8, 0, 16, 12), doc.Image);
    auto* scaled = doc.Picture<TSeActiveBitmap>(listBox, "AccessoryMore20x", TRect(0, 12, 16, 36));
    TestStyle::Link(scaled->ActiveBitmap(), TRect(16, 12, 32, 36), doc.Image);
    doc.Picture<TSeBitmapObject>(listBox, "AccessoryCheckMark", TRect(0, 40, 8, 48)); // not active: left out
    auto* detail = doc.Picture<TSeActiveBitmap>(listBox, "AccessoryDetail", TRect(20, 40, 30, 50));
    TestStyle::Link(detail->ActiveBitmap(), TRect(30, 40, 40, 50), doc.Image);
    const auto root = ListView(doc);
    const TFmxObject& style = ListViewOf(root);
    // The TSeBitmapObject check mark gives neither the normal nor the selected part.
    EXPECT_EQ(style.FindStyleResource("accessorycheckmark"), nullptr);
    EXPECT_EQ(style.FindStyleResource("accessorycheckmarkselected"), nullptr);

    const TFmxObject& normal = Part(style, "accessorymore");
    // The "more" accessory is aligned MostRight and hidden; the detail accessory below gets no
    // Align at all.
    EXPECT_EQ(normal.GetEnum("Align"), "MostRight");
    EXPECT_FALSE(normal.GetBoolean("Visible"));
    EXPECT_EQ(normal.GetBounds("SourceRect"), BoxF(0, 0, 8, 12));
    EXPECT_EQ(normal.GetBounds("SourceRect20x"), BoxF(0, 12, 16, 36));
    const TFmxObject& selected = Part(style, "accessorymoreselected");
    // Width 8 is the width of the 8 by 12 source rectangle.
    EXPECT_EQ(selected.GetFloat("Width"), 8);
    EXPECT_EQ(selected.GetString("SourceLookup"), "Simg.png");
    EXPECT_EQ(selected.GetBounds("SourceRect"), BoxF(8, 0, 16, 12));
    EXPECT_EQ(selected.GetBounds("SourceRect20x"), BoxF(16, 12, 32, 36));
    // The selected part uses the active half of AccessoryDetail.
    EXPECT_EQ(Part(style, "accessorydetailselected").GetBounds("SourceRect"), BoxF(30, 40, 40, 50));
    EXPECT_FALSE(Part(style, "accessorydetail").IsSet("Align"));
}

TEST(ListViewStyle, HeaderSelectionAndCheckBoxPictures)
{
    // The target adds [DEFINEFONTS], under which the header font family is expected to be written.
    ListViewDoc doc("[MSWINDOWS][DEFINEFONTS]");
    TSeStyleObject* listBox = doc.Style.Top("ListBox");
    doc.Picture<TSeBitmapObject>(listBox, "Item", TRect(0, 0, 10, 10)); // not active: a colour
    TestStyle::Add(listBox, "PlainHeader"); // not a picture: no 'header', "Header\Section" not tried
    doc.Picture(doc.Style.Top("Header"), "Section", TRect(0, 0, 20, 20));
    TSeStyleObject* text = TestStyle::Add(listBox->FindObjectByName("PlainHeader"), "Text");
    text->Font()->SetName("Arial");
    text->Font()->SetColor(clAqua);
    TestStyle::Add(listBox->FindObjectByName("PlainHeader"), "TextShadow")->Font()->SetColor(clGray);
    doc.Picture<TSeBitmapObject>(doc.Style.Top("ListCheckBox"), "UnChecked", TRect(0, 0, 12, 12));
    TSeStyleObject* checkBox = doc.Style.Top("CheckBox");
    doc.Picture<TSeButtonObject>(checkBox, "UnChecked", TRect(12, 0, 24, 12));
    doc.Picture<TSeButtonObject>(checkBox, "Checked", TRect(24, 0, 36, 12));
    const auto root = ListView(doc);
    const TFmxObject& style = ListViewOf(root);
    // A non-active Item picture gives no selection picture, so selection stays a colour.
    EXPECT_EQ(Part(style, "selection").ClassName(), "TColorObject");
    EXPECT_EQ(style.FindStyleResource("header"), nullptr);
    // The header font family and colours come from the Text and TextShadow elements under
    // ListBox\PlainHeader.
    EXPECT_EQ(Part(style, "headerfont").GetString("Font.Family"), "Arial");
    EXPECT_EQ(Part(style, "headertext").GetColor("Color"), 0xFF00FFFFu);
    EXPECT_EQ(Part(style, "headertextshadow").GetColor("Color"), 0xFF808080u);
    // The list check box's element decides even when it is of the wrong class.
    EXPECT_EQ(style.FindStyleResource("checkboxunchecked"), nullptr);
    const TFmxObject& checked = Part(style, "checkboxchecked");
    // With no usable ListCheckBox\Checked, the checked image comes from CheckBox\Checked at (24,
    // 0), and its width is 12.
    EXPECT_EQ(checked.GetBounds("SourceRect"), BoxF(24, 0, 36, 12));
    EXPECT_EQ(checked.GetFloat("Width"), 12);

    // A second document where the pictures do count: an active Item and a Header\Section without
    // any PlainHeader.
    ListViewDoc pictures;
    TSeStyleObject* box = pictures.Style.Top("ListBox");
    auto* item = pictures.Picture<TSeActiveBitmap>(box, "Item", TRect(0, 0, 10, 10));
    TestStyle::Link(item->ActiveBitmap(), TRect(10, 0, 20, 10), pictures.Image);
    pictures.Picture(pictures.Style.Top("Header"), "Section", TRect(0, 20, 20, 40));
    const auto second = ListView(pictures);
    const TFmxObject& style2 = ListViewOf(second);
    // The selection picture is the active half of ListBox\Item.
    EXPECT_EQ(Part(style2, "selection").GetBounds("SourceRect"), BoxF(10, 0, 20, 10));
    // Without PlainHeader, the header picture comes from Header\Section.
    EXPECT_EQ(Part(style2, "header").GetBounds("SourceRect"), BoxF(0, 20, 20, 40));
    EXPECT_EQ(Part(style2, "headerfont").GetFloat("Font.Size"), 12); // no "Text": the item font
}

// With no ListItemButton, SpeedButton pictures supply the list item button and the delete button.
// AddItemButton has its own faces, and DeleteToolButton\Text supplies only the delete text
// colours.
TEST(ListViewStyle, ButtonPicturesAndTexts)
{
    ListViewDoc doc;
    TSeStyleObject* speed = doc.Style.Top("SpeedButton");
    auto* face = doc.Picture<TSeButtonObject>(speed, "Face", TRect(0, 0, 20, 20));
    TestStyle::Link(face->BitmapPressed(), TRect(20, 0, 40, 20), doc.Image);
    auto* tint = TestStyle::Add(speed, "Tint");
    // A Tint\Mask picture makes the button a TTintedStyleObject whose TintMask is the mask's
    // normal or pressed rectangle.
    auto* mask = doc.Picture<TSeButtonObject>(tint, "Mask", TRect(40, 0, 60, 20));
    TestStyle::Link(mask->BitmapPressed(), TRect(60, 0, 80, 20), doc.Image);
    auto* add = doc.Picture<TSeButtonObject>(doc.Style.Top("AddItemButton"), "Face", TRect(0, 20, 10, 30));
    TestStyle::Link(add->BitmapPressed(), TRect(10, 20, 30, 30), doc.Image);
    // Face30x on the same AddItemButton element adds a 30x source rectangle to the add button
    // parts.
    auto* add30 = doc.Picture<TSeButtonObject>(add->Parent(), "Face30x", TRect(0, 30, 30, 60));
    TestStyle::Link(add30->BitmapPressed(), TRect(30, 30, 90, 60), doc.Image);
    TSeStyleObject* deleteButton = doc.Style.Top("DeleteToolButton");
    auto* deleteText = TestStyle::Add<TSeTextObject>(deleteButton, "Text");
    deleteText->Font()->SetColor(clPurple);
    deleteText->FontPressed()->SetColor(clOlive);
    TestStyle::Add<TSeTextObject>(speed, "TextShadow")->Font()->SetColor(clGray);

    const auto root = ListView(doc);
    const TFmxObject& style = ListViewOf(root);
    // The speed button's face stands in for the list item button's and the delete button's.
    EXPECT_EQ(Part(style, "button").ClassName(), "TTintedStyleObject");
    EXPECT_EQ(Part(style, "button").GetBounds("TintMask"), BoxF(40, 0, 60, 20));
    EXPECT_EQ(Part(style, "buttonpressed").GetBounds("SourceRect"), BoxF(20, 0, 40, 20));
    EXPECT_EQ(Part(style, "buttonpressed").GetBounds("TintMask"), BoxF(60, 0, 80, 20));
    // The delete button uses the same face but without the tint, so it is a plain TStyleObject.
    EXPECT_EQ(Part(style, "deletebutton").ClassName(), "TStyleObject");
    EXPECT_EQ(Part(style, "deletebuttonpressed").GetBounds("SourceRect"), BoxF(20, 0, 40, 20));
    const TFmxObject& addPressed = Part(style, "additembuttonpressed");
    // The pressed add button is 20 wide from its (10, 20, 30, 30) rectangle, while the normal one
    // is 10 wide.
    EXPECT_EQ(addPressed.GetFloat("Width"), 20);
    EXPECT_EQ(addPressed.GetBounds("SourceRect30x"), BoxF(30, 30, 90, 60));
    EXPECT_EQ(Part(style, "additembutton").GetFloat("Width"), 10);
    // Only "ListItemDeleteButton\Text" gives the delete button's font; the colours have a second path.
    EXPECT_EQ(Part(style, "deletebuttonfont").GetFloat("Font.Size"), 16);
    // Normal and pressed delete text colours come from DeleteToolButton\Text's Font and
    // FontPressed.
    EXPECT_EQ(Part(style, "deletebuttontext").GetColor("Color"), 0xFF800080u);
    EXPECT_EQ(Part(style, "deletebuttontextpressed").GetColor("Color"), 0xFF808000u);
    EXPECT_EQ(Part(style, "buttontextshadow").GetColor("Color"), 0xFF808080u);
    // The SpeedButton's TextShadow colour is used for both the button and the delete button
    // shadows.
    EXPECT_EQ(Part(style, "deletebuttontextshadow").GetColor("Color"), 0xFF808080u);

    // A list item button face of another class ends the look-up.
    TestStyle::Add(doc.Style.Top("ListItemButton"), "Face");
    const auto without = ListView(doc);
    EXPECT_EQ(ListViewOf(without).FindStyleResource("button"), nullptr);
    EXPECT_EQ(ListViewOf(without).FindStyleResource("buttonpressed"), nullptr);
}

TEST(ListViewStyle, TouchAnimation)
{
    ListViewDoc doc;
    TSeStyleObject* animation = doc.Style.Top("TouchAnimation");
    // Picture without a class argument; its 10x10 rectangle gives TouchAnimationRect, and
    // bitmap20x gives the 20x variant.
    doc.Picture(animation, "bitmap", TRect(0, 0, 10, 10));
    doc.Picture(animation, "bitmap20x", TRect(0, 10, 20, 30));
    const auto root = ListView(doc);
    const TFmxObject& touch = Part(ListViewOf(root), "touchanimation");
    EXPECT_EQ(touch.ClassName(), "TActiveStyleObject");
    EXPECT_EQ(touch.GetBounds("TouchAnimationRect"), BoxF(0, 0, 10, 10));
    EXPECT_EQ(touch.GetBounds("TouchAnimationRect20x"), BoxF(0, 10, 20, 30));
    // With no 15x element, the 15x rectangle stays unset.
    EXPECT_FALSE(touch.IsSet("TouchAnimationRect15x"));
}

// WriteCheckBoxImages writes straight into the context's lines, so its output can sit inside
// another style's layout.
TEST(ListViewStyle, CheckBoxImagesInsideAnotherStyle)
{
    Doc doc;
    doc.Picture<TSeButtonObject>(doc.Style.Top("ListCheckBox"), "Checked", TRect(0, 0, 12, 12));
    TStringList lines;
    ExportContext context(doc.Source(), lines, false);
    WriteCheckBoxImages(context);
    const auto layout = ParseInside(QStringLiteral("TLayout"), lines.Items());
    ASSERT_NE(layout, nullptr);
    // Only the checked image is written, because the document has no unchecked element.
    EXPECT_EQ(Outline(*layout), QStringList {"TStyleObject:checkboxchecked"});
}
