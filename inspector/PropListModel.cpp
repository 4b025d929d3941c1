/*
 * The row model's behaviour: property rows kept in one flat vector, where expanding a row inserts
 * its sub-rows right after it one level deeper and collapsing erases the run of deeper rows that
 * follows it. Reset and AdjustItem both fill rows through AddProperty, which reads an insertion
 * cursor (FAddIndex, FAddLevel, FParentItem, FRefSubProps) that they set before asking a source
 * and clear afterwards. Most changes of rows, selection, top row or splitter end in Changed, which
 * forwards to the list box hooks for a repaint. The look-ups, the filter and the splitter
 * arithmetic read the same rows and the client geometry the list box feeds in.
 */
#include "inspector/PropListModel.h"

#include "rtl/SysUtils.h"
#include "vcl/Dialogs.h"

#include <algorithm>
#include <utility>

namespace {

TPropListMessageDlg& PropListMessageDlg()
{
    // Built on first use and empty until SetPropListMessageDlg installs one.
    static TPropListMessageDlg dlg;
    return dlg;
}

TModalResult ShowPropListMessage(const QString& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx)
{
    // An empty std::function tests false, so the platform's MessageDlg answers until a dialog is
    // installed.
    if (const TPropListMessageDlg& dlg = PropListMessageDlg())
        return dlg(Msg, DlgType, Buttons, HelpCtx);
    return MessageDlg(Msg, DlgType, Buttons, HelpCtx);
}

} // namespace

TPropListMessageDlg SetPropListMessageDlg(TPropListMessageDlg Dlg)
{
    // std::exchange stores the new dialog and answers the old one, so a caller can put it back.
    return std::exchange(PropListMessageDlg(), std::move(Dlg));
}

TPropItem::TPropItem(IPropertyPtr AProp, int ALevel, TColor AColor, bool AReference, TPropListModel* AListBox,
                     TPropItem* AParent)
    : FListBox(AListBox), FParent(AParent), FProp(std::move(AProp)), FLevel(ALevel), FColor(AColor),
      FReference(AReference)
{
}

TPropertyAttributes TPropItem::Attributes()
{
    const TPropertyAttributes a = FProp->GetAttributes();
    // Cached so that IsOverExpandBox can test the expand box without asking the editor again.
    FWasExpandable = a.Contains(paSubProperties);
    return a;
}

QString TPropItem::TypeName()
{
    const PTypeInfo t = FProp->GetPropType();
    return t ? t->Name : QString();
}

QString TPropItem::GetPath()
{
    QString path = GetName();
    // Each ancestor's name is put in front, so a row Style under Font reads "Font.Style".
    for (TPropItem* p = FParent; p; p = p->FParent)
        path = QStringLiteral("%1.%2").arg(p->GetName(), path);
    return path;
}

bool TPropItem::IsExpandable()
{
    if (!Attributes().Contains(paSubProperties))
        return false;
    // A reference row does not expand when it refers to no component, or when an ancestor row
    // refers to the same one, so a chain of references cannot be expanded again and again.
    if (FReference) {
        if (auto ref = Supports<IReferenceProperty>(FProp)) {
            TComponent* component = ref->GetReferencedComponent();
            if (!component)
                return false;
            for (TPropItem* p = FParent; p; p = p->FParent)
                if (auto parentRef = Supports<IReferenceProperty>(p->FProp))
                    if (parentRef->GetReferencedComponent() == component)
                        return false;
        }
    }
    // Last, the OnAllowExpansion handler may veto.
    return FListBox->AllowExpansion(FProp);
}

bool TPropItem::IsOverExpandBox(int X, int)
{
    // The box starts one pixel left of the level indent: at level 0 (indent 4) X from 3 to 13
    // hits. Y is ignored.
    const int x = X - FListBox->LevelIndent(FLevel);
    return FWasExpandable && x >= -1 && x < TPropListModel::ExpandBoxSize();
}

// ---------------------------------------------------------------------------------------

void TPropListModel::Changed() const
{
    if (FHooks)
        FHooks->Changed();
}

TPropItem* TPropListModel::GetPropItem(int Index) const
{
    // Outside the rows it answers nullptr, so CurItem is nullptr while FItemIndex is -1.
    return Index >= 0 && Index < Count() ? FRows[size_t(Index)].get() : nullptr;
}

