/*
 * Tests AddListBoxItemStyle, which writes a list box item style from a button face and an optional
 * text element. ItemDoc builds a "BlueItem" object with a "Face" button whose normal picture is
 * 0..40 and hot picture 40..80, and sets the list item and button fonts. Write exports only that
 * item style and returns the written root. The checks look at the background's rectangles and the
 * text's font size, colours and margins.
 */
#include "StyleDocTestSupport.h"

#include "fmx-export/CustomListBoxItemStyle.h"

using namespace controlstyles;

namespace {

struct ItemDoc : Doc {
    TSeStyleObject* Item;
    TSeButtonObject* Face;

    explicit ItemDoc(const QString& target = QStringLiteral("[MSWINDOWS]"), const QString& faceParams = {})
        : Doc(target)
    {
        Item = Style.Top("BlueItem");
        Item->SetKind(TSeKind::skFMXListBoxItem);
        Face = Picture<TSeButtonObject>(Item, "Face", TRect(0, 0, 40, 20));
        Face->SetParams(faceParams);
        // The hot picture becomes the background's active rectangle under the Selected trigger.
        TestStyle::Link(Face->BitmapHot(), TRect(40, 0, 80, 20), Image);
        // List item fonts give the text colours, and the button font gives the size.
        SetFont(Source(), TSeStyleFont::ktfListItemTextNormal, clRed, 9);
        SetFont(Source(), TSeStyleFont::ktfListItemTextHot, clLime, 9);
        SetFont(Source(), TSeStyleFont::ktfButtonTextNormal, clBlue, 11);
    }
};

std::unique_ptr<TFmxObject> Write(ItemDoc& doc, TSeTextObject* text = nullptr)
{
    // Passes the face and the optional text element, with "BlueItem" for both name arguments.
    return ExportWith(doc.Source(), false, [&](ExportContext& c) { AddListBoxItemStyle(c, doc.Face, text, "BlueItem", "BlueItem"); });
}

} // namespace

TEST(CustomListBoxItemStyle, BackgroundFromTheFaceAndTextFromTheFonts)
{
    for (const char* target : {"[MSWINDOWS]", "[IOS]"}) {
        SCOPED_TRACE(target);
        ItemDoc doc(target);
        doc.Picture<TSeButtonObject>(doc.Item, "Face20x", TRect(0, 20, 80, 60));
        // Only the exactly named "Face20x" becomes a scaled rectangle; "face30x" is ignored.
        doc.Picture<TSeButtonObject>(doc.Item, "face30x", TRect(0, 60, 120, 120)); // names compare exactly
        const auto root = Write(doc);
        ASSERT_NE(root, nullptr);
        const TFmxObject& style = Part(*root, "blueitem");
        EXPECT_EQ(Outline(style), QStringList({"TActiveStyleObject:background", "TActiveStyleTextObject:text"}));
        const TFmxObject& background = Part(style, "background");
        EXPECT_EQ(background.GetBounds("SourceRect"), BoxF(0, 0, 40, 20));
        EXPECT_EQ(background.GetBounds("ActiveRect"), BoxF(40, 0, 80, 20));
        EXPECT_EQ(background.GetEnum("ActiveTrigger"), "Selected");
        EXPECT_EQ(background.GetBounds("SourceRect20x"), BoxF(0, 20, 80, 60));
        EXPECT_FALSE(background.IsSet("SourceRect30x"));
        EXPECT_FALSE(background.GetBoolean("Opaque"));
        const TFmxObject& text = Part(style, "text");
        // The button font's size, the list item fonts' colours: 11 / 0.75 = 14.67 gives 15.
        EXPECT_EQ(text.GetFloat("Font.Size"), QLatin1String(target) == QLatin1String("[IOS]") ? 11 : 15);
        EXPECT_EQ(text.GetColor("Color"), 0xFFFF0000u);
        EXPECT_EQ(text.GetColor("ActiveColor"), 0xFF00FF00u);
        // Fixed text margins of 5 left and right and 2 top and bottom.
        EXPECT_EQ(text.GetBounds("Margins"), BoxF(5, 2, 5, 2));
    }
}

TEST(CustomListBoxItemStyle, TextElementHighlightTagAndOwnersFocusGlow)
{
    // The face carries the noHighlightColor tag.
    ItemDoc doc("[MSWINDOWS]", "[noHighlightColor]");
    doc.Source().Colors()->SetColor(TSeStyleColor::ktcFocusEffect, clFuchsia);
    doc.Item->SetFocusEffect(true);
    TestStyle::Add(doc.Face, "FocusEffect")->SetColor(clYellow); // not consulted: no part is passed
    auto* text = TestStyle::Add<TSeTextObject>(doc.Item, "Text");
    text->Font()->SetColor(clNavy);
    text->Font()->SetSize(12);
    text->FontHot()->SetColor(clGreen);
    const auto root = Write(doc, text);
    ASSERT_NE(root, nullptr);
    const TFmxObject& style = Part(*root, "blueitem");
    const auto glows = ChildrenOf(style, "TGlowEffect");
    ASSERT_EQ(glows.size(), 1u);
    // One glow in the source's focus effect colour, fuchsia, because the item object has the focus
    // effect set; the face's yellow is not used.
    EXPECT_EQ(glows[0]->GetColor("GlowColor"), 0xFFFF00FFu);
    const TFmxObject& textObject = Part(style, "text");
    // The text element's own font wins: 12 / 0.75 gives 16.
    EXPECT_EQ(textObject.GetFloat("Font.Size"), 16);
    EXPECT_EQ(textObject.GetColor("Color"), 0xFF000080u);
    // Both colours come from the text element's normal font, navy, even though its hot font is
    // green.
    EXPECT_EQ(textObject.GetColor("ActiveColor"), 0xFF000080u);
}
