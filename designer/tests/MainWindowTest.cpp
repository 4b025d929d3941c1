// The main window through its menus, actions and scripted dialogs.
#include "DesignerFixture.h"

#include "designer/DesignerStrings.h"
#include "designer/StyleTreeNodes.h"
#include "rtl/Classes.h"
#include "style-engine/StyleAPI.h"
#include "style-engine/StyleBitmap.h"

#include "inspector/ObjectInspector.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QWindow>
#include <QLineEdit>
#include <QActionGroup>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>

namespace {

QStringList VisibleTexts(QMenu* menu)
{
    QStringList texts;
    for (QAction* a : menu->actions())
        if (a->isVisible())
            texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return texts;
}

QStringList RootTexts(QTreeWidget* tree)
{
    QStringList texts;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        texts << tree->topLevelItem(i)->text(0);
    return texts;
}

} // namespace

// Checks the window as the fixture builds it: the first New entry is checked, the file is untitled
// and unmodified, nothing is selected, the panel is empty and the inspector shows the style source
// itself.
TEST_F(DesignerTest, StartsWithTheDefaultStyleAndNothingSelected)
{
    EXPECT_TRUE(W->NewItems[0]->isChecked());
    EXPECT_EQ(W->FileName(), "untitled.vsf");
    EXPECT_EQ(W->windowTitle(), "Quorlin - [untitled.vsf]");
    EXPECT_FALSE(W->Modified());
    EXPECT_FALSE(W->actnFileSave->isEnabled());
    EXPECT_EQ(W->FSelected, nullptr);
    EXPECT_EQ(W->CurrentPanel(), TStylePanel::spEmpty);
    EXPECT_FALSE(W->InfoRow->isVisibleTo(W.get()));
    EXPECT_EQ(W->FInspector->CurrentObject(), W->StyleSource());
    // The temp source already holds objects, unlike a blank style, whose Count is 0 in later
    // tests.
    EXPECT_NE(W->StyleTempSource()->Count(), 0);
    EXPECT_EQ(W->SaveDialog.FileName, "Style");
    // Design-time mode is on from the start; the save test checks it is still on after a save.
    EXPECT_TRUE(DesignTimeMode());
    EXPECT_EQ(W->actnFileNew->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
    EXPECT_EQ(W->actnViewObjTree->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F11));
}

// The two New menus keep their entries at the same indexes, so index 13 in FileNewItems, NewItems
// and TestItems all mean the same style, and one trigger updates all three.
TEST_F(DesignerTest, NewMenusAreTwinsInOneExclusiveGroup)
{
    // Eighteen entries; every index used in these tests, 0 through 17, falls inside this range.
    ASSERT_EQ(W->NewItems.size(), 18u);
    EXPECT_TRUE(W->NewGroup->isExclusive());
    for (QAction* a : W->NewItems)
        EXPECT_EQ(a->actionGroup(), W->NewGroup);
    EXPECT_EQ(W->NewButton->defaultAction(), W->actnFileNew);
    EXPECT_EQ(W->NewButton->menu(), W->NewMenu);

    // File > "Android Wear Style" checks its drop-down twin and creates that style.
    W->FileNewItems[13]->trigger();
    EXPECT_EQ(W->FileNewItems[13]->text(), "Android Wear Style");
    EXPECT_TRUE(W->NewItems[13]->isChecked());
    EXPECT_FALSE(W->NewItems[0]->isChecked());
    EXPECT_TRUE(W->StyleSource()->PlatformTarget().contains("[ANDROIDWEAR]"));
    EXPECT_TRUE(W->TestItems[13]->isChecked()); // "Test Mobile Style"

    // The New button repeats the checked entry: a fresh copy of the same style.
    W->StyleSource()->SetName("changed");
    W->actnFileNew->trigger();
    EXPECT_NE(W->StyleSource()->Name(), "changed");
    EXPECT_TRUE(W->StyleSource()->PlatformTarget().contains("[ANDROIDWEAR]"));
}

