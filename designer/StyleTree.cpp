// The object tree, the selection of objects and images, the centre panels and the information
// row above the inspector.
#include "designer/DesignerStrings.h"
#include "designer/MainWindow.h"
#include "designer/StyleTreeNodes.h"

#include "style-engine/StyleAPI.h"
#include "style-engine/StyleBitmap.h"
#include "style-engine/StyleSource.h"

#include <QAction>
#include <QLabel>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <set>

// A null Parent makes a top-level node. The pointer is stored as a plain integer under
// NodeDataRole and the node does not own it; NodeKindRole holds the kind that StyleTreeChange
// switches on.
QTreeWidgetItem* TfrmMain::AddNode(QTreeWidgetItem* Parent, const QString& Text, int Kind, void* Data)
{
    auto* node = Parent ? new QTreeWidgetItem(Parent) : new QTreeWidgetItem(StyleTree);
    node->setText(0, Text);
    node->setData(0, NodeKindRole, Kind);
    node->setData(0, NodeDataRole, QVariant::fromValue(reinterpret_cast<quintptr>(Data)));
    return node;
}

void TfrmMain::AddObjectNodes(QTreeWidgetItem* Parent, TSeStyleObject* StyleObject)
{
    // Makes the selected object's node current as soon as it is created, so the selection survives
    // a rebuild.
    QTreeWidgetItem* node = AddNode(Parent, StyleObject->Name(), int(TNodeKind::nkObject), StyleObject);
    if (StyleObject == FSelected)
        StyleTree->setCurrentItem(node);
    for (int i = 0; i < StyleObject->Count(); ++i)
        if (TSeStyleObject* child = StyleObject->GetObject(i))
            AddObjectNodes(node, child);
}

void TfrmMain::RebuildStyleTree(bool FireChange)
{
    // Clearing the tree and setting the current item emit signals that lead back to
    // StyleTreeChange. FBuilding makes those calls and any nested rebuild return at once.
    if (FBuilding)
        return;
    FBuilding = true;
    StyleTree->setUpdatesEnabled(false);
    QTreeWidgetItem* objects = nullptr;
    // Restores painting and clears FBuilding when the block ends, even when an exception leaves
    // it.
    struct Finally {
        TfrmMain& W;
        ~Finally()
        {
            W.StyleTree->setUpdatesEnabled(true);
            W.FBuilding = false;
        }
    };
    // The nodes open before stay open: objects by their object, sections by their kind.
    std::set<std::pair<int, void*>> expanded;
    // Opened nodes are remembered by kind and data. Section nodes use the window as their data, so
    // a section such as Fonts is matched by its kind alone.
    for (QTreeWidgetItemIterator it(StyleTree); *it; ++it)
        if ((*it)->isExpanded())
            expanded.insert({int(NodeKind(*it)), NodeData(*it)});
    {
        Finally finally{*this};
        StyleTree->clear();
        objects = AddNode(nullptr, QString::fromUtf8(SObjects), int(TNodeKind::nkDocument), FStyleSource.get());
        // With nothing selected, the document node becomes current and the inspector shows the
        // style source itself.
        if (!FSelected) {
            StyleTree->setCurrentItem(objects);
            FInspector->SetCurrentObject(FStyleSource.get());
        }
        for (int i = 0; i < FStyleSource->Count(); ++i)
            if (TSeStyleObject* top = FStyleSource->GetObject(i))
                AddObjectNodes(objects, top);
        QTreeWidgetItem* images = AddNode(nullptr, QString::fromUtf8(SImages), int(TNodeKind::nkImagesPanel), this);
        TseBitmapList* bitmaps = FStyleSource->Bitmaps();
        for (int i = 0; i < bitmaps->Count(); ++i) {
            TseBitmap* image = bitmaps->GetImage(i);
            QTreeWidgetItem* node = AddNode(images, image->Name(), int(TNodeKind::nkImage), image);
            if (image == FSelectedBitmap)
                StyleTree->setCurrentItem(node);
        }
        // The fonts, colours and system colours sections appear only when HasNoFormObject is
        // false.
        if (!HasNoFormObject()) {
            AddNode(nullptr, QString::fromUtf8(SFonts), int(TNodeKind::nkFontsPanel), this);
            AddNode(nullptr, QString::fromUtf8(SColors), int(TNodeKind::nkColorsPanel), this);
            AddNode(nullptr, QString::fromUtf8(SSysColors), int(TNodeKind::nkSysColorsPanel), this);
        }
        for (QTreeWidgetItemIterator it(StyleTree); *it; ++it)
            if (expanded.count({int(NodeKind(*it)), NodeData(*it)}))
                (*it)->setExpanded(true);
        if (FireChange)
            StyleTree->setCurrentItem(objects);
    }
    // Runs after the Finally block has cleared FBuilding, because StyleTreeChange returns early
    // while FBuilding is set.
    if (FireChange)
        StyleTreeChange(objects);
}

