// The control tree on one canvas, without a window: which style resource a control draws
// from, what it paints (also outside its own rectangle), hit testing and input dispatch.
#include "RuntimeTestStyles.h"
#include "TestPrint.h"
#include "fmx/runtime/GalleryControls.h"
#include "fmx/runtime/ScenePainter.h"

#include <QFontMetricsF>
#include <gtest/gtest.h>

using namespace testing_styles;

namespace {

// Installs a style as the active one for one test and clears it again on destruction, so later
// tests see only the default and fallback looks.
struct StyleScope {
    explicit StyleScope(const QString& objects) { TStyleManager::SetStyle(ParseStyleText(Container(objects))); }
    ~StyleScope() { TStyleManager::SetStyle(nullptr); }
};

bool Near(QRgb a, QRgb b, int tolerance = 8)
{
    // Compares red, green and blue only, ignoring alpha, each within the tolerance.
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

} // namespace

TEST(Canvas, ControlsDrawFromTheirOwnLookups)
{
    // Every resource is an empty TLayout, because only which StyleName each sub-control resolves
    // to, and from which book, is checked.
    StyleScope style(R"(  object TLayout
    StyleName = 'buttonstyle'
  end
  object TLayout
    StyleName = 'toolbarstyle'
  end
  object TLayout
    StyleName = 'listboxgroupheader'
  end
  object TLayout
    StyleName = 'listboxheader'
  end
  object TLayout
    StyleName = 'dropdowneditbutton'
  end
  object TLayout
    StyleName = 'spineditbutton'
  end
)");
    Canvas c;
    auto* list = new TListBox(&c.root);
    auto* edit = new TEdit(&c.root);
    struct Case {
        TStyledControl* Control;
        const char* Resource;
        bool FromFallback;
    } cases[] = {
        {list->AddItem("TListBoxGroupHeader", "Group"), "listboxgroupheader", false},
        {list->AddItem("TListBoxHeader", {}), "listboxheader", false},
        {list->AddItem("TListBoxGroupFooter", "Footer"), "listboxgroupheader", false},
        {edit->AddButton("TDropDownEditButton"), "dropdowneditbutton", false},
        {edit->AddButton("TSpinEditButton"), "spineditbutton", false},
        // No export has these: the fallback look's own, never 'buttonstyle'.
        {edit->AddButton("TClearEditButton"), "cleareditbutton", true},
        {edit->AddButton("TPasswordEditButton"), "passwordeditbutton", true},
        {edit->AddButton("TEllipsesEditButton"), "ellipseseditbutton", true},
        {edit->AddButton("TSearchEditButton"), "searcheditbutton", true},
    };
    // PrepareScene applies the style before AppliedStyle is read.
    for (const Case& k : cases) {
        k.Control->PrepareScene();
        const TStyleResource applied = k.Control->AppliedStyle();
        ASSERT_TRUE(applied) << k.Resource;
        EXPECT_EQ(applied.Object->StyleName(), k.Resource);
        // A pointer comparison is enough because FallbackStyle always returns the same static
        // book.
        EXPECT_EQ(applied.Book == &TStyleManager::FallbackStyle(), k.FromFallback) << k.Resource;
        // Only controls that are TButtons have their captions checked.
        if (auto* b = dynamic_cast<TButton*>(k.Control)) {
            EXPECT_EQ(b->Text(), "") << k.Resource; // no stand-in captions
        }
    }
}

TEST(Canvas, PaintingReachesOutsideTheControlUnlessClipped)
{
    // bigstyle centres a 40x40 red rectangle in a 20x20 control, so it reaches 10 px beyond each
    // side. The glow surrounds a blue rectangle.
    StyleScope style(R"(  object TLayout
    StyleName = 'bigstyle'
    object TRectangle
      Align = Center
      Width = 40
      Height = 40
      Fill.Color = xFFFF0000
      Stroke.Kind = None
    end
  end
  object TRectangle
    StyleName = 'glowstyle'
    Fill.Color = xFF0000FF
    Stroke.Kind = None
    object TGlowEffect
      Softness = 0.4
      GlowColor = xFF00FF00
      Opacity = 1
    end
  end
)");
    struct Case {
        const char* Lookup;
        bool Clipped;
        // The control fills the parent at (20,40) as a 20x20 box. Red covers x 10 to 50 and y 30
        // to 70, so (30,35) is red unless the parent clips; (30,36) lies 4 px above the box,
        // inside the glow.
        QPoint Outside; // a pixel outside the control's own box (20..40 across, 40..60 down)
        QRgb Colour;
    } cases[] = {
        {"bigstyle", false, {30, 35}, qRgb(255, 0, 0)}, // a style larger than its box is not cut
        {"bigstyle", true, {30, 35}, qRgb(255, 255, 255)},
        {"glowstyle", false, {30, 36}, qRgb(0, 255, 0)}, // the glow lies round the control
    };
    for (const Case& k : cases) {
        // Points are scaled because the image is in device pixels.
        for (double scale : {1.0, 2.0}) {
            Canvas c(100, 100, scale);
            auto* parent = Placed(new TLayout(&c.root), 20, 40, 20, 20);
            parent->SetClipChildren(k.Clipped);
            auto* control = new TStyledControl(QStringLiteral("TPanel"), parent);
            control->SetAlign(TAlignLayout::Contents);
            control->SetStyleLookup(k.Lookup);
            const QImage image = c.Paint();
            const QRgb at = image.pixel(k.Outside * scale);
            // The glow is blended, so only green's lead of 40 over red and blue is required.
            if (k.Colour == qRgb(0, 255, 0))
                EXPECT_TRUE(qGreen(at) > qRed(at) + 40 && qGreen(at) > qBlue(at) + 40) << k.Lookup << " " << scale;
            else
                EXPECT_TRUE(Near(at, k.Colour)) << k.Lookup << " " << k.Clipped << " " << scale << " " << std::hex << at;
            // The control's own centre always shows the style's own fill.
            EXPECT_EQ(image.pixel(QPoint(30, 50) * scale), k.Lookup == QLatin1String("bigstyle") ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
        }
    }
}

TEST(Canvas, GridAndTreeTakeLinesAlternationTextAndFontFromTheirStyles)
{
    // The grid style supplies named brush and font parts; the tree style supplies only its
    // alternating colour.
    StyleScope style(R"(  object TLayout
    StyleName = 'gridstyle'
    object TBrushObject
      StyleName = 'linefill'
      Brush.Color = xFFFF0000
    end
    object TBrushObject
      StyleName = 'AlternatingRowBackground'
      Brush.Color = xFF00FF00
    end
    object TBrushObject
      StyleName = 'foreground'
      Brush.Color = xFF0000FF
    end
    object TFontObject
      StyleName = 'font'
      Font.Size = 20
    end
    object TLayout
      StyleName = 'content'
      Align = Client
    end
  end
  object TLayout
    StyleName = 'treeviewstyle'
    object TBrushObject
      StyleName = 'AlternatingRowBackground'
      Brush.Color = xFF00FFFF
    end
  end
)");
    Canvas c(300, 200);
    auto* grid = Placed(new TGrid(&c.root), 0, 0, 300, 100);
    grid->SetRowHeight(20);
    grid->AddColumn({"A", TColumnKind::String, 100, {}});
    auto* tree = Placed(new TTreeView(&c.root), 0, 100, 300, 100);
    tree->SetItemHeight(20);
    tree->SetAlternatingRowBackground(true);
    tree->AddItem({});
    tree->AddItem({});
    // A hidden item takes no row, so the fourth item is the third row shown.
    tree->AddItem({}, -1, false); // hidden: the row after it is the second shown
    tree->AddItem({});
    const TGrid::TGridLook look = grid->Look();
    EXPECT_EQ(look.Line, QColor(255, 0, 0));
    EXPECT_EQ(look.Text, QColor(0, 0, 255));
    EXPECT_EQ(look.Font.pixelSize(), 20);
    const QImage image = c.Paint();
    // Rows.top comes from the look rather than a fixed value, and lines fall every 20 px from
    // there.
    const int top = int(look.Rows.top());
    EXPECT_EQ(image.pixel(50, top), qRgb(255, 0, 0));          // the line over the first row
    EXPECT_EQ(image.pixel(50, top + 20), qRgb(255, 0, 0));     // and under each row
    // x 150 lies beyond the single 100-wide column, so no line is drawn there.
    EXPECT_EQ(image.pixel(150, top + 20), qRgb(255, 255, 255)); // only as wide as the columns
    EXPECT_EQ(image.pixel(98, top + 30), qRgb(0, 255, 0));     // row 1 alternates
    EXPECT_EQ(image.pixel(98, top + 10), qRgb(255, 255, 255)); // row 0 does not
    EXPECT_EQ(image.pixel(150, 100 + 10), qRgb(255, 255, 255));
    // Rows of odd shown index alternate: row 1 (y 120 to 140) is cyan, and rows 0 and 2 stay
    // white.
    EXPECT_EQ(image.pixel(150, 100 + 30), qRgb(0, 255, 255)); // the second shown row
    EXPECT_EQ(image.pixel(150, 100 + 50), qRgb(255, 255, 255));
}

// A touch style's items are as high as their side parts ask; a desktop style's as their shown
// texts and parts stack up, their accessories fitting the row.
TEST(Canvas, ListItemsTakeTheirHeightsAndAccessoriesFromTheirStyles)
{
    // An item whose accessories ask for 44 (hidden but the one shown).
    const QString tallItem = R"(  object TLayout
    StyleName = 'tallitem'
    object TRectangle
      StyleName = 'accessorymore'
      Align = MostRight
      Width = 30
      Height = 44
      Visible = False
    end
    object TRectangle
      StyleName = 'accessorycheckmark'
      Align = MostRight
      Width = 30
      Height = 44
      Visible = False
    end
  end
)";
    {
        // There is no TStyleDescription, so this is a desktop style: the hidden 44-high
        // accessories do not raise tallitem above 24.
        StyleScope desktop(tallItem + R"(  object TLayout
    StyleName = 'twolines'
    object TText
      StyleName = 'text'
      Align = Client
      Font.Size = 20
    end
    object TText
      StyleName = 'detail'
      Align = Bottom
      Height = 17
    end
  end
)");
        Canvas c(200, 200);
        auto* list = Placed(new TListBox(&c.root), 0, 0, 200, 100);
        TListBoxItem* tall = list->AddItem("TListBoxItem", "x", "tallitem");
        tall->SetAccessory(TListBoxItemAccessory::More);
        EXPECT_EQ(tall->BoundsRect().height(), 24);
        TListBoxItem* two = list->AddItem("TListBoxItem", "x", "twolines");
        QFont font;
        font.setPixelSize(20);
        // The expected height is the 20 px font's line height plus the detail's 17 plus 6.
        EXPECT_EQ(two->BoundsRect().height(), QFontMetricsF(font).height() + 17 + 6);
    }
    // The first scope has already been cleared; this style is marked MobilePlatform.
    StyleScope style(tallItem + R"(  object TStyleDescription
    MobilePlatform = True
  end
  object TLayout
    StyleName = 'fixeditem'
    FixedHeight = 50
  end
  object TLayout
    StyleName = 'listboxstyle'
    object TLayout
      StyleName = 'content'
      Align = Client
      Margins.Rect = '(2,2,2,2)'
    end
    object TScrollBar
      StyleName = 'vscrollbar'
      Align = Right
      Width = 10
      Orientation = Vertical
    end
  end
)");
    Canvas c(200, 200);
    auto* list = Placed(new TListBox(&c.root), 0, 0, 200, 100);
    struct Case {
        const char* Lookup;
        double Asked, Height;
    } cases[] = {{"tallitem", 0, 44}, {"fixeditem", 0, 50}, {"", 0, 24} /* the fallback look's, a desktop one */,
                 {"tallitem", 30, 30}};
    std::vector<TListBoxItem*> items;
    for (const Case& k : cases) {
        items.push_back(list->AddItem("TListBoxItem", "x", k.Lookup, k.Asked));
        EXPECT_EQ(items.back()->BoundsRect().height(), k.Height) << k.Lookup;
    }
    // The items stack in the content and scroll: nothing is cut to fit.
    EXPECT_EQ(items[1]->BoundsRect().top(), 2 + 44);
    // The 148 px of content exceed the 100 px list, which is why the scroll bar shows.
    EXPECT_EQ(list->ContentHeight(), 44 + 50 + 24 + 30);
    EXPECT_TRUE(list->PrepareScene()->FindStyleResource("vscrollbar")->Boolean("Visible"));
    // A wheel step this large scrolls past the end, and the position is clamped to ContentHeight -
    // ViewportHeight.
    list->MouseWheel({}, -1200);
    EXPECT_EQ(list->ViewportPosition(), list->ContentHeight() - list->ViewportHeight());
    // The content's bottom margin of 2 puts the last item's bottom at 98.
    EXPECT_EQ(items[3]->AbsoluteRect().bottom(), 98); // the last item shows whole at the end
    // y 1 lies in the content's top margin, where scrolled-off items are clipped, so the hit is
    // the list itself.
    EXPECT_EQ(c.host.ObjectAtPoint(QPointF(50, 1)), list); // scrolled-off items are clipped
    items[0]->SetAccessory(TListBoxItemAccessory::More);
    TSceneNode* scene = items[0]->PrepareScene();
    EXPECT_TRUE(scene->FindStyleResource("accessorymore")->Boolean("Visible"));
    EXPECT_FALSE(scene->FindStyleResource("accessorycheckmark")->Boolean("Visible"));
}

TEST(Canvas, PromptComboItemTintAndIndicatorFramesAreDrawnFromTheStyle)
{
    // Two 4x4 frames side by side, red then green, matching AnimationCount 2.
    QImage frames(8, 4, QImage::Format_ARGB32);
    frames.fill(qRgb(255, 0, 0));
    for (int y = 0; y < 4; ++y)
        for (int x = 4; x < 8; ++x)
            frames.setPixel(x, y, qRgb(0, 255, 0));
    // The top half is the black source (SourceRect); the bottom half is the white TintMask.
    QImage face(4, 8, QImage::Format_ARGB32);
    face.fill(qRgb(0, 0, 0));
    for (int y = 4; y < 8; ++y)
        for (int x = 0; x < 4; ++x)
            face.setPixel(x, y, qRgb(255, 255, 255)); // the mask: white, to be tinted
    StyleScope style(ImageResource("frames", {{1, frames}}) + ImageResource("face", {{1, face}}) + R"(  object TLayout
    StyleName = 'editstyle'
    object TBrushObject
      StyleName = 'foreground'
      Brush.Color = xFFFF0000
    end
    object TFontObject
      StyleName = 'font'
      Font.Size = 30
    end
    object TLayout
      StyleName = 'content'
      Align = Client
    end
  end
  object TLayout
    StyleName = 'comboboxstyle'
    object TLayout
      StyleName = 'content'
      Align = Client
    end
    object TBrushObject
      StyleName = 'foreground'
      Brush.Color = xFF0000FF
    end
    object TFontObject
      StyleName = 'font'
      Font.Size = 30
    end
  end
  object TLayout
    StyleName = 'listboxitemstyle'
    object TRectangle
      Align = Contents
      Fill.Color = xFF00FF00
      Stroke.Kind = None
    end
  end
  object TLayout
    StyleName = 'aniindicatorstyle'
    object TImage
      Align = Contents
      WrapMode = Stretch
      object TBitmapListAnimation
        PropertyName = 'Bitmap'
        AnimationBitmap.StyleLookup = 'frames'
        AnimationCount = 2
        Duration = 0.2
        Enabled = True
      end
    end
  end
  object TTintedStyleObject
    StyleName = 'tinted'
    SourceLookup = 'face'
    SourceRect.Rect = '(0,0,4,4)'
    TintMask.Rect = '(0,4,4,8)'
  end
)");
    Canvas c(300, 100);
    auto* edit = Placed(new TEdit(&c.root), 0, 0, 200, 40);
    // Solid glyphs make prompt pixels solid colour rather than anti-aliased edges.
    edit->SetTextPrompt(QString(8, QChar(0x2588))); // full blocks: solid prompt pixels
    auto* combo = Placed(new TChoiceBox("TComboBox", &c.root), 0, 50, 100, 40);
    combo->SetItems({QString(4, QChar(0x2588))});
    combo->SetItemIndex(0);
    auto* indicator = Placed(new TAniIndicator(&c.root), 200, 0, 40, 40);
    auto* tinted = Placed(new TPanel(&c.root), 250, 0, 40, 40);
    tinted->SetStyleLookup("tinted");
    QImage image = c.Paint();
    // The prompt: the style's text colour at prompt opacity over white, not Qt's placeholder.
    int prompt = 0;
    for (int x = 0; x < 200; ++x)
        prompt += Near(image.pixel(x, 20), qRgb(255, 128, 128), 10) ? 1 : 0;
    EXPECT_GT(prompt, 30);
    // The combo's item in its content, in its own text colour; nothing of the item style.
    EXPECT_EQ(image.pixel(10, 70), qRgb(0, 0, 255));
    // A pixel near the combo's top right stays white, showing that the green listboxitemstyle is
    // not drawn inside the combo.
    EXPECT_EQ(image.pixel(95, 52), qRgb(255, 255, 255));
    // The frames are stretched over the 40x40 indicator, so its centre shows one whole frame; Step
    // moves to the next.
    EXPECT_EQ(image.pixel(220, 20), qRgb(255, 0, 0)); // the first frame
    indicator->Step();
    image = c.Paint();
    EXPECT_EQ(image.pixel(220, 20), qRgb(0, 255, 0)); // the next
    EXPECT_TRUE(Near(image.pixel(270, 20), ToQColor(TintColor).rgb(), 2)); // the tinted mask over the black face
}

TEST(Canvas, HitTestingFollowsVisibilityOpacityHitTestAndOrder)
{
    Canvas c;
    // over is added after under, so it lies on top where they overlap.
    auto* under = Placed(new TButton(&c.root), 0, 0, 100, 100);
    auto* over = Placed(new TButton(&c.root), 50, 0, 100, 100);
    auto* label = Placed(new TLabel(over), 0, 0, 40, 40); // a label lets the mouse through
    auto* clipped = Placed(new TLayout(&c.root), 160, 0, 20, 20);
    clipped->SetClipChildren(true);
    auto* inside = Placed(new TButton(clipped), 0, 0, 40, 40);
    struct Case {
        QPointF At;
        TFmxControl* Hit;
    } cases[] = {
        {{25, 50}, under}, {{75, 50}, over}, {{55, 5}, over}, {{165, 5}, inside}, {{190, 30}, nullptr},
    };
    for (const Case& k : cases)
        EXPECT_EQ(c.host.ObjectAtPoint(k.At), k.Hit) << k.At.x() << "," << k.At.y();
    (void)label;
    // Zero opacity, hiding and disabling each let hits through to the control below.
    over->SetOpacity(0);
    EXPECT_EQ(c.host.ObjectAtPoint({75, 50}), under);
    over->SetOpacity(1);
    over->SetVisible(false);
    EXPECT_EQ(c.host.ObjectAtPoint({75, 50}), under);
    over->SetVisible(true);
    over->SetEnabled(false);
    EXPECT_EQ(c.host.ObjectAtPoint({75, 50}), under);
}

TEST(Canvas, HoverCaptureAndFocusComeFromInput)
{
    Canvas c;
    auto* a = Placed(new TButton(&c.root), 0, 0, 50, 50);
    auto* b = Placed(new TButton(&c.root), 100, 0, 50, 50);
    int clicks = 0;
    a->OnClick = [&] { ++clicks; };
    c.host.MouseMove({}, {10, 10});
    EXPECT_TRUE(a->State().IsMouseOver);
    c.host.MouseMove({}, {110, 10});
    EXPECT_FALSE(a->State().IsMouseOver);
    EXPECT_TRUE(b->State().IsMouseOver);
    // A pressed control keeps the mouse: a release elsewhere does not click it.
    c.host.MouseDown(Qt::LeftButton, {}, {10, 10});
    EXPECT_TRUE(a->State().IsPressed);
    EXPECT_TRUE(a->State().IsFocused);
    c.host.MouseMove({}, {110, 10});
    EXPECT_EQ(c.host.Captured(), a);
    EXPECT_FALSE(b->State().IsMouseOver);
    // The release ends the capture, so hover moves to b, but a is not clicked.
    c.host.MouseUp(Qt::LeftButton, {}, {110, 10});
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(a->State().IsPressed);
    EXPECT_TRUE(b->State().IsMouseOver);
    c.host.MouseDown(Qt::LeftButton, {}, {10, 10});
    c.host.MouseUp(Qt::LeftButton, {}, {10, 10});
    EXPECT_EQ(clicks, 1);
    // Space acts on the focused control, which the press made a.
    EXPECT_TRUE(c.host.KeyDown(Qt::Key_Space, " ", {})); // the focused button clicks
    EXPECT_EQ(clicks, 2);
    // Tab moves focus from a to b.
    c.host.KeyDown(Qt::Key_Tab, "\t", {});
    EXPECT_TRUE(b->State().IsFocused);
    EXPECT_FALSE(a->State().IsFocused);
    c.host.MouseMove({}, {110, 10});
    delete b; // a control that goes leaves no pointer behind
    EXPECT_EQ(c.host.Focused(), nullptr);
    EXPECT_EQ(c.host.Hovered(), nullptr);
    // Nor does one that goes with its parent: hovered, focused and holding the mouse.
    auto* layout = Placed(new TLayout(&c.root), 100, 0, 50, 50);
    auto* inner = Placed(new TButton(layout), 0, 0, 50, 50);
    c.host.MouseMove({}, {110, 10});
    c.host.MouseDown(Qt::LeftButton, {}, {110, 10});
    ASSERT_EQ(c.host.Captured(), inner);
    ASSERT_EQ(c.host.Hovered(), inner);
    ASSERT_EQ(c.host.Focused(), inner);
    // Deleting the parent clears capture, hover and focus that were held by its child.
    delete layout;
    EXPECT_EQ(c.host.Captured(), nullptr);
    EXPECT_EQ(c.host.Hovered(), nullptr);
    EXPECT_EQ(c.host.Focused(), nullptr);
    c.host.MouseMove({}, {10, 10});
    // With nothing captured, the move and release reach a again.
    c.host.MouseUp(Qt::LeftButton, {}, {10, 10});
    EXPECT_TRUE(a->State().IsMouseOver);
}

TEST(Canvas, ThumbsLargerThanTheirBarKeepTheirSize)
{
    StyleScope style(R"(  object TLayout
    StyleName = 'trackbarstyle'
    FixedHeight = 26
    object TStyleTag
      StyleName = 'ThumbSize'
      Tag = 26
    end
    object TLayout
      StyleName = 'htrack'
      Align = VertCenter
      Height = 3
    end
    object TLayout
      StyleName = 'vtrack'
      Align = HorzCenter
      Width = 3
    end
    object TThumb
      StyleName = 'hthumb'
      StyleLookup = 'roundthumb'
    end
    object TThumb
      StyleName = 'vthumb'
      StyleLookup = 'roundthumb'
    end
  end
  object TCircle
    StyleName = 'roundthumb'
    Width = 26
    Height = 26
  end
)");
    // A 26 px thumb on a 20 px bar is centred and may stick out: (20-26)/2 = -3. Along the track,
    // value 50 gives (100-26)/2 = 37.
    Canvas c;
    struct Case {
        TOrientation Orientation;
        QSizeF Size;
        QRectF Thumb;
    } cases[] = {
        {TOrientation::Vertical, {20, 20}, {-3, -3, 26, 26}}, // a 20 x 20 bar: the whole thumb, centred
        {TOrientation::Horizontal, {100, 20}, {37, -3, 26, 26}},
        {TOrientation::Vertical, {20, 100}, {-3, 37, 26, 26}},
    };
    for (const Case& k : cases) {
        auto* bar = Placed(new TTrackBar(&c.root), 50, 50, k.Size.width(), k.Size.height());
        bar->SetOrientation(k.Orientation);
        bar->SetValue(50);
        bar->PrepareScene();
        EXPECT_EQ(bar->ThumbRect(), k.Thumb) << k.Size.width() << "x" << k.Size.height();
        // Each bar is deleted so that the cases do not stack up on the canvas.
        delete bar;
    }
}

namespace {

// Counts its paints.
struct Counted : TFmxControl {
    using TFmxControl::TFmxControl;
    // Counts paints instead of drawing, so tests can see which controls a paint reached.
    void Paint(QPainter&) override { ++Paints; }
    int Paints = 0;
};

} // namespace

// A change asks to paint what the control paints (its glow included) and nothing while it is
// hidden; a move of places asks for everything. Painting a rectangle paints only the controls
// that reach it.
TEST(Canvas, OnlyWhatChangesIsPaintedAgain)
{
    // The glow shows only while the control is hovered.
    StyleScope style(R"(  object TRectangle
    StyleName = 'glowstyle'
    Fill.Color = xFF0000FF
    object TGlowEffect
      Softness = 1
      Trigger = 'IsMouseOver=true'
    end
  end
)");
    Canvas c(300, 200);
    auto* glowing = Placed(new TButton(&c.root), 100, 100, 40, 20);
    glowing->SetStyleLookup("glowstyle");
    auto* hidden = Placed(new TLayout(&c.root), 0, 0, 50, 50);
    auto* inside = Placed(new TButton(hidden), 0, 0, 40, 20);
    hidden->SetVisible(false);
    auto* left = Placed(new Counted(&c.root), 0, 150, 20, 20);
    auto* right = Placed(new Counted(&c.root), 250, 150, 20, 20);
    // The first full paint paints left and right once each.
    c.Paint();
    std::vector<QRectF> asked;
    c.host.OnInvalidate = [&](const QRectF& r) { asked.push_back(r); };

    // Hovering the button turns on its glow, so the request covers the glow as well as the box.
    c.host.MouseMove({}, QPointF(110, 110));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], QRectF(100, 100, 40, 20).adjusted(-14, -14, 14, 14)); // a glow of softness 1 reaches 14 round it
    asked.clear();
    // A control inside a hidden parent asks for no paint.
    inside->SetText("Unseen");
    EXPECT_TRUE(asked.empty());
    left->SetPosition(0, 160);
    ASSERT_EQ(asked.size(), 1u);
    // A move asks for an empty rectangle, which stands for the whole canvas.
    EXPECT_TRUE(asked[0].isEmpty()); // everything
    c.Paint();
    QImage image(300, 200, QImage::Format_ARGB32);
    QPainter p(&image);
    // The area 245 to 255 reaches only right (250 to 270), so right is painted a third time while
    // left stays at 2 from the two full paints.
    c.host.Paint(p, QRectF(245, 150, 10, 10));
    EXPECT_EQ(left->Paints, 2);
    EXPECT_EQ(right->Paints, 3);
}
