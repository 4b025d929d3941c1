/*
 * Tests the calendar and expander styles that ExportFull writes for a whole document. Each case
 * builds a Doc for one target, adds only the fonts or top-level objects it studies, and exports.
 * It then finds parts by style name: calendarstyle, expanderstyle, expanderbuttonstyle, and the
 * helper styles calendarlabelstyle and transparentcirclebuttonstyle. The cases show several rules.
 * Cell and button sizes follow the static and list item fonts, with ties rounded to even. The
 * arrow buttons' lookups depend on which arrow and spin objects exist. Frame images come only from
 * picture elements.
 */
#include "StyleDocTestSupport.h"

#include "fmx-export/ExportContext.h"

using namespace standard2;

namespace {

// Returns null on a null root, so a failed export reaches ASSERT_NE instead of being dereferenced.
const TFmxObject* Calendar(const TFmxObject* root)
{
    return root ? root->FindStyleResource("calendarstyle") : nullptr;
}

// Also passes null through. It returns the object that FindByClass finds for "TLayout", which the
// tests use as the row of prev, today, next and the two popups.
const TFmxObject* TopRow(const TFmxObject* calendar)
{
    return calendar ? calendar->FindByClass("TLayout") : nullptr;
}

} // namespace

// On desktop targets the cell follows the static text font. On mobile targets it follows the list
// item font, where 9 points give 18 on Android and 21 on iOS. Fixed sizes appear only for the
// MODERN and METROPOLISUI cases.
TEST(CalendarStyles, CellSizesPerTargetWithTiesToEven)
{
    struct Case {
        const char* Target;
        int StaticSize, ItemSize;
        double Cell;
        int Margin; // of the desktop buttons' marks; 0 for mobile targets
        int FixedWidth, FixedHeight; // 0: none
    };
    const Case cases[] = {
        {"[MSWINDOWS][MODERN]", 9, 30, 21, 7, 222, 188},
        {"[METROPOLISUI]", 25, 30, 60, 19, 596, 500}, // 59.5 rounds to 60; 18.75 to 19
        {"[ANDROID]", 30, 9, 18, 0, 0, 0},
        {"[IOS]", 30, 9, 21, 0, 0, 0},
        {"[MSWINDOWS]", 10, 30, 24, 8, 0, 0},  // margin 7.5 rounds to 8
        {"[MACOS]", 6, 30, 14, 4, 0, 0},       // margin 4.5 rounds to 4
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.Target);
        Doc doc(t.Target);
        doc.Font(TSeStyleFont::ktfStaticTextNormal, t.StaticSize);
        doc.Font(TSeStyleFont::ktfListItemTextNormal, t.ItemSize);
        const auto root = ExportFull(doc.Source());
        const TFmxObject* calendar = Calendar(root.get());
        ASSERT_NE(calendar, nullptr);
        // FixedWidth and FixedHeight are checked as a pair; cases without them expect neither to
        // be set.
        EXPECT_EQ(calendar->IsSet("FixedWidth"), t.FixedWidth != 0);
        if (t.FixedWidth) {
            EXPECT_EQ(calendar->GetFloat("FixedWidth"), t.FixedWidth);
            EXPECT_EQ(calendar->GetFloat("FixedHeight"), t.FixedHeight);
        }
        const TFmxObject* top = TopRow(calendar);
        EXPECT_EQ(top->GetEnum("Align"), "MostTop");
        EXPECT_EQ(top->GetFloat("Height"), t.Cell);
        // The week header and the week-number column share the cell height with the top row.
        EXPECT_EQ(Part(calendar, {"week"})->GetFloat("ItemHeight"), t.Cell);
        EXPECT_EQ(Part(calendar, {"weeks"})->GetFloat("ItemHeight"), t.Cell);
        EXPECT_EQ(Outline(*top), QStringList({"TButton:prev", "TButton:today", "TButton:next", "TPopupBox:months",
                                              "TPopupBox:years"}));
        for (const char* name : {"prev", "today", "next"}) {
            const TFmxObject* button = Part(top, {name});
            EXPECT_EQ(button->GetFloat("Width"), t.Cell) << name;
            // Only desktop targets put a TPathLabel mark inside the buttons. Its margin is the
            // same on all four sides.
            EXPECT_EQ(button->ChildCount(), t.Margin ? 1 : 0) << name;
            if (t.Margin) {
                const TFmxObject& mark = button->Child(0);
                EXPECT_EQ(mark.ClassName(), "TPathLabel");
                EXPECT_EQ(Rect(mark, "Margins"), QStringLiteral("(%1,%1,%1,%1)").arg(t.Margin));
                EXPECT_EQ(mark.GetString("StyleLookup"), "calendarlabelstyle");
                EXPECT_EQ(button->GetString("StyleLookup"), "transparentcirclebuttonstyle");
            }
        }
        // The today button sits at x 30 in every case, whatever the cell size.
        EXPECT_EQ(Part(top, {"today"})->GetPosition("Position").X, 30);
        EXPECT_EQ(Part(calendar, {"days"})->GetInteger("Columns"), 7);
    }
}

