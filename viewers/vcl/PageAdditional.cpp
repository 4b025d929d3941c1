// The "Additional" page: bit and speed buttons, bevels, a check list, static text, link
// labels, a scroll box, category buttons, tab sets, a control bar, the embedded action form
// with its menu bar, tool bar and popup, button groups and search boxes.
#include "PageHelpers.h"
#include "VeskelFrames.h"

#include "vcl/ButtonLists.h"
#include "vcl/ControlBars.h"
#include "vcl/SpeedButton.h"
#include "vcl/TabSet.h"

#include <QAction>
#include <QButtonGroup>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QToolBar>

// Six items, one for each pairing of enabled or disabled with unchecked, checked or grayed; each
// item gives the text, the check state and whether it is enabled, in the order the constructor's
// list reads them.
std::vector<TCheckListItem> CheckListItems()
{
    return {{"Enabled", Qt::Unchecked, true},          {"Enabled, Checked", Qt::Checked, true},
            {"Enabled, Grayed", Qt::PartiallyChecked, true}, {"Disabled", Qt::Unchecked, false},
            {"Disabled, Checked", Qt::Checked, false},  {"Disabled, Grayed", Qt::PartiallyChecked, false}};
}

namespace {

// A link label: the link in the link colour, or in the disabled text colour when disabled.
class TLinkLabel : public QLabel {
public:
    // The caption is kept raw and turned into HTML each time UpdateText runs.
    explicit TLinkLabel(const QString& caption) : FCaption(caption)
    {
        setTextInteractionFlags(Qt::LinksAccessibleByMouse);
        UpdateText();
    }

protected:
    // The colour is written into the label's HTML, so it does not follow the palette by itself;
    // the text is rebuilt after the base class has handled an enabled, palette or style change.
    void changeEvent(QEvent* event) override
    {
        QLabel::changeEvent(event);
        if (event->type() == QEvent::EnabledChange || event->type() == QEvent::PaletteChange ||
            event->type() == QEvent::StyleChange)
            UpdateText();
    }

private:
    void UpdateText()
    {
        // An enabled link takes the palette's active Link colour, and a disabled one takes the
        // disabled WindowText colour.
        const QColor color = isEnabled() ? palette().color(QPalette::Active, QPalette::Link)
                                         : palette().color(QPalette::Disabled, QPalette::WindowText);
        // Escaping keeps a caption containing "<" or "&" from being read as markup.
        setText(QString("<a href=\"#\" style=\"color:%1\">%2</a>").arg(color.name(), FCaption.toHtmlEscaped()));
    }

    QString FCaption;
};

// Speed buttons: enabled and disabled, one of each down in a group that allows all up.
void AddSpeedButtons(QGroupBox* group, bool flat)
{
    // For i = 0..3: 0 is enabled and up, 1 enabled and down, 2 disabled and up, 3 disabled and
    // down.
    auto* row = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
        const bool enabled = i < 2, down = i % 2 == 1;
        auto* button = new TSpeedButton;
        button->setIcon(ImageListIcon(i));
        // Flat buttons are auto-raised, so they only show a frame on hover.
        button->setAutoRaise(flat);
        button->setEnabled(enabled);
        button->setFixedSize(25, 25);
        button->setToolTip(StateCaption(enabled));
        if (down) {
            // A group of one that allows all up: the button toggles.
            button->setCheckable(true);
            button->setChecked(true);
        }
        row->addWidget(button);
    }
    row->addStretch(1);
    GroupLayout(group)->addLayout(row);
}

