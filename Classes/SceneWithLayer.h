#pragma once

#include "engine/scene/Scene.h"

// A plain scene holding `layer` as its only child, as every screen's `scene()` makes; null when
// either the scene or the layer could not be made.
inline engine::Scene* sceneWithLayer(engine::Node* layer) {
    engine::Scene* scene = layer ? engine::Scene::create() : nullptr;
    if (scene) scene->addChild(layer);
    return scene;
}
