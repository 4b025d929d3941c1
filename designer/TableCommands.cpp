// The window's colour and font panels, Assign Colors and the font commands, and the commands of
// the high-resolution variants.
#include "designer/ColorAssignment.h"
#include "designer/MainWindow.h"
#include "designer/PickColor.h"
#include "designer/ResolutionVariants.h"
#include "designer/TablePanels.h"

#include "graphics/Bitmap.h"
#include "graphics/Canvas.h"
#include "style-engine/StyleAPI.h"
#include "style-engine/StyleSource.h"
#include "style-engine/StyleUtils.h"
#include "vcl/Dialogs.h"
#include "vcl/ExceptionGuard.h"

#include <QAction>
#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

// Selects which style table the delegate reads a row from and which drawing routine it calls.
enum class TListKind { lkColors, lkSysColors, lkFonts };

// Only red, green and blue are kept; the palette colour's alpha is dropped.
TColor FromQColor(const QColor& c) { return RGB(uint8_t(c.red()), uint8_t(c.green()), uint8_t(c.blue())); }

// Draws the items of the three lists through an off-screen image of the item's size.
class TTableItemDelegate : public QStyledItemDelegate {
public:
    // FWindow is held by reference, so the window must outlive the delegate; FHeight becomes the
    // fixed row height that sizeHint reports.
    TTableItemDelegate(TfrmMain& window, TListKind kind, int height, QObject* parent)
        : QStyledItemDelegate(parent), FWindow(window), FKind(kind), FHeight(height)
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        Guarded([&] {
            TSeStyleSource* style = FWindow.StyleSource();
            // With no style loaded or a zero-size row, nothing is painted, not even the
            // background.
            if (!style || option.rect.isEmpty())
                return;
            // The widget's palette supplies the highlight, text and shadow colours, so rows follow
            // the list's theme; QPalette::Dark gives the colour that frames font samples.
            const QPalette& p = option.palette;
            TItemColors colors;
            colors.Highlight = FromQColor(p.color(QPalette::Highlight));
            colors.HighlightText = FromQColor(p.color(QPalette::HighlightedText));
            colors.WindowText = FromQColor(p.color(QPalette::WindowText));
            colors.ButtonShadow = FromQColor(p.color(QPalette::Dark));
            // Focus alone also counts, so the current row is drawn highlighted even when it is not
            // selected.
            const bool highlighted = option.state & (QStyle::State_Selected | QStyle::State_HasFocus);
            // Each row is drawn into an image of its own size, filled with the Base colour, then
            // copied to the row's top-left corner, so the drawing routines work in row-relative
            // coordinates.
            TBitmap image(option.rect.width(), option.rect.height());
            FillRectColor(*image.Canvas(), TRect(0, 0, image.Width(), image.Height()), FromQColor(p.color(QPalette::Base)));
            // Qt::UserRole holds the table index that FillTableList stored, not the row number,
            // because the rows are sorted by name.
            const int i = index.data(Qt::UserRole).toInt();
            switch (FKind) {
            case TListKind::lkColors:
                DrawColorItem(image, style->Colors()->GetColor(TSeStyleColor(i)), index.data().toString(), highlighted,
                              false, colors);
                break;
            // System-colour rows pass FrameHighlight true, so a highlighted one also gets a frame.
            case TListKind::lkSysColors:
                DrawColorItem(image, style->SysColors()->GetColor(StyleSysColorConst(i)), index.data().toString(),
                              highlighted, true, colors);
                break;
            case TListKind::lkFonts:
                // The row width is passed as ListWidth and bounds where the font's name is drawn.
                DrawFontItem(image, *style, i, highlighted, option.rect.width(), colors);
                break;
            }
            painter->drawImage(option.rect.topLeft(), image.ToQImage());
        });
    }

    // The list is set to uniform item sizes, so this one hint sizes every row of the list.
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return QSize(100, FHeight); }

private:
    TfrmMain& FWindow;
    TListKind FKind;
    int FHeight;
};

int ItemIndex(const QListWidgetItem* item) { return item->data(Qt::UserRole).toInt(); }

// True only when the user answers Yes; any other result counts as refusal.
bool Confirmed(const char* text)
{
    return MessageDlg(QString::fromUtf8(text), TMsgDlgType::mtConfirmation, {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}, 0) ==
           mrYes;
}

} // namespace

