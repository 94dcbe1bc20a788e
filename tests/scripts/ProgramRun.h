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

// Runs `command` through the shell on a new virtual X display (xvfb-run) and waits for it. Two
// displays started at once can take the same number, and one does not start (the command has
// not run then): that one is tried again.
ProgramRun runOnVirtualDisplay(const std::string& command);

// Whether virtual X displays can be had on this machine.
bool virtualDisplays();
