/*
 * Checks the scroll box family of styles written by a full export. The small scroll bar, scroll
 * box and drop target styles are always written. The framed scroll box, memo and image control
 * styles appear only when the source supplies matching frames. Each test builds a Doc, optionally
 * adds top elements and pictures, exports it with ExportFull and inspects named parts. ReadBars
 * gathers the four scroll bars inside a background, so several tests can compare thickness,
 * visibility, margins and cursors in one place.
 */
#include "StyleDocTestSupport.h"

using namespace standard2;

namespace {

// The scroll bars of a background: thickness of the big and small bars, cursor of each.
struct Bars {
    // V and SmallV are widths of the vertical bars, and H and SmallH are heights of the horizontal
    // ones.
    double V, H, SmallV, SmallH;
    // True only when both small bars set Margins.
    bool SmallMargins;
    // Counts, from 0 to 4, the bars that set Cursor.
    int ArrowCursors;
};

Bars ReadBars(const TFmxObject& background)
{
    Bars b {};
    const TFmxObject* v = Part(&background, {"vscrollbar"});
    const TFmxObject* h = Part(&background, {"hscrollbar"});
    // The small bars are found through the parent of the first TSmallScrollBar rather than
    // directly under the background.
    const TFmxObject* layout = background.FindByClass("TSmallScrollBar")->Parent();
    const TFmxObject* sv = Part(layout, {"vsmallscrollbar"});
    const TFmxObject* sh = Part(layout, {"hsmallscrollbar"});
    EXPECT_TRUE(v && h && sv && sh);
    // If any bar is missing, the zeroed Bars is returned, so the caller's comparisons fail instead
    // of the code reading null pointers.
    if (!(v && h && sv && sh))
        return b;
    EXPECT_EQ(v->GetEnum("Orientation"), "Vertical");
    // The small vertical bar is written hidden.
    EXPECT_FALSE(sv->GetBoolean("Visible"));
    b = {v->GetFloat("Width"), h->GetFloat("Height"), sv->GetFloat("Width"), sh->GetFloat("Height"),
         sv->IsSet("Margins") && sh->IsSet("Margins"), 0};
    for (const TFmxObject* bar : {v, h, sv, sh})
        b.ArrowCursors += bar->IsSet("Cursor");
    return b;
}

} // namespace

TEST(ScrollBoxStyles, AlwaysWrittenStylesOfAnEmptyDocument)
{
    Doc doc;
    const auto root = ExportFull(doc.Source());
    ASSERT_NE(root, nullptr);
    // smallscrollbarstyle reuses the track styles of the scroll bar export through StyleLookup.
    const TFmxObject* small = root->FindStyleResource("smallscrollbarstyle");
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(Part(small, {"htrack"})->GetString("StyleLookup"), "scrollbarhtrackstyle");
    EXPECT_EQ(Part(small, {"htrack"})->GetEnum("Orientation"), "Horizontal");
    EXPECT_EQ(Part(small, {"vtrack"})->GetString("StyleLookup"), "scrollbarvtrackstyle");

    const TFmxObject* background = Part(root.get(), {"scrollboxstyle", "background"});
    ASSERT_NE(background, nullptr);
    // With no frames in the document, the scroll box background is a bare layout rather than a
    // picture.
    EXPECT_EQ(background->ClassName(), "TLayout");
    EXPECT_NE(Part(background, {"content"}), nullptr);
    const TFmxObject* grip = background->FindByClass("TSizeGrip");
    ASSERT_NE(grip, nullptr);
    EXPECT_EQ(grip->StyleName(), "sizegrip");
    EXPECT_EQ(grip->GetFloat("Width"), 20);
    EXPECT_EQ(ReadBars(*background).ArrowCursors, 0);

    EXPECT_NE(root->FindStyleResource("droptargetstyle"), nullptr);
    // An empty document has no frames, so these three frame-dependent styles are left out.
    for (const char* absent : {"framedscrollboxstyle", "memostyle", "imagecontrolstyle"})
        EXPECT_EQ(root->FindStyleResource(QLatin1String(absent)), nullptr) << absent;
}