// The action form: a menu bar and a tool bar driven by one set of actions, and a label whose
// popup menu is an action bar. Actions without a handler show disabled.
QWidget* ActionMenusForm()
{
    auto* form = new QWidget;
    auto* layout = new QVBoxLayout(form);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    // Every action is owned by the form. An action without a handler is disabled, and "checked"
    // makes it checkable and checked.
    auto action = [form](const QString& text, bool handled, bool checked = false) {
        auto* a = new QAction(text, form);
        a->setEnabled(handled);
        if (checked) {
            a->setCheckable(true);
            a->setChecked(true);
        }
        return a;
    };
    QAction* normal = action("&Normal", true);
    QAction* checkedNormal = action("&Checked Normal", true, true);
    QAction* disabled = action("&Disabled", false);
    QAction* checkedDisabled = action("C&hecked Disabled", false, true);

    auto* menuBar = new QMenuBar;
    QMenu* enabled = menuBar->addMenu("&Enabled");
    // The same QAction objects appear in this menu and in its submenu, so a change to one action
    // shows in both places.
    enabled->addAction(normal);
    enabled->addAction(checkedNormal);
    QMenu* sub = enabled->addMenu("&SubMenu Normal");
    sub->addActions({normal, checkedNormal, disabled, checkedDisabled});
    enabled->addSeparator();
    enabled->addAction(disabled);
    enabled->addAction(checkedDisabled);
    // This submenu is disabled as a whole even though its one action is enabled.
    QMenu* subDisabled = enabled->addMenu("S&ubMenu Disabled");
    subDisabled->addAction(normal);
    subDisabled->setEnabled(false);
    // A top-level menu with no items that is disabled on its own.
    menuBar->addMenu("&Disabled")->setEnabled(false);
    layout->addWidget(menuBar);

    auto* toolBar = new QToolBar;
    toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toolBar->setMovable(false);
    // Only the first tool button has an icon; the buttons show their text beside any icon.
    QAction* button1 = action("ActionToolButton1", true);
    button1->setIcon(ImageListIcon(0));
    toolBar->addAction(button1);
    toolBar->addAction(action("ActionToolButton2", false));
    toolBar->addAction(action("ActionToolButton3", true));
    layout->addWidget(toolBar);

    auto* label = new QLabel("Right click to display TPopupActionBar");
    // With ActionsContextMenu a right click shows the label's own actions as a popup menu, in the
    // order they are added.
    label->setContextMenuPolicy(Qt::ActionsContextMenu);
    label->addAction(action("Enabled", true));
    label->addAction(action("Enabled, Checked", true, true));
    // An action marked as a separator draws as the divider between the enabled and the disabled
    // entries.
    auto* separator = new QAction(form);
    separator->setSeparator(true);
    label->addAction(separator);
    label->addAction(action("Disabled", false));
    label->addAction(action("Disabled, Checked", false, true));
    layout->addWidget(label);
    layout->addStretch(1);
    return form;
}

class TAdditionalFrame : public TBaseFrame {
public:
    TAdditionalFrame();
};

