/*
 * Unit tests that drive the style runtime end to end: style text is parsed into a style book, a
 * named resource is instantiated into a scene tree, and the tree is then given a control state,
 * laid out in a rectangle and painted or hit-tested. Tests that need the application-wide style
 * set it through TStyleManager after creating a StyleScope, which clears it again when the test
 * ends. Most tests are table-driven, pairing each input with its expected result. The painting
 * tests check exact pixels in QImage targets, so each scene is laid out before it is painted.
 */
#include "RuntimeTestStyles.h"
#include "TestPrint.h"
#include "fmx/runtime/FallbackStyle.h"
#include "fmx/runtime/ScenePainter.h"

#include <QFontMetricsF>
#include <cmath>
#include <gtest/gtest.h>

using namespace testing_styles;

namespace {

// Restores the application's style after a test.
struct StyleScope {
    // Passing nullptr clears the active style, so a style set by one test is not seen by
    // ActiveStyle or FindStyle in a later test.
    ~StyleScope() { TStyleManager::SetStyle(nullptr); }
};

// Looks the name up in the book and instantiates that resource, handing the book over together
// with it.
std::unique_ptr<TSceneNode> SceneOf(const TStyleBook& book, const QString& name)
{
    return InstantiateStyle({book.Find(name), &book});
}

// A button background with one rectangle per state in a single picture. At 1x the normal, hot and
// pressed rectangles are 10-pixel squares side by side at x 0, 10 and 20. 20x variants exist only
// for the normal and pressed rectangles, with 4-pixel margins, so a 2x lookup of the hot rectangle
// has to fall back to 1x.
const QString ButtonPicture = R"(  object TLayout
    StyleName = 'buttonstyle'
    object TButtonStyleObject
      StyleName = 'background'
      Align = Contents
      SourceLookup = 'pics.png'
      SourceRect.Rect = '(0,0,10,10)'
      HotRect.Rect = '(10,0,20,10)'
      PressedRect.Rect = '(20,0,30,10)'
      SourceRect20x.Rect = '(0,0,20,20)'
      PressedRect20x.Rect = '(40,0,60,20)'
      BitmapMargins20x.Rect = '(4,4,4,4)'
    end
  end
)";

} // namespace

TEST(ControlState, TriggersTestEveryCondition)
{
    // Only IsMouseOver is set; the other flags keep their defaults, which the long all-false
    // trigger below relies on.
    TControlState s;
    s.IsMouseOver = true;
    s.IsChecked = false;
    struct Case {
        const char* Trigger;
        bool Holds;
    } cases[] = {
        {"IsMouseOver=true", true},
        {"ismouseover=True", true},
        {"IsMouseOver=true;IsChecked=false", true},
        {"IsMouseOver=true;IsChecked=true", false},
        {"IsPressed=true", false},
        {"IsDragOver=false;IsDropDown=false;IsExpanded=false;IsSelected=false;IsFocused=false", true},
        {"IsSomething=true", false},
        {"IsMouseOver", false},
        {"", false},
    };
    // Matching ignores case in both names and values and needs every ';'-separated condition to
    // hold. It rejects unknown names, a condition without '=' and the empty trigger.
    for (const Case& c : cases)
        EXPECT_EQ(s.Matches(c.Trigger), c.Holds) << c.Trigger;
}

