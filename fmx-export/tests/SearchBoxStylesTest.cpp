/*
 * Checks the four search box writers (mobile, search edit, modern and desktop), each run alone
 * through Write so the root holds only what that writer produced. EditFrame and ScopeToolBar build
 * the Edit, SearchEdit, RoundedEdit and ScopeToolBar frames the writers read. The tests compare
 * content margins, outline layouts, and which pictures edge or frame the box. They also cover
 * cases where a missing frame or picture means nothing is written.
 */
#include "StyleDocTestSupport.h"

#include "fmx-export/SearchBoxStyles.h"

using namespace controlstyles;

namespace {

// A frame of margins 3, 4, 5, 5 (left, top, right, bottom) with its edit picture "bitmap".
TSeStyleObject* EditFrame(Doc& doc, const QString& owner, const TRect& picture)
{
    // The picture is added as a button picture named bitmap. A frame holding only a plain picture
    // makes the desktop and modern writers write nothing.
    TSeStyleObject* frame = TestStyle::Add(doc.Style.Top(owner), "Frame");
    frame->SetMarginLeft(3);
    frame->SetMarginTop(4);
    frame->SetMarginRight(5);
    frame->SetMarginBottom(5);
    doc.Picture<TSeButtonObject>(frame, "bitmap", picture);
    return frame;
}

void ScopeToolBar(Doc& doc)
{
    doc.Picture(doc.Style.Top("ScopeToolBar"), "Frame", TRect(0, 40, 64, 60));
}

using SearchBoxWriter = void (*)(ExportContext&);

std::unique_ptr<TFmxObject> Write(Doc& doc, SearchBoxWriter writer)
{
    // Wraps the plain function pointer in the callback ExportWith takes, so each case runs exactly
    // one writer.
    return ExportWith(doc.Source(), false, [&](ExportContext& c) { writer(c); });
}

const TFmxObject& Content(const TFmxObject& style)
{
    // The content layout sits inside the outline part, where the margins under test are set.
    return Part(Part(style, "outline"), "content");
}

} // namespace

TEST(SearchBoxStyles, ContentMarginsAndButtonsPerForm)
{
    struct Case {
        const char* Name;
        SearchBoxWriter Writer;
        const char* Target;
        const char* StyleName;
        TBoundsF Margins;
        QStringList Outline;
    };
    const QStringList tail = {"TBrushObject:foreground", "TBrushObject:selection", "TFontObject:font"};
    // Desktop margins equal the Edit frame's own 3, 4, 5, 5. The other forms use their own values,
    // such as the search edit's left margin of 30 and the modern form's right margin of 38.
    const Case cases[] = {
        {"mobile", AddMobileSearchBoxStyle, "[IOS]", "searchboxstyle", {8, 10, 8, 11},
         {"TLayout:content", "TLayout:buttons", "TLayout:leftbuttons", "TLabel:prompt"}},
        {"search edit", AddSearchEditBoxStyle, "[IOS]", "searcheditbox", {30, 10, 10, 11},
         {"TLayout:content", "TLayout:buttons", "TLabel:prompt"}},
        {"modern", AddModernSearchBoxStyle, "[MSWINDOWS][MODERN]", "searchboxstyle", {11, 4, 38, 5},
         {"TLayout:content", "TLayout:rightbuttons", "TLabel:prompt"}},
        {"desktop", AddDesktopSearchBoxStyle, "[MSWINDOWS]", "searchboxstyle", {3, 4, 5, 5},
         {"TLayout:content", "TLayout:buttons", "TLabel:prompt"}},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.Name);
        Doc doc(t.Target);
        EditFrame(doc, "Edit", TRect(0, 0, 20, 10));
        EditFrame(doc, "SearchEdit", TRect(0, 10, 20, 20));
        ScopeToolBar(doc);
        const auto root = Write(doc, t.Writer);
        ASSERT_NE(root, nullptr);
        ASSERT_EQ(root->ChildCount(), 1);
        const TFmxObject& style = root->Child(0);
        EXPECT_EQ(style.StyleName(), t.StyleName);
        // Whatever the form, the style ends with the foreground, selection and font objects.
        EXPECT_EQ(Outline(style).mid(Outline(style).size() - 3), tail);
        EXPECT_EQ(Content(style).GetBounds("Margins"), t.Margins);
        EXPECT_EQ(Outline(Part(style, "outline")), t.Outline);
        EXPECT_EQ(Part(style, "background").GetString("SourceLookup"), "Simg.png");
    }
}

