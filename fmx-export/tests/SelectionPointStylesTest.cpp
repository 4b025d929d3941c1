/*
 * Tests how selection points and magnifier-glass (loupe) styles are exported. Each test builds a
 * document, adds elements under the "Selection" or "Loupe" top-level objects, runs one writer into
 * text, parses that text back and checks the object tree. PointsInside covers
 * WriteSelectionPoints, which writes into a style that is already open. ExportWith and Glasses
 * export whole style containers. The expected values follow from the element names, their classes,
 * the platform target and the rectangles each picture is cut from.
 */
#include "StyleDocTestSupport.h"

#include "fmx-export/SelectionPointStyles.h"

using namespace controlstyles;

namespace {

// The selection points that WriteSelectionPoints puts into an open style.
std::unique_ptr<TFmxObject> PointsInside(TSeStyleSource& source)
{
    // The writer only appends lines to this list, so the list starts empty and holds just the
    // points.
    TStringList lines;
    ExportContext context(source, lines, false);
    WriteSelectionPoints(context);
    // The lines are parsed as the body of a TLayout, so the points come back as that layout's
    // children.
    return ParseInside(QStringLiteral("TLayout"), lines.Items());
}

} // namespace

// Points appear only when the target is a touch target and the Selection object has a dot child.
// In the cases, Windows gets nothing even with a dot, iOS without a dot gets nothing, iOS with
// LeftDot gets the left and right points, and Android gets those two plus the caret point.
TEST(SelectionPointStyles, PointsOnlyOnTouchTargetsWithADot)
{
    struct Case {
        const char* Target;
        const char* DotName; // nullptr: no dot
        QStringList Points;
    };
    const QStringList android = {"TSelectionPoint:leftselectionpoint", "TSelectionPoint:rightselectionpoint",
                                 "TSelectionPoint:caretpoint"};
    const QStringList ios = {"TSelectionPoint:leftselectionpoint", "TSelectionPoint:rightselectionpoint"};
    const Case cases[] = {
        {"[MSWINDOWS]", "Dot", {}},
        {"[IOS]", nullptr, {}},
        {"[IOS]", "LeftDot", ios},
        {"[ANDROID]", "Dot", android},
    };
    // SCOPED_TRACE names the target in any failure, since all cases share one loop.
    for (const Case& t : cases) {
        SCOPED_TRACE(t.Target);
        Doc doc(t.Target);
        TSeStyleObject* selection = doc.Style.Top("Selection");
        if (t.DotName)
            TestStyle::Add<TSeBitmapObject>(selection, t.DotName); // any class will do
        const auto style = PointsInside(doc.Source());
        ASSERT_NE(style, nullptr);
        EXPECT_EQ(Outline(*style), t.Points);
    }

    // Android point details: the left point looks up leftselectionpointstyle, its grip center is
    // (10, 0) and it starts hidden. The right point's grip is mirrored to -10, and the caret point
    // is 24 high.
    Doc doc("[ANDROID]");
    TestStyle::Add(doc.Style.Top("Selection"), "Dot");
    const auto android_ = PointsInside(doc.Source());
    const TFmxObject& left = Part(*android_, "leftselectionpoint");
    EXPECT_EQ(left.GetString("StyleLookup"), "leftselectionpointstyle");
    EXPECT_EQ(left.GetPosition("GripCenter"), (TPointF {10, 0}));
    EXPECT_TRUE(left.GetBoolean("AutodetectPointLocation"));
    EXPECT_FALSE(left.GetBoolean("Visible"));
    EXPECT_EQ(Part(*android_, "rightselectionpoint").GetPosition("GripCenter").X, -10);
    EXPECT_EQ(Part(*android_, "caretpoint").GetFloat("Height"), 24);

    // On iOS the left point is visible and the right one hidden, and neither sets StyleLookup.
    Doc iosDoc("[IOS]");
    TestStyle::Add(iosDoc.Style.Top("Selection"), "Dot");
    const auto iosPoints = PointsInside(iosDoc.Source());
    EXPECT_TRUE(Part(*iosPoints, "leftselectionpoint").GetBoolean("Visible"));
    EXPECT_FALSE(Part(*iosPoints, "rightselectionpoint").GetBoolean("Visible"));
    EXPECT_FALSE(Part(*iosPoints, "leftselectionpoint").IsSet("StyleLookup"));
}