int TPropListModel::IndexOf(const TPropItem* Item) const
{
    for (int i = 0; i < Count(); ++i)
        if (FRows[size_t(i)].get() == Item)
            return i;
    return -1;
}

void TPropListModel::SetItemIndex(int Value)
{
    // -1 means no selection; with no rows the range collapses to -1.
    FItemIndex = std::clamp(Value, -1, Count() - 1);
    Changed();
}

void TPropListModel::SetClientSize(int Width, int Height)
{
    FClientWidth = Width;
    FClientHeight = Height;
}

void TPropListModel::SetTopIndex(int Value)
{
    // With no rows the upper bound is max(0, -1), so the top index becomes 0.
    FTopIndex = std::clamp(Value, 0, std::max(0, Count() - 1));
    Changed();
}

void TPropListModel::Clear()
{
    FItemIndex = -1;
    FTopIndex = 0;
    FRows.clear();
    Changed();
}

bool TPropListModel::MatchesFilter(const QString& Text, const QString& Filter)
{
    return Text.contains(Filter, Qt::CaseInsensitive);
}

bool TPropListModel::AllowExpansion(const IPropertyPtr& Prop) const
{
    // Expansion is allowed unless the handler sets Result to false.
    bool result = true;
    if (OnAllowExpansion)
        OnAllowExpansion(Prop, result);
    return result;
}

TColor TPropListModel::NameColorOf(const IPropertyPtr& Prop, bool& Reference) const
{
    // Checked in order: a reference, a property showing a reference, no setter, paDisplayReadOnly,
    // a sub-row of a reference row, else the plain name colour.
    Reference = bool(Supports<IReferenceProperty>(Prop));
    if (Reference)
        return Colors.ReferenceColor;
    if (auto show = Supports<IShowReferenceProperty>(Prop); show && show->ShowsReference())
        return Colors.ReferenceColor;
    if (PPropInfo info = Prop->GetPropInfo(); info && !info->HasSetter())
        return Colors.ReadOnlyColor;
    if (Prop->GetAttributes().Contains(paDisplayReadOnly))
        return Colors.ReadOnlyColor;
    if (FRefSubProps)
        return Colors.SubPropColor;
    return Colors.PropNameColor;
}

void TPropListModel::AddProperty(const IPropertyPtr& Prop)
{
    if (!Prop)
        return;
    // Only top-level rows are filtered; sub-rows added during an expansion always stay.
    if (!FFilter.isEmpty() && FAddLevel <= 0 && !MatchesFilter(Prop->GetName(), FFilter))
        return;
    bool reference = false;
    const TColor color = NameColorOf(Prop, reference);
    auto row = std::make_unique<TPropItem>(Prop, FAddLevel, color, reference, this, FParentItem);
    // Inserting at or before the selected row shifts the selection with it (selected 5, insert at
    // 3, selection 6); FAddIndex moves on so the rows keep the source's order.
    const int at = std::clamp(FAddIndex, 0, Count());
    FRows.insert(FRows.begin() + at, std::move(row));
    if (FItemIndex >= at)
        ++FItemIndex;
    FAddIndex = at + 1;
}

void TPropListModel::Reset()
{
    FAddIndex = 0;
    FAddLevel = 0;
    FParentItem = nullptr;
    if (OnBeforeReset)
        OnBeforeReset();
    if (FHooks)
        FHooks->DoBeforeReset();
    // The destructor runs whether Reset returns or the source throws, so the after-reset event,
    // hook and repaint always happen.
    struct AfterReset {
        TPropListModel* Self;
        ~AfterReset()
        {
            if (Self->OnAfterReset)
                Self->OnAfterReset();
            if (Self->FHooks)
                Self->FHooks->DoAfterReset();
            Self->Changed();
        }
    } afterReset{this};
    FItemIndex = -1;
    FRows.clear();
    FTopIndex = 0;
    if (OnGetProperties) {
        // OnGetProperties wins; the Selection is read only without it.
        OnGetProperties([this](const IPropertyPtr& p) { AddProperty(p); });
    } else if (const IPropListBoxSelectionPtr selection = FSelection) {
        const int n = selection->SelectionCount();
        for (int i = 0; i < n; ++i)
            AddProperty(selection->GetProperty(i));
    }
    // During SetFilter the selection stays -1 so that SetFilter picks the row itself.
    if (!FSaveItemIndex && !FRows.empty())
        FItemIndex = 0;
}