TEST(StyleBook, FirstOfDuplicateNamesWinsAndLookupFallsBack)
{
    StyleScope scope;
    // The first two resources differ only in the case of their names, so the lookups below show
    // both that names ignore case and which duplicate is kept.
    TStyleManager::SetStyle(ParseStyleText(Container(R"(  object TLayout
    StyleName = 'MyStyle'
    Tag = 1
  end
  object TLayout
    StyleName = 'mystyle'
    Tag = 2
  end
  object TLayout
    StyleName = 'buttonstyle'
    Tag = 3
  end
)")));
    const TStyleBook* active = TStyleManager::ActiveStyle();
    ASSERT_NE(active, nullptr);
    // Tag 1 shows that the first of the two duplicates was kept.
    EXPECT_EQ(active->Find("MYSTYLE")->GetInteger("Tag"), 1);
    // StyleLookup first, then the class's own name, then the fallback look.
    EXPECT_EQ(TStyleManager::FindStyle("mystyle", "TButton").Object->GetInteger("Tag"), 1);
    // No resource is named 'missing', so the lookup falls to the class's default name,
    // 'buttonstyle', whose Tag is 3.
    EXPECT_EQ(TStyleManager::FindStyle("missing", "TButton").Object->GetInteger("Tag"), 3);
    // The active book has no check box style, so the result comes from the fallback book, which
    // the returned Book pointer identifies.
    const TStyleResource check = TStyleManager::FindStyle("missing", "TCheckBox");
    EXPECT_EQ(check.Book, &TStyleManager::FallbackStyle());
    EXPECT_EQ(check.Object->StyleName(), "checkboxstyle");
    // An unknown class with no matching name in either book yields a result that tests as false.
    EXPECT_FALSE(TStyleManager::FindStyle("missing", "TNoSuchControl"));
    EXPECT_EQ(TStyleManager::DefaultStyleName("TProgressBar"), "progressbarstyle");
}

TEST(StyleBook, FallbackLookParsesStrictly)
{
    // The strict reader is used so that a fault anywhere in the built-in fallback text shows up as
    // a failed parse instead of a skipped line.
    const auto root = ParseStyleText(FallbackStyleText(), TStyleReadMode::Strict);
    ASSERT_NE(root, nullptr);
    // Each control style the fallback look provides must be found by name.
    for (const char* name : {"buttonstyle", "switchstyle", "trackbarstyle", "progressbarstyle", "checkboxstyle",
                             "radiobuttonstyle", "editstyle", "backgroundstyle", "panelstyle", "labelstyle"})
        EXPECT_NE(root->FindStyleResource(name), nullptr) << name;
}

TEST(StyleBook, PicturesPerScaleFallBackToOne)
{
    // The broken picture's PNG line is skipped by the lenient reader: an item without a picture.
    const auto book = std::make_unique<TStyleBook>(ParseStyleText(
        Container(ImageResource("a.png", {{1, Picture(4, 4, 0xFFFF0000)}, {2, Picture(8, 8, 0xFF00FF00)}}) +
                  ImageResource("broken.png", {{1, QImage()}}))));
    // ItemScale is the scale of the picture actually chosen. A scale without a picture of its own
    // (1.5 or 3) falls back to the 1x picture of width 4, not to the nearest larger one.
    struct Case {
        double Scale;
        double ItemScale;
        int Width;
    } cases[] = {{1, 1, 4}, {2, 2, 8}, {1.5, 1, 4}, {3, 1, 4}};
    for (const Case& c : cases) {
        // The name is upper case to check that picture lookup ignores case.
        const TStyleBitmap b = book->Bitmap("A.PNG", c.Scale);
        ASSERT_NE(b.Image, nullptr);
        EXPECT_EQ(b.Scale, c.ItemScale);
        EXPECT_EQ(b.Image->width(), c.Width);
    }
    EXPECT_TRUE(book->HasBitmapScale("a.png", 2));
    // HasBitmapScale reports only scales that were stored, unlike Bitmap, which falls back.
    EXPECT_FALSE(book->HasBitmapScale("a.png", 1.5));
    // The broken picture became an item without an image, so it yields a null image, just like an
    // unknown name.
    EXPECT_EQ(book->Bitmap("broken.png", 1).Image, nullptr);
    EXPECT_EQ(book->Bitmap("nothing.png", 1).Image, nullptr);
}

TEST(Scene, TriggerChoosesRectangleAndScaleChoosesItsVariant)
{
    // The 1x picture is 30 pixels wide and the 2x one 60, so the bitmap's width tells which of the
    // two was picked.
    const auto book = Book(Container(ImageResource("pics.png", {{1, Picture(30, 10, 0xFF000000)}, {2, Picture(60, 20, 0xFF000000)}}) +
                                     ButtonPicture));
    const auto scene = SceneOf(*book, "buttonstyle");
    const TSceneNode& background = *scene->FindStyleResource("background");
    struct Case {
        bool Over, Pressed, Focused;
        double Scale;
        const char* Rect;
        QRectF Source;
        double Margin;
    } cases[] = {
        {false, false, false, 1, "SourceRect", QRectF(0, 0, 10, 10), 0},
        {true, false, false, 1, "HotRect", QRectF(10, 0, 10, 10), 0},
        {true, true, false, 1, "PressedRect", QRectF(20, 0, 10, 10), 0},
        {false, false, true, 1, "SourceRect", QRectF(0, 0, 10, 10), 0}, // no FocusedRect
        {false, false, false, 2, "SourceRect", QRectF(0, 0, 20, 20), 4},
        {false, true, false, 2, "PressedRect", QRectF(40, 0, 20, 20), 4},
        {true, false, false, 2, "HotRect", QRectF(10, 0, 10, 10), 0}, // no HotRect20x: the 1x one
        {false, false, false, 1.5, "SourceRect", QRectF(0, 0, 10, 10), 0}, // no 1.5x picture
    };
    for (const Case& c : cases) {
        TControlState s;
        s.IsMouseOver = c.Over;
        s.IsPressed = c.Pressed;
        s.IsFocused = c.Focused;
        // ChoosePicture takes the state's rectangle if the node defines one and the scale's
        // variant of it if that exists. Otherwise it uses the 1x rectangle, its 1x margins and the
        // 1x picture, as the hot case at 2x and the 1.5x case show.
        const TPictureChoice choice = ChoosePicture(background, s, c.Scale);
        EXPECT_EQ(choice.RectName, c.Rect);
        EXPECT_EQ(choice.Source, c.Source) << c.Rect << " at " << c.Scale;
        EXPECT_EQ(choice.Margins.Left, c.Margin);
        ASSERT_NE(choice.Bitmap.Image, nullptr);
        // A 60-pixel bitmap is expected only where a 20x rectangle was chosen; every fallback uses
        // the 30-pixel 1x picture.
        EXPECT_EQ(choice.Bitmap.Image->width(), c.Scale == 2 && c.Source.width() == 20 ? 60 : 30);
    }
}

// A picture centred without a size of its own shows at its picture's size at the drawing
// scale (a drop-down button's icon); a size in the style text stays.
TEST(Scene, CentredPictureWithoutSizeTakesItsPicturesSizeAtTheScale)
{
    // The 2x rectangle is 17x8 pixels, an odd width, so at scale 2 the icon is 8.5 logical units
    // wide and centres at x (40 - 8.5) / 2 = 15.75.
    const auto book = Book(Container(ImageResource("arrow.png", {{1, Picture(16, 8, 0xFF000000)}, {2, Picture(34, 16, 0xFF000000)}}) +
                                     R"(  object TLayout
    StyleName = 'buttonstyle'
    object TStyleObject
      StyleName = 'icon'
      Align = Center
      SourceLookup = 'arrow.png'
      SourceRect.Rect = '(0,0,8,4)'
      SourceRect20x.Rect = '(0,0,17,8)'
    end
    object TStyleObject
      StyleName = 'sized'
      Align = Center
      Width = 12
      SourceLookup = 'arrow.png'
      SourceRect.Rect = '(0,0,8,4)'
    end
    object TStyleObject
      StyleName = 'nopicture'
      Align = Center
      SourceLookup = 'none.png'
    end
  end
)"));
    const auto scene = SceneOf(*book, "buttonstyle");
    struct Case {
        const char* Part;
        double Scale;
        QRectF Expected;
    } cases[] = {
        {"icon", 1, QRectF(16, 8, 8, 4)},
        {"icon", 2, QRectF(15.75, 8, 8.5, 4)}, // the 2x picture, in logical units
        {"icon", 1.5, QRectF(16, 8, 8, 4)},    // no 1.5x picture: the 1x one
        {"sized", 1, QRectF(14, 8, 12, 4)},
        {"nopicture", 1, QRectF(20, 10, 0, 0)},
    };
    for (const Case& c : cases) {
        // In the 40x20 area the 8x4 icon centres at (16, 8). 'sized' keeps its width 12 and takes
        // its height 4 from the picture, giving x 14. 'nopicture' has no picture and shrinks to a
        // point at the centre (20, 10).
        Layout(*scene, QRectF(0, 0, 40, 20), c.Scale);
        EXPECT_EQ(scene->FindStyleResource(c.Part)->BoundsRect, c.Expected) << c.Part << " at " << c.Scale;
    }
}

TEST(Scene, CheckAndActiveObjectsFollowTheirTrigger)
{
    const auto book = Book(Container(R"(  object TLayout
    StyleName = 'box'
    object TCheckStyleObject
      StyleName = 'check'
      SourceRect.Rect = '(0,0,1,1)'
      HotRect.Rect = '(1,0,2,1)'
      ActiveRect.Rect = '(2,0,3,1)'
      ActiveHotRect.Rect = '(3,0,4,1)'
      ActiveTrigger = Checked
    end
    object TActiveStyleObject
      StyleName = 'frame'
      SourceRect.Rect = '(0,0,1,1)'
      ActiveRect.Rect = '(5,0,6,1)'
      ActiveTrigger = Focused
    end
  end
)"));
    const auto scene = SceneOf(*book, "box");
    const TSceneNode& check = *scene->FindStyleResource("check");
    const TSceneNode& frame = *scene->FindStyleResource("frame");
    TControlState s;
    // With ActiveTrigger Checked, IsChecked switches the check between its plain and Active
    // rectangles, and mouse-over then picks the hot variant of whichever set applies.
    EXPECT_EQ(ChoosePicture(check, s, 1).RectName, "SourceRect");
    s.IsChecked = true;
    EXPECT_EQ(ChoosePicture(check, s, 1).RectName, "ActiveRect");
    s.IsMouseOver = true;
    EXPECT_EQ(ChoosePicture(check, s, 1).RectName, "ActiveHotRect");
    s.IsChecked = false;
    EXPECT_EQ(ChoosePicture(check, s, 1).RectName, "HotRect");
    // The frame follows IsFocused instead and defines no hot rectangle, so mouse-over alone leaves
    // it on SourceRect.
    EXPECT_EQ(ChoosePicture(frame, s, 1).RectName, "SourceRect");
    s.IsFocused = true;
    EXPECT_EQ(ChoosePicture(frame, s, 1).RectName, "ActiveRect");
}

TEST(Scene, AnimationsJumpToTheirEndAndEffectsFollowTriggers)
{
    // The shape's children, in order, are the colour animation (0), two float animations (1, 2),
    // the glow (3) and the shadow (4); the Child indexes below rely on this order.
    const auto book = Book(Container(R"(  object TRectangle
    StyleName = 'shape'
    Opacity = 0.5
    Fill.Color = claRed
    object TColorAnimation
      Trigger = 'IsMouseOver=true'
      TriggerInverse = 'IsMouseOver=false'
      PropertyName = 'Fill.Color'
      StartValue = claBlue
      StopValue = claLime
    end
    object TFloatAnimation
      Trigger = 'IsPressed=true'
      PropertyName = 'Margins.Left'
      StopValue = 7
    end
    object TFloatAnimation
      Trigger = 'IsPressed=true'
      PropertyName = 'NoSuchProperty'
      StopValue = 7
    end
    object TGlowEffect
      Trigger = 'IsFocused=true'
    end
    object TShadowEffect
    end
  end
)"));
    const auto scene = SceneOf(*book, "shape");
    TControlState s;
    // With no flag set, only the colour animation's inverse trigger holds, so the fill takes that
    // animation's StartValue, blue, rather than the style's red. The animation jumps straight to
    // its value.
    ApplyState(*scene, s);
    EXPECT_EQ(scene->Color("Fill.Color"), 0xFF0000FFu); // the inverse trigger's start value
    EXPECT_EQ(scene->Bounds("Margins").Left, 0);
    // The glow's trigger needs focus, so it is off.
    EXPECT_FALSE(scene->Child(3).EffectOn);
    EXPECT_TRUE(scene->Child(4).EffectOn); // enabled without a trigger
    s.IsMouseOver = s.IsPressed = s.IsFocused = true;
    // Now every trigger holds: the fill takes StopValue lime and Margins.Left becomes 7. The
    // animation of an unknown property does not stop the others.
    ApplyState(*scene, s);
    EXPECT_EQ(scene->Color("Fill.Color"), 0xFF00FF00u);
    EXPECT_EQ(scene->Bounds("Margins").Left, 7);
    EXPECT_TRUE(scene->Child(3).EffectOn);
    // With the state cleared again, ApplyState puts back the style's own value wherever no trigger
    // holds, rather than keeping the last animated one.
    s = {};
    s.IsFocused = false;
    ApplyState(*scene, s);
    EXPECT_EQ(scene->Bounds("Margins").Left, 0); // nothing holds: the style's own value again
}

TEST(Scene, ControlsInsideStylesGetTheirOwnStyleAndText)
{
    StyleScope scope;
    // The check box looks up 'outer', the very style that contains it, to test that instantiating
    // does not recurse.
    TStyleManager::SetStyle(ParseStyleText(Container(R"(  object TLayout
    StyleName = 'outer'
    object TButton
      StyleName = 'inner'
      Align = Right
      Width = 20
      StyleLookup = 'innerstyle'
      Text = 'Go'
    end
    object TCheckBox
      StyleName = 'loop'
      StyleLookup = 'outer'
      IsChecked = True
    end
  end
  object TLayout
    StyleName = 'innerstyle'
    object TText
      StyleName = 'text'
    end
  end
)")));
    const TStyleBook* book = TStyleManager::ActiveStyle();
    const auto scene = SceneOf(*book, "outer");
    TSceneNode& inner = *scene->FindStyleResource("inner");
    // A control inside a style becomes a control node with a state of its own, taken from its
    // properties such as IsChecked.
    ASSERT_EQ(inner.Kind(), TNodeKind::Control);
    ASSERT_NE(inner.OwnState(), nullptr);
    // Found only when searching into the controls' styles.
    EXPECT_EQ(scene->FindStyleResource("text"), nullptr);
    // The second argument searches into the controls' styles; the text found there carries the
    // inner button's Text.
    TSceneNode* text = scene->FindStyleResource("text", true);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->String("Text"), "Go");
    // A style that looks itself up is not instantiated inside itself.
    TSceneNode& loop = *scene->FindStyleResource("loop");
    // The check box still gets its IsChecked value but no children, because its style is the one
    // being instantiated.
    EXPECT_TRUE(loop.OwnState()->IsChecked);
    EXPECT_EQ(loop.ChildCount(), 0);

    // In the 100x30 area, Right alignment with width 20 puts the button at x 80. Its style's root
    // fills it at (0, 0), since child bounds are relative to the parent.
    Layout(*scene, QRectF(0, 0, 100, 30));
    EXPECT_EQ(inner.BoundsRect, QRectF(80, 0, 20, 30));
    EXPECT_EQ(inner.Child(0).BoundsRect, QRectF(0, 0, 20, 30));
}

TEST(Scene, HitTestFindsTheTopmostNodeThatTakesTheMouse)
{
    const auto book = Book(Container(R"(  object TLayout
    StyleName = 'parts'
    object TRectangle
      StyleName = 'under'
      Align = Client
    end
    object TRectangle
      StyleName = 'over'
      Align = Right
      Width = 10
    end
    object TRectangle
      StyleName = 'glass'
      Align = Left
      Width = 10
      HitTest = False
    end
    object TRectangle
      StyleName = 'hidden'
      Align = Contents
      Visible = False
    end
  end
)"));
    const auto scene = SceneOf(*book, "parts");
    // In the 50x20 area, 'over' lies at x 40 to 50. 'glass' covers x 0 to 10 but has HitTest off,
    // and 'hidden' is invisible, so (5, 5) reaches the root. (60, 5) lies outside every node and
    // gives no hit, compared here as an empty name.
    Layout(*scene, QRectF(0, 0, 50, 20));
    struct Case {
        QPointF At;
        const char* Hit;
    } cases[] = {{{45, 5}, "over"}, {{25, 5}, "under"}, {{5, 5}, "parts"}, {{60, 5}, ""}};
    for (const Case& c : cases) {
        const TSceneNode* hit = HitTestNode(*scene, c.At);
        EXPECT_EQ(hit ? hit->StyleName() : QString(), c.Hit);
    }
}

TEST(Scene, LayoutReadsUnreasonableValuesSafely)
{
    const auto book = Book(Container(R"(  object TLayout
    StyleName = 'odd'
    object TLayout
      StyleName = 'huge'
      Width = 1E30
      Height = -5
      Position.X = -1E30
    end
  end
)"));
    const auto scene = SceneOf(*book, "odd");
    Layout(*scene, QRectF(0, 0, 10, 10));
    const QRectF r = scene->Child(0).BoundsRect;
    // Width 1E30 is held to 1e6, the negative height to 0 and the position -1E30 to -1e6, so the
    // bounds stay finite and no size is negative.
    EXPECT_EQ(r, QRectF(-1e6, 0, 1e6, 0));
}

TEST(Scene, GridLayoutPlacesItsChildrenInCells)
{
    // A list item's two halves (ItemWidth -1: the width shared; the default cell height kept
    // within the item), and fixed cells that wrap.
    const auto book = Book(Container(R"(  object TLayout
    StyleName = 'item'
    object TGridLayout
      StyleName = 'halves'
      Align = Client
      ItemWidth = -1
      object TLayout
        StyleName = 'a'
      end
      object TLayout
        StyleName = 'b'
        Align = Left
        Margins.Rect = '(2,0,0,0)'
      end
    end
  end
  object TGridLayout
    StyleName = 'cells'
    ItemWidth = 30
    ItemHeight = 10
    object TLayout
    end
    object TLayout
      Visible = False
    end
    object TLayout
    end
    object TLayout
    end
  end
)"));
    const auto item = SceneOf(*book, "item");
    // In the 200-pixel item, ItemWidth -1 shares the width between the two children, 100 each, at
    // the full height 40. 'b''s left margin of 2 moves it to x 102 and leaves it 98 of its cell.
    Layout(*item, QRectF(0, 0, 200, 40));
    EXPECT_EQ(item->FindStyleResource("a")->BoundsRect, QRectF(0, 0, 100, 40));
    EXPECT_EQ(item->FindStyleResource("b")->BoundsRect, QRectF(102, 0, 98, 40));
    const auto cells = SceneOf(*book, "cells");
    // In 70 pixels, two 30-wide cells fit per row. The invisible child 1 takes no cell, so child 2
    // goes to x 30 and child 3 wraps to the second row at y 10.
    Layout(*cells, QRectF(0, 0, 70, 40));
    EXPECT_EQ(cells->Child(0).BoundsRect, QRectF(0, 0, 30, 10));
    EXPECT_EQ(cells->Child(2).BoundsRect, QRectF(30, 0, 30, 10));
    EXPECT_EQ(cells->Child(3).BoundsRect, QRectF(0, 10, 30, 10));
}

TEST(Scene, GlyphWithoutPictureGivesItsPlaceAway)
{
    const auto book = Book(Container(R"(  object TLayout
    StyleName = 'item'
    object TGlyph
      StyleName = 'glyphstyle'
      Align = Left
      Width = 16
      Margins.Rect = '(4,0,-4,0)'
    end
    object TText
      StyleName = 'text'
      Align = Client
    end
  end
)"));
    const auto scene = SceneOf(*book, "item");
    // The glyph has no picture, so despite its width 16 and margins it takes no room, and the
    // client-aligned text gets the whole 100x20.
    Layout(*scene, QRectF(0, 0, 100, 20));
    EXPECT_EQ(scene->FindStyleResource("text")->BoundsRect, QRectF(0, 0, 100, 20));
}

TEST(Scene, AutoSizeTextTakesTheSizeOfItsTextAndCutsItsParent)
{
    // A group box's caption: no size of its own, placed over the frame, which it cuts away.
    const auto book = Book(Container(R"(  object TLayout
    StyleName = 'box'
    object TRectangle
      StyleName = 'frame'
      Align = Client
      Fill.Color = xFF0000FF
      Stroke.Kind = None
      object TText
        StyleName = 'text'
        Position.Point = '(10,0)'
        ClipParent = True
        Text = 'Caption'
        AutoSize = True
      end
    end
  end
)"));
    const auto scene = SceneOf(*book, "box");
    Layout(*scene, QRectF(0, 0, 100, 40));
    TSceneNode* text = scene->FindStyleResource("text");
    const QFontMetricsF metrics(FontOf(*text));
    EXPECT_EQ(text->BoundsRect.topLeft(), QPointF(10, 0));
    // AutoSize rounds the text's advance up to a whole pixel for the width and gives at least the
    // font's line height.
    EXPECT_DOUBLE_EQ(text->BoundsRect.width(), std::ceil(metrics.horizontalAdvance("Caption")));
    EXPECT_GE(text->BoundsRect.height(), metrics.height());
    QImage image(100, 40, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    PaintScene(p, *scene, {}, 1);
    p.end();
    // Fill.Color is read as ARGB, opaque blue, and shows where the caption is not.
    EXPECT_EQ(image.pixel(5, 5), qRgb(0, 0, 255));                                       // the frame
    // The pixel just inside the caption's bottom right stays transparent because ClipParent cuts
    // the frame away beneath the caption; the test takes that pixel to be clear of the caption's
    // own glyphs.
    EXPECT_EQ(qAlpha(image.pixel(int(text->BoundsRect.right()) - 1, int(text->BoundsRect.bottom()) - 1)), 0); // cut
}

TEST(ScenePainter, NineSliceGeometry)
{
    const QRectF source(10, 20, 30, 30); // margins 5 (pixels of a 2x picture) are 2.5 logical
    struct Case {
        QRectF Target;
        TBoundsF Margins;
        double ImageScale;
        size_t Parts;
        QRectF FirstTarget, CentreTarget, CentreSource;
    } cases[] = {
        {QRectF(0, 0, 100, 40), {5, 5, 5, 5}, 1, 9, QRectF(0, 0, 5, 5), QRectF(5, 5, 90, 30), QRectF(15, 25, 20, 20)},
        {QRectF(0, 0, 100, 40), {5, 5, 5, 5}, 2, 9, QRectF(0, 0, 2.5, 2.5), QRectF(2.5, 2.5, 95, 35), QRectF(15, 25, 20, 20)},
        {QRectF(0, 0, 5, 40), {5, 5, 5, 5}, 1, 6, QRectF(0, 0, 2.5, 5), {}, {}}, // margins shrink; no centre column
        {QRectF(1, 2, 50, 60), {0, 0, 0, 0}, 1, 1, QRectF(1, 2, 50, 60), QRectF(1, 2, 50, 60), source},
        {QRectF(0, 0, 100, 40), {0, 5, 0, 0}, 1, 2, QRectF(0, 0, 100, 5), QRectF(0, 5, 100, 35), QRectF(10, 25, 30, 25)},
    };
    // NineSlice divides margins, given in picture pixels, by ImageScale to get target sizes. For a
    // 100x40 target with margins 5, the centre target is (5, 5, 90, 30) and its source (15, 25,
    // 20, 20). At ImageScale 2 the target margins become 2.5 while the source stays. A 5-wide
    // target cannot hold 5 + 5, so the margins shrink to 2.5 each and the empty centre column
    // leaves 6 parts.
    for (const Case& c : cases) {
        const auto parts = NineSlice(c.Target, source, c.Margins, c.ImageScale, TImageWrapMode::Tile, TImageWrapMode::Stretch);
        ASSERT_EQ(parts.size(), c.Parts);
        EXPECT_EQ(parts[0].Target, c.FirstTarget);
        // With nine parts, index 4 is the centre and takes the first wrap mode, while corners and
        // edges take the second.
        if (c.Parts == 9) {
            EXPECT_EQ(parts[4].Target, c.CentreTarget);
            EXPECT_EQ(parts[4].Source, c.CentreSource);
            EXPECT_EQ(parts[4].Wrap, TImageWrapMode::Tile);
            EXPECT_EQ(parts[0].Wrap, TImageWrapMode::Stretch);
            EXPECT_EQ(parts[1].Wrap, TImageWrapMode::Stretch);
        } else if (c.Parts != 6) {
            EXPECT_EQ(parts.back().Target, c.CentreTarget);
            EXPECT_EQ(parts.back().Source, c.CentreSource);
        }
    }
    // An empty target yields no parts at all.
    EXPECT_TRUE(NineSlice(QRectF(), source, {}, 1, TImageWrapMode::Tile, TImageWrapMode::Tile).empty());
}

TEST(ScenePainter, PathDataAndCutShortData)
{
    // The data is a 32-bit count followed, per element, by a 32-bit value and two 32-bit floats,
    // all in the machine's byte order. Three elements take 4 + 3 × 12 = 40 bytes.
    QByteArray data;
    auto u32 = [&](quint32 v) { data.append(reinterpret_cast<const char*>(&v), 4); };
    auto f32 = [&](float f) { data.append(reinterpret_cast<const char*>(&f), 4); };
    u32(3);
    u32(0), f32(0), f32(0);
    u32(1), f32(10), f32(0);
    u32(1), f32(10), f32(5);
    EXPECT_EQ(PathFromData(data).boundingRect(), QRectF(0, 0, 10, 5));
    // The first 20 bytes hold the count, one whole element and 4 bytes of the second, so only the
    // whole element is read.
    EXPECT_EQ(PathFromData(data.left(20)).elementCount(), 1);
    QByteArray lying = data;
    lying[0] = char(0xFF);
    lying[3] = char(0x7F); // a count far beyond the data
    // The reader stops at the end of the data, so a count far too large still gives just the three
    // elements present.
    EXPECT_EQ(PathFromData(lying).elementCount(), 3);
    // Two bytes cannot hold even the count, so the path is empty.
    EXPECT_TRUE(PathFromData(QByteArray("ab")).isEmpty());
}

TEST(ScenePainter, PaintsPicturesShapesAndText)
{
    // The 30x10 picture is blue with its last 10 columns red, matching ButtonPicture's pressed
    // rectangle.
    QImage pics(30, 10, QImage::Format_ARGB32);
    pics.fill(0xFF0000FF);                  // normal: blue
    for (int y = 0; y < 10; ++y)
        for (int x = 20; x < 30; ++x)
            pics.setPixel(x, y, 0xFFFF0000); // pressed: red
    const auto book = Book(Container(ImageResource("pics.png", {{1, pics}}) + ButtonPicture + R"(  object TLayout
    StyleName = 'shapes'
    object TRectangle
      Align = Left
      Width = 10
      Fill.Color = claLime
      Stroke.Kind = None
    end
    object TRectangle
      Align = Client
      Opacity = 0
      Fill.Color = claRed
    end
  end
)"));
    // Each call builds a fresh scene, applies the state, lays it out in 40x20 and paints it at
    // scale 1, in that order.
    auto paint = [&](const QString& name, const TControlState& s) {
        QImage out(40, 20, QImage::Format_ARGB32_Premultiplied);
        out.fill(Qt::white);
        const auto scene = SceneOf(*book, name);
        ApplyState(*scene, s);
        Layout(*scene, QRectF(0, 0, 40, 20));
        QPainter p(&out);
        PaintScene(p, *scene, s, 1);
        return out;
    };
    // The centre pixel (20, 10) lies on the background, so it shows the chosen rectangle: blue for
    // the normal one, red when pressed.
    EXPECT_EQ(paint("buttonstyle", {}).pixel(20, 10), 0xFF0000FFu);
    TControlState pressed;
    pressed.IsPressed = true;
    EXPECT_EQ(paint("buttonstyle", pressed).pixel(20, 10), 0xFFFF0000u);
    const QImage shapes = paint("shapes", {});
    EXPECT_EQ(shapes.pixel(5, 10), 0xFF00FF00u);
    EXPECT_EQ(shapes.pixel(30, 10), 0xFFFFFFFFu); // opacity 0 draws nothing
}

// A picture's parts lie on whole device pixels at every scale, wherever it stands: each device
// pixel of it shows one part's colour, never a blend of two parts or of a part with what lies
// beside it (a seam), also where a margin ends between two pixels (3 pixels of a 1x picture at
// 1.5x), between the tiles of a tiled part, and where the picture ends between two pixels.
TEST(ScenePainter, PicturesLieOnWholeDevicePixels)
{
    struct Margins {
        int Left, Top, Right, Bottom;
    };
    for (const Margins m : {Margins{3, 3, 3, 3}, Margins{2, 0, 2, 0}, Margins{1, 3, 5, 1}})
        for (const char* wrap : {"Stretch", "Tile"}) {
            // 9 x 9 pixels, each part a colour of its own: its column and row among the parts.
            QImage picture(9, 9, QImage::Format_ARGB32);
            // Maps a pixel index to its part: 0 within the first margin, 2 within the last, 1
            // between. With margins 1 and 5 over 9 pixels, pixel 0 is part 0, pixels 1 to 3 part 1
            // and pixels 4 to 8 part 2.
            auto part = [](int at, int before, int after, int size) { return at < before ? 0 : at < size - after ? 1 : 2; };
            // Each of the nine parts gets its own colour, 100 apart in red and green, so any blend
            // lies far from all of them.
            auto colour = [](int column, int row) { return qRgb(30 + 100 * column, 30 + 100 * row, 200); };
            for (int x = 0; x < 9; ++x)
                for (int y = 0; y < 9; ++y)
                    picture.setPixel(x, y, colour(part(x, m.Left, m.Right, 9), part(y, m.Top, m.Bottom, 9)));
            const auto book = Book(Container(ImageResource("parts.png", {{1, picture}}) + QString(R"(  object TStyleObject
    StyleName = 'parts'
    SourceLookup = 'parts.png'
    SourceRect.Rect = '(0,0,9,9)'
    BitmapMargins.Rect = '(%1,%2,%3,%4)'
    WrapMode = %5
    MarginWrapMode = %5
  end
)").arg(m.Left).arg(m.Top).arg(m.Right).arg(m.Bottom).arg(QLatin1String(wrap))));
            // A part's colour, but for the filter's rounding (a blend is far from every one).
            auto partColour = [&](QRgb seen) {
                for (int column = 0; column < 3; ++column)
                    for (int row = 0; row < 3; ++row) {
                        const QRgb c = colour(column, row);
                        // Only opaque pixels count, so an edge blended with the white background
                        // fails too.
                        if (qAlpha(seen) == 255 && std::abs(qRed(seen) - qRed(c)) <= 2 && std::abs(qGreen(seen) - qGreen(c)) <= 2 &&
                            std::abs(qBlue(seen) - qBlue(c)) <= 2)
                            return true;
                    }
                return false;
            };
            // Scale 1.5 and the fractional places put margin ends and picture edges between device
            // pixels.
            for (const double scale : {1.0, 1.5, 2.0, 3.0})
                for (const QRectF place : {QRectF(0, 0, 20.3, 11.2), QRectF(3.4, 1.3, 17.45, 9.7), QRectF(2.25, 0.75, 9, 9)}) {
                    SCOPED_TRACE(testing::Message() << m.Left << "," << m.Top << "," << m.Right << "," << m.Bottom << " " << wrap
                                                    << " at " << scale << " in " << place.left() << "," << place.top() << " "
                                                    << place.width() << "x" << place.height());
                    const auto scene = SceneOf(*book, "parts");
                    Layout(*scene, place);
                    QImage out(80, 50, QImage::Format_ARGB32_Premultiplied);
                    out.fill(Qt::white);
                    QPainter p(&out);
                    p.setRenderHint(QPainter::Antialiasing);
                    p.setRenderHint(QPainter::SmoothPixmapTransform);
                    p.scale(scale, scale);
                    PaintScene(p, *scene, {}, scale);
                    p.end();
                    // The device rectangle is the place scaled and rounded edge by edge. At 1.5
                    // the second place covers x from round(5.1) = 5 to round(31.275) - 1 = 30.
                    const QRect device(QPoint(int(std::round(place.left() * scale)), int(std::round(place.top() * scale))),
                                       QPoint(int(std::round(place.right() * scale)) - 1, int(std::round(place.bottom() * scale)) - 1));
                    int wrong = 0;
                    QPoint first;
                    for (int x = 0; x < out.width(); ++x)
                        for (int y = 0; y < out.height(); ++y) {
                            const QRgb seen = out.pixel(x, y);
                            // Inside the device rectangle every pixel must be some part's colour,
                            // and outside it every pixel must stay white. wrong counts failures,
                            // and first keeps the first one found, scanning column by column.
                            if ((device.contains(x, y) ? !partColour(seen) : seen != 0xFFFFFFFFu) && wrong++ == 0)
                                first = QPoint(x, y);
                        }
                    EXPECT_EQ(wrong, 0) << "first at " << first.x() << "," << first.y() << ": " << std::hex
                                        << out.pixel(first);
                    // The corners end the picture.
                    EXPECT_EQ(QColor(out.pixel(device.topLeft())).name(), QColor(colour(m.Left ? 0 : 1, m.Top ? 0 : 1)).name());
                    EXPECT_EQ(QColor(out.pixel(device.bottomRight())).name(), QColor(colour(m.Right ? 2 : 1, m.Bottom ? 2 : 1)).name());
                }
        }
}

// 'Color' and 'FontColor' are one colour of a text: what an animation shows for the state wins
// over the style's value of the other name (a menu row's text turning white when selected).
TEST(ScenePainter, TextColourFollowsAnAnimationOfEitherName)
{
    const auto book = Book(Container(R"(  object TText
    StyleName = 'row'
    FontColor = claBlack
    object TColorAnimation
      Trigger = 'IsSelected=true'
      TriggerInverse = 'IsSelected=false'
      PropertyName = 'Color'
      StartValue = claGray
      StopValue = claWhite
    end
  end
  object TText
    StyleName = 'plain'
    Color = claRed
  end
  object TText
    StyleName = 'both'
    Color = claRed
    FontColor = claBlue
  end
)"));
    const auto row = SceneOf(*book, "row");
    TControlState s;
    ApplyState(*row, s);
    // With IsSelected false the inverse trigger holds, so its StartValue, gray, animated under the
    // name Color, wins over the style's FontColor, black.
    EXPECT_EQ(TextColor(*row, s), 0xFF808080u); // the inverse trigger's start value
    s.IsSelected = true;
    ApplyState(*row, s);
    EXPECT_EQ(TextColor(*row, s), 0xFFFFFFFFu);
    EXPECT_EQ(TextColor(*SceneOf(*book, "plain"), {}), 0xFFFF0000u);
    // With both names in the style and no animation, FontColor's blue is the colour used.
    EXPECT_EQ(TextColor(*SceneOf(*book, "both"), {}), 0xFF0000FFu);
}
