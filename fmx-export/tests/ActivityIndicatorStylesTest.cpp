/*
 * Tests the export of "aniindicatorstyle" and "tableviewstyle" from small Doc styles. The exporter
 * reads the Frames element's height as the frame height, its TextMarginLeft as the frame count and
 * its TextMarginRight as milliseconds.
 */
#include "StyleDocTestSupport.h"

using namespace standard2;

TEST(ActivityIndicatorStyles, FramesRowsAndDuration)
{
    struct Case {
        int ImageHeight, FrameHeight, Frames, Milliseconds;
        int Rows;
        double Duration;
    };
    // The expected rows are the image height divided by the frame height, rounded down: 384 / 32
    // gives 12, 100 / 32 gives 3, and 16 / 32 gives 0. The duration is milliseconds / 1000, so
    // 1500 gives 1.5 and 250 gives 0.25.
    for (const Case& t : {Case {384, 32, 12, 1000, 12, 1.0}, Case {384, 32, 12, 1500, 12, 1.5},
                          Case {100, 32, 3, 250, 3, 0.25},
                          // An image shorter than one frame: the animation still, with no rows.
                          Case {16, 32, 12, 1000, 0, 1.0}}) {
        SCOPED_TRACE(t.ImageHeight);
        Doc doc;
        doc.Image->SetSize(64, t.ImageHeight);
        auto* frames = doc.Picture(doc.Top("AniIndicator"), "Frames", TRect(0, 0, 32, 32));
        frames->SetHeight(t.FrameHeight);
        frames->SetTextMarginLeft(t.Frames);
        frames->SetTextMarginRight(t.Milliseconds);
        const auto root = ExportFull(doc.Source());
        const TFmxObject* style = root->FindStyleResource("aniindicatorstyle");
        ASSERT_NE(style, nullptr);
        EXPECT_EQ(style->ClassName(), "TImage");
        EXPECT_EQ(style->GetEnum("WrapMode"), "Place");
        const TFmxObject* ani = Part(style, {"ani"});
        ASSERT_NE(ani, nullptr);
        EXPECT_EQ(ani->GetString("AnimationBitmap.StyleLookup"), "Si.png");
        EXPECT_EQ(ani->GetInteger("AnimationCount"), t.Frames);
        EXPECT_EQ(ani->GetInteger("AnimationRowCount"), t.Rows);
        EXPECT_FLOAT_EQ(ani->GetFloat("Duration"), t.Duration);
        EXPECT_TRUE(ani->GetBoolean("Loop"));
    }
}

TEST(ActivityIndicatorStyles, WithoutUsableFramesABrush)
{
    // Missing, another class, height 0, no image, height below 0.
    for (int variant = 0; variant < 5; ++variant) {
        SCOPED_TRACE(variant);
        Doc doc;
        // The fallback fill takes the static text font's colour, so red here becomes 0xFFFF0000.
        doc.Font(TSeStyleFont::ktfStaticTextNormal, 9, clRed);
        TSeStyleObject* owner = doc.Top("AniIndicator");
        if (variant == 1)
            TestStyle::Add(owner, "Frames")->SetHeight(32);
        if (variant >= 2) {
            auto* frames = doc.Picture(owner, "Frames", TRect(0, 0, 32, 32));
            // Variant 2 gives height 0, variant 4 gives -32, and variant 3 keeps 32 but links the
            // bitmap to no image.
            frames->SetHeight(variant == 2 ? 0 : variant == 4 ? -32 : 32);
            if (variant == 3)
                TestStyle::Link(frames->Bitmap(), TRect(0, 0, 32, 32), nullptr);
        }
        const auto root = ExportFull(doc.Source());
        const TFmxObject* style = root->FindStyleResource("aniindicatorstyle");
        ASSERT_NE(style, nullptr);
        EXPECT_EQ(style->ClassName(), "TLayout");
        EXPECT_EQ(Part(style, {"fill"})->GetColor("Brush.Color"), 0xFFFF0000u);
    }
}

TEST(ActivityIndicatorStyles, TableViewSelection)
{
    // The item's selected image, also with the rectangle-animation tag; else a rectangle.
    for (const char* params : {"", "[RECTANIMATION]"}) {
        Doc doc;
        TSeStyleObject* list = doc.Top("Listbox");
        // The parameters are set on the item so that both loop runs produce the same image-based
        // selection.
        doc.Active(list, "Item", TRect(0, 0, 10, 10))->SetParams(params);
        doc.Active(list, "Item30x", TRect(0, 10, 30, 40));
        const auto root = ExportFull(doc.Source());
        const TFmxObject* style = root->FindStyleResource("tableviewstyle");
        ASSERT_NE(style, nullptr);
        EXPECT_EQ(Outline(*style), QStringList({"TBrushObject:AlternatingRowBackground", "TLayout:background"}));
        const TFmxObject* content = Part(style, {"background", "content"});
        EXPECT_EQ(Rect(*content, "Margins"), "(10,10,10,10)");
        const TFmxObject* selection = Part(content, {"selection"});
        ASSERT_NE(selection, nullptr) << params;
        EXPECT_EQ(selection->ClassName(), "TStyleObject");
        // The selection uses the active image, 10 to 20, beside the 10-wide normal one. The 30x
        // rectangle likewise sits 30 to the right of the Item30x picture, at 30 to 60.
        EXPECT_EQ(Rect(*selection, "SourceRect"), "(10,0,20,10)");
        EXPECT_EQ(Rect(*selection, "SourceRect30x"), "(30,10,60,40)");
        EXPECT_EQ(Outline(*Part(style, {"background"})),
                  QStringList({"TLayout:content", "TScrollBar:vscrollbar", "TScrollBar:hscrollbar", "TLayout"}));
    }
    // A plain picture has no active image, so the selection falls back to a TRectangle.
    Doc doc;
    doc.Picture(doc.Top("Listbox"), "Item", TRect(0, 0, 10, 10));
    const auto root = ExportFull(doc.Source());
    EXPECT_EQ(Part(root.get(), {"tableviewstyle", "background", "content", "selection"})->ClassName(), "TRectangle");
}
