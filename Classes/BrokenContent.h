#pragma once

#include <string>

// Content the game cannot go on without is missing or broken (a string table with no texts, a
// catalogue with no pictures, a level file that is not one). Rather than leave the player on a
// screen with no way on, the game stops through this one report: it is logged, shown to the
// player in a message box, and it ends the main loop. Each host then ends the program with the
// report and a failed exit status.
class BrokenContent {
public:
    // Stops the game because of `file`, saying what is wrong with it in `problem`. Only the
    // first report of a process is kept; later ones (the game is already stopping) are logged.
    static void stop(const std::string& file, const std::string& problem);
    // The first report ("<file>: <problem>"), empty while the content has served.
    static const std::string& report();
    // Forgets the report, for a new game in the same process (the test harness).
    static void clear();
};