void TfrmMain::StyleTreeChange(QTreeWidgetItem* Node)
{
    // Also ignores a node without data and every change made during a rebuild.
    if (!Node || !NodeData(Node) || FBuilding)
        return;
    void* data = NodeData(Node);
    switch (NodeKind(Node)) {
    case TNodeKind::nkDocument:
        // Clears the object selection first, then shows the empty panel, which shows the inspector
        // again for the style source.
        SelectStyleObject(nullptr);
        ShowStylePanel(TStylePanel::spEmpty);
        InfoRow->hide();
        ObjectsTitle->setText(QString::fromUtf8(SObjects));
        break;
    case TNodeKind::nkImagesPanel:
        // Selecting the images section shows the images panel with no image chosen.
        SelectStyleImage(nullptr);
        ObjectsTitle->setText(QString::fromUtf8(SImages));
        break;
    case TNodeKind::nkFontsPanel:
        ShowStylePanel(TStylePanel::spFonts);
        ObjectsTitle->setText(QString::fromUtf8(SFonts));
        break;
    case TNodeKind::nkColorsPanel:
        ShowStylePanel(TStylePanel::spColors);
        ObjectsTitle->setText(QString::fromUtf8(SColors));
        break;
    case TNodeKind::nkSysColorsPanel:
        ShowStylePanel(TStylePanel::spSysColors);
        ObjectsTitle->setText(QString::fromUtf8(SSysColors));
        break;
    case TNodeKind::nkObject:
        InfoRow->show();
        SelectStyleObject(static_cast<TSeStyleObject*>(data));
        break;
    case TNodeKind::nkImage:
        SelectStyleImage(static_cast<TseBitmap*>(data));
        break;
    }
}

void TfrmMain::SelectStyleObject(TSeStyleObject* StyleObject)
{
    // Without an object the inspector falls back to the style source, and the move, duplicate and
    // delete buttons are disabled.
    if (!StyleObject) {
        FInspector->SetCurrentObject(FStyleSource.get());
        FSelected = nullptr;
        FRoot = nullptr;
        ObjectsTitle->setText(QString::fromUtf8(SObjects));
        RefreshWorkArea();
        for (QToolButton* b : {UpButton, DownButton, DuplicateButton, DeleteButton})
            b->setEnabled(false);
        return;
    }
    // Comes first because the objects panel clears FSelectedBitmap, and the fields set below must
    // not be reset by it.
    ShowStylePanel(TStylePanel::spObjects);
    const bool child = StyleObject->Parent() != nullptr;
    if (child) {
        TSeStyleObject* top = StyleObject;
        // FRoot is the top-level ancestor, so a child selection still works with the whole object
        // it belongs to.
        while (top->Parent())
            top = top->Parent();
        FRoot = top;
    } else {
        FRoot = StyleObject;
    }
    FSelected = StyleObject;
    for (QToolButton* b : {UpButton, DownButton, DeleteButton})
        b->setEnabled(true);
    // Only a top-level object can be duplicated, matching the popup menu's duplicate item.
    DuplicateButton->setEnabled(!child);
    FInspector->SetCurrentObject(StyleObject);
    RefreshWorkArea();
    if (!child && StyleTree->currentItem())
        StyleTree->scrollToItem(StyleTree->currentItem());
    InfoName->setText(StyleObject->Name() + QStringLiteral(": "));
    InfoClass->setText(StyleObject->ClassName() + QStringLiteral(";"));
    ObjectsTitle->setText(QStringLiteral(" ") + FSelected->Name());
}

