/*
 * Checks the FireMonkey edit-style writers (plain, time, date and spin-edit buttons) against a
 * document built around an "Edit" frame picture. Each test builds an EditDoc and runs a writer
 * through Write or ExportWith, which parse the output strictly into a container. It then looks up
 * the parts by style name. EditDoc fixes the frame margins at 3, 4, 5, 6, a 20 by 10 picture, and
 * red normal and blue focused edit fonts of size 9, so the expected margins, source rects and
 * colours trace back to those values. Cases vary the platform target, the Edit tags, focused and
 * scaled pictures, the clear-button style and the ComboBox and SpinTopButton objects.
 */
#include "StyleDocTestSupport.h"

#include "fmx-export/EditStyles.h"

using namespace controlstyles;

namespace {

// "Edit" with a Frame of margins 3, 4, 5, 6 holding the edit picture "bitmap" (20 by 10).
struct EditDoc : Doc {
    TSeStyleObject* Edit;
    TSeStyleObject* Frame;
    TSeButtonObject* Bitmap;

    // Params become the tags of the top-level "Edit". Write names that object as the owner, so its
    // tags, such as [buttonsFromLeft], reach the writers.
    explicit EditDoc(const QString& target = QStringLiteral("[MSWINDOWS]"), const QString& params = QString())
        : Doc(target)
    {
        Edit = Style.Top("Edit", params);
        Frame = TestStyle::Add(Edit, "Frame");
        Frame->SetMarginLeft(3);
        Frame->SetMarginTop(4);
        Frame->SetMarginRight(5);
        Frame->SetMarginBottom(6);
        Bitmap = Picture<TSeButtonObject>(Frame, "bitmap", TRect(0, 0, 20, 10));
        SetFont(Source(), TSeStyleFont::ktfEditBoxTextNormal, clRed, 9);
        SetFont(Source(), TSeStyleFont::ktfEditBoxTextFocused, clBlue, 9);
    }

    // Points a focused link at Rect of the document's image, which makes it usable for the
    // writers' focused background.
    void Focused(TseBitmapLink* link, const TRect& rect) { TestStyle::Link(link, rect, Image); }
};

using EditWriter = void (*)(ExportContext&, TSeStyleObject*, TSeBitmapObject*, const QString&, const QString&);

// Exports one style through Writer in non-custom mode, handing it the frame, its picture, Name and
// the owner name "Edit". ClearButton is set on the context first; the empty default leaves the
// drawn clear button, as the time and date test shows.
std::unique_ptr<TFmxObject> Write(EditDoc& doc, EditWriter writer, const char* name, const QString& clearButton = {})
{
    return ExportWith(doc.Source(), false, [&](ExportContext& c) {
        c.ClearButtonStyle = clearButton;
        writer(c, doc.Frame, doc.Bitmap, QLatin1String(name), QStringLiteral("Edit"));
    });
}

} // namespace

TEST(EditStyles, EditStyleParts)
{
    EditDoc doc("[MSWINDOWS]", "[buttonsFromLeft]");
    const auto root = Write(doc, AddEditStyle, "EditStyle");
    ASSERT_NE(root, nullptr);
    const TFmxObject& style = Part(*root, "editstyle");
    EXPECT_EQ(Outline(style), QStringList({"TStyleObject:background", "TLayout:content", "TLayout:buttons",
                                           "TBrushObject:foreground", "TBrushObject:selection",
                                           "TFontObject:font", "TLabel:prompt"}));
    // The content layout takes the frame's margins unchanged.
    EXPECT_EQ(Part(style, "content").GetBounds("Margins"), BoxF(3, 4, 5, 6));
    // The owner's tag counts in any letter case.
    const TFmxObject& buttons = Part(style, "buttons");
    EXPECT_EQ(buttons.GetEnum("Align"), "Left");
    EXPECT_EQ(buttons.GetBounds("Margins"), BoxF(2, 2, 0, 2));
    // On [MSWINDOWS] the size-9 source font comes out as 12, while the mobile targets keep 9, as
    // TimeAndDateEditsPerPlatform checks.
    EXPECT_EQ(Part(style, "font").GetFloat("Font.Size"), 12);
    // The foreground is the red normal edit font, written with full alpha.
    EXPECT_EQ(Part(style, "foreground").GetColor("Brush.Color"), 0xFFFF0000u);
    // Only the alpha byte is checked: the selection brush is written with alpha 127.
    EXPECT_EQ(Part(style, "selection").GetColor("Brush.Color") >> 24, 127u);
    EXPECT_FALSE(Part(style, "prompt").GetBoolean("Visible"));
    const TFmxObject& background = Part(style, "background");
    EXPECT_EQ(background.GetString("SourceLookup"), "Simg.png");
    // The background cuts the picture's whole 20 by 10 rect.
    EXPECT_EQ(background.GetBounds("SourceRect"), BoxF(0, 0, 20, 10));

    // An empty name: the picture's name; no owner: buttons on the right.
    const auto unnamed = ExportWith(doc.Source(), false, [&](ExportContext& c) { AddEditStyle(c, doc.Frame, doc.Bitmap, {}, "None"); });
    ASSERT_NE(unnamed, nullptr);
    EXPECT_EQ(Part(Part(*unnamed, "bitmap"), "buttons").GetEnum("Align"), "Right");
}

