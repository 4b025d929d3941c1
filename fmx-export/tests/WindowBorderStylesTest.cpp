/*
 * Checks the window border styles: the normal form frame, its system button styles, the tool
 * window and the mac border. Each is built as an element tree under Form, ToolWindow or MacTitle
 * in memory and run through ExportFull. SystemButton makes a button whose pictures run left to
 * right as inactive, active, hot and pressed, each as wide as the button. FormDoc builds a full
 * Form\Image with borders, a title, its caption and the button bar, which tests then change. Parts
 * are found by style name and then by paths of child names.
 */
#include "StyleDocTestSupport.h"

using namespace standard2;

namespace {

// A system button whose active, hot and pressed images lie right of its inactive one.
TSeSystemButton* SystemButton(Doc& doc, TSeStyleObject* owner, const QString& name, int top, int width = 10)
{
    auto* b = doc.Active<TSeSystemButton>(owner, name, TRect(0, top, width, top + 10));
    b->SetWidth(width);
    // Worked for width 10 at top 100: inactive (0,100,10,110), active (10,100,20,110) as the
    // export reads it, hot (20,100,30,110) and pressed (30,100,40,110).
    TestStyle::Link(b->BitmapHot(), TRect(2 * width, top, 3 * width, top + 10), doc.Image);
    TestStyle::Link(b->BitmapPressed(), TRect(3 * width, top, 4 * width, top + 10), doc.Image);
    return b;
}

// "Form\Image" with borders, a title with paddings, icon, the four buttons and the title text.
struct FormDoc : Doc {
    TSeStyleObject* Image;
    TSeActiveBitmap* Title;
    // Stays null when caption is false, because the constructor returns before building the
    // caption and buttons.
    TSeStyleObject* Bar = nullptr;

    explicit FormDoc(const char* target = "", bool caption = true) : Doc(target)
    {
        Image = TestStyle::Add(Top("Form"), "Image");
        // Border sizes 4, 5 and 6 become the left and right widths and the bottom height; each
        // active copy lies right of its picture, so LeftBorder's is (4,0,8,30).
        Active(Image, "LeftBorder", TRect(0, 0, 4, 30))->SetWidth(4);
        Active(Image, "RightBorder", TRect(0, 30, 4, 60))->SetWidth(5);
        Active(Image, "BottomBorder", TRect(0, 60, 30, 64))->SetHeight(6);
        Title = Active(Image, "Title", TRect(0, 64, 30, 90));
        Title->SetHeight(26);
        // TitleTop 3 and TitleRight 7, with CaptionLeft 8 below, make the caption container's
        // padding (8,3,7,0).
        TestStyle::Add(Title, "TitleTop")->SetHeight(3);
        TestStyle::Add(Title, "TitleRight")->SetWidth(7);
        if (!caption)
            return;
        TSeStyleObject* c = TestStyle::Add(Title, "Caption");
        TestStyle::Add(c, "CaptionLeft")->SetWidth(8);
        TSeStyleObject* icon = TestStyle::Add(c, "btnSysMenu");
        icon->SetMarginLeft(1);
        icon->SetWidth(16);
        Bar = TestStyle::Add(Title, "sysButtons");
        Bar->SetHeight(20);
        for (const auto& [name, top] : {std::pair {"btnClose", 100}, std::pair {"btnMax", 110}, std::pair {"btnMin", 130}})
            SystemButton(*this, Bar, name, top);
        TestStyle::Add(Bar, "btnRes"); // not a system button
        TSeStyleObject* text = TestStyle::Add(Bar, "CaptionTitle");
        // Text margins top 2 and left 3 become the title's Margins (3,2,0,0), and taLeft becomes
        // Leading.
        text->SetTextMarginTop(2);
        text->SetTextMarginLeft(3);
        text->SetTextAlign(TSeTextAlign::taLeft);
    }
};

} // namespace

