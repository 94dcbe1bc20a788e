/*
 * Turns command-line words into a HostOptions, or into the first error met. parseHostOptions walks
 * the words once, reading numbers through wholeNumber and readWindowSize, and returns at the first
 * bad one. The paths are checked after the loop, when it is known whether --demo or --help was
 * given anywhere on the line. A repeated option overwrites the earlier value.
 */
#include "HostOptions.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>

namespace host {
namespace {

constexpr int kMinWindowSide = 100;
constexpr int kMaxWindowSide = 16384;

// Accepts text that strtol reads to its last character: "42" gives 42, while "42a" stops at the
// 'a' and is refused. errno is cleared first because strtol sets it on overflow but does not reset
// it on success.
std::optional<long> wholeNumber(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    errno = 0;
    long value = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || end != text.c_str() + text.size()) return std::nullopt;
    return value;
}

// Splits at the first 'x': "800x480" gives 800 and 480, while "800x480x2" leaves "480x2" for the
// height and fails. Both sides are checked before either is stored, so a refused size leaves the
// options as they were.
bool readWindowSize(const std::string& text, HostOptions& options) {
    size_t x = text.find('x');
    if (x == std::string::npos) return false;
    auto width = wholeNumber(text.substr(0, x));
    auto height = wholeNumber(text.substr(x + 1));
    auto fits = [](std::optional<long> side) {
        // The empty optional is tested first, so text that was no number fails here without being
        // dereferenced. Both limits are allowed values, and they keep the later casts to int in
        // range.
        return side && *side >= kMinWindowSide && *side <= kMaxWindowSide;
    };
    if (!fits(width) || !fits(height)) return false;
    options.windowWidth = static_cast<int>(*width);
    options.windowHeight = static_cast<int>(*height);
    return true;
}

// The folders and files the options name must be what they are given as: a script that is a
// folder reads as an empty script, and a content folder that is not there leaves the logo
// waiting for pictures that never come.
std::string pathError(const HostOptions& options) {
    // Passing an error code keeps is_directory from throwing; a path that cannot be examined
    // counts as no folder. A missing script therefore passes here, and HostSession::readScript
    // reports it when it opens the file.
    std::error_code ignored;
    if (!options.script.empty() && std::filesystem::is_directory(options.script, ignored))
        return "--script takes a file; " + options.script + " is a folder";
    if (!options.demo && !options.help &&
        !std::filesystem::is_directory(options.resources, ignored))
        return "--resources takes the content folder; " + options.resources + " is not a folder";
    return {};
}

}  // namespace

ParsedOptions parseHostOptions(const std::vector<std::string>& arguments) {
    ParsedOptions parsed;
    HostOptions& options = parsed.options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        // Steps i past the value, so the loop does not read it as an option. The value is taken as
        // it stands, which lets "--seed -5" work. `name` still refers to the option itself after
        // the step.
        auto value = [&]() -> const std::string* {
            return i + 1 < arguments.size() ? &arguments[++i] : nullptr;
        };
        if (name == "--headless") {
            options.headless = true;
        } else if (name == "--offscreen") {
            // Offscreen implies headless, so code that tests `headless` alone covers both modes.
            options.headless = options.offscreen = true;
        } else if (name == "--demo") {
            options.demo = true;
        } else if (name == "--help" || name == "-h") {
            options.help = true;
        } else if (name == "--resources" || name == "--writable" || name == "--script" ||
                   name == "--seed" || name == "--window" || name == "--frame-times") {
            const std::string* text = value();
            if (!text) {
                parsed.error = name + " needs a value";
                return parsed;
            }
            if (name == "--resources") options.resources = *text;
            if (name == "--writable") options.writable = *text;
            if (name == "--script") options.script = *text;
            if (name == "--frame-times") options.frameTimes = *text;
            if (name == "--seed") {
                options.seed = wholeNumber(*text);
                if (!options.seed) parsed.error = "--seed takes a whole number";
            }
            if (name == "--window" && !readWindowSize(*text, options)) {
                parsed.error = "--window takes WIDTHxHEIGHT, each from 100 to 16384";
            }
            if (!parsed.error.empty()) return parsed;
        } else {
            parsed.error = "unknown option " + name;
            return parsed;
        }
    }
    parsed.error = pathError(options);
    return parsed;
}

std::string hostUsage() {
    return "usage: lumivane [options]\n"
           "  --resources DIR   content folder (default: Resources)\n"
           "  --writable DIR    folder for save.db and the leaderboard (default: per-user folder)\n"
           "  --seed N          seed of the random generator (default: the time in seconds)\n"
           "  --window WxH      window size in pixels (default: 800x480)\n"
           "  --headless        no window, nothing drawn\n"
           "  --offscreen       no window, real pixels for screenshots\n"
           "  --script FILE     replay an input script, then end\n"
           "  --frame-times FILE  write the timings of every frame to FILE\n"
           "  --demo            show the engine demonstration instead of the game\n"
           "  --help            this text\n";
}

}  // namespace host