TEST_F(DesignerTest, BlankStylesGetTheirTargets)
{
    Start({"Dunmere"});
    struct Case {
        int Entry;
        const char* Target;
        bool Mobile;
    };
    // Entries 14 to 17 are the blank styles; each case pairs an index with the exact target string
    // and whether the style counts as mobile.
    const Case cases[] = {{14, "[MSWINDOWS][DEFINEFONTS][DEFINEFONTSTYLES]", false},
                          {15, "[MACOS][DEFINEFONTSTYLES]", false},
                          {16, "[IOS][DEFINEFONTSTYLES]", true},
                          {17, "[ANDROID][DEFINEFONTSTYLES]", true}};
    for (const Case& c : cases) {
        // From an open file: the blank style is untitled, and the caption says so.
        TSeStyleSource named;
        // A named document is opened first, so each blank New must replace a real file name and
        // caption with untitled.vsf rather than just keep the default.
        OpenDocument(named);
        ASSERT_EQ(W->windowTitle(), "Quorlin - [" + Path("fixture.vsf") + "]");
        W->NewItems[size_t(c.Entry)]->trigger();
        TSeStyleSource* s = W->StyleSource();
        EXPECT_EQ(s->PlatformTarget(), c.Target);
        EXPECT_EQ(s->MobilePlatform(), c.Mobile);
        EXPECT_EQ(s->Name(), "Untitled");
        EXPECT_TRUE(s->Author().isEmpty() && s->AuthorEMail().isEmpty() && s->AuthorURL().isEmpty());
        // No objects at all; this is the blank case, and with it Test and Assign Colors go off.
        EXPECT_EQ(s->Count(), 0);
        EXPECT_FALSE(W->StyleTestItem->isEnabled());
        EXPECT_FALSE(W->StyleAssignColorsItem->isEnabled());
        EXPECT_EQ(W->FileName(), "untitled.vsf");
        EXPECT_EQ(W->windowTitle(), "Quorlin - [untitled.vsf]");
        // Without a "Form" only the objects and images sections.
        EXPECT_EQ(RootTexts(W->StyleTree), QStringList({" Objects", " Images"}));
    }
    // The New button repeats the checked blank entry; a built-in one enables Test again.
    W->NewItems[3]->trigger();
    // Entry 3 is a built-in style, so after the blank ones it turns both Style entries back on.
    EXPECT_TRUE(W->StyleTestItem->isEnabled());
    EXPECT_TRUE(W->StyleAssignColorsItem->isEnabled());
}

// The menus show the keys of their entries, Style > Test its F9 as File, View and Image show
// theirs; F9 runs Test once, and nothing while Test is off.
TEST_F(DesignerTest, MenusShowTheKeysOfTheirEntriesAndF9TestsOnce)
{
    // The window is shown and made active so that the F9 key clicks below reach its shortcuts.
    Start({"Veskel"});
    W->show();
    W->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(W.get()));
    struct Entry {
        const char* Menu;
        const char* Text;
        QKeySequence Key;
    };
    const Entry entries[] = {
        {"&File", "&Open...", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {"&File", "&Save", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {"&View", "&Object Inspector", QKeySequence(Qt::Key_F11)},
        {"&Image", "&Add...", QKeySequence(Qt::CTRL | Qt::Key_A)},
        {"&Style", "&Test", QKeySequence(Qt::Key_F9)},
    };
    // For each expected entry the top-level menu is found by its exact text, ampersand included,
    // and then the entry inside it; if either is missing, the ASSERT ends the whole test.
    for (const Entry& e : entries) {
        SCOPED_TRACE(std::string(e.Menu) + " > " + e.Text);
        QMenu* menu = nullptr;
        for (QAction* a : W->menuBar()->actions())
            if (a->text() == e.Menu)
                menu = a->menu();
        ASSERT_TRUE(menu);
        QAction* entry = nullptr;
        for (QAction* a : menu->actions())
            if (a->text() == e.Text)
                entry = a;
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->shortcut(), e.Key);
    }
    // One F9 press must record exactly one started process; its first argument is a file path, and
    // the test deletes that file.
    QTest::keyClick(W->windowHandle(), Qt::Key_F9);
    ASSERT_EQ(Recorded.Starts.size(), 1u);
    QFile::remove(Recorded.Starts[0].Arguments.value(0));
    // A blank style turns Test off: F9 starts nothing.
    W->SetModified(false);
    W->NewItems[14]->trigger();
    ASSERT_FALSE(W->StyleTestItem->isEnabled());
    QTest::keyClick(W->windowHandle(), Qt::Key_F9);
    // The count is still 1, so the second F9 started nothing while Test was disabled.
    EXPECT_EQ(Recorded.Starts.size(), 1u);
}

