#pragma once

#include "engine/core/Geometry.h"

namespace engine {

// The show-all mapping between the window's pixels and the design resolution: the whole design
// area is shown, as large as fits, centred, with bars on the two sides that are left over.
class DesignView {
public:
    // Sets the window size in pixels.
    void setFrameSize(Size pixels);
    // Sets the design resolution in design units.
    void setDesignResolution(Size design);

    // The window size in pixels.
    [[nodiscard]] Size getFrameSize() const { return frame_; }
    // The design resolution in design units.
    [[nodiscard]] Size getDesignResolution() const { return design_; }
    // The part of the design area that is on screen (all of it with show-all).
    [[nodiscard]] Size getVisibleSize() const { return design_; }
    // The design point shown at the bottom-left corner of the visible area.
    [[nodiscard]] Vec2 getVisibleOrigin() const { return {0, 0}; }
    // Pixels per design unit.
    [[nodiscard]] float getScale() const;
    // The rectangle in window pixels (origin top left) where the design area is drawn.
    [[nodiscard]] Rect getViewportInPixels() const;
    // A window pixel (origin top left, y down) as a design point (origin bottom left, y up).
    [[nodiscard]] Vec2 windowToDesign(Vec2 pixel) const;
    // A design point as a window pixel (origin top left, y down).
    [[nodiscard]] Vec2 designToWindow(Vec2 point) const;

private:
    Size frame_{800, 480};
    Size design_{800, 480};
};

}  // namespace engine