// Only button elements become styles: Dot, LeftDot and CursorDot give the three styles in that
// order. RightDot, a plain bitmap, is left out, and Dot15x gives no style of its own.
TEST(SelectionPointStyles, StylesFromButtonDotsWithTheirPictureOffsets)
{
    // Desktop targets get the styles too: only the points inside edits are for touch targets.
    Doc doc("[MSWINDOWS]");
    TSeStyleObject* selection = doc.Style.Top("Selection");
    doc.Picture<TSeButtonObject>(selection, "Dot", TRect(0, 0, 7, 7));
    doc.Picture<TSeButtonObject>(selection, "LeftDot", TRect(10, 0, 17, 9));
    doc.Picture<TSeButtonObject>(selection, "Dot15x", TRect(20, 0, 31, 11));
    doc.Picture<TSeBitmapObject>(selection, "RightDot", TRect(0, 10, 7, 17)); // not a button: left out
    doc.Picture<TSeButtonObject>(selection, "CursorDot", TRect(30, 0, 39, 20));
    const auto root = ExportWith(doc.Source(), false, [](ExportContext& c) { AddSelectionPointStyles(c); });
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(Outline(*root), QStringList({"TLayout:selectionpointstyle", "TLayout:leftselectionpointstyle",
                                           "TLayout:cursorselectionpointstyle"}));

    struct Case {
        const char* Style;
        TPointF Position;
        TBoundsF Source;
    };
    // Positions come from each picture's width with integer division. Dot is 7 wide, so it is
    // centred at -(7 div 2) = -3 on both axes. LeftDot (7 wide) is placed at -7 so its right edge
    // meets the point. CursorDot (9 wide) is centred horizontally at -4 and keeps its top at 0.
    const Case cases[] = {
        {"selectionpointstyle", {-3, -3}, {0, 0, 7, 7}},  // 7 div 2 is 3
        {"leftselectionpointstyle", {-7, 0}, {10, 0, 17, 9}},
        {"cursorselectionpointstyle", {-4, 0}, {30, 0, 39, 20}},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.Style);
        const TFmxObject& style = Part(*root, t.Style);
        const TFmxObject& picture = Part(style, "background");
        EXPECT_EQ(picture.GetPosition("Position"), t.Position);
        EXPECT_EQ(picture.GetBounds("SourceRect"), t.Source);
        // The picture's width and the style's FixedWidth both equal the source rectangle's width.
        EXPECT_EQ(picture.GetFloat("Width"), t.Source.Right - t.Source.Left);
        EXPECT_EQ(picture.GetString("SourceLookup"), "Simg.png");
        EXPECT_EQ(style.GetFloat("FixedWidth"), t.Source.Right - t.Source.Left);
    }
    // The 1.5x sibling does not become a style; its rectangle becomes the SourceRect15x of the
    // plain Dot picture.
    EXPECT_EQ(Part(Part(*root, "selectionpointstyle"), "background").GetBounds("SourceRect15x"),
              BoxF(20, 0, 31, 11));
}

// The rectangle (9,9,2,2) has a width of -7. -(-7 div 2) gives 3, so the position must be written
// as 3 and not as a negated negative number.
TEST(SelectionPointStyles, AnInvertedDotIsPlacedByANumberNeverATwiceNegatedText)
{
    Doc doc;
    doc.Picture<TSeButtonObject>(doc.Style.Top("Selection"), "Dot", TRect(9, 9, 2, 2));
    TStringList lines;
    ExportContext context(doc.Source(), lines, false);
    AddSelectionPointStyles(context);
    // The raw text is checked before parsing, since a parser might accept "--3" and hide the
    // problem.
    EXPECT_FALSE(lines.Items().join('\n').contains(QStringLiteral("--")));
    const auto root = ExportWith(doc.Source(), false, [](ExportContext& c) { AddSelectionPointStyles(c); });
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(Part(Part(*root, "selectionpointstyle"), "background").GetPosition("Position"), (TPointF {3, 3}));
}

namespace {

// "Loupe" with a Circle and a Rectangle picture of 60 by 40, each with a "Content" element of
// margins 5, 4, 5, 4 and corner radius 6 (the circle's content optional).
struct LoupeDoc : Doc {
    // The Rectangle picture is always added, while the Circle picture and the Circle's Content
    // element depend on the flags.
    explicit LoupeDoc(const char* target, bool circle, bool circleContent) : Doc(target)
    {
        TSeStyleObject* loupe = Style.Top("Loupe");
        // The margins and radius are picked so that each one shows up as a distinct number in the
        // exported content.
        const auto content = [](TSeStyleObject* owner) {
            TSeStyleObject* c = TestStyle::Add(owner, "Content");
            c->SetMarginLeft(5);
            c->SetMarginTop(4);
            c->SetMarginRight(5);
            c->SetMarginBottom(4);
            c->SetCornerRadius(6);
        };
        if (circle) {
            TSeBitmapObject* picture = Picture(loupe, "Circle", TRect(0, 0, 60, 60));
            if (circleContent)
                content(picture);
        }
        content(Picture(loupe, "Rectangle", TRect(0, 0, 60, 40)));
    }
};

// Exports only the magnifier-glass styles, so the root holds nothing else.
std::unique_ptr<TFmxObject> Glasses(TSeStyleSource& source)
{
    return ExportWith(source, false, [](ExportContext& c) { AddMagnifierGlassStyles(c); });
}

} // namespace

