#pragma once

#include <string>

// One run of a shell command, such as the desktop program: its exit status (-1 when it did not
// exit by itself) and what it wrote to its standard output.
struct ProgramRun {
    int status = -1;
    std::string log;
};

// Runs `command` through the shell and waits for it.
ProgramRun runCommand(const std::string& command);
