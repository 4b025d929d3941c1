#include "VeskelForm.h"

#include "AboutDialog.h"
#include "PageArea.h"

#include "vcl/Dialogs.h"
#include "vcl/ColumnMenu.h"
#include "vcl/ExceptionGuard.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QShowEvent>
#include <QTimer>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

const char* const VeskelProductName = "Veskel";

namespace {
constexpr int TreePanelWidth = 185;
constexpr QSize FormClientSize(862, 582);
constexpr QSize FormMinimumSize(870, 620);

// Error boxes of the style switches: the message and a full stop, one Close button.
void ShowStyleError(const QString& message)
{
    MessageDlg(QString("%1.").arg(message), TMsgDlgType::mtError, {TMsgDlgBtn::mbClose});
}

// Drops what Layout and the layouts in it measured.
void InvalidateLayouts(QLayout* layout)
{
    if (!layout)
        return;
    layout->invalidate();
    for (int i = 0; i < layout->count(); ++i)
        InvalidateLayouts(layout->itemAt(i)->layout());
}

// Drops every measure kept in Page: a layout keeps the sizes of its widgets until they tell it
// of a change, and widgets on a hidden page tell nothing (a change of style or font reaches
// them there, and a new page takes its style when it is first shown).
void DropMeasures(QWidget* page)
{
    // A combo box keeps its least size through a change of font (only a change of style drops
    // it): told of one, it measures in the font it has now, as in a fresh start.
    for (QComboBox* combo : page->findChildren<QComboBox*>()) {
        QEvent styleChange(QEvent::StyleChange);
        QCoreApplication::sendEvent(combo, &styleChange);
    }
    for (QWidget* w : page->findChildren<QWidget*>())
        if (!w->isWindow())
            w->updateGeometry();
    // Widgets that measure themselves when asked to lay out (a status bar's least height) hear
    // of no change on a hidden page either: they are asked.
    for (QWidget* w : page->findChildren<QWidget*>()) {
        if (w->isWindow())
            continue;
        QEvent request(QEvent::LayoutRequest);
        QCoreApplication::sendEvent(w, &request);
    }
    for (QLayout* layout : page->findChildren<QLayout*>())
        layout->invalidate();
}

} // namespace

QString VeskelCaption(const QString& styleName) { return QString("%1 - %2").arg(VeskelProductName, styleName); }

TVeskelCommandLine ParseVeskelCommandLine(const QStringList& arguments)
{
    TVeskelCommandLine c;
    c.StyleFile = arguments.value(1);
    c.DeleteTempFile = arguments.value(2) == "@@deletetempfile";
    return c;
}

TForm1::TForm1(const TVeskelCommandLine& commandLine, const QStringList& styleFolders)
{
    WatchScreen();
    BuildMenus();
    auto* client = new QWidget;
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(FMenuBar);
    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    layout->addLayout(body, 1);

    // The panel of the tree, without bevel.
    auto* panel = new QWidget;
    panel->setFixedWidth(TreePanelWidth);
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->setSpacing(2);
    panelLayout->addWidget(new QLabel("Component Palette Page"));
    FTreeView = new QTreeWidget;
    FTreeView->setHeaderHidden(true);
    FTreeView->setIndentation(19);
    FTreeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    panelLayout->addWidget(FTreeView, 1);
    body->addWidget(panel);

    FPageHost = new QWidget;
    auto* hostLayout = new QVBoxLayout(FPageHost);
    hostLayout->setContentsMargins(0, 0, 0, 0);
    // A page larger than the screen holds scrolls; the area adds no frame, background or stop
    // of the focus of its own.
    FPageArea = new TPageArea;
    FPageArea->setFrameShape(QFrame::NoFrame);
    FPageArea->setFocusPolicy(Qt::NoFocus);
    FPageArea->setWidgetResizable(true);
    FPageArea->setWidget(FPageHost);
    FPageArea->viewport()->setAutoFillBackground(false);
    FPageHost->setAutoFillBackground(false);
    body->addWidget(FPageArea, 1);
    SetClient(client);

    QObject::connect(FTreeView, &QTreeWidget::currentItemChanged, FTreeView,
                     [this](QTreeWidgetItem* node) { Guarded([this, node] { TreeView1Change(node); }); });
    FormCreate(commandLine, styleFolders);
    SetMinimumFrameSize(FormMinimumSize);
    SetClientSize(FormClientSize + QSize(0, FMenuBar->sizeHint().height()));
}

TForm1::~TForm1()
{
    // The cache owns its pages: they go before the widgets that show them.
    FCurrentFrame = nullptr;
    FFrames.clear();
}

