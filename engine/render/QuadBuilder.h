#pragma once

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/render/RenderQueue.h"

namespace engine {

// Texture coordinates of a quad: left, top, right and bottom in 0..1 (v grows downwards).
struct TexCoords {
    float left = 0, top = 0, right = 1, bottom = 1;
};

// The quad covering `local` (node units, y up) after `toWorld`, sampling `uv`, tinted `color`.
[[nodiscard]] inline Quad makeQuad(const AffineTransform& toWorld, const Rect& local,
                                   const TexCoords& uv, Color4B color) {
    Quad q;
    q.bottomLeft = {toWorld.apply({local.minX(), local.minY()}), uv.left, uv.bottom, color};
    q.bottomRight = {toWorld.apply({local.maxX(), local.minY()}), uv.right, uv.bottom, color};
    q.topLeft = {toWorld.apply({local.minX(), local.maxY()}), uv.left, uv.top, color};
    q.topRight = {toWorld.apply({local.maxX(), local.maxY()}), uv.right, uv.top, color};
    return q;
}

// The texture coordinates of `rect` (texture pixels, origin top left) in a `size` texture.
[[nodiscard]] inline TexCoords texCoordsOf(const Rect& rect, Size size) {
    if (size.width <= 0 || size.height <= 0) return {};
    return {rect.minX() / size.width, rect.minY() / size.height, rect.maxX() / size.width,
            rect.maxY() / size.height};
}

// A node colour with the opacity it is drawn at.
[[nodiscard]] constexpr Color4B tint(Color3B color, uint8_t opacity) {
    return {color.r, color.g, color.b, opacity};
}

}  // namespace engine
