/*
 * Checks the export of the list box, its item style and the list check box style. ListDoc builds a
 * ListBox with a Frame that is either a picture or a plain element, plus window and highlight
 * system colours and the two list fonts. ListBoxStyles runs AddListBoxStyle with an optional step
 * that prepares the context first, and captures the context's ColorFilling flag. ListCheckBox does
 * the same for AddListCheckBoxStyle and reports the style name left on the context. The cases
 * cover colour filling, the selection child, scroll bar sizes, naming and padding, the item's
 * parts and the highlight tag.
 */
#include "StyleDocTestSupport.h"

#include "fmx-export/ListBoxStyles.h"

using namespace controlstyles;

namespace {

std::unique_ptr<TFmxObject> ListCheckBox(Doc& doc, QString* styleName = nullptr)
{
    return ExportWith(doc.Source(), false, [&](ExportContext& c) {
        // A stale name goes in first, so the test sees the function replace it, or clear it when
        // nothing is written.
        c.ListCheckBoxStyle = QStringLiteral("stale");
        AddListCheckBoxStyle(c);
        if (styleName)
            *styleName = c.ListCheckBoxStyle;
    });
}

// "ListBox" with a Frame picture (optionally through a "bitmap" element).
struct ListDoc : Doc {
    TSeStyleObject* ListBox;
    TSeStyleObject* Frame;

    explicit ListDoc(const QString& target = QStringLiteral("[MSWINDOWS]"), const QString& params = {},
                     bool framePicture = true)
        : Doc(target)
    {
        ListBox = Style.Top("ListBox", params);
        if (framePicture)
            Frame = Picture(ListBox, "Frame", TRect(0, 0, 30, 30));
        else
            Frame = TestStyle::Add(ListBox, "Frame");
        // Teal is the fill that colour filling is expected to give (0xFF008080).
        Frame->SetColor(clTeal);
        // White is the fallback fill when there is no Frame. Navy is the highlight that fills a
        // rectangle selection (0xFF000080).
        Source().SysColors()->SetColor(clWindow, clWhite);
        Source().SysColors()->SetColor(clHighlight, clNavy);
        SetFont(Source(), TSeStyleFont::ktfListItemTextNormal, clRed, 9);
        SetFont(Source(), TSeStyleFont::ktfListItemTextSelected, clLime, 9);
    }
};

// ColorFilling is copied out inside the callback, since the context exists only during the export.
struct ListBoxExport {
    std::unique_ptr<TFmxObject> Root;
    bool ColorFilling = false;
};

ListBoxExport ListBoxStyles(ListDoc& doc, const QString& name = QStringLiteral("listboxstyle"),
                            const QString& itemName = QStringLiteral("listboxitemstyle"),
                            const std::function<void(ExportContext&)>& prepare = {})
{
    ListBoxExport result;
    result.Root = ExportWith(doc.Source(), false, [&](ExportContext& c) {
        if (prepare)
            prepare(c);
        AddListBoxStyle(c, doc.ListBox, nullptr, name, itemName);
        result.ColorFilling = c.ColorFilling;
    });
    return result;
}

const TFmxObject& Background(const TFmxObject& root, const char* name = "listboxstyle")
{
    return Part(Part(root, QLatin1String(name)), "background");
}

} // namespace

