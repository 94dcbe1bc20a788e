#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

// The logo screen: shows the logo while the start screen's pictures load in the background,
// then, 1.4 s after the last of them, builds the start screen (loading the save) and fades over
// 1.0 s to it.
class QXLGameLogoScene : public engine::Layer {
public:
    // A plain scene holding a new logo layer, or null if either cannot be made.
    static engine::Scene* scene();
    // A new autoreleased logo layer.
    static QXLGameLogoScene* create();

    void onEnter() override;
    // The texture cache finished the last preload request: asks for the rest of the start
    // screen's pictures, waits 1.4 s, then changes scene.
    void OnLoadRecCallBack(engine::Ref* object);
    // Builds the start screen and fades (1.0 s) to it.
    void OnChangeScene();
};