// Each list gets a delegate of its kind, parented to the list, uniform rows 28 pixels high for the
// colour lists and 24 for fonts, its sorted items, and no current row.
void TfrmMain::CreateTablePanels()
{
    const std::tuple<QListWidget*, TListKind, int, std::vector<TTableItem>> lists[] = {
        {ColorList, TListKind::lkColors, 28, StyleColorItems()},
        {SysColorList, TListKind::lkSysColors, 28, SysColorItems()},
        {FontList, TListKind::lkFonts, 24, StyleFontItems()},
    };
    for (const auto& [list, kind, height, items] : lists) {
        list->setItemDelegate(new TTableItemDelegate(*this, kind, height, list));
        list->setUniformItemSizes(true);
        FillTableList(*list, items, height);
        list->setCurrentRow(-1);
        // Any change of current row re-evaluates all six actions, not just those of the list that
        // changed.
        connect(list, &QListWidget::currentRowChanged, this, [this] { UpdateTableActions(); });
    }
    // This first call disables every action, since no list has a current row yet.
    UpdateTableActions();
}

void TfrmMain::UpdateTableActions()
{
    actnPickStyleColor->setEnabled(ColorList->currentRow() != -1);
    actnChangeStyleColor->setEnabled(ColorList->currentRow() != -1);
    actnPickSysColor->setEnabled(SysColorList->currentRow() != -1);
    actnChangeSysColor->setEnabled(SysColorList->currentRow() != -1);
    actnChangeFont->setEnabled(FontList->currentRow() != -1);
    actnChangeFontColor->setEnabled(FontList->currentRow() != -1);
}

// With exactly one item selected and a current item present, Set is called for the current item;
// otherwise it is called for each selected item. The list is then repainted, because rows read the
// tables only when drawn.
void TfrmMain::ApplyToSelection(QListWidget* List, const std::function<void(int Index)>& Set)
{
    const QList<QListWidgetItem*> selected = List->selectedItems();
    if (selected.size() == 1 && List->currentItem())
        Set(ItemIndex(List->currentItem()));
    else
        for (QListWidgetItem* item : selected)
            Set(ItemIndex(item));
    List->viewport()->update();
    SetModified(true);
}

void TfrmMain::PickStyleColors()
{
    // Anything other than OK from the pick dialog leaves the tables unchanged.
    if (!ColorList->currentItem() || FDialogs->ExecuteModal(*frmPickColor) != mrOk)
        return;
    const TColor c = frmPickColor->PickColor();
    // c is captured by reference, which holds because ApplyToSelection calls Set before it
    // returns.
    ApplyToSelection(ColorList, [&](int i) { SetStyleColor(*FStyleSource, TSeStyleColor(i), c); });
}

void TfrmMain::ChangeStyleColors()
{
    if (!ColorList->currentItem())
        return;
    // The colour dialog opens on the current item's colour, and c holds the chosen colour
    // afterwards; that single colour then goes to every target.
    TColor c = FStyleSource->Colors()->GetColor(TSeStyleColor(ItemIndex(ColorList->currentItem())));
    if (!FDialogs->ExecuteColor(c))
        return;
    ApplyToSelection(ColorList, [&](int i) { SetStyleColor(*FStyleSource, TSeStyleColor(i), c); });
}

void TfrmMain::PickSysColors()
{
    if (!SysColorList->currentItem() || FDialogs->ExecuteModal(*frmPickColor) != mrOk)
        return;
    const TColor c = frmPickColor->PickColor();
    // System colours go straight into the table, with none of SetStyleColor's extra work for
    // Window.
    ApplyToSelection(SysColorList, [&](int i) { FStyleSource->SysColors()->SetColor(StyleSysColorConst(i), c); });
}

void TfrmMain::ChangeSysColors()
{
    if (!SysColorList->currentItem())
        return;
    TColor c = FStyleSource->SysColors()->GetColor(StyleSysColorConst(ItemIndex(SysColorList->currentItem())));
    if (!FDialogs->ExecuteColor(c))
        return;
    ApplyToSelection(SysColorList, [&](int i) { FStyleSource->SysColors()->SetColor(StyleSysColorConst(i), c); });
}

void TfrmMain::ChangeFont()
{
    if (!FontList->currentItem())
        return;
    // Only the current font is edited, even when several rows are selected.
    TFont* font = FStyleSource->Fonts()->GetFont(TSeStyleFont(ItemIndex(FontList->currentItem())));
    // The dialog edits a copy, so cancelling leaves the style's font untouched; the result is
    // copied back only on OK.
    TFont chosen;
    chosen.Assign(font);
    if (!FDialogs->ExecuteFont(chosen))
        return;
    font->Assign(&chosen);
    FontList->viewport()->update();
    SetModified(true);
}

void TfrmMain::ChangeFontColor()
{
    if (!FontList->currentItem())
        return;
    TFont* font = FStyleSource->Fonts()->GetFont(TSeStyleFont(ItemIndex(FontList->currentItem())));
    TColor c = font->Color();
    if (!FDialogs->ExecuteColor(c))
        return;
    font->SetColor(c);
    FontList->viewport()->update();
    SetModified(true);
}