TEST(ListBoxStyles, ListCheckBoxFromTheUncheckedPicture)
{
    struct Case {
        int Width;
        double Box;
    };
    // An unchecked picture 13 wide gives an 18-wide box and one 24 wide gives a 24-wide box. The
    // hot link supplies HotRect, and the Unchecked15x picture supplies SourceRect15x.
    for (const Case& t : {Case {13, 18}, Case {24, 24}}) {
        SCOPED_TRACE(t.Width);
        Doc doc;
        TSeStyleObject* box = doc.Style.Top("ListCheckbox");
        auto* unchecked = doc.Picture<TSeButtonObject>(box, "Unchecked", TRect(0, 0, t.Width, 13));
        TestStyle::Link(unchecked->BitmapHot(), TRect(30, 0, 30 + t.Width, 13), doc.Image);
        doc.Picture<TSeButtonObject>(box, "Unchecked15x", TRect(0, 20, 20, 40));
        QString styleName;
        const auto root = ListCheckBox(doc, &styleName);
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(styleName, "listcheckbox");
        const TFmxObject& style = Part(*root, "listcheckbox");
        ASSERT_EQ(style.ChildCount(), 1);
        EXPECT_EQ(style.Child(0).GetFloat("Width"), t.Box);
        const TFmxObject& check = Part(style.Child(0), "background");
        EXPECT_EQ(check.ClassName(), "TCheckStyleObject");
        EXPECT_EQ(check.GetFloat("Width"), t.Width);
        EXPECT_EQ(check.GetBounds("HotRect"), BoxF(30, 0, 30 + t.Width, 13));
        EXPECT_EQ(check.GetBounds("SourceRect15x"), BoxF(0, 20, 20, 40));
        // Without a checked picture the active lines are left out, the trigger is not.
        EXPECT_FALSE(check.IsSet("ActiveRect"));
        EXPECT_EQ(check.GetEnum("ActiveTrigger"), "Checked");
    }

    // Without a ListCheckbox element nothing is written and the stale name is cleared.
    Doc none;
    QString styleName;
    EXPECT_EQ(ListCheckBox(none, &styleName)->ChildCount(), 0);
    EXPECT_EQ(styleName, "");
}

// Filling needs the tag in upper case. With the tag in lower case and a plain Frame nothing is
// written, while a Frame picture is still written, unfilled, as a TStyleObject.
TEST(ListBoxStyles, ColourFillingOnlyWithTheTagInItsOwnCase)
{
    struct Case {
        const char* Params;
        bool FramePicture;
        bool Written, Filled;
        TAlphaColor Fill;
    };
    const Case cases[] = {
        {"[COLORFILLING]", false, true, true, 0xFF008080u},
        {"[colorfilling]", false, false, false, 0},
        {"[colorfilling]", true, true, false, 0},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(::testing::Message() << t.Params << t.FramePicture);
        ListDoc doc("[MSWINDOWS]", t.Params, t.FramePicture);
        const ListBoxExport e = ListBoxStyles(doc);
        ASSERT_NE(e.Root, nullptr);
        EXPECT_EQ(e.ColorFilling, t.Filled);
        // Two children are the list box style and its item style.
        EXPECT_EQ(e.Root->ChildCount(), t.Written ? 2 : 0);
        if (!t.Written)
            continue;
        const TFmxObject& background = Background(*e.Root);
        EXPECT_EQ(background.ClassName(), t.Filled ? "TRectangle" : "TStyleObject");
        if (t.Filled) {
            EXPECT_EQ(background.GetColor("Fill.Color"), t.Fill);
        }
    }

    // Filled without any frame: the window colour.
    ListDoc doc("[MSWINDOWS]", "[COLORFILLING]", false);
    // After renaming, no Frame element remains, so the fill falls back to the window colour.
    doc.Frame->SetName("Other");
    const ListBoxExport e = ListBoxStyles(doc);
    EXPECT_EQ(Background(*e.Root).GetColor("Fill.Color"), 0xFFFFFFFFu);
}