TEST(ScrollBoxStyles, ScrollBarThicknessPerTarget)
{
    struct Case {
        const char* Target;
        bool SmallStyle;
        Bars Expected;
    };
    // On Windows the small bars are 8 in both forms, and on iOS they are 7. With [smallstyle], the
    // main bars shrink to the small thickness (5 on Android, 8 on modern Windows) and the small
    // bars lose their margins.
    const Case cases[] = {
        {"[MSWINDOWS]", false, {16, 16, 8, 8, true, 0}},
        {"[MSWINDOWS][MODERN]", false, {11, 11, 8, 8, true, 0}},
        {"[IOS]", false, {16, 16, 7, 7, true, 0}},
        {"[ANDROID]", true, {5, 5, 5, 5, false, 0}},
        {"[MSWINDOWS][MODERN]", true, {8, 8, 8, 8, false, 0}},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(testing::Message() << t.Target << " small " << t.SmallStyle);
        Doc doc(t.Target);
        doc.Top("ScrollBar", t.SmallStyle ? "[smallstyle]" : "");
        const auto root = ExportFull(doc.Source());
        const Bars b = ReadBars(*Part(root.get(), {"scrollboxstyle", "background"}));
        EXPECT_EQ(b.V, t.Expected.V);
        EXPECT_EQ(b.H, t.Expected.H);
        EXPECT_EQ(b.SmallV, t.Expected.SmallV);
        EXPECT_EQ(b.SmallH, t.Expected.SmallH);
        EXPECT_EQ(b.SmallMargins, t.Expected.SmallMargins);
    }
}

TEST(ScrollBoxStyles, FramedScrollBoxSources)
{
    // The scroll box's own frame (its "bitmap" child) wins over the list frame.
    {
        Doc doc;
        doc.Picture(doc.Top("Listbox"), "Frame", TRect(0, 0, 9, 9));
        // This Frame has no picture of its own. The image lives in its child named bitmap, and
        // that rect, (10,0,20,10), is what the exported background uses.
        TSeStyleObject* frame = TestStyle::Add(doc.Top("Scrollbox"), "Frame");
        doc.Picture(frame, "bitmap", TRect(10, 0, 20, 10));
        const auto root = ExportFull(doc.Source());
        const TFmxObject* background = Part(root.get(), {"framedscrollboxstyle", "background"});
        ASSERT_NE(background, nullptr);
        EXPECT_EQ(background->ClassName(), "TStyleObject");
        EXPECT_EQ(Rect(*background, "SourceRect"), "(10,0,20,10)");
        // SourceLookup names the image that Doc links its pictures to.
        EXPECT_EQ(background->GetString("SourceLookup"), "Si.png");
        EXPECT_EQ(Rect(*background, "Padding"), "(2,2,2,2)");
        EXPECT_TRUE(background->GetBoolean("Opaque"));
        EXPECT_TRUE(Part(background, {"content"})->GetBoolean("ClipChildren"));
        EXPECT_NE(background->FindByClass("TSizeGrip"), nullptr);
    }
    // A "Scrollbox" without a usable frame writes none, whatever the list frame is.
    {
        Doc doc;
        doc.Picture(doc.Top("Listbox"), "Frame", TRect(0, 0, 9, 9));
        // A Frame without its bitmap child suppresses the framed style, even though the Listbox
        // frame could have served.
        TestStyle::Add(doc.Top("Scrollbox"), "Frame");
        EXPECT_EQ(ExportFull(doc.Source())->FindStyleResource("framedscrollboxstyle"), nullptr);
    }
    // Without "Scrollbox": the list frame, or a filled rectangle with "[COLORFILLING]" (exact case).
    struct Case {
        const char* Params;
        bool ListFrameImage;
        const char* Background;
    };
    // Without [COLORFILLING], the list frame picture gives a TStyleObject. [COLORFILLING] gives a
    // TRectangle filled with the frame's colour, or white when there is no frame picture. The
    // lowercase parameter without a frame gives nothing, which shows the parameter match is case
    // sensitive.
    for (const Case& t : {Case {"", true, "TStyleObject"}, Case {"[COLORFILLING]", true, "TRectangle"},
                          Case {"[COLORFILLING]", false, "TRectangle"}, Case {"[colorfilling]", false, nullptr}}) {
        SCOPED_TRACE(testing::Message() << t.Params << " " << t.ListFrameImage);
        Doc doc;
        TSeStyleObject* list = doc.Top("ListBox", t.Params);
        if (t.ListFrameImage)
            doc.Picture(list, "Frame", TRect(0, 0, 9, 9))->SetColor(clRed);
        const auto root = ExportFull(doc.Source());
        const TFmxObject* background = Part(root.get(), {"framedscrollboxstyle", "background"});
        if (!t.Background) {
            EXPECT_EQ(background, nullptr);
            continue;
        }
        ASSERT_NE(background, nullptr);
        EXPECT_EQ(background->ClassName(), t.Background);
        if (background->ClassName() == "TRectangle") {
            EXPECT_EQ(background->GetColor("Fill.Color"), t.ListFrameImage ? 0xFFFF0000u : 0xFFFFFFFFu);
        }
        EXPECT_NE(Part(background, {"content"}), nullptr);
    }
}

