/*
 * Tests the combo edit, combo box, transparent list box, combo popup, number box and popup box
 * styles that a full export (ExportFull) writes from a standard2 Doc. Each test adds source
 * objects such as "ComboBox", "FMBox", "Edit" or "Listbox", with pictures and buttons cut from the
 * document's image. It then looks up the written style by name and checks its parts, classes,
 * rectangles, margins and child outlines. Table-driven cases vary the platform target and which
 * source elements exist, and each case builds a fresh document.
 */
#include "StyleDocTestSupport.h"

using namespace standard2;

TEST(ComboStyles, ComboEditArrowAndContentMargins)
{
    struct Case {
        const char* Target;
        const char* ButtonParams;
        bool EditButton, Button, EditFrame;
        double ArrowWidth;
        bool NegativeMargins;
        const char* ContentMargins;
    };
    // Each case names the target, the button parameters and which of "EditButton", "Button" and
    // the edit frame exist, with the expected arrow width, margins and content margins. An arrow
    // width of 0 means no arrow part is written.
    const Case cases[] = {
        {"[MSWINDOWS]", "[mostright]", false, true, true, 20, true, "(1,2,23,4)"},
        {"[ANDROID]", "", false, true, false, 25, false, "(3,2,23,2)"},
        {"[IOS]", "", true, false, false, 25, false, "(3,2,23,2)"},
        {"[MSWINDOWS]", "", false, false, true, 0, false, "(7,7,7,7)"},
    };
    for (const Case& t : cases) {
        // The trace lists all inputs, since several cases share a target.
        SCOPED_TRACE(testing::Message() << t.Target << t.ButtonParams << t.EditButton << t.Button << t.EditFrame);
        Doc doc(t.Target);
        TSeStyleObject* combo = doc.Top("ComboBox");
        TSeBitmapObject* frame = doc.Picture(combo, "Frame", TRect(0, 0, 30, 20));
        frame->SetMarginLeft(7);
        frame->SetMarginTop(7);
        frame->SetMarginRight(7);
        frame->SetMarginBottom(7);
        // Each wanted button gets an "Arrow" child and a 15x copy with its own arrow; the 15x
        // names are "EditButton15x" or "Button15x".
        for (const auto& [wanted, name] : {std::pair {t.EditButton, "EditButton"}, std::pair {t.Button, "Button"}})
            if (wanted) {
                TSeButtonObject* button = doc.Button(combo, name, TRect(0, 20, 10, 30));
                button->SetParams(t.ButtonParams);
                doc.Button(button, "Arrow", TRect(0, 30, 5, 33));
                TSeButtonObject* scaled = doc.Button(combo, QLatin1String(name) + "15x", TRect(0, 40, 15, 55));
                doc.Button(scaled, "Arrow", TRect(0, 60, 8, 65));
            }
        // The edit frame's margins (1,2,3,4) show up in the first case's content margins
        // (1,2,23,4); without an edit frame the combo frame's 7s are used in the fourth case.
        if (t.EditFrame) {
            TSeStyleObject* editFrame = TestStyle::Add(doc.Top("Edit"), "Frame");
            editFrame->SetMarginLeft(1);
            editFrame->SetMarginTop(2);
            editFrame->SetMarginRight(3);
            editFrame->SetMarginBottom(4);
        }
        const auto root = ExportFull(doc.Source());
        const TFmxObject* style = Style(root, "comboeditstyle");
        ASSERT_NE(style, nullptr);
        EXPECT_EQ(Rect(*Part(style, {"content"}), "Margins"), t.ContentMargins);
        EXPECT_NE(Part(style, {"foreground"}), nullptr);
        const TFmxObject* arrow = Part(style, {"background", "Arrow"});
        // Without any button no arrow part is written, so the arrow checks are skipped for that
        // case.
        if (t.ArrowWidth == 0) {
            EXPECT_EQ(arrow, nullptr);
            continue;
        }
        ASSERT_NE(arrow, nullptr);
        EXPECT_EQ(arrow->ClassName(), "TActiveStyleObject");
        EXPECT_EQ(arrow->GetFloat("Width"), t.ArrowWidth);
        EXPECT_EQ(arrow->IsSet("Margins"), t.NegativeMargins);
        // The active rectangles are the button pictures shifted one width to the right:
        // (0,20,10,30) becomes (10,20,20,30) and (0,40,15,55) becomes (15,40,30,55).
        EXPECT_EQ(Rect(*arrow, "ActiveRect"), "(10,20,20,30)");
        EXPECT_EQ(Rect(*arrow, "ActiveRect15x"), "(15,40,30,55)");
        const TFmxObject* mark = Part(arrow, {"background"});
        ASSERT_NE(mark, nullptr);
        EXPECT_EQ(mark->ClassName(), "TActiveStyleObject");
        EXPECT_EQ(mark->GetFloat("Width"), 5);
        EXPECT_EQ(mark->GetFloat("Height"), 3);
        // The mark's active rectangle is the arrow (0,30,5,33) shifted by its width of 5, while
        // its 15x source rectangle is the arrow copy unchanged.
        EXPECT_EQ(Rect(*mark, "ActiveRect"), "(5,30,10,33)");
        EXPECT_EQ(Rect(*mark, "SourceRect15x"), "(0,60,8,65)");
        // Only the case that writes arrow margins also gives the mark a top margin of 1.
        EXPECT_EQ(mark->GetBounds("Margins").Top, t.NegativeMargins ? 1 : 0);
    }
}