// The full frame holds mask, borders, caption container and client in that order, and a button
// style is written for each system button.
TEST(WindowBorderStyles, NormalWindowFrame)
{
    FormDoc doc("[DEFINEFONTS]");
    doc.Bar->SetAlign(TSeAlign::saClient);
    doc.Font(TSeStyleFont::ktfCaptionTextNormal, 9, clRed, fsBold | fsItalic);
    doc.Font(TSeStyleFont::ktfCaptionTextInactive, 9, clGray);
    // A Mask picture on Form gives a hidden mask object as the first child.
    doc.Picture(doc.Image->Parent(), "Mask", TRect(0, 0, 2, 2));
    const auto root = ExportFull(doc.Source());
    const TFmxObject* style = Style(root, "windowborderstyle");
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(Outline(*style),
              QStringList({"TStyleObject:mask", "TActiveStyleObject:left", "TActiveStyleObject:right",
                           "TActiveStyleObject:bottom", "TActiveStyleObject:caption-container", "TLayout:client"}));
    EXPECT_EQ(Part(style, {"left"})->GetFloat("Width"), 4);
    EXPECT_EQ(Part(style, {"right"})->GetFloat("Width"), 5);
    EXPECT_EQ(Part(style, {"bottom"})->GetFloat("Height"), 6);
    EXPECT_EQ(Part(style, {"left"})->GetEnum("ActiveTrigger"), "Active");
    EXPECT_EQ(Rect(*Part(style, {"left"}), "ActiveRect"), "(4,0,8,30)");
    EXPECT_FALSE(Part(style, {"mask"})->GetBoolean("Visible"));

    const TFmxObject* container = Part(style, {"caption-container"});
    EXPECT_EQ(container->GetFloat("Height"), 26);
    const TBoundsF padding = container->GetBounds("Padding");
    EXPECT_EQ(RectText(padding), "(8,3,7,0)");
    EXPECT_EQ(Outline(*container), QStringList({"TLayout:caption", "TLayout:icon", "TLayout:sysbtns"}));
    EXPECT_EQ(Rect(*Part(container, {"icon"}), "Margins"), "(1,0,0,0)");

    const TFmxObject* bar = Part(container, {"sysbtns"});
    EXPECT_EQ(bar->GetEnum("Align"), "Client");
    EXPECT_EQ(Outline(*bar), QStringList({"TSpeedButton:close", "TSpeedButton:max", "TSpeedButton:min",
                                          "TActiveStyleTextObject:title"}));
    // The buttons are placed at X 1000, 900 and 800 in bar order.
    EXPECT_EQ(Part(bar, {"close"})->GetPosition("Position").X, 1000);
    EXPECT_EQ(Part(bar, {"max"})->GetPosition("Position").X, 900);
    EXPECT_EQ(Part(bar, {"min"})->GetPosition("Position").X, 800);
    EXPECT_EQ(Part(bar, {"min"})->GetString("StyleLookup"), "minbtnstyle");
    const TFmxObject* title = Part(bar, {"title"});
    // Color comes from the gray inactive caption font and ActiveColor from the red normal one.
    EXPECT_EQ(title->GetColor("Color"), 0xFF808080u);
    EXPECT_EQ(title->GetColor("ActiveColor"), 0xFFFF0000u);
    EXPECT_EQ(title->GetSet("Font.Style"), QStringList({"fsBold", "fsItalic"}));
    EXPECT_EQ(title->GetString("Font.Family"), "Tahoma");
    // Size 9 is written as 12.
    EXPECT_EQ(title->GetFloat("Font.Size"), 12);
    EXPECT_EQ(title->GetEnum("HorzTextAlign"), "Leading");
    EXPECT_EQ(Rect(*title, "Margins"), "(3,2,0,0)");

    // The button styles follow, except the one whose element is no system button.
    for (const char* name : {"minbtnstyle", "maxbtnstyle", "closebtnstyle"})
        EXPECT_NE(Style(root, name), nullptr) << name;
    // btnRes is a plain element, so no resbtnstyle is written.
    EXPECT_EQ(Style(root, "resbtnstyle"), nullptr);
}

