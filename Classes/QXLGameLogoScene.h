#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}

// The logo screen: shows the logo while the start screen's pictures load in the background,
// then, 1.4 s after the last of them, fades over 1.0 s to the start screen.
class QXLGameLogoScene : public engine::Layer {
public:
    // A plain scene holding a new logo layer, or null if either cannot be made.
    static engine::Scene* scene();
    // A new autoreleased logo layer.
    static QXLGameLogoScene* create();

    void onEnter() override;
    // The texture cache finished the last preload request: wait 1.4 s, then change scene.
    void OnLoadRecCallBack(engine::Ref* object);
    // Fades (1.0 s) to the start screen.
    void OnChangeScene();
};
