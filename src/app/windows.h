#pragma once
// Every window of the program, one instance each, owned here. The main window is built with the
// owner; every other window the first time something needs it (its menu command, the graph
// command of the motor-starting window), and is then kept, hidden when closed, until the owner
// is destroyed at the end of the program.

#include "app/windowrole.h"

#include <QWidget>

#include <memory>
#include <vector>

namespace kelvara {

class Windows {
public:
    // The windows of `roster` (app/windowroster.h), whose first row is the main window: it is
    // built now.
    explicit Windows(WindowRoster roster);
    ~Windows();
    Windows(const Windows &) = delete;
    Windows &operator=(const Windows &) = delete;

    WindowRoster roster() const { return roster_; }

    // The one window of class `Window`, built now if it is not yet.
    template <class Window>
    Window &get()
    {
        return static_cast<Window &>(window(role(Window::staticMetaObject.className())));
    }

    // The window of a roster row, built now if it is not yet; the window named `name`.
    QWidget &window(const WindowRole &role);
    QWidget &window(const QString &name);
    // The window of a roster row if it has been built, otherwise nullptr.
    QWidget *builtWindow(const WindowRole &role) const;

private:
    const WindowRole &role(const char *className) const;

    WindowRoster roster_;
    // In roster order.
    std::vector<std::unique_ptr<QWidget>> windows_;
};

} // namespace kelvara