// The close style's 1.0x rectangles come from the Title bar's button and its 20x ones from the
// button under Title20x; the active picture supplies both SourceRect and FocusedRect.
TEST(WindowBorderStyles, ButtonRectanglesFromActiveAndInactiveImages)
{
    FormDoc doc;
    // Only a 2.0x title bar; its close button, and a minimise button of another class.
    TSeStyleObject* title20 = doc.Active(doc.Image, "Title20x", TRect(0, 0, 1, 1));
    TSeStyleObject* bar20 = TestStyle::Add(title20, "sysButtons");
    SystemButton(doc, bar20, "btnClose", 200, 20);
    // This btnMin is a plain picture, not a system button, so the min style gets no 20x
    // rectangles.
    doc.Picture(bar20, "btnMin", TRect(0, 0, 1, 1));
    const auto root = ExportFull(doc.Source());
    const TFmxObject* close = Part(Style(root, "closebtnstyle"), {"background"});
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->ClassName(), "TSystemButtonObject");
    EXPECT_EQ(Rect(*close, "SourceRect"), "(10,100,20,110)");   // active
    EXPECT_EQ(Rect(*close, "FocusedRect"), "(10,100,20,110)");  // active
    EXPECT_EQ(Rect(*close, "InActiveRect"), "(0,100,10,110)");  // normal
    EXPECT_EQ(Rect(*close, "HotRect"), "(20,100,30,110)");
    EXPECT_EQ(Rect(*close, "PressedRect"), "(30,100,40,110)");
    // The 2.0x button is 20 wide at top 200, so inactive is (0,200,20,210) and active is
    // (20,200,40,210).
    EXPECT_EQ(Rect(*close, "SourceRect20x"), "(20,200,40,210)");
    EXPECT_EQ(Rect(*close, "InActiveRect20x"), "(0,200,20,210)");
    EXPECT_FALSE(close->IsSet("SourceRect15x"));
    EXPECT_FALSE(close->IsSet("BitmapMargins20x"));
    const TFmxObject* min = Part(Style(root, "minbtnstyle"), {"background"});
    ASSERT_NE(min, nullptr);
    EXPECT_FALSE(min->IsSet("SourceRect20x"));
}

// Font.Style is written only when the caption font is bold, italic or both; no style, or any other
// flag such as underline even beside bold, leaves it unset.
TEST(WindowBorderStyles, TitleStyleLineOnlyForBoldAndItalic)
{
    struct Case {
        TFontStyles Style;
        QStringList Expected;
        bool Set;
    };
    for (const Case& t : {Case {fsBold, {"fsBold"}, true}, Case {fsItalic, {"fsItalic"}, true},
                          Case {fsBold | fsItalic, {"fsBold", "fsItalic"}, true}, Case {0, {}, false},
                          Case {fsBold | fsUnderline, {}, false}}) {
        SCOPED_TRACE(t.Expected.join(',').toStdString());
        FormDoc doc("[DEFINEFONTSTYLES]");
        doc.Font(TSeStyleFont::ktfCaptionTextNormal, 9, clRed, t.Style);
        const auto root = ExportFull(doc.Source());
        const TFmxObject* title = Part(Style(root, "windowborderstyle"), {"caption-container", "sysbtns", "title"});
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->IsSet("Font.Style"), t.Set);
        EXPECT_EQ(title->GetSet("Font.Style"), t.Expected);
    }
}

TEST(WindowBorderStyles, FramesWithoutParts)
{
    // A title without "Caption": the container with its caption area, then the client area.
    {
        // With caption false the title has no Caption or sysButtons, so no close button style is
        // written.
        FormDoc doc("", false);
        const auto root = ExportFull(doc.Source());
        const TFmxObject* style = Style(root, "windowborderstyle");
        ASSERT_NE(style, nullptr);
        EXPECT_EQ(Outline(*Part(style, {"caption-container"})), QStringList {"TLayout:caption"});
        EXPECT_NE(Part(style, {"client"}), nullptr);
        EXPECT_EQ(Style(root, "closebtnstyle"), nullptr);
    }
    // Without a left border none of the five styles; a plain bitmap title: no caption bar.
    {
        Doc doc;
        TSeStyleObject* image = TestStyle::Add(doc.Top("Form"), "Image");
        // Title is a plain element here, and there is no LeftBorder yet.
        SystemButton(doc, TestStyle::Add(TestStyle::Add(image, "Title"), "sysButtons"), "btnClose", 0);
        EXPECT_EQ(Style(ExportFull(doc.Source()), "windowborderstyle"), nullptr);
        EXPECT_EQ(Style(ExportFull(doc.Source()), "closebtnstyle"), nullptr);
        TestStyle::Add(image, "LeftBorder"); // any class gates the frame, but draws no border
        const auto root = ExportFull(doc.Source());
        // Once LeftBorder exists, the frame holds only the client area and closebtnstyle is
        // written too.
        EXPECT_EQ(Outline(*Style(root, "windowborderstyle")), QStringList {"TLayout:client"});
        EXPECT_NE(Style(root, "closebtnstyle"), nullptr);
    }
}

