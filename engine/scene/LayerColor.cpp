/*
 * Builds a layer that fills its content rectangle with one colour. Creation runs the base init
 * first, for the window size, and then applies colour, opacity and any given size.
 */
#include "engine/scene/LayerColor.h"

#include "engine/render/QuadBuilder.h"

namespace engine {

LayerColor* LayerColor::create(const Color4B& color) {
    return create(color, 0, 0);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* layer = new LayerColor();
    layer->init();
    layer->initWithColor(color, {width, height});
    layer->autorelease();
    return layer;
}

void LayerColor::initWithColor(const Color4B& color, Size size) {
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    // One positive side is enough: 0 by 0 keeps the window size, while 100 by 0 replaces it.
    if (size.width > 0 || size.height > 0) setContentSize(size);
}

void LayerColor::draw(RenderQueue& queue, const AffineTransform& nodeToWorld,
                      uint8_t displayedOpacity) {
    const Size& size = getContentSize();
    // Alpha comes from displayedOpacity, since visit has already multiplied the node's own opacity
    // into it.
    const Color4B tint{getColor().r, getColor().g, getColor().b, displayedOpacity};
    auto corner = [&](float x, float y) { return Vertex{nodeToWorld.apply({x, y}), 0, 0, tint}; };
    queue.add(nullptr, Quad{corner(0, 0), corner(size.width, 0), corner(0, size.height),
                            corner(size.width, size.height)});
}

}  // namespace engine
