/*
 * Tests the menu and status bar styles of the full export. MenuDoc builds a named source with a
 * platform target, one image and the four menu fonts. Each test adds Statusbar, Menubar or
 * PopupMenu elements, and ExportFull produces the whole style tree, whose parts are found by style
 * name. The expectations trace each element's picture rectangles, margins and fonts into the
 * exported objects. They also check that an element of a class the exporter does not take either
 * drops a style or gives way to a drawn one.
 */
#include "ExportTestSupport.h"

namespace {

// Menu item fonts are red normal and lime selected; popup menu item fonts are navy normal and
// yellow selected. Tests compare against the Red, Lime and Navy constants.
struct MenuDoc {
    TestStyle Style;
    TseBitmap* Image;
    explicit MenuDoc(const char* target)
    {
        Style.Source.SetName("S");
        Style.Source.SetPlatformTarget(target);
        Image = Style.Image("menu.png");
        SetFont(Style.Source, TSeStyleFont::ktfMenuItemTextNormal, clRed);
        SetFont(Style.Source, TSeStyleFont::ktfMenuItemTextSelected, clLime);
        SetFont(Style.Source, TSeStyleFont::ktfPopupMenuItemTextNormal, clNavy);
        SetFont(Style.Source, TSeStyleFont::ktfPopupMenuItemTextSelected, clYellow);
    }
};

TEST(MenuStyles, StatusBarAndSizeGrip)
{
    MenuDoc doc("[MSWINDOWS]");
    TSeStyleObject* statusBar = doc.Style.Top("Statusbar");
    TestStyle::Picture(statusBar, "Frame", doc.Image, TRect(0, 0, 40, 22));
    TestStyle::Picture(statusBar, "Gripper", doc.Image, TRect(40, 0, 52, 12));
    const auto root = ExportFull(doc.Style.Source);
    const TFmxObject& bar = Part(*root, "statusbarstyle");
    EXPECT_EQ(bar.ClassName(), "TStyleObject");
    EXPECT_EQ(bar.GetFloat("FixedHeight"), 22); // no margins: both sizes fixed
    EXPECT_EQ(bar.GetBounds("SourceRect"), (TBoundsF {0, 0, 40, 22}));
    const TFmxObject& grip = Part(bar, "sizegrip");
    EXPECT_EQ(grip.ClassName(), "TSizeGrip");
    // The size grip placed in the bar is 20 wide, while the gripper image in sizegripstyle keeps
    // its own 12-pixel width.
    EXPECT_EQ(grip.GetFloat("Width"), 20);
    const TFmxObject& gripStyle = Part(*root, "sizegripstyle");
    EXPECT_EQ(Outline(gripStyle), QStringList {"TStyleObject"});
    EXPECT_EQ(gripStyle.Child(0).GetFloat("Width"), 12);
    EXPECT_EQ(gripStyle.Child(0).GetBounds("SourceRect"), (TBoundsF {40, 0, 52, 12}));
    EXPECT_FALSE(gripStyle.Child(0).IsSet("Opaque"));

    // Frame and Gripper added as plain objects rather than pictures produce neither the status bar
    // style nor the size grip style.
    MenuDoc wrong("[MSWINDOWS]");
    TSeStyleObject* plainBar = wrong.Style.Top("Statusbar");
    TestStyle::Add(plainBar, "Frame");
    TestStyle::Add(plainBar, "Gripper");
    const auto none = ExportFull(wrong.Style.Source);
    EXPECT_FALSE(Has(*none, "statusbarstyle"));
    EXPECT_FALSE(Has(*none, "sizegripstyle"));
}

TEST(MenuStyles, MenuBarsAndMenuView)
{
    MenuDoc doc("[MSWINDOWS]");
    TSeStyleObject* menuBar = doc.Style.Top("Menubar");
    TestStyle::Picture(menuBar, "Frame", doc.Image, TRect(0, 0, 10, 10));
    TestStyle::Picture(menuBar, "NCFrame", doc.Image, TRect(10, 0, 20, 10));
    TestStyle::Picture(doc.Style.Top("PopupMenu"), "Frame", doc.Image, TRect(20, 0, 30, 10));
    const auto root = ExportFull(doc.Style.Source);
    EXPECT_EQ(Part(*root, "menubarstyle").GetBounds("SourceRect"), (TBoundsF {0, 0, 10, 10}));
    // The main menu's content has margins of 1 on each side without any Content element.
    EXPECT_EQ(Part(Part(*root, "mainmenustyle"), "content").GetBounds("Margins"), (TBoundsF {1, 1, 1, 1}));
    const TFmxObject& view = Part(*root, "menuviewstyle");
    // The padding on the right and bottom is undone by the -8 margins of the frame object, so the
    // frame and its TShadowEffect reach into that padding.
    EXPECT_EQ(view.GetBounds("Padding"), (TBoundsF {0, 0, 8, 8}));
    EXPECT_EQ(Outline(view), QStringList({"TStyleObject", "TLayout:content"}));
    EXPECT_EQ(view.Child(0).GetBounds("Margins"), (TBoundsF {0, 0, -8, -8}));
    EXPECT_EQ(Outline(view.Child(0)), QStringList {"TShadowEffect"});
    // Without a PopupMenu\Content element, the content margins are 2 on every side.
    EXPECT_EQ(Part(view, "content").GetBounds("Margins"), (TBoundsF {2, 2, 2, 2}));

    TSeStyleObject* content = TestStyle::Add(doc.Style.Source.GetObjectByName("PopupMenu"), "Content");
    content->SetMarginLeft(3);
    content->SetMarginBottom(5);
    const auto withContent = ExportFull(doc.Style.Source);
    // Once Content exists, its margins are used as they stand: left 3 and bottom 5, with the sides
    // it leaves unset at 0 rather than 2.
    EXPECT_EQ(Part(Part(*withContent, "menuviewstyle"), "content").GetBounds("Margins"), (TBoundsF {3, 0, 0, 5}));
}

// For an active Item, both the selection and hover backgrounds use the active rectangle. For a
// button Item, the selected one uses (40, 0, 60, 10) and the hover one (20, 0, 40, 10). A plain
// picture gives no menubaritemstyle at all.
TEST(MenuStyles, MenuBarItemByTheItemsClass)
{
    MenuDoc active("[MSWINDOWS]");
    TestStyle::ActivePicture(active.Style.Top("Menubar"), "Item", active.Image, TRect(0, 0, 20, 10));
    MenuDoc button("[MSWINDOWS]");
    TestStyle::ButtonPicture(button.Style.Top("Menubar"), "Item", button.Image, TRect(0, 0, 20, 10));
    MenuDoc plain("[MSWINDOWS]");
    TestStyle::Picture(plain.Style.Top("Menubar"), "Item", plain.Image, TRect(0, 0, 5, 5));

    struct Case {
        MenuDoc* Doc;
        TBoundsF Selection, Hover;
    };
    for (const Case& t : {Case {&active, {20, 0, 40, 10}, {20, 0, 40, 10}}, Case {&button, {40, 0, 60, 10}, {20, 0, 40, 10}}}) {
        const auto root = ExportFull(t.Doc->Style.Source);
        const TFmxObject& item = Part(*root, "menubaritemstyle");
        EXPECT_EQ(Outline(item), QStringList({"TStyleObject", "TStyleObject:background", "TLayout:glyph", "TText:text",
                                              "TText:shortcut", "TLayout:submark"}));
        EXPECT_EQ(item.Child(0).GetBounds("SourceRect"), t.Selection);
        EXPECT_EQ(item.Child(0).Child(0).GetString("Trigger"), "IsSelected=true");
        EXPECT_EQ(item.Child(1).GetBounds("SourceRect"), t.Hover);
        EXPECT_EQ(item.Child(1).Child(0).GetString("Trigger"), "IsMouseOver=true;");
        const TFmxObject& glyph = Part(item, "glyph");
        EXPECT_EQ(Outline(glyph), QStringList({"TLayout:checkmark", "TGlyph:glyphstyle", "TImage:bitmap"}));
        const TFmxObject& check = Part(glyph, "checkmark").Child(0);
        EXPECT_EQ(check.GetBinary("Data.Path").size(), 4 + 7 * 12);
        // The check mark path is filled with the normal menu item colour.
        EXPECT_EQ(check.GetColor("Fill.Color"), Red);
        const TFmxObject& text = Part(item, "text");
        EXPECT_EQ(text.GetColor("FontColor"), Red);
        // The text's colour animation runs to the selected menu item colour.
        EXPECT_EQ(text.Child(0).GetColor("StopValue"), Lime);
        EXPECT_EQ(text.Child(1).GetString("Trigger"), "IsMouseOver=true;IsSelected=false");
        const TFmxObject& mark = Part(item, "submark").Child(0);
        EXPECT_EQ(mark.GetBinary("Data.Path").size(), 4 + 4 * 12);
    }
    EXPECT_FALSE(Has(*ExportFull(plain.Style.Source), "menubaritemstyle"));
}

TEST(MenuStyles, PopupMenuItemPerPlatform)
{
    struct Case {
        const char* Target;
        const char* ColumnAlign;
        double ColumnWidth;
        bool CheckFrame;
        bool ImageInColumn;
    };
    // An empty target gives the same result as [MSWINDOWS]; [MODERN] and [WINDOWS11] drop only the
    // check frame, and [MACOS] also moves the image out of the glyph column.
    const Case cases[] = {
        {"[MACOS]", "MostLeft", 20, false, false},
        {"[MSWINDOWS]", "Left", 25, true, true},
        {"", "Left", 25, true, true},
        {"[MSWINDOWS][MODERN]", "Left", 25, false, true},
        {"[MSWINDOWS][WINDOWS11]", "Left", 25, false, true},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.Target);
        MenuDoc doc(t.Target);
        TSeStyleObject* popup = doc.Style.Top("PopupMenu");
        TestStyle::ActivePicture(popup, "Item", doc.Image, TRect(0, 0, 20, 10));
        TSeActiveBitmap* item20 = TestStyle::ActivePicture(popup, "Item20x", doc.Image, TRect(0, 30, 20, 40));
        // The left margin of 6 on Item20x comes out as BitmapMargins20x on both background
        // children.
        item20->SetMarginLeft(6);
        const auto root = ExportFull(doc.Style.Source);
        const TFmxObject& item = Part(*root, "menuitemstyle");
        for (int i : {0, 1}) {
            EXPECT_EQ(item.Child(i).GetBounds("SourceRect"), (TBoundsF {20, 0, 40, 10}));
            EXPECT_EQ(item.Child(i).GetBounds("SourceRect20x"), (TBoundsF {20, 30, 40, 40}));
            EXPECT_EQ(item.Child(i).GetBounds("BitmapMargins20x"), (TBoundsF {6, 0, 0, 0}));
        }
        // The second background is the hover one.
        EXPECT_EQ(item.Child(1).Child(0).GetString("Trigger"), "IsMouseOver=true");
        const TFmxObject& column = Part(item, "glyph");
        EXPECT_EQ(column.GetEnum("Align"), t.ColumnAlign);
        EXPECT_EQ(column.GetFloat("Width"), t.ColumnWidth);
        const TFmxObject& checkmark = Part(column, "checkmark");
        EXPECT_EQ(checkmark.FindStyleResource("checkbackground") != nullptr, t.CheckFrame);
        // The check mark in the popup menu is filled with the normal popup item colour.
        EXPECT_EQ(Part(checkmark, "checkmarkstyle").GetColor("Fill.Color"), Navy);
        EXPECT_EQ(column.FindStyleResource("bitmap") != nullptr, t.ImageInColumn);
        const TFmxObject& holder = t.ImageInColumn ? column : item;
        const QStringList outline = Outline(holder);
        EXPECT_EQ(outline.indexOf("TImage:bitmap") + 1, outline.indexOf("TGlyph:glyphstyle")); // the image, then the glyph
        // glyphstyle is a direct part of the item exactly when the image is not in the column.
        EXPECT_EQ(item.FindStyleResource("glyphstyle") != nullptr, !t.ImageInColumn);
        const TFmxObject& shortcut = Part(item, "shortcut");
        EXPECT_EQ(shortcut.ChildCount(), 2);
        EXPECT_EQ(Part(item, "submark").Child(0).ChildCount(), 2);
    }
}