TEST(ComboStyles, ComboBoxVariants)
{
    // The "FMBox" face with its arrow and content margins.
    {
        Doc doc;
        TSeStyleObject* box = doc.Top("FMBox");
        TSeButtonObject* face = doc.Button(box, "Face", TRect(0, 0, 20, 20));
        TSeStyleObject* margins = TestStyle::Add(face, "ContentMargins");
        margins->SetMarginLeft(1);
        margins->SetMarginTop(2);
        margins->SetMarginRight(3);
        margins->SetMarginBottom(4);
        doc.Button(box, "ComboArrow", TRect(0, 20, 6, 24), false);
        const auto root = ExportFull(doc.Source());
        const TFmxObject* style = Style(root, "comboboxstyle");
        ASSERT_NE(style, nullptr);
        const TFmxObject* background = Part(style, {"background"});
        EXPECT_EQ(background->ClassName(), "TButtonStyleObject");
        // The focused picture sits two face widths to the right of the face (0,0,20,20).
        EXPECT_EQ(Rect(*background, "FocusedRect"), "(40,0,60,20)");
        const TFmxObject* arrow = background->Child(0).FindByClass("TButtonStyleObject");
        ASSERT_NE(arrow, nullptr);
        EXPECT_EQ(Rect(*arrow, "FocusedRect"), "(6,20,12,24)"); // no focused image: the hot one
        EXPECT_EQ(Rect(*Part(style, {"content"}), "Margins"), "(1,2,23,4)");
        EXPECT_NE(Part(style, {"font"}), nullptr);
    }
    // A plain bitmap face has no state images to write; without content margins (2,2,2,2).
    {
        Doc doc;
        doc.Picture(doc.Top("FMBox"), "Face", TRect(0, 0, 20, 20));
        const auto root = ExportFull(doc.Source());
        // A face that is a plain picture, not a button element.
        const TFmxObject* background = Part(Style(root, "comboboxstyle"), {"background"});
        ASSERT_NE(background, nullptr);
        EXPECT_EQ(Rect(*background, "SourceRect"), "(0,0,20,20)");
        for (const char* state : {"HotRect", "FocusedRect", "PressedRect"})
            EXPECT_FALSE(background->IsSet(QLatin1String(state))) << state;
        EXPECT_EQ(Rect(*Part(Style(root, "comboboxstyle"), {"content"}), "Margins"), "(2,2,2,2)");
    }
    // Without an "FMBox" face: the combo box frame and its button.
    Doc doc;
    TSeStyleObject* combo = doc.Top("ComboBox");
    doc.Picture(combo, "Frame", TRect(0, 0, 30, 20));
    TSeBitmapObject* button = doc.Picture(combo, "Button", TRect(0, 20, 10, 30), "[MostRight]");
    doc.Picture(button, "Arrow", TRect(0, 30, 5, 33));
    const auto root = ExportFull(doc.Source());
    const TFmxObject* style = Style(root, "comboboxstyle");
    ASSERT_NE(style, nullptr);
    const TFmxObject* arrow = Part(style, {"background", "Arrow"});
    ASSERT_NE(arrow, nullptr);
    // The arrow of a combo box frame button is pulled out by 2 on every side.
    EXPECT_EQ(Rect(*arrow, "Margins"), "(-2,-2,-2,-2)");
    EXPECT_EQ(arrow->Child(0).GetFloat("Width"), 5);
    EXPECT_EQ(Rect(*Part(style, {"content"}), "Margins"), "(2,2,20,2)");
}