TEST(EditStyles, FocusedBackgroundOnlyFromAUsableFocusedPicture)
{
    struct Case {
        const char* Name;
        TRect Focused;
        bool WithImage;
        const char* Class;
    };
    // A focused picture counts only with a non-empty rect and an assigned image. The second case
    // has a width of 20 - 20 = 0, and the third has no image, so both leave a plain TStyleObject.
    const Case cases[] = {
        {"usable", TRect(20, 0, 40, 10), true, "TActiveStyleObject"},
        {"empty", TRect(20, 0, 20, 10), true, "TStyleObject"},
        {"no image", TRect(20, 0, 40, 10), false, "TStyleObject"},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.Name);
        EditDoc doc;
        TestStyle::Link(doc.Bitmap->BitmapFocused(), t.Focused, t.WithImage ? doc.Image : nullptr);
        // The "bitmap20x" picture feeds SourceRect20x, and its focused link feeds ActiveRect20x.
        // With no 15x or 30x pictures, those properties stay unset.
        auto* scaled = doc.Picture<TSeButtonObject>(doc.Frame, "bitmap20x", TRect(0, 20, 40, 40));
        doc.Focused(scaled->BitmapFocused(), TRect(40, 20, 80, 40));
        // All three writers must treat the focused picture the same way.
        for (EditWriter writer : {AddEditStyle, AddTimeEditStyle, AddDateEditStyle}) {
            const auto root = Write(doc, writer, "e");
            ASSERT_NE(root, nullptr);
            const TFmxObject& background = Part(Part(*root, "e"), "background");
            EXPECT_EQ(background.ClassName(), t.Class);
            EXPECT_EQ(background.GetBounds("SourceRect20x"), BoxF(0, 20, 40, 40));
            EXPECT_FALSE(background.IsSet("SourceRect15x"));
            EXPECT_FALSE(background.IsSet("SourceRect30x"));
            if (background.ClassName() == "TActiveStyleObject") {
                EXPECT_EQ(background.GetEnum("ActiveTrigger"), "Focused");
                EXPECT_EQ(background.GetBounds("ActiveRect"), BoxF(20, 0, 40, 10));
                EXPECT_EQ(background.GetBounds("ActiveRect20x"), BoxF(40, 20, 80, 40));
            }
        }
    }
}

TEST(EditStyles, TimeAndDateEditsPerPlatform)
{
    for (const char* target : {"[MSWINDOWS]", "[IOS]", "[ANDROID]"}) {
        SCOPED_TRACE(target);
        // Every target other than [MSWINDOWS] counts as mobile here.
        const bool mobile = QLatin1String(target) != QLatin1String("[MSWINDOWS]");
        EditDoc doc(target);
        const auto time = Write(doc, AddTimeEditStyle, "timeeditstyle");
        const auto date = Write(doc, AddDateEditStyle, "dateeditstyle");
        ASSERT_NE(time, nullptr);
        ASSERT_NE(date, nullptr);
        const TFmxObject& t = time->Child(0);
        const TFmxObject& d = date->Child(0);
        // Only the desktop time edit gets a grid layout of spin buttons, and only the desktop date
        // edit gets a drop-down arrow.
        EXPECT_EQ(ChildrenOf(t, "TGridLayout").size(), mobile ? 0u : 1u);
        EXPECT_EQ(d.FindStyleResource("arrow") == nullptr, mobile);
        for (const TFmxObject* style : {&t, &d}) {
            const TFmxObject& clear = Part(*style, "clearbutton");
            EXPECT_EQ(clear.GetBounds("Margins"), mobile ? BoxF(2, 2, 2, 2) : BoxF(0, 2, 0, 2));
            EXPECT_EQ(clear.GetString("StyleLookup"), "transparentcirclebuttonstyle");
            ASSERT_EQ(Outline(clear), QStringList {"TPath"});
            EXPECT_EQ(clear.Child(0).GetBinary("Data.Path").size(), 4 + 16 * 12);
            EXPECT_EQ(Part(*style, "check").GetFloat("Width"), mobile ? 30 : 20);
            EXPECT_EQ(Part(*style, "Text").GetFloat("Font.Size"), mobile ? 9 : 12);
            EXPECT_NE(style->FindStyleResource("selection"), nullptr);
        }
        EXPECT_EQ(Part(t, "Text").GetBounds("Margins"), BoxF(3, 4, 5, 6));
        // The date text gets margins of 2 on desktop, where the arrow is present, and the frame's
        // margins on mobile, where it is absent.
        EXPECT_EQ(Part(d, "Text").GetBounds("Margins"), mobile ? BoxF(3, 4, 5, 6) : BoxF(2, 2, 2, 2));
    }

    // The style's own clear button replaces the drawn one.
    EditDoc doc;
    // A ClearButtonStyle on the context becomes the clear button's lookup, and no path is drawn
    // inside it.
    const auto own = Write(doc, AddTimeEditStyle, "t", QStringLiteral("cleareditbutton"));
    ASSERT_NE(own, nullptr);
    const TFmxObject& clear = Part(own->Child(0), "clearbutton");
    EXPECT_EQ(clear.GetString("StyleLookup"), "cleareditbutton");
    EXPECT_EQ(clear.ChildCount(), 0);
}

