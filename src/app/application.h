#pragma once
// The application: its title, the help file name the menu commands set, and the error box.
//
// Start-up (main.cpp): title and help file name → Windows builds the main window → the event
// loop. Every other window is built the first time it is needed (app/windowroster.h lists them),
// then kept until the end. A menu command (TForm1) sets the help file name,
// writes presets into its window through the numeric fields' value setter, runs the window's
// one calculation method and shows the window. An error that ends a handler is shown in the
// application's error box where the toolkit called the handler (platform/guard.h); the program
// goes on. Help requests name the help file current at that moment (help.h); when the program
// ends, the help viewer is told to close it.

#include <QApplication>

namespace kelvara {

class KelvaraApplication : public QApplication {
    Q_OBJECT

public:
    KelvaraApplication(int &argc, char **argv);

    static KelvaraApplication *instance();

    // The help file name that help requests name (app/help.h).
    QString helpFile() const;
    void setHelpFile(const QString &name);

    bool notify(QObject *receiver, QEvent *event) override;
};

inline constexpr const char *kApplicationTitle = "Kelvara Calculations";
inline constexpr const char *kStartupHelpFile = "C:\\KELVARA\\KELVARA32\\KELVARA.HLP";

} // namespace kelvara
