#pragma once

#include "engine/scene/Scene.h"

namespace engine {
class MenuItem;
}

// The versus start screen: back to the start screen, the two-player match on this device, or
// the ranked challenge.
class ScenePKStart : public engine::Scene {
public:
    // A new autoreleased screen with its content built.
    static ScenePKStart* create();

    // The two-player match.
    void goPK();
    // The ranked challenge: a single-player game whose score goes to the host's leaderboard.
    void goNetPk();
    // Back to the start screen.
    void goBack();

private:
    ScenePKStart();
};