void TForm1::BuildMenus()
{
    FMenuBar = new QMenuBar;
    FFileMenu = FMenuBar->addMenu("&File");
    QAction* exit = FFileMenu->addAction("E&xit");
    exit->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
    QObject::connect(exit, &QAction::triggered, this, [this] { close(); });
    FFileMenu->menuAction()->setVisible(false);

    // One author's styles break into columns, which QMenu cannot do; the style items are radio
    // items of one group.
    FStylesMenu = new TColumnMenu("&Styles", FMenuBar);
    FMenuBar->addMenu(FStylesMenu);
    FStyleGroup = new QActionGroup(FStylesMenu);
    FStyleGroup->setExclusive(true);
    FStylesWindows = FStylesMenu->addAction("&Windows");
    FStylesWindows->setCheckable(true);
    FStylesWindows->setActionGroup(FStyleGroup);
    FStylesWindows->setChecked(true);
    QObject::connect(FStylesWindows, &QAction::triggered, this,
                     [this] { Guarded([this] { StyleItemClicked(FStylesWindows); }); });
    FStylesMenu->addSeparator();
    FStylesMenu->menuAction()->setVisible(false);

    // Menus that only show how a style draws the states of menu items.
    auto item = [](QMenu* menu, const QString& text, bool enabled, bool checked) {
        QAction* a = menu->addAction(text);
        a->setEnabled(enabled);
        if (checked) {
            a->setCheckable(true);
            a->setChecked(true);
        }
        return a;
    };
    QMenu* enabled = FMenuBar->addMenu("Enabled");
    item(enabled, "Enabled", true, false);
    item(enabled, "Enabled, Checked", true, true);
    QMenu* enabledSub = enabled->addMenu("Enabled, SubMenu");
    item(enabledSub, "Enabled", true, false);
    item(enabledSub, "Disabled", false, false);
    enabled->addSeparator();
    item(enabled, "Disabled", false, false);
    item(enabled, "Disabled, Checked", false, true);
    QMenu* disabledSub = enabled->addMenu("Disabled, SubMenu");
    item(disabledSub, "Enabled", true, false);
    item(disabledSub, "Disabled", false, false);
    disabledSub->setEnabled(false);
    FMenuBar->addMenu("Disabled")->setEnabled(false);

    QMenu* help = FMenuBar->addMenu("&Help");
    QAction* about = help->addAction("&About...");
    QObject::connect(about, &QAction::triggered, this, [this] { Guarded([this] { About2Click(); }); });
}

void TForm1::FormCreate(const TVeskelCommandLine& commandLine, const QStringList& styleFolders)
{
    SetCaption(VeskelProductName);
    if (!commandLine.StyleFile.isEmpty()) {
        // The window shows first; a style that cannot be had (a missing file among them) is
        // reported over it.
        try {
            TStyleManager::SetStyle(TStyleManager::LoadFromFile(commandLine.StyleFile));
            if (commandLine.DeleteTempFile)
                QFile::remove(commandLine.StyleFile);
            SetCaption(VeskelCaption(TStyleManager::ActiveStyle()->Name()));
        } catch (...) {
            FStartupError = CurrentExceptionMessage();
        }
    } else {
        LoadStyleCatalogue(styleFolders);
    }
    BuildPageTree();
    ShowFrame(CreateStandardControlsFrame);
    TStyleManager::SetAnimationOnControls(true);
}

void TForm1::LoadStyleCatalogue(const QStringList& styleFolders)
{
    TStyleCatalogue catalogue;
    for (const QString& folder : styleFolders)
        AddStylesFromFolder(folder, catalogue);
    const TStyleMenuModel model = BuildStyleMenu(catalogue);
    if (model.Flat) {
        for (const TStyleMenuItem& item : model.Authors.front().Items)
            TColumnMenu::SetBreak(AddStyleItem(FStylesMenu, item), item.Break);
    } else {
        for (const TStyleAuthorMenu& author : model.Authors) {
            QMenu* submenu = FStylesMenu->addMenu(MenuCaption(author.Author));
            for (const TStyleMenuItem& item : author.Items)
                AddStyleItem(submenu, item);
        }
    }
    FLastSelectedMenuItem = FStylesWindows;
    FFileMenu->menuAction()->setVisible(true);
    FStylesMenu->menuAction()->setVisible(true);
}

QAction* TForm1::AddStyleItem(QMenu* menu, const TStyleMenuItem& item)
{
    QAction* action = menu->addAction(MenuCaption(item.Caption));
    action->setCheckable(true);
    action->setActionGroup(FStyleGroup);
    action->setToolTip(item.Path);
    FStyleFiles.insert(action, item.Path);
    QObject::connect(action, &QAction::triggered, this, [this, action] { Guarded([this, action] { StyleItemClicked(action); }); });
    return action;
}