// Style > Test and Assign Colors follow the Test tool button after every New and Open: a blank
// New turns them off, the other New and Open turn them on again, Test where a viewer takes the
// style; the menu entries then run their commands.
TEST_F(DesignerTest, StyleMenuFollowsTheToolButtonAfterEveryNewAndOpen)
{
    Start({"Veskel", "Brannoc"});
    // Loads a named resource from "styles" into a local source and hands it to OpenDocument, so no
    // file dialog takes part in these steps.
    auto open = [&](const char* resource) {
        TSeStyleSource doc;
        TResourceStream stream("styles", QString::fromUtf8(resource));
        doc.LoadFromStream(stream);
        OpenDocument(doc);
    };
    struct Step {
        const char* Name;
        std::function<void()> Run;
        bool Test;
    };
    // Steps alternate blank and non-blank styles so that Test is turned both off and on; a style
    // whose viewer was not started expects Test off even though it has objects.
    const Step steps[] = {
        {"blank New for Windows", [&] { W->NewItems[14]->trigger(); }, false},
        {"Open of a VCL style", [&] { open("DefaultStyle"); }, true},
        {"blank New for iOS", [&] { W->NewItems[16]->trigger(); }, false},
        {"Open of a Windows Modern style", [&] { open("DefaultFMXWinModernStyle"); }, true},
        {"blank New for Mac", [&] { W->NewItems[15]->trigger(); }, false},
        {"Open of a MacOS style (its viewer is missing)", [&] { open("DefaultFMXMacStyle"); }, false},
        {"blank New for Android", [&] { W->NewItems[17]->trigger(); }, false},
        {"New of a VCL style", [&] { W->NewItems[0]->trigger(); }, true},
        {"blank New again", [&] { W->NewItems[14]->trigger(); }, false},
        {"New of a MacOS style (its viewer is missing)", [&] { W->NewItems[4]->trigger(); }, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.Name);
        W->SetModified(false);
        step.Run();
        // Blank means no objects; this alone decides Assign Colors. For example, the Mac style has
        // objects but no viewer, so Assign Colors is on and Test is off.
        const bool blank = W->StyleSource()->Count() == 0;
        // The state is checked twice, right after the step and again after the idle update, so
        // actnTestUpdate must not undo what New or Open set.
        for (int idle = 0; idle < 2; ++idle) {
            EXPECT_EQ(W->actnTest->isEnabled(), step.Test);
            EXPECT_EQ(W->TestButton->isEnabled(), step.Test);
            EXPECT_EQ(W->StyleTestItem->isEnabled(), step.Test);
            EXPECT_EQ(W->StyleAssignColorsItem->isEnabled(), !blank);
            W->actnTestUpdate(); // what the window does when it goes idle
        }
        // The entry is triggered only where Test is on; exactly one process start is expected, and
        // each recorded file is removed.
        if (step.Test) {
            Recorded.Starts.clear();
            W->StyleTestItem->trigger();
            EXPECT_EQ(Recorded.Starts.size(), 1u);
            for (const TRecordedProcesses::Start& start : Recorded.Starts)
                QFile::remove(start.Arguments.value(0));
        }
        // Assign Colors first asks a question; the queued No answer ends the command after that
        // one message.
        if (!blank) {
            Messages.clear();
            MessageAnswers = {mrNo};
            W->StyleAssignColorsItem->trigger();
            ASSERT_EQ(Messages.size(), 1u);
            EXPECT_TRUE(Messages[0].Msg.startsWith("The Quorlin can automatically assign apropriate colors"));
        }
    }
}