// The calendar uses the arrow tool buttons only for the "[IOS][MACOS][ALTERNATE]" target. A left
// arrow whose params contain the bracketed "[NOTFORCALENDAR]" falls back to the spin or scroll bar
// button; the bare word does not count. Spin buttons are used only when they have the FMX speed
// button kind.
TEST(CalendarStyles, MobileArrowButtons)
{
    struct Case {
        const char* Target;
        const char* LeftParams; // nullptr: no arrow tool buttons
        bool SpinSpeedButtons; // the style has its own "SpinLeftButton" and "SpinRightButton"
        const char* Prev;
        const char* Next;
    };
    const Case cases[] = {
        {"[IOS][MACOS][ALTERNATE]", "", false, "arrowlefttoolbutton", "arrowrighttoolbutton"},
        {"[IOS][MACOS][ALTERNATE]", "[NOTFORCALENDAR]", false, "scrollbarleftbutton", "arrowrighttoolbutton"},
        {"[IOS][MACOS][ALTERNATE]", "notforcalendar", false, "arrowlefttoolbutton", "arrowrighttoolbutton"},
        {"[IOS][MACOS][ALTERNATE]", "[NOTFORCALENDAR]", true, "spinleftbutton", "arrowrighttoolbutton"},
        {"[IOS]", "", false, "scrollbarleftbutton", "scrollbarrightbutton"},
        {"[IOS]", "", true, "spinleftbutton", "spinrightbutton"},
        {"[ANDROID][MSWINDOWS][ALTERNATE]", nullptr, false, "scrollbarleftbutton", "scrollbarrightbutton"},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(testing::Message() << t.Target << " " << (t.LeftParams ? t.LeftParams : "none") << " "
                                        << t.SpinSpeedButtons);
        Doc doc(t.Target);
        // Adds both arrow tool buttons, but only the left one gets the params under test.
        if (t.LeftParams) {
            doc.Top("arrowlefttoolbutton", t.LeftParams);
            doc.Top("arrowrighttoolbutton");
        }
        if (t.SpinSpeedButtons)
            for (const char* name : {"SpinLeftButton", "SpinRightButton"})
                doc.Top(name)->SetKind(TSeKind::skFMXSpeedButton);
        const auto root = ExportFull(doc.Source());
        const TFmxObject* top = TopRow(Calendar(root.get()));
        ASSERT_NE(top, nullptr);
        // Without arrow tool buttons of its own the calendar looks up the spin box's buttons.
        EXPECT_EQ(Part(top, {"prev"})->GetString("StyleLookup"), t.Prev);
        EXPECT_EQ(Part(top, {"next"})->GetString("StyleLookup"), t.Next);
        EXPECT_EQ(Part(top, {"today"})->GetString("StyleLookup"), "calendartodaybtn");
        // These mobile arrow buttons carry no mark child.
        EXPECT_EQ(Part(top, {"prev"})->ChildCount(), 0);
    }
}

