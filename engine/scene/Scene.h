#pragma once

#include "engine/scene/Node.h"

namespace engine {

// The root of a screen: as large as the visible window, positioned by its bottom-left corner.
class Scene : public Node {
public:
    // A new autoreleased empty scene.
    static Scene* create();

protected:
    Scene();
};

}  // namespace engine
