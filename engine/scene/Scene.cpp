/*
 * Builds a scene that takes its size from the director's visible size, read once at construction.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/Director.h"

namespace engine {

Scene::Scene() {
    setAnchorPoint({0.5f, 0.5f});
    setIgnoreAnchorPointForPosition(true);
    setContentSize(Director::getInstance().getVisibleSize());
}

Scene* Scene::create() {
    return autoreleased(new Scene());
}

}  // namespace engine