TEST(ScrollBoxStyles, MemoFromTheEditFrameOrItsOwnFocusAwareFrame)
{
    // No "Memo": the edit frame, the edit's focus effect, no content margins.
    {
        Doc doc;
        TSeStyleObject* edit = doc.Top("Edit");
        // The edit's focus effect is what puts the TGlowEffect first in the memo outline.
        edit->SetFocusEffect(true);
        // MarginLeft 3 on the edit frame reappears as BitmapMargins (3,0,0,0) on the memo
        // background.
        doc.Picture(edit, "Frame", TRect(0, 0, 8, 8))->SetMarginLeft(3);
        const auto root = ExportFull(doc.Source());
        const TFmxObject* memo = root->FindStyleResource("memostyle");
        ASSERT_NE(memo, nullptr);
        EXPECT_EQ(Outline(*memo),
                  QStringList({"TGlowEffect", "TStyleObject:background", "TBrushObject:foreground",
                               "TBrushObject:selection", "TFontObject:font"}));
        const TFmxObject* background = Part(memo, {"background"});
        EXPECT_FALSE(background->IsSet("Opaque"));
        EXPECT_EQ(Rect(*background, "BitmapMargins"), "(3,0,0,0)");
        EXPECT_FALSE(Part(background, {"content"})->IsSet("Margins"));
        // Inside the memo all four bars set Cursor, whereas the empty document's scroll box sets
        // none.
        EXPECT_EQ(ReadBars(*background).ArrowCursors, 4);
    }
    // A memo frame whose "bitmap" is a button element with a focused image switches on focus;
    // the content margins are the frame's own, not its bitmap's.
    {
        Doc doc;
        TSeStyleObject* memo = doc.Top("Memo");
        TSeStyleObject* frame = TestStyle::Add(memo, "Frame");
        frame->SetMarginLeft(4);
        frame->SetMarginBottom(1);
        // Focused pictures are expected two widths to the right: 0 + 2*8 = 16 for bitmap, and 0 +
        // 2*12 = 24 for bitmap15x.
        doc.Button(frame, "bitmap", TRect(0, 0, 8, 8));
        doc.Button(frame, "bitmap15x", TRect(0, 8, 12, 20));
        doc.Picture(frame, "bitmap20x", TRect(0, 20, 16, 36)); // not a button: no focused image
        // The Caret element's colour becomes the caretcolor brush, lime written as 0xFF00FF00.
        doc.Top("Caret")->SetColor(clLime);
        const auto root = ExportFull(doc.Source());
        const TFmxObject* style = root->FindStyleResource("memostyle");
        ASSERT_NE(style, nullptr);
        EXPECT_EQ(Part(style, {"caretcolor"})->GetColor("Color"), 0xFF00FF00u);
        const TFmxObject* background = Part(style, {"background"});
        ASSERT_EQ(background->ClassName(), "TActiveStyleObject");
        EXPECT_EQ(background->GetEnum("ActiveTrigger"), "Focused");
        EXPECT_EQ(Rect(*background, "ActiveRect"), "(16,0,24,8)");
        EXPECT_EQ(Rect(*background, "ActiveRect15x"), "(24,8,36,20)");
        EXPECT_EQ(Rect(*background, "SourceRect15x"), "(0,8,12,20)");
        EXPECT_FALSE(background->IsSet("SourceRect20x"));
        EXPECT_EQ(Rect(*Part(background, {"content"}), "Margins"), "(4,0,0,1)");
    }
    // Without a focused image the button frame is a plain picture.
    Doc doc;
    doc.Button(doc.Top("Memo"), "Frame", TRect(0, 0, 8, 8), false);
    const auto root = ExportFull(doc.Source());
    EXPECT_EQ(Part(root.get(), {"memostyle", "background"})->ClassName(), "TStyleObject");
}

