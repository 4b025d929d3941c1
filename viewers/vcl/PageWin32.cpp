// The "Win32" page: page control with the tab-position switch, tree, track bars, up-downs,
// header control, date picker, progress bars, status bar, tool bar, cool bar, combo boxes with
// images and a rich edit.
#include "PageHelpers.h"
#include "VeskelFrames.h"

#include "vcl/ControlBars.h"
#include "vcl/ExceptionGuard.h"
#include "vcl/TextControls.h"
#include "vcl/PageControl.h"
#include "vcl/UpDown.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QRadioButton>
#include <QSlider>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

TTabPositionChoice ChooseTabPosition(int itemIndex, TTabPosition current)
{
    static const TTabPosition positions[] = {TTabPosition::tpTop, TTabPosition::tpLeft, TTabPosition::tpRight,
                                             TTabPosition::tpBottom};
    const TTabPosition position = itemIndex >= 0 && itemIndex < 4 ? positions[itemIndex] : current;
    return {position, itemIndex == 1 || itemIndex == 2};
}

namespace {

QToolBar* ToolBar(int buttons, int firstImage)
{
    auto* bar = new QToolBar;
    bar->setIconSize(QSize(16, 16));
    for (int i = 0; i < buttons; ++i)
        bar->addAction(ImageListIcon(firstImage + i), QString("ToolButton%1").arg(i + 1));
    return bar;
}

class TWin32Frame : public TBaseFrame {
public:
    TWin32Frame();

protected:
    // The marquees move only while the page shows.
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void RadioGroup1Click(int itemIndex);

    TPageControl* FPageControl3 = nullptr;
    QTimer* FMarqueeTimer = nullptr;
};

TWin32Frame::TWin32Frame()
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->setSpacing(6);

    // Page control and the tab-position radio group.
    QGroupBox* pages = AddGroup(grid, "TPageControl", 0, 0, 1, 3);
    FPageControl3 = new TPageControl;
    for (int i = 0; i < 6; ++i)
        FPageControl3->AddPage(new QWidget, ImageListIcon(i), QString("Tab%1").arg(i + 1));
    FPageControl3->SetHotTrack(true);
    auto* pageRow = new QHBoxLayout;
    pageRow->addWidget(FPageControl3, 1);
    auto* radioGroup = new QGroupBox("Tab Position");
    auto* radios = new QGridLayout(radioGroup);
    auto* group = new QButtonGroup(radioGroup);
    const char* const positions[] = {"Top", "Left", "Right", "Bottom"};
    for (int i = 0; i < 4; ++i) {
        auto* radio = new QRadioButton(positions[i]);
        radio->setChecked(i == 0);
        group->addButton(radio, i);
        radios->addWidget(radio, i / 2, i % 2);
    }
    QObject::connect(group, &QButtonGroup::idClicked, this, [this](int id) { Guarded([this, id] { RadioGroup1Click(id); }); });
    pageRow->addWidget(radioGroup);
    GroupLayout(pages)->addLayout(pageRow);

    // Tree: a root with seven children, the first node expanded and selected.
    QGroupBox* trees = AddGroup(grid, "TTreeView", 4, 2);
    auto* tree = Put(trees, new QTreeWidget);
    tree->setFixedHeight(50);
    tree->setHeaderHidden(true);
    auto* root = new QTreeWidgetItem(tree, {"Enabled"});
    for (int i = 0; i < 7; ++i)
        new QTreeWidgetItem(root, {"Enabled"});
    root->setExpanded(true);
    tree->setCurrentItem(root);

    // Track bars: three horizontal and three vertical, at 5.
    QGroupBox* tracks = AddGroup(grid, "TTrackBar", 1, 0);
    auto* trackGrid = new QGridLayout;
    const QSlider::TickPosition ticks[] = {QSlider::TicksBelow, QSlider::TicksBothSides, QSlider::NoTicks};
    for (int i = 0; i < 3; ++i) {
        auto* h = new QSlider(Qt::Horizontal);
        auto* v = new QSlider(Qt::Vertical);
        for (QSlider* s : {h, v}) {
            s->setRange(0, 10);
            s->setValue(5);
            s->setTickPosition(ticks[i]);
        }
        v->setFixedHeight(80);
        trackGrid->addWidget(h, i, 0);
        trackGrid->addWidget(v, 0, 1 + i, 3, 1);
    }
    GroupLayout(tracks)->addLayout(trackGrid);

    // Up-downs tied to edits.
    QGroupBox* upDowns = AddGroup(grid, "TUpDown", 1, 1);
    for (Qt::Orientation o : {Qt::Vertical, Qt::Horizontal}) {
        auto* row = new QHBoxLayout;
        auto* edit = new QLineEdit;
        edit->setFixedWidth(60);
        auto* upDown = new TUpDown(o);
        upDown->setFixedSize(upDown->sizeHint());
        upDown->SetAssociate(edit);
        row->addWidget(edit);
        row->addWidget(upDown);
        row->addStretch(1);
        GroupLayout(upDowns)->addLayout(row);
    }