// An active Item picture gives a TStyleObject selection from its active rectangles, and Item15x
// supplies the 1.5 scale. With "[RECTANIMATION]" in upper case, the selection moves into the item
// as a TActiveStyleObject background instead. A plain item, or none, gives a highlight-filled
// TRectangle.
TEST(ListBoxStyles, SelectionChildByItemClassAndRectAnimation)
{
    struct Case {
        const char* Name;
        const char* Item; // "active", "plain", nullptr
        const char* Params;
        QStringList Content;
        bool ItemBackground;
    };
    const Case cases[] = {
        {"active item", "active", "", {"TStyleObject:selection"}, false},
        {"rectangle animation", "active", "[RECTANIMATION]", {}, true},
        {"animation tag in another case", "active", "[rectanimation]", {"TStyleObject:selection"}, false},
        {"plain item", "plain", "[RECTANIMATION]", {"TRectangle:selection"}, false},
        {"no item", nullptr, "", {"TRectangle:selection"}, false},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.Name);
        ListDoc doc;
        if (t.Item && t.Item[0] == 'a') {
            auto* item = doc.Picture<TSeActiveBitmap>(doc.ListBox, "Item", TRect(0, 30, 30, 40));
            item->SetParams(t.Params);
            TestStyle::Link(item->ActiveBitmap(), TRect(30, 30, 60, 40), doc.Image);
            auto* scaled = doc.Picture<TSeActiveBitmap>(doc.ListBox, "Item15x", TRect(0, 40, 45, 55));
            TestStyle::Link(scaled->ActiveBitmap(), TRect(45, 40, 90, 55), doc.Image);
        } else if (t.Item) {
            doc.Picture(doc.ListBox, "Item", TRect(0, 30, 30, 40))->SetParams(t.Params);
        }
        const ListBoxExport e = ListBoxStyles(doc);
        ASSERT_NE(e.Root, nullptr);
        const TFmxObject& content = Part(Background(*e.Root), "content");
        EXPECT_EQ(Outline(content), t.Content);
        if (!t.Content.isEmpty() && t.Content[0].startsWith("TStyleObject")) {
            EXPECT_EQ(content.Child(0).GetBounds("SourceRect"), BoxF(30, 30, 60, 40));
            EXPECT_EQ(content.Child(0).GetBounds("SourceRect15x"), BoxF(45, 40, 90, 55));
        }
        if (!t.Content.isEmpty() && t.Content[0].startsWith("TRectangle")) {
            EXPECT_EQ(content.Child(0).GetColor("Fill.Color"), 0xFF000080u);
        }
        const TFmxObject& item = Part(*e.Root, "listboxitemstyle");
        EXPECT_EQ(item.Child(0).ClassName(), t.ItemBackground ? "TActiveStyleObject" : "TGlyph");
        if (t.ItemBackground) {
            EXPECT_EQ(item.Child(0).GetBounds("ActiveRect"), BoxF(30, 30, 60, 40));
        }
    }
}

// Scroll bars are 16 on Windows and 11 for MODERN; the small-scroll flag gives 7 on iOS and 8 on
// Windows. The second layout holds the small bars, whose vertical width is 7 on iOS and 8
// otherwise, and which have margins only without the flag.
TEST(ListBoxStyles, ScrollSizes)
{
    struct Case {
        const char* Target;
        bool Small;
        double Size;
        bool SmallMargins;
    };
    const Case cases[] = {
        {"[MSWINDOWS]", false, 16, true},
        {"[MSWINDOWS][MODERN]", false, 11, true},
        {"[IOS]", true, 7, false},
        {"[MSWINDOWS]", true, 8, false},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(::testing::Message() << t.Target << t.Small);
        ListDoc doc(t.Target);
        const ListBoxExport e = ListBoxStyles(doc, "listboxstyle", "listboxitemstyle",
                                              [&](ExportContext& c) { c.SmallScrollBarStyle = t.Small; });
        ASSERT_NE(e.Root, nullptr);
        const TFmxObject& background = Background(*e.Root);
        EXPECT_EQ(Part(background, "vscrollbar").GetFloat("Width"), t.Size);
        EXPECT_EQ(Part(background, "hscrollbar").GetFloat("Height"), t.Size);
        // The small scroll bars are expected in the second TLayout child of the background.
        const TFmxObject& small = *ChildrenOf(background, "TLayout").at(1);
        EXPECT_EQ(Part(small, "vsmallscrollbar").IsSet("Margins"), t.SmallMargins);
        EXPECT_FALSE(Part(small, "hsmallscrollbar").GetBoolean("Visible"));
        EXPECT_EQ(Part(small, "vsmallscrollbar").GetFloat("Width"), QLatin1String(t.Target) == "[IOS]" ? 7 : 8);
    }
}