void TfrmMain::SelectStyleImage(TseBitmap* Image)
{
    ShowStylePanel(TStylePanel::spImages);
    FSelectedBitmap = Image;
    // While an image is shown, the inspector holds the style source rather than an object.
    FInspector->SetCurrentObject(FStyleSource.get());
    if (Image)
        ImageView->resize(std::max(1, Image->Width()), std::max(1, Image->Height()));
    else
        ImageView->resize(100, 100);
    ImageView->update();
    ImagesTitle->setText(Image ? QStringLiteral(" ") + Image->Name() : QString());
}

void TfrmMain::ShowStylePanel(TStylePanel Section)
{
    switch (Section) {
    case TStylePanel::spObjects:
        InspectorPanel->show();
        FSelectedBitmap = nullptr;
        break;
    case TStylePanel::spEmpty:
        InspectorPanel->show();
        break;
    // Every panel other than objects and empty clears the object selection and hides the
    // inspector. SelectStyleObject(nullptr) does not call back into this function, so there is no
    // recursion.
    default:
        FSelected = nullptr;
        FRoot = nullptr;
        SelectStyleObject(nullptr);
        InspectorPanel->hide();
        break;
    }
    // The page index is the enum value, so the pages of CenterPanels must follow the order of
    // TStylePanel; CurrentPanel casts it back.
    CenterPanels->setCurrentIndex(int(Section));
}

TStylePanel TfrmMain::CurrentPanel() const { return TStylePanel(CenterPanels->currentIndex()); }

QTreeWidgetItem* TfrmMain::SelectedNode() const { return StyleTree->currentItem(); }

// A linear search over every node; when no node matches, the current item stays unchanged.
void TfrmMain::SelectTreeNodeOf(TSeStyleObject* StyleObject)
{
    for (QTreeWidgetItemIterator it(StyleTree); *it; ++it)
        if (NodeKind(*it) == TNodeKind::nkObject && NodeData(*it) == StyleObject) {
            StyleTree->setCurrentItem(*it);
            return;
        }
}

void TfrmMain::InspectorPropertyChange()
{
    // Called after each write through the inspector: it repaints the work area, renames the node
    // if the name changed and marks the style modified.
    RefreshWorkArea();
    // Only the selected object's own node takes its name, never a section root.
    QTreeWidgetItem* node = StyleTree->currentItem();
    if (node && FSelected && NodeKind(node) == TNodeKind::nkObject && NodeData(node) == FSelected &&
        node->text(0) != FSelected->Name()) {
        node->setText(0, FSelected->Name());
        InfoName->setText(FSelected->Name() + QStringLiteral(": "));
        ObjectsTitle->setText(QStringLiteral(" ") + FSelected->Name());
    }
    SetModified(true);
}

void TfrmMain::UpdatePopupMenu()
{
    // Duplicating, adjusting and the test items apply only to a top-level object. For one,
    // PellithIndex is read from GetPellithIndex and the test items' visibility is left unchanged
    // here.
    const bool topLevel = FSelected && !FSelected->Parent();
    DuplicateItem->setEnabled(topLevel);
    AdjustItem->setEnabled(topLevel);
    if (topLevel) {
        PellithIndex = GetPellithIndex();
    } else {
        PellithIndex = -1;
        TestSeparatorItem->setVisible(false);
        for (QAction* a : TestObjectItems)
            a->setVisible(false);
    }
    DeleteItem->setEnabled(FSelected != nullptr);
}
