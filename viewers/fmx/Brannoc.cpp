/*
 * Builds a demo form that shows one control of each styled kind under a loaded style, page by page
 * in a tab control, and starts it from the command line. StartBrannoc parses the arguments, loads
 * the named style file, and may delete that file afterwards; it then builds TBrannocFrm and
 * applies the viewer scale. The constructor fills each page and then calls FitCaptions, which
 * widens captioned speed buttons and lays the tool bars and segment buttons out again.
 * LeastClientSize measures how small the client may get while keeping the tab strip and grips
 * visible, and PageLookups lists the style lookups one page uses.
 */
#include "viewers/fmx/Brannoc.h"

#include "fmx/runtime/PopupForm.h"
#include "fmx/runtime/StepEdit.h"
#include "rtl/SysUtils.h"
#include "vcl/ExitAfterFirstFrame.h"
#include "viewers/fmx/ViewerStartup.h"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QTime>
#include <algorithm>
#include <cmath>
#include <set>

BrannocOptions ParseBrannocCommandLine(const QStringList& arguments)
{
    // Arguments are counted from 1. Any position past the end gives an empty string, so missing
    // arguments compare unequal to every token. For example, with {"a.vsf"}, arg(2) and arg(3) are
    // both empty.
    auto arg = [&](int n) { return n <= arguments.size() ? arguments[n - 1] : QString(); };
    BrannocOptions o;
    // With no arguments, the default options are returned unchanged.
    o.HasArguments = !arguments.isEmpty();
    if (!o.HasArguments)
        return o;
    o.StyleFileName = arg(1);
    // The delete token is honoured in either the second or the third position, so it may come
    // before or after a scale token.
    o.DeleteFile = arg(2) == QLatin1String("@@deletetempfile") || arg(3) == QLatin1String("@@deletetempfile");
    // Tested from the largest scale down, each hit overwriting the last: the smaller wins.
    for (const char* token : {"@@30", "@@20", "@@15"})
        for (int n : {2, 3})
            if (arg(n) == QLatin1String(token))
                o.ViewerScale = ScaleOfToken(arg(n));
    return o;
}

// Fills one cell on request: column 0 text, column 1 a check, column 2 a progress value, column 3
// a popup choice. Row 5, for example, gives "Text 5", true, 5.0 and "item 2".
void Grid1GetValue(int Col, int Row, QVariant& Value)
{
    static const QStringList popupItems = {"item 1", "item 2", "item 3", "item 4"};
    switch (Col) {
    case 0: Value = QString("Text %1").arg(Row); break;
    // Only odd rows are checked. For a negative odd row, Row % 2 is -1, so the cell stays
    // unchecked.
    case 1: Value = Row % 2 == 1; break;
    case 2: Value = double(Row); break;
    // Adding 4 before the second modulo keeps the index in 0..3 for negative rows too. Row -1
    // gives (-1 + 4) % 4 = 3, which is "item 4".
    case 3: Value = popupItems[((Row % 4) + 4) % 4]; break;
    // Any other column leaves Value as the caller passed it.
    default: break;
    }
}

