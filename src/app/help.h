#pragma once
// Help requests with the application's help file name, and the help key. The help file name is
// application-wide: the last command that set it wins.

#include "platform/platform.h"

class QWidget;

namespace kelvara {

// The context number of the introduction topic of the whole program.
inline constexpr int kIntroductionHelpContext = 1;
// The introduction to motor starting.
inline constexpr int kMotorStartingIntroductionHelpContext = 1023;

// The help file name that help requests name, and the commands' way of setting it.
QString helpFile();
void setHelpFile(const QString &name);

// Sends `command` with `data` to the help viewer for the current help file.
void requestHelp(HelpCommand command, std::uint32_t data = 0);

// What the Help menus' commands do: set the help file name "Kelvara.Hlp", then ask for the
// contents page, or for the topic with `context`.
void showHelpContents();
void showHelpTopic(int context);

// The help key pressed in `control`: the first non-zero help context from the control up to
// its window opens as a topic, or as a pop-up at that control's top-left corner in a window
// marked for pop-up help; with none, nothing happens.
void contextHelp(QWidget *control);

// Watches every key press of the application for the help key (F1, or the Help key of
// keyboards that have one) and answers it with contextHelp() on the control it goes to.
void installHelpKey();

// Makes the help viewer (helpviewer/helpviewer.h) the one that serves help in this process when
// the viewer process cannot be started (QtPlatform::help()).
void installLocalHelpViewer();

} // namespace kelvara
