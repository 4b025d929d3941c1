/*
 * Checks the export of the popover and multi-view styles. Each helper runs AddPopoverStyle or
 * AddMultiViewStyles through ExportWith and gets back a root object, which the tests walk with
 * Part, ChildrenOf and Outline. Cases vary which style objects exist: Popover or PopupMenu frames,
 * shadow, tint, content, arrows, and the DropPanel frame and line. They check shadow values,
 * paddings, arrow margins and fill colours, including text that must not be taken as a number or
 * colour.
 */
#include "StyleDocTestSupport.h"

#include "fmx-export/PopoverStyles.h"

using namespace controlstyles;

namespace {

std::unique_ptr<TFmxObject> Popover(Doc& doc)
{
    // Each call exports afresh from the document's current source, so a test can add objects and
    // export again.
    return ExportWith(doc.Source(), false, [](ExportContext& c) { AddPopoverStyle(c); });
}

std::unique_ptr<TFmxObject> MultiView(Doc& doc)
{
    return ExportWith(doc.Source(), false, [](ExportContext& c) { AddMultiViewStyles(c); });
}

// Returns the first TShadowEffect under popoverstyle\\bg, or nullptr when there is none.
const TFmxObject* Shadow(const TFmxObject& root)
{
    const TFmxObject& bg = Part(Part(root, "popoverstyle"), "bg");
    const auto shadows = ChildrenOf(bg, "TShadowEffect");
    return shadows.empty() ? nullptr : shadows.front();
}

} // namespace

TEST(PopoverStyles, NothingWithoutAPictureFrame)
{
    Doc doc;
    // An empty document exports no children.
    EXPECT_EQ(Popover(doc)->ChildCount(), 0);
    TestStyle::Add(doc.Style.Top("Popover"), "Frame"); // not a picture: the popup menu's is not tried
    doc.Picture(doc.Style.Top("PopupMenu"), "Frame", TRect(0, 0, 30, 30));
    EXPECT_EQ(Popover(doc)->ChildCount(), 0);
}

TEST(PopoverStyles, ShadowCases)
{
    struct Case {
        const char* Name;
        const char* Target;
        // PopoverFrame puts the Frame picture on Popover rather than PopupMenu, ShadowObject adds
        // a red Shadow child, Shadow says whether an effect is expected, and Direction gives its
        // angle.
        bool PopoverFrame, ShadowObject;
        bool Shadow;
        double Direction;
    };
    // A Popover frame gets a shadow only with a Shadow object, at direction 90. A PopupMenu frame
    // gets one without any Shadow object, at 45 on desktop and 90 on iOS and Android. Distance 4,
    // softness 0.2 and opacity 0.4 are the same in each case here.
    const Case cases[] = {
        {"shadow object", "[MSWINDOWS]", true, true, true, 90},
        {"popup menu frame, desktop", "[MSWINDOWS]", false, false, true, 45},
        {"popup menu frame, iOS", "[IOS]", false, false, true, 90},
        {"popup menu frame, Android", "[ANDROID]", false, false, true, 90},
        {"popover frame without a shadow", "[MSWINDOWS]", true, false, false, 0},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.Name);
        Doc doc(t.Target);
        TSeStyleObject* popover = doc.Style.Top("Popover");
        doc.Picture(t.PopoverFrame ? popover : doc.Style.Top("PopupMenu"), "Frame", TRect(0, 0, 30, 30));
        if (t.ShadowObject)
            TestStyle::Add(popover, "Shadow")->SetColor(clRed);
        const auto root = Popover(doc);
        ASSERT_NE(root, nullptr);
        const TFmxObject* shadow = Shadow(*root);
        // This is an ASSERT because the checks below dereference shadow.
        ASSERT_EQ(shadow != nullptr, t.Shadow);
        if (!shadow)
            continue;
        EXPECT_EQ(shadow->GetFloat("Direction"), t.Direction);
        EXPECT_EQ(shadow->GetFloat("Distance"), 4);
        EXPECT_FLOAT_EQ(shadow->GetFloat("Softness"), 0.2f);
        EXPECT_FLOAT_EQ(shadow->GetFloat("Opacity"), 0.4f);
        // ShadowColor is opaque red from the Shadow object, otherwise opaque black.
        EXPECT_EQ(shadow->GetColor("ShadowColor"), t.ShadowObject ? 0xFFFF0000u : 0xFF000000u);
    }
}

