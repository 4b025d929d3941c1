// The high-resolution variants: names, scaled rectangles, and the Style menu and popup commands.
#include "DesignerFixture.h"
#include "StyleDocumentFixtures.h"

#include "designer/ResolutionVariants.h"
#include "style-engine/StyleAPI.h"
#include "style-engine/StyleBitmap.h"
#include "style-engine/StyleObjects.h"

#include <QAction>
#include <QTreeWidget>

namespace {

// Compares all four edges in one expectation and prints the actual rectangle when it fails.
void ExpectRect(const TRect& r, const TRect& e)
{
    EXPECT_TRUE(r.Left == e.Left && r.Top == e.Top && r.Right == e.Right && r.Bottom == e.Bottom)
        << r.Left << "," << r.Top << "," << r.Right << "," << r.Bottom;
}

// "Button" holding the button part "Face" (and a text object), a top-level bitmap object
// "Top", and the images "style.png" with its 1.5x variant.
void BuildVariantDocument(TSeStyleSource& doc)
{
    // style.png is 16 by 16, and its 1.5x variant is 24 by 24.
    doc.Bitmaps()->Add(fixtures::MakeImage("style.png", 16, 16, 1));
    doc.Bitmaps()->Add(fixtures::MakeImage("style15x.png", 24, 24, 2));
    auto* button = new TSeStyleObject(nullptr);
    button->SetName("Button");
    doc.Add(button);
    auto* face = new TSeButtonObject(button);
    face->SetName("Face");
    // These links and the margins 2, 3, 4 and 5 are the inputs whose scaled values the variant
    // test checks.
    face->SetBitmap(doc.Bitmaps()->GetBitmapLink("style.png", TRect(4, 4, 10, 10)).get());
    face->SetBitmapHot(doc.Bitmaps()->GetBitmapLink("style.png", TRect(0, 0, 2, 2)).get());
    face->SetMarginLeft(2);
    face->SetMarginTop(3);
    face->SetMarginRight(4);
    face->SetMarginBottom(5);
    auto* label = new TSeTextObject(button);
    label->SetName("Label");
    // Top also links to style.png, so its lack of a variant comes from being top level and not
    // from lacking an image.
    auto* top = new TSeBitmapObject(nullptr);
    top->SetName("Top");
    top->SetBitmap(doc.Bitmaps()->GetBitmapLink("style.png", TRect(0, 0, 8, 8)).get());
    doc.Add(top);
}

} // namespace

TEST(Resolution, SuffixedNamesAndScaledRectangles)
{
    // The suffix goes before the last dot, or at the end of a name that has none; an empty name
    // stays empty.
    const std::pair<const char*, const char*> names[] = {
        {"style.png", "style15x.png"}, {"x.jpeg", "x15x.jpeg"}, {"a.icon.png", "a.icon15x.png"}, {"bg", "bg15x"}, {"", ""}};
    for (const auto& [name, expected] : names)
        EXPECT_EQ(SuffixedImageName(name, "15x"), expected);
    // The origin is scaled and rounded, then width and height are scaled, rounded and added:
    // (4,4,10,10) gives a left of 6 and a width of 9, so a right of 15.
    ExpectRect(ScaleRect(TRect(4, 4, 10, 10), 1.5), TRect(6, 6, 15, 15));
    ExpectRect(ScaleRect(TRect(1, 3, 4, 6), 1.5), TRect(2, 4, 6, 8)); // 1.5 -> 2, 4.5 -> 4, 4.5 -> 4
    ExpectRect(ScaleRect(TRect(5, 5, 8, 9), 3.0), TRect(15, 15, 24, 27));
}

