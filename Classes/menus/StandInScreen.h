#pragma once

#include <string>

#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}

// NOTE: a placeholder for the screens that are not built yet (the shop, the player info and
// the versus start screen): it names the screen and goes back on any key or tap.
class StandInScreen : public engine::Layer {
public:
    // A plain scene holding a stand-in that names `screenName`; push it, it pops itself.
    static engine::Scene* scene(const std::string& screenName);

    // Pops the scene.
    void onBackKey() override;
    // Pops the scene.
    void onMenuKey() override;
    // Claims the touch.
    bool onTouchBegan(engine::Touch* touch) override;
    // Pops the scene.
    void onTouchEnded(engine::Touch* touch) override;

private:
    StandInScreen() = default;
    void leave();
};