// Runs before Start, so no viewer is found; the entries that need one are hidden and both file
// filters drop their mixed labels.
TEST_F(DesignerTest, MissingViewersHideTheirEntriesAndChangeTheFilters)
{
    const QStringList hidden = VisibleTexts(W->NewMenu);
    EXPECT_FALSE(hidden.contains("New VCL Style"));
    EXPECT_FALSE(hidden.contains("New Metropolis UI Style"));
    // The VCL group's separator is hidden along with its entries, so the list starts at the
    // Windows style.
    EXPECT_EQ(hidden.first(), "New Windows Style"); // the VCL separator went with its entries
    // Fails only if the first visible item is a separator; a separator further down is allowed.
    EXPECT_FALSE(hidden.contains("-") && hidden.indexOf("-") == 0);
    EXPECT_EQ(VisibleTexts(W->FileNewMenu).first(), "Windows Style");
    EXPECT_EQ(W->OpenDialog.Filter, "Style Template(*.vsf) |*.vsf");
    EXPECT_EQ(W->SaveDialog.Filter, "Style Template (*.vsf) |*.vsf|Style (*.style)|*.style");
    EXPECT_FALSE(W->VCLTest || W->FMXTest || W->FMXMetroTest || W->FMXMobileTest || W->FMXWinModernTest ||
                 W->FindPellith);
    // The first style is still the VCL one.
    EXPECT_TRUE(W->StyleSource()->GetObjectByName("Form"));
    EXPECT_TRUE(W->NewItems[0]->isChecked());

    // Starting three viewers sets their flags but not the metro one; the visible list then begins
    // with the three VCL entries and their separator.
    Start({"Veskel", "Brannoc", "Pellith"});
    EXPECT_TRUE(W->VCLTest && W->FMXWinModernTest && W->FindPellith);
    EXPECT_FALSE(W->FMXMetroTest);
    const QStringList shown = VisibleTexts(W->NewMenu);
    EXPECT_EQ(shown.mid(0, 4),
              QStringList({"New VCL Style", "New Modern VCL Style", "New Modern Dark VCL Style", "-"}));
    EXPECT_FALSE(shown.contains("New Metropolis UI Style"));
    EXPECT_EQ(W->OpenDialog.Filter, "VCL Style / FMX Style Template(*.vsf) |*.vsf");
    EXPECT_EQ(W->SaveDialog.Filter,
              "VCL Style / FMX Style Template (*.vsf) |*.vsf|FireMonkey Style (*.style)|*.style");
}

// The status text is written only when Modified changes: a second SetModified(true) leaves the
// "hint" set in between, and false clears the text and disables Save.
TEST_F(DesignerTest, ModifiedShowsInTheStatusBarOnlyWhenItChanges)
{
    W->SetModified(true);
    EXPECT_EQ(W->StatusText(), "Modified");
    EXPECT_TRUE(W->actnFileSave->isEnabled());
    W->StatusPanel0->setText("hint");
    W->SetModified(true);
    EXPECT_EQ(W->StatusText(), "hint");
    W->SetModified(false);
    EXPECT_EQ(W->StatusText(), "");
    EXPECT_FALSE(W->actnFileSave->isEnabled());
}

// Closing an unmodified window returns true and shows no message.
TEST_F(DesignerTest, CloseAsksOnlyWhileModified)
{
    W->show();
    EXPECT_TRUE(W->close());
    EXPECT_TRUE(Messages.empty());

    W->show();
    W->SetModified(true);
    // Cancel keeps the window open, visible and modified; the one message is a confirmation
    // offering Yes, No and Cancel.
    MessageAnswers = {mrCancel};
    EXPECT_FALSE(W->close());
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Msg, "Style has been modified. Do you want to save the changes?");
    EXPECT_EQ(Messages[0].DlgType, TMsgDlgType::mtConfirmation);
    EXPECT_EQ(Messages[0].Buttons,
              TMsgDlgButtons({TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo, TMsgDlgBtn::mbCancel}));
    EXPECT_TRUE(W->isVisible());
    EXPECT_TRUE(W->Modified());

    // Yes with a cancelled Save As keeps the window (the changes were not saved).
    MessageAnswers = {mrYes};
    // Yes on an untitled style leads to Save As; with no dialog answer queued it counts as
    // cancelled, so close returns false.
    EXPECT_FALSE(W->close());
    EXPECT_EQ(Dialogs.SaveAsked.size(), 1u);

    // Yes with a real save closes.
    MessageAnswers = {mrYes};
    // The answer pairs a path with filter index 1, the .vsf filter, so the file is written and the
    // close goes through.
    Dialogs.Answers = {TFileAnswer{Path("closed.vsf"), 1}};
    EXPECT_TRUE(W->close());
    EXPECT_TRUE(QFile::exists(Path("closed.vsf")));

    W->show();
    W->SetModified(true);
    MessageAnswers = {mrNo};
    // No closes without saving and without a dialog.
    EXPECT_TRUE(W->close());
}

