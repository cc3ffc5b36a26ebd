#pragma once
// kelvara-calc's whole command line: parses it, runs the command and prints its output. Returns
// the exit status (0, 1 for a calculation's or a file's error, 2 for a command line that cannot
// be understood, 3 for a job whose check fails with --strict).

namespace kelvara::cli {

int run(int argc, char **argv);

} // namespace kelvara::cli
