#pragma once

#include "engine/core/Color.h"
#include "engine/scene/Layer.h"

namespace engine {

// A layer filled with one colour at an opacity, as large as the window unless given a size.
class LayerColor : public Layer {
public:
    // A window-sized layer of `color`; autoreleased.
    static LayerColor* create(const Color4B& color);
    // A layer of `color` with the given size; autoreleased.
    static LayerColor* create(const Color4B& color, float width, float height);

    // Draws one untextured quad over the content size.
    void draw(RenderQueue& queue, const AffineTransform& nodeToWorld,
              uint8_t displayedOpacity) override;

protected:
    LayerColor() = default;
    // Sets the colour and opacity; keeps the size `init` gave unless `size` is not empty.
    void initWithColor(const Color4B& color, Size size);
};

}  // namespace engine