QList<QAction*> TForm1::StyleItems() const
{
    QList<QAction*> items;
    std::function<void(QMenu*)> walk = [&](QMenu* menu) {
        for (QAction* a : menu->actions()) {
            if (a->menu())
                walk(a->menu());
            else if (FStyleFiles.contains(a))
                items << a;
        }
    };
    walk(FStylesMenu);
    return items;
}

void TForm1::StyleItemClicked(QAction* sender)
{
    if (!sender)
        return;
    // Items are keyed by their file, so styles of the same name each show their own; a file
    // is loaded the first time one of its items is chosen.
    try {
        if (sender == FStylesWindows) {
            TStyleManager::SetStyle(TStyleManager::SystemStyleName);
        } else {
            const QString file = FStyleFiles.value(sender);
            TStyleServicesHandle handle = FLoadedStyles.value(file);
            if (!handle) {
                handle = TStyleManager::LoadFromFile(file, true);
                FLoadedStyles.insert(file, handle);
            }
            TStyleManager::SetStyle(handle);
        }
    } catch (...) {
        // The bullet stays where it was.
        if (FLastSelectedMenuItem)
            FLastSelectedMenuItem->setChecked(true);
        ShowStyleError(CurrentExceptionMessage());
        return;
    }
    FLastSelectedMenuItem = sender;
    sender->setChecked(true);
    SetCaption(VeskelCaption(TStyleManager::ActiveStyle()->Name()));
    // The window the style was chosen in stays the active one, its caption drawn as at a fresh
    // start: X without a window manager leaves no window active when the menu closes.
    if (isVisible())
        activateWindow();
    // Every page made so far measured in the new style before the window shows it, and the
    // window as large as the user made it, or as at a fresh start in it.
    MeasurePages();
    ApplySize(ChoiceSize());
}

void TForm1::BuildPageTree()
{
    std::vector<QTreeWidgetItem*> nodes;
    for (const TPageNode& n : PageNodes()) {
        auto* node = n.Parent < 0 ? new QTreeWidgetItem(FTreeView) : new QTreeWidgetItem(nodes[size_t(n.Parent)]);
        node->setText(0, n.Text);
        node->setData(0, Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(n.FrameClass)));
        nodes.push_back(node);
    }
    FTreeView->expandAll();
    FTreeView->setCurrentItem(nullptr);
    FTreeView->clearSelection();
}

void TForm1::TreeView1Change(QTreeWidgetItem* node)
{
    if (!node)
        return;
    ShowFrame(reinterpret_cast<TFrameClass>(node->data(0, Qt::UserRole).value<quintptr>()));
}

TBaseFrame* TForm1::CachedFrame(TFrameClass frameClass) const
{
    const auto it = FFrames.find(frameClass);
    return it == FFrames.end() ? nullptr : it->second.get();
}

void TForm1::ShowFrame(TFrameClass frameClass)
{
    if (!frameClass)
        return;
    if (FCurrentFrame)
        FCurrentFrame->hide();
    TBaseFrame* frame = CachedFrame(frameClass);
    const bool made = !frame;
    if (made) {
        frame = frameClass();
        FFrames.emplace(frameClass, std::unique_ptr<TBaseFrame>(frame));
        FPageHost->layout()->addWidget(frame);
    }
    frame->show();
    FCurrentFrame = frame;
    // Shown, the new page has taken the style and its fonts: it is measured as it shows.
    if (made)
        DropMeasures(frame);
    UpdateLeastSize();
}

void TForm1::MeasurePages()
{
    FMeasurePending = false;
    for (const auto& [frameClass, frame] : FFrames)
        DropMeasures(frame.get());
    UpdateLeastSize();
}

