#pragma once
// One row of the window roster (app/windowroster.h): what the program needs to know of a window
// to build it, find it and open it.

#include <QString>

#include <memory>
#include <span>
#include <typeinfo>

class QWidget;

namespace kelvara {

class TForm1;
class Windows;

struct WindowRole {
    const char *name;           // the instance name, which is the window's object name
    const std::type_info &type; // the window's class
    QString caption;            // its title
    // Builds the window, hidden, with the values its controls start with, and wires it to the
    // windows it asks for (the motor-starting window's graph and help commands).
    std::unique_ptr<QWidget> (*create)(Windows &windows);
    // The command that opens the window: the object name of the window that has it, and the
    // command's own object name. The main window has none.
    const char *commandWindow;
    const char *command;
    // The main window's handler of that command, when the main window has it.
    void (TForm1::*handler)();
};

using WindowRoster = std::span<const WindowRole>;

// The row of the window of class `type`, or of object name `name`; nullptr when there is none.
const WindowRole *findRole(WindowRoster roster, const std::type_info &type);
const WindowRole *findRole(WindowRoster roster, const QString &name);

} // namespace kelvara
