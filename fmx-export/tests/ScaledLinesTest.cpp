/*
 * Tests the writers that emit scaled rectangle and margin lines for a bitmap element from its
 * siblings named with a suffix such as 15x, 20x or 30x, plus the touch-animation and tint
 * rectangle writers. The fixture makes a 256x256 image and a top-level Owner. Element adds
 * children whose pictures sit at fixed rows of that image, offset by a base column, so each
 * expected line can be worked out from the base. Several outputs are parsed back with ParseInside
 * to confirm the text forms valid properties.
 */
#include "ExportTestSupport.h"

#include "fmx-export/ScaledLines.h"

#include <gtest/gtest.h>

namespace {

// A top-level "Owner" holding Face and the siblings the test adds.
class ScaledLines : public ::testing::Test {
protected:
    TestStyle Style;
    // Image and Owner are initialised after Style because members are initialised in declaration
    // order, and both use it.
    TseBitmap* Image = Style.Image("sheet.png", 256, 256);
    TSeStyleObject* Owner = Style.Top("Owner");

    // For base b the picture is (b,0,b+10,8) and the margins are (b/10,1,2,3). The active, hot,
    // focused and pressed pictures sit 10, 20, 30 and 40 pixels lower. For example, base 30 gives
    // SourceRect (30,0,40,8) and margins (3,1,2,3).
    template <class T>
    T* Element(TSeStyleObject* owner, const QString& name, int base)
    {
        T* e = TestStyle::Add<T>(owner, name);
        TestStyle::Link(e->Bitmap(), TRect(base, 0, base + 10, 8), Image);
        e->SetMarginLeft(base / 10);
        e->SetMarginTop(1);
        e->SetMarginRight(2);
        e->SetMarginBottom(3);
        // if constexpr links only the bitmaps a class has, so the same template compiles for
        // plain, active and button elements.
        if constexpr (std::is_base_of_v<TSeActiveBitmap, T>)
            TestStyle::Link(e->ActiveBitmap(), TRect(base, 10, base + 10, 18), Image);
        if constexpr (std::is_base_of_v<TSeButtonObject, T>) {
            TestStyle::Link(e->BitmapHot(), TRect(base, 20, base + 10, 28), Image);
            TestStyle::Link(e->BitmapFocused(), TRect(base, 30, base + 10, 38), Image);
            TestStyle::Link(e->BitmapPressed(), TRect(base, 40, base + 10, 48), Image);
        }
        return e;
    }

    // Runs a writer on a fresh line list and returns what it wrote, so each call is independent of
    // the others.
    static QStringList Write(void (*writer)(const TSeStyleObject*, TStringList&), const TSeStyleObject* element)
    {
        TStringList lines;
        writer(element, lines);
        return lines.Items();
    }
};

} // namespace

TEST_F(ScaledLines, SiblingLinesByClassInSuffixOrder)
{
    auto* face = Element<TSeBitmapObject>(Owner, "Face", 0);
    // Siblings are added out of order, 30x before 15x, to show that the lines come out in
    // ascending scale order.
    Element<TSeBitmapObject>(Owner, "Face30x", 30);
    Element<TSeBitmapObject>(Owner, "Face15x", 10);
    Element<TSeBitmapObject>(Owner, "Face20X", 20); // case differs: not a sibling
    // Each sibling gives its margins, then its source rectangle; Face15x with base 10 has a left
    // margin of 1, hence '(1,1,2,3)'.
    EXPECT_EQ(Write(WriteScaledBitmapRects, face),
              QStringList({"      BitmapMargins15x.Rect = '(1,1,2,3)'", "      SourceRect15x.Rect = '(10,0,20,8)'",
                           "      BitmapMargins30x.Rect = '(3,1,2,3)'", "      SourceRect30x.Rect = '(30,0,40,8)'"}));

    auto* active = Element<TSeActiveBitmap>(Owner, "Item", 0);
    Element<TSeActiveBitmap>(Owner, "Item20x", 50);
    // An active bitmap adds an ActiveRect line taken from the row 10 pixels down.
    EXPECT_EQ(Write(WriteScaledBitmapRects, active),
              QStringList({"      BitmapMargins20x.Rect = '(5,1,2,3)'", "      SourceRect20x.Rect = '(50,0,60,8)'",
                           "      ActiveRect20x.Rect = '(50,10,60,18)'"}));

    auto* button = Element<TSeButtonObject>(Owner, "Button", 0);
    Element<TSeButtonObject>(Owner, "Button15x", 100);
    // In these lines the button's FocusedRect is the normal source rectangle (100,0,110,8), not
    // the linked focused picture at row 30.
    const QStringList buttonLines = {"      BitmapMargins15x.Rect = '(10,1,2,3)'", "      SourceRect15x.Rect = '(100,0,110,8)'",
                                     "      HotRect15x.Rect = '(100,20,110,28)'", "      FocusedRect15x.Rect = '(100,0,110,8)'",
                                     "      PressedRect15x.Rect = '(100,40,110,48)'"};
    EXPECT_EQ(Write(WriteScaledBitmapRects, button), buttonLines);

    // The lines read back as the scaled properties of a button style object.
    const auto parsed = ParseInside("TButtonStyleObject", buttonLines);
    EXPECT_EQ(parsed->GetBounds("HotRect15x"), (TBoundsF{100, 20, 110, 28}));
    EXPECT_EQ(parsed->GetBounds("BitmapMargins15x"), (TBoundsF{10, 1, 2, 3}));
}

