#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Geometry.h"

namespace host {

// One step of an input script, replayed by a host or a test.
struct ScriptStep {
    enum class Kind {
        Wait,        // advance `frames` frames
        Tap,         // press and release at `from`
        Drag,        // press at `from`, move to `to` over `frames` frames, release
        Hold,        // press at `from`, keep it `frames` frames, release
        TouchDown,   // finger `finger` goes down at `from`
        TouchMove,   // finger `finger` moves to `from`
        TouchUp,     // finger `finger` lifts at `from`
        Key,         // `text` is "back" or "menu"
        Text,        // `text` is typed into the attached text field
        Answer,      // answer the next host request named `text` with `accept`
        Host,        // the host calls the game's native callback named `text`
        Screenshot,  // write the current frame to the PNG file `text`
        Quit,        // end the game
    };
    Kind kind = Kind::Wait;
    int line = 0;
    int frames = 0;
    int finger = 0;
    engine::Vec2 from;
    engine::Vec2 to;
    std::string text;
    bool accept = false;
};

// A parsed script, or the first error with its line number.
struct ParsedScript {
    std::vector<ScriptStep> steps;
    std::string error;
    [[nodiscard]] bool ok() const { return error.empty(); }
};

// Reads the script text format described in the README (one command a line, '#' comments).
// Times are given in seconds and turned into whole frames of `frameInterval` seconds.
ParsedScript parseInputScript(std::string_view text, double frameInterval = 1.0 / 60.0);

}  // namespace host