TEST(PopoverStyles, ShadowValuesOnlyFromNumbers)
{
    Doc doc;
    TSeStyleObject* popover = doc.Style.Top("Popover");
    doc.Picture(popover, "Frame", TRect(0, 0, 30, 30));
    TSeStyleObject* shadow = TestStyle::Add(popover, "Shadow");
    // Shadow's children carry the values as Params; blanks around a number are trimmed and a
    // negative distance is kept.
    TestStyle::Add(shadow, "Softness", " 0.5 ");
    TestStyle::Add(shadow, "Distance", "-3");
    // Text that would end the object early or break the line is not a number: the default.
    TestStyle::Add(shadow, "Direction", "1\r\nend\r\nobject TLayout");
    // A trailing quote means the opacity text is not a number, so the default 0.4 is used.
    TestStyle::Add(shadow, "Opacity", "0.7'");
    TStringList lines;
    ExportContext context(doc.Source(), lines, false);
    // The raw exported text is checked first: the line breaks in Direction must not produce an
    // object TLayout line followed by end.
    AddPopoverStyle(context);
    EXPECT_FALSE(lines.Items().join('\n').contains(QStringLiteral("object TLayout\nend")));
    // The parsed result must have exactly one child, so no extra object came out of the Direction
    // text.
    const auto root = Popover(doc);
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->ChildCount(), 1);
    const TFmxObject* effect = Shadow(*root);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->GetFloat("Softness"), 0.5);
    EXPECT_EQ(effect->GetFloat("Distance"), -3);
    // Direction falls back to 90, the Popover shadow default.
    EXPECT_EQ(effect->GetFloat("Direction"), 90);
    EXPECT_FLOAT_EQ(effect->GetFloat("Opacity"), 0.4f);
}

TEST(PopoverStyles, BackgroundInsetsAndArrows)
{
    Doc doc;
    TSeStyleObject* popover = doc.Style.Top("Popover");
    doc.Picture(popover, "Frame", TRect(0, 0, 30, 30));
    // A Tint child makes bg a TTintedStyleObject.
    TestStyle::Add(popover, "Tint");
    TSeStyleObject* content = TestStyle::Add(popover, "Content");
    // Content's left margin becomes bg's padding (7 on the left, 0 elsewhere), and Content becomes
    // the content layout inside bg.
    content->SetMarginLeft(7);
    TseBitmap* arrows = doc.Style.Image("arrows.png");
    for (const char* name : {"TopArrow", "LeftArrow", "BottomArrow"}) {
        auto* arrow = TestStyle::Add<TSeBitmapObject>(popover, name);
        // Each arrow links a 12x6 picture from a second image, so arrow parts look up Sarrows.png
        // while bg uses Simg.png.
        TestStyle::Link(arrow->Bitmap(), TRect(0, 0, 12, 6), arrows);
    }
    TestStyle::Add(popover, "RightArrow"); // not a picture: left out
    TestStyle::Add(popover, "LeftArrowTint");
    // ArrowMargins' margins become margins on the arrow containers. Top 3 becomes a bottom margin
    // of -3 on the top arrow, and left -2 becomes a right margin of 2 on the left arrow. The
    // bottom arrow gets none.
    TSeStyleObject* margins = TestStyle::Add(popover, "ArrowMargins");
    margins->SetMarginTop(3);
    margins->SetMarginLeft(-2);

    const auto root = Popover(doc);
    ASSERT_NE(root, nullptr);
    const TFmxObject& style = Part(*root, "popoverstyle");
    EXPECT_EQ(Outline(style), QStringList({"TTintedStyleObject:bg", "TLayout:arrow-content-top",
                                           "TLayout:arrow-content-left", "TLayout:arrow-content-bottom"}));
    const TFmxObject& bg = Part(style, "bg");
    EXPECT_EQ(bg.GetString("SourceLookup"), "Simg.png");
    EXPECT_EQ(bg.GetBounds("Padding"), BoxF(7, 0, 0, 0));
    EXPECT_EQ(Outline(bg), QStringList {"TLayout:content"});

    const TFmxObject& top = Part(style, "arrow-content-top");
    // The top container is visible and sized by the arrow's height, 6; the left one is hidden and
    // sized by the arrow's width, 12.
    EXPECT_TRUE(top.GetBoolean("Visible"));
    EXPECT_EQ(top.GetFloat("Height"), 6);
    EXPECT_EQ(top.GetBounds("Margins"), BoxF(0, 0, 0, -3));
    EXPECT_EQ(Part(top, "arrow-top").ClassName(), "TStyleObject");
    EXPECT_EQ(Part(top, "arrow-top").GetString("SourceLookup"), "Sarrows.png");
    const TFmxObject& left = Part(style, "arrow-content-left");
    EXPECT_FALSE(left.GetBoolean("Visible"));
    EXPECT_EQ(left.GetFloat("Width"), 12);
    EXPECT_EQ(left.GetBounds("Margins"), BoxF(0, 0, 2, 0)); // a negative margin negated as a number
    // LeftArrowTint makes the left arrow tinted, while the top arrow stays a plain TStyleObject.
    EXPECT_EQ(Part(left, "arrow-left").ClassName(), "TTintedStyleObject");
    EXPECT_EQ(Part(style, "arrow-content-bottom").GetBounds("Margins"), BoxF(0, 0, 0, 0));

    // Without content and arrow margins: padding 2 all round, every arrow overlapping by 1.
    Doc plain;
    TSeStyleObject* p = plain.Style.Top("Popover");
    plain.Picture(p, "Frame", TRect(0, 0, 30, 30));
    plain.Picture(p, "RightArrow", TRect(0, 30, 6, 42));
    const auto defaults = Popover(plain);
    ASSERT_NE(defaults, nullptr);
    const TFmxObject& plainStyle = Part(*defaults, "popoverstyle");
    EXPECT_EQ(Part(plainStyle, "bg").GetBounds("Padding"), BoxF(2, 2, 2, 2));
    EXPECT_EQ(Part(plainStyle, "arrow-content-right").GetBounds("Margins"), BoxF(-1, 0, 0, 0));
}