TEST_F(ScaledLines, ButtonRectsTakeFocusedOrElseHot)
{
    auto* face = Element<TSeButtonObject>(Owner, "Face", 0);
    Element<TSeButtonObject>(Owner, "Face15x", 100);
    auto* face30 = Element<TSeButtonObject>(Owner, "Face30x", 200);
    // Face30x's focused picture has zero width, so its FocusedRect30x takes the hot rectangle
    // (200,20,210,28), while Face15x keeps its focused (100,30,110,38).
    TestStyle::Link(face30->BitmapFocused(), TRect(200, 30, 200, 38), Image); // empty
    const QStringList lines = Write(WriteScaledButtonRects, face);
    // Ten lines means five per scaled sibling; the focused line is at index 3 for 15x and at index
    // 8 for 30x.
    ASSERT_EQ(lines.size(), 10);
    EXPECT_EQ(lines[3], "      FocusedRect15x.Rect = '(100,30,110,38)'");
    EXPECT_EQ(lines[8], "      FocusedRect30x.Rect = '(200,20,210,28)'");

    // Relinking with a proper width but no image still gives the hot rectangle, so the focused
    // picture needs both.
    TestStyle::Link(face30->BitmapFocused(), TRect(200, 30, 210, 38)); // no image: not usable
    EXPECT_EQ(Write(WriteScaledButtonRects, face)[8], "      FocusedRect30x.Rect = '(200,20,210,28)'");
}

TEST_F(ScaledLines, MarginsAndRectPropertySkipOtherClasses)
{
    auto* face = Element<TSeButtonObject>(Owner, "Face", 0);
    Element<TSeButtonObject>(Owner, "Face15x", 10);
    TestStyle::Add(Owner, "Face20x"); // no image link
    Element<TSeBitmapObject>(Owner, "Face30x", 30);
    // Button and plain bitmap siblings both count here, while Face20x, a plain style object with
    // no image link, is skipped.
    EXPECT_EQ(Write(WriteScaledMargins, face),
              QStringList({"      BitmapMargins15x.Rect = '(1,1,2,3)'", "      SourceRect15x.Rect = '(10,0,20,8)'",
                           "      BitmapMargins30x.Rect = '(3,1,2,3)'", "      SourceRect30x.Rect = '(30,0,40,8)'"}));
    TStringList lines;
    // WriteScaledRectProperty names lines after the given property, indents them by four and
    // writes no blanks around the equals sign.
    WriteScaledRectProperty(face, "TrackRect", lines);
    EXPECT_EQ(lines.Items(), QStringList({"    TrackRect15x.Rect='(10,0,20,8)'", "    TrackRect30x.Rect='(30,0,40,8)'"}));
}

