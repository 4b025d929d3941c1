/*
 * Tests the export of list box label styles and list item backgrounds. Each case builds a style
 * document in memory and runs one exporter entry point against an ExportContext. The emitted style
 * text is parsed back into a TFmxObject tree, and the test checks the class:name outline and
 * chosen properties. LabelDoc seeds the three fonts the label exporters read. Inside runs a
 * background writer on its own, so its output is parsed as the children of a TLayout. Desktop and
 * mobile entry points are run side by side to pin down where they differ: font scaling, detail
 * opacity, font styles and separator indents.
 */
#include "StyleDocTestSupport.h"

#include "fmx-export/ListItemParts.h"
#include "fmx-export/StyleTextWriter.h"

#include <type_traits>

using namespace controlstyles;

namespace {

// Seeds the normal list item font (red, 9 points, bold), the selected one (lime, 9) and the static
// text font (blue, 8); every expected label size and colour below is derived from these three.
struct LabelDoc : Doc {
    explicit LabelDoc(const QString& target) : Doc(target)
    {
        SetFont(Source(), TSeStyleFont::ktfListItemTextNormal, clRed, 9, fsBold);
        SetFont(Source(), TSeStyleFont::ktfListItemTextSelected, clLime, 9);
        SetFont(Source(), TSeStyleFont::ktfStaticTextNormal, clBlue, 8);
    }
};

// What a background writer puts into an open item style.
template <class Write> std::unique_ptr<TFmxObject> Inside(Doc& doc, Write write)
{
    TStringList lines;
    // The context reads doc.Source() and appends to lines, which the writer also fills, so both
    // kinds of output land in the same list.
    ExportContext context(doc.Source(), lines, false);
    // The writer starts at indent 2, so its lines sit one level below the TLayout that ParseInside
    // wraps around them.
    StyleTextWriter w(lines, 2);
    write(w, context);
    // Callers assert the result is not null before walking its children.
    return ParseInside(QStringLiteral("TLayout"), lines.Items());
}

} // namespace

// Runs the same fonts through the desktop and the mobile label exporters; only the desktop one
// adds the tool label and the list box header label.
TEST(ListItemParts, LabelTwins)
{
    struct Case {
        const char* Target;
        bool Desktop;
        QStringList Styles;
        double Main, Detail;
    };
    const Case cases[] = {
        // 9 + 2 = 11 points for the main label, 9 for the detail: 15 and 12 at 0.75.
        {"[MSWINDOWS]", true,
         {"TLayout:toollabel", "TLayout:listboxheaderlabel", "TLayout:listboxitemdetaillabel",
          "TLayout:listboxitemlabel"},
         15, 12},
        {"[IOS]", false, {"TLayout:listboxitemdetaillabel", "TLayout:listboxitemlabel"}, 9, 9},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.Target);
        LabelDoc doc(t.Target);
        // ExportWith hands the lambda a fresh context for the source and returns the parsed tree
        // of what it wrote.
        const auto root = ExportWith(doc.Source(), false, [&](ExportContext& c) {
            if (t.Desktop)
                AddDesktopLabelStyles(c);
            else
                AddMobileLabelStyles(c);
        });
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(Outline(*root), t.Styles);
        // Each label style holds its text object as a part named "Text"; Part looks it up by style
        // name.
        const TFmxObject& main = Part(Part(*root, "listboxitemlabel"), "Text");
        const TFmxObject& detail = Part(Part(*root, "listboxitemdetaillabel"), "Text");
        EXPECT_EQ(main.GetFloat("Font.Size"), t.Main);
        EXPECT_EQ(detail.GetFloat("Font.Size"), t.Detail);
        // EXPECT_FLOAT_EQ because 0.6 goes through text and back and need not compare exactly; the
        // detail label is dimmed on desktop only.
        EXPECT_FLOAT_EQ(detail.GetFloat("Opacity"), t.Desktop ? 0.6f : 1.0f);
        EXPECT_EQ(main.GetFloat("Opacity"), 1);
        EXPECT_EQ(main.IsSet("Font.Style"), t.Desktop); // mobile: only with [DEFINEFONTSTYLES]
        // Normal and active text colours come from the normal (clRed) and selected (clLime) list
        // item fonts.
        EXPECT_EQ(main.GetColor("Color"), 0xFFFF0000u);
        EXPECT_EQ(main.GetColor("ActiveColor"), 0xFF00FF00u);
        if (t.Desktop) {
            // 8 / 0.75 = 10.67 gives 11; 8 + 5 = 13, 13 / 0.75 = 17.33 gives 17.
            EXPECT_EQ(Part(Part(*root, "toollabel"), "text").GetFloat("Font.Size"), 11);
            EXPECT_EQ(Part(Part(*root, "listboxheaderlabel"), "text").GetFloat("Font.Size"), 17);
            // The tool label's colour comes from the static text font (clBlue).
            EXPECT_EQ(Part(Part(*root, "toollabel"), "text").GetColor("FontColor"), 0xFF0000FFu);
        }
    }
}

