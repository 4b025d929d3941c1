// Tests of modal windows: what to do with the next one once it is up.
#pragma once

#include <QApplication>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <functional>

// Runs Show, which puts up a modal window and waits for it; once the window is up and is a T,
// plays Steps on it, and closes it when the steps leave it open. Answers whether a T came up.
template <class T> bool WithNextModal(const std::function<void()>& Show, const std::function<void(T&)>& Steps)
{
    bool seen = false;
    QObject scope; // the check dies with this call when Show put up nothing
    QTimer::singleShot(0, &scope, [&] {
        T* window = dynamic_cast<T*>(QApplication::activeModalWidget());
        if (!window)
            return;
        seen = true;
        Steps(*window);
        if (window->isVisible())
            QTimer::singleShot(0, window, [window] { window->close(); });
    });
    Show();
    return seen;
}
