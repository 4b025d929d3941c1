/*
 * Checks how a scroll bar element of a style source is exported as FMX scroll bar resources: arrow
 * button styles, horizontal and vertical track styles, and thumb styles. ScrollDoc builds one
 * fixed source per test. Some tests then change its parameters, kinds or children before
 * ExportFull turns it into an object tree. StylesAmong and Part read that tree, so the
 * expectations cover which style names appear, in what order, and what bounds, classes and
 * children they carry.
 */
#include "ExportTestSupport.h"

namespace {

// A scroll bar with four arrow buttons (each with a button arrow), two frames and two sliders.
struct ScrollDoc {
    TestStyle Style;
    // Every picture below links to this one image. Bar keeps the "Scrollbar" top object so tests
    // can add or replace its children later.
    TseBitmap* Image;
    TSeStyleObject* Bar;
    explicit ScrollDoc(const char* target, const QString& params = QString())
    {
        Style.Source.SetName("S");
        Style.Source.SetPlatformTarget(target);
        Image = Style.Image("sb.png");
        Bar = Style.Top("Scrollbar", params);
        // y steps by 10, so the four buttons stack at y = 0, 10, 20 and 30, and each arrow sits at
        // x = 100 on its own row. For example, RightButton's arrow is (100,10,108,18), which the
        // spin-right checks expect back.
        int y = 0;
        for (const char* name : {"LeftButton", "RightButton", "TopButton", "BottomButton"}) {
            TSeButtonObject* face = TestStyle::ButtonPicture(Bar, QLatin1String(name), Image, TRect(0, y, 20, y + 10));
            TestStyle::ButtonPicture(face, "Arrow", Image, TRect(100, y, 108, y + 8));
            y += 10;
        }
        TestStyle::Picture(Bar, "HorzFrame", Image, TRect(0, 50, 30, 60));
        TestStyle::Picture(Bar, "VertFrame", Image, TRect(0, 60, 10, 90));
        TSeButtonObject* slider = TestStyle::ButtonPicture(Bar, "HorzSlider", Image, TRect(0, 100, 20, 110));
        // The grip (0,120,6,126) is given only to HorzSlider, so only hthumbstyle should get a
        // child while VertSlider stays bare.
        TestStyle::Picture(slider, "Grip", Image, TRect(0, 120, 6, 6 + 120));
        TestStyle::ButtonPicture(Bar, "VertSlider", Image, TRect(0, 130, 20, 140));
    }
};

// Each scroll bar arrow style is followed by its spin counterpart, in the order the export is
// expected to write them.
const QStringList ArrowStyles = {"scrollbarleftbutton", "spinleftbutton",   "scrollbarrightbutton",
                                 "spinrightbutton",     "scrollbartopbutton", "spintopbutton",
                                 "scrollbarbottombutton", "spinbottombutton"};

// Keeps the style names of root's direct children that occur in names, in the children's order and
// with repeats. Comparing the result to names therefore checks both presence and order.
QStringList StylesAmong(const TFmxObject& root, const QStringList& names)
{
    QStringList out;
    for (int i = 0; i < root.ChildCount(); ++i)
        if (names.contains(root.Child(i).StyleName()))
            out << root.Child(i).StyleName();
    return out;
}

TEST(ScrollBarStyles, AllStylesInOrderOnlyWithAScrollBar)
{
    TestStyle bare;
    // A source without a scroll bar element yields no scrollbarstyle at all.
    EXPECT_EQ(StylesAmong(*ExportFull(bare.Source), QStringList {"scrollbarstyle"}), QStringList());

    ScrollDoc doc("[MSWINDOWS]");
    const auto root = ExportFull(doc.Style.Source);
    const QStringList all = QStringList {"scrollbarstyle"} + ArrowStyles
                            + QStringList {"scrollbarhtrackstyle", "scrollbarvtrackstyle", "hthumbstyle", "vthumbstyle"};
    EXPECT_EQ(StylesAmong(*root, all), all);
}

TEST(ScrollBarStyles, BarButtonsPerPlatformAndSmallStyle)
{
    struct Case {
        const char* Target;
        const char* Params;
        QStringList Outline;
        double Size;
    };
    const QStringList buttons = {"TButton:leftbutton", "TButton:rightbutton", "TButton:topbutton", "TButton:bottombutton"};
    const QStringList tracks = {"TTrack:htrack", "TTrack:vtrack"};
    // Size is the expected button width and height: 16 on plain Windows, 11 in the modern form. A
    // Size of 0 marks the small style, where no buttons are written and the size checks are
    // skipped.
    const Case cases[] = {
        {"[MSWINDOWS][MODERN]", "", buttons + tracks, 11},
        {"[MSWINDOWS]", "", buttons + tracks, 16},
        {"[MSWINDOWS][MODERN]", "[smallstyle]", tracks, 0},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(std::string(t.Target) + t.Params);
        ScrollDoc doc(t.Target, t.Params);
        const auto root = ExportFull(doc.Style.Source);
        const TFmxObject& bar = Part(*root, "scrollbarstyle");
        EXPECT_EQ(Outline(bar), t.Outline);
        if (t.Size != 0) {
            EXPECT_EQ(Part(bar, "leftbutton").GetFloat("Width"), t.Size);
            EXPECT_EQ(Part(bar, "bottombutton").GetFloat("Height"), t.Size);
            EXPECT_EQ(Part(bar, "topbutton").GetString("StyleLookup"), "scrollbartopbutton");
        }
        EXPECT_EQ(Part(bar, "vtrack").GetString("StyleLookup"), "scrollbarvtrackstyle");
        EXPECT_EQ(StylesAmong(*root, ArrowStyles), ArrowStyles); // written in the small style too
    }
}

TEST(ScrollBarStyles, SpinButtonsGiveWayToTheStylesOwnButtonObjects)
{
    ScrollDoc doc("[MSWINDOWS]");
    // With the style's own SpinLeftButton and SpinTopButton of these kinds, their spin styles are
    // not written. SpinRightButton, set to skFMXButton, still leaves spinrightbutton in the
    // output, as the expected list shows.
    Kind(doc.Style, "SpinLeftButton", TSeKind::skFMXSpeedButton);
    Kind(doc.Style, "SpinTopButton", TSeKind::skFMXGlyphButton);
    Kind(doc.Style, "SpinRightButton", TSeKind::skFMXButton);
    const auto root = ExportFull(doc.Style.Source);
    QStringList expected = ArrowStyles;
    expected.removeAll("spinleftbutton");
    expected.removeAll("spintopbutton");
    EXPECT_EQ(StylesAmong(*root, ArrowStyles), expected);
}

TEST(ScrollBarStyles, ArrowButtonPictureAndArrowShapes)
{
    ScrollDoc doc("[MSWINDOWS]");
    auto* left = DynamicCast<TSeButtonObject>(doc.Style.Source.GetObjectByName("Scrollbar\\LeftButton"));
    // This parameter is what adds the TFloatAnimation child checked below, which stops at 0.2
    // while the button is pressed.
    left->SetParams("[changePressedOpacity]");
    // A right arrow without a pressed image is an image glyph; a top arrow that is no bitmap element is left out.
    TSeStyleObject* right = doc.Style.Source.GetObjectByName("Scrollbar\\RightButton");
    auto* rightArrow = DynamicCast<TSeButtonObject>(right->FindObjectByName("Arrow"));
    TestStyle::Link(rightArrow->BitmapPressed(), TRect(), nullptr);
    TSeStyleObject* top = doc.Style.Source.GetObjectByName("Scrollbar\\TopButton");
    delete top->FindObjectByName("Arrow");
    TestStyle::Add(top, "Arrow");
    // A LeftButton15x sibling supplies the 1.5x scale pictures, which are read back as
    // PressedRect15x.
    TestStyle::ButtonPicture(doc.Bar, "LeftButton15x", doc.Image, TRect(0, 200, 30, 215));

    const auto root = ExportFull(doc.Style.Source);
    const TFmxObject& style = Part(*root, "scrollbarleftbutton");
    EXPECT_EQ(style.ClassName(), "TButtonStyleObject");
    EXPECT_EQ(style.GetBounds("SourceRect"), (TBoundsF {0, 0, 20, 10}));
    EXPECT_EQ(style.GetBounds("FocusedRect"), (TBoundsF {0, 0, 20, 10})); // the normal image
    // Pressed rects lie three widths to the right of the normal one: 0 + 3*20 = 60 here, 0 + 3*30
    // = 90 for the 15x picture, and 100 + 3*8 = 124 for the arrow.
    EXPECT_EQ(style.GetBounds("PressedRect"), (TBoundsF {60, 0, 80, 10}));
    EXPECT_EQ(style.GetBounds("PressedRect15x"), (TBoundsF {90, 200, 120, 215}));
    EXPECT_TRUE(style.GetBoolean("Opaque"));
    EXPECT_EQ(Outline(style), QStringList({"TButtonStyleObject", "TFloatAnimation"}));
    const TFmxObject& arrow = style.Child(0);
    EXPECT_EQ(arrow.GetEnum("Align"), "Center");
    EXPECT_EQ(arrow.GetFloat("Width"), 8);
    EXPECT_EQ(arrow.GetBounds("PressedRect"), (TBoundsF {124, 0, 132, 8}));
    EXPECT_EQ(style.Child(1).GetFloat("StopValue"), 0.2f);
    EXPECT_EQ(style.Child(1).GetString("Trigger"), "IsPressed=true");

    const TFmxObject& spinRight = Part(*root, "spinrightbutton");
    EXPECT_EQ(Outline(spinRight), QStringList {"TStyleObject"});
    // The glyph's rect is RightButton's arrow row at y = 10, and no BitmapMargins are written for
    // it.
    EXPECT_EQ(spinRight.Child(0).GetBounds("SourceRect"), (TBoundsF {100, 10, 108, 18}));
    EXPECT_FALSE(spinRight.Child(0).IsSet("BitmapMargins"));
    // The plain Arrow object added to TopButton produces no child at all.
    EXPECT_EQ(Part(*root, "scrollbartopbutton").ChildCount(), 0);
}

TEST(ScrollBarStyles, TracksAndThumbs)
{
    ScrollDoc doc("[MSWINDOWS]");
    const auto root = ExportFull(doc.Style.Source);
    const TFmxObject& htrack = Part(*root, "scrollbarhtrackstyle");
    EXPECT_EQ(htrack.ClassName(), "TStyleObject");
    // The track takes HorzFrame's rect unchanged.
    EXPECT_EQ(htrack.GetBounds("SourceRect"), (TBoundsF {0, 50, 30, 60}));
    const TFmxObject& hthumb = Part(htrack, "thumb");
    EXPECT_EQ(hthumb.ClassName(), "TThumb");
    // On plain Windows the thumb is 16 thick in both orientations, not the 10 px of the slider
    // pictures.
    EXPECT_EQ(hthumb.GetFloat("Height"), 16);
    EXPECT_EQ(hthumb.GetString("StyleLookup"), "hthumbstyle");
    EXPECT_EQ(Part(Part(*root, "scrollbarvtrackstyle"), "thumb").GetFloat("Width"), 16);

    const TFmxObject& thumb = Part(*root, "hthumbstyle");
    // HotRect is the next 20 px to the right of the slider's normal rect (0,100,20,110).
    EXPECT_EQ(thumb.GetBounds("HotRect"), (TBoundsF {20, 100, 40, 110}));
    EXPECT_EQ(Outline(thumb), QStringList {"TStyleObject"});
    EXPECT_EQ(thumb.Child(0).GetBounds("SourceRect"), (TBoundsF {0, 120, 6, 126}));
    EXPECT_EQ(Part(*root, "vthumbstyle").ChildCount(), 0);

    // Frames and sliders of the wrong class drop only their own styles.
    ScrollDoc wrong("[MSWINDOWS]");
    delete wrong.Style.Source.GetObjectByName("Scrollbar\\VertFrame");
    TestStyle::Add(wrong.Bar, "VertFrame");
    delete wrong.Style.Source.GetObjectByName("Scrollbar\\VertSlider");
    // A plain Picture is not a button picture, so the vertical slider no longer qualifies, and
    // neither does the bare VertFrame added above.
    TestStyle::Picture(wrong.Bar, "VertSlider", wrong.Image, TRect(0, 0, 5, 5));
    const auto partial = ExportFull(wrong.Style.Source);
    EXPECT_TRUE(Has(*partial, "scrollbarhtrackstyle"));
    EXPECT_FALSE(Has(*partial, "scrollbarvtrackstyle"));
    EXPECT_TRUE(Has(*partial, "hthumbstyle"));
    EXPECT_FALSE(Has(*partial, "vthumbstyle"));
}

} // namespace
