// Add, Update, Delete and Export of the style's images, the about box and the documentation.
#include "designer/BitmapEditor.h"
#include "designer/DesignerDialogs.h"
#include "designer/DesignerStrings.h"
#include "designer/ExportImages.h"
#include "designer/MainWindow.h"
#include "designer/OpenBitmapDialog.h"
#include "designer/StyleTreeNodes.h"

#include "style-engine/StyleBitmap.h"
#include "style-engine/StyleSource.h"
#include "vcl/Dialogs.h"

#include <QAction>
#include <QDir>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QUrl>

std::unique_ptr<TseBitmap> TfrmMain::ShowOpenBitmapDialog()
{
    TfrmOpenBitmap dialog(*FDialogs, this, &FPictureFolder);
    // Anything but OK, no bitmap or an empty one gives null; TakeBitmap hands ownership to the
    // caller.
    if (dialog.ShowModal() != mrOk || !dialog.Bitmap() || dialog.Bitmap()->Empty())
        return nullptr;
    return dialog.TakeBitmap();
}

void TfrmMain::SelectTreeNodeOfImage(TseBitmap* Image)
{
    // The first image node carrying Image becomes current; when none does, the current item stays
    // as it was.
    for (QTreeWidgetItemIterator it(StyleTree); *it; ++it)
        if (NodeKind(*it) == TNodeKind::nkImage && NodeData(*it) == Image) {
            StyleTree->setCurrentItem(*it);
            return;
        }
}

void TfrmMain::AddImage()
{
    if (!FStyleSource)
        return;
    std::unique_ptr<TseBitmap> image = ShowOpenBitmapDialog();
    // A cancelled Add changes nothing, so it leaves Modified alone.
    if (!image)
        return;
    TseBitmap* added = image.get();
    // The list owns the image now; added stays usable as a plain pointer into it.
    FStyleSource->Bitmaps()->Add(std::move(image));
    SetModified(true);
    FSelectedBitmap = added;
    // The tree is rebuilt before the node is looked for, since the new image has no node until
    // then.
    RebuildStyleTree(true);
    RefreshWorkArea();
    SelectTreeNodeOfImage(added);
    SelectStyleImage(added);
    UpdateImageActions();
    if (TfrmBitmapEditor* editor = BitmapEditorDialog(false))
        editor->FollowImageList();
}

void TfrmMain::UpdateImage()
{
    if (!FStyleSource || !FSelectedBitmap)
        return;
    std::unique_ptr<TseBitmap> image = ShowOpenBitmapDialog();
    if (!image)
        return;
    TseBitmap* replacement = image.get();
    // An image chosen in the image-link window stays chosen in its new picture.
    TfrmBitmapEditor* editor = BitmapEditorDialog(false);
    // Worked out before the replacement, while FSelectedBitmap still names the old image.
    const bool chosen = editor && editor->SelectedImage() == FSelectedBitmap;
    // On failure image still owns the replacement and frees it on return, and nothing is marked
    // modified.
    if (!FStyleSource->ReplaceBitmap(FSelectedBitmap, replacement))
        return;
    image.release(); // the list owns it now
    FSelectedBitmap = replacement;
    RefreshWorkArea();
    SelectStyleImage(replacement);
    // The current image node is pointed at the replacement, so lookups by NodeData find the new
    // image.
    if (QTreeWidgetItem* node = StyleTree->currentItem(); node && NodeKind(node) == TNodeKind::nkImage)
        node->setData(0, NodeDataRole, QVariant::fromValue(reinterpret_cast<quintptr>(replacement)));
    SetModified(true);
    if (editor)
        editor->FollowImageList(chosen ? replacement : nullptr);
}

void TfrmMain::DeleteImage()
{
    if (!FSelectedBitmap ||
        MessageDlg(QStringLiteral("Delete image?"), TMsgDlgType::mtConfirmation,
                   {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo, TMsgDlgBtn::mbCancel}, 0) != mrYes)
        return;
    // Extract hands the image back out of the list; the selection is cleared before reset frees
    // it.
    std::unique_ptr<TseBitmap> image = FStyleSource->Bitmaps()->Extract(FSelectedBitmap);
    SetModified(true);
    FSelectedBitmap = nullptr;
    image.reset();
    ImageView->update();
    // FRoot is cleared before the tree is rebuilt from the changed list.
    FRoot = nullptr;
    RebuildStyleTree(true);
    RefreshWorkArea();
    UpdateImageActions();
    if (TfrmBitmapEditor* editor = BitmapEditorDialog(false))
        editor->FollowImageList();
}

void TfrmMain::ExportImages()
{
    if (FStyleSource->Bitmaps()->Count() == 0) {
        MessageDlg(QStringLiteral("Style is empty"), TMsgDlgType::mtInformation, {TMsgDlgBtn::mbOK}, 0);
        return;
    }
    TfrmExport dialog(*FStyleSource, *FDialogs, this);
    FDialogs->ExecuteModal(dialog);
}

void TfrmMain::UpdateImageActions()
{
    const QTreeWidgetItem* node = StyleTree->currentItem();
    const bool imageNode = node && NodeKind(node) == TNodeKind::nkImage;
    // With exactly one image, Update and Export stay on even without an image node current; Delete
    // always needs one.
    const bool one = FStyleSource && FStyleSource->Bitmaps()->Count() == 1;
    actnUpdateImage->setEnabled(one || imageNode);
    actnExportImage->setEnabled(one || imageNode);
    actnDeleteImage->setEnabled(imageNode);
}

void TfrmMain::ShowAbout() { FDialogs->ExecuteModal(*frmAbout); }

void TfrmMain::ShowHelp()
{
    // The README that came with the program; a missing one, or one nothing opens, is named.
    const QString readme = FindDocumentation(FProgramFolders);
    // With no README found, the message names where it is expected under the first program folder.
    if (readme.isEmpty())
        MessageDlg(QString::fromUtf8(SNoDocumentation).arg(QDir::toNativeSeparators(DocumentationPath(FProgramFolders.value(0)))),
                   TMsgDlgType::mtError, {TMsgDlgBtn::mbOK}, 0);
    else if (!FDialogs->OpenUrl(QUrl::fromLocalFile(readme)))
        MessageDlg(QString::fromUtf8(SCannotOpenDocumentation).arg(QDir::toNativeSeparators(readme)),
                   TMsgDlgType::mtInformation, {TMsgDlgBtn::mbOK}, 0);
}
