#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}

// What the pause button pushes until the pause dialog exists: an empty screen that resumes the
// engine and the sound and goes back to the game on any key or tap.
class PauseStandInLayer : public engine::Layer {
public:
    // A scene holding a new stand-in.
    static engine::Scene* scene();

    bool init() override;
    // Any key or tap continues the game.
    void onBackKey() override { resumeGame(); }
    void onMenuKey() override { resumeGame(); }
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;

private:
    PauseStandInLayer() = default;
    // Resumes the engine and the sound and pops this scene, once.
    void resumeGame();

    bool left = false;
};