// List box elements override the fonts LabelDoc set, and a document that already has its own
// ToolLabel gets no exported toollabel.
TEST(ListItemParts, LabelsFromTheListBoxTextsAndTheirOwnTools)
{
    LabelDoc doc("[MSWINDOWS]");
    // Only this top-level element is added, and the outline below no longer lists toollabel.
    doc.Style.Top("ToolLabel");
    TSeStyleObject* listBox = doc.Style.Top("ListBox");
    TestStyle::Add(listBox, "Item", "[noHighlightColor]"); // any letter case
    // A DetailText element of 12 points replaces the 9-point item font for the detail label.
    TestStyle::Add(listBox, "DetailText")->Font()->SetSize(12);
    TestStyle::Add(listBox, "BasicText")->Font()->SetColor(clNavy);
    const auto root = ExportWith(doc.Source(), false, [](ExportContext& c) { AddDesktopLabelStyles(c); });
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(Outline(*root), QStringList({"TLayout:listboxheaderlabel", "TLayout:listboxitemdetaillabel",
                                           "TLayout:listboxitemlabel"}));
    const TFmxObject& detail = Part(Part(*root, "listboxitemdetaillabel"), "Text");
    // 12 / 0.75 = 16: the element's size is scaled but, unlike the main label, gets no 2 points
    // added.
    EXPECT_EQ(detail.GetFloat("Font.Size"), 16);
    // With a DetailText element present the detail label is not dimmed, unlike the 0.6 seen in
    // LabelTwins.
    EXPECT_EQ(detail.GetFloat("Opacity"), 1);
    const TFmxObject& main = Part(Part(*root, "listboxitemlabel"), "Text");
    // BasicText's navy colour replaces the red list item font colour.
    EXPECT_EQ(main.GetColor("Color"), 0xFF000080u);
    EXPECT_EQ(main.GetColor("ActiveColor"), 0xFF000080u); // no highlight colour
}

namespace {

// "ListBox" with a "Separator" of the class T.
template <class T> T* Separator(Doc& doc, TSeStyleObject* listBox)
{
    // The separator's normal picture is the 30 by 1 strip at (0, 60); tests compare against the
    // active strip at (30, 60).
    auto* separator = doc.Picture<T>(listBox, "Separator", TRect(0, 60, 30, 61));
    // if constexpr keeps the ActiveBitmap() call from being compiled for classes such as
    // TSeBitmapObject and TSeButtonObject that are not derived from TSeActiveBitmap.
    if constexpr (std::is_base_of_v<TSeActiveBitmap, T>)
        TestStyle::Link(separator->ActiveBitmap(), TRect(30, 60, 60, 61), doc.Image);
    return separator;
}

// Adds a 30 by 30 active picture whose normal half is at (0, 0) and active half at (30, 0), with
// optional element params such as [ios7style].
TSeActiveBitmap* ActivePicture(Doc& doc, TSeStyleObject* owner, const char* name, const QString& params = {})
{
    auto* picture = doc.Picture<TSeActiveBitmap>(owner, name, TRect(0, 0, 30, 30));
    picture->SetParams(params);
    TestStyle::Link(picture->ActiveBitmap(), TRect(30, 0, 60, 30), doc.Image);
    return picture;
}

// The five group background style names in the order the writers emit them; tests index children
// by position against this list.
const QStringList GroupNames = {"background_separatorbottom", "background_sharp", "background_roundbottom",
                                "background_roundtop", "background_roundall"};

} // namespace

// Without PlainItem or group item pictures, the mobile writer emits nothing, while the desktop
// writer still emits five layouts holding only the separator.
TEST(ListItemParts, BackgroundsWithoutItemPictures)
{
    Doc mobile("[IOS]");
    Separator<TSeActiveBitmap>(mobile, mobile.Style.Top("ListBox"));
    const auto none = Inside(mobile, [](StyleTextWriter& w, ExportContext& c) { WriteMobileGroupItemBackgrounds(w, c); });
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->ChildCount(), 0);

    Doc desktop;
    Separator<TSeActiveBitmap>(desktop, desktop.Style.Top("ListBox"));
    const auto layouts = Inside(desktop, [](StyleTextWriter& w, ExportContext& c) { WriteDesktopGroupItemBackgrounds(w, c); });
    ASSERT_NE(layouts, nullptr);
    ASSERT_EQ(layouts->ChildCount(), 5);
    for (int i = 0; i < 5; ++i) {
        const TFmxObject& layout = layouts->Child(i);
        EXPECT_EQ(layout.ClassName(), "TLayout");
        EXPECT_EQ(layout.StyleName(), GroupNames[i]);
        ASSERT_EQ(layout.ChildCount(), 1);
        EXPECT_EQ(layout.Child(0).ClassName(), "TActiveStyleObject");
        EXPECT_EQ(layout.Child(0).GetBounds("Margins"), BoxF(0, 0, 0, 0)); // no indent
        // ActiveRect is the separator's linked active strip, not its normal one at (0, 60).
        EXPECT_EQ(layout.Child(0).GetBounds("ActiveRect"), BoxF(30, 60, 60, 61));
    }
}