TAdditionalFrame::TAdditionalFrame()
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setSpacing(4);

    QGroupBox* bitButtons = AddGroup(grid, "TBitBtn", 0, 0);
    // The two bit buttons differ in icon (1 enabled, 4 disabled) and in caption, and Put is told
    // which of them is enabled.
    for (bool enabled : {true, false})
        Put(bitButtons, new QPushButton(ImageListIcon(enabled ? 1 : 4), StateCaption(enabled)), enabled);
    AddSpeedButtons(AddGroup(grid, "TSpeedButton", 1, 0), false);
    AddSpeedButtons(AddGroup(grid, "TSpeedButton (Flat)", 2, 0), true);

    QGroupBox* bevels = AddGroup(grid, "TBevel", 3, 0);
    auto* bevelRow = new QHBoxLayout;
    for (QFrame::Shadow shadow : {QFrame::Sunken, QFrame::Raised}) {
        auto* bevel = new QFrame;
        bevel->setFrameStyle(QFrame::Panel | shadow);
        bevel->setFixedSize(40, 30);
        bevelRow->addWidget(bevel);
    }
    bevelRow->addStretch(1);
    GroupLayout(bevels)->addLayout(bevelRow);

    QGroupBox* checks = AddGroup(grid, "TCheckListBox", 0, 1, 2, 1);
    auto* checkList = Put(checks, new QListWidget);
    for (const TCheckListItem& c : CheckListItems()) {
        auto* item = new QListWidgetItem(c.Text, checkList);
        // Every item stays checkable and tristate, so the user can cycle to grayed; only enabled
        // items get ItemIsEnabled.
        Qt::ItemFlags flags = Qt::ItemIsUserCheckable | Qt::ItemIsSelectable | Qt::ItemIsUserTristate;
        if (c.Enabled)
            flags |= Qt::ItemIsEnabled;
        item->setFlags(flags);
        item->setCheckState(c.State);
    }

    QGroupBox* texts = AddGroup(grid, "TStaticText", 2, 1);
    for (bool enabled : {true, false}) {
        auto* text = Put(texts, new QLabel(StateCaption(enabled)), enabled);
        text->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    }
    QGroupBox* links = AddGroup(grid, "TLinkLabel", 3, 1);
    for (bool enabled : {true, false}) {
        Put(links, new TLinkLabel(StateCaption(enabled)), enabled);
    }

    QGroupBox* scrollBoxes = AddGroup(grid, "TScrollBox", 0, 2, 2, 1);
    auto* scroll = Put(scrollBoxes, new QScrollArea);
    auto* content = new QWidget;
    // The buttons sit at (10,10), (70,50) and (130,90), 75 x 25 each, so the last one ends at
    // (205,115), inside the 260 x 150 content that the scroll area scrolls whenever it is smaller.
    for (int i = 0; i < 3; ++i) {
        auto* button = new QPushButton(QString("Button%1").arg(i + 1), content);
        button->setGeometry(10 + i * 60, 10 + i * 40, 75, 25);
    }
    content->resize(260, 150);
    scroll->setWidget(content);

    QGroupBox* categories = AddGroup(grid, "TCategoryButtons", 2, 2, 2, 1);
    auto* categoryButtons = Put(categories, new TCategoryButtons);
    categoryButtons->SetCategories({{"Category1", NumberedItems("Button", 3), false},
                                    {"Category2", NumberedItems("Button", 3), false}});
    categoryButtons->ClickRow(2);

    QGroupBox* tabSets = AddGroup(grid, "TTabSet", 0, 3, 2, 1);
    // Three tab sets, one for each style, each with seven numbered tabs.
    for (TTabSetStyle style : {TTabSetStyle::tsStandard, TTabSetStyle::tsModernTabs, TTabSetStyle::tsModernPopout}) {
        auto* tabs = Put(tabSets, new TTabSet(style));
        for (const QString& t : NumberedItems("Tab", 7))
            tabs->addTab(t);
    }

    QGroupBox* controlBars = AddGroup(grid, "TControlBar", 2, 3);
    auto* controlBar = Put(controlBars, new TControlBar);
    auto* controlEdit = new QLineEdit("Edit1");
    controlEdit->setMinimumWidth(60);
    controlBar->AddBand(controlEdit);
    auto* speedPanel = new QWidget;
    auto* speedRow = new QHBoxLayout(speedPanel);
    speedRow->setContentsMargins(0, 0, 0, 0);
    speedRow->setSpacing(0);
    // These speed buttons have no fixed size and are all auto-raised, so they draw flat inside the
    // band.
    for (int i = 0; i < 4; ++i) {
        auto* b = new TSpeedButton;
        b->setIcon(ImageListIcon(i));
        b->setAutoRaise(true);
        speedRow->addWidget(b);
    }
    controlBar->AddBand(speedPanel);

    QGroupBox* searches = AddGroup(grid, "TSearchBox", 3, 3);
    for (bool enabled : {true, false}) {
        auto* search = Put(searches, new QLineEdit, enabled);
        search->setPlaceholderText("Search");
        search->addAction(ImageListIcon(5, 12), QLineEdit::TrailingPosition);
    }

    QGroupBox* actions = AddGroup(grid, "TActionMainMenuBar / TActionToolBar / TPopupActionBar", 4, 0, 1, 3);
    Put(actions, ActionMenusForm());

    QGroupBox* buttonGroups = AddGroup(grid, "TButtonGroup", 4, 3);
    auto* groupRow = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        // Three groups of four numbered buttons each; only the third is given true as its second
        // argument.
        auto* group = new TButtonGroup(NumberedItems("Button", 4), i == 2);
        groupRow->addWidget(group);
    }
    GroupLayout(buttonGroups)->addLayout(groupRow);
    // The check list's texts whole; the scroll box and category buttons scroll.
    const int stretches[] = {5, 7, 4, 5};
    // The stretches add up to 21, so for example the second column gets 7/21 of any spare width.
    for (int c = 0; c < 4; ++c)
        grid->setColumnStretch(c, stretches[c]);
}

} // namespace

// Each call builds a new frame.
TBaseFrame* CreateAdditionalFrame() { return new TAdditionalFrame; }
