#pragma once
// Where the toolkit calls into the program. Every connection and event override of ours runs
// its handler inside guarded(): an error ends the handler where it happens and is shown in the
// application's error box, and no exception ever unwinds through the toolkit's own code (which
// is not exception-safe).
//
// Handlers nest: a handler may call the toolkit (write a text, check a box), which calls
// another handler of ours on the same event loop. An error in the inner handler is then not
// shown at once: it is kept while the toolkit returns, and our code raises it again at its next
// rethrowPendingError(), so the outer handler stops where the error happened too. A handler of
// a nested event loop (a modal window) starts afresh.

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

// Raises again an error that a nested handler kept, if there is one; call it where the toolkit
// returns to our code after it may have run our handlers.
void rethrowPendingError();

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