namespace {

// The caption of an icon button whose style the loaded style lacks: its lookup's name
// ('stoptoolbutton' -> "Stop"), so that the speed button standing in is never an empty box.
QString StandInCaption(const QString& lookup)
{
    const TStyleBook* active = TStyleManager::ActiveStyle();
    const TStyleBook* look = active ? active : TStyleManager::DefaultStyle();
    if (lookup.isEmpty() || !look || look->Find(lookup))
        return {};
    // indexOf gives -1 when "toolbutton" is absent, and left(-1) returns the whole string. So
    // "deleteitembutton" passes through whole to the next step.
    QString name = lookup.left(lookup.indexOf(QLatin1String("toolbutton")));
    // Lookups without "toolbutton" lose a trailing "button": "deleteitembutton" becomes
    // "deleteitem", which is then shown as "Deleteitem".
    if (name.endsWith(QLatin1String("button")))
        name.chop(6);
    // Only the first letter is raised, so "arrowdowntoolbuttonborderedright" becomes "Arrowdown".
    return name.isEmpty() ? name : name.left(1).toUpper() + name.mid(1);
}

TSpeedButton* SpeedButton(TFmxControl* parent, const QString& lookup, const QString& text, TAlignLayout align, double width = 44)
{
    auto* b = new TSpeedButton(parent);
    b->SetStyleLookup(lookup);
    b->SetText(text.isEmpty() ? StandInCaption(lookup) : text);
    b->SetSize(width, 44); // widened to its caption once the form is built (FitCaptions)
    b->SetAlign(align);
    return b;
}

TStyledControl* ToolBar(TFmxControl* parent, double y, const QString& lookup = {})
{
    // A generic styled control of class TToolBar, 669 by 44 at x 8. The lookup stays empty unless
    // a caller names one.
    auto* bar = new TStyledControl(QStringLiteral("TToolBar"), parent);
    bar->SetStyleLookup(lookup);
    bar->SetPosition(8, y);
    bar->SetSize(669, 44);
    return bar;
}

// As high as the control's style draws it: the style's own height, else as high as its side
// parts (a touch search box's 36-pixel field); at least Least.
double StyledHeight(TStyledControl& control, double least)
{
    // A style height of zero or less means the style gives none, so the height of the scene's
    // parts is used instead.
    double height = control.StyleSize().height();
    if (height <= 0)
        if (const TSceneNode* scene = control.PrepareScene())
            height = PartsHeight(*scene);
    // Clamped to [least, 100], with least taking priority. A parts height of 36 with least 30
    // gives 36, and no style height and no scene gives least.
    return std::max(least, std::min(height, 100.0));
}

// As StyledHeight, and, where the style looked up is found, as high as its background picture:
// a search edit's bar around its field.
double FramedHeight(TStyledControl& control, double least)
{
    double height = StyledHeight(control, least);
    const TSceneNode* scene = control.PrepareScene();
    const TStyleResource applied = control.AppliedStyle();
    // The background picture counts only when the applied style's name matches the lookup by
    // SameText. An applied style that differs from the one asked for adds nothing.
    if (scene && applied && SysUtils::SameText(applied.Object->StyleName(), control.StyleLookup()))
        if (const TSceneNode* background = scene->FindStyleResource("background"))
            height = std::max(height, std::min(PictureSize(*background, 1).height(), 100.0));
    return height;
}

// A tool bar whose controls do not fit its width in one row puts them in rows as high as the
// bar, in the order they show (those at the left, the one filling the rest, those at the
// right), and grows to hold the rows.
void FlowToolBar(TStyledControl& bar)
{
    struct Entry {
        TFmxControl* Control;
        double Width;
    };
    std::vector<Entry> left, right;
    std::vector<Entry> fill;
    double needed = 0;
    // Only visible controls are collected. Each width includes its left and right margins.
    for (int i = 0; i < bar.ControlCount(); ++i) {
        TFmxControl* c = bar.Control(i);
        if (!c->IsVisible())
            continue;
        const TBoundsF& m = c->Margins();
        double width = c->LogicalBounds().width();
        // A client-aligned text control is stretched to fill whatever room is left, so its caption
        // width is measured instead of its current bounds.
        if (c->Align() == TAlignLayout::Client)
            if (auto* text = dynamic_cast<TTextControl*>(c))
                width = CaptionWidth(*text);
        width += m.Left + m.Right;
        needed += width;
        (c->Align() == TAlignLayout::Right ? right : c->Align() == TAlignLayout::Client ? fill : left).push_back({c, width});
    }
    const double rowHeight = bar.LogicalBounds().height();
    const double barWidth = bar.LogicalBounds().width();
    // When everything fits in one row, or the bar has no height, the bar's own alignment layout is
    // left untouched.
    if (needed <= barWidth || rowHeight <= 0)
        return;
    std::vector<Entry> order = left;
    order.insert(order.end(), fill.begin(), fill.end());
    order.insert(order.end(), right.rbegin(), right.rend()); // the first at the right shows last
    double x = 0, y = 0;
    for (const Entry& e : order) {
        // A new row starts only after something is already in the row, so a control wider than the
        // bar still gets a row to itself. Example: bar width 669 and eleven 60-wide buttons reach
        // x 660; a twelfth would end at 720, so it wraps to y 44.
        if (x > 0 && x + e.Width > barWidth) {
            x = 0;
            y += rowHeight;
        }
        const TBoundsF m = e.Control->Margins();
        // Switching to no alignment stops the bar's alignment from pulling the control back out of
        // the flowed position.
        e.Control->SetAlign(TAlignLayout::None);
        e.Control->SetPosition(x + m.Left, y + m.Top);
        // Each control fills its row's height less its top and bottom margins, and keeps its
        // measured width less its side margins.
        e.Control->SetSize(e.Width - m.Left - m.Right, rowHeight - m.Top - m.Bottom);
        x += e.Width;
    }
    // The bar grows to whole rows: two rows of 44 make it 88 high.
    bar.SetSize(barWidth, y + rowHeight);
}

// Sets both position and size, and returns the control with its own type so that calls can be
// chained on it.
template <class C> C* Place(C* control, double x, double y, double w, double h)
{
    control->SetPosition(x, y);
    control->SetSize(w, h);
    return control;
}

} // namespace

// The pages are built in tab order. FitCaptions must run last, because it reads ToolBars and
// Segments, which BuildToolbars and BuildControls fill.
TBrannocFrm::TBrannocFrm(QWidget* parent) : TFmxForm(parent)
{
    setObjectName("BrannocFrm");
    SetClientSize(694, 490);
    // The form's fill: the style's window background.
    auto* background = new TPanel(this);
    // Contents alignment makes the panel cover the whole form behind the tab control.
    background->SetStyleLookup("backgroundstyle");
    background->SetAlign(TAlignLayout::Contents);
    TabControl1 = new TTabControl(this);
    TabControl1->SetAlign(TAlignLayout::Client);
    TabControl1->SetTabHeight(49);
    TabControl1->SetTabPosition(TTabPosition::Top);
    BuildToolbars(TabControl1->AddTab("Toolbars"));
    BuildEdits(TabControl1->AddTab("Edits"));
    BuildListBoxes(TabControl1->AddTab("ListBox"));
    BuildTreeViews(TabControl1->AddTab("TreeView"));
    BuildGrid(TabControl1->AddTab("Grid"));
    BuildControls(TabControl1->AddTab("Controls"));
    BuildMisc(TabControl1->AddTab("Misc"));
    BuildMultiView(TabControl1->AddTab("MultiView"));
    // The form opens on the Toolbars page.
    TabControl1->SetTabIndex(0);
    FitCaptions();
}

