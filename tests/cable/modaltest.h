#pragma once
// Opens a modal window through the desktop's own modal showing (not the test recorder) and
// closes it from inside the modal loop with `close`, as a user would.

#include "platform/platform.h"

#include <QAction>
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

namespace kelvara::test {

struct ModalRun {
    bool wasModal = false;     // while the command ran, the window was open and modal
    bool closedByUser = false; // `close` hid it and so ended the modal showing
};

// Triggers `command`, which is expected to show `window` modal; `recorder` is reinstalled after.
inline ModalRun runModal(QAction *command, QWidget *window, Platform &recorder,
                         const std::function<void()> &close)
{
    auto run = std::make_shared<ModalRun>();
    setPlatform(nullptr);
    QTimer::singleShot(0, window, [run, window, close] {
        run->wasModal = QApplication::activeModalWidget() == window && window->isVisible();
        close();
        run->closedByUser = !window->isVisible();
        if (window->isVisible())
            window->hide(); // end the modal loop so that the failure is reported, not a hang
    });
    command->trigger(); // returns when the window is closed
    setPlatform(&recorder);
    return *run;
}

} // namespace kelvara::test
