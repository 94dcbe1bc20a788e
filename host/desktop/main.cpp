// The desktop program's entry: reads the options and runs the game.
#include <cstdio>
#include <string>
#include <vector>

#include "DesktopGame.h"
#include "DesktopOptions.h"

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    desktop::ParsedOptions parsed = desktop::parseDesktopOptions(arguments);
    if (!parsed.ok()) {
        std::fprintf(stderr, "%s\n%s", parsed.error.c_str(), desktop::desktopUsage().c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::printf("%s", desktop::desktopUsage().c_str());
        return 0;
    }
    return desktop::DesktopGame(parsed.options).run();
}