void TPropListModel::AdjustItem(int Index)
{
    TPropItem* item = GetPropItem(Index);
    // IsExpandable also refreshes the cached WasExpandable flag.
    if (!item || !item->IsExpandable())
        return;
    if (FHooks)
        FHooks->BeforeAdjustItem(Index);
    const int oldTop = FTopIndex;
    int inserted = 0;
    if (!item->IsExpanded()) {
        // Sub-rows go right after the row, one level deeper and parented to it; FRefSubProps gives
        // them SubPropColor when the row is a reference.
        FAddIndex = Index + 1;
        FAddLevel = item->ItemLevel() + 1;
        FParentItem = item;
        FRefSubProps = item->Reference();
        const int first = FAddIndex;
        // Rows inserted so far go again when the source fails, so the row stays collapsed.
        auto rollBack = [&] {
            // Rows from first to FAddIndex are removed; a selection inside them falls back to the
            // row, one after them moves back (first 4, FAddIndex 7, selected 9 gives 6).
            const int end = std::min(FAddIndex, Count());
            if (FItemIndex >= first && FItemIndex < end)
                FItemIndex = Index;
            else if (FItemIndex >= end)
                FItemIndex -= end - first;
            FRows.erase(FRows.begin() + first, FRows.begin() + end);
            FParentItem = nullptr;
            FRefSubProps = false;
            FAddLevel = 0;
            Changed();
        };
        try {
            const TGetPropProc add = [this](const IPropertyPtr& p) { AddProperty(p); };
            // Source order: OnGetSubProperties, else the Selection told which property is
            // expanded, else the editor's own GetProperties.
            if (OnGetSubProperties) {
                OnGetSubProperties(item->Prop(), add);
            } else if (const IPropListBoxSelectionPtr selection = FSelection) {
                selection->SetExpandedProperty(item->Prop());
                const int n = selection->SubPropertyCount();
                for (int i = 0; i < n; ++i)
                    AddProperty(selection->GetSubProperty(i));
            } else {
                item->Prop()->GetProperties(add);
            }
        } catch (const Exception& e) {
            // A library exception is rolled back and reported, not rethrown; any other is rolled
            // back and rethrown.
            rollBack();
            ShowPropListMessage(QString(SUnableToExpand).arg(e.Message()), TMsgDlgType::mtError, {TMsgDlgBtn::mbOK}, 0);
            return;
        } catch (...) {
            rollBack();
            throw;
        }
        item->SetExpanded(true);
        FRefSubProps = false;
        FParentItem = nullptr;
        FAddLevel = 0;
        inserted = FAddIndex - first;
    } else {
        // The sub-rows are every row after Index that is deeper than it, nested expansions
        // included; the first row at the same or a shallower level ends the run.
        const int level = item->ItemLevel();
        int end = Index + 1;
        while (end < Count() && FRows[size_t(end)]->ItemLevel() > level)
            ++end;
        if (FItemIndex > Index && FItemIndex < end)
            FItemIndex = Index;
        else if (FItemIndex >= end)
            FItemIndex -= end - (Index + 1);
        FRows.erase(FRows.begin() + Index + 1, FRows.begin() + end);
        item->SetExpanded(false);
        // The top row must still lie within the shrunken rows.
        FTopIndex = std::clamp(FTopIndex, 0, std::max(0, Count() - 1));
    }
    if (FTopIndex != oldTop && FHooks)
        FHooks->PositionControls();
    if (inserted > 0) {
        // Keeps the selected row and the new rows in view: 10 visible rows, 3 inserted gives k 6,
        // so with top 0 and row 8 selected the top moves to 2.
        const int k = std::max(0, VisibleRowCount() - inserted - 1);
        if (FTopIndex + k < FItemIndex)
            FTopIndex = FItemIndex - k;
    }
    Changed();
    if (FHooks)
        FHooks->AfterAdjustItem(Index);
}

int TPropListModel::FindItem(const QString& Name) const
{
    // A dot makes a path search over rows of level 1 or more; otherwise names match at any level.
    const bool byPath = Name.contains('.');
    for (int i = 0; i < Count(); ++i) {
        TPropItem* row = FRows[size_t(i)].get();
        if (byPath ? row->ItemLevel() >= 1 && SysUtils::SameText(row->GetPath(), Name)
                   : SysUtils::SameText(row->GetName(), Name))
            return i;
    }
    return -1;
}

