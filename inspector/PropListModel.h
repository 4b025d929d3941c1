// The rows of the property list box without a window: a tree of property rows kept as a flat
// list (expanding a row inserts its sub-rows below it), the selected and top rows, the filter,
// the look-ups by name and path, the level indents and the splitter arithmetic. The list box
// (PropBox.h) paints these rows and feeds them the geometry of its viewport.
#pragma once

#include "graphics/Colors.h"
#include "graphics/Font.h"
#include "inspector/DesignIntf.h"
#include "vcl/Dialogs.h"

#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class TPropListModel;

// One row: a property editor and its nesting level.
class TPropItem {
public:
    // Parent: the row whose expansion produced this one (nil at the top level; not owned, and
    // removed before its sub-rows are).
    TPropItem(IPropertyPtr AProp, int ALevel, TColor AColor, bool AReference, TPropListModel* AListBox,
              TPropItem* AParent);

    // The editor's attributes; refreshes WasExpandable.
    TPropertyAttributes Attributes();
    bool AutoFill() { return FProp->AutoFill(); }
    const IPropertyPtr& Prop() const { return FProp; }
    bool Dirty() const { return FDirty; }
    void SetDirty(bool Value) { FDirty = Value; }
    // The name of the editor's property type; empty without one.
    QString TypeName();
    QString GetName() { return FProp->GetName(); }
    // The names from the top-level ancestor down to this row, joined by ".".
    QString GetPath();
    QString GetValue() { return FProp->GetValue(); }
    bool IsExpanded() const { return FExpanded; }
    void SetExpanded(bool Value) { FExpanded = Value; }
    // Has sub-properties, the list allows expanding it, and it does not refer back to a
    // component that an ancestor row refers to.
    bool IsExpandable();
    bool WasExpandable() const { return FWasExpandable; }
    int ItemLevel() const { return FLevel; }
    TColor Color() const { return FColor; }
    bool Reference() const { return FReference; }
    TPropListModel* ListBox() const { return FListBox; }
    TPropItem* Parent() const { return FParent; }
    void Revert() { FProp->Revert(); }
    // X lies over the expand box of a row that was expandable at its last attribute query.
    bool IsOverExpandBox(int X, int Y);

private:
    TPropListModel* FListBox;
    TPropItem* FParent;
    IPropertyPtr FProp;
    int FLevel;
    bool FExpanded = false;
    bool FWasExpandable = false;
    bool FDirty = false;
    TColor FColor;
    bool FReference;
};

// The colours and flags of the list box, with their defaults.
struct TPropListColors {
    TColor HighlightColor = clHighlight;
    TColor HighlightFontColor = clHighlightText;
    TColor GutterColor = clActiveBorder;
    TColor GutterEdgeColor = clHighlight;
    TColor BackgroundColor = clWindow;
    TColor PropValueColor = clNavy;
    TColor PropNameColor = clBtnText;
    TColor EditBackgroundColor = clWindow;
    TColor EditValueColor = clWindowText;
    TColor CategoryColor = 0x800080; // kept; nothing draws categories
    TColor ReferenceColor = 0x000080;
    TColor SubPropColor = 0x008000;
    TColor ReadOnlyColor = clBtnText;
    TColor NonDefaultColor = clNavy;
    TFontStyles NonDefaultFontStyle = fsBold;
};

// What a list box does around changes of the rows; every hook is optional.
class TPropListHooks {
public:
    virtual ~TPropListHooks() = default;
    virtual void DoBeforeReset() {}
    virtual void DoAfterReset() {}
    virtual void BeforeAdjustItem(int /*Index*/) {}
    virtual void AfterAdjustItem(int /*Index*/) {}
    // Expanding or collapsing moved the top row.
    virtual void PositionControls() {}
    // Rows, selection, top row or splitter changed: repaint.
    virtual void Changed() {}
};

using TAllowExpansionEvent = std::function<void(const IPropertyPtr& Prop, bool& Result)>;
using TGetPropertiesEvent = std::function<void(const TGetPropProc& GetPropProc)>;
using TGetSubPropertiesEvent = std::function<void(const IPropertyPtr& Prop, const TGetPropProc& GetPropProc)>;
using TPropListNotifyEvent = std::function<void()>;

// The text of a failed expansion.
inline const char* const SUnableToExpand = "Unable to expand: %1";

// The message dialog the rows report errors with ("Unable to expand"): the environment's
// dialogs service once the desktop layer installed it (it hides the wait dialog and releases
// the drawing lock around the dialog), else the platform's message dialog. Answers the one
// installed before.
using TPropListMessageDlg = std::function<TModalResult(const QString& Msg, TMsgDlgType DlgType,
                                                       TMsgDlgButtons Buttons, int HelpCtx)>;
TPropListMessageDlg SetPropListMessageDlg(TPropListMessageDlg Dlg);

// A source of rows for a list box without OnGetProperties: the top-level properties, and the
// sub-properties of the one property it is told to list (SetExpandedProperty; nil resets it).
class IPropListBoxSelection : public virtual IInterface {
public:
    virtual int SelectionCount() = 0;
    virtual IPropertyPtr GetExpandedProperty() = 0;
    virtual IPropertyPtr GetSubProperty(int Index) = 0;
    virtual int SubPropertyCount() = 0;
    virtual IPropertyPtr GetProperty(int Index) = 0;
    virtual void SetExpandedProperty(const IPropertyPtr& Prop) = 0;
};
using IPropListBoxSelectionPtr = std::shared_ptr<IPropListBoxSelection>;