// The calendar's frame image comes from a picture named "Frame" under "Calendar". Otherwise it
// comes from the "bitmap" picture inside the ListBox's "Frame", at (5,5,9,9) and not the frame's
// own (1,1,2,2). A plain "Frame" under "Calendar" blocks that fallback and writes no image.
TEST(CalendarStyles, FrameImageOnlyFromABitmapElement)
{
    struct Case {
        bool CalendarFrame, ListFrame, PlainClass;
        const char* SourceRect; // nullptr: no image lines
    };
    for (const Case& t : {Case {true, true, false, "(0,0,5,5)"}, Case {false, true, false, "(5,5,9,9)"},
                          Case {false, false, false, nullptr}, Case {true, true, true, nullptr}}) {
        SCOPED_TRACE(testing::Message() << t.CalendarFrame << t.ListFrame << t.PlainClass);
        Doc doc;
        if (t.CalendarFrame) {
            if (t.PlainClass)
                TestStyle::Add(doc.Top("Calendar"), "Frame");
            else
                doc.Picture(doc.Top("Calendar"), "Frame", TRect(0, 0, 5, 5));
        }
        if (t.ListFrame)
            doc.Picture(doc.Picture(doc.Top("ListBox"), "Frame", TRect(1, 1, 2, 2)), "bitmap", TRect(5, 5, 9, 9));
        const auto root = ExportFull(doc.Source());
        const TFmxObject* calendar = Calendar(root.get());
        ASSERT_NE(calendar, nullptr);
        // The root class stays TStyleObject whether or not an image is written.
        EXPECT_EQ(calendar->ClassName(), "TStyleObject");
        EXPECT_EQ(calendar->IsSet("SourceLookup"), t.SourceRect != nullptr);
        if (t.SourceRect) {
            EXPECT_EQ(Rect(*calendar, "SourceRect"), t.SourceRect);
        }
        EXPECT_EQ(Outline(*calendar),
                  QStringList({"TLayout", "TGridLayout:week", "TGridLayout:weeks", "TListBox:days"}));
        // The styles after the calendar are still written.
        EXPECT_NE(root->FindStyleResource("calendarlabelstyle"), nullptr);
    }
}

TEST(CalendarStyles, LabelAndCircleButton)
{
    Doc doc("[IOS]");
    // A 13-point red list item font on iOS is written as size 13.
    doc.Font(TSeStyleFont::ktfListItemTextNormal, 13, clRed);
    const auto root = ExportFull(doc.Source());
    const TFmxObject* text = Part(root.get(), {"calendarlabelstyle", "text"});
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetFloat("Font.Size"), 13);
    EXPECT_EQ(text->GetColor("FontColor"), 0xFFFF0000u);
    // The transparent circle is an ellipse with a color animation followed by a float animation
    // that drives Parent.Opacity.
    const TFmxObject* circle = root->FindStyleResource("transparentcirclebuttonstyle");
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->ClassName(), "TEllipse");
    EXPECT_EQ(circle->GetColor("Fill.Color"), 0x00808080u);
    EXPECT_EQ(Outline(*circle), QStringList({"TColorAnimation", "TFloatAnimation"}));
    EXPECT_EQ(circle->Child(0).GetColor("StopValue"), 0xAF808080u);
    EXPECT_EQ(circle->Child(1).GetString("PropertyName"), "Parent.Opacity");
}

