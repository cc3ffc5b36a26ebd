#pragma once
// Where the toolkit calls into the program. Every connection and event override of ours runs
// its handler inside guarded(): an error ends the handler where it happens and is shown in the
// application's error box, and no exception ever unwinds through the toolkit's own code (which
// is not exception-safe).
//
// Handlers nest: a handler may call the toolkit, which calls another handler of ours on the
// same event loop. Our code causes a handler of ours in one of two ways only:
//   - it calls the handler directly (a window writing one of its boxes with the box's signals
//     blocked and then running the box's handler itself), so an error simply goes on; or
//   - it emits one of our own signals through callHandlers(), which raises the first error that
//     ended one of the nested handlers as soon as the toolkit returns, so the emitting code
//     stops where the error happened. The numeric field emits its change, entry and exit this
//     way, so no window handling them can forget it.
// An inner error that reaches the toolkit some other way is kept and shown when the outermost
// handler ends. A handler of a nested event loop (a modal window) starts afresh.
//
// A result shown in parts before a failure is a Staged one (core/errors.h): its show() raises
// the failure after the parts, inside the handler, and the guard shows it.

#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace kelvara {

// One run of a handler, from the toolkit's call until its return.
class HandlerRun {
public:
    HandlerRun() noexcept;
    ~HandlerRun();
    HandlerRun(const HandlerRun &) = delete;
    HandlerRun &operator=(const HandlerRun &) = delete;

    void succeeded() noexcept;
    void failed(std::exception_ptr error) noexcept;

private:
    int loopLevel_;
    int outerLoopLevel_;
    bool nested_;
};

// Runs `emitting`, a call into the toolkit that runs handlers of ours nested in the running one
// (emitting one of our own signals), then raises the first error that ended one of them.
void callHandlers(const std::function<void()> &emitting);

// Shows an error that ended a handler: the application's error box, titled with the
// application's name, stop icon, the text ending with a ".".
void showHandlerError(std::exception_ptr error) noexcept;

template <class Work>
void guarded(Work &&work) noexcept
{
    HandlerRun run;
    try {
        std::forward<Work>(work)();
        run.succeeded();
    } catch (...) {
        run.failed(std::current_exception());
    }
}

namespace detail {

// Calls `handler` with the signal's arguments when it takes them, otherwise with none.
template <class Handler, class... Args>
void callWithSignalArguments(const Handler &handler, Args &&...args)
{
    if constexpr (std::is_invocable_v<const Handler &, Args...>)
        std::invoke(handler, std::forward<Args>(args)...);
    else
        std::invoke(handler);
}

} // namespace detail

// A guarded slot for connect(): `handler` is any callable.
template <class Handler>
auto guard(Handler handler)
{
    return [handler = std::move(handler)](auto &&...args) -> void {
        guarded([&] { detail::callWithSignalArguments(handler, args...); });
    };
}

// A guarded slot calling the member function `handler` of `receiver`.
template <class Receiver, class Handler>
    requires std::is_member_function_pointer_v<Handler>
auto guard(Receiver *receiver, Handler handler)
{
    return guard([receiver, handler](auto &&...args) -> decltype(std::invoke(
                                                         handler, receiver, args...)) {
        return std::invoke(handler, receiver, args...);
    });
}

} // namespace kelvara