void TForm1::UpdateLeastSize()
{
    // A page whose height depends on its width (wrapped texts) is measured at the least width:
    // at least as wide, it needs no more.
    const auto leastHeight = [](TBaseFrame& frame, int width) {
        int height = frame.minimumSizeHint().height();
        if (const QLayout* layout = frame.layout(); layout && layout->hasHeightForWidth())
            height = std::max(height, layout->totalMinimumHeightForWidth(width));
        return height;
    };
    // Every page made so far counts for the window, shown or not, so that its least size does
    // not change with the page shown.
    int width = 0, height = 0;
    for (const auto& [frameClass, frame] : FFrames)
        width = std::max(width, frame->minimumSizeHint().width());
    for (const auto& [frameClass, frame] : FFrames)
        height = std::max(height, leastHeight(*frame, width));
    // The page shown is never laid out smaller than it needs itself: in a window the screen
    // cannot hold at the least size, it scrolls (its height for a narrower width is the area's).
    if (FCurrentFrame)
        FPageHost->setMinimumSize(FCurrentFrame->minimumSizeHint().width(), leastHeight(*FCurrentFrame, width));
    const QSize page(width, height);
    FPageArea->setMinimumSize(page);
    // The layouts keep what they measured until the window lays them out again (after this
    // call): a nested one would answer the page area's earlier size.
    InvalidateLayouts(Client()->layout());
    FLeastClientSize = Client()->minimumSizeHint();
    // Where the screen holds less, the page's area gives up the difference and scrolls, with
    // room for the bar of each side it scrolls along.
    const QSize room = AvailableClientSize();
    QSize bars(0, 0);
    if (FLeastClientSize.height() > room.height())
        bars.setWidth(FPageArea->verticalScrollBar()->sizeHint().width());
    if (FLeastClientSize.width() + bars.width() > room.width())
        bars.setHeight(FPageArea->horizontalScrollBar()->sizeHint().height());
    if (FLeastClientSize.height() + bars.height() > room.height())
        bars.setWidth(FPageArea->verticalScrollBar()->sizeHint().width());
    const QSize over = (FLeastClientSize + bars - room).expandedTo(QSize(0, 0));
    FPageArea->setMinimumSize((page + bars - over).expandedTo(QSize(0, 0)));
    InvalidateLayouts(Client()->layout());
    SetMinimumClientSize(Client()->minimumSizeHint());
}

QSize TForm1::StartSize() const
{
    const QSize client = (FormClientSize + QSize(0, FMenuBar->sizeHint().height())).expandedTo(FLeastClientSize);
    return WindowSizeFor(client).expandedTo(minimumSize()).boundedTo(AvailableSize());
}

QSize TForm1::ChoiceSize() const
{
    const QSize user = UserSize();
    if (user.isEmpty())
        return StartSize();
    return user.expandedTo(minimumSize()).boundedTo(AvailableSize());
}

void TForm1::ApplySize(QSize size)
{
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
        return;
    resize(size);
    if (isVisible())
        KeepOnScreen();
}

void TForm1::FitScreen()
{
    UpdateLeastSize();
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
        return;
    const QSize fitted = size().boundedTo(AvailableSize()).expandedTo(minimumSize());
    if (fitted != size())
        resize(fitted);
    if (isVisible())
        KeepOnScreen();
}

void TForm1::AvailableAreaChanged() { FitScreen(); }

void TForm1::WatchScreen()
{
    disconnect(FScreenAreaWatch);
    if (QScreen* area = screen())
        FScreenAreaWatch = connect(area, &QScreen::availableGeometryChanged, this, [this] { Guarded([this] { FitScreen(); }); });
}

bool TForm1::event(QEvent* event)
{
    // On another screen, or with another area of its screen, the window has other room: it keeps
    // within it.
    if (event->type() == QEvent::ScreenChangeInternal)
        QMetaObject::invokeMethod(
            this,
            [this] {
                Guarded([this] {
                    WatchScreen();
                    FitScreen();
                });
            },
            Qt::QueuedConnection);
    return TStyledWindowFrame::event(event);
}

void TForm1::changeEvent(QEvent* event)
{
    TStyledWindowFrame::changeEvent(event);
    // A style set by other means: the pages are measured in it once every widget has taken it
    // (its fonts follow the style, or the style the fonts).
    if ((event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange) && !FMeasurePending) {
        FMeasurePending = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (FMeasurePending)
                    Guarded([this] { MeasurePages(); });
            },
            Qt::QueuedConnection);
    }
}

void TForm1::showEvent(QShowEvent* event)
{
    TStyledWindowFrame::showEvent(event);
    // Shown, the controls are polished by the style and measure as they will show; the first
    // time, the window takes its size and, unless placed, the middle of its screen's area.
    Guarded([this] {
        MeasurePages();
        if (std::exchange(FStarted, true))
            return;
        const bool placed = testAttribute(Qt::WA_Moved);
        ApplySize(StartSize());
        if (!placed)
            CentreOnScreen();
    });
    if (FStartupError.isEmpty())
        return;
    // Once the window is up and painted: the message box goes over it.
    QTimer::singleShot(0, this, [this] {
        const QString message = std::exchange(FStartupError, QString());
        if (!message.isEmpty())
            ShowStyleError(message);
    });
}

void TForm1::About2Click()
{
    TAboutDlg dialog;
    dialog.ShowModal();
}