// The caption text takes the small caption font's size and the normal caption font's colour, and
// the buttons look up the tool variants. The mac border takes its height from the MacTitle image.
TEST(WindowBorderStyles, ToolWindowAndMacBorder)
{
    Doc doc("[MSWINDOWS]");
    doc.Font(TSeStyleFont::ktfSmCaptionTextNormal, 6);
    doc.Font(TSeStyleFont::ktfCaptionTextNormal, 9, clRed);
    TSeStyleObject* image = TestStyle::Add(doc.Top("ToolWindow"), "Image");
    doc.Active(image, "LeftBorder", TRect(0, 0, 4, 30));
    TSeActiveBitmap* title = doc.Active(image, "Title", TRect(0, 64, 30, 90));
    TSeStyleObject* caption = TestStyle::Add(title, "Caption");
    TestStyle::Add(caption, "CaptionRight")->SetWidth(9);
    TSeStyleObject* titleCaption = TestStyle::Add(title, "TitleCaption");
    // TitleLeft under TitleCaption gives the container its left padding of 5.
    TestStyle::Add(titleCaption, "TitleLeft")->SetWidth(5);
    TSeStyleObject* bar = TestStyle::Add(titleCaption, "sysButtons");
    // saLeft leaves Align unset on the exported bar.
    bar->SetAlign(TSeAlign::saLeft);
    SystemButton(doc, bar, "btnClose", 100);
    // A Caption text element inside the bar supplies the title, and taRight becomes Trailing.
    TestStyle::Add(bar, "Caption")->SetTextAlign(TSeTextAlign::taRight);
    doc.Active(doc.Top("MacTitle"), "Image", TRect(0, 0, 30, 22));
    const auto root = ExportFull(doc.Source());
    const TFmxObject* style = Style(root, "toolwindowstyle");
    ASSERT_NE(style, nullptr);
    const TFmxObject* container = Part(style, {"caption-container"});
    EXPECT_TRUE(container->GetBoolean("HitTest"));
    EXPECT_EQ(container->GetBounds("Padding").Left, 5);
    const TFmxObject* buttons = Part(container, {"sysbtns"});
    EXPECT_FALSE(buttons->IsSet("Align"));
    EXPECT_EQ(Outline(*buttons),
              QStringList({"TSpeedButton:close", "TActiveStyleTextObject:title", "TLayout:right"}));
    EXPECT_EQ(Part(buttons, {"close"})->GetString("StyleLookup"), "toolclosebtnstyle");
    const TFmxObject* text = Part(buttons, {"title"});
    EXPECT_EQ(text->GetFloat("Font.Size"), 8); // the small caption font
    EXPECT_EQ(text->GetColor("ActiveColor"), 0xFFFF0000u); // the caption colour
    EXPECT_EQ(text->GetEnum("HorzTextAlign"), "Trailing");
    EXPECT_NE(Style(root, "toolclosebtnstyle"), nullptr);
    // There is no Form element here, so no closebtnstyle.
    EXPECT_EQ(Style(root, "closebtnstyle"), nullptr);

    const TFmxObject* macStyle = Style(root, "macborderstyle");
    ASSERT_NE(macStyle, nullptr);
    EXPECT_EQ(Outline(*macStyle), QStringList({"TActiveStyleObject", "TLayout:client"}));
    // The active MacTitle picture is 22 high, so the caption child is 22 high.
    EXPECT_EQ(macStyle->Child(0).GetFloat("Height"), 22);
    EXPECT_EQ(Part(&macStyle->Child(0), {"title"})->GetEnum("HorzTextAlign"), "Center");

    // A mac title that is a plain bitmap element: only the client area.
    Doc plain;
    plain.Picture(plain.Top("MacTitle"), "Image", TRect(0, 0, 30, 22));
    EXPECT_EQ(Outline(*Style(ExportFull(plain.Source()), "macborderstyle")), QStringList {"TLayout:client"});
}