void TBrannocFrm::FitCaptions()
{
    std::vector<TTextControl*> captioned;
    ForEachControl(*this, [&](TFmxControl& c) {
        if (auto* b = dynamic_cast<TSpeedButton*>(&c); b && !b->Text().isEmpty())
            captioned.push_back(b);
    });
    FitCaptionWidths(captioned);
    // Flowing a bar can make it taller, so the bars are stacked again from the first bar's top, 8
    // apart. If the first bar at 8 grows to 88, the second moves from 60 to 104.
    double y = ToolBars[0]->LogicalBounds().top();
    for (TStyledControl* bar : ToolBars) {
        bar->SetPosition(bar->LogicalBounds().left(), y);
        FlowToolBar(*bar);
        y += bar->LogicalBounds().height() + 8;
    }
    // The segment buttons are laid edge to edge again from the first one's left, since fitting may
    // have changed their widths.
    double x = Segments[0]->LogicalBounds().left();
    for (TSpeedButton* b : Segments) {
        b->SetPosition(x, b->LogicalBounds().top());
        x += b->LogicalBounds().width();
    }
}

void TBrannocFrm::BuildToolbars(TTabItem* page)
{
    // The four bars start 52 apart (44 high plus a gap of 8), and FitCaptions later moves them as
    // they grow.
    TStyledControl* bar = ToolBars[0] = ToolBar(page, 8);
    SpeedButton(bar, "backtoolbutton", "Back", TAlignLayout::Left, 70);
    SpeedButton(bar, {}, "SpeedButton", TAlignLayout::Left, 90);
    for (const char* lookup : {"toolbuttonleft", "toolbuttonmiddle", "toolbuttonright"}) {
        TSpeedButton* b = SpeedButton(bar, lookup, "Text", TAlignLayout::Left, 60);
        // The three grouped buttons share group1 and stay pressed, so pressing one releases the
        // others. The middle one starts pressed.
        b->SetMargins(0, 7, 0, 7);
        b->SetStaysPressed(true);
        b->SetGroupName("group1");
        b->SetIsPressed(QLatin1String(lookup) == QLatin1String("toolbuttonmiddle"));
    }
    SpeedButton(bar, "pagecurltoolbutton", {}, TAlignLayout::Right);
    auto* label = new TLabel(bar);
    label->SetStyleLookup("toollabel");
    label->SetText("Toolbar");
    // The client-aligned label takes the room between the left and right buttons, and FlowToolBar
    // puts it between them when rows are needed.
    label->SetAlign(TAlignLayout::Client);

    bar = ToolBars[1] = ToolBar(page, 60, "bottomtoolbar");
    SpeedButton(bar, "deletetoolbutton", "Delete", TAlignLayout::Left, 70);
    SpeedButton(bar, "donetoolbutton", "Done", TAlignLayout::Left, 70);
    SpeedButton(bar, "deleteitembutton", {}, TAlignLayout::Left);
    SpeedButton(bar, "additembutton", {}, TAlignLayout::Left);
    // Of two right-aligned buttons, the first created sits furthest right, which is why
    // FlowToolBar reverses the right-hand list.
    SpeedButton(bar, "arrowdowntoolbuttonborderedright", {}, TAlignLayout::Right);
    SpeedButton(bar, "arrowuptoolbuttonborderedleft", {}, TAlignLayout::Right);

    bar = ToolBars[2] = ToolBar(page, 112);
    for (const char* lookup : {"stoptoolbutton", "priortoolbutton", "nexttoolbutton", "searchtoolbutton", "infotoolbutton",
                               "actiontoolbutton", "refreshtoolbutton", "playtoolbutton", "addtoolbutton", "pausetoolbutton",
                               "forwardtoolbutton", "rewindtoolbutton", "escapetoolbutton", "drawertoolbutton"})
        SpeedButton(bar, lookup, {}, TAlignLayout::Left);

    bar = ToolBars[3] = ToolBar(page, 164);
    for (const char* lookup : {"cameratoolbutton", "composetoolbutton", "arrowdowntoolbutton", "arrowuptoolbutton",
                               "arrowlefttoolbutton", "organizetoolbutton", "bookmarkstoolbutton", "replytoolbutton",
                               "arrowrighttoolbutton", "trashtoolbutton", "detailstoolbutton", "settingstoolbutton"})
        SpeedButton(bar, lookup, {}, TAlignLayout::Left);
}

