// Adding, copying, deleting and reordering objects through the window.
#include "DesignerFixture.h"

#include "designer/BitmapEditor.h"
#include "style-engine/StyleAPI.h"
#include "style-engine/StyleBitmap.h"
#include "style-engine/StyleObjects.h"

#include <QAction>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <functional>

namespace {

// Fails once for each locked object in the whole subtree, not only the root, and puts the object's
// name in the message so a locked grandchild in a copy is easy to find.
void ExpectAllUnlocked(const TSeStyleObject& o)
{
    EXPECT_FALSE(o.Locked()) << o.Name().toStdString();
    for (int i = 0; i < o.Count(); ++i)
        ExpectAllUnlocked(*o.GetObject(i));
}

// Lists only the top-level names in their current order, so comparing two lists detects a reorder
// among top-level siblings and ignores children.
QStringList TopLevelNames(const TSeStyleSource& s)
{
    QStringList names;
    for (int i = 0; i < s.Count(); ++i)
        names << s.GetObject(i)->Name();
    return names;
}

} // namespace

// With nothing selected the new object is appended at the top level; with a node selected it
// becomes the last child of that node's object, and the window's counter numbers each new name.
TEST_F(DesignerTest, AddingByClassWithAndWithoutSelection)
{
    TSeStyleSource& s = *W->StyleSource();
    const int count = s.Count();
    // The new object is expected at position count, after every existing top-level object.
    W->AddClassButtons[1]->click(); // TseBitmapObject, nothing selected
    ASSERT_EQ(s.Count(), count + 1);
    TSeStyleObject* added = s.GetObject(count);
    EXPECT_TRUE(added->Is<TSeBitmapObject>());
    EXPECT_EQ(added->Name(), "BitmapObject1");
    // A top-level object is expected to start at Left 0, with its Right at 200 and its Bottom at
    // 100.
    EXPECT_EQ(added->BoundsRect().Right, 200);
    EXPECT_EQ(added->BoundsRect().Bottom, 100);
    EXPECT_EQ(added->Left(), 0);
    EXPECT_FALSE(added->Locked());
    // Bitmaps() is compared by identity, so the new object must use the source's own image list.
    EXPECT_EQ(added->Bitmaps(), s.Bitmaps());
    EXPECT_EQ(W->FSelected, added);
    EXPECT_EQ(W->SelectedNode()->text(0), "BitmapObject1");
    EXPECT_TRUE(W->Modified());

    TSeStyleObject* client = s.GetObjectByName("Form")->FindObjectByKind(TSeKind::skClient);
    W->SelectTreeNodeOf(client);
    // The counter is raised before it goes into the name, so with FCount at 2 the next object is
    // "BitmapObject3".
    W->FCount = 2;
    W->AddClassButtons[1]->click();
    ASSERT_GT(client->Count(), 0);
    TSeStyleObject* child = client->GetObject(client->Count() - 1);
    EXPECT_EQ(child->Name(), "BitmapObject3");
    // A child added under the client is placed at the client's top-left corner and sized 30 by 20,
    // unlike the 200 by 100 of a top-level object.
    EXPECT_EQ(child->Left(), client->Left());
    EXPECT_EQ(child->Top(), client->Top());
    EXPECT_EQ(child->Width(), 30);
    EXPECT_EQ(child->Height(), 20);
    EXPECT_EQ(W->FSelected, child);
    // FRoot is the top-level owner of the selection, Form, not the client that received the child.
    EXPECT_EQ(W->FRoot, s.GetObjectByName("Form"));

    // Button 6 makes a text object, and the counter is shared across classes, so it goes on from 3
    // to 4.
    W->AddClassButtons[6]->click();
    EXPECT_TRUE(W->FSelected->Is<TSeTextObject>());
    EXPECT_EQ(W->FSelected->Name(), "TextObject4");
}

