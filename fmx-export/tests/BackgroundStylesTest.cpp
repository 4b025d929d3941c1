/*
 * Tests the export of the background, label, colour button, edit box and splitter styles. FormDoc,
 * AddGradient and EditDoc build minimal source styles, and each test exports them in full and
 * checks the resulting FireMonkey objects by name, class, property and child order.
 */
#include "ExportTestSupport.h"

#include <type_traits>

namespace {

// A style with a form whose client element is of class T.
template <class T = TSeBitmapObject> struct FormDoc {
    // The client is red and of the client kind. Only a T derived from TSeBitmapObject gets a
    // linked 30 by 30 picture at the image's origin, so a plain TSeStyleObject client has no
    // bitmap.
    TestStyle Style;
    TseBitmap* Image;
    T* Client;
    explicit FormDoc(const char* target = "[MSWINDOWS]")
    {
        Style.Source.SetName("S");
        Style.Source.SetPlatformTarget(target);
        Image = Style.Image("form.png");
        TSeStyleObject* form = Style.Top("Form");
        Client = TestStyle::Add<T>(form, "Client");
        Client->SetKind(TSeKind::skClient);
        Client->SetColor(clRed);
        if constexpr (std::is_base_of_v<TSeBitmapObject, T>)
            TestStyle::Link(Client->Bitmap(), TRect(0, 0, 30, 30), Image);
    }
};

// Adds Color1 to ColorN, all red, with offsets 0 to N - 1, so the last point's offset is N - 1. It
// also sets only the start position's X. The optional Align element is 40 wide and 7 high.
void AddGradient(TestStyle& style, int points, const char* align = nullptr)
{
    TSeStyleObject* background = style.Top("FormBackground");
    for (int n = 1; n <= points; ++n) {
        TestStyle::Add(background, QStringLiteral("Color%1").arg(n), "claRed");
        TestStyle::Add(background, QStringLiteral("Color%1Offset").arg(n), QString::number(n - 1));
    }
    TestStyle::Add(background, "StartPositionX", "0.25");
    if (align) {
        TSeStyleObject* a = TestStyle::Add(background, "Align", align);
        a->SetWidth(40);
        a->SetHeight(7);
    }
}

TEST(BackgroundStyles, BackgroundFollowsTheFormsClientElement)
{
    // No client element: no background.
    TestStyle bare;
    bare.Top("Form");
    EXPECT_FALSE(Has(*ExportFull(bare.Source), "backgroundstyle"));

    // A plain client element: a rectangle of its colour, and never the gradient.
    FormDoc<TSeStyleObject> plain;
    // The gradient is added here to show that a plain client ignores it.
    AddGradient(plain.Style, 2);
    const auto rectangleRoot = ExportFull(plain.Style.Source);
    const TFmxObject& rectangle = Part(*rectangleRoot, "backgroundstyle");
    EXPECT_EQ(rectangle.ClassName(), "TRectangle");
    EXPECT_EQ(rectangle.GetColor("Fill.Color"), Red);
    EXPECT_EQ(rectangle.GetEnum("Stroke.Kind"), "None");
    EXPECT_EQ(rectangle.ChildCount(), 0);

    // A bitmap client: its picture, the form background's picture and the gradient.
    FormDoc<> doc;
    TSeStyleObject* formBackground = doc.Style.Top("FormBackground");
    TestStyle::Picture(formBackground, "Bitmap", doc.Image, TRect(30, 0, 40, 10));
    // The scaled client picture is a sibling of Client under the form, and it supplies
    // SourceRect15x.
    TestStyle::Picture(doc.Client->Parent(), "Client15x", doc.Image, TRect(0, 30, 45, 75));
    const auto root = ExportFull(doc.Style.Source);
    const TFmxObject& style = Part(*root, "backgroundstyle");
    EXPECT_EQ(style.ClassName(), "TStyleObject");
    EXPECT_EQ(style.GetString("SourceLookup"), "Sform.png");
    EXPECT_EQ(style.GetBounds("SourceRect"), (TBoundsF {0, 0, 30, 30}));
    EXPECT_EQ(style.GetBounds("SourceRect15x"), (TBoundsF {0, 30, 45, 75}));
    EXPECT_TRUE(style.GetBoolean("Opaque"));
    EXPECT_EQ(Outline(style), QStringList {"TStyleObject"}); // no points, no gradient
    EXPECT_EQ(style.Child(0).GetBounds("SourceRect"), (TBoundsF {30, 0, 40, 10}));
}

TEST(BackgroundStyles, GradientPointsAndAlignment)
{
    struct Case {
        int Points;
        const char* Align;
        const char* ExpectedAlign;
    };
    for (const Case& t : {Case {1, nullptr, "Contents"}, Case {3, "Top", "Top"}, Case {2, "Sideways", "Contents"}}) {
        SCOPED_TRACE(t.Points);
        FormDoc<> doc;
        AddGradient(doc.Style, t.Points, t.Align);
        const auto styleRoot = ExportFull(doc.Style.Source);
        const TFmxObject& style = Part(*styleRoot, "backgroundstyle");
        const TFmxObject& gradient = ChildOfClass(style, "TRectangle");
        EXPECT_EQ(gradient.GetEnum("Fill.Kind"), "Gradient");
        const auto& points = gradient.GetItems("Fill.Gradient.Points");
        ASSERT_EQ(int(points.size()), t.Points);
        EXPECT_EQ(points.back().GetFloat("Offset"), t.Points - 1);
        EXPECT_EQ(points.back().GetColor("Color"), Red);
        // Only StartPositionX was given, so the start's Y of 0.5 and the whole stop position come
        // from the exporter.
        EXPECT_EQ(gradient.GetPosition("Fill.Gradient.StartPosition"), (TPointF {0.25, 0.5}));
        EXPECT_EQ(gradient.GetPosition("Fill.Gradient.StopPosition"), (TPointF {0.5, 0}));
        // An alignment that is no member of the enumeration counts as none: the gradient fills the style.
        EXPECT_EQ(gradient.GetEnum("Align"), t.ExpectedAlign);
        // The Align element's width of 40 appears only when the alignment is Top, and the other
        // cases expect 0.
        EXPECT_EQ(gradient.GetFloat("Width"), QLatin1String(t.ExpectedAlign) == "Top" ? 40 : 0);
    }
}

TEST(BackgroundStyles, LabelStyleFromTheStaticTextFont)
{
    for (const char* target : {"[MSWINDOWS][DEFINEFONTS]", "[ANDROID]"}) {
        SCOPED_TRACE(target);
        TestStyle style;
        style.Source.SetPlatformTarget(target);
        SetFont(style.Source, TSeStyleFont::ktfStaticTextNormal, clNavy, 9);
        const auto textRoot = ExportFull(style.Source);
        const TFmxObject& text = Part(Part(*textRoot, "labelstyle"), "text");
        EXPECT_EQ(text.ClassName(), "TText");
        EXPECT_EQ(text.GetColor("FontColor"), Navy);
        // The same 9 is expected as 12 on the Windows target and unchanged on Android, and the
        // family is expected only with [DEFINEFONTS].
        EXPECT_EQ(text.GetFloat("Font.Size"), QLatin1String(target) == "[ANDROID]" ? 9 : 12);
        EXPECT_EQ(text.IsSet("Font.Family"), QLatin1String(target) != "[ANDROID]");
    }
}

TEST(BackgroundStyles, ColorButtonFromThePushButtonFace)
{
    TestStyle style;
    style.Source.SetName("S");
    TseBitmap* image = style.Image("b.png");
    TSeStyleObject* button = style.Top("Button");
    // The focus effect is what the TGlowEffect child is expected to come from.
    button->SetFocusEffect(true);
    TestStyle::ButtonPicture(button, "Face", image, TRect(0, 0, 20, 10));
    TSeStyleObject* panel = style.Top("Panel");
    panel->SetCornerRadius(0);
    TestStyle::Add(panel, "Border", "claTeal");
    const auto root = ExportFull(style.Source);
    const TFmxObject& colorButton = Part(*root, "colorbuttonstyle");
    EXPECT_EQ(Outline(colorButton),
              QStringList({"TGlowEffect", "TButtonStyleObject:background", "TRectangle:fill"}));
    const TFmxObject& background = Part(colorButton, "background");
    EXPECT_EQ(background.GetFloat("Width"), 20);
    // The button picture's states lie side by side at the face's width: 20 for hot, 40 for
    // focused, 60 for pressed.
    EXPECT_EQ(background.GetBounds("HotRect"), (TBoundsF {20, 0, 40, 10}));
    EXPECT_EQ(background.GetBounds("FocusedRect"), (TBoundsF {40, 0, 60, 10}));
    EXPECT_EQ(background.GetBounds("PressedRect"), (TBoundsF {60, 0, 80, 10}));
    const TFmxObject& fill = Part(colorButton, "fill");
    // The fill's stroke comes from the panel's Border colour, and its radius comes from the
    // panel's corner radius of 0.
    EXPECT_EQ(fill.GetColor("Stroke.Color"), Teal);
    EXPECT_EQ(fill.GetFloat("XRadius"), 0);

    // A face that is not a button element writes neither the push button nor the colour button.
    TestStyle plain;
    TestStyle::Picture(plain.Top("Button"), "Face", plain.Image("b.png"), TRect(0, 0, 4, 4));
    const auto none = ExportFull(plain.Source);
    EXPECT_FALSE(Has(*none, "colorbuttonstyle"));
    EXPECT_FALSE(Has(*none, "buttonstyle"));
}

// A style with an edit frame; its "bitmap" element is a button element when Focused.
struct EditDoc {
    TestStyle Style;
    TSeStyleObject* Frame;
    TseBitmap* Image;
    // The frame's margins are 4, 3, 2 and 1. Focused without Bitmap adds no bitmap element at all.
    explicit EditDoc(const char* target, bool bitmap = true, bool focused = false)
    {
        Style.Source.SetName("S");
        Style.Source.SetPlatformTarget(target);
        Image = Style.Image("edit.png");
        Frame = TestStyle::Picture(Style.Top("Edit"), "Frame", Image, TRect(0, 0, 10, 10));
        Frame->SetMarginLeft(4);
        Frame->SetMarginTop(3);
        Frame->SetMarginRight(2);
        Frame->SetMarginBottom(1);
        SetFont(Style.Source, TSeStyleFont::ktfEditBoxTextNormal, clMaroon);
        if (bitmap && focused) {
            // As a button element, the bitmap's focused image is its third slot: 40 to 60 at width
            // 20, and 60 to 90 in the 30-wide 15x picture.
            TestStyle::ButtonPicture(Frame, "bitmap", Image, TRect(0, 20, 20, 30));
            TestStyle::ButtonPicture(Frame, "bitmap15x", Image, TRect(0, 40, 30, 55));
        } else if (bitmap) {
            TestStyle::Picture(Frame, "bitmap", Image, TRect(0, 20, 20, 30));
        }
    }
};

TEST(BackgroundStyles, EditBoxesNeedTheFramesBitmapElement)
{
    EditDoc withoutBitmap("[MSWINDOWS]", false);
    const auto none = ExportFull(withoutBitmap.Style.Source);
    EXPECT_FALSE(Has(*none, "clearingeditstyle"));
    EXPECT_FALSE(Has(*none, "spinboxstyle"));

    EditDoc plain("[MSWINDOWS]");
    plain.Style.Top("Caret")->SetColor(clLime);
    const auto root = ExportFull(plain.Style.Source);
    const TFmxObject& clearing = Part(*root, "clearingeditstyle");
    EXPECT_EQ(Outline(clearing),
              QStringList({"TStyleObject:background", "TLayout:content", "TButton:clearbutton", "TColorObject:caretcolor",
                           "TBrushObject:foreground", "TBrushObject:selection", "TFontObject:font"}));
    // Only the spin box's background is expected to be opaque.
    EXPECT_FALSE(Part(clearing, "background").IsSet("Opaque"));
    EXPECT_EQ(Part(clearing, "background").GetBounds("SourceRect"), (TBoundsF {0, 20, 20, 30}));
    EXPECT_EQ(Part(clearing, "background").GetString("SourceLookup"), "Sedit.png");
    EXPECT_EQ(Part(clearing, "content").GetBounds("Margins"), (TBoundsF {4, 3, 2, 1})); // the frame's, not the bitmap's
    EXPECT_EQ(Part(clearing, "caretcolor").GetColor("Color"), Lime);
    EXPECT_EQ(Part(clearing, "foreground").GetColor("Brush.Color"), Maroon);
    const TFmxObject& clear = Part(clearing, "clearbutton");
    EXPECT_EQ(clear.GetString("StyleLookup"), "transparentcirclebuttonstyle");
    const TFmxObject& cross = ChildOfClass(clear, "TPath");
    EXPECT_EQ(cross.GetColor("Fill.Color"), Maroon);
    // The expected path data size is 4 + 16 * 12 = 196 bytes.
    EXPECT_EQ(cross.GetBinary("Data.Path").size(), 4 + 16 * 12);

    const TFmxObject& spin = Part(*root, "spinboxstyle");
    EXPECT_TRUE(Part(spin, "background").GetBoolean("Opaque"));
    // The spin box's content margins are fixed at 0, 4, 0, 4 and are not taken from the frame.
    EXPECT_EQ(Part(spin, "content").GetBounds("Margins"), (TBoundsF {0, 4, 0, 4}));
    EXPECT_EQ(Part(spin, "minusbutton").GetString("StyleLookup"), "scrollbarleftbutton");
    EXPECT_EQ(Part(spin, "plusbutton").GetString("StyleLookup"), "scrollbarrightbutton");
    EXPECT_EQ(Part(spin, "plusbutton").GetEnum("Align"), "Right");
}

TEST(BackgroundStyles, EditBoxBackgroundIsActiveWhenTheBitmapHasAFocusedImage)
{
    EditDoc doc("[MSWINDOWS]", true, true);
    const auto root = ExportFull(doc.Style.Source);
    for (const char* name : {"clearingeditstyle", "spinboxstyle"}) {
        SCOPED_TRACE(name);
        const TFmxObject& background = Part(Part(*root, QLatin1String(name)), "background");
        EXPECT_EQ(background.ClassName(), "TActiveStyleObject");
        EXPECT_EQ(background.GetEnum("ActiveTrigger"), "Focused");
        EXPECT_EQ(background.GetString("SourceLookup"), "Sedit.png");
        EXPECT_EQ(background.GetBounds("ActiveRect"), (TBoundsF {40, 20, 60, 30}));
        EXPECT_EQ(background.GetBounds("SourceRect15x"), (TBoundsF {0, 40, 30, 55}));
        EXPECT_EQ(background.GetBounds("ActiveRect15x"), (TBoundsF {60, 40, 90, 55}));
        EXPECT_FALSE(background.IsSet("ActiveRect20x"));
    }
}

TEST(BackgroundStyles, OwnClearAndSpinButtonsAndPerPlatformSizes)
{
    struct Case {
        const char* Target;
        TSeKind ButtonKind;
        const char* ClearLookup;
        const char* MinusLookup;
        int SpinWidth;
    };
    // A glyph or speed button kind lets the edit use its own "cleareditbutton" and
    // "spinleftbutton", while a plain button falls back to the shared lookups. Spin buttons are 30
    // wide on Android and 20 wide elsewhere.
    const Case cases[] = {
        {"[MSWINDOWS]", TSeKind::skFMXGlyphButton, "cleareditbutton", "spinleftbutton", 20},
        {"[MSWINDOWS]", TSeKind::skFMXButton, "transparentcirclebuttonstyle", "scrollbarleftbutton", 20},
        {"[ANDROID]", TSeKind::skFMXSpeedButton, "cleareditbutton", "spinleftbutton", 30},
        {"[IOS]", TSeKind::skFMXButton, "transparentcirclebuttonstyle", "scrollbarleftbutton", 20},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.Target);
        EditDoc doc(t.Target);
        Kind(doc.Style, "ClearEditButton", t.ButtonKind);
        Kind(doc.Style, "SpinLeftButton", t.ButtonKind);
        const auto root = ExportFull(doc.Style.Source);
        const TFmxObject& clear = Part(Part(*root, "clearingeditstyle"), "clearbutton");
        EXPECT_EQ(clear.GetString("StyleLookup"), t.ClearLookup);
        // Only the fallback clear button carries its own cross path as a child.
        EXPECT_EQ(clear.ChildCount(), QLatin1String(t.ClearLookup) == "cleareditbutton" ? 0 : 1);
        const TFmxObject& spin = Part(*root, "spinboxstyle");
        EXPECT_EQ(Part(spin, "minusbutton").GetString("StyleLookup"), t.MinusLookup);
        EXPECT_EQ(Part(spin, "minusbutton").GetFloat("Width"), t.SpinWidth);
        EXPECT_EQ(Part(spin, "plusbutton").GetFloat("Width"), t.SpinWidth);
    }
}