void TBrannocFrm::BuildEdits(TTabItem* page)
{
    // Edits are 28 high and stacked 40 apart, at x 10.
    auto edit = [&](int row) { return Place(new TEdit(page), 10, 10 + row * 40, 200, 28); };
    TEdit* e = edit(0);
    e->SetText("Text");
    e->AddButton("TClearEditButton");
    edit(1)->AddButton("TClearEditButton");
    e = edit(2);
    e->SetText("Password");
    e->SetPassword(true);
    e->AddButton("TPasswordEditButton");
    edit(3)->AddButton("TEllipsesEditButton");
    edit(4)->AddButton("TSearchEditButton");
    e = edit(5);
    e->SetStyleLookup("searcheditbox");
    e->SetTextPrompt("search");
    e->AddButton("TClearEditButton");
    // Measured after the lookup is set, so that the search style's height and background are the
    // ones read.
    const double searchHeight = FramedHeight(*e, 28);
    // A taller box is raised by half its excess. A height of 36 gives y = 210 + (28 - 36) / 2 =
    // 206.
    e->SetPosition(10, 10 + 5 * 40 + (28 - searchHeight) / 2); // centred on its row
    e->SetSize(200, searchHeight);
    edit(6)->SetTextPrompt("Prompt text");

    auto* popup = Place(new TChoiceBox("TPopupBox", page), 230, 10, 200, 28);
    popup->SetItems({"item1", "item2", "item3", "item4", "item5"});
    popup->SetItemIndex(0);
    auto* combo = Place(new TChoiceBox("TComboBox", page), 230, 50, 200, 28);
    combo->SetItems({"ListBoxItem1", "ListBoxItem2", "ListBoxItem3", "ListBoxItem4", "ListBoxItem5", "ListBoxItem6"});
    combo->SetItemIndex(0);
    auto* comboEdit = Place(new TComboEdit(page), 230, 90, 200, 28);
    comboEdit->SetItems({"item1", "item2", "item3", "item4", "item5", "item6", "item7"});
    comboEdit->SetText("item1");
    // The stepped edits continue the second column at 40-pixel steps from y 130.
    Place(new TSteppedEdit(page, "TNumberBox", TStepKind::Number), 230, 130, 200, 28);
    Place(new TSteppedEdit(page, "TSpinBox", TStepKind::Number), 230, 170, 200, 28)->SetSpinButtons(true);
    Place(new TSteppedEdit(page, "TDateEdit", TStepKind::Date), 230, 210, 200, 28)->SetDate(QDate(2026, 1, 1));
    Place(new TSteppedEdit(page, "TTimeEdit", TStepKind::Time), 230, 250, 200, 28)->SetTime(QTime(12, 0));
    Place(new TMemo(page), 450, 10, 230, 270)->SetText("Memo1");
}

