// The desktop program's entry: reads the options and runs the game.
#include <cstdio>
#include <string>
#include <vector>

#include "DesktopGame.h"
#include "HostOptions.h"

int main(int argc, char** argv) {
    // Starts past argv[0], the program's own name, so the parser sees just the options.
    std::vector<std::string> arguments(argv + 1, argv + argc);
    host::ParsedOptions parsed = host::parseHostOptions(arguments);
    if (!parsed.ok()) {
        std::fprintf(stderr, "%s\n%s", parsed.error.c_str(), host::hostUsage().c_str());
        // A rejected command line ends with 2 and the usage on stderr; a request for help prints
        // it on stdout and ends with 0.
        return 2;
    }
    if (parsed.options.help) {
        std::printf("%s", host::hostUsage().c_str());
        return 0;
    }
    return desktop::DesktopGame(parsed.options).run();
}
