#pragma once
// One row of the window roster (app/windowtable.h) as the program runs it: what it needs to know
// of a window to build it, find it and open it.

#include <QString>

#include <memory>
#include <span>

class QWidget;

namespace kelvara {

class Windows;

struct WindowRole {
    const char *name; // the instance name, which is the window's object name
    QString caption;  // its title
    // Builds the window, hidden, with the values its controls start with, and wires it to the
    // windows it asks for (the motor-starting window's graph and help commands).
    std::unique_ptr<QWidget> (*create)(Windows &windows);
    // The command that opens the window: the object name of the window that has it, and the
    // command's own object name. The main window has none.
    const char *commandWindow;
    const char *command;
    // What the main window's command does (sets the help file name, writes the presets, shows
    // the window), when the main window has the command; otherwise nullptr.
    void (*open)(Windows &windows);
};

using WindowRoster = std::span<const WindowRole>;

// The row of the window of object name `name`; nullptr when there is none.
const WindowRole *findRole(WindowRoster roster, const QString &name);

} // namespace kelvara