TEST(BackgroundStyles, SplitterGripPerPlatformAndParameterColours)
{
    // On iOS and Android the splitter has no grip.
    for (const char* target : {"[IOS]", "[ANDROID]"}) {
        TestStyle style;
        style.Source.SetPlatformTarget(target);
        EXPECT_EQ(Part(*ExportFull(style.Source), "splitterstyle").ChildCount(), 0) << target;
    }

    TestStyle style;
    style.Source.SetPlatformTarget("[MACOS]");
    SetFont(style.Source, TSeStyleFont::ktfStaticTextNormal, clGreen);
    const auto gripRoot = ExportFull(style.Source);
    const TFmxObject& grip = Part(Part(*gripRoot, "splitterstyle"), "grip");
    EXPECT_EQ(grip.ClassName(), "TEllipse");
    EXPECT_EQ(grip.GetEnum("Fill.Kind"), "Gradient");
    const auto& points = grip.GetItems("Fill.Gradient.Points");
    // The grip's gradient has three points, with the middle one at offset 0.5. Its stroke takes
    // the static text font colour.
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[1].GetFloat("Offset"), 0.5);
    EXPECT_EQ(grip.GetPosition("Fill.Gradient.StopPosition"), (TPointF {1, 1}));
    EXPECT_EQ(grip.GetColor("Stroke.Color"), Green);

    TSeStyleObject* splitter = style.Top("Splitter");
    TestStyle::Add(splitter, "GripColor", "claNavy");
    // A GripColor parameter replaces the gradient with a solid fill, so Fill.Kind is left unset.
    // The unparsable border colour keeps the font colour.
    TestStyle::Add(splitter, "GripBorderColor", "not a colour');");
    const auto colouredRoot = ExportFull(style.Source);
    const TFmxObject& coloured = Part(Part(*colouredRoot, "splitterstyle"), "grip");
    EXPECT_EQ(coloured.GetColor("Fill.Color"), Navy);
    EXPECT_FALSE(coloured.IsSet("Fill.Kind"));
    EXPECT_EQ(coloured.GetColor("Stroke.Color"), Green); // an invalid colour falls back
}

} // namespace