TEST_F(DesignerTest, TemplatesFollowThePlatform)
{
    // In this style each template copy is named "StyleObject", the counter, an underscore and the
    // entry's text without "Add ".
    W->NewItems[16]->trigger(); // blank iOS: "[IOS][DEFINEFONTSTYLES]"
    TSeStyleSource& s = *W->StyleSource();
    W->TemplateItems[0]->trigger(); // "Add Button"
    ASSERT_EQ(s.Count(), 1);
    TSeStyleObject* button = s.GetObject(0);
    EXPECT_EQ(button->Name(), "StyleObject1_Button");
    const TSeStyleObject* source = W->StyleTempSource()->GetObjectByName("IOS_Button");
    ASSERT_TRUE(source);
    // The copy brings the template's children along and, like an object added by class, uses the
    // source's image list.
    EXPECT_EQ(button->Count(), source->Count());
    EXPECT_EQ(button->Bitmaps(), s.Bitmaps());
    EXPECT_EQ(W->FSelected, button);
    EXPECT_TRUE(W->Modified());

    QAction* label = nullptr;
    QAction* trackBar = nullptr;
    // The entries are found by their text, so the test does not depend on their positions in the
    // menu.
    for (QAction* a : W->TemplateItems) {
        if (a->text() == "Add Label")
            label = a;
        if (a->text() == "Add TrackBar")
            trackBar = a;
    }
    ASSERT_TRUE(label && trackBar);
    label->trigger();
    EXPECT_EQ(s.GetObject(1)->Name(), "StyleObject2_Label");
    // "TrackBar" finds the "IOS_Trackbar" template.
    trackBar->trigger();
    ASSERT_EQ(s.Count(), 3);
    EXPECT_EQ(s.GetObject(2)->Name(), "StyleObject3_TrackBar");
    // Triggering an entry checks it, and the checked entry is what TemplateButton repeats on its
    // next click.
    EXPECT_TRUE(trackBar->isChecked());
    // The button repeats the checked item.
    W->TemplateButton->click();
    EXPECT_EQ(s.GetObject(3)->Name(), "StyleObject4_TrackBar");
    // No template of the name: nothing, and the counter stays.
    W->AddTemplateObject("Nothing");
    EXPECT_EQ(s.Count(), 4);
    EXPECT_EQ(W->FCount, 4);
}

// Each copy of a top-level object is appended at the top level as "_Copy", then "_Copy2" and
// "_Copy3", with all locks cleared; the button and the menu item act the same.
TEST_F(DesignerTest, DuplicateNamesCountUpAndUnlock)
{
    TSeStyleSource& s = *W->StyleSource();
    TSeStyleObject* button = Select("Button");
    ASSERT_TRUE(button);
    W->DuplicateButton->click();
    TSeStyleObject* copy = s.GetObject(s.Count() - 1);
    EXPECT_EQ(copy->Name(), "Button_Copy");
    ExpectAllUnlocked(*copy);
    EXPECT_EQ(copy->Count(), button->Count());
    EXPECT_EQ(W->FSelected, copy);
    // The selection moves to each new copy, so the original is reselected to make the second and
    // third copies of Button itself.
    W->SelectTreeNodeOf(button);
    W->DuplicateItem->trigger();
    EXPECT_EQ(s.GetObject(s.Count() - 1)->Name(), "Button_Copy2");
    W->SelectTreeNodeOf(button);
    W->DuplicateButton->click();
    EXPECT_EQ(s.GetObject(s.Count() - 1)->Name(), "Button_Copy3");
    // Children are never duplicated.
    const int count = s.Count();
    W->SelectTreeNodeOf(button->GetObject(0));
    W->DuplicateObject();
    EXPECT_EQ(s.Count(), count);
}

// Delete asks with OK and Cancel; Cancel keeps the object, while OK removes it, selects its owner
// and releases the bitmap editor that pointed into the removed part.
TEST_F(DesignerTest, DeleteAsksAndSelectsTheOwner)
{
    TSeStyleSource& s = *W->StyleSource();
    TSeStyleObject* button = s.GetObjectByName("Button");
    TSeStyleObject* face = button->GetObject(0);
    W->SelectTreeNodeOf(face);
    // The image-link window edits the part that goes.
    auto* bitmapObject = DynamicCast<TSeBitmapObject>(face);
    ASSERT_TRUE(bitmapObject);
    TfrmBitmapEditor* editor = BitmapEditorDialog();
    ASSERT_TRUE(editor);
    // Binding the editor to the part and its bitmap link sets up the state that deleting must
    // clear.
    editor->Bind(face, bitmapObject->Bitmap());
    editor->show();

    // The fixture answers message dialogs from MessageAnswers in order and records each request in
    // Messages.
    MessageAnswers = {mrCancel};
    W->DeleteButton->click();
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Msg, "Delete object?");
    EXPECT_EQ(Messages[0].Buttons, TMsgDlgButtons({TMsgDlgBtn::mbOK, TMsgDlgBtn::mbCancel}));
    EXPECT_EQ(button->GetObject(0), face);

    const int children = button->Count();
    MessageAnswers = {mrOk};
    W->DeleteItem->trigger();
    EXPECT_EQ(button->Count(), children - 1);
    EXPECT_EQ(W->FSelected, button);
    EXPECT_EQ(W->SelectedNode()->text(0), "Button");
    // After the delete the editor holds neither object nor property data and is hidden, so it
    // keeps nothing of the removed part.
    EXPECT_EQ(editor->StyleObject(), nullptr);
    EXPECT_EQ(editor->PropertyData(), nullptr);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_TRUE(W->Modified());

    const int count = s.Count();
    MessageAnswers = {mrOk};
    W->DeleteButton->click();
    EXPECT_EQ(s.Count(), count - 1);
    EXPECT_FALSE(s.GetObjectByName("Button"));
    // Deleting a top-level object leaves nothing selected, and the inspector shows the style
    // source itself.
    EXPECT_EQ(W->FSelected, nullptr);
    EXPECT_EQ(W->FInspector->CurrentObject(), W->StyleSource());
    // Paints the work area once the object is gone.
    W->WorkArea->grab();
}

