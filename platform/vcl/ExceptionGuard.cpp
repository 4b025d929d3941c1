/*
 * Keeps one replaceable exception handler in a function-local static, turns the exception being
 * handled into a message, and shows a message through that handler or, when none is set, as an
 * error MessageDlg with OK.
 */
#include "vcl/ExceptionGuard.h"

#include "rtl/SysUtils.h"
#include "vcl/Dialogs.h"

#include <utility>

namespace {

ExceptionHandler& Handler()
{
    static ExceptionHandler handler;
    return handler;
}

} // namespace

QString CurrentExceptionMessage()
{
    try {
        // Rethrows the exception in flight so that each catch below can match its type.
        throw;
    } catch (const Exception& e) {
        return e.Message();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

ExceptionHandler SetExceptionHandler(ExceptionHandler handler)
{
    return std::exchange(Handler(), std::move(handler));
}

void HandleException(const QString& message)
{
    if (const ExceptionHandler& h = Handler())
        h(message);
    else
        MessageDlg(message, TMsgDlgType::mtError, {TMsgDlgBtn::mbOK}, 0);
}