TEST(ComboStyles, TransparentListContentMarginsPerTarget)
{
    struct Case {
        const char* Target;
        const char* Margins; // nullptr: no margin line
    };
    // The mobile targets each have their own list margins; desktop targets write no margin line at
    // all.
    const Case cases[] = {
        {"[IOS][IOS7][IOS15]", "(20,0,20,0)"}, {"[IOS][IOS7]", "(0,0,0,0)"}, {"[IOS]", "(8,0,8,0)"},
        {"[ANDROID][ANDROIDL]", "(0,0,0,0)"},  {"[ANDROID]", "(20,0,20,0)"}, {"[MSWINDOWS]", nullptr},
        {"[MACOS][ALTERNATE]", nullptr},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.Target);
        Doc doc(t.Target);
        const auto root = ExportFull(doc.Source());
        const TFmxObject* style = Style(root, "transparentlistboxstyle");
        ASSERT_NE(style, nullptr);
        const TFmxObject* content = Part(style, {"background", "content"});
        ASSERT_NE(content, nullptr);
        EXPECT_EQ(content->IsSet("Margins"), t.Margins != nullptr);
        if (t.Margins) {
            EXPECT_EQ(Rect(*content, "Margins"), t.Margins);
        }
        // The background's children in their written order; the footer is among them but hidden.
        EXPECT_EQ(Outline(*Part(style, {"background"})),
                  QStringList({"TLayout:content", "TScrollBar:vscrollbar", "TScrollBar:hscrollbar", "TLayout",
                               "TLayout:header", "TLayout:footer"}));
        EXPECT_FALSE(Part(style, {"background", "footer"})->GetBoolean("Visible"));
    }
}

TEST(ComboStyles, TransparentListSelectionAndTheRectangleAnimationTag)
{
    struct Case {
        const char* Params;
        bool Active;
        const char* Selection; // nullptr: none
    };
    // An active "Item" normally gives a TStyleObject selection. An exact "[RECTANIMATION]" tag
    // suppresses it, but the lowercase spelling does not. A plain picture item with the tag gives
    // a TRectangle.
    for (const Case& t : {Case {"", true, "TStyleObject"}, Case {"[RECTANIMATION]", true, nullptr},
                          Case {"[rectanimation]", true, "TStyleObject"}, Case {"[RECTANIMATION]", false, "TRectangle"}}) {
        SCOPED_TRACE(testing::Message() << t.Params << t.Active);
        Doc doc;
        TSeStyleObject* list = doc.Top("Listbox");
        if (t.Active)
            doc.Active(list, "Item", TRect(0, 0, 10, 10))->SetParams(t.Params);
        else
            doc.Picture(list, "Item", TRect(0, 0, 10, 10), t.Params);
        const auto root = ExportFull(doc.Source());
        const TFmxObject* selection = Part(Style(root, "transparentlistboxstyle"), {"background", "content", "selection"});
        if (!t.Selection) {
            EXPECT_EQ(selection, nullptr);
            continue;
        }
        ASSERT_NE(selection, nullptr);
        EXPECT_EQ(selection->ClassName(), t.Selection);
        if (t.Active) {
            // The active selection takes the item's second picture, one width to the right of
            // (0,0,10,10).
            EXPECT_EQ(Rect(*selection, "SourceRect"), "(10,0,20,10)");
        }
    }
}

TEST(ComboStyles, ComboPopupPrefersThePopupFrame)
{
    for (const bool popupFrame : {true, false}) {
        Doc doc;
        TSeStyleObject* list = doc.Top("ListBox");
        doc.Picture(list, "Frame", TRect(0, 0, 10, 10));
        if (popupFrame)
            doc.Picture(list, "PopupFrame", TRect(10, 0, 20, 10));
        const auto root = ExportFull(doc.Source());
        const TFmxObject* style = Style(root, "combopopupstyle");
        ASSERT_NE(style, nullptr);
        EXPECT_EQ(style->ClassName(), "TStyleObject");
        // "PopupFrame" is used when present, otherwise the list box frame; FixedWidth is that
        // frame's width of 10.
        EXPECT_EQ(Rect(*style, "SourceRect"), popupFrame ? "(10,0,20,10)" : "(0,0,10,10)");
        EXPECT_EQ(style->GetFloat("FixedWidth"), 10);
        // Two float animations, the second one inverse.
        ASSERT_EQ(Outline(*style), QStringList({"TFloatAnimation", "TFloatAnimation"}));
        EXPECT_TRUE(style->Child(1).GetBoolean("Inverse"));
    }
}