// Up and Down swap the selected object with its neighbour among its siblings, keep it selected,
// and leave it in place at either end.
TEST_F(DesignerTest, UpAndDownMoveAmongSiblings)
{
    TSeStyleSource& s = *W->StyleSource();
    const QStringList before = TopLevelNames(s);
    TSeStyleObject* last = s.GetObject(s.Count() - 1);
    W->SelectTreeNodeOf(last);
    // Modified is cleared first so the click's own effect on it can be seen.
    W->SetModified(false);
    W->DownButton->click();
    EXPECT_EQ(TopLevelNames(s), before);
    EXPECT_TRUE(W->Modified()); // also when nothing moved
    W->UpButton->click();
    EXPECT_EQ(s.GetObject(s.Count() - 2), last);
    EXPECT_EQ(W->FSelected, last);

    TSeStyleObject* button = s.GetObjectByName("Button");
    ASSERT_GE(button->Count(), 2);
    TSeStyleObject* first = button->GetObject(0);
    TSeStyleObject* second = button->GetObject(1);
    W->SelectTreeNodeOf(second);
    W->UpButton->click();
    EXPECT_EQ(button->GetObject(0), second);
    EXPECT_EQ(button->GetObject(1), first);
    W->UpButton->click(); // at the first place it stays
    EXPECT_EQ(button->GetObject(0), second);
    EXPECT_EQ(W->FSelected, second);
    EXPECT_EQ(W->SelectedNode()->text(0), second->Name());
}

// Up, Down and Delete keep the nodes the user opened.
TEST_F(DesignerTest, UpDownAndDeleteKeepTheOpenNodes)
{
    // The image is found by a backslash path under Form and needs at least three children, so the
    // chosen middle child can move both up and down.
    TSeStyleObject* form = W->StyleSource()->GetObjectByName("Form");
    TSeStyleObject* image = W->StyleSource()->GetObjectByName("Form\\Image");
    ASSERT_TRUE(form && image && image->Count() >= 3);
    TSeStyleObject* child = image->GetObject(1);
    // Selects the object and returns its tree node, so expansion is set on the item the window
    // itself built.
    auto nodeOf = [&](TSeStyleObject* o) {
        W->SelectTreeNodeOf(o);
        return W->SelectedNode();
    };
    // Collects the text of every expanded item in tree order, group nodes included.
    auto openNodes = [&] {
        QStringList open;
        for (QTreeWidgetItemIterator it(W->StyleTree); *it; ++it)
            if ((*it)->isExpanded())
                open << (*it)->text(0);
        return open;
    };
    nodeOf(form)->setExpanded(true);
    nodeOf(image)->setExpanded(true);
    // Top-level item 1 is the images group; item 0 is " Objects", whose text starts with a space
    // like " Images".
    W->StyleTree->topLevelItem(1)->setExpanded(true); // the images
    nodeOf(child);
    const QStringList before = openNodes();
    ASSERT_TRUE(before.contains("Form"));
    W->UpButton->click();
    EXPECT_EQ(openNodes(), before);
    EXPECT_EQ(W->FSelected, child);
    W->DownButton->click();
    EXPECT_EQ(openNodes(), before);
    MessageAnswers = {mrOk};
    W->DeleteButton->click();
    // After the delete the child's node is gone and the selection has moved, so only the opened
    // ancestors and the two groups are checked.
    EXPECT_TRUE(openNodes().contains("Form"));
    EXPECT_TRUE(openNodes().contains("Image"));
    EXPECT_TRUE(openNodes().contains(" Images"));
    EXPECT_TRUE(openNodes().contains(" Objects"));
}