void TfrmMain::AssignColors()
{
    // The question comes before the style is checked, so with no style a Yes changes nothing.
    if (!Confirmed("The Quorlin can automatically assign apropriate colors to the Colors and SysColors items based "
                   "on the image(s) used by the style. Do you want to continue?") ||
        !FStyleSource)
        return;
    AssignStyleColors(*FStyleSource);
    // Both colour lists are repainted, as either table may have changed.
    ColorList->viewport()->update();
    SysColorList->viewport()->update();
    SetModified(true);
}

void TfrmMain::AssignFontNameCommand()
{
    if (!Confirmed("The Quorlin can automatically assign font names in all objects. Do you want to continue?"))
        return;
    // The dialog starts from a default font; only the chosen name is applied to all objects, and
    // the rest of the dialog's choice is ignored.
    TFont font;
    if (!FDialogs->ExecuteFont(font))
        return;
    AssignFontName(*FStyleSource, font.Name());
    FontList->viewport()->update();
    SetModified(true);
}

void TfrmMain::AssignFontSizeCommand()
{
    if (!Confirmed("The Quorlin can automatically set font size in all objects. Do you want to continue?"))
        return;
    TFont font;
    if (!FDialogs->ExecuteFont(font))
        return;
    // Only the size from the dialog is used here.
    AssignFontSize(*FStyleSource, font.Size());
    FontList->viewport()->update();
    SetModified(true);
}

void TfrmMain::ReleaseSelection()
{
    // The inspector moves to the style itself, and the selected object, root and dragging state
    // are cleared.
    FInspector->SetCurrentObject(FStyleSource.get());
    FSelected = nullptr;
    FRoot = nullptr;
    FDragging = false;
}

void TfrmMain::AddResolutionObjects(const TResolution& Resolution, TSeStyleObject* StyleObject)
{
    // With an object given, only that object gets variants, with no question asked and no check
    // for missing images.
    if (StyleObject) {
        AddResolutionObject(*FStyleSource, *StyleObject, Resolution);
        SetModified(true);
        RefreshWorkArea();
        RebuildStyleTree(true);
        // The adjusted object stays the tree's current node, so the inspector edits it.
        SelectTreeNodeOf(StyleObject);
        SelectStyleObject(StyleObject);
        return;
    }
    if (!Confirmed("The Quorlin can automatically add objects for this resolution. Do you want to continue?"))
        return;
    // Any image still lacking a variant for this suffix stops the whole operation before an object
    // is touched.
    if (!FirstImageWithoutVariant(*FStyleSource, QString::fromLatin1(Resolution.Suffix)).isEmpty()) {
        MessageDlg(QStringLiteral("Please add all graphic files for %1 resolution").arg(QLatin1String(Resolution.Label)),
                   TMsgDlgType::mtInformation, {TMsgDlgBtn::mbOK}, 0);
        return;
    }
    // Every object in the style gets variants; null entries are skipped.
    for (int i = 0; i < FStyleSource->Count(); ++i)
        if (TSeStyleObject* o = FStyleSource->GetObject(i))
            AddResolutionObject(*FStyleSource, *o, Resolution);
    SetModified(true);
    RefreshWorkArea();
    RebuildStyleTree(true);
}

void TfrmMain::AdjustObjectForAllResolutions()
{
    TSeStyleObject* top = FSelected;
    // Only a selected top-level object qualifies; a child or an empty selection does nothing.
    if (!top || top->Parent())
        return;
    // Resolutions with incomplete images are skipped silently, and each of the others refreshes
    // the work area and rebuilds the tree separately.
    for (const TResolution& r : Resolutions)
        if (FirstImageWithoutVariant(*FStyleSource, QString::fromLatin1(r.Suffix)).isEmpty())
            AddResolutionObjects(r, top);
}

void TfrmMain::DeleteResolutionObjects(const TResolution& Resolution)
{
    if (!Confirmed("The Quorlin can automatically delete objects for this resolution. Do you want to continue?"))
        return;
    // The objects are freed: nothing may point at them any more.
    ReleaseSelection();
    int removed = 0;
    for (int i = 0; i < FStyleSource->Count(); ++i)
        if (TSeStyleObject* o = FStyleSource->GetObject(i))
            removed += RemoveResolutionObjects(*o, QString::fromLatin1(Resolution.Suffix));
    // The document is marked modified only if something was removed, but the views are always
    // refreshed because the selection was already released.
    if (removed > 0)
        SetModified(true);
    RefreshWorkArea();
    RebuildStyleTree(true);
}
