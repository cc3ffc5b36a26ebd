#include "app/jobcommands.h"

namespace kelvara {

// Here, in the program's own code, so that the interface's type is the program's and the window
// module's Job window is recognised as one.
JobCommands::~JobCommands() = default;

} // namespace kelvara
