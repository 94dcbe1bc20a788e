/*
 * Runs shell commands through a pipe and hands back their output and exit status, on a virtual
 * display if asked.
 */
#include "ProgramRun.h"

#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>

ProgramRun runCommand(const std::string& command) {
    ProgramRun run;
    // Only standard output comes through the pipe; a command whose error text matters has to
    // redirect it itself, as with `2>&1`.
    FILE* program = ::popen(command.c_str(), "r");
    if (!program) return run;
    char buffer[4096];
    std::size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, program)) > 0) run.log.append(buffer, read);
    const int status = ::pclose(program);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

ProgramRun runOnVirtualDisplay(const std::string& command) {
    ProgramRun run;
    for (int attempt = 0; attempt < 3; ++attempt) {
        run = runCommand("xvfb-run -a " + command);
        if (run.log.find("Xvfb failed to start") == std::string::npos) break;
    }
    return run;
}

bool virtualDisplays() {
    return std::system("command -v xvfb-run >/dev/null") == 0;
}