TEST_F(DesignerTest, SaveOfAnUntitledStyleGoesToSaveAs)
{
    W->SetModified(true);
    W->actnFileSave->trigger();
    // An untitled style never saves in place; Save opens the Save As dialog with its title and the
    // vsf default extension.
    ASSERT_EQ(Dialogs.SaveAsked.size(), 1u);
    EXPECT_EQ(Dialogs.SaveAsked[0].Title, "Save Style As");
    EXPECT_EQ(Dialogs.SaveAsked[0].DefaultExt, "vsf");
    EXPECT_TRUE(W->Modified()); // cancelled

    // With index 1 answered, the save writes a.vsf, takes its path as the file name and caption,
    // and clears Modified.
    Dialogs.Answers = {TFileAnswer{Path("a.vsf"), 1}};
    W->actnFileSave->trigger();
    EXPECT_FALSE(W->Modified());
    EXPECT_EQ(W->FileName(), Path("a.vsf"));
    EXPECT_EQ(W->windowTitle(), "Quorlin - [" + Path("a.vsf") + "]");
    EXPECT_TRUE(QFile::exists(Path("a.vsf")));

    // A named style saves in place without a dialog.
    W->SetModified(true);
    W->actnFileSave->trigger();
    // The count stays at 2, the two earlier dialogs, so the third save of a named style used no
    // dialog.
    EXPECT_EQ(Dialogs.SaveAsked.size(), 2u);
    EXPECT_FALSE(W->Modified());
    EXPECT_TRUE(DesignTimeMode());
}

