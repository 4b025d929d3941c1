// Small style texts for the runtime's tests: containers of objects, image resources made from
// pictures, a style book over them, a form to put controls on, and input on it.
#pragma once

#include "fmx/StyleText.h"
#include "fmx/runtime/Controls.h"
#include "fmx/runtime/Scene.h"

#include <QBuffer>
#include <QImage>
#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QScreen>
#include <QWheelEvent>
#include <QTest>
#include <memory>

namespace testing_styles {

// "object TStyleContainer", the objects, "end".
inline QString Container(const QString& objects) { return "object TStyleContainer\n" + objects + "end\n"; }

// A picture Width x Height whose pixels are Colour, with the block (x, y, w, h) painted Mark.
inline QImage Picture(int width, int height, QRgb colour)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

inline QString PngHex(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QString::fromLatin1(bytes.toHex().toUpper());
}

// A TImage resource named Name with one MultiResBitmap item per (scale, picture).
inline QString ImageResource(const QString& name, const std::vector<std::pair<double, QImage>>& items)
{
    QString text = "  object TImage\n    StyleName = '" + name + "'\n    Visible = False\n    MultiResBitmap = <";
    for (const auto& [scale, image] : items)
        text += "\n      item\n        Scale = " + QString::number(scale) + "\n        PNG = {" + PngHex(image) + "}\n      end";
    return text + ">\n  end\n";
}

inline std::unique_ptr<TStyleBook> Book(const QString& text)
{
    return std::make_unique<TStyleBook>(ParseStyleText(text, TStyleReadMode::Strict));
}

// A control placed at (X, Y), W x H.
template <class C> C* Placed(C* control, double x, double y, double w, double h)
{
    control->SetPosition(x, y);
    control->SetSize(w, h);
    return control;
}

// A tree of Width x Height logical pixels with a host and no window, painted into an image at
// a scale; counts what it asks to paint again.
struct Canvas {
    explicit Canvas(double width = 200, double height = 100, double scale = 1) : host(root)
    {
        host.SetScale(scale);
        host.SetClientSize(QSizeF(width, height));
        host.OnInvalidate = [this](const QRectF&) { ++Asked; };
        host.OnAnimationFrame = [this](const QRectF&) { ++Asked; };
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    QImage Paint()
    {
        QImage image((host.ClientSize() * host.Scale()).toSize(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        host.Paint(p);
        return image;
    }
    TLayout root;
    TControlHost host;
    int Asked = 0;
};

// A form of Width x Height logical pixels at a scale, shown (off screen).
struct FormFixture {
    explicit FormFixture(double scale = 1, double width = 200, double height = 100)
    {
        form.SetClientSize(width, height);
        form.SetForcedScale(scale);
        form.show();
    }
    TFmxForm form;
};

// The animation clock stands at Now (seconds) while this lives.
struct TestClock {
    TestClock() { SetAnimationClock([this] { return Now; }); }
    ~TestClock() { SetAnimationClock(nullptr); }
    TestClock(const TestClock&) = delete;
    TestClock& operator=(const TestClock&) = delete;
    double Now = 100;
};

// While it lives the pointer rests in the bottom right corner of the primary screen, outside
// the tests' windows, then goes back where it was: the window system sends a test that drives
// the mouse itself no moves or hovers of the pointer's own (on X those moves carry the buttons
// as the pointer holds them, none).
struct PointerAside {
    PointerAside() : Before(QCursor::pos())
    {
        QCursor::setPos(QGuiApplication::primaryScreen()->geometry().bottomRight());
        QCoreApplication::processEvents();
    }
    ~PointerAside() { QCursor::setPos(Before); }
    PointerAside(const PointerAside&) = delete;
    PointerAside& operator=(const PointerAside&) = delete;
    QPoint Before;
};

// The point of a control at Local (logical; its centre by default) in the form's pixels.
inline QPoint FormPoint(TFmxControl& control, QPointF local = {-1, -1})
{
    if (local == QPointF(-1, -1))
        local = QRectF(QPointF(), control.BoundsRect().size()).center();
    const QPointF at = control.LocalToAbsolute(local);
    return (control.Form() ? control.Form()->ToWidget(at) : at * control.Scale()).toPoint();
}

// A real click (press and release) on the form at a control's point.
inline void Click(TFmxControl& control, QPointF local = {-1, -1})
{
    QTest::mouseClick(control.Form(), Qt::LeftButton, {}, FormPoint(control, local));
}

inline void Press(TFmxControl& control, QPointF local)
{
    QTest::mousePress(control.Form(), Qt::LeftButton, {}, FormPoint(control, local));
}

inline void Release(TFmxControl& control, QPointF local)
{
    QTest::mouseRelease(control.Form(), Qt::LeftButton, {}, FormPoint(control, local));
}

// A move with the left button held, to a control's point.
inline void Drag(TFmxControl& control, QPointF local)
{
    const QPoint at = FormPoint(control, local);
    QMouseEvent move(QEvent::MouseMove, at, control.Form()->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(control.Form(), &move);
}

// Wheel turns of Delta each (120 a notch; negative: towards the user) over a control's centre.
inline void Wheel(TFmxControl& control, int delta, int turns = 1)
{
    const QPoint at = FormPoint(control);
    for (int i = 0; i < turns; ++i) {
        QWheelEvent e(at, control.Form()->mapToGlobal(at), {}, QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(control.Form(), &e);
    }
}

} // namespace testing_styles
