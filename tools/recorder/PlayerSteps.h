#pragma once

#include <string>

#include "ScriptRecorder.h"

namespace recorder {

// The ways through the screens a player takes, each step recorded as script lines: the start
// screen to a chapter's level map, the map to the game start, a game played until every
// target is found, the results with their pop-ups, and on to the next level's map. A step
// returns false, with `error` saying where it stopped, when the screen it leads to does not
// come.
class PlayerSteps {
public:
    explicit PlayerSteps(ScriptRecorder& recorder) : recorder_(recorder) {}

    // From the start screen (after the logo) through single game and chapter selection to the
    // level map of the current chapter, which must be chapter selection's centred card.
    bool startScreenToMap();
    // From the level map: the character's walk, the task offer taken, the game start.
    bool mapToGameStart();
    // From the game start: continue, the countdown, on a first game the help pages and the
    // finished task, then the pictures of every listed target until the game ends.
    bool playGame();
    // The results of a passed game, each pop-up closed by its OK.
    bool passedResults();
    // The results screen's continue, to the level map of the next level.
    bool continueToMap();
    // Where the last failed step stopped.
    [[nodiscard]] const std::string& error() const { return error_; }

private:
    // Records that the step stopped at `where`; false.
    bool fail(const std::string& where);

    ScriptRecorder& recorder_;
    std::string error_;
};

}  // namespace recorder
