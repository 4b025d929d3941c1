// Fuzz entry point of the runtime: any text is read as a style, its first style (else the
// root) is instantiated as the style of a control, given a state from the text's length,
// laid out and painted at one of the four scales; then a control tree whose control looks
// that style up is painted on one canvas, hit-tested and clicked through its host. Nothing may
// crash, hang or leak.
#include "fmx/StyleStreaming.h"
#include "fmx/runtime/Controls.h"
#include "fmx/runtime/ScenePainter.h"

#include <QGuiApplication>
#include <QImage>
#include <cstdint>
#include <cstdlib>

// Font configuration keeps caches for the life of the process: not a leak of ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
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
        host.SetClientSize(QSizeF(60, 30));
        auto* control = new TButton(&root);
        control->SetStyleLookup(style.StyleName());
        control->SetAlign(TAlignLayout::Client);
        control->SetMargins(4, 4, 4, 4);
        image.fill(0);
        QPainter painter(&image);
        host.Paint(painter);
        for (const QPointF at : {QPointF(30, 15), QPointF(1, 1), QPointF(59, 29)}) {
            host.MouseDown(Qt::LeftButton, {}, at);
            host.MouseMove({}, at + QPointF(3, 2));
            host.MouseUp(Qt::LeftButton, {}, at);
        }
        host.KeyDown(Qt::Key_Space, " ", {});
        host.Paint(painter);
    }
    TStyleManager::SetStyle(nullptr);
    return 0;
}