// Empty style names are derived from the lower-cased element name, "mylist" and "mylistitem". The
// alternating row colour still comes from the document after the context's own value is cleared.
TEST(ListBoxStyles, NamesPaddingAndItemParts)
{
    for (const char* target : {"[IOS]", "[MSWINDOWS]"}) {
        SCOPED_TRACE(target);
        const bool ios = QLatin1String(target) == QLatin1String("[IOS]");
        ListDoc doc(target);
        doc.ListBox->SetName("MyList");
        doc.Source().Colors()->SetColor(TSeStyleColor::ktsAlternatingRowBackground, clSilver);
        auto* more = doc.Picture<TSeActiveBitmap>(doc.Style.Top("ListBox"), "AccessoryMore", TRect(0, 0, 8, 12));
        TestStyle::Link(more->ActiveBitmap(), TRect(8, 0, 16, 12), doc.Image);

        // The touch targets' own "listboxstyle" has no padding; a named list box has.
        const ListBoxExport standard = ListBoxStyles(doc);
        // The standard name on iOS is written without padding; a named list box gets padding 2 on
        // every side.
        EXPECT_EQ(Background(*standard.Root).IsSet("Padding"), !ios);
        const ListBoxExport own = ListBoxStyles(doc, {}, {}, [](ExportContext& c) {
            c.AlternatingItemColor.clear(); // as in a custom export
            c.ListCheckBoxStyle = QStringLiteral("listcheckbox");
        });
        ASSERT_NE(own.Root, nullptr);
        EXPECT_EQ(Outline(*own.Root), QStringList({"TLayout:mylist", "TLayout:mylistitem"}));
        EXPECT_EQ(Background(*own.Root, "mylist").GetBounds("Padding"), BoxF(2, 2, 2, 2));
        EXPECT_EQ(Part(Part(*own.Root, "mylist"), "AlternatingRowBackground").GetColor("Brush.Color"), 0xFFC0C0C0u);

        const TFmxObject& item = Part(*own.Root, "mylistitem");
        EXPECT_EQ(Outline(item), QStringList({"TGlyph:glyphstyle", "TActiveStyleTextObject:text", "TCheckBox:check",
                                              "TLayout:accessorymore", "TLayout:accessorycheckmark",
                                              "TLayout:accessorydetail"}));
        EXPECT_EQ(Part(item, "check").GetString("StyleLookup"), "listcheckbox");
        EXPECT_EQ(Part(item, "text").GetColor("Color"), 0xFFFF0000u);
        EXPECT_EQ(Part(item, "text").GetColor("ActiveColor"), 0xFF00FF00u);
        EXPECT_EQ(Part(item, "accessorymore").Child(0).ClassName(), "TActiveStyleObject");
        EXPECT_EQ(Part(item, "accessorymore").Child(0).GetBounds("ActiveRect"), BoxF(8, 0, 16, 12));
        // The check mark is drawn as a 12-wide path whose gradient stop is the selected font
        // colour. The detail accessory is drawn as an ellipse with a two-point gradient and an
        // inner path.
        const TFmxObject& checkMark = Part(item, "accessorycheckmark").Child(0);
        EXPECT_EQ(checkMark.ClassName(), "TPath");
        EXPECT_EQ(checkMark.GetFloat("Width"), 12);
        // The path data sizes are pinned, so any change to the drawn shapes fails here.
        EXPECT_EQ(checkMark.GetBinary("Data.Path").size(), 4 + 7 * 12);
        EXPECT_EQ(checkMark.Child(0).GetColor("StopValue"), 0xFF00FF00u);
        const TFmxObject& disc = Part(item, "accessorydetail").Child(0);
        EXPECT_EQ(disc.ClassName(), "TEllipse");
        EXPECT_EQ(disc.GetItems("Fill.Gradient.Points").size(), 2u);
        EXPECT_EQ(disc.Child(0).GetBinary("Data.Path").size(), 4 + 4 * 12);
    }
}

// A mixed-case "[noHighlightColor]" tag also works here. It sets the active text colour and the
// check mark stop to the normal font's red instead of the selected lime.
TEST(ListBoxStyles, NoHighlightColourFromTheItemTagInAnyCase)
{
    ListDoc doc;
    TestStyle::Add(doc.ListBox, "Item", "[noHighlightColor]");
    const ListBoxExport e = ListBoxStyles(doc);
    const TFmxObject& text = Part(Part(*e.Root, "listboxitemstyle"), "text");
    EXPECT_EQ(text.GetColor("ActiveColor"), text.GetColor("Color"));
    EXPECT_EQ(Part(Part(*e.Root, "listboxitemstyle"), "accessorymore").Child(0).Child(0).GetColor("StopValue"),
              0xFFFF0000u);
}