TEST_F(ScaledLines, TopLevelElementHasNoSiblings)
{
    auto* top = Style.Top<TSeButtonObject>("Face");
    TestStyle::Link(top->Bitmap(), TRect(0, 0, 4, 4), Image);
    // A 15x object at top level is not a sibling of a top-level element, so every writer writes
    // nothing.
    Style.Top<TSeButtonObject>("Face15x");
    EXPECT_EQ(Write(WriteScaledBitmapRects, top), QStringList());
    EXPECT_EQ(Write(WriteScaledButtonRects, top), QStringList());
    EXPECT_EQ(Write(WriteScaledMargins, top), QStringList());
    // A null element is accepted and gives no lines.
    EXPECT_EQ(Write(WriteScaledBitmapRects, nullptr), QStringList());
}

TEST_F(ScaledLines, PartLinesComeFromTheOwnersSiblings)
{
    TSeStyleObject* check = TestStyle::Add(Owner, "Check");
    auto* glyph = Element<TSeActiveBitmap>(check, "Glyph", 0);
    TSeStyleObject* check15 = TestStyle::Add(Owner, "Check15x");
    // The 15x part is found below an intermediate Inner object, under the name glyph, whose case
    // differs from Glyph.
    Element<TSeActiveBitmap>(TestStyle::Add(check15, "Inner"), "glyph", 10);
    TestStyle::Add(Owner, "Check20x"); // no part inside
    TSeStyleObject* check30 = TestStyle::Add(Owner, "Check30x");
    TestStyle::Add(check30, "Glyph"); // not a bitmap element
    TStringList rects;
    // The part is looked up among the scaled siblings of check, not of glyph; only Check15x gives
    // lines.
    WriteScaledPartRects(check, glyph, rects);
    EXPECT_EQ(rects.Items(),
              QStringList({"      BitmapMargins15x.Rect = '(1,1,2,3)'", "      SourceRect15x.Rect = '(10,0,20,8)'",
                           "      ActiveRect15x.Rect = '(10,10,20,18)'"}));
    TStringList margins;
    WriteScaledPartMargins(check, glyph, margins);
    // The margin writer gives the first two of the same lines, without the active rectangle.
    EXPECT_EQ(margins.Items(), rects.Items().mid(0, 2));
}

TEST_F(ScaledLines, TouchAnimation)
{
    TSeStyleObject* item = TestStyle::Add(Owner, "Item");
    const auto write = [&] {
        TStringList lines;
        WriteTouchAnimationRects(Style.Source, item, lines);
        return lines.Items();
    };
    EXPECT_EQ(write(), QStringList()) << "no touch animation";

    TSeStyleObject* global = Style.Top("TouchAnimation");
    // A top-level TouchAnimation object is used while the owner has none: bitmap gives the
    // unscaled rectangle and bitmap30x the 30x one.
    Element<TSeBitmapObject>(global, "bitmap", 0);
    Element<TSeBitmapObject>(global, "bitmap30x", 30);
    EXPECT_EQ(write(), QStringList({"TouchAnimationRect.Rect = '(0,0,10,8)'", "TouchAnimationRect30x.Rect = '(30,0,40,8)'"}));

    // The owner's own TouchAnimation, with its bitmaps inside Frames, replaces the top-level one;
    // "Bitmap" in another case still serves as the unscaled picture.
    TSeStyleObject* local = TestStyle::Add(Owner, "TouchAnimation");
    TSeStyleObject* frames = TestStyle::Add(local, "Frames");
    Element<TSeBitmapObject>(frames, "Bitmap", 100);
    Element<TSeBitmapObject>(frames, "bitmap15x", 110);
    TestStyle::Add(frames, "bitmap20x"); // no image link: skipped
    // TouchAnimationPadding's margins become the padding rectangle in left, top, right, bottom
    // order, with negative values kept.
    TSeStyleObject* padding = TestStyle::Add(Owner, "TouchAnimationPadding");
    padding->SetMarginLeft(4);
    padding->SetMarginRight(-4);
    const QStringList local15 = {"TouchAnimationRect.Rect = '(100,0,110,8)'", "TouchAnimationRect15x.Rect = '(110,0,120,8)'",
                                 "TouchAnimationPadding.Rect= '(4,0,-4,0)'"};
    EXPECT_EQ(write(), local15);

    Owner->SetParams("[notouchanimation]");
    EXPECT_EQ(write(), local15) << "the tag counts only in upper case";
    // The NOTOUCHANIMATION tag among other tags in the owner's Params turns the output off.
    Owner->SetParams("[X][NOTOUCHANIMATION]");
    EXPECT_EQ(write(), QStringList());

    const auto parsed = ParseInside("TStyleObject", local15);
    EXPECT_EQ(parsed->GetBounds("TouchAnimationPadding"), (TBoundsF{4, 0, -4, 0}));
}

