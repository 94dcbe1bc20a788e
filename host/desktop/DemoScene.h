#pragma once

namespace engine {
class Scene;
}

namespace desktop {

// A small scene that shows the engine at work (sprites, labels, a menu, actions, particles);
// the desktop program runs it until the game's own first scene exists.
engine::Scene* createDemoScene();

}  // namespace desktop