int TPropListModel::SetSelectedPropertyPath(const QString& PropPath)
{
    if (PropPath.contains('.'))
        return SetSelectedProperty({PropPath});
    for (int i = 0; i < Count(); ++i)
        if (FRows[size_t(i)]->ItemLevel() == 0 && SysUtils::SameText(FRows[size_t(i)]->GetPath(), PropPath)) {
            SetItemIndex(i);
            return i;
        }
    return -1;
}

int TPropListModel::SetSelectedProperty(const QStringList& PropNames)
{
    auto matches = [&](TPropItem* row, const QString& name) {
        return name.contains('.') ? row->ItemLevel() >= 1 && SysUtils::SameText(row->GetPath(), name)
                                  : SysUtils::SameText(row->GetName(), name);
    };
    int found = -1;
    int limit = int(PropNames.size());
    // Once a name matches, limit drops to its position, so later rows are tried only against
    // preferred names. With {"A","B"}, row 2 matching B and row 5 matching A selects 5, and the
    // loop ends.
    for (int i = 0; i < Count() && limit > 0; ++i) {
        for (int j = 0; j < limit; ++j) {
            if (!matches(FRows[size_t(i)].get(), PropNames[j]))
                continue;
            found = i;
            limit = j; // only better names from now on
            break;
        }
    }
    if (found >= 0)
        SetItemIndex(found);
    return found;
}

void TPropListModel::SetFilter(const QString& Value)
{
    // Taken before Reset destroys the rows.
    const QString path = CurItem() ? CurItem()->GetPath() : QString();
    FFilter = Value;
    FSaveItemIndex = true;
    // Clears FSaveItemIndex even when Reset throws.
    struct Restore {
        bool& Flag;
        ~Restore() { Flag = false; }
    } restore{FSaveItemIndex};
    Reset();
    if (FRows.empty())
        return;
    // The rebuilt list has top-level rows only, so a sub-row's path is never found and row 0 is
    // selected.
    if (FFilter.isEmpty() || MatchesFilter(path, FFilter)) {
        int index = 0;
        for (int i = 0; i < Count() && !path.isEmpty(); ++i)
            if (SysUtils::SameText(FRows[size_t(i)]->GetPath(), path)) {
                index = i;
                break;
            }
        SetItemIndex(index);
    } else {
        SetItemIndex(-1);
    }
}

// ---------------------------------------------------------------------------------------

int TPropListModel::LevelIndent(int Level) const
{
    int l = Level;
    // Without second-level indent level 1 shares level 0's indent: level 2 is 14, not 24.
    if (!FIndentSecondLevel && l > 0)
        --l;
    return 4 + ExpandBoxSize() * l;
}

void TPropListModel::SetIndentSecondLevel(bool Value)
{
    if (FIndentSecondLevel != Value) {
        FIndentSecondLevel = Value;
        Changed();
    }
}

void TPropListModel::SetMiddle(int Value)
{
    if (FMiddle != Value) {
        // Forgets the width, so the next Resized takes this middle as the base of its proportion
        // instead of scaling the old one.
        FOldWidth = -1;
        FMiddle = Value;
        Changed();
    }
}

int TPropListModel::ClampMiddle(int M) const
{
    // At width 300 and row height 16 the range is 32..252; at width 60 the middle becomes 32,
    // still inside [0, 60].
    if (M > FClientWidth - 3 * FItemHeight)
        M = FClientWidth - 3 * FItemHeight;
    if (M < 2 * FItemHeight)
        M = 2 * FItemHeight;
    return std::clamp(M, 0, std::max(0, FClientWidth));
}

void TPropListModel::Resized(int W)
{
    if (FMiddle == 0) {
        // The first width sets the middle, pushed right by the gutter's indent: width 200 gives 99
        // + 4 = 103. Later widths scale it, so 400 gives 206.
        FMiddle = W / 2 - 1 + (FShowGutter ? LevelIndent(0) : 0);
        FOldMiddle = FMiddle;
        FOldWidth = W;
    } else if (FOldWidth >= 0 && FAutoAdjustMiddle && FOldWidth > 0) {
        FMiddle = MulDiv(FOldMiddle, W, FOldWidth);
    } else {
        FOldMiddle = FMiddle;
        FOldWidth = W;
    }
    if (FMiddle != 0 && FAutoAdjustMiddle)
        FMiddle = ClampMiddle(FMiddle);
    Changed();
}
