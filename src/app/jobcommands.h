#pragma once
// The main window's job commands (Open Job…, Save Job) and the question at the end of the
// program, answered by the Job window in the window module: the main window reaches the window
// through this interface only, so that it needs none of the windows' code.

namespace kelvara {

class JobCommands {
public:
    virtual ~JobCommands();

    // Asks for a job file and opens it, all or nothing, then shows the Job window.
    virtual void openJob() = 0;
    // Saves the job to its file, asking for one when it has none yet.
    virtual void saveJob() = 0;
    // Whether the program may end now: the job holds no unsaved changes, or the user saved them
    // or chose to discard them (Save / Discard / Cancel).
    virtual bool mayEnd() = 0;
};

} // namespace kelvara
