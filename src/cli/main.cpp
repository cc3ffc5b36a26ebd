// kelvara-calc: the command machinery (tool.h) is a library the windows share; the program is
// only its entry.

#include "cli/tool.h"

int main(int argc, char **argv)
{
    return kelvara::cli::run(argc, argv);
}
