// Fuzz entry point of the runtime: any text is read as a style, its first style (else the
// root) is instantiated as the style of a control, given a state from the text's length,
// laid out and painted at one of the four scales; then a control tree of every kind of
// control that scrolls, steps, turns, sizes, edits, toggles or would open a popup (a grid's popup column,
// a menu bar; none opens without a widget application), each looking that style up, is
// painted on one canvas and fed input events read from the same bytes (mouse presses, moves,
// releases, double clicks, wheel turns and keys, with the animation clock moving on between
// them). Nothing may crash, hang or leak. FMX_SCENE_FUZZ_EVENTS=0 leaves the input events out
// (painting only). The seeds named input-* are styles whose quoted name holds events: a click
// on the menu bar's menu, a grid's popup cell chosen by keys.
#include "fmx/StyleStreaming.h"
#include "fmx/runtime/GalleryControls.h"
#include "fmx/runtime/PopupForm.h"
#include "fmx/runtime/ScenePainter.h"
#include "fmx/runtime/StepEdit.h"

#include <QGuiApplication>
#include <QImage>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// Font configuration keeps caches for the life of the process: not a leak of ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }

namespace {

// Input events fed in this process, reported when it ends.
size_t InputEvents = 0;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool reported = [] {
        return std::atexit([] { std::fprintf(stderr, "fmx_scene_fuzz: %zu input events\n", InputEvents); }) == 0;
    }();
    (void)reported;
    static int argc = 1;
    static char name[] = "fmx_scene_fuzz";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QGuiApplication(argc, argv);
    }();
    (void)app;
    TStyleStreaming::SetSupportedPlatformHook([](const QString&) { return true; });
    TMemoryStream stream(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    std::unique_ptr<TFmxObject> root;
    try {
        root = TStyleStreaming::LoadFromStream(stream);
    } catch (const Exception&) {
        return 0;
    }
    if (!root)
        return 0;
    TStyleManager::SetStyle(std::move(root));
    const TStyleBook& book = *TStyleManager::ActiveStyle();
    const TFmxObject& style = book.Root().ChildCount() > 0 ? book.Root().Child(0) : book.Root();
    std::unique_ptr<TSceneNode> scene = InstantiateStyle({&style, &book});
    TControlState state;
    state.IsMouseOver = size & 1;
    state.IsPressed = size & 2;
    state.IsFocused = size & 4;
    state.IsChecked = size & 8;
    const double scales[] = {1, 1.5, 2, 3};
    const double scale = scales[(size >> 4) & 3];
    ApplyState(*scene, state);
    Layout(*scene, QRectF(0, 0, 60, 30));
    QImage image(int(60 * scale), int(30 * scale), QImage::Format_ARGB32_Premultiplied);
    image.fill(0);
    {
        QPainter painter(&image);
        painter.scale(scale, scale);
        PaintScene(painter, *scene, state, scale);
    }
    scene.reset();
    {
        TLayout root;
        TControlHost host(root);
        host.SetScale(scale);
        host.SetClientSize(QSizeF(200, 170));
        double now = 0;
        SetAnimationClock([&now] { return now; });
        const QString lookup = style.StyleName();
        auto place = [&](TStyledControl* c, double x, double y, double w, double h) {
            c->SetStyleLookup(lookup);
            c->SetPosition(x, y);
            c->SetSize(w, h);
        };
        auto* button = new TButton(&root);
        place(button, 0, 0, 50, 30);
        auto* list = new TListBox(&root);
        place(list, 50, 0, 50, 50);
        for (int i = 0; i < 8; ++i)
            list->AddItem(i % 4 ? "TListBoxItem" : "TListBoxHeader", "Item", {}, 12);
        list->SetShowCheckboxes(size & 32);
        auto* tree = new TTreeView(&root);
        place(tree, 100, 0, 50, 50);
        tree->SetItemHeight(12);
        tree->SetShowCheckboxes(size & 64);
        for (int i = 0; i < 8; ++i)
            tree->AddItem("Item", i / 2 - 1);
        auto* grid = new TGrid(&root);
        place(grid, 150, 0, 50, 60);
        grid->AddColumn({"A", TColumnKind::String, 30, {}});
        grid->AddColumn({"B", TColumnKind::Check, 30, {}});
        grid->AddColumn({"C", TColumnKind::Popup, 30, {"x", "y"}});
        grid->OnGetValue = [](int col, int row, QVariant& v) {
            v = col == 2 ? QVariant("y") : col ? QVariant(row % 2 == 0) : QVariant(row);
        };
        auto* memo = new TMemo(&root);
        place(memo, 0, 60, 50, 40);
        memo->SetText("one\ntwo\nthree\nfour\nfive");
        auto* spin = new TSteppedEdit(&root, "TSpinBox", TStepKind::Number);
        place(spin, 50, 60, 50, 20);
        spin->SetSpinButtons(true);
        auto* date = new TSteppedEdit(&root, "TDateEdit", TStepKind::Date);
        place(date, 50, 80, 50, 20);
        auto* bar = new TScrollBar(&root);
        place(bar, 100, 60, 50, 12);
        auto* track = new TTrackBar(&root);
        place(track, 100, 80, 50, 20);
        auto* check = new TCheckBox(&root);
        place(check, 150, 60, 50, 20);
        auto* toggle = new TSwitch(&root);
        place(toggle, 150, 80, 50, 20);
        // Tabs wider than their strip (they scroll), a grouped list, a combo edit and a time edit.
        auto* tabs = new TTabControl(&root);
        place(tabs, 0, 100, 60, 50);
        tabs->SetTabPosition(size & 32 ? TTabPosition::Bottom : TTabPosition::Top);
        for (int i = 0; i < 5; ++i)
            tabs->AddTab("Tab");
        auto* grouped = new TListBox(&root);
        place(grouped, 60, 100, 50, 50);
        grouped->SetGroupingKind(TListGroupingKind::Grouped);
        for (int i = 0; i < 6; ++i)
            grouped->AddItem(i % 3 ? "TListBoxItem" : "TListBoxGroupHeader", "Item", {}, 10);
        auto* combo = new TComboEdit(&root);
        place(combo, 110, 100, 50, 20);
        combo->SetItems({"a", "b"});
        auto* time = new TSteppedEdit(&root, "TTimeEdit", TStepKind::Time);
        place(time, 110, 120, 50, 20);
        auto* expander = new TExpander(&root);
        place(expander, 160, 100, 40, 50);
        new TLabel(expander);
        // A menu bar whose menu has a sub-menu, below the rest.
        auto* menus = new TMenuBar(&root);
        place(menus, 0, 150, 200, 20);
        TMenuItem* menu = menus->AddMenu("Menu");
        menu->AddItem("Item");
        menu->AddItem("More")->AddItem("Item");
        menus->AddMenu("Off")->SetEnabled(false);
        // A row of a dial, a combo box, a list box with its size grip and a status bar.
        auto* dial = new TArcDial(&root);
        place(dial, 0, 170, 20, 20);
        auto* choice = new TChoiceBox("TComboBox", &root);
        place(choice, 20, 170, 60, 20);
        choice->SetItems({"a", "b", "c"});
        auto* sized = new TListBox(&root);
        place(sized, 80, 170, 60, 20);
        sized->AddItem("TListBoxItem", "Item", {}, 10);
        sized->FilterItems(size & 16 ? "it" : "x");
        auto* grip = new TSizeGrip(sized);
        place(grip, 50, 10, 10, 10);
        grip->SetSized(sized);
        auto* status = new TStatusBar(&root);
        place(status, 140, 170, 60, 20);
        QImage canvas(int(200 * scale), int(190 * scale), QImage::Format_ARGB32_Premultiplied);
        canvas.fill(0);
        QPainter painter(&canvas);
        host.Paint(painter);
        // Four bytes an event: kind, x, y and a parameter; at most 512 events an input.
        static const int keys[] = {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right, Qt::Key_PageUp, Qt::Key_PageDown,
                                   Qt::Key_Home, Qt::Key_End, Qt::Key_Space, Qt::Key_Return, Qt::Key_Escape, Qt::Key_F2,
                                   Qt::Key_Tab, Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_A, Qt::Key_Plus, Qt::Key_Minus,
                                   Qt::Key_F4};
        static const bool feedEvents = qEnvironmentVariable("FMX_SCENE_FUZZ_EVENTS") != QLatin1String("0");
        for (size_t i = 0; feedEvents && i + 4 <= size && i < 4 * 512; i += 4) {
            // Spread over the whole canvas even by the bytes of a style's text.
            const QPointF at(data[i + 1] * 11 % 210 - 5, data[i + 2] * 11 % 200 - 5);
            const uint8_t p = data[i + 3];
            ++InputEvents;
            const Qt::MouseButton b = p & 1 ? Qt::RightButton : Qt::LeftButton;
            const Qt::KeyboardModifiers mods = p & 0x80 ? Qt::ShiftModifier
                                               : p & 0x40 ? Qt::ControlModifier
                                               : p & 0x20 ? Qt::AltModifier
                                                          : Qt::NoModifier;
            switch (data[i] % 8) {
            case 0: host.MouseDown(b, mods, at); break;
            case 1: host.MouseMove(mods, at); break;
            case 2: host.MouseUp(b, mods, at); break;
            case 3: host.MouseDoubleClick(b, mods, at); break;
            case 4: host.MouseWheel(mods, (int(p) - 128) * 4, at); break;
            case 5: {
                const int key = keys[p % std::size(keys)];
                host.KeyDown(key, key == Qt::Key_A ? QStringLiteral("a") : key == Qt::Key_Space ? QStringLiteral(" ") : QString(), mods);
                break;
            }
            case 6: host.MouseLeave(); break;
            default: now += p / 400.0; host.Paint(painter); break;
            }
        }
        host.Paint(painter);
        SetAnimationClock(nullptr);
    }
    TStyleManager::SetStyle(nullptr);
    return 0;
}