void TBrannocFrm::BuildListBoxes(TTabItem* page)
{
    auto* first = Place(new TListBox(page), 10, 10, 270, 295);
    TTextControl* header = first->AddItem("TListBoxHeader", {});
    auto* headerLabel = new TLabel(header);
    headerLabel->SetStyleLookup("listboxheaderlabel");
    headerLabel->SetText("ListBox Header");
    headerLabel->SetAlign(TAlignLayout::Client);
    // The search edit sits inside the list box at its top, at least 30 high or as high as its
    // style draws it.
    auto* search = new TEdit(first, "TSearchBox");
    search->SetSize(0, StyledHeight(*search, 30));
    search->SetAlign(TAlignLayout::Top);
    // Each change of the search text filters the list's items by that text.
    search->OnChange = [first, search] { first->FilterItems(search->Text()); };
    first->AddItem("TListBoxGroupHeader", "Group 1");
    first->AddItem("TListBoxItem", "No detail", "listboxitemnodetail")->SetAccessory(TListBoxItemAccessory::More);
    TListBoxItem* item = first->AddItem("TListBoxItem", "Bottom detail", "listboxitembottomdetail");
    item->SetPartText("detail", "Detail");
    // The Go button is right-aligned inside the item with margins, so it stays at the item's right
    // edge whatever the item's width.
    auto* button = new TButton(item, "TSpeedButton");
    button->SetStyleLookup("listitembutton");
    button->SetText("Go");
    button->SetSize(40, 0);
    button->SetMargins(2, 4, 4, 4);
    button->SetAlign(TAlignLayout::Right);
    first->AddItem("TListBoxGroupHeader", "Group 2");
    first->AddItem("TListBoxItem", "Right detail", "listboxitemrightdetail")->SetPartText("detail", "Detail");
    item = first->AddItem("TListBoxItem", "Left detail", "listboxitemleftdetail");
    item->SetPartText("detail", "Detail");
    item->SetAccessory(TListBoxItemAccessory::Detail);
    item = first->AddItem("TListBoxItem", "Delete", "listboxitemnodetail");
    button = new TButton(item, "TSpeedButton");
    button->SetStyleLookup("listitemdeletebutton");
    button->SetText("Delete");
    button->SetSize(60, 0);
    button->SetMargins(2, 4, 4, 4);
    button->SetAlign(TAlignLayout::Right);
    first->AddItem("TListBoxItem", "Checked", "listboxitemnodetail")->SetAccessory(TListBoxItemAccessory::Checkmark);
    // Over the list box's bottom right corner rather than in it, so that neither the list's
    // clipping nor its scroll bar ever hides it.
    auto* grip = Place(new TSizeGrip(page), 264, 289, 16, 16);
    // The grip's place, 264 by 289, is 10 + 270 - 16 and 10 + 295 - 16. That puts it exactly at
    // the corner of the first list box, which it resizes.
    grip->SetSized(first);

    auto* second = Place(new TListBox(page), 300, 10, 270, 295);
    // The grouped list keeps its place beside the first as that one is sized, within the page.
    grip->SetBeside(second);
    second->SetStyleLookup("transparentlistboxstyle");
    second->SetGroupingKind(TListGroupingKind::Grouped);
    header = second->AddItem("TListBoxHeader", {});
    auto* toolLabel = new TLabel(header);
    toolLabel->SetStyleLookup("toollabel");
    toolLabel->SetText("Grouped");
    toolLabel->SetAlign(TAlignLayout::Client);
    second->AddItem("TListBoxGroupHeader", "Group A");
    second->AddItem("TListBoxItem", "No detail", "listboxitemnodetail");
    second->AddItem("TListBoxItem", "Bottom detail", "listboxitembottomdetail")->SetPartText("detail", "Detail");
    second->AddItem("TListBoxGroupHeader", "Group B");
    second->AddItem("TListBoxItem", "Right detail", "listboxitemrightdetail")->SetPartText("detail", "Detail");
    second->AddItem("TListBoxItem", "Left detail", "listboxitemleftdetail")->SetPartText("detail", "Detail");
    // An item with no text of its own shows two labels instead, a fixed 100-wide one on the left
    // and a filling one beside it.
    item = second->AddItem("TListBoxItem", {}, "listboxitemnodetail");
    auto* itemLabel = new TLabel(item);
    itemLabel->SetStyleLookup("listboxitemlabel");
    itemLabel->SetText("Label");
    itemLabel->SetSize(100, 0);
    itemLabel->SetMargins(6, 0, 0, 0);
    itemLabel->SetAlign(TAlignLayout::Left);
    auto* detailLabel = new TLabel(item);
    detailLabel->SetStyleLookup("listboxitemdetaillabel");
    detailLabel->SetText("Detail label");
    detailLabel->SetAlign(TAlignLayout::Client);
    item = second->AddItem("TListBoxItem", "Switch", "listboxitemnodetail");
    auto* itemSwitch = new TSwitch(item);
    itemSwitch->SetSize(60, 0);
    itemSwitch->SetMargins(0, 4, 6, 4);
    itemSwitch->SetAlign(TAlignLayout::Right);
    // The footer is given the group header's lookup, so it is drawn like a group header.
    second->AddItem("TListBoxGroupFooter", "Footer", "listboxgroupheader");
    second->AddItem("TListBoxItem", "Last item", "listboxitemnodetail");
}

void TBrannocFrm::BuildTreeViews(TTabItem* page)
{
    for (int t = 0; t < 2; ++t) {
        // Two trees, 340 apart. Only the first shows check boxes and alternating row backgrounds.
        auto* tree = Place(new TTreeView(page), 10 + t * 340, 10, 330, 420);
        tree->SetItemHeight(30);
        tree->SetShowCheckboxes(t == 0);
        tree->SetAlternatingRowBackground(t == 0);
        // Two top items, each with two children, each with two; the first five of those hold
        // two items each, of which the last five are hidden (their parents are collapsed).
        int deepest = 0;
        for (int a = 0; a < 2; ++a) {
            const int top = tree->AddItem(QString("Item %1").arg(a + 1));
            for (int b = 0; b < 2; ++b) {
                const int mid = tree->AddItem(QString("Item %1.%2").arg(a + 1).arg(b + 1), top);
                for (int c = 0; c < 2; ++c) {
                    const int low = tree->AddItem(QString("Item %1.%2.%3").arg(a + 1).arg(b + 1).arg(c + 1), mid);
                    // a * 4 + b * 2 + c numbers the eight third-level items 0 to 7. Items 0 to 4
                    // get children.
                    if (a * 4 + b * 2 + c < 5)
                        for (int d = 0; d < 2; ++d) {
                            ++deepest;
                            // The third argument is true for the first five of the ten
                            // fourth-level items and false for the last five.
                            tree->AddItem(QString("Item %1.%2.%3.%4").arg(a + 1).arg(b + 1).arg(c + 1).arg(d + 1), low, deepest <= 5);
                        }
                }
            }
        }
    }
}