TEST(ScrollBoxStyles, ImageControlFromTheListFrame)
{
    Doc doc;
    TSeStyleObject* list = doc.Top("Listbox");
    // The list's focus effect adds a TGlowEffect ahead of the image control background.
    list->SetFocusEffect(true);
    doc.Picture(list, "Frame", TRect(1, 2, 3, 4));
    const auto root = ExportFull(doc.Source());
    const TFmxObject* style = root->FindStyleResource("imagecontrolstyle");
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(Outline(*style), QStringList({"TGlowEffect", "TStyleObject:background"}));
    const TFmxObject* image = Part(style, {"background", "image"});
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->ClassName(), "TImage");
    // The inner TImage is inset by 3 on every side, while the background keeps the list frame's
    // rect.
    EXPECT_EQ(Rect(*image, "Margins"), "(3,3,3,3)");
    EXPECT_EQ(Rect(*Part(style, {"background"}), "SourceRect"), "(1,2,3,4)");
}

TEST(ScrollBoxStyles, DropTargetRadiusFollowsThePanel)
{
    // A radius of -1 means no Panel is added, and the default radius is 6. A panel radius r gives
    // 3*r, so 0 stays 0 and 5 becomes 15.
    for (const auto& [radius, expected] : {std::pair {-1, 6.0}, std::pair {0, 0.0}, std::pair {5, 15.0}}) {
        Doc doc;
        if (radius >= 0)
            doc.Top("Panel")->SetCornerRadius(radius);
        // The static text font colour drives both the frame stroke and the text colour, so both
        // read back as red.
        doc.Font(TSeStyleFont::ktfStaticTextNormal, 9, clRed);
        const auto root = ExportFull(doc.Source());
        const TFmxObject* frame = root->FindStyleResource("droptargetstyle")->FindByClass("TRectangle");
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->GetFloat("XRadius"), expected);
        EXPECT_EQ(frame->GetFloat("YRadius"), expected);
        EXPECT_EQ(frame->GetColor("Stroke.Color"), 0xFFFF0000u);
        EXPECT_EQ(Part(frame, {"text"})->GetColor("FontColor"), 0xFFFF0000u);
        const TFmxObject* bounce = root->FindStyleResource("droptargetstyle")->FindByClass("TFloatKeyAnimation");
        ASSERT_NE(bounce, nullptr);
        // The bounce animation has exactly three keys, and the middle one moves to -20.
        ASSERT_EQ(bounce->GetItems("Keys").size(), 3u);
        EXPECT_EQ(bounce->GetItems("Keys")[1].GetFloat("Value"), -20);
        const TFmxObject* arrow = root->FindStyleResource("droptargetstyle")->FindByClass("TPath");
        ASSERT_NE(arrow, nullptr);
        // The path data is expected to be 4 + 16*12 = 196 bytes long.
        EXPECT_EQ(arrow->GetBinary("Data.Path").size(), 4 + 16 * 12);
    }
}
