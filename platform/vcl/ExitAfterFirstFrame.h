// A hook for headless end-to-end tests of the programs: when the environment variable
// QUORLIN_VIEWER_EXIT_AFTER_SHOW is set, the program ends with exit code 0 as soon as its main
// window has painted its first frame, so a test sees without a display that the window showed.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

inline void ExitAfterFirstFrameWhenAsked(QWidget& Window)
{
    if (qEnvironmentVariableIsEmpty("QUORLIN_VIEWER_EXIT_AFTER_SHOW"))
        return;
    // Watches the paint events of the window and of every widget in it.
    struct FirstFrame : QObject {
        explicit FirstFrame(QWidget& window) : QObject(&window), Window(window) {}
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::Paint && !Seen && watched->isWidgetType() &&
                static_cast<QWidget*>(watched)->window() == &Window) {
                Seen = true;
                QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
            }
            return QObject::eventFilter(watched, event);
        }
        QWidget& Window;
        bool Seen = false;
    };
    qApp->installEventFilter(new FirstFrame(Window));
}