void TBrannocFrm::BuildGrid(TTabItem* page)
{
    Grid1 = new TGrid(page);
    Grid1->SetAlign(TAlignLayout::Client);
    Grid1->SetMargins(10, 10, 10, 10);
    Grid1->SetRowHeight(30);
    // Four columns, matching the four cases of Grid1GetValue. The fourth column's popup choices
    // match the values that function gives.
    Grid1->AddColumn({"Text", TColumnKind::String, 160, {}});
    Grid1->AddColumn({"Check", TColumnKind::Check, 80, {}});
    Grid1->AddColumn({"Progress", TColumnKind::Progress, 160, {}});
    Grid1->AddColumn({"Popup", TColumnKind::Popup, 120, {"item 1", "item 2", "item 3", "item 4"}});
    // The grid keeps no data: each cell's value is asked for through this callback.
    Grid1->OnGetValue = [](int col, int row, QVariant& value) { Grid1GetValue(col, row, value); };
}

void TBrannocFrm::BuildControls(TTabItem* page)
{
    Place(new TSwitch(page), 10, 10, 78, 27);
    Place(new TSwitch(page), 100, 10, 78, 27)->SetIsChecked(true);
    ProgressBar1 = Place(new TProgressBar(page), 10, 50, 170, 20);
    ProgressBar1->SetValue(50);
    auto* vertical = Place(new TProgressBar(page), 190, 10, 20, 140);
    vertical->SetOrientation(TOrientation::Vertical);
    vertical->SetValue(50);
    TrackBar1 = Place(new TTrackBar(page), 10, 80, 170, 20);
    TrackBar1->SetValue(50);
    // Moving the track bar copies its value to the horizontal progress bar.
    TrackBar1->OnChange = [this] { TrackBar1Change(); };
    auto* verticalTrack = Place(new TTrackBar(page), 220, 10, 20, 140);
    verticalTrack->SetOrientation(TOrientation::Vertical);
    verticalTrack->SetValue(50);
    Place(new TLabel(page), 10, 110, 170, 19)->SetText("Label1");
    Place(new TLabel(page), 10, 130, 170, 19)->SetText("Label2");

    auto* group = Place(new TTextControl(QStringLiteral("TGroupBox"), page), 250, 10, 180, 90);
    group->SetText("GroupBox1");
    auto* expander = Place(new TExpander(page), 250, 110, 180, 90);
    expander->SetText("Expander1");
    // 75 + 30 / 2 = 90, which is half the expander's 180 width.
    AniIndicator1 = Place(new TAniIndicator(expander), 75, 35, 30, 30);
    AniIndicator1->SetEnabledAnimation(true);

    auto* status = Place(new TStatusBar(page), 10, 400, 420, 28);
    auto* statusLabel = new TLabel(status);
    statusLabel->SetStyleLookup("blacktoollabel");
    statusLabel->SetText("StatusBar");
    statusLabel->SetAlign(TAlignLayout::Client);
    statusLabel->SetMargins(6, 0, 0, 0);

    auto* plus = Place(new TButton(page, "TSpeedButton"), 10, 160, 40, 30);
    plus->SetStyleLookup("stepperbuttonright");
    plus->SetText("+");
    auto* minus = Place(new TButton(page, "TSpeedButton"), 50, 160, 40, 30);
    minus->SetStyleLookup("stepperbuttonleft");
    minus->SetText("-");
    Place(new TButton(page), 100, 160, 80, 30)->SetText("Button");
    const char* segments[] = {"segmentedbuttonleft", "segmentedbuttonmiddle", "segmentedbuttonright"};
    for (int i = 0; i < 3; ++i) {
        // These positions are only provisional. FitCaptions puts the buttons edge to edge from x
        // 10 once their widths are fitted.
        auto* b = Place(new TSpeedButton(page), 10 + 80 * i, 200, 80, 30); // side by side once fitted
        b->SetStyleLookup(segments[i]);
        b->SetText(QString("Segment%1").arg(i + 1));
        b->SetStaysPressed(true);
        b->SetGroupName("segments");
        b->SetIsPressed(i == 1);
        // Kept so that FitCaptions can reach the buttons after every page is built.
        Segments[size_t(i)] = b;
    }
    auto* panel = Place(new TPanel(page), 10, 240, 240, 100);
    auto* check = Place(new TCheckBox(panel), 10, 8, 150, 19);
    check->SetText("CheckBox1");
    check->SetIsChecked(true);
    auto* radio1 = Place(new TRadioButton(panel), 10, 38, 150, 19);
    radio1->SetText("RadioButton1");
    radio1->SetIsChecked(true);
    Place(new TRadioButton(panel), 10, 68, 150, 19)->SetText("RadioButton2");

    auto* hscroll = Place(new TScrollBar(page), 10, 350, 240, 18);
    hscroll->SetViewportSize(25);
    hscroll->SetValue(30);
    auto* vscroll = Place(new TScrollBar(page), 440, 10, 18, 200);
    vscroll->SetOrientation(TOrientation::Vertical);
    vscroll->SetViewportSize(25);
    vscroll->SetValue(30);
    auto* callout = Place(new TStyledControl(QStringLiteral("TCalloutPanel"), page), 470, 10, 200, 100);
    (void)callout;
    Place(new TArcDial(page), 470, 130, 60, 60)->SetValue(45);
    Place(new TButton(page, "TCornerButton"), 550, 140, 120, 35)->SetText("CornerButton1");
    auto* small = Place(new TSmallScrollBar(page), 470, 210, 200, 10);
    small->SetViewportSize(25);
    small->SetValue(30);
    auto* smallVertical = Place(new TSmallScrollBar(page), 680, 10, 10, 200);
    smallVertical->SetOrientation(TOrientation::Vertical);
    smallVertical->SetViewportSize(25);
    smallVertical->SetValue(30);
}

