// Exceptions never leave a Qt event handler: paint, mouse, key and queued calls run their body
// through Guarded, which shows an escaping error as the application's default handler does (an
// error box with the message) and carries on.
#pragma once

#include <QString>
#include <exception>
#include <functional>
#include <utility>

// The message an escaping exception shows: an rtl Exception's Message, what() of any other
// standard exception, or "Unknown error" for anything else. Call only inside a catch block.
QString CurrentExceptionMessage();

// Shows the message as the application's exception handler does: MessageDlg(message, mtError,
// [mbOK]). Programs and tests may replace it (an empty function restores the default).
using ExceptionHandler = std::function<void(const QString& message)>;
ExceptionHandler SetExceptionHandler(ExceptionHandler handler);
void HandleException(const QString& message);

// Runs Body; an exception is handed to HandleException and Guarded answers false.
template <class Body> bool Guarded(Body&& body) noexcept
{
    try {
        std::forward<Body>(body)();
        return true;
    } catch (...) {
        try {
            HandleException(CurrentExceptionMessage());
        } catch (...) {
            // A failing error box must not take the program down either.
        }
        return false;
    }
}