TEST_F(ScaledLines, TintLines)
{
    auto* face = Element<TSeButtonObject>(Owner, "Face", 0);
    // Tint holds the tint pictures; each bitmap element inside it at any depth gives a line named
    // Tint plus the element's name, so Mask15x is found inside Parts.
    TSeStyleObject* tint = TestStyle::Add(Owner, "Tint");
    Element<TSeBitmapObject>(tint, "Shadow", 0);
    Element<TSeButtonObject>(TestStyle::Add(tint, "Parts"), "Mask15x", 50);
    auto* shine = Element<TSeButtonObject>(tint, "Shine", 100);
    TestStyle::Link(shine->BitmapHot(), TRect(100, 20, 100, 28), Image); // empty
    TestStyle::Link(shine->BitmapFocused(), TRect(100, 30, 110, 38));    // not assigned
    TestStyle::Add(tint, "Shine30x"); // no image link

    const auto write = [&](void (*writer)(const TSeStyleObject*, const QString&, TStringList&), const char* name) {
        TStringList lines;
        writer(face, QLatin1String(name), lines);
        return lines.Items();
    };
    // WriteTintRects takes every linked bitmap element; Shine30x, which has no image link, is left
    // out.
    EXPECT_EQ(write(WriteTintRects, "Tint"),
              QStringList({"TintShadow.Rect = '(0,0,10,8)'", "TintMask15x.Rect = '(50,0,60,8)'", "TintShine.Rect = '(100,0,110,8)'"}));
    // The button writer takes only button elements, so Shadow is dropped, and the tint name
    // matches in any case.
    EXPECT_EQ(write(WriteButtonTintRects, "tint"),
              QStringList({"TintMask15x.Rect = '(50,0,60,8)'", "TintShine.Rect = '(100,0,110,8)'"}));
    // The pressed writer uses each button's pressed picture from row 40.
    EXPECT_EQ(write(WritePressedTintRects, "Tint"),
              QStringList({"TintMask15x.Rect = '(50,40,60,48)'", "TintShine.Rect = '(100,40,110,48)'"}));
    // The state writer emits Normal, Hot, Pressed and Focused lines for each element, leaving out
    // states it cannot use. Shine's empty hot picture is dropped, and its unassigned focused
    // picture falls back to the normal one. The plain Shadow gets only Normal and Focused.
    const QStringList state = write(WriteStateTintRects, "Tint");
    EXPECT_EQ(state, QStringList({"NormalTintShadow.Rect = '(0,0,10,8)'", "FocusedTintShadow.Rect = '(0,0,10,8)'",
                                  "NormalTintMask15x.Rect = '(50,0,60,8)'", "HotTintMask15x.Rect = '(50,20,60,28)'",
                                  "PressedTintMask15x.Rect = '(50,40,60,48)'", "FocusedTintMask15x.Rect = '(50,30,60,38)'",
                                  "NormalTintShine.Rect = '(100,0,110,8)'", "PressedTintShine.Rect = '(100,40,110,48)'",
                                  "FocusedTintShine.Rect = '(100,0,110,8)'"}));
    EXPECT_EQ(write(WriteStateTintRects, "Glow"), QStringList()) << "no tint element";

    const auto parsed = ParseInside("TTintedButtonStyleObject", state);
    EXPECT_EQ(parsed->GetBounds("FocusedTintMask15x"), (TBoundsF{50, 30, 60, 38}));
    const auto tinted = ParseInside("TTintedStyleObject", write(WriteTintRects, "Tint"));
    EXPECT_EQ(tinted->GetBounds("TintShine"), (TBoundsF{100, 0, 110, 8}));
}