class TPropListModel {
public:
    explicit TPropListModel(TPropListHooks* Hooks = nullptr) : FHooks(Hooks) {}
    TPropListModel(const TPropListModel&) = delete;
    TPropListModel& operator=(const TPropListModel&) = delete;

    // ----- rows
    int Count() const { return int(FRows.size()); }
    // Nil outside [0, Count).
    TPropItem* GetPropItem(int Index) const;
    int IndexOf(const TPropItem* Item) const;
    int ItemIndex() const { return FItemIndex; }
    // Clamped to [-1, Count - 1].
    void SetItemIndex(int Value);
    // The selected row; nil unless Populated.
    TPropItem* CurItem() const { return GetPropItem(FItemIndex); }
    bool Populated() const { return !FRows.empty() && FItemIndex >= 0; }

    // Rebuilds every row from OnGetProperties (else from the Selection); row 0 is selected
    // unless a filter change re-selects. DoAfterReset runs also when the source raises (the
    // error propagates).
    void Reset();
    // Removes every row and the selection.
    void Clear();
    // Expands a collapsed expandable row, collapses an expanded one. A failing expansion shows
    // "Unable to expand: %s" once and removes the rows it had inserted, so the row stays
    // collapsed and expanding again never repeats rows.
    void AdjustItem(int Index);
    // The callback handed to the property sources.
    void AddProperty(const IPropertyPtr& Prop);

    // The first row named Name (case ignored); a Name with "." matches the path of a row of
    // level 1 or more instead. -1 when none.
    int FindItem(const QString& Name) const;
    // Selects the first top-level row whose path equals PropPath (a path with "." goes to
    // SetSelectedProperty); answers its index or -1.
    int SetSelectedPropertyPath(const QString& PropPath);
    // The first name is preferred, later ones are fall-backs; answers the selected index or -1.
    int SetSelectedProperty(const QStringList& PropNames);

    // Top-level rows whose name contains the filter (case ignored) stay; sub-rows are never
    // filtered. The selected row is kept when it survives.
    const QString& Filter() const { return FFilter; }
    void SetFilter(const QString& Value);
    // The one comparison of filter and names.
    static bool MatchesFilter(const QString& Text, const QString& Filter);

    // ----- geometry, fed by the list box
    int ItemHeight() const { return FItemHeight; }
    void SetItemHeight(int Value) { FItemHeight = std::max(1, Value); }
    int ClientWidth() const { return FClientWidth; }
    int ClientHeight() const { return FClientHeight; }
    void SetClientSize(int Width, int Height);
    int TopIndex() const { return FTopIndex; }
    // Clamped to the rows.
    void SetTopIndex(int Value);
    // Rows that fit in the client height (at least 1).
    int VisibleRowCount() const { return std::max(1, FClientHeight / FItemHeight); }

    // ----- indents and splitter
    static constexpr int ExpandBoxSize() { return 10; }
    int LevelIndent(int Level) const;
    bool IndentSecondLevel() const { return FIndentSecondLevel; }
    void SetIndentSecondLevel(bool Value);
    bool ShowGutter() const { return FShowGutter; }
    void SetShowGutter(bool Value) { FShowGutter = Value; }
    bool AutoAdjustMiddle() const { return FAutoAdjustMiddle; }
    void SetAutoAdjustMiddle(bool Value) { FAutoAdjustMiddle = Value; }
    int Middle() const { return FMiddle; }
    void SetMiddle(int Value);
    // Within [2 x ItemHeight, ClientWidth - 3 x ItemHeight] (the lower bound wins), and never
    // beyond [0, ClientWidth], so neither column gets a negative width.
    int ClampMiddle(int M) const;
    // A new usable width W: the first sets the splitter to the middle (plus the gutter), later
    // ones keep its proportion.
    void Resized(int W);
    int ValuesIndent() const { return 8; }

    TPropListColors Colors;

    // The second source of rows, asked when OnGetProperties is not assigned: its properties
    // at the top level, and for an expansion (without OnGetSubProperties) the sub-properties
    // it lists once told which property is expanded. Setting it does not rebuild.
    const IPropListBoxSelectionPtr& Selection() const { return FSelection; }
    void SetSelection(IPropListBoxSelectionPtr Value) { FSelection = std::move(Value); }

    TAllowExpansionEvent OnAllowExpansion;
    TGetPropertiesEvent OnGetProperties;
    TGetSubPropertiesEvent OnGetSubProperties;
    TPropListNotifyEvent OnBeforeReset;
    TPropListNotifyEvent OnAfterReset;

    bool AllowExpansion(const IPropertyPtr& Prop) const;
    // The name colour a row added now gets; Reference tells whether it refers to a component.
    TColor NameColorOf(const IPropertyPtr& Prop, bool& Reference) const;

private:
    void Changed() const;

    TPropListHooks* FHooks;
    IPropListBoxSelectionPtr FSelection;
    std::vector<std::unique_ptr<TPropItem>> FRows;
    int FItemIndex = -1;
    int FTopIndex = 0;
    int FItemHeight = 16;
    int FClientWidth = 0;
    int FClientHeight = 0;
    int FMiddle = 0;
    int FOldWidth = -1;
    int FOldMiddle = 0;
    bool FShowGutter = true;
    bool FIndentSecondLevel = true;
    bool FAutoAdjustMiddle = true;
    QString FFilter;
    bool FSaveItemIndex = false;
    // The insertion cursor while rows are added.
    int FAddIndex = 0;
    int FAddLevel = 0;
    TPropItem* FParentItem = nullptr;
    bool FRefSubProps = false;
};
