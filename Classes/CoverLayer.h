#pragma once

#include "engine/scene/Layer.h"

// What the two loading covers share: they take no touches, so the screen below still gets
// them, and they remove themselves 1.4 s after entering the screen.
class CoverLayer : public engine::Layer {
public:
    // How long a cover stays on screen, in seconds.
    static constexpr float kShownSeconds = 1.4f;

    // Removes the layer from its parent.
    void removeThis();

protected:
    // Runs the 1.4 s delay followed by `removeThis`.
    void removeLater();
};
