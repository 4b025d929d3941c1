// Driving Veskel's window in tests as a user does (pages chosen in the tree, styles from the
// Styles menu, by clicks through the window), and style files with fonts of a chosen size.
#pragma once

#include "VeskelForm.h"
#include "styles/tests/VclStyleFixtures.h"
#include "style-engine/StyleTables.h"
#include "vcl/ColumnMenu.h"
#include "vcl/Dialogs.h"

#include <QApplication>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>

// A test of Veskel's window that expects no message: the style manager is put back afterwards, and
// the test has a folder of its own (its style folder is "Styles" there).
class TVeskelWindowTest : public ::testing::Test {
protected:
    TStyleManagerReset reset;
    ScopedMessageDlgPresenter presenter{[](const MessageDlgRequest& r) {
        ADD_FAILURE() << "unexpected message: " << r.Msg.toStdString();
        return mrOk;
    }};
    QTemporaryDir dir;
    QString Folder() const { return dir.filePath("Styles"); }
};

// Which fonts of a style WriteLargeFontStyle sets.
enum class TFontsSized { Table, Everywhere };

// A built-in style with its fonts at Points (16 by default), written to Path: the 93 fonts of the
// table, or, Everywhere, every font of the style as the designer's font size command sets them
// (the table's and each object's, the caption's among them). At 16 points its pages need more
// than the window's least size of 870 x 620.
inline QString WriteLargeFontStyle(const QString& path, const QString& name, const char* resourceName, int points = 16,
                                   TFontsSized sized = TFontsSized::Table)
{
    std::unique_ptr<TSeStyleSource> style = LoadBuiltinStyle(resourceName);
    if (sized == TFontsSized::Everywhere)
        style->ForEachFont([points](TFont& font) { font.SetSize(points); });
    else
        for (int i = 0; i < StyleFontCount; ++i)
            style->Fonts()->GetFont(TSeStyleFont(i))->SetSize(points);
    style->SetName(name);
    style->SetAuthor("Quorlin");
    QDir().mkpath(QFileInfo(path).absolutePath());
    style->SaveToFile(path);
    return path;
}

// Chooses the page of the tree node Text by a click on it.
inline void ClickPage(TForm1& form, const char* text)
{
    QTreeWidget* tree = form.TreeView();
    const QList<QTreeWidgetItem*> found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(found.size(), 1) << text;
    const auto page = reinterpret_cast<TFrameClass>(found[0]->data(0, Qt::UserRole).value<quintptr>());
    tree->scrollToItem(found[0]);
    const QPoint at = tree->viewport()->mapTo(&form, tree->visualItemRect(found[0]).center());
    QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, at);
    QTRY_VERIFY(form.CurrentFrame() && form.CurrentFrame() == form.CachedFrame(page));
}

// Chooses Item of the Styles menu as a user does: a click on the menu's title in the menu bar,
// then on the item in the menu that opens.
inline void ChooseStyle(TForm1& form, QAction* item)
{
    QMenuBar* bar = form.MenuBar();
    const QPoint title = bar->mapTo(&form, bar->actionGeometry(form.StylesMenu()->menuAction()).center());
    QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, title);
    TColumnMenu* menu = form.StylesMenu();
    ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible() && menu->windowHandle(); }));
    const QPoint at = menu->ItemRect(item).center();
    QTest::mouseMove(menu->windowHandle(), at);
    QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, {}, at);
    ASSERT_TRUE(QTest::qWaitFor([item, menu] { return item->isChecked() && !menu->isVisible(); }));
    // The window takes the keys again once the window system has made it active after the menu.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    QApplication::processEvents();
}

// A window shown and active: started with File, or with the style folder when File is empty.
inline std::unique_ptr<TForm1> StartVeskel(const QString& file, const QString& folder)
{
    TVeskelCommandLine line;
    line.StyleFile = file;
    auto form = std::make_unique<TForm1>(line, file.isEmpty() ? QStringList{folder} : QStringList{});
    form->show();
    form->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
    return form;
}

// The item of the Styles menu captioned Name.
inline QAction* StyleItem(TForm1& form, const QString& name)
{
    for (QAction* item : form.StyleItems())
        if (item->text() == name)
            return item;
    ADD_FAILURE() << "no style item " << name.toStdString();
    return form.WindowsStyleItem();
}