    // Header control.
    QGroupBox* headers = AddGroup(grid, "THeaderControl", 1, 2);
    auto* header = Put(headers, new QHeaderView(Qt::Horizontal));
    auto* headerModel = new QStandardItemModel(0, 2, header);
    headerModel->setHorizontalHeaderLabels({"HeaderSection1", "HeaderSection2"});
    header->setModel(headerModel);
    header->setSectionsClickable(true);
    header->resizeSection(0, 100);
    header->resizeSection(1, 100);
    header->setFixedHeight(22);

    QGroupBox* dates = AddGroup(grid, "TDateTimePicker", 2, 2);
    auto* date = Put(dates, new QDateEdit(QDate::currentDate()));
    date->setCalendarPopup(true);

    // Progress bars: horizontal and vertical, normal at 50 and marquee.
    QGroupBox* progress = AddGroup(grid, "TProgressBar", 2, 0);
    auto* progressGrid = new QGridLayout;
    // The marquees move a step each tick; the style draws them where the clock has them.
    FMarqueeTimer = new QTimer(progress);
    FMarqueeTimer->setObjectName("MarqueeTimer");
    FMarqueeTimer->setInterval(60);
    for (int i = 0; i < 2; ++i) {
        const bool marquee = i == 1;
        auto* h = new QProgressBar;
        auto* v = new QProgressBar;
        v->setOrientation(Qt::Vertical);
        v->setFixedHeight(56);
        for (QProgressBar* p : {h, v}) {
            p->setTextVisible(false);
            p->setRange(0, marquee ? 0 : 100);
            p->setValue(50);
            if (marquee)
                QObject::connect(FMarqueeTimer, &QTimer::timeout, p, [p] { p->update(); });
        }
        progressGrid->addWidget(h, i, 0);
        progressGrid->addWidget(v, 0, 1 + i, 2, 1);
    }
    GroupLayout(progress)->addLayout(progressGrid);

    // Combo boxes with images.
    QGroupBox* combos = AddGroup(grid, "TComboBoxEx", 2, 1);
    for (bool enabled : {true, false}) {
        auto* combo = Put(combos, new QComboBox, enabled);
        for (int i = 0; i < 4; ++i)
            combo->addItem(ImageListIcon(i), QString("Item%1").arg(i + 1));
    }

    // Tool bar: two plain buttons, a separator, a drop-down button.
    QGroupBox* tools = AddGroup(grid, "TToolBar", 3, 0);
    auto* toolBar = Put(tools, new QToolBar);
    toolBar->addAction(ImageListIcon(0), "ToolButton1");
    toolBar->addAction(ImageListIcon(1), "ToolButton2");
    toolBar->addSeparator();
    auto* dropDown = new QToolButton;
    dropDown->setIcon(ImageListIcon(2));
    dropDown->setPopupMode(QToolButton::MenuButtonPopup);
    // A tool bar's buttons are graphic controls, as its other buttons: no tab stop.
    dropDown->setFocusPolicy(Qt::NoFocus);
    auto* dropMenu = new QMenu(dropDown);
    dropMenu->addAction("Item1");
    dropMenu->addAction("Item2");
    dropDown->setMenu(dropMenu);
    toolBar->addWidget(dropDown);

    // Cool bar: two tool bars of five buttons, the second drawn with a gradient.
    QGroupBox* cools = AddGroup(grid, "TCoolBar", 3, 1);
    auto* coolBar = Put(cools, new TCoolBar);
    coolBar->AddBand(ToolBar(5, 0));
    QToolBar* gradientBar = ToolBar(5, 1);
    gradientBar->setProperty("DrawingStyle", "dsGradient");
    coolBar->AddBand(gradientBar);

    QGroupBox* statusBars = AddGroup(grid, "TStatusBar", 3, 2);
    // The status bar keeps its own height at the bottom of its group.
    GroupLayout(statusBars)->addStretch(1);
    auto* status = Put(statusBars, new QStatusBar);
    status->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    status->setSizeGripEnabled(true);
    const std::pair<const char*, int> panels[] = {{"StatusPanel1", 100}, {"StatusPanel2", 50}};
    for (const auto& [text, width] : panels) {
        auto* label = new QLabel(text);
        label->setFixedWidth(width);
        status->addWidget(label);
    }

    QGroupBox* rich = AddGroup(grid, "TRichEdit", 4, 0, 1, 2);
    auto* edit = Put(rich, new TRichEdit);
    edit->setPlainText(QStringList(10, "Enabled").join('\n'));
    edit->setFixedHeight(50);
    for (int c = 0; c < 3; ++c)
        grid->setColumnStretch(c, 1);
    // The page control takes the height the other rows leave: room for rows of tabs at the side.
    grid->setRowStretch(0, 1);
    TabStopOnCheckedRadios(this);
}

void TWin32Frame::showEvent(QShowEvent* event)
{
    TBaseFrame::showEvent(event);
    FMarqueeTimer->start();
}

void TWin32Frame::hideEvent(QHideEvent* event)
{
    TBaseFrame::hideEvent(event);
    FMarqueeTimer->stop();
}

void TWin32Frame::RadioGroup1Click(int itemIndex)
{
    const TTabPositionChoice choice = ChooseTabPosition(itemIndex, FPageControl3->TabPosition());
    FPageControl3->SetTabPosition(choice.Position);
    FPageControl3->SetMultiLine(choice.MultiLine);
}

} // namespace

TBaseFrame* CreateWin32Frame() { return new TWin32Frame; }