TEST(EditStyles, SpinButtonsLookUpTheStylesOwnButtonsOnlyOfAButtonKind)
{
    struct Case {
        TSeKind Kind;
        const char* Up;
    };
    // Glyph and speed button kinds make the up button look up the style's own "spintopbutton"; a
    // plain button kind falls back to "scrollbartopbutton". The down button falls back in every
    // case, because the document has no SpinBottomButton.
    for (const Case& t : {Case {TSeKind::skFMXGlyphButton, "spintopbutton"}, Case {TSeKind::skFMXSpeedButton, "spintopbutton"},
                          Case {TSeKind::skFMXButton, "scrollbartopbutton"}}) {
        EditDoc doc;
        doc.Style.Top("SpinTopButton")->SetKind(t.Kind);
        const auto spin = ExportWith(doc.Source(), false, [](ExportContext& c) { AddSpinEditButtonStyle(c); });
        const auto time = Write(doc, AddTimeEditStyle, "t");
        ASSERT_NE(spin, nullptr);
        ASSERT_NE(time, nullptr);
        const TFmxObject& grid = Part(*spin, "spineditbutton");
        EXPECT_EQ(grid.GetEnum("Orientation"), "Vertical");
        ASSERT_EQ(grid.ChildCount(), 2);
        const TFmxObject& up = grid.Child(0).Child(0);
        EXPECT_EQ(up.StyleName(), "upbutton");
        EXPECT_EQ(up.GetString("StyleLookup"), t.Up);
        EXPECT_EQ(grid.Child(1).Child(0).GetString("StyleLookup"), "scrollbarbottombutton");
        // The spin-edit's up button sets a cursor; the same button inside the time edit does not.
        EXPECT_TRUE(up.IsSet("Cursor"));

        const TFmxObject& timeGrid = *ChildrenOf(time->Child(0), "TGridLayout").at(0);
        // The time edit's grid keeps the frame's top, right and bottom margins but has a left
        // margin of 0.
        EXPECT_EQ(timeGrid.GetBounds("Margins"), BoxF(0, 4, 5, 6));
        EXPECT_EQ(timeGrid.Child(0).Child(0).GetString("StyleLookup"), t.Up);
        EXPECT_FALSE(timeGrid.Child(0).Child(0).IsSet("Cursor"));
    }
}

TEST(EditStyles, DateArrowMarginsFollowTheComboButtonTag)
{
    struct Case {
        const char* EditButtonParams; // nullptr: no "ComboBox\EditButton"
        const char* ButtonParams;
        TBoundsF Margins;
    };
    // Margins are 0 when the deciding object's tags hold MostRight in any letter case, and 2
    // otherwise. An existing EditButton decides even over a Button tagged [MOSTRIGHT]; Button
    // decides only when there is no EditButton.
    const Case cases[] = {
        {nullptr, "[MostRight]", {0, 0, 0, 0}},
        {"", "[MOSTRIGHT]", {2, 2, 2, 2}}, // the edit button decides once it exists
        {"[MOSTRIGHT]", "", {0, 0, 0, 0}},
        {nullptr, nullptr, {2, 2, 2, 2}},
    };
    for (const Case& t : cases) {
        EditDoc doc;
        TSeStyleObject* combo = doc.Style.Top("ComboBox");
        if (t.EditButtonParams)
            TestStyle::Add(combo, "EditButton", t.EditButtonParams);
        if (t.ButtonParams)
            TestStyle::Add(combo, "Button", t.ButtonParams);
        const auto date = Write(doc, AddDateEditStyle, "d");
        ASSERT_NE(date, nullptr);
        const TFmxObject& arrow = Part(date->Child(0), "arrow");
        EXPECT_EQ(arrow.GetBounds("Margins"), t.Margins);
        EXPECT_EQ(arrow.GetString("StyleLookup"), "dropdowneditbutton");
        EXPECT_EQ(arrow.GetEnum("Align"), "MostRight");
    }
}

TEST(EditStyles, EditStylesHoldTheSelectionPointsOnTouchTargets)
{
    // On [IOS], a top-level Selection with a Dot element yields two selection points. The Caret's
    // lime colour comes out as the caretcolor part, 0xFF00FF00.
    EditDoc doc("[IOS]");
    TestStyle::Add(doc.Style.Top("Selection"), "Dot");
    doc.Style.Top("Caret")->SetColor(clLime);
    const auto root = Write(doc, AddEditStyle, "editstyle");
    ASSERT_NE(root, nullptr);
    const TFmxObject& style = root->Child(0);
    EXPECT_EQ(ChildrenOf(style, "TSelectionPoint").size(), 2u);
    EXPECT_EQ(Part(style, "caretcolor").GetColor("Color"), 0xFF00FF00u);
}
