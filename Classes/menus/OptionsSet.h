#pragma once

#include "ExitCCLayer.h"

namespace engine {
class MenuItem;
class Scene;
}  // namespace engine

// The options screen: the credits, the sound switch and three text buttons that all leave it.
class OptionsSet : public ExitCCLayer {
public:
    // A plain scene holding a new options screen (the start screen pushes it).
    static engine::Scene* scene();
    // A new autoreleased options screen, built at once.
    static OptionsSet* create();

    // Leaves the screen by popping its scene.
    void goBack(engine::MenuItem* sender);
    // Flips the sound switch and pauses or resumes the music and the effects; not saved.
    void setOptionsSet(engine::MenuItem* sender);

private:
    OptionsSet() = default;
    void build();
    void addTextButtons();
};