// Filter index 2 is the .style export: a file of over 1000 bytes is written, but the file name,
// caption and Modified flag stay as they were and no message appears.
TEST_F(DesignerTest, SaveAsFireMonkeyKeepsTheFileNameAndModified)
{
    W->SetModified(true);
    Dialogs.Answers = {TFileAnswer{Path("x.style"), 2}};
    W->actnFileSaveAs->trigger();
    EXPECT_TRUE(W->Modified());
    EXPECT_EQ(W->FileName(), "untitled.vsf");
    EXPECT_EQ(W->windowTitle(), "Quorlin - [untitled.vsf]");
    QFile f(Path("x.style"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_GT(f.size(), 1000);
    EXPECT_TRUE(Messages.empty());
}

// FCount survives an Open (it stays 7), but any New resets it to 0, whether the built-in entry 3
// or the blank entry 15.
TEST_F(DesignerTest, NewResetsTheObjectCounterAndOpenKeepsIt)
{
    W->StyleSource()->SaveToFile(Path("s.vsf"));
    W->FCount = 7;
    Dialogs.Answers = {TFileAnswer{Path("s.vsf"), 1}};
    W->actnFileOpen->trigger();
    EXPECT_EQ(W->FileName(), Path("s.vsf"));
    EXPECT_EQ(W->FCount, 7);
    W->NewItems[3]->trigger();
    EXPECT_EQ(W->FCount, 0);
    W->FCount = 5;
    W->NewItems[15]->trigger();
    EXPECT_EQ(W->FCount, 0);
}

TEST_F(DesignerTest, TreeSectionsAndTheirPanels)
{
    EXPECT_EQ(RootTexts(W->StyleTree), QStringList({" Objects", " Images", " Fonts", " Colors", " SysColors"}));
    QTreeWidgetItem* objects = W->StyleTree->topLevelItem(0);
    // The Objects section lists only the source's direct objects, one node each, just as the
    // Images section has one node per bitmap.
    EXPECT_EQ(objects->childCount(), W->StyleSource()->Count());
    QTreeWidgetItem* images = W->StyleTree->topLevelItem(1);
    EXPECT_EQ(images->childCount(), W->StyleSource()->Bitmaps()->Count());

    // Choosing the Images section itself shows the images panel with a 100×100 view and hides the
    // inspector panel.
    W->StyleTree->setCurrentItem(images);
    EXPECT_EQ(W->CurrentPanel(), TStylePanel::spImages);
    EXPECT_EQ(W->ObjectsTitle->text(), " Images");
    EXPECT_EQ(W->ImageView->size(), QSize(100, 100));
    EXPECT_FALSE(W->InspectorPanel->isVisibleTo(W.get()));

    // Choosing an image selects that bitmap, sizes the view to it and titles the panel with a
    // leading space before its name.
    W->StyleTree->setCurrentItem(images->child(0));
    TseBitmap* image = W->StyleSource()->Bitmaps()->GetImage(0);
    EXPECT_EQ(W->FSelectedBitmap, image);
    EXPECT_EQ(W->ImageView->size(), QSize(image->Width(), image->Height()));
    EXPECT_EQ(W->ImagesTitle->text(), " " + image->Name());

    // Fonts, Colors and SysColors each switch to their own panel; the title copies the node's text
    // and no object stays selected.
    const std::pair<int, TStylePanel> sections[] = {
        {2, TStylePanel::spFonts}, {3, TStylePanel::spColors}, {4, TStylePanel::spSysColors}};
    for (const auto& [row, panel] : sections) {
        W->StyleTree->setCurrentItem(W->StyleTree->topLevelItem(row));
        EXPECT_EQ(W->CurrentPanel(), panel);
        EXPECT_EQ(W->ObjectsTitle->text(), W->StyleTree->topLevelItem(row)->text(0));
        EXPECT_EQ(W->FSelected, nullptr);
    }

    W->StyleTree->setCurrentItem(objects->child(0));
    EXPECT_EQ(W->CurrentPanel(), TStylePanel::spObjects);
    EXPECT_TRUE(W->InfoRow->isVisibleTo(W.get()));
    EXPECT_EQ(W->FSelectedBitmap, nullptr);
    // Going back to the Objects section node clears the panel and the info row and points the
    // inspector at the style source again.
    W->StyleTree->setCurrentItem(objects);
    EXPECT_EQ(W->CurrentPanel(), TStylePanel::spEmpty);
    EXPECT_FALSE(W->InfoRow->isVisibleTo(W.get()));
    EXPECT_EQ(W->FInspector->CurrentObject(), W->StyleSource());
}

// Objects > Form chosen by a click; a click on the tree's blank part (plain, and with Ctrl on the
// chosen node too) keeps Form chosen and highlighted, with the inspector and the titles on it.
TEST_F(DesignerTest, ClicksBesideTheChosenNodeKeepItHighlighted)
{
    // The window must be active so that the mouse clicks sent to its QWindow reach the tree.
    W->show();
    W->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(W.get()));
    QTreeWidget* tree = W->StyleTree;
    QTreeWidgetItem* objects = tree->topLevelItem(0);
    tree->expandItem(objects);
    TSeStyleObject* form = W->StyleSource()->GetObjectByName("Form");
    QTreeWidgetItem* node = nullptr;
    // Finds Form's node by comparing each child's node data with the object, stopping at the first
    // match.
    for (int i = 0; i < objects->childCount() && !node; ++i)
        if (NodeData(objects->child(i)) == form)
            node = objects->child(i);
    ASSERT_TRUE(node);
    QWindow* window = W->windowHandle();
    auto click = [&](const QPoint& at, Qt::KeyboardModifiers modifiers) {
        // The point is given in viewport coordinates and mapped to the window, because the click
        // is sent to the top-level window handle.
        QTest::mouseClick(window, Qt::LeftButton, modifiers, tree->viewport()->mapTo(W.get(), at));
    };
    click(tree->visualItemRect(node).center(), {});
    ASSERT_EQ(W->FSelected, form);
    // A point 4 pixels above the viewport's bottom edge; the ASSERT confirms no item lies there,
    // so the click lands on blank space.
    const QPoint blank(20, tree->viewport()->height() - 4);
    ASSERT_EQ(tree->itemAt(blank), nullptr);
    struct Click {
        QPoint At;
        Qt::KeyboardModifiers Modifiers;
    };
    const QPoint onNode = tree->visualItemRect(node).center();
    // Three clicks in turn: on blank space, on blank space with Ctrl, and with Ctrl on Form's node
    // itself; after each one, Form must still be current, the only selected item, and shown by the
    // inspector and the titles.
    for (const Click& c : {Click{blank, {}}, Click{blank, Qt::ControlModifier}, Click{onNode, Qt::ControlModifier}}) {
        SCOPED_TRACE(testing::Message() << c.At.x() << "," << c.At.y() << (c.Modifiers ? " Ctrl" : ""));
        click(c.At, c.Modifiers);
        EXPECT_EQ(tree->currentItem(), node);
        EXPECT_EQ(tree->selectedItems(), QList<QTreeWidgetItem*>({node}));
        EXPECT_EQ(W->FSelected, form);
        EXPECT_EQ(W->FInspector->CurrentObject(), form);
        EXPECT_EQ(W->ObjectsTitle->text(), " Form");
        EXPECT_EQ(W->InfoName->text(), "Form: ");
    }
}

TEST_F(DesignerTest, AGrandchildMakesItsTopLevelAncestorTheRoot)
{
    TSeStyleObject* form = W->StyleSource()->GetObjectByName("Form");
    ASSERT_TRUE(form);
    TSeStyleObject* grandchild = nullptr;
    // Takes the first child of the first Form child that has children of its own, so the object
    // picked is two levels below Form.
    for (int i = 0; i < form->Count() && !grandchild; ++i)
        if (form->GetObject(i)->Count() > 0)
            grandchild = form->GetObject(i)->GetObject(0);
    ASSERT_TRUE(grandchild);
    // Selecting a grandchild makes FRoot its top-level ancestor Form; Duplicate is off for it
    // while Delete, Up and Down stay on.
    W->SelectTreeNodeOf(grandchild);
    EXPECT_EQ(W->FSelected, grandchild);
    EXPECT_EQ(W->FRoot, form);
    EXPECT_FALSE(W->DuplicateButton->isEnabled());
    EXPECT_TRUE(W->DeleteButton->isEnabled() && W->UpButton->isEnabled() && W->DownButton->isEnabled());
    EXPECT_EQ(W->FInspector->CurrentObject(), grandchild);
    EXPECT_EQ(W->ObjectsTitle->text(), " " + grandchild->Name());
    EXPECT_EQ(W->InfoName->text(), grandchild->Name() + ": ");
    EXPECT_EQ(W->InfoClass->text(), grandchild->ClassName() + ";");
    // The popup menu is updated on demand; for this object its Duplicate entry follows the button
    // and every test-object entry is hidden.
    W->UpdatePopupMenu();
    EXPECT_FALSE(W->DuplicateItem->isEnabled());
    EXPECT_TRUE(W->DeleteItem->isEnabled());
    for (QAction* a : W->TestObjectItems)
        EXPECT_FALSE(a->isVisible());

    // For the top-level object itself Duplicate comes back on, on the button and in the popup,
    // along with Adjust.
    W->SelectTreeNodeOf(form);
    EXPECT_TRUE(W->DuplicateButton->isEnabled());
    W->UpdatePopupMenu();
    EXPECT_TRUE(W->DuplicateItem->isEnabled() && W->AdjustItem->isEnabled());
}

TEST_F(DesignerTest, ARenameInTheInspectorRenamesTheNode)
{
    TSeStyleObject* button = Select("Button");
    ASSERT_TRUE(button);
    button->SetName("Knob");
    // The rename is made on the object directly; OnPropertyChange is what carries it to the node,
    // the title and the info row and marks the style modified.
    W->FInspector->OnPropertyChange();
    EXPECT_EQ(W->SelectedNode()->text(0), "Knob");
    EXPECT_EQ(W->ObjectsTitle->text(), " Knob");
    EXPECT_EQ(W->InfoName->text(), "Knob: ");
    EXPECT_TRUE(W->Modified());
    // A double click that only opened a window changes nothing.
    W->SetModified(false);
    // A double click that changes no property leaves Modified false.
    W->FInspector->OnInternalEditDblClick();
    EXPECT_FALSE(W->Modified());
}

// In the Object Inspector, with Objects > Form selected: a click on Font, then a double-click
// on it (pressed on the window, as a user does) expands it; another collapses it.
TEST_F(DesignerTest, ADoubleClickOnTheSelectedInspectorRowExpandsAndCollapsesIt)
{
    // The inspector's widget must be the concrete TObjectInspector to reach its rows and editor;
    // the ASSERT stops the test otherwise.
    auto* inspector = dynamic_cast<TObjectInspector*>(W->FInspector->Widget());
    ASSERT_TRUE(inspector);
    W->show();
    QApplication::processEvents();
    ASSERT_TRUE(Select("Form"));
    const int row = inspector->FindItem("Font");
    ASSERT_GE(row, 0);
    QWindow* window = W->windowHandle();
    ASSERT_TRUE(window);
    const TRect r = inspector->ItemRect(row);
    // Aims at x 40, halfway between the top and bottom of the Font row, mapped into window
    // coordinates.
    const QPoint at = inspector->viewport()->mapTo(W.get(), QPoint(40, (r.Top + r.Bottom) / 2));
    // The cursor is moved there and events are processed first, so the presses happen where the
    // cursor already is.
    QCursor::setPos(window->mapToGlobal(at));
    QApplication::processEvents();
    QTest::mouseClick(window, Qt::LeftButton, {}, at);
    ASSERT_EQ(inspector->ItemIndex(), row);
    // The first double click must expand Font and the second collapse it; the row stays selected
    // both times.
    for (const bool expanded : {true, false}) {
        QTest::mouseDClick(window, Qt::LeftButton, {}, at);
        EXPECT_EQ(inspector->Model().GetPropItem(row)->IsExpanded(), expanded);
        EXPECT_EQ(inspector->ItemIndex(), row);
    }
}

TEST_F(DesignerTest, TypingANameInTheObjectInspectorRenamesTheNode)
{
    auto* inspector = dynamic_cast<TObjectInspector*>(W->FInspector->Widget());
    ASSERT_TRUE(inspector);
    W->show();
    TSeStyleObject* button = Select("Button");
    ASSERT_EQ(inspector->CurrentObject(), button);
    const int row = inspector->FindItem("Name");
    ASSERT_GE(row, 0);
    // Selecting the Name row puts its value in the inspector's editor, which the cases below
    // overwrite by typing.
    inspector->SelectItem(row);
    // A name typed and entered, then: the object's, its node's, the title's and the info row's;
    // a name the inspector refuses is reported and reverted, and changes nothing.
    struct Case {
        const char* Typed;
        bool Modified;
    };
    // The order matters: "Knob" is accepted first, and the refused "a/b" must then leave
    // everything at Knob, report one message and keep Modified false.
    for (const Case& c : {Case{"Knob", true}, Case{"a/b", false}}) {
        SCOPED_TRACE(c.Typed);
        W->SetModified(false);
        Messages.clear();
        inspector->Edit()->selectAll();
        QTest::keyClicks(inspector->Edit(), c.Typed);
        QTest::keyClick(inspector->Edit(), Qt::Key_Return);
        EXPECT_EQ(button->Name(), "Knob");
        EXPECT_EQ(W->SelectedNode()->text(0), "Knob");
        EXPECT_EQ(W->ObjectsTitle->text(), " Knob");
        EXPECT_EQ(W->InfoName->text(), "Knob: ");
        EXPECT_EQ(W->Modified(), c.Modified);
        EXPECT_EQ(Messages.empty(), c.Modified);
    }
    // The rows of a style object hide the link mask flags.
    EXPECT_LT(inspector->FindItem("MaskedAngles"), 0);
}
