#pragma once
// Every window of the program, one instance each, owned here. The main window is built with the
// owner; every other window the first time something needs it (its menu command, the main
// window's presets, the graph command of the motor-starting window), and is then kept, hidden
// when closed, until the owner is destroyed at the end of the program.

#include "app/windowroster.h"

#include <QWidget>

#include <memory>
#include <vector>

namespace kelvara {

class TForm1;

class Windows {
public:
    Windows();
    ~Windows();
    Windows(const Windows &) = delete;
    Windows &operator=(const Windows &) = delete;

    TForm1 &mainWindow();

    // The one window of class `Window`, built now if it is not yet.
    template <class Window>
    Window &get()
    {
        return static_cast<Window &>(window(role(typeid(Window))));
    }

    // The window of class `Window` if it has been built, otherwise nullptr.
    template <class Window>
    Window *built() const
    {
        return static_cast<Window *>(builtWindow(role(typeid(Window))));
    }

    // The window of a roster row, built now if it is not yet.
    QWidget &window(const WindowRole &role);
    QWidget *builtWindow(const WindowRole &role) const;

private:
    static const WindowRole &role(const std::type_info &type);

    // In roster order.
    std::vector<std::unique_ptr<QWidget>> windows_;
};

} // namespace kelvara
