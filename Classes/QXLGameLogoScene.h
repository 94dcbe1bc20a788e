#pragma once

#include "engine/core/RefPtr.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

// The logo screen: shows the logo while the start screen's pictures load in the background,
// then, 1.4 s after the last of them, fades over 1.0 s to the start screen, which it builds
// (loading the save) at the start of that wait.
class QXLGameLogoScene : public engine::Layer {
public:
    // A plain scene holding a new logo layer, or null if either cannot be made.
    static engine::Scene* scene();
    // A new autoreleased logo layer.
    static QXLGameLogoScene* create();

    void onEnter() override;
    // The texture cache finished the last preload request: builds the start screen, asks for
    // the rest of its pictures, waits 1.4 s, then changes scene.
    void OnLoadRecCallBack(engine::Ref* object);
    // Fades (1.0 s) to the start screen.
    void OnChangeScene();

private:
    engine::RefPtr<engine::Scene> startScene;
};
