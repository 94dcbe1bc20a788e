#pragma once

#include <cstddef>
#include <vector>

#include "InputScript.h"

namespace engine {
class Renderer;
}

namespace host {

class ScriptedAnswers;

// Replays script steps through the director's dispatchers, one frame at a time, the way fingers
// and keys on the host would arrive between frames. The host calls `beforeFrame` before every
// frame it steps and stops when it returns false.
class ScriptRunner {
public:
    // `answers` (may be null) receives the script's answers to host questions; `renderer` (may
    // be null) takes the screenshots.
    ScriptRunner(std::vector<ScriptStep> steps, ScriptedAnswers* answers,
                 engine::Renderer* renderer);

    // Logs "script line N" as each step begins. The game is at rest there, between the player's
    // actions, so a reader of the log (the crash-safety check) takes these lines as the borders
    // of actions.
    void setLogsSteps(bool logs) { logsSteps_ = logs; }
    // Delivers what is due before the next frame; false once every step is done.
    bool beforeFrame();
    // Whether every step has been played.
    [[nodiscard]] bool finished() const { return next_ >= steps_.size() && !inStep_; }
    // Screenshots that could not be written.
    [[nodiscard]] int failedScreenshots() const { return failedScreenshots_; }

private:
    // Plays the current step's part for this frame; true when the step is over.
    bool playFrameOf(const ScriptStep& step);
    // Plays a step that takes no frame of its own.
    void playInstant(const ScriptStep& step);

    std::vector<ScriptStep> steps_;
    ScriptedAnswers* answers_;
    engine::Renderer* renderer_;
    std::size_t next_ = 0;
    bool inStep_ = false;
    int frameInStep_ = 0;
    int failedScreenshots_ = 0;
    bool logsSteps_ = false;
};

}  // namespace host