// Checks which group backgrounds are hidden and where the sharp background's separator goes, per
// platform family and per GroupItemMiddle params.
TEST(ListItemParts, GroupBackgroundsPerFamily)
{
    struct Case {
        const char* Target;
        bool Mobile;
        const char* MiddleParams;
        bool SharpSeparator;
    };
    const Case cases[] = {
        {"[MSWINDOWS]", false, "", true},
        {"[IOS]", true, "", false},
        {"[IOS]", true, "[ios7style]", true},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(::testing::Message() << t.Target << t.MiddleParams);
        Doc doc(t.Target);
        TSeStyleObject* listBox = doc.Style.Top("ListBox");
        Separator<TSeButtonObject>(doc, listBox); // a button separator is a still one
        ActivePicture(doc, listBox, "PlainItem");
        ActivePicture(doc, listBox, "GroupItemMiddle", t.MiddleParams);
        doc.Picture<TSeBitmapObject>(listBox, "GroupItemBottom", TRect(0, 30, 30, 60)); // not active
        const auto root = Inside(doc, [&](StyleTextWriter& w, ExportContext& c) {
            if (t.Mobile)
                WriteMobileGroupItemBackgrounds(w, c);
            else
                WriteDesktopGroupItemBackgrounds(w, c);
        });
        ASSERT_NE(root, nullptr);
        ASSERT_EQ(root->ChildCount(), 5);
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(GroupNames[i].toStdString());
            const TFmxObject& background = root->Child(i);
            EXPECT_EQ(background.StyleName(), GroupNames[i]);
            EXPECT_EQ(background.ClassName(), "TActiveStyleObject");
            // Only the middle item's own picture is a hidden group background; the others are
            // the plain item under the group name.
            EXPECT_EQ(background.GetBoolean("Visible"), i != 1);
        }
        const TFmxObject& plain = root->Child(0);
        ASSERT_EQ(plain.ChildCount(), 1);
        // A separator made from a TSeButtonObject is written as a plain TStyleObject rather than
        // an active one.
        EXPECT_EQ(plain.Child(0).ClassName(), "TStyleObject");
        EXPECT_EQ(plain.Child(0).GetBounds("Margins"), BoxF(0, 0, 0, 0));
        const TFmxObject& sharp = root->Child(1);
        // Only the desktop case and the [ios7style] mobile case put a separator under
        // background_sharp; plain iOS leaves it empty.
        ASSERT_EQ(sharp.ChildCount(), t.SharpSeparator ? 1 : 0);
        if (t.SharpSeparator) {
            // The sharp background's separator is indented 10 on the left, while the plain one at
            // index 0 has zero margins.
            EXPECT_EQ(sharp.Child(0).GetBounds("Margins"), BoxF(10, 0, 0, 0));
        }
    }
}

// [IOS7STYLE] in upper case on PlainItem is enough to indent the plain item's separator, and the
// item glyph is written after it.
TEST(ListItemParts, MobilePlainSeparatorIndentedForTheIOS7Look)
{
    Doc doc("[IOS]");
    TSeStyleObject* listBox = doc.Style.Top("ListBox");
    Separator<TSeBitmapObject>(doc, listBox);
    ActivePicture(doc, listBox, "PlainItem", "[IOS7STYLE]");
    const auto root = Inside(doc, [](StyleTextWriter& w, ExportContext& c) {
        WriteMobilePlainItemBackground(w, c, QStringLiteral("plain"));
        WriteMobileItemGlyph(w);
    });
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(Outline(*root), QStringList({"TActiveStyleObject:plain", "TGlyph:glyphstyle"}));
    // The first child of the plain background is the separator, indented 10 on the left.
    EXPECT_EQ(root->Child(0).Child(0).GetBounds("Margins"), BoxF(10, 0, 0, 0));
    // The mobile item glyph has a width of 44.
    EXPECT_EQ(root->Child(1).GetFloat("Width"), 44);
}