void TBrannocFrm::TrackBar1Change() { ProgressBar1->SetValue(TrackBar1->Value()); }

void TBrannocFrm::BuildMisc(TTabItem* page)
{
    auto box = [&](const QString& title, double x, double y) {
        // Each box is 220 by 150 and placed by the caller.
        auto* g = Place(new TTextControl(QStringLiteral("TGroupBox"), page), x, y, 220, 150);
        g->SetText(title);
        g->SetPadding(8, 32, 8, 8); // clear of a touch look's caption bar and its frame line below it
        return g;
    };
    TTextControl* g = box("TSplitter", 10, 40);
    auto* left = new TLayout(g);
    left->SetSize(90, 0);
    left->SetAlign(TAlignLayout::Left);
    // The splitter lies between the 90-wide left layout and the client layout, in creation order.
    auto* splitter = new TSplitter(g);
    splitter->SetSize(6, 0);
    splitter->SetAlign(TAlignLayout::Left);
    (new TLayout(g))->SetAlign(TAlignLayout::Client);
    g = box("TDropTarget", 240, 40);
    (new TTextControl(QStringLiteral("TDropTarget"), g))->SetAlign(TAlignLayout::Client);
    g = box("TImageControl", 10, 200);
    (new TStyledControl(QStringLiteral("TImageControl"), g))->SetAlign(TAlignLayout::Client);
    g = box("TSizeGrip", 240, 200);
    // This grip has no sized control, so LeastClientSize keeps its whole rectangle inside the
    // window.
    auto* grip = new TSizeGrip(g); // sizes the window
    grip->SetSize(16, 16);
    grip->SetAlign(TAlignLayout::Center);

    auto* dots = Place(new TTabControl(page), 470, 40, 210, 310);
    // Tab position Dots shows the five pages as dots rather than tab buttons.
    dots->SetTabPosition(TTabPosition::Dots);
    for (int i = 1; i <= 5; ++i) {
        auto* label = new TLabel(dots->AddTab(QString("TabItem%1").arg(i)));
        label->SetText(QString("Page%1").arg(i));
        label->SetAlign(TAlignLayout::Center);
        label->SetSize(60, 20);
    }

    // The menu bar is 26 high along the page's top, and every box below starts at y 40, beneath
    // it.
    MenuBar1 = new TMenuBar(page);
    MenuBar1->SetSize(0, 26);
    MenuBar1->SetAlign(TAlignLayout::Top);
    TMenuItem* file = MenuBar1->AddMenu("File");
    for (const char* t : {"New", "Open", "Save", "Exit"})
        file->AddItem(t);
    TMenuItem* edit = MenuBar1->AddMenu("Edit");
    for (const char* t : {"Cut", "Copy", "Paste"})
        edit->AddItem(t);
    TMenuItem* options = edit->AddItem("Options");
    options->AddItem("Option A");
    options->AddItem("Option B");
    TMenuItem* view = MenuBar1->AddMenu("View");
    view->AddItem("Toolbar", true);
    for (const char* t : {"Status bar", "Zoom in", "Zoom out"})
        view->AddItem(t);
    TMenuItem* help = MenuBar1->AddMenu("Help");
    help->AddItem("Contents");
    help->AddItem("About");
    // The whole Help menu is disabled, together with its items.
    help->SetEnabled(false);
}

void TBrannocFrm::BuildMultiView(TTabItem* page)
{
    MultiView1 = new TMultiView(page);
    MultiView1->SetAlign(TAlignLayout::Left);
    MultiView1->SetPaneWidth(200);
    TSpeedButton* master = SpeedButton(MultiView1, "detailstoolbuttonmultiview", "Title", TAlignLayout::Top);
    // The title button toggles the pane between collapsed and open.
    master->OnClick = [this] { MultiView1->SetCollapsed(!MultiView1->IsCollapsed()); };
    for (const auto& [lookup, text] : {std::pair{"searchtoolbuttonmultiview", "Search"}, {"cameratoolbuttonmultiview", "Photos"},
                                       {"actiontoolbuttonmultiview", "Actions"}, {"settingstoolbuttonmultiview", "Settings"}}) {
        // Only Settings is aligned to the bottom of the pane; the other buttons stack under the
        // title.
        const bool bottom = QLatin1String(text) == QLatin1String("Settings");
        TSpeedButton* b = SpeedButton(MultiView1, lookup, text, bottom ? TAlignLayout::Bottom : TAlignLayout::Top);
        b->SetStaysPressed(true);
        b->SetGroupName("multiview");
    }
}

