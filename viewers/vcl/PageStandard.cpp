// The "Standard" page: check boxes, radio groups and buttons, edits, labels, buttons, memos,
// list boxes, combo boxes, scroll bars and panels, enabled and disabled.
#include "PageHelpers.h"
#include "VeskelFrames.h"

#include "vcl/CommandLink.h"
#include "vcl/TextControls.h"
#include "vcl/Panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

namespace {

// The frame's whole content is built in the constructor.
class TStandardControlsFrame : public TBaseFrame {
public:
    TStandardControlsFrame();
};

TStandardControlsFrame::TStandardControlsFrame()
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->setSpacing(6);

    QGroupBox* checks = AddGroup(grid, "TCheckBox", 0, 0);
    // Each entry is a caption, whether the box is enabled and its check state. The disabled ones
    // are disabled through Put.
    const struct { const char* text; bool enabled; Qt::CheckState state; } checkBoxes[] = {
        {"Enabled", true, Qt::Unchecked},          {"Disabled", false, Qt::Unchecked},
        {"Enabled, Checked", true, Qt::Checked},   {"Disabled, Checked", false, Qt::Checked},
        {"Enabled, Grayed", true, Qt::PartiallyChecked}, {"Disabled, Grayed", false, Qt::PartiallyChecked}};
    for (const auto& c : checkBoxes) {
        auto* box = Put(checks, new QCheckBox(c.text), c.enabled);
        // Only the grayed boxes are made tristate, so only they take the partial state again when
        // clicked through.
        box->setTristate(c.state == Qt::PartiallyChecked);
        box->setCheckState(c.state);
    }

    QGroupBox* radioGroup = AddGroup(grid, "TRadioGroup", 1, 0);
    // The four numbered items come from NumberedItems, and only the first is checked. All four
    // share the group box as their parent, so checking one clears the others.
    for (int i = 0; i < 4; ++i)
        Put(radioGroup, new QRadioButton(NumberedItems("Item", 4)[i]))->setChecked(i == 0);

    QGroupBox* radios = AddGroup(grid, "TRadioButton", 2, 0);
    // The two enabled buttons sit in a borderless panel of their own. This keeps them exclusive
    // only with each other, apart from the disabled pair, so one checked button shows in each
    // pair.
    auto* radioPanel = Put(radios, new TPanel);
    radioPanel->SetBevelOuter(TPanelBevel::bvNone);
    auto* panelLayout = new QVBoxLayout(radioPanel);
    // Zero margins keep the panel's buttons in line with the disabled ones placed directly in the
    // group box.
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addWidget(new QRadioButton("Enabled"));
    auto* enabledChecked = new QRadioButton("Enabled, Checked");
    enabledChecked->setChecked(true);
    panelLayout->addWidget(enabledChecked);
    Put(radios, new QRadioButton("Disabled"), false);
    Put(radios, new QRadioButton("Disabled, Checked"), false)->setChecked(true);

    QGroupBox* edits = AddGroup(grid, "TEdit", 0, 1);
    Put(edits, new QLineEdit("Edit1"));
    Put(edits, new QLineEdit("Edit1"), false);

    QGroupBox* labels = AddGroup(grid, "TLabel", 1, 1);
    Put(labels, new QLabel("Enabled"));
    Put(labels, new QLabel("Disabled"), false);

    // The button group spans rows 2 and 3, since it holds six buttons.
    QGroupBox* buttons = AddGroup(grid, "TButton", 2, 1, 2, 1);
    for (bool enabled : {true, false})
        Put(buttons, new QPushButton(StateCaption(enabled)), enabled);
    // The second pair of buttons carries a two-item drop-down menu. Each menu is parented to its
    // button.
    for (bool enabled : {true, false}) {
        auto* split = Put(buttons, new QPushButton(StateCaption(enabled)), enabled);
        auto* menu = new QMenu(split);
        menu->addAction("Item1");
        menu->addAction("Item2");
        split->setMenu(menu);
    }
    for (bool enabled : {true, false})
        Put(buttons, new TCommandLink(StateCaption(enabled), "Command link"), enabled);

    QGroupBox* memos = AddGroup(grid, "TMemo", 0, 2);
    for (bool enabled : {true, false}) {
        // The text is the caption on three lines, such as "Enabled", "Enabled", "Enabled".
        auto* memo = Put(memos, new TMemo(QStringList(3, StateCaption(enabled)).join('\n')), enabled);
        memo->setFixedHeight(56);
    }

    QGroupBox* lists = AddGroup(grid, "TListBox", 1, 2, 2, 1);
    for (bool enabled : {true, false}) {
        auto* list = Put(lists, new QListWidget, enabled);
        list->addItems(NumberedItems("Item", 6));
        // The enabled list starts at its second item (row 1). The disabled list has no current
        // row.
        list->setCurrentRow(enabled ? 1 : -1);
    }

    QGroupBox* combos = AddGroup(grid, "TComboBox", 0, 3);
    // The two loops give four combo boxes, in order: editable enabled, editable disabled, fixed
    // enabled, fixed disabled.
    for (bool editable : {true, false})
        for (bool enabled : {true, false}) {
            auto* combo = Put(combos, new QComboBox, enabled);
            combo->setEditable(editable);
            combo->addItems(NumberedItems("Item", 6));
        }

    QGroupBox* scrollBars = AddGroup(grid, "TScrollBar", 1, 3);
    auto* bars = new QGridLayout;
    // Pass 0 makes the enabled bars and pass 1 the disabled ones. The horizontal bars stack in
    // column 0, rows 0 and 1. The vertical bars stand in columns 1 and 2, each spanning both rows.
    for (int i = 0; i < 2; ++i) {
        auto* horizontal = new QScrollBar(Qt::Horizontal);
        horizontal->setEnabled(i == 0);
        bars->addWidget(horizontal, i, 0);
        auto* vertical = new QScrollBar(Qt::Vertical);
        vertical->setEnabled(i == 0);
        vertical->setFixedHeight(60);
        bars->addWidget(vertical, 0, 1 + i, 2, 1);
    }
    GroupLayout(scrollBars)->addLayout(bars);

    QGroupBox* panels = AddGroup(grid, "TPanel", 2, 3, 2, 1);
    const std::pair<const char*, TPanelBevel> panelDefs[] = {
        {"Raised", TPanelBevel::bvRaised}, {"Lowered", TPanelBevel::bvLowered}, {"None", TPanelBevel::bvNone}};
    // Each panel shows its bevel's name as its caption. The minimum height keeps the bevel visible
    // around it.
    for (const auto& [caption, bevel] : panelDefs) {
        auto* panel = Put(panels, new TPanel(caption));
        panel->SetBevelOuter(bevel);
        panel->setMinimumHeight(30);
    }
    // The four columns share the page's width equally.
    for (int c = 0; c < 4; ++c)
        grid->setColumnStretch(c, 1);
    // This is called last, once every radio button of the page exists.
    TabStopOnCheckedRadios(this);
}

} // namespace

// Each call builds a new frame.
TBaseFrame* CreateStandardControlsFrame() { return new TStandardControlsFrame; }