// The cases show when the glass is a picture and when it is drawn. On iOS without a circle, the
// rectangle picture is used and the content is a TRectangle. Android and Windows without a circle
// draw the glass. A circle without Content is drawn too. A circle with Content is used as a
// picture with a TCircle content.
TEST(SelectionPointStyles, LoupeFormPerPlatform)
{
    struct Case {
        const char* Target;
        bool Circle, CircleContent;
        const char* Content; // class of the glass's 'content'
        bool Picture;
    };
    const Case cases[] = {
        {"[IOS]", false, false, "TRectangle", true},        // the rectangle stands in for the circle
        {"[ANDROID]", false, false, "TCircle", false},      // drawn
        {"[MSWINDOWS]", false, false, "TCircle", false},    // drawn
        {"[IOS]", true, false, "TCircle", false},           // a circle without content: drawn
        {"[MSWINDOWS]", true, true, "TCircle", true},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(::testing::Message() << t.Target << t.Circle << t.CircleContent);
        LoupeDoc doc(t.Target, t.Circle, t.CircleContent);
        const auto root = Glasses(doc.Source());
        ASSERT_NE(root, nullptr);
        // All three styles appear in the same order in every case, whether the glass is a picture
        // or drawn.
        EXPECT_EQ(Outline(*root), QStringList({"TLayout:magnifierglassstyle", "TLayout:magnifierglassrectanglestyle",
                                               "TLayout:rectanglestaticLoupe"}));
        const TFmxObject& glass = Part(*root, "magnifierglassstyle");
        const TFmxObject& content = Part(glass, "content");
        EXPECT_EQ(content.ClassName(), t.Content);
        const TFmxObject& mask = Part(glass, "mask");
        // A picture glass masks with a TStyleObject cut from the image and copies the Content
        // margins. Only a TRectangle content carries the corner radius.
        if (t.Picture) {
            EXPECT_EQ(mask.ClassName(), "TStyleObject");
            EXPECT_EQ(content.GetBounds("Margins"), BoxF(5, 4, 5, 4));
            if (content.ClassName() == "TRectangle") {
                EXPECT_EQ(content.GetFloat("XRadius"), 6);
            }
            EXPECT_EQ(mask.GetString("SourceLookup"), "Simg.png");
        } else {
            // A drawn glass is 150 wide and masks with three ellipses. The second ellipse has a
            // stroke of 2, and the third is inset by 3 on each side.
            EXPECT_EQ(glass.GetFloat("FixedWidth"), 150);
            EXPECT_EQ(Outline(mask), QStringList({"TEllipse", "TEllipse", "TEllipse"}));
            EXPECT_EQ(mask.Child(1).GetFloat("Stroke.Thickness"), 2);
            EXPECT_EQ(mask.Child(2).GetBounds("Margins"), BoxF(3, 3, 3, 3));
        }
    }
}

// The inner content takes the 60 by 40 picture size. The content inside it is reduced by the
// margins: 60-5-5 = 50 wide, 40-4-4 = 32 high, placed at (5, 4).
TEST(SelectionPointStyles, RectangleGlassContentIsThePictureLessTheContentMargins)
{
    LoupeDoc doc("[MSWINDOWS]", false, false);
    const auto root = Glasses(doc.Source());
    ASSERT_NE(root, nullptr);
    const TFmxObject& glass = Part(*root, "magnifierglassrectanglestyle");
    const TFmxObject& inner = Part(glass, "innercontent");
    EXPECT_EQ(inner.GetFloat("Width"), 60);
    EXPECT_EQ(inner.GetFloat("Height"), 40);
    const TFmxObject& content = Part(inner, "content");
    EXPECT_EQ(content.GetFloat("Width"), 50);
    EXPECT_EQ(content.GetFloat("Height"), 32);
    EXPECT_EQ(content.GetPosition("Position"), (TPointF {5, 4}));
    // The mask uses the whole picture rectangle, not the rectangle reduced by the margins.
    EXPECT_EQ(Part(inner, "mask").GetBounds("SourceRect"), BoxF(0, 0, 60, 40));

    // Without any loupe: the drawn square and its three rounded frames.
    Doc empty;
    // With no Loupe object at all, the rectangle style is drawn instead of cut from a picture.
    const auto drawn = Glasses(empty.Source());
    ASSERT_NE(drawn, nullptr);
    const TFmxObject& square = Part(*drawn, "magnifierglassrectanglestyle");
    EXPECT_EQ(square.GetFloat("Width"), 50);
    const TFmxObject& frames = Part(square, "mask");
    ASSERT_EQ(frames.ChildCount(), 3);
    // The frames' radii shrink from the outer frame (5) to the inner one (3).
    EXPECT_EQ(frames.Child(0).GetFloat("XRadius"), 5);
    EXPECT_EQ(frames.Child(2).GetFloat("YRadius"), 3);
    EXPECT_EQ(Part(Part(*drawn, "rectanglestaticLoupe"), "content").GetFloat("Stroke.Thickness"), 2);
}