// Checks the expander rectangle and its caption. Without a "Panel", Windows gets radius 2. A Panel
// radius is kept only on the "[IOS][MACOS][ALTERNATE]" target, which is also the only mobile case
// with a stroke. A "TextShadow" under "Groupbox" turns the caption into a TStyleTextObject and
// moves its left margin from 2 to 6. Android uses 6 even without a shadow.
TEST(CalendarStyles, ExpanderRectangleAndCaption)
{
    struct Case {
        const char* Target;
        int Radius; // -1: no "Panel"
        bool Shadow;
        TSeTextAlign ShadowAlign;
        bool Stroke;
        double XRadius; // 0: no radius line
        double MarginLeft;
        double ShadowX;
    };
    const Case cases[] = {
        {"[MSWINDOWS]", -1, false, TSeTextAlign::taLeft, true, 2, 2, 0},
        {"[MSWINDOWS]", 0, false, TSeTextAlign::taLeft, true, 0, 2, 0},
        {"[ANDROID]", 3, false, TSeTextAlign::taLeft, false, 0, 6, 0},
        {"[IOS]", 3, false, TSeTextAlign::taLeft, false, 0, 2, 0},
        {"[IOS]", 3, true, TSeTextAlign::taBottomRight, false, 0, 6, 1},
        {"[IOS][MACOS][ALTERNATE]", 3, true, TSeTextAlign::taTopLeft, true, 3, 6, -1},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(testing::Message() << t.Target << " radius " << t.Radius << " shadow " << t.Shadow);
        Doc doc(t.Target);
        if (t.Radius >= 0)
            doc.Top("Panel")->SetCornerRadius(t.Radius);
        TSeStyleObject* group = doc.Top("CategoryPanelGroup");
        // With margins of 1 and 1, bottom-right alignment gives a shadow offset of (1,1) and
        // top-left gives (-1,-1).
        if (t.Shadow) {
            TSeStyleObject* shadow = TestStyle::Add(doc.Top("Groupbox"), "TextShadow");
            shadow->SetTextAlign(t.ShadowAlign);
            shadow->SetMarginLeft(1);
            shadow->SetMarginTop(1);
        }
        TSeStyleObject* text = TestStyle::Add(group, "Text");
        text->Font()->SetColor(clBlue);
        text->Font()->SetSize(15);
        const auto root = ExportFull(doc.Source());
        const TFmxObject* expander = root->FindStyleResource("expanderstyle");
        ASSERT_NE(expander, nullptr);
        ASSERT_EQ(expander->ChildCount(), 1);
        const TFmxObject& rectangle = expander->Child(0);
        EXPECT_EQ(rectangle.ClassName(), "TRectangle");
        EXPECT_EQ(rectangle.IsSet("Stroke.Color"), t.Stroke);
        EXPECT_EQ(rectangle.GetFloat("XRadius"), t.XRadius);
        EXPECT_EQ(rectangle.GetFloat("YRadius"), t.XRadius);
        const TFmxObject* header = Part(&rectangle, {"header"});
        ASSERT_NE(header, nullptr);
        EXPECT_EQ(Outline(*header),
                  QStringList({QStringLiteral("%1:text").arg(t.Shadow ? "TStyleTextObject" : "TText"),
                               "TExpanderButton:button", "TCheckBox:checkbox"}));
        const TFmxObject* caption = Part(header, {"text"});
        EXPECT_EQ(caption->GetBounds("Margins").Left, t.MarginLeft);
        EXPECT_EQ(caption->GetColor("FontColor"), 0xFF0000FFu);
        // A target counts as mobile here if it contains "[IOS]" or "[ANDROID]", so the ALTERNATE
        // target also expects 15 instead of 20.
        const bool mobile = QString(t.Target).contains("[IOS]") || QString(t.Target).contains("[ANDROID]");
        EXPECT_EQ(caption->GetFloat("Font.Size"), mobile ? 15 : 20);
        if (t.Shadow) {
            EXPECT_TRUE(caption->GetBoolean("ShadowVisible"));
            EXPECT_EQ(caption->GetPosition("Shadow.Offset").X, t.ShadowX);
            EXPECT_EQ(caption->GetPosition("Shadow.Offset").Y, t.ShadowX);
        }
    }
}