TEST(ComboStyles, NumberBoxNeedsTheEditFramesBitmap)
{
    Doc withoutBitmap;
    // A "Frame" that is itself a picture is not enough: the number box needs a "bitmap" element
    // inside the edit's frame.
    withoutBitmap.Picture(withoutBitmap.Top("Edit"), "Frame", TRect(0, 0, 10, 10));
    EXPECT_EQ(Style(ExportFull(withoutBitmap.Source()), "numberboxstyle"), nullptr);

    Doc doc;
    TSeStyleObject* frame = TestStyle::Add(doc.Top("Edit"), "Frame");
    doc.Button(frame, "bitmap", TRect(0, 0, 10, 10));
    doc.Font(TSeStyleFont::ktFMBoxTextNormal, 9, clRed);
    const auto root = ExportFull(doc.Source());
    const TFmxObject* style = Style(root, "numberboxstyle");
    ASSERT_NE(style, nullptr);
    const TFmxObject* background = Part(style, {"background"});
    EXPECT_EQ(background->ClassName(), "TActiveStyleObject");
    EXPECT_FALSE(background->IsSet("Padding"));
    EXPECT_EQ(Rect(*Part(style, {"content"}), "Margins"), "(4,4,4,4)");
    EXPECT_EQ(Part(style, {"buttons"})->GetFloat("Width"), 0);
    // The foreground brush takes the FMBox normal text font colour, red.
    EXPECT_EQ(Part(style, {"foreground"})->GetColor("Brush.Color"), 0xFFFF0000u);
}

TEST(ComboStyles, PopupBoxVariants)
{
    struct Case {
        const char* Target;
        bool FMBoxButtonFace;
        const char* ColumnChild; // class in the right column
        double ColumnWidth;
    };
    // The column width is 23 on the modern desktop target, 17 with an FMBox button face and 15
    // with a plain picture face. A plain face makes the background come from the "Button" face
    // (0,30,20,50) and the column show a TPath.
    for (const Case& t : {Case {"[MSWINDOWS][MODERN]", true, "TStyleObject", 23}, Case {"", true, "TStyleObject", 17},
                          Case {"", false, "TPath", 15}}) {
        SCOPED_TRACE(testing::Message() << t.Target << t.FMBoxButtonFace);
        Doc doc(t.Target);
        doc.Font(TSeStyleFont::ktFMBoxTextHot, 9, clLime);
        doc.Font(TSeStyleFont::ktfButtonTextHot, 9, clLime);
        TSeStyleObject* box = doc.Top("FMBox");
        if (t.FMBoxButtonFace)
            doc.Button(box, "Face", TRect(0, 0, 20, 20));
        else
            doc.Picture(box, "Face", TRect(0, 0, 20, 20));
        doc.Picture(box, "PopupArrow", TRect(0, 20, 6, 24));
        doc.Button(doc.Top("Button"), "Face", TRect(0, 30, 20, 50));
        const auto root = ExportFull(doc.Source());
        const TFmxObject* style = Style(root, "popupboxstyle");
        ASSERT_NE(style, nullptr);
        EXPECT_EQ(Rect(*Part(style, {"background"}), "SourceRect"), t.FMBoxButtonFace ? "(0,0,20,20)" : "(0,30,20,50)");
        const TFmxObject* column = nullptr;
        // Picks the last TLayout child of the style.
        for (int i = 0; i < style->ChildCount(); ++i)
            if (style->Child(i).ClassName() == "TLayout")
                column = &style->Child(i);
        ASSERT_NE(column, nullptr);
        EXPECT_EQ(column->GetFloat("Width"), t.ColumnWidth);
        EXPECT_EQ(column->Child(0).ClassName(), t.ColumnChild);
        if (!t.FMBoxButtonFace) {
            ASSERT_EQ(column->ChildCount(), 2);
            EXPECT_EQ(Outline(column->Child(1)), QStringList({"TColorAnimation", "TColorAnimation"}));
            // The path's colour animation ends at the hot text colour, lime.
            EXPECT_EQ(column->Child(0).Child(0).GetColor("StopValue"), 0xFF00FF00u);
        }
        const TFmxObject* text = Part(style, {"text"});
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->GetColor("PressedColor"), 0xFF00FF00u); // the hot colour
        EXPECT_EQ(text->GetColor("HotColor"), 0xFF00FF00u);
    }
}
