/*
 * Exports full documents with list box, grid and header objects and checks the gridstyle and
 * headeritemstyle resources that result. Each test builds a Doc, exports it with ExportFull, then
 * walks into the resources by name paths and compares classes, rectangles and colours.
 */
#include "StyleDocTestSupport.h"

using namespace standard2;

namespace {

// A missing child records a failure and returns 0, so the test goes on instead of dereferencing
// null.
TAlphaColor Brush(const TFmxObject& grid, const char* name)
{
    const TFmxObject* brush = Part(&grid, {name});
    EXPECT_NE(brush, nullptr) << name;
    return brush ? brush->GetColor("Brush.Color") : 0;
}

} // namespace

TEST(GridStyles, GridFromTheListFrameOrAColouredRectangle)
{
    struct Case {
        const char* Params;
        bool Frame;
        const char* Background; // nullptr: no grid
    };
    // Without params the list's Frame\bitmap picture becomes a TStyleObject background, and
    // without a frame there is no grid. [COLORFILLING] gives a TRectangle even without a frame.
    // The lower-case form gives no grid, so this param is matched with case.
    const Case cases[] = {
        {"", true, "TStyleObject"},
        {"", false, nullptr},
        {"[COLORFILLING]", false, "TRectangle"},
        {"[COLORFILLING]", true, "TRectangle"},
        {"[colorfilling]", false, nullptr},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(testing::Message() << t.Params << " frame " << t.Frame);
        Doc doc;
        TSeStyleObject* list = doc.Top("ListBox", t.Params);
        // The focus flag is why a TGlowEffect comes first in the expected outline.
        list->SetFocusEffect(true);
        if (t.Frame) {
            TSeBitmapObject* frame = doc.Picture(list, "Frame", TRect(0, 0, 4, 4));
            frame->SetColor(clRed);
            doc.Picture(frame, "bitmap", TRect(4, 4, 8, 8));
        }
        const auto root = ExportFull(doc.Source());
        const TFmxObject* grid = root->FindStyleResource("gridstyle");
        if (!t.Background) {
            EXPECT_EQ(grid, nullptr);
            continue;
        }
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(Outline(*grid).mid(0, 6),
                  QStringList({"TGlowEffect", "TBrushObject:AlternatingRowBackground", "TBrushObject:EditorBackground",
                               "TBrushObject:EditorLineFill", "TBrushObject:linefill",
                               QStringLiteral("%1:background").arg(t.Background)}));
        const TFmxObject* background = Part(grid, {"background"});
        if (background->ClassName() == "TStyleObject") {
            EXPECT_EQ(Rect(*background, "SourceRect"), "(4,4,8,8)"); // the frame's "bitmap"
        } else {
            // The frame element's own colour, else the window colour.
            EXPECT_EQ(background->GetColor("Fill.Color"), t.Frame ? 0xFFFF0000u : 0xFFFFFFFFu);
        }
        EXPECT_EQ(Outline(*background),
                  QStringList({"THeader:header", "TLayout:content", "TScrollBar:vscrollbar", "TScrollBar:hscrollbar",
                               "TLayout"}));
        EXPECT_EQ(Outline(*Part(background, {"content"})),
                  QStringList({"TRectangle:selection", "TRectangle:focus"}));
        // The top byte is the alpha, so the selection is drawn at about half opacity.
        EXPECT_EQ(Part(background, {"content", "selection"})->GetColor("Fill.Color") >> 24, 0x7Fu);
    }
}

TEST(GridStyles, HeaderHeightFollowsTheMobileFlagNotTheTarget)
{
    // The header height depends only on SetMobilePlatform: 32 for mobile even on [MSWINDOWS], and
    // 21 otherwise even on [IOS].
    for (const auto& [mobile, target, height] :
         {std::tuple {true, "[MSWINDOWS]", 32}, std::tuple {false, "[IOS]", 21}, std::tuple {false, "", 21}}) {
        Doc doc(target);
        doc.Source().SetMobilePlatform(mobile);
        doc.Top("ListBox", "[COLORFILLING]");
        const auto root = ExportFull(doc.Source());
        EXPECT_EQ(Part(root.get(), {"gridstyle", "background", "header"})->GetFloat("Height"), height) << target;
    }
}