// Confirming AddResolutionItems[0] appends Face15x as Button's last child, with its links pointed
// at style15x.png and its rectangles and margins scaled; the text object and top-level objects get
// none.
TEST_F(DesignerTest, VariantsAreAddedUpdatedAndDeleted)
{
    TSeStyleSource doc;
    BuildVariantDocument(doc);
    OpenDocument(doc);
    TSeStyleSource& s = *W->StyleSource();
    TSeStyleObject* button = s.GetObjectByName("Button");
    ASSERT_TRUE(button);

    MessageAnswers = {mrYes};
    W->AddResolutionItems[0]->trigger();
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Msg,
              "The Quorlin can automatically add objects for this resolution. Do you want to continue?");
    auto* variant = DynamicCast<TSeButtonObject>(button->FindObjectByName("Face15x"));
    ASSERT_TRUE(variant);
    EXPECT_EQ(variant->Parent(), button);
    EXPECT_EQ(button->GetObject(button->Count() - 1), variant);
    EXPECT_EQ(variant->Bitmap()->Image()->Name(), "style15x.png");
    ExpectRect(variant->Bitmap()->Rect(), TRect(6, 6, 15, 15));
    // (0,0,2,2) scales to origin 0 and size 3.
    ExpectRect(variant->BitmapHot()->Rect(), TRect(0, 0, 3, 3));
    EXPECT_EQ(variant->MarginLeft(), 3);
    EXPECT_EQ(variant->MarginTop(), 4);   // 4.5
    EXPECT_EQ(variant->MarginRight(), 6);
    EXPECT_EQ(variant->MarginBottom(), 8); // 7.5
    EXPECT_FALSE(button->FindObjectByName("Label15x"));
    EXPECT_FALSE(s.GetObjectByName("Top15x")); // top-level objects never get variants
    EXPECT_EQ(s.GetObjectByName("Top")->Count(), 0);
    EXPECT_TRUE(W->Modified());

    // A second run updates the variant in place.
    const int count = button->Count();
    // With MarginLeft 10 on Face, the rerun must leave the child count alone and write 15 into the
    // existing Face15x.
    DynamicCast<TSeButtonObject>(button->FindObjectByName("Face"))->SetMarginLeft(10);
    MessageAnswers = {mrYes};
    W->AddResolutionItems[0]->trigger();
    EXPECT_EQ(button->Count(), count);
    EXPECT_EQ(DynamicCast<TSeButtonObject>(button->FindObjectByName("Face15x"))->MarginLeft(), 15);

    // 2.0x images are missing: the message, and nothing added.
    Messages.clear();
    // Yes answers the confirmation, and OK answers the information message that follows it.
    MessageAnswers = {mrYes, mrOk};
    W->AddResolutionItems[1]->trigger();
    ASSERT_EQ(Messages.size(), 2u);
    EXPECT_EQ(Messages[1].Msg, "Please add all graphic files for 2.0x resolution");
    EXPECT_EQ(Messages[1].DlgType, TMsgDlgType::mtInformation);
    EXPECT_FALSE(button->FindObjectByName("Face20x"));

    // Automatically Adjust skips the incomplete resolutions silently.
    Messages.clear();
    W->SelectTreeNodeOf(button);
    // The popup menu is updated for the new selection before AdjustItem's enabled state is
    // checked.
    W->UpdatePopupMenu();
    ASSERT_TRUE(W->AdjustItem->isEnabled());
    W->AdjustItem->trigger();
    EXPECT_TRUE(Messages.empty());
    EXPECT_EQ(W->FSelected, button);
    EXPECT_FALSE(button->FindObjectByName("Face20x"));
    // The adjusted object stays current: the next edit in the inspector is its own.
    ASSERT_TRUE(W->SelectedNode());
    EXPECT_EQ(W->SelectedNode()->text(0), "Button");
    // Renaming Button and reporting the change through the inspector must rename the selected node
    // and not the " Objects" group, which shows the selection still refers to Button; the name is
    // restored afterwards.
    button->SetName("Knob");
    W->FInspector->OnPropertyChange();
    EXPECT_EQ(W->StyleTree->topLevelItem(0)->text(0), " Objects");
    EXPECT_EQ(W->SelectedNode()->text(0), "Knob");
    button->SetName("Button");
    W->FInspector->OnPropertyChange();

    // Delete takes out only the variants, also the selected one.
    W->SelectTreeNodeOf(button->FindObjectByName("Face15x"));
    // Cleared so the delete command's effect on Modified can be seen.
    W->SetModified(false);
    MessageAnswers = {mrYes};
    W->DeleteResolutionItems[0]->trigger();
    EXPECT_FALSE(button->FindObjectByName("Face15x"));
    EXPECT_TRUE(button->FindObjectByName("Face"));
    EXPECT_TRUE(button->FindObjectByName("Label"));
    EXPECT_TRUE(s.GetObjectByName("Top"));
    // The selected variant was removed, so nothing stays selected.
    EXPECT_EQ(W->FSelected, nullptr);
    EXPECT_TRUE(W->Modified());
    // Paints the work area after the selected object was removed.
    W->WorkArea->grab();

    // No keeps everything.
    MessageAnswers = {mrNo};
    // Answering No to the confirmation adds no variant.
    W->AddResolutionItems[0]->trigger();
    EXPECT_FALSE(button->FindObjectByName("Face15x"));
}

// FirstImageWithoutVariant returns the first image whose suffixed name is missing, or an empty
// string when each image has one; a name without a dot needs the suffix appended.
TEST_F(DesignerTest, ANameWithoutADotNeedsItsSuffixedImage)
{
    TSeStyleSource doc;
    doc.Bitmaps()->Add(fixtures::MakeImage("bg", 4, 4, 1));
    EXPECT_EQ(FirstImageWithoutVariant(doc, "15x"), "bg");
    doc.Bitmaps()->Add(fixtures::MakeImage("bg15x", 6, 6, 1));
    EXPECT_EQ(FirstImageWithoutVariant(doc, "15x"), "");
    EXPECT_EQ(FirstImageWithoutVariant(doc, "20x"), "bg");
}
