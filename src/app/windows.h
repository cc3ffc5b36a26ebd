#pragma once
// Every window of the program, one instance each, owned here. The main window is built with the
// owner; every other window the first time something needs it (its menu command, the graph
// command of the motor-starting window), and is then kept, hidden when closed, until the owner
// is destroyed at the end of the program.

#include "app/windowrole.h"
#include "app/windowtable.h"

#include <QWidget>

#include <memory>
#include <vector>

namespace kelvara {

class Windows {
public:
    // The windows of `roster`, the rows of the roster's table (app/windowtable.h) in its order,
    // the main window first: it is built now.
    explicit Windows(WindowRoster roster);
    ~Windows();
    Windows(const Windows &) = delete;
    Windows &operator=(const Windows &) = delete;

    WindowRoster roster() const { return roster_; }

    // The one window of class `Window`, built now if it is not yet; a class the roster's table
    // lacks does not compile.
    template <class Window>
    Window &get()
    {
        constexpr std::size_t row = windowClassIndex<Window>();
        static_assert(row < kWindowCount, "the roster has no window of this class");
        return static_cast<Window &>(window(roster_[row]));
    }

    // The window of a roster row, built now if it is not yet; the window named `name`.
    QWidget &window(const WindowRole &role);
    QWidget &window(const QString &name);
    // The window of a roster row if it has been built, otherwise nullptr.
    QWidget *builtWindow(const WindowRole &role) const;

private:
    WindowRoster roster_;
    // In roster order.
    std::vector<std::unique_ptr<QWidget>> windows_;
};

} // namespace kelvara