// Without a "Text" element under "CategoryPanelGroup", the caption takes the group box font. On
// Doc's default target its 9 points become 12.
TEST(CalendarStyles, ExpanderCaptionFallsBackToTheGroupBoxFont)
{
    Doc doc;
    doc.Font(TSeStyleFont::ktfGroupBoxTextNormal, 9, clRed);
    const auto root = ExportFull(doc.Source());
    const TFmxObject* caption = root->FindStyleResource("expanderstyle")->FindByClass("TText");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->GetColor("FontColor"), 0xFFFF0000u);
    EXPECT_EQ(caption->GetFloat("Font.Size"), 12);
}

// Button chevrons under "CategoryPanelGroup" become two backgrounds. The closed one is transparent
// and shown by IsExpanded=false, and the opened one is opaque and shown by IsExpanded=true. The
// closed size of 8 by 6 gives its rectangles, with hot placed just to the right.
TEST(CalendarStyles, ExpanderButtonFromTheChevrons)
{
    {
        Doc doc;
        TSeStyleObject* group = doc.Top("CategoryPanelGroup");
        doc.Button(group, "ChevronClosed", TRect(0, 0, 8, 6));
        doc.Button(group, "ChevronClosed15x", TRect(0, 6, 12, 15));
        doc.Button(group, "ChevronOpened", TRect(0, 20, 8, 26));
        const auto root = ExportFull(doc.Source());
        const TFmxObject* style = root->FindStyleResource("expanderbuttonstyle");
        ASSERT_NE(style, nullptr);
        ASSERT_EQ(Outline(*style), QStringList({"TButtonStyleObject:background", "TButtonStyleObject:background"}));
        const TFmxObject& closed = style->Child(0);
        EXPECT_EQ(closed.GetFloat("Opacity"), 0);
        EXPECT_EQ(closed.GetFloat("Width"), 8);
        EXPECT_EQ(closed.GetFloat("Height"), 6);
        // There is no focused link, so the focused rectangle repeats the normal one.
        EXPECT_EQ(Rect(closed, "FocusedRect"), "(0,0,8,6)");
        EXPECT_EQ(Rect(closed, "HotRect"), "(8,0,16,6)");
        // The 15x hot rectangle lies one 12-pixel width to the right of the 15x normal one.
        EXPECT_EQ(Rect(closed, "HotRect15x"), "(12,6,24,15)");
        EXPECT_FALSE(closed.IsSet("Opaque"));
        EXPECT_EQ(closed.Child(0).GetString("Trigger"), "IsExpanded=false");
        const TFmxObject& opened = style->Child(1);
        EXPECT_EQ(opened.GetFloat("Opacity"), 1);
        EXPECT_EQ(Rect(opened, "SourceRect"), "(0,20,8,26)");
        EXPECT_EQ(opened.Child(0).GetString("Trigger"), "IsExpanded=true");
    }
    // A closed chevron of another class writes no style; an opened one of another class only
    // loses its picture.
    Doc doc;
    TSeStyleObject* group = doc.Top("CategoryPanelGroup");
    // A closed chevron added as a plain picture stops the whole style from being written.
    doc.Picture(group, "ChevronClosed", TRect(0, 0, 8, 6));
    EXPECT_EQ(ExportFull(doc.Source())->FindStyleResource("expanderbuttonstyle"), nullptr);
    Doc other;
    TSeStyleObject* group2 = other.Top("CategoryPanelGroup");
    other.Button(group2, "ChevronClosed", TRect(0, 0, 8, 6));
    other.Picture(group2, "ChevronOpened", TRect(0, 0, 8, 6));
    // An opened chevron added as a plain picture leaves only the closed background.
    EXPECT_EQ(ExportFull(other.Source())->FindStyleResource("expanderbuttonstyle")->ChildCount(), 1);
}
