/*
 * Fits the design area into the window at one scale for both axes and converts points between the
 * two. Both conversions use the same viewport and scale, so each undoes the other apart from
 * rounding.
 */
#include "engine/scene/DesignView.h"

#include <algorithm>

namespace engine {

void DesignView::setFrameSize(Size pixels) {
    // Sizes that are not positive are ignored here and below, which keeps the divisions by design
    // size and by scale away from zero.
    if (pixels.width > 0 && pixels.height > 0) frame_ = pixels;
}

void DesignView::setDesignResolution(Size design) {
    if (design.width > 0 && design.height > 0) design_ = design;
}

float DesignView::getScale() const {
    // The smaller ratio wins: a 1000 x 480 window with an 800 x 480 design gives min(1.25, 1) = 1,
    // leaving bars 100 pixels wide at the left and right.
    return std::min(frame_.width / design_.width, frame_.height / design_.height);
}

Rect DesignView::getViewportInPixels() const {
    const float scale = getScale();
    const Size shown = design_ * scale;
    return {(frame_.width - shown.width) / 2, (frame_.height - shown.height) / 2, shown.width,
            shown.height};
}

Vec2 DesignView::windowToDesign(Vec2 pixel) const {
    const Rect viewport = getViewportInPixels();
    const float scale = getScale();
    return {(pixel.x - viewport.minX()) / scale,
            design_.height - (pixel.y - viewport.minY()) / scale};
}

Vec2 DesignView::designToWindow(Vec2 point) const {
    const Rect viewport = getViewportInPixels();
    const float scale = getScale();
    return {viewport.minX() + point.x * scale,
            viewport.minY() + (design_.height - point.y) * scale};
}

}  // namespace engine