TEST(PopoverStyles, MultiViewForms)
{
    struct Case {
        const char* Name;
        const char* FrameParams; // nullptr: no frame; "picture": a picture frame
        bool Line;
        const char* Class;
        // Fill is the expected drawer fill, unused for the picture case; Line_ is the expected
        // dropline brush colour.
        TAlphaColor Fill, Line_;
    };
    // face and border are the expected readings of clGray and clBlue, which are set below as the
    // button face and the border colour.
    const TAlphaColor face = 0xFF808080u, border = 0xFF0000FFu;
    // Without a picture frame the drawer is a TRectangle. A colour in Frame's Params fills it,
    // while other or empty Params fall back to the Frame's own clNavy, expected as 0xFF000080.
    // With no Frame the button face is used. A picture frame makes the drawer a TStyleObject, and
    // a Line child sets the dropline colour.
    const Case cases[] = {
        {"nothing", nullptr, false, "TRectangle", face, border},
        {"picture", "picture", true, "TStyleObject", 0, 0xFF00FF00u},
        {"colour in Params", "claRed", false, "TRectangle", 0xFFFF0000u, border},
        {"no colour in Params", "'#13'end", false, "TRectangle", 0xFF000080u, border},
        {"empty Params", "", false, "TRectangle", 0xFF000080u, border},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.Name);
        Doc doc;
        doc.Source().SysColors()->SetColor(clBtnFace, clGray);
        doc.Source().Colors()->SetColor(TSeStyleColor::ktcBorder, clBlue);
        TSeStyleObject* multiView = doc.Style.Top("DropPanel");
        // Only the literal "picture" makes a picture frame; any other non-null value becomes the
        // Frame's Params.
        if (t.FrameParams && QLatin1String(t.FrameParams) == QLatin1String("picture")) {
            doc.Picture(multiView, "Frame", TRect(0, 0, 30, 30));
        } else if (t.FrameParams) {
            TSeStyleObject* frame = TestStyle::Add(multiView, "Frame", t.FrameParams);
            frame->SetColor(clNavy);
        }
        if (t.Line)
            TestStyle::Add(multiView, "Line")->SetColor(clLime);
        const auto root = MultiView(doc);
        ASSERT_NE(root, nullptr);
        // Past its first entry, the outline must hold only the pushpanel rectangle.
        EXPECT_EQ(Outline(*root).mid(1), QStringList {"TRectangle:pushpanel"});
        const TFmxObject& drawer = Part(*root, "multiviewstyle");
        EXPECT_EQ(drawer.ClassName(), t.Class);
        if (drawer.ClassName() == "TRectangle")
            EXPECT_EQ(drawer.GetColor("Fill.Color"), t.Fill);
        else
            EXPECT_EQ(drawer.GetString("SourceLookup"), "Simg.png");
        EXPECT_EQ(Part(drawer, "dropline").GetColor("Brush.Color"), t.Line_);
        // pushpanel takes the button-face colour in every case, whatever the frame.
        EXPECT_EQ(Part(*root, "pushpanel").GetColor("Fill.Color"), face);
    }
}