TEST(GridStyles, BrushColours)
{
    // Defaults: the window colour for the editor, the highlight for its line, the button face
    // for the grid lines.
    {
        Doc doc;
        doc.Source().SysColors()->SetColor(clBtnFace, clRed);
        doc.Source().SysColors()->SetColor(clHighlight, clBlue);
        doc.Top("ListBox", "[COLORFILLING]");
        const auto root = ExportFull(doc.Source());
        const TFmxObject& grid = *root->FindStyleResource("gridstyle");
        EXPECT_EQ(Brush(grid, "EditorBackground"), 0xFFFFFFFFu);
        EXPECT_EQ(Brush(grid, "EditorLineFill"), 0xFF0000FFu);
        EXPECT_EQ(Brush(grid, "linefill"), 0xFFFF0000u);
    }
    // The style's line colour from Params, validated; the editor line's own element.
    struct Case {
        const char* LineParams;
        TColor Face;
        TAlphaColor Expected;
    };
    // A LineColor entry whose Params name a colour (claLime, xFF102030) is used. Text that is not
    // a colour is rejected and the button face is used, red here. With an empty entry and a white
    // face, the expected colour is the gray set for clBtnShadow.
    for (const Case& t : {Case {"claLime", clRed, 0xFF00FF00u}, Case {"xFF102030", clRed, 0xFF102030u},
                          Case {"'); end", clRed, 0xFFFF0000u}, Case {"", clWhite, 0xFF808080u}}) {
        SCOPED_TRACE(t.LineParams);
        Doc doc;
        doc.Source().SysColors()->SetColor(clBtnFace, t.Face);
        doc.Source().SysColors()->SetColor(clWindow, clWhite);
        doc.Source().SysColors()->SetColor(clBtnShadow, clGray);
        TSeStyleObject* list = doc.Top("ListBox", "[COLORFILLING]");
        TestStyle::Add(list, "LineColor", t.LineParams);
        TestStyle::Add(doc.Top("Grid"), "EditorLineFill")->SetColor(clYellow);
        const auto root = ExportFull(doc.Source());
        const TFmxObject& grid = *root->FindStyleResource("gridstyle");
        EXPECT_EQ(Brush(grid, "linefill"), t.Expected);
        // A Grid\EditorLineFill element overrides the highlight default.
        EXPECT_EQ(Brush(grid, "EditorLineFill"), 0xFFFFFF00u);
    }
}

TEST(GridStyles, HeaderItemShowsOnlyThePressedImageAsAState)
{
    Doc doc("[DEFINEFONTS][DEFINEFONTSTYLES]");
    doc.Font(TSeStyleFont::ktfHeaderSectionTextNormal, 9, clRed, fsBold);
    TSeStyleObject* header = doc.Top("Header");
    // Doc.Button and the 20x copy give the section both a normal and a scaled picture.
    doc.Button(header, "Section", TRect(0, 0, 10, 10));
    doc.Button(header, "Section20x", TRect(0, 10, 20, 30));
    const auto root = ExportFull(doc.Source());
    const TFmxObject* background = Part(root.get(), {"headeritemstyle", "background"});
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->ClassName(), "TButtonStyleObject");
    // The normal picture also fills the hot and focused rectangles, so only the pressed picture
    // shows as a separate state, at x 30. Its 20x copy is at (60,10,80,30).
    EXPECT_EQ(Rect(*background, "SourceRect"), "(0,0,10,10)");
    EXPECT_EQ(Rect(*background, "HotRect"), "(0,0,10,10)");
    EXPECT_EQ(Rect(*background, "FocusedRect"), "(0,0,10,10)");
    EXPECT_EQ(Rect(*background, "PressedRect"), "(30,0,40,10)");
    EXPECT_EQ(Rect(*background, "PressedRect20x"), "(60,10,80,30)");
    const TFmxObject* text = Part(root.get(), {"headeritemstyle", "text"});
    // The size 9 of the header font is written as 12, the same 4/3 scaling that WriteFontLines
    // uses outside iOS and Android.
    EXPECT_EQ(text->GetFloat("Font.Size"), 12);
    EXPECT_EQ(text->GetString("Font.Family"), "Tahoma");
    EXPECT_EQ(text->GetSet("Font.Style"), QStringList {"fsBold"});
    EXPECT_EQ(text->GetColor("FontColor"), 0xFFFF0000u);

    // A section that is not a button element writes no header item.
    Doc plain;
    // A Section that is a plain picture and not a button element yields no headeritemstyle at all.
    plain.Picture(plain.Top("Header"), "Section", TRect(0, 0, 10, 10));
    EXPECT_EQ(ExportFull(plain.Source())->FindStyleResource("headeritemstyle"), nullptr);
}