TEST(SearchBoxStyles, FramedFormsNeedTheEditPictureAndTheToolBarFrame)
{
    // iOS without "RoundedEdit\Frame": edged by the picture of "Edit\Frame", framed by the tool bar.
    Doc doc("[IOS]");
    EditFrame(doc, "Edit", TRect(0, 0, 20, 10));
    ScopeToolBar(doc);
    auto root = Write(doc, AddMobileSearchBoxStyle);
    ASSERT_NE(root, nullptr);
    const TFmxObject& style = Part(*root, "searchboxstyle");
    // With no RoundedEdit frame, the background takes the tool bar frame's rect. Child 1 is edged
    // by the Edit frame picture, 10 high with 6 px side margins.
    EXPECT_EQ(Part(style, "background").GetBounds("SourceRect"), BoxF(0, 40, 64, 60));
    const TFmxObject& edge = style.Child(1);
    EXPECT_EQ(edge.ClassName(), "TStyleObject");
    EXPECT_EQ(edge.GetBounds("SourceRect"), BoxF(0, 0, 20, 10));
    EXPECT_EQ(edge.GetFloat("Height"), 10);
    EXPECT_EQ(edge.GetBounds("Margins"), BoxF(6, 0, 6, 0));
    EXPECT_EQ(Part(Part(Part(style, "outline"), "leftbuttons"), "magglass").ClassName(), "TSearchEditButton");

    // A "RoundedEdit\Frame" edges it instead, in its focused form when it has a focused picture.
    TSeStyleObject* rounded = EditFrame(doc, "RoundedEdit", TRect(0, 20, 30, 30));
    auto* picture = static_cast<TSeButtonObject*>(rounded->FindObjectByName("bitmap"));
    // Linking a focused picture turns the edge into a TActiveStyleObject whose ActiveRect is that
    // focused rect.
    TestStyle::Link(picture->BitmapFocused(), TRect(30, 20, 60, 30), doc.Image);
    // root is rewritten from the same doc, which now also holds the RoundedEdit frame.
    root = Write(doc, AddMobileSearchBoxStyle);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Child(0).Child(1).ClassName(), "TActiveStyleObject");
    EXPECT_EQ(root->Child(0).Child(1).GetBounds("ActiveRect"), BoxF(30, 20, 60, 30));

    // Without the tool bar frame, or without the frame's picture, nothing.
    Doc noToolBar("[IOS]");
    EditFrame(noToolBar, "Edit", TRect(0, 0, 20, 10));
    EditFrame(noToolBar, "SearchEdit", TRect(0, 0, 20, 10));
    // Both iOS writers need the ScopeToolBar frame; the edit frames alone write nothing.
    EXPECT_EQ(Write(noToolBar, AddMobileSearchBoxStyle)->ChildCount(), 0);
    EXPECT_EQ(Write(noToolBar, AddSearchEditBoxStyle)->ChildCount(), 0);

    Doc noPicture("[MSWINDOWS]");
    noPicture.Picture(noPicture.Style.Top("Edit"), "Frame", TRect(0, 0, 20, 10)); // a picture, but no "bitmap"
    ScopeToolBar(noPicture);
    // Both Windows writers need the Edit frame's bitmap, and the tool bar frame alone is not
    // enough.
    EXPECT_EQ(Write(noPicture, AddDesktopSearchBoxStyle)->ChildCount(), 0);
    EXPECT_EQ(Write(noPicture, AddModernSearchBoxStyle)->ChildCount(), 0);
}

TEST(SearchBoxStyles, DesktopGlyphFromTheSearchButton)
{
    struct Case {
        const char* Name;
        const char* Part; // nullptr: no search button
        double Left;
    };
    // A SearchEditButton with either a Glyph or a Face part raises the content's left margin from
    // 3 to 23 and puts that picture into the background. Without the button, the margin stays at
    // the frame's 3.
    for (const Case& t : {Case {"glyph", "Glyph", 23}, Case {"face", "Face", 23}, Case {"none", nullptr, 3}}) {
        SCOPED_TRACE(t.Name);
        Doc doc;
        EditFrame(doc, "Edit", TRect(0, 0, 20, 10));
        if (t.Part)
            doc.Picture(doc.Style.Top("SearchEditButton"), t.Part, TRect(40, 0, 56, 16));
        const auto root = Write(doc, AddDesktopSearchBoxStyle);
        ASSERT_NE(root, nullptr);
        const TFmxObject& style = Part(*root, "searchboxstyle");
        EXPECT_EQ(Content(style).GetBounds("Margins").Left, t.Left);
        const TFmxObject& background = Part(style, "background");
        EXPECT_EQ(background.ChildCount(), t.Part ? 1 : 0);
        if (t.Part) {
            EXPECT_EQ(background.Child(0).GetBounds("SourceRect"), BoxF(40, 0, 56, 16));
        }
        // The clear button and its lookup are present in every case, with or without a search
        // glyph.
        const TFmxObject& clear = Part(Part(Part(style, "outline"), "buttons"), "clearbutton");
        EXPECT_EQ(clear.ClassName(), "TClearEditButton");
        EXPECT_EQ(clear.GetString("StyleLookup"), "cleareditbutton");
    }
}
