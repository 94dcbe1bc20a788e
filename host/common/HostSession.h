#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "HostOptions.h"
#include "InputScript.h"
#include "LocalHostBridge.h"

namespace engine {
class Renderer;
}

namespace host {

class FrameTimeLog;
class HostAnswers;
class ScriptRunner;
class ScriptedAnswers;

// What every host with a frame loop of its own (the desktop, the web page) sets up around the
// game as its options ask: the input script and its answers to the host's questions, the host
// services, the frame-time log; and each frame stepped the same way.
class HostSession {
public:
    explicit HostSession(HostOptions options);
    ~HostSession();
    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;

    [[nodiscard]] const HostOptions& options() const { return options_; }
    // Reads the options' script; false, with the reason on stderr, when it cannot be read or
    // does not parse.
    bool readScript();
    // Installs the host services on the game. `dialogs` answers a player when no script is
    // replayed; without it (or with a script) the answers are the script's. `onRanked` is told
    // of every ranked score.
    void installHost(std::unique_ptr<HostAnswers> dialogs,
                     LocalHostBridge::RankedHook onRanked = {});
    // Starts the replay of the script that was read and the frame-time log, if asked;
    // screenshots go through `renderer`.
    void startReplay(engine::Renderer* renderer);

    // The running replay, or null.
    [[nodiscard]] ScriptRunner* script() const { return script_.get(); }
    // The script's answers to the host's questions, or null when a player answers.
    [[nodiscard]] ScriptedAnswers* scriptedAnswers() const { return scriptedAnswers_; }
    // One frame of the game, whose work began at `workStart` (SDL's performance counter);
    // `waitForLoads` finishes the texture loads first, so that a replay does not depend on how
    // fast the disk is.
    void stepFrame(bool waitForLoads, uint64_t workStart);
    // The exit status of a game whose frames have ended: 0, 3 when a screenshot of the script
    // could not be written, or the status the game stopped with (appExitStatus);
    // kExitContentMissing also when it went on without pictures it could not load. What went
    // wrong goes to stderr.
    [[nodiscard]] int endStatus() const;
    // Closes the frame-time log, so that its last lines can be read while the host goes on.
    void closeFrameTimes();

private:
    HostOptions options_;
    std::vector<ScriptStep> steps_;
    std::unique_ptr<ScriptRunner> script_;
    std::unique_ptr<FrameTimeLog> frameTimes_;
    ScriptedAnswers* scriptedAnswers_ = nullptr;
};

}  // namespace host
