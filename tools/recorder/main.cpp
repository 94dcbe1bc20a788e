// Records an input script of whole levels played from the start screen by a desktop game run
// (headless, with the game's own options), and writes it to a file.
//   record_script ROUTE OUT [--prefix SCRIPT] --seed N [other desktop options...]
// ROUTE is "first-level" (SCRIPT, the first run to the game start, then chapter 1's first level
// played through) or "next-level" (a saved player from the start screen through the current
// level, its results and on through the next one).
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "DesktopGame.h"
#include "HostOptions.h"
#include "PlayerSteps.h"
#include "ScriptRecorder.h"

namespace {

// Plays and keeps the lines of a committed script, its opening comment block left out.
bool playPrefix(recorder::ScriptRecorder& recorder, const std::string& path) {
    std::ifstream file(path);
    if (!file) return false;
    recorder.comment("the first run, as " + path + " plays it");
    std::string line;
    bool opening = true;
    while (std::getline(file, line)) {
        opening = opening && (line.empty() || line[0] == '#');
        if (!opening) recorder.perform(line);
    }
    return true;
}

bool firstLevel(recorder::ScriptRecorder& recorder, recorder::PlayerSteps& steps,
                const std::string& prefix) {
    if (!playPrefix(recorder, prefix)) {
        std::fprintf(stderr, "cannot read %s\n", prefix.c_str());
        return false;
    }
    return steps.playGame() && steps.passedResults();
}

bool nextLevel(recorder::PlayerSteps& steps) {
    return steps.startScreenToMap() && steps.mapToGameStart() && steps.playGame() &&
           steps.passedResults() && steps.continueToMap() && steps.mapToGameStart() &&
           steps.playGame() && steps.passedResults();
}

// What the script plays and how to replay it.
std::string headerOf(const std::string& route, const host::HostOptions& options) {
    const std::string seed = std::to_string(*options.seed);
    const std::string replay = "#   lumivane --headless --seed " + seed +
                               " --writable FOLDER --script tests/data/scripts/" + route + ".txt\n";
    if (route == "first-level") {
        return "# A new player's first run from an empty writable folder, then chapter 1's first\n"
               "# level played to its last picture, and its results.\n"
               "# Recorded by tools/record_scripts.sh; replay on an empty FOLDER with\n" +
               replay;
    }
    return "# A returning player, on the save first-level.txt leaves: the start screen, chapter\n"
           "# selection, chapter 1's map, the current level played to its last picture, its\n"
           "# results, continue to the map, and the next level played to its results.\n"
           "# Recorded by tools/record_scripts.sh; replay on the FOLDER first-level.txt was played "
           "on:\n" +
           replay;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    if (arguments.size() < 2) {
        std::fprintf(stderr,
                     "usage: record_script first-level|next-level OUT [--prefix SCRIPT] "
                     "[desktop options]\n");
        return 2;
    }
    const std::string route = arguments[0];
    const std::string out = arguments[1];
    arguments.erase(arguments.begin(), arguments.begin() + 2);
    std::string prefix;
    if (arguments.size() >= 2 && arguments[0] == "--prefix") {
        prefix = arguments[1];
        arguments.erase(arguments.begin(), arguments.begin() + 2);
    }
    host::ParsedOptions parsed = host::parseHostOptions(arguments);
    if (!parsed.ok() || (route != "first-level" && route != "next-level") ||
        (route == "first-level" && prefix.empty()) || !parsed.options.seed) {
        std::fprintf(
            stderr, "%s\n",
            parsed.ok() ? "unknown route, or no --prefix or --seed" : parsed.error.c_str());
        return 2;
    }
    parsed.options.headless = true;
    parsed.options.offscreen = false;

    desktop::DesktopGame game(parsed.options);
    if (!game.start()) return 1;
    recorder::ScriptRecorder recorder(game);
    recorder::PlayerSteps steps(recorder);
    const bool done =
        route == "first-level" ? firstLevel(recorder, steps, prefix) : nextLevel(steps);
    if (!done || recorder.hadUnreadableLine()) {
        std::fprintf(stderr, "record_script %s: %s\n", route.c_str(),
                     done ? "a line played could not be read" : steps.error().c_str());
        return 1;
    }
    std::ofstream(out, std::ios::binary) << headerOf(route, parsed.options) << recorder.script();
    return 0;
}
