/*
 * Checks AddTabDotStyle, which exports the "Dot" element of the "Tabs" object as the part
 * "tabdotstyle". A dot of TSeActiveBitmap or a derived class becomes a TActiveStyleObject with
 * fixed size and active rects. Any other dot, or no dot at all, becomes a TRectangle filled from
 * system colours, with a colour animation on Fill.Color.
 */
#include "StyleDocTestSupport.h"

#include "fmx-export/TabDotStyle.h"

using namespace controlstyles;

namespace {

// AddTabDotStyle takes no object; it is expected to find "Tabs" in the source itself.
std::unique_ptr<TFmxObject> TabDot(Doc& doc)
{
    return ExportWith(doc.Source(), false, [](ExportContext& c) { AddTabDotStyle(c); });
}

} // namespace

TEST(TabDotStyle, PictureFromAnActiveBitmapDot)
{
    Doc doc;
    TSeStyleObject* tabs = doc.Style.Top("Tabs");
    // The dot is 8 by 8, which gives the fixed width and height checked below.
    auto* dot = doc.Picture<TSeSystemButton>(tabs, "Dot", TRect(0, 0, 8, 8)); // derived classes count
    TestStyle::Link(dot->ActiveBitmap(), TRect(8, 0, 16, 8), doc.Image);
    // The 15x sibling supplies ActiveRect15x from its own active link.
    auto* scaled = doc.Picture<TSeActiveBitmap>(tabs, "Dot15x", TRect(0, 8, 12, 20));
    TestStyle::Link(scaled->ActiveBitmap(), TRect(12, 8, 24, 20), doc.Image);
    const auto root = TabDot(doc);
    ASSERT_NE(root, nullptr);
    const TFmxObject& style = Part(*root, "tabdotstyle");
    EXPECT_EQ(style.ClassName(), "TActiveStyleObject");
    EXPECT_EQ(style.GetFloat("FixedWidth"), 8); // margins all 0: fixed both ways
    EXPECT_EQ(style.GetFloat("FixedHeight"), 8);
    EXPECT_EQ(style.GetString("SourceLookup"), "Simg.png");
    EXPECT_EQ(style.GetBounds("ActiveRect"), BoxF(8, 0, 16, 8));
    EXPECT_EQ(style.GetBounds("ActiveRect15x"), BoxF(12, 8, 24, 20));
    EXPECT_EQ(style.GetEnum("ActiveTrigger"), "Selected");
}

TEST(TabDotStyle, ColouredRectangleForAnyOtherDot)
{
    // Checks both a plain bitmap dot and no dot at all; both should give the same rectangle.
    for (bool plainDot : {false, true}) {
        SCOPED_TRACE(plainDot);
        Doc doc;
        // clBtnShadow (clNavy, read as 0xFF000080) becomes the fill and the animation's
        // StartValue. clHighlight (clRed) becomes the StopValue.
        doc.Source().SysColors()->SetColor(clBtnShadow, clNavy);
        doc.Source().SysColors()->SetColor(clHighlight, clRed);
        if (plainDot)
            doc.Picture(doc.Style.Top("Tabs"), "Dot", TRect(0, 0, 8, 8));
        const auto root = TabDot(doc);
        ASSERT_NE(root, nullptr);
        const TFmxObject& style = Part(*root, "tabdotstyle");
        EXPECT_EQ(style.ClassName(), "TRectangle");
        EXPECT_EQ(style.GetColor("Fill.Color"), 0xFF000080u);
        ASSERT_EQ(style.ChildCount(), 1);
        const TFmxObject& animation = style.Child(0);
        EXPECT_EQ(animation.GetColor("StartValue"), 0xFF000080u);
        EXPECT_EQ(animation.GetColor("StopValue"), 0xFFFF0000u);
        EXPECT_EQ(animation.GetString("PropertyName"), "Fill.Color");
    }
}
