#include "platform/guard.h"

#include "platform/platform.h"

#include <QApplication>
#include <QThread>

namespace kelvara {

namespace {

// The event-loop level of the innermost handler running, or -1 when none is.
thread_local int runningLoopLevel = -1;

// An error a nested handler kept for the handler that called the toolkit, with its loop level.
thread_local std::exception_ptr pendingError;
thread_local int pendingLoopLevel = -1;

int currentLoopLevel()
{
    return QThread::currentThread()->loopLevel();
}

std::exception_ptr takePendingError(int loopLevel)
{
    if (!pendingError || pendingLoopLevel != loopLevel)
        return nullptr;
    return std::exchange(pendingError, nullptr);
}

QString errorText(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unexpected error");
    }
}

} // namespace

HandlerRun::HandlerRun() noexcept
    : loopLevel_(currentLoopLevel())
    , outerLoopLevel_(runningLoopLevel)
    , nested_(runningLoopLevel == loopLevel_)
{
    runningLoopLevel = loopLevel_;
}

HandlerRun::~HandlerRun()
{
    runningLoopLevel = outerLoopLevel_;
}

void HandlerRun::succeeded() noexcept
{
    if (nested_)
        return;
    // An inner handler failed and nothing raised its error again: it is shown now.
    if (auto error = takePendingError(loopLevel_))
        showHandlerError(error);
}

void HandlerRun::failed(std::exception_ptr error) noexcept
{
    if (nested_) {
        if (!pendingError) {
            pendingError = std::move(error);
            pendingLoopLevel = loopLevel_;
        }
        return;
    }
    // The handler went on past an inner failure; that first error is the one to show.
    if (auto first = takePendingError(loopLevel_))
        error = std::move(first);
    showHandlerError(error);
}

void callHandlers(const std::function<void()> &emitting)
{
    emitting();
    if (auto error = takePendingError(currentLoopLevel()))
        std::rethrow_exception(error);
}

void showHandlerError(std::exception_ptr error) noexcept
{
    try {
        QString text = errorText(error);
        if (!text.endsWith(QLatin1Char('.')))
            text += QLatin1Char('.');
        platform().messageBox(QApplication::activeWindow(), QApplication::applicationName(), text,
                              MessageIcon::Stop);
    } catch (...) {
        // Nothing is left to report with: the box itself failed.
    }
}

} // namespace kelvara