TEST(MenuStyles, SeparatorFromItsImageElseADrawnLine)
{
    MenuDoc line("[MSWINDOWS]");
    // Spelled Popupmenu here, and the element is still found. Without a Separator picture, the
    // style is a TLine in the popup item colour, 1 high.
    line.Style.Top("Popupmenu");
    const auto drawn = ExportFull(line.Style.Source);
    const TFmxObject& fallback = Part(*drawn, "menuseparatorstyle");
    EXPECT_EQ(Outline(fallback), QStringList {"TLine"});
    EXPECT_EQ(fallback.Child(0).GetColor("Stroke.Color"), Navy);
    EXPECT_EQ(fallback.Child(0).GetFloat("Height"), 1);

    MenuDoc image("[MSWINDOWS]");
    TestStyle::Picture(image.Style.Top("Popupmenu"), "Separator", image.Image, TRect(0, 0, 30, 3));
    const auto pictured = ExportFull(image.Style.Source);
    const TFmxObject& separator = Part(*pictured, "menuseparatorstyle");
    EXPECT_EQ(Outline(separator), QStringList {"TStyleObject"});
    // A Separator picture gives a TStyleObject as high as the picture (3) and centred vertically.
    EXPECT_EQ(separator.Child(0).GetFloat("Height"), 3);
    EXPECT_EQ(separator.Child(0).GetEnum("Align"), "VertCenter");
}

} // namespace