void TBrannocFrm::FormCreate(double viewerScale)
{
    SetCaption("Brannoc");
    // Only a scale above 1.0 forces scaling. Any smaller value leaves the form at its own scale.
    if (viewerScale > 1.0)
        SetForcedScale(viewerScale);
}

QSizeF TBrannocFrm::LeastClientSize()
{
    // The tabs side by side, unscrolled.
    const QRectF control = TabControl1->AbsoluteRect();
    // The pages lie inside the tab control's frame.
    const TBoundsF frame = TabControl1->FrameInset();
    // Where every page's content starts on screen: the tab control's corner, plus the page
    // rectangle's offset, plus the frame inset.
    const QPointF pages = control.topLeft() + TabControl1->PageRect().topLeft() + QPointF(frame.Left, frame.Top);
    double tabs = 0;
    for (int p = 0; p < TabControl1->TabCount(); ++p)
        if (const TTextControl* tab = TabControl1->TabButton(p))
            tabs += tab->LogicalBounds().width();
    // The tab strip's region: the summed tab widths, as high as the distance from the control's
    // top to the pages' origin.
    QRectF keep(control.topLeft(), QSizeF(tabs, pages.y() - control.top()));
    // The grips, a status bar's whole with it. A hidden page is not placed: its controls are
    // measured from the place every page takes.
    for (int p = 0; p < TabControl1->TabCount(); ++p) {
        TTabItem* page = TabControl1->Tab(p);
        // This offset moves a page's controls as if that page stood at the common page origin, so
        // hidden pages are measured in the same place.
        const QPointF offset = pages - page->AbsoluteRect().topLeft();
        // The frame's right and bottom insets are added so that the frame stays visible beyond
        // what is kept.
        auto room = [&](const QRectF& r) { return r.translated(offset).adjusted(0, 0, frame.Right, frame.Bottom); };
        ForEachControl(*page, [&](TFmxControl& c) {
            QRectF grip;
            auto* sizeGrip = dynamic_cast<TSizeGrip*>(&c);
            if (sizeGrip && sizeGrip->Sized()) {
                // A control sized by its grip shrinks with the page down to its least size,
                // the control beside it kept at its right.
                const QRectF sized = sizeGrip->Sized()->AbsoluteRect();
                // The least size is bounded by the current size, so the kept box never grows
                // beyond the control as it is.
                QRectF least(sized.topLeft(), TSizeDrag::LeastSizeOf(*sizeGrip->Sized()).boundedTo(sized.size()));
                if (const TFmxControl* beside = sizeGrip->Beside())
                    least |= beside->AbsoluteRect().translated(least.right() - sized.right(), 0);
                keep |= room(least);
            } else if (sizeGrip)
                grip = sizeGrip->AbsoluteRect();
            else if (auto* bar = dynamic_cast<TStatusBar*>(&c); bar && !bar->GripRect().isEmpty())
                grip = bar->AbsoluteRect();
            if (!grip.isEmpty())
                keep |= room(grip);
        });
    }
    // The coordinates are absolute, so the result includes the origin. It is rounded up to whole
    // pixels.
    return {std::ceil(keep.right()), std::ceil(keep.bottom())};
}

QStringList TBrannocFrm::PageLookups(int page) const
{
    // A std::set gives the lookups sorted, without duplicates.
    std::set<QString> lookups;
    // A page index with no tab yields an empty list.
    if (TTabItem* tab = TabControl1->Tab(page))
        ForEachControl(*tab, [&](TFmxControl& control) {
            if (auto* c = dynamic_cast<const TStyledControl*>(&control); c && !c->StyleLookup().isEmpty())
                lookups.insert(c->StyleLookup());
        });
    return QStringList(lookups.begin(), lookups.end());
}

std::unique_ptr<TBrannocFrm> StartBrannoc(const QStringList& arguments, QString& Error)
{
    Error.clear();
    InitViewerStyles();
    const BrannocOptions options = ParseBrannocCommandLine(arguments);
    // With no arguments, the form opens under whatever InitViewerStyles set up.
    if (options.HasArguments) {
        if (options.StyleFileName.isEmpty())
            return nullptr;
        Error = LoadViewerStyle(options.StyleFileName);
        if (!Error.isEmpty())
            return nullptr;
        // The file is removed only after it loaded without error.
        if (options.DeleteFile)
            QFile::remove(options.StyleFileName);
    }
    auto form = std::make_unique<TBrannocFrm>();
    form->FormCreate(options.ViewerScale);
    return form;
}

int BrannocMain(const QStringList& arguments)
{
    QString error;
    std::unique_ptr<TBrannocFrm> form = StartBrannoc(arguments, error);
    if (!form) {
        // A null form with an empty error ends with 0. Only a load error is reported.
        return error.isEmpty() ? 0 : ReportUnhandledError(error);
    }
    form->show();
    ExitAfterFirstFrameWhenAsked(*form);
    // Runs the Qt event loop, and its exit code becomes the result.
    return QApplication::exec();
}
