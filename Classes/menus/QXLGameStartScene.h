#pragma once

#include "ExitCCLayer.h"

namespace engine {
class Scene;
}

// The start screen, the game's main menu. NOTE: for now it shows its background only; the
// menu, the animations and the save load arrive with the start screen's own work.
class QXLGameStartScene : public ExitCCLayer {
public:
    // A plain scene holding a new start screen.
    static engine::Scene* scene();
    // A new autoreleased start screen, or null if the layer cannot be initialised.
    static QXLGameStartScene* create();

    void onEnter() override;
    // Builds the visible content.
    void mainScene();
};
