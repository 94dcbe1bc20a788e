#pragma once

#include <optional>
#include <string>
#include <vector>

namespace host {

// How a host program is asked to run, from its command line (the web page passes the same
// options).
struct HostOptions {
    // Where the game's content is read from.
    std::string resources = "Resources";
    // Where save.db and the leaderboard live; empty means the per-user folder SDL gives.
    std::string writable;
    // Seed of the game's random generator; unset means the time in seconds.
    std::optional<long> seed;
    // Window size in pixels.
    int windowWidth = 800;
    int windowHeight = 480;
    // No window: the null renderer, or the offscreen GLES2 renderer when `offscreen` is set.
    bool headless = false;
    // Headless with real pixels (screenshots) through the offscreen video driver.
    bool offscreen = false;
    // Input script to replay; the program ends when it is done.
    std::string script;
    // File to write one line of timings a frame to (see FrameTimeLog); empty writes none.
    std::string frameTimes;
    // Run the engine demonstration scene instead of the game.
    bool demo = false;
    // Print the usage text and stop.
    bool help = false;
};

// The options or the first error.
struct ParsedOptions {
    HostOptions options;
    std::string error;
    [[nodiscard]] bool ok() const { return error.empty(); }
};

// Reads `--resources DIR --writable DIR --seed N --window WxH --headless --offscreen --script FILE
// --frame-times FILE --help`.
ParsedOptions parseHostOptions(const std::vector<std::string>& arguments);

// The usage text shown by --help and after a bad option.
std::string hostUsage();

}  // namespace host
