#pragma once

#include "engine/core/RefPtr.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"

namespace engine {

// A node that shows part of a sprite as a bar: at 100 % the whole sprite, at 0 % nothing. The
// bar grows along the axes whose change rate is 1, outwards from the midpoint (0 grows from the
// left or bottom edge, 1 from the right or top edge, 0.5 from the middle).
class ProgressTimer : public Node {
public:
    // How the shown part is cut.
    enum class Type { Bar };

    // A bar over `sprite` (its texture, rectangle, colour and opacity), starting at 0 %; null
    // with a log line when there is no sprite.
    [[nodiscard]] static ProgressTimer* create(Sprite* sprite);

    [[nodiscard]] Type getType() const { return Type::Bar; }
    // Sets the type; the bar is the only one.
    void setType(Type) {}
    // The shown part in percent, 0 to 100 (values outside are clamped).
    void setPercentage(float percentage);
    [[nodiscard]] float getPercentage() const { return percentage_; }
    // The point the bar grows from, as a fraction of the content size.
    void setMidpoint(Vec2 midpoint);
    [[nodiscard]] Vec2 getMidpoint() const { return midpoint_; }
    // Per axis, 1 when the bar grows along it and 0 when that axis is always whole.
    void setBarChangeRate(Vec2 rate);
    [[nodiscard]] Vec2 getBarChangeRate() const { return changeRate_; }
    // The sprite whose picture is shown.
    [[nodiscard]] Sprite* getSprite() const { return sprite_.get(); }
    // The shown part of the content, in the node's units.
    [[nodiscard]] Rect shownRect() const;

    void draw(RenderQueue& queue, const AffineTransform& nodeToWorld,
              uint8_t displayedOpacity) override;

protected:
    explicit ProgressTimer(Sprite* sprite);

private:
    RefPtr<Sprite> sprite_;
    float percentage_ = 0;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 changeRate_{1, 1};
};

}  // namespace engine
