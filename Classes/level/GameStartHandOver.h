#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}

// Where the level map and the endless card hand over to the game start screen.
// NOTE: the game start screen is not built yet; until it is, the hand-over logs and shows an
// empty scene that goes back to chapter selection on any key. The two callers then call the
// game start screen's scene instead and this file goes.
class GameStartHandOver : public engine::Layer {
public:
    // Logs the hand-over and returns the empty scene that stands in for the game start.
    static engine::Scene* scene();

    // Either key goes back to chapter selection.
    void onBackKey() override;
    void onMenuKey() override;

private:
    GameStartHandOver();
};
